// Intermediate stock allocation at two sizes: plants of about 1,000 and 5,000 jobs, sixteen
// families of three chained processes (a final item made from two intermediate items, the
// last from a material), lots of 10 pieces over four weeks, stock of the intermediate items
// at the start and a receipt a week in, and a safety stock, so that the stock passes lower
// jobs, carry the changes down and take surplus back above the safety stock. Times the stages
// of the allocation one by one (the provisional assignment, the pegging maps with the
// repeated passes, the rebuilt jobs with their writes) and prints the pass count and
// microseconds per job, once with the ordinary stock passes and once with batch extraction
// (the whole plan walked, the pass repeated until nothing changes). A per-job cost of the
// pegging that stays level between the sizes shows linear work. Nothing is checked against a
// time.
#include <stdio.h>

#include <string>

#include "VelkMrp.h"
#include "BenchHost.h"
#include "JobShopModel.h"

namespace {

const int kFamilies = 16;
const int kStages = 3;  // jobs per lot
const __time64_t kDay = 86400;

// A parameter row the plan parameters already hold, given another value.
void SetExisting(CBenchHost& h, const char* name, const char* data) {
  _velkslot& s = h.m_master.slot[VelkRecordTraits<_scheduleparam>::nSlot];
  _scheduleparam* p = static_cast<_scheduleparam*>(s.pRecords);
  for (int i = 0; i < s.nCount; i++)
    if (strcmp(p[i].NAME, name) == 0) BENCH_SET(p[i].DATA, data);
}

std::string Code(const char* stem, int f) {
  char text[32];
  snprintf(text, sizeof text, "%s%02d", stem, f);
  return text;
}

void Fill(CBenchHost& h, int nJobs, __time64_t tStart, bool bBatchExtract) {
  JsSetPlanParams(h, "2027/01/04 00:00:00", "2027/04/04 00:00:00");
  SetExisting(h, "KP_PEGGING", "1");
  SetExisting(h, "KP_BATCHEXTRACTENB", bBatchExtract ? "1" : "0");
  SetExisting(h, "KP_STOCKCALENB", "1");
  _shifts s = {};
  BENCH_SET(s.SHIFTCODE, "ALL");
  BENCH_SET(s.SHIFTSTARTTIME, "00:00");
  BENCH_SET(s.SHIFTENDTIME, "00:00");
  h.Add(s);
  _basecalendar b = {};
  BENCH_SET(b.RESCODE, "*");
  BENCH_SET(b.SHIFTCODE, "ALL");
  BENCH_SET(b.STARTDAYOFWEEK, "日");
  BENCH_SET(b.ENDDAYOFWEEK, "土");
  b.QTY = 1;
  h.Add(b);
  for (int r = 0; r < 12; r++) {
    _resource res = {};
    snprintf(res.RESCODE, sizeof res.RESCODE, "R%02d", r);
    BENCH_SET(res.RESTYPE, "M");
    BENCH_SET(res.RESERVE4, "0");
    h.Add(res);
  }
  _item raw = {};
  BENCH_SET(raw.ITEMCODE, "RAW");
  BENCH_SET(raw.ITEMTYPE, "M");
  h.Add(raw);
  const char* stems[kStages] = {"A", "B", "C"};  // A final, made from B, made from C
  for (int f = 0; f < kFamilies; f++) {
    for (int k = 0; k < kStages; k++) {
      _item it = {};
      BENCH_SET(it.ITEMCODE, Code(stems[k], f).c_str());
      BENCH_SET(it.ITEMTYPE, "P");
      if (k == 1) it.SAFTYSTOCK = 5;
      h.Add(it);
      _composition c = {};
      BENCH_SET(c.FINALITEMCODE, Code("A", f).c_str());
      BENCH_SET(c.OUTITEMCODE, it.ITEMCODE);
      BENCH_SET(c.INITEMCODE, k + 1 < kStages ? Code(stems[k + 1], f).c_str() : "RAW");
      snprintf(c.PROCESSCODE, sizeof c.PROCESSCODE, "P%d", k + 1);
      BENCH_SET(c.EDITIONCODE, "*");
      c.PROCESSORDER = k + 1;
      c.REQUIREDVALUE = 1;
      h.Add(c);
      _ability a = {};
      BENCH_SET(a.ITEMCODE, it.ITEMCODE);
      snprintf(a.RESCODE, sizeof a.RESCODE, "R%02d", (f + k * 5) % 12);
      a.CAPACITY = 1;
      BENCH_SET(a.UNIT, "M");
      a.REQUESTQTY = 1;
      a.PRODUCTIONFACTOR = 100;
      h.Add(a);
    }
    // Stock of the intermediate items: B at the start, C a week in.
    _storehouse st = {};
    BENCH_SET(st.ITEMCODE, Code("B", f).c_str());
    BENCH_SET(st.TYPE, "T");
    st.SCHEDULEDATETIME = st.RESULTDATETIME = tStart - kDay;
    st.QTY = 25;
    h.Add(st);
    BENCH_SET(st.ITEMCODE, Code("C", f).c_str());
    BENCH_SET(st.TYPE, "I");
    st.SCHEDULEDATETIME = st.RESULTDATETIME = tStart + 7 * kDay;
    st.QTY = 40;
    h.Add(st);
  }
  for (int l = 0; l * kStages < nJobs; l++) {
    _order o = {};
    snprintf(o.LOTCODE, sizeof o.LOTCODE, "L%06d", l);
    BENCH_SET(o.ITEMCODE, Code("A", l % kFamilies).c_str());
    o.QTY = 10;
    o.SST = tStart + (__time64_t)(l % 28) * kDay;
    o.EST = o.SST + 14 * kDay;
    BENCH_SET(o.LOTTYPE, "F");
    o.LOTPRIORITY = l;
    BENCH_SET(o.ENABLEDLOT, "Y");
    h.Add(o);
  }
}

void Run(int nJobs, bool bBatchExtract) {
  CBenchHost h;
  const __time64_t tStart = 1798988400;  // 2027/01/04 00:00 in Tokyo
  Fill(h, nJobs, tStart, bBatchExtract);
  CVelkMrp mrp(&h.m_master, &h.m_plan);
  // The run up to the stage, step by step; the step that fails is named.
  int r = 0;
  const char* failed = "";
  auto step = [&](const char* name, int result) {
    if (r == 0 && result != 0) {
      r = -1;
      failed = name;
    }
  };
  step("pegging off", mrp.m_bPegging ? 0 : -1);
  if (r == 0) step("calendars", mrp.BuildWorkingTime());
  if (r == 0) step("lots", mrp.CreateLots() == 0 && mrp.SaveLots() == 0 ? 0 : -1);
  if (r == 0) step("reflection", mrp.ReflectFixedAndResults());
  if (r == 0) step("plan data", mrp.CreatePlanData());
  if (r == 0) step("jobs", mrp.SavePlanMap());
  if (r == 0) step("stock", mrp.CollectStoreRows(0) == 0 && mrp.AddDummyIssues() == 0 ? 0 : -1);
  mrp.ClearStoreRows();
  double t0 = Now();
  if (r == 0) step("provisional assignment", mrp.RunProvisionalAssignment());
  double t1 = Now();
  mrp.m_bLog = 0;
  mrp.LoadPreviousLinks();
  if (r == 0) step("pegging", mrp.PegIntermediateStock());
  double t2 = Now();
  if (r == 0) step("writes", mrp.RebuildPeggedJobs() == 0 && mrp.WritePeggedPlan() == 0 ? 0 : -1);
  double t3 = Now();
  int jobs = h.Count("JOB");
  double perJob = jobs > 0 ? 1e6 / jobs : 0;
  if (r != 0) printf("failed at: %s (%s)\n", failed, (LPCSTR)mrp.m_strMsg);
  printf("%s  jobs %5d  result %2d  passes %3d  links %5d  provisional assignment %8.1f ms  pegging %7.1f ms"
         "  (%6.2f us per job)  rebuild and writes %6.1f ms  (%6.2f us per job)\n",
         bBatchExtract ? "batch extraction" : "stock passes    ", jobs, r, mrp.m_nPegPasses, h.Count("STOCKSUBINF"), (t1 - t0) * 1e3, (t2 - t1) * 1e3, (t2 - t1) * perJob,
         (t3 - t2) * 1e3, (t3 - t2) * perJob);
}
}  // namespace

int main() {
  printf("Intermediate stock allocation: %d families of %d chained processes, lots of 10\n", kFamilies, kStages);
  for (bool bBatchExtract : {false, true}) {
    Run(1000, bBatchExtract);
    Run(5000, bBatchExtract);
  }
  return 0;
}
