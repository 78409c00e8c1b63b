// SECStdBtn.cpp - the standard toolbar button: size, hit test, press, notifications and
// painting in the four draw styles; the shared drawing resources and the dither brush.
#include "SECStdBtn.h"

#include "SECBitmapDraw.h"
#include "SECCustomToolBar.h"
#include "SECDrawStyle.h"
#include "SECTheme.h"

// Draws and operates the windowless buttons of a toolbar, both image buttons and menu-title text
// buttons. The mouse calls change the bits of m_nStyle; a later Draw turns those bits into a face,
// an image and state overlays in the current draw style. Draw first has SelectBitmap find the
// button's image strip, and the drawing methods after it rely on the strip still being selected in
// the shared SECBtnDrawData. That object lends its device contexts, bitmaps and dither brush to
// one button at a time, so each drawing step has to restore what it changes. The toolbar supplies
// sizes, fonts, images and the window through which notifications reach the owner.
BOOL g_bSECToolBarCmdInProgress = FALSE;

const SECButtonClass SECStdBtn::classSECStdBtn = {&SECStdBtn::CreateObject, NULL};

// ---- dither brush and draw data --------------------------------------------------------------------------
HBRUSH CreateDitherBrush() {
  // This has the memory layout of a BITMAPINFO with room for the two colours a 1-bit bitmap needs,
  // which is why it can be cast to BITMAPINFO below.
  struct {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD colors[2];
  } bmi = {};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = 8;
  bmi.bmiHeader.biHeight = 8;  // bottom-up
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 1;
  SEC_AUX_DATA& aux = GetAuxData();
  COLORREF crs[2] = {aux.clrBtnFace, aux.clrBtnHilite};
  // RGBQUAD stores blue first, so the components are taken in the order blue, green, red. Index 0
  // is the face and index 1 the highlight.
  for (int i = 0; i < 2; i++) bmi.colors[i] = {GetBValue(crs[i]), GetGValue(crs[i]), GetRValue(crs[i]), 0};
  DWORD rows[8];
  // DIB rows are padded to 32 bits, so each 8-pixel row takes a whole DWORD. 0xAA is 10101010 and
  // 0x55 is 01010101, so neighbouring rows are shifted by one pixel and form the checkerboard.
  for (int i = 0; i < 8; i++) rows[i] = (i % 2 == 0) ? 0xAA : 0x55;  // one byte used per 32-bit row
  HDC hDC = ::GetDC(NULL);
  HBITMAP hbm = ::CreateDIBitmap(hDC, &bmi.bmiHeader, CBM_INIT, rows, (BITMAPINFO*)&bmi, DIB_RGB_COLORS);
  ::ReleaseDC(NULL, hDC);
  if (hbm == NULL) return NULL;
  // The brush keeps its own copy of the pattern, so the bitmap can be deleted straight afterwards.
  HBRUSH hBrush = ::CreatePatternBrush(hbm);
  ::DeleteObject(hbm);
  return hBrush;
}

SECBtnDrawData::SECBtnDrawData()
    : m_hDitherBrush(NULL),
      m_hbmWork(NULL),
      m_hbmMask(NULL),
      m_hbmOldImage(NULL),
      m_hbmSelected(NULL),
      m_crTransparent(RGB(192, 192, 192)),
      m_bUseTransparent(FALSE),
      m_hOldWork(NULL),
      m_hOldMask(NULL) {
  if (!m_dcMask.CreateCompatibleDC(NULL) || !m_dcImage.CreateCompatibleDC(NULL) || !m_dcWork.CreateCompatibleDC(NULL))
    AfxThrowResourceException();
  // The brush is made last because the destructor does not run when a constructor throws. The CDC
  // members made earlier clean up after themselves, but a raw brush handle would leak if a later
  // step threw.
  m_hDitherBrush = CreateDitherBrush();
  if (m_hDitherBrush == NULL) AfxThrowResourceException();
}

SECBtnDrawData::~SECBtnDrawData() {
  // The bitmaps must leave the device contexts while these still exist; the CDC members are
  // destroyed only after this body ends.
  ReleaseBitmaps();
  if (m_hDitherBrush != NULL) ::DeleteObject(m_hDitherBrush);
}

// The brush has the face and highlight colours fixed into it, so a change of system colours needs
// a new one.
void SECBtnDrawData::OnSysColorChange() {
  if (m_hDitherBrush == NULL) return;
  ::DeleteObject(m_hDitherBrush);
  m_hDitherBrush = CreateDitherBrush();
}

BOOL SECBtnDrawData::PrepareBitmaps(int cx, int cy) {
  ReleaseBitmaps();
  if (cx <= 0 || cy <= 0) return FALSE;
  HDC hScreen = ::GetDC(NULL);
  // The screen DC sets the colour format. A fresh memory DC holds a monochrome bitmap, and a
  // bitmap made compatible with it would be monochrome too.
  m_hbmWork = ::CreateCompatibleBitmap(hScreen, cx, cy);
  ::ReleaseDC(NULL, hScreen);
  // One bit per pixel is what makes the copy in MakeFaceTransparent produce a mask instead of a
  // colour picture.
  m_hbmMask = ::CreateBitmap(cx, cy, 1, 1, NULL);
  if (m_hbmWork == NULL || m_hbmMask == NULL) {
    ReleaseBitmaps();
    return FALSE;
  }
  m_hOldWork = ::SelectObject(m_dcWork.m_hDC, m_hbmWork);
  m_hOldMask = ::SelectObject(m_dcMask.m_hDC, m_hbmMask);
  return TRUE;
}

// Can be called at any time, also twice or after a partly failed PrepareBitmaps, since each handle
// is tested and then reset to NULL.
void SECBtnDrawData::ReleaseBitmaps() {
  // GDI does not delete a bitmap that is selected into a DC, so the original objects go back
  // before the DeleteObject calls.
  if (m_hOldWork != NULL) ::SelectObject(m_dcWork.m_hDC, m_hOldWork);
  if (m_hOldMask != NULL) ::SelectObject(m_dcMask.m_hDC, m_hOldMask);
  m_hOldWork = m_hOldMask = NULL;
  if (m_hbmWork != NULL) ::DeleteObject(m_hbmWork);
  if (m_hbmMask != NULL) ::DeleteObject(m_hbmMask);
  m_hbmWork = m_hbmMask = NULL;
  // The strip is only deselected, not deleted, because this class does not own it. Clearing
  // m_hbmSelected makes the next SelectImage select its strip again even if it is the same one.
  if (m_hbmOldImage != NULL) ::SelectObject(m_dcImage.m_hDC, m_hbmOldImage);
  m_hbmOldImage = NULL;
  m_hbmSelected = NULL;
}

void SECBtnDrawData::SelectImage(HBITMAP hBitmap) {
  if (hBitmap == m_hbmSelected) return;
  HGDIOBJ hOld = ::SelectObject(m_dcImage.m_hDC, hBitmap);
  // Only the first replaced bitmap is the DC's own; later ones are strips of other buttons and
  // must not overwrite it.
  if (m_hbmOldImage == NULL) m_hbmOldImage = hOld;
  m_hbmSelected = hBitmap;
}

// ---- the standard button ---------------------------------------------------------------------------------
SECStdBtn::SECStdBtn()
    : m_nID(0),
      m_nImage(0),
      m_nStyle(0),
      m_x(0),
      m_y(0),
      m_cx(23),
      m_cy(22),
      m_nType(SEC_BTN_STANDARD),
      m_pToolBar(NULL),
      m_hTheme(NULL),
      m_bVertical(FALSE),
      m_hbmImage(NULL) {}

// Closes the theme handle that DrawThemedFace opens on first use and keeps for the life of the
// button.
SECStdBtn::~SECStdBtn() {
  if (m_hTheme != NULL) SafeCloseThemeData(m_hTheme);
}

void SECStdBtn::Invalidate(BOOL bErase) const {
  if (m_pToolBar != NULL && m_pToolBar->m_hWnd != NULL) m_pToolBar->InvalidateRect(GetRect(), bErase);
}

// The toolbar pointer is set before AdjustSize, which returns at once without it. AdjustSize is
// virtual, so a derived class must have its own data in place before it calls this.
void SECStdBtn::Init(SECCustomToolBar* pToolBar, const void*) {
  m_pToolBar = pToolBar;
  AdjustSize();
}

void SECStdBtn::AdjustSize() {
  if (m_pToolBar == NULL) return;
  if (IsSeparator()) {
    m_cx = m_pToolBar->GetSeparatorWidth();
    m_cy = m_pToolBar->GetSeparatorHeight();
  } else {
    m_cx = m_pToolBar->GetButtonWidth();
    m_cy = m_pToolBar->GetButtonHeight();
  }
  // The toolbar's maxima only grow here; a button that becomes smaller does not lower them.
  if (m_cx > m_pToolBar->m_cxMaxBtn) m_pToolBar->m_cxMaxBtn = m_cx;
  if (m_cy > m_pToolBar->m_cyMaxBtn) m_pToolBar->m_cyMaxBtn = m_cy;
}

// TRUE tells the caller that a press has begun and that mouse moves and a release are to follow.
// FALSE means that nothing is left to track, because the button is disabled or its drop-down is
// already finished.
BOOL SECStdBtn::BtnPressDown(int, int) {
  if (m_nStyle & SEC_TBBS_DISABLED) return FALSE;
  m_nStyle |= SEC_TBBS_PRESSED;
  if (!(m_nStyle & SEC_TBBS_DROPDOWN)) return TRUE;
  // A drop-down shows its menu at once: no capture, and no command of its own.
  Invalidate(FALSE);
  // Paints the pressed look now, since the notification below does not return until the owner has
  // handled it.
  if (m_pToolBar != NULL) m_pToolBar->UpdateWindow();
  g_bSECToolBarCmdInProgress = TRUE;
  // The owner's handler runs inside this call. The button and the toolbar object must outlive it,
  // as both are used afterwards.
  SendNotify(TBN_DROPDOWN, 0, 0);
  g_bSECToolBarCmdInProgress = FALSE;
  m_nStyle &= ~SEC_TBBS_PRESSED;
  Invalidate(FALSE);
  // The handler may have destroyed the toolbar's window, so it is tested before the hot button is
  // worked out again.
  if (m_pToolBar != NULL && ::IsWindow(m_pToolBar->m_hWnd)) m_pToolBar->UpdateHotButton();
  return FALSE;
}

// Keeps the pressed bit in step with the pointer during a press: dragging off the button clears
// it, coming back sets it again. There is no disabled test, so this relies on BtnPressDown having
// accepted the press. It does not invalidate the button.
void SECStdBtn::BtnPressMouseMove(int x, int y) {
  // HitTest counts the right and bottom edges, GetRect does not. With m_x = 10 and m_cx = 23, x =
  // 33 still hits, while the last painted column is 32.
  if (HitTest(x, y)) m_nStyle |= SEC_TBBS_PRESSED;
  else m_nStyle &= ~SEC_TBBS_PRESSED;
}

void SECStdBtn::BtnPressCancel() {
  m_nStyle &= ~SEC_TBBS_PRESSED;
  Invalidate(FALSE);
}

// Returns the command to send, or 0 when the pointer was released off the button. A disabled check
// box gets its ID returned but its state is not flipped.
UINT SECStdBtn::BtnPressUp(int x, int y) {
  m_nStyle &= ~SEC_TBBS_PRESSED;
  if (!HitTest(x, y)) return 0;
  if ((m_nStyle & SEC_TBBS_DISABLED) || !(m_nStyle & SEC_TBBS_CHECKBOX)) return m_nID;
  // A check box flips every button of its command on the manager's toolbars.
  DWORD bits[2];
  // bits[0] holds the bits to set and bits[1] those to clear. A checked box, style 0x00010002,
  // becomes 0x00000002. An indeterminate one, style 0x00100002, takes the other branch and becomes
  // checked, 0x00010002.
  if (m_nStyle & SEC_TBBS_CHECKED) {
    bits[0] = 0;
    bits[1] = SEC_TBBS_CHECKED | SEC_TBBS_INDETERMINATE;
  } else {
    bits[0] = SEC_TBBS_CHECKED;
    bits[1] = SEC_TBBS_INDETERMINATE;
  }
  if (m_pToolBar != NULL) m_pToolBar->ModifyButtonState(m_nID, SEC_INFORM_STATE, bits, TRUE);
  else InformBtn(SEC_INFORM_STATE, bits);
  return m_nID;
}

// The point is not examined, so the caller must already have found that this is the button under
// it.
INT_PTR SECStdBtn::OnToolHitTest(CPoint, TOOLINFOA* pTI) const {
  if (pTI != NULL) {
    // Without flags, uId is read as a plain ID and not as a window handle. The text callback set
    // below makes the tooltip ask for its text when it is about to show.
    pTI->uFlags = 0;
    pTI->hwnd = m_pToolBar != NULL ? m_pToolBar->m_hWnd : NULL;
    pTI->uId = m_nID;
    pTI->rect = GetRect();
    pTI->lpszText = LPSTR_TEXTCALLBACKA;
  }
  return m_nID;
}

void SECStdBtn::InformBtn(int nCode, const DWORD* pBits) {
  if (nCode != SEC_INFORM_STATE || pBits == NULL) return;
  // Clearing comes before setting, so a bit present in both masks ends up set.
  m_nStyle = (m_nStyle & ~pBits[1]) | pBits[0];
  Invalidate(FALSE);
}

// Returns the owner's answer, or 0 when there is no toolbar, window or owner. The structure lives
// on the stack, so the owner must not keep the pointer after handling the message.
LRESULT SECStdBtn::SendNotify(int nCode, int nExtra1, int nExtra2) {
  if (m_pToolBar == NULL || m_pToolBar->m_hWnd == NULL) return 0;
  NMTOOLBARA nm;
  memset(&nm, 0, sizeof nm);
  nm.hdr.hwndFrom = m_pToolBar->m_hWnd;
  nm.hdr.idFrom = (UINT_PTR)m_pToolBar->GetDlgCtrlID();
  nm.hdr.code = (UINT)nCode;
  nm.iItem = (int)m_nID;
  // rcButton does not hold a rectangle here: left is the button's index, and top and right carry
  // the two extra values.
  nm.rcButton.left = m_pToolBar->GetButtonIndex(this);
  nm.rcButton.top = nExtra1;
  nm.rcButton.right = nExtra2;
  CWnd* pOwner = m_pToolBar->GetOwner();
  if (pOwner == NULL) return 0;
  return pOwner->SendMessage(WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
}

// ---- drawing ---------------------------------------------------------------------------------------------
CPoint SECStdBtn::ImageOrigin() const {
  int cxImage = m_pToolBar != NULL ? m_pToolBar->GetImageWidth() : 16;
  int cyImage = m_pToolBar != NULL ? m_pToolBar->GetImageHeight() : 15;
  // Centres the image, with odd leftovers rounded down. A 23 x 22 button with a 16 x 15 image
  // gives (23 - 16 - 1) / 2 = 3 and (22 - 15) / 2 = 3, so the image starts three pixels in from
  // both edges.
  return CPoint(m_x + (m_cx - cxImage - 1) / 2, m_y + (m_cy - cyImage) / 2);
}

// The answer holds only after SelectBitmap has run for this paint. A true result also implies a
// toolbar, so the drawing methods use m_pToolBar without a test after it.
BOOL SECStdBtn::HasImage(SECBtnDrawData*) const { return m_hbmImage != NULL; }

void SECStdBtn::DrawFrame(CDC* pDC, CRect& rect, COLORREF crTopLeft, COLORREF crBottomRight) {
  pDC->Draw3dRect(rect, crTopLeft, crBottomRight);
  // The caller's rectangle shrinks with each call, so successive calls draw nested rings.
  rect.DeflateRect(1, 1);
}

void SECStdBtn::Draw(CDC* pDC, SECBtnDrawData* pData) {
  if (m_nStyle & SEC_TBBS_HIDDEN) return;
  if (!pDC->RectVisible(GetRect())) return;
  // Separators end here, before any image lookup, even when DrawSeparator had nothing to paint.
  if (DrawSeparator(pDC)) return;
  SelectBitmap(pData);
  // The work bitmap exists only between PrepareBitmaps and ReleaseBitmaps and must be at least as
  // large as this button. Without it the button is drawn directly, with an opaque face.
  if (HasTransparentFace() && pData->m_hbmWork != NULL) {
    // Into the work bitmap (the button's corner at its origin), the face colour replaced by
    // what the toolbar shows under the button, then onto the toolbar.
    CDC& dcWork = pData->m_dcWork;
    // Lets DrawButton go on using toolbar coordinates: for a button at (50, 2), the point (50, 2)
    // lands on (0, 0) of the bitmap.
    const CPoint ptOld = dcWork.SetViewportOrg(-m_x, -m_y);
    DrawButton(&dcWork, pData);
    // The origin is restored first because the steps that follow address the bitmap from (0, 0).
    dcWork.SetViewportOrg(ptOld);
    MakeFaceTransparent(pDC, pData);
    pDC->BitBlt(m_x, m_y, m_cx, m_cy, &dcWork, 0, 0, SRCCOPY);
  } else {
    DrawButton(pDC, pData);
  }
  // Drawn straight on the toolbar after the copy, which would otherwise cover it.
  if (m_nStyle & SEC_TBBS_CONFIGSEL) DrawConfigFocus(pDC);
}

// A transparent toolbar (cool look and transparent bits) under visual styles lets its
// background show through the button face; only the classic and flat styles draw a button
// through the work bitmap.
BOOL SECStdBtn::HasTransparentFace() const {
  if (m_pToolBar == NULL || !(IsClassicDrawStyle() || IsFlatDrawStyle())) return FALSE;
  const DWORD dwBits = CBRS_EX_COOLBORDERS | CBRS_EX_TRANSPARENT;
  // Both bits have to be present, hence the comparison with dwBits instead of a test for non-zero.
  return (m_pToolBar->GetExBarStyle() & dwBits) == dwBits && SafeThemesInUse();
}

void SECStdBtn::MakeFaceTransparent(CDC* pDC, SECBtnDrawData* pData) {
  CDC& dcWork = pData->m_dcWork;
  CDC& dcMask = pData->m_dcMask;
  // The mask is white where the work bitmap has the face colour.
  const COLORREF crOldBk = dcWork.SetBkColor(GetAuxData().clrBtnFace);
  // A colour to monochrome copy turns pixels of the source's background colour to 1 and the others
  // to 0. Image pixels that have exactly the face colour therefore become see-through too.
  dcMask.BitBlt(0, 0, m_cx, m_cy, &dcWork, 0, 0, SRCCOPY);
  // Invert with the screen, clear the face pixels (destination and not mask: a white mask
  // pixel reaches the work bitmap as all ones), invert with the screen again.
  dcWork.SetBkColor(RGB(255, 255, 255));
  const COLORREF crOldText = dcWork.SetTextColor(RGB(0, 0, 0));
  // pDC must still show the bare toolbar here. For a work pixel W and a toolbar pixel S this gives
  // W ^ S.
  dcWork.BitBlt(0, 0, m_cx, m_cy, pDC, m_x, m_y, SRCINVERT);
  // Face pixels become 0 and the others stay W ^ S. The last inversion then gives 0 ^ S = S for
  // the face and W ^ S ^ S = W for the rest.
  dcWork.BitBlt(0, 0, m_cx, m_cy, &dcMask, 0, 0, 0x220326);
  dcWork.BitBlt(0, 0, m_cx, m_cy, pDC, m_x, m_y, SRCINVERT);
  dcWork.SetTextColor(crOldText);
  dcWork.SetBkColor(crOldBk);
}

BOOL SECStdBtn::SelectBitmap(SECBtnDrawData* pData) {
  // Cleared first, so a failed lookup leaves no strip from an earlier paint and HasImage reports
  // FALSE.
  m_hbmImage = NULL;
  if (m_pToolBar == NULL || m_pToolBar->GetBmpMgr() == NULL) return FALSE;
  HBITMAP hBitmap = NULL;
  int nImage = 0;
  if (!m_pToolBar->GetBmpMgr()->GetBitmapInfo(m_nID, hBitmap, nImage) || hBitmap == NULL) return FALSE;
  m_nImage = nImage;
  m_hbmImage = hBitmap;
  pData->SelectImage(hBitmap);
  return TRUE;
}

void SECStdBtn::DrawButton(CDC* pDC, SECBtnDrawData* pData) {
  BOOL bConfig = m_pToolBar != NULL && m_pToolBar->InConfigMode();
  // In configuration mode the state bits stay in m_nStyle but are ignored, so the button is drawn
  // at rest.
  BOOL bPressed = !bConfig && (m_nStyle & SEC_TBBS_PRESSED);
  BOOL bChecked = !bConfig && (m_nStyle & SEC_TBBS_CHECKED);
  BOOL bHot = !bConfig && (m_nStyle & SEC_TBBS_HOT);
  DrawFace(pDC, pData, bPressed, bChecked, bHot);
  // A pressed button shows only its face. Otherwise one overlay at most is drawn, with disabled
  // ahead of indeterminate and indeterminate ahead of checked.
  if (bConfig || bPressed) return;
  if (m_nStyle & SEC_TBBS_DISABLED) DrawDisabled(pDC, pData);
  else if (m_nStyle & SEC_TBBS_INDETERMINATE) DrawIndeterminate(pDC, pData);
  else if (bChecked) DrawChecked(pDC, pData);
}

// Paints the face for the current style and then the image on top. ptImage collects the shift that
// goes with the state: down-right for a sunken look, up-left for a raised one.
void SECStdBtn::DrawFace(CDC* pDC, SECBtnDrawData* pData, BOOL bPressed, BOOL bChecked, BOOL bHot) {
  SEC_AUX_DATA& aux = GetAuxData();
  BOOL bCool = m_pToolBar != NULL && m_pToolBar->IsCoolLook();
  CRect rect = GetRect();
  CPoint ptImage = ImageOrigin();
  BOOL bDisabled = (m_nStyle & SEC_TBBS_DISABLED) != 0;
  if (IsFlatDrawStyle()) {
    pDC->FillSolidRect(rect, GetBlendedSysColor(3));
    if (bPressed) {
      pDC->FillSolidRect(rect, GetBlendedSysColor(7));
      pDC->Draw3dRect(rect, GetBlendedSysColor(8), GetBlendedSysColor(8));
      ptImage.Offset(1, 1);
    } else if (bChecked) {
      pDC->FillSolidRect(rect, GetBlendedSysColor(11));
      pDC->Draw3dRect(rect, GetBlendedSysColor(12), GetBlendedSysColor(12));
      ptImage.Offset(1, 1);
    }
    // Hot colours replace the checked ones, but a checked button keeps its down-right image shift.
    // Only an unchecked hot image is lifted, for example from offset 3 to offset 2.
    if (bHot && !bPressed) {
      pDC->FillSolidRect(rect, GetBlendedSysColor(5));
      pDC->Draw3dRect(rect, GetBlendedSysColor(6), GetBlendedSysColor(6));
      if (!bChecked) ptImage.Offset(-1, -1);
    }
  } else if (IsThemedDrawStyle()) {
    // Only the states show, from the "Toolbar" theme; the classic frame of the state when
    // the theme cannot draw it.
    int nState = ThemeState(bPressed, bChecked, bHot);
    // State 1 paints nothing, so the toolbar's own background stays visible behind a button at
    // rest.
    if (nState != 1 && !DrawThemedFace(pDC, rect, nState)) {
      if (bPressed || bChecked) DrawFrame(pDC, rect, aux.clrBtnShadow, aux.clrBtnHilite);
      else DrawFrame(pDC, rect, aux.clrBtnHilite, aux.clrBtnShadow);
    }
  } else if (IsGradientDrawStyle()) {
    // Pressed comes before checked and checked before hot. A button in none of these states gets
    // no background here.
    if (bPressed) {
      COLORREF cr = GetSchemeSysColor(3);
      FillGradient(pDC, rect.left, rect.top, rect.Width(), rect.Height(), AdjustColorHLS(cr, 0.0f, -0.3f, 0.45f), cr,
                   !m_bVertical);
      pDC->Draw3dRect(rect, GetSchemeSysColor(4), GetSchemeSysColor(4));
    } else if (bChecked) {
      pDC->FillSolidRect(rect, GetBlendedSysColor(11));
      pDC->Draw3dRect(rect, GetBlendedSysColor(12), GetBlendedSysColor(12));
    } else if (bHot) {
      FillGradient(pDC, rect.left, rect.top, rect.Width(), rect.Height(), aux.clrBtnHilite, GetSchemeSysColor(3),
                   !m_bVertical);
      pDC->Draw3dRect(rect, GetSchemeSysColor(4), GetSchemeSysColor(4));
    }
  } else {
    // Classic: the "Toolbar" theme's face when visual styles are on, else frames by state;
    // the cool look raises only the hot button.
    pDC->FillSolidRect(rect, aux.clrBtnFace);
    // Without the cool look, hot is passed as FALSE, so the theme draws the normal state under the
    // pointer.
    if (DrawThemedFace(pDC, rect, ThemeState(bPressed, bChecked, bHot && bCool))) {
      if (bPressed || bChecked) ptImage.Offset(1, 1);
    } else if (bPressed || bChecked) {
      // The cool look has one sunken ring; the other look has two, the second drawn inside the
      // first because DrawFrame shrank rect.
      DrawFrame(pDC, rect, bCool ? aux.clrBtnShadow : aux.clrWindowFrame, aux.clrBtnHilite);
      if (!bCool) DrawFrame(pDC, rect, aux.clrBtnShadow, aux.clrBtnFace);
      ptImage.Offset(1, 1);
    } else if (!bCool) {
      DrawFrame(pDC, rect, aux.clrBtnHilite, aux.clrWindowFrame);
      DrawFrame(pDC, rect, aux.clrBtnFace, aux.clrBtnShadow);
    } else if (bHot) {
      DrawFrame(pDC, rect, aux.clrBtnHilite, aux.clrBtnShadow);
    }
  }
  if (HasImage(pData))
    DrawImage(pDC, pData, ptImage.x, ptImage.y, IsFlatDrawStyle() && !bHot && !bPressed && !bChecked);
  (void)bDisabled;
}

// Pressed outranks the other states: pressed, checked and hot together give 3, checked and hot
// give 6, and hot alone gives 2.
int SECStdBtn::ThemeState(BOOL bPressed, BOOL bChecked, BOOL bHot) {
  if (bPressed) return 3;
  if (bChecked) return bHot ? 6 : 5;
  return bHot ? 2 : 1;
}

BOOL SECStdBtn::DrawThemedFace(CDC* pDC, const CRect& rect, int nState) {
  if (m_pToolBar == NULL || m_pToolBar->m_hWnd == NULL || !SafeThemesInUse()) return FALSE;
  // Opened on first use and kept until the destructor. If opening fails the handle stays NULL, and
  // the next paint tries again.
  if (m_hTheme == NULL) m_hTheme = SafeOpenThemeData(m_pToolBar->m_hWnd, L"Toolbar");
  if (m_hTheme == NULL) return FALSE;
  return SUCCEEDED(SafeDrawThemeBackground(m_hTheme, pDC->GetSafeHdc(), 1, nState, &rect, NULL));
}

void SECStdBtn::DrawImage(CDC* pDC, SECBtnDrawData* pData, int x, int y, BOOL bWashed) {
  int cx = m_pToolBar->GetImageWidth(), cy = m_pToolBar->GetImageHeight();
  // The transparent colour: the set one, else the strip's top-left pixel for deep strips.
  COLORREF crTransparent = pData->m_crTransparent;
  if (!pData->m_bUseTransparent) {
    BITMAP bm = {};
    ::GetObjectA(m_hbmImage, sizeof bm, &bm);
    // GetPixel reads the strip that SelectBitmap put into the image DC. A 24-bit strip uses its
    // corner pixel, while a 4-bit or 8-bit one uses the fixed grey.
    crTransparent = bm.bmBitsPixel >= 16 ? pData->m_dcImage.GetPixel(0, 0) : RGB(192, 192, 192);
  }
  if (bWashed) {
    // The washed image is left out for a disabled button because DrawDisabled paints that state's
    // image afterwards.
    if (m_nStyle & SEC_TBBS_DISABLED) return;
    // The images lie side by side in the strip, so with 16-pixel images number 3 starts at x = 48.
    DrawBitmapBlended(pDC, x + 1, y + 1, cx, cy, &pData->m_dcImage, m_nImage * cx, 0, crTransparent,
                      GetAuxData().clrWindow, 178);
    return;
  }
  DrawTransparentBitmap(pDC, x, y, cx, cy, &pData->m_dcImage, m_nImage * cx, 0, cx, cy, crTransparent);
}

void SECStdBtn::DrawDisabled(CDC* pDC, SECBtnDrawData* pData) {
  if (!HasImage(pData)) return;
  SEC_AUX_DATA& aux = GetAuxData();
  int cx = m_pToolBar->GetImageWidth(), cy = m_pToolBar->GetImageHeight();
  CPoint pt = ImageOrigin();
  // This takes the strip's corner pixel at every colour depth and does not consult the colour set
  // through SetTransparentColor.
  COLORREF crTransparent = pData->m_dcImage.GetPixel(0, 0);
  if (IsClassicDrawStyle()) {
    // Embossed: the face, the image's dark pixels in highlight one pixel down-right, then
    // in shadow in place.
    pDC->FillSolidRect(pt.x, pt.y, cx, cy, aux.clrBtnFace);
    DrawBitmapDisabled(pDC, pt.x + 1, pt.y + 1, cx, cy, &pData->m_dcImage, m_nImage * cx, 0, crTransparent,
                       aux.clrBtnHilite);
    DrawBitmapDisabled(pDC, pt.x, pt.y, cx, cy, &pData->m_dcImage, m_nImage * cx, 0, crTransparent, aux.clrBtnShadow);
  } else {
    DrawBitmapShadow(pDC, pt.x, pt.y, cx, cy, &pData->m_dcImage, m_nImage * cx, 0, crTransparent,
                     GetBlendedSysColor(31));
  }
}

void SECStdBtn::DrawChecked(CDC* pDC, SECBtnDrawData* pData) {
  if (!IsClassicDrawStyle()) return;  // the face shows the state
  // The inner face of a checked button is dithered; the image stays on top.
  CRect rect = GetRect();
  // The two-pixel inset keeps the two frame rings that DrawFace draws for a checked button in the
  // classic style.
  rect.DeflateRect(2, 2);
  HGDIOBJ hOld = pDC->SelectObject(CBrush::FromHandle(pData->m_hDitherBrush));
  pDC->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATCOPY);
  pDC->SelectObject(hOld);
  if (HasImage(pData)) {
    CPoint pt = ImageOrigin();
    // The dither has covered the image from DrawFace, so it is drawn again with the same one-pixel
    // shift as there.
    DrawImage(pDC, pData, pt.x + 1, pt.y + 1, FALSE);
  }
}

void SECStdBtn::DrawIndeterminate(CDC* pDC, SECBtnDrawData* pData) {
  // In the classic style this lays down the dither and the normal image first; the single-colour
  // image is then drawn over them, without the shift. In the other styles the call returns at
  // once.
  DrawChecked(pDC, pData);
  if (!HasImage(pData)) return;
  int cx = m_pToolBar->GetImageWidth(), cy = m_pToolBar->GetImageHeight();
  CPoint pt = ImageOrigin();
  COLORREF crTransparent = pData->m_dcImage.GetPixel(0, 0);
  COLORREF cr = IsClassicDrawStyle() ? GetAuxData().clrBtnShadow : GetBlendedSysColor(31);
  DrawBitmapDisabled(pDC, pt.x, pt.y, cx, cy, &pData->m_dcImage, m_nImage * cx, 0, crTransparent, cr);
}

void SECStdBtn::DrawConfigFocus(CDC* pDC) {
  CRect rect = GetRect();
  // The halftone brush is a monochrome pattern that takes its two colours from the DC, hence black
  // and white are set here and the old colours restored below. The brush belongs to MFC and is not
  // deleted.
  COLORREF crOldBk = pDC->SetBkColor(RGB(255, 255, 255));
  COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
  CBrush* pBrush = CDC::GetHalftoneBrush();
  for (int i = 0; i < 3; i++) {
    pDC->FrameRect(rect, pBrush);
    rect.DeflateRect(1, 1);
  }
  pDC->SetBkColor(crOldBk);
  pDC->SetTextColor(crOldText);
}

// TRUE means that the button is a separator and needs no more drawing, not that something was
// painted. Without the cool look a separator is just a gap.
BOOL SECStdBtn::DrawSeparator(CDC* pDC) {
  if (!IsSeparator()) return FALSE;
  if (m_pToolBar == NULL || !m_pToolBar->IsCoolLook()) return TRUE;
  SEC_AUX_DATA& aux = GetAuxData();
  CRect rect = GetRect();
  BOOL bTransparent = (m_pToolBar->GetExBarStyle() & (CBRS_EX_COOLBORDERS | CBRS_EX_TRANSPARENT)) ==
                      (CBRS_EX_COOLBORDERS | CBRS_EX_TRANSPARENT);
  if (!m_bVertical) {
    // A separator at which the row wraps is left blank on a horizontal bar.
    if (m_nStyle & SEC_TBBS_WRAPPED) return TRUE;
    if (IsFlatDrawStyle()) {
      pDC->FillSolidRect(rect, GetBlendedSysColor(0));
      pDC->FillSolidRect(m_x + m_cx / 2, m_y, 1, m_cy, GetBlendedSysColor(1));
    } else if (IsGradientDrawStyle() || IsThemedDrawStyle()) {
      pDC->FillSolidRect(m_x + m_cx / 2, m_y, 1, m_cy, GetBlendedSysColor(1));
    } else {
      if (!bTransparent) pDC->FillSolidRect(rect, aux.clrBtnFace);
      // The line pair meets at the middle: with a width of 8, the shadow is at m_x + 3 and the
      // highlight at m_x + 4.
      int x = m_x + m_pToolBar->GetSeparatorWidth() / 2;
      pDC->FillSolidRect(x - 1, m_y, 1, m_cy, aux.clrBtnShadow);
      pDC->FillSolidRect(x, m_y, 1, m_cy, aux.clrBtnHilite);
    }
  } else {
    // Docked left or right: a horizontal band cy wide and cx high.
    CRect band(m_x, m_y, m_x + m_cy, m_y + m_cx);
    if (IsFlatDrawStyle()) {
      pDC->FillSolidRect(band, GetBlendedSysColor(0));
      pDC->FillSolidRect(band.left, m_y + m_cx / 2, band.Width(), 1, GetBlendedSysColor(1));
    } else if (IsGradientDrawStyle() || IsThemedDrawStyle()) {
      pDC->FillSolidRect(band.left, m_y + m_cx / 2, band.Width(), 1, GetBlendedSysColor(1));
    } else {
      if (!bTransparent) pDC->FillSolidRect(band, aux.clrBtnFace);
      pDC->FillSolidRect(band.left, band.top, band.Width(), 1, aux.clrBtnShadow);
      pDC->FillSolidRect(band.left, band.top + 1, band.Width(), 1, aux.clrBtnHilite);
    }
  }
  return TRUE;
}

// ---- the text button of a menu bar's titles --------------------------------------------------------------
const SECButtonClass SECTBMenuBtn::classSECTBMenuBtn = {&SECTBMenuBtn::CreateObject, NULL};

SECTBMenuBtn::SECTBMenuBtn()
    : m_nMenu(0), m_nMenu2(0), m_chMnemonic(0), m_dwFlags(0), m_hThemeToolbar(NULL), m_hThemeTaskband(NULL) {
  m_nType = SEC_BTN_MENU_TITLE;
}

// Closes only the two handles this class adds; the base destructor closes m_hTheme.
SECTBMenuBtn::~SECTBMenuBtn() {
  if (m_hThemeToolbar != NULL) SafeCloseThemeData(m_hThemeToolbar);
  if (m_hThemeTaskband != NULL) SafeCloseThemeData(m_hThemeTaskband);
}

// pData, when given, must point to a SECTBMenuBtnData. With NULL the present caption and menus are
// kept.
void SECTBMenuBtn::Init(SECCustomToolBar* pToolBar, const void* pData) {
  if (pData != NULL) {
    const SECTBMenuBtnData* p = static_cast<const SECTBMenuBtnData*>(pData);
    m_nMenu = p->nMenu;
    m_nMenu2 = p->nMenu2;
    m_strCaption = p->lpszCaption != NULL ? p->lpszCaption : "";
    m_dwFlags = p->dwFlags;
  }
  ComputeMnemonic();
  // The base Init comes last because it calls this class's AdjustSize, which measures the caption
  // set above.
  SECStdBtn::Init(pToolBar, pData);
}

void SECTBMenuBtn::ComputeMnemonic() {
  m_chMnemonic = 0;
  int nAmp = m_strCaption.Find('&');
  if (nAmp < 0 || nAmp + 1 >= m_strCaption.GetLength()) return;
  // CharUpper treats an argument with a zero high part as a single character and returns it in the
  // same form. The BYTE cast stops characters from 0x80 up being sign-extended into what would
  // look like a pointer. "E&xit" gives 'X'.
  m_chMnemonic = (int)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)m_strCaption[nAmp + 1]);
}

void SECTBMenuBtn::AdjustSize() {
  // The text is measured in a window DC, so without a window the button keeps its previous size.
  if (m_pToolBar == NULL || m_pToolBar->m_hWnd == NULL) return;
  CWindowDC dc(m_pToolBar);
  HFONT hFont = m_pToolBar->GetMenuFont();
  if (hFont == NULL) hFont = m_pToolBar->GetButtonFont();
  HGDIOBJ hOld = hFont != NULL ? dc.SelectObject(hFont) : NULL;
  CRect rect(0, 0, 0, 0);
  dc.DrawText(m_strCaption, rect, DT_SINGLELINE | DT_CALCRECT | DT_NOCLIP);
  if (hOld != NULL) dc.SelectObject(hOld);
  // The margins leave room for the text inset and the right-hand shadow in DrawFace. A caption
  // measuring 40 x 13 gives a button of 50 x 19.
  m_cx = rect.Width() + 10;
  m_cy = rect.Height() + 6;
  if (m_cx > m_pToolBar->m_cxMaxBtn) m_pToolBar->m_cxMaxBtn = m_cx;
  if (m_cy > m_pToolBar->m_cyMaxBtn) m_pToolBar->m_cyMaxBtn = m_cy;
}

// Returns FALSE even after opening the menu, so no press is tracked. Unlike the base drop-down,
// this does not clear the pressed bit itself; BtnPressCancel does.
BOOL SECTBMenuBtn::BtnPressDown(int, int) {
  if (m_nStyle & SEC_TBBS_DISABLED) return FALSE;
  m_nStyle |= SEC_TBBS_PRESSED;
  Invalidate(FALSE);
  OpenMenu();
  return FALSE;
}

void SECTBMenuBtn::OpenMenu() {
  if (m_pToolBar != NULL) m_pToolBar->TrackButtonMenu(this, m_nMenu, m_nMenu2);
  else SendNotify(SEC_TBN_OPENMENU, (int)m_nMenu, (int)m_nMenu2);
}

void SECTBMenuBtn::DrawFace(CDC* pDC, SECBtnDrawData*, BOOL bPressed, BOOL bChecked, BOOL bHot) {
  SEC_AUX_DATA& aux = GetAuxData();
  CRect rect = GetRect();
  pDC->FillSolidRect(rect, aux.clrBtnFace);
  if (bPressed || bChecked) {
    if (IsFlatDrawStyle() || IsGradientDrawStyle()) {
      // The tab stops four pixels short of the right edge to leave room for the shadow. With a
      // width of 50 from x = 0 the tab covers 0 to 45, the shadow takes 46 to 48, and 49 keeps the
      // face colour.
      CRect rcTab(rect.left, rect.top, rect.right - 4, rect.bottom);
      if (IsFlatDrawStyle()) pDC->FillSolidRect(rcTab, GetBlendedSysColor(0));
      else
        FillGradient(pDC, rcTab.left, rcTab.top, rcTab.Width(), rcTab.Height(), GetSchemeSysColor(1),
                     GetSchemeSysColor(0), TRUE);
      COLORREF crLine = GetBlendedSysColor(26);
      // Lines go on the left, top and right only; the bottom stays open.
      pDC->FillSolidRect(rcTab.left, rcTab.top, 1, rcTab.Height(), crLine);
      pDC->FillSolidRect(rcTab.left, rcTab.top, rcTab.Width(), 1, crLine);
      pDC->FillSolidRect(rcTab.right - 1, rcTab.top, 1, rcTab.Height(), crLine);
      // A three-pixel shadow down the right edge, darker toward the outside.
      static const int s_shades[3] = {20, 50, 80};
      for (int i = 0; i < 3; i++) {
        WORD h, l, s;
        RGBToHLS(aux.clrBtnFace, &h, &l, &s);
        // The luminance stops at 0 because a WORD would wrap round to a large, bright value. A
        // luminance of 200 gives 180, 150 and 120; one of 50 gives 30, 0 and 0.
        l = (WORD)(l > s_shades[i] ? l - s_shades[i] : 0);
        pDC->FillSolidRect(rcTab.right + i, rcTab.top + 4, 1, rcTab.Height() - 4, HLSToRGB(h, l, s));
      }
    } else {
      DrawFrame(pDC, rect, aux.clrBtnShadow, aux.clrBtnHilite);
    }
  } else if (bHot) {
    CRect rcHot(rect.left, rect.top, rect.right - 3, rect.bottom);
    if (IsFlatDrawStyle()) pDC->FillSolidRect(rcHot, GetBlendedSysColor(5));
    else if (IsGradientDrawStyle())
      FillGradient(pDC, rcHot.left, rcHot.top, rcHot.Width(), rcHot.Height(), GetSchemeSysColor(1),
                   GetSchemeSysColor(3), TRUE);
    else DrawFrame(pDC, rcHot, aux.clrBtnHilite, aux.clrBtnShadow);
  }
  HFONT hFont = m_pToolBar != NULL ? m_pToolBar->GetMenuFont() : NULL;
  HGDIOBJ hOld = hFont != NULL ? pDC->SelectObject(hFont) : NULL;
  // Transparent mode keeps the text from painting a box over the face. The mode, colour and font
  // are put back because the DC goes on to serve other buttons.
  int nOldMode = pDC->SetBkMode(TRANSPARENT);
  COLORREF crOld = pDC->SetTextColor(IsClassicDrawStyle() ? ::GetSysColor(COLOR_MENUTEXT) : GetBlendedSysColor(29));
  CRect rcText(m_x + 4, m_y + 3, m_x + m_cx, m_y + m_cy);
  pDC->DrawText(m_strCaption, rcText, DT_SINGLELINE | DT_NOCLIP);
  pDC->SetTextColor(crOld);
  pDC->SetBkMode(nOldMode);
  if (hOld != NULL) pDC->SelectObject(hOld);
}
