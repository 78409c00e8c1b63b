// CQCalendarEdit.cpp - the calendar and constraint edits (C1 .. C4 of CQCalendarEdit.h).
#include "CQCalendarEdit.h"

#include <stdio.h>

#include <algorithm>

#include "CCallVelkEx3.h"
#include "CQHint.h"
#include "CVELKDoc.h"
#include "QVBoardHooks.h"
#include "QVFieldText.h"
#include "QVKeyText.h"
#include "QVMtoRes.h"
#include "QVServiceTables.h"
#include "Velk7.h"

namespace {

// Edits the working calendar of a resource and the start constraints between lots, and opens the
// editors for both. The table edits follow one path: check the input, make room in the table,
// change the rows, then set the data-changed flag. Room is made before anything is removed, so a
// failed growth leaves the old rows in place. A date pattern goes on to reschedule the resource,
// rebuild the key maps and refresh the views, in that order. Days are windows of 86400 seconds,
// counted from local midnight or from a date-change time.
const int kCalendarDaySeconds = 86400;

// Two decimal digits (or one, at the end of the text); -1 when they are not digits.
int CalendarTwoDigits(LPCSTR psz, size_t nLen, size_t nAt) {
  // In "06:30:5", position 3 gives 30 and position 6 gives 5; a position at or past the end reads
  // no digit and gives -1.
  int n = 0, nDigits = 0;
  for (size_t i = nAt; i < nAt + 2 && i < nLen; ++i, ++nDigits) {
    if (psz[i] < '0' || psz[i] > '9') return -1;
    n = n * 10 + (psz[i] - '0');
  }
  return nDigits > 0 ? n : -1;
}

bool CalendarLocal(__time64_t t, struct tm& out) { return _localtime64_s(&out, &t) == 0; }

CString CalendarText(UINT nId) {
  CString s;
  s.LoadString(nId);
  return s;
}

bool CalendarOverlaps(const _optioncalendar& r, __time64_t tStart, __time64_t tEnd) {
  // Both ends are open: a row that ends at 12:00 does not overlap a window that starts at 12:00.
  return r.STARTDATETIME < tEnd && r.ENDDATETIME > tStart;
}

// Fields not set here stay zero. The resource code must already fit its field, which the callers
// check by length; a long comment is cut and still terminated.
_optioncalendar CalendarRow(LPCSTR pszResource, __time64_t tStart, __time64_t tEnd, double dQty, LPCSTR pszComment) {
  _optioncalendar r = {};
  QVFieldAssign(r.RESCODE, pszResource);
  r.STARTDATETIME = tStart;
  r.ENDDATETIME = tEnd;
  r.QTY = dQty;
  lstrcpynA(r.COMMENTS, pszComment ? pszComment : "", sizeof(r.COMMENTS));
  return r;
}

}  // namespace

CQCalendarEdit::CQCalendarEdit(CQVelkm& master, CQVelkd& plan, CQMapKeyM& masterKeys, CQMapKeyD& planKeys)
    : m_master(master), m_plan(plan), m_masterKeys(masterKeys), m_planKeys(planKeys) {}

CQCalendarEdit::~CQCalendarEdit() {}

// ---- day arithmetic -----------------------------------------------------------------------

int CQCalendarEdit::DateChangeOffset(LPCSTR pszText) {
  const size_t nLen = pszText ? strlen(pszText) : 0;
  // Seven characters are enough because the seconds may have one digit. A shorter or unreadable
  // text gives 0, which makes the day change at midnight.
  if (nLen < 7) return 0;
  const int h = CalendarTwoDigits(pszText, nLen, 0), m = CalendarTwoDigits(pszText, nLen, 3),
            s = CalendarTwoDigits(pszText, nLen, 6);
  if (h < 0 || h > 24 || m < 0 || m > 59 || s < 0 || s > 59) return 0;
  // "06:30:00" gives 6 * 3600 + 30 * 60 = 23400. Hour 24 is accepted too, so "24:00:00" gives
  // 86400.
  return h * 3600 + m * 60 + s;
}

// Gives local midnight of the day a time belongs to, or 0 when the time cannot be converted.
// Taking the offset off first puts the hours before the change into the previous day: with 23400,
// 05:00 becomes 22:30 of the day before.
__time64_t CQCalendarEdit::CalendarDay(__time64_t tTime, int nOffset) {
  struct tm t;
  if (!CalendarLocal(tTime - nOffset, t)) return 0;
  t.tm_hour = t.tm_min = t.tm_sec = 0;
  // The flag belongs to the original time of day; -1 lets the runtime work out daylight saving for
  // the new one.
  t.tm_isdst = -1;
  return _mktime64(&t);
}

// Unlike CalendarDay, this starts the window at the change time itself: an offset of 23400 gives
// 06:30 up to 06:30 a day later. An offset of 86400 sets hour 24, which _mktime64 carries into the
// next day's midnight.
void CQCalendarEdit::DayWindow(__time64_t tTime, int nOffset, __time64_t& tStart, __time64_t& tEnd) {
  struct tm t;
  // Both ends stay 0 when the time cannot be converted; SetDatePattern tests for that.
  tStart = tEnd = 0;
  if (!CalendarLocal(tTime - nOffset, t)) return;
  t.tm_hour = nOffset / 3600;
  t.tm_min = nOffset / 60 % 60;
  t.tm_sec = nOffset % 60;
  t.tm_isdst = -1;
  tStart = _mktime64(&t);
  tEnd = tStart + kCalendarDaySeconds;
}

// ---- work pattern of a resource day -------------------------------------------------------

std::vector<QVWorkPatternEntry> CQCalendarEdit::GetDayWorkPattern(__time64_t tDate,
                                                                  const std::vector<QVWorkPeriod>& periods) {
  // Turns absolute periods into seconds of the day, sorts them and fills the holes. 08:00-12:00
  // and 13:00-17:00 give 28800-43200, a gap to 46800, 46800-61200 and a gap to 86400. Time before
  // the first entry gets no gap, and a day without periods gives an empty list.
  const __time64_t ds = CalendarDay(tDate, 0), de = ds + kCalendarDaySeconds;
  std::vector<QVWorkPatternEntry> found;
  auto add = [&found](__time64_t from, __time64_t to, const QVWorkPeriod& p) {
    QVWorkPatternEntry e = {};
    e.nStart = static_cast<int>(from);
    e.nEnd = static_cast<int>(to);
    lstrcpynA(e.szLabel, p.strLabel, sizeof(e.szLabel));
    e.dCapacity = p.dCapacity;
    found.push_back(e);
  };
  for (const QVWorkPeriod& p : periods) {
    if (p.tStart <= ds && p.tEnd >= de) {  // the whole day: one entry and nothing else
      found.clear();
      add(0, kCalendarDaySeconds, p);
      break;
    }
    // The three cases cut a period to the day: one from 22:00 the evening before to 06:00 becomes
    // 0-21600. Periods outside the day, and empty ones within it, match no case.
    if (p.tStart < ds && p.tEnd > ds && p.tEnd <= de)
      add(0, p.tEnd - ds, p);
    else if (p.tStart >= ds && p.tEnd <= de && p.tStart < p.tEnd)
      add(p.tStart - ds, p.tEnd - ds, p);
    else if (p.tStart >= ds && p.tStart < de && p.tEnd > de)
      add(p.tStart - ds, kCalendarDaySeconds, p);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const QVWorkPatternEntry& a, const QVWorkPatternEntry& b) { return a.nStart < b.nStart; });
  std::vector<QVWorkPatternEntry> out;
  for (size_t i = 0; i < found.size(); ++i) {
    if (i > 0 && out.back().nEnd != found[i].nStart) {
      // A gap entry has an empty label and capacity 0.
      QVWorkPatternEntry gap = {};
      gap.nStart = out.back().nEnd;
      gap.nEnd = found[i].nStart;
      out.push_back(gap);
    }
    out.push_back(found[i]);
  }
  if (!out.empty() && out.back().nEnd != kCalendarDaySeconds) {
    QVWorkPatternEntry gap = {};
    gap.nStart = out.back().nEnd;
    gap.nEnd = kCalendarDaySeconds;
    out.push_back(gap);
  }
  return out;
}

int CQCalendarEdit::SetDayWorkPattern(__time64_t tDate, LPCSTR pszResource, const QVWorkPatternEntry* pEntries,
                                      int nCount, std::vector<QVWorkPeriod>* pPeriods) {
  // The return value is 0 on each path, so m_bApplied tells whether the pattern was written. Both
  // members are reset first so that an earlier call's outcome does not linger.
  m_bApplied = FALSE;
  m_strError.Empty();
  if (!pszResource || strlen(pszResource) >= sizeof(_optioncalendar::RESCODE)) {
    m_strError.Format("RESCODE [%s]", pszResource ? pszResource : "");
    return 0;
  }
  const __time64_t ds = CalendarDay(tDate, 0), de = ds + kCalendarDaySeconds;
  // The entries in start order; an entry outside the day or with the start of the one before
  // it makes no row of its own.
  std::vector<QVWorkPatternEntry> entries;
  for (int i = 0; pEntries && i < nCount; ++i)
    if (pEntries[i].nStart >= 0 && pEntries[i].nStart < kCalendarDaySeconds) entries.push_back(pEntries[i]);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const QVWorkPatternEntry& a, const QVWorkPatternEntry& b) { return a.nStart < b.nStart; });
  std::vector<_optioncalendar> rows;
  if (entries.empty()) {
    // No usable entry means the whole day is written as one row of quantity 0.
    rows.push_back(CalendarRow(pszResource, ds, de, 0, ""));
  } else {
    // Starts 28800 with capacity 1 and 43200 with capacity 0 give three rows: 0-28800 with 0,
    // 28800-43200 with 1, and 43200-86400 with 0.
    if (entries[0].nStart > 0) rows.push_back(CalendarRow(pszResource, ds, ds + entries[0].nStart, 0, ""));
    for (size_t i = 0; i < entries.size(); ++i) {
      // An entry lasts until the next one starts, and the last until the end of the day; its own
      // nEnd is not read.
      const int nTo = i + 1 < entries.size() ? entries[i + 1].nStart : kCalendarDaySeconds;
      // Of entries with the same start, the earlier ones have no length and drop out, so the last
      // one given makes the row.
      if (nTo <= entries[i].nStart) continue;
      // The extra zero byte ends a label that fills its whole field.
      char szLabel[sizeof(entries[i].szLabel) + 1] = {};
      memcpy(szLabel, entries[i].szLabel, sizeof(entries[i].szLabel));
      rows.push_back(CalendarRow(pszResource, ds + entries[i].nStart, ds + nTo, entries[i].dCapacity, szLabel));
    }
  }
  CQShmTable<_optioncalendar>& t = m_master.m_optioncalendar;
  if (!GrowFor(t, static_cast<int>(rows.size()), t.GetCount() + static_cast<int>(rows.size()))) return 0;  // C1

  // The caller's list only has the day cut out of it; the new rows are not added to it.
  if (pPeriods) {
    std::vector<QVWorkPeriod> cut;
    for (const QVWorkPeriod& p : *pPeriods) {
      if (p.tStart >= ds && p.tEnd <= de) continue;  // inside the day
      if (p.tStart < ds && p.tEnd > de) {            // across the day: the parts around it
        QVWorkPeriod before = p, after = p;
        before.tEnd = ds;
        after.tStart = de;
        cut.push_back(before);
        cut.push_back(after);
        continue;
      }
      QVWorkPeriod q = p;
      // A period that reaches in from the day before now ends at midnight; one that runs on into
      // the next day starts there. Periods outside the day pass unchanged.
      if (q.tStart < ds && q.tEnd > ds) q.tEnd = ds;
      if (q.tStart < de && q.tEnd > de) q.tStart = de;
      cut.push_back(q);
    }
    pPeriods->swap(cut);
  }
  // Only rows that lie wholly inside the day are removed, whereas RemoveOverlapping also takes
  // rows that reach beyond its window.
  t.RemoveIf([&](const _optioncalendar& r) {
    return QVFieldEquals(r.RESCODE, pszResource) && r.STARTDATETIME >= ds && r.ENDDATETIME <= de;
  });
  for (const _optioncalendar& r : rows) t.Add(r);
  // Unlike SetDatePattern, this edit neither reschedules nor refreshes the views.
  SetDataChanged();  // C2
  m_bApplied = TRUE;
  return 0;
}

// ---- work pattern per date ----------------------------------------------------------------

BOOL CQCalendarEdit::SetDatePattern(UINT nCommand, LPCSTR pszResource, __time64_t tTime, LPCSTR pszDateChange,
                                    LPCSTR pszShift, char* pChanged) {
  if (!pszResource || !*pszResource || strlen(pszResource) >= sizeof(_optioncalendar::RESCODE)) return FALSE;
  const bool bShift = nCommand >= QVCAL_CMD_SHIFT_FIRST && nCommand <= QVCAL_CMD_SHIFT_LAST;
  if (!bShift && nCommand != QVCAL_CMD_HOLIDAY && nCommand != QVCAL_CMD_OTHERS && nCommand != QVCAL_CMD_NONE)
    return FALSE;
  __time64_t ws = 0, we = 0;
  DayWindow(tTime, DateChangeOffset(pszDateChange), ws, we);
  if (we == 0) return FALSE;  // a time the calendar cannot place
  // The test comes before the detail dialog and before any change, so a refused day costs the user
  // no input and leaves the table alone.
  if (DayHasTimeConfirmedJob(pszResource, ws, we)) {  // C3
    WritePlanLog(CalendarText(IDS_QCAL_CONFIRMED_DAY));
    Beep();
    return FALSE;
  }
  // Quantity 0 over the whole window is the starting point; each command below changes what it
  // needs.
  _optioncalendar row = CalendarRow(pszResource, ws, we, 0, "");
  if (nCommand == QVCAL_CMD_HOLIDAY) {
    lstrcpynA(row.COMMENTS, CalendarText(IDS_QCAL_HOLIDAY), sizeof(row.COMMENTS));
  } else if (bShift) {
    if (!pszShift || !QVFieldAssign(row.SHIFTCODE, pszShift)) return FALSE;
    row.QTY = 1;
    // A shift row covers just the first second of the window. That still overlaps the window, so
    // the next command for this day finds and removes it.
    row.ENDDATETIME = ws + 1;
  } else if (nCommand == QVCAL_CMD_OTHERS) {
    row.QTY = 1;
    // The row goes in with the window and quantity 1 preset, and the dialog may change it.
    if (!AskDetailEntry(row)) return FALSE;  // cancelled: the table stays as it was
  }
  CQShmTable<_optioncalendar>& t = m_master.m_optioncalendar;
  // The command that clears the day adds no row, so it needs no room.
  if (nCommand != QVCAL_CMD_NONE && !GrowFor(t, 1, t.GetCount() + 1)) return FALSE;  // C1
  RemoveOverlapping(pszResource, ws, we);
  if (nCommand != QVCAL_CMD_NONE) t.Add(row);
  SetDataChanged();  // C2

  const CString strResource(row.RESCODE, static_cast<int>(QVFieldLength(row.RESCODE)));
  const int nResult = EngineReScheduleResDate(strResource, ws, pChanged);
  // The maps lead to row addresses, which the engine run may have made stale. They are rebuilt
  // whatever the result, and before the views look anything up.
  m_planKeys.Rebuild(-1);
  for (int nType : {QVM_ORDER, QVM_LOT, QVM_RESULT, QVM_STOREHOUSE}) m_masterKeys.RebuildOne(nType);
  if (nResult == 0) {  // C4
    for (CQShmTableBase* p : {static_cast<CQShmTableBase*>(&m_plan.m_job), static_cast<CQShmTableBase*>(&m_plan.m_assignresource),
                              static_cast<CQShmTableBase*>(&m_plan.m_resourceplan),
                              static_cast<CQShmTableBase*>(&m_plan.m_itemplan), static_cast<CQShmTableBase*>(&m_master.m_lot)})
      if (p->m_pModified) *p->m_pModified = 1;
  }
  // The calendar row stands even when the engine reports a failure, so the views are refreshed and
  // TRUE is returned in that case as well.
  NotifyViews(0);
  return TRUE;
}

// ---- lot start constraint -----------------------------------------------------------------

QVLotConstraintResult CQCalendarEdit::ApplyLotStartConstraint(const _lotstartconstrain& rec, BOOL bDelete) {
  CQShmTable<_lotstartconstrain>& t = m_master.m_lotstartconstrain;
  // Growth comes before the lookup, so the base address and the row count used below are those of
  // the table after any growth.
  if (!GrowFor(t, 1, t.GetCount() + 1)) return QVLSC_FAILED;
  CQKeyText key;
  CQMapKeyM::KeyOf(QVM_LOTSTARTCONSTRAIN, &rec, key);
  void* p = nullptr;
  const _lotstartconstrain* pBase = t.GetData();
  int nRow = -1;
  // The address found counts only if it lies inside the table; subtracting the base then gives the
  // row number. Any other address is treated as not found.
  if (m_masterKeys.Lookup(QVM_LOTSTARTCONSTRAIN, key, p) && pBase && p >= pBase && p < pBase + t.GetCount())
    nRow = static_cast<int>(static_cast<const _lotstartconstrain*>(p) - pBase);
  QVLotConstraintResult result = QVLSC_NOTHING;
  UINT nMessage = 0;
  if (nRow >= 0 && bDelete) {
    t.RemoveAt(nRow);
    m_masterKeys.RebuildOne(QVM_LOTSTARTCONSTRAIN);
    result = QVLSC_DELETED;
    nMessage = IDS_QCAL_LSC_DELETE;
  } else if (nRow >= 0) {
    // The row was found by the key of rec itself, so its key does not change and the map needs no
    // rebuild.
    t.SetAt(nRow, rec);
    result = QVLSC_UPDATED;
    nMessage = IDS_QCAL_LSC_UPDATE;
  } else if (bDelete) {
    return QVLSC_NOTHING;  // nothing to delete: no constraint is made
  } else {
    const int nBefore = t.GetCount();
    // An unchanged count means that the row was not added.
    if (t.Add(rec) == nBefore) return QVLSC_FAILED;
    m_masterKeys.RebuildOne(QVM_LOTSTARTCONSTRAIN);
    result = QVLSC_ADDED;
    nMessage = IDS_QCAL_LSC_ADD;
  }
  CString strLine;
  // The message text must take its arguments in this order: previous lot code and number, lot code
  // and number, item code. The codes are copied by measured length because a field may have no
  // terminator.
  strLine.Format(CalendarText(nMessage), static_cast<LPCSTR>(CString(rec.PREVLOTCODE, static_cast<int>(QVFieldLength(rec.PREVLOTCODE)))),
                 rec.PREVLOTNUMBER, static_cast<LPCSTR>(CString(rec.LOTCODE, static_cast<int>(QVFieldLength(rec.LOTCODE)))),
                 rec.LOTNUMBER, static_cast<LPCSTR>(CString(rec.ITEMCODE, static_cast<int>(QVFieldLength(rec.ITEMCODE)))));
  WriteDayLog(strLine);
  SetDataChanged();  // C2
  NotifyViews(HINT_RELOAD);
  return result;
}

// ---- the editors the commands open --------------------------------------------------------

BOOL CQCalendarEdit::OpenCalendarSheet(LPCSTR pszResource, __time64_t tPoint, LPCSTR pszDateChange) {
  return QVBoardHookCalendarSheet(pszResource, CalendarDay(tPoint, DateChangeOffset(pszDateChange)));
}

BOOL CQCalendarEdit::OpenWorkPattern(LPCSTR pszResource, __time64_t tPoint) {
  if (!pszResource || !*pszResource) return FALSE;
  // The pattern editor works from midnight, as SetDayWorkPattern does, so no date-change offset is
  // applied.
  return QVBoardHookWorkPattern(pszResource, CalendarDay(tPoint, 0));
}

BOOL CQCalendarEdit::EditLotStartConstraint(const _lot& first, const _lot& second) {
  _lotstartconstrain rec = {};
  BOOL bDelete = FALSE;
  if (!AskLotStartConstraint(first, second, rec, bDelete)) return FALSE;
  const QVLotConstraintResult result = ApplyLotStartConstraint(rec, bDelete);
  // TRUE means that the table really changed; a cancelled dialog, a failure and a delete without a
  // match all give FALSE.
  return result != QVLSC_FAILED && result != QVLSC_NOTHING;
}

// ---- extension command ----------------------------------------------------------------------

void CQCalendarEdit::ExtensionTexts(const _job* pJob, LPCSTR pszResource, __time64_t tPoint, CString texts[3]) {
  // The three texts have two layouts: with a job they are job code, item code and resource;
  // without one they are resource, time and an empty text.
  texts[0].Empty();
  texts[1].Empty();
  texts[2] = pszResource ? pszResource : "";
  if (pJob) {
    texts[0] = CString(pJob->JOBCODE, static_cast<int>(QVFieldLength(pJob->JOBCODE)));
    texts[1] = CString(pJob->ITEMCODE, static_cast<int>(QVFieldLength(pJob->ITEMCODE)));
    return;
  }
  texts[0] = texts[2];
  texts[2].Empty();
  struct tm t;
  char sz[32] = {};
  // A time that cannot be converted leaves the text empty.
  if (CalendarLocal(tPoint, t)) strftime(sz, sizeof(sz), "%Y/%m/%d %H:%M:%S", &t);
  texts[1] = sz;
}

void CQCalendarEdit::RunExtensionCommand(const _job* pJob, LPCSTR pszResource, __time64_t tPoint) {
  CString texts[3];
  ExtensionTexts(pJob, pszResource, tPoint, texts);
  {
    CCallVelkEx3 ext;
    // The texts are passed as raw addresses, so the array is declared outside this block and
    // outlives the call.
    ext.VelkEx3Func(61, reinterpret_cast<INT_PTR>(m_master.GetHeader()), reinterpret_cast<INT_PTR>(m_plan.GetHeader()),
                    reinterpret_cast<INT_PTR>(static_cast<LPCSTR>(texts[0])),
                    reinterpret_cast<INT_PTR>(static_cast<LPCSTR>(texts[1])),
                    reinterpret_cast<INT_PTR>(static_cast<LPCSTR>(texts[2])));
  }
  // The extension receives the headers of both table sets and can change orders, so their map is
  // rebuilt after it.
  m_masterKeys.Rebuild(QVM_ORDER);
}

// ---- helpers and the program's defaults ---------------------------------------------------

bool CQCalendarEdit::GrowFor(CQShmTableBase& table, int nMore, int nWanted) {
  // With a capacity of 100 and 98 rows, 2 more fit at once while 3 more call for growth.
  if (table.GetCount() + nMore <= table.GetCapacity()) return true;
  CString strError;
  // The capacity is tested again after a successful growth, because the size reached decides, not
  // the return code.
  if (m_master.GrowTable(table.m_szKey, nWanted, strError) == 0 && table.GetCount() + nMore <= table.GetCapacity())
    return true;
  WritePlanLog(strError);
  m_strError = strError;
  return false;
}

void CQCalendarEdit::SetDataChanged() {
  // The flag is added to the others in the control block; without a control block nothing happens.
  if (_velkcontrol* pControl = m_master.GetControlBlock()) pControl->nFlags |= QV_FLAG_DATACHANGED;
}

bool CQCalendarEdit::DayHasTimeConfirmedJob(LPCSTR pszResource, __time64_t tStart, __time64_t tEnd) const {
  const CQShmTable<_assignresource>& asr = m_plan.m_assignresource;
  for (int i = 0, n = asr.GetCount(); i < n; ++i) {
    const _assignresource* a = asr.GetAt(i);
    if (!QVFieldEquals(a->RESCODE, pszResource)) continue;
    void* p = nullptr;
    const CString strJob(a->JOBCODE, static_cast<int>(QVFieldLength(a->JOBCODE)));
    // An assignment whose job is not in the map is passed over.
    if (!m_planKeys.m_mapJob.Lookup(strJob, p)) continue;
    const _job* j = static_cast<const _job*>(p);
    // The job's own start and end are compared, not those of the assignment; a job that ends
    // exactly at the window's start does not count.
    if (!(j->JOBSTART < tEnd && j->JOBEND > tStart)) continue;
    // strchr also finds the terminating zero of its text, so an empty flag would match without the
    // second test.
    if (strchr("67EF", j->FIXEDFLAG[0]) && j->FIXEDFLAG[0] != '\0') return true;
  }
  return false;
}

int CQCalendarEdit::RemoveOverlapping(LPCSTR pszResource, __time64_t tStart, __time64_t tEnd) {
  return m_master.m_optioncalendar.RemoveIf([&](const _optioncalendar& r) {
    return QVFieldEquals(r.RESCODE, pszResource) && CalendarOverlaps(r, tStart, tEnd);
  });
}

int CQCalendarEdit::EngineReScheduleResDate(LPCSTR pszResource, __time64_t tFrom, char* pChanged) {
  // The engine takes the time as two 32-bit halves, low half first; for times below 2 to the power
  // of 32 the high half is 0.
  return VelkReSchedule_ResDate(m_master.GetHeader(), m_plan.GetHeader(), pszResource,
                                static_cast<int>(tFrom & 0xFFFFFFFF), static_cast<int>(tFrom >> 32), pChanged);
}

void CQCalendarEdit::WritePlanLog(LPCSTR pszText) { QVAppLog(pszText); }

void CQCalendarEdit::WriteDayLog(LPCSTR pszText) { QVAppLog(pszText); }

void CQCalendarEdit::Beep() { ::MessageBeep(MB_ICONEXCLAMATION); }

void CQCalendarEdit::NotifyViews(int nHint) {
  CVELKDoc* pDoc = QVGetAppDoc();
  if (!pDoc) return;
  // Hint 0 is a plain refresh of all views; other values go out as a hint.
  if (nHint == 0)
    pDoc->UpdateAllViews(NULL, 0, NULL);
  else
    QVSendHint(pDoc, nHint);
}

BOOL CQCalendarEdit::AskDetailEntry(_optioncalendar& row) { return QVBoardHookDetailEntry(row); }

BOOL CQCalendarEdit::AskLotStartConstraint(const _lot& first, const _lot& second, _lotstartconstrain& rec,
                                           BOOL& bDelete) {
  return QVBoardHookLotStartConstraint(first, second, rec, bDelete);
}
