// The lot Gantt's model without a window: the build of rows, bars and pieces from the time
// lines (interruptions, unmatched starts, stacking, colours, text columns and filters, partial
// builds), the selection and navigation, the edits through the engine with what follows them,
// the mark change, snapping to the time scale, and the enabling rules of the commands. Every
// operation is followed by the model's invariant check.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CQLotGanttV.h"
#include "LotGanttFixture.h"
#include "QVShell.h"

using namespace lgtest;

// ---- build ------------------------------------------------------------------------------------

TEST_F(LotGanttTest, InterruptedJobIsOneBarOfThreePieces) {
  f.Job("J1", "L1", "R1", 8, 8);
  f.Piece("R1", "J1", 8, 10);
  f.Piece("R1", "J1", 12, 14);
  f.Piece("R1", "J1", 16, 17);
  // A start whose end stands on another resource's time line yields nothing.
  f.Job("J2", "L2", "R1", 9, 9);
  f.E("M", "S", "R1", "J2", T(9));
  f.E("M", "E", "R2", "J2", T(11));
  Build();
  ASSERT_EQ(1, m.RowCount());
  CQResourceBarList* p = Bar("J1");
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(3, p->PieceCount());
  EXPECT_EQ(T(8), p->m_tmStart);
  EXPECT_EQ(T(17), p->m_tmEnd);
  EXPECT_EQ(nullptr, Bar("J2"));
}

// Overlapping jobs of one lot stack at 0 and the first job's height; with the option of 32883
// the stored offsets stand.
TEST_F(LotGanttTest, OverlappingJobsStackUnlessSwitchedOff) {
  struct Case {
    BOOL bNoStack;
    float fSecond;
    double dStack;
  } cases[] = {{FALSE, 1.0f, 2.0}, {TRUE, 0.0f, 1.0}};
  for (const Case& c : cases) {
    f.Clear();
    f.Res("R1");
    f.Job("J1", "L1", "R1", 8, 12);
    f.Job("J2", "L1", "R2", 10, 14);
    f.Job("J3", "L1", "R1", 14, 15);  // touches J2's end only: no stacking
    m.Settings().bNoStack = c.bNoStack;
    Build();
    EXPECT_FLOAT_EQ(0.0f, Bar("J1")->m_fOffset) << c.bNoStack;
    EXPECT_FLOAT_EQ(c.fSecond, Bar("J2")->m_fOffset) << c.bNoStack;
    EXPECT_FLOAT_EQ(0.0f, Bar("J3")->m_fOffset) << c.bNoStack;
    EXPECT_DOUBLE_EQ(c.dStack, Row("L1")->m_dStack) << c.bNoStack;
  }
}

// Column kind 40 takes its own format and no title; kind 0 shows nothing; a filter that
// rejects a lot hides its row.
TEST_F(LotGanttTest, TextColumnsFormatsAndFilters) {
  f.Job("J1", "L1", "R1", 8, 9);
  f.Job("J2", "L2", "R1", 9, 10);
  m.Settings().nClmnSel[0] = 40;
  m.Settings().strClmFmt[0] = "%LCD";
  m.Settings().nClmnSel[1] = 2;  // lot number: one whole number
  Build();
  CString strFormat, strTitle;
  m.ColumnFormat(0, strFormat, strTitle);
  EXPECT_STREQ("%LCD", strFormat);
  EXPECT_TRUE(strTitle.IsEmpty());
  EXPECT_STREQ("CL1", Row("L1")->m_strColText[0]);
  EXPECT_EQ('L', Row("L1")->m_strColText[1][0]);
  m.Settings().strClmFind[0] = "L2";
  Build();
  EXPECT_EQ(0, Row("L1")->m_bShown);
  EXPECT_EQ(1, Row("L2")->m_bShown);
}

TEST_F(LotGanttTest, BarColoursByRule) {
  f.Job("J1", "L1", "R1", 8, 9);
  // Rule 3 (spec code 1) with empty spec codes of the order and the item: colour 0.
  m.Settings().nBarColorSel = 3;
  Build();
  EXPECT_EQ(0u, Bar("J1")->m_crColor);
  // Rule 0 without any master colour: the automatic colour of the job code; the 24th key of a
  // full build takes the first palette colour again.
  f.Clear();
  f.Res("R1");
  for (int i = 0; i < 24; ++i) f.Job(("J" + std::to_string(100 + i)).c_str(), "L1", "R1", 8 + i, 9 + i);
  m.Settings().nBarColorSel = 0;
  CQLotGanttModel fresh;
  fresh.SetHost(&h);
  h.m = &fresh;
  f.Index();
  ASSERT_TRUE(fresh.Build());
  int n = 0;
  const COLORREF* pal = CQLotGanttModel::Palette(&n);
  ASSERT_EQ(23, n);
  CQLotGanttObj* pRow = fresh.Row(0);
  EXPECT_EQ(pal[0], pRow->FindBar("J100")->m_crColor);
  EXPECT_EQ(pal[22], pRow->FindBar("J122")->m_crColor);
  EXPECT_EQ(pal[0], pRow->FindBar("J123")->m_crColor);
  EXPECT_TRUE(fresh.CheckInvariants());
  h.m = &m;
}

// A partial build rebuilds only the listed lots: the other rows stay (same objects, same
// colours) with every record pointer looked up again after the tables moved.
TEST_F(LotGanttTest, PartialBuildRebuildsOnlyListedLots) {
  f.Job("J1", "L1", "R1", 8, 9);
  f.Job("J2", "L2", "R1", 9, 10);
  Build();
  CQLotGanttObj* pKept = Row("L1");
  const COLORREF crKept = Bar("J1")->m_crColor;
  const COLORREF crOther = Bar("J2")->m_crColor;
  f.FindJob("J2")->JOBSTART = T(11);
  f.plan[2].RESDATETIME = T(11);
  f.plan[3].RESDATETIME = T(12);
  f.Move();
  CStringArray lots;
  lots.Add("L2$1");
  ASSERT_TRUE(m.Build(&lots));
  EXPECT_TRUE(m.CheckInvariants());
  EXPECT_TRUE(m.LastBuildPartial());
  EXPECT_EQ(1, m.LastRowsBuilt());
  EXPECT_EQ(pKept, Row("L1"));
  EXPECT_EQ(crKept, Bar("J1")->m_crColor);
  EXPECT_EQ(crOther, Bar("J2")->m_crColor);  // the colour map survived
  EXPECT_EQ(f.FindJob("J1"), Bar("J1")->m_pJob);
  EXPECT_EQ(&f.orders[0], Row("L1")->m_pOrder);
  EXPECT_EQ(&f.lots[0], Row("L1")->m_pLot);
  EXPECT_EQ(T(11), Bar("J2")->m_tmStart);
}

// A partial build keeps the kept rows' record pointers while the source's lookup stamp says
// that no map was made again, and looks them up again once it was (tables moved) or when the
// source has no stamp.
TEST_F(LotGanttTest, PartialBuildKeepsPointersOnlyWhileTheLookupStampHolds) {
  f.Job("J1", "L1", "R1", 8, 9);
  f.Job("J2", "L2", "R1", 9, 10);
  f.Job("J3", "L3", "R2", 9, 10);
  f.bStamp = true;
  Build();
  CStringArray lots;
  lots.Add("L2$1");
  const struct {
    const char* what;
    bool bStamp, bMove;
    int nRefreshed;
  } cases[] = {{"stamp unchanged", true, false, 0},
               {"tables moved", true, true, 2},
               {"stamp unchanged again", true, false, 0},
               {"no stamp", false, false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.bStamp = c.bStamp;
    if (c.bMove) f.Move();
    ASSERT_TRUE(m.Build(&lots));
    EXPECT_TRUE(m.CheckInvariants());
    EXPECT_EQ(1, m.LastRowsBuilt());
    EXPECT_EQ(c.nRefreshed, m.LastRowsRefreshed());
    // Whichever way, every kept pointer is the record's current address.
    EXPECT_EQ(f.FindJob("J1"), Bar("J1")->m_pJob);
    EXPECT_EQ(f.FindJob("J3"), Bar("J3")->m_pJob);
    EXPECT_EQ(&f.lots[0], Row("L1")->m_pLot);
  }
}

namespace {

// A model's rows as text, row after row (sorted when bSorted): the key, stack height, shown
// flag, texts and records, and each bar's job, line, records, offset, text and pieces, with
// the colour when bColours (a full build deals the automatic colours anew).
std::string DescribeRows(const CQLotGanttModel& model, bool bColours, bool bSorted) {
  std::vector<std::string> rows;
  for (INT_PTR i = 0; i < model.RowCount(); ++i) {
    const CQLotGanttObj* r = model.Row(i);
    std::ostringstream o;
    o << r->Key() << " stack " << r->m_dStack << " shown " << r->m_bShown << " order " << r->m_pOrder << " lot "
      << r->m_pLot;
    for (int c = 0; c < 5; ++c) o << " [" << static_cast<LPCSTR>(r->m_strColText[c]) << "]";
    for (int b = 0; b < r->BarCount(); ++b) {
      const CQResourceBarList* p = r->Bar(b);
      o << "\n  " << static_cast<LPCSTR>(p->m_strJob) << " on " << p->m_szRes << " job " << p->m_pJob << " res "
        << p->m_pResource << " asr " << p->m_pAssign << " result " << p->m_pResult << " offset " << p->m_fOffset
        << " [" << static_cast<LPCSTR>(p->m_strText) << "]";
      if (bColours) o << " colour " << p->m_crColor;
      for (int k = 0; k < p->PieceCount(); ++k)
        o << " (" << (p->Piece(k)->m_tmStart - T(0)) / 3600 << "-" << (p->Piece(k)->m_tmEnd - T(0)) / 3600 << ")";
    }
    rows.push_back(o.str());
  }
  if (bSorted) std::sort(rows.begin(), rows.end());
  std::string s;
  for (const std::string& r : rows) s += r + "\n";
  return s;
}

// The rows of a full build of the factory with the settings, sorted, without colours.
std::string FullBuildRows(Factory& f, const QVLotGanttSettings& settings) {
  CQLotGanttModel full;
  Host hf;
  hf.f = &f;
  hf.m = &full;
  full.SetHost(&hf);
  full.Settings() = settings;
  if (!full.Build()) return "no source";
  EXPECT_TRUE(full.CheckInvariants());
  return DescribeRows(full, false, true);
}

// The selection lists and counters as text.
std::string DescribeSelection(const CQLotGanttModel& model) {
  std::string s;
  for (INT_PTR i = 0; i < model.SelBars().GetSize(); ++i) s += std::string(model.SelBars()[i]->m_strJob) + " ";
  s += "| ";
  for (INT_PTR i = 0; i < model.SelRows().GetSize(); ++i) s += std::string(model.SelRows()[i]->Key()) + " ";
  const QVConfirmCounts& c = model.Counts();
  for (int n : {c.nSelected, c.nExternal, c.nUnconfirmed, c.nTimeFixed, c.nResourceFixed, c.nQuantityFixed})
    s += std::to_string(n) + " ";
  return s;
}

// The time lines as the engine writes them: lines in code order, each line's entries by time
// and opened by its working periods; a job's second piece on a line restarts with R and ends
// with U. The jobs' spans follow their pieces.
struct LgPiece {
  std::string job, line;
  int h0, h1;
};
void LayPlan(Factory& f, std::vector<LgPiece> pieces, const std::vector<LgPiece>& periods) {
  pieces.insert(pieces.end(), periods.begin(), periods.end());
  std::stable_sort(pieces.begin(), pieces.end(), [](const LgPiece& a, const LgPiece& b) {
    return a.line != b.line ? a.line < b.line : a.h0 < b.h0;
  });
  f.plan.clear();
  std::map<std::string, int> seen;
  for (const LgPiece& p : pieces) {
    if (p.job.empty()) {
      f.E("W", "S", p.line.c_str(), "", T(p.h0));
      f.E("W", "E", p.line.c_str(), "", T(p.h1));
      continue;
    }
    const bool bAgain = seen[p.job + "@" + p.line]++ > 0;
    f.E("M", bAgain ? "R" : "S", p.line.c_str(), p.job.c_str(), T(p.h0));
    f.E("M", bAgain ? "U" : "E", p.line.c_str(), p.job.c_str(), T(p.h1));
  }
  for (_job& j : f.jobs) {
    bool bAny = false;
    for (const LgPiece& p : pieces)
      if (p.job == j.JOBCODE) {
        j.JOBSTART = bAny && j.JOBSTART < T(p.h0) ? j.JOBSTART : T(p.h0);
        j.JOBEND = bAny && j.JOBEND > T(p.h1) ? j.JOBEND : T(p.h1);
        bAny = true;
      }
  }
}

}  // namespace

// A partial build told the lines an edit changed takes the listed lots' pieces from the piece
// index and compares only those lines: after random edits that shift jobs along their lines,
// move them to another line (every later line's block moves), split off new jobs, unassign
// jobs, add working periods, and move a job later pushing every later piece of its line
// (other lots' jobs, whose lots are not listed), with the tables moved now and then, it builds
// the same rows, bars, pieces, colours, texts and carried selection as a model told only the
// lots (which compares every line), and the same rows and bars as a full build. A piece gone
// from a line the note left out is seen and every line compared.
TEST_F(LotGanttTest, PartialBuildFromThePieceIndexEqualsTheWalk) {
  f.Res("R3");
  f.Res("R4");
  const char* const kLines[] = {"R1", "R2", "R3", "R4"};
  std::mt19937 rng(20261214);
  std::vector<LgPiece> pieces, periods;
  std::vector<std::string> jobs;
  for (int l = 0; l < 8; ++l)
    for (int j = 0; j < 3; ++j) {
      const std::string lot = "L" + std::to_string(l), job = lot + "-" + std::to_string(j);
      const std::string line = kLines[rng() % 4];
      const int h = static_cast<int>(rng() % 40);
      f.Job(job.c_str(), lot.c_str(), line.c_str(), h, h);
      pieces.push_back({job, line, h, h + 2});
      if (rng() % 3 == 0) pieces.push_back({job, line, h + 4, h + 5});
      if (rng() % 4 == 0) pieces.push_back({job, kLines[rng() % 4], h + 6, h + 7});
      jobs.push_back(job);
    }
  for (const char* line : kLines) periods.push_back({"", line, 0, 48});
  LayPlan(f, pieces, periods);
  Host hw;
  CQLotGanttModel w;  // the same host's answers, built by walking every line
  hw.f = &f;
  hw.m = &w;
  w.SetHost(&hw);
  m.Settings().nClmnSel[0] = 2;
  w.Settings() = m.Settings();
  Build();
  ASSERT_TRUE(w.Build());
  ASSERT_EQ(DescribeRows(w, true, false), DescribeRows(m, true, false));
  auto lotOf = [](const std::string& job) { return job.substr(0, job.find('-')) + "$1"; };
  for (int step = 0; step < 60; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    CStringArray sel;
    for (int k = 0; k < 3; ++k) sel.Add(jobs[rng() % jobs.size()].c_str());
    m.SelectJobsByCode(sel);
    w.SelectJobsByCode(sel);
    const std::string strSelected = DescribeSelection(m);
    m.RecountSelection();
    ASSERT_EQ(strSelected, DescribeSelection(m)) << "the selection by code is what a recount finds";
    ASSERT_EQ(DescribeSelection(w), strSelected);
    std::set<std::string> lines, lots;
    const std::string job = jobs[rng() % jobs.size()];
    const int nKind = static_cast<int>(rng() % 6);
    lots.insert(lotOf(job));
    if (nKind == 0 || nKind == 1) {  // along its lines, or onto another line
      const int d = static_cast<int>(rng() % 7) - 3;
      const std::string to = kLines[rng() % 4];
      for (LgPiece& p : pieces)
        if (p.job == job) {
          lines.insert(p.line);
          p.h0 += d;
          p.h1 += d;
          if (nKind == 1) p.line = to;
          lines.insert(p.line);
        }
    } else if (nKind == 2) {  // a new job split off into the lot
      const std::string code = job + "s" + std::to_string(step), line = kLines[rng() % 4];
      const int h = static_cast<int>(rng() % 40);
      f.Job(code.c_str(), lotOf(job).substr(0, lotOf(job).find('$')).c_str(), line.c_str(), h, h);
      pieces.push_back({code, line, h, h + 1});
      jobs.push_back(code);
      lines.insert(line);
    } else if (nKind == 3) {  // unassigned: its pieces leave the lines
      for (const LgPiece& p : pieces)
        if (p.job == job) lines.insert(p.line);
      pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [&](const LgPiece& p) { return p.job == job; }),
                   pieces.end());
    } else if (nKind == 4) {  // a working period on a line; the lot listed holds no change
      const std::string line = kLines[rng() % 4];
      periods.push_back({"", line, 50 + step, 51 + step});
      lines.insert(line);
    } else {  // later on its first line, every later piece there pushed as far
      const int d = 1 + static_cast<int>(rng() % 3);
      const auto first = std::find_if(pieces.begin(), pieces.end(), [&](const LgPiece& p) { return p.job == job; });
      if (first != pieces.end()) {
        const std::string line = first->line;
        const int h0 = first->h0;
        for (LgPiece& p : pieces)
          if (p.line == line && p.h0 >= h0) {
            p.h0 += d;
            p.h1 += d;
          }
        lines.insert(line);
      }
    }
    LayPlan(f, pieces, periods);
    if (rng() % 4 == 0) f.Move();
    else f.Index();
    char buffer[QVRESGANTT_BUFFER_SLOTS][QVRESGANTT_CODE_LEN] = {};
    int nLine = 0;
    for (const std::string& l : lines) strcpy(buffer[nLine++], l.c_str());
    CStringArray keys;
    for (const std::string& l : lots) keys.Add(l.c_str());
    m.NoteChangedLines(&buffer[0][0]);
    ASSERT_TRUE(m.Build(&keys));
    ASSERT_TRUE(w.Build(&keys));
    EXPECT_TRUE(m.CheckInvariants());
    EXPECT_TRUE(w.CheckInvariants());
    EXPECT_TRUE(m.LastBuildIndexed());
    EXPECT_FALSE(w.LastBuildIndexed());
    ASSERT_EQ(DescribeRows(w, true, false), DescribeRows(m, true, false));
    const std::string strCarried = DescribeSelection(m);
    EXPECT_EQ(DescribeSelection(w), strCarried);
    m.RecountSelection();
    EXPECT_EQ(strCarried, DescribeSelection(m)) << "the carried selection is what a recount finds";
    EXPECT_EQ(FullBuildRows(f, m.Settings()), DescribeRows(m, false, true));
  }
  // A piece of a listed lot gone from a line the note leaves out (noted by a full build, so
  // its line counts as unchanged): the index does not find it where it was, and the plan is
  // walked.
  ASSERT_TRUE(m.Build());
  ASSERT_TRUE(w.Build());
  const LgPiece gone = pieces.front();
  pieces.erase(pieces.begin());
  LayPlan(f, pieces, periods);
  f.Index();
  char other[QVRESGANTT_BUFFER_SLOTS][QVRESGANTT_CODE_LEN] = {};
  strcpy(other[0], gone.line == "R1" ? "R2" : "R1");
  CStringArray keys;
  keys.Add(lotOf(gone.job).c_str());
  m.NoteChangedLines(&other[0][0]);
  ASSERT_TRUE(m.Build(&keys));
  ASSERT_TRUE(w.Build(&keys));
  EXPECT_TRUE(m.CheckInvariants());
  EXPECT_FALSE(m.LastBuildIndexed());
  EXPECT_EQ(DescribeRows(w, true, false), DescribeRows(m, true, false));
}

// The piece index drops its entries of rebuilt rows once they outnumber the live ones, and
// each line's entries then stand in its block order again, whichever build noted them: after
// many partial builds of lots pushed along their lines and of lines whose blocks moved (a
// working period added to the first line; the lines after it are not named), every build is
// a full build's, and the lines keep their order (the invariants).
TEST_F(LotGanttTest, PartialBuildsAcrossTheIndexCompactionStayAFullBuilds) {
  f.Res("R3");
  const char* const kLines[] = {"R1", "R2", "R3"};
  std::mt19937 rng(20261215);
  std::vector<LgPiece> pieces, periods;
  std::vector<std::string> jobs;
  for (int l = 0; l < 6; ++l)
    for (int j = 0; j < 2; ++j) {
      const std::string lot = "L" + std::to_string(l), job = lot + "-" + std::to_string(j);
      const std::string line = kLines[(l + j) % 3];
      const int h = 4 * l + 2 * j;
      f.Job(job.c_str(), lot.c_str(), line.c_str(), h, h);
      pieces.push_back({job, line, h, h + 1});
      if (j == 1) pieces.push_back({job, kLines[l % 3], h + 30, h + 31});
      jobs.push_back(job);
    }
  LayPlan(f, pieces, periods);
  Build();
  auto lotOf = [](const std::string& job) { return job.substr(0, job.find('-')) + "$1"; };
  // Enough rebuilt pieces for the index to be made compact several times.
  for (int step = 0; step < 1500; ++step) {
    const std::string job = jobs[rng() % jobs.size()];
    std::set<std::string> lines;
    if (rng() % 5 == 0) {  // a working period on R1: R2's and R3's blocks move
      periods.push_back({"", "R1", 100 + step, 101 + step});
      lines.insert("R1");
    } else {  // later or earlier on its first line, pushing every later piece there
      const auto first = std::find_if(pieces.begin(), pieces.end(), [&](const LgPiece& p) { return p.job == job; });
      const std::string line = first->line;
      const int h0 = first->h0, d = static_cast<int>(rng() % 5) - 2;
      for (LgPiece& p : pieces)
        if (p.line == line && (p.h0 > h0 || p.job == job)) {
          p.h0 += d;
          p.h1 += d;
        }
      lines.insert(line);
    }
    LayPlan(f, pieces, periods);
    f.Index();
    char buffer[QVRESGANTT_BUFFER_SLOTS][QVRESGANTT_CODE_LEN] = {};
    int nLine = 0;
    for (const std::string& l : lines) strcpy(buffer[nLine++], l.c_str());
    CStringArray keys;
    keys.Add(lotOf(job).c_str());
    m.NoteChangedLines(&buffer[0][0]);
    ASSERT_TRUE(m.Build(&keys));
    ASSERT_TRUE(m.CheckInvariants()) << "step " << step;
    ASSERT_TRUE(m.LastBuildIndexed()) << "step " << step;
    ASSERT_EQ(FullBuildRows(f, m.Settings()), DescribeRows(m, false, true)) << "step " << step;
  }
}

// A drop the engine answers by pushing the jobs after it on the line, another lot's among
// them, and naming the line among as many other codes as the case has (its buffer holds 1,024;
// what does not fit is left out): the other lot's row is rebuilt as well, from the piece index
// while the list ends with an empty slot, else by comparing every line, and the rows are a
// full build's. The other views hear the codes only while the list ends with an empty slot.
TEST_F(LotGanttTest, ADropThatPushesAnotherLotRebuildsThatLotWhateverTheReport) {
  const struct {
    int nPad;  // codes named before the line: 1,023, 1,024 and 1,025 codes reported at the edge
    bool bIndexed, bHandedOn;
  } cases[] = {{0, true, true}, {1022, true, true}, {1023, false, false}, {1024, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nPad);
    f.Clear();
    f.Res("R1");
    f.Res("R2");
    h.calls.clear();
    h.refreshedWith.clear();
    h.notifiedCodes.clear();
    std::vector<LgPiece> pieces = {{"A1", "R1", 8, 10}, {"B1", "R1", 10, 12}, {"C1", "R1", 13, 14},
                                   {"B2", "R2", 12, 14}, {"D1", "R2", 8, 9}};
    for (const LgPiece& p : pieces)
      if (f.FindJob(p.job.c_str()) == NULL) f.Job(p.job.c_str(), ("L" + p.job.substr(0, 1)).c_str(), p.line.c_str(), 0, 0);
    LayPlan(f, pieces, {{"", "R1", 0, 48}, {"", "R2", 0, 48}});
    m.Settings().nBarMoveMes = 0;
    Build();
    const COLORREF crD = Bar("D1")->m_crColor;
    // The engine moves A1 an hour later and pushes what follows it on R1 (B1 of LB, C1 of LC).
    h.padLines.clear();
    for (int k = 0; k < c.nPad; ++k) h.padLines.push_back("X" + std::to_string(k));
    h.onEngine = [&](const QVEngineEdit&) -> int {
      for (LgPiece& p : pieces)
        if (p.line == "R1" && p.h0 >= 8) {
          p.h0 += 1;
          p.h1 += 1;
        }
      LayPlan(f, pieces, {{"", "R1", 0, 48}, {"", "R2", 0, 48}});
      return 0;
    };
    m.SelectOnly(Bar("A1"));
    ASSERT_EQ(0, m.MoveSelectedJobs(T(9), T(11)));
    h.onEngine = nullptr;
    EXPECT_TRUE(m.CheckInvariants());
    EXPECT_TRUE(m.LastBuildPartial());
    EXPECT_EQ(c.bIndexed, m.LastBuildIndexed() != FALSE);
    EXPECT_EQ(std::vector<std::string>({"LA$1"}), h.refreshedWith) << "the document lists the edited lot";
    EXPECT_EQ(3, m.LastRowsBuilt()) << "LA, and the pushed LB and LC";
    ASSERT_NE(nullptr, Bar("B1"));
    EXPECT_EQ(T(11), Bar("B1")->m_tmStart) << "pushed";
    EXPECT_EQ(crD, Bar("D1")->m_crColor) << "LD's row was kept";
    EXPECT_EQ(FullBuildRows(f, m.Settings()), DescribeRows(m, false, true));
    EXPECT_EQ(std::vector<bool>({c.bHandedOn}), h.notifiedCodes);
  }
}

// A drop through the engine: the lines it names (the job's old and new line) and the edited
// lot are all the partial build takes from the plan, and the rows are a full build's.
TEST_F(LotGanttTest, ADropRebuildsTheLotFromThePieceIndex) {
  f.Res("R3");
  std::vector<LgPiece> pieces = {{"A1", "R1", 8, 10}, {"A2", "R2", 10, 12}, {"B1", "R1", 10, 11},
                                 {"B2", "R3", 12, 14}, {"C1", "R2", 8, 9},   {"C1", "R2", 11, 12}};
  for (const LgPiece& p : pieces)
    if (f.FindJob(p.job.c_str()) == NULL) f.Job(p.job.c_str(), ("L" + p.job.substr(0, 1)).c_str(), p.line.c_str(), 0, 0);
  LayPlan(f, pieces, {});
  m.Settings().nBarMoveMes = 0;
  Build();
  // The engine moves the job onto R3 at the asked start.
  h.onEngine = [&](const QVEngineEdit& e) -> int {
    for (LgPiece& p : pieces)
      if (p.job == std::string(e.strJob)) {
        const int d = static_cast<int>((e.tm - f.FindJob(e.strJob)->JOBSTART) / 3600);
        p.h0 += d;
        p.h1 += d;
        p.line = "R3";
      }
    LayPlan(f, pieces, {});
    return 0;
  };
  m.SelectOnly(Bar("A1"));
  ASSERT_EQ(0, m.MoveSelectedJobs(T(13), T(15)));
  EXPECT_TRUE(m.CheckInvariants());
  EXPECT_TRUE(m.LastBuildPartial());
  EXPECT_TRUE(m.LastBuildIndexed());
  EXPECT_EQ(std::vector<std::string>({"LA$1"}), h.refreshedWith);
  EXPECT_EQ(T(13), Bar("A1")->m_tmStart);
  EXPECT_STREQ("R3", Bar("A1")->ResCode());
  EXPECT_EQ(1, m.SelCount());
  EXPECT_EQ(FullBuildRows(f, m.Settings()), DescribeRows(m, false, true));
}

// ---- selection and navigation ---------------------------------------------------------------

TEST_F(LotGanttTest, ClicksKeepOrToggleTheSelection) {
  f.Job("J1", "L1", "R1", 8, 9);
  f.Job("J2", "L1", "R1", 10, 11);
  f.Job("J3", "L2", "R1", 10, 11);
  Build();
  Bar("J1")->m_bSelected = 1;
  Bar("J3")->m_bSelected = 1;
  m.RecountSelection();
  EXPECT_FALSE(m.PressSelect(Bar("J1"), 0, FALSE));  // a selected bar: nothing changes
  EXPECT_EQ(2, m.SelCount());
  m.PressSelect(Bar("J3"), 0, TRUE);  // Ctrl: that bar only
  EXPECT_EQ(1, m.SelCount());
  EXPECT_EQ(1, Bar("J1")->m_bSelected);
  m.PressSelect(Bar("J2"), 0, FALSE);  // an unselected bar becomes the only one
  EXPECT_EQ(1, m.SelCount());
  EXPECT_EQ(Bar("J2"), m.SelBars()[0]);
  EXPECT_TRUE(m.PressSelect(NULL, 0, FALSE));  // empty space: rubber band
  EXPECT_EQ(0, m.SelCount());
  EXPECT_FALSE(m.PressSelect(NULL, QVLOT_MARK_DUE, FALSE));  // a mark: no band
  EXPECT_TRUE(m.CheckInvariants());
}

TEST_F(LotGanttTest, RubberBandAndHoverUseDrawnPieces) {
  f.Job("J1", "L1", "R1", 8, 8).JOBEND = T(16);
  f.Piece("R1", "J1", 8, 10);
  f.Piece("R1", "J1", 14, 16);
  f.Job("J2", "L1", "R2", 9, 12);  // stacked below J1 (offset 1)
  Build();
  Layout();
  // A band over J1's gap meets its rectangle but no piece: nothing; a band starting at the
  // first piece's right edge meets only its border widened by one pixel.
  EXPECT_EQ(0, m.RubberBandSelect(CRect(125, 10, 130, 20)));
  EXPECT_EQ(1, m.RubberBandSelect(CRect(100, 10, 110, 20)));
  EXPECT_EQ(Bar("J1"), m.SelBars()[0]);
  EXPECT_EQ(Bar("J2"), m.HitBar(Row("L1"), CPoint(95, 60)));
  EXPECT_EQ(nullptr, m.HitBar(Row("L1"), CPoint(120, 10)));
  EXPECT_TRUE(m.CheckInvariants());
}

TEST_F(LotGanttTest, FindJobLocateAndLotSearch) {
  f.Job("A1", "LA", "R1", 8, 9, 1, "");
  f.Job("A2", "LA", "R1", 10, 11, 1, "A1");  // not final
  f.Job("B1", "LB", "R1", 12, 13);
  f.Job("B0", "LB", "R2", 6, 7);
  m.Settings().nClmnSel[0] = 40;
  m.Settings().strClmFmt[0] = "%LCD";
  m.Settings().strClmFind[0] = "LA";  // LB hidden
  Build();
  CQLotGanttObj* pRow = NULL;
  EXPECT_EQ(Bar("B1"), m.SelectJob("B1", &pRow));  // a hidden row's job is still selected
  EXPECT_EQ(0, pRow->m_bShown);
  EXPECT_EQ(1, m.SelCount());
  EXPECT_EQ(nullptr, m.SelectJob("NONE", &pRow));
  EXPECT_EQ(0, m.SelCount());
  EXPECT_EQ(Bar("B0"), m.LocateLot("LB", &pRow));  // the earliest start
  std::vector<CQLotGanttObj*> order = {Row("LA"), Row("LB")};
  EXPECT_EQ(Bar("A1"), m.FindLotBar("L%", order));  // the final job, not A2
  m.SelectLotsOfSelection();                        // B0 selected: the shown rows of its lot only (LB is hidden)
  EXPECT_EQ(1, m.SelCount());
  EXPECT_TRUE(m.CheckInvariants());
}

// ---- edits -----------------------------------------------------------------------------------

TEST_F(LotGanttTest, RoundToScaleTable) {
  struct Case {
    int nUnit, nInt, nWidth;
    QVGanttTime in, out;
  } cases[] = {
      {4, 1, 60, T(9, 7), T(9, 10)},  // hour of 60 px: steps of 10 minutes (6 px)
      {4, 1, 60, T(9, 14) + 59, T(9, 10)},
      {4, 1, 60, T(9, 15), T(9, 20)},  // halves up
      {4, 1, 10, T(9, 29), T(9, 0)},   // narrow column: whole hours
      {4, 1, 10, T(9, 30), T(10, 0)},
      {2, 1, 60, T(9, 30), T(9, 0)},           // day of 60 px: 3-hour steps, minutes dropped
      {2, 1, 60, T(10, 30), T(12, 0)},         // the hour rounded up
      {2, 1, 20, T(1, 0), T(12, 0)},           // day of 20 px: 12-hour steps
      {5, 1, 60, T(9, 7) + 40, T(9, 7) + 40},  // minutes below 5: unchanged
      {5, 10, 60, T(9, 7) + 40, T(9, 8)},      // 10 minutes of 60 px: the half step is below 6: minutes
      {5, 10, 10, T(9, 7) + 40, T(9, 10)},     // 10 px: the whole interval
      {5, 10, 200, T(9, 7) + 20, T(9, 7)},     // under 30 s go down
      {5, 20, 20, T(9, 7) + 40, T(9, 10)},     // 20 minutes of 20 px: 10-minute steps
      {1, 1, 60, T(9, 7), T(9, 7)},            // months: unchanged
  };
  for (const Case& c : cases) {
    __time64_t t = c.in;
    const long long nAdded = CQLotGanttModel::RoundToScale(t, c.nUnit, c.nInt, c.nWidth);
    EXPECT_EQ(c.out, t) << c.nUnit << " " << c.nInt << " " << c.nWidth << " " << (c.in - T(0));
    EXPECT_EQ(c.out - c.in, nAdded);
  }
}

TEST_F(LotGanttTest, DropNeedsTwoPixelsAnd160Ms) {
  struct Case {
    int x0, x1;
    DWORD t0, t1;
    BOOL bEdit;
  } cases[] = {{100, 101, 0, 500, FALSE},
               {100, 102, 0, 159, FALSE},
               {100, 102, 0, 160, TRUE},
               {100, 98, 1000, 1300, TRUE},
               {100, 100, 0, 900, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(c.bEdit, CQLotGanttModel::IsDropEdit(c.x0, c.x1, c.t0, c.t1)) << c.x1;
}

// Without the dialog, GT_LOTBARCNFRMENB decides the letter of the moved job: 'F' or 'U'.
TEST_F(LotGanttTest, MoveWithoutDialogConfirmsByTheSetting) {
  for (int nConfirm : {1, 0}) {
    f.Clear();
    f.Res("R1");
    f.Job("J1", "L1", "R1", 8, 10);
    m.Settings().nBarMoveMes = 0;
    m.Settings().nBarConfirm = nConfirm;
    Build();
    m.SelectOnly(Bar("J1"));
    h.calls.clear();
    EXPECT_EQ(0, m.MoveSelectedJobs(T(9), T(11)));
    EXPECT_TRUE(m.CheckInvariants());
    ASSERT_EQ(1u, h.calls.size());
    EXPECT_EQ(QV_CALL_MOVE_JOB, h.calls[0].nCall);
    EXPECT_EQ(T(9), h.calls[0].tm);
    EXPECT_STREQ("R1", h.calls[0].strResource);
    EXPECT_EQ(nConfirm ? 'F' : 'U', f.FindJob("J1")->FIXEDFLAG[0]);
    EXPECT_EQ(Bar("J1"), m.SelBars()[0]);  // selected again after the rebuild
    EXPECT_EQ("L1$1", h.refreshedWith.back());
    EXPECT_EQ(0, h.changedLots.GetSize());
  }
}

// The move dialog is preset with the snapped start and the end that start and the job's length
// give (2 h 33 min, no multiple of the 10-minute grid), not a second snap of the end; the grid
// never takes the start before the end of the job feeding it unless it was dragged there.
TEST_F(LotGanttTest, MoveDialogEndFollowsTheSnappedStartAndTheBound) {
  f.Job("J0", "L1", "R2", 6, 8);
  f.Job("J1", "L1", "R1", 8, 10);
  Build();
  _job* pJob = f.FindJob("J1");
  pJob->JOBEND = T(10, 33);
  _job* pFeed = f.FindJob("J0");
  strcpy(pFeed->PARENTJOBCODE, "J1");
  const struct {
    int nFeedEnd;  // minutes after 9:00 the feeding job ends
    QVGanttTime tDragged, tWant;
  } cases[] = {{-60, T(9, 4), T(9)}, {2, T(9, 4), T(9, 2)}, {6, T(9, 4), T(9)}};
  for (const auto& c : cases) {
    pFeed->JOBEND = T(9) + c.nFeedEnd * 60;
    m.SelectOnly(Bar("J1"));
    QVGanttTime tStart = 0, tEnd = 0;
    h.onPlanEdit = [&](QVLotPlanEdit& e) {
      tStart = e.work.JOBSTART;
      tEnd = e.work.JOBEND;
      e.work.FIXEDFLAG[0] = 0;
    };
    h.calls.clear();
    m.MoveSelectedJobs(c.tDragged, c.tDragged + (pJob->JOBEND - pJob->JOBSTART));
    EXPECT_EQ(c.tWant, tStart) << c.nFeedEnd;
    EXPECT_EQ(pJob->JOBEND - pJob->JOBSTART, tEnd - tStart) << c.nFeedEnd << ": the end follows the start";
    ASSERT_EQ(1u, h.calls.size());
    EXPECT_EQ(c.tWant, h.calls[0].tm);
    pJob = f.FindJob("J1");
    pJob->JOBSTART = T(8);
    pJob->JOBEND = T(10, 33);
  }
}

// A move answered "no free capacity" is made again as an insert on that side; a failed
// edit rebuilds the key indexes but marks, refreshes and rewrites nothing.
TEST_F(LotGanttTest, FailedEditChangesNothingInsertFollowsNoCapacity) {
  f.Job("J1", "L1", "R1", 8, 10);
  m.Settings().nBarMoveMes = 0;
  Build();
  m.SelectOnly(Bar("J1"));
  h.nEngineResult = -1;
  EXPECT_EQ(-1, m.MoveSelectedJobs(T(9), T(11)));
  EXPECT_EQ(0, h.Modified());
  EXPECT_EQ(0, h.nRefreshes);
  EXPECT_EQ(1, h.nKeyRebuilds);
  EXPECT_EQ('U', f.FindJob("J1")->FIXEDFLAG[0]);
  EXPECT_TRUE(m.CheckInvariants());
  h.calls.clear();
  h.onEngine = [](const QVEngineEdit& e) { return e.nCall == QV_CALL_MOVE_JOB ? -3 : 0; };
  EXPECT_EQ(0, m.MoveSelectedJobs(T(9), T(11)));
  ASSERT_EQ(2u, h.calls.size());
  EXPECT_EQ(QV_CALL_INSERT_JOB, h.calls[1].nCall);
  EXPECT_EQ(1, h.calls[1].nSide);
  EXPECT_TRUE(m.CheckInvariants());
}

// A multi-move of a backward lot sorts by start, latest first, and shifts by the latest end.
TEST_F(LotGanttTest, BackwardLotMultiMoveShiftsByLatestEnd) {
  f.Lot("LB", 1, 'B');
  f.Job("J1", "LB", "R1", 8, 10);
  f.Job("J2", "LB", "R2", 11, 14);
  Build();
  Bar("J1")->m_bSelected = Bar("J2")->m_bSelected = 1;
  m.RecountSelection();
  // The dialog: direction as asked, end moved two hours later, start one.
  h.onPlanEdit = [](QVLotPlanEdit& e) {
    EXPECT_EQ(2, e.nDirection);
    EXPECT_EQ(1, e.nSubJobMode);
    EXPECT_FALSE(e.bResourceChangeable);
    e.nDirectionOut = 2;
    e.work.JOBEND = T(16);
    e.work.FIXEDFLAG[0] = 0x77;
  };
  EXPECT_EQ(0, m.MoveSelectedJobs(T(9), T(16)));
  ASSERT_EQ(1u, h.calls.size());
  const QVEngineEdit& e = h.calls[0];
  EXPECT_EQ(QV_CALL_MOVE_MULTI, e.nCall);
  EXPECT_EQ(2 * 3600, e.nShift);
  EXPECT_EQ(2, e.nDirection);
  EXPECT_STREQ("J2", &e.jobs[0]);  // latest start first
  EXPECT_STREQ("J1", &e.jobs[47]);
  EXPECT_EQ(2, m.SelCount());
  EXPECT_TRUE(m.CheckInvariants());
}

// No drag of a selection holding an outside confirmation or a time-confirmed job.
TEST_F(LotGanttTest, DragRefusedForExternalOrTimeConfirmed) {
  struct Case {
    const char* flag;
    int nMode;
  } cases[] = {{"U", QVLOT_DRAG_BARS},
               {"A", QVLOT_DRAG_BARS},
               {"3", QVLOT_DRAG_NONE},
               {"C", QVLOT_DRAG_NONE},
               {"7", QVLOT_DRAG_NONE}};
  f.Job("J1", "L1", "R1", 8, 10);
  Build();
  for (const Case& c : cases) {
    Put(f.FindJob("J1")->FIXEDFLAG, c.flag);
    m.SelectOnly(Bar("J1"));
    EXPECT_EQ(c.nMode, m.BeginDrag(Bar("J1"), 0, NULL, FALSE, FALSE)) << c.flag;
    m.CancelDrag();
  }
  h.bWritable = FALSE;
  Put(f.FindJob("J1")->FIXEDFLAG, "U");
  EXPECT_EQ(QVLOT_DRAG_NONE, m.BeginDrag(Bar("J1"), 0, NULL, FALSE, FALSE));
  EXPECT_TRUE(m.CheckInvariants());
}

// The due-date mark of a lot numbered 0 moves the lot's and the order's due date.
TEST_F(LotGanttTest, DueMarkOfLotZeroMovesLotAndOrder) {
  f.Job("J1", "L0", "R1", 8, 10, 0);
  m.Settings().nMarkDispDlg = 0;
  Build();
  EXPECT_TRUE(m.ChangeMark(Row("L0", 0), QVLOT_MARK_DUE, T(20)));
  EXPECT_EQ(T(20), f.lots[0].EST);
  EXPECT_EQ(T(20), f.orders[0].EST);
  EXPECT_EQ(1, h.nLotModified);
  EXPECT_EQ(1, h.nOrderModified);
  EXPECT_EQ("L0$0", h.refreshedWith.back());
  EXPECT_TRUE(m.CheckInvariants());
  // Through the dialog: what it reports changed is marked; nothing changed marks nothing.
  m.Settings().nMarkDispDlg = 1;
  h.bMarkLot = FALSE;
  EXPECT_FALSE(m.ChangeMark(Row("L0", 0), QVLOT_MARK_EST, T(6)));
  EXPECT_EQ(1, h.nLotModified);
}

// The result dialog's "未" is written as 'N'.
TEST_F(LotGanttTest, ResultChangeWritesStatusLetters) {
  f.Job("J1", "L1", "R1", 8, 10);
  Build();
  m.SelectOnly(Bar("J1"));
  const char expect[] = {'N', 'C', 'E'};
  for (int s = 0; s < 3; ++s) {
    h.nResultStatus = s;
    h.calls.clear();
    m.SelectOnly(Bar("J1"));
    EXPECT_EQ(0, m.ChangeResult());
    ASSERT_EQ(1u, h.calls.size());
    EXPECT_EQ(expect[s], h.calls[0].result.STATUS[0]);
    EXPECT_STREQ("R1", h.calls[0].result.RESOURCECODE);
    EXPECT_EQ(1003, h.notifications.back());
    EXPECT_TRUE(m.CheckInvariants());
  }
}

// ---- commands ----------------------------------------------------------------------------------

TEST_F(LotGanttTest, CommandEnablingRules) {
  f.Job("A1", "LA", "R1", 8, 9);
  f.Job("A2", "LA", "R1", 10, 11);
  f.Job("B1", "LB", "R1", 8, 9);
  f.Job("C1", "LC", "R1", 8, 9);
  f.Job("S0001", "LS", "R2", 8, 9).JOBNUMBER = 1;
  f.Job("S0002", "LS", "R2", 9, 10).JOBNUMBER = 2;
  f.Job("T0003", "LT", "R2", 9, 10).JOBNUMBER = 3;
  Build();
  struct Case {
    std::vector<const char*> sel;
    UINT nId;
    BOOL bEnabled;
  } cases[] = {
      {{"A1", "A2"}, 32893, FALSE},        // one lot
      {{"A1", "B1"}, 32893, TRUE},         // two lots
      {{"A1", "B1", "C1"}, 32893, FALSE},  // three lots
      {{"S0002"}, 32881, FALSE},           // the last piece: no next piece
      {{"S0001"}, 32881, FALSE},           // piece 1 itself
      {{"S0002"}, 32882, TRUE},
      {{"A1"}, 32882, FALSE},  // JOBNUMBER 0
      {{"A1"}, 32888, TRUE},
      {{"A1", "B1"}, 32888, FALSE},
      {{}, 32820, FALSE},
      {{"A1"}, 32820, TRUE},
      {{"A1"}, 32821, FALSE},  // nothing confirmed
      {{"A1"}, 32880, TRUE},
  };
  for (const Case& c : cases) {
    m.DeselectAll();
    for (const char* j : c.sel) Bar(j)->m_bSelected = 1;
    m.RecountSelection();
    EXPECT_EQ(c.bEnabled, m.CommandState(c.nId).bEnabled) << c.nId << " " << c.sel.size();
  }
  // A time-confirmed piece disables the split and the partial unsplit.
  Put(f.FindJob("S0002")->FIXEDFLAG, "C");
  m.SelectOnly(Bar("S0002"));
  EXPECT_FALSE(m.CommandState(32880).bEnabled);
  h.bWritable = FALSE;
  m.SelectOnly(Bar("A1"));
  EXPECT_FALSE(m.CommandState(32820).bEnabled);
  EXPECT_TRUE(m.CommandState(32888).bEnabled);
  EXPECT_TRUE(m.CheckInvariants());
}

TEST_F(LotGanttTest, UnsplitWithoutFirstPieceAndRescheduleWithoutParameters) {
  f.Job("T0003", "LT", "R2", 9, 10).JOBNUMBER = 3;
  Build();
  m.SelectOnly(Bar("T0003"));
  EXPECT_EQ(-1, m.UnsplitJob(TRUE));
  ASSERT_FALSE(h.log.empty());
  EXPECT_EQ("JobNo.0001 not found.", h.log.back());
  EXPECT_TRUE(h.calls.empty());
  h.bParamNames = FALSE;
  EXPECT_EQ(-1, m.ReSchedule());
  EXPECT_EQ(1u, h.boxes.size());
  EXPECT_EQ(0, h.Modified());
  EXPECT_TRUE(m.CheckInvariants());
}

TEST_F(LotGanttTest, ConfirmCommandsOnTheSelection) {
  f.Job("J1", "L1", "R1", 8, 9);
  f.Job("J2", "L1", "R1", 10, 11);
  Build();
  Put(f.FindJob("J2")->FIXEDFLAG, "C");
  Bar("J1")->m_bSelected = Bar("J2")->m_bSelected = 1;
  m.RecountSelection();
  m.ToggleConfirmKind(QV_CONFIRM_TIME);  // the time counter is above 0: cleared in both
  EXPECT_EQ('U', f.FindJob("J1")->FIXEDFLAG[0]);
  EXPECT_EQ('U', f.FindJob("J2")->FIXEDFLAG[0]);
  EXPECT_TRUE(m.ConfirmSelection(TRUE));
  EXPECT_EQ('F', f.FindJob("J1")->FIXEDFLAG[0]);
  EXPECT_EQ(2, m.Counts().nFullyFixed);
  CStringArray codes;
  codes.Add("R1");
  m.SetJobConfirmState('U', codes, T(10), T(11));
  EXPECT_EQ('F', f.FindJob("J1")->FIXEDFLAG[0]);
  EXPECT_EQ('U', f.FindJob("J2")->FIXEDFLAG[0]);
  EXPECT_TRUE(m.CheckInvariants());
}

// Random drags of one bar, of several and of marks, the engine answering success (moving
// the jobs on their time lines) or failure at random: after each edit the model's
// invariants hold, and a failed edit leaves every table and modified word as it was.
TEST_F(LotGanttTest, SeededRandomDragsKeepInvariants) {
  for (int l = 0; l < 6; ++l)
    for (int j = 0; j < 4; ++j) {
      const std::string lot = "L" + std::to_string(l), job = lot + "-" + std::to_string(j);
      f.Job(job.c_str(), lot.c_str(), j % 2 ? "R1" : "R2", 2 * j + l, 2 * j + l + 3);
    }
  m.Settings().nBarMoveMes = 0;
  m.Settings().nMarkDispDlg = 0;
  Build();
  std::mt19937 rng(20261213);
  // The engine: a move shifts the moved jobs and their pieces by the asked shift.
  h.onEngine = [&](const QVEngineEdit& e) -> int {
    if (rng() % 3 == 0) return -1;
    std::vector<std::string> codes;
    long long shift = 0;
    if (e.nCall == QV_CALL_MOVE_JOB) {
      codes.push_back(std::string(e.strJob));
      shift = e.tm - f.FindJob(e.strJob)->JOBSTART;
    } else if (e.nCall == QV_CALL_MOVE_MULTI) {
      for (int i = 0; i < e.nCount; ++i) codes.push_back(std::string(&e.jobs[static_cast<size_t>(i) * 47]));
      shift = e.nShift;
    }
    for (const std::string& c : codes) {
      _job* p = f.FindJob(c.c_str());
      p->JOBSTART += shift;
      p->JOBEND += shift;
      for (_resourceplan& r : f.plan)
        if (c == r.JOBCODE) r.RESDATETIME += shift;
    }
    return 0;
  };
  for (int step = 0; step < 60; ++step) {
    const std::deque<_job> jobsBefore = f.jobs;
    const std::deque<_lot> lotsBefore = f.lots;
    const std::vector<_resourceplan> planBefore = f.plan;
    const int nModBefore = h.Modified();
    const size_t nCallsBefore = h.calls.size();
    m.DeselectAll();
    const int nKind = static_cast<int>(rng() % 3);
    BOOL bEdited = FALSE;
    if (nKind < 2) {
      const int nBars = nKind == 0 ? 1 : 2 + static_cast<int>(rng() % 3);
      for (int k = 0; k < nBars; ++k) {
        CQLotGanttObj* pRow = m.Row(static_cast<INT_PTR>(rng() % m.RowCount()));
        pRow->Bar(static_cast<int>(rng() % pRow->BarCount()))->m_bSelected = 1;
      }
      m.RecountSelection();
      ASSERT_TRUE(m.CheckInvariants());
      const long long shift = (static_cast<long long>(rng() % 9) - 4) * 1800;
      const int r =
          m.MoveSelectedJobs(m.SelBars()[0]->m_pJob->JOBSTART + shift, m.SelBars()[0]->m_pJob->JOBEND + shift);
      bEdited = r == 0;
    } else {
      CQLotGanttObj* pRow = m.Row(static_cast<INT_PTR>(rng() % m.RowCount()));
      bEdited = m.ChangeMark(pRow, 1 + static_cast<int>(rng() % 2), T(static_cast<int>(rng() % 24)));
    }
    ASSERT_TRUE(m.CheckInvariants()) << step;
    if (!bEdited && h.calls.size() > nCallsBefore) {
      EXPECT_EQ(nModBefore, h.Modified()) << step;
      EXPECT_EQ(0, memcmp(&planBefore[0], &f.plan[0], planBefore.size() * sizeof(_resourceplan))) << step;
      for (size_t i = 0; i < f.jobs.size(); ++i) EXPECT_EQ(0, memcmp(&jobsBefore[i], &f.jobs[i], sizeof(_job))) << step;
      for (size_t i = 0; i < f.lots.size(); ++i) EXPECT_EQ(0, memcmp(&lotsBefore[i], &f.lots[i], sizeof(_lot))) << step;
    }
  }
  // After the edits a full build finds the same rows as the partial ones left.
  const INT_PTR nRows = m.RowCount();
  Build();
  EXPECT_EQ(nRows, m.RowCount());
}

// The arrow keys: Right and Left move within the top selected row, Down to the same index of
// the next row with bars (its first bar when shorter), Down from the last row stays; Shift
// grows and shrinks the range over the selected rows.
TEST_F(LotGanttTest, ArrowKeysMoveAndGrowTheSelection) {
  f.Job("A1", "LA", "R1", 8, 9);
  f.Job("A2", "LA", "R1", 10, 11);
  f.Job("A3", "LA", "R1", 12, 13);
  f.Job("B1", "LB", "R1", 8, 9);
  f.Job("C1", "LC", "R1", 8, 9);
  f.Job("C2", "LC", "R1", 10, 11);
  Build();
  Layout();
  const std::vector<CQLotGanttObj*> rows = {Row("LA"), Row("LB"), Row("LC")};
  EXPECT_EQ(Bar("A1"), m.NavigateKey(VK_RIGHT, FALSE, rows));  // nothing selected: the first bar
  EXPECT_EQ(nullptr, m.NavigateKey(VK_LEFT, FALSE, rows));     // nothing left of it
  EXPECT_EQ(Bar("A2"), m.NavigateKey(VK_RIGHT, FALSE, rows));
  EXPECT_EQ(Bar("B1"), m.NavigateKey(VK_DOWN, FALSE, rows));  // index 1 missing: the first bar
  EXPECT_EQ(Bar("C1"), m.NavigateKey(VK_DOWN, FALSE, rows));
  EXPECT_EQ(nullptr, m.NavigateKey(VK_DOWN, FALSE, rows));  // the last row: unchanged
  EXPECT_EQ(Bar("C1"), m.SelBars()[0]);
  m.SelectOnly(Bar("A1"));
  m.NavigateKey(VK_RIGHT, TRUE, rows);  // A1 A2
  m.NavigateKey(VK_DOWN, TRUE, rows);   // and B1 (B has one bar)
  EXPECT_EQ(3, m.SelCount());
  m.NavigateKey(VK_UP, TRUE, rows);  // the bottom row leaves
  EXPECT_EQ(2, m.SelCount());
  m.NavigateKey(VK_LEFT, TRUE, rows);  // the range shrinks at its end
  EXPECT_EQ(1, m.SelCount());
  EXPECT_EQ(Bar("A1"), m.SelBars()[0]);
  EXPECT_TRUE(m.CheckInvariants());
}

// Print fitting: columns that fit stay; otherwise the page width less the narrow columns and
// the fixed part shared by the other columns, at least 2, and a page of narrow columns only
// divides by one column instead of none.
TEST(LotGanttPrint, FitTimeColumnWidthTable) {
  struct Case {
    int nPage, nFixed, nNarrow, nOther, nColumns, nCurrent, nExpect;
  } cases[] = {
      {1000, 195, 0, 10, 600, 60, 60},  // fits: unchanged
      {700, 195, 0, 10, 600, 60, 50},   // (700 - 195 - 1) / 10
      {700, 195, 5, 10, 610, 60, 49},   // narrow columns take 2 pixels each
      {200, 195, 0, 10, 600, 60, 2},    // at least 2
      {300, 45, 200, 0, 400, 60, 2},    // no other column: divided by one
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.nExpect,
              CQLotGanttV::FitTimeColumnWidth(c.nPage, c.nFixed, c.nNarrow, c.nOther, c.nColumns, c.nCurrent))
        << c.nPage << " " << c.nNarrow;
}

// While the busy flag is held (a load, a save, another preparation) no edit is prepared.
TEST_F(LotGanttTest, NoEditWhileBusy) {
  f.Job("J1", "L1", "R1", 8, 10);
  m.Settings().nBarMoveMes = 0;
  Build();
  m.SelectOnly(Bar("J1"));
  {
    QVBusyScope busy;
    EXPECT_EQ(2, m.MoveSelectedJobs(T(9), T(11)));
  }
  EXPECT_TRUE(h.calls.empty());
  EXPECT_EQ(0, h.Modified());
  EXPECT_EQ(0, m.MoveSelectedJobs(T(9), T(11)));
  EXPECT_EQ(1u, h.calls.size());
  EXPECT_TRUE(m.CheckInvariants());
}

// Confirm by resources and period with mode 'Q', and the external toggle with outside
// confirmations allowed.
TEST_F(LotGanttTest, ConfirmByModeAndExternalToggle) {
  struct Case {
    const char* before;
    char after;
  } cases[] = {{"U", '9'}, {"C", 'D'}, {"3", '3'}};
  for (int i = 0; i < 3; ++i)
    Put(f.Job(("J" + std::to_string(i)).c_str(), "L1", "R1", 8 + 2 * i, 9 + 2 * i).FIXEDFLAG, cases[i].before);
  Build();
  CStringArray codes;
  codes.Add("R1");
  m.SetJobConfirmState('Q', codes, T(0), T(24));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cases[i].after, f.FindJob(("J" + std::to_string(i)).c_str())->FIXEDFLAG[0]);
  EXPECT_EQ(1, h.nJobModified);
  // '5' alone selected: the external counter is 1, so the internal bit is set: 'D'.
  Put(f.FindJob("J2")->FIXEDFLAG, "5");
  m.Settings().nExtConfirm = 1;
  m.SelectOnly(Bar("J2"));
  EXPECT_TRUE(m.CommandState(33146).bEnabled);
  m.ToggleConfirmKind(QV_CONFIRM_INTERNAL);
  EXPECT_EQ('D', f.FindJob("J2")->FIXEDFLAG[0]);
  EXPECT_TRUE(m.CheckInvariants());
}

// The plan edit dialog offers the resources the engine names for the job (change and the move
// of one bar); the chosen one is what the engine edit moves the job to. The move of several
// bars offers an empty list and asks nothing.
TEST_F(LotGanttTest, ThePlanEditOffersTheJobsResourcesAndMovesToTheChosenOne) {
  f.Job("J1", "L1", "R1", 8, 10);
  f.Job("J2", "L1", "R2", 11, 12);
  h.jobCandidates["J1"] = {"R1", "R2"};
  Build();
  std::vector<std::string> offered;
  h.onPlanEdit = [&](QVLotPlanEdit& e) {
    offered.clear();
    ASSERT_NE(nullptr, e.pCandidates);
    for (int i = 0; i < QVRESGANTT_BUFFER_SLOTS && e.pCandidates->codes[i][0] != '\0'; ++i)
      offered.push_back(e.pCandidates->codes[i]);
    e.strResourceOut = "R2";
    e.nComb = 3;
  };
  struct Case {
    const char* what;
    int nCall;
  } cases[] = {{"change", QV_CALL_UPDATE_JOB}, {"move", QV_CALL_MOVE_JOB}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.calls.clear();
    h.candidateQueries.clear();
    m.SelectOnly(Bar("J1"));
    EXPECT_EQ(0, c.nCall == QV_CALL_UPDATE_JOB ? m.ChangeJob() : m.MoveWithDialog());
    EXPECT_EQ(std::vector<std::string>({"J1"}), h.candidateQueries);
    EXPECT_EQ(std::vector<std::string>({"R1", "R2"}), offered);
    ASSERT_EQ(1u, h.calls.size());
    EXPECT_EQ(c.nCall, h.calls[0].nCall);
    EXPECT_STREQ("R2", h.calls[0].strResource);
    EXPECT_EQ(3, h.calls[0].nComb);
    EXPECT_TRUE(m.CheckInvariants());
  }
  h.calls.clear();
  h.candidateQueries.clear();
  h.onPlanEdit = [&](QVLotPlanEdit& e) {
    ASSERT_NE(nullptr, e.pCandidates);
    EXPECT_EQ('\0', e.pCandidates->codes[0][0]) << "several bars: an empty list";
  };
  Bar("J1")->m_bSelected = Bar("J2")->m_bSelected = 1;
  m.RecountSelection();
  EXPECT_EQ(0, m.MoveWithDialog());
  EXPECT_TRUE(h.candidateQueries.empty());
  EXPECT_TRUE(m.CheckInvariants());
}
