// CQCalBarGridWnd.cpp - the bars, menu, keys and drawing the calendar bar grids share (see
// CQCalBarGridWnd.h).
#include "CQCalBarGridWnd.h"

#include <stdlib.h>
#include <string.h>

#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "GXFont.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "QVCalendarPositions.h"
#include "QVCalendarRes.h"
#include "QVFieldText.h"

namespace {

// Runs the mouse, key, menu and paint handling for grids that show records as bars; what a bar
// means comes from the derived grid's virtual methods. Each handler first calls UpdatePosition on
// a bar, because its rectangle is only valid for the current scroll position. A drag, a double
// click or the menu's Edit goes through ClampBar to EditBar and ends in SettleBar. Deletion works
// on the hovered bar and ends in RemoveBarRecord. After EditBar returns 1 the old bar pointers are
// gone, so they must not be used again.
const COLORREF kDefaultWorkColor = 13158600;  // RGB(200, 200, 200)

}  // namespace

CQCalBarGridWnd::~CQCalBarGridWnd() { DeleteBars(); }

// Clearing the vector leaves no dangling pointers, so a second call, such as the destructor's
// after a rebuild, does nothing.
void CQCalBarGridWnd::DeleteBars() {
  for (CQDateTimeTrack* p : m_bars) delete p;
  m_bars.clear();
}

CString CQCalBarGridWnd::LookText(UINT nId) const {
  CString s;
  s.LoadString(nId);
  return s;
}

CString CQCalBarGridWnd::ParamText(LPCSTR pszName) const {
  void* p = NULL;
  CQMapKeyM* pKeys = BarKeys();
  // No key index, no such parameter and a null record all give an empty text, which DrawBars takes
  // as "use the default colour".
  if (pKeys == NULL || !pKeys->Lookup(QVM_SCHEDULEPARAM, pszName, p) || p == NULL) return CString();
  CString s = QVFieldString<CString>(static_cast<const _scheduleparam*>(p)->DATA);
  s.Trim();
  return s;
}

void CQCalBarGridWnd::SetRowNumbers(DWORD nLast, const CString& strFace, BOOL bMiddle) {
  for (DWORD nRow = 2; nRow <= nLast; ++nRow) {
    CString s;
    // Rows 0 and 1 are headers, so row 2 is numbered 1 and row 5 is numbered 4.
    s.Format("%d", static_cast<int>(nRow) - 1);
    CGXStyle style;
    style.SetValue(s).SetHorizontalAlignment(DT_CENTER).SetFont(CGXFont().SetFaceName(strFace).SetSize(11));
    if (bMiddle) style.SetVerticalAlignment(DT_VCENTER);
    SetStyleRange(CGXRange(nRow, 0, nRow, 0), style, gxOverride, 0, GX_INVALIDATE);
  }
}

// ---- drag, menu, keys --------------------------------------------------------------------

BOOL CQCalBarGridWnd::OnGridLButtonDown(UINT nFlags, CPoint point) {
  if (GetParam() == NULL) return CQCGXGridWnd::OnGridLButtonDown(nFlags, point);
  for (size_t i = 0; i < m_bars.size(); ++i) {
    CQDateTimeTrack* pBar = m_bars[i];
    if (!pBar->UpdatePosition()) continue;
    // Copied before tracking, because TrackInGrid overwrites the bar's texts; a dialog that is not
    // confirmed needs the old ones.
    const CString strStart = pBar->m_strStart, strEnd = pBar->m_strEnd;
    pBar->m_bSnap = m_look.bSnapDrag;
    // FALSE means this bar's rectangle was not changed, so the next bar gets the click.
    if (!pBar->TrackInGrid(this, point)) continue;
    ClampBar(pBar->m_strStart, pBar->m_strEnd);
    pBar->m_bHover = FALSE;
    pBar->m_nStyle = 0;
    Invalidate(FALSE);
    // EditBar takes references and may delete every bar when it refills the grid, so it gets local
    // copies and not the bar's own members.
    CString s = pBar->m_strStart, e = pBar->m_strEnd;
    if (EditBar(s, e, static_cast<int>(i)) == 1) {
      SettleBar(NULL);  // the refill has replaced every bar
    } else {
      // Cancelled: the bar goes back to where it was (the table is unchanged).
      pBar->m_strStart = strStart;
      pBar->m_strEnd = strEnd;
      SettleBar(pBar);
    }
    Invalidate(FALSE);
    return TRUE;
  }
  // Reached only when no bar was dragged; the empty row is asked before the click counts as lying
  // outside everything.
  if (StartNewBar(point)) return TRUE;
  return OnEmptyLButtonDown(nFlags, point);
}

BOOL CQCalBarGridWnd::EditBarAt(CPoint point) {
  for (size_t i = 0; i < m_bars.size(); ++i) {
    CQDateTimeTrack* pBar = m_bars[i];
    if (!pBar->UpdatePosition() || pBar->HitTest(point) == CRectTracker::hitNothing) continue;
    // The whole bar is kept, not just its texts, since ClampBar may change it before the dialog
    // opens.
    const CQDateTimeTrack copy = *pBar;
    ClampBar(pBar->m_strStart, pBar->m_strEnd);
    CString s = pBar->m_strStart, e = pBar->m_strEnd;
    if (EditBar(s, e, static_cast<int>(i)) == 1) {
      SettleBar(NULL);
    } else {
      *pBar = copy;
      SettleBar(pBar);
    }
    Invalidate(FALSE);
    return TRUE;
  }
  return FALSE;
}

BOOL CQCalBarGridWnd::LoadBarMenu(CMenu& menu) {
  if (!menu.LoadMenu(IDR_QV_PTNMENU)) return FALSE;
  menu.EnableMenuItem(ID_QV_PTN_DELETE, MF_BYCOMMAND | (QVMasterWritable(BarMaster()) ? MF_ENABLED : MF_GRAYED));
  return TRUE;
}

BOOL CQCalBarGridWnd::OnGridRButtonDown(UINT nFlags, CPoint point) {
  for (CQDateTimeTrack* pBar : m_bars) {
    if (!pBar->UpdatePosition() || !pBar->m_bHover || pBar->HitTest(point) == CRectTracker::hitNothing) continue;
    // Kept for OnCommand: Edit looks for its bar at this client point, while Delete goes by the
    // hover flag. Only the copy ptScreen is converted to screen coordinates.
    m_nRightFlags = nFlags;
    m_ptRight = point;
    CMenu menu;
    if (!LoadBarMenu(menu)) return TRUE;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (m_look.bForegroundMenu) SetForegroundWindow();
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this);
    return TRUE;
  }
  return TRUE;
}

BOOL CQCalBarGridWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_QV_PTN_EDIT:
      EditBarAt(m_ptRight);
      return TRUE;
    case ID_QV_PTN_DELETE:
      DeleteSelected();
      return TRUE;
    default:
      return CQCGXGridWnd::OnCommand(wParam, lParam);
  }
}

BOOL CQCalBarGridWnd::OnGridKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*flags*/) {
  if (nChar == VK_DELETE) DeleteSelected();
  // Every key is reported as handled, so none reaches the base grid.
  return TRUE;
}

BOOL CQCalBarGridWnd::DeleteSelected() {
  // The bar count serves as "none hovered", since it is never a valid index.
  size_t nBar = m_bars.size();
  for (size_t i = 0; i < m_bars.size(); ++i)
    if (m_bars[i]->m_bHover) {
      nBar = i;
      break;
    }
  CQVelkm* pMaster = BarMaster();
  if (nBar == m_bars.size() || pMaster == NULL) return FALSE;
  // A read-only master set is never changed, whichever way the deletion is asked for.
  if (!QVMasterWritable(pMaster)) return FALSE;
  CString strText;
  // The question shows index + 1, the same number SetRowNumbers gives the bar's row.
  strText.Format(LookText(m_look.nDeleteAsk), static_cast<int>(nBar) + 1);
  if (MessageBox(strText, LookText(m_look.nDeleteCaption), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return FALSE;
  CQDateTimeTrack* pBar = m_bars[nBar];
  // Taken before the bar is deleted, because RemoveBarRecord still needs the place where it was
  // drawn.
  const CRect rc = pBar->m_rect;
  m_bars.erase(m_bars.begin() + static_cast<std::ptrdiff_t>(nBar));
  // Later bars move up to keep bar i in its row: with bar 2 of five removed, the bars in rows 5
  // and 6 go to rows 4 and 5.
  for (size_t i = nBar; i < m_bars.size(); ++i) --m_bars[i]->m_nRow;
  delete pBar;
  RemoveBarRecord(nBar, rc);
  return TRUE;
}

// ---- hover, cursor, scrolling ------------------------------------------------------------

BOOL CQCalBarGridWnd::OnGridMouseMove(UINT nFlags, CPoint point) {
  if (QVHoverTracks(m_bars, this, point)) {
    Invalidate(FALSE);
    return TRUE;
  }
  return CQCGXGridWnd::OnGridMouseMove(nFlags, point);
}

BOOL CQCalBarGridWnd::OnGridSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (QVSetTrackCursor(m_bars, this, nHitTest)) return TRUE;
  return CQCGXGridWnd::OnGridSetCursor(pWnd, nHitTest, message);
}

void CQCalBarGridWnd::RelayoutBars() {
  for (CQDateTimeTrack* pBar : m_bars) {
    CRect rc = pBar->m_rect;
    rc.InflateRect(1, 1);
    // The old rectangle must be invalidated before LayoutBar replaces it, or the bar's former
    // place would not be repainted.
    if (m_hWnd != NULL) InvalidateRect(rc, FALSE);
    LayoutBar(*pBar);
  }
}

// ---- drawing -----------------------------------------------------------------------------

BOOL CQCalBarGridWnd::CreateBarFont(CDC* pDC, CFont& font) const {
  LOGFONTA lf;
  memset(&lf, 0, sizeof(lf));
  // A negative height asks for the character height without internal leading; 9 points at 96 dpi
  // give -12.
  lf.lfHeight = -MulDiv(9, pDC->GetDeviceCaps(LOGPIXELSY), 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  // At most 31 characters are copied into the zeroed structure, so the face name stays terminated.
  strncpy(lf.lfFaceName, LookText(m_look.nFontFace), LF_FACESIZE - 1);
  return font.CreateFontIndirect(&lf);
}

void CQCalBarGridWnd::DrawBars(CDC* pDC) {
  const CString strColor = ParamText("GT_RSCWORKCOLOR");
  // The parameter is a decimal COLORREF with red in the low byte, so "255" fills the bars red.
  const COLORREF crFill = strColor.IsEmpty() ? kDefaultWorkColor : static_cast<COLORREF>(strtoul(strColor, NULL, 10));
  CBrush brush(crFill);
  CFont font;
  CreateBarFont(pDC, font);
  CFont* pOldFont = pDC->SelectObject(&font);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  for (size_t i = 0; i < m_bars.size(); ++i) {
    CQDateTimeTrack* pBar = m_bars[i];
    if (!pBar->UpdatePosition()) continue;
    CRect rc = pBar->m_rect;
    rc.NormalizeRect();
    // The order matters: the fill would cover text or frame drawn before it.
    pDC->FillRect(rc, &brush);
    DrawBarText(pDC, static_cast<int>(i), rc);
    if (!IsPrinting()) pBar->Draw(pDC);
  }
  pDC->SetBkMode(nOldMode);
  pDC->SetTextColor(crOldText);
  // The old brush and font go back before the local ones are destroyed, since a GDI object must
  // not be deleted while selected into a device context.
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldFont);
}
