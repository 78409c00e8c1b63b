// WorkbookTests.cpp - the workbook's sheet tab row with show tabs switched on: tab width,
// hidden sheets, activation by clicking tabs, shortened labels with their tool tips, and
// golden pictures of the row in the classic and the flat gradient look.
#include <gtest/gtest.h>

#include <QvTestImage.h>
#include <WinPump.h>

#include "FrameKitTestUtil.h"
#include "SECDrawStyle.h"
#include "SECWorkbookWnd.h"
#include "TabTestHost.h"

namespace {
const UINT kSheetResource = 104;  // the sheets' icon

// Each test makes its own book. m_pBook stays NULL until then, and TearDown closes whatever book
// the test left open.
class WorkbookTest : public ::testing::Test {
protected:
  // The picture tests choose other draw styles, so style 1 is set again before every test.
  void SetUp() override { SetDrawStyle(1); }
  void TearDown() override {
    CloseBook();
    PumpWaiting();
  }
  // The frame deletes itself with its window.
  void CloseBook() {
    if (m_pBook != NULL) m_pBook->DestroyWindow();
    // Resetting the pointer lets TearDown call this again after a test has closed its book itself.
    m_pBook = NULL;
  }
  void MakeBook(int cx, int cy) {
    m_pBook = new SECWorkbookWnd;
    ASSERT_TRUE(m_pBook->Create(NULL, "Workbook", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(20, 20, 20 + cx, 20 + cy)));
    m_pBook->ShowTabs(TRUE);
  }
  // The new sheet is left active, so the sheet added last is the active one. Callers must check
  // for NULL, which reports a failed load.
  SECWorksheetWnd* AddSheet(const char* title) {
    SECWorksheetWnd* pSheet = new SECWorksheetWnd;
    if (!pSheet->LoadFrame(kSheetResource, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, m_pBook)) return NULL;
    pSheet->SetWindowText(title);
    pSheet->MDIActivate();
    PumpWaiting();
    return pSheet;
  }
  CRect MDIRect() {
    CRect rc;
    ::GetWindowRect(m_pBook->m_hWndMDIClient, &rc);
    m_pBook->ScreenToClient(&rc);
    return rc;
  }
  // The result is in the book's client coordinates, as the mouse messages and OnToolHitTest take
  // them.
  CPoint TabMiddle(SECWorksheetWnd* pSheet) {
    POINT p[7];
    int n;
    m_pBook->GetTabPolygon(pSheet, p, n);
    return CPoint((p[0].x + p[5].x) / 2, (p[0].y + p[2].y) / 2);
  }
  // The messages go straight to the book's window, so neither the real cursor nor the input queue
  // plays a part.
  void ClickTab(SECWorksheetWnd* pSheet) {
    const CPoint pt = TabMiddle(pSheet);
    m_pBook->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    m_pBook->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    PumpWaiting();
  }
  SECWorkbookWnd* m_pBook = NULL;
};

TEST_F(WorkbookTest, WithOneSheetTheTabIsAtMost90AndTheClientWidthPlus5) {
  const struct {
    int cx;
  } cases[] = {{600}, {70}};
  // At 600 the limit of 90 applies. At 70 the MDI client is at most 70 wide, so the tab may be at
  // most 75.
  for (const auto& k : cases) {
    MakeBook(k.cx, 300);
    SECWorksheetWnd* pSheet = AddSheet("Plan");
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(m_pBook->m_nTabWidth, std::min(90, MDIRect().Width() + 5));
    // The room for the row lies under the client.
    CRect rcFrame;
    m_pBook->GetClientRect(&rcFrame);
    EXPECT_GE(rcFrame.bottom - MDIRect().bottom, 23 + 4);
    // MakeBook overwrites m_pBook, so the first book must be closed before the next round.
    CloseBook();
  }
}

TEST_F(WorkbookTest, HiddenSheetsTakeNoPlaceAndClicksActivateOtherSheets) {
  MakeBook(600, 300);
  SECWorksheetWnd* pA = AddSheet("A");
  SECWorksheetWnd* pB = AddSheet("B");
  SECWorksheetWnd* pC = AddSheet("C");
  ASSERT_TRUE(pA && pB && pC);
  EXPECT_EQ(pC->m_nPosition, 2);
  // AddSheet left C active. Activating A makes C's tab an inactive one for the measurements, and A
  // the active tab for the first click.
  pA->MDIActivate();
  PumpWaiting();
  const int w = m_pBook->m_nTabWidth;
  POINT p[7];
  int n;
  m_pBook->GetTabPolygon(pC, p, n);
  EXPECT_EQ(p[0].x, MDIRect().left + 2 * w);
  // The width w is not read again: hiding B must move C's tab left by one whole tab, from 2 * w to
  // w, without changing the width.
  pB->ShowWindow(SW_HIDE);
  m_pBook->GetTabPolygon(pC, p, n);
  EXPECT_EQ(p[0].x, MDIRect().left + w);
  pB->ShowWindow(SW_SHOW);

  // The active sheet's tab: nothing; another tab: its sheet.
  ClickTab(pA);
  EXPECT_EQ(m_pBook->MDIGetActive(), pA);
  ClickTab(pC);
  EXPECT_EQ(m_pBook->MDIGetActive(), pC);
  EXPECT_FALSE(pC->m_bPressed);
  ClickTab(pB);
  EXPECT_EQ(m_pBook->MDIGetActive(), pB);
  // Positions follow removals.
  pA->MDIDestroy();
  PumpWaiting();
  EXPECT_EQ(m_pBook->GetWorksheetCount(), 2);
  // With A gone, B moves from position 1 to 0 and C from 2 to 1.
  EXPECT_EQ(pB->m_nPosition, 0);
  EXPECT_EQ(pC->m_nPosition, 1);
  // Two sheets are left, so index 5 is out of range. MFC throws its exceptions by pointer, hence
  // the pointer type.
  EXPECT_THROW(m_pBook->GetWorksheet(5), CInvalidArgException*);
}

TEST_F(WorkbookTest, ALabelThatDoesNotFitEndsInDotsAndHasAToolTip) {
  MakeBook(600, 300);
  SECWorksheetWnd* pLong = AddSheet("Machining centre schedule for week 12");
  SECWorksheetWnd* pShort = AddSheet("Plan");
  ASSERT_TRUE(pLong && pShort);
  CClientDC dc(m_pBook);
  const CString strShown = m_pBook->GetShownLabel(&dc, pLong);
  EXPECT_EQ(strShown.Right(3), "...");
  // The full title has 37 characters, so the shown text, dots included, may not be longer than the
  // title.
  EXPECT_LT(strShown.GetLength(), 38);
  EXPECT_FALSE(m_pBook->IsTabLabelVisible(pLong));
  EXPECT_TRUE(m_pBook->IsTabLabelVisible(pShort));
  TOOLINFOA ti = {};
  ti.cbSize = sizeof(ti);
  ASSERT_EQ(m_pBook->OnToolHitTest(TabMiddle(pLong), &ti), 1);
  EXPECT_STREQ(ti.lpszText, "Machining centre schedule for week 12");
  // The hit test hands over a malloc'ed copy of the text, as MFC expects, and the caller frees it.
  free(ti.lpszText);
  EXPECT_EQ(m_pBook->OnToolHitTest(TabMiddle(pShort), NULL), -1);
  // Moving over the tab gives the frame's tool tip that text.
  const CPoint pt = TabMiddle(pLong);
  m_pBook->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
  ASSERT_NE(m_pBook->GetToolTip(), nullptr);
  char szText[128] = "";
  TOOLINFOA tiGot = {};
  tiGot.cbSize = sizeof(tiGot);
  // Enumerating tool 0 fills in the window and id by which the text request below finds the tool.
  ASSERT_TRUE(::SendMessageA(m_pBook->GetToolTip()->m_hWnd, TTM_ENUMTOOLSA, 0, (LPARAM)&tiGot));
  tiGot.lpszText = szText;
  ::SendMessageA(m_pBook->GetToolTip()->m_hWnd, TTM_GETTEXTA, sizeof(szText), (LPARAM)&tiGot);
  EXPECT_STREQ(szText, "Machining centre schedule for week 12");
}

// The name becomes the test's suffix, so it must be unique and use only letters, digits or
// underscores.
struct RowPicture {
  const char* name;
  int nDrawStyle;
  int bFlat;
  const char* golden;
};

class WorkbookPicture : public WorkbookTest, public ::testing::WithParamInterface<RowPicture> {};

TEST_P(WorkbookPicture, TheTabRowLooksAsItsLook) {
  SetDrawStyle(GetParam().nDrawStyle);
  // MakeBook is not used here because the look is set before the window is created.
  m_pBook = new SECWorkbookWnd;
  m_pBook->m_bFlatLook = GetParam().bFlat;
  ASSERT_TRUE(m_pBook->Create(NULL, "Workbook", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(20, 20, 440, 220)));
  m_pBook->ShowTabs(TRUE);
  SECWorksheetWnd* pA = AddSheet("Orders");
  SECWorksheetWnd* pB = AddSheet("Machining centre schedule");
  ASSERT_TRUE(AddSheet("Stock") && pA && pB);
  // The middle sheet is made active, so the picture shows an active tab with a neighbour on each
  // side.
  pB->MDIActivate();
  PumpWaiting();
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(m_pBook->m_hWnd, image, true));
  // The row and the client's lower border only: the MDI children above are not the row's.
  const int yTop = MDIRect().bottom - 8;
  QvImage row;
  row.width = image.width;
  row.height = image.height - yTop;
  // Pixels lie row after row from the top, so skipping yTop full rows leaves the lower strip. With
  // yTop 165 and width 420, 69300 pixels are skipped.
  row.pixels.assign(image.pixels.begin() + (size_t)yTop * image.width, image.pixels.end());
  EXPECT_TRUE(QvMatchesGolden(row, FixturePath(GetParam().golden), 2));
}

INSTANTIATE_TEST_SUITE_P(Looks, WorkbookPicture,
                         ::testing::Values(RowPicture{"Classic", 1, 0, "golden/workbook_tab_row_classic.bmp"},
                                           RowPicture{"FlatGradient", 3, 1, "golden/workbook_tab_row_flat_gradient.bmp"}),
                         [](const ::testing::TestParamInfo<RowPicture>& info) { return info.param.name; });
}  // namespace
