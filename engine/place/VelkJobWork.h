// VelkJobWork.h - the work area of one candidate placement of a job (CJobWork) and the
// set-up changes of other jobs on sub-resources that a placement brings (CSubResDandori).
// The placement routines fill a work area; CVelkPlan::CommitJobAssignment turns the chosen
// one into plan data, and the stock and wait-time services read it.
#pragma once

#include <map>
#include <string>
#include <vector>
#include "QVStore.h"
#include "VelkText.h"

// Sub-resource rows of a job's assignment looked at after its main row (rows 1 to 98).
enum { MAX_SUB_ROWS = 98 };
// RESQTY of a main row on a type F resource: the whole capacity of the period, placed at
// the periods' rates.
const double kRateLoadedQty = 999999.9;

// Capacities closer than this count as equal in the placement checks.
const double kTolerance = 5e-7;
// A limit that limits nothing.
const double kNoLimit = -9999999999.9;

class CMapSerialSubResToTime;

enum { VELK_MAX_BOUNDS = 640 };  // boundary times of one interval list

// Set-up change of one other job on sub-resources: its seconds and code, the intervals it is
// laid over, the direction ('F' pre set-up of a later neighbour, 'R' post set-up of an
// earlier one), the bound the neighbour's occupation reported, and per set-up kind and
// sub-resource ("RS$SUB1") the seconds each kind asks for.
class CSubResDandori {
public:
  CSubResDandori() : m_pJob(NULL), m_nTime(0), m_nBounds(0), m_cDirection('\0'), m_tBound(0), m_pKinds(NULL) {
    m_szCode[0] = '\0';
  }
  virtual ~CSubResDandori() { delete m_pKinds; }
  int GetTime() const { return m_nTime < 0 ? 0 : m_nTime; }
  int GetSeconds() const { return GetTime(); }
  __time64_t GetFirstTime() const { return m_nBounds > 0 ? m_tBounds[0] : 0; }
  __time64_t GetLastTime() const { return m_nBounds >= 2 ? m_tBounds[m_nBounds - 1] : 0; }
  __time64_t GetFirstBound() const { return GetFirstTime(); }
  __time64_t GetLastBound() const { return GetLastTime(); }
  // Sets the job and seconds; the code only when one is given.
  void SetJob(_job* pJob, int nSeconds, const char* pszCode);
  // Stores the seconds under kind + "$" + sub-resource unless that key exists.
  void AddKind(_job* pJob, int nSeconds, const char* pszSubRes, const char* pszKind);
  bool HasKind(const char* pszSubRes, const char* pszKind) const;
  // Without kinds the seconds; with kinds the larger of the "RS" sum and the sum of the rest.
  int GetTotalSeconds() const;
  void CopyKinds(const CSubResDandori& src);
  _job* m_pJob;
  int m_nTime;
  char m_szCode[9];
  __time64_t m_tBounds[VELK_MAX_BOUNDS];
  int m_nBounds;
  char m_cDirection;
  __time64_t m_tBound;
  std::map<std::string, int, CVelkTextLess>* m_pKinds;  // null until the first kind

private:
  CSubResDandori(const CSubResDandori&) = delete;
  CSubResDandori& operator=(const CSubResDandori&) = delete;
};

// Job code -> set-up change; owns its values. Ordered, so walks repeat from run to run.
class CMapJobCodeToSubDan : public std::map<std::string, CSubResDandori*, CVelkTextLess> {
public:
  CMapJobCodeToSubDan() {}
  ~CMapJobCodeToSubDan() { RemoveAll(); }
  void RemoveAll() {
    for (auto& kv : *this) delete kv.second;
    clear();
  }
  void RemoveAllSetups() { RemoveAll(); }
  // Records one set-up a neighbour needs; a new kind with more seconds raises the record,
  // and a non-zero bound moves the record's bound (latest for 'F', earliest for 'R').
  void AddSetup(_job* pJob, int nSeconds, const char* pszCode, const char* pszSubRes, const char* pszKind,
                char cDirection, __time64_t tBound);
  void AddKindSetup(_job* pJob, int nSeconds, const char* pszSubRes, const char* pszKind);
  // New records under the same job codes holding only the kinds of the other map.
  void CopyFrom(const CMapJobCodeToSubDan& o);
private:
  CSubResDandori* FindOrCreate(_job* pJob);
  CMapJobCodeToSubDan(const CMapJobCodeToSubDan&) = delete;
  CMapJobCodeToSubDan& operator=(const CMapJobCodeToSubDan&) = delete;
};

// One interval list: set-up or manufacturing boundaries (start, end) pairs in ascending order.
struct CBoundList {
  __time64_t t[VELK_MAX_BOUNDS];
  int n;
};
// The first and the last time of a list, 0 for an empty one.
inline __time64_t FirstBound(const CBoundList& b) { return b.n > 0 ? b.t[0] : 0; }
inline __time64_t LastBound(const CBoundList& b) { return b.n > 0 ? b.t[b.n - 1] : 0; }

// A work area is some 31 KB and every scheduling run makes and drops a set of them; the
// program's allocator keeps dropped blocks of that size for the next one on the same thread
// (AfxBlockCache.h), since the heap hands blocks of that size back to the system and every new
// one is paid for again page by page.
class CJobWork {
public:
  CJobWork();
  virtual ~CJobWork() {}
  // Every field; of the two set-up maps only the kinds (a combination starts as the
  // copy of the work area it extends).
  void CopyFrom(const CJobWork& o);

  _job* m_pJob;             // the job being placed
  _lot* m_pLot;             // its lot
  _ability* m_pAbility;     // chosen capability, or null
  _resource* m_pResource;   // main resource
  int m_nSubRes;            // sub-resource count n
  std::vector<_assignresource> m_assign;  // n + 1 rows, row 0 the main resource
  int m_nProductTime;       // manufacturing time (seconds)
  CBoundList m_mfg;         // manufacturing intervals
  double m_dRates[VELK_MAX_BOUNDS];  // per boundary: the interval's rate (type F resources)
  int m_nPreTime;
  CBoundList m_pre;
  int m_nPostTime;
  CBoundList m_post;
  _job* m_pPrevJob;         // job whose post set-up this placement changes
  int m_nPrevPostTime;
  CBoundList m_prevPost;
  _job* m_pNextJob;         // job whose pre set-up this placement changes
  int m_nNextPreTime;
  CBoundList m_nextPre;
  char m_szPrevPostCode[9];
  char m_szPreCode[9];
  char m_szPostCode[9];
  char m_szNextPreCode[9];
  CMapJobCodeToSubDan m_mapPostSubDan;  // post set-ups of other jobs on sub-resources
  CMapJobCodeToSubDan m_mapPreSubDan;   // pre set-ups of other jobs on sub-resources
  // Stock checks.
  __time64_t m_tStart;      // candidate start
  __time64_t m_tRackFree;   // when the rack has room again
  int m_bRackLimit;
  _item* m_pRackItem;
  // ---- set-up bounds (VelkSetupLargest.cpp): the latest time the previous job's
  //      sub-resources must be free and the earliest the next job's become free (0 none)
  __time64_t m_tSetupBoundBefore = 0;
  __time64_t m_tSetupBoundAfter = 0;
  // ---- the search state of a placement (VelkPlaceM.cpp, VelkPlaceF*.cpp, VelkPlaceShared.cpp,
  //      VelkPlaceFree.cpp, VelkPlaceAt.cpp); the filling pass sets the hand-ins
  int m_nTolerance = 0;             // interruption tolerance of the main resource, seconds (0 none)
  __time64_t m_tBound = 0;          // start limit: earliest start forward, latest start backward
  __time64_t m_tLatest = 0;         // end-side bound from the same preparation
  int m_bResume = 0;                // a start handed in by the pass, used once
  __time64_t m_tResume = 0;
  int m_bMinStart = 0;              // start bound after a rack retry, used once
  __time64_t m_tMinStart = 0;
  int m_bWaitRetry = 0;             // related jobs must be placed again (wait windows broken)
  int m_bRackRetry = 0;
  int m_bRackFull = 0;              // the rack stays over its limit: the placement answers -2
  int m_bSerialWait = 0;            // serial occupancy times still to apply to the search position
  int m_bSerialRetry = 0;
  char m_szPassText[17] = {};       // serial sub-resource whose chain must be placed again
  CMapSerialSubResToTime* m_pSerialTimes = NULL;
  double m_dAmount = 0;             // amount placed on a rate-loaded resource
  double m_dFullAmount = 0;         // before a cut-down (0 without)
  int m_nFullTime = 0;              // seconds before a cut-down (0 without)

private:
  CJobWork(const CJobWork&) = delete;
  CJobWork& operator=(const CJobWork&) = delete;
};
