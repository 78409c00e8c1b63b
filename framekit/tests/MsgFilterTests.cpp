// MsgFilterTests.cpp - the filter tree: descriptors create on first enabling only, flag bit
// 1 keeps a filter on, bit 8 ends the siblings' turn, disabled filters answer nothing,
// FindFilter's depth, and clones.
#include <gtest/gtest.h>

#include "SECMsgFilter.h"

namespace {
// Answers a fixed bit set and counts what it saw.
class CScriptedFilter : public SECMsgFilter {
  DECLARE_DYNCREATE(CScriptedFilter)
public:
  // Every message is counted, but only WM_APP gets the scripted answer. Adding 1 to the result,
  // instead of setting it, lets a test tell how many filters were handed the same variable. Some
  // tests pass NULL for it.
  int OnFilter(UINT message, WPARAM, LPARAM, LRESULT* pResult) override {
    m_nSeen++;
    if (pResult != NULL) *pResult += 1;
    return message == WM_APP ? m_nAnswer : 0;
  }
  int m_nAnswer = 0;
  int m_nSeen = 0;
};
// Creation through the runtime class uses the default constructor, so a filter made from a
// descriptor table answers 0 until told otherwise.
IMPLEMENT_DYNCREATE(CScriptedFilter, SECMsgFilter)

CScriptedFilter* Scripted(SECMsgFilter& parent, int nID, int nAnswer) {
  CScriptedFilter* p = new CScriptedFilter;
  p->m_nID = nID;
  p->m_nAnswer = nAnswer;
  parent.AddChild(p);
  return p;
}
}  // namespace

TEST(MsgFilter, DisablingANeverEnabledDescriptorCreatesNothingAndEnablingCreatesItUnderItsParent) {
  SECMsgFilter root(NULL, -1);
  SECMsgFilter::DescriptorTable table;
  table.AddDescriptor(256, RUNTIME_CLASS(SECMsgFilter));
  // The third argument names the parent's id: 258 belongs under 256, so root gets one direct
  // child, not two.
  table.AddDescriptor(258, RUNTIME_CLASS(CScriptedFilter), 256);
  root.ApplyDescriptorsAll(table, FALSE);
  EXPECT_EQ(root.GetChildCount(), 0);

  root.ApplyDescriptorsAll(table, TRUE);
  ASSERT_EQ(root.GetChildCount(), 1);
  SECMsgFilter* pList = root.FindFilter(256, NULL, 0);
  ASSERT_NE(pList, nullptr);
  // 258 is a grandchild of root, which depth 0 would miss; -1 searches all the way down.
  SECMsgFilter* pButton = root.FindFilter(258, NULL, -1);
  ASSERT_NE(pButton, nullptr);
  EXPECT_TRUE(pButton->IsKindOf(RUNTIME_CLASS(CScriptedFilter)));
  EXPECT_EQ(pList->GetChild(0), pButton);

  // Enabling again makes no second filter; the values array applies by index.
  const BOOL values[] = {TRUE, FALSE};
  // values[0] goes with 256 and values[1] with 258, in the order they were added. FALSE switches
  // the existing filter off but does not remove it, so the child count stays 1.
  EXPECT_EQ(root.ApplyDescriptors(table, values), 2);
  EXPECT_EQ(pList->GetChildCount(), 1);
  EXPECT_TRUE(pList->IsEnabled());
  EXPECT_FALSE(pButton->IsEnabled());
}

TEST(MsgFilter, FlagBitOneKeepsTheFilterOnWhenTheTableIsAppliedOff) {
  SECMsgFilter root(NULL, -1);
  SECMsgFilter::DescriptorTable table;
  table.AddDescriptor(256, RUNTIME_CLASS(SECMsgFilter), -1, SEC_FILTER_KEEP_ENABLED);
  table.AddDescriptor(257, RUNTIME_CLASS(SECMsgFilter));
  root.ApplyDescriptorsAll(table, TRUE);
  // The TRUE pass has to come first: on an empty tree FALSE creates nothing, and the lookups below
  // would return null.
  root.ApplyDescriptorsAll(table, FALSE);
  EXPECT_TRUE(root.FindFilter(256, NULL, 0)->IsEnabled());
  EXPECT_FALSE(root.FindFilter(257, NULL, 0)->IsEnabled());
}

TEST(MsgFilter, BitEightStopsLaterSiblingsAndKeepsTheEarlierAnswers) {
  SECMsgFilter root(NULL, -1);
  CScriptedFilter* pFirst = Scripted(root, 1, 2);
  CScriptedFilter* pStopper = Scripted(root, 2, SEC_FILTER_CONSUMED | SEC_FILTER_STOP);
  CScriptedFilter* pLater = Scripted(root, 3, 4);
  LRESULT lResult = 0;
  // The answers are OR-ed together: 2 from the first filter plus both bits of the second. The
  // third filter's 4 is absent because it was never asked.
  EXPECT_EQ(root.Filter(WM_APP, 0, 0, &lResult), 2 | SEC_FILTER_CONSUMED | SEC_FILTER_STOP);
  EXPECT_EQ(pFirst->m_nSeen, 1);
  EXPECT_EQ(pStopper->m_nSeen, 1);
  EXPECT_EQ(pLater->m_nSeen, 0);
  // Starts at 0 and gains 1 from each filter that ran; a third call would have made it 3.
  EXPECT_EQ(lResult, 2);  // the result variable passed down to both
}

TEST(MsgFilter, ADisabledFilterAnswersZeroAndItsChildrenSeeNothing) {
  SECMsgFilter root(NULL, -1);
  SECMsgFilter* pGroup = new SECMsgFilter(NULL, 5);
  root.AddChild(pGroup);
  CScriptedFilter* pChild = Scripted(*pGroup, 1, SEC_FILTER_CONSUMED);
  pGroup->Enable(FALSE);
  EXPECT_EQ(pGroup->Filter(WM_APP, 0, 0, NULL), 0);
  // Asking for the children directly must not get round the disabled group, nor may going through
  // root.
  EXPECT_EQ(pGroup->FilterChildren(WM_APP, 0, 0, NULL), 0);
  EXPECT_EQ(root.Filter(WM_APP, 0, 0, NULL), 0);
  EXPECT_EQ(pChild->m_nSeen, 0);
  pGroup->Enable(TRUE);
  // Root and group add no bits of their own, so this is the child's answer, and the zeros above
  // came from the group being off.
  EXPECT_EQ(root.Filter(WM_APP, 0, 0, NULL), SEC_FILTER_CONSUMED);
}

TEST(MsgFilter, FindFilterDepthZeroSkipsGrandchildrenAndADepthCountsLevels) {
  SECMsgFilter root(NULL, -1);
  SECMsgFilter* pChild = new SECMsgFilter(NULL, 1);
  root.AddChild(pChild);
  SECMsgFilter* pGrandchild = new SECMsgFilter(NULL, 2);
  pChild->AddChild(pGrandchild);
  SECMsgFilter* pGreat = new SECMsgFilter(NULL, 3);
  pGrandchild->AddChild(pGreat);
  EXPECT_EQ(root.FindFilter(2, NULL, 0), nullptr);
  // Depth 0 covers direct children only and each further step adds one level: id 2 sits on the
  // second level, id 3 on the third.
  EXPECT_EQ(root.FindFilter(2, NULL, 1), pGrandchild);
  EXPECT_EQ(root.FindFilter(3, NULL, 1), nullptr);
  EXPECT_EQ(root.FindFilter(3, NULL, -1), pGreat);
  // Not found with a class: made as a direct child.
  SECMsgFilter* pMade = root.FindFilter(2, RUNTIME_CLASS(SECMsgFilter), 0);
  ASSERT_NE(pMade, nullptr);
  // Ids need not be unique in the tree: the depth 0 search does not see the grandchild with id 2,
  // so a second filter with that id is made under root.
  EXPECT_NE(pMade, pGrandchild);
  EXPECT_EQ(root.GetChildCount(), 2);
  EXPECT_EQ(pMade->GetID(), 2);
  // A class that is no filter makes nothing.
  EXPECT_EQ(root.FindFilter(9, RUNTIME_CLASS(CObject), 0), nullptr);
  EXPECT_EQ(root.GetChildCount(), 2);
}

TEST(MsgFilter, AClonedTreeCarriesIdsFlagsWindowAndClonedChildren) {
  // No window is ever created for it; only its address is compared below.
  CWnd wnd;
  SECMsgFilter root(&wnd, -1);
  CScriptedFilter* pChild = Scripted(root, 7, 1);
  // Switched off so that a copied state can be told from that of a newly made filter, which is on.
  pChild->Enable(FALSE);
  SECMsgFilter* pCopy = root.Clone();
  ASSERT_NE(pCopy, nullptr);
  ASSERT_EQ(pCopy->GetChildCount(), 1);
  SECMsgFilter* pCopied = pCopy->GetChild(0);
  EXPECT_NE(pCopied, pChild);
  EXPECT_TRUE(pCopied->IsKindOf(RUNTIME_CLASS(CScriptedFilter)));
  EXPECT_EQ(pCopied->GetID(), 7);
  EXPECT_FALSE(pCopied->IsEnabled());
  // Scripted sets no window on the child, yet its copy reports the one given to root.
  EXPECT_EQ(pCopied->GetWnd(), &wnd);
  // The caller owns the clone; its copied child is not deleted separately.
  delete pCopy;
}
