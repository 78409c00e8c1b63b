// ShortcutTestDlg.h - the shortcut tests' page: a shortcut bar set up as the program sets up
// its bars (three tree panes, press tracking, active marker, animated switching with no
// delay, grey frames), whose IsBarEnabled switches the page's content and may refuse; and
// an owner that records the icon list's notifications.
#pragma once

#include <afxwin.h>

#include <set>
#include <string>
#include <vector>

#include "ControlsTestIds.h"
#include "SECShortcutBar.h"
#include "SECShortcutListCtrl.h"
#include "SECTreeCtrl.h"

namespace sctest {

// A bar whose IsBarEnabled stands for a page that switches its content, as the program's
// bars do; the indexes in m_refuse are refused.
class CPageBar : public SECShortcutBar {
public:
  std::set<int> m_refuse;
  std::vector<int> m_asked;  // every index IsBarEnabled was asked for
  int m_nPage = -1;          // the content shown: the index last switched to
  BOOL IsBarEnabled(int nIndex) override {
    m_asked.push_back(nIndex);
    if (!SECShortcutBar::IsBarEnabled(nIndex) || m_refuse.count(nIndex)) return FALSE;
    m_nPage = nIndex;
    return TRUE;
  }
  bool m_bRefuseAttach = false;
  BOOL CanAttachClient(CWnd*) override { return !m_bRefuseAttach; }
  using SECShortcutBar::m_nActive;
};

// A list whose timer ticks come from the test alone (see listtest::Post); a tick is sent
// with s_bTestTick set.
class CTestShortcutList : public SECShortcutListCtrl {
  DECLARE_DYNCREATE(CTestShortcutList)
public:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  static bool s_bRealTimer;  // lets the list's own timer run
  int m_nDragStarts = 0;
  bool m_bBlockDrag = false;  // counts a starting drag but runs no drag loop
  BOOL PrepareDragData(COleDataSource* pSource, LVITEMA* pItem) override {
    ++m_nDragStarts;
    return m_bBlockDrag ? FALSE : SECShortcutListCtrl::PrepareDragData(pSource, pItem);
  }
  using SECShortcutListCtrl::m_ptPress;
  using SECShortcutListCtrl::m_nTopIndex;
};

struct ListNotice {
  int nCtrl;
  int nCode;
  int nItem;
};

class CShortcutTestDlg : public CDialog {
public:
  CShortcutTestDlg() : CDialog(IDD_SHORTCUT_TEST) {}
  ~CShortcutTestDlg() override;

  CPageBar m_bar;
  SECTreeCtrl m_trees[3];
  std::vector<ListNotice> m_notices;

  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  int Count(int nCode) const;
};

extern const char* const kPaneLabels[3];

}  // namespace sctest
