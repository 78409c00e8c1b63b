/*
 * Draws a single line of text at an angle by computing where its rotated baseline box must start
 * and handing that point to TextOut. The drawing method measures the text, asks the origin
 * function for the point, and clips the output. One shared object does this for the application
 * and is created by the registered callback if none is there yet.
 */
#include "GXDrawRotatedText.h"

#include <afxwin.h>

#include <math.h>

#include "GXControlFactory.h"

CPoint AFXAPI GXRotatedTextOrigin(CSize extent, const RECT& rect, UINT nFormat, LONG nTenths) {
  const double kPi = 3.14159265358979323846;
  double a = fmod((double)nTenths / 10.0, 360.0);
  if (a < 0) a += 360.0;
  // The angle is split into a quadrant and a rest phi within it. For -450 tenths: -45 becomes 315,
  // quadrant 3, phi 45. Exactly 90 stays in quadrant 0 and 180 opens quadrant 2.
  const int nQuadrant = a <= 90 ? 0 : a < 180 ? 1 : a <= 270 ? 2 : 3;
  const double phi = (a - 90.0 * nQuadrant) * kPi / 180.0;
  const double s = sin(phi), c = cos(phi), cx = extent.cx, cy = extent.cy;
  const double w = rect.right - rect.left, h = rect.bottom - rect.top;
  double x = rect.left, y = rect.top;
  switch (nQuadrant) {
    case 0:
      // At 90 degrees with an extent of 40 x 10 and top 0, y is 40 + 5 = 45: the text climbs from
      // its start, so the start lies low.
      y = rect.top + s * cx + cy / 2;
      break;
    case 1:
      x = rect.left + s * cx;
      if (x > rect.right) x = rect.right - cy;
      y = rect.top + c * cx + cy;
      break;
    case 2:
      x = rect.left + c * cx + cy;
      break;
    default:
      x = rect.left + s * cy;
      break;
  }
  if (nFormat & DT_RIGHT)
    x += w - c * cx - cy;
  else if (nFormat & DT_CENTER)
    x += (w - c * cx) / 2 - cy / 2;
  if (nFormat & DT_BOTTOM)
    y += h - s * cx - cy;
  else if (nFormat & DT_VCENTER)
    y += (h - s * cx) / 2 - (nQuadrant == 2 ? 0 : cy / 2);
  return CPoint((int)x, (int)y);
}

int CGXDrawRotatedTextImp::DrawRotatedText(CDC* pDC, LPCSTR psz, int nCount, const RECT& rect, UINT nFormat,
                                           LONG nAngle, const RECT* pClip) {
  if (pDC == NULL || psz == NULL) return 0;
  if (nCount < 0) nCount = (int)strlen(psz);
  // GDI measures the text as if it were horizontal, whatever the font's escapement, which is what
  // the origin formulas expect.
  SIZE extent = {0, 0};
  ::GetTextExtentPoint32A(pDC->GetSafeHdc(), psz, nCount, &extent);
  const CPoint pt = GXRotatedTextOrigin(CSize(extent), rect, nFormat, nAngle);
  const int nSaved = pDC->SaveDC();
  const RECT& clip = pClip != NULL ? *pClip : rect;
  pDC->IntersectClipRect(&clip);
  ::TextOutA(pDC->GetSafeHdc(), pt.x, pt.y, psz, nCount);
  pDC->RestoreDC(nSaved);
  return 0;
}

namespace {
void GXRot_Create() {
  CGXAppData* p = GXGetAppData();
  if (p->m_pDrawRotatedTextImp == NULL) p->m_pDrawRotatedTextImp = new CGXDrawRotatedTextImp;
}
}  // namespace

void AFXAPI GXRegisterDrawRotatedText() { GXRegisterAppFeature(48, GXRot_Create); }
