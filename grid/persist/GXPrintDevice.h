// GXPrintDevice.h - the printer chosen for a grid, kept as the DEVNAMES and DEVMODE blocks
// that the printer set-up produced, and stored with the grid's layout.
//
// Design note
//   Invariants:
//   1. Both blocks are empty until a printer has been chosen; they are data and are stored
//      and restored unchanged.
//   2. A stored block longer than any printer driver produces is refused before allocating.
#pragma once

#include <afx.h>

#include <vector>

class CGXPrintDevice : public CObject {
  DECLARE_SERIAL(CGXPrintDevice)
public:
  CGXPrintDevice() {}
  void Serialize(CArchive& ar) override;

  std::vector<BYTE> m_devNames;
  std::vector<BYTE> m_devMode;
};

// Longest DEVNAMES or DEVMODE block accepted from a stored layout.
const DWORD GX_MAX_PRINTER_BLOCK = 0x100000;
