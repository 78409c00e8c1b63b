// CQGridView.cpp - the grid view bases (see CQGridView.h).
#include "CQGridView.h"

#include <math.h>

#include <algorithm>

#include "CQHint.h"
#include "CQPrintImp.h"
#include "CQStoreSettings.h"
#include "CVELKDoc.h"
#include "GXFeatures.h"
#include "GXGridHint.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "QVPlanBoardRes.h"

// Gives grid views a shared left-column memory, key handling, a column-limit log and printing with
// the document's page setup. The setup is copied afresh from the document whenever a printing step
// needs it. Colour is settled while printing is prepared, margins and any narrowing of the frozen
// columns when it begins, the zoom with the device context, and the six page texts after the grid
// is drawn. The screen widths stay in m_printScreenWidths from the first narrowing until
// OnEndPrinting puts them back.
IMPLEMENT_DYNCREATE(CQCGXGridView, CGXGridView)
IMPLEMENT_DYNCREATE(CQGridView, CQCGXGridView)

BEGIN_MESSAGE_MAP(CQGridView, CQCGXGridView)
  ON_WM_KEYDOWN()
  ON_MESSAGE(UM_RESTORELEFTCOL, OnRestoreLeftCol)
END_MESSAGE_MAP()

LRESULT CQGridView::OnRestoreLeftCol(WPARAM, LPARAM) {
  // The first scrollable column needs no restoring: with 6 frozen columns, 7 or less is ignored
  // and 8 is the first that scrolls. The result is 1 only when the view was scrolled.
  if (m_nKeepLeftCol <= GetFrozenCols() + 1 || m_nKeepLeftCol >= GetColCount()) return 0;
  SetLeftCol(m_nKeepLeftCol);
  return 1;
}

void CQGridView::RestoreStoredLeftCol(int nStored) {
  // The signed comparison comes first, so a negative number is refused before the cast could turn
  // it into a huge column. A refused number leaves m_nKeepLeftCol as it was.
  if (GetParam() == NULL || nStored <= static_cast<int>(GetFrozenCols()) || static_cast<DWORD>(nStored) > GetColCount())
    return;
  m_nKeepLeftCol = static_cast<DWORD>(nStored);
  SetLeftCol(m_nKeepLeftCol);
}

void CQGridView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Home and End are swallowed here, so neither the grid's key processing nor the default handling
  // gets them.
  if (nChar == VK_HOME || nChar == VK_END) return;
  if (!ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags)) Default();
}

// Without a CVELKDoc the result is FALSE and the caller's setup stays untouched.
BOOL CQGridView::GetPageSetup(QVViewPageSetup& setup) {
  CVELKDoc* pDoc = dynamic_cast<CVELKDoc*>(GetDocument());
  if (pDoc == NULL) return FALSE;
  for (int i = 0; i < 6; ++i) setup.strPage[i] = pDoc->m_strPage[i];
  setup.dZoom = pDoc->m_dPercentage;
  setup.nColourPrint = pDoc->m_nColourPrint;
  for (int i = 0; i < 4; ++i) setup.dMargin[i] = pDoc->m_dMargin[i];
  return TRUE;
}

void CQGridView::ApplyPrintColour() {
  QVViewPageSetup setup;
  GetPageSetup(setup);
  // Only colour code 1 prints in colour; any other value prints black and white.
  if (GetParam() != NULL && GetParam()->GetProperties() != NULL)
    GetParam()->GetProperties()->m_bBlackWhite = setup.nColourPrint == 1 ? FALSE : TRUE;
}

BOOL CQGridView::OnPreparePrinting(CPrintInfo* pInfo) {
  ApplyPrintColour();
  return CQCGXGridView::OnPreparePrinting(pInfo);
}

void CQGridView::CheckColumnLimit(LPCSTR pszViewName) {
  DWORD nCols = GetColCount();
  if (nCols <= MAX_GRID_COLS) return;
  CString strFormat, strLine;
  if (!strFormat.LoadString(IDS_QPB_COLUMN_LIMIT)) strFormat = "[%s] %d < %d";
  // A loaded text must take its arguments in the fallback's order: view name, limit, actual count.
  // The grid itself is not trimmed, only logged.
  strLine.Format(strFormat, pszViewName, static_cast<int>(MAX_GRID_COLS), static_cast<int>(nCols));
  if (QVStoreSettings().pfnWriteLog != NULL) QVStoreSettings().pfnWriteLog(strLine);
}

CRect CQGridView::GetVisibleCellsRect(CRect& rect) {
  CRect rcGrid = GetGridRect();
  DWORD nBottom = CalcClientRowFromPt(CPoint(rcGrid.left + 1, rcGrid.bottom - 1));
  DWORD nRight = CalcClientColFromPt(CPoint(rcGrid.right - 1, rcGrid.top + 1));
  rect = CalcRectFromRowCol(GetTopRow(), GetLeftCol(), GetTopRow() + nBottom, GetLeftCol() + nRight);
  return rect;
}

DWORD CQGridView::GetVisibleRowRange(DWORD& nFirst, DWORD& nLast) {
  CRect rcGrid = GetGridRect();
  nFirst = GetTopRow();
  nLast = GetTopRow() + CalcClientRowFromPt(CPoint(rcGrid.left + 1, rcGrid.bottom - 1));
  return nLast;
}

int CQGridView::PageFontTenths(double dZoom) {
  if (dZoom <= 0) dZoom = 1;
  // 110 tenths are 11 points, divided by the zoom and rounded up to a whole point: zoom 0.8 gives
  // 137, then 140.
  int n = static_cast<int>(110.0 / dZoom);
  if (n % 10 != 0) n += 10 - n % 10;
  return n;
}

void CQGridView::OnGridPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CQCGXGridView::OnGridPrepareDC(pDC, pInfo);
  // Drawing on screen keeps the base class's mapping; margins and zoom apply to printing only.
  if (pInfo == NULL || !IsPrinting()) return;
  QVViewPageSetup setup;
  if (!GetPageSetup(setup)) return;
  if (GetParam() != NULL && GetParam()->GetProperties() != NULL)
    CQPrintImp::SetPageMargins(GetParam()->GetProperties(), setup.dMargin[0], setup.dMargin[1], setup.dMargin[2],
                               setup.dMargin[3], setup.dZoom);
  CQPrintImp::PrepareDC(pDC, setup.dZoom);
}

void CQGridView::ApplyPageMargins(const QVViewPageSetup& setup) {
  CGXProperties* pProps = GetParam() != NULL ? GetParam()->GetProperties() : NULL;
  if (pProps == NULL) return;
  CQPrintImp::SetPageMargins(pProps, setup.dMargin[0], setup.dMargin[1], setup.dMargin[2], setup.dMargin[3],
                             setup.dZoom);
}

// The pages are cut into bands when printing begins: with the page setup's margins already,
// or the first job would cut them for the margins of the one before (or the grid's defaults)
// and print them into pages of another size.
// A view that keeps half the page for its chart lays the pages out again once its text columns
// are narrowed: the bands depend on what the frozen columns leave of the page. The same runs
// after every rebuild a view makes while printing (a rebuild lays the columns out from the
// view's settings), so the narrowing holds for every page.
void CQGridView::OnGridBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  QVViewPageSetup setup;
  if (GetPageSetup(setup)) ApplyPageMargins(setup);
  CQCGXGridView::OnGridBeginPrinting(pDC, pInfo);
  // The flag is tested first, because the narrowing changes column widths. The second layout runs
  // only when a width really changed.
  if (m_bPrintKeepHalfPage && NarrowFrozenColsForPage()) CQCGXGridView::OnGridBeginPrinting(pDC, pInfo);
}

// Shrinks all widths in proportion once their sum exceeds the room: 100, 60 and 40 in a room of
// 100 become 50, 30 and 20. Zero widths stay zero. Others keep at least 2 pixels, so many tiny
// columns may still add up to slightly more than the room.
std::vector<int> CQGridView::NarrowForRoom(const std::vector<int>& widths, int nRoom) {
  long long nText = 0;
  for (int w : widths) nText += std::max(0, w);
  const long long nFit = std::max(0, nRoom);
  if (nText <= nFit) return widths;
  std::vector<int> narrow(widths.size(), 0);
  for (size_t i = 0; i < widths.size(); ++i)
    if (widths[i] > 0) narrow[i] = static_cast<int>(std::max(2LL, widths[i] * nFit / nText));
  return narrow;
}

BOOL CQGridView::NarrowFrozenColsForPage() {
  if (GetParam() == NULL) return FALSE;
  const DWORD nFrozen = std::min<DWORD>(GetFrozenCols(), GetColCount());
  std::vector<int> widths;
  for (DWORD c = 1; c <= nFrozen; ++c) widths.push_back(GetColWidth(c));
  const std::vector<int> narrow = NarrowForRoom(widths, m_rectPrint.Width() / 2 - GetColWidth(0));
  if (narrow == widths) return FALSE;
  // Only the first narrowing of a print job stores the widths; a later one could otherwise
  // overwrite them with widths already narrowed.
  if (m_printScreenWidths.empty()) m_printScreenWidths = widths;
  BOOL bLocked = LockUpdate(TRUE);
  for (DWORD c = 1; c <= nFrozen; ++c)
    if (narrow[c - 1] != widths[c - 1]) SetColWidth(c, c, narrow[c - 1], NULL, 0);
  LockUpdate(bLocked);
  return TRUE;
}

void CQGridView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  if (!m_printScreenWidths.empty() && GetParam() != NULL) {
    BOOL bLocked = LockUpdate(TRUE);
    const DWORD nFrozen = std::min<DWORD>(GetFrozenCols(), GetColCount());
    // Both bounds are needed, since a rebuild during printing may have changed the number of
    // columns.
    for (DWORD c = 1; c <= nFrozen && c <= m_printScreenWidths.size(); ++c)
      if (!IsColHidden(c) && m_printScreenWidths[c - 1] > 0) SetColWidth(c, c, m_printScreenWidths[c - 1], NULL, 0);
    LockUpdate(bLocked);
  }
  // Cleared even when nothing was restored, so that the next job stores its own widths.
  m_printScreenWidths.clear();
  CQCGXGridView::OnEndPrinting(pDC, pInfo);
}

void CQGridView::OnGridPrint(CDC* pDC, CPrintInfo* pInfo) {
  QVViewPageSetup setup;
  GetPageSetup(setup);
  ApplyPageMargins(setup);
  if (CGXProperties* pProps = GetParam() != NULL ? GetParam()->GetProperties() : NULL) {
    // With no header or footer rows of its own, the grid leaves these texts to DrawPageTexts.
    pProps->m_dataHeader.StoreRowCount(0);
    pProps->m_dataFooter.StoreRowCount(0);
  }
  CQCGXGridView::OnGridPrint(pDC, pInfo);
  DrawPageTexts(pDC, pInfo, setup);
}

void CQGridView::DrawPageTexts(CDC* pDC, CPrintInfo* pInfo, const QVViewPageSetup& setup) {
  CString strFace;
  if (!strFace.LoadString(IDS_QPB_PAGE_FONT)) strFace = "Arial";
  CFont font;
  if (!font.CreatePointFont(PageFontTenths(setup.dZoom), strFace, pDC)) return;
  CFont* pOld = pDC->SelectObject(&font);
  static const UINT kAlign[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  CRect rc = pInfo->m_rectDraw;
  for (int i = 0; i < 6; ++i) {
    CString str = setup.strPage[i];
    CQPrintImp::ExpandPageText(str, pInfo);
    UINT nVert = i < 3 ? DT_TOP : DT_BOTTOM;
    // Texts 0 to 2 go to the top and 3 to 5 to the bottom, each left, centre, right: index 4 is
    // bottom centre. DT_BOTTOM works only with DT_SINGLELINE, and DT_NOPREFIX prints an ampersand
    // as it is.
    pDC->DrawText(str, rc, kAlign[i % 3] | nVert | DT_SINGLELINE | DT_NOPREFIX);
  }
  // The local font must leave the device context before it is destroyed.
  pDC->SelectObject(pOld);
}

// TRUE means the hint was a grid hint, even if it was ignored. It is passed on only when it comes
// from another grid sharing this one's parameter object.
BOOL CQGridView::TakeGridHint(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (pHint == NULL || !pHint->IsKindOf(RUNTIME_CLASS(CGXGridHint))) return FALSE;
  CGXGridCore* pFrom = dynamic_cast<CGXGridCore*>(pSender);
  if (pFrom != NULL && pFrom != this && GetParam() != NULL && pFrom->GetParam() == GetParam())
    CQCGXGridView::OnUpdate(pSender, lHint, pHint);
  return TRUE;
}
