// ChartManagerTests.cpp - the data manager: creation on write, null reads, hidden groups,
// totals and averages, styles over blocks, and the dynamic manager.
#include "ChartTestSupport.h"

TEST(ChartManager, WritingCreatesAndReadingDoesNot) {
  SRGDataManager m;
  // The item index comes before the group: index 2 of group 3 brings groups 0 to 3 into being and
  // items 0 to 2 in group 3, hence 4 groups and a count of 3.
  m.SetValue(2, 3, 7.5, 0);
  EXPECT_EQ(4, m.GetGroupCount());
  EXPECT_EQ(3, m.GetMaxCount());
  EXPECT_EQ(3, m.GetCount(3, 0));
  EXPECT_EQ(7.5, m.GetValue(2, 3));
  SRGDataManager one;
  one.SetValue(0, 0, 1.0, 0);
  // Reads outside the data, even at a negative index, give 0.0 and must leave both counts at 1; a
  // read that created items would show up in the two checks that follow.
  EXPECT_EQ(0.0, one.GetValue(5, 2));
  EXPECT_EQ(0.0, one.GetValue(-4, 0));
  EXPECT_EQ(1, one.GetGroupCount());
  EXPECT_EQ(1, one.GetCount(0, 0));
  // The result is dereferenced without a test because a missing item comes back as an object that
  // reports itself null, not as a NULL pointer.
  EXPECT_TRUE(one.GetItemOrDummy(5, 0)->IsNull());
  // A bad group gives code 2 and a negative item index on writing gives code 3, so callers can
  // tell the two apart.
  EXPECT_EQ(2, ChartCode([&] { one.GetGroup(-1, 1); }));
  EXPECT_EQ(2, ChartCode([&] { one.GetGroup(3, 0); }));
  EXPECT_EQ(3, ChartCode([&] { one.SetValue(-3, 0, 1.0, 0); }));
}

TEST(ChartManager, DefaultStyleIsCopiedOnRequest) {
  SRGDataManager m;
  SRGraphStyle s;
  s.m_crColour1 = RGB(1, 2, 3);
  m.SetDefaultStyle(&s);
  // The last argument decides whether a new item takes the default style: 1 gives it the set
  // colour, 0 leaves the white it starts with.
  m.SetValue(0, 0, 1, 1);
  m.SetValue(1, 0, 1, 0);
  EXPECT_EQ(RGB(1, 2, 3), m.GetItem(0, 0)->GetStyle()->m_crColour1);
  EXPECT_EQ(RGB(255, 255, 255), m.GetItem(1, 0)->GetStyle()->m_crColour1);
}

TEST(ChartManager, HiddenGroupsReadAsMissing) {
  SRGDataManager m;
  m.SetValue(0, 0, 1, 0);
  m.SetValue(0, 1, 5, 0);
  m.SetValue(1, 1, 6, 0);
  m.GetGroup(1, 0)->GetStyle()->m_nFlagsWord |= SRG_FLAG_GROUP_HIDDEN;
  // The stored 5 is still there but reads as 0.0. The group keeps its place in the count of 2,
  // while its 5 and 6 drop out of the sums, leaving 1.
  EXPECT_EQ(0.0, m.GetValue(0, 1));
  EXPECT_EQ(2, ChartCode([&] { m.GetGroup(1, 1); }));
  EXPECT_EQ(2, m.GetGroupCount());
  EXPECT_EQ(1.0, m.GetTotal());
  EXPECT_EQ(0.0, m.GetGroupTotal(1));
  EXPECT_EQ(1.0, m.GetIndexTotal(0, 0, 0));
}

TEST(ChartManager, TotalsAndAverages) {
  SRGDataManager m;
  // Group 0: 10, null, 20; group 1: 1, 2, 3, 4, 5; group 2: only nulls.
  m.SetValue(0, 0, 10, 0);
  m.SetValue(2, 0, 20, 0);
  for (int i = 0; i < 5; i++) m.SetValue(i, 1, i + 1, 0);
  // GetItem, unlike GetValue, creates what it is asked for; no value is set, so group 2 has items
  // but nothing to average.
  m.GetItem(1, 2);
  // All results are computed while the table is built. Group -1 gives group 0's 10 + 20 = 30. The
  // index total 11 is 10 + 1, with 0, 0 covering all groups, while groups 1 to 9 leave out the 20
  // and give 3.
  const struct {
    const char* what;
    double dGot, dExpected;
  } cases[] = {
      {"range average over a null", m.GetRangeAverage(0, 2, 0), 15},
      {"range average clipped to the group", m.GetRangeAverage(3, 99, 1), 4.5},
      {"range average past the group", m.GetRangeAverage(5, 9, 1), 0},
      {"range average of a missing group", m.GetRangeAverage(0, 1, 7), 0},
      {"average over no values", m.GetGroupAverage(2), 0},
      {"group average", m.GetGroupAverage(1), 3},
      {"group total", m.GetGroupTotal(1), 15},
      {"current group total", m.GetGroupTotal(-1), 30},
      {"total", m.GetTotal(), 45},
      {"index total of all groups", m.GetIndexTotal(0, 0, 0), 11},
      {"index total of groups 1..9", m.GetIndexTotal(2, 1, 9), 3},
      {"block total", m.GetBlockTotal(0, 1, 1, 3), 20 + 2 + 3 + 4},
      {"block total from a missing group", m.GetBlockTotal(5, 0, 9, 9), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.dExpected, c.dGot) << c.what;
  // Index 1 of group 0 is the null item, so there is nothing to divide by; 0.0 / 0 in doubles
  // would be NaN.
  EXPECT_FALSE(std::isnan(m.GetRangeAverage(1, 1, 0)));
  EXPECT_EQ(0.0, m.GetRangeAverage(1, 1, 0));
  EXPECT_EQ(3, ChartCode([&] { m.GetIndexTotal(9, 0, 0); }));
}

TEST(ChartManager, ApplyStyleCoversTheBlock) {
  SRGDataManager m;
  // Group g gets g + 1 items, so a block over all groups has to respect each group's own length.
  for (int g = 0; g < 3; g++)
    for (int i = 0; i <= g; i++) m.SetValue(i, g, 1, 0);
  SRGraphStyle s;
  s.m_nLineWidth = 4;
  m.ApplyStyle(-1, -1, -1, -1, &s, 1);
  for (int g = 0; g < 3; g++) {
    EXPECT_EQ(4, m.GetGroup(g, 0)->GetStyle()->m_nLineWidth);
    for (int i = 0; i <= g; i++) EXPECT_EQ(4, m.GetItem(i, g)->GetStyle()->m_nLineWidth);
  }
  s.m_nLineWidth = 9;
  m.GetGroup(1, 0)->GetStyle()->m_nFlagsWord |= SRG_FLAG_GROUP_HIDDEN;  // skipped silently
  CPromptScript script(IDOK);
  // Groups 0 to 2, index 1 only: group 0 has no such item, group 1 is hidden, so just the middle
  // item of group 2 turns to 9. With a last argument of 0 the group's own style stays at 4.
  m.ApplyStyle(0, 2, 1, 1, &s, 0);
  EXPECT_EQ(0, script.GetCount());
  EXPECT_EQ(4, m.GetGroup(2, 0)->GetStyle()->m_nLineWidth);
  EXPECT_EQ(4, m.GetItem(0, 2)->GetStyle()->m_nLineWidth);
  EXPECT_EQ(9, m.GetItem(1, 2)->GetStyle()->m_nLineWidth);
  EXPECT_EQ(4, m.GetItem(2, 2)->GetStyle()->m_nLineWidth);
}

TEST(ChartManager, AnnotationsOfChartGroupAndItem) {
  SRGDataManager m;
  m.SetChartAnnotation("title", 1);
  m.SetGroupAnnotation(1, "series", 0);
  m.SetItemAnnotation(2, 1, "point");
  EXPECT_EQ(CString("title"), m.GetChartAnnotation(1));
  EXPECT_EQ(CString("series"), m.GetGroupAnnotation(1, 1));
  // The setter took index 2, group 1; the getter wants the group first, then the index.
  EXPECT_EQ(CString("point"), m.GetItemAnnotation(1, 2, 1));
  EXPECT_EQ(CString(""), m.GetGroupAnnotation(5, 1));
  EXPECT_EQ(3, ChartCode([&] { m.GetItemAnnotation(1, 7, 1); }));
  m.RemoveAll();
  EXPECT_EQ(0, m.GetGroupCount());
  EXPECT_EQ(CString(""), m.GetChartAnnotation(1));
}

TEST(ChartManager, ValueRangeOfValuesOrItemRanges) {
  SRGDataManager m;
  m.SetValue(0, 0, 5, 0);
  m.SetValue(0, 0, 2, 0);  // the item's range keeps 5
  m.SetValue(1, 1, -1, 0);
  CScale r;
  m.GetValueRange(r, 0);
  EXPECT_EQ(-1.0, r.m_dMin);
  EXPECT_EQ(2.0, r.m_dMax);
  // With 1 the ranges kept by the items count, so the overwritten 5 is the maximum; with 0 only
  // the present values 2 and -1 did.
  m.GetValueRange(r, 1);
  EXPECT_EQ(5.0, r.m_dMax);
}

TEST(ChartDynamicManager, GroupsHoldGrowingBuffers) {
  SRGDynamicDataManager m;
  for (int i = 0; i < 501; i++) m.PushValue(i, 0, i);
  SRGraphDynamicData* pBuffer = m.GetGroup(0, 0)->GetBuffer();
  // Growing in steps of 100, the 501st entry needs a sixth step, which makes 600.
  EXPECT_EQ(600u, pBuffer->GetCapacity());
  EXPECT_EQ(100, pBuffer->GetGrowth());
  EXPECT_EQ(501, m.GetMaxCount());
  EXPECT_EQ(500.0 * 501 / 2, m.GetGroupTotal(0));
  EXPECT_EQ(250.0, m.GetValue(250, 0));
  m.PushInt(0, 1, 7);
  // PushInt made group 1 a buffer of ints, and an entry of another type is refused with code 15.
  EXPECT_EQ(15, ChartCode([&] { m.PushByte(1, 1, 1); }));
  CScale r;
  m.GetValueRange(r, 0);
  EXPECT_EQ(0.0, r.m_dMin);
  EXPECT_EQ(500.0, r.m_dMax);
  m.GetGroups()->AddTail(static_cast<CObject*>(new SRGraphDataList));  // a plain group among dynamic ones
  EXPECT_EQ(1, ChartCode([&] { m.GetValueRange(r, 0); }));
  EXPECT_EQ(501, m.GetMaxCount());
  // A group that lost its buffer is no missing item: reading it passes code 6 on.
  m.GetGroup(1, 0)->DeleteItems();
  EXPECT_EQ(6, ChartCode([&] { m.GetValue(0, 1); }));
  EXPECT_EQ(6, ChartCode([&] { m.PushValue(0, 1, 1.0); }));
}

TEST(ChartDynamicManager, AFullBufferKeepsItsEntries) {
  // A write past a full buffer that may not grow must not land on entry 0.
  SRGDynamicDataManager m;
  m.PushValue(0, 0, 1);
  SRGraphDynamicData* pBuffer = m.GetGroup(0, 0)->GetBuffer();
  pBuffer->SetGrowth(0);
  // The later checks rest on room for exactly two entries, so a failed allocation ends the test
  // here.
  ASSERT_TRUE(pBuffer->Allocate(2));
  m.PushValue(1, 0, 2);
  CPromptScript script(IDOK);
  m.PushValue(2, 0, 3);
  EXPECT_GE(script.GetCount(), 1);
  EXPECT_EQ(2u, pBuffer->GetCount());
  EXPECT_EQ(1.0, m.GetValue(0, 0));
  EXPECT_EQ(2.0, m.GetValue(1, 0));
}
