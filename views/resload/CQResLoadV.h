// CQResLoadV.h - the resource load graph, view kind 32809: per resource (or resource group or
// load group) and time bucket the working capacity as a grey bar and in front of it the
// planned total and production loads, coloured by the thresholds. The model (CQResLoadModel)
// makes the buckets, rows, capacities and loads and decides the bars, texts, page fitting and
// CSV lines; the view binds the "GT_LD" settings, draws, prints, exports and offers the jumps
// to the resource Gantt through the shell.
#pragma once

#include "CQBucketGanttView.h"
#include "CQResLoadModel.h"

class CQResLoadV : public CQBucketGanttView {
  DECLARE_DYNCREATE(CQResLoadV)
public:
  enum { VIEW_KIND = 32809 };
  CQResLoadV();
  ~CQResLoadV() override;

  CQResLoadModel m_model;
  int m_nTmscSprtTm = 1, m_nTmscBktTm = 1;
  int m_nIntTime = 1, m_nWeekStart = 0, m_nNoAsrDsp = 1;
  QVLoadDrawSettings m_draw;
  int m_nPrintPage = 0, m_nPrintPageNumHor = 1, m_nPrintPageNumVer = 0, m_nPrintPageCols = 7, m_nPrintPageRes = 0;

  int BindParams(BOOL bDefaults) override;
  void Refresh(BOOL bReadParams, BOOL bForce) override;
  void ColumnTitles(CString titles[5]);
  CString MakeCsvText();
  // The model row and time under a client point; FALSE off the data rows' time cells.
  BOOL HitDataCell(CPoint point, int& nRow, CString& strKey, __time64_t& t);
  // Sends the extension event of the context menu's extension command.
  virtual void SendExtensionEvent(LPCSTR pszKey, LPCSTR pszTime);
  // Builds the context menu for a client point (the items and their states).
  void BuildContextMenu(CMenu& menu, CPoint point);

  void OnInitialUpdate() override;
  void OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
  // The frame's caption: the load graph's name (after the time scale or the parameters changed).
  void SetCaption();
  void OnParamsApplied() override { SetCaption(); }
  void ShowContextMenu(CPoint point) override;
  void DrawRow(CDC* pDC, const CQResLoadObj& row, const CRect& rcRow, const CRect& rcDraw, int nLeftTime);
  void DrawBar(CDC* pDC, int x0, int x1, int nBottom, int nHeight, COLORREF cr);
  afx_msg void OnTimeScale();
  afx_msg LRESULT OnTimeScaleMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnCsv();
  afx_msg void OnHelpTopic();
  afx_msg void OnShowInResGantt();
  afx_msg void OnResGanttColumn();
  afx_msg void OnExtension();
  DECLARE_MESSAGE_MAP()
};
