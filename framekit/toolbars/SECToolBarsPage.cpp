// SECToolBarsPage.cpp - the "Toolbars" page of the customisation dialog.
#include "SECStartup.h"
#include "SECToolBarSheet.h"
#include "SECToolBarsRes.h"

// Runs the dialog page that lists the frame's toolbars with check boxes and lets the user show,
// hide, rename, reset, delete and create them. Each list entry keeps only a control id, and
// handlers ask the manager for the toolbar again by that id, so no bar pointer is held between
// messages. Changes to the bars come back through OnBarNotify, which keeps the list in step.
// Activating the page turns the manager's customise mode on; leaving or cancelling it turns the
// mode off. SetManager has to run before the page is shown, because the list, the check boxes and
// the values restored on cancel come from it.
IMPLEMENT_DYNAMIC(SECToolBarsPage, CPropertyPage)

namespace {
// The menu bar is ruled out by id, so it can never be renamed or deleted even if its id lies in
// the user range.
BOOL SECToolBarsPageIsUserBar(UINT nID) { return nID >= SEC_FIRST_USER_TOOLBAR && nID != SEC_MENUBAR_ID; }
}  // namespace

// The page's parent, the sheet, becomes the customise window; a NULL page clears it.
void SECBeginCustomizePage(SECToolBarManager* pManager, CWnd* pPage) {
  if (pManager == NULL) return;
  pManager->EnableConfigMode(TRUE);
  pManager->BeginCustomize();
  pManager->SetCustomizeWnd(pPage != NULL ? pPage->GetParent() : NULL);
}

// Leaves the customise window set. OnReset and the destructor clear it themselves.
void SECEndCustomizePage(SECToolBarManager* pManager) {
  if (pManager == NULL) return;
  pManager->EnableConfigMode(FALSE);
  pManager->EndCustomize();
}

SECToolBarsBase::SECToolBarsBase()
    : m_bToolTips(FALSE),
      m_bCoolLook(FALSE),
      m_bLargeButtons(FALSE),
      m_bOldToolTips(FALSE),
      m_bOldCoolLook(FALSE),
      m_bOldLargeButtons(FALSE),
      m_pManager(NULL),
      m_pWnd(NULL) {}

// The pointer is stored before the NULL test, so NULL detaches the manager and leaves the flags as
// they were. Current and old flags start equal; OnReset later goes back to the old ones.
void SECToolBarsBase::SetManager(SECToolBarManager* pManager) {
  m_pManager = pManager;
  if (pManager == NULL) return;
  m_bToolTips = m_bOldToolTips = pManager->GetToolTips();
  m_bCoolLook = m_bOldCoolLook = pManager->GetCoolLook();
  m_bLargeButtons = m_bOldLargeButtons = pManager->GetLargeButtons();
}

BEGIN_MESSAGE_MAP(SECToolBarsPage, CPropertyPage)
  ON_LBN_SELCHANGE(IDC_SEC_TB_LIST, OnSelChange)
  ON_CLBN_CHKCHANGE(IDC_SEC_TB_LIST, OnCheckChange)
  ON_EN_KILLFOCUS(IDC_SEC_TB_NAME, OnNameKillFocus)
  ON_BN_CLICKED(IDC_SEC_TB_RESET, OnResetBar)
  ON_BN_CLICKED(IDC_SEC_TB_TOOLTIPS, OnSettingClicked)
  ON_BN_CLICKED(IDC_SEC_TB_COOLLOOK, OnSettingClicked)
  ON_BN_CLICKED(IDC_SEC_TB_LARGE, OnSettingClicked)
  ON_BN_CLICKED(IDC_SEC_TB_NEW, OnNewToolBar)
  ON_REGISTERED_MESSAGE(WM_BARNOTIFY, OnBarNotify)
END_MESSAGE_MAP()

SECToolBarsPage::SECToolBarsPage() : CPropertyPage(IDD_SEC_TOOLBARS_PAGE) { m_pWnd = this; }

// OnInitDialog gave the manager a pointer to this page, so it has to be taken back before the
// object goes.
SECToolBarsPage::~SECToolBarsPage() {
  if (m_pManager != NULL) {
    m_pManager->RemovePage(this);
    m_pManager->SetCustomizeWnd(NULL);
  }
}

void SECToolBarsPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_SEC_TB_TOOLTIPS, m_bToolTips);
  DDX_Check(pDX, IDC_SEC_TB_COOLLOOK, m_bCoolLook);
  DDX_Check(pDX, IDC_SEC_TB_LARGE, m_bLargeButtons);
}

BOOL SECToolBarsPage::OnInitDialog() {
  m_toolbars.SubclassDlgItem(IDC_SEC_TB_LIST, this);
  // The limit applies to typing only; a longer title set by RefreshName still shows in full.
  static_cast<CEdit*>(GetDlgItem(IDC_SEC_TB_NAME))->LimitText(126);
  CPropertyPage::OnInitDialog();
  FillList();
  // SetCurSel from code sends no LBN_SELCHANGE, hence the direct call of RefreshName after it.
  if (m_toolbars.GetCount() > 0) m_toolbars.SetCurSel(0);
  RefreshName();
  // Registered last, when the list that OnBarNotify edits has been filled.
  if (m_pManager != NULL) m_pManager->AddPage(this);
  return TRUE;
}

void SECToolBarsPage::FillList() {
  m_toolbars.ResetContent();
  if (m_pManager == NULL) return;
  CPtrArray bars;
  m_pManager->GetToolBars(bars);
  for (INT_PTR i = 0; i < bars.GetSize(); i++) InsertEntry(static_cast<SECCustomToolBar*>(bars[i]));
}

int SECToolBarsPage::FindEntry(UINT nID) const {
  for (int i = 0; i < m_toolbars.GetCount(); i++)
    if ((UINT)m_toolbars.GetItemData(i) == nID) return i;
  return -1;
}

// Entries stay in control-id order.
void SECToolBarsPage::InsertEntry(SECCustomToolBar* pBar) {
  UINT nID = (UINT)pBar->GetDlgCtrlID();
  // Steps past equal ids too, so a bar with an id already listed goes behind it: with 10, 20 and
  // 30 in the list, another 20 goes in at index 2.
  int nAt = 0;
  while (nAt < m_toolbars.GetCount() && (UINT)m_toolbars.GetItemData(nAt) <= nID) nAt++;
  CString strTitle;
  pBar->GetWindowText(strTitle);
  // InsertString puts the entry exactly at nAt, without sorting. A negative result means the list
  // refused it, and there is no item to give an id to.
  nAt = m_toolbars.InsertString(nAt, strTitle);
  if (nAt < 0) return;
  m_toolbars.SetItemData(nAt, nID);
  m_toolbars.SetCheck(nAt, pBar->IsVisible() ? 1 : 0);
}

// NULL without a selection or a manager, and also when the manager finds no bar for the id, so
// callers must test the result.
SECCustomToolBar* SECToolBarsPage::SelectedBar() const {
  int nSel = m_toolbars.GetCurSel();
  if (nSel < 0 || m_pManager == NULL) return NULL;
  return m_pManager->ToolBarFromID((UINT)m_toolbars.GetItemData(nSel));
}

// One button serves as Delete for user bars and Reset for the others. OnResetBar decides with the
// same test, so the caption and the action agree as long as this runs after each change of
// selection.
void SECToolBarsPage::RefreshName() {
  SECCustomToolBar* pBar = SelectedBar();
  CString strName;
  if (pBar != NULL) pBar->GetWindowText(strName);
  SetDlgItemText(IDC_SEC_TB_NAME, strName);
  BOOL bUser = pBar != NULL && SECToolBarsPageIsUserBar((UINT)pBar->GetDlgCtrlID());
  GetDlgItem(IDC_SEC_TB_NAME)->EnableWindow(bUser);
  GetDlgItem(IDC_SEC_TB_NAMELABEL)->EnableWindow(bUser);
  CString strButton;
  if (!strButton.LoadString(bUser ? IDS_SEC_TOOLBAR_DELETE : IDS_SEC_TOOLBAR_RESET))
    strButton = bUser ? "&Delete" : "&Reset";
  SetDlgItemText(IDC_SEC_TB_RESET, strButton);
}

void SECToolBarsPage::OnSelChange() { RefreshName(); }

void SECToolBarsPage::OnCheckChange() {
  if (m_pManager == NULL) return;
  // The changed entry is the one whose check no longer matches its toolbar.
  for (int i = 0; i < m_toolbars.GetCount(); i++) {
    UINT nID = (UINT)m_toolbars.GetItemData(i);
    SECCustomToolBar* pBar = m_pManager->ToolBarFromID(nID);
    if (pBar == NULL) continue;
    BOOL bChecked = m_toolbars.GetCheck(i) != 0;
    // The negations compare truth values, since two BOOLs can both be true with different numbers.
    if (!bChecked == !pBar->IsVisible()) continue;
    if (nID == SEC_MENUBAR_ID) {
      m_toolbars.SetCheck(i, 1);  // the menu bar stays
      continue;
    }
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    if (pFrame == NULL) continue;
    // FALSE shows or hides the bar at once instead of at idle time, so the layout that follows
    // already counts the change.
    pFrame->ShowControlBar(pBar, bChecked, FALSE);
    pFrame->RecalcLayout();
  }
}

void SECToolBarsPage::OnNameKillFocus() {
  CEdit* pEdit = static_cast<CEdit*>(GetDlgItem(IDC_SEC_TB_NAME));
  if (!pEdit->GetModify()) return;
  // Cleared first, so losing the focus again without typing does not repeat the rename.
  pEdit->SetModify(FALSE);
  SECCustomToolBar* pBar = SelectedBar();
  if (pBar == NULL || !SECToolBarsPageIsUserBar((UINT)pBar->GetDlgCtrlID())) return;
  CString strName;
  pEdit->GetWindowText(strName);
  pBar->SetWindowText(strName);
  // A floating bar's title also stands on its mini frame and dock bar, which do not follow the
  // bar's own window text.
  if (pBar->IsFloating()) {
    CFrameWnd* pMini = pBar->GetParentFrame();
    if (pMini != NULL) pMini->SetWindowText(strName);
    if (pBar->m_pDockBar != NULL) pBar->m_pDockBar->SetWindowText(strName);
  }
  // A list box cannot change an item's text in place. The entry is deleted and inserted again at
  // the same index, so its id, check and selection have to be saved and put back.
  int nSel = m_toolbars.GetCurSel();
  int nCheck = m_toolbars.GetCheck(nSel);
  DWORD_PTR dwData = m_toolbars.GetItemData(nSel);
  m_toolbars.DeleteString(nSel);
  m_toolbars.InsertString(nSel, strName);
  m_toolbars.SetItemData(nSel, dwData);
  m_toolbars.SetCheck(nSel, nCheck);
  m_toolbars.SetCurSel(nSel);
}

void SECToolBarsPage::OnResetBar() {
  SECCustomToolBar* pBar = SelectedBar();
  if (pBar == NULL) return;
  UINT nID = (UINT)pBar->GetDlgCtrlID();
  if (SECToolBarsPageIsUserBar(nID)) {
    // The frame is fetched while the bar still exists; pBar is not touched after DestroyWindow.
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    pBar->DestroyWindow();  // the page hears of it and drops the entry
    if (pFrame != NULL) pFrame->RecalcLayout();
    return;
  }
  int nCount = 0;
  const UINT* pIDs = NULL;
  if (nID == SEC_MENUBAR_ID) {
    if (pBar->ResetBar() && pBar->GetDockingFrame() != NULL) pBar->GetDockingFrame()->RecalcLayout();
    return;
  }
  // A bar without a default button set is left unchanged. The manager cannot be NULL here, since
  // SelectedBar found a bar through it.
  if (!m_pManager->FindDefaultToolBar(nID, nCount, pIDs)) return;
  pBar->SetButtons(pIDs, nCount);
  pBar->SetButtonSizes();
  CFrameWnd* pFrame = pBar->GetDockingFrame();
  if (pFrame != NULL) pFrame->RecalcLayout();
  pBar->Invalidate();
}

// Tooltips are passed on each time, but the other two settings only when they differ from the
// manager's. OnOK after a click therefore does not rebuild the bars or message the pages a second
// time.
void SECToolBarsPage::ApplySettings(BOOL bToolTips, BOOL bCoolLook, BOOL bLarge) {
  if (m_pManager == NULL) return;
  m_pManager->EnableToolTips(bToolTips);
  if (!m_pManager->GetCoolLook() != !bCoolLook) {
    m_pManager->EnableCoolLook(bCoolLook, CBRS_EX_COOLBORDERS | CBRS_EX_GRIPPER);
    TellOtherPages(2);
  }
  if (!m_pManager->GetLargeButtons() != !bLarge) {
    m_pManager->SetLargeButtons(bLarge);
    TellOtherPages(1);
  }
}

// Pages without a window are skipped, as a sheet creates a page's window only when it is first
// shown. The code is 2 after a cool look change and 1 after a button size change.
void SECToolBarsPage::TellOtherPages(WPARAM wParam) {
  CPropertySheet* pSheet = GetSheet();
  if (pSheet == NULL) return;
  for (int i = 0; i < pSheet->GetPageCount(); i++) {
    CPropertyPage* pPage = pSheet->GetPage(i);
    if (pPage != this && pPage->m_hWnd != NULL) pPage->SendMessage(WM_TOOLBARSTYLECHANGING, wParam, 0);
  }
}

void SECToolBarsPage::OnSettingClicked() {
  UpdateData(TRUE);
  ApplySettings(m_bToolTips, m_bCoolLook, m_bLargeButtons);
}

void SECToolBarsPage::OnNewToolBar() {
  if (m_pManager == NULL) return;
  m_pManager->EndCustomize();
  SECNewToolBar dlg(this);
  INT_PTR nResult = dlg.DoModal();
  // Customise mode is suspended while the modal dialog runs and resumed before the result is
  // tested, so Cancel resumes it too.
  m_pManager->BeginCustomize();
  if (nResult != IDOK) return;
  SECCustomToolBar* pBar = m_pManager->CreateUserToolBar(dlg.m_strName);
  CFrameWnd* pFrame = pBar != NULL ? pBar->GetDockingFrame() : NULL;
  if (pFrame == NULL) return;
  CPoint pt;
  CWnd* pTop = pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP);
  if (pTop != NULL) {
    CRect rect;
    pTop->GetWindowRect(rect);
    // FloatControlBar takes screen coordinates. With a top dock bar at (100,50)-(900,80) the new
    // bar goes to (105,85), just below it; the other branch has to convert the client rectangle
    // first.
    pt = CPoint(rect.left + 5, rect.bottom + 5);
  } else {
    CRect rect;
    pFrame->GetClientRect(rect);
    pFrame->ClientToScreen(rect);
    pt = CPoint(rect.left + 5, rect.top + 5);
  }
  pFrame->FloatControlBar(pBar, pt, CBRS_ALIGN_TOP);
}

LRESULT SECToolBarsPage::OnBarNotify(WPARAM wParam, LPARAM lParam) {
  UINT nID = (UINT)wParam;
  // -1 for a bar that is not listed, which makes codes 0, 1 and 3 do nothing and lets code 2 add
  // an entry once only.
  int nAt = FindEntry(nID);
  switch ((int)lParam) {
    case 0:
    case 1:
      if (nAt >= 0) m_toolbars.SetCheck(nAt, lParam == 0 ? 1 : 0);
      break;
    case 2: {
      // Only the frame's toolbars are listed (not the Commands page's groups).
      SECCustomToolBar* pBar = m_pManager != NULL ? m_pManager->ToolBarFromID(nID) : NULL;
      if (nAt < 0 && pBar != NULL) InsertEntry(pBar);
      break;
    }
    case 3:
      if (nAt >= 0) {
        // Read before the deletion, which changes the selection.
        BOOL bSelected = m_toolbars.GetCurSel() == nAt;
        m_toolbars.DeleteString(nAt);
        if (bSelected) {
          int nCount = m_toolbars.GetCount();
          // Selects the entry that moved up, or the last one: deleting index 2 of three selects 1.
          // With the list empty the result is -1, which clears the selection, and RefreshName then
          // blanks and disables the name.
          m_toolbars.SetCurSel(nAt < nCount ? nAt : nCount - 1);
          RefreshName();
        }
      }
      break;
    default:
      break;
  }
  return 0;
}

BOOL SECToolBarsPage::OnSetActive() {
  SECBeginCustomizePage(m_pManager, this);
  return CPropertyPage::OnSetActive();
}

BOOL SECToolBarsPage::OnKillActive() {
  SECEndCustomizePage(m_pManager);
  CWnd* pSheet = GetParent();
  if (pSheet != NULL) pSheet->EnableWindow(TRUE);
  return CPropertyPage::OnKillActive();
}

void SECToolBarsPage::OnOK() {
  // The members are current without UpdateData, because each click already copied the boxes in
  // OnSettingClicked.
  ApplySettings(m_bToolTips, m_bCoolLook, m_bLargeButtons);
  CPropertyPage::OnOK();
}

// The settings took effect at each click, so cancelling has to apply the old values actively, not
// just forget the new ones.
void SECToolBarsPage::OnReset() {
  SECEndCustomizePage(m_pManager);
  if (m_pManager != NULL) m_pManager->SetCustomizeWnd(NULL);
  m_bToolTips = m_bOldToolTips;
  m_bCoolLook = m_bOldCoolLook;
  m_bLargeButtons = m_bOldLargeButtons;
  ApplySettings(m_bOldToolTips, m_bOldCoolLook, m_bOldLargeButtons);
  CPropertyPage::OnReset();
}
