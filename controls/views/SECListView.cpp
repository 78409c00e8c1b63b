// SECListView.cpp - the list view: its message map and the printing of the list page by
// page, on a printer or in print preview.
#include "SECListView.h"

#include <afxdlgs.h>

// Runs the list through the MFC print sequence by making the core lay itself out on a page instead
// of the window. OnBeginPrinting saves the top item and fonts and sets m_bPrinting, which switches
// GetClientRect and GetMeasureDC to the page and the printer. Paging is done by moving
// m_nTopIndex, which OnDraw then paints from. OnEndPrinting puts the screen state back.
IMPLEMENT_DYNCREATE(SECListView, SECListBaseV)

BEGIN_MESSAGE_MAP(SECListView, SECListBaseV)
  SEC_LIST_CORE_MESSAGE_ENTRIES()
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

SECListView::SECListView()
    : m_pSavedItemFont(NULL),
      m_pSavedHeaderFont(NULL),
      m_rcPage(0, 0, 0, 0),
      m_bPrinting(FALSE),
      m_nSavedTopIndex(0),
      m_nCurPage(0),
      m_pPrintDC(NULL) {}

SECListView::~SECListView() { DeletePrintFonts(); }

int SECListView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CView::OnCreate(lpcs) == -1) return -1;
  return SECListBaseV::OnCreate(lpcs);
}

void SECListView::OnDestroy() {
  SECListBaseV::OnDestroy();
  CView::OnDestroy();
}

void SECListView::OnPaint() {
  if (m_bPrinting) {
    // Without this the window would stay invalid and Windows would keep sending WM_PAINT.
    ValidateRect(NULL);  // the screen keeps its picture while the list lays out pages
    return;
  }
  SECListBaseV::OnPaint();
}

void SECListView::GetClientRect(LPRECT lpRect) const {
  if (m_bPrinting) *lpRect = m_rcPage;
  else CWnd::GetClientRect(lpRect);
}

CDC* SECListView::GetMeasureDC(BOOL& bFree) {
  if (m_bPrinting && m_pPrintDC != NULL) {
    bFree = FALSE;
    return m_pPrintDC;
  }
  return SECListBaseV::GetMeasureDC(bFree);
}

// ---- pages ----------------------------------------------------------------------------
BOOL SECListView::PrintPage(CDC* pDC) {
  SECListPaintContext* pc = NewPaintContext(pDC);
  pc->m_pDC = pDC;
  const int nLast = GetLastFullyVisibleIndex();
  delete pc;
  // With 25 items and item 9 the last to fit, the next top is 10; once item 24 fits, 25 >= 25 ends
  // the job. A negative index stops too, as -1 + 1 would start again at item 0.
  if (nLast + 1 >= GetItemCount() || nLast < 0) return FALSE;
  // The next page starts right after this one, even where it leaves the page part empty.
  m_nTopIndex = nLast + 1;
  return TRUE;
}

BOOL SECListView::GoToPage(UINT nPage, CDC* pDC) {
  if ((int)nPage == m_nCurPage) return TRUE;
  m_nTopIndex = 0;
  BOOL bResult = TRUE;
  // Page breaks depend on item heights, so page n is found by stepping n - 1 times from the first
  // item.
  for (UINT i = 1; i < nPage; ++i) {
    bResult = PrintPage(pDC);
    if (!bResult) break;
  }
  m_nCurPage = (int)nPage;
  return bResult;
}

void SECListView::PreparePrintDC(CDC* pDC) {
  pDC->SetMapMode(MM_ANISOTROPIC);
  CClientDC dcScreen(this);
  // One logical unit becomes one screen pixel at the printer's resolution: with 96 dpi on screen
  // and 600 on paper, 4800 device pixels are 768 units wide.
  pDC->SetWindowExt(dcScreen.GetDeviceCaps(LOGPIXELSX), dcScreen.GetDeviceCaps(LOGPIXELSY));
  pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
  m_rcPage.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
  pDC->DPtoLP(&m_rcPage);
}

// The screen font's height is copied unscaled because PreparePrintDC's mapping enlarges it for the
// printer.
static BOOL MakePrintFont(CFont& font, CFont* pScreenFont, CDC* pDC) {
  font.DeleteObject();
  LOGFONTA lf;
  if (pScreenFont != NULL && pScreenFont->GetSafeHandle() != NULL && pScreenFont->GetLogFont(&lf) &&
      font.CreateFontIndirect(&lf))
    return TRUE;
  return font.CreatePointFont(110, "Times New Roman", pDC);
}

BOOL SECListView::CreatePrintFonts(CDC* pDC) {
  return MakePrintFont(m_fontPrintItem, GetItemFont(), pDC) && MakePrintFont(m_fontPrintHeader, GetHeaderFont(), pDC);
}

BOOL SECListView::DeletePrintFonts() {
  const BOOL b1 = m_fontPrintItem.GetSafeHandle() == NULL || m_fontPrintItem.DeleteObject();
  const BOOL b2 = m_fontPrintHeader.GetSafeHandle() == NULL || m_fontPrintHeader.DeleteObject();
  return b1 && b2;
}

// ---- the print job ----------------------------------------------------------------------
BOOL SECListView::OnPreparePrinting(CPrintInfo* pInfo) {
  pInfo->m_pPD->m_pd.Flags |= PD_NOPAGENUMS | PD_NOSELECTION;
  return DoPreparePrinting(pInfo);
}

void SECListView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  m_nSavedTopIndex = m_nTopIndex;
  m_pSavedItemFont = m_pItemFont;
  m_pSavedHeaderFont = m_pHeaderFont;
  m_nTopIndex = 0;
  m_nCurPage = 0;
  // On failure m_bPrinting stays clear, so OnEndPrinting restores nothing; the top index must be
  // put back here.
  if (!CreatePrintFonts(pDC)) {
    DeletePrintFonts();
    m_nTopIndex = m_nSavedTopIndex;
    pInfo->m_bContinuePrinting = FALSE;
    return;
  }
  m_pItemFont = &m_fontPrintItem;
  m_pHeaderFont = &m_fontPrintHeader;
  m_pPrintDC = pDC;
  PreparePrintDC(pDC);
  m_bPrinting = TRUE;
  InvalidateAllHeights();
  if (pInfo->m_bPreview) {
    // Counts one page plus one for each successful step, which leaves the top on the last page,
    // hence the reset to 0 afterwards.
    UINT n = 1;
    while (PrintPage(pDC)) ++n;
    pInfo->SetMaxPage(n);
    m_nTopIndex = 0;
  }
}

void SECListView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (pDC->IsPrinting() && pInfo != NULL) PreparePrintDC(pDC);
  else CView::OnPrepareDC(pDC, pInfo);
}

void SECListView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (!m_bPrinting) {
    pInfo->m_bContinuePrinting = FALSE;
    return;
  }
  if (pInfo->m_bPreview) {
    // Preview can ask for pages in any order, so the top is set from the page number.
    GoToPage(pInfo->m_nCurPage, pDC);
    CView::OnPrint(pDC, pInfo);
    return;
  }
  CView::OnPrint(pDC, pInfo);
  // Advancing only after drawing keeps the current page's top item in place for OnDraw.
  pInfo->m_bContinuePrinting = PrintPage(pDC);
}

void SECListView::OnDraw(CDC* pDC) {
  if (!pDC->IsPrinting() || !m_bPrinting) return;
  PaintInto(pDC, m_rcPage);
}

void SECListView::OnEndPrinting(CDC*, CPrintInfo*) {
  if (!m_bPrinting) return;  // the job never began
  m_rcPage.SetRectEmpty();
  // The font pointers go back before the print fonts are deleted, and the flag is cleared before
  // RecalcAll so that it works with the window's size again.
  m_pItemFont = m_pSavedItemFont;
  m_pHeaderFont = m_pSavedHeaderFont;
  DeletePrintFonts();
  m_bPrinting = FALSE;
  m_pPrintDC = NULL;
  m_nTopIndex = m_nSavedTopIndex;
  RecalcAll();
  Invalidate(TRUE);
}
