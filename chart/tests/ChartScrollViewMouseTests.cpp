// ChartScrollViewMouseTests.cpp - the scrolling chart view's mouse in logical (scrolled)
// coordinates: the read-out under a resting mouse, no restart for the same logical point, the
// read-out texts that differ by graph type, the band that holds the cursor in its display and
// zooms, and the undo commands.
#include <afxext.h>

#include <string>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"
#include "SRGScrollView.h"
#include "SRGraphDisplay.h"
#include "WinPump.h"

namespace {

// A frame with an embeddable scroll view over a bar chart on a 1024 x 768 page, scrolled so
// that logical and client points differ.
struct ScrolledFrame {
  explicit ScrolledFrame(POINT scroll = {200, 400}) {
    d = new SRGraphDisplay;
    d->SetMeasurement(SRGraphRect::UNIT_PERCENT);  // of the whole page, most of it out of sight
    d->SetLogicalRect(5, 5, 95, 95);
    g.AddComponent(d);
    d->SetGraphKind(0x03, 0x02);
    d->SetMinimum(0);
    d->SetMaximum(60);
    for (int i = 0; i < 6; i++) g.SetValue(i, 0, 10.0 + 7 * i, 0);
    frame = new CFrameWnd;
    frame->Create(NULL, "chart scroll view", WS_OVERLAPPEDWINDOW, CRect(0, 0, 420, 340));
    view = new SREScrollView;
    view->SetGraph(&g);
    view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 400, 300), frame,
                 AFX_IDW_PANE_FIRST, NULL);
    view->SendMessage(WM_INITIALUPDATE);
    view->SetDataDrag(FALSE);
    view->ScrollToPosition(scroll);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    view->Invalidate();
    view->UpdateWindow();
  }
  ~ScrolledFrame() { frame->DestroyWindow(); }
  POINT Scroll() {
    const CPoint p = view->GetScrollPosition();
    return {p.x, p.y};
  }
  // The middle of the visible logical points that answer for an index of group 0.
  POINT LogicalPointOf(int nIndex) {
    const POINT s = Scroll();
    long sx = 0, sy = 0, n = 0;
    for (int y = s.y; y < s.y + 280; y += 3)
      for (int x = s.x; x < s.x + 380; x += 3) {
        SRGraphFeedback* p = g.HitTest(x, y);
        if (p != NULL && p->GetGroup() == 0 && p->GetIndex() == nIndex) sx += x, sy += y, n++;
      }
    return n > 0 ? POINT{sx / n, sy / n} : POINT{-1, -1};
  }
  LPARAM ClientAt(POINT logical) {
    const POINT s = Scroll();
    return MAKELPARAM(logical.x - s.x, logical.y - s.y);
  }
  SRGraph g;
  SRGraphDisplay* d;
  CFrameWnd* frame;
  SREScrollView* view;
};

}  // namespace

TEST(ChartScrollViewMouse, ReadoutWorksInScrolledCoordinatesAndIgnoresTheSameLogicalPoint) {
  ScrolledFrame f;
  ASSERT_EQ(200, f.Scroll().x);
  const POINT p = f.LogicalPointOf(2);
  ASSERT_GE(p.x, 0);
  f.view->SetTipDelay(30);
  // The real pointer goes there too: a move the display reports for it elsewhere would restart
  // the readout away from the point.
  const POINT s = f.Scroll();
  PostMouseAtPointer(f.view->GetSafeHwnd(), WM_MOUSEMOVE, 0, p.x - s.x, p.y - s.y);
  EXPECT_TRUE(PumpUntil([&] { return f.view->GetTip().IsShown() != FALSE; }));
  EXPECT_EQ(CString("Index=2 Group=0 Value=24.00"), f.view->GetTip().GetText());
  // Scrolled by ten pixels, the same logical point is ten client pixels further left: no
  // restart, the tip stays.
  f.view->ScrollToPosition(POINT{210, 400});
  f.view->SendMessage(WM_MOUSEMOVE, 0, f.ClientAt(p));
  EXPECT_TRUE(f.view->GetTip().IsShown());
  f.view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  EXPECT_FALSE(f.view->GetTip().IsShown());
}

TEST(ChartScrollViewMouse, ReadoutTextsByGraphType) {
  struct Case {
    int nType;
    int nIndex, nGroup;
    const char* text;
  } cases[] = {
      {0x15, 0, 0, " (1.00, 2.00) "},                 // the pair at two places in this view
      {0x2B, 0, 2, "Drag to change direction"},       // a vector's direction handle
      {0x2B, 0, 0, " (1.00, 2.00), Angle = 3.00, Magnitude = 4.00 "},
      {0x2F, 1, 0, "Index=1 Group=0 "},               // the groups at index 1 sum to zero
      {0x2F, 0, 1, "Index=0 Group=1, 20.00 %"},
      {0x03, 0, 3, "Index=0 Group=3 Value=4.00"},
  };
  for (const Case& c : cases) {
    SRGraph g;
    SRGraphDisplay* d = new SRGraphDisplay;
    g.AddComponent(d);
    d->SetGraphKind(c.nType, 0x02);
    for (int grp = 0; grp < 4; grp++) {
      g.SetValue(0, grp, 1.0 + grp, 0);
      g.SetValue(1, grp, 0.0, 0);
    }
    SREScrollView view;
    view.SetGraph(&g);
    SRGraphFeedback hit(0, 0, 5, c.nGroup, c.nIndex, &g);
    EXPECT_EQ(CString(c.text), view.ValueTipText(&hit)) << c.nType;
  }
}

TEST(ChartScrollViewMouse, BandHoldsTheCursorInTheDisplayAndZoomsInLogicalCoordinates) {
  ScrolledFrame f;
  const POINT p1 = f.LogicalPointOf(1), p3 = f.LogicalPointOf(3);
  ASSERT_GE(p1.x, 0);
  ASSERT_GE(p3.x, 0);
  // Bars have an index and a group axis: the zoom question is answered with choice 0.
  void* pPrev = NULL;
  AFX_PROMPT_HOOK pfnOld = AfxSetPromptHook([](const AFX_PROMPT&, void*) -> int { return IDOK; }, NULL, &pPrev);
  f.view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, f.ClientAt(p1));
  RECT clip;
  ::GetClipCursor(&clip);
  RECT data = f.d->GetDataRect();  // logical: on the screen less the scroll position
  ::OffsetRect(&data, -f.Scroll().x, -f.Scroll().y);
  f.view->ClientToScreen(&data);
  const RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  ::IntersectRect(&data, &data, &screen);  // the system keeps a clip rectangle on the screen
  EXPECT_TRUE(::EqualRect(&clip, &data)) << clip.left << "," << clip.top << " " << data.left << "," << data.top;
  f.view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, f.ClientAt(p3));
  f.view->SendMessage(WM_LBUTTONUP, 0, f.ClientAt(p3));
  ::GetClipCursor(&clip);
  EXPECT_FALSE(::EqualRect(&clip, &data));  // freed
  AfxSetPromptHook(pfnOld, pPrev);
  int r[4];
  f.d->GetDataRange(r);
  EXPECT_EQ(1, r[0]);
  EXPECT_EQ(3, r[1]);
  EXPECT_EQ(1, f.view->GetZoomStack().GetCount());
  // The commands: one step back, then with nothing left only a repaint.
  f.view->SendMessage(WM_COMMAND, ID_SRG_UNZOOM);
  f.d->GetDataRange(r);
  EXPECT_EQ(-1, r[0]);
  EXPECT_TRUE(f.view->GetZoomStack().IsEmpty());
  f.view->SendMessage(WM_COMMAND, ID_SRG_UNZOOM_ALL);
  f.d->GetDataRange(r);
  EXPECT_EQ(-1, r[1]);
}
