// SRGraphPaint.cpp - how the chart object draws: the draw loop, the off-screen bitmap, band
// printing, placement of a fixed-size chart on a page, the drawing surface and the clip stack.
#include "SRGraph.h"

#include <algorithm>

#include "SRGraphException.h"

namespace {

// One chart draws at a time in the whole process (see the header's invariant 2).
int g_nChartDrawing = 0;

int Width(const RECT& rc) { return rc.right - rc.left; }
int Height(const RECT& rc) { return rc.bottom - rc.top; }

// The far edge of a page grid: nEdge grown by whole pages until it reaches nFar.
int GrowToPages(int nEdge, int nPage, int nFar) {
  if (nPage <= 0 || nEdge >= nFar) return nEdge;
  // Rounds up to whole pages: edge 1000, page 1000 and far edge 2500 give 2 more pages and a
  // result of 3000. The 64-bit sum is capped at the largest int.
  long long nPages = ((long long)nFar - nEdge + nPage - 1) / nPage;
  long long n = nEdge + nPages * nPage;
  return (int)std::min<long long>(n, 0x7FFFFFFF);
}

// Only shows the error; the caller still owns the exception and deletes it.
void ShowChartError(SRGraphException* e) {
  char szMessage[257];
  if (!e->GetErrorMessage(szMessage, sizeof(szMessage))) szMessage[0] = 0;
  AfxMessageBox(szMessage, MB_ICONEXCLAMATION);
}

}  // namespace

int SRGraph::PlaceOnPage(RECT& rc, int nLeft, int nTop, int nRight, int nBottom) {
  // Without a fixed rectangle rc stays as it came. Otherwise rc is moved and keeps its size, and
  // the caller must have set m_pDrawDC, which decides whether margins apply.
  if (!m_nUseFixedRect) return 0;
  const int w = Width(rc), h = Height(rc);
  const int X = GrowToPages(nRight, nRight - nLeft, rc.right);
  const int Y = GrowToPages(nBottom, nBottom - nTop, rc.bottom);
  int mx = 0, my = 0;
  if (SRGraphIsPrinting(m_pDrawDC)) {
    CDC* pCaps = m_pDrawDC;
    // A quarter of an inch when printing, 150 pixels at 600 dots per inch; on screen the margins
    // stay 0.
    mx = pCaps != NULL ? SRGraphDeviceCaps(pCaps, LOGPIXELSX) / 4 : 0;
    my = pCaps != NULL ? SRGraphDeviceCaps(pCaps, LOGPIXELSY) / 4 : 0;
  }
  int x, y;
  // The low four bits choose the vertical place and the next four the horizontal one. So 0x31 puts
  // the chart at the top margin and against the right one. The default centres: height 500 on a
  // page from 0 to 2000 gives y = 750.
  switch (m_nPlacement & 0x0F) {
    case 0: case 4: y = m_rcFixed.top; break;
    case 1: y = my; break;
    case 3: y = Y - h - my; break;
    default: y = (Y - nTop - h) / 2; break;
  }
  switch (m_nPlacement & 0xF0) {
    case 0x00: case 0x40: x = m_rcFixed.left; break;
    case 0x10: x = mx; break;
    case 0x30: x = X - w - mx; break;
    default: x = (X - nLeft - w) / 2; break;
  }
  rc.left = x;
  rc.top = y;
  rc.right = x + w;
  rc.bottom = y + h;
  return 1;
}

void SRGraph::GetDrawSize(SIZE& size) {
  // The sources are tried in a fixed order: fixed rectangle, printer page, selected bitmap,
  // window, and last 200 by 150.
  if (m_nUseFixedRect) {
    size.cx = Width(m_rcFixed);
    size.cy = Height(m_rcFixed);
    return;
  }
  if (m_pDrawDC != NULL) {
    if (SRGraphIsPrinting(m_pDrawDC)) {
      size.cx = SRGraphDeviceCaps(m_pDrawDC, HORZRES);
      size.cy = SRGraphDeviceCaps(m_pDrawDC, VERTRES);
      return;
    }
    BITMAP bm;
    HGDIOBJ hBitmap = ::GetCurrentObject(m_pDrawDC->GetSafeHdc(), OBJ_BITMAP);
    // The bitmap counts only during a buffered draw, when m_nDrawing and m_nBuffered are both set.
    if (m_nDrawing && m_nBuffered && hBitmap != NULL && ::GetObjectA(hBitmap, sizeof(bm), &bm)) {
      size.cx = bm.bmWidth;
      size.cy = bm.bmHeight;
      return;
    }
  }
  RECT rc;
  if (m_pDrawWnd != NULL && m_pDrawWnd->GetSafeHwnd() != NULL && ::GetClientRect(m_pDrawWnd->GetSafeHwnd(), &rc)) {
    size.cx = Width(rc);
    size.cy = Height(rc);
  } else {
    size.cx = 200;
    size.cy = 150;
  }
}

void SRGraph::PrepareLayout(CDC* pDC, CWnd* pWnd) {
  // Stays set after the return, unlike in Draw, and PlaceOnPage below reads its printer margins
  // from it. The DC must therefore outlive any measuring that follows.
  m_pDrawDC = pDC;
  m_pDrawWnd = pWnd;
  m_nDrawing = 0;
  RECT rc = {0, 0, 250, 150};
  if (SRGraphIsPrinting(pDC)) {
    rc.right = SRGraphDeviceCaps(pDC, HORZRES);
    rc.bottom = SRGraphDeviceCaps(pDC, VERTRES);
  } else if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL) {
    ::GetClientRect(pWnd->GetSafeHwnd(), &rc);
  }
  m_rcChart = rc;
  if (m_nUseFixedRect) {
    m_rcChart = m_rcFixed;
    PlaceOnPage(m_rcChart, rc.left, rc.top, rc.right, rc.bottom);
  }
}

void SRGraph::MakeOffscreen(CDC* pDC, const RECT& rc, CDC& dcMem) {
  // The bitmap is kept between draws while the rectangle is the same. A new one has no picture in
  // it yet, so m_nPictureValid is cleared with it.
  if (!::EqualRect(&rc, &m_rcLast) || m_offscreen.GetSafeHandle() == NULL) {
    m_offscreen.DeleteObject();
    int cx = Width(rc), cy = Height(rc);
    if (m_nUseFixedRect) {
      // The chart is drawn at its own offset and not at 0, so the bitmap has to reach its far
      // edge: left 50 and width 300 need 350 columns.
      cx += m_rcFixed.left;
      cy += m_rcFixed.top;
    }
    // Made from pDC, because a new memory DC holds a monochrome bitmap and would give a monochrome
    // one. An empty window still gets 1 by 1.
    m_offscreen.CreateCompatibleBitmap(pDC, std::max(cx, 1), std::max(cy, 1));
    m_nPictureValid = 0;
  }
  dcMem.CreateCompatibleDC(pDC);
  ::SetMapMode(dcMem.m_hDC, MM_TEXT);
  // Both origins are copied, so the same logical coordinates work in the memory DC and in pDC.
  POINT pt;
  ::GetViewportOrgEx(pDC->m_hDC, &pt);
  ::SetViewportOrgEx(dcMem.m_hDC, pt.x, pt.y, NULL);
  ::GetWindowOrgEx(pDC->m_hDC, &pt);
  ::SetWindowOrgEx(dcMem.m_hDC, pt.x, pt.y, NULL);
  dcMem.SelectObject(&m_offscreen);
  m_rcLast = rc;
  if (m_nPaletteDevice && m_palette.GetSafeHandle() != NULL) {
    HPALETTE hOld = ::SelectPalette(dcMem.m_hDC, (HPALETTE)m_palette.GetSafeHandle(), FALSE);
    ::RealizePalette(dcMem.m_hDC);
    ::SelectPalette(dcMem.m_hDC, hOld, FALSE);
  }
}

void SRGraph::ChooseTarget(CDC* pDC, CWnd* pWnd, RECT& rc, CDC*& pTarget, CDC& dcMem) {
  pTarget = pDC;
  // A band gets the whole page as its rectangle, not the size of its bitmap, so the layout is the
  // same for each band.
  if (m_nBandPrinting && pDC == m_pBandDC) {
    rc = m_rcPage;
    return;
  }
  if (SRGraphIsPrinting(pDC)) {
    ::SetRect(&rc, 0, 0, SRGraphDeviceCaps(pDC, HORZRES), SRGraphDeviceCaps(pDC, VERTRES));
    return;
  }
  if (m_nUseFixedRect) {
    rc = m_rcFixed;
  } else if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL) {
    ::GetClientRect(pWnd->GetSafeHwnd(), &rc);
  } else {
    SIZE size;
    // GetDrawSize looks at the DC and its bitmap only through these members, so they are set just
    // for this call.
    m_nDrawing = 1;
    m_pDrawDC = pDC;
    GetDrawSize(size);
    m_nDrawing = 0;
    m_pDrawDC = NULL;
    ::SetRect(&rc, 0, 0, size.cx, size.cy);
  }
  // Printers and bands have returned by now, so only screen drawing goes through the bitmap.
  if (m_nBuffered) {
    MakeOffscreen(pDC, rc, dcMem);
    pTarget = &dcMem;
  }
}

void SRGraph::DrawComponents(CDC* pDC, CWnd* pWnd) {
  DeleteFeedbacks();
  POSITION pos = m_components.GetHeadPosition();
  while (pos != NULL) {
    // The position is kept in a member and read back after Draw, so that it can be followed or
    // moved while the component draws.
    m_posDraw = pos;
    SRGraphComponent* p = static_cast<SRGraphComponent*>(m_components.GetAt(pos));
    p->SetDrawingPass(1);
    try {
      p->Draw(pDC, pWnd);
    } catch (CException* e) {
      SRGraphException* pChart = dynamic_cast<SRGraphException*>(e);
      // Other exceptions pass on undeleted to Draw, which restores its state and throws them
      // further. A chart error is shown and deleted here and ends the pass, so later components
      // are not drawn.
      if (pChart == NULL) throw;
      ShowChartError(pChart);
      e->Delete();
      break;
    }
    // Whatever the component appended while drawing follows it in the list and is drawn in
    // this same pass.
    pos = m_posDraw;
    m_components.GetNext(pos);
  }
  m_posDraw = NULL;
}

void SRGraph::Draw(CDC* pDC, CWnd* pWnd) {
  if (m_components.IsEmpty() || pDC == NULL) return;
  // A call made while a chart is drawing, from this chart or another, returns without drawing.
  // Each exit below must clear the flag, or no chart would draw again.
  if (g_nChartDrawing) return;
  // Unless bits 28 and 29 hold the value 1, components with these two tags are removed before the
  // new pass.
  if (((m_style.m_nObjectWord >> 28) & 3) != 1) {
    RemoveTaggedComponents(SRG_TAG_TEMPORARY);
    RemoveTaggedComponents(SRG_TAG_BLOCK);
  }
  g_nChartDrawing = 1;
  const int nSaved = pDC->SaveDC();
  if (SRGraphIsPrinting(pDC) && m_nBandPrinting && pDC != m_pBandDC) {
    // DrawInBands calls Draw again for each band, and the guard above would turn those calls away
    // if the flag stayed set.
    g_nChartDrawing = 0;
    try {
      DrawInBands(pDC, pWnd);
    } catch (...) {
      pDC->RestoreDC(nSaved);
      g_nChartDrawing = 0;
      throw;
    }
    pDC->RestoreDC(nSaved);
    g_nChartDrawing = 0;
    return;
  }
  const int nBuffered = m_nBuffered;
  // A valid picture exists only in the bitmap, so buffering is forced for this call. Printing is
  // tested afterwards and switches it off. The caller's setting comes back at the end.
  if (m_nPictureValid) m_nBuffered = 1;
  if (SRGraphIsPrinting(pDC)) m_nBuffered = 0;
  m_nPaletteDevice = (SRGraphDeviceCaps(pDC, RASTERCAPS) & RC_PALETTE) != 0;
  if (m_nPaletteDevice) {
    m_pDrawDC = pDC;
    CreateDefaultPalette(&m_palette);
  }
  CDC dcMem;
  CDC* pTarget = pDC;
  RECT rc = {0, 0, 0, 0};
  // Read once the target is known and put back before the copy to the screen, since components may
  // move the origin.
  POINT ptViewport = {0, 0};
  try {
    ChooseTarget(pDC, pWnd, rc, pTarget, dcMem);
    m_pDrawDC = pTarget;
    m_pDrawWnd = pWnd;
    m_nDrawing = 1;
    ::GetViewportOrgEx(pTarget->m_hDC, &ptViewport);
    m_rcChart = rc;
    if (m_nUseFixedRect) {
      m_rcChart = m_rcFixed;
      PlaceOnPage(m_rcChart, rc.left, rc.top, rc.right, rc.bottom);
    }
    // Tested after ChooseTarget, because a new bitmap clears the flag there. With a valid picture
    // no component draws and only the copy to the screen remains.
    if (!m_nPictureValid) DrawComponents(pTarget, pWnd);
  } catch (...) {
    // The target may be dcMem, which ends with this call, so no member may go on pointing to it.
    m_pDrawDC = NULL;
    m_pDrawWnd = NULL;
    m_nDrawing = 0;
    m_posDraw = NULL;
    m_nBuffered = nBuffered;
    pDC->RestoreDC(nSaved);
    g_nChartDrawing = 0;
    throw;
  }
  m_pDrawDC = NULL;
  m_pDrawWnd = NULL;
  m_nDrawing = 0;
  m_nEditPending = 0;
  m_nLayoutDirty = 0;
  ::SetViewportOrgEx(pTarget->m_hDC, ptViewport.x, ptViewport.y, NULL);
  if (SRGraphIsPrinting(pTarget)) {
    // The layout was worked out for the printer's resolution and must not be reused on screen.
    InvalidateLayout();
  } else if (pTarget == &dcMem) {
    pDC->BitBlt(m_rcChart.left, m_rcChart.top, Width(m_rcChart), Height(m_rcChart), &dcMem, m_rcChart.left,
                m_rcChart.top, SRCCOPY);
  }
  m_nBuffered = nBuffered;
  pDC->RestoreDC(nSaved);
  g_nChartDrawing = 0;
}

void SRGraph::DrawInBands(CDC* pDC, CWnd* pWnd) {
  m_nBandPrinting = 1;
  ::SetRect(&m_rcPage, 0, 0, SRGraphDeviceCaps(pDC, HORZRES), SRGraphDeviceCaps(pDC, VERTRES));
  const int nPageWidth = std::max(Width(m_rcPage), 1);
  // A page 300 rows high is printed as bands of 128, 128 and 44, all through the same bitmap.
  const int nBand = std::max(std::min(128, (int)Height(m_rcPage)), 1);
  // The band DC draws into memory but is a printer DC for everything that measures (its
  // attributes are the printer's), so that every band comes out as a single pass would.
  CDC dcBand;
  dcBand.Attach(::CreateCompatibleDC(pDC->m_hDC));
  CBitmap bitmap;
  bitmap.Attach(::CreateCompatibleBitmap(pDC->m_hDC, nPageWidth, nBand));
  HGDIOBJ hOldBitmap = ::SelectObject(dcBand.m_hDC, bitmap.GetSafeHandle());
  dcBand.m_hAttribDC = pDC->m_hAttribDC;
  dcBand.m_bPrinting = TRUE;
  // Draw compares its DC with this pointer, and that match makes it draw the band instead of
  // starting the bands over.
  m_pBandDC = &dcBand;
  const int nBuffered = m_nBuffered, nFeedback = m_nFeedbackEnabled;
  m_nBuffered = 0;
  m_nFeedbackEnabled = 0;
  RECT rcTarget = m_nUseFixedRect ? m_rcFixed : m_rcPage;
  // PlaceOnPage takes its margins from m_pDrawDC, so it is set just for this call.
  m_pDrawDC = &dcBand;
  PlaceOnPage(rcTarget, m_rcPage.left, m_rcPage.top, m_rcPage.right, m_rcPage.bottom);
  m_pDrawDC = NULL;
  InvalidateLayout();
  const BOOL bTemporaryFixed = !m_nUseFixedRect;
  // Without a fixed rectangle the page takes its place during printing, and restore takes it out
  // again.
  if (bTemporaryFixed) {
    m_rcFixed = m_rcPage;
    m_nUseFixedRect = 1;
  }
  // Runs on both the normal and the failing path, and before the locals are destroyed: a bitmap
  // still selected into a DC cannot be deleted.
  auto restore = [&]() {
    m_nBuffered = nBuffered;
    m_nFeedbackEnabled = nFeedback;
    ::SelectObject(dcBand.m_hDC, hOldBitmap);
    dcBand.m_hAttribDC = dcBand.m_hDC;
    dcBand.m_bPrinting = FALSE;
    m_pBandDC = NULL;
    if (bTemporaryFixed) {
      ::SetRectEmpty(&m_rcFixed);
      m_nUseFixedRect = 0;
    }
    InvalidateLayout();
    m_nBandPrinting = 0;
  };
  try {
    for (int y = 0, nLeft = Height(m_rcPage); nLeft > 0; y += nBand, nLeft -= nBand) {
      const int h = std::min(nBand, nLeft);
      RECT rcBand = {0, y, nPageWidth, y + h}, rcHit;
      // Bands that miss the chart are left out. For the others the origin moves up by y, so in the
      // band at 128 page row 200 lands on bitmap row 72.
      if (!::IntersectRect(&rcHit, &rcBand, &rcTarget)) continue;
      ::SetViewportOrgEx(dcBand.m_hDC, 0, -y, NULL);
      // The bitmap still holds the previous band, so it is painted white first. A rectangle
      // without a pen comes out one pixel short at the right and bottom, hence the added 1.
      HGDIOBJ hOldBrush = ::SelectObject(dcBand.m_hDC, ::GetStockObject(WHITE_BRUSH));
      HGDIOBJ hOldPen = ::SelectObject(dcBand.m_hDC, ::GetStockObject(NULL_PEN));
      ::Rectangle(dcBand.m_hDC, m_rcPage.left, m_rcPage.top, m_rcPage.right + 1, m_rcPage.bottom + 1);
      ::SelectObject(dcBand.m_hDC, hOldBrush);
      ::SelectObject(dcBand.m_hDC, hOldPen);
      Draw(&dcBand, pWnd);
      ::SetViewportOrgEx(dcBand.m_hDC, 0, 0, NULL);
      ::BitBlt(pDC->m_hDC, 0, y, nPageWidth, h, dcBand.m_hDC, 0, 0, SRCCOPY);
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// ---- clipping ---------------------------------------------------------------------------

void SRGraph::PushClip() {
  HDC hDC = m_pDrawDC != NULL ? m_pDrawDC->GetSafeHdc() : NULL;
  CRgn* pRgn = new CRgn;
  // GetClipRgn fills a region that already exists, so an empty one is made first.
  pRgn->CreateRectRgn(0, 0, 0, 0);
  if (hDC == NULL || ::GetClipRgn(hDC, (HRGN)pRgn->GetSafeHandle()) != 1) {
    delete pRgn;
    pRgn = NULL;
  }
  // NULL is pushed when there is no clip region or no DC, so each PushClip still has an entry for
  // its PopClip.
  m_clipStack.AddHead(pRgn);
}

void SRGraph::PopClip() {
  if (m_clipStack.IsEmpty()) return;
  // Removed even without a DC, which keeps the stack in step. Selecting a clip region copies it,
  // so the object can be deleted afterwards.
  CRgn* pRgn = static_cast<CRgn*>(m_clipStack.RemoveHead());
  if (m_pDrawDC != NULL) {
    if (pRgn != NULL) {
      ::SelectClipRgn(m_pDrawDC->m_hDC, (HRGN)pRgn->GetSafeHandle());
    } else {
      ::SelectClipRgn(m_pDrawDC->m_hDC, NULL);
      // A separate attribute DC is reset too, but only if it is a memory DC; the printer DC behind
      // a band is left alone.
      if (m_pDrawDC->m_hAttribDC != NULL && m_pDrawDC->m_hAttribDC != m_pDrawDC->m_hDC &&
          ::GetObjectType(m_pDrawDC->m_hAttribDC) == OBJ_MEMDC)
        ::SelectClipRgn(m_pDrawDC->m_hAttribDC, NULL);
    }
  }
  delete pRgn;
}

void SRGraph::ClipToPolygon(const POINT* pPoints, int nCount, int nMode) {
  if (m_pDrawDC == NULL || pPoints == NULL || nCount <= 0) return;
  HDC hDC = m_pDrawDC->m_hDC;
  // The outline becomes a path and then a clip region, with nMode saying how it combines with the
  // present one. The clip stays until PopClip, so a caller that wants the old one back calls
  // PushClip first.
  HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(NULL_PEN));
  ::BeginPath(hDC);
  ::Polyline(hDC, pPoints, nCount);
  ::CloseFigure(hDC);
  ::EndPath(hDC);
  ::SelectClipPath(hDC, nMode);
  ::SelectObject(hDC, hOld);
}

void SRGraph::ClipToRect(int nLeft, int nTop, int nRight, int nBottom, int nMode) {
  const POINT pts[4] = {{nLeft, nTop}, {nRight, nTop}, {nRight, nBottom}, {nLeft, nBottom}};
  ClipToPolygon(pts, 4, nMode);
}
