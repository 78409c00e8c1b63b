// The plan-data list views' stored layouts: the column counts of the lists; titles come from
// the string table when a list opens, and every column starts at the default width.
#include "GXLayoutGen.h"

const std::vector<GXLayoutDef>& GXListLayoutTables() {
  static const std::vector<GXLayoutDef> tables = {
      {"LQLOTDATAV", 0, 13, 0, {}},
      {"LQPLANDATAV", 0, 30, 0, {}},
      {"LQRESCRACKV", 0, 7, 0, {}},
      {"LQITEMPLANV", 0, 8, 0, {}},
      {"LQSTOCKSUBINF", 0, 9, 0, {}},
      {"LQRESPLANV", 0, 9, 0, {}},
      {"LQDELAYLOTV", 0, 19, 0, {}},
      {"LQINCONSISTENCYV", 0, 18, 0, {}},
      {"LQPROCESSAMOUNTV", 0, 13, 0, {}},
  };
  return tables;
}
