// ChartDataModelTests.cpp - ranges, styles, annotations, data items and groups.
#include "ChartTestSupport.h"

#include <memory>

// The case {-2} expects -2..-2, so an empty scale has to take its first value as both limits.
// Starting from 0 would give -2..0 instead.
TEST(ChartScale, UpdateWidensFromTheFirstValue) {
  const struct {
    std::vector<double> values;
    double dMin, dMax;
  } cases[] = {{{5, 3, 7}, 3, 7}, {{-2}, -2, -2}, {{1, 1}, 1, 1}, {{4, 9, -1, 9}, -1, 9}};
  for (const auto& c : cases) {
    CScale s;
    EXPECT_TRUE(s.IsEmpty());
    for (double v : c.values) s.Update(v);
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_EQ(c.dMin, s.m_dMin);
    EXPECT_EQ(c.dMax, s.m_dMax);
    EXPECT_EQ(c.dMax - c.dMin, s.GetRange());
  }
  CScale s;
  s.Update(1000);
  // The limits are now 10 and 1000, and log10 gives 3 - 1 = 2 decades.
  s.Update(10);
  EXPECT_DOUBLE_EQ(2.0, s.GetLogRange());
  // The minimum drops to 0, which has no logarithm, so the log range falls back to 1 instead of
  // becoming infinite.
  s.Update(0);
  EXPECT_EQ(1.0, s.GetLogRange());
}

TEST(ChartStyle, DefaultsAndCopiesLeaveTheChangedFlag) {
  SRGraphStyle a;
  EXPECT_EQ(0x1010, a.m_nObjectWord);
  EXPECT_EQ(RGB(0, 128, 128), a.m_crSecondLine);
  EXPECT_EQ(0x112, a.m_nStyleWord);
  EXPECT_EQ(0x100, a.m_nFrameWord);
  EXPECT_EQ(RGB(255, 255, 255), a.m_crColour1);
  EXPECT_EQ(30.0, a.m_dDisplayAngle);
  a.m_nChanged = 1;
  a.m_nFlagsWord = 0x40;
  a.m_strTag = "_PX_TAG_BLOCK_";
  a.m_strPatternName = "PAT";
  // Copy construction clears the changed flag, while the assignment further down leaves the
  // target's own flag at 5. Neither takes over the 1 held by the source, though the other fields
  // checked here are copied.
  SRGraphStyle b(a);
  EXPECT_EQ(0, b.m_nChanged);
  EXPECT_EQ(0x40, b.m_nFlagsWord);
  EXPECT_EQ(CString("_PX_TAG_BLOCK_"), b.m_strTag);
  SRGraphStyle c;
  c.m_nChanged = 5;
  c = a;
  EXPECT_EQ(5, c.m_nChanged);
  EXPECT_EQ(CString("PAT"), c.m_strPatternName);
  // Owners replace only the owner kind.
  EXPECT_EQ(0x1012, SRGraphData().GetStyle()->m_nObjectWord);
}

TEST(ChartAnnotations, KeysAreUniqueAndMissingKeysReadEmpty) {
  SRGraphAnnotationList list;
  list.SetText(1, "first");
  list.SetText(3, "third");
  // Key 1 is already in the list, so its text is replaced and the count stays at 2. A key that was
  // never set, such as 7, reads as an empty string and raises nothing.
  list.SetText(1, "again");
  EXPECT_EQ(2, list.GetCount());
  EXPECT_EQ(CString("again"), list.GetText(1));
  EXPECT_EQ(CString(""), list.GetText(7));
  SRGraphData item;
  item.AddAnnotation(2, "b");
  // SetAnnotation takes the text first and the key last, the reverse of AddAnnotation. It also
  // drops what the item held before, which is why key 2 reads empty afterwards.
  item.SetAnnotation("only", 1, 5);
  EXPECT_EQ(CString(""), item.GetAnnotation(2));
  EXPECT_EQ(CString("only"), item.GetAnnotation(5));
}

TEST(ChartAnnotations, WriteTextGivesOneLinePerAnnotation) {
  char szDir[MAX_PATH], szPath[MAX_PATH];
  GetTempPathA(MAX_PATH, szDir);
  GetTempFileNameA(szDir, "ann", 0, szPath);
  SRGraphAnnotationList list;
  // Key 2 goes in before key 1, so the expected lines show that the text follows the order of
  // insertion and not the order of the keys.
  list.SetText(2, "二番");
  list.SetText(1, "one");
  {
    // The inner block closes the writer, and so flushes its text, before the same path is opened
    // for reading.
    CStdioFile f(szPath, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    list.WriteText(&f);
  }
  CStdioFile f(szPath, CFile::modeRead | CFile::typeText);
  CString a, b, c;
  EXPECT_TRUE(f.ReadString(a));
  EXPECT_TRUE(f.ReadString(b));
  // The third read has to fail: two annotations give two lines, with no blank or header line
  // besides.
  EXPECT_FALSE(f.ReadString(c));
  f.Close();
  DeleteFileA(szPath);
  EXPECT_EQ(CString("annotation 2 二番"), a);
  EXPECT_EQ(CString("annotation 1 one"), b);
}

TEST(ChartData, ValuesLogValuesAndReset) {
  SRGraphData d;
  EXPECT_TRUE(d.IsNull());
  // Zero and negative values have no logarithm and read as -99. GetValue(1) returns the same log
  // form as GetLogValue, while GetValue(0) returns the plain value.
  for (double v : {0.0, -5.0}) {
    d.SetValue(v);
    EXPECT_EQ(-99.0, d.GetLogValue()) << v;
    EXPECT_EQ(-99.0, d.GetValue(1)) << v;
  }
  d.SetValue(100.0);
  EXPECT_FALSE(d.IsNull());
  EXPECT_DOUBLE_EQ(2.0, d.GetValue(1));
  CScale r;
  // The item's range covers the values it has been given over time, not just the current one:
  // after 0, -5 and 100 it runs from -5 to 100.
  d.GetRange(r);
  EXPECT_EQ(-5.0, r.m_dMin);
  EXPECT_EQ(100.0, r.m_dMax);
  d.Reset();
  // Reset differs from a new item: the value is 0 and the range is empty, but the item does not
  // count as null.
  EXPECT_FALSE(d.IsNull());
  EXPECT_EQ(0.0, d.GetValue(0));
  EXPECT_TRUE(d.GetRangePtr()->IsEmpty());
}

TEST(ChartData, DummyIgnoresEveryChange) {
  // The placeholder item accepts the same calls as a real one and stays null, zero and without
  // annotations, so writing through it has no effect.
  SRGraphDummyData d;
  d.SetValue(4.0);
  d.SetNull(0);
  d.SetAnnotation("x", 0, 1);
  d.AddAnnotation(2, "y");
  EXPECT_TRUE(d.IsNull());
  EXPECT_EQ(0.0, d.GetValue(0));
  EXPECT_EQ(0, d.GetAnnotations()->GetCount());
}

namespace {
// Passing 1 as the second argument lets GetAt create the missing items, so an empty group grows to
// the length of the list.
void Fill(SRGraphDataList& g, std::initializer_list<double> values) {
  int i = 0;
  for (double v : values) g.GetAt(i++, 1)->SetValue(v);
}
// Reads with creation off, so collecting the values cannot lengthen the group.
std::vector<double> Values(SRGraphDataList& g) {
  std::vector<double> out;
  for (int i = 0; i < g.GetCount(); i++) out.push_back(g.GetAt(i, 0)->GetValue(0));
  return out;
}
}  // namespace

TEST(ChartGroup, IndexedAccessCreatesOrRaises) {
  SRGraphDataList g;
  // Index 4 in an empty group makes items 0 to 4 and returns the last of them.
  SRGraphData* p = g.GetAt(4, 1);
  EXPECT_EQ(5, g.GetCount());
  EXPECT_EQ(p, g.GetTail());
  SRGraphDataList four;
  Fill(four, {1, 2, 3, 4});
  // With four items, index 4 is one past the end and raises 3 when creation is off. -1 means the
  // last item and -2 the first; -3 and below raise 3, even with creation on. A code of -1 means
  // that nothing was raised.
  const struct {
    int nIndex, nCreate, nCode;
  } cases[] = {{4, 0, 3}, {-3, 1, 3}, {-7, 0, 3}, {-1, 0, -1}, {-2, 0, -1}, {3, 0, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(c.nCode, ChartCode([&] { four.GetAt(c.nIndex, c.nCreate); })) << c.nIndex;
  EXPECT_EQ(4.0, four.GetAt(-1, 0)->GetValue(0));
  EXPECT_EQ(1.0, four.GetAt(-2, 0)->GetValue(0));
  SRGraphDataList empty;
  EXPECT_EQ(3, ChartCode([&] { empty.GetAt(-1, 0); }));
  // With creation on, -1 in an empty group has no last item to return and so makes one.
  EXPECT_NE(nullptr, empty.GetAt(-1, 1));
  EXPECT_EQ(1, empty.GetCount());
}

TEST(ChartGroup, EveryWalkOrderReachesTheRightItem) {
  // Invariant 2 of the group: whatever the cursor, each index answers its own item.
  SRGraphDataList g;
  for (int i = 0; i < 40; i++) g.GetAt(i, 1)->SetValue(i);
  // The order mixes both ends, single steps in either direction and long jumps, so that a cursor
  // left by one lookup is reused from many starting points.
  const int order[] = {0, 39, 38, 1, 2, 20, 19, 21, 5, 35, 0, 10, 39, 30, 3, 37, 12, 11, 13};
  for (int i : order) EXPECT_EQ((double)i, g.GetAt(i, 0)->GetValue(0)) << i;
  g.ResetCursor();
  for (int i = 39; i >= 0; i--) EXPECT_EQ((double)i, g.GetAt(i, 0)->GetValue(0));
}

TEST(ChartGroup, ShiftInRecyclesTheFarItem) {
  SRGraphDataList g;
  Fill(g, {1, 2, 3});
  // The pointer is kept to show that shifting moves the existing object: item 0 becomes item 2,
  // takes the value 9 and keeps its annotation.
  SRGraphData* pFirst = g.GetAt(0, 0);
  pFirst->AddAnnotation(1, "kept");
  g.ShiftIn(9, 0);
  EXPECT_EQ((std::vector<double>{2, 3, 9}), Values(g));
  EXPECT_EQ(pFirst, g.GetAt(2, 0));
  EXPECT_EQ(CString("kept"), pFirst->GetAnnotation(1));
  g.GetAt(1, 0);  // cursor on a middle item while shifting at the front
  // A second argument of 1 shifts in at the front: the item holding 9 leaves the tail and returns
  // as item 0 with the value 0.
  g.ShiftIn(0, 1);
  EXPECT_EQ((std::vector<double>{0, 2, 3}), Values(g));
  SRGraphDataList one, none;
  Fill(one, {5});
  one.ShiftIn(6, 1);
  // There is no item to recycle in an empty group, so the shift leaves it empty.
  none.ShiftIn(6, 1);
  EXPECT_EQ((std::vector<double>{6}), Values(one));
  EXPECT_EQ(0, none.GetCount());
}

TEST(ChartGroup, SetAtPlacesReplacesAndFills) {
  SRGraphDataList g;
  Fill(g, {1, 2});
  auto item = [](double v) {
    SRGraphData* p = new SRGraphData;
    p->SetValue(v);
    return p;
  };
  // Here -2 inserts before the first item and -1 appends, giving 0, 1, 2, 3. Index 2 then replaces
  // the 2 by 20, and index 6 fills slots 4 and 5 with null items that read as 0.
  g.SetAt(item(0), -2);
  g.SetAt(item(3), -1);
  g.SetAt(item(20), 2);
  g.SetAt(item(7), 6);
  EXPECT_EQ((std::vector<double>{0, 1, 20, 3, 0, 0, 7}), Values(g));
  EXPECT_TRUE(g.GetAt(4, 0)->IsNull());
}

// ---- dynamic buffers ------------------------------------------------------------------------

namespace {
std::unique_ptr<SRGraphDynamicData> Buffer(UINT nCapacity, int nWrap, int nGrowth) {
  std::unique_ptr<SRGraphDynamicData> p(new SRGraphDynamicData);
  p->SetWrap(nWrap);
  p->SetGrowth(nGrowth);
  EXPECT_TRUE(p->Allocate(nCapacity));
  return p;
}
// Reading moves the buffer's read position on by one entry per call, so it is reset first. Callers
// find it moved afterwards. Entries come in storage order, not by age.
std::vector<double> Entries(SRGraphDynamicData& b) {
  std::vector<double> out;
  b.ResetReadPosition();
  for (UINT i = 0; i < b.GetCount(); i++) out.push_back(b.GetValue(0));
  return out;
}
}  // namespace

TEST(ChartDynamic, WrappingGrowingAndFullBuffers) {
  auto wrap = Buffer(4, 1, 0);
  // Values 5 and 6 overwrite 1 and 2 in place, so the count stays at 4 and the oldest entry, 3,
  // sits in the middle.
  for (int i = 1; i <= 6; i++) wrap->SetValue(i);
  EXPECT_EQ(4u, wrap->GetCount());
  EXPECT_EQ((std::vector<double>{5, 6, 3, 4}), Entries(*wrap));

  // Answers the message box with OK and records its text, so a full buffer can be checked without
  // a user.
  CPromptScript script(IDOK);
  auto full = Buffer(2, 0, 0);
  for (int i = 1; i <= 3; i++) full->SetValue(i);
  ASSERT_EQ(1, script.GetCount());
  CString strFull;
  strFull.LoadString(53571);
  EXPECT_EQ(strFull, script.GetText(0));
  EXPECT_EQ((std::vector<double>{1, 2}), Entries(*full));

  auto grow = Buffer(2, 0, 3);
  // The third value finds the buffer full and adds one growth step, 2 + 3 = 5 entries. No message
  // appears, so the script's count stays at 1.
  for (int i = 1; i <= 4; i++) grow->SetValue(i);
  EXPECT_EQ(5u, grow->GetCapacity());
  EXPECT_EQ((std::vector<double>{1, 2, 3, 4}), Entries(*grow));
  EXPECT_EQ(1, script.GetCount());

  // A growth step (a stored one too) beyond the most entries a buffer grows to takes no
  // memory for them: the buffer is full, says so, and keeps what it holds.
  auto huge = Buffer(2, 0, 67108863);
  for (int i = 1; i <= 3; i++) huge->SetValue(i);
  EXPECT_EQ(2u, huge->GetCapacity());
  EXPECT_EQ((std::vector<double>{1, 2}), Entries(*huge));
  EXPECT_EQ(2, script.GetCount());
  // 2 + (4194304 - 2) lands exactly on the limit of 4194304 entries, which is still allowed.
  auto most = Buffer(2, 0, (1 << 22) - 2);
  for (int i = 1; i <= 3; i++) most->SetValue(i);
  EXPECT_EQ(static_cast<UINT>(1 << 22), most->GetCapacity()) << "up to the most entries it grows";
  EXPECT_EQ(2, script.GetCount());
}

TEST(ChartDynamic, ValueTypesAndTheirRanges) {
  const struct {
    const char* what;
    int nFirst;  // 1 double, 2 int, 3 byte
    double dWrite;
    int nCode;
  } cases[] = {
      {"int then a double above the int range", 2, 2147483648.0, 5},
      {"int then the int minimum", 2, -2147483648.0, -1},
      {"int then NaN", 2, NAN, 5},
      {"byte then 300", 3, 300.0, 5},
      {"byte then -1", 3, -1.0, 5},
      {"byte then 255", 3, 255.0, -1},
      {"double then a huge value", 1, 1e300, -1},
  };
  // The first write fixes the entry type, and later SetValue calls must fit it. A refused value
  // leaves the count at 1.
  for (const auto& c : cases) {
    auto b = Buffer(8, 0, 0);
    if (c.nFirst == 2) b->PushInt(1);
    if (c.nFirst == 3) b->PushByte(1);
    if (c.nFirst == 1) b->SetValue(1);
    EXPECT_EQ(c.nFirst, b->GetValueType()) << c.what;
    EXPECT_EQ(c.nCode, ChartCode([&] { b->SetValue(c.dWrite); })) << c.what;
    EXPECT_EQ(c.nCode == -1 ? 2u : 1u, b->GetCount()) << c.what;
  }
  auto ints = Buffer(4, 0, 0);
  ints->PushInt(7);
  // The typed pushes do not convert: a byte into an int buffer, or the reverse, raises 15 although
  // the value would fit.
  EXPECT_EQ(15, ChartCode([&] { ints->PushByte(1); }));
  auto bytes = Buffer(4, 0, 0);
  bytes->PushByte(1);
  EXPECT_EQ(15, ChartCode([&] { bytes->PushInt(1); }));
  SRGraphDynamicData unallocated;
  EXPECT_EQ(6, ChartCode([&] { unallocated.SetValue(1); }));
  EXPECT_EQ(6, ChartCode([&] { unallocated.PushInt(1); }));
  // Without memory, writing raises 6 but reading returns 0.
  EXPECT_EQ(0.0, unallocated.GetValue(0));
}

TEST(ChartDynamic, ByteBuffersReadBackUnsigned) {
  auto b = Buffer(4, 0, 0);
  b->PushByte(200);
  b->SetValue(255.0);
  // The fraction is cut off, so 128.9 is stored as 128. Read as signed bytes, 200 would come back
  // as -56.
  b->SetValue(128.9);
  EXPECT_EQ((std::vector<double>{200, 255, 128}), Entries(*b));
}

TEST(ChartDynamic, ShrinkingClampsCountAndPositions) {
  auto b = Buffer(8, 0, 0);
  b->SetTracking(1);
  for (int i = 1; i <= 6; i++) b->SetValue(i);
  b->SetReadPosition(5);
  // Shrinking from 8 to 3 cuts the count from 6 to 3 and has to pull both positions back, since
  // the read position, 5, would lie beyond the new memory.
  ASSERT_TRUE(b->Allocate(3));
  EXPECT_EQ(3u, b->GetCapacity());
  EXPECT_EQ(3u, b->GetCount());
  EXPECT_LE(b->GetReadPosition(), 3u);
  EXPECT_LE(b->GetWritePosition(), 3u);
  EXPECT_EQ((std::vector<double>{1, 2, 3}), Entries(*b));
  CScale r;
  CPromptScript script(IDOK);
  b->SetValue(9);  // full: refused, nothing written past the end
  EXPECT_EQ(1, script.GetCount());
  ASSERT_TRUE(b->Allocate(5));
  // Entry 3 is the first slot after the three kept values, so writing 4 there extends the data to
  // four entries.
  b->SetWritePosition(3);
  b->SetValue(4);
  EXPECT_EQ((std::vector<double>{1, 2, 3, 4}), Entries(*b));
  b->SetReadPosition(4);
  b->GetRange(r);
  EXPECT_TRUE(r.IsEmpty());  // the entry added by the resize starts without values
}

TEST(ChartDynamic, ShiftInMovesEntriesAndRanges) {
  auto b = Buffer(4, 0, 0);
  b->SetTracking(1);
  b->ShiftIn(5, 1);  // nothing written yet: nothing to shift
  EXPECT_EQ(0u, b->GetCount());
  for (int i = 1; i <= 3; i++) b->SetValue(i);
  b->ShiftIn(9, 0);
  EXPECT_EQ((std::vector<double>{2, 3, 9}), Entries(*b));
  b->ShiftIn(0, 1);
  EXPECT_EQ((std::vector<double>{0, 2, 3}), Entries(*b));
  CScale r;
  b->ResetReadPosition();
  // GetRange moves the read position on as well, so the two calls read entries 0 and 1. The
  // maximum of 2 in entry 1 shows that ranges travel with their values.
  b->GetRange(r);
  EXPECT_EQ(0.0, r.m_dMax);
  b->GetRange(r);
  EXPECT_EQ(2.0, r.m_dMax);
}

TEST(ChartDynamic, ReadPositionsAndTheEndTest) {
  auto b = Buffer(3, 0, 0);
  b->SetValue(1);
  b->SetValue(2);
  EXPECT_EQ(3, ChartCode([&] { b->SetReadPosition(4); }));
  // Capacity is 3 but two entries are filled.
  b->SetReadPosition(3);  // the capacity itself is accepted
  EXPECT_EQ(1.0, b->GetValue(0));  // and restarts at entry 0
  EXPECT_FALSE(b->IsNull());
  b->GetValue(0);
  // After both entries are read, the position equals the count, and IsNull reports the end of the
  // data.
  EXPECT_TRUE(b->IsNull());
}

TEST(ChartDynamic, GroupAddressesEntries) {
  SRGraphDataList g;
  SRGraphDynamicData* pBuffer = new SRGraphDynamicData;
  pBuffer->Allocate(4);
  g.AddTail(pBuffer);
  // In dynamic mode the group's indexes address entries of its one buffer, so the count is 3
  // although the list holds a single object.
  g.SetDynamic(1);
  for (int i = 0; i < 3; i++) g.GetAt(i, 1)->SetValue(10 + i);
  EXPECT_EQ(3, g.GetCount());
  EXPECT_EQ(12.0, g.GetAt(-1, 0)->GetValue(0));
  EXPECT_EQ(10.0, g.GetAt(-2, 0)->GetValue(0));
  EXPECT_EQ(11.0, g.GetAt(1, 0)->GetValue(0));
  // Index 3 lies within the capacity of 4 but has not been written.
  EXPECT_EQ(3, ChartCode([&] { g.GetAt(3, 0); }));  // reading makes no room
  EXPECT_EQ(3, ChartCode([&] { g.GetAt(-3, 1); }));
  SRGraphDataList bare;
  bare.SetDynamic(1);
  // Dynamic mode needs a buffer in the list; without one, even asking for the count raises 6.
  EXPECT_EQ(6, ChartCode([&] { bare.GetCount(); }));
  EXPECT_EQ(6, ChartCode([&] { bare.GetAt(0, 1); }));
}
