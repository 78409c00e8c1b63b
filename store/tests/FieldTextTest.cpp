// Display text of label templates (tokens, specs, the records each token finds, the kind of
// the text, hostile specs and templates cut short) and the wildcard match of the filters.
#include "StoreFixture.h"

#include "CData2Str.h"

using namespace storetest;

namespace {

// The value is 00:58:14 UTC, so the JET rows hold only where local time runs nine hours ahead.
const __time64_t kFeb27 = 1677459494;  // 2023-02-27 09:58:14 in Tokyo

struct Expect {
  const char* tmpl;
  const char* text;
  int kind;
};

}  // namespace

// Each test starts from one job and the master records its codes lead to: item I1 directly, and
// through lot code L1 the order, its item FIN, customer C1 and delivery code N1.
class FieldTextTest : public StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The sizes are set before OpenBoth; 20 leaves room for the records added straight to the
    // tables below, at most five in one.
    for (int t = 0; t < QVM_TYPES; ++t) SetTableSize(QVGetRecordTable(t).GetName(1), 20);
    for (const char* t : {"QV_JOB", "QV_ASSIGNRESOURCE"}) SetTableSize(t, 20);
    OpenBoth(TRUE);

    job_ = Job("L1:001:P10:1:0000", "L1", "I1");
    job_.LOTNUMBER = 1;
    job_.JOBNUMBER = 7;
    SetText(job_.PROCESSCODE, "P10");
    job_.QTY = 1234.56;
    job_.PRODUCTTIME = 5400;
    job_.JOBEND = kFeb27;
    SetText(job_.INTCODE, "D1");

    _item item = {};
    SetText(item.ITEMCODE, "I1");
    SetText(item.ITEMNAME, "ボルト");
    SetText(item.SPECCODE1, "S1");
    SetText(item.SPECGROUPCODE, "NG1");
    master_.m_item.Add(item);
    _item fin = {};
    SetText(fin.ITEMCODE, "FIN");
    SetText(fin.SPECCODE1, "FS");
    fin.NUMSPEC1 = 2.5;
    master_.m_item.Add(fin);
    for (auto s : {std::make_pair("S1", "赤"), std::make_pair("FS", "青"), std::make_pair("OS", "緑")}) {
      _spec spec = {};
      SetText(spec.SPECCODE, s.first);
      SetText(spec.SPEC, s.second);
      master_.m_spec.Add(spec);
    }
    _namegroup ng = {};
    SetText(ng.NAMEGROUPCODE, "NG1");
    SetText(ng.NAME9, "名九");
    master_.m_namegroup.Add(ng);
    // The order's item differs from the job's, so a %F token that read the job's item would show
    // I1 instead of FIN.
    _order order = Order("L1", "FIN");
    SetText(order.CUSTOMERCODE, "C1");
    order.QTY = -1234.5;
    master_.m_order.Add(order);
    _lot lot = {};
    SetText(lot.LOTCODE, "L1");
    lot.LOTNUMBER = 1;
    master_.m_lot.Add(lot);
    _customer cust = {};
    SetText(cust.CUSTOMERCODE, "C1");
    SetText(cust.CUSTOMERNAME, "顧客一");
    SetText(cust.DELIVERCODE, "N1");
    master_.m_customer.Add(cust);
    _supply sup = {};
    SetText(sup.DELIVERCODE, "N1");
    SetText(sup.DELIVERNAME, "納入一");
    master_.m_supply.Add(sup);
    _process proc = {};
    SetText(proc.PROCESSCODE, "P10");
    SetText(proc.PROCESSNAME, "切断");
    master_.m_process.Add(proc);
    _dandoriName dn = {};
    SetText(dn.DANDORICODE, "D1");
    SetText(dn.DANDORINAME, "段取A");
    master_.m_dandoriName.Add(dn);
    for (auto r : {std::make_pair("R1", ""), std::make_pair("S1", "S"), std::make_pair("S2", "S"),
                   std::make_pair("S3", "S"), std::make_pair("E1", "E")}) {
      _resource res = {};
      SetText(res.RESCODE, r.first);
      SetText(res.RESTYPE, r.second);
      master_.m_resource.Add(res);
    }
    _gaicyu g = {};
    SetText(g.RESCODE, "E1");
    SetText(g.NAME, "外注一");
    master_.m_gaicyu.Add(g);
    // The index is attached once the records are in place, since tokens find their records through
    // it. A fatal failure in SetUp also keeps the test body from running.
    ASSERT_EQ(1, keys_.Attach(&master_, -1));
  }

  std::string Convert(const char* tmpl, int* kind = nullptr, const _resource* res = nullptr,
                      const _assignresource* asr = nullptr, BOOL front = TRUE, const _lot* lot = nullptr,
                      const _order* order = nullptr) {
    // A start value no case expects, so a conversion that returns without writing its output fails
    // the comparison.
    CString text = "stale";
    CData2Str().ConvertFieldText(text, kind, tmpl, &keys_, res, &job_, order, nullptr, lot, asr, front, "前", "なし",
                                 nullptr);
    return std::string(text, text.GetLength());
  }
  void ExpectAll(const Expect* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      // Reset for each row, so a kind left over from the row before cannot pass.
      int kind = -1;
      EXPECT_EQ(cases[i].text, Convert(cases[i].tmpl, &kind)) << cases[i].tmpl;
      EXPECT_EQ(cases[i].kind, kind) << cases[i].tmpl;
    }
  }
  const _resource* Res(const char* code) {
    void* p = nullptr;
    return keys_.Lookup(QVM_RESOURCE, code, p) ? static_cast<_resource*>(p) : nullptr;
  }

  _job job_;
  CQMapKeyM keys_;
};

TEST_F(FieldTextTest, TokensSpecsAndTheKindOfTheText) {
  // A token standing alone sets the kind; literal text or a second token beside it makes the whole
  // QVTK_TEXT. An unknown % token leaves one blank, an unknown $ token nothing. The width counts
  // before the commas go in: 1234.56 padded to 10 has three blanks, and the comma then makes 11
  // characters.
  const Expect cases[] = {
      {"", "", QVTK_NONE},
      {"%JQT", "1234.56", QVTK_NUMBER},
      {"%[,.1]JQT", "1,234.6", QVTK_NUMBER},
      {"%[,10.2]JQT", "   1,234.56", QVTK_NUMBER},
      {"%[08.1]JQT", "001234.6", QVTK_NUMBER},
      {"%[,]OQT", "-1,234.50", QVTK_NUMBER},
      {"Q=%JQT", "Q=1234.56", QVTK_TEXT},
      {"%JQT%JQT", "1234.561234.56", QVTK_TEXT},
      {"%JST", "", QVTK_DATETIME},
      {"%JET", "2023/02/27 09:58:14", QVTK_DATETIME},
      {"%[%Y年%m月%d日]JET", "2023年02月27日", QVTK_DATETIME},
      {"%JNO", "7", QVTK_INTEGER},
      {"%[.1H]JTM", "1.5", QVTK_TEXT},
      {"%[M]JTM", "90.00", QVTK_TEXT},
      {"%JTM", "5400.00", QVTK_TEXT},
      {"%XYZ", " ", QVTK_TEXT},
      {"$XYZ", "", QVTK_NONE},
      {"100%%", "100%", QVTK_TEXT},
      {"%[,]SRCD1", " D1", QVTK_TEXT},
      {"a\\nb\\rc\\d", "a\nb\\rc\\d", QVTK_TEXT},
      {"表n", "表n", QVTK_TEXT},  // the second byte of 表 is a backslash
      {"x%", "x", QVTK_TEXT},
      {"%", "", QVTK_NONE},
  };
  ExpectAll(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST_F(FieldTextTest, EachTokenFindsItsRecordThroughTheJob) {
  const Expect cases[] = {
      {"%JCD/%PCD/%ICD", "L1:001:P10:1:0000/P10/I1", QVTK_TEXT},
      {"%LCD-%LNO", "L1-1", QVTK_TEXT},
      {"%FCD %CCD", "FIN C1", QVTK_TEXT},
      {"%PNM", "切断", QVTK_TEXT},
      {"%INM %IM1 %IB1", "ボルト 赤 名九", QVTK_TEXT},
      {"%FS1 %FM1", "FS 青", QVTK_TEXT},  // the order has no spec code 1 of its own
      {"%FN1", "2.50", QVTK_NUMBER},      // its numeric spec 1 is the missing-value mark 0
      {"%CNM/%NNM", "顧客一/納入一", QVTK_TEXT},
      {"[%DCD:%DNM]", "[D1:段取A]", QVTK_TEXT},
      {"%RCD|%RQT|", " | |", QVTK_TEXT},  // no resource, no assigned resource: one blank each
      {"%SJT%SQT", "", QVTK_TEXT},        // no result: nothing
      {"$LNO", "", QVTK_TEXT},            // the lot argument only
  };
  ExpectAll(cases, sizeof(cases) / sizeof(cases[0]));

  EXPECT_EQ("なし", Convert("%DCD", nullptr, nullptr, nullptr, FALSE));  // no back set-up code
  EXPECT_EQ("", Convert("%DNM", nullptr, nullptr, nullptr, FALSE));
  _lot lot = {};
  SetText(lot.LOTCODE, "LX");
  // A lot passed in wins over the job's L1 for %LCD as well, and $LNO pads its number to three
  // digits, 4 becoming 004.
  lot.LOTNUMBER = 4;
  EXPECT_EQ("LX:004 LX", Convert("$LNO %LCD", nullptr, nullptr, nullptr, TRUE, &lot));
  // This order is not added to the table. Its own OS and 7 take precedence over FS and 2.5 of item
  // FIN.
  _order own = Order("L1", "FIN");
  SetText(own.SPECCODE1, "OS");
  own.NUMSPEC1 = 7;
  EXPECT_EQ("OS 緑 7.00", Convert("%FS1 %FM1 %FN1", nullptr, nullptr, nullptr, TRUE, nullptr, &own));
  // A subcontract resource shows its subcontractor; any other resource nothing.
  EXPECT_EQ("外注一", Convert("%GNM", nullptr, Res("E1")));
  EXPECT_EQ("", Convert("%GNM", nullptr, Res("R1")));
  EXPECT_EQ(" ", Convert("%GNM"));
}

TEST_F(FieldTextTest, SubResourcesComeFromTheAssignedRowsAroundTheGivenOne) {
  CString err;
  // Rows of another job stand before and between those of the tested one, so a search that ignored
  // the job code would pick up S3.
  for (auto a : {std::make_pair("X:1", "S3"), std::make_pair("L1:001:P10:1:0000", "R1"),
                 std::make_pair("L1:001:P10:1:0000", "S1"), std::make_pair("X:1", "S3"),
                 std::make_pair("L1:001:P10:1:0000", "S2")})
    ASSERT_EQ(0, plan_.AddAssignReource(Asr(a.first, a.second), err));
  // Row 1 is R1. The job's further rows are 2 and 4, which become numbers 1 and 2; row 3 is
  // skipped and number 3 has no record, hence the blank.
  const _assignresource* main = plan_.m_assignresource.GetAt(1);
  EXPECT_EQ("S1,S2, ", Convert("%SRCD1,%SRCD2,%SRCD3", nullptr, Res("R1"), main));
  // Seen from a sub-resource, every number names the job's main resource.
  EXPECT_EQ("R1 R1", Convert("%SRCD1 %SRCD5", nullptr, Res("S1"), plan_.m_assignresource.GetAt(2)));
  // A row that is not one of the table's finds nothing.
  const _assignresource copy = *main;
  // The copy holds the same values, so it is the row's address that decides, not its contents.
  EXPECT_EQ(" ", Convert("%SRCD1", nullptr, Res("R1"), &copy));
}

TEST_F(FieldTextTest, HostileSpecsAreRefusedAndShortTemplatesReadNoFurther) {
  // A refused spec appears as a question mark and its brackets in place of the value, and the kind
  // becomes text. In a time spec %% is a literal percent, while a lone % at the end is refused. A
  // template that ends inside a spec or a token name gives what an unknown token gives.
  const Expect cases[] = {
      {"%[s]JQT", "?[s]", QVTK_TEXT},
      {"%[%s%s%s%n]JQT", "?[%s%s%s%n]", QVTK_TEXT},
      {"%[-5.2]JQT", "?[-5.2]", QVTK_TEXT},
      {"%[1.2.3]JQT", "?[1.2.3]", QVTK_TEXT},
      {"%[999999999]JQT", "?[999999999]", QVTK_TEXT},
      {"%[.99999]JQT", "?[.99999]", QVTK_TEXT},
      {"%[%Q]JET", "?[%Q]", QVTK_TEXT},
      {"%[%Y%]JET", "?[%Y%]", QVTK_TEXT},
      {"%[%Y%%]JET", "2023%", QVTK_DATETIME},
      {"%[%s]JTM", "5400.00", QVTK_TEXT},  // a duration spec only picks a unit
      {"%[", " ", QVTK_TEXT},
      {"%[ab", " ", QVTK_TEXT},
      {"%[,.1]JQ", " ", QVTK_TEXT},
      {"%J", " ", QVTK_TEXT},
      {"%SR", " ", QVTK_TEXT},
      {"$LN", "", QVTK_NONE},
      {"\\", "\\", QVTK_TEXT},
  };
  ExpectAll(cases, sizeof(cases) / sizeof(cases[0]));
  // The largest double with the widest allowed spec stays within its bounds.
  job_.QTY = 1.7976931348623157e308;
  // The value has 309 digits before the point, which take 102 commas, then the point and 30
  // decimals: 442 characters. The width of 99 adds nothing, as the text is already longer.
  EXPECT_EQ(309u + 102u + 1u + 30u, Convert("%[,99.30]JQT").size());
  // A time the runtime cannot convert shows the default format itself.
  job_.JOBEND = -5;
  EXPECT_EQ("%Y/%m/%d %H:%M:%S", Convert("%JET"));
}

// The match is case-sensitive and covers the whole text, but an empty pattern accepts anything.
// Line feeds in the text are passed over, and characters special to regular expressions stand for
// themselves.
TEST(Wildcard, PercentIsTheOnlyWildcard) {
  // AB%BA fails on ABA because the pieces around % may not share a character. A pattern ending in
  // a backslash must not match ソ, whose second Shift-JIS byte is a backslash, so the comparison
  // goes by whole characters.
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  } cases[] = {
      {"A%", "ABC", true},      {"A%", "XABC", false},     {"A%", "A", true},       {"%A%", "XAY", true},
      {"%A%", "xay", false},    {"a%", "ABC", false},      {"A.C", "ABC", false},   {"A.C", "A.C", true},
      {"(", "(", true},         {"(", "abc", false},       {"(%)", "(x)", true},    {"a\\b", "a\\b", true},
      {"a\\b", "ab", false},    {"", "anything", true},    {"", "", true},          {"%", "", true},
      {"A%B%C", "AxBxC", true}, {"A%B%C", "AxCxB", false}, {"AB%BA", "ABA", false}, {"%AB%AB", "ABAB", true},
      {"A%", "A\nBC", true},    {"ABC", "AB\nC", true},    {"[a]", "a", false},     {"[a]", "[a]", true},
      {"a*", "aaa", false},     {"a+", "a+", true},        {"^a$", "^a$", true},    {"表%", "表示", true},
      {"%\\", "ソ", false},     {"%ソ", "アソ", true},     {"%%", "x", true},       {"A%%B", "AB", true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.match, MatchWildcard(c.pattern, c.text)) << c.pattern << " / " << c.text;
  EXPECT_TRUE(MatchWildcard("A%", nullptr) == false);
  EXPECT_TRUE(MatchWildcard(nullptr, "x"));
}

TEST(Wildcard, LongPatternsNeedNoBufferAndNoBacktracking) {
  std::string pattern;
  for (int i = 0; i < 5000; ++i) pattern += "A%";
  ASSERT_EQ(10000u, pattern.size());
  // Each of the 5000 A's in the pattern takes one letter and each % takes none; with 4999 letters
  // the last A finds nothing.
  EXPECT_TRUE(MatchWildcard(pattern.c_str(), std::string(5000, 'A').c_str()));
  EXPECT_FALSE(MatchWildcard(pattern.c_str(), std::string(4999, 'A').c_str()));
  // "%A%A...%B" over A's only: the case that makes a backtracking matcher exponential.
  std::string hard;
  for (int i = 0; i < 30; ++i) hard += "%A";
  hard += "%B%";
  EXPECT_FALSE(MatchWildcard(hard.c_str(), std::string(20000, 'A').c_str()));
  const std::string literal(10000, 'x');
  EXPECT_TRUE(MatchWildcard(literal.c_str(), literal.c_str()));
  EXPECT_FALSE(MatchWildcard(literal.c_str(), (literal + "x").c_str()));
}
