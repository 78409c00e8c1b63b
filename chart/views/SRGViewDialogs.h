// SRGViewDialogs.h - the chart dialogs both chart views open on their chart: the edit dialog
// and the wizard. Each lays the chart out again when it may have changed and answers whether
// the view must repaint.
#pragma once

#include <afxwin.h>

class SRGraph;

BOOL SRGRunEditDialog(SRGraph* g);
BOOL SRGRunWizard(SRGraph* g, CWnd* pView);
