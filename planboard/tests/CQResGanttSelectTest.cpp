// Selection on the resource Gantt over a small hand-made chart: the toggle table, the recount
// with its confirm counters (and the rewrite of unkept letters), the rubber band, selecting
// and confirming by resources and period (the JOB table marked only for a changed letter),
// the start order and span, and the candidate rows common to the selected jobs.
#include "CQResGanttV.h"

#include <string.h>

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "QvTestImage.h"
#include "ResGanttChecks.h"

namespace {
// Fills a fixed-size character field the way the records hold it: zeros first, then at most n - 1
// bytes of the text. The last byte stays 0, so a longer text is cut and the field still reads as a
// C string. n must be the size of the array itself, not of a pointer to it.
void SelSet(char* field, size_t n, const char* psz) {
  memset(field, 0, n);
  memcpy(field, psz, strnlen(psz, n - 1));
}

// A view whose engine answers come from a table and whose JOB modified marks are counted.
class CSelTestView : public CQResGanttV {
public:
  // Looked up by JOBCODE with operator[], so a job that was given no entry gets an empty list
  // rather than an error.
  std::map<std::string, std::vector<std::pair<std::string, int>>> answers;  // job -> codes, capacities
  int nJobModified = 0;
  int nQueries = 0;
  // Answers by the job alone and ignores the row. The buffer is zeroed first, so the codes after
  // the last entry are blank and nothing of an earlier query is left in them. It returns TRUE for
  // an empty list too.
  BOOL QueryCandidates(const CQResourceLst* pBar, const CQResGanttObj*, QVResCandidates& out) {
    memset(&out, 0, sizeof out);
    ++nQueries;
    const auto& list = answers[pBar->m_pJob->JOBCODE];
    for (size_t i = 0; i < list.size(); ++i) {
      SelSet(out.codes[i], sizeof out.codes[i], list[i].first.c_str());
      out.caps[i] = list[i].second;
    }
    return TRUE;
  }
  void MarkJobModified() { ++nJobModified; }
  // A shown period and a time-column table of its own (no grid build).
  void ShowPeriod(QVGanttTime tFrom, QVGanttTime tTo) {
    // Written straight into the view's members, so tests can place bars inside or outside the
    // period without building any columns.
    m_tmDispStart = tFrom;
    m_tmDispEnd = tTo;
  }
  // The count is given apart from the table, which may hold more entries than are counted: the
  // drag test passes 24 with 34 entries.
  void SetTimeColumns(int nCount, const std::vector<QVGanttTimeCol>& cols) {
    m_nColCount = nCount;
    m_cols = cols;
  }

  // What this view answers of the program's side; the rest is the program's.
  struct Host : public CQResGanttV::QVProgramHost {
    // Registers itself with the view on construction and is taken out again on destruction. m_v is
    // bound before SetHost runs, so a call coming through the host finds its view.
    explicit Host(CSelTestView& v) : QVProgramHost(v), m_v(v) { v.SetHost(this); }
    ~Host() { m_v.SetHost(NULL); }
    CSelTestView& m_v;
    BOOL QueryCandidates(const CQResourceLst* pBar, const CQResGanttObj* pRow, QVResCandidates& out) override {
      return m_v.QueryCandidates(pBar, pRow, out);
    }
    void MarkJobModified() override { m_v.MarkJobModified(); }
  };
  // Declared last on purpose: it is built after the answers and counters its calls use, and it is
  // destroyed before them.
  Host m_host{*this};
};

class ResGanttSelectTest : public ::testing::Test {
protected:
  // The bars and rows keep plain pointers to these records. A deque does not move its elements on
  // push_back, where a vector could leave those pointers dangling. Both deques stand before the
  // view, so they outlive it when the fixture is destroyed.
  std::deque<_job> jobs;
  std::deque<_resource> res;
  CSelTestView v;

  // Makes a resource record and a row for it, and hands the row to the view's model. Tests keep
  // the returned pointer but never delete it. Rows stand in the model in the order of these calls,
  // which the strings from States() rely on.
  CQResGanttObj* Row(const char* code, const char* type = "M") {
    _resource r = {};
    SelSet(r.RESCODE, sizeof r.RESCODE, code);
    SelSet(r.RESTYPE, sizeof r.RESTYPE, type);
    res.push_back(r);
    CQResGanttObj* pRow = new CQResGanttObj;
    pRow->Allocate(20);
    pRow->SetResource(&res.back());
    v.Model().AdoptRow(pRow);
    return pRow;
  }
  // A bar of a job on a row: its segments' kinds, laid out at x from left, 10 px each.
  CQResourceLst* Bar(CQResGanttObj* pRow, const char* code, char chFixed, long long start, long long end,
                     const char* kinds = "M", int left = 0, int top = 0) {
    // The times go to the job record only. A test that needs times on the bar or on its segments
    // has to set them itself.
    _job j = {};
    SelSet(j.JOBCODE, sizeof j.JOBCODE, code);
    j.FIXEDFLAG[0] = chFixed;
    j.JOBSTART = start;
    j.JOBEND = end;
    jobs.push_back(j);
    CQResourceLst* pBar = pRow->NewBar();
    pBar->m_pJob = &jobs.back();
    pBar->m_pResource = pRow->m_pResource;
    // Segments lie side by side without gaps: kinds "BMA" from left 0 give 0..10, 10..20 and
    // 20..30. After the loop x is the right edge of the last one, so the bar's box spans them all,
    // here 0..30.
    int x = left;
    for (const char* k = kinds; *k; ++k, x += 10) {
      QVResSegment* pSeg = pRow->NewSegment();
      pSeg->chKind = *k;
      pSeg->nLeft = x;
      pSeg->nRight = x + 10;
      pSeg->nTop = top;
      pSeg->nBottom = top + 10;
      pBar->AddSegment(pSeg);
    }
    pBar->m_nLeft = left;
    pBar->m_nRight = x;
    pBar->m_nTop = top;
    pBar->m_nBottom = top + 10;
    return pBar;
  }
  // One letter for each job, in the order the bars were made, whichever row they are on.
  std::string Letters() {
    std::string s;
    for (const _job& j : jobs) s += j.FIXEDFLAG[0];
    return s;
  }
  // One digit for each bar, row by row and in bar order within a row. Bars without a job are
  // included, so the string can be longer than the one from Letters().
  std::string States() {
    std::string s;
    for (INT_PTR i = 0; i < v.Model().Rows().GetSize(); ++i)
      for (int b = 0; b < v.Model().Rows()[i]->m_nBars; ++b)
        s += (char)('0' + v.Model().Rows()[i]->m_pBars[b].m_nSelect);
    return s;
  }
};
}  // namespace

TEST(ResGanttSelectStateTest, ToggleTable) {
  const char kinds[] = {'M', 'S', 'f', 's', 'x'};
  // One line for each state 0 to 5, one column for each kind above. State 5 is 3 and 4 together:
  // from 3 an 's' gives 5, and from 5 another 's' gives 3 again. States 1 and 2 are cleared by
  // whatever is clicked, while 3, 4 and 5 ignore 'M', 'S' and unknown kinds.
  const int want[6][5] = {{1, 2, 3, 4, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
                          {3, 3, 0, 5, 3}, {4, 4, 5, 0, 4}, {5, 5, 4, 3, 5}};
  for (int s = 0; s < 6; ++s)
    for (int k = 0; k < 5; ++k) EXPECT_EQ(CQResGanttModel::NextSelectState(s, kinds[k]), want[s][k]) << s << kinds[k];
  // Every kind letter of a column behaves alike.
  for (char c : {'A', 'B', 'M'}) EXPECT_EQ(CQResGanttModel::SelectStateOfKind(c), 1);
  // Case matters: the capital letters here give 2, while the small 'f' and 'r' below give 3.
  for (char c : {'F', 'R', 'S'}) EXPECT_EQ(CQResGanttModel::SelectStateOfKind(c), 2);
  for (char c : {'f', 'r'}) EXPECT_EQ(CQResGanttModel::SelectStateOfKind(c), 3);
  EXPECT_EQ(CQResGanttModel::NextSelectState(9, 'M'), 0) << "a state out of range clears";
}

TEST_F(ResGanttSelectTest, ClicksOnOneBarFollowTheTable) {
  CQResGanttObj* r = Row("R01");
  CQResourceLst* b = Bar(r, "J1", 'U', 0, 10, "Mfs");
  v.Model().ToggleBar(b, b->GetSegment(0));
  v.Model().ToggleBar(b, b->GetSegment(0));
  EXPECT_EQ(b->m_nSelect, 0) << "the same main segment twice";
  // This works only because the bar is back at 0. From state 1 a click on 'f' would merely clear
  // it.
  v.Model().ToggleBar(b, b->GetSegment(1));
  v.Model().ToggleBar(b, b->GetSegment(2));
  EXPECT_EQ(b->m_nSelect, 5) << "'f' then 's'";
  v.Model().ToggleBar(b, b->GetSegment(2));
  EXPECT_EQ(b->m_nSelect, 3) << "'s' again";
}

TEST_F(ResGanttSelectTest, RecountCountsAndRewritesUnkeptLetters) {
  CQResGanttObj* r1 = Row("R01");
  CQResGanttObj* r2 = Row("R02");
  struct {
    CQResourceLst* bar;
    int state;
  } sel[] = {{Bar(r1, "J1", '0', 0, 10), 1},
             {Bar(r1, "J2", '8', 10, 20), 1},
             {Bar(r2, "J3", 'C', 0, 10), 2},
             {Bar(r2, "J4", 'A', 10, 20), 0},
             {Bar(r2, "J5", 'B', 20, 30), 1}};
  // Writing the states directly bypasses the model, so its lists and counters are out of date
  // until RecountSelection runs.
  for (auto& s : sel) s.bar->m_nSelect = s.state;
  CQResourceLst* pNoJob = r2->NewBar();
  pNoJob->AddSegment(r2->NewSegment());
  // A bar without a job counts as selected but has no letter to judge. That is why five bars are
  // selected while the two time counters add up to only 3 + 1 = 4.
  pNoJob->m_nSelect = 1;
  v.Model().RecountSelection();
  rgtest::ExpectBoardInvariants(v, "RecountSelection");
  EXPECT_EQ(v.Model().SelCount(), 5);
  EXPECT_EQ(v.Model().SelBars().GetSize(), 5);
  // SelRows runs parallel to SelBars: entry i is the row of selected bar i, so a row appears once
  // for each of its selected bars.
  EXPECT_EQ(v.Model().SelRows()[0], r1);
  EXPECT_EQ(v.Model().SelRows()[4], r2);
  EXPECT_EQ(v.Model().SelCounts().nNotTimeFixed, 3);   // U U B
  EXPECT_EQ(v.Model().SelCounts().nTimeFixed, 1);      // C
  // The job with 'B' is counted twice, here and among those not time fixed, so the three counters
  // need not add up to the selection.
  EXPECT_EQ(v.Model().SelCounts().nResourceFixed, 1);  // B
  EXPECT_EQ(Letters(), "UUCAB") << "'0' and '8' read back 'U'";
  EXPECT_EQ(v.nJobModified, 0) << "a recount is no edit";
  EXPECT_EQ(v.Model().GetAllowedMoveKind(), 0) << "time and resource confirmed jobs together";
  v.Model().ClearSelection();
  rgtest::ExpectBoardInvariants(v, "ClearSelection");
  EXPECT_EQ(v.Model().SelCount(), 0);
  EXPECT_EQ(States(), "000000");
}

TEST_F(ResGanttSelectTest, RubberBandTogglesTheFirstSegmentItMeets) {
  CQResGanttObj* r = Row("R01");
  Bar(r, "J1", 'U', 0, 10, "Mf", 0, 0);    // x 0..20
  Bar(r, "J2", 'U', 10, 20, "sf", 30, 0);  // x 30..50
  CQResourceLst* pHidden = Bar(r, "J3", 'U', 20, 30, "M", 60, 0);
  pHidden->m_bHidden = 1;
  // The band covers x 15 to 65. It misses J1's 'M' at 0..10 and meets its 'f' at 10..20, giving
  // state 3. In J2 it meets both segments, but only the first one, 's', toggles, so the state is 4
  // and not 5. The result is the number of bars toggled.
  EXPECT_EQ(v.Model().RubberBandSelect(CRect(15, 2, 65, 8)), 2);
  EXPECT_EQ(States(), "340") << "J1 by its 'f' segment, J2 by its first ('s'), J3 hidden";
  EXPECT_EQ(v.Model().RubberBandSelect(CRect(100, 0, 120, 10)), 0);
}

TEST_F(ResGanttSelectTest, SelectAndConfirmByResourcesAndPeriod) {
  CQResGanttObj* r1 = Row("R01");
  CQResGanttObj* r2 = Row("R02");
  Bar(r1, "J1", 'U', 100, 110, "BMA");
  Bar(r1, "J2", '9', 200, 210, "M");  // starts at the end of the period: outside
  Bar(r1, "J3", '3', 150, 160, "M");
  Bar(r2, "J4", 'U', 100, 110, "S");  // a resource not asked for
  CStringArray codes;
  codes.Add("R01");
  // The first argument picks the action: 1 selects, 0 clears, and the letters used below confirm.
  // The period includes its start and excludes its end, so J1 starting at 100 is in and J2
  // starting at 200 is not.
  v.SelectByResourcesAndPeriod(1, codes, 100, 200);
  rgtest::ExpectBoardInvariants(v, "SelectByResourcesAndPeriod");
  EXPECT_EQ(States(), "1010");
  EXPECT_EQ(v.Model().SelCount(), 2);
  EXPECT_EQ(v.nJobModified, 0) << "selecting is no edit";
  v.SelectByResourcesAndPeriod('Q', codes, 100, 200);
  rgtest::ExpectBoardInvariants(v, "SelectByResourcesAndPeriod");
  // 'Q' turned J1 from 'U' to '9'. J3 lies in the period too but keeps its '3', and J2 had its '9'
  // from the start, so only one letter changed and there is one mark.
  EXPECT_EQ(Letters(), "993U");
  EXPECT_EQ(v.nJobModified, 1);
  v.SelectByResourcesAndPeriod('Q', codes, 100, 200);
  rgtest::ExpectBoardInvariants(v, "SelectByResourcesAndPeriod");
  EXPECT_EQ(v.nJobModified, 1) << "nothing changed the second time";
  v.SelectByResourcesAndPeriod('T', codes, 0, 1000);
  rgtest::ExpectBoardInvariants(v, "SelectByResourcesAndPeriod");
  // The wider period now takes in J2 as well, and both '9' letters become 'D'. J3 keeps '3' again,
  // and J4's resource is not in the list.
  EXPECT_EQ(Letters(), "DD3U");
  v.SelectByResourcesAndPeriod(0, codes, 0, 1000);
  rgtest::ExpectBoardInvariants(v, "SelectByResourcesAndPeriod");
  EXPECT_EQ(States(), "0000");
}

TEST_F(ResGanttSelectTest, StartOrderAndSpan) {
  CQResGanttObj* r = Row("R01");
  Bar(r, "J1", 'U', 300, 400)->m_nSelect = 1;
  Bar(r, "J2", 'U', 100, 500)->m_nSelect = 1;
  Bar(r, "J3", 'U', 200, 250)->m_nSelect = 1;
  v.Model().RecountSelection();
  rgtest::ExpectBoardInvariants(v, "RecountSelection");
  // FALSE orders by ascending start, TRUE by descending. SelByStart is filled by this call, so it
  // has to follow the recount that collects the selected bars.
  v.Model().OrderSelectionByStart(FALSE);
  rgtest::ExpectBoardInvariants(v, "OrderSelectionByStart");
  std::string order;
  for (INT_PTR i = 0; i < v.Model().SelByStart().GetSize(); ++i) order += v.Model().SelByStart()[i]->m_pJob->JOBCODE;
  EXPECT_EQ(order, "J2J3J1");
  v.Model().OrderSelectionByStart(TRUE);
  rgtest::ExpectBoardInvariants(v, "OrderSelectionByStart");
  order.clear();
  for (INT_PTR i = 0; i < v.Model().SelByStart().GetSize(); ++i) order += v.Model().SelByStart()[i]->m_pJob->JOBCODE;
  EXPECT_EQ(order, "J1J3J2");
  __time64_t a = 0, b = 0;
  // The end is the latest of all the selected jobs, not that of the job starting last: J1 starts
  // last at 300 but ends at 400, while J2 runs from 100 to 500.
  ASSERT_TRUE(v.Model().GetSelectionSpan(a, b));
  EXPECT_EQ(a, 100);
  EXPECT_EQ(b, 500);
}

TEST_F(ResGanttSelectTest, CandidateRowsAreThoseCommonToTheSelectedJobs) {
  CQResGanttObj* r1 = Row("R01");
  CQResGanttObj* r2 = Row("R02", "S");
  CQResourceLst* b1 = Bar(r1, "J1", 'U', 0, 10);
  CQResourceLst* b2 = Bar(r1, "J2", 'U', 10, 20);
  CQResourceLst* b3 = Bar(r2, "J3", 'U', 0, 10, "fs");
  v.answers["J1"] = {{"R01", 2}, {"R02", -5}, {"R03", 1}};
  v.answers["J2"] = {{"R03", 4}, {"R02", 0}, {"R04", 1}};
  b1->m_nSelect = b2->m_nSelect = 1;
  v.Model().RecountSelection();
  rgtest::ExpectBoardInvariants(v, "RecountSelection");
  v.MarkCandidateRows();
  rgtest::ExpectBoardInvariants(v, "MarkCandidateRows");
  std::vector<std::string> marked;
  for (INT_PTR i = 0; i < v.Model().CandidateCodes().GetSize(); ++i)
    marked.push_back((LPCSTR)v.Model().CandidateCodes()[i]);
  // Only R02 and R03 are in both lists. R02 stays although its capacities are -5 and 0, so
  // capacity does not decide whether a row is common.
  EXPECT_EQ(marked, (std::vector<std::string>{"R02", "R03"}));
  void* p = NULL;
  // The map holds untyped pointers, so the cast below must name the exact type stored. Its entry
  // is the job's whole answer of three codes, not the part common to both jobs.
  ASSERT_TRUE(v.Model().CandidateMap().Lookup("J1@M", p));
  const auto* pList = static_cast<std::vector<QVResCandidate>*>(p);
  ASSERT_EQ(pList->size(), 3u);
  EXPECT_EQ((*pList)[1].nCapacity, 0) << "a negative capacity is kept as 0";
  // A bar selected for both sub-resource kinds marks no row at all.
  v.Model().ToggleBar(b3, b3->GetSegment(0));
  // The second toggle takes the bar from 3 to 5. The first two bars are still selected and still
  // share R02 and R03, yet this one bar empties the result.
  v.Model().ToggleBar(b3, b3->GetSegment(1));
  ASSERT_EQ(b3->m_nSelect, 5);
  v.Model().RecountSelection();
  rgtest::ExpectBoardInvariants(v, "RecountSelection");
  v.MarkCandidateRows();
  rgtest::ExpectBoardInvariants(v, "MarkCandidateRows");
  EXPECT_EQ(v.Model().CandidateCodes().GetSize(), 0);
  // Nothing selected: nothing asked, nothing marked.
  v.Model().ClearSelection();
  rgtest::ExpectBoardInvariants(v, "ClearSelection");
  int nQueries = v.nQueries;
  v.MarkCandidateRows();
  rgtest::ExpectBoardInvariants(v, "MarkCandidateRows");
  EXPECT_EQ(v.nQueries, nQueries);
  EXPECT_EQ(v.Model().CandidateCodes().GetSize(), 0);
}

TEST_F(ResGanttSelectTest, ReachableBarsAndTheTimeWindow) {
  v.ShowPeriod(100, 1000);
  CQResGanttObj* r = Row("R01");
  struct {
    const char* code;
    long long start, end;
    bool hidden, laidOut;
  } bars[] = {
      {"J0", 50, 90, false, true},                                   // produces before the shown period
      {"J1", 100, 200, false, true},  {"J2", 200, 300, true, true},  // hidden
      {"J3", 300, 400, false, false},                                // not laid out
      {"J4", 400, 500, false, true},
  };
  for (const auto& b : bars) {
    CQResourceLst* p = Bar(r, b.code, 'U', b.start, b.end);
    // Production times equal the bar's own times here, so both give the same answer for the period
    // and for the window.
    p->m_tmStart = p->m_tmProdStart = b.start;
    p->m_tmEnd = p->m_tmProdEnd = b.end;
    p->m_bHidden = b.hidden;
    // Takes away the width but leaves top and bottom. Stepping along the row skips such a bar,
    // while selecting by window still accepts it.
    if (!b.laidOut) p->m_nRight = p->m_nLeft;
  }
  CQResourceLst* pFirst = v.FirstReachableBar(r);
  ASSERT_NE(pFirst, nullptr);
  EXPECT_STREQ(pFirst->m_pJob->JOBCODE, "J1");
  CQResourceLst* pNext = v.StepReachableBar(r, pFirst, 1);
  ASSERT_NE(pNext, nullptr);
  EXPECT_STREQ(pNext->m_pJob->JOBCODE, "J4") << "hidden and unlaid bars are stepped over";
  EXPECT_EQ(v.StepReachableBar(r, pNext, 1), nullptr);
  EXPECT_EQ(v.StepReachableBar(r, pFirst, -1), nullptr) << "J0 produces before the period";
  CQResourceLst* pEarlier = v.NearestEarlierBar(r, pNext->m_pJob);
  ASSERT_NE(pEarlier, nullptr);
  EXPECT_STREQ(pEarlier->m_pJob->JOBCODE, "J1");
  // The window [150, 450]: J1 ends in it, J4 starts in it; J0 before the first reachable bar
  // keeps its state.
  r->m_pBars[0].m_nSelect = 1;
  // J4 is selected beforehand to show that the window sets states and does not toggle them, as a
  // toggle would clear it.
  r->m_pBars[4].m_nSelect = 1;
  // The result tells whether something was selected, not how many: it is 1 although J1, J3 and J4
  // all end up selected.
  EXPECT_EQ(v.SelectBarsInWindow(r, 150, 450), 1);
  EXPECT_EQ(States(), "11011") << "J3 is not laid out across but has its height";
  EXPECT_EQ(v.SelectBarsInWindow(r, 600, 700), 0);
  EXPECT_EQ(States(), "10000") << "bars from the first reachable one lose their states";
  // A window inside one bar selects the bar that covers it.
  EXPECT_EQ(v.SelectBarsInWindow(r, 120, 130), 1);
  EXPECT_EQ(States(), "11000");
}

TEST_F(ResGanttSelectTest, TheDragAsksForThePressedBarAlone) {
  CQResGanttObj* r1 = Row("R01");
  CQResourceLst* b1 = Bar(r1, "J1", 'U', 0, 10);
  CQResourceLst* b2 = Bar(r1, "J2", 'U', 10, 20);
  v.answers["J1"] = {{"R07", 1}};
  v.answers["J2"] = {{"R08", 1}};
  b1->m_nSelect = b2->m_nSelect = 1;
  v.Model().RecountSelection();
  rgtest::ExpectBoardInvariants(v, "RecountSelection");
  // Both bars are selected, but only J2 is asked about. The list therefore holds R08 and then a
  // blank code, without J1's R07.
  v.QueryDragCandidates(b2, r1);
  rgtest::ExpectBoardInvariants(v, "QueryDragCandidates");
  ASSERT_TRUE(v.Model().DragCandidates() != nullptr);
  EXPECT_STREQ(v.Model().DragCandidates()->codes[0], "R08");
  EXPECT_EQ(v.Model().DragCandidates()->codes[1][0], '\0');
  v.Model().ClearSelection();
  rgtest::ExpectBoardInvariants(v, "ClearSelection");
  v.QueryDragCandidates(b2, r1);
  rgtest::ExpectBoardInvariants(v, "QueryDragCandidates");
  EXPECT_EQ(v.Model().DragCandidates()->codes[0][0], '\0') << "nothing selected: the buffer is emptied";
}

TEST_F(ResGanttSelectTest, DragOutlinesAndTheDraggedSpan) {
  v.ShowPeriod(0, 1000);
  CQResGanttObj* r = Row("R01");
  CQResourceLst* pMain = Bar(r, "J1", 'U', 0, 10, "BMA", 0, 10);  // set-ups at x 0..10 and 20..30
  CQResourceLst* pSub = Bar(r, "J2", 'U', 0, 10, "fs", 40, 10);   // 'f' at 40..50
  CQResourceLst* pThin = Bar(r, "J3", 'U', 0, 10, "M", 70, 10);
  pThin->GetSegment(0)->nRight = 70;                              // laid out 0 px wide
  CQResourceLst* pAway = Bar(r, "J4", 'U', 0, 10, "M", 400, 10);  // right of the client area
  CQResourceLst* pLate = Bar(r, "J5", 'U', 0, 10, "M", 90, 10);
  pLate->GetSegment(0)->tmStart = 2000;  // outside the shown period
  pLate->GetSegment(0)->tmEnd = 3000;
  // Bar() leaves segment times unset, so these are put inside the shown period 0 to 1000. pLate is
  // left out of the list because it has to stay outside.
  for (QVResSegment* p : {pMain->GetSegment(0), pMain->GetSegment(1), pMain->GetSegment(2), pSub->GetSegment(0),
                          pSub->GetSegment(1), pThin->GetSegment(0), pAway->GetSegment(0)}) {
    p->tmStart = 100;
    p->tmEnd = 200;
  }
  pMain->m_nSelect = 1;
  pSub->m_nSelect = 3;
  pThin->m_nSelect = pAway->m_nSelect = pLate->m_nSelect = 1;
  v.Model().RecountSelection();
  rgtest::ExpectBoardInvariants(v, "RecountSelection");

  HDC hdc = CreateCompatibleDC(NULL);
  void* pBits = NULL;
  HBITMAP hbm = QvCreateDib32(hdc, 300, 60, &pBits);
  HGDIOBJ hOld = SelectObject(hdc, hbm);
  // The bitmap starts white so that one inversion shows as black and a second one brings the white
  // back.
  PatBlt(hdc, 0, 0, 300, 60, WHITENESS);
  CDC* pDC = CDC::FromHandle(hdc);
  // This call both collects the rectangles and draws them once, so the next DrawDragOutlines
  // erases them. pAway and pLate give no outline, which leaves three of the five selected bars.
  v.PrepareDragOutlines(pDC, CRect(0, 0, 300, 60));
  rgtest::ExpectBoardInvariants(v, "PrepareDragOutlines");
  ASSERT_EQ(v.DragOutlines().size(), 3u);
  EXPECT_EQ(v.DragOutlines()[0], CRect(10, 10, 20, 20)) << "the main bar without its set-ups";
  EXPECT_EQ(v.DragOutlines()[1], CRect(40, 10, 50, 20)) << "the 'f' occupation only";
  EXPECT_EQ(v.DragOutlines()[2], CRect(70, 10, 71, 20)) << "widened to one pixel";
  EXPECT_EQ(GetPixel(hdc, 10, 10) & 0xFFFFFF, 0u) << "drawn inverted";
  EXPECT_EQ(GetPixel(hdc, 15, 15) & 0xFFFFFF, 0xFFFFFFu) << "an outline, not a fill";
  v.DrawDragOutlines(pDC);
  rgtest::ExpectBoardInvariants(v, "DrawDragOutlines");
  EXPECT_EQ(GetPixel(hdc, 10, 10) & 0xFFFFFF, 0xFFFFFFu) << "drawn again, erased";

  // The span over hourly columns of 60 px whose first column starts at client x 0.
  std::vector<QVGanttTimeCol> cols(34, QVGanttTimeCol{0, 60, 0, 1});
  // 3600 seconds over 60 px make 60 seconds a pixel, and nX and tmStart must advance together for
  // the conversion to hold.
  for (int k = 0; k < 34; ++k) {
    cols[k].tmStart = 1000000 + 3600LL * k;
    cols[k].nX = 60 * k;
  }
  v.SetTimeColumns(24, cols);
  __time64_t a = 0, b = 0;
  // The span runs from the leftmost to the rightmost edge of the outlines, 10 and 71. The right
  // edge falls in the second column: 3600 + 11 * 60 = 4260 seconds, which is 71 * 60.
  ASSERT_TRUE(v.GetDraggedSpan(0, a, b));
  EXPECT_EQ(a, 1000000 + 600) << "x 10 of the first column";
  EXPECT_EQ(b, 1000000 + 71 * 60) << "x 71";
  // A bar selected for both sub-resource kinds outlines every segment of the pressed bar.
  pSub->m_nSelect = 5;
  // The anchor is the pressed bar whose segments stand in for pSub's in state 5. The second
  // outline thus becomes pMain's full 0..30 instead of pSub's own 40..50.
  v.Model().SetAnchor(pMain, r);
  v.Model().RecountSelection();
  rgtest::ExpectBoardInvariants(v, "RecountSelection");
  // Without a DC the rectangles are only collected and nothing is drawn.
  v.PrepareDragOutlines(NULL, CRect(0, 0, 300, 60));
  rgtest::ExpectBoardInvariants(v, "PrepareDragOutlines");
  ASSERT_EQ(v.DragOutlines().size(), 3u);
  EXPECT_EQ(v.DragOutlines()[1], CRect(0, 10, 30, 20));
  // The bitmap has to be out of the DC before it can be deleted. The CDC from FromHandle is only a
  // temporary wrapper, so the DC is deleted by its handle.
  SelectObject(hdc, hOld);
  DeleteObject(hbm);
  DeleteDC(hdc);
}
