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
//       in one pass: a rebuild is linear in the records.
//   K3. No index points at a moved or released record: a growth of a master table rebuilds
//       that table's index (the set tells the index), a close empties every index, and a
//       rebuild of COMPOSITION (type 7) empties both composition indexes.
//   K4. The UPDATESTATUS index (type 21) is built only by an explicit rebuild of type 21.
//   K5. The composition indexes are built only on request, into empty indexes; each list
//       holds its compositions in table order and belongs to the index.
#pragma once

#include <afx.h>

#include "CQVelkm.h"

class CQKeyText;

class CQMapKeyM : public CObject, public CQTableObserver {
public:
  CQMapKeyM();
  ~CQMapKeyM() override;

  int Attach(CQVelkm* pMaster, int nType);
  int Rebuild(int nType);
  int RebuildOne(int nType);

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

  CMapStringToPtr m_mapItem;               // 0 ITEMCODE
  CMapStringToPtr m_mapNameGroup;          // 1 NAMEGROUPCODE
  CMapStringToPtr m_mapSpec;               // 2 SPECCODE
  CMapStringToPtr m_mapResource;           // 3 RESCODE
  CMapStringToPtr m_mapSelectSpec;         // 4 RESSPECGROUPCODE
  CMapStringToPtr m_mapGaicyu;             // 5 RESCODE
  CMapStringToPtr m_mapComposition;        // 7 INITEMCODE$OUTITEMCODE$EDITIONCODE
  CMapStringToPtr m_mapProcess;            // 8 PROCESSCODE
  CMapStringToPtr m_mapCustomer;           // 9 CUSTOMERCODE
  CMapStringToPtr m_mapSupply;             // 10 DELIVERCODE
  CMapStringToPtr m_mapShifts;             // 11 SHIFTCODE
  CMapStringToPtr m_mapBaseCalendar;       // 12 RESCODE$SHIFTCODE$STARTDAYOFWEEK$ENDDAYOFWEEK
  CMapStringToPtr m_mapOrder;              // 14 LOTCODE
  CMapStringToPtr m_mapLot;                // 15 LOTCODE$LOTNUMBER
  CMapStringToPtr m_mapResult;             // 16 JOBCODE
  CMapStringToPtr m_mapDandori;            // 17 RESCODE$KIND$PREVCODE$NEXTCODE
  CMapStringToPtr m_mapStorehouse;         // 18 ITEMCODE$TYPE
  CMapStringToPtr m_mapTableSize;          // 19 TABLENAME
  CMapStringToPtr m_mapScheduleParam;      // 20 NAME (the parameter store)
  CMapStringToPtr m_mapUpdateStatus;       // 21 TABLENAME
  CMapStringToPtr m_mapNextResConstrain;   // 22 ITEMCODE$RESCODE$NEXTRESCODE
  CMapStringToPtr m_mapBatchQty;           // 23 LOTCODE$ITEMCODE
  CMapStringToPtr m_mapDandoriName;        // 24 DANDORICODE
  CMapStringToPtr m_mapLotStartConstrain;  // 25 LOTCODE$LOTNUMBER$ITEMCODE$PREVLOTCODE$PREVLOTNUMBER
  CMapStringToPtr m_mapProcessParam;       // 26 PROCESSPARAMCODE$DATANAME
  CMapStringToPtr m_mapProcessParamName;   // 27 PROCESSPARAMCODE

  // Item code -> CPtrArray* of _composition* (owned by the index).
  CMapStringToPtr m_mapCompositionByItem;   // by OUTITEMCODE: the compositions producing the item
  CMapStringToPtr m_mapCompositionByChild;  // by INITEMCODE: the compositions consuming it

  // CQTableObserver
  void OnTableMoved(int nSetType) override;
  void OnSetClosed() override;
  void OnSetDestroyed() override;

private:
  CQVelkm* m_pMaster;
  CMapStringToPtr* m_pIndex[QVM_TYPES];

  template <class T>
  int AddAndIndex(int (CQVelkm::*pfnAdd)(T, CString&), CQShmTable<T> CQVelkm::*pTable, int nType, const T& rec,
                  CString& strError);
  void BuildComposition(CMapStringToPtr& map, bool bByOutput);
  static void ClearComposition(CMapStringToPtr& map);
};
