// SECListItems.cpp - items, sub-items and columns of the list control, and the sorted
// selection array.
#include "SECListCtrl.h"
#include "SECListEdit.h"
#include "SECListTip.h"

// ---- records ---------------------------------------------------------------------------
SECListItem* SECListBaseC::GetItemRecord(int nItem) const {
  // An index outside the list gives NULL, and callers such as SetItem, GetItem and DeleteItems
  // rely on that as their range check.
  if (nItem < 0 || nItem >= m_items.GetSize()) return NULL;
  return (SECListItem*)m_items[nItem];
}

int SECListBaseC::IndexOfRecord(const SECListItem* pItem) const {
  if (pItem == NULL) return -1;
  const int nCount = GetItemCount();
  // The hint counts only if the slot it names still holds this very record, so a stale hint costs
  // a search but can't return a wrong row.
  const int nHint = pItem->m_nRowHint;
  if (nHint >= 0 && nHint < nCount && m_items[nHint] == pItem) return nHint;
  // Rows past the watermark moved since they were placed: number them on the way until
  // the record is met (invariant 7).
  SECListBaseC* pThis = const_cast<SECListBaseC*>(this);
  // The search starts at the watermark because rows below it already carry good hints. Each step
  // numbers one row and moves the watermark past it, so later lookups don't repeat the walk. A
  // record that isn't in the list ends with all rows numbered and -1.
  for (int i = m_nHintsValidTo; i < nCount; ++i) {
    SECListItem* p = (SECListItem*)m_items[i];
    p->m_nRowHint = i;
    pThis->m_nHintsValidTo = i + 1;
    if (p == pItem) return i;
  }
  return -1;
}

SECListColumn* SECListBaseC::GetColumnRecord(int nCol) const {
  if (nCol < 0 || nCol >= m_columns.GetSize()) return NULL;
  return (SECListColumn*)m_columns[nCol];
}

// A column's position and its sub-item number are separate things: the position orders the
// headers, the sub-item number says which text of a row is shown. A missing column gives -1.
int SECListBaseC::GetColumnSubItem(int nCol) const {
  SECListColumn* pCol = GetColumnRecord(nCol);
  return pCol != NULL ? pCol->m_nSubItem : -1;
}

void SECListBaseC::SetOwnedText(LPSTR& pszDst, LPCSTR pszSrc) {
  // LPSTR_TEXTCALLBACKA is a marker value, not heap memory, so it must not reach delete[]. The old
  // buffer is freed before pszSrc is read, so pszSrc must not point into it.
  if (pszDst != NULL && pszDst != LPSTR_TEXTCALLBACKA) delete[] pszDst;
  if (pszSrc == LPSTR_TEXTCALLBACKA) {
    pszDst = LPSTR_TEXTCALLBACKA;
  } else if (pszSrc == NULL) {
    pszDst = NULL;
  } else {
    const size_t n = strlen(pszSrc);
    // The extra byte holds the terminator, which the memcpy of n + 1 bytes brings along.
    pszDst = new char[n + 1];
    memcpy(pszDst, pszSrc, n + 1);
  }
}

void SECListBaseC::InitItemRecord(SECListItem* pItem) {
  while (pItem->m_subItems.GetSize() < m_nSubItemSlots) pItem->m_subItems.Add(new SECListSubItem);
}

SECListItem* SECListBaseC::NewItemRecord() {
  SECListItem* pItem = new SECListItem;
  InitItemRecord(pItem);
  return pItem;
}

void SECListBaseC::AddSubItems(int nSubItem) {
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
    SECListItem* pItem = (SECListItem*)m_items[i];
    // Sub-items count from 1 because sub-item 0 is the item's own text, so sub-item n sits at
    // index n - 1. A row with fewer entries gets the new one at its end: sub-item 3 asks for index
    // 2, but a row with one entry takes it at index 1. The caller raises m_nSubItemSlots itself.
    const INT_PTR nAt = nSubItem - 1 < pItem->m_subItems.GetSize() ? nSubItem - 1 : pItem->m_subItems.GetSize();
    pItem->m_subItems.InsertAt(nAt, new SECListSubItem);
    pItem->m_bNeedsMeasure = TRUE;
  }
}

void SECListBaseC::RemoveSubItems(int nSubItem) {
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
    SECListItem* pItem = (SECListItem*)m_items[i];
    // Sub-item 0 has no slot to remove, and a row may hold fewer entries than the number asked
    // for. Such rows are only marked for measuring.
    if (nSubItem >= 1 && nSubItem <= pItem->m_subItems.GetSize()) {
      delete (SECListSubItem*)pItem->m_subItems[nSubItem - 1];
      pItem->m_subItems.RemoveAt(nSubItem - 1);
    }
    pItem->m_bNeedsMeasure = TRUE;
  }
}

// ---- selection array (invariant 1) -----------------------------------------------------
BOOL SECListBaseC::FindSelection(int nIndex, int* pPos) const {
  // This is a lower-bound search: it stops at the first entry not less than nIndex, which is also
  // where nIndex would have to be inserted. With {2, 5, 9} and nIndex 6, the probe at 5 moves lo
  // to 2, the probe at 9 moves hi to 2, so *pPos is 2 and the result is FALSE.
  const DWORD* p = m_selection.GetData();
  int lo = 0, hi = (int)m_selection.GetSize();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if ((int)p[mid] < nIndex)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (pPos != NULL) *pPos = lo;
  return lo < m_selection.GetSize() && (int)p[lo] == nIndex;
}

BOOL SECListBaseC::AddSelection(int nIndex) {
  // An index above the last entry is appended without a search, which keeps selecting rows in
  // ascending order cheap. The result is TRUE only if the selection really changed; SetItem uses
  // it to decide about redrawing.
  const INT_PTR n = m_selection.GetSize();
  if (n == 0 || (int)m_selection[n - 1] < nIndex) {
    m_selection.Add((DWORD)nIndex);
    return TRUE;
  }
  int nPos = 0;
  if (FindSelection(nIndex, &nPos)) return FALSE;
  m_selection.InsertAt(nPos, (DWORD)nIndex);
  return TRUE;
}

BOOL SECListBaseC::RemoveSelection(int nIndex) {
  int nPos = 0;
  // Removing an index that isn't selected changes nothing and returns FALSE, so SetItem sees no
  // change.
  if (!FindSelection(nIndex, &nPos)) return FALSE;
  m_selection.RemoveAt(nPos);
  return TRUE;
}

BOOL SECListBaseC::IsItemSelected(int nItem) const { return nItem >= 0 && FindSelection(nItem, NULL); }

// ---- items -----------------------------------------------------------------------------
int SECListBaseC::InsertItemRecord(int nItem, SECListItem* pItem) { return InsertItemRecords(nItem, &pItem, 1); }

int SECListBaseC::InsertItemRecords(int nItem, SECListItem* const* ppItems, int nCount) {
  // Any index outside 0 to the count means append. Callers must therefore use the returned row,
  // not the one they passed.
  if (nItem < 0 || nItem > m_items.GetSize()) nItem = (int)m_items.GetSize();
  if (nCount <= 0) return nItem;
  // The gap for the whole block is opened at once, so the rows behind it move a single time. The
  // data pointer is fetched afterwards because InsertAt may reallocate the array.
  m_items.InsertAt(nItem, (void*)NULL, nCount);
  void** pData = m_items.GetData();
  for (int k = 0; k < nCount; ++k) {
    pData[nItem + k] = ppItems[k];
    ppItems[k]->m_nRowHint = nItem + k;
    ppItems[k]->m_nMeasureGen = m_nLayoutGen;
  }
  RowsChangedFrom(nItem);
  // Stored row indexes at or behind the insertion point follow their rows. An index of -1 stays as
  // it is because nItem is never negative here.
  if (m_nFocusItem >= nItem) m_nFocusItem += nCount;
  if (m_nDropHilite >= nItem) m_nDropHilite += nCount;
  if (m_nAnchorItem >= nItem) m_nAnchorItem += nCount;
  if (m_nEditItem >= nItem) m_nEditItem += nCount;
  int nPos = 0;
  // FindSelection gives the first selected row at or behind nItem. Adding the same count to every
  // entry from there keeps the array sorted: two rows inserted at 4 turn {1, 4, 7} into {1, 6, 9}.
  FindSelection(nItem, &nPos);
  DWORD* p = m_selection.GetData();
  for (INT_PTR i = nPos; i < m_selection.GetSize(); ++i) p[i] += (DWORD)nCount;
  // Records may come from callers that haven't given them sub-items, so each is filled up to the
  // current number of slots.
  for (int k = 0; k < nCount; ++k) InitItemRecord(ppItems[k]);
  // If no row has the focus, row 0 gets it, even when the new rows went in elsewhere.
  if (m_nFocusItem < 0) SetFocusItem(0, TRUE);
  return nItem;
}

int SECListBaseC::InsertItem(const LVITEMA* pItem) {
  if (pItem == NULL) return -1;
  // An empty record goes into the list first and is filled afterwards, because SetItem finds its
  // record by row and keeps selection and focus by row index.
  SECListItem* pRec = NewItemRecord();
  const int nItem = InsertItemRecord(pItem->iItem, pRec);
  // The copy carries the row actually used, which may differ from the requested one, and sub-item
  // 0, so that the text always lands in the main column.
  LVITEMA lvi = *pItem;
  lvi.iItem = nItem;
  lvi.iSubItem = 0;
  SetItem(&lvi, m_bAutoLayout);
  if (m_bAutoLayout && m_hWnd != NULL) RecalcLayout();
  return nItem;
}

int SECListBaseC::InsertItem(UINT nMask, int nItem, LPCSTR lpszText, UINT nState, UINT nStateMask, int nImage,
                             LPARAM lParam) {
  LVITEMA lvi;
  memset(&lvi, 0, sizeof(lvi));
  lvi.mask = nMask;
  lvi.iItem = nItem;
  lvi.pszText = (LPSTR)lpszText;
  lvi.state = nState;
  lvi.stateMask = nStateMask;
  lvi.iImage = nImage;
  lvi.lParam = lParam;
  return InsertItem(&lvi);
}

int SECListBaseC::InsertItem(int nItem, LPCSTR lpszText, int nImage) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszText, 0, 0, nImage, 0);
}

int SECListBaseC::InsertItem(int nItem, LPCSTR lpszText) { return InsertItem(LVIF_TEXT, nItem, lpszText, 0, 0, 0, 0); }

int SECListBaseC::InsertItemAfter(SECListItem* pRef, const LVITEMA* pItem) {
  LVITEMA lvi = *pItem;
  // With no reference the item goes to the top. A reference that isn't in the list gives -1 + 1 =
  // 0 and ends up there too.
  lvi.iItem = pRef != NULL ? IndexOfRecord(pRef) + 1 : 0;
  return InsertItem(&lvi);
}

int SECListBaseC::InsertItemBefore(SECListItem* pRef, const LVITEMA* pItem) {
  LVITEMA lvi = *pItem;
  const int n = pRef != NULL ? IndexOfRecord(pRef) : 0;
  // A reference that isn't found must be turned into 0 here, because InsertItemRecords reads a
  // negative row as append.
  lvi.iItem = n < 0 ? 0 : n;
  return InsertItem(&lvi);
}

BOOL SECListBaseC::SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszText, int nImage, UINT nState,
                           UINT nStateMask, LPARAM lParam) {
  LVITEMA lvi;
  memset(&lvi, 0, sizeof(lvi));
  lvi.mask = nMask;
  lvi.iItem = nItem;
  lvi.iSubItem = nSubItem;
  lvi.pszText = (LPSTR)lpszText;
  lvi.iImage = nImage;
  lvi.state = nState;
  lvi.stateMask = nStateMask;
  lvi.lParam = lParam;
  return SetItem(&lvi, TRUE);
}

BOOL SECListBaseC::SetItem(const LVITEMA* pItem, BOOL bRedraw) {
  SECListItem* pRec = pItem != NULL ? GetItemRecord(pItem->iItem) : NULL;
  if (pRec == NULL) return FALSE;
  const int nItem = pItem->iItem;
  // LVIF_DI_SETITEM says that the value is to be stored in the item, so it may replace a callback
  // marker that a plain write leaves alone.
  const BOOL bDI = (pItem->mask & LVIF_DI_SETITEM) != 0;
  UINT nUntold = 0;
  BOOL bChanged = FALSE, bDropChanged = FALSE;
  if (pItem->mask & LVIF_TEXT) {
    LPSTR* ppsz = &pRec->m_pszText;
    BOOL bCallbackSet = TRUE;
    if (pItem->iSubItem > 0) {
      SECListSubItem* pSub = pRec->GetSubItem(pItem->iSubItem);
      ppsz = pSub != NULL ? &pSub->m_pszText : NULL;
      if (pSub != NULL) {
        // A sub-item that holds the marker counts as owner-supplied only if the marker was set
        // through SetItem. Without that flag, plain text replaces the marker. The flag is read
        // before it is set, so this call is judged by the earlier state.
        bCallbackSet = pSub->m_bCallbackSet;
        if (pItem->pszText == LPSTR_TEXTCALLBACKA) pSub->m_bCallbackSet = TRUE;
      }
    }
    if (ppsz != NULL) {
      // When the owner supplies the text, a plain write keeps the marker and is passed on through
      // OnSetDispInfo below; storing it would cut the owner off from later requests.
      if (*ppsz == LPSTR_TEXTCALLBACKA && bCallbackSet && pItem->pszText != LPSTR_TEXTCALLBACKA && !bDI) {
        nUntold |= LVIF_TEXT;
      } else {
        SetOwnedText(*ppsz, pItem->pszText);
        // The old and new texts aren't compared, so setting the same text again still leads to
        // measuring and redrawing.
        pRec->m_bNeedsMeasure = TRUE;
        bChanged = TRUE;
      }
    }
  }
  if (pItem->mask & LVIF_IMAGE) {
    // The image follows the same rule as the text: a callback image stays a callback, and the new
    // index only goes to the owner.
    if (pRec->m_nImage == I_IMAGECALLBACK && !bDI) {
      nUntold |= LVIF_IMAGE;
    } else if (pRec->m_nImage != pItem->iImage) {
      pRec->m_nImage = pItem->iImage;
      pRec->m_bNeedsMeasure = TRUE;
      bChanged = TRUE;
    }
  }
  if (pItem->mask & LVIF_STATE) {
    // Selection, focus and drop highlight aren't kept in the record but in the selection array and
    // in two row indexes. This makes focus and highlight unique by design: setting one on a row
    // takes it from the previous row.
    const UINT nMask = pItem->stateMask;
    if (nMask & LVIS_SELECTED)
      bChanged |= (pItem->state & LVIS_SELECTED) ? AddSelection(nItem) : RemoveSelection(nItem);
    if (nMask & LVIS_FOCUSED) {
      if (pItem->state & LVIS_FOCUSED) {
        if (m_nFocusItem != nItem) bChanged = TRUE, m_nFocusItem = nItem;
      } else if (m_nFocusItem == nItem) {
        m_nFocusItem = -1;
        bChanged = TRUE;
      }
    }
    if (nMask & LVIS_DROPHILITED) {
      if (pItem->state & LVIS_DROPHILITED) {
        if (m_nDropHilite != nItem) bDropChanged = TRUE, m_nDropHilite = nItem;
      } else if (m_nDropHilite == nItem) {
        m_nDropHilite = -1;
        bDropChanged = TRUE;
      }
    }
    // The remaining state bits live in the record, and only those in the mask change. A stored
    // 0x1004 with mask 0xF000 and state 0x2000 becomes 0x2004.
    const UINT nOther = nMask & ~(UINT)(LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED);
    const UINT nNew = (pRec->m_nState & ~nOther) | (pItem->state & nOther);
    if (nNew != pRec->m_nState) pRec->m_nState = nNew, bChanged = TRUE;
  }
  if (pItem->mask & LVIF_PARAM) pRec->m_lParam = pItem->lParam;
  if (nUntold != 0) {
    // The owner gets a copy whose mask names just the fields that weren't stored here.
    LVITEMA lvi = *pItem;
    lvi.mask = nUntold;
    OnSetDispInfo(&lvi);
  }
  // The row being edited is left out of the redraw, and a change of lParam alone doesn't cause
  // one.
  if (bRedraw && (bChanged || bDropChanged) && nItem != m_nEditItem && m_hWnd != NULL)
    RedrawItem(nItem, FALSE, FALSE, FALSE, bDropChanged);
  return TRUE;
}

BOOL SECListBaseC::GetItem(LVITEMA* pItem, BOOL bCopyText, BOOL bAskOwner) {
  SECListItem* pRec = pItem != NULL ? GetItemRecord(pItem->iItem) : NULL;
  if (pRec == NULL) return FALSE;
  // Fields whose value must come from the owner are collected here and asked for in a single
  // notification near the end.
  UINT nCallback = 0;
  if (pItem->mask & LVIF_TEXT) {
    LPSTR psz = pRec->m_pszText;
    if (pItem->iSubItem > 0) {
      SECListSubItem* pSub = pRec->GetSubItem(pItem->iSubItem);
      psz = pSub != NULL ? pSub->m_pszText : NULL;
    }
    if (psz == LPSTR_TEXTCALLBACKA) {
      nCallback |= LVIF_TEXT;
      // A caller that doesn't want the owner asked gets the marker itself and can tell from it
      // that the text is a callback.
      if (!bAskOwner) {
        pItem->pszText = LPSTR_TEXTCALLBACKA;
      } else if (pItem->pszText != NULL && pItem->pszText != LPSTR_TEXTCALLBACKA && pItem->cchTextMax > 0) {
        // The buffer is emptied first so that an owner that doesn't answer leaves an empty string
        // rather than old contents.
        pItem->pszText[0] = '\0';
      }
    } else if (bCopyText) {
      if (pItem->pszText != LPSTR_TEXTCALLBACKA) SECListCopyText(pItem->pszText, pItem->cchTextMax, psz ? psz : "");
    } else {
      // Without copying, the caller gets the record's own buffer. It must neither write to nor
      // free it, and the pointer goes stale as soon as SetOwnedText replaces the text.
      pItem->pszText = psz != NULL ? psz : (LPSTR) "";
    }
  }
  if (pItem->mask & LVIF_IMAGE) {
    pItem->iImage = pRec->m_nImage;
    if (pRec->m_nImage == I_IMAGECALLBACK) nCallback |= LVIF_IMAGE;
  }
  if (pItem->mask & LVIF_STATE) {
    if (m_bStateCallback) {
      nCallback |= LVIF_STATE;
    } else {
      // The three states kept outside the record are merged back in, so the caller sees one state
      // word, cut down to the bits in stateMask.
      UINT n = pRec->m_nState;
      if (IsItemSelected(pItem->iItem)) n |= LVIS_SELECTED;
      if (m_nFocusItem == pItem->iItem) n |= LVIS_FOCUSED;
      if (m_nDropHilite == pItem->iItem) n |= LVIS_DROPHILITED;
      pItem->state = n & pItem->stateMask;
    }
  }
  // The owner needs lParam to recognise its item, so it is filled for a callback even if the
  // caller didn't ask for it.
  if ((pItem->mask & LVIF_PARAM) || nCallback != 0) pItem->lParam = pRec->m_lParam;
  if (bAskOwner && nCallback != 0) {
    LVITEMA lvi = *pItem;
    lvi.mask = nCallback;
    NotifyGetDispInfo(&lvi);
    if (nCallback & LVIF_TEXT) {
      // The owner may answer with its own pointer or fill our buffer; either way the
      // caller gets a bounded, terminated copy.
      if (lvi.pszText != pItem->pszText && pItem->pszText != NULL && pItem->pszText != LPSTR_TEXTCALLBACKA &&
          pItem->cchTextMax > 0)
        SECListCopyText(pItem->pszText, pItem->cchTextMax, lvi.pszText);
      else if (pItem->pszText != NULL && pItem->cchTextMax > 0 && pItem->pszText != LPSTR_TEXTCALLBACKA)
        pItem->pszText[pItem->cchTextMax - 1] = '\0';
    }
    if (nCallback & LVIF_IMAGE) pItem->iImage = lvi.iImage;
    if (nCallback & LVIF_STATE) pItem->state = lvi.state & pItem->stateMask;
    // The owner's wish to have its answer stored is only handed on. Nothing is stored here; that
    // is left to the caller.
    pItem->mask |= (lvi.mask & LVIF_DI_SETITEM);
  }
  return TRUE;
}

BOOL SECListBaseC::SetItemStateEx(const LVITEMA* pItem, const SECListStateEx* pStateEx) {
  SECListItem* pRec = (pItem != NULL && pStateEx != NULL) ? GetItemRecord(pItem->iItem) : NULL;
  if (pRec == NULL) return FALSE;
  // Only bits in dwMask change: the others keep their stored value, and state bits outside the
  // mask are dropped.
  const DWORD dwNew = (pRec->m_dwStateEx & ~pStateEx->dwMask) | (pStateEx->dwState & pStateEx->dwMask);
  if (dwNew != pRec->m_dwStateEx) {
    pRec->m_dwStateEx = dwNew;
    if (m_hWnd != NULL) RedrawItem(pItem->iItem, !HasListStyleEx(SEC_LVS_EX_FULLROWSELECT));
  }
  if (m_hWnd != NULL) {
    // The row is measured again even if no bit changed. The redraw above runs before this
    // measurement, the one below after it.
    pRec->m_bNeedsMeasure = TRUE;
    MeasureItemAt(pItem->iItem);
    if (pItem->iItem != m_nEditItem) RedrawItem(pItem->iItem, TRUE);
  }
  return TRUE;
}

BOOL SECListBaseC::GetItemStateEx(const LVITEMA* pItem, SECListStateEx* pStateEx, BOOL bAskOwner) {
  SECListItem* pRec = (pItem != NULL && pStateEx != NULL) ? GetItemRecord(pItem->iItem) : NULL;
  if (pRec == NULL) return FALSE;
  // In callback mode the stored extended state isn't used, and if the owner isn't to be asked,
  // dwState stays as the caller passed it.
  if (m_bStateExCallback) {
    pStateEx->dwFlags = 1;
    if (bAskOwner) OnGetStateEx(pItem, pStateEx);
  } else {
    pStateEx->dwState = pRec->m_dwStateEx & pStateEx->dwMask;
  }
  return TRUE;
}

BOOL SECListBaseC::SetItemText(int nItem, int nSubItem, LPCSTR lpszText) {
  return SetItem(nItem, nSubItem, LVIF_TEXT, lpszText, 0, 0, 0, 0);
}

int SECListBaseC::GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) {
  // The buffer is emptied before anything can fail, so a missing item leaves an empty string and a
  // length of 0.
  if (lpszText != NULL && nLen > 0) lpszText[0] = '\0';
  LVITEMA lvi;
  memset(&lvi, 0, sizeof(lvi));
  lvi.mask = LVIF_TEXT;
  lvi.iItem = nItem;
  lvi.iSubItem = nSubItem;
  lvi.pszText = lpszText;
  lvi.cchTextMax = nLen;
  if (lpszText == NULL || nLen <= 0 || !GetItem(&lvi, TRUE, TRUE)) return 0;
  return (int)strlen(lpszText);
}

CString SECListBaseC::GetItemTextString(int nItem, int nSubItem) {
  // m_pszTextBuf is shared by all calls, but the returned CString has its own copy and survives
  // the next one. SEC_LIST_TEXTBUF limits the length.
  GetItemText(nItem, nSubItem, m_pszTextBuf, SEC_LIST_TEXTBUF);
  return CString(m_pszTextBuf);
}

BOOL SECListBaseC::SetItemState(int nItem, UINT nState, UINT nMask) {
  return SetItem(nItem, 0, LVIF_STATE, NULL, 0, nState, nMask, 0);
}

UINT SECListBaseC::GetItemState(int nItem, UINT nMask) {
  LVITEMA lvi;
  memset(&lvi, 0, sizeof(lvi));
  lvi.mask = LVIF_STATE;
  lvi.iItem = nItem;
  lvi.stateMask = nMask;
  // A result of 0 can mean that none of the bits is set or that the row doesn't exist.
  return GetItem(&lvi, FALSE, FALSE) ? lvi.state : 0;
}

BOOL SECListBaseC::SetItemData(int nItem, DWORD_PTR dwData) {
  return SetItem(nItem, 0, LVIF_PARAM, NULL, 0, 0, 0, (LPARAM)dwData);
}

DWORD_PTR SECListBaseC::GetItemData(int nItem) {
  SECListItem* pRec = GetItemRecord(nItem);
  // A missing item gives 0, which can't be told apart from a stored 0.
  return pRec != NULL ? (DWORD_PTR)pRec->m_lParam : 0;
}

// The focus or drop-highlight item after deleting [nFirst, nFirst + nCount).
static int MoveForDelete(int n, int nFirst, int nCount, int nNewCount) {
  // Deleting rows 3 and 4 of 10 (nNewCount 8) maps 2 to 2, 3 to 3 (the row that moved up), 4 to 2
  // and 7 to 5. Deleting rows 8 and 9 maps both to 7, the new last row. If everything goes, the
  // result is -1, and an index that was already -1 stays so.
  if (n < nFirst) return n;
  if (n == nFirst) return n >= nNewCount ? nFirst - 1 : n;
  if (n >= nFirst + nCount) return n - nCount;
  return nFirst - 1;
}

BOOL SECListBaseC::DeleteItems(int nFirst, int nCount) {
  if (GetItemRecord(nFirst) == NULL || nCount <= 0) return FALSE;
  // A count that runs past the end is cut to the rows that exist.
  if (nFirst + nCount > GetItemCount()) nCount = GetItemCount() - nFirst;
  // An edit at or behind the first deleted row must end before its row disappears or moves; an
  // edit above it may go on.
  if (m_nEditItem >= nFirst) EndLabelEdit(FALSE);
  m_pTip->Hide();
  if (m_hWnd != NULL) RedrawItem(nFirst > m_nTopIndex ? nFirst - 1 : m_nTopIndex, FALSE, FALSE, TRUE);
  // The notification comes before the records are deleted, so a handler can still read row nFirst.
  NotifyDeleteItem(nFirst);
  for (int i = 0; i < nCount; ++i) delete (SECListItem*)m_items[nFirst + i];
  m_items.RemoveAt(nFirst, nCount);
  RowsChangedFrom(nFirst);
  const int nNew = GetItemCount();
  if (m_nTopIndex > nNew - 1) m_nTopIndex = nNew > 0 ? nNew - 1 : 0;
  m_nFocusItem = MoveForDelete(m_nFocusItem, nFirst, nCount, nNew);
  // A highlight on the first deleted row passes to the row that moves up into its place. If there
  // is none it is cleared, where MoveForDelete would have picked the previous row.
  if (m_nDropHilite != nFirst) m_nDropHilite = MoveForDelete(m_nDropHilite, nFirst, nCount, nNew);
  else if (m_nDropHilite >= nNew) m_nDropHilite = -1;
  m_nAnchorItem = MoveForDelete(m_nAnchorItem, nFirst, nCount, nNew);
  // A pending edit is dropped, not moved along, even if its own row survives.
  if (m_nPendingEditItem >= nFirst) m_nPendingEditItem = -1;
  int nPos = 0;
  // Entries inside the deleted range are cut out and those behind it shifted down. With {1, 3, 4,
  // 8} and rows 3 and 4 deleted, positions 1 and 2 go and 8 becomes 6, giving {1, 6}.
  FindSelection(nFirst, &nPos);
  int nEnd = nPos;
  while (nEnd < m_selection.GetSize() && (int)m_selection[nEnd] < nFirst + nCount) ++nEnd;
  m_selection.RemoveAt(nPos, nEnd - nPos);
  DWORD* p = m_selection.GetData();
  for (INT_PTR i = nPos; i < m_selection.GetSize(); ++i) p[i] -= (DWORD)nCount;
  if (m_selection.GetSize() == 0 && m_nFocusItem >= 0) SetFocusItem(m_nFocusItem, TRUE);
  if (m_hWnd != NULL) RecalcLayout();
  return TRUE;
}

BOOL SECListBaseC::DeleteItemRecord(SECListItem* pItem) {
  const int n = IndexOfRecord(pItem);
  // A record that isn't in the list gives FALSE and changes nothing.
  return n >= 0 && DeleteItems(n, 1);
}

BOOL SECListBaseC::DeleteAllItems() {
  // The edit timer and a running edit are stopped while the items still exist.
  StopEditTimer();
  EndLabelEdit(FALSE);
  m_pTip->Hide();
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) delete (SECListItem*)m_items[i];
  m_items.RemoveAll();
  // No row is numbered any more, so the watermark goes back to the start; IndexOfRecord would
  // otherwise skip rows added later.
  m_nHintsValidTo = 0;
  m_selection.RemoveAll();
  m_nTopIndex = 0;
  m_nFocusItem = m_nAnchorItem = m_nDropHilite = m_nPendingEditItem = -1;
  if (m_hWnd != NULL) {
    RecalcLayout();
    Invalidate(FALSE);
  }
  return TRUE;
}

int SECListBaseC::GetNextItem(int nStart, UINT nFlags) {
  // The low four bits are the state flags. Their LVNI_ values equal the matching LVIS_ values, so
  // they can go straight to GetItemState.
  const UINT nState = nFlags & 0xF;
  const BOOL bBack = (nFlags & (LVNI_ABOVE | LVNI_TOLEFT)) != 0;
  const int nCount = GetItemCount();
  if (nState != 0) {
    if (bBack) {
      // The start row itself is never tested. A forward search from -1 therefore covers the list
      // from row 0, while a backward search from -1 finds nothing.
      for (int i = nStart - 1; i >= 0; --i)
        if (GetItemState(i, nState) != 0) return i;
    } else if (nStart < nCount - 1) {
      // Selected items come straight from the sorted array instead of a walk over all.
      if (nState == LVNI_SELECTED && !m_bStateCallback) {
        int nPos = 0;
        // The lower bound of nStart + 1 is the next selected row. With {2, 5, 9} and nStart 5, the
        // search for 6 stops at position 2 and returns 9.
        FindSelection(nStart + 1, &nPos);
        return nPos < m_selection.GetSize() ? (int)m_selection[nPos] : -1;
      }
      for (int i = nStart + 1; i < nCount; ++i)
        if (GetItemState(i, nState) != 0) return i;
    }
    return -1;
  }
  // Without state flags the neighbouring row is the answer, and -1 marks either end of the list.
  if (bBack) return nStart > 0 ? nStart - 1 : -1;
  return nStart < nCount - 1 ? nStart + 1 : -1;
}

CSize SECListBaseC::GetVirtualSize() { return CSize(GetContentWidth(), GetContentHeight()); }

// ---- columns ---------------------------------------------------------------------------
int SECListBaseC::InsertColumn(SECListColumn* pColumn, int nCol, BOOL bRedraw) {
  // The list takes over the column: DeleteColumn and DeleteAllColumns delete it, so it must have
  // been created with new.
  if (pColumn == NULL) return -1;
  const int nCount = GetColumnCount();
  if (nCol < 0 || nCol > nCount) nCol = nCount;
  EndLabelEdit(TRUE);
  m_pTip->Hide();
  if (nCol == 0) {
    // The main column is always left-aligned; of the caller's format only LVCFMT_BITMAP_ON_RIGHT
    // is kept.
    pColumn->m_nFormat = LVCFMT_LEFT | (pColumn->m_nFormat & LVCFMT_BITMAP_ON_RIGHT);
    if (nCount > 0) {
      // The new main column takes sub-item 0; the old main column's texts move into a
      // sub-item slot of their own so that every text stays under its header.
      for (int i = 0; i < nCount; ++i) ++GetColumnRecord(i)->m_nSubItem;
      // Raising the slot count makes items created later match the rows converted below.
      ++m_nSubItemSlots;
      for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        SECListItem* pItem = (SECListItem*)m_items[i];
        SECListSubItem* pSub = new SECListSubItem;
        // The text pointer is moved, not copied. The item's own pointer must be cleared, or two
        // records would own the same buffer.
        pSub->m_pszText = pItem->m_pszText;
        pItem->m_pszText = NULL;
        pItem->m_subItems.InsertAt(0, pSub);
        pItem->m_bNeedsMeasure = TRUE;
      }
    }
    pColumn->m_nSubItem = 0;
  } else if (pColumn->m_nSubItem < 0 || pColumn->m_nSubItem > m_nSubItemSlots || pColumn->m_nSubItem == 0) {
    // A sub-item number that is 0, negative or above the slot count asks for a new sub-item,
    // numbered like the column's position. Inserting at 1 among sub-items 0, 1, 2 moves the later
    // ones to 2 and 3 and frees 1. A number from 1 to the slot count shows an existing sub-item
    // instead and adds no slot.
    const int nSub = nCol;
    for (int i = nCol; i < nCount; ++i) {
      SECListColumn* p = GetColumnRecord(i);
      if (p->m_nSubItem >= nSub) ++p->m_nSubItem;
    }
    AddSubItems(nSub);
    pColumn->m_nSubItem = nSub;
    ++m_nSubItemSlots;
  }
  // A width of -1 stands for not given, as the LVCOLUMNA version passes it when LVCF_WIDTH is
  // missing.
  if (pColumn->m_cx == -1) pColumn->m_cx = 10;
  m_columns.InsertAt(nCol, pColumn);
  if (bRedraw && m_bAutoLayout && m_hWnd != NULL) {
    if (HasListStyleEx(SEC_LVS_EX_FITCOLUMNS)) FitColumns();
    RecalcAll();
    Invalidate(FALSE);
  } else if (m_hWnd != NULL && bRedraw) {
    Invalidate(FALSE);
  }
  return nCol;
}

int SECListBaseC::InsertColumn(int nCol, LPCSTR lpszText, int nFormat, int cx, int nSubItem, int nImage,
                               BOOL bRedraw) {
  SECListColumn* p = new SECListColumn;
  p->m_nFormat = nFormat;
  p->m_cx = cx;
  p->m_strText = lpszText != NULL ? lpszText : "";
  p->m_nSubItem = nSubItem;
  p->m_nImage = nImage;
  return InsertColumn(p, nCol, bRedraw);
}

int SECListBaseC::InsertColumn(int nCol, const LVCOLUMNA* pColumn) {
  // The structure's iSubItem isn't used: -1 is passed on, so a column away from position 0 gets a
  // new sub-item. Other fields missing from the mask get defaults.
  if (pColumn == NULL) return -1;
  return InsertColumn(nCol, (pColumn->mask & LVCF_TEXT) ? pColumn->pszText : "",
                      (pColumn->mask & LVCF_FMT) ? pColumn->fmt : LVCFMT_LEFT,
                      (pColumn->mask & LVCF_WIDTH) ? pColumn->cx : -1, -1,
                      (pColumn->mask & LVCF_IMAGE) ? pColumn->iImage : -1, TRUE);
}

int SECListBaseC::AppendColumn(const LVCOLUMNA* pColumn) { return InsertColumn(GetColumnCount(), pColumn); }

int SECListBaseC::AppendColumn(LPCSTR lpszText, int nFormat, int cx, int nSubItem, int nImage) {
  return InsertColumn(GetColumnCount(), lpszText, nFormat, cx, nSubItem, nImage, TRUE);
}

int SECListBaseC::AppendColumn(SECListColumn* pColumn) { return InsertColumn(pColumn, GetColumnCount(), TRUE); }

BOOL SECListBaseC::DeleteColumn(int nCol) {
  SECListColumn* pCol = GetColumnRecord(nCol);
  // Column 0 can go only when it is the last one left, because its text is the item's own and has
  // no sub-item slot to remove.
  if (pCol == NULL || (nCol == 0 && GetColumnCount() >= 2)) return FALSE;
  EndLabelEdit(TRUE);
  m_pTip->Hide();
  // The number is saved because the column is deleted before the others are renumbered.
  const int nSub = pCol->m_nSubItem;
  if (nSub > 0) {
    RemoveSubItems(nSub);
    --m_nSubItemSlots;
  }
  if (!HasListStyleEx(SEC_LVS_EX_KEEPDELETEDWIDTH)) {
    // The freed width goes to the column showing sub-item 0, so the total stays the same: widths
    // 100, 50, 30 become 150, 30 when the second column is deleted.
    for (int i = 0; i < GetColumnCount(); ++i) {
      SECListColumn* p = GetColumnRecord(i);
      if (p != pCol && p->m_nSubItem == 0) {
        p->m_cx += pCol->m_cx;
        break;
      }
    }
  }
  m_columns.RemoveAt(nCol);
  delete pCol;
  // The gap in the numbering is closed to match the slots that RemoveSubItems shifted: after
  // deleting sub-item 2, sub-item 3 becomes 2.
  for (int i = 0; i < GetColumnCount(); ++i) {
    SECListColumn* p = GetColumnRecord(i);
    if (nSub > 0 && p->m_nSubItem > nSub) --p->m_nSubItem;
  }
  // Items can't outlive the last column.
  if (GetColumnCount() == 0) DeleteAllItems();
  if (m_hWnd != NULL) {
    RecalcAll();
    Invalidate(FALSE);
  }
  return TRUE;
}

BOOL SECListBaseC::DeleteColumnByName(LPCSTR lpszName) {
  const int n = FindColumn(lpszName);
  return n >= 0 && DeleteColumn(n);
}

BOOL SECListBaseC::DeleteAllColumns() {
  DeleteAllItems();
  for (INT_PTR i = 0; i < m_columns.GetSize(); ++i) delete (SECListColumn*)m_columns[i];
  m_columns.RemoveAll();
  m_nSubItemSlots = 0;
  return TRUE;
}

int SECListBaseC::FindColumn(LPCSTR lpszText, int* pSubItem) const {
  for (int i = 0; i < GetColumnCount(); ++i) {
    // The comparison is exact, including case, and the first match wins. If nothing matches,
    // *pSubItem isn't touched.
    if (lpszText != NULL && GetColumnRecord(i)->m_strText == lpszText) {
      if (pSubItem != NULL) *pSubItem = GetColumnRecord(i)->m_nSubItem;
      return i;
    }
  }
  return -1;
}

BOOL SECListBaseC::MoveColumnRecord(int nFrom, int nTo) {
  const int nCount = GetColumnCount();
  // Column 0 can't be moved, and nothing can be moved in front of it.
  if (nFrom <= 0 || nTo <= 0 || nFrom >= nCount) return FALSE;
  BOOL bClamped = FALSE;
  if (nTo >= nCount) nTo = nCount - 1, bClamped = TRUE;
  // nTo is a position counted before the column is taken out, so a move to the right loses one.
  // Moving B from 1 to 3 in A B C D E gives A C B D E. A target past the end is clamped and not
  // reduced, so B lands last.
  if (nTo > nFrom && !bClamped) --nTo;
  SECListColumn* p = GetColumnRecord(nFrom);
  m_columns.RemoveAt(nFrom);
  m_columns.InsertAt(nTo, p);
  return TRUE;
}

BOOL SECListBaseC::MoveColumn(int nFrom, int nTo, BOOL bRedraw) {
  const int nCount = GetColumnCount();
  // The bounds are tested here as well because pMoved is read before MoveColumnRecord does its own
  // test.
  if (nFrom <= 0 || nTo <= 0 || nFrom >= nCount) return FALSE;
  SECListColumn* pMoved = GetColumnRecord(nFrom);
  const int nOldSub = pMoved->m_nSubItem;
  if (!MoveColumnRecord(nFrom, nTo)) return FALSE;
  // Sub-item slots follow the new display order; the items' texts move with them.
  CPtrArray order;
  // This lists the old sub-item numbers in the new display order. After moving the last of
  // sub-items 1, 2, 3 to the front it holds 3, 1, 2.
  for (int i = 1; i < GetColumnCount(); ++i) order.Add((void*)(INT_PTR)GetColumnRecord(i)->m_nSubItem);
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
    SECListItem* pItem = (SECListItem*)m_items[i];
    CPtrArray subs;
    // The pointers are gathered before any is written back; reordering in place would overwrite
    // entries still needed. Only pointers move, so no text is copied.
    for (INT_PTR k = 0; k < order.GetSize(); ++k) subs.Add(pItem->GetSubItem((int)(INT_PTR)order[k]));
    for (INT_PTR k = 0; k < subs.GetSize(); ++k) pItem->m_subItems[k] = subs[k];
    pItem->m_bNeedsMeasure = TRUE;
  }
  // Once the rows are rearranged, each column's sub-item number equals its position again.
  for (int i = 1; i < GetColumnCount(); ++i) GetColumnRecord(i)->m_nSubItem = i;
  OnColumnMoved(nOldSub, pMoved->m_nSubItem);
  if (bRedraw && m_hWnd != NULL) {
    RecalcAll();
    Invalidate(FALSE);
  }
  return TRUE;
}

BOOL SECListBaseC::GetColumn(int nCol, LVCOLUMNA* pColumn) const {
  SECListColumn* p = GetColumnRecord(nCol);
  if (p == NULL || pColumn == NULL) return FALSE;
  if (pColumn->mask & LVCF_FMT) pColumn->fmt = p->m_nFormat;
  if (pColumn->mask & LVCF_WIDTH) pColumn->cx = p->m_cx;
  if (pColumn->mask & LVCF_TEXT) SECListCopyText(pColumn->pszText, pColumn->cchTextMax, p->m_strText);
  if (pColumn->mask & LVCF_SUBITEM) pColumn->iSubItem = p->m_nSubItem;
  if (pColumn->mask & LVCF_IMAGE) pColumn->iImage = p->m_nImage;
  return TRUE;
}

BOOL SECListBaseC::SetColumn(int nCol, const LVCOLUMNA* pColumn, BOOL bRedraw) {
  SECListColumn* p = GetColumnRecord(nCol);
  if (p == NULL || pColumn == NULL) return FALSE;
  // Clearing the alignment bits leaves the main column left-aligned, since LVCFMT_LEFT is 0.
  if (pColumn->mask & LVCF_FMT) p->m_nFormat = nCol == 0 ? (pColumn->fmt & ~LVCFMT_JUSTIFYMASK) : pColumn->fmt;
  // The width goes through SetColumnWidth for its clamping and its invalidation of wrapped row
  // heights. LVCF_SUBITEM isn't applied, so the link between column and sub-item stays.
  if (pColumn->mask & LVCF_WIDTH) SetColumnWidth(nCol, pColumn->cx);
  if (pColumn->mask & LVCF_TEXT) p->m_strText = pColumn->pszText != NULL ? pColumn->pszText : "";
  if (pColumn->mask & LVCF_IMAGE) p->m_nImage = pColumn->iImage;
  if (bRedraw && m_hWnd != NULL) {
    RecalcAll();
    if (HasListStyleEx(SEC_LVS_EX_FITCOLUMNS)) FitColumns();
    Invalidate(FALSE);
  }
  return TRUE;
}

int SECListBaseC::GetColumnLeft(int nCol) const {
  int x = 0;
  // This adds up the widths of the columns in front, without scrolling. Widths 100, 50, 30 give
  // 150 for column 2, and an index past the end gives the total width.
  for (int i = 0; i < nCol && i < GetColumnCount(); ++i) x += GetColumnRecord(i)->m_cx;
  return x;
}

int SECListBaseC::GetColumnRight(int nCol) const { return GetColumnLeft(nCol) + GetColumnWidth(nCol); }

BOOL SECListBaseC::SetColumnWidth(int nCol, int cx) {
  SECListColumn* p = GetColumnRecord(nCol);
  if (p == NULL) return FALSE;
  p->m_cx = cx < 0 ? 0 : cx;
  // With wrapped labels the row heights depend on the column width. Nothing is redrawn here; that
  // is up to the caller.
  if (HasLabelWrap()) InvalidateAllHeights();
  return TRUE;
}

int SECListBaseC::GetColumnWidth(int nCol) const {
  // A list without columns behaves as if one column filled its whole inner width.
  if (GetColumnCount() == 0) {
    CRect rc;
    GetInsideRect(rc);
    return rc.Width();
  }
  SECListColumn* p = GetColumnRecord(nCol);
  return p != NULL ? p->m_cx : 0;
}

BOOL SECListBaseC::SetColumnFormat(int nCol, int nFormat) {
  SECListColumn* p = GetColumnRecord(nCol);
  if (p == NULL) return FALSE;
  p->m_nFormat = nFormat;
  return TRUE;
}

int SECListBaseC::GetColumnFormat(int nCol) const {
  SECListColumn* p = GetColumnRecord(nCol);
  // A missing column gives -1, because 0 is a valid format (LVCFMT_LEFT).
  return p != NULL ? p->m_nFormat : -1;
}

BOOL SECListBaseC::SetColumnText(int nCol, LPCSTR lpszText) {
  SECListColumn* p = GetColumnRecord(nCol);
  if (p == NULL) return FALSE;
  p->m_strText = lpszText != NULL ? lpszText : "";
  if (m_hWnd != NULL) Invalidate(FALSE);
  return TRUE;
}

CString SECListBaseC::GetColumnText(int nCol) const {
  SECListColumn* p = GetColumnRecord(nCol);
  return p != NULL ? p->m_strText : CString();
}
