// SECShortcutListCtrl.cpp - the shortcut list: creation, colours, its one-column icon layout,
// hit test, drawing of cells and arrow buttons.
#include "SECShortcutListCtrl.h"

#include "SECDrawStyle.h"
#include "SECTheme.h"

// Runs a list pane whose icon view stacks centred items in one column and replaces scroll bars
// with two arrow buttons. OnCreate builds the drop target and the buttons, which must exist before
// they can be placed, hit or drawn. RepositionScrollBars places the arrows, while HitTest and
// DrawScrollButtons apply the same visibility tests, so an arrow reacts just when it is drawn. Hot
// and pressed looks live in each item's extended state: SetHotState writes them and DrawCellImage
// turns them into a frame and an image background. Report view mostly falls back to the base
// class.
IMPLEMENT_DYNCREATE(SECShortcutListCtrl, SECListCtrl)

SECShortcutListCtrl::SECShortcutListCtrl()
    : m_bThemedColors(FALSE),
      m_nHotItem(-1),
      m_nControlTimer(0),
      m_pDropTarget(NULL),
      m_pUpButton(NULL),
      m_pDownButton(NULL),
      m_ptPress(-1, -1) {
  GetClipFormat();
}

// The three pointers stay NULL if the window was never created, and deleting NULL does nothing.
SECShortcutListCtrl::~SECShortcutListCtrl() {
  delete m_pDropTarget;
  delete m_pUpButton;
  delete m_pDownButton;
}

// Windows returns the same number for the same format name in each process, so one registration
// can be cached. Zero means that registration failed; OnCreate then leaves the drop target
// unregistered.
CLIPFORMAT SECShortcutListCtrl::GetClipFormat() {
  static const CLIPFORMAT s_cf = (CLIPFORMAT)::RegisterClipboardFormatA("SEC_CF_LISTCTRL");
  return s_cf;
}

namespace {
GUID g_idProcess;
BOOL g_bProcessId = FALSE;

CSize ArrowSize() {
  return CSize(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYVSCROLL));
}
}  // namespace

// The identifier is made once and must then stay constant, because a drop is accepted by comparing
// the block's identifier with this one.
const GUID& SECShortcutListCtrl::GetProcessId() {
  if (!g_bProcessId) {
    if (FAILED(::CoCreateGuid(&g_idProcess))) {
      // Still unique within this machine's running processes.
      memset(&g_idProcess, 0, sizeof(g_idProcess));
      // The process id alone separates running processes on one machine; the remaining fields stay
      // zero apart from the constant in Data2.
      g_idProcess.Data1 = ::GetCurrentProcessId();
      g_idProcess.Data2 = 0x5EC;
    }
    g_bProcessId = TRUE;
  }
  return g_idProcess;
}

// ---- creation and colours --------------------------------------------------------------
int SECShortcutListCtrl::OnCreate(LPCREATESTRUCT lpcs) {
  if (SECListBaseC::OnCreate(lpcs) == -1) return -1;
  m_pDropTarget = NewDropTarget();
  m_pUpButton = NewUpButton();
  m_pDownButton = NewDownButton();
  // Applies the colours for the current m_bThemedColors, including a value set before the window
  // existed.
  OnSysColorChange();
  if (GetClipFormat() != 0) {
    // The back pointer is set before registration, since the drag handlers refuse everything while
    // it is NULL.
    m_pDropTarget->m_pList = this;
    if (m_pDropTarget->Register(this)) GetProcessId();
  }
  ModifyListStyle(0, SEC_LVS_NOSCROLL | SEC_LVS_SHAREIMAGELISTS, FALSE);
  ModifyListStyleEx(0, SEC_LVS_EX_FITCOLUMNS, FALSE);
  return 0;
}

// The timer and the OLE registration both belong to the window, so they are released before the
// base handler runs. Clearing m_pList first makes a late drag callback return early. The target
// object itself is deleted by the destructor.
void SECShortcutListCtrl::OnDestroy() {
  StopScrollTimer();
  if (m_pDropTarget != NULL) {
    m_pDropTarget->m_pList = NULL;
    m_pDropTarget->Revoke();
  }
  SECListBaseC::OnDestroy();
}

void SECShortcutListCtrl::OnSysColorChange() {
  SECListBaseC::OnSysColorChange();
  if (!m_bThemedColors) {
    SetBkColor(::GetSysColor(COLOR_BTNSHADOW));
    SetTextColor(RGB(255, 255, 255));
    SetTextBkColor(::GetSysColor(COLOR_INACTIVECAPTION));
    SetSelTextBkColor(::GetSysColor(COLOR_INACTIVECAPTION));
  } else {
    const COLORREF f = IsGradientDrawStyle() ? GetSchemeSysColor(2) : GetBlendedSysColor(0);
    const COLORREF t = GetBlendedSysColor(2);
    SetBkColor(f);
    SetTextColor(t);
    SetTextBkColor(f);
    SetSelTextBkColor(RGB(255, 0, 0));
  }
}

// Without a window only the flag is stored, and OnCreate picks it up later. With one, the colours
// are recomputed and painted at once.
void SECShortcutListCtrl::SetThemedColors(BOOL bThemed) {
  m_bThemedColors = bThemed;
  if (m_hWnd == NULL) return;
  OnSysColorChange();
  Invalidate(TRUE);
  UpdateWindow();
}

// Selected text gets the same colour as normal text. Both calls are made even if the first fails,
// because the results are combined only afterwards.
BOOL SECShortcutListCtrl::SetTextColor(COLORREF rgb) {
  const BOOL b1 = SECListBaseC::SetTextColor(rgb);
  const BOOL b2 = SetSelTextColor(rgb);
  return b1 && b2;
}

// Deleting shifts or removes indexes, so the remembered hot index is dropped before the base class
// acts. The two other delete overrides do this for the same reason.
BOOL SECShortcutListCtrl::DeleteItemRecord(SECListItem* pItem) {
  m_nHotItem = -1;
  return SECListBaseC::DeleteItemRecord(pItem);
}

BOOL SECShortcutListCtrl::DeleteItems(int nFirst, int nCount) {
  m_nHotItem = -1;
  return SECListBaseC::DeleteItems(nFirst, nCount);
}

BOOL SECShortcutListCtrl::DeleteAllItems() {
  m_nHotItem = -1;
  return SECListBaseC::DeleteAllItems();
}

// ---- hot and pressed looks, notifications ------------------------------------------------
DWORD SECShortcutListCtrl::GetHotState(int nItem) {
  LVITEMA lvi;
  memset(&lvi, 0, sizeof(lvi));
  lvi.iItem = nItem;
  SECListStateEx sx = {0, 0, SEC_SCL_HOTMASK};
  if (!GetItemStateEx(&lvi, &sx, TRUE)) return 0;
  return sx.dwState & SEC_SCL_HOTMASK;
}

// Replaces both look bits together, so passing SEC_SCL_PRESSED also removes SEC_SCL_HOT. For
// example, 0x400 followed by a call with 0x800 leaves 0x800, and 0 clears both. An unchanged state
// returns early, which avoids repainting the list on repeated calls with the same look.
void SECShortcutListCtrl::SetHotState(int nItem, DWORD dwBits) {
  const DWORD dwNow = GetHotState(nItem);
  DWORD dwNew = dwNow;
  if (dwBits == 0) dwNew = 0;
  else if (dwNow != (dwBits & SEC_SCL_HOTMASK)) dwNew = dwBits & SEC_SCL_HOTMASK;
  if (dwNew == dwNow || GetItemRecord(nItem) == NULL) return;
  GetItemRecord(nItem)->m_dwStateEx = (GetItemRecord(nItem)->m_dwStateEx & ~SEC_SCL_HOTMASK) | dwNew;
  if (m_hWnd != NULL) Invalidate(TRUE);
}

void SECShortcutListCtrl::ClearAllHot() {
  for (int i = 0; i < GetItemCount(); ++i) GetItemRecord(i)->m_dwStateEx &= ~SEC_SCL_HOTMASK;
  Invalidate(TRUE);
}

// A NULL item is reported as index -1. SendMessage waits for the handler, so the structure may
// live on the stack and the owner's answer is ready to store in m_lLastNotifyResult.
void SECShortcutListCtrl::NotifyItem(UINT nCode, const LVITEMA* pItem) {
  CWnd* pTarget = GetNotifyTarget();
  if (pTarget == NULL || pTarget->GetSafeHwnd() == NULL) return;
  NMLISTVIEW nm;
  memset(&nm, 0, sizeof(nm));
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
  nm.hdr.code = nCode;
  nm.iItem = pItem != NULL ? pItem->iItem : -1;
  m_lLastNotifyResult = pTarget->SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
}

void SECShortcutListCtrl::RedrawItemRow(int nItem, int, BOOL bErase, BOOL bToBottom) {
  RedrawItem(nItem, FALSE, bErase, bToBottom, FALSE);
}

// ---- scrolling by the arrows --------------------------------------------------------------
void SECShortcutListCtrl::StartScrollTimer() {
  if (m_nControlTimer != 0) KillTimer(SEC_SCL_TIMER);
  m_nControlTimer = SetTimer(SEC_SCL_TIMER, 250);
}

void SECShortcutListCtrl::StopScrollTimer() {
  if (m_nControlTimer != 0 && m_hWnd != NULL) KillTimer(SEC_SCL_TIMER);
  m_nControlTimer = 0;
}

// The scroll message is sent, not posted, so it has been handled before the repaint is requested
// and the timer restarted.
void SECShortcutListCtrl::ScrollUp() {
  CScrollBar* pBar = GetScrollBarCtrl(SB_VERT);
  SendMessage(WM_VSCROLL, SB_LINEUP, (LPARAM)(pBar != NULL ? pBar->GetSafeHwnd() : NULL));
  Invalidate(TRUE);
  StartScrollTimer();
}

void SECShortcutListCtrl::ScrollDown() {
  CScrollBar* pBar = GetScrollBarCtrl(SB_VERT);
  SendMessage(WM_VSCROLL, SB_LINEDOWN, (LPARAM)(pBar != NULL ? pBar->GetSafeHwnd() : NULL));
  Invalidate(TRUE);
  StartScrollTimer();
}

// ---- layout and hit testing -------------------------------------------------------------
int SECShortcutListCtrl::IconCellLayout(int nItem, CRect* pCell) {
  if (nItem < m_nTopIndex || nItem >= GetItemCount()) return 0;
  CRect rc;
  GetInsideRect(rc);
  const int x = rc.left - m_nHOffset;
  // A column without a width falls back to the full width of the area.
  const int cx = GetColumnWidth(0) > 0 ? GetColumnWidth(0) : rc.Width();
  int y = rc.top;
  for (int i = m_nTopIndex; i <= nItem; ++i) {
    y += SEC_SCL_GAP;
    const int cy = EnsureMeasured(i);
    if (i == nItem) {
      pCell->SetRect(x, y, x + cx, y + cy);
      return 1;
    }
    y += cy;
  }
  return 0;
}

int SECShortcutListCtrl::MeasureCell(SECListPaintContext* pc) {
  const int cy = SECListBaseC::MeasureCell(pc);
  if (IsReportView() || pc->m_pColumn == NULL || pc->m_pColumn->m_nSubItem != 0) return cy;
  // The icon and the label are centred on the row.
  const int cx = pc->m_pColumn->m_cx;
  CRect& rcIcon = pc->m_pItem->m_rcIcon;
  CRect& rcLabel = pc->m_pItem->m_rcLabel;
  // Subtracting the current left edge makes the shift land on the same place however often it is
  // applied. In a column 100 wide, a 32-wide icon ends up with its left edge at 34. An empty icon
  // rectangle is left alone, because DrawCellText uses emptiness to recognise a cell without an
  // icon.
  if (!rcIcon.IsRectEmpty()) rcIcon.OffsetRect((cx - rcIcon.Width()) / 2 - rcIcon.left, 0);
  rcLabel.OffsetRect((cx - rcLabel.Width()) / 2 - rcLabel.left, 0);
  return cy;
}

int SECShortcutListCtrl::HitTest(int x, int y, UINT* pFlags, int* pCol) {
  UINT nFlags = 0;
  if (pCol != NULL) *pCol = 0;
  const CPoint pt(x, y);
  // The arrows are tested before the items because they lie on top of them, and this holds in
  // report view too. A hidden arrow lets the point fall through to the item below.
  if (m_pUpButton != NULL && m_pUpButton->m_rect.PtInRect(pt) && IsUpButtonShown()) {
    if (pFlags != NULL) *pFlags = 0;
    return SEC_SCL_HIT_UP;
  }
  if (m_pDownButton != NULL && m_pDownButton->m_rect.PtInRect(pt) && IsDownButtonShown()) {
    if (pFlags != NULL) *pFlags = 0;
    return SEC_SCL_HIT_DOWN;
  }
  if (IsReportView()) return SECListBaseC::HitTest(x, y, pFlags, pCol);
  CRect rcClient;
  CWnd::GetClientRect(&rcClient);
  int nItem = -1;
  if (x >= rcClient.right) nFlags = LVHT_TORIGHT;
  else if (x < rcClient.left) nFlags = LVHT_TOLEFT;
  else if (y >= rcClient.bottom) nFlags = LVHT_BELOW;
  else if (y < rcClient.top) nFlags = LVHT_ABOVE;
  else if (GetColumnCount() > 0) {
    nItem = HitItemArea(x, y, 0, nFlags);
    nFlags &= ~SEC_LVHT_ONROW;
  }
  // A point inside the client area that meets no item ends as LVHT_NOWHERE with index -1, the
  // combination OnDrop requires.
  if (nFlags == 0) nFlags = LVHT_NOWHERE;
  if (pFlags != NULL) *pFlags = nFlags;
  return nItem;
}

void SECShortcutListCtrl::RepositionScrollBars() {
  SECListBaseC::RepositionScrollBars();
  if (m_pUpButton == NULL || m_pDownButton == NULL) return;
  CRect rc;
  GetInsideRect(rc);
  const CSize sz = ArrowSize();
  // Both arrows keep 5 pixels from the edges of the area. With a right edge of 200 and an arrow 17
  // wide, they span 178 to 195.
  m_pUpButton->m_rect.SetRect(rc.right - sz.cx - 5, rc.top + 5, rc.right - 5, rc.top + 5 + sz.cy);
  m_pDownButton->m_rect.SetRect(rc.right - sz.cx - 5, rc.bottom - sz.cy - 5, rc.right - 5, rc.bottom - 5);
}

BOOL SECShortcutListCtrl::IsUpButtonShown() { return GetItemCount() > 0 && m_nTopIndex > 0; }

// The arrow shows while the last item is not fully visible. When no item fits completely, index 0
// stands in, so a single oversized item shows no arrow while two or more do.
BOOL SECShortcutListCtrl::IsDownButtonShown() {
  if (GetItemCount() == 0) return FALSE;
  int nLast = GetLastFullyVisibleIndex();
  if (nLast < 0) nLast = 0;
  return nLast != GetItemCount() - 1;
}

// ---- drawing ------------------------------------------------------------------------------
void SECShortcutListCtrl::DrawItems(SECListPaintContext* pc) {
  // The arrows are drawn after the items so that they stay on top.
  SECListBaseC::DrawItems(pc);
  DrawScrollButtons(pc->m_pDC);
}

void SECShortcutListCtrl::DrawScrollButtons(CDC* pDC) {
  if (GetItemCount() == 0 || m_pUpButton == NULL || m_pDownButton == NULL) return;
  // The buttons lie partly outside the item area's clip.
  const int nSaved = pDC->SaveDC();
  pDC->SelectClipRgn(NULL);
  if (IsUpButtonShown() && pDC->RectVisible(&m_pUpButton->m_rect)) m_pUpButton->Draw(pDC);
  if (IsDownButtonShown() && pDC->RectVisible(&m_pDownButton->m_rect)) m_pDownButton->Draw(pDC);
  pDC->RestoreDC(nSaved);
}

void SECShortcutListCtrl::ScrollButton::Draw(CDC* pDC) {
  const BOOL bPressed = (m_dwState & 0x01) != 0;
  if (!SafeIsAppThemed() || !SafeIsThemeActive()) {
    CRect rect = m_rect;
    pDC->DrawFrameControl(&rect, DFC_SCROLL,
                          (m_nDirection == 1 ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) | (bPressed ? DFCS_PUSHED : 0));
    return;
  }
  HTHEME hTheme = SafeOpenThemeData(::GetDesktopWindow(), L"scrollbar");
  if (hTheme == NULL) return;
  // The scrollbar theme part takes one state number for direction and press together: 1 and 3 for
  // up, 5 and 7 for down, the higher of each pair being pressed.
  const int nState = m_nDirection == 1 ? (bPressed ? 3 : 1) : (bPressed ? 7 : 5);
  SafeDrawThemeBackground(hTheme, pDC->GetSafeHdc(), 1, nState, &m_rect, NULL);
  SafeCloseThemeData(hTheme);
}

void SECShortcutListCtrl::DrawCellImage(SECListPaintContext* pc) {
  CImageList* pList = GetImageList(IsReportView() ? 1 : 0);
  if (pList == NULL || pList->GetSafeHandle() == NULL || pc->lvi.iImage < 0) return;
  const CRect& rcIcon = pc->m_pItem->m_rcIcon;
  int x, y = pc->m_rect.top + rcIcon.top;
  if (!IsReportView()) {
    IMAGEINFO ii;
    memset(&ii, 0, sizeof(ii));
    ImageList_GetImageInfo((HIMAGELIST)pList->GetSafeHandle(), pc->lvi.iImage, &ii);
    const int cxImage = ii.rcImage.right - ii.rcImage.left;
    // Icon view centres by the real image size: a 32-wide image in a column of 100 starts 34
    // pixels in.
    x = pc->m_rect.left + (GetColumnWidth(0) - cxImage) / 2;
  } else {
    x = pc->m_rect.left + rcIcon.left;
  }
  int cxIcon = 0, cyIcon = 0;
  pList->GetIconSize(&cxIcon, &cyIcon);
  // The frame surrounds the icon: for a 32-pixel icon at x = 10 it runs from 9 to 44, or to 43
  // with themed colours.
  CRect rcFrame(x - 1, y - 1, x + cxIcon + 2, y + cyIcon + 2);
  if (m_bThemedColors) rcFrame.DeflateRect(0, 0, 1, 1);
  const DWORD dwHot = pc->m_pItem->m_dwStateEx & SEC_SCL_HOTMASK;
  // An item that is neither hot nor pressed gets its frame in the background colour.
  COLORREF rgbTL = GetBkColor(), rgbBR = GetBkColor();
  COLORREF rgbImageBk = CLR_NONE;
  BOOL bSetImageBk = FALSE;
  const COLORREF rgbHi = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  if (dwHot & SEC_SCL_HOT) {
    rgbTL = m_bThemedColors ? GetBlendedSysColor(6) : rgbHi;
    rgbBR = m_bThemedColors ? GetBlendedSysColor(6) : RGB(0, 0, 0);
    if (m_bThemedColors) {
      rgbImageBk = IsGradientDrawStyle() ? GetSchemeSysColor(3) : GetBlendedSysColor(5);
      bSetImageBk = TRUE;
    }
  } else if (dwHot & SEC_SCL_PRESSED) {
    rgbTL = m_bThemedColors ? GetBlendedSysColor(8) : RGB(0, 0, 0);
    rgbBR = m_bThemedColors ? GetBlendedSysColor(8) : rgbHi;
    if (m_bThemedColors) {
      rgbImageBk = IsGradientDrawStyle() ? AdjustColorHLS(GetSchemeSysColor(3), 0, 0.45f, -0.3f) : GetBlendedSysColor(7);
      bSetImageBk = TRUE;
    }
  }
  // The background colour belongs to the whole image list, so it is changed for this one draw and
  // put back; otherwise other items would be drawn with it.
  const COLORREF rgbOldBk = bSetImageBk ? pList->SetBkColor(rgbImageBk) : CLR_NONE;
  pList->Draw(pc->m_pDC, pc->lvi.iImage, CPoint(x, y), ILD_NORMAL);
  if (bSetImageBk) pList->SetBkColor(rgbOldBk);
  pc->m_pDC->Draw3dRect(&rcFrame, rgbTL, rgbBR);
}

void SECShortcutListCtrl::DrawCellText(SECListPaintContext* pc) {
  LPCSTR psz = pc->lvi.pszText != NULL ? pc->lvi.pszText : "";
  int nLen = (int)strlen(psz);
  const BOOL bMain = pc->m_pColumn != NULL && pc->m_pColumn->m_nSubItem == 0;
  const CRect& rcIcon = pc->m_pItem->m_rcIcon;
  CRect rect = pc->m_rect;
  UINT nFormat;
  if (rcIcon.IsRectEmpty() || !bMain) {
    rect.left += 6;
    rect.right -= 5;
    nFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    if (IsReportView()) nFormat = DT_NOPREFIX | DT_WORDBREAK;
  } else if (!IsReportView()) {
    rect.top = pc->m_rect.top + pc->m_pItem->m_rcLabel.top;
    nFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    const int cxCol = GetColumnWidth(0);
    // Text is kept inside the column: a cell wider than the column is cut to it and drawn with a
    // different format.
    if (rect.right > pc->m_rect.left + cxCol) {
      rect.right = pc->m_rect.left + cxCol;
      nFormat = 0x8831;
    }
  } else {
    rect.left = pc->m_rect.left + rcIcon.right + 4;
    rect.top = pc->m_rect.top + 3;
    rect.bottom = pc->m_rect.bottom + 3;
    CRect rcArea;
    GetInsideRect(rcArea);
    rect.right = HasListStyle(SEC_LVS_NOLABELWRAP) ? rcArea.right : rect.left + pc->m_pItem->m_rcLabel.Width();
    const int nAlign = pc->m_pColumn != NULL ? (pc->m_pColumn->m_nFormat & LVCFMT_JUSTIFYMASK) : 0;
    nFormat = nAlign == LVCFMT_RIGHT ? 0x812 : nAlign == LVCFMT_CENTER ? 0x811 : 0x810;
  }
  if (HasListStyle(SEC_LVS_NOLABELWRAP)) {
    const char* pLf = strchr(psz, '\n');
    // Only the first line is passed on, its line feed included: "ab\ncd" gives a length of 3.
    if (pLf != NULL) nLen = (int)(pLf - psz) + 1;
    nFormat |= DT_SINGLELINE | DT_END_ELLIPSIS;
  }
  CDC* pDC = pc->m_pDC;
  // The font, text colour and background mode are restored below because the same DC goes on to
  // paint further cells.
  CFont* pOldFont = pc->m_pFont != NULL ? pDC->SelectObject(pc->m_pFont) : NULL;
  const COLORREF rgbOld = pDC->SetTextColor(pc->m_rgbText);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  ::DrawTextA(pDC->GetSafeHdc(), psz, nLen, &rect, nFormat);
  pDC->SetBkMode(nOldMode);
  pDC->SetTextColor(rgbOld);
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
}
