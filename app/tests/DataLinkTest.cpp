// The data link on the sample factory's database: requests written into the request table
// (or the request byte) by an outside program, picked up by the data-link thread when the
// poll event is set, carried out by the main window, and answered in the service tables;
// the stop requests and a request that arrives while the window closes.
#include <memory>

#include <gtest/gtest.h>

#include <string>

#include "AppDbFixture.h"
#include "CQDBAccess.h"
#include "CQHint.h"
#include "CQVelkd.h"
#include "AppDialogsRes.h"
#include "CQVelkm.h"
#include "DbLockHolder.h"
#include "GXLongOperation.h"
#include "QVAppRes.h"
#include "QVDataLink.h"
#include "QVShellHooks.h"
#include "StoreDbSources.h"
#include "TransferSupport.h"
#include "QVShell.h"
#include "RequestTableAccess.h"

namespace {

class ShellDataLink : public ShellAppOnDb {
protected:
  const DataLinkNames& N() const { return kDataLinkNames[dsnMode_]; }
  CString Connect() const { return CQDBAccess::BuildConnect(dsn_.c_str(), user_, password_); }
  CString Table(const char* pszName) const {
    CQDBAccess a(dsn_.c_str(), user_, password_, owner_, dsnMode_);
    return a.QualifiedName(pszName);
  }
  void Exec(const CString& strSQL) { DbExec(Connect(), strSQL); }
  CString Scalar(const CString& strSQL) { return DbText(Connect(), strSQL); }
  CString Request(const char* pszColumn) {
    return Scalar(CString("SELECT ") + pszColumn + " FROM " + Table(N().reqTable));
  }
  CString RunState(const char* pszColumn) {
    return Scalar(CString("SELECT ") + pszColumn + " FROM " + Table(N().runTable));
  }
  void WriteRequest(const char* pszPlan, const char* pszStop) {
    Exec(CString("UPDATE ") + Table(N().reqTable) + " SET " + N().planReq + " = '" + pszPlan + "', " + N().stop +
         " = '" + pszStop + "', " + N().result + " = '9', " + N().message + " = 'old'");
  }
  int TableCount(const char* pszKey) {
    const QVTableDef* t = QVFindTable(pszKey);
    return atoi(Scalar("SELECT COUNT(*) FROM " + Table(t->GetName(dsnMode_))));
  }
  // The first item's name: in the database, and changed in memory only (marked modified).
  CString DbItemName(const CString& strCode) {
    const QVTableDef* t = QVFindTable("ITEM");
    return Scalar(CString("SELECT ") + t->columns[2].GetName(dsnMode_) + " FROM " + Table(t->GetName(dsnMode_)) +
                  " WHERE " + t->columns[0].GetName(dsnMode_) + " = " + CQDBAccess::QuoteLiteral(strCode));
  }
  void SetDbItemName(const CString& strCode, const CString& strName) {
    const QVTableDef* t = QVFindTable("ITEM");
    Exec(CString("UPDATE ") + Table(t->GetName(dsnMode_)) + " SET " + t->columns[2].GetName(dsnMode_) + " = " +
         CQDBAccess::QuoteLiteral(strName) + " WHERE " + t->columns[0].GetName(dsnMode_) + " = " +
         CQDBAccess::QuoteLiteral(strCode));
  }
  CString ChangeItemNameInMemory(LPCSTR pszName) {
    CQShmTable<_item>& t = app_->masterSet->m_item;
    _item rec = t.CopyOut(0);
    const CString strCode = rec.ITEMCODE;
    memset(rec.ITEMNAME, 0, sizeof(rec.ITEMNAME));
    strncpy(rec.ITEMNAME, pszName, sizeof(rec.ITEMNAME) - 1);
    t.SetAt(0, rec);
    return strCode;
  }
  // Starts the program on the sample with an empty request table.
  bool StartSample() {
    if (!ShellAppOnDb::StartSample(dsn_)) return false;
    dsnMode_ = app_->dataLanguage;
    owner_ = app_->owner;
    WriteRequest("0", "0");
    Frame()->KillTimer(IDT_REQUESTPOLL);
    Frame()->KillTimer(IDT_SETTINGPOLL);
    return true;
  }

  std::string dsn_;
  int dsnMode_ = 1;
  CString owner_;
  CString user_ = "PLANNER";
  CString password_;
};

}  // namespace

TEST_F(ShellDataLink, PlanSaveAndReadRequestsRunWithoutQuestionsAndAnswerInTheTable) {
  const std::string events = install_ + "\\events.txt";
  EnvVar logVar("QV_STUB_LOG", events.c_str());
  EnvVar statusVar("QV_STUB_STATUS", "1");
  DllFolder dlls(StubFolder("ex4").c_str());
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  const std::string dashes(138, '-');
  EXPECT_NE(std::string::npos, Log().find("データ連携 : 起動"));
  // Request 1 makes the plan data, request 4 assigns it by priority, without a question.
  WriteRequest("1", "0");
  ASSERT_TRUE(Poll());
  EXPECT_EQ(CString("0"), Request(N().result));
  EXPECT_LT(0, app_->planSet->m_job.GetCount()) << "the data creation made jobs";
  WriteRequest("4", "0");
  ASSERT_TRUE(Poll());
  EXPECT_EQ(2, Frame()->requestsRun);
  EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
  EXPECT_EQ(CString("0"), RunState(N().plan));
  EXPECT_EQ(CString("0"), Request(N().planReq));
  EXPECT_EQ(CString("0"), Request(N().result));
  EXPECT_EQ(CString(""), Request(N().message));
  EXPECT_NE(std::string::npos, Log().find(dashes));
  // Before and after the run the extension is told (34, 24); after it, the status block the
  // progress program shows still says that 32818 runs.
  EXPECT_NE(std::string::npos, ReadAll(events).find("QV_VelkEx4 34 ")) << ReadAll(events);
  EXPECT_NE(std::string::npos, ReadAll(events).find(" run=1 command=32818\n")) << ReadAll(events);
  EXPECT_EQ('0', app_->masterSet->GetStatusBlock()->nRunFlag);
  // Request 8 saves the plan tables.
  WriteRequest("8", "0");
  ASSERT_TRUE(Poll());
  EXPECT_EQ(3, Frame()->requestsRun);
  EXPECT_EQ(CString("0"), Request(N().result)) << (LPCSTR)Request(N().message);
  for (const char* pszTable : {"JOB", "ASSIGNRESOURCE", "RESOURCEPLAN", "LOT"})
    EXPECT_LT(0, TableCount(pszTable)) << pszTable;
  EXPECT_EQ(app_->planSet->m_job.GetCount(), TableCount("JOB"));
  // Request 7 reads everything again.
  WriteRequest("7", "0");
  ASSERT_TRUE(Poll());
  EXPECT_EQ(4, Frame()->requestsRun);
  EXPECT_EQ(CString("0"), Request(N().result));
  EXPECT_EQ(CString("0"), Request(N().planReq));
  EXPECT_EQ(TableCount("JOB"), app_->planSet->m_job.GetCount());
  // Unknown plan requests are answered as failed instead of masking later ones.
  for (const char* pszCode : {"10", "13"}) {
    WriteRequest(pszCode, "0");
    ASSERT_TRUE(Poll());
    EXPECT_EQ(CString("0"), Request(N().planReq)) << pszCode;
    EXPECT_EQ(CString("1"), Request(N().result)) << pszCode;
  }
  EXPECT_EQ(4, Frame()->requestsRun);
  EXPECT_EQ(0, prompts.GetCount());
}

TEST_F(ShellDataLink, TheRequestByteRunsItsRequestAndReturnsToZero) {
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  _velkcontrol* pControl = app_->masterSet->GetControlBlock();
  pControl->cRequest = 6;
  ASSERT_TRUE(Poll());
  EXPECT_EQ(1, Frame()->requestsRun);
  EXPECT_EQ(0, pControl->cRequest);
  // The character '8' (56) is no request.
  pControl->cRequest = 56;
  ASSERT_TRUE(Poll());
  EXPECT_EQ(1, Frame()->requestsRun);
  EXPECT_EQ(56, pControl->cRequest);
  pControl->cRequest = 0;
  EXPECT_EQ(0, prompts.GetCount());
}

TEST_F(ShellDataLink, AStopRequestSavesClosesAndAnswers) {
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  // Plan 1 with stop 1: the plan request runs first, the close follows on the next poll.
  WriteRequest("1", "1");
  ASSERT_TRUE(Poll());
  EXPECT_EQ(1, Frame()->requestsRun);
  const int nJobs = app_->planSet->m_job.GetCount();
  EXPECT_LT(0, nJobs);
  const CString strCode = ChangeItemNameInMemory("SAVED-BY-STOP");
  const CString strOldName = DbItemName(strCode);
  const HWND hMain = Frame()->m_hWnd;
  QVSetLinkEvent(QV_EVENT_DBCHECK);
  ASSERT_TRUE(PumpUntil([&]() { return !IsWindow(hMain); }));
  EXPECT_EQ(0, prompts.GetCount()) << "a batch close asks nothing";
  EXPECT_EQ(CString("0"), Request(N().stop));
  EXPECT_EQ(CString("0"), Request(N().result));
  EXPECT_EQ(CString("終了しました"), Request(N().message));
  EXPECT_EQ(CString("0"), RunState(N().start));
  EXPECT_EQ(nJobs, TableCount("JOB")) << "stop 1 saved the plan";
  EXPECT_EQ(CString("SAVED-BY-STOP"), DbItemName(strCode)) << "and the changed master";
  SetDbItemName(strCode, strOldName);
  const std::string log = Log();
  EXPECT_NE(std::string::npos, log.find("データ連携 : 終了"));
  EXPECT_NE(std::string::npos, log.find("Quorvane : 終了"));
  app_->m_pMainWnd = NULL;
}

// A plan request in any spelling runs once and is answered in its row, so the next poll
// reads the stop request; one nobody can read is answered as failed. A row of NULLs, as the
// database utility makes it, takes a stop request.
TEST_F(ShellDataLink, EverySpellingOfAPlanRequestIsAnsweredOnceAndTheStopIsThenRead) {
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  int nRun = Frame()->requestsRun;
  for (const char* pszValue : {"'07'", "' 7'", "'7abc'", "'7.5'", "7.0"}) {
    Exec(CString("UPDATE ") + Table(N().reqTable) + " SET " + N().planReq + " = " + pszValue + ", " + N().result +
         " = '9'");
    ASSERT_TRUE(Poll()) << pszValue;
    EXPECT_EQ(++nRun, Frame()->requestsRun) << pszValue;
    EXPECT_EQ(CString("0"), Request(N().planReq)) << pszValue;
    EXPECT_EQ(CString("0"), Request(N().result)) << pszValue;
  }
  for (const char* pszValue : {"abc", "-3", "99999999999"}) {
    WriteRequest(pszValue, "0");
    ASSERT_TRUE(Poll()) << pszValue;
    EXPECT_EQ(CString("0"), Request(N().planReq)) << pszValue;
    EXPECT_EQ(CString("1"), Request(N().result)) << pszValue;
  }
  EXPECT_EQ(nRun, Frame()->requestsRun);
  const HWND hMain = Frame()->m_hWnd;
  Exec(CString("UPDATE ") + Table(N().reqTable) + " SET " + N().planReq + " = NULL, " + N().stop + " = '2'");
  QVSetLinkEvent(QV_EVENT_DBCHECK);
  ASSERT_TRUE(PumpUntil([&]() { return !IsWindow(hMain); })) << "the stop request was read";
  EXPECT_EQ(CString("0"), Request(N().stop));
  EXPECT_EQ(0, prompts.GetCount());
  app_->m_pMainWnd = NULL;
}

// A binary value in the plan request (SQLite keeps one in a text column as it is) is no
// request: it is answered as failed, and a stop request beside it is obeyed at the same poll.
TEST_F(ShellDataLink, ABinaryPlanRequestIsAnsweredAndTheStopBesideItObeyed) {
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  const int nRun = Frame()->requestsRun;
  const CString strBinary = CString("UPDATE ") + Table(N().reqTable) + " SET " + N().planReq + " = X'0102FF', " +
                            N().result + " = '9', " + N().stop + " = ";
  Exec(strBinary + "'0'");
  ASSERT_TRUE(Poll());
  EXPECT_EQ(CString("0"), Request(N().planReq));
  EXPECT_EQ(CString("1"), Request(N().result));
  EXPECT_EQ(nRun, Frame()->requestsRun);
  const HWND hMain = Frame()->m_hWnd;
  Exec(strBinary + "'2'");
  QVSetLinkEvent(QV_EVENT_DBCHECK);
  ASSERT_TRUE(PumpUntil([&]() { return !IsWindow(hMain); })) << "the stop request was read";
  // (The frame is gone with its window: the plan value left nothing to run, as shown above.)
  EXPECT_EQ(CString("0"), Request(N().stop));
  EXPECT_EQ(CString("0"), Request(N().planReq));
  EXPECT_EQ(0, prompts.GetCount());
  app_->m_pMainWnd = NULL;
}

namespace {

// Another system writing the request row as fast as it can, alternating a plan request and
// a value nobody can read; it waits out a row the program holds locked, as such a system would.
struct CRequestBurst {
  CString strConnect, strUpdate[2];
  volatile LONG nWritten = 0;
  static constexpr int kWrites = 130;
  static DWORD WINAPI Run(LPVOID p) {
    CRequestBurst& b = *static_cast<CRequestBurst*>(p);
    CDatabase db;
    try {
      db.OpenEx(b.strConnect, CDatabase::noOdbcDialog);
    } catch (CDBException* e) {
      e->Delete();
      return 1;
    }
    for (int i = 0; i < kWrites; ++i) {
      for (int nTry = 0; nTry < 200; ++nTry) {
        try {
          db.ExecuteSQL(b.strUpdate[i % 2]);
          break;
        } catch (CDBException* e) {
          e->Delete();
          Sleep(10);  // the program holds the row: try again as an outside system would
        }
      }
      InterlockedIncrement(&b.nWritten);
    }
    db.Close();
    return 0;
  }
};

}  // namespace

// Requests written faster than the program polls: each poll answers the row it read, so no
// request is left to block the table, and a stop written after the burst is obeyed at the
// first poll that follows.
TEST_F(ShellDataLink, ABurstOfRequestWritesIsAnsweredAndTheStopAfterItObeyedAtOnePoll) {
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  CRequestBurst burst;
  burst.strConnect = Connect();
  for (int i = 0; i < 2; ++i)
    burst.strUpdate[i] = CString("UPDATE ") + Table(N().reqTable) + " SET " + N().planReq + " = '" +
                         (i == 0 ? "7" : "abc") + "', " + N().result + " = '9'";
  const int nRunBefore = Frame()->requestsRun;
  HANDLE hThread = CreateThread(NULL, 0, &CRequestBurst::Run, &burst, 0, NULL);
  ASSERT_NE(nullptr, hThread);
  int nPolls = 0;
  while (WaitForSingleObject(hThread, 0) == WAIT_TIMEOUT) {
    ASSERT_TRUE(Poll()) << "poll " << nPolls << " ended";
    ++nPolls;
  }
  DWORD dwExit = 99;
  GetExitCodeThread(hThread, &dwExit);
  CloseHandle(hThread);
  ASSERT_EQ(0u, dwExit) << "the writer could not connect";
  EXPECT_EQ(static_cast<LONG>(CRequestBurst::kWrites), burst.nWritten);
  // The last request written is answered by the next poll, whatever it was.
  ASSERT_TRUE(Poll());
  EXPECT_EQ(CString("0"), Request(N().planReq));
  EXPECT_NE(CString("9"), Request(N().result));
  EXPECT_LE(Frame()->requestsRun - nRunBefore, nPolls + 1) << "a request ran twice in one poll";
  const HWND hMain = Frame()->m_hWnd;
  WriteRequest("0", "2");
  QVSetLinkEvent(QV_EVENT_DBCHECK);
  ASSERT_TRUE(PumpUntil([&]() { return !IsWindow(hMain); })) << "the stop was read at the first poll";
  EXPECT_EQ(CString("0"), Request(N().stop));
  EXPECT_EQ(0, prompts.GetCount());
  app_->m_pMainWnd = NULL;
}

// A save finds the database saved by another program after this one's load: request 8 is
// refused and says so, the other program's rows stay; a user is asked first.
TEST_F(ShellDataLink, ASaveNeverOverwritesWhatAnotherProgramSavedSinceTheLoad) {
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  *app_->masterSet->m_item.m_pModified = 1;
  Frame()->SendMessage(UM_EXECUTEREQUEST, 8, 0);
  ASSERT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
  const CString strCode = ChangeItemNameInMemory("OVERWRITTEN");
  const CString strTheirs = DbItemName(strCode);
  *app_->masterSet->m_item.m_pModified = 1;
  // Another program saved since: this copy is older than the database.
  CQShmTable<_updatestatus>& status = app_->masterSet->m_updatestatus;
  for (int i = 0; i < status.GetCount(); ++i) {
    _updatestatus rec = status.CopyOut(i);
    rec.UDATE = 1;
    status.SetAt(i, rec);
  }
  Frame()->SendMessage(UM_EXECUTEREQUEST, 8, 0);
  EXPECT_EQ(1, app_->requestResult);
  EXPECT_EQ(strTheirs, DbItemName(strCode)) << "the request overwrote the other program's save";
  EXPECT_NE(std::string::npos, Log().find("他のユーザーが読込みの後にデータベースを更新しました。"));
  EXPECT_EQ(0, prompts.GetCount());
  // A user who says so overwrites: the save question, then the overwrite question.
  prompts.Answer(IDYES);
  prompts.Answer(IDYES);
  Frame()->externalRun = 0;
  static_cast<CVELKDoc*>(QVGetAppDoc())->SaveToDatabase(app_->mainDb);
  EXPECT_EQ(2, prompts.GetCount());
  EXPECT_EQ(CString("OVERWRITTEN"), DbItemName(strCode));
}

// Another program holding the whole database (an exclusive transaction keeps readers out
// too) makes request 8 give up after the lock wait, here shortened, instead of waiting for
// as long as the lock is held; the answer says which table. The request's run state, its
// save's checks and write and its answer each connect anew: they wait for the lock once in
// all, not once each.
TEST_F(ShellDataLink, ASaveRequestGivesUpOnALockedDatabaseAfterTheLockWait) {
  EnvVar wait("QV_LOCK_WAIT_SECONDS", "2");
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  const CString strCode = ChangeItemNameInMemory("UNDER-LOCK");
  const CString strOldName = DbItemName(strCode);
  *app_->masterSet->m_item.m_pModified = 1;
  {
    // Held for a minute at most: a save that outwaits the lock shows as saved.
    CDbLockHolder holder((LPCSTR)Connect(), CDbLockHolder::kSQLiteExclusive, false, 60000);
    ASSERT_TRUE(holder.WaitLocked());
    const DWORD dwStart = GetTickCount();
    Frame()->SendMessage(UM_EXECUTEREQUEST, 8, 0);
    const DWORD dwTook = GetTickCount() - dwStart;
    holder.Release();
    EXPECT_LT(dwTook, 7000u) << "the request took " << dwTook << " ms: " << (LPCSTR)app_->requestMessage;
  }
  EXPECT_EQ(1, app_->requestResult);
  EXPECT_EQ(strOldName, DbItemName(strCode)) << "the save was written when the lock went";
  const std::string said = Log() + (LPCSTR)app_->requestMessage;
  EXPECT_NE(std::string::npos, said.find("] is locked by another program")) << "the table is named\n" << said;
  EXPECT_EQ(0, prompts.GetCount());
}

// A lock another program lets go well within the wait: request 8, started while it is held,
// waits for it and saves.
TEST_F(ShellDataLink, ASaveRequestMeetingALockLetGoWithinTheWaitSaves) {
  EnvVar wait("QV_LOCK_WAIT_SECONDS", "10");
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  const CString strCode = ChangeItemNameInMemory("AFTER-LOCK");
  *app_->masterSet->m_item.m_pModified = 1;
  {
    CDbLockHolder holder((LPCSTR)Connect(), CDbLockHolder::kSQLiteExclusive, false, 1500);
    ASSERT_TRUE(holder.WaitLocked());
    Frame()->SendMessage(UM_EXECUTEREQUEST, 8, 0);
  }
  EXPECT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
  EXPECT_EQ(CString("AFTER-LOCK"), DbItemName(strCode));
  EXPECT_EQ(0, prompts.GetCount());
}

TEST_F(ShellDataLink, StopTwoClosesWithoutSaving) {
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  const CString strCode = ChangeItemNameInMemory("NOT-SAVED");
  const CString strOldName = DbItemName(strCode);
  ASSERT_NE(CString("NOT-SAVED"), strOldName);
  const HWND hMain = Frame()->m_hWnd;
  WriteRequest("0", "2");
  QVSetLinkEvent(QV_EVENT_DBCHECK);
  ASSERT_TRUE(PumpUntil([&]() { return !IsWindow(hMain); }));
  EXPECT_EQ(0, prompts.GetCount());
  EXPECT_EQ(strOldName, DbItemName(strCode)) << "stop 2 does not save";
  EXPECT_EQ(CString("0"), Request(N().stop));
  EXPECT_EQ(CString("0"), RunState(N().start));
  app_->m_pMainWnd = NULL;
}

TEST_F(ShellDataLink, ARequestArrivingDuringTheCloseStaysInTheTable) {
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  CPromptScript prompts(IDNO);
  prompts.Answer(IDYES);  // end the program
  prompts.Answer(IDNO);   // do not save
  const HWND hMain = Frame()->m_hWnd;
  WriteRequest("4", "0");
  // The poll and the close race: the thread may be sending the request while the window
  // waits for it to stop. Either way the close ends and the request is not run.
  QVSetLinkEvent(QV_EVENT_DBCHECK);
  Frame()->SendMessage(WM_CLOSE);
  EXPECT_FALSE(IsWindow(hMain));
  EXPECT_EQ(nullptr, app_->dataLinkThread);
  EXPECT_EQ(CString("4"), Request(N().planReq)) << "the request waits for the next start";
  EXPECT_EQ(std::string::npos, Log().find(std::string(138, '-'))) << "nothing ran";
  WriteRequest("0", "0");
  app_->m_pMainWnd = NULL;
}

// The request table of every transfer source, SQLite and PostgreSQL in the three naming
// schemes: a save request is run and answered, an unknown one answered as failed.
TEST_F(ShellDataLink, RequestsAreAnsweredOnEverySourceAndScheme) {
  REQUIRE_STORE_DB(lite, "SQLite");
  QvTestDbMissing missing;
  const std::vector<XferSource> sources = XferSources(missing);
  for (const XferSource& s : sources) {
    SCOPED_TRACE(s.name);
    CPromptScript prompts(IDCANCEL);
    ASSERT_NE(nullptr, Start(lite.strDsn));
    Frame()->KillTimer(IDT_REQUESTPOLL);
    Frame()->KillTimer(IDT_SETTINGPOLL);
    // From now on the program works on the source (before its first poll opens a connection).
    app_->dataSource = s.dsn.c_str();
    app_->userName = s.user.c_str();
    app_->password = s.password.c_str();
    app_->owner = s.owner.c_str();
    app_->dataLanguage = s.mode;
    dsn_ = s.dsn;
    dsnMode_ = s.mode;
    owner_ = s.owner.c_str();
    user_ = s.user.c_str();
    password_ = s.password.c_str();
    WriteRequest("8", "0");
    ASSERT_TRUE(Poll());
    EXPECT_EQ(1, Frame()->requestsRun);
    EXPECT_EQ(CString("0"), Request(N().planReq));
    EXPECT_EQ(CString("0"), Request(N().result)) << (LPCSTR)Request(N().message);
    EXPECT_EQ(CString("0"), RunState(N().plan));
    WriteRequest("10", "0");
    ASSERT_TRUE(Poll());
    EXPECT_EQ(1, Frame()->requestsRun);
    EXPECT_EQ(CString("0"), Request(N().planReq));
    EXPECT_EQ(CString("1"), Request(N().result));
    WriteRequest("0", "0");
    EXPECT_EQ(0, prompts.GetCount());
    TearDownApp();
    user_ = "PLANNER";
    password_.Empty();
  }
  QV_REPORT_MISSING_TEST_DBS(missing);
}

// A batch close whose save is refused does not report success.
TEST_F(ShellDataLink, AStopWhoseSaveFailsAnswersTheFailure) {
  const std::string events = install_ + "\\events.txt";
  EnvVar logVar("QV_STUB_LOG", events.c_str());
  DllFolder dlls(StubFolder("ex4").c_str());
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  CPromptScript prompts(IDCANCEL);
  EnvVar answer("QV_STUB_ANSWER", "1");  // the extension refuses the save (event 14)
  const HWND hMain = Frame()->m_hWnd;
  WriteRequest("0", "1");
  QVSetLinkEvent(QV_EVENT_DBCHECK);
  ASSERT_TRUE(PumpUntil([&]() { return !IsWindow(hMain); }));
  EXPECT_EQ(0, prompts.GetCount());
  EXPECT_NE(std::string::npos, ReadAll(events).find("QV_VelkEx4 14 ")) << ReadAll(events);
  EXPECT_EQ(CString("0"), Request(N().stop));
  EXPECT_EQ(CString("1"), Request(N().result));
  EXPECT_EQ(CString("データベース保存失敗。"), Request(N().message));
  EXPECT_EQ(CString("0"), RunState(N().start));
  app_->m_pMainWnd = NULL;
}

namespace {
// Ticks "以降、確認しない。" in the real dialog 154 and presses OK, once it is shown.
struct MemChangeTicker {
  static bool s_bDone;
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (s_bDone) return;
    HWND hDlg = ::GetActiveWindow();
    HWND hCheck = hDlg != NULL ? ::GetDlgItem(hDlg, IDC_MEMCHANGE_NOASK) : NULL;
    if (hCheck == NULL) return;
    s_bDone = true;
    ::SendMessageA(hCheck, BM_CLICK, 0, 0);
    ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
  }
};
bool MemChangeTicker::s_bDone = false;
}  // namespace

// The question's box ticked in the real dialog: this update is read and the next ones are
// read without asking.
TEST_F(ShellDataLink, TheTickedQuestionStopsTheNextQuestions) {
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  *app_->masterSet->m_item.m_pModified = 1;
  Frame()->SendMessage(UM_EXECUTEREQUEST, 8, 0);
  ASSERT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
  CQShmTable<_updatestatus>& status = app_->masterSet->m_updatestatus;
  auto makeOlder = [&]() {
    for (int i = 0; i < status.GetCount(); ++i) {
      _updatestatus rec = status.CopyOut(i);
      rec.UDATE = 0;
      status.SetAt(i, rec);
    }
    *status.m_pModified = 0;
  };
  CDatabase db;
  makeOlder();
  app_->askBeforeUpdate = 1;
  MemChangeTicker::s_bDone = false;
  const UINT_PTR nTimer = ::SetTimer(NULL, 0, 30, &MemChangeTicker::Tick);
  {
    CPromptScript prompts(AFX_PROMPT_DEFAULT);  // the real dialog runs
    EXPECT_EQ(1, Frame()->CheckMemoryAndRead(db));
  }
  ::KillTimer(NULL, nTimer);
  EXPECT_TRUE(MemChangeTicker::s_bDone);
  EXPECT_EQ(0, app_->askBeforeUpdate);
  // The next newer table is read without the question.
  makeOlder();
  CPromptScript prompts(IDCANCEL);
  EXPECT_EQ(1, Frame()->CheckMemoryAndRead(db));
  EXPECT_EQ(0, prompts.GetCount());
}

// The automatic update: a newer table in the database is read after the question 154 (or
// without it once the user said so), never over unsaved local changes, never while busy.
TEST_F(ShellDataLink, TheAutomaticUpdateAsksReadsAndSparesLocalChanges) {
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  // A save leaves the database's update status of the saved tables.
  *app_->masterSet->m_item.m_pModified = 1;
  Frame()->SendMessage(UM_EXECUTEREQUEST, 8, 0);
  ASSERT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
  CQShmTable<_updatestatus>& status = app_->masterSet->m_updatestatus;
  ASSERT_LT(0, status.GetCount());
  // This copy looks older than the database.
  auto makeOlder = [&]() {
    for (int i = 0; i < status.GetCount(); ++i) {
      _updatestatus rec = status.CopyOut(i);
      rec.UDATE = 0;
      status.SetAt(i, rec);
    }
    *status.m_pModified = 0;
  };
  auto count = [&](const char* pszText) {
    const std::string log = Log();
    size_t n = 0;
    for (size_t p = log.find(pszText); p != std::string::npos; p = log.find(pszText, p + 1)) ++n;
    return n;
  };
  const char* kDone = "Quorvane : 自動更新しました";
  CDatabase db;
  const struct {
    int ask;         // askBeforeUpdate before the check
    int answer;      // the answer to the question (0: none expected)
    bool localEdit;  // ITEM modified in memory
    int busy;        // another task holds the busy flag
    int result;
    size_t reads;  // updates logged so far
  } cases[] = {
      {1, IDCANCEL, false, 0, 0, 0}, {1, IDOK, false, 0, 1, 1}, {1, 0, true, 0, 0, 1},
      {0, 0, false, 0, 1, 2},        {0, 0, false, 1, 0, 2},
  };
  int nCase = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(nCase++);
    makeOlder();
    app_->askBeforeUpdate = c.ask;
    if (c.localEdit) *app_->masterSet->m_item.m_pModified = 1;
    std::unique_ptr<QVBusyScope> other(c.busy ? new QVBusyScope : nullptr);
    CPromptScript prompts(IDCANCEL);
    if (c.answer) prompts.Answer(c.answer);
    EXPECT_EQ(c.result, Frame()->CheckMemoryAndRead(db));
    EXPECT_EQ(c.answer ? 1 : 0, prompts.GetCount());
    if (prompts.GetCount()) {
      EXPECT_EQ(static_cast<UINT>(154), prompts.GetRecord(0).nIDTemplate);
    }
    EXPECT_EQ(c.reads, count(kDone));
    EXPECT_EQ(c.busy != 0, QVBusyScope::IsBusy() != 0);
    *app_->masterSet->m_item.m_pModified = 0;
  }
  EXPECT_EQ(1u, count("未保存のデータがあるため自動更新を行いません"));
  // The timer runs the same check and re-arms itself.
  makeOlder();
  app_->askBeforeUpdate = 0;
  Frame()->autoUpdateInterval = 60000;
  Frame()->SendMessage(WM_TIMER, IDT_AUTOUPDATE);
  EXPECT_EQ(3u, count(kDone));
  EXPECT_NE(0u, Frame()->autoUpdateTimer);
  // Offline, the timer never reads.
  makeOlder();
  app_->online = 0;
  Frame()->SendMessage(WM_TIMER, IDT_AUTOUPDATE);
  EXPECT_EQ(3u, count(kDone));
  app_->online = 1;
}

// What an outside request meets that the program does not contain goes to the day log only;
// the next command given at the screen shows its own line alone; the queue keeps each line
// once and never more than its bound, however long an unattended run goes on.
TEST_F(ShellDataLink, NotAvailableLinesOfUnattendedWorkStayInTheDayLog) {
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  QVNotAvailableText(TRUE);
  CPromptScript prompts(IDOK);
  for (int i = 0; i < 3; ++i) {
    Frame()->SendMessage(UM_EXECUTEREQUEST, 7, 0);  // read all: reloads the parameter panes
    ASSERT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
  }
  ASSERT_NE(std::string::npos, Log().find("parameter view reload : not available"));
  EXPECT_EQ(CString(), QVNotAvailableText(FALSE));
  EXPECT_EQ(0, prompts.GetCount());
  // A command at the screen: its own line, nothing left over from the requests.
  EXPECT_FALSE(Frame()->NotAvailable("QVTEST"));
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_EQ(CString("QVTEST : not available\n"), prompts.GetText(0));
  // Many lines, many times over: each once, and at most the bound plus the closing line.
  for (int n = 0; n < 1000; ++n) {
    CString strWhat;
    strWhat.Format("part %d", n % 40);
    QVNotAvailable(strWhat);
  }
  const CString strQueued = QVNotAvailableText(TRUE);
  int nLines = 0;
  for (int i = 0; i < strQueued.GetLength(); ++i) nLines += strQueued[i] == '\n';
  EXPECT_EQ(NOT_AVAILABLE_QUEUE_MAX + 1, nLines) << (LPCSTR)strQueued;
  EXPECT_EQ(0, strQueued.Find("part 0 : not available\npart 1 : not available\n"));
  EXPECT_NE(-1, strQueued.Find("day log"));
  EXPECT_EQ(CString(), QVNotAvailableText(FALSE));
}

// A long grid operation on this thread (a sort, a paste) pumps messages, so the timers and
// the requests of the data link arrive inside it: the automatic update, the request poll and
// a request sent meanwhile all wait for its end, and run after it.
TEST_F(ShellDataLink, TimersAndRequestsWaitForTheEndOfALongGridOperation) {
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  *app_->masterSet->m_item.m_pModified = 1;
  Frame()->SendMessage(UM_EXECUTEREQUEST, 8, 0);
  ASSERT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
  CQShmTable<_updatestatus>& status = app_->masterSet->m_updatestatus;
  ASSERT_LT(0, status.GetCount());
  for (int i = 0; i < status.GetCount(); ++i) {
    _updatestatus rec = status.CopyOut(i);
    rec.UDATE = 0;
    status.SetAt(i, rec);
  }
  *status.m_pModified = 0;
  auto reads = [&]() {
    const std::string log = Log();
    size_t n = 0;
    for (size_t p = log.find("自動更新しました"); p != std::string::npos; p = log.find("自動更新しました", p + 1)) ++n;
    return n;
  };
  const size_t nReads = reads();
  app_->askBeforeUpdate = 0;
  app_->updateAccepted = 1;  // the user said yes once, and not to ask again
  Frame()->autoUpdateInterval = 60000;
  WriteRequest("7", "0");
  const int nRun = Frame()->requestsRun;
  CPromptScript prompts(IDCANCEL);
  {
    CGXLongOperation sort;
    ASSERT_LE(0, CGXLongOperation::GetCurrentLevel());
    CDatabase db;
    EXPECT_EQ(0, Frame()->CheckMemoryAndRead(db));
    Frame()->SendMessage(WM_TIMER, IDT_AUTOUPDATE);
    EXPECT_EQ(nReads, reads()) << "no read inside the long operation";
    EXPECT_NE(0u, Frame()->autoUpdateTimer) << "the update tries again";
    // A poll that was already on its way: the request is not run and stays in the table.
    ASSERT_TRUE(Poll());
    EXPECT_EQ(nRun, Frame()->requestsRun);
    EXPECT_EQ(CString("7"), Request(N().planReq));
    // The poll timer itself waits too.
    Frame()->SendMessage(WM_TIMER, IDT_REQUESTPOLL);
    EXPECT_EQ(static_cast<UINT_PTR>(CMainFrame::LONG_OPERATION_RETRY_MS), Frame()->requestPollTimer);
    Frame()->KillTimer(IDT_REQUESTPOLL);
  }
  // After the operation the update's retry reads, and the next poll runs the request.
  ASSERT_TRUE(PumpUntil([&]() { return reads() > nReads; })) << "the update ran after the operation";
  ASSERT_TRUE(Poll());
  EXPECT_EQ(nRun + 1, Frame()->requestsRun);
  EXPECT_EQ(CString("0"), Request(N().planReq));
  Frame()->KillTimer(IDT_AUTOUPDATE);
  Frame()->autoUpdateInterval = 0;
}

// Made-to-order production: an order without an item whose source item exists gets a copy
// of that item's masters before the run, without a question.
TEST_F(ShellDataLink, AMadeToOrderOrderGetsItsItemCopiedBeforeTheRun) {
  ASSERT_TRUE(StartSample()) << "the program started on the sample factory's database";
  CQVelkm& m = *app_->masterSet;
  // The order's item becomes its source item; the order itself names none.
  ASSERT_LT(0, m.m_order.GetCount());
  _order rec = m.m_order.CopyOut(0);
  const CString strSource = rec.ITEMCODE;
  const CString strLot = rec.LOTCODE;
  memset(rec.ITEMCODE, 0, sizeof(rec.ITEMCODE));
  memset(rec.EXTEND, 0, sizeof(rec.EXTEND));
  strncpy(rec.EXTEND, strSource, sizeof(rec.EXTEND) - 1);
  m.m_order.SetAt(0, rec);
  // The parameter that turns made-to-order production on.
  CString strError;
  ASSERT_EQ(0, m.GrowTable("SCHEDULEPARAM", m.m_scheduleparam.GetCount() + 2, strError));
  _scheduleparam param = {};
  strcpy(param.USERNAME, "PLANNER");
  strcpy(param.NAME, "KP_ORDERMADEMODE");
  strcpy(param.DATA, "1");
  m.m_scheduleparam.Add(param);
  app_->masterKeys->Rebuild(-1);
  const int nItems = m.m_item.GetCount();
  CPromptScript prompts(IDCANCEL);
  Frame()->SendMessage(UM_EXECUTEREQUEST, 1, 0);
  EXPECT_EQ(0, prompts.GetCount());
  const CString strNew = m.m_order.GetAt(0)->ITEMCODE;
  EXPECT_FALSE(strNew.IsEmpty());
  EXPECT_NE(strSource, strNew);
  EXPECT_LT(nItems, m.m_item.GetCount()) << "the item was copied";
  const std::string line = "[受注複製] [" + std::string((LPCSTR)strSource) + "]から[" + (LPCSTR)strNew +
                           "]を複製しました。[" + (LPCSTR)strLot + "]";
  EXPECT_NE(std::string::npos, Log().find(line)) << Log().substr(Log().size() > 800 ? Log().size() - 800 : 0);
}
