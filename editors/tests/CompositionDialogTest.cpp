// The item dialog of the structure editor shown modally for real and driven from inside its
// modal loop: the input checks of quantity, waiting time, relative waiting time and waiting-time
// mode as one table, the composition-code checks skipped for an unchanged row, the radios and the
// code field locked by the structure around the node, the read-only master set and the time
// unit parameter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "CQCompositionDlg.h"
#include "CompositionFixtures.h"
#include "QVCompositionRes.h"
#include "QvMasterFixture.h"
#include "WinModalScript.h"

namespace comptest {
namespace dialog_cases {

// Runs the component dialog modally against a small item structure and checks what it accepts,
// refuses, locks and stores. Each test opens a master set and a model from the same records, fills
// the dialog's members, and hands RunModalScript a lambda that works the controls while DoModal is
// running. Window state has to be read inside that lambda and kept in locals, because the window
// is gone once DoModal returns. Results are then read from the dialog's m_rec, and warnings from
// the prompt script.
const char kNewUnderA[] = "新規作成 (A)";

std::vector<_item> DialogItems() {
  return {Item("A", "P", "製品A"), Item("X", "I", "中間X"), Item("Y", "I", "中間Y"), Item("M1", "M"), Item("M2", "M")};
}

class CompositionDialog : public mastertest::MasterSetTest {
protected:
  // Fills the master set and the model from one list of items and processes, so the codes the
  // dialog offers agree with the structure it checks against. The header is written only after
  // OpenMaster, and the final items are indexed only after Load has put the rows into the model.
  void Open(const std::vector<_composition>& rows, bool writable = true, const char* waitUnit = nullptr) {
    mastertest::MasterRecords records;
    records.items = DialogItems();
    records.processes = {Process("P10", "切断"), Process("P20", "溶接")};
    // A null unit leaves the parameter out altogether, which is a different case from "0": with
    // "0" the label reads as hours, without the parameter it keeps its own text.
    if (waitUnit) records.scheduleParams.push_back(mastertest::ScheduleParam("KP_WAITTIMEUNIT", waitUnit));
    OpenMaster(records);
    master_.GetHeader()->session.nWriteAccess = writable ? 1 : 0;
    Load(model, rows, records.items, records.processes);
    IndexFinalItems(model);
  }
  void Prepare(CQCompositionDlg& d) {
    d.m_model = &model;
    d.m_pMasterSet = &master_;
    d.m_pMasterKeys = &keys_;
  }
  // A new component below X in final item A, with child Y of the intermediate items.
  void PrepareNewBelowX(CQCompositionDlg& d) {
    Prepare(d);
    d.m_isNew = 1;
    d.m_finalItem = "A";
    d.m_parentItem = "X";
    d.m_processOrder = 1;
    d.m_editionCode = "*";
  }
  CQCompositionData model;
};

bool Enabled(HWND h, int id) { return IsWindowEnabled(GetDlgItem(h, id)) != FALSE; }

// Selecting by message does not make a combo box notify its parent, so CBN_SELCHANGE is sent by
// hand; without it the dialog would not react to the choice. CB_SELECTSTRING takes the first entry
// that begins with the text, searching from the top because of the -1, so the codes in these tests
// must differ in their beginnings.
void Choose(HWND h, int id, const char* text) {
  SendDlgItemMessageA(h, id, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)text);
  SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(h, id));
}

// The warnings shown after the dialog itself (prompt 0 lets the dialog show).
std::vector<std::string> Warnings(const CPromptScript& prompts) {
  std::vector<std::string> v;
  for (int i = 1; i < prompts.GetCount(); ++i) v.push_back((LPCSTR)prompts.GetText(i));
  return v;
}

// Clicks OK; when the dialog stays open (a warning), notes which control has the focus and
// closes it with Cancel.
void ClickOkOrCancel(HWND h, const CPromptScript& prompts, int& nFocus) {
  // The dialog's own prompt is already counted here, so only a warning raised by the OK click
  // makes the count grow. If OK is accepted, nFocus keeps the caller's value.
  const int nBefore = prompts.GetCount();
  ClickDialogButton(h, IDOK);
  if (prompts.GetCount() > nBefore) {
    // The focus is read before Cancel, which closes the dialog and moves the focus elsewhere.
    nFocus = GetDlgCtrlID(GetFocus());
    ClickDialogButton(h, IDCANCEL);
  }
}

}  // namespace dialog_cases
using namespace dialog_cases;

// Each case gets a new dialog with a valid child and process, so the one field under test decides
// between OK and a warning. A refused case must give exactly one warning, since the whole list is
// compared.
TEST_F(CompositionDialog, InputChecksOfTheComponentFields) {
  Open({Row("A", "A", "X"), Row("A", "X", "M1")});
  struct {
    int control;  // edit to fill, or the waiting-time mode combo
    const char* text;
    UINT refusal;  // 0: taken
    std::function<void(const _composition&)> stored;
  } cases[] = {
      {IDC_QCMP_REL_WAIT, "D1", 0, [](const _composition& r) { EXPECT_STREQ("D1", r.OVERLAPTIME2); }},
      {IDC_QCMP_REL_WAIT, "P2", 0, nullptr},
      {IDC_QCMP_REL_WAIT, "S12", 0, nullptr},
      {IDC_QCMP_REL_WAIT, "H1.5", 0, [](const _composition& r) { EXPECT_STREQ("H1.5", r.OVERLAPTIME2); }},
      {IDC_QCMP_REL_WAIT, "", 0, [](const _composition& r) { EXPECT_STREQ("", r.OVERLAPTIME2); }},
      {IDC_QCMP_REL_WAIT, "D", IDS_QCMP_BAD_REL_WAIT, nullptr},
      {IDC_QCMP_REL_WAIT, "X1", IDS_QCMP_BAD_REL_WAIT, nullptr},
      {IDC_QCMP_REL_WAIT, "D1a", IDS_QCMP_BAD_REL_WAIT, nullptr},
      {IDC_QCMP_REL_WAIT, "D12345678", IDS_QCMP_BAD_REL_WAIT, nullptr},  // 9 characters: longer than the field
      {IDC_QCMP_REL_WAIT, "D1234567", 0, [](const _composition& r) { EXPECT_STREQ("D1234567", r.OVERLAPTIME2); }},
      {IDC_QCMP_WAIT, "999999", 0, [](const _composition& r) { EXPECT_EQ(999999, r.OVERLAPTIME); }},
      {IDC_QCMP_WAIT, "1000000", IDS_QCMP_BAD_WAIT, nullptr},
      {IDC_QCMP_WAIT, "-1", IDS_QCMP_BAD_WAIT, nullptr},
      {IDC_QCMP_WAIT, "abc", 0, [](const _composition& r) { EXPECT_EQ(0, r.OVERLAPTIME); }},
      {IDC_QCMP_QUANTITY, "1e308", 0, [](const _composition& r) { EXPECT_DOUBLE_EQ(1e308, r.REQUIREDVALUE); }},
      {IDC_QCMP_QUANTITY, "0", IDS_QCMP_BAD_QUANTITY, nullptr},
      {IDC_QCMP_QUANTITY, "-1", IDS_QCMP_BAD_QUANTITY, nullptr},
      {IDC_QCMP_QUANTITY, "1.000000000000000", IDS_QCMP_BAD_QUANTITY, nullptr},  // 17 characters, value 1
      {IDC_QCMP_WAIT_MODE, "G", 0, [](const _composition& r) { EXPECT_STREQ("G", r.OVERLAPMODE); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("control ") + std::to_string(c.control) + " text '" + c.text + "'");
    CPromptScript prompts(IDOK);
    // The first answer goes to the dialog itself and lets it run for real; warnings after it are
    // answered with the script's default, IDOK.
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQCompositionDlg d;
    PrepareNewBelowX(d);
    int nFocus = 0;
    const INT_PTR n = RunModalScript(
        kNewUnderA, [&] { return d.DoModal(); },
        [&](HWND h) {
          // Y is an intermediate item, so that kind is chosen before the code is looked for in the
          // child list.
          ClickDialogButton(h, IDC_QCMP_INTERMEDIATE);
          Choose(h, IDC_QCMP_CHILD, "Y");
          Choose(h, IDC_QCMP_PROCESS, "P10");
          // The mode is a combo box, so its value is selected and the change notified, while the
          // other fields are edits and take plain text.
          if (c.control == IDC_QCMP_WAIT_MODE) Choose(h, c.control, c.text);
          else SetDlgItemTextA(h, c.control, c.text);
          ClickOkOrCancel(h, prompts, nFocus);
        });
    if (c.refusal == 0) {
      // A wrong refusal ends the test here, before the record is read, and the message shows the
      // first warning.
      ASSERT_EQ(IDOK, n) << (Warnings(prompts).empty() ? "" : Warnings(prompts)[0]);
      EXPECT_STREQ("Y", d.m_rec.INITEMCODE);
      EXPECT_STREQ("X", d.m_rec.OUTITEMCODE);
      EXPECT_STREQ("P10", d.m_rec.PROCESSCODE);
      // Cases with a null check only establish that the text is accepted.
      if (c.stored) c.stored(d.m_rec);
    } else {
      EXPECT_EQ(IDCANCEL, n);
      EXPECT_EQ(std::vector<std::string>{(LPCSTR)Text(c.refusal)}, Warnings(prompts));
      EXPECT_EQ(c.control, nFocus) << "the focus is on the field to correct";
    }
  }
  // Checked once after all the cases, so it covers accepted and refused input alike.
  EXPECT_EQ(0, model.m_modified) << "the dialog changes nothing in the model";
}

// The row carries V9 while the code above it is V1. Pressing OK with V9 left as it was passes in
// spite of the mismatch; changing it to V8 brings up the refusal.
TEST_F(CompositionDialog, AnUnchangedChildAndCodeSkipTheCodeChecks) {
  // The row's code differs from the code above it; only a change brings that up.
  _composition row = Row("A", "X", "M1", "V9");
  QVCompSet(row.PROCESSCODE, sizeof row.PROCESSCODE, "P20");
  Open({Row("A", "A", "X"), row});
  struct {
    const char* code;
    std::vector<std::string> warnings;
  } cases[] = {
      {"V9", {}},
      {"V8", {(LPCSTR)(Text(IDS_QCMP_CODE_REFUSED) + Text(IDS_QCMP_UPPER_CODE))}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQCompositionDlg d;
    Prepare(d);
    // Row 1 is the second row given to Open, M1 below X, which is why the title names X.
    d.m_row = 1;
    d.m_upperCode = "V1";
    bool bMaterialChecked = false;
    int nFocus = 0;
    RunModalScript(
        "編集：X", [&] { return d.DoModal(); },
        [&](HWND h) {
          // The radio, child and process are read before anything is typed, so they show what the
          // dialog loaded from the row.
          bMaterialChecked = IsDlgButtonChecked(h, IDC_QCMP_MATERIAL) == BST_CHECKED;
          EXPECT_EQ("M1", DialogItemText(h, IDC_QCMP_CHILD));
          EXPECT_EQ("P20", DialogItemText(h, IDC_QCMP_PROCESS));
          SetDlgItemTextA(h, IDC_QCMP_CODE, c.code);
          ClickOkOrCancel(h, prompts, nFocus);
        });
    EXPECT_TRUE(bMaterialChecked);
    EXPECT_EQ(c.warnings, Warnings(prompts));
    if (c.warnings.empty()) EXPECT_STREQ("V9", d.m_rec.EDITIONCODE);
    else EXPECT_EQ(IDC_QCMP_CODE, nFocus);
  }
}

// Both new-row cases add to A at order 2 and differ only in m_insert, so that flag alone accounts
// for the material radio being locked or open.
TEST_F(CompositionDialog, TheStructureAroundTheNodeLocksFields) {
  Open({Row("A", "A", "X"), Row("A", "X", "M1")}, true, "0");
  struct {
    const char* name;
    int insert;
    bool materialOpen;
  } cases[] = {
      {"new row inserted into a chain whose process has components", 1, false},
      {"new row at the end of a chain", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPromptScript prompts(IDCANCEL);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQCompositionDlg d;
    Prepare(d);
    d.m_isNew = 1;
    d.m_finalItem = "A";
    d.m_parentItem = "A";
    d.m_processOrder = 2;
    d.m_insert = c.insert;
    // Finished and intermediate start as false although true is expected, so a script that never
    // ran cannot pass.
    bool bMaterial = true, bFinished = false, bIntermediate = false;
    std::string unit;
    RunModalScript(kNewUnderA, [&] { return d.DoModal(); },
                   [&](HWND h) {
                     bMaterial = Enabled(h, IDC_QCMP_MATERIAL);
                     bFinished = Enabled(h, IDC_QCMP_FINISHED);
                     bIntermediate = Enabled(h, IDC_QCMP_INTERMEDIATE);
                     unit = DialogItemText(h, IDC_QCMP_WAIT_UNIT);
                     ClickDialogButton(h, IDCANCEL);
                   });
    EXPECT_EQ(c.materialOpen, bMaterial);
    EXPECT_TRUE(bFinished && bIntermediate);
    EXPECT_EQ((LPCSTR)Text(IDS_QCMP_UNIT_HOUR), unit) << "the time unit parameter names the label";
  }
  // An edited row: with more than one code below its node the code cannot be changed.
  for (int nLower : {1, 2}) {
    SCOPED_TRACE(nLower);
    CPromptScript prompts(IDCANCEL);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQCompositionDlg d;
    Prepare(d);
    d.m_row = 0;
    d.m_lowerCodeCount = nLower;
    bool bCodeOpen = false;
    int nLimit = 0;
    RunModalScript("編集：A", [&] { return d.DoModal(); },
                   [&](HWND h) {
                     bCodeOpen = Enabled(h, IDC_QCMP_CODE);
                     // An edit's text limit holds back typing but not text set by the program.
                     // That is how the nine characters of D12345678 in the input table still reach
                     // the dialog's check.
                     nLimit = (int)SendDlgItemMessageA(h, IDC_QCMP_REL_WAIT, EM_GETLIMITTEXT, 0, 0);
                     ClickDialogButton(h, IDCANCEL);
                   });
    EXPECT_EQ(nLower < 2, bCodeOpen);
    EXPECT_EQ(8, nLimit) << "the relative waiting time takes no more than its field holds";
  }
}

TEST_F(CompositionDialog, OkIsDisabledOnAReadOnlyMasterSet) {
  Open({Row("A", "A", "X")});
  for (bool writable : {true, false}) {
    SCOPED_TRACE(writable);
    // The flag is changed on the set that is already open, and a new dialog is made for each
    // value.
    master_.GetHeader()->session.nWriteAccess = writable ? 1 : 0;
    CPromptScript prompts(IDCANCEL);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQCompositionDlg d;
    PrepareNewBelowX(d);
    // Starts as the opposite of the expected state, so a value that was never read fails.
    bool bOk = !writable;
    std::string unit;
    int nAfterEnter = 0;
    RunModalScript(kNewUnderA, [&] { return d.DoModal(); },
                   [&](HWND h) {
                     bOk = Enabled(h, IDOK);
                     unit = DialogItemText(h, IDC_QCMP_WAIT_UNIT);
                     // Enter in a field moves on to the next one instead of ending the dialog.
                     FocusDialogControl(h, IDC_QCMP_QUANTITY);
                     // The key message is built by hand and passed directly to
                     // PreTranslateMessage, because a sent message would bypass the message loop
                     // that normally calls it. A TRUE result means the key was consumed there and
                     // does not go on to press the default button.
                     MSG msg = {GetDlgItem(h, IDC_QCMP_QUANTITY), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
                     EXPECT_TRUE(d.PreTranslateMessage(&msg));
                     nAfterEnter = GetDlgCtrlID(GetFocus());
                     ClickDialogButton(h, IDCANCEL);
                   });
    EXPECT_EQ(IDC_QCMP_CODE, nAfterEnter);
    EXPECT_EQ(writable, bOk);
    EXPECT_EQ("分", unit) << "without the parameter the label keeps its text";
  }
}

// No parent or final item is set, and this makes the dialog create a new final item. X is refused
// because it already sits below A; Y is in the item list but in no row, so it is taken.
TEST_F(CompositionDialog, ANewFinalItemTakesAnUnusedCode) {
  Open({Row("A", "A", "X"), Row("A", "X", "M1")});
  struct {
    const char* code;
    UINT refusal;
  } cases[] = {
      {"X", IDS_QCMP_FINAL_IN_USE},  // already a component of A
      {"Y", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQCompositionDlg d;
    Prepare(d);
    d.m_isNew = 1;
    std::vector<std::string> listed;
    bool bQuantityOpen = true;
    int nFocus = 0;
    const INT_PTR n = RunModalScript(
        (LPCSTR)Text(IDS_QCMP_TITLE_NEW), [&] { return d.DoModal(); },
        [&](HWND h) {
          const int nCount = (int)SendDlgItemMessageA(h, IDC_QCMP_CHILD, CB_GETCOUNT, 0, 0);
          // The whole list is copied in its order. Of the five items A is already final and M1 and
          // M2 are materials, which leaves X and Y.
          for (int i = 0; i < nCount; ++i) {
            char sz[64] = "";
            SendDlgItemMessageA(h, IDC_QCMP_CHILD, CB_GETLBTEXT, i, (LPARAM)sz);
            listed.push_back(sz);
          }
          bQuantityOpen = Enabled(h, IDC_QCMP_QUANTITY);
          Choose(h, IDC_QCMP_CHILD, c.code);
          ClickOkOrCancel(h, prompts, nFocus);
        });
    EXPECT_EQ(std::vector<std::string>({"X", "Y"}), listed) << "items that are no material and no final item";
    EXPECT_FALSE(bQuantityOpen);
    if (c.refusal == 0) {
      ASSERT_EQ(IDOK, n);
      EXPECT_STREQ("Y", d.m_rec.FINALITEMCODE);
      EXPECT_STREQ("Y", d.m_rec.OUTITEMCODE);
      // A final item's own row names it as both final and parent item and has no child, which also
      // fits the locked quantity field.
      EXPECT_STREQ("", d.m_rec.INITEMCODE);
    } else {
      EXPECT_EQ(std::vector<std::string>{(LPCSTR)Text(c.refusal)}, Warnings(prompts));
      EXPECT_EQ(IDC_QCMP_CHILD, nFocus);
    }
  }
}

}  // namespace comptest
