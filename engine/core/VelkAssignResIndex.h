// VelkAssignResIndex.h - the engine's copies of the host's ASSIGNRESOURCE rows, by job.
//
// Design note
//   What it offers
//     A job's resources are the ASSIGNRESOURCE rows that carry its JOBCODE: row 0 the main
//     resource, the rows after it its sub-resources. The engine never plans on the host rows:
//     CVelkPlan::IndexAssignResources copies them into this index, every pass, placement and
//     edit reads and writes the copies (CVelkPlan::GetAssignResource), and
//     CVelkPlan::SaveAssignResources writes them back in JOB order.
//   Invariants
//     A1. A job's copies stand in this order: the main resource (RESTYPE not "S") first, then
//         the sub-resources (RESTYPE "S") by ascending combination number (RESERVE1 from its
//         second character), equal numbers in table order; a sub-resource numbered below
//         row 0 goes to the end. A job first filed by a commit (AddJob) keeps the order of
//         its placement, row 0 the main resource.
//     A2. A copy keeps its address until the index is freed; callers may hold it. A copy a
//         list gives up (SetAssignResources with fewer rows) serves the next copy made.
//     A3. Host rows with an empty RESCODE are neither indexed nor written back.
//     A4. The job-code hash has at least HashSizeFor slots (at least 2053) and never fills
//         beyond half of them, so look-ups by job code, made for every candidate and set-up
//         computation, stay short. Its slots name lists (positions in m_lists) and each
//         list's code is kept beside it (m_keys): nothing is allocated per job.
//     A5. A save writes each job's copies once, however often its JOB row appears, and never
//         more rows than the host table holds.
//     A6. A build given a stop flag looks at it before every row: once it is up the build
//         ends there, answers false and the index is not built (IsBuilt() false); what it
//         copied so far stays until the next Free or Build.
//     A7. The last look-up's code and answer are kept (m_last): the placement asks for one
//         job's list several times in a row, and a repeat is answered without the hash.
//         Filing a list or freeing the index forgets it, so it never answers other than the
//         hash would. An engine object, and so its index, is used by one thread at a time.
//   States: empty -> built (IndexAssignResources) -> empty (FreeAssignResourceIndex, also
//   through the plan-index free and a save that dropped rows, which builds again at once).
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <atomic>
#include <memory>
#include <vector>
#include "QVStore.h"
#include "VelkCodeHash.h"

// The copies of one job, in the order of invariant A1.
typedef std::vector<_assignresource*> CAssignResRows;
// NEXTRESCONSTRAIN rows under one key of the next-resource maps, in table order.
typedef std::vector<_nextresconstrain*> CNextResRows;

class CAssignResIndex {
public:
  CAssignResIndex();
  ~CAssignResIndex();
  CAssignResIndex(const CAssignResIndex&) = delete;
  CAssignResIndex& operator=(const CAssignResIndex&) = delete;

  // Buckets for an index over nJobs JOB rows and nRows ASSIGNRESOURCE rows (invariant A4):
  // nJobs x 2.4 rounded, at least nRows, raised to the primes 2053, 5147 or 9973. The hash
  // takes the power of two at or above it.
  static UINT HashSizeFor(int nJobs, int nRows);

  // Empties the index and copies the host rows in (A1, A3). Empty combination numbers are
  // completed in the host rows: "100" on a job's first row, "101" on its later rows. False
  // when pStop rose before the last row (A6).
  bool Build(_assignresource* pRows, int nCount, int nJobRows, const std::atomic<bool>* pStop = NULL);
  void Free();

  // Files copies of the rows of a job the index does not hold yet (a job placed for the
  // first time), in the given order, under the key the look-ups use. Returns the job's list;
  // a job already held keeps its list untouched. NULL for no rows.
  CAssignResRows* AddJob(const _assignresource* pRows, int nRows);
  // The copies of a job code (a fixed field of up to nSize bytes), or NULL.
  CAssignResRows* Find(const char* pszJob, int nSize) const;
  // The same as a list position (0 .. GetListCount() - 1, in the order the lists were made),
  // or -1; ListAt gives the list of a position.
  int FindPosition(const char* pszJob, int nSize) const;
  int GetListCount() const { return (int)m_lists.nUsed; }
  CAssignResRows& ListAt(int nPos) const { return m_lists[(size_t)nPos]; }
  // Copies over all jobs (the commit may change how many rows a job has).
  int GetTotal() const;
  UINT GetHashTableSize() const { return (UINT)m_hash.SlotCount(); }
  void CheckInvariants() const;
  bool IsBuilt() const { return m_bBuilt; }

  // Combination number of a row: RESERVE1 read as a decimal from its second character.
  static int CombinationNumber(const _assignresource& row);

  // A copy of a row for a job's list (A2), and a copy a list no longer holds given back.
  _assignresource* NewCopy(const _assignresource& row);
  void ReleaseCopy(_assignresource* p) { m_freeCopies.push_back(p); }

  // Zero-terminated copy of a fixed job-code field, the key of the look-ups.
  struct CJobKey {
    static const int kBytes = sizeof(((_job*)0)->JOBCODE) + 1;
    char sz[kBytes];
    int n;
    CJobKey() : n(0) { sz[0] = '\0'; }
    CJobKey(const char* p, int nSize);
    bool operator==(const CJobKey& o) const { return n == o.n && VelkBytesEqual(sz, o.sz, (size_t)n); }
  };

private:
  void AddRow(_assignresource& row, const CJobKey& key, bool bFirstOfJob);
  CAssignResRows* NewList(const CJobKey& key);
  CAssignResRows* Lookup(const CJobKey& key) const;
  int LookupPosition(const CJobKey& key) const;
  void SizeHash(UINT nSlots);
  // The lists and the copies live in blocks until Free (A2): a build of a large table makes
  // no allocation per row for them.
  template <class T>
  struct CBlocks {
    static const size_t kBlock = 1024;
    std::vector<std::unique_ptr<T[]> > blocks;
    size_t nUsed = 0;  // in all blocks
    T* Next() {
      if (nUsed == blocks.size() * kBlock) blocks.emplace_back(new T[kBlock]);
      T* p = &blocks.back()[nUsed % kBlock];
      nUsed++;
      return p;
    }
    T& operator[](size_t i) const { return blocks[i / kBlock][i % kBlock]; }
    void Clear() {
      blocks.clear();
      nUsed = 0;
    }
  };
  CBlocks<CAssignResRows> m_lists;
  CBlocks<CJobKey> m_keys;  // the code of each list, by the list's position
  static const int kNoLookup = -2;
  struct CLastLookup {  // A7
    CJobKey key;
    int nPos = kNoLookup;  // the hash's answer for key, or kNoLookup
  };
  mutable CLastLookup m_last;
  CCodeHash m_hash;         // job code -> list position (A4)
  CBlocks<_assignresource> m_copies;
  std::vector<_assignresource*> m_freeCopies;
  bool m_bBuilt;
};
