// SREPrintLoop.cpp - the embeddable chart view's own print loop: the print dialog or the
// direct print, the print-to-file prompt, the pages of the chart's layout, the abort
// procedure, and the main window disabled while the pages print.
#include <afxdlgs.h>

#include <algorithm>
#include <vector>

#include "SRGScrollView.h"

namespace {

const char kNoNameDocument[] = "No name document";

// Disables the main window for the lifetime of the object and then gives it its own state
// back: a window that was disabled before (a modal dialog over it) stays disabled.
class CMainWindowDisabled {
public:
  CMainWindowDisabled() : m_hWnd(AfxGetMainWnd() != NULL ? AfxGetMainWnd()->GetSafeHwnd() : NULL) {
    if (m_hWnd != NULL) m_bWasDisabled = ::EnableWindow(m_hWnd, FALSE);
  }
  ~CMainWindowDisabled() { Restore(); }
  void Restore() {
    if (m_hWnd != NULL && ::IsWindow(m_hWnd) && !m_bWasDisabled) ::EnableWindow(m_hWnd, TRUE);
    m_hWnd = NULL;
  }

private:
  HWND m_hWnd;
  BOOL m_bWasDisabled = FALSE;
};

// The page-marking comment a metafile page begins with (the layer's form).
void MarkMetaFilePage(HDC hDC, UINT nPage) {
  BYTE comment[sizeof(AFX_EMF_PAGE_COMMENT) + sizeof(DWORD)];
  memcpy(comment, AFX_EMF_PAGE_COMMENT, sizeof(AFX_EMF_PAGE_COMMENT));
  const DWORD dwPage = nPage;
  memcpy(comment + sizeof(AFX_EMF_PAGE_COMMENT), &dwPage, sizeof(DWORD));
  ::GdiComment(hDC, sizeof(comment), comment);
}

}  // namespace

BOOL CALLBACK SREAbortProc(HDC, int) {
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE)) {
    if (msg.message == WM_QUIT) return FALSE;  // left for the application's loop
    if (!AfxPumpMessage()) return FALSE;
  }
  return TRUE;
}

CString SREScrollView::PrintDocumentName() {
  CWnd* pParent = m_hWnd != NULL ? GetParent() : NULL;
  if (pParent == NULL) return kNoNameDocument;
  CString strName;
  pParent->GetWindowText(strName);
  return strName;
}

void SREScrollView::PrintChart() {
  CPrintInfo info;
  const MSG* pMsg = GetCurrentMessage();
  if (pMsg != NULL && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
    info.m_bDirect = TRUE;  // the application's printer, no dialog
  if (!OnPreparePrinting(&info)) return;
  CString strOutput;
  if (info.m_pPD->m_pd.Flags & PD_PRINTTOFILE) {
    CString strTitle = AfxLoadFrameworkString(AFX_IDS_PRINTTOFILE);
    CFileDialog dlg(FALSE, "prn", NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "*.prn|*.prn|*.*|*.*||", this);
    dlg.m_ofn.lpstrTitle = strTitle;
    if (dlg.DoModal() != IDOK) return;
    strOutput = dlg.GetPathName();
    if (strOutput.IsEmpty()) return;
  }
  RunPrintLoop(&info, strOutput.IsEmpty() ? NULL : (LPCSTR)strOutput);
}

BOOL SREScrollView::PrintChartToMetaFile(LPCSTR lpszFileName) {
  CDC dcRef;
  const BOOL bPrinter = AfxGetDocManager()->CreatePrinterDC(dcRef);
  // The description: the program's name and the document's, each ended by a zero.
  const CString strApp = AfxGetAppName() != NULL ? AfxGetAppName() : "";
  const CString strDoc = PrintDocumentName();
  std::vector<char> desc(strApp.GetLength() + strDoc.GetLength() + 3, '\0');
  memcpy(desc.data(), (LPCSTR)strApp, strApp.GetLength());
  memcpy(desc.data() + strApp.GetLength() + 1, (LPCSTR)strDoc, strDoc.GetLength());
  HDC hMeta = ::CreateEnhMetaFileA(bPrinter ? dcRef.m_hDC : NULL, lpszFileName, NULL, desc.data());
  if (hMeta == NULL) return FALSE;
  CPrintInfo info;
  info.m_pPD->m_pd.hDC = hMeta;
  BOOL bOK = FALSE;
  try {
    bOK = OnPreparePrinting(&info) && RunPrintLoop(&info, NULL);
  } catch (...) {
    info.m_pPD->m_pd.hDC = NULL;
    ::DeleteEnhMetaFile(::CloseEnhMetaFile(hMeta));
    throw;
  }
  // The metafile DC is closed here, not deleted with the print information.
  info.m_pPD->m_pd.hDC = NULL;
  HENHMETAFILE hEmf = ::CloseEnhMetaFile(hMeta);
  if (hEmf == NULL) return FALSE;
  ::DeleteEnhMetaFile(hEmf);
  return bOK;
}

BOOL SREScrollView::RunPrintLoop(CPrintInfo* pInfo, LPCSTR lpszOutput) {
  HDC hDC = pInfo->m_pPD->m_pd.hDC;
  if (hDC == NULL) return FALSE;
  const BOOL bMeta = ::GetObjectType(hDC) == OBJ_ENHMETADC;
  const CString strDocName = PrintDocumentName();
  CString strPort;
  if (lpszOutput == NULL && pInfo->m_pPD->m_pd.hDevNames != NULL) strPort = pInfo->m_pPD->GetPortName();
  DOCINFOA docInfo;
  ZeroMemory(&docInfo, sizeof(docInfo));
  docInfo.cbSize = sizeof(docInfo);
  docInfo.lpszDocName = strDocName;
  docInfo.lpszOutput = lpszOutput != NULL ? lpszOutput : strPort.IsEmpty() ? NULL : (LPCSTR)strPort;
  CDC dcPrint;
  dcPrint.m_hDC = dcPrint.m_hAttribDC = hDC;  // borrowed for the loop, never deleted here
  dcPrint.m_bPrinting = TRUE;
  struct Detach {
    CDC& dc;
    ~Detach() { dc.m_hDC = dc.m_hAttribDC = NULL; }
  } detach{dcPrint};
  BOOL bError = FALSE;
  BOOL bStarted = FALSE;
  try {
    OnBeginPrinting(&dcPrint, pInfo);
    if (!bMeta) ::SetAbortProc(hDC, SREAbortProc);
    CMainWindowDisabled disabled;
    if (!bMeta) {
      if (dcPrint.StartDoc(&docInfo) <= 0) {
        disabled.Restore();
        OnEndPrinting(&dcPrint, pInfo);
        AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_START_PRINT));
        return FALSE;
      }
      bStarted = TRUE;
    }
    // The range asked for, kept within the chart's pages.
    const UINT nMin = pInfo->GetMinPage(), nMax = pInfo->GetMaxPage();
    const UINT nFrom = std::max(nMin, std::min(pInfo->GetFromPage(), nMax));
    const UINT nTo = std::max(nMin, std::min(pInfo->GetToPage(), nMax));
    const int nStep = nTo >= nFrom ? 1 : -1;
    for (pInfo->m_nCurPage = nFrom;; pInfo->m_nCurPage += nStep) {
      OnPrepareDC(&dcPrint, pInfo);
      if (!pInfo->m_bContinuePrinting) break;
      const int nSaved = dcPrint.SaveDC();
      if (bMeta) {
        MarkMetaFilePage(hDC, pInfo->m_nCurPage);
      } else if (dcPrint.StartPage() <= 0) {
        dcPrint.RestoreDC(nSaved);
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
      if (!SREAbortProc(hDC, 0)) {
        bError = TRUE;
        break;
      }
      if (pInfo->m_nCurPage == nTo || pInfo->m_nCurPage == 0xFFFF) break;
    }
    if (bStarted) {
      if (bError) dcPrint.AbortDoc();
      else dcPrint.EndDoc();
    }
    disabled.Restore();
    OnEndPrinting(&dcPrint, pInfo);
  } catch (...) {
    // The chart gets its layout back whatever ended the print.
    if (bStarted) dcPrint.AbortDoc();
    OnEndPrinting(&dcPrint, pInfo);
    throw;
  }
  return !bError;
}
