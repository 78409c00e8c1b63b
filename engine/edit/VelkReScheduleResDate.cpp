// VelkReScheduleResDate.cpp - after the working pattern of one resource changed for one date:
// the resource's working time over that day is rebuilt from its detailed and base calendars,
// the jobs that overlap the day are taken off and placed again as one group.
// A failure of the group placement puts every plan table back as it was before the call.
#include "VelkEditFrame.h"
#include "VelkCalendar.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <time.h>

namespace {

// Copies of the plan tables the rebuild and the group placement write, put back on failure.
struct CPlanTablesBefore {
  // Held by reference, because PutBack works on the live plan and must run while that plan still
  // exists.
  CVelkPlan& plan;
  std::vector<_job> jobs;
  std::vector<_lot> lots;
  std::vector<_resourceplan> lines;
  std::vector<_itemplan> items;
  std::vector<_assignresource> rows;
  // Copies the rows in use, not the table's whole capacity, so an empty table gives an empty copy.
  template <class T> void Take(std::vector<T>& v) { v.assign(plan.Rows<T>(), plan.Rows<T>() + plan.Count<T>()); }
  template <class T> void Put(const std::vector<T>& v) {
    _velkslot* s = plan.Slot<T>();
    // The slot is looked up again instead of being remembered, since a table may have been given
    // other storage since the copy. One without records or with too little room is left as it
    // stands.
    if (s == NULL || s->pRecords == NULL || s->nCapacity < (int)v.size()) return;
    if (!v.empty()) memcpy(s->pRecords, v.data(), v.size() * sizeof(T));
    // Setting the count back also drops rows that were added after the copy was taken.
    s->nCount = (int)v.size();
  }
  explicit CPlanTablesBefore(CVelkPlan& p) : plan(p) {
    Take(jobs);
    Take(lots);
    Take(lines);
    Take(items);
    Take(rows);
  }
  // The rows go back first. The resource plans, item plans and indexes are then cleared and built
  // again, because they would otherwise still describe the failed edit.
  void PutBack() {
    Put(jobs);
    Put(lots);
    Put(lines);
    Put(items);
    Put(rows);
    plan.ClearResourcePlans();
    plan.ClearItemPlans();
    plan.FreePlanIndexes();
    plan.BuildPlanIndexes();
  }
};

// A calendar row applies by resource code, by "*" or by group. The test for an empty group keeps a
// row with a blank code from matching a resource that has no group.
template <size_t N> bool Applies(const char (&field)[N], const std::string& res, const std::string& group) {
  const std::string r = EditText(field, N);
  return r == res || r == "*" || (!group.empty() && r == group);
}

// The code may name one shift or a group of shifts, so a single calendar row can bring in several
// periods.
bool ShiftMatches(const _shifts& s, const std::string& code) {
  return EDIT_TEXT(s.SHIFTCODE) == code || EDIT_TEXT(s.SHIFTGROUPCODE) == code;
}

// Sunday is 1 and Saturday is 7, one more than tm_wday; 0 means the time could not be converted.
int WeekdayOf(__time64_t t) {
  struct tm v;
  if (_localtime64_s(&v, &t) != 0) return 0;
  return v.tm_wday + 1;
}

CString DayText(__time64_t t) { return CTime(t).Format("%x"); }
}  // namespace

// Returns 0 on success, -1 for a failed check or save, else the code of the group placement. The
// day begins exactly at t, which is not rounded to midnight here.
int CVelkPlan::ReScheduleResDate(const char* pszRes, __time64_t t, char* pChanged) {
  CEditFrame ef(*this, NULL);
  if (ef.Prepare() != 0 || pszRes == NULL) return -1;
  // Seconds after midnight at which the plan's day begins; the rebuild subtracts them to get back
  // to the calendar date.
  const long long u = VelkLocalTime::ParseClock(m_pParam->m_szTimeBucketDateSep);
  const std::string res = EditText(pszRes, VELK_CHANGED_ENTRY_BYTES);
  const _resource* pRes = FindResource(res.c_str());
  if (pRes == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_NO_RESOURCE, 0), res.c_str());
    return -1;
  }
  CTimeline* line = FindTimeline(res.c_str());
  if (line == NULL) {
    WriteLog(LoadMessage(IDS_VELK_EDIT_NO_TIMELINE, 0), res.c_str());
    return -1;
  }
  const __time64_t end = t + kEditDay;
  // Logs, beeps and hands the code back, but restores nothing: once the tables have been touched,
  // PutBack has to be called before it.
  auto fail = [&](int nResult) {
    WriteLog("Update Fail. [%s][%s]", (LPCSTR)DayText(t), res.c_str());
    Beep(MB_ICONEXCLAMATION);
    return nResult;
  };
  // The jobs whose span on the line overlaps the day, in line order.
  std::vector<_job*> jobs;
  // A job can have more than one entry on the line; the set makes it count once, at its first
  // entry.
  std::set<_job*> seen;
  for (const CTimelineEntry* e : *line) {
    if (e->rec.STATUS[0] != 'S' || (e->rec.TYPE[0] != 'M' && e->rec.TYPE[0] != 'S')) continue;
    _job* j = FindJob(EDIT_TEXT(e->rec.JOBCODE).c_str());
    if (j == NULL || !seen.insert(j).second) continue;
    const __time64_t s = j->JOBSTART, f = j->JOBEND;
    // The job starts in the day, ends in it, or covers it. For a day from 00:00 to 24:00, a job
    // from 22:00 the evening before until 02:00 passes the second test, while one that ends
    // exactly at 00:00 passes none.
    if (!((t <= s && s < end) || (t < f && f <= end) || (s <= t && f >= end))) continue;
    // Checked while nothing has been changed yet, so this return needs no PutBack.
    if (FindLot(EDIT_TEXT(j->LOTCODE).c_str(), j->LOTNUMBER) == NULL) {
      WriteLog(LoadMessage(IDS_VELK_EDIT_LOT_ERROR, 0), EDIT_TEXT(j->LOTCODE).c_str(), j->LOTNUMBER);
      return fail(-1);
    }
    jobs.push_back(j);
  }
  // Has to stand before the first removal; a later copy would already lack the jobs taken off.
  CPlanTablesBefore before(*this);
  // All jobs come off before the day is rebuilt. ASSIGNFLAG is read before it is set to "0", since
  // it decides whether there are time-line entries to remove.
  for (_job* j : jobs) {
    if (j->ASSIGNFLAG[0] == '1') RemoveJobFromTimelines(j, static_cast<CRemovedNeighbours*>(NULL));
    VelkCopyText(j->ASSIGNFLAG, sizeof j->ASSIGNFLAG, "0");
    RemoveJobItemPlans(j, FindLot(EDIT_TEXT(j->LOTCODE).c_str(), j->LOTNUMBER));
  }
  line = FindTimeline(res.c_str());
  if (line == NULL) {
    before.PutBack();
    return fail(-1);
  }
  RebuildWorkingDay(line, res, EDIT_TEXT(pRes->RESGROUPCODE), t, u);
  if (SaveResourcePlans() != 0 || SaveItemPlans() != 0) {
    before.PutBack();
    return fail(-1);
  }
  // Stays 0 when no job overlaps the day; then only the working time changes.
  int r = 0;
  if (!jobs.empty()) {
    // Codes are packed in zero-filled fields of 47 bytes, in line order, so job i starts at byte i
    // * 47.
    std::vector<char> codes(jobs.size() * 47, 0);
    for (size_t i = 0; i < jobs.size(); i++) VelkCopyText(&codes[i * 47], 47, EDIT_TEXT(jobs[i]->JOBCODE).c_str());
    const _lot* first = FindLot(EDIT_TEXT(jobs[0]->LOTCODE).c_str(), jobs[0]->LOTNUMBER);
    // The whole group is placed in the direction of its first job's lot, 2 for 'B' and 1
    // otherwise, even when the other lots differ.
    const int nDirection = first != NULL && first->LOTTYPE[0] == 'B' ? 2 : 1;
    r = MoveMultiJob(codes.data(), (int)jobs.size(), 0, NULL, nDirection, pChanged, 1);
    // Two results of the move ask for an insert instead, and r + 4 turns them into its direction:
    // -2 gives 2 and -3 gives 1.
    if (r == -2 || r == -3) r = InsertMultiJob(codes.data(), (int)jobs.size(), 0, NULL, r + 4, pChanged);
  }
  // Reported even when no job was moved, because the working time of this resource has changed.
  AddChangedResource(pChanged, res.c_str());
  if (r != 0) {
    before.PutBack();
    return fail(r);
  }
  WriteLog("%s [%s][%s]", LoadMessage(IDS_VELK_EDIT_UPDATED, 0), (LPCSTR)DayText(t), res.c_str());
  Beep(0);
  return 0;
}

// The working time of the day [t, t + 1 day) from the calendars: the detailed rows with a
// shift, else the base calendar of the weekday, then the detailed rows without a shift.
void CVelkPlan::RebuildWorkingDay(CTimeline* line, const std::string& res, const std::string& group, __time64_t t,
                                  long long u) {
  const __time64_t end = t + kEditDay;
  // The day is emptied first, so that the calendar periods are not laid over the old ones.
  CutWorkingPeriods(line, t, end, res.c_str());
  const _optioncalendar* opt = Rows<_optioncalendar>();
  const int nOpt = Count<_optioncalendar>();
  const _shifts* shifts = Rows<_shifts>();
  const int nShifts = Count<_shifts>();
  bool bAdded = false;
  for (int i = 0; i < nOpt; i++) {
    const _optioncalendar& o = opt[i];
    const std::string code = EDIT_TEXT(o.SHIFTCODE);
    // A shift row without a positive quantity is passed over, so it does not keep the base
    // calendar from being used.
    if (!Applies(o.RESCODE, res, group) || code.empty() || !(o.QTY > 0)) continue;
    for (int k = 0; k < nShifts; k++)
      if (ShiftMatches(shifts[k], code) &&
          AddShiftPeriod(&shifts[k], VelkLocalTime::Midnight(o.STARTDATETIME), res.c_str(), t, end, u, o.QTY) == 1)
        bAdded = true;
  }
  MergeWorkingPeriods(FindTimeline(res.c_str()), end);
  if (!bAdded) {
    // Taking off the day's start gives the calendar date: with days that begin at 06:00, t - u is
    // midnight of the same date.
    const int w = WeekdayOf(t - u);
    const _basecalendar* base = Rows<_basecalendar>();
    for (int i = 0, n = Count<_basecalendar>(); i < n; i++) {
      const _basecalendar& b = base[i];
      if (!Applies(b.RESCODE, res, group)) continue;
      const int a = WeekdayNumber(EDIT_TEXT(b.STARTDAYOFWEEK).c_str()), z = WeekdayNumber(EDIT_TEXT(b.ENDDAYOFWEEK).c_str());
      // A range may run over the end of the week: from 6 to 2 it covers 6, 7, 1 and 2, so weekday
      // 7 passes by w >= a and weekday 4 fails both tests.
      if (!(a <= z ? (a <= w && w <= z) : (w >= a || w <= z))) continue;
      const std::string code = EDIT_TEXT(b.SHIFTCODE);
      for (int k = 0; k < nShifts; k++)
        if (ShiftMatches(shifts[k], code)) AddShiftPeriod(&shifts[k], VelkLocalTime::Midnight(t - u), res.c_str(), t, end, u, b.QTY);
    }
    MergeWorkingPeriods(FindTimeline(res.c_str()), end);
  }
  // Rows without a shift come last because they override what the shifts gave. Each one cuts its
  // stretch out and fills it again only for a positive quantity, so a quantity of 0 leaves it
  // closed; where two rows overlap, the later one wins.
  for (int i = 0; i < nOpt; i++) {
    const _optioncalendar& o = opt[i];
    if (!Applies(o.RESCODE, res, group) || o.SHIFTCODE[0] != '\0') continue;
    const __time64_t s = o.STARTDATETIME, e = o.ENDDATETIME;
    if (!(s < end && e > t && s < e)) continue;
    // Only the part inside the day is touched: a row from 22:00 the evening before until 04:00
    // changes 00:00 to 04:00.
    const __time64_t from = s > t ? s : t, to = e < end ? e : end;
    CutWorkingPeriods(FindTimeline(res.c_str()), from, to, res.c_str());
    if (o.QTY > 0) AddWorkingPeriod(from, to, res.c_str(), o.QTY);
  }
  MergeWorkingPeriods(FindTimeline(res.c_str()), end);
}
