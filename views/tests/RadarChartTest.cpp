// The evaluation radar chart: the item settings, the values from the engine's lot figures and
// the plan, the spokes and labels of the chart (three at least, an item without a range left
// out), the printed chart inside the zoom margin with its page labels, and the chart drawn
// in a real window compared with a golden image, its spoke labels inside the window.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CQDelivEvalV.h"
#include "CQHint.h"
#include "CQRadarChartV.h"
#include "QvTestImage.h"
#include "SRGraphDisplay.h"
#include "SRGraphLabel.h"
#include "SRGraphLabelBlock.h"
#include "StockFixture.h"


namespace {

// The radar's host over a test plan: the parameters from a map; lot n (from 1) is late by
// n x 60 - 120 seconds, has lead time n x 600 against a standard of 300 and stays n x 120
// seconds; lot 3 has no figures; the set-up figures are 7, 12 and 2.
class RadarHost : public IQVRadarHost, public IQVEvalEngine {
public:
  std::map<std::string, std::string> params;
  stockfx::Plan* pPlan = nullptr;
  int nNewIndex = 0, nDandori = 0;
  int nNewIndexCalls = 0;
  CString pageTexts[6];
  double dZoom = 0.8;

  BOOL ReadParamText(LPCSTR pszName, CString& strText) override {
    auto it = params.find(pszName);
    if (it == params.end()) return FALSE;
    strText = it->second.c_str();
    return TRUE;
  }
  IQVEvalEngine& Engine() override { return *this; }
  int NewIndex() override {
    ++nNewIndexCalls;
    return nNewIndex;
  }
  int LotLateTime(LPCSTR, int nLot, long long* p) override {
    *p = nLot * 60LL - 120;
    return nLot == 3 ? 1 : 0;
  }
  int LeadTime(LPCSTR, int nLot, long long* pStd, long long* pAct) override {
    *pStd = 300;
    *pAct = nLot * 600LL;
    return nLot == 3 ? 1 : 0;
  }
  int StayTime(LPCSTR, int nLot, long long* p) override {
    *p = nLot * 120LL;
    return nLot == 3 ? 1 : 0;
  }
  int Dandori(int* pCount, int* pAverage, int* pOverlaps) override {
    *pCount = 7;
    *pAverage = 12;
    *pOverlaps = 2;
    return nDandori;
  }
  BOOL GetTables(const _lot*& pLots, int& nLots, const _assignresource*& pAsr, int& nAsr) override {
    if (pPlan == nullptr) return FALSE;
    pLots = pPlan->lots.data();
    nLots = static_cast<int>(pPlan->lots.size());
    pAsr = pPlan->asr.data();
    nAsr = static_cast<int>(pPlan->asr.size());
    return TRUE;
  }
  void GetPageSettings(double& dPageZoom, CString texts[6], double margins[4]) override {
    dPageZoom = dZoom;
    for (int i = 0; i < 6; ++i) texts[i] = pageTexts[i];
    for (int i = 0; i < 4; ++i) margins[i] = 0;
  }
  void GetPageWords(CWnd*, CString& strSource, CString& strUser, CString& strView) override {
    strSource = "S01";
    strUser = "planner";
    strView = "radar";
  }
};

// The spokes: values of group 1 and labels of group 0.
std::vector<std::pair<double, std::string>> Spokes(CQRadarChartV& v) {
  std::vector<std::pair<double, std::string>> out;
  SRGraph* g = v.GetGraph();
  for (int k = 0; k < g->GetIndexCount(); ++k) out.emplace_back(g->GetValue(k, 1), std::string(g->GetDataLabel(0, k, 1)));
  return out;
}

int CountComponents(CQRadarChartV& v, CRuntimeClass* pClass) {
  int n = 0;
  CObList* pList = v.GetGraph()->GetComponentList();
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    if (pList->GetNext(pos)->IsKindOf(pClass)) ++n;
  return n;
}

}  // namespace

TEST(RadarChart, SpokesLabelsAndItemsWithoutARange) {
  RadarHost host;
  CQRadarChartV v;
  v.SetHost(&host);
  CQRadarChartModel& m = v.Model();
  v.BuildChart(0, 0, 100, 100);
  EXPECT_EQ((std::vector<std::pair<double, std::string>>{{0, " "}, {0, " "}, {0, " "}}), Spokes(v));
  EXPECT_EQ(1, CountComponents(v, RUNTIME_CLASS(SRGraphDisplay)));
  // Only item 1 at 12.5 in -100..100.
  host.params["GR_RADLSTYOYUABEENB"] = "1";
  m.LoadSettings(host);
  m.Item(1).dValue = 12.5;
  EXPECT_TRUE(m.CheckInvariants());
  v.BuildChart(0, 0, 100, 100);
  EXPECT_EQ((std::vector<std::pair<double, std::string>>{
                {56.25, "納期余裕Ave\n(12.5分)\n[-100.0-100.0]"}, {0, " "}, {0, " "}}),
            Spokes(v));
  // Four items; one whose minimum equals its maximum is left out like a disabled one.
  for (const char* k : {"GR_RADLSTCNTENB", "GR_RADDANCNTENB", "GR_RADGAICNTENB"}) host.params[k] = "1";
  host.params["GR_RADDANCNTMIN"] = "5";
  host.params["GR_RADDANCNTMAX"] = "5";
  host.params["GR_RADGAICNTMAX"] = "20";
  host.params["GR_RADLSTCNTENB"] = "10";  // a value beginning with '1' enables
  m.LoadSettings(host);
  m.Item(0).dValue = 3;
  m.Item(10).dValue = 5;
  EXPECT_TRUE(m.CheckInvariants());
  v.BuildChart(0, 0, 100, 100);
  const auto spokes = Spokes(v);
  ASSERT_EQ(3u, spokes.size());
  EXPECT_EQ(3, spokes[0].first);
  EXPECT_EQ(std::string("納期遅れ回数\n(3回)\n[0-100]"), spokes[0].second);
  EXPECT_EQ(56.25, spokes[1].first);
  EXPECT_EQ(25, spokes[2].first);
  EXPECT_EQ(std::string("外注依頼回数\n(5回)\n[0-20]"), spokes[2].second);
}

TEST(RadarChart, ValuesFromTheEngineAndThePlan) {
  stockfx::Plan p;
  for (int n = 1; n <= 4; ++n) p.Lot("L", "I", 1, 0, n == 4 ? "N" : "y", n, true);
  p.Asr("J1", "X1", "E");
  p.Asr("J2", "X1", "E");
  p.Asr("J2", "R1", "M");
  RadarHost host;
  host.pPlan = &p;
  CQRadarChartV v;
  v.SetHost(&host);
  const CQRadarChartModel& m = v.Model();
  v.Rebuild();
  EXPECT_TRUE(m.CheckInvariants());
  // Lots 1 and 2 answer (lot 3 does not, lot 4 is not enabled): lateness -1 and 0 minutes.
  EXPECT_EQ(0, m.Item(0).dValue);
  EXPECT_DOUBLE_EQ(-0.5, m.Item(1).dValue);
  EXPECT_DOUBLE_EQ(0.5, m.Item(2).dValue);
  EXPECT_DOUBLE_EQ(15, m.Item(3).dValue);
  EXPECT_DOUBLE_EQ(5, m.Item(4).dValue);
  EXPECT_EQ(7, m.Item(5).dValue);
  EXPECT_EQ(12, m.Item(6).dValue);
  EXPECT_EQ(2, m.Item(7).dValue);
  EXPECT_DOUBLE_EQ(3, m.Item(8).dValue);
  EXPECT_DOUBLE_EQ(1, m.Item(9).dValue);
  EXPECT_EQ(2, m.Item(10).dValue);
  // The set-up figures keep their values when the engine does not answer; a failed index
  // keeps every value.
  host.nDandori = 1;
  v.Model().Item(5).dValue = 99;
  v.Rebuild();
  EXPECT_EQ(99, m.Item(5).dValue);
  host.nNewIndex = -1;
  p.Asr("J3", "X2", "E");
  v.Rebuild();
  EXPECT_EQ(2, m.Item(10).dValue);
}

TEST(RadarChart, PrintedChartInsideTheZoomMarginWithPageLabels) {
  EXPECT_EQ(10, CQRadarChartV::PrintMargin(0.8));
  EXPECT_EQ(0, CQRadarChartV::PrintMargin(0));
  EXPECT_EQ(0, CQRadarChartV::PrintMargin(1));
  struct tm now = {};
  now.tm_year = 2024 - 1900;
  now.tm_mon = 4;
  now.tm_mday = 5;
  now.tm_hour = 7;
  now.tm_min = 8;
  now.tm_sec = 9;
  EXPECT_EQ(std::string("2024/5/5 7:8:9 p1/1 S01 planner [radar]"),
            std::string(CQRadarChartV::ExpandPageText("%Y/%m/%d %H:%M:%S p%P/%N %B %U [%V]", now, "S01", "planner",
                                                      "radar")));
  RadarHost host;
  host.pageTexts[0] = "%B";
  host.pageTexts[4] = "page %P";
  CQRadarChartV v;
  v.SetHost(&host);
  v.ReadPageSettings();
  const int m = CQRadarChartV::PrintMargin(host.dZoom);
  v.BuildChart(m, m, 100 - m, 100 - m);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  v.AddPageLabels(&dc, CRect(0, 0, 800, 600));
  EXPECT_EQ(2, CountComponents(v, RUNTIME_CLASS(SRGraphLabel)));
  SRGraphDisplay* pDisplay = NULL;
  CObList* pList = v.GetGraph()->GetComponentList();
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;) {
    CObject* p = pList->GetNext(pos);
    if (p->IsKindOf(RUNTIME_CLASS(SRGraphDisplay))) pDisplay = static_cast<SRGraphDisplay*>(p);
  }
  ASSERT_NE(nullptr, pDisplay);
  const SRGraphRect& rc = *pDisplay->GetRectObject();
  EXPECT_EQ(10, rc.m_dLeft);
  EXPECT_EQ(10, rc.m_dTop);
  EXPECT_EQ(90, rc.m_dRight);
  EXPECT_EQ(90, rc.m_dBottom);
  // The end of printing gives the screen's chart back: no page labels, the full rectangle.
  v.BuildChart(0, 0, 100, 100);
  EXPECT_EQ(0, CountComponents(v, RUNTIME_CLASS(SRGraphLabel)));
}

// The chart in a real window: the first update builds it from the settings and values.
TEST(RadarChart, TheWindowDrawsTheFilledRadar) {
  stockfx::Plan p;
  for (int n = 1; n <= 2; ++n) p.Lot("L", "I", 1, 0, "Y", n, true);
  CDocument doc;
  doc.m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = new CFrameWnd;
  ASSERT_TRUE(pFrame->Create(NULL, "radar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 480, 400)));
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  context.m_pNewViewClass = RUNTIME_CLASS(CQRadarChartV);
  CQRadarChartV* v = static_cast<CQRadarChartV*>(pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
  ASSERT_NE(nullptr, v);
  RadarHost host;
  host.pPlan = &p;
  v->SetHost(&host);
  for (const char* k : {"GR_RADLSTYOYUABEENB", "GR_RADLTABEENB", "GR_RADDANCNTENB", "GR_RADTAITMAVEENB", "GR_RADGAICNTENB"})
    host.params[k] = "1";
  host.params["GR_RADFONTSIZE"] = "12";
  host.params["GR_RADFONTSTYLE"] = "2";
  pFrame->SetActiveView(v);
  pFrame->RecalcLayout();
  v->OnInitialUpdate();
  EXPECT_EQ(1, host.nNewIndexCalls);
  // A close question answers only for this view.
  CQHint hint;
  hint.kind = HINT_QUERY_CLOSE;
  hint.target = v;
  v->OnUpdate(NULL, QV_HINT_NUMBER, &hint);
  EXPECT_EQ(1, hint.answer);
  EXPECT_EQ(1, host.nNewIndexCalls) << "the close question rebuilds nothing";
  v->UpdateWindow();
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(v->m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_VIEWS_GOLDEN) + "/radar_view.bmp"), 8, 120));
  // Every spoke label lies inside the window: the radar shrank to leave them room.
  CRect rcClient;
  v->GetClientRect(rcClient);
  SRGraphDisplay* pDisplay = NULL;
  CObList* pList = v->GetGraph()->GetComponentList();
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;) {
    CObject* p = pList->GetNext(pos);
    if (p->IsKindOf(RUNTIME_CLASS(SRGraphDisplay))) pDisplay = static_cast<SRGraphDisplay*>(p);
  }
  ASSERT_NE(nullptr, pDisplay);
  EXPECT_LT(pDisplay->RadarFit(), 1.0);
  SRGraphLabelBlock* pBlock = pDisplay->GetDataLabelBlock();
  ASSERT_NE(nullptr, pBlock);
  ASSERT_EQ(5, pBlock->GetLabelCount());
  for (int k = 0; k < 5; ++k) {
    RECT rc;
    pBlock->GetLabel(k)->GetBoundingRect(rc);
    EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.right <= rcClient.right && rc.bottom <= rcClient.bottom)
        << "spoke " << k << ": " << rc.left << "," << rc.top << " " << rc.right << "," << rc.bottom;
  }
  pFrame->DestroyWindow();
}
