// QVCalendarPositions.h - the calendar editors: what they share.
//
// Design note
//   The calendar editors change the SHIFTS and BASECALENDAR tables of the master set in
//   place. The shift-pattern page shows every SHIFTS record as a bar (CQDateTimeTrack) on
//   the grid CQPtnGridWnd; the entry dialogs (CQDlgPtnSet, CQDlgBaseSet) check an addition
//   or a change and build the record.
//   Invariants:
//   E1. The records, not the bars, are the state that survives: the bars are rebuilt from
//       the table after every confirmed edit, every deletion and every cancelled edit.
//   E2. A record is written at the moment its entry dialog or its deletion is confirmed,
//       never before and never on a cancel; the editors send no update hint (views and the
//       engine see the changed table when they next read it).
//   E3. After a change the table's key index is rebuilt (SHIFTS: type 11); the table's
//       modified flag is set by the table's own write operations.
//   E4. While the master set's write-access flag is 0 nothing is written: OK of the entry
//       dialogs is disabled, no new bar can be started and deletion is refused.
//   E5. An addition that needs a larger table grows it first; when the growth fails the
//       store's error text is shown and nothing is written.
//
// Position texts: 14 characters YYYYMMDDhhmmss read as a local date and time. The shift
// patterns lie on 1999-01-01 (day 1) and 1999-01-02 (day 2); base-calendar days are a day
// index 0 to 14 in the minute field of 1999-01-01.
#pragma once

#include <afxwin.h>

#include <string.h>

class COleDateTime;
class CQVelkm;

// The local time of a position text (seconds read only with bSeconds); -1 when the text is
// shorter than 12 characters or holds anything but digits there.
__time64_t QVPositionTime(LPCSTR pszText, BOOL bSeconds = FALSE);
// The position text of a local time, seconds always "00"; empty for a time that has none.
CString QVPositionText(__time64_t t);
// The master set's write-access flag: TRUE when the database accepted the write probe.
BOOL QVMasterWritable(const CQVelkm* pMaster);
// The first item of the combo whose text is exactly the text (the combo's own search ignores
// case); CB_ERR when none.
int QVComboFindExact(CComboBox* pCombo, const CString& strText);

// The local time of a date-time value (seconds kept); -1 for a value no local time has.
__time64_t QVLocalTimeOf(const COleDateTime& value);
// A local time formatted with strftime; empty for a time that has none.
CString QVTimeText(__time64_t t, LPCSTR pszFormat);
// The longest head of the text that fits the field with its terminator, never ending inside
// a double-byte character.
int QVFieldFit(LPCSTR pszText, int nLength, int nFieldSize);
// Copies a text into a record field (zero-filled), cut at a character boundary to fit.
template <size_t N>
void QVFieldPut(char (&field)[N], const CString& strText) {
  memset(field, 0, N);
  memcpy(field, static_cast<LPCSTR>(strText),
         static_cast<size_t>(QVFieldFit(strText, strText.GetLength(), static_cast<int>(N))));
}
