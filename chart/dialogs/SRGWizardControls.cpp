// SRGWizardControls - item-data lists and the tooltip control of the chart's pages.
#include "SRGWizardControls.h"

// Handles combo boxes and list boxes alike as lists of text plus item data, and adds a list box
// the user can reorder and a tooltip control. SRGItemList does the list work: its messages come in
// pairs, Msg picks the one for the control, and the boxes reach it through Items(). The drag list
// tells its parent about a move before its own entries change, whether a drop or Shift with an
// arrow key caused it.
IMPLEMENT_DYNAMIC(SRGComboBox, CComboBox)
IMPLEMENT_DYNAMIC(SRGDragListBox, CDragListBox)
IMPLEMENT_DYNAMIC(SRGToolTipCtrl, CToolTipCtrl)

int SRGItemList::Count() const {
  const LRESULT n = ::SendMessageA(m_hWnd, Msg(CB_GETCOUNT, LB_GETCOUNT), 0, 0);
  return n < 0 ? -1 : (int)n;
}

int SRGItemList::Selection() const { return (int)::SendMessageA(m_hWnd, Msg(CB_GETCURSEL, LB_GETCURSEL), 0, 0); }

void SRGItemList::Select(int nIndex) const { ::SendMessageA(m_hWnd, Msg(CB_SETCURSEL, LB_SETCURSEL), nIndex, 0); }

DWORD_PTR SRGItemList::Data(int nIndex) const {
  return (DWORD_PTR)::SendMessageA(m_hWnd, Msg(CB_GETITEMDATA, LB_GETITEMDATA), nIndex, 0);
}

CString SRGItemList::Text(int nIndex) const {
  const LRESULT n = ::SendMessageA(m_hWnd, Msg(CB_GETLBTEXTLEN, LB_GETTEXTLEN), nIndex, 0);
  CString s;
  if (n <= 0) return s;
  char* p = s.GetBufferSetLength((int)n);
  const LRESULT got = ::SendMessageA(m_hWnd, Msg(CB_GETLBTEXT, LB_GETTEXT), nIndex, (LPARAM)p);
  // The length message may report more than the text holds, so the count really copied sets the
  // final length; an error gives an empty string.
  s.ReleaseBuffer(got < 0 ? 0 : (int)got);
  return s;
}

int SRGItemList::Insert(int nIndex, LPCSTR lpszText, DWORD_PTR data) const {
  // A negative index uses the add message, which sorts in a sorted box, while the insert message
  // does not. The data therefore goes to the place the box returned, not to nIndex.
  const LRESULT n = nIndex < 0 ? ::SendMessageA(m_hWnd, Msg(CB_ADDSTRING, LB_ADDSTRING), 0, (LPARAM)lpszText)
                               : ::SendMessageA(m_hWnd, Msg(CB_INSERTSTRING, LB_INSERTSTRING), nIndex, (LPARAM)lpszText);
  if (n < 0) return -1;
  ::SendMessageA(m_hWnd, Msg(CB_SETITEMDATA, LB_SETITEMDATA), (WPARAM)n, (LPARAM)data);
  return (int)n;
}

void SRGItemList::Delete(int nIndex) const { ::SendMessageA(m_hWnd, Msg(CB_DELETESTRING, LB_DELETESTRING), nIndex, 0); }

int SRGItemList::FindData(DWORD_PTR data) const {
  const int n = Count();
  for (int i = 0; i < n; i++) {
    if (Data(i) == data) return i;
  }
  return -1;
}

int SRGItemList::SelectByData(DWORD_PTR data) const {
  if (Count() < 0) return -1;
  const int i = FindData(data);
  // Unknown data selects the first item; an empty list stays without a selection and the answer is
  // -1.
  Select(i >= 0 ? i : 0);
  return Selection();
}

DWORD_PTR SRGItemList::GetSelectedData() const {
  const int i = Selection();
  return i < 0 ? (DWORD_PTR)-1 : Data(i);
}

BOOL SRGItemList::DeleteByData(DWORD_PTR data) const {
  const int i = FindData(data);
  if (i < 0) return FALSE;
  Delete(i);
  return TRUE;
}

int SRGItemList::ReplaceItemData(DWORD_PTR oldData, DWORD_PTR newData) const {
  int nReplaced = 0;
  const int n = Count();
  for (int i = 0; i < n; i++) {
    if (Data(i) != oldData) continue;
    ::SendMessageA(m_hWnd, Msg(CB_SETITEMDATA, LB_SETITEMDATA), i, (LPARAM)newData);
    nReplaced++;
  }
  return nReplaced;
}

BOOL SRGItemList::RenameItem(int nIndex, LPCSTR lpszText) const {
  const int n = Count();
  if (nIndex < 0 || nIndex >= n) return FALSE;
  for (int i = 0; i < n; i++) {
    if (i != nIndex && Text(i) == lpszText) return FALSE;
  }
  const BOOL bSelected = Selection() == nIndex;
  const DWORD_PTR data = Data(nIndex);
  // An item's text cannot be changed in place, so the item is deleted and inserted again. Data and
  // selection are read first because the deletion loses them.
  Delete(nIndex);
  if (Insert(nIndex, lpszText, data) < 0) return FALSE;
  if (bSelected) Select(nIndex);
  return TRUE;
}

int SRGItemList::MoveItem(int nFrom, int nTo) const {
  const int n = Count();
  if (nFrom < 0 || nFrom >= n || nTo < 0 || nTo > n || nTo == nFrom || nTo == nFrom + 1) return -1;
  const CString text = Text(nFrom);
  const DWORD_PTR data = Data(nFrom);
  const BOOL bSelected = Selection() == nFrom;
  Delete(nFrom);
  // nTo counts positions before the removal, so a target behind the item drops by one. Moving 0 to
  // 3 in A B C D deletes A and inserts it at 2: B C A D.
  const int nAt = Insert(nTo > nFrom ? nTo - 1 : nTo, text, data);
  if (bSelected && nAt >= 0) Select(nAt);
  return nAt;
}

int SRGComboBox::SelectByKey(int nKey) {
  const SRGItemList items = Items();
  const int n = items.Count();
  for (int i = 0; i < n; i++) {
    const int* pRecord = reinterpret_cast<const int*>(items.Data(i));
    // The item data must point to a live record that starts with an int key; NULL and -1, the
    // error answer, are not followed.
    if (pRecord != NULL && pRecord != reinterpret_cast<const int*>(-1) && *pRecord == nKey) {
      items.Select(i);
      return i;
    }
  }
  items.Select(0);
  return n > 0 ? 0 : -1;
}

BOOL SRGDragListBox::RenameItem(int nIndex, LPCSTR lpszText) {
  if (nIndex >= Items().Count() - 1) return FALSE;  // the end entry keeps its text
  return Items().RenameItem(nIndex, lpszText);
}

BOOL SRGDragListBox::MoveWithNotice(int nFrom, int nTarget) {
  const int n = Items().Count();
  if (nFrom < 0 || nFrom >= n - 1 || nTarget < 0 || nTarget >= n || nTarget == nFrom || nTarget == nFrom + 1) {
    return FALSE;
  }
  // The parent hears of the move while the list still has its old order, so both indices use the
  // old numbering. Target n - 1 is the end entry: the item lands just before it.
  if (GetParent() != NULL) GetParent()->SendMessage(SRG_WM_ORDER_MOVED, (WPARAM)nFrom, (LPARAM)nTarget);
  const int nAt = Items().MoveItem(nFrom, nTarget);
  if (nAt >= 0) Items().Select(nAt);
  return nAt >= 0;
}

void SRGDragListBox::Dropped(int nSrcIndex, CPoint pt) {
  DrawInsert(-1);
  MoveWithNotice(nSrcIndex, ItemFromPt(pt, FALSE));
}

BOOL SRGDragListBox::OnShiftArrow(UINT nKey) {
  const int n = Items().Count();
  const int s = Items().Selection();
  if (nKey == VK_UP && s > 0 && s < n - 1) return MoveWithNotice(s, s - 1);
  // The target is the item to insert before, so one step down is s + 2; s + 1 would move nothing.
  // Index n - 2 is the last item above the end entry and cannot go lower.
  if (nKey == VK_DOWN && s >= 0 && s < n - 2) return MoveWithNotice(s, s + 2);
  return FALSE;
}

LRESULT SRGDragListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && (::GetKeyState(VK_SHIFT) & 0x8000)) {
    const int s = Items().Selection();
    if (OnShiftArrow((UINT)wParam)) {
      // Back on the old place, so that the list's own arrow handling moves onto the item.
      Items().Select(s);
    }
  }
  return CDragListBox::WindowProc(message, wParam, lParam);
}

BOOL SRGToolTipCtrl::AddWindowTool(CWnd* pControl, LPCSTR lpszText) {
  if (pControl == NULL || pControl->GetSafeHwnd() == NULL) return FALSE;
  TOOLINFOA ti;
  memset(&ti, 0, sizeof(ti));
  ti.cbSize = TTTOOLINFOA_V1_SIZE;
  // uId holds a window handle here, and the tooltip subclasses that window to see its mouse
  // messages, so nobody has to relay them.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = ::GetParent(pControl->GetSafeHwnd());
  ti.uId = (UINT_PTR)pControl->GetSafeHwnd();
  ti.hinst = AfxGetInstanceHandle();
  ti.lpszText = const_cast<LPSTR>(lpszText);
  return (BOOL)::SendMessageA(m_hWnd, TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL SRGToolTipCtrl::AddRectTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRect, UINT_PTR nID) {
  if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || lpRect == NULL) return FALSE;
  TOOLINFOA ti;
  memset(&ti, 0, sizeof(ti));
  ti.cbSize = TTTOOLINFOA_V1_SIZE;
  ti.uFlags = TTF_SUBCLASS;
  ti.hwnd = pWnd->GetSafeHwnd();
  // Window and nID together identify the tool, so each rectangle in one window needs its own nID.
  ti.uId = nID;
  ti.rect = *lpRect;
  ti.hinst = AfxGetInstanceHandle();
  ti.lpszText = const_cast<LPSTR>(lpszText);
  return (BOOL)::SendMessageA(m_hWnd, TTM_ADDTOOLA, 0, (LPARAM)&ti);
}
