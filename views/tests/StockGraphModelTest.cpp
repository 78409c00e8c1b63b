// The stock graph model: the stock curve's points (one per time, the later value kept), the
// cumulative curves of receipts, shipments and runs drawn from their rates, the remainder of
// a consumption run, the blank item of an item without a master, the text columns and their
// filters, the value scale and the polyline of a curve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CQStockGraphModel.h"
#include "StockFixture.h"


namespace {

const CQStockGraphObj* GraphRow(const CQStockGraphModel& m, const char* item) {
  for (const auto& r : m.Rows())
    if (r->strItem == item) return r.get();
  return nullptr;
}

std::vector<double> Values(const std::vector<CQGraphData>& c) {
  std::vector<double> v;
  for (const CQGraphData& d : c) v.push_back(d.dValue);
  return v;
}

QVStockGraphColumns GraphColumns() {
  QVStockGraphColumns cols;
  for (int k = 0; k < 28; ++k) cols.strTitles[k].Format("t%d", k + 1);
  return cols;
}

}  // namespace

TEST(StockGraphModel, CurvesOfStockReceiptsShipmentsAndRuns) {
  stockfx::Plan p;
  p.Item("A", "Bolt");
  // Two rows at one time: one stock point with the later value.
  p.Row("I", "T", "A", stockfx::At(2024, 5, 15, 8), 10, 10);
  p.Row("O", "T", "A", stockfx::At(2024, 5, 15, 8), -4, 6);
  p.Row("I", "T", "A", stockfx::At(2024, 5, 15, 9), 5, 11);
  // Production at 1 per minute from 10:00 to 11:00, its end quantity 0: a rising line.
  p.Row("P", "S", "A", stockfx::At(2024, 5, 15, 10), 1, 11, "J1");
  p.Row("P", "E", "A", stockfx::At(2024, 5, 15, 11), 0, 71, "J1");
  // Consumption of -2 per minute from 12:00; its end takes back -1 only: the positive
  // remainder of the rate is dropped to 0.
  p.Row("C", "S", "A", stockfx::At(2024, 5, 15, 12), -2, 71, "J2");
  p.Row("C", "E", "A", stockfx::At(2024, 5, 15, 12, 30), 0, 11, "J3");
  p.Row("C", "S", "A", stockfx::At(2024, 5, 15, 13), -1, 11, "J3");
  p.Row("C", "E", "A", stockfx::At(2024, 5, 15, 14), 0, -49, "J3");
  p.Row("C", "E", "A", stockfx::At(2024, 5, 15, 15), 0, -49, "J3");
  const QVStockSource src = p.Src();
  CQStockGraphModel m;
  m.BuildCurves(src, GraphColumns());
  ASSERT_TRUE(m.CheckInvariants());
  const CQStockGraphObj* r = GraphRow(m, "A");
  ASSERT_NE(nullptr, r);
  EXPECT_EQ((std::vector<double>{6, 11, 71, 11, -49, -49}), Values(r->curve[QVSC_STOCK]));
  EXPECT_EQ(71, r->dHigh);
  EXPECT_EQ(-49, r->dLow);
  EXPECT_EQ(-49, r->dLast);
  EXPECT_EQ((std::vector<double>{10, 15}), Values(r->curve[QVSC_RECEIPTS]));
  EXPECT_EQ((std::vector<double>{-4}), Values(r->curve[QVSC_SHIPMENTS]));
  EXPECT_EQ(0, r->nProdStep);
  EXPECT_EQ(0, r->nConsStep);
  EXPECT_EQ((std::vector<double>{0, 60}), Values(r->curve[QVSC_PRODUCTION]));
  // 12:00 start (no point before: 0); 12:30 an end without a start of its job after 30 min
  // at -2 (-60), the rate stays; 13:00 start adds -60 more; 14:00 end at -3 adds -180, the
  // rate -3 - (-1) = -2; 15:00 end at -2 adds -120, the rate -2 - (-1) = -1.
  EXPECT_EQ((std::vector<double>{0, -60, -120, -300, -420}), Values(r->curve[QVSC_CONSUMPTION]));
  EXPECT_EQ(-1, r->dRate[1]);
}

TEST(StockGraphModel, AConsumptionRunsPositiveRemainderSetsTheRateToZero) {
  stockfx::Plan p;
  p.Item("A");
  p.Row("C", "E", "A", stockfx::At(2024, 5, 15, 7), 0, 0, "J0");  // draws the consumption as a line
  p.Row("C", "S", "A", stockfx::At(2024, 5, 15, 8), -1, 0, "J1");
  p.Row("C", "S", "A", stockfx::At(2024, 5, 15, 9), -5, 0, "J2");
  p.Row("C", "E", "A", stockfx::At(2024, 5, 15, 10), 0, 0, "J2");
  p.Row("C", "E", "A", stockfx::At(2024, 5, 15, 11), 0, 0, "J1");
  // J2 ends again: the rate 0 - (-5) would be +5, which a consumption rate never is.
  p.Row("C", "E", "A", stockfx::At(2024, 5, 15, 12), 0, 0, "J2");
  p.Row("C", "E", "A", stockfx::At(2024, 5, 15, 13), 0, 0, "J9");
  const QVStockSource src = p.Src();
  CQStockGraphModel m;
  m.BuildCurves(src, GraphColumns());
  const CQStockGraphObj* r = GraphRow(m, "A");
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(0.0, r->dRate[1]);
  EXPECT_EQ((std::vector<double>{0, 0, -60, -420, -480, -480, -480}), Values(r->curve[QVSC_CONSUMPTION]));
}

TEST(StockGraphModel, ItemsWithoutAMasterTextsAndFilters) {
  stockfx::Plan p;
  _item& a = p.Item("A1", "Bolt");
  a.DEFECTIVEPRODUCTRATE = 0.25;
  p.Row("I", "T", "A1", stockfx::At(2024, 5, 15, 8), 1, 1);
  p.Row("I", "T", "Z9", stockfx::At(2024, 5, 15, 8), 1, 1);
  const QVStockSource src = p.Src();
  CQStockGraphModel m;
  QVStockGraphColumns cols = GraphColumns();
  cols.nSel[2] = 3;
  cols.nSel[3] = 40;
  cols.strFormat[3] = "<%IKI>";
  m.BuildCurves(src, cols);
  ASSERT_TRUE(m.CheckInvariants());
  const CQStockGraphObj* z = GraphRow(m, "Z9");
  ASSERT_NE(nullptr, z);
  EXPECT_EQ(std::string("R"), std::string(z->pItem->ITEMTYPE)) << "a blank item of type R";
  EXPECT_EQ(std::string("Z9"), std::string(z->strText[0]));
  EXPECT_EQ(std::string("<R>"), std::string(z->strText[3]));
  EXPECT_EQ(std::string(""), std::string(z->strTitle[3])) << "a free format has no title";
  const CQStockGraphObj* r = GraphRow(m, "A1");
  EXPECT_EQ(std::string("Bolt"), std::string(r->strText[1]));
  EXPECT_EQ(std::string("t2"), std::string(r->strTitle[1]));
  EXPECT_EQ(std::string("0.25"), std::string(r->strText[2]));
  // A filter on the item code that matches nothing hides every row; one on the name hides the
  // rows whose name does not match.
  cols.strFind[0] = "Q%";
  m.BuildCurves(src, cols);
  for (const auto& row : m.Rows()) EXPECT_FALSE(row->bShown) << (LPCSTR)row->strItem;
  cols.strFind[0] = "";
  cols.strFind[1] = "Bo%";
  m.BuildCurves(src, cols);
  EXPECT_TRUE(GraphRow(m, "A1")->bShown);
  EXPECT_FALSE(GraphRow(m, "Z9")->bShown);
}

TEST(StockGraphModel, ScalesDivisionsAndPolylines) {
  const struct {
    double in, out;
  } round[] = {{7, 10}, {25, 30}, {100, 100}, {150, 200}, {0, 10}, {9.9, 10}, {10, 10}, {11, 20}, {1234, 2000}};
  for (const auto& c : round) EXPECT_EQ(c.out, CQStockGraphModel::RoundUpScale(c.in)) << c.in;
  EXPECT_EQ(2, CQStockGraphModel::Divisions(110));
  EXPECT_EQ(1, CQStockGraphModel::Divisions(40));
  EXPECT_EQ(2, CQStockGraphModel::Divisions(120));
  EXPECT_EQ(4, CQStockGraphModel::Divisions(210));
  // All curves hidden and no safety stock: a scale of 0 becomes 10.
  CQStockGraphObj row;
  _item item = {};
  row.pItem = &item;
  const int none[QVSC_COUNT] = {0, 0, 0, 0, 0};
  QVStockScale s = CQStockGraphModel::ScaleOf(row, none, FALSE, 110);
  EXPECT_EQ(10, s.dTop);
  EXPECT_EQ(2, s.nDivisions);
  EXPECT_EQ(10, s.dStep);
  EXPECT_EQ(20, s.dScale);
  item.SAFTYSTOCK = 140;
  row.curve[QVSC_STOCK] = {CQGraphData(1, 30)};
  row.dHigh = 30;
  row.dLow = -90;
  const int stock[QVSC_COUNT] = {1, 0, 0, 0, 0};
  s = CQStockGraphModel::ScaleOf(row, stock, TRUE, 110);
  EXPECT_EQ(200, s.dTop);
  EXPECT_EQ(100, s.dStep);
  // A polyline from the value before the span through the points to the span's end.
  const std::vector<CQGraphData> c = {CQGraphData(5, 1), CQGraphData(15, 2), CQGraphData(25, 3), CQGraphData(35, 4)};
  std::vector<CQGraphData> line = CQStockGraphModel::Polyline(c, 10, 30, FALSE);
  std::vector<std::pair<long long, double>> got;
  for (const CQGraphData& d : line) got.emplace_back(d.tm, d.dValue);
  EXPECT_EQ((std::vector<std::pair<long long, double>>{{10, 1}, {15, 2}, {25, 3}, {35, 4}, {30, 4}}), got);
  line = CQStockGraphModel::Polyline(c, 10, 20, TRUE);
  got.clear();
  for (const CQGraphData& d : line) got.emplace_back(d.tm, d.dValue);
  EXPECT_EQ((std::vector<std::pair<long long, double>>{{10, 1}, {15, 1}, {15, 2}, {25, 2}, {25, 3}, {20, 3}}), got);
}

// The value labels of a row: at the default row height each box straddles its line by 3
// pixels on the side towards the axis and clears "0.0"; on rows too tight for that the boxes
// move apart, and a box with no room left in the row is dropped, so no two shown boxes cover
// each other and none leaves the row.
TEST(StockGraphModel, ValueLabelsNeverCoverEachOther) {
  // Row 110 high from 0: the axis at 55, h = 100, two divisions 25 apart, text 16 high.
  const std::vector<QVStockLabelBox> b = CQStockGraphModel::LabelBoxes(55, 25, 2, 16, 0, 110);
  ASSERT_EQ(5u, b.size());
  EXPECT_EQ(46, b[0].top);  // "0.0" centred on the axis
  EXPECT_EQ(64, b[0].bottom);
  const struct {
    int k, side, top, bottom;
  } want[] = {{1, -1, 27, 45}, {2, -1, 2, 20}, {1, 1, 66, 84}, {2, 1, 91, 109}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(want[i].k, b[i + 1].nK);
    EXPECT_EQ(want[i].side, b[i + 1].nSide);
    EXPECT_EQ(want[i].top, b[i + 1].top) << i;
    EXPECT_EQ(want[i].bottom, b[i + 1].bottom) << i;
    EXPECT_TRUE(b[i + 1].bShown);
  }
  // Row heights and text heights where the spaced boxes would meet.
  for (int nHeight : {30, 50, 70, 90, 110, 150, 200, 400})
    for (int nText : {12, 16, 20, 28}) {
      const int h = nHeight - 10, yMid = 100 + nHeight / 2;
      const int n = CQStockGraphModel::Divisions(nHeight);
      const int nGap = static_cast<int>(h * 0.5 / n);
      const std::vector<QVStockLabelBox> boxes = CQStockGraphModel::LabelBoxes(yMid, nGap, n, nText, 100, 100 + nHeight);
      ASSERT_EQ(static_cast<size_t>(2 * n + 1), boxes.size());
      EXPECT_TRUE(boxes[0].bShown);
      for (size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i].bShown) continue;
        EXPECT_EQ(nText + 2, boxes[i].bottom - boxes[i].top);
        if (i > 0) {
          EXPECT_GE(boxes[i].top, 100) << nHeight << "/" << nText;
          EXPECT_LE(boxes[i].bottom, 100 + nHeight) << nHeight << "/" << nText;
        }
        for (size_t j = i + 1; j < boxes.size(); ++j) {
          if (!boxes[j].bShown) continue;
          EXPECT_TRUE(boxes[i].bottom <= boxes[j].top || boxes[j].bottom <= boxes[i].top)
              << nHeight << "/" << nText << ": boxes " << i << " and " << j;
        }
      }
    }
}
