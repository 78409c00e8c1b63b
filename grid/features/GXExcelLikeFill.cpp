// GXExcelLikeFill.cpp - the fill handle's fill: repeating a block's rows or columns into the
// area it was stretched over, or clearing what it was shrunk away from.
#include "GXExcelLikeFill.h"

#include "GXAppData.h"
#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXStyle.h"

namespace {
// Bits of the fill mode word. When both are set, CopyCell follows the styles bit.
enum { GXFill_Values = 1, GXFill_Styles = 2 };

DWORD GXFill_Mode(CGXGridCore* pGrid) { return pGrid->GetParam() != NULL ? pGrid->GetParam()->m_dwFillHandle : 0; }

// The source index that fills index n of a run beside the block [first, last]: the block's
// indexes in turn, counted from its first one away from the block's edge.
DWORD GXFill_SourceIndex(DWORD n, DWORD first, DWORD last, BOOL bAfter) {
  // For a block 3 to 5, indexes 6, 7, 8, 9 after it take 3, 4, 5, 3, while 2 and 1 before it take
  // 3 and 4. n must lie outside the block on the side bAfter names, as the unsigned subtraction
  // would wrap otherwise.
  const DWORD nLen = last - first + 1;
  const DWORD nDist = bAfter ? n - last - 1 : first - 1 - n;
  return first + nDist % nLen;
}
}  // namespace

void CGXGridExcelLikeFillImp::CopyCell(CGXGridCore* pGrid, DWORD nFromRow, DWORD nFromCol, DWORD nToRow,
                                       DWORD nToCol, CGXStyle* pScratch) {
  // One scratch style serves all cells of a fill, so it is emptied before each use.
  pScratch->Free();
  pGrid->ComposeStyleRowCol(nFromRow, nFromCol, pScratch, TRUE);
  if (GXFill_Mode(pGrid) & GXFill_Styles) {
    pGrid->SetStyleRange(CGXRange(nToRow, nToCol, nToRow, nToCol), *pScratch, gxOverride, 0, 2);
  } else {
    // The text is read through the control of the source cell's style. If no control is registered
    // for it, sText stays empty and the target cell is given an empty text.
    CString sText;
    if (CGXControl* pControl = pGrid->GetRegisteredControl(pScratch->GetControl()))
      pControl->GetControlText(sText, nFromRow, nFromCol, NULL, *pScratch);
    pGrid->SetControlTextRowCol(nToRow, nToCol, sText, 2);
  }
}

BOOL CGXGridExcelLikeFillImp::ClearPart(CGXGridCore* pGrid, const CGXRange& range) {
  CGXRangeList list;
  list.AddTail(range);
  return pGrid->ClearCellsInList(list, (GXFill_Mode(pGrid) & GXFill_Styles) != 0);
}

// s is the block and t the wanted range. Sizes decide the action: fewer rows, then fewer columns,
// clear the surplus; equal left and right columns mean a fill by rows; anything else is a fill by
// columns. One axis is enough because OnMouseMove shifts a single edge of the block.
BOOL CGXGridExcelLikeFillImp::FillRange(CGXGridCore* pGrid, const CGXRange& s, const CGXRange& t) {
  if (s == t || (GXFill_Mode(pGrid) & (GXFill_Values | GXFill_Styles)) == 0) return FALSE;
  pGrid->BeginTrans("Fill");
  BOOL bResult = TRUE;
  CGXStyle* pScratch = pGrid->CreateStyle();
  if (t.bottom - t.top < s.bottom - s.top) {
    // A block of rows 2 to 6 shrunk to 2 to 4 has rows 5 and 6 cleared.
    bResult = ClearPart(pGrid, CGXRange(t.bottom + 1, t.left, s.bottom, t.right));
  } else if (t.right - t.left < s.right - s.left) {
    bResult = ClearPart(pGrid, CGXRange(t.top, t.right + 1, s.bottom, s.right));
  } else if (s.left == t.left && s.right == t.right) {
    const BOOL bDown = t.bottom > s.bottom;
    // Only rows outside the block are written, so the source cells stay unchanged while they are
    // read. Block 3 to 5 stretched to 3 to 9 fills 6 to 9; stretched up to 1 it fills 1 and 2.
    const DWORD nFrom = bDown ? s.bottom + 1 : t.top, nTo = bDown ? t.bottom : s.top - 1;
    // The test for 0 ends the loop if r wraps round after the largest DWORD.
    for (DWORD r = nFrom; r <= nTo && r != 0; ++r) {
      const DWORD nSrc = GXFill_SourceIndex(r, s.top, s.bottom, bDown);
      for (DWORD c = s.left; c <= s.right; ++c) CopyCell(pGrid, nSrc, c, r, c, pScratch);
    }
  } else {
    const BOOL bRight = t.right > s.right;
    const DWORD nFrom = bRight ? s.right + 1 : t.left, nTo = bRight ? t.right : s.left - 1;
    for (DWORD c = nFrom; c <= nTo && c != 0; ++c) {
      const DWORD nSrc = GXFill_SourceIndex(c, s.left, s.right, bRight);
      for (DWORD r = s.top; r <= s.bottom; ++r) CopyCell(pGrid, r, nSrc, r, c, pScratch);
    }
  }
  // Both the clearing and the copying paths come through here, even when ClearPart fails. An early
  // return above would leave the transaction open and the scratch style not given back.
  pGrid->RecycleStyle(pScratch);
  pGrid->CommitTrans();
  return bResult;
}

void CGXGridExcelLikeFillImp::SelectFilledRange(CGXGridCore* pGrid, const CGXRange& range) {
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL) return;
  // SetSelection needs the position of a range in the list, so an empty one is appended first and
  // then given its bounds.
  POSITION pos = pParam->m_SelRects.AddTail(CGXRange());
  pGrid->SetSelection(pos, range.top, range.left, range.bottom, range.right);
}

// ---------------------------------------------------------------------------------------
// The drag

BOOL CGXGridExcelLikeFillImp::OnLButtonDown(CGXGridCore* pGrid, CPoint, UINT, DWORD nRow, DWORD nCol) {
  CGXGridParam* pParam = pGrid->GetParam();
  // Header cells and frozen cells lie before the top row or left column and start no drag.
  if (pParam == NULL || nRow < pGrid->GetTopRow() || nCol < pGrid->GetLeftCol()) return FALSE;
  const CGXRange* pFound = NULL;
  // The search runs from the tail, so of overlapping ranges the one added last is taken.
  for (POSITION pos = pParam->m_SelRects.GetTailPosition(); pos != NULL && pFound == NULL;) {
    const CGXRange* p = static_cast<const CGXRange*>(pParam->m_SelRects.GetPrev(pos));
    if (p->IsCellInRange(nRow, nCol)) pFound = p;
  }
  if (pFound == NULL || pFound->IsRows() || pFound->IsCols() || pFound->IsTable() || !pGrid->CanStartFill())
    return FALSE;
  // The block is copied because the release clears the selection before it fills.
  m_source = *pFound;
  pGrid->TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE);
  pGrid->m_nMouseState |= CGXGridCore::GX_MOUSE_FILLDRAG;
  m_rectFeedback.SetRectEmpty();
  // All zeros stand for "no target"; the release checks for this and then fills nothing.
  m_target = CGXRange(0, 0, 0, 0);
  return TRUE;
}

BOOL CGXGridExcelLikeFillImp::OnMouseMove(CGXGridCore* pGrid, CPoint pt, UINT, DWORD nRow, DWORD nCol) {
  if (!(pGrid->m_nMouseState & CGXGridCore::GX_MOUSE_FILLDRAG) || nRow == 0 || nCol == 0) return FALSE;
  const CGXRange& s = m_source;
  // The block's top left is limited to the scrolled view, so distances are measured from its
  // visible edge.
  const CRect rs = pGrid->CalcRectFromRowCol(std::max(s.top, pGrid->GetTopRow()), std::max(s.left, pGrid->GetLeftCol()),
                                             s.bottom, s.right);
  const CRect cell = pGrid->CalcRectFromRowCol(nRow, nCol);
  // The cell under the pointer counts once the pointer has passed its middle.
  const DWORD nDownRow = pt.y > cell.CenterPoint().y ? nRow : nRow - 1;
  const DWORD nRightCol = pt.x > cell.CenterPoint().x ? nCol : nCol - 1;
  const DWORD nUpRow = pt.y < cell.CenterPoint().y ? nRow : nRow + 1;
  const DWORD nLeftCol = pt.x < cell.CenterPoint().x ? nCol : nCol + 1;
  // How far the pointer is above or below the block, 0 while it is level with it.
  const int dyOut = pt.y < rs.top ? rs.top - pt.y : pt.y > rs.bottom ? pt.y - rs.bottom : 0;
  // The target starts as the block and one edge moves. Outside, the larger overshoot wins: 30
  // pixels right and 20 below stretch the columns, while a tie goes to the rows. Inside a block of
  // rows 2 to 6 and columns 2 to 4, the pointer at row 4, column 4 compares 0 with 2 and pulls the
  // bottom edge up to row 4.
  CGXRange t(s);
  auto upOrDown = [&] {
    if (pt.y < rs.top) t.top = std::min(nUpRow, s.top);
    else t.bottom = std::max(nDownRow, s.bottom);
  };
  if (pt.x > rs.right) {
    if (pt.x - rs.right > dyOut) t.right = std::max(nRightCol, s.right);
    else upOrDown();
  } else if (pt.x < rs.left) {
    if (rs.left - pt.x > dyOut) t.left = std::min(nLeftCol, s.left);
    else upOrDown();
  } else if (dyOut > 0) {
    upOrDown();
  } else {
    // Inside: the block shrinks along the edge the pointer is nearer to (in cells).
    if (s.right - nCol < s.bottom - nRow) t.bottom = std::max(nRow, s.top);
    else t.right = std::max(nCol, s.left);
  }
  DrawFillFeedback(pGrid, t, TRUE, TRUE);
  return FALSE;
}

BOOL CGXGridExcelLikeFillImp::OnLButtonUp(CGXGridCore* pGrid, CPoint, UINT) {
  if (!(pGrid->m_nMouseState & CGXGridCore::GX_MOUSE_FILLDRAG)) return FALSE;
  // A copy is needed because erasing the feedback resets m_target.
  const CGXRange target = m_target;
  DrawFillFeedback(pGrid, target, TRUE, FALSE);
  pGrid->m_nMouseState &= ~CGXGridCore::GX_MOUSE_FILLDRAG;
  if (target.top == 0 && target.left == 0 && target.bottom == 0 && target.right == 0) return TRUE;
  // The inverted frame goes while the cells repaint (an inversion over freshly painted cells
  // would leave pieces of it behind) and comes back around the filled range.
  const BOOL bWasLocked = pGrid->LockSelectionFrame(TRUE, FALSE);
  pGrid->SetSelection(NULL);
  pGrid->FillRange(target, m_source);
  pGrid->SelectFilledRange(target);
  pGrid->Recalc(TRUE, NULL, TRUE);
  if (CWnd* pWnd = pGrid->GridWnd())
    if (pWnd->GetSafeHwnd() != NULL) pWnd->UpdateWindow();
  // The earlier lock state is put back rather than a plain unlock, so a frame that was already
  // locked stays locked.
  pGrid->LockSelectionFrame(bWasLocked, FALSE);
  return TRUE;
}

void CGXGridExcelLikeFillImp::DrawFillFeedback(CGXGridCore* pGrid, const CGXRange& target, BOOL bErase, BOOL bDraw) {
  // An unchanged target is left alone, which spares an erase and redraw at each mouse move.
  if (bErase && bDraw && target == m_target) return;
  // A refused target still has the old feedback erased, and m_target stays all zeros, so a release
  // there fills nothing.
  const BOOL bAllowed = !bDraw || pGrid->CanFillRange(target, m_source);
  CWnd* pWnd = pGrid->GridWnd();
  const BOOL bScreen = pWnd != NULL && pWnd->GetSafeHwnd() != NULL && !pGrid->IsUpdateLocked();
  CClientDC* pDC = bScreen ? new CClientDC(pWnd) : NULL;
  if (pDC != NULL) {
    pGrid->OnGridPrepareDC(pDC);
    const CRect grid = pGrid->GetGridRect();
    pDC->IntersectClipRect(&grid);
  }
  // DrawFocusRect works by XOR: drawing the same rectangle again removes it. m_rectFeedback must
  // therefore hold exactly what was drawn last.
  auto focus = [&](const CRect& r) {
    if (pDC == NULL || r.IsRectEmpty()) return;
    pDC->DrawFocusRect(&r);
    CRect inner(r);
    inner.DeflateRect(1, 1);
    pDC->DrawFocusRect(&inner);
  };
  if (bErase) {
    focus(m_rectFeedback);
    m_rectFeedback.SetRectEmpty();
    m_target = CGXRange(0, 0, 0, 0);
  }
  if (bDraw && bAllowed) {
    // The target is kept in full while the drawn rectangle is cut to the visible cells. If none of
    // it is in view, nothing is drawn but the release still fills it.
    m_target = target;
    const DWORD t = std::max(target.top, pGrid->GetTopRow()), l = std::max(target.left, pGrid->GetLeftCol());
    const DWORD b = std::min(target.bottom, pGrid->GetLastVisibleRow());
    const DWORD r = std::min(target.right, pGrid->GetLastVisibleCol());
    if (t <= b && l <= r) {
      m_rectFeedback = pGrid->CalcRectFromRowCol(t, l, b, r);
      focus(m_rectFeedback);
    }
  }
  delete pDC;
}

CGXGridFeature* GXFill_Create() { return new CGXGridExcelLikeFillImp; }

void AFXAPI GXRegisterExcelLikeFill() { GXRegisterGridFeature(gxFeatureDragFill, GXFill_Create); }
