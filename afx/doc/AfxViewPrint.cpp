// AfxViewPrint.cpp - the printing protocol of CView: preparing, printing to a printer, a
// file or an enhanced metafile, and starting and ending print preview.
#include "afxext.h"

#include <algorithm>

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  CPrintDialog* pPD = pInfo->m_pPD;
  // A DC the caller brought (metafile printing) is used as it is.
  if (pPD->m_pd.hDC != NULL) {
    pPD->m_pd.nFromPage = (WORD)pInfo->GetMinPage();
    pPD->m_pd.nToPage = (WORD)pInfo->GetMaxPage();
    return TRUE;
  }
  CDocManager* pManager = AfxGetDocManager();
  if (pInfo->m_bPreview || pInfo->m_bDirect) {
    // No dialog: the application's printer.
    if (!pManager->GetPrinterDeviceDefaults(&pPD->m_pd)) {
      // Preview without any printer lays out on the screen's page; printing needs one.
      if (!pInfo->m_bPreview) {
        if (pManager->DoPrintDialog(pPD) != IDOK) return FALSE;
      } else {
        pPD->m_pd.hDC = ::CreateDCA("DISPLAY", NULL, NULL, NULL);
      }
    }
    if (pPD->m_pd.hDC == NULL && pPD->CreatePrinterDC() == NULL) return FALSE;
    pPD->m_pd.nFromPage = (WORD)pInfo->GetMinPage();
    pPD->m_pd.nToPage = (WORD)pInfo->GetMaxPage();
  } else {
    pPD->m_pd.nFromPage = (WORD)pInfo->GetMinPage();
    pPD->m_pd.nToPage = (WORD)pInfo->GetMaxPage();
    if (pManager->DoPrintDialog(pPD) != IDOK) return FALSE;
    // A dialog answered by a script returns no DC: the chosen printer's.
    if (pPD->m_pd.hDC == NULL && pPD->CreatePrinterDC() == NULL) return FALSE;
  }
  pInfo->m_nNumPreviewPages = std::max(1u, std::min(pInfo->m_nNumPreviewPages, 2u));
  pInfo->m_strPageDesc = AfxLoadFrameworkString(AFX_IDS_PREVIEWPAGEDESC);
  return TRUE;
}

BOOL CView::PrintJob(CPrintInfo* pInfo, LPCSTR lpszOutput) {
  HDC hDC = pInfo->m_pPD->m_pd.hDC;
  if (hDC == NULL) return FALSE;
  // An enhanced metafile has no pages of its own: each page starts with a marking comment.
  BOOL bMeta = ::GetObjectType(hDC) == OBJ_ENHMETADC;
  CDC dcPrint;
  dcPrint.m_hDC = dcPrint.m_hAttribDC = hDC;  // borrowed: released below, never deleted
  dcPrint.m_bPrinting = TRUE;
  CString strTitle = m_pDocument != NULL ? m_pDocument->GetTitle() : CString();
  if (strTitle.GetLength() > 31) strTitle = strTitle.Left(31);
  BOOL bError = FALSE;
  try {
    OnBeginPrinting(&dcPrint, pInfo);
    if (!bMeta) {
      DOCINFOA docInfo;
      ZeroMemory(&docInfo, sizeof(docInfo));
      docInfo.cbSize = sizeof(docInfo);
      docInfo.lpszDocName = strTitle;
      docInfo.lpszOutput = lpszOutput;
      if (dcPrint.StartDoc(&docInfo) <= 0) {
        OnEndPrinting(&dcPrint, pInfo);
        dcPrint.m_hDC = dcPrint.m_hAttribDC = NULL;
        AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_START_PRINT));
        return FALSE;
      }
    }
    // The range asked for, kept within the document's pages.
    UINT nMin = pInfo->GetMinPage(), nMax = pInfo->GetMaxPage();
    UINT nStart = std::max(nMin, std::min(pInfo->GetFromPage(), nMax));
    UINT nEnd = std::max(nMin, std::min(pInfo->GetToPage(), nMax));
    int nStep = nEnd >= nStart ? 1 : -1;
    // A range running to the last page follows the document when printing finds more pages
    // (a list that learns its length as it is read).
    const BOOL bToLastPage = nStep > 0 && pInfo->GetToPage() >= nMax;
    for (pInfo->m_nCurPage = nStart;; pInfo->m_nCurPage += nStep) {
      OnPrepareDC(&dcPrint, pInfo);
      if (!pInfo->m_bContinuePrinting) break;
      int nSaved = dcPrint.SaveDC();
      if (bMeta) {
        BYTE comment[sizeof(AFX_EMF_PAGE_COMMENT) + sizeof(DWORD)];
        memcpy(comment, AFX_EMF_PAGE_COMMENT, sizeof(AFX_EMF_PAGE_COMMENT));
        DWORD dwPage = pInfo->m_nCurPage;
        memcpy(comment + sizeof(AFX_EMF_PAGE_COMMENT), &dwPage, sizeof(DWORD));
        ::GdiComment(hDC, sizeof(comment), comment);
      } else if (dcPrint.StartPage() <= 0) {
        bError = TRUE;
        break;
      }
      // StartPage resets the device: the mapping is prepared again for the page.
      OnPrepareDC(&dcPrint, pInfo);
      pInfo->m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
      dcPrint.DPtoLP(&pInfo->m_rectDraw);
      OnPrint(&dcPrint, pInfo);
      dcPrint.RestoreDC(nSaved);
      if (!bMeta && dcPrint.EndPage() <= 0) {
        bError = TRUE;
        break;
      }
      if (bToLastPage) nEnd = std::max(nEnd, std::min<UINT>(pInfo->GetMaxPage(), 0xFFFF));
      if (pInfo->m_nCurPage == nEnd || pInfo->m_nCurPage == 0xFFFF) break;
    }
    OnEndPrinting(&dcPrint, pInfo);
    if (!bMeta) {
      if (bError) dcPrint.AbortDoc();
      else dcPrint.EndDoc();
    }
  } catch (...) {
    if (!bMeta) dcPrint.AbortDoc();
    dcPrint.m_hDC = dcPrint.m_hAttribDC = NULL;
    throw;
  }
  dcPrint.m_hDC = dcPrint.m_hAttribDC = NULL;
  return !bError;
}

void CView::OnFilePrint() {
  CPrintInfo printInfo;
  const MSG* pMsg = GetCurrentMessage();
  if (pMsg != NULL && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
    printInfo.m_bDirect = TRUE;
  if (!OnPreparePrinting(&printInfo)) return;
  CString strOutput;
  if (printInfo.m_pPD->m_pd.Flags & PD_PRINTTOFILE) {
    // Print to a file: the name is asked for.
    CString strTitle = AfxLoadFrameworkString(AFX_IDS_PRINTTOFILE);
    CFileDialog dlg(FALSE, "prn", NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "*.prn|*.prn|*.*|*.*||", this);
    dlg.m_ofn.lpstrTitle = strTitle;
    if (dlg.DoModal() != IDOK) return;
    strOutput = dlg.GetPathName();
    if (strOutput.IsEmpty()) return;
  }
  PrintJob(&printInfo, strOutput.IsEmpty() ? NULL : (LPCSTR)strOutput);
}

BOOL CView::PrintToMetaFile(LPCSTR lpszFileName) {
  CDC dcRef;
  BOOL bPrinter = AfxGetDocManager()->CreatePrinterDC(dcRef);
  CMetaFileDC dcMeta;
  CString strDesc = AfxGetAppName() != NULL ? AfxGetAppName() : "";
  if (!dcMeta.CreateEnhanced(bPrinter ? &dcRef : NULL, lpszFileName, NULL, strDesc)) return FALSE;
  CPrintInfo printInfo;
  printInfo.m_pPD->m_pd.hDC = dcMeta.m_hDC;
  BOOL bOK = FALSE;
  try {
    bOK = OnPreparePrinting(&printInfo) && PrintJob(&printInfo, NULL);
  } catch (...) {
    printInfo.m_pPD->m_pd.hDC = NULL;
    throw;
  }
  // The metafile DC is closed here, not deleted with the print information.
  printInfo.m_pPD->m_pd.hDC = NULL;
  HENHMETAFILE hEmf = dcMeta.CloseEnhanced();
  if (hEmf == NULL) return FALSE;
  ::DeleteEnhMetaFile(hEmf);
  return bOK;
}

// ---- print preview --------------------------------------------------------------------------------------
void CView::OnFilePrintPreview() {
  CPrintPreviewState* pState = new CPrintPreviewState;
  if (!DoPrintPreview(0, this, RUNTIME_CLASS(CPreviewView), pState)) {
    AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_COMMAND_FAILURE));
    delete pState;
  }
}

BOOL CView::DoPrintPreview(UINT, CView* pPrintView, CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState) {
  // The preview goes into the main frame (the view's own frame when there is none).
  CWnd* pMain = AfxGetMainWnd();
  CFrameWnd* pParent = pMain != NULL && pMain->IsFrameWnd() ? reinterpret_cast<CFrameWnd*>(pMain) : GetParentFrame();
  if (pParent == NULL || pPreviewViewClass == NULL || !pPreviewViewClass->IsDerivedFrom(RUNTIME_CLASS(CPreviewView)))
    return FALSE;
  CObject* pObject = pPreviewViewClass->CreateObject();
  if (pObject == NULL) return FALSE;
  CPreviewView* pView = static_cast<CPreviewView*>(pObject);
  pState->lpfnCloseProc = &AfxPreviewCloseProc;
  pParent->OnSetPreviewMode(TRUE, pState);
  // The command bar of the preview.
  CPreviewToolBar* pBar = new CPreviewToolBar;
  pBar->m_bAutoDelete = TRUE;
  if (!pBar->Create(pParent)) {
    delete pBar;
    pParent->OnSetPreviewMode(FALSE, pState);
    delete pView;
    return FALSE;
  }
  pView->m_pToolBar = pBar;
  pView->m_pOrigView = this;
  CCreateContext context;
  context.m_pCurrentFrame = pParent;
  context.m_pLastView = this;
  if (!pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), pParent, AFX_IDW_PANE_FIRST, &context)) {
    pBar->DestroyWindow();
    pParent->OnSetPreviewMode(FALSE, pState);
    return FALSE;  // the view deleted itself (and not the state, which the caller frees)
  }
  // The preview owns the state from here on; it shows the document without being one
  // of its views.
  pView->m_pPreviewState = pState;
  pView->m_pDocument = GetDocument();
  if (!pView->SetPrintView(pPrintView)) {
    pView->OnPreviewClose();
    return TRUE;  // ended already (OnEndPrintPreview ran)
  }
  pParent->SetActiveView(pView);
  pBar->SendMessage(WM_IDLEUPDATECMDUI, (WPARAM)TRUE);
  pParent->RecalcLayout();
  pParent->UpdateWindow();
  return TRUE;
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView) {
  OnEndPrinting(pDC, pInfo);
  CFrameWnd* pParent = pView->GetParentFrame();
  CPrintPreviewState* pState = pView->m_pPreviewState;
  pParent->OnSetPreviewMode(FALSE, pState);
  // The view that was active before comes back.
  pParent->SetActiveView(NULL, FALSE);
  CView* pOld = pState->pViewActiveOld;
  if (pOld != NULL && ::IsWindow(pOld->m_hWnd)) pParent->SetActiveView(pOld);
  if (pParent != GetParentFrame()) OnActivateView(TRUE, this, this);
  pView->DestroyWindow();  // deletes the preview view, its DCs, information and state
  pParent->RecalcLayout();
  pParent->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  pParent->UpdateWindow();
}

BOOL CALLBACK AfxPreviewCloseProc(CFrameWnd* pFrameWnd) {
  CWnd* pWnd = CWnd::FromHandlePermanent(::GetDlgItem(pFrameWnd->m_hWnd, AFX_IDW_PANE_FIRST));
  if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CPreviewView))) static_cast<CPreviewView*>(pWnd)->OnPreviewClose();
  return FALSE;  // the frame stays open
}

// ---- preview mode of a frame ------------------------------------------------------------------------------
void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
  if (bPreview) {
    // Everything the preview covers is hidden and remembered (invariant 3 of AfxPrint.h).
    pState->listHiddenBars.RemoveAll();
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;) {
      CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
      if (pBar->m_hWnd == NULL) continue;
      HWND hWnd = NULL;
      if (pBar->IsDockBar() && static_cast<CDockBar*>(pBar)->m_bFloating) {
        CFrameWnd* pFloat = pBar->GetParentFrame();
        if (pFloat != NULL && pFloat->IsWindowVisible()) hWnd = pFloat->m_hWnd;
      } else if (::GetParent(pBar->m_hWnd) == m_hWnd && (pBar->GetStyle() & WS_VISIBLE)) {
        hWnd = pBar->m_hWnd;
        pBar->m_nStateFlags |= CControlBar::tempHide;
      }
      if (hWnd != NULL) {
        pState->listHiddenBars.AddTail(hWnd);
        ::ShowWindow(hWnd, SW_HIDE);
      }
    }
    pState->nIDMainPane = AFX_IDW_PANE_FIRST;
    HWND hWndPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    if (hWndPane != NULL) {
      ::ShowWindow(hWndPane, SW_HIDE);
      ::SetWindowLongPtrA(hWndPane, GWLP_ID, AFX_IDW_PANE_SAVE);
    }
    pState->hMenu = ::GetMenu(m_hWnd);
    if (pState->hMenu != NULL && !(GetStyle() & WS_CHILD)) ::SetMenu(m_hWnd, NULL);
    pState->hAccelTable = m_hAccelTable;
    m_hAccelTable = NULL;
    pState->pViewActiveOld = m_pViewActive;
    m_lpfnCloseProc = pState->lpfnCloseProc;
  } else {
    m_lpfnCloseProc = NULL;
    HWND hWndPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_SAVE);
    if (hWndPane != NULL) {
      ::SetWindowLongPtrA(hWndPane, GWLP_ID, (LONG_PTR)pState->nIDMainPane);
      ::ShowWindow(hWndPane, SW_SHOW);
    }
    for (POSITION pos = pState->listHiddenBars.GetHeadPosition(); pos != NULL;) {
      HWND hWnd = (HWND)pState->listHiddenBars.GetNext(pos);
      if (!::IsWindow(hWnd)) continue;
      ::ShowWindow(hWnd, SW_SHOWNA);
      if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd)) {
        if (pWnd->IsKindOf(RUNTIME_CLASS(CControlBar))) static_cast<CControlBar*>(pWnd)->m_nStateFlags &= ~CControlBar::tempHide;
      }
    }
    pState->listHiddenBars.RemoveAll();
    if (pState->hMenu != NULL && !(GetStyle() & WS_CHILD)) ::SetMenu(m_hWnd, pState->hMenu);
    if (pState->hAccelTable != NULL) m_hAccelTable = pState->hAccelTable;
    pState->hAccelTable = NULL;
  }
  RecalcLayout();
  if (!bPreview) RedrawWindow(NULL, NULL, RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}
