// WinMessageTests.cpp - windows and their objects: creation, handle maps, message maps,
// notifications and reflection, timers, and the exception barrier of the window procedure.
#include "WinTestApp.h"
#include "WinTestUtil.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Private numbers from WM_APP upwards, sent straight to the probe windows to reach one handler
// each.
const UINT WM_TEST_SUM = WM_APP + 1;
const UINT WM_TEST_THROW = WM_APP + 2;
const UINT WM_TEST_COUNT = WM_APP + 3;
// The system assigns this number at run time, so it cannot be a compile-time constant. The message
// map therefore names the variable through ON_REGISTERED_MESSAGE.
const UINT s_msgRegistered = ::RegisterWindowMessageA("AfxWinTests.Registered");

// Selects what a handler throws. WM_TEST_THROW carries the value in wParam.
enum ThrowKind { kNone, kFramework, kCancel, kStd, kOther };

// Its handlers record what they received, in m_log or in a field of their own, and the tests
// compare this with what they sent. The two throw settings make creation or painting fail on
// request.
class CProbeWnd : public CWnd {
public:
  std::vector<std::string> m_log;
  bool m_bBoundAtCreate = false;
  ThrowKind m_throwOnCreate = kNone;
  ThrowKind m_throwOnPaint = kNone;
  int m_cx = -1, m_cy = -1;
  UINT_PTR m_nTimerID = 0;
  int m_nTimerCount = 0;
  int m_nCounted = 0;
  CPoint m_ptDown;
  UINT m_nCurrentMessage = 0;
  bool m_bPostNcDestroy = false;
  HBRUSH m_hbrCtlColor = NULL;

  // The first four cases leave by an exception and so need no break. kNone returns normally, which
  // lets OnThrow reach its return value of 5.
  static void Throw(ThrowKind kind) {
    switch (kind) {
      case kFramework: AfxThrowNotSupportedException();
      case kCancel: AfxThrowUserException();
      case kStd: throw std::runtime_error("boom");
      case kOther: throw 42;
      case kNone: break;
    }
  }

  afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
    // Recorded before the possible throw, so it shows whether the handle was already bound when
    // WM_CREATE arrived.
    m_bBoundAtCreate = CWnd::FromHandlePermanent(m_hWnd) == this;
    Throw(m_throwOnCreate);
    return CWnd::OnCreate(lpcs);
  }
  afx_msg void OnSize(UINT nType, int cx, int cy) {
    m_cx = cx;
    m_cy = cy;
    // Taken inside the handler, while WM_SIZE is still the message being handled.
    m_nCurrentMessage = GetCurrentMessage()->message;
    CWnd::OnSize(nType, cx, cy);
  }
  afx_msg void OnPaint() {
    // Made before the throw. Its destructor ends the painting while the exception unwinds.
    CPaintDC dc(this);
    m_log.push_back("paint");
    Throw(m_throwOnPaint);
  }
  afx_msg void OnTimer(UINT_PTR nIDEvent) {
    m_nTimerID = nIDEvent;
    // Stops the timer from its own handler on the second tick, so no further ticks are asked for.
    if (++m_nTimerCount == 2) KillTimer(nIDEvent);
  }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point) { m_ptDown = point; }
  afx_msg LRESULT OnSum(WPARAM wParam, LPARAM lParam) { return (LRESULT)(wParam + lParam); }
  afx_msg LRESULT OnThrow(WPARAM wParam, LPARAM) {
    Throw((ThrowKind)wParam);
    return 5;
  }
  afx_msg LRESULT OnCount(WPARAM, LPARAM) { return ++m_nCounted; }
  afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) { return 1000 + (LRESULT)wParam; }
  afx_msg void OnButton10() { m_log.push_back("parent:10"); }
  afx_msg void OnButton11() { m_log.push_back("parent:11"); }
  afx_msg void OnEditChange() { m_log.push_back("parent:change"); }
  afx_msg void OnClick20(NMHDR* pNMHDR, LRESULT* pResult) {
    m_log.push_back("parent:notify20");
    *pResult = 77;
  }
  // The range form also receives the id, so one handler serves 30 to 39 and can log which one
  // arrived.
  afx_msg void OnClickRange(UINT nID, NMHDR* pNMHDR, LRESULT* pResult) {
    m_log.push_back("parent:range" + std::to_string(nID));
    *pResult = 88;
  }
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The logged number is the control type, for example 6 for a static control and 3 for a
    // button.
    m_log.push_back("parent:ctlcolor" + std::to_string(nCtlColor));
    return m_hbrCtlColor;
  }
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) { m_log.push_back("parent:drawitem"); }
  afx_msg void OnDestroy() {
    m_log.push_back("destroy");
    CWnd::OnDestroy();
  }
  // The base class is not called. The probes are local objects, so nothing may delete them here.
  void PostNcDestroy() override { m_bPostNcDestroy = true; }

  BOOL CreateTop(int cx = 200, int cy = 150) {
    // COLOR_WINDOW + 1 is the Win32 way to name a system colour as a class background brush. The
    // class belongs to the system colour, so there is no brush to free.
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)),
                    "probe", WS_POPUP | WS_BORDER | WS_VISIBLE, 10, 10, cx, cy, NULL, NULL);
  }
  BOOL CreateChild(CWnd* pParent, UINT nID) {
    return Create(NULL, "child", WS_VISIBLE, CRect(0, 0, 50, 50), pParent, nID);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_CTLCOLOR()
  ON_WM_DRAWITEM()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_TEST_SUM, OnSum)
  ON_MESSAGE(WM_TEST_THROW, OnThrow)
  ON_MESSAGE(WM_TEST_COUNT, OnCount)
  ON_REGISTERED_MESSAGE(s_msgRegistered, OnRegistered)
  ON_BN_CLICKED(10, OnButton10)
  ON_BN_CLICKED(11, OnButton11)
  ON_EN_CHANGE(12, OnEditChange)
  ON_NOTIFY(NM_CLICK, 20, OnClick20)
  ON_NOTIFY_RANGE(NM_DBLCLK, 30, 39, OnClickRange)
END_MESSAGE_MAP()

// A control that takes its own notifications (reflection).
class CReflectingButton : public CWnd {
public:
  // Points at the parent's log, so one list shows the order across both windows. Set it before the
  // first notification, because the logging handlers do not check it for null.
  std::vector<std::string>* m_pLog = nullptr;
  bool m_bPassOn = false;
  HBRUSH m_hbr = NULL;
  afx_msg void OnClicked() { m_pLog->push_back("child:clicked"); }
  afx_msg BOOL OnChangeEx() {
    m_pLog->push_back("child:change");
    return !m_bPassOn;  // FALSE lets the parent see it too
  }
  afx_msg void OnClickNotify(NMHDR*, LRESULT* pResult) {
    m_pLog->push_back("child:notify");
    *pResult = 55;
  }
  // NULL means the control has no brush of its own, and the parent is then asked.
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) { return m_hbr; }
  afx_msg void DrawItem(LPDRAWITEMSTRUCT) { m_pLog->push_back("child:drawitem"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
  ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
  ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChangeEx)
  ON_NOTIFY_REFLECT(NM_CLICK, OnClickNotify)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

HWND MakeStatic(HWND hWndParent, int nID) {
  return ::CreateWindowExA(0, "STATIC", "static", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, hWndParent,
                           (HMENU)(INT_PTR)nID, ::GetModuleHandleA(NULL), NULL);
}

TEST(Windows, CreationBindsTheObjectBeforeWmCreateAndDispatchesThroughTheMap) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateTop());
  EXPECT_TRUE(wnd.m_bBoundAtCreate);
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);

  wnd.SetWindowPos(NULL, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  CRect rc;
  wnd.GetClientRect(&rc);
  // WM_SIZE carries the client size, which the border makes smaller than 300 by 200, so the
  // comparison uses the client rectangle.
  EXPECT_EQ(wnd.m_cx, rc.Width());
  EXPECT_EQ(wnd.m_cy, rc.Height());
  EXPECT_EQ(wnd.m_nCurrentMessage, (UINT)WM_SIZE);

  EXPECT_EQ(wnd.SendMessage(WM_TEST_SUM, 2, 40), 42);
  EXPECT_EQ(wnd.SendMessage(s_msgRegistered, 7, 0), 1007);
  // The coordinates are packed as 16-bit values: -3 becomes 0xFFFD and has to come back as -3, not
  // 65533.
  wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 12));
  EXPECT_EQ(wnd.m_ptDown, CPoint(-3, 12));

  wnd.SetCapture();
  EXPECT_EQ(CWnd::GetCapture(), &wnd);
  ::ReleaseCapture();

  // Saved because destroying the window resets m_hWnd, and the map lookup below still needs the
  // old value.
  HWND hWnd = wnd.m_hWnd;
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(wnd.m_hWnd, (HWND)NULL);
  EXPECT_TRUE(wnd.m_bPostNcDestroy);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), (CWnd*)NULL);
  EXPECT_EQ(wnd.m_log.back(), "destroy");
}

TEST(Windows, TimersReachOnTimerWithTheirId) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateTop());
  wnd.SetTimer(5, 10);
  EXPECT_TRUE(PumpUntil([&] { return wnd.m_nTimerCount >= 2; }));
  EXPECT_EQ(wnd.m_nTimerID, (UINT_PTR)5);
}

TEST(Windows, HandleMapsKeepPermanentTemporaryAndBorrowedObjectsApart) {
  CProbeWnd parent;
  ASSERT_TRUE(parent.CreateTop());
  HWND hStatic = MakeStatic(parent.m_hWnd, 1);
  ASSERT_NE(hStatic, (HWND)NULL);

  // The first lookup creates a temporary object, and further lookups return the same one. It is
  // gone after AfxDeleteTempMaps, so the pointer is not used beyond that call.
  CWnd* pTemp = CWnd::FromHandle(hStatic);
  EXPECT_EQ(CWnd::FromHandlePermanent(hStatic), (CWnd*)NULL);
  EXPECT_EQ(CWnd::FromHandle(hStatic), pTemp);
  EXPECT_EQ(parent.GetDlgItem(1), pTemp);
  EXPECT_EQ(pTemp->GetParent(), &parent);
  AfxDeleteTempMaps();
  EXPECT_TRUE(::IsWindow(hStatic));  // a temporary object never owns its window

  {
    // The inner scope runs the destructor, which must leave the window standing.
    CWnd borrowed(hStatic);
    borrowed.SetWindowText("borrowed");
  }
  EXPECT_TRUE(::IsWindow(hStatic));  // nor does a borrowing one
  char sz[32];
  ::GetWindowTextA(hStatic, sz, 32);
  EXPECT_STREQ(sz, "borrowed");

  CWnd attached;
  // Attach enters the object in the permanent map, and Detach takes it out again and hands the
  // handle back with the window still alive.
  EXPECT_TRUE(attached.Attach(hStatic));
  EXPECT_EQ(CWnd::FromHandlePermanent(hStatic), &attached);
  EXPECT_EQ(attached.Detach(), hStatic);
  EXPECT_EQ(CWnd::FromHandlePermanent(hStatic), (CWnd*)NULL);

  // An object that owns its window destroys it with itself.
  HWND hOwned;
  {
    CProbeWnd owned;
    ASSERT_TRUE(owned.CreateChild(&parent, 2));
    hOwned = owned.m_hWnd;
  }
  EXPECT_FALSE(::IsWindow(hOwned));
}

class CSubclassProbe : public CWnd {
public:
  std::vector<std::string> m_texts;
  afx_msg LRESULT OnSetText(WPARAM, LPARAM lParam) {
    // Copied into a string, because the text behind lParam need not outlive the message.
    m_texts.push_back((LPCSTR)lParam);
    // Passes the same message on to the control's previous window procedure. Without it the probe
    // would log the text but the control would keep the old one.
    return Default();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSubclassProbe, CWnd)
  ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

TEST(Windows, SubclassingTakesOverAControlAndGivesItBack) {
  CProbeWnd parent;
  ASSERT_TRUE(parent.CreateTop());
  HWND hStatic = MakeStatic(parent.m_hWnd, 3);
  // Kept to prove that unsubclassing restores exactly this procedure.
  LONG_PTR pfnOriginal = ::GetWindowLongPtrA(hStatic, GWLP_WNDPROC);

  CSubclassProbe probe;
  ASSERT_TRUE(probe.SubclassDlgItem(3, &parent));
  EXPECT_EQ(CWnd::FromHandlePermanent(hStatic), &probe);
  ::SetWindowTextA(hStatic, "一");
  ASSERT_EQ(probe.m_texts.size(), 1u);
  EXPECT_EQ(probe.m_texts[0], "一");
  char sz[16];
  ::GetWindowTextA(hStatic, sz, 16);
  EXPECT_STREQ(sz, "一");  // the control's own procedure still ran

  EXPECT_EQ(probe.UnsubclassWindow(), hStatic);
  EXPECT_EQ(::GetWindowLongPtrA(hStatic, GWLP_WNDPROC), pfnOriginal);
  ::SetWindowTextA(hStatic, "二");
  // Still 1: the second text went to the control without passing through the probe.
  EXPECT_EQ(probe.m_texts.size(), 1u);

  // A subclassed control that is destroyed leaves its object unbound.
  ASSERT_TRUE(probe.SubclassWindow(hStatic));
  ::DestroyWindow(hStatic);
  EXPECT_EQ(probe.m_hWnd, (HWND)NULL);
}

TEST(Windows, ControlNotificationsReachTheParentUnlessTheControlReflectsThem) {
  CProbeWnd parent;
  ASSERT_TRUE(parent.CreateTop());
  HWND hButton10 = MakeStatic(parent.m_hWnd, 10);
  HWND hButton11 = MakeStatic(parent.m_hWnd, 11);
  HWND hEdit12 = MakeStatic(parent.m_hWnd, 12);
  CReflectingButton reflecting;
  reflecting.m_pLog = &parent.m_log;
  ASSERT_TRUE(reflecting.SubclassWindow(hButton10));

  parent.SendMessage(WM_COMMAND, MAKEWPARAM(10, BN_CLICKED), (LPARAM)hButton10);
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(11, BN_CLICKED), (LPARAM)hButton11);
  // The parent has a handler for control 10 too, but its entry is absent because the control took
  // its own click. Control 11 has no such object, so its click stays with the parent.
  EXPECT_EQ(parent.m_log, (std::vector<std::string>{"child:clicked", "parent:11"}));

  // A reflected handler that answers FALSE lets the parent handle the notification too.
  CReflectingButton edit;
  edit.m_pLog = &parent.m_log;
  ASSERT_TRUE(edit.SubclassWindow(hEdit12));
  parent.m_log.clear();
  // Sent twice: with m_bPassOn false the child keeps the notification, and with it true the parent
  // sees it as well. That gives two child entries and one parent entry.
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(12, EN_CHANGE), (LPARAM)hEdit12);
  edit.m_bPassOn = true;
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(12, EN_CHANGE), (LPARAM)hEdit12);
  EXPECT_EQ(parent.m_log, (std::vector<std::string>{"child:change", "child:change", "parent:change"}));

  // WM_NOTIFY: by id, by id range, and reflected.
  parent.m_log.clear();
  // The id that the parent's map matches is the 20 sent here, not the window's own id 11.
  NMHDR nm = {hButton11, 20, (UINT)NM_CLICK};
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 20, (LPARAM)&nm), 77);
  NMHDR nmRange = {hButton11, 34, (UINT)NM_DBLCLK};
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 34, (LPARAM)&nmRange), 88);
  // 40 is just past the range 30 to 39, so no handler runs and the result is 0.
  NMHDR nmOutside = {hButton11, 40, (UINT)NM_DBLCLK};
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 40, (LPARAM)&nmOutside), 0);
  // Same id and code as the first case, but it comes from the reflecting control, which answers 55
  // before the parent's handler can answer 77.
  NMHDR nmReflected = {hButton10, 20, (UINT)NM_CLICK};
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 20, (LPARAM)&nmReflected), 55);
  EXPECT_EQ(parent.m_log, (std::vector<std::string>{"parent:notify20", "parent:range34", "child:notify"}));

  // Colours: the control's own brush wins; without one the parent's answers.
  parent.m_log.clear();
  CBrush brushParent(RGB(1, 1, 1)), brushChild(RGB(2, 2, 2));
  parent.m_hbrCtlColor = brushParent;
  HDC hDC = ::GetDC(parent.m_hWnd);
  EXPECT_EQ((HBRUSH)parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hDC, (LPARAM)hButton11), (HBRUSH)brushParent);
  reflecting.m_hbr = brushChild;
  EXPECT_EQ((HBRUSH)parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hDC, (LPARAM)hButton10), (HBRUSH)brushChild);
  reflecting.m_hbr = NULL;
  EXPECT_EQ((HBRUSH)parent.SendMessage(WM_CTLCOLORBTN, (WPARAM)hDC, (LPARAM)hButton10), (HBRUSH)brushParent);
  ::ReleaseDC(parent.m_hWnd, hDC);
  // Three colour messages but two entries: the one answered by the child's own brush never reached
  // the parent.
  EXPECT_EQ(parent.m_log, (std::vector<std::string>{"parent:ctlcolor6", "parent:ctlcolor3"}));

  // Owner drawing goes to the control that draws itself.
  parent.m_log.clear();
  DRAWITEMSTRUCT dis;
  ZeroMemory(&dis, sizeof(dis));
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = 10;
  // The window handle names the control that is offered the drawing first, so it has to change
  // together with CtlID.
  dis.hwndItem = hButton10;
  EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, 10, (LPARAM)&dis), TRUE);
  dis.CtlID = 11;
  dis.hwndItem = hButton11;
  parent.SendMessage(WM_DRAWITEM, 11, (LPARAM)&dis);
  EXPECT_EQ(parent.m_log, (std::vector<std::string>{"child:drawitem", "parent:drawitem"}));
}

TEST(Windows, SendMessageToDescendantsReachesEveryLevel) {
  CProbeWnd top, child, grandchild;
  ASSERT_TRUE(top.CreateTop());
  ASSERT_TRUE(child.CreateChild(&top, 1));
  ASSERT_TRUE(grandchild.CreateChild(&child, 2));
  HWND hStatic = MakeStatic(top.m_hWnd, 3);
  ASSERT_NE(hStatic, (HWND)NULL);

  // The last two arguments choose whether to go below the direct children and whether to reach
  // just windows with a permanent object. The child's count goes 1, 2 across the first two calls,
  // while the grandchild's goes 0, 1.
  top.SendMessageToDescendants(WM_TEST_COUNT, 0, 0, FALSE, TRUE);
  EXPECT_EQ(child.m_nCounted, 1);
  EXPECT_EQ(grandchild.m_nCounted, 0);
  top.SendMessageToDescendants(WM_TEST_COUNT, 0, 0, TRUE, TRUE);
  EXPECT_EQ(child.m_nCounted, 2);
  EXPECT_EQ(grandchild.m_nCounted, 1);
  // With FALSE as the last argument the plain static control is included too, and the grandchild
  // still gets its message.
  top.SendMessageToDescendants(WM_TEST_COUNT, 0, 0, TRUE, FALSE);
  EXPECT_EQ(grandchild.m_nCounted, 2);
  // The id 2 belongs to a window two levels down, so the search has to go below the direct
  // children.
  EXPECT_EQ(top.GetDescendantWindow(2), &grandchild);
  EXPECT_EQ(grandchild.GetTopLevelParent(), &top);
  EXPECT_EQ(grandchild.GetParentOwner(), &top);
}

TEST(Windows, AThrowingHandlerDoesNotTakeTheProcessDown) {
  // Declared before the windows, so it is still recording when they are destroyed.
  CBoxRecorder boxes;
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateTop());

  // A user cancel is the one kind expected to end without a message box. The others show a text,
  // and an exception of unknown type gets a general one.
  struct Case {
    ThrowKind kind;
    bool bBox;
    const char* lpszText;
  } cases[] = {
      {kFramework, true, "この操作はサポートされていません。"},
      {kCancel, false, ""},
      {kStd, true, "boom"},
      {kOther, true, "予期しないエラーが発生しました。"},
  };
  for (const Case& c : cases) {
    boxes.m_texts.clear();
    // An exception caught at the window procedure gives the sender 0, in contrast to the 5 of a
    // handler that returns normally.
    EXPECT_EQ(wnd.SendMessage(WM_TEST_THROW, (WPARAM)c.kind, 0), 0);
    ASSERT_EQ(boxes.m_texts.size(), c.bBox ? 1u : 0u) << c.kind;
    if (c.bBox) {
      // Looks for the text anywhere in the box, so other words may surround it.
      EXPECT_NE(boxes.m_texts[0].find(c.lpszText), std::string::npos) << boxes.m_texts[0];
    }
  }
  // The window goes on working after each failure.
  EXPECT_EQ(wnd.SendMessage(WM_TEST_THROW, (WPARAM)kNone, 0), 5);

  // A failure inside WM_PAINT validates the window instead of painting forever.
  boxes.m_texts.clear();
  wnd.m_throwOnPaint = kFramework;
  wnd.Invalidate();
  PumpUntil([&] { return !boxes.m_texts.empty(); });
  // The first wait ends at the first box. This second round gives a repeated WM_PAINT the chance
  // to produce another, which the count of 1 then rules out.
  PumpPending();
  EXPECT_EQ(boxes.m_texts.size(), 1u);
  EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, NULL, FALSE));

  // A failure inside WM_CREATE makes the creation fail cleanly.
  boxes.m_texts.clear();
  CProbeWnd failing;
  failing.m_throwOnCreate = kStd;
  // The exception in OnCreate must show up as a plain FALSE, with the object unbound and one box
  // recorded.
  EXPECT_FALSE(failing.CreateTop());
  EXPECT_EQ(failing.m_hWnd, (HWND)NULL);
  EXPECT_EQ(boxes.m_texts.size(), 1u);
}

TEST(Windows, TheEndOfTheMainWindowEndsTheMessageLoop) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateTop());
  theTestApp.m_pMainWnd = &wnd;
  EXPECT_EQ(AfxGetMainWnd(), &wnd);
  wnd.DestroyWindow();
  EXPECT_EQ(theTestApp.m_pMainWnd, (CWnd*)NULL);
  MSG msg;
  // Also removes the quit message, which would otherwise end the next loop that runs on this
  // thread.
  ASSERT_TRUE(::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.message, (UINT)WM_QUIT);
}

TEST(Windows, RegisteredWindowClassesAreSharedByIdenticalRequests) {
  HCURSOR hCursor = ::LoadCursorA(NULL, (LPCSTR)IDC_CROSS);
  LPCSTR a = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, hCursor);
  LPCSTR b = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, hCursor);
  LPCSTR c = AfxRegisterWndClass(CS_HREDRAW, hCursor);
  // Compares the pointers, not the characters: the same request must return the same stored name,
  // and that name has to remain valid after later calls.
  EXPECT_EQ(a, b);
  EXPECT_STRNE(a, c);
  WNDCLASSA wc;
  ASSERT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), a, &wc));
  EXPECT_EQ(wc.hCursor, hCursor);
  EXPECT_EQ(wc.style, (UINT)(CS_HREDRAW | CS_VREDRAW));
}

}  // namespace
