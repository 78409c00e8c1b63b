// VelkItemPlan.h - item structure look-ups (CItemParam) and the item plans of the engine
// object: per item the time-ordered bookings of stock with the running stock total.
//
// Design note
//   What it offers
//     CItemParam holds two sorted views of the COMPOSITION table (by output item and by input
//     item) and the component lists of the job in hand (materials, other components) that
//     the stock checks fill and the job commit books. The item plans are per item an ordered
//     list of ITEMPLAN records: 'C' consumption, 'P' production, 'I'/'O' rack occupation or
//     storehouse receipt/issue, 'T' storehouse stock level. CVelkPlan loads them from
//     ITEMPLAN, adds and removes a job's bookings, answers stock questions (ready time, rack
//     room, in-process stock) and writes them back in item-code order.
//   Invariants
//     I1. Every plan is in ItemPlanEntryLess order; a new record goes behind every entry it
//         is not strictly before (scanning from the first entry).
//     I2. TOTALQTY follows the running-total rule over the whole plan (first entry: 'T'
//         gives TOTALQTY = RESQTY, anything else starts the rate; 'S'/'R' add the interval at
//         the rate and start a rate; 'E'/'U' with RESQTY 0 end their partner's rate, with
//         RESQTY not 0 add it; 'T' keeps its total when TYPE is 'T' too). A loaded plan keeps
//         its stored totals until its first change recomputes all of it.
//     I3. Each entry remembers the rate in force after it, so a change recomputes from the
//         first changed place only; the result is that of recomputing the whole plan.
//     I4. Times never decrease along a plan (I1 keeps it so), so the place of a new record
//         is found by a binary search to its time and a walk over that time's entries.
//     I5. The composition views hold row count + 2 entries; the two spare entries refer to no
//         row, so a forward walk stops at them.
//     I6. Each view has a code hash of its leading code, built and freed with the view: the
//         first entry of a code is one probe (what the lower-bound search answers).
//   States: plans not loaded -> loaded (LoadItemPlans; a second load does nothing) -> not
//   loaded (ClearItemPlans, also through ResetWorkData and the destructor).
#pragma once

#include <stdlib.h>
#include <map>
#include <string>
#include <vector>
#include "QVStore.h"
#include "VelkCodeHash.h"
#include "VelkText.h"

// Stock amounts closer than this count as equal.
const double kStockTolerance = 5e-6;
// The rack capacity of an item (its RESERVE3 as a number; 0 when it is none).
inline double VelkRackCapacity(const _item* pItem) {
  return strtod(VelkFieldText(pItem->RESERVE3, sizeof pItem->RESERVE3).c_str(), NULL);
}

enum { VELK_MAX_COMPONENTS = 256 };

// Entry of the composition views.
class CCompositionIndex {
public:
  CCompositionIndex() : m_pComposition(NULL) {}
  virtual ~CCompositionIndex() {}
  _composition* m_pComposition;  // null in the spare entries
};

// One list of components of the job in hand (material or other).
struct CComponentList {
  _composition* pRows[VELK_MAX_COMPONENTS];
  int nCount;
  __time64_t* pTimes;  // per entry: from when the stock covers the need (0: not reserved)
  _item** pItems;      // per entry: the input item's row, or null
};

class CItemParam {
public:
  CItemParam();
  virtual ~CItemParam();

  int Build(_composition* pFirst, int nCount);
  void FreeCompositionViews();
  CCompositionIndex* FindFirstByParent(const char* pszItem) const;
  CCompositionIndex* FindFirstByChild(const char* pszItem) const;
  void PrepareMaterialList();
  void PrepareComponentList();

  CCompositionIndex* m_pParentView;  // OUTITEMCODE, EDITIONCODE, FINALITEMCODE, INITEMCODE
  CCodeHash m_parentCodes;           // the views' leading codes (I6)
  CCodeHash m_childCodes;
  CCompositionIndex* m_pChildView;   // INITEMCODE, EDITIONCODE, FINALITEMCODE, OUTITEMCODE
  int m_nCount;
  CComponentList m_material;
  CComponentList m_component;
  __time64_t m_tInProcessStock;  // backward lots: the due bound handed on by the stock check

private:
  CItemParam(const CItemParam&) = delete;
  CItemParam& operator=(const CItemParam&) = delete;
  static void PrepareList(CComponentList& list);
  static void FreeList(CComponentList& list);
};

// One entry of an item plan: the ITEMPLAN image and the rate in force after it (I3).
struct CItemPlanEntry : public _itemplan {
  double dRate;
};

// An item's plan. m_nValid entries from the front carry totals and rates of the rule (I2).
class CItemPlan : public std::vector<CItemPlanEntry*> {
public:
  CItemPlan() : m_nValid(0) {}
  ~CItemPlan() {
    for (CItemPlanEntry* e : *this) delete e;
  }
  CItemPlan(const CItemPlan&) = delete;
  CItemPlan& operator=(const CItemPlan&) = delete;
  size_t m_nValid;
};

// Item code -> plan, in byte order of the codes; owns the plans.
class CItemPlanMap : public std::map<std::string, CItemPlan*, CVelkTextLess> {
public:
  CItemPlanMap() {}
  ~CItemPlanMap() {
    for (auto& kv : *this) delete kv.second;
  }
  CItemPlanMap(const CItemPlanMap&) = delete;
  CItemPlanMap& operator=(const CItemPlanMap&) = delete;
};

// True when a goes before b (I1).
bool ItemPlanEntryLess(const _itemplan& a, const _itemplan& b);
// Where a new record goes: behind every entry it is not strictly before, the entries of
// earlier times skipped by a binary search (I4).
size_t VelkItemPlanInsertPos(const CItemPlan& plan, const _itemplan& rec);
