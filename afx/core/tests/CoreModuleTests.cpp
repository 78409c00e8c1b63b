// Tests of the module state: the exe and a DLL, each with its own copy of the layer, load
// their own strings; a replaced resource handle stays with the module that replaced it;
// the scoped switch restores the previous state.
#include <afx.h>
#include <gtest/gtest.h>

#include "CoreTestIds.h"

namespace {

class CoreModule : public ::testing::Test {
protected:
  typedef int (*LoadStringFn)(UINT, char*, int);
  typedef HINSTANCE (*HandleFn)();
  typedef void (*SetHandleFn)(HINSTANCE);
  typedef BOOL (*BoolFn)();

  void SetUp() override {
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, MAX_PATH);
    CString dir(path);
    dir = dir.Left(dir.ReverseFind('\\') + 1);
    m_hDll = LoadLibraryA(dir + "AfxCoreTestDll.dll");
    ASSERT_NE(nullptr, m_hDll) << "AfxCoreTestDll.dll beside the test program";
    m_pfnLoad = (LoadStringFn)GetProcAddress(m_hDll, "CoreTestDllLoadString");
    m_pfnInstance = (HandleFn)GetProcAddress(m_hDll, "CoreTestDllInstance");
    m_pfnResource = (HandleFn)GetProcAddress(m_hDll, "CoreTestDllResourceHandle");
    m_pfnSetResource = (SetHandleFn)GetProcAddress(m_hDll, "CoreTestDllSetResourceHandle");
    m_pfnIsDll = (BoolFn)GetProcAddress(m_hDll, "CoreTestDllIsDll");
    ASSERT_TRUE(m_pfnLoad && m_pfnInstance && m_pfnResource && m_pfnSetResource && m_pfnIsDll);
  }
  void TearDown() override {
    if (m_hDll) FreeLibrary(m_hDll);
  }
  CString DllString(UINT nID) {
    char buf[256] = {};
    return m_pfnLoad(nID, buf, sizeof(buf)) < 0 ? CString("<none>") : CString(buf);
  }

  HMODULE m_hDll = nullptr;
  LoadStringFn m_pfnLoad = nullptr;
  HandleFn m_pfnInstance = nullptr, m_pfnResource = nullptr;
  SetHandleFn m_pfnSetResource = nullptr;
  BoolFn m_pfnIsDll = nullptr;
};

TEST_F(CoreModule, EachModuleKnowsItsOwnHandle) {
  EXPECT_EQ(GetModuleHandleA(NULL), AfxGetInstanceHandle());
  EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
  EXPECT_FALSE(AfxGetModuleState()->m_bDLL);
  EXPECT_EQ((HINSTANCE)m_hDll, m_pfnInstance());
  EXPECT_EQ((HINSTANCE)m_hDll, m_pfnResource());
  EXPECT_TRUE(m_pfnIsDll());
}

TEST_F(CoreModule, ExeAndDllLoadTheirOwnStrings) {
  CString s;
  ASSERT_TRUE(s.LoadString(IDS_CORE_TEST_WHO));
  EXPECT_STREQ("実行ファイルの文字列", s);
  EXPECT_STREQ("ライブラリの文字列", DllString(IDS_CORE_TEST_WHO));
  EXPECT_STREQ("ライブラリだけの文字列", DllString(IDS_CORE_TEST_DLLONLY));
  EXPECT_STREQ("<none>", DllString(IDS_CORE_TEST_FORMAT));  // the exe's text is not the DLL's
  EXPECT_FALSE(s.LoadString(IDS_CORE_TEST_DLLONLY));
  EXPECT_TRUE(s.IsEmpty());
}

TEST_F(CoreModule, ReplacedResourceHandleStaysWithItsModule) {
  // The exe takes the DLL as its language library; the DLL is not affected.
  {
    CAfxResourceScope scope((HINSTANCE)m_hDll);
    CString s;
    ASSERT_TRUE(s.LoadString(IDS_CORE_TEST_WHO));
    EXPECT_STREQ("ライブラリの文字列", s);
    // A text the language library lacks comes from the module's own table.
    ASSERT_TRUE(s.LoadString(IDS_CORE_TEST_FORMAT));
    EXPECT_STREQ("%s は %d 件です", s);
    EXPECT_EQ((HINSTANCE)m_hDll, m_pfnResource());
  }
  EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());

  // The DLL takes the exe's resources; the exe keeps its own.
  m_pfnSetResource(AfxGetInstanceHandle());
  EXPECT_STREQ("実行ファイルの文字列", DllString(IDS_CORE_TEST_WHO));
  EXPECT_EQ(AfxGetInstanceHandle(), AfxGetResourceHandle());
  m_pfnSetResource((HINSTANCE)m_hDll);
  EXPECT_STREQ("ライブラリの文字列", DllString(IDS_CORE_TEST_WHO));
}

TEST_F(CoreModule, ScopedSwitchRestoresThePreviousState) {
  AFX_MODULE_STATE other = *AfxGetStaticModuleState();
  other.m_hCurrentResourceHandle = (HINSTANCE)m_hDll;
  try {
    AFX_MANAGE_STATE(&other);
    EXPECT_EQ(&other, AfxGetModuleState());
    CString s;
    s.LoadString(IDS_CORE_TEST_WHO);
    EXPECT_STREQ("ライブラリの文字列", s);
    AfxThrowUserException();
  } catch (CException* e) {
    e->Delete();
  }
  EXPECT_EQ(AfxGetStaticModuleState(), AfxGetModuleState());
  CString s;
  s.LoadString(IDS_CORE_TEST_WHO);
  EXPECT_STREQ("実行ファイルの文字列", s);
}

TEST(CoreModuleStrings, LongTextsAndFormatIds) {
  CString s;
  ASSERT_TRUE(s.LoadString(IDS_CORE_TEST_LONG));
  EXPECT_EQ(284, s.GetLength());  // not cut at 255
  EXPECT_EQ(CString("末尾"), s.Right(4));
  CString f;
  f.Format(IDS_CORE_TEST_FORMAT, "品目", 3);
  EXPECT_STREQ("品目 は 3 件です", f);
  CString fromId((LPCSTR)MAKEINTRESOURCE(IDS_CORE_TEST_WHO));
  EXPECT_STREQ("実行ファイルの文字列", fromId);
}

}  // namespace
