// GXGridClasses.h - the grid library's table of creatable classes.
//
// Design note
//   Invariant: every class in the table can be created by name (CRuntimeClass::FromName) in
//   a statically linked program once GXGridLibInit has run: the table references each class,
//   so the linker keeps it, and the function registers it. The grid's layout archives name
//   CGXGridParam, CGXStylesMap, CGXData, CGXProperties and CGXPrintDevice.
#pragma once

#include <afx.h>

// The table ends with NULL.
extern CRuntimeClass* const GXGridLibClasses[];
// Called once by a program at start; answers the number of classes in the table.
int GXGridLibInit();
