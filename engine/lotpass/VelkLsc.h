// VelkLsc.h - lot start constraints: the look-ups over LOTSTARTCONSTRAIN rows and the
// waiting list of one planning pass.
//
// Design note
//   What it offers
//     A LOTSTARTCONSTRAIN row says that a lot (LOTCODE, LOTNUMBER, for one of its items
//     ITEMCODE) may start only after another lot (PREVLOTCODE, PREVLOTNUMBER). CLsc files
//     the rows by the waiting lot and item ("%s:%03d:%s"), CLscb by the lot waited for
//     ("%s:%03d"); both are built with the engine's master indexes. CLscControl is the
//     waiting list a pass keeps on its stack: a lot that must wait is filed under the lot
//     it waits for, and taken up again once that lot has been placed.
//   Invariants
//     C1. Rows with the same key keep their table order in the key's row array.
//     C2. A lot number 0 in a row stands for every number of that lot code: the callers of
//         CLsc/CLscb try the exact number first, then 0; the CLscControl look-ups do that
//         fallback themselves (only for a non-zero number).
//     C3. Keys are built as texts of any length: a long lot code, item code or a lot
//         number of any width never overflows a buffer, and two different lots never
//         share a key.
//     C4. CLscControl keeps at most one waiter per awaited lot: a second lot waiting for
//         the same lot is filed behind the last lot of that chain (chain rule). A chain
//         longer than VELK_LSC_CHAIN_LIMIT steps (or a circle) is reported by Add (-1)
//         and nothing is filed, so the pass can say so instead of losing the lot silently.
//     C5. The waiting records are owned by CLscControl; the row arrays by CLsc/CLscb.
//         Row pointers are valid while the master set has not moved the table.
//   States of a CLscControl record: filed (Add/AddForJob) -> looked up (Lookup: the pass
//   resumes at the waiting lot) -> removed (Remove, RemoveAll, destruction).
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include "QVStore.h"

class CLotIndex;

enum { VELK_LSC_CHAIN_LIMIT = 1024 };

// "%s:%03d" and "%s:%03d:%s" keys of the constraint look-ups and the waiting list.
CString VelkLotKey(const char* pszLot, int nLotNo);
CString VelkLotItemKey(const char* pszLot, int nLotNo, const char* pszItem);

// Constraint rows by the waiting lot and item.
class CLsc {
public:
  CLsc();
  virtual ~CLsc();
  void Build(int nCount, _lotstartconstrain* pFirst);
  // The rows of exactly that key, or null (the caller repeats with number 0).
  CPtrArray* Lookup(const char* pszLot, int nLotNo, const char* pszItem) const;
  void RemoveAll();
  int GetCount() const { return (int)m_map.GetCount(); }

protected:
  friend class CLscb;
  static void FreeArrays(CMapStringToPtr& map);
  static void File(CMapStringToPtr& map, const CString& key, _lotstartconstrain* pRow);
  CMapStringToPtr m_map;
};

// Constraint rows by the lot waited for.
class CLscb {
public:
  CLscb();
  virtual ~CLscb();
  void Build(int nCount, _lotstartconstrain* pFirst);
  CPtrArray* Lookup(const char* pszLot, int nLotNo) const;
  void RemoveAll();
  int GetCount() const { return (int)m_map.GetCount(); }

protected:
  CMapStringToPtr m_map;
};

// One lot filed as waiting for another lot.
struct CLscWaiting {
  CString strLotCode;   // the lot waited for
  int nLotNumber;
  int nPosition;        // loop position of the waiting lot in the pass
  CLotIndex* pEntry;    // waiting lot's index entry (Add)
  _job* pJob;           // waiting job (AddForJob)
};

// Waiting list of one planning pass.
class CLscControl {
public:
  explicit CLscControl(int nLots);
  virtual ~CLscControl();
  // Files the waiting lot under the lot it waits for, or behind the last waiter of that
  // lot's chain (invariant C4). 0 filed; -1 when the chain outgrew its limit (nothing filed).
  int Add(const char* pszLot, int nLotNo, int nPosition, CLotIndex* pEntry);
  int AddForJob(const char* pszLot, int nLotNo, int nPosition, _job* pJob);
  // Remembers the given position and entry; when a lot waits for this one, answers the
  // position before it and the entry before its entry (a loop step of +1 lands on it), 0.
  int Lookup(const _lot* pLot, int nLotNo, int& nPosition, CLotIndex*& pEntry);
  int LookupJob(const char* pszLot, int nLotNo, int& nPosition, _job*& pJob);
  // The waiting record's own position and entry, without remembering anything.
  int Peek(const _lot* pLot, int nLotNo, int& nPosition, CLotIndex*& pEntry) const;
  void GetRemembered(int& nPosition, CLotIndex*& pEntry) const;
  void GetRememberedJob(int& nPosition, _job*& pJob) const;
  void Remove(const _lot* pLot, int nLotNo);
  // Where a lot sweep goes on after a lot at nLast: back to the remembered position when the
  // previous step jumped to a waiting lot, and to the lots waiting for pLot when it was
  // handled (they are then taken off the waiting list and the return remembered).
  int NextSweepPosition(int nLast, const _lot* pLot, CLotIndex* pLots, bool& bReturnRemembered, bool bLotHandled);
  void RemoveAll();
  int GetCount() const { return (int)m_map.GetCount(); }

private:
  CLscControl(const CLscControl&) = delete;
  CLscControl& operator=(const CLscControl&) = delete;
  int File(const char* pszLot, int nLotNo, int nPosition, CLotIndex* pEntry, _job* pJob);
  // The record of the lot (exact number, then number 0) and the key it is filed under.
  CLscWaiting* Find(const char* pszLot, int nLotNo, CString* pKey = NULL) const;

  CMapStringToPtr m_map;
  int m_nRememberedPosition;
  CLotIndex* m_pRememberedEntry;
  _job* m_pRememberedJob;
};
