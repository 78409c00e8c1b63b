// CQBrowserForm.h - the grid form the list views of plan data stand on. The form owns the
// record-browser grid (CQBrowseCtl), its column table and the reload, the search of a column
// from the top (which also serves the jumps of other views), and the CSV writer of a list; a
// list view only says which rows exist (its table or rows it computes), how to copy row i
// into the record buffer, and which columns to show.
//
// Design note
//   Hooks a list view fills (base answers in brackets): GetTableCapacity [-1],
//   GetTableCount [-1], GetTableRecord(i) [FALSE], AppendRecord [FALSE], ClearTable [FALSE],
//   OnDataLoaded [nothing], GetRecordArray [none]. The lists here are read-only: the grid
//   shows the view's own array in place (no working copy) and accepts no edits.
//   States: constructed (the view set columns, record size, layout key, view id) ->
//   OnInitialUpdate (grid made, LoadData) -> loaded; every reload (LoadData) takes the
//   record array and count afresh.
//   Invariants (CheckInvariants):
//   W1. The column table ends within QV_FORM_MAX_COLUMNS entries and every field lies
//       inside the record (QVFormCheckTable); the column count is the table's.
//   W2. Once loaded, the grid's record count equals GetTableCount and the grid has the
//       form's columns; a count above 0 comes with a record array.
//   W3. A column whose hidden flag is set is hidden after every load.
//   W4. The CSV writer reports a failed write as a failure (message 7449 with the cause),
//       never as a saved file; a double quote inside a quoted cell is doubled.
#pragma once

#include <afxwin.h>
#include <afxext.h>

#include "CQBrowseCtl.h"
#include "QVFormColumn.h"
#include "QVShell.h"

class CVELKDoc;

class CQBrowserForm : public CView, public IQVJumpTarget {
  DECLARE_DYNAMIC(CQBrowserForm)
public:
  CQBrowserForm();
  ~CQBrowserForm() override;

  // ---- hooks of the list views
  virtual int GetTableCapacity() { return -1; }
  virtual int GetTableCount() { return -1; }
  virtual BOOL GetTableRecord(int /*nIndex*/) { return FALSE; }
  virtual BOOL AppendRecord() { return FALSE; }
  virtual BOOL ClearTable() { return FALSE; }
  virtual void OnDataLoaded() {}
  virtual const void* GetRecordArray() { return NULL; }

  // Reloads the grid from the record array; with both flags set and rows present the current
  // cell goes to row 1, column 1. Answers whether the current cell was set.
  BOOL LoadData(int bCurrentA, int bCurrentB);
  // Selects the first row whose cell in the column (1-based) matches the text ("%" any run of
  // characters); TRUE when a row was found.
  BOOL SearchFromTop(int nCol, LPCSTR pszText);
  // The next matching row from nStart in direction (0 up, else down), wrapping once; -1 none.
  long FindRow(long nStart, int nDirection, int nCol, LPCSTR pszText);
  // The 1-based column whose one-line title is the text; 0 when none.
  int FindColumn(LPCSTR pszTitle) const;
  // IQVJumpTarget: searches the jump's column for its key.
  BOOL Locate(const QVJumpKey& key) override;

  // The Save As dialog in the folder (the data folder when empty), then the file; the chosen
  // file title and folder come back. FALSE when cancelled or not written.
  BOOL ExportCsv(CString& strFileName, CString& strFolder);
  // Writes the shown rows to the file; FALSE with the message text when it failed (W4).
  BOOL WriteCsv(LPCSTR pszPath, CString& strError);

  BOOL CheckInvariants();

  CQBrowseCtl& Grid() { return m_grid; }
  const _formcolumn* Columns() const { return m_pColumns; }
  int ColumnCount() const { return m_nColumns; }
  // The record the grid shows as record index n (0-based); NULL outside the array.
  const void* RecordAt(long n);
  UINT ViewId() const { return m_nViewId; }
  LPCSTR LayoutName() const { return m_pszLayout; }
  CVELKDoc* GetVelkDoc() const;

protected:
  // The record buffer of the table hooks (one record, zeroed).
  void SetupRecord(const _formcolumn* pColumns, int nRecordSize, LPCSTR pszLayout, UINT nViewId);
  // Answers the shell's hint protocol; views call it for what they do not handle themselves.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOld);
  DECLARE_MESSAGE_MAP()

  CQBrowseCtl m_grid;
  const _formcolumn* m_pColumns = NULL;
  int m_nColumns = 0;
  BOOL m_bEditable = FALSE;
  int m_nRecordSize = 0;
  int m_nCapacity = 10;
  int m_nRows = 0;
  CByteArray m_record;  // the record buffer
  int m_nTableIndex = -1;
  int m_nMasterSet = 1;
  UINT m_nViewId = 0;
  LPCSTR m_pszLayout = "";
  const void* m_pWork = NULL;  // the array the grid shows (the view's own)
  int m_nFilterCol = 0;
  BOOL m_bLoaded = FALSE;
};

// Message 7449 filled with the file name and the cause number.
CString QVCsvErrorText(LPCSTR pszFile, int nCause);
