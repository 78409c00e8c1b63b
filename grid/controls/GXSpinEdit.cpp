/*
 * Backs the edit controls that give up a strip at the right of the cell to a button, a pair of
 * arrows or a scroll bar. GetCellRect takes the strip from the text rectangle; in the two button
 * edits AddBorders adds the same width to a measured size and OnInitChildren places the buttons
 * inside it, so these widths have to agree. In the spin edit a press first goes through
 * LButtonDown, which loads the limits from the style, and the click then reaches OnClickedButton,
 * which writes the result of StepValue into the edit window.
 */
#include "GXSpinEdit.h"

#include <cstdio>
#include <cstdlib>

#include "GXButtons.h"
#include "GXControlFactory.h"
#include "GXGridCore.h"
#include "GXStyle.h"
#include "GXStylesMap.h"
#include "GXUserAttribute.h"

IMPLEMENT_DYNAMIC(CGXHotSpotEdit, CGXEditControl)
IMPLEMENT_DYNAMIC(CGXSpinEdit, CGXEditControl)
IMPLEMENT_DYNAMIC(CGXVScrollEdit, CGXEditControl)

const CGXControlClass CGXHotSpotEdit::ctlCGXHotSpotEdit = {"CGXHotSpotEdit", &CGXEditControl::ctlCGXEditControl};
const CGXControlClass CGXSpinEdit::ctlCGXSpinEdit = {"CGXSpinEdit", &CGXEditControl::ctlCGXEditControl};
const CGXControlClass CGXVScrollEdit::ctlCGXVScrollEdit = {"CGXVScrollEdit", &CGXEditControl::ctlCGXEditControl};

// Marks just the child's rectangle for repainting, without erasing the background. A grid that has
// no window yet is left alone.
static void GXSpinInvalidateChild(CGXControl* pControl, CGXChild* pChild) {
  CWnd* pWnd = pControl->GridWnd();
  if (pWnd == NULL || pWnd->m_hWnd == NULL) return;
  const CRect r = pChild->GetRect();
  ::InvalidateRect(pWnd->m_hWnd, &r, FALSE);
}

// ---- hot-spot edit

CGXHotSpotEdit::CGXHotSpotEdit(CGXGridCore* pGrid, UINT nID) : CGXEditControl(pGrid, nID) {
  m_pHotSpotButton = new CGXHotSpotButton(this);
  AddChild(m_pHotSpotButton);
}

CRect CGXHotSpotEdit::GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem, const CGXStyle* pStyle) {
  CRect r = CGXEditControl::GetCellRect(nRow, nCol, rectItem, pStyle);
  // The 13 pixels match the button width in OnInitChildren and the amount added in AddBorders;
  // change the three together.
  r.right -= 13;
  return r;
}

CSize CGXHotSpotEdit::AddBorders(CSize size, const CGXStyle& style) {
  return CGXStatic::AddBorders(CSize(size.cx + 13, size.cy), style);
}

void CGXHotSpotEdit::Init(DWORD nRow, DWORD nCol) {
  CGXEditControl::Init(nRow, nCol);
  GXSpinInvalidateChild(this, m_pHotSpotButton);
}

void CGXHotSpotEdit::OnInitChildren(DWORD, DWORD, const CRect& rect) {
  CRect b;
  // The button is at most 13 by 13 pixels and ends one pixel before the right edge; the
  // intersection trims it in a smaller cell. In a rectangle 100 wide and 20 high it spans 86 to 99
  // across and 0 to 13 down.
  b.IntersectRect(&rect, CRect(rect.right - 14, rect.top, rect.right - 1, rect.top + 13));
  // Moves down one pixel only where there is room: at height 20, 13 < 19 holds, but at height 14,
  // 13 < 13 does not.
  if (b.Height() < rect.Height() - 1) b.OffsetRect(0, 1);
  m_pHotSpotButton->SetRect(b);
}

// ---- spin edit

CGXSpinEdit::CGXSpinEdit(CGXGridCore* pGrid, UINT nID) : CGXEditControl(pGrid, nID) {
  m_pUpButton = new CGXUpArrowButton(this);
  m_pDownButton = new CGXDownArrowButton(this);
  AddChild(m_pUpButton);
  AddChild(m_pDownButton);
}

CRect CGXSpinEdit::GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem, const CGXStyle* pStyle) {
  CRect r = CGXEditControl::GetCellRect(nRow, nCol, rectItem, pStyle);
  r.right -= 14;
  return r;
}

CSize CGXSpinEdit::AddBorders(CSize size, const CGXStyle& style) {
  return CGXStatic::AddBorders(CSize(size.cx + 14, size.cy), style);
}

void CGXSpinEdit::Init(DWORD nRow, DWORD nCol) {
  CGXEditControl::Init(nRow, nCol);
  GXSpinInvalidateChild(this, m_pUpButton);
  GXSpinInvalidateChild(this, m_pDownButton);
  CGXControl::GetStyle();
}

void CGXSpinEdit::OnInitChildren(DWORD, DWORD, const CRect& rect) {
  CRect a;
  a.IntersectRect(&rect, CRect(rect.right - 15, rect.top + 1, rect.right - 1, rect.bottom - 1));
  const int h = a.Height();
  // With an odd height the down arrow gets the extra pixel: 17 rows split into 8 for up and 9 for
  // down.
  m_pUpButton->SetRect(CRect(a.left, a.top, a.right, a.top + h / 2));
  m_pDownButton->SetRect(CRect(a.left, a.top + h / 2, a.right, a.bottom));
}

void CGXSpinEdit::ReadSpinValues() {
  CGXStyle* pStyle = CGXControl::GetStyle();
  // Without a style, the limits of the previous press stay in force.
  if (pStyle == NULL) return;
  const CString sMin = pStyle->GetUserAttribute(GX_IDS_UA_SPINBOUND_MIN).GetValueText();
  const CString sMax = pStyle->GetUserAttribute(GX_IDS_UA_SPINBOUND_MAX).GetValueText();
  const CString sStart = pStyle->GetUserAttribute(GX_IDS_UA_SPINSTART).GetValueText();
  m_bWrap = atoi(pStyle->GetUserAttribute(GX_IDS_UA_SPINBOUND_WRAP).GetValueText()) != 0;
  m_nMinValue = atol(sMin);
  m_nMaxValue = atol(sMax);
  // atol turns an empty text into 0, so these flags are what tells a missing bound from a bound of
  // 0.
  m_bHasMin = !sMin.IsEmpty();
  m_bHasMax = !sMax.IsEmpty();
  m_bHasStart = !sStart.IsEmpty();
  m_nStartValue = atol(sStart);
}

// Works on the limits left by the last ReadSpinValues. With bounds 1 to 5 and wrap on, up from 5
// gives 1 and down from 1 gives 5; with wrap off both stay where they are.
long CGXSpinEdit::StepValue(const CString& sText, BOOL bUp) const {
  long v = atol(sText);
  // An empty cell with a start value begins at the start value itself.
  const BOOL bStart = sText.IsEmpty() && m_bHasStart;
  if (bStart) {
    v = m_nStartValue;
  } else if (bUp) {
    if (!m_bHasMax || v < m_nMaxValue) ++v;
    else if (m_bWrap && m_bHasMin) v = m_nMinValue;
  } else {
    if (!m_bHasMin || v > m_nMinValue) --v;
    else if (m_bWrap && m_bHasMax) v = m_nMaxValue;
  }
  // The clamp also catches a typed number or a start value outside the bounds. With a maximum of 5
  // and no wrap, a typed 9 becomes 5 in either direction: up does not step, down gives 8, and both
  // are cut to 5.
  if (m_bHasMin && v < m_nMinValue) v = m_nMinValue;
  if (m_bHasMax && v > m_nMaxValue) v = m_nMaxValue;
  return v;
}

BOOL CGXSpinEdit::LButtonDown(UINT nFlags, CPoint pt, UINT nHitState) {
  // Loaded before the base class handles the press, so that the click that follows steps with the
  // current limits.
  ReadSpinValues();
  return CGXEditControl::LButtonDown(nFlags, pt, nHitState);
}

BOOL CGXSpinEdit::LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) {
  return CGXEditControl::LButtonUp(nFlags, pt, nHitState);
}

void CGXSpinEdit::OnClickedButton(CGXChild* pChild) {
  // Taken before SetActive can change it; the choice between UpdateEditStyle and Refresh below
  // depends on the state before the click.
  const BOOL bWasActive = m_bActive;
  if (!m_bActive) {
    // A refused start of editing ends the click here: the text stays and the base class's
    // OnClickedButton is not called.
    if (!OnStartEditing()) return;
    SetActive(TRUE);
  }
  // A read-only cell skips the step, yet its click still reaches the base class at the end.
  if (!IsReadOnly() && m_hWnd != NULL) {
    char buf[32];
    snprintf(buf, sizeof(buf), "%ld", StepValue(WindowText(), pChild == m_pUpButton));
    ::SetWindowTextA(m_hWnd, buf);
    SetModify(TRUE);
    OnModifyCell();
    // Selects the whole number, so the next typed character replaces it.
    EditSend(EM_SETSEL, 0, -1);
    EditSend(EM_SCROLLCARET);
  }
  if (bWasActive) UpdateEditStyle();
  else Refresh();
  CGXControl::OnClickedButton(pChild);
}

// ---- scroll edit

DWORD CGXVScrollEdit::CalcEditStyle(CRect& rect, int nLineHeight) {
  m_bVertScrollBar = TRUE;
  return CGXEditControl::CalcEditStyle(rect, nLineHeight);
}

CRect CGXVScrollEdit::GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem, const CGXStyle* pStyle) {
  CRect r = CGXEditControl::GetCellRect(nRow, nCol, rectItem, pStyle);
  // The scroll bar's width comes off only when the caller passes a style; otherwise the base
  // rectangle is returned as it is.
  if (pStyle != NULL && m_bVertScrollBar) r.right -= ::GetSystemMetrics(SM_CXVSCROLL);
  return r;
}

// ---- registration

static void GXRegisterSpinAttributes(CGXStylesMap* pStylesMap) {
  CGXStyle spin;
  spin.SetControl(GX_IDS_CTRL_SPINEDIT).SetWrapText(FALSE);
  pStylesMap->AddUserAttribute(GX_IDS_UA_SPINBOUND_MIN, &spin);
  pStylesMap->AddUserAttribute(GX_IDS_UA_SPINBOUND_MAX, &spin);
  pStylesMap->AddUserAttribute(GX_IDS_UA_SPINSTART, &spin);
  CGXStyle check;
  check.SetControl(GX_IDS_CTRL_CHECKBOX3D).SetHorizontalAlignment(DT_CENTER).SetVerticalAlignment(DT_VCENTER);
  pStylesMap->AddUserAttribute(GX_IDS_UA_SPINBOUND_WRAP, &check);
}

static CGXControl* GXCreateHotSpot(CGXGridCore* g, WORD id) { return new CGXHotSpotEdit(g, id); }
static CGXControl* GXCreateSpin(CGXGridCore* g, WORD id) { return new CGXSpinEdit(g, id); }
static CGXControl* GXCreateScrollEdit(CGXGridCore* g, WORD id) { return new CGXVScrollEdit(g, id); }

void AFXAPI GXRegisterEditVariants() {
  GXRegisterUserAttributeRegistrar(GXRegisterSpinAttributes);
  GXRegisterControlCreator(GX_IDS_CTRL_HOTSPOT, GXCreateHotSpot);
  GXRegisterControlCreator(GX_IDS_CTRL_SPINEDIT, GXCreateSpin);
  GXRegisterControlCreator(GX_IDS_CTRL_SCROLLEDIT, GXCreateScrollEdit);
}
