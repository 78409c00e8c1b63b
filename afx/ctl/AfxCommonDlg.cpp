// AfxCommonDlg.cpp - the common dialog classes.
#include <afxwin.h>
#include "afxdlgs.h"

#include <shlwapi.h>
#include <string.h>

namespace {

// Copies src into a fixed buffer of cb bytes, cutting it to cb - 1 characters so that the
// terminating NUL fits: a 200 character search text ends up as 127 characters in a 128 byte
// buffer. A NULL src leaves an empty string, which Create relies on when no replace text is given.
void CopyText(char* dst, size_t cb, LPCTSTR src)
{
    if (cb == 0) return;
    dst[0] = '\0';
    if (src != NULL) lstrcpynA(dst, src, (int)cb);
}

// "Text|*.txt|All|*.*||" -> NUL separated pairs ending in two NULs. Steps over the
// double-byte characters of code page 932, whose trail byte may be '|'.
CString MakeFilter(LPCTSTR lpszFilter)
{
    CString s(lpszFilter != NULL ? lpszFilter : "");
    int n = s.GetLength();
    // Two bytes beyond the text are reserved because both p[n] and p[n + 1] are written below.
    char* p = s.GetBuffer(n + 2);
    for (int i = 0; i < n; ++i) {
        unsigned char c = (unsigned char)p[i];
        // Lead and trail byte are passed over together, so a trail byte equal to '|' isn't taken
        // for a separator. A lead byte at the very end has no partner and falls through to the
        // plain test.
        if (AfxIsLeadByte932(c) && i + 1 < n) { ++i; continue; }
        // Replaced in place, so the length stays n. In "Text|*.txt||" (n = 12) the bytes at 4, 10
        // and 11 become NUL.
        if (c == '|') p[i] = '\0';
    }
    p[n] = '\0';
    p[n + 1] = '\0';
    s.ReleaseBuffer(n);   // length as given; the NULs after it stay in the buffer
    return s;
}

// Reads one string out of a DEVNAMES block: which is 0 for the driver, 1 for the device, any other
// value for the output port. A NULL handle or a failed lock gives an empty string, so the name
// getters can be called before a printer has been chosen.
CString DevNamesPart(HGLOBAL hDevNames, int which)
{
    CString s;
    if (hDevNames == NULL) return s;
    auto* p = static_cast<LPDEVNAMES>(::GlobalLock(hDevNames));
    if (p == NULL) return s;
    WORD off = which == 0 ? p->wDriverOffset : which == 1 ? p->wDeviceOffset : p->wOutputOffset;
    // The offsets count characters from the start of the block, which are bytes in the ANSI
    // structure. The text has to be copied into s before the block is unlocked.
    s = reinterpret_cast<const char*>(p) + off;
    ::GlobalUnlock(hDevNames);
    return s;
}

// Shared by the print and page setup dialogs. The device names are required, while hDevMode may be
// NULL, in which case CreateDC uses the driver's default settings. The caller owns the DC
// returned.
HDC CreateDCFromHandles(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    if (hDevNames == NULL) return NULL;
    CString driver = DevNamesPart(hDevNames, 0), device = DevNamesPart(hDevNames, 1), port = DevNamesPart(hDevNames, 2);
    auto* pdm = hDevMode != NULL ? static_cast<DEVMODEA*>(::GlobalLock(hDevMode)) : NULL;
    // The DEVMODE must stay locked until CreateDC has returned, since pdm points straight into the
    // global block.
    HDC hdc = ::CreateDCA(driver, device, port, pdm);
    if (pdm != NULL) ::GlobalUnlock(hDevMode);
    return hdc;
}

}  // namespace

UINT AFXAPI AfxGetFindReplaceMessage()
{
    // Registered on the first call and kept for later ones. The system returns the same number for
    // the same string throughout the session, so it matches the message that the find/replace
    // dialog sends.
    static UINT s_msg = ::RegisterWindowMessageA(FINDMSGSTRINGA);
    return s_msg;
}

// ---------------------------------------------------------------------------------------
// CCommonDialog

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : m_pOwnerWnd(pParentWnd)
{
}

CCommonDialog::~CCommonDialog()
{
}

HWND CCommonDialog::GetOwnerHandle() const
{
    HWND h = m_pOwnerWnd != NULL ? m_pOwnerWnd->GetSafeHwnd() : NULL;
    if (h == NULL) h = AfxGetPromptOwner();
    if (h != NULL) {
        // The parent may be a child window such as a view or a control; its top-level window is
        // used as the owner instead. The result can still be NULL if neither a parent nor a prompt
        // owner exists.
        HWND root = ::GetAncestor(h, GA_ROOT);
        if (root != NULL) h = root;
    }
    return h;
}

// Default hands the current message on to the window procedure that was there before subclassing.
// CDialog's own handler would try to end the dialog itself, which doesn't suit a window the system
// dialog code manages.
void CCommonDialog::OnOK()
{
    Default();
}

void CCommonDialog::OnCancel()
{
    Default();
}

int CCommonDialog::AskSeam(HWND hWndOwner, LPCTSTR lpszName)
{
    return AfxPromptDialog(hWndOwner, lpszName, 0);
}

// ---------------------------------------------------------------------------------------
// CFileDialog

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD dwSize)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    memset(&m_ofn, 0, sizeof(m_ofn));
    m_szFileName[0] = '\0';
    m_szFileTitle[0] = '\0';
    // A caller may ask for a smaller structure, as older layouts need. Zero or a size larger than
    // m_ofn falls back to the full size, so the system is never told of more bytes than exist.
    m_ofn.lStructSize = dwSize != 0 && dwSize <= sizeof(m_ofn) ? dwSize : (DWORD)sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = (DWORD)sizeof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = (DWORD)sizeof(m_szFileTitle);
    // OFN_EXPLORER fixes the format of a multiple selection: folder and names are separated by
    // NULs. GetPathName and GetNextPathName parse exactly that format.
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    if (lpszDefExt != NULL) {
        m_strDefExt = lpszDefExt;
        // Points into the member string, not at the caller's text, which may be gone by the time
        // DoModal runs. Whoever changes m_strDefExt later must set this pointer again; the same
        // goes for m_strFilter and lpstrFilter.
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName != NULL) CopyText(m_szFileName, sizeof(m_szFileName), lpszFileName);
    if (lpszFilter != NULL) {
        m_strFilter = MakeFilter(lpszFilter);
        m_ofn.lpstrFilter = m_strFilter;
    }
}

CFileDialog::~CFileDialog()
{
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = GetOwnerHandle();
    int nSeam = AskSeam(m_ofn.hwndOwner, "CFileDialog");
    // Any answer other than AFX_PROMPT_DEFAULT becomes the result of DoModal as it stands, and the
    // system dialog isn't shown.
    if (nSeam != AFX_PROMPT_DEFAULT) return nSeam;
    // A save dialog that insists on an existing file refuses every new name.
    if (!m_bOpenFileDialog) m_ofn.Flags &= ~(DWORD)OFN_FILEMUSTEXIST;
    BOOL bOK = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return bOK ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    // With one file the buffer ends in two NULs. Text after the first NUL means that the first
    // string is only the folder and that file names follow it.
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.lpstrFile[strlen(m_ofn.lpstrFile) + 1] != '\0') {
        // Several files: the path of the first one.
        POSITION pos = GetStartPosition();
        return GetNextPathName(pos);
    }
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    return CString(::PathFindFileNameA(path));
}

// Gives the extension without its dot: "report.txt" yields "txt". For a name without an extension
// PathFindExtension points at the terminating NUL, so the result is empty.
CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    LPCSTR ext = ::PathFindExtensionA(name);
    return CString(*ext == '.' ? ext + 1 : ext);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    LPCSTR ext = ::PathFindExtensionA(name);
    // The distance from the start of the name to the dot is the length of the title: 6 for
    // "report.txt", giving "report". Without an extension it is the whole length.
    return name.Left((int)(ext - (LPCSTR)name));
}

CString CFileDialog::GetFolderPath() const
{
    CString path = GetPathName();
    LPCSTR name = ::PathFindFileNameA(path);
    int n = (int)(name - (LPCSTR)path);
    // Drops the trailing backslash except at a drive root. "C:\docs\a.txt" gives n = 8, cut to 7
    // for "C:\docs"; "C:\a.txt" gives n = 3 and stays "C:\", because "C:" alone would mean the
    // current folder of that drive.
    if (n > 0 && path[n - 1] == '\\' && !(n == 3 && path[1] == ':')) --n;
    return path.Left(n);
}

// A POSITION here is a plain pointer into the lpstrFile buffer. It is valid only while that buffer
// is unchanged, so a walk must not continue across another DoModal. NULL means that no name is
// present.
POSITION CFileDialog::GetStartPosition() const
{
    return m_ofn.lpstrFile != NULL && m_ofn.lpstrFile[0] != '\0' ? (POSITION)m_ofn.lpstrFile : NULL;
}

// Returns the path at pos and moves pos on, setting it to NULL after the last one. For the buffer
// "C:\docs", "a.txt", "b.txt" the first call returns "C:\docs\a.txt" and leaves pos at "b.txt";
// the second returns "C:\docs\b.txt" and ends the walk.
CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const char* base = m_ofn.lpstrFile;
    const char* p = (const char*)pos;
    if (p == NULL || base == NULL) {
        pos = NULL;
        return CString();
    }
    size_t nBase = strlen(base);
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) || base[nBase + 1] == '\0') {
        pos = NULL;   // one file: the buffer holds its full path
        return CString(base);
    }
    if (p == base) p = base + nBase + 1;   // skip the folder
    const char* next = p + strlen(p) + 1;
    // An empty string closes the list, so a NUL right after the current name means that it was the
    // last.
    pos = *next != '\0' ? (POSITION)next : NULL;
    CString path(base);
    // A drive root already ends in a backslash; other folders come without one.
    if (path.GetLength() > 0 && path[path.GetLength() - 1] != '\\') path += '\\';
    return path + p;
}

// ---------------------------------------------------------------------------------------
// CColorDialog

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

COLORREF* PASCAL CColorDialog::GetSavedCustomColors()
{
    // One array for all colour dialogs. ChooseColor writes the user's custom colours back into it,
    // so they reappear in the next dialog. The system expects exactly 16 entries.
    static COLORREF s_custom[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255) };
    return s_custom;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    memset(&m_cc, 0, sizeof(m_cc));
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.rgbResult = clrInit;
    // Without CC_RGBINIT the system ignores rgbResult as the starting colour, and both clrInit and
    // SetCurrentColor would have no effect.
    m_cc.Flags = dwFlags | CC_RGBINIT;
}

CColorDialog::~CColorDialog()
{
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = GetOwnerHandle();
    int nSeam = AskSeam(m_cc.hwndOwner, "CColorDialog");
    if (nSeam != AFX_PROMPT_DEFAULT) return nSeam;
    return ::ChooseColorA(&m_cc) ? IDOK : IDCANCEL;
}

void CColorDialog::SetCurrentColor(COLORREF clr)
{
    m_cc.rgbResult = clr;
}

// ---------------------------------------------------------------------------------------
// CFontDialog

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
    Construct(lplfInitial, dwFlags, pdcPrinter);
}

// Translates a rich edit format into a LOGFONT. Attributes whose mask bit is clear stay zero,
// which leaves the choice to the system.
CFontDialog::CFontDialog(const CHARFORMAT& cf, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
    LOGFONT lf;
    memset(&lf, 0, sizeof(lf));
    if (cf.dwMask & CFM_FACE) lstrcpynA(lf.lfFaceName, cf.szFaceName, LF_FACESIZE);
    if (cf.dwMask & CFM_SIZE) {
        HDC hdc = ::GetDC(NULL);
        // yHeight is in twips, 1440 to the inch. 10 points are 200 twips, at 96 dpi 200 * 96 /
        // 1440 = 13 pixels, so lfHeight becomes -13. The minus sign asks for character height
        // rather than cell height.
        lf.lfHeight = -::MulDiv(cf.yHeight, ::GetDeviceCaps(hdc, LOGPIXELSY), 1440);
        ::ReleaseDC(NULL, hdc);
    }
    if (cf.dwMask & CFM_BOLD) lf.lfWeight = (cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
    if (cf.dwMask & CFM_ITALIC) lf.lfItalic = (cf.dwEffects & CFE_ITALIC) ? 1 : 0;
    if (cf.dwMask & CFM_UNDERLINE) lf.lfUnderline = (cf.dwEffects & CFE_UNDERLINE) ? 1 : 0;
    if (cf.dwMask & CFM_STRIKEOUT) lf.lfStrikeOut = (cf.dwEffects & CFE_STRIKEOUT) ? 1 : 0;
    lf.lfCharSet = cf.bCharSet;
    lf.lfPitchAndFamily = cf.bPitchAndFamily;
    Construct(&lf, dwFlags, pdcPrinter);
    // Has to follow Construct, which clears m_cf. An automatic colour carries no usable RGB value,
    // so rgbColors then stays 0.
    if ((cf.dwMask & CFM_COLOR) && !(cf.dwEffects & CFE_AUTOCOLOR)) m_cf.rgbColors = cf.crTextColor;
}

// Common part of both constructors. m_cf points at m_lf and m_szStyleName, so the system dialog
// writes its result straight into the members that the getters read.
void CFontDialog::Construct(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter)
{
    memset(&m_cf, 0, sizeof(m_cf));
    memset(&m_lf, 0, sizeof(m_lf));
    m_szStyleName[0] = '\0';
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.lpLogFont = &m_lf;
    m_cf.lpszStyle = m_szStyleName;
    m_cf.Flags = dwFlags;
    // Without a font source the system dialog fails with "no fonts": the screen is meant.
    if (!(m_cf.Flags & (CF_SCREENFONTS | CF_PRINTERFONTS))) m_cf.Flags |= CF_SCREENFONTS;
    if (lplfInitial != NULL) {
        m_lf = *lplfInitial;
        // Tells ChooseFont to start from the contents of m_lf; without the flag the given font
        // would be ignored.
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter != NULL) {
        m_cf.hDC = pdcPrinter->GetSafeHdc();
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

CFontDialog::~CFontDialog()
{
}

INT_PTR CFontDialog::DoModal()
{
    m_cf.hwndOwner = GetOwnerHandle();
    int nSeam = AskSeam(m_cf.hwndOwner, "CFontDialog");
    if (nSeam != AFX_PROMPT_DEFAULT) return nSeam;
    return ::ChooseFontA(&m_cf) ? IDOK : IDCANCEL;
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf)
{
    if (lplf != NULL) *lplf = m_lf;
}

void CFontDialog::GetCharFormat(CHARFORMAT& cf) const
{
    cf.cbSize = sizeof(cf);
    // The mask names every style attribute, so a bit missing from dwEffects means "off" rather
    // than "not specified".
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_CHARSET;
    cf.dwEffects = 0;
    if (IsBold()) cf.dwEffects |= CFE_BOLD;
    if (IsItalic()) cf.dwEffects |= CFE_ITALIC;
    if (IsUnderline()) cf.dwEffects |= CFE_UNDERLINE;
    if (IsStrikeOut()) cf.dwEffects |= CFE_STRIKEOUT;
    // The dialog offers a colour only with CF_EFFECTS; otherwise the receiver's text colour is
    // left alone.
    if (m_cf.Flags & CF_EFFECTS) {
        cf.dwMask |= CFM_COLOR;
        cf.crTextColor = m_cf.rgbColors;
    }
    // A 12 point font has iPointSize 120 and gives 240 twips. The system dialog fills in
    // iPointSize, so the size is meaningful only after it has run.
    cf.yHeight = m_cf.iPointSize * 2;   // tenths of a point -> twips
    cf.bCharSet = m_lf.lfCharSet;
    cf.bPitchAndFamily = m_lf.lfPitchAndFamily;
    lstrcpynA(cf.szFaceName, m_lf.lfFaceName, LF_FACESIZE);
}

// ---------------------------------------------------------------------------------------
// CPrintDialog

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd(m_pdActual)
{
    // m_pd is a reference to this block, so it must be cleared before the assignments through m_pd
    // below.
    memset(&m_pdActual, 0, sizeof(m_pdActual));
    m_pd.lStructSize = sizeof(m_pdActual);
    m_pd.Flags = dwFlags;
    if (bPrintSetupOnly) m_pd.Flags |= PD_PRINTSETUP;
    else m_pd.Flags |= PD_RETURNDC;
    m_pd.nFromPage = 1;
    m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    // The printer DC (PD_RETURNDC, CreatePrinterDC) and the DEVMODE/DEVNAMES blocks belong
    // to the caller, who deletes them.
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.hwndOwner = GetOwnerHandle();
    int nSeam = AskSeam(m_pd.hwndOwner, "CPrintDialog");
    if (nSeam != AFX_PROMPT_DEFAULT) return nSeam;
    return ::PrintDlgA(&m_pd) ? IDOK : IDCANCEL;
}

// Fetches the default printer's settings without showing a dialog and without asking the seam. On
// success the new DEVMODE and DEVNAMES replace the old blocks, which are freed, so pointers taken
// from them earlier become invalid. On failure the old handles are put back.
BOOL CPrintDialog::GetDefaults()
{
    // Only asks for the default printer: the structure must not carry printer handles.
    DWORD flags = m_pd.Flags;
    HGLOBAL hMode = m_pd.hDevMode, hNames = m_pd.hDevNames;
    m_pd.hDevMode = NULL;
    m_pd.hDevNames = NULL;
    m_pd.Flags |= PD_RETURNDEFAULT;
    BOOL bOK = ::PrintDlgA(&m_pd);
    // Restored on both paths; with PD_RETURNDEFAULT left in place a later DoModal would return at
    // once without showing anything.
    m_pd.Flags = flags;
    if (!bOK) {
        m_pd.hDevMode = hMode;
        m_pd.hDevNames = hNames;
        return FALSE;
    }
    if (hMode != NULL) ::GlobalFree(hMode);
    if (hNames != NULL) ::GlobalFree(hNames);
    // Tests the saved flags: a DC is kept only if the object was set up to ask for one.
    if (m_pd.hDC != NULL && !(flags & PD_RETURNDC)) {
        ::DeleteDC(m_pd.hDC);
        m_pd.hDC = NULL;
    }
    return TRUE;
}

HDC CPrintDialog::GetPrinterDC() const
{
    return m_pd.hDC;
}

// Builds a DC from the current device blocks and stores it, so that GetPrinterDC returns it too.
// Without device names the result is NULL.
HDC CPrintDialog::CreatePrinterDC()
{
    m_pd.hDC = CreateDCFromHandles(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}

// Returns the block locked. After a non-NULL result the caller must call GlobalUnlock on
// m_pd.hDevMode, as GetCopies does.
LPDEVMODE CPrintDialog::GetDevMode() const
{
    return m_pd.hDevMode != NULL ? static_cast<LPDEVMODE>(::GlobalLock(m_pd.hDevMode)) : NULL;
}

CString CPrintDialog::GetDriverName() const { return DevNamesPart(m_pd.hDevNames, 0); }
CString CPrintDialog::GetDeviceName() const { return DevNamesPart(m_pd.hDevNames, 1); }
CString CPrintDialog::GetPortName() const { return DevNamesPart(m_pd.hDevNames, 2); }

int CPrintDialog::GetCopies() const
{
    // With this flag the copy count is kept in the DEVMODE; nCopies serves when the flag is clear
    // or no block can be locked.
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        LPDEVMODE pdm = GetDevMode();
        if (pdm != NULL) {
            int n = pdm->dmCopies;
            ::GlobalUnlock(m_pd.hDevMode);
            return n;
        }
    }
    return m_pd.nCopies;
}

// ---------------------------------------------------------------------------------------
// CPageSetupDialog

IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    memset(&m_psd, 0, sizeof(m_psd));
    m_psd.lStructSize = sizeof(m_psd);
    m_psd.Flags = dwFlags;
}

CPageSetupDialog::~CPageSetupDialog()
{
}

INT_PTR CPageSetupDialog::DoModal()
{
    m_psd.hwndOwner = GetOwnerHandle();
    int nSeam = AskSeam(m_psd.hwndOwner, "CPageSetupDialog");
    if (nSeam != AFX_PROMPT_DEFAULT) return nSeam;
    return ::PageSetupDlgA(&m_psd) ? IDOK : IDCANCEL;
}

// Either pointer may be NULL if that rectangle isn't wanted.
void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const
{
    if (lpRectMargins != NULL) *lpRectMargins = m_psd.rtMargin;
    if (lpRectMinMargins != NULL) *lpRectMinMargins = m_psd.rtMinMargin;
}

// As in CPrintDialog, a non-NULL result is locked and the caller unlocks m_psd.hDevMode.
LPDEVMODE CPageSetupDialog::GetDevMode() const
{
    return m_psd.hDevMode != NULL ? static_cast<LPDEVMODE>(::GlobalLock(m_psd.hDevMode)) : NULL;
}

CString CPageSetupDialog::GetDriverName() const { return DevNamesPart(m_psd.hDevNames, 0); }
CString CPageSetupDialog::GetDeviceName() const { return DevNamesPart(m_psd.hDevNames, 1); }
CString CPageSetupDialog::GetPortName() const { return DevNamesPart(m_psd.hDevNames, 2); }

// The DC isn't stored in the object: each call creates a new one, which the caller has to delete.
HDC CPageSetupDialog::CreatePrinterDC()
{
    return CreateDCFromHandles(m_psd.hDevNames, m_psd.hDevMode);
}

// ---------------------------------------------------------------------------------------
// CFindReplaceDialog

IMPLEMENT_DYNAMIC(CFindReplaceDialog, CCommonDialog)

CFindReplaceDialog::CFindReplaceDialog() : CCommonDialog(NULL)
{
    memset(&m_fr, 0, sizeof(m_fr));
    m_szFindWhat[0] = '\0';
    m_szReplaceWith[0] = '\0';
    m_fr.lStructSize = sizeof(m_fr);
    // FindText and ReplaceText return while the dialog is still open and keep using m_fr and these
    // buffers, which is why they are members and must outlive the window.
    m_fr.lpstrFindWhat = m_szFindWhat;
    m_fr.wFindWhatLen = (WORD)sizeof(m_szFindWhat);
    m_fr.lpstrReplaceWith = m_szReplaceWith;
    m_fr.wReplaceWithLen = (WORD)sizeof(m_szReplaceWith);
}

CFindReplaceDialog::~CFindReplaceDialog()
{
}

// Shows the dialog and returns at once. The owner is determined here, not in the constructor, and
// dwFlags replaces whatever m_fr.Flags held. If FALSE is returned before a window is attached,
// PostNcDestroy doesn't run and the caller still has to delete the object.
BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith,
                                DWORD dwFlags, CWnd* pParentWnd)
{
    AfxGetFindReplaceMessage();   // registered before the first notification
    m_pOwnerWnd = pParentWnd;
    m_fr.hwndOwner = GetOwnerHandle();
    if (m_fr.hwndOwner == NULL) return FALSE;   // the dialog reports to its owner only
    m_fr.Flags = dwFlags;
    // The link back from the notification block to the object; GetNotifier depends on it, so it
    // must not be used for other data.
    m_fr.lCustData = (LPARAM)this;
    CopyText(m_szFindWhat, sizeof(m_szFindWhat), lpszFindWhat);
    CopyText(m_szReplaceWith, sizeof(m_szReplaceWith), lpszReplaceWith);
    HWND hWnd = bFindDialogOnly ? ::FindTextA(&m_fr) : ::ReplaceTextA(&m_fr);
    if (hWnd == NULL) return FALSE;
    // Attached so that the object follows the window and deletes itself with it.
    if (!SubclassWindow(hWnd)) {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    return TRUE;
}

// Takes the lParam of the registered message only: it is cast to a FINDREPLACE without any check
// beyond NULL, and lCustData is taken to be the pointer stored by Create.
CFindReplaceDialog* PASCAL CFindReplaceDialog::GetNotifier(LPARAM lParam)
{
    auto* pfr = reinterpret_cast<FINDREPLACE*>(lParam);
    return pfr != NULL ? reinterpret_cast<CFindReplaceDialog*>(pfr->lCustData) : NULL;
}

// Runs when the attached window is gone. The object must therefore come from new, nothing may
// touch its members after this, and the owner should drop its pointer when IsTerminating reports
// the end.
void CFindReplaceDialog::PostNcDestroy()
{
    delete this;
}
