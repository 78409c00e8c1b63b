// VelkMrpIndex.cpp - the indexes the MRP object builds over the master and plan tables when
// it is constructed: orders, results, lots, quantity-fixed jobs, lot marks, the product
// structure and the capabilities with groups expanded.
#include "VelkMrp.h"
#include "VelkText.h"
#include <algorithm>

namespace {
// Builds lookup maps from text keys to table rows, so that the run needs no table scans. Most maps
// hold pointers into the tables, which must therefore stay in place while the maps are used. Order
// matters: results are switched off before the lots are marked, since marking skips them, and the
// lot and job step must already have gathered the fixed jobs and the ties between lots that
// marking reads. The structure step expects the item map to be filled.
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))

// Leaves a fifth of headroom so that filling does not rehash, and is never 0: 10 rows reserve 13.
size_t MrpHashSize(size_t n) { return (size_t)(n * 1.2) + 1; }

bool LotRowLess(const _lot& a, const _lot& b) {
  int r = strcmp(a.LOTCODE, b.LOTCODE);
  return r != 0 ? r < 0 : a.LOTNUMBER < b.LOTNUMBER;
}

// This order decides which row comes first in a process, and so which inputs the explosion visits
// first.
bool CompPairLess(const CCompItemPair& a, const CCompItemPair& b) {
  if (a.pComp->PROCESSORDER != b.pComp->PROCESSORDER) return a.pComp->PROCESSORDER < b.pComp->PROCESSORDER;
  return strcmp(a.pComp->INITEMCODE, b.pComp->INITEMCODE) < 0;
}

bool AbilityPairLess(const CAbilityResPair& a, const CAbilityResPair& b) {
  return strcmp(a.pResource->RESCODE, b.pResource->RESCODE) < 0;
}
}  // namespace

// Maps orders by lot code and results by job code; with duplicate codes the last row wins. The
// orders go first because the result loop looks them up.
void CVelkMrp::IndexOrdersAndResults() {
  _order* pOrder = Rows<_order>();
  int nOrders = Count<_order>();
  m_mapOrder.reserve(MrpHashSize((size_t)nOrders));
  for (int i = 0; i < nOrders; i++) {
    m_mapOrder[VELK_FIELD(pOrder[i], LOTCODE)] = &pOrder[i];
    m_setOrder.insert(COrderPtr(&pOrder[i]));
  }

  // KP_DISABLERESULTNOJOB "1": a result whose job is gone from the plan of an order that is
  // still planned no longer counts; its status is kept in EXTEND.
  CString disable;
  bool bDisable = GetParam("KP_DISABLERESULTNOJOB", disable) && disable == "1";
  // Filled only when the parameter is on; otherwise the loop below leaves on its first test and
  // never reads it.
  std::unordered_set<std::string> jobs;
  if (bDisable) {
    _job* pJob = Rows<_job>();
    int nJobs = Count<_job>();
    jobs.reserve(MrpHashSize((size_t)nJobs + 1));
    for (int i = 0; i < nJobs; i++) jobs.insert(VELK_FIELD(pJob[i], JOBCODE));
  }
  _result* pResult = Rows<_result>();
  int nResults = Count<_result>();
  m_mapResult.reserve(MrpHashSize((size_t)nResults));
  bool bChanged = false;
  for (int i = 0; i < nResults; i++) {
    _result& r = pResult[i];
    std::string code = VELK_FIELD(r, JOBCODE);
    // Entered before the tests below, so a result that gets switched off can still be found by its
    // job code.
    m_mapResult[code] = &r;
    if (!bDisable || strcmp(r.STATUS, "N") == 0 || jobs.count(code) != 0) continue;
    auto order = m_mapOrder.find(LotPartOf(code.c_str()));
    if (order == m_mapOrder.end() || strcmp(order->second->ENABLEDLOT, "Y") != 0) continue;
    // The old status must be saved before the next line overwrites it with "N".
    VelkCopyText(r.EXTEND, sizeof r.EXTEND, CString(r.STATUS, VelkFieldLength(r.STATUS, sizeof r.STATUS)));
    VelkCopyText(r.STATUS, sizeof r.STATUS, "N");
    bChanged = true;
  }
  // The host must save what changed in memory (invariant M5).
  if (bChanged && Slot<_result>() != NULL) Slot<_result>()->nModified = 1;
}

// Fills childLots for MarkLots: the key is the lot of a child job, the values are the lots whose
// jobs point to it.
void CVelkMrp::IndexLotsAndJobs(std::map<std::string, std::vector<std::string> >& childLots) {
  _lot* pLot = Rows<_lot>();
  int nLots = Count<_lot>();
  m_setLot.assign(pLot, pLot + nLots);
  // These are copies of the rows, and the map below points into them, so the sort has to come
  // first and the vector must not grow or be sorted again afterwards.
  std::stable_sort(m_setLot.begin(), m_setLot.end(), LotRowLess);
  m_mapLot.reserve(MrpHashSize(m_setLot.size()));
  for (_lot& lot : m_setLot) m_mapLot[LotKey(VELK_FIELD(lot, LOTCODE).c_str(), lot.LOTNUMBER)] = &lot;

  _job* pJob = Rows<_job>();
  int nJobs = Count<_job>();
  std::vector<_job*> fixed;
  for (int i = 0; i < nJobs; i++) {
    _job& j = pJob[i];
    // The lowest bit of the hex digit fixes the quantity: '5' is taken, '4' is not.
    if (j.FIXEDFLAG[0] != 'U' && (HexDigitValue(j.FIXEDFLAG[0]) & 1) != 0) fixed.push_back(&j);
    if (j.CHILDJOBCODE[0] == '\0') continue;
    std::string child = LotPartOf(VELK_FIELD(j, CHILDJOBCODE).c_str());
    std::string own = VELK_FIELD(j, LOTCODE);
    // Links inside one lot are left out. A lot may be entered several times under the same child,
    // which does no harm since marks go into a set-like index.
    if (child != own) childLots[child].push_back(own);
  }
  m_mapQtyFixedJob.reserve(MrpHashSize(fixed.size()));
  for (_job* j : fixed) m_mapQtyFixedJob[VELK_FIELD(*j, JOBCODE)] = j;
}

// Marks a lot "$RESULT" when a result that is not switched off ran on a known resource of a type
// other than "S", and "$JOB" when it holds a job with a fixed quantity.
void CVelkMrp::MarkLots(const std::map<std::string, std::vector<std::string> >& childLots) {
  std::vector<std::string> marks;
  std::unordered_set<std::string> seen;
  _result* pResult = Rows<_result>();
  for (int i = 0, n = Count<_result>(); i < n; i++) {
    const _result& r = pResult[i];
    if (strcmp(r.STATUS, "N") == 0) continue;
    _resource* pRes = FindResource(VELK_FIELD(r, RESOURCECODE).c_str());
    if (pRes == NULL || pRes->RESTYPE[0] == 'S') continue;
    std::string mark = LotPartOf(VELK_FIELD(r, JOBCODE).c_str()) + "$RESULT";
    if (seen.insert(mark).second) marks.push_back(mark);
  }
  for (auto& it : m_mapQtyFixedJob) {
    std::string mark = VELK_FIELD(*it.second, LOTCODE) + "$JOB";
    if (seen.insert(mark).second) marks.push_back(mark);
  }
  m_mapLotMark.reserve(MrpHashSize(marks.size()));
  for (const std::string& m : marks) m_mapLotMark.insert(m);

  // A job whose child job lies in another lot ties the two lots: a mark of either spreads
  // to both, one level per entry, in child-lot order.
  static const char* const kTags[] = {"$JOB", "$RESULT"};
  // With B tied to A and C tied to B, a mark on A reaches B in the first entry and C in the
  // second, because the map is walked in key order.
  for (const auto& entry : childLots) {
    for (const char* tag : kTags) {
      bool bMarked = m_mapLotMark.count(entry.first + tag) != 0;
      for (size_t k = 0; !bMarked && k < entry.second.size(); k++) bMarked = m_mapLotMark.count(entry.second[k] + tag) != 0;
      if (!bMarked) continue;
      m_mapLotMark.insert(entry.first + tag);
      for (const std::string& lot : entry.second) m_mapLotMark.insert(lot + tag);
    }
  }
}

// Groups the structure rows by final and output item and by output item alone, then expands the
// capability rows to single items and resources.
void CVelkMrp::IndexStructureAndAbilities() {
  _composition* pComp = Rows<_composition>();
  for (int i = 0, n = Count<_composition>(); i < n; i++) {
    _composition& c = pComp[i];
    std::string out = VELK_FIELD(c, OUTITEMCODE);
    auto item = m_mapItem.find(out);
    // A missing output item is kept as null here; the explosion reports it when a lot needs the
    // row.
    CCompItemPair pair = {&c, item != m_mapItem.end() ? item->second : NULL};
    m_mapCompByFinalOut[VELK_FIELD(c, FINALITEMCODE) + "$" + out].push_back(pair);
    m_mapCompByOut[out].push_back(pair);
  }
  // Sorting each list once gives the order of a merge row by row, without its cost.
  for (auto& it : m_mapCompByFinalOut) std::stable_sort(it.second.begin(), it.second.end(), CompPairLess);
  for (auto& it : m_mapCompByOut) std::stable_sort(it.second.begin(), it.second.end(), CompPairLess);

  _ability* pAbi = Rows<_ability>();
  int nAbi = Count<_ability>();
  size_t nItems = 0, nPairs = 0;
  for (int i = 0; i < nAbi; i++) {
    // One code may stand for several rows: a capability with 3 items and 2 resources counts as 6
    // pairs. This first pass only counts, so the maps can be sized before they are filled.
    const CItemRows* items = FindItemRows(VELK_FIELD(pAbi[i], ITEMCODE).c_str());
    const CResourceRows* res = FindResourceRows(VELK_FIELD(pAbi[i], RESCODE).c_str());
    if (items == NULL || res == NULL) continue;
    nItems += items->size();
    nPairs += items->size() * res->size();
  }
  m_mapAbilityListByItem.reserve(MrpHashSize(nItems));
  m_mapAbility.reserve(MrpHashSize(nPairs));
  for (int i = 0; i < nAbi; i++) {
    const CItemRows* items = FindItemRows(VELK_FIELD(pAbi[i], ITEMCODE).c_str());
    const CResourceRows* res = FindResourceRows(VELK_FIELD(pAbi[i], RESCODE).c_str());
    if (items == NULL || res == NULL) continue;
    for (_item* pItem : *items) {
      std::string code = VELK_FIELD(*pItem, ITEMCODE);
      std::vector<CAbilityResPair>& list = m_mapAbilityByItem[code];
      for (_resource* pRes : *res) {
        // If two capability rows cover the same item and resource, the later one wins in this map,
        // while the list below keeps both.
        m_mapAbility[code + "$" + VELK_FIELD(*pRes, RESCODE)] = &pAbi[i];
        CAbilityResPair pair = {&pAbi[i], pRes};
        list.push_back(pair);
      }
      // The pointer leads to the list inside the other map, so entries added later and the sort
      // below show through it.
      m_mapAbilityListByItem[code] = &list;
    }
  }
  for (auto& it : m_mapAbilityByItem) std::stable_sort(it.second.begin(), it.second.end(), AbilityPairLess);

  _selectspec* pSpec = Rows<_selectspec>();
  int nSpec = Count<_selectspec>();
  m_mapSelectSpec.reserve(MrpHashSize((size_t)nSpec));
  for (int i = 0; i < nSpec; i++) m_mapSelectSpec[VELK_FIELD(pSpec[i], RESSPECGROUPCODE)] = &pSpec[i];
  _batchqty* pBatch = Rows<_batchqty>();
  int nBatch = Count<_batchqty>();
  m_mapBatchQty.reserve(MrpHashSize((size_t)nBatch));
  // The explosion joins lot code and item code in the same way to find a batch quantity, so both
  // places must build the key alike.
  for (int i = 0; i < nBatch; i++)
    m_mapBatchQty[VELK_FIELD(pBatch[i], LOTCODE) + VELK_FIELD(pBatch[i], ITEMCODE)] = &pBatch[i];
  _nextresconstrain* pNext = Rows<_nextresconstrain>();
  for (int i = 0, n = Count<_nextresconstrain>(); i < n; i++)
    m_mapNextRes[VELK_FIELD(pNext[i], ITEMCODE) + VELK_FIELD(pNext[i], RESCODE)].push_back(&pNext[i]);
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD
