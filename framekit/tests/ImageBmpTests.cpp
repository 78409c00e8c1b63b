// BMP images: row sizes, the written layout, round trips at every written depth, refused
// files that keep the previous picture, cropping and the archive form.
#include <gtest/gtest.h>

#include "FrameKitTestUtil.h"
#include "SECImage.h"

#include <cstring>
#include <memory>
#include <vector>

using namespace talvoro::foundation;

namespace {

// Runs the image classes over fixture files and in-memory copies of them. A typical test loads a
// picture, changes or saves it, and compares pixels or bytes. Saved turns an image into BMP bytes
// and LoadBytes reads such bytes back, so together they make a round trip without touching the
// disk. PixelAt decodes the raw bits itself, which keeps the expected values independent of the
// library's drawing code.
std::vector<BYTE> Saved(SECImage& img) {
  CMemFile f;
  EXPECT_TRUE(img.SaveImage(&f));
  const ULONGLONG n = f.GetLength();
  // Detach hands over the file's malloc block, so it is freed below. The length is read first
  // because the file is empty afterwards.
  BYTE* p = f.Detach();
  std::vector<BYTE> out(p, p + n);
  free(p);
  return out;
}

BOOL LoadBytes(SECImage& img, const std::vector<BYTE>& bytes) {
  // The memory file only borrows the vector's bytes: it neither frees nor grows them.
  CMemFile f(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
  return img.LoadImage(&f);
}

DWORD Dword(const std::vector<BYTE>& b, size_t at) {
  DWORD v;
  // Copied bytewise because header fields may be unaligned, such as the file size at offset 2.
  std::memcpy(&v, &b[at], 4);
  return v;
}

// Pixel value at (x, y) from the top of a loaded image (index, or 0x00RRGGBB at 24 bits).
DWORD PixelAt(const SECImage& img, int x, int y) {
  const DWORD row = SECImage::PaddedRowBytes(img.GetBitsPerPixel(), img.GetWidth());
  // Rows are stored bottom-up: in an image 5 rows high, y = 0 is row 4 in memory. The step assumes
  // padded rows, so this must not be used after PackRows.
  const BYTE* r = img.GetBits() + (size_t)(img.GetHeight() - 1 - y) * row;
  switch (img.GetBitsPerPixel()) {
    // The leftmost pixel is the highest bit: x = 8 is bit 7 of the second byte.
    case 1: return (r[x / 8] >> (7 - x % 8)) & 1;
    // Two pixels share a byte, the even one in the high half.
    case 4: return (x & 1) ? r[x / 2] & 0x0F : r[x / 2] >> 4;
    case 8: return r[x];
    default: return r[3 * x] | (r[3 * x + 1] << 8) | (r[3 * x + 2] << 16);
  }
}

}  // namespace

TEST(ImageBmp, RowSizesOfANinePixelOneBitRow) {
  EXPECT_EQ(SECImage::PackedRowBytes(1, 9), 2u);
  EXPECT_EQ(SECImage::PaddedRowBytes(1, 9), 4u);
  // 5 pixels of 3 bytes make 15, rounded up to a multiple of 4.
  EXPECT_EQ(SECImage::PaddedRowBytes(24, 5), 16u);
  EXPECT_EQ(SECImage::PaddedRowBytes(4, 9), 8u);
}

TEST(ImageBmp, PadAndPackMoveRowsAfterTheFirst) {
  SECDib img;
  ASSERT_TRUE(img.LoadImage(FixturePath("bmp/one_bit_9x3.bmp").c_str()));
  std::vector<BYTE> padded(img.GetBits(), img.GetBits() + 12);
  ASSERT_TRUE(img.PackRows());
  EXPECT_FALSE(img.AreRowsPadded());
  // Packed rows lie 2 bytes apart instead of 4, so row 2 moves from offset 8 to offset 4.
  for (int r = 0; r < 3; ++r) EXPECT_EQ(0, std::memcmp(img.GetBits() + 2 * r, &padded[4 * r], 2)) << r;
  ASSERT_TRUE(img.PadRows());
  // Only the two pixel bytes of each row are compared, not the padding.
  for (int r = 0; r < 3; ++r) EXPECT_EQ(0, std::memcmp(img.GetBits() + 4 * r, &padded[4 * r], 2)) << r;
}

TEST(ImageBmp, SavedFourBitHeaderCountsEveryRow) {
  SECDib img;
  ASSERT_TRUE(img.LoadImage(FixturePath("bmp/four_bit_9x2.bmp").c_str()));
  const std::vector<BYTE> b = Saved(img);
  ASSERT_EQ(b.size(), 134u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(Dword(b, 10), 118u);             // bfOffBits: 14 + 40 + 16 x 4
  EXPECT_EQ(Dword(b, 2), 134u);              // bfSize: 118 + 8 bytes x 2 rows
  EXPECT_EQ(Dword(b, 14 + 20), 16u);         // biSizeImage is what follows
}

TEST(ImageBmp, RoundTripsKeepEveryPixel) {
  const struct {
    const char* file;
    int bits, width, height;
  } cases[] = {{"bmp/one_bit_9x3.bmp", 1, 9, 3},
               {"bmp/four_bit_9x2.bmp", 4, 9, 2},
               {"bmp/eight_bit_7x5.bmp", 8, 7, 5},
               {"bmp/rgb24_5x4.bmp", 24, 5, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SECDib img;
    ASSERT_TRUE(img.LoadImage(FixturePath(c.file).c_str()));
    EXPECT_EQ(img.GetBitsPerPixel(), c.bits);
    EXPECT_EQ(img.GetWidth(), c.width);
    EXPECT_EQ(img.GetHeight(), c.height);
    // The fixtures' own pattern (make_fixtures.py).
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        // At 24 bits, red grows by 40 per column and green by 30 per row over a fixed blue of 200:
        // pixel 3, 1 is red 120, green 30. Pixel 6, 4 of the 8-bit file is 186 + 68 = 254.
        const DWORD want = c.bits == 24  ? (DWORD)(200 | (30 * y) << 8 | (40 * x) << 16)
                           : c.bits == 8 ? (DWORD)((x * 31 + y * 17) % 256)
                                         : (DWORD)((x + 2 * y) % (c.bits == 1 ? 2 : 16));
        ASSERT_EQ(PixelAt(img, x, y), want) << x << "," << y;
      }
    }
    SECDib back;
    ASSERT_TRUE(LoadBytes(back, Saved(img)));
    ASSERT_EQ(back.GetWidth(), c.width);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        ASSERT_EQ(PixelAt(back, x, y), PixelAt(img, x, y));
      }
    }
    // A 24-bit image has no colour table to compare; the others use 4 bytes per entry.
    if (c.bits <= 8) {
      EXPECT_EQ(0, std::memcmp(back.GetColorTable(), img.GetColorTable(), 4 * img.GetColorCount()));
    }
  }
}

TEST(ImageBmp, RefusedFilesKeepThePreviousPicture) {
  const char* hostile[] = {"bmp/hostile_v4_header.bmp",  "bmp/hostile_rle8.bmp",
                           "bmp/hostile_truncated.bmp",  "bmp/hostile_offbits40.bmp",
                           "bmp/hostile_clrused100000.bmp", "bmp/hostile_65536x65536.bmp",
                           "jpeg/colour_48x32.jpg"};  // not "BM"
  SECDib img;
  ASSERT_TRUE(img.LoadImage(FixturePath("bmp/eight_bit_7x5.bmp").c_str()));
  // Comparing saved bytes covers header, colour table and pixels at once. The same image goes
  // through the whole list, so damage from one refusal would show.
  const std::vector<BYTE> before = Saved(img);
  for (const char* f : hostile) {
    EXPECT_FALSE(img.LoadImage(FixturePath(f).c_str())) << f;
    EXPECT_EQ(Saved(img), before) << f;
  }
  EXPECT_FALSE(img.LoadImage(FixturePath("bmp/no_such_file.bmp").c_str()));
  EXPECT_EQ(img.GetWidth(), 7);
  EXPECT_EQ(img.m_openedFiles.GetCount(), 1) << "path loads reuse the image's one file object";
}

TEST(ImageBmp, PathSaveThrowsOnlyWhenTheImageMakesItsFileObject) {
  SECDib img;
  ASSERT_TRUE(img.LoadImage(FixturePath("bmp/rgb24_5x4.bmp").c_str()));
  const std::string strBad = FixturePath("no_such_folder/out.bmp");
  EXPECT_FALSE(img.SaveImage(strBad.c_str()));  // its own file object: FALSE
  SECDib fresh;
  CMemFile f;
  // Going through memory gives the second image a picture without a path load, so it has no file
  // object of its own yet.
  ASSERT_TRUE(img.SaveImage(&f));
  // Saving leaves the position at the end, so the file is rewound before loading.
  f.SeekToBegin();
  ASSERT_TRUE(fresh.LoadImage(&f));
  bool bThrown = false;
  try {
    fresh.SaveImage(strBad.c_str());  // no file object yet: the file exception reaches the caller
  } catch (CFileException* e) {
    bThrown = true;
    e->Delete();
  }
  EXPECT_TRUE(bThrown);
}

TEST(ImageBmp, CropClampsToTheImage) {
  SECDib img;
  ASSERT_TRUE(img.LoadImage(FixturePath("bmp/rgb24_5x4.bmp").c_str()));
  EXPECT_FALSE(img.Crop(10, 10, 3, 3));  // wholly outside: unchanged
  EXPECT_EQ(img.GetWidth(), 5);
  ASSERT_TRUE(img.Crop(3, -2, 100, 4));  // keeps x 3..4, y 0..1
  EXPECT_EQ(img.GetWidth(), 2);
  EXPECT_EQ(img.GetHeight(), 2);
  // This was pixel 3, 0, so red is 3 * 40 = 120. The next one was pixel 4, 1: red 160, green 30.
  EXPECT_EQ(PixelAt(img, 0, 0), (DWORD)(200 | 0 << 8 | 120 << 16));
  EXPECT_EQ(PixelAt(img, 1, 1), (DWORD)(200 | 30 << 8 | 160 << 16));
  SECDib back;
  // The crop changes the padded row from 16 bytes to 8, so reloading shows that header and rows
  // still agree.
  ASSERT_TRUE(LoadBytes(back, Saved(img)));
  EXPECT_EQ(back.GetHeader()->biWidth, 2);
}

TEST(ImageBmp, RowOperationsOnFourBits) {
  SECDib img;
  ASSERT_TRUE(img.LoadImage(FixturePath("bmp/four_bit_9x2.bmp").c_str()));
  // The width is odd, so pixels change halves as well as bytes: x goes to 8 - x.
  ASSERT_TRUE(img.MirrorHorizontal());
  EXPECT_EQ(PixelAt(img, 0, 0), 8u);  // was pixel 8 of row 0
  EXPECT_EQ(PixelAt(img, 8, 1), 2u);  // was pixel 0 of row 1
  // A clockwise turn takes old pixel x, y to 1 - y, x: the corner 8, 1 with value 2 lands at 0, 8.
  ASSERT_TRUE(img.Rotate90(TRUE));
  EXPECT_EQ(img.GetWidth(), 2);
  EXPECT_EQ(img.GetHeight(), 9);
  EXPECT_EQ(PixelAt(img, 1, 0), 8u);  // the old top-left goes to the top-right
  EXPECT_EQ(PixelAt(img, 0, 8), 2u);
  ASSERT_TRUE(img.FlipVertical());
  EXPECT_EQ(PixelAt(img, 0, 0), 2u);
}

TEST(ImageBmp, ArchiveHoldsTheBmpForm) {
  SECJpeg img;  // every image kind stores a BMP picture
  // The JPEG class refuses a BMP file here, yet below it reads the same picture from an archive.
  EXPECT_FALSE(img.LoadImage(FixturePath("bmp/eight_bit_7x5.bmp").c_str()));
  SECDib dib;
  ASSERT_TRUE(dib.LoadImage(FixturePath("bmp/eight_bit_7x5.bmp").c_str()));
  CMemFile f;
  {
    CArchive ar(&f, CArchive::store);
    dib.Serialize(ar);
    // Closing flushes the archive's buffer into the file, so it has to come before the rewind.
    ar.Close();
  }
  f.SeekToBegin();
  SECJpeg back;
  {
    CArchive ar(&f, CArchive::load);
    back.Serialize(ar);
  }
  EXPECT_EQ(back.GetWidth(), 7);
  EXPECT_EQ(back.GetBitsPerPixel(), 8);
  EXPECT_EQ(PixelAt(back, 6, 4), PixelAt(dib, 6, 4));
}

TEST(ImageFactory, KindsByExtensionThenByContents) {
  std::unique_ptr<SECImage> dib(LoadImageFile(FixturePath("bmp/rgb24_5x4.bmp").c_str()));
  ASSERT_TRUE(dib);
  EXPECT_TRUE(dib->IsKindOf(RUNTIME_CLASS(SECDib)));
  std::unique_ptr<SECImage> jpg(LoadImageFile(FixturePath("jpeg/colour_48x32.jpg").c_str()));
  ASSERT_TRUE(jpg);
  EXPECT_TRUE(jpg->IsKindOf(RUNTIME_CLASS(SECJpeg)));
  EXPECT_EQ(CreateImageOfKind(1), nullptr);  // ".gif" has no reader
  // A known extension does not help when the contents are refused: the result is NULL.
  EXPECT_EQ(LoadImageFile(FixturePath("bmp/hostile_rle8.bmp").c_str()), nullptr);
  // An extension without a reader: every kind is tried on the contents.
  char szDir[MAX_PATH], szPath[MAX_PATH];
  ::GetTempPathA(MAX_PATH, szDir);
  ::GetTempFileNameA(szDir, "fkt", 0, szPath);
  // GetTempFileName has already created a file under the bare name, so two files have to be
  // deleted later.
  const std::string strGif = std::string(szPath) + ".GIF";
  ASSERT_TRUE(::CopyFileA(FixturePath("bmp/four_bit_9x2.bmp").c_str(), strGif.c_str(), FALSE));
  // Both files are deleted before the result is checked, so a failed check below leaves nothing
  // behind.
  std::unique_ptr<SECImage> gif(LoadImageFile(strGif.c_str()));
  ::DeleteFileA(strGif.c_str());
  ::DeleteFileA(szPath);
  ASSERT_TRUE(gif);
  EXPECT_TRUE(gif->IsKindOf(RUNTIME_CLASS(SECDib)));
  EXPECT_EQ(gif->GetBitsPerPixel(), 4);
}
