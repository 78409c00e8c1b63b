// CQMapKeyM.cpp - key indexes over the master set.
#include "CQMapKeyM.h"

#include "QVKeyText.h"
#include "QVTableCatalog.h"

// Maps the key text of master records to the records themselves, with one hash index per indexed
// table type, reached through an array of pointers by type number. KeyOf alone defines the key,
// and rebuilds, change checks and adds all go through it, so they agree. Attach supplies the
// master set and registers for its callbacks, which refill an index when its table moves and empty
// everything when the set closes. Two further maps group compositions by produced and by consumed
// item; they own their lists, are filled on request and are emptied whenever the composition index
// is rebuilt.
CQMapKeyM::CQMapKeyM()
    : m_mapItem(kQVIndexBlock), m_mapNameGroup(kQVIndexBlock), m_mapSpec(kQVIndexBlock), m_mapResource(kQVIndexBlock), m_mapSelectSpec(kQVIndexBlock), m_mapGaicyu(kQVIndexBlock),
      m_mapComposition(kQVIndexBlock), m_mapProcess(kQVIndexBlock), m_mapCustomer(kQVIndexBlock), m_mapSupply(kQVIndexBlock), m_mapShifts(kQVIndexBlock),
      m_mapBaseCalendar(kQVIndexBlock), m_mapOrder(kQVIndexBlock), m_mapLot(kQVIndexBlock), m_mapResult(kQVIndexBlock), m_mapDandori(kQVIndexBlock),
      m_mapStorehouse(kQVIndexBlock), m_mapTableSize(kQVIndexBlock), m_mapScheduleParam(kQVIndexBlock), m_mapUpdateStatus(kQVIndexBlock),
      m_mapNextResConstrain(kQVIndexBlock), m_mapBatchQty(kQVIndexBlock), m_mapDandoriName(kQVIndexBlock), m_mapLotStartConstrain(kQVIndexBlock),
      m_mapProcessParam(kQVIndexBlock), m_mapProcessParamName(kQVIndexBlock), m_mapCompositionByItem(kQVIndexBlock), m_mapCompositionByChild(kQVIndexBlock),
      m_pMaster(nullptr) {
  // The position in this list is the type number, so the order must follow the QVM_ constants; a
  // shifted entry would file one table's records in another's index. Positions 6 and 13 are null
  // because those types have no index.
  CQKeyIndex* index[QVM_TYPES] = {
      &m_mapItem,       &m_mapNameGroup,   &m_mapSpec,           &m_mapResource,         &m_mapSelectSpec,
      &m_mapGaicyu,     nullptr,           &m_mapComposition,    &m_mapProcess,          &m_mapCustomer,
      &m_mapSupply,     &m_mapShifts,      &m_mapBaseCalendar,   nullptr,                &m_mapOrder,
      &m_mapLot,        &m_mapResult,      &m_mapDandori,        &m_mapStorehouse,       &m_mapTableSize,
      &m_mapScheduleParam, &m_mapUpdateStatus, &m_mapNextResConstrain, &m_mapBatchQty, &m_mapDandoriName,
      &m_mapLotStartConstrain, &m_mapProcessParam, &m_mapProcessParamName};
  memcpy(m_pIndex, index, sizeof(m_pIndex));
}

// The composition maps hold plain pointers to lists on the heap, which the maps' own destructors
// would not delete, so both are cleared here.
CQMapKeyM::~CQMapKeyM() {
  if (m_pMaster) m_pMaster->RemoveObserver(this);
  ClearCompositionByItem();
  ClearCompositionByChild();
  // The typed indexes release their entries in their own destructors.
}

// Leaves the former set before joining the new one, then rebuilds type nType, or all but
// UPDATESTATUS for -1. A null pMaster detaches, and the rebuild then sees empty tables.
int CQMapKeyM::Attach(CQVelkm* pMaster, int nType) {
  if (m_pMaster && m_pMaster != pMaster) m_pMaster->RemoveObserver(this);
  m_pMaster = pMaster;
  if (m_pMaster) m_pMaster->AddObserver(this);
  return Rebuild(nType);
}

int CQMapKeyM::Rebuild(int nType) {
  if (nType != -1) return RebuildOne(nType);
  for (int t = 0; t < QVM_TYPES; ++t) {
    if (t == QVM_UPDATESTATUS) continue;  // K4
    if (RebuildOne(t) == 0) break;
  }
  return 1;
}

// Appends to k without clearing it, so the caller passes an empty text. Lot "L1" with number 2
// gives "L1$2"; a search must put the parts in the same order. A type without a case adds nothing
// to the key.
void CQMapKeyM::KeyOf(int nType, const void* pRecord, CQKeyText& k) {
  switch (nType) {
// Reads pRecord as the type's record, so nType and the record must belong together. Each case
// needs its own braces, because the macro declares r.
#define QV_REC(T) const T& r = *static_cast<const T*>(pRecord)
    case QVM_ITEM: { QV_REC(_item); k.Field(r.ITEMCODE); break; }
    case QVM_NAMEGROUP: { QV_REC(_namegroup); k.Field(r.NAMEGROUPCODE); break; }
    case QVM_SPEC: { QV_REC(_spec); k.Field(r.SPECCODE); break; }
    case QVM_RESOURCE: { QV_REC(_resource); k.Field(r.RESCODE); break; }
    case QVM_SELECTSPEC: { QV_REC(_selectspec); k.Field(r.RESSPECGROUPCODE); break; }
    case QVM_GAICYU: { QV_REC(_gaicyu); k.Field(r.RESCODE); break; }
    // The edition is part of the key, so the same pair of items can be entered once for each
    // edition.
    case QVM_COMPOSITION: {
      QV_REC(_composition);
      k.Field(r.INITEMCODE).Sep().Field(r.OUTITEMCODE).Sep().Field(r.EDITIONCODE);
      break;
    }
    case QVM_PROCESS: { QV_REC(_process); k.Field(r.PROCESSCODE); break; }
    case QVM_CUSTOMER: { QV_REC(_customer); k.Field(r.CUSTOMERCODE); break; }
    case QVM_SUPPLY: { QV_REC(_supply); k.Field(r.DELIVERCODE); break; }
    case QVM_SHIFTS: { QV_REC(_shifts); k.Field(r.SHIFTCODE); break; }
    case QVM_BASECALENDAR: {
      QV_REC(_basecalendar);
      k.Field(r.RESCODE).Sep().Field(r.SHIFTCODE).Sep().Field(r.STARTDAYOFWEEK).Sep().Field(r.ENDDAYOFWEEK);
      break;
    }
    // An order is found by its lot code alone, while a lot also needs its number: "L1$1" and
    // "L1$2" are separate lots of one code.
    case QVM_ORDER: { QV_REC(_order); k.Field(r.LOTCODE); break; }
    case QVM_LOT: { QV_REC(_lot); k.Field(r.LOTCODE).Sep().Number(r.LOTNUMBER); break; }
    case QVM_RESULT: { QV_REC(_result); k.Field(r.JOBCODE); break; }
    case QVM_DANDORI: {
      QV_REC(_dandori);
      k.Field(r.RESCODE).Sep().Field(r.KIND).Sep().Field(r.PREVCODE).Sep().Field(r.NEXTCODE);
      break;
    }
    case QVM_STOREHOUSE: { QV_REC(_storehouse); k.Field(r.ITEMCODE).Sep().Field(r.TYPE); break; }
    case QVM_TABLESIZE: { QV_REC(_tablesize); k.Field(r.TABLENAME); break; }
    case QVM_SCHEDULEPARAM: { QV_REC(_scheduleparam); k.Field(r.NAME); break; }
    case QVM_UPDATESTATUS: { QV_REC(_updatestatus); k.Field(r.TABLENAME); break; }
    case QVM_NEXTRESCONSTRAIN: {
      QV_REC(_nextresconstrain);
      k.Field(r.ITEMCODE).Sep().Field(r.RESCODE).Sep().Field(r.NEXTRESCODE);
      break;
    }
    case QVM_BATCHQTY: { QV_REC(_batchqty); k.Field(r.LOTCODE).Sep().Field(r.ITEMCODE); break; }
    case QVM_DANDORINAME: { QV_REC(_dandoriName); k.Field(r.DANDORICODE); break; }
    // Five parts, two of them numbers: lot "L2" number 1 of item "A" after lot "L1" number 3 gives
    // "L2$1$A$L1$3".
    case QVM_LOTSTARTCONSTRAIN: {
      QV_REC(_lotstartconstrain);
      k.Field(r.LOTCODE).Sep().Number(r.LOTNUMBER).Sep().Field(r.ITEMCODE).Sep().Field(r.PREVLOTCODE).Sep().Number(
          r.PREVLOTNUMBER);
      break;
    }
    case QVM_PROCESSPARAM: { QV_REC(_processparam); k.Field(r.PROCESSPARAMCODE).Sep().Field(r.DATANAME); break; }
    case QVM_PROCESSPARAMNAME: { QV_REC(_processparamname); k.Field(r.PROCESSPARAMCODE); break; }
#undef QV_REC
    default:
      break;
  }
}

namespace {
// Records are read this many rows ahead of the one entered: a table's records are large and
// its keys lie a record apart, so without it every record waits for memory.
const int kPrefetchRows = 8;
}  // namespace

// Refills one index from its table and takes the table's print in the same pass. A missing set or
// table counts as zero rows. Types without an index answer 1, which lets the loop in Rebuild go
// on.
int CQMapKeyM::RebuildOne(int nType) {
  const bool bType = nType >= 0 && nType < QVM_TYPES;
  CQKeyIndex* pMap = bType ? m_pIndex[nType] : nullptr;
  if (!pMap) return 1;  // ABILITY, OPTIONCALENDAR and unknown types have no index
  // The lists point at composition records that may have moved or gone. They are not filled again
  // here; whoever needs them must call the build methods afterwards.
  if (nType == QVM_COMPOSITION) {
    ClearCompositionByItem();
    ClearCompositionByChild();
  }
  CQShmTableBase* pTable = m_pMaster ? m_pMaster->GetTable(nType) : nullptr;
  const int n = pTable ? pTable->GetCount() : 0;
  const char* pBase = pTable ? static_cast<const char*>(pTable->m_pRecords) : nullptr;
  const size_t nSize = pTable ? static_cast<size_t>(pTable->m_nRecordSize) : 0;
  CQKeyPrinter printer;
  pMap->RefillRows(QVIndexHashSize(n), n, [&](int i, CQKeyText& key, void*& pValue) {
    const char* pRec = pBase + i * nSize;
    // The test keeps the address within the table's rows: with 100 rows, the last prefetch is made
    // at row 91, for row 99.
    if (i + kPrefetchRows < n) __builtin_prefetch(pRec + kPrefetchRows * nSize);
    KeyOf(nType, pRec, key);
    // Hashes the key text just made, so the print changes with key fields and not with the
    // record's other fields.
    printer.Add(key);
    pValue = const_cast<char*>(pRec);
  });
  m_print[nType] = printer.Done(n > 0 ? pBase : nullptr, n);
  return 1;
}

// Repeats the pass of RebuildOne without touching the index. Key, row order and the null base for
// an empty table must stay the same in both, or equal tables would give different prints.
QVKeyPrint CQMapKeyM::PrintOf(int nType) const {
  const CQShmTableBase* pTable = m_pMaster ? m_pMaster->GetTable(nType) : nullptr;
  const int n = pTable ? pTable->GetCount() : 0;
  const char* pBase = pTable ? static_cast<const char*>(pTable->m_pRecords) : nullptr;
  const size_t nSize = pTable ? static_cast<size_t>(pTable->m_nRecordSize) : 0;
  CQKeyPrinter printer;
  for (int i = 0; i < n; ++i) {
    // A new text for each row, because KeyOf appends to what it is given.
    CQKeyText key;
    KeyOf(nType, pBase + i * nSize, key);
    printer.Add(key);
  }
  return printer.Done(n > 0 ? pBase : nullptr, n);
}

// Reads the whole table to compare prints, then a second time if it has to rebuild. Types without
// an index give 0.
int CQMapKeyM::RebuildChanged(int nType) {
  if (nType < 0 || nType >= QVM_TYPES || m_pIndex[nType] == nullptr) return 0;
  if (m_print[nType] == PrintOf(nType)) return 0;
  RebuildOne(nType);
  return 1;
}

QVKeyPrint CQMapKeyM::GetPrint(int nType) const {
  return nType >= 0 && nType < QVM_TYPES ? m_print[nType] : QVKeyPrint();
}

// Entries changed through this pointer do not alter the stored print, so RebuildChanged would not
// notice them.
CMapStringToPtr* CQMapKeyM::GetIndex(int nType) {
  return nType >= 0 && nType < QVM_TYPES ? m_pIndex[nType] : nullptr;
}

// A null key or a type without an index gives FALSE and leaves rRecord as it was.
BOOL CQMapKeyM::Lookup(int nType, LPCSTR pszKey, void*& rRecord) const {
  const CMapStringToPtr* pMap = nType >= 0 && nType < QVM_TYPES ? m_pIndex[nType] : nullptr;
  return pMap && pszKey ? pMap->Lookup(pszKey, rRecord) : FALSE;
}

// ---- composition indexes ------------------------------------------------------------------

void CQMapKeyM::BuildComposition(CMapStringToPtr& map, bool bByOutput) {
  // Adds to the lists already in the map, so a second build without a clear would enter each
  // composition twice. If rows 0 and 1 turn A and B into X, grouping by output gives X both rows,
  // and grouping by input gives A row 0 and B row 1.
  CQShmTable<_composition>* pTable = m_pMaster ? &m_pMaster->m_composition : nullptr;
  const int n = pTable ? pTable->GetCount() : 0;
  for (int i = 0; i < n; ++i) {
    _composition* p = pTable->GetAt(i);
    CQKeyText key;
    if (bByOutput)
      key.Field(p->OUTITEMCODE);
    else
      key.Field(p->INITEMCODE);
    void* pList = nullptr;
    if (!map.Lookup(key, pList)) {
      // The first composition of an item creates its list, which the map owns from here until
      // ClearComposition deletes it.
      pList = new CPtrArray;
      map.SetAt(key, pList);
    }
    static_cast<CPtrArray*>(pList)->Add(p);
  }
}

// Deletes each list while walking the map, then removes the entries, whose pointers are no longer
// valid by then. The empty map can be filled again.
void CQMapKeyM::ClearComposition(CMapStringToPtr& map) {
  POSITION pos = map.GetStartPosition();
  while (pos) {
    CString strKey;
    void* pList = nullptr;
    map.GetNextAssoc(pos, strKey, pList);
    delete static_cast<CPtrArray*>(pList);
  }
  map.RemoveAll();
}

void CQMapKeyM::BuildCompositionByItem() { BuildComposition(m_mapCompositionByItem, true); }
void CQMapKeyM::BuildCompositionByChild() { BuildComposition(m_mapCompositionByChild, false); }
void CQMapKeyM::ClearCompositionByItem() { ClearComposition(m_mapCompositionByItem); }
void CQMapKeyM::ClearCompositionByChild() { ClearComposition(m_mapCompositionByChild); }

// ---- indexed adds -------------------------------------------------------------------------

template <class T>
int CQMapKeyM::AddAndIndex(int (CQVelkm::*pfnAdd)(T, CString&), CQShmTable<T> CQVelkm::*pTable, int nType,
                           const T& rec, CString& strError) {
  // With no set attached nothing is added, and the error text names the table.
  if (!m_pMaster) {
    strError.Format("Search of memory map[%s] failed.", QVGetRecordTable(nType).key);
    return -1;
  }
  // A growth inside the add has rebuilt this index over the new view already (K3).
  if ((m_pMaster->*pfnAdd)(rec, strError) != 0) return -1;
  CQShmTable<T>& table = m_pMaster->*pTable;
  CQKeyText key;
  KeyOf(nType, &rec, key);
  // Relies on the add placing the record last in the table. If the key already exists, its entry
  // now leads to the new record, which has the highest row number, just as a rebuild would leave
  // it.
  m_pIndex[nType]->SetAt(key, table.GetAt(table.GetCount() - 1));
  // The old print described the table without the new row, so it is dropped; GetPrint gives an
  // unknown print until the next rebuild.
  m_print[nType] = QVKeyPrint();
  return 0;
}

int CQMapKeyM::AddOrderRecord(_order rec, CString& strError) {
  return AddAndIndex(&CQVelkm::AddOrder, &CQVelkm::m_order, QVM_ORDER, rec, strError);
}

int CQMapKeyM::AddItemRecord(_item rec, CString& strError) {
  return AddAndIndex(&CQVelkm::ItemAdd, &CQVelkm::m_item, QVM_ITEM, rec, strError);
}

int CQMapKeyM::AddResourceRecord(_resource rec, CString& strError) {
  return AddAndIndex(&CQVelkm::AddResouce, &CQVelkm::m_resource, QVM_RESOURCE, rec, strError);
}

// ---- observer -----------------------------------------------------------------------------

void CQMapKeyM::OnTableMoved(int nSetType) {
  // UPDATESTATUS is indexed only on request (K4): keep it unbuilt when it was.
  if (nSetType == QVM_UPDATESTATUS && m_mapUpdateStatus.IsEmpty()) return;
  // The index is refilled from the rows, not shifted, so rows added earlier without being indexed
  // are entered too. For COMPOSITION this also empties both composition maps.
  RebuildOne(nSetType);
}

// Runs while the set still exists, so m_pMaster is kept and a later rebuild can fill the indexes
// again. The null positions of types without an index are skipped.
void CQMapKeyM::OnSetClosed() {
  for (CQKeyIndex* pMap : m_pIndex)
    if (pMap) pMap->RemoveAll();
  for (QVKeyPrint& print : m_print) print = QVKeyPrint();
  ClearCompositionByItem();
  ClearCompositionByChild();
}

// Clears the entries first, then forgets the set, so the destructor does not unregister from it
// and later rebuilds see empty tables.
void CQMapKeyM::OnSetDestroyed() {
  OnSetClosed();
  m_pMaster = nullptr;
}
