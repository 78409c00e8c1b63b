// Formula engine tests: parsing and printing back, evaluation and messages, store limits,
// recalculation, cycles, constraints and reference rewriting, driven through the formula
// sheet without a window.
#include <gtest/gtest.h>

#include "GXFormulaSheet.h"
#include "GXNumberFormat.h"
#include <afxdisp.h>
#include "GXAppData.h"
#include "GXDocSerialize.h"
#include "GXRange.h"

#include <string>

namespace {

// Installs the number-formatting feature for one test, as the grid's start-up does.
struct CFormulaTestNumberFeature {
  CFormulaTestNumberFeature() {
    CGXAppData* a = GXGetAppData();
    if (a->m_pNumberFormattingImp == NULL) a->m_pNumberFormattingImp = new CGXNumberFormattingImp;
  }
  ~CFormulaTestNumberFeature() {
    // The slot is cleared as well as freed, so the next instance sees NULL and installs a new
    // object.
    delete GXGetAppData()->m_pNumberFormattingImp;
    GXGetAppData()->m_pNumberFormattingImp = NULL;
  }
};

// Row comes first and both indexes count from 1, so Value(s, 3, 2) reads B3. In as-needed mode
// this read is also what triggers the evaluation.
std::string Value(CGXFormulaSheet& s, DWORD r, DWORD c) {
  CString t;
  s.GetValueTextRowCol(r, c, t);
  return (LPCSTR)t;
}

std::string Formula(CGXFormulaSheet& s, DWORD r, DWORD c) {
  CString t;
  s.GetFormulaTextRowCol(r, c, t);
  return (LPCSTR)t;
}

// Gives -1 for a missing cell, 0 for a cell without an error, otherwise the engine's error code.
int ErrorCode(CGXFormulaSheet& s, DWORD r, DWORD c) {
  GXEngineCell* cell = s.FindCell(r, c);
  if (!cell) return -1;
  // The text is thrown away; reading it makes sure the cell is evaluated before its kind and error
  // code are looked at.
  s.GetValueTextRowCol(r, c, *std::make_unique<CString>());
  return cell->ValueKind() == gxValError ? cell->errorCode : 0;
}

TEST(GXFormulaParse, PrintBack) {
  CGXFormulaSheet s;
  // The name must exist before the cases run, because a formula with an unknown name does not
  // parse (=Total gives 281 in the next test).
  s.SetRangeName("Total", CGXRange(1, 1, 3, 2), NULL);
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"= 1 + 2 * ( A1 )", "=1+2*(A1)"},
      {"=B2:A1", "=A1..B2"},
      {"=A1.B2", "=A1..B2"},
      {"=A1..B2", "=A1..B2"},
      {"=$b$2:a1", "=A1..$B$2"},
      {"=0x1f", "=0x1F"},
      {"=A1+0.1", "=A1+0.1"},
      {"=A1+0.33333333333333333333", "=A1+0.33333333333333"},
      {"=A1;A1>0\\B1,C1..C3//note", "=A1;A1>0\\B1,C1..C3//note"},
      {"=-2**2", "=-2**2"},
      {"=10%", "=10%"},
      {"=10%3", "=10%3"},
      {"=1?2:3?4:5", "=1?2:3?4:5"},
      {"=#{1,2}", "=#{1,2}"},
      {"=\"a\\\"b\\n\"", "=\"a\\\"b\\n\""},
      {"=1 #AND# 0", "=1&&0"},
      {"=1<>2", "=1!=2"},
      {"=FAN1", "=FAN1"},
      {"=??", "=??"},
      // ".." after a cell or name is set apart: written together it would read as one name.
      {"=A1\n..Total", "=A1 ..Total"},
      {"=Total ..A1", "=Total ..A1"},
  };
  // Each input goes into B3 and is printed, then the printed form goes into C3 and must print
  // unchanged, so printing reaches a fixed form after one pass. Range corners are ordered on the
  // way, and a $ stays with its own coordinate: $b$2:a1 becomes A1..$B$2.
  for (const Case& c : cases) {
    ASSERT_TRUE(s.SetFormulaRowCol(3, 2, c.in)) << c.in;
    EXPECT_EQ(c.out, Formula(s, 3, 2)) << c.in;
    ASSERT_TRUE(s.SetFormulaRowCol(3, 3, c.out)) << "the printed form parses: " << c.out;
    EXPECT_EQ(c.out, Formula(s, 3, 3)) << c.out;
  }
}

TEST(GXFormulaParse, Errors) {
  CGXFormulaSheet s;
  struct Case {
    const char* in;
    int code;
    int pos;
  } cases[] = {
      {"=1+", 274, 3},      {"=2**-1", 274, 4},  {"=SUM(A1)", 227, 1}, {"==1", 274, 1},
      {"=Total", 281, 1},   {"=--1", 274, 2},    {"=1 2", 271, 3},     {"=A1:", 275, 4},
      {"=(1", 250, 3},      {"=1`", 223, 2},     {"=A0", 226, 1},      {"=@f(1)", 227, 1},
      {"=1e999", 282, 1},
  };
  // Positions count from 0 with the equals sign as character 0. In "=1 2" the unexpected 2 is at
  // 3, and "=1+" also reports 3, which is one past its last character.
  for (const Case& c : cases) {
    CGXFormula f;
    EXPECT_FALSE(s.ParseFormula(c.in, f)) << c.in;
    EXPECT_EQ(c.code, GXGetOutcome().code) << c.in;
    EXPECT_EQ(c.pos, GXGetOutcome().pos) << c.in;
  }
  // Clears what the loop left behind, so that the message read below belongs to the failed store
  // in B2.
  s.ResetError();
  EXPECT_FALSE(s.SetFormulaRowCol(2, 2, "=1+"));
  CString msg;
  ASSERT_TRUE(s.GetLastMessage(msg));
  EXPECT_STREQ("Cell B2: ERROR: expected to find an operand here (Pos 3)", msg);
  // A refused formula must not leave an empty cell behind.
  EXPECT_EQ(nullptr, s.FindCell(2, 2));
  // Typed #n/a becomes =NA(), which no installed function answers.
  s.ResetError();
  EXPECT_FALSE(s.SetExpressionRowCol(2, 2, "#n/a"));
  ASSERT_TRUE(s.GetLastMessage(msg));
  EXPECT_NE(-1, msg.Find("undefined function"));
}

TEST(GXFormulaParse, HostileInputFailsCleanly) {
  CGXFormulaSheet s;
  // Nesting and length have separate limits: 5000 open parentheses stop with 148, while the flat
  // sum of 301 operands below stops with 280.
  std::string deep = "=" + std::string(5000, '(') + "1" + std::string(5000, ')');
  CGXFormula f;
  EXPECT_FALSE(s.ParseFormula(deep.c_str(), f));
  EXPECT_EQ(148, GXGetOutcome().code);
  std::string many = "=1";
  for (int i = 0; i < 300; ++i) many += "+1";
  EXPECT_FALSE(s.ParseFormula(many.c_str(), f));
  EXPECT_EQ(280, GXGetOutcome().code);
  std::string longStr = "=\"" + std::string(2000, 'x') + "\"";
  // Unlike the two formulas above this one is accepted; only the texts read back are shortened.
  ASSERT_TRUE(s.SetFormulaRowCol(1, 1, longStr.c_str()));
  EXPECT_EQ(511u, Value(s, 1, 1).size());
  EXPECT_EQ(511u, Formula(s, 1, 1).size());  // printed text is cut at 511 characters
}

TEST(GXFormulaEval, ValuesAndMessages) {
  CGXFormulaSheet s;
  s.SetNumberRowCol(1, 1, 1);  // A1
  struct Case {
    const char* in;
    const char* value;
    int code;
  } cases[] = {
      {"=1/0", "Error!", 70},        {"=5%0", "Error!", 122},       {"=0 && 1/0", "0", 0},
      {"=1 || 1/0", "1", 0},         {"=4294967296 | 0", "Error!", 136}, {"=10%", "0.1", 0},
      {"=10%3", "1", 0},             {"=-2**2", "-4", 0},           {"=1&3", "1", 0},
      {"=A1:B2", "Error!", 149},     {"=A9+1", "Error!", 60},       {"=\"ab\"&\"cd\"", "abcd", 0},
      {"=\"a\"&1", "Error!", 140},   {"=(-8)**0.5", "Error!", 70},   {"=\"abc  \"==\"abc\"", "1", 0},
      {"=\"x\"<1", "1", 0},          {"=\"B\"<\"a\"", "1", 0},      {"=??", "Error!", 89},
      {"=7>>1", "3", 0},             {"=-8>>1", "-4", 0},           {"=1<<33", "2", 0},
      {"=~0", "-1", 0},              {"=1?2:3", "2", 0},            {"=0?2:0?4:5", "5", 0},
      {"=A1..B2", "Error!", 149},    {"=2**3**2", "64", 0},
  };
  // The table fixes the operator rules. Powers group from the left, so 2**3**2 is 8**2 = 64, and
  // bind tighter than the minus sign, so -2**2 is -4. The shift 1<<33 gives 2, the same as a shift
  // by 1. && and || skip the right side once the left decides, so 1/0 does no harm there. & works
  // on bits for numbers, joins two strings, and gives 140 for a mixture.
  for (const Case& c : cases) {
    ASSERT_TRUE(s.SetFormulaRowCol(3, 3, c.in)) << c.in;
    EXPECT_EQ(c.value, Value(s, 3, 3)) << c.in;
    EXPECT_EQ(c.code, ErrorCode(s, 3, 3)) << c.in;
  }
  // Two strings of 300 characters would join to 600; the result is error 150, not a shortened
  // text.
  std::string a300(300, 'a');
  std::string f = "=\"" + a300 + "\"&\"" + a300 + "\"";
  ASSERT_TRUE(s.SetFormulaRowCol(3, 3, f.c_str()));
  EXPECT_EQ(150, ErrorCode(s, 3, 3));
  // The same formula gave error 60 in the table, where the empty A9 had no value; now it counts as
  // 0 and the sum is 1.
  s.SetBlanksAreZeros(1);
  ASSERT_TRUE(s.SetFormulaRowCol(3, 3, "=A9+1"));
  EXPECT_EQ("1", Value(s, 3, 3));
  // Relative cell: in B3, #{1,2} is C5.
  s.SetNumberRowCol(5, 3, 42);
  ASSERT_TRUE(s.SetFormulaRowCol(3, 2, "=#{1,2}"));
  EXPECT_EQ("42", Value(s, 3, 2));
}

TEST(GXFormulaEval, TypedValues) {
  // Typed numbers and dates are read, and dates written, by the number-formatting feature.
  CFormulaTestNumberFeature numbers;
  CGXFormulaSheet s;
  // The leading apostrophe forces text. It is missing from the value but kept in the formula text,
  // so editing the cell again gives the same result.
  ASSERT_TRUE(s.SetExpressionRowCol(1, 1, "'=1+1"));
  EXPECT_EQ("=1+1", Value(s, 1, 1));
  EXPECT_EQ("'=1+1", Formula(s, 1, 1));
  ASSERT_TRUE(s.SetExpressionRowCol(1, 2, "12.5"));
  EXPECT_EQ(gxCellNumber, s.FindCell(1, 2)->CellKind());
  ASSERT_TRUE(s.SetExpressionRowCol(1, 3, "=2+3"));
  // A formula without references gets its own cell kind, whereas "=7" below is reduced to a plain
  // number.
  EXPECT_EQ(gxCellConstFormula, s.FindCell(1, 3)->CellKind());
  EXPECT_EQ("5", Value(s, 1, 3));
  ASSERT_TRUE(s.SetExpressionRowCol(1, 4, "=7"));
  EXPECT_EQ(gxCellNumber, s.FindCell(1, 4)->CellKind());
  // A date becomes its automation date with a date format; a time of day a time format.
  ASSERT_TRUE(s.SetExpressionRowCol(1, 5, "2026/12/24"));
  // Automation dates count days from 30 December 1899, and a time is the fraction of a day, so
  // 18:00 is 18/24 = 0.75. The formats checked here are 11 for a date, 13 for a time and 18 for
  // both together.
  EXPECT_EQ("46380", Value(s, 1, 5));
  EXPECT_EQ(11u, s.GetFormatRowCol(1, 5));
  ASSERT_TRUE(s.SetExpressionRowCol(1, 6, "18:00"));
  EXPECT_EQ("0.75", Value(s, 1, 6));
  EXPECT_EQ(13u, s.GetFormatRowCol(1, 6));
  ASSERT_TRUE(s.SetExpressionRowCol(1, 7, "2026/12/24 6:00"));
  EXPECT_EQ(18u, s.GetFormatRowCol(1, 7));
  ASSERT_TRUE(s.SetExpressionRowCol(1, 8, "no date"));
  EXPECT_EQ(gxCellText, s.FindCell(1, 8)->CellKind());
  // Separators and parentheses are read as the number feature reads them.
  ASSERT_TRUE(s.SetExpressionRowCol(1, 9, "(1,234.5)"));
  EXPECT_EQ("-1234.5", Value(s, 1, 9));
  ASSERT_TRUE(s.SetFormatRowCol(1, 2, 11, 0));
  ASSERT_TRUE(s.SetExpressionRowCol(1, 2, "46000"));
  EXPECT_EQ(3u, s.GetFormatRowCol(1, 2));  // a typed number leaves the date format
  s.SetFormatRowCol(1, 2, 17, 0);
  EXPECT_EQ("46000", Formula(s, 1, 2));  // format 17 is not one that edits as a date
  s.SetFormatRowCol(1, 5, 11, 0);
  COleDateTime dt(46380.0);
  // The expected text comes from the same locale-dependent conversion, so the test does not depend
  // on the machine's date format.
  EXPECT_EQ(std::string(dt.Format(VAR_DATEVALUEONLY)), Formula(s, 1, 5));
  CString out;
  EXPECT_TRUE(s.EvaluateExpression(out, "=3*4"));
  EXPECT_STREQ("12", out);
  // The expression parses, but an error value also makes the call return FALSE.
  EXPECT_FALSE(s.EvaluateExpression(out, "=1/0"));
}

TEST(GXEngineStore, LimitsPagesCounters) {
  CGXFormulaSheet s;
  int h = s.GetEngineHandle();
  // The largest cell is row 8388607 (2^23 - 1), column 4095. Rows start at 1 and columns at 0,
  // which is why row 0 is refused below while column 0 is used throughout.
  EXPECT_TRUE(GXStoreNumber(h, 8388607, 4095, 1));
  ASSERT_NE(nullptr, GXFindCell(h, 8388607, 4095));
  EXPECT_FALSE(GXStoreNumber(h, 0, 0, 1));
  EXPECT_FALSE(GXStoreNumber(h, 8388608, 0, 1));
  EXPECT_FALSE(GXStoreNumber(h, 1, 4096, 1));
  GXEngineSheet* e = GXGetEngineSheet(h);
  // This was the only cell, so the used range must now be reported as empty by a FALSE return.
  GXDeleteCell(h, GXFindCell(h, 8388607, 4095));
  GXEngineRange u;
  EXPECT_FALSE(GXGetUsedRange(h, u));
  // Rows 1 to 33 of one column do not fit into a single page, and the used range has to span both
  // pages.
  for (int i = 1; i <= 33; ++i) GXStoreNumber(h, i, 0, i);
  int pages = 0;
  for (GXEngineCellPage* p = e->lists[0].first; p; p = p->next) ++pages;
  EXPECT_EQ(2, pages);
  ASSERT_TRUE(GXGetUsedRange(h, u));
  EXPECT_EQ(1, u.FirstRow());
  EXPECT_EQ(33, u.LastRow());
  // Counter growth: exact first, then +4 up to 32, an eighth, then 1024 at most.
  s.ResetEngine();
  GXStoreNumber(h, 1, 0, 1);
  EXPECT_EQ(1, e->rowCap);
  GXStoreNumber(h, 2, 0, 1);
  // Growing from 1 by the smallest step of 4 gives 5. Row 100 is beyond any such step, so the next
  // capacity is exactly 100.
  EXPECT_EQ(5, e->rowCap);
  GXStoreNumber(h, 100, 0, 1);
  EXPECT_EQ(100, e->rowCap);
  GXStoreNumber(h, 101, 0, 1);
  // An eighth of 100 is 12, hence 112.
  EXPECT_EQ(112, e->rowCap);
  GXStoreNumber(h, 20000, 0, 1);
  GXStoreNumber(h, 20001, 0, 1);
  // An eighth of 20000 would be 2500, but the step is capped at 1024: 20000 + 1024 = 21024.
  EXPECT_EQ(21024, e->rowCap);
}

TEST(GXEngineStore, NamesAndRangeText) {
  CGXFormulaSheet s;
  int h = s.GetEngineHandle();
  GXEngineRange r = GXMakeRange(1, 0, 2, 1);
  // A name may not start with a digit or contain a space, while a dot and a leading $ are
  // accepted. Lookup ignores case.
  EXPECT_FALSE(GXDefineName(h, "1abc", r));
  EXPECT_FALSE(GXDefineName(h, "a b", r));
  EXPECT_TRUE(GXDefineName(h, "a.b", r));
  EXPECT_TRUE(GXDefineName(h, "$x", r));
  EXPECT_TRUE(GXDefineName(h, "MixedCase", r));
  EXPECT_NE(nullptr, GXLookupName(h, "MIXEDCASE"));
  EXPECT_STREQ("FAN", GXColumnLetters(4095));
  // Indexes 0 to 25 are single letters and 26 to 701 pairs, so 702 is the first with three. FAN is
  // 6*676 + 1*26 + 14 = 4096, which is index 4095, the last column; FAO lies past it and gives -1.
  EXPECT_STREQ("AAA", GXColumnLetters(702));
  EXPECT_EQ(4095, GXColumnIndex("FAN1"));
  EXPECT_EQ(4094, GXColumnIndex("FAM1"));
  EXPECT_EQ(-1, GXColumnIndex("FAO1"));
  GXEngineRange rr;
  ASSERT_TRUE(GXReadRange("FAN1", rr));
  EXPECT_EQ(4095, rr.FirstCol());
  ASSERT_TRUE(GXReadRange("$b$2:a1", rr));
  EXPECT_STREQ("A1..$B$2", GXRangeText(rr));
  EXPECT_FALSE(GXReadRange("A8388608", rr));
  EXPECT_FALSE(GXReadRange("A1..", rr));
}

TEST(GXFormulaRecalc, ChainCycleConstraintModes) {
  CGXFormulaSheet s;
  s.StoreRowCount(100);
  s.StoreColCount(20);
  s.SetRecalcMethod(1);
  s.SetNumberRowCol(1, 1, 1);
  ASSERT_TRUE(s.SetFormulaRowCol(1, 2, "=A1*2"));
  ASSERT_TRUE(s.SetFormulaRowCol(1, 3, "=B1+1"));
  EXPECT_EQ("3", Value(s, 1, 3));
  s.SetNumberRowCol(1, 1, 5);
  // A1 is reported as changed because Recalc(FALSE) works from the list of changed ranges, while
  // Recalc(TRUE) evaluates the whole sheet.
  s.AddRecalcRange(CGXRange(1, 1, 1, 1));
  s.Recalc(FALSE);
  EXPECT_EQ("10", Value(s, 1, 2));
  EXPECT_EQ("11", Value(s, 1, 3));

  // Manual mode drops the changed ranges.
  s.SetRecalcMode(1);
  s.SetNumberRowCol(1, 1, 7);
  s.AddRecalcRange(CGXRange(1, 1, 1, 1));
  s.Recalc(FALSE);
  EXPECT_EQ("10", Value(s, 1, 2));
  // The list is emptied although nothing was evaluated, so switching back to mode 0 does not catch
  // up by itself; that is why A1 is reported again below.
  EXPECT_EQ(nullptr, GXGetEngineSheet(s.GetEngineHandle())->changed);
  s.SetRecalcMode(0);

  // As-needed mode evaluates on read.
  s.SetRecalcMethod(0);
  s.AddRecalcRange(CGXRange(1, 1, 1, 1));
  s.Recalc(FALSE);
  EXPECT_TRUE(s.FindCell(1, 2)->flags & gxCellDirty);
  // Only C1 is read, yet B1 is evaluated on the way: 7*2 + 1 = 15. This clears the dirty flag of
  // B1, as the next check shows.
  EXPECT_EQ("15", Value(s, 1, 3));
  EXPECT_FALSE(s.FindCell(1, 2)->flags & gxCellDirty);
  s.SetRecalcMethod(1);

  // Cycle: shows Cycle! at limit 0, numbers at limit 3.
  s.SetNumberRowCol(5, 2, 0);
  ASSERT_TRUE(s.SetFormulaRowCol(5, 1, "=B5+1"));
  ASSERT_TRUE(s.SetFormulaRowCol(5, 2, "=A5+1"));
  s.Recalc(TRUE);
  // Which of the two cells shows the cycle depends on where evaluation enters it, so either one is
  // accepted.
  EXPECT_TRUE(Value(s, 5, 1) == "Cycle!" || Value(s, 5, 2) == "Cycle!");
  s.SetIterationLimit(3);
  s.Recalc(TRUE);
  // With iteration allowed the test asks only for the absence of a cycle or error text; the
  // numbers reached are left open.
  EXPECT_NE("Cycle!", Value(s, 5, 1));
  EXPECT_NE("Cycle!", Value(s, 5, 2));
  EXPECT_NE("Error!", Value(s, 5, 2));
  EXPECT_FALSE(s.SetIterationLimit(101));

  // Constraint.
  CGXFormulaSheet c;
  c.SetRecalcMethod(1);
  c.SetConstraintCheck(1);
  c.SetNumberRowCol(1, 1, -1);
  // The violated condition does not stop the formula from being stored, nor does it replace its
  // value. It is counted during the recalculation and marked on the cell.
  ASSERT_TRUE(c.SetFormulaRowCol(1, 2, "=A1;A1>0"));
  c.ResetError();
  c.Recalc(TRUE);
  CString msg;
  ASSERT_TRUE(c.GetLastMessage(msg));
  EXPECT_STREQ("There is 1 constraint violation!", msg);
  EXPECT_TRUE(c.FindCell(1, 2)->flags & gxCellViolated);
}

TEST(GXFormulaRecalc, LongChainAndDeepRelativeNesting) {
  CGXFormulaSheet s;
  s.SetRecalcMethod(1);
  s.SetNumberRowCol(1, 1, 0);
  for (DWORD r = 2; r <= 100000; ++r) {
    char f[32];
    sprintf(f, "=A%lu+1", (unsigned long)(r - 1));
    // The engine call takes the column from 0, so column 0 here is the column 1 that Value reads
    // below.
    ASSERT_TRUE(GXStoreFormula(s.GetEngineHandle(), (int)r, 0, f));
  }
  s.SetNumberRowCol(1, 1, 1);
  s.Recalc(TRUE);
  // Each cell adds 1 to the one above, so row r holds r once A1 is 1. The chain of 100000 cells
  // also shows that ordinary references are not bound by the nesting limit met below.
  EXPECT_EQ("100000", Value(s, 100000, 1));
  // Relative references are read, not followed as precedents: nesting stops with a clear error.
  CGXFormulaSheet d;
  d.SetNumberRowCol(1, 1, 1);
  // The offset is column first, then row: {0,-1} means the same column, one row up.
  for (DWORD r = 2; r <= 500; ++r) GXStoreFormula(d.GetEngineHandle(), (int)r, 0, "=#{0,-1}+1");
  d.SetRecalcMethod(0);
  d.Recalc(TRUE);
  std::string v = Value(d, 500, 1);
  // Both outcomes are valid for the last row, because a cell evaluated after the one above it
  // needs no deep nesting. The loop below insists only that the limit, error 148, was met
  // somewhere.
  EXPECT_TRUE(v == "Error!" || v == "500");
  bool sawDepth = false;
  for (DWORD r = 2; r <= 500; ++r)
    if (GXEngineCell* c = d.FindCell(r, 1))
      if (c->ValueKind() == gxValError && c->errorCode == 148) sawDepth = true;
  EXPECT_TRUE(sawDepth);
  // The same with each relative read at the bottom of a deep expression tree.
  CGXFormulaSheet t;
  t.SetNumberRowCol(1, 1, 1);
  std::string deep = "=#{0,-1}";
  // 98 additions stay within what the parser accepts, unlike the 300 in the parse test, and put
  // the relative read at the innermost level.
  for (int i = 0; i < 98; ++i) deep += "+1";
  for (DWORD r = 2; r <= 300; ++r) ASSERT_TRUE(GXStoreFormula(t.GetEngineHandle(), (int)r, 0, deep.c_str()));
  t.Recalc(TRUE);
  v = Value(t, 300, 1);
  EXPECT_TRUE(v == "Error!" || v == "29503");
}

TEST(GXFormulaRangeOps, InsertRemoveCopyNames) {
  CGXFormulaSheet s;
  s.StoreRowCount(20);
  s.StoreColCount(10);
  s.SetRecalcMethod(1);
  s.SetNumberRowCol(1, 1, 5);
  ASSERT_TRUE(s.SetFormulaRowCol(1, 2, "=A1*2"));
  ASSERT_TRUE(s.SetFormulaRowCol(1, 3, "=SUMX..A10"[0] == '=' ? "=A1..A10" : ""));
  // Takes the first row and a count, whereas StoreRemoveRows takes the first and the last row. The
  // formulas themselves move down with their references, so B1 is read back from B2.
  s.StoreInsertRows(1, 1);
  EXPECT_EQ("=A2*2", Formula(s, 2, 2));
  EXPECT_EQ("=A2..A11", Formula(s, 2, 3));
  EXPECT_EQ(nullptr, s.FindCell(1, 2));
  s.StoreRemoveRows(1, 1);
  ASSERT_TRUE(s.SetFormulaRowCol(1, 4, "=A3"));
  s.StoreRemoveRows(3, 4);
  // Two of the ten rows were inside the range, so its lower end moves from 10 to 8. D1 pointed to
  // a removed row and has nothing left to refer to.
  EXPECT_EQ("=A1..A8", Formula(s, 1, 3));
  EXPECT_EQ("=??", Formula(s, 1, 4));
  EXPECT_EQ("Error!", Value(s, 1, 4));

  // Column removal: references follow; a wholly removed column becomes ??.
  CGXFormulaSheet c;
  c.SetNumberRowCol(1, 3, 4);
  ASSERT_TRUE(c.SetFormulaRowCol(1, 5, "=C1+B1"));
  c.StoreRemoveCols(2, 2);
  // Removing B moves C1 to B1 and the formula from E1 to D1, while the old B1 is gone.
  EXPECT_EQ("=B1+??", Formula(c, 1, 4));

  // Block move keeps the corner-wise rule.
  CGXFormulaSheet m;
  ASSERT_TRUE(m.SetFormulaRowCol(1, 8, "=A1+A2"));
  ASSERT_TRUE(m.SetFormulaRowCol(2, 8, "=A1..A5"));
  CObject* noUndo = NULL;
  m.StoreMoveCells(CGXRange(1, 1, 2, 1), 1, 4, noUndo, FALSE, 0);
  EXPECT_EQ(nullptr, noUndo);
  EXPECT_EQ("=D1+D2", Formula(m, 1, 8));
  // Only the A1 corner of the range lies in the moved block, so it goes to D1 while A5 stays. The
  // corners are then ordered by row and column, giving A1..D5.
  EXPECT_EQ("=A1..D5", Formula(m, 2, 8));

  // Copy adjusts relative parts only.
  CGXFormulaSheet k;
  k.SetNumberRowCol(1, 1, 2);
  k.SetNumberRowCol(2, 1, 3);
  ASSERT_TRUE(k.SetFormulaRowCol(1, 2, "=A1+$A$1"));
  k.StoreCopyCells(CGXRange(1, 2, 1, 2), 2, 2);
  EXPECT_EQ("=A2+$A$1", Formula(k, 2, 2));
  // The copy reads A2 = 3 and the fixed A1 = 2.
  EXPECT_EQ("5", Value(k, 2, 2));

  // Deleting a name turns its uses into the plain reference.
  CGXFormulaSheet n;
  n.SetNumberRowCol(1, 1, 4);
  ASSERT_TRUE(n.SetRangeName("Total", CGXRange(1, 1, 1, 1), NULL));
  ASSERT_TRUE(n.SetFormulaRowCol(2, 1, "=Total*2"));
  EXPECT_EQ("8", Value(n, 2, 1));
  CObject* undo = NULL;
  ASSERT_TRUE(n.DeleteRangeName("total", undo, FALSE));
  EXPECT_EQ("=A1*2", Formula(n, 2, 1));
  CStringArray names;
  ASSERT_TRUE(n.SetRangeName("Block", CGXRange(1, 1, 3, 2), NULL));
  n.GetRangeNames(names);
  // Total was deleted above, so Block is the only name left.
  ASSERT_EQ(1, names.GetSize());
  EXPECT_STREQ("Block=A1..B3", names[0]);
}

}  // namespace

namespace {

TEST(GXFormulaUndo, RemovedRowsComeBack) {
  CGXFormulaSheet s;
  s.StoreRowCount(10);
  s.StoreColCount(5);
  s.SetRecalcMethod(1);
  for (DWORD r = 1; r <= 5; ++r) s.SetNumberRowCol(r, 1, r);
  ASSERT_TRUE(s.SetFormulaRowCol(6, 2, "=A3+A5"));
  // Recording starts only after the cells are set up, so the record holds the removal and nothing
  // earlier.
  s.SetRecordUndo(TRUE);
  s.StoreRemoveRows(3, 4);
  // The formula moved from B6 to B4. A3 was removed, and A5 slid up two rows to A3.
  EXPECT_EQ("=??+A3", Formula(s, 4, 2));
  EXPECT_EQ("5", Value(s, 3, 1));
  CObject* undo = s.DetachUndoInfo();
  ASSERT_NE(nullptr, undo);
  // Applying the record puts cells back at their places but does not shift others, so the two rows
  // have to be opened first.
  s.StoreInsertRows(3, 2);
  EXPECT_TRUE(s.ApplyUndoInfo(undo, FALSE, FALSE));
  // The caller owns the detached record and deletes it even after it was applied.
  delete undo;
  s.Recalc(TRUE);
  EXPECT_EQ("3", Value(s, 3, 1));
  EXPECT_EQ("4", Value(s, 4, 1));
  EXPECT_EQ("5", Value(s, 5, 1));
  EXPECT_EQ("=A3+A5", Formula(s, 6, 2));
  EXPECT_EQ("8", Value(s, 6, 2));
  CStringArray other;
  // An object of another class is refused by the dynamic cast.
  EXPECT_FALSE(s.ApplyUndoInfo(&other, FALSE, FALSE));
}

TEST(GXFormulaUndo, MoveBlockAndNameComeBack) {
  CGXFormulaSheet s;
  s.SetRecalcMethod(1);
  s.SetNumberRowCol(1, 1, 1);
  s.SetNumberRowCol(2, 1, 2);
  s.SetNumberRowCol(1, 4, 99);  // overwritten by the move
  CObject* undo = NULL;
  s.StoreMoveCells(CGXRange(1, 1, 2, 1), 1, 4, undo, TRUE, 0);
  EXPECT_EQ("1", Value(s, 1, 4));
  EXPECT_EQ(nullptr, s.FindCell(1, 1));
  // Undo: move back with the record, which puts the overwritten cell back.
  s.StoreMoveCells(CGXRange(1, 4, 2, 4), 1, 1, undo, FALSE, 0);
  delete undo;
  EXPECT_EQ("1", Value(s, 1, 1));
  EXPECT_EQ("2", Value(s, 2, 1));
  EXPECT_EQ("99", Value(s, 1, 4));

  CGXFormulaSheet n;
  n.SetRecalcMethod(1);
  n.SetNumberRowCol(1, 1, 4);
  ASSERT_TRUE(n.SetRangeName("Total", CGXRange(1, 1, 1, 1), NULL));
  ASSERT_TRUE(n.SetFormulaRowCol(2, 1, "=Total*2"));
  CObject* nu = NULL;
  // Deleting rewrites the formula to the plain reference and saves the earlier cell in the record.
  // Setting the name with that record brings back both, so the formula reads =Total*2 again.
  ASSERT_TRUE(n.DeleteRangeName("Total", nu, TRUE));
  EXPECT_EQ("=A1*2", Formula(n, 2, 1));
  ASSERT_TRUE(n.SetRangeName("Total", CGXRange(1, 1, 1, 1), nu));
  delete nu;
  EXPECT_EQ("=Total*2", Formula(n, 2, 1));
  EXPECT_EQ("8", Value(n, 2, 1));
}

std::vector<BYTE> Store(CGXFormulaSheet& s) {
  CMemFile f;
  {
    // The archive lives in its own block because its destructor flushes the buffered bytes;
    // without that the length taken below could be too short.
    CArchive ar(&f, CArchive::store);
    s.Serialize(ar);
  }
  std::vector<BYTE> bytes((size_t)f.GetLength());
  f.SeekToBegin();
  f.Read(bytes.data(), (UINT)bytes.size());
  return bytes;
}

// The bytes are passed by value since the memory file works directly on a writable buffer, and the
// caller's vector is to stay unchanged.
void Load(CGXFormulaSheet& s, std::vector<BYTE> bytes) {
  CMemFile f(bytes.data(), (UINT)bytes.size());
  CArchive ar(&f, CArchive::load);
  s.Serialize(ar);
}

TEST(GXFormulaArchive, RoundTripCutAndRefused) {
  GXEnableStyleSerialize();  // cell styles are written by the grid's style archive
  CGXFormulaSheet s;
  s.SetRecalcMethod(1);
  s.SetIterationLimit(7);
  s.SetBlanksAreZeros(1);
  s.SetNumberRowCol(1, 1, 2.5);
  s.SetTextRowCol(1, 2, "a long text of more than eight");
  ASSERT_TRUE(s.SetFormulaRowCol(1, 3, "=A1*2;A1>0//c"));
  ASSERT_TRUE(s.SetFormulaRowCol(1, 4, "=1/0"));
  s.SetFormatRowCol(2, 2, 3, 2);
  ASSERT_TRUE(s.SetRangeName("Block", CGXRange(1, 1, 2, 2), NULL));
  ASSERT_TRUE(s.SetFormulaRowCol(3, 1, "=Block"));
  std::vector<BYTE> bytes = Store(s);
  CGXFormulaSheet t;
  Load(t, bytes);
  EXPECT_EQ(7, t.GetIterationLimit());
  EXPECT_EQ(1, t.GetBlanksAreZeros());
  EXPECT_EQ(1, t.GetRecalcMethod());
  EXPECT_EQ("2.5", Value(t, 1, 1));
  EXPECT_EQ("a long text of more than eight", Value(t, 1, 2));
  EXPECT_EQ("=A1*2;A1>0//c", Formula(t, 1, 3));
  EXPECT_EQ("5", Value(t, 1, 3));
  EXPECT_EQ("Error!", Value(t, 1, 4));
  EXPECT_EQ(3u, t.GetFormatRowCol(2, 2));
  CGXRange r;
  ASSERT_TRUE(t.GetRangeName("block", r));
  EXPECT_EQ(2u, r.bottom);
  EXPECT_EQ("=Block", Formula(t, 3, 1));

  // A formula text over 511 characters comes back cut; one that no longer parses as text.
  CGXFormulaSheet u;
  // Refused while the name is unknown, which is the same situation the load below meets after the
  // stored name is changed.
  ASSERT_TRUE(u.SetFormulaRowCol(1, 1, "=Gone*2") == FALSE);
  u.SetRangeName("Gone", CGXRange(1, 2, 1, 2), NULL);
  ASSERT_TRUE(u.SetFormulaRowCol(1, 1, "=Gone*2"));
  std::vector<BYTE> b2 = Store(u);
  // Drop the name from the stored names so the formula no longer parses: rename its entry.
  std::string blob(b2.begin(), b2.end());
  size_t at = blob.find("Gone=");
  ASSERT_NE(std::string::npos, at);
  // Swapping one letter keeps the length, so the rest of the stream still lines up and only the
  // name lookup fails.
  blob[at] = 'X';
  CGXFormulaSheet v;
  Load(v, std::vector<BYTE>(blob.begin(), blob.end()));
  EXPECT_EQ(gxCellText, v.FindCell(1, 1)->CellKind());
  EXPECT_EQ("=Gone*2", Value(v, 1, 1));

  // A stored formula text of 600 characters is read back cut to 511.
  CGXFormulaSheet cut;
  ASSERT_TRUE(cut.SetFormulaRowCol(1, 1, "=A2+1"));
  std::vector<BYTE> b3 = Store(cut);
  std::string blob3(b3.begin(), b3.end());
  // A short string is stored as a length byte followed by its characters, so the search covers
  // both: 5 and then "=A2+1".
  size_t f3 = blob3.find("\x05=A2+1");
  ASSERT_NE(std::string::npos, f3);
  std::string longText = "=A2+1//" + std::string(593, 'n');
  // Strings of 255 characters or more are marked by 0xFF and a 16-bit length, low byte first. The
  // text has 7 + 593 = 600 characters, written as 0x58 0x02. The six old bytes are the length byte
  // and five characters.
  std::string prefix = std::string("\xFF") + char(longText.size() & 0xFF) + char(longText.size() >> 8);
  blob3.replace(f3, 6, prefix + longText);
  CGXFormulaSheet cutBack;
  Load(cutBack, std::vector<BYTE>(blob3.begin(), blob3.end()));
  EXPECT_EQ(longText.substr(0, 511), Formula(cutBack, 1, 1));

  std::vector<BYTE> bad = bytes;
  // The stream starts with the schema number; any later byte could not cause the badSchema checked
  // below.
  bad[0] = 2;
  CGXFormulaSheet w;
  try {
    Load(w, bad);
    ADD_FAILURE() << "schema 2 was read";
  } catch (CArchiveException* e) {
    EXPECT_EQ(CArchiveException::badSchema, e->m_cause);
    // MFC exceptions caught by pointer are released with Delete.
    e->Delete();
  }
}

TEST(GXFormulaArchive, CopyFrom) {
  CFormulaTestNumberFeature numbers;  // copied values are read as typed
  CGXFormulaSheet s;
  s.SetRecalcMethod(1);
  s.SetNumberRowCol(1, 1, 3);
  s.SetRangeName("X", CGXRange(1, 1, 1, 1), NULL);
  ASSERT_TRUE(s.SetFormulaRowCol(1, 2, "=X+1"));
  CGXFormulaSheet t;
  t.CopyFrom(s);
  // The name has to arrive with the cells, otherwise the formula could not be read in the copy.
  EXPECT_EQ("=X+1", Formula(t, 1, 2));
  t.SetNumberRowCol(1, 1, 10);
  t.AddRecalcRange(CGXRange(1, 1, 1, 1));
  t.Recalc(FALSE);
  EXPECT_EQ("11", Value(t, 1, 2));
  // The source keeps 3 + 1 = 4, which shows that the two sheets share no cells.
  EXPECT_EQ("4", Value(s, 1, 2));

  CGXData plain;
  plain.StoreValueRowCol(1, 1, "5", gxOverride, 0);
  plain.StoreValueRowCol(1, 2, "=A1*2", gxOverride, 0);
  CGXFormulaSheet u;
  u.SetRecalcMethod(1);
  // The plain data holds only strings; copying turns "5" into a number and the second one into a
  // formula.
  u.CopyFrom(plain);
  EXPECT_EQ("10", Value(u, 1, 2));
  EXPECT_EQ("=A1*2", Formula(u, 1, 2));
}

}  // namespace

namespace {

std::vector<BYTE> ReadFixture(const char* name) {
  std::string path = std::string(QV_FORMULA_TEST_DATA) + "/" + name;
  std::vector<BYTE> bytes;
  // A file that cannot be opened gives an empty vector, which the callers check with an assertion.
  if (FILE* f = fopen(path.c_str(), "rb")) {
    int ch;
    while ((ch = fgetc(f)) != EOF) bytes.push_back((BYTE)ch);
    fclose(f);
  }
  return bytes;
}

// Stored sheets of this build: the fixture holds a number, a long text, a formula with
// constraint, dependency and comment, an error, a cycle, a formatted empty cell and a name.
TEST(GXFormulaArchive, Fixtures) {
  GXEnableStyleSerialize();
  std::vector<BYTE> v1 = ReadFixture("formula-sheet-v1.bin");
  ASSERT_FALSE(v1.empty());
  // The fixtures are rewritten only on request. The first one was already read into v1 above, so a
  // rewriting run still checks its former bytes, while the schema 2 file is read afterwards.
  if (getenv("QV_WRITE_FORMULA_FIXTURES")) {
    CGXFormulaSheet s;
    s.SetRecalcMethod(1);
    s.SetIterationLimit(2);
    s.SetNumberRowCol(1, 1, 2.5);
    s.SetTextRowCol(1, 2, "a long text of more than eight");
    s.SetFormulaRowCol(1, 3, "=A1*2;A1>0\\B1//note");
    s.SetFormulaRowCol(1, 4, "=1/0");
    s.SetNumberRowCol(3, 2, 0);
    s.SetFormulaRowCol(3, 1, "=B3+1");
    s.SetFormulaRowCol(3, 2, "=A3+1");
    s.SetFormatRowCol(2, 1, 3, 2);
    s.SetRangeName("Block", CGXRange(1, 1, 2, 2), NULL);
    s.SetFormulaRowCol(4, 1, "=Block");
    std::vector<BYTE> b = Store(s);
    std::string dir = QV_FORMULA_TEST_DATA;
    FILE* f = fopen((dir + "/formula-sheet-v1.bin").c_str(), "wb");
    fwrite(b.data(), 1, b.size(), f);
    fclose(f);
    // The refused fixture differs from the good one in its first byte only.
    b[0] = 2;
    f = fopen((dir + "/formula-sheet-schema2.bin").c_str(), "wb");
    fwrite(b.data(), 1, b.size(), f);
    fclose(f);
  }
  CGXFormulaSheet t;
  Load(t, v1);
  EXPECT_EQ(2, t.GetIterationLimit());
  EXPECT_EQ("2.5", Value(t, 1, 1));
  EXPECT_EQ("a long text of more than eight", Value(t, 1, 2));
  EXPECT_EQ("=A1*2;A1>0\\B1//note", Formula(t, 1, 3));
  EXPECT_EQ("5", Value(t, 1, 3));
  EXPECT_EQ("Error!", Value(t, 1, 4));
  EXPECT_EQ(70, t.FindCell(1, 4)->errorCode);
  EXPECT_EQ("=Block", Formula(t, 4, 1));
  EXPECT_EQ(3u, t.GetFormatRowCol(2, 1));
  t.Recalc(TRUE);
  // The stored limit of 2 must be in force after loading, since a limit of 0 would show the cycle.
  EXPECT_NE("Cycle!", Value(t, 3, 1));

  std::vector<BYTE> v2 = ReadFixture("formula-sheet-schema2.bin");
  ASSERT_FALSE(v2.empty());
  CGXFormulaSheet w;
  bool refused = false;
  try {
    Load(w, v2);
  } catch (CArchiveException* e) {
    refused = e->m_cause == CArchiveException::badSchema;
    e->Delete();
  }
  EXPECT_TRUE(refused);
}

}  // namespace

namespace {

TEST(GXFormulaRangeOps, MoveRowsAndSort) {
  CGXFormulaSheet s;
  s.StoreRowCount(10);
  s.StoreColCount(5);
  s.SetRecalcMethod(1);
  for (DWORD r = 1; r <= 6; ++r) s.SetNumberRowCol(r, 1, r * 10);
  ASSERT_TRUE(s.SetFormulaRowCol(1, 3, "=A4+A2"));
  // Rows 2 .. 3 to 5: row 4 comes to row 2, rows 2 and 3 go to 5 and 6.
  s.StoreMoveRows(2, 3, 5);
  EXPECT_EQ("40", Value(s, 2, 1));
  EXPECT_EQ("20", Value(s, 5, 1));
  EXPECT_EQ("30", Value(s, 6, 1));
  EXPECT_EQ("=A2+A5", Formula(s, 1, 3));
  // The references follow their cells: 40 + 20 = 60, the same sum as before the move.
  EXPECT_EQ("60", Value(s, 1, 3));

  // Sorting rows 1 .. 3 of column A into the order 3, 1, 2 (new <- old).
  CGXFormulaSheet t;
  t.SetRecalcMethod(1);
  t.SetNumberRowCol(1, 1, 1);
  t.SetNumberRowCol(2, 1, 2);
  t.SetNumberRowCol(3, 1, 3);
  ASSERT_TRUE(t.SetFormulaRowCol(1, 3, "=A1*100"));
  CDWordArray order;
  // Entries are offsets from the first row of the range, counted from 0: new row 1 takes old row
  // 3, new row 2 takes old row 1.
  order.Add(2);
  order.Add(0);
  order.Add(1);
  ASSERT_TRUE(t.StoreMoveDataRows(CGXRange(1, 1, 3, 1), order));
  EXPECT_EQ("3", Value(t, 1, 1));
  EXPECT_EQ("1", Value(t, 2, 1));
  EXPECT_EQ("=A2*100", Formula(t, 1, 3));
  EXPECT_EQ("100", Value(t, 1, 3));
  CDWordArray bad;
  bad.Add(0);
  bad.Add(0);
  bad.Add(1);
  // Offset 0 appears twice and 2 not at all, so the list is not a permutation and would lose a
  // row.
  EXPECT_FALSE(t.StoreMoveDataRows(CGXRange(1, 1, 3, 1), bad));

  // Copying a block next to the last row drops what falls past it; inserting past the last
  // row turns the reference into ??.
  CGXFormulaSheet e;
  e.SetNumberRowCol(1, 1, 1);
  e.SetNumberRowCol(2, 1, 2);
  e.StoreCopyCells(CGXRange(1, 1, 2, 1), 8388607, 1);
  EXPECT_EQ("1", Value(e, 8388607, 1));
  ASSERT_TRUE(e.SetFormulaRowCol(1, 2, "=A8388607"));
  // One more row would put the target at 8388608, past the limit.
  e.StoreInsertRows(5, 1);
  EXPECT_EQ("=??", Formula(e, 1, 2));
  // A number with one dependency cell passes its change on when it is cleared.
  CGXFormulaSheet d;
  d.SetRecalcMethod(1);
  d.SetNumberRowCol(1, 1, 1);
  ASSERT_TRUE(d.SetFormulaRowCol(1, 2, "=A1+1"));
  ASSERT_TRUE(d.SetFormulaRowCol(2, 2, "=5\\A1"));
  GXClearRange(d.GetEngineHandle(), GXMakeRange(2, 1, 2, 1));
  GXEngineSheet* es = GXGetEngineSheet(d.GetEngineHandle());
  bool listed = false;
  // The cleared cell B2 named A1 as its dependency, so A1, row 1 and column 0 to the engine, must
  // be on the changed list.
  for (GXChangedRange* c = es->changed; c; c = c->next)
    if (c->range.FirstRow() == 1 && c->range.FirstCol() == 0) listed = true;
  EXPECT_TRUE(listed);
}

}  // namespace

#include "GXGridParam.h"
#include "GXStylesMap.h"

namespace {

// With a grid parameter: the option flags are set, and a violated constraint draws the cell
// with the registered base style "Constraint Violation" (red interior).
TEST(GXFormulaSheetStyles, ConstraintStyleAndValues) {
  CGXGridParam param;
  CGXStylesMap* map = new CGXStylesMap;
  map->CreateStandardStyles();
  param.SetStylesMap(map, TRUE);
  CGXFormulaSheet s;
  s.InitParam(&param);
  EXPECT_TRUE(param.m_bCopyMarking && param.m_bCutMarking && param.m_bFormulaFlag3);
  EXPECT_EQ(1, param.m_wDisplayValueOptions);
  s.SetRecalcMethod(1);
  ASSERT_TRUE(s.SetConstraintCheck(1));
  EXPECT_FALSE(s.SetConstraintCheck(2));
  WORD id = map->GetBaseStyleIdFromName("Constraint Violation");
  // An id of 0 stands for a name that was not found.
  ASSERT_NE(0, id);
  s.SetNumberRowCol(1, 1, -1);
  ASSERT_TRUE(s.SetFormulaRowCol(1, 2, "=A1*2;A1>0"));
  s.ResetError();
  s.Recalc(TRUE);
  CGXStyle st;
  ASSERT_TRUE(s.GetStyleRowCol(1, 2, st, gxOverride, 0));
  // Value mode 0 gives the computed result, here -1*2, with value type 1; mode 1 below gives the
  // formula text for editing with type 2.
  EXPECT_STREQ("-2", st.GetValue());
  EXPECT_EQ(1u, st.GetValueType());
  // The interior comes from the constraint style, since A1>0 fails for -1.
  EXPECT_TRUE(st.GetIncludeInterior());
  CGXStyle edit;
  ASSERT_TRUE(s.GetStyleRowCol(1, 2, edit, gxOverride, 1));
  EXPECT_STREQ("=A1*2;A1>0", edit.GetValue());
  EXPECT_EQ(2u, edit.GetValueType());
  // A typed value through the store: interpreted in value mode 1.
  CGXStyle typed;
  typed.SetValue("=A1+1");
  ASSERT_TRUE(s.StoreStyleRowCol(2, 1, &typed, gxOverride, 1));
  EXPECT_EQ("=A1+1", Formula(s, 2, 1));
  CGXStyle none;
  EXPECT_FALSE(s.GetStyleRowCol(5, 5, none, gxOverride, 0));
  // Setting a format creates the cell, so the same read now succeeds although the value is still
  // empty.
  ASSERT_TRUE(s.SetFormatRowCol(5, 5, 3, 2));
  EXPECT_TRUE(s.GetStyleRowCol(5, 5, none, gxOverride, 0));
  EXPECT_STREQ("", none.GetValue());
  CGXStyle remove;
  // gxRemove deletes the whole cell even though the style passed in is empty.
  ASSERT_TRUE(s.StoreStyleRowCol(2, 1, &remove, gxRemove, 0));
  EXPECT_EQ(nullptr, s.FindCell(2, 1));
}

}  // namespace
