// The planning board's dialogs of the master-data forms, run modally under Wine and driven by
// messages to their controls: the lot start constraint (179), the source item of an order's
// duplication (211), the insert-item dialog (208), the simple order entry (214) and the
// capability selection (209); with a picture of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxDateText.h"
#include "CDlgAddOrder.h"
#include "CDlgCompIns.h"
#include "CDlgDupOrder.h"
#include "CDlgIRCEdit.h"
#include "CDlgLotStartConstraint.h"
#include "DialogsTestSupport.h"
#include "QVDialogsRes.h"
#include "QvTestImage.h"
#include "WinModalScript.h"

namespace boarddlg {

using dlgtest::Ability;
using dlgtest::Field;
using dlgtest::Lot;
using dlgtest::Res;
using storetest::SetText;

std::string GoldenPath(const char* name) {
  return QvWindowsPath(std::string(QV_FORMS_GOLDEN) + "/" + name);
}

// The window text of a combo box is its edit or selected text, so it reads like that of a plain
// control.
std::string ComboText(HWND h, int id) { return DialogItemText(h, id); }

void SelectCombo(HWND h, int id, const char* text) {
  const HWND hCombo = GetDlgItem(h, id);
  SendMessageA(hCombo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)text);
  // A selection made by message does not raise CBN_SELCHANGE, so the notification is sent by hand;
  // without it the dialog would not react to the new choice.
  SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)hCombo);
}

void Check(HWND h, CCheckListBox& list, int nIndex, int nCheck) {
  list.SetCheck(nIndex, nCheck);
  // SetCheck changes the box without telling the parent, so the click's notification is sent by
  // hand, as in SelectCombo.
  SendMessageA(h, WM_COMMAND, MAKEWPARAM(list.GetDlgCtrlID(), CLBN_CHKCHANGE), (LPARAM)list.m_hWnd);
}

// The whole text must match, though letter case does not count; a missing entry gives LB_ERR (-1).
int IndexOf(CListBox& list, const char* text) { return list.FindStringExact(-1, text); }

// ---- 179 ---------------------------------------------------------------------------------

class LotStartDialog : public dlgtest::DialogDataTest {
protected:
  void SetUp() override {
    dlgtest::DialogDataTest::SetUp();
    dlgtest::DialogRecords r;
    r.master.items = {mastertest::Item("I1"), mastertest::Item("I2")};
    r.lots = {Lot("L1", 1, "F"), Lot("L2", 1, "B")};
    _job a = storetest::Job("L1:1", "L1", "I1");
    a.LOTNUMBER = 1;
    _job b = storetest::Job("L2:1", "L2", "I2");
    b.LOTNUMBER = 1;
    r.jobs = {a, b};
    _lotstartconstrain c = {};
    SetText(c.LOTCODE, "L2");
    c.LOTNUMBER = 1;
    SetText(c.ITEMCODE, "I2");
    SetText(c.PREVLOTCODE, "L1");
    c.PREVLOTNUMBER = 1;
    // The packed settings, as the tests below read them: overlap "1", method "SE", mode "O",
    // waiting time "00030" and the rest, "ab", as the relative waiting time.
    SetText(c.RESERVE1, "1SEO00030ab");
    r.constraints = {c};
    // A fatal failure inside Open returns only from Open; the macro also ends SetUp, so that the
    // lots are not read from tables that failed to open.
    ASSERT_NO_FATAL_FAILURE(Open(r));
    // The tests rely on the table order here: index 0 is L1, the previous lot, and index 1 is L2,
    // the lot that has the constraint.
    prev_ = master_.m_lot.CopyOut(0);
    lot_ = master_.m_lot.CopyOut(1);
  }

  // The key and job tables are handed over before DoModal, as the dialog needs them while it runs.
  // The invariants are checked once more after the script.
  INT_PTR Run(CDlgLotStartConstraint& dlg, const std::function<void(HWND)>& script) {
    dlg.m_pKeys = &keys_;
    dlg.m_pJobs = &plan_.m_job;
    CPromptScript prompts(IDOK);
    // The dialog itself takes the first queued answer; the capability tests below count it as
    // prompt 0. Message boxes take the answers queued after it.
    prompts.Answer(AFX_PROMPT_DEFAULT);
    return RunModalScript("ロット開始制約", [&] { return dlg.DoModal(); }, [&](HWND h) {
      script(h);
      dlg.CheckInvariants();
      // A dialog the script left open would keep DoModal from returning and hang the test, so it
      // is cancelled here; a closed one is no longer visible.
      if (IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
    });
  }

  _lot prev_ = {}, lot_ = {};
};

TEST_F(LotStartDialog, UnknownPreviousLotKeepsPageOne) {
  // The dialog gets the address of this lot, so it has to live as long as the dialog does.
  _lot unknown = Lot("LX", 1);
  CDlgLotStartConstraint dlg(&unknown, &lot_);
  Run(dlg, [&](HWND h) {
    ClickDialogButton(h, IDC_LS_NEXT);
    // The button still reading "Next" shows that page one stayed; on page two it reads "Back". The
    // focus returns to the field that has to be corrected.
    EXPECT_EQ("Next", DialogItemText(h, IDC_LS_NEXT));
    EXPECT_EQ(GetDlgItem(h, IDC_LS_PREVLOT), GetFocus());
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_LS_PREVLOT)));
  });
}

// An existing constraint: page two shows its settings, "Update" and Delete; the picture.
TEST_F(LotStartDialog, ExistingConstraintShowsItsSettings) {
  CDlgLotStartConstraint dlg(&prev_, &lot_);
  QvImage shot;
  Run(dlg, [&](HWND h) {
    EXPECT_EQ("I2", ComboText(h, IDC_LS_ITEM));
    ClickDialogButton(h, IDC_LS_NEXT);
    // Run checks the invariants after the script, when Delete has already been clicked, so page
    // two is checked here.
    dlg.CheckInvariants();
    EXPECT_EQ("Back", DialogItemText(h, IDC_LS_NEXT));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(h, IDC_LS_OVERLAP_YES));
    EXPECT_EQ("SE", ComboText(h, IDC_LS_METHOD));
    EXPECT_EQ("O", ComboText(h, IDC_LS_MODE));
    // The stored "00030" is shown without its leading zeros.
    EXPECT_EQ("30", DialogItemText(h, IDC_LS_WAIT));
    EXPECT_EQ("ab", DialogItemText(h, IDC_LS_RELWAIT));
    EXPECT_EQ("Update", DialogItemText(h, IDC_LS_STATE));
    EXPECT_EQ("F", DialogItemText(h, IDC_LS_PREVDIR));
    EXPECT_EQ("B", DialogItemText(h, IDC_LS_DIR));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_LS_DELETE)));
    // The picture is taken before Delete is clicked, while page two still stands as checked above.
    QvDrawWindow(h, shot, true);  // the client area: the caption's activation colour depends on the desktop
    ClickDialogButton(h, IDC_LS_DELETE);
  });
  EXPECT_EQ(1, dlg.m_bDelete);
  EXPECT_EQ("I2", std::string(dlg.m_strItem));
  EXPECT_TRUE(QvMatchesGolden(shot, GoldenPath("dlg-lotstart.bmp"), 8, 200));
}

// A new constraint: "Add New", Delete off; OK with the defaults and waiting time 5 packs
// nine characters. Waiting times that five characters cannot hold are refused.
TEST_F(LotStartDialog, NewConstraintPacksTheSettings) {
  CDlgLotStartConstraint dlg(&lot_, &prev_);  // L2 before L1: no constraint yet
  std::vector<std::string> stayed;
  const INT_PTR n = Run(dlg, [&](HWND h) {
    ClickDialogButton(h, IDC_LS_NEXT);
    EXPECT_EQ("Add New", DialogItemText(h, IDC_LS_STATE));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_LS_DELETE)));
    EXPECT_EQ("ES", ComboText(h, IDC_LS_METHOD));
    EXPECT_EQ("M", ComboText(h, IDC_LS_MODE));
    // Both values need six characters, the minus sign included, and the packed field has five. As
    // each refusal leaves the dialog open, the next value can be typed into the same run.
    for (const char* bad : {"-10000", "100000"}) {
      SetDlgItemTextA(h, IDC_LS_WAIT, bad);
      ClickDialogButton(h, IDOK);
      // Values are noted when the dialog survives OK, so the comparison after the run names the
      // one that was wrongly accepted.
      if (IsWindowVisible(h)) stayed.push_back(bad);
    }
    SetDlgItemTextA(h, IDC_LS_WAIT, "5");
    ClickDialogButton(h, IDOK);
  });
  ASSERT_EQ(IDOK, n);
  EXPECT_EQ((std::vector<std::string>{"-10000", "100000"}), stayed);
  // "0" for no overlap, "ES", "M" and 5 padded to "00005" make 1 + 2 + 1 + 5 = 9 characters; the
  // empty relative waiting time adds none.
  EXPECT_EQ("0ESM00005", std::string(dlg.m_strSettings));
  // The item belongs to the following lot, which is L1 in this order of the arguments.
  EXPECT_EQ("I1", std::string(dlg.m_strItem));
  EXPECT_EQ("L1", std::string(dlg.m_strLot));
  EXPECT_EQ("L2", std::string(dlg.m_strPrevLot));
  EXPECT_EQ(0, dlg.m_bDelete);
}

TEST_F(LotStartDialog, SwapRefillsTheItems) {
  CDlgLotStartConstraint dlg(&prev_, &lot_);
  Run(dlg, [&](HWND h) {
    EXPECT_EQ("I2", ComboText(h, IDC_LS_ITEM));
    ClickDialogButton(h, IDC_LS_SWAP);
    EXPECT_EQ("L2", DialogItemText(h, IDC_LS_PREVLOT));
    EXPECT_EQ("L1", DialogItemText(h, IDC_LS_LOT));
    EXPECT_EQ("B", DialogItemText(h, IDC_LS_PREVDIR));
    // The item list follows the following lot. After the swap that is L1 with the single item I1,
    // and the count of 1 proves that I2 was not left behind.
    EXPECT_EQ(1, (int)SendDlgItemMessageA(h, IDC_LS_ITEM, CB_GETCOUNT, 0, 0));
    EXPECT_EQ("I1", ComboText(h, IDC_LS_ITEM));
  });
}

// ---- 211 ---------------------------------------------------------------------------------

class DupOrderDialog : public dlgtest::DialogDataTest {
protected:
  void SetUp() override {
    dlgtest::DialogDataTest::SetUp();
    dlgtest::DialogRecords r;
    // The items are given out of order to test the sorting, and M1 is a material, which the list
    // must leave out.
    r.master.items = {mastertest::Item("B2"), mastertest::Item("A1"), mastertest::Item("M1", "M")};
    ASSERT_NO_FATAL_FAILURE(Open(r));
    // The order's item is not in the item table, so the dialog has to show the code from the order
    // itself.
    order_ = storetest::Order("LOT9", "UNKNOWN");
    SetText(order_.COMMENTS, "急ぎ");
  }
  INT_PTR Run(CDlgDupOrder& dlg, const std::function<void(HWND)>& script) {
    dlg.m_pOrder = &order_;
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    // Unlike the lot start fixture this one does not cancel a dialog left open, so each script
    // must close it itself.
    return RunModalScript("関連マスタ複製 品目選択", [&] { return dlg.DoModal(); }, script);
  }
  _order order_ = {};
};

TEST_F(DupOrderDialog, OkNeedsAChoice) {
  CDlgDupOrder dlg(&master_);
  QvImage shot;
  bool bStayed = false;
  const INT_PTR n = Run(dlg, [&](HWND h) {
    EXPECT_EQ("LOT9", DialogItemText(h, IDC_DO_LOT));
    EXPECT_EQ("UNKNOWN", DialogItemText(h, IDC_DO_ITEM));
    EXPECT_EQ("急ぎ", DialogItemText(h, IDC_DO_COMMENT));
    EXPECT_EQ(2, dlg.m_list.GetCount());  // the material is not offered
    CString s;
    dlg.m_list.GetText(0, s);
    // Position 0 means that the entry begins with the code; the text after it is left open.
    EXPECT_EQ(0, s.Find("A1"));  // sorted by item code
    QvDrawWindow(h, shot, true);  // the client area: the caption's activation colour depends on the desktop
    ClickDialogButton(h, IDOK);
    bStayed = IsWindowVisible(h) != FALSE;
    // The sorted list is A1, B2, so index 1 is B2, the source expected after the run.
    dlg.m_list.SetCurSel(1);
    ClickDialogButton(h, IDOK);
  });
  EXPECT_TRUE(bStayed);
  ASSERT_EQ(IDOK, n);
  EXPECT_EQ("B2", std::string(dlg.m_strSource));
  EXPECT_EQ(0, dlg.m_bNoMoreAsk);
  EXPECT_TRUE(QvMatchesGolden(shot, GoldenPath("dlg-duporder.bmp"), 8, 200));
}

TEST_F(DupOrderDialog, CancelAndStop) {
  {
    CDlgDupOrder dlg(&master_);
    const INT_PTR n = Run(dlg, [&](HWND h) {
      CheckDlgButton(h, IDC_DO_NOASK, BST_CHECKED);
      ClickDialogButton(h, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, n);
    EXPECT_EQ(1, dlg.m_bNoMoreAsk);  // the check box counts on Cancel
  }
  {
    CDlgDupOrder dlg(&master_);
    const INT_PTR n = Run(dlg, [&](HWND h) { ClickDialogButton(h, IDC_DO_STOP); });
    // Stop ends the dialog with a result of its own, ID_STOP.
    EXPECT_EQ(CDlgDupOrder::ID_STOP, n);
  }
}

// ---- 208 ---------------------------------------------------------------------------------

class CompInsDialog : public dlgtest::DialogDataTest {
protected:
  void SetUp() override {
    dlgtest::DialogDataTest::SetUp();
    dlgtest::DialogRecords r;
    // I1 and I2 are both taken, so the free code proposed for I1 is I3; X has no number, and its
    // first free code is X1.
    r.master.items = {mastertest::Item("I1"), mastertest::Item("I2"), mastertest::Item("X")};
    SetText(r.master.items[0].ITEMNAME, "品目一");
    SetText(r.master.items[2].ITEMNAME, "品目エックス");
    ASSERT_NO_FATAL_FAILURE(Open(r));
  }
};

TEST_F(CompInsDialog, ProposesAFreeCodeAndRefusesAUsedOne) {
  CDlgCompIns dlg(&master_, &keys_, "I1");
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  // The first answer goes to the dialog, this one to the message box that refuses I2.
  prompts.Answer(IDOK);
  QvImage shot;
  std::string proposed, afterSelect;
  bool bStayed = false;
  const INT_PTR n = RunModalScript("製品構成表　品目挿入", [&] { return dlg.DoModal(); }, [&](HWND h) {
    proposed = DialogItemText(h, IDC_CI_NEWCODE);
    EXPECT_EQ("品目一", DialogItemText(h, IDC_CI_NAME));
    QvDrawWindow(h, shot, true);  // the client area: the caption's activation colour varies here
    SetDlgItemTextA(h, IDC_CI_NEWCODE, "I2");
    ClickDialogButton(h, IDOK);
    bStayed = IsWindowVisible(h) != FALSE;
    // The blank in the search text limits the prefix match to the entry whose code is exactly X.
    dlg.m_list.SetCurSel(dlg.m_list.FindString(-1, "X "));
    // SetCurSel sends no LBN_SELCHANGE. Without this message the name and the proposed code would
    // still be those of I1.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_CI_LIST, LBN_SELCHANGE), (LPARAM)dlg.m_list.m_hWnd);
    afterSelect = DialogItemText(h, IDC_CI_NEWCODE);
    EXPECT_EQ("品目エックス", DialogItemText(h, IDC_CI_NAME));
    ClickDialogButton(h, IDOK);
  });
  EXPECT_EQ("I3", proposed);
  EXPECT_TRUE(bStayed);
  const std::vector<std::string> boxes = dlgtest::BoxTexts(prompts);
  // The count is asserted first, because the next line reads the first element.
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("I2 already exists.", boxes[0]);
  EXPECT_EQ("X1", afterSelect);
  ASSERT_EQ(IDOK, n);
  EXPECT_EQ("X", std::string(dlg.m_strSource));
  EXPECT_EQ("X1", std::string(dlg.m_strNewCode));
  EXPECT_TRUE(QvMatchesGolden(shot, GoldenPath("dlg-compins.bmp"), 8, 200));
}

// ---- 214 ---------------------------------------------------------------------------------

class AddOrderDialog : public dlgtest::DialogDataTest {
protected:
  void SetUp() override {
    dlgtest::DialogDataTest::SetUp();
    dlgtest::DialogRecords r;
    r.master.items = {mastertest::Item("I1"), mastertest::Item("I9")};
    r.master.resources = {Res("R1"), Res("R2"), Res("S1", "S")};
    // Item I1 has no capability on R1, the resource Run opens the dialog with. The unit value
    // therefore comes from R2 (1.0), unless the spec code names the sub-resource S1 (7.0).
    r.abilities = {Ability("I1", "S1", 101, 7.0), Ability("I1", "R2", 100, 1.0)};
    _spec sp = {};
    SetText(sp.SPECCODE, "SPC1");
    r.specs = {sp};
    r.minAbilities = 8;
    ASSERT_NO_FATAL_FAILURE(Open(r));
  }

  // A member left null keeps what the dialog put into that control.
  struct Input {
    const char* item = nullptr;  // typed into the item combo
    const char* qty = nullptr;
    const char* comment = nullptr;
    const char* spec = nullptr;
    const char* slot = nullptr;
    bool autoDue = false;
  };

  INT_PTR Run(CDlgAddOrder& dlg, _order& rec, const Input& in, CPromptScript& prompts, QvImage* pShot = nullptr,
              bool* pStayed = nullptr) {
    dlg.m_pMaster = &master_;
    dlg.m_pKeys = &keys_;
    dlg.m_strResource = "R1";
    dlg.m_pOrder = &rec;
    return RunModalScript("簡易受注追加", [&] { return dlg.DoModal(); }, [&](HWND h) {
      // The picture is drawn before any input, so it shows the dialog as it opened.
      if (pShot) QvDrawWindow(h, *pShot, true);
      if (in.item) SetDlgItemTextA(h, IDC_AO_ITEM, in.item);
      if (in.qty) SetDlgItemTextA(h, IDC_AO_QTY, in.qty);
      if (in.comment) SetDlgItemTextA(h, IDC_AO_COMMENT, in.comment);
      if (in.spec) SetDlgItemTextA(h, IDC_AO_SPEC, in.spec);
      if (in.slot) SelectCombo(h, IDC_AO_SLOT, in.slot);
      if (in.autoDue) CheckDlgButton(h, IDC_AO_AUTODUE, BST_CHECKED);
      ClickDialogButton(h, IDOK);
      // The state is read before the Cancel below closes the dialog. After a refused OK Run
      // therefore answers IDCANCEL, with *pStayed true.
      if (pStayed) *pStayed = IsWindowVisible(h) != FALSE;
      if (IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
    });
  }
};

const __time64_t kStart = AfxLocalTime64(2026, 12, 1, 8, 0, 0);

TEST_F(AddOrderDialog, FillsTheOrder) {
  // Eight characters more than the comment field keeps; the check below expects the first 32.
  const std::string comment40(40, 'c');
  const std::string item32 = std::string(32, 'Q');
  // The automatic due date is start plus quantity times unit value, in whole hours rounded up: 2.5
  // pieces at 1.0 give 3 hours, 2 pieces at 7.0 give 14. An item without a capability counts 1.0,
  // so 2 pieces give 2 hours. Without the automatic due date the order ends one day (86400
  // seconds) after the start.
  const struct {
    const char* name;
    Input in;
    std::string item;
    __time64_t due;
  } cases[] = {
      // typed item without an "OFFLINE" entry, capability 1.0 on the first main resource
      {"auto due", {"I1", "2.5", nullptr, nullptr, nullptr, true}, "I1", kStart + 3 * 3600},
      {"no capability", {"I9", "2", nullptr, nullptr, nullptr, true}, "I9", kStart + 2 * 3600},
      // the 仕様 code names the capability by its resource code: 7.0 hours a piece
      {"auto due by the 仕様 code", {"I1", "2", nullptr, "S1", nullptr, true}, "I1", kStart + 14 * 3600},
      {"typed due", {"NEW", "1", comment40.c_str(), "SPC1", "3", false}, "NEW", kStart + 86400},
      {"32 characters", {item32.c_str(), "1", nullptr, nullptr, nullptr, false}, item32, kStart + 86400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CDlgAddOrder dlg;
    dlg.m_tStart = kStart;
    _order rec = {};
    QvImage shot;
    // The assertion ends the whole test and not just this case; the trace above names the case
    // that failed.
    ASSERT_EQ(IDOK, Run(dlg, rec, c.in, prompts, &shot));
    EXPECT_EQ(c.item, Field(rec.ITEMCODE));
    EXPECT_EQ(kStart, rec.SST);
    EXPECT_EQ(c.due, rec.EST);
    // The chosen slot decides which field takes the spec code: slot "3" fills SPECCODE3 and leaves
    // SPECCODE8 empty.
    if (c.in.slot != nullptr) {
      EXPECT_EQ("SPC1", Field(rec.SPECCODE3));
      EXPECT_EQ("", Field(rec.SPECCODE8));
      EXPECT_EQ(comment40.substr(0, 32), Field(rec.COMMENTS));
    } else {
      EXPECT_EQ("", Field(rec.SPECCODE3));
    }
    // The picture is compared for this one case, picked by its name, so renaming the case would
    // silently drop the comparison.
    if (std::string(c.name) == "typed due") {
      EXPECT_TRUE(QvMatchesGolden(shot, GoldenPath("dlg-addorder.bmp"), 8, 200));
    }
  }
}

// The automatic due date needs a start: OK without one is refused and the record stays.
TEST_F(AddOrderDialog, AutoDueWithoutStartIsRefused) {
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  prompts.Answer(IDOK);
  CDlgAddOrder dlg;
  dlg.m_tStart = -1;  // no start shown
  _order rec = {};
  Input in;
  in.item = "I1";
  in.autoDue = true;
  bool bStayed = false;
  // The result is IDCANCEL because Run cancels the dialog that the refused OK left open.
  EXPECT_EQ(IDCANCEL, Run(dlg, rec, in, prompts, nullptr, &bStayed));
  EXPECT_TRUE(bStayed);
  // The record was zeroed above, so a zero end time and an empty item code show that the refused
  // OK wrote neither.
  EXPECT_EQ(0, rec.EST);
  EXPECT_EQ("", Field(rec.ITEMCODE));
  const std::vector<std::string> boxes = dlgtest::BoxTexts(prompts);
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("自動納期設定には最早開始日時が必要です。", boxes[0]);
}

// The unit value: the capability whose resource code is the chosen spec code, else the one on
// the opener's resource, else on the first main resource (sub-resources and unknown resources
// do not count), else 1.0.
TEST_F(AddOrderDialog, UnitValue) {
  for (const _ability& a : {Ability("I2", "S1", 101, 7.0), Ability("I2", "RX", 100, 9.0), Ability("I2", "R2", 100, 2.5),
                            Ability("I2", "R1", 100, 4.0)}) {
    const int nBefore = master_.m_ability.GetCount();
    // Add answers the new number of rows. The old count is read beforehand, as the order in which
    // a macro's arguments are evaluated is not something to rely on.
    ASSERT_EQ(nBefore + 1, master_.m_ability.Add(a));
  }
  EXPECT_EQ(4.0, CDlgAddOrder::UnitValueOf(master_, &keys_, "I2", "", "R1"));
  // I2 has no row on R3, so the first main resource counts. S1 (7.0) is a sub-resource and RX
  // (9.0) is unknown; of the two left, R2 was added before R1, which gives 2.5 and not 4.0.
  EXPECT_EQ(2.5, CDlgAddOrder::UnitValueOf(master_, &keys_, "I2", "", "R3"));  // not the sub-resource's nor RX's
  // I9 has no capability row at all, so the default 1.0 is used.
  EXPECT_EQ(1.0, CDlgAddOrder::UnitValueOf(master_, &keys_, "I9", "", "R1"));
  // The chosen spec code names the capability by its resource code, before the resource.
  EXPECT_EQ(9.0, CDlgAddOrder::UnitValueOf(master_, &keys_, "I2", "RX", "R1"));
  // No capability of I2 has the resource code "NONE", so the choice falls back to the opener's
  // resource R1.
  EXPECT_EQ(4.0, CDlgAddOrder::UnitValueOf(master_, &keys_, "I2", "NONE", "R1"));
}

// ---- 209 ---------------------------------------------------------------------------------

class CapabilityDialog : public dlgtest::DialogDataTest {
protected:
  // Callers wrap this in ASSERT_NO_FATAL_FAILURE, since a fatal failure in here ends this helper
  // but not the test.
  void Open2(const std::vector<_ability>& abilities) {
    dlgtest::DialogRecords r;
    r.master.items = {mastertest::Item("I1"), mastertest::Item("I2")};
    r.master.resources = {Res("R1"), Res("R2"), Res("R3"), Res("S1", "S"), Res("S2", "S")};
    r.abilities = abilities;
    r.minAbilities = 16;
    ASSERT_NO_FATAL_FAILURE(Open(r));
  }

  // The dialogs are opened for item I1 and combination 100. Log lines are gathered in log_, which
  // lives in the fixture, so a test can compare the lines of several runs in one go.
  INT_PTR Run(CDlgIRCEdit& dlg, CPromptScript& prompts, const std::function<void(HWND)>& script) {
    dlg.m_strItem = "I1";
    dlg.m_nCombi = 100;
    dlg.m_log = [this](const CString& s) { log_.push_back((LPCSTR)s); };
    return RunModalScript("品目資源能力選択", [&] { return dlg.DoModal(); }, [&](HWND h) {
      dlg.CheckInvariants();
      script(h);
      dlg.CheckInvariants();
      if (IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
    });
  }

  int Rows(const char* res, int combi) {
    int n = 0;
    for (int i = 0; i < master_.m_ability.GetCount(); ++i) {
      const _ability* a = master_.m_ability.GetAt(i);
      // The comparison counts as 0 or 1, so n becomes the number of matching rows, duplicates
      // included.
      n += Field(a->ITEMCODE) == "I1" && Field(a->RESCODE) == res && a->RESCOMBI == combi;
    }
    return n;
  }
  // Gives the first matching row, or nullptr when there is none; the tests assert Rows first and
  // then read through the pointer.
  const _ability* Row(const char* res, int combi) {
    for (int i = 0; i < master_.m_ability.GetCount(); ++i) {
      const _ability* a = master_.m_ability.GetAt(i);
      if (Field(a->ITEMCODE) == "I1" && Field(a->RESCODE) == res && a->RESCOMBI == combi) return a;
    }
    return nullptr;
  }
  std::vector<std::string> log_;
};

// A first main resource gets one default row; a second copies the first's rows.
TEST_F(CapabilityDialog, AddsDefaultThenCopies) {
  ASSERT_NO_FATAL_FAILURE(Open2({}));
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CDlgIRCEdit dlg(&master_);
  QvImage shot;
  Run(dlg, prompts, [&](HWND h) {
    // Without an N+3 capability the dialog opens collapsed, with the third sub-resource list
    // hidden.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_IRC_SUB3)));
    QvDrawWindow(h, shot, true);  // the client area: the caption's activation colour depends on the desktop
    Check(h, dlg.m_lists[0], IndexOf(dlg.m_lists[0], "R1"), 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_IRC_APPLY)));
    ClickDialogButton(h, IDC_IRC_APPLY);
    // Applying leaves nothing pending, so the Cancel in Run closes the dialog without a question.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_IRC_APPLY)));
  });
  // The table was empty before, so row 0 is the one just added for R1. A new default row would not
  // carry the 77, which is how the R2 row is recognised as a copy.
  master_.m_ability.GetAt(0)->BFCHANGETIME = 77;  // marks the row a copy must carry
  CDlgIRCEdit again(&master_);
  // The first dialog used up the first answer, so the second one needs an answer of its own.
  prompts.Answer(AFX_PROMPT_DEFAULT);
  Run(again, prompts, [&](HWND h) {
    Check(h, again.m_lists[0], IndexOf(again.m_lists[0], "R2"), 1);
    ClickDialogButton(h, IDC_IRC_APPLY);
  });
  EXPECT_TRUE(dlg.m_bApplied);
  // Asserted before Row is used, as a missing row would give a null pointer.
  ASSERT_EQ(1, Rows("R1", 100));
  const _ability* a = Row("R1", 100);
  EXPECT_EQ(1.0, a->CAPACITY);
  EXPECT_EQ("H", Field(a->UNIT));
  EXPECT_EQ(100.0, a->PRODUCTIONFACTOR);
  EXPECT_EQ(1.0, a->REQUESTQTY);
  EXPECT_EQ(0, a->RESPRIORITY);
  EXPECT_EQ("Add", Field(a->COMMENTS));
  ASSERT_EQ(1, Rows("R2", 100));
  EXPECT_EQ(77, Row("R2", 100)->BFCHANGETIME);
  EXPECT_EQ((std::vector<std::string>{"個別受注　 : [能力選択] [I1][R1][100]の能力を追加しました。",
                                      "個別受注　 : [能力選択] [I1][R2][100]の能力を追加しました。"}),
            log_);
  EXPECT_TRUE(QvMatchesGolden(shot, GoldenPath("dlg-ircedit.bmp"), 8, 200));
}

TEST_F(CapabilityDialog, UncheckRemovesEveryRow) {
  // I1 has three R3 rows, not all adjacent, and I2 has one on the same resource. Removing rows
  // while walking the table must not skip one of the three or touch the row of I2.
  ASSERT_NO_FATAL_FAILURE(Open2({Ability("I2", "R3", 100), Ability("I1", "R3", 100, 1), Ability("I1", "R1", 100),
                                 Ability("I1", "R3", 100, 2), Ability("I1", "R3", 100, 3)}));
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  // This answers the question about pending changes that Cancel raises.
  prompts.Answer(IDYES);
  CDlgIRCEdit dlg(&master_);
  Run(dlg, prompts, [&](HWND h) {
    const int i = IndexOf(dlg.m_lists[0], "R3");
    EXPECT_EQ(1, dlg.m_lists[0].GetCheck(i));
    Check(h, dlg.m_lists[0], i, 0);
    ClickDialogButton(h, IDCANCEL);  // pending: Yes applies, then the dialog closes
  });
  EXPECT_EQ(0, Rows("R3", 100));
  EXPECT_EQ(1, Rows("R1", 100));
  // Five rows less the three of I1 on R3 leave I2 on R3 and I1 on R1.
  EXPECT_EQ(2, master_.m_ability.GetCount());
  // Each removed row writes its own log line, hence three equal ones.
  EXPECT_EQ(std::vector<std::string>(3, "個別受注　 : [能力選択] [I1][R3][100]の能力を削除しました。"), log_);
  // Prompt 0 is the dialog and prompt 1 the question, so the texts below are read at index 1.
  ASSERT_EQ(2, prompts.GetCount());
  EXPECT_EQ("変更があります。適用しますか？", std::string(prompts.GetText(1)));
  EXPECT_EQ("確認", std::string(prompts.GetRecord(1).strCaption));
}

// An N+3 check opens the dialog expanded (the picture shows the four lists).
TEST_F(CapabilityDialog, SubResourceOfNPlus3OpensExpanded) {
  // Combination 103 is 100 + 3, so the check belongs in list 3; lists[0] holds the main resources
  // of combination 100.
  ASSERT_NO_FATAL_FAILURE(Open2({Ability("I1", "S2", 103)}));
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CDlgIRCEdit dlg(&master_);
  QvImage shot;
  Run(dlg, prompts, [&](HWND h) {
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(h, IDC_IRC_SUB3)));
    EXPECT_EQ("<<", DialogItemText(h, IDC_IRC_EXPAND));
    EXPECT_EQ(1, dlg.m_lists[3].GetCheck(IndexOf(dlg.m_lists[3], "S2")));
    QvDrawWindow(h, shot, true);  // the client area: the caption's activation colour depends on the desktop
    // The same button collapses the dialog again, which hides the list although it holds a checked
    // entry.
    ClickDialogButton(h, IDC_IRC_EXPAND);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_IRC_SUB3)));
  });
  EXPECT_EQ(1, prompts.GetCount());  // closed without pending changes: no question
  EXPECT_TRUE(QvMatchesGolden(shot, GoldenPath("dlg-ircedit-expanded.bmp"), 8, 200));
}

// A combination change with pending changes, answered Yes, applies them to the combination
// the lists showed; the lists then show the new one.
TEST_F(CapabilityDialog, ComboChangeAppliesToTheOldCombination) {
  // The one existing row belongs to combination 200, so the lists for 100 start without a check
  // and those for 200 show R2.
  ASSERT_NO_FATAL_FAILURE(Open2({Ability("I1", "R2", 200)}));
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  prompts.Answer(IDYES);
  CDlgIRCEdit dlg(&master_);
  Run(dlg, prompts, [&](HWND h) {
    Check(h, dlg.m_lists[0], IndexOf(dlg.m_lists[0], "R1"), 1);
    // The question about pending changes comes up inside this call and takes the queued Yes, so
    // the lines below already see the lists of combination 200.
    SelectCombo(h, IDC_IRC_COMBI, "200");
    EXPECT_EQ(0, dlg.m_lists[0].GetCheck(IndexOf(dlg.m_lists[0], "R1")));
    EXPECT_EQ(1, dlg.m_lists[0].GetCheck(IndexOf(dlg.m_lists[0], "R2")));
    // The first sub-resource list stands for the combination plus one: 200 + 1.
    EXPECT_EQ("201", DialogItemText(h, IDC_IRC_LABEL1));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_IRC_APPLY)));
  });
  EXPECT_EQ(1, Rows("R1", 100));
  // R1 was checked while the lists showed 100. A row under 200 would mean that the new combination
  // was taken over before the changes were applied.
  EXPECT_EQ(0, Rows("R1", 200));
}

}  // namespace boarddlg
