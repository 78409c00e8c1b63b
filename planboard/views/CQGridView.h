// CQGridView.h - the program's conventions on top of the grid-as-a-view class.
//
// CQCGXGridView adds the text members every grid view uses (a message buffer, fourteen work
// texts and the table of text-item names a view's text columns can show). CQGridView adds key
// handling (Home and End do nothing; the grid's own cell navigation is off, derived views
// navigate themselves), colour or black-and-white printing by the page setup, page headers and
// footers, the column limit check and the visible-area queries. The middle mouse button has no
// effect in these views.
// Every view of the program keeps a grid parameter object of its own, so a grid's update hint
// (the grid's protocol between views of one parameter object) sent by another view's grid is no
// change of this view: TakeGridHint passes it on only from a view of the same parameter object.
// A view that rebuilds on a hint it does not know would otherwise answer another grid's scroll
// with a rebuild whose own hints rebuild the other view again, without end.
#pragma once

#include <vector>

#include "GXGridView.h"

// The page setup a grid view prints with (the document's, in the program).
struct QVViewPageSetup {
  CString strPage[6];   // header left, centre, right; footer left, centre, right
  double dZoom = 1.0;
  int nColourPrint = 0; // 1 = colour, anything else black and white
  double dMargin[4] = {0, 0, 0, 0};  // top, left, right, bottom (millimetres)
};

class CQCGXGridView : public CGXGridView {
  DECLARE_DYNCREATE(CQCGXGridView)
public:
  enum { TITLE_COUNT = 100 };

protected:
  CString m_strMsg;                   // message and caption texts loaded before use
  CString m_strWork[14];              // free for derived views
  CString m_strTitles[TITLE_COUNT];   // names of the text items the text columns can show
};

class CQGridView : public CQCGXGridView {
  DECLARE_DYNCREATE(CQGridView)
public:
  enum { MAX_GRID_COLS = 32767 };

  // A view that can be searched or jumped to finds its row or job here.
  virtual void Locate(int nKind, LPCSTR pszCode) {}

  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  // Black-and-white printing unless the page setup asks for colour (1).
  void ApplyPrintColour();
  // The page setup the view prints with; the document's when it is the program's document.
  virtual BOOL GetPageSetup(QVViewPageSetup& setup);

  // TRUE when pHint is a grid's update hint; it reached the grid when pSender shows the same
  // grid parameter object, and was dropped otherwise. OnUpdate overrides call it first.
  BOOL TakeGridHint(CView* pSender, LPARAM lHint, CObject* pHint);

  // One line "[view]  ..." to the plan log when the grid has more columns than it can hold.
  void CheckColumnLimit(LPCSTR pszViewName);
  CRect GetVisibleCellsRect(CRect& rect);
  DWORD GetVisibleRowRange(DWORD& nFirst, DWORD& nLast);

  // Height of the page header and footer font in tenths of a point for a zoom: 110 / zoom,
  // raised to the next multiple of 10.
  static int PageFontTenths(double dZoom);

  void OnGridPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
  void OnGridBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnGridPrint(CDC* pDC, CPrintInfo* pInfo) override;
  BOOL OnGridKeyDown(UINT, UINT, UINT) override { return FALSE; }
  BOOL OnMButtonClickedRowCol(DWORD, DWORD, UINT, CPoint) override { return TRUE; }
  BOOL OnMButtonDblClkRowCol(DWORD, DWORD, UINT, CPoint) override { return TRUE; }
  BOOL OnMButtonHitRowCol(DWORD, DWORD, DWORD, DWORD, CPoint, UINT, WORD) override { return TRUE; }
  BOOL OnGridMButtonDown(UINT, CPoint) override { return FALSE; }
  BOOL OnGridMButtonUp(UINT, CPoint) override { return FALSE; }
  BOOL OnGridMButtonDblClk(UINT, CPoint) override { return FALSE; }

  // The left column a view stored at its last scroll (its LEFTCOL setting), shown again when
  // the view opens and remembered for printing and the layout restore; a stored column in
  // the frozen part or beyond the grid is left alone.
  void RestoreStoredLeftCol(int nStored);

  // The frozen columns' widths narrowed for a room: each in proportion, at least 2; hidden
  // (0) columns stay 0; the widths as they are when they fit.
  static std::vector<int> NarrowForRoom(const std::vector<int>& widths, int nRoom);
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
  DWORD m_nKeepLeftCol = 0;  // remembered left column (stored by derived views as LEFTCOL)
  // Views that show data against time or buckets beside their text columns (every Gantt-based
  // view, the evaluation graphs) keep at least half of every printed page for those columns:
  // while printing, the frozen columns right of the row header are narrowed in proportion when
  // the row header and they are wider than half the page, and given their screen widths back
  // when printing ends. Lists print their columns as they are.
  BOOL m_bPrintKeepHalfPage = FALSE;
  // Narrows the frozen columns for the page just laid out (m_rectPrint); TRUE when a width
  // changed. The screen widths are kept once per print, before the first narrowing.
  BOOL NarrowFrozenColsForPage();
  std::vector<int> m_printScreenWidths;  // columns 1 .. frozen as the screen had them
  void DrawPageTexts(CDC* pDC, CPrintInfo* pInfo, const QVViewPageSetup& setup);
  // The page setup's margins and zoom into the grid's print properties.
  void ApplyPageMargins(const QVViewPageSetup& setup);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  // The layout restore: the remembered left column when it lies right of the first scrolling
  // column and inside the grid.
  afx_msg LRESULT OnRestoreLeftCol(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};
