// QVCalendarEntryParts.h - what the base-calendar and detailed-calendar entry dialogs share:
// the caption, the two date-time pickers in place of their template controls, the shift codes
// of the shift combo, the refusal box, Enter moving the focus, and white edit controls.
//
// Invariants:
//   P1. The shift combo lists each shift code once per shift record, then each shift group
//       code not yet listed, blanks at the right removed, in the table's order.
//   P2. A refusal leaves the message text in the dialog's first work string.
#pragma once

#include <afxwin.h>

#include "CQCDialog.h"
#include "QVRecords.h"
#include "SECDateTimeCtrl.h"

class CQVelkm;

// The caption "<text nPrefix><label>]"; for every resource ("*") followed by " (<resource>)",
// the resource field (width nResWidth) left out when pszRes is null.
CString QVCalendarEntryCaption(UINT nPrefix, const CString& strLabel, const CString& strResCode, const char* pszRes,
                               size_t nResWidth);

// The start and end pickers in place of the template's controls nStartId and nEndId, with the
// format and the range they accept.
void QVPlaceEntryPickers(CDialog* pDlg, SECDateTimeCtrl& start, SECDateTimeCtrl& end, UINT nStartId, UINT nEndId,
                         LPCSTR pszFormat, const COleDateTime& tMin, const COleDateTime& tMax);

// Appends the shift codes and then the shift group codes of the master set (P1).
void QVAddShiftCodes(CComboBox* pCombo, const CQVelkm& master);

// The text (pText, or string nMessage) under caption nCaption with the exclamation icon; the
// focus then goes to control nFocus.
void QVRefuseEntry(CQCDialog* pDlg, UINT nCaption, UINT nMessage, UINT nFocus, const CString* pText);

// Enter on any control but OK and Cancel moves on as Tab does.
void QVEnterAsTab(MSG* pMsg, const CWnd& ok, const CWnd& cancel);

// Edit controls in black on white; other controls keep hbr.
HBRUSH QVWhiteEditBrush(CDC* pDC, UINT nCtlColor, HBRUSH hbr);
