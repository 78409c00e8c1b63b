// DockingTestFrame.h - the docking tests' frame: a borderless frame window of a given client
// size with a library dock bar on each edge and library floating frames, a control bar that
// counts its paints and context menus, and helpers that pump messages and idle time.
#pragma once

#include <afxext.h>
#include <gtest/gtest.h>

#include "SECControlBar.h"
#include "SECDialogBar.h"
#include "SECDockBar.h"
#include "SECDockContext.h"

class CDockTestFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CDockTestFrame)
public:
  // A visible frame at (x, y) whose client area is cx x cy, with the four dock bars.
  BOOL CreateTestFrame(int x, int y, int cx, int cy);
  // The frames of the library flush the dock bars' queued repaints after each layout.
  void RecalcLayout(BOOL bNotify = TRUE) override;
  SECDockBar* DockBar(UINT nID) { return static_cast<SECDockBar*>(GetControlBar(nID)); }
};

class CCountingBar : public SECControlBar {
  DECLARE_DYNCREATE(CCountingBar)
public:
  int m_nPaints = 0;
  int m_nContextMenus = 0;
  void DoPaint(CDC* pDC) override {
    m_nPaints++;
    SECControlBar::DoPaint(pDC);
  }
  void OnExtendContextMenu(CMenu* pMenu) override;
  CString m_strMenuItems;  // the texts of the last context menu, one per line
};

// Runs posted messages and the application's idle time (delayed layouts).
void PumpAll();
// A visible library bar in pFrame (dwStyle: further bar styles), docking on every side.
CCountingBar* MakeBar(CFrameWnd* pFrame, UINT nID, LPCSTR lpszTitle, DWORD dwExStyle,
                      DWORD dwStyle = CBRS_SIZE_DYNAMIC);
// The window rectangle of pWnd in the client coordinates of pParent.
CRect RectIn(CWnd* pWnd, CWnd* pParent);

// A frame of client 406 x 500 at (20, 20) in the classic draw style, the program's main
// window while a test runs.
class DockingFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  SECDockBar* Top() { return m_pFrame->DockBar(AFX_IDW_DOCKBAR_TOP); }
  SECDockBar* Left() { return m_pFrame->DockBar(AFX_IDW_DOCKBAR_LEFT); }
  // A bar docked on a dock bar at a row and position, with its share of the row.
  CCountingBar* Docked(UINT nID, UINT nDockID, int nRow, int nPos, float fPct, DWORD dwExStyle = 0,
                       DWORD dwStyle = CBRS_SIZE_DYNAMIC);
  void Layout();
  CDockTestFrame* m_pFrame = NULL;
};
