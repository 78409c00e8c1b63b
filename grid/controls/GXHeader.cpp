#include "GXHeader.h"

#include <algorithm>

#include "GXControlFactory.h"
#include "GXDIBPool.h"
#include "GXDrawing.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "GXStylesMap.h"
#include "SECDrawStyle.h"
#include "SECTheme.h"

IMPLEMENT_DYNAMIC(CGXHeader, CGXStatic)
IMPLEMENT_DYNAMIC(CGXPushbutton, CGXControl)

const CGXControlClass CGXHeader::ctlCGXHeader = {"CGXHeader", &CGXStatic::ctlCGXStatic};
const CGXControlClass CGXPushbutton::ctlCGXPushbutton = {"CGXPushbutton", &CGXControl::ctlCGXControl};

static BOOL ThemesActive() { return SafeIsAppThemed() && SafeIsThemeActive(); }

// ---- CGXHeader

BOOL CGXHeader::IsHeaderMarked(DWORD nRow, DWORD nCol, const CGXStyle* pStyle) {
  if (CGXControl::IsHeaderMarked(nRow, nCol, pStyle)) return TRUE;
  CGXGridParam* pParam = m_pGrid->GetParam();
  if (pParam == NULL || !pParam->m_bMarkHeaders) return FALSE;
  return (nRow != 0 && pParam->m_SelRects.IsRowInList(nRow)) || (nCol != 0 && pParam->m_SelRects.IsColInList(nCol));
}

void CGXHeader::DrawFace(CDC* pDC, const CRect& P, DWORD nRow, DWORD nCol, const CGXStyle& style, BOOL bMarked,
                         BOOL bOption) {
  CGXProperties* pProp = m_pGrid->GetParam()->GetProperties();
  const COLORREF L = bOption ? RGB(128, 128, 128) : RGB(0, 0, 0);
  const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
  if (m_pGrid->IsPrinting()) {
    const BOOL bHeader = nRow <= m_pGrid->GetHeaderRows() || nCol <= m_pGrid->GetHeaderCols();
    if (!bHeader) return;
    const CGXBorderPen line(PS_SOLID, 1, black);
    auto noBorder = [&](int nSide) { return !style.IsBorderIncluded(nSide) || style.GetBorders(nSide).GetStyle() == PS_NULL; };
    if (noBorder(gxBorderBottom) && pProp->GetDisplayHorzLines()) m_pGrid->DrawBorderSide(line, P, gxBorderBottom, pDC, NULL);
    if (noBorder(gxBorderRight) && pProp->GetDisplayVertLines()) m_pGrid->DrawBorderSide(line, P, gxBorderRight, pDC, NULL);
    return;
  }
  const CRect bottom(P.left, P.bottom - 1, P.right - 1, P.bottom), right(P.right - 1, P.top, P.right, P.bottom);
  if (ThemesActive() && bOption) {
    if (!bMarked) GXFillSolidRect(pDC, P, GetBlendedSysColor(5));
    GXFillSolidRect(pDC, bottom, L);
    GXFillSolidRect(pDC, right, L);
  } else if (!bMarked) {
    GXGetDrawingAndFormatting()->Draw3dFrame(pDC, P.left, P.top, P.right - 1, P.bottom - 1, 1,
                                             ::GetSysColor(COLOR_BTNHIGHLIGHT), L);
    if (bOption) {
      GXFillSolidRect(pDC, CRect(P.left, P.top, P.left + 1, P.bottom), white);
      GXFillSolidRect(pDC, bottom, black);
      GXFillSolidRect(pDC, right, black);
      GXFillSolidRect(pDC, CRect(P.left, P.bottom - 2, P.right - 1, P.bottom - 1), L);
      GXFillSolidRect(pDC, CRect(P.right - 2, P.top + 1, P.right - 1, P.bottom - 1), L);
    }
  } else {
    if (!bOption && m_bHighlight) GXFillSolidRect(pDC, P, m_crHighlight);
    GXFillSolidRect(pDC, bottom, L);
    GXFillSolidRect(pDC, right, L);
    if (bOption) GXFillSolidRect(pDC, CRect(P.left, P.top, P.left + 1, P.bottom - 1), white);
  }
}

void CGXHeader::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                     const CGXStyle* pStandardStyle) {
  if (rect.Width() <= 1 || rect.Height() <= 1) return;
  CRect rText = GetCellRect(nRow, nCol, &rect, &style);
  CGXGridParam* pParam = m_pGrid->GetParam();
  const BOOL bOption = pParam->m_bMarkHeaders;
  BOOL bMarked = IsHeaderMarked(nRow, nCol, &style);
  if (bOption) bMarked = !bMarked;
  DWORD nCurRow = 0, nCurCol = 0;
  const BOOL bCurrent = m_pGrid->GetCurrentCell(nCurRow, nCurCol) &&
                        ((nRow == nCurRow && nRow != 0) || (nCol == nCurCol && nCol != 0));
  CGXStyle copy(style);
  if (bOption && !ThemesActive()) {
    CGXFont f = copy.GetFont();
    f.SetWeight(bCurrent && !bMarked ? 700 : 400);
    copy.SetFont(f);
  }
  CFont* pOldFont = LookupOrCreateFont(pDC, copy, NULL);
  const COLORREF crText = m_pGrid->IsBlackWhite() ? RGB(0, 0, 0) : GXResolveColor(style.GetTextColor());
  DrawBackground(pDC, rect, style, FALSE);
  const CRect P = m_pGrid->SubtractBorders(rect, style, TRUE);
  CGXProperties* pProp = pParam->GetProperties();
  // The standard style carries the 3-D attribute as 0 (no effect): that counts as no value.
  const BOOL b3dStyle = style.GetIncludeDraw3dFrame() && style.GetDraw3dFrame() != 0;
  if (!b3dStyle && pProp != NULL && pProp->m_b3dButtons)
    DrawFace(pDC, P, nRow, nCol, style, bMarked, bOption);
  if (bMarked && !(ThemesActive() && bOption)) rText.OffsetRect(1, 1);
  ::SetBkMode(pDC->m_hDC, TRANSPARENT);
  UINT nFormat = style.GetHorizontalAlignment() | style.GetVerticalAlignment() | DT_NOPREFIX;
  nFormat |= style.GetWrapText() ? DT_WORDBREAK : DT_SINGLELINE;
  ::SetTextColor(pDC->m_hDC, crText);
  CString sText;
  GetControlText(sText, nRow, nCol, NULL, style);
  CGXDrawingAndFormatting* pDraw = GXGetDrawingAndFormatting();
  if (HGLOBAL hDib = GXGetDIBPool()->LookupBitmap(sText)) {
    GXDrawDIB(pDC, hDib, GetCellRect(nRow, nCol, &rect, &style), 0,
              style.GetHorizontalAlignment() | style.GetVerticalAlignment(), NULL);
  } else if (!sText.IsEmpty()) {
    const CGXFont* pFont = style.GetIncludeFont() ? style.GetFontPtr() : NULL;
    if (pFont != NULL && pFont->GetIncludeOrientation() && pFont->GetOrientation() != 0)
      pDraw->DrawRotatedText(pDC, sText.Left(2048), std::min(sText.GetLength(), 2048), rText.left, rText.top,
                             rText.right, rText.bottom, nFormat, pFont->GetOrientation(), &rect);
    else if (style.HasUserAttribute(GX_IDS_UA_ELLIPSISTYPE))
      pDraw->DrawCellTextEllipsis(pDC, sText, sText.GetLength(), rText.left, rText.top, rText.right, rText.bottom,
                                  nFormat, &rect, atoi(style.GetUserAttribute(GX_IDS_UA_ELLIPSISTYPE).GetValueText()));
    else
      pDraw->DrawCellText(pDC, sText, sText.GetLength(), rText.left, rText.top, rText.right, rText.bottom, nFormat,
                          &rect);
  }
  CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
}

// ---- CGXPushbutton

CGXPushbutton::CGXPushbutton(CGXGridCore* pGrid, WORD nId) : CGXControl(pGrid, nId) {
  m_pButton = new CGXButton(this);
  AddChild(m_pButton);
}

void CGXPushbutton::Init(DWORD nRow, DWORD nCol) {
  CGXControl::Init(nRow, nCol);
  CWnd* pWnd = GridWnd();
  if (pWnd != NULL && pWnd->m_hWnd != NULL) pWnd->InvalidateRect(&m_pButton->m_rect, TRUE);
}

void CGXPushbutton::OnInitChildren(DWORD nRow, DWORD nCol, const CRect& rect) {
  SetActiveChild(m_pButton);
  m_pButton->SetRect(rect);
  const CGXStyle& style = m_pGrid->LookupStyleRowCol(nRow, nCol);
  m_pButton->SetText(style.GetIncludeChoiceList() ? (LPCSTR)style.GetChoiceList() : "");
}

CSize CGXPushbutton::CalcSize(CDC* pDC, DWORD, DWORD, const CGXStyle& style, const CGXStyle* pStandardStyle, BOOL) {
  CFont* pOld = LookupOrCreateFont(pDC, style, pStandardStyle);
  SIZE sz = {0, 0};
  const CString& s = style.GetChoiceList();
  ::GetTextExtentPoint32A(pDC->m_hDC, s, s.GetLength(), &sz);
  if (pOld != NULL) pDC->SelectObject(pOld);
  return AddBorders(CSize(sz.cx + 8, sz.cy + 4), style);
}

void CGXPushbutton::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                         const CGXStyle* pStandardStyle) {
  if (rect.Width() <= 1 || rect.Height() <= 1) return;
  CFont* pOld = LookupOrCreateFont(pDC, style, pStandardStyle);
  DrawBackground(pDC, rect, style, TRUE);
  Draw3dFrame(pDC, rect, style);
  ::SetTextColor(pDC->m_hDC, GXResolveColor(style.GetTextColor()));
  CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
  if (pOld != NULL) pDC->SelectObject(pOld);
}

// ---- registration

static CGXControl* CreateHeader(CGXGridCore* pGrid, WORD nId) { return new CGXHeader(pGrid, nId); }
static CGXControl* CreatePushbutton(CGXGridCore* pGrid, WORD nId) { return new CGXPushbutton(pGrid, nId); }

// The attributes the control base reads, with the styles that edit them in a style dialog.
static void RegisterBaseAttributes(CGXStylesMap* pStylesMap) {
  CGXStyle range;
  range.SetControl(GX_IDS_CTRL_SPINEDIT).SetWrapText(FALSE);
  pStylesMap->AddUserAttribute(GX_IDS_UA_VALID_MIN, &range);
  pStylesMap->AddUserAttribute(GX_IDS_UA_VALID_MAX, &range);
  CGXStyle message;
  message.SetWrapText(TRUE).SetAutoSize(TRUE);
  pStylesMap->AddUserAttribute(GX_IDS_UA_VALID_MSG, &message);
  CGXStyle check;
  check.SetControl(GX_IDS_CTRL_CHECKBOX3D).SetHorizontalAlignment(DT_CENTER).SetVerticalAlignment(DT_VCENTER);
  pStylesMap->AddUserAttribute(GX_IDS_UA_RTLREADING, &check);
}

void AFXAPI GXRegisterDrawnControls() {
  GXRegisterUserAttributeRegistrar(RegisterBaseAttributes);
  GXRegisterStaticControl();
  GXRegisterControlCreator(GX_IDS_CTRL_HEADER, CreateHeader);
  GXRegisterControlCreator(GX_IDS_CTRL_PUSHBTN, CreatePushbutton);
}
