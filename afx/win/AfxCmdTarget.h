// AfxCmdTarget.h - message maps, command routing (CCmdTarget) and command user-interface
// updates (CCmdUI).
//
// Design note
//   A class that handles messages declares DECLARE_MESSAGE_MAP() and lists its handlers
//   between BEGIN_MESSAGE_MAP(Class, Base) and END_MESSAGE_MAP(). Each entry records the
//   message, the notification code, the id range, a signature (AfxSig) that says how to
//   crack the message parameters, and the handler as a member-function pointer whose
//   exact type the macro checks at compile time. A map links to its base class's map;
//   lookup searches the most derived map first.
//
//   Commands (WM_COMMAND from menus, accelerators and controls, WM_NOTIFY, update
//   requests) travel through OnCmdMsg(nID, nCode, pExtra, pHandlerInfo):
//     nCode = CN_COMMAND (0)            menu, accelerator or BN_CLICKED-like command
//     nCode = CN_UPDATE_COMMAND_UI (-1) pExtra is the CCmdUI to fill
//     nCode = a WM_COMMAND notification code (EN_CHANGE, CBN_SELCHANGE, ...)
//     nCode = MAKELONG(code, WM_NOTIFY) pExtra is an AFX_NOTIFY
//     nCode = MAKELONG(code, WM_REFLECT_BASE + WM_COMMAND / WM_NOTIFY) for reflection
//   A class that routes further (a frame to its view, a view to its document) overrides
//   OnCmdMsg and asks the next targets in its chosen order.
//   Invariants:
//   1. A handler's signature is checked by the entry's macro; the dispatcher calls it
//      through the same type, so the call is exact.
//   2. OnCmdMsg returns TRUE exactly when a handler took the command; with pHandlerInfo
//      it only reports the handler and calls nothing.
//   3. An update handler that calls ContinueRouting() lets the routing go on as if it
//      had not been found.
//   4. Menu updates (AfxUpdateMenuCmdUI) survive an update handler that deletes or
//      inserts items of the menu being updated: the walk continues after the item whose
//      handler ran.
//   5. With bDisableIfNoHndler, an item without update handler is enabled exactly when
//      some target has a command handler for it.
#pragma once

#include <afx.h>
#include "AfxTypes.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;
class CMenu;
class CScrollBar;
class CListBox;

#define AFX_MSG_CALL

// Command codes of OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
// Reflected messages: a control sees its parent's notification as WM_REFLECT_BASE + msg.
#define WM_REFLECT_BASE 0xBC00

typedef void (AFX_MSG_CALL CCmdTarget::*AFX_PMSG)(void);

// How the dispatcher cracks the parameters of an entry (invariant 1).
enum AfxSig : UINT {
  AfxSig_end = 0,
  // commands and notifications
  AfxSig_vv,          // void ()
  AfxSig_bv,          // BOOL ()
  AfxSig_vw,          // void (UINT nID)                  ranges
  AfxSig_bw,          // BOOL (UINT nID)                  ON_COMMAND_EX
  AfxSig_cmdui,       // void (CCmdUI*)
  AfxSig_lwl,         // LRESULT (WPARAM, LPARAM)         ON_MESSAGE
  AfxSig_vNMHDRpl,    // void (NMHDR*, LRESULT*)
  AfxSig_bNMHDRpl,    // BOOL (NMHDR*, LRESULT*)
  AfxSig_vwNMHDRpl,   // void (UINT nID, NMHDR*, LRESULT*)
  AfxSig_bwNMHDRpl,   // BOOL (UINT nID, NMHDR*, LRESULT*)
  // window messages
  AfxSig_is,          // int (LPCREATESTRUCT)               OnCreate, OnNcCreate
  AfxSig_bD,          // BOOL (CDC*)                        OnEraseBkgnd
  AfxSig_vD,          // void (CDC*)                        OnIconEraseBkgnd
  AfxSig_vwii,        // void (UINT, int, int)              OnSize
  AfxSig_vii,         // void (int, int)                    OnMove
  AfxSig_vwp,         // void (UINT, LPRECT)                OnSizing, OnMoving
  AfxSig_vW,          // void (CWnd*)                       OnSetFocus, OnKillFocus, ...
  AfxSig_vT,          // void (UINT_PTR)                    OnTimer
  AfxSig_vwP,         // void (UINT, CPoint)                mouse and non-client mouse
  AfxSig_bwsP,        // BOOL (UINT, short, CPoint)         OnMouseWheel
  AfxSig_vwsP,        // void (UINT, short, CPoint)         OnMouseHWheel
  AfxSig_vwww,        // void (UINT, UINT, UINT)            keys
  AfxSig_vwwS,        // void (UINT, UINT, CScrollBar*)     OnHScroll, OnVScroll
  AfxSig_hDWw,        // HBRUSH (CDC*, CWnd*, UINT)         OnCtlColor
  AfxSig_bWww,        // BOOL (CWnd*, UINT, UINT)           OnSetCursor
  AfxSig_vWP,         // void (CWnd*, CPoint)               OnContextMenu
  AfxSig_iWww,        // int (CWnd*, UINT, UINT)            OnMouseActivate
  AfxSig_vwl,         // void (UINT, LPARAM)                OnSysCommand, OnParentNotify
  AfxSig_wv,          // UINT ()                            OnGetDlgCode
  AfxSig_bHELPINFO,   // BOOL (HELPINFO*)                   OnHelpInfo
  AfxSig_vwWb,        // void (UINT, CWnd*, BOOL)           OnActivate
  AfxSig_vbh,         // void (BOOL, DWORD)                 OnActivateApp
  AfxSig_vMwb,        // void (CMenu*, UINT, BOOL)          OnInitMenuPopup
  AfxSig_vM,          // void (CMenu*)                      OnInitMenu
  AfxSig_vwwh,        // void (UINT, UINT, HMENU)           OnMenuSelect
  AfxSig_lwwM,        // LRESULT (UINT, UINT, CMenu*)       OnMenuChar
  AfxSig_vbw,         // void (BOOL, UINT)                  OnShowWindow
  AfxSig_vPOS,        // void (WINDOWPOS*)                  OnWindowPosChanging/Changed
  AfxSig_vMMI,        // void (MINMAXINFO*)                 OnGetMinMaxInfo
  AfxSig_lP,          // LRESULT (CPoint)                   OnNcHitTest
  AfxSig_vbNCC,       // void (BOOL, NCCALCSIZE_PARAMS*)    OnNcCalcSize
  AfxSig_vDIS,        // void (int, LPDRAWITEMSTRUCT)       OnDrawItem
  AfxSig_vMIS,        // void (int, LPMEASUREITEMSTRUCT)    OnMeasureItem
  AfxSig_iCIS,        // int (int, LPCOMPAREITEMSTRUCT)     OnCompareItem
  AfxSig_vDELIS,      // void (int, LPDELETEITEMSTRUCT)     OnDeleteItem
  AfxSig_iwLw,        // int (UINT, CListBox*, UINT)        OnCharToItem, OnVKeyToItem
  AfxSig_vb,          // void (BOOL)                        OnEnable, OnEndSession, menu loop
  AfxSig_bb,          // BOOL (BOOL)                        OnNcActivate
  AfxSig_vHDROP,      // void (HDROP)                       OnDropFiles
  AfxSig_vwW,         // void (UINT, CWnd*)                 OnEnterIdle
  AfxSig_vbWW,        // void (BOOL, CWnd*, CWnd*)          OnMDIActivate
  AfxSig_viSS,        // void (int, LPSTYLESTRUCT)          OnStyleChanged/Changing
  AfxSig_bWCDS,       // BOOL (CWnd*, COPYDATASTRUCT*)      OnCopyData
  AfxSig_hv,          // HCURSOR ()                         OnQueryDragIcon
  AfxSig_vws,         // void (UINT, LPCSTR)                OnSettingChange
  // reflected to the control itself
  AfxSig_hDw,         // HBRUSH (CDC*, UINT)                CtlColor
  AfxSig_vDRAW,       // void (LPDRAWITEMSTRUCT)            DrawItem
  AfxSig_vMEAS,       // void (LPMEASUREITEMSTRUCT)         MeasureItem
  AfxSig_iCOMP,       // int (LPCOMPAREITEMSTRUCT)          CompareItem
  AfxSig_vDEL,        // void (LPDELETEITEMSTRUCT)          DeleteItem
  AfxSig_iww,         // int (UINT, UINT)                   CharToItem, VKeyToItem
  AfxSig_vww,         // void (UINT, UINT)                  HScroll, VScroll
  // thread messages
  AfxSig_vwl_thread,  // void (WPARAM, LPARAM)              ON_THREAD_MESSAGE
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;       // message, or 0xC000 for a registered message
  UINT nCode;          // notification code (WM_COMMAND, WM_NOTIFY) or 0
  UINT nID;            // first control or command id
  UINT nLastID;        // last id of a range (== nID otherwise)
  UINT_PTR nSig;       // AfxSig
  AFX_PMSG pfn;        // handler
  const UINT* pnRegisteredMessage;  // the variable holding a registered message id
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Answer of a handler query (OnCmdMsg with pHandlerInfo).
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  AFX_PMSG pmf;
};

// pExtra of a WM_NOTIFY routed through OnCmdMsg.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// lParam of the reflected WM_CTLCOLOR (WM_REFLECT_BASE + WM_CTLCOLOR).
struct AFX_CTLCOLOR {
  HWND hWnd;
  HDC hDC;
  UINT nCtlType;
};
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// Looks an entry up in one map's entry table (no base maps).
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID);

// ---------------------------------------------------------------------------------------
class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Routes a command to this object's handlers (invariant 2). Overridden by classes that
  // pass commands on to other targets.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The application's wait cursor (counted).
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  // Calls a handler found in a map with the parameters of a command (used by OnCmdMsg
  // and by targets that dispatch on another object's behalf).
  static BOOL PASCAL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra,
                                    UINT_PTR nSig, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
  static const AFX_MSGMAP* PASCAL GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// ---------------------------------------------------------------------------------------
// The state of one user-interface item (menu item, button, bar pane) being updated.
class CCmdUI {
public:
  CCmdUI();
  virtual ~CCmdUI() = default;

  UINT m_nID;
  UINT m_nIndex;         // menu item position or bar item index
  CMenu* m_pMenu;        // the menu being updated (NULL otherwise)
  CMenu* m_pSubMenu;     // the popup of the item, when it has one
  CMenu* m_pParentMenu;  // the menu that contains m_pMenu, when known
  CWnd* m_pOther;        // the window being updated (control, bar) when not a menu
  UINT m_nIndexMax;      // number of items being walked
  BOOL m_bEnableChanged; // Enable was called
  BOOL m_bContinueRouting;

  virtual void Enable(BOOL bOn = TRUE);
  // 0 unchecked, 1 checked, 2 indeterminate (shown as checked in a menu).
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCSTR lpszText);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks pTarget for the item's state (invariant 5).
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Updates every item of a popup menu through pTarget's update handlers (invariant 4);
// frames call it from WM_INITMENUPOPUP.
void AFXAPI AfxUpdateMenuCmdUI(CMenu* pPopupMenu, CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

// ---------------------------------------------------------------------------------------
// Message map declaration and definition.
#define DECLARE_MESSAGE_MAP() \
protected: \
  static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() { \
    typedef theClass ThisClass; \
    typedef baseClass TheBaseClass; \
    (void)sizeof(ThisClass); \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass) \
  template <typename type_name> \
  const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const { return GetThisMessageMap(); } \
  template <typename type_name> \
  const AFX_MSGMAP* PASCAL theClass<type_name>::GetThisMessageMap() { \
    typedef theClass<type_name> ThisClass; \
    typedef baseClass TheBaseClass; \
    (void)sizeof(ThisClass); \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
      {0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0, NULL}}; \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap; \
  }

// Converts a handler of the given exact type to the stored form and back (invariant 1).
// Member-function pointers of one class all have the same representation; the union
// keeps the round trip exact without a cast the compiler would warn about.
template <class F>
inline AFX_PMSG _AfxPmsgFrom(F f) {
  static_assert(sizeof(F) == sizeof(AFX_PMSG), "member-function pointers differ in size");
  union { F f; AFX_PMSG p; } u;
  u.f = f;
  return u.p;
}
template <class F>
inline F _AfxPmsgTo(AFX_PMSG p) {
  union { AFX_PMSG p; F f; } u;
  u.p = p;
  return u.f;
}
#define _AFX_PMSG_CAST(type, fn) _AfxPmsgFrom<type>(static_cast<type>(fn))
#define _AFX_ENTRY(msg, code, id, lastId, sig, type, fn) \
  {(UINT)(msg), (UINT)(code), (UINT)(id), (UINT)(lastId), (UINT_PTR)(sig), _AFX_PMSG_CAST(type, fn), NULL},

typedef void (AFX_MSG_CALL CCmdTarget::*_AFX_PFN_vv)();
typedef BOOL (AFX_MSG_CALL CCmdTarget::*_AFX_PFN_bv)();
typedef void (AFX_MSG_CALL CCmdTarget::*_AFX_PFN_vw)(UINT);
typedef BOOL (AFX_MSG_CALL CCmdTarget::*_AFX_PFN_bw)(UINT);
typedef void (AFX_MSG_CALL CCmdTarget::*_AFX_PFN_cmdui)(CCmdUI*);
typedef LRESULT (AFX_MSG_CALL CCmdTarget::*_AFX_PFN_lwl)(WPARAM, LPARAM);
typedef void (AFX_MSG_CALL CCmdTarget::*_AFX_PFN_vNMHDRpl)(NMHDR*, LRESULT*);
typedef BOOL (AFX_MSG_CALL CCmdTarget::*_AFX_PFN_bNMHDRpl)(NMHDR*, LRESULT*);
typedef void (AFX_MSG_CALL CCmdTarget::*_AFX_PFN_vwNMHDRpl)(UINT, NMHDR*, LRESULT*);
typedef BOOL (AFX_MSG_CALL CCmdTarget::*_AFX_PFN_bwNMHDRpl)(UINT, NMHDR*, LRESULT*);
typedef void (AFX_MSG_CALL CCmdTarget::*_AFX_PFN_vwl_thread)(WPARAM, LPARAM);

// ---- commands
#define ON_COMMAND(id, memberFxn) \
  _AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AfxSig_vv, _AFX_PFN_vv, &ThisClass::memberFxn)
#define ON_COMMAND_EX(id, memberFxn) \
  _AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AfxSig_bw, _AFX_PFN_bw, &ThisClass::memberFxn)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  _AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, AfxSig_vw, _AFX_PFN_vw, &ThisClass::memberFxn)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
  _AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, AfxSig_bw, _AFX_PFN_bw, &ThisClass::memberFxn)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  _AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, AfxSig_cmdui, _AFX_PFN_cmdui, &ThisClass::memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
  _AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, AfxSig_cmdui, _AFX_PFN_cmdui, &ThisClass::memberFxn)

// ---- control notifications through WM_COMMAND
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  _AFX_ENTRY(WM_COMMAND, wNotifyCode, id, id, AfxSig_vv, _AFX_PFN_vv, &ThisClass::memberFxn)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  _AFX_ENTRY(WM_COMMAND, wNotifyCode, id, idLast, AfxSig_vw, _AFX_PFN_vw, &ThisClass::memberFxn)
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  _AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, AfxSig_vv, _AFX_PFN_vv, &ThisClass::memberFxn)
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
  _AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, AfxSig_bv, _AFX_PFN_bv, &ThisClass::memberFxn)

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(EN_ERRSPACE, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_LBN_ERRSPACE(id, memberFxn) ON_CONTROL(LBN_ERRSPACE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_ERRSPACE(id, memberFxn) ON_CONTROL(CBN_ERRSPACE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_STN_ENABLE(id, memberFxn) ON_CONTROL(STN_ENABLE, id, memberFxn)
#define ON_STN_DISABLE(id, memberFxn) ON_CONTROL(STN_DISABLE, id, memberFxn)

// ---- WM_NOTIFY
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
  _AFX_ENTRY(WM_NOTIFY, wNotifyCode, id, id, AfxSig_vNMHDRpl, _AFX_PFN_vNMHDRpl, &ThisClass::memberFxn)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
  _AFX_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, AfxSig_vwNMHDRpl, _AFX_PFN_vwNMHDRpl, &ThisClass::memberFxn)
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
  _AFX_ENTRY(WM_NOTIFY, wNotifyCode, id, id, AfxSig_bwNMHDRpl, _AFX_PFN_bwNMHDRpl, &ThisClass::memberFxn)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
  _AFX_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, AfxSig_bwNMHDRpl, _AFX_PFN_bwNMHDRpl, &ThisClass::memberFxn)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
  _AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, wNotifyCode, 0, 0, AfxSig_vNMHDRpl, _AFX_PFN_vNMHDRpl, &ThisClass::memberFxn)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
  _AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, wNotifyCode, 0, 0, AfxSig_bNMHDRpl, _AFX_PFN_bNMHDRpl, &ThisClass::memberFxn)

// ---- user-defined and registered messages
#define ON_MESSAGE(message, memberFxn) \
  _AFX_ENTRY(message, 0, 0, 0, AfxSig_lwl, _AFX_PFN_lwl, &ThisClass::memberFxn)
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  {0xC000, 0, 0, 0, (UINT_PTR)AfxSig_lwl, _AFX_PMSG_CAST(_AFX_PFN_lwl, &ThisClass::memberFxn), &(nMessageVariable)},
#define ON_THREAD_MESSAGE(message, memberFxn) \
  _AFX_ENTRY(message, 0, 0, 0, AfxSig_vwl_thread, _AFX_PFN_vwl_thread, &ThisClass::memberFxn)
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn) \
  {0xC000, 0, 0, 0, (UINT_PTR)AfxSig_vwl_thread, _AFX_PMSG_CAST(_AFX_PFN_vwl_thread, &ThisClass::memberFxn), &(nMessageVariable)},
