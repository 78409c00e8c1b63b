// VelkPlanSnapshot.h - the host tables as they were when an edit began, put back whole when
// the edit fails: the edit exports are all-or-nothing.
//
// Design note
//   A snapshot copies, for every table of the master and the plan header, the records in use
//   (count times record size), the count and the modified flag. VelkRunEdit takes one before
//   an edit body runs and restores it when the body answers a negative result or raises.
//   Invariants
//     S1. After Restore every table of both headers holds the same records, count and
//         modified flag as when the snapshot was taken. A table the host grew in between
//         keeps its larger capacity (the host owns its storage); the rows past the count are
//         not part of the table.
//     S2. After Restore the engine holds nothing read from the changed tables: its time lines
//         and item plans are dropped (the next edit reads them again from RESOURCEPLAN and
//         ITEMPLAN, as a roll-back leaves them) and its master and plan indexes are rebuilt
//         over the restored rows.
//     S3. A table whose storage can no longer hold its old rows (the host shrank it) is left
//         as it is and Restore answers false; the host's growth routines never shrink.
#pragma once

#include <string>
#include <vector>
#include "VelkPlan.h"

class CPlanSnapshot {
public:
  explicit CPlanSnapshot(CVelkPlan& plan);
  CPlanSnapshot(const CPlanSnapshot&) = delete;
  CPlanSnapshot& operator=(const CPlanSnapshot&) = delete;

  // Puts every table back (S1) and drops what the engine read from them (S2).
  bool Restore();

private:
  struct CTable {
    _velkslot* pSlot;
    size_t nRecordSize;
    int nCount;
    int nModified;
    std::string bytes;
  };
  CVelkPlan& m_plan;
  std::vector<CTable> m_tables;
};

// Runs an edit body (int body()) all-or-nothing: a negative answer or an exception puts the
// host tables back as they were before it (the exception then goes on to the caller).
template <class Body>
int VelkRunEdit(CVelkPlan& plan, Body body) {
  CPlanSnapshot before(plan);
  int nResult;
  try {
    nResult = body();
  } catch (...) {
    before.Restore();
    throw;
  }
  if (nResult < 0) before.Restore();
  return nResult;
}
