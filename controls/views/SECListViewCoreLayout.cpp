// SECListViewCoreLayout.cpp - the list core's SECListLayout.cpp compiled for the list view.
#define SEC_LIST_VIEW_BUILD
#include "SECListView.h"
#define SECListBaseC SECListBaseV
#include "../list/SECListLayout.cpp"
