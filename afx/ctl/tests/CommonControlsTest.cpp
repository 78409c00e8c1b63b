// The common-control wrappers over real controls (texts in code page 932 round trip), the
// drag-list box reordering by mouse, and image-list drag images.
#include <gtest/gtest.h>

#include "CtlTestSupport.h"

#include <afxdisp.h>

namespace {

// Creates real common controls as children of a fresh 600 by 400 host window, drives them through
// their wrapper classes and reads the state back. The controls are locals of the test bodies, so
// they are destroyed before the fixture's host window. The date-exchange check finds its picker
// through the host by control id, and the drag test sends mouse and key messages straight to the
// list. The image-list test also covers ownership, setting a list that its wrapper created against
// a handle created elsewhere.
class CommonControlsTest : public ::testing::Test
{
protected:
    ctltest::CHostWnd host;
    void SetUp() override { ASSERT_TRUE(host.CreateHost(600, 400)); }
};

TEST_F(CommonControlsTest, ListAndTreeKeepTextsAndData)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &host, 10));
    EXPECT_EQ(list.InsertColumn(0, "品目", LVCFMT_LEFT, 100), 0);
    EXPECT_EQ(list.InsertColumn(1, "数量", LVCFMT_RIGHT, 80), 1);
    EXPECT_EQ(list.InsertItem(0, "ボルト"), 0);
    EXPECT_TRUE(list.SetItemText(0, 1, "120"));
    EXPECT_TRUE(list.SetItemData(0, 4711));
    EXPECT_EQ(list.GetItemCount(), 1);
    EXPECT_STREQ((LPCSTR)list.GetItemText(0, 0), "ボルト");
    EXPECT_STREQ((LPCSTR)list.GetItemText(0, 1), "120");
    EXPECT_STREQ((LPCSTR)list.GetItemText(5, 0), "");   // no such item
    EXPECT_EQ(list.GetItemData(0), (DWORD_PTR)4711);
    // The second argument gives the new state and the third is the mask of bits to change, so
    // LVIS_SELECTED has to appear in both.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    POSITION pos = list.GetFirstSelectedItemPosition();
    ASSERT_NE(pos, (POSITION)NULL);
    // The call returns the item at pos and moves pos on to the next selected one. Only item 0 is
    // selected, so it returns 0 and leaves pos NULL, which is what ends a selection loop.
    EXPECT_EQ(list.GetNextSelectedItem(pos), 0);
    EXPECT_EQ(pos, (POSITION)NULL);
    EXPECT_NE(list.GetHeaderCtrl(), (CHeaderCtrl*)NULL);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);

    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(300, 0, 600, 200), &host, 11));
    HTREEITEM hRoot = tree.InsertItem("資源グループ");
    HTREEITEM hChild = tree.InsertItem("旋盤", hRoot);
    ASSERT_NE(hChild, (HTREEITEM)NULL);
    tree.SetItemData(hChild, 99);
    EXPECT_EQ(tree.GetParentItem(hChild), hRoot);
    EXPECT_EQ(tree.GetChildItem(hRoot), hChild);
    EXPECT_TRUE(tree.ItemHasChildren(hRoot));
    EXPECT_STREQ((LPCSTR)tree.GetItemText(hChild), "旋盤");
    EXPECT_EQ(tree.GetItemData(hChild), (DWORD_PTR)99);
    // The count covers the whole tree, the root and its child, not just the top level.
    EXPECT_EQ(tree.GetCount(), 2u);
    tree.Expand(hRoot, TVE_EXPAND);
    EXPECT_TRUE(tree.SelectItem(hChild));
    EXPECT_EQ(tree.GetSelectedItem(), hChild);
}

TEST_F(CommonControlsTest, RangesPositionsAndDates)
{
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 210, 200, 230), &host, 20));
    progress.SetRange32(0, 1000);
    // The range has to be set first: a progress bar starts with 0 to 100 and would clamp 250 to
    // 100.
    progress.SetPos(250);
    // Neither start value equals an expected bound, so a GetRange that wrote nothing would fail
    // the checks. The spin button reuses both variables, which then hold 0 and 1000 and differ
    // from its -5 and 50 as well.
    int lo = -1, hi = -1;
    progress.GetRange(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 1000);
    EXPECT_EQ(progress.GetPos(), 250);

    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, CRect(210, 210, 230, 230), &host, 21));
    spin.SetRange32(-5, 50);
    spin.SetPos32(42);
    EXPECT_EQ(spin.GetPos32(), 42);
    spin.GetRange32(lo, hi);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 50);

    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(240, 210, 400, 240), &host, 22));
    slider.SetRange(10, 20, TRUE);
    slider.SetPos(15);
    EXPECT_EQ(slider.GetRangeMin(), 10);
    EXPECT_EQ(slider.GetRangeMax(), 20);
    EXPECT_EQ(slider.GetPos(), 15);

    CDateTimeCtrl picker;
    // DTS_SHOWNONE gives the picker a "no date" state; without it the clearing step further down
    // could not succeed.
    ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT | DTS_SHOWNONE, CRect(0, 250, 200, 275), &host, 23));
    COleDateTime when(2023, 2, 27, 9, 58, 14);
    ASSERT_TRUE(picker.SetTime(when));
    COleDateTime back;
    ASSERT_TRUE(picker.GetTime(back));
    EXPECT_EQ(back.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(back.GetYear(), 2023);
    EXPECT_EQ(back.GetMonth(), 2);
    EXPECT_EQ(back.GetDay(), 27);
    // Clearing answers what the picker then holds (not every picker version clears).
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    BOOL bCleared = picker.SetTime(none);
    ASSERT_TRUE(picker.GetTime(back));
    // The expected status follows the answer of SetTime: a successful clear must read back as
    // null, while a refused one must leave a valid date in place.
    EXPECT_EQ(back.GetStatus(), bCleared ? COleDateTime::null : COleDateTime::valid);

    // Data exchange moves the date both ways through the picker.
    COleDateTime member(2025, 12, 24, 0, 0, 0), read;
    // FALSE copies from the variable to the control and TRUE copies from the control to the
    // variable. The picker is looked up as child 23 of the host, the id it was created with.
    CDataExchange toCtrl(&host, FALSE);
    DDX_DateTimeCtrl(&toCtrl, 23, member);
    CDataExchange fromCtrl(&host, TRUE);
    DDX_DateTimeCtrl(&fromCtrl, 23, read);
    EXPECT_EQ(read.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(read.GetMonth(), 12);
    EXPECT_EQ(read.GetDay(), 24);

    CMonthCalCtrl cal;
    ASSERT_TRUE(cal.Create(WS_CHILD | WS_VISIBLE, CRect(220, 250, 480, 400), &host, 24));
    ASSERT_TRUE(cal.SetCurSel(COleDateTime(2024, 2, 29, 0, 0, 0)));
    COleDateTime sel;
    ASSERT_TRUE(cal.GetCurSel(sel));
    EXPECT_EQ(sel.GetMonth(), 2);
    EXPECT_EQ(sel.GetDay(), 29);
}

TEST_F(CommonControlsTest, TabsTooltipsAndRichEdit)
{
    CTabCtrl tab;
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 100), &host, 30));
    EXPECT_EQ(tab.InsertItem(0, "勤務形態"), 0);
    EXPECT_EQ(tab.InsertItem(1, "基本カレンダー"), 1);
    EXPECT_EQ(tab.GetItemCount(), 2);
    tab.SetCurSel(1);
    EXPECT_EQ(tab.GetCurSel(), 1);

    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&host, TTS_ALWAYSTIP));
    // Without a rectangle the whole tab window is the tool, so the same window serves as the key
    // for GetText, UpdateTipText and DelTool.
    EXPECT_TRUE(tips.AddTool(&tab, "タブの説明"));
    EXPECT_EQ(tips.GetToolCount(), 1);
    CString text;
    tips.GetText(text, &tab);
    EXPECT_STREQ((LPCSTR)text, "タブの説明");
    tips.UpdateTipText("新しい説明", &tab);
    tips.GetText(text, &tab);
    EXPECT_STREQ((LPCSTR)text, "新しい説明");
    tips.DelTool(&tab);
    EXPECT_EQ(tips.GetToolCount(), 0);

    CRichEditCtrl rich;
    ASSERT_TRUE(rich.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 110, 300, 200), &host, 31));
    char cls[32] = "";
    ::GetClassNameA(rich.m_hWnd, cls, sizeof(cls));
    EXPECT_STRCASEEQ(cls, RICHEDIT_CLASSA);
    rich.SetWindowText("計画の開始");
    // From 0 to -1 selects the entire text.
    rich.SetSel(0, -1);
    EXPECT_STREQ((LPCSTR)rich.GetSelText(), "計画の開始");
    CString part;
    // The range counts characters, not bytes: 0 to 2 yields two characters, which take four bytes
    // in code page 932.
    rich.GetTextRange(0, 2, part);
    EXPECT_STREQ((LPCSTR)part, "計画");
}

TEST_F(CommonControlsTest, DragListMovesTheDraggedItemBeforeTheDropTarget)
{
    CDragListBox list;
    // The style has no LBS_SORT, so items stay in the order they are added and moved.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(10, 10, 210, 200), &host, 40));
    for (const char* s : { "A", "B", "C", " " }) list.AddString(s);
    for (int i = 0; i < 4; ++i) list.SetItemData(i, 10 + i);
    // Builds the lParam of a mouse message: client coordinates 20 pixels in from the left edge of
    // item i, at half its height.
    auto center = [&](int i) {
        CRect rc;
        list.GetItemRect(i, &rc);
        return MAKELPARAM(rc.left + 20, rc.top + rc.Height() / 2);
    };
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, center(0));
    EXPECT_EQ(::GetCapture(), list.m_hWnd);
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, center(2));
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, center(3));
    // The drop on index 3 inserts "A" before the blank item. Taking "A" out of index 0 shifts the
    // others up by one, so it ends at index 2 and the order becomes B, C, A, blank.
    list.SendMessage(WM_LBUTTONUP, 0, center(3));
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    const char* order[] = { "B", "C", "A", " " };
    for (int i = 0; i < 4; ++i) {
        CString s;
        list.GetText(i, s);
        EXPECT_STREQ((LPCSTR)s, order[i]) << i;
    }
    // The item data 10 and the selection both travel with "A" to index 2.
    EXPECT_EQ(list.GetItemData(2), (DWORD_PTR)10);
    EXPECT_EQ(list.GetCurSel(), 2);

    // Escape cancels a drag: nothing moves.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, center(0));
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, center(3));
    list.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    // The late button-up must not complete the drop. Had it done so, "B" would have moved in front
    // of the blank item and "C" would now be first.
    list.SendMessage(WM_LBUTTONUP, 0, center(3));
    CString first;
    list.GetText(0, first);
    EXPECT_STREQ((LPCSTR)first, "B");
}

TEST_F(CommonControlsTest, ImageListDragImageFollowsTheDrag)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2));
    HICON hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    EXPECT_EQ(images.Add(hIcon), 0);
    EXPECT_EQ(images.GetImageCount(), 1);
    // Create registers the wrapper under its handle, so the lookup returns this very object and
    // not a temporary one.
    EXPECT_EQ(CImageList::FromHandlePermanent(images.m_hImageList), &images);

    // The hot spot (8, 8) is the centre of the 16 by 16 image. The calls keep the order begin,
    // enter, move, leave, end.
    ASSERT_TRUE(images.BeginDrag(0, CPoint(8, 8)));
    EXPECT_TRUE(CImageList::DragEnter(&host, CPoint(50, 50)));
    EXPECT_TRUE(CImageList::DragMove(CPoint(80, 60)));
    POINT pt = {}, hot = {};
    CImageList* pDrag = CImageList::GetDragImage(&pt, &hot);
    ASSERT_NE(pDrag, (CImageList*)NULL);
    EXPECT_EQ(hot.x, 8);
    EXPECT_TRUE(CImageList::DragLeave(&host));
    CImageList::EndDrag();

    // A list owned elsewhere is wrapped, never destroyed by its wrapper.
    HIMAGELIST hForeign = ImageList_Create(8, 8, ILC_COLOR24, 1, 1);
    CImageList* pTemp = CImageList::FromHandle(hForeign);
    // A second lookup of the same handle returns the same temporary wrapper.
    EXPECT_EQ(CImageList::FromHandle(hForeign), pTemp);
    // This discards the temporary wrappers, so pTemp must not be used afterwards.
    CImageList::DeleteTempMap();
    EXPECT_EQ(ImageList_GetImageCount(hForeign), 0);
    // Destroying the list can only succeed while the handle is still live, which shows that
    // dropping the wrapper left the list alone.
    EXPECT_TRUE(ImageList_Destroy(hForeign));
}

}  // namespace
