// GXControl.h - the base of the grid's cell controls, as far as the grid core uses it.
//
// Design note
//   A cell control shows, edits and stores the cells whose style names its id. The grid
//   keeps one control object per id (CGXGridCore::GetRegisteredControl) and asks it to
//   store styles and texts, to tell whether it is active and to drop or re-read an edit.
//   The concrete controls derive from this class and override what they do differently;
//   this base stores through the grid and never holds an edit of its own.
//   Invariants:
//   1. A control belongs to one grid and is deleted by it.
//   2. GetID() is the id the control was made for (CGXControlFactory maps unknown ids to
//      the edit control's id).
//   3. The base is never active and never modified.
#pragma once

#include <afx.h>

class CGXGridCore;
class CGXStyle;

class CGXControl : public CObject {
  DECLARE_DYNAMIC(CGXControl)
public:
  CGXControl(CGXGridCore* pGrid, WORD nId);
  ~CGXControl() override {}

  CGXGridCore* Grid() const { return m_pGrid; }
  WORD GetID() const { return m_nId; }

  // Stores a style into a cell (SetStyleRange with a cell store type passes each cell
  // here); the base stores it through the grid unchanged.
  virtual BOOL StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType, const CGXStyle* pOldStyle);
  // Converts a text for the cell and stores it; the base stores it as the cell's value.
  virtual BOOL SetControlText(DWORD nRow, DWORD nCol, const CString& str, UINT nFlags, const CGXStyle* pOldStyle);
  // The sort key of a cell: the base answers the composed value.
  virtual BOOL GetSortKey(DWORD nRow, DWORD nCol, const void* pSortInfo, const CGXStyle& style, CString& sKey);

  virtual BOOL IsActive() { return FALSE; }
  virtual void SetActive(BOOL) {}
  virtual BOOL GetModify() { return FALSE; }
  virtual void SetModify(BOOL) {}
  virtual void Init(DWORD nRow, DWORD nCol);
  virtual void Reset() {}
  virtual void Refresh() {}
  virtual BOOL OnCancelEditing() { return TRUE; }
  virtual void OnCanceledEditing() {}
  virtual BOOL Store() { return TRUE; }

  DWORD m_nRow, m_nCol;  // the cell the control was last bound to

protected:
  CGXGridCore* m_pGrid;
  WORD m_nId;
};
