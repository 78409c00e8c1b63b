// QVParamChoiceTable.h - the fixed data of the parameter choice lists: 82 lists in building
// order, each with the keys that share it and its positions. CQParamAssist builds its maps
// from this data; nothing else reads it except the listing of the tests.
#pragma once

#include <windows.h>

// How a position's text is made.
enum QVChoiceTextKind {
  QVCHOICE_STRING = 0,   // string nTextId of the string table
  QVCHOICE_LITERAL = 1,  // pszLiteral, the same in every language
  QVCHOICE_JOINED = 2,   // string nTextId, ":", string nTextId2
  QVCHOICE_WEEKDAY = 3   // abbreviated name ("%a") of weekday nTextId, 0 Sunday .. 6 Saturday
};

struct QVChoiceItem {
  int nPos;
  int nKind;  // QVChoiceTextKind
  UINT nTextId;
  UINT nTextId2;
  const char* pszLiteral;
  int nValue;  // the stored value of the position
};

struct QVChoiceList {
  int nList;  // 1..82, the order of building
  const char* const* ppszKeys;  // entered in the text map and in the value map
  int nKeys;
  const char* pszTextOnlyKey;  // entered in the text map only, or NULL
  // The positions in order: the nHead items of pHead (a list that begins like another one
  // shares that list's items), then the nItems items of pItems (which may be another list's).
  const QVChoiceItem* pHead;
  int nHead;
  const QVChoiceItem* pItems;
  int nItems;

  int Count() const { return nHead + nItems; }
  const QVChoiceItem& Item(int i) const { return i < nHead ? pHead[i] : pItems[i - nHead]; }
};

// The lists in building order.
const QVChoiceList* QVChoiceLists(int& nCount);
