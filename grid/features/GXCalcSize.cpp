/*
 * Measures the size a cell needs for its content, as a bitmap, as text or as an empty cell. The
 * text is fetched first; if it names a pooled bitmap, the bitmap's size is returned before the DC
 * is touched. Otherwise the cell's font is selected, the available text rectangle is worked out,
 * and either the height or the width is measured while the other dimension is taken from that
 * rectangle. The old font goes back into the DC before the borders are added.
 */
#include "GXCalcSize.h"

#include <algorithm>

#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXDIBPool.h"
#include "GXDrawing.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXStyle.h"

CSize CGXCalcSizeImp::CalcSize(CGXControl* pControl, CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style,
                               const CGXStyle* pStandardStyle, BOOL bHeight) {
  if (pControl == NULL || pDC == NULL) return CSize(0, 0);
  CGXGridCore* pGrid = pControl->Grid();
  CString sText;
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam != NULL && (pParam->m_wDisplayValueOptions & 2))
    sText = pGrid->GetStoredValueRowCol(nRow, nCol);
  else
    pControl->GetControlText(sText, nRow, nCol, NULL, style);
  if (!sText.IsEmpty() && !pControl->IsWindowKindOf(RUNTIME_CLASS(CEdit))) {
    if (HGLOBAL hDib = GXGetDIBPool()->LookupBitmap(sText)) {
      const BITMAPINFOHEADER* pbi = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(hDib));
      CSize size(0, 0);
      // biHeight is negative for a top-down bitmap, hence the absolute value.
      if (pbi != NULL) size = CSize(pbi->biWidth, std::abs(pbi->biHeight));
      ::GlobalUnlock(hDib);
      return pGrid->AddBorders(size, style);
    }
  }
  // Must come before the text metrics and extents, which depend on the font selected in the DC.
  CFont* pOldFont = pControl->LookupOrCreateFont(pDC, style, pStandardStyle);
  TEXTMETRICA tm;
  ::GetTextMetricsA(pDC->m_hDC, &tm);
  // The room the cell (or the span holding it) offers, reduced to the text rectangle.
  CGXRange span;
  if (pGrid->GetCellRangeRowCol(nRow, nCol, span) == NULL) span = CGXRange(nRow, nCol, nRow, nCol);
  int cx = 0, cy = 0;
  // The cap ends the summing early for spans that cover a huge number of columns or rows.
  for (DWORD c = span.left; c <= span.right && cx < 0x100000; ++c) cx += pGrid->GetColWidth(c);
  for (DWORD r = span.top; r <= span.bottom && cy < 0x100000; ++r) cy += pGrid->GetRowHeight(r);
  CRect rCell(0, 0, cx, cy);
  const CRect rText = pControl->GetCellRect(nRow, nCol, &rCell, &style);
  CSize size;
  if (!sText.IsEmpty()) {
    const int nLine = tm.tmHeight + tm.tmExternalLeading;
    const BOOL bWrap = style.GetIncludeWrapText() && style.GetWrapText();
    int nLines = 1;
    int anStart[CGXDrawingAndFormatting::nMaxLines], anLength[CGXDrawingAndFormatting::nMaxLines];
    CGXDrawingAndFormatting* pFmt = GXGetDrawingAndFormatting();
    if (bWrap) {
      // The rectangle is practically unlimited in height, so only the width decides where lines
      // wrap; a width below 1 is raised to 1.
      CRect r(0, 0, std::max(1, rText.Width()), 0x7FFFFFF);
      const UINT nFormat = style.GetHorizontalAlignment() | style.GetVerticalAlignment() | DT_WORDBREAK | DT_NOPREFIX;
      nLines = pFmt->CalcTextLines(pDC, sText, sText.GetLength(), r, nFormat, anStart, anLength,
                                   CGXDrawingAndFormatting::nMaxLines);
      nLines = std::max(1, std::min(nLines, (int)CGXDrawingAndFormatting::nMaxLines));
    }
    if (bHeight) {
      // With a line height of 16 and three wrapped lines the height is 16 * 3 + 1 = 49.
      size = CSize(rText.Width(), nLine * nLines + 1);
    } else {
      int nWidth = 0;
      if (bWrap && rText.Height() >= nLine * nLines + 1) {
        for (int k = 0; k < nLines; ++k)
          nWidth = std::max(nWidth, (int)pDC->GetTextExtent(CString(sText.Mid(anStart[k], anLength[k]))).cx);
      } else {
        // Measured line by line between the line breaks.
        int nStart = 0;
        // For "ab\ncd" the passes start at 0 and 3, and the next start, 6, is past the length of 5
        // and ends the loop.
        while (nStart <= sText.GetLength()) {
          int nEnd = sText.Find('\n', nStart);
          if (nEnd < 0) nEnd = sText.GetLength();
          CString sLine = sText.Mid(nStart, nEnd - nStart);
          sLine.TrimRight("\r");
          nWidth = std::max(nWidth, (int)pDC->GetTextExtent(sLine).cx);
          nStart = nEnd + 1;
        }
      }
      size = CSize(nWidth, rText.Height());
    }
  } else {
    size = CSize(tm.tmMaxCharWidth, tm.tmHeight + tm.tmExternalLeading + 1);
  }
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
  return pControl->AddBorders(size, style);
}

namespace {
CGXGridFeature* GXCalc_Create() { return new CGXCalcSizeImp; }
}  // namespace

void AFXAPI GXRegisterCalcSize() { GXRegisterGridFeature(gxFeatureCalcSize, GXCalc_Create); }
