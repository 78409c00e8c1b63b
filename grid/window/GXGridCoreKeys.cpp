// The grid's keyboard: the current cell's control gets every key first; what it leaves
// moves the current cell, ends or cancels editing, or runs a clipboard or undo command.
#include "GXControl.h"
#include "GXGridCore.h"
#include "GXGridParam.h"

static BOOL KeyDown(int nVirtKey) { return (::GetKeyState(nVirtKey) & 0x8000) != 0; }

BOOL CGXGridCore::ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) {
  HWND hGrid = m_pGridWnd != NULL ? m_pGridWnd->GetSafeHwnd() : NULL;
  if (hGrid != NULL && ::GetCapture() == hGrid) {
    // A mouse operation is under way: keys are swallowed, Esc ends the operation.
    if (nChar == VK_ESCAPE) ::SendMessageA(hGrid, WM_CANCELMODE, 0, 0);
    return TRUE;
  }
  DWORD r, c;
  if (GetCurrentCell(r, c) && pSender != NULL && pSender->GetSafeHwnd() == hGrid) {
    CGXControl* p = GetCurrentCellControl();
    if (p != NULL) {
      if (!p->IsBoundTo(r, c)) p->Init(r, c);
      if (p->KeyPressed(nMessage, nChar, nRepCnt, flags)) {
        if (GetCurrentCell(r, c)) ScrollCellInView(r, c, GX_UPDATENOW);
        if (hGrid != NULL) ::UpdateWindow(hGrid);
        return TRUE;
      }
    }
  }
  switch (nMessage) {
    case WM_KEYDOWN: return OnGridKeyDown(nChar, nRepCnt, flags);
    case WM_KEYUP: return OnGridKeyUp(nChar, nRepCnt, flags);
    case WM_CHAR: {
      CString s;
      if (!GXGetDoubleByteChar(nChar, s, m_bLeadBytePending, m_nLeadByte)) return OnGridChar(nChar, nRepCnt, flags);
      return s.IsEmpty() ? TRUE : OnGridDoubleByteChar(s, nRepCnt, flags);
    }
    case WM_DEADCHAR: return OnGridDeadChar(nChar, nRepCnt, flags);
    case WM_SYSKEYDOWN: return OnGridSysKeyDown(nChar, nRepCnt, flags);
    case WM_SYSKEYUP: return OnGridSysKeyUp(nChar, nRepCnt, flags);
    case WM_SYSCHAR: return OnGridSysChar(nChar, nRepCnt, flags);
    case WM_SYSDEADCHAR: return OnGridSysDeadChar(nChar, nRepCnt, flags);
  }
  return FALSE;
}

// Esc: the edit of the current cell is cancelled when its
// control agrees (else the cell is only refreshed) and the cell is scrolled into view.
static void CancelCurrentEdit(CGXGridCore* g) {
  DWORD r, c;
  if (!g->GetCurrentCell(r, c)) return;
  if (CGXControl* p = g->GetCurrentCellControl()) {
    if (p->OnCancelEditing()) {
      p->Init(r, c);
      p->Refresh();
      p->OnCanceledEditing();
    } else {
      p->Refresh();
    }
  }
  g->ScrollCellInView(r, c, GX_UPDATENOW);
  if (g->GetParam() != NULL && !g->GetParam()->m_bExcelLikeCurrentCell) g->SyncSelectionWithCurrentCell(NULL, 0, 0, 0, 0);
}

// F2 toggles editing: an active cell ends its edit and keeps the value, an inactive one is
// re-read and made active unless it is read-only or refuses.
static void ToggleEditing(CGXGridCore* g) {
  DWORD r, c;
  if (!g->GetCurrentCell(r, c)) return;
  CGXControl* p = g->GetCurrentCellControl();
  if (p == NULL) return;
  if (p->IsActive()) {
    g->TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE);
    return;
  }
  g->TransferCurrentCell(FALSE, GX_UPDATENOW, TRUE);
  p = g->GetCurrentCellControl();
  if (p != NULL && !p->IsReadOnly() && p->OnStartEditing()) {
    p->SetActive(TRUE);
    p->Refresh();
  }
}

// A navigation key whose move leaves the current cell where it is (Ctrl+Home on the first
// cell, Ctrl+End on the last, an arrow at the edge) still brings the cell into view, as a
// move would: the planner who scrolled away finds the cell again.
static void MoveOrShowCurrentCell(CGXGridCore* g, int direction, UINT nCount) {
  if (g->MoveCurrentCellEx(direction, nCount)) return;
  DWORD r, c;
  if (g->GetCurrentCell(r, c)) g->ScrollCellInView(r, c, GX_UPDATENOW);
}

BOOL CGXGridCore::OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT flags) {
  const BOOL bCtl = KeyDown(VK_CONTROL), bShift = KeyDown(VK_SHIFT), bAlt = KeyDown(VK_MENU);
  const UINT nCount = nRepCnt < 1 ? 1 : nRepCnt;
  BOOL bHandled = TRUE;
  switch (nChar) {
    case VK_UP: MoveOrShowCurrentCell(this, bCtl ? GX_TOP : GX_UP, nCount); break;
    case VK_DOWN: MoveOrShowCurrentCell(this, bCtl ? GX_BOTTOM : GX_DOWN, nCount); break;
    case VK_LEFT: MoveOrShowCurrentCell(this, bCtl ? GX_MOSTLEFT : GX_LEFT, nCount); break;
    case VK_RIGHT: MoveOrShowCurrentCell(this, bCtl ? GX_MOSTRIGHT : GX_RIGHT, nCount); break;
    case VK_PRIOR: MoveOrShowCurrentCell(this, GX_PGUP, nCount); break;
    case VK_NEXT: MoveOrShowCurrentCell(this, GX_PGDOWN, nCount); break;
    case VK_HOME:
    case VK_END:
      if (!bCtl) return FALSE;
      MoveOrShowCurrentCell(this, nChar == VK_HOME ? GX_TOPLEFT : GX_BOTTOMRIGHT, 1);
      break;
    case VK_TAB:
      if (TransferCurrentCell(TRUE, GX_INVALIDATE, TRUE)) MoveCurrentCell(bShift ? GX_LEFT : GX_RIGHT, 1, TRUE);
      break;
    case VK_RETURN: {
      if (bCtl || bShift || bAlt) return FALSE;
      const WORD nDir = m_pParam != NULL ? m_pParam->m_wEnterKeyAction : (WORD)GX_RIGHT;
      if (TransferCurrentCell(TRUE, GX_INVALIDATE, TRUE) && nDir != 0) MoveCurrentCellEx(nDir, 1);
      break;
    }
    case VK_ESCAPE: CancelCurrentEdit(this); break;
    case VK_F2: {
      DWORD r, c;
      if (!GetCurrentCell(r, c)) {
        const WORD nDir = m_pParam != NULL ? m_pParam->m_wEnterKeyAction : (WORD)GX_RIGHT;
        if (TransferCurrentCell(TRUE, GX_INVALIDATE, TRUE) && nDir != 0) MoveCurrentCellEx(nDir, 1);
      } else {
        ToggleEditing(this);
      }
      break;
    }
    case VK_INSERT:
      if (bCtl) {
        if (CanCopy()) Copy();
      } else if (bShift) {
        if (CanPaste()) Paste();
      } else {
        return FALSE;
      }
      break;
    case VK_DELETE: {
      if (bShift) {
        if (CanCut()) Cut();
        break;
      }
      DWORD r, c;
      CGXControl* p = GetCurrentCell(r, c) && !IsActiveCurrentCell() ? GetCurrentCellControl() : NULL;
      if (p != NULL && CanClear() && p->OnDeleteCell()) Clear(bCtl);
      break;
    }
    case VK_BACK:
      if (!bCtl) return FALSE;
      Redo();
      break;
    default: return FALSE;
  }
  // A held navigation key may go on repeating on the auto-scroll timer (key mode).
  const BOOL bNavigation = nChar == VK_UP || nChar == VK_DOWN || nChar == VK_LEFT || nChar == VK_RIGHT ||
                           nChar == VK_PRIOR || nChar == VK_NEXT;
  if (bHandled && bNavigation && m_bKeyAutoScroll && !m_bAutoScrollKeyMode && m_pAutoScrollPlugin != NULL) {
    m_nAutoScrollKey = nChar;
    m_lAutoScrollKeyData = (LPARAM)MAKELONG(nRepCnt, flags);
    m_bAutoScrollKeyMode = TRUE;
    StartAutoScroll(FALSE, TRUE, TRUE);
    if (!m_bAutoScrollRequest) m_bAutoScrollKeyMode = FALSE;  // no timer: no key mode
  }
  if (m_pGridWnd != NULL && m_pGridWnd->GetSafeHwnd() != NULL) ::UpdateWindow(m_pGridWnd->GetSafeHwnd());
  return bHandled;
}

BOOL CGXGridCore::OnGridChar(UINT nChar, UINT, UINT) {
  switch (nChar) {
    case 3: if (CanCopy()) Copy(); return TRUE;
    case 22: if (CanPaste()) Paste(); return TRUE;
    case 24: if (CanCut()) Cut(); return TRUE;
    case 26: Undo(); return TRUE;
    case 18: Redo(); return TRUE;
    case 9: case 13: case 127: return TRUE;  // the key-down handling did the work
  }
  return FALSE;
}

BOOL CGXGridCore::OnGridSysKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == VK_BACK && KeyDown(VK_MENU)) {
    Undo();
    return TRUE;
  }
  return FALSE;
}
