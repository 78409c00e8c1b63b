// The parameter model: rows, the group tree, the key index and the font carrier.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "CQParamFont.h"
#include "CQParamNode.h"

namespace {

TEST(ParamModel, RowRangeValueAndChangeCount) {
  CQParameter p;
  double lo = 0, hi = 0;
  p.GetRange(lo, hi);
  EXPECT_EQ(-2147483648.0, lo);
  EXPECT_EQ(2147483647.0, hi);
  EXPECT_TRUE(p.CheckInvariants());

  struct {
    double a, b, lo, hi;
  } ranges[] = {{10, 1, 1, 10}, {5, 5, 5, 5}, {-3, 7, -3, 7}};
  for (const auto& r : ranges) {
    p.SetRange(r.a, r.b);
    p.GetRange(lo, hi);
    EXPECT_EQ(r.lo, lo) << r.a << "," << r.b;
    EXPECT_EQ(r.hi, hi) << r.a << "," << r.b;
    EXPECT_TRUE(p.CheckInvariants());
  }

  // Each step: the argument of CountChange, then the count expected.
  struct {
    int arg, count;
  } steps[] = {{1, 1}, {1, 2}, {0, 1}, {2, 0}, {0, 0}, {-1, 0}, {1, 1}};
  for (const auto& s : steps) {
    p.CountChange(s.arg);
    EXPECT_EQ(s.count, p.GetChangeCount()) << "after " << s.arg;
    EXPECT_EQ(s.count > 0, p.IsChanged() != 0);
    EXPECT_TRUE(p.CheckInvariants());
  }
  p.ResetChanged();
  EXPECT_FALSE(p.IsChanged());

  p.SetValue(" \t 12 3 \r\n");
  EXPECT_STREQ("12 3", p.GetValue());
  p.SetInfo("KP_A", "I", "ラベル");
  CString k, t, l;
  p.GetInfo(k, t, l);
  EXPECT_STREQ("KP_A", k);
  EXPECT_STREQ("I", t);
  EXPECT_STREQ("ラベル", l);
  EXPECT_TRUE(p.CheckInvariants());
}

// root(id 7) -> a(7) -> a1(3); root -> b(3)
struct Tree {
  CQParamNode root, *a, *a1, *b;
  CQParameter *pr, *pa, *pa1;
  Tree() : a(new CQParamNode), a1(new CQParamNode), b(new CQParamNode) {
    root.SetLabel("", 7);
    a->SetLabel("a", 7);
    a1->SetLabel("a1", 3);
    b->SetLabel("b", 3);
    root.AddChild(a);
    a->AddChild(a1);
    root.AddChild(b);
    pr = new CQParameter;
    pa = new CQParameter;
    pa1 = new CQParameter;
    root.AddParameter(pr);
    a->AddParameter(pa);
    a1->AddParameter(pa1);
  }
  ~Tree() {
    root.DeleteChildren();
    root.DeleteParameters();
  }
};

TEST(ParamModel, TreeSearchShowAndDelete) {
  Tree t;
  EXPECT_TRUE(t.root.CheckInvariants());
  EXPECT_EQ(&t.root, t.root.FindById(7));  // the root before its child with the same id
  EXPECT_EQ(t.a1, t.root.FindById(3));     // pre-order: a's subtree before b
  EXPECT_EQ(t.b, t.b->FindById(3));
  EXPECT_EQ(nullptr, t.root.FindById(99));

  t.root.SetShown(1);
  t.root.SetDescendantsShown(0);
  EXPECT_TRUE(t.root.IsShown());
  EXPECT_FALSE(t.a->IsShown() || t.a1->IsShown() || t.b->IsShown());
  t.a->SetDescendantsShown(1);
  EXPECT_TRUE(t.a1->IsShown());
  EXPECT_FALSE(t.a->IsShown() || t.b->IsShown());

  POSITION pos = t.root.GetFirstChildPosition();
  EXPECT_EQ(t.a, t.root.GetNextChild(pos));
  EXPECT_EQ(t.b, t.root.GetNextChild(pos));
  EXPECT_EQ(nullptr, pos);

  t.root.DeleteChildren();  // the groups and their rows; the root's own row stays
  EXPECT_EQ(0, t.root.GetChildCount());
  EXPECT_EQ(1, t.root.GetParameterCount());
  EXPECT_TRUE(t.root.CheckInvariants());
}

TEST(ParamModel, TreeCheckCatchesASharedRowAndDepth) {
  // Nodes on the stack: a node's destructor only empties its lists.
  AFX_CHECK_HANDLER prev = AfxSetCheckHandler([](LPCSTR, LPCSTR, int, void*) {}, nullptr);
  CQParamNode root, g1, g2;
  CQParameter p;
  root.AddChild(&g1);
  root.AddChild(&g2);
  g1.AddParameter(&p);
  EXPECT_TRUE(root.CheckInvariants());
  g2.AddParameter(&p);  // one row in two groups (N1)
  EXPECT_FALSE(root.CheckInvariants());

  CQParamNode chain[CQParamNode::MAX_TREE_DEPTH + 2];
  for (int i = 0; i + 1 < CQParamNode::MAX_TREE_DEPTH + 1; ++i) chain[i].AddChild(&chain[i + 1]);
  EXPECT_TRUE(chain[0].CheckInvariants());  // five levels below the root
  chain[CQParamNode::MAX_TREE_DEPTH].AddChild(&chain[CQParamNode::MAX_TREE_DEPTH + 1]);
  EXPECT_FALSE(chain[0].CheckInvariants());  // six (N2)
  AfxSetCheckHandler(prev, nullptr);
}

TEST(ParamModel, MapHoldsTheLaterRowOfAKey) {
  CQParameter first, second, other;
  first.SetInfo("KP_A", "I", "1");
  second.SetInfo("KP_A", "I", "2");
  other.SetInfo("KP_B", "I", "3");
  CQParamMap map;
  map.Add(&first);
  map.Add(&other);
  map.Add(&second);
  EXPECT_EQ(&second, map.Lookup("KP_A"));
  EXPECT_EQ(&other, map.Lookup("KP_B"));
  EXPECT_EQ(nullptr, map.Lookup("kp_a"));  // keys are compared exactly
  EXPECT_EQ(2, map.GetCount());
  EXPECT_TRUE(map.CheckInvariants());
}

// The three row keys of a font come from its key by putting the part in place of the first
// "%s"; nothing else of the key is read as a format, whatever the definition file wrote.
TEST(ParamFont, RowKeysReplaceTheFirstPercentSOnly) {
  const struct {
    const char* fontKey;
    const char* nm;
  } cases[] = {{"GT_FONT%s", "GT_FONTNM"},       {"GT_%sFONT", "GT_NMFONT"},         {"GT_NOPART", "GT_NOPART"},
               {"A%s%s%n", "ANM%s%n"},           {"%d%s%x", "%dNM%x"},               {"%%s", "%NM"},
               {"", ""}};
  for (const auto& c : cases) {
    CQParameter p;
    p.SetFontKey(c.fontKey);
    EXPECT_EQ(c.nm, std::string(p.FontKeyFor("NM"))) << c.fontKey;
  }
}

TEST(ParamFont, PointsAndScreenUnits) {
  CQParamFont f;
  f.SetFont("ＭＳ ゴシック", 9, 1);
  LOGFONT lf;
  struct {
    int dpi, height;
  } out[] = {{96, -12}, {120, -15}, {72, -9}};
  for (const auto& c : out) {
    f.GetLogFont(&lf, c.dpi);
    EXPECT_EQ(c.height, lf.lfHeight) << c.dpi << " dpi";
  }
  struct {
    int height, dpi, points;
  } in[] = {{-16, 96, 12}, {-13, 96, 10}, {-15, 120, 9}};
  for (const auto& c : in) {
    memset(&lf, 0, sizeof(lf));
    strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = c.height;
    lf.lfWeight = 700;
    f.SetLogFont(lf, c.dpi);
    char face[LF_FACESIZE];
    int points = 0, style = 0;
    f.GetFont(face, points, style);
    EXPECT_EQ(c.points, points) << c.height << " at " << c.dpi;
    EXPECT_STREQ("Arial", face);
    EXPECT_EQ(2, style);
    EXPECT_TRUE(f.CheckInvariants());
  }
  // The screen's own resolution (96 dpi on the test display).
  f.SetFont("Arial", 9, 1);
  f.GetLogFont(&lf);
  EXPECT_EQ(-MulDiv(9, CQParamFont::ScreenPixelsPerInch(), 72), lf.lfHeight);
}

TEST(ParamFont, StyleCodes) {
  struct {
    LONG weight;
    BYTE italic;
    int style;
  } back[] = {{400, 0, 1}, {300, 0, 2}, {700, 0, 2}, {300, 1, 3}, {400, 1, 3}, {401, 1, 4}};
  for (const auto& c : back)
    EXPECT_EQ(c.style, CQParamFont::WeightToStyle(c.weight, c.italic)) << c.weight << "/" << int(c.italic);
  struct {
    int style;
    LONG weight;
    BYTE italic;
  } fwd[] = {{1, 400, 0}, {2, 700, 0}, {3, 400, 1}, {4, 700, 1}, {0, 400, 0}, {5, 400, 0}};
  for (const auto& c : fwd) {
    LONG w = 0;
    BYTE i = 9;
    CQParamFont::StyleToWeight(c.style, w, i);
    EXPECT_EQ(c.weight, w) << c.style;
    EXPECT_EQ(c.italic, i) << c.style;
  }
}

TEST(ParamFont, LongFaceKeepsThirtyOneBytes) {
  CQParamFont f;
  const char* face40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  ASSERT_EQ(40u, strlen(face40));
  f.SetFont(face40, 9, 1);
  char face[LF_FACESIZE];
  int points = 0, style = 0;
  f.GetFont(face, points, style);
  EXPECT_EQ(31u, strlen(face));
  EXPECT_EQ(0, strncmp(face, face40, 31));
  // A double-byte character is never cut in half: 16 two-byte characters keep 15.
  f.SetFont("ゴゴゴゴゴゴゴゴゴゴゴゴゴゴゴゴ", 9, 1);
  f.GetFont(face, points, style);
  EXPECT_EQ(30u, strlen(face));
  EXPECT_TRUE(f.CheckInvariants());
}

}  // namespace
