// VelkCalendar.h - the working calendars of the MRP: what the calendar masters become before
// they are written as RESOURCEPLAN rows of TYPE "W".
//
// Design note
//   What it offers
//     The records and the working-period list that CVelkMrp's calendar build (VelkCalendar.cpp)
//     fills: weekly base entries per (weekday, resource), date-specific detailed records per
//     (resource, day), and per resource an ordered list of working-period entries (a start
//     with the capacity from its moment on, an end that takes the capacity away).
//   Invariants
//     C1. A normalised list is a step profile: ordered by time, an end before a start at the
//         same moment; every start carries in TOTALQTY the full capacity from its moment on,
//         every end has TOTALQTY 0.
//     C2. Calendar days are local calendar dates: a day is entered once whatever the length
//         of the day (23 or 25 hours across a daylight-saving change), and a time of day on a
//         day is that local clock time on that date.
//     C3. Marker periods (capacity 1/64) fill every gap between time 0 and the planning
//         start; the end of a marker period carries -1/64, which the forward time-line walk
//         recognises.
//   States: the base map and the detailed set live only during one calendar build; the
//   working-period lists live until the MRP has written them to RESOURCEPLAN.
#pragma once

#include "QVStore.h"
#include <list>
#include <string>

// Capacity rate of a marker period before the planning start.
#define VELK_MARKER_RATE (1.0 / 64.0)

// One weekly base entry of a resource on a weekday (1 Sunday .. 7 Saturday).
struct BaseCalendarEntry {
  char szRes[20];
  int nWeekday;
  char szShift[17];
  char szStart[6];  // "HH:MM"
  char szEnd[6];
  double dQty;
  char szText[40];
};
static_assert(sizeof(BaseCalendarEntry) == 104, "base calendar entry layout");

// One detailed (date-specific) calendar record: the calendar day it belongs to (local
// midnight), its period and, for an entry made from a shift, the shift's code.
struct TempOptCalRecord {
  char szRes[24];
  __time64_t tDay;
  __time64_t tStart;
  __time64_t tEnd;
  char szShift[24];
  double dQty;
  char szText[40];
};
static_assert(sizeof(TempOptCalRecord) == 120, "detailed calendar record layout");

typedef std::list<_resourceplan> CWorkPeriodList;

// Local-time helpers of the calendar and the planning period (invariant C2). Each answers
// -1 when the C runtime cannot represent the time.
namespace VelkLocalTime {
// Local midnight of the date of t.
__time64_t Midnight(__time64_t t);
// The local clock time h:m:s on the date of t moved by nDays calendar days.
__time64_t OnDate(__time64_t t, int nDays, int h, int m, int s);
// Seconds of a "HH:MM:SS" text (missing parts count 0).
int ParseClock(const char* pszText);
}  // namespace VelkLocalTime
