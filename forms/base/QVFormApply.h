// QVFormApply.h - what the two form bases share when they apply their working copy: the data
// sets and key indexes a form writes into, the data check run as a long operation, the table
// growth, the index rebuild, the update hint to the other views and the data-changed bit, the
// TrimLeft setting and the message boxes of a failed apply.
//
// Design note
//   A form reaches its table's data set and key index through a QVFormStore: the program's
//   document gives its own (QVFormStoreOf), a test hands in the sets it opened. Growth goes
//   through the set's own growth, which either publishes the larger table or leaves it as it
//   was; the forms grow before they empty a table, so a refused growth never costs records.
#pragma once

#include <afxwin.h>
#include <string.h>

#include "CQFormModel.h"

class CQVelkm;
class CQVelkd;
class CQMapKeyM;
class CQMapKeyD;
class CGXGridCore;

struct QVFormStore {
  CQVelkm* pMaster = NULL;
  CQVelkd* pPlan = NULL;
  CQMapKeyM* pMasterKeys = NULL;
  CQMapKeyD* pPlanKeys = NULL;
};

// A document other than the program's (a test's) names the sets its forms edit.
class QVFormStoreSource {
public:
  virtual ~QVFormStoreSource() {}
  virtual QVFormStore FormStore() = 0;
};

// The document's data sets and key indexes (all NULL for another document).
QVFormStore QVFormStoreOf(CDocument* pDoc);

// The registry value "TrimLeft" under the program's ODBC key (default 1): TRUE when it is 1.
BOOL QVReadTrimLeft();

// The model's data check as a long operation: status text 4825, 500 ms before the first
// progress display and between later ones, Esc cancels (a cancelled check fails), 4823 at
// the end.
QVCheckResult QVRunDataCheck(const CQFormModel& model);
// The message of a failed check: 4826 for a blank required cell, 4827 with the first row for
// a duplicate key, "" for a cancelled or passed check.
CString QVCheckMessage(const QVCheckResult& res);
// Shows a failed check on the grid: every selection removed, the failing row selected, the
// current cell on (row, column) in view, the message in a warning box captioned 4824.
void QVShowCheckFailure(CWnd* pForm, CGXGridCore* pGrid, DWORD nRow, DWORD nCol, LPCSTR pszMessage);
// A warning box captioned 4824 "保存".
void QVShowSaveWarning(CWnd* pForm, LPCSTR pszMessage);

// The table hooks of a form (both bases name them alike).
template <class Form>
BOOL QVFormReplaceRecords(Form& form, const CQFormModel& model, void* pRecordBuffer, LPCSTR pszTable, CString& strError);

// Grows the table with this key in the master set (nMasterSet 1) or the plan set to hold at
// least nWanted records; FALSE with the set's error text when it cannot.
BOOL QVFormGrowTable(const QVFormStore& store, int nMasterSet, LPCSTR pszKey, int nWanted, CString& strError);
// Rebuilds the key index of the table (master index types, or the plan's kinds).
void QVFormRebuildIndex(const QVFormStore& store, int nMasterSet, int nTableIndex);
// Sets bit 0 of the master header's control flags: the engine rebuilds its indexes.
void QVFormSetDataChanged(const QVFormStore& store);
// Sends hint 1001 with the view id to every other view of the sender's document.
void QVFormSendEdited(CView* pSender, int nViewId);

// Empties the table and appends the working records 0 .. row count - 1 through the record
// buffer; FALSE with an error text when the table refuses (the form made room before).
template <class Form>
BOOL QVFormReplaceRecords(Form& form, const CQFormModel& model, void* pRecordBuffer, LPCSTR pszTable, CString& strError) {
  const int m = model.RowCount();
  const size_t nSize = static_cast<size_t>(model.RecordSize());
  if (!form.ClearTable()) {
    strError.Format("%s: ClearTable Error.", pszTable != NULL ? pszTable : "");
    return FALSE;
  }
  const BYTE* pRecords = model.Records();
  for (int i = 0; i < m; ++i) {
    memcpy(pRecordBuffer, pRecords + static_cast<size_t>(i) * nSize, nSize);
    if (!form.AppendRecord()) {
      strError.Format("%s: AppendRecord Error. new[%d] cur[%d]", pszTable != NULL ? pszTable : "", m, i);
      return FALSE;
    }
  }
  return TRUE;
}
