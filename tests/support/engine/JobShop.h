// JobShop.h - classic job-shop instances for the scheduling benchmark: the standard text form
// read into memory, expressed as master data the engine plans (one type M machine per
// machine with a continuous calendar of capacity 1, one item per operation chained end to
// start through the product structure, one order per job), the placed operations read back
// out of the plan tables, and a validity check that knows nothing of the engine.
//
// Text form: optional comment lines starting with "#", then "n m", then per job m pairs
// "machine duration" (machines numbered from 0), in operation order.
//
// Invariants of the check (JsCheck):
//   J1. Every operation of every job is placed exactly once, on its own machine.
//   J2. Each operation lasts exactly its duration (in the unit the data was built with).
//   J3. An operation starts no earlier than the end of the job's previous operation.
//   J4. No two operations overlap on one machine.
//   J5. The makespan is the latest end less the planning start, in the duration unit.
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "QVRecords.h"

struct JsOperation {
  int machine;
  int duration;
};

struct JsInstance {
  int nJobs = 0;
  int nMachines = 0;
  std::vector<std::vector<JsOperation>> jobs;  // [job][operation]
};

// One placed operation, times in seconds.
struct JsPlaced {
  int job;
  int op;
  int machine;
  long long start;
  long long end;
};

// Instances far beyond the published ones are refused rather than built.
const int JS_MAX_JOBS = 2000;
const int JS_MAX_MACHINES = 200;

// Reads the text form; false with the reason (line number included) when it is not one.
inline bool JsParse(const std::string& text, JsInstance& inst, std::string& err) {
  inst = JsInstance();
  std::istringstream in(text);
  std::string line;
  std::vector<long long> numbers;
  std::vector<int> lineOf;
  int nLine = 0;
  while (std::getline(in, line)) {
    ++nLine;
    size_t p = line.find_first_not_of(" \t\r");
    if (p == std::string::npos || line[p] == '#') continue;
    std::istringstream ls(line);
    std::string word;
    while (ls >> word) {
      char* pEnd = nullptr;
      long long v = strtoll(word.c_str(), &pEnd, 10);
      if (*pEnd != '\0') {
        err = "line " + std::to_string(nLine) + ": [" + word + "] is not a whole number";
        return false;
      }
      numbers.push_back(v);
      lineOf.push_back(nLine);
    }
  }
  if (numbers.size() < 2) {
    err = "no \"n m\" line";
    return false;
  }
  if (numbers[0] < 1 || numbers[0] > JS_MAX_JOBS || numbers[1] < 1 || numbers[1] > JS_MAX_MACHINES) {
    err = "line " + std::to_string(lineOf[0]) + ": jobs must be 1.." + std::to_string(JS_MAX_JOBS) + " and machines 1.." +
          std::to_string(JS_MAX_MACHINES);
    return false;
  }
  inst.nJobs = static_cast<int>(numbers[0]);
  inst.nMachines = static_cast<int>(numbers[1]);
  const size_t need = 2 + static_cast<size_t>(inst.nJobs) * inst.nMachines * 2;
  if (numbers.size() != need) {
    err = "expected " + std::to_string(need - 2) + " numbers after \"n m\", found " + std::to_string(numbers.size() - 2);
    return false;
  }
  size_t k = 2;
  inst.jobs.assign(static_cast<size_t>(inst.nJobs), std::vector<JsOperation>());
  for (int j = 0; j < inst.nJobs; ++j) {
    std::vector<bool> seen(static_cast<size_t>(inst.nMachines), false);
    for (int o = 0; o < inst.nMachines; ++o, k += 2) {
      const long long m = numbers[k], d = numbers[k + 1];
      if (m < 0 || m >= inst.nMachines || d < 0 || d > 1000000) {
        err = "line " + std::to_string(lineOf[k]) + ": machine " + std::to_string(m) + " or duration " + std::to_string(d) +
              " out of range";
        return false;
      }
      if (seen[static_cast<size_t>(m)]) {
        err = "line " + std::to_string(lineOf[k]) + ": job " + std::to_string(j) + " visits machine " + std::to_string(m) +
              " twice";
        return false;
      }
      seen[static_cast<size_t>(m)] = true;
      inst.jobs[static_cast<size_t>(j)].push_back({static_cast<int>(m), static_cast<int>(d)});
    }
  }
  return true;
}

// The best-known makespan a comment line of the text names ("... makespan 930"); 0 when none.
inline long long JsBestKnown(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    size_t p = line.find_first_not_of(" \t");
    if (p == std::string::npos || line[p] != '#') continue;
    size_t k = line.find("makespan");
    if (k == std::string::npos) continue;
    long long v = atoll(line.c_str() + k + 8);
    if (v > 0) return v;
  }
  return 0;
}

// ---- codes of the master data -------------------------------------------------------------
inline std::string JsLotCode(int j) {
  char s[16];
  snprintf(s, sizeof s, "J%02d", j + 1);
  return s;
}
inline std::string JsItemCode(int j, int o) {  // o from 0; "J01_O01" is the first operation
  char s[32];
  snprintf(s, sizeof s, "J%02d_O%02d", j + 1, o + 1);
  return s;
}
inline std::string JsMachineCode(int m) {
  char s[16];
  snprintf(s, sizeof s, "M%02d", m + 1);
  return s;
}

// ---- reading the plan back ------------------------------------------------------------------
// The placed operations of the JOB and ASSIGNRESOURCE rows: an assigned job (ASSIGNFLAG
// "1") whose lot and item name an operation of the instance, on the resource of its first
// assigned-resource row. Jobs of other items, unassigned jobs and unknown resources are
// reported in err (the check then finds what is missing).
inline std::vector<JsPlaced> JsCollect(const JsInstance& inst, const _job* jobs, int nJobs, const _assignresource* asr,
                                       int nAsr, std::string& err) {
  std::map<std::string, std::pair<int, int>> byItem;
  for (int j = 0; j < inst.nJobs; ++j)
    for (int o = 0; o < inst.nMachines; ++o) byItem[JsItemCode(j, o)] = {j, o};
  std::map<std::string, int> byMachine;
  for (int m = 0; m < inst.nMachines; ++m) byMachine[JsMachineCode(m)] = m;
  std::map<std::string, const _assignresource*> mainRow;
  for (int i = 0; i < nAsr; ++i) {
    std::string code(asr[i].JOBCODE, strnlen(asr[i].JOBCODE, sizeof asr[i].JOBCODE));
    if (!mainRow.count(code)) mainRow[code] = &asr[i];
  }
  std::vector<JsPlaced> out;
  std::ostringstream problems;
  for (int i = 0; i < nJobs; ++i) {
    const _job& r = jobs[i];
    std::string code(r.JOBCODE, strnlen(r.JOBCODE, sizeof r.JOBCODE));
    std::string item(r.ITEMCODE, strnlen(r.ITEMCODE, sizeof r.ITEMCODE));
    auto it = byItem.find(item);
    if (it == byItem.end()) {
      problems << "job " << code << " makes no operation of the instance; ";
      continue;
    }
    if (r.ASSIGNFLAG[0] != '1') {
      problems << "job " << code << " is not assigned; ";
      continue;
    }
    auto a = mainRow.find(code);
    auto m = a == mainRow.end() ? byMachine.end() : byMachine.find(a->second->RESCODE);
    if (m == byMachine.end()) {
      problems << "job " << code << " has no machine; ";
      continue;
    }
    out.push_back({it->second.first, it->second.second, m->second, static_cast<long long>(r.JOBSTART),
                   static_cast<long long>(r.JOBEND)});
  }
  err = problems.str();
  return out;
}

// ---- the check ----------------------------------------------------------------------------------
// "" when the operations form a valid schedule of the instance (J1 .. J4), else the first
// problems found. nUnit is the seconds of one duration unit.
inline std::string JsCheck(const JsInstance& inst, const std::vector<JsPlaced>& placed, long long nUnit) {
  std::ostringstream out;
  std::vector<std::vector<const JsPlaced*>> grid(static_cast<size_t>(inst.nJobs),
                                                  std::vector<const JsPlaced*>(static_cast<size_t>(inst.nMachines), nullptr));
  for (const JsPlaced& p : placed) {
    if (p.job < 0 || p.job >= inst.nJobs || p.op < 0 || p.op >= inst.nMachines) {
      out << "unknown operation " << p.job << "/" << p.op << "; ";
      continue;
    }
    const JsOperation& o = inst.jobs[static_cast<size_t>(p.job)][static_cast<size_t>(p.op)];
    const JsPlaced*& slot = grid[static_cast<size_t>(p.job)][static_cast<size_t>(p.op)];
    if (slot) out << "operation " << p.job << "/" << p.op << " placed twice; ";
    slot = &p;
    if (p.machine != o.machine) out << "operation " << p.job << "/" << p.op << " on machine " << p.machine << ", not " << o.machine << "; ";
    if (p.end - p.start != o.duration * nUnit)
      out << "operation " << p.job << "/" << p.op << " lasts " << (p.end - p.start) << " s, not " << o.duration * nUnit << "; ";
  }
  for (int j = 0; j < inst.nJobs; ++j)
    for (int o = 0; o < inst.nMachines; ++o) {
      const JsPlaced* p = grid[static_cast<size_t>(j)][static_cast<size_t>(o)];
      if (!p) {
        out << "operation " << j << "/" << o << " not placed; ";
        continue;
      }
      const JsPlaced* prev = o > 0 ? grid[static_cast<size_t>(j)][static_cast<size_t>(o - 1)] : nullptr;
      if (prev && p->start < prev->end) out << "operation " << j << "/" << o << " starts before its predecessor ends; ";
    }
  std::vector<std::vector<const JsPlaced*>> byMachine(static_cast<size_t>(inst.nMachines));
  for (const JsPlaced& p : placed)
    if (p.machine >= 0 && p.machine < inst.nMachines) byMachine[static_cast<size_t>(p.machine)].push_back(&p);
  for (size_t m = 0; m < byMachine.size(); ++m) {
    std::vector<const JsPlaced*>& ops = byMachine[m];
    std::sort(ops.begin(), ops.end(), [](const JsPlaced* a, const JsPlaced* b) {
      return a->start != b->start ? a->start < b->start : a->end < b->end;
    });
    for (size_t i = 1; i < ops.size(); ++i)
      if (ops[i]->start < ops[i - 1]->end)
        out << "operations " << ops[i - 1]->job << "/" << ops[i - 1]->op << " and " << ops[i]->job << "/" << ops[i]->op
            << " overlap on machine " << m << "; ";
  }
  return out.str();
}

// The latest end less the planning start, in duration units (rounded up).
inline long long JsMakespan(const std::vector<JsPlaced>& placed, long long tStart, long long nUnit) {
  long long tEnd = tStart;
  for (const JsPlaced& p : placed) tEnd = std::max(tEnd, p.end);
  return (tEnd - tStart + nUnit - 1) / nUnit;
}
