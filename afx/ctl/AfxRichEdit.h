// AfxRichEdit.h - CRichEditCtrl, the wrapper of the rich edit 2.0 control (window class
// RICHEDIT_CLASSA, "RichEdit20A", from riched20.dll). Part of afxcmn.h.
//
// Design note
//   AfxInitRichEdit2 loads riched20.dll once per process so that the class exists before a
//   dialog template or Create names it; Create calls it. Members send EM_ messages.
//   Invariants
//   1. The library stays loaded for the life of the process once loaded.
//   2. GetSelText and GetTextRange answer CString in code page 932 (the control's ANSI form).
#pragma once

#include <richedit.h>

// Loads the rich edit 2.0 library (once); FALSE when it is missing.
BOOL AFXAPI AfxInitRichEdit2();

// Wraps a rich edit window as a thin layer in which each inline member sends one message and casts
// its result. Members that must fill a structure or manage a buffer are defined out of line. The
// object keeps no state of its own, so every getter asks the control again and needs an existing
// window to give a useful answer.
class CRichEditCtrl : public CCommonCtrlBase
{
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    CRichEditCtrl() {}
    virtual ~CRichEditCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL CanUndo() const { return (BOOL)Send(EM_CANUNDO); }
    BOOL CanRedo() const { return (BOOL)Send(EM_CANREDO); }
    int GetLineCount() const { return (int)Send(EM_GETLINECOUNT); }
    BOOL GetModify() const { return (BOOL)Send(EM_GETMODIFY); }
    void SetModify(BOOL bModified = TRUE) { Send(EM_SETMODIFY, (WPARAM)bModified); }
    void GetRect(LPRECT lpRect) const { Send(EM_GETRECT, 0, (LPARAM)lpRect); }
    void SetRect(LPCRECT lpRect) { Send(EM_SETRECT, 0, (LPARAM)lpRect); }
    CPoint GetCharPos(long lChar) const;
    UINT GetOptions() const { return (UINT)Send(EM_GETOPTIONS); }
    void SetOptions(WORD wOp, DWORD dwFlags) { Send(EM_SETOPTIONS, (WPARAM)wOp, (LPARAM)dwFlags); }
    // The caller must store the buffer's capacity in its first WORD before the call; the overload
    // with nMaxLength does that itself. The text comes back without a terminating null.
    int GetLine(int nIndex, LPTSTR lpszBuffer) const { return (int)Send(EM_GETLINE, (WPARAM)nIndex, (LPARAM)lpszBuffer); }
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    // The message takes the horizontal amount in wParam and the vertical one in lParam, the
    // reverse of this parameter order.
    BOOL LineScroll(int nLines, int nChars = 0) { return (BOOL)Send(EM_LINESCROLL, (WPARAM)nChars, (LPARAM)nLines); }
    int GetFirstVisibleLine() const { return (int)Send(EM_GETFIRSTVISIBLELINE); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)Send(EM_SETREADONLY, (WPARAM)bReadOnly); }
    int GetTextRange(int nFirst, int nLast, CString& refString) const;
    long GetTextLength() const { return (long)Send(WM_GETTEXTLENGTH); }
    // dwFlags decides whether the answer counts characters or bytes, and GTL_PRECISE asks for an
    // exact figure rather than an estimate.
    long GetTextLengthEx(DWORD dwFlags, UINT uCodePage = CP_ACP) const;
    void GetSel(CHARRANGE& cr) const { Send(EM_EXGETSEL, 0, (LPARAM)&cr); }
    void GetSel(long& nStartChar, long& nEndChar) const;
    CString GetSelText() const;
    void SetSel(long nStartChar, long nEndChar);
    void SetSel(CHARRANGE& cr) { Send(EM_EXSETSEL, 0, (LPARAM)&cr); }
    DWORD GetDefaultCharFormat(CHARFORMAT& cf) const;
    DWORD GetSelectionCharFormat(CHARFORMAT& cf) const;
    DWORD GetParaFormat(PARAFORMAT& pf) const;
    BOOL SetDefaultCharFormat(CHARFORMAT& cf);
    BOOL SetSelectionCharFormat(CHARFORMAT& cf);
    BOOL SetWordCharFormat(CHARFORMAT& cf);
    BOOL SetParaFormat(PARAFORMAT& pf);
    long GetEventMask() const { return (long)Send(EM_GETEVENTMASK); }
    // Answers the previous mask, so a caller can silence notifications during an update and put
    // the old mask back. A new control starts with no events enabled, so EN_CHANGE and similar
    // need this call first.
    DWORD SetEventMask(DWORD dwEventMask) { return (DWORD)Send(EM_SETEVENTMASK, 0, (LPARAM)dwEventMask); }
    long GetLimitText() const { return (long)Send(EM_GETLIMITTEXT); }
    // Zero selects the control's default maximum of 64K characters, not an unlimited length.
    void LimitText(long nChars = 0) { Send(EM_EXLIMITTEXT, 0, (LPARAM)nChars); }
    long LineFromChar(long nIndex) const { return (long)Send(EM_EXLINEFROMCHAR, 0, (LPARAM)nIndex); }
    CPoint PosFromChar(UINT nChar) const;
    int CharFromPos(CPoint pt) const;
    // -1 means the line that holds the caret.
    int LineIndex(int nLine = -1) const { return (int)Send(EM_LINEINDEX, (WPARAM)nLine); }
    int LineLength(int nLine = -1) const { return (int)Send(EM_LINELENGTH, (WPARAM)nLine); }
    // When bSysColor is nonzero the control uses the system window colour and ignores cr. The
    // previous colour is returned.
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr) { return (COLORREF)Send(EM_SETBKGNDCOLOR, (WPARAM)bSysColor, (LPARAM)cr); }
    BOOL SetTargetDevice(HDC hDC, long lLineWidth) { return (BOOL)Send(EM_SETTARGETDEVICE, (WPARAM)hDC, (LPARAM)lLineWidth); }
    BOOL SetTargetDevice(CDC& dc, long lLineWidth) { return SetTargetDevice(dc.GetSafeHdc(), lLineWidth); }
    void HideSelection(BOOL bHide, BOOL bPerm) { Send(EM_HIDESELECTION, (WPARAM)bHide, (LPARAM)bPerm); }
    WORD GetSelectionType() const { return (WORD)Send(EM_SELECTIONTYPE); }
    void EmptyUndoBuffer() { Send(EM_EMPTYUNDOBUFFER); }
    BOOL Undo() { return (BOOL)Send(EM_UNDO); }
    BOOL Redo() { return (BOOL)Send(EM_REDO); }
    void Clear() { Send(WM_CLEAR); }
    void Copy() { Send(WM_COPY); }
    void Cut() { Send(WM_CUT); }
    void Paste() { Send(WM_PASTE); }
    // With an empty selection the text is inserted at the caret. Undo is off by default, so pass
    // TRUE for edits the user should be able to take back.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) { Send(EM_REPLACESEL, (WPARAM)bCanUndo, (LPARAM)lpszNewText); }
    void RequestResize() { Send(EM_REQUESTRESIZE); }
    // Answers -1 when nothing matches; otherwise the start of the match, with its full range in
    // pFindText->chrgText.
    long FindText(DWORD dwFlags, FINDTEXTEX* pFindText) const { return (long)Send(EM_FINDTEXTEX, (WPARAM)dwFlags, (LPARAM)pFindText); }
    // Returns the index of the first character that did not fit, which is where the next page
    // starts. The control caches formatting data between calls, so finish with a NULL pfr to free
    // it.
    long FormatRange(FORMATRANGE* pfr, BOOL bDisplay = TRUE) { return (long)Send(EM_FORMATRANGE, (WPARAM)bDisplay, (LPARAM)pfr); }
    // The control calls es.pfnCallback repeatedly during this call until the data ends, so
    // whatever es.dwCookie refers to must stay valid until it returns. Check es.dwError afterwards
    // for a failure.
    long StreamIn(int nFormat, EDITSTREAM& es) { return (long)Send(EM_STREAMIN, (WPARAM)nFormat, (LPARAM)&es); }
    long StreamOut(int nFormat, EDITSTREAM& es) { return (long)Send(EM_STREAMOUT, (WPARAM)nFormat, (LPARAM)&es); }
    BOOL DisplayBand(LPRECT pDisplayRect) { return (BOOL)Send(EM_DISPLAYBAND, 0, (LPARAM)pDisplayRect); }
};
