// SRGTextPanel.cpp - caption band layout, the two texts and the stored forms of the panel.
#include "SRGTextPanel.h"
#include "ChartGdi.h"

#include <algorithm>

#include "ChartArchive.h"
#include "SRGraph.h"

// Lays out and draws a boxed body text with a caption band along one side, and stores both. Draw
// and GetLayoutRect run LayoutPass, which turns the component's rectangle into pixels, has
// CalcCaptionRect split the interior into m_rcCaption and m_rcBody, and may grow the panel for the
// body text. DrawFill and DrawForeground then read those two rectangles, so a layout has to come
// before them. Fitted fonts are found by measuring trial sizes in the current device context. The
// layout may change m_rect; both callers put it back and leave the result in m_shownRect.
IMPLEMENT_SERIAL(SRGTextPanel, SRGraphTitle, VERSIONABLE_SCHEMA | 1)

namespace {

UINT Align(int nJustification) { return nJustification == 1 ? DT_RIGHT : nJustification == 2 ? DT_CENTER : DT_LEFT; }

}  // namespace

SRGTextPanel::SRGTextPanel() {
  m_nTypeCode = SRG_TYPE_TEXTPANEL;
  m_dMarginX = m_dMarginY = m_dSpacing = 5.0;
  m_style.SetOwnerKind(SRG_OWNER_COMPONENT);
  m_captionStyle.SetOwnerKind(SRG_OWNER_COMPONENT);
  SetDataRange(-1, -1, -1, -1);
  m_nAnnotationKey = 1;
  m_nRecalc = 1;
}

// An empty range whose maximum lies below its minimum cannot be real data, so GetArchiveVersion
// takes the minimum, 3, as the version. Serialize depends on that number when it loads, so a new
// stored field needs a higher one.
void SRGTextPanel::GetVersionRecord(CScale& out) {
  out.m_dMax = 0.0;
  out.m_dMin = 3.0;
  out.m_nEmpty = 1;
}

// The angle is in tenths of a degree and follows from the side alone: 900 reads upwards on the
// left, 2700 downwards on the right.
void SRGTextPanel::SetCaptionSide(int n) {
  m_nCaptionSide = n;
  m_nCaptionAngle = n == SIDE_LEFT ? 900 : n == SIDE_RIGHT ? 2700 : 0;
}

// GetFont takes whole degrees, hence the division by ten. CaptionSize gives the height fitted by
// the last layout when the fit flag is set, so CalcCaptionRect must have run first.
HFONT SRGTextPanel::RebuildCaptionFont(int nAngle) {
  if (m_pGraph == NULL || m_pDC == NULL) return NULL;
  m_hCaptionFont = m_pGraph->GetFont(m_strCaptionFace, CaptionSize(), m_nCaptionFlags, nAngle / 10, m_pDC, NULL);
  return m_hCaptionFont;
}

HFONT SRGTextPanel::BodyFont() {
  if (m_pGraph == NULL || m_pDC == NULL) return NULL;
  // Fitting measures against m_rcBody, so the body rectangle must be current. The search runs
  // again on each call.
  const int nSize = (m_nBodyFlags & SRG_FONT_FIT) ? FitFontSize() : m_nBodySize;
  return m_pGraph->GetFont(m_strBodyFace, nSize, m_nBodyFlags, 0, m_pDC, NULL);
}

// Grows from 10 points by two steps of the print scale while the text fits, then shrinks by
// one step until it fits again; never below three steps nor above a thousand pixels.
int SRGTextPanel::FitTextIn(const CString& strFace, int nFlags, LPCSTR lpszText, int nLength, int nThickness, bool bNoWrap) {
  if (m_pGraph == NULL || m_pDC == NULL || lpszText == NULL || *lpszText == 0) return -10;
  int k = ChartTruncToInt(GetPrintScaleY(m_pDC));
  // A scale below 1 truncates to 0, and a step of 0 would keep the loop from ever moving H.
  if (k <= 0) k = 1;
  const int nTallest = std::min(nThickness, 1000 * k);
  // At 96 dpi this starts at 13 pixels. With k = 1 the trials go 13, 15, 17; if 17 is too big, 16
  // is tried next, and if it fits the result is -16.
  int H = MulDiv(10, DeviceCaps(LOGPIXELSY), 72);
  bool bGrowing = true;
  while (H >= 3 * k) {
    // Clamping also ends the growth, so the tallest height is measured once and from there H can
    // only shrink.
    if (H > nTallest) {
      H = nTallest;
      bGrowing = false;
      continue;
    }
    const SIZE size = MeasureIn(m_pGraph->GetFont(strFace, -H, nFlags, 0, m_pDC, NULL), lpszText, nLength, bNoWrap);
    if (size.cx == 0 || size.cy == 0) return -10;
    // The width test matters for wrapped text too, because DrawText widens the measured rectangle
    // when a single word is longer than the line.
    const bool bFits = size.cx < nLength && size.cy < nThickness;
    if (bGrowing && bFits) {
      H += 2 * k;
    } else if (bGrowing) {
      bGrowing = false;
      H -= k;
    } else if (bFits) {
      break;
    } else {
      H -= k;
    }
  }
  return -std::max(H, 3 * k);
}

// A negative flags word means no wrapping for the body. LayoutPass and DrawForeground test the
// same sign, which keeps measured and drawn line breaks alike.
int SRGTextPanel::FitFontSize() {
  return FitTextIn(m_strBodyFace, m_nBodyFlags, m_bodyTexts.GetText(GetChartAnnotationKey()), m_rcBody.right - m_rcBody.left,
                   m_rcBody.bottom - m_rcBody.top, m_nBodyFlags < 0);
}

SIZE SRGTextPanel::MeasureIn(HFONT hFont, LPCSTR lpszText, int nWidth, bool bNoWrap) {
  SIZE size = {0, 0};
  if (m_pDC == NULL || lpszText == NULL || *lpszText == 0) return size;
  Selected font(m_pDC->m_hDC, hFont);
  // The width is at least 1 even for a collapsed band. DT_CALCRECT only computes the extent and
  // draws nothing, and DT_NOPREFIX keeps an ampersand as a character, as in the drawing calls.
  RECT rc = {0, 0, std::max(nWidth, 1), 0};
  ::DrawTextA(m_pDC->m_hDC, lpszText, -1, &rc, DT_CALCRECT | DT_NOPREFIX | (bNoWrap ? 0 : DT_WORDBREAK));
  size.cx = rc.right - rc.left;
  size.cy = rc.bottom - rc.top;
  return size;
}

void SRGTextPanel::CalcCaptionRect() {
  RECT in;
  GetInteriorRect(in, m_rcPanel);
  // Margins wider than the panel give an inverted interior; the clamp keeps the quarter sizes from
  // going negative.
  const int w = std::max<int>(in.right - in.left, 0), h = std::max<int>(in.bottom - in.top, 0);
  // Derives the angle again from the side, so an angle loaded from an archive cannot disagree with
  // it.
  SetCaptionSide(m_nCaptionSide);
  RECT band = in;
  switch (m_nCaptionSide) {
    case SIDE_LEFT: band.right = in.left + w / 4; break;
    case SIDE_RIGHT: band.left = in.right - w / 4; break;
    case SIDE_BOTTOM: band.top = in.bottom - h / 4; break;
    default: band.bottom = in.top + h / 4; break;
  }
  // For a turned caption the lines run along the band's height, so length and thickness change
  // places in the fit and in the measuring.
  const bool bTurned = m_nCaptionSide == SIDE_LEFT || m_nCaptionSide == SIDE_RIGHT;
  const int nLength = bTurned ? band.bottom - band.top : band.right - band.left;
  const CString strCaption = m_captionTexts.GetText(GetChartAnnotationKey());
  // A fitted caption takes the largest font that fits its quarter of the panel.
  if (m_nCaptionFlags & SRG_FONT_FIT)
    m_nCaptionFitted = FitTextIn(m_strCaptionFace, m_nCaptionFlags, strCaption, nLength,
                                 bTurned ? band.right - band.left : band.bottom - band.top,
                                 (m_nCaptionFlags & SRG_FONT_NOWRAP) != 0);
  // The text is measured with an unturned font, and the extent is swapped afterwards for the left
  // and right sides.
  HFONT hFlat = m_pGraph != NULL && m_pDC != NULL
                    ? m_pGraph->GetFont(m_strCaptionFace, CaptionSize(), m_nCaptionFlags, 0, m_pDC, NULL)
                    : NULL;
  SIZE text = MeasureIn(hFlat, strCaption, nLength, (m_nCaptionFlags & SRG_FONT_NOWRAP) != 0);
  if (bTurned) {
    const double ratio = (double)DeviceCaps(LOGPIXELSY) / std::max(DeviceCaps(LOGPIXELSX), 1);
    text = {ChartTruncToInt(text.cy * ratio), ChartTruncToInt(text.cx * ratio)};
  }
  // The band shrinks to the text, keeping its side's corner, and never outgrows its quarter.
  const int cx = std::min<int>(text.cx, band.right - band.left), cy = std::min<int>(text.cy, band.bottom - band.top);
  // Left and top share the default case, as both keep the top left corner. In a 200 by 80 interior
  // a top caption measuring 60 by 14 gets a band of 60 by 14; one 30 high would be cut to 20.
  switch (m_nCaptionSide) {
    case SIDE_RIGHT: band = {band.right - cx, band.top, band.right, band.top + cy}; break;
    case SIDE_BOTTOM: band = {band.left, band.bottom - cy, band.left + cx, band.bottom}; break;
    default: band = {band.left, band.top, band.left + cx, band.top + cy}; break;
  }
  m_rcCaption = band;
  m_rcBody = in;
  // A hidden caption still gets its rectangle but takes no room, so the body keeps the whole
  // interior. A shown caption costs the spacing even when its text is empty.
  if (m_nShowCaption) {
    switch (m_nCaptionSide) {
      case SIDE_LEFT: m_rcBody.left = band.right + ChartTruncToInt(GetSpacing()); break;
      case SIDE_RIGHT: m_rcBody.right = band.left - ChartTruncToInt(GetSpacing()); break;
      case SIDE_BOTTOM: m_rcBody.bottom = band.top - ChartTruncToInt(GetSpacing()); break;
      default: m_rcBody.top = band.bottom + ChartTruncToInt(GetSpacing()); break;
    }
  }
}

void SRGTextPanel::LayoutPass() {
  m_nLayoutPass = 1;
  CDC* pDC = MeasureDC();
  m_rcPanel = m_rect.GetDeviceRect(pDC != NULL ? pDC->m_hAttribDC : NULL);
  CalcCaptionRect();
  if (m_nAutoSize && m_pDC != NULL) {
    // Grown downwards to hold the body text, within the chart's drawing rectangle.
    const CString strBody = m_bodyTexts.GetText(GetChartAnnotationKey());
    const SIZE need = MeasureIn(BodyFont(), strBody, m_rcBody.right - m_rcBody.left, m_nBodyFlags < 0);
    // If the body is 40 high and its text needs 65, the panel's bottom moves down by 25, as far as
    // the chart allows.
    const int nMore = need.cy - (m_rcBody.bottom - m_rcBody.top);
    if (nMore > 0) {
      const RECT chart = m_pGraph != NULL ? m_pGraph->GetChartRect() : m_rcPanel;
      // The inner maximum keeps a panel that already reaches below the chart at its present height
      // instead of shrinking it.
      m_rcPanel.bottom = std::min<LONG>(m_rcPanel.bottom + nMore, std::max(chart.bottom, m_rcPanel.bottom));
      m_rect.SetFromDeviceRect(m_rcPanel, pDC != NULL ? pDC->m_hAttribDC : NULL);
      // Both rectangles were cut from the old panel, so they are computed again from the grown
      // one.
      CalcCaptionRect();
    }
  }
  m_shownRect = m_rect;
  m_nLayoutPass = 0;
}

void SRGTextPanel::GetLayoutRect(SRGraphRect& out, int, int) {
  CDC* pDC = m_pGraph != NULL ? m_pGraph->GetDrawDC() : NULL;
  if (pDC != NULL) {
    // Measuring outside a draw borrows the chart's device context. The context, drawing flag and
    // rectangle are put back afterwards, so asking for the layout does not resize the panel;
    // without a context the last shown rectangle is returned.
    const SRGraphRect saved = m_rect;
    CDC* pOldDC = m_pDC;
    const int nOldFlag = m_nDrawingFlag;
    BeginDrawing(pDC, m_pGraph->GetDrawWnd());
    LayoutPass();
    m_pDC = pOldDC;
    m_nDrawingFlag = nOldFlag;
    m_rect = saved;
  }
  out = m_shownRect;
}

void SRGTextPanel::Draw(CDC* pDC, CWnd* pWnd) {
  m_pDC = pDC;
  m_pWnd = pWnd;
  m_nDrawingFlag = 1;
  const SRGraphRect saved = m_rect;
  if (pDC != NULL) {
    m_rect.GetDeviceRect(pDC->m_hAttribDC);
    LayoutPass();
  }
  DrawFill();
  DrawShadow();
  DrawBorder();
  DrawForeground();
  m_nDrawingFlag = 0;
  m_nRecalc = 0;
  // Drops the growth made by the layout, so the next draw starts again from the rectangle that was
  // set and can come out smaller for a shorter text.
  m_rect = saved;
}

// The band is painted after the panel's own fill and so lies on top of it. An empty caption leaves
// an empty band and nothing is painted.
void SRGTextPanel::DrawFill() {
  SRGraphTitle::DrawFill();
  if (!m_nShowCaption || m_pDC == NULL || ::IsRectEmpty(&m_rcCaption)) return;
  CRgn band;
  band.CreateRectRgnIndirect(&m_rcCaption);
  FillRegion(&band, &m_captionStyle, 0, SRGInteriorKind(m_captionStyle));
}

// Expects the caption font, turned by the same angle, to be selected already and m_pDC to be set;
// DrawForeground sees to both.
void SRGTextPanel::DrawCaptionText(LPCSTR lpszText, const RECT& rc) {
  HDC hDC = m_pDC->m_hDC;
  ChartTextFont japanese(hDC, lpszText);
  if (m_nCaptionAngle == 0) {
    RECT r = rc;
    ::DrawTextA(hDC, lpszText, -1, &r, Align(m_nCaptionJustification) | DT_NOPREFIX |
                                           ((m_nCaptionFlags & SRG_FONT_NOWRAP) ? DT_SINGLELINE : DT_WORDBREAK));
    return;
  }
  // Turned text: one line after the other across the band, each along the turned baseline.
  TEXTMETRICA tm;
  ::GetTextMetricsA(hDC, &tm);
  const int nLine = std::max<int>(tm.tmHeight, 1);
  CString s = lpszText;
  int nIndex = 0;
  // Stepping past each '\n' takes nStart beyond the length after the last line, which ends the
  // loop. An empty text makes one pass with an empty line.
  for (int nStart = 0; nStart <= s.GetLength();) {
    int nEnd = s.Find('\n', nStart);
    if (nEnd < 0) nEnd = s.GetLength();
    const CString line = s.Mid(nStart, nEnd - nStart);
    // Text at 900 starts at the bottom left and its lines step to the right; text at 2700 starts
    // at the top right and steps to the left. With 16 pixel lines the second one lies 16 pixels
    // further in.
    if (m_nCaptionAngle == 900)
      ::TextOutA(hDC, rc.left + nIndex * nLine, rc.bottom, line, line.GetLength());
    else
      ::TextOutA(hDC, rc.right - nIndex * nLine, rc.top, line, line.GetLength());
    nIndex++;
    nStart = nEnd + 1;
  }
}

void SRGTextPanel::DrawForeground() {
  // Pass 0 only lays out, so no text is drawn in it.
  if (m_nDrawingPass == 0 || m_pDC == NULL || m_pGraph == NULL) return;
  HDC hDC = m_pDC->m_hDC;
  const int nSaved = ::SaveDC(hDC);
  ::SetBkMode(hDC, TRANSPARENT);
  const int nKey = GetChartAnnotationKey();
  {
    Selected font(hDC, BodyFont());
    ::SetTextColor(hDC, m_crBody);
    const CString strBody = m_bodyTexts.GetText(nKey);
    RECT r = m_rcBody;
    ChartTextFont japanese(hDC, strBody);
    ::DrawTextA(hDC, strBody, -1, &r, Align(m_nBodyJustification) | DT_NOPREFIX | (m_nBodyFlags < 0 ? DT_SINGLELINE : DT_WORDBREAK));
  }
  if (m_nShowCaption) {
    Selected font(hDC, RebuildCaptionFont(m_nCaptionAngle));
    ::SetTextColor(hDC, m_crCaption);
    DrawCaptionText(m_captionTexts.GetText(nKey), m_rcCaption);
  }
  ::RestoreDC(hDC, nSaved);
}

// The quotes keep a face name with spaces in one field, and the trailing blank separates what the
// template line adds next. The set sizes are written, not the fitted ones.
void SRGTextPanel::WriteTitleText(CStdioFile* pFile) {
  CString s;
  s.Format("%d %d %d \"%s\" %d %d %d ", GetRValue(m_crBody), GetGValue(m_crBody), GetBValue(m_crBody),
           (LPCSTR)m_strBodyFace, m_nBodySize, m_nBodyFlags, m_nBodyJustification);
  pFile->WriteString(s);
  s.Format("%d %d %d \"%s\" %d %d %d ", GetRValue(m_crCaption), GetGValue(m_crCaption), GetBValue(m_crCaption),
           (LPCSTR)m_strCaptionFace, m_nCaptionSize, m_nCaptionFlags, m_nCaptionJustification);
  pFile->WriteString(s);
}

void SRGTextPanel::Serialize(CArchive& ar) {
  // The base has to go first: it reads the version record that GetArchiveVersion consults below.
  SRGraphTitle::Serialize(ar);
  m_captionStyle.Serialize(ar);
  m_captionTexts.Serialize(ar);
  m_bodyTexts.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nLayoutPass << m_nShowCaption << m_nAutoSize << (int)m_crBody << (int)m_crCaption << m_nCaptionAngle
       << m_nCaptionSize << m_nBodySize << m_nCaptionFlags << m_nBodyFlags;
    ar << m_strCaptionFace << m_strBodyFace << m_nCaptionSide << m_nBodyJustification << m_nCaptionJustification;
    return;
  }
  int crBody, crCaption;
  ar >> m_nLayoutPass >> m_nShowCaption >> m_nAutoSize >> crBody >> crCaption >> m_nCaptionAngle >> m_nCaptionSize >>
      m_nBodySize >> m_nCaptionFlags >> m_nBodyFlags;
  m_crBody = (COLORREF)crBody;
  m_crCaption = (COLORREF)crCaption;
  ar >> m_strCaptionFace >> m_strBodyFace;
  const int nVersion = GetArchiveVersion(ar);
  // Version 2 added the side and version 3 the two justifications. Older archives leave these
  // members at the values the object already had. Storing writes all three at the end, in this
  // same order.
  if (nVersion > 1) ar >> m_nCaptionSide;
  if (nVersion >= 3) ar >> m_nBodyJustification >> m_nCaptionJustification;
  // The stored flag describes the moment of saving; no layout is running after a load.
  m_nLayoutPass = 0;
}
