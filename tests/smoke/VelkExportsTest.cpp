// The engine library loads and offers its export table by name and by ordinal.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

// Loads Velk7.dll and checks it from outside, through GetProcAddress alone. The first test walks a
// table of name and ordinal pairs and wants both lookups to give one address, then probes the
// ordinals just outside either end. The second casts four of the exports to function pointers and
// calls them. Each test holds its own Library, so the handle and the addresses taken from it last
// until that test returns.
struct Export { int ordinal; const char* name; };

// The export table: ordinals 2 to 53, no ordinal 1.
const Export kExports[] = {
    {2, "VelkOptimization"}, {3, "VelkAssign"}, {4, "VelkUnlimitedAssign"}, {5, "VelkMakeLevel"},
    {6, "VelkMoveJob"}, {7, "VelkUpdateJobTimeSpan"}, {8, "VelkDivideJob"}, {9, "VelkUnDivideJob"},
    {10, "VelkMoveLeftJob"}, {11, "VelkMoveRightJob"}, {12, "VelkUpdateResult"}, {13, "VelkUpdateJob"},
    {14, "VelkGetLotLateTime"}, {15, "VelkGetLeadTime"}, {16, "VelkGetStayTime"}, {17, "VelkGetDandori"},
    {18, "VelkGetEnableResource"}, {19, "VelkNewIndex"}, {20, "VelkDeleteIndex"},
    {21, "VelkGetEnableSubResource"}, {22, "VelkMoveSubJob"}, {23, "VelkJobDataCreate"},
    {24, "VelkSetupResume"}, {25, "VelkMoveJobEx"}, {26, "VelkUpdateJobTimeSpanEx"},
    {27, "VelkMoveLeftJobEx"}, {28, "VelkMoveRightJobEx"}, {29, "VelkUpdateResultEx"},
    {30, "VelkUpdateJobEx"}, {31, "VelkDivideJobEx"}, {32, "VelkUnDivideJobEx"}, {33, "VelkUpdateJobEx2"},
    {34, "VelkGetEnableResourceEx"}, {35, "VelkMoveJobEx2"}, {36, "VelkUpdateJobTimeSpanEx2"},
    {37, "VelkMoveMultiJob"}, {38, "VelkMoveMultiSubJob"}, {39, "VelkGetEnableResourceEx2"},
    {40, "VelkGetJobQtyCapacity"}, {41, "VelkInsertJob"}, {42, "VelkInsertMultiJob"},
    {43, "VelkUpdateJobEx3"}, {44, "VelkMoveJobEx3"}, {45, "VelkUpdateJobTimeSpanEx3"},
    {46, "VelkGetEnableResourceEx3"}, {47, "VelkReSchedule_ResDate"}, {48, "VelkReSchedule"},
    {49, "VelkCreateStockDemand"}, {50, "VelkGetJobCapacity"}, {51, "VelkReSchedule_Kobetsu"},
    {52, "VelkUnAssignJob"}, {53, "VelkRenumJobLevel"},
};

struct Library {
    HMODULE h = LoadLibraryA("Velk7.dll");
    ~Library() { if (h) FreeLibrary(h); }
};

}  // namespace

TEST(VelkExports, EveryExportByNameAndOrdinal)
{
    Library lib;
    ASSERT_NE(lib.h, nullptr) << "Velk7.dll did not load, error " << GetLastError();
    // Ordinals 2 to 53 make 53 - 2 + 1 = 52 rows. The loop below checks just the rows it is given,
    // so this count is what notices a dropped one.
    EXPECT_EQ(sizeof kExports / sizeof kExports[0], 52u);
    for (const Export& e : kExports) {
        FARPROC byName = GetProcAddress(lib.h, e.name);
        FARPROC byOrdinal = GetProcAddress(lib.h, MAKEINTRESOURCEA(e.ordinal));
        // Two failed lookups would both be null and compare equal, so the null check has to stand
        // beside the comparison.
        EXPECT_NE(byName, nullptr) << e.name;
        EXPECT_EQ(byName, byOrdinal) << e.name << " is not ordinal " << e.ordinal;
    }
    EXPECT_EQ(GetProcAddress(lib.h, MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_EQ(GetProcAddress(lib.h, MAKEINTRESOURCEA(54)), nullptr);
    // Two names of one body.
    EXPECT_EQ(GetProcAddress(lib.h, MAKEINTRESOURCEA(44)), GetProcAddress(lib.h, MAKEINTRESOURCEA(45)));
}

TEST(VelkExports, ReservedVariantsAnswerMinusFive)
{
    Library lib;
    ASSERT_NE(lib.h, nullptr);
    // The digits count the ints after the two pointers. On 32-bit x86 a __stdcall callee pops its
    // own arguments, here 7 * 4 = 28 bytes, so a wrong count would leave the stack pointer off
    // after the call.
    typedef int(__stdcall * Reserved5)(void*, void*, int, int, int, int, int);
    typedef int(__stdcall * Reserved10)(void*, void*, int, int, int, int, int, int, int, int, int, int);
    typedef int(__stdcall * Reserved12)(void*, void*, int, int, int, int, int, int, int, int, int, int, int,
                                        int);
    auto ex3 = (Reserved12)GetProcAddress(lib.h, "VelkUpdateJobEx3");
    auto move3 = (Reserved10)GetProcAddress(lib.h, "VelkMoveJobEx3");
    auto span3 = (Reserved10)GetProcAddress(lib.h, "VelkUpdateJobTimeSpanEx3");
    auto res3 = (Reserved5)GetProcAddress(lib.h, "VelkGetEnableResourceEx3");
    ASSERT_TRUE(ex3 && move3 && span3 && res3);
    // Both pointers are null, so the -5 has to come back without any data behind them.
    EXPECT_EQ(ex3(nullptr, nullptr, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12), -5);
    EXPECT_EQ(move3(nullptr, nullptr, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), -5);
    EXPECT_EQ(span3(nullptr, nullptr, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), -5);
    EXPECT_EQ(res3(nullptr, nullptr, 1, 2, 3, 4, 5), -5);
}
