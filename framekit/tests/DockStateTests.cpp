// DockStateTests.cpp - the saved docking layout in a real frame: the profile keys after a
// save, the records' round trips (profile, archive, tree), bars made again from their class
// names, auto-hidden bars restored on their side, another screen size, and saved layouts
// from fixtures (.reg dumps and archives) that are refused whole when damaged.
#include <map>
#include <memory>

#include "DockingTestFrame.h"
#include "DockingTestIds.h"
#include "FrameKitTestUtil.h"
#include "SECAutoHideBar.h"
#include "SECDockState.h"

namespace {
// Runs SECDockState against a live frame while the profile calls go to an in-memory store. The
// fixture docks four bars, and a test then goes through GetState and SaveState to write the
// layout, and through LoadState and SetState to apply it. SetState's result says whether the
// layout was accepted. Window places are compared through Places(), taken before and after, so a
// refused layout that moved anything still shows up. The active profile store is global state:
// SetUp swaps it and TearDown has to put it back.
const char kRoot[] = "HKEY_CURRENT_USER\\Software\\Quorvane\\Quorvane7";
const char kName[] = "QvBar7";
const UINT kTop = 101, kBottom = 102, kLeft = 103, kDialog = 104;
const DWORD kCaption = BARX_GRIP_STRIP | BARX_TITLE_CAPTION | BARX_FLAT_BORDERS;

// Names ending in ".bin" come from the archive folder, all others from the profile dump folder.
// The length test comes first because size() - 4 would wrap around for a shorter name. A file that
// can't be opened gives an empty string, so callers that need the bytes must check for that.
std::string ReadFixture(const std::string& name) {
  std::string path =
      std::string(QV_FRAMEKIT_TEST_DATA) +
      (name.size() > 4 && name.compare(name.size() - 4, 4, ".bin") == 0 ? "/dockstate-archive/" : "/dockstate/") + name;
  FILE* f = fopen(path.c_str(), "rb");
  if (f == NULL) return std::string();
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), f)) > 0) text.append(buf, n);
  fclose(f);
  return text;
}

// Where every bar of the frame is, and whether it shows.
struct BarPlace {
  CRect rect;
  BOOL bVisible;
  bool operator==(const BarPlace& o) const { return rect == o.rect && bVisible == o.bVisible; }
};
// Keyed by control id, so the order of the frame's bar list, which docking may change, plays no
// part in a comparison. Rectangles are in screen coordinates. Dock bars and bars without a window
// are left out.
std::map<UINT, BarPlace> Places(CFrameWnd* pFrame) {
  std::map<UINT, BarPlace> places;
  for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
    CControlBar* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
    if (pBar->m_hWnd == NULL || pBar->IsDockBar()) continue;
    CRect rect;
    pBar->GetWindowRect(rect);
    // IsWindowVisible is also false when a parent is hidden, so a bar inside a hidden floating
    // frame counts as hidden.
    places[(UINT)pBar->GetDlgCtrlID()] = {rect, pBar->IsWindowVisible()};
  }
  return places;
}

class DockState : public DockingFixture {
protected:
  void SetUp() override {
    DockingFixture::SetUp();
    // The previous store is kept because m_store dies with the test, and the global pointer must
    // not outlive it.
    m_pOldStore = AfxSetProfileStore(&m_store);
    ASSERT_TRUE(SECAutoHideBar::CreateFrameBars(m_pFrame));
    BuildDefaultLayout();
  }
  // The base class destroys the frame, and the bar windows with it, before the bars in m_created
  // are deleted. Those bars were made by SetState and belong to the test.
  void TearDown() override {
    AfxSetProfileStore(m_pOldStore);
    DockingFixture::TearDown();
    while (!m_created.IsEmpty()) delete static_cast<CControlBar*>(m_created.RemoveHead());
  }
  // The frame's default layout: a bar on top, an auto-hide bar at the bottom and on the
  // left, a dialog bar on the right.
  void BuildDefaultLayout() {
    Docked(kTop, AFX_IDW_DOCKBAR_TOP, 1, 0, 1.0f, kCaption)->SetWindowText("Plan");
    AutoHide(Docked(kBottom, AFX_IDW_DOCKBAR_BOTTOM, 1, 0, 1.0f, kCaption))->SetWindowText("Messages");
    AutoHide(Docked(kLeft, AFX_IDW_DOCKBAR_LEFT, 1, 0, 1.0f, kCaption))->SetWindowText("Panes");
    SECDialogBar* pDialog = new SECDialogBar;
    pDialog->m_bAutoDelete = TRUE;
    ASSERT_TRUE(
        pDialog->Create(m_pFrame, IDD_TEST_DIALOGBAR, WS_VISIBLE | CBRS_RIGHT | CBRS_SIZE_DYNAMIC, kCaption, kDialog));
    pDialog->EnableDocking(CBRS_ALIGN_ANY);
    pDialog->m_fPctWidth = 1.0f;
    // The position comes before the row here, the reverse of Docked's parameters: this is position
    // 0 in row 1.
    m_pFrame->DockBar(AFX_IDW_DOCKBAR_RIGHT)->DockBarAtRowPos(pDialog, 0, 1);
    Layout();
  }
  SECControlBar* AutoHide(SECControlBar* pBar) {
    pBar->m_bAutoHideAllowed = TRUE;
    pBar->AttachAutoHideBars();
    return pBar;
  }
  // The cast is unchecked, so nID must belong to an SECControlBar. An id the frame doesn't know
  // gives null.
  SECControlBar* Bar(UINT nID) { return static_cast<SECControlBar*>(m_pFrame->GetControlBar(nID)); }
  void Save() {
    SECDockState state;
    state.GetState(m_pFrame);
    state.SaveState(kName);
  }
  // m_pCreatedBars is set before SetState so that bars made on the way are listed for TearDown to
  // delete. The refusal text is copied while the state still exists, and PumpAll finishes delayed
  // layouts before the caller looks at the frame.
  BOOL Load(CString* pWhy = NULL) {
    SECDockState state;
    state.m_pCreatedBars = &m_created;
    state.LoadState(kName);
    BOOL bApplied = state.SetState(m_pFrame);
    if (pWhy != NULL) *pWhy = state.GetRefusal();
    PumpAll();
    return bApplied;
  }
  BOOL LoadFixture(const std::string& name) {
    std::string text = ReadFixture(name);
    // Without this, keys left by an earlier save or fixture would mix with those of the dump.
    m_store.Clear();
    CString strError;
    // EXPECT and not ASSERT, because gtest's fatal assertions can't be used in a function that
    // returns a value.
    EXPECT_TRUE(m_store.LoadRegText(text.data(), text.size(), kRoot, &strError)) << name << ": " << (LPCSTR)strError;
    return Load();
  }
  const CMemProfileStore::Value* Key(int nBar, LPCSTR lpszKey) {
    CString strSection;
    strSection.Format("%s-Bar%d", kName, nBar);
    return m_store.Find(strSection, lpszKey);
  }
  // The section of the record of bar nID after a save, or -1.
  int SectionOf(UINT nID) {
    // Sections are numbered by record and not by bar id, so the id has to be searched for. A
    // number without a BarID key is skipped, and only sections 0 to 63 are looked at.
    for (int i = 0; i < 64; i++) {
      const CMemProfileStore::Value* p = Key(i, "BarID");
      if (p != NULL && (UINT)p->nInt == nID) return i;
    }
    return -1;
  }

  CMemProfileStore m_store;
  CProfileStore* m_pOldStore = NULL;
  CPtrList m_created;
};
}  // namespace

TEST_F(DockState, ASavedLayoutHoldsTheSummaryTheShareAsTextAndVisibleOnlyWhenHidden) {
  // Two bars share the top row half and half.
  Bar(kTop)->m_fPctWidth = 0.5f;
  Docked(106, AFX_IDW_DOCKBAR_TOP, 1, 1, 0.5f, kCaption);
  m_pFrame->ShowControlBar(Bar(kDialog), FALSE, FALSE);
  Layout();
  Save();
  const CMemProfileStore::Value* pBars = m_store.Find("QvBar7-Summary", "Bars");
  ASSERT_NE(pBars, nullptr);
  // Five bars stand in the frame here, 101 to 104 and 106, before any dock bar is counted.
  EXPECT_GT(pBars->nInt, 4);
  ASSERT_NE(m_store.Find("QvBar7-Summary", "ScreenCX"), nullptr);
  EXPECT_EQ(m_store.Find("QvBar7-Summary", "ScreenCX")->nInt, ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(m_store.Find("QvBar7-Summary", "ScreenCY")->nInt, ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
  int nTop = SectionOf(kTop), nDialog = SectionOf(kDialog);
  ASSERT_GE(nTop, 0);
  ASSERT_GE(nDialog, 0);
  ASSERT_NE(Key(nTop, "PctWidth"), nullptr);
  // The share is written in millionths: 0.5 * 1,000,000 gives "500000".
  EXPECT_EQ(Key(nTop, "PctWidth")->strText, "500000");
  EXPECT_EQ(Key(nTop, "Visible"), nullptr);
  ASSERT_NE(Key(nDialog, "Visible"), nullptr);
  EXPECT_EQ(Key(nDialog, "Visible")->nInt, 0);
  EXPECT_EQ(Key(nDialog, "ClassName")->strText, "SECDialogBar");
  EXPECT_EQ(Key(nDialog, "ResourceID")->nInt, IDD_TEST_DIALOGBAR);
  // Read back: the share is 0.5 again and the hidden bar stays hidden.
  Bar(kTop)->m_fPctWidth = 0.25f;
  // The share and the visibility are both moved away from the saved values, so the checks below
  // can pass only if Load really puts them back.
  m_pFrame->ShowControlBar(Bar(kDialog), TRUE, FALSE);
  ASSERT_TRUE(Load());
  EXPECT_FLOAT_EQ(Bar(kTop)->m_fPctWidth, 0.5f);
  EXPECT_FALSE(Bar(kDialog)->IsWindowVisible());
  EXPECT_TRUE(Bar(kTop)->IsWindowVisible());
}

TEST_F(DockState, SavingAndLoadingGivesTheSameBarPlacesInEveryForm) {
  auto before = Places(m_pFrame);
  Save();
  ASSERT_TRUE(Load());
  EXPECT_EQ(Places(m_pFrame), before);
  // The archive form keeps the same records.
  SECDockState collected;
  collected.GetState(m_pFrame);
  CMemFile file;
  {
    // The archive has its own scope because its destructor flushes the buffer into the file.
    // Rewinding before that could leave the last records out.
    CArchive ar(&file, CArchive::store);
    collected.Serialize(ar);
  }
  file.SeekToBegin();
  SECDockState loaded;
  {
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
  }
  // Fatal on purpose: the loop below indexes both lists with the same i.
  ASSERT_EQ(loaded.m_arrBarInfo.GetSize(), collected.m_arrBarInfo.GetSize());
  for (INT_PTR i = 0; i < loaded.m_arrBarInfo.GetSize(); i++) {
    SECControlBarInfo* a = collected.GetInfo(i);
    SECControlBarInfo* b = loaded.GetInfo(i);
    EXPECT_EQ(a->m_nBarID, b->m_nBarID);
    EXPECT_EQ(a->m_pointPos, b->m_pointPos);
    EXPECT_EQ(a->m_szMRUHorzDock, b->m_szMRUHorzDock);
    EXPECT_FLOAT_EQ(a->m_fPctWidth, b->m_fPctWidth);
    EXPECT_EQ(a->m_dwExStyle, b->m_dwExStyle);
    // Only the number of entries is compared here; the SetState call below shows whether they lead
    // to the same places.
    EXPECT_EQ(a->m_arrBarID.GetSize(), b->m_arrBarID.GetSize());
  }
  EXPECT_TRUE(loaded.SetState(m_pFrame));
  PumpAll();
  EXPECT_EQ(Places(m_pFrame), before);
  // The tree form too.
  SECPersistentTreeNode root;
  ASSERT_EQ(root.Create("Layout"), SEC_PTN_OK);
  ASSERT_TRUE(collected.SaveToTree(&root));
  SECDockState fromTree;
  ASSERT_TRUE(fromTree.LoadFromTree(&root));
  ASSERT_EQ(fromTree.m_arrBarInfo.GetSize(), collected.m_arrBarInfo.GetSize());
  EXPECT_EQ(fromTree.GetInfo(0)->m_strClassName, collected.GetInfo(0)->m_strClassName);
  EXPECT_TRUE(fromTree.SetState(m_pFrame));
  PumpAll();
  EXPECT_EQ(Places(m_pFrame), before);
}

TEST_F(DockState, AShortArchiveRaisesTheEndOfFileErrorAndAForeignVersionIsRefused) {
  // The version is four bytes, low byte first. Version 3 fails as a bad schema with nothing after
  // it. In the last case 0xE9 0x03 reads as 0x03E9 = 1001, yet the expected error is the end of
  // the file: the missing records are reported, not the count. The count error needs all records
  // present, as tested further down.
  struct Case {
    std::vector<BYTE> bytes;
    int nCause;
  } cases[] = {{{2, 0, 0, 0, 0, 5}, CArchiveException::endOfFile},
               {{3, 0, 0, 0}, CArchiveException::badSchema},
               {{1, 0, 0, 0, 0xE9, 0x03}, CArchiveException::endOfFile}};  // 1,001 records announced

  for (const Case& c : cases) {
    // CMemFile works directly on the given bytes without copying them. The archive only loads, so
    // the const data isn't written to.
    CMemFile file(const_cast<BYTE*>(c.bytes.data()), (UINT)c.bytes.size());
    CArchive ar(&file, CArchive::load);
    SECDockState state;
    // -1 is no CArchiveException cause, so it stands for "nothing was thrown".
    int nCause = -1;
    try {
      state.Serialize(ar);
    } catch (CArchiveException* e) {
      nCause = e->m_cause;
      // MFC throws its exceptions by pointer, and the handler that ends one must free it with
      // Delete().
      e->Delete();
    }
    EXPECT_EQ(nCause, c.nCause);
  }
  // A layout of more than 1,000 records is refused even when every record is there.
  SECDockState big;
  big.m_dwVersion = 1;
  for (UINT i = 1; i <= SEC_DOCKSTATE_MAX_BARS + 1; i++) {
    SECControlBarInfo* pInfo = new SECControlBarInfo;
    pInfo->m_nBarID = i;
    big.m_arrBarInfo.Add(pInfo);
  }
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    // Storing has to accept the oversized list; only the load below is expected to refuse it.
    big.Serialize(ar);
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  SECDockState loaded;
  int nCause = -1;
  try {
    loaded.Serialize(ar);
  } catch (CArchiveException* e) {
    nCause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(nCause, CArchiveException::badIndex);
}

TEST_F(DockState, ASectionWithoutThePinnedKeyRestoresTheBarPinned) {
  Bar(kLeft)->m_bPinned = FALSE;  // as if unpinned before; the profile decides
  Save();
  int nLeft = SectionOf(kLeft);
  ASSERT_GE(nLeft, 0);
  CString strSection;
  strSection.Format("%s-Bar%d", kName, nLeft);
  // A null text removes the key, as in the Windows profile functions. The live flag is still FALSE
  // at this point, so a pinned bar afterwards can only come from the load.
  m_store.WriteString(strSection, "AutoHidePinned", NULL);
  ASSERT_TRUE(Load());
  EXPECT_TRUE(Bar(kLeft)->m_bPinned);
  EXPECT_TRUE(Bar(kLeft)->IsWindowVisible());
}

TEST_F(DockState, AMissingDialogBarIsMadeAgainFromItsClassAndTemplate) {
  ASSERT_TRUE(LoadFixture("missing-dialog-bar.reg"));
  // The default layout has no bar 105, so finding one means SetState made it. The count of 1 below
  // shows that the other bars were matched with existing ones and not made a second time.
  CControlBar* pMade = m_pFrame->GetControlBar(105);
  ASSERT_NE(pMade, nullptr);
  ASSERT_TRUE(pMade->IsKindOf(RUNTIME_CLASS(SECDialogBar)));
  EXPECT_EQ(static_cast<SECDialogBar*>(pMade)->m_nTemplateID, (UINT)IDD_TEST_DIALOGBAR);
  EXPECT_NE(pMade->GetDlgItem(IDC_TEST_FIRST), nullptr);
  EXPECT_EQ(m_created.GetCount(), 1);
  EXPECT_TRUE(pMade->IsWindowVisible());
  CString strTitle;
  pMade->GetWindowText(strTitle);
  EXPECT_EQ(strTitle, CString("Schedule"));
}

TEST_F(DockState, AnUnpinnedBarComesBackHiddenFloatingWithoutCaptionOnItsSide) {
  ASSERT_TRUE(LoadFixture("hidden-and-unpinned.reg"));
  SECControlBar* pLeft = Bar(kLeft);
  EXPECT_FALSE(pLeft->m_bPinned);
  EXPECT_EQ(pLeft->m_dwLastSide, (DWORD)CBRS_ALIGN_LEFT);
  EXPECT_TRUE(pLeft->IsFloating());
  EXPECT_FALSE(pLeft->IsWindowVisible());
  CFrameWnd* pMini = pLeft->GetParentFrame();
  // A docked bar's parent frame is the main frame, so this makes sure the style and position
  // checks look at the floating one.
  ASSERT_NE(pMini, m_pFrame);
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, and both must be clear.
  EXPECT_FALSE(pMini->GetStyle() & WS_CAPTION);
  CRect rect;
  pMini->GetWindowRect(rect);
  EXPECT_EQ(rect.TopLeft(), CPoint(400, 400));
  SECAutoHideBar* pAuto = SECAutoHideBar::ForSide(m_pFrame, CBRS_ALIGN_LEFT);
  ASSERT_NE(pAuto, nullptr);
  EXPECT_NE(pAuto->FindTab(pLeft), nullptr);
  EXPECT_TRUE(pAuto->IsWindowVisible());
  // The hidden bar of the same dump.
  EXPECT_FALSE(Bar(kDialog)->IsWindowVisible());
}

TEST_F(DockState, ALayoutFromAnotherScreenScalesYAndKeepsXOnScreen) {
  ASSERT_TRUE(LoadFixture("other-screen.reg"));
  SECControlBar* pTop = Bar(kTop);
  ASSERT_TRUE(pTop->IsFloating());
  CRect rect;
  pTop->GetParentFrame()->GetWindowRect(rect);
  // Saved at (1900, 1200) on a 2560 x 2048 screen; this one is 1280 x 1024.
  int cyScreen = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  // On a screen 1024 high this gives 1200 * 1024 / 2048 = 600, with 30 pixels of tolerance.
  EXPECT_NEAR(rect.top, ::MulDiv(1200, cyScreen, 2048), 30);
  MONITORINFO mi = {sizeof(mi)};
  ::GetMonitorInfoA(::MonitorFromWindow(pTop->GetParentFrame()->m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
  // At least 10 pixels must stay inside the work area sideways. On a screen 1280 wide the saved x
  // of 1900 lies past the limit of 1270, so it can't be kept as it is.
  EXPECT_LE(rect.left, mi.rcWork.right - 10);
  EXPECT_GE(rect.right, mi.rcWork.left + 10);
}

TEST_F(DockState, DamagedOrForeignLayoutsAreRefusedWholeAndTheFrameKeepsItsDefault) {
  Layout();
  auto before = Places(m_pFrame);
  const char* kFixtures[] = {"corrupt-bar-count.reg",  "corrupt-class-name.reg", "corrupt-negative-size.reg",
                             "corrupt-dock-entry.reg", "corrupt-type-id.reg",    "corrupt-screen-size.reg"};
  for (const char* pName : kFixtures) {
    SCOPED_TRACE(pName);
    EXPECT_FALSE(LoadFixture(pName));
    // Runs any layout still pending, so that a change begun by a refused load would show in the
    // comparison.
    Layout();
    EXPECT_EQ(Places(m_pFrame), before);
  }
  // The next save replaces the refused layout.
  Save();
  EXPECT_TRUE(Load());
  EXPECT_EQ(Places(m_pFrame), before);
  // Archives: one of version 2 applies, one with a foreign version is refused by its
  // reader before anything happens.
  for (const char* pName : {"layout-v2.bin", "bad-schema.bin"}) {
    SCOPED_TRACE(pName);
    std::string bytes = ReadFixture(pName);
    // A missing fixture reads as empty, and &bytes[0] below needs real data.
    ASSERT_FALSE(bytes.empty());
    CMemFile file((BYTE*)&bytes[0], (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    SECDockState state;
    BOOL bRead = TRUE;
    try {
      state.Serialize(ar);
    } catch (CArchiveException* e) {
      bRead = FALSE;
      e->Delete();
    }
    EXPECT_EQ(bRead, std::string(pName) == "layout-v2.bin");
    if (bRead) {
      EXPECT_TRUE(state.SetState(m_pFrame));
    }
    PumpAll();
    EXPECT_EQ(Places(m_pFrame), before);
  }
}

TEST_F(DockState, ABarFloatingInAnMDIChildIsNotAvailableAndStaysWhereItIs) {
  auto before = Places(m_pFrame);
  SECDockState state;
  state.GetState(m_pFrame);
  SECControlBarInfo* pFloat = new SECControlBarInfo;
  pFloat->m_nBarID = AFX_IDW_DOCKBAR_FLOAT;
  pFloat->m_bDockBar = pFloat->m_bFloating = pFloat->m_bMDIChild = TRUE;
  pFloat->m_pointPos = CPoint(0, 0);
  // Zeros separate the rows in a dock bar's list, so 0, 101, 0 is a single row holding the top
  // bar.
  for (UINT_PTR nEntry : {(UINT_PTR)0, (UINT_PTR)kTop, (UINT_PTR)0}) pFloat->m_arrBarID.Add((void*)nEntry);
  state.m_arrBarInfo.Add(pFloat);
  CPromptScript prompts(IDOK);
  // The result is still TRUE: the record draws one prompt and is passed over, while the rest of
  // the layout is applied.
  EXPECT_TRUE(state.SetState(m_pFrame));
  PumpAll();
  ASSERT_EQ(prompts.GetCount(), 1);
  EXPECT_NE(prompts.GetText(0).Find("not available"), -1);
  EXPECT_EQ(Places(m_pFrame), before);
}

TEST_F(DockState, AFloatingFrameBarIsNotPartOfTheLayout) {
  SECFrameBar* pFrameBar = new SECFrameBar;
  pFrameBar->m_bAutoDelete = TRUE;
  ASSERT_TRUE(pFrameBar->Create(m_pFrame, "Frame", WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, 0, 110));
  pFrameBar->EnableDocking(CBRS_ALIGN_ANY);
  m_pFrame->FloatControlBar(pFrameBar, CPoint(500, 300));
  PumpAll();
  ASSERT_TRUE(pFrameBar->IsFloating());
  SECDockState state;
  state.GetState(m_pFrame);
  for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); i++) {
    SECControlBarInfo* pInfo = state.GetInfo(i);
    EXPECT_NE(pInfo->m_nBarID, 110u);
    // No other bar floats in the default layout, so a floating record could only come from this
    // bar's frame.
    EXPECT_FALSE(pInfo->m_bFloating);  // its floating frame is left out too
  }
  CString strWhy;
  EXPECT_TRUE(state.CheckState(strWhy)) << (LPCSTR)strWhy;
}
