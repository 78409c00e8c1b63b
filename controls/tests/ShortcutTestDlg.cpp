// ShortcutTestDlg.cpp - the shortcut tests' page.
#include "ShortcutTestDlg.h"

#include "ListTestDlg.h"

namespace sctest {

const char* const kPaneLabels[3] = {"工程", "資源", "品目"};

IMPLEMENT_DYNCREATE(CTestShortcutList, SECShortcutListCtrl)

bool CTestShortcutList::s_bRealTimer = false;

LRESULT CTestShortcutList::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_TIMER && !listtest::CTestList::s_bTestTick && !s_bRealTimer) return 0;
  return SECShortcutListCtrl::WindowProc(nMsg, wParam, lParam);
}

CShortcutTestDlg::~CShortcutTestDlg() {
  if (m_hWnd != NULL) DestroyWindow();
}

BOOL CShortcutTestDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  MoveWindow(0, 0, 600, 400, FALSE);
  // As the program makes its bars.
  m_bar.Create(this, WS_CHILD | WS_VISIBLE | SEC_SCB_VERTICAL | SEC_SCB_ANIMATE, IDC_SHORTCUT_BAR);
  m_bar.ModifyBarStyle(0, SEC_SCB_TRACKPRESS | SEC_SCB_ACTIVEMARKER);
  m_bar.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  m_bar.MoveWindow(4, 4, 180, 300);
  for (int i = 0; i < 3; ++i) {
    m_trees[i].Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS, 0, CRect(0, 0, 0, 0), &m_bar, 200 + i);
    m_trees[i].InsertTextItem(kPaneLabels[i]);
    m_bar.AddBar(&m_trees[i], kPaneLabels[i]);
  }
  m_bar.SetActiveIndex(0);
  m_bar.SetBarFrameColor(RGB(0x80, 0x80, 0x80));
  m_bar.SetAnimationDelay(0);
  m_bar.m_asked.clear();
  return FALSE;
}

BOOL CShortcutTestDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* pHdr = (const NMHDR*)lParam;
  ListNotice n = {(int)pHdr->idFrom, (int)pHdr->code, -1};
  if (pHdr->code == SEC_SCL_NM_ITEMCLICK) n.nItem = ((const NMLISTVIEW*)lParam)->iItem;
  m_notices.push_back(n);
  *pResult = 0;
  return TRUE;
}

int CShortcutTestDlg::Count(int nCode) const {
  int n = 0;
  for (const ListNotice& x : m_notices) n += x.nCode == nCode;
  return n;
}

}  // namespace sctest
