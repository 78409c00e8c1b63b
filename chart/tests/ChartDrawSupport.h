// ChartDrawSupport.h - drawing surfaces of the chart tests: a 96-dpi memory DC (the screen's
// kind) and a 600-dpi one flagged as printing, each over a white 24-bit picture that can be
// captured; and a component that records how it was drawn.
#pragma once

#include <afxwin.h>

#include <map>
#include <string>
#include <vector>

#include "QvTestImage.h"
#include "SRGraph.h"
#include "SRGraphException.h"

// Printer canvases answer for 600 dpi and their size through the chart's caps hook.
class ChartCanvas {
public:
  ChartCanvas(int cx, int cy, bool bPrinter) : m_cx(cx), m_cy(cy) {
    HDC hScreen = ::GetDC(NULL);
    m_dc.Attach(::CreateCompatibleDC(hScreen));
    void* pBits = NULL;
    m_hBitmap = QvCreateDib32(hScreen, cx, cy, &pBits);
    ::ReleaseDC(NULL, hScreen);
    m_hOld = ::SelectObject(m_dc.m_hDC, m_hBitmap);
    RECT rc = {0, 0, cx, cy};
    ::FillRect(m_dc.m_hDC, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    m_dc.m_bPrinting = bPrinter;
    if (bPrinter) Printers()[m_dc.m_hAttribDC] = SIZE{cx, cy};
    if (Installed() == 0) SRGraphSetCapsProc(Caps);
    Installed()++;
  }
  ~ChartCanvas() {
    Printers().erase(m_dc.m_hAttribDC);
    if (--Installed() == 0) SRGraphSetCapsProc(NULL);
    ::SelectObject(m_dc.m_hDC, m_hOld);
    ::DeleteObject(m_hBitmap);
  }
  CDC* DC() { return &m_dc; }
  QvImage Capture() {
    QvImage image;
    QvCaptureDC(m_dc.m_hDC, 0, 0, m_cx, m_cy, image);
    return image;
  }
  int Width() const { return m_cx; }
  int Height() const { return m_cy; }

private:
  static std::map<HDC, SIZE>& Printers() {
    static std::map<HDC, SIZE> map;
    return map;
  }
  static int& Installed() {
    static int n = 0;
    return n;
  }
  static int Caps(HDC hAttribDC, int nIndex) {
    auto it = Printers().find(hAttribDC);
    if (it == Printers().end()) return ::GetDeviceCaps(hAttribDC, nIndex);
    switch (nIndex) {
      case LOGPIXELSX: case LOGPIXELSY: return 600;
      case HORZRES: return it->second.cx;
      case VERTRES: return it->second.cy;
      case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
      default: return ::GetDeviceCaps(hAttribDC, nIndex);
    }
  }

  int m_cx, m_cy;
  CDC m_dc;
  HBITMAP m_hBitmap;
  HGDIOBJ m_hOld;
};

// A component that paints a solid rectangle and records each draw: the viewport origin of the
// DC it was given, and what it was asked to do besides.
class RecordingComponent : public SRGraphComponent {
public:
  std::vector<POINT> origins;
  int nThrowCode = 0;        // raise a chart exception with this code when drawing
  bool bThrowMemory = false; // raise a framework memory exception when drawing
  SRGraph* pNested = NULL;   // draw this chart from inside this component's draw

  void DrawForeground() override {
    POINT pt;
    ::GetViewportOrgEx(m_pDC->m_hDC, &pt);
    origins.push_back(pt);
    if (pNested != NULL) pNested->Draw(m_pDC, NULL);
    if (nThrowCode != 0) RaiseChartException(nThrowCode);
    if (bThrowMemory) AfxThrowMemoryException();
  }
};

// Access to what the chart keeps for itself.
class OpenGraph : public SRGraph {
public:
  using SRGraph::m_fonts;
  using SRGraph::m_shapes;
  using SRGraph::m_nDataEmpty;
  using SRGraph::m_nLayoutDirty;
};

class OpenComponent : public SRGraphComponent {
public:
  using SRGraphComponent::m_brush;
  using SRGraphComponent::m_pCurrentPen;
  using SRGraphComponent::m_nIndexStep;
  using SRGraphComponent::m_nGroupStep;
  using SRGraphComponent::m_style;
};

// A place for files the tests write, inside the build tree.
inline std::string ChartTempPath(const char* pszName) {
  char szDir[MAX_PATH];
  ::GetTempPathA(MAX_PATH, szDir);
  return std::string(szDir) + pszName;
}

// A printer of 600 dpi with pages of 4800 x 6600 device units, on a small memory DC.
class FakePrinter {
public:
  FakePrinter() {
    m_dc.Attach(::CreateCompatibleDC(NULL));
    m_dc.m_bPrinting = TRUE;
    s_hDC = m_dc.m_hAttribDC;
    m_pfnOld = SRGraphSetCapsProc(Caps);
  }
  ~FakePrinter() { SRGraphSetCapsProc(m_pfnOld); }
  CDC* DC() { return &m_dc; }

private:
  static int Caps(HDC hDC, int nIndex) {
    if (hDC == s_hDC) {
      switch (nIndex) {
        case LOGPIXELSX: case LOGPIXELSY: return 600;
        case HORZRES: return 4800;
        case VERTRES: return 6600;
        default: break;
      }
    }
    return ::GetDeviceCaps(hDC, nIndex);
  }
  static inline HDC s_hDC = NULL;
  CDC m_dc;
  SRGRAPH_CAPS_PROC m_pfnOld;
};
