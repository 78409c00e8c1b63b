// Quorvane7Main.cpp - entry of the main program.
// The application shell is not built yet: the program binds the engine library (so a
// missing or incomplete Velk7.dll shows at start) and ends.
#include <windows.h>
#include "Velk7.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Touch one import so the loader resolves the engine library at start.
    return VelkNewIndex(nullptr, nullptr) == -1 ? 0 : 1;
}
