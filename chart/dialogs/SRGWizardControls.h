// SRGWizardControls - small controls of the chart's property and wizard pages: a combo box and
// a drag list with item-data operations (the component lists, where each item's data is the
// component), and a tooltip control with two ways of adding a tool.
//
// Invariants:
//   1. Moving or renaming an item keeps its data with it; MoveItem (from, to) leaves the item
//      before the item that was at to (a move downwards lands at to - 1).
//   2. A rename never makes two items of one list read the same (exact comparison).
//   3. The drag list's last item is the end entry: it is never moved or renamed, and nothing is
//      moved behind it; every move is announced to the parent with WM_USER+14 (from, target).
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#define SRG_WM_ORDER_MOVED (WM_USER + 14)

// The item-data operations shared by the combo box and the list box, over their messages.
class SRGItemList {
 public:
  SRGItemList(HWND hWnd, BOOL bCombo) : m_hWnd(hWnd), m_bCombo(bCombo) {}
  int Count() const;
  int Selection() const;
  void Select(int nIndex) const;
  DWORD_PTR Data(int nIndex) const;
  CString Text(int nIndex) const;
  int Insert(int nIndex, LPCSTR lpszText, DWORD_PTR data) const;  // -1 when refused
  void Delete(int nIndex) const;

  int AddItem(LPCSTR lpszText, DWORD_PTR data) const { return Insert(-1, lpszText, data); }
  int FindData(DWORD_PTR data) const;
  int SelectByData(DWORD_PTR data) const;
  DWORD_PTR GetSelectedData() const;
  BOOL DeleteByData(DWORD_PTR data) const;
  int ReplaceItemData(DWORD_PTR oldData, DWORD_PTR newData) const;
  BOOL RenameItem(int nIndex, LPCSTR lpszText) const;
  int MoveItem(int nFrom, int nTo) const;  // the new index, -1 when nothing moved

 private:
  UINT Msg(UINT nCombo, UINT nList) const { return m_bCombo ? nCombo : nList; }
  HWND m_hWnd;
  BOOL m_bCombo;
};

class SRGComboBox : public CComboBox {
  DECLARE_DYNAMIC(SRGComboBox)

 public:
  int AddItem(LPCSTR lpszText, DWORD_PTR data) { return Items().AddItem(lpszText, data); }
  int SelectByData(DWORD_PTR data) { return Items().SelectByData(data); }

  virtual BOOL RenameItem(int nIndex, LPCSTR lpszText) { return Items().RenameItem(nIndex, lpszText); }
  virtual int MoveItem(int nFrom, int nTo) { return Items().MoveItem(nFrom, nTo); }
  virtual int ReplaceItemData(DWORD_PTR oldData, DWORD_PTR newData) { return Items().ReplaceItemData(oldData, newData); }
  // Each item's data points to a record whose first int is a code: selects the first item of
  // that code, else item 0.
  virtual int SelectByKey(int nKey);
  virtual BOOL DeleteByData(DWORD_PTR data) { return Items().DeleteByData(data); }
  virtual DWORD_PTR GetSelectedData() { return Items().GetSelectedData(); }

 private:
  SRGItemList Items() const { return SRGItemList(m_hWnd, TRUE); }
};

class SRGDragListBox : public CDragListBox {
  DECLARE_DYNAMIC(SRGDragListBox)

 public:
  int AddItem(LPCSTR lpszText, DWORD_PTR data) { return Items().AddItem(lpszText, data); }

  virtual int MoveItem(int nFrom, int nTo) { return Items().MoveItem(nFrom, nTo); }
  virtual int ReplaceItemData(DWORD_PTR oldData, DWORD_PTR newData) { return Items().ReplaceItemData(oldData, newData); }
  virtual BOOL DeleteByData(DWORD_PTR data) { return Items().DeleteByData(data); }
  virtual DWORD_PTR GetSelectedData() { return Items().GetSelectedData(); }
  virtual BOOL RenameItem(int nIndex, LPCSTR lpszText);

  void Dropped(int nSrcIndex, CPoint pt) override;
  // Moves from to before target as a drop does: announced to the parent, then selected.
  BOOL MoveWithNotice(int nFrom, int nTarget);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  SRGItemList Items() const { return SRGItemList(m_hWnd, FALSE); }
  BOOL OnShiftArrow(UINT nKey);
};

class SRGToolTipCtrl : public CToolTipCtrl {
  DECLARE_DYNAMIC(SRGToolTipCtrl)

 public:
  // A tool identified by the control's window, owned by its parent, subclassing the control.
  virtual BOOL AddWindowTool(CWnd* pControl, LPCSTR lpszText);
  // A subclassing tool for a rectangle of the window.
  virtual BOOL AddRectTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRect, UINT_PTR nID);
};
