// LotGanttFixture.h - a small factory for the lot Gantt's tests: resources, lots with their
// orders, jobs and their manufacturing pieces on the RESOURCEPLAN time lines, with the key maps
// a build reads, and a host that answers the model as the program would (the dialogs, the
// engine and the document's lists recorded and answered by the test).
#pragma once

#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CQLotGanttModel.h"

namespace lgtest {

inline QVGanttTime T(int h, int m = 0) { return QVGanttMakeLocal(2024, 5, 15, 0, 0, 0) + h * 3600 + m * 60; }

template <size_t N>
void Put(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

struct Factory {
  std::vector<_resourceplan> plan;
  std::deque<_job> jobs;
  std::deque<_resource> res;
  std::deque<_order> orders;
  std::deque<_lot> lots;
  std::deque<_result> results;
  std::deque<_item> items;
  std::deque<_spec> specs;
  std::deque<_assignresource> asr;
  std::vector<_lotstartconstrain> cons;
  CMapStringToPtr mJobs, mJobRes, mRes, mProc, mOrders, mLots, mResults, mItems, mSpecs, mCust;

  void Clear() {
    plan.clear();
    jobs.clear();
    res.clear();
    orders.clear();
    lots.clear();
    results.clear();
    items.clear();
    specs.clear();
    asr.clear();
    cons.clear();
    Index();
  }
  void Res(const char* code) {
    _resource r = {};
    Put(r.RESCODE, code);
    Put(r.RESTYPE, "M");
    res.push_back(r);
  }
  _lot& Lot(const char* code, int number = 1, char chType = 'F') {
    bool bOrder = false;
    for (const _order& o : orders) bOrder |= strcmp(o.LOTCODE, code) == 0;
    if (!bOrder) {
      _order o = {};
      Put(o.LOTCODE, code);
      Put(o.ITEMCODE, (std::string("I-") + code).c_str());
      o.LOTTYPE[0] = chType;
      orders.push_back(o);
    }
    for (_lot& l : lots)
      if (strcmp(l.LOTCODE, code) == 0 && l.LOTNUMBER == number) return l;
    _lot l = {};
    Put(l.LOTCODE, code);
    l.LOTNUMBER = number;
    l.LOTTYPE[0] = chType;
    lots.push_back(l);
    return lots.back();
  }
  // A job of a lot, placed on a resource from h0 to h1 in one piece (more with Piece).
  _job& Job(const char* code, const char* lot, const char* rc, int h0, int h1, int nLotNumber = 1,
            const char* child = "") {
    Lot(lot, nLotNumber);
    _job j = {};
    Put(j.JOBCODE, code);
    Put(j.LOTCODE, lot);
    j.LOTNUMBER = nLotNumber;
    Put(j.PROCESSCODE, "P1");
    Put(j.ITEMCODE, (std::string("I-") + lot).c_str());
    Put(j.CHILDJOBCODE, child);
    Put(j.FIXEDFLAG, "U");
    Put(j.ASSIGNFLAG, "1");
    j.PROCESSORDER = 1;
    j.QTY = 10;
    j.JOBSTART = T(h0);
    j.JOBEND = T(h1);
    j.LOTGANTTHEIGHT = 1;
    jobs.push_back(j);
    _assignresource a = {};
    Put(a.JOBCODE, code);
    Put(a.RESCODE, rc);
    asr.push_back(a);
    if (h1 > h0) Piece(rc, code, h0, h1);
    return jobs.back();
  }
  void E(const char* type, const char* status, const char* rc, const char* job, QVGanttTime t) {
    _resourceplan r = {};
    Put(r.TYPE, type);
    Put(r.STATUS, status);
    Put(r.RESCODE, rc);
    Put(r.JOBCODE, job);
    r.RESDATETIME = t;
    plan.push_back(r);
  }
  void Piece(const char* rc, const char* job, int h0, int h1) {
    E("M", "S", rc, job, T(h0));
    E("M", "E", rc, job, T(h1));
  }
  _job* FindJob(const char* code) {
    for (_job& j : jobs)
      if (strcmp(j.JOBCODE, code) == 0) return &j;
    return NULL;
  }
  // The lookup stamp the source gives (0: none); every Index() makes the maps anew.
  bool bStamp = false;
  unsigned long long nStamp = 1;
  void Index() {
    ++nStamp;
    CMapStringToPtr* maps[] = {&mJobs, &mJobRes, &mRes, &mProc, &mOrders, &mLots, &mResults, &mItems, &mSpecs, &mCust};
    for (CMapStringToPtr* m : maps) m->RemoveAll();
    for (_job& j : jobs) mJobs.SetAt(j.JOBCODE, &j);
    for (_assignresource& a : asr) mJobRes.SetAt(CString(a.JOBCODE) + "$" + a.RESCODE, &a);
    for (_resource& r : res) mRes.SetAt(r.RESCODE, &r);
    for (_order& o : orders) mOrders.SetAt(o.LOTCODE, &o);
    for (_result& r : results) mResults.SetAt(r.JOBCODE, &r);
    for (_item& i : items) mItems.SetAt(i.ITEMCODE, &i);
    for (_spec& s : specs) mSpecs.SetAt(s.SPECCODE, &s);
    for (_lot& l : lots) mLots.SetAt(CQLotGanttObj::MakeKey(l.LOTCODE, l.LOTNUMBER), &l);
  }
  // Every table copied to new addresses, as a table growth moves them.
  void Move() {
    jobs = std::deque<_job>(jobs.begin(), jobs.end());
    res = std::deque<_resource>(res.begin(), res.end());
    orders = std::deque<_order>(orders.begin(), orders.end());
    lots = std::deque<_lot>(lots.begin(), lots.end());
    results = std::deque<_result>(results.begin(), results.end());
    asr = std::deque<_assignresource>(asr.begin(), asr.end());
    Index();
  }
  void Fill(QVResGanttSource& s) {
    s.plan.pRows = plan.empty() ? NULL : plan.data();
    s.plan.nCount = static_cast<int>(plan.size());
    s.pJobs = &mJobs;
    s.pJobRes = &mJobRes;
    s.pResources = &mRes;
    s.pProcesses = &mProc;
    s.pOrders = &mOrders;
    s.pLots = &mLots;
    s.pResults = &mResults;
    s.pItems = &mItems;
    s.pSpecs = &mSpecs;
    s.pCustomers = &mCust;
    s.pLotConstraints = cons.empty() ? NULL : cons.data();
    s.nLotConstraints = static_cast<int>(cons.size());
    s.nJobCount = static_cast<int>(jobs.size());
    s.nLookupStamp = bStamp ? nStamp : 0;
  }
};

// The program's side, recorded: the engine answers nEngineResult (and, on success, moves the
// jobs of a move by its shift on their time lines); the dialogs answer as the test sets.
class Host : public IQVLotGanttHost {
public:
  Factory* f = NULL;
  CQLotGanttModel* m = NULL;
  std::vector<std::string> log, boxes;
  std::vector<QVEngineEdit> calls;
  int nEngineResult = 0;
  std::function<int(const QVEngineEdit&)> onEngine;  // overrides nEngineResult when set
  BOOL bWritable = TRUE;
  BOOL bParamNames = TRUE;
  int nEditModified = 0, nJobModified = 0, nOrderModified = 0, nLotModified = 0, nResultModified = 0;
  int nKeyRebuilds = 0, nRefreshes = 0;
  std::vector<int> notifications;
  std::vector<bool> notifiedCodes;  // per notification: the changed resources were handed on
  // Codes of other lines the engine names before the lines it wrote (as many as a wide edit
  // reports); the buffer takes QVRESGANTT_BUFFER_SLOTS codes, the rest are left out.
  std::vector<std::string> padLines;
  CStringArray changedLots;
  std::vector<std::string> refreshedWith;  // the changed-lot list at each refresh
  // Dialog answers.
  INT_PTR nPlanAnswer = IDOK;
  std::function<void(QVLotPlanEdit&)> onPlanEdit;
  int nPlanEdits = 0;
  // The engine's resources for a job (by job code; none when the job is not listed).
  std::map<std::string, std::vector<std::string>> jobCandidates;
  std::vector<std::string> candidateQueries;  // the jobs asked about
  INT_PTR nMarkAnswer = IDOK;
  BOOL bMarkLot = TRUE, bMarkOrder = FALSE;
  INT_PTR nResultAnswer = IDOK;
  int nResultStatus = 0;

  BOOL GetSource(QVResGanttSource& src) override {
    if (f == NULL) return FALSE;
    f->Fill(src);
    return TRUE;
  }
  void WritePlanLog(LPCSTR psz) override { log.push_back(psz); }
  int ShowBox(LPCSTR pszText, LPCSTR, UINT) override {
    boxes.push_back(pszText);
    return IDOK;
  }
  BOOL IsPlanWritable() override { return bWritable; }
  // On success the changed-resource buffer names the time lines whose entries differ, as the
  // engine names the lines it wrote (R1 when the plan stayed as it was).
  int CallEngineEdit(const QVEngineEdit& e, char* pChanged) override {
    calls.push_back(e);
    const std::vector<_resourceplan> before = f != NULL ? f->plan : std::vector<_resourceplan>();
    const int r = onEngine ? onEngine(e) : nEngineResult;
    if (r != 0) return r;
    std::vector<std::string> lines;
    auto note = [&](const char* pszRes) {
      const std::string code(pszRes, strnlen(pszRes, sizeof(_resourceplan::RESCODE)));
      for (const std::string& l : lines)
        if (l == code) return;
      lines.push_back(code);
    };
    const size_t n = f != NULL ? std::max(before.size(), f->plan.size()) : 0;
    for (size_t i = 0; i < n; ++i) {
      const bool bOld = i < before.size(), bNew = i < f->plan.size();
      if (bOld && bNew && memcmp(&before[i], &f->plan[i], sizeof(_resourceplan)) == 0) continue;
      if (bOld) note(before[i].RESCODE);
      if (bNew) note(f->plan[i].RESCODE);
    }
    if (lines.empty()) lines.push_back("R1");
    lines.insert(lines.begin(), padLines.begin(), padLines.end());
    for (size_t k = 0; k < lines.size() && k < QVRESGANTT_BUFFER_SLOTS; ++k)
      memcpy(pChanged + k * QVRESGANTT_CODE_LEN, lines[k].c_str(), lines[k].size() + 1);
    return r;
  }
  double QueryJobQtyCapacity(const _job*) override { return 0; }
  BOOL QueryCandidates(const CQResourceLst*, const CQResGanttObj*, QVResCandidates&) override { return FALSE; }
  int EngineMoveSide(LPCSTR, BOOL, char*) override { return -1; }
  int EngineDivide(LPCSTR, const double*, int, char*) override { return nEngineResult; }
  int EngineUnDivide(LPCSTR psz, char*) override {
    QVEngineEdit e;
    e.strJob = psz;
    calls.push_back(e);
    return nEngineResult;
  }
  int EngineReSchedule(const char*, int, char*) override { return nEngineResult; }
  BOOL HasProcessParamNames() override { return bParamNames; }
  void RebuildEditKeyMaps() override {
    ++nKeyRebuilds;
    if (f != NULL) f->Index();
  }
  void MarkEditTablesModified() override { ++nEditModified; }
  void MarkJobModified() override { ++nJobModified; }
  void MarkOrderLotModified(BOOL bOrders, BOOL bLots) override {
    nOrderModified += bOrders ? 1 : 0;
    nLotModified += bLots ? 1 : 0;
  }
  int GetResultRowCount() override { return f != NULL ? static_cast<int>(f->results.size()) : 0; }
  void ReflectJobCapacity(LPCSTR) override {}
  INT_PTR RunPlanEdit(QVLotPlanEdit& edit) override {
    ++nPlanEdits;
    if (onPlanEdit) onPlanEdit(edit);
    return nPlanAnswer;
  }
  BOOL QueryJobCandidates(const _job& job, QVResCandidates& out) override {
    candidateQueries.push_back(job.JOBCODE);
    memset(&out, 0, sizeof out);
    auto it = jobCandidates.find(job.JOBCODE);
    if (it == jobCandidates.end()) return TRUE;
    for (size_t i = 0; i < it->second.size() && i < QVRESGANTT_BUFFER_SLOTS; ++i) {
      Put(out.codes[i], it->second[i].c_str());
      out.caps[i] = static_cast<int>(i + 1);
      Put(out.texts[i], ("Name " + it->second[i]).c_str());
    }
    return TRUE;
  }
  INT_PTR RunMarkEdit(QVLotMarkEdit& edit) override {
    edit.bLotChanged = bMarkLot;
    edit.bOrderChanged = bMarkOrder;
    return nMarkAnswer;
  }
  INT_PTR RunResultEdit(const CQResourceBarList&, _result& rec, int& nStatus) override {
    rec.RESULTQTY = 5;
    nStatus = nResultStatus;
    return nResultAnswer;
  }
  void AddChangedLots(const CStringArray& keys) override { changedLots.Append(keys); }
  void ClearChangedLots() override { changedLots.RemoveAll(); }
  void RefreshView() override {
    ++nRefreshes;
    std::string s;
    for (INT_PTR i = 0; i < changedLots.GetSize(); ++i) s += std::string(i ? "," : "") + changedLots[i].GetString();
    refreshedWith.push_back(s);
    if (m != NULL) m->Build(&changedLots);
  }
  void NotifyViews(const char* pCodes, int nHint) override {
    notifications.push_back(nHint);
    notifiedCodes.push_back(pCodes != NULL);
  }
  void MarkResultModified() override { ++nResultModified; }
  int Modified() const { return nEditModified + nJobModified + nOrderModified + nLotModified + nResultModified; }
};

// The model over a factory.
class LotGanttTest : public ::testing::Test {
protected:
  Factory f;
  Host h;
  CQLotGanttModel m;
  void SetUp() override {
    h.f = &f;
    h.m = &m;
    m.SetHost(&h);
    m.Settings().tmDispStart = T(0);
    for (int c = 0; c < 5; ++c) m.Settings().nClmnSel[c] = 0;
    f.Res("R1");
    f.Res("R2");
  }
  void Build() {
    f.Index();
    ASSERT_TRUE(m.Build());
    EXPECT_TRUE(m.CheckInvariants());
  }
  CQLotGanttObj* Row(const char* lot, int n = 1) { return m.FindRow(CQLotGanttObj::MakeKey(lot, n)); }
  CQResourceBarList* Bar(const char* job) {
    for (INT_PTR i = 0; i < m.RowCount(); ++i)
      if (CQResourceBarList* p = m.Row(i)->FindBar(job)) return p;
    return NULL;
  }
  // Lays the bars out as a paint would: x = hours * 10, the row band of 100 pixels per row.
  void Layout() {
    for (INT_PTR i = 0; i < m.RowCount(); ++i) {
      CQLotGanttObj* pRow = m.Row(i);
      const int top = static_cast<int>(i) * 100 + 5;
      const double stack = pRow->m_dStack > 0 ? pRow->m_dStack : 1;
      for (int b = 0; b < pRow->BarCount(); ++b) {
        CQResourceBarList* p = pRow->Bar(b);
        const int y = top + static_cast<int>(90 * p->m_fOffset / stack);
        const int hgt = static_cast<int>(90 * p->m_pJob->LOTGANTTHEIGHT / stack);
        p->m_rc = {static_cast<int>((p->m_tmStart - T(0)) / 360), y, static_cast<int>((p->m_tmEnd - T(0)) / 360),
                   y + hgt};
        p->m_bDrawn = 1;
        for (int k = 0; k < p->PieceCount(); ++k)
          p->Piece(k)->m_rc = {static_cast<int>((p->Piece(k)->m_tmStart - T(0)) / 360), y,
                               static_cast<int>((p->Piece(k)->m_tmEnd - T(0)) / 360), y + hgt};
      }
    }
  }
};

}  // namespace lgtest
