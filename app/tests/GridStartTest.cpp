// The grid component as the start-up leaves it: the window classes that dialog templates and
// the program's windows name exist, and a grid made afterwards has every feature slot filled
// and every cell control of the factory's table made by its own creator.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <typeinfo>

#include "GXAppData.h"
#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXGridWnd.h"
#include "QVGridStart.h"

TEST(ShellGridStart, AGridMadeAfterTheStartHasEveryFeatureControlAndWindowClass) {
  ASSERT_TRUE(QVStartGridComponent());
  for (const char* pszClass : {"CGXGridWnd", "CGXTabWnd", "CGXTabBeam"}) {
    WNDCLASSA wc;
    EXPECT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), pszClass, &wc)) << pszClass << " is registered";
  }
  // A grid window made from its class name, as a dialog template makes it.
  HWND hParent = ::CreateWindowExA(0, "STATIC", "QvGridStart", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, NULL, NULL,
                                   AfxGetInstanceHandle(), NULL);
  ASSERT_NE(nullptr, hParent);
  HWND hGrid = ::CreateWindowExA(0, "CGXGridWnd", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, hParent, NULL,
                                 AfxGetInstanceHandle(), NULL);
  ASSERT_NE(nullptr, hGrid) << "the grid window's class makes a window";
  CGXGridWnd* pGrid = dynamic_cast<CGXGridWnd*>(CWnd::FromHandlePermanent(hGrid));
  ASSERT_NE(nullptr, pGrid);
  for (int nSlot = 0; nSlot < gxGridFeatureCount; ++nSlot)
    EXPECT_NE(nullptr, pGrid->GetFeature(nSlot)) << "feature slot " << nSlot;
  CGXControlFactory* pFactory = GXGetAppData()->m_pControlFactory;
  ASSERT_NE(nullptr, pFactory);
  const WORD* pIds = CGXControlFactory::GetControlIds();
  for (int i = 0; i < CGXControlFactory::nControlIds; ++i) {
    std::unique_ptr<CGXControl> p(pFactory->CreateControl(pIds[i], pGrid));
    ASSERT_NE(nullptr, p.get());
    EXPECT_EQ(pIds[i], p->GetID());
    EXPECT_NE(typeid(CGXControl), typeid(*p)) << "control " << pIds[i] << " is more than the plain base";
    CString strId;
    strId.Format("cell control %u ", static_cast<unsigned>(pIds[i]));
    EXPECT_EQ(nullptr, strstr(GXGetLastMissingFeature(), strId)) << "control " << pIds[i] << " has its creator";
  }
  ::DestroyWindow(hParent);
}
