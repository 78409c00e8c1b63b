// SECJpeg.cpp - JPEG files: 24-bit pictures (8-bit with 256 colours on a palette display),
// greyscale expanded to grey triples; saved baseline at quality 75.
#include "SECImage.h"
#include "SECJpegCodec.h"

#include <cstring>

namespace talvoro {
namespace foundation {

// Connects the image class to the JPEG codec through plain callbacks, each given its object as a
// ctx pointer. On load the codec calls Begin once with the size, then Row from the top row down,
// and last Map if the picture was quantised; the loader writes straight into the image's header,
// bits and palette. On save the codec asks RowFeeder for one row at a time, converted to blue,
// green, red from whatever depth the image has. Both directions turn the row order round, because
// the bitmap keeps its bottom row first.
IMPLEMENT_SERIAL(SECJpeg, SECImage, 1)

namespace {

const int kJpegQuality = 75;

size_t ReadFile(void* ctx, unsigned char* buf, size_t n) {
  try {
    // At the end of the file Read answers 0, which is also the codec's sign for the end.
    return static_cast<CFile*>(ctx)->Read(buf, (UINT)n);
  } catch (CException* e) {
    e->Delete();  // the codec must not be unwound by an exception
    return (size_t)-1;
  }
}

bool WriteFile(void* ctx, const unsigned char* buf, size_t n) {
  try {
    static_cast<CFile*>(ctx)->Write(buf, (UINT)n);
    return true;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
}

}  // namespace

// Fills an image from the decoder's rows.
class SECJpegLoader {
public:
  explicit SECJpegLoader(SECJpeg& img) : m_img(img) {}

  static bool Begin(void* ctx, unsigned w, unsigned h, int components, bool quantised) {
    return static_cast<SECJpegLoader*>(ctx)->DoBegin(w, h, components, quantised);
  }
  static void Row(void* ctx, unsigned y, const unsigned char* p) { static_cast<SECJpegLoader*>(ctx)->DoRow(y, p); }
  static void Map(void* ctx, int n, const unsigned char* const* map, int rows) {
    SECJpeg& img = static_cast<SECJpegLoader*>(ctx)->m_img;
    // The palette comes after the pixels, which hold only indexes until then; the second bound
    // keeps a larger map from writing past the entries set up in DoBegin.
    for (int i = 0; i < n && i < img.m_nColors; ++i) {
      img.m_lpRGB[i].rgbBlue = map[0][i];
      // A one-row map is grey, so row 0 then serves all three colours.
      img.m_lpRGB[i].rgbGreen = map[rows == 3 ? 1 : 0][i];
      img.m_lpRGB[i].rgbRed = map[rows == 3 ? 2 : 0][i];
    }
  }

private:
  bool DoBegin(unsigned w, unsigned h, int components, bool quantised) {
    m_components = components;
    m_img.m_nBitsPerPixel = quantised ? 8 : 24;
    m_img.m_nColors = (WORD)(quantised ? 256 : 0);
    m_img.m_dwWidth = w, m_img.m_dwHeight = h;
    // Counts pixels, not bytes, rounded up to a multiple of four: 5 gives 8. The byte length of a
    // stored row is m_row.
    m_img.m_dwPadWidth = (w + 3) & ~3u;
    m_row = SECImage::PaddedRowBytes(m_img.m_nBitsPerPixel, w);
    if (!m_img.AllocHeader(m_img.m_nColors)) return false;
    BITMAPINFOHEADER* hdr = m_img.GetHeader();
    hdr->biSize = sizeof(BITMAPINFOHEADER);
    hdr->biWidth = (LONG)w;
    hdr->biHeight = (LONG)h;
    hdr->biPlanes = 1;
    hdr->biBitCount = (WORD)m_img.m_nBitsPerPixel;
    hdr->biSizeImage = m_row * h;
    m_img.m_nBitsSize = (SIZE_T)m_row * h;
    m_img.m_lpSrcBits = SECImage::AllocBlock(m_img.m_nBitsSize);
    m_img.m_bRowsPadded = TRUE;
    m_img.m_dwDecodedBytes = 0;
    // A false answer makes the codec give up before it reads any row.
    return m_img.m_lpSrcBits != NULL;
  }

  // Begin must have succeeded first, since the target address rests on its height, row size and
  // block. In a picture 100 rows high, row 0 goes to stored row 99.
  void DoRow(unsigned y, const unsigned char* p) {
    // The codec delivers rows from the top; the DIB keeps them from the bottom.
    BYTE* dst = m_img.m_lpSrcBits + (SIZE_T)(m_img.m_dwHeight - 1 - y) * m_row;
    const DWORD w = m_img.m_dwWidth;
    // An unquantised grey picture arrives as one byte per pixel, so a value of 200 is stored as
    // 200, 200, 200.
    if (m_img.m_nBitsPerPixel == 24 && m_components == 1) {
      for (DWORD x = 0; x < w; ++x) dst[3 * x] = dst[3 * x + 1] = dst[3 * x + 2] = p[x];
    } else {
      // Copies 3 bytes per pixel, or 1 for palette indexes; the padding at the end of the row is
      // not written.
      std::memcpy(dst, p, (SIZE_T)w * (m_img.m_nBitsPerPixel / 8));
    }
    // Counts padded bytes, so after the last row the total equals m_nBitsSize.
    m_img.m_dwDecodedBytes += m_row;
  }

  SECJpeg& m_img;
  int m_components = 3;
  DWORD m_row = 0;
};

namespace {

// Gives the encoder each row from the top as blue, green, red bytes.
struct RowFeeder {
  const SECImage* img;
  DWORD nRow;

  static void Fill(void* ctx, unsigned y, unsigned char* out) {
    const RowFeeder& f = *static_cast<RowFeeder*>(ctx);
    const SECImage& img = *f.img;
    const BYTE* row = img.GetBits() + (SIZE_T)(img.GetHeight() - 1 - y) * f.nRow;
    const int n = img.GetBitsPerPixel();
    const RGBQUAD* pal = img.GetColorTable();
    for (int x = 0; x < img.GetWidth(); ++x, out += 3) {
      if (n <= 8) {
        // In 4-bit rows the even pixel is the high half: byte 0x3A gives 3, then 10. In 1-bit rows
        // the leftmost pixel is the top bit.
        DWORD i = n == 8 ? row[x] : n == 4 ? ((x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4)
                                           : (row[x / 8] >> (7 - (x & 7))) & 1;
        // An index beyond the palette falls back to entry 0 instead of reading past the table.
        if (i >= (DWORD)img.GetColorCount()) i = 0;
        out[0] = pal[i].rgbBlue, out[1] = pal[i].rgbGreen, out[2] = pal[i].rgbRed;
      } else if (n == 16) {
        const WORD v = (WORD)(row[2 * x] | (row[2 * x + 1] << 8));  // 5-5-5
        // Each 5-bit part is shifted up to 8 bits, so the largest value, 31, becomes 248.
        out[0] = (BYTE)((v & 0x1F) << 3), out[1] = (BYTE)(((v >> 5) & 0x1F) << 3);
        out[2] = (BYTE)(((v >> 10) & 0x1F) << 3);
      } else {
        // At 32 bits the step is 4 bytes and the fourth is dropped.
        std::memcpy(out, row + (SIZE_T)x * (n / 8), 3);
      }
    }
  }
};

}  // namespace

SECJpeg::SECJpeg() : m_nQuantize(0), m_nSmoothing(0), m_nQuality(kJpegQuality), m_nReserved(), m_dwDecodedBytes(0) {
  if (m_nScreenColors != 0) m_nQuantize = 1;
}

BOOL SECJpeg::DoLoadImage(CFile* pFile) {
  SECJpegLoader loader(*this);
  SECJpegSource src = {pFile, ReadFile};
  SECJpegDecodeTarget target = {&loader, SECJpegLoader::Begin, SECJpegLoader::Row, SECJpegLoader::Map};
  // Colours are reduced only if the display has a palette and m_nQuantize is still 1.
  return SECJpegDecode(src, target, m_nScreenColors != 0 && m_nQuantize == 1, SEC_IMAGE_MAX_PIXELS);
}

BOOL SECJpeg::DoSaveImage(CFile* pFile) {
  // The picture is read in place, so a failed save leaves its rows exactly as they were.
  if (m_lpSrcBits == NULL || !PadRows()) return FALSE;
  // The row size is the padded one, which holds only because PadRows succeeded just before.
  RowFeeder feeder = {this, PaddedRowBytes(m_nBitsPerPixel, m_dwWidth)};
  SECJpegSink sink = {pFile, WriteFile};
  SECJpegEncodeSource src = {&feeder, RowFeeder::Fill};
  return SECJpegEncode(sink, src, m_dwWidth, m_dwHeight, kJpegQuality);
}

}  // namespace foundation
}  // namespace talvoro
