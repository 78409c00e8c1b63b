// QVFormCellExtras.h - the column settings of a grid form that its cell rules (QVCellRule)
// do not carry: date-time cells without a popup calendar, with their display format and the
// earliest date they accept, and the tip text shown when the pointer rests on a cell.
//
// Design note
//   A form keeps a static table of extras ended by column 0 and applies it once its grid is
//   complete (after CQGridForm::OnInitialUpdate). The column styles are set without an undo
//   step and without marking the form modified, as the cell rules are, so a form that just
//   opened still has nothing to apply.
//   Invariants:
//   X1. Applying the table changes only the columns it names, and only their control, date
//       attributes and tip; values and choice lists stay as they were.
//   X2. The form's modified state and its undo and redo lists are what they were before.
#pragma once

#include <afxwin.h>

class CQGridForm;

struct QVCellExtra {
  int nCol;
  LPCSTR pszDateFormat;  // date-time cell (control 52544) with this display format, or NULL
  LPCSTR pszEarliest;    // the earliest date the date-time cell accepts, or NULL
  LPCSTR pszTip;         // the text shown when the pointer rests on the cell, or NULL
};

// Sets the extras of the table (ended by column 0) on the form's grid columns.
void QVApplyCellExtras(CQGridForm* pForm, const QVCellExtra* pExtras);
