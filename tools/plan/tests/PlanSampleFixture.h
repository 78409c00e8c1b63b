// PlanSampleFixture.h - what the planning driver's tests share: the sample factory's data
// source made by the ctest fixture, the driver's options on it, its report lines, and the
// rows of the open store's tables.
#pragma once

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "PlanCheck.h"
#include "QvPlanRun.h"

const int kSampleOrders = 20;
const int kSampleResources = 11;

// The fixture's state file beside the area's odbc.ini (a Unix path, seen through drive Z:).
inline std::string AreaFile(const char* pszName) {
  char sz[MAX_PATH] = {};
  GetEnvironmentVariableA("ODBCINI", sz, MAX_PATH);
  std::string path = sz;
  size_t slash = path.find_last_of('/');
  path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + pszName;
  for (char& c : path)
    if (c == '/') c = '\\';
  return "Z:" + path;
}

// The sample's data source; a failure (not a skip) when the fixture could not make it: the
// sample database is the embedded default every user starts with.
inline bool SampleSource(std::string& dsn, std::string& reason) {
  const std::string ini = AreaFile("plan-sources.ini");
  char status[32] = {}, text[512] = {}, name[64] = {};
  GetPrivateProfileStringA("Sample", "Status", "", status, sizeof status, ini.c_str());
  GetPrivateProfileStringA("Sample", "Reason", "no state file " , text, sizeof text, ini.c_str());
  GetPrivateProfileStringA("Sample", "Dsn", "", name, sizeof name, ini.c_str());
  dsn = name;
  reason = std::string(text) + " (" + ini + ")";
  return strcmp(status, "ok") == 0;
}

#define REQUIRE_SAMPLE(dsn)                                                         \
  std::string dsn;                                                                  \
  {                                                                                 \
    std::string why_;                                                               \
    ASSERT_TRUE(SampleSource(dsn, why_)) << "the sample database was not made: " << why_; \
  }

inline QvPlanOptions Options(const std::string& dsn) {
  QvPlanOptions o;
  o.logon.strDataSource = dsn.c_str();
  o.logon.strUser = "planner";
  return o;
}

inline std::string Joined(const QvPlanReport& r) {
  std::string all;
  for (const std::string& l : r.lines) all += l + "\n";
  return all;
}

inline bool HasLine(const QvPlanReport& r, const std::string& head) {
  for (const std::string& l : r.lines)
    if (l.compare(0, head.size(), head) == 0) return true;
  return false;
}

// The bytes of a table's rows in the open store.
inline std::string TableBytes(CQvPlanStore& store, const char* pszKey) {
  const QVTableDef* t = QVFindTable(pszKey);
  const _velkslot& s = t->dataSet == QV_SET_VELKD ? store.Plan()->slot[t->slot] : store.Master()->slot[t->slot];
  return std::string(static_cast<const char*>(s.pRecords), static_cast<size_t>(s.nCount) * t->recordSize);
}


// A table's rows in the open store, copied out.
template <class T>
std::vector<T> SavedRows(CQvPlanStore& store, const char* pszKey) {
  const std::string bytes = TableBytes(store, pszKey);
  std::vector<T> rows(bytes.size() / sizeof(T));
  if (!rows.empty()) memcpy(rows.data(), bytes.data(), rows.size() * sizeof(T));
  return rows;
}

// What the independent plan check judges, out of the open store: the master and plan tables,
// the parameter rows of the user, and the planning period of the sample's absolute
// selections (KP_STARTSEL and KP_ENDSEL 2; any other selection leaves the period 0).
inline PlanCheckInput CheckInput(CQvPlanStore& store, const char* pszUser = "planner") {
  PlanCheckInput in;
  in.resources = SavedRows<_resource>(store, "RESOURCE");
  in.abilities = SavedRows<_ability>(store, "ABILITY");
  in.compositions = SavedRows<_composition>(store, "COMPOSITION");
  in.items = SavedRows<_item>(store, "ITEM");
  in.shifts = SavedRows<_shifts>(store, "SHIFTS");
  in.baseCalendar = SavedRows<_basecalendar>(store, "BASECALENDAR");
  in.optionCalendar = SavedRows<_optioncalendar>(store, "OPTIONCALENDAR");
  in.orders = SavedRows<_order>(store, "ORDER");
  in.lots = SavedRows<_lot>(store, "LOT");
  in.jobs = SavedRows<_job>(store, "JOB");
  in.assigned = SavedRows<_assignresource>(store, "ASSIGNRESOURCE");
  in.timelines = SavedRows<_resourceplan>(store, "RESOURCEPLAN");
  for (const _scheduleparam& p : SavedRows<_scheduleparam>(store, "SCHEDULEPARAM"))
    if (strcmp(p.USERNAME, pszUser) == 0) in.params[p.NAME] = p.DATA;
  PlanCheckTakePeriod(in);
  return in;
}
