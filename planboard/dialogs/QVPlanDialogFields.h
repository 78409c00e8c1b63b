// QVPlanDialogFields.h - pieces the plan edit dialogs share: the date-time fields made from
// their template's edit items, and the refusal box of OK.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

#include "SECDateTimeCtrl.h"

// Makes the edit item nId a date-time field "yyyy/MM/dd HH:mm:ss"; with bRange it accepts
// 1990/01/01 00:00:00 to 3000/12/31 23:59:59.
BOOL AttachPlanDateTimeField(SECDateTimeCtrl& field, CDialog* pDlg, UINT nId, BOOL bRange);
// Shows a value; a text that names no date leaves the field empty.
void SetPlanDateTimeField(SECDateTimeCtrl& field, LPCSTR pszDialogText);
void SetPlanDateTimeField(SECDateTimeCtrl& field, const COleDateTime& value);
// The field's text ("" while empty).
CString GetPlanDateTimeField(const SECDateTimeCtrl& field);
// The refusal of OK: the message with the dialog's caption and the exclamation icon, then
// the focus on the control (when there is one).
void RefusePlanDialog(CDialog* pDlg, UINT nMessage, UINT nFocus);
