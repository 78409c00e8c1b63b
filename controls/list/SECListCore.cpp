// SECListCore.cpp - construction, creation, styles, colours, notifications and the item
// and column records of the list control.
#include "SECListCtrl.h"
#include "SECListEdit.h"
#include "SECListTip.h"

#include <mbstring.h>

// The core is compiled a second time for the list view (SEC_LIST_VIEW_BUILD, the class then
// named SECListBaseV, on CView); what is not the core's own is defined here once.
#ifdef SEC_LIST_VIEW_BUILD
#define SEC_LIST_IMPLEMENT_DYNAMIC(c, b) IMPLEMENT_DYNAMIC(c, b)
SEC_LIST_IMPLEMENT_DYNAMIC(SECListBaseC, CView)
#else
IMPLEMENT_DYNAMIC(SECListBaseC, CWnd)
IMPLEMENT_DYNAMIC(SECListCtrl, SECListBaseC)
#endif

COLORREF SECListBaseC::s_rgb3DLight = 0;
// These three are statics, so all controls of the class share one set, and LoadColors in any
// tracking control refreshes them for the rest.
COLORREF SECListBaseC::s_rgbMenuText = 0;
COLORREF SECListBaseC::s_rgbBtnFace = 0;

// Frees an owned text and clears the pointer. LPSTR_TEXTCALLBACKA is a marker value, not an
// allocation, so it must never reach delete[]. The callers here are compiled out of the view
// build, hence maybe_unused.
[[maybe_unused]] static void FreeText(LPSTR& psz) {
  if (psz != NULL && psz != LPSTR_TEXTCALLBACKA) delete[] psz;
  psz = NULL;
}

#ifndef SEC_LIST_VIEW_BUILD
// Copies as much of src as fits in cb bytes including the terminator, and returns the bytes copied
// without it. NULL and callback texts give an empty string. With cb 4 and a source of one
// single-byte and two double-byte characters, n goes 0, 1, 3; the next step would need 5 > 3, so
// the copy ends after 3 bytes.
int SECListCopyText(LPSTR dst, int cb, LPCSTR src) {
  if (dst == NULL || cb <= 0) return 0;
  if (src == NULL || src == LPSTR_TEXTCALLBACKA) {
    dst[0] = '\0';
    return 0;
  }
  int n = 0;
  // Walk whole characters so that a lead byte never ends the copy without its trail byte.
  while (src[n] != '\0') {
    // Lead bytes are judged by code page 932 whatever the system code page is. A lead byte
    // directly before the terminator counts as one byte, so the walk cannot step over the
    // terminator.
    const int cch = (::IsDBCSLeadByteEx(932, (BYTE)src[n]) && src[n + 1] != '\0') ? 2 : 1;
    if (n + cch > cb - 1) break;
    n += cch;
  }
  memcpy(dst, src, (size_t)n);
  dst[n] = '\0';
  return n;
}

// ---------------------------------------------------------------------------------------
SECListSubItem::SECListSubItem()
    : m_pszText(LPSTR_TEXTCALLBACKA), m_dwReserved(0), m_bCallbackSet(FALSE), m_rcLabel(0, 0, 0, 0) {}

// A sub-item starts out with the callback marker as its text, which FreeText recognises and leaves
// alone.
SECListSubItem::~SECListSubItem() { FreeText(m_pszText); }

// A new item has no text and no known height: m_cy is -1 and m_bNeedsMeasure is set until it has
// been measured.
SECListItem::SECListItem()
    : m_pszText(NULL), m_nState(0), m_nImage(0), m_lParam(0), m_cy(-1), m_dwStateEx(0), m_bNeedsMeasure(TRUE),
      m_rcLabel(0, 0, 0, 0), m_rcIcon(0, 0, 0, 0), m_rcStateIcon(0, 0, 0, 0), m_nRowHint(-1), m_nMeasureGen(0) {}

// The item owns its sub-item records as well as its text.
SECListItem::~SECListItem() {
  for (INT_PTR i = 0; i < m_subItems.GetSize(); ++i) delete (SECListSubItem*)m_subItems[i];
  FreeText(m_pszText);
}

// Sub-item numbers start at 1, since 0 stands for the item itself, so record n sits at index n -
// 1. With two records, 2 returns m_subItems[1], while 0 and 3 return NULL.
SECListSubItem* SECListItem::GetSubItem(int nSubItem) const {
  if (nSubItem < 1 || nSubItem > m_subItems.GetSize()) return NULL;
  return (SECListSubItem*)m_subItems[nSubItem - 1];
}

SECListPaintContext::SECListPaintContext()
    : m_dwStateEx(0), m_pDC(NULL), m_rect(0, 0, 0, 0), m_nCol(0), m_nView(0), m_dwReserved(0), m_pFont(NULL),
      m_pItem(NULL), m_pSubItem(NULL), m_pColumn(NULL), m_rgbText(0), m_rgbTextBk(0), m_rgbCellBk(0), m_rgbIconBk(0) {
  memset(&lvi, 0, sizeof(lvi));
}

#endif  // SEC_LIST_VIEW_BUILD

// ---------------------------------------------------------------------------------------
SECListBaseC::SECListBaseC()
    : m_nTypeAheadInterval(250), m_nWheelAccum(0), m_nTopIndex(0), m_cyHeader(20), m_nKeyColumn(-1),
      m_nPendingEditItem(-1), m_nClickColumn(0), m_nEditItem(-1), m_nSubItemSlots(0), m_nFocusItem(-1),
      m_nDropHilite(-1), m_nAnchorItem(-1), m_nHotHeader(-1), m_lLastNotifyResult(0), m_bStateCallback(FALSE),
      m_bStateExCallback(FALSE), m_nEditTimer(0), m_nAutoScrollTimer(0), m_nTypeAheadTimer(0),
      m_dwTypeAheadFlags(0), m_dwListStyle(0), m_dwListStyleEx(0), m_dwScrollState(0), m_bOverDivider(FALSE),
      m_bVetoed(FALSE), m_bEndingEdit(FALSE), m_bAutoLayout(FALSE), m_bItemDrag(FALSE), m_bHeaderDrag(FALSE),
      m_bPressed(FALSE), m_bColorTracking(FALSE), m_hDividerCursor(NULL), m_pItemFont(NULL), m_pHeaderFont(NULL),
      m_pDragImage(NULL), m_nHOffset(0), m_nVOffset(0), m_ptMouseDown(0, 0), m_pNotifyWnd(NULL),
      m_nPressedHeader(-1), m_nHeaderDropPos(-1), m_nFocusCache(-1), m_cxWidestLabel(0), m_nLayoutGen(0),
      m_nHintsValidTo(0) {
  for (int i = 0; i < 4; ++i) m_pImageLists[i] = NULL;
  m_pScrollBars[0] = m_pScrollBars[1] = NULL;
  // LoadColors does nothing unless tracking is on, so it is switched on just for this call to give
  // every colour a starting value. Afterwards the colours stay put on a system colour change until
  // tracking is enabled.
  m_bColorTracking = TRUE;
  LoadColors();
  m_bColorTracking = FALSE;
  m_pszTextBuf = new char[SEC_LIST_TEXTBUF];
  m_pszTextBuf[0] = '\0';
  m_pTip = new SECListTip(this);
  m_pEdit = new SECListEdit(this);
}

// The window is destroyed before the helpers and records are freed, so that no message can arrive
// and find them gone.
SECListBaseC::~SECListBaseC() {
  if (m_hWnd != NULL) DestroyWindow();
  delete m_pTip;
  delete m_pEdit;
  delete[] m_pszTextBuf;
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) delete (SECListItem*)m_items[i];
  for (INT_PTR i = 0; i < m_columns.GetSize(); ++i) delete (SECListColumn*)m_columns[i];
  // OnDestroy sets these pointers to NULL after deleting the bars, so this only frees bars that
  // are still left.
  for (int i = 0; i < 2; ++i) delete m_pScrollBars[i];
}

// Overwrites the whole colour table with the system colours, including any colour set
// individually, which is why it returns at once when tracking is off.
void SECListBaseC::LoadColors() {
  if (!m_bColorTracking) return;
  m_rgb[clrText] = ::GetSysColor(COLOR_WINDOWTEXT);
  m_rgb[clrTextBk] = ::GetSysColor(COLOR_WINDOW);
  m_rgb[clrSelText] = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  m_rgb[clrSelTextBk] = ::GetSysColor(COLOR_HIGHLIGHT);
  m_rgb[clrGrayText] = ::GetSysColor(COLOR_GRAYTEXT);
  m_rgb[clrIconBk] = ::GetSysColor(COLOR_WINDOW);
  m_rgb[clrSelIconBk] = ::GetSysColor(COLOR_WINDOW);
  m_rgb[clrTipBk] = ::GetSysColor(COLOR_INFOBK);
  m_rgb[clrTipText] = ::GetSysColor(COLOR_INFOTEXT);
  m_rgb[clrBk] = ::GetSysColor(COLOR_WINDOW);
  s_rgb3DLight = ::GetSysColor(COLOR_3DLIGHT);
  s_rgbMenuText = ::GetSysColor(COLOR_MENUTEXT);
  s_rgbBtnFace = ::GetSysColor(COLOR_BTNFACE);
}

// A disabled control takes the shared light 3D colour. Before the window exists there is no
// enabled state to ask for, so the table colour is used.
COLORREF SECListBaseC::GetBkColor() const {
  if (m_hWnd != NULL && !IsWindowEnabled()) return s_rgb3DLight;
  return m_rgb[clrBk];
}

CFont* SECListBaseC::GetHeaderFont() const {
  return m_pHeaderFont != NULL ? m_pHeaderFont : CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
}

CFont* SECListBaseC::GetItemFont() const {
  return m_pItemFont != NULL ? m_pItemFont : CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
}

// ---- creation --------------------------------------------------------------------------
void SECListBaseC::PreCreateListStyles(CREATESTRUCTA& cs) {
  // The control's own style bits move into members and are stripped from the structure, so that
  // Windows does not interpret them as its own styles.
  m_dwListStyle = (DWORD)cs.style & SEC_LVS_MASK;
  cs.style &= ~(LONG)SEC_LVS_MASK;
  m_dwListStyleEx = cs.dwExStyle & SEC_LVS_EX_MASK;
  cs.dwExStyle &= ~(DWORD)SEC_LVS_EX_MASK;
}

// Repeats the steps of MFC's own window creation so that the list styles can be taken out between
// PreCreateWindow and the actual call.
BOOL SECListBaseC::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x,
                            int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  CREATESTRUCTA cs;
  memset(&cs, 0, sizeof(cs));
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = (LONG)dwStyle;
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  // CS_DBLCLKS is needed for the window to receive double-click messages. The class has no
  // background brush, so default processing does not erase the background.
  if (cs.lpszClass == NULL)
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
  if (!PreCreateWindow(cs)) {
    // As in MFC, a refused creation still calls PostNcDestroy, where a class may delete itself;
    // the object must not be touched after it.
    PostNcDestroy();
    return FALSE;
  }
  // Runs after PreCreateWindow so that list bits added there are picked up too, and before the
  // window is created because OnCreate already works with m_dwListStyle.
  PreCreateListStyles(cs);
  // The hook attaches this object to the new handle before its first messages, so that WM_CREATE
  // reaches OnCreate.
  AfxHookWindowCreate(this);
  HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  AfxUnhookWindowCreate();
  return hWnd != NULL;
}

BOOL SECListBaseC::Create(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          CCreateContext* pContext) {
  // The context reaches WM_CREATE, where a view takes its document from it.
  return CreateEx(dwExStyle, NULL, NULL, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, pContext);
}

BOOL SECListBaseC::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  return Create(dwStyle, 0, rect, pParentWnd, nID, pContext);
}

// Replaces a placeholder control of a dialog with this list, taking over its id, position and
// styles; a border is always added. Everything is read before the placeholder is destroyed, since
// its handle is useless afterwards. Returns FALSE when the dialog has no such item.
BOOL SECListBaseC::CreateFromDlgItem(UINT nID, CWnd* pDialog) {
  HWND hItem = ::GetDlgItem(pDialog->GetSafeHwnd(), (int)nID);
  if (hItem == NULL) return FALSE;
  const DWORD dwStyle = (DWORD)::GetWindowLongA(hItem, GWL_STYLE) | WS_BORDER;
  const DWORD dwExStyle = (DWORD)::GetWindowLongA(hItem, GWL_EXSTYLE);
  CRect rect;
  ::GetWindowRect(hItem, &rect);
  // Child windows are positioned in the parent's client coordinates, while GetWindowRect gives
  // screen coordinates.
  pDialog->ScreenToClient(&rect);
  ::DestroyWindow(hItem);
  return Create(dwStyle, dwExStyle, rect, pDialog, nID);
}

int SECListBaseC::OnCreate(LPCREATESTRUCT lpcs) {
  if ((int)Default() == -1) return -1;
  m_hDividerCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(SEC_IDC_LIST_DIVIDER));
  // A program without the divider cursor among its resources still shows a sizing cursor.
  if (m_hDividerCursor == NULL) m_hDividerCursor = ::LoadCursor(NULL, IDC_SIZEWE);
  // Views other than the report have no header, but still get a single column 0. OnDestroy removes
  // all columns, so a window created again inserts it anew.
  if (!IsReportView()) {
    m_dwListStyle |= SEC_LVS_NOCOLUMNHEADER;
    InsertColumn(0, "", LVCFMT_LEFT, 20, -1, 0, FALSE);
  }
  return 0;
}

void SECListBaseC::OnDestroy() {
  StopAutoScrollTimer();
  StopEditTimer();
  // Shared image lists belong to the caller and are left alone; otherwise they are the control's
  // own copies. The style is read now, so the share bit must not change while lists are set.
  if (!HasListStyle(SEC_LVS_SHAREIMAGELISTS)) {
    for (int i = 0; i < 4; ++i) {
      delete m_pImageLists[i];
      m_pImageLists[i] = NULL;
    }
  }
  if (m_pTip->GetSafeHwnd() != NULL) m_pTip->DestroyWindow();
  if (m_pEdit->GetSafeHwnd() != NULL) m_pEdit->DestroyWindow();
  DeleteAllColumns();
  for (int i = 0; i < 2; ++i) {
    // The window of a scroll bar is destroyed before its object is deleted, and the pointer is
    // cleared so that the destructor does not delete it a second time.
    if (m_pScrollBars[i] != NULL && m_pScrollBars[i]->GetSafeHwnd() != NULL) m_pScrollBars[i]->DestroyWindow();
    delete m_pScrollBars[i];
    m_pScrollBars[i] = NULL;
  }
  m_dwScrollState = 0;
  Default();
}

// Handles two messages ahead of the message map. WM_MOUSELEAVE still goes on to normal dispatch,
// whereas WM_THEMECHANGED ends here with the result of OnThemeChanged.
BOOL SECListBaseC::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_MOUSELEAVE) {
    if (m_nHotHeader >= 0) {
      const int nCol = m_nHotHeader;
      // Cleared before drawing, so that the header is already no longer hot when it is repainted.
      m_nHotHeader = -1;
      CClientDC dc(this);
      DrawHeaderItem(&dc, nCol, FALSE);
    }
  } else if (message == WM_THEMECHANGED) {
    if (pResult != NULL) *pResult = OnThemeChanged();
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

CScrollBar* SECListBaseC::GetScrollBarCtrl(int nBar) const {
  if (nBar == SB_HORZ) return m_pScrollBars[0];
  if (nBar == SB_VERT) return m_pScrollBars[1];
  return NULL;
}

void SECListBaseC::OnSysColorChange() {
  LoadColors();
  Default();
}

// A running timer is stopped first, so calling again just changes the interval; an interval of 0
// only stops it.
void SECListBaseC::StartAutoScrollTimer(UINT nElapse) {
  StopAutoScrollTimer();
  if (nElapse > 0) m_nAutoScrollTimer = SetTimer(SEC_LIST_TIMER_AUTOSCROLL, nElapse);
}

void SECListBaseC::StopAutoScrollTimer() {
  if (m_nAutoScrollTimer != 0 && m_hWnd != NULL) KillTimer(SEC_LIST_TIMER_AUTOSCROLL);
  m_nAutoScrollTimer = 0;
}

// ---- styles ----------------------------------------------------------------------------
void SECListBaseC::SetListStyle(DWORD dwStyle, BOOL bRedraw) {
  // A label edit, a pending edit timer and a visible tip all belong to the old style, so they are
  // ended before the new one is stored.
  EndLabelEdit(TRUE);
  StopEditTimer();
  m_pTip->Hide();
  const DWORD dwOld = m_dwListStyle;
  m_dwListStyle = dwStyle;
  // XOR leaves only the bits that changed, so heights are discarded when wrapping is switched
  // either way, but not when the bit is the same before and after.
  if ((dwOld ^ dwStyle) & SEC_LVS_NOLABELWRAP) InvalidateAllHeights();
  if (bRedraw && m_hWnd != NULL) {
    RecalcAll();
    Invalidate(FALSE);
  }
}

void SECListBaseC::SetListStyleEx(DWORD dwStyleEx, BOOL bRedraw) {
  EndLabelEdit(TRUE);
  m_pTip->Hide();
  const DWORD dwOld = m_dwListStyleEx;
  m_dwListStyleEx = dwStyleEx;
  // Columns are fitted only when the bit goes from off to on; setting it again does not refit
  // them.
  if ((dwStyleEx & SEC_LVS_EX_FITCOLUMNS) && !(dwOld & SEC_LVS_EX_FITCOLUMNS) && m_hWnd != NULL) FitColumns();
  if (bRedraw && m_hWnd != NULL) {
    RecalcAll();
    Invalidate(FALSE);
  }
}

void SECListBaseC::SetListStyles(DWORD dwStyle, DWORD dwStyleEx, BOOL bRedraw) {
  // The first call passes FALSE so that layout and repaint happen once, in the second call, with
  // both styles in place.
  SetListStyle(dwStyle, FALSE);
  SetListStyleEx(dwStyleEx, bRedraw);
}

void SECListBaseC::ModifyListStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw) {
  // Removal comes before addition, so a bit named in both masks ends up set.
  SetListStyle((m_dwListStyle & ~dwRemove) | dwAdd, bRedraw);
}

void SECListBaseC::ModifyListStyleEx(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw) {
  SetListStyleEx((m_dwListStyleEx & ~dwRemove) | dwAdd, bRedraw);
}

void SECListBaseC::ModifyListStyles(DWORD dwRemove, DWORD dwAdd, DWORD dwRemoveEx, DWORD dwAddEx, BOOL bRedraw) {
  SetListStyles((m_dwListStyle & ~dwRemove) | dwAdd, (m_dwListStyleEx & ~dwRemoveEx) | dwAddEx, bRedraw);
}

void SECListBaseC::EnableLabelWrap(BOOL bEnable) {
  // The style bit means no wrapping, so enabling wrap removes it and disabling adds it.
  ModifyListStyle(bEnable ? SEC_LVS_NOLABELWRAP : 0, bEnable ? 0 : SEC_LVS_NOLABELWRAP, TRUE);
}

void SECListBaseC::EnableItemTips(BOOL bEnable) {
  ModifyListStyleEx(bEnable ? 0 : SEC_LVS_EX_ITEMTIPS, bEnable ? SEC_LVS_EX_ITEMTIPS : 0, FALSE);
}

void SECListBaseC::EnableMultiSelect(BOOL bEnable) {
  // Runs while multiple selection is still allowed. Since -1 matches no item, a selection of two
  // or more is dropped entirely instead of being cut to one; a single selected item stays
  // selected.
  if (!bEnable && GetSelectedCount() > 1) DeselectAllExcept(-1);
  ModifyListStyle(bEnable ? SEC_LVS_SINGLESEL : 0, bEnable ? 0 : SEC_LVS_SINGLESEL, TRUE);
}

BOOL SECListBaseC::HasHeader() const { return !HasListStyle(SEC_LVS_NOCOLUMNHEADER); }

void SECListBaseC::ShowHeader(BOOL bShow, BOOL bPush) {
  // Both bits are cleared first and then set from the arguments, so each call fully defines the
  // header. ShowHeader(FALSE, TRUE) leaves NOCOLUMNHEADER set and NOSORTHEADER clear.
  DWORD dw = m_dwListStyle & ~(DWORD)(SEC_LVS_NOCOLUMNHEADER | SEC_LVS_NOSORTHEADER);
  if (!bShow) dw |= SEC_LVS_NOCOLUMNHEADER;
  if (!bPush) dw |= SEC_LVS_NOSORTHEADER;
  SetListStyle(dw, TRUE);
}

// ---- notifications ---------------------------------------------------------------------
CWnd* SECListBaseC::GetNotifyTarget() const {
  if (m_pNotifyWnd != NULL) return m_pNotifyWnd;
  return GetParent();
}

// Completes the header and sends WM_NOTIFY synchronously, so callers can pass structures on their
// stack. The header is the first member of each of them, which lets the receiver cast the pointer
// to the full type. Without a target window the result is 0.
static LRESULT SendNotify(const SECListBaseC* pList, NMHDR* pHdr, UINT nCode) {
  pHdr->hwndFrom = pList->GetSafeHwnd();
  pHdr->idFrom = (UINT_PTR)::GetDlgCtrlID(pList->GetSafeHwnd());
  pHdr->code = nCode;
  CWnd* pTarget = pList->GetNotifyTarget();
  if (pTarget == NULL || pTarget->GetSafeHwnd() == NULL) return 0;
  return ::SendMessageA(pTarget->GetSafeHwnd(), WM_NOTIFY, pHdr->idFrom, (LPARAM)pHdr);
}

LRESULT SECListBaseC::NotifyParent(UINT nCode) {
  NMHDR hdr;
  memset(&hdr, 0, sizeof(hdr));
  // The result is also kept in a member; the other notifications below only return theirs.
  m_lLastNotifyResult = SendNotify(this, &hdr, nCode);
  return m_lLastNotifyResult;
}

static void InitListView(NMLISTVIEW& nm, int nItem, int nSubItem) {
  memset(&nm, 0, sizeof(nm));
  nm.iItem = nItem;
  nm.iSubItem = nSubItem;
}

// Must be called while the record is still at nItem, because the item's lParam is read from it;
// without a record lParam stays 0.
LRESULT SECListBaseC::NotifyDeleteItem(int nItem) {
  NMLISTVIEW nm;
  InitListView(nm, nItem, 0);
  SECListItem* pItem = GetItemRecord(nItem);
  if (pItem != NULL) nm.lParam = pItem->m_lParam;
  return SendNotify(this, &nm.hdr, LVN_DELETEITEM);
}

LRESULT SECListBaseC::NotifyInsertItem(int nItem) {
  NMLISTVIEW nm;
  InitListView(nm, nItem, 0);
  return SendNotify(this, &nm.hdr, LVN_INSERTITEM);
}

LRESULT SECListBaseC::NotifyColumnClick(int nCol) {
  NMLISTVIEW nm;
  // A column click concerns no item, so iItem is -1 and the column travels in iSubItem.
  InitListView(nm, -1, nCol);
  return SendNotify(this, &nm.hdr, LVN_COLUMNCLICK);
}

LRESULT SECListBaseC::NotifyKeyDown(UINT nVKey) {
  NMLVKEYDOWN nm;
  memset(&nm, 0, sizeof(nm));
  nm.wVKey = (WORD)nVKey;
  nm.flags = 0;
  return SendNotify(this, &nm.hdr, LVN_KEYDOWN);
}

// The request is copied into the notification and the whole item is copied back, so whatever the
// receiver fills in, including a replaced text pointer, reaches the caller.
LRESULT SECListBaseC::NotifyGetDispInfo(LVITEMA* pItem) {
  NMLVDISPINFOA nm;
  memset(&nm, 0, sizeof(nm));
  nm.item = *pItem;
  const LRESULT lr = SendNotify(this, &nm.hdr, LVN_GETDISPINFOA);
  *pItem = nm.item;
  return lr;
}

// ---- image lists -----------------------------------------------------------------------
CImageList* SECListBaseC::GetImageList(int nKind) const {
  return (nKind >= 0 && nKind < 4) ? m_pImageLists[nKind] : NULL;
}

// Returns a new list that the caller must delete, or NULL when the source is missing, has no
// handle or cannot be copied.
CImageList* SECListBaseC::CopyImageList(CImageList* pList) {
  if (pList == NULL || pList->GetSafeHandle() == NULL) return NULL;
  CImageList* pCopy = new CImageList;
  if (!pCopy->Create(pList)) {
    delete pCopy;
    return NULL;
  }
  return pCopy;
}

// In shared mode the caller's pointer is stored and the previous one handed back. Otherwise a copy
// is stored and NULL returned, because the old copy is gone. Passing NULL clears the slot.
CImageList* SECListBaseC::SetImageList(CImageList* pList, int nKind) {
  if (nKind < 0 || nKind >= 4) return NULL;
  CImageList* pOld = m_pImageLists[nKind];
  if (HasListStyle(SEC_LVS_SHAREIMAGELISTS)) {
    m_pImageLists[nKind] = pList;
  } else {
    // The control owns its copies; the previous copy dies with its replacement.
    m_pImageLists[nKind] = CopyImageList(pList);
    // Deleted only after the copy is made, so pList may even be the list being replaced.
    delete pOld;
    pOld = NULL;
  }
  // Item heights may depend on the image size, so they are measured again.
  InvalidateAllHeights();
  return pOld;
}

// ---------------------------------------------------------------------------------------
#ifndef SEC_LIST_VIEW_BUILD
BEGIN_MESSAGE_MAP(SECListCtrl, SECListBaseC)
  SEC_LIST_CORE_MESSAGE_ENTRIES()
END_MESSAGE_MAP()
#endif
