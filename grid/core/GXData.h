// GXData.h - the cell store of a grid: cell, row, column and table styles and the counts.
//
// Design note
//   CGXData keeps the styles a grid stores, sparsely: a row without cell styles has no row
//   array, an empty cell a null slot. Row and column styles live in their own arrays; index 0
//   of the column styles is the table style. The formula entry points answer "no formula
//   engine" here; a formula sheet derives from this class and gives them their meaning.
//   Invariants:
//   1. Storing never refuses: the counts rise to the row and column stored.
//   2. Every style in the three arrays is owned by the data object.
//   3. Removing rows or columns clamps the last one to the count, so the count never drops
//      below the rows actually left.
//   4. GetStyleRowCol leaves the target style unchanged when it answers FALSE.
#pragma once

#include <afx.h>

#include "GXCollMap.h"
#include "GXStyle.h"

class CGXAppData;
class CGXGridParam;
class CGXRange;

// Store types of style reads and writes.
enum { gxRowColStyles = -1, gxDefaultStoreType = 0, gxCellStyles = 1 };

class CGXData : public CObject {
  DECLARE_SERIAL(CGXData)
public:
  CGXData();
  CGXData(const CGXData&) = delete;
  ~CGXData() override;
  void Serialize(CArchive& ar) override;

  virtual void RemoveAll();
  virtual CGXData& operator=(const CGXData& other);
  virtual void InitParam(CGXGridParam* pParam);
  virtual DWORD GetRowCount() const { return m_nRows; }
  virtual DWORD GetColCount() const { return m_nCols; }
  virtual BOOL StoreRowCount(DWORD nRows);
  virtual BOOL StoreColCount(DWORD nCols);
  virtual BOOL StoreInsertRows(DWORD nRow, DWORD nCount);
  virtual BOOL StoreInsertCols(DWORD nCol, DWORD nCount);
  virtual BOOL StoreRemoveRows(DWORD nFromRow, DWORD nToRow);
  virtual BOOL StoreRemoveCols(DWORD nFromCol, DWORD nToCol);
  virtual BOOL StoreMoveRows(DWORD nFromRow, DWORD nToRow, DWORD nDestRow);
  virtual BOOL StoreMoveCols(DWORD nFromCol, DWORD nToCol, DWORD nDestCol);
  virtual BOOL StoreStyleRowCol(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType);
  virtual BOOL GetStyleRowCol(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType);
  virtual BOOL IsRecalcPending(DWORD nRow, DWORD nCol);
  virtual void SetRecalcPending(DWORD, DWORD, BOOL) {}
  virtual void AddRecalcRange(const CGXRange&) {}
  virtual void RecalcCells(BOOL) {}
  virtual void ResetRecalcError() {}
  virtual BOOL GetRecalcErrorText(CString&) { return FALSE; }
  virtual CObject* GetAdvancedUndoInfo() { return NULL; }
  virtual BOOL UndoAdvanced(CObject*, BOOL, BOOL) { return FALSE; }
  virtual BOOL SetAdvancedUndo(BOOL) { return FALSE; }
  virtual BOOL SetRangeName(LPCSTR, const CGXRange&, CObject*) { return FALSE; }
  virtual BOOL GetRangeName(LPCSTR, CGXRange&) { return FALSE; }
  virtual BOOL DeleteRangeName(LPCSTR, CObject*&, BOOL) { return FALSE; }

  // Block copy and move of stored cell styles, and rows or columns put into a sorted order
  // (new position j takes old position order[j]); through the application's cell copy/move
  // and sort-move features, FALSE without them.
  virtual BOOL StoreCopyCells(const CGXRange& range, DWORD nDestRow, DWORD nDestCol);
  virtual BOOL StoreMoveCells(const CGXRange& range, DWORD nDestRow, DWORD nDestCol, CObject*& pUndoInfo,
                              BOOL bCreateUndoInfo);
  virtual BOOL StoreMoveDataRows(const CGXRange& range, const CDWordArray& order);
  virtual BOOL StoreMoveDataCols(const CGXRange& range, const CDWordArray& order);

  BOOL StoreValueRowCol(DWORD nRow, DWORD nCol, LPCSTR pszValue, int mt, int nType, CGXStyle* pStyle = NULL);

  DWORD m_nRows;
  DWORD m_nCols;
  CGXStylePtrArray m_apaRowStyles;
  CGXStylePtrArray m_apaColStyles;
  CGXStylePtrArrayPtrArray m_apapCellStyle;
  CGXStyle m_valueStyle;
  CGXStyle m_scratchStyle;
  CGXAppData* m_pAppData;

private:
  void StoreInto(CGXStylePtrArray& a, DWORD nIndex, const CGXStyle* pStyle, int mt, const CGXStyle* pTyped);
};
