// QVItemLoadViews.h - the view kinds of the item Gantt chart (33152) and the resource load
// graph (32809) for the main window's view-kind table. The program hands in the table's
// setter, so that this folder never sees the main window.
#pragma once

#include <afxwin.h>

#include "QVShell.h"

void QVRegisterItemLoadViews(QVViewClassSetter pfnSet);
