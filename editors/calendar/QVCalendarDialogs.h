// QVCalendarDialogs.h - the calendar editors' dialogs that other folders open through the
// shell's dialog table: the detailed-calendar entry dialog for one date of the planning board
// (QVDLG_DETAIL_ENTRY, argument the board's prepared _optioncalendar record, replaced by the
// dialog's record on OK). The program registers them at start.
#pragma once

void QVRegisterCalendarDialogs();
