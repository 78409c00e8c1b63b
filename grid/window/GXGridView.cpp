// The grid view and its view base: the print device and its dialogs, the initial update
// with split panes, activation through the frame, the view's commands, and the dialog data
// exchange of a grid.
#include "GXGridView.h"
#include "GXGridHint.h"

#include <afxdlgs.h>

#include "GXAppData.h"
#include "GXControl.h"
#include "GXFindReplaceState.h"
#include "GXGridParam.h"
#include "GXGridRouting.h"

// Runs a grid core inside an MFC document view and lets the view print through its own print
// device. A window message is offered to the core, then to the shared message table, and reaches
// the framework's processing only when both decline. The constructor binds the core without a
// document; OnInitialUpdate binds it again with one, picks the scroll-bar mode, borrows the
// parameter object's print device and takes over a neighbouring pane's position. Printing goes
// through DoPreparePrinting and DoPrintDialog, which fall back to the framework while no usable
// device is set.
IMPLEMENT_DYNAMIC(CGXView, CView)
IMPLEMENT_DYNCREATE(CGXGridView, CGXView)

// ---------------------------------------------------------------------------------------
// CGXView

BEGIN_MESSAGE_MAP(CGXView, CView)
  ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CGXView::~CGXView() {
  if (m_bOwnsPD) delete m_pPD;
}

void CGXView::SetPrintDevice(CGXPrintDevice* pDevice, BOOL bOwned) {
  // Passing the device already held deletes nothing, so a call with the same pointer can change
  // just the ownership flag.
  if (m_bOwnsPD && m_pPD != pDevice) delete m_pPD;
  m_pPD = pDevice;
  m_bOwnsPD = bOwned;
}

void CGXView::SetAppPrinter() {
  if (m_pPD != NULL && m_pPD->GetImp() != NULL) m_pPD->GetImp()->SetAppPrinter(m_pPD);
}

INT_PTR CGXView::DoPrintDialog(CPrintDialog* pPD) {
  // Without a device or its feature the application's own printer handling decides.
  CGXPrintDeviceImp* pImp = m_pPD != NULL ? m_pPD->GetImp() : NULL;
  if (pImp == NULL) return AfxGetDocManager()->DoPrintDialog(pPD);
  const INT_PTR nResult = pImp->DoPrintDialog(m_pPD, pPD);
  // OK can come back without a printer, as hDevNames shows; OnPrinterChanged is then not called,
  // though the caller still gets IDOK.
  if (nResult == IDOK && pPD->m_pd.hDevNames != NULL) OnPrinterChanged();
  return nResult;
}

BOOL CGXView::DoPreparePrinting(CPrintInfo* pInfo) {
  CGXPrintDeviceImp* pImp = m_pPD != NULL ? m_pPD->GetImp() : NULL;
  if (pImp == NULL) return CView::DoPreparePrinting(pInfo);
  if (!pImp->DoPreparePrinting(this, m_pPD, pInfo)) return FALSE;
  OnPrinterChanged();
  return TRUE;
}

BOOL CGXView::OnPreparePrinting(CPrintInfo* pInfo) {
  CWaitCursor wait;
  pInfo->SetMaxPage(0xFFFF);
  return DoPreparePrinting(pInfo);
}

void CGXView::OnFilePrintSetup() {
  CWaitCursor wait;
  // TRUE asks for the setup form of the dialog. DoPrintDialog is virtual, so a derived view's
  // override also serves this command.
  CPrintDialog dlg(TRUE, PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE);
  DoPrintDialog(&dlg);
}

void CGXView::OnInitialUpdate() {
  // Drops the device of an earlier initial update, deleting it if owned. A derived class must
  // therefore set its device after calling this method.
  SetPrintDevice(NULL, FALSE);
  CView::OnInitialUpdate();
}

CSplitterWnd* AFXAPI CGXView::GetParentSplitter(const CWnd* pWnd, BOOL bAnyState) {
  CWnd* pParent = pWnd != NULL ? pWnd->GetParent() : NULL;
  if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd))) return NULL;
  // The walk starts at the splitter's own parent, so a minimised frame further up gives NULL while
  // the splitter itself is not tested.
  if (!bAnyState)
    for (HWND h = ::GetParent(pParent->m_hWnd); h != NULL; h = ::GetParent(h))
      if (::IsIconic(h)) return NULL;
  return static_cast<CSplitterWnd*>(pParent);
}

CSplitterWnd* AFXAPI CGXView::GetParentDynamicSplitter(const CWnd* pWnd, BOOL bAnyState) {
  CSplitterWnd* p = GetParentSplitter(pWnd, bAnyState);
  return p != NULL && (p->GetStyle() & SPLS_DYNAMIC_SPLIT) != 0 ? p : NULL;
}

// The view's own bar; else the shared bar of a registered splitter-like parent; else the
// splitter's shared bars.
CScrollBar* CGXView::GetScrollBarCtrl(int nBar) const {
  // By the framework's convention NULL means there is no separate bar control, which is right when
  // the window style carries the bar itself.
  if (GetStyle() & (nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) return NULL;
  CWnd* pParent = GetParent();
  CGXAppData* pData = GXGetAppData();
  if (pParent != NULL && pData != NULL && pData->FindRegisteredParent(const_cast<CGXView*>(this)) != NULL)
    if (CWnd* pBar = pParent->GetDlgItem(nBar == SB_VERT ? AFX_IDW_VSCROLL_FIRST : AFX_IDW_HSCROLL_FIRST))
      return static_cast<CScrollBar*>(pBar);
  return CView::GetScrollBarCtrl(nBar);
}

// ---------------------------------------------------------------------------------------
// CGXGridView

BEGIN_MESSAGE_MAP(CGXGridView, CGXView)
  ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
  ON_COMMAND(ID_EDIT_CUT, OnEditCut)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
  ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
  ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndoCmd)
  ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedoCmd)
  ON_COMMAND(ID_EDIT_FIND, OnEditFind)
  ON_COMMAND(ID_EDIT_REPLACE, OnEditReplace)
  ON_COMMAND(ID_EDIT_REPEAT, OnEditRepeat)
END_MESSAGE_MAP()

CGXGridView::CGXGridView() { SetGridWnd(this, NULL, FALSE); }

CGXGridView::~CGXGridView() {}

// Repeats the last search of the thread; without one it opens the find dialog.
void CGXGridView::OnEditRepeat() {
  GX_FR_STATE* pState = GXGetFindReplaceState();
  if (pState->m_strFind.IsEmpty()) {
    ShowFindReplaceDialog(TRUE);
    return;
  }
  FindNextText(pState->m_strFind, pState->m_bNext, pState->m_bCase);  // reports a miss itself
}

void CGXGridView::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(CanCopy()); }
void CGXGridView::OnUpdateEditCut(CCmdUI* pCmdUI) { pCmdUI->Enable(CanCut()); }
void CGXGridView::OnUpdateEditPaste(CCmdUI* pCmdUI) { pCmdUI->Enable(CanPaste()); }

void CGXGridView::OnInitialUpdate() {
  SetGridWnd(this, GetDocument(), TRUE);
  m_pParentSplitter = GetParentDynamicSplitter(this, TRUE);
  m_pSplitterParent = GetParentSplitter(this, TRUE);
  CGXAppData* pData = GXGetAppData();
  const BOOL bShared = m_pParentSplitter != NULL || (pData != NULL && pData->FindRegisteredParent(this) != NULL);
  // A registered parent or a dynamic splitter selects 12; a static splitter alone leaves the mode
  // at 10.
  SetScrollBarMode(SB_BOTH, bShared ? 12 : 10, TRUE);
  OnGridInitialUpdate();
  // Clears the view's print device, so the device can be taken from the parameter object only
  // after this call. The framework's initial update also calls OnUpdate, with no sender and no
  // hint.
  CGXView::OnInitialUpdate();
  CGXGridParam* pParam = GetParam();
  if (pParam != NULL) {
    // A device created here is handed over with the ownership flag TRUE, while the view takes it
    // with FALSE; the view's destructor therefore leaves it alone.
    if (pParam->GetPrintDevice() == NULL) pParam->SetPrintDevice(new CGXPrintDevice, TRUE);
    SetPrintDevice(pParam->GetPrintDevice(), FALSE);
  }
  // Sets the top row and left column directly, so the scroll bars are updated after it.
  FollowFirstPane();
  UpdateScrollbars(TRUE, FALSE);
}

// A pane below or right of the first one starts where that one is.
void CGXGridView::FollowFirstPane() {
  if (m_pParentSplitter == NULL) return;
  int nRow = 0, nCol = 0;
  if (!m_pParentSplitter->IsChildPane(this, &nRow, &nCol)) return;
  m_nSplitterRow = nRow;
  m_nSplitterCol = nCol;
  // Yields NULL for a missing pane and for one showing another kind of view, so the static cast is
  // reached only for grid views.
  auto gridPane = [&](int r, int c) -> CGXGridView* {
    CWnd* p = m_pParentSplitter->GetPane(r, c);
    return p != NULL && p->IsKindOf(RUNTIME_CLASS(CGXGridView)) ? static_cast<CGXGridView*>(p) : NULL;
  };
  if ((nRow == 0 && nCol == 0) || gridPane(0, 0) == NULL) return;
  // The pane above shares this pane's columns and the pane to the left shares its rows. For pane
  // (1,1), the first block copies both values from (0,1); the second then replaces the top row
  // with that of (1,0) and keeps the left column.
  if (nRow > 0)
    if (CGXGridView* p = gridPane(0, nCol)) {
      m_nTopRow = p->GetTopRow();
      m_nLeftCol = p->GetLeftCol();
      m_bFirstPaneRow = FALSE;
      p->m_nLastClientWidth = p->m_nLastClientHeight = 0;
    }
  if (nCol > 0)
    if (CGXGridView* p = gridPane(nRow, 0)) {
      m_nTopRow = p->GetTopRow();
      if (nRow == 0) m_nLeftCol = p->GetLeftCol();
      m_bFirstPaneCol = FALSE;
      p->m_nLastClientWidth = p->m_nLastClientHeight = 0;
    }
  ClearLastVisible();
}

void CGXGridView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  // Grid hints from other views are the update-hint feature's (ignored while hints are off);
  // any other update draws the whole grid again.
  if (pHint != NULL && pHint->IsKindOf(RUNTIME_CLASS(CGXGridHint))) OnGridUpdate(pHint);
  else if (m_bInitDone) Redraw(GX_INVALIDATE, FALSE);
  else CGXView::OnUpdate(pSender, lHint, pHint);
}

void CGXGridView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  // A repeated notification with an unchanged state does not reach ActivateGrid, but the base
  // class is told in every case.
  if (bActivate != m_bActiveFrame && !GXGetDropDownTransition()) ActivateGrid(bActivate);
  CGXView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

BOOL CGXGridView::OnPreparePrinting(CPrintInfo* pInfo) {
  pInfo->SetMaxPage(0xFFFF);
  // These dialog settings must be in place before DoPreparePrinting, which may show the print
  // dialog.
  pInfo->m_pPD->m_pd.Flags &= ~PD_NOSELECTION;  // the user may print the selection
  pInfo->m_pPD->m_pd.hInstance = AfxGetResourceHandle();
  return DoPreparePrinting(pInfo);
}

void CGXGridView::PaintGrid() {
  // The paint DC validates the update region when it goes out of scope. Drawing goes through the
  // virtual OnPrepareDC and OnDraw, so a derived view's overrides also apply on screen.
  CPaintDC dc(this);
  OnPrepareDC(&dc, NULL);
  OnDraw(&dc);
}

LRESULT CGXGridView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Starts at zero because many cases of the message table report a message as handled without
  // setting a result.
  LRESULT lResult = 0;
  if (OnGridWindowProc(message, wParam, lParam, lResult)) return lResult;
  if (GXRouteGridMessage(this, message, wParam, lParam, lResult)) return lResult;
  return CGXView::WindowProc(message, wParam, lParam);
}

BOOL CGXGridView::PreTranslateMessage(MSG* pMsg) {
  return OnGridPreTranslateMessage(pMsg) || CGXView::PreTranslateMessage(pMsg);
}

BOOL CGXGridView::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The message maps see a command only if the core declines it.
  return OnGridCommand(wParam, lParam) || CGXView::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------------------

void AFXAPI GXDDX_Grid(CDataExchange* pDX, CGXGridCore* pGrid) {
  if (pDX == NULL || pGrid == NULL || !pDX->m_bSaveAndValidate) return;
  CWnd* pWnd = pGrid->GridWnd();
  // Names the grid as the control being exchanged, so that Fail can return the focus to it; it
  // must come before the check.
  if (pWnd != NULL) pDX->PrepareCtrl(pWnd->GetDlgCtrlID());
  // Fail throws, so a cell that refuses to be left is never transferred by the next line.
  if (!pGrid->CanDeactivateCurrentCell(FALSE)) pDX->Fail();
  pGrid->TransferCurrentCell(TRUE, GX_UPDATENOW, TRUE);
}
