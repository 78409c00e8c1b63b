// QVFormLists.h - the choice lists of the master-data forms and their binding to a table of
// the master set.
//
// Design note
//   A code set is a hash set of code texts (QVCodeSet) filled in one pass over a table, sized
//   1.2 times the table's record count; every distinct non-empty code is in it once. It
//   holds no copies: its entries point into the table's records, so a rebuild over 100,000
//   records makes no allocation per record. A code list is the text of a set's codes in the set's own order joined by
//   "\n"; it is built once per rebuild and handed to the cells as the same string (CString
//   shares its characters), so painting a screen of cells never copies a list.
//   Invariants:
//   L1. A joined list never starts or ends with "\n" and holds no empty line unless a part
//       was an empty code (never: empty codes are not added).
//   L2. QVAppendCodes adds the separator only between two non-empty parts.
//   L3. A list that has a limit is empty when its source table holds as many records as the
//       code-list limit or more (CQGridForm::BelowComboLimit).
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <functional>
#include <vector>

#include "CQShmTable.h"
#include "CQVelkm.h"

// TRUE keeps a record (given as its first byte).
typedef std::function<bool(const void*)> QVRecordFilter;

// A set of code texts that lie in a table's records: open addressing over (address, length)
// pairs, no allocation per code, iterated in the order the codes were first added. The set
// refers to the records it was filled from and is read (joined) before the table changes.
class QVCodeSet {
public:
  // Empties the set and sizes it for about nExpected codes (twice as many slots, at least
  // 16, a power of two: the hash table's 1.2 times the records, with room to spare); the
  // storage is kept between fills.
  void Clear(int nExpected = 0);
  // Adds the n bytes at p unless the set holds them already; returns their index (the order
  // in which the codes were first added).
  int Add(const char* p, int n) { return AddHashed(p, n, Hash(p, n)); }
  // The same with the code's hash (Hash) computed by the caller.
  int AddHashed(const char* p, int n, unsigned h);
  // Asks the processor for the slot a code of hash h is looked up in first: a fill of a large
  // set fetches the slots of the codes a few records ahead while it adds the current one.
  void Prefetch(unsigned h) const {
    if (!m_slots.empty()) __builtin_prefetch(&m_slots[h & m_nMask], 1);
  }
  static unsigned Hash(const char* p, int n);
  int GetCount() const { return static_cast<int>(m_codes.size()); }
  BOOL IsEmpty() const { return m_codes.empty(); }
  BOOL Contains(const char* p, int n) const;
  // The index of the n bytes at p, -1 when the set does not hold them.
  int IndexOf(const char* p, int n) const { return IndexOfHashed(p, n, Hash(p, n)); }
  // The same with the code's hash (Hash) computed by the caller.
  int IndexOfHashed(const char* p, int n, unsigned h) const;
  // The codes joined by "\n" (L1), one allocation.
  CString Join() const;

private:
  struct Code {
    const char* p;
    int n;
  };
  struct Slot {
    unsigned nHash;
    int nIndex;  // into m_codes, -1 free
  };
  // The index of the code, or -1 with the free slot it would take.
  int Find(const char* p, int n, unsigned h, unsigned& nSlot) const;
  // Twice the slots, laid out again from the hashes they keep (the codes are not read).
  void Grow();
  std::vector<Code> m_codes;
  std::vector<Slot> m_slots;
  unsigned m_nMask = 0;
};

// Empties the set and adds the non-empty text field (nWidth bytes at nOffset) of each kept
// record of nCount records nStride bytes apart.
void QVFillCodeSet(QVCodeSet& set, const void* pRecords, int nCount, int nStride, int nOffset, int nWidth,
                   const QVRecordFilter& keep = QVRecordFilter());
// The set's codes joined by "\n" (L1).
inline CString QVJoinCodes(const QVCodeSet& set) { return set.Join(); }
// Appends "\n" and the part when both are non-empty, the part alone when the list is (L2).
void QVAppendCodes(CString& strList, const CString& strPart);
// The tabbed combo box's list of fixed choices "value=text\n..." ("value\ttext" lines).
CString QVFixedChoices(LPCSTR pszChoices);

// Every non-empty value of one text field of a master table joined into a list (the set is
// the caller's, so that its storage is kept between rebuilds).
template <class T, size_t N>
CString QVTableCodeList(QVCodeSet& set, const CQShmTable<T>* pTable, char (T::*field)[N]) {
  if (pTable == NULL || pTable->GetCount() <= 0) {
    set.Clear();
    return CString();
  }
  const T* p0 = pTable->GetAt(0);
  const int nOffset = static_cast<int>(reinterpret_cast<const char*>(&(p0->*field)) - reinterpret_cast<const char*>(p0));
  QVFillCodeSet(set, p0, pTable->GetCount(), static_cast<int>(sizeof(T)), nOffset, static_cast<int>(N));
  return set.Join();
}

// The table access every form of the family declares (in the class) and defines (in its
// source, over the table `member` of the master set, record type `Rec`, buffer `buffer`).
#define QV_FORM_TABLE_DECL()                   \
  int GetTableCount() override;                \
  int GetTableCapacity() override;             \
  BOOL GetTableRecord(int nIndex) override;    \
  const void* GetRecordArray() override;       \
  BOOL AppendRecord() override;                \
  BOOL ClearTable() override;

#define QV_FORM_TABLE_IMPL(Class, Rec, member, buffer)                                            \
  int Class::GetTableCount() {                                                                    \
    CQVelkm* p = GetMaster();                                                                     \
    return p != NULL ? p->member.GetCount() : 0;                                                  \
  }                                                                                               \
  int Class::GetTableCapacity() {                                                                 \
    CQVelkm* p = GetMaster();                                                                     \
    return p != NULL ? p->member.GetCapacity() : 0;                                               \
  }                                                                                               \
  BOOL Class::GetTableRecord(int nIndex) {                                                        \
    const Rec* pArray = static_cast<const Rec*>(GetRecordArray());                                \
    if (pArray == NULL || nIndex < 0 || nIndex >= GetTableCount()) return FALSE;                  \
    memcpy(&buffer, pArray + nIndex, sizeof(Rec));                                                \
    return TRUE;                                                                                  \
  }                                                                                               \
  const void* Class::GetRecordArray() {                                                           \
    CQVelkm* p = GetMaster();                                                                     \
    return p != NULL ? p->member.m_pRecords : NULL;                                               \
  }                                                                                               \
  BOOL Class::AppendRecord() {                                                                    \
    CQVelkm* p = GetMaster();                                                                     \
    if (p == NULL) return FALSE;                                                                  \
    const int n = p->member.GetCount();                                                           \
    return p->member.Add(buffer) == n + 1;                                                        \
  }                                                                                               \
  BOOL Class::ClearTable() {                                                                      \
    CQVelkm* p = GetMaster();                                                                     \
    if (p == NULL) return FALSE;                                                                  \
    p->member.RemoveAll();                                                                        \
    return TRUE;                                                                                  \
  }
