// VelkJobCodeHash.h - job rows by code through one hash probe, for a loop that looks up a code
// per row of a large table (the time-line load).
//
// Design note
//   Built from the plan's code index (SortJobsByCode) and valid while that index is. Find
//   answers what CVelkPlan::FindJob answers for every text: a code held by more than one job
//   row, and every code when some job code fills its field without a zero, is left to
//   FindJob's search, so even then the same row comes back.
//   Invariants
//     H1. Every slot in use names a code-index position; no two slots name equal codes.
//     H2. The table has at least twice as many slots as codes, a power of two, so every probe
//         sequence meets an empty slot.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <vector>

class CVelkPlan;
struct _job;

class CJobCodeHash {
public:
  explicit CJobCodeHash(const CVelkPlan& plan);
  // The job of the text of nLen bytes (no zero inside), NULL when none has it.
  _job* Find(const char* pCode, size_t nLen) const;
  void CheckInvariants() const;

private:
  struct CSlot {
    uint32_t nHash;
    int32_t nPos;  // code-index position; -1 empty; -(position + 2) for a code several rows hold
  };
  static uint32_t HashOf(const char* p, size_t n);
  const CVelkPlan& m_plan;
  std::vector<CSlot> m_slots;
  size_t m_nMask = 0;
  bool m_bUsable = true;
};
