// SECToolBarManager.h - the toolbar manager of a frame: the default toolbar definitions and
// the toolbars made from them when no saved layout holds any, one bitmap manager and one
// draw-data object shared by all toolbars, the settings tool tips, fly-by, cool look and
// large buttons applied to every toolbar, user toolbars, and the customisation state.
//
// Design note
//   The manager is the frame's control-bar manager (SECFrameWnd::SetControlBarManager) and
//   so the saved layout's bar factory: toolbars in a layout are made by CreateBar and get
//   their buttons from their extension records.
//   Invariants:
//   1. A saved layout holding any toolbar suppresses every default toolbar.
//   2. User toolbars take the first free id from 59424 up to 59647; none is made beyond.
//   3. A toolbar made while customising is in customisation mode at once; its title is kept
//      whole, however long the name.
//   4. Settings are saved in the profile section "<bar-state name>-ToolBarManager".
//   States: idle <-> customising (BeginCustomize / EndCustomize); the frames ask through
//   g_pfnSECIsCustomizing, which the first manager registers.
#pragma once

#include "SECControlBarManager.h"
#include "SECCustomToolBar.h"
#include "SECToolBarsRes.h"

#define SEC_FIRST_USER_TOOLBAR 59424
#define SEC_MENUBAR_ID 59647
#define SEC_BARTYPE_TOOLBAR_ID 14946
#define SEC_BARTYPE_MENUBAR_ID 14947

class SECToolBarManager : public SECControlBarManager {
  DECLARE_DYNAMIC(SECToolBarManager)
public:
  struct DefaultBarInfo {
    UINT nID;
    CString strTitle;
    int nCount;
    const UINT* pIDs;  // not owned
    DWORD dwAlign;
    UINT nDockBarID;
    UINT nPrevBarID;
    BOOL bDocked;
    BOOL bVisible;
  };
  // Where and whether a toolbar button started the command being handled.
  class SECCurrentCommand {
  public:
    void AddRef() { m_nRefs++; }
    void Release() {
      if (--m_nRefs == 0) delete this;
    }
    int m_nRefs = 1;
    CRect m_rect = CRect(0, 0, 0, 0);
    int m_nState = 0;
  };

  explicit SECToolBarManager(CFrameWnd* pFrame, CWnd* pOwner = NULL);
  ~SECToolBarManager() override;

  BOOL LoadState(SECPersistentTreeNode* pRoot) override;
  void LoadState(LPCSTR lpszProfileName) override;
  BOOL SaveState(SECPersistentTreeNode* pRoot) override;
  void SaveState(LPCSTR lpszProfileName) override;
  DWORD GetBarTypeID(CControlBar* pBar) override;
  SECControlBarInfoEx* CreateBarInfoEx(SECControlBarInfo* pInfo) override;
  CControlBar* CreateBar(SECControlBarInfo* pInfo) override;
  virtual SECCustomToolBar* ToolBarFromID(UINT nID) const;
  // The visible toolbar under a screen rectangle: floating ones before docked ones, the
  // topmost floating one when several are.
  virtual SECCustomToolBar* ToolBarUnderRect(const CRect& rect) const;
  virtual void SetDefaultToolBarState();
  virtual void OnLargeButtonsChanged();
  virtual void AttachToolBars();

  void DefineDefaultToolBar(UINT nID, LPCSTR lpszTitle, int nCount, const UINT* pIDs, DWORD dwAlign = CBRS_ALIGN_ANY,
                            UINT nDockBarID = AFX_IDW_DOCKBAR_TOP, UINT nPrevBarID = 0, BOOL bDocked = TRUE,
                            BOOL bVisible = TRUE);
  BOOL LoadToolBarResource(LPCSTR lpszToolBar, LPCSTR lpszLarge = NULL);
  BOOL FindDefaultToolBar(UINT nID, int& nCount, const UINT*& pIDs) const;
  void EnableToolTips(BOOL bEnable);
  void EnableFlyBy(BOOL bEnable) { m_bFlyBy = bEnable; }
  void EnableCoolLook(BOOL bEnable, DWORD dwBits = CBRS_EX_COOLBORDERS | CBRS_EX_GRIPPER);
  void SetLargeButtons(BOOL bLarge);
  BOOL GetToolTips() const { return m_bToolTips; }
  BOOL GetFlyBy() const { return m_bFlyBy; }
  BOOL GetCoolLook() const { return m_bCoolLook; }
  BOOL GetLargeButtons() const { return m_bLargeButtons; }
  void EnableConfigMode(BOOL bConfig);
  BOOL InConfigMode() const { return m_bConfig; }
  void SetButtonSizes(SECCustomToolBar* pBar) { pBar->SetButtonSizes(); }
  void ModifyButtonStateAllBars(UINT nID, int nCode, const DWORD* pBits);
  SECCurrentCommand* GetCurrentCommand() {
    m_pCurrentCommand->AddRef();
    return m_pCurrentCommand;
  }
  // The record a toolbar fills while its button's command is handled.
  SECCurrentCommand* CurrentCommandRecord() const { return m_pCurrentCommand; }
  void BeginCustomize();
  void EndCustomize();
  BOOL IsCustomizing() const { return m_bCustomizing; }
  SECCustomToolBar* CreateUserToolBar(LPCSTR lpszName = NULL);
  // The open customisation pages, told of toolbar changes with "WM_BARNOTIFY".
  void SetButtonMaps(const SECBtnMapEntry* pMap1, const SECBtnMapEntry* pMap2) {
    m_pBtnMap1 = pMap1;
    m_pBtnMap2 = pMap2;
  }
  void GetButtonMaps(const SECBtnMapEntry*& pMap1, const SECBtnMapEntry*& pMap2) const {
    pMap1 = m_pBtnMap1;
    pMap2 = m_pBtnMap2;
  }
  void AddPage(CWnd* pPage);
  void RemovePage(CWnd* pPage);
  void NotifyPages(WPARAM wParam, LPARAM lParam);
  SECBmpMgr* GetBmpMgr() const { return m_pBmpMgr; }
  // The toolbar holding the customisation selection, or NULL.
  SECCustomToolBar* GetSelBar() const { return m_pSelBar; }
  void SetSelBar(SECCustomToolBar* pBar) { m_pSelBar = pBar; }
  // The open customisation dialog (a page records its sheet while active).
  CWnd* GetCustomizeWnd() const { return m_pCustomizeWnd; }
  void SetCustomizeWnd(CWnd* pWnd) { m_pCustomizeWnd = pWnd; }
  // Whether a screen rectangle lies on an open customisation dialog.
  BOOL IsOverCustomizeDialog(const CRect& rect) const;
  SECBtnDrawData* GetDrawData() { return &m_drawData; }
  // Every library toolbar of the frame, in the frame's list order.
  void GetToolBars(CPtrArray& bars) const;

  CRuntimeClass* m_pToolBarClass;

protected:
  SECCustomToolBar* NewToolBar(UINT nID, LPCSTR lpszTitle);
  // Creates the window of the menu bar the frame holds, with the manager's styles; NULL
  // when the frame holds none or it exists already.
  SECCustomToolBar* CreateMenuBar(UINT nID);
  DWORD BarStyle() const;
  DWORD BarExStyle() const { return m_bCoolLook ? (CBRS_EX_COOLBORDERS | CBRS_EX_GRIPPER) : 0; }
  void ApplySettings(BOOL bToolTips, BOOL bCoolLook, BOOL bLarge);

  CArray<HWND, HWND> m_disabledWnds;
  CPtrArray m_pages;
  const SECBtnMapEntry* m_pBtnMap1 = NULL;
  const SECBtnMapEntry* m_pBtnMap2 = NULL;
  CTypedPtrArray<CPtrArray, DefaultBarInfo*> m_defaults;
  BOOL m_bCustomizing;
  BOOL m_bConfig;
  BOOL m_bToolTips;
  BOOL m_bFlyBy;
  BOOL m_bCoolLook;
  BOOL m_bLargeButtons;
  SECCurrentCommand* m_pCurrentCommand;
  SECBmpMgr* m_pBmpMgr;
  SECBtnDrawData m_drawData;
  CWnd* m_pOwner;
  SECCustomToolBar* m_pSelBar = NULL;
  CWnd* m_pCustomizeWnd = NULL;
};
