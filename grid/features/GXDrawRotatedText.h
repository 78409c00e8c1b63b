// GXDrawRotatedText.h - drawing a cell text at an angle inside the cell rectangle.
//
// Design note
//   CGXDrawRotatedTextImp is the application feature (slot 48) behind
//   CGXDrawingAndFormatting::DrawRotatedText. It finds the start point of the rotated text
//   from the text's extent, the angle's quadrant and the cell's alignment, and draws the
//   text there with TextOut, clipped to the clip rectangle (the cell when none). The font
//   with the matching escapement is selected by the caller.
//   Invariants:
//   1. Any angle works: it is brought into 0 .. 360 degrees first.
//   2. The device context is left as it was (saved and restored around the drawing).
#pragma once

#include "GXAppData.h"

// The start point of a text of the given extent rotated by nTenths of a degree in rect with
// the DrawText alignment flags nFormat (DT_RIGHT or DT_CENTER; DT_BOTTOM or DT_VCENTER).
CPoint AFXAPI GXRotatedTextOrigin(CSize extent, const RECT& rect, UINT nFormat, LONG nTenths);

class CGXDrawRotatedTextImp : public CGXAbstractDrawRotatedTextImp {
public:
  int DrawRotatedText(CDC* pDC, LPCSTR psz, int nCount, const RECT& rect, UINT nFormat, LONG nAngle,
                      const RECT* pClip) override;
};

// Registers the feature with the control factory.
void AFXAPI GXRegisterDrawRotatedText();
