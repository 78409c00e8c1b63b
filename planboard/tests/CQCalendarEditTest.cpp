// Calendar and constraint edits of the resource Gantt on real data sets: the date-change
// time, a resource day's work pattern read from working periods and written as detailed
// calendar rows, the work pattern per date with its confirmed-day refusal and its growth
// failure, and the lot start constraint's add, update and delete with their log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "CQCalendarEdit.h"
#include "QVShellHooks.h"
#include "QVMtoRes.h"
#include "StoreFixture.h"

using namespace storetest;

namespace {

// Local time, like the calendar days under test; tm_isdst = -1 leaves daylight saving to the
// runtime, so the expected values hold in the time zone of the machine.
__time64_t CalAt(int y, int mo, int d, int h, int mi = 0) {
  struct tm t = {};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_isdst = -1;
  return _mktime64(&t);
}

// Runs the real edits on the real tables but replaces what reaches outside them: the engine call,
// both logs, the beep, the view notification and the detail dialog. Each is recorded or answered
// from a field the test sets.
class RecordingCalendarEdit : public CQCalendarEdit {
public:
  using CQCalendarEdit::CQCalendarEdit;
  std::vector<std::string> log, dayLog, engine;
  int nBeeps = 0, nNotified = 0, nEngineResult = 0;
  bool bDialogOk = false;
  _optioncalendar dialogRow = {};
  // Records "resource@time" and returns nEngineResult, so a test can play a failed engine run by
  // setting it to -1.
  int EngineReScheduleResDate(LPCSTR res, __time64_t t, char*) override {
    engine.push_back(std::string(res) + "@" + std::to_string(t));
    return nEngineResult;
  }
  void WritePlanLog(LPCSTR psz) override { log.push_back(psz); }
  void WriteDayLog(LPCSTR psz) override { dayLog.push_back(psz); }
  void Beep() override { ++nBeeps; }
  void NotifyViews(int) override { ++nNotified; }
  // Plays the detail dialog. Cancel leaves the row alone; OK keeps the period the caller proposed
  // and takes every other field from dialogRow, so a test must fill in the resource code there
  // too.
  BOOL AskDetailEntry(_optioncalendar& row) override {
    if (bDialogOk) {
      dialogRow.STARTDATETIME = row.STARTDATETIME;
      dialogRow.ENDDATETIME = row.ENDDATETIME;
      row = dialogRow;
    }
    return bDialogOk ? TRUE : FALSE;
  }
};

// Fields without a parameter stay zero. An empty shift code makes a detailed row; a row with a
// shift code stands for a shift pattern.
_optioncalendar CalRow(const char* res, __time64_t from, __time64_t to, double qty, const char* shift = "") {
  _optioncalendar r = {};
  SetText(r.RESCODE, res);
  SetText(r.SHIFTCODE, shift);
  r.STARTDATETIME = from;
  r.ENDDATETIME = to;
  r.QTY = qty;
  return r;
}

// Takes the expected text from the string resource, so the tests do not repeat its wording.
std::string CalLoaded(UINT id) {
  CString s;
  s.LoadString(id);
  return static_cast<LPCSTR>(s);
}

}  // namespace

class CalendarEditTest : public StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The small size lets AFailedGrowthRemovesNothing fill the option calendar to its capacity
    // with few rows. It is set before OpenBoth opens the stores.
    for (int t = 0; t < QVM_TYPES; ++t) SetTableSize(QVGetRecordTable(t).GetName(1), 20);
    for (const char* name : {"QV_JOB", "QV_ASSIGNRESOURCE", "QV_RESOURCEPLAN", "QV_ITEMPLAN", "QV_STOCKSUBINF"})
      SetTableSize(name, 20);
    OpenBoth(TRUE);
    // The key maps are attached to the opened stores before the edit object is made, which is
    // handed both stores and both maps.
    ASSERT_EQ(1, mkeys_.Attach(&master_, -1));
    ASSERT_EQ(1, dkeys_.Attach(&plan_, -1));
    edit_.reset(new RecordingCalendarEdit(master_, plan_, mkeys_, dkeys_));
  }
  void TearDown() override {
    // The edit object works on the stores, so it goes before the base class tears them down.
    edit_.reset();
    StoreTest::TearDown();
  }
  // Copies the rows in table order, which the tests rely on when they index the result. Being
  // copies, they do not follow later edits.
  std::vector<_optioncalendar> Rows(const char* res) {
    std::vector<_optioncalendar> out;
    for (int i = 0; i < master_.m_optioncalendar.GetCount(); ++i)
      if (std::string(master_.m_optioncalendar.GetAt(i)->RESCODE) == res) out.push_back(*master_.m_optioncalendar.GetAt(i));
    return out;
  }
  // A job occupies a resource only through its assignment row, so both are added; the keys are
  // rebuilt last, so that lookups see the two new rows.
  void AddJob(const char* code, const char* res, __time64_t from, __time64_t to, const char* fixed) {
    _job j = Job(code, "L1");
    j.JOBSTART = from;
    j.JOBEND = to;
    SetText(j.FIXEDFLAG, fixed);
    plan_.m_job.Add(j);
    plan_.m_assignresource.Add(Asr(code, res));
    dkeys_.Rebuild(-1);
  }
  // The row count followed by the raw bytes of all rows. Two equal results mean that no row was
  // added, removed, moved or changed.
  std::string OptionBytes() const {
    const CQShmTableBase* t = &master_.m_optioncalendar;
    return std::to_string(t->GetCount()) +
           std::string(static_cast<const char*>(t->m_pRecords), static_cast<size_t>(t->GetCount()) * t->m_nRecordSize);
  }

  CQMapKeyM mkeys_;
  CQMapKeyD dkeys_;
  std::unique_ptr<RecordingCalendarEdit> edit_;
  char changed_[0x4400] = {};
};

TEST(CalendarDayTest, DateChangeTimeAndDayWindows) {
  // A valid text gives its seconds, such as 30 x 60 + 15 = 1815 for 00:30:15. 24:00:00 is still
  // accepted and text after the eighth character is ignored. A short text, a field out of range,
  // letters or null give 0, a change at midnight.
  const struct {
    const char* text;
    int seconds;
  } offsets[] = {{"06:00:00", 21600}, {"08:00:00 and more", 28800}, {"24:00:00", 86400}, {"00:30:15", 1815},
                 {"", 0},           {"6:00", 0},                  {"25:00:00", 0},     {"10:61:00", 0},
                 {"10:00:60", 0},   {"ab:cd:ef", 0},              {nullptr, 0}};
  // A null pointer must not be streamed as text, hence the substitute in the message.
  for (const auto& c : offsets) EXPECT_EQ(c.seconds, CQCalendarEdit::DateChangeOffset(c.text)) << (c.text ? c.text : "null");

  // 06:00:00: a point at 03:00 on the 5th belongs to the 4th.
  EXPECT_EQ(CalAt(2026, 5, 4, 0), CQCalendarEdit::CalendarDay(CalAt(2026, 5, 5, 3), 21600));
  // 07:00 is past the change, so the point keeps its own date. CalendarDay gives the midnight of
  // the date without the offset, whereas DayWindow below includes it.
  EXPECT_EQ(CalAt(2026, 5, 5, 0), CQCalendarEdit::CalendarDay(CalAt(2026, 5, 5, 7), 21600));
  // 08:00:00: a point at 03:00 on 5 May lies in 4 May 08:00 .. 5 May 08:00.
  __time64_t s = 0, e = 0;
  CQCalendarEdit::DayWindow(CalAt(2026, 5, 5, 3), 28800, s, e);
  EXPECT_EQ(CalAt(2026, 5, 4, 8), s);
  EXPECT_EQ(CalAt(2026, 5, 5, 8), e);
}

TEST(CalendarDayTest, WorkPatternOfADayFromWorkingPeriods) {
  const __time64_t day = CalAt(2026, 5, 4, 0);
  // The label is set but not compared; only times and capacity count here.
  auto period = [](__time64_t a, __time64_t b, double cap) {
    QVWorkPeriod p;
    p.tStart = a;
    p.tEnd = b;
    p.dCapacity = cap;
    p.strLabel = "W";
    return p;
  };
  struct Want {
    int start, end;
    double cap;
  };
  // Periods may come unsorted and may reach beyond the day: 22:00 on the 3rd to 06:00 on the 4th
  // is cut to 0 to 21600. Gaps after the first period and the rest of the day become entries of
  // capacity 0, but the time before the first period gets none: "two shifts" starts at 08:00. A
  // day that no period touches gives an empty pattern.
  const struct {
    const char* name;
    std::vector<QVWorkPeriod> periods;
    std::vector<Want> want;
  } cases[] = {
      {"two shifts",
       {period(CalAt(2026, 5, 4, 13), CalAt(2026, 5, 4, 17), 1), period(CalAt(2026, 5, 4, 8), CalAt(2026, 5, 4, 12), 1)},
       {{8 * 3600, 12 * 3600, 1}, {12 * 3600, 13 * 3600, 0}, {13 * 3600, 17 * 3600, 1}, {17 * 3600, 86400, 0}}},
      {"whole day", {period(CalAt(2026, 5, 3, 0), CalAt(2026, 5, 6, 0), 2)}, {{0, 86400, 2}}},
      {"night shifts across midnight",
       {period(CalAt(2026, 5, 3, 22), CalAt(2026, 5, 4, 6), 1), period(CalAt(2026, 5, 4, 22), CalAt(2026, 5, 5, 6), 1)},
       {{0, 6 * 3600, 1}, {6 * 3600, 22 * 3600, 0}, {22 * 3600, 86400, 1}}},
      {"another day only", {period(CalAt(2026, 5, 5, 8), CalAt(2026, 5, 5, 12), 1)}, {}},
  };
  for (const auto& c : cases) {
    // 3723 seconds is 01:02:03, so the function has to find the start of the day itself.
    const std::vector<QVWorkPatternEntry> got = CQCalendarEdit::GetDayWorkPattern(day + 3723, c.periods);
    // A fatal check, since the loop below indexes the wanted entries by the size of the result.
    ASSERT_EQ(c.want.size(), got.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(c.want[i].start, got[i].nStart) << c.name << " " << i;
      EXPECT_EQ(c.want[i].end, got[i].nEnd) << c.name << " " << i;
      EXPECT_EQ(c.want[i].cap, got[i].dCapacity) << c.name << " " << i;
    }
  }
}

TEST_F(CalendarEditTest, SettingADayWorkPattern) {
  const __time64_t day = CalAt(2026, 5, 4, 0), next = CalAt(2026, 5, 5, 0);
  master_.m_optioncalendar.Add(CalRow("R1", CalAt(2026, 5, 4, 9), CalAt(2026, 5, 4, 10), 1));   // inside: replaced
  master_.m_optioncalendar.Add(CalRow("R1", CalAt(2026, 5, 5, 9), CalAt(2026, 5, 5, 10), 1));   // next day: kept
  master_.m_optioncalendar.Add(CalRow("R2", CalAt(2026, 5, 4, 9), CalAt(2026, 5, 4, 10), 1));   // other resource: kept
  // Only the start, 08:00, is given; nEnd stays 0. The entry is expected to run to the next
  // midnight, and the time before it to be filled with a row of quantity 0.
  QVWorkPatternEntry e = {};
  e.nStart = 8 * 3600;
  e.dCapacity = 1;
  strcpy(e.szLabel, "day");
  std::vector<QVWorkPeriod> periods(1);
  periods[0].tStart = CalAt(2026, 5, 3, 0);
  periods[0].tEnd = CalAt(2026, 5, 7, 0);
  // 5000 seconds is 01:23:20, a point inside the day; the rows written must still start at
  // midnight.
  EXPECT_EQ(0, edit_->SetDayWorkPattern(day + 5000, "R1", &e, 1, &periods));
  EXPECT_TRUE(edit_->Applied());
  const std::vector<_optioncalendar> rows = Rows("R1");
  // The kept row of 5 May comes first and the new rows follow it: 00:00 to 08:00 without work,
  // then 08:00 to 24:00 with quantity 1. The replaced row at 09:00 is gone.
  ASSERT_EQ(3u, rows.size());
  EXPECT_EQ(CalAt(2026, 5, 5, 9), rows[0].STARTDATETIME);
  EXPECT_EQ(day, rows[1].STARTDATETIME);
  EXPECT_EQ(CalAt(2026, 5, 4, 8), rows[1].ENDDATETIME);
  EXPECT_EQ(0, rows[1].QTY);
  EXPECT_EQ(CalAt(2026, 5, 4, 8), rows[2].STARTDATETIME);
  EXPECT_EQ(next, rows[2].ENDDATETIME);
  EXPECT_EQ(1, rows[2].QTY);
  EXPECT_STREQ("day", rows[2].COMMENTS);
  EXPECT_EQ(1u, Rows("R2").size());
  ASSERT_EQ(2u, periods.size());  // the period across the day is cut around it
  // The period from 3 to 7 May becomes 3 to 4 May and 5 to 7 May; 4 May itself is left out of the
  // list.
  EXPECT_EQ(day, periods[0].tEnd);
  EXPECT_EQ(next, periods[1].tStart);
  EXPECT_TRUE(master_.GetControlBlock()->nFlags & QV_FLAG_DATACHANGED);

  // No entries: the whole day without work.
  edit_->SetDayWorkPattern(day, "R2", nullptr, 0, nullptr);
  const std::vector<_optioncalendar> r2 = Rows("R2");
  // The single row that R2 had at 09:00 is replaced, not kept beside the new one.
  ASSERT_EQ(1u, r2.size());
  EXPECT_EQ(day, r2[0].STARTDATETIME);
  EXPECT_EQ(next, r2[0].ENDDATETIME);
  EXPECT_EQ(0, r2[0].QTY);
}

TEST_F(CalendarEditTest, AFailedGrowthRemovesNothing) {
  const __time64_t day = CalAt(2026, 5, 4, 0);
  // Fills the table so that the edit has to grow it. All these rows lie in the edited day, so an
  // edit that removed the old rows before growing would lose every one of them.
  while (master_.m_optioncalendar.GetCount() < master_.m_optioncalendar.GetCapacity())
    master_.m_optioncalendar.Add(CalRow("R1", CalAt(2026, 5, 4, 9), CalAt(2026, 5, 4, 10), 1));
  const std::string before = OptionBytes();
  FailAfter(Fault::SizeFile, 0);
  QVWorkPatternEntry e = {};
  e.nStart = 8 * 3600;
  e.dCapacity = 1;
  edit_->SetDayWorkPattern(day, "R1", &e, 1, nullptr);
  EXPECT_FALSE(edit_->Applied());
  // Find returns 0 only when the message starts with this text; the file name after the bracket is
  // left open.
  EXPECT_EQ(0, edit_->LastError().Find("Creation of temporary file[")) << (LPCSTR)edit_->LastError();
  EXPECT_TRUE(before == OptionBytes());
  // The same full table again, now failing at a later kind of call and through the other entry
  // point. No engine run may follow an edit that wrote nothing.
  FailAfter(Fault::CreateMapping, 0);
  EXPECT_FALSE(edit_->SetDatePattern(QVCAL_CMD_HOLIDAY, "R1", CalAt(2026, 5, 4, 12), "", "", changed_));
  EXPECT_TRUE(before == OptionBytes());
  EXPECT_TRUE(edit_->engine.empty());
}

TEST_F(CalendarEditTest, WorkPatternPerDate) {
  const __time64_t day = CalAt(2026, 5, 4, 0), next = CalAt(2026, 5, 5, 0);
  // A time no calendar day holds changes nothing.
  EXPECT_FALSE(edit_->SetDatePattern(QVCAL_CMD_HOLIDAY, "R1", -(1LL << 62), "", "", changed_));
  EXPECT_EQ(0, master_.m_optioncalendar.GetCount());
  // A holiday replaces the day's shift-pattern row.
  master_.m_optioncalendar.Add(CalRow("R1", day, day + 1, 1, "S1"));
  // The shift-pattern row lasts one second from midnight and does not contain 12:00; it is
  // replaced because it belongs to the same day.
  ASSERT_TRUE(edit_->SetDatePattern(QVCAL_CMD_HOLIDAY, "R1", CalAt(2026, 5, 4, 12), "", "", changed_));
  std::vector<_optioncalendar> rows = Rows("R1");
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ(CalLoaded(IDS_QCAL_HOLIDAY), std::string(rows[0].COMMENTS));
  EXPECT_EQ(day, rows[0].STARTDATETIME);
  EXPECT_EQ(next, rows[0].ENDDATETIME);
  EXPECT_EQ(0, rows[0].QTY);
  // The engine is given the start of the day, not the 12:00 passed in. An empty date-change text
  // puts that start at midnight.
  EXPECT_EQ("R1@" + std::to_string(day), edit_->engine.back());
  EXPECT_EQ(1, *plan_.m_job.m_pModified);

  // 33187 empties a day holding two overlapping rows; a failed engine call marks no plan table.
  master_.m_optioncalendar.Add(CalRow("R1", CalAt(2026, 5, 4, 20), CalAt(2026, 5, 5, 2), 1));
  *plan_.m_job.m_pModified = 0;
  edit_->nEngineResult = -1;
  // The call still succeeds: the calendar edit stands although the engine failed. The row from
  // 20:00 to 02:00 is removed whole, not cut at midnight.
  ASSERT_TRUE(edit_->SetDatePattern(QVCAL_CMD_NONE, "R1", CalAt(2026, 5, 4, 12), "", "", changed_));
  EXPECT_TRUE(Rows("R1").empty());
  EXPECT_EQ(0, *plan_.m_job.m_pModified);
  // Back to success for the steps that follow.
  edit_->nEngineResult = 0;

  // Date change 08:00:00, a point at 03:00 on 5 May: the shift row of 4 May 08:00.
  ASSERT_TRUE(edit_->SetDatePattern(QVCAL_CMD_SHIFT_FIRST + 2, "R1", CalAt(2026, 5, 5, 3), "08:00:00", "S3", changed_));
  rows = Rows("R1");
  ASSERT_EQ(1u, rows.size());
  // 03:00 lies before the 08:00 change, so the day is the one that began on 4 May at 08:00. The
  // shift row marks that start and lasts one second; the shift code says which pattern applies.
  EXPECT_EQ(CalAt(2026, 5, 4, 8), rows[0].STARTDATETIME);
  EXPECT_EQ(CalAt(2026, 5, 4, 8) + 1, rows[0].ENDDATETIME);
  EXPECT_STREQ("S3", rows[0].SHIFTCODE);
  EXPECT_EQ(1, rows[0].QTY);

  // "&Others...": cancelled changes nothing, OK writes the dialog's row.
  const std::string before = OptionBytes();
  EXPECT_FALSE(edit_->SetDatePattern(QVCAL_CMD_OTHERS, "R1", CalAt(2026, 5, 5, 3), "08:00:00", "", changed_));
  EXPECT_TRUE(before == OptionBytes());
  edit_->bDialogOk = true;
  // The recorder hands back dialogRow whole except for the period, so without this the row would
  // be stored under an empty resource code.
  SetText(edit_->dialogRow.RESCODE, "R1");
  edit_->dialogRow.QTY = 0.5;
  ASSERT_TRUE(edit_->SetDatePattern(QVCAL_CMD_OTHERS, "R1", CalAt(2026, 5, 5, 3), "08:00:00", "", changed_));
  rows = Rows("R1");
  // Still one row: the dialog's row has replaced the S3 shift row of the same day.
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ(0.5, rows[0].QTY);
  // The period proposed to the dialog is the whole window, from 4 May 08:00 to 5 May 08:00.
  EXPECT_EQ(CalAt(2026, 5, 5, 8), rows[0].ENDDATETIME);
}

TEST_F(CalendarEditTest, ADayWithATimeConfirmedJobIsRefused) {
  for (const char* fixed : {"E", "F", "6", "7"}) {
    // Clears the job of the previous round, so that each letter is tested alone; AddJob then
    // rebuilds the keys.
    plan_.m_job.RemoveAll();
    plan_.m_assignresource.RemoveAll();
    AddJob("L1:001:P:1:0001", "R1", CalAt(2026, 5, 4, 10), CalAt(2026, 5, 4, 11), fixed);
    // Taken anew in each round, because the edit of R2 at the end of a round does change the
    // table.
    const std::string before = OptionBytes();
    // A new recorder per letter starts its beep count and logs at zero.
    RecordingCalendarEdit e(master_, plan_, mkeys_, dkeys_);
    EXPECT_FALSE(e.SetDatePattern(QVCAL_CMD_HOLIDAY, "R1", CalAt(2026, 5, 4, 12), "", "", changed_)) << fixed;
    EXPECT_EQ(1, e.nBeeps) << fixed;
    ASSERT_EQ(1u, e.log.size()) << fixed;
    EXPECT_EQ(CalLoaded(IDS_QCAL_CONFIRMED_DAY), e.log[0]);
    EXPECT_TRUE(before == OptionBytes()) << fixed;
    EXPECT_TRUE(e.engine.empty());
    // Another resource's day is free.
    EXPECT_TRUE(e.SetDatePattern(QVCAL_CMD_HOLIDAY, "R2", CalAt(2026, 5, 4, 12), "", "", changed_)) << fixed;
  }
  plan_.m_job.RemoveAll();
  plan_.m_assignresource.RemoveAll();
  // The counter-case: a job at the same time on the same resource, but with the letter C, does not
  // block the day.
  AddJob("L1:001:P:1:0001", "R1", CalAt(2026, 5, 4, 10), CalAt(2026, 5, 4, 11), "C");
  EXPECT_TRUE(edit_->SetDatePattern(QVCAL_CMD_HOLIDAY, "R1", CalAt(2026, 5, 4, 12), "", "", changed_));
}

TEST_F(CalendarEditTest, LotStartConstraintAddUpdateDelete) {
  _lotstartconstrain rec = {};
  SetText(rec.LOTCODE, "L2");
  rec.LOTNUMBER = 1;
  SetText(rec.ITEMCODE, "P");
  SetText(rec.PREVLOTCODE, "L1");
  rec.PREVLOTNUMBER = 2;
  SetText(rec.RESERVE1, "1ES");
  // Deleting an absent record is no error, but it leaves neither a log line nor a notification:
  // the counts at the end cover only the three calls that changed something.
  EXPECT_EQ(QVLSC_NOTHING, edit_->ApplyLotStartConstraint(rec, TRUE));  // nothing to delete
  EXPECT_EQ(0, master_.m_lotstartconstrain.GetCount());
  EXPECT_EQ(QVLSC_ADDED, edit_->ApplyLotStartConstraint(rec, FALSE));
  // The lots, numbers and item stay the same and only RESERVE1 differs, so the next call must find
  // the stored record and overwrite it instead of adding a second one.
  SetText(rec.RESERVE1, "1SS");
  EXPECT_EQ(QVLSC_UPDATED, edit_->ApplyLotStartConstraint(rec, FALSE));
  ASSERT_EQ(1, master_.m_lotstartconstrain.GetCount());
  EXPECT_STREQ("1SS", master_.m_lotstartconstrain.GetAt(0)->RESERVE1);
  EXPECT_EQ(QVLSC_DELETED, edit_->ApplyLotStartConstraint(rec, TRUE));
  EXPECT_EQ(0, master_.m_lotstartconstrain.GetCount());
  // The preceding lot comes first, with numbers padded to three digits: PREVLOTNUMBER 2 shows as
  // [002]. RESERVE1 is not part of the line.
  const std::vector<std::string> want = {
      "ロット開始制約レコード 追加 [L1][002] [L2][001][P]",
      "ロット開始制約レコード 更新 [L1][002] [L2][001][P]",
      "ロット開始制約レコード 削除 [L1][002] [L2][001][P]",
  };
  EXPECT_EQ(want, edit_->dayLog);
  EXPECT_EQ(3, edit_->nNotified);
  EXPECT_TRUE(master_.GetControlBlock()->nFlags & QV_FLAG_DATACHANGED);
}

TEST_F(CalendarEditTest, EditorsOfOtherPartsSayTheyAreNotAvailable) {
  // The plain class is needed here, since the recorder overrides AskDetailEntry and would hide its
  // message.
  CQCalendarEdit edit(master_, plan_, mkeys_, dkeys_);
  _lot a = {}, b = {};
  CPromptScript prompts(IDOK);
  QVNotAvailableText(TRUE);
  EXPECT_FALSE(edit.OpenCalendarSheet("R1", CalAt(2026, 5, 5, 3), "06:00:00"));
  EXPECT_FALSE(edit.OpenWorkPattern("R1", CalAt(2026, 5, 5, 3)));
  EXPECT_FALSE(edit.EditLotStartConstraint(a, b));
  _optioncalendar row = {};
  EXPECT_FALSE(edit.AskDetailEntry(row));
  // One message per call, in the order of the calls above, which the index into texts relies on.
  ASSERT_EQ(4, prompts.GetCount());
  const char* texts[] = {"カレンダー設定... : not available", "個別勤務パターン... : not available",
                         "ロット開始制約変更... : not available", "&Others... : not available"};
  // Only the beginning of each message is compared.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(0, prompts.GetText(i).Find(texts[i])) << i;
  EXPECT_EQ(0, master_.m_lotstartconstrain.GetCount());
}

TEST(CalendarDayTest, ExtensionCommandTexts) {
  _job job = Job("L1:001:P:1:0001", "L1", "ITEM9");
  CString texts[3];
  // With a job the texts are its code, its item and the resource; the time, 0 here, does not
  // appear.
  CQCalendarEdit::ExtensionTexts(&job, "R1", 0, texts);
  EXPECT_STREQ("L1:001:P:1:0001", texts[0]);
  EXPECT_STREQ("ITEM9", texts[1]);
  EXPECT_STREQ("R1", texts[2]);
  // Without a job the texts are the resource and the time. The array still holds the first call's
  // values, so the check for an empty third text shows that the old "R1" is cleared.
  CQCalendarEdit::ExtensionTexts(nullptr, "R2", CalAt(2026, 5, 4, 13, 5), texts);
  EXPECT_STREQ("R2", texts[0]);
  EXPECT_STREQ("2026/05/04 13:05:00", texts[1]);
  EXPECT_STREQ("", texts[2]);
}
