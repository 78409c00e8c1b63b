// The list CSV export of the browser form: a golden CP932 file of a small list (titles, text
// and date cells quoted, numbers bare, a hidden column kept, a row the filter hid left out, a
// two-line title joined, a double quote doubled, CR LF), the Save As dialog opening in the
// data folder when no folder is remembered, Cancel writing nothing, and 7449 for a file that
// cannot be made.
#include <gtest/gtest.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CQBrowseCtl.h"
#include "CQBrowserForm.h"
#include "CQStoreSettings.h"
#include "QVGridStart.h"

namespace {

#pragma pack(push, 1)
struct CsvRec {
  // The text fields are one byte longer than their column widths, 9 for 8 and 21 for 20, which
  // leaves room for the terminating null.
  char code[9];
  char name[21];
  double qty;
  __int64 when;
  int priority;
};
#pragma pack(pop)

// Column numbers in the tests follow this order, counted from 1: the code is 1 and the priority is
// 5. The "@" entry ends the table and must stay last.
_formcolumn g_csvColumns[] = {
    {"コード", QVKEY_START, 0, QVCOL_TEXT, 1, offsetof(CsvRec, code), 8, QVDEF_NONE, 0, ""},
    {"品目\n名称", 0, 0, QVCOL_TEXT, 0, offsetof(CsvRec, name), 20, QVDEF_NONE, 0, ""},
    {"数量", 0, 0, QVCOL_DOUBLE, 0, offsetof(CsvRec, qty), 2, QVDEF_NONE, 0, ""},
    {"開始", 0, 0, QVCOL_DATETIME, 0, offsetof(CsvRec, when), 19, QVDEF_NONE, 0, ""},
    {"優先度", 0, 1, QVCOL_INT32, 0, offsetof(CsvRec, priority), 4, QVDEF_NONE, 0, ""},
    {"@", 0, 0, 0, 0, 0, 0, 0, 0, ""},
};

class CCsvList : public CQBrowserForm {
  DECLARE_DYNCREATE(CCsvList)
public:
  static std::vector<CsvRec>* s_pRows;
  CCsvList() { SetupRecord(g_csvColumns, sizeof(CsvRec), "LQCSVTEST", 32802); }
  // Count and capacity are both the vector's size, so the list has no spare room.
  int GetTableCount() override { return static_cast<int>(s_pRows->size()); }
  int GetTableCapacity() override { return static_cast<int>(s_pRows->size()); }
  const void* GetRecordArray() override { return s_pRows->data(); }
};
std::vector<CsvRec>* CCsvList::s_pRows = NULL;
IMPLEMENT_DYNCREATE(CCsvList, CQBrowserForm)

std::string ReadAll(const std::string& path) {
  // Binary mode keeps CR LF as it stands in the file. A file that cannot be opened reads as an
  // empty string.
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string TempFolder() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // The process id keeps runs at the same time apart. GetTempPathA ends its path with a backslash,
  // so the name follows directly. If the folder already exists, the failed create is ignored and
  // the folder is used again.
  std::string folder = std::string(temp) + "qvformscsv_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), NULL);
  return folder;
}

class BrowserCsv : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    struct {
      const char* code;
      const char* name;
      double qty;
      const char* when;
      int priority;
    } const rows[] = {
        {"A001", "ボルト \"M6\"", 12.5, "2009/04/01 08:30:00", -3},
        {"A002", "隠れる行", 1, "", 0},
        {"B001", "ナット", 0, "2024/02/10 23:59:59", 7},
    };
    for (const auto& r : rows) {
      // Zeroing the record and copying at most size minus one bytes leaves a terminating null even
      // when a text is cut.
      CsvRec rec = {};
      strncpy(rec.code, r.code, sizeof(rec.code) - 1);
      strncpy(rec.name, r.name, sizeof(rec.name) - 1);
      rec.qty = r.qty;
      rec.when = QVTextToTime(r.when);
      rec.priority = r.priority;
      records.push_back(rec);
    }
    // The list reads this vector directly, so it is filled before the view exists and outlives the
    // window destroyed in TearDown.
    CCsvList::s_pRows = &records;
    doc.m_bAutoDelete = FALSE;
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(NULL, "一覧", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 300)));
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CCsvList);
    form = static_cast<CCsvList*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(form != NULL);
    frame->RecalcLayout();
    form->OnInitialUpdate();
    frame->ShowWindow(SW_SHOWNORMAL);
    folder = TempFolder();
  }
  void TearDown() override {
    if (frame != NULL) frame->DestroyWindow();
    // The settings are shared by the whole process; putting the defaults back keeps one test's
    // data folder out of the next.
    QVStoreSettings() = CQStoreSettings();
  }
  std::vector<CsvRec> records;
  CDocument doc;
  CFrameWnd* frame = NULL;
  CCsvList* form = NULL;
  std::string folder;
};

TEST_F(BrowserCsv, GoldenFileOfTheShownRows) {
  ASSERT_TRUE(form->GetGrid()->IsColHidden(5));
  form->GetGrid()->HideRows(2, 2, TRUE);  // as a filter hides it
  // Hiding the row does not by itself name a filter column, so the model is told separately.
  form->Model().SetFilterColumn(1);
  CString strFile = "list.csv", strFolder = folder.c_str();
  CPromptScript prompts(IDOK);
  ASSERT_TRUE(form->ExportCsv(strFile, strFolder));
  EXPECT_EQ(1, prompts.GetCount()) << "the dialog and no message";
  EXPECT_STREQ("list.csv", strFile);
  EXPECT_STREQ(folder.c_str(), strFolder);
  const std::string actual = ReadAll(folder + "\\list.csv");
  const std::string golden = std::string(QV_FORMS_GOLDEN) + "/list.csv";
  const std::string want = ReadAll(golden);
  // A missing golden file reads as empty and ends up here too, leaving the export to compare by
  // hand. The failure is not fatal, so the checks below still run.
  if (actual != want) {
    std::ofstream(golden + ".actual", std::ios::binary) << actual;
    ADD_FAILURE() << "differs from " << golden << " (written beside it as .actual)";
  }
  EXPECT_NE(std::string::npos, actual.find("\"ボルト \"\"M6\"\"\"")) << "a quote inside a value is doubled";
  DeleteFileA((folder + "\\list.csv").c_str());
}

TEST_F(BrowserCsv, DataFolderCancelAndAFileThatCannotBeMade) {
  // Without a remembered folder the dialog starts in the data folder.
  CQStoreSettings& settings = QVStoreSettings();
  // The root ends in a backslash while source and language have none; the joined path must still
  // show one separator between parts.
  settings.strRoot = (folder + "\\").c_str();
  settings.strDataSource = "DS";
  settings.strDataLang = "JP";
  const CString strData = QVCsvDataFolder(settings);
  EXPECT_EQ(folder + "\\DS\\JP", std::string(strData)) << "one separator each, the empty owner skipped";
  // CreateDirectoryA makes one level at a time, so the parent comes first.
  CreateDirectoryA((folder + "\\DS").c_str(), NULL);
  CreateDirectoryA(strData, NULL);
  {
    CString strFile = "x.csv", strFolder;
    CPromptScript cancel(IDCANCEL);
    EXPECT_FALSE(form->ExportCsv(strFile, strFolder));
    EXPECT_STREQ(strData, strFolder) << "an empty folder becomes the data folder";
    EXPECT_STREQ("x.csv", strFile);
    EXPECT_EQ(1, cancel.GetCount()) << "no message after Cancel";
    EXPECT_FALSE(GetFileAttributesA((std::string(strData) + "\\x.csv").c_str()) != INVALID_FILE_ATTRIBUTES);
  }
  {
    // Fresh empty strings make the export work out the start folder again instead of taking the
    // one the cancelled call filled in.
    CString strFile = "x.csv", strFolder;
    CPromptScript ok(IDOK);
    EXPECT_TRUE(form->ExportCsv(strFile, strFolder));
    EXPECT_STREQ(strData, strFolder);
    const std::string path = std::string(strData) + "\\x.csv";
    // The title stored as "品目\n名称" must come out without its line break. The leading comma in the
    // search means another field stands before the code title.
    EXPECT_NE(std::string::npos, ReadAll(path).find(",\"コード\",\"品目名称\",")) << ReadAll(path);
    DeleteFileA(path.c_str());
  }
  CString strFile = "y.csv", strFolder = "Z:\\no\\such\\folder";
  CPromptScript prompts(IDOK);
  EXPECT_FALSE(form->ExportCsv(strFile, strFolder));
  // The dialog is prompt 0 and the error text prompt 1; the assertion stops the test before a
  // missing second text is read.
  ASSERT_EQ(2, prompts.GetCount());
  // Position 0 means the message starts this way; whatever follows the dash is left open.
  EXPECT_EQ(0, prompts.GetText(1).Find("このファイル( Z:\\no\\such\\folder\\y.csv )は保存することが出来ません。 - "))
      << (LPCSTR)prompts.GetText(1);
}

}  // namespace
