// SRGDecimalScale.cpp - the numeric axis scales: tick step choice, number texts, label
// offset and orientation; and the logarithmic scale.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ChartArchive.h"
#include "SRGraph.h"
#include "SRGraphException.h"
#include "SRGraphLabelBlock.h"

// Turns a value range and an axis line into a row of placed number labels, with even steps on the
// decimal scale and decade steps on the logarithmic one. Each BuildLabels measures the font to see
// how many labels fit, picks a step, places the labels through the shared label block, trims what
// an earlier build left over, and then orients and positions the rest. The font selected into the
// DC must be put back on the way out, so the early returns all come before it is selected. Both
// scales share the helpers and the stored fields.
IMPLEMENT_SERIAL(SRGDecimalScale, SRGraphLabelBlock, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(SRGLogScale, SRGDecimalScale, VERSIONABLE_SCHEMA | 1)

namespace {

const double kHalfPi = 1.5707963;
const double kRangeEpsilon = 2.220446e-14;
const double kDoubleEpsilon = 2.220446e-16;
// No axis is longer than the device coordinates reach, and no scale makes more labels than
// this: a stored or computed extent beyond them would only make unreadable labels without end.
const int kLongestAxis = 32767;
const double kMostTicks = 2000.0;

}  // namespace

SRGDecimalScale::SRGDecimalScale() {
  m_nTypeCode = SRG_TYPE_DECIMAL_SCALE;
  m_nAvoidOverlap = 0;
  SetRotation(0.0);
}

SRGLogScale::SRGLogScale() { m_nAvoidOverlap = 1; }

double SRGDecimalScale::AxisLength() const {
  return LineDistance(m_nStartX, m_nStartY, m_nEndX, m_nEndY);
}

double SRGDecimalScale::AxisAngle() const { return LineAngle(m_nStartX, m_nStartY, m_nEndX, m_nEndY); }

// Steps from the axis at a right angle by the X margin, to the side m_nOtherSide picks. The sine
// is negated because device y grows downwards: at axis angle 0 and margin 10 the default side
// gives (0, 10), below the line.
POINT SRGDecimalScale::GetLabelOffset() {
  const double phi = AxisAngle() + (m_nOtherSide ? kHalfPi : -kHalfPi);
  const int m = ChartTruncToInt(GetMarginX());
  return {ChartTruncToInt(m * std::cos(phi) + 0.5), ChartTruncToInt(-m * std::sin(phi) + 0.5)};
}

// Labels follow the normal of the axis unless the top bit of the style flags is set; then the
// style's own rotation and m_nAnchor win. The directions come from the axis in both cases.
void SRGDecimalScale::OrientLabels() {
  double theta = std::fmod(AxisAngle() + kHalfPi, 6.2831852);
  if (theta < 0.0) theta += 6.2831852;
  SetAllDirections(m_nOtherSide ? std::cos(theta) : -std::cos(theta), std::sin(theta));
  if ((GetStyle()->m_nFlagsWord & (int)0x80000000) == 0) {
    SetAllRotation(theta * 180.0 / 3.1415926);
    SetAllAnchors(m_nOtherSide ? SRG_ANCHOR_LEFT : SRG_ANCHOR_RIGHT);
  } else {
    SetAllRotation(GetStyle()->m_dRotation);
    SetAllAnchors(m_nAnchor);
  }
}

// Shortens exponents with a leading zero: "1e+006" becomes "1e6" and "1e-05" becomes "1e-5". Such
// texts return before the grouping, which needs flag bit 18 and puts commas in the integer part
// only: "1234567.5" becomes "1,234,567.5".
void SRGDecimalScale::TidyNumberText(CString& strText) {
  static const char* const marks[4] = {"e+0", "E+0", "e-0", "E-0"};
  int p = -1;
  for (const char* m : marks) {
    const int q = strText.Find(m);
    if (q >= 0 && (p < 0 || q < p)) p = q;
  }
  if (p >= 0) {
    // Keep the letter and a minus; drop the plus sign and one leading zero more.
    CString s = strText.Left(p + 1);
    if (strText[p + 1] == '-') s += '-';
    CString strDigits = strText.Mid(p + 3);
    if (!strDigits.IsEmpty() && strDigits[0] == '0') strDigits = strDigits.Mid(1);
    strText = s + strDigits;
    return;
  }
  if ((GetStyle()->m_nFlagsWord & (1 << 18)) == 0) return;
  strText.Trim(" ");
  const int nStart = strText.FindOneOf("0123456789.");
  if (nStart < 0) return;
  int nEnd = nStart;
  while (nEnd < strText.GetLength() && strchr("0123456789.", strText[nEnd]) != NULL) nEnd++;
  int nPoint = strText.Find('.', nStart);
  if (nPoint < 0 || nPoint > nEnd) nPoint = nEnd;
  CString strInt = strText.Mid(nStart, nPoint - nStart);
  CString strGrouped;
  const int n = strInt.GetLength();
  for (int i = 0; i < n; i++) {
    if (i > 0 && (n - i) % 3 == 0) strGrouped += ',';
    strGrouped += strInt[i];
  }
  strText = strText.Left(nStart) + strGrouped + strText.Mid(nPoint);
}

BOOL SRGDecimalScale::IsPercentMode() {
  if (m_pGraph == NULL) return FALSE;
  SRGraphComponent* p = m_pGraph->FindComponent(0, SRG_TYPE_DISPLAY);
  if (p == NULL) return FALSE;
  const int nType = (p->GetStyle()->m_nStyleWord >> 16) & 0xFF;
  return nType == 0x2F || nType == 0x30 || nType == 0x31 || nType == 0x32;
}

// Returns the font to reselect, or NULL when nothing was selected. hDC can be NULL as well, and
// callers then measure nothing and fall back to a text height of 1.
HGDIOBJ SRGDecimalScale::SelectScaleFont(HDC& hDC) {
  RebuildFont();
  CDC* pDC = m_pGraph != NULL && m_pGraph->GetDrawDC() != NULL ? m_pGraph->GetDrawDC() : m_pDC;
  hDC = pDC != NULL ? pDC->m_hDC : NULL;
  if (hDC == NULL || m_hFont == NULL) return NULL;
  return ::SelectObject(hDC, m_hFont);
}

CString SRGDecimalScale::FormatValue(LPCSTR lpszFormat, double v) {
  // Formats are the scale's own or a caller's; the buffer bounds whatever they produce.
  char sz[256];
  // _snprintf writes no terminator when the text fills the buffer, hence the one set by hand
  // below.
  _snprintf(sz, sizeof(sz) - 1, lpszFormat, v);
  sz[sizeof(sz) - 1] = 0;
  return sz;
}

// Reuses label i where there is one and appends otherwise, so a build has to place its labels in
// order from 0.
SRGraphLabel* SRGDecimalScale::PlaceLabel(int i, LPCSTR lpszText, double x, double y) {
  SRGraphLabel* p = i < GetLabelCount() ? GetLabel(i) : AddLabelObject(new SRGraphLabel, 0);
  p->SetText(lpszText);
  p->SetPosition(x, y);
  return p;
}

// B is the smallest step that leaves room for a label, and e the rounding error at the larger end
// of the range. A range no wider than B is one step. The automatic choice finds the power of ten
// at or below B, then takes the first of 1, 2, 5 or 10 times it that reaches B: B = 3 gives 5, B =
// 7 gives 10.
double SRGDecimalScale::ChooseStep(double dRange, double B, double e, double dGiven, BOOL bPercent) {
  double s;
  if (dRange <= B) {
    s = dRange;
  } else if (dGiven == 0.0 || (bPercent && dGiven < 0.0)) {
    // Automatic; a negative given step in percent mode would never grow, so it counts here.
    if (bPercent) {
      // Percent steps start from whole numbers: B = 3.4 goes from 4 down to 3, and the multiples 3
      // and 6 give 6. With B = 0.5 the step falls to 0, which BuildLabels replaces by 1.
      s = std::max(1.0, std::ceil(B));
      while (B < s && 10 * e < s && B < s) s -= 1.0;
    } else {
      s = 1.0;
      while (B > s) s *= 10.0;
      while (B < s && 10 * e < s) s /= 10.0;
    }
    const double multiples[4] = {s, 2 * s, 5 * s, 10 * s};
    for (double m : multiples)
      if (m >= B) {
        s = m;
        break;
      }
  } else {
    // A given step may crowd labels to a fifth of B before it is enlarged: step 1 with B = 30
    // becomes 10. A step wider than the range shrinks the same way, so 50 over a range of 8
    // becomes 5.
    const double step = dGiven;
    s = step > 0.0 ? step : 1.0;
    if (bPercent) {
      // Whole steps up to B / 5, then back down to the range: the counts in closed form.
      if (B / 5 > s) s += std::ceil((B / 5 - s) / step) * step;
      const double dFloor = std::max(dRange, 10 * e);
      if (dRange < s && dFloor < s) s -= std::ceil((s - dFloor) / step) * step;
    } else {
      while (B / 5 > s) s *= 10.0;
      while (dRange < s && 10 * e < s) s /= 10.0;
    }
  }
  return s;
}

void SRGDecimalScale::BuildLabels() {
  if (!IsDrawing()) return;
  if (!std::isfinite(m_dLow) || !std::isfinite(m_dHigh) || std::fabs(m_dLow - m_dHigh) <= kRangeEpsilon) {
    RemoveAllLabels();
    return;
  }
  const int L = std::min(ChartTruncToInt(AxisLength()), kLongestAxis);
  if (L < 1) return;
  const double range = m_dHigh - m_dLow;
  HDC hDC = NULL;
  const HGDIOBJ hOld = SelectScaleFont(hDC);
  const BOOL bPercent = IsPercentMode();
  // The default is stored in the member, so it is also archived and a later change of percent mode
  // does not replace it.
  if (m_strFormat.IsEmpty()) m_strFormat = bPercent ? " %.0f%% " : " %g ";
  SIZE size = {0, 0};
  const CString strHigh = FormatValue(m_strFormat, m_dHigh);
  if (hDC != NULL) ::GetTextExtentPoint32A(hDC, strHigh, strHigh.GetLength(), &size);
  const double c = std::max<LONG>(size.cy, 1);
  // The value span of 1.2 text heights: height 10, range 100 and 300 pixels give 4, for which
  // ChooseStep returns 5.
  const double dMinStep = c * 1.2 * range / L;
  const double e = std::fabs(std::fabs(m_dLow) < std::fabs(m_dHigh) ? m_dHigh : m_dLow) * kDoubleEpsilon;
  double s = ChooseStep(range, std::max(dMinStep, e), e, m_dStep, bPercent);
  if (s <= 0.0 || !std::isfinite(s)) s = 1.0;
  // A step lost in the rounding of m_dLow would repeat the same value, so it is enlarged until it
  // counts.
  if (m_dLow + s <= m_dLow) s *= 10.0;
  while (range / s > kMostTicks) s *= 10.0;
  const double px = range > 0 ? (m_nEndX - m_nStartX) / range : 0.0;
  const double py = range > 0 ? (m_nEndY - m_nStartY) / range : 0.0;
  const POINT o = GetLabelOffset();
  const double vFirst = m_nAscending ? m_dLow : m_dHigh;
  int i = 0;
  for (int k = 0;; k++) {
    // Multiplying instead of adding up keeps rounding errors from piling up. The tolerance of s /
    // 100 saves the end label: 3 * 0.1 is slightly more than 0.3. Values within s / 10000 of zero
    // print as 0 instead of a tiny remainder.
    const double v = m_nAscending ? vFirst + k * s : vFirst - k * s;
    if (m_nAscending ? v > m_dHigh + s / 100 : v < m_dLow - s / 100) break;
    CString strText = FormatValue(m_strFormat, std::fabs(v) < s / 10000 ? 0.0 : v);
    if (!strText.IsEmpty()) TidyNumberText(strText);
    const double d = std::fabs(v - vFirst);
    PlaceLabel(i++, strText, d * px + m_nStartX + o.x, d * py + m_nStartY + o.y);
  }
  TrimLabels(i);
  OrientLabels();
  ComputeLabelPositions(-o.x, -o.y);
  if (hOld != NULL) ::SelectObject(hDC, hOld);
}

void SRGLogScale::BuildLabels() {
  if (!IsDrawing()) return;
  // A logarithm needs both ends above zero. The exception is raised before the font is selected,
  // so there is nothing to restore.
  if (m_dLow <= 0.0 || m_dHigh <= 0.0) RaiseChartException(22);
  const double a = std::log10(m_dLow), b = std::log10(m_dHigh);
  if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a - b) <= kRangeEpsilon) {
    RemoveAllLabels();
    return;
  }
  const int L = std::min(ChartTruncToInt(AxisLength()), kLongestAxis);
  if (L < 1) return;
  HDC hDC = NULL;
  const HGDIOBJ hOld = SelectScaleFont(hDC);
  if (m_strFormat.IsEmpty()) m_strFormat = "%g";
  SIZE size = {0, 0};
  const CString strLow = FormatValue(m_strFormat, m_dLow);
  if (hDC != NULL) ::GetTextExtentPoint32A(hDC, strLow, strLow.GetLength(), &size);
  const int room = std::max(ChartTruncToInt(L / (std::max<LONG>(size.cy, 1) * 1.25)), 16);
  const double D = b - a;
  const double px = (m_nEndX - m_nStartX) / D, py = (m_nEndY - m_nStartY) / D;
  const POINT o = GetLabelOffset();
  const bool bLabelAll = D <= 1.01;
  const double lowV = std::pow(10.0, a), highV = std::pow(10.0, b);
  // s is the linear step inside the current decade, starting at the power of ten at or below the
  // low end. A span of under 3.2 steps gets a step ten times finer.
  double s = std::pow(10.0, std::floor(a));
  if ((highV - lowV) / s < 3.2) s /= 10;
  const bool bRoomy = room > (highV - lowV) / s;
  auto text = [&](double v) {
    CString t = FormatValue(m_strFormat, v);
    if (!t.IsEmpty()) TidyNumberText(t);
    return t;
  };
  int i = 0;
  double v = lowV;
  if (lowV / s < 7) {
    SetLabelText(text(m_dLow), 0, 1);
    GetLabel(0)->SetPosition(m_nStartX + o.x, m_nStartY + o.y);
    i = 1;
    v = lowV + s;
  }
  while (highV - s / 2 > v) {
    bool bMajor = false;
    const double r = v / s;
    if (r <= 1.2) {
      v = s;
      bMajor = true;
    } else if (r > 9.9) {
      bMajor = true;
      // Without room s grows tenfold at each power of ten: 1 to 1000 places 1 to 9, then 10 to 90,
      // then 100 to 900. Over more than about one decade only the powers and the ends carry text;
      // the rest are empty labels.
      if (!bRoomy) {
        s *= 10;
        v = s;
      }
    }
    // Brings v back to whole numbers: a low end of 1.1 leads to 2.1, which is set to 2.
    if (v > 0.95 && s >= 1) v = std::floor(v + 0.5);
    const double t = std::log10(v) - a;
    SetLabelText(bMajor || bLabelAll ? (LPCSTR)text(v) : "", i, 1);
    GetLabel(i)->SetPosition(m_nStartX + o.x + t * px, m_nStartY + o.y + t * py);
    i++;
    v += s;
  }
  SetLabelText(text(m_dHigh), i, 1);
  GetLabel(i)->SetPosition(m_nEndX + o.x, m_nEndY + o.y);
  TrimLabels(i + 1);
  OrientLabels();
  ComputeLabelPositions(-o.x, -o.y);
  if (hOld != NULL) ::SelectObject(hDC, hOld);
}

// The read order must match the write order exactly, base class first, or stored charts load wrong
// fields.
void SRGDecimalScale::Serialize(CArchive& ar) {
  SRGraphLabelBlock::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nAscending << m_nStartX << m_nStartY << m_nEndX << m_nEndY << m_dLow << m_dHigh << m_dStep << m_nOtherSide;
    ar << m_strFormat;
    return;
  }
  ar >> m_nAscending >> m_nStartX >> m_nStartY >> m_nEndX >> m_nEndY >> m_dLow >> m_dHigh >> m_dStep >> m_nOtherSide;
  ar >> m_strFormat;
}
