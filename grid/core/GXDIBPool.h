// GXDIBPool.h - bitmaps named in cell texts ("#BMP(130)", "#BMP(\"LOGO\")"): the per-thread
// pool of device-independent bitmaps loaded from the resources, and their drawing.
//
// Design note
//   A reference names a resource id (key "#" and the id) or a quoted resource name (key:
//   the name); the prefix is compared without regard to case. The pool loads a bitmap on
//   its first reference and keeps it, a missing one as missing, until the thread ends.
//   Invariants:
//   1. "#BMP(0)", a non-numeric id and an unterminated quoted name are no references.
//   2. GXDrawDIB reads the bits only inside the block's size: a packed DIB whose header,
//      colour table or bits do not fit its block is not drawn.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxwin.h>

class CGXDIB {
public:
  CGXDIB() {}
  ~CGXDIB() { Free(); }
  CGXDIB(const CGXDIB&) = delete;
  CGXDIB& operator=(const CGXDIB&) = delete;
  BOOL Attach(HGLOBAL hDib);
  HGLOBAL Detach() { HGLOBAL h = m_hDib; m_hDib = NULL; return h; }
  void Free();

  HGLOBAL m_hDib = NULL;
  int m_nColors = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
};

class CGXDIBPool : public CObject {
public:
  static const char szPrefix[];  // "#BMP("

  ~CGXDIBPool() override { FreeAll(); }
  virtual HGLOBAL LookupBitmap(LPCSTR pszText);
  // The resource id (as a MAKEINTRESOURCE pointer) or the name of a reference, or NULL.
  virtual LPCSTR ParseBitmapRef(LPCSTR pszText, CString& sKey, CString& sName);
  virtual HGLOBAL LoadBitmapResource(LPCSTR pszResource);
  virtual void FormatNamedRef(UINT nNumber, CString& s);
  virtual void FormatIdRef(UINT nId, CString& s);
  void FreeAll();

  CMapStringToPtr m_map;  // key -> HGLOBAL (NULL: the resource is missing)
};

CGXDIBPool* AFXAPI GXGetDIBPool();
int AFXAPI GXDIBNumColors(const BITMAPINFOHEADER* pbi);
HGLOBAL AFXAPI GXLoadDIBResource(HINSTANCE hInst, LPCSTR pszResource);
// Draws a packed DIB into a rectangle: placement 0 natural size, 1 stretched, 2 scaled to
// fit; the flags place it (1 centred, 2 right; 4 centred, 8 bottom).
void AFXAPI GXDrawDIB(CDC* pDC, HGLOBAL hDib, const CRect& rect, int nPlacement, UINT nFlags, const CRect* pSrc);
