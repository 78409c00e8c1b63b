// SECListViewCoreSelect.cpp - the list core's SECListSelect.cpp compiled for the list view.
#define SEC_LIST_VIEW_BUILD
#include "SECListView.h"
#define SECListBaseC SECListBaseV
#include "../list/SECListSelect.cpp"
