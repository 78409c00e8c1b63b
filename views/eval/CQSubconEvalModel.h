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
// Storage: the rows live in blocks of ROW_BLOCK rows that the model keeps from build to build
// (a rebuild resets them in place), a row's first INLINE_COLS time columns sit in the row
// itself, and every row text (key, display code, lot code, column texts) is written into the
// model's text blocks. A plan of many lots thus costs a handful of heap blocks, not several
// per lot. Texts and row references stay valid until the next Build (texts of columns: until
// the next BuildTexts).
//
// Jobs: when the source hands the JOB table in record order, the job of an assignment is first
// looked for in the job last found and the JOB record after it (the plan data keeps
// a job's assignments after each other and in job order), and in the job index only where the
// two orders part; the result is the same as the index's.
//
// Invariants (CheckInvariants checks them with QV_CHECK):
//   S1. Every column entry of a row starts at period start + k x step (k >= 0) before the
//       period end and has a count above 0; a row's count is the sum of its entries and its
//       maximum count the largest of them; no two entries of a row share a start.
//   S2. The total row is the last and is not in the row map; every lot row is found under its
//       key "<lot code>$<lot number in five digits>" and no two rows share one; at most half
//       of the key table's slots are taken.
//   S3. After BuildTexts the total's count and every entry are the sums over the visible rows.
//   S4. Every text pointer of a row is non-null and is empty or lies in the model's text
//       blocks.
#pragma once

#include <afx.h>

#include <string.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "QVBucketBuild.h"
#include "QVGanttTime.h"
#include "QVRecords.h"

class CQMapKeyM;

// One time column of a row: its start and the number of jobs starting in it.
struct CQSubconEvalLst {
  QVGanttTime tmStart = 0;
  int nCount = 0;
};

// A row's time columns in the order they were first counted: the first INLINE_COLS in the row,
// all of them in one array of its own once there are more (kept, emptied, by a reset).
class CQSubconEvalCols {
public:
  enum { INLINE_COLS = 4 };
  size_t size() const { return m_nCols; }
  bool empty() const { return m_nCols == 0; }
  const CQSubconEvalLst* begin() const { return Data(); }
  const CQSubconEvalLst* end() const { return Data() + m_nCols; }
  const CQSubconEvalLst& operator[](size_t i) const { return Data()[i]; }
  CQSubconEvalLst& operator[](size_t i) { return const_cast<CQSubconEvalLst*>(Data())[i]; }
  // Adds a column of no count; returns its place.
  size_t Add(QVGanttTime tmStart);
  void Clear();

private:
  const CQSubconEvalLst* Data() const { return m_bOut ? m_out.data() : m_inline; }
  CQSubconEvalLst m_inline[INLINE_COLS];
  std::vector<CQSubconEvalLst> m_out;
  size_t m_nCols = 0;
  bool m_bOut = false;
};

class CQSubconEvalObj {
public:
  // Texts in the model's text blocks; "" when unset.
  LPCSTR pszKey = "", pszCode = "", pszLot = "";
  int nLot = 0;
  LPCSTR pszText[5] = {"", "", "", "", ""};
  int bVisible = 1;
  COLORREF crChart = 0;
  int nCount = 0, nMaxCount = 0;
  // A pointer to a column lasts until the row counts a new column.
  CQSubconEvalCols cols;
  const _job* pJob = NULL;
  const _resource* pResource = NULL;
  const _order* pOrder = NULL;
  const _lot* pLot = NULL;

  void Count(QVGanttTime tmStart, int nAdd);
  const CQSubconEvalLst* Column(QVGanttTime tmStart) const;
  // Back to an empty row (the column array and map keep their room).
  void Reset();

private:
  // A lot's jobs fall in a handful of columns: its entries are found by a scan while the row
  // has fewer than MAP_FROM of them, and by the map (start -> place in cols) from then on (the
  // total row). A row keeps no map of its own until then, so a plan of many lots stays small.
  enum { MAP_FROM = 16 };
  int FindColumn(QVGanttTime tmStart) const;
  std::unique_ptr<std::unordered_map<long long, int>> m_map;
};

struct QVSubconSource {
  const _assignresource* pAssign = NULL;  // ASSIGNRESOURCE in record order
  int nAssign = 0;
  const _job* pJobRecs = NULL;         // JOB in record order; may be null (the index alone)
  int nJobs = 0;
  CMapStringToPtr* pJobs = NULL;       // JOBCODE -> _job
  CMapStringToPtr* pResources = NULL;  // RESCODE -> _resource
  CMapStringToPtr* pOrders = NULL;     // LOTCODE -> _order
  CMapStringToPtr* pLots = NULL;       // LOTCODE "$" LOTNUMBER -> _lot
  CMapStringToPtr* pCustomers = NULL;  // CUSTOMERCODE -> _customer
  CQMapKeyM* pMasterKeys = NULL;       // the field formatter's indexes; may be null
};

// The text columns (free formats for selections 5 or more) with their heading overrides.
struct QVSubconColumns : QVBucketTextColumns {
  QVSubconColumns() : QVBucketTextColumns(1, 2, 3, 4, 0) {}
  CString strTitle[5];
};
struct QVSubconTexts {
  CString strHeading[5];  // headings of selections 0 .. 4 (0 empty)
  CString strTotal;       // "総合計"
};

// Texts written one after another into blocks that never move; Reset keeps the blocks.
class CQSubconTextStore {
public:
  LPCSTR Add(LPCSTR psz, size_t nLength);
  LPCSTR Add(LPCSTR psz) { return Add(psz, strlen(psz)); }
  void Reset();
  bool Holds(LPCSTR psz) const;

private:
  enum { BLOCK = 64 * 1024 };
  std::vector<std::unique_ptr<char[]>> m_blocks;
  std::vector<size_t> m_sizes;
  size_t m_nBlock = 0, m_nUsed = 0;  // the block written into and its bytes taken
};

class CQSubconEvalModel {
public:
  void Build(const QVSubconSource& src, QVGanttTime tmStart, QVGanttTime tmEnd, long long nStep, LPCSTR pszJobSep);
  void BuildTexts(const QVSubconSource& src, const QVSubconColumns& cols, const QVSubconTexts& texts);
  void Clear();

  static QVGanttTime ColumnStart(QVGanttTime t, QVGanttTime tmStart, long long nStep);

  // The lot rows in the order of their first counted job, then the total row.
  size_t RowCount() const { return m_nRows; }
  const CQSubconEvalObj& Row(size_t i) const { return m_blocks[i / ROW_BLOCK][i % ROW_BLOCK]; }
  const CQSubconEvalObj* Total() const { return m_nRows == 0 ? NULL : &Row(m_nRows - 1); }
  const CQSubconEvalObj* Find(LPCSTR pszKey) const;
  const CString& Heading(int nCol) const { return m_strHeading[nCol]; }
  int Alignment(int nCol) const { return m_nAlign[nCol]; }

  bool CheckInvariants() const;

private:
  enum { ROW_BLOCK = 1024 };
  CQSubconEvalObj& RowAt(size_t i) { return m_blocks[i / ROW_BLOCK][i % ROW_BLOCK]; }
  CQSubconEvalObj& NewRow();
  // The job of an assignment through the JOB table's order, else the job index.
  const _job* FindJob(const QVSubconSource& src, const _assignresource& a);
  // The lot rows by key in an open table (a power of two of slots, at most half of them
  // taken, linear probing): a plan of many lots adds no block of its own per row.
  CQSubconEvalObj* FindRow(LPCSTR pszKey) const;
  void InsertRow(CQSubconEvalObj* pRow);
  CQSubconEvalObj* AddRow(const QVSubconSource& src, const _assignresource& a, const _job& job, LPCSTR pszKey,
                          size_t nKey, LPCSTR pszLot, LPCSTR pszJobSep);
  std::vector<std::unique_ptr<CQSubconEvalObj[]>> m_blocks;
  size_t m_nRows = 0;
  std::vector<CQSubconEvalObj*> m_slots;
  size_t m_nKeyed = 0;
  CQSubconTextStore m_keys;   // keys, display and lot codes (reset by Build)
  CQSubconTextStore m_texts;  // column texts (reset by BuildTexts)
  const _job* m_pLastJob = NULL;
  QVGanttTime m_tmStart = 0, m_tmEnd = 0;
  long long m_nStep = 3600;
  bool m_bTexts = false;  // BuildTexts ran after the last Build (the total is made)
  CString m_strHeading[5];
  int m_nAlign[5] = {0, 0, 0, 0, 0};
};
