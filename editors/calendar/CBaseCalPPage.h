// CBaseCalPPage.h - page 1 of the calendar sheet (template 134 "基本カレンダー"): a two-pane
// shortcut bar with the resource tree and the resource-group tree (both with multiple
// selection) on the left, the base-calendar grid on the right.
//
// Design note
//   The sheet's opener sets the master set and its key maps before the sheet is shown. The
//   page fills the grid's entries (CQBaseCalModel) and both trees from RESOURCE once, then
//   feeds every selection change of a pane into the model and refills the grid. The items
//   under each tree's root are in the order of the pane's entries; the undefined-resource
//   item (string 2105) comes and goes with the grid's undefined-resource entry.
//   Invariants:
//   P1. Item k under a root is entry k of its pane (the resource tree may end with the
//       undefined-resource item, exactly while the model's undefined-entry flag is 1).
//   P2. Clicking a pane's caption applies that pane's selection (CQSECShortcutBar).
#pragma once

#include "CQBaseGridWnd.h"
#include "CQCEditorBases.h"
#include "SECShortcutBar.h"
#include "SECTreeCtrl.h"

class CBaseCalPPage;

class CQSECShortcutBar : public SECShortcutBar {
  DECLARE_DYNCREATE(CQSECShortcutBar)
public:
  explicit CQSECShortcutBar(CBaseCalPPage* pOwner = NULL) : m_pOwner(pOwner) {}
  ~CQSECShortcutBar() override;
  BOOL IsBarEnabled(int nIndex) override;
  CBaseCalPPage* m_pOwner;

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CBaseCalPPage : public CQCPropertyPage {
  DECLARE_DYNCREATE(CBaseCalPPage)
public:
  CBaseCalPPage();
  ~CBaseCalPPage() override;

  CQBaseGridWnd m_grid;
  CQVelkm* m_pMaster = NULL;
  CQMapKeyM* m_pKeys = NULL;
  CQSECShortcutBar* m_pBar;
  SECTreeCtrl* m_pResTree;
  SECTreeCtrl* m_pGroupTree;
  CImageList m_images;
  int m_nOpenImage = -1, m_nClosedImage = -1;
  CFont m_font;

  void FillPanes();
  void OnPaneSelChanged(SECTreeCtrl* pTree, NMHDR* pNotify, LRESULT* pResult);
  void AddUndefinedEntry();
  void RemoveUndefinedEntry();
  // The root item of a tree (the first item at the top level).
  static HTREEITEM RootOf(SECTreeCtrl* pTree) { return pTree->GetRootItem(); }

  virtual void OnResourceGetDispInfo(NMHDR* pNotify, LRESULT* pResult);
  virtual void OnGroupGetDispInfo(NMHDR* pNotify, LRESULT* pResult);
  virtual void OnResourceSelChanged(NMHDR* pNotify, LRESULT* pResult);
  virtual void OnGroupSelChanged(NMHDR* pNotify, LRESULT* pResult);

protected:
  BOOL OnInitDialog() override;

private:
  void AnswerDispInfo(SECTreeCtrl* pTree, NMHDR* pNotify, LRESULT* pResult);
};
