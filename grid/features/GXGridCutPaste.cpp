// The Copy, Cut and Paste commands with their clipboard traffic, and clearing cells.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "GXAppData.h"
#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXGridClipboard.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "GXRes.h"

namespace {

// The block "GX_DIRECTCOPY" holds: which parameter object in which process copied.
struct GXClip_DirectCopy {
  // The address is widened to 64 bits. It means something in its own process alone, so the process
  // id is compared along with it.
  ULONGLONG nParam;
  DWORD nProcessId;
};

UINT GXClip_DirectCopyFormat() {
  // Windows returns the same id for the same name in each process, so the value can be cached. A
  // failed registration leaves 0 and is tried again on the next call.
  static UINT s_cf = 0;
  if (s_cf == 0) s_cf = ::RegisterClipboardFormatA("GX_DIRECTCOPY");
  return s_cf;
}

HWND GXClip_Owner(CGXGridCore* pGrid) {
  return pGrid->GridWnd() != NULL ? pGrid->GridWnd()->m_hWnd : NULL;
}

BOOL GXClip_IsInternalPasteMode(CGXGridParam* pParam) {
  return pParam != NULL && (pParam->m_bCopyMarking || pParam->m_bCutMarking);
}

// Copies a block of bytes into a movable global block for the clipboard.
HGLOBAL GXClip_Global(const void* p, size_t n, BOOL bZeroEnd) {
  // Zero-filled memory supplies the end character: with bZeroEnd one byte more is allocated than
  // copied, and it stays 0. The caller owns the returned handle until the clipboard takes it.
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, n + (bZeroEnd ? 1 : 0));
  if (h == NULL) return NULL;
  void* q = ::GlobalLock(h);
  if (q == NULL) {
    ::GlobalFree(h);
    return NULL;
  }
  if (n > 0) memcpy(q, p, n);
  ::GlobalUnlock(h);
  return h;
}

BOOL GXClip_Set(UINT cf, HGLOBAL h) {
  if (h == NULL) return FALSE;
  // After a successful SetClipboardData the system owns the block and it must not be freed here.
  // On failure it still belongs to us and is released below.
  if (::SetClipboardData(cf, h) != NULL) return TRUE;
  ::GlobalFree(h);
  return FALSE;
}

// The selection as cells (with the current cell when nothing is selected).
BOOL GXClip_SelectedCells(CGXGridCore* pGrid, CGXRangeList& list) {
  CGXRangeList sel;
  // TRUE adds the current cell as a fallback. The list is emptied first, so the caller's earlier
  // ranges do not mix with the selection.
  if (!pGrid->CopyRangeList(sel, TRUE)) return FALSE;
  list.DeleteAll();
  for (POSITION pos = sel.GetHeadPosition(); pos != NULL;) list.AddTail(GXClipboardCells(pGrid, *sel.GetNext(pos)));
  return TRUE;
}

CString GXClip_Text(UINT nId) {
  CString s;
  s.LoadString(nId);
  return s;
}

}  // namespace

CGXRange AFXAPI GXClipboardCells(CGXGridCore* pGrid, const CGXRange& range) {
  // Row 0 and the header rows are skipped unless flag 1 is set; flag 2 does the same for columns.
  // With 1 header row the first row is 2, or 0 with the flag.
  const DWORD nFirstRow = (pGrid->m_nClipboardFlags & 1) ? 0 : pGrid->GetHeaderRows() + 1;
  const DWORD nFirstCol = (pGrid->m_nClipboardFlags & 2) ? 0 : pGrid->GetHeaderCols() + 1;
  CGXRange r(range);
  r.ExpandRange(nFirstRow, nFirstCol, pGrid->GetRowCount(), pGrid->GetColCount());
  // Rebuilt from its four numbers so that the result is a plain cell range and no longer a row,
  // column or table range. Rows 3 to 5 in a grid of 10 columns without header columns become rows
  // 3 to 5, columns 1 to 10.
  return CGXRange(r.top, r.left, r.bottom, r.right);
}

// ---------------------------------------------------------------------------------------
// Copy and cut

BOOL CGXGridCutPasteImp::CanCopy(CGXGridCore* pGrid) {
  // Another window holding the clipboard open would make OpenClipboard fail, so the command is
  // disabled for that time. The grid's own window does not count as a hindrance.
  const HWND hOpen = ::GetOpenClipboardWindow();
  if (hOpen != NULL && hOpen != GXClip_Owner(pGrid)) return FALSE;
  CGXRangeList list;
  if (pGrid->CopyRangeList(list, FALSE)) return TRUE;
  DWORD r, c;
  return pGrid->GetCurrentCell(r, c);
}

BOOL CGXGridCutPasteImp::CanCut(CGXGridCore* pGrid) { return !pGrid->IsReadOnly() && CanCopy(pGrid); }

BOOL CGXGridCutPasteImp::Copy(CGXGridCore* pGrid) {
  if (!::OpenClipboard(GXClip_Owner(pGrid))) return FALSE;
  // Emptying also removes an older GX_DIRECTCOPY block. If the cell's control then copies its own
  // text, a later direct-copy paste no longer matches this grid and does not bring back the older
  // m_CopiedRanges.
  const BOOL bEmptied = ::EmptyClipboard();
  ::CloseClipboard();
  if (!bEmptied) return FALSE;
  CGXRangeList sel;
  const BOOL bSelection = pGrid->CopyRangeList(sel, FALSE);
  CGXControl* pControl = pGrid->GetCurrentCellControl();
  // While the current cell is being edited its control gets the first chance, so selected text
  // inside the cell wins over the selected cells. If the control declines, the ranges are copied.
  if ((!bSelection || pGrid->IsActiveCurrentCell()) && pControl != NULL && pGrid->IsActiveCurrentCell() &&
      pControl->Copy())
    return TRUE;
  CGXGridParam* pParam = pGrid->GetParam();
  CGXRangeList list;
  if (pParam == NULL || !GXClip_SelectedCells(pGrid, list)) return FALSE;
  // PasteInternal works from this list and the cells as they are at paste time, not from the
  // clipboard's contents.
  pParam->m_CopiedRanges = list;
  const BOOL bOk = pGrid->CopyRangeListToClipboard(list);
  // A new copy replaces a cut that is still waiting for its paste. The redraw takes the cut's
  // marking off the screen.
  if (pParam->m_bCutPending) {
    pParam->m_bCutPending = FALSE;
    pGrid->Redraw(GX_INVALIDATE, FALSE);
  }
  return bOk;
}

BOOL CGXGridCutPasteImp::CopyRangeListToClipboard(CGXGridCore* pGrid, const CGXRangeList& list) {
  const UINT nFlags = pGrid->m_nClipboardFlags;
  CGXGridParam* pParam = pGrid->GetParam();
  std::string text;
  BOOL bText = FALSE, bStyles = FALSE;
  CGXLongOperation op;
  if (nFlags & 8) {
    // BuildCopyText is not part of the abstract feature, hence the cast to the concrete class. A
    // text feature of another class gives no text form here.
    auto* pText = dynamic_cast<CGXGridTextDataExchangeImp*>(pGrid->GetFeature(gxFeatureTextExchange));
    bText = pText != NULL && pText->BuildCopyText(pGrid, list, text) > 0;
  }
  CMemFile styleFile(4096);
  if ((nFlags & 16) && pGrid->GetFeature(gxFeatureStyleExchange) != NULL && pGrid->GetAppData()->m_uiClipboardFormat) {
    CArchive ar(&styleFile, CArchive::store, 4096);
    bStyles = pGrid->CopyCellsToFile(ar, list, !(nFlags & 32));
    // Closing flushes the archive's buffer into the memory file; before that its length and
    // contents would be incomplete.
    ar.Close();
  }
  // Both forms are built before the clipboard is opened, so it is held open briefly and keeps its
  // contents when there is nothing to write.
  if (!bText && !bStyles) return FALSE;
  if (!::OpenClipboard(GXClip_Owner(pGrid))) return FALSE;
  ::EmptyClipboard();
  if (bText) bText = GXClip_Set(CF_TEXT, GXClip_Global(text.data(), text.size(), TRUE));
  if (bStyles) {
    std::vector<BYTE> bytes((size_t)styleFile.GetLength());
    // Writing left the file position at the end, so reading from there would return nothing.
    styleFile.SeekToBegin();
    if (!bytes.empty()) styleFile.Read(bytes.data(), (UINT)bytes.size());
    bStyles = GXClip_Set(pGrid->GetAppData()->m_uiClipboardFormat, GXClip_Global(bytes.data(), bytes.size(), FALSE));
  }
  if (GXClip_IsInternalPasteMode(pParam)) {
    // Written beside the normal forms, so other programs still find text or cells. The result does
    // not depend on it: without this block a later paste takes the normal forms.
    const GXClip_DirectCopy dc = {(ULONGLONG)(UINT_PTR)pParam, ::GetCurrentProcessId()};
    GXClip_Set(GXClip_DirectCopyFormat(), GXClip_Global(&dc, sizeof(dc), FALSE));
  }
  ::CloseClipboard();
  return bText || bStyles;
}

BOOL CGXGridCutPasteImp::Cut(CGXGridCore* pGrid) {
  if (::OpenClipboard(GXClip_Owner(pGrid))) {
    ::EmptyClipboard();
    ::CloseClipboard();
  }
  CGXRangeList sel;
  const BOOL bSelection = pGrid->CopyRangeList(sel, FALSE);
  CGXControl* pControl = pGrid->GetCurrentCellControl();
  if ((!bSelection || pGrid->IsActiveCurrentCell()) && pControl != NULL && pGrid->IsActiveCurrentCell() &&
      pControl->Cut())
    return TRUE;
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL) return FALSE;
  if (pParam->m_bCutMarking) {  // cut-by-move: mark now, move at the next Paste
    if (!pGrid->Copy()) return FALSE;
    // Set after Copy, because Copy itself clears a pending cut. The other order would turn this
    // cut into a plain copy.
    pParam->m_bCutPending = TRUE;
    pGrid->Redraw(GX_INVALIDATE, FALSE);
    return TRUE;
  }
  CGXRangeList list;
  if (!GXClip_SelectedCells(pGrid, list)) return FALSE;
  // Styles are removed from the cells when flag 16 puts the cell form on the clipboard. With text
  // alone just the values are cleared, as text could not bring the styles back.
  return pGrid->CutRangeList(list, (pGrid->m_nClipboardFlags & 16) != 0);
}

BOOL CGXGridCutPasteImp::CutRangeList(CGXGridCore* pGrid, const CGXRangeList& list, BOOL bStyles) {
  pGrid->BeginTrans(pGrid->GetAppData()->m_sCommandTexts[gxTextCutData]);
  // The copy comes first and the clear depends on it, so cells that did not reach the clipboard
  // are not cleared.
  const BOOL bOk = pGrid->CopyRangeListToClipboard(list) && pGrid->ClearCellsInList(list, bStyles);
  if (bOk)
    pGrid->CommitTrans();
  else
    pGrid->Rollback();
  return bOk;
}

// ---------------------------------------------------------------------------------------
// Paste

BOOL CGXGridCutPasteImp::IsPasteFormatAvailable(CGXGridCore* pGrid) {
  const UINT cf = pGrid->GetAppData()->m_uiClipboardFormat;
  // These queries do not open the clipboard, so they can serve an enabling test without getting in
  // the way of other programs.
  return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_OEMTEXT) ||
         (cf != 0 && ::IsClipboardFormatAvailable(cf));
}

BOOL CGXGridCutPasteImp::ConfirmPaste(CGXGridCore* pGrid) {
  return AfxMessageBox(pGrid->GetAppData()->m_sCommandTexts[gxTextClipboardSize], MB_OKCANCEL | MB_ICONQUESTION) ==
         IDOK;
}

BOOL CGXGridCutPasteImp::CanPaste(CGXGridCore* pGrid) {
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL) return FALSE;
  // A read-only grid refuses here just while m_bLockReadOnly is set as well.
  if (pGrid->IsReadOnly() && pParam->m_bLockReadOnly) return FALSE;
  // A pending cut counts in cut-by-move mode and remembered ranges count in direct-copy mode. The
  // same two mode tests choose the inside paste in Paste, which also checks the clipboard block
  // for a direct copy.
  if (!pParam->m_CopiedRanges.IsEmpty() &&
      ((pParam->m_bCutMarking && pParam->m_bCutPending) || (pParam->m_bCopyMarking && !pParam->m_bCutPending)))
    return TRUE;
  CGXControl* pControl = pGrid->GetCurrentCellControl();
  if (pControl != NULL && pControl->CanPaste()) return TRUE;
  return IsPasteFormatAvailable(pGrid);
}

BOOL CGXGridCutPasteImp::IsDirectCopyOfThisGrid(CGXGridCore* pGrid) {
  if (!::IsClipboardFormatAvailable(GXClip_DirectCopyFormat()) || !::OpenClipboard(GXClip_Owner(pGrid))) return FALSE;
  BOOL bThis = FALSE;
  if (HANDLE h = ::GetClipboardData(GXClip_DirectCopyFormat())) {
    // GlobalSize may report more than was asked for, so the test is for at least the structure's
    // size, not for equality.
    if (::GlobalSize(h) >= sizeof(GXClip_DirectCopy)) {
      GXClip_DirectCopy dc;
      memcpy(&dc, ::GlobalLock(h), sizeof(dc));
      ::GlobalUnlock(h);
      bThis = dc.nParam == (ULONGLONG)(UINT_PTR)pGrid->GetParam() && dc.nProcessId == ::GetCurrentProcessId();
    }
  }
  ::CloseClipboard();
  return bThis;
}

BOOL CGXGridCutPasteImp::Paste(CGXGridCore* pGrid) {
  if (!pGrid->CanPaste()) return FALSE;
  CGXRangeList sel;
  pGrid->CopyRangeList(sel, TRUE);
  CGXControl* pControl = pGrid->GetCurrentCellControl();
  // The current cell's control is asked before the grid. When it takes the paste, no cells are
  // pasted.
  if (pControl != NULL && pControl->CanPaste() && pControl->Paste()) return TRUE;
  pGrid->TransferCurrentCell(TRUE, GX_INVALIDATE, TRUE);
  if (sel.GetCount() > 1) {
    AfxMessageBox(GXClip_Text(GX_IDS_PASTEMULTIAREA), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (sel.IsEmpty()) return FALSE;
  const CGXRange target = GXClipboardCells(pGrid, *sel.GetHead());
  CGXGridParam* pParam = pGrid->GetParam();
  // Inside the grid: a pending cut-by-move, or a direct copy whose clipboard block names this
  // grid (in cut-by-move mode without a pending cut the clipboard's cells are pasted).
  if ((pParam->m_bCutMarking && pParam->m_bCutPending) ||
      (pParam->m_bCopyMarking && !pParam->m_bCutPending && IsDirectCopyOfThisGrid(pGrid)))
    return PasteInternal(pGrid, target);
  if (!::OpenClipboard(GXClip_Owner(pGrid))) return FALSE;
  const BOOL bOk = PasteFromClipboard(pGrid, target);
  ::CloseClipboard();
  return bOk;
}

BOOL CGXGridCutPasteImp::PasteFromClipboard(CGXGridCore* pGrid, const CGXRange& target) {
  const UINT nFlags = pGrid->m_nClipboardFlags;
  CGXRange range(target);
  // A selection that starts in the headers is pulled past them unless the flags include them. With
  // 1 header row, a target starting at row 0 starts at row 2.
  range.top = std::max(range.top, (nFlags & 1) ? 0 : pGrid->GetHeaderRows() + 1);
  range.left = std::max(range.left, (nFlags & 2) ? 0 : pGrid->GetHeaderCols() + 1);
  const UINT cf = pGrid->GetAppData()->m_uiClipboardFormat;
  // The cell form wins over text when both are there. If reading it fails, the paste fails and
  // does not fall back to text.
  if ((nFlags & 16) && cf != 0 && ::IsClipboardFormatAvailable(cf)) {
    HANDLE h = ::GetClipboardData(cf);
    const BYTE* p = h != NULL ? static_cast<const BYTE*>(::GlobalLock(h)) : NULL;
    if (p == NULL) return FALSE;
    // The reader works on its own copy: the global block stays untouched.
    const SIZE_T n = ::GlobalSize(h);
    // At least one byte is allocated so that an empty block still has a buffer. The memory file
    // uses this buffer without owning it, so the buffer is declared first and outlives the file
    // and archive.
    std::unique_ptr<BYTE[]> copy(new BYTE[n ? n : 1]);
    memcpy(copy.get(), p, n);
    ::GlobalUnlock(h);
    CMemFile file(copy.get(), (UINT)n);
    CArchive ar(&file, CArchive::load, 4096);
    BOOL bOk = FALSE;
    // Archive errors such as a premature end arrive as exceptions. They become FALSE here, since
    // one passing through Paste would skip its CloseClipboard. The last argument is TRUE without
    // flag 256, which turns the size check off.
    TRY { bOk = pGrid->SerializeCellsRange(ar, range, !(nFlags & 256)); }
    CATCH_ALL(e) { bOk = FALSE; }
    END_CATCH_ALL
    ar.Abort();
    return bOk;
  }
  if (!(nFlags & 8)) return FALSE;
  // The handle belongs to the clipboard: it is locked and unlocked but not freed, and it is used
  // while the caller keeps the clipboard open.
  HANDLE h = ::GetClipboardData(CF_TEXT);
  if (h == NULL) h = ::GetClipboardData(CF_OEMTEXT);
  const char* p = h != NULL ? static_cast<const char*>(::GlobalLock(h)) : NULL;
  if (p == NULL) return FALSE;
  const BOOL bOk = pGrid->PasteTextFromBuffer(p, (DWORD)::GlobalSize(h), range);
  ::GlobalUnlock(h);
  return bOk;
}

BOOL CGXGridCutPasteImp::PasteInternal(CGXGridCore* pGrid, const CGXRange& target) {
  CGXGridParam* pParam = pGrid->GetParam();
  const BOOL bMove = pParam->m_bCutMarking && pParam->m_bCutPending;
  // Tested again because this method is virtual and can be called without passing through Paste.
  if (pParam->m_CopiedRanges.IsEmpty() || !(bMove || (pParam->m_bCopyMarking && !pParam->m_bCutPending)))
    return FALSE;
  if (pGrid->GetFeature(gxFeatureDirectCopyMove) == NULL) {
    GXFeatureNotAvailable("copying and moving cells inside the grid");
    return FALSE;
  }
  CDWordArray rf, rl, cf, cl;
  pParam->m_CopiedRanges.GetRowArray(pGrid->GetRowCount(), rf, rl, FALSE);
  pParam->m_CopiedRanges.GetColArray(pGrid->GetColCount(), cf, cl, FALSE);
  const CString& sName = pGrid->GetAppData()->m_sCommandTexts[bMove ? gxTextMove : gxTextCopy];
  // The copied area is row intervals times column intervals. Two row intervals and one column
  // interval make 2 blocks, which one transaction joins into a single undo step.
  const BOOL bBlocks = rf.GetSize() * cf.GetSize() > 1;
  const BOOL bLock = bMove || bBlocks;
  const BOOL bOldLock = pParam->m_bLockUpdate;
  if (bLock) pParam->m_bLockUpdate = TRUE;
  if (bBlocks) pGrid->BeginTrans(sName);
  BOOL bOk = TRUE;
  DWORD nRowOffset = 0;
  for (INT_PTR ri = 0; ri < rf.GetSize() && bOk; ++ri) {
    DWORD nColOffset = 0;
    for (INT_PTR ci = 0; ci < cf.GetSize() && bOk; ++ci) {
      const CGXRange src(rf[ri], cf[ci], rl[ri], cl[ci]);
      // Gaps between the copied intervals close up. With rows 2 to 3 and 7 copied to row 10, the
      // first block lands at row 10 and row 7 lands at row 12, because nRowOffset is 2 by then.
      const DWORD nRow = target.top + nRowOffset, nCol = target.left + nColOffset;
      bOk = bMove ? pGrid->MoveCells(src, nRow, nCol, NULL, GX_UPDATENOW, gxDo)
                  : pGrid->CopyCellsEx(src, nRow, nCol, GX_UPDATENOW);
      nColOffset += cl[ci] - cf[ci] + 1;
    }
    nRowOffset += rl[ri] - rf[ri] + 1;
  }
  if (bBlocks) {
    if (bOk)
      pGrid->CommitTrans();
    else
      pGrid->Rollback();
  }
  if (bLock) {
    pParam->m_bLockUpdate = bOldLock;
    pGrid->Redraw(GX_INVALIDATE, FALSE);
  }
  if (bMove) {
    // A cut is pasted once. Without clearing the mark and the list, the next Paste would try to
    // move cells from places they have already left.
    pParam->m_bCutPending = FALSE;
    pParam->m_CopiedRanges.DeleteAll();
  }
  DWORD nColTotal = 0;
  for (INT_PTR ci = 0; ci < cf.GetSize(); ++ci) nColTotal += cl[ci] - cf[ci] + 1;
  DWORD r, c;
  // The target's size is the sum of the interval sizes: rows 2 to 3 and 7 give 3 rows, so a target
  // from row 10 ends at row 12. The tests for more than 0 keep the subtraction of 1 from wrapping.
  // A current cell inside that area is set again after the cells under it changed.
  if (pGrid->GetCurrentCell(r, c) && nRowOffset > 0 && nColTotal > 0 &&
      CGXRange(target.top, target.left, target.top + nRowOffset - 1, target.left + nColTotal - 1).IsCellInRange(r, c))
    pGrid->SetCurrentCell(r, c, GX_SCROLLINVIEW | GX_UPDATENOW);
  return bOk;
}

// ---------------------------------------------------------------------------------------
// Clearing

BOOL CGXGridClearCellsImp::CanClear(CGXGridCore* pGrid) {
  if (pGrid->IsReadOnly()) return FALSE;
  CGXRangeList list;
  return pGrid->CopyRangeList(list, TRUE);
}

BOOL CGXGridClearCellsImp::Clear(CGXGridCore* pGrid, BOOL bStyles) {
  CGXLongOperation op;
  CGXRangeList list;
  if (!pGrid->CopyRangeList(list, TRUE)) return FALSE;
  return pGrid->ClearCellsInList(list, bStyles);
}

BOOL CGXGridClearCellsImp::ClearCellsInList(CGXGridCore* pGrid, const CGXRangeList& list, BOOL bStyles) {
  if (pGrid->IsReadOnly()) return FALSE;
  CGXRangeList cells;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    CGXRange r(*list.GetNext(pos));
    if (!r.IsValid()) continue;
    // Whole rows, columns or a table are expanded to cells beyond the headers whatever the
    // clipboard flags say, so clearing them spares the headers.
    r.ExpandRange(pGrid->GetHeaderRows() + 1, pGrid->GetHeaderCols() + 1, pGrid->GetRowCount(), pGrid->GetColCount());
    cells.AddTail(CGXRange(r.top, r.left, r.bottom, r.right));
  }
  CDWordArray rf, rl, cf, cl;
  // FALSE here means there is nothing to clear. It is tested before BeginTrans, so no transaction
  // is left open.
  if (!cells.GetRowArray(pGrid->GetRowCount(), rf, rl, FALSE) || !cells.GetColArray(pGrid->GetColCount(), cf, cl, FALSE))
    return FALSE;
  pGrid->BeginTrans(pGrid->GetAppData()->m_sCommandTexts[gxTextClearCells]);
  CGXLongOperation op;
  op.SetStatusText(pGrid->GetAppData()->m_sCommandTexts[gxTextClearCells], FALSE);
  BOOL bCanceled = FALSE;
  for (INT_PTR ri = 0; ri < rf.GetSize() && !bCanceled; ++ri) {
    for (INT_PTR ci = 0; ci < cf.GetSize() && !bCanceled; ++ci) {
      const CGXRange block(rf[ri], cf[ci], rl[ri], cl[ci]);
      // Styles are removed a whole block at a time. Values go row by row, with messages handled
      // after each row so that the user can cancel between rows.
      if (bStyles) {
        pGrid->SetStyleRange(block, NULL, gxRemove, 0, NULL, GX_UPDATENOW, gxDo);
        continue;
      }
      // The second test ends the loop when the unsigned counter wraps to 0 after the largest
      // DWORD; the column loop does the same. Both use the counter's start as the lower limit.
      for (DWORD r = block.top; r <= block.bottom && r >= block.top && !bCanceled; ++r) {
        CGXLongOperation::SetCanAbort(FALSE);  // the clear asks about cancelling, not the cell stores
        // Cells that are already empty are skipped, so they cost no store.
        for (DWORD c = block.left; c <= block.right && c >= block.left; ++c)
          if (!pGrid->GetValueRowCol(r, c).IsEmpty()) pGrid->SetControlTextRowCol(r, c, "", GX_INVALIDATE);
        CGXLongOperation::SetCanAbort(TRUE);
        // Rolling back is offered just while undo is enabled. The user's choice comes back through
        // GetRollbackConfirmedState after the loops.
        CGXLongOperation::SetCanRollback(pGrid->GetParam()->IsUndoEnabled());
        op.DoMessages(bCanceled);
      }
    }
  }
  if (bCanceled && CGXLongOperation::GetRollbackConfirmedState())
    pGrid->Rollback();
  else
    pGrid->CommitTrans();
  return !bCanceled;
}

BOOL CGXGridClearCellsImp::ClearCellsInRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bStyles) {
  if (!pGrid->ClearRange(range, bStyles)) return FALSE;
  if (!bStyles) return TRUE;
  const DWORD nRows = pGrid->GetRowCount(), nCols = pGrid->GetColCount();
  // A cell range also counts as whole rows when it spans the columns: in a grid of 10 columns,
  // left 1 and right 10 qualify, right 9 does not.
  const BOOL bWholeRows = range.IsRows() || (range.IsCells() && range.left <= 1 && range.right >= nCols);
  const BOOL bWholeCols = range.IsCols() || (range.IsCells() && range.top <= 1 && range.bottom >= nRows);
  if (range.IsTable() || bWholeRows)
    for (DWORD r = std::max<DWORD>(range.IsRows() ? range.top : 1, 1); r <= std::min(range.bottom, nRows); ++r)
      pGrid->StoreStyleRowCol(r, 0, NULL, gxRemove, gxRowColStyles);
  if (range.IsTable() || bWholeCols)
    for (DWORD c = std::max<DWORD>(range.IsCols() ? range.left : 1, 1); c <= std::min(range.right, nCols); ++c)
      pGrid->StoreStyleRowCol(0, c, NULL, gxRemove, gxRowColStyles);
  // Row styles are kept in column 0 and column styles in row 0, which leaves cell (0, 0) for the
  // style of the whole table.
  if (range.IsTable()) pGrid->StoreStyleRowCol(0, 0, NULL, gxRemove, gxRowColStyles);
  pGrid->Redraw(GX_INVALIDATE, FALSE);
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Registration

namespace {
CGXGridFeature* GXClip_CreateCutPaste() { return new CGXGridCutPasteImp; }
CGXGridFeature* GXClip_CreateClear() { return new CGXGridClearCellsImp; }
CGXGridFeature* GXClip_CreateText() { return new CGXGridTextDataExchangeImp; }
CGXGridFeature* GXClip_CreateStyles() { return new CGXGridStyleDataExchangeImp; }
}  // namespace

void AFXAPI GXRegisterGridClipboard() {
  // The ids are the ones GetFeature is called with in this code. Each creator returns a new
  // object, so features are not shared through these functions.
  GXRegisterGridFeature(gxFeatureCutPaste, GXClip_CreateCutPaste);
  GXRegisterGridFeature(gxFeatureClearCells, GXClip_CreateClear);
  GXRegisterGridFeature(gxFeatureTextExchange, GXClip_CreateText);
  GXRegisterGridFeature(gxFeatureStyleExchange, GXClip_CreateStyles);
}
