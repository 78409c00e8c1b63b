// CQMapKeyM.h - key indexes over the master set: one hash index per master table (except
// ABILITY and OPTIONCALENDAR) from the record's key text to its record, the parameter store
// among them (SCHEDULEPARAM by NAME), and the two composition indexes of the product
// structure (by produced item, by consumed item); with the adds that enter a new order, item
// or resource in its index.
//
// Keys: the record's field texts joined with "$", numbers in decimal (KeyOf).
// Invariants:
//   K1. When several records give the same key, the index holds the one with the highest index.
//   K2. An index is sized before it is filled (1.2 x records, at least 13 buckets) and filled
//       in one pass: a rebuild is linear in the records. A rebuild refills the index in place
//       (QVKeyIndex.h): keys that stay keep their entries, so a rebuild after a few changed
//       rows allocates and frees only for the keys that changed.
//   K3. No index points at a moved or released record: a growth of a master table rebuilds
//       that table's index (the set tells the index), a close empties every index, and a
//       rebuild of COMPOSITION (type 7) empties both composition indexes.
//   K4. The UPDATESTATUS index (type 21) is built only by an explicit rebuild of type 21.
//   K5. The composition indexes are built only on request, into empty indexes; each list
//       holds its compositions in table order and belongs to the index.
//
// Master maintenance (CQMapKeyMaint.cpp): removing, renaming, copying and duplicating items
// and resources with every master row that carries their codes, and making unused codes.
//   K6. Every composite operation (DeleteItemMasters, DeleteResourceMasters, the renames, the
//       copies and duplications) leaves every index of a table it changed rebuilt over the
//       table's rows; a removal of compositions also empties both composition indexes. The
//       single removals rebuild only when asked (rebuild flag 1), so that a caller removing
//       many codes rebuilds once.
//   K7. A result row belongs to lot L when its job code is L followed by the whole job-code
//       separator (KP_JOBSEPSTR, ":" when unset; up to three characters): removing lot "L1"
//       never touches "L10", nor "L1:X" when the separator is "-:".
//   K8. A new code is never one already in its index: when no free code is found the
//       operation fails (-3) and adds nothing under an existing code.
//   K9. A rename whose new code does not fit a record field changes nothing.
//   K10. Each index keeps the print of the table it was built from (QVKeyPrint); RebuildChanged
//        rebuilds only an index whose table's print differs. An add into an index or a clear
//        forgets its print.
#pragma once

#include <afx.h>

#include <string>
#include <vector>

#include "CQVelkm.h"
#include "QVKeyIndex.h"
#include "QVKeyText.h"

class CQMapKeyM : public CObject, public CQTableObserver {
public:
  CQMapKeyM();
  ~CQMapKeyM() override;

  int Attach(CQVelkm* pMaster, int nType);
  int Rebuild(int nType);
  int RebuildOne(int nType);
  // Rebuilds the type's index when its table's print changed (K10): 1 when it was rebuilt.
  int RebuildChanged(int nType);
  // The print the type's index was built from; unknown for types without an index.
  QVKeyPrint GetPrint(int nType) const;

  void BuildCompositionByItem();
  void BuildCompositionByChild();
  void ClearCompositionByItem();
  void ClearCompositionByChild();

  // Guarded add, then the new record (the table's last) under its key. 0, or -1 with the
  // add's error text and the index unchanged.
  int AddOrderRecord(_order rec, CString& strError);
  int AddItemRecord(_item rec, CString& strError);
  int AddResourceRecord(_resource rec, CString& strError);

  // The index of a type; null for ABILITY, OPTIONCALENDAR and values outside 0 .. 27.
  CMapStringToPtr* GetIndex(int nType);
  BOOL Lookup(int nType, LPCSTR pszKey, void*& rRecord) const;
  // The key of a record of the type as the index enters it.
  static void KeyOf(int nType, const void* pRecord, CQKeyText& key);

  CQVelkm* GetMasterSet() const { return m_pMaster; }

  // ---- master maintenance -------------------------------------------------------------
  // Longest codes the code making gives out: items 32 characters, resources and lot codes 16.
  enum { ITEM_CODE_LIMIT = 32, CODE_LIMIT = 16, CODE_BUFFER = ITEM_CODE_LIMIT + 1 };
  enum { UNIQUE_CODE_TRIES = 30000, MAX_EXPANSIONS = 1000, MAX_VISITS = 10000 };

  // pszCode: a buffer of at least CODE_BUFFER bytes. Type 0 item, 3 resource, 14 order.
  // 1 with a code that is not in that type's index; 0 when none was found within
  // UNIQUE_CODE_TRIES candidates (the buffer keeps the code given, or "Generated0000000"
  // when the code given was too long to number).
  int MakeUniqueCode(char* pszCode, int nType) const;
  int MakeUniqueCodeString(CString& strCode, int nType) const;
  // Replaces the item code by its new code, making one when it has none yet. 1, or 0 (the
  // code unchanged) when no free code could be made.
  int MapNewCode(char* pszCode, CMapStringToString& mapOldToNew, CMapStringToString& mapGiven) const;
  // Item code -> _item* of the item and every non-material item below it; the number of
  // items with compositions that were expanded (at most MAX_EXPANSIONS).
  int CollectSubItems(CMapStringToPtr& mapItems);

  BOOL DeleteItem(LPCSTR pszItem, int bRebuild);
  BOOL DeleteResource(LPCSTR pszRes, int bRebuild);
  BOOL DeleteCompositionsByItem(LPCSTR pszItem, int bRebuild);
  BOOL DeleteAbilityByItem(LPCSTR pszItem);
  BOOL DeleteAbilityByResource(LPCSTR pszRes);
  BOOL DeleteOptionCalendarByResource(LPCSTR pszRes);
  BOOL DeleteBaseCalendarByResource(LPCSTR pszRes);
  BOOL DeleteLotStartConstraintsByItem(LPCSTR pszItem, int bRebuild);
  BOOL DeleteLotStartConstraintsByLot(LPCSTR pszLot, int bRebuild);
  BOOL DeleteNextResConstraintsByItem(LPCSTR pszItem, int bRebuild);
  BOOL DeleteDandoriByItem(LPCSTR pszItem, int bRebuild);
  BOOL DeleteStorehouseByItem(LPCSTR pszItem, int bRebuild);
  BOOL DeleteOrdersByItem(LPCSTR pszItem, CStringArray& arrLots);
  BOOL DeleteOrder(LPCSTR pszLot);
  BOOL DeleteLotsByCode(LPCSTR pszLot);
  BOOL DeleteResultsByLot(LPCSTR pszLot, int bRebuild);

  // 1 when the resource record was found, else 0.
  int DeleteResourceMasters(LPCSTR pszRes);
  // 1 when a lot was removed, 0 otherwise; -3 no such item, -1 no product structure, -2 a
  // structure of MAX_EXPANSIONS or more items.
  int DeleteItemMasters(LPCSTR pszItem);
  int ReplaceResourceCode(LPCSTR pszOld, LPCSTR pszNew);
  int ReplaceItemCode(LPCSTR pszOld, LPCSTR pszNew);
  int ReplaceCompositionItem(LPCSTR pszOld, LPCSTR pszNew, LPCSTR pszProcess, int bRebuild);

  // Copies the rows of the source code under the target code: the number copied, or -1 with
  // the growth's error text (nothing added).
  int CopyAbilityForItem(LPCSTR pszSource, LPCSTR pszTarget, CString& strError);
  int CopyAbilityForResource(LPCSTR pszSource, LPCSTR pszTarget, CString& strError);
  int CopyBaseCalendarForResource(LPCSTR pszSource, LPCSTR pszTarget, CString& strError);
  int CopyDandoriForItem(LPCSTR pszSource, LPCSTR pszTarget, CString& strError);
  int CopyDandoriForResource(LPCSTR pszSource, LPCSTR pszTarget, CString& strError);
  int CopyNextResConstraintsForItem(LPCSTR pszSource, LPCSTR pszTarget, CString& strError);

  // 0; -3 unknown item, no free code or a failed add; -2 no product structure; -1 a
  // structure of MAX_EXPANSIONS or more items. pszNewCode: CODE_BUFFER bytes or null.
  int DuplicateItemMasters(CString& strError, LPCSTR pszItem, char* pszNewCode);
  // 0; -3 unknown resource, no free code or a failed add or copy.
  int DuplicateResource(CString& strError, LPCSTR pszRes, char* pszNewCode);

  CQKeyIndex m_mapItem;               // 0 ITEMCODE
  CQKeyIndex m_mapNameGroup;          // 1 NAMEGROUPCODE
  CQKeyIndex m_mapSpec;               // 2 SPECCODE
  CQKeyIndex m_mapResource;           // 3 RESCODE
  CQKeyIndex m_mapSelectSpec;         // 4 RESSPECGROUPCODE
  CQKeyIndex m_mapGaicyu;             // 5 RESCODE
  CQKeyIndex m_mapComposition;        // 7 INITEMCODE$OUTITEMCODE$EDITIONCODE
  CQKeyIndex m_mapProcess;            // 8 PROCESSCODE
  CQKeyIndex m_mapCustomer;           // 9 CUSTOMERCODE
  CQKeyIndex m_mapSupply;             // 10 DELIVERCODE
  CQKeyIndex m_mapShifts;             // 11 SHIFTCODE
  CQKeyIndex m_mapBaseCalendar;       // 12 RESCODE$SHIFTCODE$STARTDAYOFWEEK$ENDDAYOFWEEK
  CQKeyIndex m_mapOrder;              // 14 LOTCODE
  CQKeyIndex m_mapLot;                // 15 LOTCODE$LOTNUMBER
  CQKeyIndex m_mapResult;             // 16 JOBCODE
  CQKeyIndex m_mapDandori;            // 17 RESCODE$KIND$PREVCODE$NEXTCODE
  CQKeyIndex m_mapStorehouse;         // 18 ITEMCODE$TYPE
  CQKeyIndex m_mapTableSize;          // 19 TABLENAME
  CQKeyIndex m_mapScheduleParam;      // 20 NAME (the parameter store)
  CQKeyIndex m_mapUpdateStatus;       // 21 TABLENAME
  CQKeyIndex m_mapNextResConstrain;   // 22 ITEMCODE$RESCODE$NEXTRESCODE
  CQKeyIndex m_mapBatchQty;           // 23 LOTCODE$ITEMCODE
  CQKeyIndex m_mapDandoriName;        // 24 DANDORICODE
  CQKeyIndex m_mapLotStartConstrain;  // 25 LOTCODE$LOTNUMBER$ITEMCODE$PREVLOTCODE$PREVLOTNUMBER
  CQKeyIndex m_mapProcessParam;       // 26 PROCESSPARAMCODE$DATANAME
  CQKeyIndex m_mapProcessParamName;   // 27 PROCESSPARAMCODE

  // Item code -> CPtrArray* of _composition* (owned by the index).
  CMapStringToPtr m_mapCompositionByItem;   // by OUTITEMCODE: the compositions producing the item
  CMapStringToPtr m_mapCompositionByChild;  // by INITEMCODE: the compositions consuming it

  // CQTableObserver
  void OnTableMoved(int nSetType) override;
  void OnSetClosed() override;
  void OnSetDestroyed() override;

private:
  QVKeyPrint PrintOf(int nType) const;

  CQVelkm* m_pMaster;
  CQKeyIndex* m_pIndex[QVM_TYPES];
  QVKeyPrint m_print[QVM_TYPES];

  template <class T>
  int AddAndIndex(int (CQVelkm::*pfnAdd)(T, CString&), CQShmTable<T> CQVelkm::*pTable, int nType, const T& rec,
                  CString& strError);
  void BuildComposition(CMapStringToPtr& map, bool bByOutput);
  // The item codes of the item and the non-material items below it, in the order found.
  int CollectSubItemCodes(LPCSTR pszItem, std::vector<std::string>& codes);
  void SetDataChanged();
  CString JobSeparator() const;
  template <class T>
  int CopyRows(CQShmTable<T>& table, int nMargin, int nIndexType, bool (*pfnRetarget)(T&, LPCSTR, LPCSTR),
               LPCSTR pszSource, LPCSTR pszTarget, CString& strError);
  static void ClearComposition(CMapStringToPtr& map);
};
