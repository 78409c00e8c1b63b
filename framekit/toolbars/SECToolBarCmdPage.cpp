// SECToolBarCmdPage.cpp - the "Commands" page of the customisation dialog and its button
// groups.
#include "SECStartup.h"
#include "SECToolBarSheet.h"
#include "SECToolBarsRes.h"

// Presents groups of toolbar buttons, each in its own child toolbar, and lets a list box choose
// the one on view. The groups must be added before the page's window exists, since OnInitDialog
// makes their windows and fills the list from them. The list's selection is used directly as an
// index into m_groups, so both must keep the same order. m_nShown holds the group on view;
// ShowGroup and the page's activation handlers use it to switch config mode on and off for that
// group. Notices from the manager update the description text.
IMPLEMENT_DYNAMIC(SECToolBarCmdPage, CPropertyPage)

namespace {
const UINT kSECCmdPageFirstGroupID = 59646;

// Dialog units of the page's font: average width = (extent of the alphabet twice + 26) / 52,
// height = font height + external leading.
CSize SECCmdPageDialogBase(CWnd* pPage) {
  CFont* pFont = pPage->GetFont();
  if (pFont == NULL) {
    LONG nBase = ::GetDialogBaseUnits();
    return CSize(LOWORD(nBase), HIWORD(nBase));
  }
  CClientDC dc(pPage);
  CFont* pOld = dc.SelectObject(pFont);
  TEXTMETRICA tm;
  dc.GetTextMetrics(&tm);
  // Adding 26, half of 52, rounds the average to the nearest pixel: an extent of 338 gives 364 /
  // 52 = 7, where plain division would give 6.
  CSize size = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
  dc.SelectObject(pOld);
  return CSize((size.cx + 26) / 52, tm.tmHeight + tm.tmExternalLeading);
}
}  // namespace

// ---- groups ------------------------------------------------------------------------------------------------
SECBtnGroup::~SECBtnGroup() {
  // The window is destroyed while the object is still whole; left to the CWnd destructor, it would
  // go after the derived class's part had gone.
  if (m_pWnd != NULL && m_pWnd->m_hWnd != NULL) m_pWnd->DestroyWindow();
  delete m_pWnd;
}

BOOL SECTBBtnGroup::CreateWnd(CWnd* pParent, SECToolBarManager* pManager, UINT nID) {
  SECCustomizeToolBar* pBar = new SECCustomizeToolBar;
  // Stored before creation, so the group's destructor frees the bar even when CreateEx fails.
  m_pWnd = pBar;
  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BORDER_3D | CBRS_SIZE_DYNAMIC | CBRS_FLOATING;
  DWORD dwExStyle = 0;
  if (pManager != NULL) {
    if (pManager->GetFlyBy()) dwStyle |= CBRS_FLYBY;
    if (pManager->GetToolTips()) dwStyle |= CBRS_TOOLTIPS;
    if (pManager->GetCoolLook()) dwExStyle |= CBRS_EX_COOLBORDERS | CBRS_EX_GRIPPER;
    pBar->m_pManager = pManager;
    pBar->SetBmpMgr(pManager->GetBmpMgr());
  }
  if (!pBar->CreateEx(dwExStyle, pParent, dwStyle, nID)) return FALSE;
  if (pManager != NULL && pManager->GetFrameWnd() != NULL) pBar->SetOwner(pManager->GetFrameWnd());
  pBar->SetButtons(m_pIDs, m_nCount);
  pBar->SetButtonSizes();
  return TRUE;
}

void SECTBBtnGroup::SizeToRect(const CRect& rect) {
  if (GetToolBar() != NULL) GetToolBar()->SizeToRect(rect);
}

void SECTBBtnGroup::Activate(BOOL bActivate) {
  if (GetToolBar() != NULL && GetToolBar()->m_hWnd != NULL) GetToolBar()->SetConfigMode(bActivate);
}

// ---- the page ----------------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(SECToolBarCmdPage, CPropertyPage)
  ON_LBN_SELCHANGE(IDC_SEC_TB_LIST, OnSelChange)
  ON_REGISTERED_MESSAGE(WM_BARNOTIFY, OnBarNotify)
  ON_REGISTERED_MESSAGE(WM_TOOLBARSTYLECHANGING, OnStyleChanging)
END_MESSAGE_MAP()

SECToolBarCmdPage::SECToolBarCmdPage() : CPropertyPage(IDD_SEC_TOOLBAR_CMDPAGE), m_pManager(NULL), m_nShown(-1) {}

SECToolBarCmdPage::~SECToolBarCmdPage() {
  if (m_pManager != NULL) {
    // Unregistering keeps NotifyPages from reaching a dead page, so the manager must outlive the
    // page.
    m_pManager->RemovePage(this);
    m_pManager->SetCustomizeWnd(NULL);
  }
  for (INT_PTR i = 0; i < m_groups.GetSize(); i++) delete m_groups[i];
  m_groups.RemoveAll();
}

void SECToolBarCmdPage::SetManager(SECToolBarManager* pManager) {
  m_pManager = pManager;
  if (pManager != NULL) pManager->AddPage(this);
}

void SECToolBarCmdPage::AddButtonGroup(LPCSTR lpszTitle, int nCount, const UINT* pIDs) {
  m_groups.Add(new SECTBBtnGroup(lpszTitle, nCount, pIDs));
}

CRect SECToolBarCmdPage::GroupArea() {
  CRect rect(0, 0, 0, 0);
  CWnd* pBox = GetDlgItem(IDC_SEC_TB_GROUPBOX);
  if (pBox == NULL) return rect;
  pBox->GetWindowRect(rect);
  ScreenToClient(rect);
  CSize base = SECCmdPageDialogBase(this);
  // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
  // base height, so this insets by 3 and 8 units: a 6 by 13 base gives 4 and 13 pixels.
  int cx = 3 * base.cx / 4, cy = 8 * base.cy / 8;
  rect.DeflateRect(cx, cy);
  return rect;
}

BOOL SECToolBarCmdPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CRect rcArea = GroupArea();
  UINT nID = kSECCmdPageFirstGroupID;
  for (INT_PTR i = 0; i < m_groups.GetSize(); i++) {
    while (nID >= AFX_IDW_DOCKBAR_TOP && nID <= SEC_LAST_DOCKBAR_ID) nID--;  // the dock bars' ids
    SECBtnGroup* pGroup = m_groups[i];
    if (!pGroup->CreateWnd(this, m_pManager, nID--)) return FALSE;
    CRect rect = rcArea;
    // The CString on the right makes this a comparison of text instead of pointers.
    if (pGroup->m_pWnd->GetRuntimeClass()->m_lpszClassName == CString("SECMenuListBox")) rect.OffsetRect(0, 2);
    pGroup->m_pWnd->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    pGroup->SizeToRect(rect);
    if (i > 0) pGroup->m_pWnd->ShowWindow(SW_HIDE);
  }
  CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_SEC_TB_LIST));
  for (INT_PTR i = 0; i < m_groups.GetSize(); i++) pList->AddString(m_groups[i]->m_strTitle);
  if (m_groups.GetSize() > 0) {
    // SetCurSel sends no LBN_SELCHANGE, so m_nShown is set by hand; OnSetActive then turns on the
    // group's config mode.
    pList->SetCurSel(0);
    m_nShown = 0;
  }
  return TRUE;
}

// The old group leaves config mode before it is hidden. With no selection nIndex is -1 (LB_ERR):
// every group is hidden and none is activated.
void SECToolBarCmdPage::ShowGroup(int nIndex) {
  if (m_nShown >= 0 && m_nShown < m_groups.GetSize()) m_groups[m_nShown]->Activate(FALSE);
  for (INT_PTR i = 0; i < m_groups.GetSize(); i++)
    if (m_groups[i]->m_pWnd != NULL) m_groups[i]->m_pWnd->ShowWindow(i == nIndex ? SW_SHOW : SW_HIDE);
  m_nShown = nIndex;
  if (nIndex >= 0 && nIndex < m_groups.GetSize()) m_groups[nIndex]->Activate(TRUE);
}

void SECToolBarCmdPage::OnSelChange() {
  CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_SEC_TB_LIST));
  ShowGroup(pList->GetCurSel());
}

void SECToolBarCmdPage::SetDescription(int nID) {
  CString strText;
  // A prompt string may hold a tooltip after a newline, and only the first part is shown: "Open a
  // file\nOpen" gives "Open a file". Ids of 0 or less, and ids without a string, clear the text.
  if (nID > 0 && strText.LoadString((UINT)nID)) {
    int nNewLine = strText.Find('\n');
    if (nNewLine >= 0) strText = strText.Left(nNewLine);
  } else {
    strText.Empty();
  }
  SetDlgItemText(IDC_SEC_TB_DESCRIPTION, strText);
}

LRESULT SECToolBarCmdPage::OnBarNotify(WPARAM, LPARAM lParam) {
  if (lParam != 4) return 0;
  SECCustomToolBar* pBar = m_pManager != NULL ? m_pManager->GetSelBar() : NULL;
  int nSel = pBar != NULL ? pBar->GetSelectedIndex() : -1;
  // An nSel of 0 or more implies that pBar is set, so the test on nSel also guards the pointer.
  SetDescription(nSel >= 0 && nSel < pBar->GetButtonCount() ? (int)pBar->GetButton(nSel)->m_nID : -1);
  return 0;
}

LRESULT SECToolBarCmdPage::OnStyleChanging(WPARAM wParam, LPARAM) {
  for (INT_PTR i = 0; i < m_groups.GetSize(); i++) {
    CWnd* pWnd = m_groups[i]->m_pWnd;
    if (pWnd == NULL || pWnd->m_hWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(SECCustomToolBar))) continue;
    SECCustomToolBar* pBar = static_cast<SECCustomToolBar*>(pWnd);
    if (wParam == 1) pBar->SetButtonSizes();
    if (wParam == 2 && m_pManager != NULL) {
      DWORD dwEx = 0;
      if (m_pManager->GetCoolLook()) dwEx |= CBRS_EX_COOLBORDERS | CBRS_EX_GRIPPER;
      // Both bits are taken off and the wanted ones put back, so switching the look on and off
      // takes the same path.
      pBar->ModifyBarStyleEx(CBRS_EX_COOLBORDERS | CBRS_EX_GRIPPER, dwEx & (CBRS_EX_COOLBORDERS | CBRS_EX_GRIPPER), FALSE);
    }
    CRect rect;
    pBar->GetWindowRect(rect);
    ScreenToClient(rect);
    m_groups[i]->SizeToRect(rect);
    pBar->Invalidate();
  }
  return 0;
}

BOOL SECToolBarCmdPage::OnSetActive() {
  SECBeginCustomizePage(m_pManager, this);
  if (m_nShown >= 0 && m_nShown < m_groups.GetSize()) m_groups[m_nShown]->Activate(TRUE);
  return CPropertyPage::OnSetActive();
}

BOOL SECToolBarCmdPage::OnKillActive() {
  SECEndCustomizePage(m_pManager);
  CWnd* pSheet = GetParent();
  if (pSheet != NULL) pSheet->EnableWindow(TRUE);
  if (m_nShown >= 0 && m_nShown < m_groups.GetSize()) m_groups[m_nShown]->Activate(FALSE);
  return CPropertyPage::OnKillActive();
}

void SECToolBarCmdPage::OnReset() {
  // Cancel brings no OnKillActive, so customising is ended here as well.
  SECEndCustomizePage(m_pManager);
  if (m_pManager != NULL) m_pManager->SetCustomizeWnd(NULL);
  CPropertyPage::OnReset();
}
