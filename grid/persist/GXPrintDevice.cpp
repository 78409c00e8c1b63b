/*
 * Stores a print device as a version word and two byte blocks, each preceded by its length, and
 * reads them back in the same order.
 */
#include "GXPrintDevice.h"

IMPLEMENT_SERIAL(CGXPrintDevice, CObject, 1)

namespace {
void StoreBlock(CArchive& ar, const std::vector<BYTE>& block) {
  ar << (DWORD)block.size();
  if (!block.empty()) ar.Write(block.data(), (UINT)block.size());
}

void LoadBlock(CArchive& ar, std::vector<BYTE>& block) {
  DWORD n = 0;
  ar >> n;
  // Checked before the resize, so a damaged length cannot demand a huge buffer.
  if (n > GX_MAX_PRINTER_BLOCK) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  block.resize(n);
  if (n != 0 && ar.Read(block.data(), n) != n) {
    // A block cut short is not kept.
    block.clear();
    AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  }
}
}  // namespace

void CGXPrintDevice::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (WORD)1;
    StoreBlock(ar, m_devNames);
    StoreBlock(ar, m_devMode);
    return;
  }
  WORD w = 0;
  ar >> w;
  if (w != 1) AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
  LoadBlock(ar, m_devNames);
  LoadBlock(ar, m_devMode);
}
