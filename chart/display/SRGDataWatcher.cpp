// SRGDataWatcher.cpp - the limit watcher: tests over the watched values and the limit lines.
#include <cmath>
#include <limits>

#include "SRGAxisManager.h"
#include "SRGDisplayBase.h"
#include "SRGraph.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"

// Tests the values of a graph, or their average, against an upper and a lower limit and draws
// lines at the limits. In a drawing pass, Draw lets Evaluate pick the test by mode; TestValues and
// TestAverage walk the watched window through ForEachValue, and the outcome goes to OnAlarm or
// OnClear. ResolveRange settles that window first, from the watcher's own range or from the
// display it follows. Limit lines need the value range and the rectangle beforehand, since
// ComputeLimitPositions maps one onto the other.
IMPLEMENT_SERIAL(SRGDataWatcher, SRGGridLines, VERSIONABLE_SCHEMA | 1)

SRGDataWatcher::SRGDataWatcher() {
  m_nTypeCode = SRG_TYPE_WATCHER;
  m_pPositions = &m_ownPositions;
}

SRGDataWatcher::~SRGDataWatcher() {}

void SRGDataWatcher::GetVersionRecord(CScale& out) {
  out.m_dMax = 0.0;
  out.m_dMin = 2.0;
  out.m_nEmpty = 1;
}

void SRGDataWatcher::Serialize(CArchive& ar) {
  SRGGridLines::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nFollowDisplay << m_dUpper << m_dLower << m_nMode;
    return;
  }
  ar >> m_nFollowDisplay >> m_dUpper >> m_dLower >> m_nMode;
  // The pointer is not part of the archive, so it is set back to the watcher's own list after
  // loading.
  m_pPositions = &m_ownPositions;
}

void SRGDataWatcher::WriteKeyword(CStdioFile* pFile) { pFile->WriteString("datawatcher "); }

void SRGDataWatcher::SetValueRange(double dMax, double dMin, int nEmpty) {
  m_firstRange.m_dMax = dMax;
  m_firstRange.m_dMin = dMin;
  m_firstRange.m_nEmpty = nEmpty;
}

// The range holds first index, last index, first group, last group, with -1 for the data's own
// end: {-1, -1, 2, 4} watches groups 2 to 4, a count of 3. When following, the range and steps
// come from the first component after the draw position that is not a watcher, provided it is a
// display.
void SRGDataWatcher::ResolveRange() {
  int range[4];
  GetDataRange(range);
  int nIndexStep = m_nIndexStep, nGroupStep = m_nGroupStep;
  if (m_nFollowDisplay && m_pGraph != NULL && m_pGraph->GetDrawPosition() != NULL) {
    CObList* pList = m_pGraph->GetComponentList();
    POSITION pos = m_pGraph->GetDrawPosition();
    pList->GetNext(pos);
    while (pos != NULL) {
      CObject* p = pList->GetNext(pos);
      if (p->IsKindOf(RUNTIME_CLASS(SRGDataWatcher))) continue;
      if (p->IsKindOf(RUNTIME_CLASS(SRGDisplayBase))) {
        SRGDisplayBase* d = static_cast<SRGDisplayBase*>(p);
        d->GetDataRange(range);
        nIndexStep = d->GetIndexStep();
        nGroupStep = d->GetGroupStep();
      }
      break;
    }
  }
  const int nGroups = m_pGraph != NULL ? m_pGraph->GetGroupCount() : 0;
  const int nIndexes = m_pGraph != NULL ? m_pGraph->GetIndexCount() : 0;
  m_nWatchFirstIndex = range[0] == -1 ? 0 : range[0];
  const int nLastIndex = range[1] == -1 ? nIndexes - 1 : range[1];
  m_nWatchFirstGroup = range[2] == -1 ? 0 : range[2];
  const int nLastGroup = range[3] == -1 ? nGroups - 1 : range[3];
  m_nWatchIndexCount = std::max(nLastIndex - m_nWatchFirstIndex + 1, 0);
  m_nWatchGroupCount = std::max(nLastGroup - m_nWatchFirstGroup + 1, 0);
  // A step below 1 would keep the loops in ForEachValue from advancing.
  m_nWatchIndexStep = std::max(nIndexStep, 1);
  m_nWatchGroupStep = std::max(nGroupStep, 1);
}

// Settles the window anew on each call. Groups and items the graph returns as NULL are passed
// over, so they neither break a limit nor count toward an average.
template <class Visit>
void SRGDataWatcher::ForEachValue(Visit visit) {
  ResolveRange();
  if (m_pGraph == NULL) return;
  for (int g = 0; g < m_nWatchGroupCount; g += m_nWatchGroupStep) {
    const int nGroup = m_nWatchFirstGroup + g;
    SRGraphDataList* pGroup = m_pGraph->GetGroup(nGroup, 0);
    if (pGroup == NULL) continue;
    const int nItems = pGroup->GetCount() - m_nWatchFirstIndex;
    for (int i = 0; i < nItems; i += m_nWatchIndexStep) {
      SRGraphData* p = pGroup->GetAt(m_nWatchFirstIndex + i, 0);
      if (p != NULL) visit(m_nWatchFirstIndex + i, nGroup, p->GetValue(0));
    }
  }
}

// The limits themselves count as a break except in mode 4. With limits 10 and 20, a value of 20
// breaks modes 0, 2, 5, 6 and 7 but not 4.
bool SRGDataWatcher::Breaks(int nMode, double v) {
  switch (nMode) {
    case 0: case 2: return v >= m_dUpper;
    case 1: case 3: return v <= m_dLower;
    case 4: return v > m_dLower && v < m_dUpper;
    case 6: return v >= m_dLower && v <= m_dUpper;
    default: return v <= m_dLower || v >= m_dUpper;
  }
}

// Returns 1 when nothing breaks the limits, else 0. It does not stop at the first break, because
// later values still need their marks set or cleared.
int SRGDataWatcher::TestValues(int nMode) {
  int nResult = 1;
  ForEachValue([&](int nIndex, int nGroup, double v) {
    if (Breaks(nMode, v)) {
      MarkValue(nIndex, nGroup);
      nResult = 0;
    } else {
      ClearMark(nIndex, nGroup);
    }
  });
  return nResult;
}

int SRGDataWatcher::TestAverage(int nMode) {
  double dSum = 0.0;
  int n = 0;
  ForEachValue([&](int, int, double v) {
    dSum += v;
    n++;
  });
  // With no values there is no average to divide out, and the test passes.
  if (n == 0) return 1;
  return Breaks(nMode, dSum / n) ? 0 : 1;
}

void SRGDataWatcher::SetMarkBits(int nIndex, int nGroup, int nBits) {
  SRGraphDataList* pGroup = m_pGraph != NULL ? m_pGraph->GetGroup(nGroup, 0) : NULL;
  SRGraphData* p = pGroup != NULL ? pGroup->GetAt(nIndex, 0) : NULL;
  if (p == NULL) return;
  int& w = p->GetStyle()->m_nObjectWord;
  // Replaces bits 8 to 11 and keeps the rest of the word: 3 becomes 0x300, 0 removes the mark.
  w = (w & ~0xF00) | (nBits << 8);
}

void SRGDataWatcher::MarkValue(int nIndex, int nGroup) {
  OnValueAlarm(nIndex, nGroup);
  SetMarkBits(nIndex, nGroup, 3);
}

void SRGDataWatcher::ClearMark(int nIndex, int nGroup) { SetMarkBits(nIndex, nGroup, 0); }

void SRGDataWatcher::Evaluate() {
  int nResult;
  switch (m_nMode) {
    case 0: nResult = TestAboveUpper(); break;
    case 1: nResult = TestBelowLower(); break;
    case 2: nResult = TestAverageAboveUpper(); break;
    case 3: nResult = TestAverageBelowLower(); break;
    case 4: nResult = TestInsideBand(); break;
    case 5: nResult = TestOutsideBand(); break;
    case 6: nResult = TestAverageInsideBand(); break;
    case 7: nResult = TestAverageOutsideBand(); break;
    default: nResult = TestOther(); break;
  }
  if (nResult)
    OnClear();
  else
    OnAlarm();
}

void SRGDataWatcher::ComputeLimitPositions() {
  m_ownPositions.clear();
  m_pPositions = &m_ownPositions;
  if (m_nMode < 0 || m_nMode > 7) {
    OnNoLimits();
    return;
  }
  // With a range of 0 to 50 and a rectangle from 100 down to 300, a limit of 20 lies 80 pixels
  // above the bottom, at y 220.
  const double dMax = m_firstRange.m_dMax, dMin = m_firstRange.m_dMin, dSpan = dMax - dMin;
  // A range of no span (or none at all) maps no value to a place on the axis.
  if (!(std::fabs(dSpan) > 0.0) || !std::isfinite(dSpan)) return;
  const RECT& r = m_rcLimits;
  // Placed in doubles first: a limit far outside the range lies far outside the rectangle.
  auto add = [&](double v) {
    if (m_nVertical) {
      const double x = r.left + std::trunc((r.right - r.left) / dSpan * (v - dMin) + 0.5);
      if (r.left <= x && x <= r.right) m_ownPositions.push_back({(LONG)x, r.bottom});
    } else {
      const double y = r.bottom - std::trunc((r.bottom - r.top) / dSpan * (v - dMin) + 0.5);
      if (r.top <= y && y <= r.bottom) m_ownPositions.push_back({r.left, (LONG)y});
    }
  };
  if (m_nMode >= 4) add(m_dLower);
  add(m_dUpper);
}

void SRGDataWatcher::DrawForeground() {
  ComputeLimitPositions();
  const int nMinor = m_nMinorCount;
  m_nMinorCount = 0;  // one line through each limit, no minor lines
  SRGGridLines::DrawForeground();
  m_nMinorCount = nMinor;
}

void SRGDataWatcher::Draw(CDC* pDC, CWnd* pWnd) {
  m_pDC = pDC;
  m_pWnd = pWnd;
  m_nDrawingFlag = 1;
  // The tests run before the lines are drawn; a direct call of DrawForeground draws lines without
  // testing.
  if (m_nDrawingPass != 0) Evaluate();
  if (GetShowLimits()) DrawForeground();
  m_nDrawingFlag = 0;
  m_nRecalc = 0;
}
