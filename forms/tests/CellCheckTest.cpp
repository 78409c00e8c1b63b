// The text checks of two forms' columns, on test forms that carry the layout names and column
// titles: the resource form's time bucket and start-time columns and the process form's
// process order.
#include <gtest/gtest.h>
#include <stddef.h>
#include <string.h>

#include <string>
#include <vector>

#include "CQGridCtl.h"
#include "CQGridForm.h"
#include "GXControl.h"
#include "QVGridStart.h"

namespace {

#pragma pack(push, 1)
// Each field is one byte longer than its column width, leaving room for the terminating zero: 256
// and 257, 128 and 129, 8 and 9. Fifteen times of 8 characters with 14 separators need 134
// characters, which fit the first field but not the second.
struct CcRecord {
  char bucket[257];  // wide enough for fifteen times
  char start[129];
  char order[9];
};
#pragma pack(pop)

_formcolumn g_ccColumns[] = {
    {"ﾀｲﾑﾊﾞｹｯﾄ", 0, 0, QVCOL_TEXT, 0, offsetof(CcRecord, bucket), 256, QVDEF_NONE, 0, ""},
    {"開始時刻指定", 0, 0, QVCOL_TEXT, 0, offsetof(CcRecord, start), 128, QVDEF_NONE, 0, ""},
    {"工程順", 0, 0, QVCOL_TEXT, 0, offsetof(CcRecord, order), 8, QVDEF_NONE, 0, ""},
    {"@", 0, 0, 0, 0, 0, 0, 0, 0, ""},
};

// CreateView builds the form through its runtime class, with a constructor that takes no
// arguments. The layout name and the records therefore travel in static members and must be set
// before the view is created.
class CCheckForm : public CQGridForm {
  DECLARE_DYNCREATE(CCheckForm)
public:
  static const char* s_pszLayout;
  static std::vector<CcRecord>* s_pRecords;
  CCheckForm() { BindTable(g_ccColumns, sizeof(CcRecord), NULL, s_pszLayout, 3, "RESOURCE", 0); }
  int GetTableCount() override { return static_cast<int>(s_pRecords->size()); }
  int GetTableCapacity() override { return static_cast<int>(s_pRecords->size()); }
  const void* GetRecordArray() override { return s_pRecords->data(); }
  BOOL IsWritable() override { return TRUE; }
};
const char* CCheckForm::s_pszLayout = "LQRESOURCEF";
std::vector<CcRecord>* CCheckForm::s_pRecords = NULL;
IMPLEMENT_DYNCREATE(CCheckForm, CQGridForm)

class CellCheck : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void Open(const char* layout) {
    records.assign(2, CcRecord{});
    CCheckForm::s_pRecords = &records;
    CCheckForm::s_pszLayout = layout;
    // The document is a member of the fixture. With automatic deletion on, MFC would delete it
    // when its last view closes, although it was not allocated with new.
    doc.m_bAutoDelete = FALSE;
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(NULL, "check", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 300)));
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CCheckForm);
    form = static_cast<CCheckForm*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(form != NULL);
    frame->SetActiveView(form);
    frame->RecalcLayout();
    // Called by hand, because no document template does it here; the grid is used only after this.
    form->OnInitialUpdate();
    grid = form->GetGrid();
  }
  void TearDown() override {
    // The frame deletes itself when its window is destroyed, so there is no delete to match the
    // new in Open.
    if (frame != NULL) frame->DestroyWindow();
  }
  // Types the text into (1, c) and leaves the cell; the warning shown, "" when it passed.
  std::string Enter(DWORD c, const char* text) {
    CPromptScript prompts(IDOK);
    grid->SetCurrentCell(1, c);
    grid->SetFocus();
    // The focus is asked for anew at each character, since the first one may open an editor that
    // takes it. The cast keeps bytes above 127 from becoming negative.
    for (const char* p = text; *p != '\0'; ++p) ::SendMessage(::GetFocus(), WM_CHAR, static_cast<unsigned char>(*p), 1);
    ::SendMessage(::GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
    std::string said;
    for (int i = 0; i < prompts.GetCount(); ++i) said += std::string(prompts.GetText(i));
    if (!said.empty() && grid->GetCurrentCellControl() != NULL) {
      grid->GetCurrentCellControl()->SetValue("");  // the planner empties the refused cell
      grid->TransferCurrentCell(FALSE);
    }
    return said;
  }
  std::vector<CcRecord> records;
  CDocument doc;
  CFrameWnd* frame = NULL;
  CCheckForm* form = NULL;
  CQGridCtl* grid = NULL;
};

TEST_F(CellCheck, ResourceFormTimesAndDurations) {
  Open("LQRESOURCEF");
  EXPECT_EQ("不正な時刻が含まれています。", Enter(1, "25:00:00"));
  std::string fifteen;
  // Builds "00:00:00;01:00:00" and so on up to "14:00:00". Every single time is valid, so only
  // their number can be refused.
  for (int i = 0; i < 15; ++i) fifteen += (i ? ";" : "") + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00:00";
  EXPECT_EQ("時刻の指定が14個以上あります。", Enter(1, fifteen.c_str()));
  EXPECT_EQ("", Enter(1, "08:00:00;12:30:00"));
  EXPECT_STREQ("08:00:00;12:30:00", reinterpret_cast<const CcRecord*>(form->Model().RecordOfRow(1))->bucket);
  EXPECT_EQ("", Enter(2, "H08+M030"));
  // An accepted text may be rewritten: the leading zeros of both numbers are dropped.
  EXPECT_STREQ("H8+M30", reinterpret_cast<const CcRecord*>(form->Model().RecordOfRow(1))->start);
  EXPECT_EQ("", Enter(3, "+1")) << "the process order is checked only in the process form";
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(CellCheck, ProcessFormOrderIsDigitsOnly) {
  Open("LQPROCESSF");
  EXPECT_EQ("不正な文字('+'､ '-'､ ',')が含まれています。", Enter(3, "+1"));
  EXPECT_EQ("", Enter(3, "0010"));
  // Unlike the start time, the order keeps its leading zeros.
  EXPECT_STREQ("0010", reinterpret_cast<const CcRecord*>(form->Model().RecordOfRow(1))->order);
  EXPECT_EQ("", Enter(1, "25:00:00")) << "the time bucket is checked only in the resource form";
}

}  // namespace
