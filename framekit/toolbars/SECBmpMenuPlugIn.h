// SECBmpMenuPlugIn.h - bitmap menus: a window plug-in on a frame that turns the frame's
// popup menus into owner-drawn menus showing, beside each command, the toolbar image of
// the same command id, in the colours of the current draw style.
//
// Design note
//   The host frame offers every message to the plug-in first (SECWndPlugIn::HostDispatch)
//   and, after its own WM_INITMENUPOPUP handling, passes the popup to ConvertMenu again so
//   items added by the command update are converted too.
//   Invariants:
//   1. System commands (0xF000 to 0xFEFF), bitmap items and items owner-drawn by other code
//      are never converted; an item owner-drawn by other code has its id excluded for good.
//   2. Separators are converted only under the flat, gradient and themed styles, and never
//      right after a system command.
//   3. Every converted item has a record (id, text, mnemonic, default) as its item data;
//      removing the plug-in restores every converted item of every live popup.
//   4. Repeated WM_MENUCHAR with a mnemonic several items share selects them in turn.
#pragma once

#include <afxtempl.h>

#include "SECBmpMgr.h"
#include "SECWndPlugIn.h"

class SECBmpMenuItemInfo : public CObject {
public:
  int m_nID = 0;  // -1 for a separator
  CString m_strText;
  TCHAR m_chMnemonic = 0;
  BOOL m_bDefault = FALSE;
};

class SECBmpMenuPlugIn : public talvoro::foundation::SECWndPlugIn {
  DECLARE_DYNAMIC(SECBmpMenuPlugIn)
public:
  struct SECBmpMenuInfo {
    HMENU hMenu = NULL;
    CTypedPtrList<CObList, SECBmpMenuItemInfo*> items;
  };

  explicit SECBmpMenuPlugIn(BOOL bOwnImages = TRUE);
  ~SECBmpMenuPlugIn() override;

  void SetBmpMgr(SECBmpMgr* pMgr);
  SECBmpMgr* GetBmpMgr() const { return m_pBmpMgr; }
  void ExcludeID(UINT nID) { m_excluded.SetAt(nID, TRUE); }
  BOOL IsExcluded(UINT nID) const {
    BOOL b;
    return m_excluded.Lookup(nID, b);
  }
  // Converts the popup's items (a system menu is left alone).
  virtual void ConvertMenu(HMENU hMenu, BOOL bSysMenu);
  // Puts every converted item of every live popup back as it was.
  void RestoreMenus();

  virtual void SetMaskColor(COLORREF cr, BOOL bUse) {
    m_crMask = cr;
    m_bUseMask = bUse;
  }
  virtual COLORREF GetMaskColor() const { return m_crMask; }
  virtual void PurgeMenuInfo();
  virtual void CreateMenuFont();
  virtual void CreateBoldMenuFont();
  virtual BOOL CreateImageMask(CDC* pSrcDC, CDC* pMaskDC, CBitmap& bmMask, CBitmap*& pOldBitmap, int nWidth,
                               int nHeight, int xSrc);
  virtual void DrawCheckedPattern(CDC* pDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc);
  virtual void DrawEmbossed(CDC* pDC, int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc);
  // The check mark of a checked item without an image of its own (the caller deletes it).
  HBITMAP LoadCheckMark() const;
  virtual void DrawMenuImage(const DRAWITEMSTRUCT* pDIS, CDC* pDC, const CRect& rect, HBITMAP hBitmap, int nImage,
                             int cxImage, int cyImage);

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The host's pre-translation: nothing of the plug-in's own.
  BOOL PreTranslateMessage(MSG*) override { return FALSE; }

protected:
  SECBmpMenuInfo* FindMenuInfo(HMENU hMenu, BOOL bCreate);
  void OnMeasureItem(MEASUREITEMSTRUCT* pMIS);
  void OnDrawItem(DRAWITEMSTRUCT* pDIS);
  LRESULT OnMenuChar(TCHAR ch, HMENU hMenu);
  void DrawSeparator(CDC* pDC, const CRect& rect);
  void DrawItemBackground(CDC* pDC, const CRect& rect, const CRect& rcText, BOOL bSelected, BOOL bDisabled);
  void DrawItemText(CDC* pDC, CRect rect, const CString& strLabel, const CString& strAccel, BOOL bSelected,
                    BOOL bDisabled);
  void OnSettingChange();
  void ReadColors();
  BOOL IsConvertedItem(const SECBmpMenuItemInfo* pInfo) const;

  CMap<HMENU, HMENU, SECBmpMenuInfo*, SECBmpMenuInfo*> m_menus;
  CMap<UINT, UINT, BOOL, BOOL> m_excluded;
  BOOL m_bOwnImages;
  SECBmpMgr* m_pBmpMgr;
  CFont m_font, m_fontBold;
  CBrush m_brChecked;
  HANDLE m_hTheme;
  COLORREF m_crMask;
  BOOL m_bUseMask;
  HBITMAP m_hRadioDot;
};
