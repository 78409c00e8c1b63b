// VelkLotIndex.h - the lot index: one entry per lot that takes part in a planning pass, up
// to five priority keys per entry, and the comparison that orders the lots.
//
// Design note
//   What it offers
//     Every pass places lots one after the other; the order of the lot index decides which
//     lot gets capacity first. CVelkPlan::BuildLotIndex fills the entries from the enabled
//     LOT rows and orders them by the global keys (KP_PRISCDLOTSEL1-5 with their orders);
//     CVelkPlan::SortLots orders them again per process (or for the bottleneck and the
//     rescheduling passes) by the keys of a process-parameter set, with rounding of
//     date-times and durations into buckets, the alternate-direction runs and the
//     final-code grouping; CVelkPlan::SortLotsByNeckStart orders by the bottleneck job's
//     start. A key level holds a key kind 1-73 (VelkLotKeys.cpp lists them) and an order:
//     0 level not used, 2 descending, any other value ascending.
//   Invariants
//     K1. An entry owns its key texts; ClearKeys and the destructor free them. CopyFrom
//         copies only the lot and order references and never shares a text.
//     K2. Level bindings name the level (0-4) a text-like kind was bound to, -1 when none;
//         a level without a binding compares its double value.
//     K3. CompareLots: unless the first entry has used kind 36 (batch key), the larger
//         BATCHOWNER character goes first; then levels 1-5 in turn, stopping at the first
//         level whose order is 0; a descending level negates its result. Empty
//         attribute-code texts sort after the others ascending and before them descending.
//     K4. Sorting is O(n log n) and stable, so fully equal lots keep their previous order.
//     K5. Date-time keys are 64-bit second counts (exact after 2038).
//     K6. An invalid rounding bucket leaves the value unrounded; no key computation reads
//         outside a record field or a buffer (texts of any length are built dynamically).
//   States of an entry: constructed (no lot) -> filled (lot, order, first job) -> keyed
//   (ClearKeys + key computation; the target job belongs to the last SortLots) -> sorted.
#pragma once

#include <afx.h>
#include "QVStore.h"

class CLotIndex {
public:
  enum { LEVELS = 5, SPECS = 8 };

  CLotIndex();
  virtual ~CLotIndex();

  // Copies the lot and order references only; the texts of this entry are left to the
  // other entry (set to null here without freeing). Returns this entry.
  CLotIndex& CopyFrom(const CLotIndex& other);
  // Values, orders and bindings back to "no key"; frees every owned text. Lot, order,
  // first and target job, neck process order, done flag, batch mark and group stay.
  void ClearKeys();
  // Levels are 0-4. Kinds 1-5 and 36 store their record value; kinds 4, 34, 44 and 71
  // bind the level; every kind stores the level order.
  void SetKeyValue(int nLevel, int nKind, int nOrder);
  // The text kinds: the entry takes ownership of pText (may be null: empty text).
  void SetKeyText9(int nLevel, CString* pText, int nOrder);
  void SetKeyText10(int nLevel, CString* pText, int nOrder);
  void SetKeyText13(int nLevel, CString* pText, int nOrder);
  void SetKeyText35(int nLevel, CString* pText, int nOrder);
  void SetOrderSpecText(int nLevel, int nSpec, CString* pText, int nOrder);  // kinds 14-21
  void SetJobSpecText(int nLevel, int nSpec, CString* pText, int nOrder);    // kinds 55-62
  void SetNumber(int nLevel, double dValue, int nOrder);

  const char* GetTargetJobCode() const;
  const char* GetTargetJobItem() const;
  // First job of the lot, walking the JOB rows from the first job while they belong to the
  // lot and not past pLast, whose PROCESSORDER is the neck process order; null when none.
  _job* FindNeckJob(const _job* pLast) const;
  // Exchanges everything but the virtual table with another entry (the sorts move
  // entries with it; the texts travel with their entry).
  void SwapWith(CLotIndex& other);
  // Key text of a level for the dump; "" when the level compares a number.
  const char* LevelText(int nLevel) const;

  _lot* m_pLot;
  _order* m_pOrder;
  double m_dValue[LEVELS];
  int m_nOrder[LEVELS];
  int m_nLotCodeLevel;
  int m_nKind9Level;
  int m_nKind10Level;
  int m_nKind13Level;
  int m_nOrderSpecLevel[SPECS];
  int m_nJobSpecLevel[SPECS];
  int m_nTargetCodeLevel;
  int m_nItemCodeLevel;
  int m_nTargetItemLevel;
  int m_nKind35Level;
  CString* m_pText9;
  CString* m_pText10;
  CString* m_pText13;
  CString* m_pOrderSpecText[LEVELS];
  CString* m_pJobSpecText[LEVELS];
  CString* m_pText35;
  _job* m_pFirstJob;
  _job* m_pTargetJob;
  int m_nNeckProcessOrder;
  char m_szNoJob[4];
  int m_bDone;
  int m_bBatchKeyUsed;
  int m_nGroupNumber;

private:
  CLotIndex(const CLotIndex&) = delete;
  CLotIndex& operator=(const CLotIndex&) = delete;
  void FreeTexts();
  static void Replace(CString*& pSlot, CString* pText);
};

// How a level of an entry compares (the binding that names the level, invariant K2).
enum VelkLotLevelClass {
  VELK_LEVEL_NUMBER = 0, VELK_LEVEL_LOTCODE, VELK_LEVEL_TEXT, VELK_LEVEL_ITEMCODE,
  VELK_LEVEL_TARGETCODE, VELK_LEVEL_TARGETITEM, VELK_LEVEL_ORDERSPEC, VELK_LEVEL_JOBSPEC
};
VelkLotLevelClass GetLotLevelClass(const CLotIndex& e, int nLevel);

// The sort comparison (invariant K3): negative when a goes first.
int CompareLots(const CLotIndex* a, const CLotIndex* b);

// The comparable value of a key kind on a level: 1 with a text, 0 with a number, -1 for a
// kind without value (31, 37-39, outside 1-73).
int GetLotKeyRef(int nKind, int nLevel, const CLotIndex& e, CString& strText, double& dValue);

// Sorts count entries in place with CompareLots (stable, O(n log n)).
void SortLotEntries(CLotIndex* pEntries, int nCount);
// Sorts a range of entries by group number, ascending or descending.
void SortLotsByGroup(CLotIndex* pEntries, int nCount, bool bAscending);

// Value used for a numeric attribute value that stays invalid: after every set value
// under either order.
#define VELK_NUMSPEC_LAST_ASC 1.7976931348623157e308
#define VELK_NUMSPEC_LAST_DESC 2.2250738585072014e-308
