// SRGScrollView.h - the scrolling chart view and its embeddable variant: drawing the chart
// over a scrollable page, printing it tiled over as many printer pages as its fixed rectangle
// needs, page setup, clipboard copy at the total scroll size and BMP / JPEG export at the
// client size. SREScrollView holds its own chart pointer (no document) and prints through
// its own call; it is the base of the wizard's preview.
//
// Invariants:
//   1. Printing and drawing to a bitmap leave the chart's fixed rectangle, its flag, the
//      placement code and the buffering as they were (SRGPageLayout).
//   2. An export that fails tells the user and writes nothing reported as written.
//   3. The mouse (read-out, value drag, rubber-band zoom) works in logical, scrolled
//      coordinates; a band keeps the cursor inside its display's data rectangle (SRGViewMouse).
//      The edit command opens SRGraphEditDialog on the chart, the wizard command SRGWizSheet.
// States: idle -> printing (OnBeginPrinting .. OnEndPrinting) -> idle.
#pragma once

#include <afxext.h>

#include "SRGPageLayout.h"
#include "SRGViewMouse.h"
#include "SRGViewPalette.h"
#include "SRGraph.h"
#include "SRGraphTip.h"

class SRGScrollView : public CScrollView, protected SRGViewMouseOwner {
  DECLARE_DYNCREATE(SRGScrollView)
public:
  SRGScrollView();
  ~SRGScrollView() override;

  void OnDraw(CDC* pDC) override;
  void OnInitialUpdate() override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

  // A value drag step to a client point; a band step to a client point; one or every undo.
  virtual void DragValue(UINT nFlags, CPoint point);
  virtual void TrackZoomBand(CPoint point);
  virtual void UnZoom(BOOL bAll) { m_mouse.Unzoom(bAll); }
  virtual void DrawToBitmap(CDC* pDC, CBitmap* pBitmap);
  virtual void SetNotifyDocument(BOOL b) { m_mouse.m_bNotifyDocument = b; }
  virtual BOOL GetNotifyDocument() { return m_mouse.m_bNotifyDocument; }
  virtual void SetDragTip(BOOL b) { m_mouse.m_bDragTips = b; }
  virtual BOOL GetDragTip() { return m_mouse.m_bDragTips; }
  virtual void SetDataDrag(BOOL b) { m_mouse.m_bDragEnabled = b; }
  virtual BOOL GetDataDrag() { return m_mouse.m_bDragEnabled; }
  virtual void SetZoomEnabled(BOOL b) { m_mouse.m_bZoomEnabled = b; }
  virtual BOOL GetZoomEnabled() { return m_mouse.m_bZoomEnabled; }
  // The band of a display kind without a band shape: nothing.
  virtual void OnTrackOtherBand(int x, int y) {}
  virtual void ShowValueTip(SRGraphFeedback* pHit) { m_mouse.ShowDataTip(pHit); }
  // A new position for a logical point, owned by the caller.
  virtual SRGraphPosition* CreatePosition(SRGraph* pGraph, int x, int y);
  // The chart shown. No document type of this system holds a chart, so the plain view shows
  // none; SREScrollView answers its own chart pointer.
  virtual SRGraph* GetGraph() { return NULL; }

  // Export at the client size; FALSE (told to the user) when the image was not written.
  BOOL SaveAsBmp(LPCSTR lpszPath);
  BOOL SaveAsJpeg(LPCSTR lpszPath);
  SRGPageLayout& GetPageLayout() { return m_layout; }
  // The read-out text of a hit area (empty when no data display holds its item).
  CString ValueTipText(SRGraphFeedback* pHit) { return m_mouse.DataTipText(pHit); }
  void SetTipDelay(UINT nMs) { m_mouse.m_nTipDelay = nMs; }
  SRGraphTip& GetTip() { return m_tip; }
  CObStack& GetZoomStack() { return m_mouse.ZoomStack(); }

protected:
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
  afx_msg void OnEditCopy();
  afx_msg void OnPageSetup();
  afx_msg void OnPageSetup2();
  afx_msg void OnSaveBmp();
  afx_msg void OnSaveJpeg();
  afx_msg void OnEditChart();
  afx_msg void OnWizard();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnUnZoomAll() { UnZoom(TRUE); }
  afx_msg void OnUnZoomOne() { UnZoom(FALSE); }
  afx_msg void OnUpdateUnZoomCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(m_mouse.CanUnzoom()); }
  DECLARE_MESSAGE_MAP()

  // The mouse helper's questions.
  SRGraph* MouseGraph() override { return GetGraph(); }
  SRGraphPosition* MousePosition(SRGraph* pGraph, int x, int y) override { return CreatePosition(pGraph, x, y); }
  void MouseOtherBand(int x, int y) override { OnTrackOtherBand(x, y); }
  POINT MouseOrigin() override;
  SRGraphTip& MouseTip() override { return m_tip; }

  // The page layout dialog; TRUE when it was confirmed (the layout is then switched on).
  BOOL RunPageSetup2();
  // A bitmap compatible with pDC of the given size with the chart drawn into it.
  BOOL RenderBitmap(CDC* pDC, SIZE size, CBitmap& bitmap);
  virtual SIZE ExportSize();
  BOOL SaveImage(talvoro::foundation::SECImage& image, LPCSTR lpszPath, LPCSTR lpszMakeFailed);
  virtual CString AskSavePath(LPCSTR lpszExt, LPCSTR lpszFilter);

  SRGraphTip m_tip;
  SRGViewMouse m_mouse;
  SRGPageLayout m_layout;
  SRGViewPalette m_palette;
};

class SREScrollView : public SRGScrollView {
  DECLARE_DYNCREATE(SREScrollView)
public:
  SREScrollView();

  SRGraph* GetGraph() override { return m_pGraph; }
  void SetGraph(SRGraph* pGraph) { m_pGraph = pGraph; }
  void SetAutoDelete(BOOL b) { m_bAutoDelete = b; }
  void OnDraw(CDC* pDC) override;

  // Prints the chart through the print dialog (or the application's printer for the direct
  // print command) and the view's own print loop (SREPrintLoop.cpp).
  virtual void PrintChart();
  // Prints the chart through the same loop into an enhanced-metafile file instead of a
  // printer: each page begins with the layer's page comment, and the file's description
  // names the program and the document. FALSE when the file was not made or printing failed.
  BOOL PrintChartToMetaFile(LPCSTR lpszFileName);
  // The document name a print carries: the parent window's text, "No name document" for a
  // view without a parent.
  CString PrintDocumentName();
  virtual void OnUpdateUnZoom(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  // The page layout dialog, then printing; nothing is printed when it is not confirmed.
  virtual void PageSetupAndPrint();
  // The last component of the chart whose device rectangle contains the point; NULL if none.
  virtual SRGraphComponent* ComponentFromPoint(int x, int y);

protected:
  // The print loop over a prepared print information (its DC attached for the loop only):
  // no printing-status dialog, the abort procedure SREAbortProc after each page, the main
  // window disabled while the pages print and given its state back on every way out.
  // FALSE when the job could not start or a page failed.
  BOOL RunPrintLoop(CPrintInfo* pInfo, LPCSTR lpszOutput);
  void PostNcDestroy() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()

  SRGraphComponent* m_pSelected = NULL;
  BOOL m_bAutoDelete = FALSE;
  SRGraph* m_pGraph = NULL;
};

// The abort procedure of SREScrollView's print loop: dispatches the messages waiting for the
// thread; FALSE (stop printing) when the next one is the quit message, which stays queued for
// the application's own loop.
BOOL CALLBACK SREAbortProc(HDC hDC, int nCode);
