// GXFindReplace.cpp - the find and replace feature: the dialog, searching a column cell by
// cell, replacing in the current cell and in the whole column.
#include "GXFindReplace.h"

#include <afxdlgs.h>

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXControl.h"
#include "GXFindReplaceState.h"
#include "GXGridCore.h"
#include "GXLongOperation.h"
#include "GXStyle.h"

namespace {
// Dialog flags: search down, match case, whole word hidden.
const DWORD kFRDown = 0x1, kFRMatchCase = 0x4, kFRHideWholeWord = 0x10000;
// Result bits the dialog reports in m_fr.Flags. OnFindReplaceMessage tests the terminating bit
// before the three actions.
const DWORD kFRFindNext = 0x8, kFRReplace = 0x10, kFRReplaceAll = 0x20, kFRTerminating = 0x40;

// Code page 932 (Shift-JIS) is asked for explicitly, whatever the system code page is. Its trail
// bytes can equal ASCII letters or a backslash, so the scans must step over both bytes of a
// character: in 0x95 0x5C a search for a backslash (0x5C) finds nothing.
BOOL GXFR_IsLead(char ch) { return ::IsDBCSLeadByteEx(932, (BYTE)ch); }

// The state's texts for a new search.
void GXFR_Prepare(GX_FR_STATE* pState, const CString& sFind, BOOL bDown, BOOL bMatchCase) {
  // m_strFind is the text the dialog offers again and OnTextNotFound reports; the matching itself
  // compares with m_strSearch.
  pState->m_strFind = sFind;
  pState->m_bNext = bDown;
  pState->m_bCase = bMatchCase;
  pState->PrepareSearchText();
}

// Searches are run for cells whose composed style is enabled (the standard style is).
BOOL GXFR_Searchable(const CGXStyle& style) { return !style.GetIncludeEnabled() || style.GetEnabled(); }

// Percent of rows done while stepping through a column.
int GXFR_Percent(DWORD nDone, DWORD nTotal) { return (int)((ULONGLONG)nDone * 100 / ((ULONGLONG)nTotal + 1)); }
}  // namespace

int AFXAPI GXFindInCellText(const CString& sText, const CString& sFind, BOOL bMatchCase, int nStart) {
  CString s(sText);
  if (!bMatchCase) s.MakeUpper();
  const int nLen = s.GetLength(), nFind = sFind.GetLength();
  // An empty search text finds nothing; without this test memcmp over zero bytes would report a
  // hit at once.
  if (nFind == 0) return -1;
  LPCSTR p = s;
  // The scan starts at byte 0 even when nStart is larger, because only walking from the beginning
  // shows which bytes are lead bytes. Hits before nStart are passed over by the test in the loop.
  // The check on i + 1 keeps a lead byte that ends the text from stepping past it.
  for (int i = 0; i + nFind <= nLen; i += GXFR_IsLead(p[i]) && i + 1 < nLen ? 2 : 1)
    if (i >= nStart && memcmp(p + i, (LPCSTR)sFind, (size_t)nFind) == 0) return i;
  return -1;
}

// Copies the stretches between hits from the original text and puts the replacement in place of
// each hit. Replacing "aa" by "b" in "aaa" hits at 0 and goes on at 2, where two more bytes no
// longer fit; the tail "a" is appended and the result is "ba". Without a hit sResult is left as it
// was.
BOOL AFXAPI GXReplaceAllInText(const CString& sText, const GX_FR_STATE& state, CString& sResult) {
  const CString& sSearch = state.m_strSearch;
  const int nFind = sSearch.GetLength();
  // An empty search text would match at each position and advance by zero bytes, so the loop below
  // would not end.
  if (nFind == 0) return FALSE;
  CString sScan(sText);
  if (!state.m_bCase) sScan.MakeUpper();
  // The result grows as needed: a cell text of any length is kept whole.
  std::string out;
  out.reserve((size_t)sText.GetLength());
  const int nLen = sScan.GetLength();
  // Hits are located in the scan copy, but the bytes are taken from sText so that the kept text
  // retains its case. This relies on upper-casing leaving the byte length unchanged, since offsets
  // are shared between the two.
  LPCSTR pScan = sScan, pText = sText;
  int nCopied = 0;
  BOOL bFound = FALSE;
  for (int i = 0; i + nFind <= nLen;) {
    if (memcmp(pScan + i, (LPCSTR)sSearch, (size_t)nFind) == 0) {
      out.append(pText + nCopied, (size_t)(i - nCopied));
      out.append((LPCSTR)state.m_strReplace, (size_t)state.m_strReplace.GetLength());
      // Continues behind the hit in the original text, so a replacement that itself contains the
      // search text is not replaced again.
      i += nFind;
      nCopied = i;
      bFound = TRUE;
    } else {
      i += GXFR_IsLead(pScan[i]) && i + 1 < nLen ? 2 : 1;
    }
  }
  if (!bFound) return FALSE;
  out.append(pText + nCopied, (size_t)(nLen - nCopied));
  sResult = CString(out.c_str(), (int)out.size());
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// The dialog

void CGXGridFindReplaceImp::ShowFindReplaceDialog(CGXGridCore* pGrid, BOOL bFindOnly) {
  if (pGrid->GetRowCount() == 0 || pGrid->GetColCount() == 0) return;
  GX_FR_STATE* pState = GXGetFindReplaceState();
  pState->m_pActiveGrid = pGrid;
  DWORD nRow, nCol;
  // The search works from the current cell, so one must exist: an existing one is scrolled into
  // view, otherwise the top left visible cell is made current, limited to the last row and column.
  if (pGrid->GetCurrentCell(nRow, nCol))
    pGrid->ScrollCellInView(nRow, nCol, GX_UPDATENOW);
  else
    pGrid->SetCurrentCell(std::min(pGrid->GetTopRow(), pGrid->GetRowCount()),
                          std::min(pGrid->GetLeftCol(), pGrid->GetColCount()), 42);
  // Text selected in the current cell is proposed as the search text; with no selection the last
  // search text is offered.
  CString sFind;
  if (CGXControl* pControl = pGrid->GetCurrentCell(nRow, nCol) ? pGrid->GetCurrentCellControl() : NULL)
    pControl->GetSelectedText(sFind);
  if (sFind.IsEmpty()) sFind = pState->m_strFind;

  CFindReplaceDialog* pOpen = pState->m_pFindReplaceDlg;
  if (pOpen != NULL && ::IsWindow(pOpen->m_hWnd)) {
    // An open dialog of the same kind is only brought to the front. It keeps its first parent,
    // while m_pActiveGrid above already names the new grid.
    if (pState->m_bFindOnly == bFindOnly) {
      pOpen->SetActiveWindow();
      pOpen->ShowWindow(SW_SHOW);
      return;
    }
    // The other kind closes; the new dialog keeps the texts.
    pOpen->SendMessage(WM_CLOSE);
    pState->m_pFindReplaceDlg = NULL;
  }
  CWnd* pParent = pGrid->GridWnd();
  pState->m_hWndOwner = pParent != NULL ? pParent->GetSafeHwnd() : NULL;
  DWORD dwFlags = kFRHideWholeWord;
  if (pState->m_bNext) dwFlags |= kFRDown;
  if (pState->m_bCase) dwFlags |= kFRMatchCase;
  // Allocated on the heap because the dialog is modeless: it outlives this call, and MFC's
  // CFindReplaceDialog deletes itself when its window is destroyed.
  auto* pDlg = new CFindReplaceDialog;
  if (!pDlg->Create(bFindOnly, sFind, pState->m_strReplace, dwFlags, pParent)) {
    delete pDlg;
    pState->m_pFindReplaceDlg = NULL;
    return;
  }
  pState->m_pFindReplaceDlg = pDlg;
  pState->m_bFindOnly = bFindOnly;
}

void CGXGridFindReplaceImp::OnFindReplaceMessage(CGXGridCore* pGrid, CFindReplaceDialog* pDialog) {
  GX_FR_STATE* pState = GXGetFindReplaceState();
  if (pDialog == NULL) return;
  // The message can arrive at the grid that was the dialog's parent although another grid has
  // since been made active. It is handed on to that grid, which finds itself active and handles it
  // here without forwarding again.
  if (pState->m_pActiveGrid != NULL && pState->m_pActiveGrid != pGrid) {
    CGXGridCore* pTarget = pState->m_pActiveGrid;
    if (CWnd* pWnd = pTarget->GridWnd())
      if (pWnd->GetSafeHwnd() != NULL) ::SetActiveWindow(pWnd->GetSafeHwnd());
    pTarget->OnFindReplaceMessage(pDialog);
    return;
  }
  const DWORD f = pDialog->m_fr.Flags;
  if (f & kFRTerminating) {
    // Forgetting the pointer makes the next ShowFindReplaceDialog create a new dialog instead of
    // using one that is closing.
    pState->m_pFindReplaceDlg = NULL;
    return;
  }
  const BOOL bDown = (f & kFRDown) != 0, bCase = (f & kFRMatchCase) != 0;
  if (f & kFRFindNext) {
    pGrid->FindNextText(pDialog->GetFindString(), bDown, bCase);
  } else if (f & kFRReplace) {
    pGrid->ReplaceSelection(pDialog->GetFindString(), bDown, bCase, pDialog->GetReplaceString());
  } else if (f & kFRReplaceAll) {
    // Makes ReplaceAllText open a transaction, so a cancel can be rolled back instead of being
    // thrown to the caller.
    pState->m_bTransaction = TRUE;
    pGrid->ReplaceAllText(pDialog->GetFindString(), pDialog->GetReplaceString(), bCase);
  }
}

// ---------------------------------------------------------------------------------------
// Searching

BOOL CGXGridFindReplaceImp::FindNextText(CGXGridCore* pGrid, const CString& sFind, BOOL bDown, BOOL bMatchCase) {
  if (pGrid->GetRowCount() == 0 || pGrid->GetColCount() == 0) return FALSE;
  GXFR_Prepare(GXGetFindReplaceState(), sFind, bDown, bMatchCase);
  return FindNext(pGrid, TRUE);
}

BOOL CGXGridFindReplaceImp::FindNext(CGXGridCore* pGrid, BOOL bSetCell) {
  DWORD nRow, nCol;
  if (!pGrid->GetCurrentCell(nRow, nCol)) return FALSE;
  GX_FR_STATE* pState = GXGetFindReplaceState();
  CGXLongOperation op;
  BOOL bFound = FALSE;
  // Asks the current cell's control for a further hit. The default, FindTextInCell, answers FALSE
  // for the current cell here, so such a control lets the search move on to the next cells.
  if (CGXControl* pControl = pGrid->GetCurrentCellControl())
    bFound = pControl->FindText(pState, nRow, nCol, FALSE, bSetCell);
  if (!bFound) bFound = FindNextCell(pGrid, nRow, nCol, bSetCell);
  if (!bFound) pGrid->OnTextNotFound(pState->m_strFind);
  return bFound;
}

BOOL CGXGridFindReplaceImp::FindNextCell(CGXGridCore* pGrid, DWORD& nRow, DWORD& nCol, BOOL bSetCell) {
  GX_FR_STATE* pState = GXGetFindReplaceState();
  const BOOL bDown = pState->m_bNext;
  CGXLongOperation op;
  op.SetStatusText("Searching values ...", FALSE);
  const DWORD nStart = nRow;
  // Number of rows ahead, for the percentage: from row 10 of 100 it is 90 downwards and 10
  // upwards. The std::min keeps the unsigned difference from wrapping when the start lies past the
  // last row.
  const DWORD nTotal = bDown ? pGrid->GetRowCount() - std::min(nStart, pGrid->GetRowCount()) : nStart;
  DWORD nDone = 0;
  // The start row itself is left out. Upwards from row 1 gives 0 and downwards from the last row
  // gives a row past the count; both end the loop before its first pass.
  DWORD r = bDown ? nRow + 1 : nRow - 1;
  CGXStyle* pStyle = pGrid->CreateStyle();
  BOOL bFound = FALSE;
  while (r != 0 && r <= pGrid->GetRowCount()) {
    // Messages are handled at most once per 100 rows, and then only when the display is due, to
    // keep the loop fast. After 100 rows of 399 the percentage is 100 * 100 / 400 = 25. A cancel
    // leaves the loop with nothing found.
    if (++nDone % 100 == 0 && op.IsDisplayDue()) {
      CGXLongOperation::SetPercentDone(GXFR_Percent(nDone, nTotal));
      BOOL bCanceled = FALSE;
      op.DoMessages(bCanceled);
      if (bCanceled) break;
    }
    // One style object serves all rows and is emptied first, so that settings of the previous row
    // do not stay in it.
    pStyle->Free();
    pGrid->ComposeStyleRowCol(r, nCol, pStyle, TRUE);
    // Lends the composed style to FindTextInCell, which would otherwise compose it a second time.
    // It is taken back right after the call because the style is reused and finally recycled.
    pState->m_pStyle = pStyle;
    CGXControl* pControl = GXFR_Searchable(*pStyle) ? pGrid->GetRegisteredControl(pStyle->GetControl()) : NULL;
    bFound = pControl != NULL && pControl->FindText(pState, r, nCol, FALSE, bSetCell);
    pState->m_pStyle = NULL;
    if (bFound) {
      nRow = r;
      break;
    }
    r = bDown ? r + 1 : r - 1;
    // The loop condition reads the row count anew on each pass, so rows that become available
    // through this call are searched too.
    if (bDown) pGrid->OnTestRowColAvailable(r, 0);
  }
  pGrid->RecycleStyle(pStyle);
  return bFound;
}

BOOL CGXGridFindReplaceImp::FindTextInCell(CGXControl* pControl, const void* pv, DWORD nRow, DWORD nCol,
                                           BOOL bCurrentPos, BOOL bSetCell) {
  const auto* pState = static_cast<const GX_FR_STATE*>(pv);
  CGXGridCore* pGrid = pControl->Grid();
  // The current cell's own editor searches it.
  if (!bCurrentPos && pGrid->IsCurrentCell(nRow, nCol)) return FALSE;
  CString sText;
  if (pState->m_pStyle != NULL) {
    pControl->GetControlText(sText, nRow, nCol, NULL, *pState->m_pStyle);
  } else {
    CGXStyle* pStyle = pGrid->CreateStyle();
    pGrid->ComposeStyleRowCol(nRow, nCol, pStyle, TRUE);
    pControl->GetControlText(sText, nRow, nCol, NULL, *pStyle);
    pGrid->RecycleStyle(pStyle);
  }
  // It is enough to know that the cell contains the text, so the search starts at byte 0 and the
  // position is dropped.
  if (GXFindInCellText(sText, pState->m_strSearch, pState->m_bCase, 0) < 0) return FALSE;
  if (bSetCell) pGrid->SetCurrentCell(nRow, nCol, 10);
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Replacing

BOOL CGXGridFindReplaceImp::ReplaceSelection(CGXGridCore* pGrid, const CString& sFind, BOOL bDown, BOOL bMatchCase,
                                             const CString& sReplace) {
  DWORD nRow, nCol;
  if (pGrid->GetRowCount() == 0 || pGrid->GetColCount() == 0 || !pGrid->GetCurrentCell(nRow, nCol)) return FALSE;
  GX_FR_STATE* pState = GXGetFindReplaceState();
  GXFR_Prepare(pState, sFind, bDown, bMatchCase);
  pState->m_strReplace = sReplace;
  CGXLongOperation op;
  CGXControl* pControl = pGrid->GetCurrentCellControl();
  BOOL bFound = FALSE;
  // With bCurrentPos TRUE this asks whether the current position is a hit. If it is not, nothing
  // is replaced and the call just moves on to the next occurrence below.
  if (pControl != NULL && pControl->FindText(pState, nRow, nCol, TRUE, TRUE)) {
    pControl->ReplaceSel(pState->m_strReplace);
    // The next occurrence: further on in this cell, else in the following cells.
    bFound = pControl->FindText(pState, nRow, nCol, FALSE, FALSE) || pControl->FindText(pState, nRow, nCol, FALSE, TRUE);
  }
  if (!bFound) bFound = FindNextCell(pGrid, nRow, nCol, TRUE);
  if (!bFound) pGrid->OnTextNotFound(pState->m_strFind);
  return bFound;
}

BOOL CGXGridFindReplaceImp::ReplaceAllInCell(CGXControl* pControl, const void* pv, DWORD nRow, DWORD nCol) {
  const auto* pState = static_cast<const GX_FR_STATE*>(pv);
  CGXGridCore* pGrid = pControl->Grid();
  CGXStyle* pOwn = NULL;
  const CGXStyle* pStyle = pState->m_pStyle;
  // During ReplaceAllText the state carries the style already composed for this cell; a call from
  // elsewhere composes its own. Only the own one is recycled at the end, since the other belongs
  // to the caller.
  if (pStyle == NULL) {
    pOwn = pGrid->CreateStyle();
    pGrid->ComposeStyleRowCol(nRow, nCol, pOwn, TRUE);
    pStyle = pOwn;
  }
  CString sText, sNew;
  pControl->GetControlText(sText, nRow, nCol, NULL, *pStyle);
  const BOOL bReplaced = GXReplaceAllInText(sText, *pState, sNew);
  if (bReplaced) pGrid->SetControlTextRowCol(nRow, nCol, sNew, 2, pStyle);
  if (pOwn != NULL) pGrid->RecycleStyle(pOwn);
  return bReplaced;
}

BOOL CGXGridFindReplaceImp::ReplaceAllText(CGXGridCore* pGrid, const CString& sFind, const CString& sReplace,
                                           BOOL bMatchCase) {
  DWORD nRow, nCol;
  if (pGrid->GetRowCount() == 0 || pGrid->GetColCount() == 0 || !pGrid->GetCurrentCell(nRow, nCol)) return FALSE;
  GX_FR_STATE* pState = GXGetFindReplaceState();
  // The direction is fixed to down: the loop runs from the current row, that cell included, to the
  // last row.
  GXFR_Prepare(pState, sFind, TRUE, bMatchCase);
  pState->m_strReplace = sReplace;
  // Read once, so that the begin, the rollback and the commit below all follow the same answer
  // even if the state changes during the loop.
  const BOOL bTrans = pState->m_bTransaction;
  BOOL bFound = FALSE, bCanceled = FALSE, bRollback = FALSE;
  {
    CGXLongOperation op;
    op.SetStatusText("Replacing values ...", FALSE);
    CGXLongOperation::SetCanRollback(TRUE);
    CGXLongOperation::SetLockedState(TRUE);
    if (bTrans) pGrid->BeginTrans("Replace All");
    CGXStyle* pStyle = pGrid->CreateStyle();
    // The current row counts as well: from row 10 of 100 there are 91 rows.
    const DWORD nTotal = pGrid->GetRowCount() - nRow + 1;
    try {
      for (DWORD r = nRow, nDone = 0; r <= pGrid->GetRowCount(); ++r) {
        if (++nDone % 100 == 0 && op.IsDisplayDue()) {
          CGXLongOperation::SetPercentDone(GXFR_Percent(nDone, nTotal));
          op.DoMessages(bCanceled);
          if (bCanceled) break;
        }
        pStyle->Free();
        pGrid->ComposeStyleRowCol(r, nCol, pStyle, TRUE);
        pState->m_pStyle = pStyle;
        if (CGXControl* pControl = pGrid->GetRegisteredControl(pStyle->GetControl()))
          bFound |= pControl->ReplaceAll(pState, r, nCol);
        pState->m_pStyle = NULL;
        pGrid->OnTestRowColAvailable(r + 1, 0);
      }
    } catch (CUserException* e) {
      // A cancel inside a cell's store ends the replace-all as the loop's own would.
      e->Delete();
      bCanceled = TRUE;
      // The exception skipped the reset in the loop, and the style is recycled next, so the state
      // must not keep pointing to it.
      pState->m_pStyle = NULL;
    }
    pGrid->RecycleStyle(pStyle);
    // Asked while the long operation still exists; the block ends it before any rollback, message
    // or redraw.
    bRollback = bCanceled && CGXLongOperation::GetRollbackConfirmedState();
    CGXLongOperation::SetLockedState(FALSE);
    CGXLongOperation::SetPercentDone(-1);
  }
  if (bCanceled) {
    // Without a transaction there is nothing to roll back here, so the cancel is passed to the
    // caller as a user exception, after the style and the lock have been given back.
    if (!bTrans) AfxThrowUserException();
    // A cancel without a confirmed rollback falls through to the commit, which keeps the cells
    // replaced so far.
    if (bRollback) {
      pGrid->Rollback();
      pGrid->Redraw(GX_INVALIDATE, TRUE);
      return FALSE;
    }
  }
  if (!bFound) pGrid->OnTextNotFound(pState->m_strFind);
  if (bTrans) pGrid->CommitTrans();
  pGrid->Redraw(GX_INVALIDATE, TRUE);
  return bFound;
}

CGXGridFeature* GXFR_Create() { return new CGXGridFindReplaceImp; }

void AFXAPI GXRegisterFindReplace() { GXRegisterGridFeature(gxFeatureFindReplace, GXFR_Create); }
