// The tree's nodes (links, pre-order walks, leaf-first freeing of deep subtrees) and the
// sub-item text storage (column moves and insertions, texts cut on character boundaries).
#include <gtest/gtest.h>

#include "SECTreeCtrl.h"
#include "SECTreeNode.h"

#include <string>
#include <vector>

namespace {

// A node that reports its freeing, to see the order.
struct CountedNode : public _Node {
  std::vector<int>* pLog;
  int nId;
  CountedNode(std::vector<int>* log, int id) : pLog(log), nId(id) {}
  ~CountedNode() override {
    if (pLog != NULL) pLog->push_back(nId);
  }
};

TEST(TreeNodeTest, LinksAndPreOrderWalks) {
  _Node root;
  _Node a, b, c, a1, a2;
  ASSERT_TRUE(root.AddChild(&b, SEC_TREENODE_LAST));
  ASSERT_TRUE(root.AddChild(&a, SEC_TREENODE_FIRST));
  ASSERT_TRUE(root.AddChild(&c, &b));                // after b
  ASSERT_TRUE(a.AddChild(&a1, SEC_TREENODE_FIRST));  // first child whatever the position
  ASSERT_TRUE(a.AddChild(&a2, (SECTreeNode*)2));
  _Node stranger;
  EXPECT_FALSE(root.AddChild(&stranger, &a1)) << "a1 is not a child of the root";
  EXPECT_EQ(stranger.GetParent(), (SECTreeNode*)NULL);

  EXPECT_EQ(root.GetFirstChild(), &a);
  EXPECT_EQ(a.GetNextSibling(), &b);
  EXPECT_EQ(b.GetNextSibling(), &c);
  EXPECT_EQ(c.GetPrevSibling(), &b);
  EXPECT_EQ(root.GetLastChild(), &c);
  EXPECT_EQ(a2.GetLevel(), 2);
  EXPECT_EQ(root.GetLastDescendant(), &c);
  EXPECT_EQ(root.GetFirstLeaf(), &a1);
  // Pre-order: root, a, a1, a2, b, c.
  EXPECT_EQ(a.GetNextInOrder(), &a1);
  EXPECT_EQ(a2.GetNextInOrder(), &b);
  EXPECT_EQ(c.GetNextInOrder(), (SECTreeNode*)NULL);
  EXPECT_EQ(a1.GetPrevInOrder(), &a) << "a first child's predecessor is its parent";
  EXPECT_EQ(b.GetPrevInOrder(), &a2) << "after a sibling with children: its last descendant";
  EXPECT_TRUE(root.IsAncestorOf(&a2));
  EXPECT_FALSE(a.IsAncestorOf(&b));
  EXPECT_FALSE(a.IsAncestorOf(NULL));
  // Skipped level 0: the overrides answer the raw links.
  EXPECT_EQ(a1.GetSkipLevel(), 0);
  EXPECT_EQ(a1.GetParent(), &a);
  // Skipping level 1 makes a and b transparent to navigation: a1's parent is the top and
  // the children of a and b read as one run of siblings.
  _Node b1;
  b.AddChild(&b1, SEC_TREENODE_LAST);
  root.SetSkipLevel(1);
  EXPECT_EQ(a1.GetParent(), &root);
  EXPECT_EQ(root.GetFirstChild(), &a1);
  EXPECT_EQ(a2.GetNextSibling(), &b1);
  EXPECT_EQ(b1.GetPrevSibling(), &a2);
  EXPECT_EQ(a.GetParent(), &root) << "the skipped level itself keeps its links";
  root.SetSkipLevel(0);
  EXPECT_EQ(a2.GetNextSibling(), (SECTreeNode*)NULL);
  b1.Unlink();

  b.Unlink();
  EXPECT_EQ(a.GetNextSibling(), &c);
  EXPECT_EQ(b.GetParent(), (SECTreeNode*)NULL);
  a.Unlink();
  EXPECT_EQ(root.GetFirstChild(), &c) << "the next sibling becomes the first child";
  // Unlink the rest so that the stack objects are not freed by their parents.
  a1.Unlink();
  a2.Unlink();
  c.Unlink();
}

TEST(TreeNodeTest, SubtreesAreFreedLeavesFirstWithoutRecursion) {
  std::vector<int> log;
  CountedNode* pTop = new CountedNode(&log, 0);
  CountedNode* p1 = new CountedNode(&log, 1);
  CountedNode* p2 = new CountedNode(&log, 2);
  pTop->AddChild(p1, SEC_TREENODE_LAST);
  pTop->AddChild(p2, SEC_TREENODE_LAST);
  p1->AddChild(new CountedNode(&log, 11), SEC_TREENODE_LAST);
  p1->AddChild(new CountedNode(&log, 12), SEC_TREENODE_LAST);
  p2->AddChild(new CountedNode(&log, 21), SEC_TREENODE_LAST);
  delete pTop;
  // The top reports first (its own destructor runs before the base frees the subtree).
  EXPECT_EQ(log, (std::vector<int>{0, 11, 12, 1, 21, 2}));

  // A chain 100,000 levels deep: a recursive free would run out of stack.
  std::vector<int> chainLog;
  CountedNode* pChain = new CountedNode(&chainLog, 0);
  SECTreeNode* pLast = pChain;
  for (int i = 1; i < 100000; ++i) {
    CountedNode* p = new CountedNode(NULL, i);
    pLast->AddChild(p, SEC_TREENODE_LAST);
    pLast = p;
  }
  EXPECT_EQ(pLast->GetLevel(), 99999);
  delete pChain;
  EXPECT_EQ(chainLog, std::vector<int>{0});
}

std::vector<std::string> Texts(const SECSubItemTextStorage& s, HTREEITEM h, int nCols) {
  std::vector<std::string> v;
  char buf[64];
  for (int c = 1; c <= nCols; ++c) {
    s.GetText(h, c, buf, sizeof(buf));
    v.push_back(buf);
  }
  return v;
}

TEST(TreeStorageTest, ColumnsMoveAndInsertWithTheirTexts) {
  SECSubItemTextStorage s;
  HTREEITEM h1 = (HTREEITEM)0x1000, h2 = (HTREEITEM)0x2000, hNever = (HTREEITEM)0x3000;
  const char* abcd[] = {"a", "b", "c", "d"};
  for (int c = 1; c <= 4; ++c) s.SetText(h1, c, abcd[c - 1]);
  EXPECT_TRUE(s.MoveColumn(h1, 2, 4));
  EXPECT_EQ(Texts(s, h1, 4), (std::vector<std::string>{"a", "c", "d", "b"}));
  // A source column never stored: an empty text enters at the target.
  s.SetText(h2, 1, "x");
  s.SetText(h2, 2, "y");
  EXPECT_TRUE(s.MoveColumn(h2, 7, 1));
  EXPECT_EQ(Texts(s, h2, 3), (std::vector<std::string>{"", "x", "y"}));
  EXPECT_FALSE(s.MoveColumn(hNever, 1, 2));
  // InsertColumn (2) on "a", "b" gives "a", "", "b".
  SECSubItemTextStorage t;
  t.SetText(h1, 1, "a");
  t.SetText(h1, 2, "b");
  EXPECT_TRUE(t.InsertColumn(2));
  EXPECT_EQ(Texts(t, h1, 3), (std::vector<std::string>{"a", "", "b"}));
  // Never stored: "" and 0, for an unknown item and beyond an item's texts.
  char buf[8] = "junk";
  EXPECT_FALSE(t.GetText(hNever, 1, buf, sizeof(buf)));
  EXPECT_STREQ(buf, "");
  strcpy(buf, "junk");
  EXPECT_FALSE(t.GetText(h1, 9, buf, sizeof(buf)));
  EXPECT_STREQ(buf, "");
  EXPECT_TRUE(t.RemoveItem(h1));
  EXPECT_FALSE(t.RemoveItem(h1));
  EXPECT_TRUE(t.RemoveColumn(1));
}

TEST(TreeStorageTest, TextsAreCutOnACharacterBoundaryAndTerminated) {
  SECSubItemTextStorage s;
  HTREEITEM h = (HTREEITEM)0x1000;
  // Seven single bytes would fit, but the eighth byte starts a double-byte character.
  s.SetText(h, 1, "abcdefあい");
  char buf[9];
  memset(buf, 'Z', sizeof(buf));
  EXPECT_TRUE(s.GetText(h, 1, buf, 8));
  EXPECT_STREQ(buf, "abcdef");
  memset(buf, 'Z', sizeof(buf));
  EXPECT_TRUE(s.GetText(h, 1, buf, 9));
  EXPECT_STREQ(buf, "abcdefあ");
  // A long store keeps its texts apart (the table grows with the items).
  for (int i = 0; i < 5000; ++i) s.SetText((HTREEITEM)(INT_PTR)(0x10000 + 16 * i), 1, std::to_string(i).c_str());
  char small[16];
  s.GetText((HTREEITEM)(INT_PTR)(0x10000 + 16 * 4321), 1, small, sizeof(small));
  EXPECT_STREQ(small, "4321");
}

// A tree without a window keeps its items and rows; an item deleted there leaves no stored
// texts behind for a later item that gets the same address.
TEST(TreeWithoutWindowTest, DeletedItemsLeaveNoStoredTexts) {
  SECTreeCtrl tree;
  tree.InsertColumn(0, "", LVCFMT_LEFT, 100);
  tree.InsertColumn(1, "値", LVCFMT_LEFT, 100);
  tree.EnableSubItemTextStorage(TRUE);
  HTREEITEM h = tree.InsertTextItem("a");
  EXPECT_EQ(tree.RowFromItem(h), 0);
  ASSERT_TRUE(tree.SetTreeItemText(h, 1, "十"));
  EXPECT_STREQ((LPCSTR)tree.GetItemText(h, 1), "十");
  ASSERT_TRUE(tree.DeleteItem(h));
  char buf[16] = "junk";
  EXPECT_FALSE(tree.GetSubItemTextStorage()->GetText(h, 1, buf, sizeof(buf)));
  EXPECT_EQ(tree.GetItemCount(), 0);
}

}  // namespace
