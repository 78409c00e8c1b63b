// QVTableCatalog.cpp - the catalog's constant tables, expanded from QVTableDefs.inc.
#include "QVTableCatalog.h"

#include <array>
#include <initializer_list>
#include <string.h>

#include "QVRecords.h"

namespace {

// Expands the one list in QVTableDefs.inc several times, each time with different bodies for its
// macros, so the column arrays, layout checks, table definitions and service names come from the
// same text. The order of the passes matters: the column arrays must exist before the checks and
// the table definitions that refer to them. The catalog order is then derived from the finished
// definitions, and static_asserts hold the list to its numbering rules. The lookup functions at
// the end only read these constants, so nothing has to be set up at run time.
#define QV_COLTYPE_OF_TXT QV_COLTYPE_TEXT
#define QV_COLTYPE_OF_I32 QV_COLTYPE_INT
#define QV_COLTYPE_OF_DBL QV_COLTYPE_DOUBLE
#define QV_COLTYPE_OF_TIM QV_COLTYPE_DATETIME
#define QV_SETTAG_VELKM "Velkm"
#define QV_SETTAG_VELKD "Velkd"

// One column array per record, in database column order.
#define QV_TABLE(rec, ...) constexpr QVColumnDef kColumns##rec[] = {
// The mode-1 name is the field identifier turned into text, so renaming a field in the list also
// renames its mode-1 database column.
#define QV_COL(rec, field, kind, width, offset, flag, key, mode0, mode2) \
  {{mode0, #field, mode2}, offset, width, QV_COLTYPE_OF_##kind, flag, key},
#define QV_END(rec) };
// This empty body stays in force through the next two passes too; the service-name pass defines
// its own.
#define QV_SERVICE(...)
#include "QVTableDefs.inc"
#undef QV_TABLE
#undef QV_COL
#undef QV_END

// For a number the result is also its required width, see LayoutIsSound; text may start at any
// byte.
constexpr int Alignment(int type) {
  return type == QV_COLTYPE_INT ? 4 : (type == QV_COLTYPE_DOUBLE || type == QV_COLTYPE_DATETIME) ? 8 : 1;
}

// A layout is sound when no two fields share a byte, every field is naturally aligned and
// lies inside the record, and the size is the end of the last field rounded up to the widest
// alignment (text-only records are not rounded). A line of QVTableDefs.inc that breaks this
// stops the build.
template <size_t N>
constexpr bool LayoutIsSound(const QVColumnDef (&c)[N], int size) {
  int end = 0, align = 1;
  for (size_t i = 0; i < N; ++i) {
    int a = Alignment(c[i].type);
    if (c[i].offset % a != 0 || c[i].offset + c[i].width > size) return false;
    if (c[i].type != QV_COLTYPE_TEXT && c[i].width != a) return false;
    // Every pair is compared, not just neighbours, because columns stand in database order, which
    // is not byte order: RESOURCE has column 17 at byte 474 and column 18 at byte 432. For the
    // same reason the end below is a running maximum.
    for (size_t j = i + 1; j < N; ++j)
      if (c[i].offset < c[j].offset + c[j].width && c[j].offset < c[i].offset + c[i].width) return false;
    if (c[i].offset + c[i].width > end) end = c[i].offset + c[i].width;
    if (a > align) align = a;
  }
  // With end 486 and align 8, (486 + 7) / 8 * 8 gives 488. With text alone align stays 1 and size
  // must equal end.
  return size == (end + align - 1) / align * align;
}

#define QV_TABLE(rec, KEY, size, ...) static_assert(LayoutIsSound(kColumns##rec, size), "layout of " #rec);
#define QV_COL(...)
#define QV_END(rec)
#include "QVTableDefs.inc"
#undef QV_TABLE
#undef QV_COL
#undef QV_END

constexpr int CountSortKeys(std::initializer_list<QVSortKeyDef> keys) { return static_cast<int>(keys.size()); }

#define QV_SK(mode0, mode1, mode2) QVSortKeyDef{{mode0, mode1, mode2}}
// Expands to two initialisers, the keys and their count, so the single sort argument of QV_TABLE
// fills both sortKey and sortKeyCount. Keys not listed are left null.
#define QV_SORT(...) {__VA_ARGS__}, CountSortKeys({__VA_ARGS__})
// Joins adjacent literals, so the names in the list must be string literals. Without an extension
// the result is "" and not null, because HasExtension reads its first character.
#define QV_EXT(ext, name) ((ext) ? name "_E3" : "")
// The initialisers are positional: they must follow the member order of QVTableDef, and a member
// added or moved there needs the same change here.
#define QV_TABLE(rec, KEY, size, set, setType, slot, file, stringId, stage, catalogIndex, saveNumber, ext, \
                 idColumn, mode0, mode1, mode2, sort)                                                      \
  QVTableDef{{mode0, mode1, mode2},                                                                        \
             {QV_EXT(ext, mode0), QV_EXT(ext, mode1), QV_EXT(ext, mode2)},                                 \
             kColumns##rec,                                                                                \
             static_cast<int>(sizeof(kColumns##rec) / sizeof(kColumns##rec[0])),                           \
             size,                                                                                         \
             idColumn,                                                                                     \
             sort,                                                                                         \
             QV_SETTAG_##set,                                                                              \
             #KEY,                                                                                         \
             saveNumber,                                                                                   \
             QV_SET_##set,                                                                                 \
             setType,                                                                                      \
             slot,                                                                                         \
             file,                                                                                         \
             stringId,                                                                                     \
             QV_STAGE_##stage,                                                                             \
             catalogIndex},
#define QV_COL(...)
#define QV_END(rec)
constexpr QVTableDef kRecordTables[] = {
#include "QVTableDefs.inc"
};
#undef QV_TABLE
#undef QV_COL
#undef QV_END
#undef QV_SERVICE
#undef QV_SK
#undef QV_SORT
#undef QV_EXT

static_assert(sizeof(kRecordTables) / sizeof(kRecordTables[0]) == QV_RECORD_TABLES, "33 record tables");

// The record tables are listed master types 0 .. 27, then plan tables 0 .. 4.
constexpr bool InSetOrder() {
  for (int n = 0; n < QV_RECORD_TABLES; ++n) {
    const QVTableDef& t = kRecordTables[n];
    // A plan table's type restarts at 0, so RESOURCEPLAN at position 30 must have type 30 - 28 =
    // 2.
    int expect = t.dataSet == QV_SET_VELKM ? n : n - QV_MASTER_TABLE_COUNT;
    if (t.setType != expect) return false;
  }
  return true;
}
static_assert(InSetOrder(), "record tables in set order");

// Every slot of a header is used by exactly one table.
constexpr bool SlotsAreDistinct() {
  for (int i = 0; i < QV_RECORD_TABLES; ++i)
    for (int j = i + 1; j < QV_RECORD_TABLES; ++j)
      if (kRecordTables[i].dataSet == kRecordTables[j].dataSet && kRecordTables[i].slot == kRecordTables[j].slot)
        return false;
  return true;
}
static_assert(SlotsAreDistinct(), "one table per slot");

// Inverts catalogIndex: ORDER is record table 14 with catalog index 23, so order[23] becomes 14.
// The service tables with index -1 are passed over. An entry no table claims stays -1, since 0 is
// a valid record number, and CatalogIsComplete refuses it.
constexpr std::array<int, QV_CATALOG_TABLES> BuildCatalogOrder() {
  std::array<int, QV_CATALOG_TABLES> order{};
  for (int i = 0; i < QV_CATALOG_TABLES; ++i) order[i] = -1;
  for (int n = 0; n < QV_RECORD_TABLES; ++n) {
    int c = kRecordTables[n].catalogIndex;
    if (c >= 0 && c < QV_CATALOG_TABLES) order[c] = n;
  }
  return order;
}
constexpr std::array<int, QV_CATALOG_TABLES> kCatalogOrder = BuildCatalogOrder();

// Each catalog index 0 .. 30 names one table, and the save numbers are 1 .. 31, each once.
constexpr bool CatalogIsComplete() {
  unsigned saveBits = 0;
  for (int i = 0; i < QV_CATALOG_TABLES; ++i) {
    if (kCatalogOrder[i] < 0) return false;
    int s = kRecordTables[kCatalogOrder[i]].saveNumber;
    // The range test comes first so that the shift count stays within 0 .. 30.
    if (s < 1 || s > QV_CATALOG_TABLES || (saveBits & (1u << (s - 1)))) return false;
    saveBits |= 1u << (s - 1);
  }
  return true;
}
static_assert(CatalogIsComplete(), "31 catalog tables with distinct save numbers");

// The rows come from the same QV_SERVICE lines, in the same order, as the enumerators of
// QVServiceName, so a role is directly the index of its row.
constexpr const char* kServiceNames[][QV_NAMING_MODES] = {
#define QV_TABLE(...)
#define QV_COL(...)
#define QV_END(...)
#define QV_SERVICE(role, mode0, mode1, mode2) {mode0, mode1, mode2},
#include "QVTableDefs.inc"
#undef QV_TABLE
#undef QV_COL
#undef QV_END
#undef QV_SERVICE
};
static_assert(sizeof(kServiceNames) / sizeof(kServiceNames[0]) == QV_SVC_COUNT, "service names");

constexpr const char* kIdColumnName[QV_NAMING_MODES] = {"ＩＤ", "ID", "ID"};

}  // namespace

// An index out of range and an unused key both give "", so the result is never null.
const char* QVTableDef::GetSortKey(int k, int nMode) const {
  if (k < 0 || k >= QV_SORT_KEYS) return "";
  const char* name = sortKey[k].name[QVNamingMode(nMode)];
  return name ? name : "";
}

// The index is not checked: it must be 0 .. 30, and for QVGetRecordTable below 0 .. 32.
const QVTableDef& QVGetCatalogTable(int nIndex) { return kRecordTables[kCatalogOrder[nIndex]]; }

const QVTableDef& QVGetRecordTable(int n) { return kRecordTables[n]; }

// Compares keys exactly, including case. The result points into the constant array, so it stays
// valid and must not be freed.
const QVTableDef* QVFindTable(const char* pszKey) {
  if (!pszKey) return nullptr;
  for (const QVTableDef& t : kRecordTables)
    if (strcmp(t.key, pszKey) == 0) return &t;
  return nullptr;
}

const char* QVGetServiceName(QVServiceName eRole, int nMode) {
  if (eRole < 0 || eRole >= QV_SVC_COUNT) return "";
  return kServiceNames[eRole][QVNamingMode(nMode)];
}

const char* QVGetIdColumnName(int nMode) { return kIdColumnName[QVNamingMode(nMode)]; }

// Macros of this file end with it (the sources of a target are compiled together).
#undef QV_COLTYPE_OF_TXT
#undef QV_COLTYPE_OF_I32
#undef QV_COLTYPE_OF_DBL
#undef QV_COLTYPE_OF_TIM
#undef QV_SETTAG_VELKM
#undef QV_SETTAG_VELKD
