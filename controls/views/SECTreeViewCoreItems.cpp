// SECTreeViewCoreItems.cpp - the tree's SECTreeItems.cpp compiled for the tree view.
#define SEC_TREE_VIEW_BUILD
#include "SECTreeView.h"

#include <mbstring.h>
#include <vssym32.h>

#include "SECListEdit.h"
#include "SECListTip.h"
#include "SECStartup.h"
#include "SECTheme.h"

#define SECTreeBaseC SECTreeBaseV
#define SECListCtrl SECListView
#define SECListBaseC SECListBaseV
#include "../tree/SECTreeItems.cpp"
