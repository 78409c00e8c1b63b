// The master forms as jump targets in the program over the sample: every jump id whose target
// kind is a form the program registers, chosen on a code the target holds, opens or activates
// the form and selects the code's first row with the current cell in the searched column; a
// code the form does not hold selects nothing. A menu jump takes its key from the active
// form's one selected cell. The table runs over the registered form kinds, so forms that join
// the registration are covered by the same test.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "CMainFrame.h"
#include "CQGridCtl.h"
#include "CQGridForm.h"
#include "GXGridParam.h"
#include "QVMasterForms.h"
#include "QVShell.h"
#include "ResGanttSampleFixture.h"

namespace formjumps {

class FormJumpsOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    for (const QVMasterFormKind* p = QVMasterFormKinds(); p->nKind != 0; ++p) CMainFrame::SetViewClass(p->nKind, NULL);
    ResGanttOnSample::TearDown();
  }
  static CQGridForm* FormOf(UINT nKind) {
    _viewkind* p = CMainFrame::GetViewInf(nKind);
    return p && p->frame ? dynamic_cast<CQGridForm*>(p->frame->GetActiveView()) : NULL;
  }
  static bool AnySelected(CQGridForm* f) {
    for (DWORD r = 1; r <= f->GetGrid()->GetRowCount(); ++r)
      if (f->GetGrid()->GetParam()->m_SelRects.IsRowInList(r)) return true;
    return false;
  }
};

}  // namespace formjumps

using namespace formjumps;

TEST_F(FormJumpsOnSample, EveryJumpToARegisteredFormSelectsTheCodesRow) {
  std::string dsn;
  CPromptScript prompts(IDOK);
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  Frame()->KillTimer(IDT_REQUESTPOLL);
  Frame()->KillTimer(IDT_SETTINGPOLL);
  QVRegisterMasterForms(&CMainFrame::SetViewClass);
  QVShell* pShell = static_cast<QVShell*>(Frame());
  std::vector<UINT> tested, planted, unregistered;
  for (const QVMasterFormKind* k = QVMasterFormKinds(); k->nKind != 0; ++k) {
    for (UINT nJump = 32916; nJump <= 33045; ++nJump) {
      UINT nKind = 0;
      CString strColumn;
      if (!CMainFrame::JumpTarget(nJump, nKind, strColumn) || nKind != k->nKind) continue;
      SCOPED_TRACE(std::to_string(nJump) + " " + std::string(strColumn));
      Frame()->OpenNewView(k->nKind, FALSE);
      CQGridForm* f = FormOf(k->nKind);
      ASSERT_NE(nullptr, f);
      const int nCol = f->FindColumn(strColumn);
      ASSERT_NE(0, nCol) << "the form has the jump's column";
      CQGridCtl* g = f->GetGrid();
      // The first row's code of that column, and the first row holding it.
      DWORD nRow = 0;
      CString strCode;
      for (DWORD r = 1; r <= g->GetRowCount() && strCode.IsEmpty(); ++r) {
        strCode = g->GetValueRowCol(r, static_cast<DWORD>(nCol));
        nRow = r;
      }
      // Without a code in that column of the sample, the first row gets one in the working
      // copy (a row is added to an empty form), taken back after the jump.
      BOOL bAdded = FALSE, bPlanted = FALSE;
      if (strCode.IsEmpty() || strCode.Find('%') >= 0) {
        if (f->Model().RowCount() == 0) bAdded = f->Model().InsertRows(1, 1);
        bPlanted = f->Model().StoreCell(1, static_cast<DWORD>(nCol), "JQ1");
        g->Redraw();
        nRow = 1;
        strCode = g->GetValueRowCol(1, static_cast<DWORD>(nCol));
        ASSERT_EQ(CString("JQ1"), strCode) << "the planted code shows";
        planted.push_back(nJump);
      }
      const int nPrompts = prompts.GetCount();
      EXPECT_EQ(QVJUMP_FOUND, pShell->JumpToView(nJump, strCode));
      EXPECT_EQ(nPrompts, prompts.GetCount()) << "nothing to say";
      EXPECT_EQ(static_cast<CWnd*>(f->GetParentFrame()), static_cast<CWnd*>(Frame()->MDIGetActive()));
      DWORD r = 0, c = 0;
      ASSERT_TRUE(g->GetCurrentCell(r, c));
      EXPECT_EQ(nRow, r);
      EXPECT_EQ(static_cast<DWORD>(nCol), c);
      EXPECT_TRUE(g->GetParam()->m_SelRects.IsRowInList(nRow));
      EXPECT_TRUE(g->GetParam()->GetUndoList().IsEmpty());
      // A code the form does not hold: the frame says so and nothing is selected.
      g->SetSelection(NULL);
      EXPECT_EQ(QVJUMP_NOT_FOUND, pShell->JumpToView(nJump, "NO-SUCH-CODE"));
      EXPECT_EQ(nPrompts + 1, prompts.GetCount());
      EXPECT_FALSE(AnySelected(f));
      EXPECT_TRUE(f->CheckInvariants());
      if (bAdded) f->Model().RemoveRows(1, 1);
      else if (bPlanted) f->Model().StoreCell(1, static_cast<DWORD>(nCol), "");
      f->Model().SetModified(FALSE);
      g->Redraw();
      tested.push_back(nJump);
    }
  }
  // The jumps whose target form the program does not register yet.
  for (UINT nJump = 32916; nJump <= 33045; ++nJump) {
    UINT nKind = 0;
    CString strColumn;
    if (!CMainFrame::JumpTarget(nJump, nKind, strColumn)) continue;
    const char* key = CMainFrame::GetViewInf(nKind) != NULL ? CMainFrame::GetViewInf(nKind)->viewKey : "";
    if ((strncmp(key, "MAST_", 5) == 0 || strncmp(key, "DAT_", 4) == 0) && CMainFrame::GetViewInf(nKind)->viewClass == NULL)
      unregistered.push_back(nJump);
  }
  std::string strPlanted, strUnregistered;
  for (UINT n : planted) strPlanted += " " + std::to_string(n);
  for (UINT n : unregistered) strUnregistered += " " + std::to_string(n);
  std::printf("form jumps tested: %u (a planted code:%s); target form not registered:%s\n",
              static_cast<unsigned>(tested.size()), strPlanted.c_str(), strUnregistered.c_str());
  EXPECT_FALSE(tested.empty());

  // The main menu offers the forms' row commands.
  HMENU hMenu = ::GetMenu(Frame()->m_hWnd);
  ASSERT_NE(nullptr, hMenu);
  for (UINT nId : {32775u, 32776u, 32777u})
    EXPECT_NE(static_cast<UINT>(-1), ::GetMenuState(hMenu, nId, MF_BYCOMMAND)) << nId;

  // From the menu: the key is the active form's one selected cell.
  Frame()->OpenNewView(32785, FALSE);
  CQGridForm* item = FormOf(32785);
  ASSERT_NE(nullptr, item);
  static_cast<CMDIChildWnd*>(item->GetParentFrame())->MDIActivate();
  CQGridCtl* g = item->GetGrid();
  ASSERT_LE(2u, g->GetRowCount());
  const DWORD nLast = g->GetRowCount();
  const CString strCode = g->GetValueRowCol(nLast, 1);
  g->SetSelection(NULL);
  g->SetCurrentCell(nLast, 1);
  EXPECT_EQ(strCode, item->GetJumpKey());
  Frame()->SendMessage(WM_COMMAND, 32916, 0);
  DWORD r = 0, c = 0;
  ASSERT_TRUE(g->GetCurrentCell(r, c));
  EXPECT_EQ(strCode, g->GetValueRowCol(r, 1));
  EXPECT_EQ(1u, c);
}
