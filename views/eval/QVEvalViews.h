// QVEvalViews.h - registration of the evaluation views for the main window's view-kind table:
// the due-date (32811), lead-time (32812), stay-time (32813) and subcontract (32814) graphs.
// The program hands in the table's setter, so that this folder never sees the main window.
#pragma once

#include <afxwin.h>

#include "QVShell.h"

void QVRegisterEvalViews(QVViewClassSetter pfnSet);
