// The grid's mouse: a press becomes a tracked operation with the mouse captured; every move
// and the release are reported to the hit operation of the button that was pressed, and
// from there to the current cell's control or to the click hooks. Size lines go to the
// user-resize feature. An exception inside any of it cancels the operation.
#include "GXControl.h"
#include "GXGridCore.h"
#include "GXGridParam.h"

// The features the mouse asks, in the order of GXFeatures.h (invariant 6).
#define GX_MOUSE_SELECT(g) static_cast<CGXAbstractGridUserSelectRangeImp*>((g)->GetFeature(gxFeatureUserSelectRange))
#define GX_MOUSE_DRAG(g) static_cast<CGXAbstractGridUserDragSelectRangeImp*>((g)->GetFeature(gxFeatureDragSelect))
#define GX_MOUSE_RESIZE(g) static_cast<CGXAbstractGridUserResizeCellsImp*>((g)->GetFeature(gxFeatureUserResize))
// The fill feature takes part only while the parameter object's fill mode word is not 0.
#define GX_MOUSE_FILL(g)                                                                            \
  ((g)->GetParam() != NULL && (g)->GetParam()->m_dwFillHandle != 0                                  \
       ? static_cast<CGXAbstractGridExcelLikeFillImp*>((g)->GetFeature(gxFeatureDragFill)) : NULL)

namespace {

// Bits of the tracking word (m_nMouseState) and of the reports to the hit operations.
enum : WORD {
  GXMouse_Tracked = 0x0001, GXMouse_Press = 0x0004, GXMouse_Move = 0x0008, GXMouse_Release = 0x0010,
  GXMouse_LeftPressed = 0x0020, GXMouse_OnPressed = 0x0040, GXMouse_Ctrl = 0x0080, GXMouse_OnCurrent = 0x0100
};

HWND GXMouse_Hwnd(CGXGridCore* g) { return g->GridWnd() != NULL ? g->GridWnd()->GetSafeHwnd() : NULL; }

BOOL GXMouse_HasCapture(CGXGridCore* g) {
  HWND h = GXMouse_Hwnd(g);
  return h != NULL && ::GetCapture() == h;
}

void GXMouse_Cancel(CGXGridCore* g) {
  if (HWND h = GXMouse_Hwnd(g)) ::SendMessageA(h, WM_CANCELMODE, 0, 0);
}

void GXMouse_ReleaseCapture(CGXGridCore* g) {
  if (GXMouse_HasCapture(g)) ::ReleaseCapture();
}

// The top-left cell of the covered range a cell lies in (the cell itself when not covered).
void GXMouse_CoveringCell(CGXGridCore* g, DWORD& nRow, DWORD& nCol) {
  CGXRange range;
  if (g->GetCoveredCellsRowCol(nRow, nCol, range) != NULL) {
    nRow = range.top;
    nCol = range.left;
  }
}

// Runs a mouse entry point; an exception cancels the operation and answers bOnThrow.
template <class F>
BOOL GXMouse_Guard(CGXGridCore* g, BOOL bOnThrow, F f) {
  BOOL bResult = bOnThrow;
  TRY { bResult = f(); }
  CATCH_ALL(e) {
    GXMouse_Cancel(g);
    bResult = bOnThrow;
  }
  END_CATCH_ALL
  return bResult;
}

// What a press of one button needs to know about the others.
struct GXMouseButton {
  int nIndex;        // 0 left, 1 middle, 2 right
  UINT nOthers;      // MK_ bits of the other two buttons
};
const GXMouseButton kGXMouseLeft = {0, MK_RBUTTON | MK_MBUTTON}, kGXMouseMiddle = {1, MK_LBUTTON | MK_RBUTTON},
                    kGXMouseRight = {2, MK_LBUTTON | MK_MBUTTON};

BOOL GXMouse_IsSizeLine(int nHit) {
  return nHit == GX_VERTLINE || nHit == GX_HORZLINE || nHit == GX_VERTLINE_HIDDEN || nHit == GX_HORZLINE_HIDDEN;
}

}  // namespace

// The start shared by every press and double click: nothing before the initial update; a
// press while another operation holds the capture, or with another button down, cancels.
static BOOL GXMouse_StartPress(CGXGridCore* g, const GXMouseButton& b, UINT nFlags, CPoint point, int& nHit,
                               DWORD& nRow, DWORD& nCol) {
  if (!g->IsInitialized()) return FALSE;
  g->m_nPressFlags = nFlags;
  g->m_bActiveFrame = TRUE;
  if (GXMouse_HasCapture(g) || (nFlags & b.nOthers) != 0) {
    GXMouse_Cancel(g);
    g->OnGridCancelMode();
    return FALSE;
  }
  if (HWND h = GXMouse_Hwnd(g)) ::UpdateWindow(h);
  nRow = nCol = 0;
  nHit = g->HitTest(point, &nRow, &nCol);
  return TRUE;
}

// Takes the capture for a tracked press; with the auto-scroll plug-in the timer starts too,
// in the directions the pressed cell can scroll.
static void GXMouse_TakeCapture(CGXGridCore* g, BOOL bAutoScroll) {
  if (GXMouse_HasCapture(g) || g->m_nMouseState == 0) return;
  if (bAutoScroll && g->m_bAutoScrollOnDrag) {
    const BOOL bRows = g->m_nPressedRow != 0 && !g->IsFrozenRow(g->m_nPressedRow);
    const BOOL bCols = g->m_nPressedCol != 0 && !g->IsFrozenCol(g->m_nPressedCol);
    g->StartAutoScroll(FALSE, bRows, bCols);
  }
  g->SetGridCapture();
}

static BOOL GXMouse_Hit(CGXGridCore* g, int nButton, DWORD nRow, DWORD nCol, CPoint pt, UINT nFlags, WORD w) {
  const DWORD pr = g->m_nPressedRow, pc = g->m_nPressedCol;
  switch (nButton) {
    case 0: return g->OnLButtonHitRowCol(pr, pc, nRow, nCol, pt, nFlags, w);
    case 1: return g->OnMButtonHitRowCol(pr, pc, nRow, nCol, pt, nFlags, w);
    default: return g->OnRButtonHitRowCol(pr, pc, nRow, nCol, pt, nFlags, w);
  }
}

// Records a press on a cell and reports it; TRUE takes the capture, FALSE cancels.
static void GXMouse_TrackPress(CGXGridCore* g, int nButton, DWORD nRow, DWORD nCol, CPoint point, UINT nFlags,
                               BOOL bAutoScroll) {
  WORD w = GXMouse_Tracked;
  g->m_nPressedRow = nRow;
  g->m_nPressedCol = nCol;
  DWORD r = nRow, c = nCol;
  if (nButton == 0 && (nRow != 0 || nCol != 0)) {
    CGXControl* pCtl = g->GetControl(nRow, nCol);
    if (pCtl != NULL && pCtl->ClickUsesCoveringCell()) GXMouse_CoveringCell(g, r, c);
  }
  if (g->IsCurrentCell(r, c)) {
    CGXControl* pCtl = g->GetControl(r, c);
    if (nButton != 0 || (pCtl != NULL && pCtl->IsBoundTo(r, c))) w |= GXMouse_OnCurrent;
  }
  if ((nFlags & MK_CONTROL) && (nRow != 0 || nCol != 0)) w |= GXMouse_Ctrl;
  g->m_nMouseState = w;
  if (nButton == 0)
    if (auto* pSelect = GX_MOUSE_SELECT(g)) {
      DWORD r2 = nRow, c2 = nCol;
      pSelect->OnLButtonDown(g, point, nFlags, nRow != 0 && nCol != 0 ? GX_CELLHIT : GX_HEADERHIT, r2, c2);
    }
  g->m_nLastTrackRow = nRow;
  g->m_nLastTrackCol = nCol;
  if (GXMouse_Hit(g, nButton, nRow, nCol, point, nFlags, w | GXMouse_Press | GXMouse_OnPressed))
    GXMouse_TakeCapture(g, bAutoScroll);
  else
    GXMouse_Cancel(g);
}

BOOL CGXGridCore::OnGridLButtonDown(UINT nFlags, CPoint point) {
  return GXMouse_Guard(this, TRUE, [&]() -> BOOL {
    int nHit;
    DWORD nRow, nCol;
    if (!GXMouse_StartPress(this, kGXMouseLeft, nFlags, point, nHit, nRow, nCol)) return FALSE;
    if (nHit == GX_SELEDGEHIT) nHit = GX_CELLHIT;  // a press on the frame's border is one on the cell
    if (nHit == GX_FILLHANDLEHIT) {
      // The fill drag itself is the drag-fill feature's; the core tracks the press.
      m_nMouseState = GXMouse_Tracked;
      m_nPressedRow = m_nLastTrackRow = nRow;
      m_nPressedCol = m_nLastTrackCol = nCol;
      if (auto* pFill = GX_MOUSE_FILL(this)) pFill->OnLButtonDown(this, point, nFlags, nRow, nCol);
      GXMouse_TakeCapture(this, TRUE);
      return TRUE;
    }
    if (nHit != GX_CELLHIT && nHit != GX_HEADERHIT) {
      if (!GXMouse_IsSizeLine(nHit)) return FALSE;
      const BOOL bRows = nHit == GX_HORZLINE || nHit == GX_HORZLINE_HIDDEN;
      if (bRows ? !CanTrackRowHeight(nRow) : !CanTrackColWidth(nCol)) return FALSE;
      if (!BeginResizeTracking(nRow, nCol, nHit)) return FALSE;
      SetGridCapture();
      return TRUE;
    }
    if ((nRow != 0 || nCol != 0) && GX_MOUSE_DRAG(this) != NULL &&
        GX_MOUSE_DRAG(this)->OnLButtonDown(this, point, nFlags, nHit, nRow, nCol))
      return TRUE;
    GXMouse_TrackPress(this, 0, nRow, nCol, point, nFlags, nRow != 0 || nCol != 0);
    return TRUE;
  });
}

static BOOL GXMouse_OtherDown(CGXGridCore* g, const GXMouseButton& b, UINT nFlags, CPoint point) {
  return GXMouse_Guard(g, FALSE, [&]() -> BOOL {
    int nHit;
    DWORD nRow, nCol;
    if (!GXMouse_StartPress(g, b, nFlags, point, nHit, nRow, nCol)) return FALSE;
    if (nHit == GX_SELEDGEHIT) nHit = GX_CELLHIT;
    if (nHit != GX_CELLHIT && nHit != GX_HEADERHIT) return FALSE;
    GXMouse_TrackPress(g, b.nIndex, nRow, nCol, point, nFlags, FALSE);
    return TRUE;
  });
}

BOOL CGXGridCore::OnGridMButtonDown(UINT nFlags, CPoint point) { return GXMouse_OtherDown(this, kGXMouseMiddle, nFlags, point); }
BOOL CGXGridCore::OnGridRButtonDown(UINT nFlags, CPoint point) { return GXMouse_OtherDown(this, kGXMouseRight, nFlags, point); }

// Tracked points stay inside the grid rectangle, the drag margin away from its right and
// bottom edges, so a drag beyond the grid reports the last row or column.
static CPoint GXMouse_Clamp(CGXGridCore* g, CPoint pt, BOOL bIntoRect) {
  const CRect rc = g->GetGridRect();
  const LONG nLeft = bIntoRect ? rc.left : 0, nTop = bIntoRect ? rc.top : 0;
  pt.x = pt.x > rc.right - g->m_nDragMargin ? rc.right - g->m_nDragMargin : pt.x;
  pt.y = pt.y > rc.bottom - g->m_nDragMargin ? rc.bottom - g->m_nDragMargin : pt.y;
  if (pt.x < nLeft) pt.x = nLeft;
  if (pt.y < nTop) pt.y = nTop;
  return pt;
}

// The cell a tracked point stands for: beyond the counts the last row or column; above or
// left of the first scrolled row or column (over the headers) the first one shown.
static void GXMouse_TrackedCell(CGXGridCore* g, CPoint pt, DWORD& nRow, DWORD& nCol) {
  nRow = nCol = 0;
  g->HitTest(pt, &nRow, &nCol);
  const DWORD N = g->GetRowCount(), M = g->GetColCount();
  if (nRow > N) nRow = N;
  if (nCol > M) nCol = M;
  const DWORD H = g->GetHeaderRows(), HC = g->GetHeaderCols();
  if (g->m_nPressedRow > H && nRow <= H) {
    const DWORD r = g->GetRow(H + 1);
    nRow = r <= N ? r : N;
  }
  if (g->m_nPressedCol > HC && nCol <= HC) {
    const DWORD c = g->GetCol(HC + 1);
    nCol = c <= M ? c : M;
  }
}

static int GXMouse_PressedButton(UINT nPressFlags) {
  if (nPressFlags & MK_LBUTTON) return 0;
  if (nPressFlags & MK_MBUTTON) return 1;
  if (nPressFlags & MK_RBUTTON) return 2;
  return 0;
}

static WORD GXMouse_PositionBits(CGXGridCore* g, DWORD nRow, DWORD nCol) {
  if (nRow == g->m_nPressedRow && nCol == g->m_nPressedCol) return GXMouse_OnPressed;
  if (g->m_nLastTrackRow == g->m_nPressedRow && g->m_nLastTrackCol == g->m_nPressedCol) return GXMouse_LeftPressed;
  return 0;
}

// A move without a tracked press: the resize drag, the cursor, or the control under the
// pointer (its in-cell buttons light up).
static void GXMouse_Hover(CGXGridCore* g, UINT nFlags, CPoint point) {
  int nKind = 0;
  DWORD nIndex = 0;
  if (g->GetTrackingState(&nKind, &nIndex)) {
    g->MoveResizeTracking((nKind & 1) ? nIndex : 0, (nKind & 1) ? 0 : nIndex, nKind, (nKind & 1) ? point.y : point.x);
    return;
  }
  if (!g->GetGridRect().PtInRect(point)) {
    g->UpdateGridCursor(&point);
    return;
  }
  DWORD nRow = 0, nCol = 0;
  g->HitTest(point, &nRow, &nCol);
  if (nRow > g->GetRowCount()) nRow = g->GetRowCount();
  if (nCol > g->GetColCount()) nCol = g->GetColCount();
  GXMouse_CoveringCell(g, nRow, nCol);
  CGXControl* pCtl = g->GetControl(nRow, nCol);
  if (pCtl == NULL || !pCtl->MouseMoveOver(nRow, nCol, nFlags, point)) g->UpdateGridCursor(&point);
}

BOOL CGXGridCore::OnGridMouseMove(UINT nFlags, CPoint point) {
  return GXMouse_Guard(this, TRUE, [&]() -> BOOL {
    if (!m_bInitDone) return FALSE;
    if (GX_MOUSE_DRAG(this) != NULL && GX_MOUSE_DRAG(this)->OnMouseMove(this, point, nFlags)) return TRUE;
    if (m_nMouseState == 0) {
      GXMouse_Hover(this, nFlags, point);
      return TRUE;
    }
    if (!GXMouse_HasCapture(this)) return FALSE;
    const CPoint pt = GXMouse_Clamp(this, point, TRUE);
    DWORD nRow, nCol;
    GXMouse_TrackedCell(this, pt, nRow, nCol);
    const WORD w = (WORD)(m_nMouseState | GXMouse_Move | GXMouse_PositionBits(this, nRow, nCol));
    const int nButton = GXMouse_PressedButton(m_nPressFlags);
    GXMouse_Hit(this, nButton, nRow, nCol, pt, nFlags, w);
    auto* pFill = nButton == 0 ? GX_MOUSE_FILL(this) : NULL;
    const BOOL bFilled = pFill != NULL && pFill->OnMouseMove(this, pt, nFlags, nRow, nCol);
    if (m_nMouseState != 0 && (nRow != m_nLastTrackRow || nCol != m_nLastTrackCol)) {
      if (nButton == 0 && !bFilled)
        if (auto* pSelect = GX_MOUSE_SELECT(this)) pSelect->OnMouseMove(this, pt, nFlags, nRow, nCol);
      m_nLastTrackRow = nRow;
      m_nLastTrackCol = nCol;
    }
    return TRUE;
  });
}

// The release of a tracked press of one button.
static BOOL GXMouse_EndPress(CGXGridCore* g, int nButton, UINT nFlags, CPoint point) {
  const CPoint pt = GXMouse_Clamp(g, point, FALSE);
  GXMouse_ReleaseCapture(g);
  DWORD nRow, nCol;
  GXMouse_TrackedCell(g, pt, nRow, nCol);
  const WORD w = (WORD)(g->m_nMouseState | GXMouse_Release | GXMouse_PositionBits(g, nRow, nCol));
  GXMouse_Hit(g, nButton, nRow, nCol, pt, nFlags, w);
  g->m_nMouseState = 0;
  return TRUE;
}

BOOL CGXGridCore::OnGridLButtonUp(UINT nFlags, CPoint point) {
  return GXMouse_Guard(this, TRUE, [&]() -> BOOL {
    m_bAutoScrollStop = TRUE;
    if (!GXMouse_HasCapture(this)) return FALSE;
    if (GX_MOUSE_DRAG(this) != NULL && GX_MOUSE_DRAG(this)->OnLButtonUp(this, point, nFlags)) return TRUE;
    if (m_nMouseState != 0) {
      GXMouse_ReleaseCapture(this);
      if (auto* pFill = GX_MOUSE_FILL(this)) pFill->OnLButtonUp(this, point, nFlags);
      if (auto* pSelect = GX_MOUSE_SELECT(this)) pSelect->OnLButtonUp(this, point, nFlags);
      return GXMouse_EndPress(this, 0, nFlags, point);
    }
    int nKind = 0;
    DWORD nIndex = 0;
    GXMouse_ReleaseCapture(this);
    if (GetTrackingState(&nKind, &nIndex))
      EndResizeTracking((nKind & 1) ? nIndex : 0, (nKind & 1) ? 0 : nIndex, nKind, (nKind & 1) ? point.y : point.x);
    return TRUE;
  });
}

BOOL CGXGridCore::OnGridMButtonUp(UINT nFlags, CPoint point) {
  return GXMouse_Guard(this, FALSE, [&]() -> BOOL {
    return m_nMouseState != 0 && GXMouse_EndPress(this, 1, nFlags, point);
  });
}

BOOL CGXGridCore::OnGridRButtonUp(UINT nFlags, CPoint point) {
  return GXMouse_Guard(this, FALSE, [&]() -> BOOL {
    return m_nMouseState != 0 && GXMouse_EndPress(this, 2, nFlags, point);
  });
}

// ---------------------------------------------------------------------------------------
// Hit operations

// Whether the pressed cell P is the current cell with its control bound to it.
static BOOL GXMouse_IsBoundCurrent(CGXGridCore* g, DWORD nRow, DWORD nCol, CGXControl*& pCtl) {
  pCtl = NULL;
  DWORD r, c;
  if (!g->GetCurrentCell(r, c, FALSE) || g->IsPrinting()) return FALSE;
  const BOOL bSame = (nRow == r && nCol == c) || (nRow == (DWORD)-1 && nCol == c) || (nCol == (DWORD)-1 && nRow == r);
  if (!bSame || r > g->GetRowCount() || c > g->GetColCount()) return FALSE;
  pCtl = g->GetControl(r, c);
  return pCtl != NULL && pCtl->IsBoundTo(r, c);
}

static BOOL GXMouse_ClickHook(CGXGridCore* g, int nButton, DWORD r, DWORD c, UINT nFlags, CPoint pt) {
  switch (nButton) {
    case 0: return g->OnLButtonClickedRowCol(r, c, nFlags, pt);
    case 1: return g->OnMButtonClickedRowCol(r, c, nFlags, pt);
    default: return g->OnRButtonClickedRowCol(r, c, nFlags, pt);
  }
}

static BOOL GXMouse_HitRowCol(CGXGridCore* g, int nButton, DWORD nHitRow, DWORD nHitCol, DWORD nRow, DWORD nCol,
                              CPoint pt, UINT nFlags, WORD w) {
  DWORD pr = nHitRow, pc = nHitCol;
  if (pr != (DWORD)-1 && pc != (DWORD)-1) GXMouse_CoveringCell(g, pr, pc);
  CGXControl* pCtl = NULL;
  if (w & GXMouse_Press) {
    const BOOL bSyncSel = g->GetParam() != NULL && g->GetParam()->m_bSyncCurrentCell;
    if ((nButton == 0 && bSyncSel) || !(w & GXMouse_OnCurrent)) {
      g->m_bWarningShown = FALSE;
      const UINT flags = (nButton == 0 && (w & GXMouse_Ctrl)) ? (GX_SMART | GX_NOSELECTION) : GX_SMART;
      g->SetCurrentCell(pr, pc, flags);
      if (g->m_bWarningShown || pr > g->GetRowCount() || pc > g->GetColCount()) return FALSE;
    }
    if (GXMouse_IsBoundCurrent(g, pr, pc, pCtl)) {
      if (nButton == 0) pCtl->LButtonDown(nFlags, pt, w);
      else if (nButton == 1) pCtl->MButtonDown(nFlags, pt, w);
      else pCtl->RButtonDown(nFlags, pt, w);
    }
    g->m_bDraggedAway = FALSE;
    return TRUE;
  }
  if (w & GXMouse_Release) {
    if (GXMouse_IsBoundCurrent(g, pr, pc, pCtl)) {
      if (nButton == 0) pCtl->LButtonUp(nFlags, pt, w);
      else if (nButton == 1) pCtl->MButtonUp(nFlags, pt, w);
      else pCtl->RButtonUp(nFlags, pt, w);
    } else {
      GXMouse_ClickHook(g, nButton, pr, pc, nFlags, pt);
    }
    if (!g->m_bDraggedAway && g->IsCurrentCell(pr, pc) && pr <= g->GetRowCount() && pc <= g->GetColCount()) {
      if (g->ScrollCellInView(pr, pc, GX_UPDATENOW))
        if (CGXControl* p = g->GetCurrentCellControl()) p->Refresh();
      return TRUE;
    }
    CGXGridParam* pParam = g->GetParam();
    if (pParam != NULL && pParam->m_wAllowMoveRowsCols != 0) return g->SetCurrentCell(nRow, nCol, GX_SMART);
    return TRUE;
  }
  if (w & GXMouse_Move) {
    if (GXMouse_IsBoundCurrent(g, pr, pc, pCtl)) pCtl->MouseMove(nFlags, pt, w);
    if (nRow != pr || nCol != pc) g->m_bDraggedAway = TRUE;
  }
  return TRUE;
}

BOOL CGXGridCore::OnLButtonHitRowCol(DWORD hr, DWORD hc, DWORD r, DWORD c, CPoint pt, UINT flags, WORD w) {
  return GXMouse_HitRowCol(this, 0, hr, hc, r, c, pt, flags, w);
}
BOOL CGXGridCore::OnMButtonHitRowCol(DWORD hr, DWORD hc, DWORD r, DWORD c, CPoint pt, UINT flags, WORD w) {
  return GXMouse_HitRowCol(this, 1, hr, hc, r, c, pt, flags, w);
}
BOOL CGXGridCore::OnRButtonHitRowCol(DWORD hr, DWORD hc, DWORD r, DWORD c, CPoint pt, UINT flags, WORD w) {
  return GXMouse_HitRowCol(this, 2, hr, hc, r, c, pt, flags, w);
}

// ---------------------------------------------------------------------------------------
// Double clicks

static BOOL GXMouse_DblClk(CGXGridCore* g, const GXMouseButton& b, UINT nFlags, CPoint point) {
  int nHit;
  DWORD nRow, nCol;
  if (!GXMouse_StartPress(g, b, nFlags, point, nHit, nRow, nCol)) return FALSE;
  if (nHit == GX_SELEDGEHIT) nHit = GX_CELLHIT;
  if (nHit != GX_CELLHIT && nHit != GX_HEADERHIT)  // size lines: the user-resize feature's
    return b.nIndex == 0 && GX_MOUSE_RESIZE(g) != NULL && GX_MOUSE_RESIZE(g)->OnLButtonDblClk(g, point, nFlags, nHit, nRow, nCol);
  GXMouse_CoveringCell(g, nRow, nCol);
  CGXControl* pCtl = g->GetControl(nRow, nCol);
  auto bBoundCurrent = [&]() -> BOOL { return g->IsCurrentCell(nRow, nCol) && pCtl != NULL && pCtl->IsBoundTo(nRow, nCol); };
  if (b.nIndex != 0 || !bBoundCurrent()) {
    g->SetCurrentCell(nRow, nCol, GX_SCROLLINVIEW | GX_UPDATENOW);
    pCtl = g->GetControl(nRow, nCol);
  }
  BOOL bHandled;
  if (bBoundCurrent()) {
    bHandled = b.nIndex == 0 ? pCtl->LButtonDblClk(nFlags, point)
             : b.nIndex == 1 ? pCtl->MButtonDblClk(nFlags, point) : pCtl->RButtonDblClk(nFlags, point);
  } else {
    bHandled = b.nIndex == 0 ? g->OnLButtonDblClkRowCol(nRow, nCol, nFlags, point)
             : b.nIndex == 1 ? g->OnMButtonDblClkRowCol(nRow, nCol, nFlags, point)
                             : g->OnRButtonDblClkRowCol(nRow, nCol, nFlags, point);
  }
  if (bHandled) return TRUE;
  // An unhandled double click counts as a plain press of its button.
  return b.nIndex == 0 ? g->OnGridLButtonDown(nFlags, point)
       : b.nIndex == 1 ? g->OnGridMButtonDown(nFlags, point) : g->OnGridRButtonDown(nFlags, point);
}

BOOL CGXGridCore::OnGridLButtonDblClk(UINT nFlags, CPoint point) {
  return GXMouse_Guard(this, FALSE, [&] { return GXMouse_DblClk(this, kGXMouseLeft, nFlags, point); });
}
BOOL CGXGridCore::OnGridMButtonDblClk(UINT nFlags, CPoint point) {
  return GXMouse_Guard(this, FALSE, [&] { return GXMouse_DblClk(this, kGXMouseMiddle, nFlags, point); });
}
BOOL CGXGridCore::OnGridRButtonDblClk(UINT nFlags, CPoint point) {
  return GXMouse_Guard(this, FALSE, [&] { return GXMouse_DblClk(this, kGXMouseRight, nFlags, point); });
}

// ---------------------------------------------------------------------------------------
// Cancelling: a size drag, a tracked press or a drag of selected rows ends; the capture goes.

BOOL CGXGridCore::OnGridCancelMode() {
  if (!m_bInitDone) return TRUE;
  if (GetTrackingState(NULL, NULL)) {
    CancelResizeTracking();
  } else if (m_nMouseState != 0) {
    SyncSelectionWithCurrentCell(NULL, 0, 0, 0, 0);
    if (m_pParam != NULL && m_pParam->m_wAllowMoveRowsCols != 0) SetCurrentCell((DWORD)-1, (DWORD)-1, GX_SMART);
    m_nMouseState = 0;
  } else {
    CancelDragSelection();
  }
  m_bAutoScrollStop = TRUE;
  if (m_nForceCursor != 0) SetGridCursor(0);
  GXMouse_ReleaseCapture(this);
  DWORD r, c;
  if (GetCurrentCell(r, c))
    if (CGXControl* p = GetCurrentCellControl()) p->OnGridCancelMode();
  return TRUE;
}

#undef GX_MOUSE_SELECT
#undef GX_MOUSE_DRAG
#undef GX_MOUSE_RESIZE
#undef GX_MOUSE_FILL
