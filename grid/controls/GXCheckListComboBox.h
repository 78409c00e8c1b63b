// GXCheckListComboBox.h - the check-list combo cell (52542): a cell that shows the first
// line of its choice list as a caption and drops down the other lines as check boxes; the
// value is the sum of 2^n over the checked entries n (entry 0 is the second line), empty
// when none is checked.
//
// Design note
//   Built on the combo box's drop-down machinery (host window, GXM_POPUP messages), but the
//   control never becomes active and its cell is never edited as text: typed characters and
//   every key but the system keys (Alt+Down opens the list) are refused. The value changes
//   only when the list closes: Esc, Tab, Enter, Alt+Down, a click elsewhere and a lost focus
//   all store the checks (GXM_POPUPCHOSEN and GXM_POPUPCANCEL alike); GXM_POPUPCHANGED never.
//   Only entries 0 to 31 have bits: a later entry shows checked and adds nothing.
//   Invariants:
//   1. The list exists only while the drop-down is open.
//   2. A read-only cell opens and closes the list but keeps its value.
#pragma once


#include "GXComboBox.h"

class CGXCheckListComboBox;

class CGXCheckListComboLBox : public CCheckListBox {
public:
  explicit CGXCheckListComboLBox(CGXCheckListComboBox* pOwner) : m_pOwner(pOwner) {}
  BOOL m_bKeyDown = FALSE;
  BOOL m_bButtonDown = FALSE;
  CGXCheckListComboBox* m_pOwner;
  WORD m_wReserved = 0;
  int m_nSelAtPress = -1;
  BOOL m_bCharKey = FALSE;

protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void SendOwner(UINT msg, BOOL bPost = FALSE);
};

class CGXCheckListComboBox : public CGXComboBox {
  DECLARE_DYNAMIC(CGXCheckListComboBox)
public:
  static const CGXControlClass ctlCGXCheckListComboBox;
  CGXCheckListComboBox(CGXGridCore* pGrid, UINT nID = GX_IDS_CTRL_CHECKLIST_COMBOBOX, UINT nListId = 0);

  const CGXControlClass* GetControlClass() const override { return &ctlCGXCheckListComboBox; }
  BOOL ProcessChar(UINT, UINT, UINT) override { return FALSE; }
  DWORD CalcEditStyle(CRect& rect, int nLineHeight) override;
  CListBox* NewPopupList(CWnd* pHost, UINT nId) override;
  void TakePopupSelection(CListBox* pList) override;
  void FillPopupList(CListBox* pList) override;
  void SetActive(BOOL) override {}
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  BOOL GetControlText(CString& s, DWORD nRow, DWORD nCol, LPCSTR pszValue, const CGXStyle& style) override;
  BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override { return CGXControl::LButtonUp(nFlags, pt, nHitState); }
  BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
  void OnClickedButton(CGXChild* pChild) override;

  // The stored number of the checked entries (bits 0 to 31).
  static unsigned long AFXAPI ChecksToValue(const int* anChecks, int nCount);

  int m_nEntries = 0;  // entries put into the list at its last fill

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnListClosed();
};

void AFXAPI GXRegisterCheckListComboBox();
