// The program's registration at start, as the program makes it: every view kind that is no
// pane has its view class (a view), every dialog id and pane id of the shell's and the
// board's hooks has its entry, every form command whose work another folder brings has its
// handler, and the calendar sheet has its detailed-calendar page, so that none of them
// answers "not available" in the program.
#include <gtest/gtest.h>

#include <vector>

#include "CMainFrame.h"
#include "CZPropertySeet.h"
#include "QVBoardHooks.h"
#include "QVFormHooks.h"
#include "QVHooks.h"
#include "QVProgramParts.h"
#include "QVShell.h"

namespace {

const UINT kDialogIds[] = {
    QVDLG_CALENDAR_SHEET, QVDLG_REMOVE_MASTERS, QVDLG_EXPORT_LINK,          QVDLG_DUP_ORDER,
    QVDLG_BOARD_CALENDAR_SHEET, QVDLG_WORK_PATTERN, QVDLG_DETAIL_ENTRY, QVDLG_LOT_START_CONSTRAINT,
    QVDLG_INSERT_ITEM,    QVDLG_ADD_ORDER,      QVDLG_CAPABILITY,
};
const UINT kPaneIds[] = {QVPANE_PARAMS, QVPANE_PROCESS_PARAMS};

bool IsPane(UINT nKind) {
  for (UINT n : kPaneIds)
    if (n == nKind) return true;
  return false;
}

// The form commands with a hook text: those another folder brings.
std::vector<UINT> HookedFormCommands() {
  std::vector<UINT> ids;
  for (UINT n = 32768; n < 34000; ++n)
    if (!QVFormHookText(n).IsEmpty()) ids.push_back(n);
  return ids;
}

// What was registered before the test, put back after it (the tables are the process's).
class ProgramPartsTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (int i = 0; i < CMainFrame::GetViewKindCount(); ++i) views_.push_back(CMainFrame::GetViewInf(i)->viewClass);
    for (UINT n : kDialogIds)
      if (!QVHasDialog(n)) newDialogs_.push_back(n);
    for (UINT n : kPaneIds)
      if (!QVHasPane(n)) newPanes_.push_back(n);
    for (UINT n : HookedFormCommands())
      if (!QVHasFormCommand(n)) newCommands_.push_back(n);
    bNewDetailPage_ = !QVHasCalendarPage(CZPropertySeet::DETAIL_PAGE);
  }
  void TearDown() override {
    for (int i = 0; i < CMainFrame::GetViewKindCount(); ++i)
      CMainFrame::SetViewClass(CMainFrame::GetViewInf(i)->cmdId, views_[static_cast<size_t>(i)]);
    for (UINT n : newDialogs_) QVRegisterDialog(n, NULL);
    for (UINT n : newPanes_) QVRegisterPane(n, NULL);
    for (UINT n : newCommands_) QVRegisterFormCommand(n, NULL);
    if (bNewDetailPage_) QVRegisterCalendarPage(CZPropertySeet::DETAIL_PAGE, NULL);
  }
  std::vector<CRuntimeClass*> views_;
  std::vector<UINT> newDialogs_, newPanes_, newCommands_;
  bool bNewDetailPage_ = false;
};

}  // namespace

TEST_F(ProgramPartsTest, EveryViewKindDialogPaneAndFormCommandHasItsEntry) {
  QVRegisterProgramParts();
  ASSERT_EQ(5u, HookedFormCommands().size()) << "the code changes and the deletions with related records";
  for (int i = 0; i < CMainFrame::GetViewKindCount(); ++i) {
    const _viewkind* k = CMainFrame::GetViewInf(i);
    SCOPED_TRACE(k->menuText);
    if (IsPane(k->cmdId)) {
      EXPECT_TRUE(QVHasPane(k->cmdId));
      EXPECT_FALSE(QVHasViewClass(k->cmdId)) << "a pane never opens as a child window";
    } else {
      ASSERT_TRUE(QVHasViewClass(k->cmdId));
      EXPECT_TRUE(k->viewClass->IsDerivedFrom(RUNTIME_CLASS(CView))) << k->viewClass->m_lpszClassName;
    }
  }
  for (UINT n : kDialogIds) EXPECT_TRUE(QVHasDialog(n)) << "dialog " << n;
  for (UINT n : kPaneIds) EXPECT_TRUE(QVHasPane(n)) << "pane " << n;
  for (UINT n : HookedFormCommands()) EXPECT_TRUE(QVHasFormCommand(n)) << "form command " << n;
  EXPECT_TRUE(QVHasCalendarPage(CZPropertySeet::DETAIL_PAGE)) << "the calendar sheet's detailed calendar";
}
