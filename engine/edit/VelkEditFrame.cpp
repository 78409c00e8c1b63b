// VelkEditFrame.cpp - the frame of the plan edits (VelkEditFrame.h) and the small services
// the edits share: lot times, work-area reports and day separators.
#include "VelkEditFrame.h"
#include "VelkJobWork.h"
#include "VelkResWeight.h"
#include "VelkText.h"
#include "VelkRes.h"
#include "VelkPassSteps.h"
#include <string.h>
#include <stdlib.h>

namespace {
}

// Takes the length from VelkFieldLength, given the field's n bytes, instead of leaving std::string
// to look for a terminator. The result is an own copy, so it stays valid when the row is
// rewritten.
std::string EditText(const char* p, size_t n) { return std::string(p, (size_t)VelkFieldLength(p, (int)n)); }

CEditFrame::CEditFrame(CVelkPlan& p, char* pChanged) : plan(p), m_pChanged(pChanged) {}

// Puts overridden settings back last to first, so a field overridden twice ends at its first
// value: 1 set to 2 and then to 3 is restored to 2 and then to 1. The given-time fields go to
// zero, not to what they held before the edit. Rows are not restored here; that takes RollBack.
CEditFrame::~CEditFrame() {
  for (auto it = m_overrides.rbegin(); it != m_overrides.rend(); ++it) *it->first = it->second;
  // A negative value means SerialOff was not called and there is nothing to put back.
  if (m_bSerialSaved >= 0) plan.m_bAbilityReserveExists = m_bSerialSaved;
  plan.m_nGivenTimeMode = 0;
  plan.m_tGivenTime = 0;
  plan.m_bGivenTimeIsEnd = 0;
}

// Must succeed before the edit touches any row. With bWholeCopy, every JOB and LOT row is copied
// here and GuardJob and GuardLot do nothing; without it, a row can be restored only if it was
// guarded before its change. Returns -1 when the index cannot be built, with nothing loaded or
// copied.
int CEditFrame::Prepare(bool bTimelines, bool bItemPlans, bool bWholeCopy) {
  if (plan.NewIndex() != 0) return -1;
  if (bTimelines) plan.LoadResourcePlans();
  if (bItemPlans) plan.LoadItemPlans();
  m_bWholeCopy = bWholeCopy;
  if (bWholeCopy) {
    const _job* jobs = plan.Rows<_job>();
    m_jobs.assign(jobs, jobs + plan.Count<_job>());
    const _lot* lots = plan.Rows<_lot>();
    m_lots.assign(lots, lots + plan.Count<_lot>());
  }
  m_bPrepared = true;
  return 0;
}

// Records the resource twice: in m_resources, which tells Commit which lines to renumber and
// write, and in the caller's changed list. A resource that is not reported here is missed by
// Commit's in-place path.
void CEditFrame::Changed(const char* pszRes) {
  if (pszRes == NULL) return;
  m_resources.insert(EditText(pszRes, VELK_CHANGED_ENTRY_BYTES));
  CVelkPlan::AddChangedResource(m_pChanged, pszRes);
}

// Call before the row is changed. emplace keeps an existing entry, so guarding a job again later
// in the edit does not replace the oldest copy with a changed one.
void CEditFrame::GuardJob(_job* pJob) {
  if (pJob != NULL && !m_bWholeCopy) m_jobCopies.emplace(pJob, *pJob);
}

void CEditFrame::GuardLot(_lot* pLot) {
  if (pLot != NULL && !m_bWholeCopy) m_lotCopies.emplace(pLot, *pLot);
}

// Covers the neighbours on the line and the jobs whose codes are the keys of the two sub-resource
// maps. A code that FindJob does not find gives null, which GuardJob ignores.
void CEditFrame::GuardWork(const CJobWork& w) {
  GuardJob(w.m_pJob);
  GuardJob(w.m_pPrevJob);
  GuardJob(w.m_pNextJob);
  for (auto* map : {&w.m_mapPostSubDan, &w.m_mapPreSubDan})
    for (auto& kv : *map) GuardJob(plan.FindJob(kv.first.c_str()));
}

// Keeps the field's address, so the field must outlive this frame; the destructor writes the old
// value back through it.
void CEditFrame::Override(int& nField, int nValue) {
  m_overrides.push_back(std::make_pair(&nField, nField));
  nField = nValue;
}

void CEditFrame::SerialOff() {
  // Only the first call saves the setting; a second would save the 0 written below and the
  // original would be lost.
  if (m_bSerialSaved < 0) m_bSerialSaved = plan.m_bAbilityReserveExists;
  plan.m_bAbilityReserveExists = 0;
}

void CEditFrame::SetGivenTime(int nMode, __time64_t t, int bIsEnd) {
  plan.m_nGivenTimeMode = nMode;
  plan.m_tGivenTime = t;
  plan.m_bGivenTimeIsEnd = bIsEnd;
}

void CEditFrame::ChangedJob(const _job* pJob) {
  if (pJob == NULL) return;
  for (int i = 0, n = plan.GetAssignResourceCount(pJob); i < n; i++) Changed(plan.GetAssignResource(pJob, i)->RESCODE);
}

void CEditFrame::ChangedWork(CJobWork* w) {
  if (w == NULL) return;
  // m_nSubRes is the index of the last row, not a count, hence the <=; the size test covers a work
  // area holding fewer rows than that.
  for (int i = 0; i <= w->m_nSubRes && i < (int)w->m_assign.size(); i++)
    Changed(EDIT_TEXT(w->m_assign[(size_t)i].RESCODE).c_str());
  ChangedJob(w->m_pPrevJob);
  ChangedJob(w->m_pNextJob);
  for (auto* map : {&w->m_mapPostSubDan, &w->m_mapPreSubDan})
    for (auto& kv : *map) ChangedJob(plan.FindJob(kv.first.c_str()));
}

// Takes a job out of its timelines and item plans; pJob must not be null. The job and its lot are
// guarded first, because the removals may change both rows. An unassigned job skips the timelines
// but still loses its item plans.
void CEditFrame::TakeOff(_job* pJob) {
  GuardJob(pJob);
  GuardLot(plan.FindLot(EDIT_TEXT(pJob->LOTCODE).c_str(), pJob->LOTNUMBER));
  // Commit looks up the ASSIGNRESOURCE blocks to rewrite from this set of codes.
  m_editedJobs.insert(EDIT_TEXT(pJob->JOBCODE));
  CVelkPlan::CRemovedNeighbours n;
  if (pJob->ASSIGNFLAG[0] == '1') plan.RemoveJobFromTimelines(pJob, &n);
  // The neighbours whose set-ups the removal laid again, as they were before it (a copy taken
  // earlier in the edit stays: it is the older one).
  if (!m_bWholeCopy) {
    if (n.pPrev != NULL) m_jobCopies.emplace(n.pPrev, n.prevBefore);
    if (n.pNext != NULL) m_jobCopies.emplace(n.pNext, n.nextBefore);
    for (auto& o : n.others) m_jobCopies.emplace(o.first, o.second);
  }
  plan.RemoveJobItemPlans(pJob, plan.FindLot(EDIT_TEXT(pJob->LOTCODE).c_str(), pJob->LOTNUMBER));
  ChangedJob(pJob);
  ChangedJob(n.pPrev);
  ChangedJob(n.pNext);
  for (auto& o : n.others) ChangedJob(o.first);
}

// Ends a successful edit by writing the plan in memory to the tables. Levels are renumbered first,
// because the writes copy the timeline entries as they then stand. Each failure exit lies before
// the first table write, so RollBack has only JOB and LOT rows to restore and memory to drop. Lot
// times and item stock are derived last, from the final jobs.
int CEditFrame::Commit(const std::set<_lot*>& lots) {
  if (m_bWholeCopy) {
    plan.RenumberAllLevels();
  } else {
    for (const std::string& res : m_resources)
      if (CTimeline* line = plan.FindTimeline(res.c_str())) plan.RenumberLevels(*line);
  }
  // In place where the changed lines and jobs keep their sizes (F2); else everything, with
  // room for all of it reserved first.
  std::vector<std::pair<int, const CTimeline*> > lineBlocks;
  std::vector<std::pair<int, CAssignResRows*> > jobBlocks;
  if (!m_bWholeCopy && FindChangedLines(lineBlocks) && FindChangedAssignments(jobBlocks)) {
    // ITEMPLAN is written whole even on the in-place path, so its room is secured before
    // WriteBlocks changes the other two tables. With 1200 rows for a capacity of 1000, growth to
    // 1200 is requested, and the slot is fetched again to test the new capacity.
    size_t nItemPlans = 0;
    for (auto& kv : plan.m_mapItemPlan) nItemPlans += kv.second->size();
    _velkslot* s = plan.Slot<_itemplan>();
    if (s == NULL || (nItemPlans > (size_t)s->nCapacity &&
                      (plan.RequestTableGrowth("ITEMPLAN", (int)nItemPlans) != 0 || plan.Slot<_itemplan>()->nCapacity < (int)nItemPlans)))
      return RollBack(-1);
    WriteBlocks(lineBlocks, jobBlocks);
    plan.SaveItemPlans();
  } else {
    if (!VelkReserveWriteBack(plan)) return RollBack(-1);
    plan.SaveResourcePlans();
    plan.SaveItemPlans();
    plan.SaveAssignResources(0);
  }
  for (_lot* l : lots) plan.RefreshLotTimes(l);
  plan.ComputeItemStock();
  return 0;
}

// The blocks of the changed lines in RESOURCEPLAN (grouped by resource in code order, as every
// write leaves it), each holding as many rows as its line has entries; false when the table
// must be written whole.
bool CEditFrame::FindChangedLines(std::vector<std::pair<int, const CTimeline*> >& blocks) {
  _velkslot* s = plan.Slot<_resourceplan>();
  const int n = plan.Count<_resourceplan>();
  if (s == NULL || n == 0) return false;
  const _resourceplan* rows = static_cast<const _resourceplan*>(s->pRecords);
  // A total that differs from the table's row count means some line grew or shrank, reported or
  // not, and rows would have to move: lines of 4 and 6 entries fit a table of 10 rows, lines of 5
  // and 6 do not.
  size_t total = 0;
  for (auto& kv : plan.m_mapTimeline) total += kv.second->size();
  if (total != (size_t)n) return false;
  for (const std::string& res : m_resources) {
    const CTimeline* line = plan.FindTimeline(res.c_str());
    if (line == NULL) return false;
    const char* code = res.c_str();
    // For codes A, A, B, B, C and resource B the search narrows 0-5 to 0-2 and then to 2-2, so the
    // block starts at row 2 and the scan below ends it at 4. A line of two entries fits there; one
    // of three makes the function return false.
    int lo = 0, hi = n;  // the first row whose code is not below the resource's
    while (lo < hi) {
      int mid = lo + (hi - lo) / 2;
      if (VELK_TEXT_CMP(rows[mid].RESCODE, code) < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    int last = lo;
    while (last < n && VELK_TEXT_CMP(rows[last].RESCODE, code) == 0) last++;
    if (last - lo != (int)line->size() || (lo > 0 && VELK_TEXT_CMP(rows[lo - 1].RESCODE, code) >= 0)) return false;
    blocks.push_back(std::make_pair(lo, line));
  }
  return true;
}

// The blocks of the edited jobs in ASSIGNRESOURCE, each holding as many rows as the job has
// now; false when the table must be written whole. The rows of a job are found through the
// positions the engine remembers for the table (checked at every use, refreshed when stale).
bool CEditFrame::FindChangedAssignments(std::vector<std::pair<int, CAssignResRows*> >& blocks) {
  const int n = plan.Count<_assignresource>();
  const _assignresource* rows = plan.Rows<_assignresource>();
  if (rows == NULL || n == 0) return false;
  for (const std::string& code : m_editedJobs) {
    // The length passed includes the terminating null. A job left without rows has no block to
    // overwrite, so the whole table is written.
    CAssignResRows* p = plan.m_assignRes.Find(code.c_str(), (int)code.size() + 1);
    if (p == NULL || p->empty()) return false;
    int first = plan.FindAssignRows(code);
    if (first < 0) return false;
    int last = first;
    while (last < n && VELK_TEXT_CMP(rows[last].JOBCODE, code.c_str()) == 0) last++;
    // A job that had two rows and now has three would run into the next job's rows.
    if (last - first != (int)p->size()) return false;
    blocks.push_back(std::make_pair(first, p));
  }
  return true;
}

// Overwrites rows in place without checking sizes: it relies on the two searches having matched
// each block's length to its list, and on no table having changed since.
void CEditFrame::WriteBlocks(const std::vector<std::pair<int, const CTimeline*> >& lineBlocks,
                             const std::vector<std::pair<int, CAssignResRows*> >& jobBlocks) {
  _resourceplan* lines = plan.Rows<_resourceplan>();
  for (auto& b : lineBlocks) {
    int k = b.first;
    for (const CTimelineEntry* e : *b.second) memcpy(&lines[k++], &e->rec, sizeof(_resourceplan));
  }
  _assignresource* rows = plan.Rows<_assignresource>();
  for (auto& b : jobBlocks) {
    int k = b.first;
    for (_assignresource* r : *b.second) memcpy(&rows[k++], r, sizeof *r);
  }
  if (!jobBlocks.empty()) plan.Slot<_assignresource>()->nModified = 1;
}

// The first ASSIGNRESOURCE row of a job: the remembered position when it still holds the
// start of the job's rows, else the positions of the table are taken again; -1 none.
int CVelkPlan::FindAssignRows(const std::string& code) {
  const int n = Count<_assignresource>();
  const _assignresource* rows = Rows<_assignresource>();
  // A remembered position counts only if it is inside the table, holds this job and is not
  // preceded by another row of the same job. A position that has slipped into the middle of the
  // block is therefore refused.
  auto holds = [&](int pos) {
    return pos >= 0 && pos < n && VELK_TEXT_CMP(rows[pos].JOBCODE, code.c_str()) == 0 &&
           (pos == 0 || VELK_TEXT_CMP(rows[pos - 1].JOBCODE, code.c_str()) != 0);
  };
  auto it = m_assignRowPos.find(code);
  if (it != m_assignRowPos.end() && holds(it->second)) return it->second;
  // One stale or unknown code renews the positions of all jobs in a single pass: rows J1, J1, J2
  // give J1 at 0 and J2 at 2. A code that has no rows costs this pass at each call.
  m_assignRowPos.clear();
  for (int i = 0; i < n; i++)
    if (i == 0 || VELK_FIELD_CMP(rows[i].JOBCODE, rows[i - 1].JOBCODE) != 0)
      m_assignRowPos[EditText(rows[i].JOBCODE, sizeof rows[i].JOBCODE)] = i;
  it = m_assignRowPos.find(code);
  return it != m_assignRowPos.end() && holds(it->second) ? it->second : -1;
}

// Abandons the edit: JOB and LOT rows get their earlier contents, and the timelines and item plans
// in memory are emptied, not refilled. Pass bRebuildAssign when the assigned rows in memory were
// changed, so that they are indexed anew from the table. Returns nResult, so a caller can leave
// with it directly.
int CEditFrame::RollBack(int nResult, bool bRebuildAssign) {
  for (auto& kv : m_jobCopies) *kv.first = kv.second;
  for (auto& kv : m_lotCopies) *kv.first = kv.second;
  if (m_bPrepared && m_bWholeCopy) {
    // The copy goes back only while the table has as many rows as were copied, which keeps the
    // memcpy inside it.
    if ((int)m_jobs.size() == plan.Count<_job>() && !m_jobs.empty())
      memcpy(plan.Rows<_job>(), m_jobs.data(), m_jobs.size() * sizeof(_job));
    if ((int)m_lots.size() == plan.Count<_lot>() && !m_lots.empty())
      memcpy(plan.Rows<_lot>(), m_lots.data(), m_lots.size() * sizeof(_lot));
  }
  plan.ClearResourcePlans();
  plan.ClearItemPlans();
  if (bRebuildAssign) {
    plan.FreeAssignResourceIndex();
    plan.IndexAssignResources();
  }
  plan.Beep(0x30);
  return nResult;
}

// Only grows, and keeps works and weights equally long. The elements are held by pointer, so a
// work area stays at its address when the vector is enlarged.
void CEditFrame::Grow(size_t n) {
  while (works.size() < n) {
    works.emplace_back(new CJobWork);
    weights.emplace_back(new CResWeight);
  }
}

// Describes the job as it is assigned now, from its own rows; row 0 is the main resource. Returns
// false, with w partly filled, when the job has no row or its main resource is not found.
bool CEditFrame::OwnWork(CJobWork& w, _job* pJob, _lot* pLot) {
  _assignresource* a0 = plan.GetAssignResource(pJob, 0);
  if (a0 == NULL) return false;
  std::string res = EDIT_TEXT(a0->RESCODE);
  w.m_pJob = pJob;
  w.m_pLot = pLot;
  w.m_pResource = plan.FindResource(res.c_str());
  if (w.m_pResource == NULL) return false;
  // The combination number follows a sign character: "+3" gives 3.
  w.m_pAbility = plan.FindAbility(EDIT_TEXT(pJob->ITEMCODE).c_str(), res.c_str(), atoi(a0->RESERVE1 + 1));
  w.m_nTolerance = plan.GetInterruptTolerance(w.m_pResource);
  w.m_assign.clear();
  for (int i = 0, n = plan.GetAssignResourceCount(pJob); i < n; i++) w.m_assign.push_back(*plan.GetAssignResource(pJob, i));
  w.m_nSubRes = (int)w.m_assign.size() - 1;
  return true;
}

// Fills one work area for each capability of the job, limited by pszRes, and lets
// EnumerateCandidates turn them into candidates. Returns the candidate count, or 0 when there is
// no capability. Earlier candidates are overwritten, so pointers into works do not keep their
// contents across a call.
int CEditFrame::TargetWorks(_job* pJob, _lot* pLot, const char* pszRes) {
  std::vector<_resource*> res(VELK_MAX_WORK_AREAS);
  std::vector<_ability*> abil(VELK_MAX_WORK_AREAS);
  int n = plan.ListAbilities(pJob, res.data(), abil.data(), VELK_MAX_WORK_AREAS, NULL, 0, pszRes);
  if (n <= 0) return 0;
  Grow((size_t)n + 10);
  for (int k = 0; k < n; k++) {
    CJobWork& w = *works[(size_t)k];
    w.CopyFrom(CJobWork());
    w.m_pJob = pJob;
    w.m_pLot = pLot;
    w.m_pAbility = abil[(size_t)k];
    w.m_pResource = res[(size_t)k];
    w.m_nTolerance = plan.GetInterruptTolerance(w.m_pResource);
    w.m_nSubRes = 0;
    w.m_assign.assign(1, _assignresource());
    _assignresource& a = w.m_assign[0];
    memset(&a, 0, sizeof a);
    const _resource& r = *w.m_pResource;
    VelkCopyText(a.JOBCODE, sizeof a.JOBCODE, EDIT_TEXT(pJob->JOBCODE).c_str());
    VelkCopyText(a.RESCODE, sizeof a.RESCODE, EDIT_TEXT(r.RESCODE).c_str());
    VelkCopyText(a.RESTYPE, sizeof a.RESTYPE, EDIT_TEXT(r.RESTYPE).c_str());
    VelkCopyText(a.CONSTRAINRESQTY, sizeof a.CONSTRAINRESQTY, EDIT_TEXT(r.CONSTRAINRESQTY).c_str());
    // Type R needs the quantity per piece: REQUESTQTY 2 and QTY 5 give 10, while the other types
    // get 2.
    a.RESQTY = w.m_pAbility->REQUESTQTY * (r.RESTYPE[0] == 'R' ? pJob->QTY : 1.0);
    snprintf(a.RESERVE1, sizeof a.RESERVE1, "+%d", w.m_pAbility->RESCOMBI);
    *weights[(size_t)k] = CResWeight();
  }
  return plan.EnumerateCandidates(pJob, n, works, weights);
}

// Finds the first candidate with the same sub-resources and kinds in the same positions; the same
// ones in another order do not match. Row 0 is left out, as the main resource is what changes. A
// job with a single row matches the first candidate without sub-resources. nCombi 0 accepts any
// combination; -1 means none fits.
int CEditFrame::KeepingCandidate(_job* pJob, int nCount, int nCombi) {
  const int nRows = plan.GetAssignResourceCount(pJob);
  for (int k = 0; k < nCount; k++) {
    const CJobWork& w = *works[(size_t)k];
    if (w.m_nSubRes + 1 != nRows || (int)w.m_assign.size() < nRows) continue;
    if (nCombi != 0 && (w.m_pAbility == NULL || w.m_pAbility->RESCOMBI != nCombi)) continue;
    bool same = true;
    for (int i = 1; i < nRows && same; i++) {
      const _assignresource* a = plan.GetAssignResource(pJob, i);
      const _assignresource& b = w.m_assign[(size_t)i];
      same = EDIT_TEXT(a->RESCODE) == EDIT_TEXT(b.RESCODE) && EDIT_TEXT(a->SUBRESKIND) == EDIT_TEXT(b.SUBRESKIND);
    }
    if (same) return k;
  }
  return -1;
}

void CEditFrame::TakeCandidate(CJobWork& w) { plan.SetAssignResources(w.m_assign.data(), w.m_nSubRes + 1); }

// The job's work area on the target: its own rows when the target is its main resource,
// else the candidate that keeps its sub-resources, else the first candidate. Null (logged)
// when the job has no capability on the target.
CJobWork* CEditFrame::AssignOnto(CJobWork& own, _job* job, _lot* lot, const std::string& target, bool bReport,
                                  bool* pSwitched) {
  // The job must have at least one assigned row, as this one is used unchecked.
  _assignresource* a0 = plan.GetAssignResource(job, 0);
  *pSwitched = false;
  if (target == EDIT_TEXT(a0->RESCODE)) return OwnWork(own, job, lot) ? &own : NULL;
  int n = TargetWorks(job, lot, target.c_str());
  if (n <= 0) {
    plan.WriteLog(plan.LoadMessage(IDS_VELK_EDIT_NOT_CAPABLE_JOB, 0), target.c_str(), EDIT_TEXT(job->JOBCODE).c_str());
    return NULL;
  }
  // Reported before the rows are replaced, while they still name the resources the job is leaving.
  if (bReport) ChangedJob(job);
  *pSwitched = true;
  // With a match only the main row is replaced and the sub-resource rows stay. OwnWork then reads
  // the changed rows, and the capability is taken from the candidate itself.
  int k = KeepingCandidate(job, n, atoi(a0->RESERVE1 + 1));
  if (k >= 0) {
    *a0 = works[(size_t)k]->m_assign[0];
    if (!OwnWork(own, job, lot)) return NULL;
    own.m_pAbility = works[(size_t)k]->m_pAbility;
    return &own;
  }
  // The returned work area belongs to the frame and holds this candidate only until the next
  // TargetWorks.
  TakeCandidate(*works[0]);
  return works[0].get();
}

bool CEditFrame::UseTableB(const CJobWork& w) const {
  return plan.m_pParam->m_nResCndEnb != 0 && w.m_pResource->CONSTRAINRESQTY[0] != 'Y';
}

// Returns 0 when placed and committed, -1 when no place was found, -2 when material allocation or
// the commit failed, and -3 when the wait times could not be prepared; only -3 sets *pError.
int CEditFrame::PlaceByType(CJobWork& w, bool bTableB, __time64_t tRequested, int bIsEnd, int* pError, int nMode) {
  int r = PrepareRelations(w, pError);
  return r != 0 ? r : RunPlacement(w, bTableB, tRequested, bIsEnd, nMode);
}

int CEditFrame::PrepareRelations(CJobWork& w, int* pError) {
  _job* j = w.m_pJob;
  if (plan.AllocateMaterialStock(w.m_pLot, j, false, NULL, NULL) != 0) return -2;
  plan.m_waitTime.m_pJob = j;
  plan.m_waitTime.m_pLot = w.m_pLot;
  _lotstartconstrain* pRow = NULL;
  int r = plan.PrepareWaitTimes(j, w.m_pLot, &pRow);
  if (r != 0) {
    if (pError) *pError = r;
    return -3;
  }
  plan.m_tMaterialReady = 0;
  plan.m_itemParam.m_tInProcessStock = 0;
  return 0;
}

int CEditFrame::RunPlacement(CJobWork& w, bool bTableB, __time64_t tRequested, int bIsEnd, int nMode) {
  // Results of an earlier attempt are cleared, so the same work area can be placed again at
  // another time.
  w.m_szPrevPostCode[0] = w.m_szPreCode[0] = w.m_szPostCode[0] = w.m_szNextPreCode[0] = '\0';
  w.m_bWaitRetry = w.m_bRackRetry = w.m_bSerialRetry = w.m_bRackFull = 0;
  w.m_bResume = w.m_bMinStart = w.m_bSerialWait = 0;
  w.m_mapPostSubDan.RemoveAll();
  w.m_mapPreSubDan.RemoveAll();
  _job* j = w.m_pJob;
  // Stays in force after this call, until the next SetGivenTime or the end of the frame.
  SetGivenTime(nMode, tRequested, bIsEnd);
  plan.m_waitTime.m_pJob = j;
  plan.m_waitTime.m_pLot = w.m_pLot;
  plan.m_waitTime.m_pResource = w.m_pResource;
  plan.m_waitTime.m_pAbility = w.m_pAbility;
  plan.m_waitTime.RefreshJobLinks();
  plan.m_waitTime.RefreshLotLinks();
  CResWeight weight;
  const double dRequest = w.m_pAbility != NULL ? w.m_pAbility->REQUESTQTY : 0;
  int placed = -1;
  switch (w.m_pResource->RESTYPE[0]) {
  case 'E':
  case 'P':
  case 'R':
  case 'M':
    w.m_assign[0].RESQTY = dRequest * (w.m_pResource->RESTYPE[0] == 'R' ? j->QTY : 1.0);
    if (bTableB)
      placed = plan.PlaceUnconstrained(&weight, &w, w.m_pLot);
    else if (w.m_pResource->RESTYPE[0] == 'M')
      placed = plan.PlaceOnTypeM(&weight, &w, w.m_pLot);
    else
      placed = plan.PlaceOnTypeEPR(&weight, &w, w.m_pLot);
    break;
  case 'F':
    w.m_assign[0].RESQTY = kRateLoadedQty;
    placed = bTableB ? plan.PlaceUnconstrainedTypeF(&weight, &w, w.m_pLot) : plan.PlaceOnTypeF(&weight, &w, w.m_pLot);
    break;
  default:
    placed = 0;
    break;
  }
  // A placement call that reports success but leaves fewer than two entries in m_mfg counts as not
  // placed.
  if (placed != 0 || w.m_mfg.n < 2) return -1;
  // Has to stand here: the sub-resource maps were emptied above, so the affected jobs are known
  // only after placing, and the commit may change their rows.
  GuardWork(w);
  if (plan.CommitJobAssignment(&w, plan.m_pParam->m_nStockCalEnb) != 0) return -2;
  return 0;
}

// ---- services of CVelkPlan --------------------------------------------------------------------
void CVelkPlan::AddWorkAreaJobResources(CJobWork* pWork, char* pChanged) {
  // Writes straight to the given list and covers only the sub-resource maps; the previous and next
  // jobs are not included.
  if (pWork == NULL || pChanged == NULL) return;
  for (auto* map : {&pWork->m_mapPostSubDan, &pWork->m_mapPreSubDan})
    for (auto& kv : *map) AddJobResources(kv.first.c_str(), pChanged);
}

// Takes the earliest start and latest end of the lot's jobs: 10-20 and 15-40 give 10 and 40. Zero
// stands for unset, and both times stay zero when no job counts. The walk relies on the lot's
// entries lying together in the job index.
void CVelkPlan::RefreshLotTimes(_lot* pLot) {
  if (pLot == NULL) return;
  pLot->LOTSTARTDATETIME = pLot->LOTENDDATETIME = 0;
  std::string code = EDIT_TEXT(pLot->LOTCODE);
  CJobIndex* e = FindLotFirstJobEntry(code.c_str(), pLot->LOTNUMBER);
  if (e == NULL) return;
  for (CJobIndex* end = m_pJobByCode + m_nJobByCodeCount;
       e < end && e->m_pJob->LOTNUMBER == pLot->LOTNUMBER && EDIT_TEXT(e->m_pJob->LOTCODE) == code; e++) {
    const _job* j = e->m_pJob;
    // An unassigned job without quantity is passed over. One with quantity ends the walk unless
    // its resource is fixed: with jobs 1 and 3 assigned and job 2 not, the lot times cover job 1
    // alone.
    if (j->ASSIGNFLAG[0] == '0') {
      if (j->QTY <= 0) continue;
      if (!IsResourceFixed(j->FIXEDFLAG[0])) break;
    }
    if (pLot->LOTSTARTDATETIME == 0 || j->JOBSTART < pLot->LOTSTARTDATETIME) pLot->LOTSTARTDATETIME = j->JOBSTART;
    if (pLot->LOTENDDATETIME == 0 || j->JOBEND > pLot->LOTENDDATETIME) pLot->LOTENDDATETIME = j->JOBEND;
  }
}

namespace {
// The day change of t's local date at the time of day "HH:MM:SS".
__time64_t DaySeparatorOf(__time64_t t, const char* pszSep) {
  struct tm tmv;
  if (_localtime64_s(&tmv, &t) != 0) return t;
  std::string s = pszSep != NULL ? pszSep : "";
  // Reads two digits at a fixed place and gives 0 when the text is too short: "08:30" becomes
  // 08:30:00, and an empty text midnight.
  auto num = [&](size_t at) { return s.size() >= at + 2 ? atoi(s.substr(at, 2).c_str()) : 0; };
  tmv.tm_hour = num(0);
  tmv.tm_min = num(3);
  tmv.tm_sec = num(6);
  // Lets _mktime64 work out whether daylight saving time applies at that local time.
  tmv.tm_isdst = -1;
  return _mktime64(&tmv);
}
}  // namespace

// The result lies strictly before t. With a separator of 08:00, 10:00 gives 08:00 of the same day,
// while 06:00 and 08:00 itself give 08:00 of the day before.
__time64_t CVelkPlan::PrevDateSeparator(__time64_t t) const {
  __time64_t sep = DaySeparatorOf(t, m_pParam != NULL ? m_pParam->m_szTimeBucketDateSep : "");
  return sep < t ? sep : sep - 86400;
}

// The result lies strictly after t: with 08:00 as separator, 06:00 gives 08:00 of the same day,
// and 08:00 itself that of the next day.
__time64_t CVelkPlan::NextDateSeparator(__time64_t t) const {
  __time64_t sep = DaySeparatorOf(t, m_pParam != NULL ? m_pParam->m_szTimeBucketDateSep : "");
  return t < sep ? sep : sep + 86400;
}

// Answers with 0, -1, -2 or -3 for the four choices of the dialog, and 1 when it is cancelled or
// the choice is out of range.
int CVelkPlan::AskNoCapacity(int nDisabled) {
  const CAssignParam& p = *m_pParam;
  if (p.m_nSelectDlgShow == 1) {
    CSelectDlg dlg(nDisabled, p.m_nSelectDlgDef);
    if (dlg.DoModal() != IDOK) return 1;
    static const int answers[4] = {0, -1, -2, -3};
    return dlg.m_nChoice >= 0 && dlg.m_nChoice < 4 ? answers[dlg.m_nChoice] : 1;
  }
  // Without the dialog, default 0 answers 0. Any other default answers -2, or -3 if
  // VELK_SELECT_NO_LEFT is set, or 0 if both directions are disabled.
  if (p.m_nSelectDlgDef == 0) return 0;
  if (!(nDisabled & VELK_SELECT_NO_LEFT)) return -2;
  if (!(nDisabled & VELK_SELECT_NO_RIGHT)) return -3;
  return 0;
}
