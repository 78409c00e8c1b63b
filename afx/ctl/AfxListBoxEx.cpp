// AfxListBoxEx.cpp - CCheckListBox and CDragListBox.
#include <afxwin.h>

#include <commctrl.h>
#include <windowsx.h>
#include <algorithm>
#include <unordered_set>
#include <vector>

// Per item: the check, the enabled flag and the caller's own item data.
struct AFX_CHECK_DATA {
    // 0 is clear, 1 checked and 2 the third state; SetCheck keeps other values out.
    int m_nCheck = 0;
    BOOL m_bEnabled = TRUE;
    // The real item data slot holds the record's address, so the caller's value lives here and
    // WindowProc swaps it in and out.
    DWORD_PTR m_dwUserData = 0;
};

// Every record the list box handed out, so that a foreign item data value is never taken
// for a record and all of them are freed with the window (invariant 4).
struct AFX_CHECKLIST_STATE {
    std::unordered_set<AFX_CHECK_DATA*> records;
    // Looks the address up before anyone dereferences it, so a caller's number such as 5 is simply
    // not found. LB_ERR and 0 are turned away as well.
    AFX_CHECK_DATA* Find(LRESULT raw) const
    {
        auto* p = reinterpret_cast<AFX_CHECK_DATA*>(raw);
        return (raw != LB_ERR && raw != 0 && records.count(p) != 0) ? p : nullptr;
    }
};

namespace {

const int kCheckMargin = 2;   // pixels around the box inside the item

// Falls back to 13 pixels when the system reports no size, so the geometry and the minimum height
// never rest on an empty box.
SIZE CheckBoxSize()
{
    SIZE s = { ::GetSystemMetrics(SM_CXMENUCHECK), ::GetSystemMetrics(SM_CYMENUCHECK) };
    if (s.cx <= 0) s.cx = 13;
    if (s.cy <= 0) s.cy = 13;
    return s;
}

// Centres the box vertically at the left edge. For an item at left 0, top 20 and height 21 with a
// 13 pixel box, the top is 20 + (21 - 13) / 2 = 24, giving 2 to 15 across and 24 to 37 down.
CRect DefaultCheckRect(const CRect& rectItem)
{
    SIZE box = CheckBoxSize();
    int top = rectItem.top + (rectItem.Height() - box.cy) / 2;
    return CRect(rectItem.left + kCheckMargin, top, rectItem.left + kCheckMargin + box.cx, top + box.cy);
}

// With these styles the control changes the check itself on a click or the space bar; with the
// others it just notifies the parent.
bool IsAutoStyle(UINT nStyle)
{
    return nStyle == BS_AUTOCHECKBOX || nStyle == BS_AUTO3STATE;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// CCheckListBox

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

CCheckListBox::CCheckListBox() : m_nStyle(BS_AUTOCHECKBOX), m_pState(new AFX_CHECKLIST_STATE)
{
}

CCheckListBox::~CCheckListBox()
{
    // The records can be reached only through the state object, so they must go before it is
    // deleted.
    FreeAll();
    delete m_pState;
}

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // A check list is always owner drawn with strings; a plain style gets the fixed form.
    if (!(dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) dwStyle |= LBS_OWNERDRAWFIXED;
    dwStyle |= LBS_HASSTRINGS;
    return CListBox::Create(dwStyle, rect, pParentWnd, nID);
}

// Applies the same style rule to windows that are created without going through Create above.
BOOL CCheckListBox::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CListBox::PreCreateWindow(cs)) return FALSE;
    if (!(cs.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) cs.style |= LBS_OWNERDRAWFIXED;
    cs.style |= LBS_HASSTRINGS;
    return TRUE;
}

void CCheckListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    // A list box attached from a dialog template does not pass through Create, so the height is
    // corrected here, once the handle is known.
    ApplyItemHeight();
}

// Answers the larger of the box with its margins and the font's line height. A 13 pixel box needs
// 17, so a 16 pixel font leaves 17 and a 20 pixel font gives 20. Without a window there is no font
// to ask, and the box alone decides.
int CCheckListBox::CalcMinimumItemHeight()
{
    int nHeight = CheckBoxSize().cy + 2 * kCheckMargin;
    if (m_hWnd == NULL) return nHeight;
    HDC hdc = ::GetDC(m_hWnd);
    HFONT hFont = (HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0);
    // A NULL font means the control uses the system font, which a fresh DC already has selected.
    HGDIOBJ old = hFont != NULL ? ::SelectObject(hdc, hFont) : NULL;
    TEXTMETRIC tm;
    if (::GetTextMetrics(hdc, &tm)) nHeight = std::max(nHeight, (int)(tm.tmHeight + tm.tmExternalLeading));
    if (old != NULL) ::SelectObject(hdc, old);
    ::ReleaseDC(m_hWnd, hdc);
    return nHeight;
}

void CCheckListBox::ApplyItemHeight()
{
    if (m_hWnd == NULL) return;
    DWORD style = (DWORD)::GetWindowLong(m_hWnd, GWL_STYLE);
    // Variable-height lists get their minimum per item in PreMeasureItem instead.
    if (!(style & LBS_OWNERDRAWFIXED)) return;
    int nMin = CalcMinimumItemHeight();
    // Raises the height but never lowers it, so a taller one set by the caller stays. In a
    // fixed-height list index 0 stands for every item.
    if (GetItemHeight(0) < nMin) SetItemHeight(0, nMin);
}

// ---- records ----------------------------------------------------------------------------

AFX_CHECK_DATA* CCheckListBox::GetRecord(int nIndex) const
{
    // Only looks up and never creates a record, so the const getters leave the list unchanged.
    if (m_hWnd == NULL || nIndex < 0) return NULL;
    CCheckListBox* self = const_cast<CCheckListBox*>(this);
    // DefWindowProc goes past this class's WindowProc, which would answer the caller's data
    // instead of the record address. An index out of range gives LB_ERR, which Find rejects.
    return m_pState->Find(self->DefWindowProc(LB_GETITEMDATA, (WPARAM)nIndex, 0));
}

// Makes the record on first use; items that were never checked, disabled or given data have none
// and count as unchecked and enabled.
AFX_CHECK_DATA* CCheckListBox::EnsureRecord(int nIndex)
{
    // Without the upper bound a record would be made for an item that does not exist.
    if (m_hWnd == NULL || nIndex < 0 || nIndex >= GetCount()) return NULL;
    LRESULT raw = DefWindowProc(LB_GETITEMDATA, (WPARAM)nIndex, 0);
    AFX_CHECK_DATA* p = m_pState->Find(raw);
    if (p != NULL) return p;
    p = new AFX_CHECK_DATA;
    // Data set before the list became a check list stays the caller's data.
    p->m_dwUserData = raw == LB_ERR ? 0 : (DWORD_PTR)raw;
    // Registered before the slot is written, so Find knows the address as soon as the list box
    // holds it.
    m_pState->records.insert(p);
    DefWindowProc(LB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)p);
    return p;
}

void CCheckListBox::FreeAll()
{
    for (AFX_CHECK_DATA* p : m_pState->records) delete p;
    // Emptying the set also makes Find refuse any old address still sitting in an item slot.
    m_pState->records.clear();
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LB_GETITEMDATA: {
        LRESULT raw = DefWindowProc(LB_GETITEMDATA, wParam, 0);
        AFX_CHECK_DATA* p = m_pState->Find(raw);
        // Without a record the raw value passes through, including LB_ERR for a bad index.
        return p != NULL ? (LRESULT)p->m_dwUserData : raw;
    }
    case LB_SETITEMDATA: {
        // Setting data goes through a record as well; storing lParam directly would overwrite the
        // record's address and lose the check.
        AFX_CHECK_DATA* p = EnsureRecord((int)wParam);
        if (p == NULL) return LB_ERR;
        p->m_dwUserData = (DWORD_PTR)lParam;
        return 0;
    }
    case LB_DELETESTRING: {
        // Fetched before the deletion, because afterwards the same index names the following item.
        AFX_CHECK_DATA* p = GetRecord((int)wParam);
        LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        // The record is freed only after the base call, since the WM_DELETEITEM that may arrive
        // during it still needs the caller's data. If the deletion fails the record stays.
        if (r != LB_ERR && p != NULL) {
            m_pState->records.erase(p);
            delete p;
        }
        return r;
    }
    case LB_RESETCONTENT: {
        // As with a single deletion, the records must outlive the base call for PreDeleteItem to
        // find them.
        LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        FreeAll();
        return r;
    }
    case WM_NCDESTROY:
        // Free first: the object may delete itself while the message is handled.
        FreeAll();
        return CListBox::WindowProc(message, wParam, lParam);
    case WM_SETFONT: {
        // The base call comes first so that WM_GETFONT already answers the new font when the
        // height is measured.
        LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        ApplyItemHeight();
        return r;
    }
    default:
        return CListBox::WindowProc(message, wParam, lParam);
    }
}

// ---- checks -----------------------------------------------------------------------------

BOOL CCheckListBox::SetCheckStyle(UINT nStyle)
{
    if (!IsAutoStyle(nStyle) && nStyle != BS_CHECKBOX && nStyle != BS_3STATE) return FALSE;
    m_nStyle = nStyle;
    return TRUE;
}

void CCheckListBox::SetCheck(int nIndex, int nCheck)
{
    if (nCheck < 0 || nCheck > 2) return;
    AFX_CHECK_DATA* p = EnsureRecord(nIndex);
    // An unchanged value causes no repaint.
    if (p == NULL || p->m_nCheck == nCheck) return;
    p->m_nCheck = nCheck;
    InvalidateCheck(nIndex);
}

int CCheckListBox::GetCheck(int nIndex) const
{
    AFX_CHECK_DATA* p = GetRecord(nIndex);
    return p != NULL ? p->m_nCheck : 0;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled)
{
    AFX_CHECK_DATA* p = EnsureRecord(nIndex);
    // The argument is reduced to 0 or 1 before comparing, so Enable(i, 5) on an enabled item
    // counts as no change.
    if (p == NULL || p->m_bEnabled == (bEnabled != FALSE)) return;
    p->m_bEnabled = bEnabled != FALSE;
    InvalidateItem(nIndex);
}

BOOL CCheckListBox::IsEnabled(int nIndex) const
{
    // An index without an item is reported as disabled, while an existing item without a record is
    // enabled.
    if (m_hWnd == NULL || nIndex < 0 || nIndex >= GetCount()) return FALSE;
    AFX_CHECK_DATA* p = GetRecord(nIndex);
    return p != NULL ? p->m_bEnabled : TRUE;
}

int CCheckListBox::NextCheck(int nCheck) const
{
    // With three states the order is 0, 1, 2, 0; otherwise 0, 1, 0. A third-state item in a
    // two-state list goes to (2 + 1) % 2 = 1.
    return (nCheck + 1) % (m_nStyle == BS_AUTO3STATE ? 3 : 2);
}

void CCheckListBox::InvalidateItem(int nIndex)
{
    CRect rect;
    // No background erase is requested, because drawing fills the item itself and erasing first
    // would flicker.
    if (m_hWnd != NULL && GetItemRect(nIndex, &rect) != LB_ERR) ::InvalidateRect(m_hWnd, &rect, FALSE);
}

void CCheckListBox::InvalidateCheck(int nIndex)
{
    InvalidateItem(nIndex);
}

// Gives every enabled selected item the same value instead of toggling each one, so a mixed
// selection ends up uniform.
void CCheckListBox::SetSelectionCheck(int nCheck)
{
    int nSel = GetSelCount();
    // A single-selection list answers LB_ERR here, which is negative and ends the call.
    if (nSel <= 0) return;
    std::vector<int> items((size_t)nSel);
    nSel = GetSelItems(nSel, items.data());
    for (int i = 0; i < nSel; ++i)
        if (IsEnabled(items[(size_t)i])) SetCheck(items[(size_t)i], nCheck);
}

void CCheckListBox::NotifyCheckChange()
{
    // Callers set the check before coming here, and SendMessage waits for the parent, so its
    // handler reads the new state.
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != NULL)
        ::SendMessage(hParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), CLBN_CHKCHANGE), (LPARAM)m_hWnd);
}

// An override can move the box. Hit testing and drawing both ask here, so the two stay in step.
CRect CCheckListBox::OnGetCheckPosition(CRect /*rectItem*/, CRect rectCheckBox)
{
    return rectCheckBox;
}

int CCheckListBox::CheckFromPoint(CPoint point, BOOL& bInCheck)
{
    bInCheck = FALSE;
    BOOL bOutside = TRUE;
    int nIndex = (int)ItemFromPoint(point, bOutside);
    if (bOutside || nIndex < 0 || nIndex >= GetCount()) return -1;
    CRect rectItem;
    if (GetItemRect(nIndex, &rectItem) == LB_ERR) return -1;
    CRect rectCheck = OnGetCheckPosition(rectItem, DefaultCheckRect(rectItem));
    // The sensitive area is larger than the box: full item height, from the item's left edge to
    // the margin after the box. A box from 2 to 15 reacts from 0 up to 17. PreDrawItem paints the
    // same area.
    CRect area(rectItem.left, rectItem.top, rectCheck.right + kCheckMargin, rectItem.bottom);
    bInCheck = area.PtInRect(point);
    return nIndex;
}

// ---- user actions -----------------------------------------------------------------------

void CCheckListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    ::SetFocus(m_hWnd);
    BOOL bInCheck = FALSE;
    int nIndex = CheckFromPoint(point, bInCheck);
    // A click on a disabled item's box drops through to the normal list box handling and changes
    // no check.
    if (nIndex >= 0 && bInCheck && IsEnabled(nIndex)) {
        DWORD style = (DWORD)::GetWindowLong(m_hWnd, GWL_STYLE);
        BOOL bMulti = (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
        if (IsAutoStyle(m_nStyle)) {
            int nCheck = NextCheck(GetCheck(nIndex));
            // When the clicked item is part of a multiple selection, its next state is given to
            // the whole selection.
            if (bMulti && GetSel(nIndex) > 0) SetSelectionCheck(nCheck);
            else SetCheck(nIndex, nCheck);
        }
        NotifyCheckChange();
        if (bMulti) {
            // A click on a box must not undo a multiple selection.
            SetCaretIndex(nIndex, FALSE);
            return;
        }
    }
    // In a single-selection list a click on the box gets here too, so it also selects the item.
    Default();
}

void CCheckListBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The second click of a quick double click toggles the box again.
    BOOL bInCheck = FALSE;
    int nIndex = CheckFromPoint(point, bInCheck);
    if (nIndex >= 0 && bInCheck) {
        OnLButtonDown(nFlags, point);
        return;
    }
    Default();
}

void CCheckListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar != VK_SPACE) {
        Default();
        return;
    }
    DWORD style = (DWORD)::GetWindowLong(m_hWnd, GWL_STYLE);
    BOOL bMulti = (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    // In a multiple-selection list the focused item counts, whether or not it is selected.
    int nIndex = bMulti ? GetCaretIndex() : GetCurSel();
    // Returns without Default, so the space bar leaves the selection alone even when no box can
    // change.
    if (nIndex < 0 || !IsEnabled(nIndex)) return;
    if (IsAutoStyle(m_nStyle)) {
        int nCheck = NextCheck(GetCheck(nIndex));
        if (bMulti && GetSel(nIndex) > 0) SetSelectionCheck(nCheck);
        else SetCheck(nIndex, nCheck);
    }
    NotifyCheckChange();
}

void CCheckListBox::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The space bar belongs to the boxes; it must not start an incremental search.
    if (nChar == VK_SPACE) return;
    Default();
}

// ---- owner draw -------------------------------------------------------------------------

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_DRAWITEM:
        PreDrawItem((LPDRAWITEMSTRUCT)lParam);
        break;
    case WM_MEASUREITEM:
        PreMeasureItem((LPMEASUREITEMSTRUCT)lParam);
        break;
    case WM_DELETEITEM:
        PreDeleteItem((LPDELETEITEMSTRUCT)lParam);
        break;
    default:
        return CListBox::OnChildNotify(message, wParam, lParam, pResult);
    }
    // Reporting the message as handled keeps the base class from processing it a second time.
    if (pResult != NULL) *pResult = TRUE;
    return TRUE;
}

void CCheckListBox::PreDrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // Works on a copy, so the changed rectangle, data and state reach DrawItem but not the
    // sender's structure.
    DRAWITEMSTRUCT dis = *lpDIS;
    // An itemID of -1 comes with an empty list that has the focus; there is no box to draw then.
    if ((int)dis.itemID >= 0) {
        AFX_CHECK_DATA* p = m_pState->Find((LRESULT)dis.itemData);
        int nCheck = p != NULL ? p->m_nCheck : 0;
        BOOL bEnabled = p != NULL ? p->m_bEnabled : TRUE;
        CRect rectItem(dis.rcItem);
        CRect rectCheck = OnGetCheckPosition(rectItem, DefaultCheckRect(rectItem));
        CRect area(rectItem.left, rectItem.top, rectCheck.right + kCheckMargin, rectItem.bottom);
        // A pure focus change skips the box, which looks the same with or without focus.
        if (dis.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
            ::FillRect(dis.hDC, &area, ::GetSysColorBrush(COLOR_WINDOW));
            UINT state = DFCS_BUTTONCHECK | DFCS_FLAT;
            if (nCheck == 1) state |= DFCS_CHECKED;
            // The third state replaces the flags set so far, since it is a different button type
            // and not an addition to the check mark.
            if (nCheck == 2) state = DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_FLAT;
            if (!bEnabled || (dis.itemState & ODS_DISABLED)) state |= DFCS_INACTIVE;
            ::DrawFrameControl(dis.hDC, &rectCheck, DFC_BUTTON, state);
        }
        // DrawItem receives only the part to the right of the box, so an override cannot paint
        // over it.
        dis.rcItem.left = area.right;
        dis.itemData = p != NULL ? p->m_dwUserData : dis.itemData;
        if (!bEnabled) dis.itemState |= ODS_DISABLED;
    }
    DrawItem(&dis);
}

void CCheckListBox::PreMeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    AFX_CHECK_DATA* p = m_pState->Find((LRESULT)lpMIS->itemData);
    MEASUREITEMSTRUCT mis = *lpMIS;
    if (p != NULL) mis.itemData = p->m_dwUserData;
    MeasureItem(&mis);
    lpMIS->itemWidth = mis.itemWidth;
    // A MeasureItem override may ask for more but not less than the minimum: 12 against a minimum
    // of 17 becomes 17.
    lpMIS->itemHeight = std::max<UINT>(mis.itemHeight, (UINT)CalcMinimumItemHeight());
}

void CCheckListBox::PreDeleteItem(LPDELETEITEMSTRUCT lpDIS)
{
    DELETEITEMSTRUCT dis = *lpDIS;
    AFX_CHECK_DATA* p = m_pState->Find((LRESULT)dis.itemData);
    // An override of DeleteItem sees the value it stored, not the record address; the record
    // itself is freed in WindowProc.
    if (p != NULL) dis.itemData = p->m_dwUserData;
    DeleteItem(&dis);
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    lpMIS->itemHeight = (UINT)CalcMinimumItemHeight();
}

void CCheckListBox::DeleteItem(LPDELETEITEMSTRUCT /*lpDIS*/)
{
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    HDC hdc = lpDIS->hDC;
    CRect rect(lpDIS->rcItem);
    if ((int)lpDIS->itemID < 0) {
        if (lpDIS->itemAction & ODA_FOCUS) ::DrawFocusRect(hdc, &rect);
        return;
    }
    if (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        BOOL bSel = (lpDIS->itemState & ODS_SELECTED) != 0;
        BOOL bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
        ::FillRect(hdc, &rect, ::GetSysColorBrush(bSel ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        COLORREF text = ::GetSysColor(bDisabled ? COLOR_GRAYTEXT : bSel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        COLORREF oldText = ::SetTextColor(hdc, text);
        int oldBk = ::SetBkMode(hdc, TRANSPARENT);
        DWORD style = (DWORD)::GetWindowLong(m_hWnd, GWL_STYLE);
        if (style & LBS_HASSTRINGS) {
            CString str;
            GetText((int)lpDIS->itemID, str);
            CRect rcText(rect);
            rcText.left += 2;
            ::DrawText(hdc, str, str.GetLength(), &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        ::SetBkMode(hdc, oldBk);
        ::SetTextColor(hdc, oldText);
        // DrawFocusRect inverts pixels, so drawing twice would erase the frame. This branch serves
        // repaints of a focused item, and the focus action is left to the last line, which draws
        // the frame when focus arrives and removes it when focus leaves.
        if ((lpDIS->itemState & ODS_FOCUS) && !(lpDIS->itemAction & ODA_FOCUS)) ::DrawFocusRect(hdc, &rect);
    }
    if (lpDIS->itemAction & ODA_FOCUS) ::DrawFocusRect(hdc, &rect);
}

// ---------------------------------------------------------------------------------------
// CDragListBox

namespace {
const UINT_PTR kDragScrollTimer = 0x4C44;   // keeps Dragging (and auto-scroll) going while still
const UINT kDragScrollMs = 100;
}

IMPLEMENT_DYNAMIC(CDragListBox, CListBox)

CDragListBox::CDragListBox() : m_nLast(-1), m_bDragging(FALSE), m_nDragSource(-1)
{
}

CDragListBox::~CDragListBox()
{
}

void CDragListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    m_nLast = -1;
}

int CDragListBox::ItemFromPt(CPoint pt, BOOL bAutoScroll) const
{
    return m_hWnd != NULL ? ::LBItemFromPt(m_hWnd, pt, bAutoScroll) : -1;
}

BOOL CDragListBox::BeginDrag(CPoint pt)
{
    // Forgets the guide of an earlier drag; otherwise DrawInsert would skip drawing when the index
    // happens to be the same.
    m_nLast = -1;
    DrawInsert(ItemFromPt(pt));
    return TRUE;
}

void CDragListBox::CancelDrag(CPoint /*pt*/)
{
    DrawInsert(-1);
}

UINT CDragListBox::Dragging(CPoint pt)
{
    int nIndex = ItemFromPt(pt);
    DrawInsert(nIndex);
    return nIndex == -1 ? DL_STOPCURSOR : DL_MOVECURSOR;
}

void CDragListBox::DrawInsert(int nIndex)
{
    if (m_nLast == nIndex) return;
    int nOld = m_nLast;
    // Set before both calls, because DrawSingle compares with m_nLast to decide between repainting
    // the old place and drawing the new guide.
    m_nLast = nIndex;
    DrawSingle(nOld);     // erase
    DrawSingle(nIndex);   // draw
}

// Draws the insertion guide before item nIndex when it is the current one (m_nLast) and
// repaints the place when it is not; repainting rather than XOR keeps the list clean when it
// scrolled in between.
void CDragListBox::DrawSingle(int nIndex)
{
    if (m_hWnd == NULL || nIndex < 0) return;
    int nCount = GetCount();
    CRect rcItem;
    int y = 0;
    // The guide lies on the item's top edge, or below the last item when nIndex is past the end.
    if (nIndex < nCount && GetItemRect(nIndex, &rcItem) != LB_ERR) y = rcItem.top;
    else if (nCount > 0 && GetItemRect(nCount - 1, &rcItem) != LB_ERR) y = rcItem.bottom;
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    // Two pixels high around the edge: y = 32 covers rows 31 and 32.
    CRect rcGuide(rcClient.left, y - 1, rcClient.right, y + 1);
    if (nIndex != m_nLast) {
        ::RedrawWindow(m_hWnd, &rcGuide, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    HDC hdc = ::GetDC(m_hWnd);
    ::FillRect(hdc, &rcGuide, ::GetSysColorBrush(COLOR_WINDOWTEXT));
    ::ReleaseDC(m_hWnd, hdc);
}

void CDragListBox::Dropped(int nSrcIndex, CPoint pt)
{
    // Removes the guide before the items shift, while its index still points to the place where it
    // was drawn.
    DrawInsert(-1);
    int nDest = ItemFromPt(pt, FALSE);
    // Dropping an item on itself or on the one after it would leave the order unchanged, because
    // the item is inserted before the target.
    if (nSrcIndex < 0 || nDest < 0 || nDest == nSrcIndex || nDest == nSrcIndex + 1) return;
    CString str;
    GetText(nSrcIndex, str);
    // Text and data have to be read before DeleteString discards them.
    DWORD_PTR data = GetItemData(nSrcIndex);
    DeleteString((UINT)nSrcIndex);
    // Deleting the source moves later items down by one. Dragging item 1 onto item 4 therefore
    // inserts at 3, still just before the item that was the target.
    if (nSrcIndex < nDest) --nDest;
    nDest = InsertString(nDest, str);
    if (nDest < 0) return;
    SetItemData(nDest, data);
    SetCurSel(nDest);
}

void CDragListBox::StartDrag(CPoint ptClient)
{
    BOOL bOutside = TRUE;
    int nIndex = (int)ItemFromPoint(ptClient, bOutside);
    if (bOutside || nIndex < 0) return;
    CPoint ptScreen(ptClient);
    ::ClientToScreen(m_hWnd, &ptScreen);
    // An override of BeginDrag can refuse the drag by answering FALSE; nothing has been stored or
    // captured yet.
    if (!BeginDrag(ptScreen)) return;
    m_nDragSource = nIndex;
    m_bDragging = TRUE;
    // The list box took the capture for its own selection tracking; the drag keeps it.
    ::SetCapture(m_hWnd);
    ::SetTimer(m_hWnd, kDragScrollTimer, kDragScrollMs, NULL);
}

void CDragListBox::DragTo(CPoint ptScreen)
{
    UINT nCursor = Dragging(ptScreen);
    LPCTSTR id = nCursor == DL_STOPCURSOR ? IDC_NO : IDC_ARROW;
    ::SetCursor(::LoadCursor(NULL, id));
}

void CDragListBox::EndDrag(BOOL bDrop, CPoint ptScreen)
{
    // Saved before the field is reset, since Dropped needs it below.
    int nSource = m_nDragSource;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight back to this window;
    // with the flag still set, that would cancel the drag in the middle of a drop.
    m_bDragging = FALSE;
    m_nDragSource = -1;
    ::KillTimer(m_hWnd, kDragScrollTimer);
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (bDrop) Dropped(nSource, ptScreen);
    else CancelDrag(ptScreen);
}

LRESULT CDragListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These macros keep the sign. While the mouse is captured the pointer may be left of or above
    // the window, and -5 must not turn into 65531. Only the mouse cases use the point.
    CPoint ptMsg(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_LBUTTONDOWN: {
        // The base class handles the click first, so the item is selected before the drag starts.
        LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        if (!m_bDragging && m_hWnd != NULL) StartDrag(ptMsg);
        return r;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        if (!m_bDragging) break;
        ::ClientToScreen(m_hWnd, &ptMsg);
        if (message == WM_MOUSEMOVE) DragTo(ptMsg);
        else EndDrag(TRUE, ptMsg);
        return 0;
    case WM_TIMER:
        if (wParam != kDragScrollTimer) break;
        // The timer repeats the last step at the current pointer position; a tick that arrives
        // after the drag has ended just stops the timer.
        if (m_bDragging) {
            POINT pt;
            ::GetCursorPos(&pt);
            DragTo(CPoint(pt.x, pt.y));
        } else {
            ::KillTimer(m_hWnd, kDragScrollTimer);
        }
        return 0;
    case WM_RBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_CAPTURECHANGED:
        if (!m_bDragging) break;
        // Keys other than Escape are swallowed during a drag, so the selection cannot move away
        // from the dragged item.
        if (message == WM_KEYDOWN && wParam != VK_ESCAPE) return 0;
        // The window taking the capture it already has is no reason to cancel.
        if (message == WM_CAPTURECHANGED && (HWND)lParam == m_hWnd) break;
        {
            POINT pt;
            ::GetCursorPos(&pt);
            EndDrag(FALSE, CPoint(pt.x, pt.y));
        }
        // A lost capture is passed on so the list box can end its own tracking; the right click
        // and Escape are used up here.
        return message == WM_CAPTURECHANGED ? CListBox::WindowProc(message, wParam, lParam) : 0;
    case WM_NCDESTROY:
        // Reset before the base call, since the object may delete itself there and could otherwise
        // be attached to a new window with old drag state.
        m_bDragging = FALSE;
        m_nDragSource = -1;
        m_nLast = -1;
        break;
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
