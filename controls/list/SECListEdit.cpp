// SECListEdit.cpp - in-place label editing of the list control and its editor window.
#include "SECListEdit.h"
#include "SECListTip.h"

// The editor's own members are defined once; the rest is the core's (see SECListCore.cpp).
#ifndef SEC_LIST_VIEW_BUILD
IMPLEMENT_DYNAMIC(SECListEdit, CEdit)

BEGIN_MESSAGE_MAP(SECListEdit, CEdit)
  ON_WM_GETDLGCODE()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
END_MESSAGE_MAP()

void SECListEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // EndLabelEdit destroys the editor window while this handler is still running, so both branches
  // return at once and the key never reaches Default(). With wrapping labels Return falls through
  // and becomes a line break.
  if (nChar == VK_ESCAPE) {
    m_pClient->EndLabelEdit(FALSE);
    return;
  }
  if (nChar == VK_RETURN && !m_pClient->HasLabelWrap()) {
    m_pClient->EndLabelEdit(TRUE);
    return;
  }
  Default();
}

void SECListEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The keys that ended the edit leave no character behind (nor a beep).
  if (nChar == VK_ESCAPE || (nChar == VK_RETURN && !m_pClient->HasLabelWrap())) return;
  Default();
}

// ---- the list's side -------------------------------------------------------------------
#endif  // SEC_LIST_VIEW_BUILD

// The object stays while its window comes and goes: EditLabel creates the window and EndLabelEdit
// destroys it. A running edit shows in the window handle, not in this pointer.
CEdit* SECListBaseC::GetEditControl() const { return m_pEdit; }

// The editor rectangle for a label rectangle: a little larger than the label, kept inside
// the item area on the left and, on the right, inside the given limit.
static CRect EditorRect(CRect rc, int nRightLimit) {
  // With a limit of 200, a label at (2,19)-(80,35) is shifted to (-2,18)-(76,34) and its bottom
  // goes to 35. The left edge is then pushed back to 0, which moves the right edge to 78, and 10
  // spare pixels give (0,18)-(88,35).
  rc.OffsetRect(-4, -1);
  rc.bottom += 1;
  if (rc.left < 0) {
    rc.right -= rc.left;
    rc.left = 0;
  }
  rc.right += 10;
  if (rc.right > nRightLimit) rc.right = nRightLimit;
  return rc;
}

CEdit* SECListBaseC::EditLabel(int nItem, int nCol) {
  if (m_pEdit->GetSafeHwnd() != NULL || GetItemRecord(nItem) == NULL || m_hWnd == NULL) return NULL;
  m_pTip->Hide();
  if (m_nEditItem != -1) EndLabelEdit(TRUE);
  const int nSub = HasColumn(nCol) ? GetColumnSubItem(nCol) : 0;
  // A column that does not exist, such as the -1 left by a click beside the columns, edits the
  // main column and sub-item 0.
  if (!HasColumn(nCol)) nCol = 0;
  m_nPendingEditItem = -1;
  m_nEditItem = nItem;
  // Ending the edit writes to the click column: keep it on the column being edited.
  m_nClickColumn = nCol;
  CRect rcLabel, rcArea;
  GetSubItemRect(nItem, nCol, rcLabel, 2);
  GetInsideRect(rcArea);
  const CRect rc = EditorRect(rcLabel, rcArea.right);
  const DWORD dwStyle = HasLabelWrap() ? 0x40800044 : 0x40801084;
  if (!m_pEdit->Create(dwStyle, rc, this, SEC_LIST_EDIT_ID)) {
    m_nEditItem = -1;
    return NULL;
  }
  m_pEdit->SendMessage(EM_SETTABSTOPS, 0, 0);
  CClientDC dc(this);
  SECListPaintContext* pc = NewPaintContext(&dc);
  pc->lvi.iItem = nItem;
  pc->lvi.iSubItem = nSub;
  pc->m_pItem = GetItemRecord(nItem);
  pc->m_pColumn = GetColumnRecord(nCol);
  PrepareCell(pc);
  CFont* pFont = pc->m_pFont;
  delete pc;
  const CString strText = GetItemTextString(nItem, nSub);
  m_bEndingEdit = TRUE;  // the editor's own update while it is filled is not an edit
  m_pEdit->SetWindowText(strText);
  m_pEdit->SetFont(pFont, FALSE);
  m_pEdit->SendMessage(EM_SETSEL, 0, -1);
  m_pEdit->SendMessage(EM_SCROLLCARET, 0, 0);
  m_bEndingEdit = FALSE;
  // Only the answer 1 refuses the edit; a list without a notify target gets 0 and goes on. The
  // editor already exists and is filled here, so the owner can reach it through GetEditControl,
  // but it is shown only after this answer.
  if (NotifyBeginLabelEdit(nItem, nSub) == 1) {
    m_pEdit->DestroyWindow();
    m_nEditItem = m_nPendingEditItem = -1;
    return NULL;
  }
  m_pEdit->ShowWindow(SW_SHOW);
  m_pEdit->SetFocus();
  // OnEditUpdate writes each change straight into the item, so this copy is what EndLabelEdit puts
  // back when the edit is cancelled or refused.
  m_strSavedLabel = strText;
  RedrawItem(nItem, FALSE, TRUE);
  m_bEndingEdit = FALSE;
  return m_pEdit;
}

LRESULT SECListBaseC::NotifyBeginLabelEdit(int nItem, int nSubItem) {
  NMLVDISPINFOA nm;
  memset(&nm, 0, sizeof(nm));
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
  nm.hdr.code = LVN_BEGINLABELEDITA;
  nm.item.mask = LVIF_TEXT;
  nm.item.iItem = nItem;
  nm.item.iSubItem = nSubItem;
  nm.item.lParam = (LPARAM)GetItemData(nItem);
  CWnd* pTarget = GetNotifyTarget();
  if (pTarget == NULL || pTarget->GetSafeHwnd() == NULL) return 0;
  return pTarget->SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
}

// strText goes in as the typed text and comes back as the owner left it in the buffer. A cancelled
// edit is reported with a NULL text pointer, and its answer is ignored. Without a notify target
// the answer stays 0, so the edit counts as refused.
BOOL SECListBaseC::NotifyEndLabelEdit(int nItem, int nSubItem, CString& strText, BOOL bSave) {
  NMLVDISPINFOA nm;
  memset(&nm, 0, sizeof(nm));
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
  nm.hdr.code = LVN_ENDLABELEDITA;
  nm.item.mask = LVIF_TEXT;
  nm.item.iItem = nItem;
  nm.item.iSubItem = nSubItem;
  nm.item.lParam = (LPARAM)GetItemData(nItem);
  char* pBuf = NULL;
  if (bSave) {
    pBuf = new char[SEC_LIST_TEXTBUF];
    SECListCopyText(pBuf, SEC_LIST_TEXTBUF, strText);
    nm.item.pszText = pBuf;
    nm.item.cchTextMax = SEC_LIST_TEXTBUF;
  }
  CWnd* pTarget = GetNotifyTarget();
  LRESULT lr = 0;
  if (pTarget != NULL && pTarget->GetSafeHwnd() != NULL) lr = pTarget->SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
  BOOL bAccepted = FALSE;
  if (bSave && lr != 0) {
    pBuf[SEC_LIST_TEXTBUF - 1] = '\0';  // the owner may have filled the buffer to its end
    strText = pBuf;
    bAccepted = TRUE;
  }
  delete[] pBuf;
  return bAccepted;
}

BOOL SECListBaseC::EndLabelEdit(BOOL bSave) {
  // The flag stops re-entry: SetFocus below takes the focus from the editor, whose kill-focus
  // notification calls EndLabelEdit(TRUE) again.
  if (m_pEdit->GetSafeHwnd() == NULL || m_bEndingEdit) return FALSE;
  m_bEndingEdit = TRUE;
  CString strText;
  m_pEdit->GetWindowText(strText);
  const int nItem = m_nEditItem;
  const int nSub = GetColumnSubItem(m_nClickColumn) >= 0 ? GetColumnSubItem(m_nClickColumn) : 0;
  if (NotifyEndLabelEdit(nItem, nSub, strText, bSave)) {
    SetItemText(nItem, nSub, strText);
    OnLabelChanged(nItem, nSub);
  } else {
    SetItemText(nItem, nSub, m_strSavedLabel);
  }
  // Must be read before the window is destroyed. The list takes the focus back only if the editor
  // still had it; when the user went to another window, the focus stays there.
  const BOOL bHadFocus = ::GetFocus() == m_pEdit->GetSafeHwnd();
  m_nEditItem = -1;
  if (bHadFocus) SetFocus();
  m_pEdit->DestroyWindow();
  RecalcAll();
  Invalidate(FALSE);
  m_bEndingEdit = FALSE;
  return TRUE;
}

void SECListBaseC::OnEditKillFocus() { EndLabelEdit(TRUE); }

void SECListBaseC::OnEditUpdate() {
  // The flag filters out updates caused by EditLabel filling the editor and by EndLabelEdit
  // closing it.
  if (m_bEndingEdit || m_nEditItem < 0 || m_pEdit->GetSafeHwnd() == NULL) return;
  const int nSub = GetColumnSubItem(m_nClickColumn) >= 0 ? GetColumnSubItem(m_nClickColumn) : 0;
  CString strText;
  m_pEdit->GetWindowText(strText);
  SECListItem* pItem = GetItemRecord(m_nEditItem);
  if (pItem == NULL) return;
  CRect rcOld;
  // The old rectangle has to be taken before SetItem and the measuring below, since the comparison
  // of heights decides whether the other rows must move.
  GetSubItemRect(m_nEditItem, m_nClickColumn, rcOld, 2);
  SetItem(m_nEditItem, nSub, LVIF_TEXT, strText, 0, 0, 0, 0);
  pItem->m_bNeedsMeasure = TRUE;
  MeasureItemAt(m_nEditItem);
  CRect rcNew;
  GetSubItemRect(m_nEditItem, m_nClickColumn, rcNew, 2);
  if (rcNew.Height() != rcOld.Height()) RecalcAll();
  RedrawItem(m_nEditItem, FALSE, TRUE, TRUE);
  CRect rcArea;
  GetInsideRect(rcArea);
  int nLimit = rcArea.right;
  // With several columns the editor stops at the right edge of its own column: area left 0, scroll
  // offset 30 and column right 150 give a limit of 120.
  if (GetColumnCount() > 1) nLimit = rcArea.left - m_nHOffset + GetColumnRight(m_nClickColumn);
  CRect rcEdit = EditorRect(rcNew, nLimit);
  m_pEdit->SetWindowPos(NULL, 0, 0, rcEdit.Width(), rcEdit.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
