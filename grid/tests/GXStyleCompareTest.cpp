// Style subset comparison through the application feature.
#include <gtest/gtest.h>

#include "GXStyleCompare.h"

namespace {

// Checks IsSubSet, which holds when whatever the argument includes is matched by the style it is
// called on. The comparison runs through an object hung on the application data, so the fixture
// installs it before each test, then deletes it and clears the pointer; otherwise later tests
// would find the feature still installed. One test runs a table of style pairs, the other varies
// single attributes on two default styles.
class GridStyleCompare : public ::testing::Test {
protected:
  void SetUp() override { GXEnableStyleCompareSubset(); }
  void TearDown() override {
    delete GXGetAppData()->m_pStyleCompareSubsetImp;
    GXGetAppData()->m_pStyleCompareSubsetImp = NULL;
  }
};

TEST_F(GridStyleCompare, Cases) {
  CGXStyle empty, full;
  full.SetDefault();
  CGXStyle bold, boldArial, boldOnly, leftOnly, boxed, numberValue, textValue, ua12, ua2, ua2other, ua123;
  boldArial.SetFont(CGXFont().SetWeight(700).SetFaceName("Arial"));
  boldOnly.SetFont(CGXFont().SetWeight(700));
  leftOnly.SetBorders(gxBorderLeft, CGXBorderPen(PS_SOLID, 1, RGB(0, 0, 0)));
  boxed.SetBorders(gxBorderAll, CGXBorderPen(PS_SOLID, 1, RGB(0, 0, 0)));
  // A number and a text that read the same count as equal: 12L against "12" is a subset.
  numberValue.SetValue(12L);
  textValue.SetValue("12");
  ua12.SetUserAttribute(1, "a").SetUserAttribute(2, "b");
  ua2.SetUserAttribute(2, "b");
  ua2other.SetUserAttribute(2, "c");
  ua123.SetUserAttribute(1, "a").SetUserAttribute(2, "b").SetUserAttribute(3, "c");
  struct Case {
    const CGXStyle& style;
    const CGXStyle& other;
    BOOL subset;
  } cases[] = {
      {empty, empty, TRUE},         {full, empty, TRUE},          {empty, full, FALSE},
      {full, full, TRUE},           {boldArial, boldOnly, TRUE},  {boldOnly, boldArial, FALSE},
      {boxed, leftOnly, TRUE},      {leftOnly, boxed, FALSE},     {numberValue, textValue, TRUE},
      {ua12, ua2, TRUE},            {ua12, ua2other, FALSE},      {ua2, ua12, FALSE},
      {ua12, ua123, FALSE},         {ua123, ua12, TRUE},          {empty, ua2, FALSE},
  };
  int i = 0;
  for (const Case& c : cases) EXPECT_EQ(c.subset, c.style.IsSubSet(c.other)) << "case " << i++;
}

TEST_F(GridStyleCompare, EveryPlainAttributeMustMatch) {
  CGXStyle a, b;
  a.SetDefault();
  b.SetDefault();
  b.SetPlaces(3);
  EXPECT_FALSE(a.IsSubSet(b));
  // 13 is the default number of places, so only the text colour is left to decide the result.
  b.SetPlaces(13).SetTextColor(0xF6000000);
  EXPECT_TRUE(a.IsSubSet(b));  // system colours compare by their present value
  b.SetTextColor(RGB(1, 2, 3));
  EXPECT_FALSE(a.IsSubSet(b));
}

}  // namespace
