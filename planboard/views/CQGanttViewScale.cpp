// CQGanttViewScale.cpp - building the grid of a Gantt view: time columns, sizes, the styles,
// labels and colours of the two scale rows, the text columns, and the time-of-day lines.
#include "CQGanttView.h"

#include "GXControl.h"
#include "GXFont.h"
#include "GXGridParam.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "QVGanttScaleText.h"

namespace {
const COLORREF kGanttScaleSunday = RGB(255, 0, 0);
const COLORREF kGanttScaleSaturday = RGB(0, 0, 255);
const COLORREF kGanttScaleNow = RGB(0, 255, 0);

DWORD GanttScaleAlign(int nCode) { return nCode == 1 ? DT_LEFT : nCode == 2 ? DT_CENTER : DT_RIGHT; }
}  // namespace

CGXFont CQGanttView::ScaleFont(LPCSTR pszFace, int nSize, int nStyle) const {
  CGXFont font;
  font.SetFaceName(pszFace != NULL && *pszFace ? pszFace : "Arial");
  font.SetSize(nSize);
  font.SetWeight(nStyle == 2 || nStyle == 4 ? 700 : 400);
  font.SetItalic(nStyle == 3 || nStyle == 4);
  return font;
}

void CQGanttView::SetScaleStyles() {
  CGXFont font;
  font.SetFaceName(m_scale.textCols[0].strFace.IsEmpty() ? "Arial" : (LPCSTR)m_scale.textCols[0].strFace);
  font.SetSize(9);
  font.SetWeight(400);
  ChangeStandardStyle(CGXStyle().SetFont(font).SetVerticalAlignment(DT_VCENTER), gxOverride, 0);
  ChangeColHeaderStyle(CGXStyle().SetFont(CGXFont().SetWeight(400)), gxOverride, 0);
  ChangeRowHeaderStyle(CGXStyle().SetHorizontalAlignment(DT_RIGHT), gxOverride, 0);
  GetParam()->EnableSelection(0);
}

// Colours of a scale cell covering [tFrom, tTo): weekend colours for a one-day cell, green
// for the cell that holds now.
void CQGanttView::ScaleCellColours(QVGanttTime tFrom, QVGanttTime tTo, bool bWeekend, bool bCurrent,
                                   CGXStyle& style) {
  COLORREF crBack = m_scale.crScaleCell, crText = RGB(0, 0, 0);
  if (bWeekend) {
    __time64_t v = tFrom;
    struct tm tmv;
    if (_localtime64_s(&tmv, &v) == 0) {
      if (tmv.tm_wday == 0) crBack = kGanttScaleSunday, crText = RGB(255, 255, 255);
      if (tmv.tm_wday == 6) crBack = kGanttScaleSaturday, crText = RGB(255, 255, 255);
    }
  }
  QVGanttTime now = QVGanttNow();
  if (bCurrent && tFrom <= now && now < tTo) crBack = kGanttScaleNow, crText = RGB(0, 0, 0);
  style.SetInterior(crBack).SetTextColor(crText);
}

void CQGanttView::LabelLowerRow() {
  bool bWeekend = m_scale.nLowUnit == QVGANTT_LOW_DAY && m_scale.nLowInt == 1;
  bool bCurrent = m_scale.nLowUnit == QVGANTT_LOW_DAY || m_scale.nLowUnit == QVGANTT_LOW_HOUR;
  long long nSpan = (m_scale.nLowUnit == QVGANTT_LOW_DAY ? 86400LL : 3600LL) * m_scale.nLowInt;
  CGXFont font = ScaleFont(m_scale.strScaleFace, m_scale.nScaleSize, m_scale.nScaleStyle);
  const std::string strFormat = QVGanttRowFormat(m_scale.strLowFormat, m_scale.strLowFormatList, QVGanttLowerGrain(m_scale.nLowUnit));
  for (int k = 0; k < m_nColCount; ++k) {
    QVGanttTime t = m_cols[k].tmStart;
    CGXStyle style;
    style.SetValue(QVGanttFormatLabel(strFormat.c_str(), t).c_str())
        .SetHorizontalAlignment(GanttScaleAlign(m_scale.nLowAlign))
        .SetVerticalAlignment(DT_VCENTER)
        .SetFont(font);
    ScaleCellColours(t, t + nSpan, bWeekend, bCurrent, style);
    SetStyleRange(CGXRange(1, k + QVGANTT_FIRST_TIME_COL, 1, k + QVGANTT_FIRST_TIME_COL), style, gxOverride, 0, 0);
  }
}

void CQGanttView::LabelUpperRow() {
  bool bWeekend = m_scale.nUpUnit == QVGANTT_UP_DAY && m_scale.nUpInt == 1;
  bool bCurrent = m_scale.nUpUnit == QVGANTT_UP_DAY || m_scale.nUpUnit == QVGANTT_UP_HOUR;
  long long nSpan = (m_scale.nUpUnit == QVGANTT_UP_DAY ? 86400LL : 3600LL) * m_scale.nUpInt;
  CGXFont font = ScaleFont(m_scale.strScaleFace, m_scale.nScaleSize, m_scale.nScaleStyle);
  DWORD nLast = static_cast<DWORD>(m_nColCount) + QVGANTT_FIRST_TIME_COL - 1;
  const std::string strFormat = QVGanttRowFormat(m_scale.strUpFormat, m_scale.strUpFormatList, QVGanttUpperGrain(m_scale.nUpUnit));
  for (size_t g = 0; g < m_groups.size(); ++g) {
    DWORD nFirst = static_cast<DWORD>(m_groups[g].nFirstCol) + QVGANTT_FIRST_TIME_COL;
    DWORD nEnd = g + 1 < m_groups.size() ? static_cast<DWORD>(m_groups[g + 1].nFirstCol) + QVGANTT_FIRST_TIME_COL - 1
                                         : nLast;
    QVGanttTime t = m_groups[g].tmStart;
    CGXStyle style;
    style.SetValue(QVGanttFormatLabel(strFormat.c_str(), t).c_str())
        .SetHorizontalAlignment(GanttScaleAlign(m_scale.nUpAlign))
        .SetVerticalAlignment(DT_VCENTER)
        .SetFont(font);
    ScaleCellColours(t, t + nSpan, bWeekend, bCurrent, style);
    SetStyleRange(CGXRange(0, nFirst, 0, nFirst), style, gxOverride, 0, 0);
    if (nEnd > nFirst) SetCoveredCellsRowCol(0, nFirst, 0, nEnd, 0);
  }
}

// A scale label is shown whole or not at all on screen: a label wider than the part of its
// cell the planner sees is left out (a day over hours hidden as non-working, an hour of two
// pixels), never cut at its end. An upper-scale cell that starts left of the first visible
// time column (scrolled under the frozen columns) is drawn over its visible part only, so that
// its label starts where the planner can read it. Printing keeps the cells as they are.
BOOL CQGanttView::DrawCurrentCellControl(CDC* pDC, DWORD nRow, DWORD nCol, const CRect& rect,
                                         const CGXStyle& style) {
  if (nRow >= QVGANTT_FIRST_DATA_ROW || nCol < QVGANTT_FIRST_TIME_COL || pDC == NULL || pDC->IsPrinting())
    return CQGridView::DrawCurrentCellControl(pDC, nRow, nCol, rect, style);
  CRect rcShown = rect;
  const DWORD nLeft = GetLeftCol();
  if (nRow == 0 && nCol < nLeft) rcShown.left += CalcSumOfColWidths(nCol, nLeft - 1);
  if (rcShown.left >= rcShown.right) return CQGridView::DrawCurrentCellControl(pDC, nRow, nCol, rect, style);
  CGXControl* pControl = GetRegisteredControl(style.GetControl());
  if (pControl == NULL) return FALSE;
  CGXStyle shown(style);
  if (!style.GetValue().IsEmpty()) {
    CFont* pOldFont = pControl->LookupOrCreateFont(pDC, style, &GetStandardStyle());
    const CSize size = pDC->GetTextExtent(style.GetValue());
    if (pOldFont != NULL) pDC->SelectObject(pOldFont);
    const CRect rcText = pControl->GetCellRect(nRow, nCol, &rcShown, &style);
    if (size.cx > rcText.Width()) shown.SetValue("");
  }
  return CQGridView::DrawCurrentCellControl(pDC, nRow, nCol, rcShown, shown);
}

void CQGanttView::StyleTextColumns(const CString* pTitles, const LPCSTR* pFallback, const int* pSwitches) {
  for (int i = 1; i <= 5; ++i) {
    const QVGanttTextColumn& c = m_scale.textCols[i - 1];
    CGXFont font = ScaleFont(c.strFace, c.nSize, c.nStyle);
    SetStyleRange(CGXRange().SetCols(i),
                  CGXStyle().SetFont(font).SetVerticalAlignment(DT_VCENTER).SetTextColor(RGB(0, 0, 0)),
                  gxOverride, 0, 0);
    int nSwitch = pSwitches != NULL ? pSwitches[i - 1] : 1;
    CString strTitle = c.strTitle;
    if (strTitle.IsEmpty() && pTitles != NULL && nSwitch >= 0 && nSwitch < TITLE_COUNT) strTitle = pTitles[nSwitch];
    if (strTitle.IsEmpty() && pFallback != NULL && pFallback[i - 1] != NULL) strTitle = pFallback[i - 1];
    // A title stays readable on its header colour (the window-text colour by default: black).
    SetStyleRange(CGXRange(0, i, 0, i),
                  CGXStyle().SetFont(font).SetHorizontalAlignment(DT_CENTER).SetInterior(c.crHeader)
                      .SetTextColor(GetContrastTextColor(c.crHeader, 0)).SetValue(strTitle),
                  gxOverride, 0, 0);
    bool bHide = nSwitch == 0 && (pTitles != NULL || i != 1);
    if (bHide) HideCols(i, i, TRUE, NULL, 0);
  }
  HideCols(QVGANTT_FROZEN_COLS, QVGANTT_FROZEN_COLS, TRUE, NULL, 0);
}

void CQGanttView::BuildTimeScale(DWORD nRows, const CString* pTitles, const LPCSTR* pFallback,
                                 const int* pSwitches) {
  // 1. Back to the fixed columns plus one, cells cleared, the rows the view needs.
  SetColCount(QVGANTT_FROZEN_COLS + 1, 0);
  SetRowCount(0, 0);
  SetRowCount(nRows, 0);
  // 2-4. The time-column table and the upper-row groups.
  QVGanttScale sc{m_scale.nUpUnit, m_scale.nUpInt, m_scale.nLowUnit, m_scale.nLowInt};
  m_nColCount = QVGanttBuildColumns(m_tmDispStart, m_tmDispEnd, sc, m_cols, m_groups, m_nStep);
  // 5. Grid columns 7 .. N + 6.
  SetColCount(static_cast<DWORD>(m_nColCount) + QVGANTT_FROZEN_COLS, 0);
  // 6. Styles; selection off.
  SetScaleStyles();
  // 7. Sizes and frozen parts.
  SetDefaultRowHeight(m_scale.nRowHeight, 0);
  if (nRows >= 2) SetRowHeight(2, nRows, m_scale.nRowHeight, NULL, 0);
  SetRowHeight(0, 0, m_scale.nUpHeight, NULL, 0);
  SetRowHeight(1, 1, m_scale.nLowHeight, NULL, 0);
  SetDefaultColWidth(m_scale.nTimeColWidth, 0);
  SetColWidth(QVGANTT_FIRST_TIME_COL, GetColCount(), m_scale.nTimeColWidth, NULL, 0);
  SetColWidth(0, 0, 45, NULL, 0);
  for (int i = 1; i <= 5; ++i) SetColWidth(i, i, m_scale.textCols[i - 1].nWidth, NULL, 0);
  SetFrozenRows(1, 1, 0);
  SetFrozenCols(QVGANTT_FROZEN_COLS, 0, 0);
  // 8. Scale rows, fixed headers, text columns.
  LabelLowerRow();
  LabelUpperRow();
  SetCoveredCellsRowCol(0, 0, 1, 0, 0);
  for (int i = 1; i <= QVGANTT_FROZEN_COLS; ++i) SetCoveredCellsRowCol(0, i, 1, i, 0);
  StyleTextColumns(pTitles, pFallback, pSwitches);
  // 9. From the second build on, a remembered position beyond the grid is pulled back.
  if (s_bBuiltOnce) {
    bool bMoved = false;
    if (GetColCount() + 1 < m_nKeepLeftCol) {
      m_nKeepLeftCol = GetColCount() - 1;
      bMoved = true;
    }
    if (GetRowCount() < GetTopRow()) {
      SetTopRow(2, 0);
      bMoved = true;
    }
    if (bMoved) SetCurrentCell(0, 0, 0);
  }
  s_bBuiltOnce = TRUE;
  // 10.
  MarkWorkingColumns();
}
