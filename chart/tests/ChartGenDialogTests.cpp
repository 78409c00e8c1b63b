// ChartGenDialogTests.cpp - control groups read from dialog templates as the resource compiler
// writes them (plain and extended), placed at a placeholder, hidden and shown with their
// texts kept, refused whole when truncated, and a control that cannot be created reported.
#include <afxwin.h>

#include <string>
#include <vector>

#include "CGenDialog.h"
#include "ChartTestSupport.h"

namespace {

// The rectangle holds left, top, right and bottom in dialog units, not a position and a size as in
// a template: {2, 4, 42, 12} is a control 40 units wide and 8 high. helpId is -1 for the plain
// template, whose items carry no help ID.
struct GenDialogExpected {
  const char* cls;
  const char* text;
  int id;
  int helpId;
  RECT dlu;
};

// A top-level host window with a placeholder static whose top-left corner is (20, 40).
class GenDialogHost {
 public:
  GenDialogHost() {
    hWnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, NULL, NULL, NULL, NULL);
    ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 20, 40, 200, 100, hWnd, (HMENU)31100, NULL, NULL);
    wnd.Attach(hWnd);
  }
  ~GenDialogHost() {
    // Detach must come first: a CWnd that still holds a handle destroys that window in its own
    // destructor, which runs after this body.
    wnd.Detach();
    ::DestroyWindow(hWnd);
  }
  HWND hWnd;
  CWnd wnd;
};

// The host is no dialog, so its expected rectangles come from the system base units: a quarter of
// the base width across, an eighth of the base height down. With base units of 8 by 16, {44, 2,
// 94, 14} becomes {88, 4, 188, 28}.
CRect GenDialogBaseUnits(const RECT& dlu) {
  const LONG units = ::GetDialogBaseUnits();
  return CRect(MulDiv(dlu.left, LOWORD(units), 4), MulDiv(dlu.top, HIWORD(units), 8),
               MulDiv(dlu.right, LOWORD(units), 4), MulDiv(dlu.bottom, HIWORD(units), 8));
}

// Copies the raw resource, so that the truncation test can hand the parser the same bytes under
// any shorter length.
std::vector<BYTE> GenDialogTemplateBytes(UINT id) {
  HINSTANCE h = AfxGetResourceHandle();
  HRSRC r = ::FindResourceA(h, MAKEINTRESOURCEA(id), (LPCSTR)RT_DIALOG);
  const BYTE* p = (const BYTE*)::LockResource(::LoadResource(h, r));
  return std::vector<BYTE>(p, p + ::SizeofResource(h, r));
}

TEST(ChartGenDialog, PlainAndExtendedTemplatesPlaceThreeControlsAtThePlaceholder) {
  struct Case {
    UINT id;
    BOOL extended;
    int weight;
    GenDialogExpected controls[3];
  } cases[] = {
      {30001, FALSE, 0,
       {{"STATIC", "Label", 31001, -1, {2, 4, 42, 12}},
        {"EDIT", "", 31002, -1, {44, 2, 94, 14}},
        {"BUTTON", "Check", 31003, -1, {2, 20, 62, 30}}}},
      {30002, TRUE, 700,
       {{"STATIC", "ラベル", 31001, 55, {2, 4, 42, 12}},
        {"EDIT", "", 31002, 77, {44, 2, 94, 14}},
        // the resource compiler writes named classes in capitals
        {"MSCTLS_PROGRESS32", "", 31003, 0, {2, 20, 62, 30}}}},
  };
  GenDialogHost host;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CGenDialog group(c.id, 31100, &host.wnd);
    ASSERT_TRUE(group.LoadTemplate());
    EXPECT_EQ(c.extended, group.IsExtended());
    EXPECT_STREQ("MS Shell Dlg", group.GetFaceName());
    EXPECT_EQ(9, group.GetPointSize());
    EXPECT_EQ(CPoint(20, 40), group.GetOffset());
    ASSERT_EQ(3, group.GetRecordCount());
    for (int i = 0; i < 3; i++) {
      const CGenDialogControl* r = group.GetRecord(i);
      const GenDialogExpected& e = c.controls[i];
      EXPECT_STREQ(e.cls, r->strClass);
      EXPECT_STREQ(e.text, r->strText);
      EXPECT_EQ(e.id, r->nID);
      EXPECT_EQ(e.helpId, r->nHelpID);
      CRect want = GenDialogBaseUnits(e.dlu);
      // The placeholder's corner is already in pixels, so it is added after the conversion. With
      // base units of 8 by 16 the edit field is expected at {108, 44, 208, 68}.
      want.OffsetRect(20, 40);
      EXPECT_EQ(want, r->rect) << i;
    }
    ASSERT_TRUE(group.CreateControls());
    HWND hEdit = ::GetDlgItem(host.hWnd, 31002);
    ASSERT_TRUE(hEdit != NULL);
    CRect rc;
    ::GetWindowRect(hEdit, &rc);
    ::MapWindowPoints(NULL, host.hWnd, (POINT*)&rc, 2);
    // GetWindowRect gives screen coordinates; mapping both corners into the host's client area
    // makes them comparable with the record.
    EXPECT_EQ(group.GetRecord(1)->rect, rc);
    EXPECT_TRUE(::GetWindowLongA(hEdit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // Both templates use the same control IDs on the one host, so the first group has to go before
    // GetDlgItem can find the second group's edit field.
    for (int i = 0; i < 3; i++) ::DestroyWindow(group.GetRecord(i)->hWnd);
  }
}

// With a real dialog as parent, the units follow that dialog's font, which MapDialogRect applies,
// and not the system base units used for the plain host.
TEST(ChartGenDialog, ADialogParentConvertsByItsOwnUnits) {
  HWND hDlg = ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(30003), NULL, NULL, 0);
  ASSERT_TRUE(hDlg != NULL);
  CWnd wnd;
  wnd.Attach(hDlg);
  CGenDialog group(30001, 31100, &wnd);
  ASSERT_TRUE(group.LoadTemplate());
  CRect offset(10, 20, 10, 20);
  ::MapDialogRect(hDlg, &offset);
  CRect want(44, 2, 94, 14);
  ::MapDialogRect(hDlg, &want);
  // Offset and rectangle are converted separately and then added. Converting their sum in one step
  // could round to a different pixel.
  want.OffsetRect(offset.left, offset.top);
  EXPECT_EQ(want, group.GetRecord(1)->rect);
  wnd.Detach();
  ::DestroyWindow(hDlg);
}

TEST(ChartGenDialog, HidingAndShowingKeepsTypedText) {
  GenDialogHost host;
  CGenDialog group(30001, 31100, &host.wnd);
  // The first call has to load the template and create the controls by itself, since nothing was
  // loaded before it.
  ASSERT_TRUE(group.ShowControls(TRUE));
  HWND hEdit = ::GetDlgItem(host.hWnd, 31002);
  ASSERT_TRUE(hEdit != NULL);
  // The style bit is read because the host itself is never shown: IsWindowVisible also looks at
  // the parents and would be false here in both states.
  EXPECT_TRUE(::GetWindowLongA(hEdit, GWL_STYLE) & WS_VISIBLE);
  ::SendMessageA(hEdit, WM_SETTEXT, 0, (LPARAM) "typed 12");
  ASSERT_TRUE(group.ShowControls(FALSE));
  EXPECT_FALSE(::GetWindowLongA(hEdit, GWL_STYLE) & WS_VISIBLE);
  ::SendMessageA(hEdit, WM_SETTEXT, 0, (LPARAM) "");
  // The field was emptied while hidden, so the text expected below can come only from what the
  // group kept when it hid the controls.
  ASSERT_TRUE(group.ShowControls(TRUE));
  char sz[32] = "";
  ::GetWindowTextA(hEdit, sz, sizeof(sz));
  EXPECT_STREQ("typed 12", sz);
  EXPECT_TRUE(::GetWindowLongA(hEdit, GWL_STYLE) & WS_VISIBLE);
}

TEST(ChartGenDialog, TruncatedTemplatesAreRefusedWhole) {
  for (UINT id : {30001u, 30002u}) {
    const std::vector<BYTE> bytes = GenDialogTemplateBytes(id);
    ASSERT_GT(bytes.size(), 40u);
    CGenDialog group;
    // The whole template goes first. It proves the bytes good and leaves three records behind,
    // which the cut at length 0 must then clear.
    EXPECT_TRUE(group.ParseTemplate(bytes.data(), bytes.size()));
    EXPECT_EQ(3, group.GetRecordCount());
    for (size_t n = 0; n + 2 < bytes.size(); n++) {  // the last padding may be missing
      EXPECT_FALSE(group.ParseTemplate(bytes.data(), n)) << id << " cut at " << n;
      EXPECT_EQ(0, group.GetRecordCount());
    }
  }
  CGenDialog missing(29999, -1, NULL);
  EXPECT_FALSE(missing.LoadTemplate());
  EXPECT_FALSE(missing.CreateControls());
}

int GenDialogRecordPrompt(const AFX_PROMPT& prompt, void* pContext) {
  static_cast<std::vector<std::string>*>(pContext)->push_back(prompt.lpszText);
  return IDOK;
}

TEST(ChartGenDialog, AControlThatCannotBeCreatedIsReportedAndTheRestCreated) {
  GenDialogHost host;
  std::vector<std::string> prompts;
  void* pPrev = NULL;
  AFX_PROMPT_HOOK prev = AfxSetPromptHook(GenDialogRecordPrompt, &prompts, &pPrev);
  CGenDialog group(30004, -1, &host.wnd);
  EXPECT_TRUE(group.CreateControls());
  // The earlier hook goes back before the first ASSERT, which may leave the test while the hook
  // still points to the local list.
  AfxSetPromptHook(prev, pPrev);
  ASSERT_EQ(1u, prompts.size());
  // CreateControls still returns TRUE; the failure shows only in this one prompt and in the
  // record's null handle, and the later control 31005 exists all the same.
  EXPECT_EQ("Can't create control: {8E27C92B-1264-101C-8A2F-040224009C02}\n", prompts[0]);
  EXPECT_TRUE(group.GetRecord(0)->hWnd == NULL);
  EXPECT_TRUE(::GetDlgItem(host.hWnd, 31005) != NULL);
}

}  // namespace
