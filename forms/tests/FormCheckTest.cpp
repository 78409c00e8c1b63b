// The data check of Apply without a window: how the key columns make one row key (kinds,
// padding, TrimLeft, empty keys, date-times, integers), which failure comes first, the
// trimming before the write-back, and the grid removals of the remove-records command.
#include <gtest/gtest.h>
#include <stddef.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CQFormModel.h"

namespace {

#pragma pack(push, 1)
struct CkRecord {
  char a[5];
  char b[4];
  char c[3];
  __int64 when;
  int number;
};
#pragma pack(pop)

// Columns a (width 4), b (width 3), c (width 2) as text, a date-time and an integer; the key
// kinds and required flags come from the case.
std::vector<_formcolumn> Columns(std::vector<int> keys, std::vector<int> required = {0, 0, 0, 0, 0}) {
  static const _formcolumn kAll[6] = {
      {"a", 0, 0, QVCOL_TEXT, 0, offsetof(CkRecord, a), 4, QVDEF_NONE, 0, ""},
      {"b", 0, 0, QVCOL_TEXT, 0, offsetof(CkRecord, b), 3, QVDEF_NONE, 0, ""},
      {"c", 0, 0, QVCOL_TEXT, 0, offsetof(CkRecord, c), 2, QVDEF_NONE, 0, ""},
      {"when", 0, 0, QVCOL_DATETIME, 0, offsetof(CkRecord, when), 19, QVDEF_NONE, 0, ""},
      {"number", 0, 0, QVCOL_INT32, 0, offsetof(CkRecord, number), 4, QVDEF_NONE, 0, ""},
      {"@", 0, 0, 0, 0, 0, 0, 0, 0, ""},
  };
  std::vector<_formcolumn> cols(kAll, kAll + 6);
  for (size_t i = 0; i < 5; ++i) {
    cols[i].keyKind = i < keys.size() ? keys[i] : 0;
    cols[i].required = i < required.size() ? required[i] : 0;
  }
  return cols;
}

struct Row {
  const char* a;
  const char* b;
  const char* c;
  int number;
};

class FormCheck : public ::testing::Test {
protected:
  void Load(const std::vector<_formcolumn>& cols, const std::vector<Row>& rows, BOOL bTrimLeft = TRUE) {
    columns = cols;
    records.clear();
    for (const Row& r : rows) {
      CkRecord rec = {};
      strncpy(rec.a, r.a, sizeof(rec.a) - 1);
      strncpy(rec.b, r.b, sizeof(rec.b) - 1);
      strncpy(rec.c, r.c, sizeof(rec.c) - 1);
      rec.number = r.number;
      records.push_back(rec);
    }
    model.SetColumns(columns.data());
    model.SetRecordSize(sizeof(CkRecord));
    model.SetTrimLeft(bTrimLeft);
    model.Load(records.data(), static_cast<int>(records.size()), static_cast<int>(records.size()));
    ASSERT_TRUE(model.CheckInvariants());
  }
  CQFormModel model{CQFormModel::GRID_FORM};
  std::vector<_formcolumn> columns;
  std::vector<CkRecord> records;
};

// Two rows collide exactly when their keys made of the key columns are the same.
TEST_F(FormCheck, KeysAsOneTable) {
  const std::string blanks19(19, ' ');
  struct {
    const char* what;
    std::vector<int> keys;
    Row first, second;
    BOOL trimLeft;
    bool collide;
    const char* key;  // the first row's key, when given
  } const cases[] = {
      {"kinds 1, 2: A then B padded", {1, 2}, {"A", "B", "", 0}, {"A", "B", "", 0}, TRUE, true, "A   B  "},
      {"padding keeps A|B apart from AB|", {1, 2}, {"A", "B", "", 0}, {"AB", "", "", 0}, TRUE, false, NULL},
      {"kinds 2, 2 the same key", {2, 2}, {"A", "B", "", 0}, {"X", "B", "", 0}, TRUE, false, "A   B  "},
      {"a later kind 1 restarts", {1, 2, 1}, {"A", "B", "C", 0}, {"X", "Y", "C", 0}, TRUE, true, "C "},
      {"a trailing blank is no other key", {1}, {"AB", "", "", 0}, {"AB ", "", "", 0}, TRUE, true, NULL},
      {"a leading blank, TrimLeft 1", {1}, {" AB", "", "", 0}, {"AB", "", "", 0}, TRUE, true, NULL},
      {"a leading blank, TrimLeft 0", {1}, {" AB", "", "", 0}, {"AB", "", "", 0}, FALSE, false, NULL},
      {"empty key cells still make a key", {1, 2}, {"", "", "", 0}, {"", "", "", 0}, TRUE, true, "       "},
      {"an empty date-time adds 19 blanks", {1, 0, 0, 2}, {"A", "", "", 0}, {"B", "", "", 0}, TRUE, false, NULL},
      {"integers 7 and 007 are one key", {0, 0, 0, 0, 1}, {"", "", "", 7}, {"", "", "", 7}, TRUE, true, ":7:"},
      {"integers 7 and 8 differ", {0, 0, 0, 0, 1}, {"", "", "", 7}, {"", "", "", 8}, TRUE, false, NULL},
      {"a marked column is left out", {1, 3}, {"A", "B", "", 0}, {"A", "X", "", 0}, TRUE, true, "A   "},
      {"only marked columns: no key", {3}, {"A", "", "", 0}, {"A", "", "", 0}, TRUE, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load(Columns(c.keys), {c.first, {"Z", "Z", "Z", 99}, c.second}, c.trimLeft);
    const QVCheckResult res = model.CheckRows();
    EXPECT_EQ(c.collide ? QVCheckResult::DUPLICATE : QVCheckResult::PASSED, res.kind);
    if (c.collide) {
      EXPECT_EQ(3u, res.nRow);
      EXPECT_EQ(0u, res.nCol);
      EXPECT_EQ(1u, res.nFirstRow);
    }
    if (c.key != NULL) {
      EXPECT_STREQ(c.key, model.RowKey(1));
    }
  }
  Load(Columns({1, 0, 0, 2}), {{"A", "", "", 0}});
  EXPECT_EQ("A   " + blanks19, std::string(model.RowKey(1)));
  // A typed "007" is the same integer key as 7.
  Load(Columns({0, 0, 0, 0, 1}), {{"", "", "", 7}, {"", "", "", 1}});
  ASSERT_TRUE(model.StoreCell(2, 5, "007"));
  EXPECT_EQ(QVCheckResult::DUPLICATE, model.CheckRows().kind);
}

// Failures come in row order, inside a row in column order, required cells before the key;
// an empty grid passes.
TEST_F(FormCheck, FirstFailureInRowAndColumnOrder) {
  Load(Columns({}, {1, 1, 1}), {{"A", "B", "C", 0}, {"A", "B", "", 0}, {"", "B", "C", 0}});
  QVCheckResult res = model.CheckRows();
  EXPECT_EQ(QVCheckResult::REQUIRED, res.kind);
  EXPECT_EQ(2u, res.nRow);
  EXPECT_EQ(3u, res.nCol);
  // A blank (only blanks) required cell fails before the row's duplicate key.
  Load(Columns({1}, {0, 1}), {{"A", "B", "", 0}, {"A", "  ", "", 0}});
  res = model.CheckRows();
  EXPECT_EQ(QVCheckResult::REQUIRED, res.kind);
  EXPECT_EQ(2u, res.nCol);
  Load(Columns({1}, {1}), {});
  EXPECT_EQ(QVCheckResult::PASSED, model.CheckRows().kind);
}

// The progress question may cancel: the check then fails at the row it reached.
TEST_F(FormCheck, CancelledCheckFails) {
  Load(Columns({1}), {{"A", "", "", 0}, {"B", "", "", 0}, {"C", "", "", 0}});
  int nAsked = 0;
  const QVCheckResult res = model.CheckRows(
      [](DWORD nRow, DWORD, void* p) -> BOOL {
        ++*static_cast<int*>(p);
        return nRow < 2;
      },
      &nAsked);
  EXPECT_EQ(QVCheckResult::CANCELLED, res.kind);
  EXPECT_EQ(2u, res.nRow);
  EXPECT_EQ(2, nAsked);
}

// The text fields are trimmed (on the left only with TrimLeft) and their rest zeroed.
TEST_F(FormCheck, TrimmingBeforeTheWriteBack) {
  for (BOOL bTrimLeft : {TRUE, FALSE}) {
    Load(Columns({}), {{" AB ", " x ", "  ", 0}}, bTrimLeft);
    model.TrimTextFields();
    const CkRecord* p = reinterpret_cast<const CkRecord*>(model.RecordOfRow(1));
    EXPECT_EQ(0, memcmp(p->a, bTrimLeft ? "AB\0\0\0" : " AB\0\0", 5)) << bTrimLeft;
    EXPECT_EQ(0, memcmp(p->b, bTrimLeft ? "x\0\0\0" : " x\0\0", 4)) << bTrimLeft;
    EXPECT_EQ(0, memcmp(p->c, "\0\0\0", 3)) << bTrimLeft;
  }
}

// The grid removals of selected row ranges: lowered by the rows removed before, split around
// rows a filter hides, overlapping ranges removing each row once.
TEST(FormRemovalRuns, Table) {
  struct {
    const char* what;
    std::vector<QVRowRun> ranges;
    std::vector<DWORD> hidden;  // non-empty: a filter is active
    std::vector<QVRowRun> runs;
  } const cases[] = {
      {"two one-row ranges", {{2, 2}, {5, 5}}, {}, {{2, 2}, {4, 4}}},
      {"a later range above an earlier one", {{5, 5}, {2, 2}}, {}, {{5, 5}, {2, 2}}},
      {"a filter hides row 3", {{2, 4}}, {3}, {{2, 2}, {3, 3}}},
      {"hidden rows without a filter go", {{2, 4}}, {}, {{2, 4}}},
      {"the range's last row hidden", {{2, 4}}, {4}, {{2, 3}}},
      {"overlapping ranges", {{2, 4}, {3, 6}}, {}, {{2, 4}, {2, 3}}},
      {"a range inside an earlier one", {{2, 6}, {3, 4}}, {}, {{2, 6}}},
      {"the header row is no record", {{0, 1}}, {}, {{1, 1}}},
  };
  for (const auto& c : cases) {
    std::function<bool(DWORD)> isHidden;
    if (!c.hidden.empty())
      isHidden = [&c](DWORD r) { return std::find(c.hidden.begin(), c.hidden.end(), r) != c.hidden.end(); };
    EXPECT_EQ(c.runs, QVRemovalRuns(c.ranges, isHidden)) << c.what;
  }
}

}  // namespace
