// The two data sets on disk: header and table files on a first open, reopening, raising
// capacities from the table-size table, load-time reset, damaged files, stale mappings,
// open failures, and the blocks of the master header.
#include "StoreFixture.h"

using namespace storetest;

namespace {


std::string Bytes(const char* bytes, size_t n) { return std::string(bytes, n); }

_updatestatus Status(const char* table, __time64_t when) {
  _updatestatus r = {};
  SetText(r.TABLENAME, table);
  r.UDATE = when;
  return r;
}

bool AllZero(const std::string& bytes) { return bytes.find_first_not_of('\0') == std::string::npos; }

}  // namespace

class DataSetTest : public StoreTest {};

TEST_F(DataSetTest, CreateWritesHeadersAndEveryTableAtItsDefaultCapacity) {
  SetTableSize("QV_JOB", 1000);
  SetTableSize("QV_ORDER", 50);
  OpenBoth(TRUE);
  EXPECT_EQ(QV_VELKM_HEADER_BYTES, FileSize(Path("VELKMHed.dat")));
  EXPECT_EQ(QV_VELKD_HEADER_BYTES, FileSize(Path("VELKDHed.dat")));
  EXPECT_EQ(1000 * 416, FileSize(Path("JOB.dat")));
  EXPECT_EQ(167, FileSize(Path("NEXTRES.dat")));
  for (int n = 0; n < QV_RECORD_TABLES; ++n) {
    const QVTableDef& def = QVGetRecordTable(n);
    // The update status always has a row for each table (the check before a save).
    int expect = strcmp(def.key, "JOB") == 0            ? 1000
                 : strcmp(def.key, "ORDER") == 0        ? 50
                 : strcmp(def.key, "UPDATESTATUS") == 0 ? 64
                                                        : 1;
    CQShmTableBase* t = n < QV_VELKM_TABLES ? master_.GetTable(n) : plan_.GetTable(n - QV_VELKM_TABLES);
    EXPECT_EQ(expect, t->GetCapacity()) << def.key;
    EXPECT_EQ(0, t->GetCount()) << def.key;
    EXPECT_EQ(static_cast<long long>(expect) * def.recordSize, FileSize(Path(def.fileName))) << def.fileName;
  }
  EXPECT_EQ(0, master_.m_updatestatus.GetCount());
  // The three block addresses lead to the blocks; everything else of a new header is zero.
  _velkmheader* h = master_.GetHeader();
  EXPECT_EQ(&h->session, h->pSession);
  EXPECT_EQ(&h->status, h->pStatus);
  EXPECT_EQ(&h->control, h->pControl);
  EXPECT_EQ(nullptr, h->pfnGrow);
  EXPECT_TRUE(AllZero(Bytes(reinterpret_cast<const char*>(&h->session), sizeof(h->session) + sizeof(h->control) +
                                                                               sizeof(h->status))));
  CloseBoth();
  EXPECT_TRUE(AllZero(ReadFileBytes(Path("TABLESIZ.dat"))));
  EXPECT_TRUE(AllZero(ReadFileBytes(Path("UPDSTS.dat"))));
}

// A table-size row that would make a map file of more than the ceiling is refused with a log
// line naming the table; the table keeps its own size (a hostile row never fills the disk).
TEST_F(DataSetTest, ATableSizeAboveTheCeilingIsRefusedAndLogged) {
  SetTableSize("QV_JOB", 2147483647);
  SetTableSize("QV_ORDER", 50);
  LoggedLines().clear();
  OpenBoth(TRUE);
  EXPECT_EQ(1, plan_.m_job.GetCapacity());
  EXPECT_EQ(416, FileSize(Path("JOB.dat")));
  EXPECT_EQ(50, master_.m_order.GetCapacity());
  bool bLogged = false;
  for (const std::string& line : LoggedLines()) bLogged = bLogged || line.find("table size [QV_JOB] 2147483647 refused") == 0;
  EXPECT_TRUE(bLogged);
  CloseBoth();
}

// Table-size rows each within the ceiling but together beyond the folder's free space: the
// largest go back to their defaults until the rest fits, with one log line naming them; the
// rows that fit keep their sizes and no file is made for more than the disk holds.
TEST_F(DataSetTest, TableSizesThatTogetherPassTheFreeSpaceAreRefusedLargestFirst) {
  static LONGLONG s_free = 0;
  struct Disk {
    static BOOL WINAPI Free(LPCSTR, PULARGE_INTEGER pCaller, PULARGE_INTEGER pTotal, PULARGE_INTEGER pAll) {
      pCaller->QuadPart = pAll->QuadPart = static_cast<ULONGLONG>(s_free);
      pTotal->QuadPart = 1ULL << 40;
      return TRUE;
    }
  };
  const LONGLONG llJob = 5000LL * plan_.m_job.m_nRecordSize;
  const LONGLONG llAssign = 3000LL * plan_.m_assignresource.m_nRecordSize;
  const LONGLONG llItemPlan = 2000LL * plan_.m_itemplan.m_nRecordSize;
  ASSERT_GT(llJob, llAssign);
  ASSERT_GT(llJob, llItemPlan);
  // Room for the two smaller tables, the other tables at their defaults and the headers.
  s_free = llAssign + llItemPlan + (256 << 10);
  ASSERT_LT(s_free, llJob + llAssign + llItemPlan);
  QVGetMapFileApi().pfnGetDiskFreeSpaceExA = &Disk::Free;
  SetTableSize("QV_JOB", 5000);
  SetTableSize("QV_ASSIGNRESOURCE", 3000);
  SetTableSize("QV_ITEMPLAN", 2000);
  LoggedLines().clear();
  OpenBoth(TRUE);
  EXPECT_EQ(1, plan_.m_job.GetCapacity());
  EXPECT_EQ(plan_.m_job.m_nRecordSize, FileSize(Path("JOB.dat")));
  EXPECT_EQ(3000, plan_.m_assignresource.GetCapacity());
  EXPECT_EQ(2000, plan_.m_itemplan.GetCapacity());
  int nLines = 0;
  for (const std::string& line : LoggedLines())
    if (line.find("table sizes [QV_JOB] 5000 refused") == 0) ++nLines;
  EXPECT_EQ(1, nLines);
  // The load still grows the table to the rows it brings.
  CString err;
  EXPECT_EQ(0, plan_.GrowTable("JOB", 10, err)) << (LPCSTR)err;
  EXPECT_GE(plan_.m_job.GetCapacity(), 10);
  CloseBoth();
}

TEST_F(DataSetTest, ReopenWithoutCreateKeepsFilesCountsAndRecords) {
  SetTableSize("QV_JOB", 10);
  OpenBoth(TRUE);
  plan_.m_job.Add(Job("J1", "L1"));
  plan_.m_job.Add(Job("J2", "L1"));
  master_.m_order.Add(Order("L1"));
  master_.m_updatestatus.Add(Status("QV_JOB", 77));
  CloseBoth();
  std::string job = ReadFileBytes(Path("JOB.dat"));

  // Without the create flag nothing reads the table sizes: a failing read changes nothing.
  TableSizes().failRead = true;
  OpenBoth(FALSE);
  EXPECT_EQ(10, plan_.m_job.GetCapacity());
  EXPECT_EQ(2, plan_.m_job.GetCount());
  EXPECT_STREQ("J2", plan_.m_job.GetAt(1)->JOBCODE);
  EXPECT_EQ(1, master_.m_order.GetCount());
  EXPECT_EQ(77, master_.m_updatestatus.GetAt(0)->UDATE);
  EXPECT_EQ(1, plan_.m_job.m_pModified[0]);
  CloseBoth();
  EXPECT_EQ(job, ReadFileBytes(Path("JOB.dat")));
}

TEST_F(DataSetTest, CreateRaisesSmallerCapacitiesAndResetsTheirLoadTimes) {
  SetTableSize("QV_JOB", 10);
  SetTableSize("QV_ORDER", 100);
  SetTableSize("QV_UPDATESTATUS", 4);
  OpenBoth(TRUE);
  plan_.m_job.Add(Job("J1", "L1"));
  master_.m_order.Add(Order("L1"));
  for (const char* t : {"QV_JOB", "QV_ORDER", "QV_ITEM"}) master_.m_updatestatus.Add(Status(t, 1000));
  master_.m_tablesize.Add(_tablesize{});
  master_.m_updatestatus.m_pModified[0] = 0;
  CloseBoth();

  TableSizes() = TableSizeSource();
  SetTableSize("QV_JOB", 50);    // above the slot: raised, records kept, load time reset
  SetTableSize("QV_ORDER", 20);  // below the slot: kept as it is
  OpenBoth(TRUE);
  EXPECT_EQ(50, plan_.m_job.GetCapacity());
  EXPECT_EQ(50 * 416, FileSize(Path("JOB.dat")));
  EXPECT_STREQ("J1", plan_.m_job.GetAt(0)->JOBCODE);
  EXPECT_EQ(100, master_.m_order.GetCapacity());
  EXPECT_STREQ("L1", master_.m_order.GetAt(0)->LOTCODE);
  ASSERT_EQ(3, master_.m_updatestatus.GetCount());
  EXPECT_EQ(0, master_.m_updatestatus.GetAt(0)->UDATE);
  EXPECT_EQ(1000, master_.m_updatestatus.GetAt(1)->UDATE);
  EXPECT_EQ(1000, master_.m_updatestatus.GetAt(2)->UDATE);
  EXPECT_EQ(0, master_.m_updatestatus.m_pModified[0]);
  EXPECT_EQ(0, plan_.m_job.m_bRecreated);
  CloseBoth();

  // Raising a service table zeroes it: its rows come from the database again.
  SetTableSize("QV_UPDATESTATUS", 80);
  OpenBoth(TRUE);
  EXPECT_EQ(80, master_.m_updatestatus.GetCapacity());
  EXPECT_EQ(0, master_.m_updatestatus.GetCount());
  CloseBoth();
  EXPECT_TRUE(AllZero(ReadFileBytes(Path("UPDSTS.dat"))));
}

TEST_F(DataSetTest, DeletedTableFileComesBackEmptyAtTheSlotCapacityWithTheOldCount) {
  SetTableSize("QV_ORDER", 20);
  OpenBoth(TRUE);
  master_.m_order.Add(Order("L1"));
  master_.m_order.Add(Order("L2"));
  CloseBoth();
  ASSERT_TRUE(DeleteFileA(Path("ORDER.dat").c_str()));
  EXPECT_FALSE(master_.FilesExist(folder_.c_str()));
  EXPECT_TRUE(plan_.FilesExist(folder_.c_str()));
  OpenBoth(FALSE);
  EXPECT_EQ(20, master_.m_order.GetCapacity());
  EXPECT_EQ(2, master_.m_order.GetCount());
  EXPECT_STREQ("", master_.m_order.GetAt(1)->LOTCODE);
  EXPECT_EQ(20 * 376, FileSize(Path("ORDER.dat")));
}

TEST_F(DataSetTest, TableSizeRowsThatDoNotApplyLeaveCapacityOne) {
  struct Case {
    const char* name;
    int count;
    int expect;
  } cases[] = {
      {"QV_E_SCHEDULE", 500, 1},  // the job table's name in another naming scheme
      {"QV_JOB", 0, 1},
      {"QV_JOB", -5, 1},
      {"QV_JOB ", 500, 1},        // names compare exactly
      {"QV_JOB", 7, 7},
  };
  for (const Case& c : cases) {
    TableSizes() = TableSizeSource();
    SetTableSize(c.name, c.count);
    SetTableSize("QV_JOB", 9);  // a later row for the same name never counts over an earlier match
    CQVelkd plan;
    CString err;
    ASSERT_EQ(0, plan.GetTableSize(err));
    int expect = c.expect == 1 ? 9 : c.expect;
    EXPECT_EQ(expect, plan.m_job.m_nDefaultCapacity) << c.name << " " << c.count;
    EXPECT_EQ(1, plan.m_assignresource.m_nDefaultCapacity);
  }
}

TEST_F(DataSetTest, TableSizeReadFailureFailsTheOpenWithTheReadText) {
  TableSizes().failRead = true;
  CString err;
  EXPECT_EQ(-1, master_.OpenHeader(TRUE, folder_.c_str(), pid_, err));
  EXPECT_EQ(CString("GetTableSize") + TableSizes().readError.c_str(), err);
  EXPECT_TRUE(master_.IsOpen());  // the header stays open; the caller closes the set
  master_.CloseAll();
  EXPECT_EQ(-1, plan_.Open(TRUE, folder_.c_str(), pid_, err));
  EXPECT_EQ(CString(TableSizes().readError.c_str()), err);
}

TEST_F(DataSetTest, FilesExistAndDeleteFilesCoverEveryFileOfASet) {
  EXPECT_FALSE(master_.FilesExist(folder_.c_str()));
  OpenBoth(TRUE);
  CloseBoth();
  EXPECT_TRUE(master_.FilesExist(folder_.c_str()));
  EXPECT_TRUE(plan_.FilesExist(folder_.c_str()));
  plan_.DeleteFiles(folder_.c_str());
  EXPECT_FALSE(plan_.FilesExist(folder_.c_str()));
  EXPECT_TRUE(master_.FilesExist(folder_.c_str()));
  for (const char* f : {"VELKDHed.dat", "JOB.dat", "ASR.dat", "RESPLAN.dat", "ITEMPLAN.dat", "STKINF_3.dat"})
    EXPECT_FALSE(FileExists(Path(f))) << f;
  master_.DeleteFiles(folder_.c_str());
  EXPECT_FALSE(FileExists(Path("VELKMHed.dat")));
  EXPECT_FALSE(FileExists(Path("PROPRMNM.dat")));
}

TEST_F(DataSetTest, OpenFailuresGiveTheirMessagesAndLeaveTheSetClosed) {
  CString err;
  std::string missing = folder_ + "\\nofolder";
  EXPECT_EQ(-1, master_.OpenHeader(TRUE, missing.c_str(), pid_, err));
  EXPECT_EQ(CString(("中間ファイル[" + missing + "\\VELKMHed.dat]の作成に失敗しました。").c_str()), err);

  // The header mapping fails: a header file made by this open goes again.
  FailAfter(Fault::CreateMapping, 0);
  EXPECT_EQ(-1, plan_.Open(TRUE, folder_.c_str(), pid_, err));
  char name[64];
  snprintf(name, sizeof(name), "%lu:VELKD", static_cast<unsigned long>(pid_));
  EXPECT_EQ(CString((std::string("メモリマップ[") + name + "]の作成に失敗しました。").c_str()), err);
  EXPECT_FALSE(FileExists(Path("VELKDHed.dat")));

  // A table mapping fails: the whole set is closed and every table unbound.
  SetTableSize("QV_JOB", 5000);
  FailAfter(Fault::MapView, 1);  // the header maps, the largest table (JOB) does not
  EXPECT_EQ(-1, plan_.Open(TRUE, folder_.c_str(), pid_, err));
  snprintf(name, sizeof(name), "%lu:JOB", static_cast<unsigned long>(pid_));
  EXPECT_EQ(CString((std::string("メモリマップ[") + name + "]の作成に失敗しました。[2031]KB").c_str()), err);
  EXPECT_FALSE(plan_.IsOpen());
  for (int i = 0; i < QV_VELKD_TABLES; ++i) EXPECT_EQ(0, plan_.GetTable(i)->GetCapacity());
  EXPECT_TRUE(FileExists(Path("JOB.dat")));

  // A full disk while sizing a new table file: message 5328 and the file is not left behind.
  QVResetMapFileApi();
  ASSERT_EQ(0, master_.OpenHeader(TRUE, folder_.c_str(), pid_, err)) << (LPCSTR)err;
  FailAfter(Fault::SizeFile, 0);
  EXPECT_EQ(-1, master_.OpenTables(TRUE, folder_.c_str(), pid_, err));
  EXPECT_EQ(0, err.Find("中間ファイル[")) << (LPCSTR)err;
  EXPECT_FALSE(master_.IsOpen());
}

TEST_F(DataSetTest, DamagedSlotsAreCutToWhatTheFilesHold) {
  SetTableSize("QV_ORDER", 10);
  OpenBoth(TRUE);
  master_.m_order.Add(Order("L1"));
  const int slot = master_.m_order.m_nSlotOffset;
  CloseBoth();
  struct Case {
    int capacity, count, expectCapacity, expectCount;
  } cases[] = {
      {1000, 1, 10, 1},  // the file holds 10 records, not 1000
      {10, 50, 10, 10},  // more records counted than the table can hold
      {10, -3, 10, 0},
      {-4, 0, 0, 0},     // a negative capacity counts as none; the table can still grow
  };
  for (const Case& c : cases) {
    HANDLE h = CreateFileA(Path("VELKMHed.dat").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    int fields[2] = {c.capacity, c.count};
    DWORD done = 0;
    SetFilePointer(h, slot + QV_SLOT_CAPACITY_OFFSET, nullptr, FILE_BEGIN);
    WriteFile(h, fields, sizeof(fields), &done, nullptr);
    CloseHandle(h);
    CString err;
    ASSERT_EQ(0, master_.OpenHeader(FALSE, folder_.c_str(), pid_, err));
    ASSERT_EQ(0, master_.OpenTables(FALSE, folder_.c_str(), pid_, err)) << (LPCSTR)err;
    EXPECT_EQ(c.expectCapacity, master_.m_order.GetCapacity()) << c.capacity;
    EXPECT_EQ(c.expectCount, master_.m_order.GetCount()) << c.count;
    EXPECT_EQ(10 * 376, FileSize(Path("ORDER.dat")));
    master_.CloseAll();
  }
}

TEST_F(DataSetTest, HeaderOfAnotherSizeStartsOverZeroed) {
  std::string old(876, '\xFF');
  FILE* f = fopen(Path("VELKMHed.dat").c_str(), "wb");
  fwrite(old.data(), 1, old.size(), f);
  fclose(f);
  OpenBoth(TRUE);
  EXPECT_EQ(QV_VELKM_HEADER_BYTES, FileSize(Path("VELKMHed.dat")));
  EXPECT_EQ(1, master_.m_item.GetCapacity());
  EXPECT_EQ(0, master_.m_item.GetCount());
  EXPECT_EQ(0, master_.GetHeader()->status.nRunFlag);
}

TEST_F(DataSetTest, StaleSmallerMappingOfTheSameNameIsNeverUsed) {
  OpenBoth(TRUE);
  char name[64];
  snprintf(name, sizeof(name), "%lu:JOB", static_cast<unsigned long>(pid_));
  // Someone in the process still holds the one-record mapping of JOB.
  HANDLE stale = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name);
  ASSERT_NE(nullptr, stale);
  CloseBoth();

  SetTableSize("QV_JOB", 5000);
  OpenBoth(TRUE);
  ASSERT_EQ(5000, plan_.m_job.GetCapacity());
  _job last = Job("LAST", "L9");
  plan_.m_job.SetAt(4999, last);  // would fault in a one-record view
  CloseBoth();
  CloseHandle(stale);
  std::string bytes = ReadFileBytes(Path("JOB.dat"));
  ASSERT_EQ(5000u * 416, bytes.size());
  EXPECT_EQ(0, memcmp(bytes.data() + 4999 * 416, &last, sizeof(last)));
}

TEST_F(DataSetTest, MasterHeaderBlocksAndTheProgressProgramsView) {
  OpenBoth(TRUE);
  _velksession in = {};
  SetText(in.szUser, "planner");
  SetText(in.szDataSource, "Quorvane DB");
  in.nWriteAccess = 1;
  master_.SetSessionBlock(&in);
  _velksession out;
  master_.GetSessionBlock(&out);
  EXPECT_EQ(0, memcmp(&in, &out, sizeof(in)));

  master_.SetProgressText("QV_ITEM", 31, 4);
  master_.GetControlBlock()->nFlags |= QV_FLAG_DATACHANGED;

  // Another process finds the header by "<pid>:VELKM" and the blocks at their offsets.
  char name[64];
  snprintf(name, sizeof(name), "%lu:VELKM", static_cast<unsigned long>(pid_));
  HANDLE h = OpenFileMappingA(FILE_MAP_READ, FALSE, name);
  ASSERT_NE(nullptr, h);
  const char* view = static_cast<const char*>(MapViewOfFile(h, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(nullptr, view);
  const _velkstatus* status = reinterpret_cast<const _velkstatus*>(view + QV_VELKM_STATUS_OFFSET);
  EXPECT_STREQ("QV_ITEM", status->szProgress);
  EXPECT_EQ(31, status->nProgressCount);
  EXPECT_EQ(4, status->nProgressPercent);
  EXPECT_EQ(1, reinterpret_cast<const _velkcontrol*>(view + QV_VELKM_CONTROL_OFFSET)->nFlags);
  UnmapViewOfFile(view);
  CloseHandle(h);

  EXPECT_FALSE(master_.IsOrderMade());
  _processparamname p = {};
  SetText(p.PROCESSPARAMCODE, "ORDERMADE");
  master_.m_processparamname.m_pCapacity[0] = 1;
  master_.m_processparamname.Add(p);
  EXPECT_TRUE(master_.IsOrderMade());
}

TEST_F(DataSetTest, ClosedSetReadsEmptyAndRefusesWork) {
  OpenBoth(TRUE);
  CloseBoth();
  EXPECT_FALSE(master_.IsOpen());
  EXPECT_EQ(0, master_.m_item.GetCapacity());
  EXPECT_EQ(0, plan_.m_job.GetCount());
  CString err;
  EXPECT_EQ(-1, plan_.InsJob(Job("J", "L"), 0, err));
  EXPECT_EQ(CString("Search of memory map[JOB] failed."), err);
  _velksession s;
  master_.GetSessionBlock(&s);
  EXPECT_EQ('\0', s.szUser[0]);
}
