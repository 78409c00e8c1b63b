// The commands of the plan lists as the planner gives them: through the frame, which hands
// menu commands and keys to the active list. A sorted list's record commands act on the
// records shown at the rows chosen and Apply writes exactly those back; the job list's
// editable cells go through the clipboard with cut, copy and paste, and undo and redo bring
// the values back; a printed list carries its rows with the page setup's header and footer on
// every page; help answers with the missing-manual message.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "CQBrowseCtl.h"
#include "CVELKApp.h"
#include "ListsFixture.h"
#include "ListsWindowFixture.h"
#include "QVFormsRes.h"
#include "QvPrintPages.h"
#include "QvTestImage.h"

using namespace liststest;
using namespace listsview;

namespace {

class ListsCommandsTest : public ListsWindowTest {
protected:
  // A command as the menu or a key gives it: to the frame, which routes it to its list.
  void Command(UINT nId) { m_pFrame->SendMessage(WM_COMMAND, nId, 0); }
  // The menu's answer for a command: enabled or greyed.
  BOOL Enabled(UINT nId) {
    struct Probe : CCmdUI {
      BOOL bEnabled = FALSE;
      void Enable(BOOL b) override {
        bEnabled = b;
        m_bEnableChanged = TRUE;
      }
    } probe;
    probe.m_nID = nId;
    probe.DoUpdate(m_pFrame, TRUE);
    return probe.bEnabled;
  }
  // The first grid column whose row-1 text is the text (0 when none).
  static DWORD ColumnOf(CQBrowserForm* v, const char* text) {
    for (DWORD c = 1; c <= v->Grid().GetColCount(); ++c)
      if (v->Grid().GetValueRowCol(1, c) == text) return c;
    return 0;
  }
  static std::vector<std::string> Shown(CQBrowserForm* v, DWORD nCol) {
    std::vector<std::string> texts;
    for (DWORD r = 1; r <= v->Grid().GetRowCount(); ++r)
      texts.push_back(std::string(v->Grid().GetValueRowCol(r, nCol)));
    return texts;
  }
  // The fixture's plain document has no session block: the list is made writable as on a data
  // source that accepts writes, and loaded again.
  static void MakeWritable(CQBrowserForm* v) {
    v->Model().SetWritable(TRUE);
    v->LoadData(0, 0);
    CRect rc;
    v->GetClientRect(rc);
    v->LayoutControls(rc.Width(), rc.Height());
  }
  static void ClickApply(CQBrowserForm* v) {
    v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QV_FORM_APPLY, BN_CLICKED),
                   reinterpret_cast<LPARAM>(v->ApplyButton().m_hWnd));
  }
  static std::string Clipboard() {
    std::string s;
    if (!::OpenClipboard(NULL)) return s;
    if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
      if (LPCSTR p = static_cast<LPCSTR>(::GlobalLock(h))) s = p;
      ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }
};

// The program object of the page setup and the manual, for as long as a test needs it.
struct ListsApp {
  ListsApp() {
    for (int i = 0; i < 6; ++i) app.pageTexts[i] = &texts[i];
    app.pagePercentage = &zoom;
    for (int i = 0; i < 4; ++i) app.pageMargins[i] = &margins[i];
    char sz[MAX_PATH];
    ::GetTempPathA(MAX_PATH, sz);
    folder = std::string(sz) + "qvlistshelp";
    ::CreateDirectoryA(folder.c_str(), NULL);
    app.installFolder = (folder + "\\").c_str();
  }
  ~ListsApp() { ::RemoveDirectoryA(folder.c_str()); }
  CVELKApp app;
  CString texts[6];
  double zoom = 1.0;
  double margins[4] = {10, 10, 10, 10};
  std::string folder;
};

}  // namespace

// The assigned-resources list, editable, sorted by resource (descending) and job: a record
// inserted at row 2 shows at row 2 between the records shown there before, the removal of rows
// 4 and 5 takes the records shown there, and Apply writes exactly the records left; the list
// was sorted a second time, as the sort dialog does, before.
TEST_F(ListsCommandsTest, SortedListsInsertAndRemoveTheRecordsShown) {
  ListsPlan plan;
  ListsHost host(plan);
  const char* const jobs[] = {"J1", "J2", "J3", "J4", "J5", "J6"};
  const char* const resources[] = {"R3", "R1", "R2", "R1", "R3", "R2"};
  for (int i = 0; i < 6; ++i) plan.Assign(jobs[i], resources[i]);
  host.editMode = TRUE;
  CQResCrackV* v = Open<CQResCrackV>();
  host.editMode = FALSE;
  MakeWritable(v);
  ASSERT_TRUE(v->Model().IsEditable());
  const DWORD nJob = ColumnOf(v, "J1"), nRes = ColumnOf(v, "R3");
  ASSERT_NE(0u, nJob);
  ASSERT_NE(0u, nRes);
  const int keys[3] = {static_cast<int>(nRes), static_cast<int>(nJob), 0}, orders[3] = {1, 0, 0};
  v->TakeSort(keys, orders);
  const std::vector<std::string> sorted = {"J1", "J5", "J3", "J6", "J2", "J4"};
  ASSERT_EQ(sorted, Shown(v, nJob));
  // Sorted again as the sort dialog hands it over: resource ascending, job descending.
  const int keys2[3] = {static_cast<int>(nRes), static_cast<int>(nJob), 0}, orders2[3] = {0, 1, 0};
  v->TakeSort(keys2, orders2);
  const std::vector<std::string> shown = Shown(v, nJob);
  ASSERT_EQ(std::vector<std::string>({"J4", "J2", "J6", "J3", "J5", "J1"}), shown) << "sorted again";

  v->Grid().SetCurrentCell(2, nJob);
  ASSERT_TRUE(Enabled(QVCMD_INSERT_RECORD));
  Command(QVCMD_INSERT_RECORD);
  std::vector<std::string> want = shown;
  want.insert(want.begin() + 1, "");
  ASSERT_EQ(want, Shown(v, nJob)) << "the new record shows at the row chosen";
  v->Grid().SetCurrentCell(4, nJob);
  v->Grid().SelectRange(CGXRange().SetRows(4, 5), TRUE);
  ASSERT_TRUE(Enabled(QVCMD_REMOVE_RECORDS));
  Command(QVCMD_REMOVE_RECORDS);
  want.erase(want.begin() + 3, want.begin() + 5);  // J6 and J3
  ASSERT_EQ(want, Shown(v, nJob));
  v->Grid().SetSelection(NULL);
  v->Grid().SetCurrentCell(2, nJob);
  Command(QVCMD_REMOVE_RECORDS);
  want.erase(want.begin() + 1);
  ASSERT_EQ(want, Shown(v, nJob));
  EXPECT_EQ(6, plan.assign.count) << "only Apply writes the table";
  {
    CPromptScript prompts(IDOK);
    ClickApply(v);
    EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
  }
  std::multiset<std::string> table;
  for (int i = 0; i < plan.assign.count; ++i)
    table.insert(std::string(plan.assign.rows[i].JOBCODE) + "@" + plan.assign.rows[i].RESCODE);
  EXPECT_EQ(std::multiset<std::string>({"J1@R3", "J2@R1", "J4@R1", "J5@R3"}), table);
  EXPECT_TRUE(v->CheckInvariants());
}

// The job list's planned quantity (column 11) through the clipboard: copy and paste, cut (the
// value cleared), undo and redo; the table changes only with Apply. Delete stays off on the
// job list, and a paste into a read-only cell changes nothing.
TEST_F(ListsCommandsTest, JobListCellsGoThroughTheClipboard) {
  ListsPlan plan;
  ListsHost host(plan);
  plan.Job("J1", "L1", '1', 10);
  plan.Job("J2", "L1", '1', 20);
  plan.Job("J3", "L1", '1', 30);
  CQPlanDataV* v = Open<CQPlanDataV>();
  MakeWritable(v);
  CQBrowseCtl& g = v->Grid();
  auto qty = [&](DWORD r) { return reinterpret_cast<const _job*>(v->Model().RecordOfRow(r))->QTY; };
  ASSERT_STREQ("10", g.GetValueRowCol(1, 11));
  g.SetCurrentCell(1, 11);
  ASSERT_TRUE(Enabled(QVCMD_COPY));
  Command(QVCMD_COPY);
  EXPECT_EQ("10", Clipboard());
  g.SetCurrentCell(3, 11);
  ASSERT_TRUE(Enabled(QVCMD_PASTE));
  Command(QVCMD_PASTE);
  EXPECT_DOUBLE_EQ(10, qty(3));
  EXPECT_STREQ("10", g.GetValueRowCol(3, 11));
  ASSERT_TRUE(Enabled(QVCMD_UNDO));
  Command(QVCMD_UNDO);
  EXPECT_DOUBLE_EQ(30, qty(3)) << "undo";
  ASSERT_TRUE(Enabled(QVCMD_REDO));
  Command(QVCMD_REDO);
  EXPECT_DOUBLE_EQ(10, qty(3)) << "redo";
  g.SetCurrentCell(2, 11);
  ASSERT_TRUE(Enabled(QVCMD_CUT));
  Command(QVCMD_CUT);
  EXPECT_EQ("20", Clipboard());
  EXPECT_DOUBLE_EQ(0, qty(2)) << "cut clears the value";
  Command(QVCMD_UNDO);
  EXPECT_DOUBLE_EQ(20, qty(2)) << "undo of the cut";
  // A read-only cell takes nothing.
  g.SetCurrentCell(2, 1);
  Command(QVCMD_PASTE);
  EXPECT_STREQ("J2", g.GetValueRowCol(2, 1));
  EXPECT_FALSE(Enabled(QVCMD_DELETE)) << "the job list deletes no values";
  EXPECT_DOUBLE_EQ(20, plan.jobs.rows[1].QTY);
  EXPECT_DOUBLE_EQ(30, plan.jobs.rows[2].QTY);
  {
    CPromptScript prompts(IDOK);
    ClickApply(v);
  }
  EXPECT_DOUBLE_EQ(20, plan.jobs.rows[1].QTY);
  EXPECT_DOUBLE_EQ(10, plan.jobs.rows[2].QTY);
  EXPECT_TRUE(v->CheckInvariants());
}

// Help from a list gives the missing-manual message when no manual is installed.
TEST_F(ListsCommandsTest, HelpSaysTheManualIsMissing) {
  ListsApp app;
  ListsPlan plan;
  ListsHost host(plan);
  plan.Job("J1", "L1", '1', 10);
  Open<CQPlanDataV>();
  CPromptScript prompts(IDOK);
  Command(QVCMD_HELP);
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_STREQ("No File or No [Adobe Reader] and [MS Word]", prompts.GetText(0));
}

// A job list of 90 jobs prints on several pages, each with its rows, the header's page number
// and the footer's text; the preview of the File menu shows the pages and gives the list back.
TEST_F(ListsCommandsTest, PrintedListsCarryHeaderAndFooterOnEveryPage) {
  ListsApp app;
  app.texts[2] = "%P / %N";
  app.texts[4] = "計画データ一覧";
  ListsPlan plan(128);
  ListsHost host(plan);
  char code[16];
  for (int i = 1; i <= 90; ++i) {
    snprintf(code, sizeof code, "J%03d", i);
    plan.Job(code, "L1", '1', i);
  }
  CQPlanDataV* v = Open<CQPlanDataV>();
  QvMetaFilePrint print(v);
  ASSERT_TRUE(print.IsPrinted());
  const std::vector<std::vector<std::string>> pages = print.Texts();
  ASSERT_LE(2u, pages.size());
  std::set<std::string> printedJobs;
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::string pageNo = std::to_string(p + 1) + " / " + std::to_string(pages.size());
    EXPECT_NE(pages[p].end(), std::find(pages[p].begin(), pages[p].end(), pageNo)) << "header on page " << p + 1;
    EXPECT_NE(pages[p].end(), std::find(pages[p].begin(), pages[p].end(), "計画データ一覧"))
        << "footer on page " << p + 1;
    for (const std::string& s : pages[p])
      if (s.size() == 4 && s[0] == 'J') printedJobs.insert(s);
  }
  EXPECT_EQ(90u, printedJobs.size()) << "every row on some page";
  const QvImage page = print.Page(1);
  ASSERT_LT(0, page.width);
  EXPECT_TRUE(QvMatchesGolden(page, QvWindowsPath(std::string(QV_VIEWS_GOLDEN) + "/lists_print_page1.bmp"), 8, 200));

  Command(QVCMD_PRINT_PREVIEW);
  CPreviewView* pPreview = dynamic_cast<CPreviewView*>(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
  ASSERT_NE(nullptr, pPreview) << "the preview in the list's frame";
  EXPECT_LE(1u, pPreview->GetPageCount());
  m_pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
  EXPECT_EQ(v, m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST)) << "the list back after the preview";
}
