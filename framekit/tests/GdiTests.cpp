// Drawing on the private display: the memory DC, the gradient, the bitmap routines,
// system-colour bitmaps and a window picture against its golden image.
#include <gtest/gtest.h>

#include "FrameKitTestUtil.h"
#include "QvTestImage.h"
#include "SECBitmapDraw.h"
#include "SECDrawStyle.h"
#include "SECImage.h"
#include "SECMemDC.h"

#include <memory>

using namespace talvoro::foundation;

namespace {

// A white 32-bit off-screen surface wrapped as a CDC.
class Surface {
public:
  // A fresh memory DC holds only a one-pixel monochrome bitmap, so the 32-bit one is selected in
  // its place. The old bitmap is kept because the destructor must put it back before it can delete
  // this one.
  Surface(int cx, int cy) {
    m_dc.CreateCompatibleDC(NULL);
    void* p = NULL;
    m_hBmp = QvCreateDib32(NULL, cx, cy, &p);
    m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBmp);
    m_dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
  }
  ~Surface() {
    ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
    ::DeleteObject(m_hBmp);
  }
  CDC* DC() { return &m_dc; }
  // Coordinates are logical ones of the DC, so a moved viewport origin shifts what is read.
  COLORREF At(int x, int y) {
    ::GdiFlush();
    return m_dc.GetPixel(x, y);
  }

private:
  CDC m_dc;
  HBITMAP m_hBmp;
  HGDIOBJ m_hOld;
};

}  // namespace

TEST(MemDC, ShowsItsDrawingWhenDestroyed) {
  Surface target(40, 40);
  {
    // The inner block sets the memory DC's lifetime: its destructor does the copy, so painted
    // colours can be checked only after the closing brace.
    SECMemDC mem(target.DC(), 10, 10, 30, 30);
    mem.FillSolidRect(10, 10, 10, 10, RGB(255, 0, 0));  // the target's coordinates
    mem.FillSolidRect(20, 20, 10, 10, RGB(0, 0, 255));
    EXPECT_EQ(target.At(12, 12), RGB(255, 255, 255)) << "nothing shows before the copy";
  }
  EXPECT_EQ(target.At(12, 12), RGB(255, 0, 0));
  EXPECT_EQ(target.At(25, 25), RGB(0, 0, 255));
  EXPECT_EQ(target.At(5, 5), RGB(255, 255, 255));  // outside the rectangle
}

TEST(MemDC, KeptMappingDrawsAtTheSameLogicalPlace) {
  Surface target(40, 40);
  target.DC()->SetViewportOrg(5, 5);
  {
    SECMemDC mem(target.DC(), 0, 0, 20, 20, TRUE, TRUE);
    mem.FillSolidRect(0, 0, 4, 4, RGB(0, 128, 0));
  }
  // Back to device coordinates for the check. The 4 x 4 square drawn at logical 0, 0 covers device
  // pixels 5 to 8, so 6, 6 lies inside it.
  target.DC()->SetViewportOrg(0, 0);
  EXPECT_EQ(target.At(6, 6), RGB(0, 128, 0));
}

TEST(MemDC, NullTargetThrowsTheResourceException) {
  bool bThrown = false;
  try {
    SECMemDC mem(NULL, 0, 0, 10, 10);
  } catch (CResourceException* e) {
    bThrown = true;
    // An MFC exception caught by pointer has to be deleted by the catcher.
    e->Delete();
  }
  EXPECT_TRUE(bThrown);
}

TEST(Gradient, TwoHundredFiftyFivePixelsPaintOnePixelPerBand) {
  Surface s(255, 2);
  // The first colour belongs to the right end and the second to the left: x = 0 is black and x =
  // 254 has red 254, one short of the full colour.
  ASSERT_TRUE(FillGradient(s.DC(), 0, 0, 255, 2, RGB(255, 0, 0), RGB(0, 0, 0), TRUE));
  for (int x = 0; x < 255; ++x) ASSERT_EQ(s.At(x, 1), RGB(x, 0, 0)) << x;
  // Fewer pixels than bands: bands 0 and 1 are empty, so the top pixel has band 2's colour;
  // the last band still reaches the bottom.
  Surface v(3, 100);
  ASSERT_TRUE(FillGradient(v.DC(), 0, 0, 3, 100, RGB(0, 0, 0), RGB(0, 200, 0), FALSE));
  // The values fit 200 - 200 * band / 255 in whole numbers: band 2 gives 200 - 1 = 199, and the
  // last band, 254, gives 200 - 199 = 1.
  EXPECT_EQ(v.At(1, 0), RGB(0, 199, 0));
  EXPECT_EQ(v.At(1, 99), RGB(0, 1, 0));
}

TEST(BitmapRoutines, TransparentPixelsNeverReachTheDestination) {
  Surface src(4, 1), dst(4, 1);
  const COLORREF key = RGB(255, 0, 255);
  // One transparent, one dark, one light and one black pixel, because the routines below treat
  // these differently.
  const COLORREF pixels[4] = {key, RGB(10, 20, 30), RGB(250, 250, 250), RGB(0, 0, 0)};
  for (int x = 0; x < 4; ++x) src.DC()->SetPixel(x, 0, pixels[x]);
  dst.DC()->FillSolidRect(0, 0, 4, 1, RGB(0, 0, 200));
  ASSERT_TRUE(DrawTransparentBitmap(dst.DC(), 0, 0, 4, 1, src.DC(), 0, 0, 4, 1, key));
  EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 200));
  EXPECT_EQ(dst.At(1, 0), RGB(10, 20, 30));
  // The destination is not cleared between the calls. Pixel 2 still holds 250, 250, 250 from the
  // first draw, which is what the light pixel check below relies on.
  ASSERT_TRUE(DrawBitmapDisabled(dst.DC(), 0, 0, 4, 1, src.DC(), 0, 0, key, RGB(1, 2, 3)));
  EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 200));  // transparent
  EXPECT_EQ(dst.At(1, 0), RGB(1, 2, 3));    // dark
  EXPECT_EQ(dst.At(2, 0), RGB(250, 250, 250)) << "light pixels leave the destination";
  EXPECT_EQ(dst.At(3, 0), RGB(1, 2, 3));    // black
  // Unlike the disabled form, the shadow covers light pixels too, so pixel 2 changes now.
  ASSERT_TRUE(DrawBitmapShadow(dst.DC(), 0, 0, 4, 1, src.DC(), 0, 0, key, RGB(9, 9, 9)));
  EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 200));
  EXPECT_EQ(dst.At(2, 0), RGB(9, 9, 9));
  ASSERT_TRUE(DrawBitmapBlended(dst.DC(), 0, 0, 4, 1, src.DC(), 0, 0, key, RGB(255, 255, 255), 0));
  EXPECT_EQ(dst.At(1, 0), RGB(254, 254, 254));  // alpha 0: all tint, scaled by 255/256
}

TEST(SysColorBitmap, FourGreysTakeTheButtonColours) {
  CBitmap bm;
  ASSERT_TRUE(LoadSysColorBitmap(bm, MAKEINTRESOURCEA(300)));
  Surface s(5, 1);
  CDC mem;
  mem.CreateCompatibleDC(NULL);
  CBitmap* pOld = mem.SelectObject(&bm);
  // Copied to the 32-bit surface so that At can read the colours.
  s.DC()->BitBlt(0, 0, 5, 1, &mem, 0, 0, SRCCOPY);
  mem.SelectObject(pOld);
  const int sys[4] = {COLOR_BTNTEXT, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNHIGHLIGHT};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(s.At(x, 0), ::GetSysColor(sys[x])) << x;
  // The fifth pixel is not one of the four greys and keeps its red.
  EXPECT_EQ(s.At(4, 0), RGB(255, 0, 0));
  EXPECT_FALSE(LoadSysColorBitmap(bm, MAKEINTRESOURCEA(301)));
}

namespace {

LRESULT CALLBACK PictureProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return ::DefWindowProcA(hWnd, msg, wParam, lParam);
  PAINTSTRUCT ps;
  CDC* pDC = CDC::FromHandle(::BeginPaint(hWnd, &ps));
  {
    // The block ends before EndPaint because the memory DC copies to the paint DC in its
    // destructor, and that DC must still be valid then.
    SECMemDC mem(pDC, 0, 0, 96, 32);
    FillGradient(&mem, 0, 0, 96, 20, GetSchemeSysColor(0), GetSchemeSysColor(1), TRUE);
    mem.FillSolidRect(0, 20, 96, 12, GetBlendedSysColor(15));
    mem.FillSolidRect(4, 23, 40, 6, GetSchemeSysColor(3));
  }
  ::EndPaint(hWnd, &ps);
  return 0;
}

}  // namespace

TEST(WindowPicture, GradientBarMatchesItsGolden) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = PictureProc;
  wc.hInstance = ::GetModuleHandleA(NULL);
  wc.lpszClassName = "FrameKitPicture";
  ::RegisterClassA(&wc);
  // A popup without border or caption, so the client area is the full 96 x 32 that PictureProc
  // paints.
  HWND hWnd = ::CreateWindowExA(0, "FrameKitPicture", "", WS_POPUP | WS_VISIBLE, 0, 0, 96, 32, NULL, NULL,
                                wc.hInstance, NULL);
  ASSERT_TRUE(hWnd != NULL);
  // Set before the capture, because PictureProc asks for its colours whenever it paints.
  SetDrawStyle(3);
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(hWnd, image, true));
  ::DestroyWindow(hWnd);
  // The button face of the pinned environment decides entry 15; the golden was made there.
  EXPECT_TRUE(QvMatchesGolden(image, FixturePath("golden/gradient_bar.bmp"), 2));
}

TEST(ImageGdi, BitmapRoundTripThroughAnImage) {
  Surface s(6, 3);
  s.DC()->FillSolidRect(0, 0, 6, 3, RGB(10, 20, 30));
  // The odd pixel sits in the top right corner, so a flipped or mirrored copy would fail the
  // checks.
  s.DC()->SetPixel(5, 0, RGB(200, 100, 50));
  // This is a temporary MFC wrapper around the surface's bitmap; it must not be deleted or kept.
  CBitmap* pSurface = s.DC()->GetCurrentBitmap();
  ASSERT_TRUE(pSurface != NULL);
  SECDib img;
  ASSERT_TRUE(img.CreateFromBitmap(s.DC(), pSurface));
  EXPECT_EQ(img.GetWidth(), 6);
  EXPECT_EQ(img.GetHeight(), 3);
  EXPECT_EQ(img.GetBitsPerPixel(), 24);
  const BYTE* top = img.GetBits() + 2 * SECImage::PaddedRowBytes(24, 6);  // rows bottom-up
  // A row of 6 pixels takes 18 bytes, padded to 20, so the top row starts at byte 40. Pixel 5
  // starts 15 bytes further on, stored blue, green, red: 50, 100, 200.
  EXPECT_EQ(top[15], 50);
  EXPECT_EQ(top[17], 200);

  // The caller owns the returned bitmap, hence the unique_ptr.
  std::unique_ptr<CBitmap> pBack(img.MakeBitmap(s.DC()));
  ASSERT_TRUE(pBack);
  Surface t(6, 3);
  CDC mem;
  mem.CreateCompatibleDC(NULL);
  CBitmap* pOld = mem.SelectObject(pBack.get());
  t.DC()->BitBlt(0, 0, 6, 3, &mem, 0, 0, SRCCOPY);
  mem.SelectObject(pOld);
  EXPECT_EQ(t.At(5, 0), RGB(200, 100, 50));
  EXPECT_EQ(t.At(0, 2), RGB(10, 20, 30));

  Surface u(12, 6);  // stretched twice over
  ASSERT_TRUE(img.StretchDraw(u.DC(), CRect(0, 0, 12, 6), CRect(0, 0, 6, 3)));
  // Each source pixel becomes a 2 x 2 block, so source pixel 5, 0 covers x 10 to 11 and y 0 to 1.
  EXPECT_EQ(u.At(11, 0), RGB(200, 100, 50));
}
