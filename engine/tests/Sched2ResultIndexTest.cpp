// The code of a result-index entry: the indexed row's job code, also when it fills its
// field without a terminating zero, and empty for a spare entry.
#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include "VelkIndex.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace sched2_result_index_test {

TEST(ResultIndexCode, JobCodeOfTheIndexedRow) {
  CResultIndex entry;
  EXPECT_EQ(entry.GetCode(), "");
  _result row = {};
  strcpy(row.JOBCODE, "L1:001:P1:1:0001");
  strcpy(row.RESOURCECODE, "RES");
  entry.m_pResult = &row;
  EXPECT_EQ(entry.GetCode(), "L1:001:P1:1:0001");
  memset(row.JOBCODE, 'J', sizeof row.JOBCODE);  // the resource code follows directly
  EXPECT_EQ(entry.GetCode(), std::string(sizeof row.JOBCODE, 'J'));
}

}  // namespace sched2_result_index_test
