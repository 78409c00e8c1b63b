// GXFormulaSheet.h - a grid cell store that keeps ordinary cells in a formula engine sheet.
//
// Design note
//   Cells of row 1 or more and column 1 or more live in one engine sheet; header cells and
//   row and column base styles stay in CGXData. Grid column c is engine column c - 1. Typed
//   values are classified as formula, number or text; formulas are parsed, evaluated and
//   kept current by recalculation, and row and column changes rewrite their references.
//   Number reading and date parsing belong to the number-formatting feature, which is not
//   available here: typed text is read as a number by a plain decimal reader only.
#pragma once

#include "GXData.h"
#include "GXEngine.h"

class CGXRange;

class CGXFormula {
public:
  CGXFormula() {}
  virtual ~CGXFormula() {}
  GXFormulaRecord m_record;
};

// Engine cells saved before a change (first chain) and by the recalculation that followed
// (second chain), with a deleted range name; the grid's undo command owns it.
class CGXUndoEngineCellsInfo : public CObject {
  DECLARE_DYNAMIC(CGXUndoEngineCellsInfo)
public:
  CGXUndoEngineCellsInfo() {}
  CGXUndoEngineCellsInfo(const CGXUndoEngineCellsInfo&) = delete;
  ~CGXUndoEngineCellsInfo() override;
  GXEngineCell* m_pFirst = nullptr;
  GXEngineCell* m_pSecond = nullptr;
  GXNameRecord* m_pDeletedName = nullptr;
};

class CGXFormulaSheet : public CGXData {
  DECLARE_SERIAL(CGXFormulaSheet)
public:
  CGXFormulaSheet();
  ~CGXFormulaSheet() override;

  void Serialize(CArchive& ar) override;
  CGXData& operator=(const CGXData& other) override { return *CopyFrom(other); }
  virtual CGXData* CopyFrom(const CGXData& other);
  void RemoveAll() override { DeleteContents(); }
  virtual void DeleteContents();
  void InitParam(CGXGridParam* pParam) override;
  BOOL StoreInsertRows(DWORD nRow, DWORD nCount) override;
  BOOL StoreInsertCols(DWORD nCol, DWORD nCount) override;
  BOOL StoreRemoveRows(DWORD nFromRow, DWORD nToRow) override;
  BOOL StoreRemoveCols(DWORD nFromCol, DWORD nToCol) override;
  BOOL StoreMoveRows(DWORD nFromRow, DWORD nToRow, DWORD nDestRow) override;
  BOOL StoreMoveCols(DWORD nFromCol, DWORD nToCol, DWORD nDestCol) override;
  BOOL StoreStyleRowCol(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType) override;
  BOOL GetStyleRowCol(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) override;
  BOOL IsRecalcPending(DWORD nRow, DWORD nCol) override { return GetUpdateFlag(nRow, nCol); }
  void SetRecalcPending(DWORD nRow, DWORD nCol, BOOL b) override { SetUpdateFlag(nRow, nCol, b); }
  void AddRecalcRange(const CGXRange& range) override;
  void RecalcCells(BOOL bForce) override { Recalc(bForce); }
  void ResetRecalcError() override { ResetError(); }
  BOOL GetRecalcErrorText(CString& s) override { return GetLastMessage(s); }
  BOOL SetRangeName(LPCSTR name, const CGXRange& range, CObject* pUndo) override;
  BOOL GetRangeName(LPCSTR name, CGXRange& range) override;
  BOOL DeleteRangeName(LPCSTR name, CObject*& pUndo, BOOL bCreateUndo) override;
  CObject* GetAdvancedUndoInfo() override { return DetachUndoInfo(); }
  BOOL UndoAdvanced(CObject* pInfo, BOOL bRecord, BOOL bSecondOnly) override {
    return ApplyUndoInfo(pInfo, bRecord, bSecondOnly);
  }
  BOOL SetAdvancedUndo(BOOL b) override { return SetRecordUndo(b); }

  CObject* DetachUndoInfo();
  BOOL ApplyUndoInfo(CObject* pInfo, BOOL bRecord, BOOL bSecondOnly);
  // Hands the cells the engine saved to the pending undo record: after a recalculation (which
  // may save more) to its second chain, else to its first chain.
  void CommitUndoCells(BOOL bAfterRecalc);

  BOOL StoreCopyCells(const CGXRange& range, DWORD nDestRow, DWORD nDestCol);
  BOOL StoreMoveCells(const CGXRange& range, DWORD nDestRow, DWORD nDestCol, CObject*& pUndo, BOOL bCreateUndo,
                      int nCommandKind);
  // Sorting: rows (or columns) of the range take the order order[new] = old.
  BOOL StoreMoveDataRows(const CGXRange& range, const CDWordArray& order);
  BOOL StoreMoveDataCols(const CGXRange& range, const CDWordArray& order);
  BOOL GetUpdateFlag(DWORD nRow, DWORD nCol);
  void SetUpdateFlag(DWORD nRow, DWORD nCol, BOOL bSet);
  void Recalc(BOOL bForce);
  void ResetError();
  BOOL GetLastMessage(CString& s);
  BOOL SetFormulaRowCol(DWORD nRow, DWORD nCol, LPCSTR text);
  BOOL SetTextRowCol(DWORD nRow, DWORD nCol, LPCSTR text);
  BOOL SetNumberRowCol(DWORD nRow, DWORD nCol, double d);
  BOOL SetFormatRowCol(DWORD nRow, DWORD nCol, unsigned format, unsigned places);
  unsigned GetFormatRowCol(DWORD nRow, DWORD nCol, unsigned* pPlaces = NULL);
  BOOL SetExpressionRowCol(DWORD nRow, DWORD nCol, LPCSTR text);
  BOOL GetNumberRowCol(DWORD nRow, DWORD nCol, double& d);
  void GetValueTextRowCol(DWORD nRow, DWORD nCol, CString& s);
  void GetFormulaTextRowCol(DWORD nRow, DWORD nCol, CString& s);
  BOOL EvaluateFormula(CString& s, CGXFormula& formula);
  BOOL EvaluateExpression(CString& s, LPCSTR text);
  BOOL ParseFormula(LPCSTR text, CGXFormula& formula);
  void FormatCellValue(GXEngineCell* cell, CString& s);
  void FormatCellFormula(GXEngineCell* cell, CString& s);

  BOOL SetIterationLimit(int n) { return GXSetIterationLimit(m_nEngine, n); }
  int GetIterationLimit() const { return GXGetEngineSheet(m_nEngine)->iterationLimit; }
  BOOL SetBlanksAreZeros(int b) { return GXSetBlanksAreZeros(m_nEngine, b); }
  int GetBlanksAreZeros() const { return GXGetEngineSheet(m_nEngine)->blanksAreZeros; }
  BOOL SetRecalcMode(int n) { return GXSetRecalcMode(m_nEngine, n); }
  int GetRecalcMode() const { return GXGetEngineSheet(m_nEngine)->recalcMode; }
  BOOL SetRecalcMethod(int n) { return GXSetRecalcMethod(m_nEngine, n); }
  int GetRecalcMethod() const { return GXGetEngineSheet(m_nEngine)->recalcMethod; }
  BOOL SetConstraintCheck(int n);
  // Registers the base style "Constraint Violation" (red interior) in the grid's styles map.
  WORD RegisterConstraintStyle();
  int GetConstraintCheck() const { return GXGetEngineSheet(m_nEngine)->constraintCheck; }
  void GetRangeNames(CStringArray& names);
  void SetRangeNames(const CStringArray& names);
  void ResetEngine() { GXResetEngineSheet(m_nEngine); }
  BOOL SetRecordUndo(BOOL b) {
    BOOL old = m_bRecordUndo;
    m_bRecordUndo = b;
    return old;
  }
  BOOL SetEngineUndoRecording(BOOL b);
  int GetEngineHandle() const { return m_nEngine; }
  // The engine cell at grid coordinates, or null.
  GXEngineCell* FindCell(DWORD nRow, DWORD nCol);

protected:
  void EvaluatePending(GXEngineCell* c);

  void CommitToChain(bool second);

  int m_nEngine;
  CGXGridParam* m_pParam;  // the grid parameter that owns this store (from InitParam)
  BOOL m_bRecordUndo;
  CGXUndoEngineCellsInfo* m_pUndoInfo;
  WORD m_nConstraintStyle;
};
