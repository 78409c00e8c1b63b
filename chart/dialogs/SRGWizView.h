// SRGWizView.h - the chart wizard's preview pane and its rectangle tracker.
//
// Design note
//   What it offers
//     SRGWizView shows the wizard's chart, lets the user pick a component with Shift + click
//     and move or size it with SRGRectTracker, snaps the tracked rectangle to a grid, and
//     appends the chart's layout (background, display, title and legend placements, in
//     percent of the view) to a layout file.
//   Invariants
//     W1. Snapping moves a coordinate to the nearest multiple of the grid step; a remainder
//         of exactly half a step goes down, and the remainder keeps the sign of the value.
//     W2. A layout record is the kind's name, then eight integers: 3, the border, shadow and
//         interior nibbles of the frame word, and left, top, right, bottom in percent, each
//         truncated toward zero; in pixel, millimetre and inch units an unset (negative)
//         edge gives -1.
//     W3. The layout file is only appended to; an existing file keeps its text.
//     W4. Copy and the BMP / JPEG saves draw at the total scroll size. Printing applies the
//         page setup dialog's choice to that one print only: the view's page layout switch,
//         page size code and placement modes are put back afterwards.
//   States
//     not tracking -> (Shift + click on a component while layout editing is on) tracking
//     -> (button up, command 21703 or ClearSelection) not tracking.
#pragma once

#include <afxext.h>
#include <AfxTracker.h>

#include <string>

#include "SRGScrollView.h"

class SRGraphComponent;

// Messages from the tracker to its owner view.
#define WM_SRG_TRACKER_CHANGED (WM_USER + 15)  // 1039: the rectangle changed
#define WM_SRG_TRACKER_ADJUST (WM_USER + 16)   // 1040: wParam handle, lParam LPRECT

// Commands of the preview's pop-up menu.
#define ID_SRG_WIZ_COPY 21701
#define ID_SRG_WIZ_LAYOUT_FILE 21702
#define ID_SRG_WIZ_CLEAR 21703
#define ID_SRG_WIZ_PRINT 21704
#define IDR_SRG_WIZ_MENU 21845

class SRGRectTracker : public CRectTracker {
public:
  CWnd* m_pOwner = NULL;  // not owned; may be NULL
  void AdjustRect(int nHandle, LPRECT lpRect) override;
  void OnChangedRect(const CRect& rectOld) override;
};

// What the wizard sheet tells its preview; the sheet keeps these up to date.
struct SRGWizViewSettings {
  int nLayoutEditing = 0;  // components may be picked and moved
  int nSnap = 0;           // tracked rectangles snap to the grid
  int nGridVisible = 0;    // grid points are drawn
  int nLiveRedraw = 0;     // the chart is redrawn while the tracker moves
  int nGridStep = 9;       // pixels
};

class SRGWizView : public SREScrollView {
  DECLARE_DYNCREATE(SRGWizView)
public:
  SRGWizView();

  virtual void ClearSelection();
  virtual void SnapRectToGrid(LPRECT lpRect);
  virtual void DrawGrid(BOOL bShow);

  // The nearest multiple of the grid step (W1); a step below 1 leaves the value alone.
  static int SnapCoordinate(int c, int nStep);
  // One layout record of a component (W2). W and H are the view's total size, the dpi pair
  // the device's; prev holds the percentages of the previous record and is updated.
  static std::string LayoutRecord(SRGraphComponent* pComponent, int W, int H, int nDpiX, int nDpiY, int prev[4]);
  // The layout text of the chart: "\n\n", then a record per background, display, title and
  // legend, in list order.
  std::string LayoutText(int nDpiX, int nDpiY);
  // Appends the layout text to a file (W3); FALSE when the file cannot be written.
  BOOL AppendLayoutFile(LPCSTR lpszPath);

  // The page setup dialog, then the framework's print of the view; the page layout applies to
  // this print only (W4). A view without a document or frame prints through a stand-in
  // document that lives as long as the print.
  virtual void OnWizardPrint();

  SRGWizViewSettings m_settings;
  BOOL m_bTracking = FALSE;
  SRGRectTracker m_tracker;
  BOOL m_bGridDrawn = FALSE;

protected:
  void OnDraw(CDC* pDC) override;
  SIZE ExportSize() override { return GetTotalSize(); }
  // The wizard's save dialogs have no default extension.
  CString AskSavePath(LPCSTR lpszExt, LPCSTR lpszFilter) override { return SREScrollView::AskSavePath(NULL, lpszFilter); }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg LRESULT OnTrackerAdjust(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTrackerChanged(WPARAM wParam, LPARAM lParam);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnLayoutFile();
  afx_msg void OnClearSelection() { ClearSelection(); }
  DECLARE_MESSAGE_MAP()
};
