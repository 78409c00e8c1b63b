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
//   5. The work is the print-device feature's (CGXPrintDeviceImp, application slot 41, made
//      by GXCreatePrintDeviceImp); a device takes the feature when it is constructed. Without
//      it a device takes no blocks, makes no DC and answers null or FALSE; its stored blocks
//      still go to and come from an archive unchanged (invariant 1), so a layout saved again
//      never loses its printer. A device may outlive the feature (the application data is
//      cleared while a document still holds its grid's device): from then on it has none and
//      never calls the deleted one; the printer DC it owns is deleted with it in any case.
#pragma once

#include <afx.h>

#include <vector>

#include "GXAppData.h"

class CGXPrintDeviceImp;
class CPrintDialog;
class CPrintInfo;
class CView;

class CGXPrintDevice : public CObject {
  DECLARE_SERIAL(CGXPrintDevice)
public:
  CGXPrintDevice();
  ~CGXPrintDevice() override;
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
  // New heap copies (new[]) of the blocks, which the caller deletes; NULL and 0 for a block
  // the device does not hold.
  void GetDeviceInfo(BYTE*& pDevNames, DWORD& nDevNames, BYTE*& pDevMode, DWORD& nDevMode) const;
  // The feature taken at construction while the application data still holds it (invariant 5).
  CGXPrintDeviceImp* GetImp() const;

  std::vector<BYTE> m_devNames;
  std::vector<BYTE> m_devMode;
  HDC m_hPrintDC = NULL;
  CGXPrintDeviceImp* m_pImp;  // the feature, taken at construction; read it through GetImp (invariant 5)
};

// The print-device feature: every operation of a print device, and the print and print-setup
// dialogs and the print preparation against a device (the grid view's). Holds no data.
class CGXPrintDeviceImp : public CGXAppFeature {
public:
  // The application's printer becomes a copy of the device's (the framework's print dialogs
  // start with it).
  virtual void SetAppPrinter(CGXPrintDevice* pDevice);
  // The print or print-setup dialog with the device's printer; on OK the device takes the
  // printer chosen (an OK that brings no printer keeps the device's). Its result.
  virtual INT_PTR DoPrintDialog(CGXPrintDevice* pDevice, CPrintDialog* pPD);
  // The framework's print preparation of the view with the device's printer; the device
  // takes the printer chosen unless it is the one it holds. FALSE when it was cancelled.
  virtual BOOL DoPreparePrinting(CView* pView, CGXPrintDevice* pDevice, CPrintInfo* pInfo);
  virtual void SetDeviceHandles(CGXPrintDevice* pDevice, HGLOBAL hDevNames, HGLOBAL hDevMode);
  virtual void SetDeviceInfo(CGXPrintDevice* pDevice, const BYTE* pDevNames, DWORD nDevNames, const BYTE* pDevMode,
                             DWORD nDevMode);
  virtual void DestroyDeviceHandles(CGXPrintDevice* pDevice);
  virtual void GetDeviceInfo(const CGXPrintDevice* pDevice, BYTE*& pDevNames, DWORD& nDevNames, BYTE*& pDevMode,
                             DWORD& nDevMode);
  virtual BOOL CreateDefaultDevice(CGXPrintDevice* pDevice);
  virtual HDC GetPrintDC(CGXPrintDevice* pDevice);
  virtual void ResetPrintDC(CGXPrintDevice* pDevice);
  virtual void GetDeviceHandles(const CGXPrintDevice* pDevice, HGLOBAL& hDevNames, HGLOBAL& hDevMode);
  virtual BOOL CompareDeviceHandles(const CGXPrintDevice* pDevice, HGLOBAL hDevNames, HGLOBAL hDevMode);
  virtual BOOL CompareDeviceInfo(const CGXPrintDevice* pDevice, const BYTE* pDevNames, DWORD nDevNames,
                                 const BYTE* pDevMode, DWORD nDevMode);
};

// Longest DEVNAMES or DEVMODE block accepted from a stored layout.
const DWORD GX_MAX_PRINTER_BLOCK = 0x100000;
