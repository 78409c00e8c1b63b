// SECWndPlugIn.h - an object that handles another window's messages through its own message
// map, before the window does, without subclassing it.
//
// Design note
//   The plug-in borrows the host's window handle. The host's window procedure offers it
//   every message first (HostDispatch); the plug-in's handlers decide, through the handled
//   flag, whether the host still sees the message.
//   Invariants:
//   1. A detached plug-in handles nothing: OnWndMsg and OnCmdMsg answer FALSE, and the host
//      processes every message (no handled flag outlives UnPlug).
//   2. DefWindowProc does default processing only when attached and a handler set the
//      default flag; otherwise it answers 0.
//   3. The plug-in never destroys the host window: its destructor lets go of the handle.
//   States: detached (construction, UnPlug) -> PlugInTo(host) -> attached.
#pragma once

#include <afxwin.h>

namespace talvoro {
namespace foundation {

class SECWndPlugIn : public CWnd {
  DECLARE_DYNAMIC(SECWndPlugIn)
public:
  SECWndPlugIn();
  ~SECWndPlugIn() override;

  virtual BOOL IsAttached() const { return m_bAttached; }
  virtual void SetResult(LRESULT lResult);
  virtual BOOL PlugInTo(CWnd* pHost);
  virtual LRESULT UnPlug();

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The host's side: offers the message to the plug-in; TRUE when the host must return
  // lResult without processing the message itself.
  static BOOL HostDispatch(SECWndPlugIn* pPlugIn, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

  BOOL m_bHandled;     // set by a handler that consumed the message
  BOOL m_bDefault;     // allows DefWindowProc
  BOOL m_bResultSet;
  LRESULT m_lResult;
  BOOL m_bAttached;
};

}  // namespace foundation
}  // namespace talvoro
