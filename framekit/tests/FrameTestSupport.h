// FrameTestSupport.h - the frame tests' MDI main frame, documents, views, a recording MDI
// child, a test double of the document template that converts frames, dockable frames in
// bars, injected monitors and the fixture that makes an MDI frame with four dock bars.
#pragma once

#include <afxext.h>
#include <gtest/gtest.h>

#include <vector>

#include "DockingTestFrame.h"
#include "SECAutoHideBar.h"
#include "SECDockableFrame.h"
#include "SECMDIChildWnd.h"
#include "SECMDIFrameWnd.h"
#include "SECSysCommandEx.h"

class CFrameTestDoc : public CDocument {
  DECLARE_DYNCREATE(CFrameTestDoc)
};

class CFrameTestView : public CView {
  DECLARE_DYNCREATE(CFrameTestView)
public:
  void OnDraw(CDC*) override {}
};

// One extended system command as the window received it.
struct ScxSeen {
  UINT nCode;
  int nTarget;
  int nFlags;
  int x, y;
};

class CRecordingChild : public SECMDIChildWnd {
  DECLARE_DYNCREATE(CRecordingChild)
public:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  static std::vector<ScxSeen> s_seen;
};

// Converts nothing; counts what it was asked.
class CTestDocTemplate : public SECMultiDocTemplate {
public:
  CTestDocTemplate();
  int GetDockingSide(CFrameWnd*) override { return m_nSide; }
  CFrameWnd* ToggleDockedForm(CFrameWnd* pFrame) override {
    m_toggled.push_back(pFrame);
    return NULL;
  }
  int m_nSide = 4;
  std::vector<CFrameWnd*> m_toggled;
};

class CTestMDIFrame : public SECMDIFrameWnd {
  DECLARE_DYNCREATE(CTestMDIFrame)
public:
  void RecalcLayout(BOOL bNotify = TRUE) override {
    m_nLayouts++;
    SECMDIFrameWnd::RecalcLayout(bNotify);
  }
  int m_nLayouts = 0;
  // The help contexts asked for, in place of the help program.
  void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override { m_helpContexts.push_back(dwData); }
  std::vector<DWORD_PTR> m_helpContexts;
};

// Two monitors side by side, 1280 x 1000 work areas; the nearest one answers.
BOOL TwoMonitorsWorkArea(CPoint pt, CRect& rectWork);

class MDIFrameFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // With the test template registered first (the frame then turns its handler on).
  virtual BOOL WithTemplate() const { return FALSE; }
  // A library bar of the frame, docked on the top dock bar.
  CCountingBar* DockedBar(UINT nID, DWORD dwExStyle = 0x10F11);
  // A document of the test template in a new MDI child.
  CRecordingChild* OpenChild();
  // A dockable frame showing a new document, inside a bar docked on a side.
  SECDockableFrame* OpenDockable(UINT nBarID, UINT nDockBarID);
  // The MDI child's position in the MDI client.
  CPoint InClient(CWnd* pChild);

  CTestMDIFrame* m_pFrame = NULL;
  CTestDocTemplate* m_pTemplate = NULL;
};
