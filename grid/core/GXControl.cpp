#include "GXControl.h"

#include "GXGridCore.h"

IMPLEMENT_DYNAMIC(CGXControl, CObject)

CGXControl::CGXControl(CGXGridCore* pGrid, WORD nId) : m_nRow(0), m_nCol(0), m_pGrid(pGrid), m_nId(nId) {}

BOOL CGXControl::StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType, const CGXStyle*) {
  return m_pGrid->StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
}

BOOL CGXControl::SetControlText(DWORD nRow, DWORD nCol, const CString& str, UINT nFlags, const CGXStyle*) {
  return m_pGrid->SetValueRange(CGXRange(nRow, nCol, nRow, nCol), str, gxOverride, 0, nFlags);
}

BOOL CGXControl::GetSortKey(DWORD, DWORD, const void*, const CGXStyle& style, CString& sKey) {
  sKey = style.GetValue();
  return TRUE;
}

void CGXControl::Init(DWORD nRow, DWORD nCol) {
  m_nRow = nRow;
  m_nCol = nCol;
}
