// CQResLoadModel.h - the resource load graph without a window: the time buckets, one row per
// resource (or resource group or load group) with the working capacity and the planned loads
// of every bucket, the row texts, colours, filter and sort, what a bucket's bars and texts show
// (ratios, scale top, threshold colours, value lines and their decimals), the fitting of the
// printed pages and the CSV file. CQResLoadV draws it and routes input; tests and benchmarks
// use the model alone.
//
// Capacities and loads are seconds x resource quantity. Working capacity comes from the walks
// of working-period records ('W': a start with TOTALQTY >= 0.02, then its end and interruption
// records); loads from the walks of occupation records (types M, S, L, N, R, T: a start, then
// each following end or interruption of the same type and job, each interval from the
// previous record of the walk to this one at this record's quantity). Production counts the
// types M and S, or every type with set-up counted as production.
//
// Invariants (CheckInvariants checks them with QV_CHECK):
//   L1. The bucket bounds rise strictly; at most QVLOAD_MAX_BUCKETS buckets.
//   L2. Every row holds exactly BucketCount() buckets, with the bucket's own start and end.
//   L3. In every bucket: 0 <= production seconds <= total seconds and 0 <= working seconds.
//   L4. A row's maxima are the largest values of its buckets.
//   L5. After a build no row has an empty key and no two rows share a key; rows distinct.
#pragma once

#include <afx.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CQResGanttModel.h"
#include "QVBucketBuild.h"
#include "QVGanttTime.h"

enum { QVLOAD_MAX_BUCKETS = 32000 };

struct QVLoadBucket {
  QVGanttTime tmStart = 0, tmEnd = 0;
  long long nWork = 0, nProd = 0, nTotal = 0;              // seconds
  double dWork = 0, dProd = 0, dTotal = 0, dFull = 0;      // seconds x resource quantity
};

class CQResLoadObj {
public:
  CString strRes, strKey;
  CString strText[5];
  BOOL bVisible = TRUE;
  COLORREF crColor = 0;
  std::vector<QVLoadBucket> b;
  const _resource* pResource = NULL;
  const _job* pJob = NULL;   // the first job found
  int nFirst = -1, nLast = -1;
  int nMerged = 1;           // resources summed into the row
  double dMaxWork = 0, dMaxFull = 0, dMaxProd = 0, dMaxTotal = 0;
  void UpdateMaxima();
};

struct QVResLoadSettings {
  QVGanttTime tmDispStart = 0, tmDispEnd = 0;
  int nIntTime = 1;      // GT_LDINTTIMESEL: 1-7 hours 1, 2, 3, 4, 8, 12, 24; 8 week; 9 month
  int nWeekStart = 0;    // GT_LDWEEKSTROFSET
  CString strDateSep;    // KP_TIMEBKTDATESEP
  int nDantMin = 0;      // GT_LDDANTMINSEL: 1 = set-up is production
  int nNoAsrDsp = 1;     // GT_LDNOASRDSP: 0 = drop rows without a job
  int nKey1 = 1;         // GT_LDCLMNMSEL1: 1 resource, 2 resource group, 3 load group
};

struct QVResLoadColumns : QVBucketTextColumns {  // GT_LD...
  QVResLoadColumns() : QVBucketTextColumns(1, 3, 2, 4, 0) {}
};

// What the drawing of a bucket reads of the settings.
struct QVLoadDrawSettings {
  int nVScale = 1;       // GT_LDVSCALE
  int nVScaleMax = 100;  // GT_LDVSCALEMAX
  int nCntDsp = 2;       // GT_LDCNTDSPSEL: 1 times, 2 per cent
  int nDantMin = 0;      // GT_LDDANTMINSEL
  int nThresholdU = 100, nThresholdL = 100;
  COLORREF crH = RGB(255, 0, 0), crM = RGB(0, 255, 0), crD = RGB(0, 255, 255), crL = RGB(255, 255, 0);
  int nLowUnit = QVGANTT_LOW_HOUR;  // the lower time scale: the unit of the time texts
};

// The bars of one bucket.
struct QVLoadBars {
  bool bShow = false;      // the bucket has working capacity
  bool bCapTotal = false;  // the capacity and total bars are drawn (production within the scale)
  double c = 0, p = 0, t = 0, S = 1;
  COLORREF crTotal = 0, crProd = 0;
};

// The printed pages' fitting of the time columns and rows.
struct QVLoadFitIn {
  int nMode = 0;                      // GT_LDPRINTPAGE
  int nPagesHor = 1, nPagesVer = 0;   // GT_LDPRINTPAGENUMHOR, ...NUMVER
  int nPageCols = 7, nPageRows = 0;   // GT_LDPRINTPAGECOLS, ...RES
  int nPageW = 0, nPageH = 0;         // the page's drawing rectangle
  int nTextW = 0;                     // 45 + the shown text columns
  int nHeaderH = 0;                   // grid rows 0 and 1
  int nNarrowCols = 0, nOtherCols = 0;  // time columns of width 2, and the others
  int nDataRows = 0;
  int nGridCols = 0, nGridRows = 0;   // the grid's column and row counts
  int nColWidth = 60, nRowHeight = 110;
};
struct QVLoadFitOut {
  bool bChanged = false;   // the print state is marked changed
  bool bRefresh = false;   // refresh without re-reading and keep the top-left cell again
  int nColWidth = 60, nRowHeight = 110;
  int nSpare = 0;          // spare width per page for the grid's page layout
  std::vector<int> colBreaks, rowBreaks;
};

class CQResLoadModel {
public:
  // ---- buckets ----------------------------------------------------------------------------
  static QVGanttTime FirstBucketStart(QVGanttTime tmDispStart, LPCSTR pszDateSep);
  static QVGanttTime NextBucketStart(QVGanttTime t, int nIntTime, int nWeekStart);
  static void MakeBuckets(const QVResLoadSettings& s, std::vector<QVGanttTime>& bounds);

  // ---- the data ---------------------------------------------------------------------------
  void Build(const QVResGanttSource& src, const QVResLoadSettings& s);
  void FillTexts(const QVResGanttSource& src, const QVResLoadColumns& cols);
  void Sort(const int nKinds[5]);
  void Clear() { m_rows.clear(); }
  const std::vector<std::unique_ptr<CQResLoadObj>>& Rows() const { return m_rows; }
  int BucketCount() const { return m_bounds.empty() ? 0 : static_cast<int>(m_bounds.size()) - 1; }
  const std::vector<QVGanttTime>& Bounds() const { return m_bounds; }

  // ---- drawing decisions ------------------------------------------------------------------
  static double ScaleTop(const CQResLoadObj& row, const QVLoadDrawSettings& d);
  static QVLoadBars BucketBars(const CQResLoadObj& row, const QVLoadBucket& b, const QVLoadDrawSettings& d);
  // Pixels a bar of ratio r rises from the cell bottom.
  static int BarHeight(double r, double S, int nRowHeight);
  // The value lines of a bucket (full capacity, working capacity, total, production as the
  // settings show them) and their unit ("H", "M", "S", "D" or "%").
  static void BucketValues(const QVLoadBucket& b, const QVLoadDrawSettings& d, std::vector<double>& values,
                           CString& strUnit, std::vector<int>* pLines = NULL);
  // Decimals of the value texts: 2, then 1, then 0 while the first line is wider than the bar
  // less 8 pixels.
  static int ChooseDecimals(double dFirst, LPCSTR pszUnit, int nBarWidth,
                            const std::function<int(const CString&)>& measure);

  // ---- printing and CSV -------------------------------------------------------------------
  static QVLoadFitOut FitPages(const QVLoadFitIn& in);
  CString CsvText(LPCSTR pszTitle, const CString strTitles[5], const int nSel[5], const QVLoadDrawSettings& d,
                  const CString strLabels[6], int nFirst = 0, int nEnd = -1) const;

  // The buckets [nFirst, nEnd) that meet the period [tFrom, tTo).
  void CoveredBuckets(QVGanttTime tFrom, QVGanttTime tTo, int& nFirst, int& nEnd) const;

  bool CheckInvariants() const;

private:
  void AddInterval(CQResLoadObj& row, QVGanttTime t0, QVGanttTime t1, double dQty, int nWhat);
  void LoadRow(const _resourceplan* pPlan, CQResLoadObj& row, const QVResLoadSettings& s);
  void Group(const QVResLoadSettings& s);

  std::vector<QVGanttTime> m_bounds;
  std::vector<std::unique_ptr<CQResLoadObj>> m_rows;
};
