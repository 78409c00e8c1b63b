// SECToolBarSheet.h - the toolbar customisation dialog: the modal sheet "Customize", its
// "Toolbars" page (list of the frame's toolbars with show checks, rename, reset or delete,
// new toolbar, the manager's three settings) and "Commands" page (named groups of command
// buttons to drag onto toolbars, with the selected command's description), and the
// "New Toolbar" name dialog.
//
// Design note
//   The application attaches both pages to its toolbar manager, adds its button groups,
//   runs the sheet and removes the pages again; the pages live for one run.
//   Invariants:
//   1. While a page is active the manager is in customisation mode (every toolbar drags
//      without Alt); leaving the page or cancelling ends it.
//   2. Cancel puts back the tool-tip, cool-look and large-button settings the manager had
//      when the page was attached, whatever was applied meanwhile.
//   3. The toolbar list stays in control-id order; the menu bar (id 59647) stays checked.
//   4. Only user toolbars (59424 and up, not the menu bar) can be renamed; for them the
//      reset button deletes.
//   5. A group toolbar's ids count down from 59646 and never take a dock-bar id (59419 to
//      59423).
#pragma once

#include <afxdlgs.h>

#include "AfxListBoxEx.h"
#include "AfxPropSheet.h"
#include "SECToolBarManager.h"

// The Toolbars page's state: the settings as they are and as they were at attachment.
class SECToolBarsBase {
public:
  SECToolBarsBase();
  virtual ~SECToolBarsBase() {}
  void SetManager(SECToolBarManager* pManager);

protected:
  BOOL m_bToolTips, m_bCoolLook, m_bLargeButtons;
  BOOL m_bOldToolTips, m_bOldCoolLook, m_bOldLargeButtons;
  SECToolBarManager* m_pManager;
  CCheckListBox m_toolbars;
  CWnd* m_pWnd;
};

class SECToolBarsPage : public CPropertyPage, public SECToolBarsBase {
  DECLARE_DYNAMIC(SECToolBarsPage)
public:
  SECToolBarsPage();
  ~SECToolBarsPage() override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void OnReset() override;
  CCheckListBox& GetToolBarList() { return m_toolbars; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void FillList();
  int FindEntry(UINT nID) const;
  void InsertEntry(SECCustomToolBar* pBar);
  void RefreshName();
  SECCustomToolBar* SelectedBar() const;
  void ApplySettings(BOOL bToolTips, BOOL bCoolLook, BOOL bLarge);
  void TellOtherPages(WPARAM wParam);
  afx_msg void OnSelChange();
  afx_msg void OnCheckChange();
  afx_msg void OnNameKillFocus();
  afx_msg void OnResetBar();
  afx_msg void OnSettingClicked();
  afx_msg void OnNewToolBar();
  afx_msg LRESULT OnBarNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// A named group of command buttons of the Commands page.
class SECBtnGroup : public CObject {
public:
  SECBtnGroup(LPCSTR lpszTitle, int nCount, const UINT* pIDs)
      : m_pWnd(NULL), m_strTitle(lpszTitle != NULL ? lpszTitle : ""), m_nCount(nCount), m_pIDs(pIDs) {}
  ~SECBtnGroup() override;
  virtual BOOL CreateWnd(CWnd* pParent, SECToolBarManager* pManager, UINT nID) = 0;
  virtual void SizeToRect(const CRect&) {}
  virtual void Activate(BOOL) {}
  CWnd* m_pWnd;  // owned
  CString m_strTitle;
  int m_nCount;
  const UINT* m_pIDs;  // not owned; 0 is a separator
};

// A group shown as a customise toolbar.
class SECTBBtnGroup : public SECBtnGroup {
public:
  SECTBBtnGroup(LPCSTR lpszTitle, int nCount, const UINT* pIDs) : SECBtnGroup(lpszTitle, nCount, pIDs) {}
  BOOL CreateWnd(CWnd* pParent, SECToolBarManager* pManager, UINT nID) override;
  void SizeToRect(const CRect& rect) override;
  void Activate(BOOL bActivate) override;
  SECCustomizeToolBar* GetToolBar() const { return static_cast<SECCustomizeToolBar*>(m_pWnd); }
};

class SECToolBarCmdPage : public CPropertyPage {
  DECLARE_DYNAMIC(SECToolBarCmdPage)
public:
  typedef CTypedPtrArray<CObArray, SECBtnGroup*> CGroupArray;
  SECToolBarCmdPage();
  ~SECToolBarCmdPage() override;
  void SetManager(SECToolBarManager* pManager);
  void AddButtonGroup(LPCSTR lpszTitle, int nCount, const UINT* pIDs);
  // The command's prompt without its tool-tip part; -1 or no string clears it.
  void SetDescription(int nID);
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnReset() override;
  int GetGroupCount() const { return (int)m_groups.GetSize(); }
  SECBtnGroup* GetGroup(int nIndex) const { return m_groups[nIndex]; }
  int GetShownGroup() const { return m_nShown; }

protected:
  CRect GroupArea();
  void ShowGroup(int nIndex);
  afx_msg void OnSelChange();
  afx_msg LRESULT OnBarNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnStyleChanging(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CGroupArray m_groups;
  SECToolBarManager* m_pManager;
  int m_nShown;
};

// Asks for the name of a new toolbar; OK only with a name.
class SECNewToolBar : public CDialog {
  DECLARE_DYNAMIC(SECNewToolBar)
public:
  explicit SECNewToolBar(CWnd* pParent = NULL);
  BOOL OnInitDialog() override;
  CString m_strName;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnNameChange();
  DECLARE_MESSAGE_MAP()
};

// The modal sheet "Customize" (no Apply button); it and the floating toolbars look active
// together.
class SECToolBarSheet : public CPropertySheet {
  DECLARE_DYNAMIC(SECToolBarSheet)
public:
  explicit SECToolBarSheet(CWnd* pParent = NULL);

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Leaves customisation mode for a page that is left or cancelled.
void SECEndCustomizePage(SECToolBarManager* pManager);
// Enters it for a page made active.
void SECBeginCustomizePage(SECToolBarManager* pManager, CWnd* pPage);
