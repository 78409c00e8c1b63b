// CProcessParamWnd.h - the Process Parameter View: a docked dialog bar (template 171) in
// which the user picks a set of process parameters by its code, edits its values in the value
// grid, and adds, changes, copies and deletes codes through the code dialog (template 172).
// It shares the Parameter View's base, value grid, model and grid fill; what differs is the
// one tree without panes, the rows of the current code, the Update that writes without
// checks or hint, and the code management.
//
// Design note
//   The main frame makes the view once (QVRegisterProcessParamView's pane) when
//   "ParamProc7.qvd" exists, shows and hides it by command 32770 (CloseProcessParamView before
//   hiding) and reloads it after every read of the database (ReloadParameters). The view
//   reaches the shell only through QVShell (the document for the update hint) and the
//   application object (the master set, its key index and the installation folder).
//   States and what moves between them:
//     no code      --Add (dialog OK, the code added)-->                       a code
//     a code      --a stored cell (grid edit count above 0)-->                edits pending
//     edits pending --Update, Yes on 8402 or 7752 (values written)-->          a code
//     edits pending --No on 8402 or 7752 (every edit undone)-->                a code
//     edits pending --Cancel on 8402 or 7752-->                                edits pending
//     a code      --the code list, Add, Edit, Copy (the new code current)-->   a code
//     a code      --Delete of the last code, Reload without codes-->           no code
//   The grid's edit count is the one test of pending edits (the code switch included).
//   Invariants (CheckInvariants checks W1 to W3; W4 is a postcondition the tests check):
//   W1. The current code is empty exactly when the code list is empty; otherwise it is the
//       code part of the list's selected item and the name table holds it.
//   W2. Every row of the model is a parameter of the current code: its key begins with the
//       current code and '$' (with no code, with '$').
//   W3. Edit and Delete are enabled exactly when there is a current code.
//   W4. After every reload, switch or code operation the grid's undo and redo lists are empty
//       and its edit count is 0.
#pragma once

#include <afxwin.h>

#include "CParamWnd.h"
#include "CQParamGrid.h"
#include "CQParamViewModel.h"
#include "CQProcessParamDlg.h"
#include "CQProcessParamName.h"

class CQMapKeyM;
class CQVelkm;

// The rectangles of the view's controls for a client size.
struct QVProcessParamLayout {
  CRect rcCodeLabel, rcCodes, rcAdd, rcEdit, rcDelete, rcGridLabel, rcFrame, rcUpdate, rcClose;
};

class CProcessParamWnd : public CQSECDialogBar, public IQParamGridOwner {
public:
  enum { TITLE_WIDTH = 500, CREATE_WIDTH = 200 };
  CProcessParamWnd();
  ~CProcessParamWnd() override;

  // After the main frame created the bar from template 171: 0, or -1 when the grid cannot be
  // made. pszFolder is the language folder holding "ParamProc7.qvd" and "InitParamProc7.qvd".
  int InitProcessParamView(LPCSTR pszFolder);
  // 1 when the view may be hidden, 0 when the user cancelled.
  int CloseProcessParamView();
  void ReloadParameters();
  void LayoutControls(int cx, int cy);
  static QVProcessParamLayout Layout(int cx, int cy, int nFontHeight, int nLabelWidth);

  // ---- the commands
  void OnProcessParamBtnAdd();
  void OnProcessParamBtnEdit();
  void OnProcessParamBtnDelete();
  void OnProcessParamBtnUpdate();
  void OnProcessParamBtnClose();
  void OnCodeSelChange();
  // Writes the changed values into their PROCESSPARAM records (no check, no hint).
  void SaveProcessParams();
  // The question before a code operation: FALSE when the user cancelled.
  BOOL ConfirmPendingEdits();
  // Enables the buttons by the view's state.
  void UpdateButtons();

  BOOL HasPendingEdits() const { return m_grid.HasPendingEdits(); }
  const CString& CurrentCode() const { return m_strCurrent; }
  CQParamViewModel& Model() { return m_model; }
  CQParamGrid& Grid() { return m_grid; }
  CComboBox& Codes() { return m_codes; }
  const CQProcessParamName& Names() const { return m_names; }
  int LastHintCount() const { return m_nHintsSent; }
  void SetMaster(CQVelkm* pMaster, CQMapKeyM* pKeys) {
    m_pMaster = pMaster;
    m_pKeys = pKeys;
  }
  CString DefinitionPath() const;
  CString DefaultsPath() const;
  bool CheckInvariants();

  // ---- the grid's owner
  BOOL ValidateParamCell(DWORD nRow, DWORD nCol) override;
  BOOL StoreParamCell(DWORD nRow, DWORD nCol) override;
  void OnUndoRedoCell(DWORD nRow, DWORD nCol, BOOL bRedo) override;
  // A click on a value cell opens nothing in this view (no colour or font dialog).
  void OnValueCellClick(DWORD, DWORD) override {}
  void OnGridF6() override {}
  void OnCellsPasted() override;

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The code dialog's answer; tests may drive the real dialog through it.
  virtual INT_PTR RunCodeDialog(CQProcessParamDlg& dlg) { return dlg.DoModal(); }

private:
  void RunCodeOperation(int nMode);
  void BuildNameTable();
  void FillCodeList();
  void ReadProcParamLayouts();
  void FillProcParamGrid();
  void SelectCode(LPCSTR pszText);
  void SwitchToCode(LPCSTR pszCode);
  void ReloadWithCode(LPCSTR pszListText);
  void ResetEdits();
  void UndoAll();
  void SendCodesHint();
  void SetTrace(LPCSTR pszName);
  static CString CodePart(const CString& strItem);

  CQParamViewModel m_model;
  CQParamGrid m_grid;
  CComboBox m_codes;
  CFont m_font;
  CQProcessParamName m_names;
  CQVelkm* m_pMaster = NULL;
  CQMapKeyM* m_pKeys = NULL;
  CString m_strFolder;
  CString m_strCurrent;
  _processparamname m_rec;  // exchanged with the code dialog
  int m_nHintsSent = 0;
  CRect m_rcFrame;
  BOOL m_bCaptured = FALSE;
  CPoint m_ptDown, m_ptLast;  // the press on the frame's edge and the last point
};

// Registers the Process Parameter View as the shell's pane 32770.
void QVRegisterProcessParamView();
