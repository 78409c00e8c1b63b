// QVFolderFile.h - deleting the files of a data folder (map files, temporaries, logs) without
// ever reaching outside it.
//
// A name in the folder may be a symbolic link (under Wine a link of the host file system
// looks like a plain file, and deleting it deletes the file it points at). A file or folder
// counts as the folder's own only when the path it resolves to is the folder's resolved path
// followed by its name; anything else is refused and left alone.
//
// Invariants:
//   F1. QVDeleteFolderFile never deletes a file whose resolved path lies outside the folder.
//   F2. A refusal leaves both the link and its target as they were and sets the last error
//       to ERROR_CANT_ACCESS_FILE.
#pragma once

#include <windows.h>

// TRUE when folder\name resolves to itself: no link, no reparse point, on either level.
// FALSE as well when it cannot be opened.
BOOL QVIsOwnEntry(LPCSTR pszFolder, LPCSTR pszName);
// Deletes folder\name when it is the folder's own file (F1, F2); a missing file fails as
// DeleteFileA does.
BOOL QVDeleteFolderFile(LPCSTR pszFolder, LPCSTR pszName);
