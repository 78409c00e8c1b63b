// ToolBarTestFrame.h - a library frame with a toolbar manager made as the program makes its
// own: six default toolbars from the test resources, the saved layout and the settings.
#pragma once

#include "DockingTestFrame.h"
#include "SECDockBar.h"
#include "SECFrameWnd.h"
#include "SECToolBarManager.h"

namespace {
// The default toolbars of the test resources (CMakeLists writes their RT_TOOLBAR data).
const UINT kTb1[] = {33000, 33001, 33002, 0, 33003, 33004, 33005, 33006, 0, 33007, 33008, 33009, 33010, 33011, 33012};
const UINT kTb2[] = {33100, 33101, 33102, 33103, 33104, 33105, 33106, 33107};
const UINT kTb3[] = {33200, 33201, 33202, 33203, 33204, 33205, 33206, 33207, 33208, 33209,
                     33210, 33211, 33212, 33213, 33214, 33215, 33216, 33217, 33218, 33219};
const UINT kTb4[] = {33300, 33301, 33302, 33303, 33304, 33305, 33306, 33307, 33308, 33309, 33310, 33311, 33312, 33313};
const UINT kTb5[] = {33400, 33401, 33402};
const UINT kTb6[] = {33500, 33501, 33502, 33503, 33504, 33000};
struct DefaultBar {
  UINT nID;
  const UINT* pIDs;
  int nCount;
} const kDefaults[] = {{0xE800, kTb1, 15}, {59397, kTb2, 8}, {59398, kTb3, 20},
                       {59399, kTb4, 14},  {59400, kTb5, 3}, {59401, kTb6, 6}};

class CToolBarFrame : public SECFrameWnd {
public:
  SECToolBarManager* m_pManager = NULL;
  BOOL m_bLibraryDockBars = FALSE;  // the library's dock bars (as the MDI frame makes them)
  int m_nCommandState = -1;
  CRect m_rcCommand;
  ~CToolBarFrame() override { delete m_pManager; }
  // Made as the program's frame makes it: images, definitions, saved layout, settings.
  BOOL Open() {
    // Wide enough for the six default toolbars side by side (the dock bar wraps a row that
    // overflows).
    if (!Create(NULL, "Quorvane", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 20, 1900, 500))) return FALSE;
    if (m_bLibraryDockBars) {
      static const DWORD kSides[4][2] = {{CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
                                         {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
                                         {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
                                         {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT}};
      for (const auto& side : kSides) {
        SECDockBar* pDock = new SECDockBar;
        pDock->m_bAutoDelete = TRUE;
        if (!pDock->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | side[0], side[1])) {
          delete pDock;
          return FALSE;
        }
      }
    }
    EnableDocking(CBRS_ALIGN_ANY);
    m_pManager = new SECToolBarManager(this);
    SetControlBarManager(m_pManager);
    for (int k = 0; k < 6; k++)
      m_pManager->LoadToolBarResource(MAKEINTRESOURCEA(kDefaults[k].nID), MAKEINTRESOURCEA(311 + k));
    for (int k = 0; k < 6; k++) {
      CString strTitle;
      strTitle.Format("Bar %d", k + 1);
      m_pManager->DefineDefaultToolBar(kDefaults[k].nID, strTitle, kDefaults[k].nCount, kDefaults[k].pIDs,
                                       CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_TOP, k == 0 ? 0 : kDefaults[k - 1].nID);
    }
    LoadBarState("QvBar7");
    m_pManager->LoadState("QvBar7");
    RecalcLayout();
    PumpAll();
    return TRUE;
  }
  void Close() {
    SaveBarState("QvBar7");
    m_pManager->SaveState("QvBar7");
    DestroyWindow();
  }
  SECCustomToolBar* Bar(UINT nID) { return m_pManager->ToolBarFromID(nID); }
  // The test commands (33000 and up) are enabled.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nID >= 33000 && nID < 34000 && nCode == (int)CN_UPDATE_COMMAND_UI) {
      static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
      return TRUE;
    }
    if (nID >= 33000 && nID < 34000 && nCode == CN_COMMAND && pHandlerInfo == NULL && m_pManager != NULL) {
      // What a handler learns of where its command came from.
      SECToolBarManager::SECCurrentCommand* pCurrent = m_pManager->GetCurrentCommand();
      m_nCommandState = pCurrent->m_nState;
      m_rcCommand = pCurrent->m_rect;
      pCurrent->Release();
      return TRUE;
    }
    return SECFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
};

}  // namespace
