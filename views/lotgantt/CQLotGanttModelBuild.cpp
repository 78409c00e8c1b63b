// CQLotGanttModelBuild.cpp - the lot Gantt's data build: lot rows, job bars and pieces from
// the manufacturing intervals of RESOURCEPLAN, fully or for the changed lots only; bar
// colours; the stacking of overlapping jobs; text columns, their filters and the bar texts.
#include "CQLotGanttModel.h"

#include <string.h>

#include <stdio.h>

#include <string>
#include <string_view>
#include <unordered_set>

#include "CData2Str.h"
#include "QVFieldText.h"

namespace {

const COLORREF kLotPalette[] = {0xFFC8E6, 0xFFE6C8, 0xFFFFE6, 0xE6FFE6, 0xE6FFFF, 0xC8E6FF, 0xE6C8FF, 0xFFCC99,
                                0xFFFFCC, 0xCCFFCC, 0x99FFFF, 0x99CCFF, 0xCC99FF, 0xFF99CC, 0xFFCCCC, 0x99CCCC,
                                0xCCCCCC, 0xFF82C8, 0xFFC882, 0xC8FFC8, 0xC8FFFF, 0xC882FF, 0xF0F0F0};
const int kLotPaletteCount = static_cast<int>(sizeof kLotPalette / sizeof kLotPalette[0]);

// Field-converter tokens of the text-column kinds (kind 0: none).
const char* const kLotColumnTokens[40] = {
    "",     "$LNO", "%LNO", "%LJT", "%LQT", "%OHT", "%ONT", "%CCD", "%CNM", "%NCD", "%NNM", "%LCM", "%FCD", "%FNM",
    "%FFM", "%FS1", "%FS2", "%FS3", "%FS4", "%FS5", "%FS6", "%FS7", "%FS8", "%FM1", "%FM2", "%FM3", "%FM4", "%FM5",
    "%FM6", "%FM7", "%FM8", "%FN1", "%FN2", "%FN3", "%FN4", "%FN5", "%FN6", "%FN7", "%FN8", "%FCM"};

template <class T>
T* LookupRecord(CMapStringToPtr* pMap, LPCSTR pszKey) {
  void* p = NULL;
  if (pMap == NULL || pszKey == NULL || !pMap->Lookup(pszKey, p)) return NULL;
  return static_cast<T*>(p);
}

// A field's text on the stack for a key look-up (the partial pass looks up a key per piece
// start; a heap string for each would cost more than the look-up).
template <size_t N>
struct LgFieldKey {
  char sz[N + 1];
  explicit LgFieldKey(const char (&field)[N]) {
    const size_t n = strnlen(field, N);
    memcpy(sz, field, n);
    sz[n] = '\0';
  }
};

// A job's lot key ("LOTCODE$LOTNUMBER", as CQLotGanttObj::MakeKey makes it) on the stack.
struct LgLotKey {
  char sz[sizeof(_job::LOTCODE) + 16];
  size_t n;
  explicit LgLotKey(const _job& j) {
    n = strnlen(j.LOTCODE, sizeof j.LOTCODE);
    memcpy(sz, j.LOTCODE, n);
    sz[n++] = '$';
    // The number's digits, as "%d" writes them.
    long long v = j.LOTNUMBER;
    if (v < 0) {
      sz[n++] = '-';
      v = -v;
    }
    char digits[12];
    int k = 0;
    do {
      digits[k++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v > 0);
    while (k > 0) sz[n++] = digits[--k];
    sz[n] = '\0';
  }
  std::string_view View() const { return std::string_view(sz, n); }
};

bool IsPieceStart(const _resourceplan& r) { return r.TYPE[0] == 'M' && (r.STATUS[0] == 'S' || r.STATUS[0] == 'R'); }
bool IsPieceEnd(const _resourceplan& r) { return r.TYPE[0] == 'M' && (r.STATUS[0] == 'E' || r.STATUS[0] == 'U'); }

}  // namespace

const COLORREF* CQLotGanttModel::Palette(int* pCount) {
  if (pCount != NULL) *pCount = kLotPaletteCount;
  return kLotPalette;
}

LPCSTR CQLotGanttModel::ColumnToken(int n) { return n >= 0 && n < 40 ? kLotColumnTokens[n] : ""; }

void CQLotGanttModel::ColumnFormat(int c, CString& strFormat, CString& strTitle) const {
  const int n = m_set.nClmnSel[c];
  strTitle.Empty();
  if (n >= 0 && n <= 39) {
    strFormat = kLotColumnTokens[n];
    if (n > 0 && !strTitle.LoadString(5100 + n)) strTitle.Empty();
  } else {
    strFormat = m_set.strClmFmt[c];
  }
}

COLORREF CQLotGanttModel::AutoColour(LPCSTR pszKey) {
  void* p = NULL;
  if (m_mapColor.Lookup(pszKey, p)) return static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(p));
  const COLORREF cr = kLotPalette[m_nPaletteNext];
  m_nPaletteNext = (m_nPaletteNext + 1) % kLotPaletteCount;
  m_mapColor.SetAt(pszKey, reinterpret_cast<void*>(static_cast<UINT_PTR>(cr)));
  return cr;
}

COLORREF CQLotGanttModel::BarColour(const QVResGanttSource& src, const CQResourceBarList* pBar, const _order* pOrder) {
  const _job* pJob = pBar->m_pJob;
  const _item* pJobItem = LookupRecord<_item>(src.pItems, QVFieldString<CString>(pJob->ITEMCODE));
  const _item* pOrderItem = pOrder != NULL ? LookupRecord<_item>(src.pItems, QVFieldString<CString>(pOrder->ITEMCODE)) : NULL;
  const int nSel = m_set.nBarColorSel;
  if (nSel == 0) {
    if (pJobItem != NULL && pJobItem->COLOR != 0) return pJobItem->COLOR;
    if (pOrderItem != NULL && pOrderItem->COLOR != 0) return pOrderItem->COLOR;
    const _process* pProc = LookupRecord<_process>(src.pProcesses, QVFieldString<CString>(pJob->PROCESSCODE));
    if (pProc != NULL && pProc->COLOR != 0) return pProc->COLOR;
    if (pBar->m_pResource != NULL && pBar->m_pResource->COLOR != 0) return pBar->m_pResource->COLOR;
    return AutoColour(pBar->m_strJob);
  }
  if (nSel == 1) {
    if (pJobItem != NULL && pJobItem->COLOR != 0) return pJobItem->COLOR;
    return AutoColour(QVFieldString<CString>(pJob->ITEMCODE));
  }
  if (nSel == 2) {
    if (pOrderItem != NULL && pOrderItem->COLOR != 0) return pOrderItem->COLOR;
    return pOrder != NULL ? AutoColour(QVFieldString<CString>(pOrder->ITEMCODE)) : AutoColour("");
  }
  if (nSel >= 3 && nSel <= 10) {
    const int k = nSel - 3;  // SPECCODE1 .. 8, 9 bytes each
    CString strSpec;
    if (pOrder != NULL) strSpec = QVFieldString<CString>(pOrder->SPECCODE1 + 9 * k, 9);
    if (strSpec.IsEmpty() && pJobItem != NULL) strSpec = QVFieldString<CString>(pJobItem->SPECCODE1 + 9 * k, 9);
    if (strSpec.IsEmpty()) return 0;
    const _spec* pSpec = LookupRecord<_spec>(src.pSpecs, strSpec);
    if (pSpec != NULL && pSpec->SPECCOLOR != 0) return pSpec->SPECCOLOR;
    return AutoColour(strSpec);
  }
  if (nSel == 11) {
    const _process* pProc = LookupRecord<_process>(src.pProcesses, QVFieldString<CString>(pJob->PROCESSCODE));
    if (pProc != NULL && pProc->COLOR != 0) return pProc->COLOR;
    return AutoColour(QVFieldString<CString>(pJob->PROCESSCODE));
  }
  if (nSel == 12) {
    if (pBar->m_pResource != NULL && pBar->m_pResource->COLOR != 0) return pBar->m_pResource->COLOR;
    return AutoColour(pBar->m_szRes);
  }
  return 0;
}

void CQLotGanttModel::DestroyRows() {
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) delete m_rows[i];
  m_rows.RemoveAll();
  m_selBars.RemoveAll();
  m_selRows.RemoveAll();
  m_counts.Reset();
}

BOOL CQLotGanttModel::Build(const CStringArray* pChanged) {
  m_selBars.RemoveAll();
  m_selRows.RemoveAll();
  m_counts.Reset();
  m_nDragMode = QVLOT_DRAG_NONE;
  m_pMarkRow = NULL;
  m_nMark = 0;
  QVResGanttSource src;
  if (m_pHost == NULL || !m_pHost->GetSource(src)) {
    DestroyRows();
    return FALSE;
  }
  m_pMasterKeys = src.pMasterKeys;
  const BOOL bPartial = pChanged != NULL && pChanged->GetSize() > 0;
  BuildRows(src, bPartial ? pChanged : NULL);
  // A kept row's jobs did not change: its offsets stand.
  StackBars(bPartial);
  // A kept row keeps its texts: its lot was not edited.
  MakeTexts(src, bPartial);
  RecountSelection();
  return TRUE;
}

// The walk of the time lines. A partial build deletes the listed lots' rows, keeps the
// others (every record pointer looked up again by its code, unless the lookups would find
// the same records) and builds pieces only for jobs of listed lots: each piece start costs
// one job look-up and one key comparison on the stack, nothing on the heap, and a kept row
// one key comparison.
BOOL CQLotGanttModel::BuildRows(const QVResGanttSource& src, const CStringArray* pChanged) {
  std::unordered_set<std::string_view> changed;  // views of pChanged's texts
  CMapStringToPtr rowByKey;                      // the rows this build makes
  m_bLastPartial = pChanged != NULL;
  m_nLastRowsBuilt = m_nLastRowsRefreshed = 0;
  m_newRows.clear();
  // The kept rows keep their record pointers when the lookups would find the same records.
  const CQResGanttModel::QVPointerPrints prints = CQResGanttModel::PointerPrintsOf(src);
  const bool bStampHolds = src.nLookupStamp != 0 && src.nLookupStamp == m_nLookupStamp;
  const bool bKeepPointers = (m_bKeysChecked && prints.Holds(m_pointerPrints)) || bStampHolds;
  m_bKeysChecked = FALSE;
  m_pointerPrints = prints;
  m_nLookupStamp = src.nLookupStamp;
  if (pChanged == NULL) {
    const UINT nHash = src.nJobCount > 10 ? static_cast<UINT>(src.nJobCount * 1.2) : 13;
    rowByKey.InitHashTable(nHash);
    m_mapColor.RemoveAll();
    m_mapColor.InitHashTable(nHash);
    for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) delete m_rows[i];
    m_rows.RemoveAll();
  } else {
    rowByKey.InitHashTable(static_cast<UINT>(pChanged->GetSize()) * 2 + 13);
    for (INT_PTR i = 0; i < pChanged->GetSize(); ++i) {
      const CString& strKey = pChanged->GetAt(i);
      changed.insert(std::string_view(strKey, static_cast<size_t>(strKey.GetLength())));
    }
    // The listed lots' rows go; the others stay in their order.
    INT_PTR nTo = 0;
    for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
      if (changed.count(std::string_view(m_rows[i]->Key())) != 0) {
        delete m_rows[i];
        continue;
      }
      m_rows[nTo++] = m_rows[i];
    }
    m_rows.SetSize(nTo);
    if (!bKeepPointers) {
      for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
        RefreshKeptRow(src, m_rows[i]);
        ++m_nLastRowsRefreshed;
      }
    }
  }
  const _resourceplan* plan = src.plan.pRows;
  const int n = src.plan.nCount;
  for (int i = 0; i < n; ++i) {
    const _resourceplan& r = plan[i];
    if (!IsPieceStart(r)) continue;
    const LgFieldKey<sizeof r.JOBCODE> jobKey(r.JOBCODE);
    _job* pJob = LookupRecord<_job>(src.pJobs, jobKey.sz);
    if (pJob == NULL) continue;
    const LgLotKey lotKey(*pJob);
    if (pChanged != NULL && changed.count(lotKey.View()) == 0) continue;  // kept row, refreshed above
    // The matching end on the same resource.
    const _resourceplan* pEnd = NULL;
    for (int j = i + 1; j < n && memcmp(plan[j].RESCODE, r.RESCODE, sizeof r.RESCODE) == 0; ++j) {
      if (IsPieceEnd(plan[j]) && memcmp(plan[j].JOBCODE, r.JOBCODE, sizeof r.JOBCODE) == 0) {
        pEnd = &plan[j];
        break;
      }
    }
    if (pEnd == NULL) continue;
    void* pv = NULL;
    CQLotGanttObj* pRow = rowByKey.Lookup(lotKey.sz, pv) ? static_cast<CQLotGanttObj*>(pv) : NULL;
    if (pRow == NULL) {
      pRow = new CQLotGanttObj;
      pRow->m_strKey = lotKey.sz;
      pRow->m_strLotCode = QVFieldString<CString>(pJob->LOTCODE);
      pRow->m_nLotNumber = pJob->LOTNUMBER;
      pRow->m_pOrder = LookupRecord<_order>(src.pOrders, pRow->m_strLotCode);
      pRow->m_pLot = LookupRecord<_lot>(src.pLots, pRow->m_strKey);
      pRow->m_dStack = 0;
      m_rows.Add(pRow);
      rowByKey.SetAt(pRow->m_strKey, pRow);
      m_newRows.insert(pRow);
      ++m_nLastRowsBuilt;
    }
    const CString strJob = jobKey.sz;
    CQResourceBarList* pBar = pRow->FindBar(strJob);
    if (pBar == NULL) {
      pBar = new CQResourceBarList;
      pBar->m_strJob = strJob;
      pBar->m_pJob = pJob;
      pBar->m_tmStart = r.RESDATETIME;
      memcpy(pBar->m_szRes, r.RESCODE, sizeof r.RESCODE);
      pBar->m_szRes[sizeof pBar->m_szRes - 1] = 0;
      pBar->m_pResource = LookupRecord<_resource>(src.pResources, pBar->m_szRes);
      pBar->m_pAssign = LookupRecord<_assignresource>(src.pJobRes, strJob + "$" + pBar->m_szRes);
      pRow->InsertBar(pBar);
      const double dTop = pJob->LOTGANTTOFFSET + pJob->LOTGANTTHEIGHT;
      if (dTop > pRow->m_dStack) pRow->m_dStack = dTop;
      pBar->m_crColor = BarColour(src, pBar, pRow->m_pOrder);
      pBar->m_pResult = LookupRecord<_result>(src.pResults, strJob);
    }
    pBar->AddPiece(r.RESDATETIME, pEnd->RESDATETIME);
  }
  return TRUE;
}

// A row kept over a partial build: the order, lot and every bar's records looked up again
// (a table growth may have moved any of them); a bar whose job is gone leaves the row, which
// is then stacked and labelled as a new one.
void CQLotGanttModel::RefreshKeptRow(const QVResGanttSource& src, CQLotGanttObj* pRow) {
  pRow->m_pOrder = LookupRecord<_order>(src.pOrders, pRow->m_strLotCode);
  pRow->m_pLot = LookupRecord<_lot>(src.pLots, pRow->m_strKey);
  for (int b = pRow->BarCount() - 1; b >= 0; --b) {
    CQResourceBarList* pBar = pRow->Bar(b);
    pBar->m_pJob = LookupRecord<_job>(src.pJobs, pBar->m_strJob);
    if (pBar->m_pJob == NULL) {
      pRow->RemoveBar(pBar);
      delete pBar;
      m_newRows.insert(pRow);  // stacked and its texts made again
      continue;
    }
    pBar->m_pResult = LookupRecord<_result>(src.pResults, pBar->m_strJob);
    pBar->m_pResource = LookupRecord<_resource>(src.pResources, pBar->m_szRes);
    pBar->m_pAssign = LookupRecord<_assignresource>(src.pJobRes, pBar->m_strJob + "$" + pBar->m_szRes);
  }
}

void CQLotGanttModel::StackBars(BOOL bOnlyNewRows) {
  if (bOnlyNewRows) {
    for (const CQLotGanttObj* pRow : m_newRows) StackRow(const_cast<CQLotGanttObj*>(pRow));
    return;
  }
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) StackRow(m_rows[i]);
}

void CQLotGanttModel::StackRow(CQLotGanttObj* pRow) {
  const long long tmBase = m_set.tmDispStart;
  double dStack = -999999999.0;
  const int nBars = pRow->BarCount();
  std::vector<double> offs(static_cast<size_t>(nBars));
  for (int k = 0; k < nBars; ++k) {
    const _job* pJob = pRow->Bar(k)->m_pJob;
    double dOff = pJob->LOTGANTTOFFSET;
    if (!m_set.bNoStack) {
      const long long l = pJob->JOBSTART - tmBase, r = pJob->JOBEND - tmBase - 1;
      for (int e = 0; e < k; ++e) {
        const _job* pPrev = pRow->Bar(e)->m_pJob;
        const long long pl = pPrev->JOBSTART - tmBase, pr = pPrev->JOBEND - tmBase - 1;
        const double t = 100 * dOff, btm = 100 * (dOff + pJob->LOTGANTTHEIGHT);
        const double pt = 100 * offs[static_cast<size_t>(e)];
        const double pb = 100 * (offs[static_cast<size_t>(e)] + pPrev->LOTGANTTHEIGHT);
        const bool bMeet = (l > pl ? l : pl) < (r < pr ? r : pr) && (t > pt ? t : pt) < (btm < pb ? btm : pb);
        if (bMeet) dOff = offs[static_cast<size_t>(e)] + pPrev->LOTGANTTHEIGHT;
      }
    }
    offs[static_cast<size_t>(k)] = dOff;
    pRow->Bar(k)->m_fOffset = static_cast<float>(dOff);
    if (dOff + pJob->LOTGANTTHEIGHT > dStack) dStack = dOff + pJob->LOTGANTTHEIGHT;
  }
  pRow->m_dStack = nBars > 0 ? dStack : 0;
}

void CQLotGanttModel::MakeTexts(const QVResGanttSource& src, BOOL bOnlyNewRows) {
  QVLotColumnFormats formats;
  for (int c = 0; c < 5; ++c) ColumnFormat(c, formats.strFormat[c], formats.strTitle[c]);
  CData2Str conv;
  if (bOnlyNewRows) {
    for (const CQLotGanttObj* pRow : m_newRows) MakeRowTexts(src, formats, conv, const_cast<CQLotGanttObj*>(pRow));
    return;
  }
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) MakeRowTexts(src, formats, conv, m_rows[i]);
}

void CQLotGanttModel::MakeRowTexts(const QVResGanttSource& src, const QVLotColumnFormats& formats, CData2Str& conv,
                                   CQLotGanttObj* pRow) {
  pRow->m_bShown = 1;
  for (int c = 0; c < 5; ++c) {
    pRow->m_strColText[c].Empty();
    pRow->m_strTitle[c] = formats.strTitle[c];
  }
  for (int c = 0; c < 5; ++c) {
    CString strText;
    int nKind = 0;
    conv.ConvertFieldText(strText, &nKind, formats.strFormat[c], src.pMasterKeys, NULL, NULL, pRow->m_pOrder, NULL,
                          pRow->m_pLot, NULL, FALSE, "", "", NULL);
    if (!m_set.strClmFind[c].IsEmpty() && !MatchWildcard(m_set.strClmFind[c], strText)) {
      pRow->m_bShown = 0;
      break;
    }
    const char chAlign = nKind == QVTK_INTEGER ? 'L' : nKind == QVTK_NUMBER ? 'D' : 'C';
    pRow->m_strColText[c] = CString(chAlign) + strText;
  }
  if (!pRow->m_bShown) return;
  for (int b = 0; b < pRow->BarCount(); ++b) {
    CQResourceBarList* pBar = pRow->Bar(b);
    conv.ConvertFieldText(pBar->m_strText, NULL, m_set.strBarFmt, src.pMasterKeys, pBar->m_pResource, pBar->m_pJob,
                          pRow->m_pOrder, pBar->m_pResult, pRow->m_pLot, pBar->m_pAssign, FALSE, "", "", NULL);
    pBar->m_strTip.Empty();
  }
}
