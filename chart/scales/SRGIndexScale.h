// SRGIndexScale.h - category and time axis scales: the index scale labels one tick per data
// index with the items' texts, the group scale one per group with the groups' texts, the date
// scale labels dates with calendar-friendly steps.
//
// Invariants:
//   1. An empty chart leaves an index or group scale's labels unchanged; a zero date range
//      removes the date scale's labels.
//   2. A date axis always ends with a tick on its far bound.
//   3. A calendar step keeps the first tick's day of month; a month that lacks that day gets
//      its last day.
#pragma once

#include <wtypes.h>  // DATE

#include "SRGraphLabelBlock.h"

class SRGIndexScale : public SRGDecimalScale {
  DECLARE_SERIAL(SRGIndexScale)
public:
  SRGIndexScale();
  void Serialize(CArchive& ar) override;
  void BuildLabels() override;

  virtual int GetOnEdges() { return m_nOnEdges; }
  virtual void SetOnEdges(int n) { m_nOnEdges = n; }

  // How many items one label stands for, from the item count and the labels that fit.
  static int LabelEvery(int n, int nRoom);

protected:
  // Labels for n categories of k items each, starting at nFirst; pfnText gives a text.
  void LayOut(int nFirst, int n, int k, CString (*pfnText)(SRGraph*, int, int, int), int nOther);
  // Takes the index and group steps of the chart's data display when it has one.
  void TakeDisplaySteps();
  // Label height from the block's font: |height × 6 / 5|.
  int LabelSize();

  int m_nOnEdges = 0;
};

class SRGGroupScale : public SRGIndexScale {
  DECLARE_SERIAL(SRGGroupScale)
public:
  SRGGroupScale();
  void BuildLabels() override;
};

class SRGDateScale : public SRGDecimalScale {
  DECLARE_SERIAL(SRGDateScale)
public:
  SRGDateScale();
  void BuildLabels() override;

  virtual void SetHighDate(DATE d) { m_dHigh = d; }
  virtual void SetLowDate(DATE d) { m_dLow = d; }
  virtual void SetStepSpan(double dDays) { m_dStep = dDays; }

  // The step in days for a range and the labels that fit (the stored step wins unless it is 0
  // or 0.1); and the default format for a range.
  static double ChooseDateStep(double dRange, int nRoom, double dStep);
  static const char* DefaultDateFormat(double dRange);
  // The date nMonths calendar months after the year and month, on the day (or the month's
  // last day when it has fewer).
  static DATE AddMonths(int nYear, int nMonth, int nDay, int nMonths);
};
