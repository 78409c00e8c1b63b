// The record-field label formatter: formats resolved along their link paths in job, order and
// resource context, the blank of a missing record, unknown tokens kept, times, escapes, the
// filter pattern with only "%" special, and the formatter's invariants after each call.
#include <gtest/gtest.h>

#include <string>

#include "CQItemData.h"
#include "StockFixture.h"


namespace {

// Item I1 "Bolt" (spec S1 "Steel", name group G1), order L001 for I1 of customer C1 (delivery
// D1), job L001:2 on resource R1 with an outsourcing row on X1 (subcontractor "Acme"), a
// result, and order L009 for an item without a master record.
struct ItemDataScene {
  stockfx::Plan p;
  _job* pJob = NULL;
  _order* pOrder = NULL;
  _order* pLost = NULL;
  _assignresource* pAsr = NULL;
  ItemDataScene() {
    p.specs.resize(1);
    memset(&p.specs[0], 0, sizeof(_spec));
    stockfx::Put(p.specs[0].SPECCODE, "S1");
    stockfx::Put(p.specs[0].SPEC, "Steel");
    _item& item = p.Item("I1", "Bolt", "GRP");
    stockfx::Put(item.SPECCODE1, "S1");
    stockfx::Put(item.SPECGROUPCODE, "G1");
    item.NUMSPEC3 = 2.5;
    p.namegroups.resize(1);
    memset(&p.namegroups[0], 0, sizeof(_namegroup));
    stockfx::Put(p.namegroups[0].NAMEGROUPCODE, "G1");
    stockfx::Put(p.namegroups[0].NAME9, "ninth");
    p.customers.resize(1);
    memset(&p.customers[0], 0, sizeof(_customer));
    stockfx::Put(p.customers[0].CUSTOMERCODE, "C1");
    stockfx::Put(p.customers[0].DELIVERCODE, "D1");
    stockfx::Put(p.customers[0].CITY, "Kobe");
    p.supplies.resize(1);
    memset(&p.supplies[0], 0, sizeof(_supply));
    stockfx::Put(p.supplies[0].DELIVERCODE, "D1");
    stockfx::Put(p.supplies[0].DELIVERNAME, "Dock 1");
    p.resources.resize(2);
    memset(p.resources.data(), 0, 2 * sizeof(_resource));
    stockfx::Put(p.resources[0].RESCODE, "R1");
    stockfx::Put(p.resources[0].RESNAME, "Lathe");
    stockfx::Put(p.resources[1].RESCODE, "X1");
    stockfx::Put(p.resources[1].RESNAME, "Outside");
    p.gaicyu.resize(1);
    memset(&p.gaicyu[0], 0, sizeof(_gaicyu));
    stockfx::Put(p.gaicyu[0].RESCODE, "X1");
    stockfx::Put(p.gaicyu[0].NAME, "Acme");
    p.results.resize(1);
    memset(&p.results[0], 0, sizeof(_result));
    stockfx::Put(p.results[0].JOBCODE, "J1");
    p.results[0].RESULTQTY = 4;
    p.Lot("L001", "I1", 5, 0, "Y", 2);
    p.Lot("L009", "I9", 5, 0);
    pOrder = &p.orders[0];
    pLost = &p.orders[1];
    stockfx::Put(pOrder->CUSTOMERCODE, "C1");
    pJob = &p.Job("J1", "L001", "I1", 2);
    pJob->JOBSTART = 0;
    pJob->JOBEND = -5;
    pAsr = &p.Asr("J1", "R1", "M");
    p.Asr("J1", "X1", "E");
  }
};

std::string Format(CQItemData& d, int nContext, const char* pszFormat, const _job* pJob, const _assignresource* pAsr,
                   const _order* pOrder, int* pnResult = NULL) {
  CString out;
  int nMatched = -1;
  const int n = d.FormatText(nContext, pszFormat, "", &nMatched, &out, pJob, pAsr, pOrder, 0);
  if (pnResult != NULL) *pnResult = n;
  EXPECT_EQ(1, nMatched);
  EXPECT_TRUE(d.CheckInvariants()) << pszFormat;
  return std::string(out);
}

}  // namespace

TEST(StockItemData, FormatsFollowTheirPathsInTheirContexts) {
  ItemDataScene s;
  const QVStockSource src = s.p.Src();
  CQItemData d(src.tables);
  const struct {
    int ctx;
    const char* format;
    int base;  // 1 job, 2 order, 3 job + resource, 4 lost order
    const char* out;
    int result;
  } cases[] = {
      {QVID_ORDER, "%ICD %INM", 2, "I1 Bolt", 1},
      // The second token's record is missing: one blank in its place.
      {QVID_ORDER, "%ICD %INM", 4, "I9  ", 0},
      {QVID_JOB, "%ICD", 1, "I1", 1},
      {QVID_ORDER, "%ICD", 2, "I1", 1},
      {QVID_JOB, "$LNO/%LNO", 1, "L001:2/2", 1},
      {QVID_JOB, "%XYZ%ICD%LCD", 1, "%XYZI1L001", 1},
      {QVID_JOB, "%JST|%JET", 1, "1970/01/01 09:00:00|1970/01/01 09:00:00", 1},
      {QVID_JOB, "a\\tb\\rc\\nd", 1, "a\tb\rc\nd", 1},
      {QVID_JOB, "", 1, "", 1},
      {QVID_JOB, "%IC", 1, "%IC", 1},
      {QVID_ORDER, "%IM1 %IN3 %IB1", 2, "Steel 2.50 ninth", 1},
      {QVID_ORDER, "%CCM>%NNM", 2, "Kobe>Dock 1", 1},
      {QVID_JOB, "%RNM/%RGA/%SQT/%LQT", 3, "Lathe/Outside/4.00/5.00", 1},
      {QVID_RESOURCE, "%GNM %RCD", 3, "Acme R1", 1},
      // A job token is not known in resource context.
      {QVID_RESOURCE, "%JCD", 3, "%JCD", 1},
  };
  for (const auto& c : cases) {
    const _job* pJob = c.base == 1 || c.base == 3 ? s.pJob : NULL;
    const _order* pOrder = c.base == 2 ? s.pOrder : c.base == 4 ? s.pLost : NULL;
    const _assignresource* pAsr = c.base == 3 ? s.pAsr : NULL;
    int nResult = -1;
    EXPECT_EQ(c.out, Format(d, c.ctx, c.format, pJob, pAsr, pOrder, &nResult)) << c.format << " base " << c.base;
    EXPECT_EQ(c.result, nResult) << c.format << " base " << c.base;
  }
}

TEST(StockItemData, ParsedPiecesGiveTheFormatBack) {
  ItemDataScene s;
  const QVStockSource src = s.p.Src();
  CQItemData d(src.tables);
  for (const char* f : {"%ICD%INM", "x%ICD y", "%%ICD", "%IC", "$LNO$LNO", "日本%INM語", ""}) {
    d.ParseFormat(QVID_ORDER | QVID_JOB, f);
    CString joined;
    for (const QVFormatPiece& p : d.Pieces()) joined += p.strText;
    EXPECT_EQ(std::string(f), std::string(joined));
    EXPECT_TRUE(d.CheckInvariants()) << f;
  }
  d.ParseFormat(QVID_ORDER, "%ICD%INM");
  ASSERT_EQ(2u, d.Pieces().size());
  EXPECT_EQ(1, d.Pieces()[0].nKind);
  EXPECT_EQ(1, d.Pieces()[1].nKind);
}

// "%" stands for any text; every other character, "." and "(" included, only for itself; an
// empty pattern passes everything and a non-empty one never an empty text.
TEST(StockItemData, PatternsWithOnlyPercentSpecial) {
  const struct {
    const char* pattern;
    const char* text;
    int match;
  } cases[] = {
      {"AB%", "ABC", 1},   {"AB%", "XABC", 0}, {"%AB%", "XABC", 1}, {"A.C", "ABC", 0}, {"A.C", "A.C", 1},
      {"A(%", "A(B", 1},   {"A(", "AB", 0},    {"", "x", 1},        {"", "", 1},        {"ABC", "ABC", 1},
      {"ABC", "ABCD", 0},  {"A%C", "A\nBC", 1}, {"A*", "AB", 0},    {"[A]", "A", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.match, CQItemData::MatchPattern(c.pattern, c.text)) << c.pattern << " / " << c.text;
  ItemDataScene s;
  const QVStockSource src = s.p.Src();
  CQItemData d(src.tables);
  CString out;
  int nMatched = -1;
  d.FormatText(QVID_JOB, "", "%", &nMatched, &out, s.pJob, NULL, NULL, 0);
  EXPECT_EQ(0, nMatched) << "a non-empty pattern never matches an empty text";
  d.FormatText(QVID_JOB, "%ICD", "I%", &nMatched, &out, s.pJob, NULL, NULL, 0);
  EXPECT_EQ(1, nMatched);
  d.FormatText(QVID_JOB, "%ICD", "X%", &nMatched, &out, s.pJob, NULL, NULL, 0);
  EXPECT_EQ(0, nMatched);
}

// With keep set the caller's records stay for the following tokens: the stock graph presets
// the item for an order made of its code alone.
TEST(StockItemData, KeptRecordsServeLaterTokens) {
  ItemDataScene s;
  const QVStockSource src = s.p.Src();
  CQItemData d(src.tables);
  _item blank = {};
  stockfx::Put(blank.ITEMCODE, "I7");
  stockfx::Put(blank.ITEMTYPE, "R");
  _order order = {};
  stockfx::Put(order.ITEMCODE, "I7");
  d.ClearCurrentRecords();
  d.SetCurrentRecord(QVIDS_ITEM, &blank);
  CString out;
  int nMatched = 0;
  EXPECT_EQ(1, d.FormatText(QVID_ORDER, "%IKI:%ICD", "", &nMatched, &out, NULL, NULL, &order, 1));
  EXPECT_EQ(std::string("R:I7"), std::string(out));
  EXPECT_TRUE(d.CheckInvariants());
}
