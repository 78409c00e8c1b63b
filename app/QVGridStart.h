// QVGridStart.h - start-up step 1: the grid component.
#pragma once
#include <afx.h>

// Registers the cell controls and grid features the program's views use with the grid's
// control factory, then starts the grid library once. Call before any grid window exists.
BOOL QVStartGridComponent();
