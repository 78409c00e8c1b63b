// A master set made from tables of records, for the tests of the editors and the parameter
// panes: each test gets a data folder of its own (storetest::StoreTest), both sets opened
// with every listed table sized to its records, the records added in order and the master
// key indexes built over them. A test can make the next growth of a table fail, as a full
// disk would, and fill a table to its capacity so that the next add must grow it.
#pragma once

#include <vector>

#include "CQMapKeyM.h"
#include "StoreFixture.h"

namespace mastertest {

// The records a test starts from; tables left empty stay empty.
struct MasterRecords {
  std::vector<_shifts> shifts;
  std::vector<_basecalendar> baseCalendars;
  std::vector<_optioncalendar> optionCalendars;
  std::vector<_resource> resources;
  std::vector<_item> items;
  std::vector<_process> processes;
  std::vector<_composition> compositions;
  std::vector<_scheduleparam> scheduleParams;
  std::vector<_processparam> processParams;
  std::vector<_processparamname> processParamNames;
  // The tables of the master-data forms.
  std::vector<_namegroup> nameGroups;
  std::vector<_spec> specs;
  std::vector<_selectspec> selectSpecs;
  std::vector<_gaicyu> subcontracts;
  std::vector<_ability> abilities;
  std::vector<_dandori> setups;
  std::vector<_dandoriName> setupNames;
  std::vector<_nextresconstrain> nextResources;
  std::vector<_batchqty> batchQtys;
  std::vector<_order> orders;
  // The customer .. lot start constraint forms.
  std::vector<_customer> customers;
  std::vector<_supply> supplies;
  std::vector<_result> results;
  std::vector<_storehouse> stockMoves;
  std::vector<_lotstartconstrain> lotStarts;
  std::vector<_lot> lots;
  // The plan set.
  std::vector<_job> jobs;
  std::vector<_assignresource> assignRows;
  std::vector<_resourceplan> resourcePlans;
  std::vector<_itemplan> itemPlans;
  std::vector<_stocksubinf> stockAllocations;
};

class MasterSetTest : public storetest::StoreTest {
protected:

  // Opens both sets, sizes each listed table to at least its records, adds them and builds
  // every key index; asserts success.
  void OpenMaster(const MasterRecords& records);
  // The next growth of any table fails while sizing its file; the fixture puts the real
  // file calls back after the test.
  void FailNextGrowth();
  // Adds copies of the record until the table is full (its next add must grow it).
  template <class T>
  void FillToCapacity(CQShmTable<T>& table, const T& rec) {
    while (table.GetCount() < table.GetCapacity()) table.Add(rec);
    keys_.Rebuild(master_.GetSetType(&table));
  }

  CQMapKeyM keys_;
};

_scheduleparam ScheduleParam(const char* name, const char* data, const char* type = "I", int min = 0, int max = 0,
                             const char* user = "PLANNER");
_processparam ProcessParam(const char* code, const char* name, const char* data, const char* type = "I");
_resource Resource(const char* code);
_item Item(const char* code, const char* type = "P");

}  // namespace mastertest
