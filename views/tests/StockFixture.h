// StockFixture.h - small plans for the tests of the stock views and the label formatter:
// ITEMPLAN rows, items, orders, lots, jobs, assigned resources and the masters the formatter's
// paths lead to, made by hand, with the key maps a build reads.
#pragma once

#include <string.h>

#include <deque>
#include <vector>

#include "QVGanttTime.h"
#include "QVStockSource.h"

namespace stockfx {

// Omitted time parts are zero, so At(2024, 5, 15) is the midnight that starts the day.
inline QVGanttTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return QVGanttMakeLocal(y, mo, d, h, mi, s);
}

// Clears the whole field, then copies at most N - 1 bytes, so the text always ends in a zero byte:
// "ABCDE" in a char[4] becomes "ABC". The cut counts bytes, not characters, and psz must not be
// null.
template <size_t N>
void Put(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

// The table borrows the vector's storage and copies no record, so the vector must outlive it and
// must not reallocate. An empty vector gives NULL and a count of 0.
template <class T>
QVItemDataTable<T> TableOf(const std::vector<T>& v) {
  QVItemDataTable<T> t;
  t.pRows = v.empty() ? NULL : v.data();
  t.nCount = static_cast<int>(v.size());
  return t;
}

// Records live in vectors that are not grown after Src() (reserve generously).
struct Plan {
  // Item, Lot, Job and Asr return references into these vectors. A 65th record in one of them
  // would reallocate it and leave earlier references dangling.
  Plan() {
    items.reserve(64);
    jobs.reserve(64);
    orders.reserve(64);
    lots.reserve(64);
    asr.reserve(64);
  }
  std::vector<_itemplan> rows;
  std::vector<_item> items;
  std::vector<_job> jobs;
  std::vector<_order> orders;
  std::vector<_lot> lots;
  std::vector<_assignresource> asr;
  std::vector<_spec> specs;
  std::vector<_resource> resources;
  std::vector<_selectspec> selectspecs;
  std::vector<_gaicyu> gaicyu;
  std::vector<_process> processes;
  std::vector<_customer> customers;
  std::vector<_supply> supplies;
  std::vector<_result> results;
  std::vector<_namegroup> namegroups;
  // The values point at the records in the vectors above, and the source points at these maps, so
  // the plan must stay alive and in place while a source is used.
  CMapStringToPtr mItems, mOrders, mJobs;

  _item& Item(const char* code, const char* name = "", const char* group = "", double safety = 0, int color = 0) {
    items.emplace_back();
    _item& r = items.back();
    memset(&r, 0, sizeof r);
    Put(r.ITEMCODE, code);
    Put(r.ITEMNAME, name);
    Put(r.ITEMGROUPCODE, group);
    r.SAFTYSTOCK = safety;
    r.COLOR = color;
    return r;
  }
  // A lot (number 1 unless given) and, unless bNoOrder, its order for the item.
  _lot& Lot(const char* code, const char* item, double qty, QVGanttTime tmDue, const char* enabled = "Y",
            int number = 1, bool bNoOrder = false) {
    lots.emplace_back();
    _lot& l = lots.back();
    memset(&l, 0, sizeof l);
    Put(l.LOTCODE, code);
    l.LOTNUMBER = number;
    l.QTY = qty;
    l.EST = tmDue;
    Put(l.ENABLEDLOT, enabled);
    // Orders are keyed by LOTCODE alone, so a further lot number of the same code can pass
    // bNoOrder to avoid a second order under that key.
    if (!bNoOrder) {
      orders.emplace_back();
      _order& o = orders.back();
      memset(&o, 0, sizeof o);
      Put(o.LOTCODE, code);
      Put(o.ITEMCODE, item);
    }
    return l;
  }
  _job& Job(const char* code, const char* lot, const char* item, int lotNumber = 1) {
    jobs.emplace_back();
    _job& j = jobs.back();
    memset(&j, 0, sizeof j);
    Put(j.JOBCODE, code);
    Put(j.LOTCODE, lot);
    j.LOTNUMBER = lotNumber;
    Put(j.ITEMCODE, item);
    return j;
  }
  _assignresource& Asr(const char* job, const char* res, const char* type) {
    asr.emplace_back();
    _assignresource& a = asr.back();
    memset(&a, 0, sizeof a);
    Put(a.JOBCODE, job);
    Put(a.RESCODE, res);
    Put(a.RESTYPE, type);
    return a;
  }
  // Rows keep the order of the calls. A run takes two rows with the same job, status "S" with the
  // rate in qty and then "E": 2 per minute from 08:00 to 10:00 makes 240.
  void Row(const char* type, const char* status, const char* item, QVGanttTime t, double qty, double total = 0,
           const char* job = "") {
    _itemplan r;
    memset(&r, 0, sizeof r);
    Put(r.TYPE, type);
    Put(r.STATUS, status);
    Put(r.ITEMCODE, item);
    Put(r.JOBCODE, job);
    r.ITEMDATETIME = t;
    r.RESQTY = qty;
    r.TOTALQTY = total;
    rows.push_back(r);
  }
  // Call this after the last record is added, and again after any change, since counts and
  // pointers are taken now.
  QVStockSource Src() {
    mItems.RemoveAll();
    mOrders.RemoveAll();
    mJobs.RemoveAll();
    // SetAt replaces an existing key, so of records with equal codes the map finds the last, while
    // the vector keeps them all.
    for (_item& r : items) mItems.SetAt(r.ITEMCODE, &r);
    for (_order& r : orders) mOrders.SetAt(r.LOTCODE, &r);
    for (_job& r : jobs) mJobs.SetAt(r.JOBCODE, &r);
    QVStockSource s;
    s.pRows = rows.empty() ? NULL : rows.data();
    s.nRows = static_cast<int>(rows.size());
    s.pLots = lots.empty() ? NULL : lots.data();
    s.nLots = static_cast<int>(lots.size());
    s.pItems = &mItems;
    s.pOrders = &mOrders;
    s.pJobs = &mJobs;
    s.pAsr = asr.empty() ? NULL : asr.data();
    s.nAsr = static_cast<int>(asr.size());
    QVItemDataTables& t = s.tables;
    t.item = TableOf(items);
    t.namegroup = TableOf(namegroups);
    t.spec = TableOf(specs);
    t.resource = TableOf(resources);
    t.selectspec = TableOf(selectspecs);
    t.gaicyu = TableOf(gaicyu);
    t.process = TableOf(processes);
    t.customer = TableOf(customers);
    t.supply = TableOf(supplies);
    t.lot = TableOf(lots);
    t.result = TableOf(results);
    t.assignresource = TableOf(asr);
    return s;
  }
};

}  // namespace stockfx
