// The bases of the editors' windows: empty work strings of the fixed counts, the warning
// box of the dialog base, and the grid's window class that dialog templates name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CQCDialog.h"
#include "CQCEditorBases.h"
#include "QVGridStart.h"

namespace {

// Taking the array by reference lets N be deduced, so the loop covers the whole array; a pointer
// argument would not compile.
template <class T, size_t N>
bool AllEmpty(const T (&strings)[N]) {
  for (const T& s : strings)
    if (!s.IsEmpty()) return false;
  return true;
}

class Form : public CQCFormView {
public:
  Form() : CQCFormView(100) {}
};

TEST(EditorBases, WorkStringsStartEmpty) {
  CQCPropertyPage page(100, 0);
  CQCPropertySheet sheet;
  Form form;
  CQCGXGridWnd grid;
  CQCDialog dialog(100, nullptr);
  // Dividing the array's size by the element size gives its count. For the form, sizeof only
  // inspects the accessor's return type and does not call it.
  EXPECT_EQ(6u, sizeof(page.m_strWork) / sizeof(CString));
  EXPECT_EQ(6u, sizeof(sheet.m_strWork) / sizeof(CString));
  EXPECT_EQ(6u, sizeof(form.WorkStrings()) / sizeof(CString));
  EXPECT_EQ(50u, sizeof(form.WorkArray()) / sizeof(CString));
  EXPECT_EQ(15u, sizeof(grid.m_strWork) / sizeof(CString));
  EXPECT_EQ(11u, sizeof(dialog.m_strWork) / sizeof(CString));
  EXPECT_TRUE(AllEmpty(page.m_strWork) && AllEmpty(sheet.m_strWork) && AllEmpty(form.WorkStrings()) &&
              AllEmpty(form.WorkArray()) && AllEmpty(grid.m_strWork) && AllEmpty(dialog.m_strWork));
}

std::vector<std::pair<std::string, UINT>> g_boxes;
// Stands in for the user: it records text and type, then answers OK. A null text becomes "", since
// a std::string cannot be built from null.
int RecordBox(const AFX_PROMPT& p, void*) {
  g_boxes.emplace_back(p.lpszText ? p.lpszText : "", p.nType);
  return IDOK;
}

TEST(EditorBases, ShowWarningUsesTheExclamationBox) {
  void* prevContext = nullptr;
  AFX_PROMPT_HOOK prev = AfxSetPromptHook(&RecordBox, nullptr, &prevContext);
  g_boxes.clear();
  CQCDialog::ShowWarning("数量が不正です。");
  // The previous hook goes back before the assertions, because a failing ASSERT leaves the test at
  // once and later tests would still reach RecordBox.
  AfxSetPromptHook(prev, prevContext);
  ASSERT_EQ(1u, g_boxes.size());
  EXPECT_EQ("数量が不正です。", g_boxes[0].first);
  // The mask drops the button bits, so only the icon is compared.
  EXPECT_EQ(UINT(MB_ICONEXCLAMATION), g_boxes[0].second & MB_ICONMASK);
}

TEST(EditorBases, TheGridWindowClassIsRegisteredAtTheStart) {
  ASSERT_TRUE(QVStartGridComponent());
  WNDCLASSA wc;
  EXPECT_TRUE(GetClassInfoA(AfxGetInstanceHandle(), "CGXGridWnd", &wc));
  EXPECT_TRUE(GetClassInfoA(AfxGetInstanceHandle(), "CGXTabWnd", &wc));
  // Creating a window also runs the class's window procedure, which the lookups above do not.
  // Without WS_VISIBLE it stays hidden.
  HWND h = CreateWindowExA(0, "CGXGridWnd", "", WS_POPUP, 0, 0, 100, 100, NULL, NULL, AfxGetInstanceHandle(), NULL);
  ASSERT_NE(nullptr, h) << "a template naming the grid window class would fail";
  DestroyWindow(h);
}

}  // namespace
