// CQBrowseCtl.h - the record-browser grid of the browser forms: it reads every cell straight
// from the form's record array through the form's column table, so a list of a million
// records costs only the rows on screen.
//
// Design note
//   The control keeps no cell data. Row 0 shows the column titles, column 0 the row header;
//   a record row r shows record r - 1 of the form's array (through the grid's row index map
//   once the rows are sorted). Text is formatted by QVFormCellText, numbers right-aligned.
//   Invariants:
//   B1. The grid's record count is the form's record count while the form has a record
//       array, 0 otherwise; the grid never asks for a record at or beyond it.
//   B2. The grid has exactly the form's number of columns.
#pragma once

#include "GXBrowserWnd.h"

class CQBrowserForm;

class CQBrowseCtl : public CGXBrowserWnd {
public:
  CQBrowseCtl();
  ~CQBrowseCtl() override;

  // Makes the window inside the form and sets up columns, fonts, widths and frozen columns.
  BOOL CreateFor(CQBrowserForm* pForm, const CRect& rect);
  // Takes the column layout of the form again (hidden columns, widths) and the record count.
  void ApplyColumns();

  DWORD GetRecordCount() override;
  BOOL OnLoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, LPCSTR pszPending) override;

  CQBrowserForm* m_pForm = NULL;
  BOOL m_bLayoutChanged = FALSE;
  int m_nChangeCount = 0;
};
