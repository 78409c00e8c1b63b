// SECMenuBar.h - the menu bar: a customisable toolbar in menu mode whose buttons are the
// top-level menus of a menu, and the feature on the frame that makes it behave like the
// system's menu bar (Alt, F10 and mnemonics, drop-down menus under the buttons, Left and
// Right between menus).
//
// Design note
//   The feature is a bitmap-menu plug-in on the frame (so the drop-down menus show toolbar
//   images); the frame hands it every message and lets it pre-translate first.
//   Invariants:
//   1. Alt (or F10) pressed and released alone enters menu mode on the first title; the
//      same again, Escape, a click or the frame's deactivation leaves it.
//   2. Alt+key goes to a control of the active child (or view) whose text has that
//      mnemonic before it goes to the menu bar.
//   3. F10 on an MDI frame whose accelerators hold F10 with the current Shift, Ctrl and
//      Alt state does not enter menu mode.
//   4. One menu bar is active per process; its keyboard and mouse hooks live only while it
//      is in keyboard menu mode, the menu hook only while a menu is tracked; every hook
//      procedure catches every exception.
#pragma once

#include "SECBmpMenuPlugIn.h"
#include "SECCustomToolBar.h"

// The menu id that, without a menu of its own, stands for the main window's menu.
#define SEC_MENUBAR_MAIN_MENU_ID 20514

class SECMenuBar : public SECCustomToolBar {
  DECLARE_DYNCREATE(SECMenuBar)
public:
  // One title button per top-level item of hMenu (not owned).
  virtual void LoadMenu(HMENU hMenu);
  HMENU GetMenu() const { return m_hMenu; }
  // The resource id of the menu shown (0 before one is set).
  UINT GetMenuID() const { return m_nMenuID; }
  void SetMenuID(UINT nID) { m_nMenuID = nID; }
  // The title button with this mnemonic (case-insensitive), -1 when none.
  virtual int FindMnemonic(UINT nChar) const;
  // Shows the maximised MDI child's icon at the left end and its caption buttons at the
  // right end, or takes them away; TRUE when the buttons changed.
  virtual BOOL RefreshMaxChildButtons();
  // In menu mode, the title under a client point becomes the hot one; TRUE when it moved.
  virtual BOOL TrackHotTitle(CPoint point);
  // The title whose menu runs now (a menu opened in place of another one).
  void SetOpenMenuButton(int nIndex) {
    m_nMenu = nIndex;
    UpdateHotButton();
  }
  // Its titles from its menu again.
  BOOL ResetBar() override;
  CSize CalcLayout(int nLength, DWORD dwMode) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
  CWnd* MaximisedChild() const;
  HMENU m_hMenu = NULL;
  UINT m_nMenuID = 0;
};

class SECMenuBarFeature : public SECBmpMenuPlugIn {
  DECLARE_DYNAMIC(SECMenuBarFeature)
public:
  SECMenuBarFeature();
  ~SECMenuBarFeature() override;
  void SetMenuBar(SECMenuBar* pBar) { m_pMenuBar = pBar; }
  SECMenuBar* GetMenuBar() const { return m_pMenuBar; }

  virtual void MoveToAdjacentMenu(BOOL bRight);
  virtual void CancelMenuMode();
  virtual void OpenHotMenu();
  // Shows the menu the frame keeps for nID; 20514 without a menu of its own stands for the
  // main window's menu.
  virtual void SetTemplateMenu(UINT nID);
  virtual void OnAltDown() { m_bAltPressed = TRUE; }
  // Hot tracking in keyboard menu mode: the title under the screen point becomes hot.
  virtual void TrackMouse(CPoint ptScreen);
  virtual void HookMenuMessages(BOOL bOn);
  virtual void HookKeyboardAndMouse(BOOL bOn);
  // TRUE consumes the message.
  virtual BOOL PreTranslate(MSG* pMsg);
  BOOL PreTranslateMessage(MSG* pMsg) override { return PreTranslate(pMsg); }
  virtual void OnMenuProd();
  virtual BOOL OnNotify(NMHDR* pHdr, LRESULT* pResult);
  virtual void TrackDropDownMenu(SECCustomToolBar* pBar, HMENU hMenu, int nIndex);
  // The frame's system menu at its top-left corner; a chosen command goes to the frame.
  virtual void TrackSystemMenu(CWnd* pFrame, HMENU hMenu);
  // A click while the system menu is tracked: on the frame's icon it closes the menu (a
  // double-click also runs the menu's default command); TRUE when handled.
  virtual BOOL OnSystemIconClick(const MSG* pMsg);
  // SC_MOUSEMENU on the system icon (0xF093) shows the system menu; TRUE when handled.
  virtual BOOL OnSysCommand(UINT nID);
  // Shows the frame's system menu (its default item SC_CLOSE when it has none).
  void ShowSystemMenu();
  BOOL IsTracking() const;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The hooks' side (static procedures call these on the active menu bar).
  BOOL OnMenuFilter(MSG* pMsg);
  BOOL OnKeyboardHook(WPARAM vk, LPARAM lParam);

protected:
  BOOL ChildHasMnemonic(UINT nChar) const;
  BOOL HasF10Accelerator() const;
  void ServeMenuRequest(int nIndex, int nMenu, int nPos);
  // The maximised MDI child's system menu under its icon; a chosen command goes to it.
  void TrackChildSystemMenu(int nIndex);

  SECMenuBar* m_pMenuBar = NULL;
  BOOL m_bKeyboardOpen = FALSE;
  BOOL m_bRight = FALSE;
  BOOL m_bMenuSelectSeen = FALSE;
  BOOL m_bAltPressed = FALSE;
};
