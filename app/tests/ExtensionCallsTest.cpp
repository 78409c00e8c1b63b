// The extension library calls: which hook receives which event, and whose answer counts.
#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "CCallVelkEx3.h"

namespace {

// The stub library's event log for one test, in a temporary folder of its own. The path is set in
// the constructor body because log is declared before folder and so initialised first. Tests
// declare this first, so the folder is removed last, after the library wrapper is gone.
struct StubRun {
  std::string log;
  std::string folder;
  StubRun() : folder(MakeTempFolder("qvext")) { log = folder + "\\events.txt"; }
  ~StubRun() { RemoveTree(folder); }
  std::string Events() const { return ReadAll(log); }
};

}  // namespace

TEST(ExtensionCalls, NewerHooksReceiveTheirIdsAndAnswer) {
  StubRun run;
  EnvVar logVar("QV_STUB_LOG", run.log.c_str());
  EnvVar answer("QV_STUB_ANSWER", "7");
  DllFolder dlls(StubFolder("ex4").c_str());
  CCallVelkEx3 ext;
  ASSERT_TRUE(ext.IsLoaded());
  struct Case {
    int id;
    int answer;
  } cases[] = {{10, 7}, {14, 7}, {21, 7}, {25, 7}, {26, 0}, {31, 7}, {36, 0}, {41, 7},
               {42, 0}, {51, 7}, {57, 7}, {58, 0}, {61, 7}, {9, 0},  {0, 0},  {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(c.answer, ext.VelkEx3Func(c.id, 100, 200, 300, 400, 500)) << c.id;
  // The ids expected to answer 0, such as 26 and 58, leave no line here. Every call passes five
  // values, but the hook decides how many arrive: two for 41, three for 51, five for 61.
  EXPECT_EQ(
      "QV_VelkEx4 10 100 200\nQV_VelkEx4 14 100 200\nQV_VelkEx4 21 100 200\nQV_VelkEx4 25 100 200\n"
      "QV_VelkEx4 31 100 200\nQV_VelkEx4 41 100 200\nQV_VelkEx4_2 51 100 200 300\nQV_VelkEx4_2 57 100 200 300\n"
      "QV_VelkEx4_3 61 100 200 300 400 500\n",
      run.Events());
}

TEST(ExtensionCalls, AnOlderLibraryReceivesTwoArgumentEventsAndNeverVetoes) {
  StubRun run;
  EnvVar logVar("QV_STUB_LOG", run.log.c_str());
  // With the stub told to answer 1, a 0 for event 14, which is logged, shows that the hook's
  // answer is dropped.
  EnvVar answer("QV_STUB_ANSWER", "1");
  DllFolder dlls(StubFolder("ex3").c_str());
  CCallVelkEx3 ext;
  ASSERT_TRUE(ext.IsLoaded());
  EXPECT_EQ(0, ext.VelkEx3Func(14, 1, 2)) << "a save is never cancelled by the older hook";
  // Omitted arguments reach the hook as zeros, logged as "10 0 0".
  EXPECT_EQ(0, ext.VelkEx3Func(10));
  EXPECT_EQ(0, ext.VelkEx3Func(51, 1, 2, 3)) << "no three-argument hook";
  EXPECT_EQ(0, ext.VelkEx3Func(61, 1, 2, 3, 4, 5));
  EXPECT_EQ("QV_VelkEx3 14 1 2\nQV_VelkEx3 10 0 0\n", run.Events());
}

TEST(ExtensionCalls, WithoutTheLibraryEveryEventAnswersZero) {
  DllFolder dlls(StubFolder("lang").c_str());  // a folder without the library
  CCallVelkEx3 ext;
  EXPECT_FALSE(ext.IsLoaded());
  // These ids all answered 7 through the newer hooks.
  for (int id : {10, 14, 41, 51, 61}) EXPECT_EQ(0, ext.VelkEx3Func(id, 1, 2, 3, 4, 5)) << id;
}
