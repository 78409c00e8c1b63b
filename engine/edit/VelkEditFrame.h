// VelkEditFrame.h - the frame every plan edit runs in: the preparation (fresh planning
// parameters, indexes, time lines and item plans), the copies of JOB and LOT taken before
// anything changes, the parameter overrides of the call, taking jobs off the plan, and the
// end of the edit as a commit (written back together or not at all) or a roll-back.
//
// Design note
//   States: created -> prepared (Prepare) -> changed in memory -> committed (Commit) or
//   rolled back (RollBack). The destructor puts back every override, the serial flag and the
//   given-time mode, whatever the state.
//   Invariants
//     F1. A JOB row is copied before the edit can change it: an edited job before it is taken
//         off, the neighbours whose set-ups the removal lays again as the removal found them,
//         and before a placement is committed the job, its previous and next job and the jobs
//         of its two set-up maps (all that a commit writes); a LOT row before its job is
//         taken off. With a whole copy (the reschedule, whose pass reaches any
//         row) JOB and LOT are copied at Prepare. A roll-back puts every copy back, so no row
//         the edit or a placement touched stays changed (the letters of LOTTYPE included).
//     F2. RESOURCEPLAN, ITEMPLAN and ASSIGNRESOURCE are written only by Commit, after room for
//         all three was reserved; a refused growth rolls back. Where the changed resources
//         keep their number of entries (and the changed jobs their number of assigned rows)
//         only their rows are rewritten in place; otherwise the tables are written whole.
//     F4. Every resource whose time line an edit changes is in the frame's resource set
//         (whether or not the caller asked for a list): the commit renumbers and writes
//         those lines.
//     F3. A roll-back drops the time lines and item plans (the next edit reads them again)
//         and rebuilds the assigned-resource index from the host table unless told to keep it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>
#include "VelkPlan.h"
#include "VelkJobWork.h"

// Seconds of a day, and the span past which an edit asks before it writes (90 days).
const long long kEditDay = 86400;
const long long kLongSpan = 7776000;

class CResWeight;

class CEditFrame {
public:
  CEditFrame(CVelkPlan& plan, char* pChanged);
  ~CEditFrame();
  CEditFrame(const CEditFrame&) = delete;
  CEditFrame& operator=(const CEditFrame&) = delete;

  // Preparation; -1 (no message) when the planning parameters cannot be built.
  int Prepare(bool bTimelines = true, bool bItemPlans = true, bool bWholeCopy = false);
  // An override of one parameter for the call; the value of before comes back at the end.
  void Override(int& nField, int nValue);
  void SerialOff();
  void SetGivenTime(int nMode, __time64_t t, int bIsEnd);

  // ---- the changed-resource list
  void Changed(const char* pszRes);
  void ChangedJob(const _job* pJob);
  void ChangedWork(CJobWork* pWork);  // its rows, its neighbours and the jobs of its two maps

  // Copies taken before a change (F1).
  void GuardJob(_job* pJob);
  void GuardLot(_lot* pLot);
  // The rows the commit of a placed work area writes: the job, its neighbours, the jobs of
  // its set-up maps. Called once the placement filled the work area, before its commit.
  void GuardWork(const CJobWork& w);

  // Takes a job off its time lines and item plans; its neighbours' resources are reported.
  void TakeOff(_job* pJob);
  // Commit: levels, time lines, item plans, assigned resources, the lots' times and the item
  // stock. -1 (rolled back) when the host refused room.
  int Commit(const std::set<_lot*>& lots);
  // Roll-back; answers nResult so that callers can return through it.
  int RollBack(int nResult, bool bRebuildAssign = true);

  // ---- work areas of one job (the candidates of a target resource, or its own rows)
  // Its present assignment: job, lot, capability of the present combination, resource,
  // tolerance and copies of all rows. False when a row or the resource is missing.
  bool OwnWork(CJobWork& w, _job* pJob, _lot* pLot);
  // The candidates with sub-resources on one resource (row 0 as a complete main row);
  // the number of work areas, 0 when the job has no capability there.
  int TargetWorks(_job* pJob, _lot* pLot, const char* pszRes);
  // The candidate that keeps the job's sub-resources (and, when nCombi != 0, has that
  // combination); -1 none.
  int KeepingCandidate(_job* pJob, int nCount, int nCombi);
  // Replaces all rows of the job in the index with the candidate's rows.
  void TakeCandidate(CJobWork& w);

  // The job's work area on the target: its own rows when the target is its main resource,
  // else the candidate that keeps its sub-resources, else the first candidate. Null (logged
  // 2744) when the job has no capability on the target.
  CJobWork* AssignOnto(CJobWork& own, _job* pJob, _lot* pLot, const std::string& target, bool bReport, bool* pSwitched);
  // The placement routine of the main resource's type from the given time; table B is the
  // placement without capacity checks. 0 placed and committed to the job, -1 not placed,
  // -2 failure of the material booking or of committing (roll back without a message),
  // -3 the wait-time relations could not be prepared (*pError their answer).
  int PlaceByType(CJobWork& w, bool bTableB, __time64_t tRequested, int bIsEnd, int* pError, int nMode = 1);
  // The two halves of PlaceByType: the material booking and the wait-time relations (-2 or
  // -3 as above; the stock times cleared), then the routine from the given time.
  int PrepareRelations(CJobWork& w, int* pError);
  int RunPlacement(CJobWork& w, bool bTableB, __time64_t tRequested, int bIsEnd, int nMode);
  bool UseTableB(const CJobWork& w) const;

  CVelkPlan& plan;
  char* m_pChanged;
  std::vector<std::unique_ptr<CJobWork> > works;
  std::vector<std::unique_ptr<CResWeight> > weights;

private:
  bool m_bWholeCopy = false;
  std::vector<_job> m_jobs;
  std::vector<_lot> m_lots;
  std::unordered_map<_job*, _job> m_jobCopies;
  std::unordered_map<_lot*, _lot> m_lotCopies;
  std::set<std::string> m_resources;  // changed time lines (F4)
  std::set<std::string> m_editedJobs;  // jobs whose assigned rows the edit may change
  bool FindChangedLines(std::vector<std::pair<int, const CTimeline*> >& blocks);
  bool FindChangedAssignments(std::vector<std::pair<int, CAssignResRows*> >& blocks);
  void WriteBlocks(const std::vector<std::pair<int, const CTimeline*> >& lineBlocks,
                   const std::vector<std::pair<int, CAssignResRows*> >& jobBlocks);
  std::vector<std::pair<int*, int> > m_overrides;
  int m_bSerialSaved = -1;
  bool m_bPrepared = false;
  void Grow(size_t n);
};

// The manufacturing intervals of a work area on a time line from S: by the manufacturing time
// (bNewTime: computed from the capability, else the job's), or up to the given end; a
// rate-loaded resource by quantity. The number of bounds, 0 when none.
int LayIntervals(CVelkPlan& plan, CJobWork& w, const CTimeline& line, __time64_t S, __time64_t tEnd, bool bNewTime,
                 bool bByQuantity);

// Field text of a fixed-width record field.
std::string EditText(const char* p, size_t n);
#define EDIT_TEXT(field) EditText((field), sizeof(field))
