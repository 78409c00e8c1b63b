// GXGridView.h - the grid as a document view, and the view base that keeps a printer.
//
// Design note
//   CGXView is a CView with a print device (the grid's own printer): the print and
//   print-setup dialogs and the print preparation run against it, so every grid view prints
//   on the printer chosen for it. CGXGridView mixes the grid core into such a view; every
//   message goes to the core through the message table it shares with the grid window.
//   The initial update binds the core to the view's document, takes the parameter object's
//   print device and, in a dynamic splitter, starts a second pane where the first one is.
//   Invariants:
//   1. A view deletes its print device only when it owns it (SetPrintDevice(p, TRUE)).
//   2. A dialog that is cancelled, or that answers OK without a printer, leaves the device
//      as it was; OK with a printer replaces both blocks and drops the printer DC.
//   3. Losing the focus never deactivates a grid view; OnActivateView does, and not while
//      a cell's drop-down window is being created, shown or closed.
//   4. A pane below (right of) the first pane starts at the first pane's top row and left
//      column.
#pragma once

#include <afxext.h>

#include "GXGridCore.h"
#include "GXPrintDevice.h"

class CGXView : public CView {
  DECLARE_DYNAMIC(CGXView)
protected:
  CGXView() {}

public:
  ~CGXView() override;
  void SetPrintDevice(CGXPrintDevice* pDevice, BOOL bOwned);
  CGXPrintDevice* GetPrintDevice() const { return m_pPD; }
  // The print or print-setup dialog on the view's printer; the application's own dialog
  // routine without a print device.
  virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  virtual void OnPrinterChanged() {}
  // The window's direct parent when it is a splitter (null when, unless bAnyState, an
  // ancestor of it is minimised); the Dynamic form only for a dynamic splitter.
  static CSplitterWnd* AFXAPI GetParentSplitter(const CWnd* pWnd, BOOL bAnyState);
  static CSplitterWnd* AFXAPI GetParentDynamicSplitter(const CWnd* pWnd, BOOL bAnyState);

  void OnInitialUpdate() override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  CScrollBar* GetScrollBarCtrl(int nBar) const override;
  afx_msg void OnFilePrintSetup();

  BOOL m_bOwnsPD = FALSE;
  CGXPrintDevice* m_pPD = NULL;

protected:
  // The application's printer becomes the device's, so the framework's dialogs start there.
  void SetAppPrinter();
  DECLARE_MESSAGE_MAP()
};

class CGXGridView : public CGXView, public CGXGridCore {
  DECLARE_DYNCREATE(CGXGridView)
public:
  CGXGridView();
  ~CGXGridView() override;

  void OnInitialUpdate() override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override { OnGridPrepareDC(pDC, pInfo); }
  void OnDraw(CDC* pDC) override { OnGridDraw(pDC); }
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override { OnGridBeginPrinting(pDC, pInfo); }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override { OnGridPrint(pDC, pInfo); }
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override { OnGridEndPrinting(pDC, pInfo); }
  BOOL ShowScrollBar(UINT nBar, BOOL bShow = TRUE) override { return CGXGridCore::ShowScrollBar(nBar, bShow); }

  // What the shared message table asks of its host (GXGridRouting.h).
  static constexpr BOOL IsGridView() { return TRUE; }
  LRESULT CallDefault() { return Default(); }
  virtual void PaintGrid();

  CSplitterWnd* m_pParentSplitter = NULL;  // a dynamic splitter this view is a pane of

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void FollowFirstPane();
  afx_msg void OnEditCopy() { Copy(); }
  afx_msg void OnEditCut() { Cut(); }
  afx_msg void OnEditPaste() { Paste(); }
  afx_msg void OnEditUndo() { Undo(); }
  afx_msg void OnEditRedo() { Redo(); }
  afx_msg void OnEditFind() { ShowFindReplaceDialog(TRUE); }
  afx_msg void OnEditReplace() { ShowFindReplaceDialog(FALSE); }
  afx_msg void OnEditRepeat();
  afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
  afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
  afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
  afx_msg void OnUpdateEditUndoCmd(CCmdUI* pCmdUI) { CGXGridCore::OnUpdateEditUndo(pCmdUI); }
  afx_msg void OnUpdateEditRedoCmd(CCmdUI* pCmdUI) { CGXGridCore::OnUpdateEditRedo(pCmdUI); }
  DECLARE_MESSAGE_MAP()
};

// Dialog data exchange for a grid: saving stores the current cell, and fails the exchange
// (the focus stays on the grid) when the cell refuses to be left.
void AFXAPI GXDDX_Grid(CDataExchange* pDX, CGXGridCore* pGrid);
