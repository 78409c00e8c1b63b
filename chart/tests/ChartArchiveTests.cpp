// ChartArchiveTests.cpp - archive forms of the chart classes: round trips, the stored bytes of
// one small object per class, and short or hostile archives.
#include "ChartTestSupport.h"

#include <climits>
#include <cmath>
#include <memory>
#include <string>

namespace {

// Small objects of every class, filled so that each archived field differs from its default.
void FillStyle(SRGraphStyle& s) {
  s.m_nStyleWord = 0x30211;
  s.m_nFlagsWord = 1 << 28;
  s.m_nStateWord = 7;
  // The top bit is set here, so the byte test writes this word as unsigned while its neighbours go
  // out as signed.
  s.m_nFrameWord = 0x80000123;
  s.m_crColour1 = RGB(1, 2, 3);
  s.m_crColour2 = RGB(4, 5, 6);
  s.m_crLine = RGB(7, 8, 9);
  s.m_dFillValue = 45.0;
  s.m_dDepth = 2.5;
  s.m_dMarkerHeight = 3.5;
  s.m_dMarkerWidth = 4.5;
  s.m_nLineWidth = 3;
  s.m_strImageName = "画像.bmp";
  s.m_strTag = "start|end";
  s.m_nObjectWord = 0x20000062;
  s.m_crSecondLine = RGB(10, 11, 12);
  s.m_dDisplayAngle = 60.0;
  s.m_dSecondAngle = 15.0;
  s.m_dRotation = -90.0;
}

// The first index is the item and the second the group. Both forms end with two groups, and the
// caller owns the manager.
std::unique_ptr<SRGDataManager> SampleManager(bool bDynamic) {
  std::unique_ptr<SRGDataManager> m(bDynamic ? new SRGDynamicDataManager : new SRGDataManager);
  m->SetChartAnnotation("題名", 1);
  if (bDynamic) {
    auto* d = static_cast<SRGDynamicDataManager*>(m.get());
    for (int i = 0; i < 3; i++) d->PushValue(i, 0, i * 1.5);
    d->PushInt(0, 1, -4);
    // Group 1 gets its tracking call between two pushes: -4 goes in before it and 9 after it.
    d->GetGroup(1, 0)->GetBuffer()->SetTracking(1);
    d->PushInt(1, 1, 9);
  } else {
    m->SetValue(0, 0, 1.25, 0);
    // Item 1 of group 0 is skipped and group 1 starts at item 1, so the round trip also covers
    // indexes that were never set.
    m->SetValue(2, 0, -3, 0);
    m->SetValue(1, 1, 8, 0);
    m->SetItemAnnotation(1, 1, "点");
    m->SetGroupAnnotation(0, "系列", 0);
  }
  return m;
}

// Stored form of everything the manager reads back, for comparison after a round trip.
Bytes Stored(CObject& ob) { return StoreObject(ob); }

}  // namespace

// Each object is stored, loaded into a fresh object of its runtime class and stored again. Equal
// bytes show that reading and writing agree with each other; the tests with spelled-out bytes pin
// the layout itself.
TEST(ChartArchive, EveryClassRoundTrips) {
  SRGraphStyle style;
  FillStyle(style);
  CScale scale;
  scale.Update(-1);
  scale.Update(2);
  SRGraphAnnotation annotation(4, "注記");
  SRGraphAnnotationList annotations;
  annotations.SetText(1, "a");
  annotations.SetText(2, "b");
  SRGraphData data;
  data.SetValue(6.5);
  data.AddAnnotation(3, "c");
  FillStyle(*data.GetStyle());
  SRGraphDynamicData dynamic;
  dynamic.SetTracking(1);
  dynamic.SetWrap(1);
  dynamic.SetGrowth(7);
  dynamic.Allocate(4);
  // 250 does not fit a signed byte and would come back as -6 if read as one. With two entries in
  // room for four, wrap is stored as a setting without having happened.
  dynamic.PushByte(250);
  dynamic.PushByte(3);
  SRGraphDataList group;
  // The second argument 1 makes the item when it is missing; the list is still empty here and the
  // result is used at once.
  group.GetAt(2, 1)->SetValue(2);
  group.AddAnnotation(1, "g");
  FillStyle(*group.GetStyle());
  SRGraphRect rect;
  rect.SetUnit(SRGraphRect::UNIT_PERCENT);
  rect.SetPosition(1.5, 2, 50, 100);
  // Both managers must outlive the table below, which holds only raw pointers to them.
  auto manager = SampleManager(false);
  auto dynamicManager = SampleManager(true);

  const struct {
    const char* name;
    CObject* pOriginal;
  } cases[] = {{"CScale", &scale},          {"SRGraphStyle", &style},   {"SRGraphAnnotation", &annotation},
               {"SRGraphAnnotationList", &annotations}, {"SRGraphData", &data},
               {"SRGraphDynamicData", &dynamic},       {"SRGraphDataList", &group},
               {"SRGraphRect", &rect},                  {"SRGDataManager", manager.get()},
               {"SRGDynamicDataManager", dynamicManager.get()}};
  for (const auto& c : cases) {
    Bytes first = Stored(*c.pOriginal);
    std::unique_ptr<CObject> copy(c.pOriginal->GetRuntimeClass()->CreateObject());
    ASSERT_NE(nullptr, copy.get()) << c.name;
    // A subclass without its own serial declaration would report and create its base class, and
    // this name check would catch it.
    EXPECT_STREQ(c.name, copy->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(VERSIONABLE_SCHEMA | 1, copy->GetRuntimeClass()->m_wSchema) << c.name;
    // ArchiveCause answers -1 when nothing was thrown, a value apart from the causes of
    // CArchiveException, which start at 0.
    ASSERT_EQ(-1, ArchiveCause([&] { LoadObject(*copy, first); })) << c.name;
    EXPECT_EQ(first, Stored(*copy)) << c.name;
  }
  // A polygon is never stored: its archive form is empty.
  SRGCompiledPolygon box(SRGCompiledPolygon::SHAPE_BOX);
  EXPECT_TRUE(Stored(box).empty());
}

TEST(ChartArchive, ScaleStyleAndAnnotationBytes) {
  CScale scale;
  scale.Update(3);
  scale.Update(-2);
  // The closing 0 marks a range that has values; one never given a value ends in 1, as in the
  // dynamic buffer test.
  EXPECT_EQ(ByteBuilder().f64(3).f64(-2).i32(0).b, StoreObject(scale));

  SRGraphStyle style;
  FillStyle(style);
  // The expected bytes hold no such string, so the comparison fails if the pattern name is ever
  // written.
  style.m_strPatternName = "not stored";
  ByteBuilder b;
  b.i32(0x30211).i32(1 << 28).i32(7).u32(0x80000123).u32(RGB(1, 2, 3)).u32(RGB(4, 5, 6)).u32(RGB(7, 8, 9));
  b.f64(45).f64(2.5).f64(3.5).f64(4.5).i32(3).str8("画像.bmp").str8("start|end");
  b.i32(0x20000062).u32(RGB(10, 11, 12)).f64(60).f64(15).f64(-90);
  EXPECT_EQ(b.b, StoreObject(style));

  SRGraphAnnotationList list;
  list.SetText(2, "x");
  list.SetText(5, "yz");
  ByteBuilder l;
  // MFC numbers classes and objects in one sequence: the class takes 1 and the first annotation 2.
  // The second annotation therefore names its class by 0x8000 | 1 instead of repeating the name.
  l.u16(2).newClass(1, "SRGraphAnnotation").i32(2).str8("x").u16(0x8001).i32(5).str8("yz");
  EXPECT_EQ(l.b, StoreObject(list));
}

TEST(ChartArchive, DataGroupAndManagerBytes) {
  SRGraphData data;
  data.SetValue(2.5);
  ByteBuilder d;
  d.u16(0);  // no annotations
  DefaultStyleBytes(d, 0x1012);
  // A single value is both ends of its range: 2.5, 2.5 and flag 0, then the value 2.5 with its own
  // flag 0.
  d.f64(2.5).f64(2.5).i32(0).f64(2.5).i32(0);
  EXPECT_EQ(d.b, StoreObject(data));

  SRGDataManager m;
  m.SetValue(0, 0, 2.5, 0);
  ByteBuilder mb;
  mb.u16(0).i32(1);                                 // chart annotations, one group
  // The manager and its group are written without class tags, so the item's class is the first to
  // get a number.
  mb.u16(1).newClass(1, "SRGraphData");             // the group's items
  mb.u16(0);
  DefaultStyleBytes(mb, 0x1012);
  mb.f64(2.5).f64(2.5).i32(0).f64(2.5).i32(0);
  mb.u16(0);                                        // group annotations
  DefaultStyleBytes(mb, 0x1012);                    // group style
  mb.i32(0);                                        // not dynamic
  EXPECT_EQ(mb.b, StoreObject(m));
}

TEST(ChartArchive, DynamicBufferAndRectBytes) {
  SRGraphDynamicData dyn;
  dyn.SetTracking(1);
  dyn.SetGrowth(5);
  dyn.Allocate(3);
  dyn.PushInt(-2);
  ByteBuilder b;
  b.u16(0);
  DefaultStyleBytes(b, 0x1012);
  b.f64(0).f64(0).i32(1).f64(0).i32(1);       // the item part: never given a value
  b.i32(0).i32(1).i32(1).i32(1).i32(2).i32(5);  // wrap, tracking, allocated, count, type, growth
  // Each entry fills eight bytes whatever its type; the int -2 takes the first four and the rest
  // are zero.
  b.i32(-2).i32(0);                             // the entry's 8 bytes
  b.f64(-2).f64(-2).i32(0);                     // and its range
  EXPECT_EQ(b.b, StoreObject(dyn));

  SRGraphDynamicData loaded;
  LoadObject(loaded, b.b);
  // The archive carries the count but not the capacity, so the three entries allocated before
  // storing come back as room for one.
  EXPECT_EQ(1u, loaded.GetCapacity());
  EXPECT_EQ(1u, loaded.GetCount());
  EXPECT_EQ(-2.0, loaded.GetValue(0));

  SRGraphRect rect;
  rect.SetUnit(SRGraphRect::UNIT_MM);
  rect.SetPosition(1, 2, 3, 4);
  EXPECT_EQ(ByteBuilder().f64(1).f64(2).f64(3).f64(4).i32(1).b, StoreObject(rect));
}

// A stored rectangle or pen too large to draw (drawing it takes the primitives without end)
// is refused when read, as are sides that are no number and units no rectangle has.
TEST(ChartArchive, RectanglesAndPensTooLargeToDrawAreRefused) {
  const double kMax = SRG_RECT_MAX_COORDINATE;
  const struct {
    double side;
    int unit;
    bool accepted;
  } rects[] = {{-1, 3, true},           {kMax, 0, true},   {-kMax, 1, true}, {kMax * 1.001, 0, false},
               {-1e7, 3, false},        {2e9, 2, false},   {NAN, 0, false},  {INFINITY, 3, false},
               {50, 4, false},          {50, -1, false}};
  for (const auto& c : rects) {
    SCOPED_TRACE(std::to_string(c.side) + " unit " + std::to_string(c.unit));
    SRGraphRect rect;
    // Only the second coordinate varies; the other three stay valid, so a refusal can come only
    // from that side or the unit.
    const Bytes b = ByteBuilder().f64(0).f64(c.side).f64(10).f64(10).i32(c.unit).b;
    EXPECT_EQ(c.accepted ? -1 : (int)CArchiveException::genericException, ArchiveCause([&] { LoadObject(rect, b); }));
    if (c.accepted) {
      EXPECT_EQ(b, StoreObject(rect));
    }
  }
  for (int nWidth : {0, 3, -1, SRG_STYLE_MAX_LINE_WIDTH, -SRG_STYLE_MAX_LINE_WIDTH, SRG_STYLE_MAX_LINE_WIDTH + 1, 82275,
                     INT_MIN}) {
    SCOPED_TRACE(nWidth);
    SRGraphStyle style;
    style.m_nLineWidth = nWidth;
    // Storing does not check the width, which is how the test obtains archives that reading must
    // refuse.
    const Bytes b = StoreObject(style);
    SRGraphStyle loaded;
    // Both limits are inclusive. INT_MIN is among the widths because it has no positive
    // counterpart, so a check on the absolute value could not be relied on.
    const bool bAccepted = nWidth >= -SRG_STYLE_MAX_LINE_WIDTH && nWidth <= SRG_STYLE_MAX_LINE_WIDTH;
    EXPECT_EQ(bAccepted ? -1 : (int)CArchiveException::genericException, ArchiveCause([&] { LoadObject(loaded, b); }));
    // After a refusal the width reads 1, never the refused number.
    EXPECT_EQ(bAccepted ? nWidth : 1, loaded.m_nLineWidth);
  }
}

TEST(ChartArchive, LoadingADynamicManagerReplacesTheFreshBuffers) {
  auto original = SampleManager(true);
  Bytes stored = StoreObject(*original);
  SRGDynamicDataManager loaded;
  LoadObject(loaded, stored);
  ASSERT_EQ(2, loaded.GetGroupCount());
  // The qualified call counts list nodes, not buffer entries. A loaded buffer added beside the
  // fresh one would give 2.
  for (int g = 0; g < 2; g++) EXPECT_EQ(1, loaded.GetGroup(g, 0)->CObList::GetCount()) << g;
  EXPECT_EQ(3, loaded.GetCount(0, 0));
  // Entry 2 was pushed as 2 * 1.5.
  EXPECT_EQ(3.0, loaded.GetValue(2, 0));
  EXPECT_EQ(9.0, loaded.GetValue(1, 1));
  EXPECT_EQ(stored, StoreObject(loaded));
}

TEST(ChartArchive, ShortOrHostileArchivesAreRefused) {
  Bytes dynamic = StoreObject(*SampleManager(true));
  Bytes plain = StoreObject(*SampleManager(false));
  // Every cut of a stored manager ends in an archive exception.
  for (size_t n = 0; n < plain.size(); n++) {
    // A new manager for each cut keeps the remains of one failed load out of the next.
    SRGDataManager m;
    EXPECT_NE(-1, ArchiveCause([&] { LoadObject(m, Bytes(plain.begin(), plain.begin() + n)); })) << n;
  }
  for (size_t n = 0; n < dynamic.size(); n += 3) {
    SRGDynamicDataManager m;
    EXPECT_NE(-1, ArchiveCause([&] { LoadObject(m, Bytes(dynamic.begin(), dynamic.begin() + n)); })) << n;
  }

  // Hostile counts: the buffer's entry count, the manager's group count, a list's count.
  ByteBuilder huge;
  huge.u16(0);
  DefaultStyleBytes(huge, 0x1012);
  huge.f64(0).f64(0).i32(1).f64(0).i32(1);
  // The count claims 0xFFFFFFF0 entries, but only eight bytes follow. The load must end at the end
  // of the data and leave no capacity behind.
  huge.i32(0).i32(1).i32(1).u32(0xFFFFFFF0u).i32(1).i32(0).f64(1);
  SRGraphDynamicData d;
  EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { LoadObject(d, huge.b); }));
  EXPECT_EQ(0u, d.GetCapacity());

  SRGDataManager m;
  EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { LoadObject(m, ByteBuilder().u16(0).i32(0x7FFFFFFF).b); }));
  SRGraphAnnotationList list;
  // In MFC's count format 0xFFFF announces that a 32-bit count follows.
  EXPECT_EQ(CArchiveException::endOfFile,
            ArchiveCause([&] { LoadObject(list, ByteBuilder().u16(0xFFFF).u32(0xFFFFFFF0u).b); }));

  // A value type no buffer can have, a null item, an item of another class, one item twice.
  ByteBuilder t;
  t.u16(0);
  DefaultStyleBytes(t, 0x1012);
  // Type 9 is the only bad field: the buffer is unallocated with count 0, so nothing else can
  // cause the refusal.
  t.f64(0).f64(0).i32(1).f64(0).i32(1).i32(0).i32(0).i32(0).i32(0).i32(9).i32(0);
  EXPECT_EQ(CArchiveException::genericException, ArchiveCause([&] { LoadObject(d, t.b); }));

  SRGraphDataList g;
  // One item is announced, and object tag 0 is MFC's null pointer.
  EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] { LoadObject(g, ByteBuilder().u16(1).u16(0).b); }));
  ByteBuilder other;
  other.u16(1).newClass(1, "SRGraphAnnotation").i32(1).str8("a");
  EXPECT_EQ(CArchiveException::badClass, ArchiveCause([&] { LoadObject(g, other.b); }));
  ByteBuilder twice;
  twice.u16(2).newClass(1, "SRGraphData").u16(0);
  DefaultStyleBytes(twice, 0x1012);
  twice.f64(0).f64(0).i32(1).f64(0).i32(1);
  // The class took number 1 and the item 2, so this tag refers back to that item and would put one
  // object in the list twice.
  twice.u16(2);  // the same item again
  EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] { LoadObject(g, twice.b); }));

  // A dynamic group whose head is a plain item cannot stand.
  SRGraphDataList plainHead;
  plainHead.GetAt(0, 1);
  // Only the flag changes; the item made above stays plain. Storing writes this mismatch as it is,
  // and reading refuses it.
  plainHead.SetDynamic(1);
  SRGraphDataList loaded;
  EXPECT_EQ(CArchiveException::genericException, ArchiveCause([&] { LoadObject(loaded, StoreObject(plainHead)); }));
}
