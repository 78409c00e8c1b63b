// VelkJobWork.h - the work area of one candidate placement of a job (CJobWork) and the
// set-up changes of other jobs on sub-resources that a placement brings (CSubResDandori).
// The placement routines fill a work area; CVelkPlan::CommitJobAssignment turns the chosen
// one into plan data, and the stock and wait-time services read it.
#pragma once

#include <map>
#include <string>
#include <vector>
#include "QVStore.h"

enum { VELK_MAX_BOUNDS = 640 };  // boundary times of one interval list

// Set-up change of one other job on sub-resources.
class CSubResDandori {
public:
  CSubResDandori() : m_pJob(NULL), m_nTime(0), m_nBounds(0) { m_szCode[0] = '\0'; }
  virtual ~CSubResDandori() {}
  int GetTime() const { return m_nTime < 0 ? 0 : m_nTime; }
  __time64_t GetFirstTime() const { return m_nBounds > 0 ? m_tBounds[0] : 0; }
  __time64_t GetLastTime() const { return m_nBounds >= 2 ? m_tBounds[m_nBounds - 1] : 0; }
  _job* m_pJob;
  int m_nTime;
  char m_szCode[9];
  __time64_t m_tBounds[VELK_MAX_BOUNDS];
  int m_nBounds;
};

// Job code -> set-up change; owns its values. Ordered, so walks repeat from run to run.
class CMapJobCodeToSubDan : public std::map<std::string, CSubResDandori*> {
public:
  CMapJobCodeToSubDan() {}
  ~CMapJobCodeToSubDan() { RemoveAll(); }
  void RemoveAll() {
    for (auto& kv : *this) delete kv.second;
    clear();
  }
private:
  CMapJobCodeToSubDan(const CMapJobCodeToSubDan&) = delete;
  CMapJobCodeToSubDan& operator=(const CMapJobCodeToSubDan&) = delete;
};

// One interval list: set-up or manufacturing boundaries (start, end) pairs in ascending order.
struct CBoundList {
  __time64_t t[VELK_MAX_BOUNDS];
  int n;
};

class CJobWork {
public:
  CJobWork();
  virtual ~CJobWork() {}
  // Every field, the two set-up maps as copies of their records (a combination starts as the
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

private:
  CJobWork(const CJobWork&) = delete;
  CJobWork& operator=(const CJobWork&) = delete;
};
