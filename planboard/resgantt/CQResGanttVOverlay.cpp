// CQResGanttVOverlay.cpp - the lines the resource Gantt draws over its bars: link lines
// between the bars of consecutive jobs, the earliest-start and due lines of the lot under the
// pointer, and dashed lot start constraint lines.
//
// The lines that can meet the clip box are found through the paint cache: the link table and
// the bars of every lot are made once per build, and a line is drawn only when the rows and
// the time span it joins reach into the drawing rectangle; its bars then get their geometry
// (EnsureRowGeometry) as an all-rows layout would give it.
#include "CQResGanttV.h"

#include <string.h>

#include <algorithm>
#include <set>
#include <string>

#include "QVResGanttPaint.h"
#include "QVFieldText.h"

namespace {

std::string ResGanttOverlayLotKey(const char* pszLot, size_t nWidth, int nNumber) {
  CString s;
  s.Format("%s@%d", static_cast<LPCSTR>(QVFieldString<CString>(pszLot, nWidth)), nNumber);
  return std::string(s);
}

// The pens of one overlay pass: black of widths 1 to 3 and the red one of backward lines.
struct ResGanttOverlayPens {
  CPen aBlack[4];
  CPen red;
  ResGanttOverlayPens() {
    for (int w = 1; w <= 3; ++w) aBlack[w].CreatePen(PS_SOLID, w, RGB(0, 0, 0));
    red.CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
  }
};

// Lots of the selected bars and of the lot selection.
struct ResGanttOverlaySelection {
  std::set<std::string> keys;  // LOTCODE@LOTNUMBER of selected bars and the lot selection
  std::set<std::string> lotsOfBars;  // LOTCODE@LOTNUMBER of selected bars only
};

ResGanttOverlaySelection ResGanttOverlaySelected(CQResGanttV& v) {
  ResGanttOverlaySelection sel;
  for (INT_PTR i = 0; i < v.Model().SelBars().GetSize(); ++i) {
    const CQResourceLst* pBar = v.Model().SelBars()[i];
    if (pBar == NULL || pBar->m_pJob == NULL) continue;
    std::string key = ResGanttOverlayLotKey(pBar->m_pJob->LOTCODE, sizeof(pBar->m_pJob->LOTCODE), pBar->m_pJob->LOTNUMBER);
    sel.keys.insert(key);
    sel.lotsOfBars.insert(key);
  }
  POSITION pos = v.Model().LotSelection().GetStartPosition();
  while (pos != NULL) {
    CString key;
    void* p;
    v.Model().LotSelection().GetNextAssoc(pos, key, p);
    sel.keys.insert(std::string(key));
  }
  return sel;
}

bool ResGanttOverlayHasCurrentLot(const CQResGanttV& v) {
  return v.CurrentLotNumber() != -1 && !v.CurrentLotCode().IsEmpty();
}

bool ResGanttOverlayIsCurrentLot(const CQResGanttV& v, const _job* pJob) {
  return ResGanttOverlayHasCurrentLot(v) && pJob->LOTNUMBER == v.CurrentLotNumber() &&
         QVFieldString<CString>(pJob->LOTCODE, sizeof(pJob->LOTCODE)) == v.CurrentLotCode();
}

// The link kind of a composition: "%s$%s$%s" of the consumed item, the produced item and the
// order's edition text ("*" when none), then with "*"; "ES" when no composition is found.
void ResGanttOverlayLinkKind(const CQResGanttV& v, const QVResGanttSource& src, const _job* pEarlier, const _job* pLater,
                             const _order* pOrder, char szKind[3]) {
  szKind[0] = 'E';
  szKind[1] = 'S';
  szKind[2] = '\0';
  if (src.pCompositions == NULL) return;
  const CString strIn = QVFieldString<CString>(pEarlier->ITEMCODE, sizeof(pEarlier->ITEMCODE));
  const CString strOut = QVFieldString<CString>(pLater->ITEMCODE, sizeof(pLater->ITEMCODE));
  CString strEdition = pOrder != NULL ? QVFieldString<CString>(pOrder->RESERVE1, sizeof(pOrder->RESERVE1)) : CString();
  const bool bEdition = !strEdition.IsEmpty();
  if (!bEdition) strEdition = "*";
  void* p = NULL;
  BOOL bFound = src.pCompositions->Lookup(strIn + "$" + strOut + "$" + strEdition, p);
  if (!bFound && bEdition) bFound = src.pCompositions->Lookup(strIn + "$" + strOut + "$*", p);
  if (!bFound || p == NULL) return;
  const _composition* pComp = static_cast<const _composition*>(p);
  szKind[0] = pComp->OVERLAPMETHOD[0];
  szKind[1] = szKind[0] != '\0' ? pComp->OVERLAPMETHOD[1] : '\0';
}

QVResBarEnds ResGanttOverlayEnds(const CQResourceLst* pBar) {
  return {pBar->m_nTop, pBar->m_nBottom, pBar->m_nProdStartX, pBar->m_nProdEndX};
}

void ResGanttOverlayLine(CDC* pDC, const QVResLinkSegment& seg, CPen* pPen, ResGanttOverlayPens& pens, bool bLaterFirst) {
  pDC->SelectObject(seg.bBackward ? &pens.red : pPen);
  const POINT& a = bLaterFirst ? seg.ptLater : seg.ptEarlier;
  const POINT& b = bLaterFirst ? seg.ptEarlier : seg.ptLater;
  pDC->MoveTo(a.x, a.y);
  pDC->LineTo(b.x, b.y);
}

// True when a line between two grid rows over a time span can reach the drawing rectangle.
bool ResGanttOverlayCanMeet(const QVResPaintCache& c, int nRowA, int nRowB, __time64_t tmLow, __time64_t tmHigh) {
  const int nLo = std::min(nRowA, nRowB), nHi = std::max(nRowA, nRowB);
  if (nHi < static_cast<int>(c.nTopRow) || nLo > static_cast<int>(c.nLastRow)) return false;
  const long long nSlack = c.base.nStep;
  return tmHigh >= c.base.tmVisStart - nSlack && tmLow <= c.base.tmVisEnd + nSlack;
}

int ResGanttOverlayObjOfRow(const QVResPaintCache& c, int nRow) {
  return nRow > 0 && nRow < static_cast<int>(c.aObjOfRow.size()) ? c.aObjOfRow[nRow] : -1;
}

}  // namespace

void CQResGanttV::DrawOverlays(CDC* pDC, const CRect& rcDraw) {
  DrawLinkLines(pDC, rcDraw);
  DrawLotDateLines(pDC, rcDraw);
  DrawLotStartConstraintLines(pDC, rcDraw);
}

void CQResGanttV::DrawLinkLines(CDC* pDC, const CRect& rcDraw) {
  QVResPaintCache& c = m_paint;
  const bool bCurrent = m_set.nCnctLine2 == 1 && ResGanttOverlayHasCurrentLot(*this);
  const bool bSelected = m_set.nCnctLine1 == 2 && (m_model.SelCount() > 0 || !m_model.LotSelection().IsEmpty());
  if (!bCurrent && m_set.nCnctLine1 != 1 && !bSelected) return;
  QVResGanttSource src;
  GetSource(src);
  ResGanttOverlayPens pens;
  const ResGanttOverlaySelection sel = ResGanttOverlaySelected(*this);
  CPen* pOld = pDC->SelectObject(&pens.aBlack[1]);
  CPen* pPen = pOld;  // "any other setting" keeps the pen in force
  // The links whose time span reaches the visible period, in drawing order.
  std::vector<int> aNearLinks;
  const __time64_t tmQueryLow = c.base.tmVisStart - c.base.nStep, tmQueryHigh = c.base.tmVisEnd + c.base.nStep;
  for (size_t blk = 0; blk < c.aBlockHigh.size(); ++blk) {
    const size_t i0 = blk * QVResPaintCache::kLinkBlock;
    if (c.aLinks[static_cast<size_t>(c.aLinksByLow[i0])].tmLow > tmQueryHigh) break;
    if (c.aBlockHigh[blk] < tmQueryLow) continue;
    for (size_t i = i0; i < c.aLinksByLow.size() && i < i0 + QVResPaintCache::kLinkBlock; ++i) {
      const QVResLinkRef& l = c.aLinks[static_cast<size_t>(c.aLinksByLow[i])];
      if (l.tmLow <= tmQueryHigh && l.tmHigh >= tmQueryLow) aNearLinks.push_back(c.aLinksByLow[i]);
    }
  }
  std::sort(aNearLinks.begin(), aNearLinks.end());
  for (int nLink : aNearLinks) {
    const QVResLinkRef& ref = c.aLinks[static_cast<size_t>(nLink)];
    if (!ResGanttOverlayCanMeet(c, ref.nRow, ref.nOtherRow, ref.tmLow, ref.tmHigh)) continue;
    const CQResourceLst* pBar = ref.pBar;
    const CQResourceLst* pOther = ref.pOther;
    const _job* pJob = pBar->m_pJob;
    if (pJob == NULL || pOther->m_pJob == NULL) continue;
    // Pen of this bar.
    if (m_set.nCnctLine2 == 1 && ResGanttOverlayIsCurrentLot(*this, pJob)) {
      pPen = &pens.aBlack[3];
    } else if (m_set.nCnctLine1 == 0) {
      continue;
    } else if (m_set.nCnctLine1 == 1) {
      pPen = &pens.aBlack[1];
    } else if (m_set.nCnctLine1 == 2) {
      if (sel.keys.count(ResGanttOverlayLotKey(pJob->LOTCODE, sizeof(pJob->LOTCODE), pJob->LOTNUMBER)) == 0) continue;
      pPen = &pens.aBlack[2];
    }
    // The bar's job lies within the chart period and the other bar reaches into it.
    if (pJob->JOBSTART < c.tmChartStart || pJob->JOBEND > c.tmChartEnd) continue;
    if (pOther->m_tmEnd < c.tmChartStart || pOther->m_tmProdStart > c.tmChartEnd) continue;
    EnsureBarGeometry(ref.pBar, ResGanttOverlayObjOfRow(c, ref.nRow));
    EnsureBarGeometry(ref.pOther, ResGanttOverlayObjOfRow(c, ref.nOtherRow));
    char szKind[3];
    if (ref.bPreceding) {
      ResGanttOverlayLinkKind(*this, src, pOther->m_pJob, pJob, pBar->m_pOrder, szKind);
      const QVResLinkSegment seg = QVResLinkBetween(ResGanttOverlayEnds(pBar), ResGanttOverlayEnds(pOther), szKind);
      ResGanttOverlayLine(pDC, seg, pPen, pens, true);
    } else {
      ResGanttOverlayLinkKind(*this, src, pJob, pOther->m_pJob, pBar->m_pOrder, szKind);
      const QVResLinkSegment seg = QVResLinkBetween(ResGanttOverlayEnds(pOther), ResGanttOverlayEnds(pBar), szKind);
      ResGanttOverlayLine(pDC, seg, pPen, pens, false);
    }
  }
  pDC->SelectObject(pOld);
}

void CQResGanttV::DrawLotDateLines(CDC* pDC, const CRect& rcDraw) {
  if (m_pCurLot == NULL || !ResGanttOverlayHasCurrentLot(*this) || m_set.nDueDateLine != 1) return;
  const QVResGanttBand& base = m_paint.base;
  int x1 = base.X(m_pCurLot->EST);
  int x2 = base.X(m_pCurLot->SST);
  if (x1 >= rcDraw.right) x1 = rcDraw.right - 1;
  if (x2 >= rcDraw.right) x2 = rcDraw.right - 1;
  struct Line {
    int x;
    int w;
    COLORREF cr;
  } lines[] = {
      {x1, 3, RGB(0xFF, 0xA0, 0x40)}, {x2, 3, RGB(0, 255, 0)},         {x1 + 1, 1, RGB(128, 128, 128)},
      {x2 + 1, 1, RGB(128, 128, 128)}, {x1 - 2, 1, RGB(224, 224, 224)}, {x2 - 2, 1, RGB(224, 224, 224)},
  };
  CPen* pOld = NULL;
  for (const Line& l : lines) {
    CPen pen(PS_SOLID, l.w, l.cr);
    CPen* pPrev = pDC->SelectObject(&pen);
    if (pOld == NULL) pOld = pPrev;
    pDC->MoveTo(l.x, rcDraw.top);
    pDC->LineTo(l.x, rcDraw.bottom);
    pDC->SelectObject(pOld);
  }
}

void CQResGanttV::DrawDashedLine(CDC* pDC, CPoint ptFrom, CPoint ptTo) {
  std::vector<QVResDash> dashes;
  QVResDashes(ptFrom.x, ptFrom.y, ptTo.x, ptTo.y, dashes);
  for (const QVResDash& d : dashes) {
    pDC->MoveTo(d.from.x, d.from.y);
    pDC->LineTo(d.to.x, d.to.y);
  }
}

namespace {

// The bars of a lot code that match a filter, in grid order, up to a stop position.
struct ResGanttOverlayPick {
  std::vector<const QVResLotBar*> bars;
};

template <class Pred>
void ResGanttOverlayCollect(const std::vector<QVResLotBar>* pList, Pred pred, ResGanttOverlayPick& out) {
  if (pList == NULL) return;
  for (const QVResLotBar& lb : *pList)
    if (pred(lb.pBar->m_pJob)) out.bars.push_back(&lb);
}

bool ResGanttOverlayBefore(const QVResLotBar* a, const QVResLotBar* b) {
  return a->nRow != b->nRow ? a->nRow < b->nRow : a->nIndex < b->nIndex;
}

}  // namespace

void CQResGanttV::DrawLotStartConstraintLines(CDC* pDC, const CRect& rcDraw) {
  if (m_set.nLotStartConst1 == 0 && m_set.nLotStartConst2 != 1) return;
  QVResGanttSource src;
  if (!GetSource(src) || src.pLotConstraints == NULL || src.nLotConstraints <= 0) return;
  QVResPaintCache& c = m_paint;
  ResGanttOverlayPens pens;
  const ResGanttOverlaySelection sel = ResGanttOverlaySelected(*this);
  CPen* pOld = pDC->SelectObject(&pens.aBlack[1]);
  CPen* pPen = pOld;
  const bool bCurrent = ResGanttOverlayHasCurrentLot(*this);
  for (int i = 0; i < src.nLotConstraints; ++i) {
    const _lotstartconstrain& k = src.pLotConstraints[i];
    const CString strLot = QVFieldString<CString>(k.LOTCODE, sizeof(k.LOTCODE));
    const CString strPrev = QVFieldString<CString>(k.PREVLOTCODE, sizeof(k.PREVLOTCODE));
    const bool bCurrentRow = m_set.nLotStartConst2 == 1 && bCurrent &&
                             ((strLot == m_strCurLot && (k.LOTNUMBER == 0 || k.LOTNUMBER == m_nCurLotNo)) ||
                              (strPrev == m_strCurLot && (k.PREVLOTNUMBER == 0 || k.PREVLOTNUMBER == m_nCurLotNo)));
    if (bCurrentRow) {
      pPen = &pens.aBlack[3];
    } else if (m_set.nLotStartConst1 == 0) {
      continue;
    } else if (m_set.nLotStartConst1 == 1) {
      pPen = &pens.aBlack[1];
    } else if (m_set.nLotStartConst1 == 2) {
      bool bSel = sel.keys.count(ResGanttOverlayLotKey(k.LOTCODE, sizeof(k.LOTCODE), k.LOTNUMBER)) != 0 ||
                  sel.keys.count(ResGanttOverlayLotKey(k.PREVLOTCODE, sizeof(k.PREVLOTCODE), k.PREVLOTNUMBER)) != 0;
      // A lot number 0 names every lot of the code among the selected bars.
      for (INT_PTR s = 0; !bSel && s < m_model.SelBars().GetSize(); ++s) {
        const _job* pJob = m_model.SelBars()[s] != NULL ? m_model.SelBars()[s]->m_pJob : NULL;
        if (pJob == NULL) continue;
        const CString strSelLot = QVFieldString<CString>(pJob->LOTCODE, sizeof(pJob->LOTCODE));
        bSel = (strSelLot == strLot && (k.LOTNUMBER == 0 || k.LOTNUMBER == pJob->LOTNUMBER)) ||
               (strSelLot == strPrev && (k.PREVLOTNUMBER == 0 || k.PREVLOTNUMBER == pJob->LOTNUMBER));
      }
      if (!bSel) continue;
      pPen = &pens.aBlack[2];
    }
    // Relation: two characters inside RESERVE1; a first character other than E or S reads ES.
    char szKind[3] = {k.RESERVE1[1], k.RESERVE1[1] != '\0' ? k.RESERVE1[2] : '\0', '\0'};
    if (szKind[0] != 'E' && szKind[0] != 'S') {
      szKind[0] = 'E';
      szKind[1] = 'S';
    }
    // List A: the later lot's bars of the item; list B: the earlier lot's first-process bars.
    const CString strItem = QVFieldString<CString>(k.ITEMCODE, sizeof(k.ITEMCODE));
    const auto& lotBars = PaintLotBars();
    auto itA = lotBars.find(std::string(strLot));
    auto itB = lotBars.find(std::string(strPrev));
    ResGanttOverlayPick a, b;
    ResGanttOverlayCollect(
        itA != lotBars.end() ? &itA->second : NULL,
        [&](const _job* j) {
          return QVFieldString<CString>(j->ITEMCODE, sizeof(j->ITEMCODE)) == strItem &&
                 (k.LOTNUMBER == 0 || j->LOTNUMBER == k.LOTNUMBER);
        },
        a);
    ResGanttOverlayCollect(itB != lotBars.end() ? &itB->second : NULL, [&](const _job* j) {
      return j->PROCESSORDER == 1 && (k.PREVLOTNUMBER == 0 || j->LOTNUMBER == k.PREVLOTNUMBER);
    }, b);
    // With both lot numbers given the search ends once both lists have a bar.
    if (k.LOTNUMBER != 0 && k.PREVLOTNUMBER != 0 && !a.bars.empty() && !b.bars.empty()) {
      const QVResLotBar* pStop = ResGanttOverlayBefore(a.bars[0], b.bars[0]) ? b.bars[0] : a.bars[0];
      auto cut = [pStop](ResGanttOverlayPick& p) {
        size_t n = 0;
        while (n < p.bars.size() && !ResGanttOverlayBefore(pStop, p.bars[n])) ++n;
        p.bars.resize(n);
      };
      cut(a);
      cut(b);
    }
    for (const QVResLotBar* pa : a.bars) {
      for (const QVResLotBar* pb : b.bars) {
        const __time64_t tmLow = std::min(pa->pBar->m_tmStart, pb->pBar->m_tmStart);
        const __time64_t tmHigh = std::max(pa->pBar->m_tmEnd, pb->pBar->m_tmEnd);
        if (!ResGanttOverlayCanMeet(c, pa->nRow, pb->nRow, tmLow, tmHigh)) continue;
        EnsureBarGeometry(pa->pBar, ResGanttOverlayObjOfRow(c, pa->nRow));
        EnsureBarGeometry(pb->pBar, ResGanttOverlayObjOfRow(c, pb->nRow));
        const QVResLinkSegment seg = QVResLinkBetween(ResGanttOverlayEnds(pa->pBar), ResGanttOverlayEnds(pb->pBar), szKind);
        pDC->SelectObject(seg.bBackward ? &pens.red : pPen);
        DrawDashedLine(pDC, CPoint(seg.ptLater), CPoint(seg.ptEarlier));
      }
    }
  }
  pDC->SelectObject(pOld);
}
