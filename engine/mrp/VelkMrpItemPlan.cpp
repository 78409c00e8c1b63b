// VelkMrpItemPlan.cpp - item plans from storehouse movements: the STOREHOUSE rows gathered
// by item in time order become ITEMPLAN stock entries with a running total; with pegging,
// dummy issues per lot and the pegging's dummy movements join them.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <algorithm>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))

// 365 days of 86,400 seconds, whatever leap days lie between.
const __time64_t kDummyIssueDelay = 31536000;

bool StoreRowLess(const _storehouse& a, const _storehouse& b) { return StorehouseLess(&a, &b); }
bool ItemPlanLess(const _itemplan& a, const _itemplan& b) { return a.ITEMDATETIME < b.ITEMDATETIME; }

bool IsDummy(const _storehouse& r) {
  std::string c = VELK_FIELD(r, COMMENTS);
  return c == kDummyIn || c == kDummyOut;
}

// The stock entry of one movement (TOTALQTY from the item's last entry so far).
_itemplan MakeStockEntry(const _storehouse& row, const std::vector<_itemplan>& list) {
  _itemplan e;
  memset(&e, 0, sizeof e);
  std::string type = VELK_FIELD(row, TYPE), comments = VELK_FIELD(row, COMMENTS);
  bool bLevel = type == "C" || type == "T";
  bool bMove = type == "I" || type == "O";
  VelkCopyText(e.TYPE, sizeof e.TYPE, bLevel ? "T" : bMove ? type.c_str() : "");
  VelkCopyText(e.STATUS, sizeof e.STATUS, "T");
  VelkCopyText(e.ITEMCODE, sizeof e.ITEMCODE, VELK_FIELD(row, ITEMCODE).c_str());
  if ((type == "I" && comments == kDummyIn) || (type == "O" && comments == kDummyOut))
    VelkCopyText(e.JOBCODE, sizeof e.JOBCODE, comments.c_str());
  e.ITEMDATETIME = row.RESULTDATETIME;
  e.RESQTY = type == "O" ? -row.QTY : row.QTY;
  if (bLevel)
    e.TOTALQTY = row.QTY;
  else if (bMove)
    e.TOTALQTY = list.empty() ? e.RESQTY : list.back().TOTALQTY + e.RESQTY;
  else
    e.TOTALQTY = 0;
  return e;
}
}  // namespace

int CVelkMrp::CollectStoreRows(int nIncludeDummy) {
  ClearStoreRows();
  _storehouse* pRows = Rows<_storehouse>();
  for (int i = 0, n = Count<_storehouse>(); i < n; i++) {
    _storehouse copy = pRows[i];
    if (copy.RESULTDATETIME <= 0) copy.RESULTDATETIME = copy.SCHEDULEDATETIME;
    if (nIncludeDummy == 0 && IsDummy(copy)) continue;
    m_mapStore[VELK_FIELD(copy, ITEMCODE)].push_back(copy);
  }
  // A stable sort of the rows in table order is the row-by-row merge (an equal row goes
  // after those already there) without its quadratic cost.
  for (auto& it : m_mapStore) std::stable_sort(it.second.begin(), it.second.end(), StoreRowLess);
  return 0;
}

int CVelkMrp::AddStoreRow(const _storehouse& row) {
  std::vector<_storehouse>& list = m_mapStore[VELK_FIELD(row, ITEMCODE)];
  list.insert(std::upper_bound(list.begin(), list.end(), row, StoreRowLess), row);
  return 0;
}

int CVelkMrp::BuildItemPlansFromStock() {
  if (m_mapStore.empty()) return 0;
  m_mapStockItemPlan.clear();
  for (auto& it : m_mapStore) {
    for (const _storehouse& row : it.second) {
      std::vector<_itemplan>& list = m_mapStockItemPlan[it.first];
      _itemplan e = MakeStockEntry(row, list);
      if (list.empty() || list.back().ITEMDATETIME <= e.ITEMDATETIME)
        list.push_back(e);
      else
        list.insert(std::upper_bound(list.begin(), list.end(), e, ItemPlanLess), e);
    }
  }
  return 0;
}

int CVelkMrp::BuildStockItemPlans() {
  m_mapStockItemPlan.clear();
  ClearStoreRows();
  CollectStoreRows(1);
  BuildItemPlansFromStock();
  int r = SaveItemPlanMap();
  if (r != 0) LogMessage(IDS_VELK_ITEMPLAN_COPY_FAILED);
  ClearStoreRows();
  m_mapStockItemPlan.clear();
  return r != 0 ? -1 : 0;
}

int CVelkMrp::AddDummyIssues() {
  _lot* pLots = Rows<_lot>();
  for (int i = 0, n = Count<_lot>(); i < n; i++) {
    const _lot& lot = pLots[i];
    if (strcmp(lot.ENABLEDLOT, "N") == 0) continue;
    auto order = m_mapOrder.find(VELK_FIELD(lot, LOTCODE));
    if (order == m_mapOrder.end()) continue;
    _storehouse row;
    memset(&row, 0, sizeof row);
    VelkCopyText(row.ITEMCODE, sizeof row.ITEMCODE, VELK_FIELD(*order->second, ITEMCODE).c_str());
    VelkCopyText(row.TYPE, sizeof row.TYPE, "O");
    row.SCHEDULEDATETIME = row.RESULTDATETIME = lot.EST + kDummyIssueDelay;
    row.QTY = lot.QTY;
    VelkCopyText(row.COMMENTS, sizeof row.COMMENTS, kDummyOut);
    AddStoreRow(row);
  }
  BuildItemPlansFromStock();
  if (SaveItemPlanMap() != 0) {
    LogMessage(IDS_VELK_STOCK_ITEMPLAN_COPY_FAILED);
    return -1;
  }
  m_mapStockItemPlan.clear();
  return 0;
}

int CVelkMrp::MergeDummyStockRows() {
  for (const _storehouse& row : m_lstDummyStock) AddStoreRow(row);
  if (SaveStorehouseMap() != 0) return -1;
  BuildItemPlansFromStock();
  if (SaveItemPlanMap() != 0) {
    LogMessage(IDS_VELK_STOCK_ITEMPLAN_COPY_FAILED);
    return -1;
  }
  m_mapStockItemPlan.clear();
  return 0;
}

void CVelkMrp::ClearStoreRows() { m_mapStore.clear(); }

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD
