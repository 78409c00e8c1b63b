// SECListCtrl.h - the owner-drawn list control: items with sub-items under columns, its own
// header row and scroll bars, selection, keys, type-ahead, header drags, in-place label
// editing and item tips.
//
// Design note
//   SECListBaseC keeps its items, sub-items and columns itself (it does not wrap the system
//   list view); descriptions and notifications use the system's LVITEM / LVCOLUMN /
//   NMLVDISPINFO layouts and values, handed over by sizeof of the SDK structures. Rows have
//   their own heights (labels may wrap), measured lazily; vertical scrolling counts items,
//   horizontal scrolling is a pixel offset. SECListCtrl adds the message map; the tree and
//   the shortcut list derive from it and override the virtual operations and hooks.
//   The tip and the label editor reach the control only through SECListClient.
//   The core's class is written once (SECListCoreClass.inl) and its sources are compiled
//   twice: SECListBaseC on CWnd here, SECListBaseV on CView for the list view (views/).
//   The core asks the virtual GetClientRect for its area and GetMeasureDC for the context
//   it measures with, so that a view can lay out on a printer's page.
//   Invariants:
//   1. The selection array is sorted ascending without duplicates; an index in it is a
//      valid item index.
//   2. Focus, anchor, drop-highlight and edit items are -1 or valid item indexes; every
//      item insertion or deletion moves them with their items.
//   3. Every item carries exactly one sub-item per sub-item slot; the columns' sub-item
//      indexes are 0 for the main column and 1..slots for the others.
//   4. Column 0 stays the main column: it is never moved, and is deleted only as the last.
//   5. Every text copied into a caller's buffer is cut on a CP932 character boundary and
//      zero-terminated (a capacity of 0 copies nothing).
//   6. Only rows from the top item to the bottom of the item area are measured by paging,
//      painting and selection; all-item work happens only on layout-wide changes.
//   7. Marking every row for re-measuring is one step (a layout generation), and finding a
//      record's index walks at most the rows changed since it was last placed: the rows
//      [0, m_nHintsValidTo) carry their own index in m_nRowHint.
//   States: label edit none -> editing (EditLabel accepted) -> none (EndLabelEdit);
//   header push none -> pressed -> dragging (header drag) -> none; item drag press ->
//   dragging -> none; type-ahead idle -> typing -> failed -> idle (timer 3 pause).
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include <afxcoll.h>
#include <commctrl.h>

class SECListTip;
class SECListEdit;
class SECListBaseC;

// List style word (the system's values where they exist).
#define SEC_LVS_VIEWMASK 0x0003
#define SEC_LVS_ICON 0x0000
#define SEC_LVS_REPORT 0x0001
#define SEC_LVS_SINGLESEL 0x0004
#define SEC_LVS_SHOWSELALWAYS 0x0008
#define SEC_LVS_SHAREIMAGELISTS 0x0040
#define SEC_LVS_NOLABELWRAP 0x0080
#define SEC_LVS_EDITLABELS 0x0200
#define SEC_LVS_NOSCROLL 0x2000
#define SEC_LVS_NOCOLUMNHEADER 0x4000
#define SEC_LVS_NOSORTHEADER 0x8000
#define SEC_LVS_MASK 0xF3FF

// Extended list style word.
#define SEC_LVS_EX_HEADERDRAGDROP 0x00000010
#define SEC_LVS_EX_ITEMTIPS 0x00100000
#define SEC_LVS_EX_GRIDLINES_H 0x00400000
#define SEC_LVS_EX_GRIDLINES_V 0x00800000
#define SEC_LVS_EX_FULLROWSELECT 0x02000000
#define SEC_LVS_EX_FITCOLUMNS 0x04000000
#define SEC_LVS_EX_KEEPDELETEDWIDTH 0x08000000
#define SEC_LVS_EX_MASK 0x1FF00000

// Hit flags beyond the system's LVHT_ values.
#define SEC_LVHT_DIVIDER 0x0800
#define SEC_LVHT_HEADER 0x1000
#define SEC_LVHT_ONROW 0x2000
#define SEC_LVHT_LEFTOFLABEL 0x4000
#define SEC_LVHT_RIGHTOFLABEL 0x8000

// Extended item state bit: text in the disabled colour.
#define SEC_LVIS_EX_DISABLED 0x100

#define SEC_LIST_TEXTBUF 2048
#define SEC_IDC_LIST_DIVIDER 20692
#define SEC_LIST_IDW_HSCROLL 59904
#define SEC_LIST_IDW_VSCROLL 59920
#define SEC_LIST_EDIT_ID 1

// The window messages of the list core, shared by the list control's and the list view's
// message maps.
#define SEC_LIST_CORE_MESSAGE_ENTRIES()                                                          \
  ON_WM_PAINT()                                                                                 \
  ON_WM_CREATE()                                                                                \
  ON_WM_ERASEBKGND()                                                                            \
  ON_WM_SETCURSOR()                                                                             \
  ON_WM_MOUSEMOVE()                                                                             \
  ON_WM_CANCELMODE()                                                                            \
  ON_WM_LBUTTONDOWN()                                                                           \
  ON_WM_LBUTTONUP()                                                                             \
  ON_WM_LBUTTONDBLCLK()                                                                         \
  ON_WM_DESTROY()                                                                               \
  ON_WM_SIZE()                                                                                  \
  ON_WM_HSCROLL()                                                                               \
  ON_WM_VSCROLL()                                                                               \
  ON_WM_TIMER()                                                                                 \
  ON_WM_KEYDOWN()                                                                               \
  ON_WM_CHAR()                                                                                  \
  ON_WM_SYSKEYDOWN()                                                                            \
  ON_WM_ENABLE()                                                                                \
  ON_WM_GETDLGCODE()                                                                            \
  ON_WM_RBUTTONDOWN()                                                                           \
  ON_WM_RBUTTONUP()                                                                             \
  ON_WM_SETFOCUS()                                                                              \
  ON_WM_KILLFOCUS()                                                                             \
  ON_WM_MOUSEWHEEL()                                                                            \
  ON_WM_SYSCOLORCHANGE()                                                                        \
  ON_EN_KILLFOCUS(SEC_LIST_EDIT_ID, OnEditKillFocus)                                            \
  ON_EN_UPDATE(SEC_LIST_EDIT_ID, OnEditUpdate)

// Timers of the control.
enum { SEC_LIST_TIMER_EDIT = 1, SEC_LIST_TIMER_AUTOSCROLL = 2, SEC_LIST_TIMER_TYPEAHEAD = 3 };

// Copies src into dst (capacity cb bytes) cut on a CP932 character boundary and
// zero-terminated; answers the bytes copied (invariant 5).
int SECListCopyText(LPSTR dst, int cb, LPCSTR src);

// The interface through which the tip, the editor and the measuring code reach the control.
class SECListClient {
public:
  virtual ~SECListClient() {}
  virtual CWnd* GetWnd() = 0;
  virtual BOOL HasLabelWrap() const = 0;
  virtual BOOL EndLabelEdit(BOOL bSave) = 0;
  virtual int GetColumnSubItem(int nCol) const = 0;
  virtual CPoint GetScrollOffset() const = 0;
  virtual void GetInsideRect(CRect& rect) const = 0;
  virtual BOOL GetSubItemRect(int nItem, int nCol, CRect& rect, int nCode) = 0;
  virtual CString GetItemTextString(int nItem, int nSubItem) = 0;
  virtual void ClientToScreenRect(CRect& rect) const = 0;
  virtual void CaptureMouse(BOOL bCapture) = 0;
  virtual BOOL IsItemSelected(int nItem) const = 0;
  virtual COLORREF GetSelTextColor() const = 0;
  virtual COLORREF GetSelTextBkColor() const = 0;
  virtual COLORREF GetTipTextColor() const = 0;
  virtual COLORREF GetTipBkColor() const = 0;
  virtual CFont* GetItemFont() const = 0;
  virtual UINT GetTipItemState(int nItem, UINT nMask) const = 0;
};

class SECListSubItem {
public:
  SECListSubItem();
  virtual ~SECListSubItem();
  LPSTR m_pszText;  // owned, LPSTR_TEXTCALLBACK, or NULL
  DWORD m_dwReserved;
  // TRUE once a caller put the callback marker here; a new sub-item's marker only stands
  // for "not set yet", so the first text given to it is stored.
  BOOL m_bCallbackSet;
  CRect m_rcLabel;
};

class SECListItem {
public:
  SECListItem();
  virtual ~SECListItem();
  SECListSubItem* GetSubItem(int nSubItem) const;  // nSubItem >= 1

  CPtrArray m_subItems;
  LPSTR m_pszText;
  UINT m_nState;  // bits other than focused, selected, drop-highlighted
  int m_nImage;
  LPARAM m_lParam;
  int m_cy;  // -1: not measured
  DWORD m_dwStateEx;
  BOOL m_bNeedsMeasure;
  CRect m_rcLabel, m_rcIcon, m_rcStateIcon;  // relative to the row's left and top
  int m_nRowHint;      // the record's index when it was last placed or found (see IndexOfRecord)
  UINT m_nMeasureGen;  // layout generation of the last measuring (see InvalidateAllHeights)
};

class SECListColumn {
public:
  int m_nFormat;
  int m_cx;
  CString m_strText;
  int m_nSubItem;
  int m_nImage;
};

class SECListPaintContext {
public:
  SECListPaintContext();
  virtual ~SECListPaintContext() {}
  LVITEMA lvi;
  DWORD m_dwStateEx;
  CDC* m_pDC;
  CRect m_rect;
  int m_nCol;
  int m_nView;
  DWORD m_dwReserved;
  CFont* m_pFont;
  SECListItem* m_pItem;
  SECListSubItem* m_pSubItem;
  SECListColumn* m_pColumn;
  COLORREF m_rgbText, m_rgbTextBk, m_rgbCellBk, m_rgbIconBk;
};

// Extended-state description of SetItemStateEx / GetItemStateEx.
struct SECListStateEx {
  DWORD dwFlags;  // bit 1: valid (GetItemStateEx answers 1 for a callback)
  DWORD dwState;
  DWORD dwMask;
};

#define SEC_LIST_CORE SECListBaseC
#define SEC_LIST_CORE_BASE CWnd
#include "SECListCoreClass.inl"
#undef SEC_LIST_CORE
#undef SEC_LIST_CORE_BASE

class SECListCtrl : public SECListBaseC {
  DECLARE_DYNAMIC(SECListCtrl)
public:
  SECListCtrl() {}
protected:
  DECLARE_MESSAGE_MAP()
};
