// StartupRegistrationTest.cpp - a program whose own code names none of the library classes:
// after the libraries' start-up registrations every class of the start-up list is held by its
// library's table, found by name, and made by name when it can be made dynamically.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GXFormulaClasses.h"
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

// The start-up list, family by family, and the tables that family's libraries keep.
struct Family {
  const char* pszName;
  std::vector<CRuntimeClass* const*> tables;
  std::vector<const char*> classes;
};

std::vector<Family> StartupList() {
  return {
      {"frame and docking",
       {SECFrameKitClasses},
       {"SECControlBar", "SECDialogBar", "SECDockState", "SECDib", "SECJpeg"}},
      {"controls", {SECControlClasses}, {"SECCalendar", "SECPopupCalendar", "SECDayBox", "SECPanel", "SECCalTitle"}},
      {"grid",
       {GXGridLibClasses, GXFormulaLibClasses},
       {"CGXFont",
        "CGXStyle",
        "CGXRangeList",
        "CGXGridParam",
        "CGXBrowseParam",
        "CGXUserAttribute",
        "CGXEllipseUserAttribute",
        "CGXCollMapDWordToLong",
        "CMapNdxToOb",
        "CGXMapDWordToLong",
        "CGXMapCellToOb",
        "CGXStylesMap",
        "CGXProperties",
        "CGXData",
        "CGXUserAttributeMap",
        "CGXAbstractUserAttribute",
        "CGXPrintDevice",
        "CGXDelayedRange",
        "CGXDelayedRangePool",
        "CGXSpanCellPool",
        "CGXFormulaSheet",
        "CGXCollMapDWordToString",
        "CGXBCalendar",
        "CGXBPopupCalendar",
        "CGXBCalTitle",
        "CGXBPanel",
        "CGXBDayBox"}},
      {"chart",
       {SRGraphLibClasses},
       {"SRGraph",
        "SRDynamicGraph",
        "SRGraphDisplay",
        "SRGraphLabel",
        "SRGraphAnnotation",
        "SRGraphAnnotationList",
        "SRGraphData",
        "SRGraphDataList",
        "SRGraphDynamicData",
        "SRGraphStyle",
        "CScale",
        "SRGraphComponent",
        "SRGDataManager",
        "SRGDynamicDataManager",
        "SRGCompoundComponent",
        "SRGCompoundDisplay",
        "SRGDecimalScale",
        "SRGLogScale",
        "SRGIndexScale",
        "SRGGroupScale",
        "SRGDateScale",
        "SRGGridLines",
        "SRGTickMarks",
        "SRGraphLegend",
        "SRGTextPanel",
        "SRGraphLabelBlock",
        "SRGraphTitle",
        "SRGraphTitleResizeable",
        "SRGraphBackground",
        "SRGraphRect",
        "SRGAxisManager",
        "SRGDataWatcher"}},
  };
}

}  // namespace

TEST(StartupRegistrations, EveryListedClassIsInItsLibrarysTableFoundByNameAndMadeWhenCreatable) {
  // Each library's start-up (the frame library's table also holds the image base class).
  EXPECT_EQ(SECFrameKitInit(), 6);
  EXPECT_EQ(SECControlsInit(), 5);
  EXPECT_EQ(GXGridLibInit(), 26);
  EXPECT_EQ(GXFormulaLibInit(), 1);
  EXPECT_EQ(SRGraphLibInit(), 32);
  int nListed = 0, nMade = 0;
  for (const Family& family : StartupList()) {
    SCOPED_TRACE(family.pszName);
    std::set<std::string> held;
    for (CRuntimeClass* const* pTable : family.tables)
      for (int i = 0; pTable[i] != NULL; ++i) held.insert(pTable[i]->m_lpszClassName);
    for (const char* pszName : family.classes) {
      SCOPED_TRACE(pszName);
      ++nListed;
      // A class left out of its library's table is not kept for the archives that name it.
      EXPECT_EQ(1u, held.count(pszName)) << "missing from the library's class table";
      CRuntimeClass* pClass = CRuntimeClass::FromName(pszName);
      ASSERT_NE(pClass, nullptr) << "no run-time class registered";
      EXPECT_STREQ(pszName, pClass->m_lpszClassName);
      if (pClass->m_pfnCreateObject == NULL) continue;  // found by name; not made dynamically
      CObject* pObject = CRuntimeClass::CreateObject(pszName);
      ASSERT_NE(pObject, nullptr);
      EXPECT_TRUE(pObject->IsKindOf(pClass));
      delete pObject;
      nMade++;
    }
  }
  EXPECT_EQ(69, nListed) << "the start-up list names 69 classes";
  EXPECT_GT(nMade, 50);
}
