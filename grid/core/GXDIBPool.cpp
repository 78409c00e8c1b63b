/*
 * Turns a bitmap reference in a text into a packed DIB and draws such a DIB into a rectangle.
 * LookupBitmap has the text parsed into a key and a resource name, answers from the map when it
 * knows the key, and otherwise copies the resource into a global block. The handle it returns
 * stays the pool's, so a caller must not free it. GXDrawDIB checks the header and the sizes
 * against the block before it hands the bits to GDI.
 */
#include "GXDIBPool.h"

#include <algorithm>
#include <memory>
#include <cstring>

const char CGXDIBPool::szPrefix[] = "#BMP(";

// ---- CGXDIB

int AFXAPI GXDIBNumColors(const BITMAPINFOHEADER* pbi) {
  // A stated colour count wins over the bit depth: an 8-bit bitmap with biClrUsed 16 has 16 table
  // entries, one with 0 has 256. GXDrawDIB relies on this to find the first pixel behind the
  // table.
  if (pbi->biClrUsed != 0) return (int)pbi->biClrUsed;
  switch (pbi->biBitCount) {
  case 1: return 2;
  case 4: return 16;
  case 8: return 256;
  default: return 0;
  }
}

// The object owns the block only after TRUE; on FALSE the caller still has to free it, while the
// block held before is gone either way. m_nHeight keeps its sign, negative for a top-down bitmap.
BOOL CGXDIB::Attach(HGLOBAL hDib) {
  Free();
  if (hDib == NULL) return FALSE;
  const BITMAPINFOHEADER* pbi = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(hDib));
  if (pbi == NULL) return FALSE;
  m_hDib = hDib;
  m_nColors = GXDIBNumColors(pbi);
  m_nWidth = pbi->biWidth;
  m_nHeight = pbi->biHeight;
  ::GlobalUnlock(hDib);
  return TRUE;
}

void CGXDIB::Free() {
  if (m_hDib != NULL) ::GlobalFree(m_hDib);
  m_hDib = NULL;
}

// ---- pool

namespace {
struct GXDIBState {
  std::unique_ptr<CGXDIBPool> pool;
};
thread_local GXDIBState t_dibState;
}  // namespace

CGXDIBPool* AFXAPI GXGetDIBPool() {
  if (!t_dibState.pool) t_dibState.pool.reset(new CGXDIBPool);
  return t_dibState.pool.get();
}

LPCSTR CGXDIBPool::ParseBitmapRef(LPCSTR pszText, CString& sKey, CString& sName) {
  const size_t nPrefix = sizeof(szPrefix) - 1;
  if (pszText == NULL || _strnicmp(pszText, szPrefix, nPrefix) != 0) return NULL;
  LPCSTR p = pszText + nPrefix;
  LPCSTR pQuote = strchr(pszText, '"');
  if (pQuote == NULL) {
    // atoi stops at the first character that is no digit, so "130)" gives 130 and a word gives 0,
    // which is refused. The upper bound keeps the id within the 16 bits MAKEINTRESOURCE can carry.
    const int nId = atoi(p);
    if (nId <= 0 || nId > 0xFFFF) return NULL;
    sKey.Format("#%u", (unsigned)nId);
    return MAKEINTRESOURCEA((WORD)nId);
  }
  LPCSTR pEnd = strchr(pQuote + 1, '"');
  if (pEnd == NULL || pEnd == pQuote + 1) return NULL;
  sName = CString(pQuote + 1, (int)(pEnd - pQuote - 1));
  sKey = sName;
  // The pointer lies in sName's buffer, so the caller's string must outlive its use.
  return sName;
}

HGLOBAL CGXDIBPool::LoadBitmapResource(LPCSTR pszResource) {
  HGLOBAL h = GXLoadDIBResource(AfxGetResourceHandle(), pszResource);
  if (h == NULL) h = GXLoadDIBResource(AfxGetInstanceHandle(), pszResource);
  return h;
}

HGLOBAL CGXDIBPool::LookupBitmap(LPCSTR pszText) {
  CString sKey, sName;
  LPCSTR pszRes = ParseBitmapRef(pszText, sKey, sName);
  if (pszRes == NULL) return NULL;
  void* p = NULL;
  // A key that maps to NULL also ends here: a resource once found missing is not searched for
  // again.
  if (m_map.Lookup(sKey, p)) return static_cast<HGLOBAL>(p);
  HGLOBAL h = LoadBitmapResource(pszRes);
  m_map.SetAt(sKey, h);
  return h;
}

void CGXDIBPool::FormatNamedRef(UINT nNumber, CString& s) { s.Format("%s%c%u%c)", szPrefix, '"', nNumber, '"'); }
void CGXDIBPool::FormatIdRef(UINT nId, CString& s) { s.Format("%s%u)", szPrefix, nId); }

void CGXDIBPool::FreeAll() {
  for (POSITION pos = m_map.GetStartPosition(); pos != NULL;) {
    CString sKey;
    void* p;
    m_map.GetNextAssoc(pos, sKey, p);
    if (p != NULL) ::GlobalFree(static_cast<HGLOBAL>(p));
  }
  m_map.RemoveAll();
}

HGLOBAL AFXAPI GXLoadDIBResource(HINSTANCE hInst, LPCSTR pszResource) {
  HRSRC hRes = ::FindResourceA(hInst, pszResource, (LPCSTR)RT_BITMAP);
  if (hRes == NULL) return NULL;
  HGLOBAL hData = ::LoadResource(hInst, hRes);
  const DWORD nSize = ::SizeofResource(hInst, hRes);
  const void* pData = hData != NULL ? ::LockResource(hData) : NULL;
  if (pData == NULL || nSize == 0) return NULL;
  // Resource memory belongs to the module and must not go to GlobalFree, so the pool gets a copy
  // of its own.
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nSize);
  if (h == NULL) return NULL;
  memcpy(::GlobalLock(h), pData, nSize);
  ::GlobalUnlock(h);
  return h;
}

// ---- drawing

namespace {

// Places a source extent in a target extent by the flags of one direction.
void Place(int nSrc, int nDst, int nDstOrg, BOOL bCenter, BOOL bFar, int& nOrg, int& nLen) {
  // A source of 20 in a target of 50 at 10 keeps length 20 and starts at 25 when centred, at 40
  // when placed far. A source of 80 is cut to 50 and starts at 10 whatever the flags say.
  nLen = std::min(nSrc, nDst);
  nOrg = nDstOrg;
  if (nSrc < nDst) nOrg += bCenter ? (nDst - nSrc) / 2 : bFar ? nDst - nSrc : 0;
}

}  // namespace

void AFXAPI GXDrawDIB(CDC* pDC, HGLOBAL hDib, const CRect& rect, int nPlacement, UINT nFlags, const CRect* pSrc) {
  if (hDib == NULL) return;
  const BITMAPINFOHEADER* pbi = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(hDib));
  if (pbi == NULL) return;
  const SIZE_T nBlock = ::GlobalSize(hDib);
  const int w = pbi->biWidth, hAbs = pbi->biHeight < 0 ? -pbi->biHeight : pbi->biHeight;
  const SIZE_T nHeader = sizeof(BITMAPINFOHEADER) + (SIZE_T)GXDIBNumColors(pbi) * sizeof(RGBQUAD);
  // DIB rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 is 4, so
  // a row takes 16 bytes.
  const SIZE_T nStride = (((SIZE_T)w * pbi->biBitCount + 31) / 32) * 4;
  const BOOL bValid = nBlock >= sizeof(BITMAPINFOHEADER) && pbi->biSize == sizeof(BITMAPINFOHEADER) && w > 0 &&
                      w < 0x10000 && hAbs > 0 && hAbs < 0x10000 && pbi->biCompression == BI_RGB && pbi->biPlanes == 1 &&
                      (pbi->biBitCount == 1 || pbi->biBitCount == 4 || pbi->biBitCount == 8 || pbi->biBitCount == 16 ||
                       pbi->biBitCount == 24 || pbi->biBitCount == 32) &&
                      GXDIBNumColors(pbi) <= 256 && nHeader + nStride * hAbs <= nBlock;
  if (bValid) {
    CRect src = pSrc != NULL ? *pSrc : CRect(0, 0, w, hAbs);
    int x, y, cx, cy, sx = src.left, sy = src.top, scx = src.Width(), scy = src.Height();
    if (nPlacement == 1) {
      x = rect.left, y = rect.top, cx = rect.Width(), cy = rect.Height();
    } else {
      int wSrc = scx, hSrc = scy;
      if (nPlacement == 2 && scx > 0 && scy > 0) {
        // The tighter direction sets one scale for both, in thousandths: 200 by 100 in a target of
        // 100 by 80 gives min(500, 800), so 100 by 50 is drawn.
        const long f = std::min((long)rect.Width() * 1000 / scx, (long)rect.Height() * 1000 / scy);
        wSrc = (int)(scx * f / 1000);
        hSrc = (int)(scy * f / 1000);
      }
      Place(wSrc, rect.Width(), rect.left, (nFlags & DT_CENTER) != 0, (nFlags & DT_RIGHT) != 0, x, cx);
      Place(hSrc, rect.Height(), rect.top, (nFlags & DT_VCENTER) != 0, (nFlags & DT_BOTTOM) != 0, y, cy);
      if (nPlacement == 0) {
        scx = cx;
        if (scy > cy) {
          if (!(nFlags & DT_BOTTOM)) sy = src.bottom - cy;
          scy = cy;
        }
      }
    }
    // StretchDIBits counts source rows from the bottom of a bottom-up bitmap.
    const int sy0 = pbi->biHeight > 0 ? hAbs - sy - scy : sy;
    ::StretchDIBits(pDC->m_hDC, x, y, cx, cy, sx, sy0, scx, scy, (const BYTE*)pbi + nHeader,
                    (const BITMAPINFO*)pbi, DIB_RGB_COLORS, SRCCOPY);
  }
  ::GlobalUnlock(hDib);
}

