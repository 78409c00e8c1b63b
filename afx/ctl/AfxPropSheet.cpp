// AfxPropSheet.cpp - CPropertyPage and CPropertySheet.
#include <afxwin.h>
#include "afxdlgs.h"
#include "afxcmn.h"

#include <vector>

namespace {

// Style asked by CPropertySheet::Create for the sheet window, applied to its template.
thread_local DWORD t_dwSheetStyle = (DWORD)-1;

}  // namespace

// ---------------------------------------------------------------------------------------
// CPropertyPage

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() : m_bFirstSetActive(TRUE)
{
    memset(&m_psp, 0, sizeof(m_psp));
    m_psp.dwSize = sizeof(m_psp);
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, UINT nSize) : CPropertyPage()
{
    // A size below PROPSHEETPAGE_V1_SIZE or above the structure itself is ignored, and the full
    // size set by the default constructor stays.
    if (nSize >= PROPSHEETPAGE_V1_SIZE && nSize <= sizeof(m_psp)) m_psp.dwSize = nSize;
    Construct(nIDTemplate, nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption, UINT nSize) : CPropertyPage()
{
    if (nSize >= PROPSHEETPAGE_V1_SIZE && nSize <= sizeof(m_psp)) m_psp.dwSize = nSize;
    Construct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage()
{
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    Construct(MAKEINTRESOURCEA(nIDTemplate), nIDCaption);
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    // No window or resource API here (invariant 4): the caption id is loaded when the
    // page is prepared for a sheet.
    m_lpszTemplateName = lpszTemplateName;
    m_psp.pszTemplate = lpszTemplateName;
    m_psp.lParam = nIDCaption;   // caption id until PreparePage
    m_psp.dwFlags = 0;
}

// Can run again each time the page is put in a sheet: the caption id is read from lParam and
// written back unchanged, because the sheet stores the object pointer only in its own copy of
// m_psp.
void CPropertyPage::PreparePage()
{
    UINT nIDCaption = (UINT)m_psp.lParam;
    // A caption that already has text wins over the id, which also keeps a second call from
    // loading the string again.
    if (nIDCaption != 0 && m_strCaption.IsEmpty()) m_strCaption.LoadString(nIDCaption);
    // These flags would make the system read the template or the icon from other members than the
    // ones filled in below.
    m_psp.dwFlags &= ~(DWORD)(PSP_DLGINDIRECT | PSP_USEHICON | PSP_USEICONID);
    m_psp.dwFlags |= PSP_USECALLBACK;
    if (!m_strCaption.IsEmpty()) {
        m_psp.dwFlags |= PSP_USETITLE;
        // Points into m_strCaption's buffer, so the caption must stay unchanged until the system
        // has taken its copy of the page.
        m_psp.pszTitle = m_strCaption;
    }
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pszTemplate = m_lpszTemplateName;
    m_psp.pfnDlgProc = PageDlgProc;
    m_psp.pfnCallback = PageCallback;
    m_psp.lParam = nIDCaption;
}

UINT CALLBACK CPropertyPage::PageCallback(HWND, UINT message, LPPROPSHEETPAGE ppsp)
{
    // The system's copy of the page carries the object in its lParam (set by the sheet).
    if (message == PSPCB_CREATE && ppsp != NULL) {
        auto* pPage = reinterpret_cast<CPropertyPage*>(ppsp->lParam);
        if (pPage != NULL) {
            // Reset at every window creation, since the same page object can be shown again in a
            // later sheet and its controls are then loaded afresh by OnInitDialog.
            pPage->m_bFirstSetActive = TRUE;
            AfxHookWindowCreate(pPage);   // the page's window is the next one created
        }
    }
    // For PSPCB_CREATE a zero here would stop the system from creating the page's window.
    return TRUE;
}

INT_PTR CALLBACK CPropertyPage::PageDlgProc(HWND, UINT message, WPARAM, LPARAM)
{
    // The object already handles the page's messages (bound at creation); WM_INITDIALOG
    // only ends the creation hook, OnInitDialog runs through the dialog's own handling.
    if (message == WM_INITDIALOG) {
        AfxUnhookWindowCreate();
        return TRUE;
    }
    return FALSE;
}

CPropertySheet* CPropertyPage::GetSheet() const
{
    HWND hSheet = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
    // The cast is unchecked: the page's parent window has to belong to a CPropertySheet.
    return static_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hSheet));
}

void CPropertyPage::CancelToClose()
{
    if (m_hWnd != NULL) ::SendMessage(::GetParent(m_hWnd), PSM_CANCELTOCLOSE, 0, 0);
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    if (m_hWnd == NULL) return;
    ::SendMessage(::GetParent(m_hWnd), bChanged ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd, 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    return m_hWnd != NULL ? ::SendMessage(::GetParent(m_hWnd), PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation follows OnInitDialog, which has just loaded the controls.
    if (m_bFirstSetActive) m_bFirstSetActive = FALSE;
    else UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // Moves the controls into the members. A failed validation gives FALSE, which OnSheetNotify
    // turns into "keep this page", so the user cannot leave with bad input.
    return UpdateData(TRUE);
}

// Empty on purpose of the override: the CDialog handling would end the dialog, but a page is
// closed by its sheet. OnApply calls this, so a derived page can store its data here for both OK
// and Apply.
void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    // 0 lets the wizard move to the neighbouring page, while -1 keeps the current one.
    // OnSheetNotify passes the value on unchanged.
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

// Translates each sheet notification into a virtual call and its answer into the value the system
// expects. TRUE means handled, with *pResult set.
BOOL CPropertyPage::OnSheetNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    switch (pNMHDR->code) {
    case PSN_SETACTIVE: *pResult = OnSetActive() ? 0 : -1; return TRUE;
    // The sense is inverted: the overridable says TRUE for "may leave", the system reads TRUE as
    // "stay". For example, a failed UpdateData gives OnKillActive FALSE, so *pResult is TRUE and
    // the page remains. PSN_QUERYCANCEL and PSN_WIZFINISH follow the same pattern.
    case PSN_KILLACTIVE: *pResult = OnKillActive() ? FALSE : TRUE; return TRUE;
    case PSN_APPLY: *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; return TRUE;
    case PSN_RESET: OnReset(); *pResult = 0; return TRUE;
    case PSN_QUERYCANCEL: *pResult = OnQueryCancel() ? FALSE : TRUE; return TRUE;
    case PSN_WIZBACK: *pResult = OnWizardBack(); return TRUE;
    case PSN_WIZNEXT: *pResult = OnWizardNext(); return TRUE;
    case PSN_WIZFINISH: *pResult = OnWizardFinish() ? FALSE : TRUE; return TRUE;
    default: return FALSE;
    }
}

LRESULT CPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && m_hWnd != NULL) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        // Only notifications sent by the sheet itself are taken; those of the page's own controls
        // go on to CDialog. The window is tested again afterwards because a handler may have
        // destroyed it.
        if (pNMHDR != NULL && pNMHDR->hwndFrom == ::GetParent(m_hWnd) && OnSheetNotify(pNMHDR, &result)) {
            // The sheet reads the answer of a dialog from its message result.
            if (m_hWnd != NULL) ::SetWindowLongPtr(m_hWnd, DWLP_MSGRESULT, result);
            return result;
        }
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// CPropertySheet

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertySheet::CPropertySheet()
{
    CommonConstruct(NULL, 0);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_psh.pszCaption = MAKEINTRESOURCEA(nIDCaption);   // loaded when the sheet is shown
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption = pszCaption;
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
    m_psh.pszCaption = MAKEINTRESOURCEA(nIDCaption);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
    m_strCaption = pszCaption;
    // Drops an id left by another Construct, so that BuildPropPageArray does not load it over this
    // text.
    m_psh.pszCaption = NULL;
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    memset(&m_psh, 0, sizeof(m_psh));
    m_psh.dwSize = sizeof(m_psh);
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
    m_bStacked = TRUE;
    m_bModeless = FALSE;
    // Closing the sheet without a recorded button therefore counts as Cancel. In m_nEndResult, -1
    // stands for "EndDialog was not called".
    m_nPendingResult = IDCANCEL;
    m_nEndResult = -1;
    m_bClosed = TRUE;
    m_pPageArray = NULL;
    m_phPages = NULL;
}

CPropertySheet::~CPropertySheet()
{
    // The window goes first, while the page array still exists. For a modeless sheet PostNcDestroy
    // frees that array and sets the pointer to NULL, so the delete below does nothing then.
    if (m_hWnd != NULL && ::IsWindow(m_hWnd)) DestroyWindow();
    delete[] m_pPageArray;
    delete[] m_phPages;
}

int CPropertySheet::GetPageCount() const
{
    return (int)m_pages.GetSize();
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    if (nPage < 0 || nPage >= GetPageCount()) return NULL;
    return static_cast<CPropertyPage*>(m_pages.GetAt(nPage));
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages.GetAt(i) == pPage) return i;
    // -1 can be handed straight to GetPage, SetActivePage or RemovePage, which reject it by their
    // range checks.
    return -1;
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == NULL) return (int)m_psh.nStartPage;
    // Pages are matched by window. A page not visited yet has no window, so a NULL current page
    // must not be compared, or it would match the first such page.
    HWND hPage = PropSheet_GetCurrentPageHwnd(m_hWnd);
    for (int i = 0; i < GetPageCount(); ++i)
        if (hPage != NULL && GetPage(i)->m_hWnd == hPage) return i;
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
    if (m_hWnd == NULL) {
        // Before the sheet is shown the choice is only remembered, and BuildPropPageArray checks
        // it again against the page count.
        m_psh.nStartPage = (UINT)nPage;
        return TRUE;
    }
    return (BOOL)PropSheet_SetCurSel(m_hWnd, NULL, nPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText;
    // Without this a caption id still waiting to be loaded would replace the new text when the
    // sheet is built.
    m_psh.pszCaption = NULL;
    m_psh.dwFlags = (m_psh.dwFlags & ~(DWORD)PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd != NULL) PropSheet_SetTitle(m_hWnd, nStyle, (LPCSTR)m_strCaption);
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return m_hWnd != NULL ? static_cast<CTabCtrl*>(CWnd::FromHandle(PropSheet_GetTabControl(m_hWnd))) : NULL;
}

void CPropertySheet::SetWizardMode()
{
    // The flag is read when the sheet is created, so this has to be called before DoModal or
    // Create.
    m_psh.dwFlags |= PSH_WIZARD;
}

void CPropertySheet::SetFinishText(LPCTSTR lpszText)
{
    if (m_hWnd != NULL) PropSheet_SetFinishText(m_hWnd, lpszText);
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    if (m_hWnd != NULL) ::SendMessage(m_hWnd, PSM_SETWIZBUTTONS, 0, (LPARAM)dwFlags);
}

BOOL CPropertySheet::PressButton(int nButton)
{
    // The button is posted, not sent, so a page may call this from a handler and finish it before
    // the sheet acts. TRUE only says that there is a window.
    if (m_hWnd == NULL) return FALSE;
    ::PostMessage(m_hWnd, PSM_PRESSBUTTON, (WPARAM)nButton, 0);
    return TRUE;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (pPage == NULL) return;
    // Only the pointer is kept and the sheet does not delete it, so the page object must outlive
    // its use here.
    m_pages.Add(pPage);
    if (m_hWnd == NULL) return;
    // Shown: the system control takes the page at once (invariant 2).
    pPage->PreparePage();
    // A copy is used so that the object pointer does not overwrite the caption id in the page's
    // own lParam.
    PROPSHEETPAGE psp = pPage->m_psp;
    psp.lParam = (LPARAM)pPage;
    HPROPSHEETPAGE hPage = ::CreatePropertySheetPage(&psp);
    // On failure the handle is still ours to destroy, and the array entry is taken back so that
    // its indexes keep matching the system's pages.
    if (hPage == NULL || !PropSheet_AddPage(m_hWnd, hPage)) {
        if (hPage != NULL) ::DestroyPropertySheetPage(hPage);
        m_pages.RemoveAt(m_pages.GetSize() - 1);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    RemovePage(GetPageIndex(pPage));
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount()) return;
    if (m_hWnd != NULL) PropSheet_RemovePage(m_hWnd, nPage, NULL);
    m_pages.RemoveAt(nPage);
    // Keeps the same start page after the shift: with start page 3, removing page 1 makes it 2. If
    // the start page itself is removed, the index stays and means the page that followed it.
    if (m_hWnd == NULL && m_psh.nStartPage > (UINT)nPage) --m_psh.nStartPage;
}

void CPropertySheet::EndDialog(int nEndID)
{
    // Set before the modal loop is woken: IsClosed then answers TRUE, the loop ends and DoModal
    // returns this value and destroys the window. A modeless sheet has no such loop and is
    // destroyed at once.
    m_nEndResult = nEndID;
    if (m_hWnd == NULL) return;
    if (m_bModeless) DestroyWindow();
    else ::PostMessage(m_hWnd, WM_NULL, 0, 0);   // wakes the modal loop
}

BOOL CPropertySheet::OnInitDialog()
{
    return TRUE;
}

void CPropertySheet::BuildPropPageArray()
{
    delete[] m_pPageArray;
    int n = GetPageCount();
    m_pPageArray = new PROPSHEETPAGE[(size_t)std::max(n, 1)];
    for (int i = 0; i < n; ++i) {
        CPropertyPage* pPage = GetPage(i);
        pPage->PreparePage();
        m_pPageArray[i] = pPage->m_psp;
        // The system steps through the array by each entry's dwSize, so a page built with a
        // smaller size must be raised to the full one here, or the following entries would be
        // misread.
        m_pPageArray[i].dwSize = sizeof(PROPSHEETPAGE);
        m_pPageArray[i].lParam = (LPARAM)pPage;
    }
    // IS_INTRESOURCE is also true for NULL, hence the separate test. After this block pszCaption
    // points to text, so a later showing does not load the id again.
    if (m_psh.pszCaption != NULL && IS_INTRESOURCE(m_psh.pszCaption)) {
        m_strCaption.LoadString((UINT)(UINT_PTR)m_psh.pszCaption);
    }
    m_psh.pszCaption = m_strCaption;
    // PSH_MODELESS is set for DoModal too, because it runs its own message loop instead of the
    // system's.
    m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_MODELESS;
    m_psh.dwFlags &= ~(DWORD)(PSH_USEHICON | PSH_USEICONID);
    m_psh.ppsp = m_pPageArray;
    m_psh.nPages = (UINT)n;
    m_psh.pfnCallback = SheetCallback;
    m_psh.hInstance = AfxGetResourceHandle();
    // With 3 pages the valid values are 0 to 2; a start page of 3 or more falls back to 0.
    if (m_psh.nStartPage >= (UINT)std::max(n, 1)) m_psh.nStartPage = 0;
}

int CALLBACK CPropertySheet::SheetCallback(HWND, UINT message, LPARAM lParam)
{
    if (message == PSCB_PRECREATE && lParam != 0) {
        // In the extended template the second word is 0xFFFF, and the style follows two words, the
        // help id and the extended style: 2 + 2 + 4 + 4 = offset 12.
        auto* pTemplate = reinterpret_cast<DLGTEMPLATE*>(lParam);
        // The template may be the extended form, whose style sits after two words.
        DWORD* pStyle = ((const WORD*)pTemplate)[1] == 0xFFFF ? (DWORD*)((BYTE*)pTemplate + 12) : &pTemplate->style;
        *pStyle &= ~(DWORD)DS_CONTEXTHELP;
        // A given style replaces the whole template style and is not merged with it; -1 keeps the
        // system's choice.
        if (t_dwSheetStyle != (DWORD)-1) *pStyle = t_dwSheetStyle;
    }
    return 0;
}

BOOL CPropertySheet::CreateSheetWindow(HWND hWndOwner, DWORD dwStyle, DWORD dwExStyle)
{
    if (GetPageCount() == 0) return FALSE;
    BuildPropPageArray();
    m_psh.hwndParent = hWndOwner;
    // Both results are reset so that a sheet shown a second time does not report the outcome of
    // the first.
    m_nPendingResult = IDCANCEL;
    m_nEndResult = -1;
    // SheetCallback is static and gets no object, so the style travels through this per-thread
    // variable. It and the creation hook are set just before the call and cleared right after, so
    // other windows are not affected.
    t_dwSheetStyle = dwStyle;
    AfxHookWindowCreate(this);
    HWND hSheet = (HWND)::PropertySheet(&m_psh);
    AfxUnhookWindowCreate();
    t_dwSheetStyle = (DWORD)-1;
    if (hSheet == NULL || hSheet == (HWND)(INT_PTR)-1) {
        if (m_hWnd != NULL && ::IsWindow(m_hWnd)) DestroyWindow();
        return FALSE;
    }
    if (m_hWnd == NULL) SubclassWindow(hSheet);   // created outside the hook's sight
    if (dwExStyle != 0) ModifyStyleEx(0, dwExStyle);
    m_bClosed = FALSE;
    return m_hWnd != NULL;
}

BOOL CPropertySheet::IsClosed()
{
    if (m_bClosed || m_hWnd == NULL || !::IsWindow(m_hWnd) || m_nEndResult != -1) return TRUE;
    // A modeless system sheet has no current page once OK, Finish or Cancel closed it.
    return PropSheet_GetCurrentPageHwnd(m_hWnd) == NULL;
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        // The base call comes first so that OnInitDialog finds the sheet's controls and the first
        // page in place.
        LRESULT r = CWnd::WindowProc(message, wParam, lParam);   // the system builds the pages
        BOOL bFocus = OnInitDialog();
        return r && bFocus;
    }
    case WM_COMMAND:
    case PSM_PRESSBUTTON: {
        int nButton = 0;
        if (message == WM_COMMAND) {
            UINT nID = LOWORD(wParam);
            if (nID == IDOK || nID == IDCANCEL || nID == ID_WIZFINISH) nButton = (int)nID;
        } else {
            nButton = wParam == PSBTN_OK ? IDOK : wParam == PSBTN_FINISH ? ID_WIZFINISH
                    : wParam == PSBTN_CANCEL ? IDCANCEL : 0;
        }
        // Recorded before the base call, since that call may close the sheet and DoModal reads the
        // value afterwards. For example, OK stores IDOK; if a page's validation refuses, the value
        // returns to IDCANCEL, and closing by the title bar then reports Cancel.
        if (nButton != 0) m_nPendingResult = nButton;
        LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        // A page that refused to close leaves the sheet open: forget the button.
        if (nButton != 0 && !IsClosed()) m_nPendingResult = IDCANCEL;
        return r;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CPropertySheet::PostNcDestroy()
{
    m_bClosed = TRUE;
    CWnd::PostNcDestroy();
    // Members are used after the base call, so a derived class that deletes itself must do so
    // after calling this method. For a modal sheet DoModal frees the array.
    if (m_bModeless) {
        delete[] m_pPageArray;
        m_pPageArray = NULL;
    }
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (pParentWnd != NULL) m_pParentWnd = pParentWnd;
    if (dwStyle == (DWORD)-1) dwStyle = (DWORD)-1;
    // Must precede the creation, because EndDialog and PostNcDestroy choose their behaviour by it.
    m_bModeless = TRUE;
    return CreateSheetWindow(m_pParentWnd->GetSafeHwnd(), dwStyle, dwExStyle);
}

INT_PTR CPropertySheet::DoModal()
{
    HWND hWndOwner = m_pParentWnd->GetSafeHwnd();
    if (hWndOwner == NULL) hWndOwner = AfxGetPromptOwner();
    // Disabling a child window would leave its frame usable, so the top-level ancestor is taken.
    if (hWndOwner != NULL) hWndOwner = ::GetAncestor(hWndOwner, GA_ROOT);

    CString strCaption = m_strCaption;
    if (m_psh.pszCaption != NULL && IS_INTRESOURCE(m_psh.pszCaption))
        strCaption.LoadString((UINT)(UINT_PTR)m_psh.pszCaption);
    int nSeam = AfxPromptDialog(hWndOwner, strCaption, 0);
    // Any other answer ends the call here, before the owner is disabled or a window created.
    if (nSeam != AFX_PROMPT_DEFAULT) return nSeam;

    m_bModeless = FALSE;
    // An owner that was already disabled, for instance by an outer modal dialog, is neither
    // disabled nor enabled again here.
    BOOL bEnableOwner = hWndOwner != NULL && ::IsWindowEnabled(hWndOwner);
    if (bEnableOwner) ::EnableWindow(hWndOwner, FALSE);
    if (!CreateSheetWindow(hWndOwner, (DWORD)-1, 0)) {
        if (bEnableOwner) ::EnableWindow(hWndOwner, TRUE);
        return -1;
    }
    while (!IsClosed()) {
        MSG msg;
        BOOL got = ::GetMessage(&msg, NULL, 0, 0);
        if (got == 0) {
            ::PostQuitMessage((int)msg.wParam);   // the caller's loop must see it too
            break;
        }
        if (got < 0) break;
        // Message pre-translation goes first, then the sheet's keyboard handling such as Tab and
        // Esc. Only what neither takes is dispatched.
        if (!CWnd::WalkPreTranslateTree(m_hWnd, &msg) && !PropSheet_IsDialogMessage(m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    // A value from EndDialog wins over the recorded button. A loop ended by WM_QUIT with no button
    // recorded gives IDCANCEL.
    int nResult = m_nEndResult != -1 ? m_nEndResult : m_nPendingResult;
    // Give the activation back to the owner before the sheet disappears.
    if (bEnableOwner) ::EnableWindow(hWndOwner, TRUE);
    // Works only after the owner is enabled again. Otherwise the system could activate some other
    // window when the sheet goes away.
    if (hWndOwner != NULL && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hWndOwner);
    // A modeless system sheet does not destroy itself when it is closed, so its creator has to do
    // it.
    if (m_hWnd != NULL && ::IsWindow(m_hWnd)) DestroyWindow();
    m_bClosed = TRUE;
    delete[] m_pPageArray;
    m_pPageArray = NULL;
    return nResult;
}
