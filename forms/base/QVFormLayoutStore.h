// QVFormLayoutStore.h - the column layout of a form kept in the application profile: section
// "7.1\VIEWSVISIBLE\<view key>1" with the column widths "ColW00" .. (column 0 is the row
// header; 0 hides a column), the header row height "RowH0", three sort keys "SortItem 0" ..
// "SortItem 2" with their orders "SortOrder 0" .., the filter text "Filter" ("$" stands for
// none) and the filter column "FilterItem". A value that is not stored reads 9999.
//
// Design note
//   Both form bases store and restore through these functions with their own grid; the
//   model's layout-changed mark says whether there is anything to store, and the user is
//   asked first (message 8654 with the view kind's title). Without an application object
//   there is no profile: nothing is asked, stored or restored.
//   Invariants:
//   L1. Nothing is written unless the layout changed, the view kind has a key and the user
//       said Yes; Yes clears the mark, No keeps it (the question comes again).
//   L2. "$" is never taken for a filter text, and a stored width of 0 comes back hidden.
//   L3. A restored column width is at most the screen's width; the row header's width and
//       the header row's height at most a quarter of the screen's width and height.
#pragma once

#include <afxwin.h>

#include "CQFormModel.h"

class CGXGridCore;

// The sort keys and filter a form keeps beside its grid.
struct QVFormSortFilter {
  int nSortKeys[3] = {0, 0, 0};
  int nSortOrders[3] = {0, 0, 0};
  CString strFilter;
  int nFilterCol = 0;
};

enum { QV_LAYOUT_UNSET = 9999 };

// The profile section of a view kind; "" when the kind has no key.
CString QVLayoutSection(int nViewId);
// Asks and stores (L1); TRUE when the layout was stored.
BOOL QVSaveFormLayout(CWnd* pForm, CGXGridCore* pGrid, CQFormModel& model, int nViewId, const QVFormSortFilter& sf);
// Reads the stored layout into the grid and the sort keys and filter; answers how many sort
// keys counted (a stored key other than 0). FALSE in bDone when nothing could be read.
int QVRestoreFormLayout(CGXGridCore* pGrid, int nViewId, QVFormSortFilter& sf, BOOL& bDone);
