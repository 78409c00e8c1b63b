// Planning-run benchmark on generated plants of 1,000, 5,000, 20,000 and 50,000 jobs (10 to
// 200 resources, 5 to 20 operations per lot): the engine library's data creation and
// assignment (Velk7.dll, as the main program calls them), with wall time, peak memory of
// the process and time per placed job at each size. A time per job that stays level from
// the smallest to the largest size shows a near-linear pass. Each size runs in a process of
// its own (the program starts itself with "-size n"), so that each peak belongs to one size.
// The pass is chosen by -pass: the lot pass (default), the process-lot pass, the
// drum-buffer-rope pass (KP_PRISCDLKND 1, 2, 3 behind VelkAssign; for it the sixth process is
// the bottleneck, so that its drum, buffer and last phases all have lots) or levelling (VelkMakeLevel
// after a run without capacity limits, only the levelling timed). Nothing is checked against a time.
//   bench_assign [-pass lot|process|dbr|level]                run every size
//   bench_assign [-pass lot|process|dbr|level] -size <jobs> [-resources <n>]   one size
// -resources keeps the plant's resources at n whatever the jobs, so that the jobs on each
// resource's time line grow with the size (the plants above grow their resources with it).
// A size outside the four gets one resource per 250 jobs and a horizon that holds its work
// (both printed on its line). Jobs a pass leaves unplaced are listed under their size's line
// with what tells why (their lot's direction and earliest start, when the job they feed starts
// and how busy the resources of their item are before it).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchHost.h"
#include "JobShopModel.h"

namespace {

typedef int(__stdcall* Export)(_velkmheader*, _velkdheader*);

struct Size {
  int jobs;
  int resources;
};
const Size kSizes[] = {{1000, 10}, {5000, 50}, {20000, 100}, {50000, 200}};
const int kFamilies = 16;     // product families, 5 + family mod 16 operations each
const int kGroupSize = 2;     // candidates per operation: two resources of a group

int OpsOf(int family) { return 5 + family % 16; }

// The process marked as the bottleneck for the drum-buffer-rope row: every family but the
// first has a sixth operation, so most lots have a drum job and the first family's lots are
// planned in the pass's last phase.
const int kNeckProcess = 6;

// Families F00.. of chained operations; operation k of family f runs on group (f*3 + k) mod
// groups, one to five minutes per piece; lots of 10 pieces arrive over four weeks. With
// bNeck the process of kNeckProcess is the bottleneck.
void Fill(CBenchHost& h, int nJobs, int nResources, __time64_t tStart, int nDays, bool bNeck) {
  char szEnd[32];
  const __time64_t tEnd = tStart + static_cast<__time64_t>(nDays) * 86400;
  struct tm tmEnd = *_localtime64(&tEnd);
  strftime(szEnd, sizeof szEnd, "%Y/%m/%d %H:%M:%S", &tmEnd);
  JsSetPlanParams(h, "2027/01/04 00:00:00", szEnd);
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
  const int nGroups = nResources / kGroupSize;
  for (int r = 0; r < nResources; ++r) {
    _resource res = {};
    snprintf(res.RESCODE, sizeof res.RESCODE, "R%03d", r);
    snprintf(res.RESGROUPCODE, sizeof res.RESGROUPCODE, "G%03d", r / kGroupSize);
    BENCH_SET(res.RESTYPE, "M");
    BENCH_SET(res.CONSTRAINRESQTY, "Y");
    BENCH_SET(res.RESERVE4, "0");
    h.Add(res);
  }
  for (int k = 0; k < 20; ++k) {
    _process p = {};
    snprintf(p.PROCESSCODE, sizeof p.PROCESSCODE, "P%02d", k + 1);
    snprintf(p.RESERVE1, sizeof p.RESERVE1, "%d", (k + 1) * 100);
    BENCH_SET(p.PROCESSNECK, bNeck && k + 1 == kNeckProcess ? "Y" : "N");
    h.Add(p);
  }
  for (int f = 0; f < kFamilies; ++f) {
    char raw[32], last[32];
    snprintf(raw, sizeof raw, "F%02d_RAW", f);
    snprintf(last, sizeof last, "F%02d_O%02d", f, OpsOf(f));
    _item ri = {};
    BENCH_SET(ri.ITEMCODE, raw);
    BENCH_SET(ri.ITEMTYPE, "M");
    h.Add(ri);
    for (int k = 1; k <= OpsOf(f); ++k) {
      _item it = {};
      snprintf(it.ITEMCODE, sizeof it.ITEMCODE, "F%02d_O%02d", f, k);
      BENCH_SET(it.ITEMTYPE, "P");
      h.Add(it);
      _composition c = {};
      BENCH_SET(c.FINALITEMCODE, last);
      c.PROCESSORDER = k;
      snprintf(c.PROCESSCODE, sizeof c.PROCESSCODE, "P%02d", k);
      if (k == 1) BENCH_SET(c.INITEMCODE, raw);
      else snprintf(c.INITEMCODE, sizeof c.INITEMCODE, "F%02d_O%02d", f, k - 1);
      BENCH_SET(c.OUTITEMCODE, it.ITEMCODE);
      BENCH_SET(c.EDITIONCODE, "*");
      c.REQUIREDVALUE = 1;
      BENCH_SET(c.OVERLAPMETHOD, "ES");
      BENCH_SET(c.OVERLAPMODE, "M");
      BENCH_SET(c.RESERVE1, "1");  // an active link: the operation waits for its predecessor
      h.Add(c);
      _ability a = {};
      BENCH_SET(a.ITEMCODE, it.ITEMCODE);
      snprintf(a.RESCODE, sizeof a.RESCODE, "G%03d", (f * 3 + k) % nGroups);
      a.RESCOMBI = 100;
      a.CAPACITY = 1 + (f + k) % 5;
      BENCH_SET(a.UNIT, "M/");
      a.REQUESTQTY = 1;
      a.PRODUCTIONFACTOR = 100;
      h.Add(a);
    }
  }
  int nMade = 0;
  for (int l = 0; nMade < nJobs; ++l) {
    const int f = l % kFamilies;
    _order o = {};
    snprintf(o.LOTCODE, sizeof o.LOTCODE, "L%06d", l);
    snprintf(o.ITEMCODE, sizeof o.ITEMCODE, "F%02d_O%02d", f, OpsOf(f));
    o.QTY = 10;
    o.SST = tStart + static_cast<__time64_t>(l % 28) * 86400;
    o.EST = o.SST + 14 * 86400;
    BENCH_SET(o.LOTTYPE, "F");
    o.LOTPRIORITY = l;
    BENCH_SET(o.ENABLEDLOT, "Y");
    BENCH_SET(o.NOBATCH, "Y");
    h.Add(o);
    nMade += OpsOf(f);
  }
}

// Resources of a size: the table's, or for any other size one per 250 jobs (at least 10), the
// table's own ratio at its largest size.
int ResourcesOf(int nJobs) {
  for (const Size& s : kSizes)
    if (s.jobs == nJobs) return s.resources;
  return std::max(10, (nJobs + 125) / 250);
}

// Days of work on the busiest group's two resources, lots made as Fill makes them.
double BusiestGroupDays(int nJobs, int nResources) {
  const int nGroups = std::max(nResources / kGroupSize, 1);
  std::vector<double> minutes(static_cast<size_t>(nGroups), 0.0);
  for (int l = 0, nMade = 0; nMade < nJobs; ++l) {
    const int f = l % kFamilies;
    for (int k = 1; k <= OpsOf(f); ++k) minutes[static_cast<size_t>((f * 3 + k) % nGroups)] += 10.0 * (1 + (f + k) % 5);
    nMade += OpsOf(f);
  }
  return *std::max_element(minutes.begin(), minutes.end()) / kGroupSize / 1440.0;
}

// The planning horizon in days: 90, or longer where the four weeks of arrivals plus twice the
// busiest group's work would not fit in it.
int HorizonDays(int nJobs, int nResources) {
  return std::max(90, static_cast<int>(std::ceil(28.0 + 2.0 * BusiestGroupDays(nJobs, nResources))));
}

double PeakMegabytes() {
  PROCESS_MEMORY_COUNTERS pmc = {};
  pmc.cb = sizeof pmc;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc)) return 0;
  return static_cast<double>(pmc.PeakPagefileUsage) / (1024.0 * 1024.0);
}

// KP_PRISCDLKND of a pass name, or NULL for levelling and for an unknown name.
const char* PassKind(const std::string& pass) {
  if (pass == "lot") return "1";
  if (pass == "process") return "2";
  if (pass == "dbr") return "3";
  return NULL;
}

// The jobs left unplaced (the first few), each with how far its lot got and, when the job it
// feeds is placed, how busy the resources that make its item are between the plan start and
// that job's start (the room a backward placement has).
void PrintUnplaced(CBenchHost& host, __time64_t tPlanStart, bool bDbr) {
  const _velkslot& js = host.m_plan.slot[QVFindTable("JOB")->slot];
  const _velkslot& as = host.m_plan.slot[QVFindTable("ASSIGNRESOURCE")->slot];
  const _job* jobs = static_cast<const _job*>(js.pRecords);
  const _assignresource* asr = static_cast<const _assignresource*>(as.pRecords);
  std::unordered_map<std::string, int> byCode;
  int nShown = 0;
  for (int i = 0; i < js.nCount && nShown < 8; ++i) {
    const _job& j = jobs[i];
    if (j.ASSIGNFLAG[0] == '1') continue;
    if (byCode.empty())
      for (int k = 0; k < js.nCount; ++k) byCode.emplace(jobs[k].JOBCODE, k);
    int nLotPlaced = 0, nLotJobs = 0;
    for (int k = 0; k < js.nCount; ++k)
      if (strcmp(jobs[k].LOTCODE, j.LOTCODE) == 0 && jobs[k].LOTNUMBER == j.LOTNUMBER) {
        ++nLotJobs;
        nLotPlaced += jobs[k].ASSIGNFLAG[0] == '1' ? 1 : 0;
      }
    printf("  unplaced %s (operation %d of lot %s): %d of the lot's %d jobs placed", j.JOBCODE, j.PROCESSORDER,
           j.LOTCODE, nLotPlaced, nLotJobs);
    const _velkslot& ls = host.m_master.slot[QVFindTable("LOT")->slot];
    for (int k = 0; k < ls.nCount; ++k) {
      const _lot& lot = static_cast<const _lot*>(ls.pRecords)[k];
      if (strcmp(lot.LOTCODE, j.LOTCODE) == 0 && lot.LOTNUMBER == j.LOTNUMBER)
        printf(", direction %s, earliest start %.1f h after the plan start", lot.LOTTYPE, (lot.SST - tPlanStart) / 3600.0);
    }
    auto next = byCode.find(j.PARENTJOBCODE);
    if (next != byCode.end() && jobs[next->second].ASSIGNFLAG[0] == '1') {
      const __time64_t tNext = jobs[next->second].JOBSTART;
      printf("; the job it feeds starts %.1f h after the plan start; busy before it:", (tNext - tPlanStart) / 3600.0);
      // The resources that make its item, and their placed work inside [plan start, tNext).
      std::map<std::string, long long> busy;
      for (int a = 0; a < as.nCount; ++a) {
        auto it = byCode.find(asr[a].JOBCODE);
        if (it != byCode.end() && strcmp(jobs[it->second].ITEMCODE, j.ITEMCODE) == 0) busy.emplace(asr[a].RESCODE, 0);
      }
      for (int a = 0; a < as.nCount; ++a) {
        auto r = busy.find(asr[a].RESCODE);
        auto it = byCode.find(asr[a].JOBCODE);
        if (r == busy.end() || it == byCode.end() || jobs[it->second].ASSIGNFLAG[0] != '1') continue;
        const __time64_t s0 = std::max(jobs[it->second].JOBSTART, tPlanStart);
        const __time64_t s1 = std::min(jobs[it->second].JOBEND, tNext);
        if (s1 > s0) r->second += static_cast<long long>(s1 - s0);
      }
      for (const auto& r : busy)
        printf(" %s %.1f%%", r.first.c_str(), tNext > tPlanStart ? 100.0 * r.second / (tNext - tPlanStart) : 0.0);
    }
    printf("\n");
    ++nShown;
  }
  if (nShown > 0 && bDbr)
    printf("  (the drum-buffer-rope pass places a bottleneck lot's early feeders again backward; one that finds no room\n"
           "   before the job it feeds ends its lot unplaced, message 1015 in the day log, unless KP_SCDBWTOFWENB 1\n"
           "   lets the lot switch to forward; this plant leaves that key unset)\n");
}

int RunOne(int nJobs, const std::string& pass, int nResourcesAsked) {
  const int nResources = nResourcesAsked > 0 ? std::max(nResourcesAsked, kGroupSize) : ResourcesOf(nJobs);
  const int nDays = HorizonDays(nJobs, nResources);
  HMODULE lib = LoadLibraryA("Velk7.dll");
  Export pfnCreate = lib ? reinterpret_cast<Export>(GetProcAddress(lib, "VelkJobDataCreate")) : nullptr;
  const bool bLevel = pass == "level";
  Export pfnAssign = lib ? reinterpret_cast<Export>(GetProcAddress(lib, bLevel ? "VelkUnlimitedAssign" : "VelkAssign")) : nullptr;
  Export pfnLevel = lib ? reinterpret_cast<Export>(GetProcAddress(lib, "VelkMakeLevel")) : nullptr;
  if (!pfnCreate || !pfnAssign || !pfnLevel) {
    printf("%7d jobs: the engine library Velk7.dll or its exports are missing\n", nJobs);
    return 2;
  }
  struct tm tm = {};
  tm.tm_year = 127;
  tm.tm_mday = 4;
  tm.tm_isdst = -1;
  CBenchHost host;
  BENCH_SET(host.m_master.session.szDataSource, "BENCH");
  BENCH_SET(host.m_master.session.szOwner, "ASSIGN");
  BENCH_SET(host.m_master.session.szDataLang, "Jpn");
  // The first row of a key counts: the pass kind goes in before the plant's own rows.
  host.SetParam("KP_PRISCDLKND", bLevel ? "1" : PassKind(pass));
  Fill(host, nJobs, nResources, _mktime64(&tm), nDays, pass == "dbr");
  host.m_master.control.nFlags |= QV_FLAG_DATACHANGED;
  double t0 = Now();
  const int rc = pfnCreate(&host.m_master, &host.m_plan);
  const double tCreate = Now() - t0;
  const int nCreated = host.Count("JOB");
  t0 = Now();
  int ra = pfnAssign(&host.m_master, &host.m_plan);
  if (bLevel && ra == 0) {
    t0 = Now();
    ra = pfnLevel(&host.m_master, &host.m_plan);
  }
  const double tAssign = Now() - t0;
  const QVTableDef* jt = QVFindTable("JOB");
  const _velkslot& js = host.m_plan.slot[jt->slot];
  int nPlaced = 0;
  for (int i = 0; i < js.nCount; ++i) nPlaced += static_cast<const _job*>(js.pRecords)[i].ASSIGNFLAG[0] == '1' ? 1 : 0;
  printf("%7d jobs %4d resources %3d-day horizon: data creation %d (%d jobs) %.2f s; %s ", nJobs, nResources, nDays, rc,
         nCreated, tCreate, pass.c_str());
  if (ra != 0)
    printf("not available (answer %d) %.2f s", ra, tAssign);
  else
    printf("%.2f s, %d placed, %.1f us per placed job", tAssign, nPlaced, nPlaced > 0 ? tAssign * 1e6 / nPlaced : 0.0);
  printf("; peak %.0f MB\n", PeakMegabytes());
  if (ra == 0) PrintUnplaced(host, _mktime64(&tm), pass == "dbr");
  fflush(stdout);
  return ra == 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string pass = "lot";
  if (argc >= 3 && strcmp(argv[1], "-pass") == 0) {
    pass = argv[2];
    argc -= 2;
    argv += 2;
  }
  if (PassKind(pass) == NULL && pass != "level") argc = -1;
  if (argc == 3 && strcmp(argv[1], "-size") == 0) return RunOne(atoi(argv[2]), pass, 0);
  if (argc == 5 && strcmp(argv[1], "-size") == 0 && strcmp(argv[3], "-resources") == 0)
    return RunOne(atoi(argv[2]), pass, atoi(argv[4]));
  if (argc != 1) {
    fprintf(stderr, "usage: bench_assign [-pass lot|process|dbr|level] [-size <jobs> [-resources <n>]]\n");
    return 1;
  }
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  int worst = 0;
  for (const Size& s : kSizes) {
    char cmd[MAX_PATH + 64];
    snprintf(cmd, sizeof cmd, "\"%s\" -pass %s -size %d", self, pass.c_str(), s.jobs);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, cmd, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
      printf("%7d jobs: cannot start the size run\n", s.jobs);
      return 1;
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (static_cast<int>(code) > worst) worst = static_cast<int>(code);
  }
  return worst;
}
