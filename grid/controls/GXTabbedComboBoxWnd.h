// GXTabbedComboBoxWnd.h - a Windows combo box with a multi-column owner-drawn list in the
// current cell (ids 52539, editable, and 52540, a drop-down list). Every line of the choice
// list is one entry whose columns are separated by tabs; the cell stores the key column of
// the chosen line and shows its text column.
//
// Design note
//   Entries: with a text column above 0 an entry is the text column, a tab and the whole
//   line, so the combo box selects by the shown text and still holds every column. The edit
//   field shows an entry only up to its first tab.
//   Conversions never use the shared lookup maps of the tabbed combo box: every search walks
//   the style's choice list (the title line skipped), the first matching line wins.
//   The edit field is the base's subclassed edit part; its messages reach OnEditMessage.
//   With column titles the dropped list gets a header window with the titles directly
//   above it while it is shown; closing the list, hiding the combo box or the edit field
//   being painted undropped hides the header.
#pragma once

#include <vector>

#include "GXComboBoxWnd.h"

class CGXStylesMap;
class CGXTabbedLBoxHeader;

class CGXTabbedComboBoxWnd : public CGXComboBoxWnd {
  DECLARE_DYNAMIC(CGXTabbedComboBoxWnd)
public:
  static const CGXControlClass ctlCGXTabbedComboBoxWnd;

  explicit CGXTabbedComboBoxWnd(CGXGridCore* pGrid);
  ~CGXTabbedComboBoxWnd() override;
  // Creates the owner-drawn combo box window: style bits 2 (drop-down) or 3 (drop-down list).
  BOOL CreateComboWindow(DWORD dwStyle, UINT nID);
  static void AFXAPI AddUserAttributes(CGXStylesMap* pStylesMap);

  const CGXControlClass* GetControlClass() const override { return &ctlCGXTabbedComboBoxWnd; }
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
  int CompareItem(LPCOMPAREITEMSTRUCT) override { return -1; }
  BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lr) override;

  void Init(DWORD nRow, DWORD nCol) override;
  BOOL OnValidate() override;
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  void GetCurrentText(CString& s) override;
  BOOL GetValue(CString& s) override;
  void SetValue(LPCSTR pszValue) override;
  BOOL GetControlText(CString& s, DWORD nRow, DWORD nCol, LPCSTR pszValue, const CGXStyle& style) override;
  BOOL ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) override;
  BOOL StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType,
                  const CGXStyle* pOldStyle) override;
  BOOL IsTextAcceptable(const CString& s) override;
  HBRUSH OnGridCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnClickedButton(CGXChild* pChild) override;
  BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
  CSize CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                 BOOL bHeight) override;
  void Hide() override;

  int m_nKeyCol = 0;
  int m_nTextCol = 0;
  BOOL m_bShowAllColumns = TRUE;
  BOOL m_bColumnTitles = TRUE;
  int m_nSortColumn = -1;
  CString m_sColumnWidths;
  COLORREF m_crLine = RGB(0xC0, 0xC0, 0xC0);
  COLORREF m_crListBack = RGB(255, 255, 255);
  COLORREF m_crListText = RGB(0, 0, 0);
  int m_nXOffset = 0;
  int m_nTotalWidth = 0;
  int m_nColumnCount = 0;
  std::vector<int> m_anPositions;
  CString m_sTitles;
  CRect m_rectList;  // where the dropped list was last placed (screen), empty before
  CString m_sLineAdding;  // the entry being added, measured before the window holds its text
  CGXTabbedLBoxHeader* m_pHeader = NULL;  // the column titles above the dropped list, made on first use

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void FillList();
  // Places the column titles directly above the dropped list r (screen), moving a list
  // that opens below the field down by their height first.
  void PlaceHeader(HWND hList, CRect& r);
  void HideHeader();
  CString EntryText(int nItem);
  // The first line (title skipped) whose column equals (exact) or begins with (ignoring case) a text.
  BOOL FindLine(const CGXStyle& style, int nColumn, LPCSTR pszText, BOOL bExact, CString& sLine);
};

void AFXAPI GXRegisterTabbedComboBoxWnd();
