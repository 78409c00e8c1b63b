// The export frame seen from a host: Velk7.dll loaded from the bin folder and called with
// the fake host's headers.
#include <gtest/gtest.h>
#include <windows.h>
#include <time.h>
#include <regex>
#include <functional>
#include <algorithm>
#include "FakeHost.h"
#include "VelkLog.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace export_frame_test {

namespace {
// Loads Velk7.dll as a host program would and calls its exports by name on the master and plan
// headers of a fake host. The typedefs give each looked-up address its signature, and VelkLib
// keeps the library loaded while a test runs. The FrameFixture tests check return codes, the
// host's flags word and the bounds of the caller's buffer. The last two tests build their own host
// and run data creation under a data-source folder private to the process, then read back the log
// file it wrote.
typedef int(__stdcall* Plain)(_velkmheader*, _velkdheader*);
typedef int(__stdcall* LotQuery)(_velkmheader*, _velkdheader*, const char*, int, long long*);
typedef int(__stdcall* LeadQuery)(_velkmheader*, _velkdheader*, const char*, int, long long*, long long*);
typedef int(__stdcall* Dandori)(_velkmheader*, _velkdheader*, int*, int*, int*);
typedef int(__stdcall* JobCodes)(_velkmheader*, _velkdheader*, const char*, char*);
typedef int(__stdcall* JobCodesEx)(_velkmheader*, _velkdheader*, const char*, char*, int*);
typedef int(__stdcall* JobCodesEx2)(_velkmheader*, _velkdheader*, const char*, char*, int*, char*);
typedef int(__stdcall* SubRes)(_velkmheader*, _velkdheader*, const char*, const char*, const char*, char*);
typedef int(__stdcall* JobDouble)(_velkmheader*, _velkdheader*, const char*, double*);
typedef int(__stdcall* JobBuffer)(_velkmheader*, _velkdheader*, const char*, char*);
typedef int(__stdcall* ListBuffer)(_velkmheader*, _velkdheader*, const char*, int, char*);
// The int count has to match the export exactly: in a 32-bit build a __stdcall function removes
// its own arguments, so a wrong count would leave the caller's stack out of balance.
typedef int(__stdcall* Reserved12)(_velkmheader*, _velkdheader*, int, int, int, int, int, int, int, int, int, int, int, int);
typedef int(__stdcall* Reserved10)(_velkmheader*, _velkdheader*, int, int, int, int, int, int, int, int, int, int);
typedef int(__stdcall* Reserved5)(_velkmheader*, _velkdheader*, int, int, int, int, int);
typedef int(__stdcall* MoveJobEx)(_velkmheader*, _velkdheader*, const char*, const char*, int, int, double, char*);
typedef int(__stdcall* InsertJob)(_velkmheader*, _velkdheader*, const char*, const char*, int, int, int, int, char*);

struct VelkLib {
  // Null when the library can't be loaded, so tests assert on h before they call Get.
  HMODULE h = LoadLibraryA("Velk7.dll");
  ~VelkLib() { if (h) FreeLibrary(h); }
  // The caller picks F, and nothing checks it against the export. A name the library doesn't
  // export comes back as a null pointer.
  template <class F> F Get(const char* name) { return reinterpret_cast<F>(GetProcAddress(h, name)); }
};

// A host with one planned lot "L1"/1 finishing an hour after its due date.
struct FrameFixture : ::testing::Test {
  CFakeHost host;
  // Declared after host, so it is destroyed first: the library is unloaded while the host's
  // headers and tables still exist.
  VelkLib lib;
  void SetUp() override {
    ASSERT_NE(lib.h, nullptr) << "Velk7.dll not found in the working folder";
    _lot lot = {};
    FH_SET(lot.LOTCODE, "L1");
    lot.LOTNUMBER = 1;
    FH_SET(lot.ENABLEDLOT, "Y");
    lot.LOTSTARTDATETIME = 1700000000;
    lot.LOTENDDATETIME = 1700010000;
    // The due date side of the lateness: 1700010000 - 1700006400 = 3600 seconds, the value
    // LotLatenessQuery expects.
    lot.EST = 1700006400;
    host.Add(lot);
    host.SetParam("KP_JOBSEPSTR", ":");
  }
};
}  // namespace

TEST_F(FrameFixture, ReservedExportsAnswerMinusFiveAndChangeNothing) {
  host.SetFlags(0x5);
  _velkmheader before;
  // memcpy takes padding bytes along as well, so the memcmp below can compare whole structs. Only
  // the two headers are compared, not the table rows.
  memcpy(&before, host.Master(), sizeof before);
  _velkdheader beforePlan;
  memcpy(&beforePlan, host.Plan(), sizeof beforePlan);
  EXPECT_EQ(lib.Get<Reserved12>("VelkUpdateJobEx3")(host.Master(), host.Plan(), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12), -5);
  EXPECT_EQ(lib.Get<Reserved10>("VelkMoveJobEx3")(host.Master(), host.Plan(), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), -5);
  EXPECT_EQ(lib.Get<Reserved10>("VelkUpdateJobTimeSpanEx3")(host.Master(), host.Plan(), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), -5);
  EXPECT_EQ(lib.Get<Reserved5>("VelkGetEnableResourceEx3")(host.Master(), host.Plan(), 1, 2, 3, 4, 5), -5);
  EXPECT_EQ(memcmp(&before, host.Master(), sizeof before), 0);
  EXPECT_EQ(memcmp(&beforePlan, host.Plan(), sizeof beforePlan), 0);
}

TEST_F(FrameFixture, LotLatenessQuery) {
  auto late = lib.Get<LotQuery>("VelkGetLotLateTime");
  // A marker value: after the two failed lookups it must still be there, which shows that -2
  // leaves the output unwritten.
  long long v = 12345;
  EXPECT_EQ(late(host.Master(), host.Plan(), "NOSUCH", 1, &v), -2);
  EXPECT_EQ(late(host.Master(), host.Plan(), "L1", 2, &v), -2);  // the lot number counts too
  EXPECT_EQ(v, 12345);
  EXPECT_EQ(late(host.Master(), host.Plan(), "L1", 1, &v), 0);
  EXPECT_EQ(v, 3600);
  // Changes the host's row in place, with no VelkNewIndex call before the next query. The lot must
  // now answer -1 (not enabled) rather than -2 (not found).
  FH_SET(host.Rows<_lot>()[0].ENABLEDLOT, "N");
  EXPECT_EQ(late(host.Master(), host.Plan(), "L1", 1, &v), -1);
}

// Which exports acknowledge the host's data change (bit 0) and which leave it; no other
// bit of the flags word is touched by any of them.
TEST_F(FrameFixture, FlagsWordRules) {
  long long ll1 = 0, ll2 = 0;
  int i1 = 0, i2 = 0, i3 = 0, combs[4] = {};
  double dbl = 0;
  char codes[17 * 8] = {}, comments[33 * 8] = {}, result[17] = {};
  // 0x4400 = 17,408 bytes, which is 1024 entries of 17 bytes, the size the edit exports expect for
  // their changed-resource list.
  char changed[0x4400] = {};
  _velkmheader* m = host.Master();
  _velkdheader* d = host.Plan();
  // The exports differ in signature, so each call is wrapped in a lambda without arguments. The
  // lambdas capture by reference and share the output variables above.
  struct Case { const char* name; std::function<int()> call; bool clears; };
  const Case cases[] = {
      {"VelkGetLotLateTime", [&] { return lib.Get<LotQuery>("VelkGetLotLateTime")(m, d, "L1", 1, &ll1); }, false},
      {"VelkGetLeadTime", [&] { return lib.Get<LeadQuery>("VelkGetLeadTime")(m, d, "L1", 1, &ll1, &ll2); }, false},
      {"VelkGetStayTime", [&] { return lib.Get<LotQuery>("VelkGetStayTime")(m, d, "L1", 1, &ll1); }, false},
      {"VelkGetDandori", [&] { return lib.Get<Dandori>("VelkGetDandori")(m, d, &i1, &i2, &i3); }, false},
      {"VelkGetEnableResource", [&] { return lib.Get<JobCodes>("VelkGetEnableResource")(m, d, "J", codes); }, false},
      {"VelkGetEnableResourceEx", [&] { return lib.Get<JobCodesEx>("VelkGetEnableResourceEx")(m, d, "J", codes, combs); }, false},
      {"VelkGetEnableResourceEx2",
       [&] { return lib.Get<JobCodesEx2>("VelkGetEnableResourceEx2")(m, d, "J", codes, combs, comments); }, false},
      {"VelkGetJobQtyCapacity", [&] { return lib.Get<JobDouble>("VelkGetJobQtyCapacity")(m, d, "J", &dbl); }, false},
      {"VelkGetJobCapacity", [&] { return lib.Get<JobDouble>("VelkGetJobCapacity")(m, d, "J", &dbl); }, false},
      {"VelkDeleteIndex", [&] { return lib.Get<Plain>("VelkDeleteIndex")(m, d); }, false},
      {"VelkSetupResume", [&] { return lib.Get<Plain>("VelkSetupResume")(m, d); }, false},
      {"VelkJobDataCreate", [&] { return lib.Get<Plain>("VelkJobDataCreate")(m, d); }, false},
      {"VelkCreateStockDemand", [&] { return lib.Get<Plain>("VelkCreateStockDemand")(m, d); }, false},
      {"VelkNewIndex", [&] { return lib.Get<Plain>("VelkNewIndex")(m, d); }, true},
      {"VelkGetEnableSubResource",
       [&] { return lib.Get<SubRes>("VelkGetEnableSubResource")(m, d, "J", "R", "S", result); }, true},
      {"VelkMoveLeftJobEx", [&] { return lib.Get<JobBuffer>("VelkMoveLeftJobEx")(m, d, "J", changed); }, true},
      {"VelkReSchedule", [&] { return lib.Get<ListBuffer>("VelkReSchedule")(m, d, codes, 0, changed); }, true},
      {"VelkMakeLevel", [&] { return lib.Get<Plain>("VelkMakeLevel")(m, d); }, true},
  };
  for (const Case& c : cases) {
    // Set again for each case, since a case that clears bit 0 would otherwise hide what the next
    // one does. From 0x7 a clearing export must leave 0x6, so bits 1 and 2 have to survive, and a
    // newly set higher bit would fail the comparison too.
    host.SetFlags(0x7);
    // The answer is dropped on purpose: the fixture adds no job "J", and the flag rule is checked
    // whatever the export returns.
    c.call();
    EXPECT_EQ(host.Flags(), c.clears ? 0x6 : 0x7) << c.name;
  }
}

// An assignment whose MRP step fails stops with -1 and leaves the data change unacknowledged.
TEST_F(FrameFixture, AssignmentWithFailedMrpKeepsBitZero) {
  host.SetFlags(0x1);
  EXPECT_EQ(lib.Get<Plain>("VelkAssign")(host.Master(), host.Plan()), -1);
  EXPECT_EQ(host.Flags(), 0x1);
  // The flags are not set again here; the second export starts from the bit the first one had to
  // leave set.
  EXPECT_EQ(lib.Get<Plain>("VelkUnlimitedAssign")(host.Master(), host.Plan()), -1);
  EXPECT_EQ(host.Flags(), 0x1);
}

TEST_F(FrameFixture, NullHeadersAreRefused) {
  EXPECT_EQ(lib.Get<Plain>("VelkNewIndex")(nullptr, host.Plan()), -1);
  EXPECT_EQ(lib.Get<Plain>("VelkNewIndex")(host.Master(), nullptr), -1);
}

// A full changed-resource buffer: the edit exports write nothing beyond its 17,408 bytes.
TEST_F(FrameFixture, FullChangedResourceBufferIsNotOverrun) {
  // The 64 extra bytes of 0xCC are a guard zone behind the real buffer.
  std::vector<char> buf(0x4400 + 64, (char)0xCC);
  // Fills every entry, R0000 to R1023. The last one starts at 1023 * 17 = 17391 and ends at 17408,
  // right where the guard zone begins, so no free entry is left.
  for (int i = 0; i < 1024; i++) snprintf(&buf[i * 17], 17, "R%04d", i);
  std::vector<char> before = buf;
  _velkmheader* m = host.Master();
  _velkdheader* d = host.Plan();
  lib.Get<MoveJobEx>("VelkMoveJobEx")(m, d, "J", "R", 0, 0, 1.0, buf.data());
  lib.Get<JobBuffer>("VelkMoveRightJobEx")(m, d, "J", buf.data());
  lib.Get<InsertJob>("VelkInsertJob")(m, d, "J", "R", 0, 0, 0, 2, buf.data());
  // Looks at the guard zone alone; changes inside the 17,408 bytes would not fail the test.
  EXPECT_TRUE(std::equal(before.begin() + 0x4400, before.end(), buf.begin() + 0x4400));
}

namespace {
// "YYYY/MM/DD hh:mm:ss : " + head + a number with three decimals + tail + CR LF, once.
bool IsLogLine(const std::string& text, const std::string& head, const std::string& tail) {
  std::regex stamp("\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2} : ");
  // The stamp is 10 + 1 + 8 + 3 = 22 bytes. The length test comes first so that substr(22) below
  // can't throw on a short text.
  if (text.size() < 22 || !std::regex_match(text.substr(0, 22), stamp)) return false;
  std::string rest = text.substr(22);
  if (rest.compare(0, head.size(), head) != 0) return false;
  rest = rest.substr(head.size());
  size_t n = rest.find_first_not_of("0123456789.");
  // n is the length of the number. For "0.015" n is 5 and rest[1] is the point, while ".015" gives
  // 4 and is refused for lacking a digit before the point. Testing n < 5 first also keeps n - 4 in
  // range.
  if (n == std::string::npos || n < 5 || rest[n - 4] != '.') return false;
  // Compares everything up to the end of the text, so a second log line makes it fail.
  return rest.substr(n) == tail + "\r\n";
}

std::string Today() {
  time_t t = time(nullptr);
  char s[16];
  strftime(s, sizeof s, "%Y%m%d", localtime(&t));
  return s;
}
}  // namespace

// The library reads the installed program's folder from App Paths, which every program of the
// prefix shares: these runs use it as it is, under a data-source name of this process only,
// and remove that folder afterwards.
class CInstalledDsnFolder {
public:
  CInstalledDsnFolder() : m_name("TESTDSN" + std::to_string(GetCurrentProcessId())) {
    // The parts are joined without a separator, so the install folder has to end with a backslash.
    m_path = std::string((LPCSTR)VelkGetInstallFolder()) + m_name + "\\";
    // Process ids are reused, so a run that ended without its destructor may have left a folder of
    // the same name.
    RemoveTree(m_path);
  }
  ~CInstalledDsnFolder() { RemoveTree(m_path); }
  const std::string& Name() const { return m_name; }
  const std::string& Path() const { return m_path; }
private:
  std::string m_name, m_path;
};

// The engine log of a data-creation run: <Path>\DSN\owner\lang\<start date>.log, created
// with its folders, one line in the specified layout.
TEST(VelkLogThroughExports, DataCreationLineInStartDateFile) {
  // Declared first and so destroyed last: the folder is removed after the library has been
  // unloaded.
  CInstalledDsnFolder dsn;
  CFakeHost host;
  host.SetSession(dsn.Name().c_str(), "OWNERA", "JPN", "");
  std::string dayBefore = Today();
  VelkLib lib;
  ASSERT_NE(lib.h, nullptr);
  lib.Get<Plain>("VelkJobDataCreate")(host.Master(), host.Plan());
  std::string dayAfter = Today();
  std::string folder = dsn.Path() + "OWNERA\\JPN\\";
  std::string path = folder + dayBefore + ".log";
  // The run may cross midnight between the two Today() calls, so the file may carry either day's
  // name.
  if (!FileExists(path)) path = folder + dayAfter + ".log";
  ASSERT_TRUE(FileExists(path)) << path;
  std::string text = ReadWholeFile(path);
  EXPECT_TRUE(IsLogLine(text, "データ作成 : [ ＭＲＰ ] 終了【", "】秒")) << text;
}

// A sub-folder in the session adds a fifth level; a language without a library keeps the
// built-in Japanese labels.
TEST(VelkLogThroughExports, SubFolderAndMissingLanguageLibrary) {
  CInstalledDsnFolder dsn;
  CFakeHost host;
  host.SetSession(dsn.Name().c_str(), "OWNERB", "JPN", "SUB", "1028");
  VelkLib lib;
  ASSERT_NE(lib.h, nullptr);
  EXPECT_EQ(lib.Get<Plain>("VelkSetupResume")(host.Master(), host.Plan()), 0);
  // GetModuleHandleA loads nothing itself; null means that the call above, which still had to
  // answer 0, left no such library in the process.
  EXPECT_EQ(GetModuleHandleA("Velk6Cht.dll"), nullptr);
  lib.Get<Plain>("VelkJobDataCreate")(host.Master(), host.Plan());
  WIN32_FIND_DATAA fd;
  // The sub-folder comes between the data-source name and the owner. The file is searched by
  // pattern, so the date in its name doesn't matter.
  std::string folder = dsn.Path() + "SUB\\OWNERB\\JPN\\";
  HANDLE h = FindFirstFileA((folder + "*.log").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << folder;
  FindClose(h);
  std::string text = ReadWholeFile(folder + fd.cFileName);
  EXPECT_NE(text.find(" : データ作成 : [ ＭＲＰ ] "), std::string::npos) << text;
}

}  // namespace export_frame_test
