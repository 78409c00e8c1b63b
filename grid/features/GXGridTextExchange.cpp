// The text form of cells: copying to a file (the clipboard's shared memory) and pasting
// from a text buffer.
#include <afxwin.h>

#include "GXAppData.h"
#include "GXControl.h"
#include "GXGridClipboard.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"

namespace {

const DWORD kGXTextProgressStep = 256;  // cells between two progress checks

// Appends a cell text: tabs and line breaks inside it escaped (flag 4096) or flattened.
void GXText_AppendCell(std::string& out, const CString& s, BOOL bEscape) {
  const char* p = s;
  const int n = s.GetLength();
  for (int i = 0; i < n; ++i) {
    const char ch = p[i];
    if (::IsDBCSLeadByte((BYTE)ch) && i + 1 < n) {  // a double-byte character goes whole
      out += ch;
      out += p[++i];
    } else if (ch == '\t') {
      out += "\\t";
    } else if (ch == '\r' || ch == '\n') {
      // With the flag, a CR LF inside a cell becomes four visible characters, which
      // GXText_Unescape turns back into two; without it, the text stays on one line.
      if (bEscape) {
        out += ch == '\r' ? "\\r" : "\\n";
      } else {
        out += ' ';
        if (ch == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;  // CR LF is one space
      }
    } else {
      out += ch;
    }
  }
}

// Undoes the escapes of flag 4096: \r, \n, \t; any other backslash stays.
CString GXText_Unescape(const char* p, size_t n) {
  std::string s;
  s.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    // The test on i + 1 keeps a backslash at the very end as it is and stops the look-ahead from
    // leaving the cell's text.
    if (p[i] == '\\' && i + 1 < n && (p[i + 1] == 'r' || p[i + 1] == 'n' || p[i + 1] == 't')) {
      s += p[i + 1] == 'r' ? '\r' : p[i + 1] == 'n' ? '\n' : '\t';
      ++i;
    } else {
      s += p[i];
    }
  }
  return CString(s.c_str(), (int)s.size());
}

// An empty set means tab; otherwise each character of the set separates on its own, so ";," splits
// at either. The zero test is needed because strchr also finds the string's terminator.
BOOL GXText_IsSeparator(char ch, const CString& sSep) {
  return sSep.IsEmpty() ? ch == '\t' : ch != '\0' && strchr(sSep, ch) != NULL;
}

// The row and column intervals of a list, the ranges expanded to the grid's cells.
void GXText_Intervals(CGXGridCore* pGrid, const CGXRangeList& list, CDWordArray& rf, CDWordArray& rl,
                      CDWordArray& cf, CDWordArray& cl) {
  // A failure is reported only by emptying rf or cf. The arrays of last rows and columns may keep
  // entries, so callers must test the first ones.
  CGXRangeList cells;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    const CGXRange* p = list.GetNext(pos);
    if (p->IsValid()) cells.AddTail(GXClipboardCells(pGrid, *p));
  }
  if (!cells.GetRowArray(pGrid->GetRowCount(), rf, rl, FALSE)) rf.RemoveAll();
  if (!cells.GetColArray(pGrid->GetColCount(), cf, cl, FALSE)) cf.RemoveAll();
}

}  // namespace

// The control registered for the cell gets the first chance to supply the text; the style's value
// serves when there is no control or it declines. The working style goes back through RecycleStyle
// rather than delete.
CString CGXGridTextDataExchangeImp::GetCopyTextRowCol(CGXGridCore* pGrid, DWORD nRow, DWORD nCol) {
  CGXStyle* pStyle = pGrid->CreateStyle();
  pGrid->ComposeStyleRowCol(nRow, nCol, pStyle, TRUE);
  CString s;
  CGXControl* pControl = pGrid->GetRegisteredControl(pStyle->GetControl());
  if (pControl == NULL || !pControl->GetControlText(s, nRow, nCol, NULL, *pStyle)) s = pStyle->GetValue();
  pGrid->RecycleStyle(pStyle);
  return s;
}

// Appends to the given string and returns the number of cells, where 0 means nothing to copy or
// cancelled. After a cancel the string holds the part built so far, so callers must go by the
// return value.
DWORD CGXGridTextDataExchangeImp::BuildCopyText(CGXGridCore* pGrid, const CGXRangeList& list, std::string& out) {
  CDWordArray rf, rl, cf, cl;
  GXText_Intervals(pGrid, list, rf, rl, cf, cl);
  if (rf.IsEmpty() || cf.IsEmpty()) return 0;
  ULONGLONG nRows = 0, nCols = 0;
  for (INT_PTR i = 0; i < rf.GetSize(); ++i) nRows += rl[i] - rf[i] + 1;
  for (INT_PTR i = 0; i < cf.GetSize(); ++i) nCols += cl[i] - cf[i] + 1;
  const ULONGLONG nTotal = nRows * nCols;
  const BOOL bEscape = (pGrid->m_nClipboardFlags & 4096) != 0;
  // The whole copy separator goes between two cells, unlike the paste separator, which is a set of
  // single characters.
  const CString sSep = pGrid->m_sCopySeparator.IsEmpty() ? CString("\t") : pGrid->m_sCopySeparator;
  CGXLongOperation op;
  op.SetStatusText(pGrid->GetAppData()->m_sCommandTexts[gxTextCopyingText], FALSE);
  ULONGLONG nDone = 0;
  BOOL bFirstRow = TRUE;
  for (INT_PTR ri = 0; ri < rf.GetSize(); ++ri) {
    for (DWORD r = rf[ri]; r <= rl[ri] && r >= rf[ri]; ++r) {
      if (!bFirstRow) out += "\r\n";
      bFirstRow = FALSE;
      BOOL bFirstCol = TRUE;
      for (INT_PTR ci = 0; ci < cf.GetSize(); ++ci) {
        for (DWORD c = cf[ci]; c <= cl[ci] && c >= cf[ci]; ++c) {
          if (!bFirstCol) out += (LPCSTR)sSep;
          bFirstCol = FALSE;
          GXText_AppendCell(out, GetCopyTextRowCol(pGrid, r, c), bEscape);
          // For 1000 cells the first check comes at cell 256 and shows 25 percent. Smaller copies
          // show no progress and cannot be cancelled here.
          if (++nDone % kGXTextProgressStep == 0) {
            CGXLongOperation::SetPercentDone((int)(nDone * 100 / nTotal));
            BOOL bCanceled = FALSE;
            op.DoMessages(bCanceled);
            if (bCanceled) return 0;
          }
        }
      }
    }
  }
  // A single cell is left without a line break, so its text can be pasted into running text. The
  // break after a larger block adds no row when it is read back, because ParseTextCell and
  // PasteTextFromBuffer both ignore a final one.
  if (nRows > 1 || nCols > 1) out += "\r\n";
  pGrid->m_nLastCopiedRows = (DWORD)nRows;
  pGrid->m_nLastCopiedCols = (DWORD)nCols;
  return (DWORD)std::min<ULONGLONG>(nDone, 0xFFFFFFFF);
}

// The result string is replaced even when FALSE is returned; after a cancel it holds partial text.
BOOL CGXGridTextDataExchangeImp::GetCopyTextRange(CGXGridCore* pGrid, CString& strResult, const CGXRange& range) {
  CGXRangeList list;
  list.AddTail(range);
  std::string s;
  const BOOL bOk = BuildCopyText(pGrid, list, s) > 0;
  strResult = CString(s.c_str(), (int)s.size());
  return bOk;
}

BOOL CGXGridTextDataExchangeImp::CopyTextToFile(CGXGridCore* pGrid, const CGXRangeList& list, CFile& file) {
  std::string s;
  // The text is built completely before the file is touched, so a cancelled copy writes nothing.
  if (BuildCopyText(pGrid, list, s) == 0) return FALSE;
  file.Write(s.c_str(), (UINT)s.size());
  return TRUE;
}

// Measures the block a text would fill, with the widest line giving the column count. "a", tab,
// "b", CR LF, "c" gives 2 cells, then 1, hence 2 rows and 2 columns. Counting stops at the first
// zero byte or at nLength, and an empty text counts as one cell.
BOOL CGXGridTextDataExchangeImp::ParseTextCell(CGXGridCore* pGrid, LPCSTR pszText, DWORD nLength, DWORD& nRows,
                                               DWORD& nCols) {
  nRows = 0;
  nCols = 0;
  if (pszText == NULL) return FALSE;
  const DWORD n = (DWORD)strnlen(pszText, nLength);
  DWORD nCells = 1;
  for (DWORD i = 0; i < n; ++i) {
    const char ch = pszText[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < n && pszText[i + 1] == '\n') ++i;
      nCols = std::max(nCols, nCells);
      ++nRows;
      nCells = 1;
      if (i + 1 == n) return TRUE;  // a final line break starts no row
    } else if (GXText_IsSeparator(ch, pGrid->m_sPasteSeparator)) {
      ++nCells;
    }
  }
  // The last line has no break to close it, so it is counted here.
  nCols = std::max(nCols, nCells);
  ++nRows;
  return TRUE;
}

BOOL CGXGridTextDataExchangeImp::PasteTextRowCol(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, const CString& sText,
                                                 UINT flags, const CGXStyle* pOldStyle) {
  return pGrid->SetControlTextRowCol(nRow, nCol, sText, flags, pOldStyle);
}

// Walks the text once, with i at the start of a cell and j at its end, and stores each cell as it
// is found. Only the range's top left corner matters; the text decides how far the paste reaches.
// Updates stay locked meanwhile, and the area is redrawn once at the end.
BOOL CGXGridTextDataExchangeImp::PasteTextFromBuffer(CGXGridCore* pGrid, LPCSTR pszText, DWORD nLength,
                                                     const CGXRange& range) {
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL || pszText == NULL) return FALSE;
  const DWORD n = (DWORD)strnlen(pszText, nLength);  // clipboard blocks end with a zero
  if (n == 0) return FALSE;
  const UINT nFlags = pGrid->m_nClipboardFlags;
  CGXLongOperation op;
  op.SetStatusText(pGrid->GetAppData()->m_sCommandTexts[gxTextPastingData], FALSE);
  pGrid->TransferCurrentCell(TRUE, GX_INVALIDATE, TRUE);
  pGrid->BeginTrans(pGrid->GetAppData()->m_sCommandTexts[gxTextPaste]);
  // The former state is kept because a caller may already hold the lock.
  const BOOL bOldLock = pParam->m_bLockUpdate;
  pParam->m_bLockUpdate = TRUE;
  const DWORD nOldRows = pGrid->GetRowCount(), nOldCols = pGrid->GetColCount();
  DWORD nRow = range.top, nCol = range.left, nMaxCol = range.left;
  BOOL bFailed = FALSE, bCanceled = FALSE;
  DWORD nCells = 0;
  CGXLongOperation::SetCanAbort(FALSE);
  // i may equal n so that an empty last cell is stored too: after "a" and a tab, n is 2 and the
  // second cell starts at 2 with no characters.
  for (DWORD i = 0; i <= n && !bFailed && !bCanceled;) {
    DWORD j = i;
    while (j < n && pszText[j] != '\r' && pszText[j] != '\n' && !GXText_IsSeparator(pszText[j], pGrid->m_sPasteSeparator))
      ++j;
    BOOL bStore = TRUE;
    if (nRow > pGrid->GetRowCount()) {
      // Rows only increase, so nothing after this point could fit, and what was stored so far is
      // committed. A column beyond the edge is merely skipped under flag 1024, since the next line
      // returns to the left column.
      if (nFlags & 512) break;
      pGrid->SetRowCount(nRow, GX_UPDATENOW);
    }
    if (nCol > pGrid->GetColCount()) {
      if (nFlags & 1024)
        bStore = FALSE;
      else
        pGrid->SetColCount(nCol, GX_UPDATENOW);
    }
    if (bStore) {
      const CString sCell = (nFlags & 4096) ? GXText_Unescape(pszText + i, j - i) : CString(pszText + i, (int)(j - i));
      if (!pGrid->PasteTextRowCol(nRow, nCol, sCell, 0, NULL)) bFailed = TRUE;
      nMaxCol = std::max(nMaxCol, nCol);
    }
    if (j >= n) break;
    if (pszText[j] == '\r' || pszText[j] == '\n') {
      // Steps onto the LF so that a CR LF pair counts as one break.
      if (pszText[j] == '\r' && j + 1 < n && pszText[j + 1] == '\n') ++j;
      if (j + 1 >= n) break;  // a final line break adds no row
      ++nRow;
      nCol = range.left;
    } else {
      ++nCol;
    }
    i = j + 1;
    if (++nCells % kGXTextProgressStep == 0) {
      // The paste asks about cancelling, not the stores of single cells (which may run long
      // operations of their own): its transaction can be rolled back when it records undo.
      CGXLongOperation::SetCanAbort(TRUE);
      CGXLongOperation::SetCanRollback(pParam->IsUndoEnabled());
      CGXLongOperation::SetPercentDone((int)((ULONGLONG)i * 100 / (n ? n : 1)));
      op.DoMessages(bCanceled);
      CGXLongOperation::SetCanAbort(FALSE);
    }
  }
  CGXLongOperation::SetCanAbort(TRUE);
  // A failure or cancel undoes the paste only if the rollback was confirmed. Otherwise the cells
  // already stored are committed, so FALSE does not mean an unchanged grid.
  if ((bFailed || bCanceled) && CGXLongOperation::GetRollbackConfirmedState())
    pGrid->Rollback();
  else
    pGrid->CommitTrans();
  // The lock must be back in its former state before the redraws below, which are meant to reach
  // the screen.
  pParam->m_bLockUpdate = bOldLock;
  pGrid->RedrawRowCol(CGXRange(range.top, range.left, nRow, nMaxCol), GX_INVALIDATE, FALSE);
  // Compared after the commit or rollback, so growth that was undone is not announced.
  if (pGrid->GetRowCount() != nOldRows) pGrid->UpdateChangedRowCount(nOldRows, GX_INVALIDATE, FALSE);
  if (pGrid->GetColCount() != nOldCols) pGrid->UpdateChangedColCount(nOldCols, GX_INVALIDATE, FALSE);
  pGrid->UpdateScrollbars();
  pGrid->Recalc();
  return !bFailed && !bCanceled;
}
