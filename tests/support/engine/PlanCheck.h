// PlanCheck.h - a plan-validity check worked out from the master data and the planning rules
// alone, for judging the plans the scheduling passes leave in JOB and ASSIGNRESOURCE.
//
// It knows nothing of the engine: the working time of every resource is rebuilt here from
// SHIFTS, BASECALENDAR and OPTIONCALENDAR, the manufacturing time from the capability rows,
// the job quantities from the product structure, and the links between jobs from the job
// codes and the product structure. Every problem found names the rule it breaks:
//
//   P1 assigned   every job belongs to a lot and, when its lot is enabled and it has a quantity,
//                 is placed: ASSIGNFLAG "1" and a start before its end.
//   P2 resource   the job's first ASSIGNRESOURCE row is its main resource: a resource that is no
//                 sub-resource, with a capability row for the job's item (or item group) in the
//                 row's combination naming the resource or its group; the other rows are one
//                 sub-resource (type S) per sub-resource level the combination has (capability
//                 rows of combination + 1, + 2, ...), each named by such a row.
//   P3 duration   PRODUCTTIME is the manufacturing time of the job's quantity on that capability
//                 row (unit, capacity, production factor, minimum time, KP_PRODUCTIONRATE).
//   P4 calendar   the job starts and ends inside working time of its main resource and spans
//                 exactly its manufacturing time of working time (type F: its amount, seconds
//                 x REQUESTQTY, at each working period's rate).
//   P5 period     the job lies inside the planning period.
//   P6 capacity   on a constrained resource (KP_RESCNDENB 0, or CONSTRAINRESQTY "Y"), no two
//                 jobs of a type M or F main resource overlap (set-ups included), and the rows
//                 on any other resource never load it above its working capacity at any moment
//                 of working time.
//   P7 order      a job linked to its parent (the job consuming its output) keeps the relation
//                 of the active product-structure row between their items: "ES" the parent
//                 starts no earlier than the job ends, "SS" starts no earlier than it starts,
//                 "EE" ends no earlier than it ends, "SE" both of the last two, other texts as
//                 "SS"; a wait of kind "E" or "L" adds that much time, of kind "G" or "N" that
//                 much working time of the parent's main resource (OVERLAPTIME in
//                 KP_WAITTIMEUNIT: 0 hours, 2 seconds, otherwise minutes). Relative waits
//                 (OVERLAPTIME2) are not judged.
//   P8 quantity   the quantities of a lot's jobs add up: the jobs of the top process to the lot
//                 quantity, those of any other process to the product-structure quantity of the
//                 jobs they feed, each with the item's defect rate and rounding; an item made in
//                 batches (ITEM BATCH set) must reach that quantity, not equal it.
//   P9 lot        an enabled lot of some quantity with all its jobs of some quantity placed spans
//                 them (LOTSTARTDATETIME the earliest JOBSTART, LOTENDDATETIME the latest
//                 JOBEND, set-ups not counted); a lot planned forward starts no earlier
//                 than its earliest start SST, one planned backward ends no later than its due
//                 date EST.
//   P10 timeline  when time lines are given (RESOURCEPLAN), they agree with the jobs: every
//                 job entry (any TYPE but the working periods "W") names a placed job holding
//                 that resource, inside the job's stretch (set-ups included); every placed job
//                 has entries on each resource it holds, and those on its main resource run
//                 from its first to its last moment.
// A job that breaks P1 or P2 is not judged on P3, P4 and P6 (nothing sound to judge it by).
// Not judged: cut-down jobs (KP_CUTDOWN, which shortens them below P3), set-up times against
// DANDORI, lot-start and next-resource constraints, material stock, the start-time grid and
// time buckets, and the occupancy kinds of sub-resources (a sub-resource row loads its
// resource over the whole job, and only its working time counts for P6).
#pragma once

#include <time.h>

#include <map>
#include <string>
#include <vector>

#include "QVRecords.h"

// The tables and run parameters a plan is judged on.
struct PlanCheckInput {
  std::vector<_resource> resources;
  std::vector<_ability> abilities;
  std::vector<_composition> compositions;
  std::vector<_item> items;
  std::vector<_shifts> shifts;
  std::vector<_basecalendar> baseCalendar;
  std::vector<_optioncalendar> optionCalendar;
  std::vector<_order> orders;
  std::vector<_lot> lots;
  std::vector<_job> jobs;
  std::vector<_assignresource> assigned;
  std::vector<_resourceplan> timelines;       // may be left empty: P10 is then not judged
  std::map<std::string, std::string> params;  // NAME -> DATA of the planning user
  __time64_t tPlanStart = 0;                  // the planning period
  __time64_t tPlanEnd = 0;
};

struct PlanProblem {
  std::string rule;  // "assigned", "resource", "duration", "calendar", "period", "capacity",
                     // "order", "quantity", "lot" or "timeline"
  std::string text;
};

std::vector<PlanProblem> PlanCheck(const PlanCheckInput& in);

// The problems one per line, "rule: text"; empty for a sound plan.
std::string PlanCheckText(const std::vector<PlanProblem>& problems);

// The rules broken, each once, in the order of the header's list, joined by blanks.
std::string PlanCheckRules(const std::vector<PlanProblem>& problems);

// "YYYY/MM/DD hh:mm:ss" in local time; 0 when the text is no such time.
__time64_t PlanCheckTime(const char* pszText);

// The planning period from the run parameters already in in.params (an absolute start or end,
// KP_STARTSEL / KP_ENDSEL 2); the other bounds stay open.
void PlanCheckTakePeriod(PlanCheckInput& in);
