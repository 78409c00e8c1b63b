// VelkDivjob.h - division of one planned job into parts of given quantities, and the merge
// of the parts back into one job, on private copies of the plan's JOB and ASSIGNRESOURCE rows
// grouped by lot; both host tables are then written again. Time lines and item plans are the
// caller's business (CVelkPlan::DivideJob and UnDivideJob).
//
// Design note
//   States: loaded (constructor: copies of every JOB row under its lot key, of every
//   ASSIGNRESOURCE row under its job code) -> one Divide or UnDivide -> destroyed.
//   Invariants
//     DV1. The host tables are written only after every lot and job was checked and both
//          tables were built whole in memory; any failure leaves them byte for byte as before.
//     DV2. Jobs of lots that are disabled or missing from LOT, with their assigned rows, are
//          written back unchanged after the jobs of the enabled lots.
//     DV3. The parts of a divided job carry JOBNUMBERs from 1 within their lot and process;
//          the merged job of an undivision carries the number of the part it was called for,
//          or 0 when that was 1.
//     DV4. Walks along neighbouring processes end at a process already visited.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>
#include "VelkPlan.h"

class Divjob {
public:
  explicit Divjob(CVelkPlan& plan);
  Divjob(const Divjob&) = delete;
  Divjob& operator=(const Divjob&) = delete;

  // 0 divided (or fewer than two quantities: nothing to do), -1 refused (logged).
  int Divide(const char* pszJob, const double* pQty, int nQty);
  // 0 merged, -1 refused (logged).
  int UnDivide(const char* pszJob);

private:
  typedef std::vector<_job*> CJobRefs;
  typedef std::map<std::string, CJobRefs> CProcessMap;
  struct CCodeParts {
    std::string lot, process;
    int nLot = 0, nOrder = 0, nJob = 0;
  };

  CVelkPlan& m_plan;
  std::string m_strJobCode;
  const double* m_pQty = NULL;
  int m_nQty = 0;
  std::map<std::string, std::vector<_job> > m_mapLotJobs;
  std::map<std::string, std::vector<_assignresource> > m_mapJobResources;
  std::vector<std::string> m_lotOrder;  // lot keys in the order of their first JOB row

  int DoDivide();
  int DoUnDivide();
  int RelinkNeighbours(_job& target, std::vector<_job>& jobs, CProcessMap& procs, CProcessMap& leads);
  int PropagateLinkNumbers(const std::string& key, CProcessMap& procs, CProcessMap& leads);
  int WriteBackTables();

  bool ParseCode(const std::string& code, CCodeParts& parts) const;
  std::string MakeCode(const _job& j, int nJobNo) const;
  static std::string LotKey(const std::string& lot, int nLot);
  static std::string ProcessKey(const std::string& lot, int nLot, const std::string& process, int nOrder);
  std::string ProcessKeyOfCode(const std::string& code) const;
  static std::string ProcessKeyOf(const _job& j);
  void BuildMaps(std::vector<_job>& lot, CProcessMap& procs, CProcessMap& leads) const;
};

// The division link number (RESERVE1 characters 11-13) and link flags (character 14).
int DivLinkNumber(const _job& j);
void SetDivLinkNumber(_job& j, int n);
int DivLinkFlags(const _job& j);
void SetDivLinkFlags(_job& j, char c);
