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
#include "SRGViewDialogs.h"
#include "SRGWizSheet.h"
#include "SRGraphEditDialog.h"
#include "SRGraphRes.h"

// Connects a chart to an MFC view by handing most of the work to helpers: m_layout for printing
// and page setup, m_mouse for the read-out, drags and zoom, m_palette for palette displays. Screen
// and printer output both come through OnDraw, after OnPrepareDC has let the layout set up the DC.
// Exports take another path: RenderClient draws into a bitmap of client size, which goes to the
// clipboard or, through an image object, to a file. The edit dialog and the wizard cause a repaint
// when they return TRUE.
IMPLEMENT_DYNCREATE(SRGraphView, CView)

namespace {

// The save dialogs' flags: overwrite prompt, hide read-only, path must exist, explorer,
// long names. A file that does not exist yet must be nameable, so the file need not exist.
const DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;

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

namespace {

// The view's read-out shows the second value of the pair types to four places.
SRGViewMouseSettings SRGraphViewMouseSettings() {
  SRGViewMouseSettings s;
  s.nPairDecimals = 4;
  return s;
}

}  // namespace

// The helper gets the view twice, as the window and as the owner that answers its questions. Its
// constructor only stores the pointers, so it can take them before the view is complete.
SRGraphView::SRGraphView() : m_mouse(this, this, SRGraphViewMouseSettings()) {}

SRGraphView::~SRGraphView() {}


// ---- drawing --------------------------------------------------------------------------------

void SRGraphView::OnDraw(CDC* pDC) {
  SRGraph* pGraph = GetGraph();
  if (pGraph == NULL) return;
  pGraph->Draw(pDC, this);
  pGraph->SetPictureValid(0);
}

// TRUE tells Windows that the background is done, which avoids flicker; filling the client area is
// then left to OnDraw.
BOOL SRGraphView::OnEraseBkgnd(CDC*) { return TRUE; }

int SRGraphView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CView::OnCreate(lpcs) == -1) return -1;
  m_palette.Create(this, GetGraph());
  return 0;
}

BOOL SRGraphView::OnQueryNewPalette() {
  if (!m_palette.HasPalette()) return (BOOL)Default();
  m_palette.Realize(this, TRUE, FALSE);
  return TRUE;
}

void SRGraphView::OnPaletteChanged(CWnd* pFocusWnd) {
  // The view's own realization can send this message too; answering that one would set off round
  // after round.
  if (pFocusWnd != this) m_palette.Realize(this, TRUE, FALSE);
}

// ---- printing -------------------------------------------------------------------------------

BOOL SRGraphView::OnPreparePrinting(CPrintInfo* pInfo) {
  // The XOR flips the flag: one that comes in clear is set, which hides the print-to-file box, and
  // one that comes in set is cleared. Both flags must be in place before DoPreparePrinting uses
  // them for the dialog.
  pInfo->m_pPD->m_pd.Flags ^= PD_HIDEPRINTTOFILE;
  pInfo->m_pPD->m_pd.Flags |= PD_NOPAGENUMS;
  return DoPreparePrinting(pInfo);
}

void SRGraphView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { m_layout.BeginPrinting(GetGraph(), pDC, pInfo); }

void SRGraphView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  // The base class goes first because it sets the continue flag in pInfo, and the layout must be
  // able to change that afterwards. pInfo is NULL when the DC is for the screen.
  CView::OnPrepareDC(pDC, pInfo);
  m_layout.PrepareDC(pDC, pInfo);
}

void SRGraphView::OnEndPrinting(CDC*, CPrintInfo*) {
  m_layout.EndPrinting(GetGraph());
  // Invalidate needs a window, which the view may not have at this point.
  if (m_hWnd != NULL) Invalidate();
}

// ---- exports --------------------------------------------------------------------------------

void SRGraphView::DrawToBitmap(CDC* pDC, CBitmap* pBitmap) {
  if (GetGraph() == NULL || pBitmap == NULL) return;
  if (m_tip.GetSafeHwnd() != NULL && m_tip.IsShown()) m_tip.HideTip();
  SRGraphDrawToBitmap(GetGraph(), pDC, pBitmap);
}

BOOL SRGraphView::RenderClient(CDC* pDC, CBitmap& bitmap) {
  RECT rc;
  GetClientRect(&rc);
  // An empty client area, as of a minimized window, still gives a 1 by 1 bitmap in the DC's colour
  // format; a zero size would give a monochrome one.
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

// The class of the image passed in decides the file format; rendering and its error message are
// shared. lpszMakeFailed is shown when the bitmap cannot be made and is also handed on to the save
// step.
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

void SRGraphView::OnPageSetup() { m_layout.RunPageSetup(this); }

void SRGraphView::OnPageSetup2() { m_layout.RunPageSetup2(this); }

void SRGraphView::OnEditChart() {
  if (SRGRunEditDialog(GetGraph())) Invalidate();
}

void SRGraphView::OnWizard() {
  if (SRGRunWizard(GetGraph(), this)) Invalidate();
}

// ---- mouse ----------------------------------------------------------------------------------

void SRGraphView::OnMouseMove(UINT nFlags, CPoint point) {
  // The default handling is skipped when the helper sees the same point again.
  if (m_mouse.OnMouseMove(nFlags, point)) CView::OnMouseMove(nFlags, point);
}

void SRGraphView::OnLButtonDown(UINT nFlags, CPoint point) {
  m_mouse.OnLButtonDown(nFlags, point);
  CView::OnLButtonDown(nFlags, point);
}

void SRGraphView::OnLButtonUp(UINT nFlags, CPoint point) {
  m_mouse.OnLButtonUp(nFlags, point);
  CView::OnLButtonUp(nFlags, point);
}

void SRGraphView::OnTimer(UINT_PTR nIDEvent) {
  if (!m_mouse.OnTimer(nIDEvent)) CView::OnTimer(nIDEvent);
}

// The caller must delete the result. MousePosition passes the helper's requests here, so a derived
// view can override this method to supply its own positions.
SRGraphPosition* SRGraphView::GetPosition(SRGraph* pGraph, int x, int y) { return new SRGraphPosition(pGraph, x, y, this); }
