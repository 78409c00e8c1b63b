// afxwin.h - the window half of the framework layer: geometry, drawing, message maps and
// command routing, windows, menus, threads and the application, dialogs and data
// exchange, and (at the end) the basic control wrappers.
#pragma once

#include <afx.h>

#include "AfxTypes.h"
#include "AfxHandleMap.h"
#include "AfxGdi.h"
#include "AfxCmdTarget.h"
#include "AfxWnd.h"
#include "AfxMenu.h"
#include "AfxApp.h"
#include "AfxProfileStore.h"
#include "AfxDialog.h"
#include "afxres.h"

// Control wrappers (afx/ctl) build on everything above.
#include "AfxCtrlBasic.h"
