// QvPlanEngine.cpp - the engine library bound by name, and the figures of a plan read out of
// the two headers.
#include "QvPlan.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <unordered_map>

// ---- engine library ----------------------------------------------------------------------------

CQvEngine::CQvEngine()
    : m_hLib(nullptr), m_pfnResume(nullptr), m_pfnCreate(nullptr), m_pfnAssign(nullptr), m_pfnLevel(nullptr) {}

// Unloading the library leaves the four entry pointers dangling, so the object has to outlive its
// last engine call.
CQvEngine::~CQvEngine() {
  if (m_hLib) FreeLibrary(m_hLib);
}

// Answers 1 only when the library and all four entries are found. A repeated call keeps the handle
// it has and looks the entries up again, so the library is released once, in the destructor.
int CQvEngine::Bind(CString& strError) {
  if (!m_hLib) m_hLib = LoadLibraryA("Velk7.dll");
  if (!m_hLib) {
    strError.Format("the engine library Velk7.dll cannot be loaded (error %lu)", GetLastError());
    return 0;
  }
  m_pfnResume = reinterpret_cast<Export>(GetProcAddress(m_hLib, "VelkSetupResume"));
  m_pfnCreate = reinterpret_cast<Export>(GetProcAddress(m_hLib, "VelkJobDataCreate"));
  m_pfnAssign = reinterpret_cast<Export>(GetProcAddress(m_hLib, "VelkAssign"));
  m_pfnLevel = reinterpret_cast<Export>(GetProcAddress(m_hLib, "VelkMakeLevel"));
  if (!m_pfnResume || !m_pfnCreate || !m_pfnAssign || !m_pfnLevel) {
    strError = "the engine library lacks VelkSetupResume, VelkJobDataCreate, VelkAssign or VelkMakeLevel";
    return 0;
  }
  return 1;
}

// An entry that is not bound answers -1; QvPlanRun takes a nonzero answer from the three steps
// below as a failure.
int CQvEngine::SetupResume(_velkmheader* m, _velkdheader* d) { return m_pfnResume ? m_pfnResume(m, d) : -1; }
int CQvEngine::JobDataCreate(_velkmheader* m, _velkdheader* d) { return m_pfnCreate ? m_pfnCreate(m, d) : -1; }
int CQvEngine::Assign(_velkmheader* m, _velkdheader* d) { return m_pfnAssign ? m_pfnAssign(m, d) : -1; }
int CQvEngine::MakeLevel(_velkmheader* m, _velkdheader* d) { return m_pfnLevel ? m_pfnLevel(m, d) : -1; }

// ---- summary -------------------------------------------------------------------------------------

namespace {

// T has to be the record type of the slot's table, as the cast cannot check it. Index only below
// CountOf, which is 0 when there are no records.
template <class T>
const T* Rows(const _velkslot& s) {
  return static_cast<const T*>(s.pRecords);
}

// A slot's rows as the headers give them; a count the capacity cannot hold is cut to it.
int CountOf(const _velkslot& s) {
  // With a capacity of 100, a count of 120 gives 100 and a count of -1 gives 0.
  if (!s.pRecords || s.nCount < 0) return 0;
  return s.nCount < s.nCapacity ? s.nCount : s.nCapacity;
}

// The slot of a table in whichever header holds it.
const _velkslot& SlotOf(const _velkmheader* m, const _velkdheader* d, const char* pszKey) {
  // A slot number counts only within the header that dataSet picks. The key has to be one
  // QVFindTable knows, since its answer is used directly.
  const QVTableDef* t = QVFindTable(pszKey);
  return t->dataSet == QV_SET_VELKD ? d->slot[t->slot] : m->slot[t->slot];
}

// N comes from the array itself, so a field filled to its last byte, with no terminator, is still
// read within its bounds.
template <size_t N>
std::string Field(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// The \x01 keeps code and number apart: without it, lot "A1" number 23 and lot "A12" number 3
// would share the key "A123".
std::string LotKey(const std::string& code, int nNumber) { return code + "\x01" + std::to_string(nNumber); }

struct LotJobs {
  int nJobs = 0;
  int nAssigned = 0;
  __time64_t tEnd = 0;
};

}  // namespace

// Jobs are tallied per lot first, because a lot can only be judged once all its jobs are counted.
// A null header gives the empty summary.
QvPlanSummary QvPlanSummarise(const _velkmheader* m, const _velkdheader* d) {
  QvPlanSummary s;
  if (!m || !d) return s;
  const _velkslot& lotSlot = SlotOf(m, d, "LOT");
  const _velkslot& jobSlot = SlotOf(m, d, "JOB");
  s.nResources = CountOf(SlotOf(m, d, "RESOURCE"));
  s.nResourcePlanRows = CountOf(SlotOf(m, d, "RESOURCEPLAN"));
  s.nLots = CountOf(lotSlot);
  s.nJobs = CountOf(jobSlot);

  std::unordered_map<std::string, LotJobs> byLot;
  byLot.reserve(static_cast<size_t>(s.nLots) * 2 + 1);
  const _job* pJob = Rows<_job>(jobSlot);
  for (int i = 0; i < s.nJobs; ++i) {
    const _job& j = pJob[i];
    LotJobs& l = byLot[LotKey(Field(j.LOTCODE), j.LOTNUMBER)];
    // Counted before the test for assignment, so that a single unassigned job keeps its lot from
    // counting as planned.
    l.nJobs++;
    if (j.ASSIGNFLAG[0] != '1') continue;
    l.nAssigned++;
    s.nAssignedJobs++;
    // INTSTART counts only when set and earlier: 900 against a JOBSTART of 1000 gives 900, while 0
    // gives 1000. The end below takes the later of its two times.
    const __time64_t tStart = j.INTSTART != 0 && j.INTSTART < j.JOBSTART ? j.INTSTART : j.JOBSTART;
    const __time64_t tEnd = j.INTBEND > j.JOBEND ? j.INTBEND : j.JOBEND;
    // Zero stands for "no assigned job yet", which TimeText later shows as "-".
    if (s.tFirst == 0 || tStart < s.tFirst) s.tFirst = tStart;
    if (tEnd > s.tLast) s.tLast = tEnd;
    if (tEnd > l.tEnd) l.tEnd = tEnd;
  }
  const _lot* pLot = Rows<_lot>(lotSlot);
  for (int i = 0; i < s.nLots; ++i) {
    const _lot& lot = pLot[i];
    if (lot.ENABLEDLOT[0] != 'Y') continue;
    s.nEnabledLots++;
    auto it = byLot.find(LotKey(Field(lot.LOTCODE), lot.LOTNUMBER));
    // A lot with three jobs, two of them assigned, is enabled but not planned, and so is never
    // counted as late either.
    if (it == byLot.end() || it->second.nJobs == 0 || it->second.nAssigned != it->second.nJobs) continue;
    s.nPlannedLots++;
    // An EST of 0 sets no limit, and a lot ending exactly at its EST is not late.
    if (lot.EST != 0 && it->second.tEnd > lot.EST) s.nLateLots++;
  }
  return s;
}

namespace {
std::string TimeText(__time64_t t) {
  if (t == 0) return "-";
  struct tm tm = {};
  if (_localtime64_s(&tm, &t) != 0) return "?";
  char sz[32];
  strftime(sz, sizeof sz, "%Y/%m/%d %H:%M:%S", &tm);
  return sz;
}
}  // namespace

std::vector<std::string> QvPlanFormat(const QvPlanSummary& s) {
  std::vector<std::string> out;
  char sz[256];
  snprintf(sz, sizeof sz, "lots       %d (planned %d, of %d enabled)", s.nLots, s.nPlannedLots, s.nEnabledLots);
  out.push_back(sz);
  snprintf(sz, sizeof sz, "jobs       %d (assigned %d)", s.nJobs, s.nAssignedJobs);
  out.push_back(sz);
  snprintf(sz, sizeof sz, "resources  %d (time-line rows %d)", s.nResources, s.nResourcePlanRows);
  out.push_back(sz);
  snprintf(sz, sizeof sz, "late lots  %d", s.nLateLots);
  out.push_back(sz);
  const long long ll = s.Makespan();
  // The strings from TimeText are temporaries that live until this whole statement ends, so their
  // c_str() pointers hold during the call. 5400 s prints as 1.50 h.
  snprintf(sz, sizeof sz, "makespan   %lld s = %.2f h (%s - %s)", ll, ll / 3600.0, TimeText(s.tFirst).c_str(),
           TimeText(s.tLast).c_str());
  out.push_back(sz);
  return out;
}
