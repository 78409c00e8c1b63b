// SettingsDialogTest.cpp - the record-count dialog and the ODBC settings dialog, driven as a
// user would while they run modally.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "../LodestoreRes.h"
#include "../core/LodestoreRegistry.h"
#include "../ui/LodestoreStd.h"
#include "../ui/ODBCSET.h"
#include "LsTestSupport.h"
#include "QvPrivateUserKey.h"

namespace {

// The second run uses the same CDBInfo, so it starts from what the first left behind: 30 days and
// a standard count of 600.
TEST(RecordCountDialog, ComputesFromTheFiguresAndRestoresTheFilesOnes) {
  CDBInfo info("STD", LsBinFolder());
  ASSERT_EQ(1, info.IsLoaded());
  std::string shownAtStart;
  CLsModalDriver driver;
  // The step returns false until the active dialog holds the plan-days edit, and the driver then
  // tries it again on the next tick. Start has to come before DoModal, which does not return until
  // a step closes the dialog.
  driver.Add([&](HWND h) {
    if (h == NULL || ::GetDlgItem(h, IDC_BASE_PLANDAYS) == NULL) return false;
    shownAtStart = LsGetText(h, IDC_BASE_PLANDAYS);
    LsSetText(h, IDC_BASE_PLANDAYS, "30");
    LsClick(h, IDOK);
    return true;
  });
  driver.Start();
  CLodestoreStd dlg(NULL, &info);
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ("60", shownAtStart);
  // Index 6 is the last of the catalogue's figures, the plan days. Halving them from 60 to 30
  // halves the standard count of table 2051 from 1200 to 600, and OK sets the initial count to the
  // same figure.
  EXPECT_EQ(30, info.GetBase(6));
  EXPECT_EQ(600, info.FindTable(2051)->m_nStandard);
  EXPECT_EQ(600, info.FindTable(2051)->m_nInitial);

  // Back to the file's figures at once; closing keeps them, without computing again.
  std::string shownAfterRestore;
  CLsModalDriver driver2;
  driver2.Add([&](HWND h) {
    if (h == NULL || ::GetDlgItem(h, IDC_BASE_PLANDAYS) == NULL) return false;
    // The 7 is never confirmed; restoring must replace it with the file's 50 as well as bring the
    // days back from 30 to 60.
    LsSetText(h, IDC_BASE_RESOURCES, "7");
    ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_RESTORE_DEFAULTS, BN_CLICKED), (LPARAM)::GetDlgItem(h, IDC_RESTORE_DEFAULTS));
    shownAfterRestore = LsGetText(h, IDC_BASE_PLANDAYS) + "," + LsGetText(h, IDC_BASE_RESOURCES);
    LsClick(h, IDCANCEL);
    return true;
  });
  driver2.Start();
  CLodestoreStd dlg2(NULL, &info);
  EXPECT_EQ(IDCANCEL, dlg2.DoModal());
  EXPECT_EQ("60,50", shownAfterRestore);
  // Restoring writes into the catalogue directly, so Cancel does not undo the 60. The standard
  // count stays at 600 because only OK computes it.
  EXPECT_EQ(60, info.GetBase(6));
  EXPECT_EQ(600, info.FindTable(2051)->m_nStandard);
}

TEST(RecordCountDialog, RefusesAFigureOutOfRange) {
  CDBInfo info("STD", LsBinFolder());
  CLsPromptRecorder boxes;
  CLsModalDriver driver;
  driver.Add([&](HWND h) {
    if (h == NULL || ::GetDlgItem(h, IDC_BASE_ORDERS) == NULL) return false;
    // 0 is below the minimum of 1, so UpdateData fails in OnOK before the first SetBase. The 30
    // typed beside it is valid but must not reach the catalogue either.
    LsSetText(h, IDC_BASE_ORDERS, "0");
    LsSetText(h, IDC_BASE_PLANDAYS, "30");
    LsClick(h, IDOK);
    return true;
  });
  // LsClick only posts the OK, so it is handled after the first step has returned. Waiting for a
  // recorded text makes sure that the refusal has happened before Cancel is sent.
  driver.Add([&](HWND h) {
    if (boxes.m_texts.empty()) return false;
    LsClick(h, IDCANCEL);
    return true;
  });
  driver.Start();
  CLodestoreStd dlg(NULL, &info);
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(1u, boxes.m_texts.size());
  EXPECT_EQ(60, info.GetBase(6));
  EXPECT_EQ(1200, info.FindTable(2051)->m_nStandard);
}

// ---- ODBC settings ---------------------------------------------------------------------
const char* const kValues[] = {"ReadArrayMode", "ReadArraySize", "WriteArrayMode", "WriteArraySize", "TruncateExec",
                               "TrimLeft"};

// The key is the main program's too, and the cases run as separate processes beside other
// test programs that read it: each case writes into its own HKEY_CURRENT_USER, which starts
// without the key.
class OdbcSettings : public ::testing::Test {
protected:
  // Gives the six values in the order of kValues, each followed by a space. The preset -99 shows
  // up in the text if a read leaves n untouched.
  std::string Values() {
    CLodestoreRegistry reg;
    std::string s;
    if (!reg.Open(HKEY_CURRENT_USER, LS_ODBC_KEY, 0)) return "no key";
    for (const char* v : kValues) {
      int n = -99;
      reg.ReadDword(v, n, 0, 0);
      s += std::to_string(n) + " ";
    }
    return s;
  }
  // The key does not exist when a case starts, so this open has to create it. A failed ASSERT_TRUE
  // leaves only this helper, not the calling test.
  void SetValue(const char* pszName, int nValue) {
    CLodestoreRegistry reg;
    ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, LS_ODBC_KEY, 1));
    reg.WriteDword(pszName, nValue);
  }
  // The controls as the user sees them: mode index, size, mode index, size, two checks.
  static std::string Controls(HWND h) {
    // The controls are put in the order and form of Values, trailing space included, so one
    // literal can be compared with both. CB_GETCURSEL gives -1 when nothing is selected.
    auto sel = [h](int nID) { return std::to_string((int)::SendDlgItemMessageA(h, nID, CB_GETCURSEL, 0, 0)); };
    auto chk = [h](int nID) { return std::to_string((int)::IsDlgButtonChecked(h, nID)); };
    return sel(IDC_READ_MODE) + " " + LsGetText(h, IDC_READ_SIZE) + " " + sel(IDC_WRITE_MODE) + " " +
           LsGetText(h, IDC_WRITE_SIZE) + " " + chk(IDC_TRUNCATE) + " " + chk(IDC_TRIM_LEFT) + " ";
  }

  // As a member of the fixture it is in place before the test body runs, and so before SetValue or
  // the dialog touches the registry.
  CQvPrivateUserKey m_userKey;
};

TEST_F(OdbcSettings, FirstOpeningCreatesTheDefaultsAndOkWritesTheEdits) {
  std::string shown, items;
  CLsModalDriver driver;
  driver.Add([&](HWND h) {
    if (h == NULL || ::GetDlgItem(h, IDC_READ_MODE) == NULL) return false;
    shown = Controls(h);
    char buf[64] = "";
    ::SendDlgItemMessageA(h, IDC_WRITE_MODE, CB_GETLBTEXT, 0, (LPARAM)buf);
    items = buf;
    ::SendDlgItemMessageA(h, IDC_READ_MODE, CB_SETCURSEL, 0, 0);
    LsSetText(h, IDC_READ_SIZE, "500");
    LsSetText(h, IDC_WRITE_SIZE, "20");
    ::CheckDlgButton(h, IDC_TRUNCATE, BST_CHECKED);
    ::CheckDlgButton(h, IDC_TRIM_LEFT, BST_UNCHECKED);
    LsClick(h, IDOK);
    return true;
  });
  driver.Start();
  CODBCSET dlg(NULL);
  EXPECT_EQ(IDOK, dlg.DoModal());
  // Defaults: both modes 1, sizes 1000 and 100, truncation off and left trim on.
  EXPECT_EQ("1 1000 1 100 0 1 ", shown);
  EXPECT_EQ("0: １行書込", items);
  // The write mode was not touched and stays 1; the other five values are the edits.
  EXPECT_EQ("0 500 1 20 1 0 ", Values());
}

TEST_F(OdbcSettings, AnyNonZeroTicksAndIsWrittenBackAsOne) {
  // Only this value is set beforehand; the other controls must still show their defaults.
  SetValue("TruncateExec", 5);
  std::string shown;
  CLsModalDriver driver;
  driver.Add([&](HWND h) {
    if (h == NULL || ::GetDlgItem(h, IDC_READ_MODE) == NULL) return false;
    shown = Controls(h);
    LsClick(h, IDOK);
    return true;
  });
  driver.Start();
  CODBCSET dlg(NULL);
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ("1 1000 1 100 1 1 ", shown);
  EXPECT_EQ("1 1000 1 100 1 1 ", Values());
}

TEST_F(OdbcSettings, RefusedSizeWritesNothingAndCancelKeepsTheRegistry) {
  SetValue("ReadArraySize", 1000);
  CLsPromptRecorder boxes;
  CLsModalDriver driver;
  driver.Add([&](HWND h) {
    if (h == NULL || ::GetDlgItem(h, IDC_READ_MODE) == NULL) return false;
    // Both sizes are changed but only one box may appear, and the 777 must not be stored although
    // it comes first: nothing is written until the whole input has been accepted.
    LsSetText(h, IDC_READ_SIZE, "777");
    LsSetText(h, IDC_WRITE_SIZE, "abc");
    LsClick(h, IDOK);
    return true;
  });
  driver.Add([&](HWND h) {
    if (boxes.m_texts.empty()) return false;
    LsClick(h, IDCANCEL);
    return true;
  });
  driver.Start();
  CODBCSET dlg(NULL);
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(1u, boxes.m_texts.size());
  EXPECT_EQ("1 1000 1 100 0 1 ", Values());
}

}  // namespace
