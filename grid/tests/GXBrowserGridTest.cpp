// The record browser over a fake source of 1,000,000 computed records, in a real window on
// the private display: counts with a known and an unknown record count, the edit and
// add-new cycle with its flushes, the index maps under structural changes, the keys, the
// immediate write of a single record, deleting, and the record commands and row marks.
// Printing follows the records the browser learns while it prints.
#include <afxext.h>

#include "GXEdit.h"
#include "GXFindReplace.h"
#include "GXTextControls.h"
#include "GXGridTestSupport.h"
#include "GXPrint.h"
#include "GXRenderSupport.h"
#include "GXRes.h"
#include "GXSortImp.h"
#include "QvFakeRecords.h"
#include "WinPump.h"

#include <memory>

namespace {

const DWORD kRecords = 1000000;

// Moving rows and columns in the cell data, as the move feature stores them.
class CStoreMove : public CGXAbstractGridMoveRowsColsImp {
public:
  BOOL MoveRows(CGXGridCore*, DWORD, DWORD, DWORD, UINT, int) override { return FALSE; }
  BOOL MoveCols(CGXGridCore*, DWORD, DWORD, DWORD, UINT, int) override { return FALSE; }
  BOOL StoreMoveRows(CGXGridCore* g, DWORD f, DWORD t, DWORD d, BOOL) override {
    return g->GetParam()->GetData()->StoreMoveRows(f, t, d);
  }
  BOOL StoreMoveCols(CGXGridCore* g, DWORD f, DWORD t, DWORD d, BOOL) override {
    return g->GetParam()->GetData()->StoreMoveCols(f, t, d);
  }
  void UpdateMoveRows(CGXGridCore*, DWORD, DWORD, DWORD, UINT, BOOL) override {}
  void UpdateMoveCols(CGXGridCore*, DWORD, DWORD, DWORD, UINT, BOOL) override {}
};

class BrowserTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    GXRegisterTextControls();
  }
  void TearDown() override {
    if (m_pGrid != NULL) {
      m_pGrid->DestroyWindow();
      m_pGrid.reset();
    }
    m_frame.DestroyWindow();
    GridCoreTest::TearDown();
  }
  CQvFakeBrowserWnd& Make(DWORD nRecords = kRecords, BOOL bKnown = TRUE) {
    m_source.reset(new CQvFakeRecordSource(nRecords, bKnown));
    m_frame.CreateEx(0, AfxRegisterWndClass(0), "browser host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 400, NULL, NULL);
    m_pGrid.reset(new CQvFakeBrowserWnd(m_source.get()));
    EXPECT_TRUE(m_pGrid->CreateOn(&m_frame, CRect(0, 0, 620, 380)));
    m_pGrid->ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_EDIT), gxOverride, 0);
    ::SetForegroundWindow(m_frame.m_hWnd);
    ::SetFocus(m_pGrid->m_hWnd);
    Pump();
    return *m_pGrid;
  }
  void Pump() {
    PumpUntilOnlyTimersWait();
  }
  // Posts to the window with the focus (the grid or its in-place edit), as the keyboard does.
  void Post(UINT msg, WPARAM w, LPARAM l = 1) {
    HWND h = ::GetFocus();
    ::PostMessageA(h != NULL ? h : m_pGrid->m_hWnd, msg, w, l);
    Pump();
  }
  void Type(const char* psz) {
    for (; *psz; ++psz) Post(WM_CHAR, (BYTE)*psz);
  }
  CGXBrowseParam* Param() { return m_pGrid->GetBrowseParam(); }
  // Types a change into a cell the way a stored control edit arrives.
  BOOL Change(DWORD r, DWORD c, LPCSTR psz) { return m_pGrid->SetValueRange(CGXRange(r, c, r, c), psz); }
  CString Shown(DWORD r, DWORD c) { return m_pGrid->GetValueRowCol(r, c); }
  void Key(UINT vk, BOOL bShift = FALSE) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = bShift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    Post(WM_KEYDOWN, vk);
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
  }

  CWnd m_frame;
  std::unique_ptr<CQvFakeRecordSource> m_source;
  std::unique_ptr<CQvFakeBrowserWnd> m_pGrid;
};

TEST_F(BrowserTest, CountsWithKnownAndUnknownRecordCount) {
  CQvFakeBrowserWnd& g = Make(kRecords, TRUE);
  // Known: the records (rows 1..N below the column header) and the append row after them.
  EXPECT_EQ(kRecords + 1, g.GetRowCount());
  EXPECT_EQ(kRecords + 1, g.GetAppendRow());
  EXPECT_STREQ("R0000000", Shown(1, 1));
  EXPECT_STREQ("R0999999", Shown(kRecords, 1));
  EXPECT_TRUE(g.IsRecordRow(kRecords));
  EXPECT_FALSE(g.IsRecordRow(kRecords + 1));
  EXPECT_EQ(0, g.GetParam()->GetData()->GetRowCount()) << "nothing is stored per record";
  EXPECT_EQ(0, Param()->m_awRowIndex.GetSize()) << "the row index map stays empty (identity)";

  g.DestroyWindow();
  m_frame.DestroyWindow();
  CQvFakeBrowserWnd& u = Make(kRecords, FALSE);
  EXPECT_EQ((DWORD)0xFFFFFFFF, u.GetAppendRow());
  const DWORD nStart = u.GetRowCount();
  EXPECT_LT(nStart, 1000u);
  u.SetCurrentCell(nStart - 1, 1, GX_UPDATENOW);
  EXPECT_GT(u.GetRowCount(), nStart) << "the row count grows with the highest known record";
  EXPECT_EQ(Param()->m_nHighestKnown + 1 + 1, u.GetRowCount());  // the known records and the append row
  u.SetCurrentCell(500000, 1, GX_UPDATENOW);
  EXPECT_GE(u.GetRowCount(), 500001u);
  EXPECT_STREQ("R0499999", Shown(500000, 1));
}

TEST_F(BrowserTest, AppendRowAddsARecordAndCancelRemovesIt) {
  CQvFakeBrowserWnd& g = Make(1000, TRUE);
  const DWORD nAppend = g.GetAppendRow();
  ASSERT_EQ(1001u, nAppend);
  ASSERT_TRUE(Change(nAppend, 1, "NEW"));
  EXPECT_EQ(gxBrowseAddNew, g.GetEditMode());
  EXPECT_EQ(nAppend + 1, g.GetRowCount()) << "one more row below the new record";
  EXPECT_STREQ("NEW", Shown(nAppend, 1));
  g.CancelRecord();
  EXPECT_EQ(gxBrowseNoMode, g.GetEditMode());
  EXPECT_EQ(nAppend, g.GetRowCount());
  EXPECT_EQ(1000u, m_source->GetRecords());

  // Escape on a new record whose edit is not yet stored and with an empty undo list.
  g.GetParam()->EmptyUndoList();
  g.SetCurrentCell(nAppend, 2, GX_UPDATENOW);
  g.AddNew();
  ASSERT_EQ(gxBrowseAddNew, g.GetEditMode());
  ASSERT_TRUE(g.GetParam()->GetUndoList().IsEmpty());
  Key(VK_ESCAPE);
  EXPECT_EQ(gxBrowseNoMode, g.GetEditMode());
  EXPECT_EQ(nAppend, g.GetRowCount());

  // Updating appends the record to the source.
  ASSERT_TRUE(Change(nAppend, 1, "KEEP"));
  CString sError;
  ASSERT_TRUE(g.Update(&sError)) << (LPCSTR)sError;
  EXPECT_EQ(1001u, m_source->GetRecords());
  EXPECT_EQ("KEEP", m_source->GetField(1000, 0));
  EXPECT_EQ(1002u, g.GetAppendRow());
}

TEST_F(BrowserTest, TypingOnTheAppendRowAndInARecord) {
  CQvFakeBrowserWnd& g = Make(1000, TRUE);
  const DWORD nAppend = g.GetAppendRow();
  g.SetCurrentCell(nAppend, 1, GX_UPDATENOW);
  Type("ab");
  EXPECT_EQ(gxBrowseAddNew, g.GetEditMode()) << "the first change on the append row adds a record";
  EXPECT_EQ(nAppend + 1, g.GetRowCount());
  Key(VK_ESCAPE);
  EXPECT_EQ(gxBrowseNoMode, g.GetEditMode()) << "Escape with nothing stored cancels the new record";
  EXPECT_EQ(nAppend, g.GetRowCount());
  EXPECT_EQ(1000u, m_source->GetRecords());

  // Typed into a record and left by moving down: the record is written once.
  g.SetCurrentCell(10, 2, GX_UPDATENOW);
  Type("xyz");
  EXPECT_EQ(gxBrowseEdit, g.GetEditMode());
  Key(VK_DOWN);
  EXPECT_EQ(gxBrowseNoMode, g.GetEditMode());
  EXPECT_EQ(1, m_source->m_nFlushes);
  EXPECT_EQ((std::vector<int>{1}), m_source->m_lastFlushed);
  EXPECT_EQ("xyz", m_source->GetField(9, 1));
  EXPECT_STREQ("xyz", Shown(10, 2));
}

TEST_F(BrowserTest, UpdateFlushesOnlyChangedFields) {
  CQvFakeBrowserWnd& g = Make();
  CString sError;
  EXPECT_FALSE(g.Update(&sError));
  EXPECT_STREQ("Error: must enter Edit or AddNew mode before updating.", sError);

  ASSERT_TRUE(Change(42, 3, "777"));
  ASSERT_TRUE(Change(42, 6, "Z"));
  EXPECT_EQ(gxBrowseEdit, g.GetEditMode());
  EXPECT_EQ(0, m_source->m_nFlushes) << "nothing is written before the update";
  ASSERT_TRUE(g.Update(&sError));
  EXPECT_EQ((std::vector<int>{2, 5}), m_source->m_lastFlushed);
  EXPECT_EQ("777", m_source->GetField(41, 2));
  EXPECT_STREQ("777", Shown(42, 3));
  EXPECT_TRUE(g.m_bRecordUpdated);

  // An update without a changed field leaves the mode without flushing.
  g.Edit(43);
  ASSERT_EQ(gxBrowseEdit, g.GetEditMode());
  const int nCalls = g.m_nFlushRecordCalls;
  ASSERT_TRUE(g.Update(&sError));
  EXPECT_EQ(gxBrowseNoMode, g.GetEditMode());
  EXPECT_EQ(nCalls, g.m_nFlushRecordCalls);

  // A binary field shows "Binary" while its record is in edit.
  g.Edit(44);
  Param()->m_aPending[CQvFakeRecordSource::kBinaryField].bChanged = TRUE;
  Param()->m_aPending[CQvFakeRecordSource::kBinaryField].pBinary = new CObArray;
  Param()->m_aPending[CQvFakeRecordSource::kBinaryField].bOwned = TRUE;
  EXPECT_STREQ("Binary", Shown(44, 10));
  EXPECT_STRNE("Binary", Shown(45, 10));
  ASSERT_TRUE(g.Update(&sError));
  EXPECT_EQ((std::vector<int>{9}), m_source->m_lastFlushed);
}

TEST_F(BrowserTest, IndexMapsKeepEachDisplayRowOnItsRecord) {
  CQvFakeBrowserWnd& g = Make();
  EXPECT_FALSE(g.StoreMoveRows(3, 4, 9)) << "without the move feature nothing moves";
  EXPECT_EQ(0, Param()->m_awRowIndex.GetSize());
  g.EnableFeature(gxFeatureMoveRowsCols, new CStoreMove);
  // Moving display rows 3..4 to row 9: the rows between move up, the block lands at 9..10.
  ASSERT_TRUE(g.StoreMoveRows(3, 4, 9));
  EXPECT_STREQ("R0000004", Shown(3, 1));
  EXPECT_STREQ("R0000002", Shown(9, 1));
  EXPECT_STREQ("R0000003", Shown(10, 1));
  EXPECT_STREQ("R0000010", Shown(11, 1));

  // Inserting two rows at row 5 points them behind the records; the rows below keep theirs.
  const CString sBefore5 = Shown(5, 1), sBefore6 = Shown(6, 1);
  ASSERT_TRUE(g.StoreInsertRows(5, 2));
  EXPECT_GT(g.GetRowIndex(5), kRecords + 1);
  EXPECT_STREQ(sBefore5, Shown(7, 1));
  EXPECT_STREQ(sBefore6, Shown(8, 1));

  // Removing them again brings the rows back.
  ASSERT_TRUE(g.StoreRemoveRows(5, 6));
  EXPECT_STREQ(sBefore5, Shown(5, 1));
  EXPECT_STREQ("R0000002", Shown(9, 1));

  // A sort order over rows 1..5 (offsets of the rows whose data comes first) is translated
  // through the map: each row shows the record of the row it names.
  CString before[5];
  for (int i = 0; i < 5; ++i) before[i] = Shown(1 + i, 1);
  CDWordArray order;
  for (DWORD o : {4u, 2u, 0u, 3u, 1u}) order.Add(o);
  ASSERT_TRUE(g.StoreMoveDataRows(CGXRange().SetRows(1, 5), order));
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(before[order[i]], Shown(1 + i, 1)) << "row " << 1 + i;
  EXPECT_STREQ("R0999999", Shown(kRecords, 1)) << "rows outside the range keep their records";
  CDWordArray bad;
  bad.Add(0);
  bad.Add(0);
  EXPECT_FALSE(g.StoreMoveDataRows(CGXRange().SetRows(1, 2), bad)) << "an order that is no permutation";
  EXPECT_LE(Param()->m_awRowIndex.GetSize(), (INT_PTR)kRecords + 4);

  // Columns the same way: an inserted column points behind the fields, the fields move right
  // with their display columns, and the pending array follows the column count.
  const CString sCol2 = Shown(1, 2);
  ASSERT_TRUE(g.StoreInsertCols(2, 1));
  EXPECT_STREQ(sCol2, Shown(1, 3));
  EXPECT_GE(g.GetFieldIndex(2), CQvFakeRecordSource::kFields);
  EXPECT_EQ((size_t)g.GetColCount() + 1, Param()->m_aPending.size());
  ASSERT_TRUE(g.StoreRemoveCols(2, 2));
  EXPECT_STREQ(sCol2, Shown(1, 2));
}

// Double clicks on a column header, posted to the window: the records sort by that field
// through the sort feature, ascending and then descending, each row keeping its record; undo
// brings the records back into their order.
TEST_F(BrowserTest, HeaderDoubleClickSortsTheRecords) {
  GXRegisterSort();
  CQvFakeBrowserWnd& g = Make(60);
  ASSERT_NE(g.GetFeature(gxFeatureSort), nullptr);
  g.GetParam()->m_bSortRowsOnDblClk = TRUE;
  g.GetParam()->EmptyUndoList();
  const CRect rc = g.CalcRectFromRowCol(0, 3);
  auto dblClick = [&] {
    const LPARAM at = MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
    ::PostMessageA(g.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(g.m_hWnd, WM_LBUTTONUP, 0, at);
    ::PostMessageA(g.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::PostMessageA(g.m_hWnd, WM_LBUTTONUP, 0, at);
    Pump();
  };
  auto sortedBy3 = [&](int nDir) {
    for (DWORD r = 2; r <= 60; ++r) {
      const int a = atoi(Shown(r - 1, 3)), b = atoi(Shown(r, 3));
      if (nDir * (b - a) < 0) return FALSE;
    }
    return TRUE;
  };
  auto recordsIntact = [&] {
    for (DWORD r = 1; r <= 60; ++r) {
      const DWORD n = (DWORD)atoi((LPCSTR)Shown(r, 1) + 1);
      if (Shown(r, 3) != CQvFakeRecordSource::ComputedField(n, 2).c_str()) return FALSE;
    }
    return TRUE;
  };
  ASSERT_FALSE(sortedBy3(1));
  dblClick();
  EXPECT_TRUE(sortedBy3(1));
  EXPECT_TRUE(recordsIntact());
  dblClick();
  EXPECT_TRUE(sortedBy3(-1));
  EXPECT_TRUE(recordsIntact());
  ASSERT_TRUE(g.Undo());
  ASSERT_TRUE(g.Undo());
  for (DWORD r = 1; r <= 60; ++r) EXPECT_EQ(g.GetRowIndex(r), r) << r;
}

TEST_F(BrowserTest, ClipboardAndClearingFollowTheControlRules) {
  CQvFakeBrowserWnd& g = Make(100, TRUE);
  g.SetCurrentCell(4, 2, GX_UPDATENOW);
  EXPECT_TRUE(g.CanCut()) << "nothing selected: the current cell's control answers";
  g.GetParam()->m_SelRects.AddTail(CGXRange(4, 2, 5, 3));
  EXPECT_FALSE(g.CanCut()) << "a selected range is no work for the control";
  EXPECT_FALSE(g.CanPaste());
  EXPECT_FALSE(g.Paste());
  g.GetParam()->m_SelRects.DeleteAll();
  g.SetReadOnly(TRUE);
  EXPECT_FALSE(g.CanPaste());
  EXPECT_FALSE(g.CanCut());
  g.SetReadOnly(FALSE);

  CGXRangeList list;
  list.AddTail(CGXRange(4, 2, 4, 3));
  EXPECT_FALSE(g.ClearCellsInList(list, TRUE)) << "whole styles of record cells are kept";
  EXPECT_FALSE(g.GetParam()->m_bLockUpdate) << "the update lock gets its old value back";
}

TEST_F(BrowserTest, TabWrapsAroundTheTable) {
  CQvFakeBrowserWnd& g = Make(50, TRUE);
  Param()->m_bAllowAppend = FALSE;
  const DWORD nLastRow = g.GetRowCount(), nLastCol = g.GetColCount();
  ASSERT_EQ(50u, nLastRow);
  g.SetCurrentCell(nLastRow, nLastCol, GX_UPDATENOW);
  Key(VK_TAB);
  DWORD r, c;
  ASSERT_TRUE(g.GetCurrentCell(r, c));
  EXPECT_EQ(1u, r);
  EXPECT_EQ(1u, c);
  Key(VK_TAB, TRUE);
  ASSERT_TRUE(g.GetCurrentCell(r, c));
  EXPECT_EQ(nLastRow, r);
  EXPECT_EQ(nLastCol, c);
  Key(VK_TAB, TRUE);
  ASSERT_TRUE(g.GetCurrentCell(r, c));
  EXPECT_EQ(nLastRow, r);
  EXPECT_EQ(nLastCol - 1, c);
  g.SetCurrentCell(7, nLastCol, GX_UPDATENOW);
  Key(VK_TAB);
  ASSERT_TRUE(g.GetCurrentCell(r, c));
  EXPECT_EQ(8u, r);
  EXPECT_EQ(1u, c);
}

TEST_F(BrowserTest, DeleteWithTheAppendRowSelectedDeletesNothing) {
  CQvFakeBrowserWnd& g = Make(100, TRUE);
  const DWORD nRows = g.GetRowCount();
  g.GetParam()->m_SelRects.AddTail(CGXRange().SetRows(98, g.GetAppendRow()));
  Key(VK_DELETE);
  EXPECT_EQ(nRows, g.GetRowCount());
  EXPECT_EQ(0, Param()->m_awRowIndex.GetSize());

  // Without the append row the selected records go, and the undo history with them.
  g.GetParam()->m_SelRects.DeleteAll();
  Change(3, 1, "x");
  g.Update(NULL);
  g.GetParam()->m_SelRects.AddTail(CGXRange().SetRows(2, 3));
  const CString sRow4 = Shown(4, 1);
  g.DeleteRecords();
  EXPECT_STREQ(sRow4, Shown(2, 1));
  EXPECT_TRUE(g.GetParam()->GetUndoList().IsEmpty());
}

TEST_F(BrowserTest, RecordCellsRefuseStoredStylesOutsideAMode) {
  CQvFakeBrowserWnd& g = Make(100, TRUE);
  CGXStyle style;
  style.SetValue("x");
  EXPECT_FALSE(g.StoreStyleRowCol(5, 2, &style, gxOverride, 0));
  EXPECT_TRUE(g.StoreStyleRowCol(0, 2, &style, gxOverride, 0)) << "header cells go to the cell data";
  Param()->m_bRecordCellsWritable = TRUE;
  EXPECT_TRUE(g.StoreStyleRowCol(5, 2, &style, gxOverride, 0));
  // The spare feature B7 is refused while record cells are not writable.
  Param()->m_bRecordCellsWritable = FALSE;
  EXPECT_FALSE(g.SpareFeatureB7(0, 0, 0, 0));
}

TEST_F(BrowserTest, SingleRecordIsWrittenAtOnceAndAFailedWriteIsTakenBack) {
  CQvFakeBrowserWnd& g = Make(1, TRUE);
  Param()->m_bAllowAppend = FALSE;
  ASSERT_TRUE(Change(1, 2, "first"));
  EXPECT_EQ(gxBrowseNoMode, g.GetEditMode()) << "written at once";
  EXPECT_EQ("first", m_source->GetField(0, 1));

  g.SetCurrentCell(1, 3, GX_UPDATENOW);
  const INT_PTR nUndo = g.GetParam()->GetUndoList().GetCount();
  m_source->m_bFailNextFlush = TRUE;
  EXPECT_FALSE(Change(1, 3, "second"));
  EXPECT_STREQ(m_source->m_sFailText.c_str(), g.GetWarningText());
  EXPECT_EQ(nUndo, g.GetParam()->GetUndoList().GetCount()) << "the failed change is not undoable";
  CGXControl* pControl = g.GetControl(1, 3);
  ASSERT_NE(nullptr, pControl);
  CString sText;
  pControl->GetCurrentText(sText);
  EXPECT_STREQ("second", sText) << "the text goes back into the cell's control";
  EXPECT_NE("second", m_source->GetField(0, 2));
  EXPECT_FALSE(g.IsFieldChanged(2));
}

TEST_F(BrowserTest, UndoingTheOnlyChangeCancelsTheRecord) {
  CQvFakeBrowserWnd& g = Make(100, TRUE);
  ASSERT_TRUE(g.GetFeature(gxFeatureUndo) != NULL);
  g.GetParam()->EmptyUndoList();
  const CString sOld = Shown(7, 2);
  ASSERT_TRUE(Change(7, 2, "changed"));
  ASSERT_EQ(gxBrowseEdit, g.GetEditMode());
  ASSERT_FALSE(g.GetParam()->GetUndoList().IsEmpty());
  ASSERT_TRUE(g.Undo());
  EXPECT_FALSE(g.IsRecordDirty());
  EXPECT_EQ(gxBrowseNoMode, g.GetEditMode());
  EXPECT_STREQ(sOld, Shown(7, 2));
  EXPECT_EQ(0, m_source->m_nFlushes);
}

TEST_F(BrowserTest, RecordCommandsAndRowHeaderMarks) {
  CQvFakeBrowserWnd& g = Make(kRecords, TRUE);
  g.SetCurrentCell(1, 1, GX_UPDATENOW);
  EXPECT_FALSE(g.IsRecordCommandEnabled(ID_RECORD_FIRST));
  EXPECT_FALSE(g.IsRecordCommandEnabled(ID_RECORD_PREV));
  EXPECT_TRUE(g.IsRecordCommandEnabled(ID_RECORD_NEXT));
  ::SendMessageA(g.m_hWnd, WM_COMMAND, ID_RECORD_LAST, 0);
  DWORD r, c;
  ASSERT_TRUE(g.GetCurrentCell(r, c));
  EXPECT_EQ(g.GetRowCount(), r);
  EXPECT_FALSE(g.IsRecordCommandEnabled(ID_RECORD_NEXT));
  EXPECT_FALSE(g.IsRecordCommandEnabled(ID_RECORD_LAST));
  EXPECT_TRUE(g.IsRecordCommandEnabled(ID_RECORD_FIRST));
  ::SendMessageA(g.m_hWnd, WM_COMMAND, ID_RECORD_FIRST, 0);
  ASSERT_TRUE(g.GetCurrentCell(r, c));
  EXPECT_EQ(1u, r);

  // The update handlers as a menu or toolbar asks them; a browser without its parameter
  // object disables all four.
  class CEnableUI : public CCmdUI {
  public:
    void Enable(BOOL b) override { m_bEnabled = b; }
    BOOL m_bEnabled = -1;
  } ui;
  ui.m_nID = ID_RECORD_PREV;
  ASSERT_TRUE(static_cast<CCmdTarget&>(g).OnCmdMsg(ID_RECORD_PREV, CN_UPDATE_COMMAND_UI, &ui, NULL));
  EXPECT_FALSE(ui.m_bEnabled);
  ui.m_nID = ID_RECORD_NEXT;
  ASSERT_TRUE(static_cast<CCmdTarget&>(g).OnCmdMsg(ID_RECORD_NEXT, CN_UPDATE_COMMAND_UI, &ui, NULL));
  EXPECT_TRUE(ui.m_bEnabled);
  CGXBrowserWnd bare;
  ui.m_bEnabled = -1;
  ASSERT_TRUE(static_cast<CCmdTarget&>(bare).OnCmdMsg(ID_RECORD_NEXT, CN_UPDATE_COMMAND_UI, &ui, NULL));
  EXPECT_FALSE(ui.m_bEnabled);

  CGXBrowseGridArrowRowHeader* pHeader =
      dynamic_cast<CGXBrowseGridArrowRowHeader*>(g.GetRegisteredControl(GX_IDS_CTRL_ROWHEADER));
  ASSERT_NE(nullptr, pHeader);
  ASSERT_NE(nullptr, pHeader->m_bmEdit.GetSafeHandle()) << "bitmap 20020";
  ASSERT_NE(nullptr, pHeader->m_bmAppend.GetSafeHandle()) << "bitmap 20021";
  ASSERT_NE(nullptr, pHeader->m_bmCurrent.GetSafeHandle()) << "bitmap 20022";
  g.SetCurrentCell(3, 1, GX_UPDATENOW);
  EXPECT_EQ(3, pHeader->GetMark(3));
  EXPECT_EQ(0, pHeader->GetMark(4));
  EXPECT_EQ(2, pHeader->GetMark(g.GetAppendRow()));
  Change(3, 1, "x");
  EXPECT_EQ(1, pHeader->GetMark(3));
}

TEST_F(BrowserTest, RowHeaderMarksGolden) {
  CQvFakeBrowserWnd& g = Make(3, TRUE);
  g.SetCurrentCell(2, 1, GX_UPDATENOW);
  Change(2, 1, "edited");
  ::UpdateWindow(g.m_hWnd);
  // The row header column (edit mark on row 2, append mark on row 4) and the first column.
  const CRect rc = g.CalcRectFromRowCol(0, 0, 4, 1);
  CRenderCanvas canvas(rc.right, rc.bottom);
  g.OnGridDraw(canvas.DC());
  EXPECT_TRUE(QvMatchesGolden(canvas.Image(), QvWindowsPath(QV_GRID_TEST_DATA "/golden/browser_row_marks.bmp"), 8, 6));
  // Written back, the row keeps the current-record mark.
  ASSERT_TRUE(g.Update(NULL));
  canvas.Fill(RGB(255, 255, 255));
  g.OnGridDraw(canvas.DC());
  EXPECT_TRUE(QvMatchesGolden(canvas.Image(), QvWindowsPath(QV_GRID_TEST_DATA "/golden/browser_row_current.bmp"), 8, 6));
}

}  // namespace

namespace {

// Printing a browser whose record count is unknown: each page asks for the rows it could
// reach, and the records the browser learns on the way are added page by page, so the
// pages end with the last record as when every record is counted first (print-count mode 1).
TEST_F(BrowserTest, PrintingAddsThePagesOfRecordsLearntOnTheWay) {
  struct Run {
    std::vector<DWORD> firstRows;
    UINT nFirstMax = 0, nPages = 0;
    DWORD nLastRow = 0;
  };
  auto print = [&](int nCountMode) {
    Run run;
    GXRegisterPrinting();
    CQvFakeBrowserWnd& g = Make(1000, FALSE);
    g.EnablePrinting();
    g.m_nPrintCountMode = nCountMode;
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CPrintInfo info;
    g.OnGridBeginPrinting(&dc, &info);
    run.nFirstMax = info.GetMaxPage();
    for (UINT p = 1; p <= info.GetMaxPage() && info.m_bContinuePrinting && p < 1000; ++p) {
      info.m_nCurPage = p;
      g.OnGridPrint(&dc, &info);
      run.firstRows.push_back(g.m_nPrintTopRow);
      run.nPages = p;
    }
    run.nLastRow = g.GetRowCount();
    g.OnGridEndPrinting(&dc, &info);
    EXPECT_FALSE(info.m_bContinuePrinting) << "mode " << nCountMode;
    TearDown();
    SetUp();
    return run;
  };
  const Run learnt = print(0), counted = print(1);
  EXPECT_LT(learnt.nFirstMax, counted.nFirstMax);  // printing began with the first block only
  EXPECT_EQ(counted.nFirstMax, counted.nPages);
  EXPECT_EQ(learnt.nPages, counted.nPages);
  EXPECT_EQ(learnt.firstRows, counted.firstRows);
  EXPECT_EQ(learnt.nLastRow, counted.nLastRow);
  EXPECT_GE(learnt.nLastRow, 1000u);
}

}  // namespace

namespace {
// Notes the texts the grid reports as not found.
class CNotFoundBrowserWnd : public CQvFakeBrowserWnd {
public:
  using CQvFakeBrowserWnd::CQvFakeBrowserWnd;
  void OnTextNotFound(LPCSTR pszFind) override { m_notFound.push_back(pszFind); }
  std::vector<CString> m_notFound;
};
}  // namespace

// A replace-all over the records tells the grid's not-found handler when it found nothing
// (with the text searched for), and only then.
TEST_F(BrowserTest, ReplaceAllThatFindsNothingGoesToTheNotFoundHandler) {
  GXRegisterFindReplace();
  m_source.reset(new CQvFakeRecordSource(20, TRUE));
  m_frame.CreateEx(0, AfxRegisterWndClass(0), "browser host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 400, NULL, NULL);
  CNotFoundBrowserWnd* pGrid = new CNotFoundBrowserWnd(m_source.get());
  m_pGrid.reset(pGrid);
  ASSERT_TRUE(pGrid->CreateOn(&m_frame, CRect(0, 0, 620, 380)));
  pGrid->EnableFindReplace();
  ASSERT_NE(pGrid->GetFeature(gxFeatureFindReplace), nullptr);
  pGrid->ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_EDIT), gxOverride, 0);
  pGrid->SetCurrentCell(1, 1);
  Pump();
  EXPECT_FALSE(pGrid->ReplaceAllText("no such text", "x", FALSE));
  ASSERT_EQ(pGrid->m_notFound.size(), 1u);
  EXPECT_STREQ(pGrid->m_notFound[0], "no such text");
  const CString sShown = Shown(2, 2);
  ASSERT_FALSE(sShown.IsEmpty());
  pGrid->SetCurrentCell(1, 1);
  EXPECT_TRUE(pGrid->ReplaceAllText(sShown, sShown, TRUE));
  EXPECT_EQ(pGrid->m_notFound.size(), 1u);
}

// A browser window of the registered class gets an object of its own, deleted with the
// window; a browser the program made stays the program's.
TEST_F(BrowserTest, ABrowserWindowMadeByItsClassDeletesItselfWithItsWindow) {
  CGXBrowserWnd::EnableClass();
  CGXBrowserWnd::EnableClass();  // once is enough
  CQvFakeBrowserWnd& grid = Make(20);
  const size_t nBefore = CGXBrowserWnd::GetAutoWindowCount();
  HWND hWnd = ::CreateWindowExA(0, "CGXBrowserWnd", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, m_frame.m_hWnd,
                                (HMENU)7, AfxGetInstanceHandle(), NULL);
  ASSERT_NE(hWnd, (HWND)NULL);
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  ASSERT_NE(pWnd, nullptr);
  ASSERT_TRUE(pWnd->IsKindOf(RUNTIME_CLASS(CGXBrowserWnd)));
  EXPECT_TRUE(static_cast<CGXBrowserWnd*>(pWnd)->IsAutoDelete());
  EXPECT_EQ(CGXBrowserWnd::GetAutoWindowCount(), nBefore + 1);
  ::DestroyWindow(hWnd);
  EXPECT_EQ(CGXBrowserWnd::GetAutoWindowCount(), nBefore);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  // The program's own browser: not among them, and its object outlives its window.
  EXPECT_FALSE(grid.IsAutoDelete());
  grid.DestroyWindow();
  EXPECT_EQ(CGXBrowserWnd::GetAutoWindowCount(), nBefore);
  EXPECT_FALSE(grid.IsAutoDelete());
}
