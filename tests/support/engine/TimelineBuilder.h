// TimelineBuilder.h - resource time lines for scheduling tests, written as compact text, and
// the invariant checker that every scheduling test can run over the lines it leaves.
//
// Text: items separated by ";", times "hh:mm" or "hh:mm:ss" from the base time T0 (hours may
// pass 24):
//   "W 08:00-12:00 c2"          a working period of capacity 2 (c1 when no "c" is given)
//   "F 12:00-13:00"             a filler period (capacity 1/64)
//   "M J1 09:00-10:00 q1"       a job's interval of entry type M (or S, L, N, R, T) with its
//   "M J2 11:00-12:00,13:00-14:00"  quantity; several intervals give the U and R entries
// The rows are put in time-line order with their running totals, appended to RESOURCEPLAN,
// and the jobs they name are added to JOB unless present.
#pragma once

#include <math.h>
#include <stdlib.h>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "FakeHost.h"
#include "VelkPlan.h"

const __time64_t TL_T0 = 1700006400;  // base time of the texts

// "hh:mm[:ss]" as a time from TL_T0.
inline __time64_t TlTime(const std::string& text) {
  int h = 0, m = 0, s = 0;
  sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s);
  return TL_T0 + h * 3600 + m * 60 + s;
}

inline std::vector<_resourceplan> TlRows(const char* res, const char* text, std::vector<std::string>* pJobs) {
  std::vector<_resourceplan> rows;
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ';')) {
    std::stringstream words(item);
    std::string type, word, job;
    if (!(words >> type)) continue;
    if (type != "W" && type != "F") words >> job;
    std::string spans;
    words >> spans;
    double q = type == "F" ? 0.015625 : 1.0;
    while (words >> word)
      if (word[0] == 'c' || word[0] == 'q') q = atof(word.c_str() + 1);
    std::vector<__time64_t> times;
    std::stringstream pieces(spans);
    std::string piece;
    while (std::getline(pieces, piece, ',')) {
      size_t dash = piece.find('-');
      times.push_back(TlTime(piece.substr(0, dash)));
      times.push_back(TlTime(piece.substr(dash + 1)));
    }
    bool bPeriod = type == "W" || type == "F";
    for (size_t i = 0; i < times.size(); i++) {
      _resourceplan r = {};
      FH_SET(r.TYPE, bPeriod ? "W" : type.c_str());
      const char* status = i == 0 ? "S" : i + 1 == times.size() ? "E" : i % 2 ? "U" : "R";
      FH_SET(r.STATUS, bPeriod ? (i % 2 ? "E" : "S") : status);
      FH_SET(r.RESCODE, res);
      FH_SET(r.JOBCODE, job.c_str());
      r.RESDATETIME = times[i];
      r.RESQTY = bPeriod ? (i % 2 ? -q : q) : (i % 2 ? q : -q);
      r.RESPOS = -1;
      rows.push_back(r);
    }
    if (!bPeriod && pJobs && std::find(pJobs->begin(), pJobs->end(), job) == pJobs->end()) pJobs->push_back(job);
  }
  std::stable_sort(rows.begin(), rows.end(), TimelineEntryLess);
  double total = 0;
  for (_resourceplan& r : rows) r.TOTALQTY = total += r.RESQTY;
  return rows;
}

// Appends a resource's rows (and its jobs) to the host tables.
inline void TlAddToHost(CFakeHost& host, const char* res, const char* text) {
  std::vector<std::string> jobs;
  for (const _resourceplan& r : TlRows(res, text, &jobs)) host.Add(r);
  for (const std::string& code : jobs) {
    bool bFound = false;
    for (int i = 0; i < host.Count<_job>(); i++) bFound |= code == host.Rows<_job>()[i].JOBCODE;
    if (bFound) continue;
    _job j = {};
    FH_SET(j.JOBCODE, code.c_str());
    FH_SET(j.ITEMCODE, "I");
    FH_SET(j.FIXEDFLAG, "U");
    FH_SET(j.ASSIGNFLAG, "1");
    j.QTY = 1;
    host.Add(j);
  }
}

// Invariants of a time line; "" when all hold, else the first violations found.
//   order rule; TOTALQTY is the running total; "W" entries alternate S, E from a first "W" "S"
//   to a last "W" "E"; job entries lie inside working periods; each job's entries of one type
//   run S (U R)* E in order; with bConstrained no free capacity below 0.
inline std::string TlCheck(const CTimeline& line, bool bConstrained) {
  std::ostringstream out;
  double total = 0;
  bool bOpen = false;
  std::map<std::string, char> last;  // job + type -> status of its last entry
  for (size_t i = 0; i < line.size(); i++) {
    const _resourceplan& r = line[i]->rec;
    if (i > 0 && TimelineEntryLess(r, line[i - 1]->rec)) out << "order@" << i << " ";
    total += r.RESQTY;
    if (fabs(r.TOTALQTY - total) > 1e-6) out << "total@" << i << " ";
    if (bConstrained && r.TOTALQTY < -1e-6) out << "negative@" << i << " ";
    if (r.TYPE[0] == 'W') {
      bool bStart = r.STATUS[0] == 'S';
      if (bStart == bOpen) out << "alternation@" << i << " ";
      bOpen = bStart;
      continue;
    }
    if (!bOpen) out << "outside@" << i << " ";
    std::string key = std::string(r.JOBCODE) + "/" + r.TYPE;
    char prev = last.count(key) ? last[key] : 'E';
    char s = r.STATUS[0];
    bool ok = (s == 'S' && prev == 'E') || (s == 'U' && (prev == 'S' || prev == 'R')) || (s == 'R' && prev == 'U') ||
              (s == 'E' && (prev == 'S' || prev == 'R'));
    if (!ok) out << "status@" << i << " ";
    last[key] = s;
  }
  if (!line.empty() && (line.front()->rec.TYPE[0] != 'W' || line.back()->rec.TYPE[0] != 'W' || bOpen))
    out << "ends ";
  for (auto& kv : last)
    if (kv.second != 'E') out << "unfinished:" << kv.first << " ";
  return out.str();
}
