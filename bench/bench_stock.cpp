// Benchmark of the stock views' builds without a window: generated ITEMPLAN tables of 12 rows
// per item (a set point, receipts, shipments, production and consumption runs) with open order
// lots. Prints the stock flow refresh per plan row plus row-bucket cell at 5,760 rows x 144
// hourly buckets and 57,600 x 1,440; the CSV text per cell at 500 x 100 and 5,000 x 1,000
// cells; the stock graph's curves and texts per plan row at 480 and 4,800 items. Never fails
// on a time.
#include <windows.h>

#include <chrono>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "CQStockFlowModel.h"
#include "CQStockGraphModel.h"

namespace {
typedef std::chrono::steady_clock Clock;
double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Taking the field as an array reference lets the compiler deduce N, so the copy limit follows the
// record's own field size. Text longer than N - 1 bytes is cut there.
template <size_t N>
void BenchPut(char (&field)[N], const char* psz) {
  // Zeroing the whole field first supplies the terminator, since the copy below never writes the
  // last byte.
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

// A generated plan: nItems items over nHours hours from tStart.
struct StockPlan {
  // Src hands out raw pointers into these vectors and maps, so the plan must outlive the source,
  // and after another Make a new source is needed.
  std::vector<_item> items;
  std::vector<_itemplan> rows;
  std::vector<_lot> lots;
  std::vector<_order> orders;
  CMapStringToPtr mItems, mOrders, mJobs;
  void Make(int nItems, int nHours, __time64_t tStart) {
    items.assign(static_cast<size_t>(nItems), _item());
    rows.clear();
    lots.assign(static_cast<size_t>(nItems), _lot());
    orders.assign(static_cast<size_t>(nItems), _order());
    const long long span = 3600LL * nHours;
    for (int i = 0; i < nItems; ++i) {
      char code[32];
      snprintf(code, sizeof code, "ITEM%05d", i);
      BenchPut(items[i].ITEMCODE, code);
      BenchPut(items[i].ITEMNAME, "name");
      items[i].SAFTYSTOCK = 10;
      // Offsets wrap at the span, so no row falls outside the generated hours. With 144 hours the
      // span is 518,400 s; item 60 has o = 475,140, and its first shipment at o + 103,680 =
      // 578,820 wraps to 60,420 s after tStart. Rows are therefore appended out of time order.
      auto row = [&](const char* type, const char* status, long long off, double qty, const char* job) {
        _itemplan r = {};
        BenchPut(r.TYPE, type);
        BenchPut(r.STATUS, status);
        BenchPut(r.ITEMCODE, code);
        BenchPut(r.JOBCODE, job);
        r.ITEMDATETIME = tStart + off % span;
        r.RESQTY = qty;
        // This is the row's own signed quantity, not a running total.
        r.TOTALQTY = qty;
        rows.push_back(r);
      };
      char j1[32], j2[32];
      snprintf(j1, sizeof j1, "J%05dA", i);
      snprintf(j2, sizeof j2, "J%05dB", i);
      // Staggers the items by 7,919 s each, so their rows spread over the buckets instead of
      // piling up in the same ones.
      const long long o = (i * 7919LL) % span;
      // The set point ignores the stagger: it sits exactly at tStart for every item.
      row("T", "T", 0, 100, "");
      row("I", "T", o + 600, 20, "");
      row("O", "T", o + span / 5, -15, "");
      // Runs are S and E pairs sharing a job code. This pair and the C pair carry their quantity
      // on the S row, while the last P pair has 0 at S and 40 at E.
      row("P", "S", o + span / 4, 2, j1);
      row("P", "E", o + span / 4 + span / 10, 0, j1);
      row("C", "S", o + span / 3, -1, j2);
      row("C", "E", o + span / 3 + span / 8, 0, j2);
      row("I", "T", o + span / 2, 30, "");
      row("O", "T", o + span * 3 / 5, -25, "");
      row("P", "S", o + span * 2 / 3, 0, j2);
      row("P", "E", o + span * 2 / 3 + 3600, 40, j2);
      row("O", "T", o + span * 4 / 5, -5, "");
      char lot[32];
      snprintf(lot, sizeof lot, "L%05d", i);
      BenchPut(lots[i].LOTCODE, lot);
      lots[i].LOTNUMBER = 1;
      lots[i].QTY = 3;
      lots[i].EST = tStart + (o + span / 2) % span;
      BenchPut(lots[i].ENABLEDLOT, "Y");
      // The order repeats the lot's code, which is its key in mOrders, and so links the lot to its
      // item.
      BenchPut(orders[i].LOTCODE, lot);
      BenchPut(orders[i].ITEMCODE, code);
    }
  }
  QVStockSource Src() {
    // Emptying the maps first drops pointers left from an earlier Make.
    mItems.RemoveAll();
    mOrders.RemoveAll();
    for (_item& r : items) mItems.SetAt(r.ITEMCODE, &r);
    for (_order& r : orders) mOrders.SetAt(r.LOTCODE, &r);
    QVStockSource s;
    s.pRows = rows.data();
    s.nRows = static_cast<int>(rows.size());
    s.pLots = lots.data();
    s.nLots = static_cast<int>(lots.size());
    s.pItems = &mItems;
    s.pOrders = &mOrders;
    // Passed empty, although the run rows carry job codes.
    s.pJobs = &mJobs;
    s.tables.item = {items.data(), static_cast<int>(items.size())};
    s.tables.lot = {lots.data(), static_cast<int>(lots.size())};
    return s;
  }
};

const __time64_t kStart = 1715698800;  // 2024-05-15 00:00 JST

QVStockFlowSettings FlowSettings(int nHours) {
  QVStockFlowSettings s;
  s.tmDispStart = kStart;
  // The end is the last second of the last hour, so 144 hours end at kStart + 518,399.
  s.tmDispEnd = kStart + 3600LL * nHours - 1;
  s.nLowUnit = QVGANTT_LOW_HOUR;
  return s;
}
}  // namespace

int main() {
  printf("stock flow refresh\n%8s %8s %8s %12s %12s %16s\n", "rows", "items", "buckets", "cells", "ms", "ns/(row+cell)");
  const struct {
    int nItems, nHours;
  } flows[] = {{480, 144}, {4800, 1440}};
  for (const auto& f : flows) {
    StockPlan plan;
    plan.Make(f.nItems, f.nHours, kStart);
    const QVStockSource src = plan.Src();
    CQStockFlowModel m;
    QVStockFlowColumns cols;
    m.Build(src, FlowSettings(f.nHours));  // warm-up
    const int kRuns = f.nItems >= 4800 ? 2 : 10;
    Clock::time_point t0 = Clock::now();
    for (int i = 0; i < kRuns; ++i) {
      m.Build(src, FlowSettings(f.nHours));
      m.FillTexts(src, cols);
    }
    // A mean over the runs, not a median, so one slow run shifts the figure.
    const double ms = MsSince(t0) / kRuns;
    const double cells = static_cast<double>(m.Rows().size()) * m.BucketCount();
    // For example, 10 ms over 5,760 plan rows and 69,120 cells gives 10,000,000 / 74,880 = 133.55
    // ns.
    printf("%8zu %8d %8d %12.0f %12.2f %16.2f\n", plan.rows.size(), f.nItems, m.BucketCount(), cells, ms,
           ms * 1e6 / (plan.rows.size() + cells));
  }
  printf("\nstock flow CSV\n%8s %8s %12s %12s %12s\n", "rows", "buckets", "cells", "ms", "ns/cell");
  const struct {
    int nItems, nHours;
  } csvs[] = {{500, 100}, {5000, 1000}};
  for (const auto& c : csvs) {
    StockPlan plan;
    plan.Make(c.nItems, c.nHours, kStart);
    const QVStockSource src = plan.Src();
    CQStockFlowModel m;
    m.Build(src, FlowSettings(c.nHours));
    QVStockFlowColumns cols;
    // Building and text filling stay outside the clock, so only CsvText is timed.
    m.FillTexts(src, cols);
    std::vector<int> rows;
    // Selects every model row, in model order.
    for (size_t i = 0; i < m.Rows().size(); ++i) rows.push_back(static_cast<int>(i));
    const CString titles[5] = {"品目ｺｰﾄﾞ", "", "", "", ""};
    const int nSel[5] = {1, 0, 0, 0, 0};
    const int kRuns = c.nItems >= 5000 ? 2 : 10;
    size_t nBytes = 0;
    Clock::time_point t0 = Clock::now();
    // Summing the lengths uses each result and gives the bytes per run printed below.
    for (int i = 0; i < kRuns; ++i) nBytes += m.CsvText("在庫データ", titles, nSel, rows, 0, m.BucketCount(), ' ').GetLength();
    const double ms = MsSince(t0) / kRuns;
    const double cells = static_cast<double>(rows.size()) * m.BucketCount();
    printf("%8zu %8d %12.0f %12.2f %12.2f   (%zu bytes)\n", rows.size(), m.BucketCount(), cells, ms, ms * 1e6 / cells,
           nBytes / kRuns);
  }
  printf("\nstock graph curves and texts\n%8s %8s %12s %14s\n", "items", "rows", "ms", "ns/plan row");
  for (int nItems : {480, 4800}) {
    StockPlan plan;
    // Both sizes span 1,440 hours, so only the item count changes: 5,760 and 57,600 plan rows.
    plan.Make(nItems, 1440, kStart);
    const QVStockSource src = plan.Src();
    QVStockGraphColumns cols;
    CQStockGraphModel m;
    m.BuildCurves(src, cols);  // warm-up
    const int kRuns = nItems >= 4800 ? 3 : 10;
    Clock::time_point t0 = Clock::now();
    for (int i = 0; i < kRuns; ++i) m.BuildCurves(src, cols);
    const double ms = MsSince(t0) / kRuns;
    printf("%8d %8zu %12.2f %14.2f\n", nItems, plan.rows.size(), ms, ms * 1e6 / plan.rows.size());
  }
  return 0;
}
