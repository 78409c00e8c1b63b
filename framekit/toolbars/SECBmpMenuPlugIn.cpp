// SECBmpMenuPlugIn.cpp - conversion, measuring, drawing and mnemonics of bitmap menus.
#include "SECBmpMenuPlugIn.h"

#include <commctrl.h>

#include "SECBitmapDraw.h"
#include "SECDrawStyle.h"
#include "SECFrameCommon.h"
#include "SECImage.h"
#include "SECToolBarsRes.h"
#include "SECTheme.h"

using talvoro::foundation::SECWndPlugIn;
// Supplies the runtime class that SECBmpMenuDecoratePopup tests with IsKindOf before its cast.
IMPLEMENT_DYNAMIC(SECBmpMenuPlugIn, SECWndPlugIn)

namespace {
// Colours shared by all plug-ins: face, highlight (twice), shadow, selection, menu, grey
// text, selected text, menu text.
struct SECBmpMenuColors {
  COLORREF crFace, crHilite, crHilite2, crShadow, crHighlight, crMenu, crGrayText, crHighlightText, crMenuText;
} g_secBmpMenuColors;

// Both ends are included: 0xF000 and 0xFEFF count as system commands, 0xEFFF and 0xFF00 do not.
BOOL SECBmpMenuIsSysCommand(UINT nID) { return nID >= 0xF000 && nID <= 0xFEFF; }
// Under the classic style this is FALSE, so ConvertMenu leaves separators to the system's own
// drawing.
BOOL SECBmpMenuStyledSeparators() { return IsFlatDrawStyle() || IsGradientDrawStyle() || IsThemedDrawStyle(); }

// Returns the upper-cased character after the first ampersand, or 0 when there is no ampersand or
// it ends the text. "&Open" gives 'O', and so does "&open". OnMenuChar treats 0 as "no mnemonic".
TCHAR SECBmpMenuMnemonic(const CString& strText) {
  int nAmp = strText.Find('&');
  if (nAmp < 0 || nAmp + 1 >= strText.GetLength()) return 0;
  // CharUpperA takes a single character instead of a string when the high part of the pointer is
  // zero. The BYTE cast keeps it so for characters above 127, which would otherwise be
  // sign-extended into a bogus address.
  return (TCHAR)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)strText[nAmp + 1]);
}

// Sets type and item data of the item at a position. A NULL text leaves MIIM_STRING out of the
// mask, so the call does not touch the item's text; an empty string, by contrast, replaces it.
void SECBmpMenuSetItem(HMENU hMenu, UINT nPos, UINT fType, ULONG_PTR dwData, LPCSTR lpszText) {
  MENUITEMINFOA mii;
  memset(&mii, 0, sizeof mii);
  mii.cbSize = sizeof mii;
  mii.fMask = MIIM_FTYPE | MIIM_DATA | (lpszText != NULL ? MIIM_STRING : 0);
  mii.fType = fType;
  mii.dwItemData = dwData;
  mii.dwTypeData = const_cast<LPSTR>(lpszText);
  ::SetMenuItemInfoA(hMenu, nPos, TRUE, &mii);
}
// The plug-in arrives as a plain CObject, so the runtime check must come before the static_cast.
// NULL or a plug-in of another class is ignored.
void SECBmpMenuDecoratePopup(CObject* pPlugIn, HMENU hMenu, BOOL bSysMenu) {
  if (pPlugIn != NULL && pPlugIn->IsKindOf(RUNTIME_CLASS(SECBmpMenuPlugIn)))
    static_cast<SECBmpMenuPlugIn*>(pPlugIn)->ConvertMenu(hMenu, bSysMenu);
}
}  // namespace

SECBmpMenuPlugIn::SECBmpMenuPlugIn(BOOL bOwnImages)
    : m_menus(17),
      m_bOwnImages(bOwnImages),
      m_pBmpMgr(new SECBmpMgr),
      m_hTheme(NULL),
      m_crMask(RGB(192, 192, 192)),
      m_bUseMask(FALSE),
      m_hRadioDot(NULL) {
  ReadColors();
  // The frames decorate a popup again after their own update of it.
  g_pfnSECDecoratePopup = &SECBmpMenuDecoratePopup;
  if (bOwnImages) {
    // A 4 x 5 black dot in rows 4 to 8 of a white 16 x 15 one-bit picture.
    static const BYTE kDot[5] = {0x06, 0x0F, 0x0F, 0x0F, 0x06};
    WORD rows[15];
    for (int y = 0; y < 15; y++) {
      WORD w = (y >= 4 && y <= 8) ? (WORD)(kDot[y - 4] << 6) : 0;
      w = (WORD)~w;
      rows[y] = (WORD)((w >> 8) | (w << 8));  // bitmap rows are big-endian words
    }
    m_hRadioDot = ::CreateBitmap(16, 15, 1, 1, rows);
    if (m_hRadioDot == NULL) m_hRadioDot = ::LoadBitmap(NULL, MAKEINTRESOURCE(32739));
  }
}

// RestoreMenus must run before the records are deleted: it reads their texts, and until it has run
// the live menu items still hold pointers to them.
SECBmpMenuPlugIn::~SECBmpMenuPlugIn() {
  RestoreMenus();
  POSITION pos = m_menus.GetStartPosition();
  while (pos != NULL) {
    HMENU hMenu;
    SECBmpMenuInfo* pInfo;
    m_menus.GetNextAssoc(pos, hMenu, pInfo);
    while (!pInfo->items.IsEmpty()) delete pInfo->items.RemoveHead();
    delete pInfo;
  }
  m_menus.RemoveAll();
  if (m_pBmpMgr != NULL) m_pBmpMgr->Release();
  if (m_hRadioDot != NULL) ::DeleteObject(m_hRadioDot);
  if (m_hTheme != NULL) SafeCloseThemeData((HTHEME)m_hTheme);
}

// The colours live in one file-wide structure, so a refresh by one plug-in serves the others too.
// Runs at construction and again on WM_SYSCOLORCHANGE.
void SECBmpMenuPlugIn::ReadColors() {
  g_secBmpMenuColors = {::GetSysColor(COLOR_BTNFACE),   ::GetSysColor(COLOR_BTNHIGHLIGHT),
                        ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW),
                        ::GetSysColor(COLOR_HIGHLIGHT),  ::GetSysColor(COLOR_MENU),
                        ::GetSysColor(COLOR_GRAYTEXT),   ::GetSysColor(COLOR_HIGHLIGHTTEXT),
                        ::GetSysColor(COLOR_MENUTEXT)};
}

// Takes a reference to the new manager and drops the one held so far. NULL is accepted: items are
// then drawn without command images, and measuring and drawing fall back to an image size of 16 x
// 15.
void SECBmpMenuPlugIn::SetBmpMgr(SECBmpMgr* pMgr) {
  // AddRef comes before Release so that setting the manager already in use cannot drop its last
  // reference in between.
  if (pMgr != NULL) pMgr->AddRef();
  if (m_pBmpMgr != NULL) m_pBmpMgr->Release();
  m_pBmpMgr = pMgr;
  if (m_pBmpMgr != NULL) m_pBmpMgr->ReloadAll(TRUE);
}

// Looks up the record list of a popup by its handle. With bCreate an unknown popup gets a new,
// empty list owned by m_menus; without it the result is NULL, which OnMenuChar takes as "not our
// menu".
SECBmpMenuPlugIn::SECBmpMenuInfo* SECBmpMenuPlugIn::FindMenuInfo(HMENU hMenu, BOOL bCreate) {
  SECBmpMenuInfo* pInfo = NULL;
  if (m_menus.Lookup(hMenu, pInfo)) return pInfo;
  if (!bCreate) return NULL;
  pInfo = new SECBmpMenuInfo;
  pInfo->hMenu = hMenu;
  m_menus.SetAt(hMenu, pInfo);
  return pInfo;
}

// Compares pointer values only and does not dereference pInfo. Item data set by other code can
// therefore be tested here, and OnWndMsg does so before it treats the data as a record. The search
// runs over the lists of all known popups.
BOOL SECBmpMenuPlugIn::IsConvertedItem(const SECBmpMenuItemInfo* pInfo) const {
  POSITION pos = m_menus.GetStartPosition();
  while (pos != NULL) {
    HMENU hMenu;
    SECBmpMenuInfo* pMenu;
    m_menus.GetNextAssoc(pos, hMenu, pMenu);
    if (pMenu->items.Find(const_cast<SECBmpMenuItemInfo*>(pInfo)) != NULL) return TRUE;
  }
  return FALSE;
}

// ---- conversion --------------------------------------------------------------------------------------------
void SECBmpMenuPlugIn::ConvertMenu(HMENU hMenu, BOOL bSysMenu) {
  // Runs more than once for one opening of a popup, before and after the frame's own update, so a
  // repeated call must not convert an item twice. The search of pMenu->items below ensures that.
  if (bSysMenu || hMenu == NULL || !::IsMenu(hMenu)) return;
  SECBmpMenuInfo* pMenu = FindMenuInfo(hMenu, TRUE);
  int nCount = ::GetMenuItemCount(hMenu);
  UINT nPrevID = 0;
  for (int i = 0; i < nCount; i++) {
    char szText[257] = "";
    MENUITEMINFOA mii;
    memset(&mii, 0, sizeof mii);
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_DATA | MIIM_STRING;
    mii.dwTypeData = szText;
    mii.cch = 256;
    if (!::GetMenuItemInfoA(hMenu, (UINT)i, TRUE, &mii)) continue;
    // An entry that opens a submenu is handled under id 0, whatever wID holds for it.
    UINT nID = mii.hSubMenu != NULL ? 0 : mii.wID;
    // The previous id is taken over before the checks below can skip the item, so a system command
    // that is itself left alone still counts as the predecessor of a separator.
    UINT nPrev = nPrevID;
    nPrevID = nID;
    if (mii.fType & MFT_BITMAP) continue;
    if (mii.fType & MFT_OWNERDRAW) {
      // Ours already, or someone else's drawing: then never ours.
      BOOL bOurs = pMenu->items.Find(reinterpret_cast<SECBmpMenuItemInfo*>(mii.dwItemData)) != NULL;
      if (!bOurs && !((mii.fType & MFT_SEPARATOR) && SECBmpMenuStyledSeparators()) && !IsExcluded(nID))
        ExcludeID(nID);
      continue;
    }
    if (SECBmpMenuIsSysCommand(nID) || IsExcluded(nID)) continue;
    SECBmpMenuItemInfo* pItem = NULL;
    if (mii.fType & MFT_SEPARATOR) {
      // 61440 to 65279 is the range 0xF000 to 0xFEFF of SECBmpMenuIsSysCommand, so a separator
      // that follows a system command keeps the system's drawing.
      if (!SECBmpMenuStyledSeparators() || (nPrev >= 61440 && nPrev <= 65279)) continue;
      pItem = new SECBmpMenuItemInfo;
      // The id -1 is how OnMeasureItem and OnDrawItem recognise a separator; it has no text and no
      // mnemonic.
      pItem->m_nID = -1;
    } else {
      pItem = new SECBmpMenuItemInfo;
      pItem->m_nID = (int)nID;
      pItem->m_strText = szText;
      pItem->m_chMnemonic = SECBmpMenuMnemonic(pItem->m_strText);
      // Used for measuring, where no item state is passed. OnDrawItem goes by ODS_DEFAULT instead.
      pItem->m_bDefault = (mii.fState & MFS_DEFAULT) != 0;
    }
    // From here on the item data points to the record, and the system hands it back in
    // WM_MEASUREITEM and WM_DRAWITEM. The list owns the record, so it must not be deleted while
    // the item still refers to it.
    SECBmpMenuSetItem(hMenu, (UINT)i, (mii.fType & ~(UINT)MFT_STRING) | MFT_OWNERDRAW, (ULONG_PTR)pItem, NULL);
    pMenu->items.AddTail(pItem);
  }
}

// Finds its own items by looking up their item data in the popup's list, clears MFT_OWNERDRAW and
// gives the text back from the record. The records themselves stay in the lists; PurgeMenuInfo or
// the destructor deletes them.
void SECBmpMenuPlugIn::RestoreMenus() {
  POSITION pos = m_menus.GetStartPosition();
  while (pos != NULL) {
    HMENU hMenu;
    SECBmpMenuInfo* pMenu;
    m_menus.GetNextAssoc(pos, hMenu, pMenu);
    // A popup may have been destroyed since it was converted; its records need no restoring.
    if (!::IsMenu(hMenu)) continue;
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++) {
      MENUITEMINFOA mii;
      memset(&mii, 0, sizeof mii);
      mii.cbSize = sizeof mii;
      mii.fMask = MIIM_FTYPE | MIIM_DATA;
      if (!::GetMenuItemInfoA(hMenu, (UINT)i, TRUE, &mii) || !(mii.fType & MFT_OWNERDRAW)) continue;
      SECBmpMenuItemInfo* pItem = reinterpret_cast<SECBmpMenuItemInfo*>(mii.dwItemData);
      if (pMenu->items.Find(pItem) == NULL) continue;
      UINT fType = mii.fType & ~(UINT)MFT_OWNERDRAW;
      // Item data becomes 0, so the item no longer refers to the record. A separator has no text
      // to give back and passes NULL.
      SECBmpMenuSetItem(hMenu, (UINT)i, fType, 0, (fType & MFT_SEPARATOR) ? NULL : (LPCSTR)pItem->m_strText);
    }
  }
}

// Works in two steps: popups that no longer exist lose their whole list, and in the others each
// record is deleted that no owner-drawn item carries as item data. Called on idle and from
// OnSettingChange.
void SECBmpMenuPlugIn::PurgeMenuInfo() {
  POSITION pos = m_menus.GetStartPosition();
  while (pos != NULL) {
    HMENU hMenu;
    SECBmpMenuInfo* pMenu;
    m_menus.GetNextAssoc(pos, hMenu, pMenu);
    if (!::IsMenu(hMenu)) {
      while (!pMenu->items.IsEmpty()) delete pMenu->items.RemoveHead();
      delete pMenu;
      // Removing the entry during the walk is possible because GetNextAssoc has already moved pos
      // on to the next one.
      m_menus.RemoveKey(hMenu);
      continue;
    }
    // Records no item of the popup refers to any more.
    CMap<void*, void*, BOOL, BOOL> live;
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++) {
      MENUITEMINFOA mii;
      memset(&mii, 0, sizeof mii);
      mii.cbSize = sizeof mii;
      mii.fMask = MIIM_FTYPE | MIIM_DATA;
      if (::GetMenuItemInfoA(hMenu, (UINT)i, TRUE, &mii) && (mii.fType & MFT_OWNERDRAW))
        live.SetAt((void*)mii.dwItemData, TRUE);
    }
    for (POSITION p = pMenu->items.GetHeadPosition(); p != NULL;) {
      // The position is kept because GetNext advances p, while RemoveAt needs the position of the
      // record just read.
      POSITION cur = p;
      SECBmpMenuItemInfo* pItem = pMenu->items.GetNext(p);
      BOOL b;
      if (!live.Lookup(pItem, b)) {
        pMenu->items.RemoveAt(cur);
        delete pItem;
      }
    }
  }
}

// ---- messages ----------------------------------------------------------------------------------------------
BOOL SECBmpMenuPlugIn::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Returning FALSE lets the frame go on with the message. TRUE ends it here, with the result
  // stored in *pResult; only measuring, drawing and a matched mnemonic get that far.
  if (!m_bAttached) return FALSE;
  m_bHandled = FALSE;
  LRESULT lResult = 0;
  try {
    switch (message) {
      case WM_INITMENUPOPUP:
        // The high word of lParam is nonzero when the popup is the window menu, which ConvertMenu
        // leaves alone.
        ConvertMenu((HMENU)wParam, HIWORD(lParam));
        return FALSE;  // the frame's own update follows
      case WM_MEASUREITEM: {
        MEASUREITEMSTRUCT* pMIS = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Owner-drawn controls and menu items of other code send the same message, so type and
        // item data are checked before OnMeasureItem reads the record.
        if (pMIS == NULL || pMIS->CtlType != ODT_MENU || !IsConvertedItem((SECBmpMenuItemInfo*)pMIS->itemData))
          return FALSE;
        OnMeasureItem(pMIS);
        lResult = TRUE;
        m_bHandled = TRUE;
        break;
      }
      case WM_DRAWITEM: {
        DRAWITEMSTRUCT* pDIS = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // For menu items hwndItem holds the menu handle, not a window.
        if (pDIS == NULL || pDIS->CtlType != ODT_MENU || !::IsMenu((HMENU)pDIS->hwndItem) ||
            !IsConvertedItem((SECBmpMenuItemInfo*)pDIS->itemData))
          return FALSE;
        OnDrawItem(pDIS);
        lResult = TRUE;
        m_bHandled = TRUE;
        break;
      }
      case WM_MENUCHAR:
        lResult = OnMenuChar((TCHAR)LOWORD(wParam), (HMENU)lParam);
        // 0 can stand for "no match" because a match has MNC_EXECUTE or MNC_SELECT in its high
        // word: even position 0 with MNC_EXECUTE gives 0x00020000.
        if (lResult == 0) return FALSE;
        m_bHandled = TRUE;
        break;
      case WM_IDLEUPDATECMDUI:
        // Idle time is used because command updates can leave records behind that no item refers
        // to.
        PurgeMenuInfo();
        return FALSE;
      case WM_SETTINGCHANGE:
        OnSettingChange();
        return FALSE;
      case WM_SYSCOLORCHANGE:
        ReadColors();
        m_brChecked.DeleteObject();
        if (m_pBmpMgr != NULL) m_pBmpMgr->ReloadAll(TRUE);
        return FALSE;
      default:
        return FALSE;
    }
  } catch (CException* e) {
    // MFC exceptions caught by pointer must be freed with Delete. The message then counts as not
    // handled, since m_bHandled is set only after the work has succeeded.
    e->Delete();
    return FALSE;
  } catch (...) {
    return FALSE;
  }
  if (pResult != NULL) *pResult = lResult;
  return TRUE;
}

void SECBmpMenuPlugIn::OnSettingChange() {
  // Both fonts are dropped here and created again from the new metrics when an item is next
  // measured or drawn.
  m_font.DeleteObject();
  m_fontBold.DeleteObject();
  if (m_pBmpMgr != NULL) m_pBmpMgr->ReloadAll(TRUE);
  // Comes before the loop below, so that the loop meets no destroyed popup and no unused record.
  PurgeMenuInfo();
  // The system measures every converted item again once it was re-typed.
  POSITION pos = m_menus.GetStartPosition();
  while (pos != NULL) {
    HMENU hMenu;
    SECBmpMenuInfo* pMenu;
    m_menus.GetNextAssoc(pos, hMenu, pMenu);
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++) {
      MENUITEMINFOA mii;
      memset(&mii, 0, sizeof mii);
      mii.cbSize = sizeof mii;
      mii.fMask = MIIM_FTYPE | MIIM_DATA;
      if (!::GetMenuItemInfoA(hMenu, (UINT)i, TRUE, &mii) || !(mii.fType & MFT_OWNERDRAW)) continue;
      if (pMenu->items.Find((SECBmpMenuItemInfo*)mii.dwItemData) == NULL) continue;
      // The item data is passed in both calls, so the record stays attached while the item changes
      // to a plain type and back to owner-drawn.
      SECBmpMenuSetItem(hMenu, (UINT)i, mii.fType & ~(UINT)MFT_OWNERDRAW, mii.dwItemData, "");
      SECBmpMenuSetItem(hMenu, (UINT)i, mii.fType, mii.dwItemData, NULL);
    }
  }
}

// Windows does not match mnemonics for owner-drawn items, so this does it from the records. One
// match is executed; of several, the first one below the highlighted item is selected, wrapping to
// the top. With matches at 2 and 5 and item 2 highlighted, the result is 5, and the next key press
// gives 2 again.
LRESULT SECBmpMenuPlugIn::OnMenuChar(TCHAR ch, HMENU hMenu) {
  SECBmpMenuInfo* pMenu = FindMenuInfo(hMenu, FALSE);
  if (pMenu == NULL) return 0;
  // Upper-cased in the same way as in SECBmpMenuMnemonic, so the comparison ignores case.
  ch = (TCHAR)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)ch);
  CArray<int, int> matches;
  // Stays -1 when nothing is highlighted, so that the first match, even at position 0, counts as
  // following it.
  int nHilite = -1;
  int nCount = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < nCount; i++) {
    MENUITEMINFOA mii;
    memset(&mii, 0, sizeof mii);
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STATE;
    if (!::GetMenuItemInfoA(hMenu, (UINT)i, TRUE, &mii)) continue;
    if (mii.fState & MFS_HILITE) nHilite = i;
    SECBmpMenuItemInfo* pItem = (mii.fType & MFT_OWNERDRAW) ? (SECBmpMenuItemInfo*)mii.dwItemData : NULL;
    // The test for ch != 0 keeps items without a mnemonic, whose character is 0, from matching.
    // The record is read only after the list search has confirmed it.
    if (pItem != NULL && pMenu->items.Find(pItem) != NULL && pItem->m_chMnemonic == ch && ch != 0) matches.Add(i);
  }
  if (matches.GetSize() == 0) return 0;
  if (matches.GetSize() == 1) return MAKELRESULT(matches[0], MNC_EXECUTE);
  for (INT_PTR k = 0; k < matches.GetSize(); k++)
    if (matches[k] > nHilite) return MAKELRESULT(matches[k], MNC_SELECT);
  return MAKELRESULT(matches[0], MNC_SELECT);
}

// ---- measuring ---------------------------------------------------------------------------------------------
void SECBmpMenuPlugIn::CreateMenuFont() {
  // The font is kept once created; OnSettingChange deletes it to force a new one.
  if (m_font.GetSafeHandle() != NULL) return;
  NONCLIENTMETRICSA ncm;
  memset(&ncm, 0, sizeof ncm);
  ncm.cbSize = sizeof ncm;
  if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) m_font.CreateFontIndirect(&ncm.lfMenuFont);
  else m_font.Attach(::GetStockObject(DEFAULT_GUI_FONT));
}

void SECBmpMenuPlugIn::CreateBoldMenuFont() {
  if (m_fontBold.GetSafeHandle() != NULL) return;
  // The bold font is a copy of the menu font with another weight, so the menu font must exist
  // first.
  CreateMenuFont();
  LOGFONTA lf;
  m_font.GetLogFont(&lf);
  lf.lfWeight = FW_BOLD;
  m_fontBold.CreateFontIndirect(&lf);
}

// Text, image and a fixed 30 pixels make up the width: 80 pixels of text beside a 16 pixel image
// give 126. The height is the largest of text, image plus 4, and the system's menu height; a
// separator gets a quarter of it, so 20 becomes 5.
void SECBmpMenuPlugIn::OnMeasureItem(MEASUREITEMSTRUCT* pMIS) {
  SECBmpMenuItemInfo* pItem = (SECBmpMenuItemInfo*)pMIS->itemData;
  CreateMenuFont();
  if (pItem->m_bDefault) CreateBoldMenuFont();
  CSize szImage = m_pBmpMgr != NULL ? m_pBmpMgr->GetImageSize() : CSize(16, 15);
  // The message brings no device context, so the text is measured on one for the screen.
  CWindowDC dc(NULL);
  CFont* pOld = dc.SelectObject(pItem->m_bDefault ? &m_fontBold : &m_font);
  CRect rcText(0, 0, 0, 0);
  // An empty text is measured as one blank, so the item still gets the height of a text line.
  CString strText = pItem->m_strText.IsEmpty() ? CString(" ") : pItem->m_strText;
  dc.DrawText(strText, rcText, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
  dc.SelectObject(pOld);
  pMIS->itemWidth = (UINT)(rcText.Width() + szImage.cx + 30);
  int cy = std::max((int)rcText.Height(), std::max((int)szImage.cy + 4, ::GetSystemMetrics(SM_CYMENU)));
  if (pItem->m_nID == -1) cy /= 4;
  pMIS->itemHeight = (UINT)cy;
}

// ---- drawing -----------------------------------------------------------------------------------------------
void SECBmpMenuPlugIn::DrawSeparator(CDC* pDC, const CRect& rect) {
  // Paints the image column in the current style, the rest in the menu colour, and a one pixel
  // line at half height. With 16 pixel images the column is 16 + 4 + 5 = 25 wide and the line
  // starts at 27, where OnDrawItem places the labels.
  CSize szImage = m_pBmpMgr != NULL ? m_pBmpMgr->GetImageSize() : CSize(16, 15);
  int cxColumn = szImage.cx + 4 + 5;
  // The rest is the menu's own background, as the system erased it.
  CRect rcRest(IsThemedDrawStyle() ? rect.left : rect.left + cxColumn, rect.top, rect.right, rect.bottom);
  pDC->FillSolidRect(rcRest, ::GetSysColor(COLOR_MENU));
  if (IsFlatDrawStyle())
    pDC->FillSolidRect(rect.left, rect.top, cxColumn, rect.Height(), GetBlendedSysColor(25));
  else if (IsGradientDrawStyle())
    FillGradient(pDC, rect.left, rect.top, cxColumn, rect.Height(), GetSchemeSysColor(0), GetSchemeSysColor(1), TRUE);
  int y = rect.top + rect.Height() / 2;
  pDC->FillSolidRect(rect.left + cxColumn + 2, y, rect.right - rect.left - cxColumn - 2, 1, GetBlendedSysColor(15));
}

void SECBmpMenuPlugIn::DrawItemBackground(CDC* pDC, const CRect& rect, const CRect& rcText, BOOL bSelected,
                                          BOOL bDisabled) {
  // Fills rcText, which the caller chooses: under the flat and gradient styles OnDrawItem passes
  // the whole item when it is selected, otherwise the part right of the image column.
  if (bSelected) {
    COLORREF cr = ::GetSysColor(COLOR_HIGHLIGHT);
    if (IsFlatDrawStyle()) cr = GetBlendedSysColor(bDisabled ? 15 : 19);
    else if (IsGradientDrawStyle()) cr = bDisabled ? GetBlendedSysColor(15) : GetSchemeSysColor(5);
    else if (IsThemedDrawStyle()) {
      // The theme handle is opened at the first selected item drawn in the themed style and kept
      // until the destructor closes it. When there is no theme, the part is undefined or drawing
      // fails, the solid fill below is used.
      if (m_hTheme == NULL) m_hTheme = SafeOpenThemeData(m_hWnd, L"Menu");
      if (m_hTheme != NULL && SafeIsThemePartDefined((HTHEME)m_hTheme, 14, 2) &&
          SUCCEEDED(SafeDrawThemeBackground((HTHEME)m_hTheme, pDC->GetSafeHdc(), 14, 2, rcText, NULL)))
        return;
      cr = GetBlendedSysColor(19);
    }
    pDC->FillSolidRect(rcText, cr);
    return;
  }
  COLORREF cr = ::GetSysColor(COLOR_MENU);
  if (IsFlatDrawStyle() || IsGradientDrawStyle()) cr = GetBlendedSysColor(15);
  else if (IsThemedDrawStyle()) cr = GetBlendedSysColor(25);
  pDC->FillSolidRect(rcText, cr);
  (void)rect;
}

void SECBmpMenuPlugIn::DrawItemText(CDC* pDC, CRect rect, const CString& strLabel, const CString& strAccel,
                                    BOOL bSelected, BOOL bDisabled) {
  BOOL bStyled = !IsClassicDrawStyle();
  pDC->SetBkMode(TRANSPARENT);
  // Label and accelerator share one rectangle, the first at its left edge and the second at its
  // right, so accelerators line up across the items of a popup.
  auto draw = [&](const CRect& rc) {
    pDC->DrawText(strLabel, (LPRECT)(LPCRECT)rc, DT_SINGLELINE | DT_VCENTER);
    if (!strAccel.IsEmpty()) pDC->DrawText(strAccel, (LPRECT)(LPCRECT)rc, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  };
  // In effect this asks for a disabled, unselected item in the classic style. A selected one is
  // drawn once, in grey, by the code below.
  if (bDisabled && !bSelected && !(bStyled && IsFlatDrawStyle()) && !bStyled) {
    // Embossed: highlight one pixel right and down, then shadow.
    pDC->SetTextColor(g_secBmpMenuColors.crHilite);
    draw(rect + CPoint(1, 1));
    pDC->SetTextColor(g_secBmpMenuColors.crShadow);
    draw(rect);
    return;
  }
  COLORREF cr;
  // Disabled takes precedence over selected, here and in the classic branch.
  if (bStyled) cr = GetBlendedSysColor(bDisabled ? 18 : bSelected ? 21 : 16);
  else cr = bDisabled ? g_secBmpMenuColors.crGrayText : bSelected ? g_secBmpMenuColors.crHighlightText
                                                                 : g_secBmpMenuColors.crMenuText;
  pDC->SetTextColor(cr);
  draw(rect);
}

// Paints in layers: column and background, then image, then text, and the selection frame last, so
// that no later fill covers it.
void SECBmpMenuPlugIn::OnDrawItem(DRAWITEMSTRUCT* pDIS) {
  SECBmpMenuItemInfo* pItem = (SECBmpMenuItemInfo*)pDIS->itemData;
  CDC* pDC = CDC::FromHandle(pDIS->hDC);
  CRect rect = pDIS->rcItem;
  // RestoreDC takes the member fonts out of the context again and resets the colours; each way out
  // of the method needs it.
  int nSaved = pDC->SaveDC();
  if (pItem->m_nID == -1) {
    DrawSeparator(pDC, rect);
    pDC->RestoreDC(nSaved);
    return;
  }
  BOOL bSelected = (pDIS->itemState & ODS_SELECTED) != 0;
  BOOL bDisabled = (pDIS->itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
  CString strLabel = pItem->m_strText, strAccel;
  // "Open\tCtrl+O" is split into the label "Open" and the accelerator "Ctrl+O".
  int nTab = strLabel.Find('\t');
  if (nTab >= 0) {
    strAccel = strLabel.Mid(nTab + 1);
    strLabel = strLabel.Left(nTab);
  }
  HBITMAP hBitmap = NULL;
  int nImage = 0;
  // Without a manager, or without an image for this id, hBitmap is NULL; DrawMenuImage then draws
  // a check mark if the item is checked and no picture otherwise.
  if (m_pBmpMgr == NULL || !m_pBmpMgr->GetBitmapInfo((UINT)pItem->m_nID, hBitmap, nImage)) hBitmap = NULL;
  CreateMenuFont();
  if (pDIS->itemState & ODS_DEFAULT) CreateBoldMenuFont();
  pDC->SelectObject((pDIS->itemState & ODS_DEFAULT) ? &m_fontBold : &m_font);
  CSize szImage = m_pBmpMgr != NULL ? m_pBmpMgr->GetImageSize() : CSize(16, 15);
  int cxColumn = szImage.cx + 4;
  CRect rcColumn(rect.left, rect.top, rect.left + cxColumn, rect.bottom);
  CRect rcText(rect.left + cxColumn, rect.top, rect.right, rect.bottom);
  if (IsFlatDrawStyle()) {
    pDC->FillSolidRect(rcColumn, GetBlendedSysColor(25));
    pDC->FillSolidRect(rcText, GetBlendedSysColor(15));
  } else if (IsGradientDrawStyle()) {
    FillGradient(pDC, rcColumn.left, rcColumn.top, rcColumn.Width(), rcColumn.Height(), GetSchemeSysColor(0),
                 GetSchemeSysColor(1), TRUE);
  } else if (IsThemedDrawStyle()) {
    pDC->FillSolidRect(rect, GetBlendedSysColor(25));
  } else {
    pDC->FillSolidRect(rcColumn, ::GetSysColor(COLOR_MENU));
    // The one pixel strip between image and text joins the highlight bar when there is no image,
    // and otherwise separates the bar from the image's edge. The text area then starts one pixel
    // further right.
    pDC->FillSolidRect(rcColumn.right, rect.top, 1, rect.Height(),
                       ::GetSysColor(bSelected && hBitmap == NULL ? COLOR_HIGHLIGHT : COLOR_MENU));
    rcText.left++;
  }
  if (IsFlatDrawStyle() || IsGradientDrawStyle()) {
    // Under these two styles the selection also covers the image column painted above.
    CRect rcBack = bSelected ? rect : rcText;
    DrawItemBackground(pDC, rect, rcBack, bSelected, bDisabled);
  } else {
    DrawItemBackground(pDC, rect, rcText, bSelected, bDisabled);
  }
  DrawMenuImage(pDIS, pDC, rcColumn, hBitmap, nImage, szImage.cx, szImage.cy);
  // With 16 pixel images the label starts at 20 + 5 + 2 = 27 under the flat and gradient styles,
  // and at 20 + 1 + 2 = 23 under the others. The 23 pixels at the right stay free of text.
  CRect rcLabel(rect.left + cxColumn + ((IsFlatDrawStyle() || IsGradientDrawStyle()) ? 5 : 1) + 2, rect.top,
                rect.right - 23, rect.bottom);
  DrawItemText(pDC, rcLabel, strLabel, strAccel, bSelected, bDisabled);
  if (bSelected && (IsFlatDrawStyle() || IsGradientDrawStyle())) {
    CBrush br(GetBlendedSysColor(20));
    pDC->FrameRect(rect, &br);
  }
  pDC->RestoreDC(nSaved);
}

BOOL SECBmpMenuPlugIn::CreateImageMask(CDC* pSrcDC, CDC* pMaskDC, CBitmap& bmMask, CBitmap*& pOldBitmap, int nWidth,
                                       int nHeight, int xSrc) {
  // On success the caller has to select pOldBitmap back into the mask context before bmMask is
  // destroyed. On failure pOldBitmap is not set.
  if (!pMaskDC->CreateCompatibleDC(pSrcDC) || !bmMask.CreateBitmap(nWidth, nHeight, 1, 1, NULL)) return FALSE;
  pOldBitmap = pMaskDC->SelectObject(&bmMask);
  // White where the image shows face or highlight, black elsewhere.
  pMaskDC->PatBlt(0, 0, nWidth, nHeight, WHITENESS);
  // A copy from a colour to a monochrome bitmap turns pixels of the source's background colour
  // white and the others black. The first pass catches the face colour; the second, with SRCPAINT,
  // adds the highlight without losing the first.
  pSrcDC->SetBkColor(g_secBmpMenuColors.crFace);
  pMaskDC->BitBlt(0, 0, nWidth, nHeight, pSrcDC, xSrc, 0, SRCCOPY);
  pSrcDC->SetBkColor(g_secBmpMenuColors.crHilite);
  pMaskDC->BitBlt(0, 0, nWidth, nHeight, pSrcDC, xSrc, 0, SRCPAINT);
  return TRUE;
}

// Paints the image's dark parts twice through the mask, in the highlight colour one pixel right
// and down, then in the shadow colour at the place itself. The shadow comes second so that it lies
// on top.
void SECBmpMenuPlugIn::DrawEmbossed(CDC* pDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc) {
  CDC dcMask;
  CBitmap bmMask;
  CBitmap* pOld = NULL;
  if (!CreateImageMask(pSrcDC, &dcMask, bmMask, pOld, nWidth, nHeight, xSrc)) return;
  // A monochrome source is drawn in the target's text and background colours. Black and white keep
  // the mask at pure zeros and ones, which the raster operation needs to choose between brush and
  // target.
  COLORREF crOldBk = pDC->SetBkColor(RGB(255, 255, 255));
  COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
  CBrush brHilite(g_secBmpMenuColors.crHilite), brShadow(g_secBmpMenuColors.crShadow);
  CBrush* pOldBrush = pDC->SelectObject(&brHilite);
  pDC->BitBlt(x + 1, y + 1, nWidth, nHeight, &dcMask, 0, 0, 0xB8074A);
  pDC->SelectObject(&brShadow);
  pDC->BitBlt(x, y, nWidth, nHeight, &dcMask, 0, 0, 0xB8074A);
  pDC->SelectObject(pOldBrush);
  pDC->SetBkColor(crOldBk);
  pDC->SetTextColor(crOldText);
  dcMask.SelectObject(pOld);
}

void SECBmpMenuPlugIn::DrawCheckedPattern(CDC* pDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc) {
  if (!IsClassicDrawStyle()) return;
  if (m_brChecked.GetSafeHandle() == NULL) {
    WORD pattern[8];
    // Alternate rows are shifted by one pixel, which gives a checkerboard. Both bytes of each word
    // are equal, so byte order does not matter.
    for (int i = 0; i < 8; i++) pattern[i] = (WORD)((i & 1) ? 0xAAAA : 0x5555);
    CBitmap bm;
    bm.CreateBitmap(8, 8, 1, 1, pattern);
    m_brChecked.CreatePatternBrush(&bm);
  }
  CDC dcMask;
  CBitmap bmMask;
  CBitmap* pOld = NULL;
  if (!CreateImageMask(pSrcDC, &dcMask, bmMask, pOld, nWidth, nHeight, xSrc)) return;
  CBrush* pOldBrush = pDC->SelectObject(&m_brChecked);
  COLORREF crOldBk = pDC->SetBkColor(g_secBmpMenuColors.crHilite);
  COLORREF crOldText = pDC->SetTextColor(g_secBmpMenuColors.crFace);
  pDC->BitBlt(x, y, nWidth, nHeight, &dcMask, 0, 0, 0xE20746);
  pDC->SetBkColor(crOldBk);
  pDC->SetTextColor(crOldText);
  pDC->SelectObject(pOldBrush);
  dcMask.SelectObject(pOld);
}

// The mark comes from the system when the plug-in does not use its own images; otherwise it is the
// library's bitmap, loaded to suit the draw style. The result can be NULL, which DrawMenuImage
// allows for.
HBITMAP SECBmpMenuPlugIn::LoadCheckMark() const {
  if (!m_bOwnImages) return ::LoadBitmap(NULL, MAKEINTRESOURCE(32760));  // OBM_CHECK
  // The library's own, in the system's button colours.
  LPCSTR lpszName = MAKEINTRESOURCEA(IDB_SEC_MENUCHECK);
  if (IsFlatDrawStyle()) {
    CBitmap bm;
    // Detach hands the bitmap over to the caller; without it the destructor of bm would delete the
    // handle being returned.
    return talvoro::foundation::LoadSysColorBitmap(bm, lpszName) ? (HBITMAP)bm.Detach() : NULL;
  }
  HINSTANCE hInst = AfxFindResourceHandle(lpszName, (LPCSTR)RT_BITMAP);
  return ::CreateMappedBitmap(hInst, IDB_SEC_MENUCHECK, 0, NULL, 0);
}

void SECBmpMenuPlugIn::DrawMenuImage(const DRAWITEMSTRUCT* pDIS, CDC* pDC, const CRect& rect, HBITMAP hBitmap,
                                     int nImage, int cxImage, int cyImage) {
  BOOL bSelected = (pDIS->itemState & ODS_SELECTED) != 0;
  BOOL bDisabled = (pDIS->itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
  BOOL bChecked = (pDIS->itemState & ODS_CHECKED) != 0;
  // The images lie side by side in one bitmap, so image 3 of width 16 starts at x = 48.
  int xSrc = nImage * cxImage;
  HBITMAP hCheck = NULL;
  if (hBitmap == NULL && bChecked) {
    // A check mark: the item has none of its own here.
    hCheck = LoadCheckMark();
    hBitmap = hCheck;
    xSrc = 0;
    BITMAP bm;
    if (hCheck != NULL && ::GetObject(hCheck, sizeof bm, &bm)) {
      // The mark may be smaller than a toolbar image; the smaller size keeps the copy inside its
      // bitmap.
      cxImage = std::min(cxImage, (int)bm.bmWidth);
      cyImage = std::min(cyImage, (int)bm.bmHeight);
    }
  }
  // The cell is the image plus 2 pixels on each side, centred vertically: a 15 pixel image in a 23
  // pixel row gives a 19 pixel cell starting 2 below the top. The bottom is filled in by the next
  // statement.
  CRect rcCell(rect.left, rect.top + (rect.Height() - (cyImage + 4)) / 2, rect.left + cxImage + 4, 0);
  rcCell.bottom = rcCell.top + cyImage + 4;
  if (IsFlatDrawStyle()) {
    if (bChecked) {
      CRect r = rcCell;
      r.DeflateRect(1, 1);
      pDC->FillSolidRect(r, GetBlendedSysColor(bSelected ? 13 : 11));
      CBrush br(GetBlendedSysColor(bSelected ? 14 : 12));
      pDC->FrameRect(r, &br);
    }
  } else if (IsGradientDrawStyle()) {
    if (bChecked) {
      COLORREF crTop = bSelected ? AdjustColorHLS(GetSchemeSysColor(3), 0, 0, -0.55f) : GetSchemeSysColor(1);
      FillGradient(pDC, rcCell.left, rcCell.top, rcCell.Width(), rcCell.Height(), GetSchemeSysColor(3), crTop, FALSE);
      CBrush br(GetSchemeSysColor(7));
      pDC->FrameRect(rcCell, &br);
    }
  } else if (IsThemedDrawStyle()) {
    if (bChecked) pDC->FillSolidRect(rcCell, GetBlendedSysColor(25));
  } else {
    if (bChecked) pDC->DrawEdge(rcCell, BDR_SUNKENOUTER, BF_RECT);
    else if (bSelected && !bDisabled && hBitmap != NULL) pDC->DrawEdge(rcCell, BDR_RAISEDINNER, BF_RECT);
  }
  // Stands after the cell painting, so a checked item still shows its cell when no mark could be
  // loaded.
  if (hBitmap == NULL) return;
  CDC dcSrc;
  dcSrc.CreateCompatibleDC(pDC);
  HGDIOBJ hOld = ::SelectObject(dcSrc.GetSafeHdc(), hBitmap);
  // Unless SetMaskColor has fixed a colour, the top left pixel of this image decides which colour
  // is transparent.
  COLORREF crMask = m_bUseMask ? m_crMask : dcSrc.GetPixel(xSrc, 0);
  int x = rcCell.left + 2, y = rcCell.top + 2;
  if (IsFlatDrawStyle()) {
    if (bDisabled) {
      DrawBitmapDisabled(pDC, x - 1, y + 1, cxImage, cyImage, &dcSrc, xSrc, 0, crMask, GetBlendedSysColor(31));
    } else if (bChecked) {
      DrawTransparentBitmap(pDC, x - 1, y + 1, cxImage, cyImage, &dcSrc, xSrc, 0, cxImage, cyImage, crMask);
    } else if (bSelected) {
      // A selected image looks raised: it moves one pixel left and up from its resting place at x
      // - 1, y + 1, and its shadow is drawn first, 2 pixels right and down of it.
      DrawBitmapShadow(pDC, x, y + 2, cxImage, cyImage, &dcSrc, xSrc, 0, crMask, GetBlendedSysColor(30));
      DrawTransparentBitmap(pDC, x - 2, y, cxImage, cyImage, &dcSrc, xSrc, 0, cxImage, cyImage, crMask);
    } else {
      DrawBitmapBlended(pDC, x - 1, y + 1, cxImage, cyImage, &dcSrc, xSrc, 0, crMask, ::GetSysColor(COLOR_WINDOW), 178);
    }
  } else if (bDisabled) {
    DrawEmbossed(pDC, x, y, cxImage, cyImage, &dcSrc, xSrc);
  } else {
    DrawTransparentBitmap(pDC, x, y, cxImage, cyImage, &dcSrc, xSrc, 0, cxImage, cyImage, crMask);
    if (bChecked && !bSelected) DrawCheckedPattern(pDC, x, y, cxImage, cyImage, &dcSrc, xSrc);
  }
  ::SelectObject(dcSrc.GetSafeHdc(), hOld);
  // Only a mark loaded here is deleted; other bitmaps came from the manager and are left alone. It
  // must first be out of dcSrc, since GDI does not delete a bitmap that is selected into a
  // context.
  if (hCheck != NULL) ::DeleteObject(hCheck);
}
