// VelkOptSeed.cpp - pre-processing of the optimiser: the copies every evaluation starts
// from, the population sizes, the five priority-schedule variants that seed the
// populations, the order-list and random individuals, and the resource choices shared with
// the genetic algorithm (heuristic, random, next-resource constraints).
#include "VelkOpt.h"
#include "VelkOptRandom.h"
#include "VelkOptWorkers.h"
#include "VelkLotIndex.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <set>

namespace {
// FIELD measures its argument with sizeof, so it works only on a character array member. Given a
// pointer it would pass the size of the pointer instead of the length of the field.
#define FIELD(f) VelkFieldText((f), sizeof(f))

// The priority-schedule keys the variants change (two stand twice: saved and put back twice).
const char* const kPriScdKeys[] = {
    "KP_PRISCDLOTSEL1",      "KP_PRISCDLOTSEL2",      "KP_PRISCDLOTSEL3",      "KP_PRISCDLOTSEL4",
    "KP_PRISCDLOTSEL5",      "KP_PRISCDLOTSELORDER1", "KP_PRISCDLOTSELORDER2", "KP_PRISCDLOTSELORDER3",
    "KP_PRISCDLOTSELORDER4", "KP_PRISCDLOTSELORDER5", "KP_PRISCDWGTDAN",       "KP_PRISCDWGTGAI",
    "KP_PRISCDWGTKADO",      "KP_PRISCDWGTLT",        "KP_PRISCDWGTMITM",      "KP_PRISCDWGTMLOT",
    "KP_PRISCDWGTPT",        "KP_PRISCDWGTRSC",       "KP_PRISCDWGTMITM",      "KP_PRISCDWGTMLOT",
    "KP_PRISCDWGTTAI",       ""};

// One parameter of a variant: the key without the user prefix, which SetParamText puts in front,
// and the number written under it.
struct VariantKey {
  const char* key;
  int value;
};

// A sub-resource is no choice of its own: the selection methods pass over it, and SetGeneResource
// adds it beside the main resource of its combination.
bool IsSub(const CAbilityResPair& c) { return c.pResource->RESTYPE[0] == 'S'; }
bool IsOutsourced(const CAbilityResPair& c) { return c.pResource->RESTYPE[0] == 'E'; }
}  // namespace

// ---- copies after the MRP ---------------------------------------------------------------------
int CVelkOpt::PrepareData() {
  // This must run before SeedPopulation, which returns 0 without seeding when the orders, lots or
  // lot jobs are empty. Missing jobs or lots are reported and end the preparation with -1 before
  // any earlier copy or population has been touched.
  const int nJobs = Count<_job>(), nLots = Count<_lot>();
  if (nJobs == 0) {
    StatusLog(IDS_VELK_OPT_NO_JOBS);
    return -1;
  }
  if (nLots == 0) {
    StatusLog(IDS_VELK_OPT_NO_LOTS);
    return -1;
  }
  // The look-ups of the resource choice (items, resources, orders, selection rules) work on
  // the master indexes of the run.
  if (m_pParam == NULL && RenewParam() != 0) return -1;
  m_nFlags |= QV_FLAG_DATACHANGED;
  BuildMasterIndexes(0xffff);
  // Populations and history go first, because the genes of an individual point at the job copies
  // held in m_mapLotJobs. Clearing that map while individuals still exist would leave them with
  // dangling job pointers.
  FreePopulations();
  m_History.FreeAll();
  m_mapLotJobs.clear();
  const _job* jobs = Rows<_job>();
  // The jobs are stored by value, grouped by lot and in table order within the lot. Genes keep the
  // address of these copies, so the vectors must not grow or be reordered once individuals have
  // been built from them.
  for (int i = 0; i < nJobs; i++) m_mapLotJobs[VelkOptLotKey(FIELD(jobs[i].LOTCODE).c_str(), jobs[i].LOTNUMBER)].push_back(jobs[i]);
  m_mapJobResources.clear();
  const _assignresource* ar = Rows<_assignresource>();
  // The resource rows each job had before any seed planning. CopyFixedResources reads them for
  // jobs whose resource may not be chosen freely.
  for (int i = 0, n = Count<_assignresource>(); i < n; i++) m_mapJobResources[FIELD(ar[i].JOBCODE)].push_back(ar[i]);
  m_lstResourcePlans.assign(Rows<_resourceplan>(), Rows<_resourceplan>() + Count<_resourceplan>());
  m_lstItemPlans.assign(Rows<_itemplan>(), Rows<_itemplan>() + Count<_itemplan>());
  m_vecSeedOrders.clear();
  m_vecOrdersByPriority.clear();
  for (const COrderPtr& o : m_setOrder) m_vecOrdersByPriority.push_back(o.m_pOrder);
  // Both vectors hold the same order pointers and differ only in sorting: priority then EST for
  // the due-date and outsourcing terms, item then EST for the others. SeedPopulation picks one of
  // them as the order list.
  m_vecOrdersByItem = m_vecOrdersByPriority;
  std::sort(m_vecOrdersByPriority.begin(), m_vecOrdersByPriority.end(), [](const _order* a, const _order* b) {
    return a->LOTPRIORITY != b->LOTPRIORITY ? a->LOTPRIORITY < b->LOTPRIORITY : a->EST < b->EST;
  });
  std::sort(m_vecOrdersByItem.begin(), m_vecOrdersByItem.end(), [](const _order* a, const _order* b) {
    int r = strncmp(a->ITEMCODE, b->ITEMCODE, sizeof a->ITEMCODE);
    return r != 0 ? r < 0 : a->EST < b->EST;
  });
  // Saved once per run: a second run must not take the baseline of the first for the host's.
  if (m_vecSavedParams.empty()) {
    for (int k = 0; kPriScdKeys[k][0] != '\0'; k++) {
      CString v;
      if (!GetParam(kPriScdKeys[k], v)) continue;
      // The host's value and a baseline of 1 are kept side by side under the same key. A key the
      // host does not have gets neither entry. A key listed twice is read twice before anything is
      // changed, so both entries carry the same value and restoring twice does no harm.
      m_vecSavedParams.push_back(CPriScdParam{(LPCSTR)m_strUser, kPriScdKeys[k], (LPCSTR)v});
      m_vecBaselineParams.push_back(CPriScdParam{(LPCSTR)m_strUser, kPriScdKeys[k], "1"});
    }
  }
  m_mapLotTypes.clear();
  m_mapBatchOwners.clear();
  m_vecLotData.clear();
  _lot* lots = Rows<_lot>();
  for (int i = 0; i < nLots; i++) {
    std::string key = VelkOptLotKey(FIELD(lots[i].LOTCODE).c_str(), lots[i].LOTNUMBER);
    m_mapLotTypes[key] = FIELD(lots[i].LOTTYPE);
    m_mapBatchOwners[key] = FIELD(lots[i].BATCHOWNER);
    // These are pointers into the lot table, not copies, so they hold only as long as the rows
    // stay where they are.
    m_vecLotData.push_back(&lots[i]);
  }
  // AppendOrderLots finds an order by binary search on LOTCODE and then walks its lots in
  // sequence, so this sort by code, then by lot number, is a precondition of that method.
  std::stable_sort(m_vecLotData.begin(), m_vecLotData.end(), [](const _lot* a, const _lot* b) {
    int r = strncmp(a->LOTCODE, b->LOTCODE, sizeof a->LOTCODE);
    return r != 0 ? r < 0 : a->LOTNUMBER < b->LOTNUMBER;
  });
  return 0;
}

void CVelkOpt::ComputePopulationSizes() {
  // The weights stand in the order of the term numbers, because the same index t later selects
  // m_nPopulationSize[t]. A new term needs its weight at the matching place.
  const double w[OPT_TERMS] = {m_dWgtDueDate, m_dWgtLeadTime, m_dWgtSetup, m_dWgtStay, m_dWgtOutsourcing};
  int c = 0;
  for (double d : w) c += d > 0 ? 1 : 0;
  if (c < 1) c = 1;
  int q = m_nPopulation / c;
  // The population is shared among the terms with a positive weight, rounded up, with at least 4
  // each. A population of 50 over 3 terms gives 50 / 3 = 16 with a remainder, so 17 each; 10 over
  // 3 gives 3, raised to 4. The sizes together may therefore exceed m_nPopulation. A term without
  // weight gets 0, and SeedPopulation then leaves it alone.
  int nSize = q < 4 ? 4 : q + (m_nPopulation % c != 0 ? 1 : 0);
  for (int t = 0; t < OPT_TERMS; t++) m_nPopulationSize[t] = w[t] > 0 ? nSize : 0;
}

// ---- schedule parameters ----------------------------------------------------------------------
BOOL CVelkOpt::SetParamText(const char* pszKey, const char* pszText) {
  void* p = NULL;
  // Parameters are filed per user, so the key looked up is the user followed by the plain key.
  // Callers pass the plain key only.
  CString key = m_strUser + pszKey;
  if (!m_mapSchedParam.Lookup(key, p) || p == NULL) {
    // The planner is told (the schedule the optimiser asked for cannot be set up as meant),
    // and the log keeps it for an unattended run.
    CString msg;
    msg.Format(LoadMessage(IDS_VELK_OPT_PARAM_MISSING, 1), (LPCSTR)key);
    WriteLogText(msg);
    AfxPromptMessageBox(NULL, msg, NULL, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // The record found in the map is changed in place, so the next planning reads the new text. The
  // copy is given the size of DATA as its limit.
  _scheduleparam* r = static_cast<_scheduleparam*>(p);
  VelkCopyText(r->DATA, (int)sizeof r->DATA, pszText);
  return TRUE;
}

BOOL CVelkOpt::SetParamInt(const char* pszKey, int nValue) {
  char buf[32];
  snprintf(buf, sizeof buf, "%d", nValue);
  return SetParamText(pszKey, buf);
}

void CVelkOpt::RestoreScheduleParams() {
  for (const CPriScdParam& p : m_vecSavedParams) SetParamText(p.strKey.c_str(), p.strValue.c_str());
}

void CVelkOpt::ApplyBaselineScheduleParams() {
  for (const CPriScdParam& p : m_vecBaselineParams) SetParamText(p.strKey.c_str(), p.strValue.c_str());
}

// ---- the five variants ------------------------------------------------------------------------
int CVelkOpt::SeedPopulation(int t) {
  COptValueList& pop = m_Population[t];
  // A term of size 0 or 1 is not seeded, and its list is left as it was, since FreeAll comes only
  // after this test.
  if (m_nPopulationSize[t] <= 1 || m_setOrder.empty() || m_vecLotData.empty() || m_mapLotJobs.empty()) return 0;
  pop.FreeAll();
  // The row is picked by t, so the rows must follow the numbering of the terms. Each row raises
  // its leading weight to 99 and the supporting ones to 60 and 20, which stand out against the
  // baseline of 1.
  static const VariantKey kKeys[OPT_TERMS][3] = {
      {{"KP_PRISCDWGTKADO", 99}, {"KP_PRISCDWGTLT", 60}, {"KP_PRISCDWGTTAI", 20}},
      {{"KP_PRISCDWGTLT", 99}, {"KP_PRISCDWGTTAI", 60}, {"KP_PRISCDWGTDAN", 20}},
      {{"KP_PRISCDWGTDAN", 99}, {"KP_PRISCDWGTMITM", 60}, {"KP_PRISCDWGTMLOT", 20}},
      {{"KP_PRISCDWGTTAI", 99}, {"KP_PRISCDWGTLT", 60}, {"KP_PRISCDWGTKADO", 20}},
      {{"KP_PRISCDWGTGAI", 99}, {"KP_PRISCDWGTRSC", 60}, {"", 0}}};
  if (t != TERM_LEADTIME) ApplyBaselineScheduleParams();
  // Due date and outsourcing rank lots with selection 1 and take the order list sorted by
  // priority; the other terms use selection 6 and the list sorted by item. The flag drives both
  // choices so that they stay in step.
  const bool bByDue = t == TERM_DUEDATE || t == TERM_OUTSOURCING;
  SetParamInt("KP_PRISCDLOTSEL1", bByDue ? 1 : 6);
  SetParamInt("KP_PRISCDLOTSELORDER1", 1);
  SetParamInt("KP_PRISCDLOTSEL2", 2);
  SetParamInt("KP_PRISCDLOTSELORDER2", 1);
  for (const VariantKey& k : kKeys[t]) {
    if (k.key[0] == '\0') continue;
    int v = k.value;
    // When outsourcing is to be maximised, the leading weight changes sign: 99 becomes -99.
    // SelectHeuristicResource turns its own preference round by the same flag.
    if (t == TERM_OUTSOURCING && strcmp(k.key, "KP_PRISCDWGTGAI") == 0 && !m_bMinimiseOutsourcing) v = -99;
    SetParamInt(k.key, v);
  }
  int r = ScheduleSeed(t, pop);
  // The host's values go back before the result is looked at, so the returns for an error or a
  // stop below cannot leave a variant's weights behind.
  RestoreScheduleParams();
  // The due-date term is planned a second time, now under the host's own parameters, so that the
  // schedule the host would make by itself is also among the seeds.
  if (r == 0 && t == TERM_DUEDATE) r = ScheduleSeed(t, pop);
  if (r != 0) return r;
  m_vecSeedOrders = bByDue ? m_vecOrdersByPriority : m_vecOrdersByItem;
  if (AddOrderListIndividual(t, pop) != 0) return -1;
  // The start index counts the places meant for the seeds made above: two plannings and the order
  // list make 3 for due date, one planning and the list make 2 for the others. With a size of 17,
  // due date thus adds 14 random individuals and each other term 15.
  return AddRandomIndividuals(t, t == TERM_DUEDATE ? 3 : 2, m_nPopulationSize[t], pop);
}

// One priority planning of variant t from the copies taken after the MRP, its plan added to pop:
// 0, or -1 when the copies cannot be put back, or 1 when a stop abandoned it (O6): the tables
// are then as the last complete planning left them.
int CVelkOpt::ScheduleSeed(int t, COptValueList& pop) {
  // The time lines are copied before RestorePlanTables overwrites them. If a stop abandons the
  // planning, these copies are what brings back the last complete plan.
  const std::vector<_resourceplan> lines(Rows<_resourceplan>(), Rows<_resourceplan>() + Count<_resourceplan>());
  const std::vector<_itemplan> items(Rows<_itemplan>(), Rows<_itemplan>() + Count<_itemplan>());
  if (RestorePlanTables() != 0) {
    StatusLog(IDS_VELK_OPT_PLAN_COPY_FAILED);
    return -1;
  }
  const int bSavedLog = m_bLog;
  // Logging is off for the planning only; the caller's setting returns right after PlanSeed,
  // whatever its result.
  m_bLog = 0;
  m_nOperation = 1;
  ResetWorkData();
  const int r = PlanSeed();
  m_bLog = bSavedLog;
  if (r == 0) AddScheduledIndividual(t, pop);
  // A planning that failed adds no individual but still gives 0, so the caller carries on with the
  // seeds that need no planning. Only an abandoned one goes on to the restore below.
  if (r != 1) return 0;
  // The pass put JOB, LOT and ASSIGNRESOURCE back (L5); the time lines go back with them.
  if (VelkOptPutRows(*this, "RESOURCEPLAN", lines) != 0 || VelkOptPutRows(*this, "ITEMPLAN", items) != 0) {
    StatusLog(IDS_VELK_OPT_PLAN_COPY_FAILED);
    return -1;
  }
  return 1;
}

// The priority planning itself: 0 planned, -1 failed, 1 abandoned by a stop (only once a
// planning of the run has completed).
int CVelkOpt::PlanSeed() {
  // The first planning of a run is made without the stop flag and the poll, so a stop cannot cut
  // it short. Until one has succeeded there is no complete plan to fall back on, and a failure
  // here leaves the flag unset, so the next attempt is uninterrupted too.
  if (!m_bSeedPlanned) {
    const int r = Assign(1, 1);
    if (r == 0) m_bSeedPlanned = true;
    return r == 0 ? 0 : -1;
  }
  // A run already stopped enters with the flag set. The flag and the poll are hooked in only
  // around this one Assign and must be unhooked afterwards, or a later planning would still see
  // the old stop.
  m_seedStop = !m_bRunning;
  m_seedPoll.pOpt = this;
  m_seedPoll.nLastTick = GetTickCount();
  m_pAbandon = &m_seedStop;
  m_pPoll = &m_seedPoll;
  const int r = Assign(1, 1);
  m_pAbandon = NULL;
  m_pPoll = NULL;
  // The flag is tested before the return code, so a stopped pass counts as abandoned whatever
  // Assign returned.
  if (m_seedStop) return 1;
  return r == 0 ? 0 : -1;
}

void CVelkOpt::CSeedPoll::Poll() {
  const unsigned long nNow = GetTickCount();
  // The tick difference is unsigned, so it stays right when the tick counter wraps. Between two
  // intervals of m_nSeedPollMs the method costs little more than this test, and once a stop is set
  // it does nothing further.
  if (pOpt->m_seedStop.load() || nNow - nLastTick < (unsigned long)pOpt->m_nSeedPollMs) return;
  nLastTick = nNow;
  // The dialog is served first, since handling its messages may clear m_bRunning. The time limit
  // can clear it too, and the last line turns either cause into the stop flag that the planning
  // watches.
  if (pOpt->m_pDialog) pOpt->m_pDialog->PumpDuringScheduling(*pOpt);
  if (pOpt->TimeUp()) pOpt->m_bRunning = 0;
  if (!pOpt->m_bRunning) pOpt->m_seedStop = true;
}

// The plan the scheduler just made, lot by lot in the order it handled them.
int CVelkOpt::AddScheduledIndividual(int t, COptValueList& pop) {
  // Both maps describe the tables as the scheduler left them: the rows per job and the job with
  // its ASSIGNFLAG. The genes built below still point at the saved jobs, so only the lot order and
  // the resources come from the plan.
  std::map<std::string, std::vector<_assignresource> > rows;
  const _assignresource* ar = Rows<_assignresource>();
  for (int i = 0, n = Count<_assignresource>(); i < n; i++) rows[FIELD(ar[i].JOBCODE)].push_back(ar[i]);
  std::map<std::string, const _job*> after;
  const _job* jobs = Rows<_job>();
  for (int i = 0, n = Count<_job>(); i < n; i++) after[FIELD(jobs[i].JOBCODE)] = &jobs[i];
  RefreshKeptLots();
  COptValue* v = new COptValue;
  std::set<std::string> done;
  const CLotIndex* kept = m_pKeptLotIndex.get();
  for (int i = 0; kept != NULL && i < m_nKeptLotCount; i++) {
    const _lot* l = kept[i].m_pLot;
    if (l == NULL) continue;
    std::string key = VelkOptLotKey(FIELD(l->LOTCODE).c_str(), l->LOTNUMBER);
    auto it = m_mapLotJobs.find(key);
    // Lots without saved jobs are passed over, and a lot that turns up more than once keeps its
    // first place, so its jobs enter the individual once.
    if (it == m_mapLotJobs.end() || !done.insert(key).second) continue;
    CDnaLot lot;
    lot.m_pLot = const_cast<_lot*>(l);
    lot.m_strKey = key;
    lot.m_nFirst = (int)v->m_lstJobGenes.size();
    for (_job& saved : it->second) {
      std::string code = FIELD(saved.JOBCODE);
      auto a = after.find(code);
      // A job the scheduler placed takes over the rows it was given. An unplaced job with a fixed
      // resource takes the rows saved by PrepareData, and other jobs fall back on the heuristic of
      // the term. A failure is logged and the gene is kept, so the lot stays complete.
      bool bAssigned = a != after.end() && a->second->ASSIGNFLAG[0] == '1';
      CDna gene;
      gene.m_pJob = &saved;
      auto r = rows.find(code);
      int nResult = 0;
      if (bAssigned && r != rows.end())
        gene.SetResources(r->second);
      else if (!bAssigned && gene.IsResourceFixed())
        nResult = CopyFixedResources(gene);
      else
        nResult = SelectHeuristicResource(t, gene);
      if (nResult != 0) StatusLog(IDS_VELK_OPT_RESELECT_FAILED, m_szTermName[t], code.c_str());
      v->m_lstJobGenes.push_back(gene);
    }
    // m_nFirst and m_nLast are both inclusive indexes into the job genes. A lot of 3 jobs starting
    // at gene 5 has 5 and 7, and the next lot starts at 8.
    lot.m_nLast = (int)v->m_lstJobGenes.size() - 1;
    v->m_lstLotGenes.push_back(lot);
  }
  pop.push_back(v);
  return 0;
}

// The enabled lots of an order, each with its job genes (resource-fixed jobs on their rows).
int CVelkOpt::AppendOrderLots(const char* pszOrder, COptValue& v) {
  // The comparison is bounded by the field size, as in the sort of PrepareData; the two must agree
  // or the binary search misses orders that exist.
  auto it = std::lower_bound(m_vecLotData.begin(), m_vecLotData.end(), pszOrder, [](const _lot* l, const char* code) {
    return strncmp(l->LOTCODE, code, sizeof l->LOTCODE) < 0;
  });
  if (it == m_vecLotData.end() || strncmp((*it)->LOTCODE, pszOrder, sizeof(*it)->LOTCODE) != 0) {
    StatusLog(IDS_VELK_OPT_NO_LOT_DATA, pszOrder);
    return -1;
  }
  for (; it != m_vecLotData.end() && strncmp((*it)->LOTCODE, pszOrder, sizeof(*it)->LOTCODE) == 0; ++it) {
    _lot* l = *it;
    // A disabled lot is left out without an error. An order with only disabled lots adds nothing
    // and still returns 0; it is the callers that reject an individual left with no genes at all.
    if (l->ENABLEDLOT[0] == 'N') continue;
    std::string key = VelkOptLotKey(FIELD(l->LOTCODE).c_str(), l->LOTNUMBER);
    auto jobs = m_mapLotJobs.find(key);
    if (jobs == m_mapLotJobs.end()) {
      StatusLog(IDS_VELK_OPT_NO_LOT_JOBS, FIELD(l->LOTCODE).c_str(), l->LOTNUMBER);
      return -1;
    }
    CDnaLot lot;
    lot.m_pLot = l;
    lot.m_strKey = key;
    lot.m_nFirst = (int)v.m_lstJobGenes.size();
    for (_job& saved : jobs->second) {
      CDna gene;
      gene.m_pJob = &saved;
      // Fixed jobs get their rows here because both selection methods return at once for them. The
      // other genes leave this method without resources, and the caller must choose them.
      if (gene.IsResourceFixed() && CopyFixedResources(gene) != 0) return -1;
      v.m_lstJobGenes.push_back(gene);
    }
    lot.m_nLast = (int)v.m_lstJobGenes.size() - 1;
    v.m_lstLotGenes.push_back(lot);
  }
  return 0;
}

int CVelkOpt::AddOrderListIndividual(int t, COptValueList& pop) {
  COptValue* v = new COptValue;
  // The individual belongs to this method until it is pushed, so each error path deletes it.
  // Resources are chosen in a second pass, after all genes have been collected.
  for (_order* o : m_vecSeedOrders)
    if (AppendOrderLots(FIELD(o->LOTCODE).c_str(), *v) != 0) {
      StatusLog(IDS_VELK_OPT_ORDER_LIST_FAILED, m_szTermName[t]);
      delete v;
      return -1;
    }
  if (v->m_lstJobGenes.empty()) {
    StatusLog(IDS_VELK_OPT_HEURISTIC_EMPTY, m_szTermName[t]);
    delete v;
    return -1;
  }
  for (CDna& g : v->m_lstJobGenes)
    if (SelectHeuristicResource(t, g) != 0) {
      delete v;
      return -1;
    }
  pop.push_back(v);
  return 0;
}

int CVelkOpt::AddRandomIndividuals(int t, int b, int s, COptValueList& pop) {
  for (; b < s; b++) {
    COptValue* v = new COptValue;
    std::vector<_order*> work;
    for (const COrderPtr& o : m_setOrder) work.push_back(o.m_pOrder);
    while (!work.empty()) {
      // Drawing an order and removing it from the work list gives a random sequence in which each
      // order appears once. With A, B, C and a first index of 1, B comes first and the next draw
      // is between A and C. The lots of one order stay together.
      int k = VelkOptIndex((int)work.size());
      _order* o = work[(size_t)k];
      work.erase(work.begin() + k);
      if (AppendOrderLots(FIELD(o->LOTCODE).c_str(), *v) != 0) {
        StatusLog(IDS_VELK_OPT_RANDOM_GENES_FAILED, m_szTermName[t]);
        delete v;
        return -1;
      }
    }
    if (v->m_lstJobGenes.empty()) {
      StatusLog(IDS_VELK_OPT_RANDOM_EMPTY, m_szTermName[t]);
      delete v;
      return -1;
    }
    for (CDna& g : v->m_lstJobGenes)
      if (SelectRandomResource(g) != 0) {
        delete v;
        return -1;
      }
    // Individuals pushed by earlier rounds remain in the population if a later round fails.
    pop.push_back(v);
  }
  return 0;
}

// ---- resource choice ------------------------------------------------------------------------
int CVelkOpt::CopyFixedResources(CDna& gene) {
  auto it = m_mapJobResources.find(FIELD(gene.m_pJob->JOBCODE));
  if (it == m_mapJobResources.end() || it->second.empty()) {
    StatusLog(IDS_VELK_OPT_NO_FIXED_ROWS, FIELD(gene.m_pJob->JOBCODE).c_str());
    return -1;
  }
  gene.SetResources(it->second);
  return 0;
}

const std::vector<CAbilityResPair>* CVelkOpt::Candidates(const _job* pJob) const {
  auto it = m_mapAbilityListByItem.find(FIELD(pJob->ITEMCODE));
  return it == m_mapAbilityListByItem.end() ? NULL : it->second;
}

bool CVelkOpt::IsResourceUsable(const char* pszRes, const _job* pJob) {
  std::string item = FIELD(pJob->ITEMCODE);
  const _item* pItem = FindItem(item.c_str());
  if (pItem == NULL) {
    StatusLog(IDS_VELK_OPT_NO_ITEM, item.c_str());
    return false;
  }
  const _resource* pRes = FindResource(pszRes);
  if (pRes == NULL) {
    StatusLog(IDS_VELK_OPT_NO_RESOURCE, pszRes);
    return false;
  }
  // Equal limits mean that the resource has no quantity restriction. With limits of 10 and 50, a
  // job of 5 or 60 is refused, while 10 and 50 themselves pass.
  if (pRes->QTYMAX != pRes->QTYMIN && (pJob->QTY < pRes->QTYMIN || pJob->QTY > pRes->QTYMAX)) return false;
  std::string group = FIELD(pRes->RESSPECGROUPCODE);
  const _selectspec* ss = group.empty() ? NULL : LookupSelectSpec(group.c_str());
  if (ss == NULL) return true;
  std::string s[8] = {FIELD(pItem->SPECCODE1), FIELD(pItem->SPECCODE2), FIELD(pItem->SPECCODE3), FIELD(pItem->SPECCODE4),
                      FIELD(pItem->SPECCODE5), FIELD(pItem->SPECCODE6), FIELD(pItem->SPECCODE7), FIELD(pItem->SPECCODE8)};
  double n[8] = {pItem->NUMSPEC1, pItem->NUMSPEC2, pItem->NUMSPEC3, pItem->NUMSPEC4,
                 pItem->NUMSPEC5, pItem->NUMSPEC6, pItem->NUMSPEC7, pItem->NUMSPEC8};
  const _order* o = FindOrder(FIELD(pJob->LOTCODE).c_str());
  if (o != NULL) {
    std::string os[8] = {FIELD(o->SPECCODE1), FIELD(o->SPECCODE2), FIELD(o->SPECCODE3), FIELD(o->SPECCODE4),
                         FIELD(o->SPECCODE5), FIELD(o->SPECCODE6), FIELD(o->SPECCODE7), FIELD(o->SPECCODE8)};
    double on[8] = {o->NUMSPEC1, o->NUMSPEC2, o->NUMSPEC3, o->NUMSPEC4, o->NUMSPEC5, o->NUMSPEC6, o->NUMSPEC7, o->NUMSPEC8};
    // The order's specifications take precedence over the item's, position by position: a
    // non-empty code or a number other than m_dNumSpecInvalid replaces the item's value, and
    // anything else leaves it standing.
    for (int k = 0; k < 8; k++) {
      if (!os[k].empty()) s[k] = os[k];
      if (on[k] != m_dNumSpecInvalid) n[k] = on[k];
    }
  }
  std::string ss8[8] = {FIELD(ss->SPECCODE1), FIELD(ss->SPECCODE2), FIELD(ss->SPECCODE3), FIELD(ss->SPECCODE4),
                        FIELD(ss->SPECCODE5), FIELD(ss->SPECCODE6), FIELD(ss->SPECCODE7), FIELD(ss->SPECCODE8)};
  for (int k = 0; k < 8; k++)
    if (!s[k].empty() && !ss8[k].empty()) {
      // The first position where both sides carry a code decides: a difference refuses the
      // resource, a match ends the comparison of codes. The numeric ranges below must then hold at
      // all eight positions, limits included.
      if (s[k] != ss8[k]) return false;
      break;
    }
  const double lo[8] = {ss->NUMSPEC1MIN, ss->NUMSPEC2MIN, ss->NUMSPEC3MIN, ss->NUMSPEC4MIN,
                        ss->NUMSPEC5MIN, ss->NUMSPEC6MIN, ss->NUMSPEC7MIN, ss->NUMSPEC8MIN};
  const double hi[8] = {ss->NUMSPEC1MAX, ss->NUMSPEC2MAX, ss->NUMSPEC3MAX, ss->NUMSPEC4MAX,
                        ss->NUMSPEC5MAX, ss->NUMSPEC6MAX, ss->NUMSPEC7MAX, ss->NUMSPEC8MAX};
  for (int k = 0; k < 8; k++)
    if (n[k] < lo[k] || n[k] > hi[k]) return false;
  return true;
}

int CVelkOpt::EstimateProcessSeconds(double dQty, double dCapacity, const char* pszUnit) {
  if (pszUnit == NULL || pszUnit[0] == '\0') return 0;
  int nUnit = 0;
  bool bLeadTime = false, bTrailTime = false, bLeadPiece = false, bTrailPiece = false, bRate = false;
  // At most three characters are read, such as a letter, a slash and a letter. Position 0 sets the
  // leading flags and later positions the trailing ones, in upper or lower case.
  for (int i = 0; i < 3 && pszUnit[i] != '\0'; i++) {
    char c = (char)toupper((unsigned char)pszUnit[i]);
    int u = c == 'D' ? 86400 : c == 'H' ? 3600 : c == 'M' ? 60 : c == 'S' ? 1 : 0;
    if (u) {
      nUnit = u;
      (i == 0 ? bLeadTime : bTrailTime) = true;
    } else if (c == 'P') {
      (i == 0 ? bLeadPiece : bTrailPiece) = true;
    } else if (c == '/') {
      bRate = true;
    }
  }
  if (!bRate) return bLeadTime ? nUnit : 0;
  // Time per piece multiplies: 10 pieces at 2 with M/P take 10 x 2 x 60 = 1200 seconds. Pieces per
  // time divide: 100 pieces at 50 with P/H take 100 x 3600 / 50 = 7200. A leading time without a
  // trailing P is a flat duration, so H alone gives 3600. The test for zero capacity guards the
  // division.
  if (bLeadTime) return bTrailPiece ? (int)(dQty * dCapacity * nUnit) : nUnit;
  if (bLeadPiece && dCapacity != 0 && bTrailTime) return (int)(dQty * nUnit / dCapacity);
  return -1;
}

// Main row of the chosen ability, then one sub-resource picked at random from each group of
// the same combination.
void CVelkOpt::SetGeneResource(CDna& gene, const std::vector<CAbilityResPair>& cands, const CAbilityResPair& choice) {
  std::vector<_assignresource> rows;
  _assignresource a;
  memset(&a, 0, sizeof a);
  VelkCopyText(a.JOBCODE, (int)sizeof a.JOBCODE, FIELD(gene.m_pJob->JOBCODE).c_str());
  VelkCopyText(a.RESCODE, (int)sizeof a.RESCODE, FIELD(choice.pResource->RESCODE).c_str());
  VelkCopyText(a.RESTYPE, (int)sizeof a.RESTYPE, FIELD(choice.pResource->RESTYPE).c_str());
  a.RESQTY = choice.pAbility->REQUESTQTY;
  VelkCopyText(a.SUBRESKIND, (int)sizeof a.SUBRESKIND, FIELD(choice.pAbility->SUBRESKIND).c_str());
  snprintf(a.RESERVE1, sizeof a.RESERVE1, "+%04d", choice.pAbility->RESCOMBI);
  // The main resource must stay the first row, since ApplyNextResourceConstraints reads the
  // resource of a job from row 0.
  rows.push_back(a);
  // RESCOMBI holds the combination in its hundreds and the group in the last two digits: 203 is
  // combination 2, group 3. If the choice has 200 and the sub-resources have 201, 201 and 302, one
  // of the two 201 rows is drawn and 302 is ignored.
  const int nCombi = choice.pAbility->RESCOMBI / 100;
  std::map<int, std::vector<const CAbilityResPair*> > groups;
  for (const CAbilityResPair& c : cands)
    if (IsSub(c) && c.pAbility->RESCOMBI / 100 == nCombi) groups[c.pAbility->RESCOMBI % 100].push_back(&c);
  for (auto& g : groups) {
    // Groups come in ascending number from the map, so the draws fall in a fixed order and a seed
    // repeats the same choice. A group of one also uses up a draw.
    const CAbilityResPair& s = *g.second[(size_t)VelkOptIndex((int)g.second.size())];
    _assignresource r;
    memset(&r, 0, sizeof r);
    VelkCopyText(r.JOBCODE, (int)sizeof r.JOBCODE, FIELD(gene.m_pJob->JOBCODE).c_str());
    VelkCopyText(r.RESCODE, (int)sizeof r.RESCODE, FIELD(s.pResource->RESCODE).c_str());
    VelkCopyText(r.RESTYPE, (int)sizeof r.RESTYPE, FIELD(s.pResource->RESTYPE).c_str());
    r.RESQTY = s.pAbility->REQUESTQTY;
    VelkCopyText(r.SUBRESKIND, (int)sizeof r.SUBRESKIND, FIELD(s.pAbility->SUBRESKIND).c_str());
    char c0 = s.pAbility->RESERVE4[0] != '\0' ? s.pAbility->RESERVE4[0] : '+';
    snprintf(r.RESERVE1, sizeof r.RESERVE1, "%c%04d", c0, s.pAbility->RESCOMBI);
    rows.push_back(r);
  }
  gene.SetResources(std::move(rows));
}

int CVelkOpt::SelectHeuristicResource(int t, CDna& gene) {
  if (gene.IsResourceFixed()) return 0;
  std::string item = FIELD(gene.m_pJob->ITEMCODE);
  const std::vector<CAbilityResPair>* cands = Candidates(gene.m_pJob);
  if (cands == NULL || cands->empty()) {
    StatusLog(IDS_VELK_OPT_NO_CANDIDATE_LIST, item.c_str());
    return -1;
  }
  std::vector<const CAbilityResPair*> usable;
  for (const CAbilityResPair& c : *cands)
    if (!IsSub(c) && IsResourceUsable(FIELD(c.pResource->RESCODE).c_str(), gene.m_pJob)) usable.push_back(&c);
  if (usable.empty()) {
    StatusLog(IDS_VELK_OPT_HEURISTIC_NO_CANDIDATE, item.c_str());
    return -1;
  }
  // The first usable candidate is the fallback, and it stays when the term's preference finds
  // nothing better. The comparisons below are strict, so the earlier candidate also wins a tie.
  const CAbilityResPair* pick = usable.front();
  if (t == TERM_SETUP) {
    for (const CAbilityResPair* c : usable)
      if (c->pAbility->BFCHANGETIME + c->pAbility->AFCHANGETIME < pick->pAbility->BFCHANGETIME + pick->pAbility->AFCHANGETIME)
        pick = c;
  } else if (t == TERM_OUTSOURCING) {
    // Minimised outsourcing prefers a resource of the house, maximised an outsourced one.
    for (const CAbilityResPair* c : usable)
      if (IsOutsourced(*c) != (m_bMinimiseOutsourcing != 0)) {
        // Reached when exactly one of the two is true: a house resource while minimising, or an
        // outsourced one while maximising.
        pick = c;
        break;
      }
  } else {
    long long best = 0;
    bool bFirst = true;
    for (const CAbilityResPair* c : usable) {
      // The remaining terms take the candidate with the smallest estimated processing time for the
      // quantity of this job.
      long long s = EstimateProcessSeconds(gene.m_pJob->QTY, c->pAbility->CAPACITY, FIELD(c->pAbility->UNIT).c_str());
      if (bFirst || s < best) {
        best = s;
        pick = c;
        bFirst = false;
      }
    }
  }
  SetGeneResource(gene, *cands, *pick);
  return 0;
}

int CVelkOpt::SelectRandomResource(CDna& gene) {
  if (gene.IsResourceFixed()) return 0;
  std::string item = FIELD(gene.m_pJob->ITEMCODE);
  const std::vector<CAbilityResPair>* cands = Candidates(gene.m_pJob);
  if (cands == NULL || cands->empty()) {
    StatusLog(IDS_VELK_OPT_RANDOM_NO_LIST, item.c_str());
    return -1;
  }
  std::vector<const CAbilityResPair*> usable;
  for (const CAbilityResPair& c : *cands)
    if (!IsSub(c) && IsResourceUsable(FIELD(c.pResource->RESCODE).c_str(), gene.m_pJob)) usable.push_back(&c);
  if (usable.empty()) {
    StatusLog(IDS_VELK_OPT_RANDOM_NO_CANDIDATE, item.c_str());
    return -1;
  }
  // Each usable main resource is an equal entry in the draw; its sub-resources are then drawn
  // inside SetGeneResource.
  SetGeneResource(gene, *cands, *usable[(size_t)VelkOptIndex((int)usable.size())]);
  return 0;
}

// Jobs whose next job is bound to certain resources by the resource of this one get one of
// those, chain by chain, drawn again at every evaluation.
int CVelkOpt::ApplyNextResourceConstraints(COptValue& v) {
  if (Count<_nextresconstrain>() == 0) return 0;
  std::map<std::string, std::vector<int> > byKey;
  // Several genes can share one job key, so each key leads to a list of gene indexes. The key
  // built further down must have exactly this form to be found.
  for (int g = 0; g < (int)v.m_lstJobGenes.size(); g++) byKey[VelkOptJobKey(*v.m_lstJobGenes[(size_t)g].m_pJob)].push_back(g);
  for (int g = 0; g < (int)v.m_lstJobGenes.size(); g++) {
    int cur = g;
    std::set<int> seen;
    // The set of visited genes ends the walk if the links run in a circle.
    while (cur >= 0 && seen.insert(cur).second) {
      CDna& gene = v.m_lstJobGenes[(size_t)cur];
      if (gene.Rows().empty()) break;
      std::string res = FIELD(gene.Rows()[0].RESCODE);
      const CNextResRows* cons = FindNextResConstraints(FIELD(gene.m_pJob->ITEMCODE).c_str(), res.c_str());
      // A rule for the item itself goes before the rule for any item, which is consulted only when
      // the first gives no rows.
      if (cons == NULL || cons->empty()) cons = FindNextResConstraints("*", res.c_str());
      if (cons == NULL || cons->empty()) break;
      CString lot, proc;
      int nLotNo = 0, nOrder = 0;
      long nJobNo = 0;
      // The next job is the one named by PARENTJOBCODE. Its parts are put together again without
      // the job number, for example A:001:P:002, so all genes sharing that key are treated alike.
      ParseLinkKey(FIELD(gene.m_pJob->PARENTJOBCODE).c_str(), lot, &nLotNo, proc, &nOrder, &nJobNo);
      char key[128];
      snprintf(key, sizeof key, "%s:%03d:%s:%03d", (LPCSTR)lot, nLotNo, (LPCSTR)proc, nOrder);
      auto next = byKey.find(key);
      if (next == byKey.end()) break;
      bool bChainEnds = false;
      for (int n : next->second) {
        CDna& ng = v.m_lstJobGenes[(size_t)n];
        // A fixed job keeps its resource, but the chain still goes on through it, and that
        // resource then limits the job after it.
        if (ng.IsResourceFixed()) continue;
        const std::vector<CAbilityResPair>* cands = Candidates(ng.m_pJob);
        if (cands == NULL) {
          StatusLog(IDS_VELK_OPT_NEXTRES_NO_ABILITY, FIELD(ng.m_pJob->ITEMCODE).c_str());
          continue;
        }
        std::vector<const CAbilityResPair*> allowed;
        for (const CAbilityResPair& c : *cands) {
          if (IsSub(c)) continue;
          bool bListed = false;
          for (const _nextresconstrain* r : *cons) bListed = bListed || FIELD(r->NEXTRESCODE) == FIELD(c.pResource->RESCODE);
          if (bListed && IsResourceUsable(FIELD(c.pResource->RESCODE).c_str(), ng.m_pJob)) allowed.push_back(&c);
        }
        if (allowed.empty()) {
          StatusLog(IDS_VELK_OPT_NEXTRES_NOT_CAPABLE, FIELD(ng.m_pJob->ITEMCODE).c_str());
          // If no listed resource can do the job, the gene keeps what it had and the chain stops
          // here. This is logged and not returned as an error.
          bChainEnds = true;
          break;
        }
        SetGeneResource(ng, *cands, *allowed[(size_t)VelkOptIndex((int)allowed.size())]);
      }
      if (bChainEnds) break;
      // The walk goes on from the first gene of the key, after its resource has been redrawn, so
      // the next limit follows the new choice. As each gene starts a walk of its own, later jobs
      // of a chain may be drawn more than once.
      cur = next->second.front();
    }
  }
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
