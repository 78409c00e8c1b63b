// SECDib.cpp - Windows bitmap files: the reader checks every field it relies on before it
// allocates, the writer sizes the file from the image itself.
#include "SECImageBmp.h"

namespace talvoro {
namespace foundation {

// Reads and writes uncompressed Windows bitmaps through an abstract byte stream, so files and
// archives share one reader and one writer. SECDib only wraps its CFile and passes itself as the
// image to fill or store. The reader moves strictly forwards: file header, info header, colour
// table, gap, bits. A refusal can leave the image half filled, so the caller has to hold the
// former picture and put it back.
IMPLEMENT_SERIAL(SECDib, SECImage, 1)

namespace {

const WORD kBmpMagic = 0x4D42;  // "BM"
const DWORD kFileHeaderSize = 14;
const DWORD kInfoHeaderSize = 40;

#pragma pack(push, 2)
// Default alignment would insert two bytes after bfType and make the struct 16 bytes, so two-byte
// packing is needed to match the file.
struct BmpFileHeader {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1, bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BmpFileHeader) == kFileHeaderSize, "file header layout");

bool SupportedDepth(int n) { return n == 1 || n == 4 || n == 8 || n == 16 || n == 24 || n == 32; }

// Colour-table entries stored in the file before the bits.
DWORD StoredTableEntries(const BITMAPINFOHEADER& h) {
  const int nColors = SECImage::ColorsForDepth(h.biBitCount);
  // A biClrUsed of 0 stands for the full table: 256 entries at 8 bits, none at 24 bits.
  return h.biClrUsed ? h.biClrUsed : (DWORD)nColors;
}

// The header checks of a picture the reader can hold; the bits are checked afterwards.
bool HeaderAcceptable(const BmpFileHeader& fh, const BITMAPINFOHEADER& h) {
  if (h.biSize != kInfoHeaderSize || h.biCompression != BI_RGB || !SupportedDepth(h.biBitCount)) return false;
  // A negative height marks a top-down bitmap, which is refused, so loaded rows run bottom-up.
  if (h.biWidth <= 0 || h.biHeight <= 0) return false;
  if ((unsigned long long)h.biWidth * (unsigned long long)h.biHeight > SEC_IMAGE_MAX_PIXELS) return false;
  const int nColors = SECImage::ColorsForDepth(h.biBitCount);
  const DWORD nLimit = nColors ? (DWORD)nColors : 256;
  // This bound keeps the stored table within the block the reader allocates, and the
  // multiplication by 4 below cannot overflow.
  if (h.biClrUsed > nLimit) return false;
  return fh.bfOffBits >= kFileHeaderSize + kInfoHeaderSize + 4 * StoredTableEntries(h);
}

}  // namespace

BOOL SECImageIo::Skip(ULONGLONG n) {
  BYTE buf[4096];
  while (n > 0) {
    const UINT nChunk = n < sizeof(buf) ? (UINT)n : (UINT)sizeof(buf);
    if (Read(buf, nChunk) != nChunk) return FALSE;
    n -= nChunk;
  }
  return TRUE;
}

BOOL SECBmpFileIo::Skip(ULONGLONG n) {
  const ULONGLONG nPos = m_pFile->GetPosition();
  // Checked first because seeking past the end of a CFile is not an error in itself.
  if (nPos + n > m_pFile->GetLength()) return FALSE;
  m_pFile->Seek((LONGLONG)(nPos + n), CFile::begin);
  return TRUE;
}

BOOL SECReadBmp(SECImage& img, SECImageIo& io, ULONGLONG nAvailable) {
  BmpFileHeader fh;
  BITMAPINFOHEADER h;
  if (io.Read(&fh, sizeof(fh)) != sizeof(fh) || fh.bfType != kBmpMagic) return FALSE;
  if (io.Read(&h, sizeof(h)) != sizeof(h) || !HeaderAcceptable(fh, h)) return FALSE;
  const DWORD nTable = StoredTableEntries(h);
  const DWORD nRow = SECImage::PaddedRowBytes(h.biBitCount, (DWORD)h.biWidth);
  const ULONGLONG nBits = (ULONGLONG)nRow * (ULONGLONG)h.biHeight;
  // An argument of -1 means the length is unknown. Testing bfOffBits first keeps the unsigned
  // subtraction from wrapping.
  if (nAvailable != (ULONGLONG)-1 && (nAvailable < fh.bfOffBits || nAvailable - fh.bfOffBits < nBits))
    return FALSE;  // the bits would run past the end of the file

  const int nColors = SECImage::ColorsForDepth(h.biBitCount);
  // Sized for the full table of the depth, so an 8-bit picture that stores 16 entries leaves the
  // other 240 zero.
  if (!img.AllocHeader(nColors)) return FALSE;
  BITMAPINFOHEADER* pHeader = img.GetHeader();
  *pHeader = h;
  if (nColors == 0) {
    // A deeper picture's optional table is not kept, so a saved copy must not announce it.
    pHeader->biClrUsed = 0;
    if (!io.Skip(4ull * nTable)) return FALSE;
  } else if (io.Read(img.m_lpRGB, 4 * nTable) != 4 * nTable) {
    return FALSE;
  }
  // HeaderAcceptable guarantees that this difference is not negative.
  if (!io.Skip(fh.bfOffBits - (kFileHeaderSize + kInfoHeaderSize + 4 * nTable))) return FALSE;

  img.m_lpSrcBits = SECImage::AllocBlock((SIZE_T)nBits);
  if (img.m_lpSrcBits == NULL) return FALSE;
  img.m_nBitsSize = (SIZE_T)nBits;
  if (io.Read(img.m_lpSrcBits, (UINT)nBits) != (UINT)nBits) return FALSE;
  img.m_bRowsPadded = TRUE;
  img.m_dwWidth = (DWORD)h.biWidth;
  img.m_dwHeight = (DWORD)h.biHeight;
  img.m_dwPadWidth = (img.m_dwWidth + 3) & ~3u;
  img.m_nBitsPerPixel = h.biBitCount;
  img.m_nColors = (WORD)nColors;
  return TRUE;
}

BOOL SECWriteBmp(SECImage& img, SECImageIo& io) {
  if (img.m_lpSrcBits == NULL || img.m_lpBMI == NULL || !img.PadRows()) return FALSE;
  const DWORD nColors = (DWORD)SECImage::ColorsForDepth(img.m_nBitsPerPixel);
  const DWORD nBits = SECImage::PaddedRowBytes(img.m_nBitsPerPixel, img.m_dwWidth) * img.m_dwHeight;
  BmpFileHeader fh = {};
  fh.bfType = kBmpMagic;
  // The full table is written even when biClrUsed is smaller. At 8 bits the offset is 14 + 40 +
  // 1024 = 1078; with biClrUsed 16 the reader takes 64 table bytes and skips 960.
  fh.bfOffBits = kFileHeaderSize + kInfoHeaderSize + 4 * nColors;
  fh.bfSize = fh.bfOffBits + nBits;
  BITMAPINFOHEADER h = *img.GetHeader();
  h.biSize = kInfoHeaderSize;
  h.biWidth = (LONG)img.m_dwWidth;
  h.biHeight = (LONG)img.m_dwHeight;
  h.biBitCount = (WORD)img.m_nBitsPerPixel;
  h.biCompression = BI_RGB;
  h.biSizeImage = nBits;  // what follows, whatever a loaded header claimed
  if (h.biClrUsed > nColors) h.biClrUsed = 0;
  io.Write(&fh, sizeof(fh));
  io.Write(&h, sizeof(h));
  if (nColors) io.Write(img.m_lpRGB, 4 * nColors);
  io.Write(img.m_lpSrcBits, nBits);
  return TRUE;
}

BOOL SECDib::DoLoadImage(CFile* pFile) {
  const ULONGLONG nPos = pFile->GetPosition(), nLength = pFile->GetLength();
  SECBmpFileIo io(pFile);
  // Counted from the current position, as bfOffBits is, so a bitmap may start inside a larger
  // file.
  return SECReadBmp(*this, io, nLength > nPos ? nLength - nPos : 0);
}

BOOL SECDib::DoSaveImage(CFile* pFile) {
  SECBmpFileIo io(pFile);
  return SECWriteBmp(*this, io);
}

}  // namespace foundation
}  // namespace talvoro
