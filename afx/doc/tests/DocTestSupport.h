// DocTestSupport.h - the test program of the document and frame layer: its application,
// a note document with a scroll view that prints two pages, the MDI main frame with two
// bars and a status bar, the child frame that makes its own (split) view, and helpers
// that pump messages and run idle time.
#pragma once

#include <afxext.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DocTestIds.h"
#include "WinPump.h"

class CDocTestApp : public CWinApp {
public:
  CDocTestApp() : CWinApp("AfxDocTests") {}
  int m_nAppCommands = 0;
  afx_msg void OnAppNote() { m_nAppCommands++; }
  DECLARE_MESSAGE_MAP()
};
extern CDocTestApp theDocTestApp;

// A hint object passed between views.
class CNoteHint : public CObject {
public:
  int m_nValue = 0;
};

class CNoteDoc : public CDocument {
  DECLARE_DYNCREATE(CNoteDoc)
public:
  int m_nNewCalls = 0;
  int m_nDocCommands = 0;
  static int s_nDeleted;
  ~CNoteDoc() override { s_nDeleted++; }
  BOOL OnNewDocument() override {
    m_nNewCalls++;
    return CDocument::OnNewDocument();
  }
  afx_msg void OnDocNote() { m_nDocCommands++; }
  DECLARE_MESSAGE_MAP()
};

class CNoteView : public CScrollView {
  DECLARE_DYNCREATE(CNoteView)
public:
  CNoteDoc* GetDocument() const { return static_cast<CNoteDoc*>(m_pDocument); }
  int m_nInitialUpdates = 0;
  int m_nUpdates = 0;
  LPARAM m_lLastHint = 0;
  CObject* m_pLastHint = nullptr;
  CView* m_pLastSender = nullptr;
  int m_nViewCommands = 0;
  int m_nPrintedPages = 0;
  UINT m_nGrowToPages = 0;  // printing a page raises the page count to this (a document that learns its length)
  int m_nBeginPrinting = 0;
  int m_nEndPrinting = 0;
  BOOL m_bPreviewSeen = FALSE;
  BOOL m_bPreviewHadTwoDCs = FALSE;

  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override { m_nBeginPrinting++; }
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override { m_nEndPrinting++; }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  afx_msg void OnEditNote() { m_nViewCommands++; }
  afx_msg void OnUpdateEditNote(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nViewCommands > 0); }
  DECLARE_MESSAGE_MAP()
};

class CNoteForm : public CFormView {
  DECLARE_DYNCREATE(CNoteForm)
public:
  CNoteForm() : CFormView(IDD_NOTEFORM) {}
  CString m_strText = "初期値";
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_FORM_EDIT, m_strText); }
};

// The child frame of the note template: the template names no view class, so the frame
// makes its view itself, inside a dynamic splitter.
class CNoteFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CNoteFrame)
public:
  CSplitterWnd m_wndSplitter;
protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
};

class CTestMainFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CTestMainFrame)
public:
  CStatusBar m_wndStatusBar;
  CDialogBar m_wndBarOne;  // docked at the top
  CToolBar m_wndBarTwo;    // docked at the left
protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  DECLARE_MESSAGE_MAP()
};

// Dispatches what is waiting (sent and posted messages) without waiting for more.
void PumpPending();
// Pumps, then runs the application's idle processing until it asks for no more.
void PumpIdle();
// Waiting for an event: PumpUntil (WinPump.h), with PumpIdle as its round where the
// application's idle processing must run.

// The profile key of the tests (under HKCU\Software).
extern const char* const kDocTestRegistryKey;
void DeleteDocTestKey();

// Creates the main frame and adds the note template; TearDown closes everything.
class CMdiAppFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  CNoteDoc* OpenNote();
  CNoteView* FirstView(CDocument* pDoc);

  CTestMainFrame* m_pMainFrame = nullptr;
  CMultiDocTemplate* m_pTemplate = nullptr;
};
