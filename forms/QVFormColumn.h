// QVFormColumn.h - the column definitions of the grid forms: one `_formcolumn` per grid column
// binds the column to a field of the form's record (type, offset, width), says whether it is
// part of the row key, hidden or required, and what a new row starts with. A table of them
// ends at an entry whose title begins with "@"; its titles are loaded from the string table
// when a form of that kind is constructed.
//
// Design note
//   The cell texts of the browser forms come from here (QVFormCellText): the field at the
//   column's offset formatted by the column's type, so a list shows a record without copying
//   it. Types: 1 colour, 2 16-bit integer, 3 32-bit integer, 5 double, 7 date-time (64-bit
//   seconds since 1970 UTC, shown in local time), 8 text; any other type shows nothing.
//   Invariants:
//   F1. A table holds at most QV_FORM_MAX_COLUMNS entries before its end marker.
//   F2. Every field lies inside the record: offset >= 0 and offset + size of the type (text:
//       width + 1) <= the record size (QVFormCheckTable).
//   F3. A text cell never reads past its field: the text ends at the field's last byte even
//       when the record holds no terminating zero there.
#pragma once

#include <afx.h>

enum {
  QV_FORM_MAX_COLUMNS = 50,
  QV_FORM_TITLE_LEN = 256,
};

// Column types.
enum QVFormType {
  QVCOL_COLOR = 1,
  QVCOL_INT16 = 2,
  QVCOL_INT32 = 3,
  QVCOL_DOUBLE = 5,
  QVCOL_TIME = 7,
  QVCOL_TEXT = 8,
};

struct _formcolumn {
  char title[QV_FORM_TITLE_LEN];  // loaded from the string table; "@" ends the table
  int keyKind;                    // 0 none, 1 starts the key, 2 appended, 3 marked only
  int hidden;                     // non-zero: hidden when the form opens
  int type;                       // QVFormType
  int required;                   // non-zero: a blank cell fails the data check
  int offset;                     // byte offset of the field in the record
  int width;                      // text: characters the field holds; date-time 19
  int defaultKind;                // 0 none, 1 numeric, 2 text
  int numericDefault;
  const char* defaultText;
};

// The number of entries before the end marker (at most QV_FORM_MAX_COLUMNS).
int QVFormColumnCount(const _formcolumn* pTable);
// Loads the titles: entry i gets string (nTitleBase + i); the entry after the last gets "@".
// The table has room for nColumns + 1 entries.
void QVFormLoadTitles(_formcolumn* pTable, int nColumns, UINT nTitleBase);
// F1 and F2 for a record of nRecordSize bytes (QV_CHECK); TRUE when they hold.
BOOL QVFormCheckTable(const _formcolumn* pTable, int nRecordSize);
// The bytes a field of the column occupies in the record.
int QVFormFieldSize(const _formcolumn& col);
// The text a browser grid shows for the column's field of the record.
CString QVFormCellText(const _formcolumn& col, const void* pRecord);
// Number columns are right-aligned in the grid.
BOOL QVFormIsNumber(const _formcolumn& col);
// The column's title as one line (line feeds removed).
CString QVFormTitleLine(const _formcolumn& col);
