// LanguageStub.cpp - a stand-in user-interface language library: resources only, with the
// product name marked so that a test sees which library the texts come from.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
