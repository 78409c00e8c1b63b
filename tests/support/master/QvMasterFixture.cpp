// A master set made from tables of records.
#include "QvMasterFixture.h"

namespace mastertest {

namespace {

// Builds a test's master and plan tables from vectors of records, and makes single records to put
// in them. Opening runs in three steps: table sizes are set by name, both stores are opened, and
// the rows are added one by one. The keys are attached last, over the filled tables. The record
// makers at the end start from an all-zero record and set just the fields they are given.
template <class T>
void SizeTable(const CQShmTable<T>& table, const std::vector<T>& rows) {
  // Three rows ask for a size of 3. An empty vector asks for 1, so the size is never zero.
  storetest::SetTableSize(table.GetName(1), rows.empty() ? 1 : static_cast<int>(rows.size()));
}

// For an empty vector the size already set for the table stands, which lets a test choose a larger
// one before calling OpenMaster.
template <class T>
void SizeIfGiven(const CQShmTable<T>& table, const std::vector<T>& rows) {
  if (!rows.empty()) SizeTable(table, rows);
}

template <class T>
void FillTable(CQShmTable<T>& table, const std::vector<T>& rows) {
  for (const T& r : rows) {
    const int nBefore = table.GetCount();
    // Add must answer the new count, one more than before. The assertion leaves only this
    // function, so OpenMaster carries on with the next table after reporting the failure.
    ASSERT_EQ(nBefore + 1, table.Add(r)) << table.m_szKey << ": the table is full";
  }
}

}  // namespace

// Each vector needs both a size line above OpenBoth and a fill line below it. Without the fill its
// rows would be missing with no failure reported; without the size the table might not have room
// for them.
void MasterSetTest::OpenMaster(const MasterRecords& r) {
  SizeTable(master_.m_shifts, r.shifts);
  SizeTable(master_.m_basecalendar, r.baseCalendars);
  SizeTable(master_.m_optioncalendar, r.optionCalendars);
  SizeTable(master_.m_resource, r.resources);
  SizeTable(master_.m_item, r.items);
  SizeTable(master_.m_process, r.processes);
  SizeTable(master_.m_composition, r.compositions);
  SizeTable(master_.m_scheduleparam, r.scheduleParams);
  SizeTable(master_.m_processparam, r.processParams);
  SizeTable(master_.m_processparamname, r.processParamNames);
  // The tables of the master-data forms.
  SizeTable(master_.m_namegroup, r.nameGroups);
  SizeTable(master_.m_spec, r.specs);
  SizeTable(master_.m_selectspec, r.selectSpecs);
  SizeTable(master_.m_gaicyu, r.subcontracts);
  SizeTable(master_.m_ability, r.abilities);
  SizeTable(master_.m_dandori, r.setups);
  SizeTable(master_.m_dandoriName, r.setupNames);
  SizeTable(master_.m_nextresconstrain, r.nextResources);
  SizeTable(master_.m_batchqty, r.batchQtys);
  SizeTable(master_.m_order, r.orders);
  // The customer .. lot start constraint forms.
  SizeTable(master_.m_customer, r.customers);
  SizeTable(master_.m_supply, r.supplies);
  SizeTable(master_.m_result, r.results);
  SizeTable(master_.m_storehouse, r.stockMoves);
  SizeTable(master_.m_lotstartconstrain, r.lotStarts);
  SizeTable(plan_.m_job, r.jobs);
  // These keep the size a test chose unless the records need one.
  SizeIfGiven(master_.m_lot, r.lots);
  SizeIfGiven(plan_.m_assignresource, r.assignRows);
  SizeIfGiven(plan_.m_resourceplan, r.resourcePlans);
  SizeIfGiven(plan_.m_itemplan, r.itemPlans);
  SizeIfGiven(plan_.m_stocksubinf, r.stockAllocations);
  // A fatal failure inside OpenBoth returns only from OpenBoth, so this wrapper is what stops the
  // rows from being added to tables that did not open.
  ASSERT_NO_FATAL_FAILURE(OpenBoth(TRUE));
  FillTable(master_.m_shifts, r.shifts);
  FillTable(master_.m_basecalendar, r.baseCalendars);
  FillTable(master_.m_optioncalendar, r.optionCalendars);
  FillTable(master_.m_resource, r.resources);
  FillTable(master_.m_item, r.items);
  FillTable(master_.m_process, r.processes);
  FillTable(master_.m_composition, r.compositions);
  FillTable(master_.m_scheduleparam, r.scheduleParams);
  FillTable(master_.m_processparam, r.processParams);
  FillTable(master_.m_processparamname, r.processParamNames);
  // The tables of the master-data forms.
  FillTable(master_.m_namegroup, r.nameGroups);
  FillTable(master_.m_spec, r.specs);
  FillTable(master_.m_selectspec, r.selectSpecs);
  FillTable(master_.m_gaicyu, r.subcontracts);
  FillTable(master_.m_ability, r.abilities);
  FillTable(master_.m_dandori, r.setups);
  FillTable(master_.m_dandoriName, r.setupNames);
  FillTable(master_.m_nextresconstrain, r.nextResources);
  FillTable(master_.m_batchqty, r.batchQtys);
  FillTable(master_.m_order, r.orders);
  // The customer .. lot start constraint forms.
  FillTable(master_.m_customer, r.customers);
  FillTable(master_.m_supply, r.supplies);
  FillTable(master_.m_result, r.results);
  FillTable(master_.m_storehouse, r.stockMoves);
  FillTable(master_.m_lotstartconstrain, r.lotStarts);
  // The tables sized only when given are filled like the others, as an empty vector adds nothing.
  FillTable(master_.m_lot, r.lots);
  FillTable(plan_.m_job, r.jobs);
  FillTable(plan_.m_assignresource, r.assignRows);
  FillTable(plan_.m_resourceplan, r.resourcePlans);
  FillTable(plan_.m_itemplan, r.itemPlans);
  FillTable(plan_.m_stocksubinf, r.stockAllocations);
  // Attaching comes after the last fill, so the keys meet the complete set of records.
  ASSERT_EQ(1, keys_.Attach(&master_, -1));
}

void MasterSetTest::FailNextGrowth() { storetest::FailAfter(storetest::Fault::SizeFile, 0); }

// The user is the last argument but goes into USERNAME, the first field set here. The limits are
// stored as given, with no check that min is below max or that the data lies between them.
_scheduleparam ScheduleParam(const char* name, const char* data, const char* type, int min, int max, const char* user) {
  _scheduleparam r = {};
  storetest::SetText(r.USERNAME, user);
  storetest::SetText(r.NAME, name);
  storetest::SetText(r.DATA, data);
  storetest::SetText(r.DATATYPE, type);
  r.DATAMIN = min;
  r.DATAMAX = max;
  return r;
}

// Fields not named here stay zero. A test that needs them sets them on the returned copy before
// handing it to OpenMaster.
_processparam ProcessParam(const char* code, const char* name, const char* data, const char* type) {
  _processparam r = {};
  storetest::SetText(r.PROCESSPARAMCODE, code);
  storetest::SetText(r.DATANAME, name);
  storetest::SetText(r.DATA, data);
  storetest::SetText(r.DATATYPE, type);
  return r;
}

// Only the code is set, so two calls with the same code give records with equal fields.
_resource Resource(const char* code) {
  _resource r = {};
  storetest::SetText(r.RESCODE, code);
  return r;
}

// The type is stored as text exactly as passed; nothing here checks it against the known item
// types.
_item Item(const char* code, const char* type) {
  _item r = {};
  storetest::SetText(r.ITEMCODE, code);
  storetest::SetText(r.ITEMTYPE, type);
  return r;
}

}  // namespace mastertest
