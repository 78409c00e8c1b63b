// Working calendars of a data-creation run, at two sizes: a one-year horizon, resources with
// three shifts a day on six weekdays, and 500 dated entries (half of them shifts of their
// own on a day, half capacity removed for two hours). Times the calendar step of the run
// (base and dated calendars, expansion, normalisation, overrides, marker periods and the
// RESOURCEPLAN write) and prints microseconds per resource-day. A per-resource-day cost that
// stays level between the sizes shows linear work. Nothing is checked against a time.
#include "AfxDateText.h"
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <string>

#include "VelkMrp.h"
#include "BenchHost.h"

namespace {


// Every key of the MRP's parameter chain; planning from 2024/01/01 for one year.
void SetParams(CBenchHost& h) {
  const char* keys[][2] = {
      {"KP_JOBSEPSTR", ":"}, {"KP_KITENSEL", "0"}, {"KP_KITENABSDTM", "2024/01/01 00:00:00"},
      {"KP_STARTSEL", "1"}, {"KP_STARTOFSTMM", ""}, {"KP_STARTOFSTWW", ""}, {"KP_STARTOFSTDD", ""},
      {"KP_STARTOFSTHH", ""}, {"KP_DSPSTARTSEL", "1"}, {"KP_DSPSTARTOFSTMM", ""}, {"KP_DSPSTARTOFSTWW", ""},
      {"KP_DSPSTARTOFSTDD", ""}, {"KP_DSPSTARTOFSTHH", ""}, {"KP_ENDSEL", "1"}, {"KP_ENDOFSTMM", "12"},
      {"KP_ENDOFSTWW", ""}, {"KP_ENDOFSTDD", ""}, {"KP_ENDOFSTHH", ""}, {"KP_TIMEBKTDATESEP", "06:00:00"},
      {"KP_OPTIONCALMODE", "1"}, {"KP_CALENDARSTARTDATESEL", "0"},
  };
  for (auto& k : keys) h.SetParam(k[0], k[1]);
}

__time64_t Local(int y, int mo, int d, int h) { return AfxLocalTime64(y, mo, d, h); }

void Run(int nResources, int nOverrides) {
  CBenchHost h;
  SetParams(h);
  const char* shifts[3][3] = {{"A", "06:00", "14:00"}, {"B", "14:00", "22:00"}, {"C", "22:00", "06:00"}};
  for (auto& s : shifts) {
    _shifts row = {};
    BENCH_SET(row.SHIFTCODE, s[0]);
    BENCH_SET(row.SHIFTSTARTTIME, s[1]);
    BENCH_SET(row.SHIFTENDTIME, s[2]);
    h.Add(row);
  }
  CString monday, saturday;
  monday.LoadString(2129);
  saturday.LoadString(2134);
  for (int r = 0; r < nResources; r++) {
    char code[16];
    snprintf(code, sizeof code, "R%04d", r);
    _resource res = {};
    BENCH_SET(res.RESCODE, code);
    BENCH_SET(res.RESTYPE, "M");
    h.Add(res);
    for (auto& s : shifts) {
      _basecalendar b = {};
      BENCH_SET(b.RESCODE, code);
      BENCH_SET(b.SHIFTCODE, s[0]);
      BENCH_SET(b.STARTDAYOFWEEK, monday);
      BENCH_SET(b.ENDDAYOFWEEK, saturday);
      b.QTY = 1;
      h.Add(b);
    }
  }
  srand(12345);
  for (int i = 0; i < nOverrides; i++) {
    char code[16];
    snprintf(code, sizeof code, "R%04d", rand() % nResources);
    int day = 1 + rand() % 28, month = 1 + rand() % 12;
    _optioncalendar o = {};
    BENCH_SET(o.RESCODE, code);
    if (i % 2 == 0) {
      o.STARTDATETIME = o.ENDDATETIME = Local(2024, month, day, 0);
      BENCH_SET(o.SHIFTCODE, "B");
      o.QTY = 2;
    } else {
      o.STARTDATETIME = Local(2024, month, day, 10);
      o.ENDDATETIME = Local(2024, month, day, 12);
      o.QTY = 0;
    }
    h.Add(o);
  }
  double t0 = Now();
  int result;
  {
    CVelkMrp mrp(&h.m_master, &h.m_plan);
    mrp.m_bLog = 0;
    result = mrp.PrepareCalendars();
  }
  double dt = Now() - t0;
  double resourceDays = (double)nResources * 366.0;
  printf("resources %4d  overrides %4d  result %2d  RESOURCEPLAN rows %8d  %8.1f ms  %6.2f us per resource-day\n",
         nResources, nOverrides, result, h.Count("RESOURCEPLAN"), dt * 1000.0, dt * 1e6 / resourceDays);
}
}  // namespace

int main() {
  printf("Working calendars, one-year horizon, 3 shifts a day on 6 weekdays\n");
  Run(100, 250);
  Run(200, 500);
  Run(400, 1000);
  return 0;
}
