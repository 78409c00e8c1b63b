// ItemLoadFixture.h - small plans for the tests of the item Gantt and the load graph: resources,
// items, orders, lots, jobs and RESOURCEPLAN records made by hand, with the key maps a build
// reads.
#pragma once

#include <string.h>

#include <deque>
#include <vector>

#include "CQResGanttModel.h"
#include "QVGanttTime.h"

namespace itemload {

// Local time with the seconds at 0; with the defaults it gives midnight of the day.
inline QVGanttTime At(int y, int mo, int d, int h = 0, int mi = 0) { return QVGanttMakeLocal(y, mo, d, h, mi, 0); }

// Copies at most N - 1 characters into a zeroed field, so the result always ends in a zero:
// "ABCDE" in a char[4] becomes "ABC".
template <size_t N>
void Put(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

// The maps point straight at the records, so these sit in deques, where adding at the end never
// moves an element. The plan records sit in a vector because the source hands them on as one
// array.
struct Plan {
  std::deque<_resource> res;
  std::deque<_job> jobs;
  std::deque<_lot> lots;
  std::deque<_order> orders;
  std::deque<_item> items;
  std::deque<_process> procs;
  std::vector<_resourceplan> plan;
  // These maps own nothing. If a code is added twice, the map points to the later record while the
  // earlier one stays in its deque.
  CMapStringToPtr mRes, mJobs, mLots, mOrders, mItems, mProcs;

  _resource& Res(const char* code, const char* type = "M", const char* group = "", const char* ldgroup = "",
                 int color = 0) {
    res.emplace_back();
    _resource& r = res.back();
    memset(&r, 0, sizeof r);
    Put(r.RESCODE, code);
    Put(r.RESTYPE, type);
    Put(r.RESGROUPCODE, group);
    Put(r.LDGROUPCODE, ldgroup);
    r.COLOR = color;
    mRes.SetAt(code, &r);
    return r;
  }
  _item& Item(const char* code, const char* group = "", int color = 0) {
    items.emplace_back();
    _item& r = items.back();
    memset(&r, 0, sizeof r);
    Put(r.ITEMCODE, code);
    Put(r.ITEMGROUPCODE, group);
    r.COLOR = color;
    mItems.SetAt(code, &r);
    return r;
  }
  // A lot (number 1) and, unless bNoOrder, its order for the item.
  void Lot(const char* code, const char* item, QVGanttTime tmDue = 0, bool bNoOrder = false, const char* enabled = "Y",
           int color = 0) {
    lots.emplace_back();
    _lot& l = lots.back();
    memset(&l, 0, sizeof l);
    Put(l.LOTCODE, code);
    l.LOTNUMBER = 1;
    Put(l.ENABLEDLOT, enabled);
    l.EST = tmDue;
    // Lots are keyed by code and number, so L1 is found under "L1$1", while its order below is
    // keyed by the bare code.
    mLots.SetAt(CString(code) + "$1", &l);
    if (bNoOrder) return;
    orders.emplace_back();
    _order& o = orders.back();
    memset(&o, 0, sizeof o);
    Put(o.LOTCODE, code);
    Put(o.ITEMCODE, item);
    o.COLOR = color;
    mOrders.SetAt(code, &o);
  }
  _job& Job(const char* code, const char* lot, const char* item, double qty, int productTime,
            const char* process = "P1") {
    jobs.emplace_back();
    _job& j = jobs.back();
    memset(&j, 0, sizeof j);
    Put(j.JOBCODE, code);
    Put(j.LOTCODE, lot);
    // Matches the number Lot() gives. The lot itself is not created here: a job may name one that
    // is in no map.
    j.LOTNUMBER = 1;
    Put(j.ITEMCODE, item);
    Put(j.PROCESSCODE, process);
    j.QTY = qty;
    j.PRODUCTTIME = productTime;
    mJobs.SetAt(code, &j);
    return j;
  }
  _process& Proc(const char* code, int color) {
    procs.emplace_back();
    _process& p = procs.back();
    memset(&p, 0, sizeof p);
    Put(p.PROCESSCODE, code);
    p.COLOR = color;
    mProcs.SetAt(code, &p);
    return p;
  }
  // Records keep the order of the calls; nothing sorts them by time or resource.
  void Rec(const char* type, const char* status, const char* resCode, const char* job, QVGanttTime t,
           double resQty = 1, double totalQty = 1) {
    _resourceplan r;
    memset(&r, 0, sizeof r);
    Put(r.TYPE, type);
    Put(r.STATUS, status);
    Put(r.RESCODE, resCode);
    Put(r.JOBCODE, job);
    r.RESDATETIME = t;
    r.RESQTY = resQty;
    r.TOTALQTY = totalQty;
    // May move the whole array, so a source taken earlier must not be used after this; call Src()
    // again.
    plan.push_back(r);
  }
  // A start and an end record of one kind.
  void Span(const char* type, const char* resCode, const char* job, QVGanttTime t0, QVGanttTime t1, double q = 1) {
    // Both records carry the quantity q; the total quantity stays at its default of 1.
    Rec(type, "S", resCode, job, t0, q);
    Rec(type, "E", resCode, job, t1, q);
  }
  // The source only borrows: it points into this plan, which has to outlive it. Map entries added
  // later are seen through it, but its record count stays as it was.
  QVResGanttSource Src() {
    QVResGanttSource s;
    s.plan.pRows = plan.empty() ? NULL : plan.data();
    s.plan.nCount = static_cast<int>(plan.size());
    s.pJobs = &mJobs;
    s.pResources = &mRes;
    s.pLots = &mLots;
    s.pOrders = &mOrders;
    s.pItems = &mItems;
    s.pProcesses = &mProcs;
    return s;
  }
};

}  // namespace itemload
