// QVTemporaries.h - named snapshots ("temporaries") of the data folder's map files in
// sub-folders of the data folder: created from the open files, and restored under the open
// document.
//
// Invariants:
//   T1. A create that fails leaves an existing temporary of that name as it was: the copy
//       is made in a working folder (".qvtemp-new", whose leading period keeps it out of
//       the dialog's list) and only a complete copy takes the name.
//   T2. A restore that fails leaves the data folder's files as they were and the document
//       open on them: the temporary's files are copied into a working folder first
//       (".qvrestore"), swapped in only once all are there, and swapped back (".qvrestore-old")
//       when the data sets do not open on them.
//   T3. Outcomes go to the day log ("<message><name>"); only the busy flag is told in a box.
//   T4. The busy flag (QVBusyScope) is held for the whole create or restore and released on
//       every way out.
#pragma once

#include <afx.h>

class CVELKApp;
class CVELKDoc;

enum { QV_TEMP_FILE_COUNT = 35 };

// The data folder the temporaries live in (the day log's folder, doubled separators single).
CString QVTempDataFolder(CVELKApp* pApp);
// Files matching "*.dat" (not folders) in a folder.
int QVTempCountDat(LPCSTR pszFolder);
// Deletes every file (not sub-folders) of a folder, then the folder; the first failure
// writes "<folder>\<file> <system error>" to the day log and ends with FALSE.
BOOL QVTempRemoveFolder(CVELKApp* pApp, LPCSTR pszFolder);

// Copies the open files into the temporary pszName; the message id of the outcome (8604,
// 8605, 8606 or 8607), which is also written to the day log with the name. Busy: 7507 in
// a box, nothing logged, 0.
UINT QVTempCreate(CVELKApp* pApp, LPCSTR pszName, BOOL bOverwrite);
// Puts the temporary pszName back under the open document; TRUE when restored. Every
// outcome but the busy flag (a box) is in the day log.
BOOL QVTempRestore(CVELKApp* pApp, CVELKDoc* pDoc, LPCSTR pszName);
