// GXCellTip.h - cell tips: the whole content of a cut-off cell, shown over the cell after
// the mouse has rested on it.
//
// Design note
//   The cell-tip plug-in watches the grid window's mouse moves and its timer 993. When the
//   pointer rests on a cell whose control says the content is cut off (the control's cell-tip
//   object, CGXCellTipStatic), the tip window of the control's kind (1 text, 2 bitmap) is
//   filled and shown exactly over the cell: the tip's text lies on the cell's text, the tip
//   covers at least the cell and stays inside the virtual screen. Tip windows are made once
//   per kind by a factory and kept by the manager until the plug-in goes with its grid.
//   States of the plug-in: idle (no timer, no tip) -> waiting (a cell stored, the timer runs)
//   -> showing (the stored cell's tip shown, the timer polls whether the pointer left the
//   window). Leaving the cells, a button press or a character go back to idle; a move to
//   another cell while showing switches the tip at once.
//   Invariants:
//   1. The plug-in never ends a message: the grid sees every move, press and character.
//   2. Only one tip is shown at a time; hiding it stops the timer.
//   3. Header cells get no tip unless header tips are on, nor the current cell while it is
//      edited unless tips while editing are on, nor hidden or zero-sized rows and columns.
//   4. A tip window never takes the activation; a move or press on it reaches the cell below.
#pragma once

#include <afxwin.h>

#include <map>

#include "GXControl.h"
#include "GXFont.h"
#include "GXPlugin.h"

class CGXGridCore;

enum { GX_CELLTIP_TEXT = 1, GX_CELLTIP_BITMAP = 2, GX_CELLTIP_NONE = 0x7FFFFFFF };

class CGXCellTipWnd : public CWnd {
  DECLARE_DYNAMIC(CGXCellTipWnd)
public:
  CGXCellTipWnd(CGXGridCore* pGrid, int nKind) : m_pGrid(pGrid), m_nKind(nKind) {}
  ~CGXCellTipWnd() override;
  int GetKind() const { return m_nKind; }
  virtual BOOL CreateTipWindow();
  virtual void Show();
  virtual void Hide();

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PaintBackground(CDC* pDC, const CRect& rc);
  CGXGridCore* m_pGrid;
  int m_nKind;
  CBrush m_brBack;
};

class CGXTextCellTipWnd : public CGXCellTipWnd {
  DECLARE_DYNAMIC(CGXTextCellTipWnd)
public:
  explicit CGXTextCellTipWnd(CGXGridCore* pGrid) : CGXCellTipWnd(pGrid, GX_CELLTIP_TEXT) {}
  void SetTipFont(const CGXFont& font) { m_font = font; }
  void SetTextRect(const CRect& rect) { m_rcText = rect; }
  const CRect& GetTextRect() const { return m_rcText; }

protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
  CGXFont m_font;
  CRect m_rcText = CRect(0, 0, 0, 0);
};

class CGXStaticBitmapCellTipWnd : public CGXCellTipWnd {
  DECLARE_DYNAMIC(CGXStaticBitmapCellTipWnd)
public:
  explicit CGXStaticBitmapCellTipWnd(CGXGridCore* pGrid) : CGXCellTipWnd(pGrid, GX_CELLTIP_BITMAP) {}
  void SetDIB(HGLOBAL hDib) { m_hDib = hDib; }
  void SetBitmapRect(const CRect& rect) { m_rcBitmap = rect; }

protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
  HGLOBAL m_hDib = NULL;  // the thread's bitmap pool owns it
  CRect m_rcBitmap = CRect(0, 0, 0, 0);
};

// Makes the tip window of a kind; a program may register a class of its own for more kinds.
class CGXCellTipWndFactory : public CObject {
  DECLARE_DYNCREATE(CGXCellTipWndFactory)
public:
  virtual CGXCellTipWnd* CreateTipWnd(int nKind);
  CGXGridCore* m_pGrid = NULL;
};

// One tip window per kind, made on first use.
class CGXCellTipWndManager {
public:
  CGXCellTipWndManager(CGXGridCore* pGrid, CRuntimeClass* pFactoryClass);
  ~CGXCellTipWndManager();
  CGXCellTipWndManager(const CGXCellTipWndManager&) = delete;
  CGXCellTipWndManager& operator=(const CGXCellTipWndManager&) = delete;
  CGXCellTipWnd* GetTipWnd(int nKind);

private:
  CGXGridCore* m_pGrid;
  CRuntimeClass* m_pFactoryClass;
  CGXCellTipWndFactory* m_pFactory = NULL;
  std::map<int, CGXCellTipWnd*> m_map;
};

class CGXCellTipPlugin : public CGXPluginComponent {
  DECLARE_DYNAMIC(CGXCellTipPlugin)
public:
  CGXCellTipPlugin(CGXGridCore* pGrid, CRuntimeClass* pFactoryClass, BOOL bHeaderTips, BOOL bTipsWhileEditing,
                   UINT nDelay);
  ~CGXCellTipPlugin() override;
  virtual BOOL NeedsTip(CGXControl* pControl);
  virtual int GetTipKind(CGXControl* pControl);
  virtual void InitTipWindow(CGXControl* pControl, CGXCellTipWnd* pTipWnd);
  virtual void ShowTip();
  virtual void HideTip();
  virtual void StartTimer();
  virtual void StopTimer();
  virtual BOOL IsTipSuppressed();
  int GetShownKind() const { return m_nShownKind; }
  CGXCellTipWnd* GetTipWnd(int nKind) { return m_pManager->GetTipWnd(nKind); }
  DWORD m_nRow = (DWORD)-1, m_nCol = (DWORD)-1;
  UINT_PTR m_nTimer = 0;

protected:
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnCancelTip(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
  CGXStyle* ComposeCellStyle();
  void ForgetCell() { m_nRow = m_nCol = (DWORD)-1; }

  CGXGridCore* m_pGrid;
  CGXCellTipWndManager* m_pManager;
  int m_nShownKind = GX_CELLTIP_NONE;
  BOOL m_bHeaderTips, m_bTipsWhileEditing;
  UINT m_nDelay;
};

// The cell-tip object every control gets: decides from the cell's text (or its bitmap,
// text "#BMP..." in a control without an edit window) whether it is cut off, and fills the
// tip window.
class CGXCellTipStatic : public CGXCellTipBase {
public:
  explicit CGXCellTipStatic(CGXControl* pControl) : m_pControl(pControl) {}
  BOOL NeedsCellTip(DWORD nRow, DWORD nCol, const CGXStyle& style) override;
  int GetCellTipKind(DWORD nRow, DWORD nCol, const CGXStyle& style) override;
  void InitCellTipWindow(DWORD nRow, DWORD nCol, const CGXStyle& style, CWnd* pTipWnd) override;

protected:
  BOOL IsBitmapCell(DWORD nRow, DWORD nCol, const CGXStyle& style, CString& sText);
  CGXControl* m_pControl;
};
