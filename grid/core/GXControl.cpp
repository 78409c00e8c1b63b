/*
 * Binds one control object to a grid cell through Init and then serves that cell's drawing, text,
 * validation, mouse, keyboard and clipboard work, asking the grid for styles, geometry and
 * permission hooks. The bound row and column count only while m_bInit is set, and the private
 * style copy is made on first use and dropped whenever the binding or the stored style changes.
 * Draw and MouseMoveOver take their own row and column, so child rectangles may be left at another
 * cell and are laid out again before input is handled. Keys go to the active child first, and the
 * child base class at the end mirrors the same dispatch.
 */
#include "GXControl.h"

#include <mbstring.h>

#include "GXAppData.h"
#include "GXChild.h"
#include "GXDrawing.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"

IMPLEMENT_DYNAMIC(CGXControl, CObject)

const CGXControlClass CGXControl::ctlCGXControl = {"CGXControl", NULL};

// Row and column start at the largest DWORD as a "no cell" mark, but methods test m_bInit rather
// than these values.
CGXControl::CGXControl(CGXGridCore* pGrid, WORD nId)
    : m_bRefreshOnSetCurrentCell(FALSE), m_nRow((DWORD)-1), m_nCol((DWORD)-1), m_pGrid(pGrid), m_nId(nId),
      m_pStyle(NULL), m_bInit(FALSE), m_pChildList(NULL), m_pActiveChild(NULL), m_bLeadBytePending(FALSE),
      m_nLeadByte(0), m_pCellTip(NULL) {}

// The control owns its style copy, its children and its cell tip. A child taken out with
// RemoveChild beforehand is no longer deleted here.
CGXControl::~CGXControl() {
  delete m_pStyle;
  if (m_pChildList != NULL) {
    while (!m_pChildList->IsEmpty()) delete static_cast<CGXChild*>(m_pChildList->RemoveHead());
    delete m_pChildList;
  }
  delete m_pCellTip;
}

// Climbs the m_pBase chain from the most derived class. Equal names count as a match too, so two
// separate descriptors with the same name are treated as one class. pClass must not be NULL,
// because its name is read.
BOOL CGXControl::IsKindOfControlClass(const CGXControlClass* pClass) const {
  for (const CGXControlClass* p = GetControlClass(); p != NULL; p = p->m_pBase)
    if (p == pClass || strcmp(p->m_pszName, pClass->m_pszName) == 0) return TRUE;
  return FALSE;
}

BOOL CGXControl::IsWindowKindOf(const CRuntimeClass* pClass) {
  CWnd* pWnd = GetWindow();
  return pWnd != NULL && pWnd->IsKindOf(pClass);
}

CWnd* CGXControl::GridWnd() const { return m_pGrid->GridWnd(); }

// The range is written even when no cell is bound, so test the return value before using it.
BOOL CGXControl::CellRange(CGXRange& range) const {
  range = CGXRange(m_nRow, m_nCol, m_nRow, m_nCol);
  return m_bInit;
}

// ---- binding

void CGXControl::Init(DWORD nRow, DWORD nCol) {
  // The binding is set before anything else because the calls below may read the row, column and
  // m_bInit.
  m_nRow = nRow;
  m_nCol = nCol;
  m_bInit = TRUE;
  SetActive(FALSE);
  SetModify(FALSE);
  // FALSE drops only the private copy. The grid's own current-cell style is left alone, unlike in
  // Reset.
  FreeStyle(FALSE);
  SetActiveChild(NULL);
  OnInitChildren(nRow, nCol, GetCellRect(nRow, nCol, NULL, NULL));
  m_pGrid->OnInitCurrentCell(nRow, nCol);
  CGXGridParam* pParam = m_pGrid->GetParam();
  // Tested as a bit, so a value of 6 also starts editing at once, while DrawCurrentCellFrame
  // compares with exactly 4. The cell becomes active only if OnStartEditing agrees.
  if (pParam != NULL && (pParam->m_wActivateCell & 4) != 0 && OnStartEditing()) SetActive(TRUE);
}

void CGXControl::Reset() {
  // Must run before the flags are cleared, since the condition reads them. Row and column keep
  // their old values after a reset; only m_bInit marks them as stale.
  if (GetModify() || IsActive()) m_pGrid->DelayFloatCells(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), (DWORD)-1);
  Hide();
  SetModify(FALSE);
  SetActive(FALSE);
  FreeStyle(TRUE);
  m_bInit = FALSE;
}

// Clones the grid's style on first use and keeps the clone until FreeStyle, so later changes
// through SetValue stay out of the grid's own style object. Returns NULL when nothing is cached
// and no cell is bound.
CGXStyle* CGXControl::GetStyle() {
  if (m_pStyle == NULL && m_bInit) m_pStyle = m_pGrid->LookupStyleRowCol(m_nRow, m_nCol).Clone();
  return m_pStyle;
}

void CGXControl::FreeStyle(BOOL bCurrentCellStyle) {
  delete m_pStyle;
  m_pStyle = NULL;
  // Passing TRUE also empties the grid's cached current-cell style, so neither cache can hand back
  // old contents after a store or reset.
  if (bCurrentCellStyle && m_pGrid->m_pCurrentCellStyle != NULL) m_pGrid->m_pCurrentCellStyle->Free();
}

void CGXControl::Refresh() {
  if (!m_bInit) return;
  CGXRange r(m_nRow, m_nCol, m_nRow, m_nCol);
  if (GetModify() || IsActive()) m_pGrid->DelayFloatCells(r, (DWORD)-1);
  Hide();
  CWnd* pWnd = GridWnd();
  if (pWnd == NULL || pWnd->m_hWnd == NULL) return;
  // An active cell invalidates its covered rectangle, an inactive one its spanned rectangle, so
  // callers that end editing should change the active flag before calling this.
  CRect rect = IsActive() ? m_pGrid->CalcCoveredRectFromRowCol(m_nRow, m_nCol, m_nRow, m_nCol)
                          : m_pGrid->CalcSpannedRectFromRowCol(m_nRow, m_nCol, m_nRow, m_nCol);
  pWnd->InvalidateRect(&rect, TRUE);
}

// ---- editing hooks

BOOL CGXControl::OnStartEditing() {
  if (!m_bInit) return FALSE;
  // The grid may refuse, and it is asked before scrolling so that a refused edit does not move the
  // view.
  if (!m_pGrid->OnStartEditing(m_nRow, m_nCol)) return FALSE;
  if (!m_pGrid->IsLockUpdate()) m_pGrid->ScrollCellInView(m_nRow, m_nCol, 2, TRUE);
  return TRUE;
}

// An unmodified cell answers FALSE without asking the grid.
BOOL CGXControl::OnModifyCell() { return GetModify() ? m_pGrid->OnModifyCell(m_nRow, m_nCol) : FALSE; }

BOOL CGXControl::OnCancelEditing() {
  if (!m_pGrid->OnCancelEditing(m_nRow, m_nCol)) return FALSE;
  m_pGrid->DelayFloatCells(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), (DWORD)-1);
  return TRUE;
}

BOOL CGXControl::OnCanceledEditing() { return m_pGrid->OnCanceledEditing(m_nRow, m_nCol); }
BOOL CGXControl::OnEndEditing() { return m_pGrid->OnEndEditing(m_nRow, m_nCol); }
BOOL CGXControl::OnLeftCell(DWORD nNewRow, DWORD nNewCol) { return m_pGrid->OnLeftCell(m_nRow, m_nCol, nNewRow, nNewCol); }
BOOL CGXControl::OnDeleteCell() { return m_pGrid->OnClearCell(m_nRow, m_nCol); }

BOOL CGXControl::OnValidate() {
  // Only an active, modified cell has its text checked. Otherwise the decision goes straight to
  // the grid's own validation.
  if (IsActive() && GetModify()) {
    CString s;
    GetCurrentText(s);
    // Empty text skips the numeric limits but still has to pass IsTextAcceptable.
    if (!s.IsEmpty()) {
      const CGXStyle& style = m_pGrid->LookupStyleRowCol(m_nRow, m_nCol);
      CString sMin = style.GetUserAttribute(GX_IDS_UA_VALID_MIN).GetValueText();
      CString sMax = style.GetUserAttribute(GX_IDS_UA_VALID_MAX).GetValueText();
      // Limits are inclusive and each is optional. With minimum 1 and maximum 10, "10" passes and
      // "10.5" fails. atof gives 0 for text that does not start with a number, so "abc" fails
      // against a minimum of 1.
      const double d = atof(s);
      if ((!sMin.IsEmpty() && d < atof(sMin)) || (!sMax.IsEmpty() && d > atof(sMax))) {
        m_pGrid->SetWarningText(style.GetUserAttribute(GX_IDS_UA_VALID_MSG).GetValueText());
        return FALSE;
      }
    }
    if (!IsTextAcceptable(s)) return FALSE;
  }
  return m_pGrid->OnValidateCell(m_nRow, m_nCol);
}

// ---- geometry and drawing

CRect CGXControl::GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem, const CGXStyle* pStyle) {
  // A caller that already has the style or the rectangle passes it in; NULL makes this method look
  // up the missing one itself.
  const CGXStyle& style = pStyle != NULL ? *pStyle : m_pGrid->LookupStyleRowCol(nRow, nCol);
  CRect rect = rectItem != NULL ? CRect(*rectItem) : m_pGrid->CalcCoveredRectFromRowCol(nRow, nCol, nRow, nCol);
  CRect r = m_pGrid->SubtractBorders(rect, style, TRUE);
  CGXGridParam* pParam = m_pGrid->GetParam();
  CGXProperties* pProp = pParam != NULL ? pParam->GetProperties() : NULL;
  // Only the last frozen row or column beyond the headers gives up a pixel, and only if its style
  // has no border on that side. With 1 header row and 3 frozen rows, row 3 shrinks by one; when
  // both counts are equal, no row qualifies.
  if (pParam != NULL && pProp != NULL && pParam->m_nGridLineStyle == 0) {
    // The vertical-lines switch governs the bottom edge here, the horizontal one the right.
    if (pProp->GetDisplayVertLines() && nRow > m_pGrid->GetHeaderRows() && nRow == m_pGrid->GetFrozenRows() &&
        !style.IsBorderIncluded(gxBorderBottom))
      r.bottom--;
    if (pProp->GetDisplayHorzLines() && nCol > m_pGrid->GetHeaderCols() && nCol == m_pGrid->GetFrozenCols() &&
        !style.IsBorderIncluded(gxBorderRight))
      r.right--;
  }
  return r;
}

CSize CGXControl::AddBorders(CSize size, const CGXStyle& style) { return m_pGrid->AddBorders(size, style); }

CSize CGXControl::CalcSize(CDC*, DWORD, DWORD, const CGXStyle&, const CGXStyle*, BOOL) { return CSize(0, 0); }

BOOL CGXControl::CanMergeCell(DWORD, DWORD, const CGXStyle& style, int) { return !style.GetValue().IsEmpty(); }

BOOL CGXControl::IsHeaderMarked(DWORD nRow, DWORD nCol, const CGXStyle*) {
  return m_pGrid->IsHeaderMarked(nRow, nCol);  // the mark-edit-header feature decides; without it nothing is marked
}

CFont* CGXControl::LookupOrCreateFont(CDC* pDC, const CGXStyle& style, const CGXStyle* pOther) {
  return m_pGrid->LookupOrCreateFont(pDC, style, pOther);
}

// Recomputes the child rectangles for the bound cell. Mouse handlers call it first because drawing
// or hovering may have positioned the same children over a different cell.
CRect CGXControl::LayOutChildren() {
  CRect rect = GetCellRect(m_nRow, m_nCol, NULL, NULL);
  OnInitChildren(m_nRow, m_nCol, rect);
  return rect;
}

void CGXControl::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle*) {
  // A control without children paints nothing here, and the early return also keeps the loop below
  // from using a list that was not created yet.
  if (GetChildCount() == 0) return;
  CRect r = GetCellRect(nRow, nCol, &rect, &style);
  OnInitChildren(nRow, nCol, r);
  // Children are drawn as active only on screen, in the current cell and while the grid's frame is
  // active, so printed output shows them inactive.
  const BOOL bActive = m_pGrid->IsCurrentCell(nRow, nCol) && !m_pGrid->IsPrinting() && m_pGrid->IsActiveFrame();
  for (POSITION pos = m_pChildList->GetHeadPosition(); pos != NULL;)
    static_cast<CGXChild*>(m_pChildList->GetNext(pos))->Draw(pDC, bActive, style);
}

void CGXControl::DrawBackground(CDC* pDC, const CRect& rect, const CGXStyle& style, BOOL bForce) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  // Without bForce, painting needs grid parameters, a background that is not transparent and the
  // grid's pending flag. The 3D frame at the end is drawn whether or not the background was.
  BOOL bPaint = bForce || (pParam != NULL && !pParam->m_bTransparentBackground && m_pGrid->m_bBackgroundPending);
  if (bPaint) {
    const CGXBrush& br = style.GetInterior();
    const BOOL bBW = m_pGrid->IsBlackWhite();
    if (br.GetStyle() == GX_BRUSH_HOLLOW) {
      GXFillSolidRect(pDC, rect, bBW ? RGB(255, 255, 255) : br.GetBkColor());
    } else if (!bBW) {
      m_pGrid->FillRectWithBrush(pDC, rect, br);
    } else {
      // Works on a copy so the style's own brush keeps its colours. In black and white a solid
      // brush becomes plain white, and a patterned one becomes black on white.
      CGXBrush bw = br;
      if (br.GetStyle() == GX_BRUSH_SOLID) bw.SetColor(RGB(255, 255, 255)).SetBkColor(RGB(0, 0, 0));
      else bw.SetColor(RGB(0, 0, 0)).SetBkColor(RGB(255, 255, 255));
      m_pGrid->FillRectWithBrush(pDC, rect, bw);
    }
  }
  Draw3dFrame(pDC, rect, style);
}

void CGXControl::Draw3dFrame(CDC* pDC, const CRect& rect, const CGXStyle& style) {
  if (m_pGrid->IsBlackWhite() || !style.GetIncludeDraw3dFrame()) return;
  const int nEffect = style.GetDraw3dFrame();
  // Other effect values draw nothing. The two accepted ones use the same geometry with the
  // highlight and black colours swapped.
  if (nEffect != 1 && nEffect != 2) return;
  CRect r = m_pGrid->SubtractBorders(rect, style, TRUE);
  const COLORREF hi = GXGetSysData()->GetSysColor(COLOR_BTNHIGHLIGHT), lo = RGB(0, 0, 0);
  // The frame starts one pixel outside the inner rectangle at the left and top: an inner (10, 10,
  // 50, 30) is passed as 9, 9, 50, 30.
  GXGetDrawingAndFormatting()->Draw3dFrame(pDC, r.left - 1, r.top - 1, r.right, r.bottom, 1,
                                           nEffect == 1 ? hi : lo, nEffect == 1 ? lo : hi);
}

void CGXControl::DrawCurrentCellFrame(CDC* pDC, const CRect& rect) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  if (pParam == NULL || pParam->m_bExcelLikeCurrentCell) return;
  if (pParam->m_wActivateCell == 4 && IsWindowKindOf(RUNTIME_CLASS(CWnd))) return;
  const WORD wMode = m_pGrid->m_wCurrentCellFrameMode;
  // Mode 0 draws the frame regardless of focus, mode 2 only while the grid's frame is active, and
  // other modes not at all.
  if (wMode != 0 && !(wMode == 2 && m_pGrid->IsActiveFrame())) return;
  CString sKind;
  if (CGXProperties* pProp = pParam->GetProperties())
    sKind = pProp->GetUserProperty(GX_IDS_UP_CURRENTCELL).GetValue();
  CString sThin, sThick, sNone, sInvThick;
  sThin.LoadString(GX_IDS_CURRENT_THINBORDER);
  sThick.LoadString(GX_IDS_CURRENT_THICKBORDER);
  sNone.LoadString(GX_IDS_CURRENT_NOBORDER);
  sInvThick.LoadString(GX_IDS_CURRENT_INVERTTHICK);
  // Each name is tested for being empty first, so a string resource that fails to load cannot
  // match a property that is also empty.
  if (!sNone.IsEmpty() && sKind == sNone) return;
  if ((!sThin.IsEmpty() && sKind == sThin) || (!sThick.IsEmpty() && sKind == sThick)) {
    const CGXBorderPen pen(PS_SOLID, sKind == sThin ? 1 : 2, RGB(0, 0, 0));
    for (int nSide : {gxBorderTop, gxBorderBottom, gxBorderLeft, gxBorderRight})
      m_pGrid->DrawBorderSide(pen, rect, nSide, pDC, NULL);
    return;
  }
  // Any kind not recognised above falls through to an inverted frame one pixel wide.
  const int w = (!sInvThick.IsEmpty() && sKind == sInvThick) ? 2 : 1;
  // Top and bottom stripes are inset by w because inverting a corner twice would restore it. For a
  // 10 by 10 rectangle with w = 2, the sides cover x 0-1 and 8-9, and the top covers x 2-7.
  const CRect stripes[4] = {CRect(rect.left, rect.top, rect.left + w, rect.bottom),
                            CRect(rect.right - w, rect.top, rect.right, rect.bottom),
                            CRect(rect.left + w, rect.top, rect.right - w, rect.top + w),
                            CRect(rect.left + w, rect.bottom - w, rect.right - w, rect.bottom)};
  for (const CRect& r : stripes) pDC->InvertRect(&r);
}

// ---- text and value

void CGXControl::GetCurrentText(CString& s) {
  // A value in the private style copy takes precedence, as it may hold an edit not yet stored.
  // Otherwise the text is built from the style that GetStyle loads.
  if (m_pStyle != NULL && m_pStyle->GetIncludeValue()) s = m_pStyle->GetValue();
  else if (m_bInit) GetControlText(s, m_nRow, m_nCol, NULL, *GetStyle());
  else s.Empty();
}

void CGXControl::LoadEditText(DWORD nRow, DWORD nCol, CGXStyle& style) {
  // The style is changed only for the cell being edited; for other cells it keeps the value it
  // came with.
  if (!m_bInit || !IsActive() || !IsBoundTo(nRow, nCol) || !m_pGrid->IsCurrentCell(nRow, nCol)) return;
  CString s;
  GetCurrentText(s);
  style.SetValue(s);
}

void CGXControl::ReplaceText(LPCSTR pszText) {
  if (m_bInit) m_pGrid->SetControlTextRowCol(m_nRow, m_nCol, pszText, 2, m_pStyle);
}

BOOL CGXControl::GetValue(CString& s) {
  // The GetStyle call fills m_pStyle, which is what makes the dereference that follows valid.
  if (!m_bInit || GetStyle() == NULL || !m_pStyle->GetIncludeValue()) return FALSE;
  s = m_pStyle->GetValue();
  return TRUE;
}

// Changes only the private style copy and queues the float-cell update. ReplaceText, by contrast,
// hands the text to the grid.
void CGXControl::SetValue(LPCSTR pszValue) {
  if (!m_bInit || GetStyle() == NULL) return;
  m_pStyle->SetValue(pszValue);
  m_pGrid->DelayFloatCells(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), (DWORD)-1);
}

BOOL CGXControl::GetControlText(CString& s, DWORD, DWORD, LPCSTR pszValue, const CGXStyle& style) {
  // An explicit pszValue wins over the style's value. With neither, the method fails and leaves s
  // as it was.
  if (pszValue == NULL && !style.GetIncludeValue()) return FALSE;
  LPCSTR pszText = pszValue != NULL ? pszValue : (LPCSTR)style.GetValue();
  if (style.GetIncludeFormat() && style.GetFormat() != 0)
    GXGetDrawingAndFormatting()->FormatCellValue(s, style, pszText);
  else
    s = pszText;
  return TRUE;
}

BOOL CGXControl::SetControlText(DWORD nRow, DWORD nCol, const CString& str, UINT nFlags, const CGXStyle* pOldStyle) {
  CGXStyle* pOwn = NULL;
  const CGXStyle* pStyle = pOldStyle;
  // Without a style from the caller, one is composed for the cell. It comes from the grid's
  // CreateStyle and goes back through RecycleStyle, so it must not be deleted here.
  if (pStyle == NULL) {
    pOwn = m_pGrid->CreateStyle();
    m_pGrid->ComposeStyleRowCol(nRow, nCol, pOwn, TRUE);
    pStyle = pOwn;
  }
  // The grid's edit style points at this style for the duration of the call. The old pointer is
  // put back at the end, so a nested call does not disturb the outer one; an early return added in
  // between would break that.
  CGXStyle* pOldEdit = m_pGrid->m_pStyleEdit;
  m_pGrid->m_pStyleEdit = const_cast<CGXStyle*>(pStyle);
  BOOL bResult = FALSE;
  CString s = str;
  if (ConvertTextToValue(s, nRow, nCol, pStyle)) {
    CGXGridParam* pParam = m_pGrid->GetParam();
    // Read-only settings of the grid or the cell matter only while m_bLockReadOnly is on.
    const BOOL bLocked = pParam != NULL && pParam->m_bLockReadOnly &&
                         (m_pGrid->IsReadOnly() || (pStyle->GetIncludeReadOnly() && pStyle->GetReadOnly()));
    if (!bLocked) {
      // The limit applies to the converted value, not the typed text. With a maximum of 5,
      // "abcdefg" is stored as "abcde"; a maximum of 0 means no limit.
      if (pStyle->GetIncludeMaxLength() && pStyle->GetMaxLength() > 0 && s.GetLength() > (int)pStyle->GetMaxLength())
        s = s.Left(pStyle->GetMaxLength());
      bResult = m_pGrid->SetExpressionRowCol(nRow, nCol, s, nFlags);
    }
  }
  m_pGrid->m_pStyleEdit = pOldEdit;
  if (pOwn != NULL) m_pGrid->RecycleStyle(pOwn);
  return bResult;
}

BOOL CGXControl::StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType, const CGXStyle* pOldStyle) {
  CGXGridParam* pParam = m_pGrid->GetParam();
  // The cell's read-only flag is taken from the old style, so a new style cannot lift the
  // protection in the same call.
  if (pParam != NULL && pParam->m_bLockReadOnly &&
      (m_pGrid->IsReadOnly() || (pOldStyle != NULL && pOldStyle->GetIncludeReadOnly() && pOldStyle->GetReadOnly())))
    return FALSE;
  BOOL bResult = m_pGrid->StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
  if (!bResult || !m_pGrid->IsCurrentCell(nRow, nCol)) return bResult;
  if (IsBoundTo(nRow, nCol) && mt != gxRemove) {
    // Both caches are emptied first so that GetStyle clones what was just stored.
    FreeStyle(TRUE);
    GetStyle();
    // Saved before the value and display are updated, then put back below. A gxCopy store ends as
    // unmodified instead.
    const BOOL bModified = GetModify();
    if (pStyle != NULL && pStyle->GetIncludeControl()) {
      // A new control type makes the grid's cached control pointer out of date, so it is cleared
      // along with the cached style.
      if (m_pGrid->m_pCurrentCellStyle != NULL) m_pGrid->m_pCurrentCellStyle->Free();
      m_pGrid->m_pCurrentCellControl = NULL;
    } else if (pStyle != NULL && pStyle->GetIncludeValue()) {
      SetValue(pStyle->GetValue());
    }
    Refresh();
    SetModify(mt == gxCopy ? FALSE : bModified);
  } else {
    // Removing styles, or storing to a current cell this control is not bound to, starts over with
    // a fresh binding, which also clears the active and modified flags.
    Init(nRow, nCol);
  }
  return bResult;
}

BOOL CGXControl::ApplyCurrentValue(DWORD nRow, DWORD nCol, CGXStyle& style) {
  CString s;
  if (m_bInit && m_pGrid->IsCurrentCell(nRow, nCol) && GetValue(s)) style.SetValue(s);
  return FALSE;
}

BOOL CGXControl::GetSortKey(DWORD, DWORD, const void*, const CGXStyle& style, CString& sKey) {
  sKey = style.GetValue();
  return TRUE;
}

BOOL CGXControl::GetChoiceListItem(CString& sItem, LPCSTR pszChoiceList, int nIndex) {
  sItem.Empty();
  if (pszChoiceList == NULL || nIndex < 0) return FALSE;
  GXChoiceLines lines(pszChoiceList);
  // Reads from the start each time: index 2 takes three reads. If the list ends sooner, sItem is
  // emptied and the call fails.
  for (int i = 0; i <= nIndex; ++i) {
    if (!lines.Next(sItem)) {
      sItem.Empty();
      return FALSE;
    }
  }
  return TRUE;
}

// Compares without regard to case. An exact match wins even after an earlier prefix match: for the
// items Redwood and Red, "red" returns 1, while "re" returns 0. In exact mode a prefix is ignored
// and the result is -1.
int CGXControl::FindChoiceListItem(CString& sMatch, LPCSTR pszText, LPCSTR pszChoiceList, BOOL bExact) {
  if (pszText == NULL || *pszText == 0) return -1;
  const size_t nLen = strlen(pszText);
  GXChoiceLines lines(pszChoiceList);
  CString sCandidate, sItem;
  int nCandidate = -1;
  for (int i = 0; lines.Next(sItem); ++i) {
    if (_mbsicmp((const unsigned char*)(LPCSTR)sItem, (const unsigned char*)pszText) == 0) {
      sMatch = sItem;
      return i;
    }
    // Only the first prefix match is kept. The length is in bytes, which is what both strlen and
    // _mbsnbicmp count.
    if (!bExact && nCandidate < 0 &&
        _mbsnbicmp((const unsigned char*)(LPCSTR)sItem, (const unsigned char*)pszText, nLen) == 0) {
      sCandidate = sItem;
      nCandidate = i;
    }
  }
  sMatch = bExact ? CString() : sCandidate;
  return bExact ? -1 : nCandidate;
}

// ---- mouse

BOOL CGXControl::ButtonDown(int nButton, UINT nFlags, CPoint pt) {
  // The first child hit in list order becomes active and receives later moves and releases. A
  // press that hits no child leaves the previous active child in place.
  LayOutChildren();
  for (int i = 0; i < GetChildCount(); ++i) {
    CGXChild* pChild = GetChild(i);
    if (pChild->HitTest(pt)) {
      SetActiveChild(pChild);
      return pChild->ButtonDown(nButton, nFlags, pt);
    }
  }
  return FALSE;
}

BOOL CGXControl::ButtonUp(int nButton, UINT nFlags, CPoint pt) {
  CRect rect = LayOutChildren();
  // The release goes to the active child even if the pointer has left it, so the child can finish
  // what the press began. The grid's click hook runs only when the point is still inside the cell.
  BOOL bResult = m_pActiveChild != NULL ? m_pActiveChild->ButtonUp(nButton, nFlags, pt) : FALSE;
  if (rect.PtInRect(pt)) {
    if (nButton == 0) bResult |= m_pGrid->OnLButtonClickedRowCol(m_nRow, m_nCol, nFlags, pt);
    else if (nButton == 1) bResult |= m_pGrid->OnMButtonClickedRowCol(m_nRow, m_nCol, nFlags, pt);
    else bResult |= m_pGrid->OnRButtonClickedRowCol(m_nRow, m_nCol, nFlags, pt);
  }
  return bResult;
}

BOOL CGXControl::ButtonDblClk(int nButton, UINT nFlags, CPoint pt) {
  LayOutChildren();
  BOOL bResult = FALSE;
  // Unlike ButtonDown, the search goes on when a hit child declines. The grid's double-click hook
  // then runs whatever the children answered.
  for (int i = 0; i < GetChildCount() && !bResult; ++i) {
    CGXChild* pChild = GetChild(i);
    if (!pChild->HitTest(pt)) continue;
    SetActiveChild(pChild);
    bResult = pChild->ButtonDblClk(nButton, nFlags, pt);
  }
  if (nButton == 0) bResult |= m_pGrid->OnLButtonDblClkRowCol(m_nRow, m_nCol, nFlags, pt);
  else if (nButton == 1) bResult |= m_pGrid->OnMButtonDblClkRowCol(m_nRow, m_nCol, nFlags, pt);
  else bResult |= m_pGrid->OnRButtonDblClkRowCol(m_nRow, m_nCol, nFlags, pt);
  return bResult;
}

BOOL CGXControl::MouseMove(UINT nFlags, CPoint pt, UINT) {
  LayOutChildren();
  return m_pActiveChild != NULL ? m_pActiveChild->MouseMove(nFlags, pt) : FALSE;
}

BOOL CGXControl::MouseMoveOver(DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt) {
  // Lays the children out for the hovered cell, which need not be the bound one.
  OnInitChildren(nRow, nCol, GetCellRect(nRow, nCol, NULL, NULL));
  BOOL bResult = FALSE;
  for (int i = 0; i < GetChildCount() && !bResult; ++i) {
    CGXChild* pChild = GetChild(i);
    if (pChild->HitTest(pt)) bResult = pChild->MouseMoveOver(nRow, nCol, nFlags, pt);
  }
  // The single | is deliberate in effect: the grid hears about the move even when a child has
  // already handled it, which || would prevent.
  return bResult | m_pGrid->OnMouseMoveOver(nRow, nCol, nFlags, pt);
}

// ---- keys

BOOL AFXAPI GXGetDoubleByteChar(UINT nChar, CString& sChar, BOOL& bLeadPending, BYTE& nLeadByte) {
  // FALSE means an ordinary single byte. TRUE with an empty string means a lead byte was stored,
  // and TRUE with text means the pair is complete. In code page 932, 0x83 gives an empty string
  // and a following 0x41 then completes one character instead of being read as "A".
  if (bLeadPending) {
    bLeadPending = FALSE;
    char buf[3] = {(char)nLeadByte, (char)nChar, 0};
    sChar = buf;
    return TRUE;
  }
  if (_ismbblead(nChar & 0xFF)) {
    nLeadByte = (BYTE)nChar;
    bLeadPending = TRUE;
    sChar.Empty();
    return TRUE;
  }
  sChar = CString((char)nChar, 1);
  return FALSE;
}

BOOL CGXControl::KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) {
  // The active child has first claim on every key; the control's own handlers see only what it
  // declines.
  if (m_pActiveChild != NULL && m_pActiveChild->KeyPressed(nMessage, nChar, nRepCnt, flags)) return TRUE;
  switch (nMessage) {
  case WM_KEYDOWN: return OnGridKeyDown(nChar, nRepCnt, flags);
  case WM_KEYUP: return OnGridKeyUp(nChar, nRepCnt, flags);
  case WM_DEADCHAR: return OnGridDeadChar(nChar, nRepCnt, flags);
  case WM_SYSKEYDOWN: return OnGridSysKeyDown(nChar, nRepCnt, flags);
  case WM_SYSKEYUP: return OnGridSysKeyUp(nChar, nRepCnt, flags);
  case WM_SYSCHAR: return OnGridSysChar(nChar, nRepCnt, flags);
  case WM_SYSDEADCHAR: return OnGridSysDeadChar(nChar, nRepCnt, flags);
  case WM_CHAR: {
    CString s;
    if (!GXGetDoubleByteChar(nChar, s, m_bLeadBytePending, m_nLeadByte)) return OnGridChar(nChar, nRepCnt, flags);
    // A lone lead byte is reported as handled so that half a character is not processed elsewhere.
    return s.IsEmpty() ? TRUE : OnGridDoubleByteChar(s, nRepCnt, flags);
  }
  default: return FALSE;
  }
}

// ---- clipboard

BOOL CGXControl::IsStyleReadOnly() {
  // Looks at the cell style alone, ignoring the grid's lock switch. CanCut and CanPaste use this
  // stricter test, while IsReadOnly reports FALSE whenever the lock is off.
  CGXStyle* p = GetStyle();
  return p != NULL && p->GetIncludeReadOnly() && p->GetReadOnly();
}

BOOL CGXControl::IsReadOnly() {
  CGXGridParam* pParam = m_pGrid->GetParam();
  if (pParam == NULL || !pParam->m_bLockReadOnly) return FALSE;
  return m_pGrid->IsReadOnly() || IsStyleReadOnly();
}

BOOL CGXControl::CanCut() { return m_bInit && !IsStyleReadOnly(); }

// When the clipboard holds the grid's own format and a range is selected, the control stands aside
// from pasting. A format id of 0 counts as not registered.
static BOOL GridPastesItself(CGXGridCore* pGrid) {
  const UINT cf = GXGetAppData()->m_uiClipboardFormat;
  CGXGridParam* pParam = pGrid->GetParam();
  return cf != 0 && ::IsClipboardFormatAvailable(cf) && pParam != NULL && !pParam->m_SelRects.IsEmpty();
}

BOOL CGXControl::CanPaste() {
  if (!m_bInit || GridPastesItself(m_pGrid) || !IsActive() || IsStyleReadOnly()) return FALSE;
  return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_OEMTEXT);
}

BOOL CGXControl::Paste() {
  if (GridPastesItself(m_pGrid) || !m_bInit || !IsActive() || IsStyleReadOnly()) return FALSE;
  CWnd* pWnd = GridWnd();
  // The clipboard is closed below only if it was opened here, so a caller that already holds it
  // open keeps it.
  const BOOL bOpened = ::GetOpenClipboardWindow() == NULL && ::OpenClipboard(pWnd ? pWnd->m_hWnd : NULL);
  HANDLE h = ::GetClipboardData(CF_TEXT);
  if (h == NULL) h = ::GetClipboardData(CF_OEMTEXT);
  if (h != NULL) {
    const char* p = static_cast<const char*>(::GlobalLock(h));
    if (p != NULL) {
      // The block size bounds the scan, so text without a terminator is not read past its end.
      CString s(p, (int)strnlen(p, ::GlobalSize(h)));
      ::GlobalUnlock(h);
      if (IsPasteAcceptable(s)) ReplaceSel(s);
    }
  }
  if (bOpened) ::CloseClipboard();
  // Tells whether text was found, not whether it was inserted: text refused by IsPasteAcceptable
  // still gives TRUE.
  return h != NULL;
}

BOOL CGXControl::Copy() {
  // An inactive cell is copied whole by the grid; an active one copies only its selected text and
  // fails if there is none.
  if (!IsActive()) {
    if (m_bInit && m_pGrid->IsCurrentCell(m_nRow, m_nCol))
      return m_pGrid->CopyRangeToClipboard(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol));
    return FALSE;
  }
  CString s;
  GetSelectedText(s);
  if (s.IsEmpty()) return FALSE;
  // One extra byte holds the terminator, so "abc" needs 4 bytes.
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, (SIZE_T)s.GetLength() + 1);
  if (h == NULL) return FALSE;
  memcpy(::GlobalLock(h), (LPCSTR)s, (size_t)s.GetLength() + 1);
  ::GlobalUnlock(h);
  CWnd* pWnd = GridWnd();
  if (!::OpenClipboard(pWnd ? pWnd->m_hWnd : NULL)) {
    ::GlobalFree(h);
    return FALSE;
  }
  // Once this succeeds the system owns the block, so it is freed here only on failure.
  const BOOL bOk = ::SetClipboardData(CF_TEXT, h) != NULL;
  ::CloseClipboard();
  if (!bOk) ::GlobalFree(h);
  return bOk;
}

BOOL CGXControl::Cut() {
  if (IsActive()) {
    // Text is removed only after the copy has succeeded, so a failed copy loses nothing.
    if (!Copy()) return FALSE;
    ReplaceSel("");
    return TRUE;
  }
  if (m_bInit && m_pGrid->IsCurrentCell(m_nRow, m_nCol)) return m_pGrid->CutRange(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), FALSE);
  return FALSE;
}

// This base version replaces the whole text of the cell. It acts only while the bound cell is also
// the current one.
void CGXControl::ReplaceSel(LPCSTR pszText) {
  if (m_bInit && m_pGrid->IsCurrentCell(m_nRow, m_nCol))
    m_pGrid->SetControlTextRowCol(m_nRow, m_nCol, pszText, 2, m_pStyle);
}

// ---- notifications and cell tips

void CGXControl::OnClickedButton(CGXChild*) { m_pGrid->OnClickedButtonRowCol(m_nRow, m_nCol); }

void CGXControl::OnGridSettingChange(LPCSTR pszSection) {
  for (int i = 0; i < GetChildCount(); ++i) GetChild(i)->OnGridSettingChange(pszSection);
}
void CGXControl::OnGridSysColorChange() {
  for (int i = 0; i < GetChildCount(); ++i) GetChild(i)->OnGridSysColorChange();
}
void CGXControl::OnGridCancelMode() {
  for (int i = 0; i < GetChildCount(); ++i) GetChild(i)->OnGridCancelMode();
}

void CGXControl::OnGridMessage(const MSG* pMsg) {
  if (pMsg == NULL || (pMsg->message != WM_VSCROLL && pMsg->message != WM_HSCROLL) || !IsActive()) return;
  CGXRange range;
  if (m_pGrid->GetCellRangeRowCol(m_nRow, m_nCol, range) == NULL) return;
  const DWORD nFrozenCols = m_pGrid->GetFrozenCols(), nFrozenRows = m_pGrid->GetFrozenRows();
  // The span straddles if it begins at or before the last frozen column or row and ends after it.
  // With 2 frozen columns, a span over 2-4 qualifies and one over 3-4 does not.
  const BOOL bStraddles = (range.left <= nFrozenCols && nFrozenCols < range.right) ||
                          (range.top <= nFrozenRows && nFrozenRows < range.bottom);
  if (!bStraddles) return;
  // A span across the frozen boundary cannot scroll with its editor: editing ends first.
  if (GetModify()) Store();
  // Comes after the store, so the edit is not dropped, and before Refresh, which picks its
  // rectangle by the active flag.
  SetActive(FALSE);
  Refresh();
}

// Without the find-and-replace feature no search runs, so nothing reaches these.
BOOL CGXControl::FindText(const void* pState, DWORD nRow, DWORD nCol, BOOL bCurrentPos, BOOL bSetCell) {
  auto* p = static_cast<CGXAbstractGridFindReplaceImp*>(m_pGrid->GetFeature(gxFeatureFindReplace));
  return p != NULL && pState != NULL && p->FindTextInCell(this, pState, nRow, nCol, bCurrentPos, bSetCell);
}

BOOL CGXControl::ReplaceAll(const void* pState, DWORD nRow, DWORD nCol) {
  auto* p = static_cast<CGXAbstractGridFindReplaceImp*>(m_pGrid->GetFeature(gxFeatureFindReplace));
  return p != NULL && pState != NULL && p->ReplaceAllInCell(this, pState, nRow, nCol);
}

BOOL CGXControl::NeedsCellTip(DWORD nRow, DWORD nCol, const CGXStyle& style) {
  return m_pCellTip != NULL && m_pCellTip->NeedsCellTip(nRow, nCol, style);
}
int CGXControl::GetCellTipKind(DWORD nRow, DWORD nCol, const CGXStyle& style) {
  return m_pCellTip != NULL ? m_pCellTip->GetCellTipKind(nRow, nCol, style) : 0x7FFFFFFF;
}
void CGXControl::InitCellTipWindow(DWORD nRow, DWORD nCol, const CGXStyle& style, CWnd* pTipWnd) {
  if (m_pCellTip != NULL) m_pCellTip->InitCellTipWindow(nRow, nCol, style, pTipWnd);
}
// Takes ownership in either case. The first tip is kept and a later one is deleted at once, so the
// caller must not use its pointer after an attach that came second.
void CGXControl::AttachCellTip(CGXCellTipBase* pTip) {
  if (m_pCellTip == NULL) m_pCellTip = pTip;
  else delete pTip;
}

// ---- children

POSITION CGXControl::AddChild(CGXChild* pChild) {
  // The list is created with the first child. The order of adding is also the drawing and hit-test
  // order, and the control deletes the children still listed when it is destroyed.
  if (m_pChildList == NULL) m_pChildList = new CPtrList(10);
  return m_pChildList->AddTail(pChild);
}

// Unlinks the child without deleting it, which leaves that to the caller. Clearing the active
// pointer keeps later key and mouse events from reaching a removed child.
void CGXControl::RemoveChild(CGXChild* pChild) {
  if (m_pChildList == NULL) return;
  if (POSITION pos = m_pChildList->Find(pChild)) m_pChildList->RemoveAt(pos);
  if (m_pActiveChild == pChild) m_pActiveChild = NULL;
}

// An index out of range throws instead of returning NULL, so callers loop up to GetChildCount and
// need no NULL test.
CGXChild* CGXControl::GetChild(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetChildCount()) AfxThrowInvalidArgException();
  return static_cast<CGXChild*>(m_pChildList->GetAt(m_pChildList->FindIndex(nIndex)));
}

// ---- CGXChild (the base's shared behaviour)

BOOL CGXChild::IsActive() const { return m_pControl != NULL && m_pControl->GetActiveChild() == this; }

// Invalidates only the child's own rectangle, and does nothing without a control or a created
// window.
void CGXChild::Refresh() {
  CWnd* pWnd = m_pControl != NULL ? m_pControl->GridWnd() : NULL;
  if (pWnd != NULL && pWnd->m_hWnd != NULL) pWnd->InvalidateRect(&m_rect, TRUE);
}

BOOL CGXChild::KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) {
  switch (nMessage) {
  case WM_KEYDOWN: return OnGridKeyDown(nChar, nRepCnt, flags);
  case WM_KEYUP: return OnGridKeyUp(nChar, nRepCnt, flags);
  case WM_DEADCHAR: return OnGridDeadChar(nChar, nRepCnt, flags);
  case WM_SYSKEYDOWN: return OnGridSysKeyDown(nChar, nRepCnt, flags);
  case WM_SYSKEYUP: return OnGridSysKeyUp(nChar, nRepCnt, flags);
  case WM_SYSCHAR: return OnGridSysChar(nChar, nRepCnt, flags);
  case WM_SYSDEADCHAR: return OnGridSysDeadChar(nChar, nRepCnt, flags);
  case WM_CHAR: {
    CString s;
    // The child keeps its own lead-byte state, separate from the control's, so both bytes of a
    // pair must reach the same object.
    if (!GXGetDoubleByteChar(nChar, s, m_bLeadBytePending, m_nLeadByte)) return OnGridChar(nChar, nRepCnt, flags);
    return s.IsEmpty() ? TRUE : OnGridDoubleByteChar(s, nRepCnt, flags);
  }
  default: return FALSE;
  }
}

// Button 0 is left, 1 is middle and any other value counts as right; the release and double-click
// versions map the same way.
BOOL CGXChild::ButtonDown(int n, UINT f, CPoint pt) {
  return n == 0 ? LButtonDown(f, pt) : n == 1 ? MButtonDown(f, pt) : RButtonDown(f, pt);
}
BOOL CGXChild::ButtonUp(int n, UINT f, CPoint pt) {
  return n == 0 ? LButtonUp(f, pt) : n == 1 ? MButtonUp(f, pt) : RButtonUp(f, pt);
}
BOOL CGXChild::ButtonDblClk(int n, UINT f, CPoint pt) {
  return n == 0 ? LButtonDblClk(f, pt) : n == 1 ? MButtonDblClk(f, pt) : RButtonDblClk(f, pt);
}
