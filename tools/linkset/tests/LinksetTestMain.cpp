// LinksetTestMain.cpp - entry of the registration tool's tests. The same program also serves
// as the long-running command of a stand-in batch file (see WaitForParentMode).
#include <gtest/gtest.h>
#include <cwchar>

#include "LinksetTestSupport.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc == 4 && std::wcscmp(argv[1], L"--wait-for-parent") == 0)
        return lktest::WaitForParentMode(argv[2], argv[3]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
