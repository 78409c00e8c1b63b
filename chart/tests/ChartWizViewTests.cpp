// ChartWizViewTests.cpp - the wizard's preview: grid snapping (as a table and through the
// tracker's adjust message), the tracker's messages to its owner, and the layout file.
#include <afxext.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"
#include "SECImage.h"
#include "SRGPageSetup.h"
#include "SRGWizView.h"
#include "SRGraphDisplay.h"
#include "SRGraphLabel.h"
#include "SRGraphLegend.h"
#include "SRGraphTitle.h"

namespace {

struct WizFrame {
  WizFrame() {
    frame = new CFrameWnd;
    frame->Create(NULL, "wizard preview", WS_OVERLAPPEDWINDOW, CRect(0, 0, 440, 340));
    view = new SRGWizView;
    view->SetGraph(&g);
    view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 400, 300), frame, 21700,
                 NULL);
    view->SetScrollSizes(MM_TEXT, CSize(400, 300));
  }
  ~WizFrame() { frame->DestroyWindow(); }
  SRGraph g;
  CFrameWnd* frame;
  SRGWizView* view;
};

std::string Name(UINT nID) {
  CString s;
  s.LoadString(nID);
  return (LPCSTR)s;
}

}  // namespace

TEST(ChartWizView, SnapGoesToTheNearestGridLineTiesDown) {
  struct Case {
    int c, step, want;
  } cases[] = {{14, 10, 10}, {16, 10, 20}, {15, 10, 10}, {0, 10, 0}, {-14, 10, -10}, {-16, 10, -10},
               {13, 9, 9}, {14, 9, 18}, {7, 0, 7}};
  for (const Case& k : cases) EXPECT_EQ(k.want, SRGWizView::SnapCoordinate(k.c, k.step)) << k.c << " step " << k.step;
}

TEST(ChartWizView, TrackerAdjustSnapsTheLeftTopCornerOnlyWhenSnapIsOn) {
  WizFrame w;
  w.view->m_settings.nGridStep = 10;
  RECT rc = {14, 16, 57, 83};
  SRGRectTracker tracker;
  tracker.m_pOwner = w.view;
  // Snap off: the tracker's adjustment leaves the rectangle alone.
  w.view->SendMessage(WM_SRG_TRACKER_ADJUST, 0, (LPARAM)&rc);
  EXPECT_EQ(14, rc.left);
  w.view->m_settings.nSnap = 1;
  w.view->SendMessage(WM_SRG_TRACKER_ADJUST, 0, (LPARAM)&rc);
  EXPECT_EQ(10, rc.left);
  EXPECT_EQ(20, rc.top);
  EXPECT_EQ(57, rc.right);
  EXPECT_EQ(83, rc.bottom);
  // Dropping a rectangle moves it whole by the change of its corner.
  RECT moved = {14, 16, 54, 46};
  w.view->SnapRectToGrid(&moved);
  EXPECT_EQ(10, moved.left);
  EXPECT_EQ(20, moved.top);
  EXPECT_EQ(50, moved.right);
  EXPECT_EQ(50, moved.bottom);
}

TEST(ChartWizView, ATrackedChangeReachesTheSelectedComponent) {
  WizFrame w;
  SRGraphBackground* b = new SRGraphBackground;
  b->GetRectObject()->SetUnit(0);
  b->SetLogicalRect(0, 0, 100, 100);
  w.g.AddComponent(b);
  w.view->m_tracker.m_rect = CRect(20, 30, 120, 90);
  // Without a selection the change goes nowhere.
  w.view->SendMessage(WM_SRG_TRACKER_CHANGED, 0, 0);
  EXPECT_EQ(100.0, b->GetRectObject()->m_dRight);
  // Shift + click picks the component (the tracker's loop ends at the queued button-up);
  // without layout editing the click picks nothing.
  w.view->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
  w.view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(50, 50));
  EXPECT_FALSE(w.view->m_bTracking);
  w.view->m_settings.nLayoutEditing = 1;
  w.view->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
  w.view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(50, 50));
  ASSERT_TRUE(w.view->m_bTracking);
  w.view->m_tracker.m_rect = CRect(20, 30, 120, 90);
  w.view->m_tracker.OnChangedRect(CRect(0, 0, 100, 100));
  EXPECT_EQ(20.0, b->GetRectObject()->m_dLeft);
  EXPECT_EQ(30.0, b->GetRectObject()->m_dTop);
  EXPECT_EQ(120.0, b->GetRectObject()->m_dRight);
  EXPECT_EQ(90.0, b->GetRectObject()->m_dBottom);
}

TEST(ChartWizView, LayoutRecordsInPercentOfTheView) {
  struct Case {
    int nUnit;
    double l, t, r, b;
    const char* want;
  } cases[] = {
      {3, 10.9, 20, 60, 80, " 3 1 0 1 10 20 60 80 "},
      {0, 40, 30, 200, -1, " 3 1 0 1 10 10 50 -1 "},   // pixels of a 400 x 300 view; unset edge
      {2, 1, 0.5, 2, 1, " 3 1 0 1 24 16 48 32 "},      // inches at 96 dpi
      {1, 30, 10, 60, 40, " 3 1 0 1 28 12 56 50 "},  // millimetres at 96 dpi
  };
  for (const Case& k : cases) {
    SRGraphBackground b;
    b.GetStyle()->m_nFrameWord = 0x101;
    b.GetRectObject()->SetUnit(k.nUnit);
    b.SetLogicalRect(k.l, k.t, k.r, k.b);
    int prev[4] = {0, 0, 1, 1};
    EXPECT_EQ(Name(SRG_TYPE_BACKGROUND) + k.want, SRGWizView::LayoutRecord(&b, 400, 300, 96, 96, prev)) << k.nUnit;
  }
}

TEST(ChartWizView, LayoutFileAppendsOnlyTheFourLayoutKinds) {
  WizFrame w;
  SRGraphTitle* t = new SRGraphTitle;
  t->GetRectObject()->SetUnit(3);
  t->SetLogicalRect(10.9, 20, 60, 80);
  w.g.AddComponent(t);
  SRGraphLabel* l = new SRGraphLabel;  // not a layout kind
  l->GetRectObject()->SetUnit(3);
  l->SetLogicalRect(1, 2, 3, 4);
  w.g.AddComponent(l);
  char path[MAX_PATH];
  ::GetTempPathA(MAX_PATH, path);
  strcat(path, "qv_layout_test.txt");
  ::DeleteFileA(path);
  ASSERT_TRUE(w.view->AppendLayoutFile(path));
  ASSERT_TRUE(w.view->AppendLayoutFile(path));
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string rec = Name(SRG_TYPE_TITLE) + " 3 0 0 1 10 20 60 80 ";
  EXPECT_EQ("\r\n\r\n" + rec + "\r\n\r\n" + rec, ss.str());
  ::DeleteFileA(path);
}

TEST(ChartWizView, SavesDrawAtTheTotalScrollSize) {
  WizFrame w;
  w.view->SetScrollSizes(MM_TEXT, CSize(800, 600));  // larger than the client area
  const std::string bmp = ChartTempPath("wizard-preview.bmp");
  ASSERT_TRUE(w.view->SaveAsBmp(bmp.c_str()));
  talvoro::foundation::SECDib dib;
  ASSERT_TRUE(dib.LoadImage(bmp.c_str()));
  EXPECT_EQ(800, (int)dib.GetWidth());
  EXPECT_EQ(600, (int)dib.GetHeight());
}

namespace {

// Records what the print saw and changes the page layout, as a print could; prints nothing.
struct PrintRecordingView : SRGWizView {
  BOOL OnPreparePrinting(CPrintInfo*) override {
    bHadDocument = GetDocument() != NULL;
    nSeenLayout = GetPageLayout().m_nLayout;
    GetPageLayout().m_nLayout = 12;
    GetPageLayout().m_nUseLayout = 1;
    GetPageLayout().m_nHAlign = 3;
    return FALSE;
  }
  bool bHadDocument = false;
  int nSeenLayout = -1;
};

}  // namespace

TEST(ChartWizView, PrintAppliesThePageSetupToOnePrintThroughAStandInDocument) {
  CWnd host;  // a plain window, not a frame
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 300, 200), NULL, 0));
  SRGraph g;
  PrintRecordingView* view = new PrintRecordingView;
  view->SetAutoDelete(TRUE);  // goes with its window
  view->SetGraph(&g);
  ASSERT_TRUE(view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &host, 21700, NULL));
  view->GetPageLayout().m_nLayout = 2;
  view->GetPageLayout().m_nHAlign = 1;
  int nAsked = 0;
  void* pPrev = NULL;
  AFX_PROMPT_HOOK pfnOld = AfxSetPromptHook(
      [](const AFX_PROMPT& prompt, void* pContext) -> int {
        if (prompt.nKind == AFX_PROMPT_DIALOG && prompt.nIDTemplate == IDD_SRG_PAGE_SETUP) ++*static_cast<int*>(pContext);
        return IDOK;
      },
      &nAsked, &pPrev);
  view->SendMessage(WM_COMMAND, ID_SRG_WIZ_PRINT);
  AfxSetPromptHook(pfnOld, pPrev);
  EXPECT_EQ(1, nAsked);
  EXPECT_TRUE(view->bHadDocument);
  EXPECT_EQ(2, view->nSeenLayout);  // the dialog's choice (here as preset) applied
  EXPECT_EQ(NULL, view->GetDocument());
  EXPECT_EQ(2, view->GetPageLayout().m_nLayout);  // and put back after the print
  EXPECT_EQ(0, view->GetPageLayout().m_nUseLayout);
  EXPECT_EQ(1, view->GetPageLayout().m_nHAlign);
  host.DestroyWindow();
}
