// AfxDialog.cpp - CDialog: modal and modeless dialogs from templates.
#include "AfxWinImpl.h"

#include <string.h>

namespace {
// A top-level dialog whose template gives no place (x and y 0, none of DS_ABSALIGN, DS_CENTER,
// DS_CENTERMOUSE) opens centred over its owner, unless its OnInitDialog placed it; other
// dialogs stand where their template puts them. The creation step says so for the
// WM_INITDIALOG its window creation sends next (nested creations come after that message).
thread_local BOOL t_bAfxDialogAutoCenter = FALSE;

BOOL AfxDialogLeavesPlaceOpen(LPCDLGTEMPLATE lpTemplate) {
  if (lpTemplate == NULL) return FALSE;
  DWORD dwStyle;
  short x, y;
  const WORD* pw = reinterpret_cast<const WORD*>(lpTemplate);
  if (pw[0] == 1 && pw[1] == 0xFFFF) {
    // The extended template: version, signature, help id, extended style, style, count, x, y.
    const BYTE* pb = reinterpret_cast<const BYTE*>(lpTemplate);
    memcpy(&dwStyle, pb + 12, sizeof dwStyle);
    memcpy(&x, pb + 18, sizeof x);
    memcpy(&y, pb + 20, sizeof y);
  } else {
    dwStyle = lpTemplate->style;
    x = lpTemplate->x;
    y = lpTemplate->y;
  }
  return x == 0 && y == 0 && (dwStyle & (WS_CHILD | DS_ABSALIGN | DS_CENTER | DS_CENTERMOUSE)) == 0;
}
}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
  ON_MESSAGE(WM_SETFONT, HandleSetFont)
END_MESSAGE_MAP()

// Invariant 1: nothing here reaches the window system or the resources.
CDialog::CDialog()
    : m_lpszTemplateName(NULL), m_nIDHelp(0), m_lpDialogTemplate(NULL), m_hDialogTemplate(NULL),
      m_lpDialogInit(NULL), m_pParentWnd(NULL), m_hWndTop(NULL) {}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd) : CDialog() {
  m_lpszTemplateName = lpszTemplateName;
  m_pParentWnd = pParentWnd;
  if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = LOWORD((ULONG_PTR)lpszTemplateName);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog() {
  m_lpszTemplateName = MAKEINTRESOURCEA(nIDTemplate);
  m_nIDHelp = nIDTemplate;
  m_pParentWnd = pParentWnd;
}

CDialog::~CDialog() {
  // A modeless dialog still shown goes with its object.
  if (m_hWnd != NULL && FromHandlePermanent(m_hWnd) == this) _AfxGuard([this] { DestroyWindow(); });
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit) {
  m_lpDialogTemplate = lpDialogTemplate;
  m_pParentWnd = pParentWnd;
  m_lpDialogInit = lpDialogInit;
  return lpDialogTemplate != NULL;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd) {
  m_hDialogTemplate = hDialogTemplate;
  m_pParentWnd = pParentWnd;
  return hDialogTemplate != NULL;
}

LPCDLGTEMPLATE CDialog::LoadTemplate(HINSTANCE* phInst) const {
  *phInst = AfxGetResourceHandle();
  if (m_lpDialogTemplate != NULL) return m_lpDialogTemplate;
  if (m_hDialogTemplate != NULL) return (LPCDLGTEMPLATE)::LockResource(m_hDialogTemplate);
  if (m_lpszTemplateName == NULL) return NULL;
  HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, (LPCSTR)RT_DIALOG);
  HRSRC hResource = ::FindResourceA(hInst, m_lpszTemplateName, (LPCSTR)RT_DIALOG);
  if (hResource == NULL) return NULL;
  HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
  if (hTemplate == NULL) return NULL;
  *phInst = hInst;
  return (LPCDLGTEMPLATE)::LockResource(hTemplate);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0) m_nIDHelp = LOWORD((ULONG_PTR)lpszTemplateName);
  if (pParentWnd != NULL) m_pParentWnd = pParentWnd;
  HINSTANCE hInst;
  LPCDLGTEMPLATE lpTemplate = LoadTemplate(&hInst);
  if (lpTemplate == NULL) return FALSE;
  CWnd* pParent = m_pParentWnd != NULL ? m_pParentWnd : AfxGetMainWnd();
  t_bAfxDialogAutoCenter = AfxDialogLeavesPlaceOpen(lpTemplate);
  return CreateDlgIndirect(lpTemplate, pParent, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDHelp = nIDTemplate;
  return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit) {
  if (pParentWnd != NULL) m_pParentWnd = pParentWnd;
  m_lpDialogInit = lpDialogInit;
  CWnd* pParent = m_pParentWnd != NULL ? m_pParentWnd : AfxGetMainWnd();
  t_bAfxDialogAutoCenter = AfxDialogLeavesPlaceOpen(lpDialogTemplate);
  return CreateDlgIndirect(lpDialogTemplate, pParent, AfxGetResourceHandle());
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd) {
  if (hDialogTemplate == NULL) return FALSE;
  return CreateIndirect((LPCDLGTEMPLATE)::LockResource(hDialogTemplate), pParentWnd, NULL);
}

HWND CDialog::PreModal() {
  HWND hWnd = m_pParentWnd->GetSafeHwnd();
  if (hWnd == NULL) hWnd = AfxGetMainWnd()->GetSafeHwnd();
  // The owner of a modal dialog is a top-level window, and the popup it shows last.
  while (hWnd != NULL && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
  if (hWnd != NULL) {
    HWND hWndPopup = ::GetLastActivePopup(hWnd);
    if (hWndPopup != NULL) hWnd = hWndPopup;
  }
  m_hWndTop = hWnd;
  return hWnd;
}

void CDialog::PostModal() { m_hWndTop = NULL; }

INT_PTR CDialog::DoModal() {
  HWND hWndParent = PreModal();
  // Unattended runs may answer the dialog without showing it.
  UINT nIDTemplate = IS_INTRESOURCE(m_lpszTemplateName) ? LOWORD((ULONG_PTR)m_lpszTemplateName) : 0;
  int nAnswer = AfxPromptDialog(hWndParent, m_lpszTemplateName, nIDTemplate);
  if (nAnswer != AFX_PROMPT_DEFAULT) {
    PostModal();
    return nAnswer;
  }
  HINSTANCE hInst;
  LPCDLGTEMPLATE lpTemplate = LoadTemplate(&hInst);
  if (lpTemplate == NULL) {
    PostModal();
    return -1;
  }
  BOOL bEnableParent = FALSE;
  if (hWndParent != NULL && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
    ::EnableWindow(hWndParent, FALSE);
    bEnableParent = TRUE;
  }
  m_nModalResult = -1;
  m_nFlags |= WF_CONTINUEMODAL;
  t_bAfxDialogAutoCenter = AfxDialogLeavesPlaceOpen(lpTemplate);
  try {
    if (CreateDlgIndirect(lpTemplate, CWnd::FromHandle(hWndParent), hInst)) {
      // EndDialog may already have been called from OnInitDialog.
      if (m_nFlags & WF_CONTINUEMODAL) {
        DWORD dwFlags = MLF_SHOWONIDLE;
        if (GetStyle() & DS_NOIDLEMSG) dwFlags |= MLF_NOIDLEMSG;
        RunModalLoop(dwFlags);
      }
      if (m_hWnd != NULL)
        ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
  } catch (...) {
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    if (bEnableParent) ::EnableWindow(hWndParent, TRUE);
    if (m_hWnd != NULL) DestroyWindow();
    PostModal();
    throw;
  }
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  if (bEnableParent) ::EnableWindow(hWndParent, TRUE);
  if (hWndParent != NULL && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hWndParent);
  if (m_hWnd != NULL) DestroyWindow();
  PostModal();
  return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(nResult);
  if (m_hWnd != NULL) ::EndDialog(m_hWnd, nResult);
}


LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
  const BOOL bAutoCenter = t_bAfxDialogAutoCenter;
  t_bAfxDialogAutoCenter = FALSE;
  CRect rcBefore;
  ::GetWindowRect(m_hWnd, &rcBefore);
  const BOOL bResult = OnInitDialog();
  CRect rcAfter;
  if (bAutoCenter && ::IsWindow(m_hWnd) && !(GetStyle() & WS_CHILD) && ::GetWindowRect(m_hWnd, &rcAfter) &&
      rcAfter.TopLeft() == rcBefore.TopLeft())
    CenterWindow();
  return bResult;
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM) {
  OnSetFont(CFont::FromHandle((HFONT)wParam));
  return Default();
}

BOOL CDialog::OnInitDialog() {
  // The members' values go into the controls.
  UpdateData(FALSE);
  return TRUE;  // the system puts the focus on the first control
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;  // a refused field keeps the dialog open
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  // Keyboard navigation of the dialog (Tab, arrows, Enter, Esc, mnemonics).
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd != NULL &&
      (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
    return ::IsDialogMessageA(m_hWnd, pMsg);
  return FALSE;
}
