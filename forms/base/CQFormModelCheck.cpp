// CQFormModelCheck.cpp - the data check of Apply and the trimming of the text fields before
// the working copy is written back.
#include "CQFormModel.h"

#include <string.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The keys of the rows checked so far: their texts end to end in one buffer, found through
// open addressing, so that a check of many rows holds no allocation per row.
class CRowKeySet {
public:
  explicit CRowKeySet(DWORD nRows) {
    size_t nSlots = 16;
    while (nSlots < static_cast<size_t>(nRows) * 2) nSlots *= 2;
    m_slots.assign(nSlots, Slot());
    m_nMask = nSlots - 1;
  }
  // 0 after adding the key for row r; the row that holds it already otherwise.
  DWORD Add(const char* p, size_t n, DWORD r) {
    unsigned h = 2166136261u;
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 16777619u;
    for (size_t i = h & m_nMask;; i = (i + 1) & m_nMask) {
      Slot& s = m_slots[i];
      if (s.nRow == 0) {
        s = {m_text.size(), n, h, r};
        m_text.append(p, n);
        return 0;
      }
      if (s.nHash == h && s.nLen == n && m_text.compare(s.nOffset, n, p, n) == 0) return s.nRow;
    }
  }

private:
  struct Slot {
    size_t nOffset = 0, nLen = 0;
    unsigned nHash = 0;
    DWORD nRow = 0;  // 0: free
  };
  std::string m_text;
  std::vector<Slot> m_slots;
  size_t m_nMask = 0;
};

}  // namespace

QVCheckResult CQFormModel::CheckRows(QVCheckProgress pfnProgress, void* pContext) const {
  QVCheckResult res;
  const DWORD n = static_cast<DWORD>(m_nRows);
  CRowKeySet keys(n);
  bool bKeyed = false;
  for (int c = 1; c <= m_nColumns; ++c)
    bKeyed |= m_pColumns[c - 1].keyKind == QVKEY_START || m_pColumns[c - 1].keyKind == QVKEY_APPEND;
  for (DWORD r = 1; r <= n; ++r) {
    for (int c = 1; c <= m_nColumns; ++c) {
      if (!m_pColumns[c - 1].required) continue;
      CString strText = CellText(r, static_cast<DWORD>(c));
      strText.TrimLeft();
      strText.TrimRight();
      if (strText.IsEmpty()) {
        res.kind = QVCheckResult::REQUIRED;
        res.nRow = r;
        res.nCol = static_cast<DWORD>(c);
        return res;
      }
    }
    const CString strKey = bKeyed ? RowKey(r) : CString();
    if (!strKey.IsEmpty()) {
      const DWORD nFirst = keys.Add(strKey, static_cast<size_t>(strKey.GetLength()), r);
      if (nFirst != 0) {
        res.kind = QVCheckResult::DUPLICATE;
        res.nRow = r;
        res.nFirstRow = nFirst;
        return res;
      }
    }
    if (pfnProgress != NULL && !pfnProgress(r, n, pContext)) {
      res.kind = QVCheckResult::CANCELLED;
      res.nRow = r;
      return res;
    }
  }
  return res;
}

void CQFormModel::TrimTextFields() {
  if (!EnsurePrivateCopy()) return;
  for (int c = 1; c <= m_nColumns; ++c) {
    const _formcolumn& col = m_pColumns[c - 1];
    if (col.type != QVCOL_TEXT || col.width <= 0) continue;
    for (int i = 0; i < m_nRows; ++i) {
      char* pField = reinterpret_cast<char*>(m_buffer.data() + static_cast<size_t>(i) * m_nRecordSize + col.offset);
      // The field holds width characters and its terminating zero; it may lack the zero.
      const size_t nLen = strnlen(pField, static_cast<size_t>(col.width));
      size_t nFirst = 0, nEnd = nLen;
      if (m_bTrimLeft)
        while (nFirst < nEnd && (pField[nFirst] == ' ' || pField[nFirst] == '\t' || pField[nFirst] == '\r' || pField[nFirst] == '\n')) ++nFirst;
      while (nEnd > nFirst && (pField[nEnd - 1] == ' ' || pField[nEnd - 1] == '\t' || pField[nEnd - 1] == '\r' || pField[nEnd - 1] == '\n')) --nEnd;
      const size_t nKeep = nEnd - nFirst;
      if (nFirst > 0) memmove(pField, pField + nFirst, nKeep);
      memset(pField + nKeep, 0, static_cast<size_t>(col.width) + 1 - nKeep);
    }
  }
}

std::vector<QVRowRun> QVRemovalRuns(const std::vector<QVRowRun>& ranges, const std::function<bool(DWORD)>& isHidden) {
  std::vector<QVRowRun> runs;
  std::set<DWORD> removed;  // rows as numbered before the command
  auto take = [&](DWORD s, DWORD e) {
    // Rows of s .. e that an earlier range removed are left out, splitting the run.
    DWORD p = s;
    while (p <= e) {
      while (p <= e && removed.count(p) != 0) ++p;
      if (p > e) break;
      DWORD q = p;
      while (q < e && removed.count(q + 1) == 0) ++q;
      const DWORD nBelow = static_cast<DWORD>(std::distance(removed.begin(), removed.lower_bound(p)));
      runs.push_back({p - nBelow, q - nBelow});
      for (DWORD k = p; k <= q; ++k) removed.insert(k);
      p = q + 1;
    }
  };
  for (const QVRowRun& r : ranges) {
    const DWORD t = r.first < 1 ? 1 : r.first, b = r.second;
    if (b < t) continue;
    if (!isHidden) {
      take(t, b);
      continue;
    }
    DWORD s = t;
    for (DWORD p = t; p <= b; ++p) {
      if (!isHidden(p)) continue;
      if (p != s) take(s, p - 1);
      s = p + 1;
    }
    if (s <= b && !isHidden(b)) take(s, b);
  }
  return runs;
}
