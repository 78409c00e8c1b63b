// Apply of the item form in a real window over a real master set: the data check and its
// messages, the write-back into ITEM with the growth done first, the key index, the hint to
// the other views and the data-changed bit, a check cancelled with Esc, and the record
// commands (insert, append, remove under a selection and a filter). Prompts are answered
// through the layer's prompt seam; a growth failure is injected through the store's file
// seam.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "CQGridCtl.h"
#include "CQHint.h"
#include "CQItemF.h"
#include "CQRegistry.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "QVGridStart.h"
#include "QvMasterFixture.h"
#include "QvPrivateUserKey.h"

namespace {

// The item form bound to the test's master set instead of a document's.
class CStoreItemF : public CQItemF {
  DECLARE_DYNCREATE(CStoreItemF)
public:
  static CQVelkm* s_pMaster;
  static CQMapKeyM* s_pKeys;
  BOOL IsWritable() override { return TRUE; }
  QVFormStore GetStore() override {
    QVFormStore store;
    store.pMaster = s_pMaster;
    store.pMasterKeys = s_pKeys;
    return store;
  }

protected:
  CQShmTableBase* Table() override { return s_pMaster != NULL ? &s_pMaster->m_item : NULL; }
};
CQVelkm* CStoreItemF::s_pMaster = NULL;
CQMapKeyM* CStoreItemF::s_pKeys = NULL;
IMPLEMENT_DYNCREATE(CStoreItemF, CQItemF)

// Another view of the document: the update hints it was sent.
class CHintRecorder : public CView {
  DECLARE_DYNCREATE(CHintRecorder)
public:
  std::vector<std::pair<int, int>> hints;  // kind, view id
  void OnDraw(CDC*) override {}

protected:
  void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
    if (CQHint* p = QVHintOf(lHint, pHint)) hints.push_back({p->kind, p->viewId});
  }
};
IMPLEMENT_DYNCREATE(CHintRecorder, CView)

// The table as the store holds it: the records in use, the count and the modified flag.
std::string TableImage(const CQShmTable<_item>& t) {
  std::string s(reinterpret_cast<const char*>(t.GetData()), static_cast<size_t>(t.GetCount()) * sizeof(_item));
  s += "|" + std::to_string(t.GetCount()) + "|" + std::to_string(*t.m_pModified);
  return s;
}

// A clock running a second per reading: every row's progress check is due.
DWORD AFXAPI FormApplyTicks() {
  static DWORD s_dwTicks = 0;
  return s_dwTicks += 1000;
}

class FormApply : public mastertest::MasterSetTest {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    mastertest::MasterSetTest::SetUp();
    mastertest::MasterRecords r;
    for (const char* code : {"M001", "M002", "I001", "I002", "P001"}) r.items.push_back(mastertest::Item(code));
    ASSERT_NO_FATAL_FAILURE(OpenMaster(r));
    *master_.m_item.m_pModified = 0;
    CStoreItemF::s_pMaster = &master_;
    CStoreItemF::s_pKeys = &keys_;
    OpenForm();
  }
  void TearDown() override {
    if (other != NULL) other->DestroyWindow();
    if (frame != NULL) frame->DestroyWindow();
    CStoreItemF::s_pMaster = NULL;
    mastertest::MasterSetTest::TearDown();
  }
  void OpenForm() {
    doc.m_bAutoDelete = FALSE;
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(NULL, "品目", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 420)));
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CStoreItemF);
    form = static_cast<CStoreItemF*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(form != NULL);
    frame->SetActiveView(form);
    frame->RecalcLayout();
    form->OnInitialUpdate();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->UpdateWindow();
    grid = form->GetGrid();
    // A second view of the same document hears the hints.
    other = new CFrameWnd;
    ASSERT_TRUE(other->Create(NULL, "other", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    context.m_pNewViewClass = RUNTIME_CLASS(CHintRecorder);
    recorder = static_cast<CHintRecorder*>(other->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(recorder != NULL);
    ASSERT_TRUE(form->CheckInvariants());
  }
  CQFormModel& Model() { return form->Model(); }
  // The item codes of the grid rows, "_" for an empty one.
  std::string Codes() {
    std::string s;
    for (DWORD r = 1; r <= grid->GetRowCount(); ++r) {
      const CString t = grid->GetValueRowCol(r, 1);
      s += (r > 1 ? " " : "") + (t.IsEmpty() ? std::string("_") : std::string(t));
    }
    return s;
  }
  std::string TableCodes() {
    std::string s;
    for (int i = 0; i < master_.m_item.GetCount(); ++i)
      s += (i > 0 ? " " : "") + std::string(master_.m_item.GetAt(i)->ITEMCODE);
    return s;
  }
  void Store(DWORD r, DWORD c, const char* text) { ASSERT_TRUE(grid->SetValueRange(CGXRange(r, c, r, c), text)); }
  BOOL ClickApply() {
    ::SendMessage(form->m_hWnd, WM_COMMAND, MAKEWPARAM(QVCMD_APPLY, BN_CLICKED), (LPARAM)form->ApplyButton().m_hWnd);
    return Model().ChangeCount() == 0;
  }
  BOOL RowSelected(DWORD r) { return grid->GetParam()->m_SelRects.IsRowInList(r); }

  CDocument doc;
  CFrameWnd* frame = NULL;
  CFrameWnd* other = NULL;
  CStoreItemF* form = NULL;
  CHintRecorder* recorder = NULL;
  CQGridCtl* grid = NULL;
};

// An appended row with a blank item code: the required-cell message, the row selected, the
// current cell on the blank cell, nothing written.
TEST_F(FormApply, BlankRequiredCellStopsApply) {
  const std::string before = TableImage(master_.m_item);
  form->RunCommand(QVCMD_APPEND_RECORD);
  ASSERT_EQ(6u, grid->GetRowCount());
  CPromptScript prompts(IDOK);
  EXPECT_FALSE(ClickApply());
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_STREQ("必須項目です！", prompts.GetText(0));
  EXPECT_STREQ("保存", prompts.GetRecord(0).strCaption);
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), prompts.GetRecord(0).nType);
  DWORD r = 0, c = 0;
  ASSERT_TRUE(grid->GetCurrentCell(r, c));
  EXPECT_EQ(6u, r);
  EXPECT_EQ(1u, c);
  EXPECT_TRUE(RowSelected(6));
  EXPECT_EQ(before, TableImage(master_.m_item));
  EXPECT_TRUE(recorder->hints.empty());
  EXPECT_EQ(0, master_.GetControlBlock()->nFlags & QV_FLAG_DATACHANGED);
  EXPECT_TRUE(form->CheckInvariants());
}

// One code in rows 2 and 5: the duplicate message names the first row, the later row is
// selected with the current cell on its row header, nothing written.
TEST_F(FormApply, DuplicateKeyNamesTheFirstRow) {
  const std::string before = TableImage(master_.m_item);
  Store(5, 1, "M002");
  CPromptScript prompts(IDOK);
  EXPECT_FALSE(ClickApply());
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_STREQ("キーが重複しています！（2 ﾚｺｰﾄﾞ）", prompts.GetText(0));
  DWORD r = 0, c = 0;
  ASSERT_TRUE(grid->GetCurrentCell(r, c));
  EXPECT_EQ(5u, r);
  EXPECT_EQ(0u, c);
  EXPECT_TRUE(RowSelected(5));
  EXPECT_FALSE(RowSelected(2));
  EXPECT_EQ(before, TableImage(master_.m_item));
}

// A passing Apply: text fields trimmed into the table, the key index finds the new code, the
// other view hears 1001 with the item form's kind, the data-changed bit is set, the count is 0.
TEST_F(FormApply, ApplyWritesTrimsIndexesAndTellsTheOtherViews) {
  Store(1, 1, "  NEWCODE ");
  Store(2, 3, " 名前 ");
  void* p = NULL;
  EXPECT_FALSE(keys_.Lookup(QVM_ITEM, "NEWCODE", p));
  CPromptScript prompts(IDOK);
  EXPECT_TRUE(ClickApply());
  EXPECT_EQ(0, prompts.GetCount());
  EXPECT_EQ("NEWCODE M002 I001 I002 P001", TableCodes());
  EXPECT_STREQ("名前", master_.m_item.GetAt(1)->ITEMNAME);
  EXPECT_EQ(0, memcmp(master_.m_item.GetAt(0)->ITEMCODE, "NEWCODE\0\0\0", 10)) << "the rest of the field is zeros";
  EXPECT_TRUE(keys_.Lookup(QVM_ITEM, "NEWCODE", p));
  EXPECT_FALSE(keys_.Lookup(QVM_ITEM, "M001", p));
  ASSERT_EQ(1u, recorder->hints.size());
  EXPECT_EQ(HINT_DATA_EDITED, recorder->hints[0].first);
  EXPECT_EQ(CQItemF::VIEW_KIND, recorder->hints[0].second);
  EXPECT_EQ(QV_FLAG_DATACHANGED, master_.GetControlBlock()->nFlags & QV_FLAG_DATACHANGED);
  EXPECT_EQ(1, *master_.m_item.m_pModified);
  EXPECT_FALSE(form->ApplyButton().IsWindowEnabled());
  EXPECT_STREQ("NEWCODE", grid->GetValueRowCol(1, 1)) << "the form shows what was written";
  EXPECT_TRUE(form->CheckInvariants());
}

// The close question answered Yes applies; a failing Apply keeps the form open.
TEST_F(FormApply, CloseQuestionYesAppliesAndAFailureKeepsTheForm) {
  CQHint h;
  h.kind = HINT_QUERY_CLOSE;
  h.target = form;
  Store(5, 1, "M001");  // a duplicate of row 1
  {
    CPromptScript prompts(IDOK);
    prompts.Answer(IDYES);
    doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &h);
    EXPECT_EQ(0, h.answer);
    ASSERT_EQ(2, prompts.GetCount());
    EXPECT_STREQ("キーが重複しています！（1 ﾚｺｰﾄﾞ）", prompts.GetText(1));
    EXPECT_EQ("M001 M002 I001 I002 P001", TableCodes());
  }
  Store(5, 1, "P009");
  CPromptScript prompts(IDOK);
  prompts.Answer(IDYES);
  h.answer = 0;
  doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &h);
  EXPECT_EQ(1, h.answer);
  EXPECT_EQ("M001 M002 I001 I002 P009", TableCodes());
}

// A commit request (hint 1005) whose Apply fails keeps the edits pending.
TEST_F(FormApply, FailedCommitKeepsTheEditsPending) {
  frame->SetWindowText("品目");
  Store(5, 1, "M001");
  CQHint h;
  h.kind = HINT_APPLY_EDITS;
  h.answer = 1;  // apply without asking
  CPromptScript prompts(IDOK);
  doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &h);
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_STREQ("キーが重複しています！（1 ﾚｺｰﾄﾞ）", prompts.GetText(0));
  EXPECT_TRUE(Model().IsModified());
  EXPECT_TRUE(form->ApplyButton().IsWindowEnabled());
  EXPECT_EQ("M001 M002 I001 I002 P001", TableCodes());
}

// A refused growth shows the growth's error text and leaves ITEM byte for byte as it was; the
// next Apply, with room to grow, writes every row.
TEST_F(FormApply, RefusedGrowthKeepsTheTable) {
  const int nCapacity = master_.m_item.GetCapacity();
  const std::string before = TableImage(master_.m_item);
  for (int i = grid->GetRowCount(); i <= nCapacity; ++i) {
    form->RunCommand(QVCMD_APPEND_RECORD);
    Store(grid->GetRowCount(), 1, ("N" + std::to_string(i)).c_str());
  }
  ASSERT_GT(Model().RowCount(), nCapacity);
  FailNextGrowth();
  {
    CPromptScript prompts(IDOK);
    EXPECT_FALSE(ClickApply());
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_STREQ("保存", prompts.GetRecord(0).strCaption);
    EXPECT_FALSE(prompts.GetText(0).IsEmpty()) << "the growth's error text";
  }
  EXPECT_EQ(before, TableImage(master_.m_item));
  EXPECT_EQ(nCapacity, master_.m_item.GetCapacity());
  EXPECT_EQ(0, master_.GetControlBlock()->nFlags & QV_FLAG_DATACHANGED);
  EXPECT_TRUE(Model().IsModified());
  QVResetMapFileApi();  // the disk has room again
  CPromptScript prompts(IDOK);
  EXPECT_TRUE(ClickApply());
  EXPECT_EQ(Model().RowCount(), master_.m_item.GetCount());
  EXPECT_EQ(Codes(), TableCodes());
}

// Esc during the check: the check fails, nothing is written and no message comes.
TEST_F(FormApply, EscDuringTheCheckWritesNothing) {
  Store(1, 3, "CHANGED");
  const std::string before = TableImage(master_.m_item);
  GXEnableLongOperation();
  CGXLongOperation::SetTickSource(FormApplyTicks);
  ::PostMessageA(grid->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);  // waits in the queue
  {
    CPromptScript prompts(IDYES);  // yes, cancel (when asked)
    EXPECT_FALSE(form->Apply());
    for (int i = 0; i < prompts.GetCount(); ++i)
      EXPECT_EQ(-1, prompts.GetText(i).Find("必須")) << (LPCSTR)prompts.GetText(i);
  }
  CGXLongOperation::SetTickSource(NULL);
  EXPECT_EQ(before, TableImage(master_.m_item));
  EXPECT_TRUE(recorder->hints.empty());
  EXPECT_TRUE(Model().IsModified());
}

// An empty grid passes and empties the table.
TEST_F(FormApply, EmptyGridEmptiesTheTable) {
  grid->SelectAllRows();
  form->RunCommand(QVCMD_REMOVE_RECORDS);
  ASSERT_EQ(0u, grid->GetRowCount());
  CPromptScript prompts(IDOK);
  EXPECT_TRUE(ClickApply());
  EXPECT_EQ(0, prompts.GetCount());
  EXPECT_EQ(0, master_.m_item.GetCount());
}

// The record commands as one table: insert before row 1 with defaults, append to a full copy
// grows it by one, two one-row selections remove the rows they named, and under a filter only
// the shown rows of a range go.
TEST_F(FormApply, RecordCommandsFollowTheSelection) {
  grid->SetCurrentCell(1, 1);
  form->RunCommand(QVCMD_INSERT_RECORD);
  EXPECT_EQ("_ M001 M002 I001 I002 P001", Codes());
  EXPECT_EQ(100, reinterpret_cast<const _item*>(Model().RecordOfRow(1))->ITEMPRIORITY);
  EXPECT_STREQ("Y", reinterpret_cast<const _item*>(Model().RecordOfRow(1))->STOCKFLAG);
  grid->SetCurrentCell(1, 1);
  form->RunCommand(QVCMD_REMOVE_RECORDS);
  EXPECT_EQ("M001 M002 I001 I002 P001", Codes());
  const int nCapacity = Model().Capacity();
  while (Model().RowCount() < Model().Capacity()) form->RunCommand(QVCMD_APPEND_RECORD);
  form->RunCommand(QVCMD_APPEND_RECORD);
  EXPECT_EQ(Model().RowCount(), Model().Capacity());
  EXPECT_EQ(std::max(nCapacity, 5) + 1, Model().Capacity()) << "a full copy grows by exactly one";
  while (grid->GetRowCount() > 5) {
    grid->SetCurrentCell(6, 1);
    form->RunCommand(QVCMD_REMOVE_RECORDS);
  }
  struct {
    std::vector<std::pair<DWORD, DWORD>> rows;  // selected row ranges in order
    DWORD hidden;                               // a row the filter hides (0: no filter)
    const char* left;
  } const cases[] = {
      {{{2, 2}, {5, 5}}, 0, "M001 I001 I002"},
      {{{2, 4}}, 3, "M001 I001 P001"},
      {{{2, 3}, {3, 4}}, 0, "M001 P001"},  // overlapping ranges remove each row once
  };
  for (const auto& c : cases) {
    grid->SetModified(FALSE);
    grid->SetCurrentCell(1, 1);
    grid->SetSelection(NULL);
    for (const auto& r : c.rows) grid->SelectRange(CGXRange().SetRows(r.first, r.second), TRUE);
    if (c.hidden != 0) {
      grid->HideRows(c.hidden, c.hidden, TRUE, NULL, GX_INVALIDATE, gxRollback);
      Model().SetFilterColumn(1);
    }
    form->RunCommand(QVCMD_REMOVE_RECORDS);
    EXPECT_EQ(c.left, Codes()) << c.left;
    EXPECT_TRUE(form->CheckInvariants());
    // Back to the five rows for the next case.
    if (c.hidden != 0) {
      grid->HideRows(1, grid->GetRowCount(), FALSE, NULL, GX_INVALIDATE, gxRollback);
      Model().SetFilterColumn(0);
    }
    CQHint h;
    h.kind = HINT_RELOAD;
    doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &h);
    ASSERT_EQ("M001 M002 I001 I002 P001", Codes());
  }
}

// The registry's TrimLeft: with 1 a leading blank does not make another key, with 0 it does
// and stays in the written text.
TEST_F(FormApply, TrimLeftSettingDecidesLeadingBlanks) {
  const char* const kKey = "Software\\BRENMOOR\\Quorvane\\7.1\\ODBC";
  CQvPrivateUserKey userKey;  // the ODBC key is shared with other tests' programs
  for (int nTrim : {1, 0}) {
    SCOPED_TRACE(nTrim);
    HKEY h = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &h, NULL));
    DWORD dw = static_cast<DWORD>(nTrim);
    RegSetValueExA(h, "TrimLeft", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), sizeof(dw));
    RegCloseKey(h);
    other->DestroyWindow();
    other = NULL;
    frame->DestroyWindow();
    ASSERT_NO_FATAL_FAILURE(OpenForm());
    EXPECT_EQ(nTrim == 1, form->Model().IsTrimLeft() != FALSE);
    Store(5, 1, " M001");
    CPromptScript prompts(IDOK);
    const BOOL bApplied = ClickApply();
    EXPECT_EQ(nTrim == 0, bApplied != FALSE);
    if (nTrim == 0) {
      EXPECT_STREQ(" M001", master_.m_item.GetAt(4)->ITEMCODE);
    }
  }
}

}  // namespace
