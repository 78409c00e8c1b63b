// GXRichEditCtrl.h - the rich edit cell control (52534, "Rich Edit"): the cell stores an RTF
// text; the current cell is edited in place in a rich edit window ("RichEdit20A"), every other
// cell is rendered by a hidden rich edit window straight into the grid's device context.
//
// Design note
//   The class is the editor window (CRichEditCtrl, first base) and the cell control. Four
//   hidden rich edit windows, children of the editor, draw, convert (display text, restyling),
//   measure and read formats; each caches the RTF last streamed into it so that a value is
//   streamed only when it changes.
//   Alignment, font and text colour given to a rich edit cell become formatting inside its RTF
//   (StoreStyle with modify types other than copy and remove); they are not kept as cell
//   attributes.
//   Row growth: while the user types in an AutoSize cell, the editor's size requests grow the
//   row (never beyond the visible grid) and shrink it back (never below its height at binding).
//   A process-wide guard, set while the editor is prepared, drawn, pasted into or clicked, keeps
//   redraws and clicks from resizing rows; keys clear it. User-interface thread only.
//   Invariants:
//     1. Plain text becomes an RTF group with "\", "{" and "}" escaped before it is stored or
//        streamed, so that typed text is never read as control words.
//     2. m_bActive is TRUE only while the editor window exists.
#pragma once

#include <afxcmn.h>

#include "GXControl.h"

class CGXRichEditCtrl : public CRichEditCtrl, public CGXControl {
  DECLARE_DYNAMIC(CGXRichEditCtrl)
public:
  static const CGXControlClass ctlCGXRichEditCtrl;
  CGXRichEditCtrl(CGXGridCore* pGrid, UINT nID);
  ~CGXRichEditCtrl() override;

  virtual BOOL CreateControl(DWORD dwStyle, UINT nID);
  // The cell style's alignment, font and text colour as rich edit formats (pStyle may be NULL).
  virtual void StyleToFormat(const CGXStyle* pStyle, PARAFORMAT& pf, CHARFORMAT& cf);
  // Rich edit formats written back into a style.
  virtual void FormatToStyle(const PARAFORMAT& pf, const CHARFORMAT& cf, CGXStyle& style);

  const CGXControlClass* GetControlClass() const override { return &ctlCGXRichEditCtrl; }
  CRuntimeClass* GetWindowClass() override { return CRichEditCtrl::GetRuntimeClass(); }
  CWnd* GetWindow() override { return m_hWnd != NULL ? this : NULL; }
  void SetActive(BOOL bActive) override;
  BOOL IsActive() override { return m_bActive; }
  void SetModify(BOOL bModified) override;
  BOOL GetModify() override;
  void Init(DWORD nRow, DWORD nCol) override;
  BOOL Store() override;
  CRect GetCellRect(DWORD nRow, DWORD nCol, LPRECT rectItem = NULL, const CGXStyle* pStyle = NULL) override;
  CSize AddBorders(CSize size, const CGXStyle& style) override;
  CSize CalcSize(CDC* pDC, DWORD nRow, DWORD nCol, const CGXStyle& style, const CGXStyle* pStandardStyle,
                 BOOL bVert) override;
  void Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
            const CGXStyle* pStandardStyle) override;
  void GetCurrentText(CString& s) override;
  void ReplaceText(LPCSTR pszText) override;
  BOOL GetValue(CString& s) override;
  void SetValue(LPCSTR pszValue) override;
  BOOL GetControlText(CString& s, DWORD nRow, DWORD nCol, LPCSTR pszValue, const CGXStyle& style) override;
  BOOL SetControlText(DWORD nRow, DWORD nCol, const CString& str, UINT nFlags = 1,
                      const CGXStyle* pOldStyle = NULL) override;
  BOOL ConvertTextToValue(CString& s, DWORD nRow, DWORD nCol, const CGXStyle* pStyle) override;
  BOOL StoreStyle(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType,
                  const CGXStyle* pOldStyle) override;
  BOOL ApplyCurrentValue(DWORD nRow, DWORD nCol, CGXStyle& style) override;
  void Hide() override;
  BOOL LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) override;
  BOOL LButtonDblClk(UINT nFlags, CPoint pt) override;
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnGridDoubleByteChar(const CString& sChar, UINT nRepCnt, UINT nFlags) override;
  BOOL Copy() override;
  BOOL Paste() override;
  BOOL Cut() override;
  BOOL CanCopy() override { return CGXControl::CanCopy(); }
  BOOL CanCut() override { return CGXControl::CanCut(); }
  BOOL CanPaste() override;
  void ReplaceSel(LPCSTR pszText) override;
  BOOL GetSelectedText(CString& s) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL FindText(const void* pFindInfo, DWORD nRow, DWORD nCol, BOOL bCurrentPos, BOOL bSetCell) override;
  BOOL ReplaceAll(const void* pFindInfo, DWORD nRow, DWORD nCol) override;
  BOOL IsReadOnly() override { return CGXControl::IsReadOnly(); }

  // The process-wide resize guard (see the design note).
  static BOOL s_bResizeGuard;
  // The registered "Rich Text Format" clipboard format.
  static UINT AFXAPI RtfClipboardFormat();

  UINT m_nID;
  BOOL m_bActive;
  DWORD m_dwEventMask;
  DWORD m_dwOptions;
  BOOL m_bRestoreHeight;
  int m_nInitialRowHeight;
  BOOL m_bAutoSizeRow;
  BOOL m_bCaptureRequest;
  CRect m_rectRequested;
  CRichEditCtrl m_wndDraw;
  CString m_strDraw;
  CRichEditCtrl m_wndConvert;
  CString m_strConvert;
  CRichEditCtrl m_wndMeasure;
  CString m_strMeasure;
  CRichEditCtrl m_wndFormat;
  CString m_strFormat;

protected:
  // The default formats last given to the drawing editor (part of its cache).
  PARAFORMAT m_pfDraw;
  CHARFORMAT m_cfDraw;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Streams the text into a hidden editor unless its cache already holds it.
  static void Load(CRichEditCtrl& wnd, CString& strCache, const CString& strText);
  // The editor's size request while the user types: the row grows or shrinks (row growth).
  BOOL OnRequestResize(const RECT& rcRequested);
  void OnEditorKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnEditorChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void DrawInactive(CDC* pDC, const CRect& rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                    const CGXStyle* pStandardStyle);
  // Paints the drawing editor's client area onto the text rectangle of a cell.
  void PrintDrawEditor(CDC* pDC, const CRect& rText);
  void LimitToScrollingPart(CDC* pDC, const CRect& rect, DWORD nRow, DWORD nCol);
  void DrawActive(CDC* pDC, const CRect& rect, DWORD nRow, DWORD nCol, const CGXStyle* pStandardStyle);
  CString EditorText() const;
  LRESULT EditorSend(UINT msg, WPARAM w = 0, LPARAM l = 0) const { return ::SendMessageA(m_hWnd, msg, w, l); }
};

// Registers the rich edit control with the control factory.
void AFXAPI GXRegisterRichEditControl();
