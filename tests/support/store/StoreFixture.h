// Helpers for the data-set and key-index tests: a fresh data folder per test, the store
// settings of a test data source (naming mode 1), table-size rows served from memory, and
// small record makers.
#pragma once

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "QVMapFile.h"
#include "QVStore.h"
#include "QVStoreOpen.h"

namespace storetest {

// Rows the table-size reader hands out; when failRead is set it fails with readError.
struct TableSizeSource {
  std::vector<_tablesize> rows;
  bool failRead = false;
  std::string readError = "ERROR:ReadTableSize [Select * From QV_TABLESIZE] [-1] [HY000] [no table]";
};
TableSizeSource& TableSizes();
void SetTableSize(const char* name, int count);

// Lines the growth routines wrote to the daily log.
std::vector<std::string>& LoggedLines();

// Makes one of the calls the data sets size and map files with fail, after `okCalls` more
// successful ones, the way a full disk or an exhausted address space would. The fixture
// puts the real calls back after each test.
enum class Fault { SizeFile, CreateMapping, MapView };
void FailAfter(Fault fault, int okCalls);

std::string ReadFileBytes(const std::string& path);
long long FileSize(const std::string& path);
bool FileExists(const std::string& path);

// Makes the host file system's symbolic link `link` -> `target` (both Windows paths; the
// target need not exist). Under Wine a host link looks like a plain file, and no Windows call
// makes one: the host's ln runs, and the call returns once it is done. False with the reason
// when the link could not be made.
bool MakeHostLink(const std::string& target, const std::string& link, std::string& why);
// Removes such a link itself (a Windows delete of a host link removes what it points at).
bool RemoveHostLink(const std::string& link);

// A data folder of its own for each test, removed afterwards with everything in it; the
// store settings point at this test's sets.
class StoreTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  std::string Path(const char* file) const { return folder_ + "\\" + file; }
  // Opens both sets in the document's order; asserts success.
  void OpenBoth(BOOL create);
  void CloseBoth();

  std::string folder_;
  DWORD pid_ = 0;
  CQVelkm master_;
  CQVelkd plan_;
};

template <class T>
void SetText(T& field, const char* text) {
  memset(field, 0, sizeof(field));
  size_t n = strlen(text);
  memcpy(field, text, n < sizeof(field) ? n : sizeof(field) - 1);
}

_job Job(const char* code, const char* lot, const char* item = "I1");
_assignresource Asr(const char* job, const char* res);
_order Order(const char* lot, const char* item = "I1");

}  // namespace storetest
