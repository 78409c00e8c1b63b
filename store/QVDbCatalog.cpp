// QVDbCatalog.cpp - the access object's table catalog: one descriptor per table that the
// database transfer moves, built from the constant catalog and pointing at the data sets'
// table objects.
#include "CQDBAccess.h"

#include "CQVelkd.h"
#include "CQVelkm.h"

// Builds the descriptors the database transfer works from and hands them out by index. Each one
// combines constant catalog data with a pointer to a live table of the master or plan set, so
// counts and records are read at call time and both sets must outlive the catalog.
void* CQDBTableDesc::GetRecords() const { return pTable ? pTable->m_pRecords : nullptr; }
int CQDBTableDesc::GetCount() const { return pTable ? pTable->GetCount() : 0; }
int CQDBTableDesc::GetCapacity() const { return pTable ? pTable->GetCapacity() : 0; }
int CQDBTableDesc::GetModified() const { return pTable && pTable->m_pModified ? *pTable->m_pModified : 0; }
void CQDBTableDesc::SetModified(int nValue) const {
  if (pTable && pTable->m_pModified) *pTable->m_pModified = nValue;
}

int CQDBAccess::BuildTableCatalog(CDatabase* /*pDatabase*/, CQVelkm& masters, CQVelkd& plans, CString& strError,
                                  int nMode) {
  strError.Empty();
  // A rebuild deletes the old array, so descriptors obtained earlier from GetTable become invalid.
  FreeCatalog();
  m_nMode = QVNamingMode(nMode);
  m_pMasters = &masters;
  m_pPlans = &plans;
  SetSchemeNames(m_nMode);
  m_strParamNameColumn = QVGetServiceName(QV_SVC_PARAMNAMECOLUMN, m_nMode);

  CQDBTableDesc* pTables = new CQDBTableDesc[QV_CATALOG_TABLES];
  for (int i = 0; i < QV_CATALOG_TABLES; ++i) {
    const QVTableDef& def = QVGetCatalogTable(i);
    CQDBTableDesc& d = pTables[i];
    for (int m = 0; m < QV_NAMING_MODES; ++m) {
      // Both name kinds share one array: mode 1 fills name[1] and name[4].
      d.name[m] = def.name[m];
      d.name[3 + m] = def.extName[m];
    }
    // setType counts within its own set, so the set has to be chosen first.
    d.pTable = def.dataSet == QV_SET_VELKM ? masters.GetTable(def.setType) : plans.GetTable(def.setType);
    d.columns = def.columns;
    d.nColumns = def.columnCount;
    d.nRecordSize = def.recordSize;
    d.bIdColumn = def.idColumn;
    for (int k = 0; k < QV_SORT_KEYS; ++k)
      for (int m = 0; m < QV_NAMING_MODES; ++m) d.sortKey[k][m] = def.GetSortKey(k, m);
    d.setTag = def.setTag;
    d.key = def.key;
    d.nSaveNumber = def.saveNumber;
  }
  // Published only once filled; until then GetTable returns null.
  m_pTables = pTables;
  m_nTables = QV_CATALOG_TABLES;
  return 1;
}

// Frees the descriptors only; the tables belong to the data sets.
void CQDBAccess::FreeCatalog() {
  delete[] m_pTables;
  m_pTables = nullptr;
  m_nTables = 0;
}

const CQDBTableDesc* CQDBAccess::GetTable(int nIndex) const {
  return m_pTables && nIndex >= 0 && nIndex < m_nTables ? &m_pTables[nIndex] : nullptr;
}
