// The forms' row commands and their grid menu in the program over the sample, driven the way a
// planner drives them: search, filter and sort from the main menu reach the active form's own
// dialog and are grey without a form; Ctrl+F, a real key press, opens the search on the form
// and Alt+Z undoes there, both through the main window's accelerators; a real right click on a code cell tracks the grid menu, and keys pick a jump from its
// reference menu, which opens the target form on the code's row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "CMainFrame.h"
#include "CQDlgRows.h"
#include "CQGridCtl.h"
#include "CQGridForm.h"
#include "CQJteJump.h"
#include "GXGridParam.h"
#include "QVDialogsRes.h"
#include "QVMasterForms.h"
#include "RealKeyInput.h"
#include "ResGanttSampleFixture.h"
#include "WinModalScript.h"
#include "WinMouseInput.h"
#include "WinPump.h"

namespace formcommands {

const UINT kItemForm = 32785, kResourceForm = 32788, kAbilityForm = 32792;

// The message boxes among the prompts (the dialogs let through are prompts too).
int Boxes(const CPromptScript& p) {
  int n = 0;
  for (int i = 0; i < p.GetCount(); ++i) n += p.GetRecord(i).nKind == AFX_PROMPT_MESSAGEBOX;
  return n;
}

class FormCommandsOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    for (const QVMasterFormKind* p = QVMasterFormKinds(); p->nKind != 0; ++p) CMainFrame::SetViewClass(p->nKind, NULL);
    ResGanttOnSample::TearDown();
  }
  // The program on the sample with its forms registered and its main window ready for input.
  bool StartShown() {
    std::string dsn;
    if (!StartSample(dsn)) return false;
    Frame()->KillTimer(IDT_REQUESTPOLL);
    Frame()->KillTimer(IDT_SETTINGPOLL);
    QVRegisterMasterForms(&CMainFrame::SetViewClass);
    Frame()->ShowWindow(SW_SHOWNORMAL);
    Frame()->MoveWindow(0, 0, 1280, 1024);
    Frame()->SetForegroundWindow();
    return PumpUntilReadyForInput(Frame()->m_hWnd);
  }
  // The form of a kind, opened (or activated) and made the active child with the focus in
  // its grid.
  CQGridForm* Open(UINT nKind) {
    CFrameWnd* pFrame = Frame()->OpenNewView(nKind, FALSE);
    if (pFrame == NULL) return NULL;
    auto* pForm = dynamic_cast<CQGridForm*>(pFrame->GetActiveView());
    if (pForm == NULL) return NULL;
    static_cast<CMDIChildWnd*>(pFrame)->MDIActivate();
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    pForm->GetGrid()->SetFocus();
    PumpUntilReadyForInput(Frame()->m_hWnd);
    return pForm;
  }
  // The state of a command in the data menu as the main window shows it when the menu opens.
  UINT MenuState(UINT nId) {
    HMENU hMenu = ::GetMenu(Frame()->m_hWnd);
    for (int i = 0; hMenu != NULL && i < ::GetMenuItemCount(hMenu); ++i) {
      HMENU hSub = ::GetSubMenu(hMenu, i);
      if (hSub == NULL || ::GetMenuState(hSub, nId, MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;
      Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hSub), i);
      return ::GetMenuState(hSub, nId, MF_BYCOMMAND);
    }
    return static_cast<UINT>(-1);
  }
  static std::vector<std::string> ComboTexts(HWND hDlg, int nId) {
    std::vector<std::string> v;
    const int n = static_cast<int>(::SendDlgItemMessageA(hDlg, nId, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char sz[256] = {0};
      ::SendDlgItemMessageA(hDlg, nId, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
      v.push_back(sz);
    }
    return v;
  }
  static std::vector<std::string> Titles(CQGridForm* f) {
    CStringArray titles;
    f->ListedTitles(titles);
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < titles.GetSize(); ++i) v.push_back(std::string(titles[i]));
    return v;
  }
};

// ---- row commands from the main menu and by key ------------------------------------------------

TEST_F(FormCommandsOnSample, RowCommandsOfTheMainMenuOpenTheActiveFormsDialogAndAreGreyWithoutOne) {
  CPromptScript prompts(IDOK);
  ASSERT_TRUE(StartShown()) << "the program started on the sample and its window took input";
  // Command, dialog caption, the column list of the dialog and its entries before the titles.
  const struct {
    UINT nId;
    const char* caption;
    int nList;
    size_t nLead;
  } commands[] = {{QVCMD_SEARCH, "検索", IDC_QV_ROWS_COLUMN, 0},
                  {QVCMD_FILTER, "フィルター", IDC_QV_ROWS_COLUMN, 1},
                  {QVCMD_SORT, "ソート", IDC_QV_SORT_KEY1, 1}};
  // Without a form nothing takes them: grey in the menu, and a command sent anyway opens nothing.
  ASSERT_EQ(nullptr, Frame()->MDIGetActive());
  for (const auto& c : commands) {
    SCOPED_TRACE(c.caption);
    EXPECT_TRUE(MenuState(c.nId) & MF_GRAYED);
    bool bOpened = false;
    const int nPrompts = prompts.GetCount();
    RunModalScript(c.caption, [&] { return static_cast<INT_PTR>(Frame()->SendMessage(WM_COMMAND, c.nId, 0)); },
                   [&](HWND h) {
                     bOpened = true;
                     ClickDialogButton(h, IDCANCEL);
                   });
    EXPECT_FALSE(bOpened);
    EXPECT_EQ(nPrompts, prompts.GetCount()) << "no dialog was asked for";
  }
  // Two forms open: each command goes to the active one, whose columns its dialog lists.
  CQGridForm* item = Open(kItemForm);
  ASSERT_NE(nullptr, item);
  CQGridForm* resource = Open(kResourceForm);
  ASSERT_NE(nullptr, resource);
  ASSERT_NE(Titles(item), Titles(resource)) << "the two forms list different columns";
  for (CQGridForm* f : {item, resource, item}) {
    static_cast<CMDIChildWnd*>(f->GetParentFrame())->MDIActivate();
    ASSERT_EQ(static_cast<CWnd*>(f->GetParentFrame()), static_cast<CWnd*>(Frame()->MDIGetActive()));
    ASSERT_LT(0u, f->GetGrid()->GetRowCount());
    for (const auto& c : commands) {
      SCOPED_TRACE(std::string(c.caption) + " on " + Titles(f).front());
      EXPECT_FALSE(MenuState(c.nId) & MF_GRAYED);
      QVRowTarget* pTarget = NULL;
      std::vector<std::string> listed;
      bool bOpened = false;
      prompts.Answer(AFX_PROMPT_DEFAULT);  // the dialog shows
      RunModalScript(c.caption, [&] { return static_cast<INT_PTR>(Frame()->SendMessage(WM_COMMAND, c.nId, 0)); },
                     [&](HWND h) {
                       bOpened = true;
                       QVRowDialogs& d = QVRowDialogsOf(0);
                       pTarget = c.nId == QVCMD_SEARCH ? d.search.m_pForm
                                 : c.nId == QVCMD_FILTER ? d.filter.m_pForm
                                                         : d.sort.m_pForm;
                       listed = ComboTexts(h, c.nList);
                       ClickDialogButton(h, IDCANCEL);
                     });
      ASSERT_TRUE(bOpened);
      EXPECT_EQ(static_cast<QVRowTarget*>(f), pTarget);
      ASSERT_LE(c.nLead, listed.size());
      EXPECT_EQ(Titles(f), std::vector<std::string>(listed.begin() + static_cast<long>(c.nLead), listed.end()));
    }
    EXPECT_TRUE(f->CheckInvariants());
  }
  EXPECT_EQ(0, Boxes(prompts)) << "nothing to say";
}

TEST_F(FormCommandsOnSample, CtrlFOpensTheSearchOnTheActiveFormAndAltZUndoes) {
  CPromptScript prompts(IDOK);
  ASSERT_TRUE(StartShown()) << "the program started on the sample and its window took input";
  // No form: the key goes by without a dialog.
  bool bOpened = false;
  const int nPrompts = prompts.GetCount();
  RunModalScript("検索", [&] {
    PressRealKey('F', {VK_CONTROL});
    EXPECT_TRUE(SettleRealInput());
    return static_cast<INT_PTR>(0);
  }, [&](HWND h) {
    bOpened = true;
    ClickDialogButton(h, IDCANCEL);
  });
  EXPECT_FALSE(bOpened);
  EXPECT_EQ(nPrompts, prompts.GetCount()) << "no dialog was asked for";

  // On the item form, with the current cell in its third column: the search dialog on the form,
  // at that column, with an empty text, downward.
  CQGridForm* item = Open(kItemForm);
  ASSERT_NE(nullptr, item);
  CQGridCtl* g = item->GetGrid();
  g->SetSelection(NULL);
  g->SetCurrentCell(2, 3);
  QVRowTarget* pTarget = NULL;
  int nColumn = -2, nDirection = -2;
  std::string strText = "?";
  prompts.Answer(AFX_PROMPT_DEFAULT);  // the dialog shows
  RunModalScript("検索", [&] {
    PressRealKey('F', {VK_CONTROL});
    ::PumpUntil([&] { return bOpened; }, 10000);
    return static_cast<INT_PTR>(0);
  }, [&](HWND h) {
    bOpened = true;
    pTarget = QVRowDialogsOf(0).search.m_pForm;
    nColumn = static_cast<int>(::SendDlgItemMessageA(h, IDC_QV_ROWS_COLUMN, CB_GETCURSEL, 0, 0));
    nDirection = static_cast<int>(::SendDlgItemMessageA(h, IDC_QV_SEARCH_DIRECTION, CB_GETCURSEL, 0, 0));
    strText = DialogItemText(h, IDC_QV_ROWS_TEXT);
    ClickDialogButton(h, IDCANCEL);
  });
  ASSERT_TRUE(bOpened) << "Ctrl+F opened the search dialog";
  EXPECT_EQ(static_cast<QVRowTarget*>(item), pTarget);
  EXPECT_EQ(2, nColumn);
  EXPECT_EQ(1, nDirection);
  EXPECT_EQ("", strText);
  EXPECT_EQ(nullptr, QVRowDialogsOf(0).search.m_pForm) << "the pointer goes when the command ends";

  // Alt+Z, the second key of undo: the cell's text before an edit comes back.
  const CString strBefore = g->GetValueRowCol(2, 3);
  g->SetSelection(NULL);
  g->SetCurrentCell(2, 3);
  ASSERT_TRUE(g->SetValueRange(CGXRange(2, 3, 2, 3), "QVUNDO"));
  ASSERT_EQ(CString("QVUNDO"), g->GetValueRowCol(2, 3)) << "the edit was taken";
  PressRealKey('Z', {VK_MENU});
  ASSERT_TRUE(SettleRealInput());
  EXPECT_EQ(strBefore, g->GetValueRowCol(2, 3));
  EXPECT_EQ(0, Boxes(prompts));
  EXPECT_TRUE(item->CheckInvariants());
}

// ---- the grid menu tracked after a right click ------------------------------------------------

// Walks the menu that the right click tracks, from a thread timer that its loop dispatches:
// describes it, then presses Down until the reference submenu is lit, Right to open it, Down
// until the wanted jump is lit and Enter. A key is pressed only once the one before has moved
// the light, so none is lost or taken twice.
struct MenuPick {
  static MenuPick*& Current() {
    static MenuPick* p = NULL;
    return p;
  }
  explicit MenuPick(UINT nJump) : m_nJump(nJump) {
    Current() = this;
    m_dwStart = ::GetTickCount();
    m_nTimer = ::SetTimer(NULL, 0, 20, &MenuPick::OnTimer);
  }
  ~MenuPick() {
    ::KillTimer(NULL, m_nTimer);
    Current() = NULL;
  }
  static BOOL CALLBACK Find(HWND h, LPARAM lp) {
    MenuPick* self = reinterpret_cast<MenuPick*>(lp);
    char cls[32] = {};
    ::GetClassNameA(h, cls, sizeof cls);
    if (!::IsWindowVisible(h) || std::string(cls) != "#32768") return TRUE;
    HMENU m = reinterpret_cast<HMENU>(::SendMessageA(h, MN_GETHMENU, 0, 0));
    if (self->m_hWant == NULL || m == self->m_hWant) {
      self->m_hFound = m;
      return FALSE;
    }
    return TRUE;
  }
  static int Lit(HMENU m) {
    for (int i = 0; i < ::GetMenuItemCount(m); ++i)
      if (::GetMenuState(m, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) return i;
    return -1;
  }
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    MenuPick* self = Current();
    if (self != NULL && !self->m_bDone) self->Step();
  }
  void Step() {
    if (::GetTickCount() - m_dwStart > 15000) {
      m_bDone = true;
      ::EndMenu();
      return;
    }
    m_hFound = NULL;
    m_hWant = m_nLevel == 0 ? m_hTop : m_hSub;
    ::EnumThreadWindows(::GetCurrentThreadId(), &MenuPick::Find, reinterpret_cast<LPARAM>(this));
    if (m_hFound == NULL) return;
    if (m_hTop == NULL) {
      // The menu as it is tracked, and the places of the submenu and the jump in it.
      m_hTop = m_hFound;
      m_strMenu = static_cast<LPCSTR>(QVDescribeMenu(m_hTop));
      for (int i = 0; i < ::GetMenuItemCount(m_hTop); ++i) {
        char sz[64] = {0};
        ::GetMenuStringA(m_hTop, static_cast<UINT>(i), sz, sizeof sz, MF_BYPOSITION);
        if (std::string(sz) == "参照") m_nRefPos = i;
      }
      m_hSub = m_nRefPos >= 0 ? ::GetSubMenu(m_hTop, m_nRefPos) : NULL;
      for (int i = 0; m_hSub != NULL && i < ::GetMenuItemCount(m_hSub); ++i)
        if (::GetMenuItemID(m_hSub, i) == m_nJump) m_nJumpPos = i;
      if (m_nJumpPos < 0) {
        m_bDone = true;
        ::EndMenu();
        return;
      }
    }
    const int nWant = m_nLevel == 0 ? m_nRefPos : m_nJumpPos;
    const int nLit = Lit(m_hFound);
    if (nLit == nWant) {
      PressRealKey(m_nLevel == 0 ? VK_RIGHT : VK_RETURN);
      m_bDone = m_nLevel == 1;
      m_nLevel = 1;
      m_nLastLit = -2;
    } else if (nLit != m_nLastLit) {
      m_nLastLit = nLit;
      PressRealKey(VK_DOWN);
    }
  }
  UINT m_nJump;
  UINT_PTR m_nTimer = 0;
  DWORD m_dwStart = 0;
  HMENU m_hTop = NULL, m_hSub = NULL, m_hWant = NULL, m_hFound = NULL;
  int m_nRefPos = -1, m_nJumpPos = -1, m_nLevel = 0, m_nLastLit = -2;
  std::string m_strMenu;
  bool m_bDone = false;
};

TEST_F(FormCommandsOnSample, ARightClickTracksTheGridMenuAndKeysPickAJumpThatSelectsTheCodesRow) {
  CPromptScript prompts(IDOK);
  ASSERT_TRUE(StartShown()) << "the program started on the sample and its window took input";
  // The code: the item of the capability form's first row.
  CQGridForm* ability = Open(kAbilityForm);
  ASSERT_NE(nullptr, ability);
  const int nAbilityCol = ability->FindColumn("品目ｺｰﾄﾞ");
  ASSERT_NE(0, nAbilityCol);
  ASSERT_LT(0u, ability->GetGrid()->GetRowCount()) << "the sample has capabilities";
  const CString strCode = ability->GetGrid()->GetValueRowCol(1, static_cast<DWORD>(nAbilityCol));
  ASSERT_FALSE(strCode.IsEmpty());
  ability->GetGrid()->SetSelection(NULL);
  ability->GetGrid()->SetCurrentCell(ability->GetGrid()->GetRowCount(), 1);

  // The code's row in the item form, on screen, nothing selected.
  CQGridForm* item = Open(kItemForm);
  ASSERT_NE(nullptr, item);
  CQGridCtl* g = item->GetGrid();
  const long nRow = item->FindRow(-1, 1, 1, strCode);
  ASSERT_LT(0, nRow) << "the item form holds the code";
  g->SetSelection(NULL);
  g->ScrollCellInView(static_cast<DWORD>(nRow), 1);
  g->UpdateWindow();
  CRect rc = g->CalcRectFromRowCol(static_cast<DWORD>(nRow), 1);
  CPoint pt = rc.CenterPoint();
  g->ClientToScreen(&pt);

  // The right click, as the hand makes it; the menu is walked while it is tracked.
  MenuPick pick(32945);  // "品目資源能力" in the reference menu
  // The pointer goes there first (the button events carry the point too, so a display that
  // reports the move late does not matter).
  MoveCursorSettled(pt.x, pt.y);
  QvSendMouse(pt.x, pt.y, MOUSEEVENTF_RIGHTDOWN);
  QvSendMouse(pt.x, pt.y, MOUSEEVENTF_RIGHTUP);
  const auto jumped = [&] {
    DWORD r = 0, c = 0;
    return pick.m_bDone && Frame()->MDIGetActive() == ability->GetParentFrame() &&
           ability->GetGrid()->GetCurrentCell(r, c) && r == 1;
  };
  EXPECT_TRUE(::PumpUntil(jumped, 20000)) << pick.m_strMenu;

  // The menu that was tracked: the fixed commands, the reference menu of an item code in the
  // item form (no "品目" group of its own) and the code change after it.
  // (Which fixed commands are grey is the form's matter; the entries are checked here.)
  std::string s = "\n" + pick.m_strMenu;
  for (size_t at; (at = s.find(" (grey)")) != std::string::npos;) s.erase(at, 7);
  for (const char* line : {"検索...=32775", "フィルタ...=32776", "ソート...=32777", "レコード挿入=32772", "全選択=33078", "参照:",
                           "  製品構成表:", "  品目資源能力=32945", "  段取:", "コードの変更=33195"})
    EXPECT_NE(std::string::npos, s.find("\n" + std::string(line) + "\n")) << line << s;
  EXPECT_EQ(std::string::npos, s.find("\n  品目:\n")) << s;
  ASSERT_LE(0, pick.m_nJumpPos) << "the reference menu offered the capability jump";

  // The jump: the capability form active, the code's first row selected, the current cell in
  // the item code column.
  DWORD r = 0, c = 0;
  ASSERT_TRUE(ability->GetGrid()->GetCurrentCell(r, c));
  EXPECT_EQ(1u, r);
  EXPECT_EQ(static_cast<DWORD>(nAbilityCol), c);
  EXPECT_TRUE(ability->GetGrid()->GetParam()->m_SelRects.IsRowInList(1));
  EXPECT_EQ(0, Boxes(prompts)) << "nothing to say";
  EXPECT_TRUE(ability->CheckInvariants());
  EXPECT_TRUE(item->CheckInvariants());
}

}  // namespace formcommands
