/*
 * Implements the check box cells and registers the creators for them and for the radio buttons.
 * There is no child button: the control works out the box rectangle itself, follows the press in
 * it, and steps the cell's value through NextValue on a click or the space bar. CGXCheckBox writes
 * the new value straight to the grid, while CGXCheckBoxEx changes a style copy and marks it
 * modified. For drawing, the value becomes state flags, and the flags choose a column in a strip
 * of box pictures that is loaded at the first draw and recoloured to the system colours.
 */
#include "GXCheckBox.h"

#include <cstdlib>

#include "GXControlFactory.h"
#include "GXDIBPool.h"
#include "GXDrawing.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "GXStylesMap.h"
#include "SECTheme.h"

IMPLEMENT_DYNAMIC(CGXCheckBox, CGXControl)
IMPLEMENT_DYNAMIC(CGXCheckBoxEx, CGXCheckBox)

const CGXControlClass CGXCheckBox::ctlCGXCheckBox = {"CGXCheckBox", &CGXControl::ctlCGXControl};
const CGXControlClass CGXCheckBoxEx::ctlCGXCheckBoxEx = {"CGXCheckBoxEx", &CGXCheckBox::ctlCGXCheckBox};

namespace {

// Recolours the palette of a packed 4- or 8-bit DIB in place.
void CheckBoxRecolour(HGLOBAL hDib, CGXCheckBox* pBox, BOOL bPrinting) {
  // A NULL handle is accepted, so LoadBoxBitmaps can pass on a print strip that did not load.
  BITMAPINFOHEADER* p = hDib != NULL ? (BITMAPINFOHEADER*)::GlobalLock(hDib) : NULL;
  if (p == NULL) return;
  if (p->biSize >= sizeof(BITMAPINFOHEADER) && p->biBitCount <= 8) {
    // A count of 0 in the header means a full palette: 16 entries for 4 bits, 256 for 8. Deeper
    // bitmaps have no such palette and are left alone.
    const DWORD nColors = p->biClrUsed != 0 ? p->biClrUsed : (1u << p->biBitCount);
    RGBQUAD* pal = (RGBQUAD*)((BYTE*)p + p->biSize);
    for (DWORD i = 0; i < nColors && i < 256; ++i) {
      const COLORREF cr = RGB(pal[i].rgbRed, pal[i].rgbGreen, pal[i].rgbBlue);
      const COLORREF crNew = pBox->MapBoxColor(cr, bPrinting);
      if (crNew != cr) {
        pal[i].rgbRed = GetRValue(crNew);
        pal[i].rgbGreen = GetGValue(crNew);
        pal[i].rgbBlue = GetBValue(crNew);
      }
    }
  }
  ::GlobalUnlock(hDib);
}

}  // namespace

// ---- CGXCheckBox

CGXCheckBox::CGXCheckBox(CGXGridCore* pGrid, BOOL b3d, UINT nBitmapId, UINT nPrintBitmapId, WORD nId)
    : CGXControl(pGrid, nId), m_b3d(b3d), m_hBoxDib(NULL), m_hPrintDib(NULL),
      m_nBitmapId(nBitmapId != 0 ? nBitmapId : (b3d ? 20025 : 20026)),
      m_nPrintBitmapId(nPrintBitmapId != 0 ? nPrintBitmapId : 20026), m_nBoxSize(13), m_bPressed(FALSE),
      m_rcBox(0, 0, 0, 0) {}

CGXCheckBox::~CGXCheckBox() { FreeBoxBitmaps(); }

// Clears the handles after freeing them, so it can run again and the next draw loads the strips
// anew.
void CGXCheckBox::FreeBoxBitmaps() {
  if (m_hBoxDib != NULL) ::GlobalFree(m_hBoxDib);
  if (m_hPrintDib != NULL) ::GlobalFree(m_hPrintDib);
  m_hBoxDib = m_hPrintDib = NULL;
}

// An attribute that is absent or empty falls back to "1" or "0". Neither text can then be empty,
// which leaves the empty value free to stand for the third state.
void AFXAPI CGXCheckBox::GetStateTexts(const CGXStyle& style, CString& sChecked, CString& sUnchecked, BOOL& bTri) {
  sChecked = style.HasUserAttribute(GX_IDS_UA_CHECKBOX_CHECKED)
                 ? CString(style.GetUserAttribute(GX_IDS_UA_CHECKBOX_CHECKED).GetValueText())
                 : CString();
  sUnchecked = style.HasUserAttribute(GX_IDS_UA_CHECKBOX_UNCHECKED)
                   ? CString(style.GetUserAttribute(GX_IDS_UA_CHECKBOX_UNCHECKED).GetValueText())
                   : CString();
  if (sChecked.IsEmpty()) sChecked = "1";
  if (sUnchecked.IsEmpty()) sUnchecked = "0";
  bTri = style.GetIncludeTriState() && style.GetTriState();
}

// With the default texts two states go "1", "0", "1"; with the third state the round is "1", "0",
// empty, "1". A value that matches neither text leads to the checked one.
CString AFXAPI CGXCheckBox::NextValue(const CGXStyle& style, const CString& sValue) {
  CString sChecked, sUnchecked;
  BOOL bTri;
  GetStateTexts(style, sChecked, sUnchecked, bTri);
  if (sValue == sChecked) return sUnchecked;
  if (bTri && sValue == sUnchecked) return CString();
  return sChecked;
}

// The masked flag itself is the column number, so the value of statePressed is tied to the order
// of the pictures: each checked box lies one column to the right of its unchecked one. The third
// state has a single column, pressed or not.
int AFXAPI CGXCheckBox::BoxColumn(UINT nState) {
  if ((nState & (stateChecked | stateUnchecked)) == 0) return 4;
  return (nState & stateChecked) ? (int)(nState & statePressed) + 1 : (int)(nState & statePressed);
}

UINT CGXCheckBox::GetCheckState(DWORD nRow, DWORD nCol, const CGXStyle& style) {
  UINT n = 0;
  if (IsInit() && m_pGrid->IsCurrentCell(nRow, nCol) && IsBoundTo(nRow, nCol)) n |= stateCurrent;
  // One control object draws many cells, so a press shows only in the cell it is bound to. A
  // disabled cell gets the same pressed look in any position.
  if ((m_bPressed && IsBoundTo(nRow, nCol)) || (style.GetIncludeEnabled() && !style.GetEnabled())) n |= statePressed;
  CString sChecked, sUnchecked;
  BOOL bTri;
  GetStateTexts(style, sChecked, sUnchecked, bTri);
  const CString& v = style.GetValue();
  // A value that matches neither text counts as unchecked with two states. With three it sets
  // neither flag, which BoxColumn reads as the third state.
  if (v == sChecked) n |= stateChecked;
  else if (!bTri || v == sUnchecked) n |= stateUnchecked;
  return n;
}

// 0 when the style sets no alignment; CalcCheckRect then places the box at the left and top.
UINT CGXCheckBox::AlignOf(const CGXStyle& style) {
  UINT n = 0;
  if (style.GetIncludeHorizontalAlignment()) n |= style.GetHorizontalAlignment();
  if (style.GetIncludeVerticalAlignment()) n |= style.GetVerticalAlignment();
  return n;
}

// Places box and label as one block but returns only the box. The font of the label must already
// be selected in the DC, since the text is measured here.
void CGXCheckBox::CalcCheckRect(CRect& rectBox, CDC* pDC, const CRect& rect, LPCSTR pszLabel, UINT nAlign) {
  const int s = m_nBoxSize;
  int h = s, w = s;
  if (pszLabel != NULL && *pszLabel) {
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    h = tm.tmHeight + tm.tmInternalLeading < s ? tm.tmHeight + tm.tmInternalLeading : s;
    // The box takes one and a half times its size, the half being the gap: with a 13-pixel box and
    // 41 pixels of text the block is 19 + 41 = 60 wide. In a 100-pixel cell it starts at 20 when
    // centred and at 40 when right-aligned.
    w = s * 3 / 2 + pDC->GetTextExtent(pszLabel, (int)strlen(pszLabel)).cx;
  }
  const int W = rect.Width(), H = rect.Height();
  int x = rect.left + 3;
  if (nAlign & DT_CENTER) x = rect.left + (W - w > 0 ? (W - w) / 2 : 0);
  else if (nAlign & DT_RIGHT) x = rect.left + (W - w > 0 ? W - w : 0);
  const int d = H - h;
  // At the top the gap is 3 pixels, or less if the cell has less to spare. A 20-pixel cell with a
  // height of 13 leaves 7, so the box starts 3 down; at the bottom it starts 7 down.
  int y = rect.top + (d > 0 ? (d < 3 ? d : 3) : 0);
  if (nAlign & DT_VCENTER) y = rect.top + abs(d) / 2;
  else if (nAlign & DT_BOTTOM) y = rect.top + (d > 0 ? d : 0);
  // Cut at the cell's right and bottom edges, so the result can be smaller than the box size and
  // DrawCheckBox has to copy only a part of the picture.
  rectBox.SetRect(x, y, x + s < rect.right ? x + s : rect.right, y + s < rect.bottom ? y + s : rect.bottom);
}

// The strip's colours are keys, not final colours: black becomes the text colour, red the window
// background, green the frame and light grey the button face. When printing, the first two are
// fixed to black on white, whatever the screen colours are. Other colours stay as they are.
COLORREF CGXCheckBox::MapBoxColor(COLORREF cr, BOOL bPrinting) {
  switch (cr) {
  case RGB(0, 0, 0): return bPrinting ? RGB(0, 0, 0) : ::GetSysColor(COLOR_WINDOWTEXT);
  case RGB(255, 0, 0): return bPrinting ? RGB(255, 255, 255) : ::GetSysColor(COLOR_WINDOW);
  case RGB(0, 255, 0): return ::GetSysColor(COLOR_WINDOWFRAME);
  case RGB(192, 192, 192): return ::GetSysColor(COLOR_BTNFACE);
  default: return cr;
  }
}

// Frees the strips first, so a further call replaces them and takes up the system colours of that
// moment.
BOOL CGXCheckBox::LoadBoxBitmaps() {
  FreeBoxBitmaps();
  HINSTANCE hInst = AfxGetResourceHandle();
  m_hBoxDib = GXLoadDIBResource(hInst, MAKEINTRESOURCEA(m_nBitmapId));
  if (m_hBoxDib == NULL) {
    // The second try uses the program's own module. hInst keeps the module that had the box strip,
    // and the print strip is looked for there alone.
    hInst = AfxGetInstanceHandle();
    m_hBoxDib = GXLoadDIBResource(hInst, MAKEINTRESOURCEA(m_nBitmapId));
  }
  if (m_hBoxDib == NULL) return FALSE;
  // Failing here is no error, since DrawCheckBox then prints with the screen strip.
  m_hPrintDib = GXLoadDIBResource(hInst, MAKEINTRESOURCEA(m_nPrintBitmapId));
  CheckBoxRecolour(m_hBoxDib, this, FALSE);
  CheckBoxRecolour(m_hPrintDib, this, TRUE);
  return TRUE;
}

void CGXCheckBox::DrawThemedCheck(HANDLE hTheme, CDC* pDC, CRect rect, UINT nState, UINT nAlign, LPCSTR pszLabel) {
  CRect box;
  CalcCheckRect(box, pDC, rect, pszLabel, nAlign);
  const int s = m_nBoxSize;
  m_rcBox.SetRect(box.left, box.top, box.left + (s < box.Width() ? s : box.Width()),
                  box.top + (s < box.Height() ? s : box.Height()));
  int nPart = 1;
  if ((nState & (stateChecked | stateUnchecked)) == 0) nPart = 8;
  else if (nState & stateChecked) nPart = (nState & statePressed) ? 7 : 5;
  else nPart = (nState & statePressed) ? 3 : 1;
  SafeDrawThemeBackground((HTHEME)hTheme, pDC->m_hDC, 3, nPart, &m_rcBox, NULL);
}

void CGXCheckBox::DrawCheckBox(CDC* pDC, CRect rect, UINT nState, UINT nAlign, LPCSTR pszLabel) {
  // Themed boxes belong to the tick-mark look, which this system does not switch on.
  if (m_nBitmapId == 20024 && SafeIsAppThemed() && SafeIsThemeActive()) {
    if (HTHEME h = SafeOpenThemeData(::GetDesktopWindow(), L"BUTTON")) {
      DrawThemedCheck(h, pDC, rect, nState, nAlign, pszLabel);
      SafeCloseThemeData(h);
      return;
    }
  }
  CRect box;
  CalcCheckRect(box, pDC, rect, pszLabel, nAlign);
  // Loaded at the first draw. If no strip is found, the cell keeps its background and label but
  // shows no box.
  if (m_hBoxDib == NULL && !LoadBoxBitmaps()) return;
  HGLOBAL hDib = m_pGrid->IsPrinting() && m_hPrintDib != NULL ? m_hPrintDib : m_hBoxDib;
  BITMAPINFOHEADER* p = (BITMAPINFOHEADER*)::GlobalLock(hDib);
  if (p == NULL) return;
  const DWORD nColors = p->biBitCount <= 8 ? (p->biClrUsed != 0 ? p->biClrUsed : (1u << p->biBitCount)) : 0;
  // The pixels follow the header and the palette: with a 40-byte header and 16 colours of 4 bytes
  // they begin at byte 104.
  const BYTE* pBits = (const BYTE*)p + p->biSize + nColors * sizeof(RGBQUAD);
  const int s = m_nBoxSize;
  // A cut box keeps its top and left part. With a strip 13 high and only 10 rows of room, the copy
  // starts at source row 3, because rows count from the bottom and the lowest 3 are the ones to
  // drop.
  const int w = s < box.Width() ? s : box.Width(), h = s < box.Height() ? s : box.Height();
  // DIB rows are bottom-up: the strip's top row of a box is at source y = height - s.
  ::StretchDIBits(pDC->m_hDC, box.left, box.top, w, h, BoxColumn(nState) * s, p->biHeight - s + (s - h), w, h,
                  pBits, (BITMAPINFO*)p, DIB_RGB_COLORS, SRCCOPY);
  ::GlobalUnlock(hDib);
}

void CGXCheckBox::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                       const CGXStyle* pStandardStyle) {
  const UINT nState = GetCheckState(nRow, nCol, style);
  const UINT nAlign = AlignOf(style);
  // Selected before anything is measured, because the box position depends on the label's width in
  // this font.
  CFont* pOldFont = LookupOrCreateFont(pDC, style, pStandardStyle);
  DrawBackground(pDC, rect, style);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetBkColor(style.GetInterior().GetColor());
  pDC->SetTextColor(style.GetTextColor());
  const CRect r = GetCellRect(nRow, nCol, &rect, &style);
  const CString sLabel = style.GetIncludeChoiceList() ? style.GetChoiceList() : CString();
  DrawCheckBox(pDC, r, nState, nAlign, sLabel);
  // The label area starts one and a half box sizes in, whatever the alignment, and still meets the
  // box: in a 100-pixel cell with 41 pixels of centred text the area from 19 to 100 puts the text
  // at 39, which is the box at 20 plus 19.
  const int nLeft = r.left + m_nBoxSize * 3 / 2;
  if (!sLabel.IsEmpty() && nLeft < r.right) {
    const UINT nFormat = nAlign | DT_NOPREFIX | (style.GetIncludeWrapText() && style.GetWrapText() ? DT_WORDBREAK : DT_SINGLELINE);
    GXGetDrawingAndFormatting()->DrawCellText(pDC, sLabel, sLabel.GetLength(), nLeft, r.top, r.right, r.bottom,
                                              nFormat, NULL);
  }
  pDC->SetBkMode(nOldMode);
  CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
}

// Works out the size the cell needs in one direction. For a labelled cell bVert keeps the present
// width and finds the height; otherwise the height is kept and the width found.
CSize CGXCheckBox::CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                            BOOL bVert) {
  const int s = m_nBoxSize;
  CGXRange range;
  CRect full = m_pGrid->CalcCoveredRectFromRowCol(nRow, nCol, nRow, nCol);
  // Moved to the origin, as only the width and height matter here.
  full.OffsetRect(-full.left, -full.top);
  const CRect r = GetCellRect(nRow, nCol, &full, &style);
  CFont* pOldFont = LookupOrCreateFont(pDC, style, pStandardStyle);
  TEXTMETRIC tm;
  pDC->GetTextMetrics(&tm);
  // The side margin is half the window frame's width, but at least 3 pixels.
  const int m = ::GetSystemMetrics(SM_CXFRAME) / 2 > 3 ? ::GetSystemMetrics(SM_CXFRAME) / 2 : 3;
  const int nLine = tm.tmHeight + tm.tmExternalLeading + 1;
  const CString sLabel = style.GetIncludeChoiceList() ? style.GetChoiceList() : CString();
  int w = tm.tmMaxCharWidth + 2 * m, h = nLine;
  if (!sLabel.IsEmpty()) {
    // The width left for the label beside the box, kept at 1 or more so that the text can still be
    // measured in a very narrow cell.
    const int nAvail = r.Width() - s * 3 / 2 > 1 ? r.Width() - s * 3 / 2 : 1;
    const BOOL bWrap = style.GetIncludeWrapText() && style.GetWrapText();
    CRect rc(0, 0, nAvail, 0);
    if (bWrap) pDC->DrawText(sLabel, sLabel.GetLength(), &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // Rounds up to whole lines: a text 33 high with lines of 16 gives (33 + 15) / 16 = 3.
    const int nLines = bWrap ? (rc.Height() + nLine - 1) / (nLine > 0 ? nLine : 1) : 1;
    if (bVert) {
      h = nLine * (nLines < 1 ? 1 : nLines);
      w = r.Width();
    } else {
      CRect rcAll(0, 0, 0, 0);
      pDC->DrawText(sLabel, sLabel.GetLength(), &rcAll, DT_CALCRECT | DT_NOPREFIX);
      // The wrapped width is enough while the wrapped text fits the present height; otherwise the
      // width without wrapping is asked for.
      w = (bWrap && rc.Height() <= r.Height() ? rc.Width() : rcAll.Width()) + 2 * m;
      h = r.Height();
    }
  }
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
  // Adds the box and 6 pixels to the width, and keeps the height at 4 pixels more than the box at
  // least, 17 for a box of 13.
  return AddBorders(CSize(w + s + 6, h > s + 4 ? h : s + 4), style);
}

BOOL CGXCheckBox::ConvertTextToValue(CString& s, DWORD, DWORD, const CGXStyle* pStyle) {
  if (pStyle == NULL) return TRUE;
  CString sChecked, sUnchecked;
  BOOL bTri;
  GetStateTexts(*pStyle, sChecked, sUnchecked, bTri);
  // Only three-state cells are normalised: text that is neither state text, ignoring case, becomes
  // empty, the third state. Two-state cells take the text unchanged.
  if (bTri && s.CompareNoCase(sChecked) != 0 && s.CompareNoCase(sUnchecked) != 0) s.Empty();
  return TRUE;
}

// Repeats the measuring done by Draw, with the same font, label and alignment, so that a click is
// tested against the box as it was painted.
void CGXCheckBox::CalcBoxOfBoundCell() {
  CGXStyle* pStyle = GetStyle();
  CDC* pDC = m_pGrid->GetGridDC();
  if (pStyle == NULL || pDC == NULL) return;
  CFont* pOldFont = LookupOrCreateFont(pDC, *pStyle, NULL);
  const CString sLabel = pStyle->GetIncludeChoiceList() ? pStyle->GetChoiceList() : CString();
  CalcCheckRect(m_rcBox, pDC, GetCellRect(m_nRow, m_nCol, NULL, pStyle), sLabel, AlignOf(*pStyle));
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
  m_pGrid->ReleaseGridDC();
}

BOOL CGXCheckBox::LButtonDown(UINT nFlags, CPoint pt, UINT nHitState) {
  if (IsCellReadOnly()) return FALSE;
  CalcBoxOfBoundCell();
  // A press beside the box is not marked, but the rectangle stays set, so dragging into the box
  // with the button held can still press it.
  if (m_rcBox.PtInRect(pt)) {
    m_bPressed = TRUE;
    Refresh();
  }
  CGXControl::LButtonDown(nFlags, pt, nHitState);
  return TRUE;
}

BOOL CGXCheckBox::MouseMove(UINT nFlags, CPoint pt, UINT nHitState) {
  const BOOL bWasPressed = m_bPressed;
  // An empty rectangle means that no press is being followed, and the move is left to the base
  // class.
  if (m_rcBox.IsRectEmpty()) return CGXControl::MouseMove(nFlags, pt, nHitState);
  // Leaving the box releases it and coming back presses it again, so the user can drag off to
  // avoid the change.
  m_bPressed = (nHitState & 0x40) != 0 && m_rcBox.PtInRect(pt);
  if (m_bPressed != bWasPressed) Refresh();
  return CGXControl::MouseMove(nFlags, pt, nHitState);
}

BOOL CGXCheckBox::LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) {
  const BOOL bWasPressed = m_bPressed;
  // Cleared before the click is handled, so the repaint it causes shows the released box.
  m_bPressed = FALSE;
  const BOOL bHandled = CGXControl::LButtonUp(nFlags, pt, nHitState);
  // Toggles only if the base class did not take the event and the box was still pressed under the
  // pointer. In the other case the refresh removes the pressed look.
  if (!bHandled && (nHitState & 0x40) != 0 && bWasPressed && m_rcBox.PtInRect(pt)) OnClickedButton(NULL);
  else if (bWasPressed) Refresh();
  // Ends the tracking; later moves find an empty rectangle and cannot press the box.
  m_rcBox.SetRectEmpty();
  return TRUE;
}

// The second press of a quick pair arrives here instead of in LButtonDown, so the value is stepped
// at once. m_bPressed stays FALSE, and the release that follows does not step it again.
BOOL CGXCheckBox::LButtonDblClk(UINT nFlags, CPoint pt) {
  m_bPressed = FALSE;
  if (CGXControl::LButtonDblClk(nFlags, pt)) return TRUE;
  if (IsCellReadOnly()) return FALSE;
  CalcBoxOfBoundCell();
  if (m_rcBox.PtInRect(pt)) OnClickedButton(NULL);
  return TRUE;
}

void CGXCheckBox::OnGridCancelMode() {
  if (m_bPressed) {
    m_bPressed = FALSE;
    Refresh();
  }
  // Without this a move after the cancel could press the box again.
  m_rcBox.SetRectEmpty();
  CGXControl::OnGridCancelMode();
}

BOOL CGXCheckBox::KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) {
  // The base class has the first say; a key it handles never reaches the box.
  if (CGXControl::KeyPressed(nMessage, nChar, nRepCnt, flags)) return TRUE;
  if (nMessage == WM_CHAR && nChar == ' ') {
    if (IsCellReadOnly()) return FALSE;
    OnClickedButton(NULL);
    return TRUE;
  }
  return FALSE;
}

void CGXCheckBox::OnClickedButton(CGXChild* pChild) {
  // Mouse and space bar both end here, so the checks for a bound, writable cell that agrees to be
  // edited hold for both.
  if (!IsInit() || IsCellReadOnly() || !OnStartEditing()) return;
  CGXStyle* pStyle = GetStyle();
  if (pStyle == NULL) return;
  const CString sNew = NextValue(*pStyle, pStyle->GetValue());
  m_pGrid->SetValueRange(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), sNew);
  // Called after the value is stored, so whatever reacts to the click finds the new one.
  CGXControl::OnClickedButton(pChild);
}

// ---- CGXCheckBoxEx

CGXCheckBoxEx::CGXCheckBoxEx(CGXGridCore* pGrid, BOOL b3d, UINT nBitmapId, UINT nPrintBitmapId, WORD nId)
    : CGXStyleCopyCell<CGXCheckBox>(pGrid, b3d, nBitmapId, nPrintBitmapId, nId) {}

CGXCheckBoxEx::~CGXCheckBoxEx() {}

// Changes only the style copy; the grid's own cell is not written here. The modified flag is set
// before OnModifyCell, so that call already sees it.
void CGXCheckBoxEx::PutCopyValue(LPCSTR pszValue) {
  if (m_pStyle == NULL) return;
  m_pStyle->SetValue(pszValue);
  m_pGrid->RedrawRowCol(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol));
  m_bModified = TRUE;
  OnModifyCell();
}

BOOL CGXCheckBoxEx::KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) {
  // Delete empties the value, which shows as the third state where there is one and as unchecked
  // otherwise. It works only while the cell is being edited; else the key goes to the base class.
  if (nMessage == WM_KEYDOWN && nChar == VK_DELETE && m_bActive && !IsCellReadOnly()) {
    PutCopyValue("");
    return TRUE;
  }
  return CGXCheckBox::KeyPressed(nMessage, nChar, nRepCnt, flags);
}

void CGXCheckBoxEx::OnClickedButton(CGXChild* pChild) {
  if (!IsInit() || IsCellReadOnly()) return;
  // The first click also starts the editing. m_pStyle is tested after that step, since
  // PutCopyValue has nothing to change without the copy.
  if (!m_bActive) {
    if (!OnStartEditing()) return;
    SetActive(TRUE);
  }
  if (m_pStyle == NULL) return;
  PutCopyValue(NextValue(*m_pStyle, m_pStyle->GetValue()));
  CGXControl::OnClickedButton(pChild);
}

// ---- registration

#include "GXRadioButton.h"

namespace {

// The zeros let the constructor choose the strips: 20025 for the 3D box, 20026 for the flat one
// and for printing. An id without a case gives NULL.
CGXControl* CheckBoxCreate(CGXGridCore* pGrid, WORD nId) {
  switch (nId) {
  case GX_IDS_CTRL_CHECKBOX: return new CGXCheckBox(pGrid, FALSE, 0, 0, nId);
  case GX_IDS_CTRL_CHECKBOX3D: return new CGXCheckBox(pGrid, TRUE, 0, 0, nId);
  case GX_IDS_CTRL_CHECKBOX_EX: return new CGXCheckBoxEx(pGrid, FALSE, 0, 0, nId);
  case GX_IDS_CTRL_CHECKBOX3D_EX: return new CGXCheckBoxEx(pGrid, TRUE, 0, 0, nId);
  case GX_IDS_CTRL_RADIOBTN: return new CGXRadioButton(pGrid, FALSE, nId);
  case GX_IDS_CTRL_RADIOBTN3D: return new CGXRadioButton(pGrid, TRUE, nId);
  case GX_IDS_CTRL_RADIOBTN_EX: return new CGXRadioButtonEx(pGrid, FALSE, nId);
  case GX_IDS_CTRL_RADIOBTN3D_EX: return new CGXRadioButtonEx(pGrid, TRUE, nId);
  default: return NULL;
  }
}

// The two state texts are registered by id alone, while the radio attributes bring a style with a
// control and its two choices.
void CheckBoxAddUserAttributes(CGXStylesMap* pStylesMap) {
  if (pStylesMap == NULL) return;
  pStylesMap->AddUserAttribute(GX_IDS_UA_CHECKBOX_CHECKED);
  pStylesMap->AddUserAttribute(GX_IDS_UA_CHECKBOX_UNCHECKED);
  CGXStyle align;
  align.SetControl(GX_IDS_CTRL_ZEROBASED_EX).SetChoiceList("Vertical\nHorizontal");
  pStylesMap->AddUserAttribute(GX_IDS_UA_RADIOBTN_ALIGN, &align);
  CGXStyle textAlign;
  textAlign.SetControl(GX_IDS_CTRL_ZEROBASED_EX).SetChoiceList("Left\nRight");
  pStylesMap->AddUserAttribute(GX_IDS_UA_RADIOBTN_TEXTALIGN, &textAlign);
}

}  // namespace

void AFXAPI GXRegisterCheckAndRadioControls() {
  // The eight ids share one creator, so an id added to this list also needs its case in
  // CheckBoxCreate.
  for (WORD nId : {GX_IDS_CTRL_CHECKBOX, GX_IDS_CTRL_CHECKBOX3D, GX_IDS_CTRL_CHECKBOX_EX, GX_IDS_CTRL_CHECKBOX3D_EX,
                   GX_IDS_CTRL_RADIOBTN, GX_IDS_CTRL_RADIOBTN3D, GX_IDS_CTRL_RADIOBTN_EX, GX_IDS_CTRL_RADIOBTN3D_EX})
    GXRegisterControlCreator(nId, CheckBoxCreate);
  GXRegisterUserAttributeRegistrar(CheckBoxAddUserAttributes);
}

// Either the whole grid or the cell's style can lock the box; the mouse, key and click handlers
// all ask here before they change a value.
BOOL CGXCheckBox::IsCellReadOnly() { return m_pGrid->IsReadOnly() || IsStyleReadOnly(); }
