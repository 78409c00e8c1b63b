// GXDateTimeCtrl.h - the date-time cell control (ids 52543 with the drop-down calendar
// button, 52544 without): the field editor window over the current cell, and the drawing,
// measuring, searching and value conversion of every date-time cell.
//
// Design note
//   The cell value is text: a date text in the user locale's form, or a date number (days
//   since 30 December 1899). One control object serves all date-time cells of a grid; two
//   hidden captive editors measure, convert and draw the cells that are not being edited.
//   Invariants:
//   1. Reading a date from a text: unless force number applies, the locale's date parse;
//      else a number. Validity is the date's status: the number 0 (30 December 1899 00:00)
//      is a date; a text that is neither a date nor a number is none.
//   2. A modified value is written as the locale's default date and time text
//      (COleDateTime::Format(0, LANG_USER_DEFAULT)); the program's parameter pane reads
//      it back by the same locale parse, so no form of its own is needed.
//   3. A text stored through the control (paste, SetControlText) becomes the value form: the
//      date number with the precision's significant digits (13 to 15), or the locale text.
//      A time typed or pasted into a cell whose format shows no date fields keeps only its
//      time of day (a date number below 1); a date keeps its date, December 1899 included.
//   4. Converting a text for another cell (a paste into a range) leaves the bound cell's
//      editor alone; only the bound cell's own text reaches its editor.
//   5. Delete clears the cell once: the control answers TRUE after clearing an inactive
//      cell, so the grid does not clear it again.
//   The grid's find-and-replace state is not part of this build: FindText and ReplaceAll
//   keep the control base's "not available" answer; the field search itself is
//   FindInFields / ReplaceInFields.
#pragma once

#include "GXBDateTimeCtrl.h"
#include "GXStatic.h"

class CGXStylesMap;

// A hidden editor that measures, converts and draws cells; its gadgets are placed on request.
class CGXCaptiveDateTimeCtrl : public CGXBDateTimeCtrl {
public:
  ~CGXCaptiveDateTimeCtrl() override;
  void LayoutGadgets() override {}
  void LayoutGadgetsInRect(CDC* pDC, int left, int top, int right, int bottom);
  void SetDateFromText(LPCSTR pszText);

  BOOL m_bForceNumber = FALSE;
};

class CGXDateTimeCtrl : public CGXBDateTimeCtrl, public CGXStatic {
  DECLARE_DYNAMIC(CGXDateTimeCtrl)
public:
  static const CGXControlClass ctlCGXDateTimeCtrl;

  CGXDateTimeCtrl(CGXGridCore* pGrid, WORD nId);
  ~CGXDateTimeCtrl() override;

  BOOL CreateControl(DWORD dwStyle, const RECT& rect);
  static void AFXAPI AddUserAttributes(CGXStylesMap* pStylesMap);
  // Reads a date from a text (invariant 1); FALSE when the text holds none.
  static BOOL ReadDate(LPCSTR pszText, BOOL bForceNumber, COleDateTime& date);

  virtual void SetValueForm(BOOL b) { m_bValueForm = b; }
  virtual BOOL GetValueForm() { return m_bValueForm; }
  virtual BOOL ActivateAtPoint(UINT nFlags, int x, int y, BOOL bForce);
  virtual void DrawSpinGadget(CDC* pDC, CGXBDTGadget* g, int l, int t, int r, int b);
  virtual void DrawNumericGadget(CDC* pDC, CGXBDTGadget* g, int l, int t, int r, int b);
  virtual void DrawListGadget(CDC* pDC, CGXBDTGadget* g, int l, int t, int r, int b);
  virtual void DrawStaticGadget(CDC* pDC, CGXBDTGadget* g, int l, int t, int r, int b);
  virtual void DrawButtonGadget(CDC* pDC, CGXBDTGadget* g, int l, int t, int r, int b);
  virtual BOOL ApplyFormatAttributes(CGXBDateTimeCtrl* pEditor, const CGXStyle& style);
  virtual BOOL SplitDateText(const CString& sText, const CGXStyle* pStyle, CStringArray& parts);

  // Searches the fields of (nRow, nCol) for a text (see FindText of the interaction).
  BOOL FindInFields(const CString& sSearch, BOOL bMatchCase, DWORD nRow, DWORD nCol, BOOL bRestart, BOOL bSelect);
  BOOL ReplaceInFields(const CString& sSearch, const CString& sReplace, BOOL bContinue, DWORD nRow, DWORD nCol);

  // CGXBDateTimeCtrl
  BOOL OnChanging(const COleDateTime& newValue) override;
  void OnChanged() override;

  // CGXControl
  const CGXControlClass* GetControlClass() const override { return &ctlCGXDateTimeCtrl; }
  CRuntimeClass* GetWindowClass() override { return GetRuntimeClass(); }
  CWnd* GetWindow() override { return m_hWnd != NULL ? this : NULL; }
  void SetActive(BOOL bActive) override { m_bActive = bActive; }
  BOOL IsActive() override { return m_bActive; }
  void SetModify(BOOL b) override { m_bModified = b; }
  BOOL GetModify() override { return m_bModified; }
  void Init(DWORD nRow, DWORD nCol) override;
  BOOL Store() override;
  BOOL OnValidate() override;
  BOOL OnStartEditing() override;
  CRect GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem = NULL, const CGXStyle* pStyle = NULL) override;
  CSize AddBorders(CSize size, const CGXStyle& style) override;
  CSize CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                 BOOL bVert) override;
  BOOL CanFloatCell(DWORD, DWORD, const CGXStyle&, BOOL) override { return FALSE; }
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  void GetCurrentText(CString& s) override;
  void ReplaceText(LPCSTR pszText) override;
  BOOL GetValue(CString& s) override;
  void SetValue(LPCSTR pszValue) override;
  BOOL GetControlText(CString& s, DWORD nRow, DWORD nCol, LPCSTR pszValue, const CGXStyle& style) override;
  BOOL ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) override;
  BOOL GetSortKey(DWORD nRow, DWORD nCol, const void* pSortInfo, const CGXStyle& style, CString& sKey) override;
  BOOL StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType, const CGXStyle* pOldStyle) override;
  void Hide() override;
  BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
  BOOL LButtonDblClk(UINT nFlags, CPoint pt) override;
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridDoubleByteChar(const CString& sChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL Copy() override;
  BOOL Paste() override;
  BOOL CanCut() override;
  BOOL CanPaste() override;
  void ReplaceSel(LPCSTR pszText) override;
  BOOL GetSelectedText(CString& s) override;

  BOOL m_bValueForm = TRUE;
  BOOL m_bForceNumber = FALSE;
  int m_nPrecision = 13;
  BOOL m_bAlwaysShowSpin = FALSE;
  BOOL m_bAlwaysShowButton = FALSE;
  BOOL m_bDateShown = TRUE;
  BOOL m_bTabBetweenFields = FALSE;
  BOOL m_bActive = FALSE;
  int m_nWindowId;
  BOOL m_bModified = FALSE;
  DWORD m_nFindRow = 0x7FFFFFFF, m_nFindCol = 0x7FFFFFFF;
  CString m_strFindText;
  int m_nFindNextField = 0;
  BOOL m_bFindValid = FALSE;
  CString m_strSeparators = ",";
  CGXCaptiveDateTimeCtrl m_wndMeasure;
  CGXCaptiveDateTimeCtrl m_wndDraw;
  CFont m_font;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnEditorKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnEditorChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  // Makes the enabled current field (or the first enabled one) current with focus states.
  void ChooseCurrentField(int nPreferred);
  // Clears the cell through the grid (Delete).
  void ClearCell();
  // Loads the measuring editor with a cell's format and date; FALSE without a date.
  BOOL LoadMeasuringEditor(const CGXStyle& style, LPCSTR pszText);
  // The text form of a date for ConvertTextToValue.
  CString ValueFormText(const COleDateTime& date);
  void ClearFindRecord();
  // The index of the first field from nStart whose text matches; -1 when none.
  int MatchField(CGXBDateTimeCtrl& editor, int nStart, const CString& sSearch, BOOL bMatchCase, BOOL bExact);
};

void AFXAPI GXRegisterDateTimeControls();
