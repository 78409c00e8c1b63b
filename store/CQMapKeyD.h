// CQMapKeyD.h - key indexes over the plan set: job code -> `_job` record, and job code "$"
// resource code -> `_assignresource` record; with the plan-side renames of items and
// resources and the removal of a lot's plan data.
//
// Index kinds: 0 job index, 1 job-and-resource index; 2 and 3 are accepted and have no
// index; -1 means all.
//
// Invariants:
//   D1. When two records give the same key, the index holds the one with the higher index.
//   D2. An index is sized before it is filled (1.2 x records, at least 13 buckets) and is
//       filled in one pass: a rebuild is linear in the records, and refills the index in
//       place (QVKeyIndex.h).
//   D3. No index points at a moved or released record: the removals rebuild what they
//       moved, a growth of JOB or ASSIGNRESOURCE points its index's entries at the table's new
//       view (the set tells the index; the rows keep their places, so the index holds what it
//       held, and rows added since its last build wait for the next one as before the
//       growth), and a close of the set empties both. An index whose table's view it never
//       saw is rebuilt on a growth.
//   D4. Removing a lot's plan data removes the assigned resources of that lot's jobs only,
//       never those of a lot whose code merely starts with the same characters.
//   D5. A rename whose new code does not fit the record field changes nothing.
//   D6. Each index keeps the print of the table it was built from (QVKeyPrint); RebuildChanged
//       rebuilds only an index whose table's print differs. The job index's print covers,
//       besides the job code, the fields that lead from a job to other records (lot code and
//       number, process, parent and child job): while it holds, so does every pointer found
//       through them. Clearing an index forgets its print. A print is the sum of its rows'
//       shares (QVKeyRowShare), and each row's own print is kept beside it.
//   D7. RebuildChangedOf checks, after an edit, only the rows of the resources the edit
//       reported (the engine reports every resource whose time line or assignments it
//       changed): their assignments as the last build of the job-and-resource index filed
//       them, and those assignments' jobs. A table that grew or shrank, or moved without its
//       index following (D3), is rebuilt without a look at its rows; an assignment whose job
//       the index does not hold has the whole job table checked; no code reported, or a buffer
//       used to its last two slots, checks every row. Its answer is RebuildChanged's for every
//       edit whose changes lie on the reported resources.
#pragma once

#include <afx.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "CQVelkd.h"
#include "QVKeyIndex.h"
#include "QVKeyText.h"

class CQMapKeyD : public CObject, public CQTableObserver {
public:
  CQMapKeyD();
  ~CQMapKeyD() override;

  int Attach(CQVelkd* pPlan, int nKind);
  int Rebuild(int nKind);
  int RebuildOne(int nKind);
  // Rebuilds the index of kind 0 or 1 (-1: both) when its table's print changed (D6); the
  // number of indexes rebuilt.
  int RebuildChanged(int nKind);
  // The print an index was built from (kind 0 or 1); unknown for other kinds.
  QVKeyPrint GetPrint(int nKind) const;
  // The same after an edit that reported the resources it changed: codes of nWidth bytes
  // (each ended inside its slot) up to the first empty one of nSlots (D7); the number of
  // indexes rebuilt.
  int RebuildChangedOf(const char* pCodes, int nSlots, int nWidth);

  int ReplaceResourceCode(LPCSTR pszOld, LPCSTR pszNew);
  int ReplaceItemCode(LPCSTR pszOld, LPCSTR pszNew);

  BOOL DeleteJobsByLot(LPCSTR pszLot);
  // Removes every assigned resource whose job code begins with the text (a job-code prefix).
  BOOL DeleteAssignResourcesByJob(LPCSTR pszPrefix);
  BOOL DeleteStockSubInfByLot(LPCSTR pszLot);
  // The lot's jobs, their assigned resources (D4) and its stock allocations; 0.
  int DeleteLotData(LPCSTR pszLot);

  // The job-code separator (KP_JOBSEPSTR; ":" until set). A job code of lot L starts with L
  // followed by the whole separator (its first three characters).
  void SetJobSeparator(LPCSTR pszSeparator);

  CQVelkd* GetPlanSet() const { return m_pPlan; }

  CQKeyIndex m_mapJob;     // JOBCODE -> _job*
  CQKeyIndex m_mapJobRes;  // JOBCODE "$" RESCODE -> _assignresource*

  // CQTableObserver
  void OnTableMoved(int nSetType) override;
  void OnSetClosed() override;
  void OnSetDestroyed() override;

private:
  QVKeyPrint PrintOf(int nKind) const;
  static void AddJobPrint(CQKeyPrinter& printer, const _job& job);
  static void AddJobResPrint(CQKeyPrinter& printer, const _assignresource& asr);
  static unsigned long long JobRowHash(const _job& job);
  static unsigned long long JobResRowHash(const _assignresource& asr);
  static QVKeyPrint PrintFrom(const void* pBase, int nCount, unsigned long long nSum);
  // The index's table is where, and as long as, its print says (its rows may have changed).
  bool TableHolds(int nKind) const;
  const CQShmTableBase* TableOf(int nKind) const;
  // The view of the index's table as last seen (a build or a growth), for the next growth.
  void NoteView(int nKind);

  QVKeyPrint m_print[2];
  const void* m_pView[2] = {};  // the table's records when last seen; null: not seen
  size_t m_nViewBytes[2] = {};  // its capacity in bytes then
  std::vector<unsigned long long> m_rowHash[2];  // each row's own print at the last build
  // Resource code -> the ASSIGNRESOURCE rows of it at the last build of index 1.
  std::unordered_map<std::string, std::vector<int>> m_asrRowsOfRes;
  CQVelkd* m_pPlan;
  CString m_strJobSep;

  bool IsJobOfLot(const char* pszJobCode, size_t nJobWidth, const char* pszLot, size_t nLot) const;
};
