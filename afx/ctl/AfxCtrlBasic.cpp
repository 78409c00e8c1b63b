// AfxCtrlBasic.cpp - the classic control wrappers.
#include <afxwin.h>

#include <algorithm>

// Implements the members that need more than one inline message: window creation, owner-draw
// dispatch, and queries whose answer must be unpacked or copied into a buffer. Requests travel
// down to the control through the class's Send or a direct call guarded by m_hWnd. Owner-draw
// requests travel the other way: the parent reflects them to OnChildNotify, which casts lParam,
// calls the matching virtual and stores the answer in pResult. The virtuals here are neutral
// defaults for derived classes to override, and messages without a virtual go on to CWnd.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

// ---- CStatic ---------------------------------------------------------------------------

CStatic::~CStatic()
{
}

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Returning TRUE marks the message as handled, even when the empty default DrawItem ran;
    // pResult may be NULL if the caller wants no result.
    if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    if (pResult != NULL) *pResult = TRUE;
    return TRUE;
}

// ---- CButton ---------------------------------------------------------------------------

CButton::~CButton()
{
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    if (pResult != NULL) *pResult = TRUE;
    return TRUE;
}

// ---- CListBox --------------------------------------------------------------------------

CListBox::~CListBox()
{
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", NULL, dwStyle, rect, pParentWnd, nID);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    // The fallback packs index 0xFFFF with a high word of 1, so without a window the point is
    // reported as outside instead of on item 0.
    DWORD r = (DWORD)Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y), MAKELONG(0xFFFF, 1));
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    // The length is asked first because LB_GETTEXT takes no buffer size. A text of 3 characters
    // gives n = 3 and a buffer of 4, the extra one for the terminator.
    int n = GetTextLen(nIndex);
    if (n == LB_ERR || n < 0) {
        rString.Empty();
        return;
    }
    int got = (int)Send(LB_GETTEXT, nIndex, (LPARAM)rString.GetBuffer(n + 1), LB_ERR);
    // LB_ERR is -1, which ReleaseBuffer would take as a request to measure the text itself, so a
    // failed read is turned into length 0.
    rString.ReleaseBuffer(got == LB_ERR ? 0 : got);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    // Zero means "equal", so a sorted owner-draw list without strings has no useful order until a
    // derived class overrides this.
    return 0;
}

void CListBox::DeleteItem(LPDELETEITEMSTRUCT)
{
}

int CListBox::VKeyToItem(UINT, UINT)
{
    // -1 asks the list box to carry out its default action for the key; -2 would say the key was
    // fully dealt with, and 0 or more names an item to act on.
    return -1;
}

int CListBox::CharToItem(UINT, UINT)
{
    return -1;
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // TRUE is the answer for the cases whose virtual returns nothing; the compare and key cases
    // replace it with the virtual's own value.
    LRESULT r = TRUE;
    switch (message) {
    case WM_DRAWITEM: DrawItem((LPDRAWITEMSTRUCT)lParam); break;
    case WM_MEASUREITEM: MeasureItem((LPMEASUREITEMSTRUCT)lParam); break;
    case WM_COMPAREITEM: r = CompareItem((LPCOMPAREITEMSTRUCT)lParam); break;
    case WM_DELETEITEM: DeleteItem((LPDELETEITEMSTRUCT)lParam); break;
    // The low word carries the key and the high word the caret position.
    case WM_VKEYTOITEM: r = VKeyToItem(LOWORD(wParam), HIWORD(wParam)); break;
    case WM_CHARTOITEM: r = CharToItem(LOWORD(wParam), HIWORD(wParam)); break;
    default: return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult != NULL) *pResult = r;
    return TRUE;
}

// ---- CComboBox -------------------------------------------------------------------------

CComboBox::~CComboBox()
{
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", NULL, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    // Same two-step read as CListBox::GetText: measure, then copy, with an empty string on
    // failure.
    int n = GetLBTextLen(nIndex);
    if (n == CB_ERR || n < 0) {
        rString.Empty();
        return;
    }
    int got = (int)Send(CB_GETLBTEXT, nIndex, (LPARAM)rString.GetBuffer(n + 1), CB_ERR);
    rString.ReleaseBuffer(got == CB_ERR ? 0 : got);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}

void CComboBox::DeleteItem(LPDELETEITEMSTRUCT)
{
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT r = TRUE;
    switch (message) {
    case WM_DRAWITEM: DrawItem((LPDRAWITEMSTRUCT)lParam); break;
    case WM_MEASUREITEM: MeasureItem((LPMEASUREITEMSTRUCT)lParam); break;
    case WM_COMPAREITEM: r = CompareItem((LPCOMPAREITEMSTRUCT)lParam); break;
    case WM_DELETEITEM: DeleteItem((LPDELETEITEMSTRUCT)lParam); break;
    default: return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult != NULL) *pResult = r;
    return TRUE;
}

// ---- CEdit -----------------------------------------------------------------------------

CEdit::~CEdit()
{
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", NULL, dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD s = 0, e = 0;
    // The positions come back through the two pointers because the packed return value has just 16
    // bits for each. Without a window both stay 0.
    if (m_hWnd != NULL) ::SendMessage(m_hWnd, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
    nStartChar = (int)s;
    nEndChar = (int)e;
}

CPoint CEdit::PosFromChar(UINT nChar) const
{
    DWORD r = (DWORD)Send(EM_POSFROMCHAR, nChar, 0);
    // The casts to short keep the sign: a character scrolled out to the left may give a low word
    // of 0xFFF6, which must become -10 and not 65526.
    return CPoint((short)LOWORD(r), (short)HIWORD(r));
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    // EM_GETLINE reads the buffer size from the buffer's first WORD, so the buffer must hold at
    // least those 2 bytes. The control adds no terminator; the caller ends the text at the
    // returned count.
    if (lpszBuffer == NULL || nMaxLength < (int)sizeof(WORD)) return 0;
    *(LPWORD)lpszBuffer = (WORD)std::min(nMaxLength, 0xFFFF);
    return (int)Send(EM_GETLINE, nIndex, (LPARAM)lpszBuffer);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // Sign extension keeps -1 meaningful: 0xFFFF0000 becomes start 0, end -1, which selects the
    // whole text.
    SetSel((int)(short)LOWORD(dwSelection), (int)(short)HIWORD(dwSelection), bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    Send(EM_SETSEL, nStartChar, nEndChar);
    // EM_SETSEL moves the selection without scrolling, so the caret is brought into view by a
    // second message, which must come after it.
    if (!bNoScroll) Send(EM_SCROLLCARET, 0, 0);
}

// ---- CScrollBar ------------------------------------------------------------------------

CScrollBar::~CScrollBar()
{
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SCROLLBAR", NULL, dwStyle, rect, pParentWnd, nID);
}

void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const
{
    // Reading into locals lets either pointer be NULL and gives 0, 0 without a window.
    int lo = 0, hi = 0;
    if (m_hWnd != NULL) ::GetScrollRange(m_hWnd, SB_CTL, &lo, &hi);
    if (lpMinPos != NULL) *lpMinPos = lo;
    if (lpMaxPos != NULL) *lpMaxPos = hi;
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    if (m_hWnd != NULL) ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    if (m_hWnd == NULL || lpScrollInfo == NULL) return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
    // The API returns the scroll position, not a success flag, so TRUE here means that the request
    // was made. The caller's cbSize has been overwritten.
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (m_hWnd == NULL || lpScrollInfo == NULL) return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // nMask replaces whatever fMask the caller had set; fields outside the mask are not filled in.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}

int CScrollBar::GetScrollLimit()
{
    SCROLLINFO si;
    if (!GetScrollInfo(&si, SIF_RANGE | SIF_PAGE)) return 0;
    // The thumb covers a page, so the last reachable position is lower than nMax: range 0 to 99
    // with page 10 gives 99 - 9 = 90. A page of 0 leaves 99.
    int nMax = si.nMax - (si.nPage > 0 ? (int)si.nPage - 1 : 0);
    // A page larger than the range would fall below the minimum: page 200 gives 99 - 199 = -100,
    // raised here to 0.
    return std::max(nMax, si.nMin);
}
