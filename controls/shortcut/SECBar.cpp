// SECBar.cpp - one pane of the shortcut bar: its caption's size and its drawing (button
// face in the library's draw style, icon, label).
#include "SECShortcutBar.h"

#include "SECBitmapDraw.h"
#include "SECDrawStyle.h"
#include "SECTheme.h"

// Measures and paints the caption of one pane and releases the pane's resources. CalcSize turns
// the label's extent into m_rcBar, placed at the origin, and the drawing methods lay everything
// out from that rectangle. Draw paints the background, then the icon, then the label, so each
// covers the one before. Brushes are built from the colours by CreateBrushes, which has to run
// again after a colour change. The theme handle is opened at the first paint that needs it and
// kept until the destructor.
IMPLEMENT_DYNCREATE(SECBar, CObject)
IMPLEMENT_DYNCREATE(SECListBar, SECBar)

SECBar::SECBar()
    : m_bAutoDelete(TRUE),
      m_rcBar(0, 0, 0, 0),
      m_rcClient(0, 0, 0, 0),
      m_nThickness(0),
      m_nExtent(0),
      m_pFont(NULL),
      m_hWndClient(NULL),
      m_hMenu(NULL),
      m_rgbText(::GetSysColor(COLOR_MENUTEXT)),
      m_rgbFrame(RGB(255, 0, 0)),
      m_rgbBack(::GetSysColor(COLOR_BTNFACE)),
      m_dwState(0),
      m_bEnabled(TRUE),
      m_nAlign(1),
      m_pOwnedClient(NULL),
      m_hTheme(NULL) {}

// Frees only the brushes and the theme handle. The client window and the owned client object go
// through DestroyClient and DeleteClient.
SECBar::~SECBar() {
  DeleteBrushes();
  if (m_hTheme != NULL) SafeCloseThemeData(m_hTheme);
}

void SECBar::CreateBrushes() {
  // A CBrush must be empty before CreateSolidBrush attaches a new handle, so the old ones go
  // first.
  DeleteBrushes();
  m_brFrame.CreateSolidBrush(m_rgbFrame);
  // With the standard face colour no brush is made, and DrawBackground takes its absence to mean
  // that the drawn face stays visible.
  if (m_rgbBack != ::GetSysColor(COLOR_BTNFACE)) m_brBack.CreateSolidBrush(m_rgbBack);
}

void SECBar::DeleteBrushes() {
  m_brFrame.DeleteObject();
  m_brBack.DeleteObject();
}

void SECBar::DestroyClient() {
  // IsWindow skips a window that is already destroyed, since m_hWndClient keeps its old value
  // afterwards.
  if (m_hWndClient != NULL && ::IsWindow(m_hWndClient)) ::DestroyWindow(m_hWndClient);
}

void SECBar::DeleteClient() {
  // A view frees itself once its window is gone.
  if (m_pOwnedClient != NULL && !m_pOwnedClient->IsKindOf(RUNTIME_CLASS(CView))) delete m_pOwnedClient;
  m_pOwnedClient = NULL;
}

// A label of 60 by 13 gives 65 by 18 unrotated and 18 by 65 rotated; the thickness is 18 both
// ways. Without m_pFont the font already in the DC is measured.
void SECBar::CalcSize(CDC* pDC, BOOL bUnrotated) {
  m_rcBar.SetRectEmpty();
  CFont* pOld = m_pFont != NULL ? pDC->SelectObject(m_pFont) : NULL;
  const CSize size = pDC->GetTextExtent(m_strLabel);
  if (pOld != NULL) pDC->SelectObject(pOld);
  if (bUnrotated)
    m_rcBar.SetRect(0, 0, size.cx + 5, size.cy + 5);
  else
    m_rcBar.SetRect(0, 0, size.cy + 5, size.cx + 5);
  m_nThickness = size.cy + 5;
}

void SECBar::Draw(CDC* pDC, BOOL bRotated) {
  const BOOL bPressed = (m_dwState & SEC_BAR_PRESSED) != 0;
  DrawBackground(pDC, bPressed);
  DrawIcon(pDC, bPressed, bRotated);
  DrawLabel(pDC, bPressed, bRotated);
}

namespace {

void DrawPushButton(CDC* pDC, CRect rect, BOOL bPressed) {
  pDC->DrawFrameControl(&rect, DFC_BUTTON, DFCS_BUTTONPUSH | (bPressed ? DFCS_PUSHED : 0));
}

}  // namespace

void SECBar::DrawBackground(CDC* pDC, BOOL bPressed) {
  CRect rect = m_rcBar;
  if (!SafeIsAppThemed() || !SafeIsThemeActive()) {
    DrawPushButton(pDC, rect, bPressed);
  } else if (IsGradientDrawStyle()) {
    const COLORREF a = AdjustColorHLS(GetSchemeSysColor(2), 0, 0, 0.5f);
    const COLORREF b = GetSchemeSysColor(1);
    // With an odd width such as 101 the halves cover 100 columns, and the black frame drawn last
    // paints the remaining one.
    const int half = rect.Width() / 2;
    FillGradient(pDC, rect.left, rect.top, half, rect.Height(), b, a, TRUE);
    FillGradient(pDC, rect.left + half, rect.top, half, rect.Height(), a, b, TRUE);
    CBrush black(RGB(0, 0, 0));
    pDC->FrameRect(&rect, &black);
  } else if (IsThemedDrawStyle()) {
    if (m_hTheme == NULL) m_hTheme = SafeOpenThemeData(::GetDesktopWindow(), L"ExplorerBar");
    // A theme that cannot be opened or a failed draw, a negative HRESULT, falls back to the
    // classic push button.
    if (m_hTheme == NULL || SafeDrawThemeBackground(m_hTheme, pDC->GetSafeHdc(), 8, 0, &rect, NULL) < 0)
      DrawPushButton(pDC, rect, bPressed);
  } else {
    CBrush face(::GetSysColor(COLOR_BTNFACE));
    pDC->FillRect(&rect, &face);
    const COLORREF hi = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    pDC->Draw3dRect(&rect, bPressed ? RGB(0, 0, 0) : hi, bPressed ? hi : RGB(0, 0, 0));
  }
  // A custom colour covers the whole face, edges included, whichever style drew it.
  if (m_brBack.GetSafeHandle() != NULL) pDC->FillRect(&rect, &m_brBack);
  if (m_dwState & SEC_BAR_ACTIVEMARK) {
    // The mark moves by one pixel with a pressed face, as the icon does. Its brush exists only
    // once CreateBrushes has run.
    rect.DeflateRect(2, 1);
    if (bPressed) rect.OffsetRect(1, 1);
    pDC->FrameRect(&rect, &m_brFrame);
  }
}

void SECBar::DrawIcon(CDC* pDC, BOOL bPressed, BOOL /*bRotated*/) {
  if (m_icon.GetIcon() == NULL) return;
  const int x = m_rcBar.left + 4 + (bPressed ? 1 : 0);
  int y = m_rcBar.top + (m_rcBar.Height() - m_icon.GetHeight()) / 2 + (bPressed ? 1 : 0);
  // A 32 by 32 icon in a caption 18 high gives an offset of -7, so it is scaled to 14 by 14. One
  // pixel too tall still passes unscaled, because -1 / 2 is 0.
  if (y < m_rcBar.top) {
    // Taller than the caption: fitted 2 pixels inside, the width in proportion.
    const int cy = m_rcBar.Height() - 4;
    const int cx = m_icon.GetHeight() > 0 ? m_icon.GetWidth() * cy / m_icon.GetHeight() : 0;
    y = m_rcBar.top + 2;
    m_icon.Draw(pDC, x, y, cx, cy, NULL);
  } else {
    m_icon.Draw(pDC, x, y, NULL);
  }
}

void SECBar::DrawLabel(CDC* pDC, BOOL /*bPressed*/, BOOL bRotated) {
  CFont* pOldFont = m_pFont != NULL ? pDC->SelectObject(m_pFont) : NULL;
  const CSize size = pDC->GetTextExtent(m_strLabel);
  const int cx = size.cx, cy = size.cy;
  const int W = m_rcBar.Width() - (bRotated ? 0 : 4);
  const int H = m_rcBar.Height();
  CRect rect;
  if (!bRotated) {
    rect.top = (H - cy) / 2 + m_rcBar.top;
    rect.bottom = rect.top + cy;
    if (m_nAlign == 0) {
      rect.left = 4;
      rect.right = cx + 4;
    } else if (m_nAlign == 2) {
      rect.left = W - 4 - cx;
      rect.right = W - 4;
    } else {
      // A width of 100 gives W = 96, so a 40 wide label runs from 28 to 68.
      rect.left = (W - cx) / 2;
      rect.right = rect.left + cx;
    }
  } else {
    // Rotated, the text height lies across the bar and its length runs along it, from the bottom
    // up. That is why alignment 0 sits at the lower end: H = 100 and cx = 40 give 56 to 96.
    rect.left = (W - cy) / 2 + m_rcBar.left;
    rect.right = rect.left + cy;
    if (m_nAlign == 0) {
      rect.top = H - 4 - cx;
      rect.bottom = H - 4;
    } else if (m_nAlign == 2) {
      rect.top = 4;
      rect.bottom = cx + 4;
    } else {
      rect.top = (H - cx) / 2;
      rect.bottom = rect.top + cx;
    }
  }
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF rgbOld = pDC->SetTextColor(m_rgbText);
  // Rotated text starts at the bottom of its rectangle. Nothing here turns the letters, so the
  // selected font has to carry the rotation.
  pDC->ExtTextOut(rect.left, bRotated ? rect.bottom : rect.top, ETO_CLIPPED, &rect, m_strLabel,
                  m_strLabel.GetLength(), NULL);
  pDC->SetTextColor(rgbOld);
  pDC->SetBkMode(nOldMode);
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
}
