// GXCalculator.h - the four-function calculator window (a display and twenty self-drawn
// buttons) and its drop-down form, which sends the confirmed result to its owner.
//
// Design note
//   The calculator computes strictly left to right with one pending operator; the display
//   shows the typed entry or the formatted result. The buttons are objects, not windows: the
//   calculator lays them out, draws them and hit-tests them, and keys and characters press
//   them.
//   States: state bit 0x1 a mouse press is tracked; 0x2 a lead byte waits for its trail byte;
//   0x4 the value was set before the window existed (kept through creation); 0x8 error.
//   Invariants:
//     1. In the error state the display shows the error text; digits, the decimal point,
//        backspace and operators beep and change nothing until Clear or Clear entry; nothing is
//        sent to the owner.
//     2. An entry never holds more than 13 integer digits, nor more digits than the display
//        holds; a result that would need more sets the error state.
//     3. Percent: after multiply the result is value x operand / 100; after add and subtract
//        the operand becomes that percentage of the value (200 + 5 % shows 10, = gives 210);
//        after divide the operand becomes operand / 100 (200 / 5 % = gives 4000).
//     4. The popup sends GX_WM_CALCRESULT (wParam 0, lParam the entry text, valid during the
//        call) only on Return, Alt+Down or its "Enter" button (style 0x10); Escape and a loss
//        of focus close it silently.
#pragma once

#include <afxwin.h>

// Sent by the popup calculator to its owner with the result text in lParam.
#define GX_WM_CALCRESULT 2019

// Calculator window styles (low word).
#define GXCALC_OWNBORDER 0x0001
#define GXCALC_TOPLINE 0x0002
#define GXCALC_ENTERCLOSES 0x0010

class CGXBCalcBtn : public CObject {
public:
  struct Attributes {
    HFONT hFont;
    HBITMAP* phImage;
    COLORREF crText;
  };
  enum { statePressed = 0x1, stateNewRow = 0x2, stateHot = 0x4 };

  CGXBCalcBtn();
  BOOL Init(const Attributes& attr, int nEvent, LPCTSTR pszLabel, LPCTSTR pszKeys, int nUnits, BOOL bNewRow);
  BOOL Init(const Attributes& attr, int nEvent, LPCTSTR pszLabel, char cKey, int nUnits, BOOL bNewRow);
  virtual void Draw(CDC* pDC);

  Attributes m_attr;
  CString m_strLabel;
  CString m_strKeys;  // lower case
  int m_nVirtKey;
  int m_nUnits;
  RECT m_rect;
  int m_nState;
  int m_nEvent;
};

class CGXBCalculator : public CWnd {
  DECLARE_DYNAMIC(CGXBCalculator)
public:
  class CGXBCalcBtnArray : public CObArray {
  public:
    CGXBCalcBtn* GetBtn(INT_PTR i) const { return static_cast<CGXBCalcBtn*>(GetAt(i)); }
  };
  enum { stateTracking = 0x1, stateLeadByte = 0x2, stateValueSet = 0x4, stateError = 0x8 };
  enum { opNone = 0, opMultiply = 1, opAdd = 2, opSubtract = 3, opDivide = 4, opPercent = 5, opEquals = 6 };
  enum { evClear = 7, evClearEntry = 8, evDigit0 = 9, evDigit9 = 18, evDecimal = 19, evBackspace = 20 };

  CGXBCalculator();
  ~CGXBCalculator() override;

  virtual BOOL CreateButtons(CWnd* pFontWnd);
  virtual BOOL InitDisplay(CWnd* pFontWnd);
  virtual BOOL HandleEvent(int nEvent);
  virtual CString GetDecimalSeparator();
  virtual UINT GetClassStyle();
  virtual void Draw(CDC* pDC);

  BOOL Create(DWORD dwExStyle, DWORD dwStyle, int x, int y, CWnd* pParent, UINT nID, LPVOID lpParam = NULL);
  BOOL CreatePopupEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rcOwner, CWnd* pParent, LPVOID lpParam = NULL);
  BOOL CreatePopup(DWORD dwStyle, const RECT& rcOwner, CWnd* pParent, LPVOID lpParam = NULL) {
    return CreatePopupEx(0, dwStyle, rcOwner, pParent, lpParam);
  }
  void SetValue(double dValue);
  double GetValue() const { return m_dValue; }
  const CString& GetEntry() const { return m_strEntry; }
  BOOL IsInError() const { return (m_dwState & stateError) != 0; }
  // The text the display shows: the error text, or the entry with its separator.
  CString GetDisplayText() const;

  BOOL OnDigit(int nEvent);
  BOOL OnDecimalPoint(int nEvent);
  BOOL OnBackspace(int nEvent);
  BOOL OnOperator(int nEvent);
  BOOL OnClear(int nEvent);
  BOOL OnClearEntry(int nEvent);
  void ClearAll();
  void FormatValue();
  void FormatNumber(CString& strOut, int nDecimals);
  void LayoutButtons(CSize& size, DWORD dwStyle);
  void UpdateDigitCapacity();
  int HitTestButton(CPoint pt) const;
  void PressButton(int nIndex);
  void InvalidateButton(int nIndex, BOOL bErase = FALSE);
  void InvalidateDisplay(BOOL bErase = FALSE);
  void DrawDisplay(CDC* pDC);
  int GetButtonCount() const { return (int)m_buttons.GetSize(); }
  CGXBCalcBtn* GetButton(int i) const { return m_buttons.GetBtn(i); }
  int GetDigitCapacity() const { return m_nDigitCapacity; }
  int GetMaxDecimals() const { return m_nMaxDecimals; }

  // Refused input (each also beeps); lets a caller see a refusal that leaves no other trace.
  int m_nRefused;

protected:
  void Refuse();
  int IntegerDigits(const CString& s) const;
  BOOL ParseEntry(double& dOperand) const;
  BOOL FormatInto(double dValue, CString& strOut);
  void DrawFrame3D(HDC hDC, RECT& rc, COLORREF crTopLeft, COLORREF crBottomRight);

  afx_msg void OnPaint();
  afx_msg void OnSysColorChange();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnCancelMode();
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnNcPaint();
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  DECLARE_MESSAGE_MAP()

public:
  char m_cLeadByte;
  DWORD m_dwState;
  double m_dValue;
  int m_nPendingOp;
  BOOL m_bNewEntry;
  int m_nMaxDecimals;
  int m_nDigitCapacity;
  RECT m_rcDisplay;
  CString m_strEntry;
  CString m_strDecimalSep;
  CFont m_fontButton;
  CFont m_fontDisplay;
  HBITMAP m_hbmEquals;
  int m_nUnitWidth;
  int m_nButtonHeight;
  int m_nTopMargin;
  int m_nLeftMargin;
  int m_nRowGap;
  int m_nButtonGap;
  int m_nCapturedButton;
  CGXBCalcBtnArray m_buttons;
};

class CGXBPopupCalculator : public CGXBCalculator {
  DECLARE_DYNAMIC(CGXBPopupCalculator)
public:
  CGXBPopupCalculator() : m_bAutoDelete(FALSE) {}
  BOOL HandleEvent(int nEvent) override;
  UINT GetClassStyle() override { return CS_SAVEBITS; }
  void SendResult();

  BOOL m_bAutoDelete;

protected:
  void PostNcDestroy() override;
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()
};

// Dialog units of a font in pixels (the screen's dialog base units without a font).
void GXBDialogUnitsToPixels(SIZE& size, int nHorz, int nVert, HFONT hFont);
