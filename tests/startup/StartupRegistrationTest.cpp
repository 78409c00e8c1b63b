// StartupRegistrationTest.cpp - a program whose own code names none of the library classes:
// after the libraries' start-up registrations every class they list is found by name, and
// those that can be made dynamically are made by name.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "GXGridClasses.h"
#include "SECCalendar.h"
#include "SECStartup.h"
#include "SRGraphLib.h"

namespace {
class CStartupTestApp : public CWinApp {
public:
  CStartupTestApp() : CWinApp("StartupTests") {}
};
CStartupTestApp theStartupTestApp;
}  // namespace

TEST(StartupRegistrations, EveryListedClassIsFoundByNameAndTheCreatableOnesAreMade) {
  EXPECT_EQ(SECFrameKitInit(), 6);
  EXPECT_EQ(SECControlsInit(), 2);
  EXPECT_EQ(GXGridLibInit(), 21);
  EXPECT_EQ(SRGraphLibInit(), 32);
  const char* const kNames[] = {
      // frame and docking
      "SECControlBar", "SECDialogBar", "SECDockState", "SECDib", "SECJpeg",
      // controls
      "SECCalendar", "SECPopupCalendar",
      // grid
      "CGXFont", "CGXStyle", "CGXRangeList", "CGXGridParam", "CGXBrowseParam", "CGXUserAttribute",
      "CGXEllipseUserAttribute", "CGXCollMapDWordToLong", "CGXMapDWordToLong", "CGXStylesMap", "CGXProperties",
      "CGXData", "CGXUserAttributeMap", "CGXAbstractUserAttribute", "CGXPrintDevice", "CGXDelayedRange",
      "CGXDelayedRangePool", "CGXSpanCellPool", "CGXCollMapDWordToString", "CGXBCalendar", "CGXBPopupCalendar",
      // chart
      "SRGraph", "SRDynamicGraph", "SRGraphDisplay", "SRGraphLabel", "SRGraphAnnotation", "SRGraphAnnotationList",
      "SRGraphData", "SRGraphDataList", "SRGraphDynamicData", "SRGraphStyle", "CScale", "SRGraphComponent",
      "SRGDataManager", "SRGDynamicDataManager", "SRGCompoundComponent", "SRGCompoundDisplay", "SRGDecimalScale",
      "SRGLogScale", "SRGIndexScale", "SRGGroupScale", "SRGDateScale", "SRGGridLines", "SRGTickMarks",
      "SRGraphLegend", "SRGTextPanel", "SRGraphLabelBlock", "SRGraphTitle", "SRGraphTitleResizeable",
      "SRGraphBackground", "SRGraphRect", "SRGAxisManager", "SRGDataWatcher"};
  int nMade = 0;
  for (const char* pName : kNames) {
    SCOPED_TRACE(pName);
    CRuntimeClass* pClass = CRuntimeClass::FromName(pName);
    ASSERT_NE(pClass, nullptr);
    if (pClass->m_pfnCreateObject == NULL) continue;  // found by name; not made dynamically
    CObject* pObject = CRuntimeClass::CreateObject(pName);
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(pClass));
    delete pObject;
    nMade++;
  }
  EXPECT_GT(nMade, 40);
}
