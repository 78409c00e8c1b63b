// AfxPrint.cpp - CPrintInfo, CMetaFileDC and CPreviewDC.
#include "afxext.h"

#include <algorithm>

// Keeps the state of a print job, records drawing into metafiles, and lets a screen DC show a page
// laid out for the printer. CPrintInfo stores the page range in the print dialog's own structure,
// so dialog and job share the same numbers. In CPreviewDC a mapping change goes to the attribute
// DC first, and MirrorMappingMode then derives the output DC's mapping from it, the scale ratio
// and the page offset. Output DC, ratio and offset may be set in any order, but ClipToPage reads
// them all and must come after them.
IMPLEMENT_DYNAMIC(CMetaFileDC, CDC)
IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

// ---- CPrintInfo ---------------------------------------------------------------------------------------
CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)), m_bDocObject(FALSE),
      m_bDirect(FALSE), m_bPreview(FALSE), m_bContinuePrinting(TRUE), m_nCurPage(1), m_nNumPreviewPages(1),
      m_lpUserData(NULL), m_rectDraw(0, 0, 0, 0), m_nJobNumber(0), m_nOffsetPage(0) {
  m_pPD->m_pd.nMinPage = 1;
  m_pPD->m_pd.nMaxPage = 0xFFFF;
  m_pPD->m_pd.nFromPage = 1;
  m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() {
  // The printer settings belong to the application: the dialog only borrowed them.
  m_pPD->m_pd.hDevMode = NULL;
  m_pPD->m_pd.hDevNames = NULL;
  delete m_pPD;  // deletes the printer DC it still holds
}

void CPrintInfo::SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = (WORD)std::min(nMinPage, 0xFFFFu); }

// The dialog keeps WORDs: 70000 is held at 65535, where a bare cast would turn it into 4464.
void CPrintInfo::SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = (WORD)std::min(nMaxPage, 0xFFFFu); }

UINT CPrintInfo::GetMinPage() const { return m_pPD->m_pd.nMinPage; }

UINT CPrintInfo::GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }

UINT CPrintInfo::GetFromPage() const { return m_pPD->m_pd.nFromPage; }

UINT CPrintInfo::GetToPage() const { return m_pPD->m_pd.nToPage; }

// ---- CMetaFileDC ---------------------------------------------------------------------------------------
CMetaFileDC::CMetaFileDC() : m_bEnhanced(FALSE), m_hRefDC(NULL) {}

CMetaFileDC::~CMetaFileDC() {
  // A metafile never closed is closed and discarded here.
  if (m_hDC != NULL) {
    HDC hDC = Detach();
    if (m_bEnhanced) {
      HENHMETAFILE h = ::CloseEnhMetaFile(hDC);
      if (h != NULL) ::DeleteEnhMetaFile(h);
    } else {
      HMETAFILE h = ::CloseMetaFile(hDC);
      if (h != NULL) ::DeleteMetaFile(h);
    }
  }
  if (m_hRefDC != NULL) ::DeleteDC(m_hRefDC);
}

BOOL CMetaFileDC::Create(LPCSTR lpszFilename) {
  m_bEnhanced = FALSE;
  return Attach(::CreateMetaFileA(lpszFilename));
}

BOOL CMetaFileDC::CreateEnhanced(CDC* pDCRef, LPCSTR lpszFileName, LPCRECT lpBounds, LPCSTR lpszDescription) {
  m_bEnhanced = TRUE;
  HDC hRef = pDCRef->GetSafeHdc();
  if (hRef == NULL) {
    if (m_hRefDC == NULL) m_hRefDC = ::CreateDCA("DISPLAY", NULL, NULL, NULL);
    hRef = m_hRefDC;
  }
  RECT rectBounds;
  if (lpBounds == NULL && hRef != NULL) {
    // The whole reference page, in .01 mm.
    rectBounds.left = rectBounds.top = 0;
    // HORZSIZE is in millimetres, so a page 210 wide gives 21000.
    rectBounds.right = ::GetDeviceCaps(hRef, HORZSIZE) * 100;
    rectBounds.bottom = ::GetDeviceCaps(hRef, VERTSIZE) * 100;
    lpBounds = &rectBounds;
  }
  // The description is "application\0title\0\0".
  char szDesc[512] = "";
  if (lpszDescription != NULL) {
    size_t n = std::min(strlen(lpszDescription), sizeof(szDesc) - 3);
    memcpy(szDesc, lpszDescription, n);
    szDesc[n] = szDesc[n + 1] = szDesc[n + 2] = '\0';
  }
  HDC hDC = ::CreateEnhMetaFileA(hRef, lpszFileName, lpBounds, lpszDescription != NULL ? szDesc : NULL);
  return Attach(hDC);
}

void CMetaFileDC::SetAttribDC(HDC hDC) {
  // A metafile answers questions itself (from its reference device).
  CDC::SetAttribDC(hDC);
}

HMETAFILE CMetaFileDC::Close() {
  if (m_hDC == NULL || m_bEnhanced) return NULL;
  // Detached first, so m_hDC is NULL afterwards: a second Close returns NULL, the destructor
  // leaves the metafile alone, and the caller owns the handle.
  return ::CloseMetaFile(Detach());
}

HENHMETAFILE CMetaFileDC::CloseEnhanced() {
  if (m_hDC == NULL || !m_bEnhanced) return NULL;
  return ::CloseEnhMetaFile(Detach());
}

BOOL CMetaFileDC::AddComment(const void* lpData, UINT nBytes) {
  return m_hDC != NULL && m_bEnhanced && ::GdiComment(m_hDC, nBytes, (const BYTE*)lpData);
}

// ---- CPreviewDC -----------------------------------------------------------------------------------------
CPreviewDC::CPreviewDC() : m_nScaleNum(1), m_nScaleDen(1), m_sizeTopLeft(0, 0), m_nSaveDCIndex(0), m_nSaveDCDelta(0) {
  m_bPrinting = TRUE;
}

CPreviewDC::~CPreviewDC() {
  // Neither handle belongs to this object.
  m_hDC = NULL;
  m_hAttribDC = NULL;
}

void CPreviewDC::SetAttribDC(HDC hDC) {
  m_hAttribDC = hDC;
  MirrorMappingMode(TRUE);
}

void CPreviewDC::SetOutputDC(HDC hDC) {
  m_hDC = hDC;
  MirrorMappingMode(TRUE);
}

// Only forgets the handle, which its owner releases. While it is NULL, MirrorMappingMode does
// nothing and mapping calls act on the attribute DC alone.
void CPreviewDC::ReleaseOutputDC() { m_hDC = NULL; }

void CPreviewDC::SetScaleRatio(int nNumerator, int nDenominator) {
  if (nNumerator <= 0 || nDenominator <= 0) return;
  // Kept small so that the extents below stay far from overflowing.
  while (nNumerator > 10000 || nDenominator > 10000) {
    // Both are halved together, rounding up, so the ratio stays nearly the same: 1001 / 12000
    // becomes 501 / 6000.
    nNumerator = (nNumerator + 1) / 2;
    nDenominator = (nDenominator + 1) / 2;
  }
  m_nScaleNum = std::max(1, nNumerator);
  m_nScaleDen = std::max(1, nDenominator);
  MirrorMappingMode(TRUE);
}

void CPreviewDC::SetTopLeftOffset(CSize sizeTopLeft) {
  m_sizeTopLeft = sizeTopLeft;
  MirrorMappingMode(TRUE);
}

// MM_ANISOTROPIC lets the extents be set freely, whatever mode the attribute DC uses. With MM_TEXT
// there, a ratio of 480 / 2400 and an offset of 160, the output extents are 2400 and 480, and
// logical x 1200 lands on 1200 * 480 / 2400 + 160 = 400. If both handles are the same DC,
// mirroring would overwrite the source mapping, hence the early return.
void CPreviewDC::MirrorMappingMode(BOOL) {
  if (m_hDC == NULL || m_hAttribDC == NULL || m_hDC == m_hAttribDC) return;
  SIZE wExt, vExt;
  POINT wOrg, vOrg;
  ::GetWindowExtEx(m_hAttribDC, &wExt);
  ::GetViewportExtEx(m_hAttribDC, &vExt);
  ::GetWindowOrgEx(m_hAttribDC, &wOrg);
  ::GetViewportOrgEx(m_hAttribDC, &vOrg);
  // output = (logical - wOrg) * vExt * num / (wExt * den) + vOrg * num / den + topleft
  ::SetMapMode(m_hDC, MM_ANISOTROPIC);
  ::SetWindowExtEx(m_hDC, wExt.cx * m_nScaleDen, wExt.cy * m_nScaleDen, NULL);
  ::SetViewportExtEx(m_hDC, vExt.cx * m_nScaleNum, vExt.cy * m_nScaleNum, NULL);
  ::SetWindowOrgEx(m_hDC, wOrg.x, wOrg.y, NULL);
  ::SetViewportOrgEx(m_hDC, ::MulDiv(vOrg.x, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cx,
                     ::MulDiv(vOrg.y, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cy, NULL);
}

void CPreviewDC::PrinterDPtoScreenDP(LPPOINT lpPoint) const {
  lpPoint->x = ::MulDiv(lpPoint->x, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cx;
  lpPoint->y = ::MulDiv(lpPoint->y, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cy;
}

void CPreviewDC::ClipToPage() {
  if (m_hDC == NULL || m_hAttribDC == NULL) return;
  // Clip regions are in device units of the output, so the page corners are converted first: 2400
  // x 3000 at ratio 480 / 2400 and offset (160, 8) becomes (160, 8) to (640, 608). RGN_AND then
  // keeps any clipping already in force.
  POINT pts[2] = {{0, 0}, {::GetDeviceCaps(m_hAttribDC, HORZRES), ::GetDeviceCaps(m_hAttribDC, VERTRES)}};
  PrinterDPtoScreenDP(&pts[0]);
  PrinterDPtoScreenDP(&pts[1]);
  HRGN hRgn = ::CreateRectRgn(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
  ::ExtSelectClipRgn(m_hDC, hRgn, RGN_AND);
  ::DeleteObject(hRgn);
}

// Returns the attribute DC's level, the one RestoreDC expects; the output DC's own level is not
// reported, as the two stacks may differ in depth.
int CPreviewDC::SaveDC() {
  int nAttrib = m_hAttribDC != NULL ? ::SaveDC(m_hAttribDC) : 0;
  if (m_hDC != NULL && m_hDC != m_hAttribDC) ::SaveDC(m_hDC);
  return nAttrib;
}

BOOL CPreviewDC::RestoreDC(int nSavedDC) {
  BOOL bOK = m_hAttribDC != NULL ? ::RestoreDC(m_hAttribDC, nSavedDC) : TRUE;
  // A negative number counts back from the top and suits both DCs; a positive one names a level of
  // the attribute DC, so the output DC goes back one level instead.
  if (m_hDC != NULL && m_hDC != m_hAttribDC) ::RestoreDC(m_hDC, nSavedDC < 0 ? nSavedDC : -1);
  MirrorMappingMode(TRUE);
  return bOK;
}

// As in the mapping methods below, only the attribute DC takes the caller's value, and the old
// value returned is its own; the output DC gets the scaled form from the mirror.
int CPreviewDC::SetMapMode(int nMapMode) {
  int nOld = ::SetMapMode(m_hAttribDC, nMapMode);
  MirrorMappingMode(TRUE);
  return nOld;
}

CPoint CPreviewDC::SetViewportOrg(int x, int y) {
  POINT pt = {0, 0};
  ::SetViewportOrgEx(m_hAttribDC, x, y, &pt);
  MirrorMappingMode(TRUE);
  return pt;
}

// The step is added to the unscaled origin of the attribute DC; added to the output's, it would
// move the page by printer units on the screen.
CPoint CPreviewDC::OffsetViewportOrg(int nWidth, int nHeight) {
  POINT pt = {0, 0};
  ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &pt);
  MirrorMappingMode(TRUE);
  return pt;
}

CSize CPreviewDC::SetViewportExt(int x, int y) {
  SIZE size = {0, 0};
  ::SetViewportExtEx(m_hAttribDC, x, y, &size);
  MirrorMappingMode(TRUE);
  return size;
}

CSize CPreviewDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
  SIZE size = {0, 0};
  ::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
  MirrorMappingMode(TRUE);
  return size;
}

CSize CPreviewDC::SetWindowExt(int x, int y) {
  SIZE size = {0, 0};
  ::SetWindowExtEx(m_hAttribDC, x, y, &size);
  MirrorMappingMode(TRUE);
  return size;
}

CSize CPreviewDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
  SIZE size = {0, 0};
  ::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
  MirrorMappingMode(TRUE);
  return size;
}

CFont* CPreviewDC::SelectObject(CFont* pFont) {
  // The font is measured on the printer and drawn scaled on the screen.
  return CDC::SelectObject(pFont);
}
