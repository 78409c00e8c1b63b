// The edit exports of Velk7.dll on a planned job shop, called as the Gantt chart calls them:
// an update whose end is not after its start answers -1 and leaves every table as it was; a
// move onto occupied time with the no-capacity dialog off answers -3 (insert right) and
// changes nothing; the insert that follows pushes the later jobs of the machine aside and
// names each touched resource once.
#include "EditFixture.h"

namespace {
typedef int(__stdcall* UpdateJobFn)(_velkmheader*, _velkdheader*, const char*, const char*, int, int, int, int, double);
typedef int(__stdcall* MoveJobExFn)(_velkmheader*, _velkdheader*, const char*, const char*, int, int, double, char*);
typedef int(__stdcall* InsertJobFn)(_velkmheader*, _velkdheader*, const char*, const char*, int, int, int, int, char*);

struct EditExports : EditFixture {
  HMODULE lib = NULL;
  void SetUp() override {
    EditFixture::SetUp();
    lib = LoadLibraryA("Velk7.dll");
    ASSERT_NE(lib, nullptr) << "Velk7.dll not found in the working folder";
    Planned(kPassShop);
    host.SetParam("GT_SELECTDLGSHOW", "0");
    host.SetParam("GT_SELECTDLGDEF", "2");
    host.SetFlags(1);
  }
  void TearDown() override {
    if (lib) FreeLibrary(lib);
  }
  template <class F> F Get(const char* name) { return reinterpret_cast<F>(GetProcAddress(lib, name)); }
  static int Lo(__time64_t t) { return (int)(unsigned)(t & 0xFFFFFFFF); }
  static int Hi(__time64_t t) { return (int)(t >> 32); }
};
}  // namespace

TEST_F(EditExports, UpdateRefusalMoveOntoOccupiedAndInsertRight) {
  _job* first = Operation(0, 0);
  _job* moved = Operation(1, 0);
  const std::string machine = MainResources()[Code(first)];
  const __time64_t at = first->JOBSTART;
  {
    CTableSnapshot before(host);
    EXPECT_EQ(Get<UpdateJobFn>("VelkUpdateJob")(host.Master(), host.Plan(), Code(moved).c_str(), NULL, Lo(at + 600),
                                               Hi(at + 600), Lo(at + 600), Hi(at + 600), moved->QTY),
              -1);
    EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);
  }
  {
    CTableSnapshot before(host);
    EXPECT_EQ(Get<MoveJobExFn>("VelkMoveJobEx")(host.Master(), host.Plan(), Code(moved).c_str(), NULL, Lo(at), Hi(at),
                                               moved->QTY, changed.data()),
              -3);
    EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);
  }
  std::map<std::string, __time64_t> later;
  for (int i = 0; i < host.Count<_job>(); i++) {
    const _job& r = host.Rows<_job>()[i];
    if (MainResources()[r.JOBCODE] == machine && r.JOBSTART >= at && Code(&r) != Code(moved)) later[r.JOBCODE] = r.JOBSTART;
  }
  std::fill(changed.begin(), changed.end(), 0);
  ASSERT_EQ(Get<InsertJobFn>("VelkInsertJob")(host.Master(), host.Plan(), Code(moved).c_str(), machine.c_str(), 0, Lo(at),
                                             Hi(at), 1, changed.data()),
            0);
  moved = Operation(1, 0);
  EXPECT_EQ(moved->JOBSTART, at);
  for (auto& kv : later) {
    const _job* r = NULL;
    for (int i = 0; i < host.Count<_job>(); i++)
      if (kv.first == host.Rows<_job>()[i].JOBCODE) r = &host.Rows<_job>()[i];
    ASSERT_NE(r, nullptr);
    EXPECT_GE(r->JOBSTART, kv.second) << kv.first << " moved right";
  }
  EXPECT_EQ(Overlaps(), "");
  EXPECT_EQ(CheckEdited(), "");
  std::vector<std::string> list = Changed();
  EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size()) << "each resource once";
  EXPECT_NE(std::find(list.begin(), list.end(), machine), list.end());
}
