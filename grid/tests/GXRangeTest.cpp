// Ranges and range lists: normalisation, set operations, list adjustments to inserted,
// removed and moved rows, interval arrays and the archive form.
#include <gtest/gtest.h>

#include "GXRange.h"

namespace {

// A rows range leaves left and right at 0, and a columns range does the same with top and bottom.
CGXRange Rows(DWORD a, DWORD b) { return CGXRange().SetRows(a, b); }
CGXRange Cols(DWORD a, DWORD b) { return CGXRange().SetCols(a, b); }
CGXRange Cells(DWORD t, DWORD l, DWORD b, DWORD r) { return CGXRange(t, l, b, r); }
CGXRange Table() { return CGXRange().SetTable(); }

// Compares the raw fields, so that the kind and the valid flag are checked too and an invalid
// range can be tested.
void ExpectRange(const CGXRange& r, int kind, DWORD t, DWORD l, DWORD b, DWORD rt, BOOL valid) {
  EXPECT_EQ(kind, r.kind);
  EXPECT_EQ(t, r.top);
  EXPECT_EQ(l, r.left);
  EXPECT_EQ(b, r.bottom);
  EXPECT_EQ(rt, r.right);
  EXPECT_EQ(valid, r.valid);
}

TEST(GridRange, ConstructionNormalisesAndDefaultHoldsNoCell) {
  // Each pair is ordered by itself: 5 and 2 become top 2 and bottom 5, 7 and 3 become left 3 and
  // right 7.
  ExpectRange(CGXRange(5, 7, 2, 3), GX_RANGE_CELLS, 2, 3, 5, 7, TRUE);
  CGXRange none;
  EXPECT_FALSE(none.IsCellInRange(0, 0));
  CGXRange t(1, 2, 3, 4);
  // Only the kind changes. The old coordinates stay in the fields but no longer limit which cells
  // belong to the range.
  t.SetTable();
  ExpectRange(t, GX_RANGE_TABLE, 1, 2, 3, 4, TRUE);
  EXPECT_TRUE(t.IsCellInRange(1000, 1000));
  // The cast selects the constructor that takes a pointer. A null one gives an invalid range of
  // zeros.
  ExpectRange(CGXRange((const CGXRange*)NULL), GX_RANGE_CELLS, 0, 0, 0, 0, FALSE);
}

TEST(GridRange, IntersectionAndUnionTable) {
  // A union is the smallest single range around both operands, so it may cover cells that are in
  // neither. Rows joined with columns can only be the table, and a cell joined with rows 5 to 6
  // becomes rows 1 to 6.
  struct Case {
    CGXRange a, b;
    bool intersect;
    CGXRange expect;
  } cases[] = {
      {Rows(2, 4), Cols(3, 5), true, Cells(2, 3, 4, 5)},
      {Cells(2, 2, 9, 9), Table(), true, Cells(2, 2, 9, 9)},
      {Table(), Rows(3, 4), true, Rows(3, 4)},
      {Cols(2, 6), Cells(1, 4, 3, 9), true, Cells(1, 4, 3, 6)},
      {Rows(2, 3), Cols(1, 1), false, Table()},
      {Cells(1, 1, 1, 1), Rows(5, 6), false, Rows(1, 6)},
      {Cells(1, 1, 2, 2), Cells(4, 0, 5, 1), false, Cells(1, 0, 5, 2)},
      {Cols(3, 4), Cells(1, 1, 1, 1), false, Cols(1, 4)},
  };
  for (const Case& c : cases) {
    CGXRange r;
    BOOL ok = c.intersect ? r.IntersectRange(c.a, c.b) : r.UnionRange(c.a, c.b);
    EXPECT_TRUE(ok);
    EXPECT_EQ(c.expect.kind, r.kind);
    // For a table the coordinates carry no meaning, so its kind alone is compared.
    if (!c.expect.IsTable()) {
      EXPECT_TRUE(r == c.expect) << r.top << "," << r.left << "," << r.bottom << "," << r.right;
    }
  }
  CGXRange r;
  EXPECT_FALSE(r.IntersectRange(Cells(1, 1, 2, 2), Cells(3, 3, 4, 4)));
  EXPECT_FALSE(r.valid);
  EXPECT_FALSE(r.IntersectRange(Rows(1, 2), Rows(5, 6)));
}

TEST(GridRangeList, RemoveRowsAdjustsAndInvalidatesThenStoreDropsInvalid) {
  CGXRangeList list;
  list.AddTail(Rows(5, 8));
  list.AddTail(Rows(8, 12));
  list.AddTail(Cells(7, 1, 10, 3));
  // Four rows go. Rows 5..8 lose 7 and 8 and end at 6, rows 8..12 keep 11 and 12, which move up to
  // 7..8, and the cells range lies wholly in the removed part. It becomes invalid but stays in the
  // list.
  list.RemoveRows(7, 10, 100);
  POSITION pos = list.GetHeadPosition();
  ExpectRange(*list.GetNext(pos), GX_RANGE_ROWS, 5, 0, 6, 0, TRUE);
  ExpectRange(*list.GetNext(pos), GX_RANGE_ROWS, 7, 0, 8, 0, TRUE);
  EXPECT_FALSE(list.GetNext(pos)->valid);

  CMemFile f;
  {
    // The inner block matters: the archive's destructor flushes its buffer into the memory file
    // before that is rewound and read.
    CArchive ar(&f, CArchive::store);
    list.Serialize(ar);
  }
  // Storing drops the invalid range from the list itself, not just from the archive.
  EXPECT_EQ(2, list.GetCount());
  f.SeekToBegin();
  CGXRangeList back;
  back.AddTail(Cols(1, 1));  // loading replaces what the list held
  {
    CArchive ar(&f, CArchive::load);
    back.Serialize(ar);
  }
  ASSERT_EQ(2, back.GetCount());
  EXPECT_TRUE(*back.GetHead() == Rows(5, 6));
  EXPECT_TRUE(*back.GetTail() == Rows(7, 8));
}

TEST(GridRangeList, RemoveLimitsToNewCount) {
  CGXRangeList list;
  list.AddTail(Cols(2, 30));
  // Without columns 3 and 4 the range would be 2..28. The new count of 20 then cuts it off.
  list.RemoveCols(3, 4, 20);
  EXPECT_TRUE(*list.GetHead() == Cols(2, 20));
}

TEST(GridRangeList, InsertAndMoveRows) {
  CGXRangeList list;
  list.AddTail(Rows(3, 4));    // inside the moved block
  list.AddTail(Rows(6, 6));    // between block and destination
  list.AddTail(Rows(1, 1));    // before everything
  list.AddTail(Cols(2, 2));    // top 0: not moved
  list.MoveRows(3, 4, 7, 100);  // rows 3..4 become 7..8
  POSITION pos = list.GetHeadPosition();
  EXPECT_TRUE(*list.GetNext(pos) == Rows(7, 8));
  // The two rows taken out above it move row 6 up to 4.
  EXPECT_TRUE(*list.GetNext(pos) == Rows(4, 4));
  EXPECT_TRUE(*list.GetNext(pos) == Rows(1, 1));
  EXPECT_TRUE(*list.GetNext(pos) == Cols(2, 2));

  CGXRangeList up;
  up.AddTail(Rows(7, 8));
  up.AddTail(Rows(4, 5));
  up.MoveRows(7, 8, 3, 100);  // 7..8 move up to 3..4, rows 3..6 move down by 2
  EXPECT_TRUE(*up.GetHead() == Rows(3, 4));
  EXPECT_TRUE(*up.GetTail() == Rows(6, 7));

  CGXRangeList ins;
  ins.AddTail(Rows(2, 5));
  ins.AddTail(Table());
  // Adding the three inserted rows to this value would wrap round to 1.
  ins.GetTail()->bottom = 0xFFFFFFFEu;
  ins.InsertRows(4, 3);
  // Row 4 lies inside 2..5, so the range grows by the inserted rows to 5 + 3 = 8.
  EXPECT_TRUE(*ins.GetHead() == Rows(2, 8));
  EXPECT_EQ(0xFFFFFFFFu, ins.GetTail()->bottom);  // held at the last row, not wrapped
}

TEST(GridRangeList, IntervalArrays) {
  CGXRangeList list;
  list.AddTail(Rows(1, 2));
  list.AddTail(Cells(5, 1, 6, 1));
  list.AddTail(Cells(3, 1, 4, 1));
  CDWordArray first, last;
  // The ranges 1..2, 5..6 and 3..4 are not in order. They are sorted, and neighbours without a gap
  // are joined, which leaves the single interval 1..6.
  ASSERT_TRUE(list.GetRowArray(100, first, last, FALSE));
  ASSERT_EQ(1, first.GetSize());
  EXPECT_EQ(1u, first[0]);
  EXPECT_EQ(6u, last[0]);
  ASSERT_TRUE(list.GetRowArray(100, first, last, TRUE));  // whole rows only
  ASSERT_EQ(1, first.GetSize());
  EXPECT_EQ(2u, last[0]);

  CGXRangeList rows;
  rows.AddTail(Rows(3, 4));
  // Rows cover every column, so the interval runs from column 0 to the count passed in.
  ASSERT_TRUE(rows.GetColArray(20, first, last, FALSE));
  ASSERT_EQ(1, first.GetSize());
  EXPECT_EQ(0u, first[0]);
  EXPECT_EQ(20u, last[0]);

  CGXRangeList gaps;
  gaps.AddTail(Cols(9, 10));
  gaps.AddTail(Cols(1, 2));
  // An end at the largest DWORD must stay as it is: adding one to look for a neighbour would wrap
  // to 0.
  gaps.AddTail(Cols(0xFFFFFFF0u, 0xFFFFFFFFu));
  ASSERT_TRUE(gaps.GetColArray(20, first, last, FALSE));
  ASSERT_EQ(3, first.GetSize());
  EXPECT_EQ(1u, first[0]);
  EXPECT_EQ(9u, first[1]);
  EXPECT_EQ(0xFFFFFFFFu, last[2]);
  CGXRangeList empty;
  EXPECT_FALSE(empty.GetRowArray(10, first, last, FALSE));
}

TEST(GridRangeList, CopyKeepsOrderAndSkipsInvalid) {
  CGXRangeList a;
  a.AddTail(Rows(1, 1));
  a.AddTail(Rows(2, 2));
  CGXRange bad;
  a.AddTail(bad);
  a.AddTail(Rows(3, 3));
  CGXRangeList b;
  b.AddTail(Cols(7, 7));
  // Assignment replaces the columns range b held and takes three of the four entries of a, without
  // the invalid one.
  b = a;
  ASSERT_EQ(3, b.GetCount());
  POSITION pos = b.GetHeadPosition();
  EXPECT_EQ(1u, b.GetNext(pos)->top);
  EXPECT_EQ(2u, b.GetNext(pos)->top);
  EXPECT_EQ(3u, b.GetNext(pos)->top);
  // Self-assignment must not empty the list before copying from it.
  b = b;
  EXPECT_EQ(3, b.GetCount());
}

TEST(GridRangeList, FindAndMembership) {
  CGXRangeList list;
  POSITION p1 = list.AddTail(Cells(1, 1, 2, 2));
  list.AddTail(Cols(5, 6));
  EXPECT_EQ(p1, list.FindRange(2, 2));
  EXPECT_TRUE(list.IsCellInList(100, 5, NULL));
  // The third argument names an entry to leave out. Cell 1,1 lies only in that one.
  EXPECT_FALSE(list.IsCellInList(1, 1, p1));
  EXPECT_TRUE(list.IsRowInList(77));  // a columns range covers every row
  EXPECT_FALSE(list.IsColInList(3));
  EXPECT_THROW(list.DeleteAt(NULL), CInvalidArgException*);
}

TEST(GridRangeList, LoadRefusesUnknownSchemaAndHostileCounts) {
  // The archive holds a WORD schema, a LONG count and then the ranges. A negative count loads as
  // an empty list without an exception, while the third case announces 0x7FFFFFFF ranges and
  // supplies one.
  struct Case {
    WORD schema;
    LONG count;
    int ranges;
    bool badSchema;
  } cases[] = {{2, 0, 0, true}, {1, -5, 0, false}, {1, 0x7FFFFFFF, 1, false}};
  for (const Case& c : cases) {
    CMemFile f;
    {
      CArchive ar(&f, CArchive::store);
      ar << c.schema << c.count;
      for (int i = 0; i < c.ranges; ++i) ar << Rows(1, 2);
    }
    f.SeekToBegin();
    CGXRangeList list;
    CArchive ar(&f, CArchive::load);
    try {
      list.Serialize(ar);
      EXPECT_FALSE(c.badSchema);
      EXPECT_EQ(0, list.GetCount());
    } catch (CArchiveException* e) {
      // Copied out first, because the exception object is gone after Delete.
      const int cause = e->m_cause;
      e->Delete();
      // A schema other than 1 is refused; a count beyond the data runs into the end of file.
      EXPECT_EQ(c.badSchema ? CArchiveException::badSchema : CArchiveException::endOfFile, cause);
    }
  }
}

}  // namespace
