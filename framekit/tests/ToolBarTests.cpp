// ToolBarTests.cpp - the library's toolbar in a real frame: button sizes per image size,
// presses released on and off the button, check boxes and drop-downs, menu-title
// mnemonics, removing buttons and separators, hot tracking only in the cool look, the saved
// button list, prompts from the string table and the layout of rows.
#include "DockingTestFrame.h"
#include "FrameKitTestUtil.h"
#include "SECCustomToolBar.h"
#include "SECDrawStyle.h"
#include "SECTheme.h"
#include "SECStatusBar.h"
#include "SECToolBarRectTracker.h"
#include "WinPump.h"

namespace {
// Eight buttons with separators at indexes 3 and 8. The tests below use these positions and the
// resulting widths directly.
const UINT kFileIDs[] = {33000, 33001, 33002, 0, 33003, 33004, 33005, 33006, 0, 33007};

// Records the commands and notifications the toolbars send it.
class CRecordingFrame : public CDockTestFrame {
public:
  std::vector<UINT> m_commands;
  std::vector<int> m_notifies;
  // The test commands (33000 and up) are enabled and recorded when carried out.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    // Ids outside the test range, and codes other than command and update, take the normal MFC
    // route.
    if (nID < 33000 || nID >= 34000 || (nCode != CN_COMMAND && nCode != (int)CN_UPDATE_COMMAND_UI))
      return CDockTestFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // MFC disables a button whose command has no handler, so without this the presses in these
    // tests would send nothing.
    if (nCode == (int)CN_UPDATE_COMMAND_UI) {
      static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
    } else if (nCode == CN_COMMAND && pHandlerInfo == NULL) {
      // A non-null pHandlerInfo is a question whether a handler exists and not a command being
      // carried out, so it is answered with TRUE but not recorded.
      m_commands.push_back(nID);
    }
    return TRUE;
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    // Recorded before the base class sees it, so the list holds the codes in order of arrival,
    // whatever is done with them afterwards.
    m_notifies.push_back((int)reinterpret_cast<NMHDR*>(lParam)->code);
    return CDockTestFrame::OnNotify(wParam, lParam, pResult);
  }
};

// Provides a dockable frame that records commands and notifications, and owns the toolbars the
// tests create through it.
class ToolBars : public ::testing::Test {
protected:
  void SetUp() override {
    SetDrawStyle(1);
    m_pFrame = new CRecordingFrame;
    ASSERT_TRUE(m_pFrame->CreateTestFrame(20, 20, 600, 300));
    AfxGetApp()->m_pMainWnd = m_pFrame;
    // Creates the dock bars that DockControlBar needs in MakeBar.
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
  }
  void TearDown() override {
    // A test that stops in the middle of a press may leave the mouse captured, which would disturb
    // the tests after it.
    if (::GetCapture() != NULL) ::ReleaseCapture();
    if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd)) m_pFrame->DestroyWindow();
    // The frame's window goes first and takes the bars' windows with it; the C++ objects belong to
    // m_bars and are deleted after that.
    for (SECCustomToolBar* p : m_bars) delete p;
    AfxGetApp()->m_pMainWnd = NULL;
    PumpAll();
    SetDrawStyle(1);
  }
  // A toolbar docked at the top with the file toolbar's images.
  SECCustomToolBar* MakeBar(UINT nID, const UINT* ids, int nCount, DWORD dwExStyle = CBRS_EX_COOLBORDERS,
                            DWORD dwStyle = CBRS_SIZE_DYNAMIC) {
    // The bar is handed to m_bars before anything can fail, so TearDown frees it even when
    // CreateEx fails and the caller gets NULL. Callers must not delete the result.
    SECCustomToolBar* pBar = new SECCustomToolBar;
    m_bars.push_back(pBar);
    pBar->GetBmpMgr()->AddToolBarResource(MAKEINTRESOURCEA(59392), MAKEINTRESOURCEA(311));
    if (!pBar->CreateEx(dwExStyle, m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | dwStyle,
                        nID, "File"))
      return NULL;
    pBar->SetButtons(ids, nCount);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
    // Button rectangles are valid after the layout; the tests read them for their mouse positions
    // as soon as this function returns.
    m_pFrame->RecalcLayout();
    PumpAll();
    return pBar;
  }
  CPoint Centre(SECCustomToolBar* pBar, int nIndex) { return pBar->GetButton(nIndex)->GetRect().CenterPoint(); }
  // A whole mouse press in the bar's client coordinates. The move in between matters: it lets the
  // bar see the pointer leave the button before the release.
  void Press(SECCustomToolBar* pBar, CPoint ptDown, CPoint ptUp) {
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDown.x, ptDown.y));
    pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptUp.x, ptUp.y));
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptUp.x, ptUp.y));
  }
  CRecordingFrame* m_pFrame = NULL;
  std::vector<SECCustomToolBar*> m_bars;
};
}  // namespace

// ---- buttons ------------------------------------------------------------------------------------------------
TEST_F(ToolBars, ButtonsAndSeparatorsAreSizedFromTheImages) {
  SECCustomToolBar* pBar = MakeBar(59392, kFileIDs, 10);
  ASSERT_NE(pBar, nullptr);
  // In all three cases the separator is a third of the button width to the nearest pixel: 23 gives
  // 8, 39 gives 13 and 29 gives 10.
  struct Case {
    BOOL bSmall;
    BOOL bLargeStrip;
    CSize button;
    int cxSeparator;
  } cases[] = {{TRUE, TRUE, CSize(23, 22), 8}, {FALSE, TRUE, CSize(39, 38), 13}, {FALSE, FALSE, CSize(29, 31), 10}};
  for (const Case& c : cases) {
    SECBmpMgr* pMgr = new SECBmpMgr;
    // Without the second resource there is no strip of large images, and the large size comes out
    // as 29 by 31 instead of 39 by 38.
    pMgr->AddToolBarResource(MAKEINTRESOURCEA(59392), c.bLargeStrip ? MAKEINTRESOURCEA(311) : NULL);
    pMgr->SetSmallImages(c.bSmall);
    pBar->SetBmpMgr(pMgr);
    // Drops the test's own reference. The bar goes on using the manager below, so it has to hold
    // one of its own.
    pMgr->Release();
    pBar->SetButtonSizes();
    EXPECT_EQ(CSize(pBar->GetButton(0)->m_cx, pBar->GetButton(0)->m_cy), c.button);
    EXPECT_EQ(pBar->GetButton(3)->m_cx, c.cxSeparator);
    EXPECT_EQ(pBar->GetButton(3)->m_cy, c.button.cy);
  }
}

// The hit area of a button includes its right and bottom edges, which Windows rectangles normally
// leave out. A release exactly there still carries out the command.
TEST_F(ToolBars, AReleaseOnTheRightOrBottomEdgeCountsAndOneOutsideSendsNothing) {
  SECCustomToolBar* pBar = MakeBar(59392, kFileIDs, 10);
  ASSERT_NE(pBar, nullptr);
  CRect rc = pBar->GetButton(1)->GetRect();
  EXPECT_TRUE(pBar->GetButton(1)->HitTest(rc.right, rc.bottom));
  EXPECT_FALSE(pBar->GetButton(1)->HitTest(rc.right + 1, rc.bottom));
  Press(pBar, Centre(pBar, 1), CPoint(rc.right, rc.bottom));
  ASSERT_EQ(m_pFrame->m_commands.size(), 1u);
  EXPECT_EQ(m_pFrame->m_commands[0], 33001u);
  // Pressed, dragged off and released outside: no command, and the button is up again.
  Press(pBar, Centre(pBar, 1), CPoint(rc.right + 40, rc.bottom + 40));
  EXPECT_EQ(m_pFrame->m_commands.size(), 1u);
  EXPECT_FALSE(pBar->GetButton(1)->GetStyle() & SEC_TBBS_PRESSED);
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

// A check box changes its state on release and a drop-down acts on the press, so the first is
// driven through the button's own methods and the second through mouse messages to the bar.
TEST_F(ToolBars, CheckBoxesToggleUnlessDisabledAndDropDownsOnlyNotify) {
  SECCustomToolBar* pBar = MakeBar(59392, kFileIDs, 10);
  ASSERT_NE(pBar, nullptr);
  SECStdBtn* pCheck = pBar->GetButton(0);
  CPoint pt = pCheck->GetRect().CenterPoint();
  pCheck->SetStyle(SEC_TBBS_CHECKBOX);
  ASSERT_TRUE(pCheck->BtnPressDown(pt.x, pt.y));
  EXPECT_EQ(pCheck->BtnPressUp(pt.x, pt.y), 33000u);
  EXPECT_TRUE(pCheck->GetStyle() & SEC_TBBS_CHECKED);
  // A disabled box refuses the press, yet the release still returns its id. The unchanged style is
  // what shows that nothing was toggled.
  pCheck->SetStyle(SEC_TBBS_CHECKBOX | SEC_TBBS_CHECKED | SEC_TBBS_DISABLED);
  EXPECT_FALSE(pCheck->BtnPressDown(pt.x, pt.y));
  EXPECT_EQ(pCheck->BtnPressUp(pt.x, pt.y), 33000u);
  EXPECT_EQ(pCheck->GetStyle(), (UINT)(SEC_TBBS_CHECKBOX | SEC_TBBS_CHECKED | SEC_TBBS_DISABLED));
  // A drop-down: no capture, TBN_DROPDOWN to the owner and no command.
  SECStdBtn* pDrop = pBar->GetButton(2);
  pDrop->SetStyle(SEC_TBBS_DROPDOWN);
  m_pFrame->m_notifies.clear();
  Press(pBar, Centre(pBar, 2), Centre(pBar, 2));
  EXPECT_TRUE(m_pFrame->m_commands.empty());
  // Counted instead of comparing the whole list, because the bar may send other notifications
  // during the press.
  EXPECT_EQ(std::count(m_pFrame->m_notifies.begin(), m_pFrame->m_notifies.end(), (int)TBN_DROPDOWN), 1);
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  EXPECT_FALSE(pDrop->GetStyle() & SEC_TBBS_PRESSED);
}

// The character right after the first ampersand is taken as it is. In "A&&b&c" that is the second
// ampersand, since a doubled one is not treated as an escape, and "Exit&" has nothing after it and
// gives 0.
TEST(MenuTitleButton, TheMnemonicIsTheUpperCasedCharacterAfterTheFirstAmpersand) {
  struct Case {
    const char* caption;
    int mnemonic;
  } cases[] = {{"E&xit", 'X'}, {"Exit&", 0}, {"&file", 'F'}, {"Plan", 0}, {"A&&b&c", '&'}};
  for (const Case& c : cases) {
    SECTBMenuBtn btn;
    btn.m_strCaption = c.caption;
    btn.ComputeMnemonic();
    EXPECT_EQ(btn.m_chMnemonic, c.mnemonic) << c.caption;
  }
}

// ---- removing ------------------------------------------------------------------------------------------------
TEST_F(ToolBars, RemovingTheOnlyButtonDestroysAUserToolbarButEmptiesADefaultOne) {
  const UINT one[] = {33001};
  SECCustomToolBar* pUser = MakeBar(59424, one, 1);
  SECCustomToolBar* pDefault = MakeBar(59397, one, 1);
  ASSERT_TRUE(pUser && pDefault);
  EXPECT_FALSE(pUser->RemoveButton(0));
  // The object outlives its window because m_bars owns it, so its handle can still be read here.
  EXPECT_EQ(pUser->m_hWnd, (HWND)NULL);
  EXPECT_TRUE(pDefault->RemoveButton(0));
  EXPECT_TRUE(::IsWindow(pDefault->m_hWnd));
  EXPECT_EQ(pDefault->GetButtonCount(), 0);
  // The bar is empty now, so index 0 no longer names a button and the call refuses it.
  EXPECT_FALSE(pDefault->RemoveButton(0));
}

TEST_F(ToolBars, RemovingAButtonTakesARedundantSeparatorWithIt) {
  // nRemove is an index in the list before removal. In the second case, taking out index 2 leaves
  // 33001, 0, 0, 33003, and one of the two zeros goes as well.
  struct Case {
    std::vector<UINT> ids;
    int nRemove;
    std::vector<UINT> expected;
  } cases[] = {
      {{33001, 0, 33002, 33003}, 0, {33002, 33003}},        // a leading separator goes
      {{33001, 0, 33002, 0, 33003}, 2, {33001, 0, 33003}},  // adjacent separators merge
      {{33001, 33002, 0, 33003}, 3, {33001, 33002}},        // a trailing separator goes
      {{33001, 33002, 33003}, 1, {33001, 33003}},
  };
  for (const Case& c : cases) {
    SECCustomToolBar* pBar = MakeBar(59397, c.ids.data(), (int)c.ids.size());
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->RemoveButton(c.nRemove));
    std::vector<UINT> ids;
    for (int i = 0; i < pBar->GetButtonCount(); i++) ids.push_back(pBar->GetButton(i)->m_nID);
    EXPECT_EQ(ids, c.expected) << "removing " << c.nRemove;
    // The next case creates a bar with the same id, so this one has to leave the frame first.
    pBar->DestroyWindow();
  }
}

// ---- hot tracking ------------------------------------------------------------------------------------------
TEST_F(ToolBars, OnlyTheCoolLookTracksAHotButton) {
  for (DWORD dwEx : {(DWORD)CBRS_EX_COOLBORDERS, (DWORD)0}) {
    SECCustomToolBar* pBar = MakeBar(59392, kFileIDs, 10, dwEx);
    ASSERT_NE(pBar, nullptr);
    m_pFrame->SetActiveWindow();
    CPoint pt = Centre(pBar, 1);
    CPoint ptScreen = pt;
    pBar->ClientToScreen(&ptScreen);
    // The real cursor is moved as well as the message sent, because the timer judges by where the
    // cursor actually is.
    ASSERT_TRUE(MoveCursorSettled(ptScreen.x, ptScreen.y));
    pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    if (dwEx) {
      EXPECT_EQ(pBar->GetHotIndex(), 1);
      EXPECT_TRUE(pBar->GetButton(1)->GetStyle() & SEC_TBBS_HOT);
      EXPECT_TRUE(pBar->IsHotTimerRunning());
      // The timer notices the cursor has gone.
      ASSERT_TRUE(MoveCursorSettled(5, 900));
      // The timer needs messages to be dispatched, so the test pumps until the hot index is back
      // at -1, which means no button.
      EXPECT_TRUE(PumpUntil([&] { return pBar->GetHotIndex() == -1; }));
      EXPECT_FALSE(pBar->IsHotTimerRunning());
    } else {
      EXPECT_EQ(pBar->GetHotIndex(), -1);
      EXPECT_FALSE(pBar->IsHotTimerRunning());
    }
    pBar->DestroyWindow();
  }
}

// ---- saved buttons ------------------------------------------------------------------------------------------
TEST_F(ToolBars, TheButtonListRoundTripsFiveBytesAButton) {
  SECCustomToolBar* pBar = MakeBar(59392, kFileIDs, 10);
  ASSERT_NE(pBar, nullptr);
  SECControlBarInfo info;
  pBar->OnGetBarInfoEx(&info);
  ASSERT_NE(info.m_pInfoEx, nullptr);
  SECCustomToolBarInfoEx* pEx = static_cast<SECCustomToolBarInfoEx*>(info.m_pInfoEx);
  EXPECT_STREQ(pEx->m_strTitle, "File");
  std::vector<BYTE> blob;
  pEx->m_btnInfo.WriteBlob(blob);
  // Ten entries of five bytes each, separators included, as none of them carries extra data. The
  // second entry therefore starts at offset 5.
  ASSERT_EQ(blob.size(), 50u);
  EXPECT_EQ(blob[5], 0xE9);  // 33001 = 0x80E9, little-endian
  EXPECT_EQ(blob[6], 0x80);
  CMemProfileStore store;
  // The memory store is in place just for the save and the load, and the previous store returns
  // before the results are checked.
  CProfileStore* pOld = AfxSetProfileStore(&store);
  pEx->SaveState("QvBar7-Bar0");
  // A fresh object reads the state back, so the bytes compared below can have come from nowhere
  // but the store.
  SECCustomToolBarInfoEx again;
  again.LoadState("QvBar7-Bar0");
  AfxSetProfileStore(pOld);
  EXPECT_TRUE(again.IsValid());
  std::vector<BYTE> blob2;
  again.m_btnInfo.WriteBlob(blob2);
  EXPECT_EQ(blob2, blob);
  // Applied to another bar: the same buttons.
  const UINT other[] = {33005};
  // The other bar starts with one button, so a count of exactly 10 afterwards shows that its list
  // was replaced and not added to.
  SECCustomToolBar* pOther = MakeBar(59397, other, 1);
  pOther->OnSetBarInfoEx(&info, m_pFrame);
  ASSERT_EQ(pOther->GetButtonCount(), 10);
  EXPECT_EQ(pOther->GetButton(9)->m_nID, 33007u);
  EXPECT_TRUE(pOther->GetButton(3)->IsSeparator());
  // A zero-length list empties the bar.
  pEx->m_btnInfo.RemoveAllInfo();
  pOther->OnSetBarInfoEx(&info, m_pFrame);
  EXPECT_EQ(pOther->GetButtonCount(), 0);
}

TEST(ToolBarButtonList, ARecordRunningPastTheEndRefusesTheWholeList) {
  // Two records in 12 bytes. The first has five leading bytes, the last of them a data length of
  // 2, followed by the data 7 and 8; the second is five zero bytes, an id of 0 without data.
  const BYTE good[] = {0xE9, 0x80, 0, 0, 2, 7, 8, 0, 0, 0, 0, 0};
  // A length of 11 cuts the second record short, 6 cuts the data of the first and 3 its leading
  // bytes. With 11 the first record is whole, yet nothing is kept. A length of 0 is a valid empty
  // list.
  struct Case {
    size_t cb;
    BOOL bOk;
    int nCount;
  } cases[] = {{12, TRUE, 2}, {0, TRUE, 0}, {11, FALSE, 0}, {6, FALSE, 0}, {3, FALSE, 0}};
  for (const Case& c : cases) {
    SECBtnInfoArray arr;
    EXPECT_EQ(arr.ReadBlob(good, c.cb), c.bOk) << c.cb;
    EXPECT_EQ(arr.GetSize(), c.nCount) << c.cb;
  }
  SECBtnInfoArray arr;
  ASSERT_TRUE(arr.ReadBlob(good, 12));
  EXPECT_EQ(arr[0]->m_nLength, 2);
  EXPECT_EQ(arr[0]->m_pData[1], 8);
  EXPECT_EQ(arr[1]->m_nID, 0u);
}

// ---- prompts ------------------------------------------------------------------------------------------------
TEST_F(ToolBars, TipsAndStatusPromptsComeFromTheStringTable) {
  SECStatusBar status;
  ASSERT_TRUE(status.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR));
  // The single pane with id 0 is the one that shows command prompts.
  const UINT ind[] = {0};
  status.SetIndicators(ind, 1);
  SECCustomToolBar* pBar = MakeBar(59392, kFileIDs, 10);
  ASSERT_NE(pBar, nullptr);
  TOOLINFOA ti = {};
  ti.cbSize = sizeof ti;
  EXPECT_EQ(pBar->OnToolHitTest(Centre(pBar, 1), &ti), 33001);
  // The hit test hands out no text itself; the callback value makes the tool-tip control ask for
  // it with TTN_NEEDTEXT.
  EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACKA);
  EXPECT_EQ(CRect(ti.rect), pBar->GetButton(1)->GetRect());
  EXPECT_EQ(pBar->OnToolHitTest(Centre(pBar, 3), &ti), -1);  // a separator
  // That request is made by hand here, so no tip has to appear on the screen.
  NMTTDISPINFOA nm = {};
  nm.hdr.hwndFrom = NULL;
  nm.hdr.idFrom = 33001;
  nm.hdr.code = TTN_NEEDTEXTA;
  m_pFrame->SendMessage(WM_NOTIFY, 33001, (LPARAM)&nm);
  // A handler may point lpszText at its text or fill szText. The structure started zeroed, so a
  // null pointer means the buffer was used.
  EXPECT_STREQ(nm.lpszText != NULL ? nm.lpszText : nm.szText, "Open");
  // While a button is held the status line shows its prompt.
  CPoint pt = Centre(pBar, 1);
  pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_STREQ(status.GetPaneText(0), "Open a plan");
  pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  // The status bar is a local object, so its window is destroyed here before the object goes out
  // of scope.
  status.DestroyWindow();
}

// ---- layout ---------------------------------------------------------------------------------------------------
TEST_F(ToolBars, RowsBreakAtTheirLastSeparatorAndHiddenButtonsTakeNoSpace) {
  SECCustomToolBar* pBar = MakeBar(59392, kFileIDs, 10);
  ASSERT_NE(pBar, nullptr);
  // Buttons 23 wide, separators 8. A row that overflows ends at its last separator.
  struct Case {
    // At 123 the first three buttons and the separator take 77 and two more buttons fill 123
    // exactly; the next overflows, so the row ends at 3. The rest is 92 + 8 + 23 = 123 and fits.
    // At 100 that last button no longer fits, so the second row ends at separator 8. At 10 no
    // button fits, and each gets a row to itself.
    int nWidth;
    std::vector<int> ends;
  } cases[] = {{1000, {9}},
               {123, {3, 9}},
               {100, {3, 8, 9}},
               {10, {0, 1, 3, 4, 5, 6, 8, 9}}};  // a separator rides with the button before it
  std::vector<SECToolBarRow> rows;
  for (const Case& c : cases) {
    // The same vector is passed each time; the call replaces its contents, or the ends of earlier
    // cases would show up here.
    pBar->WrapToolBar(c.nWidth, rows);
    std::vector<int> ends;
    for (const SECToolBarRow& row : rows) ends.push_back(row.nEnd);
    EXPECT_EQ(ends, c.ends) << c.nWidth;
  }
  pBar->WrapToolBar(123, rows);
  EXPECT_TRUE(rows[0].bSeparator);
  EXPECT_EQ(rows[0].cx, 3 * 23);  // the ending separator is not counted
  EXPECT_EQ(rows[0].cy, 22);
  // Separator 8 stands inside this row and not at its end, so its 8 pixels count: four buttons,
  // the separator and one more button.
  EXPECT_EQ(rows[1].cx, 5 * 23 + 8);
  // Hidden buttons: the committed width shrinks by theirs and the next takes their place.
  CSize full = pBar->CalcLayout(0x7FFF, LM_HORZ | LM_HORZDOCK | LM_COMMIT);
  int xFirst = pBar->GetButton(0)->m_x;
  pBar->GetButton(0)->SetStyle(SEC_TBBS_HIDDEN);
  pBar->GetButton(1)->SetStyle(SEC_TBBS_HIDDEN);
  // Changing a style does not move anything by itself; the new positions come from this second
  // committed layout.
  CSize less = pBar->CalcLayout(0x7FFF, LM_HORZ | LM_HORZDOCK | LM_COMMIT);
  EXPECT_EQ(full.cx - less.cx, 2 * 23);
  EXPECT_EQ(pBar->GetButton(2)->m_x, xFirst);
  // The hidden buttons are passed over although they still hold indexes 0 and 1, so the point now
  // belongs to button 2.
  EXPECT_EQ(pBar->HitTest(xFirst + 1, pBar->GetButton(2)->m_y + 1), 2);
}

TEST_F(ToolBars, FloatingSizesFixedRowsAndEmptyBars) {
  SECCustomToolBar* pBar = MakeBar(59392, kFileIDs, 10, CBRS_EX_COOLBORDERS, CBRS_SIZE_DYNAMIC | CBRS_SIZE_FIXED);
  ASSERT_NE(pBar, nullptr);
  // Dynamic plus fixed: one row whatever length is asked for.
  CSize size = pBar->CalcLayout(60, LM_HORZ | LM_HORZDOCK | LM_COMMIT);
  // Eight buttons and two separators, 184 + 16 = 200 pixels, although a length of 60 was asked
  // for.
  int cxRow = 8 * 23 + 2 * 8;
  CRect ins(0, 0, 0, 0);
  // The call shrinks a zero rectangle by the borders, leaving left and top positive and right and
  // bottom negative, so left minus right is the total border width.
  pBar->CalcBarInsideRect(ins, TRUE, FALSE);
  EXPECT_EQ(size.cx, cxRow + ins.left - ins.right);
  EXPECT_EQ(size.cy, 22 + ins.top - ins.bottom);
  // Floating: 2 pixels less than the cached size each way.
  CSize floating = pBar->CalcLayout(-1, LM_MRUWIDTH | LM_COMMIT);
  EXPECT_EQ(floating, CSize(pBar->GetCachedSize(2).cx - 2, pBar->GetCachedSize(2).cy - 2));
  // Empty: one button plus the insets.
  pBar->SetButtons(NULL, 0);
  CSize empty = pBar->CalcLayout(-1, LM_HORZ | LM_HORZDOCK | LM_COMMIT);
  // An empty bar keeps the room of one 23 by 22 button, so it does not shrink to its borders.
  EXPECT_EQ(empty, CSize(23 + ins.left - ins.right, 22 + ins.top - ins.bottom));
}

// ---- pictures ---------------------------------------------------------------------------------------------
TEST_F(ToolBars, PicturesOfHotPressedCheckedAndDisabledButtons) {
  const UINT ids[] = {33000, 33001, 0, 33002, 33003, 33004};
  struct Case {
    int nStyle;
    const char* golden;
  } cases[] = {{1, "golden/toolbar_states_classic.bmp"},
               {2, "golden/toolbar_states_flat.bmp"},
               {3, "golden/toolbar_states_gradient.bmp"}};
  for (const Case& c : cases) {
    // Set before the bar is made, so that its creation and layout already use the style being
    // pictured.
    SetDrawStyle(c.nStyle);
    SECCustomToolBar* pBar = MakeBar(59392, ids, 6);
    ASSERT_NE(pBar, nullptr);
    // Normal, hot, separator, pressed, checked, disabled.
    pBar->GetButton(1)->SetStyle(SEC_TBBS_HOT);
    pBar->GetButton(3)->SetStyle(SEC_TBBS_PRESSED);
    pBar->GetButton(4)->SetStyle(SEC_TBBS_CHECKBOX | SEC_TBBS_CHECKED);
    pBar->GetButton(5)->SetStyle(SEC_TBBS_DISABLED);
    QvImage image;
    // As the user sees it: the top dock bar with the toolbar in it.
    ASSERT_TRUE(QvDrawWindow(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->m_hWnd, image, true));
    EXPECT_TRUE(QvMatchesGolden(image, FixturePath(c.golden), 2)) << c.golden;
    // The next case docks a bar with the same id; removing this one and laying out again leaves
    // the dock bar to it alone.
    pBar->DestroyWindow();
    m_pFrame->RecalcLayout();
  }
}

// ---- button maps and menu mode -----------------------------------------------------------------------------
namespace {
const SECTBMenuBtnData kFile = {1, 0, "&File", 0}, kEdit = {2, 0, "&Edit", 0}, kExit = {3, 0, "E&xit", 0};
// A map links a command id to the class, style and data of its button, and an entry with a null
// class ends it. Id 33901 is listed twice on purpose, with different captions.
const SECBtnMapEntry kMenuMap[] = {{&SECTBMenuBtn::classSECTBMenuBtn, 33901, 0, &kEdit},
                                   {&SECTBMenuBtn::classSECTBMenuBtn, 33900, 0, &kFile},
                                   {&SECTBMenuBtn::classSECTBMenuBtn, 33901, 0, &kExit},  // the last wins
                                   {NULL, 0, 0, NULL}};
// Gives an ordinary button a starting style; there is no extra data.
const SECBtnMapEntry kCheckMap[] = {{&SECStdBtn::classSECStdBtn, 33002, SEC_TBBS_CHECKBOX, NULL}, {NULL, 0, 0, NULL}};
}  // namespace

// Goes from building mixed buttons out of two maps to walking the menu titles, opening one and
// closing it again by moving the mouse. The notifications are recorded across the whole sequence.
TEST_F(ToolBars, ButtonMapsMakeTheirClassesAndMenuModeMovesBetweenTitles) {
  SECCustomToolBar* pBar = new SECCustomToolBar;
  m_bars.push_back(pBar);
  // The maps have to be set before SetButtons, which looks up each id while it creates the
  // buttons.
  pBar->SetButtonMaps(kMenuMap, kCheckMap);
  ASSERT_TRUE(pBar->CreateEx(CBRS_EX_COOLBORDERS, m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 59647, "Menu"));
  const UINT ids[] = {33900, 33901, 33002, 33003};
  pBar->SetButtons(ids, 4);
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
  m_pFrame->RecalcLayout();
  PumpAll();
  // Asserted before the cast below, which would be wrong for any other type of button.
  ASSERT_EQ(pBar->GetButton(1)->m_nType, SEC_BTN_MENU_TITLE);
  SECTBMenuBtn* pExit = static_cast<SECTBMenuBtn*>(pBar->GetButton(1));
  EXPECT_STREQ(pExit->m_strCaption, "E&xit");
  EXPECT_EQ(pExit->m_chMnemonic, 'X');
  EXPECT_EQ(pBar->GetButton(2)->GetStyle(), (UINT)SEC_TBBS_CHECKBOX);
  // Id 33003 is in neither map, so it falls back to a standard button.
  EXPECT_EQ(pBar->GetButton(3)->m_nType, SEC_BTN_STANDARD);
  EXPECT_EQ(pBar->GetFirstMenuButton(), 0);
  EXPECT_EQ(pBar->GetLastMenuButton(), 1);
  m_pFrame->m_notifies.clear();
  pBar->EnterMenuMode(0);
  EXPECT_TRUE(pBar->IsInMenuMode());
  EXPECT_TRUE(pBar->GetButton(0)->GetStyle() & SEC_TBBS_HOT);
  EXPECT_EQ(pBar->GetNextMenuButton(TRUE), 1);
  // Going back from the first title gives -1: the search stops at the end and does not wrap round
  // to the last title.
  EXPECT_EQ(pBar->GetNextMenuButton(FALSE), -1);
  pBar->ExitMenuMode();
  EXPECT_FALSE(pBar->GetButton(0)->GetStyle() & SEC_TBBS_HOT);
  // Pressing a title opens its menu: the owner is asked, and the title stays the open one.
  pBar->PressMenuButton(1);
  EXPECT_EQ(pBar->GetMenuIndex(), 1);
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  // The whole list is compared, so an extra notification or a different order fails as well. The
  // first two come from entering and leaving menu mode above, and the third from pressing the
  // title.
  std::vector<int> expected = {SEC_TBN_ENTERMENUMODE, SEC_TBN_EXITMENUMODE, SEC_TBN_OPENMENU};
  EXPECT_EQ(m_pFrame->m_notifies, expected);
  // Moving over a plain button closes the open menu.
  MSG msg = {pBar->m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
  CPoint pt = pBar->GetButton(3)->GetRect().CenterPoint();
  msg.lParam = MAKELPARAM(pt.x, pt.y);
  pBar->OnMenuModeMouse(&msg);
  EXPECT_EQ(m_pFrame->m_notifies.back(), SEC_TBN_CLOSEMENU);
  // The close request alone does not reset the title. This call clears the open index and the
  // pressed look.
  pBar->CancelMenuButton();
  EXPECT_EQ(pBar->GetMenuIndex(), -1);
  EXPECT_FALSE(pBar->GetButton(1)->GetStyle() & SEC_TBBS_PRESSED);
}

// ---- the button drag outline -------------------------------------------------------------------------------
TEST_F(ToolBars, TheDragOutlineIsThinnerThanTheHandlesAndMovesTheWholeRectangle) {
  SECToolBarRectTracker tracker(CRect(10, 10, 40, 40));
  {
    CClientDC dc(m_pFrame);
    tracker.DrawTrackerRect(CRect(10, 10, 40, 40), NULL, &dc, m_pFrame);
  }
  // One pixel less than the handle size but at least 1, so handles one pixel wide still give a
  // visible outline.
  int nThick = std::max(1, tracker.GetHandleSize() - 1);
  EXPECT_EQ(tracker.GetLastThickness(), CSize(nThick, nThick));
  EXPECT_EQ(tracker.GetLastRect(), CRect(10, 10, 40, 40));  // not inflated
  // A drag from (20, 20) to (70, 45), released there: the rectangle moves with it.
  m_pFrame->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(70, 45));
  m_pFrame->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(70, 45));
  EXPECT_TRUE(tracker.TrackMove(m_pFrame, CPoint(20, 20)));
  // The pointer moved by 50 and 25, so left goes from 10 to 60, top from 10 to 35, right from 40
  // to 90 and bottom from 40 to 65.
  EXPECT_EQ(tracker.m_rect, CRect(60, 35, 90, 65));
  EXPECT_EQ(tracker.GetLastThickness(), CSize(0, 0));  // the final erase
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

// A committed layout of a bar with the band style writes the bar's size into the rebar band that
// holds it. The second half repeats the layout without that style and expects the band to keep its
// own values.
TEST_F(ToolBars, ABarInARebarBandGivesTheBandItsMinimumSize) {
  const UINT ids[] = {33000, 33001, 33002};
  SECCustomToolBar* pBar = MakeBar(59397, ids, 3, CBRS_EX_REBAR_BAND);
  ASSERT_NE(pBar, nullptr);
  HWND hRebar = ::CreateWindowExA(0, REBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 500, 40, m_pFrame->m_hWnd,
                                  NULL, NULL, NULL);
  ASSERT_NE(hRebar, (HWND)NULL);
  REBARBANDINFOA rbbi;
  memset(&rbbi, 0, sizeof rbbi);
  rbbi.cbSize = sizeof rbbi;
  rbbi.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE;
  rbbi.hwndChild = pBar->m_hWnd;
  // A small starting size, so that the values read back later can only match if the layout has
  // written them.
  rbbi.cxMinChild = 10;
  rbbi.cyMinChild = 10;
  ASSERT_TRUE(::SendMessageA(hRebar, RB_INSERTBANDA, (WPARAM)-1, (LPARAM)&rbbi));
  // The bar now has the rebar as its owner, so its layout can reach the band.
  pBar->SetOwner(CWnd::FromHandle(hRebar));
  CSize size = pBar->CalcDynamicLayout(0x7FFF, LM_HORZ | LM_HORZDOCK | LM_COMMIT);
  memset(&rbbi, 0, sizeof rbbi);
  rbbi.cbSize = sizeof rbbi;
  rbbi.fMask = RBBIM_CHILDSIZE;
  ASSERT_TRUE(::SendMessageA(hRebar, RB_GETBANDINFOA, 0, (LPARAM)&rbbi));
  EXPECT_EQ((int)rbbi.cyMinChild, size.cy);
  EXPECT_EQ((int)rbbi.cxMinChild, size.cx);
  // Without the band bit the band is left alone.
  pBar->SetExBarStyle(pBar->GetExBarStyle() & ~(DWORD)CBRS_EX_REBAR_BAND, FALSE);
  rbbi.fMask = RBBIM_CHILDSIZE;
  // A minimum of 5 is smaller than any button, so it would be seen to change if the layout still
  // wrote to the band.
  rbbi.cxMinChild = rbbi.cyMinChild = 5;
  ::SendMessageA(hRebar, RB_SETBANDINFOA, 0, (LPARAM)&rbbi);
  pBar->CalcDynamicLayout(0x7FFF, LM_HORZ | LM_HORZDOCK | LM_COMMIT);
  ::SendMessageA(hRebar, RB_GETBANDINFOA, 0, (LPARAM)&rbbi);
  EXPECT_EQ((int)rbbi.cyMinChild, 5);
  // The owner goes back to the frame before the rebar is destroyed, so the bar is not left
  // pointing at a dead window.
  pBar->SetOwner(m_pFrame);
  ::DestroyWindow(hRebar);
}

// ---- faces under visual styles (a stand-in theme table) -------------------------------------------------------
namespace {
// The fakes are plain functions with no object behind them, so the switch that makes drawing fail
// has to be global. The test resets it at its end.
BOOL g_bToolBarFakeThemeFails = FALSE;
BOOL WINAPI ToolBarFake_True() { return TRUE; }
// Knows the "Toolbar" class alone. The made-up handle is recognised again in ToolBarFake_Draw, and
// other classes get NULL, as if the theme did not have them.
HTHEME WINAPI ToolBarFake_Open(HWND, LPCWSTR pszClass) {
  return lstrcmpW(pszClass, L"Toolbar") == 0 ? (HTHEME)(INT_PTR)0x33 : NULL;
}
HRESULT WINAPI ToolBarFake_Close(HTHEME) { return S_OK; }
// The toolbar button part shows as a colour that names its state.
HRESULT WINAPI ToolBarFake_Draw(HTHEME hTheme, HDC hDC, int nPart, int nState, const RECT* pRect, const RECT*) {
  if (g_bToolBarFakeThemeFails || (INT_PTR)hTheme != 0x33 || nPart != 1) return E_FAIL;
  // States 1 to 6 give red values from 40 to 240, so each state has its own colour and none
  // overflows a byte.
  HBRUSH hbr = ::CreateSolidBrush(RGB(nState * 40, 0, 100));
  ::FillRect(hDC, pRect, hbr);
  ::DeleteObject(hbr);
  return S_OK;
}
// Accepts a function of any signature, so that the differently typed fakes can all go into one
// table of FARPROC.
template <typename F>
FARPROC ToolBarFake_Proc(F f) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(f));
}
}  // namespace

// Installs the fake theme functions and reads one pixel of each button to tell which state was
// asked of the theme, or whether the classic frames were drawn instead.
TEST_F(ToolBars, UnderVisualStylesTheFacesComeFromTheToolbarThemeOrTheClassicFrames) {
  FARPROC table[SEC_TFN_COUNT] = {};
  table[SEC_TFN_IsThemeActive] = ToolBarFake_Proc(&ToolBarFake_True);
  table[SEC_TFN_IsAppThemed] = ToolBarFake_Proc(&ToolBarFake_True);
  table[SEC_TFN_OpenThemeData] = ToolBarFake_Proc(&ToolBarFake_Open);
  table[SEC_TFN_CloseThemeData] = ToolBarFake_Proc(&ToolBarFake_Close);
  table[SEC_TFN_DrawThemeBackground] = ToolBarFake_Proc(&ToolBarFake_Draw);
  SECSetThemeTableForTest(table, TRUE);
  const UINT ids[] = {33000, 33001, 33002, 33003, 33004};
  // Normal, hot, pressed, checked and checked while hot, in the same order as the expected colours
  // below.
  const DWORD styles[] = {0, SEC_TBBS_HOT, SEC_TBBS_PRESSED, SEC_TBBS_CHECKBOX | SEC_TBBS_CHECKED,
                          SEC_TBBS_CHECKBOX | SEC_TBBS_CHECKED | SEC_TBBS_HOT};
  const COLORREF hilite = ::GetSysColor(COLOR_BTNHIGHLIGHT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const auto themed = [](int nState) { return RGB(nState * 40, 0, 100); };
  struct Case {
    int nDrawStyle;
    BOOL bFails;
    // CLR_INVALID is no colour here: it marks a button that must show none of the themed colours,
    // and the loop below checks it that way.
    COLORREF expected[5];  // the top-left pixel of each button
  } const cases[] = {
      // Classic: the whole face from the theme, normal included.
      {1, FALSE, {themed(1), themed(2), themed(3), themed(5), themed(6)}},
      // Visual styles: only the states; a normal button shows the bar behind it.
      {4, FALSE, {CLR_INVALID, themed(2), themed(3), themed(5), themed(6)}},
      // The theme fails: the classic frames of the states (cool look: the hot one raised).
      {1, TRUE, {CLR_INVALID, hilite, shadow, shadow, shadow}},
      {4, TRUE, {CLR_INVALID, hilite, shadow, shadow, shadow}},
  };
  for (const Case& c : cases) {
    SetDrawStyle(c.nDrawStyle);
    g_bToolBarFakeThemeFails = c.bFails;
    SECCustomToolBar* pBar = MakeBar(59392, ids, 5);
    ASSERT_NE(pBar, nullptr);
    for (int i = 0; i < 5; i++) pBar->GetButton(i)->SetStyle(styles[i]);
    QvImage image;
    ASSERT_TRUE(QvDrawWindow(pBar->m_hWnd, image, true));
    for (int i = 0; i < 5; i++) {
      CRect rect = pBar->GetButton(i)->GetRect();
      // One pixel is enough, since the fake fills the whole rectangle, while the classic frames
      // start at this corner.
      COLORREF cr = image.ColorAt(rect.left, rect.top);
      if (c.expected[i] == CLR_INVALID) {
        for (int nState : {1, 2, 3, 5, 6}) EXPECT_NE(cr, themed(nState)) << c.nDrawStyle << c.bFails << " " << i;
      } else {
        EXPECT_EQ(cr, c.expected[i]) << c.nDrawStyle << c.bFails << " button " << i;
      }
    }
    pBar->DestroyWindow();
    m_pFrame->RecalcLayout();
  }
  g_bToolBarFakeThemeFails = FALSE;
  // The table is a local array, so the library has to stop using it before the test returns.
  SECSetThemeTableForTest(NULL, FALSE);
}

// A transparent toolbar (cool look and transparent bits) under visual styles: the button's
// face-coloured pixels show what lies under the button; the image and other toolbars keep
// the face.
TEST_F(ToolBars, ATransparentToolbarLetsItsBackgroundShowThroughTheFace) {
  // The table says that themes are active but offers no function to open one, so the button face
  // is not painted by a theme.
  FARPROC table[SEC_TFN_COUNT] = {};
  table[SEC_TFN_IsThemeActive] = ToolBarFake_Proc(&ToolBarFake_True);
  table[SEC_TFN_IsAppThemed] = ToolBarFake_Proc(&ToolBarFake_True);
  const UINT ids[] = {33000, 33001};
  const COLORREF crUnder = RGB(255, 0, 0), crFace = ::GetSysColor(COLOR_BTNFACE);
  // Showing through takes three things at once: active themes, the cool look and the transparent
  // bit. Each of the later cases lacks one of them.
  const struct {
    BOOL bThemes;
    DWORD dwExStyle;
    BOOL bSeeThrough;
  } cases[] = {{TRUE, CBRS_EX_COOLBORDERS | CBRS_EX_TRANSPARENT, TRUE},
               {TRUE, CBRS_EX_COOLBORDERS, FALSE},
               {TRUE, CBRS_EX_TRANSPARENT, FALSE},
               {FALSE, CBRS_EX_COOLBORDERS | CBRS_EX_TRANSPARENT, FALSE}};
  SetDrawStyle(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bThemes << " " << std::hex << c.dwExStyle);
    SECSetThemeTableForTest(c.bThemes ? table : NULL, c.bThemes);
    SECCustomToolBar* pBar = MakeBar(59392, ids, 2, c.dwExStyle);
    ASSERT_NE(pBar, nullptr);
    SECStdBtn* pBtn = pBar->GetButton(0);
    const CRect rect = pBtn->GetRect();
    CClientDC dcBar(pBar);
    CDC dc;
    dc.CreateCompatibleDC(&dcBar);
    CBitmap bmp;
    // Made from the bar's own device context, because a fresh memory context would give a
    // monochrome bitmap. It reaches from the bar's origin to just past the button, as the button
    // draws at its position in the bar.
    bmp.CreateCompatibleBitmap(&dcBar, rect.right + 4, rect.bottom + 4);
    CBitmap* pOld = dc.SelectObject(&bmp);
    // A red ground stands for whatever lies under the toolbar, so pixels the button leaves alone
    // can be counted.
    dc.FillSolidRect(0, 0, rect.right + 4, rect.bottom + 4, crUnder);
    SECBtnDrawData* pData = pBar->GetDrawData();
    ASSERT_NE(pData, nullptr);
    // The drawing data needs bitmaps of the button's size before Draw, and they are released again
    // right after it.
    ASSERT_TRUE(pData->PrepareBitmaps(rect.Width(), rect.Height()));
    pBtn->Draw(&dc, pData);
    pData->ReleaseBitmaps();
    int nUnder = 0, nFace = 0, nOther = 0;
    for (int y = rect.top; y < rect.bottom; y++)
      for (int x = rect.left; x < rect.right; x++) {
        const COLORREF cr = dc.GetPixel(x, y);
        (cr == crUnder ? nUnder : cr == crFace ? nFace : nOther)++;
      }
    // The bitmap has to leave the device context before both are destroyed at the end of the loop
    // body.
    dc.SelectObject(pOld);
    EXPECT_GT(nOther, 0);  // the image
    if (c.bSeeThrough) {
      EXPECT_EQ(nFace, 0);
      // For a button of 23 by 22 there are 506 pixels, so more than 253 must show the ground here,
      // and more than 168 must show the face in the other cases.
      EXPECT_GT(nUnder, rect.Width() * rect.Height() / 2);
    } else {
      EXPECT_EQ(nUnder, 0);
      EXPECT_GT(nFace, rect.Width() * rect.Height() / 3);  // without the cool look: raised frames
    }
    pBar->DestroyWindow();
    m_pFrame->RecalcLayout();
  }
  SECSetThemeTableForTest(NULL, FALSE);
}

// The gradient scheme's bar background is a gradient inside a rounded rectangle: the corners
// keep the bar colour, the inside runs between the two scheme colours.
TEST_F(ToolBars, GradientBarsAreRoundedAtTheirCorners) {
  SetDrawStyle(3);
  const UINT ids[] = {33000, 33001, 33002};
  SECCustomToolBar* pBar = MakeBar(59392, ids, 3, CBRS_EX_COOLBORDERS);
  ASSERT_NE(pBar, nullptr);
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(pBar->m_hWnd, image, true));
  CRect rc;
  pBar->GetClientRect(rc);
  const COLORREF crBar = GetSchemeSysColor(2);
  // The docked bar's top and left edges lie under the dock bar's border: the bottom right
  // corner shows the bar colour, the pixels a little inside it and on the bar's middle line
  // past the buttons the gradient.
  const CRect rcLast = pBar->GetButton(2)->GetRect();
  // The right and bottom of the client rectangle lie one past the last pixel, hence the
  // subtraction of 1.
  EXPECT_EQ(image.ColorAt(rc.right - 1, rc.bottom - 1), crBar);
  EXPECT_NE(image.ColorAt(rc.right - 4, rc.bottom - 4), crBar);
  // Halfway between the last button and the end of the bar, where no button covers the background.
  EXPECT_NE(image.ColorAt((rcLast.right + rc.right) / 2, rc.CenterPoint().y), crBar);
  pBar->DestroyWindow();
  SetDrawStyle(1);
}
