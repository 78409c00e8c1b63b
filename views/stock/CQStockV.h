// CQStockV.h - the stock graph, view kind 32810: for every item of the plan a row with up to
// five text columns and a small line chart over the Gantt time scale (the stock and, on
// request, the cumulative production, consumption, receipts and shipments), a safety-stock
// line and a value scale. The model (CQStockGraphModel) builds the curves and texts; the view
// binds the "GT_STK" settings, lays the rows over the time scale, draws the charts and hands
// its left column to the resource Gantt chart through the shell.
#pragma once

#include "CQBucketGanttView.h"
#include "CQStockGraphModel.h"

class CQStockV : public CQBucketGanttView {
  DECLARE_DYNCREATE(CQStockV)
public:
  enum { VIEW_KIND = 32810 };
  CQStockV();
  ~CQStockV() override;

  CQStockGraphModel m_model;
  int m_nTmscSprtTm = 1, m_nTmscBktTm = 1;
  int m_bShow[QVSC_COUNT] = {1, 0, 0, 0, 0};       // stock, consumption, receipts, shipments, production
  COLORREF m_crCurve[QVSC_COUNT] = {0, 0, 0, 0, 0};
  int m_bSafety = 1;
  COLORREF m_crSafety = 0;
  CString m_strPrintRangeSt;

  virtual BOOL GetStockSource(QVStockSource& src);

  int BindParams(BOOL bDefaults) override;
  void Refresh(BOOL bReadParams, BOOL bForce) override;
  void ColumnTitles(CString titles[5]);

  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  // Builds the context menu of a client point (empty off the time-scale rows).
  void BuildContextMenu(CMenu& menu, CPoint point);

protected:
  void ShowContextMenu(CPoint point) override;
  void DrawRow(CDC* pDC, const CQStockGraphObj& row, const CRect& rcRow, int nLeftTime, QVGanttTime tFrom,
               QVGanttTime tTo);
  void DrawCurve(CDC* pDC, const CRect& rcRow, int nLeftTime, int nLeftX, const std::vector<CQGraphData>& curve,
                 BOOL bStep, double dScale, QVGanttTime tFrom, QVGanttTime tTo, int nWidth, COLORREF cr);
  afx_msg void OnTimeScale();
  afx_msg LRESULT OnTimeScaleMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnResGanttColumn();
  afx_msg void OnHelpTopic();
  DECLARE_MESSAGE_MAP()
};
