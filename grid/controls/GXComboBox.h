// GXComboBox.h - the grid's drop-down list cell control and its pop-up list.
//
// Design note
//   CGXComboBox is an in-place edit (CGXEditControl) with a drop-down button drawn in the
//   cell and a list that exists only while it is shown: a list window inside a tool-window
//   host (CGXGridCombo) placed under the cell, or above it when the work area ends below.
//   Entries are the lines of the style's choice list (CR, LF or CR LF). Six control ids
//   differ only in variant bits deciding what is stored (the text, the entry or its index)
//   and what is shown (the stored text or the entry at the stored index).
//   The list talks to the control only through four private messages sent or posted to
//   the control's edit window: chosen (take and close), cancel (close), changed (take and
//   keep open) and focus-lost.
//   The list window is made with the class "ComboLBox" (the system's combo list); when
//   that class cannot be created here, with "LISTBOX" and the same styles.
//   Invariants:
//   1. m_pPopup is set exactly while the list is shown.
//   2. A choice from the list is a modification of the bound cell: it is stored when the
//      cell is left, like typed text.
#pragma once

#include "GXEdit.h"

class CGXComboBoxButton;
class CGXGridCombo;
class CGXComboBox;

#define GXM_POPUPCHOSEN 1965
#define GXM_POPUPCANCEL 1976
#define GXM_POPUPCHANGED 1987
#define GXM_POPUPFOCUSLOST 1988

// The list window of a shown drop-down; reports keys and clicks to its owner's edit window.
class CGXComboListBox : public CListBox {
public:
  explicit CGXComboListBox(CGXComboBox* pOwner) : m_pOwner(pOwner) {}
  BOOL m_bKeyDown = FALSE;
  BOOL m_bButtonDown = FALSE;
  CGXComboBox* m_pOwner;
  int m_nSelAtDown = -1;
  int m_nKeyRepeat = 0;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void SendOwner(UINT msg, WPARAM w = 0, LPARAM l = 0);
  int CurSel() const { return (int)::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0); }
};

class CGXComboBox : public CGXEditControl {
  DECLARE_DYNAMIC(CGXComboBox)
public:
  static const CGXControlClass ctlCGXComboBox;
  enum { gxTextFit = 1, gxNoTextFit = 2, gxZeroBased = 4, gxOneBased = 8, gxDispChoice = 16 };

  CGXComboBox(CGXGridCore* pGrid, UINT nID, UINT nVariant);
  ~CGXComboBox() override;

  // The variant bits of a combo-box id (0 when the id is not one of the six).
  static UINT AFXAPI VariantOfId(UINT nId);

  virtual CGXGridCombo* NewPopup(CWnd* pGridWnd, const CRect& rect);
  virtual CListBox* NewPopupList(CWnd* pHost, UINT nId);
  virtual void ShowPopupList(BOOL bShow);
  virtual BOOL IsPopupShown() { return m_pPopup != NULL; }
  virtual CGXGridCombo* GetPopup() { return m_pPopup; }
  virtual void TakePopupSelection(CListBox* pList);
  virtual void FillPopupList(CListBox* pList);
  virtual CRect CalcPopupRect(const CRect& rectCell);
  virtual void FreePopup(CGXGridCombo* pHost);

  const CGXControlClass* GetControlClass() const override { return &ctlCGXComboBox; }
  void Init(DWORD nRow, DWORD nCol) override;
  void SetActive(BOOL bActive) override;
  void Reset() override;
  CRect GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem = NULL, const CGXStyle* pStyle = NULL) override;
  CSize AddBorders(CSize size, const CGXStyle& style) override;
  CSize CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                 BOOL bVert) override;
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  BOOL GetValue(CString& s) override;
  BOOL GetControlText(CString& s, DWORD nRow, DWORD nCol, LPCSTR pszValue, const CGXStyle& style) override;
  BOOL ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) override;
  BOOL IsTextAcceptable(const CString& s) override;
  BOOL OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message, int& nResult) override;
  BOOL OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void ReplaceSel(LPCSTR pszText) override;
  void OnClickedButton(CGXChild* pChild) override;
  void OnGridMessage(const MSG* pMsg) override;
  void OnInitChildren(DWORD nRow, DWORD nCol, const CRect& rect) override;

  BOOL m_bUseChoices = TRUE;
  BOOL m_bButtonAreaCurrentOnly = FALSE;
  BOOL m_bButtonAlways = FALSE;
  UINT m_nVariant;
  DWORD m_dwListStyle = 0;
  BOOL m_bListOnly = FALSE;
  BOOL m_bFitButton = TRUE;
  CGXComboBoxButton* m_pButton;
  UINT m_nListId;
  CGXGridCombo* m_pPopup = NULL;
  CFont m_listFont;
  int m_nTextHeight = 0;
  int m_nButtonMargin = 1;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnPopupChosen();
  LRESULT OnPopupCancel(BOOL bKeepFocus);
  void OnPopupFocusLost();
  CListBox* PopupList() const;
  // The value stored for a text (the conversions of the variant), with a choice list.
  CString ValueFromText(const CString& sText, const CGXStyle& style);
  BOOL HasChoices(const CGXStyle& style) const;
};

// Registers the six combo-box ids with the control factory.
void AFXAPI GXRegisterComboBoxes();
