// CQLotGanttModelBuild.cpp - the lot Gantt's data build: lot rows, job bars and pieces from
// the manufacturing intervals of RESOURCEPLAN, fully or for the changed lots only; bar
// colours; the stacking of overlapping jobs; text columns, their filters and the bar texts.
#include "CQLotGanttModel.h"
#include "QVPlanRecords.h"

#include <stdint.h>
#include <string.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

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

// Two time-line codes in the order the engine writes the lines (bytes up to the terminator).
int LgLineCmp(const char* a, const char* b) { return strncmp(a, b, QVRESGANTT_CODE_LEN); }

// Two fixed-width fields byte for byte, eight bytes at a time (the comparison of a line meets
// a job code per piece; the library's byte loop costs more than the rest of the match).
template <size_t N>
bool LgSameBytes(const char (&a)[N], const char (&b)[N]) {
  size_t i = 0;
  for (; i + 8 <= N; i += 8) {
    uint64_t x, y;
    memcpy(&x, a + i, 8);
    memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  for (; i < N; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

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
  const _item* pJobItem = QVFindRecord<_item>(src.pItems, QVFieldString<CString>(pJob->ITEMCODE));
  const _item* pOrderItem = pOrder != NULL ? QVFindRecord<_item>(src.pItems, QVFieldString<CString>(pOrder->ITEMCODE)) : NULL;
  const int nSel = m_set.nBarColorSel;
  if (nSel == 0) {
    if (pJobItem != NULL && pJobItem->COLOR != 0) return pJobItem->COLOR;
    if (pOrderItem != NULL && pOrderItem->COLOR != 0) return pOrderItem->COLOR;
    const _process* pProc = QVFindRecord<_process>(src.pProcesses, QVFieldString<CString>(pJob->PROCESSCODE));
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
    const _spec* pSpec = QVFindRecord<_spec>(src.pSpecs, strSpec);
    if (pSpec != NULL && pSpec->SPECCOLOR != 0) return pSpec->SPECCOLOR;
    return AutoColour(strSpec);
  }
  if (nSel == 11) {
    const _process* pProc = QVFindRecord<_process>(src.pProcesses, QVFieldString<CString>(pJob->PROCESSCODE));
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
  m_rowByKey.RemoveAll();
  ForgetIndex(0);
  m_selBars.Empty();
  m_selRows.Empty();
  m_counts.Reset();
}

void CQLotGanttModel::NoteChangedLines(const char* pCodes, int nSlots) {
  m_notedLines.clear();
  m_bLinesNoted = false;
  if (pCodes == NULL) return;
  int k = 0;
  for (; k < nSlots && pCodes[k * QVRESGANTT_CODE_LEN] != 0; ++k) {
    QVLotLineCode code = {};
    const char* p = pCodes + k * QVRESGANTT_CODE_LEN;
    memcpy(code.sz, p, strnlen(p, QVRESGANTT_CODE_LEN));
    bool bListed = false;
    for (const QVLotLineCode& c : m_notedLines) bListed = bListed || LgLineCmp(c.sz, code.sz) == 0;
    if (!bListed) m_notedLines.push_back(code);
  }
  // A list without room for an empty slot may have dropped codes.
  m_bLinesNoted = k < nSlots;
  if (!m_bLinesNoted) m_notedLines.clear();
}

BOOL CQLotGanttModel::Build(const CStringArray* pChanged) {
  const BOOL bPartial = pChanged != NULL && pChanged->GetSize() > 0;
  // The rows of the selection in walk order, for a partial build to carry.
  std::vector<const CQLotGanttObj*> selRowsBefore;
  if (bPartial)
    for (INT_PTR i = 0; i < m_selRows.GetSize(); ++i)
      if (selRowsBefore.empty() || selRowsBefore.back() != m_selRows[i]) selRowsBefore.push_back(m_selRows[i]);
  m_selBars.Empty();
  m_selRows.Empty();
  m_counts.Reset();
  m_nDragMode = QVLOT_DRAG_NONE;
  m_pMarkRow = NULL;
  m_nMark = 0;
  QVResGanttSource src;
  if (m_pHost == NULL || !m_pHost->GetSource(src)) {
    m_bLinesNoted = false;
    DestroyRows();
    return FALSE;
  }
  m_pMasterKeys = src.pMasterKeys;
  BuildRows(src, bPartial ? pChanged : NULL);
  // A kept row's jobs did not change: its offsets stand. (A plan a partial build cannot
  // compare was built fully.)
  StackBars(m_bLastPartial);
  // A kept row keeps its texts: its lot was not edited.
  MakeTexts(src, m_bLastPartial);
  if (m_bLastPartial) CarrySelection(selRowsBefore, m_doomedRows);
  else RecountSelection();
  m_doomedRows.clear();
  return TRUE;
}

// After a partial build: the selected bars of the kept rows that held the selection, walked
// as RecountSelection walks them (the rebuilt rows' bars start unselected, and no other row
// had a selected bar).
void CQLotGanttModel::CarrySelection(const std::vector<const CQLotGanttObj*>& selRowsBefore,
                                     const std::vector<const CQLotGanttObj*>& doomed) {
  std::vector<const CQLotGanttObj*> gone(doomed);
  std::sort(gone.begin(), gone.end());
  for (const CQLotGanttObj* pBefore : selRowsBefore) {
    if (std::binary_search(gone.begin(), gone.end(), pBefore)) continue;  // deleted: compared, never read
    ListSelectedBarsOf(const_cast<CQLotGanttObj*>(pBefore));
  }
  SortSelection(FALSE);
}

// The walk of the time lines. A partial build deletes the rows to rebuild (the listed lots'
// and those whose pieces on a compared line changed, see the header), keeps the others (every
// record pointer looked up again by its code, unless the lookups would find the same records)
// and builds pieces only for the rebuilt lots; a full build walks every line.
BOOL CQLotGanttModel::BuildRows(const QVResGanttSource& src, const CStringArray* pChanged) {
  std::unordered_set<std::string_view> changed;  // views of pChanged's texts and diff.keys
  m_bLastPartial = pChanged != NULL;
  m_bLastIndexed = FALSE;
  m_nLastRowsBuilt = m_nLastRowsRefreshed = 0;
  // Emptying a set clears each of its buckets: a set that once held many rows is made anew, so
  // that a partial build does not pay for the size of an earlier one.
  if (m_newRows.bucket_count() > 64) std::unordered_set<const CQLotGanttObj*>().swap(m_newRows);
  else m_newRows.clear();
  m_doomedRows.clear();
  const bool bLinesNoted = m_bLinesNoted;
  m_bLinesNoted = false;
  // The kept rows keep their record pointers when the lookups would find the same records.
  const CQResGanttModel::QVPointerPrints prints = CQResGanttModel::PointerPrintsOf(src);
  const bool bStampHolds = src.nLookupStamp != 0 && src.nLookupStamp == m_nLookupStamp;
  const bool bKeepPointers = (m_bKeysChecked && prints.Holds(m_pointerPrints)) || bStampHolds;
  m_bKeysChecked = FALSE;
  m_pointerPrints = prints;
  m_nLookupStamp = src.nLookupStamp;
  const _resourceplan* plan = src.plan.pRows;
  const int n = plan != NULL ? src.plan.nCount : 0;
  if (pChanged != NULL) {
    if (m_nDeadPieces > 4096 && static_cast<size_t>(m_nDeadPieces) * 2 > m_pieceAt.size()) CompactPieces();
    // The listed lots' rows, then those the comparison of the lines names.
    std::vector<CQLotGanttObj*> doomed;
    QVLotLineDiff diff;
    std::vector<QVLotPieceFrom> from;
    bool bIndexed = bLinesNoted && m_bLinesInOrder && n > 0;
    bool bCollected = bIndexed && CollectChangedPieces(src, *pChanged, false, doomed, diff, from);
    if (!bCollected) {
      bIndexed = false;
      doomed.clear();
      diff = QVLotLineDiff();
      from.clear();
      bCollected = CollectChangedPieces(src, *pChanged, true, doomed, diff, from);
    }
    m_notedLines.clear();
    if (bCollected) {
      for (INT_PTR i = 0; i < pChanged->GetSize(); ++i) {
        const CString& strKey = pChanged->GetAt(i);
        changed.insert(std::string_view(strKey, static_cast<size_t>(strKey.GetLength())));
      }
      for (const std::string& strKey : diff.keys) changed.insert(std::string_view(strKey));
      // The rebuilt rows go; the others stay in their order.
      if (!doomed.empty()) {
        std::vector<const CQLotGanttObj*> gone(doomed.begin(), doomed.end());
        std::sort(gone.begin(), gone.end());
        // The rows before the first rebuilt one stay where they are.
        INT_PTR nFrom = m_rows.GetSize();
        for (const CQLotGanttObj* pRow : doomed) nFrom = pRow->m_nRowAt < nFrom ? pRow->m_nRowAt : nFrom;
        INT_PTR nTo = nFrom;
        for (INT_PTR i = nFrom; i < m_rows.GetSize(); ++i)
          if (!std::binary_search(gone.begin(), gone.end(), m_rows[i])) {
            m_rows[nTo] = m_rows[i];
            m_rows[nTo]->m_nRowAt = static_cast<int>(nTo);
            ++nTo;
          }
        m_rows.SetSize(nTo);
        for (CQLotGanttObj* pRow : doomed) {
          m_rowByKey.RemoveKey(pRow->m_strKey);
          ForgetPieces(pRow, NULL);
          m_doomedRows.push_back(pRow);
          delete pRow;
        }
      }
      if (!bKeepPointers) {
        for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
          RefreshKeptRow(src, m_rows[i]);
          ++m_nLastRowsRefreshed;
        }
      }
      m_bLastIndexed = bIndexed ? TRUE : FALSE;
      m_linesGrown.clear();
      for (const QVLotPieceFrom& at : from) BuildPiece(src, at, &changed);
      SettleGrownLines();
      return TRUE;
    }
    // The lines do not lie one block each: built fully.
    m_bLastPartial = FALSE;
  }
  m_notedLines.clear();
  const UINT nHash = src.nJobCount > 10 ? static_cast<UINT>(src.nJobCount * 1.2) : 13;
  m_rowByKey.RemoveAll();
  m_rowByKey.InitHashTable(nHash);
  m_mapColor.RemoveAll();
  m_mapColor.InitHashTable(nHash);
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) delete m_rows[i];
  m_rows.RemoveAll();
  m_selBars.Empty();
  m_selRows.Empty();
  m_counts.Reset();
  m_doomedRows.clear();
  m_newRows.clear();
  m_nLastRowsBuilt = m_nLastRowsRefreshed = 0;
  // One entry per piece at most half the entries; the capacity stays from build to build.
  ForgetIndex(n / 2 + 1);
  // The whole plan, noting where each line's block begins, its length, and whether the lines
  // come in code order.
  bool bInOrder = true;
  QVLotPieceFrom at = {0, -1, -1, 0};
  for (int i = 0; i < n; ++i) {
    const _resourceplan& r = plan[i];
    if (i == 0 || LgLineCmp(r.RESCODE, plan[i - 1].RESCODE) != 0) {
      if (i > 0 && LgLineCmp(plan[i - 1].RESCODE, r.RESCODE) > 0) bInOrder = false;
      if (at.nLine >= 0) m_lineLen[static_cast<size_t>(at.nLine)] = i - at.nLineStart;
      at.nLine = InternLine(r.RESCODE);
      // A line met in a second block: its length is not one block's.
      if (m_lineLen[static_cast<size_t>(at.nLine)] != 0) bInOrder = false;
      at.nLineStart = i;
    }
    if (!IsPieceStart(r)) continue;
    at.nStart = i;
    BuildPiece(src, at, NULL);
  }
  if (at.nLine >= 0) m_lineLen[static_cast<size_t>(at.nLine)] = n - at.nLineStart;
  m_bLinesInOrder = bInOrder;
  return TRUE;
}

void CQLotGanttModel::BuildPiece(const QVResGanttSource& src, const QVLotPieceFrom& at,
                                 const std::unordered_set<std::string_view>* pChanged) {
  const _resourceplan* plan = src.plan.pRows;
  const int n = src.plan.nCount;
  const _resourceplan& r = plan[at.nStart];
  const LgFieldKey<sizeof r.JOBCODE> jobKey(r.JOBCODE);
  _job* pJob = QVFindRecord<_job>(src.pJobs, jobKey.sz);
  if (pJob == NULL) return;
  const LgLotKey lotKey(*pJob);
  if (pChanged != NULL && pChanged->count(lotKey.View()) == 0) return;  // kept row, refreshed above
  // The matching end on the same resource.
  int nEnd = at.nEnd;
  for (int j = at.nStart + 1; nEnd < 0 && j < n && memcmp(plan[j].RESCODE, r.RESCODE, sizeof r.RESCODE) == 0; ++j)
    if (IsPieceEnd(plan[j]) && memcmp(plan[j].JOBCODE, r.JOBCODE, sizeof r.JOBCODE) == 0) nEnd = j;
  if (nEnd < 0) return;
  void* pv = NULL;
  CQLotGanttObj* pRow = m_rowByKey.Lookup(lotKey.sz, pv) ? static_cast<CQLotGanttObj*>(pv) : NULL;
  if (pRow == NULL) {
    pRow = new CQLotGanttObj;
    pRow->m_strKey = lotKey.sz;
    pRow->m_strLotCode = QVFieldString<CString>(pJob->LOTCODE);
    pRow->m_nLotNumber = pJob->LOTNUMBER;
    pRow->m_pOrder = QVFindRecord<_order>(src.pOrders, pRow->m_strLotCode);
    pRow->m_pLot = QVFindRecord<_lot>(src.pLots, pRow->m_strKey);
    pRow->m_dStack = 0;
    pRow->m_nRowAt = static_cast<int>(m_rows.Add(pRow));
    m_rowByKey.SetAt(pRow->m_strKey, pRow);
    if (pChanged != NULL) m_newRows.insert(pRow);  // a full build stacks and labels every row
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
    pBar->m_pResource = QVFindRecord<_resource>(src.pResources, pBar->m_szRes);
    pBar->m_pAssign = QVFindRecord<_assignresource>(src.pJobRes, strJob + "$" + pBar->m_szRes);
    pRow->InsertBar(pBar);
    const double dTop = pJob->LOTGANTTOFFSET + pJob->LOTGANTTHEIGHT;
    if (dTop > pRow->m_dStack) pRow->m_dStack = dTop;
    pBar->m_crColor = BarColour(src, pBar, pRow->m_pOrder);
    pBar->m_pResult = QVFindRecord<_result>(src.pResults, strJob);
  }
  pBar->AddPiece(r.RESDATETIME, plan[nEnd].RESDATETIME);
  // Noted in the row's chain of the index.
  const int nAt = static_cast<int>(m_pieceAt.size());
  m_pieceAt.push_back({pBar, pBar->Piece(pBar->PieceCount() - 1), pRow, at.nStart, nEnd, at.nLine, at.nLineStart, -1,
                       0, false, r.RESDATETIME, plan[nEnd].RESDATETIME, {}});
  memcpy(m_pieceAt.back().szJob, r.JOBCODE, sizeof r.JOBCODE);
  if (pRow->m_nLastAt >= 0) m_pieceAt[static_cast<size_t>(pRow->m_nLastAt)].nNext = nAt;
  else pRow->m_nFirstAt = nAt;
  pRow->m_nLastAt = nAt;
  if (pChanged != NULL) {
    // A partial build: the line's array keeps its order until SettleGrownLines merges the new
    // entries (built in plan order) into it. The pieces come line by line: the list is
    // searched once per line.
    if (m_linesGrown.empty() || m_linesGrown.back().first != at.nLine) {
      bool bListed = false;
      for (const auto& g : m_linesGrown) bListed = bListed || g.first == at.nLine;
      if (!bListed) m_linesGrown.push_back({at.nLine, m_lineAt[static_cast<size_t>(at.nLine)].size()});
    }
  }
  LinkLine(nAt);
}

// ---- the piece index ---------------------------------------------------------------------------
namespace {

// The block of a line in a plan whose lines lie in code order: its first entry (-1 when the
// line has none) and its length. The end is found by galloping from the start: the block's
// length, not the plan's, decides the cost.
int LgLineBlock(const _resourceplan* plan, int n, const char* pszCode, int* pLen) {
  *pLen = 0;
  int lo = 0, hi = n;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (LgLineCmp(plan[mid].RESCODE, pszCode) < 0) lo = mid + 1;
    else hi = mid;
  }
  if (lo >= n || LgLineCmp(plan[lo].RESCODE, pszCode) != 0) return -1;
  const int nFirst = lo;
  int nIn = nFirst, nOut = nFirst + 1, nStep = 1;  // nIn in the block; nOut beyond it or n
  while (nOut < n && LgLineCmp(plan[nOut].RESCODE, pszCode) == 0) {
    nIn = nOut;
    nStep *= 2;
    nOut = nFirst + nStep;
  }
  if (nOut > n) nOut = n;
  while (nIn + 1 < nOut) {
    const int mid = nIn + (nOut - nIn) / 2;
    if (LgLineCmp(plan[mid].RESCODE, pszCode) == 0) nIn = mid;
    else nOut = mid;
  }
  *pLen = nOut - nFirst;
  return nFirst;
}

}  // namespace

void CQLotGanttModel::ForgetIndex(int nReserve) {
  m_pieceAt.clear();
  if (nReserve > 0) m_pieceAt.reserve(static_cast<size_t>(nReserve));
  m_nDeadPieces = 0;
  m_lineCodes.clear();
  m_lineAt.clear();
  m_lineLen.clear();
  m_linesGrown.clear();
  m_lineIds.RemoveAll();
  m_bLinesInOrder = false;
}

int CQLotGanttModel::InternLine(const char* pszCode) {
  char szKey[QVRESGANTT_CODE_LEN + 1];
  const size_t nLen = strnlen(pszCode, QVRESGANTT_CODE_LEN);
  memcpy(szKey, pszCode, nLen);
  szKey[nLen] = '\0';
  void* pv = NULL;
  if (m_lineIds.Lookup(szKey, pv)) return static_cast<int>(reinterpret_cast<INT_PTR>(pv)) - 1;
  QVLotLineCode code = {};
  memcpy(code.sz, szKey, nLen);
  m_lineCodes.push_back(code);
  m_lineAt.emplace_back();
  m_lineLen.push_back(0);
  const int nLine = static_cast<int>(m_lineCodes.size()) - 1;
  m_lineIds.SetAt(szKey, reinterpret_cast<void*>(static_cast<INT_PTR>(nLine) + 1));
  return nLine;
}

void CQLotGanttModel::LinkLine(int nAt) {
  m_lineAt[static_cast<size_t>(m_pieceAt[static_cast<size_t>(nAt)].nLine)].push_back(nAt);
}

void CQLotGanttModel::SettleGrownLines() {
  const auto byPlace = [this](int x, int y) {
    const QVLotPieceAt& a = m_pieceAt[static_cast<size_t>(x)];
    const QVLotPieceAt& b = m_pieceAt[static_cast<size_t>(y)];
    return a.nStart - a.nLineStart < b.nStart - b.nLineStart;
  };
  for (const auto& g : m_linesGrown) {
    std::vector<int>& at = m_lineAt[static_cast<size_t>(g.first)];
    // The live entries before the build (in block order), then the new ones (in plan order).
    size_t k = 0;
    for (size_t i = 0; i < g.second; ++i)
      if (m_pieceAt[static_cast<size_t>(at[i])].pBar != NULL) at[k++] = at[i];
    const size_t nOld = k;
    for (size_t i = g.second; i < at.size(); ++i) at[k++] = at[i];
    at.resize(k);
    std::inplace_merge(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(nOld), at.end(), byPlace);
  }
  m_linesGrown.clear();
}

// A noted piece still at its entries moved by nShift: the same job's start and end on the same
// line at the piece's times.
bool CQLotGanttModel::PieceHolds(const QVResGanttSource& src, const QVLotPieceAt& a, int nShift) const {
  const _resourceplan* plan = src.plan.pRows;
  const int s = a.nStart + nShift, t = a.nEnd + nShift;
  if (s < 0 || t <= s || t >= src.plan.nCount) return false;
  const char* pszLine = m_lineCodes[static_cast<size_t>(a.nLine)].sz;
  const _resourceplan& rs = plan[s];
  const _resourceplan& rt = plan[t];
  return rs.RESDATETIME == a.tStart && rt.RESDATETIME == a.tEnd && IsPieceStart(rs) && IsPieceEnd(rt) &&
         LgLineCmp(rs.RESCODE, pszLine) == 0 && memcmp(rs.RESCODE, rt.RESCODE, sizeof rs.RESCODE) == 0 &&
         strncmp(rs.JOBCODE, a.szJob, sizeof rs.JOBCODE) == 0 && memcmp(rs.JOBCODE, rt.JOBCODE, sizeof rs.JOBCODE) == 0;
}

bool CQLotGanttModel::MatchPiece(const _resourceplan* plan, QVLotPieceAt& a, int nAt, int nBlock, int nBlockEnd) {
  const int t = nAt + (a.nEnd - a.nStart);
  if (t <= nAt || t >= nBlockEnd) return false;
  const _resourceplan& rs = plan[nAt];
  const _resourceplan& rt = plan[t];
  if (rs.RESDATETIME != a.tStart || rt.RESDATETIME != a.tEnd || !IsPieceStart(rs) || !IsPieceEnd(rt) ||
      !LgSameBytes(rs.JOBCODE, a.szJob) || !LgSameBytes(rt.JOBCODE, rs.JOBCODE) || !LgSameBytes(rt.RESCODE, rs.RESCODE))
    return false;
  for (int j = nAt + 1; j < t; ++j)
    if (IsPieceEnd(plan[j]) && LgSameBytes(plan[j].JOBCODE, rs.JOBCODE)) return false;
  a.nEnd = t;
  a.nStart = nAt;
  a.nLineStart = nBlock;
  a.nCompared = m_nCompare;
  a.bBetween = false;
  return true;
}

// The line's noted pieces in block order are matched from the front of the block, then from
// its back, in one pass over the block and the line's array; each matched entry takes the
// place where its start stands now, the others (between the runs) are marked and name their
// rows; the piece starts between the runs are kept with their lots' keys. The line takes its
// block's length.
void CQLotGanttModel::CompareLine(const QVResGanttSource& src, int nLine, int nBlock, int nLen, QVLotLineDiff& diff) {
  const _resourceplan* plan = src.plan.pRows;
  const size_t nL = static_cast<size_t>(nLine);
  std::vector<int>& at = m_lineAt[nL];
  // The dead entries leave the line here.
  size_t nLive = 0;
  for (const int e : at)
    if (m_pieceAt[static_cast<size_t>(e)].pBar != NULL) at[nLive++] = e;
  at.resize(nLive);
  const int nOldLen = m_lineLen[nL];
  const int nBlockEnd = nBlock + nLen;
  size_t nFront = 0;
  int i = nBlock;
  for (; i < nBlockEnd; ++i) {
    if (!IsPieceStart(plan[i])) continue;
    if (nFront < at.size()) {
      QVLotPieceAt& a = m_pieceAt[static_cast<size_t>(at[nFront])];
      if (a.nStart - a.nLineStart == i - nBlock && MatchPiece(plan, a, i, nBlock, nBlockEnd)) {
        ++nFront;
        continue;
      }
    }
    break;
  }
  const int nFrontEnd = i;
  size_t nBack = at.size();
  int j = nBlockEnd - 1;
  for (; j >= nFrontEnd; --j) {
    if (!IsPieceStart(plan[j])) continue;
    if (nBack > nFront) {
      QVLotPieceAt& a = m_pieceAt[static_cast<size_t>(at[nBack - 1])];
      if (nOldLen - (a.nStart - a.nLineStart) == nBlockEnd - j && MatchPiece(plan, a, j, nBlock, nBlockEnd)) {
        --nBack;
        continue;
      }
    }
    break;
  }
  const int nBackStart = j + 1;
  for (size_t k = nFront; k < nBack; ++k) {
    QVLotPieceAt& a = m_pieceAt[static_cast<size_t>(at[k])];
    a.nCompared = m_nCompare;
    a.bBetween = true;
    diff.rows.push_back(a.pRow);
  }
  for (int x = nFrontEnd; x < nBackStart; ++x) {
    if (!IsPieceStart(plan[x])) continue;
    diff.from.push_back({x, -1, nLine, nBlock});
    const LgFieldKey<sizeof plan[x].JOBCODE> jobKey(plan[x].JOBCODE);
    if (const _job* pJob = QVFindRecord<_job>(src.pJobs, jobKey.sz)) {
      const LgLotKey lotKey(*pJob);
      diff.keys.emplace_back(lotKey.sz, lotKey.n);
    }
  }
  m_lineLen[nL] = nLen;
}

bool CQLotGanttModel::CollectChangedPieces(const QVResGanttSource& src, const CStringArray& listed, bool bAllLines,
                                           std::vector<CQLotGanttObj*>& doomed, QVLotLineDiff& diff,
                                           std::vector<QVLotPieceFrom>& out) {
  const _resourceplan* plan = src.plan.pRows;
  const int n = plan != NULL ? src.plan.nCount : 0;
  ++m_nCompare;
  if (!bAllLines) {
    std::vector<int> compared;
    for (const QVLotLineCode& c : m_notedLines) {
      const int nLine = InternLine(c.sz);
      if (std::find(compared.begin(), compared.end(), nLine) != compared.end()) continue;
      int nLen = 0;
      const int nBlock = LgLineBlock(plan, n, c.sz, &nLen);
      CompareLine(src, nLine, nBlock < 0 ? 0 : nBlock, nLen, diff);
      compared.push_back(nLine);
    }
  } else {
    std::vector<char> seen(m_lineCodes.size(), 0);
    bool bInOrder = true;
    for (int i = 0; i < n;) {
      const int nBlock = i;
      while (i < n && LgLineCmp(plan[i].RESCODE, plan[nBlock].RESCODE) == 0) ++i;
      if (nBlock > 0 && LgLineCmp(plan[nBlock - 1].RESCODE, plan[nBlock].RESCODE) > 0) bInOrder = false;
      const int nLine = InternLine(plan[nBlock].RESCODE);
      if (seen.size() < m_lineCodes.size()) seen.resize(m_lineCodes.size(), 0);
      if (seen[static_cast<size_t>(nLine)]) return false;  // a line in two blocks
      seen[static_cast<size_t>(nLine)] = 1;
      CompareLine(src, nLine, nBlock, i - nBlock, diff);
    }
    // The lines the plan no longer holds.
    for (size_t l = 0; l < seen.size(); ++l)
      if (!seen[l] && (!m_lineAt[l].empty() || m_lineLen[l] != 0)) CompareLine(src, static_cast<int>(l), 0, 0, diff);
    m_bLinesInOrder = bInOrder;
  }
  // The rows to rebuild: the listed lots', and those with pieces between the matched runs.
  for (INT_PTR i = 0; i < listed.GetSize(); ++i)
    if (CQLotGanttObj* pRow = FindRow(listed[i])) doomed.push_back(pRow);
  for (CQLotGanttObj* pRow : diff.rows) {
    doomed.push_back(pRow);
    diff.keys.emplace_back(static_cast<LPCSTR>(pRow->m_strKey), static_cast<size_t>(pRow->m_strKey.GetLength()));
  }
  for (const std::string& strKey : diff.keys)
    if (CQLotGanttObj* pRow = FindRow(strKey.c_str())) doomed.push_back(pRow);
  std::sort(doomed.begin(), doomed.end());
  doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
  // Their pieces: on a compared line where the comparison found them (those between the runs
  // are among its piece starts), on another where they were, or as far into the line's moved
  // block as they were.
  out = diff.from;
  for (const CQLotGanttObj* pRow : doomed)
    for (int e = pRow->m_nFirstAt; e >= 0; e = m_pieceAt[static_cast<size_t>(e)].nNext) {
      const QVLotPieceAt& a = m_pieceAt[static_cast<size_t>(e)];
      if (a.nCompared == m_nCompare) {
        if (!a.bBetween) out.push_back({a.nStart, a.nEnd, a.nLine, a.nLineStart});  // where it was met
        continue;
      }
      if (bAllLines) return false;  // every line was compared: not met means not noted right
      int nShift = 0;
      if (!PieceHolds(src, a, 0)) {
        int nLen = 0;
        const int nBlock = LgLineBlock(plan, n, m_lineCodes[static_cast<size_t>(a.nLine)].sz, &nLen);
        if (nBlock < 0) return false;
        nShift = nBlock - a.nLineStart;
        if (nShift == 0 || !PieceHolds(src, a, nShift)) return false;
      }
      out.push_back({a.nStart + nShift, a.nEnd + nShift, a.nLine, a.nLineStart + nShift});
    }
  std::sort(out.begin(), out.end(),
            [](const QVLotPieceFrom& x, const QVLotPieceFrom& y) { return x.nStart < y.nStart; });
  return true;
}

// Takes a row's entries (of one bar, or all with pBar NULL) out of its chain.
void CQLotGanttModel::ForgetPieces(CQLotGanttObj* pRow, const CQResourceBarList* pBar) {
  int nPrev = -1;
  for (int e = pRow->m_nFirstAt; e >= 0;) {
    QVLotPieceAt& a = m_pieceAt[static_cast<size_t>(e)];
    const int nNext = a.nNext;
    if (pBar == NULL || a.pBar == pBar) {
      a.pBar = NULL;
      a.pPiece = NULL;
      a.pRow = NULL;
      a.nNext = -1;
      ++m_nDeadPieces;
      if (nPrev >= 0) m_pieceAt[static_cast<size_t>(nPrev)].nNext = nNext;
      else pRow->m_nFirstAt = nNext;
    } else {
      nPrev = e;
    }
    e = nNext;
  }
  pRow->m_nLastAt = nPrev;
}

// The index without its dead entries (the chains in their order).
void CQLotGanttModel::CompactPieces() {
  std::vector<QVLotPieceAt> kept;
  kept.reserve(m_pieceAt.size() - static_cast<size_t>(m_nDeadPieces));
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
    CQLotGanttObj* pRow = m_rows[i];
    int nPrev = -1;
    for (int e = pRow->m_nFirstAt; e >= 0; e = m_pieceAt[static_cast<size_t>(e)].nNext) {
      const int nAt = static_cast<int>(kept.size());
      kept.push_back(m_pieceAt[static_cast<size_t>(e)]);
      kept.back().nNext = -1;
      if (nPrev >= 0) kept[static_cast<size_t>(nPrev)].nNext = nAt;
      else pRow->m_nFirstAt = nAt;
      nPrev = nAt;
    }
    pRow->m_nLastAt = nPrev;
  }
  m_pieceAt.swap(kept);
  m_nDeadPieces = 0;
  for (std::vector<int>& at : m_lineAt) at.clear();
  for (size_t i = 0; i < m_pieceAt.size(); ++i) LinkLine(static_cast<int>(i));
  // The rows' order is not the lines': each line's array is put in its block order again.
  for (std::vector<int>& at : m_lineAt)
    std::stable_sort(at.begin(), at.end(), [this](int x, int y) {
      const QVLotPieceAt& a = m_pieceAt[static_cast<size_t>(x)];
      const QVLotPieceAt& b = m_pieceAt[static_cast<size_t>(y)];
      return a.nStart - a.nLineStart < b.nStart - b.nLineStart;
    });
}

// A row kept over a partial build: the order, lot and every bar's records looked up again
// (a table growth may have moved any of them); a bar whose job is gone leaves the row, which
// is then stacked and labelled as a new one.
void CQLotGanttModel::RefreshKeptRow(const QVResGanttSource& src, CQLotGanttObj* pRow) {
  pRow->m_pOrder = QVFindRecord<_order>(src.pOrders, pRow->m_strLotCode);
  pRow->m_pLot = QVFindRecord<_lot>(src.pLots, pRow->m_strKey);
  for (int b = pRow->BarCount() - 1; b >= 0; --b) {
    CQResourceBarList* pBar = pRow->Bar(b);
    pBar->m_pJob = QVFindRecord<_job>(src.pJobs, pBar->m_strJob);
    if (pBar->m_pJob == NULL) {
      ForgetPieces(pRow, pBar);
      pRow->RemoveBar(pBar);
      delete pBar;
      m_newRows.insert(pRow);  // stacked and its texts made again
      continue;
    }
    pBar->m_pResult = QVFindRecord<_result>(src.pResults, pBar->m_strJob);
    pBar->m_pResource = QVFindRecord<_resource>(src.pResources, pBar->m_szRes);
    pBar->m_pAssign = QVFindRecord<_assignresource>(src.pJobRes, pBar->m_strJob + "$" + pBar->m_szRes);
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
