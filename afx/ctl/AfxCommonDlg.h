// AfxCommonDlg.h - the system's common dialogs as CDialog classes: CFileDialog,
// CColorDialog, CFontDialog, CPrintDialog, CPageSetupDialog and the modeless
// CFindReplaceDialog. Part of afxdlgs.h.
//
// Design note
//   Each class holds the system's structure (m_ofn, m_cc, m_cf, m_pd, m_psd, m_fr) with
//   neutral defaults; callers may change it between construction and DoModal. DoModal asks
//   the unattended seam first (AfxPromptDialog with the class name as the template name):
//   a scripted answer replaces the dialog and leaves the structure as it was set up. Then
//   the system dialog runs modally and DoModal answers IDOK or IDCANCEL.
//   The modal dialogs run without hook procedures (m_hWnd stays NULL while they are up);
//   only the modeless find/replace dialog is attached to its window.
//   CFindReplaceDialog is modeless: Create shows it and returns; the owner receives the
//   registered message FINDMSGSTRING ("commdlg_FindReplace") with the FINDREPLACE block,
//   from which GetNotifier recovers the object. The object is created with new and deletes
//   itself when its window is destroyed.
//   Invariants
//   1. DoModal answers IDOK only when the system dialog (or the seam) said OK; a failure of
//      the dialog itself (CommDlgExtendedError) answers IDCANCEL.
//   2. Text buffers handed to the system live in the object, so the structure stays valid
//      for the object's lifetime.
//   3. A save dialog never insists that the file exists (OFN_FILEMUSTEXIST is dropped),
//      since that refuses every new file name.
#pragma once

#include <commdlg.h>
#include <richedit.h>

class CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);
    virtual ~CCommonDialog();

    // The system dialog's own OK and Cancel handling runs (it is not ended like a
    // template dialog).
    void OnOK() override;
    void OnCancel() override;

protected:
    CWnd* m_pOwnerWnd;      // parent given to the constructor (may be NULL)

    // The owner window handed to the system dialog: the parent given, else the main
    // window or the active window of the thread.
    HWND GetOwnerHandle() const;
    // Runs the seam; AFX_PROMPT_DEFAULT means the real dialog is to be shown.
    static int AskSeam(HWND hWndOwner, LPCTSTR lpszName);
};

class CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    OPENFILENAME m_ofn;

    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                         CWnd* pParentWnd = NULL, DWORD dwSize = 0);
    virtual ~CFileDialog();
    virtual INT_PTR DoModal();

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter;          // '|' separated as given, turned into NUL separated pairs
    CString m_strDefExt;
    char m_szFileName[64 * MAX_PATH];   // room for a multiple selection
    char m_szFileTitle[MAX_PATH];
};

class CColorDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    CHOOSECOLOR m_cc;

    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = NULL);
    virtual ~CColorDialog();
    virtual INT_PTR DoModal();

    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr);
    static COLORREF* PASCAL GetSavedCustomColors();
};

class CFontDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFontDialog)
public:
    CHOOSEFONT m_cf;
    LOGFONT m_lf;

    explicit CFontDialog(LPLOGFONT lplfInitial = NULL, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = NULL, CWnd* pParentWnd = NULL);
    explicit CFontDialog(const CHARFORMAT& charformat, DWORD dwFlags = CF_SCREENFONTS, CDC* pdcPrinter = NULL,
                         CWnd* pParentWnd = NULL);
    virtual ~CFontDialog();
    virtual INT_PTR DoModal();

    void GetCurrentFont(LPLOGFONT lplf);
    CString GetFaceName() const { return CString(m_lf.lfFaceName); }
    CString GetStyleName() const { return CString(m_szStyleName); }
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return (int)m_lf.lfWeight; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }
    void GetCharFormat(CHARFORMAT& cf) const;

protected:
    char m_szStyleName[64];
    void Construct(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter);
};

class CPrintDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    PRINTDLG& m_pd;

    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = NULL);
    virtual ~CPrintDialog();
    virtual INT_PTR DoModal();

    BOOL GetDefaults();
    HDC GetPrinterDC() const;
    HDC CreatePrinterDC();
    LPDEVMODE GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;
    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

protected:
    PRINTDLG m_pdActual;
};

class CPageSetupDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    PAGESETUPDLG m_psd;

    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INWININIINTLMEASURE, CWnd* pParentWnd = NULL);
    virtual ~CPageSetupDialog();
    virtual INT_PTR DoModal();

    CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
    void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
    LPDEVMODE GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;
    HDC CreatePrinterDC();
};

class CFindReplaceDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    FINDREPLACE m_fr;

    CFindReplaceDialog();
    virtual ~CFindReplaceDialog();
    virtual BOOL Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith = NULL,
                        DWORD dwFlags = FR_DOWN, CWnd* pParentWnd = NULL);

    static CFindReplaceDialog* PASCAL GetNotifier(LPARAM lParam);

    CString GetReplaceString() const { return CString(m_szReplaceWith); }
    CString GetFindString() const { return CString(m_szFindWhat); }
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

protected:
    char m_szFindWhat[128];
    char m_szReplaceWith[128];
    virtual void PostNcDestroy();
};

// The registered message of the find/replace dialog ("commdlg_FindReplace").
UINT AFXAPI AfxGetFindReplaceMessage();
