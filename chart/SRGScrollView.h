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
//   3. The mouse read-out, value dragging and rubber-band zoom of the chart views are not
//      part of this view yet; the edit command opens SRGraphEditDialog on the chart, the wizard
//      command says it is not available.
// States: idle -> printing (OnBeginPrinting .. OnEndPrinting) -> idle.
#pragma once

#include <afxext.h>

#include "SRGPageLayout.h"
#include "SRGViewPalette.h"
#include "SRGraph.h"
#include "SRGraphTip.h"

class SRGScrollView : public CScrollView {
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

  virtual void DrawToBitmap(CDC* pDC, CBitmap* pBitmap);
  virtual void SetNotifyDocument(BOOL b) { m_bNotifyDocument = b; }
  virtual BOOL GetNotifyDocument() { return m_bNotifyDocument; }
  virtual void SetDragTip(BOOL b) { m_bDragTip = b; }
  virtual BOOL GetDragTip() { return m_bDragTip; }
  virtual void SetDataDrag(BOOL b) { m_bDataDrag = b; }
  virtual BOOL GetDataDrag() { return m_bDataDrag; }
  virtual void SetZoomEnabled(BOOL b) { m_bZoom = b; }
  virtual BOOL GetZoomEnabled() { return m_bZoom; }
  // The chart shown. No document type of this system holds a chart, so the plain view shows
  // none; SREScrollView answers its own chart pointer.
  virtual SRGraph* GetGraph() { return NULL; }

  // Export at the client size; FALSE (told to the user) when the image was not written.
  BOOL SaveAsBmp(LPCSTR lpszPath);
  BOOL SaveAsJpeg(LPCSTR lpszPath);
  SRGPageLayout& GetPageLayout() { return m_layout; }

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
  DECLARE_MESSAGE_MAP()

  // The page layout dialog; TRUE when it was confirmed (the layout is then switched on).
  BOOL RunPageSetup2();
  // A bitmap compatible with pDC of the given size with the chart drawn into it.
  BOOL RenderBitmap(CDC* pDC, SIZE size, CBitmap& bitmap);
  virtual SIZE ExportSize();
  BOOL SaveImage(talvoro::foundation::SECImage& image, LPCSTR lpszPath, LPCSTR lpszMakeFailed);
  CString AskSavePath(LPCSTR lpszExt, LPCSTR lpszFilter);

  BOOL m_bDataDrag = TRUE;
  BOOL m_bZoom = TRUE;
  SRGraphTip m_tip;
  SRGPageLayout m_layout;
  BOOL m_bNotifyDocument = TRUE;
  BOOL m_bDragTip = FALSE;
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

  // Prints the chart through the print dialog and the view's own print job.
  virtual void PrintChart();
  virtual void OnUpdateUnZoom(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  // The page layout dialog, then printing; nothing is printed when it is not confirmed.
  virtual void PageSetupAndPrint();
  // The last component of the chart whose device rectangle contains the point; NULL if none.
  virtual SRGraphComponent* ComponentFromPoint(int x, int y);

protected:
  void PostNcDestroy() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()

  SRGraphComponent* m_pSelected = NULL;
  BOOL m_bAutoDelete = FALSE;
  SRGraph* m_pGraph = NULL;
};
