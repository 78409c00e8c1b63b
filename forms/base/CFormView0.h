// CFormView0.h - the common base of the two grid forms (CQGridForm and CQBrowserForm): a form
// view over template 117 (Apply 1001, Close 1002 and the grid's place 1000) with the column
// table, the message text, the view id and the column titles, and what the two forms do
// alike over their working copy (the model) and their grid: the command states of the menu,
// the check before a write-back, the close question, printing the grid's pages, the column
// search of the jumps and the filter's transaction.
//
// The grid's place in the template is a custom control of class "GXWND"; the class is
// registered (a plain window) before a form is created, and the form subclasses the control
// as its grid.
//
// Design note
//   A derived form names its grid (FormGrid), places its controls (LayoutControls), writes
//   its rows back (WriteBack), stores its layout (SaveLayout), applies (Apply), filters its
//   rows (ApplyFilter) and searches a column from the top (SearchFromTop).
//   Invariants:
//   FV1. CheckAndWriteBack writes nothing unless every row passed the check (a cancelled check
//        fails without a message or a selection).
//   FV2. The close question (hint 1002 to this form) answers 1 without edits pending; with
//        edits it asks, and a failed Apply answers 0. The layout is stored either way.
#pragma once

#include <afxext.h>

#include <vector>

#include "CQFormModel.h"
#include "QVFormApply.h"
#include "QVFormColumn.h"
#include "QVFormSearch.h"
#include "QVShell.h"

class CGXGridCore;
class CQHint;

class CFormView0 : public CFormView, public IQVJumpTarget, public IQVJumpSource, public IQVPendingEdits,
                   public QVRowTarget {
  DECLARE_DYNAMIC(CFormView0)
public:
  ~CFormView0() override;

  const _formcolumn* m_pColumns = NULL;  // first entry of the form's column table
  CString m_strMess;                     // messages, captions and progress texts before use
  int m_nViewId = 0;                     // view-kind command id, 0 when none
  CString m_astrTitles[QV_FORM_MAX_COLUMNS];

  // Copies the titles of string ids nFirst .. into the column table until its end marker
  // (the table is the form class's own, shared by its instances).
  static void LoadColumnTitles(_formcolumn* pTable, UINT nFirst, CString* pTitles);
  // Registers the window class of the grid's place in the form template (once).
  static void RegisterGridPlaceClass();
  // A string of the table, or the fallback when the resource lacks it.
  static CString LoadText(UINT nId, LPCSTR pszFallback = "");
  // The parent frame's title without the "*" of unsaved edits.
  CString FrameTitle();

  // Keys for the grid (or the editor of its current cell) skip the form's dialog keys.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CQFormModel& Model() { return m_model; }
  const CQFormModel& Model() const { return m_model; }

  // ---- what the derived forms give
  // The form's grid (NULL before a derived form is made or after it is gone: a message the
  // window receives then finds no grid).
  virtual CGXGridCore* FormGrid() const { return NULL; }
  virtual void LayoutControls(int /*cx*/, int /*cy*/) {}
  virtual BOOL WriteBack() = 0;
  virtual BOOL Apply() = 0;
  virtual void SaveLayout() = 0;
  // Hides every row whose filter-column cell does not match the filter text.
  virtual void ApplyFilter(BOOL bKeepHidden) = 0;
  // Selects the first shown row whose cell in the column (from 1) matches the text; FALSE
  // when none.
  virtual BOOL SearchFromTop(int nCol, LPCSTR pszText) = 0;

  // ---- what the two forms do alike
  // Checks the rows (FALSE with the first failing row and column and the message; a
  // cancelled check: row and column 0).
  virtual BOOL DataCheck(DWORD& nRow, DWORD& nCol, CString& strMessage);
  // The data sets and key indexes the form writes into (the document's).
  virtual QVFormStore GetStore();
  // The menu's state of a command for the grid's selection now.
  BOOL IsCommandEnabledNow(UINT nId);
  // The column (from 1) whose one-line title is the text; 0 when none.
  int FindColumn(LPCSTR pszTitle) const;
  // IQVJumpTarget: searches the jump's column for its key.
  BOOL Locate(const QVJumpKey& key) override;
  // IQVPendingEdits: the grid holds edits not yet applied (the frame title's "*").
  BOOL HasPendingEdits() const override { return m_model.IsModified(); }
  // QVRowTarget
  CGXGridCore* RowGrid() override { return FormGrid(); }
  void ListedTitles(CStringArray& titles) override;
  int FilterColumn() override { return m_model.FilterColumn(); }

protected:
  explicit CFormView0(CQFormModel::Kind kind);
  // Places the grid and the Close and Apply buttons where the model's layout puts them for a
  // client area of cx by cy (the buttons hidden where the form has none).
  void PlaceControls(const CQFormModel& model, CWnd* pGrid, CButton& btnClose, CButton& btnApply, int cx, int cy);
  // The check, its failure shown (FV1), then the write-back; FALSE when nothing was written.
  BOOL CheckAndWriteBack();
  // Answers the close question of hint 1002 (FV2).
  void AnswerCloseQuery(CQHint* pHint);
  // The update hints between the trace log's "<form class>::OnUpdate 1" and "... End" lines:
  // a hint of the program goes to TakeHint, any other to the view base.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  virtual LPCSTR FormTraceName() const { return "CFormView0"; }
  virtual void TakeHint(CQHint* /*pHint*/) {}
  // Runs ApplyFilter as the grid transaction "Filter" with the window's drawing held, and
  // marks the layout changed.
  void FilterAsTransaction(BOOL bKeepHidden);
  // The row runs of the grid's selected ranges in their order (whole-table and column
  // ranges left out).
  std::vector<QVRowRun> SelectedRowRanges();

  // Printing: the grid's pages with the page setup's colour.
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnApply();
  afx_msg void OnClose();
  // A command's menu state: IsCommandEnabledNow.
  afx_msg void OnUpdateCommandState(CCmdUI* pCmdUI);
  // Undo and redo as the grid has them; cut, copy and paste by IsCommandEnabledNow.
  afx_msg void OnUpdateEditCommand(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  CQFormModel m_model;
};
