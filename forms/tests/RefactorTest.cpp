// The code changes (33195, 33205, 33206) and deletions with related records (33204, 33208) of
// the grid forms, sent as WM_COMMAND to a form in a real window over a small master and plan
// set (separator ":"), with the code dialog (207) driven inside its modal loop; the related-
// master removal dialog (210) with its confirmations answered on screen; the follow-up of a
// master change; and a picture of each dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CDlgRemoveMaster.h"
#include "CQDlgRefactor.h"
#include "CQGridCtl.h"
#include "CQHint.h"
#include "CQItemF.h"
#include "CQResourceForms.h"
#include "CQRoutingForms.h"
#include "CQVelkd.h"
#include "DialogsTestSupport.h"
#include "QVFormApply.h"
#include "QVGridStart.h"
#include "QVHooks.h"
#include "QVMasterFollowUp.h"
#include "QVRefactorCommands.h"
#include "QVRefactorRes.h"
#include "QVShell.h"
#include "QvMiniSets.h"
#include "QvTestImage.h"
#include "WinModalScript.h"

// A view of the refactoring tests that writes down the hints of kind 1001..1006 it receives.
class CRefactorHintView : public CView {
  DECLARE_DYNCREATE(CRefactorHintView)
public:
  // Static because the framework creates the view from its runtime class, which leaves no place to
  // hand in a pointer. The fixture sets it in SetUp and clears it in TearDown; while it is NULL
  // nothing is written down.
  static std::vector<std::string>* s_pEvents;
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
    // A NULL result means the update carries no hint of ours, for example a plain redraw of the
    // views, and it is left out of the events.
    if (CQHint* p = QVHintOf(lHint, pHint))
      if (s_pEvents) s_pEvents->push_back("hint " + std::to_string(p->kind));
  }
};
IMPLEMENT_DYNCREATE(CRefactorHintView, CView)
std::vector<std::string>* CRefactorHintView::s_pEvents = NULL;

namespace refactortest {

using storetest::SetText;

std::string GoldenPath(const char* name) { return QvWindowsPath(std::string(QV_FORMS_GOLDEN) + "/" + name); }

// Reads a fixed-size code field of a record. Such a field may be full to its last byte with no
// terminator, so the length is bounded by the array: four characters in a char[4] give exactly
// those four.
template <size_t N>
std::string S(const char (&f)[N]) {
  return std::string(f, strnlen(f, N));
}

// Answers the message boxes from a queue (IDOK when it is empty) and lets every dialog show,
// except those whose template has a queued answer; records what it saw.
class Prompts {
public:
  struct Seen {
    bool bBox;
    std::string text, caption;
    UINT nType, nTemplate;
  };
  // Installs the hook and remembers the one before it, which the destructor puts back. Objects
  // must therefore end in the reverse order of their creation, as local variables do. In the order
  // deletion test a second object is made while the first still lives, and it takes over the boxes
  // from then on.
  Prompts() { m_pfnPrev = AfxSetPromptHook(&Hook, this, &m_pPrev); }
  ~Prompts() { AfxSetPromptHook(m_pfnPrev, m_pPrev); }
  void Box(int n) { boxes.push_back(n); }
  std::map<UINT, int> dialogs;
  std::deque<int> boxes;
  std::vector<Seen> seen;
  // Only the message boxes, in the order shown. Dialogs are recorded in seen as well but are left
  // out here, so an index into this list counts boxes alone.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> v;
    for (const Seen& s : seen)
      if (s.bBox) v.push_back(s.text);
    return v;
  }

private:
  // Static because the hook is a plain function; the object comes back through the context
  // pointer. A prompt is recorded before its answer is chosen, so prompts answered by default are
  // recorded too.
  static int Hook(const AFX_PROMPT& p, void* pContext) {
    Prompts* self = static_cast<Prompts*>(pContext);
    const bool bBox = p.nKind == AFX_PROMPT_MESSAGEBOX;
    self->seen.push_back({bBox, p.lpszText ? p.lpszText : "", p.lpszCaption ? p.lpszCaption : "", p.nType,
                          p.nIDTemplate});
    // A dialog with an entry in the map is answered at once with that result and never shows. Any
    // other dialog runs normally, which the tests need for dialogs 207, 210 and 154.
    if (!bBox) {
      auto it = self->dialogs.find(p.nIDTemplate);
      return it != self->dialogs.end() ? it->second : AFX_PROMPT_DEFAULT;
    }
    if (self->boxes.empty()) return IDOK;
    const int n = self->boxes.front();
    self->boxes.pop_front();
    return n;
  }
  AFX_PROMPT_HOOK m_pfnPrev = NULL;
  void* m_pPrev = NULL;
};

// The shell of the forms' frame: records the planning runs among the hints a view saw.
class CShellFrame : public CFrameWnd, public QVShell {
public:
  std::vector<std::string>* pEvents = NULL;
  // Writes code and origin in one line, such as "plan 4 1", and reports success without planning
  // anything. It writes to the same list as the hint view, so a test sees whether a reload came
  // before or after the run.
  BOOL RunPlanning(int nCode, QVPlanOrigin origin) override {
    if (pEvents) pEvents->push_back("plan " + std::to_string(nCode) + " " + std::to_string(origin));
    return TRUE;
  }
  CFrameWnd* OpenView(UINT) override { return NULL; }
  QVJumpResult JumpToView(UINT, LPCSTR) override { return QVJUMP_NONE; }
  void FindJob(UINT, LPCSTR) override {}
  void ShowInTimeView(UINT, LPCSTR, __time64_t) override {}
  BOOL ShowIn(UINT, const QVShowInWhat&) override { return FALSE; }
  BOOL NotAvailable(LPCSTR) override { return FALSE; }
  CVELKDoc* Document() override { return NULL; }
  BOOL IsExtensionContextOn() override { return FALSE; }
};

class CRefactorDoc : public CDocument, public QVFormStoreSource {
public:
  QVFormStore store;
  // Hands out a copy of the store. The copy holds pointers to the fixture's sets and keys, so the
  // forms work on the same records that the tests change and count.
  QVFormStore FormStore() override { return store; }
};

// Answers the confirmation dialog 154 ("確認") on screen: per question the check box and the
// button, from a queue; records the question texts.
struct ConfirmAnswer {
  bool bYes;
  bool bNoMore;
};
struct ConfirmScript {
  std::deque<ConfirmAnswer> answers;
  std::vector<std::string> asked;
};
// A timer callback gets no context of its own, so the running script is reached through this
// global. NULL turns the callback into a no-op, which is its state outside a walk.
ConfirmScript* g_pConfirm = NULL;
// Runs from the message loop of the modal dialog while the test waits inside it. The window
// property marks a question as answered: the timer may tick again before the window is gone, and
// without the mark a second answer would be taken from the queue for the same question.
void CALLBACK ConfirmTick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_pConfirm == NULL) return;
  HWND h = ::FindWindowA("#32770", "確認");
  if (h == NULL || !::IsWindowVisible(h) || ::GetPropA(h, "qv-answered")) return;
  ::SetPropA(h, "qv-answered", (HANDLE)1);
  g_pConfirm->asked.push_back(DialogItemText(h, 1361));
  // With the queue used up the answer is No without the check box, so an unexpected question
  // deletes nothing and still shows up in asked.
  ConfirmAnswer a = {false, false};
  if (!g_pConfirm->answers.empty()) {
    a = g_pConfirm->answers.front();
    g_pConfirm->answers.pop_front();
  }
  ::CheckDlgButton(h, 1165, a.bNoMore ? BST_CHECKED : BST_UNCHECKED);
  // The check box is set before this click because the button ends the question, and the dialog
  // can read the box only until then.
  ClickDialogButton(h, a.bYes ? IDOK : IDCANCEL);
}

// One row of a product structure: in is consumed to make out, within the structure of the end
// product final. Comp("M1", "C1", "F1") says that M1 goes into C1 as part of F1. The remaining
// fields stay zero.
_composition Comp(const char* in, const char* out, const char* final) {
  _composition r = {};
  SetText(r.INITEMCODE, in);
  SetText(r.OUTITEMCODE, out);
  SetText(r.FINALITEMCODE, final);
  SetText(r.EDITIONCODE, "E1");
  SetText(r.PROCESSCODE, "P10");
  return r;
}


// Fixture for the commands. It replaces the day log and the engine call by lists, opens the data
// and the forms in real frames, and offers the counting helpers that the tests compare with.
class Refactor : public dlgtest::DialogDataTest {
public:
  static void SetUpTestSuite() { QVStartGridComponent(); }

protected:
  void SetUp() override {
    dlgtest::DialogDataTest::SetUp();
    env_.log = [this](LPCSTR psz) { log_.push_back(psz); };
    // Stands in for waking the engine: the call is only noted, in the same list as the hints, so
    // its place after the reload can be checked.
    env_.resume = [this](CQVelkm*, CQVelkd*) { events_.push_back("resume"); };
    QVSetRefactorEnv(&env_);
    QVRegisterRefactorCommands();
    CRefactorHintView::s_pEvents = &events_;
  }
  // The frames go first, while the commands, the environment and the records their forms use still
  // exist. DestroyWindow also deletes the frame objects, so the pointers are dropped at once. The
  // walk test calls TearDown and SetUp itself for each case, so the pair has to be repeatable.
  void TearDown() override {
    for (CFrameWnd* f : frames_) f->DestroyWindow();
    frames_.clear();
    CRefactorHintView::s_pEvents = NULL;
    QVUnregisterRefactorCommands();
    QVSetRefactorEnv(NULL);
    dlgtest::DialogDataTest::TearDown();
  }

  // The shared mini plan set (P001 <- I001 <- M001; orders L1, L2 and L10; jobs of L1 and L10
  // coded "L1:001:P10:2:0003"; R1 with capabilities and both calendars) and what these tests
  // add: X001 made from M001 on R2, N001 without structure ordered as L3, Z001 and R9 last in
  // their tables, and lot quantities of L1, L10, L3 and L7 (L7 names no lot).
  void OpenPlan() {
    dlgtest::DialogRecords r;
    r.master = mastertest::MiniPlan();
    for (const char* item : {"N001", "Z001"}) r.master.items.push_back(mastertest::Item(item));
    r.master.compositions.push_back(Comp("M001", "X001", "X001"));
    r.master.resources.push_back(dlgtest::Res("R9"));
    r.master.abilities.push_back(dlgtest::Ability("X001", "R2", 1));
    r.master.orders.push_back(storetest::Order("L3", "N001"));
    for (const char* lot : {"L1", "L10", "L3", "L7"}) {
      _batchqty b = {};
      SetText(b.LOTCODE, lot);
      // Picks the item by the characters of the lot code. "L3" has '3' in second place and gives
      // N001. "L10" has a third character and gives X001. For "L1" and "L7" the third place is the
      // terminator, so both give P001, which is why the rename of P001 counts two lot quantities.
      SetText(b.ITEMCODE, lot[1] == '3' ? "N001" : lot[2] ? "X001" : "P001");
      r.master.batchQtys.push_back(b);
    }
    r.minJobs = 10;
    ASSERT_NO_FATAL_FAILURE(Open(r));
    _velksession session;
    // The session block is copied out, changed and written back. Setting the flag in the local
    // copy alone would change nothing in the set.
    master_.GetSessionBlock(&session);
    session.nWriteAccess = 1;
    master_.SetSessionBlock(&session);
    // A document normally deletes itself when its last view closes. This one is a member of the
    // fixture, so that must be switched off before any view is attached.
    doc_.m_bAutoDelete = FALSE;
    doc_.store.pMaster = &master_;
    doc_.store.pPlan = &plan_;
    doc_.store.pMasterKeys = &keys_;
    doc_.store.pPlanKeys = &planKeys_;
    // A view that writes down the hints, in a frame of its own over the document.
    CFrameWnd* f = new CFrameWnd;
    ASSERT_TRUE(f->Create(NULL, "hints", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 100)));
    CCreateContext context;
    context.m_pCurrentDoc = &doc_;
    context.m_pNewViewClass = RUNTIME_CLASS(CRefactorHintView);
    // The context ties the view to doc_, so the hints sent to the document's views reach it too.
    // It has its own frame and therefore sees them whichever form is open.
    f->CreateView(&context, AFX_IDW_PANE_FIRST);
    frames_.push_back(f);
  }

  // The form in a frame of its own titled as the program titles it, its current cell on the
  // first cell that shows the code.
  template <class F>
  F* OpenForm(const char* title, const char* code) {
    // The cast is right only if ClassOfKind returns the class F for its VIEW_KIND.
    return static_cast<F*>(OpenFormOf(F::VIEW_KIND, title, code));
  }
  // Kinds other than item and resource fall through to the lot quantity form. A further form needs
  // its own line here, or OpenForm would cast the wrong object.
  static CRuntimeClass* ClassOfKind(UINT nKind) {
    if (nKind == CQItemF::VIEW_KIND) return RUNTIME_CLASS(CQItemF);
    if (nKind == CQResourceF::VIEW_KIND) return RUNTIME_CLASS(CQResourceF);
    return RUNTIME_CLASS(CQBatchQty);
  }
  CQGridForm* OpenFormOf(UINT nKind, const char* title, const char* code) {
    CShellFrame* frame = new CShellFrame;
    frame->pEvents = &events_;
    // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that returns
    // void.
    EXPECT_TRUE(frame->Create(NULL, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 400)));
    CCreateContext context;
    context.m_pCurrentDoc = &doc_;
    context.m_pNewViewClass = ClassOfKind(nKind);
    CQGridForm* form = static_cast<CQGridForm*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
    frame->SetActiveView(form);
    frame->RecalcLayout();
    // Called by hand because the frame is built with Create and CreateView. The call would
    // otherwise come from the document template, which is not used here.
    form->OnInitialUpdate();
    frame->ShowWindow(SW_SHOWNORMAL);
    frames_.push_back(frame);
    CQGridCtl* grid = form->GetGrid();
    // Searches row by row and, within a row, from the left, comparing the whole shown text: "L1"
    // does not stop at "L10". The cell found becomes the current one, and the commands act on its
    // row. A code found nowhere fails the test but still returns the form.
    for (DWORD row = 1; row <= grid->GetRowCount(); ++row)
      for (DWORD col = 1; col <= grid->GetColCount(); ++col)
        if (grid->GetValueRowCol(row, col) == code) {
          grid->SetCurrentCell(row, col);
          return form;
        }
    ADD_FAILURE() << code << " is in no cell";
    return form;
  }

  // Puts the current cell on the column of the title in the current row, which shows text.
  void MoveToColumn(CQGridForm* form, const char* title, const char* text) {
    CQGridCtl* grid = form->GetGrid();
    DWORD row = 0, col = 0;
    ASSERT_TRUE(grid->GetCurrentCell(row, col));
    const int c = form->FindColumn(title);
    ASSERT_GT(c, 0) << title;
    ASSERT_TRUE(grid->SetCurrentCell(row, static_cast<DWORD>(c)));
    // Makes sure the cell really shows the misleading code. Otherwise the tests that expect this
    // text to be ignored would pass without having tested it.
    ASSERT_EQ(text, std::string(grid->GetValueRowCol(row, static_cast<DWORD>(c))));
  }

  // Sends the command as the menu would; the code dialog, when it shows, gets the text.
  void Command(CView* form, UINT nId, const char* newCode = nullptr) {
    // SendMessage returns only when the command has finished, including a modal dialog it opens.
    // That is why the code dialog has to be served by a script running inside its loop, while a
    // command without that dialog is simply sent.
    auto send = [&] { return (INT_PTR)form->SendMessage(WM_COMMAND, MAKEWPARAM(nId, 0), 0); };
    if (newCode == nullptr) {
      send();
      return;
    }
    RunModalScript("コードの変更", send, [&](HWND h) {
      ::SetDlgItemTextA(h, IDC_RF_CODE, newCode);
      ClickDialogButton(h, IDOK);
    });
  }

  // Without a control block the answer is false. Tests that expect no change clear the flag first,
  // since setting up the data may have left it on.
  bool DataChanged() {
    _velkcontrol* p = master_.GetControlBlock();
    return p && (p->nFlags & QV_FLAG_DATACHANGED);
  }
  void ClearDataChanged() {
    if (_velkcontrol* p = master_.GetControlBlock()) p->nFlags &= ~QV_FLAG_DATACHANGED;
  }

  // Counts the records whose field equals the code as a whole. The field is given as a member
  // pointer and its array length is deduced, so one function serves code fields of different
  // sizes.
  template <class T, size_t N>
  int Count(CQShmTable<T>& t, char (T::*field)[N], const char* code) {
    int n = 0;
    for (int i = 0; i < t.GetCount(); ++i) n += S(t.GetAt(i)->*field) == code;
    return n;
  }

  // Joins record count, modification counter (-1 when the table has none) and raw bytes of the
  // used records, table by table. Equal snapshots mean that no record was added, removed or
  // altered and no counter moved. The bytes are appended with their length because they contain
  // zeros.
  std::string Snapshot(CQVelkSet& set) {
    std::string s;
    for (int i = 0; i < set.GetTableCount(); ++i) {
      CQShmTableBase* t = set.GetTable(i);
      if (!t) continue;
      s += std::to_string(t->GetCount()) + ":" + std::to_string(t->m_pModified ? *t->m_pModified : -1) + ":";
      if (t->GetCount() > 0)
        s.append(static_cast<const char*>(t->m_pRecords), static_cast<size_t>(t->GetCount()) * t->m_nRecordSize);
    }
    return s;
  }

  CRefactorDoc doc_;
  std::vector<CFrameWnd*> frames_;
  QVRefactorEnv env_;
  std::vector<std::string> log_;
  // Hints, planning runs and engine calls share this one list, so a single comparison checks what
  // happened and in which order.
  std::vector<std::string> events_;
};

// ---- dialog 207 ----------------------------------------------------------------------------

struct DialogCase {
  const char* name;
  int kind;
  const char* oldCode;
  std::vector<std::pair<const char*, const char*>> steps;  // typed text, box it gives ("" none)
  INT_PTR result;
};

TEST_F(Refactor, CodeDialogRefusesExistingLongAndEmptyCodesAndLimitsTheEdit) {
  ASSERT_NO_FATAL_FAILURE(OpenPlan());
  const DialogCase cases[] = {
      {"the old item code", 0, "P001", {{"P001", "既に存在します。"}}, IDCANCEL},
      {"another item", 0, "P001", {{"I001", "既に存在します。"}, {"P009", ""}}, IDOK},
      {"an order's lot code", 1, "L1", {{"L10", "既に存在します。"}, {"L9", ""}}, IDOK},
      {"a resource", 2, "R1", {{"R2", "既に存在します。"}, {"R7", ""}}, IDOK},
      {"an old code already too long", 2, "RESOURCE-CODE-20C",
       {{"RESOURCE-CODE-20C", "文字数制限を超えています。"}, {"RESOURCE-CODE-2", ""}},
       IDOK},
      {"an empty code", 0, "P001", {{"", "コードを入力してください。"}}, IDCANCEL},
  };
  // Indexed by the kind of the dialog: 0 item, 1 lot, 2 resource.
  const char* labels[] = {"品目コード", "ロットコード", "資源コード"};
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prompts prompts;
    CQDlgRefactor dlg(c.kind, c.oldCode);
    dlg.m_pKeys = &keys_;
    std::vector<std::string> seenBoxes;
    const INT_PTR n = RunModalScript("コードの変更", [&] { return dlg.DoModal(); }, [&](HWND h) {
      EXPECT_EQ(labels[c.kind], DialogItemText(h, IDC_RF_LABEL));
      // Item codes may have 32 characters, the other two kinds 16. "RESOURCE-CODE-20C" has 17 and
      // is refused as too long, while "RESOURCE-CODE-2" with 15 passes.
      EXPECT_EQ(c.kind == 0 ? 32 : 16, (int)::SendDlgItemMessageA(h, IDC_RF_CODE, EM_GETLIMITTEXT, 0, 0));
      EXPECT_EQ(c.oldCode, DialogItemText(h, IDC_RF_CODE)) << "the edit starts with the old code";
      for (const auto& step : c.steps) {
        // The old code is kept as it is when the case types it again (the edit's limit does
        // not shorten a text set before it).
        if (strcmp(step.first, c.oldCode) != 0) ::SetDlgItemTextA(h, IDC_RF_CODE, step.first);
        // Counted before the click, so exactly one new box per refused text is required and an
        // additional one would fail.
        const size_t nBefore = prompts.Boxes().size();
        ClickDialogButton(h, IDOK);
        if (*step.second) {
          ASSERT_EQ(nBefore + 1, prompts.Boxes().size());
          EXPECT_EQ(step.second, prompts.Boxes().back());
          EXPECT_EQ("Quorvane", prompts.seen.back().caption);
          EXPECT_EQ((UINT)MB_ICONEXCLAMATION, prompts.seen.back().nType & MB_ICONMASK);
          EXPECT_TRUE(::IsWindowVisible(h)) << "a refusal keeps the dialog open";
        }
      }
      // After an accepted text the dialog is already gone. When the last step was refused it is
      // still open and has to be cancelled, which is why those cases expect IDCANCEL.
      if (::IsWindow(h) && ::IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
    });
    EXPECT_EQ(c.result, n);
    if (n == IDOK) {
      EXPECT_EQ(c.steps.back().first, std::string(dlg.m_strNewCode));
    }
  }
}

TEST_F(Refactor, PictureOfTheCodeDialog) {
  ASSERT_NO_FATAL_FAILURE(OpenPlan());
  CQDlgRefactor dlg(1, "L1");
  dlg.m_pKeys = &keys_;
  QvImage shot;
  RunModalScript("コードの変更", [&] { return dlg.DoModal(); }, [&](HWND h) {
    QvDrawWindow(h, shot, true);  // the client area: the caption's activation colour depends on the desktop
    ClickDialogButton(h, IDCANCEL);
  });
  EXPECT_TRUE(QvMatchesGolden(shot, GoldenPath("dlg-refactor.bmp"), 8, 200));
}

// ---- item and resource code changes ---------------------------------------------------------

TEST_F(Refactor, ItemRenameReachesEveryTableAfterPendingEditsWereAskedFor) {
  ASSERT_NO_FATAL_FAILURE(OpenPlan());
  CQItemF* form = OpenForm<CQItemF>("品目", "P001");
  // A pending edit in the form: dialog 164 is asked before the rename ("いいえ" drops it).
  form->Model().SetModified(TRUE);
  Prompts prompts;
  prompts.dialogs[164] = 2;
  Command(form, QVCMD_CHANGE_ITEM_CODE, "P009");

  bool asked164 = false;
  for (const auto& s : prompts.seen) asked164 = asked164 || (!s.bBox && s.nTemplate == 164);
  EXPECT_TRUE(asked164) << "the form's pending edits are asked for first";
  EXPECT_EQ(1, Count(master_.m_item, &_item::ITEMCODE, "P009"));
  EXPECT_EQ(0, Count(master_.m_item, &_item::ITEMCODE, "P001"));
  EXPECT_EQ(1, Count(master_.m_ability, &_ability::ITEMCODE, "P009"));
  EXPECT_EQ(1, Count(master_.m_composition, &_composition::OUTITEMCODE, "P009"));
  // Two rows, because both steps of the structure, I001 into P001 and M001 into I001, name P001 as
  // their end product. Only the first of them has it as its output.
  EXPECT_EQ(2, Count(master_.m_composition, &_composition::FINALITEMCODE, "P009"));
  EXPECT_EQ(1, Count(master_.m_order, &_order::ITEMCODE, "P009"));
  EXPECT_EQ(2, Count(plan_.m_job, &_job::ITEMCODE, "P009"));
  EXPECT_EQ(1, Count(plan_.m_itemplan, &_itemplan::ITEMCODE, "P009"));
  EXPECT_EQ(1, Count(plan_.m_stocksubinf, &_stocksubinf::ITEMCODE, "P009"));
  EXPECT_EQ(2, Count(master_.m_batchqty, &_batchqty::ITEMCODE, "P009"));
  ASSERT_EQ(1u, log_.size());
  EXPECT_EQ("品目コードの変更  [P001]を[P009]に変更しました。", log_[0]);
  // Hint 1005 goes out before the change is tried and 1003 is the reload after it. The tests in
  // which nothing changes see 1005 alone.
  EXPECT_EQ((std::vector<std::string>{"hint 1005", "hint 1003"}), events_);
  EXPECT_TRUE(DataChanged());
  EXPECT_TRUE(form->CheckInvariants());

  // The consumed item's rename changes the compositions' INITEMCODE.
  log_.clear();
  // The first rename's log line and hints are dropped. I001 is consumed in one row and produced in
  // another, so the second rename has to reach both columns.
  events_.clear();
  CQItemF* form2 = OpenForm<CQItemF>("品目", "I001");
  Command(form2, QVCMD_CHANGE_ITEM_CODE, "I009");
  EXPECT_EQ(1, Count(master_.m_composition, &_composition::INITEMCODE, "I009"));
  EXPECT_EQ(1, Count(master_.m_composition, &_composition::OUTITEMCODE, "I009"));
}

// A rename that changes nothing writes no day-log line: the log would say a code was changed
// that is still everywhere as it was.
TEST_F(Refactor, RenamesThatMatchNothingChangeAndLogNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenPlan());
  // The forms show R9 and Z001, which the tables lose before the commands run.
  CQResourceF* res = OpenForm<CQResourceF>("資源", "R9");
  CQItemF* item = OpenForm<CQItemF>("品目", "Z001");
  // R9 and Z001 were added last, so removing the last record takes exactly them. No hint is sent,
  // and the open forms go on showing the rows. The keys are rebuilt so that the commands do not
  // look up records that are gone.
  master_.m_resource.RemoveAt(master_.m_resource.GetCount() - 1);
  master_.m_item.RemoveAt(master_.m_item.GetCount() - 1);
  keys_.Rebuild(-1);
  ClearDataChanged();
  // Taken after all the preparation, so a difference can come only from the two commands.
  const std::string m = Snapshot(master_), d = Snapshot(plan_);
  Prompts prompts;
  Command(res, QVCMD_CHANGE_RESOURCE_CODE, "R8");
  Command(item, QVCMD_CHANGE_ITEM_CODE, "Z009");
  EXPECT_EQ(std::vector<std::string>{}, log_);
  EXPECT_EQ((std::vector<std::string>{"hint 1005", "hint 1005"}), events_) << "no reload";
  EXPECT_FALSE(DataChanged());
  EXPECT_TRUE(m == Snapshot(master_));
  EXPECT_TRUE(d == Snapshot(plan_));
}

// The current cell on another column of the row (a group code that happens to be another
// item's or resource's code): the commands take the row's own code, never the cell's text.
TEST_F(Refactor, CodeChangesTakeTheRowsCodeWhateverColumnIsCurrent) {
  ASSERT_NO_FATAL_FAILURE(OpenPlan());
  // The group codes are planted before the forms are opened, so the grids show them. N001 and R9
  // exist as an item and a resource, which means that a command using the cell's text would find
  // something to rename.
  for (int i = 0; i < master_.m_item.GetCount(); ++i)
    if (S(master_.m_item.GetAt(i)->ITEMCODE) == "P001") SetText(master_.m_item.GetAt(i)->ITEMGROUPCODE, "N001");
  for (int i = 0; i < master_.m_resource.GetCount(); ++i)
    if (S(master_.m_resource.GetAt(i)->RESCODE) == "R1") SetText(master_.m_resource.GetAt(i)->RESGROUPCODE, "R9");
  Prompts prompts;
  CQItemF* item = OpenForm<CQItemF>("品目", "P001");
  MoveToColumn(item, "品目ｸﾞﾙｰﾌﾟｺｰﾄﾞ", "N001");
  Command(item, QVCMD_CHANGE_ITEM_CODE, "P009");
  EXPECT_EQ(1, Count(master_.m_item, &_item::ITEMCODE, "P009"));
  EXPECT_EQ(0, Count(master_.m_item, &_item::ITEMCODE, "P001"));
  EXPECT_EQ(1, Count(master_.m_item, &_item::ITEMCODE, "N001")) << "the group code's item is not renamed";
  CQResourceF* res = OpenForm<CQResourceF>("資源", "R1");
  MoveToColumn(res, "資源ｸﾞﾙｰﾌﾟｺｰﾄﾞ", "R9");
  Command(res, QVCMD_CHANGE_RESOURCE_CODE, "R7");
  EXPECT_EQ(1, Count(master_.m_resource, &_resource::RESCODE, "R7"));
  EXPECT_EQ(0, Count(master_.m_resource, &_resource::RESCODE, "R1"));
  EXPECT_EQ(1, Count(master_.m_resource, &_resource::RESCODE, "R9")) << "the group code's resource is not renamed";
  EXPECT_EQ((std::vector<std::string>{"品目コードの変更  [P001]を[P009]に変更しました。",
                                      "資源コードの変更  [R1]を[R7]に変更しました。"}),
            log_);
}

TEST_F(Refactor, ResourceRenameReachesCapabilitiesCalendarsAndPlans) {
  ASSERT_NO_FATAL_FAILURE(OpenPlan());
  CQResourceF* form = OpenForm<CQResourceF>("資源", "R1");
  Prompts prompts;
  Command(form, QVCMD_CHANGE_RESOURCE_CODE, "R7");
  EXPECT_EQ(1, Count(master_.m_resource, &_resource::RESCODE, "R7"));
  // Both capabilities of R1. The one added for X001 is on R2 and must not be counted here.
  EXPECT_EQ(2, Count(master_.m_ability, &_ability::RESCODE, "R7"));
  EXPECT_EQ(1, Count(master_.m_basecalendar, &_basecalendar::RESCODE, "R7"));
  EXPECT_EQ(1, Count(master_.m_optioncalendar, &_optioncalendar::RESCODE, "R7"));
  EXPECT_EQ(1, Count(plan_.m_assignresource, &_assignresource::RESCODE, "R7"));
  EXPECT_EQ(2, Count(plan_.m_resourceplan, &_resourceplan::RESCODE, "R7"));
  EXPECT_EQ((std::vector<std::string>{"資源コードの変更  [R1]を[R7]に変更しました。"}), log_);
  EXPECT_EQ((std::vector<std::string>{"hint 1005", "hint 1003"}), events_);
  EXPECT_TRUE(DataChanged());
}

// ---- lot code change --------------------------------------------------------------------------

TEST_F(Refactor, LotChangeFollowsThroughThePlanLogsAndResumesTheEngineOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenPlan());
  CQBatchQty* form = OpenForm<CQBatchQty>("ロット別一括数量", "L1");
  Prompts prompts;
  Command(form, QVCMD_CHANGE_LOT_CODE, "L9");
  EXPECT_EQ(2, Count(plan_.m_job, &_job::LOTCODE, "L9"));
  // The job code begins with the lot code up to the separator, and only that part is replaced:
  // "L1:001:P10:2:0003" becomes "L9:001:P10:2:0003". References to the job in other tables have to
  // change in the same way, or they would point to a job that no longer exists.
  EXPECT_EQ(1, Count(plan_.m_job, &_job::JOBCODE, "L9:001:P10:2:0003"));
  EXPECT_EQ(1, Count(plan_.m_job, &_job::PARENTJOBCODE, "L9:001:P20:3:0004"));
  EXPECT_EQ(1, Count(master_.m_result, &_result::JOBCODE, "L9:001:P10:2:0003"));
  EXPECT_EQ(2, Count(plan_.m_assignresource, &_assignresource::JOBCODE, "L9:001:P10:2:0003"));
  EXPECT_EQ(1, Count(plan_.m_resourceplan, &_resourceplan::JOBCODE, "L9:001:P10:2:0003"));
  EXPECT_EQ(1, Count(plan_.m_itemplan, &_itemplan::JOBCODE, "L9:001:P10:2:0003"));
  // "L10" starts with "L1". The lot part must be compared as a whole up to the separator, or this
  // job would be renamed too.
  EXPECT_EQ(1, Count(plan_.m_job, &_job::JOBCODE, "L10:001:P10:2:0003")) << "L10 is untouched";
  EXPECT_EQ(1, Count(master_.m_order, &_order::LOTCODE, "L10"));
  EXPECT_EQ((std::vector<std::string>{"ロットコードの変更  [L1]を[L9]に変更しました。"}), log_);
  // The engine is resumed once and after the reload. The item and resource renames above end
  // without it.
  EXPECT_EQ((std::vector<std::string>{"hint 1005", "hint 1003", "resume"}), events_);
  EXPECT_TRUE(DataChanged());
}

TEST_F(Refactor, LotChangesThatMatchNothingOrAreRefusedChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenPlan());
  // The form shows L7, which the batch table loses before the command runs.
  CQBatchQty* seven = OpenForm<CQBatchQty>("ロット別一括数量", "L7");
  master_.m_batchqty.RemoveAt(master_.m_batchqty.GetCount() - 1);
  keys_.Rebuild(-1);
  CQBatchQty* one = OpenForm<CQBatchQty>("ロット別一括数量", "L1");
  // Lot LJ exists only as a job in the plan. The code dialog looks in the master keys and lets it
  // pass, so the refusal below comes from the command itself. The plan keys are rebuilt for the
  // command to find the new job.
  plan_.m_job.Add(mastertest::MiniJob("LJ:001:P10:1:0001", "LJ", "P001", "P10", 1, 1));
  planKeys_.Rebuild(-1);
  ClearDataChanged();
  const std::string m = Snapshot(master_), d = Snapshot(plan_);
  Prompts prompts;
  Command(seven, QVCMD_CHANGE_LOT_CODE, "L8");
  EXPECT_TRUE(prompts.Boxes().empty());
  Command(one, QVCMD_CHANGE_LOT_CODE, "LJ");
  // Exactly one box: the dialog raised none of its own, and the rename of L7 before it was silent.
  EXPECT_EQ((std::vector<std::string>{"既に使用されているため変更できません。[LJ]"}), prompts.Boxes());
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ((std::vector<std::string>{"hint 1005", "hint 1005"}), events_) << "no reload, no engine call";
  EXPECT_FALSE(DataChanged());
  EXPECT_TRUE(m == Snapshot(master_));
  EXPECT_TRUE(d == Snapshot(plan_));
}

// ---- deletions with related records -----------------------------------------------------------

TEST_F(Refactor, ResourceDeletionRemovesItsRowsAndAsksBeforeTheInProgramPlan) {
  ASSERT_NO_FATAL_FAILURE(OpenPlan());
  CQResourceF* form = OpenForm<CQResourceF>("資源", "R1");
  {
    // Has its own block, so its hook is removed before the next Prompts object takes over for the
    // real deletion.
    Prompts cancel;
    cancel.Box(IDCANCEL);
    const std::string m = Snapshot(master_);
    Command(form, QVCMD_DELETE_RESOURCE);
    EXPECT_EQ((std::vector<std::string>{"削除します。よろしいですか？"}), cancel.Boxes());
    EXPECT_TRUE(m == Snapshot(master_));
    // Unlike a rename, the deletion sends nothing before its question, so after Cancel not even
    // hint 1005 is recorded.
    EXPECT_TRUE(events_.empty());
  }
  Prompts prompts;
  prompts.Box(IDOK);   // the deletion
  // Answers are used in the order queued, so the one for the deletion must come first. Swapping
  // the two would give the deletion question IDYES and the re-plan question IDOK.
  prompts.Box(IDYES);  // the re-plan
  Command(form, QVCMD_DELETE_RESOURCE);
  EXPECT_EQ(0, Count(master_.m_resource, &_resource::RESCODE, "R1"));
  EXPECT_EQ(0, Count(master_.m_ability, &_ability::RESCODE, "R1"));
  EXPECT_EQ(0, Count(master_.m_basecalendar, &_basecalendar::RESCODE, "R1"));
  EXPECT_EQ(0, Count(master_.m_optioncalendar, &_optioncalendar::RESCODE, "R1"));
  EXPECT_EQ(1, Count(master_.m_resource, &_resource::RESCODE, "R2"));
  ASSERT_EQ(2u, prompts.Boxes().size());
  EXPECT_EQ("再計画が必要です。計画を実行します。よろしいですか？", prompts.Boxes()[1]);
  EXPECT_EQ((UINT)MB_YESNO, prompts.seen.back().nType & MB_TYPEMASK);
  EXPECT_EQ((std::vector<std::string>{"hint 1003", "plan 4 1"}), events_) << "reloaded, then planned in the program";
  EXPECT_TRUE(DataChanged());
}

TEST_F(Refactor, OrderDeletionNamesTheItemAndCountsAndReportsAFailure) {
  ASSERT_NO_FATAL_FAILURE(OpenPlan());
  CQBatchQty* form = OpenForm<CQBatchQty>("ロット別一括数量", "L1");
  {
    Prompts cancel;
    cancel.Box(IDCANCEL);
    const std::string m = Snapshot(master_);
    Command(form, QVCMD_DELETE_ORDER);
    EXPECT_EQ(1u, cancel.Boxes().size());
    EXPECT_TRUE(m == Snapshot(master_)) << "a cancelled question deletes nothing";
    EXPECT_TRUE(events_.empty());
  }
  Prompts prompts;
  prompts.Box(IDOK);
  prompts.Box(IDNO);  // no re-plan
  Command(form, QVCMD_DELETE_ORDER);
  ASSERT_EQ(2u, prompts.Boxes().size());
  EXPECT_EQ("品目[P001]を子品目と関連マスタとともに削除します。\n受注 1 件、ロット 1 件も削除されます。よろしいですか？",
            prompts.Boxes()[0]);
  EXPECT_EQ("再計画が必要です。計画を実行します。よろしいですか？", prompts.Boxes()[1]);
  EXPECT_EQ(0, Count(master_.m_item, &_item::ITEMCODE, "P001"));
  // I001 is made for P001 and goes with it. L10 is checked below because its code merely begins
  // like L1.
  EXPECT_EQ(0, Count(master_.m_item, &_item::ITEMCODE, "I001"));
  EXPECT_EQ(1, Count(master_.m_item, &_item::ITEMCODE, "M001")) << "materials stay";
  EXPECT_EQ(0, Count(master_.m_order, &_order::LOTCODE, "L1"));
  EXPECT_EQ(0, Count(master_.m_lot, &_lot::LOTCODE, "L1"));
  EXPECT_EQ(1, Count(master_.m_order, &_order::LOTCODE, "L10"));
  EXPECT_EQ((std::vector<std::string>{"hint 1003"}), events_) << "no plan unasked";
  EXPECT_TRUE(DataChanged());

  // An order of an item without structure: the failure is named and logged.
  events_.clear();
  CQBatchQty* form3 = OpenForm<CQBatchQty>("ロット別一括数量", "L3");
  // No answer is queued, so the deletion question gets the default IDOK. The second box is then
  // the report of the failure and not the re-plan question.
  Prompts failed;
  Command(form3, QVCMD_DELETE_ORDER);
  ASSERT_EQ(2u, failed.Boxes().size());
  EXPECT_EQ("次の品目は削除できませんでした。\nN001 (品目構成がありません)", failed.Boxes()[1]);
  EXPECT_NE(log_.end(), std::find(log_.begin(), log_.end(), std::string("master error [N001].")));
  // Nothing was deleted, so neither a reload nor a planning run may follow.
  EXPECT_TRUE(events_.empty());
}

// ---- dialog 210 ----------------------------------------------------------------------------

class RemoveMasters : public Refactor {
protected:
  // Final items F1 (with its child C1), F2, F3; C1 is no final item.
  void OpenFinals() {
    // F1 has two structure rows because its child C1 is made from M1, while F2 and F3 have one
    // each. F1 and F2 are ordered, but only the order of F1 has a lot, which lets the tests tell a
    // removal with lots from one without.
    dlgtest::DialogRecords r;
    r.master.items = {mastertest::Item("F1"), mastertest::Item("F2"), mastertest::Item("F3"),
                      mastertest::Item("C1", "I"), mastertest::Item("M1", "M")};
    const char* names[] = {"完成品一", "完成品二", "完成品三", "中間品", "材料"};
    for (size_t i = 0; i < r.master.items.size(); ++i) SetText(r.master.items[i].ITEMNAME, names[i]);
    SetText(r.master.items[0].COMMENTS, "受注生産");
    r.master.compositions = {Comp("C1", "F1", "F1"), Comp("M1", "C1", "F1"), Comp("M1", "F2", "F2"),
                             Comp("M1", "F3", "F3")};
    r.orders = {storetest::Order("LF1", "F1"), storetest::Order("LF2", "F2")};
    r.lots = {dlgtest::Lot("LF1", 1)};
    ASSERT_NO_FATAL_FAILURE(Open(r));
  }
  // Runs the dialog: the script selects the entries (all when empty), presses "削除(&R)" and
  // closes; returns the list's entries after the walk.
  std::vector<std::string> Walk(CDlgRemoveMaster& dlg, const std::vector<int>& select, QvImage* shot = nullptr) {
    std::vector<std::string> after;
    ConfirmScript* prev = g_pConfirm;
    g_pConfirm = &confirm_;
    // A timer without a window is served by whatever message loop is running, including that of a
    // question opened above the dialog. The returned number is needed to stop it afterwards.
    const UINT_PTR timer = ::SetTimer(NULL, 0, 30, &ConfirmTick);
    RunModalScript("関連マスタ削除", [&] { return dlg.DoModal(); }, [&](HWND h) {
      HWND list = ::GetDlgItem(h, IDC_RM_LIST);
      for (int i : select) ::SendMessageA(list, LB_SETSEL, TRUE, i);
      // Taken after the selection and before the removal, so the picture shows the full list with
      // its selected entries.
      if (shot) QvDrawWindow(h, *shot, true);
      ClickDialogButton(h, IDC_RM_REMOVE);
      EXPECT_TRUE(dlg.CheckInvariants());
      const int n = (int)::SendMessageA(list, LB_GETCOUNT, 0, 0);
      for (int i = 0; i < n; ++i) {
        char sz[256] = "";
        ::SendMessageA(list, LB_GETTEXT, i, (LPARAM)sz);
        // The code takes up at most the first 33 characters of an entry and is padded with blanks,
        // which are cut off: for "F2" the last non-blank is at 1 and the text is erased from 2. An
        // entirely blank text becomes empty, since npos + 1 is 0.
        std::string s(sz, strnlen(sz, 33));
        s.erase(s.find_last_not_of(' ') + 1);
        after.push_back(s);
      }
      ClickDialogButton(h, IDCANCEL);
    });
    ::KillTimer(NULL, timer);
    g_pConfirm = prev;
    return after;
  }
  ConfirmScript confirm_;
};

struct WalkCase {
  const char* name;
  std::vector<int> select;
  std::vector<ConfirmAnswer> answers;
  // How many questions must appear. This is less than the number of selected entries when an
  // answer carries the check box, because that answer then stands for the rest.
  size_t questions;
  std::vector<std::string> left;  // final items listed afterwards
  std::vector<std::string> logged;
};

TEST_F(RemoveMasters, WalkFollowsTheAnswersAndTheCheckBox) {
  const WalkCase cases[] = {
      {"はい with the check box deletes all three unasked", {0, 1, 2}, {{true, true}}, 1, {},
       {"個別受注　 : [マスタ削] [F1]を削除しました。", "個別受注　 : [マスタ削] [F2]を削除しました。",
        "個別受注　 : [マスタ削] [F3]を削除しました。"}},
      {"いいえ with the check box deletes none and stops", {0, 1, 2}, {{false, true}}, 1, {"F1", "F2", "F3"}, {}},
      {"いいえ without it skips one entry", {0, 1, 2}, {{false, false}, {true, false}, {true, false}}, 3, {"F1"},
       {"個別受注　 : [マスタ削] [F2]を削除しました。", "個別受注　 : [マスタ削] [F3]を削除しました。"}},
      {"nothing selected asks nothing", {}, {}, 0, {"F1", "F2", "F3"}, {}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case deletes all three items, so each case starts from fresh data. Calling
    // TearDown first keeps the pairs balanced with the SetUp and TearDown that the test framework
    // runs around the whole test.
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenFinals());
    log_.clear();
    confirm_ = ConfirmScript();
    // Assigned after the script was reset, so questions and unused answers of the previous case do
    // not carry over.
    confirm_.answers.assign(c.answers.begin(), c.answers.end());
    CDlgRemoveMaster dlg(&keys_);
    dlg.m_log = [this](LPCSTR psz) { log_.push_back(psz); };
    Prompts prompts;
    const std::vector<std::string> left = Walk(dlg, c.select);
    EXPECT_EQ(c.questions, confirm_.asked.size());
    if (!confirm_.asked.empty()) {
      EXPECT_EQ("F1 を削除します。よろしいですか？", confirm_.asked[0]);
    }
    EXPECT_EQ(c.left, left);
    EXPECT_EQ(c.logged, log_);
    // The dialog reports a deletion exactly when a line was logged. Its caller can tell from this
    // whether a follow-up is needed at all.
    EXPECT_EQ(!c.logged.empty(), dlg.m_bDeleted != 0);
    EXPECT_EQ(std::find(c.logged.begin(), c.logged.end(), "個別受注　 : [マスタ削] [F1]を削除しました。") != c.logged.end(),
              dlg.m_bLotsRemoved != 0)
        << "only F1's order has a lot";
    EXPECT_TRUE(prompts.Boxes().empty());
  }
}

TEST_F(RemoveMasters, AChildIsNeverListedAndGoesWithItsParent) {
  ASSERT_NO_FATAL_FAILURE(OpenFinals());
  // Only entry 0 is selected, so one answer is enough and the check box stays off.
  confirm_.answers = {{true, false}};
  CDlgRemoveMaster dlg(&keys_);
  dlg.m_log = [this](LPCSTR psz) { log_.push_back(psz); };
  QvImage shot;
  const std::vector<std::string> left = Walk(dlg, {0}, &shot);
  EXPECT_EQ((std::vector<std::string>{"F2", "F3"}), left);
  // C1 was never selected and no question named it; it disappears because it belongs to the
  // structure of F1. M1 stays, as F2 and F3 are made from it too.
  EXPECT_EQ(0, Count(master_.m_item, &_item::ITEMCODE, "C1")) << "the child went with F1";
  EXPECT_EQ(1, Count(master_.m_item, &_item::ITEMCODE, "M1"));
  EXPECT_EQ(0, Count(master_.m_lot, &_lot::LOTCODE, "LF1"));
  EXPECT_EQ(1, dlg.m_bLotsRemoved);
  EXPECT_TRUE(QvMatchesGolden(shot, GoldenPath("dlg-remove-master.bmp"), 8, 200));
}

TEST_F(RemoveMasters, AnItemThatCannotBeRemovedIsLoggedAndNamed) {
  ASSERT_NO_FATAL_FAILURE(OpenFinals());
  confirm_.answers = {{true, true}};
  CDlgRemoveMaster dlg(&keys_);
  dlg.m_log = [this](LPCSTR psz) { log_.push_back(psz); };
  Prompts prompts;
  std::vector<std::string> left;
  // The steps of Walk are written out here because the item table has to change between the
  // selection and the removal, while the dialog is open.
  ConfirmScript* prev = g_pConfirm;
  g_pConfirm = &confirm_;
  const UINT_PTR timer = ::SetTimer(NULL, 0, 30, &ConfirmTick);
  RunModalScript("関連マスタ削除", [&] { return dlg.DoModal(); }, [&](HWND h) {
    HWND list = ::GetDlgItem(h, IDC_RM_LIST);
    ::SendMessageA(list, LB_SETSEL, TRUE, 0);
    ::SendMessageA(list, LB_SETSEL, TRUE, 1);
    // F2 leaves the item table while the dialog lists it.
    for (int i = 0; i < master_.m_item.GetCount(); ++i)
      if (S(master_.m_item.GetAt(i)->ITEMCODE) == "F2") master_.m_item.RemoveAt(i);
    // The list still shows F2, but the keys no longer know it. The answer with the check box
    // covers both entries, so the dialog reaches F2 without another question and finds it missing.
    keys_.Rebuild(QVM_ITEM);
    ClickDialogButton(h, IDC_RM_REMOVE);
    ClickDialogButton(h, IDCANCEL);
  });
  ::KillTimer(NULL, timer);
  g_pConfirm = prev;
  EXPECT_EQ((std::vector<std::string>{"個別受注　 : [マスタ削] [F1]を削除しました。", "master error [F2]."}), log_);
  EXPECT_EQ((std::vector<std::string>{"次の品目は削除できませんでした。\nF2 (品目がありません)"}), prompts.Boxes());
  // One failed item does not undo the others: F1 was deleted, so the dialog still reports a
  // deletion.
  EXPECT_EQ(1, dlg.m_bDeleted);
}

// ---- the follow-up of the main frame -----------------------------------------------------------

struct FollowCase {
  const char* name;
  BOOL bLots;
  int answer;
  std::vector<std::string> events;
  size_t questions;
};

TEST_F(Refactor, MainFrameFollowUpAsksWhenLotsWentAndElseReloads) {
  ASSERT_NO_FATAL_FAILURE(OpenPlan());
  // The cast holds because OpenFormOf puts each form into a CShellFrame. The frame serves as the
  // shell here, so planning runs are recorded instead of carried out.
  CShellFrame* shell = static_cast<CShellFrame*>(OpenForm<CQItemF>("品目", "P001")->GetParentFrame());
  const FollowCase cases[] = {
      {"lots went, Yes: planned in the program", TRUE, IDYES, {"plan 4 1"}, 1},
      {"lots went, No: reloaded", TRUE, IDNO, {"hint 1003"}, 1},
      {"no lots: reloaded unasked", FALSE, IDYES, {"hint 1003"}, 0},
  };
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    ClearDataChanged();
    Prompts prompts;
    // Queued for the case without lots too. There the answer stays unused, and the question count
    // of 0 proves that nobody was asked.
    prompts.Box(c.answer);
    QVFollowUpMasterChange(&doc_, &master_, shell, c.bLots, QVFOLLOW_ASK_THEN_RELOAD);
    EXPECT_EQ(c.events, events_);
    EXPECT_EQ(c.questions, prompts.Boxes().size());
    if (c.questions) {
      EXPECT_EQ("再計画が必要です。計画を実行します。よろしいですか？", prompts.Boxes()[0]);
      EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), prompts.seen[0].nType);
    }
    // The changed mark must be set whatever the answer is, and also when no question is asked. It
    // was cleared at the start of the case, so the follow-up itself has set it.
    EXPECT_TRUE(DataChanged());
  }
  EXPECT_TRUE(QVHasDialog(QVDLG_REMOVE_MASTERS)) << "the program's registration opens dialog 210 for 33209";
}

}  // namespace refactortest
