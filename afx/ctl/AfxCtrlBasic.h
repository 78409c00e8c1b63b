// AfxCtrlBasic.h - the classic control wrappers: CStatic, CButton, CListBox, CComboBox,
// CEdit, CScrollBar; included at the end of afxwin.h, with the layer's own list boxes
// (CCheckListBox, CDragListBox) from AfxListBoxEx.h.
//
// Design note
//   Each wrapper is a CWnd over a window of the system class of the same name. The wrapper
//   adds no state: every member sends the control's message, so a wrapper attached to a
//   dialog's control (SubclassDlgItem, DDX_Control) or to a borrowed handle behaves the same.
//   Owner-drawn buttons, list boxes and combo boxes receive their WM_DRAWITEM,
//   WM_MEASUREITEM, WM_COMPAREITEM and WM_DELETEITEM through the parent's reflection
//   (OnChildNotify) and answer them with the virtual DrawItem/MeasureItem/CompareItem/
//   DeleteItem.
//   Invariants
//   1. Create() passes the system class name; PreCreateWindow may adjust styles only.
//   2. A wrapper of a control without a window (m_hWnd NULL) sends nothing: every member
//      answers the control's error value (LB_ERR, CB_ERR, 0).
#pragma once

// Declares thin wrappers whose inline members mostly turn their arguments into one window message
// and cast the reply back. The messages pass through a Send in the class itself, which checks
// m_hWnd and supplies a substitute reply when there is no window. For static, button and edit
// controls that reply is 0; list and combo boxes name it per call, because 0 is a valid index
// there. CScrollBar has no Send and calls the scroll functions of the Windows API instead. The
// protected OnChildNotify overrides are the way back, from reflected parent messages to the
// owner-draw virtuals.
class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() {}
    virtual ~CStatic();
    virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        UINT nID = 0xffff);

    HICON SetIcon(HICON hIcon) { return (HICON)Send(STM_SETICON, (WPARAM)hIcon, 0); }
    HICON GetIcon() const { return (HICON)Send(STM_GETICON, 0, 0); }
    // The control must have the matching style, SS_BITMAP here. The previous bitmap is returned,
    // and deleting it is left to the caller.
    HBITMAP SetBitmap(HBITMAP hBitmap) { return (HBITMAP)Send(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap); }
    HBITMAP GetBitmap() const { return (HBITMAP)Send(STM_GETIMAGE, IMAGE_BITMAP, 0); }
    // Sets the cursor image that the control displays, not the mouse pointer; inside this class
    // the name hides the global ::SetCursor.
    HCURSOR SetCursor(HCURSOR hCursor) { return (HCURSOR)Send(STM_SETIMAGE, IMAGE_CURSOR, (LPARAM)hCursor); }
    HCURSOR GetCursor() { return (HCURSOR)Send(STM_GETIMAGE, IMAGE_CURSOR, 0); }
    HENHMETAFILE SetEnhMetaFile(HENHMETAFILE h) { return (HENHMETAFILE)Send(STM_SETIMAGE, IMAGE_ENHMETAFILE, (LPARAM)h); }
    HENHMETAFILE GetEnhMetaFile() const { return (HENHMETAFILE)Send(STM_GETIMAGE, IMAGE_ENHMETAFILE, 0); }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
protected:
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The fallback 0 reads as a NULL handle in the image members.
    LRESULT Send(UINT msg, WPARAM wp, LPARAM lp) const
    { return m_hWnd != NULL ? ::SendMessage(m_hWnd, msg, wp, lp) : 0; }
};

class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
public:
    CButton() {}
    virtual ~CButton();
    virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    UINT GetState() const { return (UINT)Send(BM_GETSTATE, 0, 0); }
    // Changes just the pushed look; the check mark is a separate state, set by SetCheck.
    void SetState(BOOL bHighlight) { Send(BM_SETSTATE, bHighlight, 0); }
    int GetCheck() const { return (int)Send(BM_GETCHECK, 0, 0); }
    void SetCheck(int nCheck) { Send(BM_SETCHECK, nCheck, 0); }
    // Read from the window style, whose low 8 bits hold the button type and a few flags: an
    // automatic check box (3) with BS_LEFTTEXT (0x20) and WS_CHILD gives 0x23. Alignment bits from
    // 0x100 up are cut off.
    UINT GetButtonStyle() const { return m_hWnd != NULL ? (UINT)(::GetWindowLong(m_hWnd, GWL_STYLE) & 0xff) : 0; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { Send(BM_SETSTYLE, nStyle, bRedraw); }
    HICON SetIcon(HICON hIcon) { return (HICON)Send(BM_SETIMAGE, IMAGE_ICON, (LPARAM)hIcon); }
    HICON GetIcon() const { return (HICON)Send(BM_GETIMAGE, IMAGE_ICON, 0); }
    HBITMAP SetBitmap(HBITMAP hBitmap) { return (HBITMAP)Send(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap); }
    HBITMAP GetBitmap() const { return (HBITMAP)Send(BM_GETIMAGE, IMAGE_BITMAP, 0); }
    HCURSOR SetCursor(HCURSOR hCursor) { return (HCURSOR)Send(BM_SETIMAGE, IMAGE_CURSOR, (LPARAM)hCursor); }
    HCURSOR GetCursor() { return (HCURSOR)Send(BM_GETIMAGE, IMAGE_CURSOR, 0); }
    // Acts like a user's click, so the parent gets BN_CLICKED before this returns; SetCheck
    // changes the state without that notification.
    void Click() { Send(BM_CLICK, 0, 0); }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
protected:
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    LRESULT Send(UINT msg, WPARAM wp, LPARAM lp) const
    { return m_hWnd != NULL ? ::SendMessage(m_hWnd, msg, wp, lp) : 0; }
};

// Single-selection and multiple-selection list boxes answer different messages: GetCurSel and
// SetCurSel serve the first kind, SetSel, GetSelCount and GetSelItems the second. A call for the
// wrong kind typically yields LB_ERR.
class CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() {}
    virtual ~CListBox();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // general
    int GetCount() const { return (int)Send(LB_GETCOUNT, 0, 0, LB_ERR); }
    int GetHorizontalExtent() const { return (int)Send(LB_GETHORIZONTALEXTENT, 0, 0, 0); }
    void SetHorizontalExtent(int cxExtent) { Send(LB_SETHORIZONTALEXTENT, cxExtent, 0, 0); }
    int GetTopIndex() const { return (int)Send(LB_GETTOPINDEX, 0, 0, LB_ERR); }
    int SetTopIndex(int nIndex) { return (int)Send(LB_SETTOPINDEX, nIndex, 0, LB_ERR); }
    LCID GetLocale() const { return (LCID)Send(LB_GETLOCALE, 0, 0, 0); }
    LCID SetLocale(LCID nNewLocale) { return (LCID)Send(LB_SETLOCALE, nNewLocale, 0, 0); }
    // Reserves memory ahead of a large fill and adds no items. The fallback is LB_ERRSPACE, the
    // message's own failure code, not LB_ERR.
    int InitStorage(int nItems, UINT nBytes) { return (int)Send(LB_INITSTORAGE, nItems, nBytes, LB_ERRSPACE); }
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;

    // single selection
    int GetCurSel() const { return (int)Send(LB_GETCURSEL, 0, 0, LB_ERR); }
    // Passing -1 clears the selection, and LB_ERR is then returned although nothing failed.
    int SetCurSel(int nSelect) { return (int)Send(LB_SETCURSEL, nSelect, 0, LB_ERR); }

    // multiple selection
    int GetSel(int nIndex) const { return (int)Send(LB_GETSEL, nIndex, 0, LB_ERR); }
    // The message wants the flag in wParam and the index in lParam, the reverse of this parameter
    // order. Index -1 applies the flag to all items.
    int SetSel(int nIndex, BOOL bSelect = TRUE) { return (int)Send(LB_SETSEL, bSelect, nIndex, LB_ERR); }
    int GetSelCount() const { return (int)Send(LB_GETSELCOUNT, 0, 0, LB_ERR); }
    // rgIndex must have room for nMaxItems integers; the result is the number actually copied.
    int GetSelItems(int nMaxItems, LPINT rgIndex) const
    { return (int)Send(LB_GETSELITEMS, nMaxItems, (LPARAM)rgIndex, LB_ERR); }
    void SetAnchorIndex(int nIndex) { Send(LB_SETANCHORINDEX, nIndex, 0, 0); }
    int GetAnchorIndex() const { return (int)Send(LB_GETANCHORINDEX, 0, 0, LB_ERR); }
    // The message has no flag: ascending bounds select and descending bounds deselect. For items 2
    // to 5, selecting sends (2, 5) and deselecting sends (5, 2), so nFirstItem must be below
    // nLastItem for the order to carry the choice.
    int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
    { return (int)Send(LB_SELITEMRANGEEX, bSelect ? nFirstItem : nLastItem, bSelect ? nLastItem : nFirstItem, LB_ERR); }
    // bScroll does not switch scrolling off: FALSE scrolls until the item is fully visible, TRUE
    // is content with a partly visible one.
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE) { return (int)Send(LB_SETCARETINDEX, nIndex, MAKELPARAM(bScroll, 0), LB_ERR); }
    int GetCaretIndex() const { return (int)Send(LB_GETCARETINDEX, 0, 0, LB_ERR); }

    // items
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)Send(LB_GETITEMDATA, nIndex, 0, LB_ERR); }
    // Failure shows up as LB_ERR cast to a pointer, that is all bits set, so a test for NULL does
    // not catch it.
    void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return (int)Send(LB_SETITEMDATA, nIndex, (LPARAM)dwItemData, LB_ERR); }
    // The list box stores the bare pointer value and never frees what it points to; DeleteItem is
    // the place for an owner to do that.
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
    int GetItemRect(int nIndex, LPRECT lpRect) const { return (int)Send(LB_GETITEMRECT, nIndex, (LPARAM)lpRect, LB_ERR); }
    // The buffer must hold GetTextLen(nIndex) + 1 characters, as no size is passed; the CString
    // overload sizes it by itself.
    int GetText(int nIndex, LPTSTR lpszBuffer) const { return (int)Send(LB_GETTEXT, nIndex, (LPARAM)lpszBuffer, LB_ERR); }
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const { return (int)Send(LB_GETTEXTLEN, nIndex, 0, LB_ERR); }
    void SetColumnWidth(int cxWidth) { Send(LB_SETCOLUMNWIDTH, cxWidth, 0, 0); }
    // Tab stops take effect only in a list box created with LBS_USETABSTOPS, and are measured in
    // dialog units, not pixels.
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops) { return (BOOL)Send(LB_SETTABSTOPS, nTabStops, (LPARAM)rgTabStops, 0); }
    void SetTabStops() { Send(LB_SETTABSTOPS, 0, 0, 0); }
    // Taking a reference gives an address to pass as a one-element array; a count of 1 means
    // evenly spaced stops at that distance.
    BOOL SetTabStops(const int& cxEachStop) { return (BOOL)Send(LB_SETTABSTOPS, 1, (LPARAM)&cxEachStop, 0); }
    // The index matters for LBS_OWNERDRAWVARIABLE lists, where items differ in height; other lists
    // expect 0.
    int SetItemHeight(int nIndex, UINT cyItemHeight) { return (int)Send(LB_SETITEMHEIGHT, nIndex, MAKELPARAM(cyItemHeight, 0), LB_ERR); }
    int GetItemHeight(int nIndex) const { return (int)Send(LB_GETITEMHEIGHT, nIndex, 0, LB_ERR); }
    // The search begins after nIndexStart and wraps round to the top; -1 searches the whole list
    // from the first item.
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const { return (int)Send(LB_FINDSTRINGEXACT, nIndexStart, (LPARAM)lpszFind, LB_ERR); }

    // string operations
    int AddString(LPCTSTR lpszItem) { return (int)Send(LB_ADDSTRING, 0, (LPARAM)lpszItem, LB_ERR); }
    // Returns the number of items left. Later items move down by one, so a loop that deletes
    // several should run from the highest index.
    int DeleteString(UINT nIndex) { return (int)Send(LB_DELETESTRING, nIndex, 0, LB_ERR); }
    // Puts the item exactly at nIndex, even in a sorted list box, which AddString would keep in
    // order; -1 appends.
    int InsertString(int nIndex, LPCTSTR lpszItem) { return (int)Send(LB_INSERTSTRING, nIndex, (LPARAM)lpszItem, LB_ERR); }
    void ResetContent() { Send(LB_RESETCONTENT, 0, 0, 0); }
    // The result is the index of the last name added, not a count.
    int Dir(UINT attr, LPCTSTR lpszWildCard) { return (int)Send(LB_DIR, attr, (LPARAM)lpszWildCard, LB_ERR); }
    int FindString(int nStartAfter, LPCTSTR lpszItem) const { return (int)Send(LB_FINDSTRING, nStartAfter, (LPARAM)lpszItem, LB_ERR); }
    // Matches by prefix like FindString, but also selects the item it finds.
    int SelectString(int nStartAfter, LPCTSTR lpszItem) { return (int)Send(LB_SELECTSTRING, nStartAfter, (LPARAM)lpszItem, LB_ERR); }

    // owner draw
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Return -1, 0 or 1 as the first item sorts before, with or after the second; OnChildNotify
    // hands the value to the control unchanged.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
    virtual int VKeyToItem(UINT nKey, UINT nIndex);
    // Concerns owner-draw list boxes without LBS_HASSTRINGS, which have no text to match typed
    // characters against.
    virtual int CharToItem(UINT nKey, UINT nIndex);

protected:
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // err is what the caller gets without a window, and should equal the message's own failure
    // value so that callers need one test.
    LRESULT Send(UINT msg, WPARAM wp, LPARAM lp, LRESULT err) const
    { return m_hWnd != NULL ? ::SendMessage(m_hWnd, msg, wp, lp) : err; }
};

// Combines a list, addressed by item index, with an edit part, addressed by character position.
// Both are reached through messages to the combo box itself, so no child window handle is needed.
class CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() {}
    virtual ~CComboBox();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // general
    int GetCount() const { return (int)Send(CB_GETCOUNT, 0, 0, CB_ERR); }
    int GetCurSel() const { return (int)Send(CB_GETCURSEL, 0, 0, CB_ERR); }
    // As in the list box, -1 clears the selection and still returns CB_ERR.
    int SetCurSel(int nSelect) { return (int)Send(CB_SETCURSEL, nSelect, 0, CB_ERR); }
    LCID GetLocale() const { return (LCID)Send(CB_GETLOCALE, 0, 0, 0); }
    LCID SetLocale(LCID nNewLocale) { return (LCID)Send(CB_SETLOCALE, nNewLocale, 0, 0); }
    int GetTopIndex() const { return (int)Send(CB_GETTOPINDEX, 0, 0, CB_ERR); }
    int SetTopIndex(int nIndex) { return (int)Send(CB_SETTOPINDEX, nIndex, 0, CB_ERR); }
    int InitStorage(int nItems, UINT nBytes) { return (int)Send(CB_INITSTORAGE, nItems, nBytes, CB_ERRSPACE); }
    void SetHorizontalExtent(UINT nExtent) { Send(CB_SETHORIZONTALEXTENT, nExtent, 0, 0); }
    UINT GetHorizontalExtent() const { return (UINT)Send(CB_GETHORIZONTALEXTENT, 0, 0, 0); }
    int SetDroppedWidth(UINT nWidth) { return (int)Send(CB_SETDROPPEDWIDTH, nWidth, 0, CB_ERR); }
    int GetDroppedWidth() const { return (int)Send(CB_GETDROPPEDWIDTH, 0, 0, CB_ERR); }

    // edit part
    DWORD GetEditSel() const { return (DWORD)Send(CB_GETEDITSEL, 0, 0, CB_ERR); }
    BOOL LimitText(int nMaxChars) { return (BOOL)Send(CB_LIMITTEXT, nMaxChars, 0, FALSE); }
    // Start goes in the low word and end in the high word: (0, -1) packs to 0xFFFF0000, which
    // selects the whole edit text.
    BOOL SetEditSel(int nStartChar, int nEndChar) { return (BOOL)Send(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar), FALSE); }

    // items
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)Send(CB_GETITEMDATA, nIndex, 0, CB_ERR); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return (int)Send(CB_SETITEMDATA, nIndex, (LPARAM)dwItemData, CB_ERR); }
    // A failed call gives CB_ERR cast to a pointer, not NULL.
    void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
    // lpszText must have room for GetLBTextLen(nIndex) + 1 characters.
    int GetLBText(int nIndex, LPTSTR lpszText) const { return (int)Send(CB_GETLBTEXT, nIndex, (LPARAM)lpszText, CB_ERR); }
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const { return (int)Send(CB_GETLBTEXTLEN, nIndex, 0, CB_ERR); }
    // Index -1 sets the height of the selection field; list items use 0 unless the combo box is
    // CBS_OWNERDRAWVARIABLE.
    int SetItemHeight(int nIndex, UINT cyItemHeight) { return (int)Send(CB_SETITEMHEIGHT, nIndex, MAKELPARAM(cyItemHeight, 0), CB_ERR); }
    int GetItemHeight(int nIndex) const { return (int)Send(CB_GETITEMHEIGHT, nIndex, 0, CB_ERR); }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const { return (int)Send(CB_FINDSTRINGEXACT, nIndexStart, (LPARAM)lpszFind, CB_ERR); }
    // Success is CB_OKAY, which is 0, so compare the result with CB_ERR and do not test it for
    // truth.
    int SetExtendedUI(BOOL bExtended = TRUE) { return (int)Send(CB_SETEXTENDEDUI, bExtended, 0, CB_ERR); }
    BOOL GetExtendedUI() const { return (BOOL)Send(CB_GETEXTENDEDUI, 0, 0, FALSE); }
    // Without a window nothing is written to lprect, so the caller's old values remain.
    void GetDroppedControlRect(LPRECT lprect) const { Send(CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)lprect, 0); }
    BOOL GetDroppedState() const { return (BOOL)Send(CB_GETDROPPEDSTATE, 0, 0, FALSE); }

    // operations
    void ShowDropDown(BOOL bShowIt = TRUE) { Send(CB_SHOWDROPDOWN, bShowIt, 0, 0); }
    int AddString(LPCTSTR lpszString) { return (int)Send(CB_ADDSTRING, 0, (LPARAM)lpszString, CB_ERR); }
    int DeleteString(UINT nIndex) { return (int)Send(CB_DELETESTRING, nIndex, 0, CB_ERR); }
    int InsertString(int nIndex, LPCTSTR lpszString) { return (int)Send(CB_INSERTSTRING, nIndex, (LPARAM)lpszString, CB_ERR); }
    void ResetContent() { Send(CB_RESETCONTENT, 0, 0, 0); }
    int Dir(UINT attr, LPCTSTR lpszWildCard) { return (int)Send(CB_DIR, attr, (LPARAM)lpszWildCard, CB_ERR); }
    int FindString(int nStartAfter, LPCTSTR lpszString) const { return (int)Send(CB_FINDSTRING, nStartAfter, (LPARAM)lpszString, CB_ERR); }
    int SelectString(int nStartAfter, LPCTSTR lpszString) { return (int)Send(CB_SELECTSTRING, nStartAfter, (LPARAM)lpszString, CB_ERR); }
    // Clears the selected text of the edit part; ResetContent is the call that empties the list.
    void Clear() { Send(WM_CLEAR, 0, 0, 0); }
    void Copy() { Send(WM_COPY, 0, 0, 0); }
    void Cut() { Send(WM_CUT, 0, 0, 0); }
    void Paste() { Send(WM_PASTE, 0, 0, 0); }

    // owner draw
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    LRESULT Send(UINT msg, WPARAM wp, LPARAM lp, LRESULT err) const
    { return m_hWnd != NULL ? ::SendMessage(m_hWnd, msg, wp, lp) : err; }
};

// Positions are zero-based character indexes into the whole text, lines are zero-based too, and
// several members take -1 for the current line or selection. Members dealing with formatting
// rectangles, tab stops or the text handle are meant for multiline controls.
class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() {}
    virtual ~CEdit();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL CanUndo() const { return (BOOL)Send(EM_CANUNDO, 0, 0); }
    // A live control reports at least 1 line even when empty, so 0 means there is no window.
    int GetLineCount() const { return (int)Send(EM_GETLINECOUNT, 0, 0); }
    BOOL GetModify() const { return (BOOL)Send(EM_GETMODIFY, 0, 0); }
    void SetModify(BOOL bModified = TRUE) { Send(EM_SETMODIFY, bModified, 0); }
    void GetRect(LPRECT lpRect) const { Send(EM_GETRECT, 0, (LPARAM)lpRect); }
    // Start and end are packed into 16 bits each, and the control answers -1 when a position does
    // not fit; the overload with two references has no such limit.
    DWORD GetSel() const { return (DWORD)Send(EM_GETSEL, 0, 0); }
    void GetSel(int& nStartChar, int& nEndChar) const;
    HLOCAL GetHandle() const { return (HLOCAL)Send(EM_GETHANDLE, 0, 0); }
    // The control takes over hBuffer but does not free the old one: fetch that with GetHandle and
    // release it with LocalFree first.
    void SetHandle(HLOCAL hBuffer) { Send(EM_SETHANDLE, (WPARAM)hBuffer, 0); }
    // Both flags are sent, so each call sets both margins; to change one, pass the other's present
    // value from GetMargins.
    void SetMargins(UINT nLeft, UINT nRight) { Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight)); }
    DWORD GetMargins() const { return (DWORD)Send(EM_GETMARGINS, 0, 0); }
    // Limits what the user can type, not text set by the program; 0 stands for the control's own
    // maximum.
    void SetLimitText(UINT nMax) { Send(EM_SETLIMITTEXT, nMax, 0); }
    UINT GetLimitText() const { return (UINT)Send(EM_GETLIMITTEXT, 0, 0); }
    CPoint PosFromChar(UINT nChar) const;
    int CharFromPos(CPoint pt) const { return (int)Send(EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)); }
    // The caller must already have stored the buffer size in the first WORD of lpszBuffer; the
    // overload with nMaxLength does this itself.
    int GetLine(int nIndex, LPTSTR lpszBuffer) const { return (int)Send(EM_GETLINE, nIndex, (LPARAM)lpszBuffer); }
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    void EmptyUndoBuffer() { Send(EM_EMPTYUNDOBUFFER, 0, 0); }
    // Affects the text read back from the control, where wrapped lines gain soft line breaks, not
    // the display.
    BOOL FmtLines(BOOL bAddEOL) { return (BOOL)Send(EM_FMTLINES, bAddEOL, 0); }
    void LimitText(int nChars = 0) { Send(EM_LIMITTEXT, nChars, 0); }
    int LineFromChar(int nIndex = -1) const { return (int)Send(EM_LINEFROMCHAR, nIndex, 0); }
    int LineIndex(int nLine = -1) const { return (int)Send(EM_LINEINDEX, nLine, 0); }
    int LineLength(int nLine = -1) const { return (int)Send(EM_LINELENGTH, nLine, 0); }
    // The message takes characters in wParam and lines in lParam, hence the swapped order.
    void LineScroll(int nLines, int nChars = 0) { Send(EM_LINESCROLL, nChars, nLines); }
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) { Send(EM_REPLACESEL, bCanUndo, (LPARAM)lpszNewText); }
    // The cast to BYTE prevents sign extension: with a signed TCHAR, 0x95 would otherwise arrive
    // as a huge value.
    void SetPasswordChar(TCHAR ch) { Send(EM_SETPASSWORDCHAR, (WPARAM)(BYTE)ch, 0); }
    TCHAR GetPasswordChar() const { return (TCHAR)Send(EM_GETPASSWORDCHAR, 0, 0); }
    void SetRect(LPCRECT lpRect) { Send(EM_SETRECT, 0, (LPARAM)lpRect); }
    // Same as SetRect but without repainting.
    void SetRectNP(LPCRECT lpRect) { Send(EM_SETRECTNP, 0, (LPARAM)lpRect); }
    // BOOL is an int, so the type of the first argument picks the overload: SetSel(5, TRUE) with a
    // plain int 5 means from 5 to 1, not a packed selection.
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops) { return (BOOL)Send(EM_SETTABSTOPS, nTabStops, (LPARAM)rgTabStops); }
    void SetTabStops() { Send(EM_SETTABSTOPS, 0, 0); }
    BOOL SetTabStops(const int& cxEachStop) { return (BOOL)Send(EM_SETTABSTOPS, 1, (LPARAM)&cxEachStop); }
    BOOL Undo() { return (BOOL)Send(EM_UNDO, 0, 0); }
    void Clear() { Send(WM_CLEAR, 0, 0); }
    void Copy() { Send(WM_COPY, 0, 0); }
    void Cut() { Send(WM_CUT, 0, 0); }
    void Paste() { Send(WM_PASTE, 0, 0); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)Send(EM_SETREADONLY, bReadOnly, 0); }
    // In a single-line control this is the first visible character instead of a line.
    int GetFirstVisibleLine() const { return (int)Send(EM_GETFIRSTVISIBLELINE, 0, 0); }

protected:
    LRESULT Send(UINT msg, WPARAM wp, LPARAM lp) const
    { return m_hWnd != NULL ? ::SendMessage(m_hWnd, msg, wp, lp) : 0; }
};

// SB_CTL tells the API that m_hWnd is itself the scroll bar, not a window owning one. The :: in
// front of the calls is needed, since the unqualified names would find the members of this class.
class CScrollBar : public CWnd
{
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() {}
    virtual ~CScrollBar();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetScrollPos() const { return m_hWnd != NULL ? ::GetScrollPos(m_hWnd, SB_CTL) : 0; }
    // Returns the previous position, so 0 may be a real position as well as the answer without a
    // window.
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { return m_hWnd != NULL ? ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw) : 0; }
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(BOOL bShow = TRUE) { if (m_hWnd != NULL) ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH) { return m_hWnd != NULL && ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags); }
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int GetScrollLimit();
};

#include "AfxListBoxEx.h"
