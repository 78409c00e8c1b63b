// The tab beam's look: fonts and colours, trapezoid tabs, scroll buttons with their arrow
// glyphs, and the double-buffered paint.
#include "GXTabBeam.h"

#include "GXAppData.h"
#include "GXFont.h"
#include "SECDrawStyle.h"
#include "SECMemDC.h"
#include "SECTheme.h"

// Creates the beam's drawing objects and paints the strip from them. OnPaint draws into a memory
// DC: first the buttons, then the background, then the tabs from right to left with the current
// one last, so that overlaps come out right. Tab geometry comes from the same position methods
// that the mouse code uses, so a layout change affects both. The brushes, pen and fonts are
// members that live between paints and are rebuilt when colours or the beam height change.
void CGXTabBeam::ResetColors() {
  m_clrCurText = m_clrText = ::GetSysColor(COLOR_WINDOWTEXT);
  m_clrTabBack = ::GetSysColor(COLOR_BTNFACE);
  m_clrCurBack = ::GetSysColor(COLOR_WINDOW);
  m_clrBeamBack = ::GetSysColor(COLOR_SCROLLBAR);
  // The old objects have to go first, since a CGdiObject can't take a new handle while it still
  // holds one.
  m_brWindow.DeleteObject();
  m_brFace.DeleteObject();
  m_brBlack.DeleteObject();
  m_penShadow.DeleteObject();
  m_brWindow.CreateSolidBrush(m_clrCurBack);
  m_brFace.CreateSolidBrush(m_clrTabBack);
  m_brBlack.CreateSolidBrush(RGB(0, 0, 0));
  m_penShadow.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
}

void CGXTabBeam::DeleteFonts() {
  m_fontNormal.DeleteObject();
  m_fontBold.DeleteObject();
}

void CGXTabBeam::CreateFonts() {
  DeleteFonts();
  LOGFONTA lf;
  memset(&lf, 0, sizeof(lf));
  lf.lfClipPrecision = 0x12;
  lf.lfPitchAndFamily = 0x22;
  lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
  // On double-byte systems the face comes from the GUI stock font. The lines that follow still
  // override its character set, height, width and weight, so only the other fields carry over.
  if (::GetSystemMetrics(SM_DBCSENABLED)) {
    HGDIOBJ hStock = ::GetStockObject(DEFAULT_GUI_FONT);
    if (hStock == NULL) hStock = ::GetStockObject(SYSTEM_FONT);
    ::GetObjectA(hStock, sizeof(lf), &lf);
  }
  lf.lfCharSet = GXGetFontState()->GetFaceCharSet(GXGetFaceNameId(lf.lfFaceName));
  lf.lfItalic = lf.lfUnderline = FALSE;
  // A positive height is the cell height, so the text line stays two pixels below the beam height.
  lf.lfHeight = m_nHeight - 2;
  lf.lfWidth = 0;
  lf.lfWeight = FW_NORMAL;
  m_fontNormal.CreateFontIndirect(&lf);
  lf.lfWeight = FW_BOLD;
  m_fontBold.CreateFontIndirect(&lf);
}

// ---- tabs -----------------------------------------------------------------------------------

void CGXTabBeam::DrawTab(CDC* pDC, int nTab, BOOL bHover) {
  CGXTabInfo& info = GetTabInfo(nTab);
  const int x = GetTabPos(nTab), w = info.nWidth, m = m_nMargin;
  const int h = m_nHeight - (GXGetSysData()->m_bFlatLook ? 1 : 0);
  const BOOL bCurrent = nTab == m_nCurrent;
  // For x 35, width 60, margin 7 and height 17 the corners are (35,0), (109,0), (102,17) and
  // (42,17). The next tab starts at 102, so the two share seven pixels along the top.
  POINT pts[4] = {{x, 0}, {x + w + 2 * m, 0}, {x + w + m, h}, {x + m, h}};
  CRgn rgn;
  rgn.CreatePolygonRgn(pts, 4, ALTERNATE);
  // Marked tabs are filled like the current one. A tab's own brush is used only if its flag bit is
  // set; otherwise the beam's shared brush applies.
  CBrush* pFill = (bCurrent || info.bSel) ? ((info.dwFlags & 2) ? &info.brCurBack : &m_brWindow)
                                          : ((info.dwFlags & 1) ? &info.brBack : &m_brFace);
  pDC->FillRgn(&rgn, pFill);
  if (GXTabThemesInUse() && !IsThemedDrawStyle() && (bCurrent || (bHover && info.bHot))) {
    if (HTHEME hTheme = SafeOpenThemeData(m_hWnd, L"HEADER")) {
      RECT rc = {x + m, 0, x + m + w, h};
      SafeDrawThemeBackground(hTheme, pDC->m_hDC, 1, 2, &rc, NULL);
      SafeCloseThemeData(hTheme);
    }
  }
  pDC->FrameRgn(&rgn, &m_brBlack, 1, 1);
  // Paints over the top frame line, so the current tab looks joined to the sheet above it.
  if (bCurrent) pDC->FillSolidRect(x, 0, w + 2 * m, 1, m_clrCurBack);
  // The shadow runs just inside the bottom edge and up the right slant.
  CPen* pOldPen = pDC->SelectObject(&m_penShadow);
  pDC->MoveTo(x + m + 1, h - 1);
  pDC->LineTo(x + w + m - 1, h - 1);
  pDC->LineTo(x + w + 2 * m - 2, 0);
  pDC->SelectObject(pOldPen);

  CFont* pOldFont = pDC->SelectObject(bCurrent ? &m_fontBold : &m_fontNormal);
  const int nTextHeight = pDC->GetTextExtent("t", 1).cy;
  // Clamped to 0 so that text taller than the beam starts at the top edge.
  const int t = (m_nHeight - nTextHeight) / 2 > 0 ? (m_nHeight - nTextHeight) / 2 : 0;
  CRect rcText(x + m, t, x + m + w, m_nHeight);
  pDC->SetTextColor(bCurrent ? m_clrCurText : m_clrText);
  pDC->SetBkColor(info.bSel ? m_clrCurBack : info.clrBack);
  pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(info.sLabel, rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SelectObject(pOldFont);
}

// ---- scroll buttons ---------------------------------------------------------------------------

void CGXTabBeam::DrawButtonFace(CDC* pDC, int x, int y, int w, int h, BOOL bPressed) {
  const GX_SYS_DATA* s = GXGetSysData();
  const BOOL bNewLook = s->m_bNewLook;
  pDC->FillSolidRect(x, y, w, 1, s->clrWindowFrame);
  pDC->FillSolidRect(x + 1, y + h, w - 1, 1, s->clrWindowFrame);
  pDC->FillSolidRect(x, y + 1, 1, h - 1, s->clrWindowFrame);
  pDC->FillSolidRect(x + w, y + 1, 1, h - 1, s->clrWindowFrame);
  pDC->FillSolidRect(x + 1, y + 1, w - 1, h - 1, s->clrBtnFace);
  // A pressed face has no highlight; shadow lines on all sides, doubled at the top, make it look
  // sunken.
  if (bPressed) {
    pDC->FillSolidRect(x + 1, y + 1, 1, h - 1, s->clrBtnShadow);
    pDC->FillSolidRect(x + 1, y + 1, w - 1, 1, s->clrBtnShadow);
    pDC->FillSolidRect(x + 1, y + 2, w - 1, 1, s->clrBtnShadow);
    pDC->FillSolidRect(x + w - 1, y + 1, 1, h - 1, s->clrBtnShadow);
    pDC->FillSolidRect(x + 1, y + h - 1, w - 1, 1, s->clrBtnShadow);
  } else if (bNewLook) {
    pDC->FillSolidRect(x + 2, y + 2, 1, h - 3, s->clrBtnHilite);
    pDC->FillSolidRect(x + 2, y + 2, w - 3, 1, s->clrBtnHilite);
    pDC->FillSolidRect(x + w - 1, y + 2, 1, h - 2, s->clrBtnShadow);
    pDC->FillSolidRect(x + 2, y + h - 2, w - 2, 1, s->clrBtnShadow);
  } else {
    // This look has a shadow two pixels wide on the right, where the new look has one.
    pDC->FillSolidRect(x + 1, y + 1, 1, h - 2, s->clrBtnHilite);
    pDC->FillSolidRect(x + 1, y + 1, w - 2, 1, s->clrBtnHilite);
    pDC->FillSolidRect(x + w - 1, y + 1, 1, h - 1, s->clrBtnShadow);
    pDC->FillSolidRect(x + 1, y + h - 2, w - 1, 1, s->clrBtnShadow);
    pDC->FillSolidRect(x + w - 2, y + 2, 1, h - 3, s->clrBtnShadow);
    pDC->FillSolidRect(x + 2, y + h - 3, w - 3, 1, s->clrBtnShadow);
  }
  // One pixel longer than the frame line it replaces at each end, so it fills the bottom corners
  // too.
  if (bNewLook) pDC->FillSolidRect(x, y + h, w + 1, 1, RGB(0, 0, 0));
}

void CGXTabBeam::DrawScrollButton(CDC* pDC, int nButton, BOOL bPressed) {
  const int nPos = ButtonPosition(nButton);
  CRect rc(m_nButtonWidth * nPos, 0, m_nButtonWidth * (nPos + 1), m_nHeight);
  const BOOL bDisabled = IsButtonDisabled(nButton);
  BOOL bDrawn = FALSE;
  if (GXTabThemesInUse()) {
    if (HTHEME hTheme = SafeOpenThemeData(m_hWnd, L"BUTTON")) {
      // Disabled wins over pressed, and pressed over hot.
      const int nState = bDisabled ? 4 : bPressed ? 3 : m_bHotButton[nButton] ? 2 : 1;
      bDrawn = SUCCEEDED(SafeDrawThemeBackground(hTheme, pDC->m_hDC, 1, nState, &rc, NULL));
      SafeCloseThemeData(hTheme);
    }
  }
  // Also the fallback when the theme can't be opened or its drawing fails, so the button gets a
  // face either way.
  if (!bDrawn) DrawButtonFace(pDC, rc.left, rc.top, rc.Width() - 1, rc.Height() - 1, bPressed);

  // The arrow: one-pixel columns of heights 1, 3, 5, 7 (and 9 on tall beams), tip outwards;
  // first and last add a bar two pixels beyond the tip.
  const COLORREF clr = bDisabled ? RGB(0x60, 0x60, 0x60) : RGB(0, 0, 0);
  const int nCols = m_nHeight >= 20 ? 5 : 4;
  const int nBar = m_nHeight >= 20 ? 9 : 7;
  const BOOL bLeft = nButton == btnFirst || nButton == btnPrev;
  const BOOL bWithBar = nButton == btnFirst || nButton == btnLast;
  const int nGlyph = nCols + (bWithBar ? 2 : 0);
  const int dx = bPressed ? 1 : 0;
  // Centres the glyph, bar included: on a 17-pixel button four columns start at offset 6, and with
  // the bar at 5. A pressed button shifts it one pixel right and down.
  int x0 = rc.left + (rc.Width() - nGlyph) / 2 + dx;
  const int yc = rc.top + (rc.Height() - 1) / 2 + dx;
  if (bWithBar && bLeft) {
    pDC->FillSolidRect(x0, yc - nBar / 2, 1, nBar, clr);
    // Skips the bar and a one-pixel gap, so the tip starts two pixels after the bar.
    x0 += 2;
  }
  for (int k = 0; k < nCols; k++) {
    // Column k is k pixels from the tip, which lies on the left for first and previous and is
    // mirrored for next and last.
    const int x = bLeft ? x0 + k : x0 + nCols - 1 - k;
    pDC->FillSolidRect(x, yc - k, 1, 2 * k + 1, clr);
  }
  if (bWithBar && !bLeft) pDC->FillSolidRect(x0 + nCols + 1, yc - nBar / 2, 1, nBar, clr);
}

// ---- paint --------------------------------------------------------------------------------------

BOOL CGXTabBeam::OnEraseBkgnd(CDC* pDC) {
  // With a negative mark nothing is erased here. Returning TRUE keeps the system from erasing as
  // well, which avoids flicker before OnPaint covers the area.
  if (m_nRepaintMark >= 0) {
    CRect rc;
    GetClientRect(&rc);
    rc.left = m_nRepaintMark < 2 ? 0 : m_nRepaintMark - 1;
    rc.top = 1;
    pDC->FillSolidRect(&rc, m_clrBeamBack);
  }
  return TRUE;
}

void CGXTabBeam::OnPaint() {
  // Has to be constructed even when nothing is drawn, since it validates the update region;
  // without it WM_PAINT would keep coming.
  CPaintDC paintDC(this);
  CRect rcClip;
  paintDC.GetClipBox(&rcClip);
  if (m_nRepaintMark >= 0) rcClip.left = m_nRepaintMark - 1 > 0 ? m_nRepaintMark - 1 : 0;
  if (rcClip.IsRectEmpty()) return;
  talvoro::foundation::SECMemDC dcMem(&paintDC, rcClip);
  CDC* pDC = &dcMem;
  pDC->SetBrushOrg(rcClip.left & ~7, rcClip.top & ~7);
  CFont* pOldFont = pDC->SelectObject(&m_fontNormal);
  const BOOL bThemed = GXTabThemesInUse();
  if (bThemed) pDC->FillSolidRect(&rcClip, m_clrTabBack);
  // A mark of -2 forces the buttons to be drawn even when the clip box lies to their right.
  if (m_bShowButtons && (m_nRepaintMark == -2 || rcClip.left < GetButtonAreaWidth())) {
    for (int b = 0; b < 4; b++)
      if (m_nButtons == 4 || b == btnPrev || b == btnNext)
        DrawScrollButton(pDC, b, m_bButtonPressed && b == m_nPressedButton);
  }
  const int s = m_bShowButtons ? GetButtonAreaWidth() + 1 : 0;
  const int nSaved = pDC->SaveDC();
  // Keeps the tab before the first visible one, whose position lies left of the buttons' end, from
  // painting over them. RestoreDC lifts the clip again.
  pDC->IntersectClipRect(std::max<int>(s, rcClip.left), rcClip.top, rcClip.right, rcClip.bottom);
  BOOL bBack = FALSE;
  if (bThemed) {
    if (HTHEME hTheme = SafeOpenThemeData(m_hWnd, L"HEADER")) {
      RECT rc = {rcClip.left, 1, rcClip.right, m_nHeight + 1};
      bBack = SUCCEEDED(SafeDrawThemeBackground(hTheme, pDC->m_hDC, 1, 1, &rc, NULL));
      SafeCloseThemeData(hTheme);
    }
  }
  if (!bBack) pDC->FillSolidRect(rcClip.left, 1, rcClip.Width(), rcClip.bottom - 1, m_clrBeamBack);
  pDC->FillSolidRect(rcClip.left, 0, rcClip.Width(), 1, RGB(0, 0, 0));
  if (GetCount() > 0) {
    int nFrom = TabFromPoint(rcClip.right + m_nMargin);
    if (nFrom < 0) nFrom = GetCount() - 1;
    const int nLeft = TabFromPoint(rcClip.left);
    // One tab further left is included because its slanted end reaches into the clip area. If the
    // clip touches tabs 2 to 4, the loop draws 4, 3, 2 and 1, leaving out the current tab until
    // last.
    int nTo = (nLeft < 0 ? GetCount() : nLeft) - 1;
    if (nTo < 0) nTo = 0;
    for (int i = nFrom; i >= nTo; i--)
      if (i != m_nCurrent) DrawTab(pDC, i, TRUE);
    if (m_nCurrent >= nTo && m_nCurrent <= nFrom) DrawTab(pDC, m_nCurrent, TRUE);
  }
  pDC->RestoreDC(nSaved);
  // The member font must not stay selected in the memory DC when that DC is destroyed.
  pDC->SelectObject(pOldFont);
}
