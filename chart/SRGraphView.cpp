// SRGraphView.cpp - the chart view: drawing, page layout and tiled printing, clipboard and
// image exports, the setup dialogs.
#include "SRGraphView.h"
#include "SRGPageLayout.h"

#include <afxdlgs.h>

#include <algorithm>

#include "ChartArchive.h"
#include "ChartGdi.h"
#include "SECImage.h"
#include "SRGPageSetup.h"
#include "SRGraphEditDialog.h"
#include "SRGraphRes.h"

// Shows the chart answered by GetGraph in a view, and prints, copies, exports and edits it.
// Printing borrows the chart: OnBeginPrinting saves its fixed rectangle and placement and sets
// those of the page layout, OnPrepareDC shifts the origin for each page, and OnEndPrinting puts
// the saved values back. Copy and both exports share RenderClient, which draws the chart into a
// bitmap of the client size. The page setup dialogs only change the view's settings, which take
// effect at the next print. Most methods accept a missing chart and then do nothing.
IMPLEMENT_DYNCREATE(SRGraphView, CView)

namespace {

// The save dialogs' flags: overwrite prompt, hide read-only, path must exist, explorer,
// long names. A file that does not exist yet must be nameable, so the file need not exist.
const DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;

// The locale answers "1" for the U.S. system of measurement and "0" for metric; if the query
// fails, the view starts in metric.
bool UsesInches() {
  char sz[4] = "";
  return ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, sz, sizeof(sz)) > 0 && strcmp(sz, "1") == 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(SRGraphView, CView)
  ON_WM_ERASEBKGND()
  ON_WM_CREATE()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
  ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
  ON_COMMAND(ID_SRG_UNZOOM_ALL, OnUnzoomAll)
  ON_UPDATE_COMMAND_UI(ID_SRG_UNZOOM_ALL, OnUpdateUnzoom)
  ON_COMMAND(ID_SRG_UNZOOM, OnUnzoom)
  ON_UPDATE_COMMAND_UI(ID_SRG_UNZOOM, OnUpdateUnzoom)
  ON_COMMAND(ID_SRG_EDIT_CHART, OnEditChart)
  ON_COMMAND(ID_SRG_PAGE_SETUP, OnPageSetup)
  ON_COMMAND(ID_SRG_PAGE_SETUP2, OnPageSetup2)
  ON_COMMAND(ID_SRG_WIZARD, OnWizard)
  ON_COMMAND(ID_SRG_SAVE_BMP, OnSaveBmp)
  ON_COMMAND(ID_SRG_SAVE_JPEG, OnSaveJpeg)
END_MESSAGE_MAP()

SRGraphView::SRGraphView() : m_nInches(UsesInches() ? 1 : 0) {}

SRGraphView::~SRGraphView() { m_palette.DeleteObject(); }

void SRGraphView::NotAvailable(LPCSTR lpszWhat) {
  CString s;
  s.Format("SRGraphView: %s is not available\n", lpszWhat);
  OutputDebugStringA(s);
  s.Format("%s is not available.", lpszWhat);
  AfxMessageBox(s, MB_ICONINFORMATION);
}

// ---- drawing --------------------------------------------------------------------------------

void SRGraphView::OnDraw(CDC* pDC) {
  SRGraph* pGraph = GetGraph();
  if (pGraph == NULL) return;
  pGraph->Draw(pDC, this);
  pGraph->SetPictureValid(0);
}

// TRUE tells Windows that the background is taken care of, so it is not painted before OnDraw and
// does not flicker.
BOOL SRGraphView::OnEraseBkgnd(CDC*) { return TRUE; }

int SRGraphView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CView::OnCreate(lpcs) == -1) return -1;
  CClientDC dc(this);
  // The palette is made only on a palette device and only if the chart is already there when the
  // window is created. Otherwise m_palette has no handle, and the palette methods below test for
  // that.
  if ((dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) && GetGraph() != NULL) {
    GetGraph()->CreateDefaultPalette(&m_palette);
    RealizeOwnPalette(FALSE);
  }
  return 0;
}

void SRGraphView::RealizeOwnPalette(BOOL bForeground) {
  if (m_palette.GetSafeHandle() == NULL) return;
  CClientDC dc(this);
  // The second argument of SelectPalette forces the palette into the background, hence the
  // negation.
  CPalette* pOld = dc.SelectPalette(&m_palette, !bForeground);
  dc.RealizePalette();
  dc.SelectPalette(pOld, FALSE);
}

BOOL SRGraphView::OnQueryNewPalette() {
  if (m_palette.GetSafeHandle() == NULL) return (BOOL)Default();
  RealizeOwnPalette(TRUE);
  return TRUE;
}

void SRGraphView::OnPaletteChanged(CWnd* pFocusWnd) {
  // Realizing a palette can send this message again; leaving out the view's own changes keeps it
  // from answering itself without end.
  if (m_palette.GetSafeHandle() != NULL && pFocusWnd != this) RealizeOwnPalette(TRUE);
}

// ---- printing -------------------------------------------------------------------------------

BOOL SRGraphView::OnPreparePrinting(CPrintInfo* pInfo) {
  // The flags must be set before DoPreparePrinting, which shows the print dialog. Page numbers are
  // switched off there because the page count is worked out only in OnBeginPrinting, from the
  // printer chosen.
  pInfo->m_pPD->m_pd.Flags ^= PD_HIDEPRINTTOFILE;
  pInfo->m_pPD->m_pd.Flags |= PD_NOPAGENUMS;
  return DoPreparePrinting(pInfo);
}

// px and py are the printer's dots per inch, W and H its page in pixels. The work is done on a
// temporary layout, so the view's own settings stay unchanged even when the layout code is
// replaced.
RECT SRGraphView::LayoutRect(int px, int py, int W, int H) const {
  // The page layout the scroll view prints by, filled from this view's settings; a code
  // outside the table is the smallest preset, as it always was here.
  SRGPageLayout layout;
  layout.m_nVAlign = m_nVAlign;
  layout.m_nHAlign = m_nHAlign;
  layout.m_nLayout = m_nLayout >= 0 && m_nLayout <= 13 ? m_nLayout : 0;
  layout.m_dHMargin = m_dHMargin;
  layout.m_dVMargin = m_dVMargin;
  layout.m_dPageWidth = m_dPageWidth;
  layout.m_dPageHeight = m_dPageHeight;
  return layout.LayoutRect(px, py, W, H);
}

void SRGraphView::PagesFor(const RECT& rc, int W, int H, int& nAcross, int& nDown) {
  SRGPageLayout::PagesFor(rc, W, H, nAcross, nDown);
}

void SRGraphView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  SRGraph* g = GetGraph();
  if (g == NULL) return;
  // What is saved here is put back by OnEndPrinting, so the two must run as a pair, with
  // m_nUseLayout unchanged between them.
  m_nHadFixedRect = g->m_nUseFixedRect;
  if (m_nHadFixedRect) m_rcSavedFixed = g->m_rcFixed;
  const int W = SRGraphDeviceCaps(pDC, HORZRES), H = SRGraphDeviceCaps(pDC, VERTRES);
  if (m_nUseLayout) {
    g->m_rcFixed = LayoutRect(SRGraphDeviceCaps(pDC, LOGPIXELSX), SRGraphDeviceCaps(pDC, LOGPIXELSY), W, H);
    g->m_nUseFixedRect = 1;
    m_nSavedPlacement = g->m_nPlacement;
    // Packs both alignments into one number, the horizontal one in the upper four bits: horizontal
    // 1 and vertical 2 give 2 * 16 + 3 = 35. The old code is saved just before, as it would be
    // lost here.
    g->m_nPlacement = (m_nHAlign + 1) * 16 + (m_nVAlign + 1);
  }
  // A chart without a fixed rectangle prints on one page; otherwise the pages form a grid, and 3
  // across by 2 down makes 6 pages.
  m_nPagesAcross = m_nPagesDown = 1;
  if (g->m_nUseFixedRect) PagesFor(g->m_rcFixed, W, H, m_nPagesAcross, m_nPagesDown);
  if (pInfo != NULL) {
    pInfo->SetMaxPage((WORD)(m_nPagesAcross * m_nPagesDown));
    pInfo->m_nCurPage = 1;
    pInfo->m_nNumPreviewPages = 1;
  }
}

// Each page shows another tile of the same drawing, row by row from the left. With 3 pages across,
// page 5 gives n = 4, column 1 and row 1, so the origin moves by one page width and one page
// height. Drawing on the screen comes without print info and keeps its origin.
void SRGraphView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CView::OnPrepareDC(pDC, pInfo);
  if (pInfo == NULL || !SRGraphIsPrinting(pDC) || m_nPagesAcross < 1) return;
  const int n = (int)pInfo->m_nCurPage - 1;
  const int W = SRGraphDeviceCaps(pDC, HORZRES), H = SRGraphDeviceCaps(pDC, VERTRES);
  pDC->SetWindowOrg((n % m_nPagesAcross) * W, (n / m_nPagesAcross) * H);
}

// Puts the chart back as OnBeginPrinting found it. If no fixed rectangle was in use, it is emptied
// and its flag cleared. The layout computed for the printer is then dropped, so the screen gets
// one of its own.
void SRGraphView::OnEndPrinting(CDC*, CPrintInfo*) {
  SRGraph* g = GetGraph();
  if (g == NULL) return;
  if (m_nUseLayout) g->m_nPlacement = m_nSavedPlacement;
  if (m_nHadFixedRect) {
    g->m_rcFixed = m_rcSavedFixed;
    g->m_nUseFixedRect = 1;
  } else {
    ::SetRectEmpty(&g->m_rcFixed);
    g->m_nUseFixedRect = 0;
  }
  g->InvalidateLayout();
  if (m_hWnd != NULL) Invalidate();
}

// ---- exports --------------------------------------------------------------------------------

void SRGraphView::DrawToBitmap(CDC* pDC, CBitmap* pBitmap) {
  if (GetGraph() == NULL || pBitmap == NULL) return;
  if (m_tip.IsShown()) m_tip.HideTip();
  SRGraphDrawToBitmap(GetGraph(), pDC, pBitmap);
}

BOOL SRGraphView::RenderClient(CDC* pDC, CBitmap& bitmap) {
  RECT rc;
  GetClientRect(&rc);
  // At least one pixel each way is asked for, so an empty client area still gives a bitmap
  // compatible with the DC.
  if (!bitmap.CreateCompatibleBitmap(pDC, std::max<int>(rc.right, 1), std::max<int>(rc.bottom, 1))) return FALSE;
  DrawToBitmap(pDC, &bitmap);
  return TRUE;
}

void SRGraphView::OnEditCopy() {
  CClientDC dc(this);
  CBitmap bitmap;
  if (!RenderClient(&dc, bitmap)) return;
  SRGraphCopyBitmap(m_hWnd, bitmap);  // a bitmap the clipboard did not take is deleted with its object
}

namespace {

using talvoro::foundation::SECDib;
using talvoro::foundation::SECImage;
using talvoro::foundation::SECJpeg;

// The common path of both exports: the class of the image passed in decides the file format, and
// lpszMakeFailed is the text shown when the image cannot be made. FALSE means that the bitmap was
// not created or the save failed.
BOOL SaveRendered(SRGraphView* pView, SECImage& image, LPCSTR lpszPath, LPCSTR lpszMakeFailed) {
  CClientDC dc(pView);
  CBitmap bitmap;
  if (!pView->RenderClient(&dc, bitmap)) {
    AfxMessageBox(lpszMakeFailed, MB_OK);
    return FALSE;
  }
  return SRGraphSaveBitmapImage(image, &dc, &bitmap, lpszPath, lpszMakeFailed);
}

}  // namespace

BOOL SRGraphView::SaveAsBmp(LPCSTR lpszPath) {
  talvoro::foundation::SECDib image;
  return SaveRendered(this, image, lpszPath, "Create Image form bitmap failed.");
}

BOOL SRGraphView::SaveAsJpeg(LPCSTR lpszPath) {
  talvoro::foundation::SECJpeg image;
  return SaveRendered(this, image, lpszPath, "Can't create jpeg image.");
}

// An empty string means that the dialog was cancelled; both callers then write nothing.
CString SRGraphView::AskSavePath(LPCSTR lpszExt, LPCSTR lpszFilter) {
  CFileDialog dlg(FALSE, lpszExt, NULL, kSaveFlags, lpszFilter, this);
  if (dlg.DoModal() != IDOK) return CString();
  return dlg.GetPathName();
}

void SRGraphView::OnSaveBmp() {
  const CString strPath = AskSavePath("bmp", "Dib bitmap files(*.bmp)|*.bmp|All files(*.*)|*.*||");
  if (!strPath.IsEmpty()) SaveAsBmp(strPath);
}

void SRGraphView::OnSaveJpeg() {
  const CString strPath = AskSavePath("jpg", "Jpeg files(*.jpg)|*.jpg|All files(*.*)|*.*||");
  if (!strPath.IsEmpty()) SaveAsJpeg(strPath);
}

// ---- dialogs --------------------------------------------------------------------------------

void SRGraphView::OnPageSetup() {
  PageSetup dlg(this);
  dlg.m_nVAlign = m_nVAlign;
  dlg.m_nHAlign = m_nHAlign;
  dlg.m_nLayout = m_nLayout;
  dlg.m_bUseLayout = m_nUseLayout;
  // The dialog works on copies of the settings, so leaving it without OK changes nothing.
  if (dlg.DoModal() != IDOK) return;
  m_nVAlign = dlg.m_nVAlign;
  m_nHAlign = dlg.m_nHAlign;
  // A negative code from the dialog keeps the layout in use.
  if (dlg.m_nLayout >= 0) m_nLayout = dlg.m_nLayout;
  m_nUseLayout = dlg.m_bUseLayout;
}

void SRGraphView::OnPageSetup2() {
  PageSetup2 dlg(this);
  dlg.m_nVAlign = m_nVAlign;
  dlg.m_nHAlign = m_nHAlign;
  // This dialog counts its layouts from 0, while the view stores them from 10 up: stored 12 opens
  // as 2 and goes back as 12. A layout below 10 belongs to the other dialog and opens as 0.
  // LayoutRect takes codes up to 13, so the dialog's codes have to stay within 0 to 3.
  dlg.m_nLayout = m_nLayout >= 10 ? m_nLayout - 10 : 0;
  dlg.m_bInches = m_nInches;
  dlg.m_dHMargin = m_dHMargin;
  dlg.m_dVMargin = m_dVMargin;
  dlg.m_dWidth = m_dPageWidth;
  dlg.m_dHeight = m_dPageHeight;
  if (dlg.DoModal() != IDOK) return;
  m_nVAlign = dlg.m_nVAlign;
  m_nHAlign = dlg.m_nHAlign;
  m_dHMargin = dlg.m_dHMargin;
  m_dVMargin = dlg.m_dVMargin;
  m_dPageWidth = dlg.m_dWidth;
  m_dPageHeight = dlg.m_dHeight;
  m_nLayout = dlg.m_nLayout + 10;
  m_nInches = dlg.m_bInches;
  // Confirming this dialog also switches the layout on; OnPageSetup takes that switch from its
  // dialog instead.
  m_nUseLayout = 1;
}

void SRGraphView::OnEditChart() {
  SRGraph* g = GetGraph();
  if (g == NULL) return;
  SRGraphEditDialog dlg(NULL);
  dlg.m_pGraph = g;
  // The dialog gets the view's own chart, not a copy, and its result is not looked at, so the
  // refresh below runs after a cancel as well.
  dlg.DoModal();
  // The dialog changed the chart in place: every component computes its layout again.
  CObList* pList = g->GetComponentList();
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    static_cast<SRGraphComponent*>(pList->GetNext(pos))->SetRecalc(1);
  g->InvalidateLayout();
  Invalidate();
}

void SRGraphView::OnWizard() { NotAvailable("The chart wizard"); }

// ---- mouse interaction of later parts -----------------------------------------------------------

SRGraphPosition* SRGraphView::GetPosition(SRGraph* pGraph, int x, int y) { return new SRGraphPosition(pGraph, x, y, this); }
