// GXGridClasses.cpp - the grid library's creatable classes, referenced here so that a
// statically linked program keeps them for the archives that create them by name.
#include "GXGridClasses.h"

#include "GXBCalPanel.h"
#include "GXBCalendar.h"
#include "GXCollMap.h"
#include "GXCollMapDWordToString.h"
#include "GXData.h"
#include "GXFont.h"
#include "GXGridParam.h"
#include "GXMapNdxToOb.h"
#include "GXPools.h"
#include "GXPrintDevice.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "GXStylesMap.h"
#include "GXUserAttribute.h"

// GXGridLibInit stops at the first NULL, so a new class must go before it; one placed after it
// would not be registered. Each RUNTIME_CLASS entry is the address of a static object of that
// class, which is why its header has to be included above.
CRuntimeClass* const GXGridLibClasses[] = {
    RUNTIME_CLASS(CGXFont),
    RUNTIME_CLASS(CGXStyle),
    RUNTIME_CLASS(CGXRangeList),
    RUNTIME_CLASS(CGXGridParam),
    RUNTIME_CLASS(CGXBrowseParam),
    RUNTIME_CLASS(CGXUserAttribute),
    RUNTIME_CLASS(CGXEllipseUserAttribute),
    RUNTIME_CLASS(CGXCollMapDWordToLong),
    RUNTIME_CLASS(CMapNdxToOb),
    RUNTIME_CLASS(CGXMapDWordToLong),
    RUNTIME_CLASS(CGXMapCellToOb),
    RUNTIME_CLASS(CGXStylesMap),
    RUNTIME_CLASS(CGXProperties),
    RUNTIME_CLASS(CGXData),
    RUNTIME_CLASS(CGXUserAttributeMap),
    RUNTIME_CLASS(CGXAbstractUserAttribute),
    RUNTIME_CLASS(CGXPrintDevice),
    RUNTIME_CLASS(CGXDelayedRange),
    RUNTIME_CLASS(CGXDelayedRangePool),
    RUNTIME_CLASS(CGXSpanCellPool),
    RUNTIME_CLASS(CGXCollMapDWordToString),
    RUNTIME_CLASS(CGXBCalendar),
    RUNTIME_CLASS(CGXBPopupCalendar),
    RUNTIME_CLASS(CGXBCalTitle),
    RUNTIME_CLASS(CGXBPanel),
    RUNTIME_CLASS(CGXBDayBox),
    NULL,
};

int GXGridLibInit() {
  int n = 0;
  // Registration runs in table order. The loop variable outlives the loop and so doubles as the
  // answer, which does not count the closing NULL: 26 for the table above.
  for (; GXGridLibClasses[n] != NULL; ++n) AfxClassInit(GXGridLibClasses[n]);
  return n;
}
