// AfxView.h - views: CView (a document's window inside a frame, with the printing
// protocol), CScrollView (a view larger than its window, with scroll bars that may be the
// shared bars of a splitter) and CFormView (a view made from a dialog template).
//
// Design note
//   A view is created by its frame (OnCreateClient / CreateView) with a CCreateContext; its
//   WM_CREATE joins the context's document. WM_INITIALUPDATE (sent by the frame or the
//   template) calls OnInitialUpdate, which by default calls OnUpdate(NULL, 0, NULL).
//   Painting goes through OnPrepareDC and OnDraw, both for the screen and for printing.
//
//   Printing protocol (OnFilePrint, OnFilePrintPreview, PrintToMetaFile):
//     OnPreparePrinting(info)   -- the view sets page limits and calls DoPreparePrinting,
//                                  which obtains the printer DC (dialog, defaults, or a
//                                  DC the caller put into info.m_pPD->m_pd.hDC)
//     OnBeginPrinting(dc, info) -- once, with the printer DC
//     for each page: OnPrepareDC(dc, info) -- may clear m_bContinuePrinting to stop
//                    OnPrint(dc, info)     -- draws the page (default: OnDraw)
//     OnEndPrinting(dc, info)   -- once
//   Print preview runs the same protocol with a preview DC (AfxPrint.h).
//
//   Invariants:
//   1. A view deletes itself after WM_NCDESTROY (PostNcDestroy) and leaves its document
//      in its destructor.
//   2. Commands reach the view first, then its document (OnCmdMsg).
//   3. A scroll view's scroll position is in device units; OnPrepareDC sets the viewport
//      origin to minus that position (never while printing).
//   4. A scroll view inside a splitter uses the splitter's shared scroll bars
//      (GetScrollBarCtrl), so every pane of a row or column scrolls together.
#pragma once

#include "AfxDocument.h"

class CPrintInfo;
class CPrintPreviewState;
class CPreviewView;
class CSplitterWnd;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
protected:
  CView();

public:
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  CSplitterWnd* GetParentSplitter(BOOL bAnyState = FALSE) const;

  virtual BOOL IsSelected(const CObject* pDocItem) const { return FALSE; }
  virtual void OnInitialUpdate();
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
  virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) {}
  // Scrolling requests of a splitter (sync scrolling of panes); FALSE: nothing scrolled.
  virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
  virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

  // ---- printing protocol
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {}
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {}
  virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
  // Runs the protocol on the DC already in pInfo->m_pPD->m_pd.hDC (a printer DC, or an
  // enhanced-metafile DC whose pages are marked by page comments); lpszOutput names a
  // file to print to (NULL: the printer). FALSE when the job failed or was cancelled.
  BOOL PrintJob(CPrintInfo* pInfo, LPCSTR lpszOutput = NULL);
  // Prints every page into one enhanced metafile at lpszFileName, on the page size of the
  // application's printer (of the screen when there is no printer). Each page starts
  // with a GDI comment AFX_EMF_PAGE_COMMENT followed by the page number (DWORD).
  BOOL PrintToMetaFile(LPCSTR lpszFileName);
  BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                      CPrintPreviewState* pState);

  afx_msg void OnFilePrint();
  afx_msg void OnFilePrintPreview();

  CScrollBar* GetScrollBarCtrl(int nBar) const override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

  CDocument* m_pDocument;

protected:
  void PostNcDestroy() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnInitialUpdateMsg(WPARAM, LPARAM);
  afx_msg void OnNextPrevPane(UINT nID);
  afx_msg void OnUpdateNextPrevPane(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSplitCmd(CCmdUI* pCmdUI);
  afx_msg BOOL OnSplitCmd(UINT nID);

  DECLARE_MESSAGE_MAP()
  friend class CDocument;
  friend class CPreviewView;
};

// The first bytes of the page-marking comment of PrintToMetaFile.
#define AFX_EMF_PAGE_COMMENT "AFXPAGE"

// ---------------------------------------------------------------------------------------
// The mapping mode of a scroll view that shrinks its whole content into the window.
#define MM_SCALETOFIT (-1)

class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)
protected:
  CScrollView();

public:
  ~CScrollView() override;

  static const SIZE sizeDefault;  // (0, 0): a tenth / the whole of the client per line / page

  void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                      const SIZE& sizeLine = sizeDefault);
  // Shows the whole of sizeTotal in the window, without scroll bars.
  void SetScaleToFitSize(SIZE sizeTotal);
  CPoint GetScrollPosition() const;        // logical units
  CPoint GetDeviceScrollPosition() const;  // device units (invariant 3)
  void ScrollToPosition(POINT pt);         // logical units
  CSize GetTotalSize() const { return m_totalLog; }
  void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
  void FillOutsideRect(CDC* pDC, CBrush* pBrush);
  void ResizeParentToFit(BOOL bShrinkOnly = TRUE);

  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
  BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
  BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;

protected:
  void UpdateBars();
  BOOL GetTrueClientSize(CSize& size, CSize& sizeSb);
  void ScrollToDevicePosition(POINT ptDev);
  void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

  int m_nMapMode;
  CSize m_totalLog;   // logical units
  CSize m_totalDev;   // device units
  CSize m_pageDev;
  CSize m_lineDev;
  BOOL m_bCenter;
  BOOL m_bInsideUpdate;

  DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------------------
class CFormView : public CScrollView {
  DECLARE_DYNAMIC(CFormView)
protected:
  explicit CFormView(LPCSTR lpszTemplateName);
  explicit CFormView(UINT nIDTemplate);

public:
  ~CFormView() override;

  // Creates the view from its dialog template as a child of pParentWnd (the style of the
  // template is replaced by a child style; its size becomes the scroll size).
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = NULL) override;

  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnDraw(CDC* pDC) override {}

  LPCSTR m_lpszTemplateName;
  CCreateContext* m_pCreateContext;  // set during Create, for the view's WM_CREATE
  HWND m_hWndFocus;                  // last focused control, restored on activation

protected:
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnSetFocus(CWnd* pOldWnd);

  DECLARE_MESSAGE_MAP()
};
