// QVBucketBuild.h - what the bucket views' models read of their views' settings alike: the
// shown period with the buckets' unit, interval, week start and time of day, and the text
// columns' selections, formats and filters. Each model's own settings and columns derive from
// these and add theirs; the view fills the shared part (CQBucketGanttView::TakeShownPeriod,
// TakeTextColumns).
#pragma once

#include <afx.h>

#include <string.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "QVGanttTime.h"

// The shown period and its buckets.
struct QVBucketPeriod {
  QVGanttTime tmDispStart = 0, tmDispEnd = 0;  // the shown period, end inclusive
  int nLowUnit = QVGANTT_LOW_HOUR;             // lower scale unit and interval: the bucket
  int nLowInt = 1;
  int nWeekStart = 0;                          // the view's WEEKSTROFSET: the first day of a week
  CString strDateSep;                          // KP_TIMEBKTDATESEP: the buckets' time of day
};

// The five text columns: their selections (the view's CLMNMSEL1-5), the free formats
// (CLMFMTSTR1-5) and the filters (CLMNMFINDCD1-5).
struct QVBucketTextColumns {
  QVBucketTextColumns(int s1, int s2, int s3, int s4, int s5) : nSel{s1, s2, s3, s4, s5} {}
  int nSel[5];
  CString strFormat[5];
  CString strFind[5];
};

// Sorts a model's rows stably by their text columns (strText[0..4]) in order: kind 0 passes a
// column over, 1 sorts it ascending, 2 descending, by the bytes of the texts.
template <class Row>
void QVSortByTextColumns(std::vector<std::unique_ptr<Row>>& rows, const int nKinds[5]) {
  std::stable_sort(rows.begin(), rows.end(), [nKinds](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
    for (int c = 0; c < 5; ++c) {
      if (nKinds[c] == 0) continue;
      const int n = strcmp(a->strText[c], b->strText[c]);
      if (n != 0) return nKinds[c] == 1 ? n < 0 : n > 0;
    }
    return false;
  });
}
