// CQResGanttVInterim.cpp - plain definitions of the resource Gantt's drawing, cell and
// overlay members for a tree in which their own files (CQResGanttVDraw.cpp,
// CQResGanttVText.cpp, CQResGanttVOverlay.cpp) are not present yet; the build adds this file
// only then, each part only for a missing file. The grid draws its cells; the text cells
// carry the column texts and the row index; finding and searching report that they are not
// available.
#include "CQResGanttV.h"

#include "GXStyle.h"
#include "GXRange.h"
#include "QVShellHooks.h"

#ifdef QV_RESGANTT_INTERIM_DRAW
void CQResGanttV::OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) {
  CQGanttView::OnDrawTopLeftBottomRight(nFromRow, nFromCol, nToRow, nToCol, pDC);
}
#endif

#ifdef QV_RESGANTT_INTERIM_TEXT
void CQResGanttV::FillCells() {
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    const DWORD r = static_cast<DWORD>(i) + 2;
    if (r > GetRowCount()) break;
    for (int n = 1; n <= 5; ++n) {
      const CString& str = m_rows[i]->m_strColText[n - 1];
      SetValueRange(CGXRange(r, n, r, n), str.IsEmpty() ? CString() : str.Mid(1), gxOverride, 0, 0);
    }
    CString strIndex;
    strIndex.Format("%d", static_cast<int>(i));
    SetValueRange(CGXRange(r, QVGANTT_FROZEN_COLS, r, QVGANTT_FROZEN_COLS), strIndex, gxOverride, 0, 0);
  }
}
LRESULT CQResGanttV::OnFindJob(WPARAM, LPARAM) {
  QVNotAvailable("UM_FINDJOB");
  return 0;
}
void CQResGanttV::OnPrevJob() { QVNotAvailable("前ジョブ"); }
void CQResGanttV::OnNextJob() { QVNotAvailable("後ジョブ"); }
void CQResGanttV::OnSearchForward() { QVNotAvailable("検索"); }
void CQResGanttV::OnSearchBackward() { QVNotAvailable("戻る"); }
#endif
