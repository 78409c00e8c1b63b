// Apply of an editable browser form over a real master table: the write-back writes exactly
// the form's rows (appended, removed, and more than the table held, which grows it first),
// rebuilds the key index and tells the other views, and leaves the data-changed bit alone; a
// refused growth keeps the table; the check stops a duplicate key.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "CQBrowserForm.h"
#include "CQHint.h"
#include "CQItemF.h"
#include "GXGridParam.h"
#include "QVGridStart.h"
#include "QvMasterFixture.h"

namespace {

// A list of the item table that edits in place.
class CItemList : public CQBrowserForm {
  DECLARE_DYNCREATE(CItemList)
public:
  // The view is created through its runtime class, which passes no constructor arguments, so the
  // fixture hands over the master and key index in statics. Both must be set before the form
  // touches its table.
  static CQVelkm* s_pMaster;
  static CQMapKeyM* s_pKeys;
  CItemList() {
    BindList(CQItemF::ColumnTable(), sizeof(_item), "LQITEMLIST", -1, QVM_ITEM, 1, 32803, TRUE);
    // The buffer holds one whole record, because AppendRecord reads a full _item from it.
    m_record.SetSize(sizeof(_item));
  }
  CQShmTable<_item>& T() { return s_pMaster->m_item; }
  int GetTableCapacity() override { return T().GetCapacity(); }
  int GetTableCount() override { return T().GetCount(); }
  const void* GetRecordArray() override { return T().GetData(); }
  BOOL ClearTable() override {
    T().RemoveAll();
    return TRUE;
  }
  BOOL AppendRecord() override {
    const int n = T().GetCount();
    // The count is taken before the add, and success means Add answered that count plus one: with
    // 2 records it must answer 3. Any other answer reports a failed append.
    return T().Add(*reinterpret_cast<const _item*>(m_record.GetData())) == n + 1;
  }
  LPCSTR TableKey() override { return "ITEM"; }
  BOOL IsWritable() override { return TRUE; }
  QVFormStore GetStore() override {
    QVFormStore store;
    store.pMaster = s_pMaster;
    store.pMasterKeys = s_pKeys;
    return store;
  }
};
CQVelkm* CItemList::s_pMaster = NULL;
CQMapKeyM* CItemList::s_pKeys = NULL;
IMPLEMENT_DYNCREATE(CItemList, CQBrowserForm)

class CHintCount : public CView {
  DECLARE_DYNCREATE(CHintCount)
public:
  int nEdited = 0, nViewId = 0;
  void OnDraw(CDC*) override {}

protected:
  void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
    CQHint* p = QVHintOf(lHint, pHint);
    // The comma keeps both steps under the one condition, so the view id belongs to the last
    // counted edit; null hints and other kinds change nothing.
    if (p != NULL && p->kind == HINT_DATA_EDITED) ++nEdited, nViewId = p->viewId;
  }
};
IMPLEMENT_DYNCREATE(CHintCount, CView)

class BrowserApply : public mastertest::MasterSetTest {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    mastertest::MasterSetTest::SetUp();
    mastertest::MasterRecords r;
    // Row n starts as code An, which the row numbers in the tests rely on.
    for (const char* code : {"A1", "A2", "A3"}) r.items.push_back(mastertest::Item(code));
    ASSERT_NO_FATAL_FAILURE(OpenMaster(r));
    CItemList::s_pMaster = &master_;
    CItemList::s_pKeys = &keys_;
    // The document is a member of the fixture, so MFC must not delete it when its last view goes.
    doc.m_bAutoDelete = FALSE;
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(NULL, "list", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 400)));
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CItemList);
    form = static_cast<CItemList*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(form != NULL);
    frame->RecalcLayout();
    // CreateView sends no initial update by itself, so it is called by hand once the layout has
    // given the view its size.
    form->OnInitialUpdate();
    frame->ShowWindow(SW_SHOWNORMAL);
    other = new CFrameWnd;
    ASSERT_TRUE(other->Create(NULL, "other", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    // The reused context still names the same document, which makes this second view a receiver of
    // the form's hints.
    context.m_pNewViewClass = RUNTIME_CLASS(CHintCount);
    hints = static_cast<CHintCount*>(other->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(form->CheckInvariants());
  }
  void TearDown() override {
    // SetUp can stop at a failed assertion, hence the null checks. The windows go before the
    // master closes because the form points into it; the frames delete themselves once destroyed.
    if (other != NULL) other->DestroyWindow();
    if (frame != NULL) frame->DestroyWindow();
    mastertest::MasterSetTest::TearDown();
  }
  void SetCode(DWORD nRow, const char* code) { ASSERT_TRUE(form->Model().StoreCell(nRow, 1, code)); }
  // Reads the master table, not the form's working rows, so it shows what Apply has really
  // written, at first "A1 A2 A3".
  std::string TableCodes() {
    std::string s;
    for (int i = 0; i < master_.m_item.GetCount(); ++i)
      s += (i > 0 ? " " : "") + std::string(master_.m_item.GetAt(i)->ITEMCODE);
    return s;
  }
  CDocument doc;
  CFrameWnd* frame = NULL;
  CFrameWnd* other = NULL;
  CItemList* form = NULL;
  CHintCount* hints = NULL;
};

TEST_F(BrowserApply, WritesExactlyItsRowsGrowingTheTableFirst) {
  // Row 2 removed, then rows appended past what the table holds.
  form->GetGrid()->SetCurrentCell(2, 1);
  form->RunCommand(QVCMD_REMOVE_RECORDS);
  ASSERT_EQ(2, form->Model().RowCount());
  const int nCapacity = master_.m_item.GetCapacity();
  // Ends one row past the capacity: with 2 rows and a capacity of 5 it appends N0 to N3 and stops
  // at 6. After the insert RowCount names the new last row, which takes the code.
  for (int i = 0; form->Model().RowCount() <= nCapacity; ++i) {
    ASSERT_TRUE(form->Model().InsertRows(static_cast<DWORD>(form->Model().RowCount()) + 1, 1));
    SetCode(static_cast<DWORD>(form->Model().RowCount()), ("N" + std::to_string(i)).c_str());
  }
  // The appended rows went straight into the model, so the grid's modified mark is set by hand.
  form->GetGrid()->SetModified(TRUE);
  const int nRows = form->Model().RowCount();
  {
    FailNextGrowth();
    const std::string before = TableCodes();
    CPromptScript prompts(IDOK);
    EXPECT_FALSE(form->Apply());
    EXPECT_EQ(1, prompts.GetCount()) << "the growth's error text";
    EXPECT_EQ(before, TableCodes());
    EXPECT_EQ(0, hints->nEdited);
    // The forced failure has to be undone before the second Apply, which needs the growth to
    // succeed with the same rows.
    QVResetMapFileApi();
  }
  CPromptScript prompts(IDOK);
  ASSERT_TRUE(form->Apply());
  EXPECT_EQ(0, prompts.GetCount());
  ASSERT_EQ(nRows, master_.m_item.GetCount());
  // Only the start is compared, as the number of appended rows depends on the capacity. The table
  // held three records, so at least N0 and N1 were added.
  EXPECT_EQ(0, TableCodes().find("A1 A3 N0 N1")) << TableCodes();
  void* p = NULL;
  EXPECT_TRUE(keys_.Lookup(QVM_ITEM, "N0", p));
  EXPECT_FALSE(keys_.Lookup(QVM_ITEM, "A2", p));
  EXPECT_EQ(1, hints->nEdited);
  EXPECT_EQ(32803, hints->nViewId);
  EXPECT_EQ(0, master_.GetControlBlock()->nFlags & QV_FLAG_DATACHANGED) << "a list's Apply leaves the bit";
  EXPECT_FALSE(form->Model().IsModified());
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(BrowserApply, RecordCommandsCountAndADuplicateStopsApply) {
  // Insert is offered below the working capacity only: a row goes first.
  form->GetGrid()->SetCurrentCell(3, 1);
  // Row 3 is A3, so A1 and A2 remain in the form while the table still holds all three.
  form->RunCommand(QVCMD_REMOVE_RECORDS);
  EXPECT_EQ(2u, form->GetGrid()->GetRowCount());
  form->GetGrid()->SetCurrentCell(1, 1);
  form->RunCommand(QVCMD_INSERT_RECORD);
  EXPECT_EQ(3u, form->GetGrid()->GetRowCount()) << "the grid shows the form's rows";
  EXPECT_STREQ("A1", form->GetGrid()->GetValueRowCol(2, 1));
  EXPECT_TRUE(form->Model().IsModified());
  // The inserted row 1 now repeats the code of A2, which the insert moved down to row 3.
  SetCode(1, "A2");
  CPromptScript prompts(IDOK);
  EXPECT_FALSE(form->Apply());
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_STREQ("キーが重複しています！（1 ﾚｺｰﾄﾞ）", prompts.GetText(0));
  // The refused Apply has not even carried out the earlier removal: A3 is still in the table.
  EXPECT_EQ("A1 A2 A3", TableCodes());
  // The form kept its edits after the refusal, so changing this one code is enough for the next
  // Apply.
  SetCode(1, "A0");
  EXPECT_TRUE(form->Apply());
  EXPECT_EQ("A0 A1 A2", TableCodes());
  form->GetGrid()->SetCurrentCell(1, 1);
  // Both outcomes are accepted, provided the command's state agrees with the room left in the
  // model.
  EXPECT_EQ(form->Model().RowCount() < form->Model().Capacity(), form->IsCommandEnabledNow(QVCMD_APPEND_RECORD) != FALSE)
      << "append only below the working capacity";
}

}  // namespace
