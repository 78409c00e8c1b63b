// afxdlgs.h - the common dialogs (file, colour, font, print, page setup, find/replace)
// and property sheets with their pages.
#pragma once

#include <afxwin.h>
#include "AfxCommonDlg.h"
#include "AfxPropSheet.h"
