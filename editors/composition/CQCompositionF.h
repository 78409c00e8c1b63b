// CQCompositionF.h - the product-structure editor form (template 149): the tree of final items
// and their components on the left, the component grid on the right, a splitter bar between
// them, the item and composition-code combos above and the update and close buttons below.
// The form copies the COMPOSITION rows and the item and process masters into its model,
// every edit changes that working copy only, and a save writes the whole table back.
//
// Design note
//   States of the working copy:
//     unchanged (model modified flag 0): after the initial update, ReloadAll and a save;
//     edited (flag 1): after any change by a command, a cell or the item dialog;
//     read-only: the master set is not writable; the update button is disabled, the grid is
//       read-only and every editing command (menus and tree keys alike) is disabled, so the
//       copy stays unchanged; browsing, the combos, open/close and dump still work.
//   unchanged -> edited (an edit) -> unchanged (SaveComposition succeeded, or ReloadAll
//   dropped the edits). A failed save keeps the state edited.
//   Invariants:
//   F1. SaveComposition changes the COMPOSITION table only after the table has room for every
//       working row: when growing fails, the old rows stay, the store's error is shown, no
//       hint is sent and the model keeps its edits.
//   F2. After a save the table holds exactly the valid, non-root, non-blank working rows in
//       index order, every row of a listed final item has PROCESSORDER 1, and the COMPOSITION
//       key index and both structure indexes are built over the new rows.
//   F3. A save sends exactly one hint 1001 (lHint 777) naming this view kind as sender; the
//       form ignores its own hint.
//   F4. The code combo holds the wildcard once at position 0 and every other code of a valid
//       working row once; never an empty code.
#pragma once

#include <afxcmn.h>
#include <afxext.h>

#include "CQCEditorBases.h"
#include "CQCompositionDlg.h"
#include "CQGXGridComposition.h"
#include "CQSplitBar.h"
#include "CQTreeCtlComposition.h"
#include "QVShell.h"

class CQVelkm;
class CQMapKeyM;
class CQHint;

class CQCompositionF : public CQCFormView, public IQVJumpTarget {
  DECLARE_DYNCREATE(CQCompositionF)
public:
  enum { IDD = 149, VIEW_KIND = 32799 };
  // What GetFocusKind answers.
  enum { FOCUS_GRID = 1, FOCUS_TREE = 2, FOCUS_ITEM_COMBO = 3, FOCUS_OTHER = 4 };

  CQCompositionF();
  ~CQCompositionF() override;

  // ---- the form's operations -------------------------------------------------------------
  BOOL SelectItem(LPCSTR pszCode);
  BOOL Locate(const QVJumpKey& key) override;
  int MoveSplitter(int nDelta);
  BOOL SaveComposition();
  BOOL LoadFromMasterSet();
  void ReloadAll();
  void DumpCompositionTree();
  int GetFocusKind();
  // The layout for a client size.
  void LayoutForm(int cx, int cy);
  int GetSplitPosition(int nWidth) const { return nWidth / 3 + m_splitOffset; }

  // ---- the editing commands ------------------------------------------------------------------
  void OnEditCommand(UINT nKind);
  BOOL GetCommandEnable(UINT nKind);
  int NewFinishedItem(LPCSTR pszFinal, LPCSTR pszParent);
  int NewChildOfRow(int nIndex, HTREEITEM hNode);
  int EditNode(int nIndex, LPCSTR pszText, HTREEITEM hNode);
  void PasteSubtree();
  BOOL CheckPaste(HTREEITEM hNode, LPCSTR pszFinal);
  int CollectDeletable(HTREEITEM hNode, int nDepth);
  BOOL CanEditCompositionCode(HTREEITEM hNode);
  void DeleteCollected(BOOL bFromClipboard);
  void DeleteFinishedItem(HTREEITEM hNode, LPCSTR pszText);
  void DeleteNode(HTREEITEM hNode, int nIndex, BOOL bQuiet);
  void ResetProcessOrders(LPCSTR pszFinal);
  HTREEITEM AddRowNode(int nIndex, HTREEITEM hParent);
  HTREEITEM AddFinishedItemNode(int nIndex);

  // ---- combos ------------------------------------------------------------------------------
  void FillCodeCombo(BOOL bKeepCurrent);
  void FillItemCombo();
  void SelectCode(BOOL bTyped);
  void OnCodeComboLostFocus();
  void ShowItemOfEntry(int nEntry);
  // The node shown in the grid after a tree selection change.
  void ShowNodeInGrid();

  CQCompositionData& Model() { return m_model; }
  CQTreeCtlComposition& Tree() { return m_tree; }
  CQGXGridComposition& Grid() { return m_grid; }
  CComboBox& CodeCombo() { return m_codeCombo; }
  const CString& CurrentCode() const { return m_currentCode; }
  BOOL CheckInvariants();
  void OnInitialUpdate() override;

protected:
  // ---- members (in the order of construction) -----------------------------------------------
  CQSplitBar m_splitBar;
  CButton m_btnUpdate;
  CButton m_btnOpenClose;
  CButton m_btnDump;
  CQTreeCtlComposition m_tree;
  CComboBox m_itemCombo;
  CComboBox m_codeCombo;
  CQGXGridComposition m_grid;
  CQCompositionData m_model;
  CImageList m_images;
  CQCompositionDlg m_dialog;
  int m_splitOffset;
  CString m_currentCode;
  // The master set and its key indexes (the document's; tests give their own).
  virtual CQVelkm* MasterSet();
  virtual CQMapKeyM* MasterKeys();
  virtual BOOL IsWritable();
  // A question or message box through the program's prompt seam.
  int Ask(LPCSTR pszText, UINT nType);
  CString Text(UINT nID);

  void DoDataExchange(CDataExchange* pDX) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnActivateView(BOOL, CView*, CView*) override {}
  void OnActivateFrame(UINT, CFrameWnd*) override {}
  void OnPrepareDC(CDC*, CPrintInfo*) override {}
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override { return DoPreparePrinting(pInfo); }
  void OnPrint(CDC*, CPrintInfo*) override {}
  BOOL PreCreateWindow(CREATESTRUCT& cs) override { return CQCFormView::PreCreateWindow(cs); }

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnUpdateButton();
  afx_msg void OnCloseButton();
  afx_msg void OnOpenCloseButton();
  afx_msg void OnDumpButton();
  afx_msg void OnItemSelEndOk();
  afx_msg void OnItemSelChange();
  afx_msg void OnCodeSelChange();
  afx_msg void OnCodeKillFocus();
  afx_msg void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTreeDblClk(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTreeRClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTreeSetFocus(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTreeKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnCommandRange(UINT nID);
  afx_msg void OnUpdateCommandRange(CCmdUI* pCmdUI);
  afx_msg void OnRebuildTree();
  afx_msg void OnTreeColour();
  afx_msg void OnHelpTopic();
  afx_msg LRESULT OnSplitMoved(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  void TreeVariant(UINT nKind, HTREEITEM hNode, int nIndex, BOOL bFromGrid);
  void GridVariant(UINT nKind);

private:
  void SetUpTree();
  void OnQueryClose(CQHint* pHint);
  void ExpandAll(HTREEITEM hNode);
  void ShowTopNode();
  BOOL PassesCodeFilter(LPCSTR pszCode);
  void CollectBranch(HTREEITEM hNode, int nDepth, CArray<_qvclipdata, const _qvclipdata&>& list);
  void CopyNode(HTREEITEM hNode, int nIndex);
  void CutNode(HTREEITEM hNode, int nIndex);
  void PasteRow(HTREEITEM hNode);
  void DeleteOnTree(HTREEITEM hNode, int nIndex);
  BOOL CheckDeletable(HTREEITEM hNode, int nIndex);
  HTREEITEM ChildOfIndex(int nIndex);
  BOOL TreeEnable(UINT nKind);
  BOOL GridEnable(UINT nKind);
};

// Registers the editor's view kind with the main window's table.
void QVRegisterCompositionEditor(QVViewClassSetter pfnSetViewClass);
