// GXGridWnd.h - the grid as a plain child window: dialogs, forms and panes.
//
// Design note
//   CGXGridWnd is a CWnd with the grid core mixed in; every message goes to a core
//   operation, and only when the core declines does the window's default processing run.
//   A grid window comes into existence three ways: CreateGridWnd, SubclassDlgItem on a
//   dialog's custom control, or a dialog template naming the class "CGXGridWnd" (the class
//   procedure then makes the object itself). In every case Initialize completes it.
//   Invariants:
//   1. An object made by the class procedure is deleted with its window (PostNcDestroy);
//      an object the program made is never deleted by the grid.
//   2. A grid is never drawn without its parameter object: painting before Initialize
//      fills the window with the window colour and validates it (no exception, no
//      repeated WM_PAINT).
//   3. The plug-ins see every message first (CGXGridCore::OnGridWindowProc).
#pragma once

#include <afxwin.h>

#include "GXGridCore.h"

// Private messages a tab window and a record navigator send to the grids that are its sheets.
enum {
  WM_GX_CANEDITTABNAME = 0x0790, WM_GX_TABNAMECHANGED = 0x0791, WM_GX_CANACTIVATE = 0x0792,
  WM_GX_NAVIGATE = 0x07A3, WM_GX_LOCKRESIZE = 0x07CB
};

class CGXGridWnd : public CWnd, public CGXGridCore {
  DECLARE_DYNCREATE(CGXGridWnd)
public:
  CGXGridWnd();
  ~CGXGridWnd() override;

  BOOL CreateGridWnd(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Sets the scroll-bar modes from the window's parent and style, then runs the initial update.
  virtual void Initialize();
  virtual void InitialUpdate() { OnGridInitialUpdate(); }

  // Registers the window class "CGXGridWnd" with the control factory: dialog templates may
  // then name it. Call before the grid library starts.
  static void AFXAPI EnableClass();
  static LRESULT CALLBACK ClassWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  // Whether the class procedure made this object (it is deleted with its window).
  BOOL IsAutoDelete() const;
  // How many grid windows the class procedure made are alive.
  static size_t AFXAPI GetAutoWindowCount();


protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
  BOOL HandleGridMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

public:
  // None while the window has the bar itself; else the shared bar of a tab-window-like
  // parent registered with the grid module.
  CScrollBar* GetScrollBarCtrl(int nBar) const override;

public:
  // What the shared message table asks of its host (GXGridRouting.h).
  static constexpr BOOL IsGridView() { return FALSE; }
  LRESULT CallDefault() { return Default(); }
  virtual void PaintGrid();
};

// The window style bit that asks for a sunken 3D frame around a grid window.
const DWORD GX_WS_3DFRAME = 0x0200;
// Paints an uninitialised grid's region with the window colour and validates it.
void AFXAPI GXPaintUninitializedGrid(HWND hWnd);
// Draws the sunken 3D frame of a grid window with GX_WS_3DFRAME into its parent.
void AFXAPI GXDrawGridFrame(CWnd* pWnd);
