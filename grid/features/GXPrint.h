// GXPrint.h - printing a grid page by page.
//
// Design note
//   CGXGridPrintImp splits the grid into pages, row bands times column bands, and prints one
//   page into the printer's drawing rectangle with the page header and footer. The band lists
//   live in the grid core between the begin and the end of printing (m_awPrintRowBands,
//   m_awPrintColBands).
//   Invariants:
//   1. Each band list ascends, starts after the frozen rows (columns) and ends one past the
//      range printed; every page break inside the range starts a band; a band holds at least
//      one row (column).
//   2. Page p (from 1) of b column bands is, with page order FALSE, row band (p-1) / b and
//      column band (p-1) mod b; with page order TRUE the row bands run first.
//   3. Frozen rows and columns are printed ahead of every band.
//   4. Printing the selection in mode 0 prints exactly one page from the visible top-left cell.
//   5. Header and footer tokens are replaced without regard to case; "$D" takes a strftime
//      format in braces ("%c" without), and a format that cannot be filled gives an empty text.
#pragma once

#include "GXFeatures.h"

class CGXProperties;
class CGXData;
class CGXGridParam;
class CGXStyle;

class CGXGridPrintImp : public CGXAbstractGridPrintImp {
public:
  void OnGridBeginPrinting(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo) override;
  void OnGridPrint(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo) override;
  void OnGridEndPrinting(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo) override;

  void PrintHeaderAndFooter(CGXProperties* pProp, CDC* pDC, CPrintInfo* pInfo, CDocument* pDoc,
                            CGXGridParam* pParam) override;
  // Each line is measured and drawn in its own font: the line style's font over the standard
  // style's (pStandard; null: the font selected into the DC stands for it).
  virtual int CalcHeaderFooterHeight(CGXProperties* pProp, CDC* pDC, CGXData& data, const CGXStyle* pStandard = NULL);
  virtual void DrawHeaderFooter(CGXProperties* pProp, CDC* pDC, CPrintInfo* pInfo, CRect rect, CGXData& data,
                                const CGXStyle* pStandard = NULL);
  virtual CString ParseHeaderFooterText(CGXProperties* pProp, CString sText);
  virtual CString GetTokenValue(CGXProperties* pProp, int nToken, CString& sRest);
  virtual CString GetTokenArgument(CGXProperties* pProp, CString& sText);

  // The band starts of [nFirst, nLast] for a page extent: sizes of index i by size(i), the
  // extent already used by headers and frozen rows (columns), the page breaks; nVisible is
  // the screen's first index, whose band number is returned in nVisibleBand.
  template <class SizeFn>
  static void BuildBands(CDWordArray& bands, DWORD nFirst, DWORD nLast, int nExtent, SizeFn size,
                         const CDWordArray& breaks, DWORD nVisible, int& nVisibleBand);
  // A grid that reports more rows (columns) than the bands cover, nLast at or beyond the
  // closing entry: the last band and those after it are laid out again through nLast. TRUE
  // when the bands changed.
  template <class SizeFn>
  static BOOL ExtendBands(CDWordArray& bands, DWORD nLast, int nExtent, SizeFn size, const CDWordArray& breaks);

protected:
  void PrintArea(CGXGridCore* pGrid, CDC* pDC, CPrintInfo* pInfo);
  // Asks the grid for the rows and columns the page could reach and extends the bands by
  // what it now reports; the page count follows. TRUE when bands were added.
  BOOL ExtendToReportedRows(CGXGridCore* pGrid, CPrintInfo* pInfo, int nRowBand, int nColBand);
  // The frame around the printed cells, drawn as grid lines.
  void DrawPrintFrame(CGXGridCore* pGrid, CDC* pDC, int nWidth, int nHeight);
};

// The page's bands (invariant 2).
void AFXAPI GXPrintPageBands(int nPage, int nRowBands, int nColBands, BOOL bPageOrder, int& nRowBand, int& nColBand);

// Registers the feature's creator for the printing slot.
void AFXAPI GXRegisterPrinting();
