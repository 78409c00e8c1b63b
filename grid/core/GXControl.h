// GXControl.h - the base of the grid's cell controls.
//
// Design note
//   A cell control shows, edits and stores the cells whose style names its id. The grid
//   keeps one control object per id (CGXGridCore::GetRegisteredControl); the same object
//   draws many cells and is bound to at most one, the current cell, while the grid edits it.
//   Drawing and most queries take the row, column and composed style as arguments; only the
//   editing operations work on the bound cell. Children (buttons and the like, CGXChild)
//   are laid out inside the cell and take mouse presses before the grid's click hooks.
//   States: unbound (construction, Reset) -> bound (Init) -> active (SetActive(TRUE)) ->
//   bound again (SetActive(FALSE)) -> unbound (Reset). Modified is a flag while bound.
//   Invariants:
//   1. A control belongs to one grid and is deleted by it; it owns its style copy, its
//      children and its cell-tip object.
//   2. m_nRow and m_nCol keep the last bound cell after Reset; a new control names
//      0xFFFFFFFF for both.
//   3. The base never activates and never holds an edit; it draws only its children.
//   4. GetChild with an index outside 0..GetChildCount()-1 throws CInvalidArgException.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxwin.h>
// FindText and ReplaceText are names of the common dialogs too (macros there): every source
// sees them through the same header, so declarations and definitions agree.
#include <commdlg.h>

#include "GXRes.h"

class CGXGridCore;
class CGXStyle;
class CGXChild;

// Class record of a control class: its name and the record of its control base class.
struct CGXControlClass {
  LPCSTR m_pszName;
  const CGXControlClass* m_pBase;
};

// The interface of a cell-tip object (the tip window is the grid window layer's).
class CGXCellTipBase {
public:
  virtual ~CGXCellTipBase() {}
  virtual BOOL NeedsCellTip(DWORD nRow, DWORD nCol, const CGXStyle& style) = 0;
  virtual int GetCellTipKind(DWORD nRow, DWORD nCol, const CGXStyle& style) = 0;
  virtual void InitCellTipWindow(DWORD nRow, DWORD nCol, const CGXStyle& style, CWnd* pTipWnd) = 0;
};

// Splits a double-byte character typed as two WM_CHAR messages: TRUE when the byte was
// kept as a pending lead byte (text empty) or completes a pending one (text = both bytes).
BOOL AFXAPI GXGetDoubleByteChar(UINT nChar, CString& sChar, BOOL& bLeadPending, BYTE& nLeadByte);

class CGXControl : public CObject {
  DECLARE_DYNAMIC(CGXControl)
public:
  static const CGXControlClass ctlCGXControl;

  CGXControl(CGXGridCore* pGrid, WORD nId);
  ~CGXControl() override;

  CGXGridCore* Grid() const { return m_pGrid; }
  WORD GetID() const { return m_nId; }

  // ---- class records and windows
  virtual const CGXControlClass* GetControlClass() const { return &ctlCGXControl; }
  BOOL IsKindOfControlClass(const CGXControlClass* pClass) const;
  virtual CRuntimeClass* GetWindowClass() { return NULL; }
  virtual CWnd* GetWindow() { return NULL; }
  BOOL IsWindowKindOf(const CRuntimeClass* pClass);
  CWnd* GridWnd() const;

  // ---- state
  virtual void SetActive(BOOL) {}
  virtual BOOL IsActive() { return FALSE; }
  virtual BOOL KeepVisibleOnScroll() { return FALSE; }
  virtual void SetModify(BOOL) {}
  virtual BOOL GetModify() { return FALSE; }
  virtual void Init(DWORD nRow, DWORD nCol);
  virtual void Reset();
  virtual BOOL Store() { return FALSE; }
  BOOL IsInit() const { return m_bInit; }
  BOOL IsBoundTo(DWORD nRow, DWORD nCol) const { return m_bInit && nRow == m_nRow && nCol == m_nCol; }
  CGXStyle* GetStyle();
  void FreeStyle(BOOL bCurrentCellStyle);

  // ---- editing hooks
  virtual BOOL OnValidate();
  virtual BOOL OnStartEditing();
  virtual BOOL OnModifyCell();
  virtual BOOL OnCancelEditing();
  virtual BOOL OnCanceledEditing();
  virtual BOOL OnEndEditing();
  virtual BOOL OnLeftCell(DWORD nNewRow, DWORD nNewCol);
  virtual BOOL OnDeleteCell();

  // ---- geometry and drawing
  virtual CRect GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem = NULL, const CGXStyle* pStyle = NULL);
  virtual CSize AddBorders(CSize size, const CGXStyle& style);
  virtual CSize CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                         BOOL bVert);
  virtual BOOL CanFloatCell(DWORD, DWORD, const CGXStyle&, BOOL) { return FALSE; }
  virtual BOOL CanMergeCell(DWORD nRow, DWORD nCol, const CGXStyle& style, int nDirection);
  virtual void DrawCurrentCellFrame(CDC* pDC, const CRect& rect);
  virtual void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                    const CGXStyle* pStandardStyle);
  virtual void DrawBackground(CDC* pDC, const CRect& rect, const CGXStyle& style, BOOL bForce = FALSE);
  virtual void Draw3dFrame(CDC* pDC, const CRect& rect, const CGXStyle& style);
  virtual BOOL IsHeaderMarked(DWORD nRow, DWORD nCol, const CGXStyle* pStyle);
  CFont* LookupOrCreateFont(CDC* pDC, const CGXStyle& style, const CGXStyle* pOther);

  // ---- text and value
  virtual void GetCurrentText(CString& s);
  // For the bound, active current cell: the text being edited becomes the style's value, so
  // measuring and floating see what the user typed.
  virtual void LoadEditText(DWORD nRow, DWORD nCol, CGXStyle& style);
  virtual void ReplaceText(LPCSTR pszText);
  virtual BOOL GetValue(CString& s);
  virtual void SetValue(LPCSTR pszValue);
  virtual BOOL GetControlText(CString& s, DWORD nRow, DWORD nCol, LPCSTR pszValue, const CGXStyle& style);
  virtual BOOL SetControlText(DWORD nRow, DWORD nCol, const CString& str, UINT nFlags = 1,
                              const CGXStyle* pOldStyle = NULL);
  virtual BOOL ConvertTextToValue(CString&, DWORD, DWORD, const CGXStyle*) { return TRUE; }
  virtual BOOL StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType, const CGXStyle* pOldStyle);
  virtual BOOL ApplyCurrentValue(DWORD nRow, DWORD nCol, CGXStyle& style);
  virtual BOOL GetChoiceListItem(CString& sItem, LPCSTR pszChoiceList, int nIndex);
  virtual int FindChoiceListItem(CString& sMatch, LPCSTR pszText, LPCSTR pszChoiceList, BOOL bExact);
  virtual BOOL IsTextAcceptable(const CString&) { return TRUE; }
  virtual BOOL IsPasteAcceptable(const CString&) { return TRUE; }
  virtual void OnInvalidKeyPressed(LPCSTR) {}
  virtual BOOL GetSortKey(DWORD nRow, DWORD nCol, const void* pSortInfo, const CGXStyle& style, CString& sKey);
  virtual void Hide() {}
  virtual void Refresh();

  // ---- mouse
  virtual BOOL MouseMove(UINT nFlags, CPoint pt, UINT nHitState);
  virtual BOOL MouseMoveOver(DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt);
  virtual BOOL LButtonDown(UINT nFlags, CPoint pt, UINT nHitState) { return ButtonDown(0, nFlags, pt); }
  virtual BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) { return ButtonUp(0, nFlags, pt); }
  virtual BOOL LButtonDblClk(UINT nFlags, CPoint pt) { return ButtonDblClk(0, nFlags, pt); }
  virtual BOOL MButtonDown(UINT nFlags, CPoint pt, UINT nHitState) { return ButtonDown(1, nFlags, pt); }
  virtual BOOL MButtonUp(UINT nFlags, CPoint pt, UINT nHitState) { return ButtonUp(1, nFlags, pt); }
  virtual BOOL MButtonDblClk(UINT nFlags, CPoint pt) { return ButtonDblClk(1, nFlags, pt); }
  virtual BOOL RButtonDown(UINT nFlags, CPoint pt, UINT nHitState) { return ButtonDown(2, nFlags, pt); }
  virtual BOOL RButtonUp(UINT nFlags, CPoint pt, UINT nHitState) { return ButtonUp(2, nFlags, pt); }
  virtual BOOL RButtonDblClk(UINT nFlags, CPoint pt) { return ButtonDblClk(2, nFlags, pt); }
  virtual BOOL OnMouseActivate(CWnd*, UINT, UINT, int&) { return FALSE; }
  virtual BOOL OnGridPreTranslateMessage(MSG*) { return FALSE; }
  virtual BOOL ClickUsesCoveringCell() { return FALSE; }

  // ---- keys
  virtual BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0);
  virtual BOOL OnGridKeyDown(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridKeyUp(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridChar(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridDoubleByteChar(const CString&, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridDeadChar(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridSysKeyDown(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridSysKeyUp(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridSysChar(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridSysDeadChar(UINT, UINT, UINT) { return FALSE; }

  // ---- clipboard and find
  virtual BOOL Copy();
  virtual BOOL Paste();
  virtual BOOL Cut();
  virtual BOOL CanCopy() { return m_bInit; }
  virtual BOOL CanCut();
  virtual BOOL CanPaste();
  virtual void ReplaceSel(LPCSTR pszText);
  virtual BOOL GetSelectedText(CString& s) { GetCurrentText(s); return FALSE; }
  virtual BOOL IsReadOnly();

  // ---- notifications
  virtual void OnClickedButton(CGXChild* pChild);
  virtual BOOL OnCommand(WPARAM, LPARAM) { return FALSE; }
  virtual void OnGridSettingChange(LPCSTR pszSection);
  virtual void OnGridSysColorChange();
  virtual void OnGridCancelMode();
  virtual void OnGridMessage(const MSG* pMsg);
  // Find and replace inside a cell go through the grid's find/replace feature.
  virtual BOOL FindText(const void* pFindInfo, DWORD nRow, DWORD nCol, BOOL bCurrentPos, BOOL bSetCell);
  virtual BOOL ReplaceAll(const void* pFindInfo, DWORD nRow, DWORD nCol);
  virtual HBRUSH OnGridCtlColor(CDC*, CWnd*, UINT) { return NULL; }

  // ---- cell tips
  virtual BOOL NeedsCellTip(DWORD nRow, DWORD nCol, const CGXStyle& style);
  virtual int GetCellTipKind(DWORD nRow, DWORD nCol, const CGXStyle& style);
  virtual void InitCellTipWindow(DWORD nRow, DWORD nCol, const CGXStyle& style, CWnd* pTipWnd);
  void AttachCellTip(CGXCellTipBase* pTip);
  // Gives the control the standard cell-tip object unless it has one (GXCellTip.cpp).
  void AttachStaticCellTip();

  // ---- children
  POSITION AddChild(CGXChild* pChild);
  void RemoveChild(CGXChild* pChild);
  CGXChild* GetChild(int nIndex) const;
  int GetChildCount() const { return m_pChildList ? (int)m_pChildList->GetCount() : 0; }
  CGXChild* GetActiveChild() const { return m_pActiveChild; }
  void SetActiveChild(CGXChild* pChild) { m_pActiveChild = pChild; }
  virtual void OnInitChildren(DWORD, DWORD, const CRect&) {}

  BOOL m_bRefreshOnSetCurrentCell;
  DWORD m_nRow, m_nCol;  // the bound cell, or the last one

protected:
  BOOL ButtonDown(int nButton, UINT nFlags, CPoint pt);
  BOOL ButtonUp(int nButton, UINT nFlags, CPoint pt);
  BOOL ButtonDblClk(int nButton, UINT nFlags, CPoint pt);
  CRect LayOutChildren();
  BOOL IsStyleReadOnly();
  BOOL CellRange(class CGXRange& range) const;

  CGXGridCore* m_pGrid;
  WORD m_nId;
  CGXStyle* m_pStyle;
  BOOL m_bInit;
  CPtrList* m_pChildList;
  CGXChild* m_pActiveChild;
  BOOL m_bLeadBytePending;
  BYTE m_nLeadByte;
  CGXCellTipBase* m_pCellTip;
};
