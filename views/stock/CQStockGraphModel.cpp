// CQStockGraphModel.cpp - curves, texts and scales of the stock graph.
#include "CQStockGraphModel.h"
#include "QVPlanRecords.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "AfxDefs.h"
#include "CQItemData.h"
#include "QVFieldText.h"

namespace {

// Turns the plan's ITEMPLAN rows into one graph row per item, and supplies the arithmetic that
// places such a row on screen. BuildCurves makes one pass over the source rows, adding to the
// running totals and rates kept in the item's CQStockGraphObj, then takes the stock extremes and
// finally writes and filters the text columns. A filter that fails clears bShown but leaves the
// row in m_rows, so row indexes stay stable. ScaleOf, LabelBoxes and Polyline are static and work
// from their arguments alone; ScaleOf relies on totals and extremes that BuildCurves has finished.
const char* const kStockGraphTokens[28] = {
    "%ICD", "%INM", "%IFM", "%IS1", "%IS2", "%IS3", "%IS4", "%IS5", "%IS6", "%IS7",
    "%IS8", "%IM1", "%IM2", "%IM3", "%IM4", "%IM5", "%IM6", "%IM7", "%IM8", "%IN1",
    "%IN2", "%IN3", "%IN4", "%IN5", "%IN6", "%IN7", "%IN8", "%ICM"};


}  // namespace

CString CQStockGraphModel::KindFormat(int nKind, const CString& strFree) {
  if (nKind == 0) return CString();
  // Kinds count from 1 and the table from 0, so kind 1 gives "%ICD" and kind 28 "%ICM".
  if (nKind >= 1 && nKind <= 28) return kStockGraphTokens[nKind - 1];
  return strFree;
}

void CQStockGraphModel::BuildCurves(const QVStockSource& src, const QVStockGraphColumns& cols) {
  m_rows.clear();
  std::unordered_map<std::string, size_t> rowOf;
  std::unordered_map<std::string, const _assignresource*> firstAsr;
  // Walking backwards lets an earlier record overwrite a later one, so the first assignment of a
  // job in the table is the one kept.
  for (int i = src.nAsr - 1; i >= 0; --i) firstAsr[QVFieldString(src.pAsr[i].JOBCODE)] = &src.pAsr[i];
  // Quantity of the latest run start of each type, item and job, for the run ends.
  std::unordered_map<std::string, double> startQty;
  // Index of each stock point's time in its row.
  std::vector<std::unordered_map<QVGanttTime, size_t>> stockAt;
  for (int i = 0; i < src.nRows; ++i) {
    const _itemplan& r = src.pRows[i];
    const char chType = r.TYPE[0];
    // A 'T' row passes this test but matches neither curve branch below: it adds a stock point and
    // no cumulative quantity.
    if (chType != 'P' && chType != 'C' && chType != 'I' && chType != 'O' && chType != 'T') continue;
    const std::string strItem = QVFieldString(r.ITEMCODE);
    auto it = rowOf.find(strItem);
    if (it == rowOf.end()) {
      it = rowOf.emplace(strItem, m_rows.size()).first;
      std::unique_ptr<CQStockGraphObj> p(new CQStockGraphObj);
      CQStockGraphObj& row = *p;
      row.strItem = strItem.c_str();
      // A run end of quantity 0 draws that kind as a rising line instead of steps.
      for (int j = i; j < src.nRows && QVFieldString(src.pRows[j].ITEMCODE) == strItem; ++j) {
        // The scan ends at the first row of another item, so the choice between steps and rates
        // depends on the item's rows lying together in the table. It must be made before the first
        // row is added, because both modes share the same totals.
        const _itemplan& w = src.pRows[j];
        if (w.STATUS[0] == 'E' && w.RESQTY == 0.0) {
          if (w.TYPE[0] == 'P') row.nProdStep = 0;
          if (w.TYPE[0] == 'C') row.nConsStep = 0;
        }
      }
      row.pJob = QVFindRecord<const _job>(src.pJobs, QVFieldString(r.JOBCODE).c_str());
      row.pItem = QVFindRecord<const _item>(src.pItems, strItem.c_str());
      if (row.pItem == NULL) {
        // The row owns this blank record and pItem points into it, so later code can read pItem
        // without a NULL test. The item code is filled in so that the text columns can still show
        // it.
        row.ownItem.reset(new _item());
        QVFieldAssign(row.ownItem->ITEMCODE, strItem.c_str());
        QVFieldAssign(row.ownItem->ITEMTYPE, "R");
        row.pItem = row.ownItem.get();
      }
      if (row.pJob != NULL) {
        row.pOrder = QVFindRecord<const _order>(src.pOrders, QVFieldString(row.pJob->LOTCODE).c_str());
        auto a = firstAsr.find(QVFieldString(row.pJob->JOBCODE));
        row.pAsr = a != firstAsr.end() ? a->second : NULL;
      }
      // Both vectors grow together, so one index serves a row and its time map. The reference
      // "row" outlives the move because the object itself stays on the heap.
      m_rows.push_back(std::move(p));
      stockAt.emplace_back();
    }
    const size_t nRow = it->second;
    CQStockGraphObj& row = *m_rows[nRow];
    const QVGanttTime t = r.ITEMDATETIME;
    if (chType == 'I' || chType == 'O') {
      const int c = chType == 'I' ? QVSC_RECEIPTS : QVSC_SHIPMENTS;
      row.dTotal[c] += r.RESQTY;
      row.curve[c].emplace_back(t, row.dTotal[c]);
    } else if (chType == 'P' || chType == 'C') {
      const int s = chType == 'P' ? 0 : 1;
      const int c = chType == 'P' ? QVSC_PRODUCTION : QVSC_CONSUMPTION;
      const std::string strRun = QVFieldString(r.TYPE) + '\x01' + strItem + '\x01' + QVFieldString(r.JOBCODE);
      bool bPoint = true;
      double dInc = 0;
      // In step mode a run adds its whole quantity at the row's time, and rows of quantity 0 leave
      // no point.
      if ((s == 0 ? row.nProdStep : row.nConsStep) == 1) {
        bPoint = r.RESQTY != 0.0;
        dInc = r.RESQTY;
      } else if (QVIsStartRow(r)) {
        // In rate mode RESQTY is a rate per 60 time units. A start first books what the runs
        // already open made since the last event, then adds its own rate. With a start of 6 at
        // time 100 and its end at 220, the curve gets (100, 0) and then 6 / 60 x 120 = 12 at 220.
        dInc = row.curve[c].empty() ? 0.0 : row.dRate[s] / 60.0 * static_cast<double>(t - row.tmLast[s]);
        row.tmLast[s] = t;
        row.dRate[s] += r.RESQTY;
      } else if (QVIsEndRow(r)) {
        auto q = startQty.find(strRun);
        // An end takes away the rate its start added, not its own quantity, which is 0 in this
        // mode. An end without a known start leaves the rate as it is.
        const double dStart = q != startQty.end() ? q->second : 0.0;
        dInc = t > row.tmLast[s] ? row.dRate[s] / 60.0 * static_cast<double>(t - row.tmLast[s]) : 0.0;
        row.dRate[s] -= dStart;
        // Production rates may not drop below 0 nor consumption rates rise above it, so an end
        // never turns the slope of its curve round.
        if (s == 0 && row.dRate[s] < 0.0) row.dRate[s] = 0.0;
        if (s == 1 && row.dRate[s] > 0.0) row.dRate[s] = 0.0;
        row.tmLast[s] = t;
      } else {
        bPoint = false;
      }
      if (QVIsStartRow(r)) startQty[strRun] = r.RESQTY;
      if (bPoint) {
        row.dTotal[c] += dInc;
        row.curve[c].emplace_back(t, row.dTotal[c]);
      }
    }
    // The stock after the row (a run start other than the table's first row adds none); a
    // second row at one time keeps one point with the later value.
    if (i == 0 || !((chType == 'P' || chType == 'C') && QVIsStartRow(r))) {
      std::unordered_map<QVGanttTime, size_t>& at = stockAt[nRow];
      auto p = at.find(t);
      if (p != at.end()) {
        row.curve[QVSC_STOCK][p->second].dValue = r.TOTALQTY;
      } else {
        // The size before the append is the index the new point is about to get.
        at.emplace(t, row.curve[QVSC_STOCK].size());
        row.curve[QVSC_STOCK].emplace_back(t, r.TOTALQTY);
      }
      row.dLast = r.TOTALQTY;
    }
  }
  // The extremes are taken after the pass because a stock point may have been overwritten by a
  // later row of the same time; a replaced value must not count.
  for (std::unique_ptr<CQStockGraphObj>& p : m_rows) {
    for (const CQGraphData& d : p->curve[QVSC_STOCK]) {
      p->dHigh = std::max(p->dHigh, d.dValue);
      p->dLow = std::min(p->dLow, d.dValue);
    }
  }
  // The text columns and their filters.
  CQItemData formatter(src.tables);
  for (std::unique_ptr<CQStockGraphObj>& p : m_rows) {
    CQStockGraphObj& row = *p;
    row.bShown = TRUE;
    for (int c = 0; c < 5; ++c) {
      row.strText[c].Empty();
      row.strTitle[c].Empty();
      const int nKind = cols.nSel[c];
      const CString strFormat = KindFormat(nKind, cols.strFormat[c]);
      if (strFormat.IsEmpty()) continue;
      const CString strTitle = nKind >= 1 && nKind <= 28 ? cols.strTitles[nKind - 1] : CString();
      if (strFormat == "%ICD") {
        // The plain item code is matched here without the formatter. A mismatch hides the row but
        // the remaining columns are still written, unlike the formatter's mismatch below, which
        // ends the loop.
        if (!cols.strFind[c].IsEmpty() && !CQItemData::MatchPattern(cols.strFind[c], row.strItem)) {
          row.bShown = FALSE;
          continue;
        }
        row.strText[c] = row.strItem;
        row.strTitle[c] = strTitle;
        continue;
      }
      // The job and order are blank apart from the item code, so the texts describe the item and
      // not one of its jobs. The current records are cleared first so that nothing of the previous
      // row remains.
      _job job = {};
      _order order = {};
      QVFieldAssign(job.ITEMCODE, row.strItem);
      QVFieldAssign(order.ITEMCODE, row.strItem);
      formatter.ClearCurrentRecords();
      formatter.SetCurrentRecord(QVIDS_ITEM, row.pItem);
      int nMatched = 1;
      formatter.FormatText(QVID_ORDER, strFormat, cols.strFind[c], &nMatched, &row.strText[c], &job, NULL, &order, 1);
      row.strTitle[c] = strTitle;
      if (!nMatched) {
        row.bShown = FALSE;
        break;
      }
    }
  }
}

double CQStockGraphModel::RoundUpScale(double dValue) {
  char sz[64];
  // The value is floored before printing because "%.0f" would round 99.6 to "100" and change the
  // digit count. For 345 there are 3 digits, the power is 100, and the result is (3 + 1) x 100 =
  // 400.
  snprintf(sz, sizeof sz, "%.0f", floor(fabs(dValue)));
  const size_t d = strlen(sz);
  if (d <= 1) return 10.0;
  double dPower = 1;
  for (size_t i = 1; i < d; ++i) dPower *= 10;
  const double s = floor(fabs(dValue));
  if (fmod(s, dPower) == 0) return s;
  return (sz[0] - '0' + 1) * dPower;
}

int CQStockGraphModel::Divisions(int nRowHeight) {
  const int h = nRowHeight - 10;
  const int nMin = h >= 110 ? 25 : 20;
  // Starting at 1 keeps the divisor in ScaleOf above zero even for a row lower than 10 pixels. A
  // height of 160 gives h = 150, and 75 / 3 = 25 still fits, so n ends at 3.
  int n = 1;
  while ((h / 2.0) / (n + 1) >= nMin) ++n;
  return n;
}

QVStockScale CQStockGraphModel::ScaleOf(const CQStockGraphObj& row, const int bShow[QVSC_COUNT], BOOL bSafety,
                                        int nRowHeight) {
  double m = 0;
  auto take = [&m](double v) { m = std::max(m, static_cast<double>(static_cast<long long>(v))); };
  // Without stock points dHigh and dLow still hold their huge starting values, so an empty curve
  // must be left out.
  if (bShow[QVSC_STOCK] && !row.curve[QVSC_STOCK].empty()) take(std::max(fabs(row.dHigh), fabs(row.dLow)));
  if (bShow[QVSC_PRODUCTION]) take(row.dTotal[QVSC_PRODUCTION]);
  // Consumption and shipments run downwards as negative totals, hence the change of sign before
  // they are compared.
  if (bShow[QVSC_CONSUMPTION]) take(-row.dTotal[QVSC_CONSUMPTION]);
  if (bShow[QVSC_RECEIPTS]) take(row.dTotal[QVSC_RECEIPTS]);
  if (bShow[QVSC_SHIPMENTS]) take(-row.dTotal[QVSC_SHIPMENTS]);
  if (bSafety && row.pItem != NULL) take(row.pItem->SAFTYSTOCK);
  QVStockScale s;
  s.dTop = RoundUpScale(m);
  s.nDivisions = Divisions(nRowHeight);
  // The step is rounded a second time, so the scale can exceed dTop: 400 over 3 divisions gives
  // 133.3, a step of 200 and a scale of 600. Neither rounding returns less than 10, so dScale is
  // positive.
  s.dStep = RoundUpScale(s.dTop / s.nDivisions);
  s.dScale = s.nDivisions * s.dStep;
  return s;
}

std::vector<QVStockLabelBox> CQStockGraphModel::LabelBoxes(int yMid, int nGap, int nDivisions, int nTextHeight,
                                                           int nRowTop, int nRowBottom) {
  std::vector<QVStockLabelBox> out;
  const int nBox = nTextHeight + 2;
  QVStockLabelBox zero;
  zero.top = yMid - nTextHeight / 2 - 1;
  zero.bottom = zero.top + nBox;
  out.push_back(zero);
  for (int nSide = -1; nSide <= 1; nSide += 2) {
    // The edge of the last shown box nearer the axis on this side.
    int nLimit = nSide < 0 ? zero.top : zero.bottom;
    for (int k = 1; k <= nDivisions; ++k) {
      const int y = yMid + nSide * k * nGap;
      QVStockLabelBox b;
      b.nK = k;
      b.nSide = nSide;
      if (nSide < 0) {
        b.top = y - 3;
        b.bottom = b.top + nBox;
        // With yMid 100, text height 12 and a gap of 10, the zero box is [93, 107). The first box
        // above would be [87, 101), so it moves to [78, 92) and pixel 92 stays free.
        if (b.bottom > nLimit - 1) {
          b.bottom = nLimit - 1;
          b.top = b.bottom - nBox;
        }
        b.bShown = b.top >= nRowTop;
        if (b.bShown) nLimit = b.top;
      } else {
        b.bottom = y + 4;
        b.top = b.bottom - nBox;
        if (b.top < nLimit + 1) {
          b.top = nLimit + 1;
          b.bottom = b.top + nBox;
        }
        b.bShown = b.bottom <= nRowBottom;
        // The limit moves on only for a shown box, so a hidden one takes up no room.
        if (b.bShown) nLimit = b.bottom;
      }
      out.push_back(b);
    }
  }
  return out;
}

std::vector<CQGraphData> CQStockGraphModel::Polyline(const std::vector<CQGraphData>& curve, QVGanttTime tStart,
                                                     QVGanttTime tEnd, BOOL bStep) {
  std::vector<CQGraphData> out;
  double dBefore = 0;
  size_t i = 0;
  // A curve with no point before the span enters it at 0, the value the cumulative curves start
  // from.
  for (; i < curve.size() && curve[i].tm < tStart; ++i) dBefore = curve[i].dValue;
  out.emplace_back(tStart, dBefore);
  double dLast = dBefore;
  for (; i < curve.size(); ++i) {
    // The extra point makes the horizontal part of a step. Points (10, 5) and (20, 8) over the
    // span 12 to 30 give (12, 5), (20, 5), (20, 8), (30, 8).
    if (bStep) out.emplace_back(curve[i].tm, dLast);
    out.push_back(curve[i]);
    dLast = curve[i].dValue;
    if (curve[i].tm > tEnd) break;
  }
  if (bStep) out.emplace_back(tEnd, dLast);
  else out.emplace_back(tEnd, dLast);
  return out;
}

bool CQStockGraphModel::CheckInvariants() const {
  // Results are gathered with &= so that a failed check does not stop the later ones from running.
  bool bOk = true;
  std::unordered_map<std::string, int> items;
  for (const std::unique_ptr<CQStockGraphObj>& p : m_rows) {
    // G1
    bOk &= QV_CHECK(p != nullptr && p->pItem != NULL);
    if (p == nullptr) continue;
    bOk &= QV_CHECK(items.emplace(std::string(p->strItem), 0).second);
    // G2, G3
    std::unordered_map<QVGanttTime, int> times;
    for (const CQGraphData& d : p->curve[QVSC_STOCK]) {
      bOk &= QV_CHECK(times.emplace(d.tm, 0).second);
      bOk &= QV_CHECK(p->dLow <= d.dValue && d.dValue <= p->dHigh);
    }
  }
  return bOk;
}
