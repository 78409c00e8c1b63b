// CQCalendarEdit.h - the calendar and constraint edits of the resource Gantt on the data
// sets: the work pattern of a resource day as entries (read from the row's working periods,
// written as detailed-calendar rows), the work pattern per date of the context menu
// (holiday, shift pattern, another detailed-calendar row, or none) with the rescheduling of
// the resource from that date, and the lot start constraint between two lots.
//
// Times are local; a day may be shifted by the date-change time KP_TIMEBKTDATESEP
// ("HH:MM:SS" at its start; an unreadable or impossible time counts as 00:00:00).
//
// Invariants:
//   C1. A table that an edit adds to is grown before any of its rows is removed: a failed
//       growth leaves the table as it was.
//   C2. A change of the detailed calendar or of the lot start constraints sets the master
//       data-changed bit, so that the engine rebuilds its indexes.
//   C3. A day holding a job confirmed in time ('6', '7', 'E', 'F') on the resource is not
//       changed; the plan log says why and the planner hears a beep.
//   C4. The plan tables are marked modified after a rescheduling only when the engine
//       reports success.
#pragma once

#include <afx.h>
#include <time.h>

#include <vector>

#include "CQMapKeyD.h"
#include "CQMapKeyM.h"

#pragma pack(push, 1)
// One entry of a day's work pattern as the work-pattern dialog exchanges it: from start to
// the next entry's start (the last one to the day's end), capacity 0 meaning no work.
struct QVWorkPatternEntry {
  int nStart;        // seconds after 00:00 of the day
  int nEnd;          // seconds
  char szLabel[64];
  double dCapacity;
};
#pragma pack(pop)
static_assert(sizeof(QVWorkPatternEntry) == 80, "work-pattern entry of the dialog");

// One working period of a resource row.
struct QVWorkPeriod {
  CString strLabel;
  double dCapacity = 0;
  __time64_t tStart = 0, tEnd = 0;
};

// Commands of the work-pattern submenu.
enum {
  QVCAL_CMD_HOLIDAY = 33169,
  QVCAL_CMD_SHIFT_FIRST = 33170,
  QVCAL_CMD_SHIFT_LAST = 33185,
  QVCAL_CMD_OTHERS = 33186,
  QVCAL_CMD_NONE = 33187,
};

// What a lot start constraint edit did.
enum QVLotConstraintResult { QVLSC_FAILED = -1, QVLSC_NOTHING = 0, QVLSC_ADDED, QVLSC_UPDATED, QVLSC_DELETED };

class CQCalendarEdit {
public:
  CQCalendarEdit(CQVelkm& master, CQVelkd& plan, CQMapKeyM& masterKeys, CQMapKeyD& planKeys);
  virtual ~CQCalendarEdit();

  // ---- day arithmetic -----------------------------------------------------------------
  // Seconds of the time at the start of the text; 0 when unreadable or impossible.
  static int DateChangeOffset(LPCSTR pszText);
  // 00:00 of the day of (time - offset).
  static __time64_t CalendarDay(__time64_t tTime, int nOffset);
  // [start, start + 86400): the date of (time - offset) at the offset's time of day.
  static void DayWindow(__time64_t tTime, int nOffset, __time64_t& tStart, __time64_t& tEnd);

  // ---- work pattern of a resource day -----------------------------------------------------
  // The entries of the day from the row's working periods, with gap entries between them
  // and after the last.
  static std::vector<QVWorkPatternEntry> GetDayWorkPattern(__time64_t tDate, const std::vector<QVWorkPeriod>& periods);
  // Replaces the resource's detailed-calendar rows inside the day by the entries and cuts
  // the row's working periods (when given) to the day. 0 in every case; FALSE from Applied()
  // when the growth failed and nothing changed.
  int SetDayWorkPattern(__time64_t tDate, LPCSTR pszResource, const QVWorkPatternEntry* pEntries, int nCount,
                        std::vector<QVWorkPeriod>* pPeriods);
  BOOL Applied() const { return m_bApplied; }
  // Why the last SetDayWorkPattern changed nothing ("" after a change).
  const CString& LastError() const { return m_strError; }

  // ---- work pattern per date --------------------------------------------------------------
  // One command of the submenu for the resource and the time under the point. pszShift: the
  // shift code of a shift-pattern command. TRUE when the calendar was changed.
  BOOL SetDatePattern(UINT nCommand, LPCSTR pszResource, __time64_t tTime, LPCSTR pszDateChange, LPCSTR pszShift,
                      char* pChanged);

  // ---- lot start constraint ---------------------------------------------------------------
  // The constraint the dialog returned: added, updated or (delete flag) removed.
  QVLotConstraintResult ApplyLotStartConstraint(const _lotstartconstrain& rec, BOOL bDelete);

  // ---- the editors the commands open ------------------------------------------------------
  // The calendar sheet on the resource and the day of the point (shifted by the date-change
  // text); the work-pattern dialog on the resource and date; the lot start constraint dialog
  // on two lots, whose result is applied. FALSE when nothing was done.
  BOOL OpenCalendarSheet(LPCSTR pszResource, __time64_t tPoint, LPCSTR pszDateChange);
  BOOL OpenWorkPattern(LPCSTR pszResource, __time64_t tPoint);
  BOOL EditLotStartConstraint(const _lot& first, const _lot& second);

  // ---- extension command -------------------------------------------------------------------
  // The three texts of the extension event 61: with a selected job its JOBCODE, its
  // ITEMCODE and its row's resource; else the row's resource, the time under the point as
  // "%Y/%m/%d %H:%M:%S" and an empty text.
  static void ExtensionTexts(const _job* pJob, LPCSTR pszResource, __time64_t tPoint, CString texts[3]);
  // Sends event 61 to the extension library with the headers and the texts, then rebuilds
  // the order index (the library may have changed orders).
  void RunExtensionCommand(const _job* pJob, LPCSTR pszResource, __time64_t tPoint);

  // ---- what the edits call outside the tables (the program's defaults; tests replace them)
  virtual int EngineReScheduleResDate(LPCSTR pszResource, __time64_t tFrom, char* pChanged);
  virtual void WritePlanLog(LPCSTR pszText);
  virtual void WriteDayLog(LPCSTR pszText);
  virtual void Beep();
  // Every view of the document updates: nHint 0 a plain update (the calling view then
  // rebuilds its rows), HINT_RELOAD the reload hint.
  virtual void NotifyViews(int nHint);
  // The detailed-calendar entry dialog on the prepared row; TRUE with the row on OK.
  virtual BOOL AskDetailEntry(_optioncalendar& row);
  virtual BOOL AskLotStartConstraint(const _lot& first, const _lot& second, _lotstartconstrain& rec, BOOL& bDelete);

protected:
  CQVelkm& m_master;
  CQVelkd& m_plan;
  CQMapKeyM& m_masterKeys;
  CQMapKeyD& m_planKeys;
  BOOL m_bApplied = FALSE;
  CString m_strError;

  bool GrowFor(CQShmTableBase& table, int nMore, int nWanted);
  void SetDataChanged();
  bool DayHasTimeConfirmedJob(LPCSTR pszResource, __time64_t tStart, __time64_t tEnd) const;
  int RemoveOverlapping(LPCSTR pszResource, __time64_t tStart, __time64_t tEnd);
};
