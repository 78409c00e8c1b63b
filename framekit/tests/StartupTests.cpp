// Start-up registrations, the icon holder, template lookups and the window plug-in.
#include <gtest/gtest.h>

#include "SECIcon.h"
#include "SECImage.h"
#include "SECStartup.h"
#include "SECWndPlugIn.h"

using namespace talvoro::foundation;

TEST(Startup, MenuMessageAgreesAcrossHoldersAndWindows) {
  const UINT msg = ::RegisterWindowMessageA("WM_SECGETMENU");
  EXPECT_NE(msg, 0u);
  EXPECT_EQ(WM_SECGETMENU, msg);
  EXPECT_EQ(WM_SECGETMENU_FRAME, msg);
  EXPECT_EQ(WM_SECGETMENU_MDIFRAME, msg);
  EXPECT_NE(WM_SEC_MENUPROD, msg);
  EXPECT_EQ(SEC_WM_FINDREPLACE, ::RegisterWindowMessageA("commdlg_FindReplace"));
  EXPECT_EQ(SEC_CF_RTF, ::RegisterClipboardFormatA("Rich Text Format"));
  // A frame answering its holder's value hears the menu bar that sends another holder's.
  static const UINT s_frameMsg = WM_SECGETMENU_MDIFRAME;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    return m == s_frameMsg ? (LRESULT)(w + 1000) : ::DefWindowProcA(h, m, w, l);
  };
  wc.hInstance = ::GetModuleHandleA(NULL);
  wc.lpszClassName = "FrameKitMenuFrame";
  ::RegisterClassA(&wc);
  HWND hFrame = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
  ASSERT_TRUE(hFrame != NULL);
  EXPECT_EQ(::SendMessageA(hFrame, WM_SECGETMENU, 7, 0), 1007);
  ::DestroyWindow(hFrame);
}

TEST(Startup, DefaultDateRangeIsInclusive) {
  const struct {
    COleDateTime date;
    BOOL in;
  } cases[] = {{COleDateTime(100, 1, 1, 0, 0, 0), TRUE},
               {COleDateTime(9999, 12, 31, 0, 0, 0), TRUE},
               {COleDateTime(2026, 12, 12, 12, 0, 0), TRUE},
               {COleDateTime(9999, 12, 31, 0, 0, 1), FALSE},
               {COleDateTime(100, 1, 1, 0, 0, 1), TRUE},
               {COleDateTime(99, 12, 31, 23, 59, 59), FALSE}};
  for (const auto& c : cases) EXPECT_EQ(SECIsInDefaultDateRange(c.date), c.in) << (double)(DATE)c.date;
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  EXPECT_FALSE(SECIsInDefaultDateRange(invalid));
}

TEST(Startup, LibraryClassesAreCreatableByName) {
  EXPECT_EQ(SECFrameKitInit(), 6);
  for (const char* name : {"SECImage", "SECDib", "SECJpeg"}) {
    CRuntimeClass* pClass = CRuntimeClass::FromName(name);
    ASSERT_TRUE(pClass != NULL) << name;
    CObject* pObject = pClass->CreateObject();
    ASSERT_TRUE(pObject != NULL) << name;
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(SECImage)));
    delete pObject;
  }
}

TEST(Icon, AttachSizesByTheHotSpot) {
  BYTE andBits[32 * 32 / 8] = {}, xorBits[32 * 32 / 8] = {};
  HICON hIcon = ::CreateIcon(::GetModuleHandleA(NULL), 32, 32, 1, 1, andBits, xorBits);
  ASSERT_TRUE(hIcon != NULL);
  ICONINFO ii;
  ASSERT_TRUE(::GetIconInfo(hIcon, &ii));
  ::DeleteObject(ii.hbmMask);
  if (ii.hbmColor) ::DeleteObject(ii.hbmColor);
  ASSERT_EQ(ii.xHotspot, 16u);
  SECIcon icon;
  EXPECT_EQ(icon.GetWidth(), -1);
  icon.Attach(hIcon);
  EXPECT_EQ(icon.GetWidth(), 32);
  EXPECT_EQ(icon.GetHeight(), 32);
  icon.Attach(NULL);
  EXPECT_EQ(icon.GetWidth(), 32);
  ::DestroyIcon(hIcon);
}

namespace {

class CSheetDoc : public CDocument {
  DECLARE_DYNCREATE(CSheetDoc)
};
IMPLEMENT_DYNCREATE(CSheetDoc, CDocument)

class CSheetFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CSheetFrame)
};
IMPLEMENT_DYNCREATE(CSheetFrame, CMDIChildWnd)

// A template with its document strings (set after AddDocTemplate, which loads them from the
// resources the test program does not have).
CMultiDocTemplate* AddTemplate(UINT nID, LPCSTR lpszStrings) {
  CMultiDocTemplate* p = new CMultiDocTemplate(nID, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CSheetFrame),
                                               RUNTIME_CLASS(CView));
  AfxGetDocManager()->AddDocTemplate(p);
  p->m_strDocStrings = lpszStrings;
  return p;
}

}  // namespace

TEST(DocTemplateUtils, TemplatesWithOneFileTypeAreCountedInOrder) {
  CDocManager* pManager = AfxGetDocManager();
  ASSERT_TRUE(pManager != NULL);
  CMultiDocTemplate* a = AddTemplate(701, "\nA\n\n\n\nQv.Sheet\nSheet");
  CMultiDocTemplate* b = AddTemplate(702, "\nB\n\n\n\nQv.Sheet\nSheet");
  CMultiDocTemplate* c = AddTemplate(703, "\nC\n\n\n\nQv.Plan\nPlan");
  SECDocTemplateUtils utils;
  EXPECT_EQ(utils.GetTemplateIndex(a, "Qv.Sheet"), 0);
  EXPECT_EQ(utils.GetTemplateIndex(b, "Qv.Sheet"), 1);
  EXPECT_EQ(utils.GetTemplateIndex(c, "Qv.Sheet"), -1);
  EXPECT_EQ(utils.GetTemplateIndex(NULL, "Qv.Sheet"), -1);
  EXPECT_EQ(utils.GetTemplateByIndex("Qv.Sheet", 1), b);
  EXPECT_EQ(utils.GetTemplateByIndex("Qv.Sheet", 5), b);  // past the matches: the last one
  EXPECT_EQ(utils.GetTemplateByIndex("Nothing", 0), nullptr);
  utils.m_bUseFileTypeId = FALSE;
  EXPECT_EQ(utils.GetTemplateIndex(c, "Plan"), 0);
  CPtrList list;
  ASSERT_TRUE(utils.GetAllTemplates(list));
  EXPECT_EQ(list.GetCount(), 3);
  CDocTemplate* pOne = NULL;
  EXPECT_FALSE(utils.GetSingleTemplate(list, pOne));
  CSheetFrame frame;
  frame.m_nIDHelp = 702;
  utils.FilterByResourceId(list, &frame);
  ASSERT_TRUE(utils.GetSingleTemplate(list, pOne));
  EXPECT_EQ(pOne, b);
  EXPECT_EQ(utils.GetFrameResourceId(NULL), 0u);
  EXPECT_EQ(utils.GetFrameClass(a, FALSE), RUNTIME_CLASS(CSheetFrame));
}

namespace {

const UINT WM_CONSUME = WM_USER + 5;
const UINT WM_MARK = WM_USER + 6;

class CTestPlugIn : public SECWndPlugIn {
public:
  LRESULT OnConsume(WPARAM, LPARAM) {
    m_bHandled = TRUE;
    SetResult(77);
    return 1;
  }
  LRESULT OnMark(WPARAM, LPARAM) {
    m_bHandled = TRUE;  // handled without a chosen result
    return 5;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestPlugIn, SECWndPlugIn)
  ON_MESSAGE(WM_CONSUME, OnConsume)
  ON_MESSAGE(WM_MARK, OnMark)
END_MESSAGE_MAP()

class CHostWnd : public CWnd {
public:
  SECWndPlugIn* m_pPlugIn = nullptr;
  int m_nOwn = 0;
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    LRESULT lResult = 0;
    if (SECWndPlugIn::HostDispatch(m_pPlugIn, msg, w, l, lResult)) return lResult;
    if (msg == WM_CONSUME || msg == WM_MARK) {
      ++m_nOwn;
      return -1;
    }
    return CWnd::WindowProc(msg, w, l);
  }
};

}  // namespace

TEST(WndPlugIn, DetachedHandlesNothingAttachedConsumes) {
  CHostWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  CTestPlugIn plugIn;
  host.m_pPlugIn = &plugIn;
  LRESULT lResult = 0;
  EXPECT_FALSE(plugIn.OnWndMsg(WM_CONSUME, 0, 0, &lResult));
  EXPECT_EQ(host.SendMessage(WM_CONSUME), -1);
  EXPECT_EQ(host.m_nOwn, 1);

  ASSERT_TRUE(plugIn.PlugInTo(&host));
  EXPECT_TRUE(plugIn.IsAttached());
  EXPECT_EQ(plugIn.GetSafeHwnd(), host.GetSafeHwnd());
  EXPECT_EQ(host.SendMessage(WM_CONSUME), 77);
  EXPECT_EQ(host.SendMessage(WM_MARK), 5) << "the dispatch's own result";
  EXPECT_EQ(host.m_nOwn, 1);
  EXPECT_EQ(plugIn.DefWindowProc(WM_GETTEXTLENGTH, 0, 0), 0) << "no default processing unless allowed";

  plugIn.UnPlug();
  EXPECT_EQ(host.SendMessage(WM_CONSUME), -1);
  EXPECT_EQ(host.m_nOwn, 2);
  host.m_pPlugIn = nullptr;
  EXPECT_TRUE(::IsWindow(host.GetSafeHwnd()));
  host.DestroyWindow();
}

TEST(ScrollBar, CreatedVisibleAsChild) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 50, 50, NULL, NULL));
  ASSERT_TRUE(CreateScrollBarCtrl(&parent, SBS_VERT, 1234));
  HWND hBar = ::GetDlgItem(parent.GetSafeHwnd(), 1234);
  ASSERT_TRUE(hBar != NULL);
  EXPECT_TRUE(::GetWindowLongA(hBar, GWL_STYLE) & WS_VISIBLE);
  RECT rc;
  ::GetWindowRect(hBar, &rc);
  EXPECT_EQ(rc.right - rc.left, 1);
  EXPECT_FALSE(CreateScrollBarCtrl(NULL, 0, 1));
  parent.DestroyWindow();
}
