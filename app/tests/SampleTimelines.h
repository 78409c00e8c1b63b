// The planned sample's time lines as the engine reads them, checked by the engine tests'
// time-line rules: one line per resource from RESOURCEPLAN.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "CQVelkd.h"
#include "TimelineBuilder.h"

// Problems of every resource's time line ("" when none), one line per resource with any.
inline std::string SampleTimelineProblems(CQShmTable<_resourceplan>& plan) {
  std::map<std::string, CTimeline> lines;
  std::vector<CTimelineEntry> entries(static_cast<size_t>(plan.GetCount()));
  for (int i = 0; i < plan.GetCount(); ++i) {
    entries[i].rec = *plan.GetAt(i);
    entries[i].nJobLink = 0;
    entries[i].bNew = 0;
    lines[entries[i].rec.RESCODE].push_back(&entries[i]);
  }
  std::string problems;
  for (auto& kv : lines) {
    const std::string s = TlCheck(kv.second, false);
    if (!s.empty()) problems += kv.first + ": " + s + "\n";
  }
  return problems;
}
