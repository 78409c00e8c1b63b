// EditFixture.h - the common ground of the plan-edit tests: a job-shop plan made by the lot
// pass, the engine object set up as the edit exports set it (chart category, run kind 3),
// the prompt seam answering every dialog and question box, the changed-resource buffer read
// back, and a check of the plan after an edit that accepts what an edit may leave (jobs
// moved against their predecessors, stacked on request, or unassigned).
#pragma once

#include <windows.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "AfxPrompt.h"
#include "PassFixture.h"

// Every table of both headers with its count, its records and its modified flag.
class CHostState {
public:
  explicit CHostState(CFakeHost& host) : m_tables(host) {
    for (int n = 0; n < QV_RECORD_TABLES; n++) {
      const QVTableDef& t = QVGetRecordTable(n);
      _velkslot& s = t.dataSet == QV_SET_VELKD ? host.Plan()->slot[t.slot] : host.Master()->slot[t.slot];
      m_flags += std::string(t.key) + "=" + std::to_string(s.nModified) + " ";
    }
  }
  bool operator==(const CHostState& o) const { return m_tables == o.m_tables && m_flags == o.m_flags; }
  // The tables that differ and the flags of both, for a readable failure.
  std::string Diff(const CHostState& o) const {
    return m_tables.Diff(o.m_tables) + (m_flags == o.m_flags ? "" : "modified flags " + o.m_flags + "-> " + m_flags);
  }

private:
  CTableSnapshot m_tables;
  std::string m_flags;
};

struct EditFixture : PassFixture {
  std::vector<char> changed = std::vector<char>(VELK_CHANGED_ENTRIES * VELK_CHANGED_ENTRY_BYTES, 0);

  void Planned(const char* shop) {
    Build(shop);
    PlanLots();
    ASSERT_EQ(CheckPlan(), "");
  }
  // As an edit export sets the engine object before the body runs.
  void Op(int nOperation) {
    plan.m_nRunMode = VELK_MODE_EDIT;
    plan.m_nLogCategory = VELK_CAT_CHART;
    plan.m_nOperation = nOperation;
    std::fill(changed.begin(), changed.end(), 0);
  }
  std::vector<std::string> Changed() const {
    std::vector<std::string> out;
    for (int i = 0; i < VELK_CHANGED_ENTRIES && changed[(size_t)i * VELK_CHANGED_ENTRY_BYTES] != '\0'; i++)
      out.push_back(&changed[(size_t)i * VELK_CHANGED_ENTRY_BYTES]);
    return out;
  }
  std::string Code(const _job* j) const { return std::string(j->JOBCODE); }
  // 47-byte code slots of a selection.
  static std::vector<char> Codes(const std::vector<_job*>& jobs) {
    std::vector<char> out(jobs.size() * 47, 0);
    for (size_t i = 0; i < jobs.size(); i++) memcpy(&out[i * 47], jobs[i]->JOBCODE, strnlen(jobs[i]->JOBCODE, 46));
    return out;
  }
  __time64_t Minutes(long long n) const { return tStart + n * 60; }

  // Every assigned job has its manufacturing entries at JOBSTART and JOBEND on its main
  // resource and an interval within the period; an unassigned job has no entries; every
  // RESOURCEPLAN row of a job belongs to an assigned job; every time line keeps its rules
  // (stacking allowed); the operations stay on their own machines, each at most once.
  std::string CheckEdited(bool bOwnMachines = true) {
    std::ostringstream out;
    std::map<std::string, std::string> main = MainResources();
    std::map<std::string, const _job*> byCode;
    for (int i = 0; i < host.Count<_job>(); i++) byCode[host.Rows<_job>()[i].JOBCODE] = &host.Rows<_job>()[i];
    std::map<std::string, int> entries;
    for (int i = 0; i < host.Count<_resourceplan>(); i++) {
      const _resourceplan& r = host.Rows<_resourceplan>()[i];
      if (r.TYPE[0] != 'M') continue;
      auto it = byCode.find(r.JOBCODE);
      if (it == byCode.end()) {
        out << "entry of unknown job " << r.JOBCODE << "; ";
        continue;
      }
      const _job* j = it->second;
      if (j->ASSIGNFLAG[0] != '1') out << "entry of unassigned " << r.JOBCODE << "; ";
      if (main[r.JOBCODE] != r.RESCODE) out << r.JOBCODE << " entry on " << r.RESCODE << "; ";
      if (r.STATUS[0] == 'S' && r.RESDATETIME == j->JOBSTART) entries[r.JOBCODE] |= 1;
      if (r.STATUS[0] == 'E' && r.RESDATETIME == j->JOBEND) entries[r.JOBCODE] |= 2;
    }
    for (auto& kv : byCode) {
      const _job* j = kv.second;
      if (j->ASSIGNFLAG[0] != '1') continue;
      if (entries[kv.first] != 3) out << kv.first << " entries do not match its times; ";
      if (!(j->JOBSTART < j->JOBEND) || j->JOBSTART < tStart || j->JOBEND > tEnd) out << kv.first << " times " << (j->JOBSTART - tStart) << ".." << (j->JOBEND - tStart) << "; ";
      for (int o = 0; o < inst.nMachines && bOwnMachines; o++)
        for (int k = 0; k < inst.nJobs; k++)
          if (JsItemCode(k, o) == j->ITEMCODE && main[kv.first] != JsMachineCode(inst.jobs[(size_t)k][(size_t)o].machine))
            out << kv.first << " on another machine; ";
    }
    CVelkPlan check;
    check.AttachMasterHeader(host.Master());
    check.AttachPlanHeader(host.Plan());
    check.NewIndex();
    check.LoadResourcePlans();
    for (auto& kv : check.m_mapTimeline) {
      std::string r = TlCheck(*kv.second, false);
      if (!r.empty()) out << kv.first << ": " << r;
    }
    return out.str();
  }
  // No two manufacturing intervals overlap on a machine.
  std::string Overlaps() {
    std::string err;
    std::vector<JsPlaced> placed = Placed(&err);
    std::ostringstream out;
    for (size_t a = 0; a < placed.size(); a++)
      for (size_t b = a + 1; b < placed.size(); b++)
        if (placed[a].machine == placed[b].machine && placed[a].start < placed[b].end && placed[b].start < placed[a].end)
          out << placed[a].job << "/" << placed[a].op << " x " << placed[b].job << "/" << placed[b].op << "; ";
    return out.str();
  }
};
