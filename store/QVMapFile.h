// QVMapFile.h - the file and mapping routines under the data sets: create or open a map
// file at a size, map it under a name, grow a mapped table without letting go of its view,
// and close a view with its mapping and file.
//
// The few system calls that can fail for want of room (sizing a file, creating a mapping,
// mapping a view) and the free-space query go through QVGetMapFileApi(), so that tests can make them fail the way a
// full disk or an exhausted address space would; the program never changes it.
//
// Invariants:
//   M1. A view is never smaller than the bytes its table needs: an existing mapping found
//       under the wanted name is used only when its view covers the size, otherwise a mapping
//       under a fresh name is made (a mapping object stays alive, at its old size, as long as
//       any handle or view of it is open).
//   M2. Growing maps the larger view first and only then releases the old one; when any step
//       fails the old view, mapping, file and capacity stay as they were.
//   M3. A file is deleted on a failure only when this very call created it.
//   M4. Every byte of a sized file has its room on the disk before it is mapped; a file whose
//       growth the disk refuses goes back to its old size.
#pragma once

#include <windows.h>

struct QVMapFileApi {
  BOOL(WINAPI* pfnSetEndOfFile)(HANDLE hFile);
  HANDLE(WINAPI* pfnCreateFileMappingA)(HANDLE hFile, LPSECURITY_ATTRIBUTES pAttributes, DWORD dwProtect,
                                        DWORD dwSizeHigh, DWORD dwSizeLow, LPCSTR pszName);
  LPVOID(WINAPI* pfnMapViewOfFile)(HANDLE hMapping, DWORD dwAccess, DWORD dwOffsetHigh, DWORD dwOffsetLow,
                                   SIZE_T nBytes);
  BOOL(WINAPI* pfnWriteFile)(HANDLE hFile, LPCVOID pBuffer, DWORD nBytes, LPDWORD pnWritten, LPOVERLAPPED pOverlapped);
  BOOL(WINAPI* pfnGetDiskFreeSpaceExA)(LPCSTR pszFolder, PULARGE_INTEGER pFreeToCaller, PULARGE_INTEGER pTotal,
                                       PULARGE_INTEGER pFree);
};

// The calls in use; tests replace them and put the real ones back with QVResetMapFileApi.
QVMapFileApi& QVGetMapFileApi();
void QVResetMapFileApi();

// Opens (open-always, read/write, shared read/write) the file at pszPath. A new file, or an
// existing one when nResize is 1, is sized to llBytes (new bytes are zero). Returns 1 for a
// new file, 0 for an existing one, -1 on failure (handle null; a file this call created is
// deleted again).
int QVCreateSizedFile(int nResize, HANDLE& hFile, LPCSTR pszPath, LONGLONG llBytes);
// The sizing part of QVCreateSizedFile for a file its caller opened (bNew: the open created
// it): the same results, and on failure the handle is closed and a new file deleted.
int QVSizeOpenedFile(int nResize, HANDLE& hFile, BOOL bNew, LPCSTR pszPath, LONGLONG llBytes);

// Bytes free to this process on the disk of the folder; -1 when it cannot be read.
LONGLONG QVGetFolderFreeBytes(LPCSTR pszFolder);

// Size of an open file in bytes; -1 when it cannot be read.
LONGLONG QVGetFileSize(HANDLE hFile);

// Makes the file llBytes long (growing it with zero bytes). FALSE on failure. The bytes a
// growth adds are written, not left as a hole: a mapped page of a sparse file that the disk
// cannot back faults at its first touch, far from any error path, so the disk refuses here
// instead (M4).
BOOL QVSetFileSize(HANDLE hFile, LONGLONG llBytes);

// Maps llBytes of the file under pszName, read/write (M1). On success returns the view and
// the mapping handle, and the name used (pszName, or pszName followed by "#n" when that name
// was taken by a mapping too small). On failure closes the file handle and returns null,
// as the data sets expect.
void* QVMapFile(HANDLE& hFile, HANDLE& hMapping, LPCSTR pszName, LONGLONG llBytes, int& nGeneration);

// Maps llBytes of an open file under a name that no mapping of this process uses yet
// ("<name>#<generation>", generation counted up from nGeneration + 1). Leaves the file handle
// open whatever happens; on failure returns null and leaves nothing behind.
void* QVMapFileFresh(HANDLE hFile, HANDLE& hMapping, LPCSTR pszName, LONGLONG llBytes, int& nGeneration);

// Flushes and unmaps the view, closes the mapping, flushes and closes the file; clears each
// handle it closes. Any of them may already be null.
void QVCloseMapping(void*& pView, HANDLE& hMapping, HANDLE& hFile);

// The mapping name "<pid>:<key>", and with a generation above 0 "<pid>:<key>#<generation>".
void QVFormatMapName(char* pszOut, size_t nOut, DWORD dwProcessId, LPCSTR pszKey, int nGeneration);
