// AfxPreview.cpp - CPreviewView (the pages of a print job drawn in the main frame, with
// paging and zoom) and CPreviewToolBar (its command bar).
#include "afxext.h"

#include <algorithm>

// Shows the pages of a print job on screen, with a row of buttons for paging, zoom, print and
// close. SetPrintView must succeed before a page can be drawn: it prepares the job, takes over the
// printer DC and builds the preview DC. Paging and zoom commands change only the view's state and
// invalidate the window; OnDraw then places each sheet, points the preview DC at it and lets the
// print view paint. The page range lives in the shared CPrintInfo, and OnDraw shortens it when the
// print view reports the end. OnPreviewClose hands the job back to the print view.
IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)
IMPLEMENT_DYNAMIC(CPreviewToolBar, CControlBar)

CPrintPreviewState::CPrintPreviewState()
    : nIDMainPane(AFX_IDW_PANE_FIRST), hMenu(NULL), dwStates(0), pViewActiveOld(NULL), lpfnCloseProc(NULL),
      hAccelTable(NULL) {}

// ---- the command bar -------------------------------------------------------------------------------------
namespace {
struct PreviewButton {
  UINT nID;
  UINT nIDText;
};
// Create and OnSize both walk this table, so its order is the order of the buttons in the row.
// Each nID serves as the child window ID and as the command that CPreviewView handles.
const PreviewButton g_previewButtons[] = {
    {AFX_ID_PREVIEW_PRINT, AFX_IDS_PREVIEW_PRINT},     {AFX_ID_PREVIEW_NEXT, AFX_IDS_PREVIEW_NEXT},
    {AFX_ID_PREVIEW_PREV, AFX_IDS_PREVIEW_PREV},       {AFX_ID_PREVIEW_NUMPAGE, AFX_IDS_TWOPAGE},
    {AFX_ID_PREVIEW_ZOOMIN, AFX_IDS_PREVIEW_ZOOMIN},   {AFX_ID_PREVIEW_ZOOMOUT, AFX_IDS_PREVIEW_ZOOMOUT},
    {AFX_ID_PREVIEW_CLOSE, AFX_IDS_PREVIEW_CLOSE},
};
}  // namespace

BEGIN_MESSAGE_MAP(CPreviewToolBar, CControlBar)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CPreviewToolBar::CPreviewToolBar() : m_cyBar(30) {
  m_cxLeftBorder = m_cxRightBorder = 4;
  m_cyTopBorder = m_cyBottomBorder = 3;
}

BOOL CPreviewToolBar::Create(CWnd* pParentWnd, UINT nID) {
  m_dwStyle = CBRS_TOP;
  AfxRegisterControlBarClasses();
  CRect rect(0, 0, 0, 0);
  if (!CWnd::Create(AFX_WNDCONTROLBAR, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParentWnd, nID))
    return FALSE;
  HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
  for (const PreviewButton& b : g_previewButtons) {
    CString strText = AfxLoadFrameworkString(b.nIDText);
    HWND hWnd = ::CreateWindowExA(0, "BUTTON", strText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0, m_hWnd,
                                  (HMENU)(UINT_PTR)b.nID, AfxGetInstanceHandle(), NULL);
    if (hWnd == NULL) return FALSE;
    ::SendMessageA(hWnd, WM_SETFONT, (WPARAM)hFont, FALSE);
  }
  return TRUE;
}

CSize CPreviewToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  return CSize(bStretch ? 32767 : 600, m_cyBar);
}

void CPreviewToolBar::OnSize(UINT nType, int cx, int cy) {
  Default();
  // The buttons in a row, each as wide as its text.
  HDC hDC = ::GetDC(m_hWnd);
  HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
  int x = m_cxLeftBorder;
  int cyButton = std::max(0, cy - m_cyTopBorder - m_cyBottomBorder);
  for (const PreviewButton& b : g_previewButtons) {
    HWND hWnd = ::GetDlgItem(m_hWnd, (int)b.nID);
    // WM_SIZE also arrives while the bar window is being created, before its buttons exist.
    if (hWnd == NULL) continue;
    char szText[128];
    int n = ::GetWindowTextA(hWnd, szText, sizeof(szText));
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(hDC, szText, n, &size);
    // 8 pixels of room on either side of the text: a 40 pixel text makes a 56 pixel button, and
    // the next one starts at 4 + 56 + 4 = 64.
    int cxButton = size.cx + 16;
    ::SetWindowPos(hWnd, NULL, x, m_cyTopBorder, cxButton, cyButton, SWP_NOZORDER | SWP_NOACTIVATE);
    x += cxButton + 4;
  }
  ::SelectObject(hDC, hOld);
  ::ReleaseDC(m_hWnd, hDC);
}

void CPreviewToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// ---- CPreviewView -------------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_SETCURSOR()
  ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
  ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
  ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
  ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
  ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
  ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView()
    : m_pPreviewState(NULL), m_pToolBar(NULL), m_pOrigView(NULL), m_pPrintView(NULL), m_pPreviewDC(NULL),
      m_pPreviewInfo(NULL), m_nZoomState(ZOOM_OUT), m_nPages(1), m_nCurrentPage(1), m_sizePrinterPPI(0, 0),
      m_nZoomOutPages(1) {}

CPreviewView::~CPreviewView() {
  // The preview is not in the document's view list.
  m_pDocument = NULL;
  delete m_pPreviewDC;
  delete m_pPreviewInfo;
  delete m_pPreviewState;
}

// Call it once per view, as it creates its objects without freeing earlier ones. A FALSE return
// leaves m_pPreviewDC NULL, so OnDraw paints no page, and the destructor frees what was already
// allocated.
BOOL CPreviewView::SetPrintView(CView* pPrintView) {
  m_pPrintView = pPrintView;
  m_pPreviewInfo = new CPrintInfo;
  m_pPreviewInfo->m_bPreview = TRUE;
  if (!m_pPrintView->OnPreparePrinting(m_pPreviewInfo)) return FALSE;
  // The printer DC is this view's from here on.
  m_dcPrint.m_hDC = m_dcPrint.m_hAttribDC = m_pPreviewInfo->m_pPD->m_pd.hDC;
  // Cleared so that the dialog, which deletes the DC it still holds, does not delete this one too.
  m_pPreviewInfo->m_pPD->m_pd.hDC = NULL;
  if (m_dcPrint.m_hDC == NULL) return FALSE;
  m_dcPrint.m_bPrinting = TRUE;
  m_pPreviewDC = new CPreviewDC;
  m_pPreviewDC->SetAttribDC(m_dcPrint.m_hDC);
  // OnBeginPrinting may change the mapping or the selected objects of the printer DC; the saved
  // state keeps that from reaching the first page.
  int nSaved = m_dcPrint.SaveDC();
  HDC hDC = ::GetDC(m_hWnd);
  m_pPreviewDC->SetOutputDC(hDC);
  m_pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
  m_pPreviewDC->ReleaseOutputDC();
  ::ReleaseDC(m_hWnd, hDC);
  m_dcPrint.RestoreDC(nSaved);
  m_sizePrinterPPI = CSize(m_dcPrint.GetDeviceCaps(LOGPIXELSX), m_dcPrint.GetDeviceCaps(LOGPIXELSY));
  // One or two pages: a request of 0 becomes 1 and 5 becomes 2. CalcPageDisplaySize divides by
  // this number, so it must not be 0.
  m_nPages = std::max(1u, std::min(m_pPreviewInfo->m_nNumPreviewPages, 2u));
  m_nZoomOutPages = (int)m_nPages;
  SetScrollSizes(MM_TEXT, CSize(1, 1));
  UINT nPage = std::max(m_pPreviewInfo->m_nCurPage, m_pPreviewInfo->GetMinPage());
  SetCurrentPage(std::min(nPage, m_pPreviewInfo->GetMaxPage()), TRUE);
  return TRUE;
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL) {
  // Invariant 2 of AfxPrint.h.
  UINT nMin = m_pPreviewInfo->GetMinPage(), nMax = m_pPreviewInfo->GetMaxPage();
  // With pages 1 to 5, page 7 becomes 5 and page 0 becomes 1. OnNextPage relies on this and simply
  // asks for one page more.
  m_nCurrentPage = std::max(nMin, std::min(nPage, nMax));
  OnDisplayPageNumber(m_nCurrentPage, m_nPages);
  Invalidate(TRUE);
}

void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) {
  // "Page %u" for one page, "Pages %u-%u" for two (the lines of the page description).
  CString strDesc = m_pPreviewInfo->m_strPageDesc;
  int nNewLine = strDesc.Find('\n');
  CString strFormat;
  // The last page has no second sheet beside it, so it takes the single-page format even in
  // two-page mode: for page 5 of 5, 5 + 1 > 5.
  if (nPagesDisplayed <= 1 || nPage + 1 > m_pPreviewInfo->GetMaxPage()) {
    strFormat = nNewLine >= 0 ? strDesc.Left(nNewLine) : strDesc;
    if (strFormat.IsEmpty()) return;
    CString strText;
    strText.Format(strFormat, nPage);
    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->SetMessageText(strText);
  } else {
    CString strRest = nNewLine >= 0 ? strDesc.Mid(nNewLine + 1) : CString();
    int nEnd = strRest.Find('\n');
    strFormat = nEnd >= 0 ? strRest.Left(nEnd) : strRest;
    if (strFormat.IsEmpty()) return;
    CString strText;
    strText.Format(strFormat, nPage, nPage + 1);
    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->SetMessageText(strText);
  }
}

CSize CPreviewView::CalcPageDisplaySize() {
  // The printer page scaled into the client area: whole pages when zoomed out, twice and
  // three times that when zoomed in.
  CRect rectClient;
  GetClientRect(rectClient);
  int cxPage = m_dcPrint.GetDeviceCaps(HORZRES), cyPage = m_dcPrint.GetDeviceCaps(VERTRES);
  if (cxPage <= 0 || cyPage <= 0) return CSize(0, 0);
  int nMargin = 8;
  // One margin before, between and after the sheets: a 1000 pixel client with two pages leaves
  // (1000 - 8 * 3) / 2 = 488 for each. The floor of 1 keeps the scale positive in a tiny window.
  int cxAvail = std::max(1, (int)(rectClient.Width() - nMargin * (int)(m_nPages + 1)) / (int)m_nPages);
  int cyAvail = std::max(1, (int)rectClient.Height() - 2 * nMargin);
  // The tighter direction decides, so the sheet keeps its proportions. One 2400 x 3000 page in an
  // 800 x 616 client: min(784 / 2400, 600 / 3000) = 0.2, which gives 480 x 600, and 960 x 1200 at
  // the middle zoom.
  double dScale = std::min((double)cxAvail / cxPage, (double)cyAvail / cyPage);
  if (m_nZoomState == ZOOM_MIDDLE) dScale *= 2;
  else if (m_nZoomState == ZOOM_IN) dScale *= 3;
  return CSize((int)(cxPage * dScale), (int)(cyPage * dScale));
}

// nPage is the place in the row, 0 or 1, not a page number. The row is centred but starts no
// closer to the edge than the margin: before scrolling, a 480 x 600 sheet in an 800 x 616 client
// lies at x = (800 - 480) / 2 = 160 and y = 8.
void CPreviewView::PositionPage(UINT nPage, CRect& rectPage, CSize& ratio) {
  CSize sizePage = CalcPageDisplaySize();
  CRect rectClient;
  GetClientRect(rectClient);
  int nMargin = 8;
  // Zoomed in, one page is shown whatever m_nPages says; OnDraw and OnUpdateNextPage count the
  // same way and must stay in step.
  UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
  int cxTotal = (int)nShown * sizePage.cx + (int)(nShown - 1) * nMargin;
  int x = std::max(nMargin, (int)(rectClient.Width() - cxTotal) / 2) + (int)nPage * (sizePage.cx + nMargin);
  int y = std::max(nMargin, (int)(rectClient.Height() - sizePage.cy) / 2);
  CPoint ptScroll = GetDeviceScrollPosition();
  rectPage = CRect(CPoint(x - ptScroll.x, y - ptScroll.y), sizePage);
  ratio = CSize(sizePage.cx, std::max(1, m_dcPrint.GetDeviceCaps(HORZRES)));
}

void CPreviewView::OnPrepareDC(CDC* pDC, CPrintInfo*) {
  // The preview draws in device units; the page mapping is the preview DC's.
  pDC->SetMapMode(MM_TEXT);
}

BOOL CPreviewView::OnEraseBkgnd(CDC* pDC) {
  CRect rect;
  GetClientRect(rect);
  pDC->FillSolidRect(rect, ::GetSysColor(COLOR_APPWORKSPACE));
  return TRUE;
}

void CPreviewView::OnDraw(CDC* pDC) {
  if (m_pPreviewDC == NULL || m_pPrintView == NULL) return;
  UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
  for (UINT i = 0; i < nShown; i++) {
    UINT nPage = m_nCurrentPage + i;
    if (nPage > m_pPreviewInfo->GetMaxPage()) break;
    CRect rectPage;
    CSize ratio;
    PositionPage(i, rectPage, ratio);
    // The paper, with a shadow.
    pDC->FillSolidRect(rectPage.left + 3, rectPage.top + 3, rectPage.Width(), rectPage.Height(), ::GetSysColor(COLOR_BTNSHADOW));
    pDC->FillSolidRect(rectPage, RGB(255, 255, 255));
    // Both DCs are saved for each page, as the print view is free to change mapping, clipping and
    // objects; the next page then starts from the same state.
    int nSavedPrint = m_dcPrint.SaveDC();
    int nSavedScreen = ::SaveDC(pDC->m_hDC);
    m_pPreviewDC->SetOutputDC(pDC->m_hDC);
    m_pPreviewDC->SetScaleRatio(ratio.cx, ratio.cy);
    m_pPreviewDC->SetTopLeftOffset(CSize(rectPage.left, rectPage.top));
    m_pPreviewDC->ClipToPage();
    m_pPreviewInfo->m_nCurPage = nPage;
    // Set anew for each page, since the print view ends the document by clearing it in
    // OnPrepareDC.
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
    // If page 3 is refused, the range now ends at 2, and SetCurrentPage and OnUpdateNextPage go by
    // that. This way out needs the same release and restores as the end of the loop.
    if (!m_pPreviewInfo->m_bContinuePrinting) {
      // The document ends before this page: it becomes the last one.
      m_pPreviewInfo->SetMaxPage(std::max(m_pPreviewInfo->GetMinPage(), nPage - 1));
      m_pPreviewDC->ReleaseOutputDC();
      ::RestoreDC(pDC->m_hDC, nSavedScreen);
      m_dcPrint.RestoreDC(nSavedPrint);
      break;
    }
    // Filled in only after OnPrepareDC, because the conversion to logical units uses the mapping
    // the view has chosen there.
    m_pPreviewInfo->m_rectDraw.SetRect(0, 0, m_dcPrint.GetDeviceCaps(HORZRES), m_dcPrint.GetDeviceCaps(VERTRES));
    ::DPtoLP(m_dcPrint.m_hDC, (LPPOINT)(LPRECT)m_pPreviewInfo->m_rectDraw, 2);
    m_pPrintView->OnPrint(m_pPreviewDC, m_pPreviewInfo);
    m_pPreviewDC->ReleaseOutputDC();
    ::RestoreDC(pDC->m_hDC, nSavedScreen);
    m_dcPrint.RestoreDC(nSavedPrint);
  }
  // The loop may have moved it on to the second sheet; the job's current page is the first one
  // shown.
  m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

void CPreviewView::OnSize(UINT nType, int cx, int cy) {
  CScrollView::OnSize(nType, cx, cy);
  Invalidate(TRUE);
}

void CPreviewView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
  if (bActivate && m_pPreviewInfo != NULL) OnDisplayPageNumber(m_nCurrentPage, m_nPages);
}

void CPreviewView::SetZoomState(UINT nNewState, UINT, CPoint) {
  if (nNewState > ZOOM_IN) return;
  m_nZoomState = nNewState;
  Invalidate(TRUE);
}

// ---- commands ---------------------------------------------------------------------------------------------------
void CPreviewView::OnPreviewClose() {
  if (m_pToolBar != NULL) {
    m_pToolBar->DestroyWindow();  // deletes itself
    m_pToolBar = NULL;
  }
  if (m_pPreviewInfo != NULL) m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
  CView* pPrintView = m_pPrintView;
  if (pPrintView == NULL) pPrintView = m_pOrigView;
  if (pPrintView == NULL) {
    DestroyWindow();
    return;
  }
  // Ends printing on the view and destroys this view (and with it its members).
  pPrintView->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, CPoint(0, 0), this);
}

void CPreviewView::OnNextPage() { SetCurrentPage(m_nCurrentPage + 1, TRUE); }

void CPreviewView::OnPrevPage() {
  // Without the test, a range starting at 0 would wrap from page 0 to the largest UINT and land on
  // the last page.
  if (m_nCurrentPage > m_pPreviewInfo->GetMinPage()) SetCurrentPage(m_nCurrentPage - 1, TRUE);
}

void CPreviewView::OnNumPageChange() {
  m_nPages = m_nPages == 1 ? 2 : 1;
  m_nZoomOutPages = (int)m_nPages;
  SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnZoomIn() {
  if (m_nZoomState < ZOOM_IN) SetZoomState(m_nZoomState + 1, m_nCurrentPage, CPoint(0, 0));
}

void CPreviewView::OnZoomOut() {
  if (m_nZoomState > ZOOM_OUT) SetZoomState(m_nZoomState - 1, m_nCurrentPage, CPoint(0, 0));
}

void CPreviewView::OnPreviewPrint() {
  // The preview closes; the view prints through its frame's command.
  CView* pPrintView = m_pPrintView;
  // This destroys the view, so from here on only the local pointer may be used, no member.
  OnPreviewClose();
  if (pPrintView == NULL || !::IsWindow(pPrintView->m_hWnd)) return;
  CFrameWnd* pFrame = pPrintView->GetParentFrame();
  // Posted, not sent: the print command runs after this handler has returned.
  if (pFrame != NULL) pFrame->PostMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI) {
  UINT nShown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
  // Enabled while a page follows the last one shown: with pages 4 and 5 of 5 on view, 4 + 2 - 1 =
  // 5 is not below 5. Next still moves by one page, from 3-4 to 4-5.
  pCmdUI->Enable(m_pPreviewInfo != NULL && m_nCurrentPage + nShown - 1 < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pPreviewInfo != NULL && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI) {
  // The text names what a click will do, not the present state.
  pCmdUI->SetText(AfxLoadFrameworkString(m_nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE));
  pCmdUI->Enable(m_nZoomState == ZOOM_OUT && m_pPreviewInfo != NULL &&
                 m_pPreviewInfo->GetMaxPage() != m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState != ZOOM_IN); }

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState != ZOOM_OUT); }

void CPreviewView::OnLButtonDown(UINT nFlags, CPoint point) {
  // A click zooms in, and out again from the closest zoom.
  SetZoomState(m_nZoomState == (UINT)ZOOM_IN ? (UINT)ZOOM_OUT : m_nZoomState + 1, m_nCurrentPage, point);
}

BOOL CPreviewView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return (BOOL)Default(); }
