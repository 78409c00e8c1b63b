// QVFormColumn.h - the column tables of the grid forms and the conversions between a record
// field and the text of its grid cell.
//
// Design note
//   Every grid form binds its grid columns to the fields of one table record through a static
//   table of _formcolumn entries, one per grid column in column order (grid column n is entry
//   n - 1); an entry whose title begins with '@' ends the table. The functions here are the
//   whole of what a form knows about a field: the text and colours a cell shows, the text read
//   back into the field, the key text of a column and the default of a new row. They hold no
//   window and no state, so the editable form, the browse grid, a test and the fuzz target
//   call the same code.
//
//   Invariants:
//   C1. Storing never writes outside the field: a text is cut to the field width on a CP932
//       character boundary (a double-byte character that would be split is dropped) and is
//       always terminated inside the field.
//   C2. Integer cells are read as decimal numbers only (no octal, no hexadecimal); the colour
//       type alone reads "0x" hexadecimal.
//   C3. A date-time is stored as seconds since 1970-01-01 00:00 UTC of the local time the
//       text names, with the daylight saving in force at that time, so that the shown text is
//       the typed one; a text that is no date and no number, or a time before 1970, stores 0,
//       and 0 (or less) shows empty.
//   C4. The sort key of a cell that reads as a number keeps its minus sign.
//   C5. A text cell never reads past its field: it ends at the field's last byte even when
//       the record holds no terminating zero there.
//   C6. A table holds at most QV_FORM_MAX_COLUMNS entries before its end marker, and every
//       field lies inside the record (QVFormCheckTable).
#pragma once

#include <afx.h>

// Column type codes.
enum QVFormColumnType {
  QVCOL_COLOR = 1,     // 32-bit Windows colour (red in the low byte)
  QVCOL_INT16 = 2,     // 16-bit field, shown unsigned
  QVCOL_INT32 = 3,     // int32
  QVCOL_DOUBLE = 5,    // 64-bit floating point
  QVCOL_DATETIME = 7,  // 64-bit seconds since 1970-01-01 UTC
  QVCOL_TEXT = 8,      // zero-terminated CP932 text of width + 1 bytes
};

// Key kinds of a column: the first part of the row key, an appended part, or a column marked
// as a key that the duplicate-key check leaves out.
enum { QVKEY_NONE = 0, QVKEY_START = 1, QVKEY_APPEND = 2, QVKEY_MARKED = 3 };
// Default kinds of a column.
enum { QVDEF_NONE = 0, QVDEF_NUMBER = 1, QVDEF_TEXT = 2 };

// Most columns a form holds.
const int QV_FORM_MAX_COLUMNS = 50;

struct _formcolumn {
  char title[256];          // heading; '@' first ends the table
  int keyKind;              // QVKEY_
  int hidden;               // non-zero: hidden when the form opens
  int type;                 // QVFormColumnType
  int required;             // non-zero: blank fails the data check
  int offset;               // byte offset of the field in the record
  int width;                // text: characters the field holds; date-time 19; 4 or 2 otherwise
  int defaultKind;          // QVDEF_
  int numDefault;           // value of new rows for QVDEF_NUMBER
  const char* defaultText;  // value of new rows for QVDEF_TEXT ("" when none)
};

// Shorthands of the forms' column tables (offsetof needs <stddef.h> where they are used).
#define QV_FORM_COL(rec, field, type, width, key, req, hidden, defKind, defNum, defText) \
  {"", key, hidden, type, req, static_cast<int>(offsetof(rec, field)), width, defKind, defNum, defText}
#define QV_FORM_PLAIN(rec, field, type, width, hidden) \
  QV_FORM_COL(rec, field, type, width, 0, 0, hidden, QVDEF_NONE, 0, "")
#define QV_FORM_COLUMNS_END {"@", 0, 0, 0, 0, 0, 0, 0, 0, ""}
#define QV_FORM_COUNT(a) static_cast<int>(sizeof(a) / sizeof((a)[0]))

// Entries before the end marker (at most QV_FORM_MAX_COLUMNS).
int QVFormColumnCount(const _formcolumn* pTable);

// What a cell shows of its field.
struct QVCellLook {
  CString text;
  BOOL bColors = FALSE;  // colour column: the cell's background and text colour below
  COLORREF crInterior = 0;
  COLORREF crText = 0;
  BOOL bRightAlign = FALSE;  // the browse grid aligns numbers right
};

// Which grid shows the field: the editable form, or the browse grid of the list views (which
// shows int16 with "%u" and doubles with 13 digits).
enum QVCellFlavour { QVCELL_FORM = 0, QVCELL_BROWSE = 1 };

// The text (and colours) of the field of col in the record; FALSE for a type that is not
// converted (the cell stays empty).
BOOL QVFormatField(const _formcolumn& col, const void* pRecord, QVCellLook& look, QVCellFlavour flavour = QVCELL_FORM);

// The colour of a value: white text below 384 for red + green + blue, else black.
COLORREF QVContrastTextColor(COLORREF cr);

// How a text went into a field.
enum QVStoreResult {
  QVSTORE_DONE = 0,     // converted and stored
  QVSTORE_IGNORED = 1,  // a type that is not converted: the field is unchanged
};

// Reads the cell text back into the field of col (C1-C3). bShiftTime: the text column is a
// work-pattern time and is stored as "HH:MM".
QVStoreResult QVStoreField(const _formcolumn& col, void* pRecord, LPCSTR pszText, BOOL bShiftTime = FALSE);

// The number of bytes of psz that fit into nWidth bytes without splitting a CP932 character.
int QVFitCp932(LPCSTR psz, int nWidth);

// Decimal reading of an integer cell: leading blanks, an optional sign and decimal digits;
// 0 when there are none (C2). "010" is 10, "0x10" is 0.
long long QVReadDecimal(LPCSTR psz);
// The strict form the cell check uses: the whole text (blanks around allowed) is an optional
// sign and decimal digits within [nMin, nMax]; an empty text is 0. FALSE otherwise.
BOOL QVParseDecimalStrict(LPCSTR psz, long long nMin, long long nMax, long long& nValue);
// The colour reading of a cell: "0x" then hexadecimal digits, else decimal.
unsigned long QVReadColor(LPCSTR psz);
// The number a double cell's text starts with (0 when none), written with 15 significant
// digits: the text a double keeps when it is stored.
CString QVFormatDouble15(LPCSTR psz);

// Date-time text (or the number of days since 1899-12-30 it starts with) as an automation
// date; 0 when the text holds neither.
double QVTextToOleDate(LPCSTR psz);
// The stored seconds of a date-time text (C3).
__time64_t QVTextToTime(LPCSTR psz);
// The shown text of stored seconds: "%Y/%m/%d %H:%M:%S" of the local time, empty for 0 or less.
CString QVTimeToText(__time64_t t);
// A work-pattern time as stored: "HH:MM" of the text's date.
CString QVTextToShiftTime(LPCSTR psz);

// The key text of a column made from its cell text (types 1-3 ":%d:", date-time and text
// trimmed and padded to the field width; text trimmed on the left only with bTrimLeft).
CString QVColumnKeyText(const _formcolumn& col, LPCSTR pszCell, BOOL bTrimLeft);

// The sort key of an editable form's cell (C4): an empty key becomes "!"; a key that does
// not read as a number has "-" turned into "*" and blanks into "!".
void QVAdjustSortKey(CString& strKey);

// The default text of col for a new row; FALSE when the column has none.
BOOL QVColumnDefault(const _formcolumn& col, CString& strValue);

// ---- column tables of the list views (the browse grid reads the records in place)

// The column's title as one line (line feeds removed).
CString QVFormTitleLine(const _formcolumn& col);
// Loads the titles: entry i gets string (nTitleBase + i); the entry after the last gets "@".
// The table has room for nColumns + 1 entries.
void QVFormLoadTitles(_formcolumn* pTable, int nColumns, UINT nTitleBase);
// The bytes a field of the column occupies in the record (text: width + 1; 0 for a type
// that is not converted).
int QVFormFieldSize(const _formcolumn& col);
// A table ends within QV_FORM_MAX_COLUMNS entries and every field lies inside a record of
// nRecordSize bytes (QV_CHECK); TRUE when both hold.
BOOL QVFormCheckTable(const _formcolumn* pTable, int nRecordSize);
// The text the browse grid shows for the column's field of the record.
CString QVFormCellText(const _formcolumn& col, const void* pRecord);
