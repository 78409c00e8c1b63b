// CQParamAssist.h - the choice lists of the coded parameters: for each parameter key, the
// display texts of its choices (CQValueName) and the stored value of each choice
// (CQValueData), position by position. Each parameter window builds its own table when it is
// constructed; the value grid reads it for every COMBO row.
//
// Design note
//   The table is built from the fixed data of QVParamChoiceTable.h, list after list: one
//   CQValueName and one CQValueData per list (a "pair"), every key of the list entered in
//   both maps pointing at the pair. Many keys share one pair (all TRUE/FALSE switches share
//   one), so lists are owned by the table, not by keys. GR_RADFONTSTYLE is entered in the
//   text map only. A key entered again keeps its last list. The Parameter View then adds the
//   list of KP_BATCHKIKANSEL with BuildBatchPeriodChoices, once its definitions are read;
//   from then on the table is read-only (nothing changes a list or a map entry) until it is
//   destroyed with its window.
//   Destroying the table deletes each distinct list exactly once: it takes the first entry of
//   a map, deletes its list and removes every key that points at it (RemoveNameList,
//   RemoveValueList), until the map is empty.
//
//   From a stored value to a choice and back (the contract of the value grid):
//   1. a COMBO row offers positions min..max of its row, with GetChoiceText's texts;
//   2. a stored DATA text is read as a whole number and the first position from min up
//      whose stored value equals it is the choice shown (FindChoice); none matching shows no
//      choice;
//   3. a picked position becomes its stored value as decimal text (ChoiceValueText);
//   4. a key without a value list gets no choice list.
//
//   Weekday names: positions 2..8 of KP_DEMANDSPAN hold "%a" of Sunday..Saturday in the C
//   runtime's locale when the table is built, taken from the dates of the next Sunday after
//   today (QVParamNow) and the six days after it.
//
//   Invariants (CheckInvariants checks them; each failure names its number):
//   A1. Every entry of either map points at a list the table owns (no null entry).
//   A2. Every key of the value map is also in the text map, and keys sharing a value list
//       share one text list (a pair stays together).
//   A3. No string is held twice, by one list or by two (each string is owned once).
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "CQCMessstr.h"

class CQParamMap;

// The display texts of one list. Owns its strings.
class CQValueName {
public:
  CQValueName() {}
  virtual ~CQValueName();

  // Sets the text of a position, growing the list; positions below it that were never set
  // stay without text. A position below 0 is ignored.
  void SetAtGrow(int nPos, LPCSTR pszText);
  // FALSE for a position below 0 or beyond the last; otherwise pText is the position's text
  // (NULL when it has none) and the result TRUE.
  BOOL GetAt(int nPos, const CString*& pText) const;
  int GetUpperBound() const { return (int)m_texts.GetUpperBound(); }
  // Deletes every string; the list keeps its length with no texts.
  void DeleteTexts();

private:
  CQValueName(const CQValueName&) = delete;
  CQValueName& operator=(const CQValueName&) = delete;

  CPtrArray m_texts;  // CString*, owned
};

// The stored values of one list.
class CQValueData {
public:
  CQValueData() {}
  virtual ~CQValueData() {}

  // Sets the value of a position, growing the list; new positions below it hold 0. A
  // position below 0 is ignored.
  void SetAtGrow(int nPos, int nValue);
  // TRUE with the value for a position from 0 to the last; FALSE and no value otherwise.
  BOOL GetAt(int nPos, int& nValue) const;
  // The last position (count - 1; -1 for an empty list).
  int GetUpperBound() const { return (int)m_values.GetUpperBound(); }

private:
  CQValueData(const CQValueData&) = delete;
  CQValueData& operator=(const CQValueData&) = delete;

  CArray<int, int> m_values;
};

// "Now" of the weekday names (seconds since 1970, UTC). Tests fix it; null restores the
// system clock.
typedef __time64_t (*QVParamClockFn)();
void QVParamSetClock(QVParamClockFn pfn);
__time64_t QVParamNow();

class CQParamAssist : public CQCMessstr {
public:
  CQParamAssist();
  virtual ~CQParamAssist();

  CQValueName* GetValueName(LPCSTR pszKey) const;
  CQValueData* GetValueData(LPCSTR pszKey) const;
  // The text at a position of the key's list; empty for a key without a text list, a
  // position outside the list or a position without text.
  CString GetChoiceText(LPCSTR pszKey, int nPos) const;

  // Adds the list of KP_BATCHKIKANSEL: three positions, or eleven when the window's row of
  // that key has max 10. A second call replaces the list it made before.
  void BuildBatchPeriodChoices(const CQParamMap& map);

  // Removes from the text map (value map) every key whose entry is the list; the list itself
  // is not deleted.
  void RemoveNameList(const CQValueName* pList);
  void RemoveValueList(const CQValueData* pList);

  // The position shown for a stored DATA text: the first position from nMin up whose stored
  // value equals the text read as a whole number; -1 when none matches or the key has no
  // value list.
  int FindChoice(LPCSTR pszKey, LPCSTR pszStored, int nMin) const;
  // The stored value of a picked position as decimal text; FALSE (and no text) when the key
  // has no value list or the position is outside it.
  BOOL ChoiceValueText(LPCSTR pszKey, int nPos, CString& strValue) const;

  const CMapStringToPtr& NameMap() const { return m_names; }
  const CMapStringToPtr& ValueMap() const { return m_values; }

  bool CheckInvariants() const;

private:
  CQParamAssist(const CQParamAssist&) = delete;
  CQParamAssist& operator=(const CQParamAssist&) = delete;

  void BuildFixedLists();
  CString ItemText(int nKind, UINT nTextId, UINT nTextId2, const char* pszLiteral, const CString* pWeekdays);
  void EnterList(LPCSTR pszKey, CQValueName* pNames, CQValueData* pValues);

  CMapStringToPtr m_names;   // key -> CQValueName*
  CMapStringToPtr m_values;  // key -> CQValueData*
};
