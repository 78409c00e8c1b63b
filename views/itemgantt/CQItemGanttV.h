// CQItemGanttV.h - the item Gantt chart, view kind 33152: planned production quantities per
// time bucket, one row per pair of keys (resource, resource group, item, item group, lot, lot
// with number, job). The model (CQItemGanttModel) makes the buckets, rows and quantities; the
// view binds the "GT_ITEM" settings, builds the grid over the Gantt time scale, draws each
// bucket's quantity with the carried rounding, prints over its own period and exports CSV.
#pragma once

#include "CQBucketGanttView.h"
#include "CQItemGanttModel.h"

class CQItemGanttV : public CQBucketGanttView {
  DECLARE_DYNCREATE(CQItemGanttV)
public:
  enum { VIEW_KIND = 33152 };
  CQItemGanttV();
  ~CQItemGanttV() override;

  CQItemGanttModel m_model;
  // Settings of this view besides the shared ones.
  int m_nTmscBktTm = 1;
  int m_nItemRange = 0, m_nRangeStartSel = 0, m_nRangeEndSel = 0;
  QVGanttTime m_tmRangeStartAbs = 0, m_tmRangeEndAbs = 0;
  CString m_strRangeStartOfs[3], m_strRangeEndOfs[3];
  CString m_strFindItem, m_strFindLot;
  int m_nWeekStart = 0;
  int m_nFact = 1;
  QVGanttTime m_tmItemStart = 0, m_tmItemEnd = 0;  // the item range of the last build

  int BindParams(BOOL bDefaults) override;
  void Refresh(BOOL bReadParams, BOOL bForce) override;
  // The item range from the settings (start and end selectors, offsets, swapped when reversed).
  void CalcItemRange(QVGanttTime& tmStart, QVGanttTime& tmEnd);
  // The CSV file's text of the grid as shown.
  CString MakeCsvText();
  // Titles of the text columns as the grid's header shows them.
  void ColumnTitles(CString titles[5]);

  void OnInitialUpdate() override;
  void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
  void ShowContextMenu(CPoint point) override;
  void DrawRow(CDC* pDC, const CQItemGanttObj& row, const CRect& rcRow, const CRect& rcDraw, int nLeftTime);
  afx_msg void OnTimeScale();
  afx_msg LRESULT OnTimeScaleMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnCsv();
  afx_msg void OnHelpTopic();
  DECLARE_MESSAGE_MAP()
};
