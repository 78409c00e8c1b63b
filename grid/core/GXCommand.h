// GXCommand.h - undo and redo: the command objects that reverse a grid change, and the
// command factory (the grid's undo feature) that records, executes and groups them.
//
// Design note
//   An undoable grid operation collects what it needs to reverse itself, makes the change,
//   creates its reversing command through the factory and hands it to AddCommand with its
//   command type: 0 a change (goes to the undo list, empties the redo list), 1 a rollback
//   (recorded nowhere), 2 executing an undo (goes to the redo list), 3 executing a redo
//   (goes to the undo list). Executing a command calls the same grid operation with the
//   stored arguments, which records the next reversing command in turn. The lists belong
//   to the parameter object (newest at the head), so grids sharing it share their history.
//   A transaction (BeginTrans .. CommitTrans / Rollback) collects its commands in one
//   CGXBlockCmd at the head of the undo list.
//   Invariants:
//   1. An undo or redo list holds at most its limit + 1 commands (513 by default).
//   2. A command that fails to execute stays at the head of its list.
//   3. A rollback records no reversing command and leaves the redo list as it was.
//   4. Every command owns its arrays and its advanced-undo information.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "GXFeatures.h"
#include "GXRange.h"

// Packs the arguments of one grid operation, with any saved contents, into an object that can
// later make that call. The base class fixes the calling interface and keeps the cell position;
// the derived classes add the arguments and free what they were given. Column commands derive from
// their row counterparts, reusing storage and constructor and replacing only the call and the
// name. An abstract factory separates building a command from recording and running it, so a grid
// feature can supply other command classes. An operation first saves what it will destroy, then
// makes the change, then has the command created and added.
class CGXGridCore;
class CGXStyle;
class CGXStylesMap;
class CGXProperties;
class CCmdUI;
class CGXLongOperation;

// Copying is ruled out by CObject, which matters because derived classes free raw pointers: two
// copies would delete the same array twice. The derived classes here have no DECLARE_DYNAMIC of
// their own, so MFC run-time class information reports them all as CGXCommand; IsKindOf cannot
// tell one kind from another.
class CGXCommand : public CObject {
  DECLARE_DYNAMIC(CGXCommand)
public:
  // Receives no grid, so the current cell cannot be read here; the position fields have to be
  // filled in once a grid is at hand.
  CGXCommand();
  // Virtual, so deleting a command through a base pointer taken from a list also runs the derived
  // destructor, which frees that command's arrays first; the base part is destroyed afterwards.
  ~CGXCommand() override;
  // ctCmd must travel on unchanged to the grid operation, because it decides where the next
  // reversing command goes. Example: undoing a height change runs with 2, so the command holding
  // the newer heights lands in the redo list; running that one with 3 puts a command for the older
  // heights back in the undo list.
  virtual BOOL Execute(CGXGridCore* pGrid, int ctCmd) = 0;
  virtual CString GetName() = 0;

  // Meaningful only while m_bCCell is true; otherwise there was no cell to record.
  DWORD m_nRow, m_nCol;       // current cell when recorded
  BOOL m_bCCell;              // whether a current cell existed
  // Owned by the command. It is kept as a plain CObject, so this class needs no knowledge of its
  // real type.
  CObject* m_pAdvancedUndoInfo;
};

// Deletes an array of styles (one entry per cell, possibly null) and, at the entry after
// the last cell, an object list of further owned objects.
void AFXAPI GXDeleteStyleArray(CObArray* pArray, INT_PTR nCells = -1);

// Lets a whole transaction stand in a list as one command, so a single undo step covers it.
class CGXBlockCmd : public CGXCommand {
public:
  explicit CGXBlockCmd(LPCSTR pszName = NULL);
  // CObList stores bare pointers and does not delete its elements, so the owned commands have to
  // be freed here explicitly.
  ~CGXBlockCmd() override;
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override { return m_sName; }

  // The order is essential: going from head to tail reverses the latest change first. Example: if
  // rows are inserted and then styled, the styles must be taken back while those rows still exist,
  // and only then can the rows be removed.
  CObList m_CmdList;  // newest first, owned
  CString m_sName;
};

// Takes over anHeights, which must come from new int[] because the destructor uses delete[]. The
// caller must neither free it nor give it to a second command. A null pointer is harmless to the
// destructor.
class CGXSetRowHeightCmd : public CGXCommand {
public:
  CGXSetRowHeightCmd(DWORD nFrom, DWORD nTo, int* anHeights) : m_nFrom(nFrom), m_nTo(nTo), m_anHeights(anHeights) {}
  ~CGXSetRowHeightCmd() override { delete[] m_anHeights; }
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  DWORD m_nFrom, m_nTo;
  int* m_anHeights;
};

// Here the inherited m_nFrom and m_nTo are columns and m_anHeights holds widths. A cast to the row
// command also succeeds for this class, so such a test does not prove that rows are meant.
class CGXSetColWidthCmd : public CGXSetRowHeightCmd {
public:
  using CGXSetRowHeightCmd::CGXSetRowHeightCmd;
  // This override must stay: the base version is not pure, so without it the class would still
  // compile but would apply column numbers and widths to rows. The same holds for the other column
  // commands.
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
};

// Takes over pHide, a single CByteArray object made with new, hence delete and not delete[]. A
// flag array is kept rather than one value because the rows of the range may have differed in
// their hidden state.
class CGXHideRowsCmd : public CGXCommand {
public:
  CGXHideRowsCmd(DWORD nFrom, DWORD nTo, CByteArray* pHide) : m_nFrom(nFrom), m_nTo(nTo), m_pHide(pHide) {}
  ~CGXHideRowsCmd() override { delete m_pHide; }
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  DWORD m_nFrom, m_nTo;
  CByteArray* m_pHide;
};

class CGXHideColsCmd : public CGXHideRowsCmd {
public:
  using CGXHideRowsCmd::CGXHideRowsCmd;
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
};

// One number is the entire former state, so there is nothing to free beyond what the base class
// owns.
class CGXSetDefaultRowHeightCmd : public CGXCommand {
public:
  explicit CGXSetDefaultRowHeightCmd(int nSize) : m_nSize(nSize) {}
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  int m_nSize;
};

class CGXSetDefaultColWidthCmd : public CGXSetDefaultRowHeightCmd {
public:
  using CGXSetDefaultRowHeightCmd::CGXSetDefaultRowHeightCmd;
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
};

// A move loses no contents, so its reverse is simply another move and three positions are enough;
// no cells are saved.
class CGXMoveRowsCmd : public CGXCommand {
public:
  CGXMoveRowsCmd(DWORD nFrom, DWORD nTo, DWORD nDest) : m_nFrom(nFrom), m_nTo(nTo), m_nDest(nDest) {}
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  DWORD m_nFrom, m_nTo, m_nDest;
};

class CGXMoveColsCmd : public CGXMoveRowsCmd {
public:
  using CGXMoveRowsCmd::CGXMoveRowsCmd;
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
};

// Takes back inserted rows (so its name is the insertion's).
class CGXRemoveRowsCmd : public CGXCommand {
public:
  // Needs no saved contents, since the rows are about to go. Running it is itself a removal, which
  // has to save those rows in a CGXInsertRowsCmd so that the step can be redone; the two classes
  // thus alternate as a change is undone and redone.
  CGXRemoveRowsCmd(DWORD nFrom, DWORD nTo) : m_nFrom(nFrom), m_nTo(nTo) {}
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  DWORD m_nFrom, m_nTo;
};

class CGXRemoveColsCmd : public CGXRemoveRowsCmd {
public:
  using CGXRemoveRowsCmd::CGXRemoveRowsCmd;
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
};

// Takes back removed rows: inserts them again with their sizes and styles.
class CGXInsertRowsCmd : public CGXCommand {
public:
  // Takes over all three arrays. The second argument is a count, not a last row as in
  // CGXRemoveRowsCmd: rows 5, 6 and 7 are given as row 5 and count 3.
  CGXInsertRowsCmd(DWORD nRow, DWORD nCount, int* anSizes, CObArray* pCellsArray, CObArray* pRowsArray, DWORD nColCount)
      : m_nRow(nRow), m_nCount(nCount), m_anSizes(anSizes), m_pCellsArray(pCellsArray), m_pRowsArray(pRowsArray),
        m_nColCount(nColCount) {}
  ~CGXInsertRowsCmd() override;
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  DWORD m_nRow, m_nCount;
  int* m_anSizes;
  CObArray* m_pCellsArray;
  CObArray* m_pRowsArray;
  // The other dimension of the saved block. The cell array is one-dimensional, so this count is
  // needed to relate an index to a row and a column. In CGXInsertColsCmd the same field holds the
  // row count.
  DWORD m_nColCount;
};

class CGXInsertColsCmd : public CGXInsertRowsCmd {
public:
  using CGXInsertRowsCmd::CGXInsertRowsCmd;
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
};

class CGXSetCoveredCellsCmd : public CGXCommand {
public:
  // The order is top, left, bottom, right, so rows and columns alternate. All four are DWORD, and
  // the compiler will not notice swapped arguments.
  CGXSetCoveredCellsCmd(DWORD t, DWORD l, DWORD b, DWORD r) : m_nTop(t), m_nLeft(l), m_nBottom(b), m_nRight(r) {}
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  DWORD m_nTop, m_nLeft, m_nBottom, m_nRight;
};

class CGXSetStyleRangeCmd : public CGXCommand {
public:
  // Copies the range but takes over the style array, which the caller must not touch afterwards.
  CGXSetStyleRangeCmd(const CGXRange& range, int nType, CObArray* pStyles) : m_range(range), m_nType(nType), m_pStyles(pStyles) {}
  ~CGXSetStyleRangeCmd() override;
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  CGXRange m_range;
  int m_nType;
  CObArray* m_pStyles;
};

// Frozen and header counts are stored together so that one undo step restores both.
class CGXSetFrozenRowsCmd : public CGXCommand {
public:
  CGXSetFrozenRowsCmd(DWORD nFrozen, DWORD nHeader) : m_nFrozen(nFrozen), m_nHeader(nHeader) {}
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  DWORD m_nFrozen, m_nHeader;
};

class CGXSetFrozenColsCmd : public CGXSetFrozenRowsCmd {
public:
  using CGXSetFrozenRowsCmd::CGXSetFrozenRowsCmd;
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
};

// Holds an order array because a rearrangement such as a sort cannot in general be described by
// one block and one destination, as CGXMoveRowsCmd does.
class CGXMoveDataRowsCmd : public CGXCommand {
public:
  CGXMoveDataRowsCmd(const CGXRange& range, CDWordArray* pOrder) : m_range(range), m_pOrder(pOrder) {}
  ~CGXMoveDataRowsCmd() override { delete m_pOrder; }
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  CGXRange m_range;
  CDWordArray* m_pOrder;
};

class CGXMoveDataColsCmd : public CGXMoveDataRowsCmd {
public:
  using CGXMoveDataRowsCmd::CGXMoveDataRowsCmd;
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
};

class CGXChangeStylesMapCmd : public CGXCommand {
public:
  explicit CGXChangeStylesMapCmd(CGXStylesMap* pOld) : m_pOld(pOld) {}
  // Defined out of line because CGXStylesMap is only forward declared here; deleting an incomplete
  // type would not run its destructor. The same applies to the properties and base style commands.
  ~CGXChangeStylesMapCmd() override;
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  CGXStylesMap* m_pOld;
};

class CGXChangePropertiesCmd : public CGXCommand {
public:
  explicit CGXChangePropertiesCmd(CGXProperties* pOld) : m_pOld(pOld) {}
  ~CGXChangePropertiesCmd() override;
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  CGXProperties* m_pOld;
};

class CGXChangeBaseStyleCmd : public CGXCommand {
public:
  // The name is copied into a CString, so the caller's buffer may go away; a null name becomes an
  // empty string. The old style is not copied but taken over.
  CGXChangeBaseStyleCmd(WORD nId, CGXStyle* pOld, LPCSTR pszName) : m_nId(nId), m_pOld(pOld), m_sName(pszName) {}
  ~CGXChangeBaseStyleCmd() override;
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override { return m_sName; }
  WORD m_nId;
  CGXStyle* m_pOld;
  CString m_sName;
};

class CGXMoveCellsCmd : public CGXCommand {
public:
  CGXMoveCellsCmd(const CGXRange& src, DWORD nDestRow, DWORD nDestCol, CObject* pInfo)
      : m_src(src), m_nDestRow(nDestRow), m_nDestCol(nDestCol), m_pInfo(pInfo) {}
  // CObject has a virtual destructor, so the information is destroyed correctly without its type
  // being known here.
  ~CGXMoveCellsCmd() override { delete m_pInfo; }
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  CGXRange m_src;
  DWORD m_nDestRow, m_nDestCol;
  CObject* m_pInfo;
};

class CGXSetRangeNameCmd : public CGXCommand {
public:
  CGXSetRangeNameCmd(LPCSTR pszName, BOOL bSet, const CGXRange& range) : m_sName(pszName), m_bSet(bSet), m_range(range) {}
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  CString m_sName;
  BOOL m_bSet;
  CGXRange m_range;
};

class CGXDeleteRangeNameCmd : public CGXCommand {
public:
  // Name and range are copied, while pObj is taken over and lives as long as the command, so that
  // the deleted name can get its object back.
  CGXDeleteRangeNameCmd(LPCSTR pszName, const CGXRange& range, CObject* pObj) : m_sName(pszName), m_range(range), m_pObj(pObj) {}
  ~CGXDeleteRangeNameCmd() override { delete m_pObj; }
  BOOL Execute(CGXGridCore* pGrid, int ctCmd) override;
  CString GetName() override;
  CString m_sName;
  CGXRange m_range;
  CObject* m_pObj;
};

// The grid's undo feature.
class CGXAbstractCommandFactory : public CGXGridFeature {
public:
  // The creation functions only build a command; it is in no list until AddCommand receives it.
  // Pointers to arrays and saved objects pass to the new command.
  virtual CGXCommand* CreateBlockCmd(LPCSTR pszName) = 0;
  virtual CGXCommand* CreateSetRowHeightCmd(DWORD nFrom, DWORD nTo, int* anHeights) = 0;
  virtual CGXCommand* CreateHideRowsCmd(DWORD nFrom, DWORD nTo, CByteArray* pHide) = 0;
  virtual CGXCommand* CreateSetDefaultRowHeightCmd(int nHeight) = 0;
  virtual CGXCommand* CreateSetColWidthCmd(DWORD nFrom, DWORD nTo, int* anWidths) = 0;
  virtual CGXCommand* CreateHideColsCmd(DWORD nFrom, DWORD nTo, CByteArray* pHide) = 0;
  virtual CGXCommand* CreateSetDefaultColWidthCmd(int nWidth) = 0;
  virtual CGXCommand* CreateMoveRowsCmd(DWORD nFrom, DWORD nTo, DWORD nDest) = 0;
  virtual CGXCommand* CreateMoveColsCmd(DWORD nFrom, DWORD nTo, DWORD nDest) = 0;
  virtual CGXCommand* CreateRemoveRowsCmd(DWORD nFrom, DWORD nTo) = 0;
  virtual CGXCommand* CreateRemoveColsCmd(DWORD nFrom, DWORD nTo) = 0;
  virtual CGXCommand* CreateInsertRowsCmd(DWORD nRow, DWORD nCount, int* anHeights, CObArray* pCells, CObArray* pRows, DWORD nColCount) = 0;
  virtual CGXCommand* CreateInsertColsCmd(DWORD nCol, DWORD nCount, int* anWidths, CObArray* pCells, CObArray* pCols, DWORD nRowCount) = 0;
  virtual CGXCommand* CreateSetCoveredCellsCmd(DWORD t, DWORD l, DWORD b, DWORD r) = 0;
  virtual CGXCommand* CreateSetStyleRangeCmd(const CGXRange& range, int nType, CObArray* pStyles) = 0;
  virtual CGXCommand* CreateSetFrozenRowsCmd(DWORD nFrozen, DWORD nHeader) = 0;
  virtual CGXCommand* CreateSetFrozenColsCmd(DWORD nFrozen, DWORD nHeader) = 0;
  virtual CGXCommand* CreateMoveDataRowsCmd(const CGXRange& range, CDWordArray* pOrder) = 0;
  virtual CGXCommand* CreateMoveDataColsCmd(const CGXRange& range, CDWordArray* pOrder) = 0;
  virtual CGXCommand* CreateChangeStylesMapCmd(CGXStylesMap* pOld) = 0;
  virtual CGXCommand* CreateChangePropertiesCmd(CGXProperties* pOld) = 0;
  virtual CGXCommand* CreateChangeBaseStyleCmd(WORD nId, CGXStyle* pOld, LPCSTR pszName) = 0;
  virtual CGXCommand* CreateMoveCellsCmd(const CGXRange& src, DWORD nDestRow, DWORD nDestCol, CObject* pInfo) = 0;
  virtual CGXCommand* CreateSetRangeNameCmd(LPCSTR pszName, BOOL bSet, const CGXRange& range) = 0;
  virtual CGXCommand* CreateDeleteRangeNameCmd(LPCSTR pszName, const CGXRange& range, CObject* pObj) = 0;

  virtual BOOL SetAdvancedUndo(CGXGridCore* pGrid, BOOL bAdvUndo) = 0;
  virtual CObject* GetAdvancedUndoInfo(CGXGridCore* pGrid) = 0;
  virtual BOOL UndoAdvanced(CGXGridCore* pGrid, CObject* pInfo, BOOL bCreateUndoInfo, BOOL bOnlyToolsOrFormula) = 0;
  virtual void CleanAdvancedUndo(CGXGridCore* pGrid) = 0;
  // The result must be known before the command leaves its list, since a failed command has to
  // remain at the head.
  virtual BOOL ExecuteCommand(CGXCommand* pCmd, CGXGridCore* pGrid, int ctCmd) = 0;
  // Pass the same ctCmd that the operation was called with. If an undo recorded its reverse with
  // 0, the redo list would be emptied and the reverse would go to the undo list, so the next undo
  // would merely bring back the change just undone.
  virtual void AddCommand(CGXGridCore* pGrid, CGXCommand* pCmd, int ctCmd) = 0;
  // The last command is the one at the head of the list, not the tail, because lists run newest
  // first.
  virtual void RemoveLastCommand(CGXGridCore* pGrid, int ctCmd) = 0;
  virtual BOOL Undo(CGXGridCore* pGrid) = 0;
  virtual BOOL Redo(CGXGridCore* pGrid) = 0;
  // Must be paired with CommitTrans or Rollback; until then new commands gather in the block
  // instead of becoming separate undo steps.
  virtual void BeginTrans(CGXGridCore* pGrid, LPCSTR pszDescription) = 0;
  virtual void CommitTrans(CGXGridCore* pGrid) = 0;
  // Runs the collected commands with type 1, which is why taking back a transaction leaves nothing
  // to redo.
  virtual void Rollback(CGXGridCore* pGrid) = 0;
  virtual void PositionCurrentCellForUndo(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, BOOL bSetCurrentCell) = 0;
  virtual BOOL OnUpdateEditUndo(CGXGridCore* pGrid, CCmdUI* pCmdUI) = 0;
  virtual BOOL OnUpdateEditRedo(CGXGridCore* pGrid, CCmdUI* pCmdUI) = 0;
  // Call it before the rows are removed, while their contents can still be read. The arrays come
  // back through the reference parameters and match the pCells and pRows arguments of
  // CreateInsertRowsCmd.
  virtual BOOL SaveRemovedRows(CGXGridCore* pGrid, DWORD nFirst, DWORD nCount, DWORD nColCount, CObArray*& pCells,
                               CObArray*& pRows, CGXLongOperation* pTheOp) = 0;
  virtual BOOL SaveRemovedCols(CGXGridCore* pGrid, DWORD nFirst, DWORD nCount, DWORD nRowCount, CObArray*& pCells,
                               CObArray*& pCols, CGXLongOperation* pTheOp) = 0;
};

// Adds no data members: the lists are reached through the grid passed to each call, which is what
// lets grids share a history even if each has its own factory.
class CGXCommandFactory : public CGXAbstractCommandFactory {
public:
  CGXCommand* CreateBlockCmd(LPCSTR pszName) override;
  CGXCommand* CreateSetRowHeightCmd(DWORD nFrom, DWORD nTo, int* anHeights) override;
  CGXCommand* CreateHideRowsCmd(DWORD nFrom, DWORD nTo, CByteArray* pHide) override;
  CGXCommand* CreateSetDefaultRowHeightCmd(int nHeight) override;
  CGXCommand* CreateSetColWidthCmd(DWORD nFrom, DWORD nTo, int* anWidths) override;
  CGXCommand* CreateHideColsCmd(DWORD nFrom, DWORD nTo, CByteArray* pHide) override;
  CGXCommand* CreateSetDefaultColWidthCmd(int nWidth) override;
  CGXCommand* CreateMoveRowsCmd(DWORD nFrom, DWORD nTo, DWORD nDest) override;
  CGXCommand* CreateMoveColsCmd(DWORD nFrom, DWORD nTo, DWORD nDest) override;
  CGXCommand* CreateRemoveRowsCmd(DWORD nFrom, DWORD nTo) override;
  CGXCommand* CreateRemoveColsCmd(DWORD nFrom, DWORD nTo) override;
  CGXCommand* CreateInsertRowsCmd(DWORD nRow, DWORD nCount, int* anHeights, CObArray* pCells, CObArray* pRows, DWORD nColCount) override;
  CGXCommand* CreateInsertColsCmd(DWORD nCol, DWORD nCount, int* anWidths, CObArray* pCells, CObArray* pCols, DWORD nRowCount) override;
  CGXCommand* CreateSetCoveredCellsCmd(DWORD t, DWORD l, DWORD b, DWORD r) override;
  CGXCommand* CreateSetStyleRangeCmd(const CGXRange& range, int nType, CObArray* pStyles) override;
  CGXCommand* CreateSetFrozenRowsCmd(DWORD nFrozen, DWORD nHeader) override;
  CGXCommand* CreateSetFrozenColsCmd(DWORD nFrozen, DWORD nHeader) override;
  CGXCommand* CreateMoveDataRowsCmd(const CGXRange& range, CDWordArray* pOrder) override;
  CGXCommand* CreateMoveDataColsCmd(const CGXRange& range, CDWordArray* pOrder) override;
  CGXCommand* CreateChangeStylesMapCmd(CGXStylesMap* pOld) override;
  CGXCommand* CreateChangePropertiesCmd(CGXProperties* pOld) override;
  CGXCommand* CreateChangeBaseStyleCmd(WORD nId, CGXStyle* pOld, LPCSTR pszName) override;
  CGXCommand* CreateMoveCellsCmd(const CGXRange& src, DWORD nDestRow, DWORD nDestCol, CObject* pInfo) override;
  CGXCommand* CreateSetRangeNameCmd(LPCSTR pszName, BOOL bSet, const CGXRange& range) override;
  CGXCommand* CreateDeleteRangeNameCmd(LPCSTR pszName, const CGXRange& range, CObject* pObj) override;

  BOOL SetAdvancedUndo(CGXGridCore* pGrid, BOOL bAdvUndo) override;
  CObject* GetAdvancedUndoInfo(CGXGridCore* pGrid) override;
  BOOL UndoAdvanced(CGXGridCore* pGrid, CObject* pInfo, BOOL bCreateUndoInfo, BOOL bOnlyToolsOrFormula) override;
  void CleanAdvancedUndo(CGXGridCore* pGrid) override;
  BOOL ExecuteCommand(CGXCommand* pCmd, CGXGridCore* pGrid, int ctCmd) override;
  void AddCommand(CGXGridCore* pGrid, CGXCommand* pCmd, int ctCmd) override;
  void RemoveLastCommand(CGXGridCore* pGrid, int ctCmd) override;
  BOOL Undo(CGXGridCore* pGrid) override;
  BOOL Redo(CGXGridCore* pGrid) override;
  void BeginTrans(CGXGridCore* pGrid, LPCSTR pszDescription) override;
  void CommitTrans(CGXGridCore* pGrid) override;
  void Rollback(CGXGridCore* pGrid) override;
  void PositionCurrentCellForUndo(CGXGridCore* pGrid, DWORD nRow, DWORD nCol, BOOL bSetCurrentCell) override;
  BOOL OnUpdateEditUndo(CGXGridCore* pGrid, CCmdUI* pCmdUI) override;
  BOOL OnUpdateEditRedo(CGXGridCore* pGrid, CCmdUI* pCmdUI) override;
  BOOL SaveRemovedRows(CGXGridCore* pGrid, DWORD nFirst, DWORD nCount, DWORD nColCount, CObArray*& pCells,
                       CObArray*& pRows, CGXLongOperation* pTheOp) override;
  BOOL SaveRemovedCols(CGXGridCore* pGrid, DWORD nFirst, DWORD nCount, DWORD nRowCount, CObArray*& pCells,
                       CObArray*& pCols, CGXLongOperation* pTheOp) override;

private:
  // Gives two results: the list as return value and bTopList through the reference. During a
  // transaction the commands belong in the block's list, not directly in the undo list.
  CObList* TargetList(CGXGridCore* pGrid, int ctCmd, BOOL& bTopList);
  // Common form of SaveRemovedRows and SaveRemovedCols. With bRows set, nFirst and nCount are rows
  // and nOther is the column count; otherwise they are columns and nOther is the row count.
  BOOL SaveRemoved(CGXGridCore* pGrid, BOOL bRows, DWORD nFirst, DWORD nCount, DWORD nOther, CObArray*& pCells,
                   CObArray*& pHeaders, CGXLongOperation* pTheOp);
  // Common form of the two menu update functions, which differ only in whether the undo or the
  // redo side is meant.
  BOOL UpdateEditItem(CGXGridCore* pGrid, CCmdUI* pCmdUI, BOOL bUndo);
};

// The grid-feature creator of the undo slot.
CGXGridFeature* AFXAPI GXCreateCommandFactory();
