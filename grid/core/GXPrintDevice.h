// GXPrintDevice.h - the printer chosen for a grid, kept as the DEVNAMES and DEVMODE blocks
// that the printer set-up produced, and stored with the grid's layout.
//
// Design note
//   Invariants:
//   1. Both blocks are empty until a printer has been chosen; they are data and are stored
//      and restored unchanged.
//   2. A stored block longer than any printer driver produces is refused before allocating.
//   3. Every change of the blocks drops the printer DC; the next GetPrintDC makes a new one.
//   4. The device never keeps a handle it was given: blocks are byte copies, and the global
//      blocks it hands out belong to the caller.
#pragma once

#include <afx.h>

#include <vector>

class CGXPrintDevice : public CObject {
  DECLARE_SERIAL(CGXPrintDevice)
public:
  CGXPrintDevice() {}
  ~CGXPrintDevice() override { DestroyDeviceHandles(); }
  CGXPrintDevice(const CGXPrintDevice&) = delete;
  CGXPrintDevice& operator=(const CGXPrintDevice& other);
  void Serialize(CArchive& ar) override;

  // The printer DC made from the blocks (the default printer when none was chosen; the
  // default printer too when the stored blocks no longer name a usable printer); null
  // without any printer.
  virtual HDC GetPrintDC();
  virtual void ResetPrintDC();
  void SetDeviceInfo(const BYTE* pDevNames, DWORD nDevNames, const BYTE* pDevMode, DWORD nDevMode);
  void SetDeviceHandles(HGLOBAL hDevNames, HGLOBAL hDevMode);
  // New global copies of the blocks (GMEM_MOVEABLE), owned by the caller; null when empty.
  void GetDeviceHandles(HGLOBAL& hDevNames, HGLOBAL& hDevMode) const;
  BOOL CompareDeviceInfo(const BYTE* pDevNames, DWORD nDevNames, const BYTE* pDevMode, DWORD nDevMode) const;
  BOOL CompareDeviceHandles(HGLOBAL hDevNames, HGLOBAL hDevMode) const;
  void DestroyDeviceHandles();
  // Takes the system's default printer, its DEVMODE with dmTTOption DMTT_BITMAP; FALSE
  // (and the device stays empty) when there is no default printer.
  BOOL CreateDefaultDevice();
  void NeedDeviceHandles();

  std::vector<BYTE> m_devNames;
  std::vector<BYTE> m_devMode;
  HDC m_hPrintDC = NULL;
};

// Longest DEVNAMES or DEVMODE block accepted from a stored layout.
const DWORD GX_MAX_PRINTER_BLOCK = 0x100000;
