// A shortcut bar pane's caption drawn into a memory bitmap: the flat background colour under
// the active marker, icons fitted or centred, the pressed offset and the label's margins.
#include <gtest/gtest.h>

#include <QvTestImage.h>

#include "SECShortcutBar.h"

namespace {

const COLORREF kGreen = RGB(0, 128, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// A caption of the given size drawn by a pane into a 24-bit bitmap.
class PaneCanvas {
public:
  PaneCanvas(int cx, int cy) : m_cx(cx), m_cy(cy) {
    HDC hScreen = ::GetDC(NULL);
    m_dc.Attach(::CreateCompatibleDC(hScreen));
    m_bmp.Attach(::CreateCompatibleBitmap(hScreen, cx, cy));
    ::ReleaseDC(NULL, hScreen);
    m_pOld = m_dc.SelectObject(&m_bmp);
  }
  ~PaneCanvas() { m_dc.SelectObject(m_pOld); }
  CDC* DC() { return &m_dc; }
  QvImage Draw(SECBar& bar, BOOL bRotated = FALSE) {
    m_dc.FillSolidRect(0, 0, m_cx, m_cy, RGB(255, 255, 255));
    bar.m_rcBar.SetRect(0, 0, m_cx, m_cy);
    bar.Draw(&m_dc, bRotated);
    QvImage img;
    EXPECT_TRUE(QvCaptureDC(m_dc.GetSafeHdc(), 0, 0, m_cx, m_cy, img));
    return img;
  }

private:
  int m_cx, m_cy;
  CDC m_dc;
  CBitmap m_bmp;
  CBitmap* m_pOld;
};

// A square icon of one colour (hot spot in the middle, so its drawing size is its size).
HICON MakeIcon(int cx, COLORREF rgb) {
  HDC hScreen = ::GetDC(NULL);
  HBITMAP hColor = ::CreateCompatibleBitmap(hScreen, cx, cx);
  HBITMAP hMask = ::CreateBitmap(cx, cx, 1, 1, NULL);
  HDC hdc = ::CreateCompatibleDC(hScreen);
  HGDIOBJ hOld = ::SelectObject(hdc, hColor);
  HBRUSH hbr = ::CreateSolidBrush(rgb);
  RECT rc = {0, 0, cx, cx};
  ::FillRect(hdc, &rc, hbr);
  ::SelectObject(hdc, hMask);
  ::PatBlt(hdc, 0, 0, cx, cx, BLACKNESS);  // opaque everywhere
  ::SelectObject(hdc, hOld);
  ::DeleteObject(hbr);
  ::DeleteDC(hdc);
  ::ReleaseDC(NULL, hScreen);
  ICONINFO ii = {TRUE, (DWORD)(cx / 2), (DWORD)(cx / 2), hMask, hColor};
  HICON hIcon = ::CreateIconIndirect(&ii);
  ::DeleteObject(hColor);
  ::DeleteObject(hMask);
  return hIcon;
}

// The columns (or rows) that hold a pixel of the given colour.
struct Span {
  int first = -1, last = -1;
};
Span ColumnsOf(const QvImage& img, COLORREF rgb) {
  Span s;
  for (int x = 0; x < img.width; ++x)
    for (int y = 0; y < img.height; ++y)
      if (img.ColorAt(x, y) == rgb) {
        if (s.first < 0) s.first = x;
        s.last = x;
        break;
      }
  return s;
}
Span RowsOf(const QvImage& img, COLORREF rgb) {
  Span s;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.ColorAt(x, y) == rgb) {
        if (s.first < 0) s.first = y;
        s.last = y;
        break;
      }
  return s;
}

TEST(ShortcutPaneTest, ABackgroundColourFillsFlatWithTheMarkerOnTop) {
  PaneCanvas canvas(100, 24);
  SECBar bar;
  bar.SetBackColor(kGreen);
  bar.SetFrameColor(kRed);
  ASSERT_TRUE(bar.HasBackBrush());
  bar.SetStateFlags(SEC_BAR_ACTIVEMARK);
  QvImage img = canvas.Draw(bar);
  // The button's edges are covered by the flat fill.
  EXPECT_EQ(img.ColorAt(0, 0), kGreen);
  EXPECT_EQ(img.ColorAt(99, 23), kGreen);
  EXPECT_EQ(img.ColorAt(50, 12), kGreen);
  // The marker: the caption less 2 pixels left and right, 1 top and bottom.
  EXPECT_EQ(img.ColorAt(2, 12), kRed);
  EXPECT_EQ(img.ColorAt(97, 12), kRed);
  EXPECT_EQ(img.ColorAt(50, 1), kRed);
  EXPECT_EQ(img.ColorAt(50, 22), kRed);
  EXPECT_EQ(img.ColorAt(1, 12), kGreen);
  // Pressed: one pixel further right and down.
  bar.SetStateFlags(SEC_BAR_ACTIVEMARK | SEC_BAR_PRESSED);
  img = canvas.Draw(bar);
  EXPECT_EQ(img.ColorAt(3, 12), kRed);
  EXPECT_EQ(img.ColorAt(2, 12), kGreen);
  EXPECT_EQ(img.ColorAt(50, 2), kRed);
  EXPECT_EQ(img.ColorAt(50, 23), kRed);
  // The face colour makes no brush: the button face shows.
  SECBar plain;
  plain.SetBackColor(::GetSysColor(COLOR_BTNFACE));
  EXPECT_FALSE(plain.HasBackBrush());
}

TEST(ShortcutPaneTest, IconsTallerThanTheCaptionAreFittedSmallerOnesCentred) {
  struct Case {
    int cxIcon;
    BOOL bPressed;
    Span cols, rows;
  } cases[] = {
      {32, FALSE, {4, 19}, {2, 17}},  // 16 high from top + 2 to bottom - 2, width in proportion
      {32, TRUE, {5, 20}, {2, 17}},
      {8, FALSE, {4, 11}, {6, 13}},   // (20 - 8) / 2 = 6
      {8, TRUE, {5, 12}, {7, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cxIcon << " pressed " << c.bPressed);
    PaneCanvas canvas(100, 20);
    SECBar bar;
    bar.SetBackColor(kGreen);
    HICON hIcon = MakeIcon(c.cxIcon, kBlue);
    bar.GetIcon().Attach(hIcon);
    bar.SetStateFlags(c.bPressed ? SEC_BAR_PRESSED : 0);
    const QvImage img = canvas.Draw(bar);
    const Span cols = ColumnsOf(img, kBlue), rows = RowsOf(img, kBlue);
    EXPECT_EQ(cols.first, c.cols.first);
    EXPECT_EQ(cols.last, c.cols.last);
    EXPECT_EQ(rows.first, c.rows.first);
    EXPECT_EQ(rows.last, c.rows.last);
    ::DestroyIcon(hIcon);
  }
}

TEST(ShortcutPaneTest, LabelMarginsByAlignmentAndCaptionSizeFromTheLabel) {
  CFont font;
  LOGFONTA lf = {};
  lf.lfHeight = 15;
  lf.lfQuality = NONANTIALIASED_QUALITY;
  lstrcpyA(lf.lfFaceName, "Arial");
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  PaneCanvas canvas(120, 24);
  SECBar bar;
  bar.SetBackColor(kGreen);
  bar.SetTextColor(RGB(0, 0, 0));
  bar.SetFont(&font);
  bar.SetLabel("IIII");
  // The caption's size follows the label: extent + 5 each way, thickness its height + 5.
  bar.CalcSize(canvas.DC(), TRUE);
  CFont* pOld = canvas.DC()->SelectObject(&font);
  const CSize ext = canvas.DC()->GetTextExtent("IIII", 4);
  canvas.DC()->SelectObject(pOld);
  EXPECT_EQ(bar.m_rcBar, CRect(0, 0, ext.cx + 5, ext.cy + 5));
  EXPECT_EQ(bar.m_nThickness, ext.cy + 5);
  bar.CalcSize(canvas.DC(), FALSE);
  EXPECT_EQ(bar.m_rcBar, CRect(0, 0, ext.cy + 5, ext.cx + 5));

  bar.SetLabelAlignment(0);
  Span ink = ColumnsOf(canvas.Draw(bar), RGB(0, 0, 0));
  EXPECT_GE(ink.first, 4);
  EXPECT_LE(ink.first, 6);
  bar.SetLabelAlignment(2);
  ink = ColumnsOf(canvas.Draw(bar), RGB(0, 0, 0));
  EXPECT_LE(ink.last, 120 - 8 - 1);
  EXPECT_GE(ink.last, 120 - 8 - 3);
  // Without a font of its own the pane measures in the device context's font.
  SECBar noFont;
  noFont.SetLabel("IIII");
  noFont.CalcSize(canvas.DC(), TRUE);
  EXPECT_EQ(noFont.m_nThickness, canvas.DC()->GetTextExtent("IIII", 4).cy + 5);
}

}  // namespace
