// Start-up discovery of owner and naming scheme, and the owner dialog 166.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "COwnerSelect.h"
#include "CQDBAccess.h"
#include "StoreDbSources.h"

namespace {

// Runs the start-up of CQDBAccess against SQLite and PostgreSQL sources and checks which owner and
// naming mode come back. Start wraps InitStart for the tests; the choice between several owners
// goes through a replaceable chooser callback. StartTest swaps in a recorder, so a test sets
// g_nAnswer before Start and reads g_lines and g_nCalls afterwards. The dialog test installs
// QVAppChooseOwner instead and works the window from a timer, passing its orders and findings
// through g_script.
std::vector<std::string> g_lines;
int g_nAnswer = 0;
int g_nCalls = 0;

// Keeps the lines of the latest call only, while the count adds up over a test, so a count of 0
// shows that no choice was asked for.
int RecordingChooser(const CStringArray& lines, int nSelected) {
  ++g_nCalls;
  g_lines.clear();
  for (int i = 0; i < lines.GetSize(); ++i) g_lines.push_back((LPCSTR)lines[i]);
  EXPECT_EQ(0, nSelected);  // the first line is preselected
  return g_nAnswer;
}

class StartTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_lines.clear();
    g_nCalls = 0;
    g_nAnswer = 0;
    // The setter hands back the chooser it replaces; TearDown needs it so that later tests do not
    // run with the recorder.
    m_pfnPrev = QVSetOwnerChooser(&RecordingChooser);
  }
  void TearDown() override { QVSetOwnerChooser(m_pfnPrev); }
  QVCHOOSEOWNERPROC m_pfnPrev = nullptr;
};

struct Result {
  int nResult;
  CString strMessage, strOwner;
  int nMode;
  CString strTableSize;
};

// Owner and mode go in as the request and come out as the choice, in the same two fields. Each
// call has its own CQDBAccess, so no state carries over from an earlier start.
Result Start(const StoreDbSource& src, const char* user, const char* pw, const char* owner, int mode, int bCmd) {
  CQDBAccess access;
  CDatabase db;
  Result r;
  r.strOwner = owner;
  r.nMode = mode;
  r.nResult = access.InitStart(db, src.strDsn.c_str(), user, pw, r.strMessage, r.strOwner, r.nMode, bCmd);
  r.strTableSize = access.m_strTableSizeTable;
  // The connection must be closed again on return, after a failed start as well as a successful
  // one.
  EXPECT_FALSE(db.IsOpen());
  if (r.nResult == 1) {
    EXPECT_EQ(r.strOwner, access.m_strOwner);
  }
  return r;
}

}  // namespace

TEST_F(StartTest, SQLiteHasOneCandidateTakenWithoutADialogWhateverTheCommandLineAsks) {
  REQUIRE_STORE_DB(src, "SQLite");
  for (int bCmd = 0; bCmd <= 1; ++bCmd) {
    // Neither this owner nor mode 2 is on offer here; the result is still 1 with mode 1, where
    // PostgreSQL refuses an unknown owner given on the command line.
    Result r = Start(src, "", "", "SOMEONE", 2, bCmd);
    EXPECT_EQ(1, r.nResult) << (LPCSTR)r.strMessage;
    EXPECT_TRUE(r.strMessage.IsEmpty());
    EXPECT_EQ(CString(""), r.strOwner);  // SQLite has no owners
    EXPECT_EQ(1, r.nMode);
    EXPECT_EQ(CString("QV_TABLESIZE"), r.strTableSize);
  }
  EXPECT_EQ(0, g_nCalls);
}

TEST_F(StartTest, TwoOwnersInTwoSchemesEachGiveFourLinesInModeOrder) {
  REQUIRE_STORE_DB(src, "PostgreSQL");
  g_nAnswer = 2;
  Result r = Start(src, QV_PG_OWNER_A, QV_PG_OWNER_A_PW, "", 0, 0);
  ASSERT_EQ(1, g_nCalls);
  // Modes 0 and 1 for qvown_a, then 1 and 2 for qvown_b. Answer 2 is a zero-based index, so it
  // picks the third line: qvown_b in mode 1.
  EXPECT_EQ((std::vector<std::string>{"日本語 qvown_a", "英語   qvown_a", "英語   qvown_b", "英語新 qvown_b"}), g_lines);
  EXPECT_EQ(1, r.nResult) << (LPCSTR)r.strMessage;
  EXPECT_EQ(CString("qvown_b"), r.strOwner);
  EXPECT_EQ(1, r.nMode);
  EXPECT_EQ(CString("QV_TABLESIZE"), r.strTableSize);

  g_nAnswer = -1;  // nothing selected: the preselected first line
  r = Start(src, QV_PG_OWNER_A, QV_PG_OWNER_A_PW, "", 2, 0);
  EXPECT_EQ(CString("qvown_a"), r.strOwner);
  EXPECT_EQ(0, r.nMode);
  // The table-size table is named by the chosen scheme, so mode 0 gives the Japanese name where
  // mode 1 gave the English one.
  EXPECT_EQ(CString("QV_テーブルサイズ"), r.strTableSize);
}

TEST_F(StartTest, TheCommandLineOwnerMatchesWithoutRegardToCaseAndAMissingOneGives2950) {
  REQUIRE_STORE_DB(src, "PostgreSQL");
  // A match returns the owner as the database spells it: QVOWN_B comes back as qvown_b. A miss
  // returns 0 and the message, yet still fills in the first candidate, qvown_a in mode 0.
  struct Case {
    const char* owner;
    int mode;
    int result;
    const char* chosen;
    int chosenMode;
    const char* message;
  } cases[] = {
      {"QVOWN_B", 2, 1, "qvown_b", 2, ""},
      {"qvown_a", 1, 1, "qvown_a", 1, ""},
      {"nobody", 1, 0, "qvown_a", 0, "指定されたオーナ名は存在しません"},
      {"qvown_a", 2, 0, "qvown_a", 0, "指定されたオーナ名は存在しません"},  // owner without that scheme
  };
  for (const Case& c : cases) {
    Result r = Start(src, QV_PG_OWNER_A, QV_PG_OWNER_A_PW, c.owner, c.mode, 1);
    EXPECT_EQ(c.result, r.nResult) << c.owner << " " << c.mode;
    EXPECT_EQ(CString(c.chosen), r.strOwner) << c.owner << " " << c.mode;
    EXPECT_EQ(c.chosenMode, r.nMode) << c.owner << " " << c.mode;
    EXPECT_EQ(CString(c.message), r.strMessage) << c.owner << " " << c.mode;
  }
  EXPECT_EQ(0, g_nCalls);  // no dialog from the command line
}

TEST_F(StartTest, ARefusedLogonIsReportedWithTheDriversTexts) {
  REQUIRE_STORE_DB(src, "PostgreSQL");
  Result r = Start(src, QV_PG_OWNER_A, "wrong", "keep", 1, 0);
  EXPECT_EQ(0, r.nResult);
  EXPECT_EQ(0, r.strMessage.Find("ERROR:InitStart [")) << (LPCSTR)r.strMessage;
  // The password must not leak into the message shown to the user.
  EXPECT_EQ(-1, r.strMessage.Find("wrong"));
  EXPECT_EQ(CString("keep"), r.strOwner);  // no owner chosen: the arguments keep their values
  EXPECT_EQ(1, r.nMode);
}

TEST_F(StartTest, AUserNameWithAQuoteLogsOnAndASeparatorCannotAddAnotherUser) {
  REQUIRE_STORE_DB(src, "PostgreSQL");
  Result r = Start(src, QV_PG_QUOTE_USER, QV_PG_QUOTE_USER_PW, "qvown_b", 1, 1);
  EXPECT_EQ(1, r.nResult) << (LPCSTR)r.strMessage;
  EXPECT_EQ(CString("qvown_b"), r.strOwner);

  // Braced, the whole text is one user name that does not exist; unbraced it would have
  // logged on as the second UID.
  CQDBAccess access;
  CDatabase db;
  CString strError;
  EXPECT_EQ(0, access.InitCheck(db, src.strDsn.c_str(), "nobody;UID=" QV_PG_OWNER_A, QV_PG_OWNER_A_PW, strError, ""));
  EXPECT_EQ(0, strError.Find("ERROR:InitCheck [")) << (LPCSTR)strError;
  // The same objects are used again after the refused logon: a success must also empty the error
  // text left by it.
  EXPECT_EQ(1, access.InitCheck(db, src.strDsn.c_str(), QV_PG_OWNER_A, QV_PG_OWNER_A_PW, strError, ""));
  EXPECT_TRUE(strError.IsEmpty());
  EXPECT_FALSE(db.IsOpen());
}

// ---- the real dialog ---------------------------------------------------------------------

namespace {

struct DialogScript {
  int nSelect = -1;  // line to select before closing; -1 leaves the selection alone
  std::vector<std::string> lines;
  // Starts at -2 because CB_GETCURSEL itself answers -1 when no line is selected.
  int nPreselected = -2;
  bool bSeen = false;
};
DialogScript g_script;

// Called from the dialog's own message loop, which lets it act while Start is still blocked inside
// the modal dialog.
void CALLBACK OnTimer(HWND, UINT, UINT_PTR idTimer, DWORD) {
  HWND hDlg = ::FindWindowA("#32770", "オーナ選択");
  // Ticks that come before the window exists just wait for the next one; bSeen keeps a later tick
  // from adding the lines twice.
  if (!hDlg || g_script.bSeen) return;
  g_script.bSeen = true;
  ::KillTimer(NULL, idTimer);
  HWND hCombo = ::GetDlgItem(hDlg, 1185);
  int n = static_cast<int>(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char sz[256] = "";
    ::SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
    g_script.lines.push_back(sz);
  }
  // Read before the selection is changed below, or it would report the scripted line.
  g_script.nPreselected = static_cast<int>(::SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
  if (g_script.nSelect >= 0) ::SendMessageA(hCombo, CB_SETCURSEL, g_script.nSelect, 0);
  ::PostMessageA(hDlg, WM_CLOSE, 0, 0);  // closed, not chosen: the selection still counts
}

}  // namespace

TEST(OwnerDialog, ShowsTheLinesAndTheLineSelectedWhenClosedIsTheChoice) {
  REQUIRE_STORE_DB(src, "PostgreSQL");
  QVCHOOSEOWNERPROC pfnPrev = QVSetOwnerChooser(&QVAppChooseOwner);
  struct Case {
    int nSelect;
    const char* owner;
    int mode;
  } cases[] = {{3, "qvown_b", 2}, {-1, "qvown_a", 0}};
  for (const Case& c : cases) {
    g_script = DialogScript();
    g_script.nSelect = c.nSelect;
    // Set before Start, which does not return until the dialog closes. Without a window the system
    // picks the timer's id, so the returned value is needed to stop it.
    UINT_PTR idTimer = ::SetTimer(NULL, 0, 20, &OnTimer);
    Result r = Start(src, QV_PG_OWNER_B, QV_PG_OWNER_B_PW, "", 1, 0);
    ::KillTimer(NULL, idTimer);
    ASSERT_TRUE(g_script.bSeen);
    EXPECT_EQ((std::vector<std::string>{"日本語 qvown_a", "英語   qvown_a", "英語   qvown_b", "英語新 qvown_b"}),
              g_script.lines);
    EXPECT_EQ(0, g_script.nPreselected);
    EXPECT_EQ(1, r.nResult);
    EXPECT_EQ(CString(c.owner), r.strOwner);
    EXPECT_EQ(c.mode, r.nMode);
  }
  QVSetOwnerChooser(pfnPrev);
}

TEST(OwnerDialog, AScriptedAnswerLeavesThePresetLine) {
  CPromptScript script;
  script.Answer(IDOK);
  CStringArray lines;
  lines.Add("日本語 a");
  lines.Add("英語   b");
  EXPECT_EQ(1, QVAppChooseOwner(lines, 1));
  ASSERT_EQ(1, script.GetCount());
  EXPECT_EQ(166u, script.GetRecord(0).nIDTemplate);
}
