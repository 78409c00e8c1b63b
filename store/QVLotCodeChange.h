// QVLotCodeChange.h - gives a lot a new code in every table of both sets: the order that
// carries it, the lot start constraints (as the lot and as the preceding lot), the batch
// quantities, the lot rows, the jobs with their job codes and every parent, child, result,
// assigned-resource, resource-plan and item-plan reference to those job codes, and the stock
// allocations.
//
// Design note
//   The change is made in two passes. The first only reads: it builds the new job code of
//   every job of the lot and refuses the change when anything would not fit or would clash;
//   the second writes. A refusal therefore leaves every table, its count and its modified
//   flag exactly as they were.
//
//   Job codes. A job code of lot O in the canonical form is
//     O sep LOTNUMBER(%03d) sep PROCESSCODE sep PROCESSORDER(%d) sep JOBNUMBER(%04d)
//   with sep the job-code separator (KP_JOBSEPSTR, ":" when the parameter is missing or
//   empty, its first three characters). Such a code is rebuilt from the new lot code and the
//   job's fields. A job code of the lot in any other form (a divided job, a hand-made code)
//   keeps its tail: only its leading O is replaced by the new code; a code of the lot that
//   does not start with O at all is left as it is. Only codes of the changed lot's jobs are
//   rewritten: "L10:..." never follows a change of "L1".
//
//   Invariants:
//   LC1. A refused or empty change (result <= 0) writes nothing: no row, count or modified
//        flag changes, no index is rebuilt.
//   LC2. Every table a changed row belongs to is marked modified and the key indexes of the
//        changed master tables (ORDER, LOTSTARTCONSTRAIN, BATCHQTY, RESULT, LOT) and both
//        plan indexes are rebuilt over the rows.
//   LC3. After a change no job code names a job that does not exist when none did before:
//        every reference to an old job code of the lot names its new code.
#pragma once

#include <afx.h>

class CQMapKeyM;
class CQMapKeyD;

enum QVLotCodeResult {
  QVLOT_CHANGED = 1,         // something changed
  QVLOT_NO_MATCH = 0,        // no table holds the old code: nothing to do
  QVLOT_BAD_CODE = -1,       // the new code is empty, the old one, or longer than a lot code
  QVLOT_CODE_TOO_LONG = -2,  // a rebuilt job code would pass the job-code field
  QVLOT_IN_USE = -3,         // an order, lot, job or job code already uses the new code
};

struct QVLotCodeChange {
  // Counts of changed rows per table, for the caller's figures.
  int nOrders = 0, nConstraints = 0, nBatchQtys = 0, nJobs = 0, nJobLinks = 0, nResults = 0, nLots = 0,
      nAssigned = 0, nResourcePlans = 0, nItemPlans = 0, nStockAllocations = 0;
  // With a refusal: the code that would not fit or that clashes.
  CString strWhy;
};

// The job-code separator of the master set's parameters (":" when missing or empty, at
// most three characters).
CString QVJobSeparatorOf(const CQMapKeyM& masterKeys);

// The canonical job code of the fields, or FALSE when it would pass nLimit characters.
BOOL QVFormatJobCode(CString& strCode, LPCSTR pszLot, LPCSTR pszSeparator, int nLotNumber, LPCSTR pszProcess,
                     int nProcessOrder, int nJobNumber, int nLimit);

// Changes lot code pszOld to pszNew in both sets (see the design note); QVLotCodeResult.
int QVChangeLotCode(CQMapKeyM& masterKeys, CQMapKeyD& planKeys, LPCSTR pszOld, LPCSTR pszNew,
                    QVLotCodeChange* pChange = NULL);
