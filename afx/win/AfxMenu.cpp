// AfxMenu.cpp - CMenu and accelerator tables.
#include "AfxWinImpl.h"

// Wraps Win32 menus and loads accelerator tables. Creating and loading both end in Attach, which
// makes the object the permanent wrapper of the handle in the thread's menu map. Detach undoes
// that and hands the handle back, and DestroyMenu, also run by the destructor, detaches before it
// destroys. The item and tracking methods pass straight to Win32 with the stored handle.
IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu() { DestroyMenu(); }

HMENU CMenu::GetSafeHmenu() const { return _AfxIsNull(this) ? NULL : m_hMenu; }

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu) { return static_cast<CMenu*>(afxMapHMENU()->FromHandle(hMenu)); }

void PASCAL CMenu::DeleteTempMap() { afxMapHMENU()->DeleteTemp(); }

BOOL CMenu::Attach(HMENU hMenu) {
  // A failed create or load arrives here as NULL and becomes FALSE, with m_hMenu unchanged.
  if (hMenu == NULL) return FALSE;
  m_hMenu = hMenu;
  afxMapHMENU()->SetPermanent(hMenu, this);
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU hMenu = m_hMenu;
  if (hMenu != NULL) {
    CHandleMap* pMap = afxMapHMENU();
    // The entry is dropped only if it names this object; another CMenu may have attached the same
    // handle since, and its entry must stay.
    if (pMap->LookupPermanent(hMenu) == this) pMap->RemoveHandle(hMenu);
  }
  m_hMenu = NULL;
  return hMenu;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }

BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
  HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, (LPCSTR)RT_MENU);
  return Attach(::LoadMenuA(hInst, lpszResourceName));
}

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate) { return Attach(::LoadMenuIndirectA(lpMenuTemplate)); }

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == NULL) return FALSE;
  // Detach runs first, so the map has forgotten the handle before Windows can reuse its value.
  return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  // With no buffer the call returns just the length. For "&Open" that is 5, and the second call
  // passes 6 to leave room for the NUL.
  int nLen = ::GetMenuStringA(m_hMenu, nIDItem, NULL, 0, nFlags);
  // Zero stands for an empty text as well as a failed lookup, so callers cannot tell them apart.
  if (nLen <= 0) {
    rString.Empty();
    return 0;
  }
  ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBuffer(nLen), nLen + 1, nFlags);
  rString.ReleaseBuffer();
  return rString.GetLength();
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp) {
  // MF_BITMAP makes Win32 read the last argument as a bitmap handle, so the cast carries no text.
  return ::AppendMenuA(m_hMenu, nFlags | MF_BITMAP, nIDNewItem, (LPCSTR)pBmp->GetSafeHandle());
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp) {
  return ::InsertMenuA(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem, (LPCSTR)pBmp->GetSafeHandle());
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp) {
  return ::ModifyMenuA(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem, (LPCSTR)pBmp->GetSafeHandle());
}

BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked, const CBitmap* pBmpChecked) {
  // The menu does not take ownership of these bitmaps; they must last as long as the items show
  // them.
  return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags, (HBITMAP)pBmpUnchecked->GetSafeHandle(),
                              (HBITMAP)pBmpChecked->GetSafeHandle());
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm) {
  return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd->GetSafeHwnd(), lptpm);
}

HACCEL AFXAPI AfxLoadAccelTable(LPCSTR lpszResourceName) {
  HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, (LPCSTR)RT_ACCELERATOR);
  return ::LoadAcceleratorsA(hInst, lpszResourceName);
}
