// AfxWinMainEntry.cpp - the entry point of a program built on the window layer. It lives
// in its own object library (afx_winmain) so that programs with their own entry point,
// test programs and DLLs never get it.
#include <afxwin.h>

extern "C" int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
  return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
