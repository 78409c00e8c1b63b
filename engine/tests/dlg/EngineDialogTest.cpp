// The engine's three dialogs, their templates loaded from Velk7.dll itself (this program has
// none of its own), opened modally on the private display, driven by messages from inside
// their modal loop, and answered by the prompt seam as an unattended run answers them.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineDialogDriver.h"
#include "QvTestImage.h"
#include "VelkPlan.h"
#include "VelkRes.h"

namespace {

// Every test runs with the engine library as the resource module, as the library's exports do.
class EngineDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(::FindResourceA(NULL, MAKEINTRESOURCEA(IDD_VELK_CONFIRM), (LPCSTR)RT_DIALOG), (HRSRC)NULL);
    m_hVelk = ::LoadLibraryA("Velk7.dll");
    ASSERT_NE(m_hVelk, (HMODULE)NULL);
    m_hPrevious = AfxGetResourceHandle();
    AfxSetResourceHandle(m_hVelk);
  }
  void TearDown() override {
    if (m_hPrevious != NULL) AfxSetResourceHandle(m_hPrevious);
    // The library stays loaded, as it does for the life of the main program.
  }
  static void Picture(HWND hDlg, const char* pszGolden) {
    // The dialog's own drawing: the frame and the colour of the caption follow activation,
    // which is the window manager's (the caption's text is checked by the tests).
    QvImage image;
    ASSERT_TRUE(QvDrawWindow(hDlg, image, true));
    EXPECT_TRUE(QvMatchesGolden(image, std::string(QV_ENGINE_GOLDEN_DIR) + pszGolden, 8, 40));
  }
  HMODULE m_hVelk = NULL;
  HINSTANCE m_hPrevious = NULL;
};

}  // namespace

// The engine object's question: unticked at first; ticking and OK keeps the answer for every
// later question of the same engine object; ticking and Cancel stores nothing.
TEST_F(EngineDialogs, ConfirmationKeepsItsAnswerInTheEngineObject) {
  CVelkPlan plan;
  EXPECT_EQ(plan.m_dlgConfirm.m_nDontShow, 0);
  EXPECT_EQ(plan.m_dlgConfirm.m_pParentWnd, (CWnd*)NULL);
  {
    CDialogDriver driver;
    driver.Add([](HWND h) {
      EXPECT_EQ(Text(h), "確認");
      EXPECT_FALSE(Checked(h, IDC_VELK_DONT_SHOW));
      EXPECT_EQ(LOWORD(::SendMessageA(h, DM_GETDEFID, 0, 0)), IDCANCEL);  // Cancel is the default
      Picture(h, "dialog-confirm.bmp");
      ::CheckDlgButton(h, IDC_VELK_DONT_SHOW, BST_CHECKED);
      Click(h, IDCANCEL);
    });
    EXPECT_EQ(plan.m_dlgConfirm.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.StepsRun(), 1u);
    EXPECT_EQ(plan.m_dlgConfirm.m_nDontShow, 0);
  }
  {
    CDialogDriver driver;
    driver.Add([](HWND h) {
      ::SendDlgItemMessageA(h, IDC_VELK_DONT_SHOW, BM_CLICK, 0, 0);
      Click(h, IDOK);
    });
    EXPECT_EQ(plan.m_dlgConfirm.DoModal(), IDOK);
    EXPECT_EQ(plan.m_dlgConfirm.m_nDontShow, 1);
  }
  {
    CDialogDriver driver;
    bool bTicked = false;
    driver.Add([&](HWND h) {
      bTicked = Checked(h, IDC_VELK_DONT_SHOW);
      Click(h, IDCANCEL);
    });
    EXPECT_EQ(plan.m_dlgConfirm.DoModal(), IDCANCEL);
    EXPECT_TRUE(bTicked);
    EXPECT_EQ(plan.m_dlgConfirm.m_nDontShow, 1);
  }
}

// Opening states by disabled-choice flags and default choice, then OK or Cancel.
TEST_F(EngineDialogs, SelectionOpensWithTheAllowedChoice) {
  struct Case {
    int flags, def;
    const char* enabled;  // pile up, level, left, right, OK: '1' enabled
    int checked;          // radio index checked at opening
    int result, choice;   // after OK (or Cancel when OK is disabled)
  };
  const Case cases[] = {
      {14, 2, "10001", 0, IDOK, 0},      // insert left and right disabled: back to piling up
      {15, 0, "00000", 0, IDCANCEL, 0},  // nothing allowed: only Cancel closes
      {6, 1, "10011", 1, IDOK, 1},       // a disabled levelling default stays selected
      {4, 2, "11011", 3, IDOK, 3},       // insert left disabled: insert right
      {0, 2, "11111", 2, IDOK, 2},      {1, 0, "01111", 0, IDOK, 0},  // a disabled pile-up default stays too
  };
  const int ids[] = {IDC_VELK_PILEUP, IDC_VELK_LEVEL, IDC_VELK_INSERT_LEFT, IDC_VELK_INSERT_RIGHT, IDOK};
  for (const Case& c : cases) {
    std::string enabled;
    int checked = -1;
    CDialogDriver driver;
    driver.Add([&](HWND h) {
      for (int id : ids) enabled += Enabled(h, id) ? '1' : '0';
      for (int i = 0; i < 4; i++)
        if (Checked(h, ids[i])) checked = i;
      if (c.flags == 6) Picture(h, "dialog-select.bmp");
      Click(h, Enabled(h, IDOK) ? IDOK : IDCANCEL);
    });
    CSelectDlg dlg(c.flags, c.def);
    EXPECT_EQ(dlg.DoModal(), c.result) << c.flags;
    EXPECT_EQ(enabled, c.enabled) << c.flags;
    EXPECT_EQ(checked, c.checked) << c.flags;
    EXPECT_EQ(dlg.m_nChoice, c.choice) << c.flags;
  }
  // The planner's own choice comes back after OK; Cancel brings none.
  for (int nButton : {IDOK, IDCANCEL}) {
    CDialogDriver driver;
    driver.Add([&](HWND h) {
      EXPECT_EQ(Text(h), "Quorvane");
      ::SendDlgItemMessageA(h, IDC_VELK_INSERT_RIGHT, BM_CLICK, 0, 0);
      Click(h, nButton);
    });
    CSelectDlg dlg(6, 0);
    EXPECT_EQ(dlg.DoModal(), nButton);
    EXPECT_EQ(dlg.m_nChoice, nButton == IDOK ? 3 : 0);
  }
}

namespace {
_processparamname Row(const char* code, const char* name) {
  _processparamname r = {};
  strncpy(r.PROCESSPARAMCODE, code, sizeof r.PROCESSPARAMCODE - 1);
  strncpy(r.PROCESSPARAMNAME, name, sizeof r.PROCESSPARAMNAME - 1);
  return r;
}
std::string ListText(HWND h, int i) {
  char sz[128] = "";
  ::SendDlgItemMessageA(h, IDC_VELK_PROCPARAM_LIST, LB_GETTEXT, i, (LPARAM)sz);
  return sz;
}
}  // namespace

TEST_F(EngineDialogs, RescheduleOptionsListTheProcessParametersAndTakeTheChoice) {
  _processparamname rows[] = {Row("P3", "三交替"), Row("P1", "通常"), Row("P2", "短納期")};
  CDialogDriver driver;
  driver.Add([](HWND h) {
    EXPECT_EQ(Text(h), "リスケジュール");
    EXPECT_EQ(::SendDlgItemMessageA(h, IDC_VELK_PROCPARAM_LIST, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(ListText(h, 0), "P1 :通常");  // sorted by the list
    EXPECT_EQ(ListText(h, 2), "P3 :三交替");
    EXPECT_EQ(::SendDlgItemMessageA(h, IDC_VELK_PROCPARAM_LIST, LB_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(Checked(h, IDC_VELK_FORWARD));
    EXPECT_FALSE(Checked(h, IDC_VELK_PILEUP) || Checked(h, IDC_VELK_RESELECT) || Checked(h, IDC_VELK_BACKWARD));
    Picture(h, "dialog-procparam.bmp");
    ::SendDlgItemMessageA(h, IDC_VELK_PROCPARAM_LIST, LB_SETCURSEL, 1, 0);
    ::SendDlgItemMessageA(h, IDC_VELK_BACKWARD, BM_CLICK, 0, 0);
    ::SendDlgItemMessageA(h, IDC_VELK_PILEUP, BM_CLICK, 0, 0);
    ::SendDlgItemMessageA(h, IDC_VELK_RESELECT, BM_CLICK, 0, 0);
    Click(h, IDOK);
  });
  CDlgSelectProcParam dlg;
  dlg.m_pRows = rows;
  dlg.m_nRows = 3;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(std::string(dlg.m_strCode), "P2");
  EXPECT_EQ(dlg.m_nDirection, 1);
  EXPECT_EQ(dlg.m_nPileUp, 1);
  EXPECT_EQ(dlg.m_nReselect, 1);
}

// OK with nothing selected keeps the dialog open; without rows OK is disabled.
TEST_F(EngineDialogs, RescheduleOptionsRefuseOkWithoutAChoice) {
  _processparamname rows[] = {Row("P1", "通常")};
  CDialogDriver driver;
  bool bOpenAfterOk = false;
  driver.Add([](HWND h) {
    ::SendDlgItemMessageA(h, IDC_VELK_PROCPARAM_LIST, LB_SETCURSEL, (WPARAM)-1, 0);
    ::SendDlgItemMessageA(h, IDC_VELK_PILEUP, BM_CLICK, 0, 0);
    Click(h, IDOK);
    CDialogDriver::Next(h);
  });
  driver.Add([&](HWND h) {
    bOpenAfterOk = ::IsWindowVisible(h) != FALSE;
    Click(h, IDCANCEL);
  });
  CDlgSelectProcParam dlg;
  dlg.m_pRows = rows;
  dlg.m_nRows = 1;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(bOpenAfterOk);
  EXPECT_TRUE(dlg.m_strCode.IsEmpty());
  EXPECT_EQ(dlg.m_nPileUp, 0);

  CDialogDriver empty;
  std::string state;
  empty.Add([&](HWND h) {
    state = std::to_string(::SendDlgItemMessageA(h, IDC_VELK_PROCPARAM_LIST, LB_GETCOUNT, 0, 0)) +
            (Enabled(h, IDOK) ? " ok enabled" : " ok disabled");
    Click(h, IDCANCEL);
  });
  CDlgSelectProcParam none;
  EXPECT_EQ(none.DoModal(), IDCANCEL);
  EXPECT_EQ(state, "0 ok disabled");
}

// An unattended run answers through the prompt seam: no window, the template named, and the
// choice the dialog would have opened with.
TEST_F(EngineDialogs, ThePromptSeamAnswersWithoutAWindow) {
  CPromptScript script;
  script.Answer(IDOK);
  script.Answer(IDCANCEL);
  CSelectDlg select(VELK_SELECT_NO_LEFT, VELK_CHOICE_LEFT);
  EXPECT_EQ(select.DoModal(), IDOK);
  EXPECT_EQ(select.m_nChoice, VELK_CHOICE_RIGHT);
  CDlgConfirm confirm;
  EXPECT_EQ(confirm.DoModal(), IDCANCEL);
  ASSERT_EQ(script.GetCount(), 2);
  EXPECT_EQ(script.GetRecord(0).nIDTemplate, (UINT)IDD_VELK_SELECT);
  EXPECT_EQ(script.GetRecord(1).nIDTemplate, (UINT)IDD_VELK_CONFIRM);
  EXPECT_EQ(script.GetRecord(1).nKind, AFX_PROMPT_DIALOG);
}
