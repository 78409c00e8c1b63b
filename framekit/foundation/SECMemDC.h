// SECMemDC.h - an off-screen device context that shows its drawing on the target DC when it
// is destroyed (one repaint: construct, draw, destroy).
//
// Design note
//   Drawing at the target's logical coordinates lands in the off-screen bitmap; the
//   destructor copies the rectangle back with one BitBlt, so a repaint shows no partial
//   drawing.
//   Invariants:
//   1. A null target, a failed compatible DC or a failed bitmap throws CResourceException
//      (callers catch it and draw directly); nothing is left allocated.
//   2. The destructor always copies the rectangle to the target, then restores the
//      previously selected object and frees the bitmap and the DC.
#pragma once

#include <afxwin.h>

namespace talvoro {
namespace foundation {

class SECMemDC : public CDC {
public:
  SECMemDC(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, BOOL bCreate = TRUE,
           BOOL bKeepMapping = FALSE);
  SECMemDC(CDC* pDC, const RECT& rect, BOOL bCreate = TRUE, BOOL bKeepMapping = FALSE);
  ~SECMemDC() override;

  void Create();

protected:
  CDC* m_pTargetDC;
  CRect m_rect;
  CBitmap* m_pOldBitmap;
  CBitmap m_bitmap;
  CPoint m_ptViewportOrg, m_ptWindowOrg;
  CSize m_szViewportExt, m_szWindowExt;
  BOOL m_bKeepMapping;
};

}  // namespace foundation
}  // namespace talvoro
