// SRGraphTitle.cpp - titles: line breaking, wrapped and justified drawing, font fitting, the
// resizeable title's layout, the text and archive forms; and the background.
#include "SRGraphTitle.h"
#include "ChartGdi.h"

#include <algorithm>
#include <cstdio>

#include "ChartArchive.h"
#include "SRGraph.h"
#include "SRGraphException.h"

// Breaks title text into lines, measures it, draws it justified in a rectangle, and fits a font or
// a rectangle to it. SplitLines does the breaking for measuring and drawing alike: MeasureText
// reduces its lines to a size, BreakLines hands out their positions. DrawForeground refreshes the
// text, then prepares the font, since a fitted font depends on the text, and then draws. An
// auto-sized resizeable title goes through DrawForeground twice, first with m_nLayoutPass set to
// fit m_rect to the text, then to draw, and puts the placed rectangle back afterwards.
IMPLEMENT_SERIAL(SRGraphTitle, SRGraphComponent, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(SRGraphTitleResizeable, SRGraphTitle, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(SRGraphBackground, SRGraphComponent, VERSIONABLE_SCHEMA | 1)

namespace {

bool IsBlank(char c) { return c == ' '; }
bool IsBreakChar(char c) { return c == ' ' || c == '\r' || c == '\n'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Steps over a whole two-byte character of code page 932, so its second byte is not tested as a
// character of its own. A lead byte at the very end counts as one byte, which keeps the index from
// passing n.
int Advance(LPCSTR p, int i, int n) {
  return (IsDBCSLeadByteEx(932, (BYTE)p[i]) && i + 1 < n) ? i + 2 : i + 1;
}

// After "\r\n", "\r" or "\n".
int SkipLineEnd(LPCSTR p, int i, int n) {
  if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') return i + 2;
  return i + 1;
}

int Measure(HDC hDC, LPCSTR p, int nStart, int nEnd) {
  if (nEnd <= nStart) return 0;
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(hDC, p + nStart, nEnd - nStart, &size);
  return size.cx;
}

// The state of one line while its words are taken.
struct LineState {
  // The width runs from here to the end of the last word, so blanks before the first word count
  // and blanks after the last do not.
  int nStart = 0;
  int nWords = 0;
  int nLastEnd = 0;
  int nWidth = 0;
};

}  // namespace

// Takes words greedily while the line stays within nLimit; without bWrap only line ends break and
// nLimit is ignored. With a limit of 50, if "aa bb" measures 45 and "aa bb cc" 70, the first line
// has start 0, length 5 and width 45, and the next starts at offset 6. Text beyond nMaxLines lines
// is dropped.
void SRGraphTitle::SplitLines(HDC hDC, LPCSTR p, int n, int nLimit, BOOL bWrap, int nMaxLines,
                              std::vector<SRGTextLine>& lines) {
  lines.clear();
  if (p == NULL || n <= 0 || nMaxLines <= 0) return;
  // Ends a line; a false result means nMaxLines is reached and splitting must stop. A line without
  // words keeps the length of its blanks but has width 0.
  auto emit = [&](const LineState& s, int nEnd) {
    const int nLength = s.nWords > 0 ? s.nLastEnd - s.nStart : nEnd - s.nStart;
    lines.push_back({s.nStart, std::max(nLength, 0), s.nWords > 0 ? s.nWidth : 0});
    return (int)lines.size() < nMaxLines;
  };
  LineState line;
  int i = 0;
  for (;;) {
    while (i < n && IsBlank(p[i])) i++;
    const int nWordStart = i;
    while (i < n && !IsBreakChar(p[i])) i = Advance(p, i, n);
    i = std::min(i, n);
    if (i > nWordStart) {
      // Measured from the line's start instead of adding up words, so the blanks between them are
      // included.
      const int w = Measure(hDC, p, line.nStart, i);
      if (bWrap && w > nLimit && line.nWords > 0) {
        // The word does not fit behind the others: it starts the next line.
        if (!emit(line, nWordStart)) return;
        line = LineState();
        // The word is measured again as the first of its line; with nWords back at 0 the same test
        // cannot send it round a second time.
        line.nStart = i = nWordStart;
        continue;
      }
      line.nWords++;
      line.nLastEnd = i;
      line.nWidth = w;
      if (bWrap && w > nLimit) {
        // A word wider than the line stands alone; the next line starts at the next word,
        // and a line break right behind the word still ends this line.
        while (i < n && IsBlank(p[i])) i++;
        const bool bBreak = i < n && IsLineEnd(p[i]);
        if (bBreak) i = SkipLineEnd(p, i, n);
        if (!emit(line, i)) return;
        line = LineState();
        line.nStart = i;
        if (i >= n) {
          if (bBreak) emit(line, i);
          return;
        }
        continue;
      }
    }
    while (i < n && IsBlank(p[i])) i++;
    if (i >= n) {
      emit(line, i);
      return;
    }
    if (IsLineEnd(p[i])) {
      if (!emit(line, i)) return;
      i = SkipLineEnd(p, i, n);
      line = LineState();
      line.nStart = i;
      if (i >= n) {
        emit(line, i);  // a line break at the very end adds an empty line
        return;
      }
    }
  }
}

// ---- title ------------------------------------------------------------------------------

SRGraphTitle::SRGraphTitle() { m_nTypeCode = SRG_TYPE_TITLE; }

SRGraphTitle::~SRGraphTitle() { m_hFont = NULL; }

// During a chart drawing the chart's DC takes precedence over the title's own. The result can be
// NULL.
CDC* SRGraphTitle::TextDC() {
  if (m_pGraph != NULL && m_pGraph->GetDrawDC() != NULL) return m_pGraph->GetDrawDC();
  return m_pDC;
}

int SRGraphTitle::ChartWidth() {
  SIZE size = {200, 150};
  if (m_pGraph != NULL) m_pGraph->GetDrawSize(size);
  return size.cx;
}

int SRGraphTitle::LineHeight(HDC hDC) {
  TEXTMETRICA tm;
  if (!::GetTextMetricsA(hDC, &tm)) return 0;
  return tm.tmHeight + tm.tmExternalLeading;
}

// Only records the request; the font itself is made by the next PrepareFont.
int SRGraphTitle::SetFont(int nSize, int nFlags, LPCSTR lpszFace) {
  m_nPointSize = nSize;
  m_nFontFlags = nFlags;
  m_strFace = lpszFace != NULL ? lpszFace : "";
  m_nFontDirty = 1;
  return 1;
}

void SRGraphTitle::SetText(LPCSTR lpszText, int nJustification) {
  // NULL and empty text become one blank. A blank alone measures zero wide, which makes
  // FitFontSize return its fallback.
  m_strText = (lpszText == NULL || *lpszText == 0) ? " " : lpszText;
  m_nJustification = nJustification;
}

void SRGraphTitle::DrawTextString(LPCSTR lpszText, const RECT& rc) {
  CString strCopy = lpszText;
  DrawTextInRect(strCopy, rc);
}

void SRGraphTitle::SetLogFont(LOGFONTA* pLogFont) {
  // The pointer is kept, not the structure, and RebuildFont passes it on later, so the LOGFONTA
  // must stay alive until another pointer or NULL replaces it.
  m_pLogFont = pLogFont;
  if (pLogFont == NULL) return;
  if (pLogFont->lfFaceName[0] != 0) m_strFace = pLogFont->lfFaceName;
  if (pLogFont->lfHeight != 0) SetFontSize(std::abs(pLogFont->lfHeight));
  int nFlags = 0;
  if (pLogFont->lfWeight > 500) nFlags |= SRG_FONT_BOLD;
  if (pLogFont->lfItalic) nFlags |= SRG_FONT_ITALIC;
  if (pLogFont->lfUnderline) nFlags |= SRG_FONT_UNDERLINE;
  if (pLogFont->lfStrikeOut) nFlags |= SRG_FONT_STRIKEOUT;
  // Only the low eight flag bits are replaced; the higher ones keep their setting.
  m_nFontFlags = (m_nFontFlags & ~0xFF) | nFlags;
}

void SRGraphTitle::Refresh() {
  // DrawForeground calls Refresh each time, so text given to SetText survives a drawing only while
  // m_nTextLocked is set.
  if (m_nTextLocked || m_pGraph == NULL) return;
  m_strText = m_pGraph->GetHeaderText(m_pGraph->GetAnnotationKey());
}

// Counts line feeds plus one, so a text ending in a line feed includes its empty last line; NULL
// or empty text gives 0.
int SRGraphTitle::CountLines(LPCSTR lpszText) {
  if (lpszText == NULL || *lpszText == 0) return 0;
  int n = 1;
  for (LPCSTR p = lpszText; *p; p++)
    if (*p == '\n') n++;
  return n;
}

// Gives the widest line and the line count times the line height. The font is whichever one is
// selected in the attribute DC, so callers select it first.
SIZE SRGraphTitle::MeasureText(LPCSTR lpszText, int nWrap, int nWidth) {
  SIZE size = {0, 0};
  CDC* pDC = TextDC();
  if (lpszText == NULL || *lpszText == 0 || pDC == NULL) return size;
  HDC hDC = pDC->m_hAttribDC != NULL ? pDC->m_hAttribDC : pDC->m_hDC;
  // A wrap width of zero or less falls back to the chart's width.
  const int nLimit = (nWrap && nWidth > 0) ? nWidth : ChartWidth();
  std::vector<SRGTextLine> lines;
  SplitLines(hDC, lpszText, (int)strlen(lpszText), nLimit, nWrap, INT_MAX, lines);
  for (const SRGTextLine& l : lines) size.cx = std::max<LONG>(size.cx, l.nWidth);
  size.cy = (LONG)lines.size() * LineHeight(hDC);
  return size;
}

// Both arrays need room for nMaxLines entries. The starts are byte offsets into lpszText, and a
// negative nLength means the text is zero-terminated.
int SRGraphTitle::BreakLines(LPCSTR lpszText, int nLength, const RECT& rc, int nWrap, int* pStarts, int* pLengths,
                             int nMaxLines) {
  CDC* pDC = TextDC();
  if (lpszText == NULL || pDC == NULL) return 0;
  HDC hDC = pDC->m_hAttribDC != NULL ? pDC->m_hAttribDC : pDC->m_hDC;
  if (nLength < 0) nLength = (int)strlen(lpszText);
  const int nLimit = nWrap ? rc.right - rc.left + 1 : ChartWidth();
  std::vector<SRGTextLine> lines;
  SplitLines(hDC, lpszText, nLength, nLimit, nWrap, nMaxLines, lines);
  for (size_t i = 0; i < lines.size(); i++) {
    pStarts[i] = lines[i].nStart;
    pLengths[i] = lines[i].nLength;
  }
  return (int)lines.size();
}

void SRGraphTitle::OutputLine(HDC hDC, int x, int y, LPCSTR lpszText, int nLength, const RECT* pClip) {
  const UINT nOptions = pClip != NULL ? ETO_CLIPPED : 0;
  ChartTextFont japanese(hDC, lpszText, nLength);
  if (m_nFontFlags & (SRG_FONT_RAISED | SRG_FONT_SUNKEN)) {
    // The effect is a white and a black copy on opposite sides, drawn first so that the text
    // itself covers their middle. A print scale of 1 gives an offset of 1 pixel (1.5 truncated)
    // and a scale of 4 gives 4. The sunken flag swaps the sides; the raised flag wins when both
    // are set.
    const double s = (m_nFontFlags & SRG_FONT_RAISED) ? 1.0 : -1.0;
    const int dx = ChartTruncToInt((GetPrintScaleX(m_pDC) + 0.5) * s);
    const int dy = ChartTruncToInt((GetPrintScaleY(m_pDC) + 0.5) * s);
    const COLORREF crOld = ::SetTextColor(hDC, RGB(255, 255, 255));
    ::ExtTextOutA(hDC, x + dx, y + dy, nOptions, pClip, lpszText, nLength, NULL);
    ::SetTextColor(hDC, RGB(0, 0, 0));
    ::ExtTextOutA(hDC, x - dx, y - dy, nOptions, pClip, lpszText, nLength, NULL);
    ::SetTextColor(hDC, crOld);
  }
  ::ExtTextOutA(hDC, x, y, nOptions, pClip, lpszText, nLength, NULL);
}

void SRGraphTitle::DrawWrappedText(LPCSTR lpszText, const RECT& rc, int nWrap) {
  CDC* pDC = TextDC();
  if (lpszText == NULL || *lpszText == 0 || pDC == NULL) return;
  HDC hDC = pDC->m_hDC;
  const SIZE block = MeasureText(lpszText, nWrap, rc.right - rc.left);
  // Centres the block vertically, but holds a block taller than the rectangle at its top. In a
  // rectangle from 0 to 100, a block of 40 starts at 30, while one of 140 would start at -20 and
  // starts at 0.
  int y = std::max<int>(rc.top, rc.top + (rc.bottom - block.cy - rc.top) / 2);
  // BreakLines stops when these arrays are full, so at most 32 lines are drawn.
  int starts[32], lengths[32];
  const int nLines = BreakLines(lpszText, -1, rc, nWrap, starts, lengths, 32);
  const int h = LineHeight(pDC->m_hAttribDC != NULL ? pDC->m_hAttribDC : hDC);
  UINT nAlign = TA_LEFT;
  int x = rc.left;
  if (m_nJustification == 1) {
    nAlign = TA_RIGHT;
    x = rc.right;
  } else if (m_nJustification == 2) {
    nAlign = TA_CENTER;
    x = (rc.left + rc.right) / 2;
  }
  // The alignment decides whether x means the left edge, right edge or middle of a line, so the
  // two are chosen together.
  const UINT nOldAlign = ::SetTextAlign(hDC, nAlign | TA_TOP);
  for (int i = 0; i < nLines; i++) {
    // SplitLines already ends a line at its last word, so this shortens only lines made of blanks;
    // they still move y down.
    int n = lengths[i];
    while (n > 0 && IsBlank(lpszText[starts[i] + n - 1])) n--;
    OutputLine(hDC, x, y, lpszText + starts[i], n, &rc);
    y += h;
  }
  ::SetTextAlign(hDC, nOldAlign);
}

// The handle comes from the chart's GetFont and is not deleted here. With the fit flag the size is
// FitFontSize's negative pixel height instead of m_nPointSize.
void SRGraphTitle::RebuildFont() {
  if (!IsDrawing() || m_pGraph == NULL) return;
  m_hFont = NULL;
  const int nSize = (m_nFontFlags & SRG_FONT_FIT) ? FitFontSize() : m_nPointSize;
  m_hFont = m_pGraph->GetFont(m_strFace, nSize, m_nFontFlags, 0, TextDC(), m_pLogFont);
}

// While printing, the font is rebuilt each time and the dirty flag stays set, so the first screen
// drawing afterwards does not reuse the printer's font.
void SRGraphTitle::PrepareFont() {
  const BOOL bPrinting = SRGraphIsPrinting(m_pDC);
  if (bPrinting || m_nRecalc || (m_nFontFlags & SRG_FONT_FIT)) m_nFontDirty = 1;
  if (m_nFontDirty || m_hFont == NULL) RebuildFont();
  if (!bPrinting) m_nFontDirty = 0;
}

void SRGraphTitle::InteriorForDevice(RECT& rc) {
  RECT rcDevice = m_rect.GetDeviceRect(m_pDC != NULL ? m_pDC->m_hAttribDC : NULL);
  GetInteriorRect(rc, rcDevice);
}

// Starts at 10 points, grows by 2k pixels until the text no longer fits, then shrinks by k until
// it does, where k is the print scale. At 96 dots per inch and k = 1 it tries 13, 15 and 17; if 17
// and then 16 are too large, the result is -15. Without a drawing, DC, chart or measurable text it
// returns -10.
int SRGraphTitle::FitFontSize() {
  CDC* pDC = TextDC();
  if (!IsDrawing() || pDC == NULL || m_pGraph == NULL) return -10;
  RECT rc;
  InteriorForDevice(rc);
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  int k = ChartTruncToInt(GetPrintScaleY(m_pDC));
  if (k <= 0) k = 1;
  int H = MulDiv(10, SRGraphDeviceCaps(pDC, LOGPIXELSY), 72);
  bool bGrowing = true;
  const int nWrap = (m_nFontFlags & SRG_FONT_NOWRAP) ? 0 : 1;
  // Fonts stop growing at a thousand pixels (scaled for printers): a larger interior only
  // costs fonts nobody reads.
  const int nTallest = std::min(h, 1000 * k);
  // Heights below 3k are not tried: the loop ends and the last height is returned although nothing
  // has fitted.
  while (H >= 3 * k) {
    if (H > nTallest) {
      H = nTallest;
      // From the limit the search may only shrink; growing again would pass the limit and come
      // back here without end.
      bGrowing = false;
      continue;
    }
    HFONT hFont = m_pGraph->GetFont(m_strFace, -H, m_nFontFlags, 0, pDC, NULL);
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hFont);
    if (pDC->m_hAttribDC != NULL && pDC->m_hAttribDC != pDC->m_hDC) ::SelectObject(pDC->m_hAttribDC, hFont);
    const SIZE size = MeasureText(m_strText, nWrap, w);
    ::SelectObject(pDC->m_hDC, hOld);
    if (pDC->m_hAttribDC != NULL && pDC->m_hAttribDC != pDC->m_hDC) ::SelectObject(pDC->m_hAttribDC, hOld);
    if (size.cx == 0 || size.cy == 0) return -10;
    // Both tests are strict, so text exactly as wide or as high as the interior counts as too
    // large.
    const bool bFits = size.cx < w && size.cy < h;
    if (bGrowing) {
      if (bFits) {
        H += 2 * k;
      } else {
        bGrowing = false;
        H -= k;
      }
    } else {
      if (bFits) break;
      H -= k;
    }
  }
  return -H;
}

void SRGraphTitle::DrawForeground() {
  if (m_nDrawingPass == 0 || !IsDrawing() || m_pDC == NULL) return;
  Refresh();
  PrepareFont();
  HDC hDC = m_pDC->m_hDC;
  HGDIOBJ hOld = ::SelectObject(hDC, m_hFont != NULL ? (HGDIOBJ)m_hFont : ::GetStockObject(SYSTEM_FONT));
  const COLORREF crOld = ::SetTextColor(hDC, GetTextColour());
  // Keeps the fill behind the title visible between the letters.
  const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
  RECT rc;
  InteriorForDevice(rc);
  DrawWrappedText(m_strText, rc, (m_nFontFlags & SRG_FONT_NOWRAP) ? 0 : 1);
  ::SetBkMode(hDC, nOldMode);
  ::SetTextColor(hDC, crOld);
  ::SelectObject(hDC, hOld);
}

// ---- text and archive forms -------------------------------------------------------------

void SRGraphTitle::WriteKeyword(CStdioFile* pFile) { pFile->WriteString("title "); }

// The order and the quotes must match the pattern in ReadText. The title's own words are not part
// of this form.
void SRGraphTitle::WriteTitleText(CStdioFile* pFile) {
  CString s;
  s.Format("%d %d %d \"%s\" %d %d %d ", GetRValue(m_crText), GetGValue(m_crText), GetBValue(m_crText),
           (LPCSTR)m_strFace, m_nPointSize, m_nFontFlags, m_nJustification);
  pFile->WriteString(s);
}

// Returns the number of characters consumed, so a caller can read on behind them; %n supplies it
// and is not among the seven counted values. Colour parts keep their low eight bits, so 300
// becomes 44. The text is reset to a single blank.
int SRGraphTitle::ReadText(LPCSTR lpszText) {
  int r = 0, g = 0, b = 0, nSize = 0, nFlags = 0, nJust = 0, nUsed = 0;
  // The face name is bounded by the font description's field; a longer one never meets its
  // closing quote and the line is refused.
  char szFace[LF_FACESIZE] = "";
  if (lpszText == NULL ||
      sscanf(lpszText, " %d %d %d \"%31[0-9a-zA-Z_. -]\" %d %d %d%n", &r, &g, &b, szFace, &nSize, &nFlags, &nJust,
             &nUsed) != 7)
    RaiseChartException(10);
  SetText("", nJust);
  SetTextColour(RGB(r & 0xFF, g & 0xFF, b & 0xFF));
  SetFont(nSize, nFlags, szFace);
  return nUsed;
}

void SRGraphTitle::Serialize(CArchive& ar) {
  SRGraphComponent::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nJustification << (int)m_crText << m_nPointSize << m_nFontFlags;
    ar << m_strText << m_strFace << m_nTextLocked;
    return;
  }
  int nColour = 0;
  ar >> m_nJustification >> nColour >> m_nPointSize >> m_nFontFlags;
  m_crText = (COLORREF)nColour;
  ar >> m_strText >> m_strFace;
  // Archives before version 3 have no lock flag; the current value then stays.
  if (GetArchiveVersion(ar) >= 3) ar >> m_nTextLocked;
  m_nFontDirty = 1;
}

// ---- resizeable title -------------------------------------------------------------------

void SRGraphTitleResizeable::GetVersionRecord(CScale& out) {
  SRGraphComponent::GetVersionRecord(out);
  out.m_dMin = 4.0;
}

void SRGraphTitleResizeable::Serialize(CArchive& ar) {
  SRGraphTitle::Serialize(ar);
  // The flag follows the base title's data. Reading it from an archive before version 4 would
  // consume bytes that belong to whatever comes next.
  if (ar.IsStoring())
    ar << m_nAutoSize;
  else if (GetArchiveVersion(ar) >= 4)
    ar >> m_nAutoSize;
}

void SRGraphTitleResizeable::GetLayoutRect(SRGraphRect& out, int, int) {
  GetLayoutRectFor(out, m_pGraph != NULL ? m_pGraph->GetDrawDC() : m_pDC, m_pGraph != NULL ? m_pGraph->GetDrawWnd() : m_pWnd);
}

void SRGraphTitleResizeable::GetLayoutRectFor(SRGraphRect& out, CDC* pDC, CWnd* pWnd) {
  if (m_nAutoSize && m_pGraph != NULL && pDC != NULL) {
    // Inside a drawing the chart's state is the drawing's own and stays; outside one the
    // chart is prepared for this DC and let go again afterwards.
    const bool bOwnLayout = m_pGraph->GetDrawDC() == NULL;
    if (bOwnLayout) m_pGraph->PrepareLayout(pDC, pWnd);
    // BeginDrawing and LayoutText change the drawing state and m_rect; all of it is put back
    // below, and only m_textRect keeps the result.
    const SRGraphRect saved = m_rect;
    CDC* pOldDC = m_pDC;
    CWnd* pOldWnd = m_pWnd;
    const int nOldFlag = m_nDrawingFlag;
    BeginDrawing(pDC, pWnd);
    LayoutText();
    m_pDC = pOldDC;
    m_pWnd = pOldWnd;
    m_nDrawingFlag = nOldFlag;
    m_rect = saved;
    if (bOwnLayout) m_pGraph->EndDraw();
  } else {
    m_textRect = m_rect;
    m_textRect.GetDeviceRect(pDC != NULL ? pDC->m_hAttribDC : NULL);
  }
  out = m_textRect;
}

// Uses DrawForeground as a measuring pass that draws nothing and changes m_rect instead. Callers
// must save m_rect before and restore it after; m_textRect keeps the fitted copy.
void SRGraphTitleResizeable::LayoutText() {
  m_nLayoutPass = 1;
  const int nPass = m_nDrawingPass;
  DrawForeground();
  m_nDrawingPass = nPass;
  m_nLayoutPass = 0;
  m_textRect = m_rect;
}

void SRGraphTitleResizeable::Draw(CDC* pDC, CWnd* pWnd) {
  m_pDC = pDC;
  m_pWnd = pWnd;
  m_nDrawingFlag = 1;
  const SRGraphRect saved = m_rect;
  if (m_nAutoSize) {
    LayoutText();
  } else {
    m_textRect = m_rect;
    m_textRect.GetDeviceRect(pDC != NULL ? pDC->m_hAttribDC : NULL);
  }
  // Converts again because fitting with an unset left or top side changes the sides after the
  // device rectangle was stored.
  if (pDC != NULL) m_rect.GetDeviceRect(pDC->m_hAttribDC);
  DrawFill();
  DrawShadow();
  DrawBorder();
  DrawForeground();
  m_nDrawingFlag = 0;
  m_nRecalc = 0;
  // Without this the next drawing would wrap the text to the rectangle already fitted, not to the
  // placed one.
  m_rect = saved;
}

void SRGraphTitleResizeable::DrawForeground() {
  if (!m_nLayoutPass) {
    SRGraphTitle::DrawForeground();
    return;
  }
  if (!m_nAutoSize || m_pDC == NULL || m_pGraph == NULL) return;
  Refresh();
  PrepareFont();
  HDC hDC = m_pDC->m_hDC;
  HGDIOBJ hOld = ::SelectObject(hDC, m_hFont != NULL ? (HGDIOBJ)m_hFont : ::GetStockObject(SYSTEM_FONT));
  RECT rcInterior;
  InteriorForDevice(rcInterior);
  const SIZE size = MeasureText(m_strText, (m_nFontFlags & SRG_FONT_NOWRAP) ? 0 : 1, rcInterior.right - rcInterior.left);
  ::SelectObject(hDC, hOld);
  RECT rc;
  // The text is centred in the interior, then border and margin are added around it. With an
  // interior from 100 to 300 and text 80 wide this gives 160 to 240; a border of 2 and a margin of
  // 3 widen it to 155 to 245.
  rc.left = (rcInterior.left + rcInterior.right) / 2 - size.cx / 2;
  rc.top = (rcInterior.top + rcInterior.bottom) / 2 - size.cy / 2;
  rc.right = rc.left + size.cx;
  rc.bottom = rc.top + size.cy;
  const int dx = GetBorderWidth() + ChartTruncToInt(GetMarginX());
  const int dy = GetBorderWidth() + ChartTruncToInt(GetMarginY());
  ::InflateRect(&rc, dx, dy);
  const RECT chart = m_pGraph->GetChartRect();
  const int cw = chart.right - chart.left, ch = chart.bottom - chart.top;
  // Moves the rectangle back into the chart and cuts it only when it is larger than the chart.
  // With a chart width of 300, 250 to 330 becomes 220 to 300.
  if (rc.right > cw) {
    rc.left = std::max<LONG>(0, rc.left - (rc.right - cw));
    rc.right = cw;
  } else if (rc.left < 0) {
    rc.right = std::min<LONG>(cw, rc.right - rc.left);
    rc.left = 0;
  }
  if (rc.bottom > ch) {
    rc.top = std::max<LONG>(0, rc.top - (rc.bottom - ch));
    rc.bottom = ch;
  } else if (rc.top < 0) {
    rc.bottom = std::min<LONG>(ch, rc.bottom - rc.top);
    rc.top = 0;
  }
  const SRGraphRect before = m_rect;
  m_rect.SetFromDeviceRect(rc, m_pDC->m_hAttribDC);
  // Unset sides stay unset: the size is kept in the side that follows them.
  if (before.m_dLeft == -1.0) {
    // A fitted 40 to 120 becomes -1 to 80: the left side stays unset and the right side holds the
    // width.
    m_rect.m_dRight -= m_rect.m_dLeft;
    m_rect.m_dLeft = -1.0;
  }
  if (before.m_dTop == -1.0) {
    m_rect.m_dBottom -= m_rect.m_dTop;
    m_rect.m_dTop = -1.0;
  }
  // Comes after the subtractions above, which would otherwise alter the -1.0 mark. With both sides
  // of a direction unset, the title keeps the chart's full extent there.
  if (before.m_dRight == -1.0) m_rect.m_dRight = -1.0;
  if (before.m_dBottom == -1.0) m_rect.m_dBottom = -1.0;
}

// ---- background -------------------------------------------------------------------------

SRGraphBackground::SRGraphBackground() { m_nTypeCode = SRG_TYPE_BACKGROUND; }

// The trailing blank keeps the keyword apart from what is written next.
void SRGraphBackground::WriteKeyword(CStdioFile* pFile) { pFile->WriteString("background "); }
