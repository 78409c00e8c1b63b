// SRGScrollView.cpp - the scrolling chart view: drawing, tiled printing, page setup,
// clipboard copy and image exports; the embeddable view with its own chart pointer.
#include "SRGScrollView.h"

#include <afxdlgs.h>

#include <algorithm>

#include "SECImage.h"
#include "SRGPageSetup.h"
#include "SRGraphComponent.h"
#include "SRGViewDialogs.h"
#include "SRGWizSheet.h"
#include "SRGraphEditDialog.h"
#include "SRGraphRes.h"

// Ties a scrolling MFC view to one chart that paints itself, and hands the rest to helper members:
// m_mouse for mouse work, m_palette for colours and m_layout for page setup and printing. The
// helpers work in logical points, which are client points plus the scroll position. Clipboard copy
// and both image exports share one route through RenderBitmap and DrawToBitmap and differ in the
// size they ask for. Handlers fetch the chart anew through GetGraph, which answers NULL in the
// base class and the view's own pointer in SREScrollView.
IMPLEMENT_DYNCREATE(SRGScrollView, CScrollView)
IMPLEMENT_DYNCREATE(SREScrollView, SRGScrollView)

namespace {

// Overwrite prompt, hide read-only, path must exist, explorer, long names. A new file must be
// nameable, so the file need not exist yet.
const DWORD kScrollViewSaveFlags =
    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;

}  // namespace

// The print commands go to CView's own handlers, which call back into the printing overrides
// below. Both undo commands share one update handler, so they are enabled and greyed together.
BEGIN_MESSAGE_MAP(SRGScrollView, CScrollView)
  ON_WM_ERASEBKGND()
  ON_WM_CREATE()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
  ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
  ON_COMMAND(ID_SRG_PAGE_SETUP, OnPageSetup)
  ON_COMMAND(ID_SRG_PAGE_SETUP2, OnPageSetup2)
  ON_COMMAND(ID_SRG_SAVE_BMP, OnSaveBmp)
  ON_COMMAND(ID_SRG_SAVE_JPEG, OnSaveJpeg)
  ON_COMMAND(ID_SRG_EDIT_CHART, OnEditChart)
  ON_COMMAND(ID_SRG_WIZARD, OnWizard)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_COMMAND(ID_SRG_UNZOOM_ALL, OnUnZoomAll)
  ON_UPDATE_COMMAND_UI(ID_SRG_UNZOOM_ALL, OnUpdateUnZoomCmd)
  ON_COMMAND(ID_SRG_UNZOOM, OnUnZoomOne)
  ON_UPDATE_COMMAND_UI(ID_SRG_UNZOOM, OnUpdateUnZoomCmd)
END_MESSAGE_MAP()

namespace {

// The scroll view's mouse: the band holds the cursor in its display, and over several displays
// a value drag goes to the last one holding the dragged item.
SRGViewMouseSettings SRGScrollViewMouseSettings() {
  SRGViewMouseSettings s;
  s.bClipCursor = TRUE;
  s.bTargetInRange = TRUE;
  return s;
}

}  // namespace

// The view passes itself twice: as the window the helper works on and as the owner that answers
// its questions about chart, origin and tip.
SRGScrollView::SRGScrollView() : m_mouse(this, this, SRGScrollViewMouseSettings()) {}

// The tip's window is destroyed while the view object is still whole; the handle test covers a tip
// whose window was never made.
SRGScrollView::~SRGScrollView() {
  if (m_tip.GetSafeHwnd() != NULL) m_tip.DestroyWindow();
}

// ---- drawing --------------------------------------------------------------------------------

void SRGScrollView::OnDraw(CDC* pDC) {
  if (SRGraph* g = GetGraph()) g->Draw(pDC, this);
}

// Fits the scroll range to the chart's fixed rectangle: one from (100, 50) to (900, 650) gives a
// page of 800 by 600. Without a chart the page is 1024 by 768.
void SRGScrollView::OnInitialUpdate() {
  CScrollView::OnInitialUpdate();
  SRGraph* g = GetGraph();
  SIZE size = {1024, 768};
  if (g != NULL && g->m_nUseFixedRect) {
    size.cx = g->m_rcFixed.right - g->m_rcFixed.left;
    size.cy = g->m_rcFixed.bottom - g->m_rcFixed.top;
  } else if (g != NULL) {
    ::SetRect(&g->m_rcFixed, 0, 0, 1024, 768);
    // Switching the flag on changes the chart itself, so that its rectangle and the scroll range
    // set below describe the same page.
    g->m_nUseFixedRect = 1;
  }
  // In MM_TEXT one logical unit is one pixel, which is why MouseOrigin can simply be added to
  // client points.
  SetScrollSizes(MM_TEXT, size);
}

// Reporting the background as erased stops Windows from painting it before OnDraw and so avoids
// flicker. Pixels that the drawing does not cover keep their old content.
BOOL SRGScrollView::OnEraseBkgnd(CDC*) { return TRUE; }

int SRGScrollView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CScrollView::OnCreate(lpcs) == -1) return -1;
  // The palette helper takes the view itself, so it is called only once the base class has
  // finished creating the window.
  m_palette.Create(this, GetGraph());
  return 0;
}

BOOL SRGScrollView::OnQueryNewPalette() {
  if (!m_palette.HasPalette()) return (BOOL)Default();
  m_palette.Realize(this, TRUE, TRUE);
  return TRUE;
}

void SRGScrollView::OnPaletteChanged(CWnd* pFocusWnd) {
  // A change this view caused is skipped; realizing the palette again in answer to its own message
  // could go round without end.
  if (pFocusWnd != this) m_palette.Realize(this, FALSE, TRUE);
}

// ---- mouse ----------------------------------------------------------------------------------

POINT SRGScrollView::MouseOrigin() {
  // Without a window there is no scroll position to ask for, so logical and client points are
  // taken as equal.
  if (m_hWnd == NULL) return POINT{0, 0};
  const CPoint pt = GetScrollPosition();
  return POINT{pt.x, pt.y};
}

SRGraphPosition* SRGScrollView::CreatePosition(SRGraph* pGraph, int x, int y) { return new SRGraphPosition(pGraph, x, y, this); }

// Takes a client point, while the helper's TrackDrag expects a logical one: client (10, 20) in a
// view scrolled down by 300 becomes (10, 320).
void SRGScrollView::DragValue(UINT nFlags, CPoint point) {
  const POINT o = MouseOrigin();
  m_mouse.TrackDrag(nFlags, point.x + o.x, point.y + o.y);
}

void SRGScrollView::TrackZoomBand(CPoint point) {
  const POINT o = MouseOrigin();
  m_mouse.TrackZoomBand(point.x + o.x, point.y + o.y);
}

void SRGScrollView::OnLButtonDown(UINT nFlags, CPoint point) {
  m_mouse.OnLButtonDown(nFlags, point);
  CScrollView::OnLButtonDown(nFlags, point);
}

void SRGScrollView::OnLButtonUp(UINT nFlags, CPoint point) {
  m_mouse.OnLButtonUp(nFlags, point);
  CScrollView::OnLButtonUp(nFlags, point);
}

void SRGScrollView::OnMouseMove(UINT nFlags, CPoint point) {
  // The helper answers FALSE when the mouse has not really moved, and then the base class is not
  // told either.
  if (m_mouse.OnMouseMove(nFlags, point)) CScrollView::OnMouseMove(nFlags, point);
}

void SRGScrollView::OnTimer(UINT_PTR nIDEvent) {
  if (!m_mouse.OnTimer(nIDEvent)) CScrollView::OnTimer(nIDEvent);
}

// ---- printing -------------------------------------------------------------------------------

BOOL SRGScrollView::OnPreparePrinting(CPrintInfo* pInfo) {
  // The exclusive-or flips this bit, so the result depends on what the flags held before.
  // PD_NOPAGENUMS below disables the page range choice in the print dialog.
  pInfo->m_pPD->m_pd.Flags ^= PD_HIDEPRINTTOFILE;
  pInfo->m_pPD->m_pd.Flags |= PD_NOPAGENUMS;
  return DoPreparePrinting(pInfo);
}

void SRGScrollView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { m_layout.BeginPrinting(GetGraph(), pDC, pInfo); }

void SRGScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  // The base class sets the mapping mode and the scroll origin first; called after the layout, it
  // would overwrite what the layout set.
  CScrollView::OnPrepareDC(pDC, pInfo);
  m_layout.PrepareDC(pDC, pInfo);
}

// Ends what OnBeginPrinting started. The repaint comes after the layout has finished with the
// chart, and is left out when there is no window.
void SRGScrollView::OnEndPrinting(CDC*, CPrintInfo*) {
  m_layout.EndPrinting(GetGraph());
  if (m_hWnd != NULL) Invalidate();
}

void SRGScrollView::OnPageSetup() { m_layout.RunPageSetup(this); }

BOOL SRGScrollView::RunPageSetup2() { return m_layout.RunPageSetup2(this); }

void SRGScrollView::OnPageSetup2() { RunPageSetup2(); }

// ---- exports --------------------------------------------------------------------------------

void SRGScrollView::DrawToBitmap(CDC* pDC, CBitmap* pBitmap) {
  if (m_tip.GetSafeHwnd() != NULL && m_tip.IsShown()) m_tip.HideTip();
  SRGraphDrawToBitmap(GetGraph(), pDC, pBitmap);
}

BOOL SRGScrollView::RenderBitmap(CDC* pDC, SIZE size, CBitmap& bitmap) {
  // Each side is at least 1, because Windows answers a zero side with a monochrome 1 by 1 bitmap.
  // A client area of 0 by 400 gives 1 by 400.
  if (!bitmap.CreateCompatibleBitmap(pDC, std::max<int>(size.cx, 1), std::max<int>(size.cy, 1))) return FALSE;
  DrawToBitmap(pDC, &bitmap);
  return TRUE;
}

void SRGScrollView::OnEditCopy() {
  CBitmap bitmap;
  {
    CWindowDC dc(this);
    // The total scroll size takes in the parts scrolled out of sight. The inner block releases the
    // window DC before the clipboard is used.
    if (!RenderBitmap(&dc, GetTotalSize(), bitmap)) return;
  }
  SRGraphCopyBitmap(m_hWnd, bitmap);  // a bitmap the clipboard did not take goes with its object
}

SIZE SRGScrollView::ExportSize() {
  RECT rc;
  GetClientRect(&rc);
  return {rc.right, rc.bottom};
}

// The class of the image passed in decides the file format. One message text serves both a bitmap
// that could not be made here and the later steps, which receive it as a parameter.
BOOL SRGScrollView::SaveImage(talvoro::foundation::SECImage& image, LPCSTR lpszPath, LPCSTR lpszMakeFailed) {
  CWindowDC dc(this);
  CBitmap bitmap;
  if (!RenderBitmap(&dc, ExportSize(), bitmap)) {
    AfxMessageBox(lpszMakeFailed, MB_OK);
    return FALSE;
  }
  return SRGraphSaveBitmapImage(image, &dc, &bitmap, lpszPath, lpszMakeFailed);
}

BOOL SRGScrollView::SaveAsBmp(LPCSTR lpszPath) {
  talvoro::foundation::SECDib image;
  return SaveImage(image, lpszPath, "Create Image form bitmap failed.");
}

BOOL SRGScrollView::SaveAsJpeg(LPCSTR lpszPath) {
  talvoro::foundation::SECJpeg image;
  return SaveImage(image, lpszPath, "Can't create jpeg image.");
}

// An empty string means the user cancelled, and both save commands then do nothing. The default
// extension is added to a name typed without one, so "chart" becomes "chart.bmp".
CString SRGScrollView::AskSavePath(LPCSTR lpszExt, LPCSTR lpszFilter) {
  CFileDialog dlg(FALSE, lpszExt, NULL, kScrollViewSaveFlags, lpszFilter, this);
  if (dlg.DoModal() != IDOK) return CString();
  return dlg.GetPathName();
}

void SRGScrollView::OnSaveBmp() {
  const CString strPath = AskSavePath("bmp", "Dib bitmap files(*.bmp)|*.bmp|All files(*.*)|*.*||");
  if (!strPath.IsEmpty()) SaveAsBmp(strPath);
}

void SRGScrollView::OnSaveJpeg() {
  const CString strPath = AskSavePath("jpg", "Jpeg files(*.jpg)|*.jpg|All files(*.*)|*.*||");
  if (!strPath.IsEmpty()) SaveAsJpeg(strPath);
}

void SRGScrollView::OnEditChart() {
  // The edit dialog works on the chart in place and its result is not looked at, so the view
  // repaints after Cancel too; the wizard asks for a repaint only after OK.
  if (SRGRunEditDialog(GetGraph())) Invalidate();
}

void SRGScrollView::OnWizard() {
  if (SRGRunWizard(GetGraph(), this)) Invalidate();
}

// ---- the embeddable view --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(SREScrollView, SRGScrollView)
  ON_WM_CREATE()
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

SREScrollView::SREScrollView() { m_mouse.m_bNotifyDocument = FALSE; }

void SREScrollView::OnDraw(CDC* pDC) {
  if (m_pGraph != NULL) m_pGraph->Draw(pDC, this);
}

// Passes over the base classes' creation handlers, so no palette is made here and the view is not
// attached to a document.
int SREScrollView::OnCreate(LPCREATESTRUCT) { return (int)Default(); }

// Answers without CView's handler, which would make this the active view of a parent frame.
int SREScrollView::OnMouseActivate(CWnd*, UINT, UINT) { return MA_ACTIVATE; }

// CView deletes itself here unconditionally. This view does so only on request, so automatic
// deletion may be switched on only for an object made with new.
void SREScrollView::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

void SREScrollView::PageSetupAndPrint() {
  if (RunPageSetup2()) PrintChart();
}

SRGraphComponent* SREScrollView::ComponentFromPoint(int x, int y) {
  if (m_pGraph == NULL || m_hWnd == NULL) return NULL;
  // This DC has not been through OnPrepareDC and therefore carries no scroll offset.
  CClientDC dc(this);
  SRGraphComponent* pFound = NULL;
  CObList* pList = m_pGraph->GetComponentList();
  const POINT pt = {x, y};
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;) {
    SRGraphComponent* p = static_cast<SRGraphComponent*>(pList->GetNext(pos));
    const RECT rc = p->GetRectObject()->GetDeviceRect(dc.m_hDC);
    // The loop runs on after a hit, so a later component replaces an earlier one where they
    // overlap. PtInRect leaves out the right and bottom edges.
    if (::PtInRect(&rc, pt)) pFound = p;
  }
  return pFound;
}
