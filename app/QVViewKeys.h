// QVViewKeys.h - the view key of a view kind as the main window's view-kind table names it
// (for example "MAST_HINMOKU" for 32785), for the forms that keep their column layouts in the
// profile under that key. The table itself stays the main window's business.
#pragma once

#include <afx.h>

// The view key of the kind; NULL when the table has no row for it.
LPCSTR QVViewKeyOf(UINT nKind);
