// GXFormulaClasses.h - the formula library's creatable classes (the formula sheet), beside
// the grid library's own table (GXGridClasses.h): the formula engine stands on the grid, so
// the grid's table cannot name it.
//
// Design note
//   Invariant: after GXFormulaLibInit a statically linked program finds every class of the
//   table by name, so a stored grid whose data object is a formula sheet reads back as one.
#pragma once

#include <afx.h>

// The table ends with NULL.
extern CRuntimeClass* const GXFormulaLibClasses[];
// Called once by a program at start; answers the number of classes in the table.
int GXFormulaLibInit();
