#include "GXListBox.h"

#include <algorithm>
#include <vector>

#include "GXControlFactory.h"
#include "GXDrawing.h"
#include "GXFont.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXStatic.h"
#include "GXStyle.h"

IMPLEMENT_DYNAMIC(CGXListBox, CListBox)

const CGXControlClass CGXListBox::ctlCGXListBox = {"CGXListBox", &CGXControl::ctlCGXControl};

static int GXListBoxMargin() { return CGXStatic::TextMargin(CGXStatic::s_pfnGetFrameWidth()); }

CGXListBox::CGXListBox(CGXGridCore* pGrid, UINT nID) : CGXControl(pGrid, (WORD)nID), m_nID(nID) {}

CGXListBox::~CGXListBox() {
  if (m_hWnd != NULL) {
    const BOOL bOld = m_pGrid->m_bLockFocus;
    m_pGrid->m_bLockFocus = TRUE;
    DestroyWindow();
    m_pGrid->m_bLockFocus = bOld;
  }
  m_font.DeleteObject();
}

BOOL CGXListBox::CreateListBoxWindow() {
  return CreateEx(0, "LISTBOX", NULL, WS_CHILD | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY, CRect(0, 0, 0, 0), GridWnd(),
                  m_nID);
}

void CGXListBox::FillList() {
  if (m_hWnd == NULL || !m_bInit) return;
  ::SendMessageA(m_hWnd, LB_RESETCONTENT, 0, 0);
  CGXStyle* pStyle = m_pGrid->CreateStyle();
  m_pGrid->ComposeStyleRowCol(m_nRow, m_nCol, pStyle, TRUE);
  CString sItem;
  for (GXChoiceLines lines(pStyle->GetChoiceList()); lines.Next(sItem);) {
    ::SendMessageA(m_hWnd, LB_ADDSTRING, 0, (LPARAM)(LPCSTR)sItem);
  }
  CString sText;
  GetControlText(sText, m_nRow, m_nCol, NULL, *pStyle);
  if (!sText.IsEmpty()) ::SendMessageA(m_hWnd, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)sText);
  m_pGrid->RecycleStyle(pStyle);
}

void CGXListBox::SetActive(BOOL bActive) {
  if (bActive && m_hWnd != NULL && !m_bActive) {
    m_bActive = TRUE;
    FreeStyle(TRUE);
    CGXControl::GetStyle();
  } else {
    m_bActive = bActive && m_hWnd != NULL;
  }
}

void CGXListBox::Init(DWORD nRow, DWORD nCol) {
  CGXControl::Init(nRow, nCol);
  if (m_hWnd == NULL) CreateListBoxWindow();
  CGXControl::GetStyle();
  SetActive(FALSE);
  SetModify(FALSE);
}

BOOL CGXListBox::Store() {
  if (IsReadOnly()) {
    Init(m_nRow, m_nCol);
    SetModify(FALSE);
    Refresh();
  }
  CString sText;
  if (m_hWnd != NULL) {
    const int n = (int)::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0);
    const int nLen = n != LB_ERR ? (int)::SendMessageA(m_hWnd, LB_GETTEXTLEN, (WPARAM)n, 0) : 0;
    if (nLen > 0) {
      ::SendMessageA(m_hWnd, LB_GETTEXT, (WPARAM)n, (LPARAM)sText.GetBuffer(nLen + 1));
      sText.ReleaseBuffer();
    }
  }
  SetActive(FALSE);
  if (m_pStyle == NULL || !m_bModified) return TRUE;
  return m_pGrid->SetValueRange(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), sText, gxOverride, 0, 1);
}

CRect CGXListBox::GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem, const CGXStyle* pStyle) {
  CRect r = CGXControl::GetCellRect(nRow, nCol, rectItem, pStyle);
  const int m = GXListBoxMargin();
  r.left += m;
  r.right -= m / 2;
  return r;
}

CSize CGXListBox::AddBorders(CSize size, const CGXStyle& style) {
  const int m = GXListBoxMargin();
  return m_pGrid->AddBorders(CSize(size.cx + m + m / 2, size.cy), style);
}

CSize CGXListBox::CalcSize(CDC* pDC, DWORD, DWORD, const CGXStyle& style, const CGXStyle*, BOOL) {
  CFont* pOld = LookupOrCreateFont(pDC, style, NULL);
  CSize size(0, 0);
  CString sItem;
  for (GXChoiceLines lines(style.GetChoiceList()); lines.Next(sItem);) {
    SIZE ext = {0, 0};
    ::GetTextExtentPoint32A(pDC->m_hDC, sItem.IsEmpty() ? " " : (LPCSTR)sItem, std::max(1, sItem.GetLength()), &ext);
    size.cx = std::max<LONG>(size.cx, ext.cx);
    size.cy += ext.cy;
  }
  if (pOld != NULL) pDC->SelectObject(pOld);
  return AddBorders(CSize(size.cx + 4, size.cy + 4), style);
}

int AFXAPI CGXListBox::FirstVisibleEntry(int nValue, int nLines) {
  if (nValue < 0 || nLines <= 0) return 0;
  return nValue >= nLines ? nValue - nLines + 1 : 0;
}

void CGXListBox::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                      const CGXStyle* pStandardStyle) {
  if (IsBoundTo(nRow, nCol) && m_bActive && !m_pGrid->IsPrinting() && m_hWnd != NULL) {
    Hide();
    SetModify(TRUE);
    CGXStyle* pStyle = CGXControl::GetStyle();
    m_font.DeleteObject();
    LOGFONTA lf;
    CGXFont font = pStyle->GetFont();
    font.GetLogFontScaled(lf, m_pGrid->GetZoom());
    lf.lfOrientation = lf.lfEscapement = 0;
    m_font.CreateFontIndirect(&lf);
    DrawBackground(pDC, rect, style, TRUE);
    CRect r = GetCellRect(nRow, nCol, &rect, NULL);
    if (pStyle->GetIncludeHorizontalAlignment() && pStyle->GetHorizontalAlignment() == DT_RIGHT) r.right += 1;
    ::SetWindowPos(m_hWnd, NULL, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)m_font.m_hObject, FALSE);
    SetActive(TRUE);
    FillList();
    ::SetWindowPos(m_hWnd, NULL, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::UpdateWindow(m_hWnd);
    if (::GetFocus() == GridWnd()->GetSafeHwnd()) {
      const BOOL bOld = m_pGrid->m_bLockFocus;
      m_pGrid->m_bLockFocus = TRUE;
      ::SetFocus(m_hWnd);
      m_pGrid->m_bLockFocus = bOld;
    }
    CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    return;
  }
  if (rect.Width() < 2 || rect.Height() < 2) return;
  CFont* pOld = LookupOrCreateFont(pDC, style, NULL);
  const BOOL bBW = m_pGrid->IsBlackWhite();
  const CGXBrush& br = style.GetInterior();
  pDC->SetTextColor(bBW ? RGB(0, 0, 0) : style.GetTextColor());
  pDC->SetBkColor(bBW ? RGB(255, 255, 255) : (br.GetStyle() == GX_BRUSH_SOLID ? br.GetColor() : br.GetBkColor()));
  DrawBackground(pDC, rect, style, FALSE);
  pDC->SetBkMode(TRANSPARENT);
  TEXTMETRICA tm = {};
  ::GetTextMetricsA(pDC->m_hDC, &tm);
  const int nLine = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
  CRect rText = GetCellRect(nRow, nCol, &rect, &style);
  rText.left += 2;
  const CString sValue = style.GetIncludeValue() ? style.GetValue() : CString();
  if (!style.GetChoiceList().IsEmpty()) {
    std::vector<CString> entries;
    CString sItem;
    int nValue = -1;
    for (GXChoiceLines lines(style.GetChoiceList()); lines.Next(sItem);) {
      if (nValue < 0 && sItem == sValue) nValue = (int)entries.size();
      entries.push_back(sItem);
    }
    const int nLines = std::max(0, (int)((rect.bottom - rText.top) / nLine));
    UINT nFormat = DT_SINGLELINE | DT_NOPREFIX;
    if (style.GetIncludeHorizontalAlignment()) nFormat |= style.GetHorizontalAlignment();
    if (style.GetIncludeVerticalAlignment()) nFormat |= style.GetVerticalAlignment();
    int y = rText.top;
    for (int i = FirstVisibleEntry(nValue, nLines); i < (int)entries.size() && y + nLine <= rect.bottom; ++i) {
      CRect rl(rText.left, y, rText.right, y + nLine);
      ::DrawTextA(pDC->m_hDC, entries[i], entries[i].GetLength(), &rl, nFormat);
      if (i == nValue) pDC->InvertRect(&rl);
      y += nLine;
    }
  }
  CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
  if (pOld != NULL) pDC->SelectObject(pOld);
}

void CGXListBox::GetCurrentText(CString& s) {
  if (!m_bActive || m_hWnd == NULL) {
    CGXControl::GetCurrentText(s);
    return;
  }
  s.Empty();
  const int n = (int)::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0);
  const int nLen = n != LB_ERR ? (int)::SendMessageA(m_hWnd, LB_GETTEXTLEN, (WPARAM)n, 0) : 0;
  if (nLen > 0) {
    ::SendMessageA(m_hWnd, LB_GETTEXT, (WPARAM)n, (LPARAM)s.GetBuffer(nLen + 1));
    s.ReleaseBuffer();
  }
}

void CGXListBox::ReplaceText(LPCSTR pszText) {
  if (!m_bInit || m_hWnd == NULL) return;
  SetActive(TRUE);
  const CString s = pszText != NULL ? pszText : "";
  if (!IsTextAcceptable(s)) return;
  ::SendMessageA(m_hWnd, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)s);
  SetModify(TRUE);
  OnModifyCell();
}

void CGXListBox::Hide() {
  if (m_hWnd == NULL || !::IsWindowVisible(m_hWnd)) return;
  const BOOL bOld = m_pGrid->m_bLockFocus;
  m_pGrid->m_bLockFocus = TRUE;
  ::HideCaret(m_hWnd);
  ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  ::ShowWindow(m_hWnd, SW_HIDE);
  m_pGrid->m_bLockFocus = bOld;
}

BOOL CGXListBox::KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) {
  if (nMessage != WM_KEYDOWN || !OnStartEditing()) return FALSE;
  SetActive(TRUE);
  CGXControl::KeyPressed(nMessage, nChar, nRepCnt, flags);
  if (!m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE)) Refresh();
  return TRUE;
}

BOOL CGXListBox::ReplayClick(UINT nFlags, CPoint pt, BOOL bDouble) {
  if (!OnStartEditing()) return FALSE;
  SetActive(TRUE);
  Refresh();
  if (CWnd* pGridWnd = GridWnd()) pGridWnd->UpdateWindow();
  const CRect r = GetCellRect(m_nRow, m_nCol, NULL, NULL);
  const LPARAM lp = MAKELPARAM(pt.x - r.left, pt.y - r.top);
  if (m_hWnd != NULL) {
    ::PostMessageA(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lp);
    ::PostMessageA(m_hWnd, WM_LBUTTONUP, 0, lp);
  }
  if (bDouble) CGXControl::LButtonDblClk(nFlags, pt);
  else CGXControl::LButtonUp(nFlags, pt, 0);
  return TRUE;
}

BOOL CGXListBox::LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  const WORD w = pParam != NULL ? pParam->m_wActivateCell : 0;
  if ((nHitState & 2) != 0 || (w & 7) == 0) return TRUE;
  return ReplayClick(nFlags, pt, FALSE);
}

BOOL CGXListBox::LButtonDblClk(UINT nFlags, CPoint pt) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  if (m_bActive || pParam == NULL || (pParam->m_wActivateCell & 8) == 0) return CGXControl::LButtonDblClk(nFlags, pt);
  return ReplayClick(nFlags, pt, TRUE);
}

BOOL CGXListBox::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_hWnd != NULL && (HWND)lParam == m_hWnd && HIWORD(wParam) == LBN_SELCHANGE && !IsReadOnly()) {
    SetModify(TRUE);
    OnModifyCell();
  }
  return CGXControl::OnCommand(wParam, lParam);
}

LRESULT CGXListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const UINT nRep = LOWORD(lParam), nFlags = HIWORD(lParam);
  switch (message) {
  case WM_GETDLGCODE:
    return CListBox::WindowProc(message, wParam, lParam) | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
  case WM_ERASEBKGND: {
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    ::FillRect((HDC)wParam, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    if (CGXStyle* pStyle = m_bInit ? CGXControl::GetStyle() : NULL)
      if (CBrush* pBrush = m_pGrid->LookupOrCreateBrush(pStyle->GetInterior()))
        ::FillRect((HDC)wParam, &rc, (HBRUSH)pBrush->GetSafeHandle());
    return TRUE;
  }
  case WM_KEYDOWN: {
    if (m_bInit) m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, FALSE);
    const UINT k = (UINT)wParam;
    const BOOL bToGrid = ::GetKeyState(VK_CONTROL) < 0 || k == VK_TAB || k == VK_RETURN || k == VK_ESCAPE ||
                         k == VK_LEFT || k == VK_RIGHT || k == VK_DELETE || (k >= VK_F1 && k <= VK_F24);
    if (bToGrid) {
      m_pGrid->ProcessKeys(this, WM_KEYDOWN, k, nRep, nFlags);
      return 0;
    }
    break;
  }
  case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_SYSCHAR:
    if (m_pGrid->ProcessKeys(this, message, (UINT)wParam, nRep, nFlags)) return 0;
    break;
  case WM_KILLFOCUS: {
    const LRESULT lr = CListBox::WindowProc(message, wParam, lParam);
    if (!m_pGrid->m_bLockFocus) m_pGrid->OnGridKillFocus(CWnd::FromHandle((HWND)wParam));
    return lr;
  }
  default: break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}

static CGXControl* GXCreateListBox(CGXGridCore* g, WORD id) { return new CGXListBox(g, id); }

void AFXAPI GXRegisterListBoxControl() { GXRegisterControlCreator(GX_IDS_CTRL_LISTBOX, GXCreateListBox); }
