// QVResGanttPaint.cpp - window-free rules of the resource Gantt's paint (see the header).
#include "QVResGanttPaint.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int QVResConfirmMarks(char chFixedFlag, int anMarks[4]) {
  int n = 0;
  const char c = chFixedFlag;
  if (c >= '1' && c <= '7') anMarks[n++] = QVRM_EXTERNAL;
  if (c == '7' || c == 'F') {
    anMarks[n++] = QVRM_CONFIRMED;
    return n;
  }
  int nValue = -1;
  if ((c >= '1' && c <= '6') || c == '9') nValue = c - '0';
  else if (c >= 'A' && c <= 'E') nValue = c - 'A' + 10;
  if (nValue < 0) return n;
  if (nValue & 1) anMarks[n++] = QVRM_QUANTITY;
  if (nValue & 2) anMarks[n++] = QVRM_RESOURCE;
  if (nValue & 4) anMarks[n++] = QVRM_TIME;
  return n;
}

QVResPaleRule QVResPaleRuleOf(bool bFramed, int nSelected, bool bSameItemAsSelected) {
  if (bFramed || nSelected <= 0) return QVRP_NONE;
  if (nSelected == 1 && bSameItemAsSelected) return QVRP_NEAR_WHITE;
  return QVRP_PALE;
}

COLORREF QVResApplyPale(COLORREF cr, QVResPaleRule rule) {
  int nAdd, nDiv;
  switch (rule) {
    case QVRP_PALE: nAdd = 150; nDiv = 8; break;
    case QVRP_NEAR_WHITE: nAdd = 254; nDiv = 255; break;
    default: return cr;
  }
  return RGB(nAdd + GetRValue(cr) / nDiv, nAdd + GetGValue(cr) / nDiv, nAdd + GetBValue(cr) / nDiv);
}

QVResResultStatus QVResResultStatusOf(char chStatus) {
  if (chStatus == 'C') return {1, RGB(0, 255, 0)};
  if (chStatus == 'E') return {2, RGB(0, 0, 255)};
  return {0, RGB(255, 0, 0)};
}

QVResLinkSegment QVResLinkBetween(const QVResBarEnds& later, const QVResBarEnds& earlier, const char* pszKind) {
  const bool bEndStart = pszKind[0] == 'E' && pszKind[1] == 'S';
  const bool bEndEnd = pszKind[0] == 'E' && pszKind[1] == 'E';
  QVResLinkSegment seg;
  seg.ptEarlier.x = (bEndStart || bEndEnd) ? earlier.xEnd : earlier.xStart;
  seg.ptLater.x = bEndEnd ? later.xEnd : later.xStart;
  // The later bar's top meets the earlier bar's bottom, unless the later bar lies higher on
  // the screen: then its bottom meets the earlier bar's top. Two bars of the same band and
  // height keep top to bottom.
  const bool bSameBox = later.top == earlier.top && later.bottom == earlier.bottom;
  if (later.top < earlier.bottom && !bSameBox) {
    seg.ptLater.y = later.bottom;
    seg.ptEarlier.y = earlier.top;
  } else {
    seg.ptLater.y = later.top;
    seg.ptEarlier.y = earlier.bottom;
  }
  seg.bBackward = seg.ptLater.x < seg.ptEarlier.x;
  return seg;
}

namespace {
struct QVResDashWalk {
  std::vector<QVResDash>* pOut;
  int nCount;
  POINT ptStart;
  POINT ptEnd;
};

void CALLBACK QVResDashStep(int x, int y, LPARAM lParam) {
  QVResDashWalk& w = *reinterpret_cast<QVResDashWalk*>(lParam);
  if (w.nCount == 0) w.ptStart = {x, y};
  if (w.nCount == 15) {
    w.pOut->push_back({w.ptStart, {x, y}});
  } else if (w.nCount < 15 && abs(x - w.ptEnd.x) <= 1 && abs(y - w.ptEnd.y) <= 1) {
    // The line ends inside this dash: close it at the end point.
    w.pOut->push_back({w.ptStart, w.ptEnd});
    w.nCount = 15;  // the dash is drawn; the rest of the cycle is gap
  }
  if (++w.nCount > 23) w.nCount = 0;
}
}  // namespace

void QVResDashes(int x1, int y1, int x2, int y2, std::vector<QVResDash>& dashes) {
  dashes.clear();
  QVResDashWalk walk = {&dashes, 0, {x1, y1}, {x2, y2}};
  LineDDA(x1, y1, x2, y2, QVResDashStep, reinterpret_cast<LPARAM>(&walk));
}

void QVResCapacityLines(int nTop, int nBottom, double dCapacity, std::vector<int>& ys) {
  ys.clear();
  const int nHeight = nBottom - nTop;
  if (!(dCapacity > 1) || nHeight < 0) return;
  if (dCapacity > nHeight + 1.0) {
    // Every k maps to a pixel row between the bottom and the top: each row once.
    for (int y = nBottom; y > nTop; --y) ys.push_back(y);
    return;
  }
  for (int k = 1; k < dCapacity; ++k) ys.push_back(nBottom - static_cast<int>(nHeight * k / dCapacity));
}

int QVResFactorRowHeight(const char* pchFactor, size_t nField, int nDefaultHeight) {
  if (pchFactor == NULL || nField == 0) return 0;
  // The field need not be terminated; read it within its own bytes.
  char buf[32];
  const size_t n = strnlen(pchFactor, nField < sizeof(buf) - 1 ? nField : sizeof(buf) - 1);
  memcpy(buf, pchFactor, n);
  buf[n] = '\0';
  const double dFactor = atof(buf);
  if (!(dFactor > 0)) return 0;
  const double dHeight = dFactor * nDefaultHeight;
  if (dHeight >= 32767.0) return 32767;
  const int nHeight = static_cast<int>(dHeight);
  return nHeight < 1 ? 1 : nHeight;
}

std::string QVResSelectionSummary(const std::vector<QVResSummaryJob>& jobs) {
  int nJobs = 0, nSub = 0;
  double dQty = 0;
  long long nTime = 0;
  const QVResSummaryJob* apFirst[2] = {NULL, NULL};
  for (const QVResSummaryJob& j : jobs) {
    if (j.bSubResource) {
      ++nSub;
      continue;
    }
    if (nJobs < 2) apFirst[nJobs] = &j;
    ++nJobs;
    if (!j.bHasJob) continue;
    dQty += j.dQty;
    nTime += j.nTime;
  }
  if (nJobs <= 1 && nSub <= 1) return std::string();
  char buf[256];
  snprintf(buf, sizeof(buf),
           "%d Jobs were selected. [Total Qty %.2f] [Total ProducionTime %02lld:%02lld:%02lld] [SubResource Jobs %d]",
           nJobs, dQty, nTime / 3600, nTime / 60 % 60, nTime % 60, nSub);
  std::string text = buf;
  if (nJobs == 2 && apFirst[0]->bHasJob && apFirst[1]->bHasJob) {
    long long nGap = apFirst[1]->tSpanFrom - apFirst[0]->tSpanTo;
    if (nGap <= 0) nGap = apFirst[0]->tSpanFrom - apFirst[1]->tSpanTo;
    if (nGap > 0) {
      snprintf(buf, sizeof(buf), " [Interval %02lld:%02lld:%02lld]", nGap / 3600, nGap / 60 % 60, nGap % 60);
      text += buf;
    }
  }
  return text;
}
