// The commands of the resource Gantt that need no engine: the availability of every command as
// a table of selections, the rules of undoing a division, and - in a real view, through
// its message map - the confirm toggles, confirm all, the selection commands, the plan select
// dialog's actions and the result of the order/lot change dialog.
#include "CQResGanttV.h"

#include <gtest/gtest.h>
#include <string.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CQHint.h"
#include "GXGridParam.h"
#include "QVGridStart.h"
#include "ResGanttChecks.h"
#include "WinModalScript.h"

namespace {

// Clears the field first, then copies at most N - 1 bytes, so the result stays terminated and no
// bytes of an older code are left behind it. A longer string is cut without notice. The source
// must not lie inside the field itself, because the clearing runs before the copy.
template <size_t N>
void CmSet(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

// ---- the availability table ---------------------------------------------------------------------

// A summary from the counters c1 .. c7 (selected, external, not time-fixed, time-fixed,
// resource-fixed, quantity-fixed, fully fixed), writable, and the first bar in state 1.
QVResCmdSummary CmSel(int c1, int c2 = 0, int c3 = 0, int c4 = 0, int c5 = 0, int c6 = 0, int c7 = 0, BOOL w = TRUE) {
  QVResCmdSummary s;
  s.bWritable = w;
  s.c.nSelected = c1;
  s.c.nExternal = c2;
  s.c.nNotTimeFixed = c3;
  s.c.nTimeFixed = c4;
  s.c.nResourceFixed = c5;
  s.c.nQuantityFixed = c6;
  s.c.nFullyFixed = c7;
  // The facts below are derived from the selected count alone and do not follow the other
  // counters. CmSel(1, 0, 0, 1) counts a time-fixed job but still says chFixed 'U', so a case that
  // depends on the letter of the bar has to set it through CmWith. Likewise CmSel(2) still means
  // one lot, with nLotKeys 1.
  s.bBar = c1 > 0;
  s.nState = c1 > 0 ? 1 : 0;
  s.chFixed = 'U';
  s.bAllStateOne = c1 > 0;
  s.bAllOrderRoots = s.bOneLotCode = c1 > 0;
  s.nLotKeys = c1 > 0 ? 1 : 0;
  return s;
}

// Takes the summary by value and returns the changed copy, so a case can adjust a few facts inside
// the table initializer without affecting another case.
template <class F>
QVResCmdSummary CmWith(QVResCmdSummary s, F f) {
  f(s);
  return s;
}

// One row of the table: the command, the selection it is asked about, and the expected answer. The
// check value is compared with nCheck as it stands, so 0 (unchecked) and -1 (the rule sets no
// check mark) are different results. A toggle over externals expects 0 even while it is disabled.
struct CmCase {
  const char* what;
  UINT id;
  QVResCmdSummary s;
  BOOL enable;
  int check;  // -1: not touched
};

}  // namespace

TEST(ResGanttCommandRules, EveryRuleAgainstSelections) {
  auto ro = [](QVResCmdSummary& s) { s.bWritable = FALSE; };
  // The returned lambda captures the letter by value because it is called after this function has
  // returned. The same holds for the two makers below.
  auto fixed = [](char ch) { return [ch](QVResCmdSummary& s) { s.chFixed = ch; }; };
  // Keeps bAllStateOne in step with nState: state(2) also clears it, as a selection of one bar in
  // state 2 would.
  auto state = [](int n) { return [n](QVResCmdSummary& s) { s.nState = n; s.bAllStateOne = n == 1; }; };
  // Sets the job number together with the two answers of the division rules, which are plain
  // inputs here. How those answers come about is tested in RulesOfUndoingADivision.
  auto split = [](int n, BOOL all, BOOL part) {
    return [=](QVResCmdSummary& s) { s.nJobNumber = n; s.bUnsplitAll = all; s.bUnsplitPartial = part; };
  };
  auto omm = [](QVResCmdSummary& s) { s.nOrderMadeMode = 1; };
  // Cases are grouped by rule, and a rule with both a menu and a toolbar id has cases for both,
  // for instance 33048 and 9153. To read one: CmSel(2, 0, 1, 1) is two selected jobs, no external,
  // one not time-fixed and one time-fixed, so the time toggle is enabled and checked. A new rule
  // needs at least one case that enables it and one that shows what disables it.
  const CmCase cases[] = {
      // confirm / unconfirm
      {"confirm: a U and an F", 32820, CmSel(2, 0, 1, 1, 1, 1, 1), TRUE, -1},
      {"confirm: one F and one external", 32820, CmSel(2, 1, 0, 1, 1, 1, 1), FALSE, -1},
      {"confirm: only externals", 32820, CmSel(2, 2), FALSE, -1},
      {"confirm: nothing selected", 32820, CmSel(0), FALSE, -1},
      {"unconfirm: a time-fixed job", 32821, CmSel(1, 0, 0, 1), TRUE, -1},
      {"unconfirm: an external job", 32821, CmSel(1, 1), TRUE, -1},
      {"unconfirm: only U jobs", 32821, CmSel(2, 0, 2), FALSE, -1},
      // kind toggles, all kinds
      {"time: checked with a time-fixed job", 33048, CmSel(2, 0, 1, 1), TRUE, 1},
      {"time toolbar: unchecked without", 9153, CmSel(1, 0, 1), TRUE, 0},
      {"time: only externals", 33048, CmSel(2, 2), FALSE, 0},
      {"resource: checked", 33049, CmSel(1, 0, 1, 0, 1), TRUE, 1},
      {"resource toolbar", 9154, CmSel(1, 0, 1), TRUE, 0},
      {"quantity: checked", 33050, CmSel(1, 0, 1, 0, 0, 1), TRUE, 1},
      {"quantity toolbar: only externals", 9155, CmSel(1, 1), FALSE, 0},
      {"all kinds", 33051, CmSel(2, 1, 1), TRUE, -1},
      {"all kinds: only externals", 33051, CmSel(1, 1), FALSE, -1},
      {"no kinds", 33052, CmSel(1, 0, 1), TRUE, -1},
      {"external: off without the parameter", 33145, CmSel(1, 0, 0, 1, 1, 1, 1), FALSE, 0},
      {"external: an F job", 33145, CmWith(CmSel(1, 0, 0, 1, 1, 1, 1), [](QVResCmdSummary& s) { s.nExtConfirmOpe = 1; }),
       TRUE, 0},
      {"external: checked with an external job", 33145,
       CmWith(CmSel(1, 1), [](QVResCmdSummary& s) { s.nExtConfirmOpe = 1; }), TRUE, 1},
      {"external: a U job", 33145, CmWith(CmSel(1, 0, 1), [](QVResCmdSummary& s) { s.nExtConfirmOpe = 1; }), FALSE, 0},
      {"confirm all", 32861, CmSel(0), TRUE, -1},
      {"unconfirm all", 32862, CmSel(0), TRUE, -1},
      // job edits
      {"reschedule", 33189, CmSel(1, 0, 1), TRUE, -1},
      {"reschedule: nothing selected", 33189, CmSel(0), FALSE, -1},
      {"change: one internal bar", 32843, CmSel(1, 0, 1), TRUE, -1},
      {"change: an external bar", 32843, CmSel(1, 1), FALSE, -1},
      {"change: two bars", 32843, CmSel(2, 0, 2), FALSE, -1},
      {"move: one C bar", 33084, CmWith(CmSel(1, 0, 0, 1), fixed('C')), TRUE, -1},
      {"move: one F bar", 33084, CmWith(CmSel(1, 0, 0, 1, 1, 1, 1), fixed('F')), FALSE, -1},
      {"move: one bar in state 2", 33084, CmWith(CmSel(1, 0, 1), state(2)), FALSE, -1},
      {"move: several, time- and resource-fixed", 33084, CmSel(2, 0, 0, 1, 1), FALSE, -1},
      {"move: several, time-fixed", 33084, CmSel(2, 0, 1, 1), TRUE, -1},
      {"move: several, one not in state 1", 33084, CmWith(CmSel(2, 0, 2), [](QVResCmdSummary& s) { s.bAllStateOne = FALSE; }),
       FALSE, -1},
      {"move: several with an F", 33084, CmSel(2, 0, 1, 1, 1, 1, 1), FALSE, -1},
      {"split: a B bar", 32851, CmWith(CmSel(1, 0, 1, 0, 1, 1), fixed('B')), TRUE, -1},
      {"split: a C bar", 32851, CmWith(CmSel(1, 0, 0, 1), fixed('C')), FALSE, -1},
      {"split: an external bar", 32851, CmWith(CmSel(1, 1), fixed('3')), FALSE, -1},
      {"split: a sub-resource bar", 32851, CmWith(CmSel(1, 0, 1), state(3)), FALSE, -1},
      {"split: two bars", 32851, CmSel(2, 0, 2), FALSE, -1},
      {"unsplit all: a split job", 32860, CmWith(CmSel(1, 0, 1), split(2, TRUE, FALSE)), TRUE, -1},
      {"unsplit all: not a split job", 32860, CmWith(CmSel(1, 0, 1), split(0, TRUE, FALSE)), FALSE, -1},
      {"unsplit all: a time-fixed split job in the set", 32860, CmWith(CmSel(1, 0, 1), split(2, FALSE, FALSE)), FALSE, -1},
      {"unsplit part: split job 2 of 3", 32852, CmWith(CmSel(1, 0, 1), split(2, TRUE, TRUE)), TRUE, -1},
      {"unsplit part: split job 1", 32852, CmWith(CmSel(1, 0, 1), split(1, TRUE, TRUE)), FALSE, -1},
      {"unsplit part: the last split job", 32852, CmWith(CmSel(1, 0, 1), split(3, TRUE, FALSE)), FALSE, -1},
      {"left: none time-fixed", 32853, CmSel(2, 0, 2), TRUE, -1},
      {"left toolbar: one time-fixed", 32825, CmSel(2, 0, 1, 1), FALSE, -1},
      {"right: an external", 32854, CmSel(2, 1, 1), FALSE, -1},
      {"right toolbar", 32824, CmSel(1, 0, 1), TRUE, -1},
      {"order/lot change: read-only", 33157, CmWith(CmSel(1, 0, 1), ro), TRUE, -1},
      {"order/lot change: nothing selected", 33157, CmSel(0), FALSE, -1},
      {"result: a main bar", 32845, CmSel(1, 0, 1), TRUE, -1},
      {"result: a sub-resource bar", 32845, CmWith(CmSel(1, 0, 1), state(2)), FALSE, -1},
      {"result: a sub-resource bar, allowed", 32845,
       CmWith(CmSel(1, 0, 1), [](QVResCmdSummary& s) { s.nState = 2; s.nSubResResultEdit = 1; }), TRUE, -1},
      {"lot constraint: two lots", 32870, CmWith(CmSel(2, 0, 2), [](QVResCmdSummary& s) { s.nLotKeys = 2; }), TRUE, -1},
      {"lot constraint: one lot", 32870, CmSel(2, 0, 2), FALSE, -1},
      {"lot constraint: three lots", 32870, CmWith(CmSel(3, 0, 3), [](QVResCmdSummary& s) { s.nLotKeys = 3; }), FALSE, -1},
      // selection and display
      {"lot select", 32847, CmSel(1, 1), TRUE, -1},
      {"lot select toolbar: nothing", 32822, CmSel(0), FALSE, -1},
      {"lot narrowing: set", 33192, CmWith(CmSel(0), [](QVResCmdSummary& s) { s.bLotNarrowing = TRUE; }), TRUE, 1},
      {"lot narrowing: a bar", 32878, CmSel(1, 0, 1), TRUE, 0},
      {"lot narrowing: nothing", 33192, CmSel(0), FALSE, 0},
      {"select all", 33078, CmWith(CmSel(0), ro), TRUE, -1},
      {"main select", 33141, CmSel(1, 0, 1), TRUE, -1},
      {"sub select: nothing", 33142, CmSel(0), FALSE, -1},
      {"main deselect", 33143, CmSel(1, 0, 1), TRUE, -1},
      {"sub deselect", 33144, CmSel(1, 0, 1), TRUE, -1},
      {"hide above: set", 32883, CmWith(CmSel(0), [](QVResCmdSummary& s) { s.bHideAbove = TRUE; }), TRUE, 1},
      {"hide above", 32883, CmSel(0), TRUE, 0},
      {"previous job", 33046, CmWith(CmSel(1, 0, 1), [](QVResCmdSummary& s) { s.bHasPrevBar = TRUE; }), TRUE, -1},
      {"previous job: none", 33046, CmSel(1, 0, 1), FALSE, -1},
      {"next job", 33047, CmWith(CmSel(1, 0, 1), [](QVResCmdSummary& s) { s.bHasNextBar = TRUE; }), TRUE, -1},
      {"next job: two bars", 33047, CmWith(CmSel(2, 0, 2), [](QVResCmdSummary& s) { s.bHasNextBar = TRUE; }), FALSE, -1},
      {"lot Gantt", 33056, CmSel(0), TRUE, -1},
      {"lot Gantt toolbar", 32879, CmSel(0), FALSE, -1},
      {"anchor jumps", 33163, CmSel(0), TRUE, -1},
      {"stock graph link", 33080, CmSel(0), TRUE, -1},
      {"stock graph link: parameter 0", 33080, CmWith(CmSel(0), [](QVResCmdSummary& s) { s.bStockLink = FALSE; }), FALSE, -1},
      {"load graph link: parameter 0", 33150, CmWith(CmSel(0), [](QVResCmdSummary& s) { s.bLoadLink = FALSE; }), FALSE, -1},
      {"load graph find: a data row", 33149, CmWith(CmSel(0), [](QVResCmdSummary& s) { s.nHitRow = 2; }), TRUE, -1},
      {"load graph find: the scale", 33149, CmWith(CmSel(0), [](QVResCmdSummary& s) { s.nHitRow = 1; }), FALSE, -1},
      {"stock narrowing", 33159, CmSel(1, 1), TRUE, -1},
      {"today", 33193, CmWith(CmSel(0), ro), TRUE, -1},
      {"work pattern: a data cell", 33054, CmWith(CmSel(0), [](QVResCmdSummary& s) { s.nHitKind = 3; }), TRUE, -1},
      {"work pattern: a header", 33054, CmWith(CmSel(0), [](QVResCmdSummary& s) { s.nHitKind = 4; }), FALSE, -1},
      {"dated work pattern", 33180, CmWith(CmSel(0), ro), TRUE, -1},
      {"extension: a time column", 32884,
       CmWith(CmSel(0), [](QVResCmdSummary& s) { s.nHitRow = 3; s.nHitCol = 8; s.nFrozenCols = 6; }), TRUE, -1},
      {"extension: a text column", 32884,
       CmWith(CmSel(0), [](QVResCmdSummary& s) { s.nHitRow = 3; s.nHitCol = 2; s.nFrozenCols = 6; }), FALSE, -1},
      {"select dialog", 33053, CmSel(0), TRUE, -1},
      // made to order and masters
      {"swap: two roots of one order", 33196, CmWith(CmSel(2, 0, 2), omm), TRUE, -1},
      {"swap: without the mode", 33196, CmSel(2, 0, 2), FALSE, -1},
      {"swap: two orders", 33196, CmWith(CmSel(2, 0, 2), [&](QVResCmdSummary& s) { omm(s); s.bOneLotCode = FALSE; }), FALSE, -1},
      {"swap: a divided job", 33196, CmWith(CmSel(2, 0, 2), [&](QVResCmdSummary& s) { omm(s); s.bAllOrderRoots = FALSE; }),
       FALSE, -1},
      {"insert process", 33197, CmWith(CmSel(1, 0, 1), omm), TRUE, -1},
      {"insert process: a split job", 33197, CmWith(CmSel(1, 0, 1), [&](QVResCmdSummary& s) { omm(s); s.nJobNumber = 1; }), FALSE,
       -1},
      {"delete process: a lot number", 33198, CmWith(CmSel(1, 0, 1), [&](QVResCmdSummary& s) { omm(s); s.nLotNumber = 2; }),
       FALSE, -1},
      {"duplicate order: three jobs of one order", 33200, CmWith(CmSel(3, 0, 3), omm), TRUE, -1},
      {"delete order: two orders", 33199, CmWith(CmSel(2, 0, 2), [&](QVResCmdSummary& s) { omm(s); s.bOneLotCode = FALSE; }),
       FALSE, -1},
      {"simple add", 33236, CmSel(0), TRUE, -1},
      {"simple delete: nothing selected", 33237, CmSel(0), FALSE, -1},
      {"capability", 33207, CmWith(CmSel(1, 1), omm), TRUE, -1},
      {"capability: without the mode", 33207, CmSel(1, 1), FALSE, -1},
      {"resource duplicate: a data cell", 33238, CmWith(CmSel(0), [](QVResCmdSummary& s) { s.nHitKind = 3; }), TRUE, -1},
      {"resource duplicate: outside", 33238, CmSel(0), FALSE, -1},
      {"search", 32775, CmWith(CmSel(0), ro), TRUE, -1},
      {"help", 57670, CmWith(CmSel(0), ro), TRUE, -1},
  };
  // The checks are EXPECT, not ASSERT, so one run reports each failing case by its text.
  for (const CmCase& c : cases) {
    const QVCmdState st = ResGanttCommandState(c.id, c.s);
    EXPECT_TRUE(st.bKnown) << c.what;
    EXPECT_EQ(c.enable, st.bEnable) << c.what;
    EXPECT_EQ(c.check, st.nCheck) << c.what;
  }
  EXPECT_FALSE(ResGanttCommandState(32818, CmSel(1)).bKnown) << "a frame command is left to the frame";
}

TEST(ResGanttCommandRules, ReadOnlyDisablesEveryEditButChange) {
  // A selection for which every editing command would be available with write access.
  QVResCmdSummary s = CmSel(1, 0, 1);
  // These facts open the groups that a plain selection leaves closed: the parameter for the
  // external toggle, the mode for the made-to-order commands, and hit kind 3 for the work pattern
  // and resource duplicate commands. The job number has to stay 0, since insert process refuses a
  // split job.
  s.nExtConfirmOpe = 1;
  s.c.nTimeFixed = 0;
  s.c.nQuantityFixed = 1;  // unconfirm and external need some kind
  s.nOrderMadeMode = 1;
  s.nJobNumber = 0;
  s.nHitKind = 3;
  // Undoing a division (32860, 32852) and the lot constraint (32870) are not listed, because this
  // one summary cannot enable them: the first two need a split job number, which insert process
  // forbids, and the last needs two lots. Add an id here only if the summary above enables it,
  // otherwise the first loop fails.
  const UINT edits[] = {32820, 32821, 33048, 33049, 33050, 9153, 9154, 9155, 33051, 33052, 33145, 32861,
                        32862, 33189, 33084, 32851, 32853, 32825, 32854, 32824, 32845, 33054, 33053, 33197,
                        33198, 33200, 33199, 33236, 33237, 33207, 33238};
  // The control run: the commands must be enabled before write access is taken away. Without it, a
  // command disabled for some other reason would pass the read-only loop and prove nothing.
  for (UINT id : edits) EXPECT_TRUE(ResGanttCommandState(id, s).bEnable) << id << " with write access";
  s.bWritable = FALSE;
  for (UINT id : edits) EXPECT_FALSE(ResGanttCommandState(id, s).bEnable) << id << " read-only";
  EXPECT_TRUE(ResGanttCommandState(32843, s).bEnable) << "変更... stays available";
  for (UINT id : {33157u, 33078u, 32847u, 33141u, 33193u, 32883u})
    EXPECT_TRUE(ResGanttCommandState(id, s).bEnable) << id << " is not an edit";
}

TEST(ResGanttCommandRules, RulesOfUndoingADivision) {
  // Deques, because the maps and p1 to p3 keep raw pointers to the elements. push_back on a deque
  // leaves existing elements where they are, while a growing vector would move them and leave
  // those pointers dangling.
  std::deque<_job> jobs;
  std::deque<_result> results;
  CMapStringToPtr mJobs, mResults;
  auto add = [&](int n, char ch) {
    _job j = {};
    // The split job code is the code of the undivided job with its last four digits replaced by
    // the split number: "L1:001:P1:1:0000" with 2 gives "L1:001:P1:1:0002". The rules find the
    // other split jobs of the set through codes of this form.
    CmSet(j.JOBCODE, ResGanttSplitJobCode("L1:001:P1:1:0000", n));
    j.JOBNUMBER = n;
    j.FIXEDFLAG[0] = ch;
    jobs.push_back(j);
    // The map gets the address of the copy in the deque, not of the local j, which is gone when
    // the lambda returns.
    mJobs.SetAt(jobs.back().JOBCODE, &jobs.back());
    return &jobs.back();
  };
  _job* p1 = add(1, 'U');
  _job* p2 = add(2, 'B');
  _job* p3 = add(3, 'U');
  EXPECT_EQ(CString("L1:001:P1:1:0003"), ResGanttSplitJobCode(p1->JOBCODE, 3));
  EXPECT_EQ(CString(), ResGanttSplitJobCode("abc", 1)) << "a code too short has no split jobs";
  // ch2 is the letter given to split job 2, result3 says whether split job 3 has a result, and job
  // is the one the undo is asked for. In the 'C' case, asked for job 2, the whole set is refused
  // but the part is allowed: the time-fixed letter sits on the asked job itself, not on job 3
  // after it.
  struct {
    const char* what;
    char ch2;
    bool result3;
    const _job* job;
    BOOL all, part;
  } cases[] = {
      {"internal split jobs", 'B', false, p2, TRUE, TRUE},
      {"the first split job: no part", 'B', false, p1, TRUE, FALSE},
      {"the last split job: no following split job", 'B', false, p3, TRUE, FALSE},
      {"a time-fixed split job", 'C', false, p2, FALSE, TRUE},
      {"an external split job", '3', false, p3, FALSE, FALSE},
      {"a split job with a result", 'U', true, p2, FALSE, FALSE},
  };
  for (const auto& c : cases) {
    // The cases share the three jobs, so the letter and the result map are set afresh in each
    // pass. Older results stay in the deque, but the rules cannot see them once the map is
    // emptied.
    p2->FIXEDFLAG[0] = c.ch2;
    mResults.RemoveAll();
    if (c.result3) {
      results.push_back(_result{});
      CmSet(results.back().JOBCODE, p3->JOBCODE);
      mResults.SetAt(p3->JOBCODE, &results.back());
    }
    EXPECT_EQ(c.all, ResGanttUnsplitAllowed(*c.job, TRUE, &mJobs, &mResults)) << c.what;
    EXPECT_EQ(c.part, ResGanttUnsplitAllowed(*c.job, FALSE, &mJobs, &mResults)) << c.what;
  }
  // Without split job 1 the rule for the whole set holds; a job that is no split job has none.
  p2->FIXEDFLAG[0] = 'U';
  // The last case left a result for split job 3 in the map. It has to go first, or the expectation
  // for the whole set would fail because of the result and say nothing about the missing job 1.
  mResults.RemoveAll();
  // Takes the job out of the lookup only; the object stays in the deque, so p1 remains a valid
  // pointer.
  mJobs.RemoveKey(p1->JOBCODE);
  EXPECT_TRUE(ResGanttUnsplitAllowed(*p3, TRUE, &mJobs, &mResults));
  _job whole = {};
  CmSet(whole.JOBCODE, "L1:001:P1:1:0000");
  EXPECT_FALSE(ResGanttUnsplitAllowed(whole, TRUE, &mJobs, &mResults));
}

// ---- the commands in a real view -------------------------------------------------------------------
namespace {

// Owns the grid parameter object as a plain member, so that it outlives the views, which are
// destroyed with the frame in TearDown.
class CCmDoc : public CDocument {
public:
  CGXGridParam m_param;
};

// A view over hand-made rows and bars (no engine): the JOB modified marks and the updates
// of the other views are counted, the order/lot marks recorded.
class CCmView : public CQResGanttV {
  DECLARE_DYNCREATE(CCmView)
public:
  // Rows, bars and the job map point straight at the elements of these deques, so elements may be
  // appended but not erased, and the containers must not be exchanged for vectors.
  std::deque<_job> m_jobs;
  std::deque<_resource> m_res;
  std::deque<_order> m_orders;
  std::deque<_lot> m_lots;
  CMapStringToPtr m_mapJobs, m_mapEmpty;
  BOOL m_bWritable = TRUE;
  int m_nJobModified = 0;
  int m_nOrderMarks = 0, m_nLotMarks = 0;

  void OnInitialUpdate() override {
    // The parameter object has to be in place before the base class sets up the grid. FALSE tells
    // the grid not to delete it, since it is a member of the document and not a heap object of its
    // own.
    if (auto* pDoc = dynamic_cast<CCmDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CQResGanttV::OnInitialUpdate();
  }
  BOOL GetSource(QVResGanttSource& src) {
    // Only jobs can be looked up. The other sources share one empty map, so such a lookup finds
    // nothing instead of meeting a null map. A test that needs an order or a lot sets m_pOrder or
    // m_pLot on the bar itself.
    src.pJobs = &m_mapJobs;
    src.pJobRes = src.pResources = src.pProcesses = src.pOrders = src.pLots = src.pResults = &m_mapEmpty;
    src.pItems = src.pSpecs = src.pCustomers = &m_mapEmpty;
    return TRUE;
  }
  BOOL IsPlanWritable() { return m_bWritable; }
  void MarkJobModified() { ++m_nJobModified; }
  void MarkOrderLotModified(BOOL bOrders, BOOL bLots) {
    m_nOrderMarks += bOrders ? 1 : 0;
    m_nLotMarks += bLots ? 1 : 0;
  }

  // Stores the resource in the deque first and gives the row the address of that copy. The row is
  // handed to the model and not deleted here. Type "M" makes a main resource row and "S" a
  // sub-resource row. The order of the calls fixes the bar positions that Select and States use.
  CQResGanttObj* Row(const char* code, const char* type = "M") {
    _resource r = {};
    CmSet(r.RESCODE, code);
    CmSet(r.RESTYPE, type);
    m_res.push_back(r);
    CQResGanttObj* pRow = new CQResGanttObj;
    pRow->Allocate(20);
    pRow->SetResource(&m_res.back());
    Model().AdoptRow(pRow);
    return pRow;
  }
  // A bar of a job (made once per code) whose segments have the given kinds.
  CQResourceLst* Bar(CQResGanttObj* pRow, const char* code, char chFixed, const char* lot = "L1",
                     const char* kinds = "M", char chAssign = '1') {
    // A code that exists already reuses its job, so a main bar and a sub-resource bar of one job
    // share the same letter and lot. In that case chFixed, lot and chAssign are ignored; the
    // values of the first call count. New jobs get lot number 1 and job number 0.
    void* p = NULL;
    _job* pJob = NULL;
    if (m_mapJobs.Lookup(code, p)) {
      pJob = static_cast<_job*>(p);
    } else {
      _job j = {};
      CmSet(j.JOBCODE, code);
      CmSet(j.LOTCODE, lot);
      j.LOTNUMBER = 1;
      j.FIXEDFLAG[0] = chFixed;
      j.ASSIGNFLAG[0] = chAssign;
      m_jobs.push_back(j);
      pJob = &m_jobs.back();
      m_mapJobs.SetAt(code, pJob);
    }
    CQResourceLst* pBar = pRow->NewBar();
    pBar->m_pJob = pJob;
    pBar->m_pResource = pRow->m_pResource;
    // One segment per character, in order. The kind of the first one decides the selection state a
    // bar gets from lot select: "f" leads to 3, "s" to 4 and "M" to 1.
    for (const char* k = kinds; *k; ++k) {
      QVResSegment* pSeg = pRow->NewSegment();
      pSeg->chKind = *k;
      pBar->AddSegment(pSeg);
    }
    return pBar;
  }
  // One letter per job in the order the jobs were first made, so a job with bars on two rows
  // appears once. Compare States, which counts bars.
  std::string Letters() {
    std::string s;
    for (const _job& j : m_jobs) s += j.FIXEDFLAG[0];
    return s;
  }
  // One digit per bar, row by row, with hidden bars included, so the string keeps its length and a
  // digit's index is the position Select takes. It works because the selection states are single
  // digits.
  std::string States() {
    std::string s;
    for (INT_PTR i = 0; i < Model().Rows().GetSize(); ++i)
      for (int b = 0; b < Model().Rows()[i]->m_nBars; ++b)
        s += static_cast<char>('0' + Model().Rows()[i]->m_pBars[b].m_nSelect);
    return s;
  }
  // Selects the bars whose positions (in row order) are given, as clicks on their first
  // segments do.
  void Select(std::initializer_list<int> positions) {
    int n = 0;
    for (INT_PTR i = 0; i < Model().Rows().GetSize(); ++i)
      for (int b = 0; b < Model().Rows()[i]->m_nBars; ++b, ++n) {
        CQResourceLst* pBar = &Model().Rows()[i]->m_pBars[b];
        // Each bar is cleared before the toggle, so the toggle starts from an unselected bar
        // whatever the previous selection was. Positions run on across rows: with three bars in
        // the first row, position 3 is the first bar of the second.
        pBar->m_nSelect = 0;
        for (int want : positions)
          if (want == n) Model().ToggleBar(pBar, pBar->GetSegment(0));
      }
    // The states were written to the bars directly, past the model, so its counters must be
    // rebuilt before a command rule reads them.
    Model().RecountSelection();
    rgtest::ExpectBoardInvariants(*this, "a selection");
  }
  // Goes through the message map like a menu pick. MFC asks for the command state first and drops
  // a disabled command, so a test that wants the action in spite of the rules must call the method
  // directly. SendMessage returns after the command is done, so its effects can be checked at
  // once.
  void Command(UINT nId) { SendMessage(WM_COMMAND, nId); }
  // The base processing is passed in as a callback, so the checker surrounds each message the view
  // gets. The callback must name the base class; a plain WindowProc would call this override again
  // without end.
  LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override {
    return rgtest::CheckedWindowProc(*this, nMessage,
                                     [&] { return CQResGanttV::WindowProc(nMessage, wParam, lParam); });
  }

  // What this view answers of the program's side; the rest is the program's.
  struct Host : public CQResGanttV::QVProgramHost {
    explicit Host(CCmView& v) : QVProgramHost(v), m_v(v) { v.SetHost(this); }
    ~Host() { m_v.SetHost(NULL); }
    CCmView& m_v;
    BOOL GetSource(QVResGanttSource& src) override { return m_v.GetSource(src); }
    BOOL IsPlanWritable() override { return m_v.IsPlanWritable(); }
    void MarkJobModified() override { m_v.MarkJobModified(); }
    void MarkOrderLotModified(BOOL bOrders, BOOL bLots) override { m_v.MarkOrderLotModified(bOrders, bLots); }
  };
  // Must stay the last member. It is then built after the jobs, maps and counters it answers from,
  // and destroyed before them. The default initializer is needed because the frame creates the
  // view through its runtime class, without constructor arguments.
  Host m_host{*this};
};
IMPLEMENT_DYNCREATE(CCmView, CQResGanttV)

// Another view of the document that counts its updates.
class CCmOtherView : public CView {
  DECLARE_DYNCREATE(CCmOtherView)
public:
  // Counts from the creation of the view and is not reset, so the tests save the number before a
  // command and compare the difference.
  int m_nUpdates = 0;
  LPARAM m_lLastHint = -1;
  int m_nLastKind = 0;
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
    // Only the plain update and the hint 777 (the grid tells its views of cell changes too).
    if (lHint != QV_HINT_NUMBER && (lHint != 0 || pHint != NULL)) return;
    ++m_nUpdates;
    m_lLastHint = lHint;
    CQHint* p = QVHintOf(lHint, pHint);
    // A plain update carries no hint, which leaves the kind at 0; a kind from an earlier update
    // does not linger.
    m_nLastKind = p != NULL ? p->kind : 0;
  }
};
IMPLEMENT_DYNCREATE(CCmOtherView, CView)

// The command-state answer of the view's message map.
class CCmUI : public CCmdUI {
public:
  // bEnableSet tells a handler that answered "disabled" from no answer at all, which bEnabled
  // alone cannot. nCheck likewise stays -1 until a handler sets a check mark.
  BOOL bEnabled = FALSE, bEnableSet = FALSE;
  int nCheck = -1;
  // Does not call the base class, which expects a menu or a control to act on; here there is
  // neither.
  void Enable(BOOL bOn) override {
    bEnabled = bOn;
    bEnableSet = TRUE;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int n) override { nCheck = n; }
};

class ResGanttCmdsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    // The document is a member of the fixture. By default an MFC document deletes itself when its
    // last view goes, which here would free memory that is not from the heap.
    m_doc.m_bAutoDelete = FALSE;
    // The frame is made with new but not deleted: an MFC frame window deletes itself when its
    // window is destroyed, so TearDown calls DestroyWindow and nothing more.
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, "resgantt cmds", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 400)));
    CCreateContext context;
    // The context attaches the new view to the document. This has to happen before
    // OnInitialUpdate, which takes the grid parameter from there, and it puts both views on one
    // document, so updates sent by the first reach the second.
    context.m_pCurrentDoc = &m_doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CCmView);
    v = static_cast<CCmView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(v != NULL);
    context.m_pNewViewClass = RUNTIME_CLASS(CCmOtherView);
    m_pOther = static_cast<CCmOtherView*>(m_pFrame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
    ASSERT_TRUE(m_pOther != NULL);
    m_pFrame->SetActiveView(v);
    m_pFrame->RecalcLayout();
    // Called by hand because the frame does not come from a document template, which would
    // otherwise send the initial update.
    v->OnInitialUpdate();
  }
  void TearDown() override {
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
  }
  // Asks for the command state the way MFC does before showing a menu. It also expects the view to
  // handle the id, so it cannot be used for a command the view should pass on.
  CCmUI Update(UINT nId) {
    CCmUI ui;
    ui.m_nID = nId;
    EXPECT_TRUE(v->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &ui, NULL)) << nId;
    rgtest::ExpectBoardInvariants(*v, "a command state");
    return ui;
  }
  CCmDoc m_doc;
  CFrameWnd* m_pFrame = NULL;
  CCmView* v = NULL;
  CCmOtherView* m_pOther = NULL;
};

}  // namespace

TEST_F(ResGanttCmdsTest, ConfirmTogglesThroughTheMessageMap) {
  CQResGanttObj* r = v->Row("R1");
  v->Bar(r, "J1", 'U');
  v->Bar(r, "J2", 'C');
  v->Bar(r, "J3", 'F');
  v->Bar(r, "J4", '3');
  // Quantity on 'U' gives '9', then 'U' again.
  v->Select({0});
  EXPECT_EQ(0, Update(33050).nCheck);
  v->Command(33050);
  EXPECT_EQ("9CF3", v->Letters());
  EXPECT_EQ(1, Update(33050).nCheck) << "the recount sees the quantity now";
  // The toolbar id runs the same toggle as the menu id 33050, so it undoes what that one did. The
  // two commands each changed a letter, hence two marks below.
  v->Command(9155);
  EXPECT_EQ("UCF3", v->Letters());
  EXPECT_EQ(2, v->m_nJobModified);
  // Time on 'C' and 'U' clears the time bit on both.
  v->Select({0, 1});
  // One of the two jobs is time-fixed, so the toggle counts as checked and this click switches
  // time off. J1 has nothing to clear and stays 'U', while J2 goes from 'C' to 'U'.
  v->Command(33048);
  EXPECT_EQ("UUF3", v->Letters());
  // External needs the parameter; on 'F' it gives '7', then 'F' again.
  v->Select({2});
  EXPECT_FALSE(Update(33145).bEnabled);
  v->ViewSettings().nExtConfirmOpe = 1;
  EXPECT_TRUE(Update(33145).bEnabled);
  v->Command(33145);
  EXPECT_EQ("UU73", v->Letters());
  EXPECT_EQ(1, Update(33145).nCheck);
  v->Command(33145);
  EXPECT_EQ("UUF3", v->Letters());
  // Kind toggles skip an external job unless it is the external toggle with the parameter.
  v->Select({3});
  v->ViewSettings().nExtConfirmOpe = 0;
  const int nMarks = v->m_nJobModified;
  v->Command(33049);
  EXPECT_EQ("UUF3", v->Letters());
  EXPECT_EQ(nMarks, v->m_nJobModified) << "nothing changed: nothing marked";
}

TEST_F(ResGanttCmdsTest, ConfirmAndAllKindsLeaveExternalJobsAlone) {
  CQResGanttObj* r = v->Row("R1");
  v->Bar(r, "J1", 'U');
  v->Bar(r, "J2", 'A');
  v->Bar(r, "J3", '5');
  v->Select({0, 1, 2});
  const int nBefore = m_pOther->m_nUpdates;
  // Confirm replaces a partial letter by 'F', and unconfirm then gives 'U'. J2 starts as 'A' and
  // does not get it back: the earlier kinds are not remembered.
  v->Command(32820);
  EXPECT_EQ("FF5", v->Letters());
  v->Command(32821);
  EXPECT_EQ("UU5", v->Letters());
  EXPECT_EQ(nBefore + 2, m_pOther->m_nUpdates);
  EXPECT_EQ(0, v->DragMode());
  v->Command(33051);
  EXPECT_EQ("FF5", v->Letters());
  // Only the external job selected: the command is disabled (a disabled command is not
  // carried out); run directly it still tells the views and marks nothing.
  v->Select({2});
  const int nMarks = v->m_nJobModified, nUpdates = m_pOther->m_nUpdates;
  EXPECT_FALSE(Update(32820).bEnabled);
  v->Command(32820);
  EXPECT_EQ(nUpdates, m_pOther->m_nUpdates);
  v->ConfirmSelection(TRUE);
  rgtest::ExpectBoardInvariants(*v, "confirm");
  EXPECT_EQ(nMarks, v->m_nJobModified);
  EXPECT_EQ(nUpdates + 1, m_pOther->m_nUpdates);
  v->Command(33052);
  EXPECT_EQ(nUpdates + 1, m_pOther->m_nUpdates) << "all kinds off changed nothing: no update";
}

TEST_F(ResGanttCmdsTest, ConfirmAllAsksAndSkipsUnassignedJobs) {
  CQResGanttObj* r = v->Row("R1");
  v->Bar(r, "J1", 'U', "L1", "M", '1');
  v->Bar(r, "J2", 'U', "L1", "M", '0');
  v->Bar(r, "J3", '2', "L1", "M", '1');
  v->Bar(r, "J4", 'C', "L1", "M", ' ');
  // The command blocks in the message box until it is answered, so the button click has to be
  // handed over beforehand as a script that runs while the box is open.
  auto answer = [&](UINT nId, int nButton) {
    RunModalScript(
        "全計画 確定/未確定 確認", [&]() -> INT_PTR { v->Command(nId); return IDOK; },
        [&](HWND hBox) { ClickDialogButton(hBox, nButton); });
  };
  answer(32861, IDNO);
  EXPECT_EQ("UU2C", v->Letters()) << "No changes nothing";
  EXPECT_EQ(0, v->m_nJobModified);
  // J2 with flag '0' and J4 with a blank flag both count as unassigned, so J4 keeps its 'C'. J3 is
  // external and keeps its '2' in both directions. The modified mark is made once per command, not
  // once per job.
  answer(32861, IDYES);
  EXPECT_EQ("FU2C", v->Letters()) << "only assigned jobs are confirmed";
  EXPECT_EQ(1, v->m_nJobModified);
  answer(32862, IDYES);
  EXPECT_EQ("UU2U", v->Letters()) << "unconfirm all does not look at ASSIGNFLAG";
  EXPECT_EQ(2, v->m_nJobModified);
}

TEST_F(ResGanttCmdsTest, SelectionCommands) {
  CQResGanttObj* main1 = v->Row("R1");
  CQResGanttObj* sub1 = v->Row("S1", "S");
  // Positions for Select and States: 0 to 2 are A1, B1 and A2 on the main row, 3 to 5 are A1, A2
  // and B1 on the sub-resource row. The second three share their jobs with the first three.
  v->Bar(main1, "A1", 'U', "LA");
  v->Bar(main1, "B1", 'U', "LB");
  v->Bar(main1, "A2", 'U', "LA", "f");
  v->Bar(sub1, "A1", 'U', "LA", "S");
  v->Bar(sub1, "A2", 'U', "LA", "s");
  v->Bar(sub1, "B1", 'U', "LB", "S");
  // Lot select: every bar of lot LA, by its first segment.
  v->Select({0});
  v->Command(32847);
  EXPECT_EQ("103140", v->States()) << "'f' gives 3, 's' 4, any other first segment 1";
  // Sub select: every sub-resource bar of a selected job.
  v->Select({0});
  v->Command(33142);
  EXPECT_EQ("100200", v->States());
  // Main select stops at the first bar it selects.
  v->Select({3, 5});
  // Both selected sub bars have a main bar, A1 at position 0 and B1 at 1, but the result marks
  // position 0 alone.
  v->Command(33141);
  EXPECT_EQ("100202", v->States());
  // Sub deselect: the selected sub bars of the selected lots.
  v->Command(33144);
  EXPECT_EQ("100000", v->States());
  // Select all: every bar not hidden.
  v->Model().Rows()[0]->m_pBars[1].m_bHidden = 1;
  v->Command(33078);
  EXPECT_EQ("103141", v->States());
  EXPECT_EQ(5, v->Model().SelCount());
  EXPECT_EQ(0, v->m_nJobModified) << "selecting is no edit";
  // Hide above: flips and clears every row's filter flag.
  main1->m_bFiltered = 1;
  v->Command(32883);
  EXPECT_EQ(1, v->IsHideAbove());
  EXPECT_EQ(0, main1->m_bFiltered);
  EXPECT_EQ(1, Update(32883).nCheck);
}

TEST_F(ResGanttCmdsTest, ReadOnlyViewDisablesEditsButChange) {
  CQResGanttObj* r = v->Row("R1");
  v->Bar(r, "J1", 'U');
  v->Select({0});
  v->m_bWritable = FALSE;
  for (UINT id : {32820u, 33048u, 33051u, 32861u, 33189u, 32851u, 32853u, 33053u, 33236u}) {
    const CCmUI ui = Update(id);
    EXPECT_TRUE(ui.bEnableSet) << id;
    EXPECT_FALSE(ui.bEnabled) << id;
  }
  // 変更... is not gated by write access (its dialog opens read-only).
  EXPECT_TRUE(Update(32843).bEnabled);
  EXPECT_FALSE(Update(32845).bEnabled);
  EXPECT_TRUE(Update(33078).bEnabled);
  // With write access the dialog commands are there as the rules allow them.
  v->m_bWritable = TRUE;
  // Nothing was selected anew since the read-only answers; the change of write access alone must
  // be enough to change the states.
  EXPECT_TRUE(Update(33189).bEnabled) << "reschedule has its handler";
  EXPECT_TRUE(Update(33084).bEnabled) << "移動...";
  EXPECT_TRUE(Update(32845).bEnabled) << "実績データ変更...";
  // A command the view does not know is left to the next target.
  CCmUI ui;
  ui.m_nID = 32818;
  EXPECT_FALSE(v->OnCmdMsg(32818, CN_UPDATE_COMMAND_UI, &ui, NULL));
}

// The states are made once per change of the selection or of the letters, and every such
// change is seen: a new selection, a confirm command.
TEST_F(ResGanttCmdsTest, StatesFollowEveryChangeOfTheSelection) {
  CQResGanttObj* r = v->Row("R1");
  v->Bar(r, "J1", 'U');
  v->Bar(r, "J2", 'F');
  v->Select({0});
  EXPECT_TRUE(Update(33084).bEnabled) << "one unconfirmed bar moves";
  EXPECT_TRUE(Update(32843).bEnabled);
  v->Select({1});
  EXPECT_FALSE(Update(33084).bEnabled) << "an F bar does not";
  v->Select({0, 1});
  EXPECT_FALSE(Update(32843).bEnabled) << "two bars";
  v->Select({0});
  EXPECT_TRUE(Update(33084).bEnabled);
  v->Command(32820);  // confirm: 'U' becomes 'F'
  EXPECT_EQ("FF", v->Letters());
  EXPECT_FALSE(Update(33084).bEnabled) << "the command's letter is seen";
  v->Command(32821);
  EXPECT_TRUE(Update(33084).bEnabled) << "and undone";
}

TEST_F(ResGanttCmdsTest, SelectDialogActionsActOnTheView) {
  CQResGanttObj* r1 = v->Row("R1");
  CQResGanttObj* r2 = v->Row("R2");
  // Both jobs start at 100, so in the first two actions the resource list alone decides: R1 is
  // listed and J2 on R2 stays untouched.
  v->Bar(r1, "J1", 'U')->m_pJob->JOBSTART = 100;
  v->Bar(r2, "J2", 'U')->m_pJob->JOBSTART = 100;
  CStringArray codes;
  codes.Add("R1");
  v->ApplyJobSelect(1, codes, 0, 0x7FFFFFFFFFFFFFFFLL);
  rgtest::ExpectBoardInvariants(*v, "a select dialog action");
  EXPECT_EQ("10", v->States());
  v->ApplyJobSelect('Q', codes, 0, 0x7FFFFFFFFFFFFFFFLL);
  rgtest::ExpectBoardInvariants(*v, "a select dialog action");
  EXPECT_EQ("9U", v->Letters());
  // The start 100 lies just below the period start 101. J1's resource is listed, so the period is
  // what keeps it out. The upper bound used in these calls is the largest 64-bit value, which
  // leaves the period open at its end.
  v->ApplyJobSelect('T', codes, 101, 0x7FFFFFFFFFFFFFFFLL);
  rgtest::ExpectBoardInvariants(*v, "a select dialog action");
  EXPECT_EQ("9U", v->Letters()) << "a job starting before the period is left alone";
}

TEST_F(ResGanttCmdsTest, OrderLotChangeResult) {
  CQResGanttObj* r = v->Row("R1");
  CQResourceLst* pBar = v->Bar(r, "J1", 'U');
  v->m_lots.push_back(_lot{});
  CmSet(v->m_lots.back().LOTCODE, "L1");
  v->m_lots.back().LOTNUMBER = 1;
  pBar->m_pLot = &v->m_lots.back();
  v->Select({0});
  const int nBefore = m_pOther->m_nUpdates;
  // The expected numbers are running totals, not counts per case, so the order of the cases
  // matters. The last case reports a changed lot only: the order marks stay at 1 from the case
  // before, the lot marks become 1 and the updates 2.
  struct {
    BOOL ok, orders, lots;
    int orderMarks, lotMarks, updates;
  } cases[] = {
      {FALSE, TRUE, TRUE, 0, 0, 0},  // cancel
      {TRUE, FALSE, FALSE, 0, 0, 0}, // OK, nothing changed
      {TRUE, TRUE, FALSE, 1, 0, 1},
      {TRUE, FALSE, TRUE, 1, 1, 2},
  };
  for (const auto& c : cases) {
    v->ApplyOrderEditResult(c.ok, c.orders, c.lots);
    rgtest::ExpectBoardInvariants(*v, "an order/lot change");
    EXPECT_EQ(c.orderMarks, v->m_nOrderMarks);
    EXPECT_EQ(c.lotMarks, v->m_nLotMarks);
    EXPECT_EQ(nBefore + c.updates, m_pOther->m_nUpdates);
  }
  EXPECT_EQ(QV_HINT_NUMBER, m_pOther->m_lLastHint);
  EXPECT_EQ(HINT_RELOAD, m_pOther->m_nLastKind);
}

TEST_F(ResGanttCmdsTest, OrderLotChangeThroughItsDialog) {
  CQResGanttObj* r = v->Row("R1");
  CQResourceLst* pBar = v->Bar(r, "J1", 'U');
  _order o = {};
  CmSet(o.LOTCODE, "L1");
  o.QTY = 10;
  _lot l = {};
  CmSet(l.LOTCODE, "L1");
  l.LOTNUMBER = 1;
  l.QTY = 10;
  pBar->m_pOrder = &o;
  pBar->m_pLot = &l;
  v->Select({0});
  const char* kCaption = "受注/ロットデータ変更  1 Order(s)/ 1 Lot(s)";
  auto run = [&](const std::function<void(HWND)>& script) {
    RunModalScript(
        kCaption, [&]() -> INT_PTR { v->Command(33157); return IDOK; }, script);
  };
  // Without write access the dialog opens read-only: OK is disabled, Cancel changes nothing.
  v->m_bWritable = FALSE;
  // Starts as TRUE so that the check below fails if the script does not run.
  BOOL bOkEnabled = TRUE;
  run([&](HWND hDlg) {
    bOkEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDOK));
    ClickDialogButton(hDlg, IDCANCEL);
  });
  EXPECT_FALSE(bOkEnabled);
  EXPECT_EQ(0, v->m_nLotMarks + v->m_nOrderMarks);
  // A new lot quantity: the lot is written, LOT marked, the views reload.
  v->m_bWritable = TRUE;
  const int nUpdates = m_pOther->m_nUpdates;
  // The order and the lot both start with quantity 10. Entering 7 must reach the lot through the
  // bar's pointer and leave the order at 10, so exactly one LOT mark and one reload follow.
  run([&](HWND hDlg) {
    ::SetDlgItemTextA(hDlg, 1293, "7");
    ClickDialogButton(hDlg, IDOK);
  });
  EXPECT_DOUBLE_EQ(7, l.QTY);
  EXPECT_DOUBLE_EQ(10, o.QTY);
  EXPECT_EQ(1, v->m_nLotMarks);
  EXPECT_EQ(0, v->m_nOrderMarks);
  EXPECT_EQ(nUpdates + 1, m_pOther->m_nUpdates);
  EXPECT_EQ(HINT_RELOAD, m_pOther->m_nLastKind);
  EXPECT_EQ(0, v->DragMode());
}

TEST_F(ResGanttCmdsTest, SummaryOfTheSelection) {
  CQResGanttObj* r = v->Row("R1");
  CQResGanttObj* s1 = v->Row("S1", "S");
  v->Bar(r, "L1:001:P:1:0001", 'U', "L1");
  v->Bar(r, "L1:001:P:1:0002", 'C', "L1");
  v->Bar(s1, "J9", 'U', "L2", "s");
  // Bar leaves the job number at 0, and the split rules need the real number, so it is set here to
  // match the last digits of the codes.
  v->m_jobs[0].JOBNUMBER = 1;
  v->m_jobs[1].JOBNUMBER = 2;
  v->Select({0, 1, 2});
  QVResCmdSummary s;
  v->BuildCommandSummary(s);
  rgtest::ExpectBoardInvariants(*v, "the summary");
  EXPECT_EQ(3, s.c.nSelected);
  EXPECT_EQ(1, s.c.nTimeFixed);
  EXPECT_EQ(2, s.nLotKeys);
  EXPECT_FALSE(s.bOneLotCode);
  EXPECT_FALSE(s.bAllStateOne) << "the 's' bar is in state 4";
  EXPECT_FALSE(s.bAllOrderRoots) << "lot number 1";
  // State and letter are those of the first selected bar: the 'C' of the second and the state 4 of
  // the third do not show here.
  EXPECT_EQ(1, s.nState);
  EXPECT_EQ('U', s.chFixed);
  EXPECT_FALSE(s.bUnsplitAll) << "the split rules are read for one bar only";
  // One split job selected: the set holds a time-fixed split job, so neither undo is allowed; without it both.
  v->Select({0});
  v->BuildCommandSummary(s);
  rgtest::ExpectBoardInvariants(*v, "the summary");
  EXPECT_FALSE(s.bUnsplitAll);
  // The second split job is not selected, yet its letter decides the answer for the first. 'C' is
  // time-fixed and blocks the undo of the whole set, 'B' does not. The letter is written directly
  // into the job, so the next summary has to read it again.
  v->m_jobs[1].FIXEDFLAG[0] = 'B';
  v->BuildCommandSummary(s);
  rgtest::ExpectBoardInvariants(*v, "the summary");
  EXPECT_TRUE(s.bUnsplitAll);
  EXPECT_FALSE(s.bUnsplitPartial) << "split job 1 has no part to undo";
  v->Select({1});
  // The same summary object is used again and still holds TRUE from the call before, so FALSE also
  // shows that old answers are cleared. The lot count, which this command needs, is still made.
  v->BuildCommandSummary(s, QVRG_LOT_CONSTRAINT);
  rgtest::ExpectBoardInvariants(*v, "the summary");
  EXPECT_FALSE(s.bUnsplitAll) << "not looked up for another command";
  EXPECT_EQ(1, s.nLotKeys);
}
