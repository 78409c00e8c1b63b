// CQShmTable.h - a view over one table of fixed-size records in a memory-mapped file.
//
// The table object owns no records: they lie in the mapped view, and the count, the
// capacity and the modified flag lie in the table's slot of its data set's header, where
// the engine library reads and changes them in place. A change made through either side is
// seen at once by the other. The data set names the table (SetNames), maps its file and
// binds the table to the view and the slot (Bind); the table never grows by itself.
//
// Invariants (kept by these operations and by every writer of the slot):
//   T1. 0 <= count <= capacity; record i lies at record base + i * sizeof(T), records back to
//       back with no rounding of the size.
//   T2. Slots at count and above hold nothing meaningful (zeros or stale copies).
//   T3. Every changing operation sets the modified flag to 1; only the database transfer
//       clears it. A caller that changes a record in place through GetAt sets it itself.
//   T4. An add or insert on a full table changes nothing and returns the unchanged count;
//       the caller compares counts to detect it and asks the data set to grow the table.
//   T5. Callers keep GetAt/CopyOut/SetAt/RemoveAt within 0 .. count - 1 and InsertAt within
//       0 .. count. Single-record access is not checked; the two block moves (InsertAt,
//       RemoveAt) do nothing for an index out of range rather than move memory at random.
//   T6. Record addresses stay valid only until the next remove, insert, growth or close.
//
// States: constructed (not bound: count and capacity read 0, adds are refused) -> named
// (SetNames) -> bound (Bind, all operations) -> closed by the data set (the stored addresses
// are stale until the next Bind). Destroying the object releases nothing; the data set
// closes views, mappings and files.
#pragma once

#include <windows.h>
#include <string.h>

// The part of a record table that does not depend on the record type, so that a data set
// can keep its tables of different types in one map.
class CQShmTableBase {
public:
  enum { NAME_LEN = 64 };

  explicit CQShmTableBase(int nRecordSize);
  virtual ~CQShmTableBase();

  int GetCount() const { return m_pCount ? *m_pCount : 0; }
  int GetCapacity() const { return m_pCapacity ? *m_pCapacity : 0; }

  // Zeroes the whole capacity (not only the used records), sets the count to 0 and the
  // modified flag to 1; the capacity is kept.
  void RemoveAll();

  void BindBase(void* pRecords, int* pCapacity, int* pCount, int* pModified);
  // Copies the three table names (naming modes 0, 1, 2), the file name and the key, each cut
  // to 63 bytes, and stores the header offsets of the slot and its capacity and count.
  void SetNames(const char* pszName0, const char* pszName1, const char* pszName2,
                const char* pszFileName, const char* pszKey, int nSlotOffset,
                int nCapacityOffset, int nCountOffset);

  const char* GetName(int nMode) const;  // 0, 1, anything else mode 2

  void* m_pRecords;     // record 0 in this process's view; null while not bound
  int* m_pCapacity;     // capacity field of the header slot
  int* m_pCount;        // count field of the header slot
  int* m_pModified;     // modified-flag field of the header slot
  int m_bRaise;         // 1 while an open raises the capacity above the stored one
  int m_bRecreated;     // 1 after an open found the file new or raised it
  int m_bDamaged;       // 1 after an open had to cut the slot to its file (V5 of CQVelkSet.h)
  char m_szName[3][NAME_LEN];  // database table name in naming modes 0, 1, 2
  char m_szFileName[NAME_LEN]; // map file in the data folder, e.g. "JOB.dat"
  char m_szKey[NAME_LEN];      // table key, e.g. "JOB"; names the mapping and growth requests
  int m_nDefaultCapacity;      // least capacity on a create-flag open; 1 until set
  int m_nRecordSize;
  int m_nSlotOffset;
  int m_nCapacityOffset;
  int m_nCountOffset;
  HANDLE m_hFile;
  HANDLE m_hMapping;
  int m_nMapGeneration;  // 0: mapped as "<pid>:<key>"; n: under "<pid>:<key>#n" (growth)

protected:
  void SetModified() { if (m_pModified) *m_pModified = 1; }
  // Room left for one more record: refused when unbound, full, or the slot's count is not a
  // valid row number (a damaged header file must not send a write outside the view).
  bool HasRoom(int nCount) const { return m_pRecords && nCount >= 0 && nCount < GetCapacity(); }

private:
  CQShmTableBase(const CQShmTableBase&) = delete;
  CQShmTableBase& operator=(const CQShmTableBase&) = delete;
};

template <class T>
class CQShmTable : public CQShmTableBase {
public:
  CQShmTable() : CQShmTableBase(static_cast<int>(sizeof(T))) {}

  void Bind(T* pRecords, int* pCapacity, int* pCount, int* pModified) {
    BindBase(pRecords, pCapacity, pCount, pModified);
  }

  T* GetData() const { return static_cast<T*>(m_pRecords); }
  T* GetAt(int i) const { return GetData() + i; }
  T CopyOut(int i) const { return *GetAt(i); }

  // Returns the count after the call; unchanged when the table is full.
  int Add(const T& rec) {
    int n = GetCount();
    if (!HasRoom(n)) return n;
    memcpy(GetAt(n), &rec, sizeof(T));
    *m_pCount = n + 1;
    SetModified();
    return n + 1;
  }

  // Moves records i .. count - 1 up by one and puts the record at i; i == count appends.
  int InsertAt(int i, const T& rec) {
    int n = GetCount();
    if (!HasRoom(n) || i < 0 || i > n) return n;  // a stray index must not move memory
    T* p = GetAt(i);
    memmove(p + 1, p, static_cast<size_t>(n - i) * sizeof(T));
    memcpy(p, &rec, sizeof(T));
    *m_pCount = n + 1;
    SetModified();
    return n + 1;
  }

  void SetAt(int i, const T& rec) {
    memcpy(GetAt(i), &rec, sizeof(T));
    SetModified();
  }

  // Moves records i + 1 .. count - 1 down by one; the former last slot keeps its bytes.
  void RemoveAt(int i) {
    int n = GetCount();
    if (i < 0 || i >= n) return;  // a stray index must not move memory
    T* p = GetAt(i);
    memmove(p, p + 1, static_cast<size_t>(n - i - 1) * sizeof(T));
    *m_pCount = n - 1;
    SetModified();
  }

  // Removes every record for which pred(record) is true in one pass, keeping the order of
  // the others; the same result as RemoveAt on each, without moving the tail once per
  // record. The slots freed at the end keep stale bytes. Returns the number removed.
  template <class Pred>
  int RemoveIf(Pred pred) {
    const int n = GetCount();
    T* p = GetData();
    int nKept = 0;
    for (int i = 0; i < n; ++i) {
      if (pred(*(p + i))) continue;
      if (nKept != i) memcpy(p + nKept, p + i, sizeof(T));
      ++nKept;
    }
    if (nKept == n) return 0;
    *m_pCount = nKept;
    SetModified();
    return n - nKept;
  }

  // Returns the record at the position and advances it; the position becomes -1 once the
  // last record (or a slot beyond it) has been returned.
  T* Next(int& nPos) const {
    T* p = GetAt(nPos);
    nPos = (nPos < GetCount() - 1) ? nPos + 1 : -1;
    return p;
  }
};
