// VelkDialogs.h - the engine's three small modal dialogs, asked during plan edits.
//
// Design note
//   What it offers
//     CDlgConfirm asks before an edit makes a job span 90 days or more; CSelectDlg asks what
//     to do when a move finds no free capacity; CDlgSelectProcParam takes the options of a
//     reschedule. Their templates are resources of the engine library (a language library
//     replaces their texts), so they run while the library's module state is current. Each
//     runs through the framework's modal run (IDOK / IDCANCEL), which the prompt seam can
//     answer in unattended runs.
//   Invariants
//     D1. Members change only through OK: the data exchange copies the controls into them
//         when OK is pressed, never on Cancel.
//     D2. A CSelectDlg never opens on a disabled insertion: a default of insert left moves to
//         insert right, and a disabled insert right moves to pile up (before any window
//         exists, so a seam answer sees the same choice). A disabled pile-up or levelling
//         default stays.
//     D3. CDlgSelectProcParam closes with OK only with a row chosen; without rows its OK is
//         disabled.
//     D4. The constructors touch no window (the engine object builds its CDlgConfirm while
//         the library loads).
#pragma once

#include <afxwin.h>
#include "QVStore.h"

class CDlgConfirm : public CDialog {
public:
  explicit CDlgConfirm(CWnd* pParent = NULL);
  int m_nDontShow;  // "do not show again", kept between edits

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Disabled-choice flags of CSelectDlg.
enum {
  VELK_SELECT_NO_PILEUP = 1,
  VELK_SELECT_NO_LEVEL = 2,
  VELK_SELECT_NO_LEFT = 4,
  VELK_SELECT_NO_RIGHT = 8,
  VELK_SELECT_NONE = 15
};
// Choices of CSelectDlg (radio index).
enum { VELK_CHOICE_PILEUP = 0, VELK_CHOICE_LEVEL = 1, VELK_CHOICE_LEFT = 2, VELK_CHOICE_RIGHT = 3 };

class CSelectDlg : public CDialog {
public:
  CSelectDlg(int nDisabled, int nDefault, CWnd* pParent = NULL);
  // The choice the dialog opens with (invariant D2).
  static int OpeningChoice(int nDisabled, int nChoice);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  int m_nChoice;
  int m_nDisabled;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CDlgSelectProcParam : public CDialog {
public:
  explicit CDlgSelectProcParam(CWnd* pParent = NULL);
  BOOL OnInitDialog() override;
  void OnOK() override;

  _processparamname* m_pRows;  // set by the caller before the dialog runs
  int m_nRows;
  CString m_strCode;  // the chosen PROCESSPARAMCODE after OK
  CButton m_btnOK;
  CListBox m_list;
  int m_nReselect;
  int m_nDirection;  // 0 forward, 1 backward
  int m_nPileUp;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
