// CQRadarChartV.h - the evaluation radar chart, view kind 32815: up to eleven evaluation values
// of the plan (due-date, lead-time, set-up, stay-time and subcontract figures) on one filled
// radar, each scaled between its configured minimum and maximum. CQSRGraphView is the
// program's thin base over the chart view; the radar's items live in its model
// (CQRadarChartModel), what it asks of the program goes through its host (IQVRadarHost), and
// it rebuilds the chart from the model's spokes on every update. Printing rebuilds the chart
// inside the page's zoom margin with the page texts as labels and gives the screen's chart
// back at the end.
//
// Invariants:
//   R1. After BuildChart the chart holds one data display and the model's spokes: spoke k of
//       group 1 is the k-th spoke's value and its group-0 label the spoke's label (M2).
//   R2. The view always has a host: its program host until SetHost gives another.
#pragma once

#include "CQRadarChartModel.h"
#include "SRGraphView.h"

class CVELKDoc;

class CQSRGraphView : public SRGraphView {
  DECLARE_DYNCREATE(CQSRGraphView)
public:
  CQSRGraphView() {}
  ~CQSRGraphView() override {}

protected:
  CString m_strScratch[6];
  CString m_strItems[50];  // item names and units
  UINT m_nViewId = 0;
};

// The program's host of the radar: the view's document's parameters, data sets and engine,
// the program's page settings and logon words, and the title of the active view.
class CQRadarDocHost : public IQVRadarHost {
public:
  explicit CQRadarDocHost(CView* pView) : m_pView(pView) {}
  BOOL ReadParamText(LPCSTR pszName, CString& strText) override;
  IQVEvalEngine& Engine() override;
  BOOL GetTables(const _lot*& pLots, int& nLots, const _assignresource*& pAsr, int& nAsr) override;
  void GetPageSettings(double& dZoom, CString texts[6], double margins[4]) override;
  void GetPageWords(CWnd* pView, CString& strSource, CString& strUser, CString& strView) override;

private:
  CVELKDoc* Document() const;
  CView* m_pView;
};

class CQRadarChartV : public CQSRGraphView {
  DECLARE_DYNCREATE(CQRadarChartV)
public:
  enum { VIEW_KIND = 32815 };
  CQRadarChartV();
  ~CQRadarChartV() override;

  // The host the view asks (the program's unless a test gives its own; NULL gives it back).
  void SetHost(IQVRadarHost* pHost) { m_pHost = pHost != NULL ? pHost : &m_programHost; }
  // The items, their settings and values.
  CQRadarChartModel& Model() { return m_model; }
  const CQRadarChartModel& Model() const { return m_model; }

  // Reads the item and font settings, asks the engine again and rebuilds the chart.
  void Rebuild();
  // Builds the chart with the display rectangle in percent of the view.
  void BuildChart(double x1, double y1, double x2, double y2);
  // The display margin of a printed chart: (100 - zoom x 100) / 2 truncated (zoom 0 is 1).
  static int PrintMargin(double dZoom);
  // A page text with its words replaced ("%Y" .. "%S" the time without leading zeros, "%P"
  // and "%N" "1", "%B" the data source, "%U" the user, "%V" the active view's title).
  static CString ExpandPageText(LPCSTR pszText, const struct tm& now, LPCSTR pszSource, LPCSTR pszUser,
                                LPCSTR pszView);
  // Takes the host's page settings (zoom, page texts, margins) for the next printing.
  void ReadPageSettings();
  // Adds the non-empty page texts as labels placed in the print rectangle.
  void AddPageLabels(CDC* pDC, const CRect& rcPrint);

  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
  afx_msg void OnHelpTopic();
  DECLARE_MESSAGE_MAP()

private:
  CQRadarChartModel m_model;
  double m_dZoom = 1;
  CString m_strPage[6];  // header left, centre, right; footer left, centre, right
  double m_dMargins[4] = {0, 0, 0, 0};
  CQRadarDocHost m_programHost;
  IQVRadarHost* m_pHost;
};
