// The programs are ANSI programs in code page 932: the process code page, compiled
// literals and string-table texts must all be CP932.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>

TEST(CodePage, ProcessAnsiCodePageIs932)
{
    EXPECT_EQ(GetACP(), 932u);
}

TEST(CodePage, JapaneseLiteralIsCp932Bytes)
{
    const char* text = "日本語";
    const unsigned char want[] = {0x93, 0xFA, 0x96, 0x7B, 0x8C, 0xEA, 0};
    EXPECT_EQ(0, std::memcmp(text, want, sizeof want));
    // 表 is 0x95 0x5C: the trail byte is a backslash and must survive compilation.
    const unsigned char hyo[] = {0x95, 0x5C, 0x8E, 0xA6, 0};
    EXPECT_EQ(0, std::memcmp("表示", hyo, sizeof hyo));
}

TEST(CodePage, StringTableTextLoadsAsCp932)
{
    char buf[64] = {};
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), 101, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "日本語のテキスト");
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), 102, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "表示");
}
