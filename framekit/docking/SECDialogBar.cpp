// SECDialogBar.cpp - a control bar made from a dialog template.
#include "SECDialogBar.h"

#include "SECDrawStyle.h"

// Turns a copy of a dialog template, given child styles, into a modeless dialog whose window is
// the bar itself. The Create overload that takes an ID feeds the one that takes a name, which does
// the work, measures the new window and seeds the docking sizes from it. Command updates go to the
// base class first and then to the dialog's controls. The erase handler paints its own background
// only in the gradient style.
IMPLEMENT_DYNCREATE(SECDialogBar, SECControlBar)

BEGIN_MESSAGE_MAP(SECDialogBar, SECControlBar)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

SECDialogBar::SECDialogBar() : m_sizeTemplate(0, 0), m_nTemplateID(0), m_pOccDialogInfo(NULL), m_lpszTemplateName(NULL) {}

SECDialogBar::~SECDialogBar() {
  // The dialog window goes while this class still answers its messages.
  if (m_hWnd != NULL && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL SECDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, DWORD dwStyle, DWORD dwExStyle, UINT nID) {
  m_nTemplateID = nIDTemplate;
  return Create(pParentWnd, MAKEINTRESOURCEA(nIDTemplate), dwStyle, dwExStyle, nID);
}

BOOL SECDialogBar::Create(CWnd* pParentWnd, LPCSTR lpszTemplateName, DWORD dwStyle, DWORD dwExStyle, UINT nID) {
  if (pParentWnd == NULL || pParentWnd->m_hWnd == NULL || lpszTemplateName == NULL) return FALSE;
  m_dwStyle = dwStyle & CBRS_ALL;
  m_dwExStyle = dwExStyle;
  CREATESTRUCTA cs;
  ZeroMemory(&cs, sizeof(cs));
  cs.lpszClass = AFX_WNDCONTROLBAR_OLD;
  cs.style = dwStyle | WS_CHILD;
  cs.hMenu = (HMENU)(UINT_PTR)nID;
  cs.hInstance = AfxGetInstanceHandle();
  cs.hwndParent = pParentWnd->GetSafeHwnd();
  // PreCreateWindow can only refuse here: the window is made from the template, so changes made to
  // cs are not carried over.
  if (!PreCreateWindow(cs)) return FALSE;
  if (IS_INTRESOURCE(lpszTemplateName)) m_nTemplateID = (UINT)(UINT_PTR)lpszTemplateName;
  m_lpszTemplateName = lpszTemplateName;
  AfxRegisterControlBarClasses();
  ::InitCommonControls();
  // The template is made a child without caption styles, clipping its siblings.
  BYTE* pTemplate = AfxCopyChildTemplate(lpszTemplateName, WS_CHILD | WS_CLIPSIBLINGS, NULL);
  if (pTemplate == NULL) {
    m_lpszTemplateName = NULL;
    return FALSE;
  }
  HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, (LPCSTR)RT_DIALOG);
  BOOL bOK = CreateDlgIndirect((LPCDLGTEMPLATE)pTemplate, pParentWnd, hInst);
  // Freed before the result is tested, so that a failed creation does not leak the copy.
  delete[] pTemplate;
  m_lpszTemplateName = NULL;
  if (!bOK) return FALSE;
  // A dialog template holds no control ID for the dialog itself, so the ID is set once the window
  // exists.
  SetDlgCtrlID((int)nID);
  CRect rect;
  GetWindowRect(rect);
  m_sizeTemplate = rect.Size();
  TakeChildSnapshot();
  SetWindowPos(NULL, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | ((dwStyle & WS_VISIBLE) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  m_szHorz = m_szVert = m_szFloat = m_sizeTemplate;
  m_pCreatingParent = pParentWnd;
  return TRUE;
}

void SECDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  SECControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
  UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

BOOL SECDialogBar::OnEraseBkgnd(CDC* pDC) {
  if (!IsGradientDrawStyle()) return SECControlBar::OnEraseBkgnd(pDC);
  CRect rect;
  GetClientRect(rect);
  pDC->FillSolidRect(rect, GetSchemeSysColor(2));
  CBrush brush(GetBlendedSysColor(26));
  pDC->FrameRect(rect, &brush);
  return TRUE;
}
