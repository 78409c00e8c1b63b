// The browser form of the list views in a real window, on a job list and a lot list of test
// records: the editable columns of the job list, the read-only list, the record commands the
// plan-data and lot-data lists keep off, and the reload under a filter.
#include <gtest/gtest.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "CQBrowseCtl.h"
#include "CQBrowserForm.h"
#include "AfxPrompt.h"
#include "CQHint.h"
#include "GXComboBox.h"
#include "GXCommand.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "GXStyle.h"
#include "QVGridStart.h"
#include "QvGridTyping.h"
#include "QvTestImage.h"

namespace {

#pragma pack(push, 1)
struct BfJob {
  char code[17][10];  // the text columns of the list
  double qty;
  int priority;
  char confirm[2];
  char extend[33];
  unsigned colour;
  __time64_t earliest;
};
#pragma pack(pop)

// Thirty columns: texts, the planned quantity as column 11, the priority, the confirm flag as
// column 22 and the extension as column 29.
std::vector<_formcolumn> JobColumns() {
  std::vector<_formcolumn> cols;
  int nText = 0;
  for (int c = 1; c <= 30; ++c) {
    _formcolumn col = {"", 0, 0, QVCOL_TEXT, 0, 0, 9, QVDEF_NONE, 0, ""};
    snprintf(col.title, sizeof(col.title), "列%d", c);
    if (c == 11) col.type = QVCOL_DOUBLE, col.offset = offsetof(BfJob, qty), col.width = 2;
    else if (c == 12) col.type = QVCOL_INT32, col.offset = offsetof(BfJob, priority), col.width = 4;
    else if (c == 22) col.offset = offsetof(BfJob, confirm), col.width = 1;
    else if (c == 29) col.offset = offsetof(BfJob, extend), col.width = 32;
    else col.offset = static_cast<int>(offsetof(BfJob, code) + 10 * (nText++ % 17));
    cols.push_back(col);
  }
  _formcolumn end = {"@", 0, 0, 0, 0, 0, 0, 0, 0, ""};
  cols.push_back(end);
  return cols;
}

// The list's grid with the colour dialog answered by the test.
class CTestBrowseCtl : public CQBrowseCtl {
public:
  BOOL ChooseColor(COLORREF crInit, COLORREF& crChosen) override {
    ++nAsked;
    crAsked = crInit;
    crChosen = crAnswer;
    return bAnswer;
  }
  int nAsked = 0;
  COLORREF crAsked = 0, crAnswer = RGB(128, 128, 128);
  BOOL bAnswer = TRUE;
};

class CTestJobList : public CQBrowserForm {
  DECLARE_DYNCREATE(CTestJobList)
public:
  static std::vector<BfJob>* s_pJobs;
  static std::vector<_formcolumn>* s_pColumns;
  static const char* s_pszLayout;
  static int s_nListKind;
  static BOOL s_bEditable;
  CTestJobList() {
    delete m_pGrid;
    m_pGrid = new CTestBrowseCtl;
    BindList(s_pColumns->data(), sizeof(BfJob), s_pszLayout, s_nListKind, 0, 0, 32803, s_bEditable);
  }
  int GetTableCount() override { return static_cast<int>(s_pJobs->size()); }
  int GetTableCapacity() override { return static_cast<int>(s_pJobs->size()); }
  const void* GetRecordArray() override { return s_pJobs->data(); }
  BOOL IsWritable() override { return TRUE; }
};
std::vector<BfJob>* CTestJobList::s_pJobs = NULL;
std::vector<_formcolumn>* CTestJobList::s_pColumns = NULL;
const char* CTestJobList::s_pszLayout = "LQPLANDATAV";
int CTestJobList::s_nListKind = QVLIST_JOBS;
BOOL CTestJobList::s_bEditable = TRUE;
IMPLEMENT_DYNCREATE(CTestJobList, CQBrowserForm)

class BrowserFormWindow : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void Open(const char* layout, int listKind, BOOL editable) {
    columns = JobColumns();
    if (listKind == QVLIST_LOTS) {
      // The lot list's quantity and earliest start: a colour and a date-time here.
      columns[3].type = QVCOL_COLOR, columns[3].offset = offsetof(BfJob, colour), columns[3].width = 8;
      columns[7].type = QVCOL_DATETIME, columns[7].offset = offsetof(BfJob, earliest), columns[7].width = 19;
    }
    for (int i = 0; i < 4; ++i) {
      BfJob j = {};
      snprintf(j.code[0], 10, "J%03d", i + 1);
      j.qty = 10.5 * (i + 1);
      j.priority = -i;
      j.confirm[0] = 'U';
      jobs.push_back(j);
    }
    CTestJobList::s_pJobs = &jobs;
    CTestJobList::s_pColumns = &columns;
    CTestJobList::s_pszLayout = layout;
    CTestJobList::s_nListKind = listKind;
    CTestJobList::s_bEditable = editable;
    doc.m_bAutoDelete = FALSE;
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(NULL, "計画データ", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 400)));
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestJobList);
    form = static_cast<CTestJobList*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(form != NULL);
    frame->SetActiveView(form);
    frame->RecalcLayout();
    form->OnInitialUpdate();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->UpdateWindow();
    grid = form->GetGrid();
    ASSERT_TRUE(form->CheckInvariants());
  }
  // A command as the menu or a key gives it: to the frame, which routes it to its list.
  void Command(UINT nId) { frame->SendMessage(WM_COMMAND, nId, 0); }
  const BfJob& Record(DWORD nRow) { return *reinterpret_cast<const BfJob*>(form->Model().RecordOfRow(nRow)); }
  static void PutClipboard(HWND hOwner, const char* text) {
    ASSERT_TRUE(::OpenClipboard(hOwner));
    ::EmptyClipboard();
    const size_t n = strlen(text) + 1;
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n);
    memcpy(::GlobalLock(h), text, n);
    ::GlobalUnlock(h);
    ::SetClipboardData(CF_TEXT, h);
    ::CloseClipboard();
  }
  void TearDown() override {
    if (frame != NULL) frame->DestroyWindow();
  }
  std::vector<_formcolumn> columns;
  std::vector<BfJob> jobs;
  CDocument doc;
  CFrameWnd* frame = NULL;
  CTestJobList* form = NULL;
  CQBrowseCtl* grid = NULL;
};

TEST_F(BrowserFormWindow, JobListEditsItsThreeColumnsOnly) {
  Open("LQJOBLIST", QVLIST_JOBS, TRUE);
  EXPECT_EQ(4u, grid->GetRecordCount());
  EXPECT_STREQ("J002", grid->GetValueRowCol(2, 1));
  EXPECT_STREQ("21", grid->GetValueRowCol(2, 11));
  EXPECT_STREQ("-1", grid->GetValueRowCol(2, 12)) << "int32 shows signed";
  for (DWORD c = 1; c <= 30; ++c) {
    const CGXStyle& st = grid->LookupStyleRowCol(1, c);
    const bool editable = c == 11 || c == 22 || c == 29;
    EXPECT_EQ(editable, !st.GetReadOnly()) << c;
  }
  const CGXStyle& confirm = grid->LookupStyleRowCol(1, 22);
  EXPECT_EQ(52541, confirm.GetControl());
  EXPECT_EQ(0, CString(confirm.GetChoiceList()).Find("1\t外部：数量確定"));
  EXPECT_EQ(32, grid->LookupStyleRowCol(1, 29).GetMaxLength());
  // The combo-box cells drop down a sorted list with a vertical scroll bar that notifies.
  CGXComboBox* combo = dynamic_cast<CGXComboBox*>(grid->GetRegisteredControl(52517));
  ASSERT_TRUE(combo != NULL);
  EXPECT_EQ(0x200003u, combo->m_dwListStyle);
  // A value typed into the planned quantity reaches the working copy, not the table.
  grid->SetCurrentCell(2, 11);
  grid->SetValueRange(CGXRange(2, 11, 2, 11), "7.25");
  grid->Update();
  EXPECT_DOUBLE_EQ(7.25, reinterpret_cast<const BfJob*>(form->Model().RecordOfRow(2))->qty);
  EXPECT_DOUBLE_EQ(21.0, jobs[1].qty);
  EXPECT_TRUE(form->ApplyButton().IsWindowVisible());
  EXPECT_TRUE(form->CheckInvariants());
}

// The confirm flag's combo names every state by its kind bits (1 quantity, 2 resource, 4 time)
// and by who confirmed it: 1-7 outside the system, 9-F the planner (8 added), U nobody. The
// list holds each state once in this order and its drop-down shows the names beside the
// codes; the cell shows and stores the code.
TEST_F(BrowserFormWindow, ConfirmFlagComboNamesEveryState) {
  Open("LQPLANDATAV", QVLIST_JOBS, TRUE);
  const struct {
    const char* code;
    const char* text;
  } states[] = {
      {"1", "外部：数量確定"}, {"2", "外部：資源確定"},       {"3", "外部：数量・資源確定"},
      {"4", "外部：時刻確定"}, {"5", "外部：時刻・数量確定"}, {"6", "外部：時刻・資源確定"},
      {"7", "外部：全確定"},   {"9", "内部：数量確定"},       {"A", "内部：資源確定"},
      {"B", "内部：数量・資源確定"}, {"C", "内部：時刻確定"}, {"D", "内部：時刻・数量確定"},
      {"E", "内部：時刻・資源確定"}, {"F", "内部：全確定"},   {"U", "未確定"},
  };
  const CGXStyle& style = grid->LookupStyleRowCol(1, 22);
  std::string expected;
  for (const auto& st : states) expected += std::string(expected.empty() ? "" : "\n") + st.code + "\t" + st.text;
  EXPECT_EQ(expected, std::string(CString(style.GetChoiceList())));
  EXPECT_STREQ("1", style.GetUserAttribute(GX_IDS_UA_TABLIST_SHOWALLCOLS).GetValueText());
  CGXControl* combo = grid->GetRegisteredControl(52541);
  ASSERT_TRUE(combo != NULL);
  for (const auto& st : states) {
    SCOPED_TRACE(st.code);
    CString shown;
    EXPECT_TRUE(combo->GetControlText(shown, 1, 22, st.code, style));
    EXPECT_STREQ(st.code, shown);
    CString value = st.code;
    EXPECT_TRUE(combo->ConvertTextToValue(value, 1, 22, &style));
    EXPECT_STREQ(st.code, value);
  }
  // A code chosen in the cell reaches the working record.
  grid->SetCurrentCell(2, 22);
  grid->SetValueRange(CGXRange(2, 22, 2, 22), "E");
  grid->Update();
  EXPECT_STREQ("E", reinterpret_cast<const BfJob*>(form->Model().RecordOfRow(2))->confirm);
  EXPECT_STREQ("U", jobs[1].confirm);
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(BrowserFormWindow, ReadOnlyListShowsNoButtonsAndTakesNoEdits) {
  Open("LQJOBLIST", QVLIST_JOBS, FALSE);
  EXPECT_FALSE(form->ApplyButton().IsWindowVisible());
  EXPECT_FALSE(form->CloseButton().IsWindowVisible());
  EXPECT_TRUE(grid->IsReadOnly());
  CRect rcForm, rcGrid;
  form->GetClientRect(rcForm);
  grid->GetWindowRect(rcGrid);
  EXPECT_EQ(rcForm.Size(), rcGrid.Size());
  grid->SetValueRange(CGXRange(2, 11, 2, 11), "99");
  const CQFormModel& model = form->Model();
  EXPECT_FALSE(model.IsPrivateCopy()) << "a read-only list shows the shared records";
  EXPECT_DOUBLE_EQ(21.0, reinterpret_cast<const BfJob*>(model.RecordOfRow(2))->qty);
  EXPECT_DOUBLE_EQ(21.0, jobs[1].qty);
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(BrowserFormWindow, PlanAndLotListsKeepDeleteAndRecordCommandsOff) {
  for (const char* layout : {"LQPLANDATAV", "LQLOTDATAV"}) {
    if (frame != NULL) frame->DestroyWindow();
    frame = NULL;
    jobs.clear();
    Open(layout, strcmp(layout, "LQLOTDATAV") == 0 ? QVLIST_LOTS : QVLIST_JOBS, TRUE);
    grid->SetCurrentCell(1, 1);
    for (UINT id : {QVCMD_DELETE, QVCMD_INSERT_RECORD, QVCMD_APPEND_RECORD, QVCMD_REMOVE_RECORDS})
      EXPECT_FALSE(form->IsCommandEnabledNow(id)) << layout << " " << id;
  }
}

TEST_F(BrowserFormWindow, ReloadUnderAFilterShowsAllRowsFirst) {
  Open("LQJOBLIST", QVLIST_JOBS, TRUE);
  grid->HideRows(2, 3, TRUE);
  form->Model().SetFilterColumn(1);
  ASSERT_TRUE(grid->IsRowHidden(2));
  strcpy(jobs[2].code[0], "NEW");
  CQHint h;
  h.kind = HINT_RELOAD;
  doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &h);
  EXPECT_FALSE(grid->IsRowHidden(2));
  EXPECT_FALSE(grid->IsRowHidden(3));
  EXPECT_STREQ("NEW", grid->GetValueRowCol(3, 1));
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(BrowserFormWindow, PictureOfTheJobList) {
  Open("LQPLANDATAV", QVLIST_JOBS, TRUE);
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(form->m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, std::string(QV_FORMS_GOLDEN) + "/job-list.bmp", 8, 200));
}

// ---- search, filter and sort of a list --------------------------------------------------------

// A right-aligned key (the priority) sorts as numbers, a left-aligned one (the code) as text;
// no keys bring the table's order back. The list's filter and sort are grid steps "Filter" and
// "Sort", and a search finds only the rows the filter shows.
TEST_F(BrowserFormWindow, ListSortsByAlignmentAndRecordsFilterAndSort) {
  Open("LQJOBLIST", QVLIST_JOBS, FALSE);
  const char* codes[] = {"10", "9", "-1", "0"};
  const int priorities[] = {10, 9, -1, 0};
  for (int i = 0; i < 4; ++i) {
    memset(jobs[i].code[0], 0, 10);
    strcpy(jobs[i].code[0], codes[i]);
    jobs[i].priority = priorities[i];
  }
  form->LoadData(-1, -1);
  auto shown = [&] {
    std::vector<std::string> v;
    for (DWORD r = 1; r <= grid->GetRowCount(); ++r)
      if (!grid->IsRowHidden(r)) v.push_back(std::string(grid->GetValueRowCol(r, 1)));
    return v;
  };
  auto lastStep = [&] {
    CObList& undo = grid->GetParam()->GetUndoList();
    return undo.IsEmpty() ? std::string() : std::string(static_cast<CGXCommand*>(undo.GetHead())->GetName());
  };
  const struct {
    int col;
    int order;
    std::vector<std::string> codes;
  } sorts[] = {
      {12, 0, {"-1", "0", "9", "10"}},
      {12, 1, {"10", "9", "0", "-1"}},
      {1, 0, {"-1", "0", "10", "9"}},
      {0, 0, {"10", "9", "-1", "0"}},
  };
  for (const auto& s : sorts) {
    SCOPED_TRACE(s.col);
    const int cols[3] = {s.col, 0, 0}, orders[3] = {s.order, 0, 0};
    form->TakeSort(cols, orders);
    EXPECT_EQ(s.codes, shown());
    if (s.col != 0) {
      EXPECT_EQ("Sort", lastStep());
    }
  }
  form->TakeFilter(1, "%0", FALSE);
  EXPECT_EQ((std::vector<std::string>{"10", "0"}), shown());
  EXPECT_EQ("Filter", lastStep());
  EXPECT_EQ(4, form->FindRow(1, 1, 1, "%"));
  EXPECT_EQ(1, form->FindRow(4, 1, 1, NULL));
  EXPECT_EQ(-1, form->FindRow(-1, 1, 1, "9"));
  // A sort under a filter keeps it.
  const int byPriority[3] = {12, 0, 0}, asc[3] = {0, 0, 0};
  form->TakeSort(byPriority, asc);
  EXPECT_EQ((std::vector<std::string>{"0", "10"}), shown());
  EXPECT_TRUE(form->CheckInvariants());
}

// The list's context menu: a job-code column of the plan data list offers the plan data group
// without its own column's entry, for one selected cell only; a click outside the selection
// shows nothing.
TEST_F(BrowserFormWindow, ListContextMenuGoesByTheColumnTitle) {
  Open("LQPLANDATAV", QVLIST_JOBS, FALSE);
  grid->SetValueRange(CGXRange(0, 1, 0, 1), "ｼﾞｮﾌﾞｺｰﾄﾞ");
  grid->SetSelection(NULL);
  grid->SetCurrentCell(2, 1);
  {
    QVContextMenu menu;
    ASSERT_TRUE(grid->BuildContextMenu(2, 1, menu));
    const std::string s = "\n" + std::string(QVDescribeMenu(menu.Popup()));
    EXPECT_NE(std::string::npos, s.find("\n参照:\n")) << s;
    EXPECT_NE(std::string::npos, s.find("\n    親ｼﾞｮﾌﾞｺｰﾄﾞ=33036\n")) << s;
    EXPECT_EQ(std::string::npos, s.find("\n    ｼﾞｮﾌﾞｺｰﾄﾞ=32936\n")) << s;
  }
  {
    // A column without a code title: no reference menu.
    grid->SetCurrentCell(2, 3);
    QVContextMenu menu;
    ASSERT_TRUE(grid->BuildContextMenu(2, 3, menu));
    EXPECT_EQ(std::string::npos, std::string(QVDescribeMenu(menu.Popup())).find("参照:"));
  }
  {
    grid->SetCurrentCell(2, 1);
    grid->SelectRange(CGXRange(2, 1, 3, 1), TRUE);
    QVContextMenu menu;
    ASSERT_TRUE(grid->BuildContextMenu(2, 1, menu));
    EXPECT_EQ(std::string::npos, std::string(QVDescribeMenu(menu.Popup())).find("参照:"));
    QVContextMenu outside;
    EXPECT_FALSE(grid->BuildContextMenu(4, 5, outside));
  }
}

// ---- the commands of a list --------------------------------------------------------------------

// Delete clears the values of the selected cells that take edits (the read-only ones keep
// theirs), as one step that undo brings back and redo repeats; the table is not touched.
TEST_F(BrowserFormWindow, DeleteClearsTheSelectedValues) {
  Open("LQJOBLIST", QVLIST_JOBS, TRUE);
  grid->SetCurrentCell(2, 11);
  grid->SelectRange(CGXRange(2, 11, 3, 12), TRUE);
  ASSERT_TRUE(form->IsCommandEnabledNow(QVCMD_DELETE));
  Command(QVCMD_DELETE);
  EXPECT_DOUBLE_EQ(0, Record(2).qty);
  EXPECT_DOUBLE_EQ(0, Record(3).qty);
  EXPECT_EQ(-1, Record(2).priority) << "a read-only cell keeps its value";
  EXPECT_DOUBLE_EQ(10.5, Record(1).qty);
  EXPECT_DOUBLE_EQ(21, jobs[1].qty) << "the table waits for Apply";
  EXPECT_TRUE(form->Model().IsModified());
  Command(QVCMD_UNDO);
  EXPECT_DOUBLE_EQ(21, Record(2).qty);
  EXPECT_DOUBLE_EQ(31.5, Record(3).qty);
  Command(QVCMD_REDO);
  EXPECT_DOUBLE_EQ(0, Record(2).qty);
  EXPECT_DOUBLE_EQ(0, Record(3).qty);
  EXPECT_TRUE(form->CheckInvariants());
}

// Paste writes the clipboard's cells from the current cell on and puts the current cell back;
// it is refused on a list that takes no edits, without a current cell and on an empty list.
TEST_F(BrowserFormWindow, PasteWritesFromTheCurrentCellUnderItsConditions) {
  Open("LQJOBLIST", QVLIST_JOBS, TRUE);
  PutClipboard(grid->m_hWnd, "1.5\r\n2.5\r\n");
  grid->SetCurrentCell(2, 11);
  ASSERT_TRUE(form->IsCommandEnabledNow(QVCMD_PASTE));
  Command(QVCMD_PASTE);
  EXPECT_DOUBLE_EQ(1.5, Record(2).qty);
  EXPECT_DOUBLE_EQ(2.5, Record(3).qty);
  DWORD r = 0, c = 0;
  ASSERT_TRUE(grid->GetCurrentCell(r, c));
  EXPECT_EQ(2u, r);
  EXPECT_EQ(11u, c);
  const struct {
    const char* what;
    BOOL editable;
    bool empty;
    bool noCurrent;
  } refusals[] = {
      {"a list that takes no edits", FALSE, false, false},
      {"no current cell", TRUE, false, true},
      {"an empty list", TRUE, true, false},
  };
  for (const auto& x : refusals) {
    SCOPED_TRACE(x.what);
    frame->DestroyWindow();
    frame = NULL;
    jobs.clear();
    Open("LQJOBLIST", QVLIST_JOBS, x.editable);
    if (x.empty) {
      jobs.clear();
      form->LoadData(-1, -1);
    }
    if (!x.noCurrent && !x.empty) grid->SetCurrentCell(2, 11);
    PutClipboard(grid->m_hWnd, "7");
    EXPECT_FALSE(form->IsCommandEnabledNow(QVCMD_PASTE));
    EXPECT_FALSE(grid->Paste());
    if (!x.empty) {
      EXPECT_DOUBLE_EQ(21, Record(2).qty);
    }
  }
}

// The load is a long operation: Esc cancels it (after its question), LoadData answers 0, and
// the grid leaves its load state all the same (undo on, a read-only list read-only again).
DWORD AFXAPI BfFastTicks() {
  static DWORD n = 0;
  return n += 1000;
}

TEST_F(BrowserFormWindow, EscCancelsTheLoad) {
  Open("LQJOBLIST", QVLIST_JOBS, FALSE);
  ASSERT_NE(0, form->LoadData(-1, -1)) << "a load that runs to its end puts the current cell on row 1";
  const GXTICKSOURCE pfnOld = CGXLongOperation::SetTickSource(BfFastTicks);
  ::PostMessage(grid->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
  int nResult = -1;
  {
    CPromptScript prompts(IDYES);
    nResult = form->LoadData(-1, -1);
  }
  CGXLongOperation::SetTickSource(pfnOld);
  GXGetWaitState()->m_bCancelKeyPressed = FALSE;
  EXPECT_EQ(0, nResult);
  EXPECT_TRUE(grid->IsReadOnly());
  EXPECT_TRUE(grid->GetParam()->IsUndoEnabled());
  EXPECT_TRUE(form->CheckInvariants());
}

// A double typed with more digits than a double keeps is stored as its 15 significant digits.
TEST_F(BrowserFormWindow, DoublesAreKeptToFifteenDigits) {
  Open("LQJOBLIST", QVLIST_JOBS, TRUE);
  QvTypeIntoCell(grid, 1, 11, "0.12345678901234567", true, QvKeyPace::Pumped);
  grid->FlushEdit();
  EXPECT_DOUBLE_EQ(strtod("0.123456789012346", NULL), Record(1).qty);
}

// The lot list's date-times are typed in the date-time control between 1970 and 3000.
TEST_F(BrowserFormWindow, LotListTimesUseTheDateTimeControl) {
  Open("LQLOTLIST", QVLIST_LOTS, TRUE);
  const CGXStyle& st = grid->LookupStyleRowCol(1, 8);
  EXPECT_EQ(52544, st.GetControl());
  EXPECT_FALSE(st.GetReadOnly());
  EXPECT_STREQ("yyyy/MM/dd HH:mm:ss", st.GetUserAttribute(51039).GetValueText());
  EXPECT_STREQ("1970/01/01 00:00:00", st.GetUserAttribute(51035).GetValueText());
  EXPECT_STREQ("3000/12/31 23:59:59", st.GetUserAttribute(51036).GetValueText());
  grid->SetCurrentCell(2, 8);
  grid->SetValueRange(CGXRange(2, 8, 2, 8), "2030/01/02 03:04:05");
  grid->FlushEdit();
  EXPECT_STREQ("2030/01/02 03:04:05", QVTimeToText(Record(2).earliest));
  EXPECT_EQ(0, jobs[1].earliest);
}

// A double click on a colour cell of an editable list opens the colour dialog with the cell's
// colour; the colour chosen goes into the cell as the step "Cells Color", a cancel records
// nothing, and another column opens no dialog.
TEST_F(BrowserFormWindow, ColourCellsOpenTheColourChooser) {
  Open("LQLOTLIST", QVLIST_LOTS, TRUE);
  auto* g = static_cast<CTestBrowseCtl*>(grid);
  jobs[1].colour = RGB(1, 2, 3);
  form->LoadData(-1, -1);
  auto dblclk = [&](DWORD r, DWORD c) {
    const CRect rc = grid->CalcRectFromRowCol(r, c);
    grid->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
  };
  dblclk(2, 4);
  ASSERT_EQ(1, g->nAsked);
  EXPECT_EQ(RGB(1, 2, 3), g->crAsked);
  EXPECT_EQ(RGB(128, 128, 128), Record(2).colour);
  CObList& undo = grid->GetParam()->GetUndoList();
  ASSERT_FALSE(undo.IsEmpty());
  EXPECT_STREQ("Cells Color", static_cast<CGXCommand*>(undo.GetHead())->GetName());
  const INT_PTR nSteps = undo.GetCount();
  g->bAnswer = FALSE;
  dblclk(3, 4);
  EXPECT_EQ(2, g->nAsked);
  EXPECT_EQ(nSteps, undo.GetCount()) << "a cancel records nothing";
  dblclk(3, 1);
  EXPECT_EQ(2, g->nAsked) << "not a colour column";
}

}  // namespace
