// Render harness for the grid's drawing tests: a 32-bit top-down memory canvas a grid or a
// control paints into, and a grid made from code with static text cells, fixed sizes and the
// pinned font (classic look, 96 DPI under the test environment).
#pragma once

#include <afxwin.h>

#include <string>

#include "GXDrawing.h"
#include "GXGridTestSupport.h"
#include "GXStatic.h"
#include "QvTestImage.h"

class CRenderCanvas {
public:
  CRenderCanvas(int cx, int cy, COLORREF crFill = RGB(255, 255, 255)) : m_cx(cx), m_cy(cy) {
    HDC hScreen = ::GetDC(NULL);
    m_dc.Attach(::CreateCompatibleDC(hScreen));
    ::ReleaseDC(NULL, hScreen);
    m_hbm = QvCreateDib32(m_dc.m_hDC, cx, cy, (void**)&m_pBits);
    m_hOld = ::SelectObject(m_dc.m_hDC, m_hbm);
    Fill(crFill);
  }
  ~CRenderCanvas() {
    ::SelectObject(m_dc.m_hDC, m_hOld);
    ::DeleteObject(m_hbm);
    ::DeleteDC(m_dc.Detach());
  }
  void Fill(COLORREF cr) { GXFillRect(&m_dc, 0, 0, m_cx, m_cy, cr); }
  COLORREF At(int x, int y) const {
    ::GdiFlush();
    const DWORD p = m_pBits[(size_t)y * m_cx + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  QvImage Image() {
    QvImage img;
    QvCaptureDC(m_dc.m_hDC, 0, 0, m_cx, m_cy, img);
    return img;
  }
  std::string Snapshot() const {
    ::GdiFlush();
    return std::string((const char*)m_pBits, (size_t)m_cx * m_cy * 4);
  }
  CDC* DC() { return &m_dc; }
  // The number of pixels that differ from a snapshot, and the first of them.
  int Diff(const std::string& snap, CPoint* pFirst = NULL) const {
    const std::string now = Snapshot();
    int n = 0;
    for (size_t i = 0; i + 4 <= now.size() && i + 4 <= snap.size(); i += 4)
      if (now.compare(i, 3, snap, i, 3) != 0) {
        if (n++ == 0 && pFirst != NULL) *pFirst = CPoint((int)(i / 4) % m_cx, (int)(i / 4) / m_cx);
      }
    return n;
  }

private:
  int m_cx, m_cy;
  CDC m_dc;
  HBITMAP m_hbm = NULL;
  HGDIOBJ m_hOld = NULL;
  DWORD* m_pBits = NULL;
};

// A grid of static text cells: row heights 20, column widths 60, header column 30.
class CRenderGrid : public CTestGrid {
public:
  CRenderGrid(int cx = 300, int cy = 160, DWORD nRows = 20, DWORD nCols = 3) : CTestGrid(cx, cy) {
    Init(nRows, nCols);
    ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_STATIC), gxOverride, 0);
    SetDefaultRowHeight(20, 0);
    SetDefaultColWidth(60, 0);
    SetColWidth(0, 0, 30, NULL, 0);
  }
  void Paint(CRenderCanvas& canvas) { OnGridDraw(canvas.DC()); }
  CRect Cell(DWORD nRow, DWORD nCol) { return CalcRectFromRowCol(nRow, nCol); }
};

class GridRenderTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    GXRegisterStaticControl();
  }
  static std::string DataPath(const char* name) { return std::string(QV_GRID_TEST_DATA) + "/" + name; }
};
