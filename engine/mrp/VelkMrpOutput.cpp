// VelkMrpOutput.cpp - every write of the MRP into the host's tables (resource plans, item
// plans, jobs with their assigned resources, appended results, stock movements), each
// growing its table through the host first, and the re-link of the existing plan rows for a
// run that creates no jobs.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <limits.h>
#include <algorithm>

namespace {
// Carries the maps and lists built in memory into the host's table slots in one pattern: count the
// rows, grow the table, fetch the row pointer, copy, then set nCount. AppendResults and
// SavePlanMap write behind the rows already there, while the other saves start at row 0 and
// replace the table's content. SavePlanMap therefore has to run after SaveJobLists, and after
// SaveLots, whose m_mapNewLot it searches. RelinkPlanData goes the opposite way and reads job and
// resource rows into lists of the types SaveJobLists takes.
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))

// The sum stays a size_t so that callers can hold it against INT_MAX before narrowing it to the
// int that GrowForRows and nCount use.
template <class Map>
size_t TotalRows(const Map& map) {
  size_t n = 0;
  for (const auto& it : map) n += it.second.size();
  return n;
}

// The type byte is compared unsigned, as strcmp compares the code, so bytes from 0x80 up sort
// after the ASCII ones in both parts of the key.
bool AsrLessByCode(const _assignresource& a, const _assignresource& b) {
  if (a.RESTYPE[0] != b.RESTYPE[0]) return (unsigned char)a.RESTYPE[0] < (unsigned char)b.RESTYPE[0];
  return strcmp(a.RESCODE, b.RESCODE) < 0;
}

bool SeqLess(const CJobSeqPtr& a, const CJobSeqPtr& b) { return a < b; }

}  // namespace

// Builds a blank-filled tag with fixed positions: PROCESSORDER 7 gives '*', eight blanks, 'M',
// "007", '0', two blanks and the terminator. RelinkPlanData calls it just for jobs whose RESERVE1
// is empty, so an existing tag is left alone.
void SetDefaultJobTag(_job& job) {
  char tag[17];
  memset(tag, ' ', sizeof tag);
  tag[0] = '*';
  tag[9] = 'M';
  char seq[16];
  snprintf(seq, sizeof seq, "%03d", job.PROCESSORDER);
  memcpy(tag + 10, seq, 3);
  tag[13] = '0';
  tag[16] = '\0';
  memcpy(job.RESERVE1, tag, sizeof job.RESERVE1);
}

int CVelkMrp::SaveResourcePlanMap() {
  size_t total = TotalRows(m_mapResPlan);
  // Nothing to write is a failure, and the table keeps its rows: a run without calendars
  // must not leave the resources without their working time.
  if (total == 0) {
    LogMessage(IDS_VELK_NO_RESOURCE_PLANS);
    return -1;
  }
  if (total > (size_t)INT_MAX || GrowForRows<_resourceplan>((int)total) != 0) return -1;
  // The pointer is taken after growing because growing may move the table and leave an earlier
  // pointer on the old rows.
  _resourceplan* pRows = Rows<_resourceplan>();
  int i = 0;
  for (const auto& it : m_mapResPlan)
    for (const _resourceplan& r : it.second) pRows[i++] = r;
  Slot<_resourceplan>()->nCount = i;
  Slot<_resourceplan>()->nModified = 1;
  return 0;
}

// Unlike the resource plans, an empty map is valid here and empties the table by setting nCount to
// 0. Growing is skipped in that case, so the slot is checked separately.
int CVelkMrp::SaveItemPlanMap() {
  size_t total = TotalRows(m_mapStockItemPlan);
  if (total > (size_t)INT_MAX || (total > 0 && GrowForRows<_itemplan>((int)total) != 0)) return -1;
  _velkslot* s = Slot<_itemplan>();
  if (s == NULL) return -1;
  _itemplan* pRows = Rows<_itemplan>();
  int i = 0;
  for (const auto& it : m_mapStockItemPlan)
    for (const _itemplan& r : it.second) pRows[i++] = r;
  s->nCount = i;
  s->nModified = 1;
  return 0;
}

// Jobs go first and the resources second; if the second growth fails, the JOB table already holds
// the new rows although the result is -1.
int CVelkMrp::SaveJobLists(const std::vector<CKeptJob>& jobs, const std::vector<_assignresource>& asrs) {
  if (GrowForRows<_job>((int)jobs.size()) != 0) return -1;
  _job* pJobs = Rows<_job>();
  for (size_t i = 0; i < jobs.size(); i++) pJobs[i] = jobs[i].job;
  Slot<_job>()->nCount = (int)jobs.size();
  if (GrowForRows<_assignresource>((int)asrs.size()) != 0) return -1;
  _assignresource* pAsr = Rows<_assignresource>();
  for (size_t i = 0; i < asrs.size(); i++) pAsr[i] = asrs[i];
  Slot<_assignresource>()->nCount = (int)asrs.size();
  return 0;
}

int CVelkMrp::SaveJobMembers() { return SaveJobLists(m_lstKeptJob, m_lstKeptAsr); }

int CVelkMrp::AppendResults() {
  int n = (int)m_lstNewResults.size();
  int nCount = Count<_result>();
  _result* pOld = Rows<_result>();
  if (GrowForRows<_result>(nCount + n) != 0) return -1;
  _result* pRows = Rows<_result>();
  // A moved table leaves the result index pointing at the old rows; point it at the new.
  if (pRows != pOld && pOld != NULL)
    for (auto& it : m_mapResult) it.second = pRows + (it.second - pOld);
  // The new rows are not entered in m_mapResult here; it goes on covering the rows it had before.
  for (int i = 0; i < n; i++) pRows[nCount + i] = m_lstNewResults[i];
  if (n > 0) {
    Slot<_result>()->nCount = nCount + n;
    Slot<_result>()->nModified = 1;
  }
  return 0;
}

// Replaces the whole table, so m_mapStore must hold the collected rows as well as those added by
// AddStoreRow; a row missing from the map is gone from the table.
int CVelkMrp::SaveStorehouseMap() {
  size_t total = TotalRows(m_mapStore);
  if (total > (size_t)INT_MAX || GrowForRows<_storehouse>((int)total) != 0) return -1;
  _storehouse* pRows = Rows<_storehouse>();
  int i = 0;
  for (const auto& it : m_mapStore)
    for (const _storehouse& r : it.second) pRows[i++] = r;
  Slot<_storehouse>()->nCount = i;
  Slot<_storehouse>()->nModified = 1;
  return 0;
}

int CVelkMrp::SavePlanMap() {
  // A first pass counts jobs and resources so that each table grows once, before its pointer is
  // taken. The counts are upper limits: with 40 rows present and 10 new jobs, 3 of them in a lot
  // that is not found, the table grows to 50 and nCount ends at 47.
  size_t a = 0, b = 0;
  for (const auto& it : m_mapNewJobs)
    for (const CMrpJob& j : it.second) {
      a++;
      b += j.m_lstAsr.size();
    }
  int nJobs = Count<_job>(), nAsr = Count<_assignresource>();
  if (a + nJobs > (size_t)INT_MAX || b + nAsr > (size_t)INT_MAX || GrowForRows<_job>(nJobs + (int)a) != 0 ||
      GrowForRows<_assignresource>(nAsr + (int)b) != 0) {
    m_mapNewJobs.clear();
    return -1;
  }
  _job* pJobs = Rows<_job>();
  _assignresource* pAsr = Rows<_assignresource>();
  std::vector<CJobSeqPtr> seq;
  for (auto& it : m_mapNewJobs) {
    if (it.second.empty()) continue;
    // One map entry holds the jobs of a single lot, so the first job is enough to find the lot
    // row.
    const _job& first = it.second.front().m_job;
    auto lot = m_mapNewLot.find(LotKey(VELK_FIELD(first, LOTCODE).c_str(), first.LOTNUMBER));
    if (lot == m_mapNewLot.end()) {
      LogMessage(IDS_VELK_NEW_LOT_SEARCH_FAILED);
      continue;
    }
    seq.clear();
    // The job's resource list travels as the extra pointer, so sorting and reversing cannot part a
    // job from its resources. The pointers lead into m_mapNewJobs, which must not change until the
    // copy is done.
    for (CMrpJob& j : it.second) seq.emplace_back(&j.m_job, &j.m_lstAsr);
    std::stable_sort(seq.begin(), seq.end(), SeqLess);
    if (strcmp(lot->second->LOTTYPE, "F") == 0) std::reverse(seq.begin(), seq.end());
    for (const CJobSeqPtr& p : seq) {
      pJobs[nJobs++] = *p.m_pJob;
      for (const _assignresource& r : *static_cast<std::vector<_assignresource>*>(p.m_pExtra)) pAsr[nAsr++] = r;
    }
  }
  Slot<_job>()->nCount = nJobs;
  Slot<_assignresource>()->nCount = nAsr;
  if (nJobs < 1) LogMessage(IDS_VELK_NO_PLAN_DATA);
  if (nAsr < 1) LogMessage(IDS_VELK_NO_ASR_DATA);
  Slot<_job>()->nModified = 1;
  Slot<_assignresource>()->nModified = 1;
  return 0;
}

// Appends to both lists without clearing them. The rows are copied, so the lists stay valid when
// the tables are overwritten later, but the table rows change too: empty job tags are filled in
// and LOTTYPE is refreshed from the order.
int CVelkMrp::RelinkPlanData(std::vector<CKeptJob>& jobs, std::vector<_assignresource>& asrs) {
  std::unordered_map<std::string, std::vector<_assignresource> > asrByJob;
  _assignresource* pAsr = Rows<_assignresource>();
  for (int i = 0, n = Count<_assignresource>(); i < n; i++) asrByJob[VELK_FIELD(pAsr[i], JOBCODE)].push_back(pAsr[i]);
  std::map<std::string, std::vector<CJobSeqPtr>, CMbTextLess> byLot;
  _job* pJobs = Rows<_job>();
  for (int i = 0, n = Count<_job>(); i < n; i++) {
    _job& job = pJobs[i];
    if (job.RESERVE1[0] == '\0') SetDefaultJobTag(job);
    byLot[LotKey(VELK_FIELD(job, LOTCODE).c_str(), job.LOTNUMBER)].emplace_back(&job, (void*)NULL);
  }
  for (auto& it : byLot) {
    std::vector<CJobSeqPtr>& list = it.second;
    if (list.empty()) continue;
    std::stable_sort(list.begin(), list.end(), SeqLess);
    auto lot = m_mapLot.find(it.first);
    if (lot == m_mapLot.end()) {
      LogMessage(IDS_VELK_LOT_DATA_MISSING, it.first.c_str());
      continue;
    }
    _lot& row = *lot->second;
    auto order = m_mapOrder.find(VELK_FIELD(row, LOTCODE));
    if (order == m_mapOrder.end()) {
      LogMessage(IDS_VELK_ORDER_DATA_MISSING, VELK_FIELD(row, LOTCODE).c_str());
      continue;
    }
    row.LOTTYPE[0] = order->second->LOTTYPE[0];
    int nFirstOrder = list.front().m_pJob->PROCESSORDER;
    // An F lot that begins with PROCESSORDER 1 is turned round, and so is a B lot that begins with
    // another number: 1, 2, 3 becomes 3, 2, 1 for F and stays as it is for B.
    if ((row.LOTTYPE[0] == 'F' && nFirstOrder == 1) || (row.LOTTYPE[0] == 'B' && nFirstOrder != 1))
      std::reverse(list.begin(), list.end());
    for (const CJobSeqPtr& p : list) {
      // The job is kept before its resources are looked up, so a job without resource rows still
      // reaches the list and merely logs a message.
      CKeptJob kept = {*p.m_pJob, NULL};
      jobs.push_back(kept);
      auto found = asrByJob.find(VELK_FIELD(*p.m_pJob, JOBCODE));
      if (found == asrByJob.end()) {
        LogMessage(IDS_VELK_ASR_DATA_MISSING, VELK_FIELD(*p.m_pJob, JOBCODE).c_str());
        continue;
      }
      std::stable_sort(found->second.begin(), found->second.end(), AsrLessByCode);
      asrs.insert(asrs.end(), found->second.begin(), found->second.end());
    }
  }
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD
