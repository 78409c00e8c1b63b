// Cell copy and move in the data object, the grid's direct copy and move with undo, the
// clipboard's text and cell forms, cut, copy, paste and clear (in a grid window by keys as
// well), and the freeze commands.
#include <afxext.h>

#include <stdio.h>

#include <functional>
#include <string>

#include "GXCellsCopyMove.h"
#include "GXFreezeMenuHelper.h"
#include "GXGridClipboard.h"
#include "GXGridTestSupport.h"
#include "GXGridWnd.h"
#include "GXHeader.h"
#include "GXRes.h"
#include "GXUserSelectRange.h"
#include "WinPump.h"

namespace gxclip {

// Shared by both test classes below, so the windowless tests and the window tests run with the
// same features.
void RegisterAll() {
  GXRegisterUserSelectRange();
  GXRegisterDrawnControls();
  GXRegisterGridClipboard();
  GXRegisterCellsCopyMove();
  GXRegisterFreezeMenuHelper();
}

class ClipboardTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    RegisterAll();
    GXCreateDataCopyMoveCellsImp();
    GXCreateSortMoveDataImp();
  }
  CTestGrid& Grid(DWORD nRows = 20, DWORD nCols = 10) {
    // Replaces and destroys the grid of an earlier call, so a reference or data pointer taken from
    // that one must not be used afterwards.
    m_grid.reset(new CTestGrid);
    m_grid->Init(nRows, nCols);
    m_grid->ChangeStandardStyle(CGXStyle().SetControl(GX_IDS_CTRL_STATIC), gxOverride, 0);
    return *m_grid;
  }
  void Set(DWORD r, DWORD c, LPCSTR s) { m_grid->SetValueRange(CGXRange(r, c, r, c), s, gxOverride, 0, 0); }
  std::string Val(DWORD r, DWORD c) { return (LPCSTR)m_grid->GetValueRowCol(r, c); }
  // Values of a column block as "a,b,c".
  std::string Col(DWORD c, DWORD r1, DWORD r2) {
    // Commas stand between the values, so empty cells show as well: \",\" means two empty cells
    // and \"a,b,c,\" means four cells with the last one empty.
    std::string s;
    for (DWORD r = r1; r <= r2; ++r) s += (r > r1 ? "," : "") + Val(r, c);
    return s;
  }
  // Appends without clearing, so a second call makes a multi-area selection. A test that wants to
  // move the selection calls DeleteAll first.
  void Select(const CGXRange& r) { m_grid->GetParam()->m_SelRects.AddTail(r); }
  static std::string ClipText() {
    std::string s;
    // The two marker texts tell a clipboard that could not be opened, or one without text, from a
    // copied empty string.
    if (!::OpenClipboard(NULL)) return "<busy>";
    if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
      // The text is copied while the block is locked. The handle belongs to the clipboard, so it
      // is unlocked but not freed.
      s = static_cast<const char*>(::GlobalLock(h));
      ::GlobalUnlock(h);
    } else {
      s = "<none>";
    }
    ::CloseClipboard();
    return s;
  }
  static void PutClipText(const std::string& s) {
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    // SetClipboardData needs a movable block, and CF_TEXT needs the final null, hence the extra
    // byte. Once the call succeeds the system owns the block, so it is not freed here.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
    memcpy(::GlobalLock(h), s.c_str(), s.size() + 1);
    ::GlobalUnlock(h);
    ::SetClipboardData(CF_TEXT, h);
    ::CloseClipboard();
  }
  std::unique_ptr<CTestGrid> m_grid;
};

// ---------------------------------------------------------------------------------------
// The data object

TEST_F(ClipboardTest, OverlappingCopyReadsTheSourceFirstAndACopyOntoItselfChangesNothing) {
  Grid();
  Set(1, 1, "a");
  Set(2, 1, "b");
  Set(3, 1, "c");
  CGXData* pData = m_grid->GetParam()->GetData();
  // Rows 1 to 3 go to rows 2 to 4. A plain top-down copy would read cells it had just overwritten
  // and give \"a,a,a,a\"; the result \"a,a,b,c\" shows that the source was read first.
  ASSERT_TRUE(pData->StoreCopyCells(CGXRange(1, 1, 3, 1), 2, 1));
  EXPECT_EQ("a,a,b,c", Col(1, 1, 4));
  ASSERT_TRUE(pData->StoreCopyCells(CGXRange(1, 1, 4, 1), 1, 1));
  EXPECT_EQ("a,a,b,c", Col(1, 1, 4));
  // Rows 2 to 4 hold a, b, c and move up by one. Row 4 is outside the destination, so it keeps its
  // \"c\".
  ASSERT_TRUE(pData->StoreCopyCells(CGXRange(2, 1, 4, 1), 1, 1));  // upwards
  EXPECT_EQ("a,b,c,c", Col(1, 1, 4));
}

TEST_F(ClipboardTest, CopyingMissingSourceRowsClearsTheDestination) {
  Grid();
  Set(2, 3, "x");
  Set(3, 3, "y");
  // Rows 15 and 16 exist in the grid but were never filled. Copying them still overwrites, so
  // \"x\" and \"y\" become empty.
  ASSERT_TRUE(m_grid->GetParam()->GetData()->StoreCopyCells(CGXRange(15, 3, 16, 3), 2, 3));
  EXPECT_EQ(",", Col(3, 2, 3));
}

TEST_F(ClipboardTest, MoveWithUndoInfoAndMovingBackRestoresTheOverwrittenCells) {
  Grid();
  Set(1, 1, "a1");
  Set(2, 1, "a2");
  Set(1, 2, "b1");
  Set(2, 2, "b2");
  CGXData* pData = m_grid->GetParam()->GetData();
  CObject* pInfo = NULL;
  // The last argument asks for undo information, which comes back in pInfo and holds what the move
  // overwrote: b1 and b2.
  ASSERT_TRUE(pData->StoreMoveCells(CGXRange(1, 1, 2, 1), 1, 2, pInfo, TRUE));
  EXPECT_EQ(",", Col(1, 1, 2));
  EXPECT_EQ("a1,a2", Col(2, 1, 2));
  ASSERT_NE(nullptr, dynamic_cast<CGXDataUndoMoveCellsInfo*>(pInfo));
  CObject* pBack = pInfo;
  // The information from the first move goes in here, so the cells move back to column 1 and
  // column 2 gets b1 and b2 again. pInfo and pBack started as the same object, so only pBack is
  // used from here on.
  ASSERT_TRUE(pData->StoreMoveCells(CGXRange(1, 2, 2, 2), 1, 1, pBack, FALSE));
  EXPECT_EQ("a1,a2", Col(1, 1, 2));
  EXPECT_EQ("b1,b2", Col(2, 1, 2));
  // Whatever the second call left in pBack belongs to the test; deleting a null pointer would do
  // no harm.
  delete pBack;
}

TEST_F(ClipboardTest, SortedRowsTakeTheirOldRowsCellsAndRowStylesAlike) {
  Grid();
  // Each row gets a cell value and a row style that both carry its number, so the checks can tell
  // whether the two travel together.
  for (DWORD r = 3; r <= 5; ++r) Set(r, 1, std::to_string(r).c_str());
  CGXData* pData = m_grid->GetParam()->GetData();
  for (DWORD r = 3; r <= 5; ++r) {
    CGXStyle s;
    s.SetValue(("row" + std::to_string(r)).c_str());
    pData->StoreStyleRowCol(r, 0, &s, gxOverride, gxRowColStyles);
  }
  // Entries are offsets from the first row of the range, given in the new order: 2, 0, 1 puts old
  // row 5 into row 3, old row 3 into row 4 and old row 4 into row 5.
  CDWordArray order;
  order.Add(2);
  order.Add(0);
  order.Add(1);
  ASSERT_TRUE(pData->StoreMoveDataRows(CGXRange().SetRows(3, 5), order));
  EXPECT_EQ("5,3,4", Col(1, 3, 5));
  EXPECT_STREQ("row5", pData->m_apaRowStyles.GetStyleAt(3)->GetValue());
  EXPECT_STREQ("row4", pData->m_apaRowStyles.GetStyleAt(5)->GetValue());
  // An order that is no permutation would lose or double cells: refused, nothing moves.
  order[2] = 0;
  EXPECT_FALSE(pData->StoreMoveDataRows(CGXRange().SetRows(3, 5), order));
  EXPECT_EQ("5,3,4", Col(1, 3, 5));
}

// ---------------------------------------------------------------------------------------
// Direct copy and move in the grid

TEST_F(ClipboardTest, GridMoveAndOverlappingCopyUndoInOneStep) {
  Grid();
  m_grid->GetParam()->SetUndoEnabled(TRUE);
  Set(1, 1, "a");
  Set(2, 1, "b");
  Set(3, 1, "c");
  Set(2, 2, "z");
  ASSERT_TRUE(m_grid->CopyCellsEx(CGXRange(1, 1, 3, 1), 2, 1));
  EXPECT_EQ("a,a,b,c", Col(1, 1, 4));
  // A single Undo takes back the whole copy, including row 4, which was empty before.
  ASSERT_TRUE(m_grid->Undo());
  EXPECT_EQ("a,b,c,", Col(1, 1, 4));
  ASSERT_TRUE(m_grid->MoveCells(CGXRange(1, 1, 2, 1), 1, 2));
  EXPECT_EQ(",,c", Col(1, 1, 3));
  EXPECT_EQ("a,b", Col(2, 1, 2));
  // The move overwrote \"z\" in column 2; the same single step has to bring that back along with
  // the moved cells.
  ASSERT_TRUE(m_grid->Undo());
  EXPECT_EQ("a,b,c", Col(1, 1, 3));
  EXPECT_EQ(",z", Col(2, 1, 2));
}

TEST_F(ClipboardTest, AHugeUndoableCopyAsksAndCancelChangesNothingAndReadOnlyRefusesSilently) {
  // The copy below takes rows 2 to 40001, which is 40000 cells, so the grid has to be longer than
  // that.
  Grid(40010, 3);
  m_grid->GetParam()->SetUndoEnabled(TRUE);
  Set(1, 1, "keep");
  Set(2, 2, "src");
  CPromptScript prompts;
  // Answers are queued before the call that asks, because the prompt comes up inside it.
  prompts.Answer(IDCANCEL);
  EXPECT_FALSE(m_grid->CopyCellsEx(CGXRange(2, 2, 40001, 2), 1, 1));
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_STREQ("Operation is too large for the undo buffer. Do you want to continue?", prompts.GetText(0));
  EXPECT_EQ("keep", Val(1, 1));
  m_grid->SetReadOnly(TRUE);
  EXPECT_FALSE(m_grid->CopyCellsEx(CGXRange(2, 2, 2, 2), 1, 1));
  EXPECT_FALSE(m_grid->MoveCells(CGXRange(2, 2, 2, 2), 1, 1));
  // The count is still 1 from the copy above, so the read-only grid refused both calls without a
  // prompt.
  EXPECT_EQ(1, prompts.GetCount());
  EXPECT_EQ("keep", Val(1, 1));
}

// ---------------------------------------------------------------------------------------
// Text form

TEST_F(ClipboardTest, TextFormOfBlocksSingleCellsAndMultiAreaSelections) {
  Grid();
  Set(1, 1, "1");
  Set(1, 2, "2");
  Set(2, 1, "3");
  Set(2, 2, "4");
  CString s;
  m_grid->GetCopyTextRange(s, CGXRange(1, 1, 2, 2));
  // In a block every row ends with a line break, the last one too. A single cell is written bare,
  // without tab or break.
  EXPECT_STREQ("1\t2\r\n3\t4\r\n", s);
  m_grid->GetCopyTextRange(s, CGXRange(1, 1, 1, 1));
  EXPECT_STREQ("1", s);
  // Columns A..B and D..E: four cells a line.
  CGXRangeList list;
  list.AddTail(CGXRange(1, 1, 2, 2));
  // The two areas are set side by side and column 3 between them is left out, so each line has
  // four fields and three tabs, with empty cells kept as empty fields.
  list.AddTail(CGXRange(1, 4, 2, 5));
  Set(1, 4, "x");
  CMemFile file;
  ASSERT_TRUE(m_grid->CopyTextToFile(list, file));
  std::string t((size_t)file.GetLength(), '\0');
  // Writing left the position at the end of the file, so reading has to start over from the
  // beginning.
  file.SeekToBegin();
  file.Read(&t[0], (UINT)t.size());
  EXPECT_EQ("1\t2\tx\t\r\n3\t4\t\t\r\n", t);
}

TEST_F(ClipboardTest, TabsAndLineBreaksInsideCellsAreEscapedOrFlattened) {
  Grid();
  Set(1, 1, "a\tb\r\nc\nd");
  CString s;
  m_grid->GetCopyTextRange(s, CGXRange(1, 1, 1, 1));
  // Without flag 4096 the tab is still escaped, since a real one would split the cell into two
  // columns. Both kinds of line break, \"\\r\\n\" and \"\\n\", become one space each.
  EXPECT_STREQ("a\\tb c d", s);
  m_grid->m_nClipboardFlags |= 4096;
  m_grid->GetCopyTextRange(s, CGXRange(1, 1, 1, 1));
  EXPECT_STREQ("a\\tb\\r\\nc\\nd", s);
  // Pasting turns the escapes back only with flag 4096.
  ASSERT_TRUE(m_grid->PasteTextFromBuffer(s, (DWORD)s.GetLength(), CGXRange(3, 1, 3, 1)));
  EXPECT_EQ("a\tb\r\nc\nd", Val(3, 1));
  m_grid->m_nClipboardFlags &= ~4096u;
  // The text is six characters long, each backslash counting as one. With the flag cleared they
  // are stored as they stand.
  ASSERT_TRUE(m_grid->PasteTextFromBuffer("p\\tq\\x", 6, CGXRange(4, 1, 4, 1)));
  EXPECT_EQ("p\\tq\\x", Val(4, 1));
}

TEST_F(ClipboardTest, PastingTextAtTheLastRowAddsRowsUnlessFlag512) {
  struct Case {
    UINT nFlags;
    const char* pszText;
    DWORD nRowsAfter;
    const char* pszCol1;  // rows 19..22
  } cases[] = {
      {56, "a\r\nb\r\nc", 22, "a,b,c,"},
      {56 | 512, "a\r\nb\r\nc", 20, "a,,,"},
      {56, "a\r\nb\r\n", 21, "a,b,,"},  // a final line break starts no row
      {56, "a\nb\rc", 22, "a,b,c,"},
  };
  // Each case gets a fresh grid of 20 rows and pastes at row 20. Three lines need rows 20 to 22,
  // so the grid grows to 22; with flag 512 it stays at 20 and just \"a\" arrives.
  for (const Case& c : cases) {
    Grid(20, 3);
    m_grid->m_nClipboardFlags = c.nFlags;
    // The length given here includes the final null, unlike the other calls in this test, and no
    // cell or row may come of it.
    m_grid->PasteTextFromBuffer(c.pszText, (DWORD)strlen(c.pszText) + 1, CGXRange(20, 1, 20, 1));
    EXPECT_EQ(c.nRowsAfter, m_grid->GetRowCount()) << c.pszText << " flags " << c.nFlags;
    // Rows 20 to 23 are read even where the grid ends earlier; a row past the end counts as empty
    // in the expected text.
    EXPECT_EQ(c.pszCol1, Col(1, 20, 23).substr(0, strlen(c.pszCol1))) << c.pszText;
  }
  Grid(5, 2);
  // With flag 1024 the grid keeps its two columns, so the third field of each line is dropped.
  m_grid->m_nClipboardFlags = 56 | 1024;
  ASSERT_TRUE(m_grid->PasteTextFromBuffer("1\t2\t3\r\n4\t5\t6", 12, CGXRange(1, 1, 1, 1)));
  EXPECT_EQ(2u, m_grid->GetColCount());
  EXPECT_EQ("1,4", Col(1, 1, 2));
  EXPECT_EQ("2,5", Col(2, 1, 2));
  DWORD nRows = 0, nCols = 0;
  ASSERT_TRUE(m_grid->ParseTextCell("1\t2\t3\r\n4\r\n", 10, nRows, nCols));
  EXPECT_EQ(2u, nRows);
  // The column count comes from the longest line: the first has three fields, the second has one.
  EXPECT_EQ(3u, nCols);
}

// ---------------------------------------------------------------------------------------
// Clipboard commands

TEST_F(ClipboardTest, CopyWritesBothFormsOrOnlyTextAndTheCellFormRoundTripsIntoAnotherGrid) {
  Grid();
  Set(1, 1, "1");
  Set(1, 2, "2");
  Set(2, 1, "3");
  Set(2, 2, "4");
  m_grid->SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetHorizontalAlignment(DT_RIGHT), gxOverride, 0, 0);
  Select(CGXRange(1, 1, 2, 2));
  ASSERT_TRUE(m_grid->Copy());
  EXPECT_EQ("1\t2\r\n3\t4\r\n", ClipText());
  // The id of the grid's own clipboard format, which carries cells with their styles beside the
  // plain text.
  const UINT cf = GXGetAppData()->m_uiClipboardFormat;
  EXPECT_TRUE(::IsClipboardFormatAvailable(cf));
  // Another grid takes the cells with their styles.
  std::unique_ptr<CTestGrid> other(new CTestGrid);
  other->Init(10, 10);
  other->GetParam()->m_SelRects.AddTail(CGXRange(5, 5, 6, 6));
  ASSERT_TRUE(other->Paste());
  EXPECT_STREQ("4", other->GetValueRowCol(6, 6));
  EXPECT_STREQ("1", other->GetValueRowCol(5, 5));
  CGXStyle s;
  other->GetStyleRowCol(6, 6, s, gxCopy, 0);
  // Text cannot carry an alignment, so finding it here proves that the paste took the cell form.
  EXPECT_TRUE(s.GetIncludeHorizontalAlignment());
  m_grid->m_nClipboardFlags = 8;
  ASSERT_TRUE(m_grid->Copy());
  // The cell form of the first Copy must be gone, or a later paste could take outdated cells in
  // place of the new text.
  EXPECT_FALSE(::IsClipboardFormatAvailable(cf));
  EXPECT_EQ("1\t2\r\n3\t4\r\n", ClipText());
}

// Run by the next test in a second process: pastes the clipboard's cell form into a fresh
// grid and checks what arrived; only when everything arrived it writes its marker into the
// file the first process names (an exit code of 0 alone would also come from a process
// that ran no case at all).
const char kClipboardMarkerVar[] = "QV_GX_CLIPBOARD_MARKER";
// Written by the second process and compared by the first, so both sides have to use this one
// constant.
const char kClipboardMarker[] = "cell form pasted: 1 2 3 4, right aligned";

// The DISABLED_ prefix keeps this case out of a normal run, where the clipboard would not hold the
// cells it expects. The next test starts it by its full name, so renaming it means changing the
// filter there.
TEST_F(ClipboardTest, DISABLED_SecondProcessPastesTheCellForm) {
  Grid();
  m_grid->m_nClipboardFlags = 16;  // the cell form only: the text form must not be what arrives
  Select(CGXRange(2, 2, 3, 3));
  ASSERT_TRUE(m_grid->Paste());
  EXPECT_EQ("1", Val(2, 2));
  EXPECT_EQ("2", Val(2, 3));
  EXPECT_EQ("3", Val(3, 2));
  EXPECT_EQ("4", Val(3, 3));
  CGXStyle s;
  m_grid->GetStyleRowCol(3, 3, s, gxCopy, 0);
  EXPECT_TRUE(s.GetIncludeHorizontalAlignment());
  char szMarker[MAX_PATH] = "";
  // After a failed check no marker is written. Without the variable, as when the case is started
  // by hand, the checks above still run and the file is skipped.
  if (HasFailure() || !::GetEnvironmentVariableA(kClipboardMarkerVar, szMarker, MAX_PATH)) return;
  FILE* f = fopen(szMarker, "wb");
  ASSERT_NE(nullptr, f);
  fputs(kClipboardMarker, f);
  fclose(f);
}

TEST_F(ClipboardTest, TheCellFormRoundTripsIntoAnotherProcess) {
  Grid();
  Set(1, 1, "1");
  Set(1, 2, "2");
  Set(2, 1, "3");
  Set(2, 2, "4");
  m_grid->SetStyleRange(CGXRange(2, 2, 2, 2), CGXStyle().SetHorizontalAlignment(DT_RIGHT), gxOverride, 0, 0);
  Select(CGXRange(1, 1, 2, 2));
  // With the cell form alone on the clipboard, the second process has no text to fall back on.
  m_grid->m_nClipboardFlags = 16;
  ASSERT_TRUE(m_grid->Copy());
  char szExe[MAX_PATH];
  ::GetModuleFileNameA(NULL, szExe, MAX_PATH);
  // The path is quoted because it may contain spaces. CreateProcess gets the command line as a
  // writable buffer, which is why &cmd[0] is passed below.
  std::string cmd = std::string("\"") + szExe +
                    "\" --gtest_also_run_disabled_tests --gtest_filter=ClipboardTest.DISABLED_SecondProcessPastesTheCellForm";
  char szTemp[MAX_PATH] = "", szMarker[MAX_PATH] = "";
  ::GetTempPathA(MAX_PATH, szTemp);
  ASSERT_NE(0u, ::GetTempFileNameA(szTemp, "qvc", 0, szMarker));  // made empty
  ::SetEnvironmentVariableA(kClipboardMarkerVar, szMarker);
  STARTUPINFOA si = {sizeof(si)};
  PROCESS_INFORMATION pi = {};
  // No environment block is given, so the child inherits this process's variables. The marker
  // variable is therefore set before this call and removed right after it, ahead of the assertion
  // that could leave the test.
  const BOOL bStarted = ::CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi);
  ::SetEnvironmentVariableA(kClipboardMarkerVar, NULL);
  ASSERT_TRUE(bStarted);
  // The second process reads the clipboard: this one keeps its messages going meanwhile.
  PumpUntilSignalled(pi.hProcess, 60000);
  // Starts as a failure, so the check below cannot pass if the exit code is not obtained. A
  // process still running after the wait reports a nonzero code too.
  DWORD nExit = 1;
  ::GetExitCodeProcess(pi.hProcess, &nExit);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  EXPECT_EQ(0u, nExit) << "the second process did not paste the cells";
  char szRead[128] = "";
  // The temporary file was created empty, so if the child wrote nothing szRead stays \"\" and the
  // comparison fails.
  if (FILE* f = fopen(szMarker, "rb")) {
    // One byte is held back so that there is room for the final null after the longest read.
    szRead[fread(szRead, 1, sizeof(szRead) - 1, f)] = 0;
    fclose(f);
  }
  ::DeleteFileA(szMarker);
  EXPECT_STREQ(kClipboardMarker, szRead) << "the second process ran its case and everything arrived";
}

TEST_F(ClipboardTest, ACellPasteOfAnotherSizeAsksFirstWithFlag256) {
  Grid();
  Set(1, 1, "1");
  Set(1, 2, "2");
  Select(CGXRange(1, 1, 1, 2));
  m_grid->m_nClipboardFlags = 16 | 256;
  ASSERT_TRUE(m_grid->Copy());
  m_grid->GetParam()->m_SelRects.DeleteAll();
  // The copied block is one row by two columns and the selection is a single cell, so the sizes
  // differ and flag 256 brings up the question.
  Select(CGXRange(4, 4, 4, 4));
  CPromptScript prompts;
  prompts.Answer(IDCANCEL);
  EXPECT_FALSE(m_grid->Paste());
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_STREQ("Clipboard size is different from selected range", prompts.GetText(0));
  EXPECT_EQ("", Val(4, 4));
  prompts.Answer(IDOK);
  EXPECT_TRUE(m_grid->Paste());
  EXPECT_EQ("1", Val(4, 4));
  // After OK the whole block is pasted from the selected cell on, so column 5 is filled although
  // it was not selected.
  EXPECT_EQ("2", Val(4, 5));
}

TEST_F(ClipboardTest, CopyAndCutFailWhileAnotherWindowHoldsTheClipboard) {
  Grid();
  Set(1, 1, "1");
  Select(CGXRange(1, 1, 1, 1));
  CWnd other;
  other.CreateEx(0, "GXWND", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL);
  // Opening the clipboard for another window blocks the grid even within the same thread, so no
  // second process is needed here.
  ASSERT_TRUE(::OpenClipboard(other.m_hWnd));
  EXPECT_FALSE(m_grid->CanCopy());
  EXPECT_FALSE(m_grid->CanCut());
  EXPECT_FALSE(m_grid->Copy());
  ::CloseClipboard();
  other.DestroyWindow();
  EXPECT_TRUE(m_grid->CanCopy());
  EXPECT_TRUE(m_grid->Copy());
}

TEST_F(ClipboardTest, PasteIntoTwoRangesIsRefusedWithAMessage) {
  Grid();
  // The clipboard holds valid text, so the refusal can come only from the two selected ranges.
  PutClipText("x\ty");
  Select(CGXRange(1, 1, 1, 1));
  Select(CGXRange(3, 3, 3, 3));
  CPromptScript prompts;
  EXPECT_FALSE(m_grid->Paste());
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_STREQ("Pasting is not possible for multi-area selections.", prompts.GetText(0));
  EXPECT_EQ("", Val(1, 1));
  EXPECT_EQ("", Val(3, 3));
}

TEST_F(ClipboardTest, CutByMoveMarksAndMovesAtThePasteAndACopyBetweenClearsTheMark) {
  Grid();
  CGXGridParam* pParam = m_grid->GetParam();
  // In this mode Cut just remembers the range, and the cells move when Paste is called.
  // m_bCutPending is set between the two.
  pParam->m_bCutMarking = TRUE;
  Set(1, 1, "m");
  Select(CGXRange(1, 1, 1, 1));
  ASSERT_TRUE(m_grid->Cut());
  EXPECT_TRUE(pParam->m_bCutPending);
  EXPECT_EQ("m", Val(1, 1));  // nothing moved yet
  pParam->m_SelRects.DeleteAll();
  Select(CGXRange(4, 4, 4, 4));
  EXPECT_TRUE(m_grid->CanPaste());
  EXPECT_EQ(1, (int)pParam->m_CopiedRanges.GetCount());
  ASSERT_TRUE(m_grid->Paste());
  // The source is emptied at the paste and the pending state ends, so a further paste would not
  // move the cells again.
  EXPECT_EQ("", Val(1, 1));
  EXPECT_EQ("m", Val(4, 4));
  EXPECT_FALSE(pParam->m_bCutPending);
  // Cut, then Copy: the mark is gone and the next paste copies from the clipboard.
  pParam->m_SelRects.DeleteAll();
  Select(CGXRange(4, 4, 4, 4));
  ASSERT_TRUE(m_grid->Cut());
  ASSERT_TRUE(pParam->m_bCutPending);
  ASSERT_TRUE(m_grid->Copy());
  EXPECT_FALSE(pParam->m_bCutPending);
  pParam->m_SelRects.DeleteAll();
  Select(CGXRange(6, 6, 6, 6));
  ASSERT_TRUE(m_grid->Paste());
  // The cell is still filled, which shows that the second paste copied and did not carry out the
  // cut that Copy had cancelled.
  EXPECT_EQ("m", Val(4, 4));
  EXPECT_EQ("m", Val(6, 6));
}

TEST_F(ClipboardTest, ClearValuesOrStylesAndCutInOneTransaction) {
  Grid();
  m_grid->GetParam()->SetUndoEnabled(TRUE);
  Set(1, 1, "a");
  Set(1, 2, "b");
  m_grid->SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetHorizontalAlignment(DT_RIGHT), gxOverride, 0, 0);
  Select(CGXRange(1, 1, 1, 2));
  ASSERT_TRUE(m_grid->CanClear());
  ASSERT_TRUE(m_grid->Clear(FALSE));
  EXPECT_EQ("", Val(1, 1));
  CGXStyle s;
  m_grid->GetStyleRowCol(1, 1, s, gxCopy, 0);
  EXPECT_TRUE(s.GetIncludeHorizontalAlignment());  // values only: the style stays
  ASSERT_TRUE(m_grid->Clear(TRUE));
  // Either no style is stored for the cell any more, or the one found has no alignment; both count
  // as cleared. The order matters, since s still holds the earlier result if the call finds
  // nothing.
  EXPECT_FALSE(m_grid->GetStyleRowCol(1, 1, s, gxCopy, 0) && s.GetIncludeHorizontalAlignment());
  Set(2, 1, "c");
  m_grid->GetParam()->m_SelRects.DeleteAll();
  Select(CGXRange(2, 1, 2, 1));
  ASSERT_TRUE(m_grid->Cut());
  EXPECT_EQ("", Val(2, 1));
  EXPECT_EQ("c", ClipText());
  // Cut copies to the clipboard and then clears. One Undo brings the value back, so the clearing
  // is a single step.
  ASSERT_TRUE(m_grid->Undo());
  EXPECT_EQ("c", Val(2, 1));
  m_grid->SetReadOnly(TRUE);
  EXPECT_FALSE(m_grid->CanClear());
  EXPECT_FALSE(m_grid->CanCut());
}

TEST_F(ClipboardTest, TheCellFormRefusesBlocksPastItsLimitsAndDamagedData) {
  // The grid has to have more than 32768 rows, so that the refusal comes from the size of the
  // block and not from a range outside the grid.
  Grid(33000, 2);
  Select(CGXRange(1, 1, 32768, 1));
  CPromptScript prompts;
  m_grid->m_nClipboardFlags = 16;
  EXPECT_FALSE(m_grid->Copy());
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_STREQ("Range too big.", prompts.GetText(0));
  // A cell form claiming 32768 rows is refused on reading too.
  CMemFile f;
  {
    // The block ends the storing archive, whose destructor flushes the data into the file before
    // it is read back.
    CArchive ar(&f, CArchive::store);
    // The form begins with the row count and then the column count. No cells follow, so the size
    // has to be refused from these two numbers.
    ar << (DWORD)32768 << (DWORD)1;
  }
  f.SeekToBegin();
  CArchive ar(&f, CArchive::load);
  DWORD r, c;
  CObArray a;
  CString sError;
  EXPECT_FALSE(GXReadClipboardCells(ar, r, c, a, sError));
  EXPECT_STREQ("Range too big.", sError);
}

// ---------------------------------------------------------------------------------------
// Freeze

// Moving rows and columns belongs to a feature built elsewhere: this one moves the stored
// cells only.
class CDataMoveRowsCols : public CGXAbstractGridMoveRowsColsImp {
public:
  // The flags and the last argument are ignored: the call goes straight to the stored cells, with
  // no undo and no drawing.
  BOOL MoveRows(CGXGridCore* g, DWORD f, DWORD t, DWORD d, UINT, int) override { return StoreMoveRows(g, f, t, d, FALSE); }
  BOOL MoveCols(CGXGridCore* g, DWORD f, DWORD t, DWORD d, UINT, int) override { return StoreMoveCols(g, f, t, d, FALSE); }
  BOOL StoreMoveRows(CGXGridCore* g, DWORD f, DWORD t, DWORD d, BOOL) override {
    return g->GetParam()->GetData()->StoreMoveRows(f, t, d);
  }
  BOOL StoreMoveCols(CGXGridCore* g, DWORD f, DWORD t, DWORD d, BOOL) override {
    return g->GetParam()->GetData()->StoreMoveCols(f, t, d);
  }
  // The data has already been moved by the Store functions, and these tests look at cell values,
  // so there is nothing left to update.
  void UpdateMoveRows(CGXGridCore*, DWORD, DWORD, DWORD, UINT, BOOL) override {}
  void UpdateMoveCols(CGXGridCore*, DWORD, DWORD, DWORD, UINT, BOOL) override {}
};

TEST_F(ClipboardTest, FreezingColumnsMovesThemToTheFrontAndUnfreezingMovesThemBack) {
  // Registered before the grid is made, so that freezing finds a feature able to move the columns.
  GXRegisterGridFeature(gxFeatureMoveRowsCols, []() -> CGXGridFeature* { return new CDataMoveRowsCols; });
  Grid(5, 6);
  for (DWORD c = 1; c <= 6; ++c) Set(1, c, std::string(1, (char)('A' + c - 1)).c_str());
  CGXGridParam* pParam = m_grid->GetParam();
  pParam->m_SelRects.AddTail(CGXRange().SetCols(1, 1));
  pParam->m_SelRects.AddTail(CGXRange().SetCols(3, 4));
  // Two separate column ranges cannot be frozen; a single range, as selected next, can.
  EXPECT_FALSE(m_grid->CanFreezeCols());
  pParam->m_SelRects.DeleteAll();
  pParam->m_SelRects.AddTail(CGXRange().SetCols(3, 4));
  ASSERT_TRUE(m_grid->CanFreezeCols());
  ASSERT_TRUE(m_grid->FreezeCols());
  // Columns 3 and 4 move to the front, giving C, D, A, B, E, F, and the two of them become the
  // frozen columns.
  EXPECT_EQ("C", Val(1, 1));
  EXPECT_EQ("D", Val(1, 2));
  EXPECT_EQ("A", Val(1, 3));
  EXPECT_EQ(2u, m_grid->GetFrozenCols());
  EXPECT_EQ(3, pParam->m_nFrozenColBlock[2]);
  EXPECT_TRUE(m_grid->CanUnfreezeCols());
  ASSERT_TRUE(m_grid->UnfreezeCols());
  EXPECT_EQ(0u, m_grid->GetFrozenCols());
  for (DWORD c = 1; c <= 6; ++c) EXPECT_EQ(std::string(1, (char)('A' + c - 1)), Val(1, c));
}

TEST_F(ClipboardTest, FreezingRowsMovesThemBelowTheHeaderAndUnfreezingMovesThemBack) {
  GXRegisterGridFeature(gxFeatureMoveRowsCols, []() -> CGXGridFeature* { return new CDataMoveRowsCols; });
  Grid(8, 2);
  for (DWORD r = 1; r <= 8; ++r) Set(r, 1, std::to_string(r).c_str());
  CGXGridParam* pParam = m_grid->GetParam();
  pParam->m_SelRects.AddTail(CGXRange().SetRows(4, 6));
  ASSERT_TRUE(m_grid->FreezeRows());
  EXPECT_EQ("4,5,6,1,2,3,7,8", Col(1, 1, 8));
  EXPECT_EQ(3u, m_grid->GetFrozenRows());
  // Rows are already frozen, so they have to be unfrozen before another block can be taken.
  EXPECT_FALSE(m_grid->CanFreezeRows());
  ASSERT_TRUE(m_grid->UnfreezeRows());
  EXPECT_EQ(0u, m_grid->GetFrozenRows());
  EXPECT_EQ("1,2,3,4,5,6,7,8", Col(1, 1, 8));
}

TEST_F(ClipboardTest, DirectCopyModePastesStoredCellsInsideTheGridAndTextElsewhere) {
  Grid();
  CGXGridParam* pParam = m_grid->GetParam();
  // In this mode Copy remembers the range, and a paste in the same grid takes the stored cells
  // directly from it.
  pParam->m_bCopyMarking = TRUE;
  m_grid->m_nClipboardFlags = 8;  // text only: the internal paste is what keeps the style
  Set(1, 1, "d");
  m_grid->SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle().SetHorizontalAlignment(DT_RIGHT), gxOverride, 0, 0);
  Select(CGXRange(1, 1, 1, 1));
  ASSERT_TRUE(m_grid->Copy());
  pParam->m_SelRects.DeleteAll();
  Select(CGXRange(5, 5, 5, 5));
  ASSERT_TRUE(m_grid->Paste());
  CGXStyle s;
  ASSERT_TRUE(m_grid->GetStyleRowCol(5, 5, s, gxCopy, 0));
  EXPECT_TRUE(s.GetIncludeHorizontalAlignment());
  EXPECT_EQ("d", Val(5, 5));
  EXPECT_EQ("d", Val(1, 1));  // copied, not moved
  // Another grid does not take the block naming this grid: it pastes the text.
  std::unique_ptr<CTestGrid> other(new CTestGrid);
  other->Init(10, 10);
  // The mode is on here as well, so it is the different grid, and not the setting, that makes this
  // paste fall back to the text.
  other->GetParam()->m_bCopyMarking = TRUE;
  other->GetParam()->m_SelRects.AddTail(CGXRange(2, 2, 2, 2));
  ASSERT_TRUE(other->Paste());
  EXPECT_STREQ("d", other->GetValueRowCol(2, 2));
  CGXStyle t;
  other->GetStyleRowCol(2, 2, t, gxCopy, 0);
  EXPECT_FALSE(t.GetIncludeHorizontalAlignment());
}

// ---------------------------------------------------------------------------------------
// In a grid window by keys

DWORD AFXAPI FastTicks() {
  // Every call moves the clock on by 2000, so code that waits for time to pass finds it has passed
  // at each check. The count carries on from test to test; only differences matter.
  static DWORD s_n = 0;
  return s_n += 2000;
}

class ClipboardWndTest : public GridCoreTest {
protected:
  void SetUp() override {
    CGXGridWnd::EnableClass();
    GridCoreTest::SetUp();
    RegisterAll();
  }
  void TearDown() override {
    // Tests call Make themselves, so the grid may not exist. DestroyWindow ends the window only;
    // the C++ object came from new and is deleted separately, before the frame goes.
    if (m_pGrid != NULL) {
      m_pGrid->DestroyWindow();
      delete m_pGrid;
    }
    m_frame.DestroyWindow();
    GridCoreTest::TearDown();
  }
  void Make() {
    m_frame.CreateEx(0, AfxRegisterWndClass(0), "clipboard host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, NULL, NULL);
    m_pGrid = new CGXGridWnd;
    m_pGrid->CreateGridWnd(WS_VISIBLE, CRect(0, 0, 480, 360), &m_frame, 1);
    m_pGrid->Initialize();
    m_pGrid->SetRowCount(10, 0);
    m_pGrid->SetColCount(5, 0);
    ::SetForegroundWindow(m_frame.m_hWnd);
    ::SetFocus(m_pGrid->m_hWnd);
  }
  void Key(UINT vk, BYTE mod) {
    BYTE state[256];
    ::GetKeyboardState(state);
    // The modifier stays down until the posted key has been handled and is released after that. A
    // mod of 0 marks entry 0 of the table, which is no real key, so it means no modifier.
    state[mod] = 0x80;
    ::SetKeyboardState(state);
    ::PostMessageA(m_pGrid->m_hWnd, WM_KEYDOWN, vk, 1);
    PumpUntilOnlyTimersWait(m_pGrid->m_hWnd);
    state[mod] = 0;
    ::SetKeyboardState(state);
  }
  CWnd m_frame;
  CGXGridWnd* m_pGrid = NULL;
};

TEST_F(ClipboardWndTest, CtrlInsertCopiesAndShiftInsertPastesAndATimerInAPasteSeesTheBusySignal) {
  Make();
  m_pGrid->SetValueRange(CGXRange(1, 1, 1, 1), "7", gxOverride, 0, 0);
  m_pGrid->SetValueRange(CGXRange(1, 2, 1, 2), "8", gxOverride, 0, 0);
  m_pGrid->SelectRange(CGXRange(1, 1, 1, 2), TRUE, TRUE);
  Key(VK_INSERT, VK_CONTROL);
  // The old selection is dropped first; otherwise the next SelectRange would add a second area and
  // the paste would be refused.
  m_pGrid->SetSelection(NULL);
  m_pGrid->SelectRange(CGXRange(3, 1, 3, 1), TRUE, TRUE);
  Key(VK_INSERT, VK_SHIFT);
  // One cell was selected but two were copied, so the paste also fills the cell to its right.
  EXPECT_STREQ("7", m_pGrid->GetValueRowCol(3, 1));
  EXPECT_STREQ("8", m_pGrid->GetValueRowCol(3, 2));
  // A big text paste pumps messages: a timer that fires inside it finds the long operation
  // running, the signal every timer of the program must respect.
  std::string big;
  for (int r = 0; r < 400; ++r) big += "a\tb\tc\td\te\r\n";
  GXEnableLongOperation();
  GXTICKSOURCE pOldTicks = CGXLongOperation::SetTickSource(FastTicks);  // every check is due
  // A window that only counts timer messages and whether a long operation runs then.
  static int s_nBusy = 0, s_nIdle = 0;
  s_nBusy = s_nIdle = 0;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = [](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
    if (msg == WM_TIMER) {
      (CGXLongOperation::GetCurrentLevel() >= 0 ? s_nBusy : s_nIdle)++;
      return 0;
    }
    return ::DefWindowProcA(h, msg, w, l);
  };
  wc.hInstance = ::GetModuleHandleA(NULL);
  wc.lpszClassName = "GXClipTimerProbe";
  ::RegisterClassA(&wc);
  // The timer message is posted before the paste and the window is destroyed right after it, so
  // the message can be counted only if the paste itself pumps the queue.
  HWND hProbe = ::CreateWindowA("GXClipTimerProbe", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, wc.hInstance, NULL);
  ::PostMessageA(hProbe, WM_TIMER, 77, 0);
  m_pGrid->PasteTextFromBuffer(big.c_str(), (DWORD)big.size(), CGXRange(1, 1, 1, 1));
  ::DestroyWindow(hProbe);
  // The tick source is global, so the old one is put back before the checks and later tests get
  // the normal clock.
  CGXLongOperation::SetTickSource(pOldTicks);
  EXPECT_EQ(0, s_nIdle);
  EXPECT_GT(s_nBusy, 0);
  EXPECT_EQ(400u, m_pGrid->GetRowCount());  // the final line break adds no row
}

TEST_F(ClipboardWndTest, EscDuringAPasteAsksAndYesStopsItKeepingWhatWasPasted) {
  Make();
  std::string big;
  for (int r = 0; r < 400; ++r) big += "a\tb\tc\td\te\r\n";
  GXEnableLongOperation();
  GXTICKSOURCE pOldTicks = CGXLongOperation::SetTickSource(FastTicks);
  m_pGrid->GetParam()->SetUndoEnabled(FALSE);  // nothing to roll back: the question is Yes or No
  for (int nAnswer : {IDNO, IDYES}) {
    // Back to 10 rows for each answer, so that the row count afterwards shows how far this paste
    // got.
    m_pGrid->SetRowCount(10, 0);
    CPromptScript prompts;
    // The Esc key posted next waits in the queue until the paste looks for messages, so the
    // question comes up in the middle of the operation.
    prompts.Answer(nAnswer);
    ::PostMessageA(m_pGrid->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
    const BOOL bOk = m_pGrid->PasteTextFromBuffer(big.c_str(), (DWORD)big.size(), CGXRange(1, 1, 1, 1));
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_STREQ("Do you want to abort the operation?", prompts.GetText(0));
    // The low four bits of a message box type hold the button set; the rest is icon and default
    // button.
    EXPECT_EQ((UINT)MB_YESNO, prompts.GetRecord(0).nType & 0xF);
    if (nAnswer == IDNO) {
      EXPECT_TRUE(bOk);
      EXPECT_EQ(400u, m_pGrid->GetRowCount());
    } else {
      EXPECT_FALSE(bOk);
      EXPECT_LT(m_pGrid->GetRowCount(), 400u);
      EXPECT_STREQ("a", m_pGrid->GetValueRowCol(1, 1));  // what was pasted stays
    }
  }
  // With undo the question offers the rollback: Retry takes the pasted cells back.
  m_pGrid->GetParam()->SetUndoEnabled(TRUE);
  // This gives cell (1, 1) a known value. The paste writes \"a\" there first, so finding \"old\"
  // again proves the rollback.
  m_pGrid->SetValueRange(CGXRange(1, 1, 1, 1), "old", gxOverride, 0, 0);
  CPromptScript prompts;
  prompts.Answer(IDRETRY);
  ::PostMessageA(m_pGrid->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_FALSE(m_pGrid->PasteTextFromBuffer(big.c_str(), (DWORD)big.size(), CGXRange(1, 1, 1, 1)));
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_EQ((UINT)MB_ABORTRETRYIGNORE, prompts.GetRecord(0).nType & 0xF);
  EXPECT_STREQ("old", m_pGrid->GetValueRowCol(1, 1));
  CGXLongOperation::SetTickSource(pOldTicks);
}

TEST_F(ClipboardWndTest, DeleteClearsTheCurrentCellAndShiftDeleteCuts) {
  Make();
  m_pGrid->SetValueRange(CGXRange(2, 2, 2, 2), "x", gxOverride, 0, 0);
  m_pGrid->SetCurrentCell(2, 2, GX_UPDATENOW);
  // Nothing is selected here, so Delete works on the current cell.
  Key(VK_DELETE, 0);
  EXPECT_STREQ("", m_pGrid->GetValueRowCol(2, 2));
  m_pGrid->SetValueRange(CGXRange(3, 3, 3, 3), "y", gxOverride, 0, 0);
  m_pGrid->SelectRange(CGXRange(3, 3, 3, 3), TRUE, TRUE);
  Key(VK_DELETE, VK_SHIFT);
  EXPECT_STREQ("", m_pGrid->GetValueRowCol(3, 3));
  m_pGrid->SetSelection(NULL);
  m_pGrid->SelectRange(CGXRange(5, 1, 5, 1), TRUE, TRUE);
  Key(VK_INSERT, VK_SHIFT);
  // The cut value arrives through the clipboard, which shows that Shift+Delete copied the cell
  // before clearing it.
  EXPECT_STREQ("y", m_pGrid->GetValueRowCol(5, 1));
}

}  // namespace gxclip
