// CResSearch.cpp - the lot search dialog.
#include "CResSearch.h"

#include "AppDialogsRes.h"

// Searches for a lot from a dialog that stays open between searches. The two DoModalFor methods
// set the target view, start text and direction, and differ only in hiding the direction controls.
// OnFindNext copies the controls into the members and calls the view, which must therefore outlive
// the dialog.
BEGIN_MESSAGE_MAP(CResSearch, CDialog)
  ON_BN_CLICKED(IDC_RESSEARCH_NEXT, OnFindNext)
END_MESSAGE_MAP()

CResSearch::CResSearch(CWnd* pParent)
    : CDialog(IDD_QV_RESSEARCH, pParent), searchUp(0), hideDirection(0), m_pTarget(NULL) {}

INT_PTR CResSearch::DoModalForResGantt(CQSearchTarget* pView, int nSearchUp, LPCSTR pszText) {
  m_pTarget = pView;
  searchUp = nSearchUp;
  searchText = pszText ? pszText : "";
  hideDirection = 0;
  return DoModal();
}

INT_PTR CResSearch::DoModalForLotGantt(CQSearchTarget* pView, int nSearchUp, LPCSTR pszText) {
  m_pTarget = pView;
  searchUp = nSearchUp;
  searchText = pszText ? pszText : "";
  hideDirection = 1;
  return DoModal();
}

BOOL CResSearch::OnInitDialog() {
  CDialog::OnInitDialog();
  ::CheckRadioButton(m_hWnd, IDC_RESSEARCH_UP, IDC_RESSEARCH_DOWN, searchUp ? IDC_RESSEARCH_UP : IDC_RESSEARCH_DOWN);
  for (int id : {IDC_RESSEARCH_GROUP, IDC_RESSEARCH_UP, IDC_RESSEARCH_DOWN})
    ::ShowWindow(::GetDlgItem(m_hWnd, id), hideDirection ? SW_HIDE : SW_SHOW);
  ::SetDlgItemTextA(m_hWnd, IDC_RESSEARCH_TEXT, searchText);
  ::SetFocus(::GetDlgItem(m_hWnd, IDC_RESSEARCH_TEXT));
  return FALSE;  // the focus is set
}

// The only place that updates searchText and searchUp; text typed after the last search is not
// kept when the dialog closes.
void CResSearch::OnFindNext() {
  HWND hEdit = ::GetDlgItem(m_hWnd, IDC_RESSEARCH_TEXT);
  const int cch = ::GetWindowTextLengthA(hEdit);
  ::GetWindowTextA(hEdit, searchText.GetBuffer(cch + 1), cch + 1);
  searchText.ReleaseBuffer();
  searchUp = ::IsDlgButtonChecked(m_hWnd, IDC_RESSEARCH_UP) == BST_CHECKED ? 1 : 0;
  if (m_pTarget) m_pTarget->SearchNext(searchText, searchUp);
}
