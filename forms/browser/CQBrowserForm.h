// CQBrowserForm.h - the browser form on which the list views of plan data stand: the form
// base of the editable grid form (template 117, buttons, hints) over a record-browser grid
// (CQBrowseCtl) that reads the working copy in place. A list view sets its columns, record
// size, layout name, list kind, table index, view id and editable flag, and supplies its
// table's records; it runs read-only or, editable, with changed values applied back.
// The form also searches a column from the top (which serves the jumps of other views) and
// writes the shown rows to a CSV file.
//
// Hooks a list view fills (base answers in brackets): GetTableCapacity [-1], GetTableCount
// [-1], GetRecordArray [none], GetSharedRecords [FALSE: the array GetRecordArray gave at the
// load is read], GetTableRecord(i) [FALSE: copies record i into the record buffer],
// AppendRecord [FALSE], ClearTable [FALSE], OnDataLoaded [nothing], TableKey [none: the table
// cannot grow].
//
// The working copy reads the list's records in place until the first edit of an editable
// list (a stored cell, an inserted or removed record, Apply) makes its private copy
// (CQFormModel): opening, scrolling, sorting, filtering, searching and the CSV file cost no
// copy, and a read-only list never copies.
//
// Invariants:
//   BF1. The grid shows the model's rows; a read-only form (not editable, or no write access)
//        shows no buttons, its grid fills the form and accepts no edits.
//   BF2. A reload shows every row again (a filter's hidden rows included) before the data
//        are loaded.
//   BF3. The column table ends within QV_FORM_MAX_COLUMNS entries and every field lies inside
//        the record (QVFormCheckTable); the grid has the table's columns, and a column whose
//        hidden flag is set is hidden after every load (the stored layout restored at opening
//        may show it until the next load).
//   BF4. The CSV writer reports a failed write as a failure (message 7449 with the cause),
//        never as a saved file; a double quote inside a quoted cell is doubled.
//   BF5. Apply writes nothing unless every row passed the check; the write-back writes
//        exactly the form's rows, growing the table first when they do not fit (a refused
//        growth leaves the table as it was).
#pragma once

#include "CFormView0.h"
#include "CQBrowseCtl.h"
#include "CQFormModel.h"
#include "QVFormApply.h"
#include "QVFormLayoutStore.h"
#include "QVFormSearch.h"
#include "QVShell.h"


class CGXLongOperation;

class CQBrowserForm : public CFormView0 {
  DECLARE_DYNAMIC(CQBrowserForm)
public:
  ~CQBrowserForm() override;

  CQBrowseCtl* GetGrid() const { return m_pGrid; }
  CGXGridCore* FormGrid() const override;
  CQBrowseCtl& Grid() const { return *m_pGrid; }
  const _formcolumn* Columns() const { return m_model.Columns(); }
  int ColumnCount() const { return m_model.ColumnCount(); }
  BOOL CheckInvariants();

  virtual int GetTableCapacity() { return -1; }
  virtual BOOL CanStoreCell(int nRecord, int nColumn, LPCSTR pszValue) { return TRUE; }
  virtual int GetTableCount() { return -1; }
  virtual void OnDataLoaded() {}
  virtual const void* GetRecordArray() { return NULL; }
  // The records as they are now, asked at every read in place; FALSE reads the array
  // GetRecordArray gave at the load. A list over a table that may be re-sized answers it.
  virtual BOOL GetSharedRecords(QVRecordView& /*view*/) { return FALSE; }
  virtual BOOL GetTableRecord(int /*nIndex*/) { return FALSE; }
  virtual BOOL AppendRecord() { return FALSE; }
  virtual BOOL ClearTable() { return FALSE; }
  virtual BOOL IsWritable();
  // Checks, writes back, rebuilds the key index and tells the other views (BF5).
  BOOL Apply() override;
  BOOL WriteBack() override;
  void SaveLayout() override;
  virtual void RestoreLayout();
  // The key of the bound table in its data set (for its growth); NULL when none.
  virtual LPCSTR TableKey() { return NULL; }
  virtual BOOL GrowTable(int nWanted, CString& strError);
  // The commands of a list as the menu runs them: delete (the values of the selection), cut,
  // copy, paste, undo, redo, help and the record commands (insert, append, remove records).
  void RunCommand(UINT nId);

  // Loads the working copy into the grid, as a long operation the user may cancel (Esc); a
  // and b both set put the current cell on (1, 1). 0 after a cancel.
  int LoadData(int a, int b);
  void LayoutControls(int cx, int cy) override;
  void OnInitialUpdate() override;

  // Selects the first shown row whose cell in the column (from 1) matches the text ("%" any
  // run of characters); TRUE when a row was found.
  BOOL SearchFromTop(int nCol, LPCSTR pszText) override;
  // The next matching shown row from nStart in direction (0 up, else down), wrapping once;
  // -1 when none. A NULL or empty text searches the previous pattern again.
  long FindRow(long nStart, int nDirection, int nCol, LPCSTR pszText) override;
  void ApplyFilter(BOOL bKeepHidden) override;
  // Sorts by the first nKeys packed keys (0: the rows come back in table order) and applies
  // the filter again, as the grid transaction "Sort".
  void Sort(int nKeys);
  void OnSearch();
  void OnFilter();
  void OnSort();
  // IQVJumpSource: the current cell's text when exactly one cell is selected.
  CString GetJumpKey() override;
  // QVRowTarget
  CString FilterText() override { return m_sortFilter.strFilter; }
  void GetSortKeys(int nCols[3], int nOrders[3]) override;
  void TakeFilter(int nCol, const CString& strText, BOOL bKeep) override;
  void TakeSort(const int nCols[3], const int nOrders[3]) override;
  // The list kind the context menu goes by (the one the list set, else the kind of its view:
  // job list 0, assigned resources 1, resource plans 2, item plans 3, delayed lots 4, stock
  // allocation 5, process totals 6, time-reversed plan data 7, lots 15; -1 none).
  int MenuListKind() const;
  // The unassigned plan data list (a job list of its own view kind).
  BOOL IsUnassignedList() const { return m_nViewId == 32807; }

  // The Save As dialog in the folder (the data folder when empty), then the file; the chosen
  // file title and folder come back. FALSE when cancelled or not written (the failure shown).
  BOOL ExportCsv(CString& strFileName, CString& strFolder);
  // Writes the shown rows to the file; FALSE with the message text when it failed (BF4).
  BOOL WriteCsv(LPCSTR pszPath, CString& strError);
  // The apply button; the table index and the set (1 master, 0 plan) the rows come from.
  CButton& ApplyButton() { return m_btnApply; }
  CButton& CloseButton() { return m_btnClose; }
  // The list kind (the menu's) the rows are read as.
  int ListKind() const { return m_nListKind; }
  int TableIndex() const { return m_nTableIndex; }
  int MasterSetIndex() const { return m_nMasterSet; }

protected:
  CString m_strPattern;  // the last search pattern
  CButton m_btnClose, m_btnApply;
  int m_nListKind = -1;
  int m_nTableIndex = -1;
  int m_nMasterSet = 1;
  QVFormSortFilter m_sortFilter;  // sort keys and filter, kept with the stored layout
  CQBrowserForm();
  LPCSTR FormTraceName() const override { return "CQBrowserForm"; }
  void TakeHint(CQHint* pHint) override;
  void BindList(const _formcolumn* pColumns, int nRecordSize, LPCSTR pszLayout, int nListKind, int nTableIndex,
                int nMasterSet, int nViewId, BOOL bEditable);
  // A read-only list of the plan: its columns, record size, layout name and view id, with a
  // zeroed record buffer of one record for the table hooks.
  void SetupRecord(const _formcolumn* pColumns, int nRecordSize, LPCSTR pszLayout, UINT nViewId);

  afx_msg void OnRecordCommand(UINT nId);
  afx_msg void OnRowCommand(UINT nId);
  DECLARE_MESSAGE_MAP()

  // The steps of LoadData inside its long operation; FALSE when the user cancelled.
  BOOL LoadSteps(CGXLongOperation& op, int a, int b, int& nResult);
  // Progress to nPercent; TRUE when the user cancelled.
  static BOOL LoadCancelled(CGXLongOperation& op, int nPercent);

  CQBrowseCtl* m_pGrid;
  CByteArray m_record;  // the record buffer of the table hooks
  int m_nRecordSize = 0;
  BOOL m_bLoaded = FALSE;
  BOOL m_bLayoutShown = FALSE;  // the restored layout showed columns until the next load
};

// The data folder the CSV dialog starts in without a remembered folder: the installation
// folder, then the data source, sub-folder, owner and data-language folder, each after a "\"
// unless the text so far ends with one; empty parts are skipped.
struct CQStoreSettings;
CString QVCsvDataFolder(const CQStoreSettings& settings);
// Message 7449 filled with the file name and the cause number.
CString QVCsvErrorText(LPCSTR pszFile, int nCause);
