// SECListViewCoreEdit.cpp - the list core's part of SECListEdit.cpp compiled for the list view.
#define SEC_LIST_VIEW_BUILD
#include "SECListView.h"
#define SECListBaseC SECListBaseV
#include "../list/SECListEdit.cpp"
