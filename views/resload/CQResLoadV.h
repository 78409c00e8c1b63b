// CQResLoadV.h - the resource load graph, view kind 32809: per resource (or resource group or
// load group) and time bucket the working capacity as a grey bar and in front of it the
// planned total and production loads, coloured by the thresholds. The model (CQResLoadModel)
// makes the buckets, rows, capacities and loads and decides the bars, texts, page fitting and
// CSV lines; the view binds the "GT_LD" settings, draws, prints, exports and offers the jumps
// to the resource Gantt through the shell.
#pragma once

#include "CQBucketGanttView.h"
#include "CQResLoadModel.h"

// The load graph's own settings (GT_LD...).
struct QVResLoadViewSettings {
  int nTmscSprtTm = 1, nTmscBktTm = 1;  // the date lines, the resources' bucket lines
  int nIntTime = 1, nWeekStart = 0, nNoAsrDsp = 1;
  QVLoadDrawSettings draw;
  int nPrintPage = 0, nPrintPageNumHor = 1, nPrintPageNumVer = 0, nPrintPageCols = 7, nPrintPageRes = 0;
};

class CQResLoadV : public CQBucketGanttView {
  DECLARE_DYNCREATE(CQResLoadV)
public:
  enum { VIEW_KIND = 32809 };
  CQResLoadV();

  // The rows, buckets, capacities and loads.
  CQResLoadModel& Model() { return m_model; }
  const CQResLoadModel& Model() const { return m_model; }
  // The settings of this view besides the shared ones.
  QVResLoadViewSettings& ViewSettings() { return m_set; }

  int BindParams(BOOL bDefaults) override;
  CString MakeCsvText();
  // The model row and time under a client point; FALSE off the data rows' time cells.
  BOOL HitDataCell(CPoint point, int& nRow, CString& strKey, __time64_t& t);
  // Builds the context menu for a client point (the items and their states).
  void BuildContextMenu(CMenu& menu, CPoint point) override;
  // The print state's preparation with the grid's page layout cleared first.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;

protected:
  CString DefaultColumnTitle(int nCol, int nSel) const override;
  // The pages fitted by the settings (CQResLoadModel::FitPages): sizes, breaks, spare width.
  void FitPrintedPage(CDC* pDC, CPrintInfo* pInfo) override;
  // The frame's caption: the load graph's name (after the time scale or the parameters changed).
  void SetCaption();
  void OnParamsApplied() override { SetCaption(); }
  void Rebuild() override;
  size_t BucketRowCount() const override { return m_model.Rows().size(); }
  void DrawBucketRow(CDC* pDC, int nRow, const CRect& rcRow, const QVBucketCells& cells) override;
  void DrawOverRows(CDC* pDC, const QVBucketCells& cells) override;
  void DrawBar(CDC* pDC, int x0, int x1, int nBottom, int nHeight, COLORREF cr);
  void OnTimeScale() override;
  LPCSTR HelpTopic() const override { return "Jump_ResLoadGraph"; }
  afx_msg void OnCsv();
  afx_msg void OnShowInResGantt();
  afx_msg void OnResGanttColumn();
  afx_msg void OnExtension();
  DECLARE_MESSAGE_MAP()

private:
  CQResLoadModel m_model;
  QVResLoadViewSettings m_set;
};
