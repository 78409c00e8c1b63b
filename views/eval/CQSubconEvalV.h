// CQSubconEvalV.h - the subcontract evaluation graph (view kind 32814): one row per
// production lot (plus the total row) with a green bar per time column of the Gantt time
// scale counting the lot's subcontracted assignments that start in the column. The model
// (CQSubconEvalModel) counts and writes the texts; the view reads the "GR_GAI" settings,
// lets the Gantt base compute the shown period and build the time scale, fills, sorts and
// colours the rows, draws the bars and the time-bucket and date lines, handles the drags (a
// time-column drag that steps the interval rebuilds and keeps the left time) and opens the
// Gantt base's time-scale dialog.
//
// Invariants (besides those of the Gantt base's grid layout):
//   G1. Grid row 2 + i shows a visible model row whose index column 6 holds (the rows sorted
//       by the grid, GridRowIndex reads them back); the total row is the last grid row.
//   G2. A time-column drag that changes the interval leaves as the first visible time column
//       the column holding the time that was first visible before it (or the one before).
#pragma once

#include "CQBucketGanttView.h"
#include "CQSubconEvalModel.h"
#include "QVEvalGrid.h"

// What the subcontract graph asks of the program on top of what every bucket view asks: the
// assignments and jobs it counts.
class IQVSubconEvalHost : public virtual IQVBucketViewHost {
public:
  // The ASSIGNRESOURCE and JOB rows with the key maps the texts follow; FALSE without them.
  virtual BOOL GetSubconSource(QVSubconSource& src) = 0;
};

// The program's host of the subcontract graph: the document's rows; its context menu's
// commands go to the view itself.
class CQSubconDocHost : public CQBucketDocHost, public IQVSubconEvalHost {
public:
  explicit CQSubconDocHost(CView* pView) : CQBucketDocHost(pView) {}
  BOOL GetSubconSource(QVSubconSource& src) override;
  void TrackContextMenu(CWnd* pView, CMenu* pPopup, CPoint ptScreen) override;
};

// The subcontract graph's own settings (GR_GAI...).
struct QVSubconEvalViewSettings {
  CString strClmTitle[5];
  int nTmscBktTm = 1, nTmscSprtTm = 1;  // the bucket lines, the date lines
};

class CQSubconEvalV : public CQBucketGanttView {
  DECLARE_DYNCREATE(CQSubconEvalV)
public:
  enum { VIEW_KIND = 32814 };
  CQSubconEvalV();

  // The rows and their counts per time column.
  CQSubconEvalModel& Model() { return m_model; }
  const CQSubconEvalModel& Model() const { return m_model; }
  // The settings of this view besides the shared ones.
  QVSubconEvalViewSettings& ViewSettings() { return m_set; }

  // The host the view asks (the program's unless a test gives its own; NULL gives it back).
  void SetHost(IQVSubconEvalHost* pHost) { m_host.Set(this, pHost); }

  int BindParams(BOOL bDefaults) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  const CQSubconEvalObj* RowAt(DWORD nGridRow);
  void EditScale();

  // The bars wait while a border's size popup is shown.
  void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) override;
  // Only over the scale rows right of the frozen columns: the time-scale item.
  void BuildContextMenu(CMenu& menu, CPoint point) override;
  BOOL OnGridMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnGridLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnTrackColWidth(DWORD nCol, int nWidth) override;
  BOOL OnTrackColWidthEnd(DWORD nCol, int nWidth) override;
  BOOL OnTrackRowHeight(DWORD nRow, int nHeight) override;
  BOOL OnTrackRowHeightEnd(DWORD nRow, int nHeight) override;

protected:
  // Only the stored left column: the graph rebuilds on its update hints.
  void OnFirstUpdate() override;
  void Rebuild() override;
  void FillAndColour();
  size_t BucketRowCount() const override { return m_model.RowCount(); }
  // The time-bucket and date lines under the bars.
  void DrawUnderRows(CDC* pDC, const QVBucketCells& cells) override;
  // A green bar with its count in each visible time column where the row's lot has
  // subcontracted assignments starting.
  void DrawBucketRow(CDC* pDC, int nRow, const CRect& rcRow, const QVBucketCells& cells) override;
  void OnTimeScale() override { EditScale(); }
  LPCSTR HelpTopic() const override { return "Jump_OutSourceGraph"; }

  CQEvalSizePopup m_popup;

private:
  CQSubconEvalModel m_model;
  QVSubconEvalViewSettings m_set;
  QVBucketHostSlot<IQVSubconEvalHost, CQSubconDocHost> m_host;
};
