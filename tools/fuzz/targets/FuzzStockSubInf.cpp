// Target "stocksubinf": pegging-link rows as the database hands them to the MRP. The input is
// cut into 104-byte STOCKSUBINF rows (at most 32); every row's lot is made a kept lot of the
// run, so that all of them are reloaded as previous links and booked again against a small
// stock plan of their item. Texts without their zero, unreadable link times and impossible
// quantities must be taken without a crash; each link makes at most one dummy movement, and
// a dummy movement never carries a negative or non-finite quantity.
#include "QvFuzz.h"

#include <math.h>
#include <string.h>

#include <memory>
#include <string>

#include "FakeHost.h"
#include "VelkMrp.h"

namespace {

const size_t kRowBytes = sizeof(_stocksubinf);
const int kMaxRows = 32;

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  const char* kinds[] = {"I", "O", "S", "P"};
  for (int k = 0; k < 4; ++k) {
    _stocksubinf r = {};
    FhSetText(r.ITEMCODE, sizeof r.ITEMCODE, "INT");
    FhSetText(r.LOTCODE, sizeof r.LOTCODE, k % 2 ? "L1" : "L2");
    r.LOTNUMBER = 1;
    r.PROCESSORDER = 1;
    FhSetText(r.SUBKIND, sizeof r.SUBKIND, kinds[k]);
    r.SUBQTY = k % 2 ? 8 : -10;
    r.AFTERQTY = 40;
    FhSetText(r.RESERVE1, sizeof r.RESERVE1, "20240110");
    FhSetText(r.RESERVE2, sizeof r.RESERVE2, "120000");
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&r);
    QvFuzzBytes one(p, p + kRowBytes);
    seeds.push_back(one);
    one.insert(one.end(), p, p + kRowBytes);
    seeds.push_back(one);
  }
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  CFakeHost host;
  std::vector<_stocksubinf> rows;
  for (size_t at = 0; at + kRowBytes <= n && rows.size() < (size_t)kMaxRows; at += kRowBytes) {
    _stocksubinf r;
    memcpy(&r, d + at, kRowBytes);
    rows.push_back(r);
  }
  for (const _stocksubinf& r : rows) {
    host.Add(r);
    _lot lot = {};
    memcpy(lot.LOTCODE, r.LOTCODE, sizeof lot.LOTCODE);
    lot.LOTCODE[sizeof lot.LOTCODE - 1] = '\0';
    lot.LOTNUMBER = r.LOTNUMBER;
    host.Add(lot);
  }
  std::unique_ptr<CVelkMrp> mrp(new CVelkMrp(host.Master(), host.Plan()));
  mrp->m_bLog = 0;
  for (int i = 0; i < host.Count<_lot>(); i++) {
    _lot& lot = host.Rows<_lot>()[i];
    mrp->m_mapNewLot[CVelkMrp::LotKey(lot.LOTCODE, lot.LOTNUMBER)] = &lot;
    mrp->m_mapLotMark.insert(std::string(lot.LOTCODE) + "$RESULT");
  }
  mrp->LoadPreviousLinks();
  size_t links = 0;
  for (const auto& it : mrp->m_mapPrevLinks) {
    links += it.second.size();
    // A stock plan of the item: a stock taking, a receipt and an issue around the seed's time.
    _item item = {};
    item.SAFTYSTOCK = 3;
    const __time64_t t = 1704855600;  // 2024/01/10 12:00 in Tokyo
    CVelkMrp::CStockList plan;
    const char* types[] = {"T", "I", "O"};
    const double qtys[] = {5, 4, -6};
    for (int k = 0; k < 3; ++k) {
      _itemplan p = {};
      FhSetText(p.TYPE, sizeof p.TYPE, types[k]);
      FhSetText(p.STATUS, sizeof p.STATUS, "T");
      FhSetText(p.ITEMCODE, sizeof p.ITEMCODE, it.first.c_str());
      p.ITEMDATETIME = t - 3600 + k * 3600;
      p.RESQTY = qtys[k];
      plan.emplace_back(p, &item, (_job*)NULL);
    }
    mrp->ReapplyReceiptLinks(plan);
    mrp->ReapplyIssueLinks(plan);
    mrp->ReserveSafetyStock(plan);
  }
  if (mrp->m_lstDummyStock.size() > links) {
    why = "more dummy movements than links";
    return QVFUZZ_FAILED;
  }
  for (const _storehouse& s : mrp->m_lstDummyStock)
    if (!(s.QTY > 0.0) || !std::isfinite(s.QTY)) {
      why = "a dummy movement without a positive finite quantity";
      return QVFUZZ_FAILED;
    }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(stocksubinf, "stocksubinf", nullptr, Seeds, Run);
