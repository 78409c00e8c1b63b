// QVFolderFile.h - deleting the files of a data folder (map files, temporaries) without ever
// reaching outside it, and the lock every program takes on a data folder it maps.
//
// A name in the folder may be a symbolic link (under Wine a link of the host file system
// looks like a plain file, and deleting it deletes the file it points at). A file or folder
// counts as the folder's own only when the path it resolves to is the folder's resolved path
// followed by its name; anything else is refused and left alone.
//
// Writing is guarded the same way: a dangling link reads as a missing file to the system, and
// creating "the missing file" would create the link's target wherever it points, so a file
// is only ever made new (never through an existing name) and an existing one is used only when
// the handle opened resolves to the folder's own name.
//
// Invariants:
//   F1. QVDeleteFolderFile never deletes a file whose resolved path lies outside the folder.
//   F2. A refusal leaves both the link and its target as they were and sets the last error
//       to ERROR_CANT_ACCESS_FILE.
//   F3. QVOpenFolderFile never creates, truncates or hands out a file whose resolved path lies
//       outside the folder, and never creates a link's target.
#pragma once

#include <windows.h>

// TRUE when folder\name resolves to itself: no link, no reparse point, on either level.
// FALSE as well when it cannot be opened.
BOOL QVIsOwnEntry(LPCSTR pszFolder, LPCSTR pszName);
// Deletes folder\name when it is the folder's own file (F1, F2); a missing file fails as
// DeleteFileA does.
BOOL QVDeleteFolderFile(LPCSTR pszFolder, LPCSTR pszName);

// Opens folder\name for reading and writing as the folder's own plain file (F3): a missing
// name is created new (bCreated TRUE); an existing one is opened as it is (bCreated FALSE, not
// truncated) when it is the folder's own file. A link, a dangling link, a reparse point or a
// folder under the name is refused: INVALID_HANDLE_VALUE with the last error
// ERROR_CANT_ACCESS_FILE. Any other failure keeps the system's last error.
HANDLE QVOpenFolderFile(LPCSTR pszFolder, LPCSTR pszName, DWORD dwShare, BOOL& bCreated);

// The lock every program of the system takes on a data folder it maps: the file
// QV_FOLDER_LOCK_FILE in the folder, open without sharing and deleted when closed, so that a
// program that ends in any way lets go of it. TRUE with the handle when taken; FALSE when
// another program holds it (last error ERROR_SHARING_VIOLATION) or the folder cannot be
// written.
#define QV_FOLDER_LOCK_FILE "qvfolder.lock"
BOOL QVLockDataFolder(LPCSTR pszFolder, HANDLE& hLock);
