// SECBmpMgr.cpp - button images from toolbar and bitmap resources.
#include "SECBmpMgr.h"

#include "SECDrawStyle.h"
#include "SECImage.h"

// Keeps strips of button images and answers, for a command id, which bitmap holds its image and at
// which position. Adding a toolbar or bitmap resource registers a strip, maps its ids and loads
// its handles through LoadBitmaps, where the size and keep-both settings decide what stays loaded.
// Changing either setting runs the strips through LoadBitmaps again. Handles given out by
// GetBitmapInfo belong to the strips: callers fetch them anew after a change and must not delete
// them.
IMPLEMENT_DYNAMIC(SECBmpMgr, CObject)

BOOL SECReadToolBarResource(LPCSTR lpszName, SECToolBarResData& data) {
  HINSTANCE hInst = AfxGetResourceHandle();
  HRSRC hRes = ::FindResourceA(hInst, lpszName, RT_TOOLBAR);
  if (hRes == NULL) return FALSE;
  HGLOBAL hGlobal = ::LoadResource(hInst, hRes);
  DWORD cb = ::SizeofResource(hInst, hRes);
  const WORD* pWords = hGlobal != NULL ? static_cast<const WORD*>(::LockResource(hGlobal)) : NULL;
  if (pWords == NULL || cb < 4 * sizeof(WORD)) return FALSE;
  // A count of 5 needs (4 + 5) * 2 = 18 bytes; with fewer the read fails and data stays untouched.
  size_t nCount = pWords[3];
  // The header's count must fit the resource (invariant 4).
  if (cb < (4 + nCount) * sizeof(WORD)) return FALSE;
  data.wVersion = pWords[0];
  data.cxImage = pWords[1];
  data.cyImage = pWords[2];
  data.ids.assign(pWords + 4, pWords + 4 + nCount);
  return TRUE;
}

SECBmpMgr::SECBmpMgr()
    : m_nRefs(1), m_cxSmall(16), m_cySmall(15), m_cxLarge(22), m_cyLarge(24), m_bSmallImages(TRUE), m_bKeepBoth(FALSE) {
  m_map.InitHashTable(17);
}

SECBmpMgr::~SECBmpMgr() {
  for (INT_PTR i = 0; i < m_strips.GetSize(); i++) {
    BmpInfo* pInfo = m_strips[i];
    if (!pInfo->bSmallNotOwned) DropBitmap(pInfo->hSmall);
    if (!pInfo->bLargeNotOwned) DropBitmap(pInfo->hLarge);
    delete pInfo;
  }
  POSITION pos = m_map.GetStartPosition();
  while (pos != NULL) {
    UINT nID;
    BmpItem* pItem;
    m_map.GetNextAssoc(pos, nID, pItem);
    delete pItem;
  }
}

// Clears the handle as well, so a dropped bitmap reads as not loaded and LoadBitmaps loads it
// again.
void SECBmpMgr::DropBitmap(HBITMAP& hBitmap) {
  if (hBitmap != NULL) ::DeleteObject(hBitmap);
  hBitmap = NULL;
}

SECBmpMgr::BmpInfo* SECBmpMgr::NewStrip(LPCSTR lpszSmall, LPCSTR lpszLarge, const std::vector<UINT>& ids,
                                        BOOL bSysColors) {
  BmpInfo* pInfo = new BmpInfo{NULL, NULL, NULL, NULL, (int)ids.size(), bSysColors, FALSE, FALSE, CString(), CString()};
  // String names are kept by the strip; ids stay as they are.
  if (IS_INTRESOURCE(lpszSmall)) {
    pInfo->lpszSmall = lpszSmall;
  } else {
    pInfo->strSmallName = lpszSmall;
    // Points into the strip's own string, so the caller's name may go away, but strSmallName must
    // not be altered while lpszSmall is in use.
    pInfo->lpszSmall = pInfo->strSmallName;
  }
  if (lpszLarge == NULL || IS_INTRESOURCE(lpszLarge)) {
    pInfo->lpszLarge = lpszLarge;
  } else {
    pInfo->strLargeName = lpszLarge;
    pInfo->lpszLarge = pInfo->strLargeName;
  }
  // Items find their strip by this index, so strips must keep their places in m_strips.
  int nStrip = (int)m_strips.Add(pInfo);
  for (size_t i = 0; i < ids.size(); i++) {
    BmpItem* pExisting = NULL;
    if (m_map.Lookup(ids[i], pExisting)) continue;  // the first image of an id stays
    m_map.SetAt(ids[i], new BmpItem{nStrip, (int)i});
  }
  return pInfo;
}

BOOL SECBmpMgr::AddToolBarResource(LPCSTR lpszToolBar, LPCSTR lpszLarge, BOOL bSysColors) {
  SECToolBarResData data;
  if (!SECReadToolBarResource(lpszToolBar, data)) return FALSE;
  // Separators have no cell in the bitmap: ids 100, 0, 101 become 100, 101, which puts 101 at
  // image 1.
  std::vector<UINT> ids;
  for (UINT nID : data.ids)
    if (nID != 0) ids.push_back(nID);
  // The first strip sets the image sizes for the whole manager. Both resources are read before a
  // size is stored, so a failure here changes nothing.
  if (m_strips.GetSize() == 0) {
    SECToolBarResData large;
    if (lpszLarge != NULL && !SECReadToolBarResource(lpszLarge, large)) return FALSE;
    m_cxSmall = data.cxImage;
    m_cySmall = data.cyImage;
    if (lpszLarge != NULL) {
      m_cxLarge = large.cxImage;
      m_cyLarge = large.cyImage;
    }
  }
  return LoadBitmaps(NewStrip(lpszToolBar, lpszLarge, ids, bSysColors), TRUE);
}

// Takes the ids as they come, zeros included, because the position in lpIDs is the image position.
// The image sizes stay as they are.
BOOL SECBmpMgr::AddBitmap(LPCSTR lpszSmall, LPCSTR lpszLarge, const UINT* lpIDs, int nCount, BOOL bSysColors) {
  if (nCount < 0 || (nCount > 0 && lpIDs == NULL)) return FALSE;
  std::vector<UINT> ids(lpIDs, lpIDs + nCount);
  return LoadBitmaps(NewStrip(lpszSmall, lpszLarge, ids, bSysColors), TRUE);
}

// TRUE only says that the id is mapped. The handle can be NULL, for example with bForceSmall while
// large images are in use and keep-both is off.
BOOL SECBmpMgr::GetBitmapInfo(UINT nID, HBITMAP& hBitmap, int& nImage, BOOL bForceSmall) const {
  BmpItem* pItem = NULL;
  if (!m_map.Lookup(nID, pItem)) return FALSE;
  const BmpInfo* pInfo = m_strips[pItem->nStrip];
  hBitmap = (bForceSmall || m_bSmallImages) ? pInfo->hSmall : pInfo->hLarge;
  nImage = pItem->nImage;
  return TRUE;
}

void SECBmpMgr::SetSmallImages(BOOL bSmall) {
  if (!bSmall == !m_bSmallImages) return;
  m_bSmallImages = bSmall;
  ReloadAll(TRUE);
}

void SECBmpMgr::SetKeepBoth(BOOL bKeepBoth) {
  if (!bKeepBoth == !m_bKeepBoth) return;
  m_bKeepBoth = bKeepBoth;
  ReloadAll(FALSE);
}

void SECBmpMgr::ReloadAll(BOOL bReload) {
  for (INT_PTR i = 0; i < m_strips.GetSize(); i++) LoadBitmaps(m_strips[i], bReload);
}

// Brings one strip in line with the settings: the small bitmap for small images, the large one for
// large images, and both for large images under keep-both. With bReload loaded handles are
// replaced too; otherwise only absent ones are loaded.
BOOL SECBmpMgr::LoadBitmaps(BmpInfo* pInfo, BOOL bReload) {
  if (m_bSmallImages || m_bKeepBoth) {
    if (!pInfo->bSmallNotOwned) {
      if (m_bSmallImages && !m_bKeepBoth && !pInfo->bLargeNotOwned) DropBitmap(pInfo->hLarge);
      if (bReload) DropBitmap(pInfo->hSmall);
      if (pInfo->hSmall == NULL && !LoadSmallBitmap(pInfo)) return FALSE;
    }
  }
  if (!m_bSmallImages && !pInfo->bLargeNotOwned) {
    if (!m_bKeepBoth && !pInfo->bSmallNotOwned) DropBitmap(pInfo->hSmall);
    if (bReload) DropBitmap(pInfo->hLarge);
    if (pInfo->hLarge == NULL && !LoadLargeBitmap(pInfo)) return FALSE;
  }
  return TRUE;
}

HBITMAP SECBmpMgr::LoadStripBitmap(LPCSTR lpszName, BOOL bSysColors) {
  if (bSysColors && !IsFlatDrawStyle()) {
    CBitmap bitmap;
    if (!talvoro::foundation::LoadSysColorBitmap(bitmap, lpszName)) return NULL;
    // Detach hands the bitmap to the strip; otherwise the CBitmap destructor would delete it on
    // return.
    return (HBITMAP)bitmap.Detach();
  }
  return (HBITMAP)::LoadImageA(AfxGetResourceHandle(), lpszName, IMAGE_BITMAP, 0, 0, 0);
}

BOOL SECBmpMgr::LoadSmallBitmap(BmpInfo* pInfo) {
  pInfo->hSmall = LoadStripBitmap(pInfo->lpszSmall, pInfo->bSysColors);
  return pInfo->hSmall != NULL;
}

BOOL SECBmpMgr::LoadLargeBitmap(BmpInfo* pInfo) {
  if (pInfo->lpszLarge != NULL) {
    pInfo->hLarge = LoadStripBitmap(pInfo->lpszLarge, pInfo->bSysColors);
    return pInfo->hLarge != NULL;
  }
  // No large strip: each small cell is stretched into a large one.
  BOOL bLoadedHere = FALSE;
  if (pInfo->hSmall == NULL) {
    if (!LoadSmallBitmap(pInfo)) return FALSE;
    bLoadedHere = TRUE;
  }
  HDC hScreen = ::GetDC(NULL);
  HDC hSrc = ::CreateCompatibleDC(hScreen);
  HDC hDst = ::CreateCompatibleDC(hScreen);
  HBITMAP hLarge = ::CreateCompatibleBitmap(hScreen, pInfo->nCount > 0 ? pInfo->nCount * m_cxLarge : 1, m_cyLarge);
  ::ReleaseDC(NULL, hScreen);
  if (hLarge != NULL) {
    HGDIOBJ hOldSrc = ::SelectObject(hSrc, pInfo->hSmall);
    HGDIOBJ hOldDst = ::SelectObject(hDst, hLarge);
    ::SetStretchBltMode(hDst, COLORONCOLOR);
    // With 16 x 15 small and 22 x 24 large cells, image 2 goes from x = 32 to x = 44.
    for (int i = 0; i < pInfo->nCount; i++)
      ::StretchBlt(hDst, i * m_cxLarge, 0, m_cxLarge, m_cyLarge, hSrc, i * m_cxSmall, 0, m_cxSmall, m_cySmall, SRCCOPY);
    ::SelectObject(hSrc, hOldSrc);
    ::SelectObject(hDst, hOldDst);
  }
  ::DeleteDC(hSrc);
  ::DeleteDC(hDst);
  // A small strip loaded only as the source goes again; one that was there before stays.
  if (bLoadedHere) DropBitmap(pInfo->hSmall);
  pInfo->hLarge = hLarge;
  return hLarge != NULL;
}
