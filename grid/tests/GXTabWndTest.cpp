// The grid tab window on the private display: class registration and the window made from a
// dialog template, layout of beam, shared scroll bars and splitter box, the messages between
// beam, tab window, label editor and sheets, switching with the sheets' consent, the
// in-place rename, and the beam's scroll buttons, marking and hit tests.
#include "GXGridTestSupport.h"
#include "GXGridWnd.h"
#include "GXTabWnd.h"
#include "QvTestImage.h"
#include "SECTheme.h"
#include "WinPump.h"

#include <functional>
#include <map>
#include <vector>

namespace {

// A sheet that records the tab window's messages and answers them as told.
class CTabRecordingSheet : public CWnd {
public:
  struct Msg {
    UINT message;
    WPARAM wParam;
  };
  BOOL CreateSheet(CWnd* pParent, UINT nID) {
    return CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VSCROLL | WS_HSCROLL, 0, 0, 10, 10, pParent->m_hWnd,
                    (HMENU)(UINT_PTR)nID);
  }
  int Count(UINT message, WPARAM wParam = (WPARAM)-1) const {
    int n = 0;
    for (const Msg& m : log)
      if (m.message == message && (wParam == (WPARAM)-1 || m.wParam == wParam)) n++;
    return n;
  }
  std::vector<Msg> log;
  std::map<UINT, LRESULT> answers;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if ((message >= WM_USER + 900 && message <= WM_USER + 980) || message == WM_VSCROLL || message == WM_HSCROLL) {
      log.push_back({message, wParam});
      auto it = answers.find(message);
      if (it != answers.end()) return it->second;
      if (message == GX_SHEET_CANRENAME_MSG) return 1;
      if (message >= WM_USER + 900) return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Dispatches what is waiting on the thread.
void TabWnd_Drain() {
  PumpUntilOnlyTimersWait();
}

void TabWnd_PostAndDrain(HWND hWnd, UINT msg, WPARAM w, LPARAM l) {
  ::PostMessageA(hWnd, msg, w, l);
  TabWnd_Drain();
}

// Types one character as Unicode: an ANSI character message would join a lead byte that an
// earlier test of the thread left pending.
void TabWnd_TypeChar(HWND hWnd, char c) {
  ::PostMessageW(hWnd, WM_CHAR, (WPARAM)(BYTE)c, 1);
  TabWnd_Drain();
}

class TabWndTest : public GridCoreTest {
protected:
  void SetUp() override {
    CGXGridWnd::EnableClass();
    CGXTabWnd::EnableClass();
    GridCoreTest::SetUp();
  }
  void TearDown() override {
    for (CTabRecordingSheet* p : m_sheets) {
      p->DestroyWindow();
      delete p;
    }
    m_sheets.clear();
    if (m_pTab != NULL) {
      m_pTab->DestroyWindow();
      delete m_pTab;
      m_pTab = NULL;
    }
    m_frame.DestroyWindow();
    GridCoreTest::TearDown();
  }
  // A visible frame holding a tab window of 600 x 400 with three recording sheets.
  CGXTabWnd& MakeTabWnd(int nSheets = 3, int cx = 600, int cy = 400) {
    m_frame.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "tab host", WS_POPUP | WS_VISIBLE, 0, 0, cx + 40, cy + 40,
                     NULL, NULL);
    m_pTab = new CGXTabWnd;
    EXPECT_TRUE(m_pTab->Create(&m_frame, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 77));
    m_pTab->MoveWindow(0, 0, cx, cy);
    static const char* const labels[] = {"Orders", "Jobs", "Stock", "Lots", "Shifts"};
    for (int i = 0; i < nSheets; i++) {
      auto* p = new CTabRecordingSheet;
      p->CreateSheet(m_pTab, 100 + i);
      m_sheets.push_back(p);
      m_pTab->AttachWorksheet(p, labels[i % 5]);
    }
    ::SetForegroundWindow(m_frame.m_hWnd);
    m_pTab->UpdateWindow();
    TabWnd_Drain();
    return *m_pTab;
  }
  CGXTabBeam& Beam() { return *m_pTab->GetBeam(); }
  CPoint TabCentre(int nTab) {
    const int x = Beam().GetTabPos(nTab) + Beam().GetMargin() + Beam().GetTabInfo(nTab).nWidth / 2;
    return CPoint(x, Beam().GetBeamHeight() / 2);
  }
  void ClickTab(int nTab, UINT nFlags = 0) {
    const CPoint pt = TabCentre(nTab);
    TabWnd_PostAndDrain(Beam().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON | nFlags, MAKELPARAM(pt.x, pt.y));
    TabWnd_PostAndDrain(Beam().m_hWnd, WM_LBUTTONUP, nFlags, MAKELPARAM(pt.x, pt.y));
  }
  CRect ChildRect(UINT nID) {
    CRect rc;
    m_pTab->GetDlgItem(nID)->GetWindowRect(&rc);
    m_pTab->ScreenToClient(&rc);
    return rc;
  }

  CWnd m_frame;
  CGXTabWnd* m_pTab = NULL;
  std::vector<CTabRecordingSheet*> m_sheets;
};

// An in-memory dialog template with one custom control of the class "CGXTabWnd".
std::vector<WORD> TabWnd_DialogTemplate() {
  std::vector<WORD> t(sizeof(DLGTEMPLATE) / 2, 0);
  auto* dlg = reinterpret_cast<DLGTEMPLATE*>(t.data());
  dlg->style = WS_POPUP;
  dlg->cdit = 1;
  dlg->cx = 200;
  dlg->cy = 150;
  t.insert(t.end(), {0, 0, 0});
  while (t.size() % 2) t.push_back(0);
  size_t at = t.size();
  t.resize(at + sizeof(DLGITEMTEMPLATE) / 2);
  auto* item = reinterpret_cast<DLGITEMTEMPLATE*>(t.data() + at);
  item->style = WS_CHILD | WS_VISIBLE;
  item->cx = 180;
  item->cy = 120;
  item->id = 51166;
  for (const char* p = "CGXTabWnd"; *p; ++p) t.push_back((WORD)*p);
  t.insert(t.end(), {0, 0, 0});
  return t;
}

INT_PTR CALLBACK TabPlainDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST_F(TabWndTest, ClassesRegisterOnceAndATemplateWindowBuildsItsChildrenAtItsFirstLayout) {
  for (const char* pszClass : {"CGXTabWnd", "CGXTabBeam"}) {
    WNDCLASSA wc;
    ASSERT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), pszClass, &wc)) << pszClass;
    EXPECT_EQ(wc.style & (CS_GLOBALCLASS | CS_DBLCLKS), (UINT)(CS_GLOBALCLASS | CS_DBLCLKS)) << pszClass;
  }
  // A second registration round finds the classes and registers nothing again.
  EXPECT_NO_THROW(GXGetAppData()->m_pControlFactory->RegisterWndClasses(AfxGetInstanceHandle()));

  std::vector<WORD> t = TabWnd_DialogTemplate();
  HWND hDlg = ::CreateDialogIndirectParamA(AfxGetInstanceHandle(), reinterpret_cast<LPCDLGTEMPLATEA>(t.data()), NULL,
                                           TabPlainDlgProc, 0);
  ASSERT_NE(hDlg, (HWND)NULL);
  auto* pTab = dynamic_cast<CGXTabWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(hDlg, 51166)));
  ASSERT_NE(pTab, (CGXTabWnd*)NULL);
  EXPECT_EQ(CGXTabWnd::GetAutoWindowCount(), 1u);
  // Its first layout (the WM_SIZE of its creation) made the children.
  EXPECT_TRUE(pTab->IsCreated());
  ASSERT_NE(pTab->GetBeam(), (CGXTabBeam*)NULL);
  for (UINT nID : {0xEA00u, 0xEA10u, 0xEA01u}) EXPECT_NE(::GetDlgItem(pTab->m_hWnd, nID), (HWND)NULL) << nID;
  EXPECT_EQ(::GetParent(pTab->m_hWnd), hDlg);
  ::DestroyWindow(hDlg);
  EXPECT_EQ(CGXTabWnd::GetAutoWindowCount(), 0u);
}

TEST_F(TabWndTest, TheFirstSheetIsCurrentAndTheBeamTakesHalfTheWidthLeftOfTheSplitterBox) {
  CGXTabWnd& tab = MakeTabWnd();
  EXPECT_EQ(tab.GetActivePane(), m_sheets[0]);
  EXPECT_TRUE(m_sheets[0]->IsWindowVisible());
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(m_sheets[i]->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u) << i;
    EXPECT_EQ(m_sheets[i]->Count(GX_SHEET_ATTACHED_MSG, (WPARAM)i), 1) << i;
    if (i > 0) {
      EXPECT_FALSE(m_sheets[i]->IsWindowVisible()) << i;
    }
  }
  EXPECT_EQ(Beam().GetCount(), 3);
  EXPECT_EQ(Beam().GetCurSel(), 0);
  CRect rcClient, rcSheet;
  tab.GetClientRect(&rcClient);
  tab.GetSheetRect(&rcSheet);
  EXPECT_EQ(tab.GetBeamWidth(), 300);
  CRect rcSheetWnd;
  m_sheets[0]->GetWindowRect(&rcSheetWnd);
  tab.ScreenToClient(&rcSheetWnd);
  EXPECT_EQ(rcSheetWnd, rcSheet);
  // Beam and horizontal bar each lie one pixel outside their nominal rectangles; between
  // them the splitter box is 6 pixels wide.
  const CRect rcBeam = ChildRect(0xEA01), rcHorz = ChildRect(0xEA00), rcVert = ChildRect(0xEA10);
  EXPECT_EQ(rcBeam.left, -1);
  EXPECT_EQ(rcBeam.right, 301);
  EXPECT_EQ(rcHorz.left, 300 + 6 - 1);
  EXPECT_EQ(rcHorz.right, rcSheet.right + 1);
  EXPECT_EQ(rcHorz.top, rcSheet.bottom);
  EXPECT_EQ(rcVert.left, rcSheet.right);
  EXPECT_EQ(rcVert.bottom, rcSheet.bottom + 1);
}

TEST_F(TabWndTest, WideningKeepsTheBeamsShareAndTheSheetIsToldAroundTheResize) {
  CGXTabWnd& tab = MakeTabWnd();
  m_sheets[0]->log.clear();
  const int nButtons = Beam().GetButtonAreaWidth();
  const int nOld = tab.GetBeamWidth();
  tab.MoveWindow(0, 0, 800, 400);
  TabWnd_Drain();
  const long long m = (long long)nButtons * 100 - 2000;
  EXPECT_EQ(tab.GetBeamWidth(), (int)((800LL * (nOld * 100 - m) / 600 + m) / 100));
  std::vector<WPARAM> resizes;
  for (auto& msg : m_sheets[0]->log)
    if (msg.message == GX_SHEET_RESIZE_MSG) resizes.push_back(msg.wParam);
  EXPECT_EQ(resizes, (std::vector<WPARAM>{1, 0}));
  // A hidden sheet is not told.
  EXPECT_EQ(m_sheets[1]->Count(GX_SHEET_RESIZE_MSG), 0);
}

TEST_F(TabWndTest, TheSplitterDragStopsAtTheButtonsPlus20AndAt2HFromTheRight) {
  CGXTabWnd& tab = MakeTabWnd();
  CRect rcClient;
  tab.GetClientRect(&rcClient);
  const int y = rcClient.bottom - 3;
  const int nMin = Beam().GetButtonAreaWidth() + 20, nMax = rcClient.right - 2 * tab.GetBarHeight();
  TabWnd_PostAndDrain(tab.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tab.GetBeamWidth() + 3, y));
  ASSERT_TRUE(tab.IsDragging());
  EXPECT_EQ(::GetCapture(), tab.m_hWnd);
  const struct {
    int x, expected;
  } moves[] = {{200, 200}, {nMin, nMin}, {nMin - 1, nMin}, {5, nMin}, {nMax, nMax}, {nMax + 1, nMax}, {250, 250}};
  for (const auto& mv : moves) {
    TabWnd_PostAndDrain(tab.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(mv.x, y));
    EXPECT_EQ(tab.GetBeamWidth(), mv.expected) << mv.x;
    EXPECT_EQ(ChildRect(0xEA01).right, mv.expected + 1) << mv.x;
    EXPECT_EQ(ChildRect(0xEA00).left, mv.expected + 5) << mv.x;
  }
  TabWnd_PostAndDrain(tab.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(260, y));
  // The box is painted as lines of black, highlight, face and shadow (its closing black line
  // lies under the horizontal bar, which reaches one pixel beyond its nominal left edge).
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(tab.m_hWnd, image, true));
  const COLORREF lines[4] = {RGB(0, 0, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNFACE),
                             ::GetSysColor(COLOR_BTNSHADOW)};
  for (int i = 0; i < 4; i++) EXPECT_EQ(image.ColorAt(260 + 1 + i, y), lines[i]) << i;
  EXPECT_FALSE(tab.IsDragging());
  EXPECT_EQ(tab.GetBeamWidth(), 260);
  EXPECT_NE(::GetCapture(), tab.m_hWnd);
  // Over the box the pointer shows the split cursor (the system's west-east arrows, as the
  // module carries no split cursor of its own).
  ::SetCursor(::LoadCursorA(NULL, IDC_ARROW));
  TabWnd_PostAndDrain(tab.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(tab.GetBeamWidth() + 3, y));
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(NULL, IDC_SIZEWE));
  // A press away from the box starts no drag.
  TabWnd_PostAndDrain(tab.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcClient.right - 3, 3));
  EXPECT_FALSE(tab.IsDragging());
}

TEST_F(TabWndTest, TheSharedScrollBarsMessagesReachTheCurrentSheet) {
  CGXTabWnd& tab = MakeTabWnd();
  HWND hVert = ::GetDlgItem(tab.m_hWnd, 0xEA10), hHorz = ::GetDlgItem(tab.m_hWnd, 0xEA00);
  ::SendMessageA(tab.m_hWnd, WM_VSCROLL, SB_LINEDOWN, (LPARAM)hVert);
  ::SendMessageA(tab.m_hWnd, WM_HSCROLL, SB_PAGERIGHT, (LPARAM)hHorz);
  EXPECT_EQ(m_sheets[0]->Count(WM_VSCROLL, SB_LINEDOWN), 1);
  EXPECT_EQ(m_sheets[0]->Count(WM_HSCROLL, SB_PAGERIGHT), 1);
  EXPECT_EQ(m_sheets[1]->Count(WM_VSCROLL), 0);
  ClickTab(2);
  ::SendMessageA(tab.m_hWnd, WM_VSCROLL, SB_LINEUP, (LPARAM)hVert);
  EXPECT_EQ(m_sheets[2]->Count(WM_VSCROLL, SB_LINEUP), 1);
  EXPECT_EQ(m_sheets[0]->Count(WM_VSCROLL, SB_LINEUP), 0);
}

TEST_F(TabWndTest, ClickingATabSwitchesSheetsAndEachKeepsItsScrollState) {
  CGXTabWnd& tab = MakeTabWnd();
  HWND hVert = ::GetDlgItem(tab.m_hWnd, 0xEA10);
  const struct {
    int nMax, nPos;
  } states[] = {{50, 30}, {80, 5}, {0, 0}};
  for (int i = 0; i < 3; i++) {
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_POS, 0, states[i].nMax, 0, states[i].nPos, 0};
    ::SetScrollInfo(m_sheets[i]->m_hWnd, SB_VERT, &si, FALSE);
    if (i > 0) tab.SaveScrollState(m_sheets[i]);  // as when it was attached with this state
  }
  ClickTab(1);
  EXPECT_EQ(m_sheets[1]->Count(GX_SHEET_CANSWITCH_MSG, 1), 2);  // asked by the beam's query and the switch
  EXPECT_GE(m_sheets[0]->Count(GX_SHEET_CANSWITCH_MSG, 0), 1);
  EXPECT_EQ(tab.GetActivePane(), m_sheets[1]);
  EXPECT_EQ(Beam().GetCurSel(), 1);
  EXPECT_TRUE(m_sheets[1]->IsWindowVisible());
  EXPECT_FALSE(m_sheets[0]->IsWindowVisible());
  EXPECT_EQ(::GetFocus(), m_sheets[1]->m_hWnd);
  EXPECT_EQ(::GetScrollPos(hVert, SB_CTL), 5);
  // Focus given to the tab window goes on to the current sheet.
  m_frame.SetFocus();
  tab.SetFocus();
  EXPECT_EQ(::GetFocus(), m_sheets[1]->m_hWnd);
  ClickTab(0);
  EXPECT_EQ(tab.GetActivePane(), m_sheets[0]);
  int nMin = 0, nMax = 0;
  ::GetScrollRange(hVert, SB_CTL, &nMin, &nMax);
  EXPECT_EQ(nMax, 50);
  EXPECT_EQ(::GetScrollPos(hVert, SB_CTL), 30);
}

TEST_F(TabWndTest, ASheetThatRefusesToBeLeftKeepsItsTabAndTheFocus) {
  CGXTabWnd& tab = MakeTabWnd();
  m_sheets[0]->SetFocus();
  const struct {
    const char* name;
    int nRefuser;
    WPARAM wParam;
  } cases[] = {{"current refuses to be left", 0, 0}, {"target refuses to be entered", 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_sheets[c.nRefuser]->answers[GX_SHEET_CANSWITCH_MSG] = 1;
    ClickTab(2);
    EXPECT_EQ(tab.GetActivePane(), m_sheets[0]);
    EXPECT_EQ(Beam().GetCurSel(), 0);
    EXPECT_FALSE(m_sheets[2]->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), m_sheets[0]->m_hWnd);
    m_sheets[c.nRefuser]->answers.clear();
  }
  // The tab of the current sheet: nothing to ask.
  m_sheets[0]->log.clear();
  EXPECT_EQ(::SendMessageA(tab.m_hWnd, GX_TAB_CANSWITCH_MSG, 0, 0), 0);
  EXPECT_EQ(m_sheets[0]->Count(GX_SHEET_CANSWITCH_MSG), 0);
}

// The beam talks to its notify window: asks (sent), then posts the switch; a double click
// posts the rename of the current tab.
class CTabNotifyRecorder : public CWnd {
public:
  std::vector<std::pair<UINT, WPARAM>> sent, posted;
  LRESULT refuse = 0;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= GX_TAB_SWITCH_MSG && message <= GX_TAB_CANSWITCH_MSG) {
      const DWORD st = ::InSendMessageEx(NULL);
      ((st & ISMEX_SEND) || message == GX_TAB_CANSWITCH_MSG ? sent : posted).push_back({message, wParam});
      return message == GX_TAB_CANSWITCH_MSG ? refuse : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(TabWndTest, TheBeamAsksThenPostsTheSwitchAndADoubleClickPostsTheRename) {
  MakeTabWnd();
  CTabNotifyRecorder rec;
  rec.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 1, 1, NULL, NULL);
  Beam().SetNotifyWnd(&rec);
  const CPoint pt = TabCentre(1);
  // The query arrives while the beam is still handling the press; the switch after it.
  ::SendMessageA(Beam().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(rec.sent, (std::vector<std::pair<UINT, WPARAM>>{{GX_TAB_CANSWITCH_MSG, 1}}));
  EXPECT_TRUE(rec.posted.empty());
  TabWnd_Drain();
  EXPECT_EQ(rec.posted, (std::vector<std::pair<UINT, WPARAM>>{{GX_TAB_SWITCH_MSG, 1}}));
  rec.posted.clear();
  ::SendMessageA(Beam().m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  TabWnd_Drain();
  EXPECT_EQ(rec.posted, (std::vector<std::pair<UINT, WPARAM>>{{GX_TAB_RENAME_MSG, 1}}));
  // A refused switch leaves the current tab.
  rec.refuse = 1;
  rec.posted.clear();
  ClickTab(2);
  EXPECT_EQ(Beam().GetCurSel(), 1);
  EXPECT_TRUE(rec.posted.empty());
  Beam().SetNotifyWnd(NULL);
  rec.DestroyWindow();
}

TEST_F(TabWndTest, ADoubleClickOpensTheEditorEnterRenamesAndEscOrAClickElsewhereKeepsTheLabel) {
  CGXTabWnd& tab = MakeTabWnd();
  auto openEditor = [&] {
    const CPoint pt = TabCentre(Beam().GetCurSel());
    TabWnd_PostAndDrain(Beam().m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    return tab.GetLabelEditor();
  };
  CGXEditLabelPopup* pEditor = openEditor();
  ASSERT_NE(pEditor, (CGXEditLabelPopup*)NULL);
  EXPECT_EQ(m_sheets[0]->Count(GX_SHEET_CANRENAME_MSG, 0), 1);
  EXPECT_EQ(pEditor->GetDlgCtrlID(), 23001);
  EXPECT_EQ(::GetFocus(), pEditor->m_hWnd);
  // The editor's rectangle: 15 widths of "W" from the tab's position, two lines above the bar.
  CSize sizeW;
  {
    CClientDC dc(&Beam());
    CFont* pOld = dc.SelectObject(Beam().GetNormalFont());
    sizeW = dc.GetTextExtent("W", 1);
    dc.SelectObject(pOld);
  }
  const int f = ::GetSystemMetrics(SM_CYDLGFRAME);
  CRect rcSheet, rcEditor;
  tab.GetSheetRect(&rcSheet);
  pEditor->GetWindowRect(&rcEditor);
  tab.ScreenToClient(&rcEditor);
  EXPECT_EQ(rcEditor, CRect(Beam().GetTabPos(0), rcSheet.bottom - 2 * (sizeW.cy + f),
                            Beam().GetTabPos(0) + 15 * sizeW.cx, rcSheet.bottom - 2 * (sizeW.cy + f) + 4 * f + sizeW.cy));
  // Typing replaces the selected label; Enter applies it and tells the sheet.
  pEditor->SetSel(0, -1);
  for (const char* p = "Plan"; *p; ++p) TabWnd_TypeChar(pEditor->m_hWnd, *p);
  TabWnd_PostAndDrain(pEditor->m_hWnd, WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(tab.GetLabelEditor(), (CGXEditLabelPopup*)NULL);
  EXPECT_STREQ(tab.GetSheetLabel(m_sheets[0]), "Plan");
  EXPECT_EQ(m_sheets[0]->Count(GX_SHEET_RENAMED_MSG, 0), 1);

  const struct {
    const char* name;
    std::function<void(CGXEditLabelPopup*)> end;
  } cancels[] = {
      {"Esc", [](CGXEditLabelPopup* p) { TabWnd_PostAndDrain(p->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1); }},
      {"click elsewhere", [&](CGXEditLabelPopup*) {
         TabWnd_PostAndDrain(m_sheets[0]->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
         m_sheets[0]->SetFocus();
         TabWnd_Drain();
       }}};
  for (const auto& c : cancels) {
    SCOPED_TRACE(c.name);
    pEditor = openEditor();
    ASSERT_NE(pEditor, (CGXEditLabelPopup*)NULL);
    pEditor->SetSel(0, -1);
    TabWnd_TypeChar(pEditor->m_hWnd, 'X');
    c.end(pEditor);
    EXPECT_EQ(tab.GetLabelEditor(), (CGXEditLabelPopup*)NULL);
    EXPECT_STREQ(tab.GetSheetLabel(m_sheets[0]), "Plan");
  }
  EXPECT_EQ(m_sheets[0]->Count(GX_SHEET_RENAMED_MSG), 1);

  // A sheet that does not allow the rename gets no editor.
  m_sheets[0]->answers[GX_SHEET_CANRENAME_MSG] = 0;
  EXPECT_EQ(openEditor(), (CGXEditLabelPopup*)NULL);
}

// Decided: a label set with notification tells the sheet, as the in-place rename does.
TEST_F(TabWndTest, SetTabLabelWithNotifyTellsTheSheetAndTheEngineReadsTabNamesThroughTheInterface) {
  CGXTabWnd& tab = MakeTabWnd();
  tab.SetTabLabel(1, "Week 12", TRUE);
  tab.SetTabLabel(2, "Quiet", FALSE);
  EXPECT_EQ(m_sheets[1]->Count(GX_SHEET_RENAMED_MSG, 1), 1);
  EXPECT_EQ(m_sheets[2]->Count(GX_SHEET_RENAMED_MSG), 0);
  CGXAbstractTabWndInterface* pInterface = GXGetTabWndInterface();
  ASSERT_NE(pInterface, (CGXAbstractTabWndInterface*)NULL);
  CString s;
  EXPECT_STREQ(pInterface->GetTabName(s, m_sheets[0], 1), "Week 12");
  EXPECT_STREQ(pInterface->GetTabName(s, m_sheets[0], 7), "");
  EXPECT_STREQ(pInterface->GetTabName(s, &m_frame, 0), "");
  CString sName = "Renamed";
  pInterface->SheetName(m_sheets[2], sName, TRUE);
  EXPECT_STREQ(tab.GetSheetLabel(m_sheets[2]), "Renamed");
  EXPECT_EQ(m_sheets[2]->Count(GX_SHEET_RENAMED_MSG), 0);
  sName.Empty();
  pInterface->SheetName(m_sheets[1], sName, FALSE);
  EXPECT_STREQ(sName, "Week 12");
}

// A real grid window as a sheet: the rename becomes its sheet name; a resize locks its
// updates; a current cell that cannot be left refuses the switch.
TEST_F(TabWndTest, AGridSheetTakesTheNewTabNameAsItsSheetName) {
  CGXTabWnd& tab = MakeTabWnd(1);
  auto* pGrid = new CGXGridWnd;
  ASSERT_TRUE(pGrid->CreateGridWnd(0, CRect(0, 0, 10, 10), &tab, 200));
  pGrid->Initialize();
  tab.AttachWorksheet(pGrid, "Grid");
  tab.SetTabLabel(1, "Capacity", TRUE);
  EXPECT_STREQ(pGrid->GetParam()->m_sSheetName, "Capacity");
  EXPECT_EQ(::SendMessageA(pGrid->m_hWnd, GX_SHEET_CANRENAME_MSG, 1, 0), 1);
  ::SendMessageA(pGrid->m_hWnd, GX_SHEET_RESIZE_MSG, 1, 0);
  EXPECT_TRUE(pGrid->m_bSizeLock);
  ::SendMessageA(pGrid->m_hWnd, GX_SHEET_RESIZE_MSG, 0, 0);
  EXPECT_FALSE(pGrid->m_bSizeLock);
  pGrid->DestroyWindow();
  delete pGrid;
}

// Three grid windows as sheets: the shared bars carry the current grid's scrolling, and each
// grid finds its own position on the bar again when its tab is clicked.
TEST_F(TabWndTest, ThreeGridSheetsShareTheScrollBarsAndKeepTheirPositions) {
  CGXTabWnd& tab = MakeTabWnd(0);
  std::vector<CGXGridWnd*> grids;
  for (int i = 0; i < 3; i++) {
    auto* pGrid = new CGXGridWnd;
    ASSERT_TRUE(pGrid->CreateGridWnd(WS_VSCROLL | WS_HSCROLL, CRect(0, 0, 10, 10), &tab, 300 + i));
    pGrid->Initialize();
    pGrid->GetParam()->GetData()->StoreRowCount(200);
    pGrid->GetParam()->GetData()->StoreColCount(30);
    tab.AttachWorksheet(pGrid, i == 0 ? "Plan" : i == 1 ? "Load" : "Lots");
    grids.push_back(pGrid);
  }
  ::SendMessageA(tab.m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 400));
  grids[0]->UpdateScrollbars(TRUE, FALSE);
  TabWnd_Drain();
  HWND hVert = ::GetDlgItem(tab.m_hWnd, 0xEA10);
  EXPECT_EQ(grids[0]->GetScrollBarCtrl(SB_VERT)->m_hWnd, hVert);
  for (int i = 0; i < 5; i++) ::SendMessageA(tab.m_hWnd, WM_VSCROLL, SB_LINEDOWN, (LPARAM)hVert);
  ::SendMessageA(tab.m_hWnd, WM_VSCROLL, SB_ENDSCROLL, (LPARAM)hVert);
  TabWnd_Drain();
  const DWORD nTop0 = grids[0]->GetTopRow();
  EXPECT_EQ(nTop0, 6u);
  EXPECT_EQ(grids[1]->GetTopRow(), 1u);
  EXPECT_EQ((DWORD)::GetScrollPos(hVert, SB_CTL), nTop0);
  ClickTab(1);
  EXPECT_EQ(tab.GetActivePane(), grids[1]);
  EXPECT_EQ(::GetScrollPos(hVert, SB_CTL), 1);
  ClickTab(0);
  EXPECT_EQ(tab.GetActivePane(), grids[0]);
  EXPECT_EQ((DWORD)::GetScrollPos(hVert, SB_CTL), nTop0);
  EXPECT_EQ(grids[0]->GetTopRow(), nTop0);
  for (CGXGridWnd* p : grids) {
    p->DestroyWindow();
    delete p;
  }
}

// ---- the beam on its own ------------------------------------------------------------------------

class TabBeamTest : public TabWndTest {
protected:
  // A beam of the given width with tabs of fixed widths (no measuring), inside a host.
  CGXTabBeam& MakeBeam(int cx, std::vector<int> widths) {
    m_frame.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "beam host", WS_POPUP | WS_VISIBLE, 0, 0, cx + 20, 60,
                     NULL, NULL);
    m_beam.Create(WS_VISIBLE, CRect(0, 0, 1, 1), &m_frame, 5);
    m_beam.MoveWindow(0, 0, cx, m_beam.GetBeamHeight());
    for (size_t i = 0; i < widths.size(); i++) {
      CString s;
      s.Format("T%d", (int)i);
      m_beam.InsertTab(FALSE, s, NULL, FALSE, widths[i], 0);
    }
    m_beam.SetNotifyWnd(&m_frame);
    return m_beam;
  }
  void TearDown() override {
    m_beam.DestroyWindow();
    TabWndTest::TearDown();
  }
  void Press(int x, UINT nFlags = 0) {
    TabWnd_PostAndDrain(m_beam.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON | nFlags, MAKELPARAM(x, 3));
    TabWnd_PostAndDrain(m_beam.m_hWnd, WM_LBUTTONUP, nFlags, MAKELPARAM(x, 3));
  }
  std::vector<int> Marks() {
    std::vector<int> v;
    for (int i = 0; i < m_beam.GetCount(); i++)
      if (m_beam.GetTabInfo(i).bSel) v.push_back(i);
    return v;
  }
  CGXTabBeam m_beam;
};

TEST_F(TabBeamTest, PositionsHitTestsAndTheLastVisibleTab) {
  // Button area 2 x H; tabs 40, 50, 60, 70, 80 wide with a margin of 7.
  CGXTabBeam& beam = MakeBeam(260, {40, 50, 60, 70, 80});
  const int s = beam.GetButtonAreaWidth() + 1, m = 7;
  ASSERT_EQ(beam.GetMargin(), m);
  const struct {
    int nFirst, nTab, nPos;
  } positions[] = {{0, 0, s}, {0, 1, s + 47}, {0, 3, s + 47 + 57 + 67}, {2, 2, s}, {2, 4, s + 67 + 77}, {2, 0, s - 57 - 47}};
  for (const auto& c : positions) {
    beam.m_nFirstTab = c.nFirst;
    EXPECT_EQ(beam.GetTabPos(c.nTab), c.nPos) << c.nFirst << "/" << c.nTab;
  }
  const struct {
    int nFirst, x, nTab;
  } hits[] = {{0, s + 1, 0}, {0, s + 47, 0}, {0, s + 48, 1}, {0, s + 47 + 57 + 67 + 77 + 87, 4},
              {0, s + 47 + 57 + 67 + 77 + 88, -1}, {3, s + 1, 3}, {3, s + 78, 4}};
  for (const auto& c : hits) {
    beam.m_nFirstTab = c.nFirst;
    EXPECT_EQ(beam.TabFromPoint(c.x), c.nTab) << c.nFirst << "/" << c.x;
  }
  // Client width 260: from tab 0 the right ends are s+54, s+111, s+178, s+255, s+342.
  const struct {
    int nFirst, nLast;
  } lasts[] = {{0, 260 - s >= 255 ? 3 : 2}, {3, 4}, {4, 4}};
  for (const auto& c : lasts) {
    beam.m_nFirstTab = c.nFirst;
    EXPECT_EQ(beam.GetLastVisibleTab(), c.nLast) << c.nFirst;
  }
  beam.m_nFirstTab = 0;
}

TEST_F(TabBeamTest, WithOneTabBothButtonsAreDisabledAndNextChangesNothingWhenTheLastTabFits) {
  CGXTabBeam& beam = MakeBeam(400, {40});
  EXPECT_TRUE(beam.IsButtonDisabled(CGXTabBeam::btnPrev));
  EXPECT_TRUE(beam.IsButtonDisabled(CGXTabBeam::btnNext));
  beam.InsertTab(FALSE, "T1", NULL, FALSE, 40, 0);
  EXPECT_TRUE(beam.IsButtonDisabled(CGXTabBeam::btnNext));
  Press(beam.GetButtonAreaWidth() - 3);
  EXPECT_EQ(beam.GetFirstTab(), 0);
  EXPECT_EQ(beam.HitTestScrollButton(beam.GetButtonAreaWidth() - 3, 3, -1, FALSE), -1);
}

// Holding next: one scroll at the press, then one per repeat while the pointer stays on the
// button, the first repeat after 200 ms and each next one 20 ms sooner.
class CTabTimedBeam : public CGXTabBeam {
public:
  std::vector<DWORD> ticks;
  void ScrollTabs(int nButton) override {
    ticks.push_back(::GetTickCount());
    CGXTabBeam::ScrollTabs(nButton);
  }
};

CTabTimedBeam* g_pTabTimedBeam = NULL;
DWORD g_nTabTimedStart = 0, g_nTabTimedLimit = 0;
// Releases the button after four repeats, or once the case's time is up.
void CALLBACK TabWnd_ReleaseTheHeldButton(HWND hWnd, UINT, UINT_PTR id, DWORD) {
  if (g_pTabTimedBeam->ticks.size() >= 5 || ::GetTickCount() - g_nTabTimedStart >= g_nTabTimedLimit) {
    ::KillTimer(hWnd, id);
    ::PostMessageA(g_pTabTimedBeam->m_hWnd, WM_LBUTTONUP, 0, 0);
  }
}

TEST_F(TabBeamTest, HoldingNextScrollsOneTabPerRepeatWhileThePointerStaysOnIt) {
  m_frame.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "beam host", WS_POPUP | WS_VISIBLE, 100, 100, 300, 60, NULL,
                   NULL);
  CTabTimedBeam beam;
  beam.Create(WS_VISIBLE, CRect(0, 0, 1, 1), &m_frame, 5);
  beam.MoveWindow(0, 0, 200, beam.GetBeamHeight());
  for (int i = 0; i < 12; i++) beam.InsertTab(FALSE, "T", NULL, FALSE, 40, 0);
  beam.SetNotifyWnd(&m_frame);
  ::SetForegroundWindow(m_frame.m_hWnd);
  const CPoint pt(beam.GetButtonAreaWidth() - beam.GetBeamHeight() / 2, beam.GetBeamHeight() / 2);
  const struct {
    const char* name;
    CPoint ptPointer;
    size_t nScrolls;  // 0: at least five
    DWORD nLimitMs;
  } cases[] = {{"pointer stays on the button", pt, 0, 5000}, {"pointer moved off", CPoint(150, 40), 1, 450}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    beam.ticks.clear();
    beam.m_nFirstTab = 0;
    CPoint ptScreen = c.ptPointer;
    beam.ClientToScreen(&ptScreen);
    ASSERT_TRUE(MoveCursorSettled(ptScreen.x, ptScreen.y));
    g_pTabTimedBeam = &beam;
    g_nTabTimedStart = ::GetTickCount();
    g_nTabTimedLimit = c.nLimitMs;
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 10, TabWnd_ReleaseTheHeldButton);
    ::SendMessageA(beam.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ::KillTimer(NULL, nTimer);
    g_pTabTimedBeam = NULL;
    EXPECT_EQ(beam.GetPressedButton(), -1);
    EXPECT_NE(::GetCapture(), beam.m_hWnd);
    ASSERT_FALSE(beam.ticks.empty());
    EXPECT_LE(beam.ticks[0] - g_nTabTimedStart, 20u);  // the press itself scrolls once
    EXPECT_EQ(beam.GetFirstTab(), (int)beam.ticks.size());
    if (c.nScrolls != 0) {
      EXPECT_EQ(beam.ticks.size(), c.nScrolls);
      continue;
    }
    ASSERT_GE(beam.ticks.size(), 5u);
    const DWORD expected[] = {200, 180, 160, 140};
    for (int i = 0; i < 4; i++) {
      const DWORD d = beam.ticks[i + 1] - beam.ticks[i];
      // Never sooner than the schedule (16 ms: the tick count's step); later only by the load
      // of the machine.
      EXPECT_GE(d + 16, expected[i]) << i;
      EXPECT_LE(d, expected[i] + 150) << i;
    }
  }
  beam.DestroyWindow();
}

TEST_F(TabBeamTest, CtrlAndShiftMarkTabsAndAPlainClickOnAnUnmarkedTabClearsThem) {
  CGXTabBeam& beam = MakeBeam(600, {40, 40, 40, 40, 40});
  auto xOf = [&](int nTab) { return beam.GetTabPos(nTab) + 20; };
  Press(xOf(1));
  ASSERT_EQ(beam.GetCurSel(), 1);
  Press(xOf(3), MK_CONTROL);
  EXPECT_EQ(beam.GetCurSel(), 1);
  EXPECT_EQ(Marks(), (std::vector<int>{3}));
  Press(xOf(3), MK_CONTROL);
  EXPECT_EQ(Marks(), (std::vector<int>{}));
  Press(xOf(4), MK_SHIFT);
  EXPECT_EQ(Marks(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(beam.GetCurSel(), 1);
  // A plain click on a marked tab keeps the marks; on an unmarked one clears them.
  Press(xOf(3));
  EXPECT_EQ(beam.GetCurSel(), 3);
  EXPECT_EQ(Marks(), (std::vector<int>{2, 3, 4}));
  Press(xOf(0));
  EXPECT_EQ(beam.GetCurSel(), 0);
  EXPECT_EQ(Marks(), (std::vector<int>{}));
}

TEST_F(TabBeamTest, DeletingTabsKeepsTheCurrentIndexOnATab) {
  CGXTabBeam& beam = MakeBeam(600, {40, 40, 40});
  beam.m_nCurrent = 2;
  beam.DeleteTab(0);
  EXPECT_EQ(beam.GetCurSel(), 1);
  beam.DeleteTab(1);
  EXPECT_EQ(beam.GetCurSel(), 0);
  beam.DeleteTab(0);
  EXPECT_EQ(beam.GetCurSel(), -1);
  bool bThrown = false;
  try {
    beam.DeleteTab(0);
  } catch (CInvalidArgException* e) {
    bThrown = true;
    e->Delete();
  }
  EXPECT_TRUE(bThrown);
}

}  // namespace

// ---- pictures of the beam (classic look, pinned fonts) ---------------------------------------

namespace {

HTHEME WINAPI TabFake_OpenTheme(HWND, LPCWSTR pszClass) {
  return (HTHEME)(INT_PTR)(lstrcmpW(pszClass, L"HEADER") == 0 ? 0x11 : 0x22);
}
HRESULT WINAPI TabFake_CloseTheme(HTHEME) { return S_OK; }
BOOL WINAPI TabFake_True() { return TRUE; }
// Themed parts show as flat colours: header background light blue, a current or hot header
// item orange, buttons grey by state.
HRESULT WINAPI TabFake_DrawBackground(HTHEME hTheme, HDC hDC, int, int nState, const RECT* pRect, const RECT*) {
  COLORREF clr;
  if ((INT_PTR)hTheme == 0x11)
    clr = nState == 1 ? RGB(200, 225, 255) : RGB(255, 190, 120);
  else
    clr = nState == 4 ? RGB(150, 150, 150) : nState == 3 ? RGB(90, 90, 90) : RGB(215, 215, 215);
  HBRUSH hbr = ::CreateSolidBrush(clr);
  ::FillRect(hDC, pRect, hbr);
  ::DeleteObject(hbr);
  return S_OK;
}
template <typename F>
FARPROC TabFake_AsProc(F f) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(f));
}

class TabBeamPictureTest : public TabBeamTest {
protected:
  CGXTabBeam& MakeLabelledBeam(int nTabs, int nCurrent) {
    MakeBeam(320, {});
    static const char* const labels[] = {"Orders", "Jobs", "Stock", "Lots", "Shifts", "Items", "Calendars"};
    for (int i = 0; i < nTabs; i++) m_beam.InsertTab(FALSE, labels[i % 7], NULL, FALSE, -1, 0);
    m_beam.m_nCurrent = nCurrent;
    return m_beam;
  }
  ::testing::AssertionResult Matches(const char* name) {
    m_beam.Invalidate();
    QvImage image;
    if (!QvDrawWindow(m_beam.m_hWnd, image, true)) return ::testing::AssertionFailure() << "no picture";
    return QvMatchesGolden(image, QvWindowsPath(std::string(QV_GRID_TEST_DATA) + "/golden/" + name), 8, 4);
  }
};

TEST_F(TabBeamPictureTest, OneTabWithGreyButtons) {
  MakeLabelledBeam(1, 0);
  EXPECT_TRUE(Matches("tabbeam_one_tab.bmp"));
}

TEST_F(TabBeamPictureTest, FiveTabsWithTheCurrentOneInTheMiddleOnTopBoldAndOpen) {
  MakeLabelledBeam(5, 2);
  EXPECT_TRUE(Matches("tabbeam_five_current_middle.bmp"));
}

TEST_F(TabBeamPictureTest, MarkedTabsInTheWindowColour) {
  MakeLabelledBeam(5, 0);
  m_beam.GetTabInfo(2).bSel = TRUE;
  m_beam.GetTabInfo(3).bSel = TRUE;
  EXPECT_TRUE(Matches("tabbeam_marked.bmp"));
}

TEST_F(TabBeamPictureTest, APressedNextButton) {
  MakeLabelledBeam(7, 0);
  ASSERT_FALSE(m_beam.IsButtonDisabled(CGXTabBeam::btnNext));
  m_beam.m_nPressedButton = CGXTabBeam::btnNext;
  m_beam.m_bButtonPressed = TRUE;
  EXPECT_TRUE(Matches("tabbeam_pressed_next.bmp"));
  m_beam.m_bButtonPressed = FALSE;
}

TEST_F(TabBeamPictureTest, TheThemedLookThroughTheBinding) {
  FARPROC table[SEC_TFN_COUNT] = {};
  table[SEC_TFN_IsThemeActive] = TabFake_AsProc(&TabFake_True);
  table[SEC_TFN_IsAppThemed] = TabFake_AsProc(&TabFake_True);
  table[SEC_TFN_OpenThemeData] = TabFake_AsProc(&TabFake_OpenTheme);
  table[SEC_TFN_CloseThemeData] = TabFake_AsProc(&TabFake_CloseTheme);
  table[SEC_TFN_DrawThemeBackground] = TabFake_AsProc(&TabFake_DrawBackground);
  SECSetThemeTableForTest(table, TRUE);
  ASSERT_TRUE(GXTabThemesInUse());
  MakeLabelledBeam(7, 1);
  // The pointer makes a tab hot (never the current one) and leaving the beam clears it.
  const auto xOf = [&](int nTab) { return m_beam.GetTabPos(nTab) + m_beam.GetMargin() + 3; };
  ::SendMessageA(m_beam.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(xOf(1), 4));
  EXPECT_FALSE(m_beam.GetTabInfo(1).bHot);
  ::SendMessageA(m_beam.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(xOf(3), 4));
  EXPECT_TRUE(m_beam.GetTabInfo(3).bHot);
  ::SendMessageA(m_beam.m_hWnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(m_beam.GetTabInfo(3).bHot);
  m_beam.GetTabInfo(3).bHot = TRUE;
  EXPECT_TRUE(Matches("tabbeam_themed.bmp"));
  SECSetThemeTableForTest(NULL, FALSE);
}

}  // namespace
