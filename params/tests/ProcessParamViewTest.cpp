// The Process Parameter View as a window on the private display, over a fixture master set
// with the codes A1 and B2 and a definition of four rows (A1 has stored values for two of
// them): adding, copying, editing and deleting codes through the real code dialog, the
// dialog's checks, Update, the code switch with edits pending, rows without record and
// default, growth refused by the store, and a picture of the view docked beside the
// Parameter View.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "CParamWnd.h"
#include "CProcessParamWnd.h"
#include "CQHint.h"
#include "CQProcessParamCodes.h"
#include "CVELKDoc.h"
#include "GXControl.h"
#include "GXGridParam.h"
#include "GXStyle.h"
#include "ParamViewFixture.h"
#include "QVGridStart.h"
#include "QVFieldText.h"
#include "QVMapFile.h"
#include "QVHooks.h"
#include "QVShell.h"
#include "QvMasterFixture.h"
#include "QvTestImage.h"
#include "SECFrameWnd.h"
#include "WinModalScript.h"
#include "WinPump.h"

namespace processparamtest {

// Four rows: a spin, a choice list (positions 0..2 of the sort order), a text and a second
// spin. Only PP_A and PP_B of A1 are stored; B2 stores PP_A.
const char kDef[] =
    "# process parameters\n"
    "N,工程パラメータ\n{\n"
    "R,回数,PP_A,SPIN,1,99\n"
    "R,並び順,PP_PRISCDLOTSELORDER1,COMBO,0,2\n"
    "R,名前,PP_C,TEXT\n"
    "R,上限,PP_D,SPIN,0,9\n"
    "}\n";
const char kDefaults[] =
    "DEFAULT,PP_A,3,I,1,99,回数\n"
    "DEFAULT,PP_PRISCDLOTSELORDER1,1,I,0,2,並び順\n"
    "DEFAULT,PP_C,abc,S,0,0,名前\n"
    "DEFAULT,PP_D,9,I,9,0,上限\n";
const char* const kNames[] = {"PP_A", "PP_PRISCDLOTSELORDER1", "PP_C", "PP_D"};

_processparamname NameRecord(const char* code, const char* name) {
  _processparamname r = {};
  storetest::SetText(r.PROCESSPARAMCODE, code);
  storetest::SetText(r.PROCESSPARAMNAME, name);
  storetest::SetText(r.COMMENTS, "kept");
  return r;
}

// Every box is recorded and answered from the queue (then IDOK); dialogs are shown.
class Boxes {
public:
  Boxes() { prev_ = AfxSetPromptHook(&Hook, this, &prevContext_); }
  ~Boxes() { AfxSetPromptHook(prev_, prevContext_); }
  std::vector<std::string> texts;
  std::vector<UINT> types;
  std::deque<int> answers;

private:
  static int Hook(const AFX_PROMPT& p, void* context) {
    Boxes* b = static_cast<Boxes*>(context);
    if (p.nKind == AFX_PROMPT_DIALOG) return AFX_PROMPT_DEFAULT;
    b->texts.push_back(p.lpszText != nullptr ? p.lpszText : "");
    b->types.push_back(p.nType);
    if (b->answers.empty()) return IDOK;
    const int n = b->answers.front();
    b->answers.pop_front();
    return n;
  }
  AFX_PROMPT_HOOK prev_;
  void* prevContext_ = nullptr;
};

class CTestProcessWnd : public CProcessParamWnd {
public:
  std::string caption;                // the dialog's title the script waits for
  std::function<void(HWND)> script;   // acts on the open dialog
  int nDialogs = 0;
  int nLastMode = -1;

protected:
  INT_PTR RunCodeDialog(CQProcessParamDlg& dlg) override {
    ++nDialogs;
    const INT_PTR n = RunModalScript(caption.c_str(), [&] { return dlg.DoModal(); }, script);
    nLastMode = dlg.m_nMode;
    return n;
  }
};

class CHintView : public CView {
public:
  std::vector<std::pair<LPARAM, int>> hints;
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
    CQHint* p = QVHintOf(lHint, pHint);
    hints.emplace_back(lHint, p != nullptr ? p->kind : -1);
  }
};

class CShellFrame : public SECFrameWnd, public QVShell {
public:
  CVELKDoc doc;
  BOOL RunPlanning(int, QVPlanOrigin) override { return FALSE; }
  CFrameWnd* OpenView(UINT) override { return nullptr; }
  QVJumpResult JumpToView(UINT, LPCSTR) override { return QVJUMP_NONE; }
  void FindJob(UINT, LPCSTR) override {}
  void ShowInTimeView(UINT, LPCSTR, __time64_t) override {}
  BOOL ShowIn(UINT, const QVShowInWhat&) override { return FALSE; }
  BOOL NotAvailable(LPCSTR) override { return FALSE; }
  CVELKDoc* Document() override { return &doc; }
  BOOL IsExtensionContextOn() override { return FALSE; }
};

void WriteText(const std::string& path, const char* text) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, f) << path;
  fwrite(text, 1, strlen(text), f);
  fclose(f);
}

class ProcessParamViewTest : public mastertest::MasterSetTest {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    mastertest::MasterSetTest::SetUp();
    mastertest::MasterRecords r;
    r.processParamNames = {NameRecord("B2", "Beta"), NameRecord("A1", "Alpha")};
    r.processParams = {mastertest::ProcessParam("A1", "PP_A", "5"),
                       mastertest::ProcessParam("A1", "PP_PRISCDLOTSELORDER1", "2"),
                       mastertest::ProcessParam("B2", "PP_A", "7")};
    r.scheduleParams = paramviewtest::Records();  // for the Parameter View beside it
    ASSERT_NO_FATAL_FAILURE(OpenMaster(r));
    WriteText(folder_ + "\\ParamProc7.qvd", kDef);
    WriteText(folder_ + "\\InitParamProc7.qvd", kDefaults);
    frame_ = new CShellFrame;
    frame_->doc.m_bAutoDelete = FALSE;
    frame_->doc.AddView(&hintView_);
    ASSERT_TRUE(frame_->Create(NULL, "ProcessParamViewTest", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600)));
  }
  void Open() {
    ASSERT_TRUE(view_.Create(frame_, IDD_QVP_PROCESS_VIEW, 0x40001424 | WS_VISIBLE, 0x10F61,
                             AFX_IDW_CONTROLBAR_FIRST + 33));
    view_.SetMaster(&master_, &keys_);
    ASSERT_EQ(0, view_.InitProcessParamView(folder_.c_str()));
    view_.MoveWindow(0, 0, 420, 500);
    frame_->ShowWindow(SW_SHOW);
    PumpUntil([] { return false; }, 30);
  }
  void TearDown() override {
    if (view_.GetSafeHwnd() != NULL) view_.DestroyWindow();
    if (paramView_.GetSafeHwnd() != NULL) paramView_.DestroyWindow();
    if (frame_ != nullptr) frame_->doc.RemoveView(&hintView_);
    if (frame_ != nullptr && frame_->GetSafeHwnd() != NULL) frame_->DestroyWindow();
    mastertest::MasterSetTest::TearDown();
  }

  // The DATA of the record "<code>$<name>", or "<none>".
  std::string Data(const char* code, const char* name) {
    void* p = nullptr;
    const std::string key = std::string(code) + "$" + name;
    if (!keys_.Lookup(QVM_PROCESSPARAM, key.c_str(), p) || !p) return "<none>";
    return QVFieldString(static_cast<_processparam*>(p)->DATA);
  }
  int RecordsOf(const char* code) {
    int n = 0;
    for (int i = 0; i < master_.m_processparam.GetCount(); ++i)
      if (QVFieldString(master_.m_processparam.GetAt(i)->PROCESSPARAMCODE) == code) ++n;
    return n;
  }
  std::string SelectedItem() {
    CString s;
    const int n = view_.Codes().GetCurSel();
    if (n >= 0) view_.Codes().GetLBText(n, s);
    return (LPCSTR)s;
  }
  template <class T>
  static std::string Bytes(const CQShmTable<T>& t) {
    return std::string(reinterpret_cast<const char*>(t.GetData()), sizeof(T) * static_cast<size_t>(t.GetCount()));
  }
  // Runs the code dialog of a button with the script filling it, then OK.
  void RunDialog(UINT nButton, const char* caption, const char* code, const char* name, bool copy) {
    view_.caption = caption;
    view_.script = [=](HWND h) {
      if (code != nullptr) SetDlgItemTextA(h, IDC_QVPP_CODE, code);
      if (name != nullptr) SetDlgItemTextA(h, IDC_QVPP_NAME, name);
      if (copy) ClickDialogButton(h, IDC_QVPP_COPY);
      ClickDialogButton(h, IDOK);
      if (IsWindow(h) && IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
    };
    view_.SendMessage(WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), 0);
  }
  // Types a text into a value cell's editor and leaves the cell.
  BOOL Edit(const char* name, const char* text) {
    const int r = view_.Model().RowOfKey((std::string((LPCSTR)view_.CurrentCode()) + "$" + name).c_str());
    if (r < 0) return FALSE;
    CQParamGrid& g = view_.Grid();
    g.SetCurrentCell(static_cast<DWORD>(r), 2);
    CGXControl* p = g.GetControl(static_cast<DWORD>(r), 2);
    if (p == nullptr) return FALSE;
    p->SetActive(TRUE);
    p->SetValue(text);
    p->SetModify(TRUE);
    return g.SetCurrentCell(r == 1 ? 2 : 1, 2);
  }
  void ResetFlags() {
    *master_.m_processparam.m_pModified = 0;
    *master_.m_processparamname.m_pModified = 0;
  }

  CShellFrame* frame_ = nullptr;
  CHintView hintView_;
  CTestProcessWnd view_;
  CParamWnd paramView_;
};

TEST_F(ProcessParamViewTest, OpensOnTheFirstCodeAndStoresItsMissingDefaults) {
  Open();
  EXPECT_EQ("A1", std::string((LPCSTR)view_.CurrentCode()));
  EXPECT_EQ("A1:Alpha", SelectedItem());
  EXPECT_EQ(2, view_.Codes().GetCount());
  EXPECT_EQ(4, view_.Model().RowCount());
  EXPECT_EQ(static_cast<DWORD>(4), view_.Grid().GetRowCount());
  EXPECT_EQ("5", Data("A1", "PP_A"));
  EXPECT_EQ("abc", Data("A1", "PP_C")) << "a row without record takes its default, stored for the code";
  EXPECT_EQ(4, RecordsOf("A1"));
  // The choice list is found by the NAME part of the key: position 2 of the sort order.
  const int r = view_.Model().RowOfKey("A1$PP_PRISCDLOTSELORDER1");
  ASSERT_GT(r, 0);
  EXPECT_EQ(QVPE_COMBO_ZERO, view_.Model().Row(r).editor);
  EXPECT_EQ("2", std::string((LPCSTR)view_.Grid().GetValueRowCol(static_cast<DWORD>(r), 2)));
  EXPECT_FALSE(view_.HasPendingEdits());
  EXPECT_TRUE(view_.CheckInvariants());
}

// Add with the box clear gives the new code every default; with the box ticked (Copy) the
// values of the current code. Each sends one hint 1006 and sets both tables' flags.
TEST_F(ProcessParamViewTest, AddTakesDefaultsAndCopyTakesTheCurrentValues) {
  Open();
  ResetFlags();
  {
    Boxes boxes;
    RunDialog(IDC_QVPP_ADD, "新規工程パラメータ追加", "C3", "Gamma", false);
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
  }
  EXPECT_EQ(0, view_.nLastMode);
  EXPECT_EQ(4, RecordsOf("C3"));
  const char* defaults[] = {"3", "1", "abc", "9"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(defaults[i], Data("C3", kNames[i])) << kNames[i];
  void* p = nullptr;
  ASSERT_TRUE(keys_.Lookup(QVM_PROCESSPARAM, "C3$PP_D", p));
  EXPECT_EQ(0, static_cast<_processparam*>(p)->DATAMIN);
  EXPECT_EQ(9, static_cast<_processparam*>(p)->DATAMAX) << "the definition's bounds";
  EXPECT_EQ("C3", std::string((LPCSTR)view_.CurrentCode()));
  EXPECT_EQ("C3:Gamma", SelectedItem());
  ASSERT_EQ(1u, hintView_.hints.size());
  EXPECT_EQ(LPARAM(777), hintView_.hints[0].first);
  EXPECT_EQ(1006, hintView_.hints[0].second);
  EXPECT_EQ(1, *master_.m_processparam.m_pModified);
  EXPECT_EQ(1, *master_.m_processparamname.m_pModified);
  EXPECT_TRUE(view_.CheckInvariants());

  // Back to A1, then a copy of it under D4.
  view_.Codes().SelectString(-1, "A1:");
  view_.OnCodeSelChange();
  ASSERT_EQ("A1", std::string((LPCSTR)view_.CurrentCode()));
  ResetFlags();
  RunDialog(IDC_QVPP_ADD, "新規工程パラメータ追加", "D4", "Delta", true);
  EXPECT_EQ(3, view_.nLastMode) << "the ticked box makes the Add a Copy";
  for (const char* name : kNames) EXPECT_EQ(Data("A1", name), Data("D4", name)) << name;
  EXPECT_EQ("5", Data("D4", "PP_A"));
  EXPECT_EQ("D4:Delta", SelectedItem());
  EXPECT_EQ(2u, hintView_.hints.size());
  EXPECT_EQ(1, *master_.m_processparam.m_pModified);
  EXPECT_TRUE(view_.CheckInvariants());
}

// Edit moves every record of the code and renames its name record; a change of the name alone
// leaves PROCESSPARAM as it was, byte for byte.
TEST_F(ProcessParamViewTest, EditMovesTheCodesRecordsAndANameChangeLeavesThemAlone) {
  Open();
  const std::string before = Data("A1", "PP_A") + Data("A1", "PP_C");
  RunDialog(IDC_QVPP_EDIT, "工程パラメータ編集", "A9", nullptr, false);
  EXPECT_EQ(0, RecordsOf("A1"));
  EXPECT_EQ(4, RecordsOf("A9"));
  EXPECT_EQ(before, Data("A9", "PP_A") + Data("A9", "PP_C"));
  EXPECT_FALSE(view_.Names().Contains("A1"));
  _processparamname rec;
  ASSERT_TRUE(view_.Names().Lookup("A9", rec));
  EXPECT_EQ("Alpha", std::string(rec.PROCESSPARAMNAME));
  EXPECT_EQ("kept", std::string(rec.COMMENTS)) << "the 33 bytes from offset 50 stay";
  EXPECT_EQ("A9:Alpha", SelectedItem());
  EXPECT_EQ(1u, hintView_.hints.size());

  const std::string table = Bytes(master_.m_processparam);
  RunDialog(IDC_QVPP_EDIT, "工程パラメータ編集", nullptr, "Alpha 2", false);
  EXPECT_EQ(table, Bytes(master_.m_processparam));
  ASSERT_TRUE(view_.Names().Lookup("A9", rec));
  EXPECT_EQ("Alpha 2", std::string(rec.PROCESSPARAMNAME));
  EXPECT_EQ("A9:Alpha 2", SelectedItem());
  EXPECT_TRUE(view_.CheckInvariants());
}

// Delete asks 8401; the first code of the sorted list becomes current. Deleting the last code
// leaves no code: the defaults on the button face, Edit and Delete disabled.
TEST_F(ProcessParamViewTest, DeleteRemovesTheCodeAndTheLastCodeLeavesNone) {
  Open();
  {
    Boxes boxes;
    boxes.answers = {IDCANCEL};
    view_.OnProcessParamBtnDelete();
    ASSERT_EQ(1u, boxes.texts.size());
    EXPECT_EQ("工程パラメータ[A1:Alpha]を削除します\nよろしいですか？", boxes.texts[0]);
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION), boxes.types[0]);
    EXPECT_EQ(4, RecordsOf("A1")) << "Cancel deletes nothing";
  }
  {
    Boxes boxes;
    view_.OnProcessParamBtnDelete();
  }
  EXPECT_EQ(0, RecordsOf("A1"));
  EXPECT_FALSE(view_.Names().Contains("A1"));
  EXPECT_EQ("B2", std::string((LPCSTR)view_.CurrentCode()));
  EXPECT_EQ("B2:Beta", SelectedItem());
  EXPECT_EQ(1u, hintView_.hints.size());
  EXPECT_TRUE(view_.CheckInvariants());
  {
    Boxes boxes;
    view_.OnProcessParamBtnDelete();
  }
  EXPECT_EQ(0, master_.m_processparamname.GetCount());
  EXPECT_EQ(0, master_.m_processparam.GetCount());
  EXPECT_EQ(0, view_.Codes().GetCount());
  EXPECT_TRUE(view_.CurrentCode().IsEmpty());
  EXPECT_FALSE(view_.GetDlgItem(IDC_QVPP_EDIT)->IsWindowEnabled());
  EXPECT_FALSE(view_.GetDlgItem(IDC_QVPP_DELETE)->IsWindowEnabled());
  EXPECT_TRUE(view_.GetDlgItem(IDC_QVPP_ADD)->IsWindowEnabled());
  // The defaults are shown, and nothing is stored for the empty code.
  ASSERT_EQ(4, view_.Model().RowCount());
  const int r = view_.Model().RowOfKey("$PP_C");
  ASSERT_GT(r, 0);
  EXPECT_EQ("abc", std::string((LPCSTR)view_.Grid().GetValueRowCol(static_cast<DWORD>(r), 2)));
  CGXStyle style;
  view_.Grid().ComposeStyleRowCol(static_cast<DWORD>(r), 2, &style);
  EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), style.GetInterior().GetColor());
  EXPECT_EQ(0, master_.m_processparam.GetCount());
  EXPECT_EQ(2u, hintView_.hints.size());
  EXPECT_TRUE(view_.CheckInvariants());
}

// The checks of dialog 172, each through the real dialog: the message and where the focus
// goes; a refused input keeps the dialog open.
TEST_F(ProcessParamViewTest, CodeDialogChecks) {
  Open();
  CQProcessParamName names;
  names.Build(keys_);
  const struct {
    int mode;
    const char* code;
    const char* name;
    const char* message;  // nullptr: accepted
    int focus;
  } cases[] = {
      {0, "", "x", "パラメータ選択コードを入力してください。", IDC_QVPP_CODE},
      {0, "   ", "x", "パラメータ選択コードを入力してください。", IDC_QVPP_CODE},
      {0, "A:1", "x", ":' , '$' は使用できません。", IDC_QVPP_CODE},
      {0, "A$1", "x", ":' , '$' は使用できません。", IDC_QVPP_CODE},
      {0, "C3", "x$y", ":' , '$' は使用できません。", IDC_QVPP_NAME},
      {0, "B2", "x", "同一のパラメータ選択コードが既に登録されています。", IDC_QVPP_CODE},
      {0, " B2 ", "x", "同一のパラメータ選択コードが既に登録されています。", IDC_QVPP_CODE},
      {0, "C3", "", nullptr, 0},
      {1, "A1", "Alpha", "データは変更されていません。", IDC_QVPP_CODE},
      {1, "A1", " Alpha ", "データは変更されていません。", IDC_QVPP_CODE},
      {1, "B2", "Alpha", "同一のパラメータ選択コードが既に登録されています。", IDC_QVPP_CODE},
      {1, "A1", "Name:2", ":' , '$' は使用できません。", IDC_QVPP_NAME},
      {1, "A1", "Alpha2", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + " code '" + c.code + "' name '" + c.name + "'");
    CQProcessParamDlg dlg(&view_);
    dlg.m_nMode = c.mode;
    dlg.m_pNames = &names;
    dlg.m_strCurrent = "A1";
    if (c.mode == 1) {
      ASSERT_TRUE(names.Lookup("A1", dlg.m_rec));
    }
    Boxes boxes;
    int nFocus = 0;
    const INT_PTR n = RunModalScript(c.mode == 0 ? "新規工程パラメータ追加" : "工程パラメータ編集",
                                     [&] { return dlg.DoModal(); },
                                     [&](HWND h) {
                                       SetDlgItemTextA(h, IDC_QVPP_CODE, c.code);
                                       SetDlgItemTextA(h, IDC_QVPP_NAME, c.name);
                                       ClickDialogButton(h, IDOK);
                                       if (!boxes.texts.empty()) {
                                         nFocus = GetDlgCtrlID(GetFocus());
                                         ClickDialogButton(h, IDCANCEL);
                                       }
                                     });
    if (c.message == nullptr) {
      EXPECT_EQ(IDOK, n);
      EXPECT_TRUE(boxes.texts.empty());
      CString code(c.code), name(c.name);
      code.Trim();
      name.Trim();
      EXPECT_EQ(std::string((LPCSTR)code), QVFieldString(dlg.m_rec.PROCESSPARAMCODE));
      EXPECT_EQ(std::string((LPCSTR)name), QVFieldString(dlg.m_rec.PROCESSPARAMNAME));
    } else {
      EXPECT_EQ(IDCANCEL, n);
      EXPECT_EQ(std::vector<std::string>{c.message}, boxes.texts);
      ASSERT_FALSE(boxes.types.empty());
      EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), boxes.types[0]);
      EXPECT_EQ(c.focus, nFocus);
    }
  }
}

// The code edit takes 16 characters, the name 32; mode 2 asks 8205 and ends with Cancel on
// Cancel; with no current code the copy box of an Add is cleared and disabled.
TEST_F(ProcessParamViewTest, CodeDialogLimitsDeleteQuestionAndCopyBox) {
  Open();
  {
    CQProcessParamDlg dlg(&view_);
    dlg.m_nMode = 0;
    std::string typed;
    BOOL bCopyEnabled = FALSE;
    RunModalScript("新規工程パラメータ追加", [&] { return dlg.DoModal(); }, [&](HWND h) {
      HWND hCode = GetDlgItem(h, IDC_QVPP_CODE);
      for (int i = 0; i < 17; ++i) SendMessageA(hCode, WM_CHAR, 'A' + i, 1);
      typed = DialogItemText(h, IDC_QVPP_CODE);
      bCopyEnabled = IsWindowEnabled(GetDlgItem(h, IDC_QVPP_COPY));
      ClickDialogButton(h, IDCANCEL);
    });
    EXPECT_EQ("ABCDEFGHIJKLMNOP", typed) << "a 17th character cannot be typed";
    EXPECT_FALSE(bCopyEnabled) << "no current code: nothing to copy";
  }
  for (int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    CQProcessParamDlg dlg(&view_);
    dlg.m_nMode = 2;
    dlg.m_strCurrent = "A1";
    dlg.m_rec = NameRecord("A1", "Alpha");
    Boxes boxes;
    boxes.answers = {answer};
    BOOL bEditsEnabled = TRUE;
    const INT_PTR n = RunModalScript("工程パラメータ削除", [&] { return dlg.DoModal(); }, [&](HWND h) {
      bEditsEnabled = IsWindowEnabled(GetDlgItem(h, IDC_QVPP_CODE)) || IsWindowEnabled(GetDlgItem(h, IDC_QVPP_NAME));
      ClickDialogButton(h, IDOK);
    });
    EXPECT_FALSE(bEditsEnabled);
    ASSERT_EQ(1u, boxes.texts.size());
    EXPECT_EQ("工程パラメータ[A1]を削除します\nよろしいですか？", boxes.texts[0]);
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION), boxes.types[0]);
    EXPECT_EQ(answer == IDOK ? IDOK : IDCANCEL, n);
  }
}

// A row without record and default is dropped while reading (no box); during a code
// operation one box names it with its key and the definition's path, and it is skipped.
TEST_F(ProcessParamViewTest, ARowWithoutRecordOrDefault) {
  const std::string def = std::string(kDef).insert(std::string(kDef).rfind('}'), "R,無い,PP_E,TEXT\n");
  WriteText(folder_ + "\\ParamProc7.qvd", def.c_str());
  {
    Boxes boxes;
    Open();
    EXPECT_TRUE(boxes.texts.empty());
  }
  EXPECT_EQ(4, view_.Model().RowCount());
  Boxes boxes;
  RunDialog(IDC_QVPP_ADD, "新規工程パラメータ追加", "C3", "Gamma", false);
  const std::string path = folder_ + "\\ParamProc7.qvd";
  ASSERT_EQ(1u, boxes.texts.size());
  EXPECT_EQ("パラメータのデフォルト値[PP_E:C3$PP_E]が存在しません。\n［定義ファイル：" + path + "］\n", boxes.texts[0]);
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONINFORMATION), boxes.types[0]);
  EXPECT_EQ(4, RecordsOf("C3"));
  EXPECT_EQ("<none>", Data("C3", "PP_E"));
  EXPECT_TRUE(view_.CheckInvariants());
}

// Update writes DATA without checks or hint; the code switch with edits pending: Cancel keeps
// the old code, Yes saves first, No drops the edits.
TEST_F(ProcessParamViewTest, UpdateAndTheCodeSwitchWithEdits) {
  Open();
  ResetFlags();
  ASSERT_TRUE(Edit("PP_C", "xyz"));
  ASSERT_TRUE(view_.HasPendingEdits());
  view_.UpdateButtons();  // as the idle update does
  EXPECT_TRUE(view_.GetDlgItem(IDC_QVPP_UPDATE)->IsWindowEnabled());
  view_.OnProcessParamBtnUpdate();
  EXPECT_EQ("xyz", Data("A1", "PP_C"));
  EXPECT_EQ(1, *master_.m_processparam.m_pModified);
  EXPECT_TRUE(hintView_.hints.empty());
  EXPECT_FALSE(view_.HasPendingEdits());

  // Each case edits A1's PP_C to "one" and then picks B2.
  const struct {
    int answer;
    const char* code;    // current afterwards
    const char* stored;  // A1$PP_C afterwards
  } cases[] = {{IDCANCEL, "A1", "xyz"}, {IDNO, "B2", "xyz"}, {IDYES, "B2", "one"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    if (view_.CurrentCode() != "A1") {
      view_.Codes().SelectString(-1, "A1:");
      view_.OnCodeSelChange();
    }
    ASSERT_EQ("A1", std::string((LPCSTR)view_.CurrentCode()));
    ASSERT_FALSE(view_.HasPendingEdits());
    ASSERT_TRUE(Edit("PP_C", "one"));
    Boxes boxes;
    boxes.answers = {c.answer};
    view_.Codes().SelectString(-1, "B2:");
    view_.OnCodeSelChange();
    ASSERT_EQ(1u, boxes.texts.size());
    EXPECT_EQ("工程パラメータが変更されています。\nデータを保存しますか？", boxes.texts[0]);
    EXPECT_EQ(c.code, std::string((LPCSTR)view_.CurrentCode()));
    EXPECT_EQ(std::string(c.code) + (c.code[0] == 'A' ? ":Alpha" : ":Beta"), SelectedItem());
    EXPECT_EQ(c.stored, Data("A1", "PP_C"));
    EXPECT_EQ(c.answer == IDCANCEL, view_.HasPendingEdits() != FALSE);
    if (c.answer == IDCANCEL) {
      // The close question's No undoes the edit.
      boxes.answers = {IDNO};
      EXPECT_EQ(1, view_.CloseProcessParamView());
      EXPECT_EQ("xyz", std::string((LPCSTR)view_.Model().Map().Lookup("A1$PP_C")->GetValue()));
      EXPECT_FALSE(view_.HasPendingEdits());
    }
    EXPECT_TRUE(view_.CheckInvariants());
  }
  EXPECT_TRUE(hintView_.hints.empty());
}

// A store that cannot grow a table: Add changes no table, shows the store's text once, and
// sends no hint and sets no flag, whichever of the two tables is full.
TEST_F(ProcessParamViewTest, RefusedGrowthChangesNothing) {
  Open();
  for (int full = 0; full < 2; ++full) {
    SCOPED_TRACE(full == 0 ? "PROCESSPARAMNAME full" : "PROCESSPARAM full");
    CString err;
    if (full == 1) {
      // Room for a name record; PROCESSPARAM exactly full.
      ASSERT_EQ(0, master_.GrowTable("PROCESSPARAMNAME", master_.m_processparamname.GetCount() + 4, err)) << (LPCSTR)err;
      keys_.Rebuild(QVM_PROCESSPARAMNAME);
      FillToCapacity(master_.m_processparam, mastertest::ProcessParam("Z9", "PP_Z", "0"));
    } else {
      ASSERT_EQ(master_.m_processparamname.GetCount(), master_.m_processparamname.GetCapacity());
    }
    view_.ReloadParameters();
    ResetFlags();
    const std::string names = Bytes(master_.m_processparamname), params = Bytes(master_.m_processparam);
    const size_t nHints = hintView_.hints.size();
    Boxes boxes;
    FailNextGrowth();
    RunDialog(IDC_QVPP_ADD, "新規工程パラメータ追加", "C3", "Gamma", false);
    QVResetMapFileApi();  // the store's file calls work again
    EXPECT_EQ(names, Bytes(master_.m_processparamname));
    EXPECT_EQ(params, Bytes(master_.m_processparam));
    ASSERT_EQ(1u, boxes.texts.size()) << "the store's error, once";
    EXPECT_FALSE(boxes.texts[0].empty());
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), boxes.types[0]);
    EXPECT_EQ(nHints, hintView_.hints.size());
    EXPECT_EQ(0, *master_.m_processparam.m_pModified);
    EXPECT_EQ(0, *master_.m_processparamname.m_pModified);
    EXPECT_FALSE(view_.Names().Contains("C3"));
    EXPECT_EQ("A1", std::string((LPCSTR)view_.CurrentCode()));
    EXPECT_TRUE(view_.CheckInvariants());
  }
}

// The pass alone over a larger table: an edit to a code that already had some of the rows
// leaves exactly one record per row, the moved ones.
TEST_F(ProcessParamViewTest, EditOntoACodeHoldingRowsLeavesOneRecordPerRow) {
  Open();
  CQProcessParamCodes codes(master_, keys_, (folder_ + "\\ParamProc7.qvd").c_str(),
                            (folder_ + "\\InitParamProc7.qvd").c_str());
  // B2 holds PP_A; A1 moves onto B2 (the names are not touched by the pass alone).
  ASSERT_EQ(1, codes.RekeyProcessParams("A1", "B2", QVPP_MODE_EDIT));
  EXPECT_EQ(0, RecordsOf("A1"));
  EXPECT_EQ(4, RecordsOf("B2"));
  EXPECT_EQ("5", Data("B2", "PP_A")) << "A1's value replaced B2's";
  EXPECT_EQ(1, codes.LastCounts().nRemoved);
  EXPECT_EQ(4, codes.LastCounts().nOverwritten);
  // A definition that cannot be read changes nothing.
  CQProcessParamCodes missing(master_, keys_, (folder_ + "\\none.qvd").c_str(), (folder_ + "\\none2.qvd").c_str());
  const std::string params = Bytes(master_.m_processparam);
  Boxes boxes;
  EXPECT_EQ(0, missing.RekeyProcessParams("B2", "Q1", QVPP_MODE_EDIT));
  EXPECT_EQ(params, Bytes(master_.m_processparam));
  ASSERT_EQ(1u, boxes.texts.size());
  EXPECT_NE(std::string::npos, boxes.texts[0].find("工程パラメータ定義["));
}

TEST(ProcessParamLayout, ButtonsColumnComboAndFrame) {
  const QVProcessParamLayout l = CProcessParamWnd::Layout(400, 500, 12, 80);
  EXPECT_EQ(CRect(400 - 5 - 50, 500 - 5 - 14, 395, 495), l.rcUpdate);
  EXPECT_EQ(l.rcUpdate.left - 5, l.rcClose.right);
  EXPECT_EQ(l.rcAdd.bottom + 5, l.rcEdit.top);
  EXPECT_EQ(l.rcEdit.bottom + 5, l.rcDelete.top);
  EXPECT_EQ(CRect(23, 19, 103, 31), l.rcCodeLabel);
  EXPECT_EQ(108, l.rcCodes.left);
  EXPECT_EQ(l.rcAdd.left - 5, l.rcCodes.right);
  EXPECT_EQ(CRect(18, 14 * 3 + 34, 395, l.rcUpdate.top - 5), l.rcFrame);
  // Below the minimum the layout keeps 250 x 200.
  const QVProcessParamLayout m = CProcessParamWnd::Layout(10, 10, 12, 80);
  EXPECT_EQ(245, m.rcUpdate.right);
  EXPECT_EQ(195, m.rcUpdate.bottom);
}

// Picture: the view docked at the frame's left edge beside the Parameter View.
TEST_F(ProcessParamViewTest, PictureDockedBesideTheParameterView) {
  ASSERT_TRUE(paramviewtest::WriteDefs(folder_, paramviewtest::kSched, paramviewtest::kGantt, paramviewtest::kGraph));
  frame_->MoveWindow(0, 0, 1060, 600);
  frame_->EnableDocking(CBRS_ALIGN_ANY);
  ASSERT_TRUE(paramView_.Create(frame_, IDD_QVP_PARAM_VIEW, 0x40001424 | WS_VISIBLE, 0x10F61,
                                AFX_IDW_CONTROLBAR_FIRST + 32));
  paramView_.SetMaster(&master_, &keys_);
  ASSERT_EQ(0, paramView_.InitParamView(folder_.c_str()));
  paramView_.SetWindowText("Parameter View");
  Open();
  view_.SetWindowText("Process Parameter View");
  paramView_.EnableDocking(CBRS_ALIGN_ANY);
  view_.EnableDocking(CBRS_ALIGN_ANY);
  frame_->DockControlBarEx(&paramView_, AFX_IDW_DOCKBAR_LEFT, 1, 1, 0.5f, CParamWnd::TITLE_WIDTH);
  frame_->DockControlBarEx(&view_, AFX_IDW_DOCKBAR_LEFT, 2, 1, 0.5f, CProcessParamWnd::TITLE_WIDTH);
  frame_->RecalcLayout();
  PumpUntil([] { return false; }, 50);
  for (CWnd* p : {static_cast<CWnd*>(&paramView_), static_cast<CWnd*>(&view_)}) {
    CRect rc;
    p->GetClientRect(&rc);
    p->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
  }
  paramView_.ShowViewParameters(2);
  frame_->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
  PumpUntil([] { return false; }, 150);
  CRect rcParam, rcProcess;
  paramView_.GetWindowRect(&rcParam);
  view_.GetWindowRect(&rcProcess);
  EXPECT_TRUE(paramView_.IsWindowVisible() && view_.IsWindowVisible());
  EXPECT_FALSE(CRect().IntersectRect(&rcParam, &rcProcess)) << "side by side, not on top of each other";
  QvImage shot;
  ASSERT_TRUE(QvDrawWindow(frame_->m_hWnd, shot, true));
  EXPECT_TRUE(QvMatchesGolden(shot, std::string(QV_PARAM_GOLDEN) + "/process-view-docked.bmp", 8, 40));
}

}  // namespace processparamtest

namespace processparamtest {

// Registered, the view answers the shell's hooks of pane 32770: the toggle hides and shows
// it, the reload reaches it, and its pending edits are the shell's unsaved-input answer.
TEST_F(ProcessParamViewTest, ThePaneAnswersTheShellsHooks) {
  QVRegisterProcessParamView();
  Boxes boxes;  // without the application's folder the definition is missing: 8304
  IQVPane* pPane = QVPaneOf(QVPANE_PROCESS_PARAMS, frame_);
  ASSERT_NE(nullptr, pPane);
  CWnd* pBar = nullptr;
  for (CWnd* p = frame_->GetWindow(GW_CHILD); p != nullptr; p = p->GetWindow(GW_HWNDNEXT)) {
    CString s;
    p->GetWindowText(s);
    if (s == "Process Parameter View") pBar = p;
  }
  ASSERT_NE(nullptr, pBar);
  frame_->ShowWindow(SW_SHOW);
  frame_->ShowControlBar(static_cast<CControlBar*>(pBar), TRUE, FALSE);
  EXPECT_TRUE(pBar->IsWindowVisible());
  EXPECT_TRUE(QVHookTogglePane(QVPANE_PROCESS_PARAMS, "工程パラメータビュー"));
  EXPECT_FALSE(pBar->IsWindowVisible());
  EXPECT_TRUE(QVHookTogglePane(QVPANE_PROCESS_PARAMS, "工程パラメータビュー"));
  EXPECT_TRUE(pBar->IsWindowVisible());
  EXPECT_TRUE(QVHookReloadProcessParamView());
  EXPECT_FALSE(QVHookProcessParamViewModified());
  for (const std::string& t : boxes.texts) EXPECT_EQ(std::string::npos, t.find("not available")) << t;
  QVReleasePanes();
  QVRegisterPane(QVPANE_PROCESS_PARAMS, NULL);
}

}  // namespace processparamtest
