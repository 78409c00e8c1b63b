// The database read and save of the shell on the SQLite test source: the failure table
// (interactive and external), the busy flag, the question 155, the extension's veto of a
// save and the save on close, and the fix-ups after a read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AppDbFixture.h"
#include "AppTestSupport.h"
#include "CMainFrame.h"
#include "CQDBAccess.h"
#include "CQRegistry.h"
#include "CQVelkm.h"
#include "CVELKApp.h"
#include "CVELKDoc.h"
#include "QVInitParam.h"
#include "QVShellHooks.h"
#include "SECStartup.h"
#include "StoreDbSources.h"
#include "QVShell.h"

// The alias gives these tests a suite name of their own while they run on the shared fixture
// unchanged.
typedef ShellAppOnDb ShellDbLoadSave;

// Each failure is met by a load and by a save, once interactively and once as a request. An
// interactive failure must end in a box and leave requestResult 0. A request must show nothing and
// leave its outcome in requestResult and requestMessage.
TEST_F(ShellDbLoadSave, EveryFailureOfTheTableIsToldAndClearsTheBusyFlag) {
  REQUIRE_STORE_DB(lite, "SQLite");
  CVELKApp* app = Start(lite.strDsn);
  ASSERT_NE(nullptr, app);
  CVELKDoc* doc = QVGetAppDoc();
  ASSERT_NE(nullptr, doc);
  struct Case {
    const char* what;
    bool bSave, bBusy, bBadSource;
    int nRequest;
    const char* text;     // start of the box text or the request message
    const char* caption;  // box caption ("" the program's name)
  } const cases[] = {
      {"load busy", false, true, false, 0, "現在データ連携が動作中のため、実行できません。", "データ読込み"},
      {"load busy, request", false, true, false, 6, "データ連携動作中、実行不可。", nullptr},
      {"load connection", false, false, true, 0, "データベースに接続できません。\nERROR:InitCheck", ""},
      {"load connection, request", false, false, true, 7, "データベース読込み", nullptr},
      {"save busy", true, true, false, 0, "現在データ連携が動作中のため、実行できません。", ""},
      {"save busy, request", true, true, false, 8, "データ連携動作中、実行不可。", nullptr},
      {"save connection", true, false, true, 0, "データベースに接続できません。\nERROR:InitCheck", ""},
      {"save connection, request", true, false, true, 8, "データベースに接続できません。", nullptr},
  };
  // A copy is kept because the loop overwrites dataSource in every row, and the rows without a bad
  // source need the working one back.
  const CString strSource = app->dataSource;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPromptScript prompts(IDOK);  // 155: yes; 7504: yes
    // In a busy row the test itself holds the busy flag until the end of the iteration. That is
    // why the IsBusy check below skips those rows: the flag would still be set by this scope, not
    // by the load or save.
    std::unique_ptr<QVBusyScope> other(c.bBusy ? new QVBusyScope : nullptr);
    app->dataSource = c.bBadSource ? "QvNoSuchSource" : (LPCSTR)strSource;
    Frame()->externalRun = c.nRequest ? 1 : 0;
    Frame()->externalRequest = c.nRequest;
    if (c.bSave) {
      doc->SaveToDatabase(app->mainDb);
    } else {
      app->LoadFromDatabase(app->mainDb, 1);
    }
    // A null caption marks a request row. An empty one still means a box, but its caption is not
    // compared.
    if (c.caption) {
      // The row before may have been a request that left 1 here, and the test does not reset it,
      // so this also shows that an interactive call clears the old result.
      EXPECT_EQ(0, app->requestResult);
      ASSERT_LE(1, prompts.GetCount());
      // The last record is taken because a question may be answered before the failure box
      // appears. The text is compared by its start only, so details after it do not matter.
      const CPromptScript::Record r = prompts.GetRecord(prompts.GetCount() - 1);
      EXPECT_EQ(0, r.strText.Find(c.text)) << (LPCSTR)r.strText;
      if (*c.caption) {
        EXPECT_EQ(CString(c.caption), r.strCaption);
      }
    } else {
      EXPECT_EQ(0, prompts.GetCount()) << "no box or dialog during a request";
      EXPECT_EQ(1, app->requestResult);
      EXPECT_EQ(CString(c.text), app->requestMessage);
    }
    if (!c.bBusy) {
      EXPECT_FALSE(QVBusyScope::IsBusy());
    }
  }
  app->dataSource = strSource;
  Frame()->externalRun = 0;
}

TEST_F(ShellDbLoadSave, QuestionsVetoAndCloseDecideWhatRuns) {
  REQUIRE_STORE_DB(lite, "SQLite");
  const std::string events = install_ + "\\events.txt";
  EnvVar logVar("QV_STUB_LOG", events.c_str());
  DllFolder dlls(StubFolder("ex4").c_str());
  CVELKApp* app = Start(lite.strDsn);
  ASSERT_NE(nullptr, app);
  CVELKDoc* doc = QVGetAppDoc();
  // Whatever was logged during Start is dropped, so that an empty log below speaks for the
  // cancelled load alone.
  DeleteFileA(events.c_str());
  {
    CPromptScript prompts(IDCANCEL);  // "いいえ" in 155
    app->LoadFromDatabase(app->mainDb, 1);
    EXPECT_EQ(1, prompts.GetCount());
    EXPECT_EQ("", ReadAll(events)) << "Cancel in 155 reads nothing, not even event 11";
    EXPECT_FALSE(QVBusyScope::IsBusy());
  }
  {
    // The stub's answer 1 is the veto. It holds to the end of this block, so it covers both saves,
    // the request and the interactive one, and is gone before the save on close.
    EnvVar veto("QV_STUB_ANSWER", "1");
    Frame()->externalRun = 1;
    Frame()->externalRequest = 8;
    CPromptScript prompts(IDYES);
    doc->SaveToDatabase(app->mainDb);
    EXPECT_EQ(0, prompts.GetCount()) << "a vetoed save asks nothing";
    EXPECT_EQ(1, app->requestResult) << "a request hears that nothing was saved";
    Frame()->externalRun = 0;
    // The 1 left by the request is cleared first; otherwise the last check of the block could not
    // tell it from a result of the second save.
    app->requestResult = 0;
    doc->SaveToDatabase(app->mainDb);
    EXPECT_EQ(0, prompts.GetCount()) << "not even 7504";
    EXPECT_EQ(0, app->requestResult);
  }
  {
    // The log is emptied again so that event 13 found below can only come from the save on close.
    DeleteFileA(events.c_str());
    CPromptScript prompts(IDYES);
    app->closing = 1;
    doc->SaveToDatabase(app->mainDb);
    EXPECT_EQ(0, prompts.GetCount()) << "the save on close does not ask 7504";
    EXPECT_NE(std::string::npos, ReadAll(events).find("QV_VelkEx4 13 ")) << ReadAll(events);
    // The flag has to go back to 0, since the next block expects the question that a closing save
    // leaves out.
    app->closing = 0;
  }
  {
    CPromptScript prompts(IDCANCEL);
    doc->SaveToDatabase(app->mainDb);
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_EQ(0, prompts.GetText(0).Find("更新されたテーブルを保存します。"));
  }
}

TEST_F(ShellDbLoadSave, FixUpsRepairShiftsWeekdaysAssignCodesAndDerivedParameters) {
  REQUIRE_STORE_DB(lite, "SQLite");
  CVELKApp* app = Start(lite.strDsn);
  ASSERT_NE(nullptr, app);
  CQVelkm& m = *app->masterSet;
  CString strError;
  // Room is made before rows are added directly: the test puts 8 rows into SHIFTS (2 + 5 + 1) and
  // 2 into BASECALENDAR.
  ASSERT_EQ(0, m.GrowTable("SHIFTS", 9, strError));
  ASSERT_EQ(0, m.GrowTable("BASECALENDAR", 4, strError));
  // Shifts: 25:70 is repaired and logged, 8:3 stays.
  m.m_shifts.RemoveAll();
  _shifts sh = {};
  strcpy(sh.SHIFTCODE, "S1");
  strcpy(sh.SHIFTSTARTTIME, "8:3");
  // Hours are taken modulo 24 and minutes modulo 60, with no carry between them: 25:70 gives 25 -
  // 24 = 1 and 70 - 60 = 10, so 01:10. In the next row 999 = 41 * 24 + 15, so 999:9 becomes 15:09.
  // A repaired time is padded to two digits, while a valid 8:3 is left as written.
  strcpy(sh.SHIFTENDTIME, "25:70");
  m.m_shifts.Add(sh);
  strcpy(sh.SHIFTCODE, "S2");
  strcpy(sh.SHIFTSTARTTIME, "0x:00");
  strcpy(sh.SHIFTENDTIME, "999:9");
  m.m_shifts.Add(sh);
  // Base calendar codes, one unknown.
  m.m_basecalendar.RemoveAll();
  _basecalendar bc = {};
  strcpy(bc.STARTDAYOFWEEK, "SU");
  strcpy(bc.ENDDAYOFWEEK, "SA");
  m.m_basecalendar.Add(bc);
  strcpy(bc.STARTDAYOFWEEK, "XX");
  m.m_basecalendar.Add(bc);
  // Hostile times are repaired and logged, never read past their field.
  struct Hostile {
    const char* text;
    const char* result;
  } const hostile[] = {{"", ""}, {":", ":"}, {"99999", "15:00"}, {"\x81", "00:00"}, {"-1:-1", "01:01"}};
  for (const Hostile& h : hostile) {
    // The record is reused, so it is zeroed each time to keep bytes of a longer earlier time from
    // staying behind a shorter one.
    memset(&sh, 0, sizeof(sh));
    strcpy(sh.SHIFTCODE, "H");
    strcpy(sh.SHIFTSTARTTIME, "00:00");
    strcpy(sh.SHIFTENDTIME, h.text);
    m.m_shifts.Add(sh);
  }
  m.m_shifts.Add(sh);
  // This is row 7, after the 2 ordinary and 5 hostile rows. The bytes are written in place because
  // strcpy would always add a terminator. A run of nines gives hour 15 again: 99999 = 4166 * 24 +
  // 15.
  memset(m.m_shifts.GetAt(7)->SHIFTENDTIME, '9', 6);  // no terminator at all
  app->uiLanguage = 1;
  app->ConvertWeekdayCodes();
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(hostile[i].result, m.m_shifts.GetAt(2 + i)->SHIFTENDTIME) << hostile[i].text;
  EXPECT_STREQ("15:00", m.m_shifts.GetAt(7)->SHIFTENDTIME) << "the field ends terminated";
  EXPECT_STREQ("8:3", m.m_shifts.GetAt(0)->SHIFTSTARTTIME);
  EXPECT_STREQ("01:10", m.m_shifts.GetAt(0)->SHIFTENDTIME);
  EXPECT_STREQ("00:00", m.m_shifts.GetAt(1)->SHIFTSTARTTIME);
  EXPECT_STREQ("15:09", m.m_shifts.GetAt(1)->SHIFTENDTIME);
  EXPECT_NE(std::string::npos, Log().find("Shifts EndTime  Out of Renge. [25:70]"));
  EXPECT_STREQ("日", m.m_basecalendar.GetAt(0)->STARTDAYOFWEEK);
  EXPECT_STREQ("土", m.m_basecalendar.GetAt(0)->ENDDAYOFWEEK);
  EXPECT_STREQ("XX", m.m_basecalendar.GetAt(1)->STARTDAYOFWEEK);
  // FALSE turns the names back into codes, the reverse of the conversion above.
  app->ApplyWeekdayNames(FALSE);
  EXPECT_STREQ("SU", m.m_basecalendar.GetAt(0)->STARTDAYOFWEEK) << "a save writes the codes back";
  app->uiLanguage = 3;
  app->ConvertWeekdayCodes();
  EXPECT_STREQ("SU", m.m_basecalendar.GetAt(0)->STARTDAYOFWEEK) << "the English interface keeps the codes";
  // Assigned resources: '+' once only.
  CQShmTable<_assignresource>& ar = app->planSet->m_assignresource;
  ar.RemoveAll();
  _assignresource a = {};
  // The 16 characters leave no room for the added '+', so the last one, 'f', is dropped. The
  // second call must see the leading '+' and change nothing, or each read would push off another
  // character.
  strcpy(a.RESERVE1, "0123456789abcdef");
  ar.Add(a);
  app->MigrateAssignCodes();
  EXPECT_STREQ("+0123456789abcde", ar.GetAt(0)->RESERVE1);
  app->MigrateAssignCodes();
  EXPECT_STREQ("+0123456789abcde", ar.GetAt(0)->RESERVE1);
}

TEST_F(ShellDbLoadSave, MissingParametersComeFromTheDefaultsFileOnceEach) {
  REQUIRE_STORE_DB(lite, "SQLite");
  CVELKApp* app = Start(lite.strDsn);
  ASSERT_NE(nullptr, app);
  CreateDirectoryA((install_ + "\\Jpn").c_str(), NULL);
  FILE* f = fopen((install_ + "\\Jpn\\InitParam7.qvd").c_str(), "w");
  ASSERT_NE(nullptr, f);
  // The fields are line number, name, data, type, minimum, maximum and comment. The second
  // KP_OTHER carries other data, so the x checked below shows that the first line wins.
  fprintf(f, "1,KP_BATCHMODE,0,1,0,1,c\n2,KP_OTHER,x,1,0,9,%s\n3,KP_OTHER,y,1,0,9,again\n4,KP_TAKEN,1,1,0,1,t\n",
          std::string(300, 'c').c_str());
  fprintf(f, "5,%s,%s,123,1,2,long\n", std::string(60, 'N').c_str(), std::string(400, 'D').c_str());
  fclose(f);
  CQShmTable<_scheduleparam>& t = app->masterSet->m_scheduleparam;
  t.RemoveAll();
  _scheduleparam p = {};
  strcpy(p.USERNAME, "OTHERUSER");
  strcpy(p.NAME, "KP_TAKEN");
  t.Add(p);
  app->AddMissingParams();
  // The four are the row already there plus KP_BATCHMODE, the first KP_OTHER and the overlong
  // name; new rows follow in file order.
  ASSERT_EQ(4, t.GetCount()) << "KP_TAKEN of another user is not added, KP_OTHER once";
  EXPECT_STREQ("KP_BATCHMODE", t.GetAt(1)->NAME);
  EXPECT_STREQ("A", t.GetAt(1)->DATA) << "derived parameters start as A";
  EXPECT_STREQ("PLANNER", t.GetAt(1)->USERNAME);
  EXPECT_STREQ("x", t.GetAt(2)->DATA);
  EXPECT_EQ(32u, strlen(t.GetAt(2)->COMMENTS));
  EXPECT_EQ(32u, strlen(t.GetAt(3)->NAME)) << "too long fields are cut";
  EXPECT_EQ(128u, strlen(t.GetAt(3)->DATA));
  // KP_BATCHMODE "A": "1" without KP_BATCHKIKANSEL or with one starting '0', else "0".
  struct Case {
    const char* sel;
    const char* result;
  } const cases[] = {{nullptr, "1"}, {"0", "1"}, {"2", "0"}};
  for (const Case& c : cases) {
    t.RemoveAll();
    strcpy(p.USERNAME, "PLANNER");
    strcpy(p.NAME, "KP_BATCHMODE");
    // DATA is set again in each round because the previous one may have left the value of
    // KP_BATCHKIKANSEL in the shared record.
    strcpy(p.DATA, "A");
    t.Add(p);
    if (c.sel) {
      strcpy(p.NAME, "KP_BATCHKIKANSEL");
      strcpy(p.DATA, c.sel);
      t.Add(p);
    }
    // The rows were replaced directly in the table, so the keys are rebuilt before NormaliseParams
    // works on them.
    app->masterKeys->Rebuild(-1);
    app->NormaliseParams();
    EXPECT_STREQ(c.result, t.GetAt(0)->DATA) << (c.sel ? c.sel : "missing");
  }
  // The two link-line settings "A" follow the older single setting: 1 every line, 2 the
  // lines of the lot under the pointer, anything else or none neither.
  struct LinkCase {
    const char* old;
    const char* all;
    const char* pointed;
  } const links[] = {{nullptr, "0", "0"}, {"1", "1", "0"}, {"2", "0", "1"}, {"0", "0", "0"}};
  for (const LinkCase& c : links) {
    t.RemoveAll();
    strcpy(p.USERNAME, "PLANNER");
    strcpy(p.DATA, "A");
    strcpy(p.NAME, "GT_RSCBARCNCTLNENB1");
    t.Add(p);
    strcpy(p.NAME, "GT_RSCBARCNCTLNENB2");
    t.Add(p);
    if (c.old) {
      strcpy(p.NAME, "GT_RSCBARCNCTLNENB");
      strcpy(p.DATA, c.old);
      t.Add(p);
    }
    app->masterKeys->Rebuild(-1);
    app->NormaliseParams();
    EXPECT_STREQ(c.all, t.GetAt(0)->DATA) << (c.old ? c.old : "missing");
    EXPECT_STREQ(c.pointed, t.GetAt(1)->DATA) << (c.old ? c.old : "missing");
  }
}

TEST(ShellInitParam, LinesAreSplitAndCut) {
  _scheduleparam rec;
  CQInitParamFile::ParseLine("9,NAME1,DATA1,1,-5,77,a,b,c", "U", rec);
  EXPECT_STREQ("U", rec.USERNAME);
  EXPECT_STREQ("NAME1", rec.NAME);
  EXPECT_STREQ("DATA1", rec.DATA);
  EXPECT_STREQ("1", rec.DATATYPE);
  EXPECT_EQ(-5, rec.DATAMIN);
  EXPECT_EQ(77, rec.DATAMAX);
  EXPECT_STREQ("a,b,c", rec.COMMENTS) << "the rest of the line is the comment";
  // A line without a comma has no name field. The record still holds NAME1 from the call before,
  // so the empty name shows that ParseLine clears what it does not fill.
  CQInitParamFile::ParseLine("only", "U", rec);
  EXPECT_STREQ("", rec.NAME);
}

TEST_F(ShellDbLoadSave, ANewUsersFirstReadTakesTheWholeDefaultsFile) {
  REQUIRE_STORE_DB(lite, "SQLite");
  CreateDirectoryA((install_ + "\\Jpn").c_str(), NULL);
  const std::string source = std::string(QV_APP_TEST_DATA) + "/../../../data/param/Jpn/InitParam7.qvd";
  std::string from = "Z:" + source;
  for (char& c : from)
    if (c == '/') c = '\\';
  // The file must be in place before Start, because the new user's first read happens there.
  ASSERT_TRUE(CopyFileA(from.c_str(), (install_ + "\\Jpn\\InitParam7.qvd").c_str(), FALSE)) << from;
  CVELKApp* app = Start(lite.strDsn);
  ASSERT_NE(nullptr, app);
  EXPECT_NE(std::string::npos, Log().find("[PLANNER] は新規ユーザーです。"));
  CQShmTable<_scheduleparam>& t = app->masterSet->m_scheduleparam;
  int nLines = 0;
  if (FILE* f = fopen(from.c_str(), "r")) {
    // A line longer than this buffer would be counted more than once and break the comparison with
    // the table; the buffer must stay longer than any line of the file.
    char line[1100];
    while (fgets(line, sizeof(line), f)) ++nLines;
    fclose(f);
  }
  // If the file cannot be opened the count stays 0, and the test stops here instead of comparing
  // the table with nothing.
  ASSERT_GT(nLines, 0) << from;
  ASSERT_EQ(nLines, t.GetCount()) << "every line of the defaults file";
  // User and data come back joined, so one comparison checks both the owner and the value of the
  // first row with that name.
  auto data = [&](const char* pszName) -> std::string {
    for (int i = 0; i < t.GetCount(); ++i)
      if (strcmp(t.GetAt(i)->NAME, pszName) == 0) return std::string(t.GetAt(i)->USERNAME) + "=" + t.GetAt(i)->DATA;
    return "missing";
  };
  // The derived parameters start as "A" and are worked out from their older forms.
  EXPECT_EQ("PLANNER=1", data("KP_BATCHMODE")) << "KP_BATCHKIKANSEL starts with 0";
  EXPECT_EQ("PLANNER=0", data("KP_PEGGING")) << "from KP_STOCKCNDENB";
  // The file's older link-line setting "1" (every line) gives every link line, as a chart
  // without the parameter shows them, and no lines of the lot under the pointer; its older
  // lot start constraint setting "0" gives neither kind of constraint line.
  EXPECT_EQ("PLANNER=1", data("GT_RSCBARCNCTLNENB1")) << "from GT_RSCBARCNCTLNENB";
  EXPECT_EQ("PLANNER=0", data("GT_RSCBARCNCTLNENB2"));
  EXPECT_EQ("PLANNER=0", data("GT_RSCLOTSTARTCONSTLINE1"));
  EXPECT_EQ("PLANNER=0", data("GT_RSCLOTSTARTCONSTLINE2"));
  // Only the length can be checked, as the time differs from run to run: a date like 2027/02/28
  // 09:00:00 has 19 characters. Were the parameter absent, "missing" is shorter than the prefix,
  // and the unsigned difference wraps to a huge number that fails the check.
  EXPECT_EQ(19u, data("KP_KITENREADDTM").size() - strlen("PLANNER=")) << "the document's open time";
}
