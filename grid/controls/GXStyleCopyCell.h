// A cell control that, once active, works on a copy of its cell's style and writes the copy's
// value back to the grid on Store. The check box and radio button variants that keep their
// state until the cell is left share it; the member definitions and their instantiations live
// in GXStyleCopyCell.cpp.
#pragma once

#include "GXControl.h"

template <class TBase>
class CGXStyleCopyCell : public TBase {
public:
  using TBase::TBase;

  void SetActive(BOOL bActive) override;
  BOOL IsActive() override { return m_bActive; }
  void SetModify(BOOL b) override { m_bModified = b; }
  BOOL GetModify() override { return m_bModified; }
  void Init(DWORD nRow, DWORD nCol) override;
  BOOL Store() override;
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;

  BOOL m_bActive = FALSE;
  BOOL m_bModified = FALSE;
};
