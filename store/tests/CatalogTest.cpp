// The catalog names every table and column in the three naming modes; the database transfer
// takes all its names from here, so the cases below are typed from the published table and
// column lists.
#include <gtest/gtest.h>

#include <string.h>

#include <set>
#include <string>

#include "QVStore.h"

namespace {

// Compares the catalog with expected names, layouts and placements typed out here as literals, so
// an unintended change in QVTableDefs.inc shows up as a failed row. Tables are fetched by catalog
// index, by record number or by key, and names are checked in the three naming modes. Other tests
// state rules instead of values, such as sort keys having to name real columns. The tests only
// read constants and depend on no order among themselves. A deliberate change to a listed value
// needs the matching row changed here as well.
struct TableCase {
  int index;
  const char* key;
  const char* name[3];
  bool extension;
  int idColumn;
  int saveNumber;
  const char* setTag;
  int columnCount;
  int recordSize;
};

// The names cannot be derived from the key or from each other: NAMEGROUP is QV_E_SPECGROUPTITLE in
// mode 2, and STOCKSUBINF carries the suffix _3 in modes 0 and 1 but not in mode 2. The save
// number is not the index plus one either: JOB has index 18 and save number 27.
const TableCase kTables[] = {
    {0, "ITEM", {"QV_品目", "QV_ITEM", "QV_E_ITEM"}, true, 0, 1, "Velkm", 41, 488},
    {1, "NAMEGROUP", {"QV_名称グループ", "QV_NAMEGROUP", "QV_E_SPECGROUPTITLE"}, false, 0, 9, "Velkm", 18, 552},
    {2, "SPEC", {"QV_仕様", "QV_SPEC", "QV_E_SPEC"}, false, 0, 6, "Velkm", 6, 116},
    {3, "RESOURCE", {"QV_資源", "QV_RESOURCE", "QV_E_RESOURCE"}, true, 0, 2, "Velkm", 24, 544},
    {4, "SELECTSPEC", {"QV_資源選択仕様", "QV_SELECTSPEC", "QV_E_RESOURCESPEC"}, false, 0, 7, "Velkm", 25, 224},
    {5, "GAICYU", {"QV_外注", "QV_GAICYU", "QV_E_OUTSOURCING"}, false, 0, 12, "Velkm", 12, 278},
    {6, "ABILITY", {"QV_品目資源能力", "QV_ABILITY", "QV_E_ITEMRESOURCECAPACITY"}, true, 0, 3, "Velkm", 23, 264},
    {7, "COMPOSITION", {"QV_製品構成表", "QV_COMPOSITION", "QV_E_ITEMCOMPOSITION"}, true, 0, 5, "Velkm", 18, 296},
    {8, "PROCESS", {"QV_工程", "QV_PROCESS", "QV_E_PROCESS"}, false, 0, 4, "Velkm", 8, 160},
    {9, "CUSTOMER", {"QV_顧客", "QV_CUSTOMER", "QV_E_CUSTOMER"}, false, 0, 13, "Velkm", 15, 308},
    {10, "SUPPLY", {"QV_納付先", "QV_SUPPLY", "QV_E_DELIVERYDESTINATION"}, false, 0, 14, "Velkm", 12, 278},
    {11, "SHIFTS", {"QV_勤務形態", "QV_SHIFTS", "QV_E_SHIFT"}, false, 0, 15, "Velkm", 8, 146},
    {12, "BASECALENDAR", {"QV_基本カレンダ", "QV_BASECALENDAR", "QV_E_BASECALENDAR"}, false, 0, 16, "Velkm", 9, 152},
    {13, "OPTIONCALENDAR", {"QV_詳細カレンダ", "QV_OPTIONCALENDAR", "QV_E_DETAILCALENDAR"}, false, 0, 17, "Velkm", 9, 176},
    {14, "LOT", {"QV_ロット", "QV_LOT", "QV_E_LOT"}, false, 0, 26, "Velkm", 13, 144},
    {15, "RESULT", {"QV_実績", "QV_RESULT", "QV_E_ACTUALS"}, false, 0, 19, "Velkm", 11, 208},
    {16, "DANDORI", {"QV_段取", "QV_DANDORI", "QV_E_IDLING"}, false, 0, 10, "Velkm", 12, 216},
    {17, "STOREHOUSE", {"QV_入出庫", "QV_STOREHOUSE", "QV_E_IOSTOCK"}, false, 1, 20, "Velkm", 9, 168},
    {18, "JOB", {"QV_計画", "QV_JOB", "QV_E_SCHEDULE"}, false, 0, 27, "Velkd", 30, 416},
    {19, "ASSIGNRESOURCE", {"QV_割付資源データ", "QV_ASSIGNRESOURCE", "QV_E_ALLOCATIONRESOURCEDATA"}, false, 0, 28, "Velkd", 7, 104},
    {20, "RESOURCEPLAN", {"QV_資源計画", "QV_RESOURCEPLAN", "QV_E_RESOURCESCHEDULE"}, false, 1, 30, "Velkd", 9, 128},
    {21, "ITEMPLAN", {"QV_品目計画", "QV_ITEMPLAN", "QV_E_ITEMSCHEDULE"}, false, 1, 29, "Velkd", 8, 136},
    {22, "SCHEDULEPARAM", {"QV_計画パラメータ", "QV_SCHEDULEPARAM", "QV_E_SCHEDULEPARAMETER"}, false, 0, 23, "Velkm", 7, 244},
    {23, "ORDER", {"QV_受注", "QV_ORDER", "QV_E_ORDER"}, false, 0, 18, "Velkm", 33, 376},
    {24, "NEXTRESCONSTRAIN", {"QV_次資源制約", "QV_NEXTRESCONSTRAIN", "QV_E_NEXTRESOURCECONSTRAINT"}, false, 0, 8, "Velkm", 7, 167},
    {25, "BATCHQTY", {"QV_まとめ製造", "QV_BATCHQTY", "QV_E_BATCHPRODUCTION"}, false, 0, 22, "Velkm", 7, 168},
    {26, "DANDORINAME", {"QV_段取名称", "QV_DANDORINAME", "QV_E_IDLINGTITLE"}, false, 0, 11, "Velkm", 6, 126},
    {27, "LOTSTARTCONSTRAIN", {"QV_ロット開始制約_3", "QV_LOTSTARTCONSTRAIN_3", "QV_E_LOTSTARTCONSTRAINTS_3"}, false, 0, 21, "Velkm", 9, 180},
    {28, "STOCKSUBINF", {"QV_在庫引当情報_3", "QV_STOCKSUBINF_3", "QV_E_PEGGINGINF"}, false, 0, 31, "Velkd", 9, 104},
    {29, "PROCESSPARAM", {"QV_工程パラメータ", "QV_PROCESSPARAM", "QV_E_PROCESSPARAMETER"}, false, 0, 24, "Velkm", 9, 260},
    {30, "PROCESSPARAMNAME", {"QV_工程パラメータ名称", "QV_PROCESSPARAMNAME", "QV_E_PROCESSPARAMETERTITLE"}, false, 0, 25, "Velkm", 5, 117},
};

TEST(TableCatalog, EveryTableHasItsNamesInAllThreeModes) {
  // Stops the test when the number of rows and QV_CATALOG_TABLES differ, so a table added to the
  // catalog cannot go unnoticed for want of a row.
  ASSERT_EQ(QV_CATALOG_TABLES, static_cast<int>(sizeof(kTables) / sizeof(kTables[0])));
  for (const TableCase& c : kTables) {
    const QVTableDef& t = QVGetCatalogTable(c.index);
    SCOPED_TRACE(c.key);
    EXPECT_STREQ(c.key, t.key);
    EXPECT_EQ(c.index, t.catalogIndex);
    for (int m = 0; m < 3; ++m) {
      EXPECT_STREQ(c.name[m], t.GetName(m));
      // The expected extension name is built from the table name of the same mode, so QV_E_ITEM
      // must give QV_E_ITEM_E3. Without an extension GetExtName has to return an empty text, not
      // null, because it is compared with a std::string.
      std::string ext = c.extension ? std::string(c.name[m]) + "_E3" : std::string();
      EXPECT_EQ(ext, t.GetExtName(m));
    }
    EXPECT_EQ(c.extension, t.HasExtension());
    EXPECT_EQ(c.idColumn, t.idColumn);
    EXPECT_EQ(c.saveNumber, t.saveNumber);
    // One bit per table, counted from save number 1: ITEM with number 1 has mask 1, and JOB with
    // number 27 has 1 << 26 = 67108864.
    EXPECT_EQ(1u << (c.saveNumber - 1), t.GetSaveMask());
    EXPECT_STREQ(c.setTag, t.setTag);
    EXPECT_EQ(c.columnCount, t.columnCount);
    EXPECT_EQ(c.recordSize, t.recordSize);
  }
}

// The names are CP932 bytes at run time, which is what the database layer converts.
TEST(TableCatalog, JapaneseNamesAreCp932) {
  // The expected names are given as bytes because a readable literal is encoded by the compiler
  // just like the one in the catalog. Two such literals would still match if both came out in
  // another encoding; the hex bytes would not.
  EXPECT_STREQ("\x51\x56\x5f\x95\x69\x96\xda", QVGetCatalogTable(0).GetName(0));             // QV_品目
  EXPECT_STREQ("\x51\x56\x5f\x95\x69\x96\xda\x5f\x45\x33", QVGetCatalogTable(0).GetExtName(0));  // QV_品目_E3
  EXPECT_STREQ("\x82\x68\x82\x63", QVGetIdColumnName(0));                                     // ＩＤ
  // The sort key ends in a space, 0x20, which the column name in the line before does not have.
  // The two texts are therefore not interchangeable.
  EXPECT_STREQ("\x82\x68\x82\x63\x20", QVGetCatalogTable(17).GetSortKey(0, 0));              // "ＩＤ "
}

// The column member is the index into QVTableDef::columns; it says nothing about where the field
// lies in the record, which is what offset is for.
struct ColumnCase {
  const char* table;
  int column;  // database column order
  const char* name[3];
  int offset;
  int width;
  int type;
  int flag;
  int key;
};

// A sample of columns with at least one row for each catalog table. Several rows show that column
// order and byte order differ: RESOURCE column 11 ends at 465 + 9 = 474, where column 17 begins,
// while column 18 lies before both at 432. A mode-0 name may also stand for different mode-1
// names, as 品目コード is ITEMCODE in ITEM but OUTITEMCODE in COMPOSITION.
const ColumnCase kColumns[] = {
    {"ITEM", 0, {"品目コード", "ITEMCODE", "ITEMCODE"}, 0, 33, QV_COLTYPE_TEXT, 1, 1},
    {"ITEM", 5, {"在庫量制約", "STOCKFLAG", "INVENTORYCONSTRAINT"}, 140, 2, QV_COLTYPE_TEXT, 1, 0},
    {"ITEM", 8, {"まるめ数量", "ROUNDQTY", "ROUNDUPQTY"}, 160, 8, QV_COLTYPE_DOUBLE, 3, 0},
    {"ITEM", 40, {"予約５", "RESERVE5", "RESERVE5"}, 481, 5, QV_COLTYPE_TEXT, 3, 0},
    {"NAMEGROUP", 0, {"名称グループコード", "NAMEGROUPCODE", "SPECGROUPTITLECODE"}, 0, 17, QV_COLTYPE_TEXT, 1, 1},
    {"NAMEGROUP", 17, {"名称グループ色", "NAMEGROUPCOLOR", "SPECGROUPTITLECOLOR"}, 548, 4, QV_COLTYPE_INT, 1, 0},
    {"SPEC", 1, {"仕様", "SPEC", "SPECTITLE"}, 9, 33, QV_COLTYPE_TEXT, 1, 0},
    {"SPEC", 3, {"拡張", "EXTEND", "EXTEND"}, 48, 33, QV_COLTYPE_TEXT, 2, 0},
    {"RESOURCE", 0, {"資源コード", "RESCODE", "RESOURCECODE"}, 0, 17, QV_COLTYPE_TEXT, 1, 1},
    {"RESOURCE", 5, {"稼動開始日時", "RESSTARTDATETIME", "OPERATIONSTARTDATETIME"}, 72, 8, QV_COLTYPE_DATETIME, 1, 0},
    {"RESOURCE", 11, {"段積仕様", "POTSPECSEL", "STACKSPEC"}, 465, 9, QV_COLTYPE_TEXT, 3, 0},
    {"RESOURCE", 17, {"負荷グループコード", "LDGROUPCODE", "ASSIGNMENTGROUPCODE"}, 474, 17, QV_COLTYPE_TEXT, 3, 0},
    {"RESOURCE", 18, {"拡張", "EXTEND", "EXTEND"}, 432, 33, QV_COLTYPE_TEXT, 2, 0},
    {"SELECTSPEC", 12, {"数値仕様２ＭＡＸ", "NUMSPEC2MAX", "NUMSPEC2MAX"}, 120, 8, QV_COLTYPE_DOUBLE, 1, 0},
    {"GAICYU", 1, {"外注名", "NAME", "OUTSOURCENAME"}, 17, 33, QV_COLTYPE_TEXT, 1, 0},
    {"GAICYU", 7, {"ＦＡＸ番号", "FAXNUMBER", "FAXNUMBER"}, 161, 17, QV_COLTYPE_TEXT, 1, 0},
    {"ABILITY", 2, {"資源組合せ", "RESCOMBI", "RESOURCEASSEMBLY"}, 52, 4, QV_COLTYPE_INT, 2, 1},
    {"ABILITY", 3, {"最小製造時間", "MINIMUMCAPACITY", "PRODNTIMEMIN"}, 60, 9, QV_COLTYPE_TEXT, 3, 0},
    {"ABILITY", 4, {"資源優先度", "RESPRIORITY", "RESOURCEPRIORITY"}, 56, 4, QV_COLTYPE_INT, 1, 0},
    {"ABILITY", 11, {"副資源種別", "SUBRESKIND", "SUBRESOURCETYPE"}, 120, 2, QV_COLTYPE_TEXT, 2, 0},
    {"COMPOSITION", 1, {"工程順", "PROCESSORDER", "PROCESSORDER"}, 36, 4, QV_COLTYPE_INT, 1, 1},
    {"COMPOSITION", 4, {"品目コード", "OUTITEMCODE", "ITEMCODE"}, 90, 33, QV_COLTYPE_TEXT, 1, 1},
    {"COMPOSITION", 7, {"重なり方法", "OVERLAPMETHOD", "LOADINGMETHOD"}, 152, 3, QV_COLTYPE_TEXT, 1, 0},
    {"PROCESS", 2, {"ボトルネック", "PROCESSNECK", "BOTTLENECK"}, 50, 2, QV_COLTYPE_TEXT, 1, 0},
    {"CUSTOMER", 2, {"顧客優先度", "CUSTOMERPRIORTY", "CUSTOMERPRIORTY"}, 52, 4, QV_COLTYPE_INT, 1, 0},
    {"CUSTOMER", 12, {"拡張", "EXTEND", "EXTEND"}, 240, 33, QV_COLTYPE_TEXT, 1, 0},
    {"SUPPLY", 0, {"納付先コード", "DELIVERCODE", "DELIVERYDESTCODE"}, 0, 17, QV_COLTYPE_TEXT, 1, 1},
    {"SHIFTS", 2, {"開始時刻", "SHIFTSTARTTIME", "STARTTIME"}, 34, 6, QV_COLTYPE_TEXT, 1, 0},
    {"BASECALENDAR", 2, {"開始曜日", "STARTDAYOFWEEK", "STARTDAYOFWEEK"}, 34, 3, QV_COLTYPE_TEXT, 1, 1},
    {"BASECALENDAR", 7, {"予約１", "RESERVE1", "RESERVE1"}, 114, 17, QV_COLTYPE_TEXT, 2, 0},
    {"OPTIONCALENDAR", 1, {"開始日時", "STARTDATETIME", "STARTDATETIME"}, 24, 8, QV_COLTYPE_DATETIME, 1, 1},
    {"LOT", 1, {"ロット通番", "LOTNUMBER", "LOTSERIALNUM"}, 20, 4, QV_COLTYPE_INT, 1, 1},
    {"LOT", 10, {"まとめ先フラグ", "BATCHOWNER", "BATCHDESTINATIONFLAG"}, 106, 2, QV_COLTYPE_TEXT, 2, 0},
    {"RESULT", 5, {"実績開始日時", "RESULTSTART", "ACTUALSTARTDATETIME"}, 88, 8, QV_COLTYPE_DATETIME, 1, 0},
    {"DANDORI", 0, {"資源コード", "RESCODE", "RESOURCECODE"}, 0, 17, QV_COLTYPE_TEXT, 2, 1},
    {"DANDORI", 3, {"今回処理コード", "NEXTCODE", "CURRENTPROCESSCODE"}, 54, 33, QV_COLTYPE_TEXT, 1, 1},
    {"DANDORI", 4, {"後段取時間", "BTIME", "COOLDOWNTIME"}, 88, 4, QV_COLTYPE_INT, 2, 0},
    {"STOREHOUSE", 1, {"入出庫種別", "TYPE", "STOCKTYPE"}, 33, 2, QV_COLTYPE_TEXT, 1, 0},
    {"JOB", 0, {"ジョブコード", "JOBCODE", "JOBCODE"}, 0, 47, QV_COLTYPE_TEXT, 1, 1},
    {"JOB", 15, {"前段取り終了日付時刻", "INTEND", "WARMUPENDDATETIME"}, 272, 8, QV_COLTYPE_DATETIME, 1, 0},
    {"JOB", 26, {"ロットガントオフセット", "LOTGANTTOFFSET", "LOTGANNTOFFSET"}, 344, 8, QV_COLTYPE_DOUBLE, 2, 0},
    {"ASSIGNRESOURCE", 4, {"副資源種別", "SUBRESKIND", "SUBRESOURCESTYPE"}, 80, 2, QV_COLTYPE_TEXT, 1, 0},
    {"ASSIGNRESOURCE", 6, {"予約１", "RESERVE1", "RESERVE1"}, 84, 17, QV_COLTYPE_TEXT, 1, 1},
    {"RESOURCEPLAN", 1, {"ステータス", "STATUS", "RESOURCESTATUS"}, 2, 2, QV_COLTYPE_TEXT, 1, 0},
    {"RESOURCEPLAN", 7, {"資源占有位置", "RESPOS", "RESOURCEOCCUPIEDPOS"}, 96, 8, QV_COLTYPE_DOUBLE, 1, 0},
    {"ITEMPLAN", 5, {"品目数量", "RESQTY", "ITEMQTY"}, 96, 8, QV_COLTYPE_DOUBLE, 1, 0},
    {"SCHEDULEPARAM", 1, {"名前", "NAME", "NAME"}, 33, 33, QV_COLTYPE_TEXT, 1, 1},
    {"SCHEDULEPARAM", 4, {"データ最小値", "DATAMIN", "DATAVALMIN"}, 200, 4, QV_COLTYPE_INT, 1, 0},
    {"ORDER", 5, {"納期", "EST", "DUEDATETIME"}, 80, 8, QV_COLTYPE_DATETIME, 1, 0},
    {"ORDER", 16, {"仕様コード４", "SPECCODE4", "SPECCODE4"}, 194, 9, QV_COLTYPE_TEXT, 2, 0},
    {"NEXTRESCONSTRAIN", 2, {"次資源コード", "NEXTRESCODE", "NEXTRESOURCECODE"}, 50, 17, QV_COLTYPE_TEXT, 2, 1},
    {"BATCHQTY", 2, {"まとめ数量", "BATCHQTY", "BATCHQTY"}, 56, 8, QV_COLTYPE_DOUBLE, 2, 0},
    {"DANDORINAME", 1, {"段取名称", "DANDORINAME", "IDLINGTITLE"}, 9, 17, QV_COLTYPE_TEXT, 2, 0},
    {"LOTSTARTCONSTRAIN", 4, {"前ロット通番", "PREVLOTNUMBER", "PREVLOTSERIALNUM"}, 76, 4, QV_COLTYPE_INT, 3, 1},
    {"STOCKSUBINF", 4, {"引当種別", "SUBKIND", "PEGGINGTYPE"}, 60, 2, QV_COLTYPE_TEXT, 3, 1},
    {"STOCKSUBINF", 6, {"引当後数量", "AFTERQTY", "QTYAFTPEGGING"}, 72, 8, QV_COLTYPE_DOUBLE, 3, 0},
    {"PROCESSPARAM", 1, {"名前", "DATANAME", "NAME"}, 17, 33, QV_COLTYPE_TEXT, 3, 0},
    {"PROCESSPARAMNAME", 1, {"工程パラメータ名称", "PROCESSPARAMNAME", "PROCESSPARAMNAME"}, 17, 33, QV_COLTYPE_TEXT, 3, 0},
};

// Looks each table up by key and the column by position, then compares its names, place, type and
// flags. The keys met on the way are collected so that the end of the test can tell whether the
// sample covers the catalog.
TEST(TableCatalog, ColumnsCarryTheirNamesPlacesAndFlags) {
  std::set<std::string> tablesSeen;
  for (const ColumnCase& c : kColumns) {
    SCOPED_TRACE(std::string(c.table) + " column " + std::to_string(c.column));
    const QVTableDef* t = QVFindTable(c.table);
    // These two checks are ASSERT and not EXPECT because the lines after them dereference t and
    // index its column array. A wrong key or column number must end the test here.
    ASSERT_NE(nullptr, t);
    ASSERT_LT(c.column, t->columnCount);
    const QVColumnDef& col = t->columns[c.column];
    for (int m = 0; m < 3; ++m) EXPECT_STREQ(c.name[m], col.GetName(m));
    EXPECT_EQ(c.offset, col.offset);
    EXPECT_EQ(c.width, col.width);
    EXPECT_EQ(c.type, col.type);
    EXPECT_EQ(c.flag, col.flag);
    EXPECT_EQ(c.key, col.key);
    tablesSeen.insert(c.table);
  }
  // A set counts a table once however many rows it has, so ITEM with four rows adds one. A new
  // catalog table therefore needs at least one row in kColumns.
  EXPECT_EQ(static_cast<size_t>(QV_CATALOG_TABLES), tablesSeen.size());
}

TEST(TableCatalog, AnyModeOtherThanZeroOrOneIsModeTwo) {
  const QVTableDef& item = QVGetCatalogTable(0);
  // The name arrays have three entries, so -1 and 99 would read outside them if an accessor used
  // the mode without passing it through QVNamingMode.
  for (int mode : {2, 3, -1, 99}) {
    EXPECT_STREQ("QV_E_ITEM", item.GetName(mode));
    EXPECT_STREQ("QV_E_ITEM_E3", item.GetExtName(mode));
    EXPECT_STREQ("ID", QVGetIdColumnName(mode));
  }
  // Modes 1 and 2 share the text ID, so only mode 0 shows that the mode is taken into account
  // here.
  EXPECT_STREQ("ＩＤ", QVGetIdColumnName(0));
  EXPECT_STREQ("ID", QVGetIdColumnName(1));
}

// The key names are grouped by mode, one array each, in the order of the sort keys. Entries past
// count are null because the initialisers leave them out.
struct SortCase {
  const char* table;
  int count;
  const char* mode0[5];
  const char* mode1[5];
  const char* mode2[5];
};

TEST(TableCatalog, SortKeysInAllModes) {
  // The counts run from 0 for SCHEDULEPARAM to the full 5 for LOTSTARTCONSTRAIN and STOCKSUBINF,
  // so both ends of the range are covered. The ID key must keep its trailing space in each mode.
  const SortCase cases[] = {
      {"ABILITY", 3, {"品目コード", "資源組合せ", "資源コード"}, {"ITEMCODE", "RESCOMBI", "RESCODE"},
       {"ITEMCODE", "RESOURCEASSEMBLY", "RESOURCECODE"}},
      {"DANDORI", 3, {"資源コード", "段取種別", "前回処理コード"}, {"RESCODE", "KIND", "PREVCODE"},
       {"RESOURCECODE", "IDLINGTYPE", "PREVPROCESSCODE"}},
      {"LOTSTARTCONSTRAIN", 5, {"ロットコード", "ロット通番", "品目コード", "前ロットコード", "前ロット通番"},
       {"LOTCODE", "LOTNUMBER", "ITEMCODE", "PREVLOTCODE", "PREVLOTNUMBER"},
       {"LOTCODE", "LOTSERIALNUM", "ITEMCODE", "PREVLOTCODE", "PREVLOTSERIALNUM"}},
      {"STOCKSUBINF", 5, {"品目コード", "ロットコード", "ロット通番", "工程通番", "引当種別"},
       {"ITEMCODE", "LOTCODE", "LOTNUMBER", "PROCESSORDER", "SUBKIND"},
       {"ITEMCODE", "LOTCODE", "LOTSERIALNUM", "PROCESSORDER", "PEGGINGTYPE"}},
      {"NAMEGROUP", 1, {"名称グループコード"}, {"NAMEGROUPCODE"}, {"SPECGROUPTITLECODE"}},
      {"STOREHOUSE", 1, {"ＩＤ "}, {"ID "}, {"ID "}},
      {"RESOURCEPLAN", 1, {"ＩＤ "}, {"ID "}, {"ID "}},
      {"ITEMPLAN", 1, {"ＩＤ "}, {"ID "}, {"ID "}},
      {"SCHEDULEPARAM", 0, {}, {}, {}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.table);
    const QVTableDef* t = QVFindTable(c.table);
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(c.count, t->sortKeyCount);
    // Lets the loop below choose the expected array by naming mode: want[2][1] is the second key
    // in mode 2, which for ABILITY is RESOURCEASSEMBLY.
    const char* const* want[3] = {c.mode0, c.mode1, c.mode2};
    // Reads all five positions, not just the used ones: with a count of 3, keys 3 and 4 must give
    // an empty text. The comparison of k with the count keeps the null tail of the case arrays out
    // of it, since EXPECT_STREQ treats null and an empty text as different.
    for (int k = 0; k < QV_SORT_KEYS; ++k)
      for (int m = 0; m < 3; ++m) EXPECT_STREQ(k < c.count ? want[m][k] : "", t->GetSortKey(k, m)) << k;
  }
}

// Every sort key except the "ID " column names one column of its table in all three modes,
// and every table that has the extra ID column sorts by it and has no key columns.
TEST(TableCatalog, SortKeysNameColumnsOfTheirTable) {
  for (int i = 0; i < QV_CATALOG_TABLES; ++i) {
    const QVTableDef& t = QVGetCatalogTable(i);
    SCOPED_TRACE(t.key);
    for (int k = 0; k < t.sortKeyCount; ++k) {
      // The extra column is not in the columns array, so the search below could not find it. The
      // key is accepted only when the table has idColumn set.
      if (strcmp(t.GetSortKey(k, 1), "ID ") == 0) {
        EXPECT_EQ(1, t.idColumn);
        continue;
      }
      bool found = false;
      // All three names must match on the same column. A key whose mode-1 name belongs to one
      // column and whose mode-2 name belongs to another is not found, even though each name exists
      // in the table.
      for (int c = 0; c < t.columnCount && !found; ++c)
        found = strcmp(t.columns[c].GetName(0), t.GetSortKey(k, 0)) == 0 &&
                strcmp(t.columns[c].GetName(1), t.GetSortKey(k, 1)) == 0 &&
                strcmp(t.columns[c].GetName(2), t.GetSortKey(k, 2)) == 0;
      EXPECT_TRUE(found) << t.GetSortKey(k, 1);
    }
    // The extra column and key columns exclude each other: STOREHOUSE, RESOURCEPLAN and ITEMPLAN
    // have idColumn 1, so each of their columns must have key 0.
    if (t.idColumn) {
      for (int c = 0; c < t.columnCount; ++c) EXPECT_EQ(0, t.columns[c].key) << t.columns[c].GetName(1);
    }
  }
}

// Tables whose columns all carry flag 3 but have no extension table keep them in the main
// table; the four extension tables have key columns to join on and extension columns.
TEST(TableCatalog, ExtensionTablesAndFlags) {
  // Flag 3 alone does not put a column into an extension table. InExtension looks only at the flag
  // and returns true for the columns of these four tables, so code that decides where a column is
  // stored has to ask HasExtension as well.
  for (const char* key : {"LOTSTARTCONSTRAIN", "STOCKSUBINF", "PROCESSPARAM", "PROCESSPARAMNAME"}) {
    const QVTableDef* t = QVFindTable(key);
    ASSERT_NE(nullptr, t);
    EXPECT_FALSE(t->HasExtension()) << key;
    for (int c = 0; c < t->columnCount; ++c) EXPECT_EQ(3, t->columns[c].flag) << key;
  }
  for (const char* key : {"ITEM", "RESOURCE", "ABILITY", "COMPOSITION"}) {
    const QVTableDef* t = QVFindTable(key);
    ASSERT_NE(nullptr, t);
    // Both are counts: key is 1 or 0, so adding it up gives the number of key columns, and each
    // column with flag 3 adds one to extension.
    int keys = 0, extension = 0;
    for (int c = 0; c < t->columnCount; ++c) {
      keys += t->columns[c].key;
      extension += t->columns[c].InExtension() ? 1 : 0;
    }
    EXPECT_GT(keys, 0) << key;
    EXPECT_GT(extension, 0) << key;
  }
}

// Where the data sets keep each table: the master slot order differs from the type order,
// and the two service tables are opened with the header and have no catalog entry.
TEST(TableCatalog, DataSetPlacement) {
  // Here n is the record number, not the catalog index: ORDER is 14 here and 23 in the catalog.
  // Slots and string ids follow no formula either. TABLESIZE, type 19, sits in slot 26 while type
  // 22 sits in slot 19, and the ids jump from 5325 to 5331 because QVStoreRes.h uses 5326 .. 5329
  // for messages.
  struct Case {
    int n;
    const char* key;
    int dataSet;
    int slot;
    const char* file;
    unsigned stringId;
    int stage;
    int catalogIndex;
  } cases[] = {
      {0, "ITEM", QV_SET_VELKM, 0, "ITEM.dat", 5300, QV_STAGE_SECOND, 0},
      {7, "COMPOSITION", QV_SET_VELKM, 7, "CMP.dat", 5307, QV_STAGE_SECOND, 7},
      {14, "ORDER", QV_SET_VELKM, 14, "ORDER.dat", 5314, QV_STAGE_SECOND, 23},
      {18, "STOREHOUSE", QV_SET_VELKM, 18, "STRHOUSE.dat", 5318, QV_STAGE_SECOND, 17},
      {19, "TABLESIZE", QV_SET_VELKM, 26, "TABLESIZ.dat", 5319, QV_STAGE_FIRST, -1},
      {20, "SCHEDULEPARAM", QV_SET_VELKM, 25, "SCDPARAM.dat", 5320, QV_STAGE_SECOND, 22},
      {21, "UPDATESTATUS", QV_SET_VELKM, 27, "UPDSTS.dat", 5321, QV_STAGE_FIRST, -1},
      {22, "NEXTRESCONSTRAIN", QV_SET_VELKM, 19, "NEXTRES.dat", 5322, QV_STAGE_SECOND, 24},
      {25, "LOTSTARTCONSTRAIN", QV_SET_VELKM, 22, "LOTST_3.dat", 5325, QV_STAGE_SECOND, 27},
      {26, "PROCESSPARAM", QV_SET_VELKM, 23, "PROPRM.dat", 5331, QV_STAGE_SECOND, 29},
      {27, "PROCESSPARAMNAME", QV_SET_VELKM, 24, "PROPRMNM.dat", 5332, QV_STAGE_SECOND, 30},
      {28, "JOB", QV_SET_VELKD, 0, "JOB.dat", 5200, QV_STAGE_PLAN, 18},
      {29, "ASSIGNRESOURCE", QV_SET_VELKD, 1, "ASR.dat", 5202, QV_STAGE_PLAN, 19},
      {30, "RESOURCEPLAN", QV_SET_VELKD, 2, "RESPLAN.dat", 5201, QV_STAGE_PLAN, 20},
      {32, "STOCKSUBINF", QV_SET_VELKD, 4, "STKINF_3.dat", 5204, QV_STAGE_PLAN, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const QVTableDef& t = QVGetRecordTable(c.n);
    EXPECT_STREQ(c.key, t.key);
    // Compares addresses, not contents: the lookup by key and the lookup by number must lead to
    // the same entry of the one constant array.
    EXPECT_EQ(&t, QVFindTable(c.key));
    EXPECT_EQ(c.dataSet, t.dataSet);
    EXPECT_EQ(c.slot, t.slot);
    EXPECT_STREQ(c.file, t.fileName);
    EXPECT_EQ(c.stringId, t.stringId);
    EXPECT_EQ(c.stage, t.stage);
    EXPECT_EQ(c.catalogIndex, t.catalogIndex);
  }
  // With catalog index -1 this table cannot be reached through QVGetCatalogTable, so it is fetched
  // by key.
  EXPECT_STREQ("QV_テーブルサイズ", QVFindTable("TABLESIZE")->GetName(0));
  // An unknown key and a null key both give null, so a caller has to test the result before using
  // it.
  EXPECT_EQ(nullptr, QVFindTable("NOSUCHTABLE"));
  EXPECT_EQ(nullptr, QVFindTable(nullptr));
}

// Some of these names repeat catalog names: the parameter, resource plan and item plan tables read
// the same as SCHEDULEPARAM, RESOURCEPLAN and ITEMPLAN in kTables. They come from separate
// QV_SERVICE lines, so renaming such a table means changing both places. Two roles may also share
// a name in one mode, as the user and client name columns are both USERNAME in mode 1.
TEST(TableCatalog, ServiceNames) {
  struct Case {
    QVServiceName role;
    const char* name[3];
  } cases[] = {
      {QV_SVC_PARAMTABLE, {"QV_計画パラメータ", "QV_SCHEDULEPARAM", "QV_E_SCHEDULEPARAMETER"}},
      {QV_SVC_TABLESIZETABLE, {"QV_テーブルサイズ", "QV_TABLESIZE", "QV_E_TABLESIZE"}},
      {QV_SVC_UPDATESTATUSTABLE, {"QV_更新状態", "QV_UPDATESTATUS", "QV_E_UPDATESTATUS"}},
      {QV_SVC_RESOURCEPLANTABLE, {"QV_資源計画", "QV_RESOURCEPLAN", "QV_E_RESOURCESCHEDULE"}},
      {QV_SVC_ITEMPLANTABLE, {"QV_品目計画", "QV_ITEMPLAN", "QV_E_ITEMSCHEDULE"}},
      {QV_SVC_TABLENAMECOLUMN, {"表名", "TABLENAME", "TABLENAME"}},
      {QV_SVC_UPDATETIMECOLUMN, {"更新日時", "UDATE", "UPDATIONDATETIME"}},
      {QV_SVC_USERNAMECOLUMN, {"ユーザ名", "USERNAME", "USERNAME"}},
      {QV_SVC_CLIENTNAMECOLUMN, {"クライアント名", "USERNAME", "CLIENTNAME"}},
      {QV_SVC_RECEIVEDCOLUMN, {"受信日時", "RECEIVE", "RECEIVEDDATETIME"}},
      {QV_SVC_PARAMNAMECOLUMN, {"名前", "NAME", "NAME"}},
  };
  // A role added to the list without a case here stops the test at this point.
  ASSERT_EQ(static_cast<int>(QV_SVC_COUNT), static_cast<int>(sizeof(cases) / sizeof(cases[0])));
  for (const Case& c : cases)
    for (int m = 0; m < 3; ++m) EXPECT_STREQ(c.name[m], QVGetServiceName(c.role, m)) << c.role << " mode " << m;
  // QV_SVC_COUNT is one past the last role and stands for an invalid one; the answer is an empty
  // text, not null.
  EXPECT_STREQ("", QVGetServiceName(QV_SVC_COUNT, 0));
}

}  // namespace
