// Load, change, save and load again on every transfer source: both naming schemes of
// names, both transfer modes, and the same bytes in memory whichever mode read them.
#include <gtest/gtest.h>

#include "CQVelkm.h"
#include "TransferSupport.h"

namespace {

// The first table whose bytes differ, for a readable failure.
std::string FirstDifference(const XferSnapshot& a, const XferSnapshot& b) {
  if (a.size() != b.size()) return "table count";
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return a[i].substr(0, a[i].find(':')) + " (" + std::to_string(a[i].size()) + " / " +
                             std::to_string(b[i].size()) + " bytes)";
  return "";
}

}  // namespace

TEST_F(TransferTest, TransferRoundTripGivesEqualTablesInEveryModeAndScheme) {
  QvTestDbMissing missing;
  std::vector<XferSource> sources = XferSources(missing);
  for (const XferSource& src : sources) {
    for (bool bArraySave : {false, true}) {
      SCOPED_TRACE(src.name + (bArraySave ? ", saved with arrays" : ", saved row by row"));
      Use(src);
      Fill(23, 0);
      ASSERT_EQ(1, Save(bArraySave)) << (LPCSTR)msg_;
      const XferSnapshot saved = Snapshot();  // texts trimmed by the save

      ClearMemory();
      ASSERT_EQ(1, Load(false)) << (LPCSTR)msg_;
      const XferSnapshot byRows = Snapshot();
      EXPECT_EQ("", FirstDifference(saved, byRows));
      ClearMemory();
      ASSERT_EQ(1, Load(true, 1, 1, 7)) << "array load";  // 7 rows per fetch: several fetches per table
      const XferSnapshot byArrays = Snapshot();
      EXPECT_EQ("", FirstDifference(byRows, byArrays)) << "row and array mode differ";

      // Change: other values in some tables (one with an extension table, one with an ID),
      // fewer rows in one; save only what changed, with the other mode.
      FillTable(Table("ITEM"), 23, 5);
      FillTable(Table("STOREHOUSE"), 40, 3);
      FillTable(Table("JOB"), 11, 9);
      ASSERT_EQ(1, Save(!bArraySave, 0)) << (LPCSTR)msg_;
      const XferSnapshot changed = Snapshot();
      EXPECT_NE(saved, changed);
      ClearMemory();
      ASSERT_EQ(1, Load(!bArraySave)) << (LPCSTR)msg_;
      EXPECT_EQ("", FirstDifference(changed, Snapshot()));
    }
  }
  QV_REPORT_MISSING_TEST_DBS(missing);
}

// Tables of many row arrays, on both databases: the array load gives the bytes the row-by-row
// load gives, whether the last array is partly filled, full or one row, for an ID table (read without the sort where the
// database steps through its rows) and a table joined to its extension, texts in both code
// ranges, empty texts and date-times included.
TEST_F(TransferTest, TransferArrayLoadOfManyArraysGivesTheRowLoadsRecords) {
  for (const char* db : {"SQLite", "PostgreSQL"}) {
    REQUIRE_XFER(src, db, 1);
    SCOPED_TRACE(src.name);
    Use(src);
    Fill(3, 0);
    FillTable(Table("RESOURCEPLAN"), 2500, 4);
    FillTable(Table("ITEM"), 1300, 6);
    ASSERT_EQ(1, Save(true)) << (LPCSTR)msg_;
    const XferSnapshot saved = Snapshot();
    ClearMemory();
    ASSERT_EQ(1, Load(false)) << (LPCSTR)msg_;
    const XferSnapshot byRows = Snapshot();
    EXPECT_EQ("", FirstDifference(saved, byRows));
    for (int nArray : {64, 1, 2500}) {
      SCOPED_TRACE("rows per fetch " + std::to_string(nArray));
      ClearMemory();
      ASSERT_EQ(1, Load(true, 1, 1, nArray)) << (LPCSTR)msg_;
      EXPECT_EQ(2500, Table("RESOURCEPLAN").GetCount());
      EXPECT_EQ("", FirstDifference(byRows, Snapshot()));
    }
  }
}
