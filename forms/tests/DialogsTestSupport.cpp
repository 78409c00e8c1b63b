// The data of the planning-board dialogs' tests (see DialogsTestSupport.h).
#include "DialogsTestSupport.h"

#include <algorithm>

namespace dlgtest {

namespace {

// Asks for a table's capacity by name, so Open calls it before OpenMaster. The larger of n and
// nMin counts, but never less than 1: 3 rows with nMin 10 ask for 10, and an empty list asks for
// 1.
template <class T>
void Size(const CQShmTable<T>& t, size_t n, int nMin = 0) {
  storetest::SetTableSize(t.GetName(1), std::max<int>(1, std::max<int>((int)n, nMin)));
}

// Appends rows behind those already in the table, growing it first when its capacity is below the
// larger of the row count and nMin. It returns void because gtest's ASSERT macros need that.
template <class T>
void Fill(CQVelkSet& set, CQShmTable<T>& t, const std::vector<T>& rows, int nMin = 0) {
  CString err;
  const int nWanted = std::max<int>((int)rows.size(), nMin);
  if (t.GetCapacity() < nWanted) {
    ASSERT_EQ(0, set.GrowTable(t.m_szKey, nWanted, err)) << (LPCSTR)err;
  }
  for (const T& r : rows) {
    const int nBefore = t.GetCount();
    // Add is expected to return the new count, so the first row of an empty table must give 1.
    ASSERT_EQ(nBefore + 1, t.Add(r)) << t.m_szKey << ": the table is full";
  }
}

}  // namespace

void DialogDataTest::SetUp() {
  mastertest::MasterSetTest::SetUp();
  // The dialogs' templates and texts are in the test program's resources.
  if (AfxGetResourceHandle() == NULL) AfxSetResourceHandle(GetModuleHandleA(NULL));
}

void DialogDataTest::Open(const DialogRecords& r) {
  // The first size given for a table holds: each covers the rows of both lists.
  const mastertest::MasterRecords& m = r.master;
  Size(master_.m_order, r.orders.size() + m.orders.size());
  Size(master_.m_lot, r.lots.size() + m.lots.size());
  Size(master_.m_result, r.results.size() + m.results.size());
  Size(master_.m_ability, r.abilities.size() + m.abilities.size(), r.minAbilities);
  Size(master_.m_spec, r.specs.size() + m.specs.size());
  Size(master_.m_dandoriName, r.setupNames.size() + m.setupNames.size());
  Size(master_.m_lotstartconstrain, r.constraints.size() + m.lotStarts.size());
  Size(plan_.m_job, r.jobs.size() + m.jobs.size(), r.minJobs);
  Size(plan_.m_assignresource, r.rows.size() + m.assignRows.size(), r.minRows);
  // A fatal failure inside OpenMaster returns only from OpenMaster; the wrapper makes Open stop
  // too, before Fill touches the tables.
  ASSERT_NO_FATAL_FAILURE(OpenMaster(r.master));
  Fill(master_, master_.m_order, r.orders);
  Fill(master_, master_.m_lot, r.lots);
  Fill(master_, master_.m_result, r.results);
  Fill(master_, master_.m_ability, r.abilities, r.minAbilities);
  Fill(master_, master_.m_spec, r.specs);
  Fill(master_, master_.m_dandoriName, r.setupNames);
  Fill(master_, master_.m_lotstartconstrain, r.constraints);
  Fill(plan_, plan_.m_job, r.jobs, r.minJobs);
  Fill(plan_, plan_.m_assignresource, r.rows, r.minRows);
  // Fill adds rows to the tables directly, so both key indexes are set up after the last row is
  // in.
  keys_.Rebuild(-1);
  ASSERT_EQ(1, planKeys_.Attach(&plan_, -1));
}

void DialogDataTest::TearDown() {
  // The index lets go of plan_ before the base class tears the sets down.
  planKeys_.Attach(NULL, -1);
  mastertest::MasterSetTest::TearDown();
}

std::vector<std::string> BoxTexts(const CPromptScript& prompts) {
  std::vector<std::string> v;
  for (int i = 0; i < prompts.GetCount(); ++i) {
    const CPromptScript::Record r = prompts.GetRecord(i);
    if (r.nKind == AFX_PROMPT_MESSAGEBOX) v.emplace_back(static_cast<LPCSTR>(r.strText));
  }
  return v;
}

_resource Res(const char* code, const char* type) {
  _resource r = mastertest::Resource(code);
  storetest::SetText(r.RESTYPE, type);
  return r;
}

// The job lasts 3600 seconds, so a start at 08:00 ends at 09:00. FIXEDFLAG starts as "U", which
// the export tests expect to turn into "7" once a job is confirmed.
_job Job(const char* code, const char* lot, const char* process, const char* item, __time64_t start) {
  _job j = storetest::Job(code, lot, item);
  storetest::SetText(j.PROCESSCODE, process);
  j.JOBSTART = start;
  j.JOBEND = start + 3600;
  j.QTY = 1;
  storetest::SetText(j.FIXEDFLAG, "U");
  storetest::SetText(j.ASSIGNFLAG, "Y");
  return j;
}

_ability Ability(const char* item, const char* res, int combi, double capacity) {
  // Zeroing first leaves the fields not set here at zero.
  _ability a = {};
  storetest::SetText(a.ITEMCODE, item);
  storetest::SetText(a.RESCODE, res);
  a.RESCOMBI = combi;
  a.CAPACITY = capacity;
  return a;
}

_lot Lot(const char* code, int number, const char* type) {
  _lot l = {};
  storetest::SetText(l.LOTCODE, code);
  l.LOTNUMBER = number;
  storetest::SetText(l.LOTTYPE, type);
  return l;
}

}  // namespace dlgtest
