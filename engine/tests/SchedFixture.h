// SchedFixture.h - the common ground of the scheduling tests: a fake host with an engine
// object attached, small builders for master and plan rows with neutral defaults, the engine
// log read back without its time stamps, and a snapshot of every host table that proves an
// operation left the tables byte for byte as they were.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "FakeHost.h"
#include "VelkPlan.h"
#include "VelkRes.h"

// Bytes of every host table (rows in use) and the row counts, for before/after comparisons.
class CTableSnapshot {
public:
  explicit CTableSnapshot(CFakeHost& host) {
    for (int n = 0; n < QV_RECORD_TABLES; n++) {
      const QVTableDef& t = QVGetRecordTable(n);
      _velkslot& s = t.dataSet == QV_SET_VELKD ? host.Plan()->slot[t.slot] : host.Master()->slot[t.slot];
      const char* p = static_cast<const char*>(s.pRecords);
      m_tables.push_back(std::string(t.key) + ":" + std::to_string(s.nCount) + ":" +
                         std::string(p, p + (size_t)s.nCount * t.recordSize));
    }
  }
  bool operator==(const CTableSnapshot& o) const { return m_tables == o.m_tables; }
  // The keys of the tables that differ, for a readable failure.
  std::string Diff(const CTableSnapshot& o) const {
    std::string out;
    for (size_t i = 0; i < m_tables.size() && i < o.m_tables.size(); i++)
      if (m_tables[i] != o.m_tables[i]) out += m_tables[i].substr(0, m_tables[i].find(':')) + " ";
    return out;
  }

private:
  std::vector<std::string> m_tables;
};

struct SchedFixture : ::testing::Test {
  CTempFolder root;
  CAppPathsScope appPaths{root.Path()};
  CFakeHost host;
  CVelkPlan plan;

  void Attach() {
    plan.AttachMasterHeader(host.Master());
    plan.AttachPlanHeader(host.Plan());
  }
  void SetUp() override {
    host.SetFlags(1);
    Attach();
  }
  // Fresh parameters and every index, as a run starts.
  void Index() {
    host.SetFlags(1);
    Attach();
    plan.DeleteIndex();
    ASSERT_EQ(plan.NewIndex(), 0);
  }

  // ---- master rows
  _item* AddItem(const char* code, const char* group = "", const char* type = "") {
    _item r = {};
    FH_SET(r.ITEMCODE, code);
    FH_SET(r.ITEMGROUPCODE, group);
    FH_SET(r.ITEMTYPE, type);
    return host.Add(r);
  }
  _resource* AddResource(const char* code, const char* type = "M", const char* group = "") {
    _resource r = {};
    FH_SET(r.RESCODE, code);
    FH_SET(r.RESTYPE, type);
    FH_SET(r.RESGROUPCODE, group);
    FH_SET(r.CONSTRAINRESQTY, "Y");
    return host.Add(r);
  }
  _ability* AddAbility(const char* item, const char* res, int combi = 100, const char* unit = "P/H",
                       double capacity = 60) {
    _ability r = {};
    FH_SET(r.ITEMCODE, item);
    FH_SET(r.RESCODE, res);
    r.RESCOMBI = combi;
    FH_SET(r.UNIT, unit);
    r.CAPACITY = capacity;
    r.REQUESTQTY = 1;
    r.PRODUCTIONFACTOR = 100;
    return host.Add(r);
  }
  _order* AddOrder(const char* lot, const char* item) {
    _order r = {};
    FH_SET(r.LOTCODE, lot);
    FH_SET(r.ITEMCODE, item);
    return host.Add(r);
  }
  _job* AddJob(const char* code, const char* item = "I", double qty = 1, const char* lot = "L1") {
    _job r = {};
    FH_SET(r.JOBCODE, code);
    FH_SET(r.LOTCODE, lot);
    r.LOTNUMBER = 1;
    FH_SET(r.ITEMCODE, item);
    r.QTY = qty;
    FH_SET(r.ASSIGNFLAG, "0");
    FH_SET(r.FIXEDFLAG, "U");
    return host.Add(r);
  }
  _assignresource* AddAssign(const char* job, const char* res, const char* type, const char* reserve1) {
    _assignresource r = {};
    FH_SET(r.JOBCODE, job);
    FH_SET(r.RESCODE, res);
    FH_SET(r.RESTYPE, type);
    FH_SET(r.RESERVE1, reserve1);
    r.RESQTY = 1;
    return host.Add(r);
  }

  // ---- the engine log, each line without "YYYY/MM/DD hh:mm:ss : "
  std::vector<std::string> LogBodies() {
    std::string text = ReadWholeFile(root.Path() + "DSN\\OWNER\\JPN\\" + (LPCSTR)plan.GetLogFileName());
    std::vector<std::string> out;
    for (size_t pos = 0; pos < text.size();) {
      size_t end = text.find("\r\n", pos);
      if (end == std::string::npos) break;
      out.push_back(end - pos > 22 ? text.substr(pos + 22, end - pos - 22) : std::string());
      pos = end + 2;
    }
    return out;
  }
  bool LogHas(const std::string& part) {
    for (const std::string& line : LogBodies())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

// The text of a string-table message, as the engine loads it.
inline std::string MessageText(UINT nId) {
  CString s;
  s.LoadString(nId);
  return std::string((LPCSTR)s);
}
