// AfxRichEdit.cpp - CRichEditCtrl over the rich edit 2.0 control.
#include <afxwin.h>
#include "afxcmn.h"

#include <algorithm>

// Implements the rich edit wrapper's members that need more than one forwarded message argument.
// Each packs its arguments into a structure or buffer on the caller's side, sends one EM_ message
// to the control and unpacks the answer, so the text and formats stay in the control and no copy
// is held here. Creation goes through the library load first, because the window class is
// registered by it. Text getters size their buffers for double-byte characters before sending.
BOOL AFXAPI AfxInitRichEdit2()
{
    // Loaded once and kept: windows of the class may exist until the process ends.
    static HMODULE s_hRichEdit = ::LoadLibraryA("riched20.dll");
    // A failed load is remembered too: the static is set on the first call, so later calls answer
    // FALSE without trying again.
    return s_hRichEdit != NULL;
}

IMPLEMENT_DYNAMIC(CRichEditCtrl, CCommonCtrlBase)

CRichEditCtrl::~CRichEditCtrl()
{
}

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CRichEditCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!AfxInitRichEdit2()) return FALSE;
    return CWnd::CreateEx(dwExStyle, RICHEDIT_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
}

CPoint CRichEditCtrl::GetCharPos(long lChar) const
{
    POINTL pt = { 0, 0 };
    Send(EM_POSFROMCHAR, (WPARAM)&pt, (LPARAM)lChar);
    return CPoint(pt.x, pt.y);
}

CPoint CRichEditCtrl::PosFromChar(UINT nChar) const
{
    return GetCharPos((long)nChar);
}

int CRichEditCtrl::CharFromPos(CPoint pt) const
{
    POINTL ptl = { pt.x, pt.y };
    return (int)Send(EM_CHARFROMPOS, 0, (LPARAM)&ptl);
}

// EM_GETLINE takes the capacity from the first WORD of the buffer itself, hence the two-byte
// minimum and the cap at 0xFFFF. The message adds no terminating null, so use the returned count
// to find the end of the text.
int CRichEditCtrl::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    if (lpszBuffer == NULL || nMaxLength < (int)sizeof(WORD)) return 0;
    *(LPWORD)lpszBuffer = (WORD)std::min(nMaxLength, 0xFFFF);
    return (int)Send(EM_GETLINE, (WPARAM)nIndex, (LPARAM)lpszBuffer);
}

int CRichEditCtrl::GetTextRange(int nFirst, int nLast, CString& refString) const
{
    refString.Empty();
    if (m_hWnd == NULL) return 0;
    // A negative nLast means up to the end. This length is in bytes, so with double-byte text it
    // can exceed the character count; it serves as an upper bound.
    if (nLast < 0) nLast = (int)GetTextLengthEx(GTL_NUMBYTES | GTL_PRECISE);
    if (nLast <= nFirst) return 0;
    TEXTRANGEA tr;
    tr.chrg.cpMin = nFirst;
    tr.chrg.cpMax = nLast;
    // Characters may take two bytes in code page 932.
    int cb = (nLast - nFirst) * 2 + 1;
    tr.lpstrText = refString.GetBuffer(cb);
    // Leaves a terminated empty string in the buffer should the message write nothing.
    tr.lpstrText[0] = '\0';
    int n = (int)Send(EM_GETTEXTRANGE, 0, (LPARAM)&tr);
    refString.ReleaseBuffer(n >= 0 && n < cb ? n : 0);
    return refString.GetLength();
}

long CRichEditCtrl::GetTextLengthEx(DWORD dwFlags, UINT uCodePage) const
{
    GETTEXTLENGTHEX gtl = { dwFlags, uCodePage };
    return (long)Send(EM_GETTEXTLENGTHEX, (WPARAM)&gtl);
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    CHARRANGE cr = { 0, 0 };
    Send(EM_EXGETSEL, 0, (LPARAM)&cr);
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}

CString CRichEditCtrl::GetSelText() const
{
    CString str;
    CHARRANGE cr = { 0, 0 };
    Send(EM_EXGETSEL, 0, (LPARAM)&cr);
    // Selecting positions 2 to 5 gives 3 * 2 + 1 = 7 bytes. A bare caret gives 1, and the empty
    // string is returned.
    int cb = (int)(cr.cpMax - cr.cpMin) * 2 + 1;
    if (cb <= 1) return str;
    int n = (int)Send(EM_GETSELTEXT, 0, (LPARAM)str.GetBuffer(cb));
    str.ReleaseBuffer(n >= 0 && n < cb ? n : 0);
    return str;
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    CHARRANGE cr = { nStartChar, nEndChar };
    Send(EM_EXSETSEL, 0, (LPARAM)&cr);
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const
{
    // The control tells structure versions apart by cbSize, so it is set on every call and the
    // caller need not fill it.
    cf.cbSize = sizeof(cf);
    return (DWORD)Send(EM_GETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const
{
    cf.cbSize = sizeof(cf);
    return (DWORD)Send(EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& pf) const
{
    pf.cbSize = sizeof(pf);
    return (DWORD)Send(EM_GETPARAFORMAT, 0, (LPARAM)&pf);
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf)
{
    cf.cbSize = sizeof(cf);
    return (BOOL)Send(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf)
{
    cf.cbSize = sizeof(cf);
    return (BOOL)Send(EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}

// With SCF_WORD and an empty selection, the format goes to the word around the caret.
BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMAT& cf)
{
    cf.cbSize = sizeof(cf);
    return (BOOL)Send(EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, (LPARAM)&cf);
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& pf)
{
    pf.cbSize = sizeof(pf);
    return (BOOL)Send(EM_SETPARAFORMAT, 0, (LPARAM)&pf);
}
