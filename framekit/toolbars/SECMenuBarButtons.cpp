// SECMenuBarButtons.cpp - a maximised MDI child's buttons on the menu bar.
#include "SECMenuBarButtons.h"

#include "SECCustomToolBar.h"
#include "SECDrawStyle.h"
#include "SECTheme.h"

// The button size is fixed here from the system metrics, with the theme state read once; the theme
// handle stays NULL until DrawButton first needs it.
SECBtnCaption::SECBtnCaption() : m_nPressed(-1), m_bPressedShown(FALSE), m_hThemeWindow(NULL) {
  m_nType = SEC_BTN_CAPTION;
  BOOL bThemed = SafeIsAppThemed() && SafeIsThemeActive();
  m_cxBtn = bThemed ? ::GetSystemMetrics(SM_CXMENUSIZE) : ::GetSystemMetrics(SM_CXSIZE) - 2;
  m_cyBtn = bThemed ? ::GetSystemMetrics(SM_CYMENUSIZE) : ::GetSystemMetrics(SM_CYSIZE) - 4;
}

SECBtnCaption::~SECBtnCaption() {
  if (m_hThemeWindow != NULL) SafeCloseThemeData(m_hThemeWindow);
}

// The extra 2 pixels are the gap PartRect leaves before the close button: with m_cxBtn 18 the
// parts start at 0, 18 and 38, and the last ends at 56, which is m_cx. The toolbar's m_cyMaxBtn is
// only ever raised here, never lowered.
void SECBtnCaption::AdjustSize() {
  m_cx = 3 * m_cxBtn + 2;
  m_cy = m_cyBtn;
  if (m_pToolBar != NULL) m_pToolBar->m_cyMaxBtn = std::max(m_pToolBar->m_cyMaxBtn, m_cy);
}

// Looked up afresh on each call, so no child pointer is kept that could go stale when a child
// closes.
CWnd* SECBtnCaption::ActiveChild() const {
  CWnd* pFrame = m_pToolBar != NULL ? m_pToolBar->GetTopLevelFrame() : NULL;
  if (pFrame == NULL || !pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return NULL;
  return static_cast<CMDIFrameWnd*>(pFrame)->MDIGetActive();
}

BOOL SECBtnCaption::IsPartEnabled(int nPart) const {
  if (nPart == 2) return TRUE;
  CWnd* pChild = ActiveChild();
  if (pChild == NULL) return FALSE;
  return (pChild->GetStyle() & (nPart == 0 ? WS_MINIMIZEBOX : WS_MAXIMIZEBOX)) != 0;
}

CRect SECBtnCaption::PartRect(int nPart) const {
  int x = m_x + (nPart == 0 ? 0 : nPart == 1 ? m_cxBtn : 2 * m_cxBtn + 2);
  return CRect(x, m_y, x + m_cxBtn, m_y + m_cyBtn);
}

// PtInRect leaves out the right and bottom edges, so the adjoining minimise and restore parts
// never both match; the gap before close gives -1.
int SECBtnCaption::HitPart(int x, int y) const {
  for (int nPart = 0; nPart < 3; nPart++)
    if (PartRect(nPart).PtInRect(CPoint(x, y))) return IsPartEnabled(nPart) ? nPart : -1;
  return -1;
}

int SECBtnCaption::HitCode(int x, int y) const {
  static const int kCodes[3] = {HTMINBUTTON, HTMAXBUTTON, HTCLOSE};
  int nPart = HitPart(x, y);
  return nPart >= 0 ? kCodes[nPart] : 0;
}

INT_PTR SECBtnCaption::OnToolHitTest(CPoint point, TOOLINFOA*) const { return HitCode(point.x, point.y); }

// A press on a disabled part or the gap leaves m_nPressed at -1, which makes the later move and
// release do nothing.
BOOL SECBtnCaption::BtnPressDown(int x, int y) {
  m_nPressed = HitPart(x, y);
  if (m_nPressed < 0) return FALSE;
  m_bPressedShown = TRUE;
  Invalidate(FALSE);
  return TRUE;
}

void SECBtnCaption::BtnPressMouseMove(int x, int y) {
  if (m_nPressed < 0) return;
  BOOL bOver = PartRect(m_nPressed).PtInRect(CPoint(x, y));
  // Repaints only when the pointer crosses the part's edge. m_nPressed is kept while outside, so
  // moving back shows the part pressed again.
  if (bOver == m_bPressedShown) return;
  m_bPressedShown = bOver;
  Invalidate(FALSE);
}

void SECBtnCaption::BtnPressCancel() {
  m_nPressed = -1;
  m_bPressedShown = FALSE;
  Invalidate(FALSE);
}

UINT SECBtnCaption::BtnPressUp(int x, int y) {
  // Saved first, because BtnPressCancel resets m_nPressed to -1.
  int nPart = m_nPressed;
  BtnPressCancel();
  if (nPart < 0 || !PartRect(nPart).PtInRect(CPoint(x, y))) return 0;
  static const UINT kCommands[3] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
  CWnd* pChild = ActiveChild();
  if (pChild != NULL) {
    CPoint pt(x, y);
    m_pToolBar->ClientToScreen(&pt);
    // WM_SYSCOMMAND carries the pointer in screen coordinates. Posting lets this method return
    // before the child closes or restores, which may take this button off the bar.
    pChild->PostMessage(WM_SYSCOMMAND, kCommands[nPart], MAKELPARAM(pt.x, pt.y));
  }
  return 0;  // no command of the toolbar's own
}

void SECBtnCaption::DrawButton(CDC* pDC, SECBtnDrawData*) {
  static const UINT kFrame[3] = {DFCS_CAPTIONMIN, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE};
  static const int kThemeParts[3] = {16, 22, 20};
  static const char kGlyphs[3] = {'0', '2', 'r'};
  if (!IsGradientDrawStyle() && !IsThemedDrawStyle()) pDC->FillSolidRect(GetRect(), ::GetSysColor(COLOR_BTNFACE));
  for (int nPart = 0; nPart < 3; nPart++) {
    CRect rect = PartRect(nPart);
    BOOL bDisabled = !IsPartEnabled(nPart);
    BOOL bPressed = m_nPressed == nPart && m_bPressedShown;
    if (IsGradientDrawStyle()) {
      CFont font;
      int nDpi = pDC->GetDeviceCaps(LOGPIXELSX);
      // CreatePointFont takes tenths of a point, so scaling by 96 / DPI keeps the pixel height
      // constant: 80 (8 pt) at 96 DPI, 40 (4 pt) at 192. The max avoids dividing by zero.
      font.CreatePointFont(80 * 96 / std::max(nDpi, 1), "Marlett");
      CFont* pOld = pDC->SelectObject(&font);
      pDC->SetBkMode(TRANSPARENT);
      pDC->SetTextColor(::GetSysColor(bDisabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
      pDC->TextOut(rect.left + 2, rect.top + 2, CString(kGlyphs[nPart]));
      // The font must be out of the DC before its destructor deletes it at the end of this pass.
      pDC->SelectObject(pOld);
      if (bPressed) pDC->Draw3dRect(rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
      continue;
    }
    // Opened on the first draw that needs it and kept until the destructor; while it is NULL, each
    // part drawn tries again.
    if (m_hThemeWindow == NULL && m_pToolBar != NULL) m_hThemeWindow = SafeOpenThemeData(m_pToolBar->m_hWnd, L"Window");
    int nState = bDisabled ? 4 : bPressed ? 3 : 1;
    if (m_hThemeWindow != NULL && SafeIsThemePartDefined(m_hThemeWindow, kThemeParts[nPart], nState) &&
        SUCCEEDED(SafeDrawThemeBackground(m_hThemeWindow, pDC->GetSafeHdc(), kThemeParts[nPart], nState, rect, NULL)))
      continue;
    // Reached when there is no theme handle, the theme lacks the part or drawing it failed.
    pDC->DrawFrameControl(rect, DFC_CAPTION,
                          kFrame[nPart] | (bDisabled ? DFCS_INACTIVE : 0) | (bPressed ? DFCS_PUSHED : 0));
  }
}

SECCapMenuBtn::SECCapMenuBtn() : m_hIcon(NULL) { m_nType = SEC_BTN_CAPTION_MENU; }

void SECCapMenuBtn::DrawButton(CDC* pDC, SECBtnDrawData*) {
  CRect rect = GetRect();
  if (!IsGradientDrawStyle() && !IsThemedDrawStyle()) pDC->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
  // The icon is scaled to the 16 x 16 that AdjustSize reserves. This class never destroys m_hIcon,
  // so its lifetime is up to whoever sets it.
  if (m_hIcon != NULL) ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top, m_hIcon, 16, 16, 0, NULL, DI_NORMAL);
}
