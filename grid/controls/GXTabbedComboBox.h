// GXTabbedComboBox.h - the combo box with a multi-column drop-down list (id 52541): every
// line of the choice list is an entry whose columns are separated by tabs; the cell stores
// the key column of the chosen line and shows its text column.
//
// Design note
//   Lookups: cells whose style names a unique choice-list id share two maps kept in the
//   grid parameter object (key column -> line, text column -> line), built once from the
//   first style that asks; a later line with the same key replaces an earlier one. Without
//   an id every lookup walks the choice list and the first matching line wins. The maps are
//   only read by the conversions and by the validity test; completion of a typed prefix
//   (AutoComplete) searches without adding anything to them.
//   Column widths "40,0,80": numbers separated by any non-digits, one per column; a width
//   of 0 hides the column. Without a number a column is its widest text plus 4 pixels, or
//   hidden when only the text column is shown.
//   The title line (column titles on) is never an entry and never a key.
//   Invariants:
//   1. A text is valid only when it equals the text column of some line.
//   2. The drop-down host and its list are made at the first drop-down and kept, hidden
//      between drop-downs. Within one cell the list is filled once; cells sharing a unique
//      id keep the entries of the previous fill until the id's maps are dropped.
#pragma once

#include <vector>

#include "GXComboBox.h"

class CGXTabbedComboBox;
class CGXTabbedLBoxHeader;
class CGXStylesMap;
class CGXGridParam;

// The owner-drawn list of a tabbed combo box's drop-down.
class CGXTabbedComboLBox : public CGXComboListBox {
public:
  explicit CGXTabbedComboLBox(CGXTabbedComboBox* pOwner);
  CGXTabbedComboBox* m_pTabbedOwner;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CGXTabbedComboBox : public CGXComboBox {
  DECLARE_DYNAMIC(CGXTabbedComboBox)
public:
  static const CGXControlClass ctlCGXTabbedComboBox;

  CGXTabbedComboBox(CGXGridCore* pGrid, UINT nID = GX_IDS_CTRL_TABBED_COMBOBOX,
                    UINT nListID = GX_IDS_CTRL_TABBED_COMBOBOX);
  ~CGXTabbedComboBox() override;

  virtual void AutoComplete();
  void SetColumnCount(int n) { m_anPositions.assign(n > 0 ? (size_t)n : 0, 0); }
  static void AFXAPI AddUserAttributes(CGXStylesMap* pStylesMap);

  // Column widths from a widths text (numbers separated by non-digits) over measured widths
  // (-1 ends the columns); a column without a number keeps its measure + 4 when shown, else 0.
  // Returns the number of columns.
  static int AFXAPI ApplyColumnWidths(LPCSTR pszWidths, int* anWidths, int nMax, BOOL bShowAll, int nTextCol);

  const CGXControlClass* GetControlClass() const override { return &ctlCGXTabbedComboBox; }
  CGXGridCombo* NewPopup(CWnd* pGridWnd, const CRect& rect) override;
  CListBox* NewPopupList(CWnd* pHost, UINT nId) override;
  void ShowPopupList(BOOL bShow) override;
  void FreePopup(CGXGridCombo* pHost) override;
  void TakePopupSelection(CListBox* pList) override;
  void FillPopupList(CListBox* pList) override;
  CRect CalcPopupRect(const CRect& rectCell) override;
  void Init(DWORD nRow, DWORD nCol) override;
  BOOL OnValidate() override;
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  BOOL GetValue(CString& s) override;
  void SetValue(LPCSTR pszValue) override;
  BOOL GetControlText(CString& s, DWORD nRow, DWORD nCol, LPCSTR pszValue, const CGXStyle& style) override;
  BOOL ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) override;
  BOOL StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType,
                  const CGXStyle* pOldStyle) override;
  BOOL KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
  BOOL IsTextAcceptable(const CString& s) override;

  // The lines of a choice list (CR, LF or CR LF end a line), the title line left out when
  // asked; column n of a line (at most 127 characters, empty when the line has fewer).
  static void AFXAPI SplitChoiceList(LPCSTR pszList, BOOL bSkipTitle, std::vector<CString>& lines);
  static CString AFXAPI Column(LPCSTR pszLine, int nColumn);

  // Drops the shared maps of an id (-1: all of them) and counts the change.
  static void AFXAPI DropChoiceMaps(CGXGridParam* pParam, int nId);

  int m_nKeyCol = 0;
  int m_nTextCol = 0;
  BOOL m_bShowAllColumns = TRUE;
  BOOL m_bColumnTitles = TRUE;
  int m_nSortColumn = -1;
  CString m_sColumnWidths;
  COLORREF m_crLine = RGB(0xC0, 0xC0, 0xC0);
  COLORREF m_crListBack = RGB(255, 255, 255);
  COLORREF m_crListText = RGB(0, 0, 0);
  BOOL m_bAutoComplete = TRUE;
  int m_nItemHeight = 10;
  int m_nFilledId = 0;
  int m_nFilledCounter = -1;  // the parameter object's choice-map counter at the last fill
  BOOL m_bListFilled = FALSE;  // the list holds the entries of the current cell
  CGXGridCombo* m_pKeptHost = NULL;  // the drop-down host (and its list), kept between drop-downs
  int m_nXOffset = 0;
  int m_nTotalWidth = 0;
  int m_nColumnCount = 0;
  std::vector<int> m_anPositions;
  CString m_sTitles;
  CGXTabbedLBoxHeader* m_pHeader = NULL;  // the column titles above the list, made on first use

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The settings of a style (the control's own reading of the attributes).
  struct Settings {
    int nKey, nText, nId;
    BOOL bTitles;
  };
  Settings SettingsOf(const CGXStyle& style) const;
  // The shared maps of a style's unique id (built on first use); NULL without an id.
  CMapStringToString* KeyMap(const CGXStyle& style);
  CMapStringToString* TextMap(const CGXStyle& style);
  // TRUE when the kept list already holds the entries this cell would fill in.
  BOOL KeepsFilledList(const CGXStyle& style);
  void SelectEditTextInList(HWND hList);
  void BuildMaps(const CGXStyle& style, int nId);
  // The line whose column equals (exact) or begins with (ignoring case) a text.
  BOOL FindLine(const CGXStyle& style, int nColumn, LPCSTR pszText, BOOL bExact, CString& sLine);
  BOOL LineOfValue(const CGXStyle& style, LPCSTR pszValue, CString& sLine);
  BOOL LineOfText(const CGXStyle& style, LPCSTR pszText, CString& sLine);
};

void AFXAPI GXRegisterTabbedComboBox();
