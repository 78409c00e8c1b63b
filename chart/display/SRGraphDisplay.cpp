// SRGraphDisplay.cpp - data ranges of every graph type, with the value and X limits.
// The circular charts are in SRGraphCircular.cpp.
#include "SRGraphDisplay.h"

#include <algorithm>
#include <cmath>

#include "SRGraph.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"
#include "SRGraphException.h"
#include "ChartUtil.h"

// Works out the value span, and for charts with two value axes the X span, that a chart's data
// covers. ComputeDataRange picks a routine by graph type; the routine walks the window of groups
// and indexes held in the m_nRes members, reads points through Group, Item and ValueOf, and hands
// them to Limited, which applies the display's limits. Results gather in m_firstRange for values
// and m_secondRange for X. The routines are not pure readers: stacks can rewrite the limits, flags
// and graph kind, and XY, bubble and vector data of the wrong shape raise a chart exception.
IMPLEMENT_SERIAL(SRGraphDisplay, SRGDisplayBase, VERSIONABLE_SCHEMA | 1)

using chartutil::In;

namespace {

// Holds a point for XY and vector charts, but a low and high end on one axis for bubbles.
struct Pair {
  double x, y;
};

}  // namespace

SRGraphDataList* SRGraphDisplay::Group(int nGroup) {
  if (m_pGraph == NULL || nGroup < 0 || nGroup >= m_pGraph->GetGroupCount()) return NULL;
  return m_pGraph->GetGroup(nGroup, 0);
}

// Accepts a NULL group, so the result of Group can be passed straight in. A point flagged null
// counts as absent, which lets callers skip gaps with one test.
SRGraphData* SRGraphDisplay::Item(SRGraphDataList* pGroup, int nIndex) {
  if (pGroup == NULL || nIndex < 0 || nIndex >= pGroup->GetCount()) return NULL;
  SRGraphData* p = pGroup->GetAt(nIndex, 0);
  return p != NULL && !p->IsNull() ? p : NULL;
}

// Needs a non-NULL point, so callers go through Item first.
double SRGraphDisplay::ValueOf(SRGraphData* p) { return p->GetValue(0); }

// Type 0x03 with family 0x02 leads ComputeDataRange to RangeOfValues next time. With bTouchExtra
// only the low byte of the state word becomes 1; the higher bits stay.
void SRGraphDisplay::FallBackToBars(bool bTouchExtra) {
  SRGSetGraphKind(m_style, 0x03, 0x02);
  if (bTouchExtra) m_style.m_nStateWord = (m_style.m_nStateWord & ~0xFF) | 1;
  m_style.m_nChanged = 1;
}

// Limits count only when dLo < dHi; an equal or reversed pair leaves the data alone. Starting from
// an empty range, data 7..12 with limits 5..10 gives 5..10 when fixed, 7..10 when clipped and
// 5..12 with both flags. When only fixed, the reader is never called.
template <class Reader>
void SRGraphDisplay::Limited(CScale& range, double dLo, double dHi, Reader read) {
  const int f = m_style.m_nFlagsWord;
  const bool bPair = dLo < dHi, bFixed = (f & SRG_DISPLAY_FIXED_RANGE) != 0, bClip = (f & SRG_DISPLAY_CLIP_LIMITS) != 0;
  if (bPair && bFixed && !bClip) {
    range.Update(dLo);
    range.Update(dHi);
    return;
  }
  read(range);
  if (!bPair || !bClip) return;
  if (bFixed) {
    range.Update(dLo);
    range.Update(dHi);
  } else if (!range.IsEmpty()) {
    range.m_dMin = std::max(range.m_dMin, dLo);
    range.m_dMax = std::min(range.m_dMax, dHi);
  }
}

void SRGraphDisplay::ComputeDataRange() {
  const int t = GetGraphType(), f = GetGraphFamily();
  m_nHistory = 0;
  if (t == 0x00) return;
  if (In(t, {0x07, 0x18})) {
    // Set just around this call, so that RangeOfValues also counts the range stored with each
    // point for these two types.
    m_nHistory = 1;
    RangeOfValues();
    m_nHistory = 0;
  } else if (In(t, {0x02, 0x03, 0x0B, 0x0C})) {
    if (In(f, {0x0B, 0x0D, 0x10, 0x14, 0x15, 0x16}))
      RangeOf3DBarValues();
    else
      RangeOfValues();
  } else if (In(t, {0x0F, 0x10})) {
    RangeOf3DBarValues();
  } else if (t == 0x0E) {
    RangeOfStackedAreas();
  } else if (In(t, {0x13, 0x14, 0x15, 0x20, 0x21, 0x22})) {
    RangeOfXYPairs();
  } else if (In(t, {0x1A, 0x1B})) {
    RangeOfPolarValues();
  } else if (In(t, {0x25, 0x26, 0x2F, 0x30})) {
    RangeOfIndexStacks();
  } else if (In(t, {0x27, 0x28, 0x31, 0x32})) {
    RangeOfGroupStacks();
  } else if (In(t, {0x29, 0x2A})) {
    RangeOfBubbles();
  } else if (In(t, {0x2B, 0x2C, 0x2D})) {
    RangeOfVectors();
  } else {
    RangeOfValues();
  }
}

void SRGraphDisplay::RangeOfValues() {
  Limited(m_firstRange, m_dMinimum, m_dMaximum, [&](CScale& r) {
    for (int g = m_nResFirstGroup; g < m_nResFirstGroup + m_nResGroupCount; g++) {
      SRGraphDataList* pGroup = Group(g);
      if (pGroup == NULL) continue;
      const int nLast = std::min(m_nResFirstIndex + m_nResIndexCount, pGroup->GetCount()) - 1;
      for (int i = m_nResFirstIndex; i <= nLast; i++) {
        SRGraphData* p = Item(pGroup, i);
        if (p == NULL) continue;
        r.Update(ValueOf(p));
        if (m_nHistory && !p->GetRangePtr()->IsEmpty()) {
          r.Update(p->GetRangePtr()->m_dMin);
          r.Update(p->GetRangePtr()->m_dMax);
        }
      }
    }
  });
}

void SRGraphDisplay::RangeOfPolarValues() {
  Limited(m_firstRange, m_dMinimum, m_dMaximum, [&](CScale& r) {
    // Groups are taken in pairs and only the second of each holds values for this range: with
    // first group 0 and four groups, 1 and 3 are read.
    for (int g = m_nResFirstGroup + 1; g < m_nResFirstGroup + m_nResGroupCount; g += 2) {
      SRGraphDataList* pGroup = Group(g);
      for (int i = m_nResFirstIndex; i < m_nResFirstIndex + m_nResIndexCount; i++)
        if (SRGraphData* p = Item(pGroup, i)) r.Update(ValueOf(p));
    }
  });
}

void SRGraphDisplay::RangeOfStackedAreas() {
  Limited(m_firstRange, m_dMinimum, m_dMaximum, [&](CScale& r) {
    for (int i = m_nResFirstIndex; i < m_nResFirstIndex + m_nResIndexCount; i++) {
      double dSum = 0.0;
      for (int g = m_nResFirstGroup; g < m_nResFirstGroup + m_nResGroupCount; g++) {
        SRGraphData* p = Item(Group(g), i);
        if (p == NULL) continue;
        dSum += ValueOf(p);
        // Each partial sum counts, not just the total, because a negative value can make the stack
        // dip: 5, -3, 4 gives sums 5, 2, 6 and the range 2..6.
        r.Update(dSum);
      }
    }
  });
}

// Running sums over groups per index (bOverGroups) or over indexes per group; a negative
// value turns the chart into standing bars.
void SRGraphDisplay::AddStacks(bool bOverGroups) {
  const int t = GetGraphType();
  // These types replace the display's own value limits with a fixed 0..100, and the change
  // outlasts this call. Without clipping, Limited then ignores the sums.
  if (In(t, {0x2F, 0x30, 0x31, 0x32})) {
    m_dMinimum = 0.0;
    m_dMaximum = 100.0;
    m_style.m_nFlagsWord |= SRG_DISPLAY_FIXED_RANGE;
  }
  bool bNegative = false;
  // Sums are kept apart from m_firstRange until every value has proved non-negative. Values 10,
  // 20, 30 give sums 10, 30, 60, so 10..60 is passed on.
  CScale sums;
  const int nOuter = bOverGroups ? m_nResIndexCount : m_nResGroupCount;
  const int nInner = bOverGroups ? m_nResGroupCount : m_nResIndexCount;
  for (int o = 0; o < nOuter && !bNegative; o++) {
    double dSum = 0.0;
    for (int k = 0; k < nInner; k++) {
      const int g = m_nResFirstGroup + (bOverGroups ? k : o), i = m_nResFirstIndex + (bOverGroups ? o : k);
      SRGraphData* p = Item(Group(g), i);
      if (p == NULL) continue;
      if (ValueOf(p) < 0) {
        bNegative = true;
        break;
      }
      dSum += ValueOf(p);
      sums.Update(dSum);
    }
  }
  if (bNegative) {
    FallBackToBars(false);
    // Drops what the range held before, since plain bars are measured by single values.
    m_firstRange.Empty();
    RangeOfValues();
    return;
  }
  Limited(m_firstRange, m_dMinimum, m_dMaximum, [&](CScale& r) {
    if (!sums.IsEmpty()) {
      r.Update(sums.m_dMin);
      r.Update(sums.m_dMax);
    }
  });
}

void SRGraphDisplay::RangeOfIndexStacks() { AddStacks(true); }

void SRGraphDisplay::RangeOfGroupStacks() { AddStacks(false); }

namespace {

// Fixed limits of one axis only: values count on the other axis only within them.
bool OutsideFixed(bool bOnlyThis, double v, double lo, double hi) { return bOnlyThis && (v < lo || v > hi); }

}  // namespace

void SRGraphDisplay::RangeOfXYPairs() {
  const int t = GetGraphType(), nI = m_nResIndexCount, nG = m_nResGroupCount;
  // Points need an even count along the direction they are paired in: over the whole window for
  // 0x13 and 0x20, indexes for 0x14 and 0x21, groups for 0x15 and 0x22.
  if ((In(t, {0x13, 0x20}) && (nI * nG) % 2 != 0) || (In(t, {0x14, 0x21}) && nI % 2 != 0) ||
      (In(t, {0x15, 0x22}) && nG % 2 != 0))
    RaiseChartException(23);
  std::vector<Pair> pairs;
  auto add = [&](SRGraphData* x, SRGraphData* y) {
    if (x != NULL && y != NULL) pairs.push_back({ValueOf(x), ValueOf(y)});
  };
  const int i0 = m_nResFirstIndex, g0 = m_nResFirstGroup;
  if (In(t, {0x13, 0x20})) {
    for (int g = g0; g < g0 + nG; g++)
      for (int i = i0; i + 1 < i0 + nI; i += 2) add(Item(Group(g), i), Item(Group(g), i + 1));
  } else if (In(t, {0x14, 0x21})) {
    for (int i = i0; i + 1 < i0 + nI; i += 2)
      for (int g = g0; g < g0 + nG; g++) add(Item(Group(g), i), Item(Group(g), i + 1));
  } else {
    // Here x and y sit at the same index of two neighbouring groups, while the other layouts take
    // them from neighbouring indexes of one group.
    for (int g = g0; g + 1 < g0 + nG; g += 2)
      for (int i = i0; i < i0 + nI; i++) add(Item(Group(g), i), Item(Group(g + 1), i));
  }
  const int f = m_style.m_nFlagsWord;
  const bool bFixed = (f & SRG_DISPLAY_FIXED_RANGE) && !(f & SRG_DISPLAY_CLIP_LIMITS);
  // When just one axis is fixed, the other fits only the points visible within it. With Y fixed to
  // 0..10, point (1, 5) counts towards X but (50, 20) does not.
  const bool bFixX = bFixed && m_dMinimum2 < m_dMaximum2, bFixY = bFixed && m_dMinimum < m_dMaximum;
  Limited(m_secondRange, m_dMinimum2, m_dMaximum2, [&](CScale& r) {
    for (const Pair& p : pairs)
      if (!OutsideFixed(bFixY && !bFixX, p.y, m_dMinimum, m_dMaximum)) r.Update(p.x);
  });
  Limited(m_firstRange, m_dMinimum, m_dMaximum, [&](CScale& r) {
    for (const Pair& p : pairs)
      if (!OutsideFixed(bFixX && !bFixY, p.x, m_dMinimum2, m_dMaximum2)) r.Update(p.y);
  });
}

void SRGraphDisplay::RangeOfBubbles() {
  if (m_nResGroupCount < 3) RaiseChartException(21);
  if (m_style.m_nFlagsWord & SRG_DISPLAY_LOG) RaiseChartException(22);
  const bool bSized = (m_style.m_nStateWord & (1 << 25)) && !(m_style.m_nFlagsWord & SRG_DISPLAY_FIXED_SIZES);
  std::vector<Pair> xs, ys;
  // Three groups make one set: x, y and size. Groups left over after the last full set are
  // ignored.
  for (int g = m_nResFirstGroup; g + 2 < m_nResFirstGroup + m_nResGroupCount; g += 3)
    for (int i = m_nResFirstIndex; i < m_nResFirstIndex + m_nResIndexCount; i++) {
      SRGraphData *x = Item(Group(g), i), *y = Item(Group(g + 1), i), *s = Item(Group(g + 2), i);
      if (x == NULL || y == NULL) continue;
      double r = 0.0;
      // A bubble without a size, or with sizing off, still counts as a bare point with radius 0.
      if (bSized && s != NULL) {
        r = std::fabs(ValueOf(s));
        // For 0x2A the size is an area, so the radius is its root: 78.54 gives about 5, and a
        // bubble at x = 10 spans 5..15. Other types use the size as the radius itself.
        if (GetGraphType() == 0x2A) r = std::sqrt((s->GetStyle()->m_nStyleWord & 0xFF00) == 0x500 ? r : r / 3.1415926);
      }
      xs.push_back({ValueOf(x) - r, ValueOf(x) + r});
      ys.push_back({ValueOf(y) - r, ValueOf(y) + r});
    }
  Limited(m_secondRange, m_dMinimum2, m_dMaximum2, [&](CScale& r) {
    for (const Pair& p : xs) r.Update(p.x), r.Update(p.y);
  });
  Limited(m_firstRange, m_dMinimum, m_dMaximum, [&](CScale& r) {
    for (const Pair& p : ys) r.Update(p.x), r.Update(p.y);
  });
}

void SRGraphDisplay::RangeOfVectors() {
  if (m_nResGroupCount < 4) RaiseChartException(21);
  if (m_style.m_nFlagsWord & SRG_DISPLAY_LOG) RaiseChartException(22);
  const int t = GetGraphType();
  std::vector<Pair> pts;
  // Four groups make one set: x, y and two values describing the arrow. A point lacking any of
  // them is skipped.
  for (int g = m_nResFirstGroup; g + 3 < m_nResFirstGroup + m_nResGroupCount; g += 4)
    for (int i = m_nResFirstIndex; i < m_nResFirstIndex + m_nResIndexCount; i++) {
      SRGraphData *x = Item(Group(g), i), *y = Item(Group(g + 1), i), *a = Item(Group(g + 2), i), *b = Item(Group(g + 3), i);
      if (x == NULL || y == NULL || a == NULL || b == NULL) continue;
      const double px = ValueOf(x), py = ValueOf(y);
      // Here the last two values are the x and y offsets of the arrow's tip.
      if (t == 0x2D) {
        pts.push_back({px, py});
        pts.push_back({px + ValueOf(a), py + ValueOf(b)});
        continue;
      }
      // The angle is in degrees clockwise from straight up: 0 gives dx = 0 and dy = len, 90 gives
      // dx = len and dy = 0. The sign of the length is dropped.
      const double d = (90.0 - ValueOf(a)) / 180.0 * 3.1415926, len = std::fabs(ValueOf(b));
      const double dx = std::cos(d) * len, dy = std::sin(d) * len;
      // The point is the arrow's tail for 0x2B and otherwise its middle. With x = 10, angle 90 and
      // length 4, X covers 10..14 or 8..12.
      if (t == 0x2B) {
        pts.push_back({px, py});
        pts.push_back({px + dx, py + dy});
      } else {
        pts.push_back({px - dx / 2, py - dy / 2});
        pts.push_back({px + dx / 2, py + dy / 2});
      }
    }
  Limited(m_secondRange, m_dMinimum2, m_dMaximum2, [&](CScale& r) {
    for (const Pair& p : pts) r.Update(p.x);
  });
  Limited(m_firstRange, m_dMinimum, m_dMaximum, [&](CScale& r) {
    for (const Pair& p : pts) r.Update(p.y);
  });
}
