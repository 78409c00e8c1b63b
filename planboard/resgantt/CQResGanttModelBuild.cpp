// CQResGanttModelBuild.cpp - the resource Gantt's data build: rows, bars and working periods
// from the RESOURCEPLAN time lines (fully, or only for the resources an edit changed), bar
// colours, detailed-calendar labels, and the row and bar filters.
#include "CQResGanttModel.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CData2Str.h"
#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "QVFieldText.h"

namespace {
// Automatic bar colours in the order they are given out.
const COLORREF kResGanttPalette[23] = {RGB(230, 200, 255), RGB(200, 230, 255), RGB(230, 255, 255), RGB(230, 255, 230),
                                       RGB(255, 255, 230), RGB(255, 230, 200), RGB(255, 200, 230), RGB(153, 204, 255),
                                       RGB(204, 255, 255), RGB(204, 255, 204), RGB(255, 255, 153), RGB(255, 204, 153),
                                       RGB(255, 153, 204), RGB(204, 153, 255), RGB(204, 204, 255), RGB(204, 204, 153),
                                       RGB(204, 204, 204), RGB(200, 130, 255), RGB(130, 200, 255), RGB(200, 255, 200),
                                       RGB(255, 255, 200), RGB(255, 130, 200), RGB(240, 240, 240)};

template <class T>
T* ResGanttBuildFind(CMapStringToPtr* pMap, LPCSTR pszKey) {
  void* p = NULL;
  // An empty map answers without the key's hash (a plan without results asks for one per bar).
  if (pMap == NULL || pszKey == NULL || pMap->IsEmpty() || !pMap->Lookup(pszKey, p)) return NULL;
  return static_cast<T*>(p);
}

// Two resource codes of the time lines are one (the walk over every entry compares them).
inline bool ResGanttSameCode(const char (&a)[17], const char (&b)[17]) {
  for (int k = 0; k < 17; ++k) {
    if (a[k] != b[k]) return false;
    if (a[k] == '\0') return true;
  }
  return true;
}

// The end of the run of entries of one resource that starts at entry i (the first entry of
// another resource, or the table's end).
int ResGanttRunEnd(const QVResPlanSpan& plan, int i) {
  int j = i + 1;
  while (j < plan.nCount && ResGanttSameCode(plan.pRows[j].RESCODE, plan.pRows[i].RESCODE)) ++j;
  return j;
}

// The same for the run of a row kept over a partial build: an unchanged resource's time line
// is as long as at the row's last build, so its run is taken by that length when the entry
// there is the run's last (a resource's time line is one run of the table, as the row's cursors
// take it). Otherwise the entries are walked.
int ResGanttKeptRunEnd(const QVResPlanSpan& plan, int i, const CQResGanttObj& row) {
  const long long nLength = static_cast<long long>(row.m_nLastEntry) - row.m_nFirstEntry + 1;
  if (row.m_nFirstEntry >= 0 && nLength >= 1 && i + nLength <= plan.nCount) {
    const int nEnd = i + static_cast<int>(nLength);
    if (ResGanttSameCode(plan.pRows[nEnd - 1].RESCODE, plan.pRows[i].RESCODE) &&
        (nEnd == plan.nCount || !ResGanttSameCode(plan.pRows[nEnd].RESCODE, plan.pRows[i].RESCODE)))
      return nEnd;
  }
  return ResGanttRunEnd(plan, i);
}

// A field's text on the stack for a key look-up (the build looks up several keys per bar; a
// heap string for each would cost more than the look-up).
template <size_t W>
struct ResGanttKey {
  char sz[W + 1];
  explicit ResGanttKey(const char* p) {
    const size_t n = strnlen(p, W);
    memcpy(sz, p, n);
    sz[n] = '\0';
  }
  operator LPCSTR() const { return sz; }
  bool IsEmpty() const { return sz[0] == '\0'; }
};

// The bars' job keys from their row's job index (the bar each code leads to).
void ResGanttKeysFromIndex(CQResGanttObj& row) {
  POSITION pos = row.m_mapJob.GetStartPosition();
  while (pos != NULL) {
    CString strJob;
    void* p = NULL;
    row.m_mapJob.GetNextAssoc(pos, strJob, p);
    LPCSTR pszKey = NULL;
    if (p != NULL && row.m_mapJob.LookupKey(strJob, pszKey)) static_cast<CQResourceLst*>(p)->m_pszJobKey = pszKey;
  }
}

// A kept record pointer that the look-up would give again, proven without it: the pointer lies
// on a row of the rows the map indexes, the map has an entry per row (no key twice), and the
// row there holds the key (isKey).
template <class T, class IsKey>
bool ResGanttHeldInPlace(const QVIndexedRows<T>& rows, const CMapStringToPtr* pMap, const T* p, IsKey isKey) {
  if (p == NULL || rows.pRows == NULL || rows.nCount <= 0 || pMap == NULL || pMap->GetCount() != rows.nCount)
    return false;
  const UINT_PTR u = reinterpret_cast<UINT_PTR>(p), first = reinterpret_cast<UINT_PTR>(rows.pRows);
  if (u < first || (u - first) / sizeof(T) >= static_cast<UINT_PTR>(rows.nCount) || (u - first) % sizeof(T) != 0)
    return false;
  return isKey(*p);
}

UINT ResGanttBuildBuckets(double d) { return d < 13 ? 13u : d > 4e9 ? 0xFFFFFFF0u : static_cast<UINT>(d); }

// The job's end as the bars see it: the end of its after-interval when it has one.
__time64_t ResGanttBuildJobEnd(const _job* pJob) {
  if (pJob == NULL) return 0;
  return pJob->INTBTIME != 0 ? pJob->INTBEND : pJob->JOBEND;
}
}  // namespace

// ---- rows -------------------------------------------------------------------------------------
void CQResGanttModel::DestroyRows() {
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) delete m_rows[i];
  m_rows.RemoveAll();
  m_linkIndex.clear();
  m_pointerPrints = QVPointerPrints();
  m_nLookupStamp = 0;
  m_selBars.RemoveAll();
  m_selRows.RemoveAll();
  m_pAnchorBar = NULL;
  m_pAnchorRow = NULL;
}

COLORREF CQResGanttModel::AssignBarColour(const QVResGanttSource& src, CQResourceLst* pBar) {
  const int mode = m_settings.nBarColorSel;
  if (mode < 0 || mode > 12) return 0;
  const _job* pJob = pBar->m_pJob;
  _order* pOrder = pBar->m_pOrder;
  _customer* pCustomer =
      pOrder != NULL ? ResGanttBuildFind<_customer>(src.pCustomers, ResGanttKey<17>(pOrder->CUSTOMERCODE)) : NULL;
  _item* pJobItem = pJob != NULL ? ResGanttBuildFind<_item>(src.pItems, ResGanttKey<33>(pJob->ITEMCODE)) : NULL;
  _item* pOrderItem = pOrder != NULL ? ResGanttBuildFind<_item>(src.pItems, ResGanttKey<33>(pOrder->ITEMCODE)) : NULL;
  _spec* pSpec = NULL;
  CString strSpec;
  if (mode >= 5) {
    int n = mode - 5;
    if (pOrder != NULL) strSpec = QVFieldString<CString>((&pOrder->SPECCODE1)[0] + 9 * n, 9);
    if (strSpec.IsEmpty() && pJobItem != NULL) strSpec = QVFieldString<CString>((&pJobItem->SPECCODE1)[0] + 9 * n, 9);
    pSpec = ResGanttBuildFind<_spec>(src.pSpecs, strSpec);
  }
  COLORREF cr = 0;
  switch (mode) {
    case 0:
      cr = pOrder != NULL ? pOrder->COLOR : 0;
      if (cr == 0 && pCustomer != NULL) cr = pCustomer->COLOR;
      if (cr == 0 && pJobItem != NULL) cr = pJobItem->COLOR;
      if (cr == 0 && pOrderItem != NULL) cr = pOrderItem->COLOR;
      break;
    case 1: cr = pOrder != NULL ? pOrder->COLOR : 0; break;
    case 2: cr = pCustomer != NULL ? pCustomer->COLOR : 0; break;
    case 3: cr = pJobItem != NULL ? pJobItem->COLOR : 0; break;
    case 4: cr = pOrderItem != NULL ? pOrderItem->COLOR : 0; break;
    default: cr = pSpec != NULL ? pSpec->SPECCOLOR : 0; break;
  }
  if (cr != 0) return cr;
  // An automatic colour, one per key.
  char szKey[48] = "";  // the widest key is an item code
  auto setKey = [&szKey](const char* p, size_t nWidth) {
    const size_t n = std::min(strnlen(p, nWidth), sizeof szKey - 1);
    memcpy(szKey, p, n);
    szKey[n] = '\0';
  };
  int* pModified = NULL;
  int* pTarget = NULL;
  if (mode <= 1) {
    if (pJob != NULL) setKey(pJob->LOTCODE, sizeof(pJob->LOTCODE));
    if (pOrder != NULL) pTarget = &pOrder->COLOR, pModified = src.pOrderModified;
  } else if (mode == 2) {
    if (pOrder != NULL) setKey(pOrder->CUSTOMERCODE, sizeof(pOrder->CUSTOMERCODE));
    if (pCustomer != NULL) pTarget = &pCustomer->COLOR, pModified = src.pCustomerModified;
  } else if (mode <= 4) {
    _item* pItem = mode == 3 ? pJobItem : pOrderItem;
    if (pItem != NULL) {
      setKey(pItem->ITEMCODE, sizeof(pItem->ITEMCODE));
      pTarget = &pItem->COLOR;
      pModified = src.pItemModified;
    }
  } else {
    setKey(strSpec, static_cast<size_t>(strSpec.GetLength()));
    if (pSpec != NULL) pTarget = &pSpec->SPECCOLOR, pModified = src.pSpecModified;
  }
  const LPCSTR strKey = szKey;
  void* p = NULL;
  if (m_mapColor.Lookup(strKey, p)) {
    cr = static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(p));
  } else {
    cr = kResGanttPalette[m_nPaletteNext];
    m_nPaletteNext = (m_nPaletteNext + 1) % 23;
    m_mapColor.SetAt(strKey, reinterpret_cast<void*>(static_cast<UINT_PTR>(cr)));
  }
  if (m_settings.nBarColorAutoWrite && pTarget != NULL && static_cast<COLORREF>(*pTarget) != cr) {
    *pTarget = static_cast<int>(cr);
    // The program's own change: saved with the next save, but no user's unsaved work (it
    // must not stop the automatic update); a user's change already marked stays so.
    if (pModified != NULL && *pModified == QV_MODIFIED_NONE) *pModified = QV_MODIFIED_PROGRAM;
  }
  return cr;
}

namespace {
// Per-run state of the build: the rows of one resource.
struct ResGanttRun {
  const QVResGanttSource* src;
  int nFirst, nEnd;       // [nFirst, nEnd) of the plan table
  std::vector<int> ends;  // matching end entry per entry (-1 none), run-relative
};

// Each start entry's end entry, found by one backward pass with a job-code index instead of
// a forward scan per start (the next end entry of the same job; the next 'W' end for a 'W'
// start).
void ResGanttBuildPairs(const QVResPlanSpan& plan, ResGanttRun& run) {
  int n = run.nEnd - run.nFirst;
  run.ends.assign(static_cast<size_t>(n), -1);
  std::unordered_map<std::string_view, int> nextEnd;
  nextEnd.reserve(static_cast<size_t>(n));
  int nNextWorkEnd = -1;
  for (int k = n - 1; k >= 0; --k) {
    const _resourceplan& e = plan.pRows[run.nFirst + k];
    char st = e.STATUS[0];
    if (e.TYPE[0] == 'W') {
      if (st == 'E') nNextWorkEnd = k;
      else if (st == 'S') run.ends[static_cast<size_t>(k)] = nNextWorkEnd;
      continue;
    }
    const std::string_view code(e.JOBCODE, strnlen(e.JOBCODE, sizeof(e.JOBCODE)));
    if (st == 'E' || st == 'U') {
      nextEnd[code] = k;
    } else if ((st == 'S' || st == 'R') && !code.empty()) {
      auto it = nextEnd.find(code);
      if (it != nextEnd.end()) run.ends[static_cast<size_t>(k)] = it->second;
    }
  }
}
}  // namespace

void CQResGanttModel::BuildRun(const QVResGanttSource& src, int nFirst, int nEnd, BOOL bPartial) {
  const QVResPlanSpan& plan = src.plan;
  const _resourceplan& first = plan.pRows[nFirst];
  CString strCode = QVFieldString<CString>(first.RESCODE, sizeof(first.RESCODE));
  _resource* pRes = ResGanttBuildFind<_resource>(src.pResources, strCode);
  if (pRes == NULL) return;
  CQResGanttObj* pRow = NULL;
  if (bPartial) {
    for (INT_PTR i = 0; i < m_rows.GetSize() && pRow == NULL; ++i)
      if (strcmp(m_rows[i]->GetCode(), strCode) == 0) pRow = m_rows[i];
  }
  if (pRow != NULL) ForgetRowLinks(pRow);
  if (pRow == NULL) {
    pRow = new CQResGanttObj;
    m_rows.Add(pRow);
  }
  m_linkNewRows.push_back(pRow);
  m_builtRows.push_back(pRow);
  pRow->Allocate(nEnd - nFirst - 1);
  pRow->SetResource(pRes);
  pRow->m_pFirstJob = NULL;
  pRow->m_pFirstResult = NULL;
  pRow->m_pFirstProcess = NULL;
  pRow->m_pFirstOrder = NULL;
  pRow->m_dStackHeight = 0;
  pRow->m_dCapacity = 0;
  pRow->m_pFirstEntry = &plan.pRows[nFirst];
  pRow->m_nFirstEntry = nFirst;
  pRow->m_pLastEntry = &plan.pRows[nEnd - 1];
  pRow->m_nLastEntry = nEnd - 1;
  ++m_nLastRebuilt;

  ResGanttRun run{&src, nFirst, nEnd, {}};
  ResGanttBuildPairs(plan, run);
  CMapStringToPtr openBars;
  openBars.InitHashTable(static_cast<UINT>((static_cast<long long>(nEnd - nFirst - 1) + 10) / 5 * 6) + 1);
  for (int i = nFirst; i < nEnd; ++i) {
    const _resourceplan& e = plan.pRows[i];
    bool bWork = e.TYPE[0] == 'W';
    const ResGanttKey<sizeof(e.JOBCODE)> strJob(e.JOBCODE);
    _job* pJob = bWork ? NULL : ResGanttBuildFind<_job>(src.pJobs, strJob);
    if (!bWork && pJob == NULL) continue;
    if (pJob != NULL && pRow->m_pFirstJob == NULL) {
      pRow->m_pFirstJob = pJob;
      pRow->m_pFirstResult = ResGanttBuildFind<_result>(src.pResults, strJob);
      pRow->m_pFirstProcess = ResGanttBuildFind<_process>(src.pProcesses, ResGanttKey<17>(pJob->PROCESSCODE));
      pRow->m_pFirstOrder = ResGanttBuildFind<_order>(src.pOrders, ResGanttKey<17>(pJob->LOTCODE));
    }
    if (e.RESDATETIME > m_settings.tmDispStart) {
      double d = fabs(e.RESQTY) + e.RESPOS;
      if (d > pRow->m_dStackHeight) pRow->m_dStackHeight = d;
    }
    int nEndEntry = run.ends[static_cast<size_t>(i - nFirst)];
    if (nEndEntry < 0) continue;
    const _resourceplan& end = plan.pRows[nFirst + nEndEntry];
    char st = e.STATUS[0];
    if (bWork) {
      if (st != 'S') continue;
      CQResourceOpeLst* pOpe = new CQResourceOpeLst;
      pOpe->m_tmStart = e.RESDATETIME;
      pOpe->m_tmEnd = end.RESDATETIME;
      pOpe->m_dCapacity = e.TOTALQTY;
      if (!strJob.IsEmpty()) pOpe->SetPattern(strJob);
      pRow->m_opes.Add(pOpe);
      if (e.TOTALQTY > pRow->m_dCapacity) pRow->m_dCapacity = e.TOTALQTY;
      continue;
    }
    // Starts that share one end entry (a hostile or broken time line) can outnumber the pool:
    // no bar is made without a segment for it.
    if (pRow->m_nSegs >= pRow->m_nSegsAlloc) continue;
    CQResourceLst* pBar = ResGanttBuildFind<CQResourceLst>(&openBars, strJob);
    if (pBar != NULL) {
      if (end.RESDATETIME >= ResGanttBuildJobEnd(pJob)) openBars.RemoveKey(strJob);
    } else {
      pBar = pRow->NewBar();
      if (pBar == NULL) continue;
      pBar->m_pJob = pJob;
      const ResGanttKey<17> lot(pJob->LOTCODE);
      pBar->m_pOrder = ResGanttBuildFind<_order>(src.pOrders, lot);
      pBar->m_pResult = ResGanttBuildFind<_result>(src.pResults, strJob);
      char szKey[96];
      snprintf(szKey, sizeof szKey, "%s$%d", static_cast<LPCSTR>(lot), pJob->LOTNUMBER);
      pBar->m_pLot = ResGanttBuildFind<_lot>(src.pLots, szKey);
      snprintf(szKey, sizeof szKey, "%s$%s", static_cast<LPCSTR>(strJob), static_cast<LPCSTR>(strCode));
      pBar->m_pAssign = ResGanttBuildFind<_assignresource>(src.pJobRes, szKey);
      pBar->m_pResource = pRes;
      pBar->m_crColor = AssignBarColour(src, pBar);
      pBar->m_tmStart = e.RESDATETIME;
      if (ResGanttBuildJobEnd(pJob) > end.RESDATETIME) openBars.SetAt(strJob, pBar);
    }
    QVResSegment* pSeg = pRow->NewSegment();
    pSeg->dHeight = -e.RESQTY;
    pSeg->dLevel = e.RESPOS;
    pSeg->dDispLevel = e.RESPOS;
    pSeg->tmStart = e.RESDATETIME;
    pSeg->tmEnd = end.RESDATETIME;
    pSeg->chKind = QVResSegmentKind(e.TYPE, e.RESERVE1);
    pBar->m_tmEnd = end.RESDATETIME;
    if (QVResIsProductionKind(pSeg->chKind)) {
      if (pBar->m_tmProdStart == 0) pBar->m_tmProdStart = e.RESDATETIME;
      pBar->m_tmProdEnd = end.RESDATETIME;
    }
    if (e.RESPOS < pBar->m_dLevel) pBar->m_dLevel = e.RESPOS;
    if (-e.RESQTY > pBar->m_dHeight) pBar->m_dHeight = -e.RESQTY;
    pBar->AddSegment(pSeg);
    pRow->m_mapJob.SetAt(strJob, pBar);
    if (pBar->m_pszJobKey == NULL) pRow->m_mapJob.LookupKey(strJob, pBar->m_pszJobKey);
  }
  for (int b = 0; b < pRow->m_nBars; ++b) pRow->m_pBars[b].ResetDisplayLevels();
}

CQResGanttModel::QVPointerPrints CQResGanttModel::PointerPrintsOf(const QVResGanttSource& src) {
  QVPointerPrints p;
  CQMapKeyD* pPlan = src.pPlanKeys;
  CQMapKeyM* pMaster = src.pMasterKeys;
  // Only the key indexes' own maps have prints.
  if (pPlan == NULL || pMaster == NULL || src.pJobs != &pPlan->m_mapJob || src.pJobRes != &pPlan->m_mapJobRes ||
      src.pResources != pMaster->GetIndex(QVM_RESOURCE) || src.pProcesses != pMaster->GetIndex(QVM_PROCESS) ||
      src.pOrders != pMaster->GetIndex(QVM_ORDER) || src.pLots != pMaster->GetIndex(QVM_LOT) ||
      src.pResults != pMaster->GetIndex(QVM_RESULT))
    return p;
  p.job = pPlan->GetPrint(0);
  p.jobRes = pPlan->GetPrint(1);
  p.resource = pMaster->GetPrint(QVM_RESOURCE);
  p.process = pMaster->GetPrint(QVM_PROCESS);
  p.order = pMaster->GetPrint(QVM_ORDER);
  p.lot = pMaster->GetPrint(QVM_LOT);
  p.result = pMaster->GetPrint(QVM_RESULT);
  return p;
}

void CQResGanttModel::ResetKeptRow(CQResGanttObj* pRow) {
  pRow->m_bFiltered = 0;
  pRow->m_nGeomStamp = 0;
  pRow->ResetCursors();
}

// The order and lot the last bar's lot leads to, proven in place or looked up: a bar of the same
// lot code and number takes them without reading either record again (the look-ups would give
// the same).
struct CQResGanttModel::QVLotCache {
  char szLotCode[sizeof(_job().LOTCODE)] = {};
  int nLotNumber = 0;
  bool bKnown = false;
  _order* pOrder = NULL;
  _lot* pLot = NULL;
  bool Holds(const _job& job) const {
    return bKnown && job.LOTNUMBER == nLotNumber && QVFieldsEqual(szLotCode, job.LOTCODE);
  }
  void Set(const _job& job, _order* pOrd, _lot* pL) {
    memcpy(szLotCode, job.LOTCODE, sizeof szLotCode);
    nLotNumber = job.LOTNUMBER;
    pOrder = pOrd;
    pLot = pL;
    bKnown = true;
  }
};

void CQResGanttModel::RefreshRowPointers(const QVResGanttSource& src, CQResGanttObj* pRow) {
  ResetKeptRow(pRow);
  if (m_bKeepPointers) return;
  _resource* pRes = ResGanttBuildFind<_resource>(src.pResources, pRow->GetCode());
  pRow->m_pResource = pRes;
  // A bar made without the build knows no key: the row's job index gives the keys it holds.
  // The link index filed such a bar by its job's code: the full link pass files it again.
  for (int b = 0; b < pRow->m_nBars; ++b)
    if (pRow->m_pBars[b].m_pszJobKey == NULL) {
      ResGanttKeysFromIndex(*pRow);
      m_bLinkAll = TRUE;
      break;
    }
  // Every pointer of every bar is checked by the job code the row keeps for it (M7); a bar of
  // the same lot as the bar before takes the order and lot found for that bar.
  QVLotCache lot;
  const bool bLinkRow = pRow->m_bLinkRow != 0;
  for (int b = 0; b < pRow->m_nBars; ++b) {
    CQResourceLst& bar = pRow->m_pBars[b];
    bar.m_pResource = pRes;
    RecheckBarPointers(src, *pRow, bar, lot);
    if (!m_bKeptLinksStale && !m_bLinkAll && bLinkRow && !LinksHoldInPlace(bar)) m_bKeptLinksStale = TRUE;
  }
  _job* pFirst = pRow->m_nBars > 0 ? pRow->m_pBars[0].m_pJob : NULL;
  pRow->m_pFirstJob = pFirst;
  pRow->m_pFirstResult = NULL;
  pRow->m_pFirstProcess = NULL;
  pRow->m_pFirstOrder = NULL;
  if (pFirst != NULL) {
    pRow->m_pFirstResult = ResGanttBuildFind<_result>(src.pResults, ResGanttKey<47>(pFirst->JOBCODE));
    pRow->m_pFirstProcess = ResGanttBuildFind<_process>(src.pProcesses, ResGanttKey<17>(pFirst->PROCESSCODE));
    pRow->m_pFirstOrder = ResGanttBuildFind<_order>(src.pOrders, ResGanttKey<17>(pFirst->LOTCODE));
  }
}

void CQResGanttModel::RecheckBarPointers(const QVResGanttSource& src, const CQResGanttObj& row, CQResourceLst& bar,
                                         QVLotCache& lot) {
  const char* pszJob = bar.m_pszJobKey;
  // The link index files a bar with a job under its key text: a bar that gains or loses its
  // job, or has no key text, changes what the index holds.
  const bool bHadJob = bar.m_pJob != NULL;
  if (pszJob == NULL) {  // no code to find its records by: it keeps none
    if (bHadJob) m_bLinkAll = TRUE;
    bar.m_pJob = NULL;
    bar.m_pResult = NULL;
    bar.m_pAssign = NULL;
    bar.m_pOrder = NULL;
    bar.m_pLot = NULL;
    return;
  }
  _job* pJob = ResGanttHeldInPlace(src.jobRows, src.pJobs, bar.m_pJob,
                                   [&](const _job& r) { return QVFieldIsKey(r.JOBCODE, pszJob); })
                   ? bar.m_pJob
                   : ResGanttBuildFind<_job>(src.pJobs, pszJob);
  if (bHadJob != (pJob != NULL)) m_bLinkAll = TRUE;
  bar.m_pJob = pJob;
  if (!ResGanttHeldInPlace(src.resultRows, src.pResults, bar.m_pResult,
                           [&](const _result& r) { return QVFieldIsKey(r.JOBCODE, pszJob); }))
    bar.m_pResult = ResGanttBuildFind<_result>(src.pResults, pszJob);
  const LPCSTR pszRes = row.GetCode();
  if (!ResGanttHeldInPlace(src.jobResRows, src.pJobRes, bar.m_pAssign, [&](const _assignresource& r) {
        return QVFieldIsKey(r.JOBCODE, pszJob) && QVFieldIsKey(r.RESCODE, pszRes);
      })) {
    CQKeyText assignKey;
    assignKey.Text(pszJob).Sep();
    bar.m_pAssign = ResGanttBuildFind<_assignresource>(src.pJobRes, assignKey.Text(pszRes));
  }
  if (pJob == NULL) {
    bar.m_pOrder = NULL;
    bar.m_pLot = NULL;
    return;
  }
  if (!lot.Holds(*pJob)) {
    _order* pOrder = bar.m_pOrder;
    if (!ResGanttHeldInPlace(src.orderRows, src.pOrders, pOrder,
                             [&](const _order& r) { return QVFieldsEqual(r.LOTCODE, pJob->LOTCODE); }))
      pOrder = ResGanttBuildFind<_order>(src.pOrders, ResGanttKey<17>(pJob->LOTCODE));
    _lot* pLot = bar.m_pLot;
    if (!ResGanttHeldInPlace(src.lotRows, src.pLots, pLot, [&](const _lot& r) {
          return r.LOTNUMBER == pJob->LOTNUMBER && QVFieldsEqual(r.LOTCODE, pJob->LOTCODE);
        })) {
      CQKeyText key;
      key.Text(ResGanttKey<17>(pJob->LOTCODE)).Sep().Number(pJob->LOTNUMBER);
      pLot = ResGanttBuildFind<_lot>(src.pLots, key);
    }
    lot.Set(*pJob, pOrder, pLot);
  }
  bar.m_pOrder = lot.pOrder;
  bar.m_pLot = lot.pLot;
}

void CQResGanttModel::RefreshRow(LPCSTR pszResCode) {
  QVResGanttSource src;
  if (m_pHost == NULL || !m_pHost->GetSource(src)) return;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    if (strcmp(m_rows[i]->GetCode(), pszResCode) != 0) continue;
    RefreshRowPointers(src, m_rows[i]);
    ++m_nLastRefreshed;
    return;
  }
}

void CQResGanttModel::AddCalendarLabels(const QVResGanttSource& src) {
  if (src.pOptCal == NULL || src.nOptCal <= 0) return;
  std::unordered_multimap<std::string, CQResGanttObj*> byCode;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    CQResGanttObj* pRow = m_rows[i];
    if (pRow->m_bFiltered == 2) continue;  // kept row: it has its labels
    byCode.emplace(pRow->GetCode(), pRow);
    if (pRow->m_pResource != NULL) {
      std::string group(pRow->m_pResource->RESGROUPCODE, strnlen(pRow->m_pResource->RESGROUPCODE, 17));
      if (!group.empty() && group != pRow->GetCode()) byCode.emplace(group, pRow);
    }
  }
  for (int i = 0; i < src.nOptCal; ++i) {
    const _optioncalendar& c = src.pOptCal[i];
    if (c.QTY > 0 || c.COMMENTS[0] == '\0') continue;
    auto range = byCode.equal_range(std::string(c.RESCODE, strnlen(c.RESCODE, sizeof(c.RESCODE))));
    for (auto it = range.first; it != range.second; ++it) {
      CQResourceOpeLst* pOpe = new CQResourceOpeLst;
      pOpe->m_tmStart = c.STARTDATETIME;
      pOpe->m_tmEnd = c.ENDDATETIME;
      pOpe->m_dCapacity = 0;
      pOpe->SetPattern(QVFieldString<CString>(c.COMMENTS, sizeof(c.COMMENTS)));
      it->second->m_opes.Add(pOpe);
    }
  }
}

void CQResGanttModel::RemoveBuiltRow(INT_PTR nIndex) {
  CQResGanttObj* pRow = m_rows[nIndex];
  auto it = std::find(m_linkNewRows.begin(), m_linkNewRows.end(), pRow);
  if (it != m_linkNewRows.end()) m_linkNewRows.erase(it);  // its old bars left the link index when it was rebuilt
  else ForgetRowLinks(pRow);
  delete pRow;
  m_rows.RemoveAt(nIndex);
  if (GetChangedResourceCount() > 0) ClearChangedResources();
}

void CQResGanttModel::ApplyBuildFilters(const QVResGanttSource& src) {
  // Text columns: a row whose column text misses its column's pattern goes.
  for (INT_PTR i = m_rows.GetSize() - 1; i >= 0; --i) {
    BOOL bKeep = TRUE;
    for (int n = 1; n <= 5; ++n) {
      CString strText;
      if (!GetColumnText(m_rows[i], n, strText)) bKeep = FALSE;
    }
    if (!bKeep) RemoveBuiltRow(i);
  }
  // Bars outside the lot and item patterns or the lot selection are hidden. Without a filter
  // now or at the last build the kept rows have nothing hidden (whether their pointers were
  // kept or looked up again): only rebuilt rows are looked at.
  const bool bFiltering =
      !m_settings.strAllFindLot.IsEmpty() || !m_settings.strAllFindItem.IsEmpty() || !m_mapLotSel.IsEmpty();
  const bool bKeptUnfiltered = m_bBuiltPartly && !bFiltering && !m_bBuiltFiltering;
  m_bBuiltFiltering = bFiltering;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    CQResGanttObj* pRow = m_rows[i];
    const bool bKeptRow = std::find(m_linkNewRows.begin(), m_linkNewRows.end(), pRow) == m_linkNewRows.end();
    if (bKeptRow && bKeptUnfiltered) continue;
    for (int b = 0; b < pRow->m_nBars; ++b) {
      CQResourceLst& bar = pRow->m_pBars[b];
      const BOOL bHidden = bFiltering && IsBarFilteredOut(bar);
      // A kept bar that appears or goes changes links the kept rows hold.
      if (bKeptRow && bar.m_bHidden != bHidden) m_bLinkAll = TRUE;
      bar.m_bHidden = bHidden;
    }
  }
  if (m_settings.nNoAsrDsp == 0) {
    for (INT_PTR i = m_rows.GetSize() - 1; i >= 0; --i) {
      CQResGanttObj* pRow = m_rows[i];
      BOOL bVisible = FALSE;
      for (int b = 0; b < pRow->m_nBars && !bVisible; ++b) bVisible = !pRow->m_pBars[b].m_bHidden;
      if (!bVisible) RemoveBuiltRow(i);
    }
  }
}

BOOL CQResGanttModel::IsBarFilteredOut(const CQResourceLst& bar) const {
  const char* pszLot = bar.m_pJob != NULL ? bar.m_pJob->LOTCODE : "";
  if (!m_settings.strAllFindLot.IsEmpty() && !MatchWildcard(m_settings.strAllFindLot, pszLot)) return TRUE;
  if (!m_settings.strAllFindItem.IsEmpty() &&
      !MatchWildcard(m_settings.strAllFindItem, bar.m_pOrder != NULL ? bar.m_pOrder->ITEMCODE : ""))
    return TRUE;
  if (!m_mapLotSel.IsEmpty()) {
    CString strKey;
    strKey.Format("%s@%d", pszLot, bar.m_pJob != NULL ? bar.m_pJob->LOTNUMBER : 0);
    void* p = NULL;
    if (!m_mapLotSel.Lookup(strKey, p)) return TRUE;
  }
  return FALSE;
}

BOOL CQResGanttModel::Build() {
  ++m_nBuilds;
  std::vector<std::pair<CQResourceLst*, CQResGanttObj*>> before;
  before.reserve(static_cast<size_t>(m_selBars.GetSize()));
  for (INT_PTR i = 0; i < m_selBars.GetSize() && i < m_selRows.GetSize(); ++i)
    before.emplace_back(m_selBars[i], m_selRows[i]);
  const BOOL bSource = BuildRows();
  // Marks of kept bars stay: the lists follow them (a full build left no bar marked and the
  // lists empty).
  if (m_bBuiltPartly) CarrySelectionLists(before);
  return bSource;
}

void CQResGanttModel::CarrySelectionLists(const std::vector<std::pair<CQResourceLst*, CQResGanttObj*>>& before) {
  EmptySelectionLists();
  if (before.empty()) return;
  // Rows keep their order over a partial build (rows are only appended or removed), and a
  // kept row its bars: the entries left are in row and bar order still.
  std::unordered_set<const CQResGanttObj*> gone(m_builtRows.begin(), m_builtRows.end());
  std::unordered_set<const CQResGanttObj*> rows;
  rows.reserve(static_cast<size_t>(m_rows.GetSize()));
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) rows.insert(m_rows[i]);
  for (const auto& entry : before) {
    if (gone.count(entry.second) != 0 || rows.count(entry.second) == 0) continue;
    if (entry.first->m_nSelect == 0) continue;
    m_selBars.Add(entry.first);
    m_selRows.Add(entry.second);
    CountConfirmOf(m_selCounts, entry.first->m_pJob);
  }
  m_nSelCount = m_selCounts.nSelected;
}

BOOL CQResGanttModel::BuildRows() {
  m_selBars.RemoveAll();
  m_selRows.RemoveAll();
  m_nSelCount = 0;
  m_selCounts.Reset();
  ++m_nSelStamp;
  m_nLastRebuilt = m_nLastRefreshed = 0;
  QVResGanttSource src;
  BOOL bSource = m_pHost != NULL && m_pHost->GetSource(src);
  if (src.pMasterKeys != NULL) m_settings.pMasterKeys = src.pMasterKeys;
  // A partial build needs the codes, no overflow, and record addresses that did not move.
  BOOL bPartial = bSource && GetChangedResourceCount() > 0 && !m_bBufferOverflow && !m_bRecordsMoved;
  m_bBuiltPartly = bPartial;
  if (!bPartial) {
    ClearChangedResources();
    DestroyRows();
    m_mapColor.RemoveAll();
    m_mapColor.InitHashTable(src.nJobCount <= 10 ? 13u : ResGanttBuildBuckets(1.2 * src.nJobCount));
  }
  // The kept rows keep their pointers when the edit left every key index as it was.
  const QVPointerPrints prints = PointerPrintsOf(src);
  const bool bStampHolds = src.nLookupStamp != 0 && src.nLookupStamp == m_nLookupStamp;
  m_bKeepPointers = bPartial && ((m_bKeysChecked && prints.Holds(m_pointerPrints)) || bStampHolds);
  m_bKeysChecked = FALSE;
  // A partial build relinks what it changed, from the index of the last build (every kept bar
  // when the pointers are looked up again); the full build makes the index anew.
  m_bLinkAll = !bPartial;
  m_bRelinkKept = bPartial && !m_bKeepPointers;
  m_bKeptLinksStale = FALSE;
  m_linkGone.clear();
  m_linkGoneRows.clear();
  m_linkNewRows.clear();
  m_builtRows.clear();
  m_nLastKept = 0;
  m_bRecordsMoved = FALSE;
  m_nPaletteNext = 0;
  if (!bSource) return FALSE;
  // Kept rows are marked so that the calendar labels go only to rebuilt rows.
  const QVResPlanSpan& plan = src.plan;
  // Kept rows start marked 3 (not met yet); a rebuilt row is reset to 0, a refreshed one 2.
  std::unordered_map<std::string, CQResGanttObj*> kept;
  if (bPartial)
    for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
      kept.emplace(m_rows[i]->GetCode(), m_rows[i]);
      m_rows[i]->m_bFiltered = 3;
    }
  for (int i = 0; i < plan.nCount;) {
    CString strCode = QVFieldString<CString>(plan.pRows[i].RESCODE, 17);
    if (bPartial && !IsChangedResource(strCode)) {
      auto it = kept.find(std::string(strCode));
      CQResGanttObj* pKept = it != kept.end() ? it->second : NULL;
      const int j = pKept != NULL ? ResGanttKeptRunEnd(plan, i, *pKept) : ResGanttRunEnd(plan, i);
      if (pKept != NULL) {
        RefreshRowPointers(src, pKept);
        pKept->m_bFiltered = 2;
        // The cursors a full build would give the row.
        pKept->m_pFirstEntry = &plan.pRows[i];
        pKept->m_nFirstEntry = i;
        pKept->m_pLastEntry = &plan.pRows[j - 1];
        pKept->m_nLastEntry = j - 1;
        ++m_nLastRefreshed;
      }
      i = j;
      continue;
    }
    const int j = ResGanttRunEnd(plan, i);
    // A run whose entries all name unknown jobs makes no row.
    bool bAny = false;
    for (int k = i; k < j && !bAny; ++k) {
      const _resourceplan& e = plan.pRows[k];
      bAny = e.TYPE[0] == 'W' || ResGanttBuildFind<_job>(src.pJobs, ResGanttKey<47>(e.JOBCODE)) != NULL;
    }
    if (bAny) BuildRun(src, i, j, bPartial);
    i = j;
  }
  // A kept row whose resource has no time line any more still has its records looked up
  // again: no row keeps an address from before the edit.
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i)
    if (m_rows[i]->m_bFiltered == 3) {
      RefreshRowPointers(src, m_rows[i]);
      m_rows[i]->m_bFiltered = 2;
      ++m_nLastRefreshed;
    }
  // Kept bars whose every link still holds are not linked again.
  if (!m_bKeptLinksStale) m_bRelinkKept = FALSE;
  AddCalendarLabels(src);
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) m_rows[i]->m_bFiltered = 0;
  ApplyBuildFilters(src);
  LinkBars();
  if (m_bKeepPointers) m_nLastKept = m_nLastRefreshed;
  m_bKeepPointers = FALSE;
  m_bRelinkKept = FALSE;
  m_pointerPrints = prints;
  m_nLookupStamp = src.nLookupStamp;
  return TRUE;
}
