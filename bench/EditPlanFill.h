// EditPlanFill.h - the plan the edit benchmarks lay out directly in the host tables: 500
// machines, each with one working period over a 60-day period and its jobs one hour each with
// an hour's gap (lot L<machine>, job k at start + k x 2 h), a capability of 60 per minute, and
// the engine told to insert without asking when it finds no free capacity.
#pragma once

#include <stdio.h>
#include <string.h>

#include "BenchHost.h"

namespace editplan {

const int kMachines = 500;
const long long kStart = 1711897200;  // 2024/04/01 00:00 local

inline void EditPlanFill(CBenchHost& h, int nJobs) {
  h.SetParam("KP_JOBSEPSTR", ":");
  h.SetParam("KP_STARTSEL", "2");
  h.SetParam("KP_STARTABSDTM", "2024/04/01 00:00:00");
  h.SetParam("KP_ENDSEL", "2");
  h.SetParam("KP_ENDABSDTM", "2024/05/31 00:00:00");
  h.SetParam("KP_STOCKCALENB", "0");
  h.SetParam("GT_SELECTDLGSHOW", "0");
  _item it = {};
  BENCH_SET(it.ITEMCODE, "I");
  h.Add(it);
  const int perMachine = nJobs / kMachines;
  for (int m = 0; m < kMachines; m++) {
    char res[16];
    snprintf(res, sizeof res, "R%03d", m);
    _resource r = {};
    BENCH_SET(r.RESCODE, res);
    BENCH_SET(r.RESTYPE, "M");
    BENCH_SET(r.CONSTRAINRESQTY, "Y");
    h.Add(r);
    _ability a = {};
    BENCH_SET(a.ITEMCODE, "I");
    BENCH_SET(a.RESCODE, res);
    a.RESCOMBI = 100;
    a.CAPACITY = 60;
    BENCH_SET(a.UNIT, "M/");
    a.REQUESTQTY = 1;
    a.PRODUCTIONFACTOR = 100;
    h.Add(a);
    char lot[16];
    snprintf(lot, sizeof lot, "L%03d", m);
    _order o = {};
    BENCH_SET(o.LOTCODE, lot);
    BENCH_SET(o.ITEMCODE, "I");
    BENCH_SET(o.LOTTYPE, "F");
    o.QTY = perMachine;
    h.Add(o);
    _lot l = {};
    BENCH_SET(l.LOTCODE, lot);
    l.LOTNUMBER = 1;
    BENCH_SET(l.LOTTYPE, "F");
    BENCH_SET(l.ENABLEDLOT, "Y");
    l.QTY = perMachine;
    l.SST = kStart;
    l.EST = kStart + 60 * 86400LL;
    h.Add(l);
    double total = 0;
    auto entry = [&](const char* type, const char* status, __time64_t t, double q, const char* job) {
      _resourceplan p = {};
      BENCH_SET(p.TYPE, type);
      BENCH_SET(p.STATUS, status);
      BENCH_SET(p.RESCODE, res);
      BENCH_SET(p.JOBCODE, job);
      p.RESDATETIME = t;
      p.RESQTY = q;
      p.TOTALQTY = total += q;
      h.Add(p);
    };
    entry("W", "S", kStart, 1, "");
    for (int k = 0; k < perMachine; k++) {
      char code[48];
      snprintf(code, sizeof code, "%s:001:P:%d:0000", lot, k + 1);
      const __time64_t s = kStart + k * 7200LL, e = s + 3600;
      _job j = {};
      BENCH_SET(j.JOBCODE, code);
      BENCH_SET(j.LOTCODE, lot);
      j.LOTNUMBER = 1;
      j.PROCESSORDER = k + 1;
      BENCH_SET(j.ITEMCODE, "I");
      j.QTY = 1;
      BENCH_SET(j.ASSIGNFLAG, "1");
      BENCH_SET(j.FIXEDFLAG, "U");
      j.JOBSTART = s;
      j.JOBEND = e;
      j.PRODUCTTIME = 3600;
      h.Add(j);
      _assignresource a0 = {};
      BENCH_SET(a0.JOBCODE, code);
      BENCH_SET(a0.RESCODE, res);
      BENCH_SET(a0.RESTYPE, "M");
      BENCH_SET(a0.CONSTRAINRESQTY, "Y");
      BENCH_SET(a0.RESERVE1, "+100");
      a0.RESQTY = 1;
      h.Add(a0);
      entry("M", "S", s, -1, code);
      entry("M", "E", e, 1, code);
    }
    entry("W", "E", kStart + 60 * 86400LL, -1, "");
  }
}

}  // namespace editplan
