// Plan data of a data-creation run at two sizes: 1,000 and 10,000 orders of one lot each,
// spread over ten final items whose structures are five levels deep with three inputs per
// process (the item of the next level, a bought part and a material). Times the MRP object's
// construction (its indexes over the masters), the lot set and its write, and the plan-data
// stage (every lot exploded into jobs and written lot by lot with its assigned resources),
// and prints microseconds per job. A per-job cost that stays level between the sizes shows
// linear work. Nothing is checked against a time.
#include <stdio.h>

#include <string>

#include "VelkMrp.h"
#include "BenchHost.h"

namespace {

const int kFamilies = 10;
const int kLevels = 5;

void SetParams(CBenchHost& h) {
  const char* keys[][2] = {
      {"KP_JOBSEPSTR", ":"},       {"KP_BATCHEXTRACTENB", "0"}, {"KP_JOBBFPLANEKIND", "0"}, {"KP_PEGGING", "0"},
      {"KP_OBJSELLSTENB", "0"},    {"KP_OBJSELPRIENB", "0"},    {"KP_OBJSELPRISEL", "1"},    {"KP_OBJSELPRILOTS", "0"},
      {"KP_OBJSELPRILOTE", "0"},   {"KP_OBJSELPRIMTH", "0"},    {"KP_OBJSELPRIKND", "0"},    {"KP_OBJSELCSTENB", "0"},
      {"KP_OBJSELCSTCODE", ""},    {"KP_JOBBFCREATEENB", "1"},  {"KP_BATCHLOTQTYMOD", "0"},  {"KP_BATCHKIKANSEL", "0"},
      {"KP_BATCHMODE", "0"},       {"KP_JSKRECOVERENB", "0"},   {"KP_JSKVALUETOJOBENB", "0"}, {"KP_WAITTIMEUNIT", "0"},
      {"KP_STOCKUPDATEDIRECTION", "0"}, {"KP_STOCKSUBINFCREATE", "0"}, {"KP_JSKVALUETOJOBENBMODE", "0"},
  };
  for (auto& k : keys) h.SetParam(k[0], k[1]);
}

void AddItem(CBenchHost& h, const std::string& code, const char* type) {
  _item it = {};
  BENCH_SET(it.ITEMCODE, code.c_str());
  BENCH_SET(it.ITEMTYPE, type);
  h.Add(it);
}

// Family f: F<f>L1 made from F<f>L2, a bought part and a material, down to level 5, whose
// made input is bought.
void AddStructure(CBenchHost& h) {
  _resource r = {};
  BENCH_SET(r.RESCODE, "R1");
  BENCH_SET(r.RESTYPE, "M");
  h.Add(r);
  AddItem(h, "BUY", "P");
  AddItem(h, "MAT", "M");
  for (int f = 0; f < kFamilies; f++) {
    std::string fin = "F" + std::to_string(f) + "L1";
    for (int l = 1; l <= kLevels; l++) {
      std::string out = "F" + std::to_string(f) + "L" + std::to_string(l);
      std::string next = l < kLevels ? "F" + std::to_string(f) + "L" + std::to_string(l + 1) : "BUY";
      AddItem(h, out, "P");
      for (const std::string& in : {next, std::string("BUY"), std::string("MAT")}) {
        _composition c = {};
        BENCH_SET(c.FINALITEMCODE, fin.c_str());
        BENCH_SET(c.OUTITEMCODE, out.c_str());
        BENCH_SET(c.INITEMCODE, in.c_str());
        BENCH_SET(c.PROCESSCODE, ("P" + std::to_string(l)).c_str());
        BENCH_SET(c.EDITIONCODE, "*");
        c.PROCESSORDER = l;
        c.REQUIREDVALUE = in == "MAT" ? 2 : 1;
        h.Add(c);
      }
      _ability a = {};
      BENCH_SET(a.ITEMCODE, out.c_str());
      BENCH_SET(a.RESCODE, "R1");
      a.REQUESTQTY = 1;
      h.Add(a);
    }
  }
}

void Run(int nOrders) {
  CBenchHost h;
  SetParams(h);
  AddStructure(h);
  for (int i = 0; i < nOrders; i++) {
    _order o = {};
    char code[16];
    snprintf(code, sizeof code, "O%06d", i);
    BENCH_SET(o.LOTCODE, code);
    BENCH_SET(o.ITEMCODE, ("F" + std::to_string(i % kFamilies) + "L1").c_str());
    BENCH_SET(o.LOTTYPE, "F");
    BENCH_SET(o.ENABLEDLOT, "Y");
    o.QTY = 10 + i % 7;
    h.Add(o);
  }
  double t0 = Now();
  CVelkMrp mrp(&h.m_master, &h.m_plan);
  mrp.m_bLog = 0;
  double t1 = Now();
  int r = mrp.CreateLots() == 0 && mrp.SaveLots() == 0 ? 0 : -1;
  double t2 = Now();
  if (r == 0) r = mrp.CreatePlanData();
  double t3 = Now();
  int jobs = h.Count("JOB");
  double perJob = jobs > 0 ? 1e6 / jobs : 0;
  printf("orders %6d  result %2d  jobs %7d  ASSIGNRESOURCE %7d  index %7.1f ms  lots %7.1f ms  plan data %8.1f ms"
         "  %6.2f us per job (all %6.2f)\n",
         nOrders, r, jobs, h.Count("ASSIGNRESOURCE"), (t1 - t0) * 1e3, (t2 - t1) * 1e3, (t3 - t2) * 1e3,
         (t3 - t2) * perJob, (t3 - t0) * perJob);
}
}  // namespace

int main() {
  printf("Plan data: orders exploded through %d-level structures, 3 inputs per process\n", kLevels);
  Run(1000);
  Run(10000);
  return 0;
}
