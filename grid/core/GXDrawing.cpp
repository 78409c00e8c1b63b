/*
 * Draws the contents of grid cells and of tabbed choice lists with GDI. DrawStaticCell paints the
 * background, gets the text, and shows it as a pool bitmap, as rotated text or as laid-out lines.
 * CalcTextLines is the common ground of drawing, line counting and hit testing, so a change to its
 * breaking rules shows in all three. The choice-list helpers cut a list into lines and a line into
 * tab-separated fields. Pattern bitmaps are kept per thread, while sorting a choice list uses
 * process-wide buffers.
 */
#include "GXDrawing.h"

#include <mbctype.h>
#include <mbstring.h>

#include <algorithm>
#include <vector>

#include "GXAppData.h"
#include "GXControl.h"
#include "GXDIBPool.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXStyle.h"
#include "SECDrawStyle.h"

// The index is the pattern number, and the eight words are the rows of an 8 by 8 monochrome
// bitmap. CreateBitmap expects each row padded to a word, hence WORD entries although a row needs
// one byte. The 41 here must agree with the bitmap array and the range check in GetPatternBitmap.
const WORD GXPatternTable[41][8] = {
    {0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11}, {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
    {0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE}, {0xEE, 0xFF, 0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF},
    {0xFF, 0xFF, 0xEE, 0xFF, 0xFF, 0xFF, 0xBB, 0xFF}, {0xFB, 0xFF, 0xBF, 0xFF, 0xFA, 0xFF, 0xAF, 0xFF},
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC},
    {0x55, 0xCC, 0x99, 0x44, 0x55, 0xCC, 0x99, 0x44}, {0x44, 0x99, 0xCC, 0x55, 0x44, 0x99, 0xCC, 0x55},
    {0x55, 0x55, 0x99, 0x99, 0x55, 0x55, 0x99, 0x99}, {0x55, 0x00, 0x99, 0x00, 0x55, 0x00, 0x99, 0x00},
    {0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF}, {0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD},
    {0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77}, {0x77, 0xBB, 0xDD, 0xEE, 0x77, 0xBB, 0xDD, 0xEE},
    {0xEE, 0x00, 0xEE, 0xEE, 0xEE, 0x00, 0xEE, 0xEE}, {0xEE, 0x55, 0xBB, 0x55, 0xEE, 0xBB, 0x55, 0xEE},
    {0x88, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF},
    {0xFE, 0xFF, 0xFB, 0xFF, 0xEF, 0xFF, 0xBF, 0xFF}, {0xF7, 0xFF, 0xFD, 0xFF, 0x7F, 0xFF, 0xDF, 0xFF},
    {0x88, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF}, {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE}, {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F},
    {0xF7, 0xFB, 0xFD, 0xFE, 0x7F, 0xBF, 0xDF, 0xEF}, {0x00, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE},
    {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xF3, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3},
    {0xF3, 0xF9, 0xFC, 0x7E, 0x3F, 0x9F, 0xCF, 0xE7}, {0xE7, 0xCF, 0x9F, 0x3F, 0x7E, 0xFC, 0xF9, 0xF3},
    {0x00, 0x00, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11},
    {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}, {0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1},
    {0x51, 0x51, 0x51, 0x51, 0x51, 0x51, 0x51, 0x51}, {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF},
    {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF}, {0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF},
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF}};

namespace {

// Per-thread pattern bitmaps, deleted with the thread.
struct GXDrawState {
  CBitmap patterns[41];
};
thread_local GXDrawState t_drawState;

// A lead byte right before the terminator counts as a single character, so a step of two bytes
// cannot jump over the terminator.
BOOL IsLead(LPCSTR p) { return _ismbblead((unsigned char)*p) && p[1] != 0; }

}  // namespace

CGXDrawingAndFormatting* AFXAPI GXGetDrawingAndFormatting() {
  static CGXDrawingAndFormatting s_instance;
  return &s_instance;
}

COLORREF AFXAPI GXResolveColor(COLORREF cr) {
  // A high byte from 0x41 to 0xFE names a system colour, counted down from 254: 0xFE000000 is
  // index 0, 0xF9000000 is index 5, COLOR_WINDOW. A plain RGB value has a zero high byte and
  // passes unchanged.
  if (cr >= 0x41000000 && cr <= 0xFEFFFFFF) return ::GetSysColor(254 - (int)(cr >> 24));
  return cr;
}

void AFXAPI GXFillRect(CDC* pDC, int x, int y, int cx, int cy, COLORREF cr) {
  CRect r(x, y, x + cx, y + cy);
  GXFillSolidRect(pDC, r, cr);
}

namespace {
// A rectangle that a scaling mapping (a page scaled down into the print preview) shrinks to
// nothing across: its device rectangle, one device pixel across where it lost its extent.
// FALSE when the rectangle keeps its extent (or the DC maps one to one).
BOOL GXThinDeviceRect(HDC hDC, const RECT& rect, RECT& device) {
  if (::GetMapMode(hDC) == MM_TEXT || ::GetGraphicsMode(hDC) == GM_ADVANCED) return FALSE;
  if (rect.right <= rect.left || rect.bottom <= rect.top) return FALSE;
  POINT pts[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  if (!::LPtoDP(hDC, pts, 2)) return FALSE;
  // A mapping may turn an axis round, so the device corners are sorted first. At a scale of one
  // quarter a line from 100 to 101 becomes 25 to 25 and is widened below to 25 to 26; without that
  // it would vanish.
  device.left = std::min(pts[0].x, pts[1].x);
  device.right = std::max(pts[0].x, pts[1].x);
  device.top = std::min(pts[0].y, pts[1].y);
  device.bottom = std::max(pts[0].y, pts[1].y);
  if (device.right > device.left && device.bottom > device.top) return FALSE;
  if (device.right == device.left) ++device.right;
  if (device.bottom == device.top) ++device.bottom;
  return TRUE;
}
}  // namespace

void AFXAPI GXFillSolidRect(CDC* pDC, const RECT& rect, COLORREF cr) {
  const HDC hDC = pDC->m_hDC;
  // ExtTextOut with ETO_OPAQUE and no characters fills the rectangle with the background colour,
  // which spares creating a brush. The colour is therefore set here and the old one put back at
  // the end.
  const COLORREF old = ::SetBkColor(hDC, GXResolveColor(cr));
  RECT device;
  if (GXThinDeviceRect(hDC, rect, device)) {
    // A thin line keeps one device pixel: filled in device units.
    const int nSaved = ::SaveDC(hDC);
    ::SetMapMode(hDC, MM_TEXT);
    ::SetWindowOrgEx(hDC, 0, 0, NULL);
    ::SetViewportOrgEx(hDC, 0, 0, NULL);
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &device, "", 0, NULL);
    ::RestoreDC(hDC, nSaved);
  } else {
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rect, "", 0, NULL);
  }
  ::SetBkColor(hDC, old);
}

void AFXAPI GXDrawEdge(CDC* pDC, const CRect& rect, UINT nEdge, BOOL bAdjust) {
  RECT r = rect;
  ::DrawEdge(pDC->m_hDC, &r, nEdge, bAdjust ? BF_ADJUST : BF_RECT);
}

void AFXAPI GXInvertRect(CDC* pDC, const CRect& rect, const CRect* pClip) {
  CRect r = rect;
  // An empty clip rectangle means no clipping, while one that misses the rectangle leaves the
  // surface alone. Inverting the same area twice restores it, so a caller can undo the effect by
  // the same call.
  if (pClip != NULL && !pClip->IsRectEmpty() && !r.IntersectRect(&r, pClip)) return;
  ::InvertRect(pDC->m_hDC, &r);
}

// ---- patterns

CBitmap* CGXDrawingAndFormatting::GetPatternBitmap(int nPattern) {
  if (nPattern < 0 || nPattern >= 41) return NULL;
  CBitmap& bm = t_drawState.patterns[nPattern];
  // Created on first use and kept by the thread's state, so the caller may select the bitmap but
  // must not delete it.
  if (bm.m_hObject == NULL) bm.Attach(::CreateBitmap(8, 8, 1, 1, GXPatternTable[nPattern]));
  return &bm;
}

// ---- line layout

int CGXDrawingAndFormatting::CalcTextLines(CDC* pDC, LPCSTR psz, int nCount, CRect& rect, UINT nFormat, int* anStart,
                                           int* anLength, int nSize) {
  // Breaks the text into lines and returns their count, with start and length of each as byte
  // offsets into psz. It also moves rect.top down for centred or bottom-aligned text, and the
  // callers take the first line's position from there. At most nSize lines are written to the two
  // arrays.
  if (psz == NULL || nSize <= 0) return 0;
  const int n = nCount < 0 ? (int)strlen(psz) : nCount;
  TEXTMETRICA tm;
  ::GetTextMetricsA(pDC->m_hDC, &tm);
  const int W = rect.right - rect.left + 1;
  const int H = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
  const int nHeight = rect.bottom - rect.top;
  // L is the number of lines that may follow the first. With a line height of 16, a rectangle of
  // 50 gives 3, so up to four lines, the last one partly cut. A height of 21 gives 0, since 21 - 5
  // does not exceed 16, and a height of 22 gives 1.
  int L = nHeight / H;
  if (nHeight - H / 3 <= H || L < 0) L = 0;
  const BOOL bWrap = (nFormat & DT_WORDBREAK) != 0;
  auto extent = [&](int from, int len) {
    SIZE sz = {0, 0};
    ::GetTextExtentPoint32A(pDC->m_hDC, psz + from, len, &sz);
    return sz;
  };
  int y = rect.top, nLines = 0, p = 0;
  for (;;) {
    const int start = p;
    int q = start, words = 0, wordStart = start;
    BOOL bTooWide = FALSE;
    SIZE sz = extent(start, 0);
    sz.cy = tm.tmHeight;
    // Takes in word after word while the text from the line's start to the word's end fits. The
    // width is measured without the spaces behind the word, so trailing spaces cannot force a
    // break. q stands behind those spaces, at the start of the next word.
    for (;;) {
      int e = q;
      while (e < n && psz[e] == ' ') ++e;
      const int w0 = e;
      while (e < n && psz[e] != ' ' && psz[e] != '\r' && psz[e] != '\n') e += IsLead(psz + e) ? 2 : 1;
      if (e > n) e = n;
      if (e == w0) break;  // the end of the text or a line break
      ++words;
      SIZE s2 = extent(start, e - start);
      if (s2.cx > W) {
        bTooWide = TRUE;
        wordStart = q;
        break;
      }
      sz = s2;
      q = e;
      while (q < n && psz[q] == ' ') ++q;
    }
    y += sz.cy + 1;
    anStart[nLines] = start;
    BOOL bEnd = FALSE;
    if (!bTooWide) {
      anLength[nLines++] = q - start;
      p = q;
      if (p < n && (psz[p] == '\r' || psz[p] == '\n')) {
        // CR LF counts as one break, and so does a lone CR or LF.
        p += (psz[p] == '\r' && p + 1 < n && psz[p + 1] == '\n') ? 2 : 1;
        // A text that ends in a line break gets an empty last line when wrapping leaves room for
        // it: "a" with CR LF gives the lines (0, 1) and (3, 0). Hit testing can then answer the
        // position behind the break.
        if (p >= n && nLines < nSize && bWrap && L > 0) {
          anStart[nLines] = p;
          anLength[nLines++] = 0;
          bEnd = TRUE;
        }
      } else {
        bEnd = TRUE;
      }
    } else if (bWrap && words > 1 && L > 0) {
      // The word that did not fit starts the next line. This needs L above 0: on the last line
      // there is nowhere to move the word, so the branch below cuts inside it instead.
      anLength[nLines++] = wordStart - start;
      p = wordStart;
      while (p < n && psz[p] == ' ') ++p;
    } else {
      // Cut inside the text: add characters while the text up to the next one fits.
      int e = start + (IsLead(psz + start) ? 2 : 1);
      // The first character is taken whatever its width, so p moves on with each line and the
      // outer loop ends even in a column narrower than one character. Double-byte characters are
      // taken whole.
      for (;;) {
        if (e >= n || psz[e] == '\r' || psz[e] == '\n') break;
        const int next = e + (IsLead(psz + e) ? 2 : 1);
        if (extent(start, std::min(next, n) - start).cx > W) break;
        e = std::min(next, n);
      }
      e = std::min(e, n);
      anLength[nLines++] = e - start;
      p = e;
      if (!bWrap) bEnd = TRUE;
      else if (p < n && (psz[p] == '\r' || psz[p] == '\n')) p += (psz[p] == '\r' && p + 1 < n && psz[p + 1] == '\n') ? 2 : 1;
    }
    if (bEnd || p >= n || L == 0 || nLines >= nSize || !bWrap) break;
    --L;
  }
  // Text that overflows keeps the top, so its beginning stays visible. Otherwise, with a rectangle
  // from 0 to 50, one line of 16 and no external leading, y is 17: centring moves the top to 16,
  // bottom alignment to 33.
  if (y < rect.bottom) {
    if (nFormat & DT_VCENTER) rect.top += (rect.bottom + tm.tmExternalLeading - y) / 2;
    else if (nFormat & DT_BOTTOM) rect.top += rect.bottom - y;
  }
  return nLines;
}

int CGXDrawingAndFormatting::CalcCharIndexFromPoint(CDC* pDC, LPCSTR psz, int nCount, int l, int t, int r, int b,
                                                    UINT nFormat, int x, int y) {
  if (psz == NULL) return -1;
  const int n = nCount < 0 ? (int)strlen(psz) : nCount;
  int anStart[nMaxLines], anLength[nMaxLines];
  CRect rect(l, t, r, b);
  // Uses the layout of the drawing code, which also moves rect.top to the first line, so the
  // vertical tests below must come after this call.
  const int nLines = CalcTextLines(pDC, psz, n, rect, nFormat, anStart, anLength, nMaxLines);
  TEXTMETRICA tm;
  ::GetTextMetricsA(pDC->m_hDC, &tm);
  const int H = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
  if (y < rect.top) return -1;
  const int i = (y - rect.top) / H;
  if (i >= nLines) return -1;
  const int start = anStart[i], len = anLength[i];
  SIZE sz = {0, 0};
  ::GetTextExtentPoint32A(pDC->m_hDC, psz + start, len, &sz);
  const BOOL bRtl = (::GetTextAlign(pDC->m_hDC) & TA_RTLREADING) != 0;
  int x0 = rect.left;
  if (nFormat & DT_RIGHT) x0 = rect.right - sz.cx;
  else if (nFormat & DT_CENTER) x0 = rect.left + (rect.Width() - sz.cx) / 2;
  // With right-to-left reading the distance is measured from the right end of the line, since the
  // first character stands there.
  const int xRel = bRtl ? (x0 + sz.cx) - x : x - x0;
  if (xRel < 0) return start;
  int k = 0;
  while (k < len) {
    const int next = k + (IsLead(psz + start + k) ? 2 : 1);
    SIZE s2 = {0, 0};
    ::GetTextExtentPoint32A(pDC->m_hDC, psz + start, std::min(next, len), &s2);
    // The answer is the first character whose right edge lies beyond the point.
    if (s2.cx > xRel) return start + k;
    k = next;
  }
  return xRel - sz.cx > tm.tmMaxCharWidth / 3 ? -1 : start + len;
}

int CGXDrawingAndFormatting::CalcLineCount(CDC* pDC, LPCSTR psz, int nCount, int l, int t, int r, int b, UINT nFormat) {
  // The count is limited by the height of the rectangle and by nMaxLines, so it tells how many
  // lines would be laid out there, not how many the whole text needs.
  int anStart[nMaxLines], anLength[nMaxLines];
  CRect rect(l, t, r, b);
  return CalcTextLines(pDC, psz, nCount, rect, nFormat, anStart, anLength, nMaxLines);
}

// ---- text output

void CGXDrawingAndFormatting::DrawCellText(CDC* pDC, LPCSTR psz, int nCount, int l, int t, int r, int b,
                                           UINT nFormat, const RECT* pClip) {
  DrawLines(pDC, psz, nCount, CRect(l, t, r, b), nFormat, pClip, 0);
}

void CGXDrawingAndFormatting::DrawCellTextEllipsis(CDC* pDC, LPCSTR psz, int nCount, int l, int t, int r, int b,
                                                   UINT nFormat, const RECT* pClip, int nEllipsis) {
  // The value can come straight from a cell's user attribute, so anything but 1 and 2 is taken as
  // no ellipsis.
  DrawLines(pDC, psz, nCount, CRect(l, t, r, b), nFormat, pClip, nEllipsis == 1 || nEllipsis == 2 ? nEllipsis : 0);
}

// Draws text at the clip rectangle's left edge, clipped to it.
static void DrawClippedText(CDC* pDC, const CRect& clip, int y, LPCSTR psz, int len) {
  // IntersectClipRect can only narrow the clip region; restoring the saved DC brings the former
  // region back for the next line.
  const int nSaved = ::SaveDC(pDC->m_hDC);
  ::IntersectClipRect(pDC->m_hDC, clip.left, clip.top, clip.right, clip.bottom);
  ::TextOutA(pDC->m_hDC, clip.left, y, psz, len);
  ::RestoreDC(pDC->m_hDC, nSaved);
}

static BOOL IsSingleChar(const CString& s) {
  // Compares the byte length of the first character with that of the string, so one double-byte
  // character counts as single too.
  return !s.IsEmpty() && _mbclen((const unsigned char*)(LPCSTR)s) == (size_t)s.GetLength();
}

void CGXDrawingAndFormatting::DrawLines(CDC* pDC, LPCSTR psz, int nCount, CRect rect, UINT nFormat, const RECT* pClip,
                                        int nEllipsis) {
  std::vector<GXTextOut> lines;
  const CRect clip = pClip != NULL ? CRect(*pClip) : rect;
  LayOutText(pDC, psz, nCount, rect, nFormat, pClip, nEllipsis, lines);
  for (const GXTextOut& l : lines) {
    if (l.bClip) DrawClippedText(pDC, clip, l.y, l.sText, l.sText.GetLength());
    else ::TextOutA(pDC->m_hDC, l.x, l.y, l.sText, l.sText.GetLength());
  }
}

void CGXDrawingAndFormatting::LayOutText(CDC* pDC, LPCSTR psz, int nCount, CRect rect, UINT nFormat, const RECT* pClip,
                                         int nEllipsis, std::vector<GXTextOut>& lines) {
  lines.clear();
  if (psz == NULL) return;
  const int n = nCount < 0 ? (int)strlen(psz) : nCount;
  int anStart[nMaxLines], anLength[nMaxLines];
  const int nLines = CalcTextLines(pDC, psz, n, rect, nFormat, anStart, anLength, nMaxLines);
  const CRect clip = pClip != NULL ? CRect(*pClip) : rect;
  TEXTMETRICA tm;
  ::GetTextMetricsA(pDC->m_hDC, &tm);
  int pitch = tm.tmHeight + tm.tmExternalLeading;
  if (pitch > 19) --pitch;
  int y = rect.top;
  for (int i = 0; i < nLines; ++i, y += pitch) {
    CString sLine(psz + anStart[i], anLength[i]);
    const BOOL bRest = anStart[i] + anLength[i] >= n;  // the line holds the rest of the text
    // Type 2 replaces a text that cannot be shown whole by number signs instead of showing a part
    // that could be misread. It applies to a single-line text with a rest left over and to one
    // character wider than the clip rectangle.
    if (nEllipsis == 2 && (((nFormat & DT_SINGLELINE) && !bRest) ||
                           (IsSingleChar(sLine) && pDC->GetTextExtent(sLine).cx > clip.Width()))) {
      const int cxPound = std::max<int>(1, pDC->GetTextExtent("#", 1).cx);
      // As many signs as fit: a width of 50 with a sign of 8 gives 6. When not even one fits, a
      // single clipped sign is drawn.
      const int nPounds = rect.Width() / cxPound;
      if (nPounds < 1) {
        lines.push_back({"#", clip.left, y, TRUE});
        continue;
      }
      sLine = CString('#', nPounds);
    } else if (nEllipsis == 1 && !bRest && sLine.GetLength() >= 2 &&
               (i == nLines - 1 || rect.bottom - y < pitch + 3 * tm.tmAscent / 4)) {
      // Shortens the line until it fits together with the dots. Characters go first, down to one,
      // and then the dots one by one, so in a very narrow cell a lone single-byte character
      // remains. Stepping back with _mbsdec keeps a double-byte character from being cut in half.
      CString sText = sLine, sDots = "...";
      while (pDC->GetTextExtent(sText + sDots).cx > rect.Width()) {
        if (sText.GetLength() > 1) {
          // Remove the last character (both bytes of a double-byte one).
          const unsigned char* b = (const unsigned char*)(LPCSTR)sText;
          const unsigned char* last = _mbsdec(b, b + sText.GetLength());
          sText = sText.Left(last != NULL ? (int)(last - b) : sText.GetLength() - 1);
          if (sText.IsEmpty()) break;
        } else if (!sDots.IsEmpty()) {
          sDots = sDots.Left(sDots.GetLength() - 1);
        } else {
          break;
        }
      }
      sLine = sText + sDots;
    }
    const int cx = pDC->GetTextExtent(sLine).cx;
    int x = rect.left;
    if (nFormat & DT_RIGHT) x = rect.right - cx;
    else if (nFormat & DT_CENTER) x = rect.left + (rect.Width() - cx) / 2;
    // Right-aligned or centred text wider than the rectangle would start left of it; this keeps
    // its beginning visible.
    x = std::max<int>(x, rect.left);
    const BOOL bClip = IsSingleChar(sLine) && cx > clip.Width();
    lines.push_back({sLine, bClip ? clip.left : x, y, bClip});
  }
}

int CGXDrawingAndFormatting::DrawRotatedText(CDC* pDC, LPCSTR psz, int nCount, int l, int t, int r, int b,
                                             UINT nFormat, LONG nAngle, const RECT* pClip) {
  // Without the application's rotated-text feature the cell's text is not drawn and the log
  // says so.
  auto* p = dynamic_cast<CGXAbstractDrawRotatedTextImp*>(GXGetAppData()->m_pDrawRotatedTextImp);
  if (p == NULL) {
    GXFeatureNotAvailable("rotated text");
    return 0;
  }
  const RECT rect = {l, t, r, b};
  return p->DrawRotatedText(pDC, psz, nCount, rect, nFormat, nAngle, pClip);
}

BOOL CGXDrawingAndFormatting::ParseCellNumber(LPCSTR pszText, double& d, unsigned* pnFormat, unsigned* pnPlaces) {
  if (CGXAbstractNumberFormattingImp* p = GXGetAppData()->m_pNumberFormattingImp)
    return p->ParseNumber(pszText, d, pnFormat, pnPlaces);
  return FALSE;
}

CString& CGXDrawingAndFormatting::FormatCellValue(CString& sOut, const CGXStyle& style, LPCSTR pszValue) {
  if (CGXAbstractNumberFormattingImp* p = GXGetAppData()->m_pNumberFormattingImp)
    return p->FormatNumber(sOut, &style, pszValue, style.GetValueType());
  // Without the number feature the value is shown unformatted: the given text first, else the
  // style's own value, else nothing.
  if (pszValue != NULL) sOut = pszValue;
  else if (style.GetIncludeValue()) sOut = style.GetValue();
  else sOut.Empty();
  return sOut;
}

// ---- frames

void CGXDrawingAndFormatting::Draw3dFrame(CDC* pDC, int l, int t, int r, int b, int w, COLORREF cr1, COLORREF cr2) {
  const COLORREF old = ::GetBkColor(pDC->m_hDC);
  // Each pass draws a ring one pixel further in. r and b are the last pixels of the frame, not the
  // ones behind it: with l 0 and r 10 the bottom line covers 0 to 10, so the lower right corner
  // gets cr2.
  for (int i = 0; i < w; ++i, ++l, ++t, --r, --b) {
    GXFillRect(pDC, l, t, r - l, 1, cr1);
    GXFillRect(pDC, l, t, 1, b - t, cr1);
    GXFillRect(pDC, l, b, r - l + 1, 1, cr2);
    GXFillRect(pDC, r, t, 1, b - t, cr2);
  }
  ::SetBkColor(pDC->m_hDC, old);
}

void CGXDrawingAndFormatting::DrawEdgeFrame(CDC* pDC, const CRect& rect, BOOL bOuter, BOOL bSunken) {
  RECT r = rect;
  if (bOuter) ::DrawEdge(pDC->m_hDC, &r, bSunken ? 12 : 3, bSunken ? 0x600F : 0xA00F);
  if (bSunken) ::DrawEdge(pDC->m_hDC, &r, EDGE_SUNKEN, 0x200F);
}

int CGXDrawingAndFormatting::DrawFramedText(CDC* pDC, int l, int t, int r, int b, BOOL bFrame, LPCSTR psz,
                                            UINT nFormat) {
  const int nOldMode = ::SetBkMode(pDC->m_hDC, TRANSPARENT);
  const BOOL bEmpty = psz == NULL || *psz == 0;
  // Measures first and then centres a box around the text. For an empty text two dashes are
  // measured but not drawn, so the box keeps a usable size.
  CRect calc(0, 0, r - l, b - t);
  ::DrawTextA(pDC->m_hDC, bEmpty ? "--" : psz, -1, &calc, nFormat | DT_CALCRECT);
  const int cx = calc.Width() + 6, cy = calc.Height();
  // In a rectangle from 0 to 100 a text 44 wide gives cx 50, so the box runs from 25 to 75. The
  // intersection below holds a larger box within the rectangle, and the returned height is the one
  // after that cut.
  CRect box(l + (r - l - cx) / 2, t + (b - t - cy) / 2, 0, 0);
  box.right = box.left + cx;
  box.bottom = box.top + cy;
  box.IntersectRect(&box, CRect(l, t, r, b));
  if (!bEmpty) DrawCellText(pDC, psz, -1, box.left, box.top, box.right, box.bottom, nFormat | DT_CENTER, NULL);
  if (bFrame && !IsGradientDrawStyle() && !IsThemedDrawStyle()) {
    const COLORREF cr = ::GetSysColor(COLOR_BTNSHADOW);
    // The four strips start two pixels from the upper left corner of the box, which leaves its
    // corners open.
    GXFillRect(pDC, box.left + 2, box.top, box.Width() - 3, 1, cr);
    GXFillRect(pDC, box.left + 2, box.bottom - 1, box.Width() - 3, 1, cr);
    GXFillRect(pDC, box.left, box.top + 2, 1, box.Height() - 3, cr);
    GXFillRect(pDC, box.right - 1, box.top + 2, 1, box.Height() - 3, cr);
  }
  ::SetBkMode(pDC->m_hDC, nOldMode);
  return box.Height();
}

void AFXAPI GXDrawTextLikeMultiLineEdit(CDC* pDC, const CRect& rect, BOOL bFrame, LPCSTR psz, UINT nFormat) {
  GXGetDrawingAndFormatting()->DrawFramedText(pDC, rect.left, rect.top, rect.right, rect.bottom, bFrame, psz, nFormat);
}

// ---- text cell

void CGXDrawingAndFormatting::DrawStaticCell(CGXControl* pControl, CDC* pDC, int l, int t, int r, int b, DWORD nRow,
                                             DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle) {
  CGXGridCore* pGrid = pControl->Grid();
  CRect rect(l, t, r, b);
  pControl->DrawBackground(pDC, rect, style, FALSE);
  CString sText;
  CGXGridParam* pParam = pGrid->GetParam();
  // Bit 2 of the display options shows the value as stored; otherwise the control supplies the
  // text.
  if (pParam != NULL && (pParam->m_wDisplayValueOptions & 2)) sText = pGrid->GetStoredValueRowCol(nRow, nCol);
  else pControl->GetControlText(sText, nRow, nCol, NULL, style);
  if (sText.IsEmpty()) {
    // The qualified call reaches the base class's Draw directly. A plain call would be virtual and
    // pick a derived control's override instead. The bitmap and text paths end with the same call.
    pControl->CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    return;
  }
  if (rect.Width() <= 1 || rect.Height() <= 1) return;
  // A control whose window is an edit shows a bitmap reference as plain text; for the others a
  // text found in the pool is replaced by its picture.
  if (!pControl->IsWindowKindOf(RUNTIME_CLASS(CEdit))) {
    if (HGLOBAL hDib = GXGetDIBPool()->LookupBitmap(sText)) {
      CRect rText = pControl->GetCellRect(nRow, nCol, &rect, &style);
      GXDrawDIB(pDC, hDib, rText, 0, style.GetHorizontalAlignment() | style.GetVerticalAlignment(), NULL);
      pControl->CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
      return;
    }
  }
  CFont* pOldFont = pControl->LookupOrCreateFont(pDC, style, pStandardStyle);
  CRect rText = pControl->GetCellRect(nRow, nCol, &rect, NULL);
  COLORREF crText = style.GetTextColor(), crBack = style.GetInterior().GetColor();
  // Replaces the style's colours for this cell's text, so it must come before they are set in the
  // DC.
  if (pGrid->IsBlackWhite()) {
    crBack = RGB(255, 255, 255);
    crText = RGB(0, 0, 0);
  }
  ::SetBkMode(pDC->m_hDC, TRANSPARENT);
  ::SetBkColor(pDC->m_hDC, GXResolveColor(crBack));
  ::SetTextColor(pDC->m_hDC, GXResolveColor(crText));
  UINT nFormat = style.GetHorizontalAlignment() | style.GetVerticalAlignment();
  nFormat |= style.GetWrapText() ? (DT_WORDBREAK | DT_NOPREFIX) : (DT_SINGLELINE | DT_NOPREFIX);
  // The alignment is saved because right-to-left reading is switched on for this cell alone; left
  // in the DC it would affect the cells drawn afterwards.
  const UINT nOldAlign = ::GetTextAlign(pDC->m_hDC);
  if (style.HasUserAttribute(GX_IDS_UA_RTLREADING) && atoi(style.GetUserAttribute(GX_IDS_UA_RTLREADING).GetValueText()) != 0)
    ::SetTextAlign(pDC->m_hDC, TA_RTLREADING);
  const CGXFont* pFont = style.GetIncludeFont() ? style.GetFontPtr() : NULL;
  // Rotation goes before the ellipsis attribute: a cell with both is drawn rotated, without dots
  // or number signs.
  if (pFont != NULL && pFont->GetIncludeOrientation() && pFont->GetOrientation() != 0)
    DrawRotatedText(pDC, sText, sText.GetLength(), rText.left, rText.top, rText.right, rText.bottom, nFormat,
                    pFont->GetOrientation(), &rect);
  else if (style.HasUserAttribute(GX_IDS_UA_ELLIPSISTYPE))
    DrawCellTextEllipsis(pDC, sText, sText.GetLength(), rText.left, rText.top, rText.right, rText.bottom, nFormat,
                         &rect, atoi(style.GetUserAttribute(GX_IDS_UA_ELLIPSISTYPE).GetValueText()));
  else
    DrawCellText(pDC, sText, sText.GetLength(), rText.left, rText.top, rText.right, rText.bottom, nFormat, &rect);
  ::SetTextAlign(pDC->m_hDC, nOldAlign);
  pControl->CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
}

// ---- bitmaps and tabbed lines

void AFXAPI GXDrawTransparentBitmap(CDC* pDC, CBitmap* pBitmap, int x, int y, COLORREF crTransparent) {
  BITMAP bm;
  if (pBitmap == NULL || ::GetObjectA(pBitmap->m_hObject, sizeof bm, &bm) == 0) return;
  POINT size = {bm.bmWidth, bm.bmHeight};
  ::DPtoLP(pDC->m_hDC, &size, 1);
  const int cx = bm.bmWidth, cy = bm.bmHeight;
  HDC hSrc = ::CreateCompatibleDC(pDC->m_hDC), hMask = ::CreateCompatibleDC(pDC->m_hDC);
  HDC hMem = ::CreateCompatibleDC(pDC->m_hDC);
  HBITMAP bmMask = ::CreateBitmap(cx, cy, 1, 1, NULL);
  HBITMAP bmMem = ::CreateCompatibleBitmap(pDC->m_hDC, cx, cy);
  // When one of the objects could not be made nothing is drawn, and the clean-up below releases
  // those that were.
  if (hSrc && hMask && hMem && bmMask && bmMem) {
    HGDIOBJ o1 = ::SelectObject(hSrc, pBitmap->m_hObject), o2 = ::SelectObject(hMask, bmMask);
    HGDIOBJ o3 = ::SelectObject(hMem, bmMem);
    // Copying a colour bitmap into a monochrome one turns pixels of the source's background colour
    // into 1 and the others into 0. Setting the transparent colour as background thus makes the
    // blit build the mask.
    const COLORREF oldBk = ::SetBkColor(hSrc, crTransparent);
    ::BitBlt(hMask, 0, 0, cx, cy, hSrc, 0, 0, SRCCOPY);  // 1 where the colour is transparent
    ::SetBkColor(hSrc, oldBk);
    ::BitBlt(hMem, 0, 0, cx, cy, pDC->m_hDC, x, y, SRCCOPY);
    ::SetBkColor(hMem, RGB(255, 255, 255));
    ::SetTextColor(hMem, RGB(0, 0, 0));
    ::BitBlt(hMem, 0, 0, cx, cy, hMask, 0, 0, SRCAND);     // keep the target where transparent
    ::BitBlt(hMask, 0, 0, cx, cy, NULL, 0, 0, DSTINVERT);  // the inverse mask
    const COLORREF oldSrcBk = ::SetBkColor(hSrc, RGB(255, 255, 255));
    // The copy in hTmp is blacked out where the colour is transparent, so that the final OR works.
    // At a transparent pixel the target is kept and ORed with 0; at another pixel the target is 0
    // and the bitmap's colour comes through.
    HDC hTmp = ::CreateCompatibleDC(pDC->m_hDC);
    HBITMAP bmTmp = ::CreateCompatibleBitmap(pDC->m_hDC, cx, cy);
    HGDIOBJ o4 = ::SelectObject(hTmp, bmTmp);
    ::BitBlt(hTmp, 0, 0, cx, cy, hSrc, 0, 0, SRCCOPY);     // the bitmap stays untouched
    ::SetBkColor(hTmp, RGB(255, 255, 255));
    ::SetTextColor(hTmp, RGB(0, 0, 0));
    ::BitBlt(hTmp, 0, 0, cx, cy, hMask, 0, 0, SRCAND);
    ::BitBlt(hMem, 0, 0, cx, cy, hTmp, 0, 0, SRCPAINT);
    ::BitBlt(pDC->m_hDC, x, y, cx, cy, hMem, 0, 0, SRCCOPY);
    ::SelectObject(hTmp, o4);
    ::DeleteObject(bmTmp);
    ::DeleteDC(hTmp);
    ::SetBkColor(hSrc, oldSrcBk);
    ::SelectObject(hSrc, o1);
    ::SelectObject(hMask, o2);
    ::SelectObject(hMem, o3);
  }
  // A bitmap should not be deleted while selected into a DC, so this comes after the old objects
  // were selected back.
  if (bmMask) ::DeleteObject(bmMask);
  if (bmMem) ::DeleteObject(bmMem);
  if (hSrc) ::DeleteDC(hSrc);
  if (hMask) ::DeleteDC(hMask);
  if (hMem) ::DeleteDC(hMem);
}

namespace {

// The next tab-separated field of a line: its text, and the walk moved past its tab.
CString NextField(LPCSTR& p) {
  // For "A", tab, "B" the first call gives A and leaves p at B. After the last field p rests on
  // the terminator, and further calls give empty strings.
  LPCSTR e = p;
  while (*e && *e != '\t') ++e;
  CString s(p, (int)(e - p));
  p = *e ? e + 1 : e;
  return s;
}

CSize PoolBitmapSize(LPCSTR pszField) {
  HGLOBAL h = GXGetDIBPool()->LookupBitmap(pszField);
  CGXDIB dib;
  if (h == NULL || !dib.Attach(h)) return CSize(0, 0);
  CSize sz(dib.m_nWidth, dib.m_nHeight < 0 ? -dib.m_nHeight : dib.m_nHeight);
  // The pool still owns the block: without this the destructor of dib would free it and leave a
  // dead handle in the map.
  dib.Detach();
  return sz;
}

}  // namespace

void AFXAPI GXMeasureTabbedColumns(CDC* pDC, LPCSTR pszText, int nLimit, int* anWidths) {
  LPCSTR p = pszText != NULL ? pszText : "";
  for (int i = 0; *p && i < nLimit; ++i) {
    const CString field = NextField(p);
    CSize sz = PoolBitmapSize(field);
    if (sz.cx == 0) sz = pDC->GetTextExtent(field);
    // Widths only grow, so calling this for line after line collects the widest field of each
    // column. The caller has to set the array to its starting values before the first line.
    anWidths[i] = std::max<int>(anWidths[i], sz.cx);
  }
}

void AFXAPI GXDrawTabbedLine(CDC* pDC, const CRect& rect, LPCSTR pszText, BOOL bFirstColumnOnly, int nTextColumn,
                             int nColumns, const int* anPositions, COLORREF crLine, COLORREF crBack, COLORREF crText,
                             int dx) {
  LPCSTR p = pszText != NULL ? pszText : "";
  // The leading field is passed over when another column holds the text, so the positions below
  // belong to the fields from the second one on.
  if (!bFirstColumnOnly && nTextColumn > 0) NextField(p);
  const int n = bFirstColumnOnly ? 0 : nColumns;
  HBRUSH hbr = ::CreateSolidBrush(crBack);
  ::FillRect(pDC->m_hDC, &rect, hbr);
  ::DeleteObject(hbr);
  for (int i = 0; i < n; ++i) GXFillRect(pDC, rect.left + anPositions[i] + dx - 2, rect.top, 1, rect.Height(), crLine);
  ::SetBkColor(pDC->m_hDC, crBack);
  ::SetTextColor(pDC->m_hDC, crText);
  ::SetBkMode(pDC->m_hDC, TRANSPARENT);
  for (int i = 0; i <= n; ++i) {
    // n positions bound n + 1 fields, and the last one runs to the right edge of the rectangle.
    const int right = i < n ? anPositions[i] : rect.right;
    const int left = i == 0 ? rect.left : anPositions[i - 1];
    // The field is read before the width test, so a column of no width uses up its text and the
    // following columns keep theirs.
    const CString field = NextField(p);
    if (right - left <= 0) continue;
    if (HGLOBAL h = GXGetDIBPool()->LookupBitmap(field))
      GXDrawDIB(pDC, h, CRect(left, rect.top, right, rect.bottom), 0, DT_VCENTER, NULL);
    else
      GXGetDrawingAndFormatting()->DrawCellText(pDC, field, field.GetLength(), left + dx, rect.top, right, rect.bottom,
                                                DT_VCENTER | DT_SINGLELINE, NULL);
  }
}

void AFXAPI GXMeasureTabbedLineHeight(LPCSTR pszText, int& nHeight, BOOL bFirstColumnOnly, int nTextColumn,
                                      int nColumns) {
  LPCSTR p = pszText != NULL ? pszText : "";
  if (!bFirstColumnOnly && nTextColumn > 0) NextField(p);
  const int n = bFirstColumnOnly ? 0 : nColumns;
  // Only bitmaps can raise the height, as a text field measures 0 here; the caller passes in the
  // text height to start from.
  for (int i = 0; i <= n && *p; ++i) nHeight = std::max<int>(nHeight, PoolBitmapSize(NextField(p)).cy);
}

// ---- choice lists

int AFXAPI GXExtractFirstLine(CString& sText, CString& sLine) {
  const int n = sText.FindOneOf("\r\n");
  if (n < 0) {
    sLine = sText;
    sText.Empty();
    return -1;
  }
  // "ab", CR LF, "cd" gives the line ab, leaves cd and returns 3, the index of the last character
  // of the break. A text without a break is handed over whole with -1.
  sLine = sText.Left(n);
  int e = n;
  if (sText[n] == '\r' && n + 1 < sText.GetLength() && sText[n + 1] == '\n') ++e;
  sText = sText.Mid(e + 1);
  return e;
}

LONG AFXAPI GXWidestChoiceLine(HDC hDC, LPCSTR pszList) {
  LONG cx = 0;
  // Measures with the font selected in hDC, so the list's font must be selected before the call.
  CString sItem;
  for (GXChoiceLines lines(pszList); lines.Next(sItem);) {
    SIZE ext = {0, 0};
    ::GetTextExtentPoint32A(hDC, sItem, sItem.GetLength(), &ext);
    cx = std::max<LONG>(cx, ext.cx);
  }
  return cx;
}

BOOL GXChoiceLines::Next(CString& sLine) {
  LPCSTR p = (LPCSTR)m_sList + m_nPos;
  // A break at the very end starts no further line: "a" with CR LF is one line. Empty lines in
  // between are delivered as empty strings.
  if (*p == 0) return FALSE;
  LPCSTR e = p;
  while (*e && *e != '\r' && *e != '\n') ++e;
  sLine = CString(p, (int)(e - p));
  if (*e == '\r' && e[1] == '\n') e += 2;
  else if (*e) ++e;
  m_nPos = (int)(e - (LPCSTR)m_sList);
  return TRUE;
}

LPCSTR AFXAPI GXGetTabbedColumn(LPCSTR pszLine, int nColumn, char* pszBuffer, int nSize) {
  // Columns count from 0. The text is cut to nSize - 1 bytes, but the returned pointer still goes
  // to the tab or terminator behind the whole column. A line with too few columns gives an empty
  // buffer.
  LPCSTR p = pszLine;
  for (int i = 0; i < nColumn && *p; ++i) {
    while (*p && *p != '\t') ++p;
    if (*p == '\t') ++p;
    else {
      if (nSize > 0) pszBuffer[0] = 0;
      return p;
    }
  }
  int k = 0;
  while (*p && *p != '\t' && k < nSize - 1) pszBuffer[k++] = *p++;
  if (nSize > 0) pszBuffer[k] = 0;
  while (*p && *p != '\t') ++p;
  return p;
}

int AFXAPI GXFindChoiceListItem(LPCSTR pszChoiceList, int nColumn, LPCSTR pszText, BOOL bSkipTitle, CString& sLine,
                                BOOL bExact) {
  GXChoiceLines lines(pszChoiceList);
  CString s;
  // The title is not counted, so index 0 is the first line after it.
  if (bSkipTitle) lines.Next(s);
  const size_t nLen = strlen(pszText);
  char buf[128];
  for (int i = 0; lines.Next(s); ++i) {
    GXGetTabbedColumn(s, nColumn, buf, sizeof buf);
    const unsigned char* a = (const unsigned char*)buf;
    const unsigned char* b = (const unsigned char*)pszText;
    // An exact search respects case and compares the whole column; otherwise the column has to
    // begin with pszText, ignoring case, so an empty pszText matches the first item. buf holds 127
    // bytes of a column, and longer ones are compared by that part. sLine is written only on a
    // match.
    if (bExact ? _mbscmp(a, b) == 0 : _mbsnbicmp(a, b, nLen) == 0) {
      sLine = s;
      return i;
    }
  }
  return -1;
}

namespace {
int s_nSortColumn;  // process-wide during GXSortChoiceList (UI thread only)
char s_szSortA[128], s_szSortB[128];
}  // namespace

void AFXAPI GXSortChoiceList(CString& sChoiceList, int nColumn, BOOL bHasTitle) {
  GXChoiceLines walk(sChoiceList);
  CString sTitle, s;
  if (bHasTitle) walk.Next(sTitle);
  std::vector<CString> lines;
  while (walk.Next(s)) lines.push_back(s);
  s_nSortColumn = nColumn;
  // The sort is stable, so lines with equal keys keep their order. Column 0 or less compares whole
  // lines, which lets later columns decide between equal first ones.
  std::stable_sort(lines.begin(), lines.end(), [](const CString& a, const CString& b) {
    if (s_nSortColumn <= 0) return _mbsicmp((const unsigned char*)(LPCSTR)a, (const unsigned char*)(LPCSTR)b) < 0;
    GXGetTabbedColumn(a, s_nSortColumn, s_szSortA, sizeof s_szSortA);
    GXGetTabbedColumn(b, s_nSortColumn, s_szSortB, sizeof s_szSortB);
    return _mbsicmp((const unsigned char*)s_szSortA, (const unsigned char*)s_szSortB) < 0;
  });
  CString sOut;
  if (bHasTitle) sOut = sTitle + "\r\n";
  // Each line is written back with CR LF, so a list that used single CR or LF breaks, or had no
  // break at its end, comes out in this form.
  for (const CString& l : lines) sOut += l + "\r\n";
  sChoiceList = sOut;
}
