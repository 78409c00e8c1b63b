// SECStdBtn.h - the button objects of the library's toolbars: the standard image button,
// the text button of a menu bar's titles, the drawing resources all buttons of a manager
// share (work DCs, dither brush) and the dither brush itself.
//
// Design note
//   Buttons own no window: a toolbar (SECCustomToolBar.h) keeps an array of them, asks
//   each to size, hit-test, react to the mouse and paint itself through the toolbar's DC.
//   Invariants:
//   1. A point is on a button when it lies within [x, x + cx] x [y, y + cy], edges included.
//   2. A drop-down button never asks for the capture and never yields a command: it sends
//      TBN_DROPDOWN to the toolbar's owner instead.
//   3. A disabled button never becomes pressed; a disabled check box keeps its state.
//   4. Only BtnPressDown sets the pressed bit; BtnPressUp and BtnPressCancel clear it.
//   States: normal -> pressed (BtnPressDown) -> normal (BtnPressUp / BtnPressCancel);
//   hot and selected are set by the toolbar.
#pragma once

#include <afxext.h>
#include <uxtheme.h>

// Style bits of a button: the low word and the state byte as the TBBS_ bits, then the
// library's own.
#define SEC_TBBS_SEPARATOR 0x00000001
#define SEC_TBBS_CHECKBOX 0x00000002
#define SEC_TBBS_GROUP 0x00000004
#define SEC_TBBS_DROPDOWN 0x00000008
#define SEC_TBBS_CHECKED 0x00010000
#define SEC_TBBS_PRESSED 0x00020000
#define SEC_TBBS_DISABLED 0x00040000
#define SEC_TBBS_HIDDEN 0x00080000
#define SEC_TBBS_INDETERMINATE 0x00100000
#define SEC_TBBS_WRAPPED 0x00200000
#define SEC_TBBS_CONFIGSEL 0x01000000
#define SEC_TBBS_HOT 0x02000000
#define SEC_TBBS_NODISABLE 0x10000000
#define SEC_TBBS_VCENTER 0x20000000

// Button kinds.
#define SEC_BTN_STANDARD 0
#define SEC_BTN_SPLIT 1
#define SEC_BTN_MENU_TITLE 3
#define SEC_BTN_CAPTION_MENU 4
#define SEC_BTN_CAPTION 5

// InformBtn codes.
#define SEC_INFORM_STATE 1

// Notifications of menu titles sent through SendNotify.
#define SEC_TBN_OPENMENU (-2120)
#define SEC_TBN_CLOSEMENU (-2121)

class SECCustomToolBar;
class SECStdBtn;

// The creation record of a button class: button maps point at these.
struct SECButtonClass {
  SECStdBtn* (*pfnCreate)();
  const SECButtonClass* pBase;
};

// The brush that paints checked faces: an 8 x 8 checkerboard of face and highlight.
HBRUSH CreateDitherBrush();

class SECBtnDrawData {
public:
  SECBtnDrawData();  // throws the resource exception when a DC or the brush fails
  virtual ~SECBtnDrawData();
  virtual void SetTransparentColor(COLORREF cr, BOOL bUse) {
    m_crTransparent = cr;
    m_bUseTransparent = bUse;
  }
  virtual COLORREF GetTransparentColor() const { return m_crTransparent; }
  void OnSysColorChange();
  // Work and mask bitmaps for one paint at the largest button size; FALSE when they fail.
  BOOL PrepareBitmaps(int cx, int cy);
  // Releases the bitmaps and restores the image DC's first bitmap.
  void ReleaseBitmaps();
  // Selects a strip into the image DC unless it is already there.
  void SelectImage(HBITMAP hBitmap);

  CDC m_dcMask, m_dcImage, m_dcWork;
  HBRUSH m_hDitherBrush;
  HBITMAP m_hbmWork, m_hbmMask;
  HGDIOBJ m_hbmOldImage;
  HBITMAP m_hbmSelected;
  COLORREF m_crTransparent;
  BOOL m_bUseTransparent;

private:
  HGDIOBJ m_hOldWork, m_hOldMask;
};

class SECStdBtn {
public:
  SECStdBtn();
  virtual ~SECStdBtn();
  static SECStdBtn* PASCAL CreateObject() { return new SECStdBtn; }
  static const SECButtonClass classSECStdBtn;

  virtual void SetVertical(BOOL bVertical) { m_bVertical = bVertical; }
  virtual void SetStyle(UINT nStyle) { m_nStyle = nStyle; }
  virtual UINT GetStyle() const { return m_nStyle; }
  virtual BOOL HasStyle(UINT nMask) const { return (m_nStyle & nMask) == nMask; }
  virtual void SetPos(int x, int y) {
    m_x = x;
    m_y = y;
  }
  virtual void Invalidate(BOOL bErase = FALSE) const;
  virtual void Init(SECCustomToolBar* pToolBar, const void* pData);
  virtual BOOL CanDrag() const { return TRUE; }
  virtual void Draw(CDC* pDC, SECBtnDrawData* pData);
  virtual BOOL BtnPressDown(int x, int y);
  virtual void BtnPressMouseMove(int x, int y);
  virtual void BtnPressCancel();
  virtual UINT BtnPressUp(int x, int y);
  virtual void OnBarStyleChange(DWORD) {}
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const;
  virtual void InformBtn(int nCode, const DWORD* pBits);
  virtual void AdjustSize();
  virtual void GetBtnInfo(BYTE* pnLength, BYTE** ppData) const {
    *pnLength = 0;
    *ppData = NULL;
  }
  virtual void SetBtnInfo(BYTE, const BYTE*) {}
  virtual LRESULT SendNotify(int nCode, int nExtra1, int nExtra2);
  virtual void DrawFace(CDC* pDC, SECBtnDrawData* pData, BOOL bPressed, BOOL bChecked, BOOL bHot);
  virtual void DrawDisabled(CDC* pDC, SECBtnDrawData* pData);
  virtual void DrawChecked(CDC* pDC, SECBtnDrawData* pData);
  virtual void DrawIndeterminate(CDC* pDC, SECBtnDrawData* pData);
  virtual void DrawConfigFocus(CDC* pDC);
  virtual BOOL SelectBitmap(SECBtnDrawData* pData);
  virtual BOOL DrawSeparator(CDC* pDC);
  virtual void DrawButton(CDC* pDC, SECBtnDrawData* pData);
  virtual void DrawImage(CDC* pDC, SECBtnDrawData* pData, int x, int y, BOOL bWashed);
  // The work bitmap's face-coloured pixels become what pDC shows under the button.
  virtual void MakeFaceTransparent(CDC* pDC, SECBtnDrawData* pData);
  virtual const SECButtonClass* GetButtonClass() const { return &classSECStdBtn; }

  BOOL HitTest(int x, int y) const { return x >= m_x && x <= m_x + m_cx && y >= m_y && y <= m_y + m_cy; }
  CRect GetRect() const { return CRect(m_x, m_y, m_x + m_cx, m_y + m_cy); }
  BOOL IsSeparator() const { return (m_nStyle & SEC_TBBS_SEPARATOR) != 0; }

  UINT m_nID;
  int m_nImage;
  UINT m_nStyle;
  int m_x, m_y;
  int m_cx, m_cy;
  int m_nType;
  SECCustomToolBar* m_pToolBar;
  HTHEME m_hTheme;
  BOOL m_bVertical;

protected:
  // The image's top-left corner on the face.
  CPoint ImageOrigin() const;
  BOOL HasImage(SECBtnDrawData* pData) const;
  void DrawFrame(CDC* pDC, CRect& rect, COLORREF crTopLeft, COLORREF crBottomRight);
  // The "Toolbar" theme's button state: 1 normal, 2 hot, 3 pressed, 5 checked, 6 checked
  // and hot.
  static int ThemeState(BOOL bPressed, BOOL bChecked, BOOL bHot);
  // The face from the "Toolbar" theme (button part) while visual styles are on; FALSE when
  // they are off or the theme cannot draw it.
  BOOL DrawThemedFace(CDC* pDC, const CRect& rect, int nState);
  // Whether the button is drawn through the work bitmap with a see-through face.
  BOOL HasTransparentFace() const;
  HBITMAP m_hbmImage;  // the strip found by SelectBitmap for this paint
};

// The text button of a menu bar's titles.
struct SECTBMenuBtnData {
  UINT_PTR nMenu;
  UINT_PTR nMenu2;
  LPCSTR lpszCaption;
  DWORD dwFlags;
};

class SECTBMenuBtn : public SECStdBtn {
public:
  SECTBMenuBtn();
  ~SECTBMenuBtn() override;
  static SECStdBtn* PASCAL CreateObject() { return new SECTBMenuBtn; }
  static const SECButtonClass classSECTBMenuBtn;

  void Init(SECCustomToolBar* pToolBar, const void* pData) override;
  BOOL BtnPressDown(int x, int y) override;
  void AdjustSize() override;
  void DrawFace(CDC* pDC, SECBtnDrawData* pData, BOOL bPressed, BOOL bChecked, BOOL bHot) override;
  BOOL SelectBitmap(SECBtnDrawData*) override { return FALSE; }
  const SECButtonClass* GetButtonClass() const override { return &classSECTBMenuBtn; }
  virtual void OpenMenu();
  // The upper-cased character after the first '&', 0 when none or when '&' is last.
  virtual void ComputeMnemonic();

  CString m_strCaption;
  UINT_PTR m_nMenu, m_nMenu2;
  int m_chMnemonic;
  DWORD m_dwFlags;
  HTHEME m_hThemeToolbar, m_hThemeTaskband;
};

// The library-wide flag set while a toolbar command or drop-down is being sent.
extern BOOL g_bSECToolBarCmdInProgress;
