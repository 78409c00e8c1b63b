// GXProgressCtrl.h - the progress-bar cell (52536) and the password edit (52537).
//
// Design note
//   CGXProgressCtrl has no window and is never edited: it draws a cell's number as a bar
//   between the lower (51025) and upper (51026) bound with a caption (51027), and keeps
//   stored values within the cell's bounds. The caption attribute is stored data: it is
//   used as a format only when it holds exactly one integer conversion (GXFormatProgressCaption);
//   any other text is shown as it stands.
//   CGXPasswordControl is the edit control with its text masked: the inactive cell shows
//   one masking character per byte, the editor is a password edit, and Copy and Cut put
//   nothing on the clipboard (they answer TRUE).
//   Invariants:
//   1. Equal (or inverted) bounds draw no bar and divide by nothing.
//   2. The password control masks every text it shows; only SetValue reads it plainly.
#pragma once

#include "GXEdit.h"

class CGXStylesMap;

class CGXProgressCtrl : public CGXControl {
  DECLARE_DYNAMIC(CGXProgressCtrl)
public:
  static const CGXControlClass ctlCGXProgressCtrl;
  CGXProgressCtrl(CGXGridCore* pGrid, WORD nId = GX_IDS_CTRL_PROGRESS) : CGXControl(pGrid, nId) {}

  const CGXControlClass* GetControlClass() const override { return &ctlCGXProgressCtrl; }
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  BOOL StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType, const CGXStyle* pOldStyle) override;

  virtual void GetCaptionText(CString& s, DWORD nRow, DWORD nCol, const CGXStyle& style);
  virtual COLORREF GetFillColor(BOOL bBar, const CGXStyle& style);
  virtual COLORREF GetCaptionColor(BOOL bOverBar, const CGXStyle& style);

  static void AFXAPI AddUserAttributes(CGXStylesMap* pStylesMap);
  // The bar's width in a cell of nWidth pixels: 0 below the lower bound and for an empty or
  // inverted range, at most the cell.
  static int AFXAPI BarWidth(long nValue, long nLower, long nUpper, int nWidth);

  double m_dScale = 1.0;

private:
  void DrawCaption(CDC* pDC, const CRect& rect, const CRect& rectBar, const CString& s, COLORREF crOverBar,
                   COLORREF crRest);
};

// The caption of a progress cell: the format applied to the value when it holds exactly one
// integer conversion (flags, width and precision up to 3 digits, length modifiers h, l,
// ll) besides "%%"; any other text is returned as it stands.
CString AFXAPI GXFormatProgressCaption(LPCSTR pszFormat, long nValue);

class CGXPasswordControl : public CGXEditControl {
  DECLARE_DYNAMIC(CGXPasswordControl)
public:
  static const CGXControlClass ctlCGXPasswordControl;
  CGXPasswordControl(CGXGridCore* pGrid, UINT nID = GX_IDS_CTRL_PASSWORD);

  const CGXControlClass* GetControlClass() const override { return &ctlCGXPasswordControl; }
  CRuntimeClass* GetWindowClass() override { return GetRuntimeClass(); }
  DWORD CalcEditStyle(CRect& rect, int nLineHeight) override;
  BOOL CanFloatCell(DWORD, DWORD, const CGXStyle&, BOOL) override { return FALSE; }
  void SetValue(LPCSTR pszValue) override;
  BOOL GetControlText(CString& s, DWORD nRow, DWORD nCol, LPCSTR pszValue, const CGXStyle& style) override;
  BOOL Copy() override { return TRUE; }
  BOOL Cut() override { return TRUE; }

  BOOL m_bMask = TRUE;
  char m_chPassword = '*';

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Registers the progress and password controls and the progress attributes.
void AFXAPI GXRegisterProgressAndPassword();
