// LinksetMain.cpp - entry of the data-source registration tool.
//
//   Linkset32.exe ADD      registers the product's data sources (through Tessvarn.bat)
//   Linkset32.exe REMOVE   removes them
// The word is compared without regard to case; further arguments are ignored. Installers
// read linksetlog.txt, never the exit code, which is always 0.
#include "Linkset.h"

#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 1) return 0;
    if (argc < 2) {
        LinksetLog(LINKSET_LOG_BAD_ARGUMENT);
        return 0;
    }
    if (_wcsicmp(argv[1], L"ADD") == 0)
        LinksetAdd(argv[0]);
    else if (_wcsicmp(argv[1], L"REMOVE") == 0)
        LinksetRemove();
    else
        LinksetLog(LINKSET_LOG_BAD_ARGUMENT);
    return 0;
}
