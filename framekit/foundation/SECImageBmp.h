// SECImageBmp.h - the BMP layout shared by SECDib's file form and every image's archive
// form (inside the foundation only).
#pragma once

#include "SECImage.h"

namespace talvoro {
namespace foundation {

// Bytes in and out of a file or an archive. Read answers fewer bytes at the end; Write
// raises the medium's exception on failure.
class SECImageIo {
public:
  virtual ~SECImageIo() {}
  virtual UINT Read(void* p, UINT n) = 0;
  virtual void Write(const void* p, UINT n) = 0;
  // Skips n bytes; FALSE when fewer were there.
  virtual BOOL Skip(ULONGLONG n);
};

class SECBmpFileIo : public SECImageIo {
public:
  explicit SECBmpFileIo(CFile* pFile) : m_pFile(pFile) {}
  UINT Read(void* p, UINT n) override { return m_pFile->Read(p, n); }
  void Write(const void* p, UINT n) override { m_pFile->Write(p, n); }
  BOOL Skip(ULONGLONG n) override;

private:
  CFile* m_pFile;
};

class SECBmpArchiveIo : public SECImageIo {
public:
  explicit SECBmpArchiveIo(CArchive& ar) : m_ar(ar) {}
  UINT Read(void* p, UINT n) override { return m_ar.Read(p, n); }
  void Write(const void* p, UINT n) override { m_ar.Write(p, n); }

private:
  CArchive& m_ar;
};

// Reads a BMP picture into an empty image; nAvailable is the number of bytes the medium
// holds from the current position ((ULONGLONG)-1 when unknown). FALSE refuses the picture.
BOOL SECReadBmp(SECImage& image, SECImageIo& io, ULONGLONG nAvailable);
// Writes the image (rows padded) as a BMP picture.
BOOL SECWriteBmp(SECImage& image, SECImageIo& io);

}  // namespace foundation
}  // namespace talvoro
