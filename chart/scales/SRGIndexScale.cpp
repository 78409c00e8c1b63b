// SRGIndexScale.cpp - index, group and date scales.
#include "SRGIndexScale.h"

#include <afxdisp.h>

#include <algorithm>
#include <cmath>

#include "ChartArchive.h"
#include "SRGraph.h"

// Labels an axis with item names, group names or dates instead of plain numbers. The index and
// group scales work out which items are visible and hand them to the shared LayOut, which thins
// them to what the font allows and spreads them evenly. The date scale picks a step in days, walks
// from one end of the range to the other, and counts in calendar months once the step reaches
// about 30 days. All of them finish as the decimal scale does: trim, orient, then compute
// positions.
IMPLEMENT_SERIAL(SRGIndexScale, SRGDecimalScale, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(SRGGroupScale, SRGIndexScale, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(SRGDateScale, SRGDecimalScale, VERSIONABLE_SCHEMA | 1)

namespace {

// ItemText and GroupText share one signature so that LayOut can take either as a pointer;
// GroupText ignores the index.
CString ItemText(SRGraph* pGraph, int nGroup, int nIndex, int nKey) { return pGraph->GetDataLabel(nGroup, nIndex, nKey); }
CString GroupText(SRGraph* pGraph, int nGroup, int, int nKey) { return pGraph->GetGroupLabel(nGroup, nKey); }

// In days, the unit of DATE, so 0.0416... is one hour. Keep them ascending: ChooseDateStep takes
// the first that is large enough.
const double kDateSteps[25] = {2.314814814814e-05, 5.787037037035e-05, 0.0001157407407407, 0.0003472222222221,
                               0.0006944444444444, 0.001388888888889, 0.003472222222222, 0.006944444444444,
                               0.02083333333333, 0.04166666666667, 0.083333333332, 0.125, 0.166666666664, 0.25,
                               0.333333333333, 1, 7, 14, 30, 90, 180, 365, 730, 1825, 3650};

int DaysInMonth(int y, int m) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bLeap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && bLeap ? 29 : days[m - 1];
}

// Any calendar step not listed, 365 included, counts as twelve months.
int MonthsOfStep(double s) {
  switch ((int)s) {
    case 30: return 1;
    case 90: return 3;
    case 180: return 6;
    case 730: return 24;
    case 1825: return 60;
    case 3650: return 120;
    default: return 12;
  }
}

}  // namespace

// ---- index and group scales -------------------------------------------------------------

SRGIndexScale::SRGIndexScale() {
  m_nTypeCode = SRG_TYPE_INDEX_SCALE;
  m_nAvoidOverlap = 0;
  m_dStep = 0.0;
  SetRotation(-500.0);
}

SRGGroupScale::SRGGroupScale() { m_nTypeCode = SRG_TYPE_GROUP_SCALE; }

// Shows every c-th label, with c rounded up from n / nRoom. Beyond 5 it moves up to a round
// number: 120 items with room for 16 give 8, which becomes 10.
int SRGIndexScale::LabelEvery(int n, int nRoom) {
  const int c = (n + std::max(nRoom, 1) - 1) / std::max(nRoom, 1);
  if (c > 500) return (c / 500 + 1) * 500;
  if (c > 100) return (c / 100 + 1) * 100;
  if (c > 5) return (c / 10 + 1) * 10;
  return c;
}

// Runs at each build, so a display component's steps replace the scale's own; without a display
// the own steps stay. The caller has checked m_pGraph.
void SRGIndexScale::TakeDisplaySteps() {
  SRGraphComponent* p = m_pGraph->FindComponent(0, SRG_TYPE_DISPLAY);
  if (p == NULL) return;
  SetIndexStep(p->GetIndexStep());
  SetGroupStep(p->GetGroupStep());
}

int SRGIndexScale::LabelSize() {
  RebuildFont();
  LOGFONTA lf;
  if (m_hFont == NULL || ::GetObjectA(m_hFont, sizeof(lf), &lf) == 0) return 12;
  // lfHeight is negative when it gives the character height, hence the abs; the minimum of 1 keeps
  // LayOut's division valid.
  return std::max<int>(std::abs((int)lf.lfHeight * 6 / 5), 1);
}

// n counts the shown items and k is the distance between them in the data. nOther is the group
// whose item labels are read, or -1 for group labels.
void SRGIndexScale::LayOut(int nFirst, int n, int k, CString (*pfnText)(SRGraph*, int, int, int), int nOther) {
  double sx = m_nStartX, sy = m_nStartY, ex = m_nEndX, ey = m_nEndY;
  if (!m_nOnEdges) {
    // Off the edges each label sits in the middle of its cell: an axis from 0 to 100 with 5 items
    // runs from 10 to 90 in steps of 20.
    const int h = ChartTruncToInt((ex - sx) / n * 0.5 + 0.5), v = ChartTruncToInt((ey - sy) / n * 0.5 + 0.5);
    sx += h, sy += v, ex -= h, ey -= v;
  }
  const int nRoom = std::max(ChartTruncToInt(AxisLength() / LabelSize()), 1);
  int nEvery = ChartTruncToInt(m_dStep);
  if (nEvery < 1) nEvery = LabelEvery(n, nRoom);
  int nCount = (n - 1) / nEvery + 1;
  // An axis labelled on its edges needs both ends: a lone label becomes the first and the last
  // item, or the same item twice when n is 1.
  if (nCount < 2 && m_nOnEdges) {
    nEvery = n > 1 ? n - 1 : 0;
    nCount = 2;
  }
  const double dx = n > 1 ? nEvery * (ex - sx) / (n - 1) : ex - sx;
  const double dy = n > 1 ? nEvery * (ey - sy) / (n - 1) : ey - sy;
  const POINT o = GetLabelOffset();
  const int nKey = m_pGraph->GetAnnotationKey();
  for (int i = 0; i < nCount; i++) {
    const int nItem = std::min(nFirst + i * nEvery * k, nFirst + (n - 1) * k);
    const CString strText = nOther >= 0 ? pfnText(m_pGraph, nOther, nItem, nKey) : pfnText(m_pGraph, nItem, 0, nKey);
    PlaceLabel(i, strText, i * dx + sx + o.x, i * dy + sy + o.y);
  }
  TrimLabels(nCount);
  OrientLabels();
  ComputeLabelPositions(-o.x, -o.y);
}

void SRGIndexScale::BuildLabels() {
  if (m_pGraph == NULL) return;
  const int nGroups = m_pGraph->GetGroupCount(), nIndexes = m_pGraph->GetIndexCount();
  if (nGroups < 1 || nIndexes < 1) return;
  const int nFirstGroup = m_nFirstGroup == -1 ? 0 : m_nFirstGroup;
  const int nFirst = m_nFirstIndex == -1 ? 0 : m_nFirstIndex;
  const int nLast = m_nLastIndex == -1 ? nIndexes - 1 : m_nLastIndex;
  TakeDisplaySteps();
  const int k = std::max(m_nIndexStep, 1);
  // A first or last of -1 stands for the end of the data. Indexes 0 to 9 with k = 2 give n = 5:
  // items 0, 2, 4, 6 and 8.
  const int n = std::max((nLast - nFirst + 1) / k, 1);
  LayOut(nFirst, n, k, ItemText, nFirstGroup);
}

void SRGGroupScale::BuildLabels() {
  if (m_pGraph == NULL) return;
  const int nGroups = m_pGraph->GetGroupCount();
  if (nGroups < 1) return;
  const int nFirst = m_nFirstGroup == -1 ? 0 : m_nFirstGroup;
  const int nLast = m_nLastGroup == -1 ? nGroups - 1 : m_nLastGroup;
  TakeDisplaySteps();
  const int k = std::max(m_nGroupStep, 1);
  const int n = std::max((nLast - nFirst + 1) / k, 1);
  LayOut(nFirst, n, k, GroupText, -1);
}

void SRGIndexScale::Serialize(CArchive& ar) {
  SRGDecimalScale::Serialize(ar);
  if (ar.IsStoring())
    ar << m_nOnEdges;
  else
    ar >> m_nOnEdges;
}

// ---- date scale ---------------------------------------------------------------------------

SRGDateScale::SRGDateScale() {
  m_nTypeCode = SRG_TYPE_DATE_SCALE;
  m_nAvoidOverlap = 1;
  m_dStep = 0.0;
  SetRotation(-500.0);
}

// Both 0 and 0.1 ask for an automatic step; any other value is returned as it is, for the caller
// to check. The floor is one second. A range of one day with room for 10 needs 0.1, so it gets
// 0.125, three hours.
double SRGDateScale::ChooseDateStep(double dRange, int nRoom, double dStep) {
  if (dStep != 0.0 && dStep != 0.1) return dStep;
  const double s = std::max(dRange / std::max(nRoom, 1), 1.157407407407e-05);
  for (double d : kDateSteps)
    if (d >= s) return d;
  return 3650.0;
}

const char* SRGDateScale::DefaultDateFormat(double dRange) {
  if (dRange <= 0.0006944444444444) return "%S";
  if (dRange <= 0.04166666666667) return "%M:%S";
  if (dRange <= 1.0) return "%H:%M:%S";
  return "%x";
}

// Counts months from year 0 so that year changes need no special case, backwards too, and limits
// the day to the target month: 31 January plus 1 gives 28 or 29 February.
DATE SRGDateScale::AddMonths(int nYear, int nMonth, int nDay, int nMonths) {
  int m = nYear * 12 + (nMonth - 1) + nMonths;
  const int y = m / 12;
  m = m % 12 + 1;
  DATE d = 0;
  COleDateTime::DateFromFields(y, m, std::min(nDay, DaysInMonth(y, m)), 0, 0, 0, d);
  return d;
}

void SRGDateScale::BuildLabels() {
  if (!IsDrawing()) return;
  if (!std::isfinite(m_dLow) || !std::isfinite(m_dHigh) || std::fabs(m_dLow - m_dHigh) <= 2.220446e-14) {
    RemoveAllLabels();
    return;
  }
  HDC hDC = NULL;
  const HGDIOBJ hOld = SelectScaleFont(hDC);
  TEXTMETRICA tm = {};
  if (hDC == NULL || !::GetTextMetricsA(hDC, &tm)) tm.tmHeight = 12;
  const int nSize = std::max<int>(tm.tmHeight * 6 / 5, 1);
  const int nRoom = std::min(ChartTruncToInt(AxisLength()), 32767) / nSize;
  const double range = m_dHigh - m_dLow;
  double s = ChooseDateStep(range, nRoom, m_dStep);
  // A stored step finer than the axis has pixels would make labels without end: the scale
  // then chooses its own.
  if (!(s > 0.0) || range / s > std::min(std::max(AxisLength(), 1.0), 2000.0)) s = ChooseDateStep(range, nRoom, 0.0);
  const CString strFormat = m_strFormat.IsEmpty() ? CString(DefaultDateFormat(range)) : m_strFormat;
  const double px = range > 0 ? (m_nEndX - m_nStartX) / range : 0.0;
  const double py = range > 0 ? (m_nEndY - m_nStartY) / range : 0.0;
  const POINT o = GetLabelOffset();
  const double dStart = m_nAscending ? m_dLow : m_dHigh;
  const double dBound = m_nAscending ? m_dHigh : m_dLow;
  const bool bCalendar = s > 29.999999;
  SYSTEMTIME st = {};
  COleDateTime::FieldsFromDate(dStart, st);
  const int nMonths = MonthsOfStep(s) * (m_nAscending ? 1 : -1);
  double tick = dStart;
  // Calendar ticks fall on midnight, so the time of day of the start is dropped.
  if (bCalendar) COleDateTime::DateFromFields(st.wYear, st.wMonth, st.wDay, 0, 0, 0, tick);
  int nHits = 0, i = 0;
  for (int k = 1;; k++) {
    const CString strText = COleDateTime(tick).Format(strFormat);
    const double d = std::fabs(tick - dStart);
    PlaceLabel(i++, strText, d * px + m_nStartX + o.x, d * py + m_nStartY + o.y);
    // Each date is counted from the start, not from the previous tick, so a day cut short in
    // February is back in March: 31 January, 28 February, 31 March.
    double next = bCalendar ? AddMonths(st.wYear, st.wMonth, st.wDay, k * nMonths)
                            : dStart + (m_nAscending ? k * s : -k * s);
    // The first tick past the bound is moved onto it and gets a label; the second ends the loop.
    // Ten days in steps of 7 give days 0, 7 and 10.
    if (m_nAscending ? next > dBound : next < dBound) {
      next = dBound;
      if (++nHits >= 2) break;
    }
    tick = next;
  }
  TrimLabels(i);
  OrientLabels();
  ComputeLabelPositions(-o.x, -o.y);
  if (hOld != NULL) ::SelectObject(hDC, hOld);
}
