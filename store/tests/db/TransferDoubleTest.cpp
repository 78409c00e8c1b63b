// Doubles cross the transfer bit for bit: a value written by another program and a value
// saved by the store read back exactly, whichever mode saves and loads, on every database.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include "TransferSupport.h"

namespace {

// Values whose shortest exact text has 16 or 17 significant digits, or an extreme exponent:
// a 15-digit text form loses every one of them. Then the ends of the range: the smallest
// subnormal, the smallest normal, the largest finite value, and 0.1, 1e308 and 0.
const double kExact[] = {0.6666666666666666,      1e-300, 123456789.12345678,     -0.1, 2.0 / 3.0 * 1e10, 0.1 + 0.2,
                         4.9406564584124654e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 0.1,  1e308,
                         0.0};

uint64_t Bits(double d) {
  uint64_t n;
  memcpy(&n, &d, sizeof n);
  return n;
}

// The unit price of row r of the item table.
double& Price(const CQDBTableDesc& t, const char* pszColumn, int r) {
  for (int c = 0; c < t.nColumns; ++c)
    if (strcmp(t.columns[c].name[1], pszColumn) == 0)
      return *reinterpret_cast<double*>(static_cast<char*>(t.GetRecords()) + static_cast<size_t>(r) * t.nRecordSize +
                                        t.columns[c].offset);
  ADD_FAILURE() << "no column " << pszColumn;
  static double dNone;
  return dNone;
}

const int kRows = sizeof kExact / sizeof kExact[0];

}  // namespace

TEST_F(TransferTest, TransferKeepsEveryBitOfADouble) {
  for (const char* db : {"SQLite", "PostgreSQL"}) {
    REQUIRE_XFER(src, db, 1);
    for (bool bArraySave : {false, true}) {
      for (bool bArrayLoad : {false, true}) {
        SCOPED_TRACE(src.name + (bArraySave ? ", saved with arrays" : ", saved row by row") +
                     (bArrayLoad ? ", loaded with arrays" : ", loaded row by row"));
        Use(src);
        const CQDBTableDesc& item = Table("ITEM");
        FillTable(item, kRows, 0);
        for (int r = 0; r < kRows; ++r) Price(item, "COST", r) = kExact[r];
        ASSERT_EQ(1, Save(bArraySave, 0)) << (LPCSTR)msg_;
        // The database holds the exact value, not a neighbour of it.
        EXPECT_EQ(1, Scalar("Select count(*) From " + Q(item.name[1]) + " Where COST = 0.6666666666666666"));
        EXPECT_EQ(1, Scalar("Select count(*) From " + Q(item.name[1]) + " Where COST = 123456789.12345678"));

        // A load and a save without changes, twice over: nothing drifts.
        for (int nPass = 0; nPass < 2; ++nPass) {
          ClearMemory();
          ASSERT_EQ(1, Load(bArrayLoad)) << (LPCSTR)msg_;
          ASSERT_EQ(kRows, item.GetCount());
          for (int r = 0; r < kRows; ++r)
            EXPECT_EQ(Bits(kExact[r]), Bits(Price(item, "COST", r))) << "row " << r << ", pass " << nPass;
          item.SetModified(1);
          ASSERT_EQ(1, Save(bArraySave, 0)) << (LPCSTR)msg_;
        }
      }
    }
  }
}
