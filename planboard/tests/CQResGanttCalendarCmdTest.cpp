// The calendar commands of the resource Gantt from its context menu in a real window over real
// data sets: the work pattern per date of the day under the right-click point (a holiday
// replaces a shift row, "レコード削除" empties the day, the date-change time moves the day, a
// day with a job confirmed in time is refused with log line 6576 and a beep), the data-changed
// bit, the calendar sheet and work pattern on the day of the point, and the lot start
// constraint of the two lots of the selection. The table rules themselves are
// CQCalendarEditTest's.
#include <gtest/gtest.h>

#include <time.h>

#include <memory>
#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "QVBoardHooks.h"
#include "QVGridStart.h"
#include "QVMtoRes.h"
#include "QVShell.h"
#include "QVShellHooks.h"
#include "ResGanttTestView.h"
#include "StoreFixture.h"

using namespace rgtest;
using namespace storetest;

namespace {

// What the edits asked of the engine, the plan log and the speaker.
struct CalCmdRecord {
  std::vector<std::string> engine, log;
  int nBeeps = 0;
  bool bConstraintOk = false;
  _lotstartconstrain constraint = {};
  std::vector<std::string> lots;  // the two lots the constraint dialog was opened on
};

class CalCmdEdit : public CQCalendarEdit {
public:
  CalCmdEdit(CQVelkm& m, CQVelkd& p, CQMapKeyM& mk, CQMapKeyD& dk, CalCmdRecord& rec)
      : CQCalendarEdit(m, p, mk, dk), m_rec(rec) {}
  int EngineReScheduleResDate(LPCSTR res, __time64_t t, char*) override {
    m_rec.engine.push_back(std::string(res) + "@" + std::to_string(t));
    return 0;
  }
  void WritePlanLog(LPCSTR psz) override { m_rec.log.push_back(psz); }
  void WriteDayLog(LPCSTR psz) override { m_rec.log.push_back(psz); }
  void Beep() override { ++m_rec.nBeeps; }
  void NotifyViews(int) override {}
  BOOL AskLotStartConstraint(const _lot& first, const _lot& second, _lotstartconstrain& rec, BOOL& bDelete) override {
    m_rec.lots = {first.LOTCODE, second.LOTCODE};
    rec = m_rec.constraint;
    bDelete = FALSE;
    return m_rec.bConstraintOk ? TRUE : FALSE;
  }

private:
  CalCmdRecord& m_rec;
};

std::string CalCmdText(UINT id) {
  CString s;
  s.LoadString(id);
  return static_cast<LPCSTR>(s);
}

class ResGanttCalendarCmdTest : public StoreTest {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    StoreTest::SetUp();
    for (int t = 0; t < QVM_TYPES; ++t) SetTableSize(QVGetRecordTable(t).GetName(1), 20);
    for (const char* name : {"QV_JOB", "QV_ASSIGNRESOURCE", "QV_RESOURCEPLAN", "QV_ITEMPLAN", "QV_STOCKSUBINF"})
      SetTableSize(name, 40);
    OpenBoth(TRUE);
    ASSERT_EQ(1, mkeys_.Attach(&master_, -1));
    ASSERT_EQ(1, dkeys_.Attach(&plan_, -1));
    m_win.Create();
    v = m_win.v;
    // R1 and R2 work 08:00 - 17:00 on 4 and 5 May; J1 (lot L1) and J2 (lot L2) on R1 and J3
    // (lot L3) on R2 on 5 May.
    for (const char* r : {"R1", "R2"}) {
      v->Resource(r);
      for (int d : {4, 5}) v->Working(r, At(2026, 5, d, 8), At(2026, 5, d, 17));
    }
    v->Job("J1", "R1", At(2026, 5, 5, 9), At(2026, 5, 5, 10), "L1");
    v->Job("J2", "R1", At(2026, 5, 5, 11), At(2026, 5, 5, 12), "L2");
    v->Job("J3", "R2", At(2026, 5, 5, 13), At(2026, 5, 5, 14), "L3");
    _shifts s = {};
    Put(s.SHIFTCODE, "S1");
    v->m_shifts.push_back(s);
    v->GanttScale().bHideNonWork = 0;
    v->SetDataSets(&master_, &plan_);
    v->SetKeyMaps(&mkeys_, &dkeys_);
    v->m_makeEdit = [this]() { return new CalCmdEdit(master_, plan_, mkeys_, dkeys_, rec_); };
    m_win.Show(At(2026, 5, 4, 0), At(2026, 5, 5, 23));
  }
  void TearDown() override {
    m_win.Destroy();
    StoreTest::TearDown();
  }
  // A right click at a resource and time, then the command picked in the menu.
  void Pick(const char* res, QVGanttTime t, UINT nCommand) {
    v->m_nPick = nCommand;
    const CPoint pt = v->PointAt(res, t);
    v->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
  }
  std::vector<_optioncalendar> Rows(const char* res) {
    std::vector<_optioncalendar> out;
    for (int i = 0; i < master_.m_optioncalendar.GetCount(); ++i)
      if (std::string(master_.m_optioncalendar.GetAt(i)->RESCODE) == res) out.push_back(*master_.m_optioncalendar.GetAt(i));
    return out;
  }
  _optioncalendar Row(const char* res, QVGanttTime from, QVGanttTime to, double qty, const char* shift = "") {
    _optioncalendar r = {};
    Put(r.RESCODE, res);
    Put(r.SHIFTCODE, shift);
    r.STARTDATETIME = from;
    r.ENDDATETIME = to;
    r.QTY = qty;
    return r;
  }

  CQMapKeyM mkeys_;
  CQMapKeyD dkeys_;
  ResGanttWindow m_win;
  CTestView* v = NULL;
  CalCmdRecord rec_;
};

}  // namespace

TEST_F(ResGanttCalendarCmdTest, WorkPatternPerDateFromTheContextMenu) {
  const QVGanttTime day = At(2026, 5, 4, 0), next = At(2026, 5, 5, 0);
  // A holiday replaces the day's shift-pattern row, and the master data are marked changed.
  master_.m_optioncalendar.Add(Row("R1", day, day + 1, 1, "S1"));
  master_.GetControlBlock()->nFlags &= ~QV_FLAG_DATACHANGED;
  Pick("R1", At(2026, 5, 4, 12), 33169);
  std::vector<_optioncalendar> rows = Rows("R1");
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ(CalCmdText(IDS_QCAL_HOLIDAY), rows[0].COMMENTS);
  EXPECT_EQ(day, rows[0].STARTDATETIME);
  EXPECT_EQ(next, rows[0].ENDDATETIME);
  EXPECT_EQ((std::vector<std::string>{"R1@" + std::to_string(day)}), rec_.engine);
  EXPECT_TRUE(master_.GetControlBlock()->nFlags & QV_FLAG_DATACHANGED);
  EXPECT_TRUE(Rows("R2").empty());

  // "レコード削除" on a day with two overlapping rows leaves it empty.
  master_.m_optioncalendar.Add(Row("R1", At(2026, 5, 4, 20), At(2026, 5, 5, 2), 1));
  Pick("R1", At(2026, 5, 4, 12), 33187);
  EXPECT_TRUE(Rows("R1").empty());

  // Date change 08:00:00, a click at 03:00 on 5 May: the day from 4 May 08:00 to 5 May 08:00,
  // for a holiday and for the shift code the menu listed.
  v->SetDateSeparator("08:00:00");
  Pick("R2", At(2026, 5, 5, 3), 33169);
  rows = Rows("R2");
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ(At(2026, 5, 4, 8), rows[0].STARTDATETIME);
  EXPECT_EQ(At(2026, 5, 5, 8), rows[0].ENDDATETIME);
  Pick("R2", At(2026, 5, 5, 3), 33170);
  rows = Rows("R2");
  ASSERT_EQ(1u, rows.size());
  EXPECT_STREQ("S1", rows[0].SHIFTCODE);
  EXPECT_EQ(At(2026, 5, 4, 8), rows[0].STARTDATETIME);
  EXPECT_EQ(At(2026, 5, 4, 8) + 1, rows[0].ENDDATETIME);
  EXPECT_EQ(1, rows[0].QTY);
  // A shift item with no code behind it changes nothing.
  Pick("R2", At(2026, 5, 5, 3), 33171);
  EXPECT_EQ(1u, Rows("R2").size());
  EXPECT_EQ(4u, rec_.engine.size());
}

TEST_F(ResGanttCalendarCmdTest, ADayWithAJobConfirmedInTimeIsRefused) {
  for (const char* fixed : {"E", "F"}) {
    plan_.m_job.RemoveAll();
    plan_.m_assignresource.RemoveAll();
    _job j = Job("J9", "L9");
    j.JOBSTART = At(2026, 5, 5, 15);
    j.JOBEND = At(2026, 5, 5, 16);
    SetText(j.FIXEDFLAG, fixed);
    plan_.m_job.Add(j);
    plan_.m_assignresource.Add(Asr("J9", "R1"));
    dkeys_.Rebuild(-1);
    rec_ = CalCmdRecord();
    Pick("R1", At(2026, 5, 5, 9), 33169);
    EXPECT_EQ((std::vector<std::string>{CalCmdText(IDS_QCAL_CONFIRMED_DAY)}), rec_.log) << fixed;
    EXPECT_EQ(1, rec_.nBeeps) << fixed;
    EXPECT_TRUE(rec_.engine.empty()) << fixed;
    EXPECT_TRUE(Rows("R1").empty()) << fixed;
    // The other resource's day is free.
    Pick("R2", At(2026, 5, 5, 9), 33169);
    EXPECT_EQ(1u, rec_.engine.size()) << fixed;
    master_.m_optioncalendar.RemoveAll();
  }
}

namespace {
// What the calendar sheet's and the work pattern's openers were handed: "<dialog> <resource>
// %Y/%m/%d" and whether the board came along.
std::vector<std::string> g_calendarOpened;
BOOL RecordCalendarOpen(UINT nId, void* pArgs) {
  const QVBoardCalendarArgs* p = static_cast<const QVBoardCalendarArgs*>(pArgs);
  struct tm t = {};
  char sz[16] = {};
  __time64_t tDay = p->tDay;
  if (_localtime64_s(&t, &tDay) == 0) strftime(sz, sizeof(sz), "%Y/%m/%d", &t);
  g_calendarOpened.push_back(std::to_string(nId) + " " + p->pszResource + " " + sz + (p->pBoard ? " board" : ""));
  return FALSE;
}
BOOL RecordSheet(void* pArgs) { return RecordCalendarOpen(QVDLG_BOARD_CALENDAR_SHEET, pArgs); }
BOOL RecordWorkPattern(void* pArgs) { return RecordCalendarOpen(QVDLG_WORK_PATTERN, pArgs); }
}  // namespace

TEST_F(ResGanttCalendarCmdTest, CalendarSheetAndWorkPatternOpenOnTheDayOfThePoint) {
  g_calendarOpened.clear();
  QVRegisterDialog(QVDLG_BOARD_CALENDAR_SHEET, &RecordSheet);
  QVRegisterDialog(QVDLG_WORK_PATTERN, &RecordWorkPattern);
  CPromptScript prompts(IDOK);
  // A date-change time of 06:00:00 takes 03:00 on the 5th to the 4th for the sheet; the work
  // pattern takes the calendar day of the point and the board whose day it edits.
  v->SetDateSeparator("06:00:00");
  Pick("R2", At(2026, 5, 5, 3), 32856);
  Pick("R1", At(2026, 5, 5, 3), 33054);
  QVRegisterDialog(QVDLG_BOARD_CALENDAR_SHEET, NULL);
  QVRegisterDialog(QVDLG_WORK_PATTERN, NULL);
  EXPECT_EQ((std::vector<std::string>{"32856 R2 2026/05/04", "33054 R1 2026/05/05 board"}), g_calendarOpened);
  EXPECT_EQ(0, prompts.GetCount());
}

TEST_F(ResGanttCalendarCmdTest, LotStartConstraintOfTheTwoSelectedLots) {
  rec_.bConstraintOk = true;
  Put(rec_.constraint.LOTCODE, "L2");
  rec_.constraint.LOTNUMBER = 1;
  Put(rec_.constraint.ITEMCODE, "I1");
  Put(rec_.constraint.PREVLOTCODE, "L1");
  rec_.constraint.PREVLOTNUMBER = 1;
  // One lot or three lots: nothing is asked.
  for (auto jobs : {std::vector<const char*>{"J1"}, std::vector<const char*>{"J1", "J2", "J3"}}) {
    v->Model().ClearSelection();
    for (const char* j : jobs) v->BarOf(j)->m_nSelect = 1;
    v->Model().RecountSelection();
    v->SendMessage(WM_COMMAND, 32870, 0);
    EXPECT_TRUE(rec_.lots.empty());
  }
  v->SelectJobs({"J2", "J1"});
  master_.GetControlBlock()->nFlags &= ~QV_FLAG_DATACHANGED;
  v->SendMessage(WM_COMMAND, 32870, 0);
  EXPECT_EQ((std::vector<std::string>{"L1", "L2"}), rec_.lots);
  ASSERT_EQ(1, master_.m_lotstartconstrain.GetCount());
  EXPECT_STREQ("L1", master_.m_lotstartconstrain.GetAt(0)->PREVLOTCODE);
  EXPECT_EQ((std::vector<std::string>{"ロット開始制約レコード 追加 [L1][001] [L2][001][I1]"}), rec_.log);
  EXPECT_TRUE(master_.GetControlBlock()->nFlags & QV_FLAG_DATACHANGED);
}

TEST_F(ResGanttCalendarCmdTest, WorkPatternOfARowDay) {
  // R1 works 08:00 - 17:00 on 4 May: that entry, then the gap to the end of the day.
  std::vector<QVWorkPatternEntry> entries;
  ASSERT_EQ(2, v->GetDayWorkPattern(At(2026, 5, 4, 12), "R1", entries));
  EXPECT_EQ(8 * 3600, entries[0].nStart);
  EXPECT_EQ(17 * 3600, entries[0].nEnd);
  EXPECT_EQ(1, entries[0].dCapacity);
  EXPECT_EQ(17 * 3600, entries[1].nStart);
  EXPECT_EQ(0, entries[1].dCapacity);
  EXPECT_EQ(0, v->GetDayWorkPattern(At(2026, 5, 4, 12), "R9", entries));
  // One entry from 10:00: the day's rows, and the row shows no period of that day any more.
  QVWorkPatternEntry e = {};
  e.nStart = 10 * 3600;
  e.dCapacity = 1;
  EXPECT_EQ(0, v->SetDayWorkPattern(At(2026, 5, 4, 0), "R1", &e, 1));
  const std::vector<_optioncalendar> rows = Rows("R1");
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ(At(2026, 5, 4, 10), rows[0].ENDDATETIME);
  EXPECT_EQ(0, rows[0].QTY);
  EXPECT_EQ(At(2026, 5, 5, 0), rows[1].ENDDATETIME);
  EXPECT_EQ(1, rows[1].QTY);
  EXPECT_EQ(0, v->GetDayWorkPattern(At(2026, 5, 4, 12), "R1", entries));
  EXPECT_EQ(2, v->GetDayWorkPattern(At(2026, 5, 5, 12), "R1", entries));  // the next day stays
  EXPECT_TRUE(master_.GetControlBlock()->nFlags & QV_FLAG_DATACHANGED);
}

TEST_F(ResGanttCalendarCmdTest, ANewOrderReselectsItsFirstThirtyJobs) {
  // The duplicated order N1 has 31 jobs; J1 and J3 are among the first 30, J2 is the 31st.
  for (int i = 0; i < 31; ++i) {
    const std::string code = i == 0 ? "J1" : i == 5 ? "J3" : i == 30 ? "J2" : "N1:" + std::to_string(i);
    plan_.m_job.Add(Job(code.c_str(), "N1"));
  }
  ASSERT_EQ(31, plan_.m_job.GetCount());
  v->Model().ClearSelection();
  v->ReselectOrderJobs("N1");
  EXPECT_EQ(1, v->BarOf("J1")->m_nSelect);
  EXPECT_EQ(1, v->BarOf("J3")->m_nSelect);
  EXPECT_EQ(0, v->BarOf("J2")->m_nSelect);
}
