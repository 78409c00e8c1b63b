// GXSortImp.cpp - sorting rows and columns by their keys, with undo.
#include "GXSortImp.h"

#include <afxdisp.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "GXAppData.h"
#include "GXCommand.h"
#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "GXRes.h"
#include "GXStyle.h"

namespace {

// Dates compare by whole seconds: each value is rounded to the nearest second, so values
// closer than half a second mostly compare equal, and equality stays transitive (a chain of
// values each within half a second of the next never makes its ends equal), as the stable
// sort requires of its order.
long long GXSortImp_DateSeconds(double v) { return std::llround(v * 86400.0); }

CString GXSortImp_Text(UINT nId) {
  CString s;
  s.LoadString(nId);
  return s;
}

CString GXSortImp_LocaleInfo(LCTYPE type, LPCSTR pszDefault) {
  char sz[16] = {0};
  if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, type, sz, sizeof sz) <= 1) return pszDefault;
  return sz;
}

BOOL GXSortImp_ParseDate(const CString& s, double& d) {
  COleDateTime dt;
  if (!dt.ParseDateTime(s) || dt.GetStatus() != COleDateTime::valid) return FALSE;
  d = (double)dt.m_dt;
  return TRUE;
}

// The lines of one sort: the records and the texts and numbers they point into.
struct GXSortImp_Lines {
  std::vector<CString> texts;
  std::vector<std::string> sortKeys;
  std::vector<double> values;
  std::vector<CGXSortLine> lines;
  void Make(INT_PTR nLines, INT_PTR nKeys, const CGXSortInfoArray& keys) {
    texts.resize((size_t)(nLines * nKeys));
    sortKeys.resize((size_t)(nLines * nKeys));
    values.assign((size_t)(nLines * nKeys), 0.0);
    lines.resize((size_t)nLines);
    for (INT_PTR i = 0; i < nLines; ++i) {
      CGXSortLine& l = lines[(size_t)i];
      l.pTexts = texts.data() + i * nKeys;
      l.pSortKeys = sortKeys.data() + i * nKeys;
      l.pValues = values.data() + i * nKeys;
      l.nPos = (DWORD)i;
      l.pKeys = &keys;
    }
  }
};

DWORD GXSortImp_CollateFlags(const CGXSortKey& key) {
  return SORT_STRINGSORT | (key.bCaseSensitive ? 0 : NORM_IGNORECASE);
}

// The locale's sort key of a text: comparing two of them bytewise orders as CompareString
// with the same flags does. The buffers for the wide text and the key are the caller's, kept
// between calls; the key is made in one call when the room guessed for it suffices, and the
// line keeps a copy of its exact length.
struct GXSortImp_KeyBuffers {
  std::wstring w;
  std::string key;
};

void GXSortImp_ToSortKey(const CString& s, DWORD dwFlags, GXSortImp_KeyBuffers& buf, std::string& out) {
  std::wstring& w = buf.w;
  w.clear();
  const int n = s.IsEmpty() ? 0 : ::MultiByteToWideChar(CP_ACP, 0, s, s.GetLength(), NULL, 0);
  if (n > 0) {
    w.resize((size_t)n);
    ::MultiByteToWideChar(CP_ACP, 0, s, s.GetLength(), &w[0], n);
  }
  const DWORD dwMap = LCMAP_SORTKEY | dwFlags;
  if (buf.key.size() < w.size() * 8 + 32) buf.key.resize(w.size() * 8 + 32);
  int nKey = ::LCMapStringW(LOCALE_USER_DEFAULT, dwMap, w.c_str(), (int)w.size(), (LPWSTR)&buf.key[0], (int)buf.key.size());
  if (nKey <= 0) {
    nKey = ::LCMapStringW(LOCALE_USER_DEFAULT, dwMap, w.c_str(), (int)w.size(), NULL, 0);
    if (nKey <= 0) {
      out.clear();
      return;
    }
    buf.key.resize((size_t)nKey);
    ::LCMapStringW(LOCALE_USER_DEFAULT, dwMap, w.c_str(), (int)w.size(), (LPWSTR)&buf.key[0], nKey);
  }
  out.assign(buf.key.data(), (size_t)nKey);
}

// Eight bytes of a sort key from nFrom on as a number that orders as they do, kept in the
// line's unused value slot: most comparisons of text keys end there without following the
// key. nFrom skips the bytes every line of the sort shares.
double GXSortImp_KeyPrefix(const std::string& key, size_t nFrom) {
  unsigned long long u = 0;
  for (size_t i = nFrom; i < nFrom + 8; ++i) u = (u << 8) | (i < key.size() ? (unsigned char)key[i] : 0u);
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

// The length of the start all lines' sort keys of key k share.
template <class Lines, class Get>
size_t GXSortImp_CommonPrefixOf(const Lines& lines, INT_PTR k, Get get) {
  if (lines.empty()) return 0;
  const std::string& first = get(lines[0]).pSortKeys[k];
  size_t n = first.size();
  for (const auto& e : lines) {
    const std::string& s = get(e).pSortKeys[k];
    size_t i = 0;
    const size_t nMax = std::min(n, s.size());
    while (i < nMax && s[i] == first[i]) ++i;
    n = i;
    if (n == 0) break;
  }
  return n;
}

size_t GXSortImp_CommonPrefix(const std::vector<CGXSortLine>& lines, INT_PTR k) {
  return GXSortImp_CommonPrefixOf(lines, k, [](const CGXSortLine& l) -> const CGXSortLine& { return l; });
}

// Compares the values two lines hold for one key (text keys: their sort key prefixes); the
// key's direction applied.
int GXSortImp_CompareValues(const CGXSortKey& key, double va, double vb) {
  int r;
  switch (key.sortType) {
    case gxSortDateTime:
    {
      const long long sa = GXSortImp_DateSeconds(va), sb = GXSortImp_DateSeconds(vb);
      r = sa > sb ? 1 : sa < sb ? -1 : 0;
    }
      break;
    case gxSortNumeric:
      r = va > vb ? 1 : va < vb ? -1 : 0;
      break;
    case gxSortNumericAbs:
      r = std::fabs(va) > std::fabs(vb) ? 1 : std::fabs(va) < std::fabs(vb) ? -1 : 0;
      break;
    default: {
      unsigned long long ua, ub;
      std::memcpy(&ua, &va, sizeof ua);
      std::memcpy(&ub, &vb, sizeof ub);
      r = ua < ub ? -1 : ua > ub ? 1 : 0;
      break;
    }
  }
  return key.bDescending ? -r : r;
}

// The order words of a sort: up to kGXSortWords 64-bit words per line, read from the keys
// in their order, whose unsigned order, word by word, is the keys' order with their
// directions applied. A text key gives eight sort-key bytes per word from the start that all
// lines share on, as many words as its longest key needs; a number or date key one word. The
// words stop at the first key that cannot give them (no values or sort keys, a number that is
// not a number) or when they run out; bComplete then says that equal words leave the lines'
// order to the full comparison.
const int kGXSortWords = 5;

struct GXSortImp_WordSource {
  INT_PTR nKey;
  size_t nFrom;  // text keys: the first sort-key byte of the word
};

struct GXSortImp_Words {
  std::vector<GXSortImp_WordSource> sources;
  BOOL bComplete = TRUE;
};

BOOL GXSortImp_IsTextKey(const CGXSortKey& key) {
  return key.sortType != gxSortDateTime && key.sortType != gxSortNumeric && key.sortType != gxSortNumericAbs;
}

unsigned long long GXSortImp_WordOf(const CGXSortKey& key, const CGXSortLine& line, const GXSortImp_WordSource& src) {
  unsigned long long u = 0;
  if (GXSortImp_IsTextKey(key)) {
    const std::string& s = line.pSortKeys[src.nKey];
    for (size_t i = src.nFrom; i < src.nFrom + 8; ++i) u = (u << 8) | (i < s.size() ? (unsigned char)s[i] : 0u);
  } else if (key.sortType == gxSortDateTime) {
    u = (unsigned long long)GXSortImp_DateSeconds(line.pValues[src.nKey]) ^ 0x8000000000000000ull;
  } else {
    double d = line.pValues[src.nKey];
    if (key.sortType == gxSortNumericAbs) d = std::fabs(d);
    if (d == 0) d = 0;  // -0 and 0 are equal
    std::memcpy(&u, &d, sizeof u);
    u = (u >> 63) ? ~u : u | 0x8000000000000000ull;
  }
  return key.bDescending ? ~u : u;
}

GXSortImp_Words GXSortImp_PlanWords(const CGXSortInfoArray& keys, CGXSortLine* const* ppLines, INT_PTR nLines) {
  GXSortImp_Words plan;
  const CGXSortLine& first = *ppLines[0];
  for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
    const CGXSortKey& key = keys[k];
    if (!GXSortImp_IsTextKey(key)) {
      BOOL bUsable = first.pValues != NULL && (int)plan.sources.size() < kGXSortWords;
      for (INT_PTR i = 0; bUsable && i < nLines; ++i) bUsable = !std::isnan(ppLines[i]->pValues[k]);
      if (!bUsable) {
        plan.bComplete = FALSE;
        return plan;
      }
      plan.sources.push_back({k, 0});
      continue;
    }
    if (first.pSortKeys == NULL) {
      plan.bComplete = FALSE;
      return plan;
    }
    // The words pad short keys with zero bytes: a key that is another's start plus zero bytes
    // would tie with it. The locale's keys end with their only zero byte; with keys like
    // those (or keys without zero bytes) no two keys can differ by zero bytes alone.
    size_t nLongest = 0, nEndingInZero = 0;
    BOOL bInnerZero = FALSE;
    for (INT_PTR i = 0; i < nLines; ++i) {
      const std::string& t = ppLines[i]->pSortKeys[k];
      nLongest = std::max(nLongest, t.size());
      if (t.empty()) continue;
      nEndingInZero += t.back() == 0;
      bInnerZero = bInnerZero || std::memchr(t.data(), 0, t.size() - 1) != NULL;
    }
    const BOOL bPaddingSafe = !bInnerZero && (nEndingInZero == 0 || nEndingInZero == (size_t)nLines);
    const std::vector<CGXSortLine*> lines(ppLines, ppLines + nLines);
    size_t nFrom = GXSortImp_CommonPrefixOf(lines, k, [](const CGXSortLine* p) -> const CGXSortLine& { return *p; });
    for (; nFrom < nLongest; nFrom += 8) {
      if ((int)plan.sources.size() == kGXSortWords) {
        plan.bComplete = FALSE;
        return plan;
      }
      plan.sources.push_back({k, nFrom});
    }
    if (!bPaddingSafe) {
      plan.bComplete = FALSE;
      return plan;
    }
  }
  return plan;
}

// A line as the sort moves it: its order words and position beside the pointer, so that
// nearly every comparison reads only the array being sorted.
struct GXSortImp_Entry {
  unsigned long long w[kGXSortWords];
  DWORD nPos;
  CGXSortLine* p;
};

// Narrows the detection of every detect key by one line's texts (dates are kept as read).
void GXSortImp_Detect(CGXSortInfoArray& keys, CGXSortLine& line) {
  for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
    CGXSortKey& key = keys[k];
    const CString& s = line.pTexts[k];
    if (key.sortType != gxSortDetect || s.IsEmpty()) continue;
    if (key.bDateCandidate && !GXSortImp_ParseDate(s, line.pValues[k])) key.bDateCandidate = FALSE;
    if (key.bNumericCandidate && !GXSortIsNumericText(s)) key.bNumericCandidate = FALSE;
  }
}

// Decides the detect keys and turns date and number texts into values, emptying the texts.
void GXSortImp_Convert(CGXSortInfoArray& keys, std::vector<CGXSortLine>& lines) {
  GXSortNumberFormat fmt;
  GXSortReadNumberFormat(fmt);
  for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
    CGXSortKey& key = keys[k];
    const BOOL bDetected = key.sortType == gxSortDetect;
    if (bDetected) key.sortType = key.bDateCandidate ? gxSortDateTime : key.bNumericCandidate ? gxSortNumeric : gxSortText;
    if (key.sortType == gxSortDateTime) {
      for (CGXSortLine& l : lines) {
        if (!bDetected && !GXSortImp_ParseDate(l.pTexts[k], l.pValues[k])) l.pValues[k] = 0;
        l.pTexts[k].Empty();
      }
    } else if (key.sortType == gxSortNumeric || key.sortType == gxSortNumericAbs) {
      for (CGXSortLine& l : lines) {
        l.pValues[k] = GXSortTextToDouble(l.pTexts[k], fmt);
        l.pTexts[k].Empty();
      }
    } else {
      GXSortImp_KeyBuffers buf;
      for (CGXSortLine& l : lines) GXSortImp_ToSortKey(l.pTexts[k], GXSortImp_CollateFlags(key), buf, l.pSortKeys[k]);
      const size_t nCommon = GXSortImp_CommonPrefix(lines, k);
      for (CGXSortLine& l : lines) l.pValues[k] = GXSortImp_KeyPrefix(l.pSortKeys[k], nCommon);
    }
  }
}

// An order must name every position once (the undo command is built as its inverse).
BOOL GXSortImp_IsPermutation(const CDWordArray& order) {
  std::vector<bool> seen((size_t)order.GetSize(), false);
  for (INT_PTR i = 0; i < order.GetSize(); ++i) {
    if (order[i] >= (DWORD)order.GetSize() || seen[order[i]]) return FALSE;
    seen[order[i]] = true;
  }
  return TRUE;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Keys and their comparison

void AFXAPI GXSortReadNumberFormat(GXSortNumberFormat& fmt) {
  fmt.sThousand = GXSortImp_LocaleInfo(LOCALE_STHOUSAND, ",");
  fmt.sDecimal = GXSortImp_LocaleInfo(LOCALE_SDECIMAL, ".");
  const lconv* lc = std::localeconv();
  fmt.cCrtDecimal = lc != NULL && lc->decimal_point != NULL && lc->decimal_point[0] != 0 ? lc->decimal_point[0] : '.';
}

BOOL AFXAPI GXSortIsNumericText(LPCSTR psz) {
  if (psz == NULL) return FALSE;
  for (LPCSTR p = psz; *p != 0; ++p)
    if (std::strchr("0123456789,.-e ", *p) == NULL) return FALSE;
  while (*psz == ' ') ++psz;
  const char* pMinus = std::strchr(psz, '-');
  return pMinus == NULL || (pMinus == psz && std::strchr(psz + 1, '-') == NULL);
}

double AFXAPI GXSortTextToDouble(const CString& sText, const GXSortNumberFormat& fmt) {
  if (sText.IsEmpty()) return 0;
  const std::string thousand(fmt.sThousand), decimal(fmt.sDecimal);
  const std::string s(sText);
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (!thousand.empty() && s.compare(i, thousand.size(), thousand) == 0 && thousand != decimal) {
      i += thousand.size();
    } else if (!decimal.empty() && s.compare(i, decimal.size(), decimal) == 0) {
      out += fmt.cCrtDecimal;
      i += decimal.size();
    } else {
      out += s[i++];
    }
  }
  return std::strtod(out.c_str(), NULL);
}

int AFXAPI GXSortCompareLines(const CGXSortLine& a, const CGXSortLine& b) {
  const CGXSortInfoArray& keys = *a.pKeys;
  for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
    const CGXSortKey& key = keys[k];
    int r;
    const BOOL bText = key.sortType != gxSortDateTime && key.sortType != gxSortNumeric && key.sortType != gxSortNumericAbs;
    if (!bText || (a.pSortKeys != NULL && b.pSortKeys != NULL)) {
      r = GXSortImp_CompareValues(key, a.pValues[k], b.pValues[k]);
      if (r == 0 && bText) {
        const int c = a.pSortKeys[k].compare(b.pSortKeys[k]);
        r = c < 0 ? -1 : c > 0 ? 1 : 0;
        if (key.bDescending) r = -r;
      }
    } else {
      const CString &sa = a.pTexts[k], &sb = b.pTexts[k];
      r = ::CompareStringA(LOCALE_USER_DEFAULT, GXSortImp_CollateFlags(key), sa, sa.GetLength(), sb, sb.GetLength()) -
          CSTR_EQUAL;
      if (key.bDescending) r = -r;
    }
    if (r != 0) return r;
  }
  return a.nPos < b.nPos ? -1 : a.nPos > b.nPos ? 1 : 0;
}

void CGXGridSortImp::SortLines(CGXGridCore*, const CGXSortInfoArray& keys, CGXSortLine** ppLines, INT_PTR nLines) {
  if (nLines < 2 || keys.GetSize() == 0) return;
  const GXSortImp_Words plan = GXSortImp_PlanWords(keys, ppLines, nLines);
  const size_t nWords = plan.sources.size();
  std::vector<GXSortImp_Entry> entries((size_t)nLines);
  for (INT_PTR i = 0; i < nLines; ++i) {
    GXSortImp_Entry& e = entries[(size_t)i];
    e.p = ppLines[i];
    e.nPos = e.p->nPos;
    for (size_t w = 0; w < (size_t)kGXSortWords; ++w)
      e.w[w] = w < nWords ? GXSortImp_WordOf(keys[plan.sources[w].nKey], *e.p, plan.sources[w]) : 0;
  }
  const BOOL bComplete = plan.bComplete;
  std::stable_sort(entries.begin(), entries.end(), [&](const GXSortImp_Entry& a, const GXSortImp_Entry& b) {
    for (size_t w = 0; w < nWords; ++w)
      if (a.w[w] != b.w[w]) return a.w[w] < b.w[w];
    return bComplete ? a.nPos < b.nPos : GXSortCompareLines(*a.p, *b.p) < 0;
  });
  for (INT_PTR i = 0; i < nLines; ++i) ppLines[i] = entries[(size_t)i].p;
}

void CGXGridSortImp::GetSortKeys(CGXGridCore* pGrid, BOOL bRows, DWORD n, const CGXSortInfoArray& keys,
                                 CGXSortLine& line) {
  CGXStyle* pStyle = pGrid->CreateStyle();
  for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
    const DWORD nRow = bRows ? n : keys[k].nRC, nCol = bRows ? keys[k].nRC : n;
    pStyle->Free();
    pGrid->ComposeStyleRowCol(nRow, nCol, pStyle);
    pGrid->GetSortKeyText(nRow, nCol, keys[k], *pStyle, line.pTexts[k]);
  }
  pGrid->RecycleStyle(pStyle);
}

void CGXGridSortImp::GetSortKeysRow(CGXGridCore* g, DWORD n, const CGXSortInfoArray& keys, CGXSortLine& line) {
  GetSortKeys(g, TRUE, n, keys, line);
}
void CGXGridSortImp::GetSortKeysCol(CGXGridCore* g, DWORD n, const CGXSortInfoArray& keys, CGXSortLine& line) {
  GetSortKeys(g, FALSE, n, keys, line);
}

// ---------------------------------------------------------------------------------------
// Sorting

BOOL CGXGridSortImp::Sort(CGXGridCore* pGrid, BOOL bRows, CGXRange range, CGXSortInfoArray& keys, UINT flags) {
  CGXGridParam* pParam = pGrid->GetParam();
  const DWORD nCount = bRows ? pGrid->GetRowCount() : pGrid->GetColCount();
  if (pParam == NULL || nCount < 2 || keys.GetSize() == 0 || !range.IsValid()) return FALSE;
  // Whole rows (columns) run over the table's data lines; the range is clipped to the grid.
  const DWORD nHeader = bRows ? pGrid->GetHeaderRows() : pGrid->GetHeaderCols();
  if (range.IsTable()) {
    bRows ? range.SetRows(nHeader + 1, nCount) : range.SetCols(nHeader + 1, nCount);
  } else if (bRows && range.IsCols()) {
    range.SetCells(nHeader + 1, range.left, nCount, range.right);
  } else if (!bRows && range.IsRows()) {
    range.SetCells(range.top, nHeader + 1, range.bottom, nCount);
  }
  DWORD& nFirst = bRows ? range.top : range.left;
  DWORD& nLast = bRows ? range.bottom : range.right;
  nFirst = std::max<DWORD>(nFirst, 1);
  nLast = std::min(nLast, nCount);
  if (nLast <= nFirst) return FALSE;

  pGrid->MoveCurrentCell(bRows ? GX_TOP : GX_LEFT, 1, FALSE);
  if (!pGrid->TransferCurrentCell()) return FALSE;

  CGXLongOperation op;
  op.SetStatusText(GXSortImp_Text(bRows ? GX_IDS_SORTROWS : GX_IDS_SORTCOLS));
  CGXLongOperation::SetCanAbort(TRUE);
  CGXLongOperation::SetCanRollback(FALSE);
  for (INT_PTR k = 0; k < keys.GetSize(); ++k) keys[k].bNumericCandidate = keys[k].bDateCandidate = TRUE;

  const INT_PTR nLines = (INT_PTR)(nLast - nFirst) + 1;
  CDWordArray order;
  BOOL bCanceled = FALSE;
  try {
    GXSortImp_Lines lines;
    lines.Make(nLines, keys.GetSize(), keys);
    for (INT_PTR i = 0; i < nLines && !bCanceled; ++i) {
      CGXSortLine& line = lines.lines[(size_t)i];
      bRows ? pGrid->GetSortKeysRow(nFirst + (DWORD)i, keys, line) : pGrid->GetSortKeysCol(nFirst + (DWORD)i, keys, line);
      GXSortImp_Detect(keys, line);
      op.DoMessages(bCanceled);  // only when due; Esc asks whether to cancel
    }
    if (bCanceled) {
      op.SetStatusText(GXSortImp_Text(GX_IDS_SORTCANCELED));
      return FALSE;
    }
    GXSortImp_Convert(keys, lines.lines);
    std::vector<CGXSortLine*> ptrs((size_t)nLines);
    for (INT_PTR i = 0; i < nLines; ++i) ptrs[(size_t)i] = &lines.lines[(size_t)i];
    pGrid->SortLines(keys, ptrs.data(), nLines);
    order.SetSize(nLines);
    for (INT_PTR i = 0; i < nLines; ++i) order[i] = ptrs[(size_t)i]->nPos;
  } catch (const std::bad_alloc&) {
    AfxMessageBox(GXSortImp_Text(GX_IDS_SORTNOMEMORY), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  } catch (CMemoryException* e) {
    e->Delete();
    AfxMessageBox(GXSortImp_Text(GX_IDS_SORTNOMEMORY), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  } catch (CNotSupportedException* e) {
    e->Delete();
    return FALSE;
  }

  const CGXSortKey& first = keys[0];
  pParam->m_nLastSortedCol = bRows ? (int)first.nRC : -1;
  pParam->m_nLastSortedRow = bRows ? -1 : (int)first.nRC;
  pParam->m_bSortAscending = !first.bDescending;
  const BOOL bMoved = bRows ? pGrid->MoveDataRows(range, order, flags, gxDo) : pGrid->MoveDataCols(range, order, flags, gxDo);
  ::SetProcessWorkingSetSize(::GetCurrentProcess(), (SIZE_T)-1, (SIZE_T)-1);
  return bMoved;
}

BOOL CGXGridSortImp::SortRows(CGXGridCore* g, CGXRange range, CGXSortInfoArray& keys, UINT flags) {
  return Sort(g, TRUE, range, keys, flags);
}
BOOL CGXGridSortImp::SortCols(CGXGridCore* g, CGXRange range, CGXSortInfoArray& keys, UINT flags) {
  return Sort(g, FALSE, range, keys, flags);
}

BOOL CGXGridSortImp::SortByHeaderClick(CGXGridCore* pGrid, DWORD nRow, DWORD nCol) {
  CGXGridParam* p = pGrid->GetParam();
  if (p == NULL) return FALSE;
  const BOOL bRowHeader = nRow > 0 && nCol == 0 && p->m_bSortColsOnDblClk;
  const BOOL bColHeader = nRow == 0 && nCol > 0 && p->m_bSortRowsOnDblClk;
  if (!bRowHeader && !bColHeader) return FALSE;
  const DWORD nKey = bRowHeader ? nRow : nCol;
  const int nLastKey = bRowHeader ? p->m_nLastSortedRow : p->m_nLastSortedCol;
  CGXSortInfoArray keys;
  keys.Add(nKey, gxSortDetect, nLastKey == (int)nKey && p->m_bSortAscending);
  if (bRowHeader) {
    pGrid->SortCols(CGXRange().SetTable(), keys, GX_UPDATENOW);
    pGrid->MoveCurrentCell(GX_LEFT, 1, FALSE);
  } else {
    pGrid->SortRows(CGXRange().SetTable(), keys, GX_UPDATENOW);
    pGrid->MoveCurrentCell(GX_TOP, 1, FALSE);
  }
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Reordering the data

BOOL CGXGridSortImp::MoveData(CGXGridCore* pGrid, BOOL bRows, const CGXRange& range, const CDWordArray& order,
                              UINT flags, int ctCmd) {
  if (!GXSortImp_IsPermutation(order)) return FALSE;
  const BOOL bStored = bRows ? pGrid->StoreMoveDataRows(range, order) : pGrid->StoreMoveDataCols(range, order);
  if (!bStored) return FALSE;
  pGrid->SetModifiedFlag(TRUE);
  pGrid->SetSelection(NULL);
  if (pGrid->GetFloatCellsMode() != 0) pGrid->DelayFloatCells(CGXRange().SetTable());
  if (pGrid->GetMergeCellsMode() != 0) pGrid->DelayMergeCells(CGXRange().SetTable());
  if (CGXData* pData = pGrid->GetParam()->GetData()) pData->RecalcCells(TRUE);
  bRows ? pGrid->UpdateMoveDataRows(range, flags, TRUE) : pGrid->UpdateMoveDataCols(range, flags, TRUE);
  CGXAbstractCommandFactory* pFactory = pGrid->GetCommandFactory();
  if (pFactory != NULL && pGrid->IsUndoRecording(ctCmd)) {
    auto* pInverse = new CDWordArray;
    pInverse->SetSize(order.GetSize());
    for (INT_PTR i = 0; i < order.GetSize(); ++i) (*pInverse)[order[i]] = (DWORD)i;
    pGrid->AddCommand(bRows ? pFactory->CreateMoveDataRowsCmd(range, pInverse)
                            : pFactory->CreateMoveDataColsCmd(range, pInverse),
                      ctCmd);
  }
  return TRUE;
}

BOOL CGXGridSortImp::MoveDataRows(CGXGridCore* g, const CGXRange& r, const CDWordArray& o, UINT flags, int ct) {
  return MoveData(g, TRUE, r, o, flags, ct);
}
BOOL CGXGridSortImp::MoveDataCols(CGXGridCore* g, const CGXRange& r, const CDWordArray& o, UINT flags, int ct) {
  return MoveData(g, FALSE, r, o, flags, ct);
}

BOOL CGXGridSortImp::StoreMoveDataRows(CGXGridCore* pGrid, const CGXRange& range, const CDWordArray& order) {
  CGXData* pData = pGrid->GetParam() != NULL ? pGrid->GetParam()->GetData() : NULL;
  return pData != NULL && pData->StoreMoveDataRows(range, order);
}
BOOL CGXGridSortImp::StoreMoveDataCols(CGXGridCore* pGrid, const CGXRange& range, const CDWordArray& order) {
  CGXData* pData = pGrid->GetParam() != NULL ? pGrid->GetParam()->GetData() : NULL;
  return pData != NULL && pData->StoreMoveDataCols(range, order);
}

void CGXGridSortImp::UpdateMoveData(CGXGridCore* pGrid, BOOL bRows, const CGXRange& range, UINT flags,
                                    BOOL bCreateHint) {
  pGrid->TransferCurrentCell(FALSE, 0, TRUE);
  if (!pGrid->IsUpdateLocked()) pGrid->Redraw(flags != 0 ? flags : (UINT)GX_INVALIDATE, FALSE);
  if (bCreateHint && pGrid->m_bIsViewContext && pGrid->m_bHintsEnabled)
    if (auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(pGrid->GetFeature(gxFeatureUpdateHint)))
      bRows ? pHint->HintUpdateMoveDataRows(pGrid, range, flags) : pHint->HintUpdateMoveDataCols(pGrid, range, flags);
}

void CGXGridSortImp::UpdateMoveDataRows(CGXGridCore* g, const CGXRange& r, UINT flags, BOOL b) {
  UpdateMoveData(g, TRUE, r, flags, b);
}
void CGXGridSortImp::UpdateMoveDataCols(CGXGridCore* g, const CGXRange& r, UINT flags, BOOL b) {
  UpdateMoveData(g, FALSE, r, flags, b);
}

CGXGridFeature* GXSortImp_Create() { return new CGXGridSortImp; }

void AFXAPI GXRegisterSort() { GXRegisterGridFeature(gxFeatureSort, GXSortImp_Create); }
