// CQSubconEvalModel.h - the subcontract evaluation without a window: for every production lot
// the number of its job assignments to subcontracted resources (resource type 'E') whose job
// starts in each time column of the shown period, the row texts (display code, counts,
// record fields), colours, filters and the total row. CQSubconEvalV lays the grid out on the
// Gantt base's time scale and draws the counts as bars.
//
// An assignment counts when its resource type is 'E', its job is in the job index, the job's
// start is set and period start <= start < period end. Its time column starts at
// period start + ((start - period start) / step) x step.
//
// Invariants (CheckInvariants checks them with QV_CHECK):
//   S1. Every column entry of a row starts at period start + k x step (k >= 0) before the
//       period end and has a count above 0; a row's count is the sum of its entries and its
//       maximum count the largest of them; no two entries of a row share a start.
//   S2. The total row is the last and is not in the row map; every lot row is found under its
//       key "<lot code>$<lot number in five digits>" and no two rows share one; at most half
//       of the key table's slots are taken.
//   S3. After BuildTexts the total's count and every entry are the sums over the visible rows.
#pragma once

#include <afx.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "QVGanttTime.h"
#include "QVRecords.h"

class CQMapKeyM;

class CQSubconEvalLst {
public:
  virtual ~CQSubconEvalLst() {}
  QVGanttTime tmStart = 0;
  int nCount = 0;
};

class CQSubconEvalObj {
public:
  CString strKey, strCode, strLot;
  int nLot = 0;
  CString strText[5];
  int bVisible = 1;
  COLORREF crChart = 0;
  int nCount = 0, nMaxCount = 0;
  // The row's time columns in the order they were first counted, held in the row itself: a
  // pointer to one lasts until the row counts a new column.
  std::vector<CQSubconEvalLst> cols;
  const _job* pJob = NULL;
  const _resource* pResource = NULL;
  const _order* pOrder = NULL;
  const _lot* pLot = NULL;

  void Count(QVGanttTime tmStart, int nAdd);
  const CQSubconEvalLst* Column(QVGanttTime tmStart) const;

private:
  // A lot's jobs fall in a handful of columns: its entries are found by a scan while the row
  // has fewer than MAP_FROM of them, and by the map (start -> place in cols) from then on (the
  // total row). A row keeps no map of its own until then, so a plan of many lots stays small.
  enum { MAP_FROM = 16 };
  int FindColumn(QVGanttTime tmStart) const;
  std::unordered_map<long long, int> m_map;
};

struct QVSubconSource {
  const _assignresource* pAssign = NULL;  // ASSIGNRESOURCE in record order
  int nAssign = 0;
  CMapStringToPtr* pJobs = NULL;       // JOBCODE -> _job
  CMapStringToPtr* pResources = NULL;  // RESCODE -> _resource
  CMapStringToPtr* pOrders = NULL;     // LOTCODE -> _order
  CMapStringToPtr* pLots = NULL;       // LOTCODE "$" LOTNUMBER -> _lot
  CMapStringToPtr* pCustomers = NULL;  // CUSTOMERCODE -> _customer
  CQMapKeyM* pMasterKeys = NULL;       // the field formatter's indexes; may be null
};

struct QVSubconColumns {
  int nSel[5] = {1, 2, 3, 4, 0};
  CString strTitle[5];   // heading overrides
  CString strFormat[5];  // free formats (selection 5 or more)
  CString strFind[5];
};
struct QVSubconTexts {
  CString strHeading[5];  // headings of selections 0 .. 4 (0 empty)
  CString strTotal;       // "総合計"
};

class CQSubconEvalModel {
public:
  void Build(const QVSubconSource& src, QVGanttTime tmStart, QVGanttTime tmEnd, long long nStep, LPCSTR pszJobSep);
  void BuildTexts(const QVSubconSource& src, const QVSubconColumns& cols, const QVSubconTexts& texts);
  void Clear();

  // The job of a counting assignment, NULL when it does not count.
  static const _job* CountingJob(const _assignresource& a, CMapStringToPtr* pJobs, QVGanttTime tmStart,
                                 QVGanttTime tmEnd);
  static QVGanttTime ColumnStart(QVGanttTime t, QVGanttTime tmStart, long long nStep);

  const std::vector<std::unique_ptr<CQSubconEvalObj>>& Rows() const { return m_rows; }
  const CQSubconEvalObj* Total() const { return m_rows.empty() ? NULL : m_rows.back().get(); }
  const CQSubconEvalObj* Find(LPCSTR pszKey) const;
  const CString& Heading(int nCol) const { return m_strHeading[nCol]; }
  int Alignment(int nCol) const { return m_nAlign[nCol]; }

  bool CheckInvariants() const;

private:
  // The lot rows by key in an open table (a power of two of slots, at most half of them
  // taken, linear probing): a plan of many lots adds no block of its own per row.
  CQSubconEvalObj* FindRow(LPCSTR pszKey) const;
  void InsertRow(CQSubconEvalObj* pRow);
  CQSubconEvalObj* AddRow(const QVSubconSource& src, const _assignresource& a, const _job& job, LPCSTR pszKey,
                          LPCSTR pszLot, LPCSTR pszJobSep);
  std::vector<std::unique_ptr<CQSubconEvalObj>> m_rows;
  std::vector<CQSubconEvalObj*> m_slots;
  size_t m_nKeyed = 0;
  QVGanttTime m_tmStart = 0, m_tmEnd = 0;
  long long m_nStep = 3600;
  bool m_bTexts = false;  // BuildTexts ran after the last Build (the total is made)
  CString m_strHeading[5];
  int m_nAlign[5] = {0, 0, 0, 0, 0};
};
