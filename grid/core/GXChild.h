// GXChild.h - the base of the small objects a cell control draws inside its cell (buttons,
// spin arrows, drop-down buttons).
//
// Design note
//   A child is not a window. Its control lays it out (CGXControl::OnInitChildren sets its
//   rectangle in grid-window coordinates) before every drawing and mouse event, draws it
//   into the grid's DC and forwards mouse and key events to it; a button reports a click
//   back through CGXControl::OnClickedButton.
//   Invariants:
//   1. The control owns its children and deletes them with itself.
//   2. The rectangle, not the cell, is what hit tests, redraws and drawing use.
#pragma once

#include <afx.h>
#include <afxwin.h>

class CGXControl;
class CGXStyle;

class CGXChild {
public:
  explicit CGXChild(CGXControl* pControl) : m_pControl(pControl), m_rect(0, 0, 0, 0) {}
  virtual ~CGXChild() {}
  CGXChild(const CGXChild&) = delete;
  CGXChild& operator=(const CGXChild&) = delete;

  virtual void SetRect(const RECT& rect) { m_rect = rect; }
  virtual CRect GetRect() const { return m_rect; }
  virtual BOOL HitTest(CPoint pt) { return m_rect.PtInRect(pt); }
  virtual BOOL IsActive() const;
  virtual void SetText(LPCSTR psz) { m_strText = psz; }
  virtual CString GetText() const { return m_strText; }
  virtual void Draw(CDC* pDC, BOOL bActive, const CGXStyle&) { Draw(pDC, bActive); }
  virtual void Draw(CDC*, BOOL) {}
  virtual void Refresh();
  virtual BOOL MouseMove(UINT, CPoint) { return FALSE; }
  virtual BOOL LButtonDown(UINT, CPoint) { return FALSE; }
  virtual BOOL LButtonUp(UINT, CPoint) { return FALSE; }
  virtual BOOL LButtonDblClk(UINT, CPoint) { return FALSE; }
  virtual BOOL MButtonDown(UINT, CPoint) { return FALSE; }
  virtual BOOL MButtonUp(UINT, CPoint) { return FALSE; }
  virtual BOOL MButtonDblClk(UINT, CPoint) { return FALSE; }
  virtual BOOL RButtonDown(UINT, CPoint) { return FALSE; }
  virtual BOOL RButtonUp(UINT, CPoint) { return FALSE; }
  virtual BOOL RButtonDblClk(UINT, CPoint) { return FALSE; }
  virtual BOOL MouseMoveOver(DWORD, DWORD, UINT, CPoint) { return FALSE; }
  virtual BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags);
  virtual BOOL OnGridKeyDown(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridKeyUp(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridChar(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridDoubleByteChar(const CString&, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridDeadChar(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridSysKeyDown(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridSysKeyUp(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridSysChar(UINT, UINT, UINT) { return FALSE; }
  virtual BOOL OnGridSysDeadChar(UINT, UINT, UINT) { return FALSE; }
  virtual void OnGridSettingChange(LPCSTR) {}
  virtual void OnGridSysColorChange() {}
  virtual void OnGridCancelMode() {}

  // The press, release and double-click forms of one mouse button (0 left, 1 middle, 2 right).
  BOOL ButtonDown(int nButton, UINT nFlags, CPoint pt);
  BOOL ButtonUp(int nButton, UINT nFlags, CPoint pt);
  BOOL ButtonDblClk(int nButton, UINT nFlags, CPoint pt);

  CGXControl* m_pControl;
  CRect m_rect;
  CString m_strText;

protected:
  BOOL m_bLeadBytePending = FALSE;
  BYTE m_nLeadByte = 0;
};
