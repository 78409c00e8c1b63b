// DockStateTests.cpp - the saved docking layout: profile keys, restoring it in a new
// process, the archive form with its refusals, and scaling to another screen size.
#include "DocTestSupport.h"

#include <stdlib.h>
#include <string>

namespace {
// Prefix of every profile section used here. The saving and the restoring process both pass it, so
// one value must serve both.
const char* const kProfileName = "DocTestBars";
// Handed to gtest as the filter, so it must match the fixture alias and test name below letter for
// letter.
const char* const kChildTest = "DockStateChild.DISABLED_RestoresTheLayoutSavedByAnotherProcess";

CString ProfileSection(LPCSTR lpszSuffix) {
  CString str;
  str.Format("%s-%s", kProfileName, lpszSuffix);
  return str;
}

// The section of the saved record whose "BarID" is nID (-1: none).
int FindRecord(UINT nID, BOOL bFloating) {
  // With no saved layout "Bars" reads as 0, the loop is skipped and the result is -1.
  int nBars = (int)theDocTestApp.GetProfileInt(ProfileSection("Summary"), "Bars", 0);
  for (int i = 0; i < nBars; i++) {
    CString strSection;
    strSection.Format("%s-Bar%d", kProfileName, i);
    // Both values must match. A record without a "Floating" key reads as 0 and therefore counts as
    // not floating.
    if (theDocTestApp.GetProfileInt(strSection, "BarID", 0) == nID &&
        (BOOL)theDocTestApp.GetProfileInt(strSection, "Floating", 0) == bFloating)
      return i;
  }
  return -1;
}

CString RecordSection(int nIndex) {
  CString str;
  str.Format("%s-Bar%d", kProfileName, nIndex);
  return str;
}

// Runs one test of this program in a new process; its exit code.
DWORD RunChildTest(LPCSTR lpszFilter) {
  char szExe[MAX_PATH];
  ::GetModuleFileNameA(NULL, szExe, MAX_PATH);
  // The quotes keep a program path with spaces in one piece. The disabled-tests switch is needed
  // because the child test's name starts with DISABLED_.
  std::string cmd = std::string("\"") + szExe + "\" --gtest_also_run_disabled_tests --gtest_filter=" + lpszFilter;
  STARTUPINFOA si = {sizeof(si)};
  PROCESS_INFORMATION pi = {};
  std::string cmdBuf = cmd;
  // The command line goes in as a writable buffer, as the parameter is not const. The NULL
  // environment lets the child inherit this process's variables, which is how the expected
  // position reaches it.
  if (!::CreateProcessA(szExe, &cmdBuf[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) return (DWORD)-1;
  ::WaitForSingleObject(pi.hProcess, 120000);
  // Only 0 means the child test passed. A child still running after the two-minute wait yields
  // STILL_ACTIVE (259), so a hang also fails the caller's check.
  DWORD dwExit = (DWORD)-1;
  ::GetExitCodeProcess(pi.hProcess, &dwExit);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  return dwExit;
}
}  // namespace

using DockState = CMdiAppFixture;

TEST_F(DockState, TheLayoutGoesToTheProfileAndAnotherProcessRestoresIt) {
  // Records left from an earlier run would be found by FindRecord, so the key is emptied before
  // anything is saved.
  DeleteDocTestKey();
  theDocTestApp.SetRegistryKey(kDocTestRegistryKey);
  CControlBar* pOne = &m_pMainFrame->m_wndBarOne;
  CControlBar* pTwo = &m_pMainFrame->m_wndBarTwo;
  // The two bars cover two cases: this one floats, while the other stays docked but hidden.
  m_pMainFrame->FloatControlBar(pTwo, CPoint(340, 300), CBRS_ALIGN_TOP);
  m_pMainFrame->ShowControlBar(pOne, FALSE, FALSE);
  PumpIdle();
  CRect rectMini;
  // A floating bar's parent frame is its mini frame, whose screen position is what the float
  // record must hold.
  pTwo->GetParentFrame()->GetWindowRect(rectMini);
  m_pMainFrame->SaveBarState(kProfileName);

  // The summary and the records, with only the keys that differ from their defaults.
  EXPECT_EQ((int)theDocTestApp.GetProfileInt(ProfileSection("Summary"), "ScreenCX", 0), ::GetSystemMetrics(SM_CXSCREEN));
  int iOne = FindRecord(IDW_BAR_ONE, FALSE);
  // FALSE is right although this bar floats: the "Floating" mark belongs to the record of the dock
  // bar that holds it, looked up next.
  int iTwo = FindRecord(IDW_BAR_TWO, FALSE);
  int iFloat = FindRecord(AFX_IDW_DOCKBAR_FLOAT, TRUE);
  int iLeft = FindRecord(AFX_IDW_DOCKBAR_LEFT, FALSE);
  ASSERT_GE(iOne, 0);
  ASSERT_GE(iTwo, 0);
  ASSERT_GE(iFloat, 0);
  ASSERT_GE(iLeft, 0);  // written because it keeps a placeholder
  EXPECT_EQ(FindRecord(AFX_IDW_DOCKBAR_RIGHT, FALSE), -1);  // empty: not written
  // The default of 7 is neither TRUE nor FALSE, so a stored 0 can be told from a missing key.
  EXPECT_EQ((int)theDocTestApp.GetProfileInt(RecordSection(iOne), "Visible", 7), 0);
  EXPECT_EQ((int)theDocTestApp.GetProfileInt(RecordSection(iTwo), "Visible", 7), 7);  // visible: no key
  EXPECT_EQ((int)theDocTestApp.GetProfileInt(RecordSection(iTwo), "Docking", 0), 1);
  EXPECT_EQ((int)theDocTestApp.GetProfileInt(RecordSection(iFloat), "XPos", -1), rectMini.left);
  EXPECT_EQ((int)theDocTestApp.GetProfileInt(RecordSection(iFloat), "YPos", -1), rectMini.top);
  // Three entries for one bar: row end, bar, row end. The bar is therefore at index 1.
  EXPECT_EQ((int)theDocTestApp.GetProfileInt(RecordSection(iFloat), "Bars", 0), 3);
  EXPECT_EQ(theDocTestApp.GetProfileInt(RecordSection(iFloat), "Bar#1", 0), (UINT)IDW_BAR_TWO);
  int nLeftBars = (int)theDocTestApp.GetProfileInt(RecordSection(iLeft), "Bars", 0);
  BOOL bPlaceHolder = FALSE;
  for (int i = 0; i < nLeftBars; i++) {
    CString strKey;
    strKey.Format("Bar#%d", i);
    // The placeholder is the bar's ID combined with a flag, so a plain ID comparison would miss
    // it.
    if (theDocTestApp.GetProfileInt(RecordSection(iLeft), strKey, 0) == (AFX_DOCKSTATE_PLACEHOLDER | IDW_BAR_TWO))
      bPlaceHolder = TRUE;
  }
  EXPECT_TRUE(bPlaceHolder);

  // A new process builds the frame with its default layout, then loads this one.
  CString strExpected;
  // The child parses this text with "%ld,%ld"; both formats must change together.
  strExpected.Format("%d,%d", (int)rectMini.left, (int)rectMini.top);
  ::SetEnvironmentVariableA("QV_DOCTEST_FLOAT_POS", strExpected);
  EXPECT_EQ(RunChildTest(kChildTest), 0u);
  ::SetEnvironmentVariableA("QV_DOCTEST_FLOAT_POS", NULL);
  DeleteDocTestKey();
}

// Run only by the test above, in its own process.
using DockStateChild = CMdiAppFixture;

TEST_F(DockStateChild, DISABLED_RestoresTheLayoutSavedByAnotherProcess) {
  char szPos[64] = "";
  // Without the variable the test stops here, before it touches the profile, for example when
  // disabled tests are run directly.
  ASSERT_GT(::GetEnvironmentVariableA("QV_DOCTEST_FLOAT_POS", szPos, sizeof(szPos)), 0u);
  CPoint ptExpected;
  ASSERT_EQ(sscanf(szPos, "%ld,%ld", &ptExpected.x, &ptExpected.y), 2);
  theDocTestApp.SetRegistryKey(kDocTestRegistryKey);
  CControlBar* pOne = &m_pMainFrame->m_wndBarOne;
  CControlBar* pTwo = &m_pMainFrame->m_wndBarTwo;
  // The default layout must have the bar docked, or finding it floating later would not prove that
  // the load moved it.
  ASSERT_FALSE(pTwo->IsFloating());
  m_pMainFrame->LoadBarState(kProfileName);
  PumpIdle();
  ASSERT_TRUE(pTwo->IsFloating());
  CFrameWnd* pMini = pTwo->GetParentFrame();
  CRect rectMini;
  pMini->GetWindowRect(rectMini);
  EXPECT_EQ(rectMini.TopLeft(), ptExpected);
  EXPECT_TRUE(pMini->IsWindowVisible());
  // Hiding must not undock the bar: it loses its visible style but still belongs to the top dock
  // bar.
  EXPECT_FALSE(pOne->GetStyle() & WS_VISIBLE);
  EXPECT_EQ(pOne->m_pDockBar, m_pMainFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
  // Docking the bar back puts it where it was docked before it floated.
  pTwo->m_pDockContext->ToggleDocking();
  PumpIdle();
  EXPECT_EQ(pTwo->m_pDockBar, m_pMainFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT));
}

namespace {
// Fixed screen geometry, so that scaling does not depend on the display.
class CFixedDockState : public CDockState {
public:
  void GetScreenGeometry(CRect& rectDevice, CRect& rectClip) override {
    rectDevice.SetRect(0, 0, 1000, 800);
    // The clip rectangle is smaller than the device rectangle, so clamping to 996 can be told from
    // clamping to the screen width of 1000.
    rectClip.SetRect(4, 20, 996, 780);
  }
};

CControlBarInfo* AddRecord(CDockState& state, UINT nID, BOOL bFloating, CPoint pt) {
  CControlBarInfo* pInfo = new CControlBarInfo;
  pInfo->m_nBarID = nID;
  // Relies on the dock bar IDs being consecutive from TOP to FLOAT. An ordinary bar such as 101
  // falls outside and gets FALSE.
  pInfo->m_bDockBar = nID >= AFX_IDW_DOCKBAR_TOP && nID <= AFX_IDW_DOCKBAR_FLOAT;
  pInfo->m_bFloating = bFloating;
  pInfo->m_pointPos = pt;
  state.m_arrBarInfo.Add(pInfo);
  return pInfo;
}
}  // namespace

TEST(DockStateForms, TheArchiveFormRoundTripsAndRefusesBadData) {
  CDockState state;
  CControlBarInfo* pDock = AddRecord(state, AFX_IDW_DOCKBAR_TOP, FALSE, CPoint(-1, -1));
  // NULL entries are row ends. This single row holds bar 101 and a placeholder for bar 102, which
  // has no record of its own.
  pDock->m_arrBarID.Add(NULL);
  pDock->m_arrBarID.Add((void*)(UINT_PTR)101);
  pDock->m_arrBarID.Add((void*)(UINT_PTR)(AFX_DOCKSTATE_PLACEHOLDER | 102));
  pDock->m_arrBarID.Add(NULL);
  CControlBarInfo* pBar = AddRecord(state, 101, FALSE, CPoint(5, 0));
  pBar->m_bVisible = FALSE;
  pBar->m_bDocking = TRUE;
  pBar->m_uMRUDockID = AFX_IDW_DOCKBAR_TOP;
  pBar->m_rectMRUDockPos = CRect(5, 0, 105, 30);
  pBar->m_dwMRUFloatStyle = CBRS_ALIGN_TOP;
  pBar->m_ptMRUFloatPos = CPoint(100, 120);
  pBar->m_nMRUWidth = 250;
  CMemFile file;
  {
    // The inner scope matters: the archive's destructor flushes its buffer into the file, so the
    // length taken afterwards covers the whole stream.
    CArchive ar(&file, CArchive::store);
    state.Serialize(ar);
  }
  ULONGLONG nLength = file.GetLength();
  file.SeekToBegin();
  CDockState loaded;
  {
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
  }
  ASSERT_EQ(loaded.m_arrBarInfo.GetSize(), 2);
  CControlBarInfo* pDock2 = static_cast<CControlBarInfo*>(loaded.m_arrBarInfo[0]);
  CControlBarInfo* pBar2 = static_cast<CControlBarInfo*>(loaded.m_arrBarInfo[1]);
  EXPECT_TRUE(pDock2->m_bDockBar);
  ASSERT_EQ(pDock2->m_arrBarID.GetSize(), 4);
  EXPECT_EQ((UINT_PTR)pDock2->m_arrBarID[2], (UINT_PTR)(AFX_DOCKSTATE_PLACEHOLDER | 102));
  EXPECT_FALSE(pBar2->m_bVisible);
  EXPECT_EQ(pBar2->m_pointPos, CPoint(5, 0));
  EXPECT_EQ(pBar2->m_rectMRUDockPos, CRect(5, 0, 105, 30));
  EXPECT_EQ(pBar2->m_nMRUWidth, 250u);
  EXPECT_EQ(pBar2->m_uMRUDockID, (UINT)AFX_IDW_DOCKBAR_TOP);

  // Every shorter stream ends in an archive exception, never a read out of range.
  BYTE* pData = new BYTE[(size_t)nLength];
  // Loading moved the file position, so it is rewound before the bytes are copied.
  file.SeekToBegin();
  file.Read(pData, (UINT)nLength);
  // The cuts fall near the start of the stream and three bytes before its end, so both early and
  // late reads run short.
  for (UINT nCut : {2u, 8u, 14u, (UINT)nLength - 3}) {
    CMemFile cut(pData, nCut);
    CArchive ar(&cut, CArchive::load);
    CDockState broken;
    // Stays -1 if nothing is thrown, which matches no archive cause and so fails the check.
    int nCause = -1;
    try {
      broken.Serialize(ar);
    } catch (CArchiveException* e) {
      nCause = e->m_cause;
      e->Delete();
    }
    EXPECT_EQ(nCause, CArchiveException::endOfFile) << nCut;
  }
  // An unknown version is refused.
  pData[0] = 9;
  // The stream keeps its full length, so the refusal can come only from the changed first byte and
  // not from missing data.
  CMemFile bad(pData, (UINT)nLength);
  CArchive ar(&bad, CArchive::load);
  CDockState refused;
  int nCause = -1;
  try {
    refused.Serialize(ar);
  } catch (CArchiveException* e) {
    nCause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(nCause, CArchiveException::badSchema);
  delete[] pData;
}

TEST(DockStateForms, PositionsSavedOnAnotherScreenSizeAreScaledAndKeptOnScreen) {
  DeleteDocTestKey();
  theDocTestApp.SetRegistryKey(kDocTestRegistryKey);
  CString strSummary = ProfileSection("Summary");
  theDocTestApp.WriteProfileInt(strSummary, "Bars", 2);
  theDocTestApp.WriteProfileInt(strSummary, "ScreenCX", 2000);
  theDocTestApp.WriteProfileInt(strSummary, "ScreenCY", 1600);
  struct Case {
    int x, y;
    BOOL bFloating;
    CPoint expected;
  };
  // Widths scale by 1000/2000 and heights by 800/1600. So 1000 becomes 500 and 600 becomes 300,
  // while 4000 becomes 2000 and is pulled back to the clip edge at 996.
  const Case cases[] = {
      {1000, 600, TRUE, CPoint(500, 300)},   // scaled by one half
      {4000, 600, TRUE, CPoint(996, 300)},   // scaled, then kept inside the clip rectangle
  };
  for (int i = 0; i < 2; i++) {
    // Both records may share one bar ID because they are written and compared by index.
    theDocTestApp.WriteProfileInt(RecordSection(i), "BarID", AFX_IDW_DOCKBAR_FLOAT);
    theDocTestApp.WriteProfileInt(RecordSection(i), "Floating", cases[i].bFloating);
    theDocTestApp.WriteProfileInt(RecordSection(i), "XPos", cases[i].x);
    theDocTestApp.WriteProfileInt(RecordSection(i), "YPos", cases[i].y);
  }
  CFixedDockState state;
  state.LoadState(kProfileName);
  ASSERT_EQ(state.m_arrBarInfo.GetSize(), 2);
  for (int i = 0; i < 2; i++) {
    CControlBarInfo* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
    EXPECT_EQ(pInfo->m_pointPos, cases[i].expected) << i;
    EXPECT_TRUE(pInfo->m_bFloating);
    EXPECT_TRUE(pInfo->m_bDockBar);
  }
  // A damaged bar count does not make the loader read without end.
  theDocTestApp.WriteProfileInt(strSummary, "Bars", 0x7FFFFFFF);
  state.LoadState(kProfileName);
  // Only the upper bound is checked, not an exact count, as just two of the claimed records were
  // written.
  EXPECT_LE(state.m_arrBarInfo.GetSize(), 1024);
  DeleteDocTestKey();
}
