// PlanCheck.cpp - the plan-validity check of PlanCheck.h, from the tables and the rules only.
#include "PlanCheck.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <set>

namespace {

// Nominal day length. A local day can be shorter or longer where clocks change, so walks from
// midnight to midnight use NextDay; this constant serves shifts that run past midnight, range
// margins and a fallback.
const __time64_t kDay = 86400;

// The table fields are fixed-width arrays. strnlen stops at the array size, so a field filled to
// its last byte without a terminator still reads correctly.
template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

std::string Stamp(__time64_t t) {
  struct tm tm = {};
  // A time that cannot be converted is printed as its raw second count, so the message about it
  // still shows the value.
  if (_localtime64_s(&tm, &t) != 0) return std::to_string(static_cast<long long>(t));
  char sz[32];
  strftime(sz, sizeof sz, "%Y/%m/%d %H:%M:%S", &tm);
  return sz;
}

std::string Number(double d) {
  char sz[64];
  snprintf(sz, sizeof sz, "%.6g", d);
  return sz;
}

__time64_t Midnight(__time64_t t) {
  struct tm tm = {};
  if (_localtime64_s(&tm, &t) != 0) return t;
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  // -1 lets _mktime64 work out whether summer time applies at midnight itself, instead of carrying
  // over the flag that held at t.
  tm.tm_isdst = -1;
  return _mktime64(&tm);
}

__time64_t NextDay(__time64_t day) {
  struct tm tm = {};
  if (_localtime64_s(&tm, &day) != 0) return day + kDay;
  // _mktime64 normalises the date, so January 31 plus one becomes January 32 and comes back as
  // February 1.
  tm.tm_mday += 1;
  tm.tm_isdst = -1;
  return _mktime64(&tm);
}

// 1 Sunday to 7 Saturday.
int Weekday(__time64_t t) {
  struct tm tm = {};
  // tm_wday counts from 0 for Sunday, hence the + 1. A failed conversion gives 0, which is the
  // number of no named weekday.
  return _localtime64_s(&tm, &t) == 0 ? tm.tm_wday + 1 : 0;
}

// The weekday names of the calendar rows, 1 Sunday to 7 Saturday; 0 for any other text.
int WeekdayNumber(const std::string& text) {
  static const char* const names[] = {"日", "月", "火", "水", "木", "金", "土"};
  for (int i = 0; i < 7; i++)
    if (text == names[i]) return i + 1;
  return 0;
}

// "HH:MM[:SS]" as seconds from midnight.
int DaySeconds(const std::string& text) {
  int h = 0, m = 0, s = 0;
  // Parts that are not there keep their 0: "08:30" gives 30600 and empty text gives 0. Nothing
  // wraps, so "24:00" gives 86400.
  sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s);
  return h * 3600 + m * 60 + s;
}

// Working capacity of one resource as a step profile: each key starts a stretch of the
// value's capacity, which lasts to the next key; 0 before the first key.
class CProfile {
public:
  double At(__time64_t t) const {
    // upper_bound finds the first step after t, so the one before it covers t, and a step starting
    // exactly at t already counts. With steps 100:1 and 200:0, At gives 0 at 99, 1 at 100 and 199,
    // and 0 at 200.
    auto it = m_steps.upper_bound(t);
    return it == m_steps.begin() ? 0 : std::prev(it)->second;
  }
  // Overlapping additions sum up: [0,100) and [50,150) with 1 each leave 1, then 2 from 50, 1 from
  // 100 and 0 from 150. An empty or reversed stretch is ignored.
  void Add(__time64_t s, __time64_t e, double q) {
    if (e <= s) return;
    // Both ends need a key before any value changes. The key at e keeps the capacity in force
    // before the addition, and its presence is what ends the loop below before the end of the map.
    Split(s), Split(e);
    for (auto it = m_steps.find(s); it->first < e; ++it) it->second += q;
  }
  // Replaces whatever capacity the stretch had instead of adding to it, so the last call wins
  // where calls overlap. A quantity of zero or less closes the stretch.
  void Set(__time64_t s, __time64_t e, double q) {
    if (e <= s) return;
    Split(s), Split(e);
    for (auto it = m_steps.find(s); it->first < e; ++it) it->second = q > 0 ? q : 0;
  }
  // Working time in [s, e): seconds with capacity, or, weighted, seconds x capacity; the
  // highest capacity met goes to *pMax.
  double Working(__time64_t s, __time64_t e, bool weighted, double* pMax = nullptr) const {
    double sum = 0, most = 0;
    __time64_t t = s;
    // Throughout the loop, cap is the capacity at t and it is the next step after t. With steps
    // 0:2, 100:0, 200:1 and 300:0, the range 50 to 250 holds 50 + 50 = 100 working seconds, 2 x 50
    // + 1 x 50 = 150 weighted, and a highest capacity of 2.
    auto it = m_steps.upper_bound(s);
    double cap = At(s);
    while (t < e) {
      // After the last step its capacity holds on to e, so the walk ends there in one stride.
      __time64_t next = it == m_steps.end() ? e : std::min(e, it->first);
      if (cap > 0) {
        sum += static_cast<double>(next - t) * (weighted ? cap : 1.0);
        most = std::max(most, cap);
      }
      t = next;
      if (it != m_steps.end()) cap = it++->second;
    }
    if (pMax) *pMax = most;
    return sum;
  }
  // The moment at which `seconds` of working time from t have passed (t itself for none).
  __time64_t WorkingForward(__time64_t t, long long seconds) const {
    // Only whether there is capacity matters here, not how much. With steps 0:1, 100:0, 200:1 and
    // 300:0, 80 seconds from 50 use 50 up to 100, skip the gap and end at 230.
    auto it = m_steps.upper_bound(t);
    double cap = At(t);
    while (seconds > 0) {
      // Beyond the last step nothing changes any more. Without capacity no further working time
      // can pass, so the walk stops at that step instead of looping for ever.
      if (it == m_steps.end()) return cap > 0 ? t + seconds : t;
      if (cap > 0) {
        long long room = it->first - t;
        // Time that runs out exactly at the end of a working stretch gives that end, not the start
        // of the next stretch.
        if (room >= seconds) return t + seconds;
        seconds -= room;
      }
      t = it->first;
      cap = it++->second;
    }
    return t;
  }
  const std::map<__time64_t, double>& Steps() const { return m_steps; }

private:
  // The new key takes the capacity already in force at t, so a split on its own changes no answer
  // of At.
  void Split(__time64_t t) {
    if (m_steps.count(t) == 0) m_steps[t] = At(t);
  }
  std::map<__time64_t, double> m_steps;
};

// One shift on one weekday of the weekly pattern. An end not after the start means the shift runs
// into the next day, so 00:00 to 00:00 is a full day.
struct BaseEntry {
  int weekday;
  std::string shift;
  int start, end;  // seconds from midnight
  double qty;
};

// One detailed calendar entry in absolute times. day is the local midnight of the day it is filed
// under, which can be the day before its start when the shift begins before the day separator. An
// empty shift marks a plain time span.
struct DetailEntry {
  __time64_t day, start, end;
  std::string shift;
  double qty;
};

// Runs the rules over indexes of the input tables and collects problems as text instead of
// stopping at the first. CheckJob judges each job alone and records in m_state how far it got;
// later checks read that state and leave out jobs that lack what they need. Calendars are built on
// first use and shared by the duration, capacity and order rules. Run does not clear earlier
// problems, so one instance serves one run.
class CChecker {
public:
  // The indexes hold pointers into the input, which must outlive the checker and stay unchanged.
  // For a repeated resource, item or lot key the last row wins, while m_rows keeps table order
  // because the first row of a job is its main resource.
  explicit CChecker(const PlanCheckInput& in) : m_in(in) {
    for (size_t i = 0; i < in.resources.size(); i++) m_resource[Text(in.resources[i].RESCODE)] = &in.resources[i];
    for (const _item& it : in.items) m_item[Text(it.ITEMCODE)] = &it;
    for (const _order& o : in.orders) m_order.emplace(Text(o.LOTCODE), &o);
    for (const _lot& l : in.lots) m_lot[LotKey(Text(l.LOTCODE), l.LOTNUMBER)] = &l;
    for (const _assignresource& a : in.assigned) m_rows[Text(a.JOBCODE)].push_back(&a);
    for (const _ability& a : in.abilities) m_abilities[Text(a.ITEMCODE)].push_back(&a);
    for (const _composition& c : in.compositions) m_link[Text(c.OUTITEMCODE) + "$" + Text(c.INITEMCODE)].push_back(&c);
    // The separator has to be known before the jobs are grouped, since Prefix cuts the job codes
    // at it.
    m_sep = Param("KP_JOBSEPSTR", ":");
    if (m_sep.empty()) m_sep = ":";
    for (size_t i = 0; i < in.jobs.size(); i++) m_group[Prefix(Text(in.jobs[i].JOBCODE))].push_back(i);
    m_rate = atof(Param("KP_PRODUCTIONRATE", "100").c_str());
    // atof gives 0 for text that is no number, and CapabilityTime divides by the rate, so anything
    // not positive falls back to 100 percent.
    if (m_rate <= 0) m_rate = 100;
    // With the parameter at 0, capacity is checked on every resource row; otherwise only on rows
    // flagged "Y".
    m_bAllConstrained = atoi(Param("KP_RESCNDENB", "0").c_str()) == 0;
    // Working time is built over the period and over the jobs, so that a job outside the
    // period breaks that rule alone; up to a year either side, whatever times a job holds.
    m_tCalendarStart = in.tPlanStart;
    m_tCalendarEnd = in.tPlanEnd;
    for (const _job& j : in.jobs) {
      // Times of zero or less count as not set and do not stretch the range.
      if (j.JOBSTART > 0) m_tCalendarStart = std::min(m_tCalendarStart, j.JOBSTART);
      if (j.JOBEND > 0) m_tCalendarEnd = std::max(m_tCalendarEnd, j.JOBEND);
    }
    m_tCalendarStart = Midnight(std::max(m_tCalendarStart, in.tPlanStart - 366 * kDay));
    // The range is rounded out to whole local days: a last end at 18:00 on the 10th moves it to
    // the midnight that opens the 11th.
    m_tCalendarEnd = NextDay(Midnight(std::min(m_tCalendarEnd, in.tPlanEnd + 366 * kDay)));
  }

  std::vector<PlanProblem> Run() {
    m_state.assign(m_in.jobs.size(), JobState());
    // This pass must finish for all jobs first, because the capacity, order, lot and time-line
    // checks read the state of other jobs, such as a parent later in the table.
    for (size_t i = 0; i < m_in.jobs.size(); i++) CheckJob(i);
    CheckCapacity();
    for (size_t i = 0; i < m_in.jobs.size(); i++) CheckOrder(i);
    CheckLots();
    // Time lines are optional input; without any, the rule is skipped rather than reported for
    // every job.
    if (!m_in.timelines.empty()) CheckTimelines();
    return m_problems;
  }

private:
  // Test judged, not the pointers: CheckResources also fills them for a job whose sub-resource
  // rows are wrong, and such a job stays unjudged.
  struct JobState {
    bool placed = false;                 // P1 holds and the job has times
    bool judged = false;                 // P2 holds too: main resource and capability known
    const _resource* main = nullptr;
    const _assignresource* mainRow = nullptr;
    const _ability* ability = nullptr;
  };

  static std::string LotKey(const std::string& code, int number) { return code + "$" + std::to_string(number); }

  // A parameter that is present but empty counts as absent and gives the default.
  std::string Param(const char* name, const char* dflt) const {
    auto it = m_in.params.find(name);
    return it == m_in.params.end() || it->second.empty() ? dflt : it->second;
  }

  std::string Prefix(const std::string& code) const {
    // Cuts at the last separator, so jobs that differ only in the final number share a group: with
    // ":" the code "L:001:10" gives "L:001". A code without separator is its own group.
    size_t n = code.rfind(m_sep);
    return n == std::string::npos ? code : code.substr(0, n);
  }

  void Report(const char* rule, const std::string& text) { m_problems.push_back({rule, text}); }

  std::string JobName(const _job& j) const { return "job " + Text(j.JOBCODE); }

  const _resource* FindResource(const std::string& code) const {
    auto it = m_resource.find(code);
    return it == m_resource.end() ? nullptr : it->second;
  }

  // The resources a calendar row names: all for "*", the resource of that code, else the
  // members of the group of that code.
  bool Names(const std::string& code, const _resource& r) const {
    if (code == "*") return true;
    if (m_resource.count(code)) return code == Text(r.RESCODE);
    return code == Text(r.RESGROUPCODE);
  }

  // A shift code is tried first and a shift group only when no shift has that code. An empty
  // result makes the calendar row contribute nothing.
  std::vector<const _shifts*> ShiftsOf(const std::string& code) const {
    std::vector<const _shifts*> out;
    for (const _shifts& s : m_in.shifts)
      if (Text(s.SHIFTCODE) == code) out.push_back(&s);
    if (out.empty())
      for (const _shifts& s : m_in.shifts)
        if (Text(s.SHIFTGROUPCODE) == code) out.push_back(&s);
    return out;
  }

  // Cuts the stretch [s, e) to [lo, hi). Stretches that merely touch the limits do not overlap;
  // they give false and leave s and e as they were.
  static bool Clip(__time64_t& s, __time64_t& e, __time64_t lo, __time64_t hi) {
    if (e <= lo || s >= hi) return false;
    s = std::max(s, lo);
    e = std::min(e, hi);
    return true;
  }

  static bool ClipToOperation(const _resource& r, __time64_t& s, __time64_t& e) {
    // The operating dates limit a resource only when an end is set and lies after the start;
    // otherwise the times pass unchanged.
    if (r.RESENDDATETIME <= 0 || r.RESENDDATETIME <= r.RESSTARTDATETIME) return true;
    return Clip(s, e, r.RESSTARTDATETIME, r.RESENDDATETIME);
  }

  // The working time of a resource over the planning period, from its calendar rows.
  const CProfile& Calendar(const _resource& r) {
    const std::string code = Text(r.RESCODE);
    auto found = m_calendars.find(code);
    if (found != m_calendars.end()) return found->second;
    // References into a std::map stay valid when other keys are added, so callers can keep a
    // returned calendar while further ones are built.
    CProfile& prof = m_calendars[code];
    // A shift that starts before this time of day belongs to the day before. With 06:00, a shift
    // from 02:00 to 05:00 filed under Monday is worked on Tuesday morning.
    const int sep = DaySeconds(Param("KP_TIMEBKTDATESEP", "00:00:00"));
    // "0" lets one detailed shift entry replace the day's whole weekly pattern, "1" replaces only
    // the same shift, and with other values both add up.
    const std::string mode = Param("KP_OPTIONCALMODE", "0");
    const __time64_t calStart = m_tCalendarStart, calEnd = m_tCalendarEnd;

    std::vector<BaseEntry> base;
    for (const _basecalendar& b : m_in.baseCalendar) {
      if (!Names(Text(b.RESCODE), r)) continue;
      int first = WeekdayNumber(Text(b.STARTDAYOFWEEK)), last = WeekdayNumber(Text(b.ENDDAYOFWEEK));
      // A range that wraps past Saturday is extended and folded back below. Saturday to Monday is
      // 7 to 2, so last becomes 9, and n % 8 + n / 8 turns 7, 8, 9 into 7, 1, 2.
      if (last < first) last += 7;
      for (const _shifts* s : ShiftsOf(Text(b.SHIFTCODE)))
        for (int n = first; n <= last; n++)
          base.push_back({n % 8 + n / 8, Text(s->SHIFTCODE), DaySeconds(Text(s->SHIFTSTARTTIME)),
                          DaySeconds(Text(s->SHIFTENDTIME)), b.QTY});
    }
    std::vector<DetailEntry> details;
    for (const _optioncalendar& o : m_in.optionCalendar) {
      if (!Names(Text(o.RESCODE), r)) continue;
      const __time64_t d0 = Midnight(o.STARTDATETIME);
      // A row without shift code gives one stretch with its own start and end, however many days
      // that covers; it is applied in the last pass.
      if (o.SHIFTCODE[0] == '\0') {
        details.push_back({d0, o.STARTDATETIME, o.ENDDATETIME, "", o.QTY});
        continue;
      }
      const std::vector<const _shifts*> shifts = ShiftsOf(Text(o.SHIFTCODE));
      // Only the days of the calendar's range can matter, however far the row reaches.
      const __time64_t last = std::min(Midnight(o.ENDDATETIME), calEnd);
      // Starting up to two days before the range keeps shift entries of no capacity that begin
      // earlier and reach into it; the last pass needs them.
      for (__time64_t d = std::max(d0, Midnight(calStart) - 2 * kDay); d <= last; d = NextDay(d))
        for (const _shifts* s : shifts) {
          const int ss = DaySeconds(Text(s->SHIFTSTARTTIME)), es = DaySeconds(Text(s->SHIFTENDTIME));
          __time64_t start = d + ss;
          if (ss < sep) start += kDay;
          // The end is set on the date of the already moved start. A shift from 22:00 to 05:00
          // then has its end before its start and gets one day more, ending at 05:00 the next
          // morning.
          __time64_t end = Midnight(start) + es;
          if (start > end) end += kDay;
          details.push_back({d, start, end, Text(s->SHIFTCODE), o.QTY});
        }
    }
    // Day by day: the day's shift entries of the detailed calendar, and the weekly pattern
    // unless those replace it.
    for (__time64_t day = Midnight(calStart); day <= calEnd; day = NextDay(day)) {
      bool found = false;
      std::set<std::string> codes;
      for (DetailEntry& d : details) {
        if (d.shift.empty() || d.day != day) continue;
        __time64_t s = d.start, e = d.end;
        // Equal start and end mean a full day here, so the entry becomes 24 hours long.
        if (s >= e) e += kDay;
        if (!Clip(s, e, calStart, calEnd) || !ClipToOperation(r, s, e)) continue;
        if (d.qty > 0) prof.Add(s, e, d.qty);
        // The last pass reads these times again. For a 00:00 to 00:00 shift of no capacity it
        // would otherwise see an empty stretch, which Set ignores, and the day would stay open.
        d.start = s, d.end = e;
        // Entries of no capacity count as found too. In mode "0" a single one therefore drops the
        // weekly pattern and makes the day free.
        found = true;
        codes.insert(d.shift);
      }
      if (mode == "0" && found) continue;
      for (const BaseEntry& b : base) {
        if (b.weekday != Weekday(day) || (mode == "1" && codes.count(b.shift))) continue;
        __time64_t s = day + b.start, e = day + b.end;
        if (b.start < sep) s += kDay, e += kDay;
        if (s >= e) e += kDay;
        if (!ClipToOperation(r, s, e)) continue;
        if (b.qty > 0) prof.Add(s, e, b.qty);
      }
    }
    // Entries without shift, and those that take capacity away, override what is there.
    for (const DetailEntry& d : details) {
      // Shift entries with capacity were added in the day loop, and putting them through Set as
      // well would wipe out what other shifts added. Where the remaining entries overlap, the
      // later row wins.
      if (!d.shift.empty() && d.qty > 0) continue;
      __time64_t s = d.start, e = d.end;
      if (!Clip(s, e, calStart, calEnd) || !ClipToOperation(r, s, e)) continue;
      prof.Set(s, e, d.qty);
    }
    return prof;
  }

  // The capability row of an item on a resource in a combination: the resource's own, its
  // group's, then the same for the item's group.
  const _ability* FindAbility(const std::string& item, const _resource& r, int combi) const {
    // The most specific row wins because the item comes before its group and, for each of them,
    // the resource before its group. The combination must match exactly at every step.
    std::vector<std::string> items = {item};
    auto it = m_item.find(item);
    if (it != m_item.end() && it->second->ITEMGROUPCODE[0] != '\0') items.push_back(Text(it->second->ITEMGROUPCODE));
    for (const std::string& code : items)
      for (const std::string& res : {Text(r.RESCODE), Text(r.RESGROUPCODE)}) {
        // A resource without a group has an empty code here, which must not match a capability row
        // with a blank resource code.
        if (res.empty()) continue;
        for (const _ability* a : AbilitiesOf(code))
          if (a->RESCOMBI == combi && Text(a->RESCODE) == res) return a;
      }
    return nullptr;
  }

  const std::vector<const _ability*>& AbilitiesOf(const std::string& item) const {
    // Unknown items share one empty list, so callers can loop over the result without testing for
    // absence.
    static const std::vector<const _ability*> none;
    auto it = m_abilities.find(item);
    return it == m_abilities.end() ? none : it->second;
  }

  bool HasCombination(const std::string& item, int combi) const {
    for (const _ability* a : AbilitiesOf(item))
      if (a->RESCOMBI == combi) return true;
    return false;
  }

  // Manufacturing seconds of a quantity on a capability row; -1 when the row is unusable.
  long long CapabilityTime(const _ability& a, double qty, bool typeF) const {
    // The checks come first because the capacity and the production factor are used as divisors
    // further down.
    if (a.CAPACITY <= 0 || a.REQUESTQTY <= 0 || a.PRODUCTIONFACTOR <= 0) return -1;
    std::string unit = Text(a.UNIT);
    for (char& c : unit) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (unit.empty()) return -1;
    auto perUnit = [](char c) { return c == 'D' ? 86400.0 : c == 'H' ? 3600.0 : c == 'M' ? 60.0 : c == 'S' ? 1.0 : 0.0; };
    double t;
    // A unit starting with "P" is a rate whose third letter gives the time. "P/H" with capacity
    // 120 is 3600 / 120 = 30 seconds a piece, so 300 seconds for 10. Other units are a time
    // directly: "M" with capacity 5 is 300 seconds.
    if (unit[0] == 'P')
      t = unit.size() > 2 && perUnit(unit[2]) > 0 ? perUnit(unit[2]) / a.CAPACITY : 0;
    else
      t = perUnit(unit[0]) * a.CAPACITY;
    if (t <= 0) return -1;
    // A slash makes the time count per piece; without one it is fixed for the job whatever its
    // quantity. Type F resources work by amount, so a fixed time is unusable for them.
    if (unit.size() > 1 && unit[1] == '/')
      t *= qty;
    else if (typeF)
      return -1;
    // Both factors are percentages that divide: 300 seconds at a production factor of 50 and a
    // rate of 100 become 600.
    double time = t * 100.0 / a.PRODUCTIONFACTOR * 100.0 / m_rate;
    std::string least = Text(a.MINIMUMCAPACITY);
    for (char& c : least) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (!least.empty() && perUnit(least[0]) > 0) {
      // The field is a unit letter and a number, so "M5" is 300 seconds. It is added to the time,
      // not used as a lower limit, and type F resources take no such addition.
      const double v = perUnit(least[0]) * atof(least.c_str() + 1);
      if (v != -999999.9 && !(typeF && v != 0)) time += v;
    }
    // Rounds to the nearest second, caps at the largest 32-bit signed value before the cast, and
    // gives at least one second, so a job worth 0.2 seconds lasts 1.
    return std::max(1LL, static_cast<long long>(std::min(time + 0.5, 2147483647.0)));
  }

  // The number starts after the first character of the field, so "X100" gives 100; an empty field
  // is combination 0.
  static int Combination(const _assignresource& a) { return a.RESERVE1[0] ? atoi(a.RESERVE1 + 1) : 0; }

  // Each early return leaves the job unplaced or unjudged, and that is how the later checks know
  // to pass over it.
  void CheckJob(size_t i) {
    const _job& j = m_in.jobs[i];
    JobState& st = m_state[i];
    const std::string name = JobName(j);
    auto lot = m_lot.find(LotKey(Text(j.LOTCODE), j.LOTNUMBER));
    if (lot == m_lot.end()) {
      char sz[64];
      snprintf(sz, sizeof sz, "%s:%03d", Text(j.LOTCODE).c_str(), j.LOTNUMBER);
      Report("assigned", name + " belongs to no lot [" + sz + "]");
      return;
    }
    // Jobs of a lot that is not enabled may stay off the plan without a report, but once placed
    // they are checked like any other.
    const bool enabled = strcmp(lot->second->ENABLEDLOT, "Y") == 0;
    if (strcmp(j.ASSIGNFLAG, "1") != 0) {
      // A job of no quantity has nothing to make and may stay off the plan.
      if (enabled && j.QTY > 0) Report("assigned", name + " is not placed (ASSIGNFLAG [" + Text(j.ASSIGNFLAG) + "])");
      return;
    }
    if (j.JOBEND <= j.JOBSTART) {
      Report("assigned", name + " ends [" + Stamp(j.JOBEND) + "] not after its start [" + Stamp(j.JOBSTART) + "]");
      return;
    }
    // Set before the period test, so a job outside the period still goes through the remaining
    // rules.
    st.placed = true;
    if (j.JOBSTART < m_in.tPlanStart || j.JOBEND > m_in.tPlanEnd)
      Report("period", name + " [" + Stamp(j.JOBSTART) + " - " + Stamp(j.JOBEND) + "] lies outside the planning period [" +
                           Stamp(m_in.tPlanStart) + " - " + Stamp(m_in.tPlanEnd) + "]");
    if (!CheckResources(j, st)) return;
    // Set before the duration is compared: a job with a wrong time still occupies its resource and
    // has to count in the capacity check.
    st.judged = true;
    const bool typeF = st.main->RESTYPE[0] == 'F';
    const std::string res = Text(st.main->RESCODE);
    const long long t = CapabilityTime(*st.ability, j.QTY, typeF);
    if (t < 0) {
      Report("duration", name + ": the capability of [" + Text(j.ITEMCODE) + "] on [" + res + "] gives no time (unit [" +
                             Text(st.ability->UNIT) + "], capacity " + Number(st.ability->CAPACITY) + ")");
      return;
    }
    if (j.PRODUCTTIME != t)
      Report("duration", name + " on [" + res + "]: PRODUCTTIME " + std::to_string(j.PRODUCTTIME) +
                             " s, the capability gives " + std::to_string(t) + " s for " + Number(j.QTY));
    const CProfile& cal = Calendar(*st.main);
    if (cal.At(j.JOBSTART) <= 0)
      Report("calendar", name + " on [" + res + "] starts at " + Stamp(j.JOBSTART) + ", outside working time");
    // The end is exclusive, so the last second worked is the one before it. A job may end exactly
    // when the shift does.
    if (cal.At(j.JOBEND - 1) <= 0)
      Report("calendar", name + " on [" + res + "] ends at " + Stamp(j.JOBEND) + ", outside working time");
    double most = 0;
    const double worked = cal.Working(j.JOBSTART, j.JOBEND, typeF, &most);
    // Type F compares amounts, seconds times capacity against the time for the request quantity;
    // other types compare plain working seconds, so a break inside the job does not count.
    const double want = typeF ? static_cast<double>(t) * st.ability->REQUESTQTY : static_cast<double>(t);
    // Type F may miss by less than one second at the highest capacity, since ends fall on whole
    // seconds. An amount of 300 at capacity 8 needs 37.5 seconds; ending after 37 (296) or 38
    // (304) both pass. Other types work in whole seconds, so 0.5 demands equality.
    const double slack = typeF ? std::max(most, 1e-6) : 0.5;
    if (fabs(worked - want) >= slack)
      Report("calendar", name + " on [" + res + "] spans " + Number(worked) + (typeF ? " of amount" : " s") +
                             " of working time from " + Stamp(j.JOBSTART) + " to " + Stamp(j.JOBEND) + ", it needs " +
                             Number(want));
  }

  bool CheckResources(const _job& j, JobState& st) {
    const std::string name = JobName(j), item = Text(j.ITEMCODE);
    auto rows = m_rows.find(Text(j.JOBCODE));
    if (rows == m_rows.end()) {
      Report("resource", name + " has no resource row");
      return false;
    }
    // The first row in table order is the main resource and the rest are its sub-resources.
    // Reordering the rows of a job would change what is checked.
    const _assignresource& mainRow = *rows->second[0];
    const std::string code = Text(mainRow.RESCODE);
    const _resource* r = FindResource(code);
    if (r == nullptr) {
      Report("resource", name + ": its main resource [" + code + "] is no resource");
      return false;
    }
    if (r->RESTYPE[0] == 'S') {
      Report("resource", name + ": its main resource [" + code + "] is a sub-resource");
      return false;
    }
    if (Text(mainRow.RESTYPE) != Text(r->RESTYPE))
      Report("resource", name + ": its row on [" + code + "] says type [" + Text(mainRow.RESTYPE) + "], the resource is [" +
                             Text(r->RESTYPE) + "]");
    const int combi = Combination(mainRow);
    const _ability* a = FindAbility(item, *r, combi);
    if (a == nullptr) {
      Report("resource", name + ": [" + code + "] cannot make [" + item + "] (no capability in combination " +
                             std::to_string(combi) + ")");
      return false;
    }
    bool ok = true;
    // The row found may belong to the item group, and the sub-resource levels are then looked up
    // under that group.
    const std::string abilityItem = Text(a->ITEMCODE);
    std::set<int> levels;
    // Sub-resource levels are the combinations that follow the main one without a gap: rows for
    // 101 and 102 beside main combination 100 give two levels, and a missing 101 gives none.
    for (int k = 1; HasCombination(abilityItem, combi + k); k++) levels.insert(combi + k);
    std::map<int, int> seen;
    for (size_t n = 1; n < rows->second.size(); n++) {
      const _assignresource& sub = *rows->second[n];
      const int c = Combination(sub);
      const std::string subCode = Text(sub.RESCODE);
      const _resource* s = FindResource(subCode);
      if (!levels.count(c)) {
        Report("resource", name + ": row [" + subCode + "] of combination " + std::to_string(c) +
                               " is no sub-resource level of combination " + std::to_string(combi));
        ok = false;
      } else if (s == nullptr || s->RESTYPE[0] != 'S' || FindAbility(item, *s, c) == nullptr) {
        Report("resource", name + ": [" + subCode + "] is no sub-resource of [" + item + "] in combination " +
                               std::to_string(c));
        ok = false;
      }
      // Rows that were just reported count as well, so a wrong sub-resource on a valid level is
      // not also reported as a missing one.
      seen[c]++;
    }
    for (int c : levels)
      if (seen[c] != 1) {
        Report("resource", name + " holds " + std::to_string(seen[c]) + " sub-resources of combination " +
                               std::to_string(c) + ", it needs one");
        ok = false;
      }
    st.main = r;
    st.mainRow = &mainRow;
    st.ability = a;
    return ok;
  }

  bool Constrained(const _assignresource& row) const { return m_bAllConstrained || row.CONSTRAINRESQTY[0] == 'Y'; }

  struct Span {
    __time64_t s, e;
    size_t job;
  };

  // The stretches a job holds its main resource: manufacturing and its set-ups.
  std::vector<Span> Held(size_t i) const {
    const _job& j = m_in.jobs[i];
    std::vector<Span> out;
    out.reserve(3);
    out.push_back({j.JOBSTART, j.JOBEND, i});
    // A set-up counts only with a positive time and a stretch of its own; leftover times on a job
    // without set-up take no capacity.
    if (j.INTTIME > 0 && j.INTEND > j.INTSTART) out.push_back({j.INTSTART, j.INTEND, i});
    if (j.INTBTIME > 0 && j.INTBEND > j.INTBSTART) out.push_back({j.INTBSTART, j.INTBEND, i});
    return out;
  }

  void CheckCapacity() {
    // Main resources of types M and F do one job at a time whatever their calendar quantity, so
    // spans are compared pairwise; the rest is compared as summed load against capacity.
    std::map<std::string, std::vector<Span>> single;                                        // types M and F
    std::map<std::string, std::vector<std::pair<Span, double>>> shared;                      // other types
    for (size_t i = 0; i < m_in.jobs.size(); i++) {
      const JobState& st = m_state[i];
      if (!st.judged) continue;
      // A judged job is known to have resource rows, so at cannot throw here.
      const std::vector<const _assignresource*>& rows = m_rows.at(Text(m_in.jobs[i].JOBCODE));
      for (size_t n = 0; n < rows.size(); n++) {
        const _assignresource& row = *rows[n];
        if (!Constrained(row)) continue;
        const _resource* r = n == 0 ? st.main : FindResource(Text(row.RESCODE));
        if (r == nullptr) continue;
        if (n == 0 && (r->RESTYPE[0] == 'M' || r->RESTYPE[0] == 'F')) {
          for (const Span& s : Held(i)) single[Text(r->RESCODE)].push_back(s);
        } else {
          // Only the manufacturing time loads these resources, with the quantity from the row;
          // set-up stretches are left out.
          shared[Text(r->RESCODE)].push_back({{m_in.jobs[i].JOBSTART, m_in.jobs[i].JOBEND, i}, row.RESQTY});
        }
      }
    }
    for (auto& e : single) {
      std::vector<Span>& v = e.second;
      std::sort(v.begin(), v.end(), [](const Span& a, const Span& b) { return a.s < b.s || (a.s == b.s && a.e < b.e); });
      // last is the span that ends latest so far, not the previous one. With [0,100), [10,20) and
      // [50,60) it stays on the first, so both overlaps are found. Spans of one job, such as its
      // set-up and manufacturing, never clash with each other.
      size_t last = 0;
      for (size_t k = 1; k < v.size(); k++) {
        if (v[k].s < v[last].e && v[k].job != v[last].job) {
          const _job& a = m_in.jobs[v[last].job];
          const _job& b = m_in.jobs[v[k].job];
          Report("capacity", "jobs " + Text(a.JOBCODE) + " [" + Stamp(v[last].s) + " - " + Stamp(v[last].e) + "] and " +
                                 Text(b.JOBCODE) + " [" + Stamp(v[k].s) + " - " + Stamp(v[k].e) + "] overlap on [" +
                                 e.first + "]");
        }
        if (v[k].e > v[last].e) last = k;
      }
    }
    for (auto& e : shared) {
      // FindResource cannot fail here, since only codes of resources already found are used as
      // keys.
      const CProfile& cal = Calendar(*FindResource(e.first));
      std::map<__time64_t, double> delta;
      for (const auto& p : e.second) {
        // Changes at the same moment fall on one key, so a job that starts when another ends is
        // netted against it and does not count as overlap.
        delta[p.first.s] += p.second;
        delta[p.first.e] -= p.second;
      }
      // Adding zero at each calendar step creates a checkpoint there, so a drop in capacity from 2
      // to 1 in the middle of a job is noticed although the load does not change.
      for (const auto& k : cal.Steps()) delta[k.first] += 0;
      double load = 0;
      bool over = false;
      for (auto it = delta.begin(); it != delta.end(); ++it) {
        load += it->second;
        const double cap = cal.At(it->first);
        // Load outside working time is ignored, because jobs may span breaks. The small margin
        // absorbs rounding from adding and subtracting quantities.
        const bool now = cap > 0 && load > cap + 1e-9;
        // Reports only the moment an overload begins, not each later step inside it. A break in
        // working time ends the overload, so one that continues afterwards is reported again.
        if (now && !over) {
          std::string jobs;
          for (const auto& p : e.second)
            if (p.first.s <= it->first && it->first < p.first.e) jobs += " " + Text(m_in.jobs[p.first.job].JOBCODE);
          Report("capacity", "[" + e.first + "] carries " + Number(load) + " from " + Stamp(it->first) +
                                 ", above its working capacity " + Number(cap) + " (jobs" + jobs + ")");
        }
        over = now;
      }
    }
  }

  // The product-structure row by which the parent's item consumes the job's item.
  const _composition* Link(const _job& child, const _job& parent) const {
    std::string edition;
    auto o = m_order.find(Text(child.LOTCODE));
    if (o != m_order.end()) edition = Text(o->second->RESERVE1);
    const _composition* any = nullptr;
    auto rows = m_link.find(Text(parent.ITEMCODE) + "$" + Text(child.ITEMCODE));
    if (rows == m_link.end()) return nullptr;
    for (const _composition* c : rows->second) {
      const std::string e = Text(c->EDITIONCODE);
      // A row for all editions or for the order's own edition wins, whichever comes first in the
      // table; failing that, the first row of another edition is used.
      if (e.empty() || e == "*" || e == edition) return c;
      if (any == nullptr) any = c;
    }
    return any;
  }

  long long WaitSeconds(const _composition& c) const {
    const int unit = atoi(Param("KP_WAITTIMEUNIT", "0").c_str());
    // Unit 0 is hours, 2 is seconds and any other value minutes: an OVERLAPTIME of 2 gives 7200, 2
    // or 120 seconds.
    return static_cast<long long>(c.OVERLAPTIME) * (unit == 0 ? 3600 : unit == 2 ? 1 : 60);
  }

  void CheckOrder(size_t i) {
    const _job& j = m_in.jobs[i];
    if (!m_state[i].placed || j.PARENTJOBCODE[0] == '\0') return;
    auto group = m_group.find(Prefix(Text(j.PARENTJOBCODE)));
    if (group == m_group.end()) {
      Report("order", JobName(j) + " names parent [" + Text(j.PARENTJOBCODE) + "], which is no job");
      return;
    }
    // The job is held against each placed job in the group of its parent, not just the one named,
    // so a split parent is checked in all its parts.
    for (size_t p : group->second) {
      const _job& parent = m_in.jobs[p];
      if (!m_state[p].placed) continue;
      const _composition* c = Link(j, parent);
      if (c == nullptr) {
        Report("order", JobName(j) + ": no product-structure row makes [" + Text(parent.ITEMCODE) + "] of [" +
                            Text(j.ITEMCODE) + "]");
        continue;
      }
      // Only a structure row whose field starts with "1" sets a timing rule between the two jobs.
      if (c->RESERVE1[0] != '1') continue;
      const std::string kind = Text(c->OVERLAPMETHOD);
      const long long w = WaitSeconds(*c);
      const char mode = c->OVERLAPMODE[0];
      // Turns a feeder time into the earliest allowed time. Modes E and L let the wait run on the
      // clock, G and N count only working time on the parent's main resource and need that job
      // judged; in other cases no wait is added.
      auto bound = [&](__time64_t t0) -> __time64_t {
        if (w <= 0) return t0;
        if (mode == 'E' || mode == 'L') return t0 + w;
        if ((mode == 'G' || mode == 'N') && m_state[p].judged) return Calendar(*m_state[p].main).WorkingForward(t0, w);
        return t0;
      };
      struct Need {
        const char* what;
        __time64_t have, least;
      };
      // ES ties the parent's start to the feeder's end, EE end to end, SE both start to start and
      // end to end, and anything else start to start. With ES, a feeder ending at 10:00 and a
      // clock wait of 1800 seconds, the parent may start from 10:30.
      std::vector<Need> needs;
      if (kind == "ES") {
        needs.push_back({"starts", parent.JOBSTART, bound(j.JOBEND)});
      } else if (kind == "EE") {
        needs.push_back({"ends", parent.JOBEND, bound(j.JOBEND)});
      } else if (kind == "SE") {
        needs.push_back({"starts", parent.JOBSTART, bound(j.JOBSTART)});
        needs.push_back({"ends", parent.JOBEND, bound(j.JOBEND)});
      } else {
        needs.push_back({"starts", parent.JOBSTART, bound(j.JOBSTART)});
      }
      for (const Need& n : needs)
        if (n.have < n.least)
          Report("order", "job " + Text(parent.JOBCODE) + " " + n.what + " at " + Stamp(n.have) + ", before " +
                              Stamp(n.least) + " that its feeder " + Text(j.JOBCODE) + " allows (" +
                              (kind.empty() ? std::string("--") : kind) + ", wait " + std::to_string(w) + " s)");
    }
  }

  // With step 10, 25 has a remainder and becomes 30, while 30 stays. The tolerance keeps tiny
  // floating-point remainders from costing a whole step, and a step of zero or less means no
  // rounding.
  static double RoundUp(double q, double step) {
    if (step <= 0) return q;
    double n = trunc(q / step);
    if (fabs(q - n * step) > 1e-9) n += 1;
    return n * step;
  }

  void CheckLots() {
    std::map<std::string, std::vector<size_t>> byLot;
    for (size_t i = 0; i < m_in.jobs.size(); i++)
      byLot[LotKey(Text(m_in.jobs[i].LOTCODE), m_in.jobs[i].LOTNUMBER)].push_back(i);
    for (const _lot& lot : m_in.lots) {
      if (strcmp(lot.ENABLEDLOT, "Y") != 0) continue;
      char sz[64];
      snprintf(sz, sizeof sz, "%s:%03d", Text(lot.LOTCODE).c_str(), lot.LOTNUMBER);
      const std::string name = std::string("lot ") + sz;
      auto jobs = byLot.find(LotKey(Text(lot.LOTCODE), lot.LOTNUMBER));
      if (jobs == byLot.end()) {
        Report("assigned", "enabled " + name + " has no job");
        continue;
      }
      CheckQuantities(lot, name, jobs->second);
      bool all = true;
      __time64_t first = 0, last = 0;
      for (size_t i : jobs->second) {
        const _job& j = m_in.jobs[i];
        // A job of no quantity may be left unplaced and then takes no part in the lot's span.
        if (!m_state[i].placed && j.QTY <= 0) continue;
        if (!m_state[i].placed) {
          // With one needed job missing the true span is unknown, so the lot's dates are not
          // judged; CheckJob has already reported that job.
          all = false;
          break;
        }
        // 0 stands for no job seen yet, so the first placed job sets the start outright.
        first = first == 0 ? j.JOBSTART : std::min(first, j.JOBSTART);
        last = std::max(last, j.JOBEND);
      }
      if (!all || first == 0 || lot.QTY <= 0) continue;
      if (lot.LOTSTARTDATETIME != first || lot.LOTENDDATETIME != last)
        Report("lot", name + " reads [" + Stamp(lot.LOTSTARTDATETIME) + " - " + Stamp(lot.LOTENDDATETIME) +
                          "], its jobs span [" + Stamp(first) + " - " + Stamp(last) + "]");
      // Each direction is held to its fixed end only: a forward lot may finish after its due date,
      // and a backward lot may start before its earliest start.
      if (lot.LOTTYPE[0] == 'F' && lot.SST > 0 && first < lot.SST)
        Report("lot", name + " is planned forward and starts at " + Stamp(first) + ", before its earliest start " +
                          Stamp(lot.SST));
      if (lot.LOTTYPE[0] == 'B' && lot.EST > 0 && last > lot.EST)
        Report("lot", name + " is planned backward and ends at " + Stamp(last) + ", after its due date " + Stamp(lot.EST));
    }
  }

  void CheckQuantities(const _lot& lot, const std::string& name, const std::vector<size_t>& jobs) {
    std::map<std::string, std::vector<size_t>> groups;
    for (size_t i : jobs) groups[Prefix(Text(m_in.jobs[i].JOBCODE))].push_back(i);
    for (const auto& g : groups) {
      // The jobs of one group are parts of the same operation, so the first stands for all in item
      // and parent, while the quantities are summed.
      const _job& first = m_in.jobs[g.second[0]];
      double made = 0;
      for (size_t i : g.second) made += m_in.jobs[i].QTY;
      auto it = m_item.find(Text(first.ITEMCODE));
      const _item* item = it == m_item.end() ? nullptr : it->second;
      const double r = item ? item->DEFECTIVEPRODUCTRATE : 0;
      const double step = item ? item->ROUNDQTY : 0;
      const bool batches = item && item->BATCH[0] != '\0';
      double need;
      std::string from;
      if (first.PARENTJOBCODE[0] == '\0') {
        // Without a parent the group supplies the lot itself. Its quantity is rounded up to the
        // item's step only when the item has no defect rate.
        need = r > 0 ? lot.QTY : RoundUp(lot.QTY, step);
        from = "the lot needs";
      } else {
        auto parents = m_group.find(Prefix(Text(first.PARENTJOBCODE)));
        if (parents == m_group.end()) continue;  // the order rule names it
        const _composition* c = Link(first, m_in.jobs[parents->second[0]]);
        if (c == nullptr) continue;  // likewise
        double fed = 0;
        for (size_t p : parents->second) fed += m_in.jobs[p].QTY;
        // The need follows what the parents make, plus the defect allowance, rounded up. Two
        // pieces for each of 50 with 5 percent defects and step 10 are 105, hence 110.
        need = RoundUp(c->REQUIREDVALUE * fed * (1 + r / 100), step);
        from = "the jobs of [" + parents->first + "] need";
      }
      if (fabs(need) < 1e-6) need = 0;
      // Items made in batches may exceed the need but not fall short; others must match it. The
      // tolerance grows with the quantity and never drops below 1e-6.
      const bool bad = batches ? made < need - 1e-6 : fabs(made - need) > 1e-6 * std::max(1.0, fabs(need));
      if (bad)
        Report("quantity", name + ": the jobs of [" + g.first + "] (" + Text(first.ITEMCODE) + ") make " + Number(made) +
                               ", " + from + " " + Number(need));
    }
  }

  // The first and last moment of a job's hold on its main resource, set-ups included.
  std::pair<__time64_t, __time64_t> Stretch(size_t i) const {
    __time64_t s = m_in.jobs[i].JOBSTART, e = m_in.jobs[i].JOBEND;
    for (const Span& h : Held(i)) s = std::min(s, h.s), e = std::max(e, h.e);
    return {s, e};
  }

  // Checks both directions: first that each entry belongs to a placed job holding that resource
  // and lies within its stretch, then that each placed job has entries on its known resources. The
  // first loop gathers the earliest and latest entry that the second one compares.
  void CheckTimelines() {
    std::map<std::string, size_t> byCode;
    for (size_t i = 0; i < m_in.jobs.size(); i++) byCode[Text(m_in.jobs[i].JOBCODE)] = i;
    // job and resource -> the first and last moment of its entries
    std::map<std::pair<size_t, std::string>, std::pair<__time64_t, __time64_t>> seen;
    for (const _resourceplan& e : m_in.timelines) {
      // Entries of type W are not tied to a job here and are passed over.
      if (e.TYPE[0] == 'W') continue;
      const std::string job = Text(e.JOBCODE), res = Text(e.RESCODE);
      auto j = byCode.find(job);
      if (j == byCode.end() || !m_state[j->second].placed) {
        Report("timeline", "[" + res + "] holds an entry of [" + job + "], which is no placed job");
        continue;
      }
      bool holds = false;
      for (const _assignresource* a : m_rows[job]) holds = holds || Text(a->RESCODE) == res;
      if (!holds) {
        Report("timeline", "[" + res + "] holds an entry of job " + job + ", which does not hold [" + res + "]");
        continue;
      }
      const auto stretch = Stretch(j->second);
      // Both limits are inclusive, since an entry may mark the very moment a job ends.
      if (e.RESDATETIME < stretch.first || e.RESDATETIME > stretch.second)
        Report("timeline", "[" + res + "] holds an entry of job " + job + " at " + Stamp(e.RESDATETIME) + ", outside [" +
                               Stamp(stretch.first) + " - " + Stamp(stretch.second) + "]");
      auto k = seen.emplace(std::make_pair(j->second, res), std::make_pair(e.RESDATETIME, e.RESDATETIME));
      // emplace leaves an existing pair alone and says so, in which case the known range is
      // widened by this entry.
      if (!k.second) {
        k.first->second.first = std::min(k.first->second.first, e.RESDATETIME);
        k.first->second.second = std::max(k.first->second.second, e.RESDATETIME);
      }
    }
    for (size_t i = 0; i < m_in.jobs.size(); i++) {
      if (!m_state[i].placed) continue;
      const std::string job = Text(m_in.jobs[i].JOBCODE);
      auto rows = m_rows.find(job);
      if (rows == m_rows.end()) continue;
      for (size_t n = 0; n < rows->second.size(); n++) {
        const std::string res = Text(rows->second[n]->RESCODE);
        if (FindResource(res) == nullptr) continue;  // the resource rule names it
        auto k = seen.find(std::make_pair(i, res));
        if (k == seen.end()) {
          Report("timeline", "job " + job + " holds [" + res + "], whose time line has no entry of it");
          continue;
        }
        const auto stretch = Stretch(i);
        // Only on the main resource must the entries reach exactly from the first to the last
        // moment, set-ups included; on a sub-resource it is enough that there is one.
        if (n == 0 && k->second != stretch)
          Report("timeline", "job " + job + " runs [" + Stamp(stretch.first) + " - " + Stamp(stretch.second) + "], its entries on [" +
                                 res + "] [" + Stamp(k->second.first) + " - " + Stamp(k->second.second) + "]");
      }
    }
  }

  const PlanCheckInput& m_in;
  std::map<std::string, const _resource*> m_resource;
  std::map<std::string, const _item*> m_item;
  // A multimap, so every order row of a lot code is kept.
  std::multimap<std::string, const _order*> m_order;
  std::map<std::string, const _lot*> m_lot;
  std::map<std::string, std::vector<const _assignresource*>> m_rows;  // job code -> rows in table order
  std::map<std::string, std::vector<size_t>> m_group;                  // code without job number -> jobs
  std::map<std::string, std::vector<const _ability*>> m_abilities;     // item code -> capability rows
  std::map<std::string, std::vector<const _composition*>> m_link;      // output "$" input -> structure rows
  // Filled by Calendar on demand and never refreshed, so the calendar range must be final before
  // the first call; the constructor sees to that.
  std::map<std::string, CProfile> m_calendars;
  std::string m_sep;
  double m_rate = 100;
  bool m_bAllConstrained = true;
  __time64_t m_tCalendarStart = 0, m_tCalendarEnd = 0;
  std::vector<JobState> m_state;
  std::vector<PlanProblem> m_problems;
};

}  // namespace

// The checker lives only for this call. The problems are returned as values with their own text
// and do not point back into the tables.
std::vector<PlanProblem> PlanCheck(const PlanCheckInput& in) { return CChecker(in).Run(); }

std::string PlanCheckText(const std::vector<PlanProblem>& problems) {
  std::string all;
  for (const PlanProblem& p : problems) all += p.rule + ": " + p.text + "\n";
  return all;
}

// Lists each broken rule once, in the fixed order below, however many problems it has and in
// whatever order they were found. A rule name missing from the list would be left out, so a new
// rule has to be added here too.
std::string PlanCheckRules(const std::vector<PlanProblem>& problems) {
  static const char* const order[] = {"assigned", "resource", "duration", "calendar", "period",
                                      "capacity", "order",    "quantity", "lot",     "timeline"};
  std::string rules;
  for (const char* rule : order)
    for (const PlanProblem& p : problems)
      if (p.rule == rule) {
        rules += (rules.empty() ? "" : " ") + std::string(rule);
        break;
      }
  return rules;
}

__time64_t PlanCheckTime(const char* pszText) {
  struct tm tm = {};
  // All six numbers are required, so a date without a time gives 0.
  if (sscanf(pszText, "%d/%d/%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec) !=
      6)
    return 0;
  // struct tm counts years from 1900 and months from 0, and -1 leaves the summer-time decision to
  // _mktime64.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  tm.tm_isdst = -1;
  const __time64_t t = _mktime64(&tm);
  // Failures and times before 1970 come back as 0, the same as unreadable text.
  return t < 0 ? 0 : t;
}

// Takes an end of the period from the parameters only when its selector is "2", an absolute time;
// otherwise the value already in the input stays. Call it before PlanCheck, which reads both ends.
// Looking up an absent key adds an empty one, which the checker treats as absent.
void PlanCheckTakePeriod(PlanCheckInput& in) {
  if (in.params["KP_STARTSEL"] == "2") in.tPlanStart = PlanCheckTime(in.params["KP_STARTABSDTM"].c_str());
  if (in.params["KP_ENDSEL"] == "2") in.tPlanEnd = PlanCheckTime(in.params["KP_ENDABSDTM"].c_str());
}
