// LinksetSources.cpp - the product's data sources and the registry keys that hold them.
#include "Linkset.h"

// Holds the fixed list of data-source names that registration and removal both loop over, the
// registry paths they use, and the conversion of a name to UTF-16. Fewer names than
// kLinksetSourceCount would leave null pointers at the end.
const char* const g_linksetSources[kLinksetSourceCount] = {
    "S01QV7", "S02QV7", "S03QV7", "S04QV7", "S05QV7", "S06QV7", "S07QV7", "S08QV7",
    "S09QV7", "S10QV7", "S11QV7", "S12QV7", "S13QV7", "S14QV7", "S15QV7", "S16QV7",
    "S17QV7", "S18QV7", "S19QV7", "S20QV7", "N01QV7", "N02QV7", "N03QV7", "N04QV7",
    "N05QV7", "N06QV7", "N07QV7", "N08QV7", "N09QV7", "N10QV7", "S21QV7", "S22QV7",
    "S23QV7", "S24QV7", "D01QV7", "D02QV7", "TutorialV7", "TutorialFinalV7",
};

const wchar_t kOdbcIniKey[] = L"SOFTWARE\\ODBC\\ODBC.INI";
const wchar_t kOdbcDataSourcesKey[] = L"SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources";

std::wstring LinksetWide(const char* text)
{
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(size_t(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], n);
    // The length -1 makes the count include the terminator: "S01QV7" gives 7, cut here to 6.
    wide.resize(size_t(n - 1));
    return wide;
}
