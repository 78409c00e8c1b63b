// GXBrowserWnd.h - the record browser as a child window, with the record commands.
//
// Design note
//   CGXBrowserWnd routes its messages like a grid window (GXGridRouting.h) and adds the
//   record commands: first, previous, next and last record move the current cell to the
//   top, one up, one down and to the bottom; their update handlers disable first and
//   previous on the first record, next and last on the last row, and all four while the
//   grid has no parameter object.
//   A window of the class "CGXBrowserWnd" (EnableClass; a dialog template may name it) gets a
//   browser object made for it by the class procedure; such an object is one of the automatic
//   browser windows and is deleted after its window is destroyed. Objects the program made
//   are never deleted by the window.
#pragma once

#include <afxwin.h>

#include "GXBrowserGrid.h"

// The record commands (afxres.h): first 59648, last 59649, next 59650, previous 59651.

class CGXBrowserWnd : public CWnd, public CGXBrowserGrid {
  DECLARE_DYNCREATE(CGXBrowserWnd)
public:
  CGXBrowserWnd();
  ~CGXBrowserWnd() override;

  BOOL CreateBrowserWnd(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  virtual void Initialize();

  // Runs a record command; FALSE for another id.
  BOOL OnRecordCommand(UINT nID);
  // Whether a record command is enabled now.
  BOOL IsRecordCommandEnabled(UINT nID);

  // Registers the window class "CGXBrowserWnd" for this module (once).
  static void AFXAPI EnableClass();
  static LRESULT CALLBACK ClassWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  // Whether the class procedure made this object (it is deleted with its window).
  BOOL IsAutoDelete() const;
  // How many browser windows the class procedure made are alive.
  static size_t AFXAPI GetAutoWindowCount();

  static constexpr BOOL IsGridView() { return FALSE; }
  LRESULT CallDefault() { return Default(); }
  virtual void PaintGrid();

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void PostNcDestroy() override;
};
