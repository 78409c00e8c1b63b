// QVParamAccess.h - reading and writing the planning and display parameters of the
// document's parameter store (the parameter table indexed by name). Views keep tables of
// descriptors and read each through these functions whenever they (re)load their settings.
//
// Invariants:
//   P1. A read never writes the store: a missing parameter yields the default and is not made.
//   P2. A write changes only a parameter that exists, and then marks the parameter table
//       modified; the text is cut at a character boundary inside the value field.
//   P3. Each call is one index lookup; nothing touches the database or the disk.
#pragma once

#include <afx.h>

class CVELKDoc;

enum {
  QV_KP_INT = 0,        // int
  QV_KP_SYSCOLOR = 1,   // COLORREF as int; default a system colour index
  QV_KP_DATETIME = 2,   // __time64_t seconds (local time)
  QV_KP_COLOR = 4,      // COLORREF as int; default the number itself
  QV_KP_REAL = 5,       // double
};

struct QVKpValueDesc {
  LPCSTR keyName;
  void* valuePtr;
  int defaultValue;
  int valueType;
};

struct QVKpStringDesc {
  LPCSTR keyName;
  CString* textPtr;
  LPCSTR defaultText;
};

// A developer seam for the listing of the keys the program reads: while a trace is set, every
// ReadKpValue and ReadKpString call first reports the whole key (prefix and name), its type
// (QV_KP_TEXT for a text) and its default as text ("" for an empty text; a system colour's
// index, "now" for a date and time). The previous trace is returned; NULL turns it off.
enum { QV_KP_TEXT = -1 };
typedef void (*QVKpReadTrace)(LPCSTR pszKey, int nType, LPCSTR pszDefault);
QVKpReadTrace QVSetKpReadTrace(QVKpReadTrace pfnTrace);

// 1 when the variable changed.
int ReadKpValue(BOOL bDefaultsOnly, CVELKDoc* pDoc, const QVKpValueDesc& desc, LPCSTR pszPrefix);
int ReadKpString(BOOL bDefaultsOnly, CVELKDoc* pDoc, const QVKpStringDesc& desc, LPCSTR pszPrefix);
void WriteKpValue(CVELKDoc* pDoc, LPCSTR pszName, LPCSTR pszValueText, LPCSTR pszPrefix);
// The value text of a parameter; FALSE (text empty) when the store has no such parameter.
BOOL QVParamText(CVELKDoc* pDoc, LPCSTR pszName, CString& strText);
