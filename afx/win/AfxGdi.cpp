// AfxGdi.cpp - GDI object wrappers and device contexts.
#include "AfxWinImpl.h"

#include <exception>

// Wraps GDI handles in C++ objects that own them, and forwards drawing calls to the ANSI GDI
// functions. Creation goes through Attach, which turns a NULL handle into FALSE; the constructors
// that create something turn that into a resource exception. A CDC carries two handles, one for
// output and one for attribute queries: setters go to both, drawing goes to the output handle, and
// text measuring mostly asks the attribute handle. The paint, client and window DCs must give
// their handle back to the window system and detach before the base destructor runs, because that
// destructor deletes whatever handle is left.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

// ---- CGdiObject ------------------------------------------------------------------------
CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject) {
  return static_cast<CGdiObject*>(afxMapHGDIOBJ()->FromHandle(hObject));
}

void PASCAL CGdiObject::DeleteTempMap() { afxMapHGDIOBJ()->DeleteTemp(); }

// Takes ownership of hObject: the destructor will delete it. NULL is refused and leaves the object
// unchanged, so a failed GDI creation call can be passed straight in. A handle already held is
// overwritten, not deleted, so call DeleteObject or Detach first. Unlike CDC::Attach, this does
// not enter the object in the handle map.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (hObject == NULL) return FALSE;
  m_hObject = hObject;
  return TRUE;
}

// Hands ownership to the caller; the destructor then finds NULL and deletes nothing.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = NULL;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == NULL) return FALSE;
  // Detach clears the member before GDI is called, so the object never keeps a handle that has
  // been deleted. GDI refuses to delete a pen or brush still selected into a DC, so select the old
  // one back first.
  return ::DeleteObject(Detach());
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
  // When this throws, the base destructor still runs, but it finds no handle to delete.
  if (!CreatePen(nPenStyle, nWidth, crColor)) AfxThrowResourceException();
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle) {
  if (!CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle)) AfxThrowResourceException();
}

CBrush::CBrush(COLORREF crColor) {
  if (!CreateSolidBrush(crColor)) AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor) {
  if (!CreateHatchBrush(nIndex, crColor)) AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap) {
  if (!CreatePatternBrush(pBitmap)) AfxThrowResourceException();
}

// GDI keeps its own copy of the pattern, so the bitmap may be deleted once the brush exists;
// deleting the brush leaves the bitmap alone.
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
  return Attach(::CreatePatternBrush((HBITMAP)pBitmap->GetSafeHandle()));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC) {
  LOGFONTA logFont;
  ZeroMemory(&logFont, sizeof(logFont));
  // Zeroed memory would mean ANSI_CHARSET, which is 0, so the default character set has to be
  // asked for by name.
  logFont.lfCharSet = DEFAULT_CHARSET;
  // Still in tenths of a point here; CreatePointFontIndirect converts it. 90 stands for 9 points.
  logFont.lfHeight = nPointSize;
  // Cuts a long face name to the 31 characters that fit and always ends it with a zero.
  if (lpszFaceName != NULL) lstrcpynA(logFont.lfFaceName, lpszFaceName, _countof(logFont.lfFaceName));
  return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTA* lpLogFont, CDC* pDC) {
  // Without a DC the font is sized for the screen; that borrowed DC is released below, after the
  // last conversion that needs it.
  HDC hDC = pDC != NULL ? pDC->m_hAttribDC : ::GetDC(NULL);
  LOGFONTA logFont = *lpLogFont;
  // lfHeight is in tenths of a point: pixels = points * dpi / 72, then to logical units
  // of the DC's mapping mode.
  POINT pt = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720)};
  // The origin is converted as well and subtracted, so a shifted window or viewport origin does
  // not add to the height.
  POINT ptOrg = {0, 0};
  ::DPtoLP(hDC, &pt, 1);
  ::DPtoLP(hDC, &ptOrg, 1);
  // A negative lfHeight asks for the character height, a positive one for the cell height
  // including internal leading. With 90 at 96 dpi, 96 * 90 / 720 gives 12 pixels, so in MM_TEXT
  // the result is -12. abs is needed because in mapping modes with y pointing up the difference is
  // already negative.
  logFont.lfHeight = -abs((int)(pt.y - ptOrg.y));
  if (pDC == NULL) ::ReleaseDC(NULL, hDC);
  return CreateFontIndirect(&logFont);
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName) {
  // The name is looked up first to find the module that holds the resource; the load must use that
  // same module.
  HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, (LPCSTR)RT_BITMAP);
  return Attach(::LoadBitmapA(hInst, lpszResourceName));
}

BOOL CBitmap::LoadMappedBitmap(UINT nIDBitmap, UINT nFlags, LPCOLORMAP lpColorMap, int nMapSize) {
  HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDBitmap), (LPCSTR)RT_BITMAP);
  return Attach(::CreateMappedBitmap(hInst, nIDBitmap, (WORD)nFlags, lpColorMap, nMapSize));
}

// Pass the DC the bitmap is meant to match. A fresh memory DC holds a monochrome bitmap, and one
// made compatible with it would be monochrome too.
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight) {
  return Attach(::CreateDiscardableBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC) { return Attach(::CreateHalftonePalette(pDC->GetSafeHdc())); }

// PathToRegion needs a finished path and uses it up: afterwards the DC has no path. The region is
// in device coordinates.
BOOL CRgn::CreateFromPath(CDC* pDC) { return Attach(::PathToRegion(pDC->m_hDC)); }

// ---- CDC -------------------------------------------------------------------------------
CDC::CDC() : m_hDC(NULL), m_hAttribDC(NULL), m_bPrinting(FALSE) {}

CDC::~CDC() {
  // Only a handle from a create call may be deleted this way. CPaintDC, CClientDC and CWindowDC
  // empty m_hDC in their own destructors, so nothing happens here for them.
  if (m_hDC != NULL) ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

CDC* PASCAL CDC::FromHandle(HDC hDC) { return static_cast<CDC*>(afxMapHDC()->FromHandle(hDC)); }

void PASCAL CDC::DeleteTempMap() { afxMapHDC()->DeleteTemp(); }

// Makes one handle serve for both output and attributes and registers the object, so that
// FromHandle can find it from the raw handle. A NULL handle changes nothing.
BOOL CDC::Attach(HDC hDC) {
  if (hDC == NULL) return FALSE;
  m_hDC = hDC;
  afxMapHDC()->SetPermanent(hDC, this);
  SetAttribDC(hDC);
  return TRUE;
}

// The handle is read first because ReleaseOutputDC clears the member. The map entry goes as well,
// so a later DC that reuses the same handle value is not taken for this object. A separate
// attribute handle is dropped without being deleted; it stays the business of whoever set it.
HDC CDC::Detach() {
  HDC hDC = m_hDC;
  if (hDC != NULL) afxMapHDC()->RemoveHandle(hDC);
  ReleaseAttribDC();
  ReleaseOutputDC();
  return hDC;
}

// These four change only the members: no handle is created, freed or entered in the map.
void CDC::SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
void CDC::SetOutputDC(HDC hDC) { m_hDC = hDC; }
void CDC::ReleaseAttribDC() { m_hAttribDC = NULL; }
void CDC::ReleaseOutputDC() { m_hDC = NULL; }

BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData) {
  return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEA*)lpInitData));
}

// An information context answers queries about the device but cannot be drawn on.
BOOL CDC::CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData) {
  return Attach(::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEA*)lpInitData));
}

// A new memory DC holds a one-pixel monochrome bitmap; select a real bitmap into it before
// drawing.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC->GetSafeHdc())); }

BOOL CDC::DeleteDC() {
  if (m_hDC == NULL) return FALSE;
  return ::DeleteDC(Detach());
}

// Returns 0 when nothing was saved. When -1 comes back, saves and restores must nest strictly,
// since RestoreDC(-1) undoes the latest save on each handle.
int CDC::SaveDC() {
  int nRet = 0;
  if (m_hAttribDC != NULL) nRet = ::SaveDC(m_hAttribDC);
  // With two handles the numbers differ; -1 then means "the latest" for both.
  if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0) nRet = -1;
  return nRet;
}

BOOL CDC::RestoreDC(int nSavedDC) {
  BOOL bRet = TRUE;
  if (m_hDC != m_hAttribDC) bRet = ::RestoreDC(m_hDC, nSavedDC);
  // The attribute handle's result replaces the output handle's, which is reported only when there
  // is no attribute handle.
  if (m_hAttribDC != NULL) bRet = ::RestoreDC(m_hAttribDC, nSavedDC);
  return bRet;
}

CGdiObject* PASCAL CDC::SelectGdiObject(HDC hDC, HDC hAttribDC, HGDIOBJ h) {
  HGDIOBJ hOld = NULL;
  // Equal handles are selected into once only. A second call on the same DC would return h itself
  // as the previous object, and the caller could no longer restore the old one.
  if (hDC != hAttribDC && hDC != NULL) hOld = ::SelectObject(hDC, h);
  if (hAttribDC != NULL) hOld = ::SelectObject(hAttribDC, h);
  return CGdiObject::FromHandle(hOld);
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
  return SelectGdiObject(m_hDC, m_hAttribDC, ::GetStockObject(nIndex));
}

CFont* CDC::SelectObject(CFont* pFont) {
  return static_cast<CFont*>(SelectGdiObject(m_hDC, m_hAttribDC, pFont->GetSafeHandle()));
}

// For a region GDI answers the kind of clipping that results, not the previous object, so there is
// nothing to select back. The DC works with a copy, and pRgn may be deleted afterwards.
int CDC::SelectObject(CRgn* pRgn) {
  int nRet = ERROR;
  if (m_hDC != m_hAttribDC && m_hDC != NULL) nRet = (int)(INT_PTR)::SelectObject(m_hDC, pRgn->GetSafeHandle());
  if (m_hAttribDC != NULL) nRet = (int)(INT_PTR)::SelectObject(m_hAttribDC, pRgn->GetSafeHandle());
  return nRet;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
  HGDIOBJ hOld = NULL;
  if (m_hDC != m_hAttribDC && m_hDC != NULL) hOld = ::SelectObject(m_hDC, hObject);
  if (m_hAttribDC != NULL) hOld = ::SelectObject(m_hAttribDC, hObject);
  return hOld;
}

// Goes to the output handle alone, unlike the other selections.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
  return CPalette::FromHandle(::SelectPalette(m_hDC, (HPALETTE)pPalette->GetSafeHandle(), bForceBackground));
}

// Applies an attribute setter to the output handle and then the attribute handle, and
// answers the attribute handle's previous value.
#define AFX_SET_BOTH(type, init, call) \
  type ret = init; \
  if (m_hDC != m_hAttribDC && m_hDC != NULL) ret = call(m_hDC); \
  if (m_hAttribDC != NULL) ret = call(m_hAttribDC); \
  return ret;

// The macro contains the return, so it must be the whole body of the method. The start value, here
// CLR_INVALID, is the answer when the DC has no handle, and matches what GDI returns on failure.
// The preprocessor splits arguments at commas outside parentheses, so inside the lambda a comma
// may stand only within parentheses.
COLORREF CDC::SetBkColor(COLORREF crColor) { AFX_SET_BOTH(COLORREF, CLR_INVALID, [&](HDC h) { return ::SetBkColor(h, crColor); }) }
int CDC::SetBkMode(int nBkMode) { AFX_SET_BOTH(int, 0, [&](HDC h) { return ::SetBkMode(h, nBkMode); }) }
int CDC::SetPolyFillMode(int nMode) { AFX_SET_BOTH(int, 0, [&](HDC h) { return ::SetPolyFillMode(h, nMode); }) }
int CDC::SetROP2(int nDrawMode) { AFX_SET_BOTH(int, 0, [&](HDC h) { return ::SetROP2(h, nDrawMode); }) }
int CDC::SetStretchBltMode(int nMode) { AFX_SET_BOTH(int, 0, [&](HDC h) { return ::SetStretchBltMode(h, nMode); }) }
COLORREF CDC::SetTextColor(COLORREF crColor) { AFX_SET_BOTH(COLORREF, CLR_INVALID, [&](HDC h) { return ::SetTextColor(h, crColor); }) }
int CDC::SetArcDirection(int nDir) { AFX_SET_BOTH(int, 0, [&](HDC h) { return ::SetArcDirection(h, nDir); }) }
int CDC::SetMapMode(int nMapMode) { AFX_SET_BOTH(int, 0, [&](HDC h) { return ::SetMapMode(h, nMapMode); }) }
UINT CDC::SetTextAlign(UINT nFlags) { AFX_SET_BOTH(UINT, GDI_ERROR, [&](HDC h) { return ::SetTextAlign(h, nFlags); }) }
// The result is GDI's success flag, not the earlier justification.
int CDC::SetTextJustification(int nBreakExtra, int nBreakCount) {
  AFX_SET_BOTH(int, 0, [&](HDC h) { return ::SetTextJustification(h, nBreakExtra, nBreakCount); })
}
int CDC::SetTextCharacterExtra(int nCharExtra) { AFX_SET_BOTH(int, 0x80000000, [&](HDC h) { return ::SetTextCharacterExtra(h, nCharExtra); }) }
// This and the clipping methods below answer the kind of region that results, or ERROR.
int CDC::SelectClipRgn(CRgn* pRgn) { AFX_SET_BOTH(int, ERROR, [&](HDC h) { return ::SelectClipRgn(h, (HRGN)pRgn->GetSafeHandle()); }) }
int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
  AFX_SET_BOTH(int, ERROR, [&](HDC h) { return ::ExtSelectClipRgn(h, (HRGN)pRgn->GetSafeHandle(), nMode); })
}
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { AFX_SET_BOTH(int, ERROR, [&](HDC h) { return ::ExcludeClipRect(h, x1, y1, x2, y2); }) }
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
  AFX_SET_BOTH(int, ERROR, [&](HDC h) { return ::IntersectClipRect(h, x1, y1, x2, y2); })
}
int CDC::OffsetClipRgn(int x, int y) { AFX_SET_BOTH(int, ERROR, [&](HDC h) { return ::OffsetClipRgn(h, x, y); }) }
int CDC::ExcludeUpdateRgn(CWnd* pWnd) { return ::ExcludeUpdateRgn(m_hDC, pWnd->GetSafeHwnd()); }

// Same scheme for calls that deliver the old point through a pointer. The attribute handle writes
// last, so its value is the one returned; with no handle the answer is (0, 0).
#define AFX_POINT_BOTH(call) \
  POINT pt = {0, 0}; \
  if (m_hDC != m_hAttribDC && m_hDC != NULL) call(m_hDC, &pt); \
  if (m_hAttribDC != NULL) call(m_hAttribDC, &pt); \
  return pt;

CPoint CDC::SetViewportOrg(int x, int y) { AFX_POINT_BOTH([&](HDC h, LPPOINT p) { ::SetViewportOrgEx(h, x, y, p); }) }
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  AFX_POINT_BOTH([&](HDC h, LPPOINT p) { ::OffsetViewportOrgEx(h, nWidth, nHeight, p); })
}
CPoint CDC::SetWindowOrg(int x, int y) { AFX_POINT_BOTH([&](HDC h, LPPOINT p) { ::SetWindowOrgEx(h, x, y, p); }) }
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
  AFX_POINT_BOTH([&](HDC h, LPPOINT p) { ::OffsetWindowOrgEx(h, nWidth, nHeight, p); })
}
CPoint CDC::MoveTo(int x, int y) { AFX_POINT_BOTH([&](HDC h, LPPOINT p) { ::MoveToEx(h, x, y, p); }) }

#define AFX_SIZE_BOTH(call) \
  SIZE size = {0, 0}; \
  if (m_hDC != m_hAttribDC && m_hDC != NULL) call(m_hDC, &size); \
  if (m_hAttribDC != NULL) call(m_hAttribDC, &size); \
  return size;

CSize CDC::SetViewportExt(int cx, int cy) { AFX_SIZE_BOTH([&](HDC h, LPSIZE p) { ::SetViewportExtEx(h, cx, cy, p); }) }
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
  AFX_SIZE_BOTH([&](HDC h, LPSIZE p) { ::ScaleViewportExtEx(h, xNum, xDenom, yNum, yDenom, p); })
}
CSize CDC::SetWindowExt(int cx, int cy) { AFX_SIZE_BOTH([&](HDC h, LPSIZE p) { ::SetWindowExtEx(h, cx, cy, p); }) }
CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
  AFX_SIZE_BOTH([&](HDC h, LPSIZE p) { ::ScaleWindowExtEx(h, xNum, xDenom, yNum, yDenom, p); })
}

// Converts a size, not a position, so origins play no part, and abs keeps the direction of the
// axes from changing the sign. With a window extent of 200 and a viewport extent of 100, 50 pixels
// become 100 logical units. A zero extent leaves the size as it was, which avoids dividing by
// zero.
void CDC::DPtoLP(LPSIZE lpSize) const {
  CSize sizeWinExt = GetWindowExt();
  CSize sizeVpExt = GetViewportExt();
  if (sizeVpExt.cx == 0 || sizeVpExt.cy == 0) return;
  lpSize->cx = ::MulDiv(lpSize->cx, abs(sizeWinExt.cx), abs(sizeVpExt.cx));
  lpSize->cy = ::MulDiv(lpSize->cy, abs(sizeWinExt.cy), abs(sizeVpExt.cy));
}

void CDC::LPtoDP(LPSIZE lpSize) const {
  CSize sizeWinExt = GetWindowExt();
  CSize sizeVpExt = GetViewportExt();
  if (sizeWinExt.cx == 0 || sizeWinExt.cy == 0) return;
  lpSize->cx = ::MulDiv(lpSize->cx, abs(sizeVpExt.cx), abs(sizeWinExt.cx));
  lpSize->cy = ::MulDiv(lpSize->cy, abs(sizeVpExt.cy), abs(sizeWinExt.cy));
}

// HIMETRIC counts hundredths of a millimetre, 2540 to the inch: 48 pixels at 96 dpi become 1270.
// The mapping mode is not consulted, so the input must be in device pixels.
void CDC::DPtoHIMETRIC(LPSIZE lpSize) const {
  lpSize->cx = ::MulDiv(lpSize->cx, 2540, GetDeviceCaps(LOGPIXELSX));
  lpSize->cy = ::MulDiv(lpSize->cy, 2540, GetDeviceCaps(LOGPIXELSY));
}

void CDC::HIMETRICtoDP(LPSIZE lpSize) const {
  lpSize->cx = ::MulDiv(lpSize->cx, GetDeviceCaps(LOGPIXELSX), 2540);
  lpSize->cy = ::MulDiv(lpSize->cy, GetDeviceCaps(LOGPIXELSY), 2540);
}

BOOL CDC::LineTo(int x, int y) {
  // Keeps the current position of the attribute handle in step with the output.
  if (m_hAttribDC != NULL && m_hAttribDC != m_hDC) ::MoveToEx(m_hAttribDC, x, y, NULL);
  return ::LineTo(m_hDC, x, y);
}

// An opaque text call with no text paints just the rectangle in the background colour, so no brush
// has to be created.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  // The background colour is the program's; it is put back after the fill.
  COLORREF clrOld = ::SetBkColor(m_hDC, clr);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
  ::SetBkColor(m_hDC, clrOld);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  RECT rect = {x, y, x + cx, y + cy};
  FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
             clrBottomRight);
}

// The right and bottom strips run the full length and own the two shared corners. For a 10 by 10
// box at 0,0 the top strip covers x 0 to 8, and the right strip is column 9 from y 0 to 9.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

CBrush* PASCAL CDC::GetHalftoneBrush() {
  // Built once per module and kept for its life (shared by every thread).
  static CBrush* s_pBrush = [] {
    WORD grayPattern[8];
    // Even rows get 0x5555 and odd rows 0xAAAA, so set and clear pixels alternate in both
    // directions like a chessboard. Each row of the 1-bit bitmap takes one WORD.
    for (int i = 0; i < 8; i++) grayPattern[i] = (WORD)(0x5555 << (i & 1));
    CBrush* pBrush = new CBrush;
    HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, grayPattern);
    if (hBitmap != NULL) {
      // The brush has its own copy of the pattern, so the bitmap can go at once. If creation
      // fails, callers still get a CBrush object, but one without a handle, and it is not tried
      // again. Callers share the object and must not delete it.
      pBrush->Attach(::CreatePatternBrush(hBitmap));
      ::DeleteObject(hBitmap);
    }
    return pBrush;
  }();
  return s_pBrush;
}

namespace {
// The frame of lpRect with the given thickness, in device coordinates of hDC.
void MakeFrameRgn(HDC hDC, LPCRECT lpRect, SIZE size, CRgn& rgn) {
  CRect rectOuter(lpRect);
  CRect rectInner(rectOuter);
  // Negative amounts shrink the rectangle. From 0,0,100,50 with thickness 2 the inner one becomes
  // 2,2,98,48.
  rectInner.InflateRect(-size.cx, -size.cy);
  // If the thickness is more than half the size, the inner rectangle turns inside out; the
  // intersection makes it empty, and the frame becomes the whole outer rectangle.
  rectInner.IntersectRect(rectInner, rectOuter);
  ::LPtoDP(hDC, (LPPOINT)(LPRECT)rectOuter, 2);
  ::LPtoDP(hDC, (LPPOINT)(LPRECT)rectInner, 2);
  // A mapping mode with y pointing up swaps top and bottom in the conversion, so the corners are
  // put in order before the regions are made.
  rectOuter.NormalizeRect();
  rectInner.NormalizeRect();
  CRgn rgnOuter, rgnInner;
  rgnOuter.CreateRectRgnIndirect(rectOuter);
  rgnInner.CreateRectRgnIndirect(rectInner);
  // CombineRgn needs an existing region as its destination, hence the empty one. The inner
  // rectangle lies within the outer, so XOR leaves just the border.
  rgn.CreateRectRgn(0, 0, 0, 0);
  rgn.CombineRgn(&rgnOuter, &rgnInner, RGN_XOR);
}

// PATINVERT combines the brush with the screen by XOR, so doing the same again restores the
// pixels. The clip region is replaced here, and DrawDragRect brings the old one back through its
// saved state.
void InvertInRgn(CDC* pDC, CRgn* pRgn, CBrush* pBrush) {
  pDC->SelectClipRgn(pRgn);
  CRect rect;
  // The box comes back in logical units, as PatBlt expects, although the region itself is in
  // device units.
  pDC->GetClipBox(&rect);
  CBrush* pOld = pDC->SelectObject(pBrush);
  pDC->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
  pDC->SelectObject(pOld);
}
}  // namespace

// Moves a tracking frame by undoing the last one and drawing the new one. Pass no last rectangle
// for the first call, and no new one to erase at the end. The last rectangle, thickness and brush
// must be those of the previous call, or remnants stay on the screen.
void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast) {
  if (pBrush == NULL) pBrush = GetHalftoneBrush();
  // Must follow the line above, so that two missing brushes both become the halftone brush and
  // count as equal below.
  if (pBrushLast == NULL) pBrushLast = pBrush;
  // The caller's clipping is kept: everything below happens inside a saved state.
  int nSaved = ::SaveDC(m_hDC);
  CRgn rgnNew;
  if (lpRect != NULL) MakeFrameRgn(m_hDC, lpRect, size, rgnNew);
  else rgnNew.CreateRectRgn(0, 0, 0, 0);
  if (lpRectLast != NULL) {
    CRgn rgnLast;
    MakeFrameRgn(m_hDC, lpRectLast, sizeLast, rgnLast);
    // Handles are compared, not objects, so two wrappers of one GDI brush count as the same.
    if (pBrush->m_hObject == pBrushLast->m_hObject) {
      // Inverting the difference only keeps the common part steady (invariant 4).
      CRgn rgnUpdate;
      rgnUpdate.CreateRectRgn(0, 0, 0, 0);
      rgnUpdate.CombineRgn(&rgnLast, &rgnNew, RGN_XOR);
      InvertInRgn(this, &rgnUpdate, pBrush);
    } else {
      // With different patterns the common part does change, so the old frame is undone in full
      // with its own brush before the new one is drawn.
      InvertInRgn(this, &rgnLast, pBrushLast);
      InvertInRgn(this, &rgnNew, pBrush);
    }
  } else {
    InvertInRgn(this, &rgnNew, pBrush);
  }
  ::RestoreDC(m_hDC, nSaved);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent) {
  return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth,
                          nSrcHeight, clrTransparent);
}

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) { return ::TextOutA(m_hDC, x, y, lpszString, nCount); }

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount, LPINT lpDxWidths) {
  return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

CSize CDC::TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
                         int nTabOrigin) {
  LONG l = ::TabbedTextOutA(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin);
  // Width and height come packed in one value: 0x00100050 means 80 wide and 16 high.
  return CSize(LOWORD(l), HIWORD(l));
}

int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

// Measures with the attribute handle, whose font may differ from the output's; GetOutputTextExtent
// asks the output handle. Both answer 0,0 if GDI fails.
CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
  return size;
}

CSize CDC::GetOutputTextExtent(LPCSTR lpszString, int nCount) const {
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
  return size;
}

BOOL CDC::GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int), LPARAM lpData, int nCount, int x,
                     int y, int nWidth, int nHeight) {
  return ::GrayStringA(m_hDC, (HBRUSH)pBrush->GetSafeHandle(), (GRAYSTRINGPROC)lpfnOutput, lpData, nCount, x, y, nWidth,
                       nHeight);
}

int CDC::GetTextFace(CString& rString) const {
  // With no buffer GDI reports the length needed, including the final zero, which is the size the
  // second call gets.
  int nLen = ::GetTextFaceA(m_hAttribDC, 0, NULL);
  if (nLen <= 0) {
    rString.Empty();
    return 0;
  }
  int nRet = ::GetTextFaceA(m_hAttribDC, nLen, rString.GetBuffer(nLen));
  rString.ReleaseBuffer();
  return nRet;
}

int CDC::StartDoc(LPCSTR lpszDocName) {
  DOCINFOA di;
  // The zeroed fields leave the output file name NULL, so the job goes to the device of this DC.
  ZeroMemory(&di, sizeof(di));
  di.cbSize = sizeof(di);
  di.lpszDocName = lpszDocName;
  return ::StartDocA(m_hDC, &di);
}

// ---- paint, client and window DCs -------------------------------------------------------
CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) {
  // If this throws, the destructor below does not run, so EndPaint is not called for a BeginPaint
  // that failed.
  if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}

CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  // EndPaint has already given the DC back; detaching keeps the base destructor from deleting it.
  Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) {
  // With a NULL m_hWnd, GetDC answers the DC of the whole screen. The window handle is kept
  // because ReleaseDC needs the same one.
  if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) {
  if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}

// Detach supplies the handle and empties the object in one step, so the base destructor has
// nothing left to delete.
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

// Macros of this file end with it (the sources of a target are compiled together).
#undef AFX_SET_BOTH
#undef AFX_POINT_BOTH
#undef AFX_SIZE_BOTH
