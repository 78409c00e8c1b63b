// AfxCtrlCommon.h - wrappers of the common controls with little state: progress bar, spin
// button (up-down), slider (trackbar), date-time picker, month calendar, tab control,
// tooltip and header. Part of afxcmn.h.
//
// Design note
//   Each wrapper is a CWnd over the common control's window class; Create registers the
//   control classes once (InitCommonControlsEx) and creates the window. Members send the
//   control's messages and add no state, so a wrapper bound to a dialog's control behaves
//   like one it created.
//   Invariants
//   1. The control classes are registered before the first Create of any wrapper.
//   2. Date values cross as SYSTEMTIME; COleDateTime and CTime overloads convert exactly
//      and report a null (GDT_NONE) picker value as a null COleDateTime.
#pragma once

#include <commctrl.h>

// These types appear below only as references and pointers, so declarations are enough here; an
// inline member that converts or copies a date would need the full class definition first.
class COleDateTime;
class CTime;
class CImageList;

// Registers the window classes of the common controls (once per process).
BOOL AFXAPI AfxInitCommonControls(DWORD dwClasses = ICC_WIN95_CLASSES | ICC_DATE_CLASSES);

// A CWnd over a common control: the shared Create and the message helper.
class CCommonCtrlBase : public CWnd
{
    // Gives the class run-time type information and needs one matching IMPLEMENT_DYNAMIC that
    // names the direct base, as CListCtrl does with CCommonCtrlBase.
    DECLARE_DYNAMIC(CCommonCtrlBase)
protected:
    // The derived Create methods pass their window class with the ICC_ flag that registers it, for
    // instance WC_LISTVIEWA with ICC_LISTVIEW_CLASSES; the two must match, because a window of an
    // unregistered class can't be created.
    BOOL CreateCommon(LPCTSTR lpszClass, DWORD dwClasses, DWORD dwExStyle, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID);
    // Without a window nothing is sent and the answer is 0, so a call made before Create does
    // nothing and leaves output structures as they were. That 0 can look like a real answer: a tab
    // control's GetCurSel then gives 0, while an existing control with no selection gives -1.
    LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const
    { return m_hWnd != NULL ? ::SendMessage(m_hWnd, msg, wp, lp) : 0; }
};

// The bar keeps range, position and step itself. SetPos, OffsetPos and StepIt answer the position
// before the change, so the new one has to be read with GetPos.
class CProgressCtrl : public CCommonCtrlBase
{
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() {}
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Both limits share one lParam as 16-bit words: SetRange(0, 100) sends 0x00640000. Limits
    // beyond 32767 need SetRange32, which gives each limit a parameter of its own.
    void SetRange(short nLower, short nUpper) { Send(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
    void SetRange32(int nLower, int nUpper) { Send(PBM_SETRANGE32, (WPARAM)nLower, (LPARAM)nUpper); }
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const { return (int)Send(PBM_GETPOS); }
    int SetPos(int nPos) { return (int)(short)LOWORD(Send(PBM_SETPOS, (WPARAM)nPos)); }
    int OffsetPos(int nPos) { return (int)(short)LOWORD(Send(PBM_DELTAPOS, (WPARAM)nPos)); }
    // Sets the amount that StepIt adds and answers the former step, so a caller can restore it
    // later.
    int SetStep(int nStep) { return (int)(short)LOWORD(Send(PBM_SETSTEP, (WPARAM)nStep)); }
    int StepIt() { return (int)(short)LOWORD(Send(PBM_STEPIT)); }
    COLORREF SetBarColor(COLORREF clrBar) { return (COLORREF)Send(PBM_SETBARCOLOR, 0, (LPARAM)clrBar); }
    COLORREF SetBkColor(COLORREF clrNew) { return (COLORREF)Send(PBM_SETBKCOLOR, 0, (LPARAM)clrNew); }
};

// The up-down control works on a buddy window that shows its number. It has older 16-bit messages
// and newer 32-bit ones; use the members ending in 32 together once a range or position exceeds a
// short.
class CSpinButtonCtrl : public CCommonCtrlBase
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() {}
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // nAccel is the number of UDACCEL entries that pAccel points to, not an index. The entries
    // have to be in ascending order of nSec.
    BOOL SetAccel(int nAccel, UDACCEL* pAccel) { return (BOOL)Send(UDM_SETACCEL, (WPARAM)nAccel, (LPARAM)pAccel); }
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const { return (UINT)Send(UDM_GETACCEL, (WPARAM)nAccel, (LPARAM)pAccel); }
    // The control accepts 10 or 16 and answers the former base, or 0 if the new one is invalid.
    int SetBase(int nBase) { return (int)Send(UDM_SETBASE, (WPARAM)nBase); }
    UINT GetBase() const { return (UINT)Send(UDM_GETBASE); }
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    // The position travels in the low word and the former one comes back there; the cast to short
    // restores its sign, so 0xFFFB is returned as -5.
    int SetPos(int nPos) { return (int)(short)LOWORD(Send(UDM_SETPOS, 0, MAKELPARAM(nPos, 0))); }
    // Passes the answer on unsplit: the low word holds the position, and a non-zero high word
    // reports an error such as buddy text that isn't a valid number.
    int GetPos() const { return (int)Send(UDM_GETPOS); }
    int SetPos32(int nPos) { return (int)Send(UDM_SETPOS32, 0, (LPARAM)nPos); }
    // Errors are reported apart from the value through lpbError, which the control sets to
    // non-zero on failure; pass it where 0 is a valid position.
    int GetPos32(LPBOOL lpbError = NULL) const { return (int)Send(UDM_GETPOS32, 0, (LPARAM)lpbError); }
    // The words are in the opposite order to the progress bar's: upper limit low, lower limit
    // high, so SetRange(0, 100) sends 0x00000064. Swapping them would reverse the direction of the
    // arrows.
    void SetRange(short nLower, short nUpper) { Send(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
    void SetRange32(int nLower, int nUpper) { Send(UDM_SETRANGE32, (WPARAM)nLower, (LPARAM)nUpper); }
    // Packed as in SetRange, with the upper limit in the low word and the lower limit in the high
    // word.
    DWORD GetRange() const { return (DWORD)Send(UDM_GETRANGE); }
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const { Send(UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper); }
};

// Range, selection and tick marks are held by the trackbar. Most setters carry a redraw flag, so
// several changes can be made before one repaint.
class CSliderCtrl : public CCommonCtrlBase
{
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() {}
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetLineSize() const { return (int)Send(TBM_GETLINESIZE); }
    int SetLineSize(int nSize) { return (int)Send(TBM_SETLINESIZE, 0, (LPARAM)nSize); }
    int GetPageSize() const { return (int)Send(TBM_GETPAGESIZE); }
    int SetPageSize(int nSize) { return (int)Send(TBM_SETPAGESIZE, 0, (LPARAM)nSize); }
    int GetRangeMax() const { return (int)Send(TBM_GETRANGEMAX); }
    int GetRangeMin() const { return (int)Send(TBM_GETRANGEMIN); }
    void GetRange(int& nMin, int& nMax) const { nMin = GetRangeMin(); nMax = GetRangeMax(); }
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { Send(TBM_SETRANGEMIN, (WPARAM)bRedraw, (LPARAM)nMin); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { Send(TBM_SETRANGEMAX, (WPARAM)bRedraw, (LPARAM)nMax); }
    // The lower limit is set without a redraw and the upper one with the caller's choice, so the
    // control repaints at most once and not with half of the new range.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) { SetRangeMin(nMin, FALSE); SetRangeMax(nMax, bRedraw); }
    void GetSelection(int& nMin, int& nMax) const { nMin = (int)Send(TBM_GETSELSTART); nMax = (int)Send(TBM_GETSELEND); }
    // Start goes first without a redraw, then the end with one, so the selection is painted once
    // and complete. The trackbar needs the TBS_ENABLESELRANGE style to have a selection.
    void SetSelection(int nMin, int nMax) { Send(TBM_SETSELSTART, FALSE, (LPARAM)nMin); Send(TBM_SETSELEND, TRUE, (LPARAM)nMax); }
    void GetChannelRect(LPRECT lprc) const { Send(TBM_GETCHANNELRECT, 0, (LPARAM)lprc); }
    void GetThumbRect(LPRECT lprc) const { Send(TBM_GETTHUMBRECT, 0, (LPARAM)lprc); }
    int GetPos() const { return (int)Send(TBM_GETPOS); }
    void SetPos(int nPos) { Send(TBM_SETPOS, TRUE, (LPARAM)nPos); }
    UINT GetNumTics() const { return (UINT)Send(TBM_GETNUMTICS); }
    // nTic counts from 0 and skips the marks at both ends of the range, while GetNumTics includes
    // them; the end positions come from GetRangeMin and GetRangeMax.
    int GetTic(int nTic) const { return (int)Send(TBM_GETTIC, (WPARAM)nTic); }
    BOOL SetTic(int nTic) { return (BOOL)Send(TBM_SETTIC, 0, (LPARAM)nTic); }
    // Has an effect only on a trackbar with TBS_AUTOTICKS; otherwise marks are placed one by one
    // with SetTic.
    void SetTicFreq(int nFreq) { Send(TBM_SETTICFREQ, (WPARAM)nFreq); }
    void ClearSel(BOOL bRedraw = FALSE) { Send(TBM_CLEARSEL, (WPARAM)bRedraw); }
    void ClearTics(BOOL bRedraw = FALSE) { Send(TBM_CLEARTICS, (WPARAM)bRedraw); }
    CWnd* SetBuddy(CWnd* pWndBuddy, BOOL fLocation = TRUE);
    int SetTipSide(int nLocation) { return (int)Send(TBM_SETTIPSIDE, (WPARAM)nLocation); }
};

// Dates reach the control as SYSTEMTIME, whichever overload is used. With DTS_SHOWNONE the picker
// may hold no date at all, so callers have to allow for that state when reading.
class CDateTimeCtrl : public CCommonCtrlBase
{
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl() {}
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The result is a GDT_ code and not a truth value: GDT_VALID is 0 and GDT_NONE is 1, so
    // compare it with the constants.
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const { return (DWORD)Send(DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest); }
    BOOL GetTime(COleDateTime& timeDest) const;
    DWORD GetTime(CTime& timeDest) const;
    BOOL SetTime(const COleDateTime& timeNew);
    BOOL SetTime(const CTime* pTimeNew);
    // The default argument makes SetTime() choose this overload. A bare NULL fits both pointer
    // overloads equally well and needs a cast to compile.
    BOOL SetTime(LPSYSTEMTIME pTimeNew = NULL);
    // A NULL format returns the control to the default format of its style.
    BOOL SetFormat(LPCTSTR pstrFormat) { return (BOOL)Send(DTM_SETFORMAT, 0, (LPARAM)pstrFormat); }
    // pMinMax must point to two SYSTEMTIMEs, minimum first. The returned GDTR_MIN and GDTR_MAX
    // bits tell which of them hold a limit; an entry without its bit is not to be used.
    DWORD GetRange(LPSYSTEMTIME pMinMax) const { return (DWORD)Send(DTM_GETRANGE, 0, (LPARAM)pMinMax); }
    BOOL SetRange(DWORD flags, const SYSTEMTIME* pMinMax) { return (BOOL)Send(DTM_SETRANGE, flags, (LPARAM)pMinMax); }
    COLORREF SetMonthCalColor(int iColor, COLORREF ref) { return (COLORREF)Send(DTM_SETMCCOLOR, (WPARAM)iColor, (LPARAM)ref); }
    COLORREF GetMonthCalColor(int iColor) const { return (COLORREF)Send(DTM_GETMCCOLOR, (WPARAM)iColor); }
    // The drop-down calendar exists only while it is open, so fetch the handle when needed, for
    // example on DTN_DROPDOWN, and don't keep it.
    HWND GetMonthCalCtrlHandle() const { return (HWND)Send(DTM_GETMONTHCAL); }
    void SetMonthCalFont(HFONT hFont, BOOL bRedraw = TRUE) { Send(DTM_SETMCFONT, (WPARAM)hFont, bRedraw); }
};

// Dialog data exchange with a date-time picker: a null value clears a DTS_SHOWNONE picker
// (and a cleared picker reads as null); the CTime form reads 0 for a cleared picker.
void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);

// Selection works in two modes fixed by the style: GetCurSel and SetCurSel serve a calendar for a
// single date, while GetSelRange, SetSelRange and SetMaxSelCount serve one with MCS_MULTISELECT.
// The control refuses the calls of the other mode.
class CMonthCalCtrl : public CCommonCtrlBase
{
    DECLARE_DYNAMIC(CMonthCalCtrl)
public:
    CMonthCalCtrl() {}
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The rectangle gives a size with its origin at 0,0, so it has to be moved to the wanted place
    // before it is used to position the window.
    BOOL GetMinReqRect(RECT* pRect) const { return (BOOL)Send(MCM_GETMINREQRECT, 0, (LPARAM)pRect); }
    BOOL GetCurSel(LPSYSTEMTIME pDateTime) const { return (BOOL)Send(MCM_GETCURSEL, 0, (LPARAM)pDateTime); }
    BOOL GetCurSel(COleDateTime& refDateTime) const;
    // Here const protects the pointer and not the structure, because LPSYSTEMTIME is a typedef; a
    // caller holding a const SYSTEMTIME* needs a cast.
    BOOL SetCurSel(const LPSYSTEMTIME pDateTime) { return (BOOL)Send(MCM_SETCURSEL, 0, (LPARAM)pDateTime); }
    BOOL SetCurSel(const COleDateTime& refDateTime);
    BOOL GetToday(LPSYSTEMTIME pDateTime) const { return (BOOL)Send(MCM_GETTODAY, 0, (LPARAM)pDateTime); }
    void SetToday(const LPSYSTEMTIME pDateTime) { Send(MCM_SETTODAY, 0, (LPARAM)pDateTime); }
    int GetFirstDayOfWeek(BOOL* pbLocal = NULL) const;
    // The control numbers days from 0 for Monday to 6 for Sunday, unlike wDayOfWeek in SYSTEMTIME,
    // where 0 is Sunday.
    BOOL SetFirstDayOfWeek(int iDay, int* lpnOld = NULL);
    BOOL SetMaxSelCount(int nMax) { return (BOOL)Send(MCM_SETMAXSELCOUNT, (WPARAM)nMax); }
    int GetMaxSelCount() const { return (int)Send(MCM_GETMAXSELCOUNT); }
    BOOL GetSelRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;
    BOOL SetSelRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange);
    DWORD GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;
    BOOL SetRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange);
    COLORREF SetColor(int nRegion, COLORREF ref) { return (COLORREF)Send(MCM_SETCOLOR, (WPARAM)nRegion, (LPARAM)ref); }
    COLORREF GetColor(int nRegion) const { return (COLORREF)Send(MCM_GETCOLOR, (WPARAM)nRegion); }
    DWORD HitTest(PMCHITTESTINFO pMCHitTest) { return (DWORD)Send(MCM_HITTEST, 0, (LPARAM)pMCHitTest); }
};

// The control shows just the row of tabs; the program shows and hides the page contents itself
// when the selection changes, and AdjustRect tells where they fit.
class CTabCtrl : public CCommonCtrlBase
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() {}
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Answers the former list, or NULL. The tab control doesn't destroy an image list, so whoever
    // made it keeps it alive while in use and destroys it afterwards.
    HIMAGELIST SetImageList(HIMAGELIST hImageList) { return (HIMAGELIST)Send(TCM_SETIMAGELIST, 0, (LPARAM)hImageList); }
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;
    int GetItemCount() const { return (int)Send(TCM_GETITEMCOUNT); }
    // The caller fills in mask first, and for text also pszText and cchTextMax, because the
    // control returns only what the mask asks for.
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const { return (BOOL)Send(TCM_GETITEM, (WPARAM)nItem, (LPARAM)pTabCtrlItem); }
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem) { return (BOOL)Send(TCM_SETITEM, (WPARAM)nItem, (LPARAM)pTabCtrlItem); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const { return (BOOL)Send(TCM_GETITEMRECT, (WPARAM)nItem, (LPARAM)lpRect); }
    int GetCurSel() const { return (int)Send(TCM_GETCURSEL); }
    // Answers the former index, or -1. A selection made this way sends no TCN_SELCHANGE, so the
    // caller must switch the page itself.
    int SetCurSel(int nItem) { return (int)Send(TCM_SETCURSEL, (WPARAM)nItem); }
    // On a control without TCS_BUTTONS this also selects the tab and sends the change
    // notifications, unlike SetCurSel.
    void SetCurFocus(int nItem) { Send(TCM_SETCURFOCUS, (WPARAM)nItem); }
    int GetCurFocus() const { return (int)Send(TCM_GETCURFOCUS); }
    CSize SetItemSize(CSize size);
    void SetPadding(CSize size) { Send(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
    int GetRowCount() const { return (int)Send(TCM_GETROWCOUNT); }
    HWND GetToolTipsHandle() const { return (HWND)Send(TCM_GETTOOLTIPS); }
    int SetMinTabWidth(int cx) { return (int)Send(TCM_SETMINTABWIDTH, 0, (LPARAM)cx); }
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem) { return (LONG)Send(TCM_INSERTITEM, (WPARAM)nItem, (LPARAM)pTabCtrlItem); }
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    BOOL DeleteItem(int nItem) { return (BOOL)Send(TCM_DELETEITEM, (WPARAM)nItem); }
    BOOL DeleteAllItems() { return (BOOL)Send(TCM_DELETEALLITEMS); }
    // With bLarger TRUE a display area is turned into the window rectangle that surrounds it; with
    // FALSE a window rectangle shrinks to the area left for the page. The result replaces *lpRect.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) { Send(TCM_ADJUSTRECT, (WPARAM)bLarger, (LPARAM)lpRect); }
    // The control corrects the image indexes of its tabs afterwards, so the remaining tabs keep
    // their pictures.
    void RemoveImage(int nImage) { Send(TCM_REMOVEIMAGE, (WPARAM)nImage); }
    int HitTest(TCHITTESTINFO* pHitTestInfo) const { return (int)Send(TCM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    void DeselectAll(BOOL fExcludeFocus) { Send(TCM_DESELECTALL, (WPARAM)fExcludeFocus); }
    BOOL HighlightItem(int idItem, BOOL fHighlight = TRUE) { return (BOOL)Send(TCM_HIGHLIGHTITEM, (WPARAM)idItem, MAKELPARAM(fHighlight, 0)); }
};

// A tool is known by its window together with nIDTool, so DelTool, UpdateTipText, SetToolRect and
// GetText need the same pair that was given to AddTool.
class CToolTipCtrl : public CCommonCtrlBase
{
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() {}
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = NULL, UINT_PTR nIDTool = 0);
    // With the default LPSTR_TEXTCALLBACK no text is stored; the control asks for it by a
    // TTN_NEEDTEXT notification when the tip is about to show.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = NULL, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void Activate(BOOL bActivate) { Send(TTM_ACTIVATE, (WPARAM)bActivate); }
    // The tooltip sees mouse movement over a tool only through relayed messages, unless the tool
    // was added with TTF_SUBCLASS.
    void RelayEvent(LPMSG lpMsg) { Send(TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }
    // TTDT_AUTOMATIC derives all three delays from one number: 500 gives an initial delay of 500
    // ms, 5000 ms of display and 100 ms between tools.
    void SetDelayTime(UINT nDelay) { Send(TTM_SETDELAYTIME, TTDT_AUTOMATIC, (LPARAM)nDelay); }
    // dwDuration selects which delay (a TTDT_ value) and iTime is the time in milliseconds. Only
    // the low word carries the time, so 70000 would arrive as 4464.
    void SetDelayTime(DWORD dwDuration, int iTime) { Send(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0)); }
    int GetDelayTime(DWORD dwDuration) const { return (int)Send(TTM_GETDELAYTIME, dwDuration); }
    // Setting a width also lets the tip break into several lines; -1 takes the limit away again.
    int SetMaxTipWidth(int iWidth) { return (int)Send(TTM_SETMAXTIPWIDTH, 0, (LPARAM)iWidth); }
    int GetMaxTipWidth() const { return (int)Send(TTM_GETMAXTIPWIDTH); }
    // This message takes the colour in wParam, whereas those of the progress bar take it in
    // lParam.
    void SetTipBkColor(COLORREF clr) { Send(TTM_SETTIPBKCOLOR, (WPARAM)clr); }
    void SetTipTextColor(COLORREF clr) { Send(TTM_SETTIPTEXTCOLOR, (WPARAM)clr); }
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    int GetToolCount() const { return (int)Send(TTM_GETTOOLCOUNT); }
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    BOOL GetToolInfo(TOOLINFO& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void SetToolInfo(LPTOOLINFO lpToolInfo) { Send(TTM_SETTOOLINFO, 0, (LPARAM)lpToolInfo); }
    BOOL HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const;
    void Pop() { Send(TTM_POP); }
    void Popup() { Send(TTM_POPUP); }
    void Update() { Send(TTM_UPDATE); }
    BOOL SetTitle(UINT uIcon, LPCTSTR lpstrTitle) { return (BOOL)Send(TTM_SETTITLE, (WPARAM)uIcon, (LPARAM)lpstrTitle); }
    void FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};

// A column has an index, which stays with it, and an order, which is its place from left to right
// and changes when the user drags it. Item calls take the index.
class CHeaderCtrl : public CCommonCtrlBase
{
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl() {}
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const { return (int)Send(HDM_GETITEMCOUNT); }
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const { return (BOOL)Send(HDM_GETITEM, (WPARAM)nPos, (LPARAM)pHeaderItem); }
    BOOL SetItem(int nPos, HDITEM* pHeaderItem) { return (BOOL)Send(HDM_SETITEM, (WPARAM)nPos, (LPARAM)pHeaderItem); }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const { return (BOOL)Send(HDM_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect); }
    HIMAGELIST SetImageList(HIMAGELIST hImageList) { return (HIMAGELIST)Send(HDM_SETIMAGELIST, 0, (LPARAM)hImageList); }
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;
    // piArray needs room for iCount integers, and iCount should be GetItemCount(). Entry n
    // receives the index of the column shown at place n: {2, 0, 1} means that column 2 stands
    // leftmost, and OrderToIndex(0) gives 2.
    BOOL GetOrderArray(LPINT piArray, int iCount) const { return (BOOL)Send(HDM_GETORDERARRAY, (WPARAM)iCount, (LPARAM)piArray); }
    BOOL SetOrderArray(int iCount, LPINT piArray) { return (BOOL)Send(HDM_SETORDERARRAY, (WPARAM)iCount, (LPARAM)piArray); }
    int OrderToIndex(int nOrder) const { return (int)Send(HDM_ORDERTOINDEX, (WPARAM)nOrder); }
    int InsertItem(int nPos, HDITEM* phdi) { return (int)Send(HDM_INSERTITEM, (WPARAM)nPos, (LPARAM)phdi); }
    BOOL DeleteItem(int nPos) { return (BOOL)Send(HDM_DELETEITEM, (WPARAM)nPos); }
    // Moves nothing: the control computes its size and place for the given rectangle and fills in
    // the WINDOWPOS, which the caller then applies.
    BOOL Layout(HDLAYOUT* pHeaderLayout) { return (BOOL)Send(HDM_LAYOUT, 0, (LPARAM)pHeaderLayout); }
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo) { return (int)Send(HDM_HITTEST, 0, (LPARAM)pHeaderHitTestInfo); }
    // The wParam flag tells the control how to read lParam: TRUE for a point, as here, and FALSE
    // for a divider index, as in the other overload.
    int SetHotDivider(CPoint pt) { return (int)Send(HDM_SETHOTDIVIDER, TRUE, MAKELPARAM(pt.x, pt.y)); }
    int SetHotDivider(int nIndex) { return (int)Send(HDM_SETHOTDIVIDER, FALSE, (LPARAM)nIndex); }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
protected:
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};
