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
//   G1. Grid row 2 + i shows a visible model row whose index column 6 holds; the total row is
//       the last grid row.
//   G2. A time-column drag that changes the interval leaves as the first visible time column
//       the column holding the time that was first visible before it (or the one before).
#pragma once

#include "CQBucketGanttView.h"
#include "CQSubconEvalModel.h"
#include "QVEvalGrid.h"

class CQSubconEvalV : public CQBucketGanttView {
  DECLARE_DYNCREATE(CQSubconEvalV)
public:
  enum { VIEW_KIND = 32814 };
  CQSubconEvalV();
  ~CQSubconEvalV() override;

  CQSubconEvalModel m_model;
  CString m_strClmTitle[5];
  int m_nTmscBktTm = 1, m_nTmscSprtTm = 1;

  // ---- what the program answers (a test view overrides) -----------------------------------
  virtual BOOL GetSubconSource(QVSubconSource& src);
  virtual void TraceLog(LPCSTR pszText);

  int BindParams(BOOL bDefaults) override;
  void Refresh(BOOL bReadParams, BOOL bForce) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  const CQSubconEvalObj* RowAt(DWORD nGridRow);
  void TrackContextMenu(CMenu* pPopup, CPoint ptScreen) override;
  void EditScale();

  void OnInitialUpdate() override;
  void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) override;
  BOOL OnGridMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnGridLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnTrackColWidth(DWORD nCol, int nWidth) override;
  BOOL OnTrackColWidthEnd(DWORD nCol, int nWidth) override;
  BOOL OnTrackRowHeight(DWORD nRow, int nHeight) override;
  BOOL OnTrackRowHeightEnd(DWORD nRow, int nHeight) override;

protected:
  void ShowContextMenu(CPoint point) override;
  void FillAndColour();
  CString LoadText(UINT nId, LPCSTR pszDefault) const;
  afx_msg void OnTimeScale();
  afx_msg LRESULT OnTimeScaleMessage(WPARAM, LPARAM);
  afx_msg void OnHelpTopic();
  DECLARE_MESSAGE_MAP()

  CQEvalSizePopup m_popup;
};
