// CQGridForm.h - the editable grid form: the form view in which every master and order table
// is edited. It hosts one CQGridCtl over the form template, binds it to one table through a
// column table, keeps a working copy of the table's records in its model (CQFormModel) and
// answers the update hints of the document. The derived forms (CQItemF, ...) supply the
// table: its records, count and capacity, and their columns.
//
// States: constructed (settings of the derived form) -> OnInitialUpdate (working copy loaded,
// grid completed from the layout, read-only rule applied) -> edits through StoreCell and the
// row operations -> Apply, reload (hint 1003) -> close question (hint 1002) -> destroyed.
// The form's commands (code changes, deletions) act on the rows it shows, also when the table
// changed under it without a reload, so an editable form copies its table at every load
// (CQFormModel::SetCopyAtLoad).
//
// Invariants:
//   GF1. The grid shows exactly the model's rows (GetRowCount is the model's row count) and
//        the model's working copy is private while the form is editable (CQFormModel F1-F3).
//   GF2. The grid is read-only whenever the session block's write-access flag is 0 or the
//        form is not editable; the Apply and Close buttons are shown exactly otherwise.
//   GF3. The shared table is never written through the working copy: only Apply writes it.
//   GF4. The commands of parts the program does not contain say "<text> : not available"
//        and change nothing.
//   GF5. Apply writes nothing unless every row passed the check (a cancelled check fails);
//        the write-back grows the table before it empties it, so a refused growth leaves the
//        table's records, count and modified flag as they were.
//   GF6. The sort keys stay packed (QVFormSearch H2); after a filter, a sort or a search the
//        grid's undo and redo lists are empty (these commands are not undone).
#pragma once

#include <vector>

#include "CFormView0.h"
#include "CQFormModel.h"
#include "QVFormApply.h"
#include "QVFormLayoutStore.h"
#include "QVFormLists.h"
#include "QVFormSearch.h"
#include "QVShell.h"

class CGXStyle;
class CQGridCtl;
class CQVelkm;

// One column's cell control and input rules, set on the column's style when a form opens
// (the stored layouts carry none). A table of them ends with column 0.
struct QVCellRule {
  int nCol;
  WORD nControl;         // 0: the plain edit cell
  LPCSTR pszChoices;     // fixed choices "value=text" separated by "\n" (52541), or NULL
  LPCSTR pszMin;         // range, or NULL for none
  LPCSTR pszMax;
  LPCSTR pszMessage;     // the refusal text of a value outside the range
};

// Shorthands of the forms' cell rules.
#define QV_FORM_RANGE(c, lo, hi, msg) {c, 0, NULL, lo, hi, msg}
#define QV_FORM_LIST(c) {c, GX_IDS_CTRL_COMBOBOX, NULL, NULL, NULL, NULL}
#define QV_FORM_FIXED(c, choices) {c, GX_IDS_CTRL_TABBED_COMBOBOX, choices, NULL, NULL, NULL}
#define QV_FORM_RULES_END {0, 0, NULL, NULL, NULL, NULL}

// One entry of a form's jump table: the column title (a string id, with the text used when
// the string table lacks it), the jump kind and the jump text (0: "").
struct QVJumpRule {
  UINT nTitle;
  LPCSTR pszTitle;
  int nKind;
  UINT nText;
  LPCSTR pszText;
};

class CQGridForm : public CFormView0 {
  DECLARE_DYNAMIC(CQGridForm)
public:
  ~CQGridForm() override;

  CQGridCtl* GetGrid() const { return m_pGrid; }
  CGXGridCore* FormGrid() const override;
  // The model's invariants and the window's (GF1, GF2).
  BOOL CheckInvariants();

  // ---- operations the derived forms override
  virtual void GetJumpCommand(DWORD nRow, DWORD nCol) {}
  virtual int GetTableCount() { return -1; }
  virtual BOOL GetTableRecord(int nIndex) { return FALSE; }
  virtual BOOL AppendRecord() { return FALSE; }
  virtual BOOL ClearTable() { return FALSE; }
  virtual void BuildCodeLists() {}
  // Stores the column layout in the profile after the user agreed (only a changed layout).
  void SaveLayout() override;
  // Applies the stored column layout, sort keys and filter.
  virtual void RestoreLayout();
  virtual void ApplyDefaults(DWORD nRow, DWORD nCount);
  virtual int GetTableCapacity() { return -1; }
  virtual BOOL SetRowOrder(int nFlag, const std::vector<int>& order);
  virtual DWORD GetRowCount() { return static_cast<DWORD>(m_model.RowCount()); }
  virtual BOOL StoreCell(DWORD nRow, DWORD nCol, const CGXStyle* pStyle);
  // Fills the style of a data cell from the working copy; FALSE for the mode 4, the request
  // type -1, a header cell or a row outside the copy.
  virtual BOOL LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType);
  virtual const void* GetRecordArray() { return NULL; }
  virtual BOOL InsertRows(DWORD nRow, DWORD nCount, int nFlag);
  virtual BOOL RemoveRows(DWORD nFirst, DWORD nLast, int nFlag);
  // The session block's write-access flag (the document's master header).
  virtual BOOL IsWritable();

  // ---- the form's work
  void LoadWorkingCopy();
  // Checks the rows, writes the working copy back into the table, rebuilds its key index,
  // tells the other views (hint 1001) and marks the data changed; FALSE when nothing was
  // written (GF5).
  BOOL Apply() override;
  // Grows the table when needed, trims the text fields and replaces the table's records by
  // the working copy; FALSE when nothing was written (the growth error shown).
  BOOL WriteBack() override;
  // Grows the bound table to hold nWanted records; FALSE with the error text.
  virtual BOOL GrowTable(int nWanted, CString& strError);
  void LayoutControls(int cx, int cy) override;
  void HideFlaggedColumns();
  void ReadComboLimit();

  // ---- code sets and lists of the derived forms
  // The code sets the form base holds, in m_codeSets.
  enum { SET_ITEM, SET_ITEMGROUP, SET_RESOURCE, SET_RESOURCEGROUP, SET_SHIFT, SET_SHIFTGROUP, SET_PROCESS, SET_JOB };
  // The master set the form's tables are in (NULL without one).
  CQVelkm* GetMaster();
  // A table of nCount records is below the code-list limit.
  BOOL BelowComboLimit(int nCount) const { return nCount < m_nComboLimit; }
  // Filters: items "I" leaves out type M, "M" leaves out P and I; resources "M" leaves out
  // type S, "S" keeps only S; any other filter keeps all.
  void BuildItemCodeSet(LPCSTR pszFilter);
  void BuildItemGroupSet(LPCSTR pszFilter);
  void BuildResourceCodeSet(LPCSTR pszFilter);
  void BuildResourceGroupSet(LPCSTR pszFilter);
  // Cell rules of the form (NULL: plain edits everywhere), jump table (NULL: none).
  void SetCellRules(const QVCellRule* pRules) { m_pCellRules = pRules; }
  void ApplyCellRules();
  // Rebuilds the code lists and lets the grid compose its cells again, so that every cell,
  // the current one included, offers the new lists.
  void RefreshCodeLists();
  // Hands the jump kind and text of the first rule whose title matches column nCol to the
  // grid control (0 and "" when none matches).
  void SetJumpByTitle(DWORD nCol, const QVJumpRule* pRules, int nRules);
  // Hint 777 of kind 1001 from one of the nIds view ids.
  static BOOL IsEditedHintFrom(LPARAM lHint, CObject* pHint, const UINT* pIds, int nIds);
  BOOL IsSingleSelection();
  // Runs a command of the form as the menu would (for the record, clipboard and select-all
  // commands and those of parts not in the program).
  void RunCommand(UINT nId);

  // ---- search, filter, sort and jumps
  // The next matching shown row from nStart in the direction (0 up, else down), wrapping
  // once; -1 when none. A NULL or empty text searches the previous pattern again.
  long FindRow(long nStart, int nDirection, int nCol, LPCSTR pszText) override;
  void ApplyFilter(BOOL bKeepHidden) override;
  // Sorts by the first nKeys packed keys (0: the order stays) and applies the filter again.
  void ApplySortAndFilter(int nKeys);
  BOOL SearchFromTop(int nCol, LPCSTR pszText) override;
  void OnSearch();
  void OnFilter();
  void OnSort();
  // IQVJumpSource: the current cell's text when exactly one cell is selected.
  CString GetJumpKey() override;
  // QVRowTarget
  CString FilterText() override { return m_strFilter; }
  void GetSortKeys(int nCols[3], int nOrders[3]) override;
  void TakeFilter(int nCol, const CString& strText, BOOL bKeep) override;
  void TakeSort(const int nCols[3], const int nOrders[3]) override;
  void OnInitialUpdate() override;
  // The apply and close buttons; the table index of the rows; a code set (SET_...) the lists
  // are built from; the packed sort keys as the next stored layout keeps them (no sort runs).
  CButton& ApplyButton() { return m_btnApply; }
  CButton& CloseButton() { return m_btnClose; }
  int TableIndex() const { return m_nTableIndex; }
  const QVCodeSet& CodeSet(int nSet) const { return m_codeSets[nSet]; }
  void SetSortKey(int k, int nCol, int nOrder) {
    m_nSortKeys[k] = nCol;
    m_nSortOrders[k] = nOrder;
  }

protected:
  CString m_strPattern;  // the last search pattern
  CButton m_btnClose, m_btnApply;
  int m_nRecordSize = 0;
  int m_nWorkCapacity = 10;
  int* m_pnTableCapacity = NULL;
  CString m_strTableName;
  void* m_pRecordBuffer = NULL;
  int m_nTableIndex = -1;
  int m_nMasterSet = 1;
  CString m_strFilter;
  int m_nSortKeys[3] = {0, 0, 0};
  int m_nSortOrders[3] = {0, 0, 0};
  QVCodeSet m_codeSets[8];
  int m_nComboLimit = 1000;
  const QVCellRule* m_pCellRules = NULL;
  CQGridForm();
  LPCSTR FormTraceName() const override { return "CQGridForm"; }
  void TakeHint(CQHint* pHint) override;
  // The settings of the derived form (its constructor calls it).
  void BindTable(const _formcolumn* pColumns, int nRecordSize, void* pRecordBuffer, LPCSTR pszLayout,
                 int nTableIndex, LPCSTR pszTableName, int nViewId);

  afx_msg void OnCommandRange(UINT nId);
  DECLARE_MESSAGE_MAP()

  CQGridCtl* m_pGrid;

private:
  // The sort keys and the filter as the stored layout keeps them.
  QVFormSortFilter SortFilter() const;
  void OnCommitRequest(class CQHint* pHint);
  void Reload();
  BOOL IsMasterFormTitle(const CString& strTitle);
};
