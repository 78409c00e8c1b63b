// ChartViewTests.cpp - the chart view in a test frame: page layouts and tiling over printer
// pages, the page setup dialogs in both units, the clipboard copy and the BMP and JPEG
// exports read back with the image classes.
#include <afxext.h>

#include <string>
#include <vector>

#include "ChartDrawSupport.h"
#include "ChartTestSupport.h"
#include "SECComDoc.h"
#include "SECImage.h"
#include "SRGPageSetup.h"
#include "SRGraphDisplay.h"
#include "SRGraphRes.h"
#include "SRGraphView.h"
#include "WinPump.h"

namespace {

using OpenView = SRGraphView;

// A frame with a chart view as its only pane, showing the program's radar.
struct ViewFrame {
  ViewFrame() {
    frame = new CFrameWnd;
    frame->Create(NULL, "chart view", WS_OVERLAPPEDWINDOW, CRect(0, 0, 420, 340));
    view = new SRGraphView;
    view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, AFX_IDW_PANE_FIRST, NULL);
    SRGraph* g = view->GetGraph();
    SRGraphDisplay* d = new SRGraphDisplay;
    g->AddComponent(d);
    d->SetGraphKind(0x17, 0x0E);
    d->GetStyle()->m_nFlagsWord |= SRG_DISPLAY_FIXED_RANGE;
    d->SetMinimum(-10);
    d->SetMaximum(100);
    const double values[5] = {80, 60, 90, 40, 70};
    for (int i = 0; i < 5; i++) g->SetValue(i, 0, values[i], 0);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->UpdateWindow();
  }
  ~ViewFrame() { frame->DestroyWindow(); }
  SIZE Client() {
    RECT rc;
    view->GetClientRect(&rc);
    return {rc.right, rc.bottom};
  }
  CFrameWnd* frame;
  SRGraphView* view;
};

std::string TempFile(const char* name) { return ChartTempPath(name); }

}  // namespace

TEST(ChartView, CustomLayoutTilesOverThreePagesAndIsPutBack) {
  OpenView view;
  FakePrinter printer;
  view.GetPageLayout().m_nUseLayout = 1;
  view.GetPageLayout().m_nLayout = 13;
  view.GetPageLayout().m_dPageWidth = 20;
  view.GetPageLayout().m_dPageHeight = 5;
  SRGraph* g = view.GetGraph();
  g->m_nPlacement = 7;
  CPrintInfo info;
  // Preparing shows the print-to-file choice the dialog hid and asks for no page numbers
  // (a DC brought along, as for metafile printing, stands in for the dialog).
  const DWORD dwFlags = info.m_pPD->m_pd.Flags;
  info.m_pPD->m_pd.hDC = printer.DC()->m_hDC;
  EXPECT_TRUE(view.OnPreparePrinting(&info));
  info.m_pPD->m_pd.hDC = NULL;
  EXPECT_EQ((dwFlags ^ PD_HIDEPRINTTOFILE) | PD_NOPAGENUMS, info.m_pPD->m_pd.Flags);
  view.OnBeginPrinting(printer.DC(), &info);
  EXPECT_EQ(3, view.GetPageLayout().m_nPagesAcross);
  EXPECT_EQ(1, view.GetPageLayout().m_nPagesDown);
  EXPECT_EQ(3u, info.GetMaxPage());
  EXPECT_EQ(1u, info.m_nCurPage);
  const RECT expected = {150, 150, 150 + 12000, 150 + 3000};
  EXPECT_TRUE(::EqualRect(&expected, &g->m_rcFixed));
  EXPECT_EQ(0x22, g->m_nPlacement);
  info.m_nCurPage = 3;
  view.OnPrepareDC(printer.DC(), &info);
  POINT org;
  ::GetWindowOrgEx(printer.DC()->m_hDC, &org);
  EXPECT_EQ(9600, org.x);
  EXPECT_EQ(0, org.y);
  view.OnEndPrinting(printer.DC(), &info);
  EXPECT_EQ(0, g->m_nUseFixedRect);
  EXPECT_EQ(7, g->m_nPlacement);
}

TEST(ChartView, LayoutRectangles) {
  SRGraphView view;
  const struct {
    int nLayout, nHAlign, nVAlign;
    RECT rc;
  } cases[] = {
      {0, 1, 1, {0, 0, 320, 240}},
      {3, 1, 1, {0, 0, 1024, 768}},
      {4, 1, 1, {0, 0, 4660, 6715}},
      {10, 1, 1, {150, 150, 4650, 6450}},
      {11, 1, 3, {150, 600, 4650, 3150}},
      {12, 3, 1, {600, 150, 2250, 6450}},
      {14, 1, 1, {0, 0, 320, 240}},  // codes outside the table print at the smallest preset
      {-1, 1, 1, {0, 0, 320, 240}},
  };
  for (const auto& c : cases) {
    view.GetPageLayout().m_nLayout = c.nLayout;
    view.GetPageLayout().m_nHAlign = c.nHAlign;
    view.GetPageLayout().m_nVAlign = c.nVAlign;
    const RECT rc = view.GetPageLayout().LayoutRect(600, 600, 4800, 6600);
    EXPECT_TRUE(::EqualRect(&rc, &c.rc)) << c.nLayout << ": " << rc.left << "," << rc.top << "," << rc.right << ","
                                         << rc.bottom;
  }
}

TEST(ChartView, PageSetup2ShowsCentimetresOrInches) {
  struct OpenSetup2 : PageSetup2 {
    using PageSetup2::OnOK;
  } dlg;
  ASSERT_TRUE(dlg.Create(IDD_SRG_PAGE_SETUP2, NULL));
  auto shown = [&] {
    std::string out;
    const int ids[4] = {IDC_SRG_VMARGIN, IDC_SRG_HMARGIN, IDC_SRG_WIDTH, IDC_SRG_HEIGHT};
    CString s;
    for (int id : ids) {
      dlg.GetDlgItemText(id, s);
      out += std::string(s) + " ";
    }
    dlg.GetDlgItemText(IDC_SRG_UNIT_TEXT1, s);
    return out + std::string(s);
  };
  EXPECT_EQ("2.54 2.54 15.24 22.86 cm", shown());
  auto click = [&](int id) {
    dlg.CheckRadioButton(IDC_SRG_UNIT_INCH, IDC_SRG_UNIT_CM, id);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)dlg.GetDlgItem(id)->GetSafeHwnd());
  };
  click(IDC_SRG_UNIT_INCH);
  EXPECT_EQ("1 1 6 9 in", shown());
  click(IDC_SRG_UNIT_INCH);  // the unit already shown: nothing changes
  EXPECT_EQ("1 1 6 9 in", shown());
  click(IDC_SRG_UNIT_CM);
  EXPECT_EQ("2.54 2.54 15.24 22.86 cm", shown());
  dlg.SetDlgItemText(IDC_SRG_WIDTH, "25.4");
  dlg.OnOK();
  EXPECT_DOUBLE_EQ(10.0, dlg.m_dWidth);
  EXPECT_DOUBLE_EQ(1.0, dlg.m_dHMargin);
  EXPECT_FALSE(dlg.m_bInches);
  dlg.DestroyWindow();
}

TEST(ChartView, PageSetupEnablesItsChoicesWithTheLayoutBox) {
  PageSetup dlg;
  dlg.m_nLayout = 3;
  ASSERT_TRUE(dlg.Create(IDD_SRG_PAGE_SETUP, NULL));
  CComboBox* pList = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_SRG_LAYOUT_LIST));
  EXPECT_EQ(10, pList->GetCount());
  EXPECT_EQ(3, pList->GetCurSel());
  EXPECT_FALSE(pList->IsWindowEnabled());
  dlg.CheckDlgButton(IDC_SRG_USE_LAYOUT, BST_CHECKED);
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SRG_USE_LAYOUT, BN_CLICKED), 0);
  EXPECT_TRUE(pList->IsWindowEnabled());
  EXPECT_TRUE(dlg.GetDlgItem(IDC_SRG_HALIGN_RIGHT)->IsWindowEnabled());
  dlg.DestroyWindow();
}

TEST(ChartView, CopyPutsAClientSizedPictureOfTheChartOnTheClipboard) {
  ViewFrame f;
  const SIZE client = f.Client();
  f.view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
  ASSERT_TRUE(::OpenClipboard(NULL));
  HBITMAP hBitmap = (HBITMAP)::GetClipboardData(CF_BITMAP);
  ASSERT_TRUE(hBitmap != NULL);
  BITMAP bm;
  ::GetObjectA(hBitmap, sizeof(bm), &bm);
  EXPECT_EQ(client.cx, bm.bmWidth);
  EXPECT_EQ(client.cy, bm.bmHeight);
  HDC hMem = ::CreateCompatibleDC(NULL);
  HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
  QvImage copied;
  QvCaptureDC(hMem, 0, 0, bm.bmWidth, bm.bmHeight, copied);
  ::SelectObject(hMem, hOld);
  ::DeleteDC(hMem);
  ::CloseClipboard();
  QvImage shown;
  ASSERT_TRUE(QvDrawWindow(f.view->GetSafeHwnd(), shown, true));
  int nDiff = 0;
  for (int y = 0; y < shown.height; y += 7)
    for (int x = 0; x < shown.width; x += 7) nDiff += shown.At(x, y) != copied.At(x, y);
  EXPECT_EQ(0, nDiff);
}

TEST(ChartView, BmpAndJpegExportsDecodeAtClientSize) {
  ViewFrame f;
  const SIZE client = f.Client();
  const std::string bmp = TempFile("chart-view.bmp"), jpg = TempFile("chart-view.jpg");
  ::DeleteFileA(bmp.c_str());
  ::DeleteFileA(jpg.c_str());
  ASSERT_TRUE(f.view->SaveAsBmp(bmp.c_str()));
  ASSERT_TRUE(f.view->SaveAsJpeg(jpg.c_str()));
  talvoro::foundation::SECDib dib;
  ASSERT_TRUE(dib.LoadImage(bmp.c_str()));
  EXPECT_EQ(client.cx, dib.GetWidth());
  EXPECT_EQ(client.cy, dib.GetHeight());
  talvoro::foundation::SECJpeg jpeg;
  ASSERT_TRUE(jpeg.LoadImage(jpg.c_str()));
  EXPECT_EQ(client.cx, jpeg.GetWidth());
  EXPECT_EQ(client.cy, jpeg.GetHeight());
  // A save that cannot write is reported, not taken for done.
  const std::string bad = TempFile("no-such-folder\\chart.bmp");
  int nBoxes = 0;
  void* pPrev = NULL;
  AFX_PROMPT_HOOK pfnOld = AfxSetPromptHook(
      [](const AFX_PROMPT&, void* pContext) -> int {
        ++*static_cast<int*>(pContext);
        return IDOK;
      },
      &nBoxes, &pPrev);
  EXPECT_FALSE(f.view->SaveAsBmp(bad.c_str()));
  AfxSetPromptHook(pfnOld, pPrev);
  EXPECT_EQ(1, nBoxes);
}

// The read-out: a mouse resting on a bar shows its index, group and value after the delay;
// a move to the same place changes nothing, a move elsewhere hides the tip.
TEST(ChartView, ReadoutTipShowsTheValueUnderARestingMouse) {
  ViewFrame f;
  SRGraph* g = f.view->GetGraph();
  SRGraphDisplay* d = static_cast<SRGraphDisplay*>(g->FindComponent(0, SRG_TYPE_DISPLAY));
  ASSERT_TRUE(d != NULL);
  d->SetGraphKind(0x03, 0x02);
  d->SetMaximum(20);
  d->SetMinimum(0);
  const double values[3] = {10, 20, 12.5};
  for (int i = 0; i < 5; i++) g->SetValue(i, 0, i < 3 ? values[i] : 5, 0);
  f.view->SetTipDelay(30);
  f.view->Invalidate();
  f.view->UpdateWindow();
  // The middle of the points that answer for index 2 of group 0.
  long sx = 0, sy = 0, n = 0;
  for (int y = 0; y < 300; y += 3)
    for (int x = 0; x < 400; x += 3) {
      SRGraphFeedback* p = g->HitTest(x, y);
      if (p != NULL && p->GetGroup() == 0 && p->GetIndex() == 2) sx += x, sy += y, n++;
    }
  ASSERT_GT(n, 0);
  const LPARAM at = MAKELPARAM(sx / n, sy / n);
  // The real pointer goes there too: a move the display reports for it elsewhere would restart
  // the readout away from the point.
  PostMouseAtPointer(f.view->GetSafeHwnd(), WM_MOUSEMOVE, 0, sx / n, sy / n);
  EXPECT_TRUE(PumpUntil([&] { return f.view->GetTip().IsShown() != FALSE; }));
  EXPECT_EQ(CString("Index=2 Group=0 Value=12.50"), f.view->GetTip().GetText());
  f.view->SendMessage(WM_MOUSEMOVE, 0, at);  // the same place: the tip stays
  EXPECT_TRUE(f.view->GetTip().IsShown());
  f.view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));  // elsewhere: hidden, nothing under it
  EXPECT_FALSE(f.view->GetTip().IsShown());
}

namespace {

// The middle of the points that answer for an index of group 0.
POINT ViewPointOf(SRGraph* g, int nIndex) {
  long sx = 0, sy = 0, n = 0;
  for (int y = 0; y < 300; y += 3)
    for (int x = 0; x < 400; x += 3) {
      SRGraphFeedback* p = g->HitTest(x, y);
      if (p != NULL && p->GetGroup() == 0 && p->GetIndex() == nIndex) sx += x, sy += y, n++;
    }
  return n > 0 ? POINT{sx / n, sy / n} : POINT{-1, -1};
}

// Answers the zoom question (template 21564) without showing it, counting the questions.
struct ZoomAnswers {
  explicit ZoomAnswers(int nAnswer) : nAnswer(nAnswer) {
    pfnOld = AfxSetPromptHook(
        [](const AFX_PROMPT& prompt, void* pContext) -> int {
          ZoomAnswers* self = static_cast<ZoomAnswers*>(pContext);
          if (prompt.nKind == AFX_PROMPT_DIALOG && prompt.nIDTemplate == IDD_SRG_SELECT_QUERY) self->nAsked++;
          return self->nAnswer;
        },
        this, &pPrev);
  }
  ~ZoomAnswers() { AfxSetPromptHook(pfnOld, pPrev); }
  int nAnswer, nAsked = 0;
  AFX_PROMPT_HOOK pfnOld;
  void* pPrev = NULL;
};

void ViewDrag(CWnd* view, POINT a, std::initializer_list<POINT> moves, POINT b) {
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
  for (POINT m : moves) view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(m.x, m.y));
  view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
  view->UpdateWindow();
}

}  // namespace

// Rubber-band zoom over the indexes of a bar chart, and its undo by both commands.
TEST(ChartView, BandZoomsTheIndexesAndTheCommandsUndoIt) {
  ViewFrame f;
  SRGraph* g = f.view->GetGraph();
  SRGraphDisplay* d = static_cast<SRGraphDisplay*>(g->FindComponent(0, SRG_TYPE_DISPLAY));
  d->SetGraphKind(0x03, 0x02);
  for (int i = 0; i < 6; i++) g->SetValue(i, 0, 10 + 7 * i, 0);
  f.view->SetDragEnabled(0);
  f.view->Invalidate();
  f.view->UpdateWindow();
  QvImage before;
  ASSERT_TRUE(QvDrawWindow(f.view->GetSafeHwnd(), before, true));
  const POINT p1 = ViewPointOf(g, 1), p2 = ViewPointOf(g, 2), p3 = ViewPointOf(g, 3), p4 = ViewPointOf(g, 4);
  ASSERT_GE(p1.x, 0);
  ASSERT_GE(p4.x, 0);
  SRGraphView* zv = f.view;
  int r[4];
  {  // bars have an index and a group axis: the question is asked, and Cancel zooms nothing
    ZoomAnswers cancel(IDCANCEL);
    ViewDrag(f.view, p1, {p3}, p3);
    EXPECT_EQ(1, cancel.nAsked);
    EXPECT_TRUE(zv->GetZoomStack().IsEmpty());
  }
  ZoomAnswers answers(IDOK);  // choice 0: the index axis only
  // A band back to its start zooms nothing.
  ViewDrag(f.view, p1, {p3, p1}, p1);
  EXPECT_TRUE(zv->GetZoomStack().IsEmpty());
  // One zoom, then 53506: the display as it was, to the pixel.
  ViewDrag(f.view, p1, {p2, p3}, p3);
  d->GetDataRange(r);
  EXPECT_EQ(1, r[0]);
  EXPECT_EQ(3, r[1]);
  EXPECT_EQ(-1, r[3]);  // the group axis stays
  f.view->SendMessage(WM_COMMAND, ID_SRG_UNZOOM);
  f.view->UpdateWindow();
  d->GetDataRange(r);
  EXPECT_EQ(-1, r[0]);
  EXPECT_EQ(-1, r[1]);
  QvImage after;
  ASSERT_TRUE(QvDrawWindow(f.view->GetSafeHwnd(), after, true));
  EXPECT_TRUE(before.pixels == after.pixels);
  // Two zooms, then 53500: the first state back and nothing left to undo.
  ViewDrag(f.view, p1, {p4}, p4);
  const POINT q1 = ViewPointOf(g, 2), q2 = ViewPointOf(g, 3);
  ASSERT_GE(q1.x, 0);
  ViewDrag(f.view, q1, {q2}, q2);
  d->GetDataRange(r);
  EXPECT_EQ(2, r[0]);
  EXPECT_EQ(3, r[1]);
  EXPECT_EQ(2, zv->GetZoomStack().GetCount());
  f.view->SendMessage(WM_COMMAND, ID_SRG_UNZOOM_ALL);
  d->GetDataRange(r);
  EXPECT_EQ(-1, r[0]);
  EXPECT_EQ(-1, r[1]);
  EXPECT_TRUE(zv->GetZoomStack().IsEmpty());
}

namespace {

// A command-text document that records what reaches it.
class RecordingComDoc : public SECComDoc {
public:
  int nRequests = 0;
  std::vector<SECDragNotice> notices;
  bool bEcho = false;
  int nEchoAnswer = -1;
  int OnPartnerRequest() override {
    nRequests++;
    return 0;
  }
  int OnPartnerData(int nCode, void* pData) override {
    if (nCode == SEC_NOTIFY_VALUE_DRAGGED && pData != NULL) notices.push_back(*static_cast<SECDragNotice*>(pData));
    if (bEcho) {  // answer the sender through the same link
      for (POSITION pos = GetFirstClientPosition(); pos != NULL;) nEchoAnswer = GetNextClient(pos)->OnPartnerMessage(3, nCode, pData);
    }
    return 0;
  }
};

}  // namespace

TEST(ChartComDoc, CommandTextsEchoesAndGonePartners) {
  struct Case {
    const char* text;
    int nRequests;
  } cases[] = {{"SEC++ 1", 1}, {"SEC++ 2", 0}, {"SEC++ x", 0}, {"SEC++  1 ", 1}};
  for (const Case& c : cases) {
    RecordingComDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument(c.text)) << c.text;
    EXPECT_EQ(c.nRequests, doc.nRequests) << c.text;
  }
  EXPECT_TRUE(SECComDoc::IsCommandText("SEC++ 1"));
  EXPECT_FALSE(SECComDoc::IsCommandText("SEC++"));  // the prefix without its blank is a path
  // A partner that answers back while the sender is busy gets 1, undispatched.
  RecordingComDoc* partner = new RecordingComDoc;
  RecordingComDoc client;
  client.SetPartner(partner);
  partner->AddClient(&client);
  partner->bEcho = true;
  int pair[2] = {2, 1};
  EXPECT_EQ(0, client.NotifyPartner(SEC_NOTIFY_VALUE_DRAGGED, pair));
  EXPECT_EQ(1, partner->nEchoAnswer);
  EXPECT_EQ(1, partner->OnPartnerMessage(0, 0, NULL));  // ping
  EXPECT_EQ(0, SECComDoc().NotifyPartner(3, NULL));      // no partner
  // Destroying the partner clears the client's partner; destroying a client leaves the list.
  delete partner;
  EXPECT_TRUE(client.GetPartner() == NULL);
  RecordingComDoc hub;
  {
    RecordingComDoc leaf;
    leaf.SetPartner(&hub);
    hub.AddClient(&leaf);
    EXPECT_EQ(1, hub.GetClientCount());
  }
  EXPECT_EQ(0, hub.GetClientCount());
}

// Dragging index 0 of group 1 writes the value under the mouse and the view's document tells
// its partner the 1-based group and index with the value.
TEST(ChartView, DraggingAValueTellsTheDocument) {
  RecordingComDoc partner;
  SECComDoc doc;
  doc.SetPartner(&partner);
  partner.AddClient(&doc);
  ViewFrame f;
  doc.AddView(f.view);
  SRGraph* g = f.view->GetGraph();
  SRGraphDisplay* d = static_cast<SRGraphDisplay*>(g->FindComponent(0, SRG_TYPE_DISPLAY));
  d->SetGraphKind(0x03, 0x02);
  for (int i = 0; i < 3; i++) {
    g->SetValue(i, 0, 40, 0);
    g->SetValue(i, 1, 30, 0);
  }
  f.view->Invalidate();
  f.view->UpdateWindow();
  long sx = 0, sy = 0, n = 0;
  for (int y = 0; y < 300; y += 3)
    for (int x = 0; x < 400; x += 3) {
      SRGraphFeedback* p = g->HitTest(x, y);
      if (p != NULL && p->GetGroup() == 1 && p->GetIndex() == 0) sx += x, sy += y, n++;
    }
  ASSERT_GT(n, 0);
  const POINT a = {sx / n, sy / n};
  f.view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
  f.view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(a.x, a.y - 40));
  f.view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(a.x, a.y - 40));
  ASSERT_FALSE(partner.notices.empty());
  const SECDragNotice& last = partner.notices.back();
  EXPECT_EQ(2, last.nGroup);
  EXPECT_EQ(1, last.nIndex);
  const double v = g->GetGroup(1, 0)->GetAt(0, 0)->GetValue(0);
  EXPECT_GT(v, 30.0);
  EXPECT_EQ(v, last.dValue);
  doc.RemoveView(f.view);
}
