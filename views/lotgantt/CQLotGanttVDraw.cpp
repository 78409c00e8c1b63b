// CQLotGanttVDraw.cpp - the lot Gantt's picture over the grid's cells: bars piece by piece
// (overlap strips, pale colours around a selection, late lots, results, confirm marks, the
// extension mark), the lots' earliest-start and due-date marks and the lot start constraint
// lines. Only the visible rows, and of them the bars and pieces meeting the visible period, are
// measured and drawn; the geometry written is what hovering, clicks and drags read.
#include "CQLotGanttV.h"

#include <algorithm>

#include "CQResGanttObj.h"
#include "QVFieldText.h"
#include "QVGanttScaleText.h"

namespace {

// Shared by the overlap strip, the frame of a selected bar and a constraint line that runs
// backwards.
const COLORREF kLotRed = RGB(255, 0, 0);

// A brush filled rectangle outlined with the current pen.
void LotBox(CDC* pDC, const CRect& rc, COLORREF cr) {
  CBrush brush(cr);
  CBrush* pOld = pDC->SelectObject(&brush);
  pDC->Rectangle(&rc);
  // The brush is deselected before it goes out of scope, because GDI cannot delete an object that
  // is still selected in a device context.
  pDC->SelectObject(pOld);
}

// Both ends are inclusive, so a bar from 100 to 200 meets a visible period from 200 to 300. Such a
// bar has no width on screen, and DrawRow widens it to one pixel.
bool LotMeets(__time64_t t0, __time64_t t1, QVGanttTime v0, QVGanttTime v1) { return t0 <= v1 && t1 >= v0; }

}  // namespace

// Works from the period and base x that the last paint stored, so it is meaningful after a paint
// has set them. Before the first one the right index (-1) is below the left index (0) and the base
// x comes back.
int CQLotGanttV::XOfTime(__time64_t t) const {
  if (m_nVisRightTime < m_nVisLeftTime) return m_nBaseX;
  // Clipped to the visible columns; the end at most one step past the last column's start.
  if (t < m_tmVisStart) t = m_tmVisStart;
  if (t > m_tmVisEnd) t = m_tmVisEnd;
  return GanttTimeToX(m_nVisLeftTime, m_cols.data(), t, m_nBaseX, m_nColCount, m_nStep);
}

// Unlike XOfTime, this asks the grid for its present left column and that column's rectangle, so
// it does not depend on the values stored by the last paint.
__time64_t CQLotGanttV::TimeAtX(int x) {
  if (m_nColCount <= 0 || GetParam() == NULL) return 0;
  const int nLeft = static_cast<int>(GetLeftCol()) - QVGANTT_FIRST_TIME_COL;
  const CRect rc = CalcRectFromRowCol(0, GetLeftCol(), 0, GetLeftCol());
  return GanttXToTime(nLeft, m_nColCount, m_cols.data(), x, rc.left);
}

BOOL CQLotGanttV::IsLateLot(const CQLotGanttObj* pRow) const {
  // EST serves as the due date here, as it does for the due mark in DrawLotMarks. Zero or less
  // means no due date, and a lot ending exactly at EST is not late.
  return pRow->m_pLot != NULL && pRow->m_pLot->EST > 0 && pRow->m_pLot->LOTENDDATETIME > pRow->m_pLot->EST;
}

// The base class paints the cells first and the bars go over them. The early returns come before
// the drawn flags are cleared, so the bars of the previous paint then keep their flags and
// rectangles.
void CQLotGanttV::OnDrawTopLeftBottomRight(DWORD nFromRow, DWORD nFromCol, DWORD nToRow, DWORD nToCol, CDC* pDC) {
  CQGanttView::OnDrawTopLeftBottomRight(nFromRow, nFromCol, nToRow, nToCol, pDC);
  if (pDC == NULL || GetRowCount() < 2 || m_nColCount <= 0 || m_sizePopup.IsShown()) return;
  const DWORD nTop = GetTopRow();
  const DWORD nLast = std::min(GetLastVisibleRow(), GetRowCount());
  const DWORD nLeftCol = GetLeftCol();
  const DWORD nRightCol = std::min(GetLastVisibleCol(), GetColCount());
  if (nTop < QVGANTT_FIRST_DATA_ROW || nLast < nTop || nLeftCol < QVGANTT_FIRST_TIME_COL || nRightCol < nLeftCol)
    return;
  m_nVisLeftTime = static_cast<int>(nLeftCol) - QVGANTT_FIRST_TIME_COL;
  // The grid may show columns beyond the time columns, so the index is held to the last entry of
  // m_cols before it is used as a subscript below.
  m_nVisRightTime = std::min(static_cast<int>(nRightCol) - QVGANTT_FIRST_TIME_COL, m_nColCount - 1);
  if (m_nVisRightTime < m_nVisLeftTime) return;
  m_tmVisStart = m_cols[static_cast<size_t>(m_nVisLeftTime)].tmStart;
  // The period ends one step after the start of the last visible column, so that column counts in
  // full: with a last start of 120 and a step of 60 the end is 180.
  m_tmVisEnd = m_cols[static_cast<size_t>(m_nVisRightTime)].tmStart + m_nStep;
  const CRect rcCells = CalcRectFromRowCol(nTop, nLeftCol, nLast, nRightCol);
  // From here on XOfTime is valid for this paint; DrawRow, DrawLotMarks and DrawConstraintLines
  // all rely on the fields set above.
  m_nBaseX = rcCells.left;
  ++m_nPaints;
  // Only the bars the last paint drew lose their flag (V2).
  for (CQResourceBarList* p : m_drawnBars) p->m_bDrawn = 0;
  m_drawnBars.clear();
  m_visibleRows.clear();

  const int nSaved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcCells);
  // The font is made once and kept for later paints. CreatePointFontIndirect takes the height in
  // tenths of a point, so size 9 becomes 90. Style 2 is bold, 3 italic and 4 both. If creation
  // fails the pointer returns to NULL, this paint uses the font already in the context, and the
  // next paint tries again.
  if (m_pBarFont == NULL) {
    LOGFONT lf = {};
    lf.lfHeight = m_nBarFontSize * 10;
    lf.lfWeight = m_nBarFontStyle == 2 || m_nBarFontStyle == 4 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = m_nBarFontStyle == 3 || m_nBarFontStyle == 4;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, m_strBarFontName, LF_FACESIZE);
    m_pBarFont = new CFont;
    if (!m_pBarFont->CreatePointFontIndirect(&lf, pDC)) {
      delete m_pBarFont;
      m_pBarFont = NULL;
    }
  }
  CFont* pOldFont = m_pBarFont != NULL ? pDC->SelectObject(m_pBarFont) : NULL;
  pDC->SetPolyFillMode(ALTERNATE);
  pDC->SetBkMode(TRANSPARENT);
  // The time lines are drawn before the rows so that the bars cover them.
  if (m_nTmscBktTm == 1)
    DrawTimeLines(pDC, m_nBaseX, rcCells.top, rcCells.bottom, RGB(0, 0, 255), m_strPatternSep, m_tmVisStart,
                  m_tmVisEnd);
  if (m_nTmscSprtTm == 1)
    DrawTimeLines(pDC, m_nBaseX, rcCells.top, rcCells.bottom, RGB(255, 0, 0), m_strDateSep, m_tmVisStart, m_tmVisEnd);
  int y = rcCells.top;
  for (DWORD r = nTop; r <= nLast; ++r) {
    const int h = GetRowHeight(r);
    if (CQLotGanttObj* pRow = RowAtGridRow(r)) {
      m_visibleRows.push_back(r);
      DrawRow(pDC, pRow, m_model.RowIndex(pRow), y, h);
    }
    // The height is added even when the row has no row object, otherwise the rows below would be
    // drawn too high.
    y += h;
  }
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
  pDC->RestoreDC(nSaved);
  // The constraint lines come after all rows because they join bars of different rows and read the
  // rectangles and drawn flags that DrawRow has just set. The clip was dropped by RestoreDC, so it
  // is set again.
  if (m_nLotStartConst == 1) {
    const int nSaved2 = pDC->SaveDC();
    pDC->IntersectClipRect(&rcCells);
    DrawConstraintLines(pDC);
    pDC->RestoreDC(nSaved2);
  }
}

void CQLotGanttV::DrawRow(CDC* pDC, CQLotGanttObj* pRow, int nRowIndex, int nRowTop, int nRowHeight) {
  // Five pixels stay free above and below the bars. The overlap strip uses three of those above,
  // and the lot marks reach three into those below.
  const int nTop = nRowTop + 5, h = nRowHeight - 10;
  // A stack of 0 is taken as 1, since it divides the offsets and heights below.
  const double dStack = pRow->m_dStack != 0 ? pRow->m_dStack : 1;
  // Bar rectangles.
  for (int b = 0; b < pRow->BarCount(); ++b) {
    CQResourceBarList* pBar = pRow->Bar(b);
    pBar->m_bOverlap = 0;
    if (!LotMeets(pBar->m_tmStart, pBar->m_tmEnd, m_tmVisStart, m_tmVisEnd)) continue;
    // Offset and height are shares of the stack. With a row height of 50, h is 40; at stack 2, a
    // bar with offset 1 and height 1 starts 20 pixels below nTop and is 20 pixels high.
    const int y = nTop + static_cast<int>(h * pBar->m_fOffset / dStack);
    const int hb = static_cast<int>(h * pBar->m_pJob->LOTGANTTHEIGHT / dStack);
    CRect rc(XOfTime(pBar->m_tmStart), y, XOfTime(pBar->m_tmEnd), y + hb);
    if (rc.right <= rc.left) rc.right = rc.left + 1;
    pBar->m_rc = rc;
    // This is the index in the model's row array, not the grid row.
    pBar->m_nRow = nRowIndex;
    pBar->m_bDrawn = 1;
    m_drawnBars.push_back(pBar);
  }
  // Overlap flags among the drawn bars wider than a pixel.
  for (int a = 0; a < pRow->BarCount(); ++a) {
    // The flags of the whole row must be settled before any piece is drawn, because a later bar
    // can overlap an earlier one. Bars that merely touch are not flagged, as IntersectRect finds
    // no area in a shared edge; one-pixel bars are left out because their width may be artificial.
    CQResourceBarList* pA = pRow->Bar(a);
    if (!pA->m_bDrawn || pA->m_rc.right - pA->m_rc.left <= 1) continue;
    for (int b = a + 1; b < pRow->BarCount(); ++b) {
      CQResourceBarList* pB = pRow->Bar(b);
      CRect x;
      if (pB->m_bDrawn && pB->m_rc.right - pB->m_rc.left > 1 && x.IntersectRect(&pA->m_rc, &pB->m_rc))
        pA->m_bOverlap = pB->m_bOverlap = 1;
    }
  }
  CPen penBlack(PS_SOLID, 0, RGB(0, 0, 0));
  // The width stays 1 because GDI draws the dashed and dotted styles of such a pen only at that
  // width or less.
  CPen penDelay(m_nDelayLineStyle, 1, m_crDelayLine);
  CPen* pOldPen = pDC->SelectObject(&penBlack);
  for (int b = 0; b < pRow->BarCount(); ++b) {
    CQResourceBarList* pBar = pRow->Bar(b);
    if (!pBar->m_bDrawn) continue;
    CRect rcFirst(0, 0, 0, 0);
    for (int k = 0; k < pBar->PieceCount(); ++k) {
      CQResourceBarPair* pPiece = pBar->Piece(k);
      if (!LotMeets(pPiece->m_tmStart, pPiece->m_tmEnd, m_tmVisStart, m_tmVisEnd)) {
        // Emptied so that the rectangle of an earlier paint does not remain on a piece that is now
        // out of view.
        SetRectEmpty(&pPiece->m_rc);
        continue;
      }
      CRect rc(XOfTime(pPiece->m_tmStart), pBar->m_rc.top, XOfTime(pPiece->m_tmEnd), pBar->m_rc.bottom);
      if (rc.right <= rc.left) rc.right = rc.left + 1;
      pPiece->m_rc = rc;
      // Holds the first visible piece, which need not be piece 0. Display method 0 puts the text
      // in each piece; any other method passes this rectangle every time, so the text stays in one
      // place.
      if (k == 0 || rcFirst.IsRectNull()) rcFirst = rc;
      DrawPiece(pDC, pRow, pBar, rc, m_nBarDspMethod == 0 ? rc : rcFirst, &penBlack, &penDelay);
    }
  }
  pDC->SelectObject(pOldPen);
  DrawLotMarks(pDC, pRow, nTop, h);
}

void CQLotGanttV::DrawPiece(CDC* pDC, CQLotGanttObj* pRow, CQResourceBarList* pBar, const CRect& rcPiece,
                            const CRect& rcTextBase, CPen* pBlack, CPen* pDelay) {
  // Later steps paint over earlier ones: frame and body, result strip, text, result marks, confirm
  // marks, then the extension mark.
  if (pBar->m_bOverlap) pDC->FillSolidRect(rcPiece.left, rcPiece.top - 3, rcPiece.Width(), 3, kLotRed);
  // Colour: faded when another bar is selected.
  COLORREF cr = pBar->m_crColor;
  const int nSel = m_model.SelCount();
  const BOOL bFade = !pBar->m_bSelected && nSel > 0;
  if (bFade) {
    // With exactly one bar selected, bars of the same item get a different fade from the rest.
    // With several selected, every unselected bar gets the second fade. The comparison is bounded
    // by the field size, so a full field needs no terminating zero.
    const _job* pOne = nSel == 1 ? m_model.SelBars()[0]->m_pJob : NULL;
    const BOOL bSameItem = pOne != NULL && strncmp(pOne->ITEMCODE, pBar->m_pJob->ITEMCODE, sizeof pOne->ITEMCODE) == 0;
    cr = bSameItem ? FadeColor(cr, 254, 255) : FadeColor(cr, 150, 8);
  }
  const BOOL bLate = IsLateLot(pRow);
  pDC->SelectObject(bLate ? pDelay : pBlack);
  CRect rcBody = rcPiece;
  if (pBar->m_bSelected) {
    pDC->FillSolidRect(&rcPiece, kLotRed);
    // The selection is nested: two red pixels, then a white ring of two with black lower and right
    // edges, then the body. A piece from x 100 to 140 has its ring from 102 to 138 and its body
    // from 104 to 136; a piece 8 wide has no body left.
    CRect rcRing = rcPiece;
    rcRing.DeflateRect(2, 2);
    pDC->FillSolidRect(&rcRing, RGB(255, 255, 255));
    pDC->FillSolidRect(rcRing.left, rcRing.bottom - 1, rcRing.Width(), 1, RGB(0, 0, 0));
    pDC->FillSolidRect(rcRing.right - 1, rcRing.top, 1, rcRing.Height(), RGB(0, 0, 0));
    rcBody = rcRing;
    rcBody.DeflateRect(2, 2);
    if (rcBody.Width() > 0 && rcBody.Height() > 0) pDC->FillSolidRect(&rcBody, cr);
  } else {
    LotBox(pDC, rcPiece, cr);
  }
  // Result strip: the lower third.
  CRect rcText = rcTextBase;
  // Integer division gives a 30 pixel piece a strip of 10, and a piece under 3 pixels a strip of
  // no height, for which the result marks below are skipped.
  CRect rcStrip(rcPiece.left, rcPiece.bottom - rcPiece.Height() / 3, rcPiece.right, rcPiece.bottom);
  if (m_nBarRsltDsp == 1) {
    LotBox(pDC, rcStrip, cr);
    rcText.bottom = std::min(rcText.bottom, rcStrip.top);
  }
  // Text.
  rcText.DeflateRect(2, 2);
  // The text may run past the right edge of a narrow piece; the clip set by the paint still keeps
  // it inside the cells.
  if (rcText.Width() < m_nBarMinWidth) rcText.right = rcText.left + m_nBarMinWidth;
  const COLORREF crContrast = GetContrastTextColor(cr, 0);
  if (bLate) {
    // Highlight 0 gives the delay colour over a shadow, 1 the delay colour alone, 2 the contrast
    // colour over a shadow, and other values the contrast colour alone.
    if (m_nDelayFontHighlight == 0 || m_nDelayFontHighlight == 2) {
      CRect rcShadow = rcText;
      rcShadow.OffsetRect(1, 1);
      pDC->SetTextColor(crContrast);
      pDC->DrawText(pBar->m_strText, &rcShadow, DT_WORDBREAK);
    }
    pDC->SetTextColor(m_nDelayFontHighlight == 0 || m_nDelayFontHighlight == 1 ? m_crDelayFont : crContrast);
  } else {
    pDC->SetTextColor(crContrast);
  }
  pDC->DrawText(pBar->m_strText, &rcText, DT_WORDBREAK);
  // Result marks.
  if (m_nBarRsltDsp == 1 && rcStrip.Height() > 0) {
    const _result* pRes = pBar->m_pResult;
    CString strStatus = LoadText(5141, "未");
    COLORREF crStatus = RGB(255, 0, 0);
    if (pRes != NULL && pRes->STATUS[0] == 'C') {
      strStatus = LoadText(5142, "中");
      crStatus = RGB(0, 255, 0);
    } else if (pRes != NULL && pRes->STATUS[0] == 'E') {
      strStatus = LoadText(5143, "終");
      crStatus = RGB(0, 0, 255);
    }
    // A quantity of zero or less is replaced by 1 to avoid a division by zero. A result of 30 out
    // of 120 gives 0.25, which fills 50 pixels of a 200 pixel strip and reads 25%.
    const double dQty = pBar->m_pJob->QTY > 0 ? pBar->m_pJob->QTY : 1;
    const double dRatio = pRes != NULL ? pRes->RESULTQTY / dQty : 0;
    CBrush brush(m_crBarRslt);
    CRect rcDone(rcStrip.left, rcStrip.top, rcStrip.left + static_cast<int>(rcStrip.Width() * dRatio), rcStrip.bottom);
    pDC->FillRect(&rcDone, &brush);
    const CSize sz = pDC->GetTextExtent(strStatus);
    const int nSide = std::min({static_cast<int>(sz.cx) + 4, rcStrip.Width(), rcStrip.Height()});
    CRect rcSq(rcStrip.left, rcStrip.bottom - nSide, rcStrip.left + nSide, rcStrip.bottom);
    pDC->FillSolidRect(&rcSq, crStatus);
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->DrawText(strStatus, &rcSq, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    CString strPct;
    strPct.Format("%d%%", static_cast<int>(dRatio * 100));
    // The figure stands in the middle: on the result fill when it reaches there, else on the
    // bar's own (possibly faded) colour.
    pDC->SetTextColor(GetContrastTextColor(dRatio >= 0.5 ? m_crBarRslt : cr, 0));
    pDC->DrawText(strPct, &rcStrip, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  DrawConfirmMarks(pDC, pBar, rcPiece, bFade);
  // Extension mark.
  if (pBar->m_pJob->EXTEND[0] != 0 && rcPiece.Width() > 5 && rcPiece.Height() > 5) {
    // The triangle's legs are 6 pixels, shortened to stay inside a small piece: a width of 6 gives
    // 5.
    int n = rcPiece.Width() <= 6 ? rcPiece.Width() - 1 : 6;
    n = std::min(n, rcPiece.Height() - 1);
    POINT pts[3] = {
        {rcPiece.right - n - 1, rcPiece.top}, {rcPiece.right - 1, rcPiece.top}, {rcPiece.right - 1, rcPiece.top + n}};
    const COLORREF crMark = crContrast == RGB(255, 255, 255) ? RGB(0x80, 0xFF, 0xFF) : RGB(0, 0, 0xFF);
    CBrush brush(crMark);
    CPen pen(PS_SOLID, 1, crMark);
    CBrush* pOldB = pDC->SelectObject(&brush);
    CPen* pOldP = pDC->SelectObject(&pen);
    pDC->Polygon(pts, 3);
    pDC->SelectObject(pOldB);
    pDC->SelectObject(pOldP);
  }
  // The late pen must not stay selected, since DrawRow's pens are local to it and the next piece
  // expects the black one.
  pDC->SelectObject(pBlack);
}

void CQLotGanttV::DrawConfirmMarks(CDC* pDC, const CQResourceBarList* pBar, const CRect& rc, BOOL bFade) {
  const char ch = pBar->m_pJob->FIXEDFLAG[0];
  struct Mark {
    UINT nId;
    const char* psz;
    COLORREF cr;
  };
  std::vector<Mark> marks;
  const Mark ext = {5144, "外", m_crConfirm[0]}, full = {5145, "確", m_crConfirm[4]};
  // The bits are tested separately, so '5' (4 + 1) gives the outside mark, then 数 and 時. The
  // letters and '9' go through ConfirmFlagsFromChar and get no outside mark; a character matched
  // by no branch draws nothing.
  auto kinds = [&](int v) {
    if (v & 1) marks.push_back({5146, "数", m_crConfirm[3]});
    if (v & 2) marks.push_back({5147, "資", m_crConfirm[2]});
    if (v & 4) marks.push_back({5148, "時", m_crConfirm[1]});
  };
  if (ch >= '1' && ch <= '6') {
    marks.push_back(ext);
    kinds(ch - '0');
  } else if (ch == '7') {
    marks.push_back(ext);
    marks.push_back(full);
  } else if (ch == '9' || (ch >= 'A' && ch <= 'E')) {
    kinds(ConfirmFlagsFromChar(ch));
  } else if (ch == 'F') {
    marks.push_back(full);
  }
  if (marks.empty()) return;
  const CSize sz = pDC->GetTextExtent(LoadText(5145, "確"));
  // All boxes take their side from one text so that they line up, and are at most a third of the
  // piece high.
  const int nSide = std::min({static_cast<int>(sz.cx) + 4, rc.Width(), rc.Height() / 3});
  if (nSide <= 0) return;
  int x = rc.right - nSide;
  for (const Mark& m : marks) {
    // Boxes run from the right edge to the left and stop when one would leave the piece: with a
    // width of 30 and a side of 12, two fit and a third is dropped.
    if (x < rc.left) break;
    CRect box(x, rc.bottom - nSide, x + nSide, rc.bottom);
    LotBox(pDC, box, bFade ? FadeColor(m.cr, 150, 8) : m.cr);
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->DrawText(LoadText(m.nId, m.psz), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    x -= nSide;
  }
}

void CQLotGanttV::DrawLotMarks(CDC* pDC, CQLotGanttObj* pRow, int nTop, int h) {
  // Cleared before any return, so a mark that is not drawn this time leaves no old rectangle
  // behind.
  SetRectEmpty(&pRow->m_rcDueMark);
  SetRectEmpty(&pRow->m_rcEstMark);
  if (pRow->m_pLot == NULL) return;
  // The mark height is half the bar area held between 8 and 16: h of 40 gives 16, 24 gives 12 and
  // 10 gives 8.
  const int H = h / 2 < 16 ? std::max(h / 2, 8) : 16;
  CRect rcPrev(0, 0, 0, 0);
  for (int m = 0; m < 2; ++m) {
    const BOOL bOn = m == 0 ? m_nDueDsp == 1 : m_nEstDsp == 1;
    const __time64_t t = m == 0 ? pRow->m_pLot->EST : pRow->m_pLot->SST;
    // Times outside the period are skipped here because XOfTime would clip them and show the mark
    // at the edge, at a wrong time.
    if (!bOn || t == 0 || t < m_tmVisStart || t > m_tmVisEnd) continue;
    const CString strText = m == 0 ? LoadText(5149, "納") : LoadText(5150, "早");
    const CSize sz = pDC->GetTextExtent(strText);
    const int w = std::max(H, static_cast<int>(sz.cx) + 2);
    const int x = XOfTime(t);
    CRect box(x, nTop + h + 3 - H, x + w, nTop + h + 3);
    CRect x2;
    // The due mark is placed first; an earliest-start mark that would cover it moves up by one
    // mark height, but not beyond three pixels above the bar area.
    if (!rcPrev.IsRectEmpty() && x2.IntersectRect(&box, &rcPrev)) box.OffsetRect(0, -H);
    if (box.top < nTop - 3) box.top = nTop - 3;
    if (box.Height() <= 0) continue;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOld = pDC->SelectObject(&pen);
    LotBox(pDC, box, m == 0 ? m_crDueBack : m_crEstBack);
    pDC->SelectObject(pOld);
    pDC->SetTextColor(m == 0 ? m_crDueFore : m_crEstFore);
    pDC->DrawText(strText, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    (m == 0 ? pRow->m_rcDueMark : pRow->m_rcEstMark) = box;
    rcPrev = box;
  }
}

// Lines from a previous lot's first-process bars to the constrained lot's final bars of the
// record's item; dashed 15 of every 24 steps, red when they run backwards in time.
void CQLotGanttV::DrawConstraintLines(CDC* pDC) {
  QVResGanttSource src;
  if (m_model.Host() == NULL || !m_model.Host()->GetSource(src) || src.nLotConstraints <= 0) return;
  // Both ends are looked up among the rows just painted, so a constraint with one lot scrolled out
  // of view gets no line.
  std::vector<CQLotGanttObj*> rows;
  for (DWORD r : m_visibleRows)
    if (CQLotGanttObj* p = RowAtGridRow(r)) rows.push_back(p);
  for (int i = 0; i < src.nLotConstraints; ++i) {
    const _lotstartconstrain& c = src.pLotConstraints[i];
    const CString strPrev = QVFieldString<CString>(c.PREVLOTCODE, sizeof c.PREVLOTCODE);
    const CString strLot = QVFieldString<CString>(c.LOTCODE, sizeof c.LOTCODE);
    const CString strItem = QVFieldString<CString>(c.ITEMCODE, sizeof c.ITEMCODE);
    // These letters choose the ends to join: E with E joins end to end, S joins start to start,
    // and anything else joins the end of the previous bar to the start of the next.
    const char ch1 = c.RESERVE1[1], ch2 = c.RESERVE1[1] != 0 ? c.RESERVE1[2] : 0;
    for (CQLotGanttObj* pPrev : rows) {
      // A lot number of 0 in the record matches every number of that lot code; the same holds for
      // the constrained lot below.
      if (pPrev->m_strLotCode != strPrev || (c.PREVLOTNUMBER != 0 && pPrev->m_nLotNumber != c.PREVLOTNUMBER)) continue;
      for (int a = 0; a < pPrev->BarCount(); ++a) {
        const CQResourceBarList* pA = pPrev->Bar(a);
        if (!pA->m_bDrawn || pA->m_pJob->PROCESSORDER != 1 ||
            !LotMeets(pA->m_pJob->JOBSTART, pA->m_pJob->JOBEND, m_tmVisStart, m_tmVisEnd))
          continue;
        for (CQLotGanttObj* pRow : rows) {
          if (pRow->m_strLotCode != strLot || (c.LOTNUMBER != 0 && pRow->m_nLotNumber != c.LOTNUMBER)) continue;
          for (int b = 0; b < pRow->BarCount(); ++b) {
            const CQResourceBarList* pB = pRow->Bar(b);
            if (!pB->m_bDrawn || pB->m_pJob->CHILDJOBCODE[0] != 0 || !QVFieldEquals(pB->m_pJob->ITEMCODE, strItem) ||
                !LotMeets(pB->m_pJob->JOBSTART, pB->m_pJob->JOBEND, m_tmVisStart, m_tmVisEnd))
              continue;
            CPoint p0, p1;
            if (ch1 == 'E' && ch2 == 'E') {
              p0.x = pA->m_rc.right;
              p1.x = pB->m_rc.right;
            } else {
              p0.x = ch1 == 'S' ? pA->m_rc.left : pA->m_rc.right;
              p1.x = pB->m_rc.left;
            }
            // The line joins the facing edges of the two bars: bottom to top when the previous lot
            // is the higher row, otherwise top to bottom.
            const BOOL bAbove = pPrev->m_nGridRow < pRow->m_nGridRow;
            p0.y = bAbove ? pA->m_rc.bottom : pA->m_rc.top;
            p1.y = bAbove ? pB->m_rc.top : pB->m_rc.bottom;
            CPen pen(PS_SOLID, 3, p1.x < p0.x ? kLotRed : RGB(0, 0, 0));
            CPen* pOld = pDC->SelectObject(&pen);
            // Dashes of 15 steps in every 24 along the line.
            const int dx = p1.x - p0.x, dy = p1.y - p0.y;
            // The steps are counted along the longer axis. For dx 100 and dy 50, n is 100 and the
            // second dash runs from (24, 12) to (39, 19) relative to the start. When both points
            // coincide n is 0 and nothing is drawn.
            const int n = std::max(std::abs(dx), std::abs(dy));
            for (int s = 0; s < n; s += 24) {
              const int e = std::min(s + 15, n);
              pDC->MoveTo(p0.x + dx * s / std::max(n, 1), p0.y + dy * s / std::max(n, 1));
              pDC->LineTo(p0.x + dx * e / std::max(n, 1), p0.y + dy * e / std::max(n, 1));
            }
            pDC->SelectObject(pOld);
          }
        }
      }
    }
  }
}
