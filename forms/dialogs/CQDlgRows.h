// CQDlgRows.h - the three dialogs on the rows of a form grid: search (CQDlgSearch, template
// 103 "検索"), filter (CQDlgFilter, 118 "フィルター") and sort (CQDlgSort, 102 "ソート").
//
// Design note
//   There is one dialog of each kind for all editable forms and one for all browser forms
//   (QVRowDialogs); what a dialog keeps between uses (its text history, last column,
//   direction and check state) is so shared by all forms of that kind for the run of the
//   program. A dialog works on the form it was opened for through QVRowTarget; the pointer
//   is set by the form's command and cleared when the command ends.
//   The search dialog stays open after each search; messages go through the prompt seam
//   (AfxPromptMessageBox), caption "検索" or "フィルタ".
//   Invariants:
//   D1. The drop-down lists of column titles hold the target's listed titles (the filter and
//       sort lists after their first "none" entry); entry k of the titles is grid column k+1.
//   D2. The text histories keep their limits (QVTextHistory H1) after every search and OK.
#pragma once

#include <afxwin.h>

#include "QVFormSearch.h"

class CQDlgSearch : public CDialog {
public:
  CQDlgSearch();
  // Search from row nStart (-1: from the top of the direction); TRUE when a row was found.
  BOOL DoSearch(long nStart);

  QVRowTarget* m_pForm = NULL;
  CString m_strText;
  int m_nDirection = 1;  // 0 upward, 1 downward
  int m_nColumn = -1;    // index of the column list, -1 none
  QVTextHistory m_history;

protected:
  BOOL OnInitDialog() override;
  afx_msg void OnSearchTop();
  afx_msg void OnSearchNext();
  void ReadControls();
  void FillControls();
  DECLARE_MESSAGE_MAP()
};

class CQDlgFilter : public CDialog {
public:
  CQDlgFilter();

  QVRowTarget* m_pForm = NULL;
  CString m_strText;
  int m_nColumn = -1;  // index of the column list: 0 none, k grid column k
  int m_nKeep = 0;     // the check box "keep rows an earlier filter hid"
  QVTextHistory m_history;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnClearFilter();
  DECLARE_MESSAGE_MAP()
};

class CQDlgSort : public CDialog {
public:
  CQDlgSort();

  QVRowTarget* m_pForm = NULL;
  int m_nKeys[3] = {-1, -1, -1};    // index of each key list: 0 none, k grid column k
  int m_nOrders[3] = {-1, -1, -1};  // 0 ascending, 1 descending

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnReset();
  DECLARE_MESSAGE_MAP()
};

// The dialogs of one form kind (0 editable forms, 1 browser forms), living until exit.
struct QVRowDialogs {
  CQDlgSearch search;
  CQDlgFilter filter;
  CQDlgSort sort;
};
QVRowDialogs& QVRowDialogsOf(int nFormKind);

// The form commands: each opens its dialog on the form and applies the choice. The search
// dialog starts on the current cell's column with an empty text, downward.
void QVRunSearchDialog(QVRowTarget* pForm, int nFormKind);
// TRUE when the dialog ended with OK (the filter or sort then ran).
BOOL QVRunFilterDialog(QVRowTarget* pForm, int nFormKind);
BOOL QVRunSortDialog(QVRowTarget* pForm, int nFormKind);
