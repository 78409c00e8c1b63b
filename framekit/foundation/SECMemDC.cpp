// SECMemDC.cpp - off-screen drawing for one repaint.
#include "SECMemDC.h"

namespace talvoro {
namespace foundation {

// Redirects drawing to a bitmap and copies it to the target on destruction. Create, run by the
// constructor or later by the caller, builds the DC and bitmap and gives them the target's
// mapping, so callers draw at their usual coordinates. The target must outlive this object.
SECMemDC::SECMemDC(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, BOOL bCreate, BOOL bKeepMapping)
    : m_pTargetDC(pDC), m_rect(nLeft, nTop, nRight, nBottom), m_pOldBitmap(NULL), m_ptViewportOrg(0, 0),
      m_ptWindowOrg(0, 0), m_szViewportExt(0, 0), m_szWindowExt(0, 0), m_bKeepMapping(bKeepMapping) {
  if (pDC == NULL) AfxThrowResourceException();
  if (bCreate) Create();
}

SECMemDC::SECMemDC(CDC* pDC, const RECT& rect, BOOL bCreate, BOOL bKeepMapping)
    : SECMemDC(pDC, rect.left, rect.top, rect.right, rect.bottom, bCreate, bKeepMapping) {}

void SECMemDC::Create() {
  CDC* pDC = m_pTargetDC;
  if (m_bKeepMapping) {
    m_ptViewportOrg = pDC->GetViewportOrg();
    m_ptWindowOrg = pDC->GetWindowOrg();
    m_szViewportExt = pDC->GetViewportExt();
    m_szWindowExt = pDC->GetWindowExt();
  }
  if (!CreateCompatibleDC(pDC)) AfxThrowResourceException();
  // The bitmap is sized in pixels, so the rectangle becomes device units here and logical ones
  // again below.
  if (!m_bKeepMapping) pDC->LPtoDP(&m_rect);
  if (!m_bitmap.CreateCompatibleBitmap(pDC, m_rect.Width(), m_rect.Height())) {
    // Leaves m_hDC null, so a later destructor call returns at once.
    DeleteDC();
    AfxThrowResourceException();
  }
  m_pOldBitmap = SelectObject(&m_bitmap);
  if (m_bKeepMapping) {
    SetViewportOrg(m_ptViewportOrg.x, m_ptViewportOrg.y);
    SetWindowOrg(m_ptWindowOrg.x, m_ptWindowOrg.y);
    SetViewportExt(m_szViewportExt);
    SetWindowExt(m_szWindowExt);
  } else {
    SetMapMode(pDC->GetMapMode());
    SetWindowExt(pDC->GetWindowExt());
    SetViewportExt(pDC->GetViewportExt());
    pDC->DPtoLP(&m_rect);
    // Puts the rectangle's corner at the bitmap's first pixel: logical (100, 50) lands on (0, 0).
    SetWindowOrg(m_rect.left, m_rect.top);
  }
}

SECMemDC::~SECMemDC() {
  if (m_hDC == NULL) return;  // never created
  if (m_bKeepMapping) {
    SetViewportOrg(m_ptViewportOrg.x, m_ptViewportOrg.y);
    SetWindowOrg(m_ptWindowOrg.x, m_ptWindowOrg.y);
    SetViewportExt(m_szViewportExt);
    SetWindowExt(m_szWindowExt);
  }
  m_pTargetDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                      SRCCOPY);
  // A bitmap cannot be deleted while it is selected into a DC.
  if (m_pOldBitmap != NULL) SelectObject(m_pOldBitmap);
  m_bitmap.DeleteObject();
  DeleteDC();
}

}  // namespace foundation
}  // namespace talvoro
