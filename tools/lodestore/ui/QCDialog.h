// QCDialog.h - the database utility's dialogs: the base dialog with its message slots, the
// main dialog, the record-count and ODBC settings dialogs and the data-source selection.
//
// Design note
//   CLodestoreDlg owns the catalogue (CDBInfo) and the connection. It shows the catalogue's
//   tables once a connection is open and calls the window-free routines of CLodestoreDb for
//   every database operation; the dialogs only ask the questions and show the results.
//   States of the main dialog:
//     refused   -- the catalogue did not load: the window is not created, the program ends
//     idle      -- no connection: empty list, only connect, naming, ODBC options, help, close
//     connected -- every table listed; create enabled; apply, cancel, standard settings,
//                  write and external-start reset only when every table exists
//   Invariants:
//   1. The caption is the base title, or after connecting the base title with the DSN and
//      UID pieces of the text chosen in the data-source selection (of the connection's own
//      text when it was made another way); the password never appears in it.
//   2. Counts changed by apply or standard settings live in memory until write or create.
//   3. The list shows the catalogue's tables in catalogue order (row i is table i).
#pragma once

#include <afxwin.h>

// The dialogs derive from the program family's one dialog base and take their message
// texts through the one message-text base.
#include "CQCDialog.h"
#include "CQCMessstr.h"
