// AfxPrint.h - printing and print preview: CPrintInfo (the state of one print job),
// CMetaFileDC (recording into a metafile), CPreviewDC (a DC that draws a printer page on
// the screen) and CPreviewView with CPrintPreviewState (the preview in the main frame).
//
// Design note
//   A view prints through the protocol of AfxView.h. The printer DC comes from the print
//   dialog (or the application's printer without the dialog for ID_FILE_PRINT_DIRECT), or
//   is put into CPrintInfo::m_pPD->m_pd.hDC by the caller (metafile printing). Print to a
//   file passes the file name as the output of the printer job.
//
//   Print preview: DoPrintPreview puts the main frame into preview mode (its pane and bars
//   hidden, its menu removed, a close hook installed), creates a CPreviewView as the new
//   pane with a tool bar of preview commands (Print, Next, Prev, One/Two Page, Zoom In,
//   Zoom Out, Close), and draws the pages through a CPreviewDC whose attribute DC is the
//   printer's (the screen's when no printer is installed) and whose output DC is the
//   preview window's. Closing (the Close command, or WM_CLOSE of the frame through the
//   hook) ends printing on the view (OnEndPrintPreview) and restores the frame.
//
//   Invariants:
//   1. A CPreviewDC answers every question (text metrics, device caps, extents) from its
//      attribute DC, so the view lays out a page exactly as for the printer; the output DC
//      gets the same mapping scaled by the zoom ratio and moved to the page's place.
//   2. m_nCurPage of the preview stays within [GetMinPage(), GetMaxPage()]; paging
//      beyond either end does nothing; m_bContinuePrinting cleared by OnPrepareDC sets the
//      last page to the current one.
//   3. Preview mode and the print-preview close hook are set and cleared together; closing
//      the preview restores the pane, bars, menu, accelerators and active view that were
//      there before.
#pragma once

#include "AfxBars.h"

class CPrintDialog;

class CPrintInfo {
public:
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  CPrintDialog* m_pPD;     // the print dialog with the printer settings and DC
  BOOL m_bDocObject;
  BOOL m_bDirect;          // no dialog: the application's printer as it is
  BOOL m_bPreview;
  BOOL m_bContinuePrinting;
  UINT m_nCurPage;
  UINT m_nNumPreviewPages; // pages shown at once in preview (1 or 2)
  CString m_strPageDesc;   // "%u" formats of the page number shown in preview
  LPVOID m_lpUserData;
  CRect m_rectDraw;        // the printable area of the current page (logical units)
  UINT m_nJobNumber;
  UINT m_nOffsetPage;

  void SetMinPage(UINT nMinPage);
  void SetMaxPage(UINT nMaxPage);
  UINT GetMinPage() const;
  UINT GetMaxPage() const;
  UINT GetFromPage() const;
  UINT GetToPage() const;
  UINT GetOffsetPage() const { return m_nOffsetPage; }
};

// ---------------------------------------------------------------------------------------
class CMetaFileDC : public CDC {
  DECLARE_DYNAMIC(CMetaFileDC)
public:
  CMetaFileDC();
  ~CMetaFileDC() override;

  BOOL Create(LPCSTR lpszFilename = NULL);
  // An enhanced metafile (on disk when lpszFileName is given) on the page of pDCRef
  // (the screen when NULL); lpBounds in .01 mm, NULL: the whole reference page.
  BOOL CreateEnhanced(CDC* pDCRef, LPCSTR lpszFileName, LPCRECT lpBounds, LPCSTR lpszDescription);
  HMETAFILE Close();
  HENHMETAFILE CloseEnhanced();
  // Writes a GDI comment record.
  BOOL AddComment(const void* lpData, UINT nBytes);

  void SetAttribDC(HDC hDC) override;

protected:
  BOOL m_bEnhanced;
  HDC m_hRefDC;  // owned reference DC when none was given
};

// ---------------------------------------------------------------------------------------
class CPreviewDC : public CDC {
  DECLARE_DYNAMIC(CPreviewDC)
public:
  CPreviewDC();
  ~CPreviewDC() override;

  void SetAttribDC(HDC hDC) override;
  void SetOutputDC(HDC hDC) override;
  void ReleaseOutputDC() override;
  // Zoom: output units per attribute device unit = nNum / nDen.
  void SetScaleRatio(int nNumerator, int nDenominator);
  // Where the page's top-left lies in the output DC (device units).
  void SetTopLeftOffset(CSize sizeTopLeft);
  void ClipToPage();
  // A point of the output (screen) in printer device units.
  void PrinterDPtoScreenDP(LPPOINT lpPoint) const;

  int SaveDC() override;
  BOOL RestoreDC(int nSavedDC) override;
  int SetMapMode(int nMapMode) override;
  CPoint SetViewportOrg(int x, int y) override;
  CPoint OffsetViewportOrg(int nWidth, int nHeight) override;
  CSize SetViewportExt(int x, int y) override;
  CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
  CSize SetWindowExt(int x, int y) override;
  CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;
  CFont* SelectObject(CFont* pFont) override;

  int m_nScaleNum;
  int m_nScaleDen;
  CSize m_sizeTopLeft;
  int m_nSaveDCIndex;
  int m_nSaveDCDelta;

protected:
  // Puts the attribute DC's mapping, scaled, into the output DC (invariant 1).
  void MirrorMappingMode(BOOL bCompute);
};

// ---------------------------------------------------------------------------------------
// What preview mode changed in the frame, to be put back when it ends (invariant 3).
class CPrintPreviewState {
public:
  CPrintPreviewState();

  UINT nIDMainPane;
  HMENU hMenu;
  DWORD dwStates;
  CView* pViewActiveOld;
  BOOL (CALLBACK* lpfnCloseProc)(CFrameWnd* pFrameWnd);
  HACCEL hAccelTable;
  CPtrList listHiddenBars;  // the bars preview mode hid
};

// The preview command bar (buttons created in code, so the layer needs no template).
class CPreviewToolBar : public CControlBar {
  DECLARE_DYNAMIC(CPreviewToolBar)
public:
  CPreviewToolBar();
  BOOL Create(CWnd* pParentWnd, UINT nID = AFX_IDW_PREVIEW_BAR);
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  int m_cyBar;

protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()
};

class CPreviewView : public CScrollView {
  DECLARE_DYNCREATE(CPreviewView)
public:
  CPreviewView();
  ~CPreviewView() override;

  enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

  // Starts the print job of pPrintView in preview mode; FALSE when it could not begin.
  virtual BOOL SetPrintView(CView* pPrintView);
  void SetZoomState(UINT nNewState, UINT nPage, CPoint point);
  void SetCurrentPage(UINT nPage, BOOL bClearRatios);
  UINT GetCurrentPage() const { return m_nCurrentPage; }
  UINT GetPageCount() const { return m_nPages; }
  virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);

  void OnDraw(CDC* pDC) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

  CPrintPreviewState* m_pPreviewState;
  CControlBar* m_pToolBar;
  CView* m_pOrigView;
  CView* m_pPrintView;
  CPreviewDC* m_pPreviewDC;
  CDC m_dcPrint;            // the attribute (printer or screen) DC
  CPrintInfo* m_pPreviewInfo;
  UINT m_nZoomState;
  UINT m_nPages;            // pages shown at once
  UINT m_nCurrentPage;
  CSize m_sizePrinterPPI;
  int m_nZoomOutPages;

  afx_msg void OnPreviewClose();
  afx_msg void OnNextPage();
  afx_msg void OnPrevPage();
  afx_msg void OnNumPageChange();
  afx_msg void OnZoomIn();
  afx_msg void OnZoomOut();
  afx_msg void OnPreviewPrint();

protected:
  void PositionPage(UINT nPage, CRect& rectPage, CSize& ratio);
  CSize CalcPageDisplaySize();
  afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
  afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
  afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
  afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

  DECLARE_MESSAGE_MAP()
};

// The close hook preview mode installs in the frame (m_lpfnCloseProc).
BOOL CALLBACK AfxPreviewCloseProc(CFrameWnd* pFrameWnd);
