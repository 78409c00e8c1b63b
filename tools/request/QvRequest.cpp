// QvRequest.cpp - the developer's request tool: asks a running main program for a planning
// run, a read, a save or its end, the way an outside system does, and prints the answer.
//
//   QvRequest [-user U] [-password P] [-owner O] [-mode 0|1|2] [-pid N] [-timeout S]
//             (-plan N | -stop N | -byte N) <data source>
//
// -plan writes the plan request N (1-9) into the request table, -stop the stop request N
// (1 save and close, 2 close), -byte sets the request byte of the program's master header.
// Then the program's poll event "<pid>:VelkDatabaseCheck" is set and the answer awaited:
// the plan request back at 0 (or the byte back at 0), or the program ended. Without -pid the
// program is found by its main window's title ("Quorvane - <DATA SOURCE> ...").
// Printed: "RESULT <text>" and "MESSAGE <text>" of the request table. Exit codes: 0 the
// program answered, 1 usage, 2 the table cannot be written or read (at once, not after the
// time-out), 3 no such program,
// 4 no answer within the time-out (default 300 s).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "QVServiceTables.h"
#include "QVVelkHeader.h"

namespace {

struct QvRequestArgs {
  CQLogonValues logon;
  DWORD dwPid = 0;
  int nTimeout = 300;
  char cKind = 0;  // 'p' plan, 's' stop, 'b' byte
  int nValue = 0;
};

// Texts are code page 932 inside the program; the console gets UTF-8.
void QvRequestPrint(const char* pszLabel, const CString& str) {
  const int cch = MultiByteToWideChar(932, 0, str, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(cch > 0 ? cch : 1), L'\0');
  if (cch > 0) MultiByteToWideChar(932, 0, str, -1, &wide[0], cch);
  const int cb = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(cb > 0 ? cb : 1), '\0');
  if (cb > 0) WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &out[0], cb, nullptr, nullptr);
  printf("%s %s\n", pszLabel, out.c_str());
}

bool QvRequestParse(int argc, char** argv, QvRequestArgs& a) {
  for (int i = 1; i < argc; ++i) {
    const char* p = argv[i];
    const bool bValue = i + 1 < argc;
    if (strcmp(p, "-user") == 0 && bValue) {
      a.logon.strUser = argv[++i];
    } else if (strcmp(p, "-password") == 0 && bValue) {
      a.logon.strPassword = argv[++i];
    } else if (strcmp(p, "-owner") == 0 && bValue) {
      a.logon.strOwner = argv[++i];
    } else if (strcmp(p, "-mode") == 0 && bValue) {
      a.logon.nMode = atoi(argv[++i]);
    } else if (strcmp(p, "-pid") == 0 && bValue) {
      a.dwPid = static_cast<DWORD>(strtoul(argv[++i], nullptr, 10));
    } else if (strcmp(p, "-timeout") == 0 && bValue) {
      a.nTimeout = atoi(argv[++i]);
    } else if ((strcmp(p, "-plan") == 0 || strcmp(p, "-stop") == 0 || strcmp(p, "-byte") == 0) && bValue) {
      a.cKind = p[1];
      a.nValue = atoi(argv[++i]);
    } else if (p[0] != '-' && a.logon.strDataSource.IsEmpty()) {
      a.logon.strDataSource = p;
    } else {
      return false;
    }
  }
  if (a.logon.strUser.IsEmpty()) a.logon.strUser = "PLANNER";
  a.logon.strUser.MakeUpper();
  if (a.logon.nMode < 0 || a.logon.nMode > 2 || a.nTimeout <= 0) return false;
  if (a.cKind == 'p' && (a.nValue < 1 || a.nValue > 9)) return false;
  if (a.cKind == 's' && (a.nValue < 1 || a.nValue > 2)) return false;
  if (a.cKind == 'b' && (a.nValue < 0 || a.nValue > 255)) return false;
  return a.cKind != 0 && !a.logon.strDataSource.IsEmpty();
}

struct QvRequestFind {
  CString strPrefix;
  DWORD dwPid = 0;
};

BOOL CALLBACK QvRequestFindWindow(HWND hWnd, LPARAM lParam) {
  QvRequestFind* p = reinterpret_cast<QvRequestFind*>(lParam);
  char sz[512] = {};
  GetWindowTextA(hWnd, sz, sizeof(sz));
  if (strncmp(sz, p->strPrefix, p->strPrefix.GetLength()) != 0) return TRUE;
  GetWindowThreadProcessId(hWnd, &p->dwPid);
  return FALSE;
}

DWORD QvRequestFindProgram(const CString& strDataSource) {
  QvRequestFind f;
  CString strUpper = strDataSource;
  strUpper.MakeUpper();
  f.strPrefix = "Quorvane - " + strUpper + " ";
  EnumWindows(&QvRequestFindWindow, reinterpret_cast<LPARAM>(&f));
  return f.dwPid;
}

void QvRequestSetEvent(DWORD dwPid, const char* pszBase) {
  char szName[64];
  snprintf(szName, sizeof(szName), "%lu:%s", static_cast<unsigned long>(dwPid), pszBase);
  HANDLE h = CreateEventA(NULL, FALSE, FALSE, szName);
  if (!h) return;
  SetEvent(h);
  CloseHandle(h);
}

// The request byte of the program's master header; NULL when the mapping is not there.
volatile signed char* QvRequestByte(DWORD dwPid, HANDLE& hMap, void*& pView) {
  char szName[64];
  snprintf(szName, sizeof(szName), "%lu:VELKM", static_cast<unsigned long>(dwPid));
  hMap = OpenFileMappingA(FILE_MAP_WRITE | FILE_MAP_READ, FALSE, szName);
  if (!hMap) return NULL;
  pView = MapViewOfFile(hMap, FILE_MAP_WRITE | FILE_MAP_READ, 0, 0, QV_VELKM_HEADER_BYTES);
  if (!pView) return NULL;
  return reinterpret_cast<volatile signed char*>(static_cast<char*>(pView) + QV_VELKM_CONTROL_OFFSET +
                                                 offsetof(_velkcontrol, cRequest));
}

}  // namespace

int main(int argc, char** argv) {
  QvRequestArgs a;
  if (!QvRequestParse(argc, argv, a)) {
    fprintf(stderr,
            "usage: QvRequest [-user U] [-password P] [-owner O] [-mode 0|1|2] [-pid N] [-timeout S]\n"
            "                 (-plan 1-9 | -stop 1-2 | -byte N) <data source>\n");
    return 1;
  }
  const DWORD dwPid = a.dwPid ? a.dwPid : QvRequestFindProgram(a.logon.strDataSource);
  HANDLE hProcess = dwPid ? OpenProcess(SYNCHRONIZE, FALSE, dwPid) : NULL;
  if (hProcess && WaitForSingleObject(hProcess, 0) != WAIT_TIMEOUT) {
    CloseHandle(hProcess);  // a program that has ended answers nothing
    hProcess = NULL;
  }
  if (!hProcess) {
    fprintf(stderr, "QvRequest: no running main program on [%s]\n", (LPCSTR)a.logon.strDataSource);
    return 3;
  }
  HANDLE hMap = NULL;
  void* pView = NULL;
  volatile signed char* pByte = NULL;
  CDatabase db;
  CString strNone;
  if (a.cKind == 'b') {
    pByte = QvRequestByte(dwPid, hMap, pView);
    if (!pByte) {
      fprintf(stderr, "QvRequest: the program's master header cannot be opened\n");
      return 2;
    }
    *pByte = static_cast<signed char>(a.nValue);
  } else {
    // The table is read first (a database that is gone or holds no request row ends here),
    // then the write must succeed: a refused write would leave the last answer to be read.
    CString row[4];
    if (!QVReadRequestRow(a.logon, row) ||
        !QVWriteRequestStatus(db, a.logon, a.cKind == 'p' ? QV_REQ_PLAN : QV_REQ_STOP, a.nValue, strNone)) {
      CloseHandle(hProcess);
      fprintf(stderr, "QvRequest: the request cannot be written into the request table of [%s]\n",
              (LPCSTR)a.logon.strDataSource);
      return 2;
    }
  }
  QvRequestSetEvent(dwPid, "VelkDatabaseCheck");
  // The answer: the program ended, the byte cleared, or the plan request back at 0.
  CString fields[4];
  bool bAnswered = false;
  const DWORD dwEnd = GetTickCount() + static_cast<DWORD>(a.nTimeout) * 1000;
  while (!bAnswered && GetTickCount() < dwEnd) {
    if (WaitForSingleObject(hProcess, 200) == WAIT_OBJECT_0) {
      // Its end answers a stop request; any other request it left unanswered.
      bAnswered = a.cKind == 's';
      break;
    } else if (a.cKind == 'b') {
      bAnswered = *pByte == 0 || (a.nValue < 1 || a.nValue > 8);
    } else if (a.cKind == 'p') {
      if (!QVReadRequestRow(a.logon, fields)) break;  // the table went away: no answer will come
      bAnswered = QVLeadingInt(fields[1]) == 0;
    }
  }
  if (pView) UnmapViewOfFile(pView);
  if (hMap) CloseHandle(hMap);
  CloseHandle(hProcess);
  if (!QVReadRequestRow(a.logon, fields)) {
    fprintf(stderr, "QvRequest: the request table cannot be read\n");
    return 2;
  }
  QvRequestPrint("RESULT", fields[2]);
  QvRequestPrint("MESSAGE", fields[3]);
  if (!bAnswered) {
    fprintf(stderr, "QvRequest: no answer within %d s\n", a.nTimeout);
    return 4;
  }
  return 0;
}
