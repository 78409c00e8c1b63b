// QVFormColumn.cpp - column tables of the grid forms and the cell texts of their fields.
#include "QVFormColumn.h"

#include <stdio.h>
#include <string.h>

#include "CQCBase.h"

// Interprets column tables: finds where they end, checks their fields against the record size and
// turns raw record bytes into display text. QVFormLoadTitles writes the end marker the counting
// loops look for, so it comes before counting or checking. QVFormCellText trusts offset and width
// as given, which is why QVFormCheckTable tests them through QVFormFieldSize.
int QVFormColumnCount(const _formcolumn* pTable) {
  int n = 0;
  while (pTable && n < QV_FORM_MAX_COLUMNS && pTable[n].title[0] != '@') ++n;
  return n;
}

void QVFormLoadTitles(_formcolumn* pTable, int nColumns, UINT nTitleBase) {
  for (int i = 0; i < nColumns; ++i) {
    const CString str = QVLoadText(nTitleBase + static_cast<UINT>(i));
    strncpy(pTable[i].title, str, QV_FORM_TITLE_LEN - 1);
    // strncpy adds no terminator when the text fills the space, so a title of 255 characters or
    // more is ended here.
    pTable[i].title[QV_FORM_TITLE_LEN - 1] = 0;
  }
  strcpy(pTable[nColumns].title, "@");
}

int QVFormFieldSize(const _formcolumn& col) {
  switch (col.type) {
    case QVCOL_COLOR:
    case QVCOL_INT32: return 4;
    case QVCOL_INT16: return 2;
    case QVCOL_DOUBLE:
    case QVCOL_TIME: return 8;
    case QVCOL_TEXT: return col.width + 1;
    // An unknown type takes no bytes, matching the empty text it gets in QVFormCellText.
    default: return 0;
  }
}

BOOL QVFormCheckTable(const _formcolumn* pTable, int nRecordSize) {
  BOOL bOk = QV_CHECK(pTable != NULL);
  if (!bOk) return FALSE;
  int n = 0;
  while (n <= QV_FORM_MAX_COLUMNS && pTable[n].title[0] != '@') ++n;
  // The loop may reach 51, which tells an overlong table from a full one; QVFormColumnCount stops
  // at 50 for both.
  bOk &= QV_CHECK(n <= QV_FORM_MAX_COLUMNS);  // F1
  for (int i = 0; i < n && i < QV_FORM_MAX_COLUMNS; ++i) {
    const _formcolumn& c = pTable[i];
    // A text field at offset 4 with width 10 takes 11 bytes and needs a record of at least 15.
    bOk &= QV_CHECK(c.offset >= 0 && c.offset + QVFormFieldSize(c) <= nRecordSize);  // F2
  }
  return bOk;
}

BOOL QVFormIsNumber(const _formcolumn& col) {
  return col.type == QVCOL_INT16 || col.type == QVCOL_INT32 || col.type == QVCOL_DOUBLE;
}

CString QVFormTitleLine(const _formcolumn& col) {
  CString str = col.title;
  str.Remove('\n');
  return str;
}

CString QVFormCellText(const _formcolumn& col, const void* pRecord) {
  const char* p = static_cast<const char*>(pRecord) + col.offset;
  char sz[64];
  switch (col.type) {
    case QVCOL_COLOR: {
      unsigned v;
      memcpy(&v, p, sizeof v);
      snprintf(sz, sizeof sz, "0x%06x", v);
      return sz;
    }
    case QVCOL_INT16: {
      unsigned short v;
      // Copied bytewise because an offset need not be aligned for the type. The value is read
      // unsigned, so stored bits 0xFFFF show as 65535.
      memcpy(&v, p, sizeof v);
      snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(v));
      return sz;
    }
    case QVCOL_INT32: {
      // Signed: a negative number in a list reads as itself, not as a large unsigned one.
      int v;
      memcpy(&v, p, sizeof v);
      snprintf(sz, sizeof sz, "%d", v);
      return sz;
    }
    case QVCOL_DOUBLE: {
      double v;
      memcpy(&v, p, sizeof v);
      // Thirteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
      snprintf(sz, sizeof sz, "%.13g", v);
      return sz;
    }
    case QVCOL_TIME: {
      __time64_t t;
      memcpy(&t, p, sizeof t);
      // Zero and negative times count as not set and leave the cell blank.
      if (t <= 0) return CString();
      return CTime(t).Format("%Y/%m/%d %H:%M:%S");
    }
    case QVCOL_TEXT: return CString(p, static_cast<int>(strnlen(p, static_cast<size_t>(col.width) + 1)));  // F3
    default: return CString();
  }
}
