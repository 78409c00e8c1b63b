// QVStockViews.h - the view kinds of the stock flow view (33156), the stock graph (32810) and
// the evaluation radar chart (32815) for the main window's view-kind table. The program hands
// in the table's setter, so that this folder never sees the main window.
#pragma once

#include "QVShell.h"

void QVRegisterStockViews(QVViewClassSetter pfnSet);
