// GXExcelLikeFill.cpp - the fill handle's fill: repeating a block's rows or columns into the
// area it was stretched over, or clearing what it was shrunk away from.
#include "GXExcelLikeFill.h"

#include "GXAppData.h"
#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXStyle.h"

namespace {
enum { GXFill_Values = 1, GXFill_Styles = 2 };

DWORD GXFill_Mode(CGXGridCore* pGrid) { return pGrid->GetParam() != NULL ? pGrid->GetParam()->m_dwFillHandle : 0; }

// The source index that fills index n of a run beside the block [first, last]: the block's
// indexes in turn, counted from its first one away from the block's edge.
DWORD GXFill_SourceIndex(DWORD n, DWORD first, DWORD last, BOOL bAfter) {
  const DWORD nLen = last - first + 1;
  const DWORD nDist = bAfter ? n - last - 1 : first - 1 - n;
  return first + nDist % nLen;
}
}  // namespace

void CGXGridExcelLikeFillImp::CopyCell(CGXGridCore* pGrid, DWORD nFromRow, DWORD nFromCol, DWORD nToRow,
                                       DWORD nToCol, CGXStyle* pScratch) {
  pScratch->Free();
  pGrid->ComposeStyleRowCol(nFromRow, nFromCol, pScratch, TRUE);
  if (GXFill_Mode(pGrid) & GXFill_Styles) {
    pGrid->SetStyleRange(CGXRange(nToRow, nToCol, nToRow, nToCol), *pScratch, gxOverride, 0, 2);
  } else {
    CString sText;
    if (CGXControl* pControl = pGrid->GetRegisteredControl(pScratch->GetControl()))
      pControl->GetControlText(sText, nFromRow, nFromCol, NULL, *pScratch);
    pGrid->SetControlTextRowCol(nToRow, nToCol, sText, 2);
  }
}

BOOL CGXGridExcelLikeFillImp::ClearPart(CGXGridCore* pGrid, const CGXRange& range) {
  CGXRangeList list;
  list.AddTail(range);
  return pGrid->ClearCellsInList(list, (GXFill_Mode(pGrid) & GXFill_Styles) != 0);
}

BOOL CGXGridExcelLikeFillImp::FillRange(CGXGridCore* pGrid, const CGXRange& s, const CGXRange& t) {
  if (s == t || (GXFill_Mode(pGrid) & (GXFill_Values | GXFill_Styles)) == 0) return FALSE;
  pGrid->BeginTrans("Fill");
  BOOL bResult = TRUE;
  CGXStyle* pScratch = pGrid->CreateStyle();
  if (t.bottom - t.top < s.bottom - s.top) {
    bResult = ClearPart(pGrid, CGXRange(t.bottom + 1, t.left, s.bottom, t.right));
  } else if (t.right - t.left < s.right - s.left) {
    bResult = ClearPart(pGrid, CGXRange(t.top, t.right + 1, s.bottom, s.right));
  } else if (s.left == t.left && s.right == t.right) {
    const BOOL bDown = t.bottom > s.bottom;
    const DWORD nFrom = bDown ? s.bottom + 1 : t.top, nTo = bDown ? t.bottom : s.top - 1;
    for (DWORD r = nFrom; r <= nTo && r != 0; ++r) {
      const DWORD nSrc = GXFill_SourceIndex(r, s.top, s.bottom, bDown);
      for (DWORD c = s.left; c <= s.right; ++c) CopyCell(pGrid, nSrc, c, r, c, pScratch);
    }
  } else {
    const BOOL bRight = t.right > s.right;
    const DWORD nFrom = bRight ? s.right + 1 : t.left, nTo = bRight ? t.right : s.left - 1;
    for (DWORD c = nFrom; c <= nTo && c != 0; ++c) {
      const DWORD nSrc = GXFill_SourceIndex(c, s.left, s.right, bRight);
      for (DWORD r = s.top; r <= s.bottom; ++r) CopyCell(pGrid, r, nSrc, r, c, pScratch);
    }
  }
  pGrid->RecycleStyle(pScratch);
  pGrid->CommitTrans();
  return bResult;
}

void CGXGridExcelLikeFillImp::SelectFilledRange(CGXGridCore* pGrid, const CGXRange& range) {
  CGXGridParam* pParam = pGrid->GetParam();
  if (pParam == NULL) return;
  POSITION pos = pParam->m_SelRects.AddTail(CGXRange());
  pGrid->SetSelection(pos, range.top, range.left, range.bottom, range.right);
}

CGXGridFeature* GXFill_Create() { return new CGXGridExcelLikeFillImp; }

void AFXAPI GXRegisterExcelLikeFill() { GXRegisterGridFeature(gxFeatureDragFill, GXFill_Create); }
