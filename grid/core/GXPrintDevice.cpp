#include "GXPrintDevice.h"

#include <commdlg.h>  // DEVNAMES, PrintDlg

IMPLEMENT_SERIAL(CGXPrintDevice, CObject, 1)

namespace {
void StoreBlock(CArchive& ar, const std::vector<BYTE>& block) {
  ar << (DWORD)block.size();
  if (!block.empty()) ar.Write(block.data(), (UINT)block.size());
}

void LoadBlock(CArchive& ar, std::vector<BYTE>& block) {
  DWORD n = 0;
  ar >> n;
  if (n > GX_MAX_PRINTER_BLOCK) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  block.resize(n);
  if (n != 0 && ar.Read(block.data(), n) != n) {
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

// ---------------------------------------------------------------------------------------
// Blocks and the printer DC

namespace {
std::vector<BYTE> CopyGlobal(HGLOBAL h) {
  std::vector<BYTE> v;
  if (h == NULL) return v;
  const SIZE_T n = ::GlobalSize(h);
  const void* p = ::GlobalLock(h);
  if (p != NULL && n != 0) v.assign((const BYTE*)p, (const BYTE*)p + n);
  if (p != NULL) ::GlobalUnlock(h);
  return v;
}

HGLOBAL MakeGlobal(const std::vector<BYTE>& v) {
  if (v.empty()) return NULL;
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, v.size());
  if (h == NULL) AfxThrowMemoryException();
  memcpy(::GlobalLock(h), v.data(), v.size());
  ::GlobalUnlock(h);
  return h;
}

BOOL SameBlock(const std::vector<BYTE>& v, const BYTE* p, DWORD n) {
  return v.size() == n && (n == 0 || memcmp(v.data(), p, n) == 0);
}

// The names a DEVNAMES block gives at its offsets, or empty when an offset lies outside it.
CString DevNamesText(const std::vector<BYTE>& v, size_t nOffsetField) {
  if (v.size() < sizeof(DEVNAMES)) return CString();
  const WORD* pw = reinterpret_cast<const WORD*>(v.data());
  const size_t off = pw[nOffsetField];
  if (off >= v.size()) return CString();
  const char* p = reinterpret_cast<const char*>(v.data()) + off;
  return CString(p, (int)strnlen(p, v.size() - off));
}

HDC CreateDCFromBlocks(const std::vector<BYTE>& devNames, const std::vector<BYTE>& devMode) {
  CString sDriver = DevNamesText(devNames, 0), sDevice = DevNamesText(devNames, 1), sOutput = DevNamesText(devNames, 2);
  if (sDevice.IsEmpty()) return NULL;
  const DEVMODEA* pMode = devMode.size() >= offsetof(DEVMODEA, dmFields) + sizeof(DWORD)
                              ? reinterpret_cast<const DEVMODEA*>(devMode.data()) : NULL;
  if (pMode != NULL && (size_t)pMode->dmSize + pMode->dmDriverExtra > devMode.size()) pMode = NULL;
  return ::CreateDCA(sDriver.IsEmpty() ? NULL : (LPCSTR)sDriver, sDevice, sOutput.IsEmpty() ? NULL : (LPCSTR)sOutput, pMode);
}
}  // namespace

CGXPrintDevice& CGXPrintDevice::operator=(const CGXPrintDevice& other) {
  if (&other != this)
    SetDeviceInfo(other.m_devNames.data(), (DWORD)other.m_devNames.size(), other.m_devMode.data(),
                  (DWORD)other.m_devMode.size());
  return *this;
}

void CGXPrintDevice::ResetPrintDC() {
  if (m_hPrintDC != NULL) ::DeleteDC(m_hPrintDC);
  m_hPrintDC = NULL;
}

void CGXPrintDevice::DestroyDeviceHandles() {
  ResetPrintDC();
  m_devNames.clear();
  m_devMode.clear();
}

void CGXPrintDevice::SetDeviceInfo(const BYTE* pDevNames, DWORD nDevNames, const BYTE* pDevMode, DWORD nDevMode) {
  // Copies first: the source may be this device's own blocks.
  std::vector<BYTE> names(pDevNames, pDevNames + (pDevNames != NULL ? nDevNames : 0));
  std::vector<BYTE> mode(pDevMode, pDevMode + (pDevMode != NULL ? nDevMode : 0));
  DestroyDeviceHandles();
  m_devNames.swap(names);
  m_devMode.swap(mode);
}

void CGXPrintDevice::SetDeviceHandles(HGLOBAL hDevNames, HGLOBAL hDevMode) {
  std::vector<BYTE> names = CopyGlobal(hDevNames), mode = CopyGlobal(hDevMode);
  SetDeviceInfo(names.data(), (DWORD)names.size(), mode.data(), (DWORD)mode.size());
}

void CGXPrintDevice::GetDeviceHandles(HGLOBAL& hDevNames, HGLOBAL& hDevMode) const {
  hDevNames = hDevMode = NULL;
  if (m_devNames.empty()) return;
  hDevNames = MakeGlobal(m_devNames);
  hDevMode = MakeGlobal(m_devMode);
}

BOOL CGXPrintDevice::CompareDeviceInfo(const BYTE* pDevNames, DWORD nDevNames, const BYTE* pDevMode,
                                       DWORD nDevMode) const {
  return SameBlock(m_devNames, pDevNames, nDevNames) && SameBlock(m_devMode, pDevMode, nDevMode);
}

BOOL CGXPrintDevice::CompareDeviceHandles(HGLOBAL hDevNames, HGLOBAL hDevMode) const {
  std::vector<BYTE> names = CopyGlobal(hDevNames), mode = CopyGlobal(hDevMode);
  return CompareDeviceInfo(names.data(), (DWORD)names.size(), mode.data(), (DWORD)mode.size());
}

BOOL CGXPrintDevice::CreateDefaultDevice() {
  PRINTDLGA pd;
  memset(&pd, 0, sizeof(pd));
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_RETURNDEFAULT | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;
  if (!::PrintDlgA(&pd) || pd.hDevNames == NULL) {
    if (pd.hDevNames != NULL) ::GlobalFree(pd.hDevNames);
    if (pd.hDevMode != NULL) ::GlobalFree(pd.hDevMode);
    return FALSE;
  }
  if (pd.hDevMode != NULL) {
    auto* pMode = static_cast<DEVMODEA*>(::GlobalLock(pd.hDevMode));
    if (pMode != NULL) {
      pMode->dmTTOption = DMTT_BITMAP;  // TrueType fonts print as graphics
      ::GlobalUnlock(pd.hDevMode);
    }
  }
  SetDeviceHandles(pd.hDevNames, pd.hDevMode);
  ::GlobalFree(pd.hDevNames);
  if (pd.hDevMode != NULL) ::GlobalFree(pd.hDevMode);
  return TRUE;
}

void CGXPrintDevice::NeedDeviceHandles() {
  if (m_devNames.empty()) CreateDefaultDevice();
}

HDC CGXPrintDevice::GetPrintDC() {
  if (m_hPrintDC != NULL) return m_hPrintDC;
  NeedDeviceHandles();
  m_hPrintDC = CreateDCFromBlocks(m_devNames, m_devMode);
  if (m_hPrintDC == NULL && !m_devNames.empty()) {
    // The stored printer is gone or its blocks are unusable: the default printer prints.
    TRACE("grid: the stored printer cannot be opened; using the default printer\n");
    if (CreateDefaultDevice()) m_hPrintDC = CreateDCFromBlocks(m_devNames, m_devMode);
  }
  return m_hPrintDC;
}
