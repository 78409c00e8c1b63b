// The logon dialog driven by messages while it runs modally: the online button follows the
// data-source selection, a blank user is refused with 3500, and the values come back
// trimmed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AppDialogsRes.h"
#include "CQDlgLogon.h"
#include "StoreDbSources.h"

namespace {

// Runs steps against the dialog from a timer of the modal loop, one step per tick.
struct Driver {
  std::vector<std::function<void(HWND)>> steps;
  // Index of the step the next tick runs. Once it reaches the number of steps, further ticks do
  // nothing.
  size_t next = 0;
  // A timer callback gets no user pointer, so Tick finds the running driver here. Each test sets
  // it before starting its timer.
  static Driver* s_pThis;
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    HWND hDlg = FindWindowA("#32770", "データベース接続");
    // GetLastActivePopup returns the dialog itself while it has no other popup active. A tick that
    // comes too early or during a box uses up no step; the next tick tries again.
    if (!hDlg || !IsWindowVisible(hDlg) || GetLastActivePopup(hDlg) != hDlg) return;  // a box is up
    // The index moves on before the step is called, so a tick that arrives while a step is still
    // pumping messages cannot run the same step twice.
    if (s_pThis->next < s_pThis->steps.size()) s_pThis->steps[s_pThis->next++](hDlg);
  }
};
Driver* Driver::s_pThis = nullptr;

bool Enabled(HWND hDlg, int nId) { return IsWindowEnabled(GetDlgItem(hDlg, nId)) != FALSE; }

// Sent rather than posted, so the dialog's handler has finished when this returns and the step can
// go on to check or change controls.
void Click(HWND hDlg, int nId) { SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(hDlg, nId)); }

}  // namespace

TEST(ShellLogonDialog, OnlineFollowsTheSelectionAndABlankUserIsRefused) {
  REQUIRE_STORE_DB(lite, "SQLite");
  CPromptScript prompts(IDOK);
  // Answers are used in order: the dialog takes the first and the refusal box the second, which is
  // why the refusal is record 1 below.
  prompts.Answer(AFX_PROMPT_DEFAULT);  // the dialog itself is shown
  prompts.Answer(IDOK);                // the refusal of the blank user
  Driver driver;
  Driver::s_pThis = &driver;
  bool bDisabledAtStart = false, bEnabledAfterPick = false, bDescriptionHidden = false;
  int nSources = 0;
  driver.steps = {
      [&](HWND h) {
        bDisabledAtStart = !Enabled(h, IDC_LOGON_ONLINE);
        bDescriptionHidden = !IsWindowVisible(GetDlgItem(h, IDC_LOGON_DESCRIPTION));
        HWND hCombo = GetDlgItem(h, IDC_LOGON_DSN);
        nSources = (int)SendMessageA(hCombo, CB_GETCOUNT, 0, 0);
        const int n = (int)SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)lite.strDsn.c_str());
        SendMessageA(hCombo, CB_SETCURSEL, n, 0);
        // CB_SETCURSEL raises no CBN_SELCHANGE, so the notification a user's pick would cause is
        // sent by hand.
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_LOGON_DSN, CBN_SELCHANGE), (LPARAM)hCombo);
        bEnabledAfterPick = Enabled(h, IDC_LOGON_ONLINE);
        SetDlgItemTextA(h, IDC_LOGON_USER, "   ");
        Click(h, IDC_LOGON_ONLINE);  // refused: the dialog stays
      },
      [&](HWND h) {
        SetDlgItemTextA(h, IDC_LOGON_USER, "  admin ");
        SetDlgItemTextA(h, IDC_LOGON_PASSWORD, "p;w");
        Click(h, IDC_LOGON_ONLINE);
      }};
  // Started before DoModal, which blocks until the dialog ends. Without a window the system picks
  // the timer's id, so the returned value is the one to kill.
  const UINT_PTR nTimer = SetTimer(NULL, 0, 30, &Driver::Tick);
  CQDlgLogon dlg(NULL);
  const INT_PTR nResult = dlg.DoModal();
  KillTimer(NULL, nTimer);
  EXPECT_EQ(IDOK, nResult);
  EXPECT_TRUE(bDisabledAtStart);
  EXPECT_TRUE(bEnabledAfterPick);
  EXPECT_TRUE(bDescriptionHidden);
  EXPECT_GE(nSources, 1);
  EXPECT_EQ(CString(lite.strDsn.c_str()), dlg.m_strDataSource);
  EXPECT_EQ(CString("admin"), dlg.m_strUserName);
  EXPECT_EQ(CString("p;w"), dlg.m_strPassword);
  EXPECT_EQ(1, dlg.m_bOnline);
  ASSERT_EQ(2, prompts.GetCount());
  EXPECT_EQ(CString("ユーザー名を入力してください。"), prompts.GetText(1));
  EXPECT_EQ(CString("データベース接続"), prompts.GetRecord(1).strCaption);
}

TEST(ShellLogonDialog, TheExtraFieldShowsTheSelectedSourcesDescription) {
  REQUIRE_STORE_DB(lite, "SQLite");
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  Driver driver;
  Driver::s_pThis = &driver;
  bool bShown = false, bPreset = false;
  driver.steps = {[&](HWND h) {
    bShown = IsWindowVisible(GetDlgItem(h, IDC_LOGON_DESCRIPTION)) != FALSE;
    HWND hCombo = GetDlgItem(h, IDC_LOGON_DSN);
    char szSel[128] = {};
    const int n = (int)SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    if (n >= 0) SendMessageA(hCombo, CB_GETLBTEXT, n, (LPARAM)szSel);
    bPreset = lite.strDsn == szSel;
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_LOGON_DSN, CBN_SELCHANGE), (LPARAM)hCombo);
    // Cancelling ends DoModal; the description is still expected in the member afterwards, so it
    // cannot depend on an accepted logon.
    Click(h, IDCANCEL);
  }};
  const UINT_PTR nTimer = SetTimer(NULL, 0, 30, &Driver::Tick);
  CQDlgLogon dlg(NULL);
  dlg.m_strDataSource = lite.strDsn.c_str();
  dlg.m_bShowDescription = 1;
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  KillTimer(NULL, nTimer);
  EXPECT_TRUE(bShown);
  EXPECT_TRUE(bPreset) << "the preset data source is selected";
  EXPECT_EQ(CString("SQLite3"), dlg.m_strDescription) << "the driver manager's description of the source";
}
