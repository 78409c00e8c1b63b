// The program's stored grid layouts, one table each.
#include "GXLayoutGen.h"

namespace {

std::vector<GXLayoutColumn> Hours() {
  // Two reference days of 24 hours: one column per hour.
  std::vector<GXLayoutColumn> v;
  for (DWORD c = 1; c <= 48; ++c) v.push_back({c, 1500, NULL, 0, NULL});
  return v;
}

std::vector<GXLayoutColumn> Days14() {
  std::vector<GXLayoutColumn> v;
  for (DWORD c = 1; c <= 14; ++c) v.push_back({c, 4000, NULL, 0, NULL});
  return v;
}

std::vector<GXLayoutColumn> Week() {
  // Row headers are hidden: the calendar shows weeks without a header column.
  std::vector<GXLayoutColumn> v{{0, 0, NULL, 0, NULL}};
  const char* const days[] = {"日", "月", "火", "水", "木", "金", "土"};
  for (DWORD c = 1; c <= 7; ++c) v.push_back({c, 5000, days[c - 1], 52513, NULL});
  return v;
}

std::vector<GXLayoutColumn> Composition() {
  return {
      {1, 6000, "種別", 0, NULL},
      {2, 16000, "品目コード（品目名）", 0, NULL},
      {3, 10000, "工程コード", 0, NULL},
      {4, 12000, "工程名", 0, NULL},
      {5, 8000, "必要量", 0, NULL},
      {6, 10000, "品目構成コード", 0, NULL},
      {7, 8000, "重なり方法", 0, NULL},
      {8, 9000, "待ち時間モード", 0, NULL},
      {9, 8000, "待ち時間", 0, NULL},
      {10, 9000, "相対待ち時間", 0, NULL},
      {11, 8000, "段取重なり", 0, NULL},
      {12, 150, NULL, 0, NULL},  // about one pixel: the row's working index
  };
}

}  // namespace

const std::vector<GXLayoutDef>& GXLayoutTables() {
  static const std::vector<GXLayoutDef> tables = [] {
    std::vector<GXLayoutDef> v = {
        {"CALLAYOUT1", 2, 48, 1, Hours()},
        {"CALLAYOUT2", 2, 14, 1, Days14()},
        {"CALLAYOUT3", 6, 7, 0, Week()},
        {"FRM011_GRID_LAYOUT", 0, 12, 0, Composition()},
    };
    v.insert(v.end(), GXFormLayoutTables().begin(), GXFormLayoutTables().end());
    v.insert(v.end(), GXListLayoutTables().begin(), GXListLayoutTables().end());
    return v;
  }();
  return tables;
}
