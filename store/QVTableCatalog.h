// QVTableCatalog.h - the constant description of every table of the plan data store: its
// names in the three naming modes, its database columns, sort keys, save number, extension
// table and "ID" column, and where its data set keeps it (slot, file, string id). The
// database transfer's catalog is built from these tables; so are the data sets' table names.
//
// Naming modes: 0 Japanese ("QV_品目", column "品目コード"), 1 short English ("QV_ITEM",
// "ITEMCODE"), 2 long English ("QV_E_ITEM", "ITEMCODE"). Any mode value other than 0 and 1
// means mode 2. Every text here is CP932.
//
// Invariants:
//   C1. There are 33 record tables (28 master in type order, then 5 plan) and 31 catalog
//       tables in load/save order; the two service tables TABLESIZE and UPDATESTATUS have no
//       catalog index.
//   C2. A table's columns are in database column order; each column's mode-1 name is the
//       record field's name and its offset and width are those of the field.
//   C3. Extension names are the table name followed by "_E3", only for ITEM, RESOURCE,
//       ABILITY and COMPOSITION; empty for every other table.
//   C4. A sort key that is not used reads as an empty text; a used one names a column of its
//       table in all three modes, except "ID " ("ＩＤ " in mode 0), the extra column.
//   C5. Save numbers 1 .. 31 are distinct over the catalog tables.
#pragma once

enum QVColumnType {
  QV_COLTYPE_TEXT = 1,     // char[width]
  QV_COLTYPE_INT = 2,      // int32
  QV_COLTYPE_DOUBLE = 3,   // double
  QV_COLTYPE_DATETIME = 4  // 64-bit seconds in memory, text in the database
};

enum QVDataSet { QV_SET_VELKM = 0, QV_SET_VELKD = 1 };

// When the data set opens a table: with the master header, with the master tables, or as
// part of the plan set.
enum QVOpenStage { QV_STAGE_FIRST = 0, QV_STAGE_SECOND = 1, QV_STAGE_PLAN = 2 };

enum {
  QV_NAMING_MODES = 3,
  QV_RECORD_TABLES = 33,
  QV_MASTER_TABLE_COUNT = 28,
  QV_PLAN_TABLE_COUNT = 5,
  QV_CATALOG_TABLES = 31,
  QV_SORT_KEYS = 5
};

// 0 and 1 stay, anything else is mode 2.
inline int QVNamingMode(int nMode) { return nMode == 0 ? 0 : nMode == 1 ? 1 : 2; }

struct QVColumnDef {
  const char* name[QV_NAMING_MODES];
  int offset;  // of the field in the record, bytes
  int width;   // bytes
  int type;    // QVColumnType
  int flag;    // 1, 2 main table; 3 extension table when there is one
  int key;     // 1 when part of the table's key

  const char* GetName(int nMode) const { return name[QVNamingMode(nMode)]; }
  bool InExtension() const { return flag == 3; }
};

struct QVSortKeyDef {
  const char* name[QV_NAMING_MODES];
};

struct QVTableDef {
  const char* name[QV_NAMING_MODES];
  const char* extName[QV_NAMING_MODES];  // "" when the table has no extension table
  const QVColumnDef* columns;            // database column order
  int columnCount;
  int recordSize;
  int idColumn;                          // 1: extra integer column "ID" first in SELECT/INSERT
  QVSortKeyDef sortKey[QV_SORT_KEYS];    // unused keys are null (GetSortKey gives "")
  int sortKeyCount;
  const char* setTag;                    // "Velkm" or "Velkd"
  const char* key;                       // table key, e.g. "ITEM"
  int saveNumber;                        // 1 .. 31; 0 for the service tables
  // Where the data set keeps the table.
  int dataSet;                           // QVDataSet
  int setType;                           // number of the table in its set
  int slot;                              // slot index in the set's header
  const char* fileName;                  // map file, e.g. "ITEM.dat"
  unsigned stringId;                     // string-table entry of the mode-0 name
  int stage;                             // QVOpenStage
  int catalogIndex;                      // load/save order, -1 for the service tables

  const char* GetName(int nMode) const { return name[QVNamingMode(nMode)]; }
  const char* GetExtName(int nMode) const { return extName[QVNamingMode(nMode)]; }
  bool HasExtension() const { return extName[1][0] != '\0'; }
  const char* GetSortKey(int k, int nMode) const;
  unsigned GetSaveMask() const { return saveNumber > 0 ? 1u << (saveNumber - 1) : 0u; }
};

// The 31 tables the database transfer moves, by load/save index 0 .. 30.
const QVTableDef& QVGetCatalogTable(int nIndex);
// All 33 record tables: master set types 0 .. 27, then the plan tables at 28 .. 32.
const QVTableDef& QVGetRecordTable(int n);
// The table with this key ("ITEM", "JOB", ...); null when there is none.
const QVTableDef* QVFindTable(const char* pszKey);

// Names of the service tables and columns the database transfer uses besides the catalog:
// QV_SVC_PARAMTABLE, QV_SVC_TABLESIZETABLE, ... QV_SVC_PARAMNAMECOLUMN (QVTableDefs.inc).
enum QVServiceName {
#define QV_TABLE(...)
#define QV_COL(...)
#define QV_END(...)
#define QV_SERVICE(role, ...) QV_SVC_##role,
#include "QVTableDefs.inc"
#undef QV_TABLE
#undef QV_COL
#undef QV_END
#undef QV_SERVICE
  QV_SVC_COUNT
};
const char* QVGetServiceName(QVServiceName eRole, int nMode);

// The extra integer column of STOREHOUSE, RESOURCEPLAN and ITEMPLAN, by naming mode.
const char* QVGetIdColumnName(int nMode);
