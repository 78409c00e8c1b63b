// SRGraphLegend.cpp - the legend's entries, grid layout, keys and its stored forms.
#include "SRGraphLegend.h"
#include "ChartGdi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "ChartArchive.h"
#include "SRGDisplayBase.h"
#include "SRGraph.h"
#include "SRGraphDataList.h"
#include "SRGraphException.h"
#include "SRGraphRes.h"
#include "ChartUtil.h"

// The schema number stays at 1; Serialize tells the stored layouts apart by GetArchiveVersion.
IMPLEMENT_SERIAL(SRGraphLegend, SRGraphTitle, VERSIONABLE_SCHEMA | 1)

using chartutil::In;

namespace {

// Rounding up keeps a fraction of a pixel from being lost, so a cell is not smaller than its
// contents.
int CeilInt(double d) { return ChartTruncToInt(std::ceil(d)); }

// Graph types whose automatic key is a line with a marker.
bool IsLineType(int t) {
  return In(t, {0x01, 0x07, 0x08, 0x17, 0x19, 0x1A, 0x1B, 0x1D}) || (t >= 0x12 && t <= 0x15) || (t >= 0x1F && t <= 0x24) ||
         (t >= 0x2B && t <= 0x2D);
}

}  // namespace

SRGraphLegend::SRGraphLegend() {
  m_nTypeCode = SRG_TYPE_LEGEND;
  m_nJustification = 0;
  m_nAnnotationKey = 1;
}

// The entry labels are held in their own member, so they must be given the graph along with the
// legend itself.
void SRGraphLegend::SetGraph(SRGraph* pGraph) {
  SRGraphTitle::SetGraph(pGraph);
  m_entries.SetGraph(pGraph);
}

// The key size is kept in the rectangle's own unit, so each unit needs its own default. GetKeySize
// reads the number back under the same unit; changing the unit without converting the size would
// change how large the key appears.
void SRGraphLegend::ResetMargins() {
  SRGraphTitle::ResetMargins();
  switch (m_rect.GetUnit()) {
    case SRGraphRect::UNIT_MM: m_dKeySize = 10.0; break;
    case SRGraphRect::UNIT_INCH: m_dKeySize = 0.4; break;
    case SRGraphRect::UNIT_PERCENT: m_dKeySize = 5.0; break;
    default: m_dKeySize = 20.0; break;
  }
}

// The 4.0 matches the newest layout that Serialize tests for, so a new stored field needs both
// places changed.
void SRGraphLegend::GetVersionRecord(CScale& out) {
  out.m_dMax = 0.0;
  out.m_dMin = 4.0;
  out.m_nEmpty = 1;
}

// Bits 0 to 3 are shrink width, shrink height, keep left edge and keep top edge. For example, 5
// shrinks the width and holds the left edge. Higher bits are dropped. GetLayoutFlags packs the
// same order, and the text form stores that number.
void SRGraphLegend::SetLayoutFlags(int nBits) {
  m_nShrinkWidth = nBits & 1;
  m_nShrinkHeight = (nBits >> 1) & 1;
  m_nFromLeft = (nBits >> 2) & 1;
  m_nFromTop = (nBits >> 3) & 1;
}

int SRGraphLegend::GetLayoutFlags() const {
  return (m_nShrinkWidth ? 1 : 0) | (m_nShrinkHeight ? 2 : 0) | (m_nFromLeft ? 4 : 0) | (m_nFromTop ? 8 : 0);
}

// The style bit has the opposite sense: it is set when lines are off, so a cleared flags word
// means lines are drawn.
void SRGraphLegend::SetKeyLines(int bOn) {
  if (bOn)
    m_style.m_nFlagsWord &= ~SRG_LEGEND_NO_KEY_LINES;
  else
    m_style.m_nFlagsWord |= SRG_LEGEND_NO_KEY_LINES;
}

// Resolves the low byte of the state word to what Refresh lists: 2 is one entry per index, 4 one
// per data item, and 3 one per group. A stored 1 means automatic and depends on the graph type of
// the display found by FindDisplay, with 3 when there is none. A stored 6 counts as 2, and unknown
// values fall back to 3. Zero comes back unchanged, and LayoutPass does no layout for it.
int SRGraphLegend::GetKind() {
  const int k = m_style.m_nStateWord & 0xFF;
  if (k == 1) {
    if (m_pDisplay == NULL) return 3;
    const int t = m_pDisplay->GetGraphType();
    if (In(t, {0x04, 0x0D})) return 4;
    if (In(t, {0x14, 0x21, 0x27, 0x28, 0x31, 0x32})) return 2;
    return 3;
  }
  if (k == 0 || k == 2 || k == 3 || k == 4) return k;
  return k == 6 ? 2 : 3;
}

// The width is weighted between the average and the widest character, so that ordinary text fits
// without reserving the maximum for each letter: an average of 6 and a maximum of 14 give (18 +
// 14) / 4 = 8. Without a device context or metrics the result is 7 by 12. The previous font is put
// back before returning.
SIZE SRGraphLegend::GetCharSize(HFONT hFont) {
  SIZE size = {7, 12};
  CDC* pDC = MeasureDC();
  if (pDC == NULL) return size;
  HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hFont != NULL ? (HGDIOBJ)hFont : ::GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm;
  if (::GetTextMetricsA(pDC->m_hDC, &tm)) size = {(3 * tm.tmAveCharWidth + tm.tmMaxCharWidth) / 4, tm.tmHeight};
  ::SelectObject(pDC->m_hDC, hOld);
  return size;
}

// Converts the stored size to device pixels, adding 0.5 to round to nearest. For example, 10 mm at
// 96 dpi is 37.8, which gives 38. Outside drawing there is no device to ask, so a fixed 30 is
// returned.
int SRGraphLegend::GetKeySize() {
  if (!IsDrawing()) return 30;
  const int dpi = DeviceCaps(LOGPIXELSX);
  switch (m_rect.GetUnit()) {
    case SRGraphRect::UNIT_MM: return ChartTruncToInt(m_dKeySize * dpi / 25.4 + 0.5);
    case SRGraphRect::UNIT_INCH: return ChartTruncToInt(m_dKeySize * dpi + 0.5);
    case SRGraphRect::UNIT_PERCENT: {
      const RECT rc = m_pGraph != NULL ? m_pGraph->GetChartRect() : RECT{0, 0, 0, 0};
      // A percentage refers to the longer side of the chart, so 5 percent of a 400 by 300 chart is
      // 20 pixels. The lower limit of 10 scaled pixels keeps the key visible on a small chart.
      const int nSide = std::max(rc.right - rc.left, rc.bottom - rc.top);
      const int k = ChartTruncToInt(nSide / 100.0 * m_dKeySize + 0.5);
      return std::max(k, ChartTruncToInt(10 * GetPrintScaleX(MeasureDC())));
    }
    default: return ChartTruncToInt(m_dKeySize);
  }
}

// Works out columns and rows from the size of one cell. With a width of 200, 5 entries, characters
// of 7 by 12, 10 characters and 1 line per entry and a 20 pixel key, the text takes 70, the row 14
// and the key 24. A cell is then 94 wide, which gives 2 columns and 3 rows. Both counts are at
// least 1, and LayoutPass relies on that when it divides by them.
SRGraphLegend::Grid SRGraphLegend::ComputeGrid(int nAreaWidth, int nEntries, SIZE charSize, int nKeyPixels) {
  Grid g;
  g.nTextWidth = m_nCharsPerText * charSize.cx;
  g.nRowHeight = CeilInt((m_nLinesPerEntry + 0.15) * charSize.cy);
  g.nKeyWidth = CeilInt(nKeyPixels * 1.2);
  const bool bFixed = (m_style.m_nFlagsWord & SRG_LEGEND_FIXED_GRID) != 0;
  const int nCell = std::max(g.nKeyWidth + g.nTextWidth, 1);
  // With a fixed grid the column and row counts come from the style's marker width and height,
  // which serve as plain numbers here; otherwise as many whole cells as fit go across.
  g.nColumns = std::max(bFixed ? ChartTruncToInt(m_style.m_dMarkerWidth) : nAreaWidth / nCell, 1);
  g.nRows = std::max(bFixed ? ChartTruncToInt(m_style.m_dMarkerHeight) : (nEntries + g.nColumns - 1) / g.nColumns, 1);
  // A single row that is not full drops its unused columns, so LayoutPass shares the width among
  // the entries that exist.
  if (g.nRows == 1 && nEntries < g.nColumns) g.nColumns = std::max(nEntries, 1);
  return g;
}

// The fitted height of the entry font (flag 0x10): the largest, in steps of the print scale,
// whose cells fit the area: a fixed grid's cells, or enough cells across and down for every
// entry. Never below three steps.
int SRGraphLegend::FitFontSize() {
  // The search reads m_rcArea and m_nEntryCount, so both must be current; LayoutPass sets them
  // before it calls RebuildFont. The result is negative, which in GDI asks for a character height
  // rather than a cell height.
  CDC* pDC = MeasureDC();
  int k = ChartTruncToInt(GetPrintScaleY(m_pDC));
  if (k <= 0) k = 1;
  if (!IsDrawing() || pDC == NULL || m_pGraph == NULL) return -10;
  const int w = m_rcArea.right - m_rcArea.left, h = m_rcArea.bottom - m_rcArea.top;
  const double dLines = m_nLinesPerEntry + 0.15;
  // The key width is computed as in ComputeGrid, with the same factor of 1.2, so that a size
  // accepted here also fits the grid built later.
  const int nKey = CeilInt(GetKeySize() * 1.2), nFlags = m_nFontFlags & 0x0F;
  auto charSize = [&](int H) { return GetCharSize(m_pGraph->GetFont(m_strFace, -H, nFlags, 0, pDC, NULL)); };
  int H;
  if (m_style.m_nFlagsWord & SRG_LEGEND_FIXED_GRID) {
    const int nCell = w / std::max(ChartTruncToInt(m_style.m_dMarkerWidth), 1);
    const int nRowRoom = h / std::max(ChartTruncToInt(m_style.m_dMarkerHeight), 1);
    // The row height caps the starting size, and the loop then steps down until the key and text
    // also fit the width of one cell.
    for (H = ChartTruncToInt(nRowRoom / dLines); H > 3 * k; H -= k) {
      const SIZE c = charSize(H);
      if (nKey + m_nCharsPerText * c.cx <= nCell && CeilInt(dLines * H) <= nRowRoom) break;
    }
  } else {
    H = ChartTruncToInt(std::min(w, h) / dLines);
    while (H > 3 * k) {
      const SIZE c = charSize(H);
      // These are how many cells fit across and down. They stay fractional because the branch
      // below uses a value under 1 as a scale factor.
      const double a = (double)w / std::max(nKey + m_nCharsPerText * (int)c.cx, 1);
      const double b = (double)h / std::max(CeilInt(dLines * c.cy), 1);
      if (a < 1 || b < 1) {
        // When not even one cell fits, the size jumps down in proportion: at H = 40 with a = 0.5,
        // the next try is 20. If rounding up leaves H unchanged, it drops by one step instead, so
        // the loop always ends.
        const int nLower = CeilInt(std::min(a, b) * H);
        H = nLower < H ? nLower : H - k;
      } else if (std::floor(a) * std::floor(b) >= m_nEntryCount) {
        break;
      } else {
        H -= k;
      }
    }
  }
  return -std::max(H, 3 * k);
}

// ---- entries ------------------------------------------------------------------------------

void SRGraphLegend::FindDisplay() {
  // The legend belongs to the component directly before it in the graph's list, so the order of
  // components matters. If that one is a display it is used; if it is a compound, its first
  // display child is taken. Otherwise the pointer stays NULL and the legend works from its own
  // data range.
  m_pDisplay = NULL;
  if (m_pGraph == NULL) return;
  CObList* pList = m_pGraph->GetComponentList();
  POSITION pos = pList->Find(this);
  if (pos == NULL) return;
  // GetPrev returns the current element and moves the position back, so this call only steps off
  // the legend itself. The position becomes NULL when the legend is first in the list.
  pList->GetPrev(pos);
  if (pos == NULL) return;
  SRGraphComponent* p = static_cast<SRGraphComponent*>(pList->GetAt(pos));
  if (p->GetTypeCode() == SRG_TYPE_DISPLAY && p->IsKindOf(RUNTIME_CLASS(SRGDisplayBase))) {
    m_pDisplay = static_cast<SRGDisplayBase*>(p);
  } else if (p->IsCompound()) {
    int nCounter = 0;
    SRGraphComponent* d = p->FindChild(0, SRG_TYPE_DISPLAY, nCounter);
    if (d != NULL && d->IsKindOf(RUNTIME_CLASS(SRGDisplayBase))) m_pDisplay = static_cast<SRGDisplayBase*>(d);
  }
}

CString SRGraphLegend::EntryText(int nIndex, int nGroup) {
  CString s = m_pGraph->GetDataLabel(nGroup, nIndex, m_nAnnotationKey);
  if (!s.IsEmpty()) return s;
  // An item without a label is named by its numbers, group first: with the built-in format, index
  // 5 of group 2 reads "2 - 5".
  CString strFormat;
  if (!strFormat.LoadString(IDS_SRG_LEGEND_ITEM)) strFormat = "%d - %d";
  s.Format(strFormat, nGroup, nIndex);
  return s;
}

// Fills the labels and m_entryItems side by side, so position j in both means the same entry;
// EntryItem and DrawForeground depend on that. Steps below 1 are raised to 1, since a step of 0
// would never end the loops.
void SRGraphLegend::Refresh() {
  m_entryItems.clear();
  if (m_pGraph == NULL) return;
  const int nKind = GetKind(), ki = std::max(m_nIndexStep, 1), kg = std::max(m_nGroupStep, 1);
  int n = 0;
  if (nKind == 2) {
    for (int i = 0; i < m_nIdxCount; i += ki) {
      const int nIndex = m_nFirstIdx + i;
      m_entries.SetLabelText(m_pGraph->GetDataLabel(m_nFirstGrp, nIndex, m_nAnnotationKey), n++, 1);
      m_entryItems.push_back({nIndex, m_nFirstGrp});
    }
  } else if (nKind == 4) {
    for (int g = 0; g < m_nGrpCount; g += kg) {
      const int nGroup = m_nFirstGrp + g;
      SRGraphDataList* pGroup = m_pGraph->GetGroup(nGroup, 0);
      // This is an exclusive end index, not a count. Groups may differ in length, so each is cut
      // at its own end: first index 1, count 5 and a group of 3 items list indexes 1 and 2. A
      // missing group adds nothing.
      const int nItems = pGroup != NULL ? std::min(pGroup->GetCount(), m_nFirstIdx + m_nIdxCount) : 0;
      for (int nIndex = m_nFirstIdx; nIndex < nItems; nIndex += ki) {
        m_entries.SetLabelText(EntryText(nIndex, nGroup), n++, 1);
        m_entryItems.push_back({nIndex, nGroup});
      }
    }
  } else {
    for (int g = 0; g < m_nGrpCount; g += kg) {
      const int nGroup = m_nFirstGrp + g;
      m_entries.SetLabelText(m_pGraph->GetGroupLabel(nGroup, 1), n++, 1);
      // A group entry also records the first index, so DrawKey can take its colours from that item
      // and use the group's style when the item is absent or null.
      m_entryItems.push_back({m_nFirstIdx, nGroup});
    }
  }
  // Labels left from a longer earlier list are cut off here, after the new ones have been written
  // over the old.
  m_entries.TrimLabels(n);
  m_nEntryCount = n;
}

void SRGraphLegend::EntryItem(int j, int& nIndex, int& nGroup, int& n) {
  nIndex = m_entryItems[j].x;
  nGroup = m_entryItems[j].y;
  const int nKind = GetKind();
  // The number handed to DrawKey as the colour index follows what the entry stands for: the data
  // index, the running entry number or the group.
  n = nKind == 2 ? nIndex : nKind == 4 ? j : nGroup;
}

// ---- layout -------------------------------------------------------------------------------

void SRGraphLegend::KeepInsideChart(RECT& rc) {
  // Without a graph the rectangle serves as its own limit, so only the zero edges below can move
  // it.
  const RECT c = m_pGraph != NULL ? m_pGraph->GetChartRect() : rc;
  // Shifting comes before clipping, so the size is kept when there is room. The right edge is
  // handled first and the left edge last, so the left side wins: in a chart 100 wide, 30 to 150
  // moves to -20 to 100, then to 0 to 120, and is cut to 0 to 100.
  if (rc.right > c.right) ::OffsetRect(&rc, c.right - rc.right, 0);
  if (rc.left < 0) {
    ::OffsetRect(&rc, -rc.left, 0);
    rc.right = std::min(rc.right, c.right);
  }
  if (rc.bottom > c.bottom) ::OffsetRect(&rc, 0, c.bottom - rc.bottom);
  if (rc.top < 0) {
    ::OffsetRect(&rc, 0, -rc.top);
    rc.bottom = std::min(rc.bottom, c.bottom);
  }
  rc.left = std::max(rc.left, 0L);
  rc.top = std::max(rc.top, 0L);
}

void SRGraphLegend::LayoutPass() {
  // Layout happens only in drawing pass 1. The order below matters: the display decides the data
  // range, the range decides the entries, the entry count and area decide the font, and the font
  // decides the grid.
  if (m_nDrawingPass != 1 || (m_style.m_nStateWord & 0xFF) == 0 || m_pGraph == NULL) return;
  m_nLayoutPass = 1;
  FindDisplay();
  int range[4];
  (m_pDisplay != NULL ? static_cast<SRGraphComponent*>(m_pDisplay) : this)->GetDataRange(range);
  if (m_pDisplay != NULL) {
    // Taking over the display's range and steps makes the legend list the same groups and indexes
    // that the display covers.
    SetDataRange(range[0], range[1], range[2], range[3]);
    m_nIndexStep = m_pDisplay->GetIndexStep();
    m_nGroupStep = m_pDisplay->GetGroupStep();
  }
  const int nGroups = m_pGraph->GetGroupCount(), nIndexes = m_pGraph->GetIndexCount();
  // A -1 in the range means an open end. With 10 indexes, a range of 2 to -1 starts at 2 and
  // covers 9 - 2 + 1 = 8. A reversed range gives a count of 0 rather than a negative one.
  m_nFirstIdx = range[0] == -1 ? 0 : range[0];
  m_nIdxCount = std::max((range[1] == -1 ? nIndexes - 1 : range[1]) - m_nFirstIdx + 1, 0);
  m_nFirstGrp = range[2] == -1 ? 0 : range[2];
  m_nGrpCount = std::max((range[3] == -1 ? nGroups - 1 : range[3]) - m_nFirstGrp + 1, 0);
  CDC* pDC = MeasureDC();
  RECT rc = m_rect.GetDeviceRect(pDC != NULL ? pDC->m_hAttribDC : NULL);
  GetInteriorRect(m_rcArea, rc);
  // Borders and margins wider than a small rectangle can turn the interior inside out, and the
  // width and height below must not be negative.
  if (m_rcArea.right < m_rcArea.left) std::swap(m_rcArea.left, m_rcArea.right);
  if (m_rcArea.bottom < m_rcArea.top) std::swap(m_rcArea.top, m_rcArea.bottom);
  Refresh();
  if (m_nEntryCount > 0) {
    // The font has to be rebuilt before GetFontHandle is measured, or the grid would be based on
    // the previous font.
    RebuildFont();
    const Grid g = ComputeGrid(m_rcArea.right - m_rcArea.left, m_nEntryCount, GetCharSize(GetFontHandle()), GetKeySize());
    m_nColumns = g.nColumns, m_nRows = g.nRows, m_nRowHeight = g.nRowHeight, m_nKeyWidth = g.nKeyWidth;
    const int nWidth = g.nColumns * (g.nKeyWidth + g.nTextWidth), nHeight = g.nRows * g.nRowHeight;
    // Shrinking fits the area to the grid while one edge stays in place: the left or top edge when
    // its flag is set, otherwise the right or bottom.
    if (m_nShrinkWidth) {
      if (m_nFromLeft) m_rcArea.right = m_rcArea.left + nWidth;
      else m_rcArea.left = m_rcArea.right - nWidth;
    }
    if (m_nShrinkHeight) {
      if (m_nFromTop) m_rcArea.bottom = m_rcArea.top + nHeight;
      else m_rcArea.top = m_rcArea.bottom - nHeight;
    } else if (m_nAutoSize && !m_nShrinkWidth) {
      // With automatic sizing and no shrinking, the width is kept and only the height follows the
      // number of rows.
      m_rcArea.bottom = m_rcArea.top + nHeight;
    }
    // The area is the interior, so the border and margins are added back to get the outer frame.
    RECT outer = m_rcArea;
    const int nGrowX = GetBorderWidth() + ChartTruncToInt(GetMarginX()), nGrowY = GetBorderWidth() + ChartTruncToInt(GetMarginY());
    ::InflateRect(&outer, nGrowX, nGrowY);
    if (m_nAutoSize) {
      const RECT before = outer;
      KeepInsideChart(outer);
      // If the frame was moved or cut, the interior is derived from it again, so the entries
      // follow the frame.
      if (!::EqualRect(&before, &outer)) GetInteriorRect(m_rcArea, outer);
    }
    m_rect.SetFromDeviceRect(outer, pDC != NULL ? pDC->m_hAttribDC : NULL);
    // Spare room is shared among the cells: 2 columns in a width of 200 get 100 each even if 94
    // would do. A cell does not go below what its contents need, so in a small area the cells can
    // run past the edge, where DrawForeground clips them.
    m_nCellWidth = std::max((int)(m_rcArea.right - m_rcArea.left) / m_nColumns, g.nKeyWidth + g.nTextWidth);
    m_nCellHeight = std::max((int)(m_rcArea.bottom - m_rcArea.top) / m_nRows, g.nRowHeight);
    // A lone row is centred vertically; several rows start at the top.
    const int nOffset = m_nRows == 1 ? (m_rcArea.bottom - m_rcArea.top - g.nRowHeight) / 2 : 0;
    for (int j = 0; j < m_nEntryCount; j++) {
      SRGraphLabel* p = m_entries.GetLabel(j);
      p->SetAnchor(3);
      // Entries fill row by row: with 2 columns, entry 3 lands in the second column of the second
      // row.
      p->SetPixelPosition(m_rcArea.left + (j % m_nColumns) * m_nCellWidth, m_rcArea.top + (j / m_nColumns) * m_nCellHeight + nOffset);
    }
  }
  m_shownRect = m_rect;
  m_nLayoutPass = 0;
}

// Runs a layout without painting, to tell where the legend would appear. The drawing state and
// m_rect are saved and put back around it, because BeginDrawing and LayoutPass overwrite them.
// Without a device context, the rectangle from the last layout or draw is returned.
void SRGraphLegend::GetLayoutRect(SRGraphRect& out, int, int) {
  CDC* pDC = m_pGraph != NULL ? m_pGraph->GetDrawDC() : m_pDC;
  if (m_pGraph != NULL && pDC != NULL) {
    const SRGraphRect saved = m_rect;
    CDC* pOldDC = m_pDC;
    const int nOldFlag = m_nDrawingFlag, nOldPass = m_nDrawingPass;
    BeginDrawing(pDC, m_pGraph->GetDrawWnd());
    m_nDrawingPass = 1;
    LayoutPass();
    m_pDC = pOldDC;
    m_nDrawingFlag = nOldFlag;
    m_nDrawingPass = nOldPass;
    m_rect = saved;
  }
  out = m_shownRect;
}

void SRGraphLegend::Draw(CDC* pDC, CWnd* pWnd) {
  m_pDC = pDC;
  m_pWnd = pWnd;
  m_nDrawingFlag = 1;
  // LayoutPass replaces m_rect with the fitted rectangle, which the fill, shadow, border and
  // entries then use. Restoring it at the end keeps the fitted size from becoming the starting
  // point of the next draw.
  const SRGraphRect saved = m_rect;
  if (pDC != NULL) m_rect.GetDeviceRect(pDC->m_hAttribDC);
  // LayoutPass can return early, and a count of 0 then keeps DrawForeground from painting entries
  // of an earlier layout.
  m_nEntryCount = 0;
  LayoutPass();
  m_shownRect = m_rect;
  DrawFill();
  DrawShadow();
  DrawBorder();
  DrawForeground();
  m_nDrawingFlag = 0;
  m_nRecalc = 0;
  m_rect = saved;
}

// ---- drawing ------------------------------------------------------------------------------

void SRGraphLegend::DrawKey(const RECT& rc, int nIndex, int nGroup, int n) {
  SRGraphStyle* pStyle = &m_style;
  // Bits 12 to 15 of the object word hold the key number. A 5 here hands the choice to the data
  // item's own style; with no item, the 5 stays and leads to DrawCustomKey.
  const int nOwnKey = (m_style.m_nObjectWord >> 12) & 0xF;
  SRGraphData* pData = m_pGraph != NULL ? m_pGraph->GetData(nIndex, nGroup) : NULL;
  SRGraphDataList* pGroup = m_pGraph != NULL ? m_pGraph->GetGroup(nGroup, 0) : NULL;
  if (nOwnKey == 5 && pData != NULL) pStyle = pData->GetStyle();
  // The colours of the key are the data's: the item's own style, else its group's.
  SRGraphStyle drawn = pData != NULL && !pData->IsNull() ? *pData->GetStyle() : pGroup != NULL ? *pGroup->GetStyle() : m_style;
  const int nKey = (pStyle->m_nObjectWord >> 12) & 0xF;
  const bool bNoLines = (m_style.m_nFlagsWord & SRG_LEGEND_NO_KEY_LINES) != 0;
  const int m = (rc.top + rc.bottom) / 2, cx = (rc.left + rc.right) / 2;
  SetColourIndex(n);
  auto line = [&] {
    if (!bNoLines) DrawLine(rc.left, m, rc.right, m, &drawn, n, (SRGLineKind(drawn) == 2) ? 2 : 0);
  };
  auto box = [&] { DrawShape(rc.left, rc.top, rc.right, rc.bottom, nGroup, nIndex, &drawn, 0, pData); };
  auto marker = [&] { DrawMarker(cx, m, &drawn, pData); };
  switch (nKey) {
    case 0: return;
    case 1: {
      // With no display there is no graph type to judge by, so the line setting alone decides
      // between a line and a box.
      if (m_pDisplay == NULL) {
        if (bNoLines) box();
        else line();
        return;
      }
      const int t = m_pDisplay->GetGraphType();
      if (!IsLineType(t)) return box();
      line();
      // Line types get a marker on top of the line, except for decoration 4 and graph type 0x1F,
      // which show the line alone.
      if (SRGDecoration(*pStyle) != 4 && t != 0x1F) marker();
      return;
    }
    case 2: return line();
    case 3: return box();
    // Turning key lines off suppresses only the line, so the marker is still drawn.
    case 4: line(); return marker();
    default: return DrawCustomKey(rc, pStyle);
  }
}

void SRGraphLegend::DrawForeground() {
  if (m_nEntryCount == 0 || m_pDC == NULL || m_nDrawingPass == 0) return;
  HDC hDC = m_pDC->m_hDC;
  RECT rcInterior;
  GetInteriorRect(rcInterior, m_rect.GetStoredRect());
  // The saved state covers the clip region, font, text colour and background mode changed below,
  // and the RestoreDC at the end undoes them all. GDI leaves out the right and bottom edges of a
  // clip rectangle, hence the added 1.
  const int nSaved = ::SaveDC(hDC);
  ::IntersectClipRect(hDC, rcInterior.left, rcInterior.top, rcInterior.right + 1, rcInterior.bottom + 1);
  const int nKeyPixels = GetKeySize();
  const int pad = ChartTruncToInt(m_nRowHeight * 0.1);
  const int gap = ChartTruncToInt(std::min(nKeyPixels / 10.0, 3 * GetPrintScaleX(m_pDC)));
  // Splits what is left of the key width into two spaces. The narrow one goes between key and
  // text, the wide one at the right end of the cell, to set it off from the next column. For a key
  // of 40 at scale 1, the key width is 48 and the gap 3, so the rest is 5: narrow is 3 and wide is
  // 5.
  const int rest = m_nKeyWidth - gap - nKeyPixels, wide = std::max(gap, rest), narrow = std::min(gap, rest);
  ::SelectObject(hDC, GetFontHandle() != NULL ? (HGDIOBJ)GetFontHandle() : ::GetStockObject(SYSTEM_FONT));
  ::SetTextColor(hDC, GetTextColour());
  ::SetBkMode(hDC, TRANSPARENT);
  const bool bKeyLeft = (m_style.m_nFlagsWord & SRG_LEGEND_KEY_LEFT) != 0;
  // The second bound protects EntryItem, which indexes m_entryItems without a check of its own.
  for (int j = 0; j < m_nEntryCount && j < (int)m_entryItems.size(); j++) {
    SRGraphLabel* p = m_entries.GetLabel(j);
    const POINT pt = p->GetPixelPosition();
    const int x = pt.x, y = pt.y;
    RECT key, text;
    if (bKeyLeft) {
      key = {x, y + pad, x + nKeyPixels, y + m_nRowHeight - pad};
      text = {x + narrow + nKeyPixels, y + pad, x + m_nCellWidth - wide, y + m_nRowHeight};
    } else {
      key = {x + m_nCellWidth - wide - nKeyPixels, y + pad, x + m_nCellWidth - wide, y + m_nRowHeight - pad};
      text = {x, y + pad, key.left - narrow, y + m_nRowHeight};
    }
    int nIndex, nGroup, n;
    EntryItem(j, nIndex, nGroup, n);
    // The key is drawn on the same device context, so the font is selected again afterwards and
    // the text does not depend on what was left selected.
    DrawKey(key, nIndex, nGroup, n);
    ::SelectObject(hDC, GetFontHandle() != NULL ? (HGDIOBJ)GetFontHandle() : ::GetStockObject(SYSTEM_FONT));
    const CString s = p->GetText(m_nAnnotationKey);
    const UINT nAlign = m_nJustification == 1 ? DT_RIGHT : m_nJustification == 2 ? DT_CENTER : DT_LEFT;
    ChartTextFont japanese(hDC, s, s.GetLength());
    ::DrawTextA(hDC, s, s.GetLength(), &text, nAlign | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  ::RestoreDC(hDC, nSaved);
}

// ---- stored forms -------------------------------------------------------------------------

void SRGraphLegend::WriteOwnText(CStdioFile* pFile) {
  CString s;
  // The fields must keep the order that ReadText scans. The line setting is written in its
  // positive sense, 1 for lines on, although the style bit means the opposite.
  s.Format(" %d %f %d %d %d ", GetLayoutFlags(), m_dKeySize, m_style.m_nStateWord & 0xFF,
           (m_style.m_nFlagsWord & SRG_LEGEND_NO_KEY_LINES) ? 0 : 1, (m_style.m_nObjectWord >> 12) & 0xF);
  pFile->WriteString(s);
}

int SRGraphLegend::ReadText(LPCSTR lpszText) {
  // The title's part comes first, and its return value is where the legend's own fields start.
  const int nUsed = SRGraphTitle::ReadText(lpszText);
  int nFlags = 0, nKind = 0, nLines = 0, nKey = 1, nMore = 0;
  float fKey = 0;
  const int n = sscanf(lpszText + nUsed, " %d %f %d %d %d%n", &nFlags, &fKey, &nKind, &nLines, &nKey, &nMore);
  // The key number may be absent, so four fields are enough and the key then defaults to 1. The %n
  // is not included in the count sscanf returns. The check stands before the assignments, so a
  // short text leaves the legend's own fields untouched.
  if (n < 4) RaiseChartException(11);
  if (n < 5) {
    nKey = 1;
    nMore = 0;
  }
  SetLayoutFlags(nFlags);
  m_dKeySize = fKey;
  // Only the low byte holds the kind, so the other bits of the state word are kept; the key number
  // below is likewise confined to bits 12 to 15.
  m_style.m_nStateWord = (m_style.m_nStateWord & ~0xFF) | (nKind & 0xFF);
  SetKeyLines(nLines);
  m_style.m_nObjectWord = (m_style.m_nObjectWord & ~0xF000) | ((nKey & 0xF) << 12);
  return nUsed + nMore;
}

// Reading must follow the writing order exactly, since the archive has no field names. New fields
// go at the end, behind a version test.
void SRGraphLegend::Serialize(CArchive& ar) {
  SRGraphTitle::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nShrinkWidth << m_nShrinkHeight << m_nFromLeft << m_nFromTop << m_dKeySize;
    ar << m_nCharsPerText << m_nLinesPerEntry << m_nAutoSize;
    return;
  }
  ar >> m_nShrinkWidth >> m_nShrinkHeight >> m_nFromLeft >> m_nFromTop >> m_dKeySize;
  const int nVersion = GetArchiveVersion(ar);
  // Versions up to 2 lack the text width and line count, and versions before 4 lack automatic
  // sizing; the members then keep the values they already had.
  if (nVersion > 2) ar >> m_nCharsPerText >> m_nLinesPerEntry;
  if (nVersion >= 4) ar >> m_nAutoSize;
  // A text width or line count no legend uses would make cells of absurd size.
  if (m_nCharsPerText < 0 || m_nCharsPerText > 1000 || m_nLinesPerEntry < 0 || m_nLinesPerEntry > 1000 ||
      !std::isfinite(m_dKeySize))
    ChartThrowBadValue(ar);
}
