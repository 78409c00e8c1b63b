// The span tables and delayed-range pools that floating and merged cells keep in the
// parameter object: storing and clearing spans, structural shifts, delayed ranges growing,
// splitting and being spent, and the archive form read from fixtures and written back.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GXAppData.h"
#include "GXDocSerialize.h"
#include "GXGridTestSupport.h"
#include "GXGridParam.h"
#include "GXPools.h"
#include "GXSpanPoolImp.h"

namespace {

// Checks span tables and delayed-range pools by turning their contents into short strings and
// comparing those with expected text, so a failure shows the coordinates. SpanOf asks a span table
// about one cell, while DelayedRanges walks a whole pool in its stored order. The archive tests
// read fixture bytes into memory, run the pools' own Serialize over them, and either compare the
// rewritten bytes or inspect the exception. The last test goes through the registered service
// objects, which must be registered and created before they are fetched.
typedef std::vector<BYTE> SpanPoolBytes;

SpanPoolBytes SpanPoolFixture(const char* name) {
  std::string path = std::string("Z:") + QV_GRID_FEATURE_FIXTURES + "/" + name;
  SpanPoolBytes b;
  FILE* f = fopen(path.c_str(), "rb");
  // A file that can't be opened gives an empty vector, not a failure here, so callers assert that
  // the result is not empty before they use it.
  if (f == NULL) return b;
  // An int, not a BYTE: fgetc returns EOF outside the byte range, so a 0xFF byte in the fixture
  // doesn't end the loop early.
  int c;
  while ((c = fgetc(f)) != EOF) b.push_back((BYTE)c);
  fclose(f);
  return b;
}

// A span as "top,left,bottom,right" or "-" when the cell lies in no span.
std::string SpanOf(const CGXSpanCellPool& pool, DWORD nRow, DWORD nCol) {
  // Starts as the single cell; on success the lookup replaces it with the bounds of the span
  // around that cell.
  CGXRange r(nRow, nCol, nRow, nCol);
  if (!pool.GetSpanCellsRowCol(nRow, nCol, r)) return "-";
  char buf[64];
  sprintf(buf, "%lu,%lu,%lu,%lu", (unsigned long)r.top, (unsigned long)r.left, (unsigned long)r.bottom,
          (unsigned long)r.right);
  return buf;
}

TEST(SpanCellPool, StoringAndClearingSpans) {
  CGXSpanCellPool pool;
  // A one-row span stays out of the column table, a one-column span out of the row table.
  EXPECT_TRUE(pool.SetSpanCellsRowCol(2, 1, 2, 3, TRUE));
  EXPECT_EQ(0, pool.m_apCols.GetSize());
  EXPECT_EQ("2,1,2,3", SpanOf(pool, 2, 2));
  EXPECT_TRUE(pool.SetSpanCellsRowCol(5, 4, 7, 4, TRUE));
  // Index 5 exists only when the size is above 5, so this checks that the column span starting at
  // row 5 did not extend the row table that far.
  EXPECT_EQ(0, pool.m_apRows.GetSize() > 5 ? 1 : 0);
  EXPECT_EQ("5,4,7,4", SpanOf(pool, 6, 4));
  // A block lies in both tables.
  EXPECT_TRUE(pool.SetSpanCellsRowCol(10, 10, 11, 12, TRUE));
  EXPECT_EQ("10,10,11,12", SpanOf(pool, 11, 11));
  // A narrower span at the same start cuts the older tail off.
  EXPECT_TRUE(pool.SetSpanCellsRowCol(2, 1, 2, 2, TRUE));
  EXPECT_EQ("2,1,2,2", SpanOf(pool, 2, 1));
  EXPECT_EQ("-", SpanOf(pool, 2, 3));
  // A span of one cell stores nothing; clearing at the start removes the run.
  EXPECT_FALSE(pool.SetSpanCellsRowCol(3, 3, 3, 3, TRUE));
  EXPECT_TRUE(pool.SetSpanCellsRowCol(2, 1, 2, 1, FALSE));
  EXPECT_EQ("-", SpanOf(pool, 2, 2));
  // The run was removed just above, so a second clear finds nothing and reports FALSE.
  EXPECT_FALSE(pool.SetSpanCellsRowCol(2, 1, 2, 1, FALSE));
  // As a DWORD, -5 becomes 4294967291, a row far past the end of the table; the lookup must answer
  // "no span" instead of indexing with it.
  EXPECT_EQ("-", SpanOf(pool, (DWORD)-5, 1));
  EXPECT_EQ("-", SpanOf(pool, 1000, 1000));
}

TEST(SpanCellPool, StructuralChangesShiftBothTables) {
  CGXSpanCellPool pool;
  pool.SetSpanCellsRowCol(4, 2, 5, 3, TRUE);
  // Two rows go in at row 1, so the span on rows 4..5 now answers on rows 6..7.
  pool.InsertRows(1, 2);
  EXPECT_EQ("-", SpanOf(pool, 4, 2));
  CGXRange r(6, 2, 6, 2);
  ASSERT_TRUE(pool.GetSpanCellsRowCol(6, 2, r));
  EXPECT_EQ(2u, r.left);
  EXPECT_EQ(3u, r.right);
  EXPECT_EQ(7u, r.bottom);  // stored start values are not renumbered: the owner re-evaluates
  // The arguments are first and last row, not a count: rows 0 and 1 go, which brings the span from
  // 6..7 back to 4..5.
  pool.RemoveRows(0, 1);
  EXPECT_TRUE(pool.GetSpanCellsRowCol(4, 3, r));
  // Here the second argument is a count: one column at 0 moves the span from columns 2..3 to 3..4.
  pool.InsertCols(0, 1);
  EXPECT_EQ("-", SpanOf(pool, 4, 2));
  // Tests just that a span is found, because the start values stored in the tables are stale after
  // the shifts and the full text would not match the new position.
  EXPECT_NE("-", SpanOf(pool, 4, 4));
  // Rows 4..5 move to the front, so the span is then found on row 0 and no longer on row 4.
  pool.MoveRows(4, 5, 0);
  EXPECT_NE("-", SpanOf(pool, 0, 3));
  EXPECT_EQ("-", SpanOf(pool, 4, 3));
  CGXSpanCellPool copy;
  copy = pool;
  EXPECT_EQ(SpanOf(pool, 0, 3), SpanOf(copy, 0, 3));
  // The range reaches far beyond the used columns and empties the pool, while the copy must keep
  // its span; shared storage would fail here.
  pool.RemoveCols(0, 100);
  EXPECT_EQ("-", SpanOf(pool, 0, 3));
  EXPECT_NE("-", SpanOf(copy, 0, 3));
}

std::vector<std::string> DelayedRanges(const CGXDelayedRangePool& pool) {
  std::vector<std::string> v;
  for (INT_PTR i = 0; i < pool.GetCount(); ++i) {
    const CGXDelayedRange* p = pool.GetAt(i);
    // Four 32-bit numbers take at most 40 digits; with three commas, " spent" and the terminator
    // that is 50 bytes.
    char buf[64];
    sprintf(buf, "%lu,%lu,%lu,%lu%s", (unsigned long)p->m_range.top, (unsigned long)p->m_range.left,
            (unsigned long)p->m_range.bottom, (unsigned long)p->m_range.right, p->IsSpent() ? " spent" : "");
    v.push_back(buf);
  }
  return v;
}

TEST(DelayedRangePool, AddingGrowsTouchingRangesAndReusesSpentOnes) {
  struct Case {
    const char* what;
    std::vector<CGXRange> adds;
    // Compared in pool order, so a reordering fails too; a leftover spent entry would show up with
    // its suffix.
    std::vector<std::string> expected;
  } cases[] = {
      {"one column right of a pending range extends it", {CGXRange(1, 1, 5, 3), CGXRange(1, 4, 5, 6)}, {"1,1,5,6"}},
      {"one row below extends it", {CGXRange(1, 1, 5, 3), CGXRange(6, 1, 9, 3)}, {"1,1,9,3"}},
      {"an apart range is inserted in front", {CGXRange(1, 1, 2, 2), CGXRange(8, 8, 9, 9)}, {"8,8,9,9", "1,1,2,2"}},
      {"a range inside the new one is spent and its entry reused",
       {CGXRange(2, 2, 3, 3), CGXRange(1, 1, 9, 9)},
       {"1,1,9,9"}},
      {"a range inside a pending one adds nothing", {CGXRange(1, 1, 9, 9), CGXRange(2, 2, 3, 3)}, {"1,1,9,9"}},
  };
  for (const Case& k : cases) {
    CGXDelayedRangePool pool;
    for (const CGXRange& r : k.adds) pool.AddRange(r);
    EXPECT_EQ(k.expected, DelayedRanges(pool)) << k.what;
  }
}

TEST(DelayedRangePool, RowsAreEvaluatedOnceAndTheRangeIsThenSpent) {
  CGXDelayedRangePool pool;
  pool.AddRange(CGXRange(1, 1, 10, 5));
  // Both arrays are indexed by row offset within the request and give the first and last column
  // due; (DWORD)-1 in first marks a row with nothing left to evaluate.
  CDWordArray first, last;
  // A part in the middle: its rows come back with the range's columns.
  ASSERT_TRUE(pool.GetRowsToEvaluate(CGXRange(4, 1, 5, 5), first, last));
  ASSERT_EQ(2, first.GetSize());
  EXPECT_EQ(1u, first[0]);
  EXPECT_EQ(5u, last[1]);
  EXPECT_FALSE(pool.GetRowsToEvaluate(CGXRange(4, 1, 5, 5), first, last));
  // Rows 5..7: 6 and 7 are new; then 2..4: 2 and 3 are.
  ASSERT_TRUE(pool.GetRowsToEvaluate(CGXRange(5, 1, 7, 5), first, last));
  // Offset 0 is row 5, already handed out by the request for rows 4..5.
  EXPECT_EQ((DWORD)-1, first[0]);
  EXPECT_EQ(1u, first[1]);
  EXPECT_EQ(1u, first[2]);
  ASSERT_TRUE(pool.GetRowsToEvaluate(CGXRange(2, 1, 4, 5), first, last));
  EXPECT_EQ(1u, first[0]);
  EXPECT_EQ(1u, first[1]);
  EXPECT_EQ((DWORD)-1, first[2]);
  // A request over fewer columns splits the range at its columns; the outer parts stay due.
  ASSERT_TRUE(pool.GetRowsToEvaluate(CGXRange(1, 2, 10, 3), first, last));
  EXPECT_EQ(2u, first[0]);
  EXPECT_EQ(3u, last[0]);
  EXPECT_EQ(2, pool.GetCount());  // the middle part is spent and gone
  // Columns 1 and 4..5 are still due, but a row has a single first/last pair, so the answer is
  // 1..5 and includes columns 2..3 again.
  ASSERT_TRUE(pool.GetRowsToEvaluate(CGXRange(1, 1, 10, 5), first, last));
  EXPECT_EQ(1u, first[0]);
  EXPECT_EQ(5u, last[0]);
  EXPECT_EQ(0, pool.GetCount());  // everything evaluated: spent entries removed
  EXPECT_FALSE(pool.GetRowsToEvaluate(CGXRange(1, 1, 10, 5), first, last));
  EXPECT_FALSE(pool.GetRowsToEvaluate(CGXRange(5, 1, 4, 5), first, last));
}

TEST(DelayedRangePool, ClampingAndCopying) {
  CGXDelayedRangePool pool;
  pool.AddRange(CGXRange(1, 1, 0xFFFFFFFE, 0xFFFFFFFE));
  pool.ClampRows(100);
  pool.ClampCols(20);
  CGXDelayedRangePool copy;
  // An entry already in the target shows that assignment replaces the contents instead of adding
  // to them.
  copy.AddRange(CGXRange(7, 7, 8, 8));
  copy = pool;
  EXPECT_EQ((std::vector<std::string>{"1,1,100,20"}), DelayedRanges(copy));
}

// ---- archive form

template <class F>
CArchiveException* SpanPoolLoad(const SpanPoolBytes& b, F read) {
  // CMemFile wants a writable pointer, but the archive is opened for loading, so the const bytes
  // are only read. The file attaches to the buffer without taking ownership.
  CMemFile f(const_cast<BYTE*>(b.data()), (UINT)b.size());
  CArchive ar(&f, CArchive::load);
  try {
    read(ar);
  } catch (CArchiveException* e) {
    // The exception passes to the caller, who must release it with Delete(); NULL means the read
    // went through.
    return e;
  }
  return NULL;
}

SpanPoolBytes SpanPoolStore(CGXSpanCellPool& spans, CGXDelayedRangePool& ranges) {
  CMemFile f;
  {
    // The inner scope ends the archive before the file is read back; Close flushes its buffer,
    // without which trailing bytes could be absent from f.
    CArchive ar(&f, CArchive::store);
    spans.Serialize(ar);
    ranges.Serialize(ar);
    ar.Close();
  }
  SpanPoolBytes b((size_t)f.GetLength());
  // Writing left the position at the end, where Read would return nothing.
  f.SeekToBegin();
  f.Read(b.data(), (UINT)b.size());
  return b;
}

TEST(SpanArchive, FixtureOfThisBuildReadsAndWritesBackTheSameBytes) {
  const SpanPoolBytes b = SpanPoolFixture("span_archive_v1.bin");
  ASSERT_FALSE(b.empty());
  CGXSpanCellPool spans;
  CGXDelayedRangePool ranges;
  // Spans are read before ranges, the same order SpanPoolStore writes them; the byte comparison
  // below relies on it.
  EXPECT_EQ(NULL, SpanPoolLoad(b, [&](CArchive& ar) {
              spans.Serialize(ar);
              ranges.Serialize(ar);
            }));
  EXPECT_EQ("2,1,2,3", SpanOf(spans, 2, 3));
  EXPECT_EQ("5,4,6,4", SpanOf(spans, 6, 4));
  EXPECT_EQ("-", SpanOf(spans, 2, 0));
  EXPECT_EQ((std::vector<std::string>{"1,1,10,5", "20,1,30,5"}), DelayedRanges(ranges));
  ASSERT_EQ(1, ranges.GetAt(0)->m_awFirst.GetSize());
  EXPECT_EQ(3u, ranges.GetAt(0)->m_awSecond[0]);
  EXPECT_EQ(b, SpanPoolStore(spans, ranges));
}

TEST(SpanArchive, DamagedTablesThrowAndLeaveTheTableEmpty) {
  struct Case {
    const char* file;
    int cause;
  } cases[] = {{"neg_span_table_version2.bin", 7}, {"neg_span_table_bad_index.bin", CArchiveException::badIndex}};
  for (const Case& k : cases) {
    const SpanPoolBytes b = SpanPoolFixture(k.file);
    ASSERT_FALSE(b.empty()) << k.file;
    CGXSpanCellPool spans;
    // Puts a span in first, so the empty table checked afterwards proves that the failed load
    // dropped the old contents.
    spans.SetSpanCellsRowCol(1, 1, 2, 2, TRUE);
    CArchiveException* e = SpanPoolLoad(b, [&](CArchive& ar) { spans.Serialize(ar); });
    ASSERT_TRUE(e != NULL) << k.file;
    EXPECT_EQ(k.cause, e->m_cause) << k.file;
    e->Delete();
    EXPECT_EQ(0, spans.m_apRows.GetSize()) << k.file;
    EXPECT_EQ("-", SpanOf(spans, 1, 1)) << k.file;
  }
}

TEST(SpanArchive, Version6LayoutEvaluatesEverySpanAgain) {
  GXEnableDocSerialize();
  struct Uninstall {
    // Runs on an early return from a failed ASSERT as well, and after p is destroyed, since p is
    // declared later. Clearing the pointers keeps the application data from holding deleted
    // objects.
    ~Uninstall() {
      CGXAppData* a = GXGetAppData();
      delete a->m_pDocSerializeImp;
      delete a->m_pStyleSerializeImp;
      a->m_pDocSerializeImp = NULL;
      a->m_pStyleSerializeImp = NULL;
    }
  } uninstall;
  const SpanPoolBytes b = SpanPoolFixture("layout_v6_spans.bin");
  ASSERT_FALSE(b.empty());
  size_t used = 0;
  std::unique_ptr<CGXGridParam> p(GXReadGridLayout(b.data(), b.size(), &used));
  ASSERT_TRUE(p != NULL);
  // The reader must consume the whole fixture, with no bytes left over.
  EXPECT_EQ(b.size(), used);
  EXPECT_EQ(1, p->m_wFloatCellsMode);
  EXPECT_EQ(1, p->m_wMergeCellsMode);
  for (CGXDelayedRangePool* pool : {p->m_pDelayedFloatCellsPool, p->m_pDelayedMergeCellsPool}) {
    ASSERT_TRUE(pool != NULL);
    // 4294967294 is 0xFFFFFFFE, so one pending range covers the grid from row and column 0.
    EXPECT_EQ((std::vector<std::string>{"0,0,4294967294,4294967294"}), DelayedRanges(*pool));
    EXPECT_EQ(0, pool->GetAt(0)->m_awFirst.GetSize());
  }
  for (CGXSpanCellPool* pool : {p->m_pFloatCellsPool, p->m_pHorzMergeCellsPool, p->m_pVertMergeCellsPool}) {
    ASSERT_TRUE(pool != NULL);
    EXPECT_EQ("-", SpanOf(*pool, 2, 2));
    EXPECT_EQ("-", SpanOf(*pool, 5, 4));
  }
}

}  // namespace

namespace {

class SpanPoolServiceTest : public GridCoreTest {};

TEST_F(SpanPoolServiceTest, ServicesCopyPoolsDeeplyAndShiftOnlyRealPools) {
  // Must come before the registration and creation below, after which the getter returns an
  // object.
  EXPECT_TRUE(GXGetSpanCellPoolImp() == NULL);
  GXRegisterSpanPoolServices();
  GXCreateSpanCellPoolImp();
  GXCreateDelayedRangePoolImp();
  CGXSpanCellPoolImp* pSpans = GXGetSpanCellPoolImp();
  CGXDelayedRangePoolImp* pRanges = GXGetDelayedRangePoolImp();
  ASSERT_TRUE(pSpans != NULL && pRanges != NULL);
  CGXSpanCellPool spans;
  spans.SetSpanCellsRowCol(3, 1, 4, 2, TRUE);
  // CreateCopy returns a new pool that the caller owns. It is taken before the insert, so it must
  // still report rows 3..4 after the original moves to 8..9.
  std::unique_ptr<CGXSpanCellPool> copy(pSpans->CreateCopy(spans));
  pSpans->InsertRows(&spans, 0, 5);
  // A NULL pool is accepted and ignored.
  pSpans->InsertRows(NULL, 0, 5);
  EXPECT_EQ("3,1,4,2", SpanOf(*copy, 4, 2));
  EXPECT_EQ("-", SpanOf(spans, 4, 2));
  CGXDelayedRangePool ranges;
  ranges.AddRange(CGXRange(1, 1, 9, 9));
  std::unique_ptr<CGXDelayedRangePool> rcopy(pRanges->CreateCopy(ranges));
  ranges.RemoveAll();
  EXPECT_EQ((std::vector<std::string>{"1,1,9,9"}), DelayedRanges(*rcopy));
}

}  // namespace
