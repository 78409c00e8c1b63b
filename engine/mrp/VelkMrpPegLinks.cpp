// VelkMrpPegLinks.cpp - pegging links: the reason of every quantity change of the intermediate
// stock allocation as a STOCKSUBINF row (merged per lot-process and kind), the links of kept
// lots reloaded from the previous run and booked again against the new stock entries, with a
// dummy receipt or issue where the stock they name is gone, and the safety-stock reservation.
#include "VelkMrp.h"
#include "AfxDateText.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <math.h>
#include <limits.h>
#include <stdlib.h>

namespace {
// Keeps the pegging links in memory between the STOCKSUBINF table and the stock allocation.
// LoadPreviousLinks needs m_mapNewLot from SaveLots and must read the table before
// SaveStockSubInfMap overwrites it; it puts the links of marked lots into m_mapNewLinks, to be
// saved again, and into m_mapPrevLinks, to be booked again. AddPeggingLink extends m_mapNewLinks,
// with m_mapLinkRow as the index for merging. The two Reapply methods and ReserveSafetyStock use
// up RESQTY in the same stock entries, and what the Reapply methods cannot place waits in
// m_lstDummyStock for MergeDummyStockRows.
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))


struct LinkMessage {
  char kind;
  const char* direction;  // null: any
  UINT nID;
};
const LinkMessage kLinkMessages[] = {
    {'I', "F-", IDS_VELK_QTY_DOWN_BY_RECEIPT_BEFORE}, {'I', "B-", IDS_VELK_QTY_DOWN_BY_RECEIPT_AFTER},
    {'O', "B+", IDS_VELK_QTY_UP_BY_ISSUE},            {'S', "F-", IDS_VELK_QTY_DOWN_BY_SAFETY_BEFORE},
    {'S', "B-", IDS_VELK_QTY_DOWN_BY_SAFETY_AFTER},   {'S', "F+", IDS_VELK_QTY_UP_BY_SAFETY_BEFORE},
    {'P', NULL, IDS_VELK_QTY_BY_PARENT},
};

// Only the first letter of the kind counts, and the first fitting table row wins: "I" with "B-"
// gives the second row, "P" fits with whatever direction, and "O" with "F+" fits nothing and gives
// 0.
UINT LinkMessageId(const char* pszKind, const char* pszDirection) {
  for (const LinkMessage& m : kLinkMessages)
    if (pszKind[0] == m.kind && (m.direction == NULL || strcmp(pszDirection, m.direction) == 0)) return m.nID;
  return 0;
}

// The \x01 separators keep neighbouring fields apart, so item "A1" with lot "2" differs from item
// "A" with lot "12". Direction and time are not part of the key, so links differing only in those
// share one row.
std::string LinkRowKey(const _stocksubinf& r) {
  char num[48];
  snprintf(num, sizeof num, "\x01%d\x01%d\x01%c", r.LOTNUMBER, r.PROCESSORDER, r.SUBKIND[0]);
  return VELK_FIELD(r, ITEMCODE) + "\x01" + VELK_FIELD(r, LOTCODE) + num;
}

// The digits of a fixed-position field; a position that is no digit makes the whole text
// unreadable (-1).
int Digits(const char* p, int nSize, int nPos, int nLen) {
  int v = 0;
  for (int i = nPos; i < nPos + nLen; i++) {
    // The size is tested before the byte is read, because a full field may have no terminator. In
    // "093000", position 2 and length 2 give 3 and then 30.
    if (i >= nSize || p[i] < '0' || p[i] > '9') return -1;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

// The link's time from RESERVE1 ("%Y%m%d") and RESERVE2 ("%H%M%S") as local time; 0 when the
// texts do not make a time.
__time64_t LinkTime(const _stocksubinf& r) {
  int y = Digits(r.RESERVE1, sizeof r.RESERVE1, 0, 4), mo = Digits(r.RESERVE1, sizeof r.RESERVE1, 4, 2);
  int d = Digits(r.RESERVE1, sizeof r.RESERVE1, 6, 2), h = Digits(r.RESERVE2, sizeof r.RESERVE2, 0, 2);
  int mi = Digits(r.RESERVE2, sizeof r.RESERVE2, 2, 2), s = Digits(r.RESERVE2, sizeof r.RESERVE2, 4, 2);
  // An unreadable part arrives as -1 and fails its lower bound here, so bad text and impossible
  // values both end as 0, which the Reapply methods skip.
  if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
    return 0;
  __time64_t t = AfxLocalTime64(y, mo, d, h, mi, s);
  return t < 0 ? 0 : t;
}

bool IsStockIn(const _itemplan& p) { return (p.TYPE[0] == 'I' || p.TYPE[0] == 'T') && p.TYPE[1] == '\0'; }

// The entry gives up quantity to a reservation of *pAmount.
void GiveUp(_itemplan& p, double* pAmount) {
  // An entry of 100 against an amount of 30 keeps 70 and settles the amount; an entry of 30
  // against 100 drops to 0 and leaves 70 to find. RESQTY must be positive, since a negative one
  // would raise the amount; callers test this first.
  if (p.RESQTY > *pAmount) {
    p.RESQTY -= *pAmount;
    *pAmount = 0.0;
  } else {
    *pAmount -= p.RESQTY;
    p.RESQTY = 0.0;
  }
}

// The quantity is positive for issues too, because MakeStockEntry applies the minus sign for type
// "O". The comment text is what IsDummy recognises when rows are collected without dummies.
_storehouse DummyRow(const char* pszItem, const char* pszType, __time64_t t, double dQty, const char* pszComments) {
  _storehouse row;
  memset(&row, 0, sizeof row);
  VelkCopyText(row.ITEMCODE, sizeof row.ITEMCODE, pszItem);
  VelkCopyText(row.TYPE, sizeof row.TYPE, pszType);
  row.SCHEDULEDATETIME = row.RESULTDATETIME = t;
  row.QTY = dQty;
  VelkCopyText(row.COMMENTS, sizeof row.COMMENTS, pszComments);
  return row;
}
}  // namespace

std::string CVelkMrp::LinkKeyOf(const _job& job) {
  return LinkKey(VELK_FIELD(job, LOTCODE).c_str(), job.LOTNUMBER, VELK_FIELD(job, PROCESSCODE).c_str(),
                 job.PROCESSORDER);
}

// LOTCODE "L1", lot number 2 and process order 10 give "L1$002$10".
std::string CVelkMrp::ProcessKey(const _job& job) {
  char num[48];
  snprintf(num, sizeof num, "$%03d$%d", job.LOTNUMBER, job.PROCESSORDER);
  return VELK_FIELD(job, LOTCODE) + num;
}

// Searches from the back for the latest stock level entry. The result 0 can also mean that there
// is none or that the list is empty, so callers check for an empty list and the whole list counts
// when no level exists.
size_t CVelkMrp::StockTakingPoint(const CStockList& entries) {
  for (size_t i = entries.size(); i-- > 0;)
    if (strcmp(entries[i].m_plan.TYPE, "T") == 0 && strcmp(entries[i].m_plan.STATUS, "T") == 0) return i;
  return 0;
}

int CVelkMrp::AddPeggingLink(const _job* pJob, const char* pszKind, const char* pszDirection, double dQty) {
  auto jobs = m_mapJobByLink.find(LinkKeyOf(*pJob));
  if (jobs == m_mapJobByLink.end()) return -1;
  double after = 0.0;
  // Sums QTY as it stands at the call, so a quantity change must already be in the jobs for
  // AFTERQTY to include it.
  for (const _job* j : jobs->second) after += j->QTY;
  std::string item = VELK_FIELD(*pJob, ITEMCODE), lot = VELK_FIELD(*pJob, LOTCODE);
  if (m_strStockSubInfCreate == "1") {
    UINT nID = LinkMessageId(pszKind ? pszKind : "", pszDirection ? pszDirection : "");
    if (nID == 0) {
      m_strMsg.Empty();
    } else {
      CString text = LoadMessage(nID, 3);
      // The loaded text serves as the format string, so its placeholders must match these six
      // arguments in type and order.
      m_strMsg.Format(text, item.c_str(), lot.c_str(), pJob->LOTNUMBER, pJob->PROCESSORDER, dQty, after);
    }
    WriteLogText(m_strMsg);
  }
  _stocksubinf row;
  memset(&row, 0, sizeof row);
  VelkCopyText(row.ITEMCODE, sizeof row.ITEMCODE, item.c_str());
  VelkCopyText(row.LOTCODE, sizeof row.LOTCODE, lot.c_str());
  row.LOTNUMBER = pJob->LOTNUMBER;
  row.PROCESSORDER = pJob->PROCESSORDER;
  VelkCopyText(row.SUBKIND, sizeof row.SUBKIND, pszKind ? pszKind : "");
  row.SUBQTY = dQty;
  row.AFTERQTY = after;
  struct tm tm = {};
  __time64_t end = pJob->JOBEND;
  // LinkTime reads these two texts back in the next run, so both layouts must change together. If
  // the conversion fails they stay empty, and the link is then not booked again.
  if (_localtime64_s(&tm, &end) == 0) {
    char text[32];
    strftime(text, sizeof text, "%Y%m%d", &tm);
    VelkCopyText(row.RESERVE1, sizeof row.RESERVE1, text);
    strftime(text, sizeof text, "%H%M%S", &tm);
    VelkCopyText(row.RESERVE2, sizeof row.RESERVE2, text);
  }
  std::vector<_stocksubinf>& list = m_mapNewLinks[item];
  std::string key = LinkRowKey(row);
  auto found = m_mapLinkRow.find(key);
  if (found != m_mapLinkRow.end() && found->second < list.size()) {
    // Quantities add up while AFTERQTY takes the latest value and the time of the first link
    // stays: -30 leaving 70, then -20 leaving 50, becomes one row with -50 and 50.
    list[found->second].SUBQTY += dQty;
    list[found->second].AFTERQTY = after;
  } else {
    m_mapLinkRow[key] = list.size();
    list.push_back(row);
  }
  return 0;
}

void CVelkMrp::LoadPreviousLinks() {
  ClearPeggingData();
  if (m_bBatchExtract) return;
  _stocksubinf* pRows = Rows<_stocksubinf>();
  for (int i = 0, n = Count<_stocksubinf>(); i < n; i++) {
    const _stocksubinf& r = pRows[i];
    std::string lot = VELK_FIELD(r, LOTCODE);
    if (!HasLotMark(lot.c_str(), "RESULT") && !HasLotMark(lot.c_str(), "JOB")) continue;
    if (m_mapNewLot.find(LotKey(lot.c_str(), r.LOTNUMBER)) == m_mapNewLot.end()) continue;
    std::string item = VELK_FIELD(r, ITEMCODE);
    std::vector<_stocksubinf>& list = m_mapNewLinks[item];
    m_mapLinkRow[LinkRowKey(r)] = list.size();
    list.push_back(r);
    m_mapPrevLinks[item].push_back(r);
  }
}

// The pointer leads into m_mapPrevLinks and is valid only until ClearPeggingData empties that map.
const std::vector<_stocksubinf>* CVelkMrp::FindPreviousLinks(const char* pszItem) const {
  auto it = m_mapPrevLinks.find(pszItem ? pszItem : "");
  return it != m_mapPrevLinks.end() ? &it->second : NULL;
}

int CVelkMrp::SaveStockSubInfMap(const CLinkMap& links) {
  size_t total = 0;
  for (const auto& it : links) total += it.second.size();
  if (total > (size_t)INT_MAX || GrowForRows<_stocksubinf>((int)total) != 0) return -1;
  _velkslot* s = Slot<_stocksubinf>();
  _stocksubinf* pRows = Rows<_stocksubinf>();
  int i = 0;
  for (const auto& it : links)
    for (const _stocksubinf& r : it.second) pRows[i++] = r;
  s->nCount = i;
  s->nModified = 1;
  return 0;
}

// m_mapLinkRow holds positions in the lists of m_mapNewLinks, so the two must be cleared together.
void CVelkMrp::ClearPeggingData() {
  m_mapNewLinks.clear();
  m_mapPrevLinks.clear();
  m_mapLinkRow.clear();
  m_lstDummyStock.clear();
}

// Leaves the links and dummy rows untouched. AddPeggingLink returns -1 afterwards until
// m_mapJobByLink is filled again.
int CVelkMrp::ClearStockWorkMaps() {
  m_mapStock.clear();
  m_mapJobByLink.clear();
  m_mapChildJobs.clear();
  m_mapJobInputs.clear();
  return 0;
}

// Takes the safety stock from the earliest receipts first, starting at the stock level: a safety
// stock of 50 against 30 and 40 leaves 0 and 20. A shortfall is dropped without a dummy row. The
// item is read from the last entry, so the list must belong to one item.
int CVelkMrp::ReserveSafetyStock(CStockList& entries) {
  if (entries.empty() || entries.back().m_pItem == NULL) return 0;
  double amount = entries.back().m_pItem->SAFTYSTOCK;
  for (size_t i = StockTakingPoint(entries); i < entries.size() && amount > 0.0; i++) {
    _itemplan& p = entries[i].m_plan;
    if (IsStockIn(p) && strcmp(p.STATUS, "T") == 0 && p.RESQTY > 0.0) GiveUp(p, &amount);
  }
  return 0;
}

int CVelkMrp::ReapplyReceiptLinks(CStockList& entries) {
  if (entries.empty()) return 0;
  const std::vector<_stocksubinf>* links = FindPreviousLinks(entries.back().m_plan.ITEMCODE);
  if (links == NULL) return 0;
  size_t stp = StockTakingPoint(entries);
  for (const _stocksubinf& link : *links) {
    if (link.SUBKIND[0] != 'I') continue;
    double m = fabs(link.SUBQTY);
    __time64_t t = LinkTime(link);
    if (t == 0 || !isfinite(m)) continue;  // a row without a time or a quantity books nothing
    // Walks back from the latest entry, so the receipts closest before the link's time are used
    // first. Entry stp is left out and tried last, without a test of its time.
    for (size_t i = entries.size(); i-- > stp + 1 && m > 0.0;) {
      _itemplan& p = entries[i].m_plan;
      if (p.ITEMDATETIME <= t && IsStockIn(p) && strcmp(p.STATUS, "T") == 0 && p.RESQTY > 0.0) GiveUp(p, &m);
    }
    _itemplan& point = entries[stp].m_plan;
    if (m > 0.0 && IsStockIn(point) && point.RESQTY > 0.0) GiveUp(point, &m);
    if (m > 0.0) {
      // The dummy receipt is placed one second before the link's time so that the stock is there
      // when the link needs it. It is not inserted into entries, so the last total is raised by
      // hand.
      m_lstDummyStock.push_back(DummyRow(entries.back().m_plan.ITEMCODE, "I", t - 1, m, kDummyIn));
      entries.back().m_plan.TOTALQTY += m;
    }
  }
  return 0;
}

int CVelkMrp::ReapplyIssueLinks(CStockList& entries) {
  if (entries.empty()) return 0;
  const std::vector<_stocksubinf>* links = FindPreviousLinks(entries.back().m_plan.ITEMCODE);
  if (links == NULL) return 0;
  size_t stp = StockTakingPoint(entries);
  for (const _stocksubinf& link : *links) {
    if (link.SUBKIND[0] != 'O') continue;
    double m = fabs(link.SUBQTY);
    __time64_t t = LinkTime(link);
    if (t == 0 || !isfinite(m)) continue;
    // Mirrors the receipt case by walking forward through issues at or after the link's time.
    // Their RESQTY is negative and moves towards 0: a link of 50 against -30 and -40 leaves 0 and
    // -20.
    for (size_t i = stp; i < entries.size() && m > 0.0; i++) {
      _itemplan& p = entries[i].m_plan;
      if (p.ITEMDATETIME < t || strcmp(p.TYPE, "O") != 0 || strcmp(p.STATUS, "T") != 0 || !(p.RESQTY < 0.0)) continue;
      if (-p.RESQTY > m) {
        p.RESQTY += m;
        m = 0.0;
      } else {
        // RESQTY is negative, so adding it lowers the open amount: 50 plus -30 leaves 20.
        m += p.RESQTY;
        p.RESQTY = 0.0;
      }
    }
    if (m > 0.0) {
      // What no issue covers becomes a dummy issue one second after the link's time, and the last
      // total falls by the same quantity.
      m_lstDummyStock.push_back(DummyRow(entries.back().m_plan.ITEMCODE, "O", t + 1, m, kDummyOut));
      entries.back().m_plan.TOTALQTY -= m;
    }
  }
  return 0;
}

#undef VELK_FIELD
