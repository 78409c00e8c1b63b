// GXPlugin.h - window plug-ins of a grid: objects that see the grid window's messages first.
//
// Design note
//   A plug-in is a window object without a window of its own: attached to a grid it takes
//   the grid window's handle, so that the window layer can offer it every message before the
//   grid handles it. The grid core owns the plug-ins of its list, attaches them at the
//   initial update and deletes them with itself.
//   Invariants:
//   1. A plug-in's handle is the grid window's handle from PlugIn on; its destructor clears
//      the handle first, so deleting a plug-in never destroys the grid window.
//   2. m_bSkipOthers keeps later plug-ins from seeing the current message; m_bHandled ends
//      the message (the grid does not process it). The window layer resets both per message.
#pragma once

#include <afxwin.h>

class CGXPluginComponent : public CWnd {
  DECLARE_DYNAMIC(CGXPluginComponent)
public:
  CGXPluginComponent() : m_bSkipOthers(FALSE), m_bHandled(FALSE) {}
  ~CGXPluginComponent() override { m_hWnd = NULL; }
  // Attaches the plug-in to a window (the grid window).
  virtual void PlugIn(CWnd* pWnd) { m_hWnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL; }
  // Clears both flags and offers the message to the plug-in's own message map; the
  // handler's result lands in lResult. The answer tells whether the plug-in ended it.
  BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
    m_bSkipOthers = m_bHandled = FALSE;
    OnWndMsg(message, wParam, lParam, &lResult);
    return m_bHandled;
  }

  BOOL m_bSkipOthers;
  BOOL m_bHandled;
};
