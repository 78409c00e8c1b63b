// SRGraphView.h - the view that shows a chart in a frame window: drawing, printing with a page
// layout and tiling over pages (SRGPageLayout, shared with the scroll view), copying to the
// clipboard, saving as BMP or JPEG, the page setup dialogs, the read-out tip, the zoom
// history, the mouse interaction (SRGraphViewMouse.cpp) and the chart editing dialog. The chart
// wizard belongs to a later part of the library: its entry says it is not available.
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
#include "SRGViewPalette.h"
#include "SRGraph.h"
#include "SRGraphPosition.h"
#include <vector>

#include "SRGraphTip.h"

class SRGraphView : public CView {
  DECLARE_DYNCREATE(SRGraphView)
public:
  SRGraphView();
  ~SRGraphView() override;

  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
  void OnDraw(CDC* pDC) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

  virtual void SetDragTips(int n) { m_nDragTips = n; }
  virtual int GetDragTips() { return m_nDragTips; }
  virtual void SetDragEnabled(int n) { m_nDragEnabled = n; }
  virtual int GetDragEnabled() { return m_nDragEnabled; }
  virtual void SetZoomEnabled(int n) { m_nZoomEnabled = n; }
  virtual int GetZoomEnabled() { return m_nZoomEnabled; }
  virtual void TrackZoomBand(int x, int y);
  virtual void TrackOtherBand(int x, int y) {}
  virtual void TrackDrag(UINT nFlags, int x, int y);
  virtual void SetNotifyDocument(int n) { m_nNotifyDocument = n; }
  virtual int GetNotifyDocument() { return m_nNotifyDocument; }
  virtual void DrawToBitmap(CDC* pDC, CBitmap* pBitmap);
  virtual SRGraphPosition* GetPosition(SRGraph* pGraph, int x, int y);
  virtual SRGraph* GetGraph() { return &m_graph; }
  virtual void ShowDataTip(SRGraphFeedback* pFeedback);
  virtual BOOL SaveAsBmp(LPCSTR lpszPath);
  virtual BOOL SaveAsJpeg(LPCSTR lpszPath);
  virtual void Unzoom(int nAll);
  // The read-out tip's text for a hit area; empty when no data display shows the area.
  virtual CString DataTipText(SRGraphFeedback* pFeedback);
  // How long the mouse rests before the read-out (1.5 s; tests shorten it).
  void SetTipDelay(UINT nMs) { m_nTipDelay = nMs; }
  SRGraphTip& GetTip() { return m_tip; }
  // The direction member of a dragged vector from the drag relative to the vector's start:
  // bearing (degrees clockwise from up) and length for 0x2b and 0x2c (twice for 0x2c), the two
  // differences for 0x2d.
  static void VectorFromDrag(int nType, double dx, double dy, double& dFirst, double& dSecond);
  // The drag tip of a type's values: " %.2f " for one, "(%.2f, ...)" for two to four.
  static CString DragTipText(const double* pValues, int nCount);
  // The outline of a sector band (centre, then the arc from the smaller to the larger angle of
  // the two points) and of a ring band (outer and inner circle, equal counts) in a data area.
  static void SectorBand(const RECT& rc, POINT a, POINT b, std::vector<POINT>& out);
  static void RingBand(const RECT& rc, POINT a, POINT b, std::vector<POINT>& out);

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
  afx_msg void OnUpdateUnzoom(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_zoomStack.IsEmpty()); }
  afx_msg void OnEditChart();
  afx_msg void OnPageSetup();
  afx_msg void OnPageSetup2();
  afx_msg void OnWizard();
  afx_msg void OnSaveBmp();
  afx_msg void OnSaveJpeg();
  DECLARE_MESSAGE_MAP()

  // Asks for a path to save to; empty when cancelled.
  CString AskSavePath(LPCSTR lpszExt, LPCSTR lpszFilter);
  // Says that a part of the view built elsewhere is not available, to the log and the user.
  void NotAvailable(LPCSTR lpszWhat);

  SRGraph m_graph;
  UINT_PTR m_nTimerId = 0;
  SRGraphTip m_tip;
  SRGraphComponent* m_pZoomTarget = NULL;
  POINT m_ptBandStart = {0, 0};
  POINT m_ptBandEnd = {0, 0};
  int m_nZooming = 0;
  int m_nDragHit = 0;
  int m_nDragIndex = 0;
  int m_nDragGroup = 0;
  int m_nDragging = 0;
  POINT m_ptLastMouse = {0, 0};
  int m_nTimerRunning = 0;
  int m_nZoomEnabled = 1;
  int m_nDragEnabled = 1;
  int m_nNotifyDocument = 1;
  SRGraphComponent* m_pDragDisplay = NULL;
  int m_nDragTips = 0;
  CObStack m_zoomStack;
  UINT m_nTipDelay = 1500;
  // Restarts the read-out timer for a mouse position (and hides a shown tip).
  void RestartReadout(CPoint point);
  // Zooming (SRGraphViewMouse.cpp): the band inverted on the screen, the zoom of the displays
  // under the band's end with one undo record each.
  void InvertBand(SRGraphComponent* pDisplay, POINT a, POINT b);
  void ZoomBand(POINT a, POINT b);
  int m_nBandShown = 0;
  SRGViewPalette m_palette;
  SRGPageLayout m_layout;
};
