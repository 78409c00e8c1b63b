// Sorting rows and columns: the kind each key detects from its values, numbers with
// thousands separators and long texts, stable order, several keys and directions, sorting by
// a header double click, undo and redo, and what stays where it is (hidden rows, covered
// blocks) or is refused (one data row, a failing reorder).
#include "GXSortImp.h"
#include "GXCellsCopyMove.h"
#include "GXFormulaSheet.h"
#include "GXGridParam.h"
#include "GXGridTestSupport.h"
#include "GXSpannedCells.h"
#include "GXUserSelectRange.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace gxsort {

TEST(SortKeyText, NumericCharacterTest) {
  const struct {
    const char* psz;
    BOOL bNumeric;
  } cases[] = {{"1,200", TRUE}, {"-5", TRUE}, {"3e2", TRUE}, {"  -5", TRUE}, {"1 2", TRUE},
               {"5-3", FALSE},  {"-5-", FALSE}, {"--5", FALSE}, {"abc", FALSE}, {"1/2", FALSE}};
  for (const auto& c : cases) EXPECT_EQ(GXSortIsNumericText(c.psz), c.bNumeric) << c.psz;
}

TEST(SortKeyText, NumbersLoseTheThousandsSeparatorAndKeepTheirLength) {
  GXSortNumberFormat fmt;
  GXSortReadNumberFormat(fmt);
  ASSERT_STREQ(fmt.sThousand, ",");  // the pinned Japanese locale
  ASSERT_STREQ(fmt.sDecimal, ".");
  const std::string sLong = std::string(1500, '0') + "1,234.5";  // longer than any fixed buffer
  const struct {
    std::string s;
    double d;
  } cases[] = {{"1,200", 1200}, {"1,234,567.25", 1234567.25}, {"-5", -5}, {" 3e2", 300}, {"", 0}, {sLong, 1234.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(GXSortTextToDouble(c.s.c_str(), fmt), c.d) << c.s.substr(0, 20);
}

class SortTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    GXRegisterSpanAndFormatFeatures();
    GXRegisterSort();
    GXRegisterCellsCopyMove();  // the data object's reorder
    GXRegisterUserSelectRange();
    grid.reset(new CTestGrid);
  }
  void TearDown() override {
    grid.reset();
    GridCoreTest::TearDown();
  }
  // Column 1 holds the keys, column 2 names each row by its first position.
  void Fill(const std::vector<const char*>& keys) {
    grid->Init((DWORD)keys.size(), 3);
    for (size_t i = 0; i < keys.size(); ++i) {
      grid->SetValueRange(CGXRange().SetCells((DWORD)i + 1, 1), keys[i]);
      grid->SetValueRange(CGXRange().SetCells((DWORD)i + 1, 2), std::to_string(i + 1).c_str());
    }
    grid->GetParam()->EmptyUndoList();
  }
  // The rows' names top to bottom, as "3 1 2".
  std::string Order() {
    std::string s;
    for (DWORD r = 1; r <= grid->GetRowCount(); ++r) s += (r > 1 ? " " : "") + std::string(grid->GetValueRowCol(r, 2));
    return s;
  }
  BOOL SortByColumn1(int nKind, BOOL bDescending = FALSE) {
    CGXSortInfoArray keys;
    keys.Add(1, nKind, bDescending);
    return grid->SortRows(CGXRange().SetTable(), keys);
  }
  std::unique_ptr<CTestGrid> grid;
};

TEST_F(SortTest, DetectedKindDecidesTheOrder) {
  const struct {
    const char* pszWhat;
    std::vector<const char*> keys;
    const char* pszOrder;
  } cases[] = {
      {"numbers with separator, sign and exponent", {"1,200", "-5", "3e2", "20"}, "2 4 3 1"},
      {"one text makes the key text", {"1,200", "-5", "3e2", "5-3"}, "2 1 3 4"},
      {"dates sort by date though they pass the numeric test", {"2024.01.05", "2023.12.31", "2024.1.2"}, "2 3 1"},
      {"dates with times", {"2024/03/01 10:00", "2024/03/01 9:30", "2024/02/29"}, "3 2 1"},
      {"empty numeric keys count 0", {"5", "", "-1", "0"}, "3 2 4 1"},
      {"equal keys keep their order", {"b", "a", "b", "a"}, "2 4 1 3"},
      {"text ignores case", {"b", "C", "A"}, "3 1 2"},
  };
  for (const auto& c : cases) {
    Fill(c.keys);
    ASSERT_TRUE(SortByColumn1(gxSortDetect)) << c.pszWhat;
    EXPECT_EQ(Order(), c.pszOrder) << c.pszWhat;
  }
}

// Text keys are compared through the locale's sort keys; the order must be the one the
// locale's collation gives, with and without case.
TEST_F(SortTest, TextOrderIsTheCollations) {
  const std::vector<const char*> texts = {"", "a", "A", "ab", "aB", "b", "-5", "1,200", "20", "3e2", "5-3",
                                          "Item Aa12", "Item Aa2", "co-op", "coop", "\x83\x41", "\x83\x43",
                                          "\x88\xea", "\xb1", "a b", "ab "};
  for (BOOL bCase : {FALSE, TRUE})
    for (BOOL bDesc : {FALSE, TRUE}) {
      Fill(texts);
      std::vector<size_t> expected(texts.size());
      for (size_t i = 0; i < texts.size(); ++i) expected[i] = i;
      const DWORD dwFlags = SORT_STRINGSORT | (bCase ? 0 : NORM_IGNORECASE);
      std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) {
        const int r = ::CompareStringA(LOCALE_USER_DEFAULT, dwFlags, texts[a], -1, texts[b], -1) - CSTR_EQUAL;
        return bDesc ? r > 0 : r < 0;
      });
      std::string sExpected;
      for (size_t i : expected) sExpected += (sExpected.empty() ? "" : " ") + std::to_string(i + 1);
      CGXSortInfoArray keys;
      keys.Add(1, gxSortText, bDesc, bCase);
      ASSERT_TRUE(grid->SortRows(CGXRange().SetTable(), keys));
      EXPECT_EQ(Order(), sExpected) << (bCase ? "case-sensitive" : "ignoring case") << (bDesc ? ", descending" : "");
    }
}

// Many texts sharing a long start: the sort compares the bytes after the shared part first
// and must still give the collation's order.
TEST_F(SortTest, TextsWithALongCommonStartSortAsTheCollation) {
  std::vector<std::string> own;
  unsigned long x = 7;
  for (int i = 0; i < 400; ++i) {
    x = x * 1103515245UL + 12345UL;
    std::string t = "Common start of every line ";
    for (int k = 0; k < (int)(x >> 28) % 6; ++k) t += (char)((x >> (8 + 3 * k)) % 2 ? 'a' + (x >> (4 * k)) % 3 : 'A' + (x >> (4 * k)) % 3);
    t += std::to_string((x >> 10) % 50);
    own.push_back(t);
  }
  std::vector<const char*> texts;
  for (const std::string& t : own) texts.push_back(t.c_str());
  Fill(texts);
  std::vector<size_t> expected(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) expected[i] = i;
  std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) {
    return ::CompareStringA(LOCALE_USER_DEFAULT, SORT_STRINGSORT | NORM_IGNORECASE, texts[a], -1, texts[b], -1) < CSTR_EQUAL;
  });
  std::string sExpected;
  for (size_t i : expected) sExpected += (sExpected.empty() ? "" : " ") + std::to_string(i + 1);
  ASSERT_TRUE(SortByColumn1(gxSortDetect));
  EXPECT_EQ(Order(), sExpected);
}

TEST_F(SortTest, GivenKindsDirectionsAndSeveralKeys) {
  Fill({"-3", "2", "-1", "10"});
  ASSERT_TRUE(SortByColumn1(gxSortNumericAbs));
  EXPECT_EQ(Order(), "3 2 1 4");
  ASSERT_TRUE(SortByColumn1(gxSortText));  // "-1" "-3" "10" "2"
  EXPECT_EQ(Order(), "3 1 4 2");
  ASSERT_TRUE(SortByColumn1(gxSortNumeric, TRUE));
  EXPECT_EQ(Order(), "4 2 3 1");

  // Column 1 ascending as text, then column 3 descending as numbers.
  Fill({"x", "y", "x", "y", "x"});
  const char* third[] = {"1", "5", "3", "2", "1,000"};
  for (DWORD r = 1; r <= 5; ++r) grid->SetValueRange(CGXRange().SetCells(r, 3), third[r - 1]);
  CGXSortInfoArray keys;
  keys.Add(1, gxSortDetect);
  keys.Add(3, gxSortDetect, TRUE);
  ASSERT_TRUE(grid->SortRows(CGXRange().SetTable(), keys));
  EXPECT_EQ(Order(), "5 3 1 2 4");
  EXPECT_EQ(keys[1].sortType, gxSortNumeric) << "the detected kind is left in the key";
  EXPECT_EQ(grid->GetParam()->m_nLastSortedCol, 1);
  EXPECT_EQ(grid->GetParam()->m_nLastSortedRow, -1);
  EXPECT_TRUE(grid->GetParam()->m_bSortAscending);
}

TEST_F(SortTest, UndoRestoresAndRedoSortsAgain) {
  Fill({"c", "a", "b"});
  ASSERT_TRUE(SortByColumn1(gxSortDetect));
  EXPECT_EQ(Order(), "2 3 1");
  ASSERT_TRUE(grid->Undo());
  EXPECT_EQ(Order(), "1 2 3");
  EXPECT_STREQ(grid->GetValueRowCol(1, 1), "c");
  ASSERT_TRUE(grid->Redo());
  EXPECT_EQ(Order(), "2 3 1");
}

TEST_F(SortTest, HeaderDoubleClickSortsUpThenDown) {
  Fill({"2", "3", "1"});
  for (DWORD r = 1; r <= 3; ++r) grid->SetValueRange(CGXRange().SetCells(r, 3), r == 2 ? "a" : "b");
  EXPECT_FALSE(grid->OnLButtonDblClkRowCol(0, 1, 0, CPoint())) << "the option is off";
  EXPECT_EQ(Order(), "1 2 3");
  grid->GetParam()->m_bSortRowsOnDblClk = TRUE;
  grid->SetCurrentCell(3, 2, 0);
  ASSERT_TRUE(grid->OnLButtonDblClkRowCol(0, 1, 0, CPoint()));
  EXPECT_EQ(Order(), "3 1 2");
  DWORD r = 0, c = 0;
  ASSERT_TRUE(grid->GetCurrentCell(r, c));
  EXPECT_EQ(r, 1u) << "the current cell goes to the first row";
  ASSERT_TRUE(grid->OnLButtonDblClkRowCol(0, 1, 0, CPoint()));
  EXPECT_EQ(Order(), "2 1 3");
  ASSERT_TRUE(grid->OnLButtonDblClkRowCol(0, 3, 0, CPoint()));  // another header: up again
  EXPECT_EQ(Order(), "2 1 3") << "column 3 holds a, b, b: rows 2 then 1, 3 in their order";
  ASSERT_TRUE(grid->OnLButtonDblClkRowCol(0, 1, 0, CPoint()));
  EXPECT_EQ(Order(), "3 1 2") << "back on column 1: ascending";
  EXPECT_FALSE(grid->OnLButtonDblClkRowCol(2, 0, 0, CPoint())) << "row headers sort columns only with their option";
}

TEST_F(SortTest, ColumnsSortByAKeyRow) {
  grid->Init(2, 4);
  const char* keys[] = {"30", "10", "20", "1,5"};  // "1,5" is 15 without the separator
  for (DWORD c = 1; c <= 4; ++c) {
    grid->SetValueRange(CGXRange().SetCells(1, c), keys[c - 1]);
    grid->SetValueRange(CGXRange().SetCells(2, c), std::to_string(c).c_str());
  }
  grid->GetParam()->m_bSortColsOnDblClk = TRUE;
  ASSERT_TRUE(grid->OnLButtonDblClkRowCol(1, 0, 0, CPoint()));
  std::string s;
  for (DWORD c = 1; c <= 4; ++c) s += grid->GetValueRowCol(2, c) + CString(" ");
  EXPECT_EQ(s, "2 4 3 1 ");
  EXPECT_EQ(grid->GetParam()->m_nLastSortedRow, 1);
  EXPECT_EQ(grid->GetParam()->m_nLastSortedCol, -1);
  ASSERT_TRUE(grid->Undo());
  EXPECT_STREQ(grid->GetValueRowCol(2, 1), "1");
}

TEST_F(SortTest, RowLayoutStaysWhileTheDataMoves) {
  Fill({"d", "c", "b", "a", "e"});
  grid->HideRows(2, 2, TRUE, NULL, 0, gxDo);
  ASSERT_TRUE(grid->SetCoveredCellsRowCol(4, 2, 5, 3, GX_INVALIDATE, gxDo));
  grid->GetParam()->m_SelRects.AddTail(CGXRange().SetRows(1, 2));
  grid->GetParam()->EmptyUndoList();
  ASSERT_TRUE(SortByColumn1(gxSortDetect));
  EXPECT_EQ(Order(), "4 3 2 1 5");
  EXPECT_TRUE(grid->IsRowHidden(2));
  EXPECT_FALSE(grid->IsRowHidden(3));
  CGXRange range;
  ASSERT_NE(grid->GetCoveredCellsRowCol(4, 2, range), nullptr);
  EXPECT_TRUE(range == CGXRange(4, 2, 5, 3));
  EXPECT_TRUE(grid->GetParam()->m_SelRects.IsEmpty()) << "the selection is cleared";
  ASSERT_TRUE(grid->Undo());
  EXPECT_EQ(Order(), "1 2 3 4 5");
}

TEST_F(SortTest, FormulaSheetMovesItsCellsAndRewritesReferences) {
  grid->Init(3, 3);
  auto* pSheet = new CGXFormulaSheet;
  grid->GetParam()->SetData(pSheet);
  pSheet->InitParam(grid->GetParam());
  pSheet->StoreRowCount(3);
  pSheet->StoreColCount(3);
  pSheet->SetRecalcMethod(1);
  const double keys[] = {3, 1, 2};
  for (DWORD r = 1; r <= 3; ++r) pSheet->SetNumberRowCol(r, 1, keys[r - 1]);
  ASSERT_TRUE(pSheet->SetFormulaRowCol(1, 3, "=A1*100"));
  ASSERT_TRUE(SortByColumn1(gxSortDetect));
  for (DWORD r = 1; r <= 3; ++r) EXPECT_STREQ(grid->GetValueRowCol(r, 1), std::to_string(r).c_str());
  CString s;
  pSheet->GetValueTextRowCol(3, 3, s);
  EXPECT_STREQ(s, "300") << "the formula went with its row and refers to it";
  ASSERT_TRUE(grid->Undo());
  pSheet->GetValueTextRowCol(1, 3, s);
  EXPECT_STREQ(s, "300");
  EXPECT_STREQ(grid->GetValueRowCol(2, 1), "1");
}

// A fake clock running a second per reading: every row's message check is due.
DWORD AFXAPI SortTest_Ticks() {
  static DWORD s_dwTicks = 0;
  return s_dwTicks += 1000;
}

TEST_F(SortTest, ACancelledReadLeavesTheRows) {
  GXEnableLongOperation();
  CGXLongOperation::SetTickSource(SortTest_Ticks);
  Fill({"c", "b", "a"});
  ::PostMessageA(grid->m_wnd.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);  // Esc waits in the queue
  {
    CPromptScript prompts;
    prompts.Answer(IDYES);  // yes, cancel
    EXPECT_FALSE(SortByColumn1(gxSortDetect));
    EXPECT_EQ(prompts.GetCount(), 1);
  }
  EXPECT_EQ(Order(), "1 2 3");
  EXPECT_TRUE(grid->GetParam()->GetUndoList().IsEmpty());
  CGXLongOperation::SetTickSource(NULL);
  delete GXGetAppData()->m_pLongOperationImp;
  GXGetAppData()->m_pLongOperationImp = NULL;
}

// A data object whose reorder fails.
class CRefusingData : public CGXData {
public:
  BOOL StoreMoveDataRows(const CGXRange&, const CDWordArray&) override { return FALSE; }
};

TEST_F(SortTest, NothingToSortOrAFailedReorderChangesNothing) {
  Fill({"b"});
  EXPECT_FALSE(SortByColumn1(gxSortDetect)) << "one data row";
  EXPECT_TRUE(grid->GetParam()->GetUndoList().IsEmpty());

  Fill({"b", "a", "c"});
  CGXSortInfoArray none;
  EXPECT_FALSE(grid->SortRows(CGXRange().SetTable(), none)) << "no keys";
  CGXSortInfoArray one;
  one.Add(1, gxSortDetect);
  EXPECT_FALSE(grid->SortRows(CGXRange().SetRows(2), one)) << "one line";

  auto* pData = new CRefusingData;
  *static_cast<CGXData*>(pData) = *grid->GetParam()->GetData();
  grid->GetParam()->SetData(pData);
  EXPECT_FALSE(SortByColumn1(gxSortDetect));
  EXPECT_EQ(Order(), "1 2 3");
  EXPECT_TRUE(grid->GetParam()->GetUndoList().IsEmpty());

  CDWordArray notAPermutation;
  for (DWORD o : {0u, 0u, 1u}) notAPermutation.Add(o);
  EXPECT_FALSE(grid->MoveDataRows(CGXRange().SetRows(1, 3), notAPermutation));
}

// Date keys compare by whole seconds: a chain of values 0.4 s apart, each within half a
// second of the next, must not make the first and the last equal, and the order the stable
// sort gives must run forward in time whatever order the lines came in.
TEST(SortDateKeys, TimesCloserThanHalfASecondOrderStrictlyAndWeakly) {
  const double kSecond = 1.0 / 86400.0;
  const int kLines = 12;
  CGXSortInfoArray keys;
  keys.SetSize(1);
  keys[0].sortType = gxSortDateTime;
  std::vector<double> values(kLines);
  std::vector<CGXSortLine> lines(kLines);
  for (int i = 0; i < kLines; ++i) {
    values[i] = 46000.5 + 0.4 * kSecond * (kLines - 1 - i);  // latest first
    lines[i].pValues = &values[i];
    lines[i].nPos = (DWORD)i;
    lines[i].pKeys = &keys;
  }
  // The comparison is a strict weak order: "before" carries over and is never mutual.
  int nIntransitive = 0, nAsymmetric = 0;
  for (int a = 0; a < kLines; ++a)
    for (int b = 0; b < kLines; ++b)
      for (int c = 0; c < kLines; ++c) {
        const int ab = GXSortCompareLines(lines[a], lines[b]), bc = GXSortCompareLines(lines[b], lines[c]);
        if (ab < 0 && bc < 0 && GXSortCompareLines(lines[a], lines[c]) >= 0) nIntransitive++;
        if (c == 0 && a != b && ab != -GXSortCompareLines(lines[b], lines[a])) nAsymmetric++;
      }
  EXPECT_EQ(nIntransitive, 0);
  EXPECT_EQ(nAsymmetric, 0);
  // Sorted, no line comes before one that is a second or more earlier.
  std::vector<CGXSortLine*> order;
  for (CGXSortLine& line : lines) order.push_back(&line);
  CGXGridSortImp().SortLines(NULL, keys, order.data(), (INT_PTR)order.size());
  int nBackwards = 0;
  for (int i = 0; i < kLines; ++i)
    for (int j = i + 1; j < kLines; ++j)
      if (*order[i]->pValues - *order[j]->pValues >= kSecond) nBackwards++;
  EXPECT_EQ(nBackwards, 0);
  for (const bool bDescending : {false, true}) {
    keys[0].bDescending = bDescending;
    EXPECT_EQ(GXSortCompareLines(lines[kLines - 1], lines[0]), bDescending ? 1 : -1) << "4.4 s apart";
  }
}

// The sort of the line records against the full comparison of every key: text keys whose
// sort keys share long starts, run past the order words or are prefixes of each other,
// numbers with both zeros and negatives, dates, both directions and more keys than the
// words hold. Whatever the sort reads first, its order must be the one the
// full comparison gives.
TEST(SortLineOrder, TheOrderIsTheFullComparisonsWhateverTheKeys) {
  struct Layout {
    const char* name;
    std::vector<int> types;
    std::vector<BOOL> descending;
  } layouts[] = {
      {"text, number, text", {gxSortText, gxSortNumeric, gxSortText}, {FALSE, TRUE, FALSE}},
      {"descending texts", {gxSortText, gxSortText}, {TRUE, TRUE}},
      {"absolute number, date, text", {gxSortNumericAbs, gxSortDateTime, gxSortText}, {FALSE, TRUE, TRUE}},
      {"six keys", {gxSortText, gxSortNumeric, gxSortText, gxSortNumeric, gxSortText, gxSortNumeric},
       {FALSE, FALSE, TRUE, FALSE, FALSE, TRUE}},
  };
  const int kLines = 400;
  unsigned x = 7;
  auto next = [&x](unsigned n) {
    x = x * 1103515245u + 12345u;
    return (x >> 8) % n;
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const INT_PTR nKeys = (INT_PTR)layout.types.size();
    CGXSortInfoArray keys;
    keys.SetSize(nKeys);
    for (INT_PTR k = 0; k < nKeys; ++k) {
      keys[k].sortType = layout.types[(size_t)k];
      keys[k].bDescending = layout.descending[(size_t)k];
    }
    std::vector<std::string> sortKeys((size_t)(kLines * nKeys));
    std::vector<double> values((size_t)(kLines * nKeys), 0.0);
    std::vector<CGXSortLine> lines(kLines);
    for (int i = 0; i < kLines; ++i) {
      CGXSortLine& l = lines[(size_t)i];
      l.pSortKeys = sortKeys.data() + i * nKeys;
      l.pValues = values.data() + i * nKeys;
      l.nPos = (DWORD)i;
      l.pKeys = &keys;
      for (INT_PTR k = 0; k < nKeys; ++k) {
        if (keys[k].sortType == gxSortText) {
          // A long shared start, then a few of three letters, sometimes cut short.
          std::string t(20, 'k');
          for (unsigned n = next(4); n > 0; --n) t += (char)('a' + next(3));
          if (next(5) == 0) t.resize(next(22));
          l.pSortKeys[k] = t;
        } else if (keys[k].sortType == gxSortDateTime) {
          l.pValues[k] = 46000.0 + next(5) / 86400.0;
        } else {
          const double v[] = {0.0, -0.0, -2.5, 2.5, 1e300, -1e-300, 7.0};
          l.pValues[k] = v[next(7)];
        }
      }
    }
    std::vector<CGXSortLine*> sorted;
    for (CGXSortLine& l : lines) sorted.push_back(&l);
    std::vector<CGXSortLine*> expected(sorted);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const CGXSortLine* a, const CGXSortLine* b) { return GXSortCompareLines(*a, *b) < 0; });
    CGXGridSortImp().SortLines(NULL, keys, sorted.data(), (INT_PTR)sorted.size());
    int nOutOfOrder = 0;
    for (size_t i = 0; i + 1 < sorted.size(); ++i) nOutOfOrder += GXSortCompareLines(*sorted[i], *sorted[i + 1]) > 0;
    EXPECT_EQ(0, nOutOfOrder);
    EXPECT_TRUE(expected == sorted);
  }
}

TEST(SortKeyArray, GrowsByTheSteps) {
  CGXSortInfoArray a;
  a.SetSize(3);
  EXPECT_EQ(a.m_nMaxSize, 3);
  a[2].nRC = 7;
  a.SetSize(4);  // the step is 3 / 8 kept at 4
  EXPECT_EQ(a.m_nMaxSize, 7);
  EXPECT_EQ(a[2].nRC, 7u);
  EXPECT_EQ(a[3].nRC, 0u);
  a.SetSize(2);
  a.SetSize(5);
  EXPECT_EQ(a[2].nRC, 0u) << "records within the allocation come back zero";
  a.SetSize(100, 10);
  EXPECT_EQ(a.m_nMaxSize, 100);
  a.SetSize(101);
  EXPECT_EQ(a.m_nMaxSize, 110);
  a.SetSize(0);
  EXPECT_EQ(a.m_pData, nullptr);
}

}  // namespace gxsort
