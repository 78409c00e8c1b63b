// VelkStockDemand.cpp - demand orders that bring the projected stock of the items flagged for
// it up to their safety stock at due dates inside the planning period (every n days, on the
// first of every month, or on one weekday every week).
// The orders of a run are added together: when a lot code cannot be found or ORDER cannot
// grow, none is added and the run answers -1.
#include "VelkEditFrame.h"
#include "VelkCalendar.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <math.h>
#include <stdio.h>
#include <time.h>
#include <map>

namespace {
// Written to COMMENTS of each order made here, and used by the next run to recognise them.
const char kDemand[] = "Demand";

// Rounds toward zero: 47 hours are one day.
long long WholeDays(__time64_t a, __time64_t b) { return (b - a) / kEditDay; }

// Counts calendar days in local time, so the clock time stays the same across a daylight saving
// change. _mktime64 carries an overflowing day on: January 31 plus 1 becomes day 32, which is
// February 1.
__time64_t AddDays(__time64_t t, long long n) {
  struct tm v;
  if (_localtime64_s(&v, &t) != 0) return t + n * kEditDay;
  v.tm_mday += (int)n;
  v.tm_isdst = -1;
  return _mktime64(&v);
}

// The due dates of one kind; empty for a kind outside 0-8.
std::vector<__time64_t> DueDates(const CAssignParam& p, int k, int nBucketSecs) {
  const __time64_t start = p.m_tPeriodStart, end = p.m_tPeriodEnd;
  std::vector<__time64_t> out;
  // Adds a date and tells whether to go on. With the cap, a date at or past the period end is
  // entered as the end itself and closes the list.
  auto push = [&](__time64_t t, bool bCap) {
    if (bCap && t >= end) {
      out.push_back(end);
      return false;
    }
    out.push_back(t);
    return true;
  };
  // A bucket start of 23400 seconds gives 6 hours, 30 minutes and 0 seconds.
  const int h = nBucketSecs / 3600, m = nBucketSecs / 60 % 60, s = nBucketSecs % 60;
  if (k == 0) {
    __time64_t base = p.m_tDemandStartDate;
    const int n = p.m_nDemandDaySpan;
    // A start date before the period moves forward in whole steps of n, which keeps its rhythm.
    // With n = 3 and 10 days in between it moves 9 days, to one day before the period.
    if (base < start) base = n > 0 ? AddDays(base, WholeDays(base, start) / n * n) : start;
    if (n <= 0) {
      push(base, true);
      return out;
    }
    // The 2 covers the first date and the one that reaches the end: 10 days with n = 3 allow 5
    // dates, at 0, 3, 6, 9 and 12 days, the last entered as the end.
    const long long count = WholeDays(base, end) / n + 2;
    if (count <= 0) return {end};
    for (long long j = 0; j < count && push(AddDays(base, j * n), true); j++) {
    }
  } else if (k == 1) {
    struct tm v;
    if (_localtime64_s(&v, &start) != 0) return {end};
    v.tm_mday = 1;
    // First day of the month after the period start; in December the month becomes 12, which
    // _mktime64 turns into January of the next year.
    v.tm_mon += 1;
    v.tm_hour = h;
    v.tm_min = m;
    v.tm_sec = s;
    v.tm_isdst = -1;
    // Copied before _mktime64 normalises v, so that each later month is counted from the same
    // fields.
    const struct tm first = v;
    const __time64_t t0 = _mktime64(&v);
    // Divided by the shortest month, so the count is not too small; the cap normally ends the loop
    // earlier.
    const long long count = std::max<long long>(1, WholeDays(t0, end) / 28 + 2);
    for (long long j = 0; j < count; j++) {
      struct tm x = first;
      x.tm_mon += (int)j;
      x.tm_isdst = -1;
      if (!push(_mktime64(&x), j > 0)) break;
    }
  } else if (k >= 2 && k <= 8) {
    struct tm v;
    if (_localtime64_s(&v, &start) != 0) return {end};
    // Kinds 2 to 8 are Monday to Sunday. The first date lies 1 to 7 days after the start: from a
    // Saturday, kind 2 gives 2 - 7 = -5, so 2 days; from a Monday it gives 0, so 7.
    int diff = k - (v.tm_wday + 1);
    if (diff <= 0) diff += 7;
    const __time64_t t0 = VelkLocalTime::OnDate(start, diff, h, m, s);
    const long long count = std::max<long long>(1, WholeDays(t0, end) / 7 + 2);
    for (long long j = 0; j < count && push(AddDays(t0, 7 * j), true); j++) {
    }
  }
  return out;
}

// The projected stock at a time from the item's plan rows in table order.
double StockAt(const std::vector<const _itemplan*>& rows, __time64_t t) {
  if (rows.empty()) return 0;
  if (rows.size() == 1) return rows[0]->TOTALQTY;
  // Searches backwards for the latest row not after t. It stops at row 1, so with several rows the
  // first is not read, and a time before row 1 gets the quantity of row 1.
  for (size_t i = rows.size() - 1; i >= 1; i--)
    if (rows[i]->ITEMDATETIME <= t) return rows[i]->TOTALQTY;
  return rows[1]->TOTALQTY;
}

// Lot codes of the run: a prefix and a number of d digits, skipping codes the ORDER table held
// when the run began.
struct CLotCodes {
  std::string prefix = "ZDemand";
  int nDigits = 4;
  long long nNext = 1;
  std::set<std::string> taken;
  void Restart() {
    prefix = "ZDemand";
    nDigits = 4;
    nNext = 1;
  }
  // The number is padded to nDigits but may outgrow it: 4 digits and 1 give "ZDemand0001", and
  // 10000 takes five places.
  std::string Text() const {
    char buf[32];
    snprintf(buf, sizeof buf, "%0*lld", nDigits, nNext);
    return prefix + buf;
  }
  // The next free code; empty after 10001 candidates in vain.
  std::string Next() {
    for (int n = 0; n < 10001; n++) {
      // Codes are limited to 16 characters; beyond that the numbering starts over with the default
      // prefix.
      if (Text().size() > 16) Restart();
      std::string c = Text();
      if (taken.count(c) == 0) return c;
      nNext++;
    }
    return std::string();
  }
};

struct CDemandRun {
  CVelkPlan& plan;
  const CAssignParam& p;
  CLotCodes codes;
  std::vector<_order> orders;
  std::vector<__time64_t> dues;  // the due date (without offset) of each order, for the log
  // Set when the codes run out; the caller then drops all collected orders.
  bool bFailed = false;

  // One demand order at due date i; its quantity, or -1 when no lot code was left.
  double Create(const std::vector<__time64_t>& dates, size_t i, double dQty, const _item& item) {
    const std::string code = codes.Next();
    if (code.empty()) {
      plan.WriteLog("Fail Generating LotCode.");
      bFailed = true;
      return -1;
    }
    // Next() does not use up the code it returns, and taken holds only earlier orders, so this
    // step keeps the next order from getting the same code.
    codes.nNext++;
    _order o;
    memset(&o, 0, sizeof o);
    VelkCopyText(o.LOTCODE, sizeof o.LOTCODE, code.c_str());
    VelkCopyText(o.ITEMCODE, sizeof o.ITEMCODE, EDIT_TEXT(item.ITEMCODE).c_str());
    VelkCopyText(o.RESERVE1, sizeof o.RESERVE1, "*");
    double q = fabs(dQty);
    // Rounds up to whole multiples: with ROUNDQTY 10, 25 becomes 30. The small deduction keeps a
    // calculation remainder from costing a step, so 30.00001 stays 30 instead of 40.
    if (item.ROUNDQTY > 0) q = ceil(q / item.ROUNDQTY - 0.000005) * item.ROUNDQTY;
    o.QTY = q;
    o.ORDERDATETIME = _time64(NULL);
    // An order may start from the previous due date plus the offset, the first one from the period
    // start.
    o.SST = i == 0 ? p.m_tPeriodStart : AddDays(dates[i - 1], p.m_nDemandSDateOffset);
    o.EST = AddDays(dates[i], p.m_nDemandDDateOffset);
    // The sign of the quantity chooses the case: negative is a shortage, positive a refill to
    // safety stock. With a priority offset of 10 they get 40 and 510.
    const bool bDeficit = dQty < 0;
    VelkCopyText(o.LOTTYPE, sizeof o.LOTTYPE, bDeficit ? "F" : "B");
    o.LOTPRIORITY = bDeficit ? 50 - p.m_nDemandPrOffset : p.m_nDemandPrOffset + 500;
    // A fixed direction replaces the letter only; the priority still follows the case above.
    if (p.m_nDemandForward == 1) VelkCopyText(o.LOTTYPE, sizeof o.LOTTYPE, "F");
    if (p.m_nDemandForward == 2) VelkCopyText(o.LOTTYPE, sizeof o.LOTTYPE, "B");
    VelkCopyText(o.ENABLEDLOT, sizeof o.ENABLEDLOT, "Y");
    VelkCopyText(o.COMMENTS, sizeof o.COMMENTS, kDemand);
    orders.push_back(o);
    dues.push_back(dates[i]);
    return q;
  }

  // The orders of one item; false when the run must stop.
  bool Item(const _item& item, const std::vector<__time64_t>& dates, const std::vector<const _itemplan*>& rows) {
    const double T = item.SAFTYSTOCK > 0 ? item.SAFTYSTOCK : 0;
    const double last = rows.empty() ? 0 : rows.back()->TOTALQTY;
    // Quantity ordered for this item so far. The plan rows do not contain it, so it is added to
    // the stock at each date.
    double C = 0;
    for (size_t i = 0; i < dates.size(); i++) {
      // The item is finished once its last projected stock plus the new orders reaches the target,
      // whatever the dates in between show.
      if (C + last + 0.000005 > T) return true;
      const double W = StockAt(rows, dates[i]) + C, D = T - W;
      if (D <= 0) continue;
      if (W >= 0) {
        const double q = Create(dates, i, D, item);
        if (q < 0) return false;
        C += q;
        continue;
      }
      // Negative stock gets two orders, one for the shortage and one for the safety stock. With T
      // = 100, W = -40 and no rounding, F is 40, X is 0 and the second order is 100.
      const double F = Create(dates, i, W, item);
      if (F < 0) return false;
      C += F;
      if (T <= 0) continue;
      const double X = F + W;
      // Rounding of the first order alone can lift the stock above the target.
      if (X > T) continue;
      const double q = Create(dates, i, X <= 0 ? T : T - X, item);
      if (q < 0) return false;
      C += q;
    }
    return true;
  }
};
}  // namespace

// Collects the orders of all flagged items in memory and appends them to ORDER only at the end, so
// the earlier failures leave the table unchanged.
int CVelkPlan::CreateStockDemand() {
  const DWORD dwStart = GetTickCount();
  CEditFrame ef(*this, NULL);
  if (ef.Prepare() != 0) return -1;
  const CAssignParam& p = *m_pParam;
  const _order* ords = Rows<_order>();
  const int nOrders = Count<_order>();
  const _lot* lots = Rows<_lot>();
  const int nLots = Count<_lot>();
  std::set<std::pair<std::string, int> > lotKeys;
  for (int i = 0; i < nLots; i++) lotKeys.insert(std::make_pair(EDIT_TEXT(lots[i].LOTCODE), lots[i].LOTNUMBER));
  CDemandRun run{*this, p};
  std::string greatest;
  for (int i = 0; i < nOrders; i++) {
    const std::string code = EDIT_TEXT(ords[i].LOTCODE);
    // A demand order without a lot numbered 0 or 1 is not planned yet; its quantity would be
    // missing from the projected stock and be ordered a second time.
    if (EDIT_TEXT(ords[i].COMMENTS) == kDemand && lotKeys.count(std::make_pair(code, 0)) == 0 &&
        lotKeys.count(std::make_pair(code, 1)) == 0) {
      WriteLog("Unscheduled orders exist.[%s]", code.c_str());
      return -1;
    }
    run.codes.taken.insert(code);
    if (code > greatest) greatest = code;
  }
  size_t nDigits = 0;
  while (nDigits < greatest.size() && isdigit((unsigned char)greatest[greatest.size() - 1 - nDigits])) nDigits++;
  // New codes continue the greatest existing one: "PX0099" gives prefix "PX", 4 digits and next
  // number 100, so "PX0100". The limit of 18 digits keeps the number within long long.
  if (nDigits > 0 && nDigits < 19) {
    run.codes.prefix = greatest.substr(0, greatest.size() - nDigits);
    run.codes.nDigits = (int)nDigits;
    run.codes.nNext = atoll(greatest.substr(greatest.size() - nDigits).c_str()) + 1;
  }
  const int nBucket = VelkLocalTime::ParseClock(p.m_szTimeBucketDateSep);
  std::map<std::string, std::vector<const _itemplan*> > plans;
  // Pointers in table order, which StockAt relies on; ITEMPLAN must not change while they are
  // used.
  for (int i = 0, n = Count<_itemplan>(); i < n; i++) plans[EDIT_TEXT(Rows<_itemplan>()[i].ITEMCODE)].push_back(&Rows<_itemplan>()[i]);
  const _item* items = Rows<_item>();
  const int nItems = Count<_item>();
  SetProgress("", nItems, 0);
  const std::string group = p.m_szDemandGroup;
  for (int i = 0; i < nItems && !run.bFailed; i++) {
    const _item& it = items[i];
    const std::string settings = EDIT_TEXT(it.RESERVE4), code = EDIT_TEXT(it.ITEMCODE);
    // RESERVE4 holds the flag, the due date kind and then the group: "Y3AB" means kind 3 and group
    // "AB".
    const std::string itemGroup = settings.size() > 2 ? settings.substr(2) : std::string();
    if (settings.empty() || settings[0] != 'Y' || it.ITEMTYPE[0] == 'M' ||
        !(itemGroup.empty() || group.empty() || itemGroup == group))
      continue;
    SetProgressText(code.c_str(), i + 1);
    // Without a digit from 0 to 8 the general setting applies, so the range check below can fail
    // only for that setting.
    const int k = settings.size() > 1 && settings[1] >= '0' && settings[1] <= '8' ? settings[1] - '0' : p.m_nDemandSpan;
    if (k < 0 || k > 8) {
      WriteLog("Demand Date Selection Fail.[%d] [%s]", k, code.c_str());
      continue;
    }
    const std::vector<__time64_t> dates = DueDates(p, k, nBucket);
    auto pl = plans.find(code);
    if (!run.Item(it, dates, pl != plans.end() ? pl->second : std::vector<const _itemplan*>())) break;
  }
  SetProgressText("", nItems);
  if (run.bFailed) return -1;
  if (!run.orders.empty()) {
    _velkslot* s = Slot<_order>();
    const int nWanted = nOrders + (int)run.orders.size() + 2;
    // Growth may move the table, so the slot is fetched again and its room checked before anything
    // is copied.
    if (s == NULL || (nWanted > s->nCapacity && (RequestMasterTableGrowth("ORDER", nWanted) != 0 ||
                                                 (s = Slot<_order>()) == NULL || s->nCapacity < nWanted))) {
      WriteLog("Demand orders not added: ORDER could not grow to %d rows.", nWanted);
      return -1;
    }
    memcpy(static_cast<_order*>(s->pRecords) + s->nCount, run.orders.data(), run.orders.size() * sizeof(_order));
    s->nCount += (int)run.orders.size();
    s->nModified = 1;
    for (size_t i = 0; i < run.orders.size(); i++) {
      const _order& o = run.orders[i];
      WriteLog(LoadMessage(IDS_VELK_DEMAND_CREATED, 0), EDIT_TEXT(o.LOTCODE).c_str(), EDIT_TEXT(o.ITEMCODE).c_str(), o.QTY,
               (LPCSTR)CTime(run.dues[i]).Format("%c"), o.LOTPRIORITY);
    }
  }
  // The new rows were appended at the end, so ORDER is sorted again.
  SortOrders();
  WriteLog(LoadMessage(IDS_VELK_ELAPSED, 0), (double)(DWORD)(GetTickCount() - dwStart) / 1000.0);
  return 0;
}
