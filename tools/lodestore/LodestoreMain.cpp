// LodestoreMain.cpp - entry of the database utility (dialog application to come).
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return 0;
}
