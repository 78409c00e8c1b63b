// Every text the plan data store can log or show is in the string table of every program that
// opens the data sets or moves tables: the store loads its texts by id from the program's own
// resources, and a program whose resource script leaves a table out logs "LoadStringError
// (id=...)" in place of the message. The ids are read from the store's resource headers, so an
// id added there is checked here without a change to this test.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string WindowsPath(std::string unixPath) {
  for (char& c : unixPath)
    if (c == '/') c = '\\';
  return "Z:" + unixPath;
}

// "#define IDS_... <number>" lines of a header.
std::vector<std::pair<std::string, UINT>> StringIds(const std::string& header) {
  std::ifstream in(WindowsPath(std::string(QV_SOURCE_DIR) + "/" + header));
  std::vector<std::pair<std::string, UINT>> ids;
  const std::regex re("^#define\\s+(IDS_\\w+)\\s+(\\d+)");
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, re)) ids.emplace_back(m[1].str(), static_cast<UINT>(std::stoul(m[2].str())));
  return ids;
}

std::string BinFolder() {
  char sz[MAX_PATH] = {};
  GetModuleFileNameA(NULL, sz, MAX_PATH);
  std::string s = sz;
  return s.substr(0, s.find_last_of('\\') + 1);
}

}  // namespace

TEST(ProgramStrings, EveryStoreTextResolvesInEveryProgramThatOpensTheStore) {
  std::vector<std::pair<std::string, UINT>> ids;
  for (const char* header : {"store/QVStoreRes.h", "store/QVDbRes.h"}) {
    const std::vector<std::pair<std::string, UINT>> some = StringIds(header);
    EXPECT_FALSE(some.empty()) << header << " names no string id";
    ids.insert(ids.end(), some.begin(), some.end());
  }
  std::stringstream programs(QV_STORE_PROGRAMS);
  std::string program;
  int nPrograms = 0;
  while (std::getline(programs, program, ',')) {
    ++nPrograms;
    const std::string path = BinFolder() + program;
    HMODULE h = LoadLibraryExA(path.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(nullptr, h) << path << " cannot be read, error " << GetLastError();
    std::string missing;
    for (const auto& id : ids) {
      LPCWSTR pText = NULL;
      if (LoadStringW(h, id.second, reinterpret_cast<LPWSTR>(&pText), 0) <= 0)
        missing += " " + id.first + "(" + std::to_string(id.second) + ")";
    }
    FreeLibrary(h);
    EXPECT_EQ("", missing) << program << " lacks the store's texts";
  }
  EXPECT_GE(nPrograms, 2);
}
