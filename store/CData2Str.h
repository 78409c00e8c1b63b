// CData2Str.h - display text of record fields: a label template, a text in which tokens such
// as "%JCD" or "%[,.1]OQT" stand for fields of a job, lot, order, resource, result and the
// masters they lead to, becomes the text a Gantt bar, a tooltip or a list shows.
//
// Template syntax: "\n" a line feed, "\r" the two characters backslash and r, "$LNO" lot
// code and number, "%%" a percent sign, "%DCD"/"%DNM" set-up code and name, "%XYZ" or
// "%SRXY1" a field token, "%[spec]XYZ" a field token with a format spec; everything else is
// copied. Specs: numbers "[,][width][.precision]" (a leading "," inserts thousands
// separators), durations "[.d]U" (unit S, M or H), date-times strftime conversions.
//
// Invariants:
//   F1. Every template is read within its own length: a token cut off by the end of the
//       template is an unknown token, never a read past the end.
//   F2. A spec reaches no formatter unchecked: a number spec outside the syntax above or a
//       date spec with a conversion the runtime does not know shows "?[spec]" in place of
//       the value; field texts are read within their fields.
//   F3. The output is bounded by the template: every token adds at most a few hundred
//       characters whatever its spec and value.
//   F4. Records are found once per call and only through the indexes and arguments given;
//       a sub-resource is looked for only among the plan set's assigned-resource rows.
#pragma once

#include <afx.h>

#include "QVRecords.h"

class CQMapKeyM;

// Kinds of the text ConvertFieldText produced.
enum QVFieldTextKind { QVTK_NONE = 0, QVTK_TEXT = 1, QVTK_INTEGER = 2, QVTK_NUMBER = 3, QVTK_DATETIME = 4 };

class CData2Str {
public:
  CData2Str() {}
  virtual ~CData2Str() {}

  // Always 1. strText receives the display text; pTextKind, when given, its kind (a kind
  // of 2, 3 or 4 only when that one token made up the whole text). Every record may be
  // null; pItem is the job's item.
  int ConvertFieldText(CString& strText, int* pTextKind, LPCSTR pszTemplate, CQMapKeyM* pIndexes,
                       const _resource* pResource, const _job* pJob, const _order* pOrder, const _result* pResult,
                       const _lot* pLot, const _assignresource* pAssignedResource, BOOL bFrontSetup,
                       LPCSTR pszFrontDefault, LPCSTR pszBackDefault, const _item* pItem);
};

// True when text matches the pattern, in which "%" stands for any text (also none) and every
// other character for itself; an empty pattern matches every text. Line feeds in the text
// are ignored; letter case counts. Linear in pattern and text for each "%"-free piece.
bool MatchWildcard(LPCSTR pszPattern, LPCSTR pszText);
// The same matching for the forms' search and filter, which take the cell text as it stands:
// an empty pattern matches only an empty text and line feeds count as characters. No pattern
// is invalid: "\\", "{", "}", "|" and every other character but "%" match themselves.
bool MatchWildcardWhole(LPCSTR pszPattern, LPCSTR pszText);
