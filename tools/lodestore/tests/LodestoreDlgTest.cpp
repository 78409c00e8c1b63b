// LodestoreDlgTest.cpp - the main dialog: caption, refusal, connecting through the
// data-source dialog, the table list and its commands, and a picture of it.
#include <afxdb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../LodestoreRes.h"
#include "../core/LodestoreDb.h"
#include "../ui/DataSourceDlg.h"
#include "../ui/LodestoreDlg.h"
#include "DbTestSources.h"
#include "LsTestSupport.h"

namespace {

// Returns the window text as a std::string, so that gtest compares contents and prints both sides
// on a mismatch.
std::string Caption(CWnd& wnd) {
  CString s;
  wnd.GetWindowText(s);
  return (LPCSTR)s;
}

std::string BaseTitle() { return "Lodestore"; }

// The parts must come out as DSN then UID whatever their order in the connection text. Other parts
// such as Database are dropped, and a missing UID leaves no empty bracket.
TEST(LodestoreCaption, PiecesOfTheConnectionText) {
  struct Case {
    const char* connect;
    const char* caption;
  } cases[] = {
      {"ODBC;DSN=S01QV7;UID=tester;PWD=secret", "T [DSN=S01QV7] [UID=tester]"},
      {"ODBC;PWD=secret;UID=tester;DSN=S01QV7", "T [DSN=S01QV7] [UID=tester]"},
      {"ODBC;DSN=S01QV7;Database=/x/y.db;PWD=secret", "T [DSN=S01QV7]"},
      {"ODBC;DSN=S01QV7", "T [DSN=S01QV7]"},
  };
  for (const Case& c : cases) {
    CString strCaption = CLodestoreDlg::FormatConnectedCaption("T", c.connect);
    EXPECT_EQ(c.caption, std::string(strCaption)) << c.connect;
    // Find gives -1 when the text is absent, so a result below 0 means that the password did not
    // leak into the caption.
    EXPECT_LT(strCaption.Find("secret"), 0);
  }
}

TEST(LodestoreDialog, CommandLinePro) {
  // The switch is given in lower case, yet it must select both the " PRO" caption and the Pro
  // definition file.
  CLodestoreDlg dlg(CDBInfo::DialectFromCommandLine("pro"), LsBinFolder(), NULL);
  ASSERT_TRUE(dlg.Create(IDD_LODESTORE_DIALOG, NULL));
  std::string caption = Caption(dlg);
  EXPECT_EQ(BaseTitle() + " PRO", caption);
  CString strPath = dlg.GetInfo().GetDefinitionPath();
  // Only the tail of the path is compared, because the folder before it depends on where the test
  // program runs.
  const CString strFile = "\\Jpn\\TableInfo7_Pro.qvd";
  EXPECT_EQ(strFile, strPath.Right(strFile.GetLength()));
  EXPECT_EQ(0, dlg.GetList().GetItemCount());
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDC_CREATE_TABLES)));
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDC_CONNECT)));
  dlg.DestroyWindow();
}

// The scratch root has an empty Jpn folder, so the definition file cannot be found. DoModal must
// then return -1 without leaving a window behind, after exactly one message box. The recorder
// answers that box, so the test does not wait for a user.
TEST(LodestoreDialog, MissingDefinitionFileShowsItsPathAndEnds) {
  CLsScratchRoot root;
  CLsPromptRecorder boxes;
  CLodestoreDlg dlg("STD", root.Root(), NULL);
  EXPECT_EQ(-1, dlg.DoModal());
  EXPECT_TRUE(dlg.m_hWnd == NULL);
  ASSERT_EQ(1u, boxes.m_texts.size());
  EXPECT_EQ("テーブル定義情報ファイルがオープン出来ません。\n[" + std::string(root.PathOf("TableInfo7_Std.qvd")) + "]\n",
            boxes.m_texts[0]);
}

// ---- connected ---------------------------------------------------------------------------
// The connection the next prompt answers with.
CString g_strPromptAnswer;
// Stands in for the user at the connect prompt: it overwrites the connection text and returns TRUE
// for accepted. It is a plain function without a context argument, so the fixture hands it the
// text through the global.
BOOL AFXAPI AnswerPrompt(HWND, CString& strConnect) {
  strConnect = g_strPromptAnswer;
  return TRUE;
}

// Gives each test its own SQLite database and routes the connect prompt to AnswerPrompt. A test
// first prepares the schema over short-lived connections, then calls Open and drives the dialog by
// calling its handlers directly.
class ConnectedDialog : public ::testing::Test {
protected:
  void SetUp() override {
    m_pBackend = &DbTestGetBackend("SQLite");
    std::string strError;
    m_strConnect = m_pBackend->CreateDatabase(strError);
    ASSERT_FALSE(m_strConnect.empty()) << strError;
    // The previous prompt is kept so that TearDown can put it back; the setting outlives the
    // fixture and would otherwise affect later tests.
    m_pPrevPrompt = CDatabase::SetConnectPrompt(AnswerPrompt);
    g_strPromptAnswer = m_strConnect.c_str();
  }
  void TearDown() override {
    // The pointer stays null in a test that did not call Open. The dialog is destroyed before the
    // database is dropped, so that it is gone by the time its data disappears.
    if (m_pDlg) {
      if (m_pDlg->m_hWnd) m_pDlg->DestroyWindow();
      delete m_pDlg;
    }
    CDatabase::SetConnectPrompt(m_pPrevPrompt);
    m_pBackend->DropDatabase();
  }
  // The schema in naming mode nMode, made by the routine the dialog uses.
  void CreateSchema(int nMode) {
    // Works on a connection of its own that is closed before the dialog connects. The ASSERT_
    // macros need a void function, and a failure ends this helper rather than the calling test.
    CDatabase db;
    db.OpenEx(m_strConnect.c_str(), CDatabase::noOdbcDialog);
    CDBInfo info("STD", LsBinFolder());
    info.SetNamingMode(nMode);
    CLodestoreDb routine(db, info);
    // The routine counts first and creates afterwards; keep this order when changing the helper.
    routine.CountRecords();
    CString strFailure;
    ASSERT_TRUE(routine.CreateTables(strFailure)) << (LPCSTR)strFailure;
    ASSERT_TRUE(routine.InitExternalStartTables());
    db.Close();
  }
  void Exec(LPCSTR lpszSQL) {
    CDatabase db;
    db.OpenEx(m_strConnect.c_str(), CDatabase::noOdbcDialog);
    db.ExecuteSQL(lpszSQL);
    db.Close();
  }
  // Create makes the dialog modeless, so control returns to the test instead of staying in a modal
  // loop. The check is an EXPECT_ because an ASSERT_ cannot be used in a function that returns a
  // value. TearDown deletes the object.
  CLodestoreDlg& Open() {
    m_pDlg = new CLodestoreDlg("STD", LsBinFolder(), NULL);
    EXPECT_TRUE(m_pDlg->Create(IDD_LODESTORE_DIALOG, NULL));
    return *m_pDlg;
  }
  // Columns as the tests read them: 0 key text, 1 table name, 2 "x" when missing, 3 records, 4
  // initial count, 5 mark, 6 the count after writing. Valid only after Open.
  std::string Cell(int nRow, int nCol) { return (LPCSTR)m_pDlg->GetList().GetItemText(nRow, nCol); }
  // Looks a row up by its key text from the string table, so tests don't depend on row order.
  // Returns -1 when no row matches.
  int RowOf(UINT nIDKey) {
    CString strKey;
    strKey.LoadString(nIDKey);
    for (int i = 0; i < m_pDlg->GetList().GetItemCount(); ++i)
      if (m_pDlg->GetList().GetItemText(i, 0) == strKey) return i;
    return -1;
  }
  bool Enabled(int nID) { return ::IsWindowEnabled(::GetDlgItem(m_pDlg->m_hWnd, nID)) != FALSE; }

  DbTestBackend* m_pBackend = nullptr;
  std::string m_strConnect;
  CLodestoreDlg* m_pDlg = nullptr;
  CDatabase::AFX_DB_CONNECT_PROMPT m_pPrevPrompt = NULL;
};

TEST_F(ConnectedDialog, EmptyDatabaseListsEveryTableAsMissing) {
  CLodestoreDlg& dlg = Open();
  dlg.OnConnect();
  ASSERT_EQ(39, dlg.GetList().GetItemCount());
  for (int i = 0; i < 39; ++i) {
    EXPECT_EQ("x", Cell(i, 2)) << i;
    EXPECT_EQ("0", Cell(i, 3)) << i;
  }
  EXPECT_TRUE(Enabled(IDC_CONNECT));
  EXPECT_TRUE(Enabled(IDC_CREATE_TABLES));
  // These commands need a complete set of tables; with nothing created, only connecting and
  // creating remain possible.
  for (int nID : {IDC_APPLY, IDC_CANCEL_EDIT, IDC_STANDARD, IDC_WRITE_SIZES, IDC_INIT_EXTERNAL}) EXPECT_FALSE(Enabled(nID)) << nID;
}

TEST_F(ConnectedDialog, CreateTablesAsksBothQuestionsAndListsEveryTable) {
  CLodestoreDlg& dlg = Open();
  dlg.OnConnect();
  CLsPromptRecorder boxes;
  // Answers are used up in the order they are queued, so the first belongs to the create question
  // and the second to the reset question.
  boxes.Answer(IDYES);  // create
  boxes.Answer(IDYES);  // reset the external-start tables
  dlg.OnCreateTables();
  ASSERT_EQ(2u, boxes.m_texts.size());
  EXPECT_EQ(LsString(IDS_ASK_CREATE), boxes.m_texts[0]);
  // MB_DEFBUTTON1 is 0, so keeping MB_DEFMASK in the mask also checks that Yes is the default
  // here. The reset question below must default to its second button, No.
  EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), boxes.m_types[0] & (MB_TYPEMASK | MB_ICONMASK | MB_DEFMASK));
  EXPECT_EQ(LsString(IDS_ASK_INIT_EXTERNAL), boxes.m_types.size() > 1 ? boxes.m_texts[1] : "");
  EXPECT_EQ((UINT)MB_DEFBUTTON2, boxes.m_types[1] & MB_DEFMASK);
  for (int i = 0; i < 39; ++i) EXPECT_EQ("", Cell(i, 2)) << i;
  // The counts in column 3 must be fresh after creation: the start-state table already holds one
  // record and the table-size table 35.
  EXPECT_EQ("1", Cell(RowOf(IDS_KEY_STARTSTATE), 3));
  EXPECT_EQ("35", Cell(RowOf(IDS_KEY_TABLESIZE), 3));
  // 2035 is the key of the item table, the row that MarksAndFixedCounts changes from 4800 to 0.
  EXPECT_EQ("4800", Cell(RowOf(2035), 4));
  for (int nID : {IDC_APPLY, IDC_CANCEL_EDIT, IDC_STANDARD, IDC_WRITE_SIZES, IDC_INIT_EXTERNAL}) EXPECT_TRUE(Enabled(nID)) << nID;
}

TEST_F(ConnectedDialog, OneMissingTableLeavesOnlyCreateUsable) {
  CreateSchema(0);
  // Naming mode 0 uses Japanese table names. Dropping this one must affect the row with key 2043,
  // which then shows "x" and a count of 0 rather than an error.
  Exec("drop table QV_顧客");
  CLodestoreDlg& dlg = Open();
  dlg.OnConnect();
  int nRow = RowOf(2043);
  EXPECT_EQ("x", Cell(nRow, 2));
  EXPECT_EQ("0", Cell(nRow, 3));
  EXPECT_TRUE(Enabled(IDC_CREATE_TABLES));
  // One gap among the 39 tables is enough to disable the same five commands as an empty database
  // does.
  for (int nID : {IDC_APPLY, IDC_CANCEL_EDIT, IDC_STANDARD, IDC_WRITE_SIZES, IDC_INIT_EXTERNAL}) EXPECT_FALSE(Enabled(nID)) << nID;
}

TEST_F(ConnectedDialog, NamingModeRecountsUnderTheOtherNames) {
  CreateSchema(1);
  CLodestoreDlg& dlg = Open();
  dlg.OnConnect();
  // The schema exists only under the mode 1 names while the dialog still looks for the others, so
  // the first row counts as missing.
  EXPECT_EQ("x", Cell(0, 2));
  // Changing the mode while connected must recount at once; OnConnect is not called again before
  // the rows are checked.
  dlg.SetNamingMode(1);
  EXPECT_EQ(1, dlg.GetInfo().GetNamingMode());
  for (int i = 0; i < 39; ++i) EXPECT_EQ("", Cell(i, 2)) << i;
  EXPECT_EQ("QV_ITEM", Cell(0, 1));
}

TEST_F(ConnectedDialog, MarksAndFixedCounts) {
  CreateSchema(1);
  // Puts five records, I0 to I4, into the item table, so that an initial count of 0 is too low for
  // it later on.
  for (int i = 0; i < 5; ++i) {
    CString s;
    s.Format("insert into QV_ITEM (ITEMCODE) values ('I%d')", i);
    Exec(s);
  }
  CLodestoreDlg& dlg = Open();
  // Here the mode is set before connecting, the reverse of the previous test, so the first count
  // already uses the mode 1 names.
  dlg.SetNamingMode(1);
  dlg.OnConnect();
  for (UINT nID : {IDS_KEY_UPDATESTATUS, IDS_KEY_TABLESIZE, IDS_KEY_PLANPARAM, IDS_KEY_STARTSTATE, IDS_KEY_REQUEST}) {
    int nRow = RowOf(nID);
    EXPECT_EQ("-", Cell(nRow, 5)) << nID;
    // Selecting the row makes the dialog load it into the edit fields. For a table with a fixed
    // count, marked "-", the initial count must then be read-only.
    dlg.GetList().SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_TRUE(::GetWindowLongA(::GetDlgItem(dlg.m_hWnd, IDC_INITIAL_COUNT), GWL_STYLE) & ES_READONLY) << nID;
  }
  // Rows whose key contains "_E3" have fixed counts as well and carry the same mark.
  for (int i = 0; i < 39; ++i)
    if (Cell(i, 0).find("_E3") != std::string::npos) {
      EXPECT_EQ("-", Cell(i, 5)) << i;
    }

  // Apply 0 to the item table that holds five records: asked, and on Yes stored with "*".
  dlg.GetList().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Moving from a fixed row to the item table must make the field editable again.
  EXPECT_FALSE(::GetWindowLongA(::GetDlgItem(dlg.m_hWnd, IDC_INITIAL_COUNT), GWL_STYLE) & ES_READONLY);
  EXPECT_EQ("5", LsGetText(dlg.m_hWnd, IDC_RECORD_COUNT));
  LsSetText(dlg.m_hWnd, IDC_INITIAL_COUNT, "0");
  {
    // 0 is below the 5 records held, so applying asks first, with No as the default. Answering No
    // must leave 4800 in the list.
    CLsPromptRecorder boxes;
    boxes.Answer(IDNO);
    dlg.OnApply();
    ASSERT_EQ(1u, boxes.m_texts.size());
    EXPECT_EQ(LsFormat(IDS_ASK_BELOW_RECORDS, (LsString(2035) + "／QV_ITEM").c_str()), boxes.m_texts[0]);
    EXPECT_EQ((UINT)MB_DEFBUTTON2, boxes.m_types[0] & MB_DEFMASK);
    EXPECT_EQ("4800", Cell(0, 4));
  }
  {
    // The field still holds "0" from the refused attempt, so it is applied again without retyping.
    // Yes stores it, marks the row "*", and IsAllWithin turns to 0 because this row is below its
    // records.
    CLsPromptRecorder boxes;
    boxes.Answer(IDYES);
    dlg.OnApply();
    EXPECT_EQ("0", Cell(0, 4));
    EXPECT_EQ("*", Cell(0, 5));
    EXPECT_EQ(0, dlg.IsAllWithin());
  }
  // Nothing reaches the database until written.
  {
    CLsPromptRecorder boxes;
    boxes.Answer(IDYES);
    dlg.OnWriteTableSizes();
    // at(0) throws if no box appeared, where plain indexing would read past the end of an empty
    // vector.
    EXPECT_EQ(LsString(IDS_ASK_WRITE), boxes.m_texts.at(0));
    EXPECT_EQ("0", Cell(0, 6));
  }
}

// Draws a window and its visible children into a memory picture, each child through
// WM_PRINT at its own place (the picture's origin is the top window's corner).
// Lets every pending paint of the thread's windows happen.
void PaintPending() {
  ::RedrawWindow(NULL, NULL, NULL, RDW_ALLCHILDREN | RDW_UPDATENOW);
  // PeekMessage does not wait, so the loop ends once the queue is empty, after dispatching
  // whatever the redraw left there.
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

TEST_F(ConnectedDialog, ShowsTheTableListInItsPicture) {
  CreateSchema(0);
  CLodestoreDlg& dlg = Open();
  dlg.OnConnect();
  ASSERT_EQ(39, dlg.GetList().GetItemCount());
  ::UpdateWindow(dlg.m_hWnd);

  // The dialog's picture, copied into a memory bitmap.
  CRect rc;
  // The rectangle covers the whole window with its frame, in screen coordinates. That matches
  // GetWindowDC below, whose origin is the window's corner and not the client area's.
  dlg.GetWindowRect(&rc);
  HDC hScreen = ::GetDC(NULL);
  HDC hMem = ::CreateCompatibleDC(hScreen);
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = rc.Width();
  // A negative height makes the bitmap top-down, so row 0 in memory is the top row and the pixel
  // loop can use y directly.
  bmi.bmiHeader.biHeight = -rc.Height();
  bmi.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel the rows need no padding, so pixel (x, y) lies at index y * width + x.
  bmi.bmiHeader.biBitCount = 32;
  void* pBits = NULL;
  HBITMAP hBmp = ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
  ASSERT_TRUE(hBmp != NULL);
  // The old bitmap is kept to be selected back at the end, since a bitmap should not be deleted
  // while it is selected into a device context.
  HGDIOBJ hOld = ::SelectObject(hMem, hBmp);
  ::PatBlt(hMem, 0, 0, rc.Width(), rc.Height(), WHITENESS);
  // The window's own pixels, as drawn by the dialog and its controls. (Asking the controls to
  // print themselves into the bitmap is not enough here: the platform's controls answer
  // WM_PRINT and WM_PRINTCLIENT without their texts.)
  PaintPending();
  HDC hWindow = ::GetWindowDC(dlg.m_hWnd);
  ASSERT_TRUE(::BitBlt(hMem, 0, 0, rc.Width(), rc.Height(), hWindow, 0, 0, SRCCOPY));
  ::ReleaseDC(dlg.m_hWnd, hWindow);
  ::GdiFlush();

  // The list's area must hold drawn text: dark pixels on the list's white background.
  CRect rcList;
  dlg.GetList().GetWindowRect(&rcList);
  // Turns the list's screen coordinates into bitmap coordinates. A list at 130 in a window that
  // starts at 100 begins at column 30.
  rcList.OffsetRect(-rc.left, -rc.top);
  const DWORD* px = static_cast<const DWORD*>(pBits);
  int nDark = 0, nLight = 0;
  // The two-pixel inset keeps the list's border out of the count.
  for (int y = rcList.top + 2; y < rcList.bottom - 2; ++y)
    for (int x = rcList.left + 2; x < rcList.right - 2; ++x) {
      DWORD c = px[y * rc.Width() + x] & 0xFFFFFF;
      // The sum of the three colour bytes runs from 0 for black to 765 for white. Mid greys, such
      // as 3 * 192 = 576, count as neither dark nor light.
      int sum = (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF);
      if (sum < 200) ++nDark;
      else if (sum > 700) ++nLight;
    }
  EXPECT_GT(nDark, 500);
  // More light than dark rules out an area that is simply black, which would pass the first check
  // alone.
  EXPECT_GT(nLight, nDark);

  // Kept as a BMP in the build tree for a look; opaque, since viewers honour the fourth byte.
  DWORD* pOpaque = static_cast<DWORD*>(pBits);
  for (int i = 0; i < rc.Width() * rc.Height(); ++i) pOpaque[i] |= 0xFF000000;
  CString strFile = LsTestArea();
  // LsTestArea is empty when ODBCINI is unset or too long; the picture then goes beside the test
  // program. Both folders end in a backslash, so the name can be appended directly.
  if (strFile.IsEmpty()) strFile = LsBinFolder();
  strFile += "lodestore-main.bmp";
  BITMAPFILEHEADER bfh = {};
  DWORD cbBits = rc.Width() * rc.Height() * 4;
  bfh.bfType = 0x4D42;
  // The pixels follow directly after the two headers, 14 + 40 = 54 bytes into the file.
  bfh.bfOffBits = sizeof bfh + sizeof bmi.bmiHeader;
  bfh.bfSize = bfh.bfOffBits + cbBits;
  FILE* f = fopen(strFile, "wb");
  ASSERT_TRUE(f != NULL) << (LPCSTR)strFile;
  fwrite(&bfh, sizeof bfh, 1, f);
  fwrite(&bmi.bmiHeader, sizeof bmi.bmiHeader, 1, f);
  fwrite(pBits, 1, cbBits, f);
  fclose(f);

  ::SelectObject(hMem, hOld);
  ::DeleteObject(hBmp);
  ::DeleteDC(hMem);
  ::ReleaseDC(NULL, hScreen);
}

// ---- the data-source dialog and the caption ---------------------------------------------
struct CaptionCase {
  const char* dataSource;
  bool needsServer;
};

class DataSourceCaption : public ::testing::TestWithParam<CaptionCase> {};

// Runs the real data-source dialog instead of a canned answer. OnConnect blocks in that dialog's
// modal loop, so the driver must be started beforehand to fill it in from its timer.
TEST_P(DataSourceCaption, ConnectingShowsDataSourceAndUserButNeverThePassword) {
  const CaptionCase& c = GetParam();
  DbTestBackend& pg = DbTestGetBackend("PostgreSQL");
  if (c.needsServer) QV_REQUIRE_TEST_DB(pg.bAvailable, pg.Server(), pg.strReason);
  std::string user = c.needsServer ? pg.strUser : "tester";
  std::string password = c.needsServer ? pg.strPassword : "secret-1";

  CDatabase::AFX_DB_CONNECT_PROMPT pPrev = CDatabase::SetConnectPrompt(LsSelectDataSourcePrompt);
  CLodestoreDlg dlg("STD", LsBinFolder(), NULL);
  ASSERT_TRUE(dlg.Create(IDD_LODESTORE_DIALOG, NULL));
  std::vector<std::string> listed;
  CLsModalDriver driver;
  driver.Add([&](HWND h) {
    // Returning false means "not yet": the driver calls the step again on a later tick until the
    // data-source dialog is the active window.
    if (h == NULL || ::GetDlgItem(h, IDC_DS_LIST) == NULL) return false;
    HWND hList = ::GetDlgItem(h, IDC_DS_LIST);
    int n = (int)::SendMessageA(hList, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
      char buf[256] = "";
      ::SendMessageA(hList, LB_GETTEXT, i, (LPARAM)buf);
      listed.push_back(buf);
    }
    ::SendMessageA(hList, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)c.dataSource);
    LsSetText(h, IDC_DS_USER, user.c_str());
    LsSetText(h, IDC_DS_PASSWORD, password.c_str());
    // The click is only posted, so the step returns to the driver before the dialog handles OK.
    LsClick(h, IDOK);
    return true;
  });
  driver.Start();
  CLsPromptRecorder boxes;
  dlg.OnConnect();
  // Done confirms that the dialog really came up and was filled in; the checks below then speak
  // about that connection.
  EXPECT_TRUE(driver.Done());
  EXPECT_TRUE(boxes.m_texts.empty()) << boxes.m_texts[0];
  EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), c.dataSource));
  EXPECT_EQ(BaseTitle() + " [DSN=" + c.dataSource + "] [UID=" + user + "]", Caption(dlg));
  EXPECT_EQ(std::string::npos, Caption(dlg).find(password));
  EXPECT_EQ(39, dlg.GetList().GetItemCount());
  dlg.DestroyWindow();
  CDatabase::SetConnectPrompt(pPrev);
}

INSTANTIATE_TEST_SUITE_P(Sources, DataSourceCaption,
                         ::testing::Values(CaptionCase{"S01QV7", true}, CaptionCase{"S02QV7", false}),
                         [](const ::testing::TestParamInfo<CaptionCase>& info) {
                           // The data-source name becomes the test's suffix; gtest accepts only
                           // letters, digits and underscores there.
                           return std::string(info.param.dataSource);
                         });

TEST(DataSourceDialog, CancelLeavesTheDialogUnconnected) {
  CDatabase::AFX_DB_CONNECT_PROMPT pPrev = CDatabase::SetConnectPrompt(LsSelectDataSourcePrompt);
  CLodestoreDlg dlg("STD", LsBinFolder(), NULL);
  ASSERT_TRUE(dlg.Create(IDD_LODESTORE_DIALOG, NULL));
  CLsModalDriver driver;
  // Captures nothing, as it only waits for the list dialog and cancels it.
  driver.Add([](HWND h) {
    if (h == NULL || ::GetDlgItem(h, IDC_DS_LIST) == NULL) return false;
    LsClick(h, IDCANCEL);
    return true;
  });
  driver.Start();
  CLsPromptRecorder boxes;
  dlg.OnConnect();
  // Cancelling is not an error: no message box, an unchanged caption and a list that stays empty.
  EXPECT_TRUE(boxes.m_texts.empty());
  EXPECT_EQ(BaseTitle(), Caption(dlg));
  EXPECT_EQ(0, dlg.GetList().GetItemCount());
  dlg.DestroyWindow();
  CDatabase::SetConnectPrompt(pPrev);
}

}  // namespace
