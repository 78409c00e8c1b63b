// Parameter object, cell data, properties and the size maps: defaults, storing and reading
// styles, shape changes, key renumbering and attaching objects with ownership.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "GXData.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXStylesMap.h"
#include "GXTestDoubles.h"

namespace {

// Tests the storage under a grid: the parameter object, the cell data, the properties and the maps
// that hold row heights and column widths. CGXGridParam takes a data object with a flag for
// ownership; CGXData keeps cell styles apart from row, column and table styles and shifts them as
// rows are removed, inserted or moved; the size maps renumber their keys by the same kinds of
// change. Helpers turn contents into comparable values: Entries sorts a map's pairs because
// iteration follows hash buckets, and CellValue gives the text of one cell.
std::vector<std::pair<DWORD, LONG>> Entries(const CGXCollMapDWordToLong& m) {
  std::vector<std::pair<DWORD, LONG>> v;
  for (POSITION pos = m.GetStartPosition(); pos != NULL;) {
    DWORD k;
    LONG l;
    m.GetNextAssoc(pos, k, l);
    v.push_back(std::make_pair(k, l));
  }
  std::sort(v.begin(), v.end());
  return v;
}

TEST(GridParam, NewObjectHoldsTheDefaults) {
  CGXGridParam p;
  LONG l = 0;
  EXPECT_TRUE(p.m_RowHeights.Lookup(0, l));
  EXPECT_EQ(1400, l);
  EXPECT_TRUE(p.m_ColWidths.Lookup(0, l));
  EXPECT_EQ(6000, l);
  // Row 0 has an entry of its own from the start; row 1 has none, so the lookup fails instead of
  // answering with the default height.
  EXPECT_FALSE(p.m_RowHeights.Lookup(1, l));
  EXPECT_EQ(1200, p.m_nDefaultHeight);
  EXPECT_EQ(10000, p.m_nDefaultWidth);
  EXPECT_EQ(1021u, p.m_RowHeights.GetHashTableSize());
  EXPECT_EQ(257u, p.m_ColWidths.GetHashTableSize());
  EXPECT_EQ(255, p.m_wAllowSelection);
  EXPECT_EQ(178, p.m_wAllowTrackRowHeight);
  EXPECT_EQ(178, p.m_wAllowTrackColWidth);
  EXPECT_TRUE(p.IsUndoEnabled());
  EXPECT_EQ(4, p.m_wEnterKeyAction);
  EXPECT_EQ(512u, p.m_nMaxUndoOp);
  EXPECT_TRUE(p.m_sSheetName.IsEmpty());
  EXPECT_EQ(-1, p.m_nLastSortedRow);
  EXPECT_EQ(-1, p.m_nLastSortedCol);
  EXPECT_EQ(NULL, p.GetData());
  EXPECT_EQ(NULL, p.GetStylesMap());
  EXPECT_TRUE(p.IsEnableSelection(1));
  EXPECT_FALSE(p.IsEnableMoveRowsCols(0xFFFF));
}

// Counts destructions so that ownership shows.
class CCountedData : public CGXData {
public:
  // Holds a reference to the caller's counter, so the counter has to outlive every object that
  // counts into it.
  explicit CCountedData(int& n) : m_n(n) {}
  ~CCountedData() override { m_n++; }
  int& m_n;
};

TEST(GridParam, AttachingDeletesOnlyWhatWasOwned) {
  int deleted = 0;
  {
    CGXGridParam p;
    CCountedData* a = new CCountedData(deleted);
    p.SetData(a, TRUE);
    p.SetData(a, TRUE);  // the same owned object again: nothing happens
    EXPECT_EQ(0, deleted);
    EXPECT_EQ(a, p.GetData());
    // Declared after p and therefore destroyed before it, so p must have let go of this pointer by
    // the end of the block.
    CCountedData shared(deleted);
    p.SetData(&shared, FALSE);  // replaces the owned one
    EXPECT_EQ(1, deleted);
    p.SetData(new CCountedData(deleted), TRUE);  // the shared one is not deleted
    EXPECT_EQ(1, deleted);
    CCountedData* b = static_cast<CCountedData*>(p.GetData());
    p.SetData(b, FALSE);  // same object, ownership given up: kept alive
    EXPECT_EQ(1, deleted);
    // Ownership is taken back so that p deletes b when it goes. Left at FALSE, b would leak and
    // the final count would be 2.
    p.SetData(b, TRUE);
  }
  EXPECT_EQ(3, deleted);  // b with the parameter object, then `shared` on leaving the scope
}

TEST(GridData, StoringRaisesTheCountsAndFillsTheRightSlot) {
  CGXData d;
  CGXStyle s;
  s.SetValue("x");
  EXPECT_TRUE(d.StoreStyleRowCol(5, 7, &s, gxOverride, gxCellStyles));
  EXPECT_EQ(5u, d.GetRowCount());
  EXPECT_EQ(7u, d.GetColCount());
  CGXStyle out;
  EXPECT_TRUE(d.GetStyleRowCol(5, 7, out, gxCopy, gxCellStyles));
  EXPECT_STREQ("x", out.GetValue());

  // No style into an empty cell: only the counts change.
  d.StoreStyleRowCol(9, 2, NULL, gxOverride, gxCellStyles);
  // The count says how far the data reaches, not that something is stored there: row 9 counts
  // although its cell is empty.
  EXPECT_EQ(9u, d.GetRowCount());
  EXPECT_FALSE(d.GetStyleRowCol(9, 2, out, gxCopy, gxCellStyles));
  // Exclude where nothing is stored leaves the slot empty, in both stores.
  d.StoreStyleRowCol(3, 3, &s, gxExclude, gxCellStyles);
  EXPECT_FALSE(d.GetStyleRowCol(3, 3, out, gxCopy, gxCellStyles));
  d.StoreStyleRowCol(3, 0, &s, gxExclude, gxRowColStyles);
  EXPECT_FALSE(d.GetStyleRowCol(3, 0, out, gxCopy, gxRowColStyles));

  // Store type -1: (r, 0) a row style, (0, c) a column style, (0, 0) the table style.
  CGXStyle row, col, table;
  row.SetValue("row");
  col.SetValue("col");
  table.SetValue("table");
  d.StoreStyleRowCol(2, 0, &row, gxOverride, gxRowColStyles);
  d.StoreStyleRowCol(0, 4, &col, gxOverride, gxRowColStyles);
  d.StoreStyleRowCol(0, 0, &table, gxOverride, gxRowColStyles);
  EXPECT_EQ(d.m_apaRowStyles.GetStyleAt(2)->GetValue(), "row");
  EXPECT_EQ(d.m_apaColStyles.GetStyleAt(4)->GetValue(), "col");
  // The table style has no store of its own; it sits in slot 0 of the column styles, which no real
  // column uses.
  EXPECT_EQ(d.m_apaColStyles.GetStyleAt(0)->GetValue(), "table");
  EXPECT_FALSE(d.GetStyleRowCol(2, 0, out, gxCopy, gxCellStyles));

  // Beyond the counts: FALSE and the target unchanged.
  out.SetValue("keep");
  EXPECT_FALSE(d.GetStyleRowCol(10, 1, out, gxCopy, gxCellStyles));
  EXPECT_STREQ("keep", out.GetValue());
}

TEST(GridData, NumberRecognitionOnlyForCellStylesOfStoreTypeOne) {
  CNumberFormattingGuard guard(GXGetAppData()->m_pNumberFormattingImp);
  CGXData d;
  d.StoreValueRowCol(1, 1, "12.5", gxOverride, gxCellStyles);
  // The same text as in column 1, but under store type 2 it stays a string. It has to be read back
  // with the same type below.
  d.StoreValueRowCol(1, 2, "12.5", gxOverride, 2);
  d.StoreValueRowCol(1, 3, "abc", gxOverride, gxCellStyles);
  CGXStyle out;
  ASSERT_TRUE(d.GetStyleRowCol(1, 1, out, gxCopy, gxCellStyles));
  EXPECT_EQ((unsigned)GX_VT_NUMERIC, out.GetValueType());
  ASSERT_TRUE(d.GetStyleRowCol(1, 2, out, gxCopy, 2));
  EXPECT_EQ((unsigned)GX_VT_STRING, out.GetValueType());
  ASSERT_TRUE(d.GetStyleRowCol(1, 3, out, gxCopy, gxCellStyles));
  EXPECT_EQ((unsigned)GX_VT_STRING, out.GetValueType());
}

// A data object of n rows whose row r holds the value "r" in column 1 and row style "r".
void FillRows(CGXData& d, DWORD n) {
  // Each value names the row it was written to, so after a shift the text still tells where a row
  // came from.
  for (DWORD r = 1; r <= n; ++r) {
    CString v;
    v.Format("%lu", (unsigned long)r);
    d.StoreValueRowCol(r, 1, v, gxOverride, gxCellStyles);
    d.StoreValueRowCol(r, 0, v, gxOverride, gxRowColStyles);
  }
}

CString CellValue(CGXData& d, DWORD r, DWORD c) {
  CGXStyle s;
  // A dash stands for a cell without a style, which keeps an empty cell apart from one that holds
  // an empty text.
  return d.GetStyleRowCol(r, c, s, gxCopy, gxCellStyles) ? s.GetValue() : CString("-");
}

TEST(GridData, RemovingInsertingAndMovingRows) {
  struct Case {
    const char* what;
    DWORD first, last;
    DWORD rows;
    const char* values;  // column 1 of rows 1..rows
  } cases[] = {
      {"middle", 2, 3, 3, "1 4 5"},
      // The last row is clamped to the count: rows 1 and 2 stay and are counted.
      {"past the end", 3, 10, 2, "1 2"},
      {"first beyond the count", 6, 9, 5, "1 2 3 4 5"},
  };
  for (const Case& c : cases) {
    CGXData d;
    FillRows(d, 5);
    // In the first case rows 2 and 3 go and old rows 4 and 5 become 2 and 3. In the second, 3 to
    // 10 is cut to 3 to 5, leaving two rows. In the third nothing lies in the range, so the count
    // stays 5.
    d.StoreRemoveRows(c.first, c.last);
    EXPECT_EQ(c.rows, d.GetRowCount()) << c.what;
    CString got;
    for (DWORD r = 1; r <= d.GetRowCount(); ++r) got += (r > 1 ? " " : "") + CellValue(d, r, 1);
    EXPECT_STREQ(c.values, got) << c.what;
  }

  CGXData d;
  FillRows(d, 4);
  // Column 1 now reads 1, empty, empty, 2, 3, 4: the two new rows start at row 2 and old row 2
  // lands on row 4.
  d.StoreInsertRows(2, 2);
  EXPECT_EQ(6u, d.GetRowCount());
  EXPECT_STREQ("-", CellValue(d, 2, 1));
  EXPECT_STREQ("2", CellValue(d, 4, 1));
  // The third argument is where the first moved row ends up. Column 1 becomes 2, 3, 1, empty,
  // empty, 4, and the row styles have to travel with the cells.
  d.StoreMoveRows(4, 5, 1);  // old 2 and 3 to the top
  EXPECT_STREQ("2", CellValue(d, 1, 1));
  EXPECT_STREQ("3", CellValue(d, 2, 1));
  EXPECT_STREQ("1", CellValue(d, 3, 1));
  EXPECT_EQ(d.m_apaRowStyles.GetStyleAt(1)->GetValue(), "2");
  d.StoreRowCount(0);
  EXPECT_EQ(0u, d.GetRowCount());
  EXPECT_STREQ("-", CellValue(d, 1, 1));
}

TEST(GridData, ColumnsAndCopies) {
  CGXData d;
  for (DWORD c = 1; c <= 4; ++c) {
    CString v;
    v.Format("c%lu", (unsigned long)c);
    d.StoreValueRowCol(1, c, v, gxOverride, gxCellStyles);
  }
  // The last column is clamped as for rows: with 4 columns, 2 to 9 removes 2 to 4 and leaves one.
  d.StoreRemoveCols(2, 9);
  EXPECT_EQ(1u, d.GetColCount());
  d.StoreColCount(3);
  EXPECT_EQ(3u, d.GetColCount());
  CGXData copy;
  copy = d;
  // Emptying the source after the assignment shows that the copy does not share its cells.
  d.RemoveAll();
  EXPECT_STREQ("c1", CellValue(copy, 1, 1));
  EXPECT_STREQ("-", CellValue(d, 1, 1));
  EXPECT_EQ(3u, copy.GetColCount());
}

TEST(GridSizeMap, RenumberingKeys) {
  CGXMapDWordToLong m;
  for (DWORD k = 1; k <= 8; ++k) m[k] = (LONG)(k * 10);
  // Keys 1 and 2 go to 5 and 6, and keys 3 to 6 slide down by two to close the gap. Keys 7 and 8
  // lie outside the affected span and stay.
  m.MoveKeys(1, 2, 5);
  std::vector<std::pair<DWORD, LONG>> moved = {{1, 30}, {2, 40}, {3, 50}, {4, 60}, {5, 10}, {6, 20}, {7, 70}, {8, 80}};
  EXPECT_EQ(moved, Entries(m));
  m.MoveKeys(5, 6, 1);  // and back
  std::vector<std::pair<DWORD, LONG>> back;
  for (DWORD k = 1; k <= 8; ++k) back.push_back(std::make_pair(k, (LONG)(k * 10)));
  EXPECT_EQ(back, Entries(m));

  CGXMapDWordToLong r;
  for (DWORD k = 1; k <= 6; ++k) r[k] = (LONG)(k * 10);
  r.RemoveKeys(3, 4);
  std::vector<std::pair<DWORD, LONG>> removed = {{1, 10}, {2, 20}, {3, 50}, {4, 60}};
  EXPECT_EQ(removed, Entries(r));
  // Two arguments of different kinds: the first key to shift and how many places. Key 2 becomes 5,
  // 3 becomes 6 and 4 becomes 7.
  r.InsertKeys(2, 3);
  std::vector<std::pair<DWORD, LONG>> inserted = {{1, 10}, {5, 20}, {6, 50}, {7, 60}};
  EXPECT_EQ(inserted, Entries(r));
}

// The map against a plain ordered map under a long deterministic mix of every change, with
// enough keys to spread over many chunks: the same entries after each step, iteration bucket
// by bucket with ascending keys inside a bucket, and a stored form that reads back to the
// same bytes.
TEST(GridSizeMap, RenumberingManyKeysAgreesWithAPlainMap) {
  CGXMapDWordToLong m;
  m.InitHashTable(1021);
  std::map<DWORD, LONG> model;
  DWORD seed = 12345;
  auto next = [&seed](DWORD n) {
    // The arithmetic wraps at 32 bits, so every run sees the same sequence. The low bits of such a
    // generator repeat quickly, so the result is taken from the higher ones.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (DWORD k = 0; k < 6000; k += 1 + next(4)) m[k] = model[k] = (LONG)k;
  for (int step = 0; step < 600; ++step) {
    // The range holds 1 to 40 keys. The target c may lie before, inside or behind it, and any of
    // them may lie beyond the largest key in use.
    const DWORD a = next(9000), b = a + next(40), c = next(9000);
    std::map<DWORD, LONG> after;
    switch (next(6)) {
      case 0:  // insert
        m.InsertKeys(a, b - a + 1);
        // The renumbered entries go into a fresh map; changing keys in place could overwrite an
        // entry that has not been shifted yet.
        for (auto& e : model) after[e.first >= a ? e.first + (b - a + 1) : e.first] = e.second;
        break;
      case 1:  // remove
        m.RemoveKeys(a, b);
        for (auto& e : model)
          if (e.first < a || e.first > b) after[e.first > b ? e.first - (b - a + 1) : e.first] = e.second;
        break;
      case 2: {  // move a..b to c
        m.MoveKeys(a, b, c);
        const DWORD n = b - a + 1;
        // With a = 10, b = 12 and c = 4, key 10 becomes 4 and keys 4 to 9 go up by 3. With c = 20,
        // key 10 becomes 20 and keys 13 to 22 go down by 3. With c equal to a nothing changes.
        for (auto& e : model) {
          DWORD k = e.first;
          if (k >= a && k <= b)
            k = k - a + c;
          else if (c < a && k >= c && k < a)
            k += n;
          else if (c > a && k > b && k <= c + n - 1)
            k -= n;
          after[k] = e.second;
        }
        break;
      }
      case 3:  // set
        m[a] = model[a] = (LONG)step;
        after = model;
        break;
      case 4:  // remove one key
        EXPECT_EQ(model.erase(a) == 1, m.RemoveKey(a) != FALSE);
        // The swap after the switch takes whatever is in this map, so cases that change the model
        // directly must copy it here or the model would end up empty.
        after = model;
        break;
      default: {  // look up a few neighbouring keys
        for (DWORD k = a; k < a + 20; ++k) {
          LONG l = -1;
          const bool bIn = model.count(k) == 1;
          ASSERT_EQ(bIn, m.Lookup(k, l) != FALSE) << "step " << step << " key " << k;
          // Indexing the model with a missing key would insert it, so the value is read only when
          // the key is known to be there.
          if (bIn) {
            EXPECT_EQ(model[k], l);
          }
        }
        after = model;
      }
    }
    model.swap(after);
    // Comparing the size at every step names the step at which the two part; the full entries are
    // compared once after the loop.
    ASSERT_EQ((INT_PTR)model.size(), m.GetCount()) << "step " << step;
  }
  std::vector<std::pair<DWORD, LONG>> want(model.begin(), model.end());
  EXPECT_EQ(want, Entries(m));
  std::vector<std::pair<DWORD, LONG>> order;
  for (POSITION pos = m.GetStartPosition(); pos != NULL;) {
    DWORD k;
    LONG l;
    m.GetNextAssoc(pos, k, l);
    order.push_back(std::make_pair(k, l));
  }
  // The bucket is the key without its low four bits, modulo the table size: keys 0 to 15 share
  // bucket 0, and so does 16336, since 16336 / 16 is 1021. The stable sort keeps keys ascending
  // inside a bucket.
  std::stable_sort(want.begin(), want.end(), [](const std::pair<DWORD, LONG>& x, const std::pair<DWORD, LONG>& y) {
    return (x.first >> 4) % 1021 < (y.first >> 4) % 1021;
  });
  EXPECT_EQ(want, order);

  auto bytes = [](CGXMapDWordToLong& map) {
    CMemFile f;
    CArchive ar(&f, CArchive::store);
    map.Serialize(ar);
    // Closing flushes the archive's buffer into the file; before that the length could be short.
    ar.Close();
    std::vector<BYTE> v((size_t)f.GetLength());
    f.SeekToBegin();
    f.Read(v.data(), (UINT)v.size());
    return v;
  };
  std::vector<BYTE> stored = bytes(m);
  CMemFile f(stored.data(), (UINT)stored.size());
  CArchive ar(&f, CArchive::load);
  CGXMapDWordToLong back;
  // The table size must match that of m, because it decides the bucket order in which entries are
  // visited.
  back.InitHashTable(1021);
  back.Serialize(ar);
  EXPECT_EQ(stored, bytes(back));
}

// Keys shifted past the largest key wrap, as unsigned row numbers do.
TEST(GridSizeMap, InsertingPastTheLargestKeyWraps) {
  CGXMapDWordToLong m;
  m[5] = 1;
  m[0xFFFFFFFE] = 2;
  // 0xFFFFFFFE plus 3 wraps to 1, while key 5 lies below the insertion point and stays.
  m.InsertKeys(6, 3);
  std::vector<std::pair<DWORD, LONG>> want = {{1, 2}, {5, 1}};
  EXPECT_EQ(want, Entries(m));
}

TEST(GridSizeMap, MoreThan65535EntriesAreNotWrittenWithAWrappedCount) {
  CGXMapDWordToLong m;
  m.InitHashTable(1021);
  for (DWORD k = 0; k < 65536; ++k) m[k] = 1;
  CMemFile f;
  CArchive ar(&f, CArchive::store);
  // 65536 does not fit a 16-bit count and would be written as 0, so storing has to fail instead.
  EXPECT_THROW(m.Serialize(ar), CArchiveException*);
  ar.Abort();
  m.RemoveKey(7);  // 65,535 entries fit
  CMemFile f2;
  CArchive ar2(&f2, CArchive::store);
  EXPECT_NO_THROW(m.Serialize(ar2));
  ar2.Close();
  // Two bytes for the count, then four for the key and four for the value of each entry.
  EXPECT_EQ(2u + 65535u * 8u, f2.GetLength());
}

TEST(GridProperties, ColoursUserPropertiesAndPageTexts) {
  CGXProperties p;
  EXPECT_EQ(5, p.m_colorNames.GetSize());
  EXPECT_STREQ("Grid Lines", p.m_colorNames[0]);
  const COLORREF grid = p.GetColor(gxGridLinesColor);
  EXPECT_EQ(0xEDu, grid >> 24);
  // A name already present returns its existing index and keeps its colour; the new colour is
  // ignored, as the next check shows.
  EXPECT_EQ(0, p.AddColorProperty("Grid Lines", RGB(1, 2, 3)));
  EXPECT_EQ(grid, p.GetColor(0));
  EXPECT_EQ(5, p.AddColorProperty(12345u, RGB(1, 2, 3)));
  EXPECT_STREQ("COLOR12345", p.m_colorNames[5]);
  // An index past the end gives 0, whereas a negative one throws.
  EXPECT_EQ(0u, p.GetColor(99));
  EXPECT_THROW(p.GetColor(-1), CInvalidArgException*);

  EXPECT_FALSE(p.GetUserProperty(51005).GetIncludeValue());
  p.AddDefaultUserProperties();
  const CGXStyle& cur = p.GetUserProperty(51005);
  EXPECT_STREQ("Invert Thin.", cur.GetValue());
  EXPECT_STREQ("Invert Thin.\nInvert Thick.\nThin Border.\nThick Border.\nNo Border.", cur.GetChoiceList());
  EXPECT_EQ(52529, cur.GetControl());
  EXPECT_STREQ("Current Cell.", p.GetUserPropertyEntry(51005)->strName);

  EXPECT_EQ(10u, p.m_dataHeader.GetRowCount());
  EXPECT_EQ(3u, p.m_dataFooter.GetColCount());
  EXPECT_STREQ("$R", CellValue(p.m_dataHeader, 1, 2));
  EXPECT_STREQ("$P/$N", CellValue(p.m_dataFooter, 1, 3));
  EXPECT_EQ(-1, p.m_nFirstPage);
  EXPECT_EQ(100, p.m_nZoom);
}

TEST(GridProperties, TokenArguments) {
  struct Case {
    const char *text, *arg, *rest;
  } cases[] = {
      {"{%Y-%m-%d} page", "%Y-%m-%d", " page"},
      {"page {x}", "", "page {x}"},
      {"{open", "", "{open"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    // The argument starts with a leftover text to show that it is cleared when no token is found.
    // Braces count only at the very start of the text and only when closed; otherwise the text
    // stays whole.
    CString text = c.text, arg = "stale";
    CGXProperties::GetTokenArgs(arg, text);
    EXPECT_STREQ(c.arg, arg) << c.text;
    EXPECT_STREQ(c.rest, text) << c.text;
  }
}

}  // namespace
