// CParamWnd.h - the Parameter View: a docked dialog bar (template 167) with three panes of
// group trees (planning, Gantt chart, evaluation graphs) in a pane container on the left and
// one value grid on the right, Apply and Close buttons below. What it holds and decides lives
// in its model (CQParamViewModel.h, whose design note states the view's states); the window
// shows the model, routes the grid's cells to it and writes on Apply.
//
// Design note
//   The main frame makes the view once (QVRegisterParamView's pane), shows and hides it by
//   command 32784 (ShowViewParameters before showing, ConfirmClose before hiding) and reloads
//   it after every read of the database (ReloadParameters). The view reaches the shell only
//   through QVShell (the document for the update hint) and the application object (the master
//   set, its key index and the installation folder).
//   Invariants:
//   W1. Apply writes nothing unless the checks of all three panes passed; after a passing
//       Apply the grid's undo and redo lists are empty.
//   W2. A reload rebuilds the trees, the model (no map entry of a vanished key) and the grid,
//       and empties the grid's undo and redo lists.
//   W3. Grid layout work (filling, hiding rows, widths) never enters the undo list.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include "CQParamGrid.h"
#include "CQParamViewModel.h"
#include "SECDialogBar.h"
#include "SECShortcutBar.h"
#include "SECTreeCtrl.h"

class CParamWnd;

// The common base of the docked parameter panes: six work texts and one flag.
class CQSECDialogBar : public SECDialogBar {
public:
  CQSECDialogBar() : m_nFlag(0) {}
  ~CQSECDialogBar() override;
  CString m_strWork[6];
  int m_nFlag;
};

class CQParamTreeCtrl : public SECTreeCtrl {
public:
  CParamWnd* m_pOwner = NULL;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CQParamBarCtrl : public SECShortcutBar {
public:
  int m_nActive = 0;
  CParamWnd* m_pOwner = NULL;
  void SetActiveIndex(int nIndex) override;

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CParamWnd : public CQSECDialogBar, public IQParamGridOwner {
public:
  enum { TITLE_WIDTH = 500 };
  CParamWnd();
  ~CParamWnd() override;

  // After the main frame created the bar from template 167: 0, or -1 when the panes or the
  // grid cannot be made. Reads the definitions of pszFolder (the language folder).
  int InitParamView(LPCSTR pszFolder);
  void ShowViewParameters(int nKind);
  // 1 when the view may be hidden, 0 when the user kept it (Cancel, or Yes with a failing Apply).
  int ConfirmClose();
  void ReloadParameters();
  // 1 after the pane's group was shown, 0 while a cell is being edited.
  int SelectPane(int nPane);
  int ShowSelectedGroup(int nPane);
  // Apply: 1 when written, 0 when a check failed (nothing written).
  int Apply();
  void LayoutControls(int cx, int cy);
  BOOL HasPendingEdits() { return m_grid.HasUndo(); }
  int FindRowByKey(LPCSTR pszKey);

  // ---- the grid's owner
  BOOL ValidateParamCell(DWORD nRow, DWORD nCol) override;
  BOOL StoreParamCell(DWORD nRow, DWORD nCol) override;
  void OnUndoRedoCell(DWORD nRow, DWORD nCol, BOOL bRedo) override;
  void OnValueCellClick(DWORD nRow, DWORD nCol) override;
  void OnGridF6() override;
  void OnCellsPasted() override;
  void OnTreeKeyUp(UINT nKey);
  void OnTreeSelChanged(int nPane);

  // The colour and font dialogs' answers; tests replace them (FALSE: cancelled).
  virtual BOOL ChooseColor(COLORREF crInit, COLORREF& crChosen);
  virtual BOOL ChooseFont(LOGFONT& lf);
  BOOL EditColorCell(DWORD nRow, DWORD nCol, CQParameter* pParam);
  BOOL EditFontCells(DWORD nRow, DWORD nCol, CQParameter* pParam);

  // The master set and its key index the view reads and writes (the application's unless
  // set before InitParamView).
  void SetMaster(CQVelkm* pMaster, CQMapKeyM* pKeys) {
    m_pMaster = pMaster;
    m_pKeys = pKeys;
  }
  CQParamViewModel& Model() { return m_model; }
  CQParamGrid& Grid() { return m_grid; }
  CQParamTreeCtrl& Tree(int nPane) { return m_trees[nPane]; }
  CQParamBarCtrl& Panes() { return m_bar; }
  int ActivePane() const { return m_nActivePane; }
  // The hint sent after Apply (kind 1004) reaches the document's views; 0 without a document.
  int LastHintCount() const { return m_nHintsSent; }
  CRect GridFrameRect() const { return m_rcFrame; }

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  BOOL CreatePanes();
  void FillTrees();
  void FillTree(CQParamTreeCtrl& tree, CQParamNode* pNode, HTREEITEM hParent);
  BOOL CreateParamGrid();
  void FillParamGrid();
  void FocusTree(int nPane);
  void OnSplitter(UINT message, CPoint pt);
  void DrawDragLine(int x);
  void LoadModel();
  void SendSettingsHint();
  void SetTrace(LPCSTR pszName);

  CQParamViewModel m_model;
  CQVelkm* m_pMaster = NULL;
  CQMapKeyM* m_pKeys = NULL;
  CQParamTreeCtrl m_trees[QVPARAM_PANES];
  CQParamBarCtrl m_bar;
  CQParamGrid m_grid;
  CWnd m_frame;
  CFont m_font;
  CImageList m_images;
  CString m_strFolder;
  int m_nActivePane;
  int m_nHintsSent;
  CRect m_rcFrame;
  BOOL m_bDragging;
  BOOL m_bLineDrawn;
  CPoint m_ptStart, m_ptLast;
};

// Registers the Parameter View as the shell's pane 32784.
void QVRegisterParamView();
