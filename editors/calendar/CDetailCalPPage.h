// CDetailCalPPage.h - page 2 of the calendar sheet (template 136 "詳細カレンダー"): the month
// grid of the detailed calendar (CQDetailGridWnd), its month picker (CQDetailDTCtrl) and a
// shortcut bar (CQDetailScBar) with two multiple-selection trees: the resources and the
// resource groups whose entries the month shows.
//
// Design note
//   The sheet's opener sets the master set and the key maps (and, from the planning board,
//   the initial resource and day through SetInitialResource) before the sheet is shown. The
//   page fills the grid model's pane entries from RESOURCE and mirrors them as the items
//   under each tree's root, in the same order; a tree's selection is copied into its pane's
//   entries by position. The trees are children of the bar, which forwards their
//   notifications here. The month comes from the application's calendar date and goes back
//   there, as day 1 of the month shown, when the page is destroyed.
//   Invariants:
//   P1. The items under the resource root are the resource entries of the model in order
//       (the undefined-resource entry last while the model has it); those under the group
//       root are the group entries.
//   P2. The picker's month lies from January 1971 to December 3000; the grid shows the
//       picker's month.
//   P3. The initial resource is selected only in an entry and an item whose code is exactly
//       the code asked for.
#pragma once

#include "CQCEditorBases.h"
#include "CQDetailGridWnd.h"
#include "SECDateTimeCtrl.h"
#include "SECShortcutBar.h"
#include "SECTreeCtrl.h"

class CDetailCalPPage;
class CQVelkm;
class CQMapKeyM;

// The month picker: every value is accepted as typed; each change goes to the page, which
// brings it into range and onto day 1.
class CQDetailDTCtrl : public SECDateTimeCtrl {
public:
  CDetailCalPPage* m_pOwner = NULL;

protected:
  BOOL OnValidateChange(const COleDateTime& value) override;
  void OnChanged() override;
};

// The shortcut bar of the two trees: their notifications go to the page; switching panes
// makes the other pane's selection apply.
class CQDetailScBar : public SECShortcutBar {
public:
  CDetailCalPPage* m_pOwner = NULL;
  BOOL IsBarEnabled(int nIndex) override;

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CDetailCalPPage : public CQCPropertyPage {
  DECLARE_DYNCREATE(CDetailCalPPage)
public:
  CDetailCalPPage();
  ~CDetailCalPPage() override;

  CString m_strInitialResource;
  __time64_t m_tInitialDay = 0;
  CQVelkm* m_pMaster = NULL;
  CQMapKeyM* m_pKeys = NULL;
  CQDetailScBar m_bar;
  CQDetailGridWnd m_grid;
  CQDetailDTCtrl m_month;
  CImageList m_images;
  CFont m_font;
  SECTreeCtrl m_resTree, m_groupTree;
  int m_nOpenImage = -1, m_nClosedImage = -1;
  CString m_strMonthText;

  // The resource and the day (00:00:00) the page opens on (the planning board).
  void SetInitialResource(LPCSTR pszCode, __time64_t tDay);
  // Chooses exactly the initial day and opens its entry list (the sheet's one-shot timer).
  void OpenInitialDay();

  // Both panes' entries and items from RESOURCE (P1).
  void FillPanes();
  void SelectInitialResource();
  void AddUndefinedEntry();
  void RemoveUndefinedEntry();
  // Copies a tree's selection into its pane's entries and refreshes the month.
  LRESULT OnPaneSelChanged(SECTreeCtrl& tree, const NMTREEVIEWA* pNotify);

  virtual LRESULT OnResourceGetDispInfo(NMHDR* pHdr);
  virtual LRESULT OnGroupGetDispInfo(NMHDR* pHdr);
  virtual LRESULT OnResourceSelChanged(NMHDR* pHdr);
  virtual LRESULT OnGroupSelChanged(NMHDR* pHdr);
  virtual void OnMonthChanged();

  // The application's calendar date (a time of this process when no application object
  // runs, as in the tests and tools), and where the page writes it back.
  static __time64_t GetCalendarDate();
  static void SetCalendarDate(__time64_t t);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

private:
  LRESULT AnswerFolderImage(SECTreeCtrl& tree, NMHDR* pHdr);
  BOOL m_bInitialised = FALSE;
};
