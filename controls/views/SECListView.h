// SECListView.h - the list control as a document view: SECListBaseV is the list core on
// CView, SECListView adds printing and print preview of the list.
//
// Design note
//   The core's sources are compiled a second time for SECListBaseV (SECListViewCore*.cpp),
//   so the view behaves as the control in every core operation. A print job swaps the
//   core's fonts for print fonts made from them, answers the page for the client area and
//   the printer for measuring, and pages by the last wholly visible item; the view's own
//   top item, fonts and measurements come back when the job ends.
//   Invariants:
//   1. Outside a print job the printing flag is clear, the page rectangle empty and no
//      printer device context is held.
//   2. A page holds the items from its first to the last one that fits wholly on it; the
//      next page begins with the following item.
//   3. After a print job or a preview the top item is the one shown before it.
//   4. While printing, paint messages draw nothing on the screen.
//   States: idle -> printing (OnBeginPrinting, when the print fonts can be made) -> idle
//   (OnEndPrinting).
#pragma once

#include <afxext.h>

#include "SECListCtrl.h"

#define SEC_LIST_CORE SECListBaseV
#define SEC_LIST_CORE_BASE CView
#include "SECListCoreClass.inl"
#undef SEC_LIST_CORE
#undef SEC_LIST_CORE_BASE

class SECListView : public SECListBaseV {
  DECLARE_DYNCREATE(SECListView)
public:
  SECListView();
  ~SECListView() override;

  virtual BOOL PrintPage(CDC* pDC);
  virtual void PreparePrintDC(CDC* pDC);
  virtual BOOL GoToPage(UINT nPage, CDC* pDC);
  virtual BOOL CreatePrintFonts(CDC* pDC);
  virtual BOOL DeletePrintFonts();

  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
  void OnDraw(CDC* pDC) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

  void GetClientRect(LPRECT lpRect) const override;
  CDC* GetMeasureDC(BOOL& bFree) override;

  BOOL IsPrinting() const { return m_bPrinting; }
  int GetCurrentPrintPage() const { return m_nCurPage; }
  const CRect& GetPageRect() const { return m_rcPage; }

protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  CFont* m_pSavedItemFont;
  CFont* m_pSavedHeaderFont;
  CFont m_fontPrintItem;
  CFont m_fontPrintHeader;
  CRect m_rcPage;
  BOOL m_bPrinting;
  int m_nSavedTopIndex;
  int m_nCurPage;
  CDC* m_pPrintDC;
};
