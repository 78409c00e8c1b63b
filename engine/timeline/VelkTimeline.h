// VelkTimeline.h - the resource time lines of the engine object: per resource the ordered
// capacity events (working periods and job intervals) with the running free capacity.
//
// Design note
//   What it offers
//     A time line is an array of references to entries; each entry is the image of one
//     RESOURCEPLAN row plus a link to its JOB row and a transient mark. CVelkPlan loads the
//     lines from RESOURCEPLAN (LoadResourcePlans), inserts the entries of a placed job
//     (MakeTimelineEntries, AddTimelineEntries), and writes every line back in resource-code
//     order (SaveResourcePlans). The scheduling passes and the edits read, walk and remove
//     references in the arrays directly and search them with a lower bound under
//     TimelineEntryLess.
//   Invariants
//     T1. Every line is in TimelineEntryLess order: at one time, capacity given back by jobs,
//         then working-period ends, then working-period starts, then capacity taken by jobs.
//     T2. TOTALQTY of an entry is the running sum of RESQTY from the first entry of its line.
//     T3. An entry keeps its address while entries are inserted or removed around it. Owned
//         entries come from the engine's entry pool, made in blocks; a removed one goes back
//         to the pool for the next entry, and the pool frees them all at ClearResourcePlans.
//         Trial entries are single allocations, freed by their removal.
//     T4. The job link is the JOB row index + 1 (0 for none), so a grown or remapped JOB table
//         does not leave a dangling address; RelinkTimelines sets it again after the JOB rows
//         were rewritten. It lives beside the row image, so a saved row is the loaded row
//         byte for byte.
//     T5. The new mark is set only inside AddTimelineEntries.
//     T6. Placing entries into a line whose times never decrease takes a binary search to the
//         time and a walk over the entries of that same time only; the result is the one of
//         the plain stable merge (VelkMergeTimelineLiteral), which a line out of time order
//         still takes.
//   States: not loaded -> loaded (LoadResourcePlans; a second load does nothing) -> not
//   loaded (ClearResourcePlans, also through ResetWorkData and the destructor).
#pragma once

#include <string.h>
#include <map>
#include <string>
#include <vector>
#include "QVStore.h"
#include "VelkText.h"

// One time-line entry.
struct CTimelineEntry {
  _resourceplan rec;  // the 128-byte RESOURCEPLAN image
  int nJobLink;       // JOB row index + 1, 0 for none (T4)
  unsigned char bNew; // set while AddTimelineEntries recomputes totals (T5)
  unsigned char bPooled;  // made by the entry pool (T3)
};

// A resource's time line. m_bTimeOrdered records whether the times never decrease along
// the line (T6); entries removed by callers keep it true.
class CTimeline : public std::vector<CTimelineEntry*> {
public:
  CTimeline() : m_bTimeOrdered(true) {}
  bool m_bTimeOrdered;
};

// Resource code -> line, in byte order of the codes; owns the lines.
class CTimelineMap : public std::map<std::string, CTimeline*, CVelkTextLess> {
public:
  CTimelineMap() {}
  ~CTimelineMap() {
    for (auto& kv : *this) delete kv.second;
  }
  CTimelineMap(const CTimelineMap&) = delete;
  CTimelineMap& operator=(const CTimelineMap&) = delete;
};

// The entries the engine owns (T3): made in blocks of kBlock, so loading or placing a large
// plan costs one allocation per block instead of one per entry; a released entry is reused by
// the next Make. size() counts the entries made and not released.
class CTimelineEntryPool {
public:
  CTimelineEntryPool() {}
  ~CTimelineEntryPool() { Clear(); }
  CTimelineEntryPool(const CTimelineEntryPool&) = delete;
  CTimelineEntryPool& operator=(const CTimelineEntryPool&) = delete;
  // A pooled copy of the entry.
  CTimelineEntry* Make(const CTimelineEntry& from);
  // An entry a line no longer holds: a pooled one is kept for reuse, a trial one deleted.
  void Release(CTimelineEntry* e);
  void Clear();
  size_t size() const { return m_nLive; }

private:
  static const size_t kBlock = 256;
  std::vector<CTimelineEntry*> m_blocks;
  size_t m_nUsedInLast = kBlock;
  std::vector<CTimelineEntry*> m_free;
  size_t m_nLive = 0;
};

// The row image of entry i of a line.
inline const _resourceplan& TimelineRec(const CTimeline& line, int i) { return line[(size_t)i]->rec; }

// Kinds of rows: type (W working period, J job) and status (S start, E end).
inline bool RowIs(const _resourceplan& r, char cType, char cStatus) { return r.TYPE[0] == cType && r.STATUS[0] == cStatus; }
inline bool IsWorkRow(const _resourceplan& r) { return r.TYPE[0] == 'W'; }
inline bool IsPeriodEnd(const _resourceplan& r) { return r.TYPE[0] == 'W' && r.STATUS[0] == 'E'; }

// True when a goes before b (T1).
bool TimelineEntryLess(const _resourceplan& a, const _resourceplan& b);

// TimelineEntryLess on the entries of a line.
inline bool TimelineEntryPtrLess(const CTimelineEntry* a, const CTimelineEntry* b) { return TimelineEntryLess(a->rec, b->rec); }

// Whole-capacity markers of RESQTY: replaced by the capacity of the working period.
const double VELK_WHOLE_CAPACITY = 999999.9;

// The plain stable merge of entries [0, nOld) with [nOld, size()) of the line: an old entry
// goes before a new one that is not strictly before it.
void VelkMergeTimelineLiteral(CTimeline& line, size_t nOld);
// The same result for a line in time order whose appended part is in time order (T6).
void VelkMergeTimelineOrdered(CTimeline& line, size_t nOld);

// Byte comparison of two fixed text fields that may lack their terminating zero (unsigned
// bytes; a prefix sorts first).
inline int VelkFieldCmp(const char* a, size_t na, const char* b, size_t nb) { return VelkFieldCompare(a, na, b, nb); }
#define VELK_FIELD_CMP(x, y) VelkFieldCmp((x), sizeof(x), (y), sizeof(y))
// A fixed field against a zero-terminated text.
#define VELK_TEXT_CMP(x, t) VelkFieldCmp((x), sizeof(x), (t), strlen(t) + 1)
