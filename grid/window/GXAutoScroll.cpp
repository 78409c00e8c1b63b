// The auto-scroll plug-in and the core's side of automatic scrolling: the request, the
// timer and the scrolling entry point.
#include "GXAutoScroll.h"

#include "GXGridCore.h"
#include "GXGridParam.h"

// Scrolls the grid from a window timer, with the core and the plug-in talking through flags kept
// on the core. StartAutoScroll raises the request and starts the timer; the first tick copies the
// request into the plug-in, and later ticks go to Tick, which scrolls through ScrollGrid and lets
// Accelerate set the pace. Stop may be reached from a message or from the core's stop flag, and it
// resets the state on both sides, so a new run has to begin with StartAutoScroll.
IMPLEMENT_DYNAMIC(CGXAutoScrollPlugin, CGXPluginComponent)

enum { GXAutoScroll_TimerId = 992, GXAutoScroll_Period = 10, GXAutoScroll_SlowInterval = 80, GXAutoScroll_MaxStep = 80 };

BEGIN_MESSAGE_MAP(CGXAutoScrollPlugin, CGXPluginComponent)
  ON_WM_TIMER()
  ON_MESSAGE(WM_LBUTTONUP, OnStopMessage)
  ON_MESSAGE(WM_MBUTTONUP, OnStopMessage)
  ON_MESSAGE(WM_RBUTTONUP, OnStopMessage)
  ON_MESSAGE(WM_KEYDOWN, OnKeyDownMessage)
  ON_MESSAGE(WM_KEYUP, OnStopMessage)
  ON_MESSAGE(WM_SYSKEYDOWN, OnStopMessage)
  ON_MESSAGE(WM_CANCELMODE, OnStopMessage)
  ON_MESSAGE(WM_KILLFOCUS, OnKillFocusMessage)
END_MESSAGE_MAP()

CGXAutoScrollPlugin::CGXAutoScrollPlugin(CGXGridCore* pGrid) : m_pGrid(pGrid), m_rcArea(0, 0, 0, 0) {
  if (m_pGrid != NULL) m_pGrid->m_bAutoScrollOnDrag = TRUE;
}

void CGXAutoScrollPlugin::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != GXAutoScroll_TimerId || m_pGrid == NULL) return;
  m_bHandled = TRUE;
  // Stop is tested before the request. StartAutoScroll clears the stop flag when it raises a
  // request, so a flag found set here was raised later and wins.
  if (m_pGrid->m_bAutoScrollStop) {
    Stop();
    return;
  }
  if (m_pGrid->m_bAutoScrollRequest) {
    Start();
    return;
  }
  if (m_bRunning) Tick();
}

// Takes the request: the directions and the area the pointer must leave.
void CGXAutoScrollPlugin::Start() {
  // Clearing the request sends the next tick to Tick; the tick that takes the request does not
  // scroll.
  m_pGrid->m_bAutoScrollRequest = FALSE;
  m_bRunning = TRUE;
  m_bRows = m_pGrid->m_bAutoScrollRows;
  m_bCols = m_pGrid->m_bAutoScrollCols;
  m_nDirection = m_pGrid->m_nAutoScrollDirection;
  m_bKeyMode = m_pGrid->m_bAutoScrollKeyMode;
  m_nKey = m_pGrid->m_nAutoScrollKey;
  m_lKeyData = m_pGrid->m_lAutoScrollKeyData;
  m_rcArea = m_pGrid->GetGridRect();
  // The header and frozen rows are cut off the area: a rectangle from 0 to 400 with 40 pixels of
  // them leaves 40 to 400, so a pointer at y = 30 already scrolls up although it is still over the
  // grid.
  m_rcArea.top += m_pGrid->CalcSumOfRowHeights(0, m_pGrid->GetFrozenRows(), m_rcArea.Height());
  m_rcArea.left += m_pGrid->CalcSumOfColWidths(0, m_pGrid->GetFrozenCols(), m_rcArea.Width());
  ResetSpeed();
  // With 0 as the last time, the next tick normally finds the interval long past and takes its
  // first step at once.
  m_dwLastScroll = 0;
  m_ptStart = CursorPos();
}

void CGXAutoScrollPlugin::ResetSpeed() {
  m_nStep = 1;
  m_nInterval = GXAutoScroll_SlowInterval;
  m_nMouseCheck = GXAutoScroll_SlowInterval;
  m_nLastDistance = 0;
}

CPoint CGXAutoScrollPlugin::CursorPos() {
  CPoint pt;
  ::GetCursorPos(&pt);
  ::ScreenToClient(m_hWnd, &pt);
  return pt;
}

void CGXAutoScrollPlugin::SendKey(UINT nKey, LPARAM lKeyData) {
  if (m_hWnd != NULL) ::SendMessageA(m_hWnd, WM_KEYDOWN, nKey, lKeyData);
}

int CGXAutoScrollPlugin::StepWithoutPointer() {
  if (m_bKeyMode) {
    // The returned distance sets the pace: Accelerate takes off 8 / 2 = 4 ms a step here and 2 / 2
    // = 1 ms for a fixed direction. From 80 ms, the first key is sent on the 12th step (80 - 11 *
    // 4 = 36) and the first fixed scroll happens on the 42nd (39), which gives a delay before the
    // repeat sets in.
    const int nRepeat = m_nStep / 5 > 1 ? m_nStep / 5 : 1;
    // The low 16 bits of a key message's lParam are its repeat count; they are replaced and the
    // other bits stay. The message comes back through OnKeyDownMessage, which lets the same key
    // pass without stopping.
    if (m_nInterval < 40) SendKey(m_nKey, (m_lKeyData & ~(LPARAM)0xFFFF) | (LPARAM)nRepeat);
    return 8;
  }
  if (m_nInterval < 40) m_pGrid->ScrollGrid(m_nDirection, m_nStep / 10 > 1 ? (DWORD)(m_nStep / 10) : 1);
  return 2;
}

void CGXAutoScrollPlugin::SendMouseMove(CPoint pt) {
  if (m_hWnd != NULL) ::SendMessageA(m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
}

void CGXAutoScrollPlugin::Tick() {
  const DWORD dwNow = Now();
  const CPoint pt = CursorPos();
  const BOOL bPointer = !m_bKeyMode && m_nDirection == -1;
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ms. At interval 0 the clock must still have moved on since the last step.
  if (dwNow - m_dwLastScroll <= (DWORD)m_nInterval) {
    if (!bPointer) return;
    // No step yet: the grid still follows a pointer that moves or waits.
    if (abs(pt.x - m_ptStart.x) + abs(pt.y - m_ptStart.y) > 5) {
      // The reference point moves along, so the next 5 pixels count from here. The distance is the
      // sum of both axes: 3 across and 3 down is enough.
      m_ptStart = pt;
      SendMouseMove(pt);
      m_nMouseCheck = 100;
    } else if (dwNow - m_dwLastScroll > (DWORD)m_nMouseCheck) {
      SendMouseMove(pt);
      m_nMouseCheck -= 3;
    }
    return;
  }
  // This is set whether or not the step scrolls, so an unsuccessful step also waits a full
  // interval.
  m_dwLastScroll = dwNow;
  int nDirection = 0, nDistance = 0, nDivisor = 1;
  if (!bPointer) {
    Accelerate(StepWithoutPointer(), 1);
    return;
  }
  BOOL bScrolled = FALSE;
  // A step of 35 scrolls 3 cells, and below 20 it is one.
  const DWORD nCells = m_nStep / 10 > 1 ? (DWORD)(m_nStep / 10) : 1;
  // Rows come first and columns are tried if the rows did not move. From a corner the grid thus
  // scrolls up or down until it reaches the end, then sideways. The bottom edge lies outside the
  // area, so y = bottom is distance 1.
  if (m_bRows && (pt.y < m_rcArea.top || pt.y >= m_rcArea.bottom)) {
    nDivisor = 5;
    nDirection = pt.y < m_rcArea.top ? 1 : 3;
    nDistance = pt.y < m_rcArea.top ? m_rcArea.top - pt.y : pt.y - m_rcArea.bottom + 1;
    bScrolled = m_pGrid->ScrollGrid(nDirection, nCells);
  }
  if (!bScrolled && m_bCols && (pt.x < m_rcArea.left || pt.x >= m_rcArea.right)) {
    nDivisor = 10;
    nDirection = pt.x < m_rcArea.left ? 2 : 4;
    nDistance = pt.x < m_rcArea.left ? m_rcArea.left - pt.x : pt.x - m_rcArea.right + 1;
    bScrolled = m_pGrid->ScrollGrid(nDirection, nCells);
  }
  // Reached with the pointer inside the area or with the grid at its end; the speed gained is
  // dropped, so the next run outside begins slowly.
  if (!bScrolled) {
    m_nInterval = GXAutoScroll_SlowInterval;
    m_nStep = 1;
    m_nLastDistance = nDistance;
    SendMouseMove(pt);
    return;
  }
  Accelerate(nDistance, nDivisor);
  SendMouseMove(pt);
}

// Faster the longer and the farther the step went; back to slow when it went less far.
void CGXAutoScrollPlugin::Accelerate(int nDistance, int nDivisor) {
  if (nDistance < m_nLastDistance) {
    m_nInterval = GXAutoScroll_SlowInterval;
    m_nStep = 1;
  } else if (nDistance > 1) {
    // For rows at distance 50 this takes off 50 / 5 / 2 = 5 ms: 16 steps bring 80 down to 0, and
    // from the 17th on the step grows instead. Ten more steps make it 21, which is 2 cells at a
    // time. Integer division gives 0 below 10 pixels for rows and below 20 for columns, so close
    // to the edge the pace does not rise.
    m_nInterval -= nDistance / nDivisor / 2;
    if (m_nInterval < 0) {
      m_nInterval = 0;
      m_nStep = m_nStep + 2 > GXAutoScroll_MaxStep ? GXAutoScroll_MaxStep : m_nStep + 2;
    }
  }
  m_nLastDistance = nDistance;
}

void CGXAutoScrollPlugin::Stop() {
  if (m_pGrid->m_nAutoScrollTimer != 0) ::KillTimer(m_hWnd, GXAutoScroll_TimerId);
  m_pGrid->m_nAutoScrollTimer = 0;
  // The flag stays up until the next StartAutoScroll. KillTimer does not remove a timer message
  // already queued; such a message finds the flag and merely stops again.
  m_pGrid->m_bAutoScrollStop = TRUE;
  m_pGrid->m_bAutoScrollRequest = FALSE;
  m_pGrid->m_nAutoScrollDirection = -1;
  m_pGrid->m_bAutoScrollKeyMode = FALSE;
  m_bRunning = FALSE;
  m_bKeyMode = FALSE;
  m_nDirection = -1;
}

LRESULT CGXAutoScrollPlugin::OnStopMessage(WPARAM, LPARAM) {
  // The timer test covers a request whose first tick has not come yet. Without a run or a request,
  // ordinary releases and keys leave the core's settings alone.
  if (m_pGrid != NULL && (m_bRunning || m_pGrid->m_nAutoScrollTimer != 0)) Stop();
  return 0;  // the grid handles the message too
}

// In key mode the repeated key itself keeps the scrolling going (the timer sends it too);
// Esc or any other key ends it, as every key does outside key mode.
LRESULT CGXAutoScrollPlugin::OnKeyDownMessage(WPARAM wParam, LPARAM lParam) {
  // Between StartAutoScroll and the first tick the plug-in has not copied the mode and the key
  // yet, so the core's values are used; a repeat arriving in that gap must not stop the run.
  const BOOL bRunningKeyMode = m_pGrid != NULL && (m_bKeyMode || m_pGrid->m_bAutoScrollKeyMode);
  const UINT nKey = m_bKeyMode ? m_nKey : m_pGrid != NULL ? m_pGrid->m_nAutoScrollKey : 0;
  if (bRunningKeyMode && wParam != VK_ESCAPE && (UINT)wParam == nKey) return 0;
  return OnStopMessage(wParam, lParam);
}

LRESULT CGXAutoScrollPlugin::OnKillFocusMessage(WPARAM wParam, LPARAM lParam) {
  if (m_pGrid != NULL && !m_pGrid->m_bLockFocus) OnStopMessage(wParam, lParam);
  return 0;
}

// ---------------------------------------------------------------------------------------
// The core's side

void CGXGridCore::StartAutoScroll(BOOL bCapture, BOOL bRows, BOOL bCols) {
  HWND hGrid = m_pGridWnd != NULL ? m_pGridWnd->GetSafeHwnd() : NULL;
  m_bAutoScrollRows = bRows;
  m_bAutoScrollCols = bCols;
  m_bAutoScrollRequest = TRUE;
  m_bAutoScrollStop = FALSE;
  // Without a window there is no timer to take the request, so it is withdrawn, as it is when the
  // timer cannot be created.
  if (hGrid == NULL) {
    m_bAutoScrollRequest = FALSE;
    return;
  }
  if (bCapture) SetGridCapture();
  // The same window and id replace a running timer rather than add a second one. The period is
  // shorter than the slow interval because Tick itself decides by elapsed time; the message posted
  // below spares the wait for the first period.
  m_nAutoScrollTimer = ::SetTimer(hGrid, GXAutoScroll_TimerId, GXAutoScroll_Period, NULL);
  if (m_nAutoScrollTimer != 0)
    ::PostMessageA(hGrid, WM_TIMER, GXAutoScroll_TimerId, 0);
  else
    m_bAutoScrollRequest = FALSE;
}

BOOL CGXGridCore::ScrollGrid(int direction, DWORD nCell) {
  // The position is compared because success must mean real movement: Tick relies on FALSE at the
  // grid's end to try the columns and to fall back to slow.
  const DWORD nTop = GetTopRow(), nLeft = GetLeftCol();
  // Other views of the document follow through the scroll's own hint.
  return DoScroll(direction, nCell) && (GetTopRow() != nTop || GetLeftCol() != nLeft);
}

void CGXGridCore::EnableAutoScroll() {
  // A second call keeps the plug-in already there, so the timer messages have one handler.
  if (m_pAutoScrollPlugin != NULL) return;
  m_pAutoScrollPlugin = new CGXAutoScrollPlugin(this);
  AddPlugin(m_pAutoScrollPlugin);
}
