// The temporaries of the map files on the test data source: a create and restore round trip
// with the marks and stamps of the restore and a growth afterwards; temporaries that are
// incomplete, corrupt or unreadable change nothing; the busy flag; dialog 189 by messages.
#include <gtest/gtest.h>

#include <string.h>

#include "AppDbFixture.h"
#include "CQHint.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKApp.h"
#include "CSaveTemp_Dlg.h"
#include "QVAppRes.h"
#include "QVTemporaries.h"
#include "StoreDbSources.h"
#include "QVShell.h"

namespace {

class ShellTemporaries : public ShellAppOnDb {
protected:
  void TearDown() override {
    ShellAppOnDb::TearDown();
  }
  CVELKDoc* Doc() { return QVGetAppDoc(); }
  std::string Data() { return (LPCSTR)QVTempDataFolder(app_.get()); }
  void AddItems(int n, const char* pszPrefix) {
    for (int i = 0; i < n; ++i) {
      _item rec = {};
      snprintf(rec.ITEMCODE, sizeof(rec.ITEMCODE), "%s%03d", pszPrefix, i);
      CString strError;
      ASSERT_EQ(0, Doc()->m_master.ItemAdd(rec, strError)) << (LPCSTR)strError;
    }
  }
  void RoundTrip();
  void ClearModified() {
    for (int i = 0; i < Doc()->m_master.GetTableCount(); ++i) *Doc()->m_master.GetTable(i)->m_pModified = 0;
    for (int i = 0; i < Doc()->m_plan.GetTableCount(); ++i) *Doc()->m_plan.GetTable(i)->m_pModified = 0;
  }
  // Every table can be read and the item table grows through the header's routine.
  void ExpectUsable() {
    CQShmTable<_item>& items = Doc()->m_master.m_item;
    const int n = items.GetCount();
    for (int i = 0; i < n; ++i) ASSERT_NE('\x7f', items.GetAt(i)->ITEMCODE[0]);
    ASSERT_NE(nullptr, Doc()->m_master.GetHeader()->pfnGrow);
    EXPECT_EQ(0, Doc()->m_master.GetHeader()->pfnGrow("ITEM", items.GetCapacity() + 50));
    EXPECT_GE(items.GetCapacity(), n + 50);
    EXPECT_EQ(n, items.GetCount());
    EXPECT_EQ(0, Doc()->m_plan.GetHeader()->pfnGrow("JOB", Doc()->m_plan.m_job.GetCapacity() + 10));
  }
};

}  // namespace

// On the test source and on the sample factory's plan.
TEST_F(ShellTemporaries, CreateAndRestoreBringTheOldPlanBack) {
  REQUIRE_STORE_DB(lite, "SQLite");
  for (bool bSample : {false, true}) {
    SCOPED_TRACE(bSample ? "sample factory" : "test source");
    if (bSample) {
      TearDownApp();
      std::string dsn;
      ASSERT_NE(nullptr, StartSample(dsn)) << "the program started on the sample factory's database";
    } else {
      ASSERT_NE(nullptr, Start(lite.strDsn));
    }
    RoundTrip();
  }
}

// A restored plan is the planner's to save: the restore stamps it newer than what the start
// read, and the save request writes it over the database's rows rather than take the new
// stamps for another program's save.
TEST_F(ShellTemporaries, TheSaveRequestWritesARestoredPlan) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  const CString strItems = TableName("ITEM"), strCode = ColumnName("ITEM", "ITEMCODE");
  AddItems(2, "TMPR");
  ASSERT_EQ(static_cast<UINT>(IDS_QV_TEMP_CREATED), QVTempCreate(app_.get(), "t2", FALSE));
  AddItems(3, "TMPX");
  ASSERT_TRUE(QVTempRestore(app_.get(), Doc(), "t2")) << Log();
  CPromptScript prompts(IDCANCEL);
  Frame()->SendMessage(UM_EXECUTEREQUEST, 8, 0);
  EXPECT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage << "\n" << Log();
  EXPECT_EQ(CString("2"), Scalar("SELECT COUNT(*) FROM " + strItems + " WHERE " + strCode + " LIKE 'TMPR%'"));
  EXPECT_EQ(CString("0"), Scalar("SELECT COUNT(*) FROM " + strItems + " WHERE " + strCode + " LIKE 'TMPX%'"));
  EXPECT_EQ(0, prompts.GetCount());
  Exec("DELETE FROM " + strItems + " WHERE " + strCode + " LIKE 'TMP%'");
}

void ShellTemporaries::RoundTrip() {
  AddItems(3, "TMPA");
  const int nItems = Doc()->m_master.m_item.GetCount();
  const std::string strFirst = Doc()->m_master.m_item.GetAt(0)->ITEMCODE;
  ASSERT_EQ(static_cast<UINT>(IDS_QV_TEMP_CREATED), QVTempCreate(app_.get(), "t1", FALSE));
  EXPECT_EQ(QV_TEMP_FILE_COUNT, CountFiles(Data() + "\\t1", "*.dat"));
  EXPECT_NE(std::string::npos, Log().find("テンポラリを作成しました。 t1"));

  // An edit, then the restore.
  AddItems(200, "TMPB");
  strcpy(Doc()->m_master.m_item.GetAt(0)->ITEMCODE, "CHANGED");
  ClearModified();
  const __time64_t tBefore = _time64(NULL);
  ASSERT_TRUE(QVTempRestore(app_.get(), Doc(), "t1")) << Log();
  EXPECT_NE(std::string::npos, Log().find("テンポラリを復元しました。 t1"));
  EXPECT_EQ(nItems, Doc()->m_master.m_item.GetCount());
  EXPECT_EQ(strFirst, Doc()->m_master.m_item.GetAt(0)->ITEMCODE);
  for (int i = 0; i < Doc()->m_plan.GetTableCount(); ++i) EXPECT_EQ(1, *Doc()->m_plan.GetTable(i)->m_pModified) << i;
  for (int i = QVM_ITEM; i <= QVM_SCHEDULEPARAM; ++i)
    EXPECT_EQ(i == QVM_TABLESIZE ? 0 : 1, *Doc()->m_master.GetTable(i)->m_pModified) << i;
  EXPECT_EQ(1, *Doc()->m_master.m_updatestatus.m_pModified);
  EXPECT_EQ(0, *Doc()->m_master.m_nextresconstrain.m_pModified);
  for (int i = 0; i < Doc()->m_master.m_updatestatus.GetCount(); ++i)
    EXPECT_GE(Doc()->m_master.m_updatestatus.GetAt(i)->UDATE, tBefore);
  EXPECT_EQ(0, CountFiles(Data() + "\\.qvrestore", "*"));
  ExpectUsable();
  AddItems(300, "TMPC");  // growth after the restore
  EXPECT_EQ(nItems + 300, Doc()->m_master.m_item.GetCount());

  // Create over the name replaces it whole.
  ASSERT_EQ(static_cast<UINT>(IDS_QV_TEMP_CREATED), QVTempCreate(app_.get(), "t1", TRUE));
  EXPECT_EQ(QV_TEMP_FILE_COUNT, CountFiles(Data() + "\\t1", "*.dat"));
}

// The request poll reads the request byte of the master header on the data-link thread while
// a restore closes and reopens the header on this one: 200 restores with the byte read
// without pause meanwhile, and every read sees a mapped header.
TEST_F(ShellTemporaries, TheRequestPollDuringRestoresReadsAMappedHeader) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  app_->SetRequestCode(6);
  ASSERT_EQ(static_cast<UINT>(IDS_QV_TEMP_CREATED), QVTempCreate(app_.get(), "t1", FALSE));
  struct Poll {
    CVELKApp* pApp;
    volatile LONG bStop;
    volatile LONG64 nReads;  // a slow machine reads billions of times during the restores
    volatile LONG nOdd;
    static DWORD WINAPI Run(LPVOID p) {
      Poll* self = static_cast<Poll*>(p);
      while (!self->bStop) {
        const int n = self->pApp->GetRequestCode();
        if (n != 0 && n != 6) InterlockedIncrement(&self->nOdd);
        InterlockedIncrement64(&self->nReads);
      }
      return 0;
    }
  } poll = {app_.get(), 0, 0, 0};
  HANDLE hThread = CreateThread(NULL, 0, &Poll::Run, &poll, 0, NULL);
  ASSERT_NE(nullptr, hThread);
  int nRestored = 0;
  for (int i = 0; i < 200; ++i) nRestored += QVTempRestore(app_.get(), Doc(), "t1") ? 1 : 0;
  InterlockedExchange(&poll.bStop, 1);
  WaitForSingleObject(hThread, INFINITE);
  CloseHandle(hThread);
  EXPECT_EQ(200, nRestored) << Log();
  EXPECT_GT(poll.nReads, 200);
  EXPECT_EQ(0, poll.nOdd);
  EXPECT_EQ(6, app_->GetRequestCode());
  app_->SetRequestCode(0);
  ExpectUsable();
}

TEST_F(ShellTemporaries, BrokenTemporariesChangeNothing) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  AddItems(5, "TMPA");
  ASSERT_EQ(static_cast<UINT>(IDS_QV_TEMP_CREATED), QVTempCreate(app_.get(), "t1", FALSE));
  AddItems(7, "TMPB");
  const int nItems = Doc()->m_master.m_item.GetCount();
  const std::string strTemp = Data() + "\\t1";

  // Busy: the box, nothing else.
  {
    CPromptScript prompts(IDOK);
    {
      QVBusyScope other;
      EXPECT_FALSE(QVTempRestore(app_.get(), Doc(), "t1"));
      EXPECT_EQ(0u, QVTempCreate(app_.get(), "t2", FALSE));
    }
    ASSERT_EQ(2, prompts.GetCount());
    EXPECT_STREQ("現在データ連携が動作中のため、実行できません。", prompts.GetText(0));
    EXPECT_EQ(nItems, Doc()->m_master.m_item.GetCount());
  }

  // A file the copy cannot read (held open without sharing) stops the restore.
  HANDLE hHeld = CreateFileA((strTemp + "\\JOB.dat").c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
  if (hHeld == INVALID_HANDLE_VALUE) {
    // The plan's job file has another name here: hold any table file other than the header.
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((strTemp + "\\*.dat").c_str(), &fd);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    do {
      if (_stricmp(fd.cFileName, "VELKMHed.dat") != 0) break;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    hHeld = CreateFileA((strTemp + "\\" + fd.cFileName).c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
  }
  ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
  EXPECT_FALSE(QVTempRestore(app_.get(), Doc(), "t1"));
  CloseHandle(hHeld);
  EXPECT_NE(std::string::npos, Log().find("テンポラリファイルのコピーに失敗しました。 t1"));
  EXPECT_EQ(nItems, Doc()->m_master.m_item.GetCount());
  EXPECT_FALSE(QVBusyScope::IsBusy());
  ExpectUsable();

  // A master header too short to hold the table slots.
  const std::string strHeader = strTemp + "\\VELKMHed.dat";
  const std::string strSaved = ReadAll(strHeader);
  {
    FILE* p = fopen(strHeader.c_str(), "wb");
    ASSERT_TRUE(p);
    fwrite("QVBROKEN", 1, 8, p);
    fclose(p);
  }
  EXPECT_FALSE(QVTempRestore(app_.get(), Doc(), "t1"));
  EXPECT_NE(std::string::npos, Log().find("ファイルが開けませんでした。 t1 " + strTemp + "\\VELKMHed.dat"));
  EXPECT_EQ(nItems, Doc()->m_master.m_item.GetCount());
  ExpectUsable();

  // 34 files: not a temporary.
  DeleteFileA(strHeader.c_str());
  EXPECT_FALSE(QVTempRestore(app_.get(), Doc(), "t1"));
  EXPECT_NE(std::string::npos, Log().find("作成されていません。t1"));
  EXPECT_EQ(nItems, Doc()->m_master.m_item.GetCount());
  EXPECT_FALSE(QVBusyScope::IsBusy());
}

namespace {

// Runs a dialog modally; act is called once on its window from inside the modal loop.
struct TempDialogScript {
  static std::function<void(HWND)>& Act() {
    static std::function<void(HWND)> act;
    return act;
  }
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    HWND hDlg = GetActiveWindow();
    char sz[128] = {};
    if (!hDlg || !IsWindowVisible(hDlg) || !GetWindowTextA(hDlg, sz, sizeof(sz)) || strncmp(sz, "テンポラリ", 10) != 0) return;
    KillTimer(NULL, id);
    Act()(hDlg);
  }
  static INT_PTR Run(CSaveTemp_Dlg& dlg, std::function<void(HWND)> act) {
    Act() = std::move(act);
    const UINT_PTR timer = SetTimer(NULL, 0, 30, &OnTimer);
    const INT_PTR n = dlg.DoModal();
    KillTimer(NULL, timer);
    return n;
  }
};

void TempDialogName(HWND hDlg, const char* pszName) { SetDlgItemTextA(hDlg, IDC_SAVETEMP_NAME, pszName); }
void TempDialogOk(HWND hDlg) { SendMessageA(hDlg, WM_COMMAND, IDOK, 0); }

}  // namespace

TEST(TemporariesDialog, NamesQuestionsAndTheEmptyRestore) {
  const std::string folder = MakeTempFolder("qvtempdlg");
  for (const char* psz : {"\\alpha", "\\beta", "\\.hidden"}) CreateDirectoryA((folder + psz).c_str(), NULL);
  const struct {
    const char* name;
    bool valid;
  } names[] = {{"t1", true},   {"t.1", false}, {"a<b", false}, {"a>b", false}, {"a:b", false}, {"a\"b", false},
               {"a/b", false}, {"a\\b", false}, {"a|b", false}, {"a*b", false}, {"a?b", false}, {"", false}};
  for (const auto& n : names) EXPECT_EQ(n.valid, !!CSaveTemp_Dlg::IsValidName(n.name)) << n.name;

  // Create mode: the list without the hidden folder; a period keeps the dialog; an existing
  // name asks 8610 and No keeps it; a new name ends it.
  CSaveTemp_Dlg dlg;
  dlg.parentFolder = folder.c_str();
  dlg.createMode = 1;
  CPromptScript prompts(IDCANCEL);
  prompts.Answer(AFX_PROMPT_DEFAULT);  // the dialog itself shows
  prompts.Answer(IDNO);
  std::string caption;
  int nEntries = 0;
  BOOL bDeleteEnabled = TRUE;
  INT_PTR n = TempDialogScript::Run(dlg, [&](HWND h) {
    char sz[128] = {};
    GetWindowTextA(h, sz, sizeof(sz));
    caption = sz;
    nEntries = static_cast<int>(SendDlgItemMessageA(h, IDC_SAVETEMP_NAME, CB_GETCOUNT, 0, 0));
    bDeleteEnabled = IsWindowEnabled(GetDlgItem(h, IDC_SAVETEMP_DELETE));
    TempDialogName(h, "t.1");
    TempDialogOk(h);
    EXPECT_TRUE(IsWindow(h)) << "a period keeps the dialog";
    TempDialogName(h, "alpha");
    TempDialogOk(h);
    EXPECT_TRUE(IsWindow(h) && IsWindowVisible(h) && dlg.tempName.IsEmpty()) << "No keeps the dialog";
    TempDialogName(h, "  gamma ");
    TempDialogOk(h);
  });
  EXPECT_EQ(IDOK, n);
  EXPECT_EQ("テンポラリ 作成", caption);
  EXPECT_EQ(2, nEntries);
  EXPECT_FALSE(bDeleteEnabled);
  EXPECT_EQ(CString("gamma"), dlg.tempName);
  EXPECT_EQ(0, dlg.overwrite);
  ASSERT_EQ(2, prompts.GetCount());
  EXPECT_STREQ("既にフォルダーが存在します。上書きしますか？", prompts.GetText(1));

  // Restore mode without sub-folders: 8612 and the dialog ends.
  const std::string empty = MakeTempFolder("qvtempdlg0");
  CSaveTemp_Dlg restore;
  restore.parentFolder = empty.c_str();
  restore.createMode = 0;
  CPromptScript prompts2(IDCANCEL);
  prompts2.Answer(AFX_PROMPT_DEFAULT);
  prompts2.Answer(IDOK);
  EXPECT_EQ(IDCANCEL, restore.DoModal());
  ASSERT_EQ(2, prompts2.GetCount());
  EXPECT_STREQ("作成されていません。", prompts2.GetText(1));
  RemoveTree(empty);
  RemoveTree(folder);
}
