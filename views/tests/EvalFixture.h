// EvalFixture.h - small plans for the tests of the evaluation views: lots with their orders,
// items and customers, jobs and subcontracted assignments made by hand, and a fake engine
// whose per-lot figures (and refusals) a test sets lot by lot; and the check of a printed
// first page (bars and page texts) the evaluation views share.
#pragma once

#include <gtest/gtest.h>

#include <string.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "CQDelivEvalModel.h"
#include "CQDelivEvalV.h"
#include "CQSubconEvalModel.h"
#include "QVGanttTime.h"
#include "QvPrintPages.h"

namespace evalfix {

inline QVGanttTime At(int y, int mo, int d, int h = 0, int mi = 0) { return QVGanttMakeLocal(y, mo, d, h, mi, 0); }

template <size_t N>
void Put(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

// The engine's answers per lot code: a result and the figures it hands back.
struct FakeEngine : public IQVEvalEngine {
  struct Answer {
    int nResult = 0;
    long long a = 0, b = 0;  // lateness or stay; or standard and actual lead time
  };
  std::map<std::string, Answer> answers;
  int nNewIndex = 0, nCalls = 0;

  void Set(const char* lot, long long a, long long b = 0, int nResult = 0) { answers[lot] = Answer{nResult, a, b}; }
  int NewIndex() override { return ++nNewIndex, 0; }
  const Answer* Find(LPCSTR pszLot) {
    ++nCalls;
    auto it = answers.find(pszLot);
    return it != answers.end() ? &it->second : nullptr;
  }
  int LotLateTime(LPCSTR pszLot, int, long long* p) override {
    const Answer* a = Find(pszLot);
    if (a == nullptr) return -1;
    if (a->nResult == 0) *p = a->a;
    return a->nResult;
  }
  int LeadTime(LPCSTR pszLot, int, long long* pStd, long long* pAct) override {
    const Answer* a = Find(pszLot);
    if (a == nullptr) return -1;
    *pStd = a->a;
    *pAct = a->b;
    return a->nResult;
  }
  int StayTime(LPCSTR pszLot, int, long long* p) override {
    const Answer* a = Find(pszLot);
    if (a == nullptr) return -1;
    if (a->nResult == 0) *p = a->a;
    return a->nResult;
  }
  // The evaluation graphs never ask for the set-up figures.
  int Dandori(int*, int*, int*) override { return 1; }
};

struct Plan {
  std::deque<_lot> lotRows;
  std::deque<_order> orders;
  std::deque<_item> items;
  std::deque<_customer> customers;
  std::deque<_resource> resources;
  std::deque<_job> jobs;
  std::vector<_lot> lots;  // the LOT table (copied from lotRows by Lots())
  std::vector<_assignresource> assign;
  CMapStringToPtr mOrders, mItems, mCustomers, mResources, mJobs, mLots;

  _item& Item(const char* code, int color = 0) {
    items.emplace_back();
    _item& r = items.back();
    memset(&r, 0, sizeof r);
    Put(r.ITEMCODE, code);
    r.COLOR = color;
    mItems.SetAt(code, &r);
    return r;
  }
  _customer& Customer(const char* code, int color) {
    customers.emplace_back();
    _customer& c = customers.back();
    memset(&c, 0, sizeof c);
    Put(c.CUSTOMERCODE, code);
    c.COLOR = color;
    mCustomers.SetAt(code, &c);
    return c;
  }
  _order& Order(const char* lot, const char* item, int color = 0, const char* customer = "") {
    orders.emplace_back();
    _order& o = orders.back();
    memset(&o, 0, sizeof o);
    Put(o.LOTCODE, lot);
    Put(o.ITEMCODE, item);
    Put(o.CUSTOMERCODE, customer);
    o.COLOR = color;
    mOrders.SetAt(lot, &o);
    return o;
  }
  // A lot (number 1) of the LOT table, enabled and ended unless told otherwise, with its order.
  _lot& Lot(const char* code, const char* item, QVGanttTime tmEnd = At(2024, 5, 15, 12), const char* enabled = "Y",
            bool bOrder = true) {
    lotRows.emplace_back();
    _lot& l = lotRows.back();
    memset(&l, 0, sizeof l);
    Put(l.LOTCODE, code);
    l.LOTNUMBER = 1;
    Put(l.ENABLEDLOT, enabled);
    l.LOTENDDATETIME = tmEnd;
    mLots.SetAt(CString(code) + "$1", &l);
    if (bOrder) Order(code, item);
    return l;
  }
  QVEvalSource Src() {
    lots.assign(lotRows.begin(), lotRows.end());
    QVEvalSource s;
    s.pLots = lots.empty() ? NULL : lots.data();
    s.nLots = static_cast<int>(lots.size());
    s.pOrders = &mOrders;
    s.pItems = &mItems;
    return s;
  }

  _resource& Resource(const char* code, const char* type) {
    resources.emplace_back();
    _resource& r = resources.back();
    memset(&r, 0, sizeof r);
    Put(r.RESCODE, code);
    Put(r.RESTYPE, type);
    mResources.SetAt(code, &r);
    return r;
  }
  // A job of a lot starting at t and its assignment to a resource of the type.
  void Assign(const char* job, const char* lot, int lotNo, QVGanttTime t, const char* res, const char* type = "E") {
    jobs.emplace_back();
    _job& j = jobs.back();
    memset(&j, 0, sizeof j);
    Put(j.JOBCODE, job);
    Put(j.LOTCODE, lot);
    j.LOTNUMBER = lotNo;
    j.JOBSTART = t;
    mJobs.SetAt(job, &j);
    _assignresource a;
    memset(&a, 0, sizeof a);
    Put(a.JOBCODE, job);
    Put(a.RESCODE, res);
    Put(a.RESTYPE, type);
    assign.push_back(a);
  }
  // The JOB table in record order (copied from jobs) with an index into it, as the program's
  // plan data hands them over.
  std::vector<_job> jobTable;
  CMapStringToPtr mJobTable;
  QVSubconSource SubconSrcWithJobTable() {
    jobTable.assign(jobs.begin(), jobs.end());
    mJobTable.RemoveAll();
    for (_job& j : jobTable) mJobTable.SetAt(j.JOBCODE, &j);
    QVSubconSource s = SubconSrc();
    s.pJobRecs = jobTable.empty() ? NULL : jobTable.data();
    s.nJobs = static_cast<int>(jobTable.size());
    s.pJobs = &mJobTable;
    return s;
  }
  // One more assignment of a job made by Assign.
  void AssignAlso(const char* job, const char* res, const char* type = "E") {
    _assignresource a;
    memset(&a, 0, sizeof a);
    Put(a.JOBCODE, job);
    Put(a.RESCODE, res);
    Put(a.RESTYPE, type);
    assign.push_back(a);
  }
  QVSubconSource SubconSrc() {
    QVSubconSource s;
    s.pAssign = assign.empty() ? NULL : assign.data();
    s.nAssign = static_cast<int>(assign.size());
    s.pJobs = &mJobs;
    s.pResources = &mResources;
    s.pOrders = &mOrders;
    s.pLots = &mLots;
    s.pCustomers = &mCustomers;
    return s;
  }
};

// Prints the first page of an evaluation view twice, bare and with a page header and footer
// set in its page setup (printed in colour): the bars are printed (green), and the header and
// footer change the page's upper and lower half.
inline void ExpectBarsAndPageTexts(CQGridView* v, QVViewPageSetup& setup) {
  setup.nColourPrint = 1;
  int w = 0, h = 0;
  const std::vector<DWORD> bare = QvPrintFirstPage(v, w, h);
  ASSERT_FALSE(bare.empty());
  size_t nGreen = 0;
  for (DWORD p : bare) nGreen += (p & 0xFFFFFF) == 0x00FF00 ? 1 : 0;
  EXPECT_GT(nGreen, 100u) << "the bars are printed";
  setup.strPage[0] = "HEADER";
  setup.strPage[4] = "FOOTER";
  const std::vector<DWORD> texts = QvPrintFirstPage(v, w, h);
  ASSERT_EQ(bare.size(), texts.size());
  int nTop = 0, nBottom = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (bare[static_cast<size_t>(y) * w + x] != texts[static_cast<size_t>(y) * w + x]) (y < h / 2 ? nTop : nBottom)++;
  EXPECT_GT(nTop, 0) << "the page header";
  EXPECT_GT(nBottom, 0) << "the page footer";
}

// The histogram texts as the view loads them.
inline QVEvalTexts Texts() {
  QVEvalTexts t;
  const char* const heads[6] = {"", "完成品目コード", "完成品目名", "平均値", "σ", "品目コメント"};
  for (int i = 0; i < 6; ++i) t.strHeading[i] = heads[i];
  t.strUnit[0] = "(日)";
  t.strUnit[1] = "(時間)";
  t.strUnit[2] = "(週)";
  t.strTotal = "全体";
  return t;
}

}  // namespace evalfix
