// The print device: byte-exact comparison of the printer blocks, taking new blocks drops the
// printer DC, the default printer's DEVMODE prints TrueType as graphics, and unusable stored
// blocks fall back to the default printer.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <vector>

#include "GXControlFactory.h"
#include "GXPrintDevice.h"

namespace {

// The prefix has a file printer as default; a machine without one skips the printer cases.
bool HasDefaultPrinter(CGXPrintDevice& dev) { return dev.CreateDefaultDevice() != FALSE; }

TEST(PrintDeviceTest, DevicesWithTheSameBlocksCompareEqual) {
  GXCreatePrintDeviceImp();  // the feature every device works through
  CGXPrintDevice a, b;
  EXPECT_TRUE(a.CompareDeviceInfo(NULL, 0, NULL, 0));  // no printer equals no bytes
  const BYTE names[] = {8, 0, 9, 0, 10, 0, 0, 0, 'x', 0, 'y', 0}, mode[] = {1, 2, 3};
  a.SetDeviceInfo(names, sizeof(names), mode, sizeof(mode));
  b = a;
  EXPECT_TRUE(b.CompareDeviceInfo(names, sizeof(names), mode, sizeof(mode)));
  HGLOBAL hNames, hMode;
  a.GetDeviceHandles(hNames, hMode);
  EXPECT_TRUE(b.CompareDeviceHandles(hNames, hMode));
  const BYTE other[] = {1, 2, 4};
  EXPECT_FALSE(b.CompareDeviceInfo(names, sizeof(names), other, sizeof(other)));
  EXPECT_FALSE(b.CompareDeviceInfo(names, sizeof(names) - 1, mode, sizeof(mode)));
  ::GlobalFree(hNames);
  ::GlobalFree(hMode);
  b = b;  // assigning a device to itself keeps its blocks
  EXPECT_TRUE(b.CompareDeviceInfo(names, sizeof(names), mode, sizeof(mode)));
}

TEST(PrintDeviceTest, DefaultPrinterPrintsTrueTypeAsGraphicsAndNewBlocksDropTheDC) {
  GXCreatePrintDeviceImp();  // the feature every device works through
  CGXPrintDevice dev;
  if (!HasDefaultPrinter(dev)) GTEST_SKIP() << "no default printer in this prefix";
  ASSERT_GE(dev.m_devMode.size(), sizeof(DEVMODEA) - 0);
  EXPECT_EQ(reinterpret_cast<const DEVMODEA*>(dev.m_devMode.data())->dmTTOption, DMTT_BITMAP);
  HDC hDC = dev.GetPrintDC();
  ASSERT_NE(hDC, (HDC)NULL);
  EXPECT_EQ(dev.GetPrintDC(), hDC);  // kept until the blocks change
  // What a set-up dialog answering OK hands back: the device takes it and drops its DC.
  HGLOBAL hNames, hMode;
  dev.GetDeviceHandles(hNames, hMode);
  DEVMODEA* pMode = static_cast<DEVMODEA*>(::GlobalLock(hMode));
  pMode->dmOrientation = DMORIENT_LANDSCAPE;
  pMode->dmFields |= DM_ORIENTATION;
  ::GlobalUnlock(hMode);
  dev.SetDeviceHandles(hNames, hMode);
  EXPECT_EQ(dev.m_hPrintDC, (HDC)NULL);
  EXPECT_TRUE(dev.CompareDeviceHandles(hNames, hMode));
  EXPECT_NE(dev.GetPrintDC(), (HDC)NULL);
  ::GlobalFree(hNames);
  ::GlobalFree(hMode);
}

TEST(PrintDeviceTest, UnusableStoredBlocksFallBackToTheDefaultPrinter) {
  GXCreatePrintDeviceImp();  // the feature every device works through
  CGXPrintDevice probe;
  if (!HasDefaultPrinter(probe)) GTEST_SKIP() << "no default printer in this prefix";
  CGXPrintDevice dev;
  // A DEVNAMES block naming a printer that does not exist, and one with offsets past its end.
  std::vector<BYTE> gone = {8, 0, 9, 0, 20, 0, 0, 0, 0};
  for (const char* p = "NoSuchPrinter"; *p; ++p) gone.push_back((BYTE)*p);
  gone.insert(gone.end(), {0, 0, 0});
  const BYTE broken[] = {0xF0, 0x7F, 0xF0, 0x7F, 0xF0, 0x7F, 0, 0};
  for (auto& block : {gone, std::vector<BYTE>(broken, broken + sizeof(broken))}) {
    dev.SetDeviceInfo(block.data(), (DWORD)block.size(), NULL, 0);
    EXPECT_NE(dev.GetPrintDC(), (HDC)NULL);
    EXPECT_TRUE(dev.CompareDeviceInfo(probe.m_devNames.data(), (DWORD)probe.m_devNames.size(),
                                      probe.m_devMode.data(), (DWORD)probe.m_devMode.size()));
  }
}

// The feature fills slot 41 once; a device takes it when it is made and hands its blocks out
// as new copies. A device made while the slot is empty holds nothing and does nothing.
TEST(PrintDeviceTest, TheFeatureFillsItsSlotOnceAndADeviceWithoutItDoesNothing) {
  CGXAppData* pData = GXGetAppData();
  CGXAppFeature* pSaved = pData->m_pPrintDeviceImp;
  pData->m_pPrintDeviceImp = NULL;
  const BYTE names[] = {8, 0, 9, 0, 10, 0, 0, 0, 'x', 0, 'y', 0}, mode[] = {1, 2, 3};
  {
    CGXPrintDevice none;
    EXPECT_EQ(none.GetImp(), nullptr);
    none.SetDeviceInfo(names, sizeof(names), mode, sizeof(mode));
    EXPECT_TRUE(none.m_devNames.empty());
    EXPECT_FALSE(none.CreateDefaultDevice());
    EXPECT_EQ(none.GetPrintDC(), (HDC)NULL);
    EXPECT_FALSE(none.CompareDeviceInfo(NULL, 0, NULL, 0));
  }
  GXCreatePrintDeviceImp();
  CGXAppFeature* pMade = pData->m_pPrintDeviceImp;
  ASSERT_NE(dynamic_cast<CGXPrintDeviceImp*>(pMade), nullptr);
  GXCreatePrintDeviceImp();
  EXPECT_EQ(pData->m_pPrintDeviceImp, pMade);  // made once
  {
    CGXPrintDevice dev;
    EXPECT_EQ(dev.GetImp(), pMade);
    BYTE *pNames = NULL, *pMode = NULL;
    DWORD nNames = 99, nMode = 99;
    dev.GetDeviceInfo(pNames, nNames, pMode, nMode);
    EXPECT_EQ(pNames, nullptr);
    EXPECT_EQ(nNames, 0u);
    EXPECT_EQ(nMode, 0u);
    dev.SetDeviceInfo(names, sizeof(names), mode, sizeof(mode));
    dev.GetDeviceInfo(pNames, nNames, pMode, nMode);
    ASSERT_EQ(nNames, sizeof(names));
    ASSERT_EQ(nMode, sizeof(mode));
    EXPECT_EQ(memcmp(pNames, names, sizeof(names)), 0);
    EXPECT_EQ(memcmp(pMode, mode, sizeof(mode)), 0);
    EXPECT_NE(pNames, dev.m_devNames.data());  // the caller's copy
    delete[] pNames;
    delete[] pMode;
  }
  if (pSaved != NULL) {
    delete pMade;
    pData->m_pPrintDeviceImp = pSaved;
  }
}

// A device outlives the feature it took (a document closed after the grid's application data
// was cleared, as every grid test's tear-down does): it never calls the feature again, and the
// printer DC it owns still goes with it.
TEST(PrintDeviceTest, ADeviceThatOutlivesItsFeatureNeverCallsItAndStillDeletesItsDC) {
  struct CCountingImp : CGXPrintDeviceImp {
    int nCalls = 0;
    void DestroyDeviceHandles(CGXPrintDevice* p) override { ++nCalls, CGXPrintDeviceImp::DestroyDeviceHandles(p); }
    void ResetPrintDC(CGXPrintDevice* p) override { ++nCalls, CGXPrintDeviceImp::ResetPrintDC(p); }
    void SetDeviceInfo(CGXPrintDevice* p, const BYTE* a, DWORD na, const BYTE* b, DWORD nb) override {
      ++nCalls, CGXPrintDeviceImp::SetDeviceInfo(p, a, na, b, nb);
    }
  };
  CGXAppData* pData = GXGetAppData();
  CGXAppFeature* pSaved = pData->m_pPrintDeviceImp;
  CCountingImp taken, later;
  pData->m_pPrintDeviceImp = &taken;
  const BYTE names[] = {8, 0, 9, 0, 10, 0, 0, 0, 'x', 0, 'y', 0}, mode[] = {1, 2, 3};
  HDC hDC = NULL;
  {
    CGXPrintDevice dev;
    ASSERT_EQ(dev.GetImp(), &taken);
    dev.SetDeviceInfo(names, sizeof(names), mode, sizeof(mode));
    EXPECT_GT(taken.nCalls, 0);  // the device works through the feature it took
    hDC = dev.m_hPrintDC = ::CreateCompatibleDC(NULL);
    pData->m_pPrintDeviceImp = &later;  // the feature the device took is gone
    taken.nCalls = 0;
    EXPECT_EQ(dev.GetImp(), nullptr);
    dev.SetDeviceInfo(mode, sizeof(mode), names, sizeof(names));
    EXPECT_TRUE(dev.m_devNames.size() == sizeof(names));  // unchanged: no feature, no work
    EXPECT_FALSE(dev.CompareDeviceInfo(names, sizeof(names), mode, sizeof(mode)));
  }
  EXPECT_EQ(taken.nCalls, 0);
  EXPECT_EQ(later.nCalls, 0);  // nor a feature it never took
  EXPECT_EQ(::GetObjectType(hDC), 0u);  // the DC was deleted with the device
  pData->m_pPrintDeviceImp = pSaved;
}

}  // namespace
