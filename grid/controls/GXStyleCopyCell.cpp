/*
 * Keeps a check box's or radio button's pending change in the control's own style copy, which Draw
 * shows while the cell is active and Store writes to the grid.
 */
#include "GXStyleCopyCell.h"

#include "GXCheckBox.h"
#include "GXGridCore.h"
#include "GXRadioButton.h"
#include "GXRange.h"
#include "GXStyle.h"

template <class TBase>
void CGXStyleCopyCell<TBase>::SetActive(BOOL bActive) {
  if (bActive && !m_bActive) {
    // Only the step from inactive to active reloads the copy; a repeated SetActive(TRUE) leaves
    // pending changes alone.
    this->FreeStyle(FALSE);
    this->GetStyle();
  }
  m_bActive = bActive;
}

template <class TBase>
void CGXStyleCopyCell<TBase>::Init(DWORD nRow, DWORD nCol) {
  TBase::Init(nRow, nCol);
  this->GetStyle();
  SetModify(FALSE);
}

template <class TBase>
BOOL CGXStyleCopyCell<TBase>::Store() {
  if (this->m_pStyle == NULL || !m_bModified) return TRUE;
  // Read out first, because FreeStyle below gives up the copy that holds the value.
  const CString sValue = this->m_pStyle->GetValue();
  SetActive(FALSE);
  this->FreeStyle(TRUE);
  m_bModified = FALSE;
  const DWORD nRow = this->m_nRow, nCol = this->m_nCol;
  return this->m_pGrid->SetValueRange(CGXRange(nRow, nCol, nRow, nCol), sValue);
}

template <class TBase>
void CGXStyleCopyCell<TBase>::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                                   const CGXStyle* pStandardStyle) {
  // The active cell shows its copy, so a change is visible before it is stored.
  const bool bCopy = m_bActive && this->IsBoundTo(nRow, nCol) && this->m_pStyle != NULL;
  TBase::Draw(pDC, rect, nRow, nCol, bCopy ? *this->m_pStyle : style, pStandardStyle);
}

// The members are defined in this source file, so each further base class needs its own
// instantiation here to link.
template class CGXStyleCopyCell<CGXCheckBox>;
template class CGXStyleCopyCell<CGXRadioButton>;
