// Data sets live in named file mappings ("<pid>:<key>"): create, write, reopen by name, read.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include <cstring>

// Writes through one view and reads through a second one opened by name, then checks the file
// behind them. Offset 100 is used throughout, so a view that started elsewhere would not match.
TEST(FileMapping, NamedMappingReopensByName)
{
    char path[MAX_PATH], dir[MAX_PATH];
    ASSERT_GT(GetTempPathA(sizeof dir, dir), 0u);
    std::snprintf(path, sizeof path, "%sqv_map_%lu.dat", dir, GetCurrentProcessId());
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char name[64];
    std::snprintf(name, sizeof name, "%lu:TEST", GetCurrentProcessId());
    // The file is new and empty; creating a mapping of 4096 bytes extends it to that size.
    HANDLE map = CreateFileMappingA(file, nullptr, PAGE_READWRITE, 0, 4096, name);
    ASSERT_NE(map, nullptr);
    // When the name is already taken the call still returns a valid handle, to the existing
    // mapping, so the last error is what tells a new one apart.
    ASSERT_NE(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    char* view = static_cast<char*>(MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    std::strcpy(view + 100, "品目マスタ");

    // The first handle must still be open here, since the name disappears with the last reference
    // to the mapping.
    HANDLE again = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name);
    ASSERT_NE(again, nullptr);
    char* view2 = static_cast<char*>(MapViewOfFile(again, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view2, nullptr);
    EXPECT_STREQ(view2 + 100, "品目マスタ");

    UnmapViewOfFile(view2);
    CloseHandle(again);
    UnmapViewOfFile(view);
    CloseHandle(map);
    CloseHandle(file);

    // The bytes reached the file itself.
    FILE* f = std::fopen(path, "rb");
    ASSERT_NE(f, nullptr);
    char back[32] = {};
    std::fseek(f, 100, SEEK_SET);
    ASSERT_EQ(std::fread(back, 1, std::strlen("品目マスタ"), f), std::strlen("品目マスタ"));
    std::fclose(f);
    EXPECT_STREQ(back, "品目マスタ");
    DeleteFileA(path);
}
