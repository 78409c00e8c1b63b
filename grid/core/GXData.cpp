/*
 * Stores cell, row and column styles in sparse arrays indexed by row or column number, and keeps
 * the row and column counts in step with them. Single writes end in StoreInto, which decides
 * whether a slot's style is changed, cloned or deleted. Inserting, removing or moving applies the
 * same shift to the style array of that direction and to the cell styles, so that their indexes
 * keep agreeing. Serialization, number recognition and block operations are handed to services in
 * the application data, each of which may be absent.
 */
#include "GXData.h"

#include "GXAppData.h"
#include "GXRange.h"

#include <memory>

IMPLEMENT_SERIAL(CGXData, CObject, 0)

CGXData::CGXData() : m_nRows(0), m_nCols(0), m_pAppData(GXGetAppData()) {}

CGXData::~CGXData() { RemoveAll(); }

void CGXData::Serialize(CArchive& ar) {
  CGXAbstractGridDocSerializeImp* p = m_pAppData->m_pDocSerializeImp;
  if (p != NULL) p->SerializeData(*this, ar);
}

void CGXData::RemoveAll() {
  // The counts stay as they are, so the grid keeps its size and merely loses its styles.
  m_apapCellStyle.DeleteAll();
  m_apaRowStyles.DeleteAll();
  m_apaColStyles.DeleteAll();
}

CGXData& CGXData::operator=(const CGXData& other) {
  // Without this test RemoveAll would empty the source of a self-assignment before it is copied.
  if (this == &other) return *this;
  RemoveAll();
  m_apapCellStyle = other.m_apapCellStyle;
  m_apaRowStyles = other.m_apaRowStyles;
  m_apaColStyles = other.m_apaColStyles;
  m_nRows = other.m_nRows;
  m_nCols = other.m_nCols;
  return *this;
}

void CGXData::InitParam(CGXGridParam*) {}

BOOL CGXData::StoreRowCount(DWORD nRows) {
  // Resizing is a removal or insertion at the end: going from 10 rows to 7 removes 8 to 10, going
  // back inserts three at 8. Both calls are virtual, so a derived class that overrides them sees
  // the change.
  if (nRows < m_nRows) return StoreRemoveRows(nRows + 1, m_nRows);
  if (nRows > m_nRows) return StoreInsertRows(m_nRows + 1, nRows - m_nRows);
  return TRUE;
}

BOOL CGXData::StoreColCount(DWORD nCols) {
  if (nCols < m_nCols) return StoreRemoveCols(nCols + 1, m_nCols);
  if (nCols > m_nCols) return StoreInsertCols(m_nCols + 1, nCols - m_nCols);
  return TRUE;
}

// Inserts empty slots into an array that reaches the insertion point; an array that ends
// before it has nothing to shift.
static void InsertSlots(CPtrArray& a, DWORD nFirst, DWORD nCount) {
  // With five slots, inserting two at index 3 moves entries 3 and 4 to 5 and 6. Inserting at 5 or
  // beyond leaves the array short, and the caller still raises its count.
  if ((INT_PTR)nFirst < a.GetSize()) a.InsertAt((INT_PTR)nFirst, (void*)NULL, (INT_PTR)nCount);
}

BOOL CGXData::StoreInsertRows(DWORD nRow, DWORD nCount) {
  InsertSlots(m_apaRowStyles, nRow, nCount);
  InsertSlots(m_apapCellStyle, nRow, nCount);
  m_nRows += nCount;
  return TRUE;
}

BOOL CGXData::StoreInsertCols(DWORD nCol, DWORD nCount) {
  InsertSlots(m_apaColStyles, nCol, nCount);
  for (INT_PTR r = 0; r < m_apapCellStyle.GetSize(); ++r)
    if (CGXStylePtrArray* row = m_apapCellStyle.GetRowAt(r)) InsertSlots(*row, nCol, nCount);
  m_nCols += nCount;
  return TRUE;
}

BOOL CGXData::StoreRemoveRows(DWORD nFromRow, DWORD nToRow) {
  if (nFromRow > m_nRows || nToRow < nFromRow) return TRUE;
  // Invariant 3: rows past the count do not exist and are not counted as removed.
  if (nToRow > m_nRows) nToRow = m_nRows;
  // Both ends are included: with 10 rows, a removal of 8 to 12 has been clamped to 8 to 10, so n
  // is 3 and 7 rows stay.
  const INT_PTR n = (INT_PTR)(nToRow - nFromRow) + 1;
  m_apaRowStyles.DeleteAt(nFromRow, n);
  m_apapCellStyle.DeleteAt(nFromRow, n);
  m_nRows -= (DWORD)n;
  return TRUE;
}

BOOL CGXData::StoreRemoveCols(DWORD nFromCol, DWORD nToCol) {
  if (nFromCol > m_nCols || nToCol < nFromCol) return TRUE;
  if (nToCol > m_nCols) nToCol = m_nCols;
  const INT_PTR n = (INT_PTR)(nToCol - nFromCol) + 1;
  m_apaColStyles.DeleteAt(nFromCol, n);
  for (INT_PTR r = 0; r < m_apapCellStyle.GetSize(); ++r)
    if (CGXStylePtrArray* row = m_apapCellStyle.GetRowAt(r)) row->DeleteAt(nFromCol, n);
  m_nCols -= (DWORD)n;
  return TRUE;
}

BOOL CGXData::StoreMoveRows(DWORD nFromRow, DWORD nToRow, DWORD nDestRow) {
  if (nToRow < nFromRow) return TRUE;
  const INT_PTR n = (INT_PTR)(nToRow - nFromRow) + 1;
  m_apaRowStyles.MoveEntries(nFromRow, n, nDestRow);
  m_apapCellStyle.MoveEntries(nFromRow, n, nDestRow);
  return TRUE;
}

BOOL CGXData::StoreMoveCols(DWORD nFromCol, DWORD nToCol, DWORD nDestCol) {
  if (nToCol < nFromCol) return TRUE;
  const INT_PTR n = (INT_PTR)(nToCol - nFromCol) + 1;
  m_apaColStyles.MoveEntries(nFromCol, n, nDestCol);
  for (INT_PTR r = 0; r < m_apapCellStyle.GetSize(); ++r)
    if (CGXStylePtrArray* row = m_apapCellStyle.GetRowAt(r)) row->MoveEntries(nFromCol, n, nDestCol);
  return TRUE;
}

// Puts pStyle (or pTyped, its copy with the recognised value type) into slot nIndex of a:
// an existing style takes it by modify type, an empty slot a clone (nothing for exclude);
// without a style the slot is emptied.
void CGXData::StoreInto(CGXStylePtrArray& a, DWORD nIndex, const CGXStyle* pStyle, int mt, const CGXStyle* pTyped) {
  CGXStyle* pOld = a.GetStyleAt(nIndex);
  if (pStyle == NULL) {
    if (pOld != NULL) {
      delete pOld;
      a.SetAt(nIndex, NULL);
    }
    return;
  }
  const CGXStyle& src = pTyped ? *pTyped : *pStyle;
  if (pOld != NULL) {
    pOld->ChangeStyle(*pStyle, mt);
    // ChangeStyle was given the caller's style, which still carries the unrecognised type, so the
    // type found by the number feature has to be set afterwards.
    if (pTyped) pOld->SetValueType(pTyped->GetValueType());
    return;
  }
  if (mt == gxExclude) return;
  // The array grows only here, so clearing or excluding at a slot beyond its end allocates
  // nothing.
  if ((INT_PTR)nIndex >= a.GetSize()) a.SetSize((INT_PTR)nIndex + 1);
  a.SetAt(nIndex, src.Clone());
}

BOOL CGXData::StoreStyleRowCol(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType) {
  // The counts rise before pStyle is looked at, so clearing a style beyond the edge enlarges the
  // grid too.
  if (nRow > m_nRows) m_nRows = nRow;
  if (nCol > m_nCols) m_nCols = nCol;
  if (nType == gxRowColStyles) {
    // Row 0 selects the column styles, where column 0 is the table style; for another row nCol
    // plays no part in picking the slot.
    if (nRow != 0)
      StoreInto(m_apaRowStyles, nRow, pStyle, mt, NULL);
    else
      StoreInto(m_apaColStyles, nCol, pStyle, mt, NULL);
    return TRUE;
  }
  CGXStylePtrArray* row = m_apapCellStyle.GetRowAt(nRow);
  if (pStyle == NULL) {
    if (row != NULL) StoreInto(*row, nCol, NULL, mt, NULL);
    return TRUE;
  }
  // Sized by the count and not by nRow, so that further rows within the count need no growth: with
  // 100 rows, a first store in row 5 makes 101 slots, row 0 included.
  if ((INT_PTR)nRow >= m_apapCellStyle.GetSize()) m_apapCellStyle.SetSize((INT_PTR)m_nRows + 1);
  if (row == NULL) {
    row = new CGXStylePtrArray;
    m_apapCellStyle.SetAt(nRow, row);
  }
  if ((INT_PTR)nCol >= row->GetSize()) row->SetSize((INT_PTR)m_nCols + 1);
  // A typed value that the number feature reads as a number is stored as a number.
  std::unique_ptr<CGXStyle> typed;
  CGXAbstractNumberFormattingImp* pNum = m_pAppData->m_pNumberFormattingImp;
  if (pNum != NULL && mt != gxExclude && nType == gxCellStyles && pStyle->GetIncludeValue() &&
      pStyle->GetValueType() != GX_VT_NUMERIC) {
    double d;
    if (pNum->ParseNumber(pStyle->GetValue(), d)) {
      // The caller's style is const, so the new type goes into a clone, which is deleted on
      // return; StoreInto keeps a copy of its own.
      typed.reset(pStyle->Clone());
      typed->SetValueType(GX_VT_NUMERIC);
    }
  }
  StoreInto(*row, nCol, pStyle, mt, typed.get());
  return TRUE;
}

BOOL CGXData::GetStyleRowCol(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  if (nRow > m_nRows || nCol > m_nCols) return FALSE;
  const CGXStyle* p = NULL;
  if (nType == gxRowColStyles) {
    p = nRow != 0 ? m_apaRowStyles.GetStyleAt(nRow) : m_apaColStyles.GetStyleAt(nCol);
  } else if (const CGXStylePtrArray* row = m_apapCellStyle.GetRowAt(nRow)) {
    p = row->GetStyleAt(nCol);
  }
  if (p == NULL) return FALSE;
  // gxCopy replaces the whole target, the other modes merge the stored style into it.
  if (mt == gxCopy)
    style = *p;
  else
    style.ChangeStyle(*p, mt);
  return TRUE;
}

BOOL CGXData::IsRecalcPending(DWORD, DWORD) {
  // The value in the scratch style tells the grid that no formula engine is present.
  m_valueStyle.SetValue("");
  return FALSE;
}

BOOL CGXData::StoreValueRowCol(DWORD nRow, DWORD nCol, LPCSTR pszValue, int mt, int nType, CGXStyle* pStyle) {
  CGXStyle* p = pStyle ? pStyle : &m_valueStyle;
  // Free drops what an earlier call left behind, so that just the value is stored. It also empties
  // a style the caller passed in.
  p->Free();
  p->SetValue(pszValue);
  return StoreStyleRowCol(nRow, nCol, p, mt, nType);
}

// ---------------------------------------------------------------------------------------
// Block copy and move, sorted order: the application features do the work.

BOOL CGXData::StoreCopyCells(const CGXRange& range, DWORD nDestRow, DWORD nDestCol) {
  // dynamic_cast of a null pointer gives null, so a missing feature and one of another type both
  // end in FALSE.
  auto* p = dynamic_cast<CGXAbstractDataCopyMoveCellsImp*>(m_pAppData->m_pDataCopyMoveCellsImp);
  return p != NULL && p->StoreCopyCells(this, range.top, range.left, range.bottom, range.right, nDestRow, nDestCol);
}

BOOL CGXData::StoreMoveCells(const CGXRange& range, DWORD nDestRow, DWORD nDestCol, CObject*& pUndoInfo,
                             BOOL bCreateUndoInfo) {
  auto* p = dynamic_cast<CGXAbstractDataCopyMoveCellsImp*>(m_pAppData->m_pDataCopyMoveCellsImp);
  return p != NULL && p->StoreMoveCells(this, range, nDestRow, nDestCol, pUndoInfo, bCreateUndoInfo);
}

BOOL CGXData::StoreMoveDataRows(const CGXRange& range, const CDWordArray& order) {
  auto* p = dynamic_cast<CGXAbstractSortMoveDataImp*>(m_pAppData->m_pSortMoveDataImp);
  return p != NULL && p->StoreMoveDataRows(this, range, order);
}

BOOL CGXData::StoreMoveDataCols(const CGXRange& range, const CDWordArray& order) {
  auto* p = dynamic_cast<CGXAbstractSortMoveDataImp*>(m_pAppData->m_pSortMoveDataImp);
  return p != NULL && p->StoreMoveDataCols(this, range, order);
}
