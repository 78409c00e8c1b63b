// CQRadarChartV.h - the evaluation radar chart, view kind 32815: up to eleven evaluation values
// of the plan (due-date, lead-time, set-up, stay-time and subcontract figures) on one filled
// radar, each scaled between its configured minimum and maximum. CQSRGraphView is the
// program's thin base over the chart view; the radar owns the chart and rebuilds it on every
// update. Printing rebuilds the chart inside the page's zoom margin with the page texts as
// labels and gives the screen's chart back at the end.
//
// Invariants:
//   R1. After BuildChart the chart holds one data display and at least three spokes; spoke k
//       of group 1 is the k-th shown item's scaled value and its group-0 label the item's
//       text; the padding spokes hold 0 and the label " ".
//   R2. An item whose minimum equals its maximum is not shown (its scaled value would divide
//       by zero), like a disabled one.
#pragma once

#include "QVRecords.h"
#include "SRGraphView.h"

class CVELKDoc;

class CQSRGraphView : public SRGraphView {
  DECLARE_DYNCREATE(CQSRGraphView)
public:
  CQSRGraphView() {}
  ~CQSRGraphView() override {}
  CString m_strScratch[6];
  CString m_strItems[50];  // item names and units
  UINT m_nViewId = 0;
};

// One evaluation value of the radar.
struct QVRadarItem {
  CString strName;
  int nDecimals = 0;
  CString strUnit;
  LPCSTR pszEnableKey = "";
  int bEnabled = 0;
  LPCSTR pszMinKey = "";
  double dMin = 0;
  LPCSTR pszMaxKey = "";
  double dMax = 100;
  double dValue = 0;
};

enum { QVRADAR_ITEMS = 11 };

class CQRadarChartV : public CQSRGraphView {
  DECLARE_DYNCREATE(CQRadarChartV)
public:
  enum { VIEW_KIND = 32815 };
  CQRadarChartV();
  ~CQRadarChartV() override;

  QVRadarItem m_items[QVRADAR_ITEMS];
  double m_dZoom = 1;
  CString m_strPage[6];  // header left, centre, right; footer left, centre, right
  double m_dMargins[4] = {0, 0, 0, 0};
  CString m_strFace = "Ariel";
  int m_nFontSize = 9, m_nFontStyle = 0;

  // ---- what the program answers (a test view overrides) -----------------------------------
  virtual BOOL ReadParamText(LPCSTR pszName, CString& strText);
  // The engine's lot figures (0 when answered) and its set-up figures (1 when not answered).
  virtual int EngineNewIndex();
  virtual int EngineLotLate(LPCSTR pszLot, int nLot, long long* pLate);
  virtual int EngineLeadTime(LPCSTR pszLot, int nLot, long long* pStandard, long long* pActual);
  virtual int EngineStayTime(LPCSTR pszLot, int nLot, long long* pStay);
  virtual int EngineDandori(int* pCount, int* pAverage, int* pOverlaps);
  // The LOT and ASSIGNRESOURCE tables (FALSE without a document).
  virtual BOOL GetTables(const _lot*& pLots, int& nLots, const _assignresource*& pAsr, int& nAsr);
  // The page settings (zoom, six page texts, four margins).
  virtual void GetPageSettings(double& dZoom, CString texts[6], double margins[4]);
  // The words of the page texts: data source, user and the active view's title.
  virtual void GetPageWords(CString& strSource, CString& strUser, CString& strView);

  // Reads the item and font settings, asks the engine again and rebuilds the chart.
  void Rebuild();
  void LoadItemSettings();
  void ComputeValues();
  // Builds the chart with the display rectangle in percent of the view.
  void BuildChart(double x1, double y1, double x2, double y2);
  // The label of an item: name, value with its unit, range.
  static CString ItemLabel(const QVRadarItem& item);
  // The display margin of a printed chart: (100 - zoom x 100) / 2 truncated (zoom 0 is 1).
  static int PrintMargin(double dZoom);
  // A page text with its words replaced ("%Y" .. "%S" the time without leading zeros, "%P"
  // and "%N" "1", "%B" the data source, "%U" the user, "%V" the active view's title).
  static CString ExpandPageText(LPCSTR pszText, const struct tm& now, LPCSTR pszSource, LPCSTR pszUser,
                                LPCSTR pszView);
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
  CVELKDoc* GetVelkDoc();
};
