// AfxPropSheet.h - property sheets (CPropertySheet) and their pages (CPropertyPage) over
// the system property-sheet control. Part of afxdlgs.h.
//
// Design note
//   A page is a CDialog whose template lives in the current resource module; a sheet keeps
//   its pages in order and builds the system's page handles when it is shown. The system
//   control owns the stock buttons with their standard ids (IDOK 1, IDCANCEL 2, IDHELP 9,
//   Apply ID_APPLY_NOW 0x3021, and in wizard mode Back 0x3023, Next 0x3024, Finish 0x3025).
//   Page windows are bound to their objects as they are created, and the sheet window to
//   the sheet, so FromHandle and the message maps work from the first message on.
//   Notifications from the sheet reach the page's virtual operations:
//     PSN_SETACTIVE -> OnSetActive (FALSE refuses the page), PSN_KILLACTIVE -> OnKillActive
//     (FALSE keeps the page: the default validates with UpdateData), PSN_APPLY -> OnApply
//     (default OnOK, TRUE), PSN_RESET -> OnReset (default OnCancel), PSN_QUERYCANCEL ->
//     OnQueryCancel, PSN_WIZBACK/PSN_WIZNEXT -> OnWizardBack/OnWizardNext (0 = next page,
//     -1 = stay, or a template id), PSN_WIZFINISH -> OnWizardFinish (FALSE keeps the sheet).
//   DoModal runs the sheet modelessly inside its own modal loop, with the owner disabled,
//   and answers IDOK, IDCANCEL or, in wizard mode, ID_WIZFINISH. It asks the unattended
//   seam first (AfxPromptDialog with the sheet's caption): a scripted answer replaces the
//   sheet.
//   Invariants
//   1. Pages keep their order; GetPageIndex/GetPage agree with the tabs while shown.
//   2. A page added or removed while the sheet is shown is added to or removed from the
//      system control at once; a removed page's window is destroyed, its object kept.
//   3. The modal result is the button that closed the sheet (OK, Finish or Cancel);
//      EndDialog(n) closes it with n.
//   4. The constructor touches no window API.
//   States of a sheet: built (pages added, no window) -> shown (DoModal/Create) -> closed
//   (window destroyed; pages keep their data).
#pragma once

#include <prsht.h>

class CPropertySheet;
class CTabCtrl;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    PROPSHEETPAGE m_psp;

    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0, UINT nSize = sizeof(PROPSHEETPAGE));
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0, UINT nSize = sizeof(PROPSHEETPAGE));
    virtual ~CPropertyPage();
    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    void CancelToClose();
    void SetModified(BOOL bChanged = TRUE);
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);
    CPropertySheet* GetSheet() const;

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual void OnOK();
    virtual void OnCancel();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();

protected:
    CString m_strCaption;
    BOOL m_bFirstSetActive;

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The sheet does the dialog navigation of its pages (PSM_ISDIALOGMESSAGE).
    BOOL PreTranslateMessage(MSG* pMsg) override { return CWnd::PreTranslateMessage(pMsg); }
    BOOL OnSheetNotify(NMHDR* pNMHDR, LRESULT* pResult);
    void PreparePage();

    static INT_PTR CALLBACK PageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static UINT CALLBACK PageCallback(HWND hWnd, UINT message, LPPROPSHEETPAGE ppsp);
    friend class CPropertySheet;
};

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    PROPSHEETHEADER m_psh;

    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    virtual ~CPropertySheet();
    void Construct(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

    virtual INT_PTR DoModal();
    virtual BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);

    int GetPageCount() const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    CTabCtrl* GetTabControl() const;
    void SetWizardMode();
    void SetFinishText(LPCTSTR lpszText);
    void SetWizardButtons(DWORD dwFlags);
    BOOL IsWizard() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0; }
    void EnableStackedTabs(BOOL bStacked) { m_bStacked = bStacked; }

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    void EndDialog(int nEndID);
    BOOL PressButton(int nButton);

    virtual BOOL OnInitDialog();

protected:
    CPtrArray m_pages;
    CString m_strCaption;
    CWnd* m_pParentWnd;
    BOOL m_bStacked;
    BOOL m_bModeless;
    int m_nPendingResult;   // button being pressed, IDCANCEL when none
    int m_nEndResult;       // set by EndDialog, -1 when not requested
    BOOL m_bClosed;

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PostNcDestroy();
    void BuildPropPageArray();
    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
    BOOL CreateSheetWindow(HWND hWndOwner, DWORD dwStyle, DWORD dwExStyle);
    BOOL IsClosed();

    static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);
    friend class CPropertyPage;

private:
    PROPSHEETPAGE* m_pPageArray;   // built for the system control while shown
    HPROPSHEETPAGE* m_phPages;
};
