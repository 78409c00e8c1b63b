// The check-list box: clicks on a box and the space bar toggle it and tell the parent
// (CLBN_CHKCHANGE); item data, disabled items and the three-state cycle behave.
#include <gtest/gtest.h>

#include "CtlTestSupport.h"

namespace {

const UINT kListId = 4101;

// The parent records every check change it is told about, through the message map entry
// a program would use.
class CCheckHost : public ctltest::CHostWnd
{
public:
    int m_nChanges = 0;
    afx_msg void OnCheckChange() { ++m_nChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCheckHost, ctltest::CHostWnd)
    ON_CLBN_CHKCHANGE(kListId, OnCheckChange)
END_MESSAGE_MAP()

// Records what the owner drawing hands to the derived DrawItem.
class CRecordingCheckList : public CCheckListBox
{
public:
    std::vector<DWORD_PTR> m_drawnData;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        if ((int)lpDIS->itemID >= 0) m_drawnData.push_back(lpDIS->itemData);
        CCheckListBox::DrawItem(lpDIS);
    }
};

class CheckListBoxTest : public ::testing::Test
{
protected:
    CCheckHost host;
    CRecordingCheckList list;

    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost());
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED,
                                CRect(10, 10, 210, 210), &host, kListId));
        for (const char* s : { "第一", "second", "third", "fourth" }) list.AddString(s);
        for (int i = 0; i < 4; ++i) list.SetItemData(i, 100 + i);
    }

    // A point on the box of an item, and one on its text.
    CPoint BoxPoint(int nIndex)
    {
        CRect rc;
        list.GetItemRect(nIndex, &rc);
        return CPoint(rc.left + 6, rc.top + rc.Height() / 2);
    }
    CPoint TextPoint(int nIndex)
    {
        CRect rc;
        list.GetItemRect(nIndex, &rc);
        return CPoint(rc.left + 120, rc.top + rc.Height() / 2);
    }
    void Click(CPoint pt)
    {
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        ctltest::Pump();
    }
    void Space()
    {
        list.SendMessage(WM_KEYDOWN, VK_SPACE, 0x00390001);
        list.SendMessage(WM_CHAR, ' ', 0x00390001);
        list.SendMessage(WM_KEYUP, VK_SPACE, 0xC0390001);
        ctltest::Pump();
    }
};

TEST_F(CheckListBoxTest, ClickOnBoxTogglesAndNotifiesClickOnTextOnlySelects)
{
    Click(BoxPoint(1));
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_EQ(host.m_nChanges, 1);
    EXPECT_EQ(list.GetCurSel(), 1);

    Click(TextPoint(2));
    EXPECT_EQ(list.GetCheck(2), 0);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(host.m_nChanges, 1);

    Click(BoxPoint(1));
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_EQ(host.m_nChanges, 2);
}

TEST_F(CheckListBoxTest, SpaceTogglesTheSelectedItemAndSearchesNothing)
{
    list.SetCurSel(2);
    Space();
    EXPECT_EQ(list.GetCheck(2), 1);
    EXPECT_EQ(host.m_nChanges, 1);
    EXPECT_EQ(list.GetCurSel(), 2);   // the space is not an incremental search
    Space();
    EXPECT_EQ(list.GetCheck(2), 0);
    EXPECT_EQ(host.m_nChanges, 2);
}

TEST_F(CheckListBoxTest, SetCheckDoesNotNotifyAndRefusesUnknownStates)
{
    list.SetCheck(0, 1);
    list.SetCheck(3, 2);
    list.SetCheck(2, 3);    // not a state
    list.SetCheck(9, 1);    // no such item
    EXPECT_EQ(list.GetCheck(0), 1);
    EXPECT_EQ(list.GetCheck(3), 2);
    EXPECT_EQ(list.GetCheck(2), 0);
    EXPECT_EQ(list.GetCheck(9), 0);
    EXPECT_EQ(host.m_nChanges, 0);
}

TEST_F(CheckListBoxTest, DisabledItemIsNotToggledByTheUser)
{
    list.Enable(1, FALSE);
    EXPECT_FALSE(list.IsEnabled(1));
    Click(BoxPoint(1));
    list.SetCurSel(1);
    Space();
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_EQ(host.m_nChanges, 0);
    list.SetCheck(1, 1);    // the program still may
    EXPECT_EQ(list.GetCheck(1), 1);
}

TEST_F(CheckListBoxTest, AutoThreeStateCyclesThroughIndeterminate)
{
    ASSERT_TRUE(list.SetCheckStyle(BS_AUTO3STATE));
    EXPECT_FALSE(list.SetCheckStyle(BS_PUSHBUTTON));
    const int expected[] = { 1, 2, 0, 1 };
    for (int want : expected) {
        Click(BoxPoint(0));
        EXPECT_EQ(list.GetCheck(0), want);
    }
    EXPECT_EQ(host.m_nChanges, 4);
}

TEST_F(CheckListBoxTest, ItemDataStaysTheCallersAndMovesWithItsItem)
{
    list.SetCheck(1, 1);
    EXPECT_EQ(list.GetItemData(1), (DWORD_PTR)101);
    // Plain messages see the same data as the wrapper.
    EXPECT_EQ(::SendMessage(list.m_hWnd, LB_GETITEMDATA, 1, 0), (LRESULT)101);
    ::SendMessage(list.m_hWnd, LB_SETITEMDATA, 1, 555);
    EXPECT_EQ(list.GetItemData(1), (DWORD_PTR)555);
    EXPECT_EQ(list.GetCheck(1), 1);

    list.DeleteString(0);
    EXPECT_EQ(list.GetCheck(0), 1);
    EXPECT_EQ(list.GetItemData(0), (DWORD_PTR)555);
    EXPECT_EQ(list.GetItemData(1), (DWORD_PTR)102);

    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    list.AddString("new");
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(list.GetItemData(0), (DWORD_PTR)0);
}

TEST_F(CheckListBoxTest, OwnerDrawingReachesTheListWithTheCallersData)
{
    list.m_drawnData.clear();
    list.Invalidate();
    list.UpdateWindow();
    ASSERT_FALSE(list.m_drawnData.empty());
    for (DWORD_PTR d : list.m_drawnData) {
        EXPECT_GE(d, (DWORD_PTR)100);
        EXPECT_LE(d, (DWORD_PTR)103);
    }
    // The item is tall enough for its box.
    EXPECT_GE(list.GetItemHeight(0), ::GetSystemMetrics(SM_CYMENUCHECK));
}

TEST_F(CheckListBoxTest, PlainStyleIsMadeOwnerDrawn)
{
    CCheckListBox plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(220, 10, 380, 100), &host, kListId + 1));
    DWORD style = plain.GetStyle();
    EXPECT_TRUE(style & LBS_OWNERDRAWFIXED);
    EXPECT_TRUE(style & LBS_HASSTRINGS);
    plain.AddString("x");
    plain.SetCheck(0, 1);
    EXPECT_EQ(plain.GetCheck(0), 1);
}

}  // namespace
