// The shortcut icon list: its forced styles, the gaps between items, the arrow buttons and
// their repeat, clicks reported without selecting, the start of a drag, drops through the
// drop target (places, image index, data of another process) and a real drag inside the
// list; a golden picture with hot and pressed items.
#include <gtest/gtest.h>

#include <QvTestImage.h>
#include <WinPump.h>

#include "ListTestDlg.h"
#include "ShortcutTestDlg.h"

using listtest::Post;
using listtest::Pump;
using namespace sctest;

namespace {

class ShortcutListTest : public ::testing::Test {
protected:
  CShortcutTestDlg dlg;
  CTestShortcutList list;
  CImageList images;
  HWND hList = NULL;

  void SetUp() override {
    ::SetCursorPos(1200, 1000);
    ASSERT_TRUE(dlg.Create(IDD_SHORTCUT_TEST, NULL));
    dlg.ShowWindow(SW_SHOW);
    // Created without the list styles the control insists on.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(200, 4, 320, 304), &dlg, 300));
    hList = list.GetSafeHwnd();
    ASSERT_TRUE(listtest::MakeSquareImages(images, 32, 3));
    list.SetImageList(&images, 0);
    Pump();
  }
  void TearDown() override {
    CTestShortcutList::s_bRealTimer = false;
    if (::GetCapture() != NULL) ::ReleaseCapture();
    list.DestroyWindow();
    dlg.DestroyWindow();
    Pump();
  }
  void Fill(int n) {
    for (int i = 0; i < n; ++i) {
      CString s;
      s.Format("項目%d", i);
      list.InsertItem(i, s, i % 3);
    }
    list.RecalcLayout();
    Pump();
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> v;
    for (int i = 0; i < list.GetItemCount(); ++i) v.push_back((LPCSTR)list.GetItemTextString(i, 0));
    return v;
  }
  CRect Cell(int i) {
    CRect rc;
    EXPECT_TRUE(list.GetItemRect(i, rc, 0));
    return rc;
  }
  CPoint IconPoint(int i) {
    CRect rc;
    EXPECT_TRUE(list.GetItemRect(i, rc, 1));
    return rc.CenterPoint();
  }
  CPoint Screen(CPoint pt) {
    list.ClientToScreen(&pt);
    return pt;
  }
  // The drag block of an item of this list, as a drag of it would carry.
  void DragDataOf(int nItem, COleDataSource& src) {
    LVITEMA lvi;
    memset(&lvi, 0, sizeof(lvi));
    lvi.iItem = nItem;
    ASSERT_TRUE(list.SECShortcutListCtrl::PrepareDragData(&src, &lvi));
  }
  // Enter, move over and drop at a client point through the drop target, as ole32 does.
  DWORD DropAt(COleDataSource& src, CPoint pt, DWORD* pOverEffect = NULL) {
    IDropTarget* pTarget = list.GetDropTarget()->GetInterface();
    const CPoint s = Screen(pt);
    const POINTL ptl = {s.x, s.y};
    DWORD dwEffect = DROPEFFECT_MOVE;
    EXPECT_EQ(pTarget->DragEnter(src.GetInterface(), MK_LBUTTON, ptl, &dwEffect), S_OK);
    dwEffect = DROPEFFECT_MOVE;
    pTarget->DragOver(MK_LBUTTON, ptl, &dwEffect);
    if (pOverEffect != NULL) *pOverEffect = dwEffect;
    dwEffect = DROPEFFECT_MOVE;
    pTarget->Drop(src.GetInterface(), 0, ptl, &dwEffect);
    return dwEffect;
  }
};

TEST_F(ShortcutListTest, HasItsListStylesEvenWhenCreatedWithout) {
  EXPECT_EQ(list.GetListStyle() & 0x2040, 0x2040u);
  EXPECT_TRUE(list.GetListStyleEx() & 0x04000000);
  EXPECT_EQ(list.GetItemSpacing(), 12);
  // Unthemed colours: white text on the button shadow.
  EXPECT_EQ(list.GetBkColor(), ::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(list.GetTextColor(), RGB(255, 255, 255));
  EXPECT_EQ(list.GetSelTextColor(), RGB(255, 255, 255));
}

TEST_F(ShortcutListTest, ItemsStackWithAGapAboveEachAndTheGapHitsNothing) {
  Fill(3);
  EXPECT_EQ(Cell(0).top, 12);
  EXPECT_EQ(Cell(1).top, Cell(0).bottom + 12);
  struct Case {
    CPoint pt;
    int nItem;
    UINT nFlags;
  } cases[] = {
      {CPoint(60, 5), -1, LVHT_NOWHERE},                          // the top gap
      {CPoint(60, Cell(0).bottom + 5), -1, LVHT_NOWHERE},         // between items 0 and 1
      {IconPoint(1), 1, LVHT_ONITEMICON},
      {CPoint(60, Cell(2).bottom + 30), -1, LVHT_NOWHERE},        // below the last item
      {CPoint(-3, 20), -1, LVHT_TOLEFT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pt.x << "," << c.pt.y);
    UINT nFlags = 0;
    EXPECT_EQ(list.HitTest(c.pt.x, c.pt.y, &nFlags), c.nItem);
    EXPECT_EQ(nFlags, c.nFlags);
  }
  // The icon is centred on the row.
  CRect rcIcon;
  list.GetItemRect(0, rcIcon, 1);
  CRect rcClient;
  list.GetClientRect(&rcClient);
  EXPECT_NEAR(rcIcon.CenterPoint().x, rcClient.CenterPoint().x, 1);
}

TEST_F(ShortcutListTest, ArrowsShowOnlyWhereTheListCanScroll) {
  EXPECT_FALSE(list.IsUpButtonShown());
  EXPECT_FALSE(list.IsDownButtonShown());
  Fill(2);  // both fit
  EXPECT_FALSE(list.IsUpButtonShown());
  EXPECT_FALSE(list.IsDownButtonShown());
  Fill(8);
  EXPECT_FALSE(list.IsUpButtonShown());
  EXPECT_TRUE(list.IsDownButtonShown());
  UINT nFlags = 0;
  const CPoint down = list.GetDownButton()->m_rect.CenterPoint();
  EXPECT_EQ(list.HitTest(down.x, down.y, &nFlags), SEC_SCL_HIT_DOWN);
  int nGuard = 0;
  while (list.IsDownButtonShown() && nGuard++ < 20) list.ScrollDown();
  EXPECT_FALSE(list.IsDownButtonShown());
  EXPECT_EQ(list.GetLastFullyVisibleIndex(), list.GetItemCount() - 1);
  EXPECT_TRUE(list.IsUpButtonShown());
  const CPoint up = list.GetUpButton()->m_rect.CenterPoint();
  EXPECT_EQ(list.HitTest(up.x, up.y, &nFlags), SEC_SCL_HIT_UP);
  list.StopScrollTimer();
}

TEST_F(ShortcutListTest, AHeldArrowScrollsAtOnceAndEveryQuarterSecond) {
  Fill(10);
  const CPoint down = list.GetDownButton()->m_rect.CenterPoint();
  ASSERT_TRUE(MoveCursorSettled(Screen(down).x, Screen(down).y));
  const DWORD t0 = ::GetTickCount();  // before the press: the repeat timer starts with it
  Post(hList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
  EXPECT_EQ(list.GetTopIndex(), 1);  // at once
  EXPECT_TRUE(list.GetDownButton()->m_dwState & 0x01);
  EXPECT_TRUE(list.IsScrollTimerRunning());
  // The timer's own ticks, while the arrow stays pressed under the pointer.
  CTestShortcutList::s_bRealTimer = true;
  ASSERT_TRUE(PumpUntil([&] { return list.GetTopIndex() == 3; }, 3000));
  EXPECT_GE(::GetTickCount() - t0, 2 * 250u - 40);
  CTestShortcutList::s_bRealTimer = false;
  // Off the arrow the next tick stops the repeat.
  ASSERT_TRUE(MoveCursorSettled(Screen(CPoint(20, 20)).x, Screen(CPoint(20, 20)).y));
  Post(hList, WM_TIMER, SEC_SCL_TIMER);
  EXPECT_EQ(list.GetTopIndex(), 3);
  EXPECT_FALSE(list.IsScrollTimerRunning());
  Post(hList, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  EXPECT_FALSE(list.GetDownButton()->m_dwState & 0x01);
}

TEST_F(ShortcutListTest, ThePointerOffTheWindowClearsTheRaisedLookAtTheNextTick) {
  Fill(3);
  const CPoint pt = IconPoint(0);
  ASSERT_TRUE(MoveCursorSettled(Screen(pt).x, Screen(pt).y));
  Post(hList, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(list.GetHotState(0), (DWORD)SEC_SCL_HOT);
  EXPECT_EQ(list.GetHotItem(), 0);
  ASSERT_TRUE(list.IsScrollTimerRunning());
  ASSERT_TRUE(MoveCursorSettled(1200, 1000));
  CTestShortcutList::s_bRealTimer = true;
  EXPECT_TRUE(PumpUntil([&] { return list.GetHotState(0) == 0; }, 3000));
  EXPECT_FALSE(list.IsScrollTimerRunning());
}

TEST_F(ShortcutListTest, AClickNotifiesTheOwnerAndSelectsNothing) {
  Fill(3);
  const int nFocusBefore = list.GetFocusItem();
  const int nSelectedBefore = list.GetSelectedCount();
  const CPoint pt = IconPoint(1);
  Post(hList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(list.GetHotState(1), (DWORD)SEC_SCL_PRESSED);
  Post(hList, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(list.GetHotState(1), (DWORD)SEC_SCL_HOT);
  EXPECT_EQ(dlg.Count(NM_CLICK), 1);
  ASSERT_EQ(dlg.Count(SEC_SCL_NM_ITEMCLICK), 1);
  for (const ListNotice& n : dlg.m_notices) {
    if (n.nCode == SEC_SCL_NM_ITEMCLICK) {
      EXPECT_EQ(n.nItem, 1);
    }
  }
  EXPECT_EQ(list.GetSelectedCount(), nSelectedBefore);
  EXPECT_EQ(list.GetFocusItem(), nFocusBefore);
  EXPECT_FALSE(list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED));
  // A click in a gap reports nothing.
  dlg.m_notices.clear();
  Post(hList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 5));
  Post(hList, WM_LBUTTONUP, 0, MAKELPARAM(60, 5));
  EXPECT_EQ(dlg.Count(NM_CLICK), 0);
  EXPECT_EQ(dlg.Count(SEC_SCL_NM_ITEMCLICK), 0);
}

TEST_F(ShortcutListTest, TheViewMenuCommandsSwitchBetweenLargeAndSmallIcons) {
  Fill(3);
  Post(hList, WM_COMMAND, SEC_ID_SCL_SMALLICON);
  EXPECT_TRUE(list.IsReportView());
  Post(hList, WM_COMMAND, SEC_ID_SCL_LARGEICON);
  EXPECT_FALSE(list.IsReportView());
  // The menu of the view commands is among the list's resources.
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(SEC_IDR_SCL_MENU));
  CMenu* pPopup = menu.GetSubMenu(0);
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(pPopup->GetMenuItemID(0), (UINT)SEC_ID_SCL_LARGEICON);
  EXPECT_EQ(pPopup->GetMenuItemID(1), (UINT)SEC_ID_SCL_SMALLICON);
}

TEST_F(ShortcutListTest, ADragStartsOnlyOutsideTheFivePixelSquare) {
  Fill(3);
  list.m_bBlockDrag = true;
  const CPoint press = IconPoint(0);
  struct Case {
    int dx, dy;
    int nStarts;
  } cases[] = {{5, 5, 0}, {-5, 0, 0}, {0, -5, 0}, {6, 0, 1}, {0, -6, 1}, {-6, 6, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    list.m_nDragStarts = 0;
    Post(hList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    Post(hList, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + c.dx, press.y + c.dy));
    EXPECT_EQ(list.m_nDragStarts, c.nStarts);
    Post(hList, WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
  }
  list.StopScrollTimer();
}

TEST_F(ShortcutListTest, DropsInsertAtTheGapUnderThePointer) {
  struct Case {
    const char* name;
    int nDragged;
    int nGapAfter;  // -1 top gap, 3 below the last item, else the gap after that item
    std::vector<std::string> labels;
  } cases[] = {
      {"top gap", 2, -1, {"項目2", "項目0", "項目1", "項目2"}},
      {"below the last", 0, 3, {"項目0", "項目1", "項目2", "項目0"}},
      {"after item 0", 2, 0, {"項目0", "項目2", "項目1", "項目2"}},
      {"after item 1", 0, 1, {"項目0", "項目1", "項目0", "項目2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.DeleteAllItems();
    Fill(3);
    dlg.m_notices.clear();
    COleDataSource src;
    DragDataOf(c.nDragged, src);
    CPoint pt(60, 5);
    if (c.nGapAfter == 3) pt.y = Cell(2).bottom + 40;
    else if (c.nGapAfter >= 0) pt.y = Cell(c.nGapAfter).bottom + 6;
    DWORD dwOver = 0;
    EXPECT_EQ(DropAt(src, pt, &dwOver), (DWORD)DROPEFFECT_MOVE);
    EXPECT_EQ(dwOver, (DWORD)DROPEFFECT_MOVE);
    EXPECT_EQ(Labels(), c.labels);
    EXPECT_EQ(dlg.Count(SEC_SCL_NM_DROPPED), 1);
  }
  // Over an item: refused, nothing inserted.
  list.DeleteAllItems();
  Fill(3);
  COleDataSource src;
  DragDataOf(0, src);
  DWORD dwOver = 0;
  EXPECT_EQ(DropAt(src, IconPoint(1), &dwOver), (DWORD)DROPEFFECT_NONE);
  EXPECT_EQ(dwOver, (DWORD)DROPEFFECT_NONE);
  EXPECT_EQ(list.GetItemCount(), 3);
}

TEST_F(ShortcutListTest, DroppedImagePastTheImagesBecomesZeroAndOtherProcessesAreRefused) {
  Fill(2);
  struct Case {
    int nImage;
    bool bOtherProcess;
    int nImageAfter;  // -1: refused
  } cases[] = {{2, false, 2}, {3, false, 0}, {7, false, 0}, {1, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.nImage << (c.bOtherProcess ? " other process" : ""));
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(SECShortcutDragData));
    SECShortcutDragData* p = (SECShortcutDragData*)::GlobalLock(h);
    p->idProcess = SECShortcutListCtrl::GetProcessId();
    if (c.bOtherProcess) p->idProcess.Data4[7] ^= 0x5A;
    p->item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    p->item.pszText = const_cast<LPSTR>("新規");
    p->item.iImage = c.nImage;
    ::GlobalUnlock(h);
    COleDataSource src;
    src.CacheGlobalData(SECShortcutListCtrl::GetClipFormat(), h);
    const int nBefore = list.GetItemCount();
    const DWORD dwEffect = DropAt(src, CPoint(60, 5));
    if (c.nImageAfter < 0) {
      EXPECT_EQ(dwEffect, (DWORD)DROPEFFECT_NONE);
      EXPECT_EQ(list.GetItemCount(), nBefore);
      continue;
    }
    EXPECT_EQ(dwEffect, (DWORD)DROPEFFECT_MOVE);
    ASSERT_EQ(list.GetItemCount(), nBefore + 1);
    LVITEMA lvi;
    memset(&lvi, 0, sizeof(lvi));
    lvi.mask = LVIF_IMAGE;
    lvi.iItem = 0;
    ASSERT_TRUE(list.GetItem(&lvi));
    EXPECT_EQ(lvi.iImage, c.nImageAfter);
    EXPECT_EQ(std::string((LPCSTR)list.GetItemTextString(0, 0)), "新規");
  }
  // Data without the list's format is refused.
  COleDataSource other;
  other.CacheGlobalData(CF_TEXT, ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8));
  EXPECT_EQ(DropAt(other, CPoint(60, 5)), (DWORD)DROPEFFECT_NONE);
}

TEST_F(ShortcutListTest, ARealDragMovesTheItemWithinTheList) {
  Fill(3);
  // The drop happens where the pointer is when the drag loop sees the button up.
  const CPoint target(60, Cell(0).bottom + 6);  // the gap after item 0
  ASSERT_TRUE(MoveCursorSettled(Screen(target).x, Screen(target).y));
  const CPoint press = IconPoint(2);
  Post(hList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
  Post(hList, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + 6, press.y + 6));  // still on the icon
  EXPECT_EQ(list.m_nDragStarts, 1);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"項目0", "項目2", "項目1"}));
  EXPECT_EQ(list.GetHotItem(), -1);
  list.StopScrollTimer();
}

TEST_F(ShortcutListTest, GoldenHotAndPressedItems) {
  Fill(5);
  list.SetHotState(0, SEC_SCL_HOT);
  list.SetHotState(1, SEC_SCL_PRESSED);
  Pump();
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(hList, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, listtest::DataPath("shortcut_list.bmp"), 8, 0));
}

}  // namespace
