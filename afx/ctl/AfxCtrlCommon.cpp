// AfxCtrlCommon.cpp - progress, spin, slider, date-time picker, month calendar, tab,
// tooltip and header wrappers.
#include <afxwin.h>
#include "afxcmn.h"

#include <afxdisp.h>

// Registers common control classes on demand and implements the wrappers built on them. Creation
// mostly runs from a class's Create through CreateCommon, which registers the class before making
// the window; the tooltip does both steps itself. Later calls send one message and convert between
// its packed words or structures and the caller's types. The date members carry three outcomes (a
// date, no date, an error), and the tooltip members share FillInToolInfo so that a tool is found
// under the identity it was added with.
BOOL AFXAPI AfxInitCommonControls(DWORD dwClasses)
{
    // InitCommonControlsEx is cheap after the first call but keeps a per-class record;
    // remember what was asked so that every wrapper can call this freely.
    static DWORD s_done = 0;
    // All requested bits must be present: if only one of two requested classes was registered
    // before, the call goes on and asks for both. A request for 0 succeeds at once.
    if ((s_done & dwClasses) == dwClasses) return TRUE;
    INITCOMMONCONTROLSEX icc = { sizeof(icc), dwClasses };
    // s_done is left alone on failure, so the next call tries again.
    if (!::InitCommonControlsEx(&icc)) return FALSE;
    s_done |= dwClasses;
    return TRUE;
}

// The second argument must name the direct base, since IsKindOf walks this chain.
IMPLEMENT_DYNAMIC(CCommonCtrlBase, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CCommonCtrlBase)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CCommonCtrlBase)
IMPLEMENT_DYNAMIC(CSliderCtrl, CCommonCtrlBase)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CCommonCtrlBase)
IMPLEMENT_DYNAMIC(CMonthCalCtrl, CCommonCtrlBase)
IMPLEMENT_DYNAMIC(CTabCtrl, CCommonCtrlBase)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CCommonCtrlBase)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CCommonCtrlBase)

BOOL CCommonCtrlBase::CreateCommon(LPCTSTR lpszClass, DWORD dwClasses, DWORD dwExStyle, DWORD dwStyle,
                                   const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Creating a window of an unregistered class fails, so registration has to come first.
    if (!AfxInitCommonControls(dwClasses)) return FALSE;
    return CWnd::CreateEx(dwExStyle, lpszClass, NULL, dwStyle, rect, pParentWnd, nID);
}

// ---- progress, spin, slider ----------------------------------------------------------

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(PROGRESS_CLASSA, ICC_PROGRESS_CLASS, 0, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    PBRANGE range = { 0, 0 };
    // wParam only chooses which limit is returned; both limits reach range either way, and the
    // zeros stay if the control does not answer.
    Send(PBM_GETRANGE, FALSE, (LPARAM)&range);
    nLower = range.iLow;
    nUpper = range.iHigh;
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(UPDOWN_CLASSA, ICC_UPDOWN_CLASS, 0, dwStyle, rect, pParentWnd, nID);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    // Returns the previous buddy. FromHandle may give a temporary object, so the pointer should
    // not be kept beyond the current message.
    return CWnd::FromHandle((HWND)Send(UDM_SETBUDDY, (WPARAM)pWndBuddy->GetSafeHwnd()));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle((HWND)Send(UDM_GETBUDDY));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    DWORD r = GetRange();
    // The upper limit is in the low word and the lower one in the high word, both signed:
    // 0xFFF60064 is -10 to 100.
    lower = (int)(short)HIWORD(r);
    upper = (int)(short)LOWORD(r);
}

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(TRACKBAR_CLASSA, ICC_BAR_CLASSES, 0, dwStyle, rect, pParentWnd, nID);
}

CWnd* CSliderCtrl::SetBuddy(CWnd* pWndBuddy, BOOL fLocation)
{
    // fLocation picks the end of the slider, TRUE for left or above, and the previous buddy at
    // that end is returned.
    return CWnd::FromHandle((HWND)Send(TBM_SETBUDDY, (WPARAM)fLocation, (LPARAM)pWndBuddy->GetSafeHwnd()));
}

// ---- date-time picker and month calendar ----------------------------------------------

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(DATETIMEPICK_CLASSA, ICC_DATE_CLASSES, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME st;
    DWORD r = GetTime(&st);
    if (r == GDT_VALID) {
        timeDest = COleDateTime(st);
        return TRUE;
    }
    if (r == GDT_NONE) {
        // An unchecked picker is a proper answer, so the result is TRUE with a null status;
        // callers must look at the status before using the date.
        timeDest.SetStatus(COleDateTime::null);
        return TRUE;
    }
    timeDest.SetStatus(COleDateTime::invalid);
    return FALSE;
}

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st;
    DWORD r = GetTime(&st);
    // timeDest changes only for GDT_VALID; with any other result it keeps its old value, so check
    // the return first.
    if (r == GDT_VALID) timeDest = CTime(st);
    return r;
}

// Clears the picker (DTS_SHOWNONE); success is what the picker then reports, since not
// every control version answers the message itself.
static BOOL ClearPicker(const CDateTimeCtrl* pCtrl)
{
    HWND hWnd = pCtrl->GetSafeHwnd();
    if (hWnd == NULL) return FALSE;
    ::SendMessage(hWnd, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    // The message needs a structure to write to, though only its return value matters here.
    SYSTEMTIME st;
    return ::SendMessage(hWnd, DTM_GETSYSTEMTIME, 0, (LPARAM)&st) == GDT_NONE;
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    // Null means "no date" and clears the picker, while an invalid date is refused below and
    // leaves the picker as it was.
    if (timeNew.GetStatus() == COleDateTime::null) return ClearPicker(this);
    SYSTEMTIME st;
    if (timeNew.GetStatus() != COleDateTime::valid || !timeNew.GetAsSystemTime(st)) return FALSE;
    return (BOOL)Send(DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    if (pTimeNew == NULL) return ClearPicker(this);
    SYSTEMTIME st;
    if (!pTimeNew->GetAsSystemTime(st)) return FALSE;
    return (BOOL)Send(DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
}

// The structure goes to the control as it is; the control judges whether the date is valid and
// lies in its range.
BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME pTimeNew)
{
    if (pTimeNew == NULL) return ClearPicker(this);
    return (BOOL)Send(DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)pTimeNew);
}

void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    SYSTEMTIME st;
    if (pDX->m_bSaveAndValidate) {
        LRESULT r = ::SendMessage(hWnd, DTM_GETSYSTEMTIME, 0, (LPARAM)&st);
        // A failed read does not stop the exchange; it is recorded in the value's status, which
        // the dialog has to check.
        if (r == GDT_VALID) value = COleDateTime(st);
        else value.SetStatus(r == GDT_NONE ? COleDateTime::null : COleDateTime::invalid);
        return;
    }
    // Null and invalid values both clear the picker, which has an effect only with the
    // DTS_SHOWNONE style.
    if (value.GetStatus() == COleDateTime::valid && value.GetAsSystemTime(st))
        ::SendMessage(hWnd, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
    else
        ::SendMessage(hWnd, DTM_SETSYSTEMTIME, GDT_NONE, 0);
}

void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    SYSTEMTIME st;
    if (pDX->m_bSaveAndValidate) {
        // CTime has no null status, so time 0 stands for "no date"; the loading branch below reads
        // 0 the same way, which keeps the round trip consistent.
        value = ::SendMessage(hWnd, DTM_GETSYSTEMTIME, 0, (LPARAM)&st) == GDT_VALID ? CTime(st) : CTime(0);
        return;
    }
    if (value.GetTime() != 0 && value.GetAsSystemTime(st))
        ::SendMessage(hWnd, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
    else
        ::SendMessage(hWnd, DTM_SETSYSTEMTIME, GDT_NONE, 0);
}

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(MONTHCAL_CLASSA, ICC_DATE_CLASSES, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CMonthCalCtrl::GetCurSel(COleDateTime& refDateTime) const
{
    SYSTEMTIME st = {};
    if (!GetCurSel(&st)) return FALSE;
    // Just the day counts here, so the time is set to midnight and the result compares equal to a
    // plain date.
    st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
    refDateTime = COleDateTime(st);
    return TRUE;
}

BOOL CMonthCalCtrl::SetCurSel(const COleDateTime& refDateTime)
{
    SYSTEMTIME st;
    // There is no "no selection" to set, so null is refused along with invalid dates.
    if (refDateTime.GetStatus() != COleDateTime::valid || !refDateTime.GetAsSystemTime(st)) return FALSE;
    return SetCurSel(&st);
}

int CMonthCalCtrl::GetFirstDayOfWeek(BOOL* pbLocal) const
{
    DWORD r = (DWORD)Send(MCM_GETFIRSTDAYOFWEEK);
    // The high word is nonzero when the first day was set apart from the locale. 0x00010006 gives
    // 6 (days count from 0, Monday, so this is Sunday) and *pbLocal FALSE.
    if (pbLocal != NULL) *pbLocal = HIWORD(r) == 0;
    return (int)LOWORD(r);
}

BOOL CMonthCalCtrl::SetFirstDayOfWeek(int iDay, int* lpnOld)
{
    DWORD r = (DWORD)Send(MCM_SETFIRSTDAYOFWEEK, 0, (LPARAM)iDay);
    if (lpnOld != NULL) *lpnOld = (int)LOWORD(r);
    // The result describes the previous setting, not success: TRUE means the old first day was not
    // the locale's.
    return HIWORD(r) != 0;
}

BOOL CMonthCalCtrl::GetSelRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const
{
    SYSTEMTIME st[2] = {};
    // Fails unless the control has the MCS_MULTISELECT style; the outputs are then untouched.
    if (!Send(MCM_GETSELRANGE, 0, (LPARAM)st)) return FALSE;
    if (pMinRange != NULL) *pMinRange = st[0];
    if (pMaxRange != NULL) *pMaxRange = st[1];
    return TRUE;
}

BOOL CMonthCalCtrl::SetSelRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange)
{
    if (pMinRange == NULL || pMaxRange == NULL) return FALSE;
    // The control expects an array with the start first, so the two separate structures are copied
    // together.
    SYSTEMTIME st[2] = { *pMinRange, *pMaxRange };
    return (BOOL)Send(MCM_SETSELRANGE, 0, (LPARAM)st);
}

DWORD CMonthCalCtrl::GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const
{
    SYSTEMTIME st[2] = {};
    DWORD r = (DWORD)Send(MCM_GETRANGE, 0, (LPARAM)st);
    // A limit that is not set leaves the caller's structure unchanged; the returned flags tell
    // which ones were written.
    if (pMinRange != NULL && (r & GDTR_MIN)) *pMinRange = st[0];
    if (pMaxRange != NULL && (r & GDTR_MAX)) *pMaxRange = st[1];
    return r;
}

BOOL CMonthCalCtrl::SetRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange)
{
    SYSTEMTIME st[2] = {};
    DWORD flags = 0;
    // A NULL side is sent without its flag, so the control does not take the zeroed entry for a
    // date.
    if (pMinRange != NULL) { st[0] = *pMinRange; flags |= GDTR_MIN; }
    if (pMaxRange != NULL) { st[1] = *pMaxRange; flags |= GDTR_MAX; }
    return (BOOL)Send(MCM_SETRANGE, flags, (LPARAM)st);
}

// ---- tab control -----------------------------------------------------------------------

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(WC_TABCONTROLA, ICC_TAB_CLASSES, 0, dwStyle, rect, pParentWnd, nID);
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    // Returns the previous list. The tab control does not destroy its image list, so the caller
    // must keep the new one alive while it is in use.
    return CImageList::FromHandle((HIMAGELIST)Send(TCM_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle((HIMAGELIST)Send(TCM_GETIMAGELIST));
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    DWORD r = (DWORD)Send(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    // This is the old size, width in the low word: 0x00150060 is 96 by 21.
    return CSize(LOWORD(r), HIWORD(r));
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    // The structure is shared with reading calls and so has a non-const pointer; inserting only
    // reads the text.
    item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(nItem, &item);
}

// ---- tooltip ---------------------------------------------------------------------------

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    if (!AfxInitCommonControls(ICC_WIN95_CLASSES)) return FALSE;
    CRect rect(0, 0, 0, 0);
    // The tooltip is a popup, so pParentWnd becomes its owner and it needs no child identifier; it
    // sizes itself, which makes the empty rectangle enough.
    BOOL bOK = CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, NULL, WS_POPUP | dwStyle, rect, pParentWnd, 0);
    // SWP_NOACTIVATE keeps the focus where it is while the tip is placed among the topmost
    // windows.
    if (bOK) ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return bOK;
}

// Builds the key by which the control knows a tool. With nIDTool 0 the tool is the window itself,
// keyed by its parent and its own handle; otherwise it is an area in pWnd, keyed by pWnd and the
// number. Later calls must pass the same pair as AddTool or the tool is not found.
void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = sizeof(ti);
    HWND hWnd = pWnd->GetSafeHwnd();
    if (nIDTool == 0) {
        ti.hwnd = ::GetParent(hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = (UINT_PTR)hWnd;
    } else {
        ti.hwnd = hWnd;
        ti.uFlags = 0;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (pWnd == NULL || m_hWnd == NULL) return FALSE;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // A numbered tool without a rectangle covers the client area as it is now; after a resize,
    // SetToolRect must update it. For a whole-window tool the control ignores the rectangle.
    if (lpRectTool != NULL) ti.rect = *lpRectTool;
    else if (nIDTool != 0) ::GetClientRect(pWnd->GetSafeHwnd(), &ti.rect);
    // Needed when lpszText is really a string resource identifier, which the control loads from
    // this module.
    ti.hinst = AfxGetResourceHandle();
    ti.lpszText = const_cast<LPSTR>(lpszText);
    // Lets the tooltip watch the tool window's mouse messages itself, so the program need not
    // relay them.
    ti.uFlags |= TTF_SUBCLASS;
    return (BOOL)Send(TTM_ADDTOOL, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    // The identifier travels in the pointer value, so this overload shares the text path above.
    return AddTool(pWnd, MAKEINTRESOURCEA(nIDText), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    if (pWnd == NULL) return;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    Send(TTM_DELTOOL, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    if (pWnd == NULL) return;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.hinst = AfxGetResourceHandle();
    ti.lpszText = const_cast<LPSTR>(lpszText);
    Send(TTM_UPDATETIPTEXT, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    UpdateTipText(MAKEINTRESOURCEA(nIDText), pWnd, nIDTool);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    if (pWnd == NULL || lpRect == NULL) return;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    Send(TTM_NEWTOOLRECT, 0, (LPARAM)&ti);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    str.Empty();
    if (pWnd == NULL) return;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The control copies at most 80 characters for an old-style request; give it room.
    const int kMax = 1024;
    ti.lpszText = str.GetBuffer(kMax);
    // If the control writes nothing, ReleaseBuffer finds this terminator and str ends up empty.
    ti.lpszText[0] = '\0';
    Send(TTM_GETTEXT, kMax, (LPARAM)&ti);
    str.ReleaseBuffer();
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    if (pWnd == NULL) return FALSE;
    FillInToolInfo(ToolInfo, pWnd, nIDTool);
    // Without a buffer the control returns the tool's data but no text; GetText fetches that.
    ToolInfo.lpszText = NULL;
    return (BOOL)Send(TTM_GETTOOLINFO, 0, (LPARAM)&ToolInfo);
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const
{
    if (pWnd == NULL || lpToolInfo == NULL) return FALSE;
    TTHITTESTINFO hti;
    memset(&hti, 0, sizeof(hti));
    hti.ti.cbSize = sizeof(TOOLINFO);
    hti.hwnd = pWnd->GetSafeHwnd();
    // The point is in client coordinates of pWnd, not screen coordinates.
    hti.pt = pt;
    if (!Send(TTM_HITTEST, 0, (LPARAM)&hti)) return FALSE;
    *lpToolInfo = hti.ti;
    return TRUE;
}

// ---- header ----------------------------------------------------------------------------

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The header class is registered together with the list view, hence this flag.
    return CreateCommon(WC_HEADERA, ICC_LISTVIEW_CLASSES, 0, dwStyle, rect, pParentWnd, nID);
}

CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle((HIMAGELIST)Send(HDM_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CHeaderCtrl::GetImageList() const
{
    return CImageList::FromHandle((HIMAGELIST)Send(HDM_GETIMAGELIST));
}

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Sent for items with the HDF_OWNERDRAW format; a derived class paints them by overriding
    // DrawItem.
    if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    if (pResult != NULL) *pResult = TRUE;
    return TRUE;
}
