// MrpFixture.h - a small factory on the fake host for the MRP tests: the complete parameter
// set of the MRP (its chain stops at the first missing key), local times, and calendar,
// resource, order and storehouse rows.
#pragma once

#include "AfxDateText.h"
#include <gtest/gtest.h>
#include <time.h>
#include <string>
#include <vector>
#include "FakeHost.h"
#include "VelkMrp.h"
#include "VelkRes.h"

// A local time (daylight saving decided by the system).
inline __time64_t LocalTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return AfxLocalTime64(y, mo, d, h, mi, s);
}

inline std::string TimeText(__time64_t t) {
  struct tm tm = {};
  _localtime64_s(&tm, &t);
  char buf[32];
  strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
  return buf;
}

inline int WeekdayOf(__time64_t t) {  // 1 Sunday .. 7 Saturday
  struct tm tm = {};
  _localtime64_s(&tm, &t);
  return tm.tm_wday + 1;
}

// Every key of the MRP's chain, with absolute planning start, display start and end.
inline void SetMrpParams(CFakeHost& h, const char* start, const char* disp, const char* end) {
  h.SetParam("KP_JOBSEPSTR", ":");
  h.SetParam("KP_KITENSEL", "0");
  h.SetParam("KP_KITENABSDTM", start);
  h.SetParam("KP_KITENREADDTM", start);
  const char* rows[3][2] = {{"KP_START", start}, {"KP_DSPSTART", disp}, {"KP_END", end}};
  for (auto& r : rows) {
    std::string p = r[0];
    h.SetParam((p + "SEL").c_str(), "2");
    h.SetParam((p + "ABSDTM").c_str(), r[1]);
    for (const char* o : {"OFSTMM", "OFSTWW", "OFSTDD", "OFSTHH"}) h.SetParam((p + o).c_str(), "");
  }
  for (const char* sfx : {"_S", "_E"}) {
    std::string s = sfx;
    h.SetParam(("KP_OBJSELLSTSEL" + s).c_str(), "1");
    h.SetParam(("KP_OBJSELLSTABSDTM" + s).c_str(), start);
    for (const char* o : {"OFSTMM", "OFSTWW", "OFSTDD", "OFSTHH"})
      h.SetParam((std::string("KP_OBJSELLST") + o + s).c_str(), "");
  }
  const char* keys[][2] = {
      {"KP_BATCHEXTRACTENB", "0"}, {"KP_JOBBFPLANEKIND", "0"}, {"KP_PEGGING", "0"},
      {"KP_OBJSELLSTENB", "0"},    {"KP_OBJSELPRIENB", "0"},  {"KP_OBJSELPRISEL", "1"},
      {"KP_OBJSELPRILOTS", "0"},   {"KP_OBJSELPRILOTE", "0"}, {"KP_OBJSELPRIMTH", "0"},
      {"KP_OBJSELPRIKND", "0"},    {"KP_OBJSELCSTENB", "0"},  {"KP_OBJSELCSTCODE", ""},
      {"KP_JOBBFCREATEENB", "1"},  {"KP_BATCHLOTQTYMOD", "0"}, {"KP_BATCHKIKANSEL", "0"},
      {"KP_BATCHMODE", "0"},       {"KP_JSKRECOVERENB", "0"}, {"KP_JSKVALUETOJOBENB", "0"},
      {"KP_WAITTIMEUNIT", "0"},    {"KP_STOCKUPDATEDIRECTION", "0"}, {"KP_STOCKSUBINFCREATE", "0"},
      {"KP_JSKVALUETOJOBENBMODE", "0"}, {"KP_OPTIONCALMODE", "0"}, {"KP_CALENDARSTARTDATESEL", "0"},
  };
  for (auto& k : keys) h.SetParam(k[0], k[1]);
}

inline _resource* AddResource(CFakeHost& h, const char* code, const char* group = "", const char* type = "M") {
  _resource r = {};
  FH_SET(r.RESCODE, code);
  FH_SET(r.RESGROUPCODE, group);
  FH_SET(r.RESTYPE, type);
  return h.Add(r);
}

inline void AddShift(CFakeHost& h, const char* code, const char* start, const char* end, const char* group = "") {
  _shifts s = {};
  FH_SET(s.SHIFTCODE, code);
  FH_SET(s.SHIFTGROUPCODE, group);
  FH_SET(s.SHIFTSTARTTIME, start);
  FH_SET(s.SHIFTENDTIME, end);
  FH_SET(s.COMMENTS, code);
  h.Add(s);
}

inline void AddBaseCal(CFakeHost& h, const char* res, const char* shift, const char* from, const char* to,
                       double qty = 1) {
  _basecalendar b = {};
  FH_SET(b.RESCODE, res);
  FH_SET(b.SHIFTCODE, shift);
  FH_SET(b.STARTDAYOFWEEK, from);
  FH_SET(b.ENDDAYOFWEEK, to);
  b.QTY = qty;
  h.Add(b);
}

inline void AddOptCal(CFakeHost& h, const char* res, __time64_t start, __time64_t end, const char* shift, double qty) {
  _optioncalendar o = {};
  FH_SET(o.RESCODE, res);
  o.STARTDATETIME = start;
  o.ENDDATETIME = end;
  FH_SET(o.SHIFTCODE, shift);
  o.QTY = qty;
  h.Add(o);
}

inline _order* AddOrder(CFakeHost& h, const char* lot, const char* item, double qty, __time64_t due = 0) {
  _order o = {};
  FH_SET(o.LOTCODE, lot);
  FH_SET(o.ITEMCODE, item);
  o.QTY = qty;
  o.EST = due;
  FH_SET(o.LOTTYPE, "F");
  FH_SET(o.ENABLEDLOT, "Y");
  return h.Add(o);
}

inline _item* AddItem(CFakeHost& h, const char* code, double unit = 0) {
  _item it = {};
  FH_SET(it.ITEMCODE, code);
  it.UNITITEMCOUNT = unit;
  return h.Add(it);
}

// One working-period entry as the tests compare them.
struct WorkEntry {
  __time64_t t;
  char status;
  double qty;
  double total;
  bool operator==(const WorkEntry& o) const {
    return t == o.t && status == o.status && qty == o.qty && total == o.total;
  }
};
inline std::ostream& operator<<(std::ostream& os, const WorkEntry& e) {
  return os << "{" << TimeText(e.t) << " " << e.status << " " << e.qty << " " << e.total << "}";
}

// The TYPE "W" rows of a resource in the host's RESOURCEPLAN table.
inline std::vector<WorkEntry> PlanEntries(CFakeHost& h, const char* res) {
  std::vector<WorkEntry> out;
  _resourceplan* p = h.Rows<_resourceplan>();
  for (int i = 0; i < h.Count<_resourceplan>(); i++)
    if (strcmp(p[i].RESCODE, res) == 0 && p[i].TYPE[0] == 'W')
      out.push_back({p[i].RESDATETIME, p[i].STATUS[0], p[i].RESQTY, p[i].TOTALQTY});
  return out;
}

// The working periods (start, end, capacity) of a list, marker periods left out.
struct Period {
  __time64_t s, e;
  double q;
};
inline std::vector<Period> WorkingPeriods(const std::vector<WorkEntry>& entries) {
  std::vector<Period> out;
  for (size_t i = 0; i + 1 < entries.size(); i++)
    if (entries[i].status == 'S' && entries[i].total != VELK_MARKER_RATE)
      out.push_back({entries[i].t, entries[i + 1].t, entries[i].total});
  return out;
}

// The engine-log folder of the fake host's session, for the life of the fixture.
struct MrpHostFixture : ::testing::Test {
  CTempFolder root;
  CAppPathsScope appPaths{root.Path()};
  CFakeHost host;
  std::string LogText() {
    CVelkPlan plan;
    return ReadWholeFile(root.Path() + "DSN\\OWNER\\JPN\\" + (LPCSTR)plan.GetLogFileName());
  }
  std::string Msg(UINT id) {
    CString s;
    s.LoadString(id);
    return (LPCSTR)s;
  }
};
