// CQProcessParamName.h - the Process Parameter View's name table: a copy of every
// PROCESSPARAMNAME record (117 bytes: code at offset 0, NAME at offset 17) by its code.
//
// Design note
//   The table is a snapshot: it is rebuilt from the master index of PROCESSPARAMNAME after
//   every code operation and reload, and never written back. Entries walk in code order
//   (byte order of the code texts), which is the order the code list sorts into.
//   Invariants:
//   N1. Every entry's code is not empty and equals the code field of its record.
#pragma once

#include <afx.h>

#include <map>
#include <string>

#include "QVRecords.h"

class CQMapKeyM;

class CQProcessParamName {
public:
  // Empties the table, then copies every record of the master index by code whose code and
  // whose record's code are both non-empty.
  void Build(const CQMapKeyM& keys);
  // A copy of the code's record; FALSE when the table has none.
  BOOL Lookup(LPCSTR pszCode, _processparamname& rec) const;
  BOOL Contains(LPCSTR pszCode) const;
  void RemoveAll() { m_codes.clear(); }
  int GetCount() const { return static_cast<int>(m_codes.size()); }
  // Walks the entries in code order.
  template <class F>
  void ForEach(F f) const {
    for (const auto& e : m_codes) f(e.second);
  }
  // The list text of a record: the code, ':' and the NAME.
  static CString ListText(const _processparamname& rec);
  static CString CodeOf(const _processparamname& rec);
  static CString NameOf(const _processparamname& rec);
  bool CheckInvariants() const;

private:
  std::map<std::string, _processparamname> m_codes;
};
