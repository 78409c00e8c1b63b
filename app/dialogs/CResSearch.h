// CResSearch.h - the lot search of the Gantt charts (dialog 175 "ロット検索"): a text, the
// direction (resource Gantt only) and "次を検索(&F)", which asks the view to find the next
// match and leaves the dialog open. The view is reached through CQSearchTarget.
#pragma once

#include <afxwin.h>

// What the search dialog asks of its view: find the next match of the text, upwards or not.
class CQSearchTarget {
public:
  virtual ~CQSearchTarget() {}
  virtual void SearchNext(LPCSTR pszText, BOOL bUp) = 0;
};

class CResSearch : public CDialog {
public:
  explicit CResSearch(CWnd* pParent = NULL);

  // The resource Gantt's search: direction controls shown. Returns DoModal's result.
  INT_PTR DoModalForResGantt(CQSearchTarget* pView, int nSearchUp, LPCSTR pszText);
  // The lot Gantt's search: the direction controls are hidden.
  INT_PTR DoModalForLotGantt(CQSearchTarget* pView, int nSearchUp, LPCSTR pszText);

  BOOL OnInitDialog() override;

  CString searchText;
  int searchUp;
  int hideDirection;

protected:
  afx_msg void OnFindNext();
  DECLARE_MESSAGE_MAP()

private:
  CQSearchTarget* m_pTarget;
};
