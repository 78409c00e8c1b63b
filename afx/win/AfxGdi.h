// AfxGdi.h - drawing: device contexts (CDC and its paint, client, window forms) and the
// GDI objects (CGdiObject, CPen, CBrush, CFont, CBitmap, CRgn, CPalette).
//
// Design note
//   Each wrapper holds one handle. A wrapper made by Create... / Attach owns its handle
//   and releases it in its destructor; FromHandle gives a temporary wrapper of a handle
//   the caller does not own (AfxHandleMap.h), valid until the thread's next idle.
//   A CDC has two handles: m_hDC, where output goes, and m_hAttribDC, which answers
//   questions (text metrics, mapping, device caps). They are the same handle except in a
//   preview or metafile context, which overrides the virtual members.
//   Invariants:
//   1. A wrapper's destructor releases only a handle it owns (Create..., Attach, or the
//      DC constructors of CPaintDC/CClientDC/CWindowDC); Detach gives the handle away.
//   2. SelectObject returns the previously selected object as a temporary wrapper of its
//      handle, so it can be selected back. GDI objects are not entered in the permanent
//      map (a pen may be made on one thread and freed on another); device contexts are.
//   3. CFont::CreatePointFont(Indirect) takes tenths of a point and converts them to the
//      logical height of the given DC (or the screen) through LOGPIXELSY and the DC's
//      mapping mode.
//   4. DrawDragRect draws by inversion (PATINVERT): drawing the same frame twice restores
//      the screen; a moved frame redraws only the difference of the two frames.
//   5. m_bPrinting is TRUE only for a DC of a print or preview job.
#pragma once

#include <afx.h>
#include <commctrl.h>
#include "AfxTypes.h"

// Wrappers answer a NULL object pointer with a NULL handle (pBrush->GetSafeHandle() with
// no brush), a long-standing idiom of programs written for this framework. The layer is
// compiled with -fno-delete-null-pointer-checks so that the test stays.
inline bool _AfxIsNull(const void* p) { return p == nullptr; }

// Pointers and references to these three are used before their definitions. A method that needs
// the inside of an undefined class, such as CBrush::CreatePatternBrush with its CBitmap, therefore
// has its body outside this header.
class CWnd;
class CDC;
class CBitmap;

// ---------------------------------------------------------------------------------------
class CGdiObject : public CObject {
  // Creation by runtime class needs a default constructor, so the empty constructor below must
  // stay. The derived wrappers use DECLARE_DYNAMIC, which gives type information without creation
  // by name.
  DECLARE_DYNCREATE(CGdiObject)
public:
  // Public, so it can be assigned directly. Such an assignment bypasses Attach and drops the
  // handle held before without releasing it.
  HGDIOBJ m_hObject;

  // Construction is in two steps: an empty wrapper first, then a Create... or Attach call that
  // gives it a handle.
  CGdiObject() : m_hObject(NULL) {}
  ~CGdiObject() override;

  operator HGDIOBJ() const { return _AfxIsNull(this) ? NULL : m_hObject; }
  HGDIOBJ GetSafeHandle() const { return _AfxIsNull(this) ? NULL : m_hObject; }

  // The result is a CGdiObject pointer that the derived versions turn into their own type by
  // static_cast. Nothing is checked at run time, so the caller must pass a handle of the matching
  // kind.
  static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
  // Pointers obtained from FromHandle must not be used after this call; keep the raw handle if the
  // object is needed for longer.
  static void PASCAL DeleteTempMap();
  // The Create... functions built on this pass the result of the GDI call straight in and return
  // what Attach returns. When GDI fails, the argument is NULL.
  BOOL Attach(HGDIOBJ hObject);
  // After this the caller is responsible for the handle and has to delete it or hand it to another
  // wrapper.
  HGDIOBJ Detach();
  // GDI does not free a pen, brush or font properly while it is selected into a DC, so select the
  // previous object back first.
  BOOL DeleteObject();

  int GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectA(m_hObject, nCount, lpObject); }
  // The :: prefix is needed here and in the other thin wrappers: inside the class the plain name
  // finds the member itself, not the Win32 function.
  UINT GetObjectType() const { return (UINT)::GetObjectType(m_hObject); }
  // Stores the handle without Attach, because a stock object belongs to the system. Call it on an
  // empty wrapper, since a handle already held is overwritten and not deleted.
  BOOL CreateStockObject(int nIndex) { return (m_hObject = ::GetStockObject(nIndex)) != NULL; }
  // For a palette this makes the next RealizePalette map the entries to the system palette afresh.
  BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }
  // Compares handles, not contents: two pens created with the same style and colour differ, while
  // two wrappers of one handle, or two empty wrappers, are equal.
  BOOL operator==(const CGdiObject& obj) const { return obj.m_hObject == m_hObject; }
  BOOL operator!=(const CGdiObject& obj) const { return obj.m_hObject != m_hObject; }
};

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)
public:
  static CPen* PASCAL FromHandle(HPEN hPen) { return static_cast<CPen*>(CGdiObject::FromHandle(hPen)); }
  CPen() {}
  CPen(int nPenStyle, int nWidth, COLORREF crColor);
  // lpStyle must point to nStyleCount dash and gap lengths, and is meant for the PS_USERSTYLE
  // style. The defaults suit the other styles.
  CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = NULL);

  // The overloads differ in the third argument alone. Pass black as RGB(0, 0, 0), since a bare 0
  // converts equally well to a colour and to a null LOGBRUSH pointer.
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
  }
  BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = NULL) {
    return Attach(::ExtCreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle));
  }
  BOOL CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
  operator HPEN() const { return (HPEN)(_AfxIsNull(this) ? NULL : m_hObject); }
  // Returns the number of bytes stored, 0 on failure. It suits pens made by CreatePen; a pen from
  // ExtCreatePen is described by an EXTLOGPEN, see GetExtLogPen.
  int GetLogPen(LOGPEN* pLogPen) { return ::GetObjectA(m_hObject, sizeof(LOGPEN), pLogPen); }
  // The size passed has room for one style entry. For a user style with more entries, call
  // GetObject with a larger buffer.
  int GetExtLogPen(EXTLOGPEN* pLogPen) { return ::GetObjectA(m_hObject, sizeof(EXTLOGPEN), pLogPen); }
};

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
public:
  static CBrush* PASCAL FromHandle(HBRUSH hBrush) { return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush)); }
  CBrush() {}
  // Explicit because COLORREF is a plain integer type: otherwise any number would silently convert
  // to a brush.
  explicit CBrush(COLORREF crColor);
  CBrush(int nIndex, COLORREF crColor);  // hatched
  explicit CBrush(CBitmap* pBitmap);     // pattern

  BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
  BOOL CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
  BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
  // The pattern is a bitmap the caller keeps owning; GDI copies it into the brush, so deleting the
  // brush leaves the bitmap alone.
  BOOL CreatePatternBrush(CBitmap* pBitmap);
  // A packed DIB is the header and colour table followed directly by the pixel bits in one memory
  // block. nUsage tells whether the colour table holds RGB values or palette indices.
  BOOL CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage) {
    return Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage));
  }
  // The system colour brush is shared by the system; the wrapper must not delete it,
  // so it is held like a stock object.
  BOOL CreateSysColorBrush(int nIndex) { return (m_hObject = ::GetSysColorBrush(nIndex)) != NULL; }
  operator HBRUSH() const { return (HBRUSH)(_AfxIsNull(this) ? NULL : m_hObject); }
  int GetLogBrush(LOGBRUSH* pLogBrush) { return ::GetObjectA(m_hObject, sizeof(LOGBRUSH), pLogBrush); }
};

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
public:
  static CFont* PASCAL FromHandle(HFONT hFont) { return static_cast<CFont*>(CGdiObject::FromHandle(hFont)); }
  CFont() {}

  // lfHeight is taken in logical units as it stands, with no conversion from points. A negative
  // value asks for character height, a positive one for cell height.
  BOOL CreateFontIndirect(const LOGFONTA* lpLogFont) { return Attach(::CreateFontIndirectA(lpLogFont)); }
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                  BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                  BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                  BYTE nPitchAndFamily, LPCSTR lpszFacename) {
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                                nQuality, nPitchAndFamily, lpszFacename));
  }
  // Size in tenths of a point (invariant 3).
  BOOL CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC = NULL);
  // Here lfHeight is read as tenths of a point, not logical units. For 12 points it holds 120,
  // which at 96 dots per inch is 120 * 96 / 720 = 16 pixels, before the DC's mapping mode is taken
  // into account.
  BOOL CreatePointFontIndirect(const LOGFONTA* lpLogFont, CDC* pDC = NULL);
  operator HFONT() const { return (HFONT)(_AfxIsNull(this) ? NULL : m_hObject); }
  int GetLogFont(LOGFONTA* pLogFont) { return ::GetObjectA(m_hObject, sizeof(LOGFONTA), pLogFont); }
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
public:
  static CBitmap* PASCAL FromHandle(HBITMAP hBitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap)); }
  CBitmap() {}

  // From the current resource module.
  BOOL LoadBitmap(LPCSTR lpszResourceName);
  // MAKEINTRESOURCEA packs the number into a string pointer, so both forms go through the name
  // overload and look in the same module.
  BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }
  // The NULL instance asks for one of the system's predefined bitmaps, so the program's resource
  // module is not searched.
  BOOL LoadOEMBitmap(UINT nIDBitmap) { return Attach(::LoadBitmapA(NULL, MAKEINTRESOURCEA(nIDBitmap))); }
  BOOL LoadMappedBitmap(UINT nIDBitmap, UINT nFlags = 0, LPCOLORMAP lpColorMap = NULL, int nMapSize = 0);
  // lpBits holds rows padded to 16 bits: a monochrome row 10 pixels wide takes 2 bytes. With NULL
  // the bitmap is created but its contents are undefined.
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
  }
  BOOL CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }
  // Pass the window or screen DC here, not a fresh memory DC. A new memory DC holds a 1 by 1
  // monochrome bitmap, so a bitmap compatible with it would be monochrome too.
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
  BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);

  operator HBITMAP() const { return (HBITMAP)(_AfxIsNull(this) ? NULL : m_hObject); }
  int GetBitmap(BITMAP* pBitMap) { return ::GetObjectA(m_hObject, sizeof(BITMAP), pBitMap); }
  DWORD SetBitmapBits(DWORD dwCount, const void* lpBits) { return ::SetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits); }
  DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const { return ::GetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits); }
  // The dimension is a note kept with the bitmap in units of 0.1 mm. It changes neither the pixel
  // size nor the contents, and the value set before is returned.
  CSize SetBitmapDimension(int nWidth, int nHeight) {
    // VERIFY still evaluates its argument in release builds, where ASSERT would drop it; the call
    // itself must not disappear.
    SIZE size; VERIFY(::SetBitmapDimensionEx((HBITMAP)m_hObject, nWidth, nHeight, &size)); return size;
  }
  CSize GetBitmapDimension() const {
    SIZE size; VERIFY(::GetBitmapDimensionEx((HBITMAP)m_hObject, &size)); return size;
  }
};

class CPalette : public CGdiObject {
  DECLARE_DYNAMIC(CPalette)
public:
  static CPalette* PASCAL FromHandle(HPALETTE hPalette) { return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette)); }
  CPalette() {}

  BOOL CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
  BOOL CreateHalftonePalette(CDC* pDC);
  operator HPALETTE() const { return (HPALETTE)(_AfxIsNull(this) ? NULL : m_hObject); }
  int GetEntryCount() {
    // For a palette, GetObject stores just a 16-bit entry count. Starting from 0 makes a failed
    // call answer 0 entries instead of an undefined number.
    WORD nEntries = 0; ::GetObjectA(m_hObject, sizeof(WORD), &nEntries); return (int)nEntries;
  }
  // lpPaletteColors must have room for nNumEntries entries. With a NULL buffer GDI returns the
  // number of entries in the palette.
  UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const {
    return ::GetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
  }
  UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) {
    return ::SetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
  }
  // Changes just the entries created with the PC_RESERVED flag; others in the range keep their
  // colour. Pixels already on a palette display change without being redrawn.
  void AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) {
    ::AnimatePalette((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
  }
  UINT GetNearestPaletteIndex(COLORREF crColor) const { return ::GetNearestPaletteIndex((HPALETTE)m_hObject, crColor); }
  // Entries added by growing are black until SetPaletteEntries fills them; shrinking leaves the
  // remaining entries unchanged.
  BOOL ResizePalette(UINT nNumEntries) { return ::ResizePalette((HPALETTE)m_hObject, nNumEntries); }
};

class CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)
public:
  static CRgn* PASCAL FromHandle(HRGN hRgn) { return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn)); }
  CRgn() {}
  operator HRGN() const { return (HRGN)(_AfxIsNull(this) ? NULL : m_hObject); }

  // The right and bottom edges are outside the region: CreateRectRgn(0, 0, 10, 10) contains the
  // points 0 to 9 in both directions.
  BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
  BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
  BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
  BOOL CreateEllipticRgnIndirect(LPCRECT lpRect) { return Attach(::CreateEllipticRgnIndirect(lpRect)); }
  // nMode, ALTERNATE or WINDING, decides whether areas enclosed more than once by a self-crossing
  // outline are inside.
  BOOL CreatePolygonRgn(LPPOINT lpPoints, int nCount, int nMode) {
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
  }
  // lpPolyCounts has nCount entries and lpPoints holds the points of the polygons one after
  // another. Counts of 3 and 4 with nCount 2 read 7 points.
  BOOL CreatePolyPolygonRgn(LPPOINT lpPoints, LPINT lpPolyCounts, int nCount, int nPolyFillMode) {
    return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
  }
  // x3 and y3 are the width and height of the ellipse that rounds the corners, not a third point.
  BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
  }
  // The DC must hold a finished path, so call it after CDC::EndPath.
  BOOL CreateFromPath(CDC* pDC);
  // nCount is the size of pRgnData in bytes, not a number of rectangles. A NULL lpXForm means that
  // the data is used untransformed.
  BOOL CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData) {
    return Attach(::ExtCreateRegion(lpXForm, nCount, pRgnData));
  }

  // Reshapes the existing region in place, so the wrapper must already hold one. This avoids
  // creating a new handle for each change.
  void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2); }
  void SetRectRgn(LPCRECT lpRect) { ::SetRectRgn((HRGN)m_hObject, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  // The result replaces the contents of this object's region, which must already exist, for
  // example as an empty rectangle. Either source may be this same object. The return value is the
  // kind of region, with ERROR (0) on failure and NULLREGION for an empty result.
  int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgn1->GetSafeHandle(), (HRGN)pRgn2->GetSafeHandle(), nCombineMode);
  }
  // The destination must already have a region handle here as well. RGN_COPY uses just the first
  // source, hence the NULL second one.
  int CopyRgn(const CRgn* pRgnSrc) { return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgnSrc->GetSafeHandle(), NULL, RGN_COPY); }
  BOOL EqualRgn(const CRgn* pRgn) const { return ::EqualRgn((HRGN)m_hObject, (HRGN)pRgn->GetSafeHandle()); }
  int OffsetRgn(int x, int y) { return ::OffsetRgn((HRGN)m_hObject, x, y); }
  int OffsetRgn(POINT point) { return ::OffsetRgn((HRGN)m_hObject, point.x, point.y); }
  int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox((HRGN)m_hObject, lpRect); }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
  BOOL PtInRegion(POINT point) const { return ::PtInRegion((HRGN)m_hObject, point.x, point.y); }
  BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion((HRGN)m_hObject, lpRect); }
  // The argument order differs from Win32, where the byte count comes before the buffer. With a
  // NULL buffer the return value is the size needed, so callers normally call it twice.
  int GetRegionData(LPRGNDATA lpRgnData, int nCount) const {
    return (int)::GetRegionData((HRGN)m_hObject, nCount, lpRgnData);
  }
};

// ---------------------------------------------------------------------------------------
class CDC : public CObject {
  DECLARE_DYNCREATE(CDC)
public:
  HDC m_hDC;         // output
  HDC m_hAttribDC;   // queries and attributes
  BOOL m_bPrinting;  // invariant 5

  CDC();
  ~CDC() override;

  // Converts to the output handle. Code that passes a CDC to a Win32 query through this conversion
  // therefore bypasses m_hAttribDC.
  operator HDC() const { return _AfxIsNull(this) ? NULL : m_hDC; }
  HDC GetSafeHdc() const { return _AfxIsNull(this) ? NULL : m_hDC; }
  CWnd* GetWindow() const;

  static CDC* PASCAL FromHandle(HDC hDC);
  static void PASCAL DeleteTempMap();
  BOOL Attach(HDC hDC);
  HDC Detach();
  // These four change one handle at a time, which is how output and queries come to refer to
  // different devices. They are virtual so that a derived context can take part in the change.
  virtual void SetAttribDC(HDC hDC);
  virtual void SetOutputDC(HDC hDC);
  virtual void ReleaseAttribDC();
  virtual void ReleaseOutputDC();
  BOOL IsPrinting() const { return m_bPrinting; }

  BOOL CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData);
  // An information context answers queries about a device but cannot be drawn on; it is cheaper
  // than a full DC for measuring.
  BOOL CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData);
  // A new memory DC has a drawing surface of a single monochrome pixel. Select a bitmap into it
  // before drawing, and select the old one back before either is deleted.
  BOOL CreateCompatibleDC(CDC* pDC);
  // For contexts made by CreateDC, CreateIC or CreateCompatibleDC. A DC obtained from a window has
  // to go back through ReleaseDC instead.
  BOOL DeleteDC();

  // ---- state
  virtual int SaveDC();
  // Takes a value returned by SaveDC, or a negative number relative to the current state, with -1
  // for the latest save. States saved after the restored one are discarded.
  virtual BOOL RestoreDC(int nSavedDC);
  // Reads the attribute device, so in a context with two handles layout is computed for that
  // device even while output goes elsewhere.
  int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }
  CPoint GetBrushOrg() const { POINT pt; VERIFY(::GetBrushOrgEx(m_hDC, &pt)); return pt; }
  // Returns the previous origin. Pattern brushes are aligned to this point, so neighbouring areas
  // must use matching origins or the pattern shows a seam.
  CPoint SetBrushOrg(int x, int y) { POINT pt; VERIFY(::SetBrushOrgEx(m_hDC, x, y, &pt)); return pt; }
  CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
  int EnumObjects(int nObjectType, GOBJENUMPROC lpfn, LPARAM lpData) {
    return ::EnumObjects(m_hAttribDC, nObjectType, lpfn, lpData);
  }

  // ---- selection (invariant 2)
  CPen* GetCurrentPen() const { return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)); }
  // These return temporary wrappers made by FromHandle: do not delete them or keep them beyond the
  // current message.
  CBrush* GetCurrentBrush() const { return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
  CPalette* GetCurrentPalette() const { return CPalette::FromHandle((HPALETTE)::GetCurrentObject(m_hDC, OBJ_PAL)); }
  CFont* GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }
  CBitmap* GetCurrentBitmap() const { return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP)); }
  virtual CGdiObject* SelectStockObject(int nIndex);
  // GDI returns the previous object of the same kind, which is what makes the cast to CPen valid.
  // Keep the result and select it back before the new pen is destroyed.
  CPen* SelectObject(CPen* pPen) { return static_cast<CPen*>(SelectGdiObject(m_hDC, m_hAttribDC, pPen->GetSafeHandle())); }
  CBrush* SelectObject(CBrush* pBrush) { return static_cast<CBrush*>(SelectGdiObject(m_hDC, m_hAttribDC, pBrush->GetSafeHandle())); }
  // Virtual, unlike the pen and brush overloads, because a context that measures on one device and
  // draws on another may need a different font for each.
  virtual CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap) { return static_cast<CBitmap*>(SelectGdiObject(m_hDC, m_hAttribDC, pBitmap->GetSafeHandle())); }
  int SelectObject(CRgn* pRgn);  // a region selects the clip region; returns its type
  // Not meant for regions: for those GDI returns a region type instead of a handle, which cannot
  // be wrapped. The CRgn overload handles that case.
  CGdiObject* SelectObject(CGdiObject* pObject) { return SelectGdiObject(m_hDC, m_hAttribDC, pObject->GetSafeHandle()); }
  // Works on raw handles, so the previous object comes back as a handle and not as a temporary
  // wrapper.
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  // GDI does not accept palettes in SelectObject, hence a function of its own. Call RealizePalette
  // afterwards; until then the selected colours are not mapped to the display.
  CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
  UINT RealizePalette() { return ::RealizePalette(m_hDC); }
  void UpdateColors() { ::UpdateColors(m_hDC); }
  COLORREF GetNearestColor(COLORREF crColor) const { return ::GetNearestColor(m_hAttribDC, crColor); }

  // ---- attributes
  COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
  // The getters of this group ask m_hAttribDC. A value set through Win32 on m_hDC alone is not
  // seen here when the two handles differ.
  int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
  int GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
  int GetROP2() const { return ::GetROP2(m_hAttribDC); }
  int GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
  virtual COLORREF SetBkColor(COLORREF crColor);
  int SetBkMode(int nBkMode);
  int SetPolyFillMode(int nPolyFillMode);
  int SetROP2(int nDrawMode);
  int SetStretchBltMode(int nStretchMode);
  virtual COLORREF SetTextColor(COLORREF crColor);
  int SetArcDirection(int nArcDirection);
  int GetArcDirection() const { return ::GetArcDirection(m_hAttribDC); }

  // ---- mapping
  int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
  CPoint GetViewportOrg() const { POINT pt; VERIFY(::GetViewportOrgEx(m_hAttribDC, &pt)); return pt; }
  virtual int SetMapMode(int nMapMode);
  virtual CPoint SetViewportOrg(int x, int y);
  // The POINT and SIZE forms forward to the virtual one, so a derived class overrides a single
  // function. An override hides the other overloads of the same name unless it brings them in with
  // a using declaration.
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
  CSize GetViewportExt() const { SIZE s; VERIFY(::GetViewportExtEx(m_hAttribDC, &s)); return s; }
  virtual CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
  // Multiplies the extent by num and divides by denom: an extent of 100 with 3 and 2 becomes 150.
  // The denominators must not be 0.
  virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
  CPoint GetWindowOrg() const { POINT pt; VERIFY(::GetWindowOrgEx(m_hAttribDC, &pt)); return pt; }
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
  CPoint OffsetWindowOrg(int nWidth, int nHeight);
  CSize GetWindowExt() const { SIZE s; VERIFY(::GetWindowExtEx(m_hAttribDC, &s)); return s; }
  // Extents take effect in MM_ISOTROPIC and MM_ANISOTROPIC; the other modes fix them. In
  // MM_ISOTROPIC set the window extent before the viewport extent, because GDI adjusts the latter
  // to keep the axes equal.
  virtual CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
  virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
  void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { VERIFY(::DPtoLP(m_hAttribDC, lpPoints, nCount)); }
  // A RECT has the layout of two POINTs, left/top and right/bottom, so it converts as an array of
  // two. Where the y axis points up, the result has bottom below top in value and may need
  // normalizing.
  void DPtoLP(LPRECT lpRect) const { VERIFY(::DPtoLP(m_hAttribDC, (LPPOINT)lpRect, 2)); }
  // A SIZE is a distance, not a position, hence an overload of its own: the origins that shift a
  // point have no meaning for it.
  void DPtoLP(LPSIZE lpSize) const;
  void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { VERIFY(::LPtoDP(m_hAttribDC, lpPoints, nCount)); }
  void LPtoDP(LPRECT lpRect) const { VERIFY(::LPtoDP(m_hAttribDC, (LPPOINT)lpRect, 2)); }
  void LPtoDP(LPSIZE lpSize) const;
  // HIMETRIC units are 0.01 mm, 2540 to the inch, so 96 pixels on a 96 dpi device correspond to
  // 2540 units.
  void DPtoHIMETRIC(LPSIZE lpSize) const;
  void HIMETRICtoDP(LPSIZE lpSize) const;

  // ---- regions and clipping
  BOOL FillRgn(CRgn* pRgn, CBrush* pBrush) { return ::FillRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), (HBRUSH)pBrush->GetSafeHandle()); }
  // nWidth and nHeight are the thickness of the vertical and horizontal strokes, not the size of
  // the region.
  BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
    return ::FrameRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), (HBRUSH)pBrush->GetSafeHandle(), nWidth, nHeight);
  }
  BOOL InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, (HRGN)pRgn->GetSafeHandle()); }
  BOOL PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, (HRGN)pRgn->GetSafeHandle()); }
  // The box comes back in logical units and the return value is the kind of region; NULLREGION
  // means that nothing can be drawn and painting can be skipped.
  virtual int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
  virtual BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
  virtual BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }
  // The clip region is given in device units and is not affected by the mapping mode. GDI copies
  // it, so the CRgn may be deleted afterwards.
  int SelectClipRgn(CRgn* pRgn);
  int SelectClipRgn(CRgn* pRgn, int nMode);
  int ExcludeClipRect(int x1, int y1, int x2, int y2);
  int ExcludeClipRect(LPCRECT lpRect) { return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  int ExcludeUpdateRgn(CWnd* pWnd);
  int IntersectClipRect(int x1, int y1, int x2, int y2);
  int IntersectClipRect(LPCRECT lpRect) { return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  int OffsetClipRgn(int x, int y);
  int OffsetClipRgn(SIZE size) { return OffsetClipRgn(size.cx, size.cy); }

  // ---- lines and shapes
  CPoint GetCurrentPosition() const { POINT pt; VERIFY(::GetCurrentPositionEx(m_hAttribDC, &pt)); return pt; }
  // GetCurrentPosition asks m_hAttribDC, so its answer is right only if a move reaches that handle
  // as well as the output.
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  // The end point itself is not drawn, so that joined segments do not paint a shared pixel twice.
  // This matters with an inverting ROP2 mode.
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  // The first four values bound the ellipse; the last two pairs set the start and end directions
  // from its centre and need not lie on the curve. The arc direction of the DC decides which way
  // it runs.
  BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) { return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
  BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd) {
    return ::Arc(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
  }
  BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) { return ::ArcTo(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
  BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
  BOOL PolylineTo(const POINT* lpPoints, int nCount) { return ::PolylineTo(m_hDC, lpPoints, nCount); }
  // lpPolyPoints holds nCount lengths whose sum is the number of points read. The counts are DWORD
  // here but INT in PolyPolygon.
  BOOL PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount) {
    return ::PolyPolyline(m_hDC, lpPoints, lpPolyPoints, nCount);
  }
  // The first curve takes 4 points and each further one 3, so nCount is 4, 7, 10 and so on.
  // PolyBezierTo starts at the current position and takes multiples of 3.
  BOOL PolyBezier(const POINT* lpPoints, int nCount) { return ::PolyBezier(m_hDC, lpPoints, nCount); }
  BOOL PolyBezierTo(const POINT* lpPoints, int nCount) { return ::PolyBezierTo(m_hDC, lpPoints, nCount); }
  BOOL AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle) {
    return ::AngleArc(m_hDC, x, y, nRadius, fStartAngle, fSweepAngle);
  }

  // The right and bottom edges are not filled, so rectangles that share an edge do not overlap.
  void FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle()); }
  void FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle()); }
  void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
  BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
  BOOL DrawIcon(POINT point, HICON hIcon) { return ::DrawIcon(m_hDC, point.x, point.y, hIcon); }
  // The overload supplies the DST_ type, so nFlags should carry just the DSS_ state. The brush
  // matters for DSS_MONO; a NULL pBrush becomes a NULL handle.
  BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush = NULL) {
    return ::DrawStateA(m_hDC, (HBRUSH)pBrush->GetSafeHandle(), NULL, (LPARAM)hIcon, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_ICON);
  }
  BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = NULL) {
    return ::DrawStateA(m_hDC, hBrush, NULL, (LPARAM)hBitmap, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_BITMAP);
  }
  // With nTextLen 0 the system measures the string itself, which must then be zero-terminated.
  // bPrefixText makes an ampersand underline the next character.
  BOOL DrawState(CPoint pt, CSize size, LPCSTR lpszText, UINT nFlags, BOOL bPrefixText = TRUE, int nTextLen = 0, HBRUSH hBrush = NULL) {
    return ::DrawStateA(m_hDC, hBrush, NULL, (LPARAM)lpszText, (WPARAM)nTextLen, pt.x, pt.y, size.cx, size.cy,
                        nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
  }
  BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) { return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
  // Drawn by XOR: a second call with the same rectangle removes the frame, so the calls must be
  // paired.
  void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
  BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
  BOOL Ellipse(LPCRECT lpRect) { return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) { return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
  BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
  BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount) {
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
  }
  BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
  BOOL Rectangle(LPCRECT lpRect) { return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
  BOOL RoundRect(LPCRECT lpRect, POINT point) {
    return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
  }
  // lpRect is not const because the BF_ADJUST flag makes the system shrink it to the area inside
  // the edges.
  BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
  BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) { return ::DrawFrameControl(m_hDC, lpRect, nType, nState); }

  // Helpers of the framework without a single Win32 counterpart.
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  // Takes width and height, not a right and bottom edge: (10, 10, 5, 5) covers the same area as
  // the rectangle 10, 10, 15, 15.
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
  // Inverted frame of thickness size around lpRect, erasing the frame drawn at
  // lpRectLast (invariant 4). NULL brushes mean the halftone brush.
  void DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast,
                    CBrush* pBrush = NULL, CBrush* pBrushLast = NULL);
  // The 50% grey checker pattern brush, shared by the module.
  static CBrush* PASCAL GetHalftoneBrush();

  // ---- bitmaps and pixels
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }
  // A NULL pSrcDC gives a NULL source handle, which is valid for raster operations that use no
  // source, such as PATCOPY.
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop);
  }
  // If the source and destination extents differ in sign, the image is mirrored along that axis.
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                  int nSrcWidth, int nSrcHeight, DWORD dwRop) {
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
  }
  BOOL MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
               CBitmap& maskBitmap, int xMask, int yMask, DWORD dwRop) {
    // The mask is a reference, so it is required, and must be a monochrome bitmap. dwRop combines
    // two operations, normally through MAKEROP4: one for mask bits of 1 and one for 0.
    return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, (HBITMAP)maskBitmap.m_hObject, xMask, yMask, dwRop);
  }
  BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                      int nSrcWidth, int nSrcHeight, UINT clrTransparent);
  // Returns CLR_INVALID for a point outside the clipping region, so test for that before using the
  // colour.
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT point) const { return ::GetPixel(m_hDC, point.x, point.y); }
  COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
  COLORREF SetPixel(POINT point, COLORREF crColor) { return ::SetPixel(m_hDC, point.x, point.y, crColor); }
  // Does not report the colour actually set, which spares reading it back; prefer it in loops that
  // ignore the result.
  BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
  // Fills outward until it meets crColor, which is the border colour. ExtFloodFill with
  // FLOODFILLSURFACE instead fills the area that has crColor.
  BOOL FloodFill(int x, int y, COLORREF crColor) { return ::FloodFill(m_hDC, x, y, crColor); }
  BOOL ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType) { return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType); }

  // ---- text
  virtual BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount);
  BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, (LPCSTR)str, str.GetLength()); }
  virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount, LPINT lpDxWidths);
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths) {
    return ExtTextOut(x, y, nOptions, lpRect, (LPCSTR)str, (UINT)str.GetLength(), lpDxWidths);
  }
  virtual CSize TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions,
                              LPINT lpnTabStopPositions, int nTabOrigin);
  // With DT_CALCRECT nothing is drawn and lpRect is enlarged to fit the text, which is why the
  // rectangle is not const.
  virtual int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat) { return DrawText((LPCSTR)str, str.GetLength(), lpRect, nFormat); }
  // The string is not const because DT_MODIFYSTRING writes the shortened text back; leave room for
  // four extra characters. The call goes directly to m_hDC and does not pass through an overridden
  // DrawText.
  int DrawTextEx(LPSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams) {
    return ::DrawTextExA(m_hDC, lpszString, nCount, lpRect, nFormat, lpDTParams);
  }
  CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const { return GetTextExtent((LPCSTR)str, str.GetLength()); }
  CSize GetOutputTextExtent(LPCSTR lpszString, int nCount) const;
  CSize GetOutputTextExtent(const CString& str) const { return GetOutputTextExtent((LPCSTR)str, str.GetLength()); }
  CSize GetTabbedTextExtent(LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const {
    // The result packs the height in the high word and the width in the low word: 0x00100050 is 80
    // wide and 16 high. A width above 65535 does not fit.
    DWORD dw = ::GetTabbedTextExtentA(m_hAttribDC, lpszString, nCount, nTabPositions, lpnTabStopPositions);
    return CSize(LOWORD(dw), HIWORD(dw));
  }
  virtual BOOL GrayString(CBrush* pBrush, BOOL (CALLBACK* lpfnOutput)(HDC, LPARAM, int), LPARAM lpData,
                          int nCount, int x, int y, int nWidth, int nHeight);
  UINT GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
  UINT SetTextAlign(UINT nFlags);
  // nCount is the buffer size including the terminating zero; a longer name is cut.
  int GetTextFace(int nCount, LPSTR lpszFacename) const { return ::GetTextFaceA(m_hAttribDC, nCount, lpszFacename); }
  int GetTextFace(CString& rString) const;
  BOOL GetTextMetrics(LPTEXTMETRICA lpMetrics) const { return ::GetTextMetricsA(m_hAttribDC, lpMetrics); }
  // Measures the font in the output handle, where GetTextMetrics uses the attribute handle. The
  // two answers differ just when the handles do.
  BOOL GetOutputTextMetrics(LPTEXTMETRICA lpMetrics) const { return ::GetTextMetricsA(m_hDC, lpMetrics); }
  int SetTextJustification(int nBreakExtra, int nBreakCount);
  int GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hAttribDC); }
  int SetTextCharacterExtra(int nCharExtra);
  // lpBuffer needs nLastChar - nFirstChar + 1 integers, for example 26 for 'A' to 'Z'.
  BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const {
    return ::GetCharWidthA(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
  }
  // With a NULL lpData and a cbData of 0 the return value is the size of the table; GDI_ERROR
  // signals failure, so 0 is not the error value.
  DWORD GetFontData(DWORD dwTable, DWORD dwOffset, LPVOID lpData, DWORD cbData) const {
    return ::GetFontData(m_hAttribDC, dwTable, dwOffset, lpData, cbData);
  }

  // ---- scrolling
  BOOL ScrollDC(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* pRgnUpdate, LPRECT lpRectUpdate) {
    // pRgnUpdate may be NULL when the uncovered area is not wanted. Otherwise it must already hold
    // a region, whose contents are replaced.
    return ::ScrollDC(m_hDC, dx, dy, lpRectScroll, lpRectClip, (HRGN)pRgnUpdate->GetSafeHandle(), lpRectUpdate);
  }

  // ---- printing (the print job itself is driven by the printing framework)
  int StartDoc(LPDOCINFOA lpDocInfo) { return ::StartDocA(m_hDC, lpDocInfo); }
  int StartDoc(LPCSTR lpszDocName);
  // Pages come between StartDoc and EndDoc, and drawing comes between StartPage and EndPage. A
  // result of 0 or less means failure, so the caller must check before it draws the page.
  int StartPage() { return ::StartPage(m_hDC); }
  int EndPage() { return ::EndPage(m_hDC); }
  // Install it before StartDoc. GDI calls the function while printing, and a FALSE return cancels
  // the job.
  int SetAbortProc(BOOL (CALLBACK* lpfn)(HDC, int)) { return ::SetAbortProc(m_hDC, (ABORTPROC)lpfn); }
  // Ends the job in place of EndDoc; do not call both for the same job.
  int AbortDoc() { return ::AbortDoc(m_hDC); }
  int EndDoc() { return ::EndDoc(m_hDC); }
  virtual int Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData) {
    return ::Escape(m_hDC, nEscape, nCount, lpszInData, lpOutData);
  }

  // ---- paths
  BOOL AbortPath() { return ::AbortPath(m_hDC); }
  // Drawing calls up to EndPath are recorded and not painted. An earlier path in the DC is
  // discarded.
  BOOL BeginPath() { return ::BeginPath(m_hDC); }
  BOOL CloseFigure() { return ::CloseFigure(m_hDC); }
  BOOL EndPath() { return ::EndPath(m_hDC); }
  // Closes open figures and uses the path up, so a StrokePath afterwards finds nothing. Call
  // StrokeAndFillPath to get both outline and interior.
  BOOL FillPath() { return ::FillPath(m_hDC); }
  BOOL FlattenPath() { return ::FlattenPath(m_hDC); }
  BOOL StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
  BOOL StrokePath() { return ::StrokePath(m_hDC); }
  // Replaces the path by the outline that the current pen would paint, so the pen must be selected
  // beforehand and be wider than one device unit.
  BOOL WidenPath() { return ::WidenPath(m_hDC); }
  // The finished path becomes part of the clipping region as nMode says, and is used up by the
  // call.
  BOOL SelectClipPath(int nMode) { return ::SelectClipPath(m_hDC, nMode); }
  // f starts at 0 so that a failed call in a release build gives 0 and not an undefined value.
  float GetMiterLimit() const { float f = 0; VERIFY(::GetMiterLimit(m_hDC, &f)); return f; }
  // The NULL says that the previous limit is not wanted; read it with GetMiterLimit first if it
  // has to be restored.
  BOOL SetMiterLimit(float fMiterLimit) { return ::SetMiterLimit(m_hDC, fMiterLimit, NULL); }

protected:
  // Selects hObject into both handles and returns the previous object of the output DC.
  static CGdiObject* PASCAL SelectGdiObject(HDC hDC, HDC hAttribDC, HGDIOBJ h);
};

// Paints in response to WM_PAINT: BeginPaint in the constructor, EndPaint in the
// destructor.
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
public:
  // Create it just while handling WM_PAINT, once per message. BeginPaint marks the window as
  // valid; without it the system keeps sending WM_PAINT.
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;
  // rcPaint in here is the rectangle that needs painting, and fErase tells whether the background
  // is still to be erased. EndPaint takes the same structure, so leave it unchanged.
  PAINTSTRUCT m_ps;
protected:
  // EndPaint needs the window that BeginPaint was given, so its handle is kept for the destructor.
  HWND m_hWnd;
};

// The client area of a window (GetDC / ReleaseDC).
class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
public:
  // Normally a local variable: the DC is held until the destructor runs and should be given back
  // within the same message, on the thread that obtained it.
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;
protected:
  HWND m_hWnd;
};

// The whole window including the non-client area (GetWindowDC / ReleaseDC).
class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)
public:
  // The origin is the top left corner of the whole window, so client coordinates do not apply
  // without an offset for the caption and border.
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;
protected:
  // ReleaseDC takes the window as well as the DC, which is why the handle is stored next to m_hDC.
  HWND m_hWnd;
};
