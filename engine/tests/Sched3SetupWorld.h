// Sched3SetupWorld.h - a small factory for the set-up tests: resources, items with attribute codes,
// capabilities with their own set-ups, DANDORI rows written as text, jobs with their resource
// rows, and the engine object indexed over them.
#pragma once

#include <sstream>
#include <string>
#include <vector>
#include "SchedFixture.h"
#include "TimelineBuilder.h"

struct SetupWorld {
  CFakeHost host;
  CVelkPlan plan;

  void Param(const char* name, const char* value) { host.SetParam(name, value); }
  // "NAME=value;NAME=value"
  void Params(const char* text) {
    std::stringstream in(text ? text : "");
    std::string kv;
    while (std::getline(in, kv, ';')) {
      size_t eq = kv.find('=');
      if (eq != std::string::npos) Param(kv.substr(0, eq).c_str(), kv.substr(eq + 1).c_str());
    }
  }
  _resource* Resource(const char* code, const char* group = "", const char* type = "M") {
    _resource r = {};
    FH_SET(r.RESCODE, code);
    FH_SET(r.RESGROUPCODE, group);
    FH_SET(r.RESTYPE, type);
    FH_SET(r.CONSTRAINRESQTY, "Y");
    return host.Add(r);
  }
  _item* Item(const char* code, const char* group = "", const char* spec1 = "", const char* spec2 = "") {
    _item r = {};
    FH_SET(r.ITEMCODE, code);
    FH_SET(r.ITEMGROUPCODE, group);
    FH_SET(r.SPECCODE1, spec1);
    FH_SET(r.SPECCODE2, spec2);
    return host.Add(r);
  }
  _order* Order(const char* lot, const char* spec1) {
    _order r = {};
    FH_SET(r.LOTCODE, lot);
    FH_SET(r.SPECCODE1, spec1);
    return host.Add(r);
  }
  // Capability of an item on a resource (combination 100) with pre and post set-ups.
  _ability* Ability(const char* item, const char* res, int pre, int post, const char* r5 = "", const char* r1 = "",
                    const char* r2 = "") {
    _ability r = {};
    FH_SET(r.ITEMCODE, item);
    FH_SET(r.RESCODE, res);
    r.RESCOMBI = 100;
    FH_SET(r.UNIT, "H");
    r.CAPACITY = 1;
    r.REQUESTQTY = 1;
    r.PRODUCTIONFACTOR = 100;
    r.BFCHANGETIME = pre;
    r.AFCHANGETIME = post;
    FH_SET(r.RESERVE5, r5);
    FH_SET(r.RESERVE1, r1);
    FH_SET(r.RESERVE2, r2);
    return host.Add(r);
  }
  // "RES KIND PREV NEXT BTIME FTIME [FCODE [BCODE]]" rows separated by ";"; the pre set-up
  // code defaults to the last word, the post set-up code to "b" + it.
  void Rows(const char* text) {
    std::stringstream in(text ? text : "");
    std::string line;
    while (std::getline(in, line, ';')) {
      std::stringstream w(line);
      std::string res, kind, prev, next, code, bcode;
      int b = 0, f = 0;
      if (!(w >> res >> kind >> prev >> next >> b >> f)) continue;
      w >> code >> bcode;
      if (bcode.empty() && !code.empty()) bcode = "b" + code;
      _dandori r = {};
      FH_SET(r.RESCODE, res.c_str());
      FH_SET(r.KIND, kind.c_str());
      FH_SET(r.PREVCODE, prev.c_str());
      FH_SET(r.NEXTCODE, next.c_str());
      r.BTIME = b;
      r.FTIME = f;
      FH_SET(r.DANDORICODE, code.c_str());
      FH_SET(r.BDANDORICODE, bcode.c_str());
      host.Add(r);
    }
  }
  _job* Job(const char* code, const char* item, const char* lot = "L1", __time64_t start = 0, __time64_t end = 0) {
    _job r = {};
    FH_SET(r.JOBCODE, code);
    FH_SET(r.LOTCODE, lot);
    r.LOTNUMBER = 1;
    FH_SET(r.ITEMCODE, item);
    r.QTY = 1;
    FH_SET(r.ASSIGNFLAG, start ? "1" : "0");
    FH_SET(r.FIXEDFLAG, "U");
    r.JOBSTART = start;
    r.JOBEND = end;
    return host.Add(r);
  }
  void Assign(const char* job, const char* res, const char* type = "M", const char* kind = "",
              const char* combi = "+100") {
    _assignresource r = {};
    FH_SET(r.JOBCODE, job);
    FH_SET(r.RESCODE, res);
    FH_SET(r.RESTYPE, type);
    FH_SET(r.SUBRESKIND, kind);
    FH_SET(r.RESERVE1, combi);
    r.RESQTY = 1;
    host.Add(r);
  }
  // Parameters, indexes and time lines as a run starts.
  void Build() {
    host.SetFlags(1);
    plan.AttachMasterHeader(host.Master());
    plan.AttachPlanHeader(host.Plan());
    plan.DeleteIndex();
    ASSERT_EQ(plan.NewIndex(), 0);
    plan.ClearResourcePlans();
    plan.LoadResourcePlans();
  }
  _job* FindJob(const char* code) {
    for (int i = 0; i < host.Count<_job>(); i++)
      if (strcmp(host.Rows<_job>()[i].JOBCODE, code) == 0) return &host.Rows<_job>()[i];
    return NULL;
  }
  // The four set-ups (seconds) and codes of a job between two others on a resource.
  struct Result {
    int rc = 0;
    int t[4] = {0, 0, 0, 0};
    char c[4][9] = {};
    __time64_t b[2] = {0, 0};
    std::string Codes() const { return std::string(c[0]) + "," + c[1] + "," + c[2] + "," + c[3]; }
  };
  Result Compute(const char* res, const char* job, const char* prev, const char* next, CJobWork* pWork = NULL) {
    Result r;
    r.rc = plan.ComputeSetups(res, FindJob(job), prev ? FindJob(prev) : NULL, next ? FindJob(next) : NULL, r.t, r.c,
                              r.b, NULL, -1, pWork);
    return r;
  }
};
