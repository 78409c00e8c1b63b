// GXTabWnd.h - a window holding several grid windows (sheets) in one place: only the
// current sheet shows; a tab beam at the bottom left has one tab per sheet; a horizontal
// scroll bar at the bottom right and a vertical one at the right are shared by all sheets;
// a splitter box between beam and horizontal bar gives the beam more or less room; a
// double click on a tab opens an in-place editor that renames it.
//
// Design note
//   The sheets talk to the tab window only through private messages (attached, may rename,
//   renamed, may switch, resize lock); the grid engine reads and changes tab names through
//   the interface object the first tab window installs in the grid's module data.
//   Invariants:
//   1. At most one sheet is current and visible; every other attached sheet is hidden.
//   2. The beam keeps its share of the width across resizes (proportional width x 100).
//   3. A window made by the class procedure (dialog templates) is deleted once, after its
//      WM_NCDESTROY; the children are made at its first layout.
//   4. At most one label editor is open; accept, cancel, loss of focus or a resize ends it.
#pragma once

#include <afxwin.h>

#include "GXTabBeam.h"
#include "GXTabWndInterface.h"

class CGXEditLabelPopup : public CEdit {
public:
  CGXEditLabelPopup() {}
  BOOL CreatePopup(const RECT& rect, CWnd* pParent, LPCSTR pszText, CFont* pFont);
  enum { nEditorId = 23001 };

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;  // the editor deletes itself with its window
};

class CGXTabWnd : public CWnd {
  DECLARE_DYNAMIC(CGXTabWnd)
public:
  enum { idHScroll = 0xEA00, idVScroll = 0xEA10, idSizeBox = 0xEA20, idBeam = 0xEA01 };

  explicit CGXTabWnd(CRuntimeClass* pBeamClass = RUNTIME_CLASS(CGXTabBeam));
  ~CGXTabWnd() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
  virtual CWnd* AttachWorksheet(CWnd* pSheet, LPCSTR pszLabel);
  virtual void RecalcLayout(BOOL bBeamOnly = FALSE);

  void GetSheetRect(LPRECT lpRect);
  LPCSTR GetSheetLabel(const CWnd* pSheet);
  void SetTabLabel(int nTab, LPCSTR pszLabel, BOOL bNotify);
  void SetSheetLabel(CWnd* pSheet, LPCSTR pszLabel, BOOL bNotify);
  void SaveScrollState(CWnd* pSheet);
  void RestoreScrollState(CWnd* pSheet);
  void SwitchToSheet(CWnd* pSheet);
  void BeginRenameTab(int nTab);
  BOOL CanSwitchSheet(CWnd* pFrom, CWnd* pTo);
  static CGXTabWnd* AFXAPI GetParentTabWnd(CWnd* pWnd, BOOL bDirect);

  CGXTabBeam* GetBeam() const { return m_pBeam; }
  CWnd* GetActivePane() const { return m_pCurrent; }
  CGXEditLabelPopup* GetLabelEditor() const { return m_pEditor; }
  int GetBeamWidth() const { return m_nBeamWidth; }
  int GetBarHeight() const { return m_cyBar; }
  BOOL IsCreated() const { return m_bCreated; }
  BOOL IsDragging() const { return m_bDragging; }

  // Window class "CGXTabWnd" (dialog templates): registers the class procedure with the
  // grid's control factory.
  static void AFXAPI EnableClass();
  static LRESULT CALLBACK ClassWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  static size_t AFXAPI GetAutoWindowCount();

protected:
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  void PostNcDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  BOOL CreateChildren();
  void ReadMetrics();
  void PlaceChild(HDWP& hdwp, CWnd* pChild, int x, int y, int cx, int cy, BOOL bBorder);
  CWnd* FindSizeBoxOwner();
  CRect SplitterRect();
  void OnSize(UINT nType, int cx, int cy);
  void OnPaint();
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  LRESULT OnTabCanSwitch(int nTab);
  void OnTabSwitch(int nTab);
  void OnLabelAccept();
  void CancelLabelEditor();
  CWnd* SheetOfTab(int nTab);

public:
  BOOL m_bCreated;
  BOOL m_bShowHorz, m_bShowVert;
  CGXTabBeam* m_pBeam;
  CRuntimeClass* m_pBeamClass;
  CWnd* m_pCurrent;
  int m_nBeamWidth, m_nBeamWidth100, m_nLastWidth;
  int m_cxSplitter;
  int m_cxVScroll, m_cyHScroll, m_cyBar;
  BOOL m_bDragging;
  HCURSOR m_hCursor;
  CGXEditLabelPopup* m_pEditor;
  CBrush m_brBack;
  BOOL m_b3dBorder;
  BOOL m_bFirstPaint;
};
