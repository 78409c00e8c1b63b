/*
 * Holds the printer chosen for a grid as two byte blocks and turns them into a printer DC on
 * demand. The device's methods pass their work to the feature found through GetImp, and the
 * feature writes the results back into the device's public fields, while Serialize works on the
 * blocks directly. Blocks set by a caller or taken from a dialog enter through SetDeviceInfo,
 * which drops the old DC before swapping them in; GetPrintDC then builds and caches the next one.
 * Global handles become byte copies on the way in and fresh global blocks on the way out.
 */
#include "GXPrintDevice.h"

#include <afxext.h>
#include <afxdlgs.h>
#include <commdlg.h>  // DEVNAMES, PrintDlg

IMPLEMENT_SERIAL(CGXPrintDevice, CObject, 1)

namespace {
// Writes a DWORD length and then the bytes, so a block of 3 bytes takes 7 in the archive. An empty
// block is just the length 0, for which LoadBlock reads no data.
void StoreBlock(CArchive& ar, const std::vector<BYTE>& block) {
  ar << (DWORD)block.size();
  if (!block.empty()) ar.Write(block.data(), (UINT)block.size());
}

void LoadBlock(CArchive& ar, std::vector<BYTE>& block) {
  DWORD n = 0;
  ar >> n;
  // The length comes from the archive, so it is checked before resize allocates anything. The
  // limit itself is accepted: 0x100000 bytes load, 0x100001 throw.
  if (n > GX_MAX_PRINTER_BLOCK) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  block.resize(n);
  // A short read empties the block before throwing, so the device is not left with a partly filled
  // one.
  if (n != 0 && ar.Read(block.data(), n) != n) {
    block.clear();
    AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  }
}
}  // namespace

// The names block goes before the mode block in both directions, and the two orders must stay the
// same because nothing in the archive marks which block is which. The leading WORD is the format
// number; a value other than 1 is refused before a block is read.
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
// Copies the whole allocation, which GlobalSize may report as larger than the size first asked
// for. A null handle, or one that cannot be locked, gives an empty vector. The handle stays the
// caller's.
std::vector<BYTE> CopyGlobal(HGLOBAL h) {
  std::vector<BYTE> v;
  if (h == NULL) return v;
  const SIZE_T n = ::GlobalSize(h);
  const void* p = ::GlobalLock(h);
  if (p != NULL && n != 0) v.assign((const BYTE*)p, (const BYTE*)p + n);
  if (p != NULL) ::GlobalUnlock(h);
  return v;
}

// The caller must free the result. Empty input gives NULL and a failed allocation throws, so NULL
// means that there was nothing to copy.
HGLOBAL MakeGlobal(const std::vector<BYTE>& v) {
  if (v.empty()) return NULL;
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, v.size());
  if (h == NULL) AfxThrowMemoryException();
  memcpy(::GlobalLock(h), v.data(), v.size());
  ::GlobalUnlock(h);
  return h;
}

BOOL SameBlock(const std::vector<BYTE>& v, const BYTE* p, DWORD n) {
  // With a length of 0 the pointers may be null, so memcmp is skipped.
  return v.size() == n && (n == 0 || memcmp(v.data(), p, n) == 0);
}

// The names a DEVNAMES block gives at its offsets, or empty when an offset lies outside it.
CString DevNamesText(const std::vector<BYTE>& v, size_t nOffsetField) {
  // DEVNAMES opens with WORD offsets to the driver, device and output names, so field 0, 1 or 2
  // picks one of them. The whole structure must be present before an offset is read.
  if (v.size() < sizeof(DEVNAMES)) return CString();
  const WORD* pw = reinterpret_cast<const WORD*>(v.data());
  const size_t off = pw[nOffsetField];
  if (off >= v.size()) return CString();
  const char* p = reinterpret_cast<const char*>(v.data()) + off;
  // The scan stops at the end of the block even if the text has no terminator: in a block of 40
  // bytes, offset 36 reads at most 4 characters.
  return CString(p, (int)strnlen(p, v.size() - off));
}

HDC CreateDCFromBlocks(const std::vector<BYTE>& devNames, const std::vector<BYTE>& devMode) {
  CString sDriver = DevNamesText(devNames, 0), sDevice = DevNamesText(devNames, 1), sOutput = DevNamesText(devNames, 2);
  if (sDevice.IsEmpty()) return NULL;
  // dmSize and dmDriverExtra lie in front of dmFields, so a block that reaches past dmFields, 44
  // bytes or more, is long enough to read both.
  const DEVMODEA* pMode = devMode.size() >= offsetof(DEVMODEA, dmFields) + sizeof(DWORD)
                              ? reinterpret_cast<const DEVMODEA*>(devMode.data()) : NULL;
  // The structure states its own length: a dmSize of 156 with 100 driver bytes needs 256. If the
  // block is shorter, the DC is made with the driver's default settings.
  if (pMode != NULL && (size_t)pMode->dmSize + pMode->dmDriverExtra > devMode.size()) pMode = NULL;
  return ::CreateDCA(sDriver.IsEmpty() ? NULL : (LPCSTR)sDriver, sDevice, sOutput.IsEmpty() ? NULL : (LPCSTR)sOutput, pMode);
}
}  // namespace

// ---------------------------------------------------------------------------------------
// The device: each operation is the feature's (invariant 5)

CGXPrintDevice::CGXPrintDevice() {
  CGXAppData* pData = GXGetAppData();
  m_pImp = pData != NULL ? dynamic_cast<CGXPrintDeviceImp*>(pData->m_pPrintDeviceImp) : NULL;
}

CGXPrintDevice::~CGXPrintDevice() {
  // While the feature exists this also deletes the DC and sets m_hPrintDC to NULL, so the test
  // below does not delete it twice.
  DestroyDeviceHandles();
  // The DC is the device's own: it goes with the device even when the feature that made it
  // was deleted first.
  if (m_hPrintDC != NULL) ::DeleteDC(m_hPrintDC);
  m_hPrintDC = NULL;
}

CGXPrintDeviceImp* CGXPrintDevice::GetImp() const {
  // The feature taken at construction, while the application data still holds it: a device
  // may outlive the feature (a document closed after the grid's application data was cleared),
  // and a pointer to a deleted feature must never be called.
  if (m_pImp == NULL) return NULL;
  CGXAppData* pData = GXGetAppData();
  // Only the two addresses are compared, as base pointers; m_pImp is not dereferenced here.
  return pData != NULL && pData->m_pPrintDeviceImp == static_cast<CGXAppFeature*>(m_pImp) ? m_pImp : NULL;
}

CGXPrintDevice& CGXPrintDevice::operator=(const CGXPrintDevice& other) {
  // The blocks are copied but the DC is not: this device makes its own at the next GetPrintDC.
  if (&other != this)
    SetDeviceInfo(other.m_devNames.data(), (DWORD)other.m_devNames.size(), other.m_devMode.data(),
                  (DWORD)other.m_devMode.size());
  return *this;
}

void CGXPrintDevice::ResetPrintDC() {
  if (CGXPrintDeviceImp* pImp = GetImp()) pImp->ResetPrintDC(this);
  m_hPrintDC = NULL;
}

void CGXPrintDevice::DestroyDeviceHandles() {
  if (CGXPrintDeviceImp* pImp = GetImp()) pImp->DestroyDeviceHandles(this);
}

void CGXPrintDevice::SetDeviceInfo(const BYTE* pDevNames, DWORD nDevNames, const BYTE* pDevMode, DWORD nDevMode) {
  if (CGXPrintDeviceImp* pImp = GetImp()) pImp->SetDeviceInfo(this, pDevNames, nDevNames, pDevMode, nDevMode);
}

void CGXPrintDevice::SetDeviceHandles(HGLOBAL hDevNames, HGLOBAL hDevMode) {
  if (CGXPrintDeviceImp* pImp = GetImp()) pImp->SetDeviceHandles(this, hDevNames, hDevMode);
}

void CGXPrintDevice::GetDeviceHandles(HGLOBAL& hDevNames, HGLOBAL& hDevMode) const {
  // Cleared first, so the caller gets NULL handles even when there is no feature to fill them.
  hDevNames = hDevMode = NULL;
  if (CGXPrintDeviceImp* pImp = GetImp()) pImp->GetDeviceHandles(this, hDevNames, hDevMode);
}

void CGXPrintDevice::GetDeviceInfo(BYTE*& pDevNames, DWORD& nDevNames, BYTE*& pDevMode, DWORD& nDevMode) const {
  pDevNames = pDevMode = NULL;
  nDevNames = nDevMode = 0;
  if (CGXPrintDeviceImp* pImp = GetImp()) pImp->GetDeviceInfo(this, pDevNames, nDevNames, pDevMode, nDevMode);
}

BOOL CGXPrintDevice::CompareDeviceInfo(const BYTE* pDevNames, DWORD nDevNames, const BYTE* pDevMode,
                                       DWORD nDevMode) const {
  CGXPrintDeviceImp* pImp = GetImp();
  return pImp != NULL && pImp->CompareDeviceInfo(this, pDevNames, nDevNames, pDevMode, nDevMode);
}

BOOL CGXPrintDevice::CompareDeviceHandles(HGLOBAL hDevNames, HGLOBAL hDevMode) const {
  CGXPrintDeviceImp* pImp = GetImp();
  return pImp != NULL && pImp->CompareDeviceHandles(this, hDevNames, hDevMode);
}

BOOL CGXPrintDevice::CreateDefaultDevice() {
  CGXPrintDeviceImp* pImp = GetImp();
  return pImp != NULL && pImp->CreateDefaultDevice(this);
}

void CGXPrintDevice::NeedDeviceHandles() {
  // The names block alone decides whether a printer has been chosen. The device may still be empty
  // afterwards if the system has no default printer.
  if (m_devNames.empty()) CreateDefaultDevice();
}

HDC CGXPrintDevice::GetPrintDC() {
  CGXPrintDeviceImp* pImp = GetImp();
  return pImp != NULL ? pImp->GetPrintDC(this) : NULL;
}

// ---------------------------------------------------------------------------------------
// The feature

void CGXPrintDeviceImp::SetAppPrinter(CGXPrintDevice* pDevice) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == NULL || pDevice == NULL) return;
  // The application owns these two handles, so the old ones are freed before the copies replace
  // them. An empty device leaves both NULL.
  if (pApp->m_hDevNames != NULL) ::GlobalFree(pApp->m_hDevNames);
  if (pApp->m_hDevMode != NULL) ::GlobalFree(pApp->m_hDevMode);
  pApp->m_hDevNames = pApp->m_hDevMode = NULL;
  GetDeviceHandles(pDevice, pApp->m_hDevNames, pApp->m_hDevMode);
}

INT_PTR CGXPrintDeviceImp::DoPrintDialog(CGXPrintDevice* pDevice, CPrintDialog* pPD) {
  if (pDevice == NULL) return 0;
  CWaitCursor wait;
  // The order matters: the device gets a printer first, the application takes a copy of it, and
  // only then does the dialog open with that copy.
  pDevice->NeedDeviceHandles();
  SetAppPrinter(pDevice);
  const INT_PTR nResult = AfxGetDocManager()->DoPrintDialog(pPD);
  // An OK without any printer (none installed, a scripted answer) keeps the device's.
  if (nResult == IDOK && pPD->m_pd.hDevNames != NULL) SetDeviceHandles(pDevice, pPD->m_pd.hDevNames, pPD->m_pd.hDevMode);
  return nResult;
}

BOOL CGXPrintDeviceImp::DoPreparePrinting(CView* pView, CGXPrintDevice* pDevice, CPrintInfo* pInfo) {
  if (pDevice == NULL) return pView->CView::DoPreparePrinting(pInfo);
  CWaitCursor wait;
  pDevice->NeedDeviceHandles();
  SetAppPrinter(pDevice);
  if (!pView->CView::DoPreparePrinting(pInfo)) return FALSE;
  const PRINTDLG& pd = pInfo->m_pPD->m_pd;
  // SetDeviceHandles would drop the cached DC even for identical blocks, so an unchanged printer
  // is left alone.
  if (pd.hDevNames != NULL && !CompareDeviceHandles(pDevice, pd.hDevNames, pd.hDevMode))
    SetDeviceHandles(pDevice, pd.hDevNames, pd.hDevMode);
  return TRUE;
}

void CGXPrintDeviceImp::SetDeviceHandles(CGXPrintDevice* pDevice, HGLOBAL hDevNames, HGLOBAL hDevMode) {
  std::vector<BYTE> names = CopyGlobal(hDevNames), mode = CopyGlobal(hDevMode);
  SetDeviceInfo(pDevice, names.data(), (DWORD)names.size(), mode.data(), (DWORD)mode.size());
}

void CGXPrintDeviceImp::SetDeviceInfo(CGXPrintDevice* pDevice, const BYTE* pDevNames, DWORD nDevNames,
                                      const BYTE* pDevMode, DWORD nDevMode) {
  // Copies first: the source may be this device's own blocks.
  std::vector<BYTE> names(pDevNames, pDevNames + (pDevNames != NULL ? nDevNames : 0));
  // A null pointer counts as an empty block whatever length comes with it.
  std::vector<BYTE> mode(pDevMode, pDevMode + (pDevMode != NULL ? nDevMode : 0));
  // The old state goes only after both copies exist. The swaps allocate nothing, so they cannot
  // fail halfway.
  DestroyDeviceHandles(pDevice);
  pDevice->m_devNames.swap(names);
  pDevice->m_devMode.swap(mode);
}

void CGXPrintDeviceImp::DestroyDeviceHandles(CGXPrintDevice* pDevice) {
  ResetPrintDC(pDevice);
  pDevice->m_devNames.clear();
  pDevice->m_devMode.clear();
}

void CGXPrintDeviceImp::GetDeviceInfo(const CGXPrintDevice* pDevice, BYTE*& pDevNames, DWORD& nDevNames,
                                      BYTE*& pDevMode, DWORD& nDevMode) {
  auto copy = [](const std::vector<BYTE>& v, BYTE*& p, DWORD& n) {
    p = NULL;
    n = (DWORD)v.size();
    if (n == 0) return;
    p = new BYTE[n];
    memcpy(p, v.data(), n);
  };
  copy(pDevice->m_devNames, pDevNames, nDevNames);
  copy(pDevice->m_devMode, pDevMode, nDevMode);
}

BOOL CGXPrintDeviceImp::CreateDefaultDevice(CGXPrintDevice* pDevice) {
  PRINTDLGA pd;
  // PD_RETURNDEFAULT fills the structure without showing a dialog and requires both handles to be
  // NULL on entry, which the zeroing ensures.
  memset(&pd, 0, sizeof(pd));
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_RETURNDEFAULT | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;
  if (!::PrintDlgA(&pd) || pd.hDevNames == NULL) {
    if (pd.hDevNames != NULL) ::GlobalFree(pd.hDevNames);
    if (pd.hDevMode != NULL) ::GlobalFree(pd.hDevMode);
    return FALSE;
  }
  if (pd.hDevMode != NULL) {
    // The option is set in the global block before SetDeviceHandles copies it, so the device's
    // stored mode carries it too.
    auto* pMode = static_cast<DEVMODEA*>(::GlobalLock(pd.hDevMode));
    if (pMode != NULL) {
      pMode->dmTTOption = DMTT_BITMAP;  // TrueType fonts print as graphics
      ::GlobalUnlock(pd.hDevMode);
    }
  }
  // The device takes byte copies, so both handles are still owned here and are freed afterwards.
  SetDeviceHandles(pDevice, pd.hDevNames, pd.hDevMode);
  ::GlobalFree(pd.hDevNames);
  if (pd.hDevMode != NULL) ::GlobalFree(pd.hDevMode);
  return TRUE;
}

// Answers the cached DC while there is one. The device keeps ownership, so callers must not delete
// it, and it is gone after a reset or a change of the blocks.
HDC CGXPrintDeviceImp::GetPrintDC(CGXPrintDevice* pDevice) {
  if (pDevice == NULL) return NULL;
  if (pDevice->m_hPrintDC != NULL) return pDevice->m_hPrintDC;
  pDevice->NeedDeviceHandles();
  pDevice->m_hPrintDC = CreateDCFromBlocks(pDevice->m_devNames, pDevice->m_devMode);
  if (pDevice->m_hPrintDC == NULL && !pDevice->m_devNames.empty()) {
    // The stored printer is gone or its blocks are unusable: the default printer prints.
    TRACE("grid: the stored printer cannot be opened; using the default printer\n");
    // On success the default printer replaces the stored blocks for good. If there is no default
    // printer the stored blocks stay, and the result is NULL.
    if (CreateDefaultDevice(pDevice)) pDevice->m_hPrintDC = CreateDCFromBlocks(pDevice->m_devNames, pDevice->m_devMode);
  }
  return pDevice->m_hPrintDC;
}

void CGXPrintDeviceImp::ResetPrintDC(CGXPrintDevice* pDevice) {
  if (pDevice->m_hPrintDC != NULL) ::DeleteDC(pDevice->m_hPrintDC);
  pDevice->m_hPrintDC = NULL;
}

void CGXPrintDeviceImp::GetDeviceHandles(const CGXPrintDevice* pDevice, HGLOBAL& hDevNames, HGLOBAL& hDevMode) {
  hDevNames = hDevMode = NULL;
  // Without a names block no mode block is handed out either.
  if (pDevice->m_devNames.empty()) return;
  hDevNames = MakeGlobal(pDevice->m_devNames);
  // If the second allocation throws, the first block is freed here, because the caller would get
  // an exception and not know of it.
  try {
    hDevMode = MakeGlobal(pDevice->m_devMode);
  } catch (...) {
    ::GlobalFree(hDevNames);
    hDevNames = NULL;
    throw;
  }
}

BOOL CGXPrintDeviceImp::CompareDeviceHandles(const CGXPrintDevice* pDevice, HGLOBAL hDevNames, HGLOBAL hDevMode) {
  std::vector<BYTE> names = CopyGlobal(hDevNames), mode = CopyGlobal(hDevMode);
  return CompareDeviceInfo(pDevice, names.data(), (DWORD)names.size(), mode.data(), (DWORD)mode.size());
}

BOOL CGXPrintDeviceImp::CompareDeviceInfo(const CGXPrintDevice* pDevice, const BYTE* pDevNames, DWORD nDevNames,
                                          const BYTE* pDevMode, DWORD nDevMode) {
  return SameBlock(pDevice->m_devNames, pDevNames, nDevNames) && SameBlock(pDevice->m_devMode, pDevMode, nDevMode);
}
