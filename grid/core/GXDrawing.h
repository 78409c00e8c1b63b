// GXDrawing.h - the grid's drawing and formatting helpers: text laid out in lines, ellipses,
// the default drawing of a text cell, frames, fills, the 41 pattern bitmaps and choice lists.
//
// Design note
//   One CGXDrawingAndFormatting object per module does the drawing; its operations are
//   virtual so that an application can replace single ones. Texts are laid out once per
//   draw into fixed arrays of at most 32 lines. Pattern bitmaps are made per thread on first
//   use and deleted with the thread.
//   Invariants:
//   1. CalcTextLines stores at most the array size of lines and takes at least one
//      character per line, so every text ends its layout.
//   2. Pattern numbers outside 0..40 give no bitmap (NULL), never a read past the table.
//   3. GXSortChoiceList keeps its sort column in process-wide variables: UI thread only.
#pragma once

#include <afx.h>
#include <afxwin.h>

#include <vector>

class CGXStyle;
class CGXControl;

// The 8 x 8 pattern rows, one 16-bit word per row (low byte used).
extern const WORD GXPatternTable[41][8];

// One laid-out line of text as it is drawn: its text, position and whether it is clipped to
// the clip rectangle.
struct GXTextOut {
  CString sText;
  int x, y;
  BOOL bClip;
};

class CGXDrawingAndFormatting {
public:
  enum { nMaxLines = 32 };
  virtual ~CGXDrawingAndFormatting() {}

  virtual CBitmap* GetPatternBitmap(int nPattern);
  virtual void DrawCellTextEllipsis(CDC* pDC, LPCSTR psz, int nCount, int l, int t, int r, int b, UINT nFormat,
                                    const RECT* pClip, int nEllipsis);
  virtual void DrawCellText(CDC* pDC, LPCSTR psz, int nCount, int l, int t, int r, int b, UINT nFormat,
                            const RECT* pClip);
  virtual int DrawRotatedText(CDC* pDC, LPCSTR psz, int nCount, int l, int t, int r, int b, UINT nFormat,
                              LONG nAngle, const RECT* pClip);
  virtual int CalcCharIndexFromPoint(CDC* pDC, LPCSTR psz, int nCount, int l, int t, int r, int b, UINT nFormat,
                                     int x, int y);
  virtual int CalcLineCount(CDC* pDC, LPCSTR psz, int nCount, int l, int t, int r, int b, UINT nFormat);
  virtual int CalcTextLines(CDC* pDC, LPCSTR psz, int nCount, CRect& rect, UINT nFormat, int* anStart,
                            int* anLength, int nSize);
  virtual BOOL ParseCellNumber(LPCSTR pszText, double& d, unsigned* pnFormat = NULL, unsigned* pnPlaces = NULL);
  virtual CString& FormatCellValue(CString& sOut, const CGXStyle& style, LPCSTR pszValue = NULL);
  virtual void Draw3dFrame(CDC* pDC, int l, int t, int r, int b, int w, COLORREF cr1, COLORREF cr2);
  virtual void DrawEdgeFrame(CDC* pDC, const CRect& rect, BOOL bOuter, BOOL bSunken);
  virtual int DrawFramedText(CDC* pDC, int l, int t, int r, int b, BOOL bFrame, LPCSTR psz, UINT nFormat);
  virtual void DrawStaticCell(CGXControl* pControl, CDC* pDC, int l, int t, int r, int b, DWORD nRow, DWORD nCol,
                              const CGXStyle& style, const CGXStyle* pStandardStyle);

  // The lines DrawCellText and DrawCellTextEllipsis draw, with ellipses applied.
  void LayOutText(CDC* pDC, LPCSTR psz, int nCount, CRect rect, UINT nFormat, const RECT* pClip, int nEllipsis,
                  std::vector<GXTextOut>& lines);

protected:
  void DrawLines(CDC* pDC, LPCSTR psz, int nCount, CRect rect, UINT nFormat, const RECT* pClip, int nEllipsis);
};

CGXDrawingAndFormatting* AFXAPI GXGetDrawingAndFormatting();

// Fills with a colour (a system-colour code 0x41000000..0xFEFFFFFF is resolved).
void AFXAPI GXFillRect(CDC* pDC, int x, int y, int cx, int cy, COLORREF cr);
void AFXAPI GXFillSolidRect(CDC* pDC, const RECT& rect, COLORREF cr);
void AFXAPI GXDrawEdge(CDC* pDC, const CRect& rect, UINT nEdge, BOOL bAdjust);
// Inverts the rectangle, or its part inside a non-empty clip rectangle.
void AFXAPI GXInvertRect(CDC* pDC, const CRect& rect, const CRect* pClip);
COLORREF AFXAPI GXResolveColor(COLORREF cr);
// Centred text with a light frame, as a multi-line edit shows it.
void AFXAPI GXDrawTextLikeMultiLineEdit(CDC* pDC, const CRect& rect, BOOL bFrame, LPCSTR psz, UINT nFormat);

// Draws a bitmap with one colour transparent.
void AFXAPI GXDrawTransparentBitmap(CDC* pDC, CBitmap* pBitmap, int x, int y, COLORREF crTransparent);

// Tab-separated list lines in columns (the multi-column drop-down lists).
void AFXAPI GXMeasureTabbedColumns(CDC* pDC, LPCSTR pszText, int nLimit, int* anWidths);
void AFXAPI GXDrawTabbedLine(CDC* pDC, const CRect& rect, LPCSTR pszText, BOOL bFirstColumnOnly, int nTextColumn,
                             int nColumns, const int* anPositions, COLORREF crLine, COLORREF crBack, COLORREF crText,
                             int dx);
void AFXAPI GXMeasureTabbedLineHeight(LPCSTR pszText, int& nHeight, BOOL bFirstColumnOnly, int nTextColumn,
                                      int nColumns);

// Choice lists: lines ending with CR LF, columns separated by tabs.
int AFXAPI GXExtractFirstLine(CString& sText, CString& sLine);
// Walks the lines of a choice list (CR, LF or CR LF end a line; a last empty line is not one)
// without copying the rest of the list for every line, so long lists cost linear time.
class GXChoiceLines {
public:
  explicit GXChoiceLines(LPCSTR pszList) : m_sList(pszList != NULL ? pszList : ""), m_nPos(0) {}
  BOOL Next(CString& sLine);

private:
  CString m_sList;
  int m_nPos;
};
// The width of the widest line of a choice list in the font selected into hDC.
LONG AFXAPI GXWidestChoiceLine(HDC hDC, LPCSTR pszList);
LPCSTR AFXAPI GXGetTabbedColumn(LPCSTR pszLine, int nColumn, char* pszBuffer, int nSize);
int AFXAPI GXFindChoiceListItem(LPCSTR pszChoiceList, int nColumn, LPCSTR pszText, BOOL bSkipTitle,
                                CString& sLine, BOOL bExact);
void AFXAPI GXSortChoiceList(CString& sChoiceList, int nColumn, BOOL bHasTitle);
