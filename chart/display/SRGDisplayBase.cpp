// SRGDisplayBase.cpp - the data area: drawing steps, data window, range computation and
// rounding, the three dispatchers, tick texts, the text and archive forms.
#include "SRGDisplayBase.h"

#include "SRGAxisManager.h"

#include <oleauto.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ChartArchive.h"
#include "ChartGdi.h"
#include "SRGraph.h"
#include "SRGraphException.h"
#include "SRGraphLabelBlock.h"
#include "ChartUtil.h"

// Draws the data area of a chart: it settles which groups and indexes to show, finds and rounds
// the value ranges, and picks label, grid and data routines by graph type and family.
// DrawForeground runs the steps in order, with PrepareData filling the window, steps and ranges
// that the later steps read from members. PrepareData may also run ahead of the drawing;
// m_nPrepared then keeps DrawForeground from repeating it. Scales left empty are filled from the
// data for one drawing and emptied again afterwards. Changing the graph kind or loading an archive
// discards the label objects.
IMPLEMENT_SERIAL(SRGDisplayBase, SRGraphTitle, VERSIONABLE_SCHEMA | 1)

using chartutil::In;

namespace {

bool InRange(int n, int lo, int hi) { return n >= lo && n <= hi; }

// Sets a scale to exactly [lo, hi].
void SetExactly(CScale& s, double lo, double hi) {
  // Assigned directly, so a rounded log range can also come out narrower than the range it
  // replaces.
  s.m_dMin = lo;
  s.m_dMax = hi;
  s.m_nEmpty = 0;
}

}  // namespace

SRGDisplayBase::SRGDisplayBase() { m_nTypeCode = SRG_TYPE_DISPLAY; }

// The display owns the list entries, the two scale objects and the label block.
SRGDisplayBase::~SRGDisplayBase() {
  FreeList(&m_list1);
  FreeList(&m_list2);
  FreeList(&m_list3);
  delete m_pScaleA;
  delete m_pScaleB;
  delete m_pLabelBlock;
}

// Takes ownership of the object. Setting the same pointer again keeps it alive, while NULL just
// deletes the old one.
void SRGDisplayBase::SetScaleObjectA(SRGraphLabelBlock* p) {
  if (p != m_pScaleA) delete m_pScaleA;
  m_pScaleA = p;
}

void SRGDisplayBase::SetScaleObjectB(SRGraphLabelBlock* p) {
  if (p != m_pScaleB) delete m_pScaleB;
  m_pScaleB = p;
}

void SRGDisplayBase::SetDataLabelBlock(SRGraphLabelBlock* p) {
  if (p != m_pLabelBlock) delete m_pLabelBlock;
  m_pLabelBlock = p;
}

// Entries are released with free, so they must come from malloc or its kin, and no destructor runs
// for them.
void SRGDisplayBase::FreeList(CPtrList* pList) {
  while (!pList->IsEmpty()) free(pList->RemoveHead());
}

// The recalculation flag set here makes the next DrawForeground rebuild the font as well.
void SRGDisplayBase::ResetLabels() {
  SetScaleObjectA(NULL);
  SetScaleObjectB(NULL);
  SetDataLabelBlock(NULL);
  FreeList(&m_list1);
  FreeList(&m_list2);
  FreeList(&m_list3);
  m_nRecalc = 1;
}

// The maximum comes before the minimum. A scale marked empty is not held fixed: for a two-axis
// type ComputeRanges fills it from the data.
CScale& SRGDisplayBase::SetFixedScaleA(double dMax, double dMin, int nEmpty) {
  m_fixedA.m_dMax = dMax;
  m_fixedA.m_dMin = dMin;
  m_fixedA.m_nEmpty = nEmpty;
  return m_fixedA;
}

CScale& SRGDisplayBase::SetFixedScaleB(double dMax, double dMin, int nEmpty) {
  m_fixedB.m_dMax = dMax;
  m_fixedB.m_dMin = dMin;
  m_fixedB.m_nEmpty = nEmpty;
  return m_fixedB;
}

// With nFixed set, DrawForeground draws in this rectangle as it stands; otherwise it works the
// rectangle out again from the component's own on each drawing.
void SRGDisplayBase::SetDataRect(int nLeft, int nTop, int nRight, int nBottom, int nFixed) {
  ::SetRect(&m_rcData, nLeft, nTop, nRight, nBottom);
  if (nFixed)
    m_style.m_nFlagsWord |= SRG_DISPLAY_FIXED_INTERIOR;
  else
    m_style.m_nFlagsWord &= ~SRG_DISPLAY_FIXED_INTERIOR;
}

// The change mark makes the next DrawForeground drop the old labels, which were laid out for the
// former kind.
void SRGDisplayBase::SetGraphKind(int nType, int nFamily) {
  SRGSetGraphKind(m_style, nType, nFamily);
  m_style.m_nChanged = 1;
}

// These types carry a scale of their own on both axes; for other types ComputeRanges empties
// m_fixedA and m_fixedB.
BOOL SRGDisplayBase::IsTwoAxisType(int nType) {
  return In(nType, {0x13, 0x14, 0x15, 0x1A, 0x1B, 0x20, 0x21, 0x22}) || InRange(nType, 0x29, 0x2D);
}

void SRGDisplayBase::GetValueAxis(double& dMin, double& dMax) {
  // A scale filled from the data is emptied once drawn, so between drawings such a display answers
  // with its first range.
  const CScale& s = IsTwoAxisType(GetGraphType()) && !m_fixedA.IsEmpty() ? m_fixedA : m_firstRange;
  dMin = s.m_dMin;
  dMax = s.m_dMax;
}

// ---- drawing --------------------------------------------------------------------------------

void SRGDisplayBase::DrawForeground() {
  if (m_pDC == NULL) return;
  // This comes before the font check because ResetLabels raises m_nRecalc, which that check reads.
  if (m_style.m_nChanged) ResetLabels();
  m_style.m_nChanged = 0;
  const int nFlags = m_style.m_nFlagsWord;
  const bool bFixed = (nFlags & SRG_DISPLAY_FIXED_INTERIOR) != 0;
  if (!bFixed) m_rcData = m_rect.GetDeviceRect(m_pDC->m_hAttribDC);
  const BOOL bPrinting = SRGraphIsPrinting(m_pDC);
  if (bPrinting || m_nRecalc || (m_nFontFlags & SRG_FONT_FIT)) m_nFontDirty = 1;
  if (m_nFontDirty) RebuildFont();
  // After printing the font stays marked dirty, so the next screen drawing builds one for its own
  // device.
  if (!bPrinting) m_nFontDirty = 0;
  // If PrepareData already ran for this drawing, its ranges and filled marks are kept. The flag is
  // cleared right after, so one preparation serves one drawing.
  if (!m_nPrepared) {
    m_nFilledA = m_nFilledB = 0;
    PrepareData();
  }
  m_nPrepared = 0;
  if (!bFixed) GetInteriorRect(m_rcData, m_rcData);
  // An interior under two pixels either way draws nothing, but the scales below are still saved
  // and emptied.
  if (m_rcData.right - m_rcData.left >= 2 && m_rcData.bottom - m_rcData.top >= 2) {
    if (!(nFlags & SRG_DISPLAY_NO_AXES)) DrawAxes();
    // The flag decides whether the grid lies over the data or under it.
    if (!(nFlags & SRG_DISPLAY_GRID_LAST)) {
      if (!(nFlags & SRG_DISPLAY_NO_AXES)) DrawGrid();
      DrawData();
    } else {
      DrawData();
      if (!(nFlags & SRG_DISPLAY_NO_AXES)) DrawGrid();
    }
  }
  // Keeps the scales just used, because those filled from the data are emptied next; otherwise the
  // following drawing would take the old data's ends for fixed ones.
  m_drawnA = m_fixedA;
  m_drawnB = m_fixedB;
  if (m_nFilledA) m_fixedA.Empty();
  if (m_nFilledB) m_fixedB.Empty();
}

namespace {
// One axis of the window: -1 is the data's own end. A window reaches at most kWindowSpare
// slots before or past the data (room a fixed window may leave empty); a stored window beyond
// that (a hostile archive) would only make every loop over it run through empty slots.
const long long kWindowSpare = 4096;
// Most slots (groups times indexes) a window may span when it reaches past the data: the
// drawing visits every slot, so two axes each at the spare would take it without end.
const long long kWindowSpareSlots = 1 << 20;

// Works in long long so that extreme stored ends cannot overflow before they are limited. With 10
// slots of data, -1 and -1 give 0 to 9, a count of 10. A first of 3 with a last of 1 gives a last
// of 2 and a count of 0, so the count is never negative.
void ResolveWindowAxis(int nFirst, int nLast, int nData, int& nResFirst, int& nResLast, int& nResCount,
                       long long nSpare = kWindowSpare) {
  long long first = nFirst == -1 ? 0 : nFirst;
  long long last = nLast == -1 ? static_cast<long long>(nData) - 1 : nLast;
  first = std::min(std::max(first, -nSpare), static_cast<long long>(nData) + nSpare);
  last = std::min(std::max(last, first - 1), static_cast<long long>(nData) - 1 + nSpare);
  nResFirst = static_cast<int>(first);
  nResLast = static_cast<int>(last);
  nResCount = static_cast<int>(last - first + 1);
}
}  // namespace

void SRGDisplayBase::ResolveWindow() {
  SRGraph* g = m_pGraph;
  const int nGroups = g != NULL ? g->GetGroupCount() : 0, nIndexes = g != NULL ? g->GetIndexCount() : 0;
  ResolveWindowAxis(m_nFirstGroup, m_nLastGroup, nGroups, m_nResFirstGroup, m_nResLastGroup, m_nResGroupCount);
  ResolveWindowAxis(m_nFirstIndex, m_nLastIndex, nIndexes, m_nResFirstIndex, m_nResLastIndex, m_nResIndexCount);
  // The product is taken in long long, since two large counts can exceed an int. A window lying
  // wholly inside large data can get here too and comes out unchanged, because a spare of 0 trims
  // just what lies outside the data.
  if (static_cast<long long>(m_nResGroupCount) * m_nResIndexCount > kWindowSpareSlots) {
    // Too many slots: the window keeps to the data on both axes.
    ResolveWindowAxis(m_nFirstGroup, m_nLastGroup, nGroups, m_nResFirstGroup, m_nResLastGroup, m_nResGroupCount, 0);
    ResolveWindowAxis(m_nFirstIndex, m_nLastIndex, nIndexes, m_nResFirstIndex, m_nResLastIndex, m_nResIndexCount, 0);
  }
}

// Does nothing when already prepared, until DrawForeground clears the flag.
void SRGDisplayBase::PrepareData() {
  if (m_nPrepared) return;
  ResolveWindow();
  const int t = GetGraphType();
  // The steps are the stride along indexes and groups. A watcher that follows this display reads
  // them too: with a group step of 4 it visits groups 0, 4, 8 and so on, counted from the first
  // group of the window.
  if (In(t, {0x13, 0x14, 0x20, 0x21})) {
    m_nIndexStep = 2, m_nGroupStep = 1;
  } else if (In(t, {0x15, 0x1A, 0x1B, 0x1E, 0x22})) {
    m_nIndexStep = 1, m_nGroupStep = 2;
  } else if (In(t, {0x1C, 0x1D, 0x2B, 0x2C, 0x2D, 0x2E})) {
    m_nIndexStep = 1, m_nGroupStep = 4;
  } else if (In(t, {0x29, 0x2A})) {
    m_nIndexStep = 1, m_nGroupStep = 3;
  } else {
    m_nIndexStep = m_nGroupStep = 1;
  }
  // Emptied first so that values from an earlier preparation do not stay in the ranges.
  m_firstRange.Empty();
  m_secondRange.Empty();
  ComputeDataRange();
  for (CScale* s : {&m_firstRange, &m_secondRange}) {
    // A range without span cannot be scaled, so it is widened: a lone value of 50 becomes 50 to
    // 50.5, and a range of zeros becomes 0 to 1.
    if (s->GetRange() != 0.0 && !s->IsEmpty()) continue;
    if (s->m_dMin != 0.0) {
      s->Update(s->m_dMax * 1.01);
    } else {
      s->Update(0.0);
      s->Update(1.0);
    }
  }
  ComputeRanges();
  m_nPrepared = 1;
}

// Either the family or the attached scale object can make the axis a date axis, so replacing the
// scale can change how the range is rounded.
bool SRGDisplayBase::IsDateAxisA() {
  const int f = GetGraphFamily();
  return InRange(f, 0x12, 0x17) || f == 0x19 || f == 0x1B ||
         (m_pScaleA != NULL && m_pScaleA->GetTypeCode() == SRG_TYPE_DATE_SCALE);
}

bool SRGDisplayBase::IsDateAxisB() {
  return GetGraphFamily() == 0x1A || (m_pScaleB != NULL && m_pScaleB->GetTypeCode() == SRG_TYPE_DATE_SCALE);
}

// The factor applies to the whole span: 1.1 adds a twentieth at each end, 1.0 adds nothing.
double SRGDisplayBase::GetMarginA() {
  const int f = GetGraphFamily(), t = GetGraphType();
  return (InRange(f, 0x12, 0x17) || f == 0x19 || f == 0x1B || IsDateAxisA() || InRange(t, 0x29, 0x2D)) ? 1.0 : 1.1;
}

double SRGDisplayBase::GetMarginB() {
  return (GetGraphFamily() == 0x1A || IsDateAxisB() || InRange(GetGraphType(), 0x29, 0x2D)) ? 1.0 : 1.1;
}

void SRGDisplayBase::ComputeRanges() {
  const int t = GetGraphType(), nFlags = m_style.m_nFlagsWord;
  const bool bTwoAxis = IsTwoAxisType(t) != 0;
  const bool bLogA = (nFlags & SRG_DISPLAY_LOG) != 0;
  // Types 0x20 to 0x22 have a separate log switch for the second axis, the top bit of the state
  // word; the others share the first axis's flag.
  const bool bLogB = InRange(t, 0x20, 0x22) ? (m_style.m_nStateWord & (int)0x80000000) != 0 : bLogA;
  const bool bDateA = IsDateAxisA(), bDateB = IsDateAxisB();
  // Returns the span in the units it is drawn in, which for a log axis is decades. Zero is never
  // added to a log range, as it has no logarithm.
  auto automatic = [&](CScale& s, bool bLog, bool bDate, double dMargin) {
    if (bLog) {
      NiceLogRange(s, 1);
      return s.GetLogRange();
    }
    if (!(nFlags & SRG_DISPLAY_NO_ZERO)) s.Update(0.0);
    if (bDate)
      NiceDateRange(s, dMargin);
    else
      NiceLinearRange(s, dMargin);
    return s.GetRange();
  };
  if (nFlags & SRG_DISPLAY_FIXED_RANGE) {
    // Runs before the logarithms below because it replaces ends at or below zero with positive
    // ones.
    if (bLogA) NiceLogRange(m_firstRange, 0);
    m_dRangeA = bLogA ? std::log10(m_firstRange.m_dMax) - std::log10(m_firstRange.m_dMin) : m_firstRange.GetRange();
    const bool bLog2 = (m_style.m_nStateWord & (int)0x80000000) != 0;
    if (bLog2) NiceLogRange(m_secondRange, 0);
    m_dRangeB = bLog2 ? std::log10(m_secondRange.m_dMax) - std::log10(m_secondRange.m_dMin) : m_secondRange.GetRange();
  } else {
    m_dRangeA = automatic(m_firstRange, bLogA, bDateA, GetMarginA());
    m_dRangeB = automatic(m_secondRange, bLogB, bDateB, GetMarginB());
  }
  // Types with a single value axis use m_firstRange, so scales left over from an earlier two-axis
  // kind are dropped.
  if (!bTwoAxis) {
    m_fixedA.Empty();
    m_fixedB.Empty();
    return;
  }
  // Holds references, so the loop below writes straight into the members of either axis.
  struct Axis {
    CScale& fixed;
    CScale& data;
    int& nFilled;
    bool bLog, bDate;
    double& dRange;
  } axes[2] = {{m_fixedA, m_firstRange, m_nFilledA, bLogA, bDateA, m_dRangeA},
               {m_fixedB, m_secondRange, m_nFilledB, bLogB, bDateB, m_dRangeB}};
  for (Axis& a : axes) {
    // The mark tells DrawForeground to empty the scale again after drawing.
    if (a.fixed.IsEmpty()) {
      a.fixed = a.data;
      a.nFilled = 1;
    }
    if (a.bLog) {
      NiceLogRange(a.fixed, 0);
      a.dRange = a.fixed.GetLogRange();
      continue;
    }
    // A span equal to the data's is taken as already rounded, as with a scale just copied from it.
    // Another span is rounded without margin: 0 to 97 becomes 0 to 100.
    if (a.fixed.GetRange() != a.data.GetRange()) {
      if (a.bDate)
        NiceDateRange(a.fixed, 1.0);
      else
        NiceLinearRange(a.fixed, 1.0);
    }
    a.dRange = a.fixed.GetRange();
  }
}

// ---- rounding ---------------------------------------------------------------------------------

void SRGDisplayBase::NiceLinearRange(CScale& s, double dMargin) {
  double e = s.m_dMax - s.m_dMin;
  // An inverted, zero or infinite span is left as it is, since the logarithm below needs a
  // positive, finite one.
  if (!(e > 0.0) || !std::isfinite(e)) return;
  if (dMargin != 1.0) {
    // The margin stops at zero instead of crossing it. With a factor of 1.1, 10 to 110 becomes 5
    // to 115, while 3 to 103 starts at 0 because 3 lies within the margin of 5.
    const double f = (dMargin - 1.0) * e * 0.5, dMax = s.m_dMax;
    s.Update(0.0 <= s.m_dMin && s.m_dMin <= f ? 0.0 : s.m_dMin - f);
    s.Update(-f <= dMax && dMax <= 0.0 ? 0.0 : dMax + f);
    e = s.m_dMax - s.m_dMin;
  }
  const double t = e * 0.001;
  // The units are six multiples of a power of ten near the span. A leading figure of 4 or less
  // takes a power ten times finer, so a span of 300 works with tens instead of hundreds.
  double n = std::floor(std::log10(e));
  if (n < 0) n -= 1;
  if (e / std::pow(10.0, n) <= 4) n -= 1;
  static const double k[6] = {3.5, 2.5, 3.0, 2.0, 5.0, 1.0};
  const double dMin = s.m_dMin, dMax = s.m_dMax;
  double lo = dMin, hi = dMax, dLo = -1, dHi = -1;
  // Each end goes to the closest outer multiple among the six units. For 0 to 74 the units are 35,
  // 25, 30, 20, 50 and 10; the upper candidates are 105, 75, 90, 80, 100 and 80, so 75 wins.
  for (double m : k) {
    const double u = std::pow(10.0, n) * m;
    double v = std::floor(dMin / u) * u;
    if (v > dMin + t) v -= u;
    if (dLo < 0 || dMin - v <= dLo) dLo = dMin - v, lo = v;
    double a = std::floor(dMax / u) * u;
    // A maximum less than a thousandth of the span above a multiple stays with that multiple: for
    // 0 to 100.05, unit 10 offers 100 and not 110.
    if (a < dMax - t) a += u;
    if (dHi < 0 || a - dMax <= dHi) dHi = a - dMax, hi = a;
  }
  s.Update(lo);
  s.Update(hi);
}

void SRGDisplayBase::NiceLogRange(CScale& s, int nDecades) {
  const double lo0 = s.m_dMin > 0 ? s.m_dMin : 0.0001;
  double hi0 = s.m_dMax > 0 ? s.m_dMax : 10 * lo0;
  if (lo0 >= hi0) hi0 = 10 * lo0;
  const double a = std::log10(lo0), b = std::log10(hi0), span = b - a;
  // More than five decades are rounded to whole decades whatever the caller asked for; a short
  // range inside one decade is not, as it would fill little of the axis.
  if (span > 5) nDecades = 1;
  auto whole = [](double x) { return x < 0 ? std::trunc(x) - 1 : std::trunc(x); };
  if (nDecades && span <= 0.6 && whole(a) == whole(b)) nDecades = 0;
  if (nDecades) {
    // An end that misses a decade by under a hundredth of the span snaps to it, so 9.98 to 1000
    // becomes 10 to 1000 instead of starting at 1.
    const double t = span * 0.01;
    double lo = std::floor(a), hi = std::ceil(b);
    if ((lo + 1) - a < t) lo += 1;
    if ((b + 1) - hi < t) hi -= 1;
    if (hi == lo) hi = lo + 1;
    SetExactly(s, std::pow(10.0, lo), std::pow(10.0, hi));
    return;
  }
  // Whole multiples of powers of ten: a quotient a rounding error away from a whole number
  // counts as that number.
  auto down = [](double x) { return std::floor(x + 1e-9); };
  auto up = [](double x) { return std::ceil(x - 1e-9); };
  // Rounds to the power of ten of each end, or to one ten times finer when the range spans too few
  // units. For 23 to 57 both units are 10, which gives 20 to 60.
  double m = std::pow(10.0, std::floor(a));
  if ((hi0 - lo0) / m < 3) m /= 10;
  const double lo = down(lo0 / m) * m;
  double u = std::pow(10.0, std::floor(b));
  if ((hi0 - lo) / u < 3.1) u /= 10;
  SetExactly(s, lo, up(hi0 / u) * u);
}

void SRGDisplayBase::NiceDateRange(CScale& s, double dMargin) {
  double e = s.m_dMax - s.m_dMin;
  // The margin works as in NiceLinearRange, including the stop at zero.
  if (dMargin != 1.0 && e > 0) {
    const double f = (dMargin - 1.0) * e * 0.5, dMax = s.m_dMax;
    s.Update(0.0 <= s.m_dMin && s.m_dMin <= f ? 0.0 : s.m_dMin - f);
    s.Update(-f <= dMax && dMax <= 0.0 ? 0.0 : dMax + f);
    e = s.m_dMax - s.m_dMin;
  }
  // Dates count in days, so the thresholds here are five seconds, one minute, five hours and five
  // days. The longer the span, the coarser the start: over six hours a start of 10:37:42 becomes
  // 10:00:00. The upper end is not rounded.
  if (!(e > 0.0000578703703703)) return;
  SYSTEMTIME st;
  // A start that cannot be converted leaves the range unrounded.
  if (!::VariantTimeToSystemTime(s.m_dMin, &st)) return;
  st.wMilliseconds = 0;
  if (e > 0.0006944444444444) st.wSecond = 0;
  if (e > 0.20833333333335) st.wMinute = 0;
  if (e > 5) st.wHour = 0;
  double d;
  if (::SystemTimeToVariantTime(&st, &d)) s.Update(d);
}

// ---- ticks ------------------------------------------------------------------------------------

double SRGDisplayBase::GetTickStep() {
  // GetTickLabels takes a step of 0 as no ticks. Otherwise a range of 250 gives a step of 10, and
  // a range of 0.5 gives 0.001.
  if (!(m_dRangeA > 0.0) || !std::isfinite(m_dRangeA)) return 0.0;
  const double p = std::pow(10.0, std::floor(std::log10(m_dRangeA)));
  return m_dRangeA > 1 ? p / 10 : p / 100;
}

void SRGDisplayBase::GetTickLabels(double dStep, CStringList& out) {
  if (!IsDrawing()) RaiseChartException(18);
  // A non-positive range or step has no ticks; a step too fine for the range has too many.
  if (!(dStep > 0.0) || !(m_dRangeA > 0.0) || m_dRangeA / dStep > 100000.0) return;
  CString s;
  // Each value is multiplied out afresh, so rounding errors do not add up over many ticks.
  for (int k = 0; k * dStep <= m_dRangeA; k++) {
    s.Format("%g", k * dStep);
    out.AddTail(s);
  }
}

// ---- dispatch ---------------------------------------------------------------------------------

void SRGDisplayBase::DrawImage() {
  // Draws nothing without the placeholder flag. The bitmap is centred unscaled: between 100 and
  // 300, one 32 pixels wide starts at 184.
  if (!(m_style.m_nFlagsWord & SRG_DISPLAY_PLACEHOLDER) || m_pDC == NULL) return;
  CBitmap bitmap;
  if (!LoadResourceBitmap(bitmap, MAKEINTRESOURCEA(IDB_SRG_PLACEHOLDER))) return;
  BITMAP bm;
  bitmap.GetBitmap(&bm);
  CDC dcMem;
  dcMem.CreateCompatibleDC(m_pDC);
  Selected sel(dcMem.m_hDC, bitmap.GetSafeHandle());
  const int x = (m_rcData.left + m_rcData.right) / 2 - bm.bmWidth / 2;
  const int y = (m_rcData.top + m_rcData.bottom) / 2 - bm.bmHeight / 2;
  ::BitBlt(m_pDC->m_hDC, x, y, bm.bmWidth, bm.bmHeight, dcMem.m_hDC, 0, 0, SRCCOPY);
}

void SRGDisplayBase::ClipAndCall(void (SRGDisplayBase::*pfnRoutine)()) {
  if (m_pGraph == NULL) {
    (this->*pfnRoutine)();
    return;
  }
  // The clip is wider than the data area by half a line and one pixel, so strokes along the edge
  // are not cut: a width of 5 adds 3. Type 0x01 gets further room left and right.
  const int w = std::max(m_style.m_nLineWidth, 0) / 2 + 1;
  int wx = 0;
  if (GetGraphType() == 0x01) wx = ChartTruncToInt(10 * GetPrintScaleX(m_pDC) + 0.5);
  m_pGraph->PushClip();
  m_pGraph->ClipToRect(m_rcData.left - w - wx, m_rcData.top - w, m_rcData.right + w + 1 + wx, m_rcData.bottom + w + 1, RGN_AND);
  // The clip must come off again when a routine throws, or later drawing would stay confined to
  // this area.
  try {
    (this->*pfnRoutine)();
  } catch (...) {
    m_pGraph->PopClip();
    throw;
  }
  m_pGraph->PopClip();
}

// The type alone decides here, unlike DrawGrid and DrawAxes, which look at the family first. A
// type without a case goes to DrawNoData, also inside the clip.
void SRGDisplayBase::DrawData() {
  typedef void (SRGDisplayBase::*Routine)();
  Routine r = &SRGDisplayBase::DrawNoData;
  switch (GetGraphType()) {
    case 0x00: r = &SRGDisplayBase::DrawImage; break;
    case 0x01: case 0x1F: r = &SRGDisplayBase::DrawLines; break;
    case 0x02: case 0x10: r = &SRGDisplayBase::DrawHorizontalBars; break;
    case 0x03: case 0x0F: r = &SRGDisplayBase::DrawBars; break;
    case 0x04: case 0x0D: r = &SRGDisplayBase::DrawPie; break;
    case 0x06: r = &SRGDisplayBase::DrawAreas; break;
    case 0x07: case 0x18: r = &SRGDisplayBase::DrawValueRanges; break;
    case 0x09: r = &SRGDisplayBase::DrawFloorColumns; break;
    case 0x0A: case 0x11: r = &SRGDisplayBase::DrawFloorRibbons; break;
    case 0x0B: r = &SRGDisplayBase::DrawLayeredBars; break;
    case 0x0C: r = &SRGDisplayBase::DrawHorizontalLayeredBars; break;
    case 0x0E: r = &SRGDisplayBase::DrawStackedAreas; break;
    case 0x12: case 0x17: r = &SRGDisplayBase::DrawRadar; break;
    case 0x13: case 0x14: case 0x15: case 0x20: case 0x21: case 0x22: r = &SRGDisplayBase::DrawXY; break;
    case 0x19: r = &SRGDisplayBase::DrawMixedBarsAndLines; break;
    case 0x1A: case 0x1B: r = &SRGDisplayBase::DrawPolar; break;
    case 0x1C: case 0x1D: case 0x2E: r = &SRGDisplayBase::DrawStockBars; break;
    case 0x1E: r = &SRGDisplayBase::DrawFloatingBars; break;
    case 0x23: case 0x24: r = &SRGDisplayBase::DrawSteps; break;
    case 0x25: case 0x2F: r = &SRGDisplayBase::DrawStackedBars; break;
    case 0x26: case 0x30: r = &SRGDisplayBase::DrawHorizontalStackedBars; break;
    case 0x27: case 0x31: r = &SRGDisplayBase::DrawGroupStacks; break;
    case 0x28: case 0x32: r = &SRGDisplayBase::DrawHorizontalGroupStacks; break;
    case 0x29: case 0x2A: r = &SRGDisplayBase::DrawBubbles; break;
    case 0x2B: case 0x2C: case 0x2D: r = &SRGDisplayBase::DrawVectors; break;
    default: break;
  }
  ClipAndCall(r);
}

void SRGDisplayBase::DrawGrid() {
  const int f = GetGraphFamily(), t = GetGraphType();
  // These two families leave before DrawWatchers as well, so no limit lines are drawn from here.
  if (f == 0 || f == 9) return;
  // Family 1 leaves the choice to the type; the other families fix the frame themselves.
  if (f == 1) {
    if (In(t, {0x01, 0x03, 0x05, 0x06, 0x07, 0x08, 0x0B, 0x0E, 0x18, 0x19, 0x1C, 0x1D, 0x1F, 0x23, 0x24, 0x25, 0x27,
               0x2E, 0x2F, 0x31}))
      DrawFrame2D();
    else if (In(t, {0x0F, 0x10}))
      DrawFrame3D();
    else if (In(t, {0x02, 0x0C, 0x16, 0x1E, 0x26, 0x28, 0x30, 0x32}))
      DrawFrameHorizontal();
    else if (In(t, {0x09, 0x0A, 0x11}))
      DrawFloorFrame();
    else if (In(t, {0x1A, 0x1B}))
      DrawPolarWeb();
    else if (In(t, {0x12, 0x17}))
      DrawRadarWeb();
    else if (IsTwoAxisType(t))
      DrawXYFrame();
  } else if (In(f, {2, 0x0C, 0x12, 0x13, 0x18, 0x19})) {
    DrawFrame2D();
  } else if (In(f, {0x0B, 0x0D, 0x10, 0x14, 0x15, 0x16})) {
    DrawFrame3D();
  } else if (In(f, {0x0A, 0x17})) {
    DrawFrameHorizontal();
  } else if (InRange(f, 4, 7)) {
    DrawFloorFrame();
  } else if (f == 0x11) {
    DrawPolarWeb();
  } else if (f == 0x0E) {
    DrawRadarWeb();
  } else if (In(f, {0x0F, 0x1A, 0x1B})) {
    DrawXYFrame();
  } else if (f != 3 && f != 8) {
    DrawNoGrid();
  }
  DrawWatchers();
}

void SRGDisplayBase::DrawWatchers() {
  if (m_pGraph == NULL) return;
  POSITION pos = m_pGraph->GetDrawPosition();
  if (pos == NULL) return;
  CObList* pList = m_pGraph->GetComponentList();
  // GetPrev hands back the current entry and moves on, so this call steps over the display itself.
  pList->GetPrev(pos);
  // The watchers standing just before the display take its data area, range and kind and
  // draw their limit lines (the chart drew them before, which ran their tests).
  while (pos != NULL) {
    CObject* p = pList->GetPrev(pos);
    if (!p->IsKindOf(RUNTIME_CLASS(SRGDataWatcher))) break;
    SRGDataWatcher* w = static_cast<SRGDataWatcher*>(p);
    // The kind, rectangle and value range must be in place before DrawForeground, where the
    // watcher maps its limits onto this area.
    SRGSetGraphKind(*w->GetStyle(), GetGraphType(), GetGraphFamily());
    w->SetLimits(m_rcData.left, m_rcData.top, m_rcData.right, m_rcData.bottom);
    w->SetVertical(0);
    w->SetValueRange(m_firstRange.m_dMax, m_firstRange.m_dMin, m_firstRange.m_nEmpty);
    w->SetDrawingPass(1);
    w->BeginDrawing(m_pDC, m_pWnd);
    if (w->GetShowLimits()) w->DrawForeground();
    w->EndDrawing();
  }
}

void SRGDisplayBase::DrawAxes() {
  const int f = GetGraphFamily(), t = GetGraphType();
  // Family 9 is not among these: it has no grid but does get labels.
  if (f == 0 || f == 3 || f == 8) return;
  // For family 1, a type not named below falls back to LayoutAxisLabels, whereas an unknown family
  // ends in DrawNoAxes.
  if (f == 1) {
    if (In(t, {0x02, 0x0C, 0x10, 0x16, 0x26, 0x30}))
      LayoutHorizontalAxisLabels();
    else if (In(t, {0x04, 0x0D}))
      LayoutPieLabels();
    else if (In(t, {0x09, 0x0A, 0x11}))
      LayoutFloorLabels();
    else if (In(t, {0x12, 0x17}))
      LayoutRadarLabels();
    else if (In(t, {0x13, 0x14, 0x15, 0x20, 0x21, 0x22}) || InRange(t, 0x29, 0x2D))
      LayoutXYLabels();
    else if (In(t, {0x1A, 0x1B}))
      LayoutPolarLabels();
    else if (t == 0x1E)
      LayoutFloatingBarLabels();
    else if (In(t, {0x27, 0x31}))
      LayoutGroupStackLabels();
    else if (In(t, {0x28, 0x32}))
      LayoutHorizontalGroupStackLabels();
    else
      LayoutAxisLabels();
  } else if (In(f, {2, 0x0B, 0x0C, 0x0D, 0x12, 0x13, 0x14, 0x15})) {
    if (In(t, {0x27, 0x31}))
      LayoutGroupStackLabels();
    else
      LayoutAxisLabels();
  } else if (InRange(f, 4, 7)) {
    LayoutFloorLabels();
  } else if (f == 9) {
    LayoutPieLabels();
  } else if (In(f, {0x0A, 0x10, 0x16, 0x17})) {
    if (t == 0x28)
      LayoutHorizontalGroupStackLabels();
    else
      LayoutHorizontalAxisLabels();
  } else if (f == 0x0E) {
    LayoutRadarLabels();
  } else if (In(f, {0x0F, 0x1A, 0x1B})) {
    LayoutXYLabels();
  } else if (f == 0x11) {
    LayoutPolarLabels();
  } else if (In(f, {0x18, 0x19})) {
    LayoutFloatingBarLabels();
  } else {
    DrawNoAxes();
  }
}

// ---- text and archive forms -------------------------------------------------------------------

void SRGDisplayBase::WriteKeyword(CStdioFile* pFile) { pFile->WriteString("data "); }

void SRGDisplayBase::WriteOwnText(CStdioFile* pFile) {
  const int nFlags = m_style.m_nFlagsWord;
  // Packs three style bits into one number, the third inverted: with flag bit 5 set, flag bit 4
  // clear and state bit 30 clear, it is 1 + 0 + 4 = 5.
  const int nOption = ((nFlags >> 5) & 1) + ((nFlags >> 4) & 1) * 2 + ((m_style.m_nStateWord & (1 << 30)) ? 0 : 4);
  CString s;
  s.Format("%d %d %d %d", GetGraphFamily(), GetGraphType(), nOption, (nFlags & SRG_DISPLAY_LOG) ? 1 : 0);
  pFile->WriteString(s);
}

// Reads what WriteOwnText writes, after the title's part, and returns the characters used by both
// so that the caller can go on from there.
int SRGDisplayBase::ReadText(LPCSTR lpszText) {
  const int nTitle = SRGraphTitle::ReadText(lpszText);
  int nFamily, nType, nOption, nLog, nUsed = 0;
  // The %n is not counted among the conversions, so four means that all the numbers were read.
  if (sscanf(lpszText + nTitle, " %d %d %d %d %n", &nFamily, &nType, &nOption, &nLog, &nUsed) != 4)
    RaiseChartException(12);
  SRGSetGraphKind(m_style, nType, nFamily);
  int& f = m_style.m_nFlagsWord;
  // Both bits are cleared first so that old settings do not survive. An option of 5 sets bit 5,
  // clears bit 4 and, below, clears state bit 30.
  f = (f & ~((1 << 5) | (1 << 4))) | ((nOption & 1) << 5) | ((nOption & 2) ? 1 << 4 : 0);
  if (nOption & 4)
    m_style.m_nStateWord &= ~(1 << 30);
  else
    m_style.m_nStateWord |= 1 << 30;
  f = nLog ? f | SRG_DISPLAY_LOG : f & ~SRG_DISPLAY_LOG;
  m_style.m_nChanged = 1;
  return nTitle + nUsed;
}

void SRGDisplayBase::Serialize(CArchive& ar) {
  SRGraphTitle::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_dMaximum << m_dMinimum << m_dMaximum2 << m_dMinimum2;
    // The order and the int width must match the reading below, or loading goes out of step.
    ar << (int)m_rcData.left << (int)m_rcData.top << (int)m_rcData.right << (int)m_rcData.bottom;
    return;
  }
  ar >> m_dMaximum >> m_dMinimum >> m_dMaximum2 >> m_dMinimum2;
  int l, t, r, b;
  ar >> l >> t >> r >> b;
  ::SetRect(&m_rcData, l, t, r, b);
  // Labels built before loading belong to the old contents.
  ResetLabels();
}
