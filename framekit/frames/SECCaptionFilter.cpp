// SECCaptionFilter.cpp - caption geometry, caption buttons, their hold timer and the rows.
#include "SECCaptionFilter.h"

// Places, draws and tracks extra push buttons in a window's caption. The list filter lays out its
// children before it passes a message on; each button then redraws itself or takes the mouse
// press, holds the capture until release, and posts a command to the window. A hidden child window
// supplies the hold delay; it and the button point at each other, and whichever goes first clears
// the other's pointer. Layout must come before drawing and hit testing, because both rely on the
// stored rectangle.
IMPLEMENT_DYNCREATE(SECCaptionMsgFilter, SECNcMsgFilter)
IMPLEMENT_DYNCREATE(SECCaptionControlMsgFilter, SECCaptionMsgFilter)
IMPLEMENT_DYNCREATE(SECCaptionControlListMsgFilter, SECCaptionMsgFilter)
IMPLEMENT_DYNCREATE(SECCapConLstMDIMaxChildMsgFilter, SECCaptionControlListMsgFilter)

namespace {
// Indexed by button id, so the order is fixed: id 2 gives SC_MAXIMIZE. GetCommand checks for 0 to
// 4 before it indexes.
const UINT kSysCommandOfButton[] = {SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_CONTEXTHELP};
const int kMsgResult = 7;  // consumed; the caption filters' usual answer

BOOL IsCloseGrayed(HWND hWnd) {
  HMENU hSys = ::GetSystemMenu(hWnd, FALSE);
  if (hSys == NULL) return FALSE;
  UINT nState = ::GetMenuState(hSys, SC_CLOSE, MF_BYCOMMAND);
  // GetMenuState answers -1 when the menu has no close item. That value has every bit set, so
  // without the first test a missing item would count as grayed.
  return nState != (UINT)-1 && (nState & (MF_GRAYED | MF_DISABLED)) != 0;
}
}  // namespace

// ---- caption geometry ------------------------------------------------------------------------------------
CRect SECCaptionMsgFilter::GetCaptionRect() const {
  CWnd* pWnd = GetWnd();
  if (pWnd == NULL || pWnd->m_hWnd == NULL) return CRect(0, 0, 0, 0);
  DWORD dwStyle = pWnd->GetStyle();
  DWORD dwExStyle = pWnd->GetExStyle();
  CSize border(0, 0);
  // One bit of WS_CAPTION is enough here, since a window with WS_BORDER alone still has a thin
  // edge. The caption height further down needs both bits.
  if (dwStyle & (WS_CAPTION | WS_THICKFRAME)) {
    // A minimised window has no sizing frame. With WS_CAPTION and WS_THICKFRAME it therefore drops
    // from kind 2 to kind 1, because WS_CAPTION includes WS_DLGFRAME.
    int nKind = (dwStyle & WS_THICKFRAME) && !pWnd->IsIconic() ? 2 : (dwStyle & WS_DLGFRAME) ? 1 : 0;
    static const int kMetrics[3][2] = {
        {SM_CXBORDER, SM_CYBORDER}, {SM_CXFIXEDFRAME, SM_CYFIXEDFRAME}, {SM_CXFRAME, SM_CYFRAME}};
    border = CSize(::GetSystemMetrics(kMetrics[nKind][0]), ::GetSystemMetrics(kMetrics[nKind][1]));
  }
  CRect rectWindow;
  pWnd->GetWindowRect(rectWindow);
  // Both side borders come off: a window 400 wide with a border of 4 has a caption 392 wide, from
  // x 4 to x 396.
  int cx = rectWindow.Width() - 2 * border.cx;
  int cy = 0;
  if ((dwStyle & WS_CAPTION) == WS_CAPTION)
    cy = ::GetSystemMetrics((dwExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION) - ::GetSystemMetrics(SM_CYBORDER);
  return CRect(border.cx, border.cy, border.cx + cx, border.cy + cy);
}

CSize SECCaptionMsgFilter::GetButtonSizeFor(int nWidthMetric, int nHeightMetric) const {
  // The metrics include the space around a button; a metric of 18 by 18 leaves a face of 16 by 14.
  return CSize(::GetSystemMetrics(nWidthMetric) - 2, ::GetSystemMetrics(nHeightMetric) - 4);
}

CSize SECCaptionMsgFilter::GetButtonSize() const {
  CWnd* pWnd = GetWnd();
  if (pWnd != NULL && pWnd->m_hWnd != NULL && (pWnd->GetExStyle() & WS_EX_TOOLWINDOW))
    return GetButtonSizeFor(SM_CXSMSIZE, SM_CYSMSIZE);
  return GetButtonSizeFor(SM_CXSIZE, SM_CYSIZE);
}

CPoint SECCaptionMsgFilter::GetFirstButtonOrigin(const CRect& rectCaption, CSize sizeButton) const {
  // The rightmost place in the row, 2 pixels in from the corner. With the caption ending at x 396,
  // starting at y 4, and a button 16 wide, the origin is (378, 6).
  return CPoint(rectCaption.right - sizeButton.cx - 2, rectCaption.top + 2);
}

CSize SECCapConLstMDIMaxChildMsgFilter::GetButtonSize() const { return GetButtonSizeFor(SM_CXMENUSIZE, SM_CYMENUSIZE); }

CPoint SECCapConLstMDIMaxChildMsgFilter::GetFirstButtonOrigin(const CRect& rectCaption, CSize sizeButton) const {
  // One caption height further down than the base class, which puts the row on the line below the
  // frame's own caption.
  return CPoint(rectCaption.right - sizeButton.cx - 2, rectCaption.top + ::GetSystemMetrics(SM_CYCAPTION) + 2);
}

// ---- the hold timer --------------------------------------------------------------------------------------
int SECCaptionControlMsgFilterTimer::s_nLiving = 0;

BEGIN_MESSAGE_MAP(SECCaptionControlMsgFilterTimer, CWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
// Timer windows delete themselves when their window goes.
class CSelfDeletingTimer : public SECCaptionControlMsgFilterTimer {
public:
  using SECCaptionControlMsgFilterTimer::SECCaptionControlMsgFilterTimer;
  // Balances the increment in StartHoldTimer, also for an object whose window could not be
  // created.
  ~CSelfDeletingTimer() override { s_nLiving--; }
  void PostNcDestroy() override { delete this; }
};
}  // namespace

BOOL SECCaptionControlMsgFilterTimer::CreateTimer(CWnd* pParent) {
  // With a null class name MFC supplies its own child window class. The window has no size and no
  // WS_VISIBLE, so it never shows; as a child it is destroyed along with the parent.
  return CreateEx(0, NULL, NULL, WS_CHILD, 0, 0, 0, 0, pParent->GetSafeHwnd(), (HMENU)0, NULL);
}

int SECCaptionControlMsgFilterTimer::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  // Answering -1 makes the window creation fail, so a timer window without a running timer never
  // stays behind.
  if (SetTimer(1, (UINT)m_nDelay, NULL) == 0) return -1;
  m_bTimerRunning = TRUE;
  return 0;
}

void SECCaptionControlMsgFilterTimer::OnTimer(UINT_PTR nIDEvent) {
  // KillTimer does not remove a WM_TIMER already in the queue; m_bFired keeps such a late tick
  // from firing the hold twice.
  if (nIDEvent != 1 || m_bFired) return;
  m_bFired = TRUE;
  KillTimer(1);
  m_bTimerRunning = FALSE;
  // Must stay the last statement: FireHold ends the tracking, which destroys this window and
  // deletes this object before the call returns.
  if (m_pButton != NULL && m_pButton->m_bTracking) m_pButton->FireHold(m_x, m_y);
}

void SECCaptionControlMsgFilterTimer::OnDestroy() {
  if (m_bTimerRunning) KillTimer(1);
  m_bTimerRunning = FALSE;
  // Destroyed with its parent window while the button still holds it: the button lets go.
  if (m_pButton != NULL && m_pButton->m_pHoldTimer == this) m_pButton->m_pHoldTimer = NULL;
  m_pButton = NULL;
  CWnd::OnDestroy();
}

// ---- one button ------------------------------------------------------------------------------------------
SECCaptionControlMsgFilter::SECCaptionControlMsgFilter(CWnd* pWnd, int nID, UINT nState, UINT nType)
    : SECCaptionMsgFilter(pWnd, nID), m_rect(0, 0, 0, 0), m_nType(nType), m_nState(nState), m_bTracking(FALSE),
      m_nHoldDelay(-1), m_pHoldTimer(NULL) {
  // The id doubles as the DrawFrameControl state, for instance 1 for minimise. The default id of
  // -1 is kept out because it would set every state bit.
  if (IsValidButtonID(nID)) m_nState |= (UINT)nID;
}

// A timer window that outlived the button would call FireHold on freed memory.
SECCaptionControlMsgFilter::~SECCaptionControlMsgFilter() { StopHoldTimer(); }

void SECCaptionControlMsgFilter::SetID(int nID) {
  SECCaptionMsgFilter::SetID(nID);
  if (IsValidButtonID(nID)) m_nState |= (UINT)nID;
}

// The source must be a button too, as the cast is unchecked. Tracking and the timer window are not
// copied: they belong to a press on the source, and the timer points back at one button only.
void SECCaptionControlMsgFilter::CopyFrom(const SECMsgFilter& src) {
  SECCaptionMsgFilter::CopyFrom(src);
  const SECCaptionControlMsgFilter& button = static_cast<const SECCaptionControlMsgFilter&>(src);
  m_rect = button.m_rect;
  m_nType = button.m_nType;
  m_nState = button.m_nState;
  m_nHoldDelay = button.m_nHoldDelay;
}

void SECCaptionControlMsgFilter::Draw() {
  CWnd* pWnd = GetWnd();
  if (!IsValidButtonID(m_nID) || pWnd == NULL || pWnd->m_hWnd == NULL || m_rect.IsRectEmpty()) return;
  // A window DC has its origin at the window's corner, the same as m_rect; a client DC could not
  // reach the caption.
  HDC hDC = ::GetWindowDC(pWnd->m_hWnd);
  if (hDC == NULL) return;
  RECT rect = m_rect;
  ::DrawFrameControl(hDC, &rect, m_nType, m_nState);
  ::ReleaseDC(pWnd->m_hWnd, hDC);
}

BOOL SECCaptionControlMsgFilter::HitTest(CPoint ptScreen) const {
  CWnd* pWnd = GetWnd();
  if (pWnd == NULL || pWnd->m_hWnd == NULL) return FALSE;
  CRect rectWindow;
  pWnd->GetWindowRect(rectWindow);
  // With the window at (100, 50), screen point (480, 60) becomes (380, 10), which is inside a
  // button at 378..394 by 6..20. The right and bottom edges are outside, so neighbours never both
  // match.
  return m_rect.PtInRect(CPoint(ptScreen.x - rectWindow.left, ptScreen.y - rectWindow.top));
}

void SECCaptionControlMsgFilter::OnButtonDown(int x, int y) {
  BeginTrack(TRUE, TRUE);
  // Three cases: a positive delay starts the timer, 0 fires the hold at once, and a negative
  // delay, the default -1, goes to StartHoldTimer, which then makes no timer, leaving a plain
  // click.
  if (m_nHoldDelay != 0) StartHoldTimer(x, y);
  else FireHold(x, y);
}

void SECCaptionControlMsgFilter::OnButtonUp(int x, int y) {
  // Ending the tracking also stops the hold timer, so a release before the delay counts as a click
  // and cannot fire the hold afterwards.
  EndTrack(TRUE, TRUE);
  if (HitTest(CPoint(x, y))) SendCommand(0, x, y);
}

void SECCaptionControlMsgFilter::FireHold(int x, int y) {
  EndTrack(TRUE, FALSE);
  // GetCommand in this class refuses every action but 0, so a hold (2) or a right press (1) posts
  // something only where a derived class overrides it.
  SendCommand(2, x, y);
}

void SECCaptionControlMsgFilter::OnTrackMove(int x, int y) {
  if (!m_bTracking) return;
  BOOL bInside = HitTest(CPoint(x, y));
  // The pushed bit remembers whether the mouse was inside, so work is done only when it crosses
  // the edge. Coming back in starts the full hold delay again from the new position.
  if (bInside == IsPushed()) return;
  if (bInside) StartHoldTimer(x, y);
  else StopHoldTimer();
  if (bInside) m_nState |= DFCS_PUSHED;
  else m_nState &= ~DFCS_PUSHED;
  Draw();
}

void SECCaptionControlMsgFilter::SendCommand(int nAction, int x, int y) {
  HWND hWnd = NULL;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  // Posted, not sent: a command such as SC_CLOSE may destroy the window and its filters, and this
  // way the button's own code has returned before that happens.
  if (GetCommand(nAction, x, y, hWnd, message, wParam, lParam)) ::PostMessageA(hWnd, message, wParam, lParam);
}

BOOL SECCaptionControlMsgFilter::GetCommand(int nAction, int x, int y, HWND& hWnd, UINT& message, WPARAM& wParam,
                                            LPARAM& lParam) {
  if (nAction != 0 || m_nID < 0 || m_nID > 4 || GetWnd() == NULL) return FALSE;
  hWnd = GetWnd()->m_hWnd;
  message = WM_SYSCOMMAND;
  wParam = kSysCommandOfButton[m_nID];
  lParam = MAKELONG(x, y);
  return TRUE;
}

void SECCaptionControlMsgFilter::BeginTrack(BOOL bSetPushed, BOOL bRedraw) {
  m_bTracking = TRUE;
  if (bSetPushed) m_nState |= DFCS_PUSHED;
  // With the capture, moves and the release reach this window even when the mouse has left it, and
  // they arrive as the client messages HandleMouse waits for.
  if (GetWnd() != NULL && GetWnd()->m_hWnd != NULL) ::SetCapture(GetWnd()->m_hWnd);
  if (bRedraw) Draw();
}

void SECCaptionControlMsgFilter::EndTrack(BOOL bClearPushed, BOOL bRedraw) {
  m_bTracking = FALSE;
  StopHoldTimer();
  if (bClearPushed) m_nState &= ~DFCS_PUSHED;
  // Released only while this window still holds it, so a capture that another window has taken
  // since is left alone.
  if (GetWnd() != NULL && ::GetCapture() == GetWnd()->m_hWnd) ::ReleaseCapture();
  if (bRedraw) Draw();
}

void SECCaptionControlMsgFilter::StopHoldTimer() {
  // Both links are cut before the window is destroyed, so its OnDestroy finds no button to change
  // and a nested call finds no timer to stop.
  SECCaptionControlMsgFilterTimer* pTimer = m_pHoldTimer;
  m_pHoldTimer = NULL;
  if (pTimer == NULL) return;
  pTimer->m_pButton = NULL;
  // The window deletes its object when it goes (also from inside its own tick).
  if (pTimer->m_hWnd != NULL) pTimer->DestroyWindow();
  else delete pTimer;
}

void SECCaptionControlMsgFilter::StartHoldTimer(int x, int y) {
  // Stopping first keeps at most one timer window per button, also when the mouse re-enters.
  StopHoldTimer();
  if (m_nHoldDelay <= 0 || GetWnd() == NULL || GetWnd()->m_hWnd == NULL) return;
  SECCaptionControlMsgFilterTimer* pTimer = new CSelfDeletingTimer(this, m_nHoldDelay, x, y);
  // Counted before creation, because a failed creation already runs the destructor, and its
  // decrement, inside CreateTimer.
  SECCaptionControlMsgFilterTimer::s_nLiving++;
  // A window whose creation fails has deleted its object already.
  if (pTimer->CreateTimer(GetWnd())) m_pHoldTimer = pTimer;
}

BOOL SECCaptionControlMsgFilter::IsVisible(BOOL* pbDisabled) const {
  BOOL bDisabled = FALSE;
  if (pbDisabled != NULL) *pbDisabled = FALSE;
  CWnd* pWnd = GetWnd();
  if (!IsValidButtonID(m_nID) || pWnd == NULL || pWnd->m_hWnd == NULL) return FALSE;
  DWORD dwStyle = pWnd->GetStyle();
  if (!(dwStyle & WS_SYSMENU)) return FALSE;
  BOOL bTool = (pWnd->GetExStyle() & WS_EX_TOOLWINDOW) != 0;
  // Either box style brings both buttons, the missing one disabled. With WS_MINIMIZEBOX alone,
  // minimise is enabled and maximise is shown disabled.
  BOOL bBoxes = (dwStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
  BOOL bVisible = FALSE;
  switch (m_nID) {
    case 0:
      bVisible = TRUE;
      bDisabled = IsCloseGrayed(pWnd->m_hWnd);
      break;
    case 2:
      bVisible = !bTool && bBoxes && !pWnd->IsZoomed();
      bDisabled = !(dwStyle & WS_MAXIMIZEBOX);
      break;
    case 3:
      bVisible = !bTool && bBoxes && (pWnd->IsZoomed() || pWnd->IsIconic());
      // Restore stands in for maximise on a maximised window and for minimise on a minimised one,
      // so it follows the style of the button it replaces.
      bDisabled = pWnd->IsZoomed() ? !(dwStyle & WS_MAXIMIZEBOX) : !(dwStyle & WS_MINIMIZEBOX);
      break;
    case 1:
      bVisible = !bTool && bBoxes && !pWnd->IsIconic();
      bDisabled = !(dwStyle & WS_MINIMIZEBOX);
      break;
    case 4:
      bVisible = !bTool && !bBoxes && (pWnd->GetExStyle() & WS_EX_CONTEXTHELP);
      break;
    default:
      return FALSE;
  }
  if (pbDisabled != NULL) *pbDisabled = bVisible && bDisabled;
  return bVisible;
}

int SECCaptionControlMsgFilter::HandleMouse(UINT message, WPARAM wParam, LPARAM lParam, UINT nHitCaption) {
  if (message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN) {
    // The casts keep the sign: on a monitor left of the primary one, 0xFFF6 means x = -10, not
    // 65526.
    CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
    if (wParam != nHitCaption || !HitTest(pt)) return 0;
    // A press on a disabled button is still consumed, so it does not fall through to the caption
    // below.
    if (m_nState & DFCS_INACTIVE) return kMsgResult;
    if (message == WM_NCLBUTTONDOWN) OnButtonDown(pt.x, pt.y);
    else SendCommand(1, pt.x, pt.y);
    return kMsgResult;
  }
  if ((message == WM_MOUSEMOVE || message == WM_LBUTTONUP) && m_bTracking) {
    CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
    // While captured, positions are relative to the client area; hit testing and commands expect
    // screen coordinates.
    if (GetWnd() != NULL) GetWnd()->ClientToScreen(&pt);
    if (message == WM_LBUTTONUP) OnButtonUp(pt.x, pt.y);
    else OnTrackMove(pt.x, pt.y);
    return kMsgResult;
  }
  return -1;
}

int SECCaptionControlMsgFilter::OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_SETTEXT:
    case WM_SETCURSOR:
    case WM_NCPAINT:
    case WM_NCACTIVATE:
      // Default painting of the caption covers the button, so it is drawn again. For a lasting
      // result the caller runs the default processing first.
      Draw();
      return 1;
  }
  int nMouse = HandleMouse(message, wParam, lParam, HTCAPTION);
  // 0 also ends the search: it means a press that was not on this button. Only -1 goes on to the
  // children.
  if (nMouse >= 0) return nMouse;
  return FilterChildren(message, wParam, lParam, pResult);
}

// ---- the row ---------------------------------------------------------------------------------------------
SECCaptionControlListMsgFilter::SECCaptionControlListMsgFilter(CWnd* pWnd, int nID) : SECCaptionMsgFilter(pWnd, nID) {
  for (int nButton : {0, 2, 3, 1, 4}) m_table.AddDescriptor(nButton, RUNTIME_CLASS(SECCaptionControlMsgFilter));
  ApplyDescriptorsAll(m_table, TRUE);
}

void SECCaptionControlListMsgFilter::CopyFrom(const SECMsgFilter& src) {
  SECCaptionMsgFilter::CopyFrom(src);
  // The constructor made the five buttons; the clone takes the source's children instead.
  for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++) delete GetChild(i);
  m_arrChildren.RemoveAll();
  m_table.CopyFrom(static_cast<const SECCaptionControlListMsgFilter&>(src).m_table);
}

void SECCaptionControlListMsgFilter::LayoutButtons() {
  CWnd* pWnd = GetWnd();
  if (!m_bEnabled || pWnd == NULL || pWnd->m_hWnd == NULL) return;
  CSize size = GetButtonSize();
  CRect rectCaption = GetCaptionRect();
  CPoint pt = GetFirstButtonOrigin(rectCaption, size);
  BOOL bIconic = pWnd->IsIconic();
  for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++) {
    SECMsgFilter* pChild = GetChild(i);
    if (pChild == NULL || !pChild->IsKindOf(RUNTIME_CLASS(SECCaptionControlMsgFilter))) continue;
    SECCaptionControlMsgFilter* pButton = static_cast<SECCaptionControlMsgFilter*>(pChild);
    BOOL bDisabled = FALSE;
    // A hidden button takes no room, and its empty rectangle makes Draw skip it and HitTest fail.
    if (!pButton->IsVisible(&bDisabled)) {
      pButton->m_rect.SetRectEmpty();
      continue;
    }
    pButton->m_rect = CRect(pt.x, pt.y, pt.x + size.cx, pt.y + size.cy);
    if (bDisabled) pButton->m_nState |= DFCS_INACTIVE;
    else pButton->m_nState &= ~DFCS_INACTIVE;
    // The row grows leftwards in child order. With buttons 16 wide and close at 378, x becomes
    // 362, then 360 after the gap; maximise sits at 360, minimise at 344, and the next gap puts an
    // added button at 326.
    pt.x -= size.cx;
    int nID = pButton->GetID();
    if (nID == 0 || nID == 1 || (nID == 3 && bIconic)) pt.x -= 2;
  }
}

int SECCaptionControlListMsgFilter::OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Repeated for every message, so a change of size, style or zoom state is taken in before a
  // child draws or tests a hit.
  LayoutButtons();
  return FilterChildren(message, wParam, lParam, pResult);
}
