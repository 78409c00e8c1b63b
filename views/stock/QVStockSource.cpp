// QVStockSource.cpp - the document's data sets as the stock views read them.
#include "QVStockSource.h"

#include "CVELKDoc.h"
#include "QVStockViewHost.h"

namespace {
// Pairs a table's row count with a pointer to its first row, without copying the rows here. An
// empty table gives a count of 0 and NULL, and row 0 is not asked for.
template <class T>
QVItemDataTable<T> StockTable(CQShmTable<T>& t) {
  QVItemDataTable<T> r;
  r.nCount = t.GetCount();
  r.pRows = r.nCount > 0 ? t.GetAt(0) : NULL;
  return r;
}
}  // namespace

BOOL QVStockSourceOf(CVELKDoc* pDoc, QVStockSource& src) {
  if (pDoc == NULL) return FALSE;
  // Clears what an earlier fill left in src; without a document the return above leaves src as it
  // was.
  src = QVStockSource();
  const QVItemDataTable<_itemplan> plan = StockTable(pDoc->m_plan.m_itemplan);
  src.pRows = plan.pRows;
  src.nRows = plan.nCount;
  const QVItemDataTable<_lot> lots = StockTable(pDoc->m_master.m_lot);
  src.pLots = lots.pRows;
  src.nLots = lots.nCount;
  CQMapKeyM& keys = pDoc->m_masterKeys;
  src.pItems = keys.GetIndex(QVM_ITEM);
  src.pOrders = keys.GetIndex(QVM_ORDER);
  // Points at the document's own map, so src must not be used after the document is gone.
  src.pJobs = &pDoc->m_planKeys.m_mapJob;
  src.pMasterKeys = &keys;
  QVItemDataTables& t = src.tables;
  CQVelkm& m = pDoc->m_master;
  t.item = StockTable(m.m_item);
  t.namegroup = StockTable(m.m_namegroup);
  t.spec = StockTable(m.m_spec);
  t.resource = StockTable(m.m_resource);
  t.selectspec = StockTable(m.m_selectspec);
  t.gaicyu = StockTable(m.m_gaicyu);
  t.process = StockTable(m.m_process);
  t.customer = StockTable(m.m_customer);
  t.supply = StockTable(m.m_supply);
  t.lot = lots;
  t.result = StockTable(m.m_result);
  t.assignresource = StockTable(pDoc->m_plan.m_assignresource);
  src.pAsr = t.assignresource.pRows;
  src.nAsr = t.assignresource.nCount;
  return TRUE;
}

BOOL CQStockDocHost::GetStockSource(QVStockSource& src) {
  // The cast gives NULL for a missing document and for one of another class, so both end in FALSE.
  return QVStockSourceOf(dynamic_cast<CVELKDoc*>(Document()), src);
}
