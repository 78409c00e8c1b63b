// The product-structure model without windows: its rule checks as one table over small
// structures, the overlap of composition codes, the row operations (root-row replacement,
// insertion into a chain, removal from it, rename) and the bounded process-order shift.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CompositionFixtures.h"
#include "QVCompositionRes.h"

namespace comptest {
namespace model_cases {

std::vector<_item> Items() {
  return {Item("A", "P", "製品A"), Item("B", "P"), Item("C", "P"), Item("D", "P"), Item("X", "I", "中間X"),
          Item("Y", "I"),          Item("Z", "i"), Item("M1", "M"), Item("M2", "m")};
}

struct RuleCase {
  const char* name;
  std::vector<_composition> rows;
  std::function<BOOL(CQCompositionData&)> check;
  UINT refusal;  // 0: accepted
};

BOOL Insert(CQCompositionData& m, const _composition& rec, int n = 1, BOOL insert = FALSE) {
  return m.CheckInsert(rec, n, insert);
}

}  // namespace model_cases
using namespace model_cases;

TEST(CompositionModel, RuleChecksRefuseWithTheirTexts) {
  const std::vector<_composition> chainA = {Row("A", "A", "X"), Row("A", "X", "M1")};
  const std::vector<RuleCase> cases = {
      {"same relation again", chainA, [](CQCompositionData& m) { return Insert(m, Row("A", "A", "X")); },
       IDS_QCMP_SAME_RELATION},
      {"same relation under a wildcard code", chainA,
       [](CQCompositionData& m) { return Insert(m, Row("A", "A", "X", "*")); }, IDS_QCMP_SAME_RELATION},
      {"item equal to child", chainA, [](CQCompositionData& m) { return Insert(m, Row("A", "Y", "Y")); },
       IDS_QCMP_ITEM_IS_CHILD},
      {"item equal to child under a new code", chainA,
       [](CQCompositionData& m) { return Insert(m, Row("A", "Y", "Y", "NEW")); }, IDS_QCMP_ITEM_IS_CHILD},
      {"material into the middle of a chain", chainA,
       [](CQCompositionData& m) { return Insert(m, Row("A", "A", "M2"), 2, TRUE); }, IDS_QCMP_MATERIAL_IN_CHAIN},
      {"final item into the middle of a chain", {Row("A", "A", "X"), Row("B", "B", "M1")},
       [](CQCompositionData& m) { return Insert(m, Row("A", "A", "B"), 2, TRUE); }, IDS_QCMP_FINAL_IN_CHAIN},
      {"item below a material", chainA, [](CQCompositionData& m) { return Insert(m, Row("A", "M1", "Y")); },
       IDS_QCMP_BELOW_MATERIAL},
      {"final item as its own child", chainA, [](CQCompositionData& m) { return Insert(m, Row("A", "X", "A")); },
       IDS_QCMP_FINAL_IS_CHILD},
      {"new final item whose code already has rows", {Row("A", "X", "M1")},
       [](CQCompositionData& m) { return Insert(m, Row("A", "A", "")); }, IDS_QCMP_FINAL_EXISTS},
      {"new final item under another code", {Row("A", "A", "X", "V1")},
       [](CQCompositionData& m) { return Insert(m, Row("A", "A", "", "V2")); }, 0},
      {"cycle through three final items", {Row("A", "A", "B"), Row("B", "B", "C")},
       [](CQCompositionData& m) { return Insert(m, Row("C", "C", "A")); }, IDS_QCMP_CIRCULAR},
      {"cycle through four final items", {Row("A", "A", "B"), Row("B", "B", "D"), Row("D", "D", "C")},
       [](CQCompositionData& m) { return Insert(m, Row("C", "C", "A")); }, IDS_QCMP_CIRCULAR},
      {"cycle whose second step runs through a coded row", {Row("A", "A", "B"), Row("B", "B", "C", "V1")},
       [](CQCompositionData& m) { return Insert(m, Row("C", "C", "A")); }, IDS_QCMP_CIRCULAR},
      {"a chain of uses without a way back", {Row("A", "A", "B"), Row("B", "B", "D"), Row("D", "D", "X")},
       [](CQCompositionData& m) { return Insert(m, Row("C", "C", "A")); }, 0},
      {"child change onto the final item", chainA,
       [](CQCompositionData& m) { return m.CheckChildChange("A", "A", "X", "", 1); }, IDS_QCMP_CHILD_IS_FINAL},
      {"child change onto a child already made under the same code", {Row("A", "A", "X"), Row("A", "Y", "M1")},
       [](CQCompositionData& m) { return m.CheckChildChange("A", "Y", "A", "", 0); }, IDS_QCMP_SAME_RELATION},
      {"child change onto the row's own item", {Row("A", "A", "X")},
       [](CQCompositionData& m) { return m.CheckChildChange("A", "X", "X", "", 0); }, IDS_QCMP_ITEM_IS_CHILD},
      {"child change that closes a cycle", {Row("A", "A", "X"), Row("B", "B", "C"), Row("C", "C", "A")},
       [](CQCompositionData& m) { return m.CheckChildChange("A", "B", "A", "", 0); }, IDS_QCMP_CIRCULAR},
      {"code differs from the code above", chainA,
       [](CQCompositionData& m) { return m.CheckEditionCode("A", "Y", "X", "V1", "V2", "", -1); },
       IDS_QCMP_UPPER_CODE},
      {"code differs from the code below", chainA,
       [](CQCompositionData& m) { return m.CheckEditionCode("A", "Y", "X", "V1", "", "V2", -1); },
       IDS_QCMP_LOWER_CODE},
      {"wildcard code under another code above", chainA,
       [](CQCompositionData& m) { return m.CheckEditionCode("A", "Y", "X", "*", "V2", "V3", -1); }, 0},
      {"code that overlaps an existing relation", {Row("A", "A", "X", "V1")},
       [](CQCompositionData& m) { return m.CheckEditionCode("A", "X", "A", "", "", "", -1); }, IDS_QCMP_CODE_EXISTS},
      {"the row itself is left out", {Row("A", "A", "X", "V1")},
       [](CQCompositionData& m) { return m.CheckEditionCode("A", "X", "A", "V1", "", "", 0); }, 0},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    CQCompositionData m;
    Load(m, c.rows, Items());
    IndexFinalItems(m);
    m.m_message = "before";
    const BOOL ok = c.check(m);
    EXPECT_EQ(c.refusal == 0, ok != FALSE);
    if (c.refusal != 0) {
      EXPECT_EQ(Text(c.refusal), m.m_message);
    }
    EXPECT_EQ(0, m.m_modified) << "a check changes no row";
    EXPECT_TRUE(m.CheckInvariants());
  }
  // The texts of the two checks the digest of the structure rules names.
  EXPECT_EQ(CString("親と品目コードが同一です。"), Text(IDS_QCMP_ITEM_IS_CHILD));
  EXPECT_EQ(CString("循環参照になります。"), Text(IDS_QCMP_CIRCULAR));
}

TEST(CompositionModel, EmptyAndWildcardCodesOverlapEveryCode) {
  struct {
    const char* existing;
    const char* asked;
    bool conflict;
  } cases[] = {
      {"", "", true},    {"", "V1", true},  {"*", "V1", true}, {"V1", "", true},
      {"V1", "*", true}, {"*", "*", true},  {"V1", "V1", true}, {"V1", "V2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("existing '") + c.existing + "' asked '" + c.asked + "'");
    CQCompositionData m;
    Load(m, {Row("A", "A", "X", c.existing)}, Items());
    EXPECT_EQ(c.conflict ? 0 : -1, m.FindConflictingRow("A", "X", "A", -1, c.asked, -1));
    EXPECT_EQ(-1, m.FindConflictingRow("A", "X", "A", -1, c.asked, 0)) << "the excluded row never conflicts";
  }
}

TEST(CompositionModel, LookupsAnswerForMissingCodes) {
  CQCompositionData m;
  Load(m, {Row("A", "A", "X"), Row("A", "X", "M1"), Row("A", "X", "M2", "V1")}, Items(),
       {Process("P10", "切断"), Process("P20", "溶接")});
  IndexFinalItems(m);
  EXPECT_EQ(CString("-----"), m.GetProcessName("P99", FALSE));
  EXPECT_EQ(CString("(溶接)"), m.GetProcessName("P20", TRUE));
  EXPECT_EQ(CString("P10\t切断\nP20\t溶接\n"), m.m_processList);
  EXPECT_EQ(CString("------"), m.GetItemTypeText("NOSUCH"));
  EXPECT_EQ(Text(IDS_QCMP_TYPE_FINAL), m.GetItemTypeText("A"));
  EXPECT_EQ(Text(IDS_QCMP_TYPE_INTERMEDIATE), m.GetItemTypeText("Z")) << "the item master's type is upper-cased";
  EXPECT_EQ(Text(IDS_QCMP_TYPE_MATERIAL), m.GetItemTypeText("M2"));
  EXPECT_EQ(COLORREF(RGB(0, 255, 255)), m.GetItemTypeColor("M1"));
  EXPECT_EQ(COLORREF(0), m.GetItemTypeColor("NOSUCH"));
  EXPECT_EQ(CString("(製品A)"), m.GetItemName("A", TRUE));
  EXPECT_EQ(CString(""), m.GetItemName("NOSUCH", TRUE));
  // Relations are counted only for the empty or the wildcard code.
  EXPECT_EQ(1, m.CountRelations("A", "M1", "", -1));
  EXPECT_EQ(1, m.CountRelations("A", "M1", "*", -1));
  EXPECT_EQ(0, m.CountRelations("A", "M1", "V1", -1));
  EXPECT_EQ(3, m.CountRelations("A", "", "", -1)) << "an empty child matches every row";
  EXPECT_EQ(2, m.NextProcessOrder("A"));
  EXPECT_EQ(1, m.NextProcessOrder("B"));

  // A root row has no child, so no child with a structure, even beside a blank row (whose
  // empty final item must not count as a structure).
  Load(m, {Row("A", "A", "B"), Row("B", "B", "M1"), Row("C", "C", ""), Row("", "", "")}, Items());
  EXPECT_TRUE(m.IsChildWithStructure(0));
  EXPECT_FALSE(m.IsChildWithStructure(1));
  EXPECT_FALSE(m.IsChildWithStructure(2));
  EXPECT_FALSE(m.IsChildWithStructure(-1));
}

TEST(CompositionModel, FirstComponentReplacesTheRootRow) {
  CQCompositionData m;
  Load(m, {Row("B", "B", "M1"), Row("A", "A", "")}, Items());
  IndexFinalItems(m);
  ASSERT_EQ(1, m.FindRootRow("A"));
  EXPECT_EQ(1, m.InsertComposition(Row("A", "A", "X", "", 7), 1, FALSE, -1));
  EXPECT_EQ(2, m.GetRowCount());
  EXPECT_EQ(-1, m.FindRootRow("A"));
  EXPECT_TRUE(QVCOMP_IS(m.Row(1), INITEMCODE, "X"));
  EXPECT_EQ(1, m.Row(1).PROCESSORDER);
  EXPECT_EQ(1, m.m_modified);
  EXPECT_TRUE(m.CheckInvariants());

  // With a row given, the root row is blanked in place and the record goes to that row.
  Load(m, {Row("A", "A", ""), Row("", "", "")}, Items());
  EXPECT_EQ(1, m.InsertComposition(Row("A", "A", "X"), 1, FALSE, 1));
  EXPECT_FALSE(m.IsValidRow(0));
  EXPECT_TRUE(QVCOMP_IS(m.Row(1), INITEMCODE, "X"));
  EXPECT_TRUE(m.CheckInvariants());
}

TEST(CompositionModel, InsertionIntoAChain) {
  CQCompositionData m;
  Load(m, {Row("A", "A", "X"), Row("B", "B", "M1")}, Items());
  IndexFinalItems(m);
  // Y goes between A and X: the row that made A at order 1 now makes Y.
  const int n = m.InsertComposition(Row("A", "A", "Y"), 2, TRUE, -1);
  ASSERT_EQ(2, n);
  EXPECT_TRUE(QVCOMP_IS(m.Row(0), OUTITEMCODE, "Y"));
  EXPECT_TRUE(QVCOMP_IS(m.Row(2), INITEMCODE, "Y") && QVCOMP_IS(m.Row(2), OUTITEMCODE, "A"));
  EXPECT_TRUE(m.CheckInvariants());

  // A child with a structure of its own, inserted where the item already has rows, is refused
  // without a message.
  Load(m, {Row("A", "A", "X"), Row("B", "B", "M1")}, Items());
  IndexFinalItems(m);
  m.m_message = "stale";
  EXPECT_EQ(-1, m.InsertComposition(Row("A", "A", "B"), 5, TRUE, -1));
  EXPECT_EQ(CString(""), m.m_message);
  EXPECT_EQ(2, m.GetRowCount());
  EXPECT_EQ(0, m.m_modified);
}

TEST(CompositionModel, RemovalLinksTheChildsComponentsToItsParentAndKeepsIndexes) {
  CQCompositionData m;
  Load(m, {Row("A", "A", "X"), Row("A", "X", "Y"), Row("A", "Y", "M1"), Row("A", "Y", "M2", "V1")}, Items());
  IndexFinalItems(m);
  EXPECT_EQ(1, m.RemoveComposition(1));
  EXPECT_EQ(4, m.GetRowCount()) << "the removed row stays as a blank row";
  EXPECT_FALSE(m.IsValidRow(1));
  EXPECT_TRUE(QVCOMP_IS(m.Row(2), OUTITEMCODE, "X")) << "Y's component now feeds X";
  EXPECT_TRUE(QVCOMP_IS(m.Row(3), OUTITEMCODE, "X")) << "a coded component fits the removed row's empty code";
  EXPECT_EQ(1, m.m_modified);
  EXPECT_TRUE(m.CheckInvariants());

  // Removing an item from the structure: out of every chain, and its own rows of the shared
  // variants go (the rows of another specific variant stay unless all are asked for).
  Load(m, {Row("A", "A", "B"), Row("B", "B", "M1"), Row("B", "B", "M2", "V1"), Row("B", "B", "X", "*")}, Items());
  m.RemoveItemFromStructure("B", 0, "V2");
  EXPECT_FALSE(m.IsValidRow(0));
  EXPECT_FALSE(m.IsValidRow(1));
  EXPECT_TRUE(m.IsValidRow(2));
  EXPECT_FALSE(m.IsValidRow(3));
  m.RemoveItemFromStructure("B", 1, "V2");
  EXPECT_FALSE(m.IsValidRow(2));
}

// A run of removals keeps its row lists up to date between the rows: each removal moves the
// process orders and the parents of rows that later removals look up, so a run must leave
// exactly what removing the rows one at a time leaves.
TEST(CompositionModel, RemovalRunLeavesWhatOneByOneRemovalsLeave) {
  // F: F <- X(3) <- Y(2) <- M1(1), M2(1, V1); X <- Z(2) <- M3(1); G shares X and Y. Deeper
  // rows come earlier in the process.
  const std::vector<_composition> rows = {
      Row("F", "F", "X", "", 3),  Row("F", "X", "Y", "", 2),  Row("F", "Y", "M1", "", 1), Row("F", "Y", "M2", "V1", 1),
      Row("F", "X", "Z", "", 2),  Row("F", "Z", "M3", "", 1), Row("G", "G", "X", "", 3),  Row("G", "X", "Y", "", 2)};
  const struct {
    const char* name;
    std::vector<int> remove;
  } cases[] = {
      {"a branch, children before their parent", {2, 3, 1}},
      {"a parent before its child: the child's row was linked to F first", {0, 1}},
      {"each removal links rows the next one looks up", {0, 1, 4, 2}},
      {"a child before its parent: the rows it linked to X move on with X", {1, 0}},
      {"a blanked row is no longer one of X's rows", {4, 0}},
      {"rows of two final items", {1, 7, 0}},
      {"one row", {4}},
  };
  for (const auto& c : cases) {
    CQCompositionData run, single;
    Load(run, rows, Items());
    Load(single, rows, Items());
    EXPECT_EQ(1, run.RemoveCompositions(c.remove.data(), (int)c.remove.size())) << c.name;
    for (const int n : c.remove) single.RemoveComposition(n);
    ASSERT_EQ(single.GetRowCount(), run.GetRowCount()) << c.name;
    for (int i = 0; i < run.GetRowCount(); ++i)
      EXPECT_EQ(0, memcmp(&single.Row(i), &run.Row(i), sizeof(_composition))) << c.name << ": row " << i;
    EXPECT_EQ(1, run.m_modified) << c.name;
    EXPECT_TRUE(run.CheckInvariants()) << c.name;
  }
  // What the second case leaves: X's components feed F at X's order, then Y's do; the coded
  // M2 is never shifted, keeps its order and still moves up with them (Y is gone).
  CQCompositionData m;
  Load(m, rows, Items());
  const int remove[] = {0, 1};
  m.RemoveCompositions(remove, 2);
  for (const int i : {2, 4}) EXPECT_TRUE(QVCOMP_IS(m.Row(i), OUTITEMCODE, "F")) << i;
  EXPECT_EQ(3, m.Row(2).PROCESSORDER) << "M1 moved up twice";
  EXPECT_EQ(3, m.Row(4).PROCESSORDER) << "Z moved up to X's order";
  EXPECT_EQ(2, m.Row(5).PROCESSORDER);
  EXPECT_TRUE(QVCOMP_IS(m.Row(3), OUTITEMCODE, "F"));
  EXPECT_EQ(1, m.Row(3).PROCESSORDER);
  EXPECT_TRUE(QVCOMP_IS(m.Row(7), OUTITEMCODE, "X")) << "G's rows are untouched";
  EXPECT_EQ(2, m.Row(7).PROCESSORDER);
}

// A removed child's components never stay below it: the ones the order and code rule passes
// over (coded rows keep their order; codes that meet only through the wildcard) move up too,
// at their own order, unless another use of the child still holds them.
TEST(CompositionModel, RemovalLeavesNoComponentBelowTheRemovedChild) {
  const struct {
    const char* name;
    std::vector<_composition> rows;  // row 0 is removed; the last row is the component looked at
    const char* parent;              // its item afterwards
    int order;
  } cases[] = {
      {"a coded component keeps its order",
       {Row("F", "F", "X", "", 2), Row("F", "X", "M1", "", 1), Row("F", "X", "M2", "V1", 1)}, "F", 1},
      {"a wildcard component below a coded child", {Row("F", "F", "X", "V1", 2), Row("F", "X", "M1", "*", 1)}, "F", 2},
      {"a coded component below a wildcard child", {Row("F", "F", "X", "*", 2), Row("F", "X", "M1", "V1", 1)}, "F", 1},
      {"another use of the child still holds it",
       {Row("F", "F", "X", "V1", 2), Row("F", "F", "Y", "", 2), Row("F", "Y", "X", "V2", 1), Row("F", "X", "M1", "*", 1)},
       "X", 1},
      {"a component of another specific code was never below the child",
       {Row("F", "F", "X", "V1", 2), Row("F", "X", "M1", "V2", 1)}, "X", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CQCompositionData m;
    Load(m, c.rows, Items());
    IndexFinalItems(m);
    EXPECT_EQ(1, m.RemoveComposition(0));
    const _composition& r = m.Row((int)c.rows.size() - 1);
    EXPECT_EQ(CString(c.parent), QVCOMP_TEXT(r, OUTITEMCODE));
    EXPECT_EQ(c.order, r.PROCESSORDER);
    EXPECT_TRUE(m.CheckInvariants());
  }
}

TEST(CompositionModel, RenameRefusesCodesInUse) {
  struct {
    const char* to;
    BOOL ok;
  } cases[] = {
      {"B", FALSE},   // a final item
      {"M1", FALSE},  // a child
      {"Q", TRUE},    // only an item (made, not used)
      {"A", TRUE},    // the same code changes nothing
      {"", FALSE},
      {"123456789012345678901234567890123", FALSE},  // does not fit the item fields
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    CQCompositionData m;
    Load(m, {Row("A", "A", "X"), Row("A", "X", "M1"), Row("B", "B", "M2"), Row("D", "Q", "M2")}, Items());
    EXPECT_EQ(c.ok, m.RenameItemCode("A", c.to));
    const bool bRenamed = c.ok && strcmp(c.to, "A") != 0;
    const char* expect = bRenamed ? c.to : "A";
    EXPECT_TRUE(QVCOMP_IS(m.Row(0), FINALITEMCODE, expect) && QVCOMP_IS(m.Row(0), OUTITEMCODE, expect));
    EXPECT_EQ(bRenamed ? 1 : 0, m.m_modified);
    EXPECT_TRUE(m.CheckInvariants());
  }
}

TEST(CompositionModel, ProcessOrderShiftStopsAtItsCallLimitAndKeepsThePartialShift) {
  // A chain in one structure, each row one order below the row above it: every call shifts one
  // row and runs once more for its child.
  auto chain = [](int nLinks) {
    std::vector<_composition> rows;
    rows.push_back(Row("F", "F", "X0"));
    for (int k = 0; k < nLinks; ++k) {
      char item[16], child[16];
      snprintf(item, sizeof item, "X%d", k);
      snprintf(child, sizeof child, "X%d", k + 1);
      rows.push_back(Row("F", item, child, "", 20000 - k));
    }
    return rows;
  };
  CQCompositionData m;
  Load(m, chain(100));
  EXPECT_TRUE(m.ShiftProcessOrdersFrom("F", "X0", 20001, TRUE));
  EXPECT_EQ(19999, m.Row(1).PROCESSORDER);
  EXPECT_EQ(20000 - 99 - 1, m.Row(100).PROCESSORDER);

  const int nLinks = QVCOMP_SHIFT_LIMIT + 60;
  Load(m, chain(nLinks));
  EXPECT_FALSE(m.ShiftProcessOrdersFrom("F", "X0", 20001, TRUE));
  EXPECT_EQ(QVCOMP_SHIFT_LIMIT + 1, m.GetLastShiftCalls());
  // Rows 1 .. limit were shifted before the run gave up; the rest are as they were.
  EXPECT_EQ(20000 - 1, m.Row(1).PROCESSORDER);
  EXPECT_EQ(20000 - (QVCOMP_SHIFT_LIMIT - 1) - 1, m.Row(QVCOMP_SHIFT_LIMIT).PROCESSORDER);
  EXPECT_EQ(20000 - QVCOMP_SHIFT_LIMIT, m.Row(QVCOMP_SHIFT_LIMIT + 1).PROCESSORDER);
  EXPECT_EQ(1, m.m_modified);

  // Rows with a specific composition code are never shifted.
  std::vector<_composition> coded = chain(3);
  QVCompSet(coded[1].EDITIONCODE, sizeof coded[1].EDITIONCODE, "V1");
  Load(m, coded);
  EXPECT_TRUE(m.ShiftProcessOrdersFrom("F", "X0", 20001, TRUE));
  EXPECT_EQ(20000, m.Row(1).PROCESSORDER);
}

TEST(CompositionModel, LoadEndsUnterminatedFieldsAndClearsTheModifiedFlag) {
  _composition hostile = Row("A", "A", "X");
  memset(hostile.INITEMCODE, 'Z', sizeof hostile.INITEMCODE);
  memset(hostile.OVERLAPTIME2, '9', sizeof hostile.OVERLAPTIME2);
  CQCompositionData m;
  m.m_modified = 1;
  Load(m, {hostile});
  EXPECT_EQ(0, m.m_modified);
  EXPECT_EQ(32, QVCOMP_TEXT(m.Row(0), INITEMCODE).GetLength());
  EXPECT_TRUE(m.CheckInvariants());
}

TEST(CompositionModel, RootRowsAndProcessOrdersBeforeASave) {
  CQCompositionData m;
  Load(m, {Row("A", "A", "X", "", 3), Row("A", "X", "M1", "", 2), Row("B", "B", ""), Row("C", "C", "X", "", 5)},
       Items());
  IndexFinalItems(m);
  m.m_finalItems.RemoveKey("C");  // C is not a final item of the tree shown
  m.m_finalItems.SetAt("B", 2);
  EXPECT_EQ(1, m.ClearRootRows());
  EXPECT_FALSE(m.IsValidRow(2)) << "B's root row is blanked";
  EXPECT_TRUE(m.IsValidRow(0));
  m.ResetAllProcessOrders();
  EXPECT_EQ(1, m.Row(0).PROCESSORDER);
  EXPECT_EQ(1, m.Row(1).PROCESSORDER);
  EXPECT_EQ(5, m.Row(3).PROCESSORDER) << "rows of final items the tree does not list keep their order";
  EXPECT_EQ(1, m.m_modified);
  m.MarkSaved();
  EXPECT_EQ(0, m.m_modified);
  EXPECT_TRUE(m.CheckInvariants());

  _composition rec = Row("Q", "Q", "Q", "V1", 9);
  rec.OVERLAPTIME = 7;
  m.InitComposition(rec);
  EXPECT_STREQ("", rec.FINALITEMCODE);
  EXPECT_STREQ("", rec.EDITIONCODE);
  EXPECT_EQ(1, rec.PROCESSORDER);
  EXPECT_DOUBLE_EQ(1.0, rec.REQUIREDVALUE);
  EXPECT_STREQ("ES", rec.OVERLAPMETHOD);
  EXPECT_EQ(0, rec.OVERLAPTIME);
}

}  // namespace comptest
