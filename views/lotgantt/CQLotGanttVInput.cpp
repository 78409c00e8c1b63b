// CQLotGanttVInput.cpp - the lot Gantt's input: the press with its selection, the rubber
// band, hovering with tooltip and status text, the drag of bars and lot marks (modes 1 and 5)
// with its polling, auto-scroll and release, the keys, the context menu, the commands and
// their states.
#include "CQLotGanttV.h"

#include <algorithm>

#include "AfxTracker.h"
#include "CCallVelkEx3.h"
#include "CQCalendarEdit.h"
#include "CQHint.h"
#include "CQOrderEditDlg.h"
#include "CQResPlanSplitDlg.h"
#include "CQResResultUpdateDlg.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "QVFieldText.h"
#include "CData2Str.h"

// Only the lot Gantt's own command ids are mapped (and their states given), so that the main
// window's commands with ids in between reach it while this view is active.
#define QVLOT_COMMANDS(a, b)           \
  ON_COMMAND_RANGE(a, b, OnLotCommand) \
  ON_UPDATE_COMMAND_UI_RANGE(a, b, OnUpdateLotCommand)
// Jump ids get a command handler but no update handler, so MFC enables their menu items by itself
// as soon as this view is in the command route. Every id mapped through this macro needs its entry
// in the table of OnJump, or the command does nothing.
#define QVLOT_JUMPS(a, b) ON_COMMAND_RANGE(a, b, OnJump)

// The ranges may hold an id that OnLotCommand has no case for; its default branch then reports the
// number to the shell. The 50000 range belongs to the entries OnContextMenu adds for overlapping
// bars, and the entry index is the id less 50000.
BEGIN_MESSAGE_MAP(CQLotGanttV, CQGanttView)
  ON_MESSAGE(UM_FINDJOB, OnFindJobMessage)
  ON_MESSAGE(UM_TIMESCALE, OnTimeScaleMessage)
  ON_WM_KEYDOWN()
  ON_WM_CONTEXTMENU()
  ON_WM_CAPTURECHANGED()
  QVLOT_COMMANDS(32775, 32775)
  QVLOT_COMMANDS(32820, 32822)
  QVLOT_COMMANDS(32841, 32842)
  QVLOT_COMMANDS(32846, 32846)
  QVLOT_COMMANDS(32861, 32862)
  QVLOT_COMMANDS(32872, 32872)
  QVLOT_COMMANDS(32879, 32885)
  QVLOT_COMMANDS(32887, 32890)
  QVLOT_COMMANDS(32893, 32893)
  QVLOT_COMMANDS(32907, 32913)
  QVLOT_COMMANDS(9153, 9155)
  QVLOT_COMMANDS(33053, 33053)
  QVLOT_COMMANDS(33146, 33146)
  QVLOT_COMMANDS(33189, 33189)
  QVLOT_COMMANDS(33196, 33200)
  QVLOT_COMMANDS(57670, 57670)
  QVLOT_JUMPS(33070, 33073)
  QVLOT_JUMPS(33075, 33075)
  QVLOT_JUMPS(33101, 33115)
  QVLOT_JUMPS(33117, 33126)
  QVLOT_JUMPS(33129, 33130)
  QVLOT_JUMPS(33133, 33134)
  QVLOT_JUMPS(33138, 33140)
  QVLOT_JUMPS(33166, 33168)
  ON_COMMAND_RANGE(50000, 51000, OnOverlapEntry)
END_MESSAGE_MAP()

// ---- hover ------------------------------------------------------------------------------------
void CQLotGanttV::HoverAt(CPoint point) {
  // All three are cleared before the first return, so that a NULL m_pHoverRow tells the mouse
  // handlers that the point is outside the data rows and belongs to the base class.
  m_pHoverBar = NULL;
  m_pHoverRow = NULL;
  m_nHoverMark = 0;
  if (GetParam() == NULL) return;
  DWORD r = 0, c = 0;
  // Heading rows and the frozen columns on the left count as no hover, even where the grid reports
  // a cell.
  if (HitTest(point, &r, &c) != GX_CELLHIT || r < QVGANTT_FIRST_DATA_ROW || c < QVGANTT_FIRST_TIME_COL) return;
  CQLotGanttObj* pRow = RowAtGridRow(r);
  if (pRow == NULL) return;
  m_pHoverRow = pRow;
  m_pHoverBar = m_model.HitBar(pRow, point);
  // A bar wins over a mark at the same point, so a hovered bar and a hovered mark are not both set
  // here.
  if (m_pHoverBar == NULL) m_nHoverMark = m_model.HitMark(pRow, point);
}

// Three cases in order: a running drag takes the move, a capture held for something else goes to
// the base, and only a free pointer updates the hover.
BOOL CQLotGanttV::OnGridMouseMove(UINT nFlags, CPoint point) {
  if (m_model.DragMode() != QVLOT_DRAG_NONE) {
    DragMove(point);
    return TRUE;
  }
  // The capture is ours but no drag of bars or marks is running, so the base class is tracking
  // something of its own and must go on receiving the moves.
  if (GetCapture() == this) return CQGanttView::OnGridMouseMove(nFlags, point);
  HoverAt(point);
  if (m_pHoverRow == NULL) return CQGanttView::OnGridMouseMove(nFlags, point);
  ShowHoverText();
  if (m_pHoverBar != NULL) {
    // A bar whose time is confirmed returns before the cursor is touched, so it doesn't get the
    // drag cursor that other bars and the marks show.
    if ((ConfirmFlagsFromChar(m_pHoverBar->m_pJob->FIXEDFLAG[0]) & QV_CONFIRM_TIME) != 0) return TRUE;
    ::SetCursor(AfxGetApp()->LoadCursor(191));
  } else if (m_nHoverMark != 0) {
    ::SetCursor(AfxGetApp()->LoadCursor(191));
  } else {
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
  }
  return TRUE;
}

// The hovered bar's tooltip and status text ("[" text "]"); no hovered bar clears the status.
void CQLotGanttV::ShowHoverText() {
  CString strTip;
  if (m_pHoverBar != NULL) {
    // The text is converted on the first hover and kept in the bar, so later hovers cost nothing.
    // A change to the tip format or the job shows only once m_strTip has been emptied or the bar
    // has been made anew.
    if (m_pHoverBar->m_strTip.IsEmpty()) {
      CData2Str conv;
      conv.ConvertFieldText(m_pHoverBar->m_strTip, NULL, m_model.Settings().strTipFmt, NULL, m_pHoverBar->m_pResource,
                            m_pHoverBar->m_pJob, m_pHoverRow->m_pOrder, m_pHoverBar->m_pResult, m_pHoverRow->m_pLot,
                            m_pHoverBar->m_pAssign, FALSE, "", "", NULL);
    }
    strTip = m_pHoverBar->m_strTip;
    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->SetMessageText("[" + strTip + "]");
  } else if (CFrameWnd* pFrame = GetParentFrame()) {
    pFrame->SetMessageText("");
  }
  // With no hovered bar strTip is still empty here, and a converted text of nothing but "[]" is
  // handed on as an empty one too.
  m_barTip.Show(strTip == "[]" ? CString() : strTip);
}

// ---- press, drag and release -------------------------------------------------------------------
BOOL CQLotGanttV::IsDragButtonDown() {
  // GetAsyncKeyState reports the physical buttons, not the swapped ones. With the buttons swapped,
  // the logical left button that began the drag is therefore VK_RBUTTON. The high bit means down
  // at this moment.
  const int nButton = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  return (::GetAsyncKeyState(nButton) & 0x8000) != 0;
}

void CQLotGanttV::TrackMenu(CMenu* pPopup, CPoint ptScreen) {
  // The main window owns the menu, so that MFC's command routing sets the item states and brings
  // the chosen command back to the active view's handlers.
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, AfxGetMainWnd());
}

BOOL CQLotGanttV::OnGridLButtonDown(UINT nFlags, CPoint point) {
  HoverAt(point);
  if (m_pHoverRow == NULL) return CQGanttView::OnGridLButtonDown(nFlags, point);
  // The press refreshes the hover as a move does: a press beside the bars (a rubber band)
  // clears the hovered bar's status text.
  ShowHoverText();
  // A drag left over from an earlier press is dropped before the selection changes under it.
  m_model.CancelDrag();
  const BOOL bCtrl = (nFlags & MK_CONTROL) != 0;
  // PressSelect both changes the selection and answers whether a rubber band is to follow.
  // TrackRubberBand runs its own message loop until the button is released, so the code after it
  // runs with the band finished.
  if (m_model.PressSelect(m_pHoverBar, m_nHoverMark, bCtrl)) {
    CRectTracker tracker;
    if (tracker.TrackRubberBand(this, point, TRUE)) {
      CRect rc = tracker.m_rect;
      // The band may be pulled up or to the left, which leaves the rectangle inverted: from x 300
      // back to x 200 gives left 300 and right 200. It has to be normalized before bars are tested
      // against it.
      rc.NormalizeRect();
      m_model.RubberBandSelect(rc);
    }
  }
  const int nMode = m_model.BeginDrag(m_pHoverBar, m_nHoverMark, m_pHoverRow, bCtrl, (nFlags & MK_RBUTTON) != 0);
  if (nMode == QVLOT_DRAG_NONE) {
    Invalidate(FALSE);
    return TRUE;
  }
  // The new selection is painted at once, before the first frames are inverted. A paint still
  // pending would later wipe the frames, and the next inversion would then draw them instead of
  // removing them.
  RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
  m_dragRects.clear();
  if (nMode == QVLOT_DRAG_BARS) {
    // Only bars drawn in the last paint have a rectangle that fits the screen; selected bars
    // outside the view get no frame and don't count in the span that EndDrag measures.
    for (INT_PTR i = 0; i < m_model.SelBars().GetSize(); ++i) {
      const CQResourceBarList* p = m_model.SelBars()[i];
      if (p->m_bDrawn) m_dragRects.push_back(CRect(p->m_rc));
    }
  } else {
    m_dragRects.push_back(CRect(m_nHoverMark == QVLOT_MARK_DUE ? m_pHoverRow->m_rcDueMark : m_pHoverRow->m_rcEstMark));
  }
  // The capture is taken only after BeginDrag has set the mode, so that from here on
  // OnCaptureChanged can tell a lost drag and clean it up.
  SetCapture();
  // The press time and point are kept for EndDrag, which uses them to tell a real drop from a mere
  // click.
  m_dwPressTick = DragTickCount();
  m_ptPress = m_ptLast = point;
  {
    CClientDC dc(this);
    InvertDragRects(&dc);
  }
  PollDrag();
  return TRUE;
}

// Inverting is its own undo: a second call with the same rectangles restores the pixels. Every
// change to m_dragRects, every scroll and the end of the drag must therefore be preceded by a call
// that removes the frames. The null brush leaves the inside of the bars alone.
void CQLotGanttV::InvertDragRects(CDC* pDC) {
  const int nOld = pDC->SetROP2(R2_NOT);
  CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
  for (const CRect& rc : m_dragRects) pDC->Rectangle(&rc);
  pDC->SelectObject(pOldBrush);
  pDC->SetROP2(nOld);
}

// The press keeps the thread while the button is down: it follows the pointer every 16 ms and
// leaves the release message queued for the ordinary handler.
void CQLotGanttV::PollDrag() {
  // The mode is tested along with the button, because OnCaptureChanged can cancel the drag while
  // this loop is running.
  while (m_model.DragMode() != QVLOT_DRAG_NONE && IsDragButtonDown()) {
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    DragMove(pt);
    DragPause(16);
    // Nothing is removed from the queue, but peeking lets messages sent from elsewhere be
    // delivered, among them the loss of the capture. It also keeps Windows from taking the thread
    // for hung.
    MSG msg;
    ::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);
  }
}

// Moves the frames with the pointer and scrolls the time axis near the edges. It is called from
// the polling loop as well as from queued mouse moves, so each call works from m_ptLast and
// doesn't depend on who made the previous one.
void CQLotGanttV::DragMove(CPoint point) {
  CRect rcClient;
  GetClientRect(&rcClient);
  const CRect rcFrozen = CalcRectFromRowCol(0, 0, 0, QVGANTT_FROZEN_COLS);
  const int nFrozen = rcFrozen.right;
  int nDir = 0;
  // The last 8 pixels on the right and the first 8 beside the frozen columns scroll. With a width
  // of 800 and frozen columns up to 200, that is x from 792 and x below 208. The test for an
  // unmoved pointer comes after them, so holding the mouse still in such a zone goes on scrolling.
  if (point.x >= rcClient.Width() - 8) nDir = 1;
  else if (point.x < nFrozen + 8) nDir = -1;
  else if (point == m_ptLast) return;
  CClientDC dc(this);
  // The frames go before the scroll, which would otherwise carry inverted pixels to places where
  // the second inversion can't remove them.
  InvertDragRects(&dc);
  if (nDir != 0) {
    // One step inside the zone and one more for each 24 pixels beyond it. With width 800, x 795
    // gives -5 / 24 + 1 = 1 and x 850 gives 50 / 24 + 1 = 3; with frozen columns up to 200, x 150
    // gives -2 - 1 = -3. The division must truncate toward zero for this.
    const int nSteps = nDir > 0 ? (point.x - rcClient.Width()) / 24 + 1 : -((nFrozen - point.x) / 24) - 1;
    if (ScrollTimeSteps(nSteps)) {
      // The scrolled chart is painted now, so that the frames are inverted on top of finished
      // pixels.
      UpdateWindow();
      // Inside the window the scroll is slowed to about four steps a second; with the pointer
      // outside it runs at the pace of the polling.
      if (rcClient.PtInRect(point)) DragPause(250);
    }
  }
  // Frames follow the pointer sideways only and are not shifted by a scroll. They stay in client
  // coordinates, and the drop reads the times under them at the end, so scrolling changes the
  // target time by itself.
  for (CRect& rc : m_dragRects) rc.OffsetRect(point.x - m_ptLast.x, 0);
  InvertDragRects(&dc);
  m_ptLast = point;
  ::SetCursor(AfxGetApp()->LoadCursor(191));
}

// Ends the drag on release: removes the frames, closes the drag state, then turns the frames'
// final position into times and hands them to the model. A press that IsDropEdit doesn't accept
// ends without an edit.
void CQLotGanttV::EndDrag(CPoint point) {
  // Mode, row and mark kind are read first, since CancelDrag below ends the drag they describe.
  const int nMode = m_model.DragMode();
  CQLotGanttObj* pMarkRow = m_model.MarkRow();
  const int nMark = m_model.MarkKind();
  {
    CClientDC dc(this);
    InvertDragRects(&dc);
  }
  // This must come before ReleaseCapture, which calls OnCaptureChanged at once. With the mode
  // still set, that handler would invert the frames again and clear m_dragRects before the drop is
  // worked out.
  m_model.CancelDrag();
  if (GetCapture() == this) ReleaseCapture();
  const DWORD dwNow = DragTickCount();
  if (CQLotGanttModel::IsDropEdit(m_ptPress.x, point.x, m_dwPressTick, dwNow) && !m_dragRects.empty()) {
    if (nMode == QVLOT_DRAG_BARS) {
      // Several bars move as one span, from the leftmost to the rightmost edge: frames at 120 to
      // 180 and 150 to 240 give 120 and 240.
      int nLeft = m_dragRects[0].left, nRight = m_dragRects[0].right;
      for (const CRect& rc : m_dragRects) {
        nLeft = std::min(nLeft, static_cast<int>(rc.left));
        nRight = std::max(nRight, static_cast<int>(rc.right));
      }
      const __time64_t t0 = TimeAtX(nLeft), t1 = TimeAtX(nRight);
      // A zero from TimeAtX for either end drops the whole move; the jobs are not moved with only
      // one end known.
      if (t0 != 0 && t1 != 0) m_model.MoveSelectedJobs(t0, t1);
    } else if (nMode == QVLOT_DRAG_MARK) {
      __time64_t t = TimeAtX(m_dragRects[0].left);
      if (t != 0) {
        // A mark has a single time, taken from the left edge of its frame and rounded to the scale
        // before it is stored.
        m_model.RoundToScale(t);
        m_model.ChangeMark(pMarkRow, nMark, t);
      }
    }
  }
  m_dragRects.clear();
  m_nHoverMark = 0;
  m_barTip.Hide();
  Invalidate(FALSE);
}

BOOL CQLotGanttV::OnGridLButtonUp(UINT nFlags, CPoint point) {
  // The release that PollDrag left in the queue arrives here with the mode still set; a release
  // without a drag is the base's.
  if (m_model.DragMode() == QVLOT_DRAG_NONE) return CQGanttView::OnGridLButtonUp(nFlags, point);
  EndDrag(point);
  return TRUE;
}

void CQLotGanttV::OnCaptureChanged(CWnd* pWnd) {
  // Losing the capture abandons the drag without an edit. The frames are removed while their
  // rectangles are still known. The test against this window ignores a capture passed from the
  // view to itself.
  if (m_model.DragMode() != QVLOT_DRAG_NONE && pWnd != this) {
    CClientDC dc(this);
    InvertDragRects(&dc);
    m_dragRects.clear();
    m_model.CancelDrag();
  }
  // A border drag that ends without its end step (the capture taken away) takes its popup
  // along, so that the bars are drawn again.
  if (pWnd != this && m_sizePopup.IsShown()) {
    m_sizePopup.Remove();
    Invalidate(FALSE);
  }
  CQGanttView::OnCaptureChanged(pWnd);
}

BOOL CQLotGanttV::OnGridLButtonDblClk(UINT nFlags, CPoint point) {
  HoverAt(point);
  if (m_pHoverRow == NULL) return CQGanttView::OnGridLButtonDblClk(nFlags, point);
  // With several bars selected, the bar under the pointer alone is changed.
  if (m_model.SelCount() > 1 && m_pHoverBar != NULL) m_model.SelectOnly(m_pHoverBar);
  // ChangeJob is called directly and not through OnLotCommand, so the state of its command, 32888,
  // is tested here.
  if (m_model.CommandState(32888).bEnabled) m_model.ChangeJob();
  Invalidate(FALSE);
  return TRUE;
}

BOOL CQLotGanttV::OnGridRButtonDown(UINT nFlags, CPoint point) {
  m_model.CancelDrag();
  HoverAt(point);
  if (m_pHoverRow == NULL) return CQGanttView::OnGridRButtonDown(nFlags, point);
  // A right press on a selected bar keeps the whole selection, so that the menu acts on all of it.
  // Any other place selects anew, and the answer about a rubber band is not used.
  if (m_pHoverBar == NULL || !m_pHoverBar->m_bSelected) m_model.PressSelect(m_pHoverBar, m_nHoverMark, FALSE);
  Invalidate(FALSE);
  // OnContextMenu takes screen coordinates, as WM_CONTEXTMENU delivers them.
  CPoint pt = point;
  ClientToScreen(&pt);
  OnContextMenu(this, pt);
  return TRUE;
}

// ---- keys, messages and commands ---------------------------------------------------------------
void CQLotGanttV::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const BOOL bAlt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
  if (nChar == VK_ESCAPE) {
    m_model.DeselectAll();
    m_pHoverBar = NULL;
    Invalidate(FALSE);
    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->SetMessageText("");
    return;
  }
  if ((nChar == VK_PRIOR || nChar == VK_NEXT) && bAlt) {
    ScrollTimeSteps(nChar == VK_PRIOR ? -1 : 1);
    return;
  }
  const BOOL bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const BOOL bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
  if (nChar == VK_LEFT || nChar == VK_RIGHT || nChar == VK_UP || nChar == VK_DOWN) {
    // These combinations are swallowed: neither the selection moves nor does the base class see
    // the key.
    if (bCtrl || ((nChar == VK_LEFT || nChar == VK_RIGHT) && bAlt)) return;
    // The rows are gathered in grid order, top to bottom, and handed to NavigateKey with the key
    // and the Shift state to choose the next bar.
    std::vector<CQLotGanttObj*> rows;
    if (GetParam() != NULL)
      for (DWORD r = QVGANTT_FIRST_DATA_ROW; r <= GetRowCount(); ++r)
        if (CQLotGanttObj* p = RowAtGridRow(r)) rows.push_back(p);
    CQResourceBarList* pBar = m_model.NavigateKey(nChar, bShift, rows);
    if (pBar != NULL) {
      CQLotGanttObj* pRow = m_model.RowOfBar(pBar);
      // A bar reached by key may never have been hovered, so its text is made here in the same way
      // and kept in the same place as in ShowHoverText.
      if (pBar->m_strTip.IsEmpty() && pRow != NULL) {
        CData2Str conv;
        conv.ConvertFieldText(pBar->m_strTip, NULL, m_model.Settings().strTipFmt, NULL, pBar->m_pResource, pBar->m_pJob,
                              pRow->m_pOrder, pBar->m_pResult, pRow->m_pLot, pBar->m_pAssign, FALSE, "", "", NULL);
      }
      if (CFrameWnd* pFrame = GetParentFrame()) pFrame->SetMessageText(pBar->m_strTip);
      // The bar into view: its end column first when it ends left of the view, else far
      // enough right to show its start; its row into view.
      if (pBar->m_tmEnd < m_tmVisStart || pBar->m_tmStart > m_tmVisEnd) ScrollToBar(NULL, pBar, FALSE);
      // Row 0 means the bar's row is not in the grid; otherwise the view scrolls vertically only
      // if the row is outside the visible ones.
      const DWORD r = GridRowOf(pRow);
      if (r != 0 && (r < GetTopRow() || r > GetLastVisibleRow())) SetTopRow(r);
    }
    Invalidate(FALSE);
    return;
  }
  CQGanttView::OnKeyDown(nChar, nRepCnt, nFlags);
}

// lParam is read as a pointer to the job code, so the sender must be in this process and keep the
// text alive until the message has been handled.
LRESULT CQLotGanttV::OnFindJobMessage(WPARAM, LPARAM lParam) { return SelectJob(reinterpret_cast<LPCSTR>(lParam)); }

LRESULT CQLotGanttV::OnTimeScaleMessage(WPARAM, LPARAM) {
  // Going through OnLotCommand keeps the state check and the repaint of the menu command.
  OnLotCommand(32841);
  return 0;
}

void CQLotGanttV::OnContextMenu(CWnd*, CPoint point) {
  m_barTip.Hide();
  CMenu menu;
  if (!menu.LoadMenu(122)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (pPopup == NULL) return;
  // Windows passes -1, -1 when the menu is called by keyboard. It then opens at the lower left
  // corner of the first selected bar, or at the view's corner without a selection.
  if (point.x == -1 && point.y == -1) {
    point = m_model.SelCount() > 0 ? CPoint(m_model.SelBars()[0]->m_rc.left, m_model.SelBars()[0]->m_rc.bottom)
                                   : CPoint(0, 0);
    ClientToScreen(&point);
  }
  // The entries carry only an index. OnOverlapEntry builds the list again and counts into it, so
  // both must get the bars from OverlappingBars in the same order.
  if (m_model.SelCount() == 1 && m_model.BarOverlapsAnother(m_model.SelBars()[0])) {
    std::vector<CQResourceBarList*> bars;
    m_model.OverlappingBars(m_model.SelBars()[0], bars);
    pPopup->AppendMenu(MF_SEPARATOR);
    for (size_t i = 0; i < bars.size(); ++i)
      pPopup->AppendMenu(MF_STRING | (bars[i]->m_bSelected ? MF_CHECKED : 0), 50000 + static_cast<UINT>(i),
                         bars[i]->JobCode());
  }
  // The reference submenu, found by its text, only for exactly one selected bar.
  if (m_model.SelCount() == 1) {
    const CString strRef = LoadText(5151, "参照");
    // The submenu is enabled by position because a popup item has no command id of its own to
    // address it by.
    for (UINT i = 0; i < pPopup->GetMenuItemCount(); ++i) {
      CString strItem;
      pPopup->GetMenuString(i, strItem, MF_BYPOSITION);
      if (strItem == strRef) pPopup->EnableMenuItem(i, MF_BYPOSITION | MF_ENABLED);
    }
  }
  QVShell* pShell = QVShellOf(this);
  if (pShell != NULL && pShell->IsExtensionContextOn()) {
    pPopup->AppendMenu(MF_SEPARATOR);
    pPopup->AppendMenu(MF_STRING, 32884, LoadText(32884, "拡張コマンド"));
  }
  TrackMenu(pPopup, point);
}

// An entry of the overlapping bars: that bar alone selected and drawn in front.
void CQLotGanttV::OnOverlapEntry(UINT nId) {
  // The list is built from the hovered bar if there is one, else from the first selected bar.
  CQResourceBarList* pFrom = m_pHoverBar != NULL ? m_pHoverBar : m_model.SelCount() > 0 ? m_model.SelBars()[0] : NULL;
  if (pFrom == NULL) return;
  std::vector<CQResourceBarList*> bars;
  m_model.OverlappingBars(pFrom, bars);
  const size_t i = nId - 50000;
  // An index beyond the rebuilt list is dropped: with three overlapping bars, 50002 is the last
  // valid id and 50003 does nothing.
  if (i >= bars.size()) return;
  CQLotGanttObj* pRow = m_model.RowOfBar(bars[i]);
  m_model.SelectOnly(bars[i]);
  if (pRow != NULL) pRow->MoveBarToFront(bars[i]);
  m_pHoverBar = bars[i];
  Invalidate(FALSE);
}

void CQLotGanttV::SplitSelectedJob() {
  if (m_model.SelCount() != 1) return;
  const CQResourceBarList* pBar = m_model.SelBars()[0];
  const _job& job = *pBar->m_pJob;
  CQResPlanSplitDlg dlg(this);
  dlg.m_strJob = pBar->JobCode();
  dlg.m_strLot = QVFieldString<CString>(job.LOTCODE, sizeof job.LOTCODE);
  dlg.m_strItem = QVFieldString<CString>(job.ITEMCODE, sizeof job.ITEMCODE);
  dlg.m_strProcess = QVFieldString<CString>(job.PROCESSCODE, sizeof job.PROCESSCODE);
  dlg.m_strResource = pBar->ResCode();
  dlg.m_dPlan = job.QTY;
  // The first part starts with the full quantity, so the dialog opens on an undivided plan.
  dlg.m_dParts[0] = job.QTY;
  if (dlg.DoModal() != IDOK) return;
  const std::vector<double> parts = dlg.GetEngineParts();
  // Fewer than two parts is no split, and the plan stays untouched.
  if (parts.size() < 2) return;
  CQWaitWindow wait(LoadText(6567, "分割"), LoadText(6568, "計画ﾃﾞｰﾀを分割しています。"));
  m_model.SplitJob(parts);
}

// The lots of the selection in the order of a map by lot key: the first two give the previous
// and the constrained lot.
void CQLotGanttV::LotStartConstraint() {
  CVELKDoc* pDoc = GetVelkDoc();
  if (pDoc == NULL) return;
  // Keyed by lot, so several selected rows of one lot count once and two different lots are
  // needed. The map returns them in hash order, which doesn't follow the order of selection.
  CMapStringToPtr lots;
  for (INT_PTR i = 0; i < m_model.SelRows().GetSize(); ++i)
    if (m_model.SelRows()[i]->m_pLot != NULL) lots.SetAt(m_model.SelRows()[i]->Key(), m_model.SelRows()[i]->m_pLot);
  if (lots.GetCount() < 2) return;
  _lot* pLots[2] = {NULL, NULL};
  POSITION pos = lots.GetStartPosition();
  for (int k = 0; k < 2 && pos != NULL; ++k) {
    CString strKey;
    void* p = NULL;
    lots.GetNextAssoc(pos, strKey, p);
    pLots[k] = static_cast<_lot*>(p);
  }
  CQCalendarEdit edit(pDoc->m_master, pDoc->m_plan, pDoc->m_masterKeys, pDoc->m_planKeys);
  if (edit.EditLotStartConstraint(*pLots[0], *pLots[1])) Invalidate(FALSE);
}

void CQLotGanttV::OrderLotChange() {
  // The two arrays run in parallel, one entry per selected row, and the dialog gets them with a
  // common count. Entries are added even where a row has no lot, to keep the indexes matched.
  std::vector<_order*> orders;
  std::vector<_lot*> lots;
  for (INT_PTR i = 0; i < m_model.SelRows().GetSize(); ++i) {
    orders.push_back(m_model.SelRows()[i]->m_pOrder);
    lots.push_back(m_model.SelRows()[i]->m_pLot);
  }
  if (orders.empty()) return;
  CQOrderEditDlg dlg(static_cast<int>(orders.size()), orders.data(), lots.data(), this);
  if (dlg.DoModal() != IDOK || (!dlg.m_bLotsChanged && !dlg.m_bOrdersChanged)) return;
  IQVLotGanttHost* pHost = m_model.Host();
  // The order matters: the lots are registered as changed while RefreshView runs and cleared right
  // after it, and the views are notified last, when this view is already up to date. All selected
  // rows are registered, not just the ones edited.
  pHost->MarkOrderLotModified(dlg.m_bOrdersChanged, dlg.m_bLotsChanged);
  CStringArray keys;
  for (INT_PTR i = 0; i < m_model.SelRows().GetSize(); ++i) keys.Add(m_model.SelRows()[i]->Key());
  pHost->AddChangedLots(keys);
  pHost->RefreshView();
  pHost->ClearChangedLots();
  pHost->NotifyViews(NULL, QVLOT_HINT_EDITED);
}

void CQLotGanttV::PlanSelect() {
  QVResGanttSource src;
  // The source is fetched only to make sure that there is a plan with resources; the codes below
  // come from the document.
  if (m_model.Host() == NULL || !m_model.Host()->GetSource(src) || src.pResources == NULL) return;
  CString strCodes;
  CVELKDoc* pDoc = GetVelkDoc();
  if (pDoc != NULL) {
    CQShmTable<_resource>& res = pDoc->m_master.m_resource;
    // Resources of type S are left out; the others form a list with one code per line.
    for (int i = 0; i < res.GetCount(); ++i)
      if (res.GetAt(i)->RESTYPE[0] != 'S') strCodes += QVFieldString<CString>(res.GetAt(i)->RESCODE, 17) + "\n";
  }
  CJobSelect dlg(this);
  dlg.m_pOwnerView = this;
  dlg.Select(strCodes);
}

void CQLotGanttV::ApplyJobSelect(int nAction, const CStringArray& codes, __time64_t tStart, __time64_t tEnd) {
  m_model.SetJobConfirmState(static_cast<char>(nAction), codes, tStart, tEnd);
  Invalidate(FALSE);
}

// The made-to-order edits of the base on the first selected bar's order and job.
void CQLotGanttV::MadeToOrderCommand(UINT nId) {
  m_model.CancelDrag();
  if (m_model.SelCount() == 0) return;
  const CQResourceBarList* pBar = m_model.SelBars()[0];
  CQLotGanttObj* pRow = m_model.RowOfBar(pBar);
  const _order* pOrder = pRow != NULL ? pRow->m_pOrder : NULL;
  // The engine calls below share this one buffer of the model, which is why it is cleared after
  // the switch, whichever case ran.
  char* pBuffer = m_model.EngineBuffer();
  CStringArray codes;
  switch (nId) {
    case 33196:
      // A swap needs two bars and takes the first two of the selection; with one selected nothing
      // happens.
      if (m_model.SelCount() >= 2) SwapProcess(pOrder, pBar->m_pJob, m_model.SelBars()[1]->m_pJob, pBuffer);
      break;
    case 33197: {
      CString strNewJob;
      if (InsertProcess(pOrder, pBar->m_pJob, pBuffer, strNewJob) && !strNewJob.IsEmpty()) codes.Add(strNewJob);
      break;
    }
    case 33198: DeleteProcess(pOrder, pBar->m_pJob, pBuffer); break;
    case 33199: DeleteOrderWithMasters(pOrder, pBar->m_pJob, pBuffer, TRUE); break;
    // Of the ids OnLotCommand sends here, only 33200 is left for this branch, the duplication.
    default: {
      CString strNewOrder;
      CVELKDoc* pDoc = GetVelkDoc();
      if (DuplicateOrderWithMasters(pOrder, pBar->m_pJob, strNewOrder) && !strNewOrder.IsEmpty() && pDoc != NULL) {
        CQShmTable<_job>& jobs = pDoc->m_plan.m_job;
        // The new jobs are found by comparing their lot code with the returned order code; at most
        // 30 of them are selected afterwards.
        for (int i = 0; i < jobs.GetCount() && codes.GetSize() < 30; ++i)
          if (QVFieldEquals(jobs.GetAt(i)->LOTCODE, strNewOrder))
            codes.Add(QVFieldString<CString>(jobs.GetAt(i)->JOBCODE, sizeof jobs.GetAt(i)->JOBCODE));
      }
      break;
    }
  }
  memset(pBuffer, 0, QVRESGANTT_BUFFER_SLOTS * QVRESGANTT_CODE_LEN);
  // Only inserting and duplicating fill the list, so after the other edits the selection is not
  // set here.
  if (codes.GetSize() > 0) m_model.SelectJobsByCode(codes);
}

// Event 61 of the extension library hands over the records themselves (the job and the bar's
// resource, NULL when the resource is unknown), with the job's item code as a text.
void CQLotGanttV::ExtensionCommand() {
  CVELKDoc* pDoc = GetVelkDoc();
  if (pDoc == NULL || m_model.SelCount() == 0) return;
  const CQResourceBarList* pBar = m_model.SelBars()[0];
  // The library receives a bare pointer into this string, so the string has to outlive the call
  // below.
  const CString strItem = QVFieldString<CString>(pBar->m_pJob->ITEMCODE, sizeof pBar->m_pJob->ITEMCODE);
  CCallVelkEx3 ext;
  ext.VelkEx3Func(61, reinterpret_cast<INT_PTR>(pDoc->m_master.GetHeader()),
                  reinterpret_cast<INT_PTR>(pDoc->m_plan.GetHeader()), reinterpret_cast<INT_PTR>(pBar->m_pJob),
                  reinterpret_cast<INT_PTR>(static_cast<LPCSTR>(strItem)),
                  reinterpret_cast<INT_PTR>(pBar->m_pResource));
}

void CQLotGanttV::OnLotCommand(UINT nId) {
  // The state is tested again here because commands also come from places that show no disabled
  // item, such as OnTimeScaleMessage.
  if (!m_model.CommandState(nId).bEnabled) return;
  switch (nId) {
    case 32820:
    case 32821: m_model.ConfirmSelection(nId == 32820); break;
    case 32912:
    case 32913: m_model.ConfirmAllKinds(nId == 32912); break;
    case 32909:
    case 9153: m_model.ToggleConfirmKind(QV_CONFIRM_TIME); break;
    case 32910:
    case 9154: m_model.ToggleConfirmKind(QV_CONFIRM_RES); break;
    case 32911:
    case 9155: m_model.ToggleConfirmKind(QV_CONFIRM_QTY); break;
    case 33146: m_model.ToggleConfirmKind(QV_CONFIRM_INTERNAL); break;
    case 32888: m_model.ChangeJob(); break;
    case 32889: m_model.MoveWithDialog(); break;
    case 32842: m_model.ChangeResult(); break;
    case 32881:
    case 32882: m_model.UnsplitJob(nId == 32882); break;
    case 33189: m_model.ReSchedule(); break;
    case 32846:
    case 32822: m_model.SelectLotsOfSelection(); break;
    case 32885:
    case 32887:
      // Front and back are orders within one row's bar list, so the selection must lie in a single
      // row.
      if (m_model.SelRows().GetSize() == 1) {
        CQLotGanttObj* pRow = m_model.SelRows()[0];
        if (nId == 32885) pRow->MoveBarToFront(m_model.SelBars()[0]);
        else pRow->MoveBarToBack(m_model.SelBars()[0]);
      }
      break;
    case 32861:
    case 32862: {
      CString strAsk;
      strAsk.Format(LoadText(5156, "全計画を%sします。\nよろしいですか？"),
                    static_cast<LPCSTR>(nId == 32861 ? LoadText(5157, "確定") : LoadText(5158, "未確定に")));
      if (m_model.Host()->ShowBox(strAsk, LoadText(5159, "全計画 確定/未確定 確認"), MB_YESNO | MB_ICONQUESTION) ==
          IDYES)
        m_model.ConfirmAllPlans(nId == 32861);
      break;
    }
    case 32883:
      // The setting is flipped first, since StackBars then lays the bars out by it.
      m_model.Settings().bNoStack = !m_model.Settings().bNoStack;
      m_model.StackBars();
      break;
    case 32879: {
      CQResourceBarList* pBar = m_pHoverBar != NULL      ? m_pHoverBar
                                : m_model.SelCount() > 0 ? m_model.SelBars()[0]
                                                         : NULL;
      if (QVShell* pShell = QVShellOf(this); pShell != NULL && pBar != NULL) pShell->FindJob(32800, pBar->JobCode());
      break;
    }
    case 32872:
      if (QVShell* pShell = QVShellOf(this))
        for (INT_PTR i = 0; i < m_model.SelBars().GetSize(); ++i)
          pShell->FindJob(32800, m_model.SelBars()[i]->JobCode());
      break;
    case 32841:
      // The grid is rebuilt only if the dialog reports a change, and the column limit is checked
      // after that, against the new scale.
      if (EditTimeScale(LoadText(5152, "ロットガント"))) {
        DataGetAndGridMake(0, 0);
        CheckColumnLimit(LoadText(7737, "ロットガントチャート"));
      }
      break;
    case 32880: SplitSelectedJob(); break;
    case 32893: LotStartConstraint(); break;
    case 32890: OrderLotChange(); break;
    case 33053: PlanSelect(); break;
    case 32884: ExtensionCommand(); break;
    case 57670: QVShowHelpTopic("Jump_LotGantt"); break;
    case 32775: {
      CResSearch dlg(this);
      dlg.DoModalForLotGantt(this, 0, m_strLastPattern);
      break;
    }
    case 32907:
    case 32908:
      // With a pattern from an earlier search the dialog is skipped and both commands search
      // alike. Only without one do they differ, in the 1 or 0 handed to the dialog.
      if (!m_strLastPattern.IsEmpty()) {
        FindLotCode(m_strLastPattern);
      } else {
        CResSearch dlg(this);
        dlg.DoModalForLotGantt(this, nId == 32908 ? 1 : 0, m_strLastPattern);
      }
      break;
    case 33196:
    case 33197:
    case 33198:
    case 33199:
    case 33200: MadeToOrderCommand(nId); break;
    default:
      if (QVShell* pShell = QVShellOf(this)) {
        CString strText;
        strText.Format("%u", nId);
        pShell->NotAvailable(strText);
      }
      break;
  }
  // Reached after every enabled command, also when its dialog was cancelled.
  Invalidate(FALSE);
}

// The jump commands: every selected bar, rows in array order and bars in list order, hands its
// code to the shell's jump; the last one wins.
void CQLotGanttV::OnJump(UINT nId) {
  struct Jump {
    UINT nCmd, nTarget;
    char chCode;  // L lot, J job, I item, P process, R resource, G resource spec group
  };
  // Command, shell target and kind of code: 33072 opens 32936 with the job code. Two commands may
  // share a target and differ in the code alone, as 33117 and 33118 both open 32965, once by item
  // and once by resource.
  static const Jump kJumps[] = {
      {33070, 33070, 'L'}, {33071, 33071, 'L'}, {33072, 32936, 'J'}, {33129, 33036, 'J'}, {33130, 33037, 'J'},
      {33073, 33073, 'J'}, {33103, 32935, 'J'}, {33104, 32934, 'J'}, {33105, 32979, 'L'}, {33166, 33040, 'J'},
      {33167, 33043, 'J'}, {33168, 33039, 'L'}, {33107, 32981, 'L'}, {33114, 32991, 'P'}, {33119, 33059, 'J'},
      {33111, 32953, 'I'}, {33108, 32975, 'L'}, {33109, 33034, 'L'}, {33106, 32982, 'L'}, {33120, 32916, 'I'},
      {33110, 32927, 'P'}, {33138, 32956, 'I'}, {33140, 32961, 'I'}, {33139, 32962, 'I'}, {33075, 33075, 'I'},
      {33121, 32917, 'R'}, {33115, 32919, 'G'}, {33122, 32945, 'I'}, {33123, 33068, 'I'}, {33124, 32967, 'I'},
      {33133, 32970, 'R'}, {33134, 33025, 'R'}, {33125, 33035, 'R'}, {33126, 33076, 'R'}, {33117, 32965, 'I'},
      {33118, 32965, 'R'}, {33101, 32966, 'I'}, {33102, 32966, 'R'}, {33112, 32920, 'R'}, {33113, 32921, 'R'},
  };
  const Jump* pJump = NULL;
  for (const Jump& j : kJumps)
    if (j.nCmd == nId) pJump = &j;
  QVShell* pShell = QVShellOf(this);
  if (pJump == NULL || pShell == NULL) return;
  m_barTip.Hide();
  for (INT_PTR i = 0; i < m_model.RowCount(); ++i) {
    CQLotGanttObj* pRow = m_model.Row(i);
    for (int b = 0; b < pRow->BarCount(); ++b) {
      const CQResourceBarList* pBar = pRow->Bar(b);
      if (!pBar->m_bSelected) continue;
      const _job& j = *pBar->m_pJob;
      CString strCode;
      switch (pJump->chCode) {
        case 'L': strCode = QVFieldString<CString>(j.LOTCODE, sizeof j.LOTCODE); break;
        case 'J': strCode = pBar->JobCode(); break;
        case 'I': strCode = QVFieldString<CString>(j.ITEMCODE, sizeof j.ITEMCODE); break;
        case 'P': strCode = QVFieldString<CString>(j.PROCESSCODE, sizeof j.PROCESSCODE); break;
        case 'R':
          // A bar without a resource leaves the code empty, and the jump is still made with that
          // empty text.
          if (pBar->m_pResource != NULL)
            strCode = QVFieldString<CString>(pBar->m_pResource->RESCODE, sizeof pBar->m_pResource->RESCODE);
          break;
        default:
          if (pBar->m_pResource != NULL)
            strCode =
                QVFieldString<CString>(pBar->m_pResource->RESSPECGROUPCODE, sizeof pBar->m_pResource->RESSPECGROUPCODE);
          break;
      }
      pShell->JumpToView(pJump->nTarget, strCode);
    }
  }
}

void CQLotGanttV::OnUpdateLotCommand(CCmdUI* pCmdUI) {
  const QVLotCmdState st = m_model.CommandState(pCmdUI->m_nID);
  pCmdUI->Enable(st.bEnabled);
  // The check is set only for the toggles: stacking and the confirm kinds under both of their id
  // sets. On a toolbar, SetCheck would turn an ordinary button into a check button.
  if (pCmdUI->m_nID == 32883 || (pCmdUI->m_nID >= 32909 && pCmdUI->m_nID <= 32911) ||
      (pCmdUI->m_nID >= 9153 && pCmdUI->m_nID <= 9155) || pCmdUI->m_nID == 33146)
    pCmdUI->SetCheck(st.nCheck);
}
