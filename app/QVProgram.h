// QVProgram.h - what views, forms, editors and panes ask of the running program besides its
// shell (QVShell.h): the manual, the two logs, the status block's trace point, the data and
// installation folders, the interface language, the logon words, the page setup, the open
// master set, the document's open time and the calendar date.
//
// Design note
//   The application object's header is the shell's business: the view folders reach the
//   program through QVShell and through these functions only (scripts/check-structure refuses
//   an include of the application's header or a call of its accessor there). Each function
//   answers as the program would without an application (a test that drives a view alone):
//   nothing is shown or written, a text is "", a pointer NULL, a flag FALSE.
//
//   Invariants:
//   P1. No function here shows a box or changes the program's state but the one it names
//       (the manual's viewer, a log line, the trace point, the calendar date).
//   P2. The calendar date without an application is one date of the process, the current
//       time when it is first asked for; with one it is the application's.
#pragma once

#include <afx.h>

class CQVelkm;
class CQMapKeyM;

// Opens the manual at the topic's page (nothing while the last viewer still runs).
void QVShowHelpTopic(LPCSTR pszTopic);
// A line of the daily log.
void QVDayLog(LPCSTR pszText);
// A line of the trace log (off in a normal run): nothing while that log is off.
void QVTraceLine(LPCSTR pszText);
// The engine status block's trace point (at most 63 characters); nothing without a master set.
void QVSetTracePoint(LPCSTR pszName);

// The data folder of the logged-on data source and owner.
CString QVDataFolder();
// The installation folder, as the program read it ("" when unknown).
CString QVInstallFolder();
// The interface is English.
BOOL QVIsEnglishUi();
// The list views open in their edit mode (option of the start).
BOOL QVListEditMode();
// The program is closing: a question may no longer be cancelled.
BOOL QVIsClosing();
// The data source and user name of the logon ("" without an application).
void QVLogonWords(CString& strSource, CString& strUser);

// The page setup of the open document: each value the document holds overwrites the caller's
// (six header and footer texts, four margins); FALSE without a document.
BOOL QVPageSettings(double& dZoom, CString texts[6], double margins[4]);
// The page setup prints in colour.
BOOL QVColourPrint();

// The open master set and its keys (NULL before a read).
CQVelkm* QVProgramMaster();
CQMapKeyM* QVProgramMasterKeys();
// The open document's open time; it moves when the document reopens (NULL without one).
const __int64* QVProgramOpenTime();

// The calendar date the detailed calendar opens on (P2).
__time64_t QVCalendarDate();
void QVSetCalendarDate(__time64_t t);
