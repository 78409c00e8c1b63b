// QVProgress.cpp - the progress program: shows the status block of a running main
// program (progress text, trace point, run flag, command id, counters), read from the
// master header mapping "<pid>:<key>" about every 250 ms. With -DUMP every changed block is
// appended to the file as one line, and problems are written there instead of shown, so
// that the program runs unattended. Exit codes: 0 when the main program ended or the window
// was closed, 2 for bad arguments or a mapping that cannot be opened.
#include <windows.h>

#include <stdio.h>

#include <string>

#include "QVMapFile.h"
#include "QVProgressArgs.h"
#include "QVVelkHeader.h"

namespace {

const UINT_PTR kTimerId = 1;
const UINT kPeriodMs = 250;

struct State {
  QVProgressArgs args;
  HANDLE hMapping = NULL;
  const _velkmheader* pHeader = nullptr;
  HANDLE hProcess = NULL;
  HWND hText = NULL;
  std::string strLast;
};
State g;

void Report(const std::string& strText) {
  if (!g.args.strDump.empty()) {
    FILE* f = fopen(g.args.strDump.c_str(), "ab");
    if (f) {
      fprintf(f, "error: %s\n", strText.c_str());
      fclose(f);
    }
    return;
  }
  MessageBoxA(NULL, strText.c_str(), "QVProgress", MB_OK | MB_ICONERROR);
}

void Refresh() {
  _velkstatus status;
  memcpy(&status, &g.pHeader->status, sizeof(status));  // one copy, then read at leisure
  const std::string strLine = QVFormatStatus(status);
  if (strLine == g.strLast) return;
  g.strLast = strLine;
  if (g.hText) SetWindowTextA(g.hText, QVFormatStatusText(status).c_str());
  if (!g.args.strDump.empty()) {
    FILE* f = fopen(g.args.strDump.c_str(), "ab");
    if (f) {
      fprintf(f, "%s\n", strLine.c_str());
      fclose(f);
    }
  }
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  switch (nMsg) {
    case WM_TIMER:
      if (g.hProcess && WaitForSingleObject(g.hProcess, 0) == WAIT_OBJECT_0) {
        DestroyWindow(hWnd);
        return 0;
      }
      Refresh();
      return 0;
    case WM_SIZE:
      if (g.hText) MoveWindow(g.hText, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

bool OpenStatus() {
  char szName[160];
  QVFormatMapName(szName, sizeof(szName), g.args.dwPid, g.args.strKey.c_str(), 0);
  g.hMapping = OpenFileMappingA(FILE_MAP_READ, FALSE, szName);
  if (!g.hMapping) {
    Report(std::string("the mapping ") + szName + " cannot be opened");
    return false;
  }
  g.pHeader = static_cast<const _velkmheader*>(MapViewOfFile(g.hMapping, FILE_MAP_READ, 0, 0, 0));
  MEMORY_BASIC_INFORMATION mbi = {};
  if (!g.pHeader || !VirtualQuery(g.pHeader, &mbi, sizeof(mbi)) || mbi.RegionSize < sizeof(_velkmheader)) {
    Report(std::string("the mapping ") + szName + " is not a master header");
    return false;
  }
  return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
  std::string strReason;
  if (!QVParseProgressArgs(lpCmdLine, g.args, strReason)) {
    Report(strReason);
    return 2;
  }
  if (!OpenStatus()) return 2;
  g.hProcess = OpenProcess(SYNCHRONIZE, FALSE, g.args.dwPid);

  WNDCLASSA wc = {};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = hInstance;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "QVProgressWnd";
  RegisterClassA(&wc);
  std::string strTitle = "Quorvane progress [" + g.args.strFolder + "]";
  HWND hWnd = CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, strTitle.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, 640, 120, NULL, NULL, hInstance, NULL);
  if (!hWnd) return 2;
  g.hText = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 640, 120, hWnd, NULL, hInstance,
                            NULL);
  Refresh();
  SetTimer(hWnd, kTimerId, kPeriodMs, NULL);
  ShowWindow(hWnd, g.args.bOption ? nCmdShow : SW_SHOWNOACTIVATE);
  MSG msg;
  while (GetMessageA(&msg, NULL, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
