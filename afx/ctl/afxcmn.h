// afxcmn.h - the common controls of the layer: progress bar, spin button, slider,
// date-time picker, month calendar, tab control, tooltip, header, list view, tree view,
// image list, rich edit and the drag-list box (CDragListBox, declared with the other list
// boxes in AfxListBoxEx.h through afxwin.h).
#pragma once

#include <afxwin.h>
#include "AfxCtrlCommon.h"
#include "AfxCtrlList.h"
#include "AfxRichEdit.h"
