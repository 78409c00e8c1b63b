// Quorvane7Main.cpp - entry of the main program.
// The application shell is not built yet: the program binds the engine library (so a
// missing or incomplete Velk7.dll shows at start), brings up the frame library and ends.
#include <windows.h>
#include "SECStartup.h"
#include "Velk7.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The frame library's start-up registrations and creatable classes are linked in here.
    SECFrameKitInit();
    // Touch one import so the loader resolves the engine library at start.
    return VelkNewIndex(nullptr, nullptr) == -1 ? 0 : 1;
}
