// The stock flow model over hourly buckets of one day: set points, receipts and shipments at
// bucket ends, production runs spread by their rate, runs without a rate, open order lots
// taken once per item, rows of items without a master, grouping, narrowing, filters, the
// exported bucket range and the CSV text with quoting; invariants after every step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CQStockFlowModel.h"
#include "StockFixture.h"


namespace {

// Hourly buckets over 2024-05-15 from 00:00 (bucket k runs from k:00 to k+1:00).
QVStockFlowSettings FlowDay() {
  QVStockFlowSettings s;
  s.tmDispStart = stockfx::At(2024, 5, 15);
  s.tmDispEnd = stockfx::At(2024, 5, 15, 23);
  s.nLowUnit = QVGANTT_LOW_HOUR;
  s.nLowInt = 1;
  return s;
}

const CQStockFlowObj* FlowRow(const CQStockFlowModel& m, const char* key) {
  for (const auto& r : m.Rows())
    if (r->strKey == key) return r.get();
  return nullptr;
}

std::vector<double> FlowStock(const CQStockFlowModel& m, const char* key, int nFirst, int nEnd) {
  const CQStockFlowObj* r = FlowRow(m, key);
  std::vector<double> v;
  if (r == nullptr) return v;
  for (int k = nFirst; k < nEnd; ++k) v.push_back(r->stock[static_cast<size_t>(k)]);
  return v;
}

}  // namespace

TEST(StockFlowModel, SetPointsReceiptsShipmentsAndRunsLandInTheirBuckets) {
  stockfx::Plan p;
  p.Item("A");
  p.Item("B");
  p.Item("C");
  p.Item("D");
  p.Item("E");
  // A: a set point of 100 in bucket 3, a shipment of -30 in bucket 5.
  p.Row("T", "T", "A", stockfx::At(2024, 5, 15, 3, 30), 100);
  p.Row("O", "T", "A", stockfx::At(2024, 5, 15, 5, 30), -30);
  // B: a run at 2 per minute from 08:00 to 10:00.
  p.Row("P", "S", "B", stockfx::At(2024, 5, 15, 8), 2, 0, "J1");
  p.Row("P", "E", "B", stockfx::At(2024, 5, 15, 10), 0, 0, "J1");
  // C: a receipt exactly at the end of bucket 11 (12:00) and a shipment at the same time.
  p.Row("I", "T", "C", stockfx::At(2024, 5, 15, 12), 5);
  p.Row("O", "T", "C", stockfx::At(2024, 5, 15, 12), -2);
  // D: a run without a rate adds its end quantity from the bucket of its end.
  p.Row("C", "S", "D", stockfx::At(2024, 5, 15, 13, 30), 0, 0, "J2");
  p.Row("C", "E", "D", stockfx::At(2024, 5, 15, 15, 30), -40, 0, "J2");
  // E: a set point after a receipt resets the later buckets; a receipt after it adds on top.
  p.Row("I", "T", "E", stockfx::At(2024, 5, 15, 1, 30), 7);
  p.Row("T", "T", "E", stockfx::At(2024, 5, 15, 2, 30), 50);
  p.Row("I", "T", "E", stockfx::At(2024, 5, 15, 0, 30), 3);
  const QVStockSource src = p.Src();
  CQStockFlowModel m;
  m.Build(src, FlowDay());
  ASSERT_TRUE(m.CheckInvariants());
  ASSERT_EQ(24, m.BucketCount());
  EXPECT_EQ((std::vector<double>{0, 0, 0, 100, 100, 70, 70, 70}), FlowStock(m, "A", 0, 8));
  EXPECT_EQ((std::vector<double>{0, 120, 240, 240}), FlowStock(m, "B", 7, 11));
  EXPECT_EQ((std::vector<double>{0, -2, 3, 3}), FlowStock(m, "C", 10, 14));
  EXPECT_EQ((std::vector<double>{0, 0, -40, -40}), FlowStock(m, "D", 13, 17));
  EXPECT_EQ((std::vector<double>{3, 10, 53, 53}), FlowStock(m, "E", 0, 4));
}

// What moved within each bucket: receipts and set points as inflow, shipments and open order
// lots as outflow, a run's share of its rate and seconds in each bucket it covers (a start at
// 08:20 gives 40 minutes to the first bucket), and a group summing its items' flows.
TEST(StockFlowModel, InflowOutflowAndRunSecondsOfEachBucket) {
  stockfx::Plan p;
  p.Item("A", "", "G");
  p.Item("B", "", "G");
  p.Row("T", "T", "A", stockfx::At(2024, 5, 15, 3, 30), 100);
  p.Row("O", "T", "A", stockfx::At(2024, 5, 15, 5, 30), -30);
  p.Row("I", "T", "A", stockfx::At(2024, 5, 15, 5, 40), 4);
  p.Row("P", "S", "B", stockfx::At(2024, 5, 15, 8, 20), 2, 0, "J1");
  p.Row("P", "E", "B", stockfx::At(2024, 5, 15, 10, 30), 0, 0, "J1");
  p.Row("C", "S", "B", stockfx::At(2024, 5, 15, 9), -1, 0, "J2");
  p.Row("C", "E", "B", stockfx::At(2024, 5, 15, 9, 30), 0, 0, "J2");
  p.Lot("L1", "B", 6, stockfx::At(2024, 5, 15, 12, 15));
  const QVStockSource src = p.Src();
  CQStockFlowModel m;
  m.Build(src, FlowDay());
  ASSERT_TRUE(m.CheckInvariants());
  const CQStockFlowObj* a = FlowRow(m, "A");
  const CQStockFlowObj* b = FlowRow(m, "B");
  ASSERT_TRUE(a != nullptr && b != nullptr);
  EXPECT_EQ(100, a->inflow[3]);
  EXPECT_EQ(4, a->inflow[5]);
  EXPECT_EQ(-30, a->outflow[5]);
  EXPECT_EQ((std::vector<long long>{0, 2400, 5400, 1800, 0}),
            std::vector<long long>(b->runSeconds.begin() + 7, b->runSeconds.begin() + 12));
  EXPECT_EQ((std::vector<double>{0, 80, 120, 60, 0}), std::vector<double>(b->inflow.begin() + 7, b->inflow.begin() + 12));
  EXPECT_EQ(-30, b->outflow[9]) << "the consumption run's half hour";
  EXPECT_EQ(-6, b->outflow[12]) << "the open order lot";
  // The stock holds the whole run up to each bucket's end.
  EXPECT_EQ((std::vector<double>{80, 170, 230, 230, 224}), FlowStock(m, "B", 8, 13));
  // Grouped, the flows add up like the stock.
  QVStockFlowSettings s = FlowDay();
  s.nKey = 2;
  m.Build(src, s);
  ASSERT_TRUE(m.CheckInvariants());
  const CQStockFlowObj* g = FlowRow(m, "G");
  ASSERT_TRUE(g != nullptr);
  EXPECT_EQ(-30, g->outflow[5]);
  EXPECT_EQ(4, g->inflow[5]);
  EXPECT_EQ(5400, g->runSeconds[9]) << "an hour of production and half an hour of consumption";
  EXPECT_EQ(120, g->inflow[9]);
  EXPECT_EQ(-30, g->outflow[9]);
}

TEST(StockFlowModel, BucketsOfTimesAndTheExportedRange) {
  stockfx::Plan p;
  p.Item("A");
  p.Row("T", "T", "A", stockfx::At(2024, 5, 15, 1), 1);
  const QVStockSource src = p.Src();
  CQStockFlowModel m;
  m.Build(src, FlowDay());
  const struct {
    QVGanttTime t;
    int bucket;
  } cases[] = {{stockfx::At(2024, 5, 14, 22), 0}, {stockfx::At(2024, 5, 15), 0},      {stockfx::At(2024, 5, 15, 0, 0, 1), 0},
               {stockfx::At(2024, 5, 15, 1), 0},  {stockfx::At(2024, 5, 15, 1, 0, 1), 1}, {stockfx::At(2024, 5, 16), 23},
               {stockfx::At(2024, 5, 16, 0, 0, 1), 24}};
  for (const auto& c : cases) EXPECT_EQ(c.bucket, m.BucketOf(c.t)) << c.t;
  // A shown period starting at 05:00 exports from the bucket one column before: 03:00-04:00.
  int a = -1, b = -1;
  m.BucketIndex(stockfx::At(2024, 5, 15, 5) - 3600, stockfx::At(2024, 5, 15, 5) + 3600 * 3, a, b);
  EXPECT_EQ(3, a);
  EXPECT_EQ(8, b);
  m.BucketIndex(stockfx::At(2024, 5, 14), stockfx::At(2024, 5, 14, 12), a, b);
  EXPECT_EQ(0, b) << "an end at or before the origin exports nothing";
}

// The open order lots of an item leave its stock once, however many plan rows it has; a lot
// that is not enabled, an item marked "Y" in RESERVE4 and an item without a master keep theirs.
TEST(StockFlowModel, OpenOrderLotsCountOncePerItem) {
  stockfx::Plan p;
  p.Item("A");
  _item& kept = p.Item("K");
  stockfx::Put(kept.RESERVE4, "Y");
  for (int h : {1, 2, 3}) p.Row("I", "T", "A", stockfx::At(2024, 5, 15, h), 10);
  p.Row("I", "T", "K", stockfx::At(2024, 5, 15, 1), 10);
  p.Row("I", "T", "N", stockfx::At(2024, 5, 15, 1), 10);
  p.Lot("L1", "A", 4, stockfx::At(2024, 5, 15, 6));
  p.Lot("L2", "A", 100, stockfx::At(2024, 5, 15, 6), "N");
  p.Lot("L3", "K", 4, stockfx::At(2024, 5, 15, 6));
  p.Lot("L4", "N", 4, stockfx::At(2024, 5, 15, 6));
  const QVStockSource src = p.Src();
  CQStockFlowModel m;
  m.Build(src, FlowDay());
  ASSERT_TRUE(m.CheckInvariants());
  EXPECT_EQ((std::vector<double>{30, 26, 26}), FlowStock(m, "A", 4, 7));
  EXPECT_EQ((std::vector<double>{10, 10}), FlowStock(m, "K", 5, 7));
  EXPECT_EQ((std::vector<double>{10, 10}), FlowStock(m, "N", 5, 7));
  EXPECT_EQ(nullptr, FlowRow(m, "N")->pItem) << "an item without a master keeps its row";
  QVStockFlowSettings s = FlowDay();
  s.bOrderQty = FALSE;
  m.Build(src, s);
  EXPECT_EQ((std::vector<double>{30, 30}), FlowStock(m, "A", 5, 7));
}

TEST(StockFlowModel, GroupsNarrowingAndFilters) {
  stockfx::Plan p;
  p.Item("A1", "", "G");
  p.Item("A2", "", "G");
  p.Item("B1", "", "H");
  p.Row("I", "T", "A1", stockfx::At(2024, 5, 15, 1), 1, 0, "J1");
  p.Row("I", "T", "A2", stockfx::At(2024, 5, 15, 1), 2, 0, "J2");
  p.Row("I", "T", "B1", stockfx::At(2024, 5, 15, 1), 4, 0, "J3");
  p.Row("I", "T", "X", stockfx::At(2024, 5, 15, 1), 8, 0, "J4");
  const QVStockSource src = p.Src();
  CQStockFlowModel m;
  QVStockFlowSettings s = FlowDay();
  s.nKey = 2;
  m.Build(src, s);
  ASSERT_TRUE(m.CheckInvariants());
  ASSERT_EQ(2u, m.Rows().size()) << "the item without a master has no group: no row";
  EXPECT_EQ((std::vector<double>{3}), FlowStock(m, "G", 2, 3));
  EXPECT_EQ((std::vector<double>{4}), FlowStock(m, "H", 2, 3));
  s.nKey = 3;
  m.Build(src, s);
  EXPECT_TRUE(m.Rows().empty()) << "another key kind makes no row";
  s.nKey = 1;
  m.Build(src, s);
  QVStockFlowColumns cols;
  // Numeric fields (the defect rate, a numeric spec value) read right-aligned.
  cols.nSel[1] = 2;   // %INM
  cols.nSel[2] = 3;   // %IFM
  cols.nSel[3] = 20;  // %IN1
  m.FillTexts(src, cols);
  EXPECT_EQ((std::vector<int>{0, 0, 3, 3, 0}),
            (std::vector<int>{m.ColumnAlign(0), m.ColumnAlign(1), m.ColumnAlign(2), m.ColumnAlign(3), m.ColumnAlign(4)}));
  cols = QVStockFlowColumns();
  m.FillTexts(src, cols);
  EXPECT_EQ(0, m.ColumnAlign(2));
  // The default second column is the item code (GR_STOCKFCLMNMSEL2 = 1, "%ICD"), on every
  // row, also one whose item has no master.
  for (const char* key : {"A1", "B1", "X"}) {
    ASSERT_NE(FlowRow(m, key), nullptr) << key;
    EXPECT_STREQ(key, FlowRow(m, key)->strText[1]) << key;
  }
  ASSERT_EQ(4u, m.Rows().size());
  CStringArray jobs;
  jobs.Add("J2");
  jobs.Add("J4");
  m.Narrow(src, jobs);
  ASSERT_TRUE(m.CheckInvariants());
  std::string shown;
  for (const auto& r : m.Rows())
    if (r->bShown) shown += std::string(r->strKey) + " ";
  EXPECT_EQ("A2 X ", shown);
  m.ClearNarrowing();
  EXPECT_FALSE(m.IsNarrowed());
  for (const auto& r : m.Rows()) EXPECT_TRUE(r->bShown) << (LPCSTR)r->strKey;
  // A filter that matches no item hides every row.
  cols.strFind[0] = "Z%";
  m.FillTexts(src, cols);
  for (const auto& r : m.Rows()) EXPECT_FALSE(r->bShown) << (LPCSTR)r->strKey;
  cols.strFind[0] = "A%";
  m.FillTexts(src, cols);
  EXPECT_TRUE(FlowRow(m, "A1")->bShown);
  EXPECT_FALSE(FlowRow(m, "B1")->bShown);
}

// The CSV text: zeros empty unless the zero setting begins with "1", fields with a comma, a
// quote or a line break quoted, others bare.
TEST(StockFlowModel, CsvTextQuotesOnlyWhatNeedsIt) {
  stockfx::Plan p;
  p.Item("A,1", "Nut \"M6\"");
  p.Item("B");
  p.Row("I", "T", "A,1", stockfx::At(2024, 5, 15, 1, 30), 1.5);
  p.Row("I", "T", "B", stockfx::At(2024, 5, 15, 2, 30), 2);
  const QVStockSource src = p.Src();
  CQStockFlowModel m;
  m.Build(src, FlowDay());
  QVStockFlowColumns cols;
  cols.nSel[1] = 2;
  m.FillTexts(src, cols);
  const CString titles[5] = {"品目ｺｰﾄﾞ", "品目名", "", "", ""};
  const int nSel[5] = {1, 2, 0, 0, 0};
  const std::vector<int> rows = {1, 0};
  EXPECT_EQ(std::string("在庫データ\r\n品目ｺｰﾄﾞ,品目名,2024/05/15 01:00,2024/05/15 02:00\r\n"
                        "B,,,2.00\r\n\"A,1\",\"Nut \"\"M6\"\"\",1.50,1.50\r\n"),
            std::string(m.CsvText("在庫データ", titles, nSel, rows, 1, 3, ' ')));
  EXPECT_EQ(std::string("在庫データ\r\n品目ｺｰﾄﾞ,品目名,2024/05/15 01:00\r\nB,,0.00\r\n"),
            std::string(m.CsvText("在庫データ", titles, nSel, {1}, 1, 2, '1')));
  EXPECT_EQ(std::string("0.0"), std::string(CQStockFlowModel::CellText(4e-6, 1)));
  EXPECT_EQ(std::string("-3.25"), std::string(CQStockFlowModel::CellText(-3.25, 2)));
}
