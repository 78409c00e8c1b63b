// The grid's own clipboard form of cells: row count, column count and one array of styles.
#include <vector>

#include "GXAppData.h"
#include "GXCollMap.h"
#include "GXGridClipboard.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "GXStylesMap.h"

namespace {
// Kept as 64-bit values so that sums and products of DWORD counts are compared without wrapping.
// The largest block both side limits admit is 32767 * 32767 = 1073676289 cells, which still fits a
// signed 32-bit index.
const ULONGLONG kGXStyleMaxRows = 32767, kGXStyleMaxCols = 32767, kGXStyleMaxCells = 1073741822;

// For arrays that own their elements. Null entries, which stand for cells without a style, are
// fine here because deleting a null pointer does nothing. The array ends up empty, so a second
// call is harmless.
void GXStyle_DeleteAll(CObArray& a) {
  for (INT_PTR i = 0; i < a.GetSize(); ++i) delete a.GetAt(i);
  a.RemoveAll();
}

CString GXStyle_RangeTooBig() {
  CString s;
  s.LoadString(GX_IDS_RANGETOOBIG);
  return s;
}
}  // namespace

// The product is formed only after both counts have passed their own limit. A count of zero
// passes, so a caller that needs at least one cell has to test for that itself.
BOOL AFXAPI GXClipboardCellsFit(ULONGLONG nRows, ULONGLONG nCols) {
  return nRows <= kGXStyleMaxRows && nCols <= kGXStyleMaxCols && nRows * nCols <= kGXStyleMaxCells;
}

// The styles come row by row, one entry per cell, with null for a cell that has none. A wrong size
// is refused before the first byte goes out, so FALSE leaves the archive as it was.
BOOL AFXAPI GXWriteClipboardCells(CArchive& ar, DWORD nRows, DWORD nCols, const CObArray& styles) {
  if (!GXClipboardCellsFit(nRows, nCols) || (ULONGLONG)styles.GetSize() != (ULONGLONG)nRows * nCols) return FALSE;
  ar << nRows << nCols;
  // Writing through a pointer puts a class record before the count and the elements.
  // GXReadClipboardCells takes these apart in the same order, so the two functions must change
  // together.
  ar << const_cast<CObArray*>(&styles);
  return TRUE;
}

// Styles already in the array are deleted first. On success the caller owns the new ones; on
// failure the array stays empty and sError holds the text to show.
BOOL AFXAPI GXReadClipboardCells(CArchive& ar, DWORD& nRows, DWORD& nCols, CObArray& styles, CString& sError) {
  GXStyle_DeleteAll(styles);
  // The array is read element by element as objects of its own (no references to objects
  // read before: their owners may have deleted them), in the form CObArray writes.
  std::vector<CObject*> read;
  TRY {
    ar >> nRows >> nCols;
    if (!GXClipboardCellsFit(nRows, nCols)) {
      sError = GXStyle_RangeTooBig();
      return FALSE;
    }
    ar.ReadClass(RUNTIME_CLASS(CObArray), NULL, NULL);
    CObArray numbered;  // takes the array's number in the archive's map
    ar.MapObject(&numbered);
    const DWORD_PTR nCount = ar.ReadCount();
    if ((ULONGLONG)nCount != (ULONGLONG)nRows * nCols) AfxThrowArchiveException(CArchiveException::badIndex);
    for (DWORD_PTR i = 0; i < nCount; ++i) read.push_back(GXReadOwnedObject(ar, RUNTIME_CLASS(CGXStyle)));
  }
  // The vector is declared outside the TRY block so that the styles read before the failure can
  // still be reached and deleted here.
  CATCH_ALL(e) {
    for (CObject* p : read) delete p;
    sError = "the clipboard's cell data is damaged";
    return FALSE;
  }
  END_CATCH_ALL
  styles.SetSize((INT_PTR)read.size());
  // Ownership passes to the caller's array with the pointers; the vector's own end deletes
  // nothing.
  for (size_t i = 0; i < read.size(); ++i) styles.SetAt((INT_PTR)i, read[i]);
  return TRUE;
}

// Fetches the style of one cell for CopyCellsToFile. A composed style always counts as found,
// while in stored-only mode the result of GetStyleRowCol decides whether the cell gets an entry or
// stays null.
BOOL CGXGridStyleDataExchangeImp::PasteCellsFromFile(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, CGXStyle& style,
                                                     BOOL bStoredOnly) {
  if (!bStoredOnly) {
    pGrid->ComposeStyleRowCol(nRow, nCol, &style, TRUE);
    return TRUE;
  }
  const int nType = (pGrid->m_nClipboardFlags & 2048) ? pGrid->m_nDefaultStoreType : 0;
  return pGrid->GetStyleRowCol(nRow, nCol, style, gxCopy, nType);
}

BOOL CGXGridStyleDataExchangeImp::CopyCellsToFile(CGXGridCore* pGrid, CArchive& ar, const CGXRangeList& list,
                                                  BOOL bStoredOnly) {
  CGXRangeList cells;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    const CGXRange* p = list.GetNext(pos);
    if (p->IsValid()) cells.AddTail(GXClipboardCells(pGrid, *p));
  }
  CDWordArray rf, rl, cf, cl;
  if (!cells.GetRowArray(pGrid->GetRowCount(), rf, rl, FALSE) || !cells.GetColArray(pGrid->GetColCount(), cf, cl, FALSE))
    return FALSE;
  // The intervals include both ends: rows 2 to 4 and row 7 give 3 + 1 = 4 rows.
  ULONGLONG nRows = 0, nCols = 0;
  for (INT_PTR i = 0; i < rf.GetSize(); ++i) nRows += rl[i] - rf[i] + 1;
  for (INT_PTR i = 0; i < cf.GetSize(); ++i) nCols += cl[i] - cf[i] + 1;
  if (!GXClipboardCellsFit(nRows, nCols)) {
    AfxMessageBox(GXStyle_RangeTooBig(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  CGXLongOperation op;
  op.SetStatusText(pGrid->GetAppData()->m_sCommandTexts[gxTextCopyingInternal], FALSE);
  CObArray styles;
  // SetSize fills the array with nulls, so cells skipped below need no entry of their own.
  styles.SetSize((INT_PTR)(nRows * nCols));
  INT_PTR k = 0;
  BOOL bCanceled = FALSE;
  for (INT_PTR ri = 0; ri < rf.GetSize() && !bCanceled; ++ri) {
    // The second test ends the loop if ++r wraps to 0 after the largest DWORD. The column loop
    // does the same.
    for (DWORD r = rf[ri]; r <= rl[ri] && r >= rf[ri] && !bCanceled; ++r) {
      for (INT_PTR ci = 0; ci < cf.GetSize(); ++ci) {
        // k advances for every cell, found or not, which keeps the array row-major: with 3
        // columns, the third cell of the second row is entry 5.
        for (DWORD c = cf[ci]; c <= cl[ci] && c >= cf[ci]; ++c, ++k) {
          CGXStyle* pStyle = new CGXStyle;
          if (PasteCellsFromFile(pGrid, r, c, *pStyle, bStoredOnly))
            styles.SetAt(k, pStyle);
          else
            delete pStyle;
        }
      }
      CGXLongOperation::SetPercentDone((int)((ULONGLONG)k * 100 / (nRows * nCols)));
      op.DoMessages(bCanceled);
    }
  }
  // The styles map is the archive's context only while the array is written. The old context is
  // put back on the normal path and also before an exception is passed on.
  CObject* pOldContext = ar.m_pContextObject;
  ar.m_pContextObject = pGrid->GetParam() != NULL ? (CObject*)pGrid->GetParam()->GetStylesMap() : NULL;
  BOOL bOk = !bCanceled;
  if (bOk) {
    TRY { bOk = GXWriteClipboardCells(ar, (DWORD)nRows, (DWORD)nCols, styles); }
    CATCH_ALL(e) {
      ar.m_pContextObject = pOldContext;
      GXStyle_DeleteAll(styles);
      THROW_LAST();
    }
    END_CATCH_ALL
  }
  ar.m_pContextObject = pOldContext;
  GXStyle_DeleteAll(styles);
  // A cancelled or refused copy leaves the remembered size of the last successful one.
  if (bOk) {
    pGrid->m_nLastCopiedRows = (DWORD)nRows;
    pGrid->m_nLastCopiedCols = (DWORD)nCols;
  }
  return bOk;
}

BOOL CGXGridStyleDataExchangeImp::SerializeCellsRange(CGXGridCore* pGrid, CArchive& ar, const CGXRange& range,
                                                      UINT flags) {
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL) return FALSE;
  DWORD nRows = 0, nCols = 0;
  CObArray styles;
  CString sError;
  CObject* pOldContext = ar.m_pContextObject;
  ar.m_pContextObject = pParam->GetStylesMap();
  const BOOL bRead = GXReadClipboardCells(ar, nRows, nCols, styles, sError);
  ar.m_pContextObject = pOldContext;
  if (!bRead) {
    AfxMessageBox(sError, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // A block without cells passes the size check when read, but the bottom and right edges computed
  // below need at least one row and column.
  if (nRows == 0 || nCols == 0) return FALSE;
  const BOOL bSameSize = range.bottom - range.top + 1 == nRows && range.right - range.left + 1 == nCols;
  // Nonzero flags skip the question about differing sizes. They are also set when no cut-and-paste
  // feature exists, so the pointer used in the next block is not null.
  if (!flags && !bSameSize && !pGrid->GetFeature(gxFeatureCutPaste)) flags = TRUE;
  if (!flags && !bSameSize) {
    auto* pCutPaste = static_cast<CGXAbstractGridCutPasteImp*>(pGrid->GetFeature(gxFeatureCutPaste));
    if (!pCutPaste->ConfirmPaste(pGrid)) {
      GXStyle_DeleteAll(styles);
      return FALSE;
    }
  }
  const UINT nFlags = pGrid->m_nClipboardFlags;
  pGrid->BeginTrans(pGrid->GetAppData()->m_sCommandTexts[gxTextPaste]);
  CGXLongOperation op;
  op.SetStatusText(pGrid->GetAppData()->m_sCommandTexts[gxTextPastingData], FALSE);
  pGrid->TransferCurrentCell(TRUE, GX_INVALIDATE, TRUE);
  // Only the top left corner of the range places the block: 3 rows pasted at row 4 end at row 6.
  // Flags 512 and 1024 then cut the block at the grid's last row or column instead of growing the
  // grid.
  DWORD nBottom = range.top + nRows - 1, nRight = range.left + nCols - 1;
  BOOL bOk = TRUE;
  if (nBottom > pGrid->GetRowCount()) {
    if (nFlags & 512)
      nBottom = pGrid->GetRowCount();
    else
      bOk = pGrid->SetRowCount(nBottom, GX_UPDATENOW);
  }
  if (bOk && nRight > pGrid->GetColCount()) {
    if (nFlags & 1024)
      nRight = pGrid->GetColCount();
    else
      bOk = pGrid->SetColCount(nRight, GX_UPDATENOW);
  }
  // Cutting can leave nothing: in a grid of 10 rows, a paste at row 12 gets bottom 10, fails here
  // and is rolled back.
  bOk = bOk && nBottom >= range.top && nRight >= range.left;
  if (bOk) {
    // Cells cut off at the right or bottom leave the array (row-major).
    const DWORD nFitRows = nBottom - range.top + 1, nFitCols = nRight - range.left + 1;
    // This array only borrows the pointers. The full array stays the owner and is emptied after
    // the store, which also frees the styles that were cut off.
    CObArray fit;
    fit.SetSize((INT_PTR)nFitRows * nFitCols);
    for (DWORD r = 0; r < nFitRows; ++r)
      for (DWORD c = 0; c < nFitCols; ++c) fit.SetAt((INT_PTR)r * nFitCols + c, styles.GetAt((INT_PTR)r * nCols + c));
    bOk = pGrid->SetStyleRange(CGXRange(range.top, range.left, nBottom, nRight), NULL, gxCopy,
                               pGrid->m_nDefaultStoreType, &fit, GX_UPDATENOW, gxDo);
  }
  GXStyle_DeleteAll(styles);
  // The early returns all come before BeginTrans, so an opened transaction is closed here, one way
  // or the other.
  if (bOk)
    pGrid->CommitTrans();
  else
    pGrid->Rollback();
  return bOk;
}
