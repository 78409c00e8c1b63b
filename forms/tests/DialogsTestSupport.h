// The data of the planning-board dialogs' and the linked-system export's tests: a master set
// with the tables those dialogs read (besides the ones of the master fixture: orders, lots,
// results, capabilities, specs, set-up names, lot start constraints) and a plan set with
// jobs and assigned resources, both with their key indexes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <afxwin.h>

#include "AfxPrompt.h"
#include "CQMapKeyD.h"
#include "QvMasterFixture.h"

namespace dlgtest {

struct DialogRecords {
  mastertest::MasterRecords master;
  std::vector<_order> orders;
  std::vector<_lot> lots;
  std::vector<_result> results;
  std::vector<_ability> abilities;
  std::vector<_spec> specs;
  std::vector<_dandoriName> setupNames;
  std::vector<_lotstartconstrain> constraints;
  std::vector<_job> jobs;
  std::vector<_assignresource> rows;
  // Capacity beyond the rows (the tables hold at least this many).
  int minJobs = 0, minRows = 0, minAbilities = 0;
};

class DialogDataTest : public mastertest::MasterSetTest {
protected:
  void SetUp() override;
  void Open(const DialogRecords& r);
  void TearDown() override;
  CQMapKeyD planKeys_;
};

_resource Res(const char* code, const char* type = "M");
_job Job(const char* code, const char* lot, const char* process, const char* item, __time64_t start);
_ability Ability(const char* item, const char* res, int combi, double capacity = 1.0);
_lot Lot(const char* code, int number, const char* type = "F");
// The texts of the message boxes a script answered (dialogs left out).
std::vector<std::string> BoxTexts(const CPromptScript& prompts);
template <class T>
std::string Field(const T& f) {
  return QVFieldString(f);
}

}  // namespace dlgtest
