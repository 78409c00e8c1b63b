// PassFixture.h - the common ground of the tests of the assignment passes: a job-shop model
// made into lots and jobs by the data creation, a plan stacked without capacity limits or
// planned by the lot pass, the plan read back and checked without the engine (every
// operation placed, precedence, no overlap on a machine; and by the general plan-validity
// check) and every time line checked.
#pragma once

#include <map>
#include <string>
#include <vector>
#include "MrpFixture.h"
#include "SchedFixture.h"
#include "TimelineBuilder.h"
#include "JobShopModel.h"
#include "PlanCheck.h"

struct PassFixture : SchedFixture {
  JsInstance inst;
  const __time64_t tStart = LocalTime(2027, 1, 4), tEnd = LocalTime(2027, 2, 3);

  void Build(const char* shop) {
    Model(shop);
    Create();
  }
  // The master data and orders of the instance.
  void Model(const char* shop) {
    std::string err;
    ASSERT_TRUE(JsParse(shop, inst, err)) << err;
    JsBuildModel(host, inst, "2027/01/04 00:00:00", "2027/02/03 00:00:00", tStart, tEnd);
  }
  // Lots and jobs made by the data creation.
  void Create() {
    Index();
    plan.ResetWorkData();
    ASSERT_EQ(plan.CreateJobData(0), 0);
    ASSERT_EQ(host.Count<_job>(), inst.nJobs * inst.nMachines);
  }
  // The plan stacked up: every job placed without regard to capacity.
  void Stack() { Assign(VELK_MODE_INFINITE); }
  // The plan the lot pass makes under finite capacity.
  void PlanLots() { Assign(VELK_MODE_FINITE); }
  // A lot due at the end of the period, planned backward.
  void MakeBackward(const char* lot) {
    for (int i = 0; i < host.Count<_order>(); i++)
      if (strcmp(host.Rows<_order>()[i].LOTCODE, lot) == 0) FH_SET(host.Rows<_order>()[i].LOTTYPE, "B");
  }
  void Assign(int nRunMode) {
    Index();
    plan.m_nRunMode = nRunMode;
    ASSERT_EQ(plan.Assign(1, 1), 0);
  }
  std::vector<JsPlaced> Placed(std::string* pErr) {
    return JsCollect(inst, host.Rows<_job>(), host.Count<_job>(), host.Rows<_assignresource>(),
                     host.Count<_assignresource>(), *pErr);
  }
  // "" when the plan is a valid schedule and every time line keeps its rules.
  std::string CheckPlan() {
    std::string err;
    std::vector<JsPlaced> placed = Placed(&err);
    std::string out = err + JsCheck(inst, placed, JS_UNIT_SECONDS);
    CVelkPlan check;
    check.AttachMasterHeader(host.Master());
    check.AttachPlanHeader(host.Plan());
    check.NewIndex();
    check.LoadResourcePlans();
    for (auto& kv : check.m_mapTimeline) out += TlCheck(*kv.second, true);
    return out + PlanCheckText(PlanCheck(CheckInput()));
  }
  // The tables the plan-validity check judges, as the host holds them.
  PlanCheckInput CheckInput() {
    PlanCheckInput in;
    auto take = [&](auto& v) {
      using T = typename std::decay_t<decltype(v)>::value_type;
      v.assign(host.Rows<T>(), host.Rows<T>() + host.Count<T>());
    };
    take(in.resources), take(in.abilities), take(in.compositions), take(in.items), take(in.shifts);
    take(in.baseCalendar), take(in.optionCalendar), take(in.orders), take(in.lots), take(in.jobs), take(in.assigned);
    take(in.timelines);
    for (int i = 0; i < host.Count<_scheduleparam>(); i++)
      in.params[host.Rows<_scheduleparam>()[i].NAME] = host.Rows<_scheduleparam>()[i].DATA;
    in.tPlanStart = tStart;
    in.tPlanEnd = tEnd;
    return in;
  }
  std::map<std::string, std::string> MainResources() {
    std::map<std::string, std::string> out;
    for (int i = 0; i < host.Count<_assignresource>(); i++) {
      const _assignresource& a = host.Rows<_assignresource>()[i];
      if (!out.count(a.JOBCODE)) out[a.JOBCODE] = a.RESCODE;
    }
    return out;
  }
  int Assigned(const char* lot) {
    int n = 0;
    for (int i = 0; i < host.Count<_job>(); i++)
      if (strcmp(host.Rows<_job>()[i].LOTCODE, lot) == 0 && host.Rows<_job>()[i].ASSIGNFLAG[0] == '1') n++;
    return n;
  }
  // The job of operation o of job-shop job j.
  _job* Operation(int j, int o) {
    const std::string item = JsItemCode(j, o);
    for (int i = 0; i < host.Count<_job>(); i++)
      if (item == host.Rows<_job>()[i].ITEMCODE) return &host.Rows<_job>()[i];
    return NULL;
  }
};

// Two one-operation jobs on one machine.
const char kPassTwoOnOne[] = "2 1\n0 3\n0 2\n";
// Four jobs on three machines.
const char kPassShop[] =
    "4 3\n"
    "0 3 1 2 2 2\n"
    "0 2 2 1 1 4\n"
    "1 4 2 3 0 1\n"
    "2 2 0 3 1 1\n";
