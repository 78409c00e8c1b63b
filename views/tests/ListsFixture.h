// ListsFixture.h - a small plan for the list tests: jobs, lots, orders, processes and assigned
// resources kept in arrays of fixed capacity (table objects are bound to them), the key maps
// the computed lists look records up in, and a list host that serves them with a parameter
// store in memory and a day log that records its lines.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "CQListViews.h"
#include "CQShmTable.h"
#include "QVGanttTime.h"

namespace liststest {

inline __time64_t ListsAt(int y, int mo, int d, int h, int mi = 0) { return QVGanttMakeLocal(y, mo, d, h, mi, 0); }

template <size_t N>
void ListsPut(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

// A table of fixed capacity bound to a table object, as a data set binds its mapped file.
template <class T>
struct FixedTable {
  explicit FixedTable(int nCapacity) : rows(static_cast<size_t>(nCapacity)), capacity(nCapacity) {
    table.Bind(rows.data(), &capacity, &count, &modified);
  }
  T& Add() {
    EXPECT_LT(count, capacity) << "the fixture table is full";
    T& r = rows[static_cast<size_t>(count++)];
    memset(&r, 0, sizeof r);
    return r;
  }
  std::vector<T> rows;
  int capacity;
  int count = 0;
  int modified = 0;
  CQShmTable<T> table;
};

struct ListsPlan {
  explicit ListsPlan(int nCapacity = 64)
      : jobs(nCapacity),
        lots(nCapacity),
        orders(nCapacity),
        processes(nCapacity),
        assign(nCapacity),
        itemplan(nCapacity),
        stocksub(nCapacity),
        resplan(nCapacity) {}
  FixedTable<_job> jobs;
  FixedTable<_lot> lots;
  FixedTable<_order> orders;
  FixedTable<_process> processes;
  FixedTable<_assignresource> assign;
  FixedTable<_itemplan> itemplan;
  FixedTable<_stocksubinf> stocksub;
  FixedTable<_resourceplan> resplan;
  CMapStringToPtr jobIndex, lotIndex;
  std::vector<std::string> log;

  _job& Job(const char* code, const char* lot, char chAssign, double dQty, __time64_t s = 0, __time64_t e = 0) {
    _job& j = jobs.Add();
    ListsPut(j.JOBCODE, code);
    ListsPut(j.LOTCODE, lot);
    j.LOTNUMBER = 1;
    j.ASSIGNFLAG[0] = chAssign;
    j.FIXEDFLAG[0] = 'U';
    j.QTY = dQty;
    j.JOBSTART = s;
    j.JOBEND = e;
    return j;
  }
  _lot& Lot(const char* code, int nNumber, __time64_t tEnd, __time64_t tDue) {
    _lot& l = lots.Add();
    ListsPut(l.LOTCODE, code);
    l.LOTNUMBER = nNumber;
    l.LOTENDDATETIME = tEnd;
    l.EST = tDue;
    return l;
  }
  _order& Order(const char* lot, const char* item) {
    _order& o = orders.Add();
    ListsPut(o.LOTCODE, lot);
    ListsPut(o.ITEMCODE, item);
    return o;
  }
  _process& Process(const char* code, const char* name) {
    _process& p = processes.Add();
    ListsPut(p.PROCESSCODE, code);
    ListsPut(p.PROCESSNAME, name);
    return p;
  }
  _assignresource& Assign(const char* job, const char* res, const char* type = "M") {
    _assignresource& a = assign.Add();
    ListsPut(a.JOBCODE, job);
    ListsPut(a.RESCODE, res);
    ListsPut(a.RESTYPE, type);
    return a;
  }
  // The key maps over the records as they are now (job code; lot code "$" number).
  void Index() {
    jobIndex.RemoveAll();
    lotIndex.RemoveAll();
    for (int i = 0; i < jobs.count; ++i) jobIndex.SetAt(jobs.rows[i].JOBCODE, &jobs.rows[i]);
    for (int i = 0; i < lots.count; ++i) {
      CString str;
      str.Format("%s$%d", lots.rows[i].LOTCODE, lots.rows[i].LOTNUMBER);
      lotIndex.SetAt(str, &lots.rows[i]);
    }
  }
  QVListSource Source() {
    Index();
    QVListSource s;
    s.pJobs = jobs.rows.data();
    s.nJobs = jobs.count;
    s.pLots = lots.rows.data();
    s.nLots = lots.count;
    s.pOrders = orders.rows.data();
    s.nOrders = orders.count;
    s.pProcesses = processes.rows.data();
    s.nProcesses = processes.count;
    s.pAssign = assign.rows.data();
    s.nAssign = assign.count;
    s.pJobIndex = &jobIndex;
    s.pLotIndex = &lotIndex;
    s.log = [this](LPCSTR psz) { log.push_back(psz); };
    return s;
  }
};

// Serves a plan and a parameter store to the list views while it lives.
class ListsHost : public IQVListHost {
public:
  explicit ListsHost(ListsPlan& plan) : m_plan(plan) { QVSetListHost(this); }
  ~ListsHost() override { QVSetListHost(NULL); }
  CQShmTableBase* Table(QVListKind kind, CDocument*) override {
    switch (kind) {
      case QVLIST_LOT: return &m_plan.lots.table;
      case QVLIST_JOB: return &m_plan.jobs.table;
      case QVLIST_ASSIGN: return &m_plan.assign.table;
      case QVLIST_ITEMPLAN: return &m_plan.itemplan.table;
      case QVLIST_STOCKSUB: return &m_plan.stocksub.table;
      case QVLIST_RESPLAN: return &m_plan.resplan.table;
      default: return NULL;
    }
  }
  BOOL GetSource(QVListSource& src, CDocument*) override {
    src = m_plan.Source();
    return TRUE;
  }
  CString ReadText(CDocument*, LPCSTR pszKey, LPCSTR pszDefault) override {
    auto it = params.find(pszKey);
    return it != params.end() ? CString(it->second.c_str()) : CString(pszDefault);
  }
  int ReadInt(CDocument*, LPCSTR pszKey, int nDefault) override {
    auto it = params.find(pszKey);
    return it != params.end() ? atoi(it->second.c_str()) : nDefault;
  }
  __time64_t ReadTime(CDocument*, LPCSTR pszKey) override {
    auto it = times.find(pszKey);
    return it != times.end() ? it->second : 0;
  }
  void WriteText(CDocument*, LPCSTR pszKey, LPCSTR pszValue) override { params[pszKey] = pszValue; }
  __time64_t OpenTime(CDocument*) override { return openTime; }
  BOOL ListEditMode() override { return editMode; }
  void Trace(LPCSTR pszText) override { trace.push_back(pszText); }

  ListsPlan& m_plan;
  std::vector<std::string> trace;
  std::map<std::string, std::string> params;
  std::map<std::string, __time64_t> times;
  __time64_t openTime = 0;
  BOOL editMode = FALSE;
};

}  // namespace liststest
