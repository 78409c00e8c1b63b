// The shell's tables and guards without a window: the busy flag's nested scopes, the dialogs
// and panes that other folders register (and the "not available" answer of every id without
// an entry), and the shell a document answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CQCBase.h"
#include "QVBoardHooks.h"
#include "QVHooks.h"
#include "QVShell.h"
#include "QVShellHooks.h"

TEST(ShellRegistry, BusyScopesNestAndTheFlagGoesWithTheLastOne) {
  EXPECT_FALSE(QVBusyScope::IsBusy());
  {
    QVBusyScope outer;
    EXPECT_TRUE(QVBusyScope::IsBusy());
    {
      QVBusyScope inner;
      EXPECT_TRUE(QVBusyScope::IsBusy());
    }
    EXPECT_TRUE(QVBusyScope::IsBusy()) << "the outer scope still holds it";
  }
  EXPECT_FALSE(QVBusyScope::IsBusy());
}

// Every place whose part no folder registered says "<text> : not available" to the user and
// the log and answers FALSE (the program registers them all at start; the shell's core alone
// has none).
TEST(ShellRegistry, EveryIdWithoutAnEntrySaysNotAvailable) {
  _lot lot = {};
  _lotstartconstrain rec = {};
  _order order = {};
  BOOL bDelete = FALSE;
  CString strCode, strName;
  const struct {
    const char* text;
    std::function<BOOL()> call;
  } hooks[] = {
      {"parameter view reload", [] { return QVHookReloadParamView(); }},
      {"process parameter view reload", [] { return QVHookReloadProcessParamView(); }},
      {"パラメータビュー", [] { return QVHookTogglePane(QVPANE_PARAMS, "パラメータビュー"); }},
      {"工程パラメータビュー", [] { return QVHookTogglePane(QVPANE_PROCESS_PARAMS, "工程パラメータビュー"); }},
      {"関連マスタ削除", [] { return QVHookRemoveMasters(); }},
      {"連携データ出力", [] { return QVHookOtherPart(QVDLG_EXPORT_LINK, "連携データ出力"); }},
      {"ロット開始制約変更...", [&] { return QVBoardHookLotStartConstraint(lot, lot, rec, bDelete); }},
      {"工程挿入...", [&] { return QVBoardHookInsertItem("I1", strCode, strName); }},
      {"追加...", [&] { return QVBoardHookAddOrder("R1", 0, order); }},
      {"品目資源能力選択...", [] { return QVBoardHookCapability("I1", 1, "R1"); }},
  };
  CPromptScript prompts(IDOK);
  for (const auto& h : hooks) {
    SCOPED_TRACE(h.text);
    QVNotAvailableText(TRUE);
    const int nPrompts = prompts.GetCount();
    EXPECT_FALSE(h.call());
    const std::string strLine = std::string(h.text) + " : not available";
    // The reloads are logged and queued for the next box; the others show it now.
    const CString strShown = prompts.GetCount() > nPrompts ? prompts.GetText(nPrompts) : QVNotAvailableText(TRUE);
    EXPECT_NE(-1, strShown.Find(strLine.c_str())) << (LPCSTR)strShown;
  }
  EXPECT_FALSE(QVHookParamViewModified()) << "no pane, no unsaved input";
  EXPECT_FALSE(QVHookProcessParamViewModified());
}

namespace {
// What the opener was handed (the arguments live only during the call).
std::string g_strRegistryResource;
__time64_t g_tRegistryStart = 0;
BOOL RegistryAddOrder(void* pArgs) {
  QVBoardAddOrderArgs* p = static_cast<QVBoardAddOrderArgs*>(pArgs);
  g_strRegistryResource = p->pszResource;
  g_tRegistryStart = p->tStart;
  p->pRec->LOTPRIORITY = 7;
  return TRUE;
}

class CRegistryPane : public IQVPane {
public:
  static int s_nMade, s_nToggles, s_nReloads;
  static BOOL s_bModified;
  BOOL Toggle(int) override { return ++s_nToggles > 0; }
  BOOL Reload() override { return ++s_nReloads > 0; }
  BOOL IsModified() override { return s_bModified; }
};
int CRegistryPane::s_nMade = 0, CRegistryPane::s_nToggles = 0, CRegistryPane::s_nReloads = 0;
BOOL CRegistryPane::s_bModified = FALSE;
IQVPane* MakeRegistryPane(CFrameWnd*) {
  ++CRegistryPane::s_nMade;
  return new CRegistryPane;
}
}  // namespace

// A registered dialog gets its arguments and its answer is the hook's; a registered pane is
// made once and answers the shell's questions; removing an entry brings "not available" back.
TEST(ShellRegistry, RegisteredDialogsAndPanesAnswerForTheirIds) {
  CPromptScript prompts(IDOK);
  QVRegisterDialog(QVDLG_ADD_ORDER, &RegistryAddOrder);
  _order order = {};
  EXPECT_TRUE(QVBoardHookAddOrder("R7", 1234, order));
  EXPECT_EQ("R7", g_strRegistryResource);
  EXPECT_EQ(1234, g_tRegistryStart);
  EXPECT_EQ(7, order.LOTPRIORITY);
  EXPECT_EQ(0, prompts.GetCount());
  QVRegisterDialog(QVDLG_ADD_ORDER, NULL);
  EXPECT_FALSE(QVBoardHookAddOrder("R7", 1234, order));
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_NE(-1, prompts.GetText(0).Find("追加... : not available"));

  QVRegisterPane(QVPANE_PARAMS, &MakeRegistryPane);
  CRegistryPane::s_bModified = TRUE;
  EXPECT_TRUE(QVHookParamViewModified());
  EXPECT_TRUE(QVHookReloadParamView());
  EXPECT_TRUE(QVHookTogglePane(QVPANE_PARAMS, "パラメータビュー"));
  EXPECT_EQ(1, CRegistryPane::s_nMade) << "one pane for all questions";
  EXPECT_EQ(1, CRegistryPane::s_nReloads);
  EXPECT_EQ(1, CRegistryPane::s_nToggles);
  EXPECT_FALSE(QVHookProcessParamViewModified()) << "the other pane is still absent";
  QVRegisterPane(QVPANE_PARAMS, NULL);
  EXPECT_FALSE(QVHookParamViewModified());
  EXPECT_EQ(1, prompts.GetCount());
}

namespace {
class CRegistryShell : public QVShell {
public:
  BOOL RunPlanning(int, QVPlanOrigin) override { return FALSE; }
  CFrameWnd* OpenView(UINT) override { return NULL; }
  QVJumpResult JumpToView(UINT, LPCSTR) override { return QVJUMP_NONE; }
  void FindJob(UINT, LPCSTR) override {}
  void ShowInTimeView(UINT, LPCSTR, __time64_t) override {}
  BOOL ShowIn(UINT, const QVShowInWhat&) override { return FALSE; }
  BOOL NotAvailable(LPCSTR) override { return FALSE; }
  CVELKDoc* Document() override { return NULL; }
  BOOL IsExtensionContextOn() override { return FALSE; }
};
}  // namespace

TEST(ShellRegistry, ADocumentAnswersItsOwnShellElseTheProgramsShell) {
  CRegistryShell program, own;
  QVShell* pBefore = QVGetProgramShell();
  QVSetProgramShell(&program);
  CQCDocument doc;
  CDocument plain;
  EXPECT_EQ(&program, QVShellOf(&doc));
  doc.SetShell(&own);
  EXPECT_EQ(&own, QVShellOf(&doc));
  EXPECT_EQ(nullptr, QVShellOf(&plain)) << "a document of the framework alone has none";
  EXPECT_EQ(nullptr, QVShellOf(static_cast<CWnd*>(NULL)));
  QVSetProgramShell(pBefore);
}
