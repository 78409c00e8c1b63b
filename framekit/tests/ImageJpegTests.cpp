// JPEG images: greyscale expansion, a saved picture reloading at its size, refused files
// (codec errors end in FALSE, never in the end of the process), and a failed save leaving
// the picture as it was.
#include <gtest/gtest.h>

#include "FrameKitTestUtil.h"
#include "SECImage.h"

#include <cstring>
#include <vector>

using namespace talvoro::foundation;

namespace {

// A memory file that refuses writes past a limit, as a full disk would.
class FullFile : public CMemFile {
public:
  explicit FullFile(UINT nLimit) : m_nLimit(nLimit) {}
  void Write(const void* p, UINT n) override {
    if (GetLength() + n > m_nLimit) AfxThrowFileException(CFileException::diskFull);
    CMemFile::Write(p, n);
  }
  UINT m_nLimit;
};

std::vector<BYTE> Bits(const SECImage& img) {
  const size_t n = (size_t)SECImage::PaddedRowBytes(img.GetBitsPerPixel(), img.GetWidth()) * img.GetHeight();
  return std::vector<BYTE>(img.GetBits(), img.GetBits() + n);
}

}  // namespace

TEST(ImageJpeg, GreyscaleLoadsAsGreyTriples) {
  SECJpeg img;
  ASSERT_TRUE(img.LoadImage(FixturePath("jpeg/grey_40x24.jpg").c_str()));
  ASSERT_EQ(img.GetBitsPerPixel(), 24);
  EXPECT_EQ(img.GetWidth(), 40);
  EXPECT_EQ(img.GetHeight(), 24);
  EXPECT_TRUE(img.AreRowsPadded());
  const DWORD row = SECImage::PaddedRowBytes(24, 40);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x) {
      const BYTE* p = img.GetBits() + (size_t)y * row + 3 * x;
      ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << "," << y;
    }
  // Bottom-up rows: the gradient runs white at the top to black at the bottom.
  EXPECT_GT(img.GetBits()[(size_t)23 * row], 200);
  EXPECT_LT(img.GetBits()[0], 50);
}

TEST(ImageJpeg, PaletteDisplayGetsTwoHundredFiftySixColours) {
  SECJpeg img;
  img.m_nScreenColors = 256;  // as constructed on an 8-bit display
  img.m_nQuantize = 1;
  ASSERT_TRUE(img.LoadImage(FixturePath("jpeg/colour_48x32.jpg").c_str()));
  EXPECT_EQ(img.GetBitsPerPixel(), 8);
  EXPECT_EQ(img.GetColorCount(), 256);
  ASSERT_TRUE(img.GetPalette() != NULL);
  const BYTE topLeft = img.GetBits()[(size_t)31 * SECImage::PaddedRowBytes(8, 48)];
  const RGBQUAD& c = img.GetColorTable()[topLeft];
  EXPECT_GT(c.rgbRed, 180);  // red at the top
  EXPECT_LT(c.rgbBlue, 80);
}

TEST(ImageJpeg, ColourRowsAreBlueGreenRed) {
  SECJpeg img;
  ASSERT_TRUE(img.LoadImage(FixturePath("jpeg/colour_48x32.jpg").c_str()));
  const DWORD row = SECImage::PaddedRowBytes(24, 48);
  const BYTE* top = img.GetBits() + (size_t)31 * row;  // red at the top
  EXPECT_GT(top[2], 200);
  EXPECT_LT(top[0], 60);
  const BYTE* bottom = img.GetBits();  // blue at the bottom
  EXPECT_GT(bottom[0], 200);
  EXPECT_LT(bottom[2], 60);
}

TEST(ImageJpeg, SavedPictureReloadsAtItsSize) {
  SECDib dib;
  ASSERT_TRUE(dib.LoadImage(FixturePath("bmp/eight_bit_7x5.bmp").c_str()));
  SECJpeg img;
  ASSERT_TRUE(img.LoadImage(FixturePath("jpeg/colour_48x32.jpg").c_str()));
  CMemFile f;
  ASSERT_TRUE(img.SaveImage(&f));
  f.SeekToBegin();
  SECJpeg back;
  ASSERT_TRUE(back.LoadImage(&f));
  EXPECT_EQ(back.GetWidth(), 48);
  EXPECT_EQ(back.GetHeight(), 32);
  const std::vector<BYTE> a = Bits(img), b = Bits(back);
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs((int)a[i] - (int)b[i]));
  EXPECT_LT(worst, 48) << "quality 75 is lossy, but not that lossy";
}

TEST(ImageJpeg, PalettePicturesSaveThroughTheirColourTable) {
  // An 8-bit picture reaches a JPEG image through the archive form.
  SECDib dib;
  ASSERT_TRUE(dib.LoadImage(FixturePath("bmp/rgb24_5x4.bmp").c_str()));
  SECDib pal;
  ASSERT_TRUE(pal.LoadImage(FixturePath("bmp/eight_bit_7x5.bmp").c_str()));
  CMemFile f;
  {
    CArchive ar(&f, CArchive::store);
    pal.Serialize(ar);
    ar.Close();
  }
  f.SeekToBegin();
  SECJpeg img;
  {
    CArchive ar(&f, CArchive::load);
    img.Serialize(ar);
  }
  ASSERT_EQ(img.GetBitsPerPixel(), 8);
  CMemFile out;
  ASSERT_TRUE(img.SaveImage(&out));
  EXPECT_EQ(img.GetBitsPerPixel(), 8);  // saving leaves the picture as it was
  out.SeekToBegin();
  SECJpeg back;
  ASSERT_TRUE(back.LoadImage(&out));
  EXPECT_EQ(back.GetBitsPerPixel(), 24);
  EXPECT_EQ(back.GetWidth(), 7);
  EXPECT_EQ(back.GetHeight(), 5);
}

TEST(ImageJpeg, RefusedFilesKeepThePreviousPicture) {
  const char* hostile[] = {"jpeg/hostile_truncated.jpg", "jpeg/hostile_65535x65535.jpg",
                           "jpeg/hostile_10000x10000.jpg", "jpeg/hostile_broken_huffman.jpg",
                           "bmp/rgb24_5x4.bmp"};
  SECJpeg img;
  ASSERT_TRUE(img.LoadImage(FixturePath("jpeg/grey_40x24.jpg").c_str()));
  const std::vector<BYTE> before = Bits(img);
  for (const char* f : hostile) {
    EXPECT_FALSE(img.LoadImage(FixturePath(f).c_str())) << f;
    ASSERT_EQ(img.GetWidth(), 40) << f;
    EXPECT_EQ(Bits(img), before) << f;
  }
}

TEST(ImageJpeg, FailedSaveLeavesRowsAsTheyWere) {
  SECDib dib;
  ASSERT_TRUE(dib.LoadImage(FixturePath("bmp/one_bit_9x3.bmp").c_str()));
  SECJpeg img;
  ASSERT_TRUE(img.LoadImage(FixturePath("jpeg/colour_48x32.jpg").c_str()));
  const std::vector<BYTE> before = Bits(img);
  FullFile f(100);
  EXPECT_FALSE(img.SaveImage(&f));
  EXPECT_TRUE(img.AreRowsPadded());
  EXPECT_EQ(Bits(img), before);
}
