// SECCustomToolBar.h - the library's toolbar: a dockable control bar holding its own array of
// button objects (SECStdBtn.h), laid out in rows for each docking state, with hot tracking
// in the cool look, commands sent on release, a saved title and button list, and the
// records that carry them in the saved layout.
//
// Design note
//   A toolbar normally belongs to a toolbar manager (m_pManager, SECToolBarManager.h) that
//   shares the bitmap manager, the draw data and the settings; without one the bar owns
//   its own bitmap manager and draw data.
//   Invariants:
//   1. Button size = image size + 7 each way; separator width = (image width + 8) / 3,
//      separator height = button height.
//   2. No button is hot and timer 0xE002 never runs without the cool look.
//   3. After RemoveButton no separator is first or last and no two separators are
//      adjacent at the removal point; an emptied user toolbar (id above 59423) is destroyed.
//   4. A command is sent only for a release on the button that was pressed.
//   5. "Buttons" is a concatenation of (32-bit id, 8-bit n, n bytes) records; data whose
//      last record runs past its end is refused whole and leaves the bar as it was.
//   States: normal <-> customisation mode (SetConfigMode); a button press lives between
//   WM_LBUTTONDOWN and WM_LBUTTONUP / WM_CANCELMODE with the capture held.
#pragma once

#include <vector>

#include "SECBmpMgr.h"
#include "SECControlBar.h"
#include "SECDockState.h"
#include "SECStdBtn.h"

// Extended style bits of toolbars.
#define CBRS_EX_COOLBORDERS 0x0100
#define CBRS_EX_GRIPPER 0x0200
#define CBRS_EX_TRANSPARENT 0x1000
#define CBRS_EX_REBAR_BAND 0x0080
#define CBRS_EX_GRIPPER_MARGIN 0x0400
#define CBRS_EX_NARROW_BORDERS 0x8000
#define SEC_TOOLBAR_EX_ALWAYS 0x20004

#define SEC_HOT_TIMER 0xE002
// The last dock-bar id: toolbars above it were made by the user.
#define SEC_LAST_DOCKBAR_ID 59423

class SECToolBarManager;

// One entry of a button map: buttons of a class made for a command id. A map ends with an
// entry whose class is NULL.
struct SECBtnMapEntry {
  const SECButtonClass* pClass;
  UINT nID;
  UINT nStyle;
  const void* pData;
};

// Menu-mode notifications to the owner.
#define SEC_TBN_ENTERMENUMODE (-2122)
#define SEC_TBN_EXITMENUMODE (-2123)

// One button of a saved toolbar.
class SECBtnInfo : public CObject {
public:
  SECBtnInfo() : m_nID(0), m_nLength(0), m_pData(NULL) {}
  ~SECBtnInfo() override { delete[] m_pData; }
  void SetData(BYTE nLength, const BYTE* pData);
  UINT m_nID;
  BYTE m_nLength;
  BYTE* m_pData;
};

class SECBtnInfoArray : public CTypedPtrArray<CPtrArray, SECBtnInfo*> {
public:
  ~SECBtnInfoArray() { RemoveAllInfo(); }
  void RemoveAllInfo();
  // The "Buttons" binary: (id, n, n bytes) per button.
  void WriteBlob(std::vector<BYTE>& blob) const;
  // FALSE, with the array untouched, when a record runs past the end of the data.
  BOOL ReadBlob(const BYTE* pData, size_t cb);
};

// The extension record of a toolbar in the saved layout: its title and buttons.
class SECCustomToolBarInfoEx : public SECControlBarInfoEx {
  DECLARE_DYNCREATE(SECCustomToolBarInfoEx)
public:
  void Serialize(CArchive& ar) override;
  void SerializeEx(CArchive& ar, SECDockState*) override { Serialize(ar); }
  void LoadFromTree(SECPersistentTreeNode* pNode) override;
  void LoadState(LPCSTR lpszSection) override;
  void SaveToTree(SECPersistentTreeNode* pNode) override;
  void SaveState(LPCSTR lpszSection) override;
  // The hooks above keep their no-result form; these answer whether the record was read.
  BOOL ReadTree(SECPersistentTreeNode* pNode);
  BOOL WriteTree(SECPersistentTreeNode* pNode);
  BOOL IsValid() const override { return !m_bCorrupt; }

  CString m_strTitle;
  SECBtnInfoArray m_btnInfo;
  BOOL m_bCorrupt = FALSE;  // the stored button list was refused
};

// One row of a layout.
struct SECToolBarRow {
  int nEnd;         // index of the last button of the row
  BOOL bSeparator;  // the row ends at a separator
  int cx, cy;
};

class SECCustomToolBar : public SECControlBar {
  DECLARE_DYNCREATE(SECCustomToolBar)
public:
  SECCustomToolBar();
  ~SECCustomToolBar() override;

  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, LPCSTR lpszTitle = NULL);
  virtual BOOL CreateEx(DWORD dwExStyle, CWnd* pParentWnd, DWORD dwStyle, UINT nID, LPCSTR lpszTitle = NULL);
  virtual BOOL RemoveButton(int nIndex, BOOL bNoUpdate = FALSE);
  virtual void InsertButton(int nIndex, UINT nID, BOOL bSeparator, BOOL bNoUpdate = FALSE);
  virtual int GetImageIndex(UINT nID, HBITMAP* phBitmap) const;
  virtual void SetButtonSizes();
  virtual BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
  virtual void RemoveAllButtons();
  virtual BOOL IsCoolLook() const { return (m_dwExStyle & CBRS_EX_COOLBORDERS) != 0; }
  virtual int GetImageWidth() const;
  virtual int GetImageHeight() const;
  virtual int GetButtonWidth() const { return GetImageWidth() + 7; }
  virtual int GetButtonHeight() const { return GetImageHeight() + 7; }
  virtual int GetSeparatorWidth() const { return (GetImageWidth() + 8) / 3; }
  virtual int GetSeparatorHeight() const { return GetButtonHeight(); }
  virtual HFONT GetButtonFont() const { return m_hFont; }
  virtual HFONT GetMenuFont() const { return m_hFont; }
  virtual int WrapToolBar(int nWidth, std::vector<SECToolBarRow>& rows);
  virtual CSize SizeToolBar(int nLength, BOOL bVert);
  virtual void BalanceRows(std::vector<SECToolBarRow>& rows);
  virtual CSize CalcLayout(int nLength, DWORD dwMode);
  // A bar hosted in a rebar band (extended bit 0x80, owner a rebar) gives the band its
  // minimum child size.
  virtual void UpdateRebarBand(const CSize& size);
  virtual void InvalidateButton(int nIndex);
  virtual int HitTest(int x, int y, RECT* pRect = NULL) const;
  virtual void UpdateButton(int nIndex);
  virtual SECStdBtn* CreateButton(UINT nID);
  virtual SECStdBtn* CreateSeparator();
  virtual void SetTransparentColor(COLORREF cr, BOOL bUse) {
    m_crTransparent = cr;
    m_bUseTransparent = bUse;
  }
  virtual BOOL IsTransparentColorUsed() const { return m_bUseTransparent; }
  virtual BOOL IsCopyDrag() const { return ::GetKeyState(VK_CONTROL) < 0; }
  virtual BOOL AcceptsDrop() const { return TRUE; }
  // A bar never docked takes its parent's width (or height when docked to a side).
  virtual void FitToParent();
  // Moves or copies a button by drag (Alt held, or in customisation mode): the outline
  // follows the mouse and the button goes where it is released (SECToolBarDragDrop.cpp).
  // FALSE when a removal left this bar empty (an emptied user toolbar is destroyed).
  virtual BOOL DragButton(int nIndex, CPoint point);
  // Where a dragged button of this bar goes once released on a screen rectangle: onto the
  // toolbar under it, into a new floating toolbar (copy) or away (move).
  virtual BOOL DropDraggedButton(const CRect& rcScreen, int nIndex, BOOL bCopy);
  // Puts a button with nID where the rectangle (client coordinates) lies, moving the
  // customisation selection unless copying; sideways nudges of the selection toggle a
  // separator instead.
  virtual BOOL DropButton(const CRect& rect, UINT nID, BOOL bCopy, BOOL bNoUpdate = FALSE);
  // ---- menu mode (a bar used as a menu bar)
  virtual void TrackButtonMenu(SECStdBtn* pBtn, UINT_PTR nMenu, UINT_PTR nMenu2);
  virtual void PressMenuButton(int nIndex);
  virtual void EnterMenuMode(int nIndex);
  virtual void EnterMenuModeAt(CPoint point);
  virtual void ExitMenuMode();
  virtual BOOL IsInMenuMode() const { return m_bMenuMode; }
  // Asked by the customisation sheet's Reset of a bar that has no default definition;
  // TRUE when the bar restored itself (a menu bar shows its menu again).
  virtual BOOL ResetBar() { return FALSE; }
  virtual int GetFirstMenuButton() const;
  virtual int GetLastMenuButton() const;
  virtual int GetFirstTitleButton() const;
  virtual int GetNextMenuButton(BOOL bForward) const;
  virtual void OnMenuModeMouse(const MSG* pMsg);
  virtual void CancelMenuButton();
  int GetMenuIndex() const { return m_nMenu; }
  // The bar's own button maps, used when it has no manager.
  void SetButtonMaps(const SECBtnMapEntry* pMap1, const SECBtnMapEntry* pMap2) {
    m_pBtnMap1 = pMap1;
    m_pBtnMap2 = pMap2;
  }
  // Bit 0: buttons dragged from this bar are not dropped on other bars.
  DWORD GetDragFlags() const { return m_dwFlags; }
  void SetDragFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }

  // ---- platform overrides
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void DoPaint(CDC* pDC) override;
  void DrawBorders(CDC* pDC, CRect& rect) override;
  void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;
  // A floating bar hidden while customising goes at once (no idle time passes under the
  // modal sheet to carry out a delayed hide).
  void DelayShow(BOOL bShow) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const override;
  void OnGetBarInfoEx(SECControlBarInfo* pInfo) override;
  void OnSetBarInfoEx(SECControlBarInfo* pInfo, CFrameWnd* pFrame) override;
  int ReserveStrip(CRect& rect, BOOL bHorz) const override;

  // ---- other operations
  void SetBmpMgr(SECBmpMgr* pMgr);
  SECBmpMgr* GetBmpMgr() const { return m_pBmpMgr; }
  int GetButtonCount() const { return (int)m_btns.size(); }
  SECStdBtn* GetButton(int nIndex) const { return m_btns.at((size_t)nIndex); }
  int GetButtonIndex(const SECStdBtn* pBtn) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  // Code SEC_INFORM_STATE with bits {add, remove} for every button with the id, on every
  // toolbar of the manager with bAllBars.
  void ModifyButtonState(UINT nID, int nCode, const DWORD* pBits, BOOL bAllBars);
  // Tells the open customisation pages: 0 shown, 1 hidden, 2 created, 3 destroyed, 4 the
  // customisation selection changed.
  void NotifyPages(int nCode);
  void SetConfigMode(BOOL bConfig);
  BOOL InConfigMode() const { return m_bConfig; }
  void SelectButton(int nIndex, BOOL bRepaint = TRUE);
  void ClearSelection(BOOL bRepaint = TRUE);
  int GetSelectedIndex() const { return m_nSelected; }
  void UpdateHotButton(BOOL bUpdateNow = FALSE);
  int GetHotIndex() const { return m_nHot; }
  BOOL IsHotTimerRunning() const { return m_bHotTimer; }
  SECBtnDrawData* GetDrawData();
  SECToolBarManager* GetManager() const { return reinterpret_cast<SECToolBarManager*>(m_pManager); }
  CSize GetCachedSize(int nState) const { return m_szCache[nState]; }  // 0 horz, 1 vert, 2 float

  int m_cxMaxBtn, m_cyMaxBtn;  // running maximum kept by AdjustSize

protected:
  void RecalcAfterChange();
  void SetHot(int nIndex);
  void SendCommand(int nIndex, UINT nCmd);
  void PositionButtons(const std::vector<SECToolBarRow>& rows, CPoint ptOrigin);
  CSize RowsSize(const std::vector<SECToolBarRow>& rows) const;
  void ApplyWrap(const std::vector<SECToolBarRow>& rows);
  void CalcInsets(CRect& rcInsets, DWORD dwMode) const;
  void DrawGripDots(CDC* pDC, const CRect& rect);

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnCancelMode();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  afx_msg void OnSysColorChange();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnNcPaint() {}
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpWndPos);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnAddButtons(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDeleteButton(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNoDelayHide(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  SECBmpMgr* m_pBmpMgr;
  int m_nSepWidth;
  int m_nSelected;
  int m_nHot;
  int m_nMenu;
  BOOL m_bConfig;
  SECBtnDrawData* m_pOwnDrawData;
  BOOL m_bVertical;
  BOOL m_bStaleFloat, m_bStaleHorz, m_bStaleVert;
  CSize m_szCache[3];
  DWORD m_dwFlags;
  HFONT m_hFont;
  COLORREF m_crTransparent;
  BOOL m_bUseTransparent;
  BOOL m_bHotTimer;
  std::vector<SECStdBtn*> m_btns;
  std::vector<SECToolBarRow> m_rows;  // the rows of the last SizeToolBar
  const SECBtnMapEntry* m_pBtnMap1;
  const SECBtnMapEntry* m_pBtnMap2;
  BOOL m_bMenuMode;
  DWORD m_dwDelayFlags = 0;  // bit 0: a hide at once is posted
  void SendBarNotify(int nCode);
  void FillRoundedGradient(CDC* pDC, const CRect& rect);
  BOOL IsMenuButton(int nIndex) const;
  void ForgetSelection(BOOL bRepaint);
  BOOL ToggleSeparator(const CRect& rect, int nSel);
  int DropIndexInRow(const CRect& rect, const CRect& rcArea, int nFirst, int nLast) const;
  void FindDropRow(const CRect& rect, const CRect& rcArea, int& nFirst, int& nLast) const;
};

// The toolbar of the customisation dialog's command groups: made in customisation mode; its
// buttons are always copied out and nothing can be dropped onto it.
class SECCustomizeToolBar : public SECCustomToolBar {
  DECLARE_DYNCREATE(SECCustomizeToolBar)
public:
  SECCustomizeToolBar() { m_bConfig = TRUE; }
  void BalanceRows(std::vector<SECToolBarRow>&) override {}
  BOOL IsCopyDrag() const override { return TRUE; }
  BOOL AcceptsDrop() const override { return FALSE; }
  // Lays the buttons out to the rectangle's width.
  virtual void SizeToRect(const CRect& rect);
};

// The command-update object of a toolbar button.
class SECCustomToolCmdUI : public CCmdUI {
public:
  void Enable(BOOL bOn = TRUE) override;
  void SetCheck(int nCheck = 1) override;
  // A button has no text of its own: a command's text (an undo naming its change) must not
  // become the bar's title.
  void SetText(LPCSTR) override {}
};
