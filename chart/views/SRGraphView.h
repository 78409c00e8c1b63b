// SRGraphView.h - the view that shows a chart in a frame window: drawing, printing with a page
// layout and tiling over pages (SRGPageLayout, shared with the scroll view), copying to the
// clipboard, saving as BMP or JPEG, the page setup dialogs, the read-out tip, the zoom
// history, the mouse interaction (SRGViewMouse), the chart editing dialog and the chart wizard.
//
// Invariants:
//   1. Printing leaves the chart as it found it: fixed rectangle, its flag and the placement
//      code are restored by OnEndPrinting.
//   2. Bitmap exports draw unbuffered straight into the export bitmap at client size, and
//      restore the chart's buffering and fixed rectangle.
//   3. Every export that fails tells the user; nothing is reported as saved that was not.
// States: idle -> printing (OnBeginPrinting .. OnEndPrinting) -> idle.
#pragma once

#include <afxext.h>

#include "SRGPageLayout.h"
#include "SRGViewMouse.h"
#include "SRGViewPalette.h"
#include "SRGraph.h"
#include "SRGraphPosition.h"
#include <vector>

#include "SRGraphTip.h"

class SRGraphView : public CView, protected SRGViewMouseOwner {
  DECLARE_DYNCREATE(SRGraphView)
public:
  SRGraphView();
  ~SRGraphView() override;

  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
  void OnDraw(CDC* pDC) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

  virtual void SetDragTips(int n) { m_mouse.m_bDragTips = n; }
  virtual int GetDragTips() { return m_mouse.m_bDragTips; }
  virtual void SetDragEnabled(int n) { m_mouse.m_bDragEnabled = n; }
  virtual int GetDragEnabled() { return m_mouse.m_bDragEnabled; }
  virtual void SetZoomEnabled(int n) { m_mouse.m_bZoomEnabled = n; }
  virtual int GetZoomEnabled() { return m_mouse.m_bZoomEnabled; }
  virtual void TrackZoomBand(int x, int y) { m_mouse.TrackZoomBand(x, y); }
  virtual void TrackOtherBand(int x, int y) {}
  virtual void TrackDrag(UINT nFlags, int x, int y) { m_mouse.TrackDrag(nFlags, x, y); }
  virtual void SetNotifyDocument(int n) { m_mouse.m_bNotifyDocument = n; }
  virtual int GetNotifyDocument() { return m_mouse.m_bNotifyDocument; }
  virtual void DrawToBitmap(CDC* pDC, CBitmap* pBitmap);
  virtual SRGraphPosition* GetPosition(SRGraph* pGraph, int x, int y);
  virtual SRGraph* GetGraph() { return &m_graph; }
  virtual void ShowDataTip(SRGraphFeedback* pFeedback) { m_mouse.ShowDataTip(pFeedback); }
  virtual BOOL SaveAsBmp(LPCSTR lpszPath);
  virtual BOOL SaveAsJpeg(LPCSTR lpszPath);
  virtual void Unzoom(int nAll) { m_mouse.Unzoom(nAll); }
  // The read-out tip's text for a hit area; empty when no data display shows the area.
  virtual CString DataTipText(SRGraphFeedback* pFeedback) { return m_mouse.DataTipText(pFeedback); }
  // How long the mouse rests before the read-out (1.5 s; tests shorten it).
  void SetTipDelay(UINT nMs) { m_mouse.m_nTipDelay = nMs; }
  SRGraphTip& GetTip() { return m_tip; }
  // The zoom records (top = the latest step).
  CObStack& GetZoomStack() { return m_mouse.ZoomStack(); }

  // Renders the client area into a new bitmap compatible with pDC.
  BOOL RenderClient(CDC* pDC, CBitmap& bitmap);
  // The page layout the view prints by (the setup dialogs and the program's views read and
  // write it).
  SRGPageLayout& GetPageLayout() { return m_layout; }

protected:
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
  afx_msg void OnEditCopy();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnUnzoomAll() { Unzoom(1); }
  afx_msg void OnUnzoom() { Unzoom(0); }
  afx_msg void OnUpdateUnzoom(CCmdUI* pCmdUI) { pCmdUI->Enable(m_mouse.CanUnzoom()); }
  afx_msg void OnEditChart();
  afx_msg void OnPageSetup();
  afx_msg void OnPageSetup2();
  afx_msg void OnWizard();
  afx_msg void OnSaveBmp();
  afx_msg void OnSaveJpeg();
  DECLARE_MESSAGE_MAP()

  // Asks for a path to save to; empty when cancelled.
  CString AskSavePath(LPCSTR lpszExt, LPCSTR lpszFilter);

  // The mouse helper's questions.
  SRGraph* MouseGraph() override { return GetGraph(); }
  SRGraphPosition* MousePosition(SRGraph* pGraph, int x, int y) override { return GetPosition(pGraph, x, y); }
  void MouseOtherBand(int x, int y) override { TrackOtherBand(x, y); }
  POINT MouseOrigin() override { return POINT{0, 0}; }
  SRGraphTip& MouseTip() override { return m_tip; }

  SRGraph m_graph;
  SRGraphTip m_tip;
  SRGViewMouse m_mouse;
  SRGViewPalette m_palette;
  SRGPageLayout m_layout;
};
