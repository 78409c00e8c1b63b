// CQVelkSet.h - what the master set (CQVelkm) and the plan set (CQVelkd) share: a header
// file mapped under "<pid>:<header key>" with one slot per table, one map file per table
// mapped under "<pid>:<table key>", the open of a group of tables, growth, close, and the
// observers (key indexes) that must hear when records move or go away.
//
// Invariants:
//   V1. While a table is bound, its record base equals the address in its header slot and
//       its view covers capacity x record size bytes (M1 of QVMapFile.h).
//   V2. A growth either publishes a larger capacity with the new view, or leaves the old
//       view, mapping, file and capacity in place (M2); the table stays usable either way.
//   V3. After a growth every observer has rebuilt the index of that table; after a close
//       every observer has dropped its record addresses. No index outlives its records.
//   V4. A closed table is unbound: its count and capacity read 0 and adds are refused.
//   V5. A slot read from an existing header is trusted only as far as the file behind it:
//       the capacity is cut to the records the file holds and the count to the capacity.
//       A table so cut is marked damaged until the next open; a create-flag open stamps it
//       as an incomplete load, so that no save writes its remains back to the database.
//   V6. The capacities the table-size rows give a set never need more map-file bytes than
//       the data folder's disk has free: rows are refused, largest first, until they fit.
//
// One open set of each kind per process: the mapping names carry the process id and the
// key only, so a second set open at the same time would meet the first one's mappings.
#pragma once

#include <afx.h>
#include <limits.h>

#include "CQCMessstr.h"
#include "CQShmTable.h"
#include "QVRecords.h"
#include "QVVelkHeader.h"

// Told by a data set when records of its tables move or disappear (key indexes).
class CQTableObserver {
public:
  // Table nSetType (its number in the set) now lies in a new view; the old addresses are gone.
  virtual void OnTableMoved(int nSetType) = 0;
  // The set was closed: every record address into it is gone.
  virtual void OnSetClosed() = 0;
  // The set object is being destroyed; forget it.
  virtual void OnSetDestroyed() = 0;

protected:
  ~CQTableObserver() {}
};

// The most map-file bytes a table-size row of the database may reserve for one table.
const LONGLONG QV_TABLESIZE_MAX_BYTES = 1LL << 30;

class CQVelkSet : public CQCMessstr {
public:
  enum { HEADER_NAME_LEN = 64, MAX_OBSERVERS = 8 };

  BOOL IsOpen() const { return m_pHeader != nullptr; }
  void* GetHeaderAddress() const { return m_pHeader; }
  const CString& GetFolder() const { return m_strFolder; }
  DWORD GetProcessId() const { return m_dwProcessId; }

  // Tables in set order (master type 0 .. 27, plan JOB .. STOCKSUBINF); null outside.
  int GetTableCount() const { return m_nTables; }
  CQShmTableBase* GetTable(int nSetType) const;
  // Number of the table in its set, -1 when it is not one of this set's.
  int GetSetType(const CQShmTableBase* pTable) const;
  // The table with this key in any stage of the set; null when there is none.
  CQShmTableBase* FindTable(LPCSTR pszKey) const;

  // Grows the table with this key (only the tables a set lets grow) to hold at least
  // nWanted records: capacity = nWanted x 1.1, truncated. 0, or -1 with the error text.
  int GrowTable(LPCSTR pszKey, int nWanted, CString& strError);

  // The names (current naming mode, ", " between) of the tables the last open had to cut
  // (V5); empty when none.
  CString GetDamagedTables() const;

  void DeleteFiles(LPCSTR pszFolder) const;
  BOOL FilesExist(LPCSTR pszFolder) const;

  void AddObserver(CQTableObserver* pObserver);
  void RemoveObserver(CQTableObserver* pObserver);

  // The file routines of both sets. A map file is the data folder's own plain file: a link or
  // anything else under its name is refused (-2), never written through (F3 of QVFolderFile.h);
  // otherwise as QVCreateSizedFile.
  static int CreateSizedFile(int nResize, HANDLE& hFile, LPCSTR pszFolder, LPCSTR pszName, LONGLONG llBytes);
  static void* MapFile(HANDLE& hFile, HANDLE& hMapping, LPCSTR pszName, LONGLONG llBytes);
  // Kind 'H' closes the header (the header address is cleared), 'D' a table's view.
  void CloseMapping(char cKind, void*& pView, HANDLE& hMapping, HANDLE& hFile);

protected:
  CQVelkSet(LPCSTR pszHeaderKey, LPCSTR pszHeaderFile, int nHeaderSize);
  ~CQVelkSet();

  // Names every table from the catalog (record tables nFirstRecordTable ..) and files the
  // growable ones in the growth map.
  void InitTables(CQShmTableBase* const* ppTables, int nTables, int nFirstRecordTable);

  _velkslot* SlotOf(const CQShmTableBase& t) const;
  CString PathOf(LPCSTR pszFolder, LPCSTR pszFile) const;

  // Opens or creates and maps the header file; a new or unusable file is zeroed.
  int OpenHeaderFile(LPCSTR pszFolder, DWORD dwProcessId, UINT nFileMsg, UINT nMapMsg, CString& strError);
  // Points each table at its slot and, with the create flag, raises a slot capacity below
  // the table's default capacity (setting the raise flag).
  void PrepareSlots(CQShmTableBase* const* ppTables, int nTables, BOOL bCreate);
  // Creates or opens and maps one table file at its slot's capacity, binds the table.
  int OpenTableFile(CQShmTableBase& t, UINT nFileMsg, UINT nMapMsg, CString& strError);
  // OpenTableFile for the tables from the largest capacity down.
  int OpenTablesBySize(CQShmTableBase* const* ppTables, int nTables, UINT nFileMsg, UINT nMapMsg,
                       CString& strError);
  void CloseTables(CQShmTableBase* const* ppTables, int nTables);
  void CloseHeaderFile();
  void NotifyClosed();

  // Reads the database's table-size rows and takes each table's default capacity from the
  // first row that names it (in the current naming scheme) with a count above 0. A count
  // whose map file would pass QV_TABLESIZE_MAX_BYTES is refused with a log line: the table
  // keeps its default, and a load grows it to the rows that exist. So are the counts that
  // together would need more than the free space of the set's folder (V6), with one log line
  // naming them.
  int ApplyTableSizes(CQShmTableBase* const* ppTables, int nTables, LPCSTR pszErrorPrefix, CString& strError);
  // Zeroes the update time of every re-created table's UPDATESTATUS row and marks every
  // damaged one's as an incomplete load (a row added when it has none); clears the
  // re-created flags.
  static void ResetLoadTimesIn(CQShmTableBase* const* ppTables, int nTables, CQShmTable<_updatestatus>* pStatus);

  template <class T>
  int GuardedAdd(CQShmTable<T>& t, const T& rec, int nIndex, LPCSTR pszOperation, CString& strError);

  void* m_pHeader;
  HANDLE m_hHeaderFile;
  HANDLE m_hHeaderMapping;
  char m_szHeaderMapName[HEADER_NAME_LEN];
  char m_szHeaderFileName[HEADER_NAME_LEN];
  int m_nHeaderSize;
  CMapStringToPtr m_mapTables;  // key -> table, the tables GrowTable may grow

  CString m_strFolder;   // data folder of the open set; growth re-opens the files there
  DWORD m_dwProcessId;   // process id the mappings are named with
  CQShmTableBase* m_pTables[QV_VELKM_TABLES];
  int m_nTables;
  CQTableObserver* m_pObservers[MAX_OBSERVERS];
  int m_nObservers;

private:
  int GrowOne(CQShmTableBase& t, int nWanted, CString& strError);
  // V6 for the tables whose default capacity a row raised (their former defaults beside).
  void RefuseSizesBeyondFreeSpace(CQShmTableBase* const* ppTables, int nTables, const int* pOldDefaults);
};

template <class T>
int CQVelkSet::GuardedAdd(CQShmTable<T>& t, const T& rec, int nIndex, LPCSTR pszOperation, CString& strError) {
  const int nCurrent = t.GetCount();
  if (t.GetCapacity() <= nCurrent) {
    const int nWanted = nCurrent > INT_MAX - 100 ? INT_MAX : nCurrent + 100;
    if (GrowTable(t.m_szKey, nWanted, strError) != 0) return -1;
  }
  const int nNew = nIndex < 0 ? t.Add(rec) : t.InsertAt(nIndex, rec);
  if (nNew <= nCurrent) {
    strError.Format("%s Error. new[%d] cur[%d]", pszOperation, nNew, nCurrent);
    return -2;
  }
  return 0;
}
