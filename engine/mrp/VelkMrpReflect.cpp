// VelkMrpReflect.cpp - what survives from the previous plan before new jobs are made: the
// jobs of lots with results or quantity-fixed jobs are carried over (re-fixed from their
// results and written back as the first rows of JOB and ASSIGNRESOURCE), the jobs at the
// process of a fixed job in other lots are set aside as confirmed jobs for the explosion to
// restore, and the EXTEND texts of the jobs are saved for the end of the run.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <stdlib.h>
#include <algorithm>
#include <functional>
#include <unordered_set>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))
#define VELK_IS(rec, f, text) (VELK_FIELD(rec, f) == (text))

bool AsrLess(const _assignresource& a, const _assignresource& b) {
  if (a.RESTYPE[0] != b.RESTYPE[0]) return (unsigned char)a.RESTYPE[0] < (unsigned char)b.RESTYPE[0];
  return VELK_FIELD(a, RESCODE) < VELK_FIELD(b, RESCODE);
}

// A job whose flag fixes its quantity, resource or time ("U" fixes nothing).
bool IsFixedJob(const _job& j) { return j.FIXEDFLAG[0] != 'U' && (HexDigitValue(j.FIXEDFLAG[0]) & 7) != 0; }
bool IsTimeFixedJob(const _job& j) { return j.FIXEDFLAG[0] != 'U' && CVelkPlan::IsTimeFixed(j.FIXEDFLAG[0]); }

void ClearTimes(_job& j) {
  j.JOBSTART = j.JOBEND = 0;
  j.INTSTART = j.INTEND = 0;
  j.INTTIME = 0;
  j.INTBSTART = j.INTBEND = 0;
  j.INTBTIME = 0;
}

// The job re-fixed from a result that is not "N": fixed in everything, at the actual times.
void ApplyResult(_job& j, const _result& r) {
  char f = j.FIXEDFLAG[0];
  VelkCopyText(j.FIXEDFLAG, sizeof j.FIXEDFLAG, (f == 'U' || (HexDigitValue(f) & 8) != 0) ? "F" : "7");
  if (VELK_IS(r, STATUS, "E")) {
    __time64_t s = std::min(r.RESULTSTART, r.RESULTEND), e = std::max(r.RESULTSTART, r.RESULTEND);
    j.JOBSTART = j.INTSTART = j.INTEND = s;
    j.JOBEND = j.INTBSTART = j.INTBEND = e;
    j.INTTIME = j.INTBTIME = 0;
  } else {
    j.JOBSTART = j.INTSTART = j.INTEND = r.RESULTSTART;
    j.JOBEND = j.INTBSTART = j.INTBEND = 0;
    j.INTTIME = j.INTBTIME = 0;
  }
}

// A sub-resource row of another combination than a hundred's keeps what it was planned with.
bool KeepsPlannedResource(const _assignresource& a) {
  if (a.RESTYPE[0] != 'S') return false;
  std::string n = VELK_FIELD(a, RESERVE1);
  return atoi(n.empty() ? "" : n.c_str() + 1) % 100 != 0;
}

// The assigned resource as the result reports it: its resource, and the capability of the
// job's item on that resource.
void ApplyResultResource(_assignresource& a, const CFixedJobEntry& e) {
  if (e.pResource != NULL) {
    VelkCopyText(a.RESCODE, sizeof a.RESCODE, VELK_FIELD(*e.pResult, RESOURCECODE).c_str());
    VelkCopyText(a.RESTYPE, sizeof a.RESTYPE, VELK_FIELD(*e.pResource, RESTYPE).c_str());
  }
  if (e.pAbility != NULL) {
    a.RESQTY = e.pAbility->REQUESTQTY;
    char text[24];
    snprintf(text, sizeof text, "%c%03d", e.pAbility->RESERVE4[0] != '\0' ? e.pAbility->RESERVE4[0] : '+',
             e.pAbility->RESCOMBI);
    VelkCopyText(a.RESERVE1, sizeof a.RESERVE1, text);
  }
}

bool PointsInto(const void* p, const void* pBegin, size_t nBytes) {
  std::less_equal<const char*> le;
  std::less<const char*> lt;
  const char* c = static_cast<const char*>(p);
  const char* b = static_cast<const char*>(pBegin);
  return p != NULL && pBegin != NULL && le(b, c) && lt(c, b + nBytes);
}
}  // namespace

std::string CVelkMrp::LinkKey(const char* pszLot, int nLotNo, const char* pszProcess, int nOrder) {
  char num[48];
  std::string key = pszLot ? pszLot : "";
  snprintf(num, sizeof num, ":%03d:", nLotNo);
  key += num;
  key += pszProcess ? pszProcess : "";
  snprintf(num, sizeof num, ":%03d", nOrder);
  return key + num;
}

std::string CVelkMrp::LinkKeyOfCode(const char* pszJobCode) const {
  CString lot, process;
  int nLotNo = 0, nOrder = 0;
  long nJobNo = 0;
  ParseLinkKey(pszJobCode, lot, &nLotNo, process, &nOrder, &nJobNo);
  return LinkKey(lot, nLotNo, process, nOrder);
}

void CVelkMrp::CollectKeptJobs() {
  m_mapKeptJobs.clear();
  m_mapKeptJobAsr.clear();
  std::unordered_map<std::string, std::vector<_assignresource> > asrByJob;
  _assignresource* pAsr = Rows<_assignresource>();
  for (int i = 0, n = Count<_assignresource>(); i < n; i++) asrByJob[VELK_FIELD(pAsr[i], JOBCODE)].push_back(pAsr[i]);

  // Processes of lots without results at which a fixed job stands; the EXTEND texts.
  _job* pJobs = Rows<_job>();
  int nJobs = Count<_job>();
  std::unordered_set<std::string> fixedAt;
  for (int i = 0; i < nJobs; i++) {
    const _job& j = pJobs[i];
    if (HasLotMark(VELK_FIELD(j, LOTCODE).c_str(), "RESULT")) continue;
    if (IsFixedJob(j)) fixedAt.insert(ProcessKey(j));
    std::string ext = VELK_FIELD(j, EXTEND);
    if (!ext.empty()) m_mapJobExtend[VELK_FIELD(j, JOBCODE)] = ext;
  }

  const bool bKeepJobMarked = !(m_bPegging && m_bBatchExtract);
  std::map<std::string, std::vector<CJobSeqPtr>, CMbTextLess> keptByLot;
  for (int i = 0; i < nJobs; i++) {
    _job& j = pJobs[i];
    std::string lot = VELK_FIELD(j, LOTCODE), code = VELK_FIELD(j, JOBCODE);
    bool bKept = HasLotMark(lot.c_str(), "RESULT") || (bKeepJobMarked && HasLotMark(lot.c_str(), "JOB"));
    if (!bKept && fixedAt.count(ProcessKey(j)) != 0) {
      m_mapConfirmedJob[code] = j;
      auto asr = asrByJob.find(code);
      if (asr == asrByJob.end()) {
        LogMessage(IDS_VELK_ASR_DATA_MISSING, code.c_str());
        continue;
      }
      std::vector<_assignresource>& rows = m_mapConfirmedAsr[code];
      rows = asr->second;
      std::stable_sort(rows.begin(), rows.end(), AsrLess);
      continue;
    }
    if (j.RESERVE1[0] == '\0') SetDefaultJobTag(j);
    keptByLot[LotKey(lot.c_str(), j.LOTNUMBER)].emplace_back(&j, (void*)NULL);
  }

  for (auto& it : keptByLot) {
    std::vector<CJobSeqPtr>& seq = it.second;
    std::stable_sort(seq.begin(), seq.end());
    std::vector<CFixedJobEntry>& entries = m_mapKeptJobs[it.first];
    entries.reserve(seq.size());
    for (const CJobSeqPtr& p : seq) {
      _job& j = *p.m_pJob;
      std::string code = VELK_FIELD(j, JOBCODE);
      CFixedJobEntry e = {&j, NULL, NULL, NULL};
      auto res = m_mapResult.find(code);
      if (res != m_mapResult.end()) {
        e.pResult = res->second;
        std::string rc = VELK_FIELD(*e.pResult, RESOURCECODE);
        _resource* pRes = FindResource(rc.c_str());
        if (pRes == NULL) {
          LogMessage(IDS_VELK_RESULT_NO_RESOURCE, VELK_FIELD(*e.pResult, JOBCODE).c_str(), rc.c_str());
        } else if (!VELK_IS(*pRes, RESTYPE, "S")) {
          // A result on a sub-resource says nothing about the job's main resource.
          e.pResource = pRes;
          std::string item = VELK_FIELD(j, ITEMCODE);
          auto a = m_mapAbility.find(item + "$" + rc);
          if (a == m_mapAbility.end())
            LogMessage(IDS_VELK_RESULT_NO_ABILITY, VELK_FIELD(*e.pResult, JOBCODE).c_str(), item.c_str(), rc.c_str());
          else
            e.pAbility = a->second;
        }
      }
      entries.push_back(e);
      auto asr = asrByJob.find(code);
      if (asr == asrByJob.end()) {
        LogMessage(IDS_VELK_ASR_DATA_MISSING, code.c_str());
        continue;
      }
      std::vector<_assignresource>& rows = m_mapKeptJobAsr[code];
      rows = asr->second;
      std::stable_sort(rows.begin(), rows.end(), AsrLess);
    }
  }
}

namespace {
// One marked lot's kept jobs: copied, re-fixed from their results (or only cleared of
// times that are not fixed), written to the kept lists, and laid out, recovered and
// re-counted as one tree of steps.
class CLotReflect {
 public:
  CLotReflect(CVelkMrp& mrp, const _lot& lot, bool bResultLot) : m_mrp(mrp), m_lot(lot), m_bResultLot(bResultLot) {}
  void Run(std::vector<CFixedJobEntry>& entries);

 private:
  bool Copy(const CFixedJobEntry& e);
  void AddToTree(size_t nKept);
  CVelkMrp& m_mrp;
  const _lot& m_lot;
  bool m_bResultLot;
  bool m_bTree = false;
  std::vector<CKeptJob> m_jobs;
  std::vector<std::vector<_assignresource> > m_asrs;      // per kept job
  std::vector<std::pair<std::string, size_t> > m_stepOf;  // per kept job: its step, its place
  CStepFeederMap m_feeders;
  CStepJobMap m_steps;
};

void CLotReflect::Run(std::vector<CFixedJobEntry>& entries) {
  const _job& first = *entries.front().pJob;
  bool bLayout = first.LOTGANTTHEIGHT <= 0.0;
  char type = m_lot.LOTTYPE[0];
  if ((type == 'F' && first.PROCESSORDER == 1) || (type == 'B' && first.PROCESSORDER != 1))
    std::reverse(entries.begin(), entries.end());
  m_bTree = m_mrp.m_bJskRecover || m_mrp.m_bJskValueToJob || bLayout;
  // The steps refer to the kept copies, which therefore never move while the lot is handled.
  m_jobs.reserve(entries.size());
  m_asrs.reserve(entries.size());
  m_stepOf.reserve(entries.size());
  for (const CFixedJobEntry& e : entries)
    if (Copy(e) && m_bTree) AddToTree(m_jobs.size() - 1);

  if (bLayout) m_mrp.LayoutLotGanttRows(m_feeders, m_steps, NULL, 0.0, 1.0);
  if (m_bResultLot && m_mrp.m_bJskRecover) m_mrp.RecoverResults(m_feeders, m_steps, "@");
  if (m_bResultLot && m_mrp.m_bJskValueToJob) m_mrp.ReflectResultQuantities(entries, m_steps);

  // A job that the recovery gave a result keeps it as its result.
  for (size_t i = 0; i < m_stepOf.size(); i++)
    m_jobs[i].pResult = m_steps[m_stepOf[i].first][m_stepOf[i].second].m_pResult;
  for (size_t i = 0; i < m_jobs.size(); i++) {
    m_mrp.m_lstKeptJob.push_back(m_jobs[i]);
    m_mrp.m_lstKeptAsr.insert(m_mrp.m_lstKeptAsr.end(), m_asrs[i].begin(), m_asrs[i].end());
  }
}

bool CLotReflect::Copy(const CFixedJobEntry& e) {
  CKeptJob kept = {*e.pJob, e.pResult};
  _job& j = kept.job;
  std::string code = VELK_FIELD(j, JOBCODE);
  bool bResult = m_bResultLot && e.pResult != NULL && !VELK_IS(*e.pResult, STATUS, "N");
  if (bResult) ApplyResult(j, *e.pResult);
  if (!IsTimeFixedJob(j)) ClearTimes(j);
  auto asr = m_mrp.m_mapKeptJobAsr.find(code);
  if (asr == m_mrp.m_mapKeptJobAsr.end() || asr->second.empty()) {
    m_mrp.LogMessage(m_bResultLot ? IDS_VELK_RESULT_NO_ASR : IDS_VELK_FIXED_NO_ASR, code.c_str());
    return false;
  }
  std::vector<_assignresource> rows = asr->second;
  if (bResult)
    for (_assignresource& a : rows)
      if (!KeepsPlannedResource(a)) ApplyResultResource(a, e);
  m_jobs.push_back(kept);
  m_asrs.push_back(rows);
  return true;
}

void CLotReflect::AddToTree(size_t nKept) {
  CKeptJob& kept = m_jobs[nKept];
  _job& j = kept.job;
  std::string key = CVelkMrp::LinkKey(VELK_FIELD(j, LOTCODE).c_str(), j.LOTNUMBER, VELK_FIELD(j, PROCESSCODE).c_str(),
                                      j.PROCESSORDER);
  CJobResultEntry entry(&j);
  entry.m_lstAsr = m_asrs[nKept];
  entry.m_pResult = kept.pResult;
  std::vector<CJobResultEntry>& step = m_steps[key];
  step.push_back(entry);
  m_stepOf.push_back(std::make_pair(key, step.size() - 1));
  if (j.JOBNUMBER != 0 && j.JOBNUMBER != 1) return;
  std::string parent = VELK_FIELD(j, PARENTJOBCODE);
  std::vector<std::string>& list = m_feeders[parent.empty() ? std::string("@") : m_mrp.LinkKeyOfCode(parent.c_str())];
  if (m_lot.LOTTYPE[0] == 'F')
    list.insert(list.begin(), key);
  else
    list.push_back(key);
}
}  // namespace

int CVelkMrp::ReflectFixedAndResults() {
  CollectKeptJobs();
  m_lstNewResults.clear();
  // Room for a recovered row per kept job from the start: the kept jobs of earlier lots refer
  // to their rows in this list until it is appended to RESULT.
  size_t nKept = 0;
  for (const auto& it : m_mapKeptJobs) nKept += it.second.size();
  m_lstNewResults.reserve(nKept);

  const bool bKeepJobMarked = !(m_bPegging && m_bBatchExtract);
  _lot* pLots = Rows<_lot>();
  for (int i = 0, n = Count<_lot>(); i < n; i++) {
    const _lot& lot = pLots[i];
    if (!VELK_IS(lot, ENABLEDLOT, "Y")) continue;
    std::string code = VELK_FIELD(lot, LOTCODE);
    bool bResultLot = HasLotMark(code.c_str(), "RESULT") != FALSE;
    if (!bResultLot && !(bKeepJobMarked && HasLotMark(code.c_str(), "JOB"))) continue;
    auto it = m_mapKeptJobs.find(LotKey(code.c_str(), lot.LOTNUMBER));
    if (it == m_mapKeptJobs.end() || it->second.empty()) continue;
    CLotReflect(*this, lot, bResultLot).Run(it->second);
    // A lot row met twice must not write its jobs twice.
    m_mapKeptJobs.erase(it);
  }
  m_mapKeptJobs.clear();
  m_mapKeptJobAsr.clear();

  if (m_bJskRecover) {
    _result* pOld = Rows<_result>();
    int nOld = Count<_result>();
    const _result* pNew = m_lstNewResults.data();
    size_t nNew = m_lstNewResults.size();
    if (AppendResults() != 0) {
      LogMessage(IDS_VELK_REFLECT_COPY_FAILED);
      return -1;
    }
    // The kept jobs refer to their results where they now stand in the RESULT table.
    _result* pRows = Rows<_result>();
    for (CKeptJob& k : m_lstKeptJob) {
      if (PointsInto(k.pResult, pNew, nNew * sizeof(_result)))
        k.pResult = pRows + nOld + (k.pResult - pNew);
      else if (PointsInto(k.pResult, pOld, (size_t)nOld * sizeof(_result)))
        k.pResult = pRows + (k.pResult - pOld);
    }
    m_lstNewResults.clear();
  }

  if (m_bPegging && m_bBatchExtract) {
    for (const CKeptJob& k : m_lstKeptJob) m_mapConfirmedJob[VELK_FIELD(k.job, JOBCODE)] = k.job;
    for (const _assignresource& a : m_lstKeptAsr) m_mapConfirmedAsr[VELK_FIELD(a, JOBCODE)].push_back(a);
    m_lstKeptJob.clear();
    m_lstKeptAsr.clear();
  }
  if (SaveJobMembers() != 0) {
    LogMessage(IDS_VELK_FIXED_COPY_FAILED);
    return -1;
  }
  // The tables now hold only the kept jobs; the save must write them even when no new job
  // follows (every lot kept).
  Slot<_job>()->nModified = 1;
  Slot<_assignresource>()->nModified = 1;
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD
#undef VELK_IS
