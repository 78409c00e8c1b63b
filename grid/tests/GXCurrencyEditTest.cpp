// The currency editor in a real window: typing digits, Backspace, the decimal key and the
// fraction, the sign, paste, undo, the read-only context menu, the drop-down button and the
// keys that open the calculator; a golden picture of the editor.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "GXCurrencyEdit.h"
#include "GXRenderSupport.h"
#include "GXRes.h"
#include "QvTestImage.h"
#include "WinPump.h"

namespace {

// Counts requests for the calculator instead of opening one, so the focus stays in the editor and
// several ways of asking can be tried in one test. Returning TRUE reports success to the caller.
// DrawTo makes DrawContent callable from the tests.
class CCountingCurrencyEdit : public CGXBCurrencyEdit {
public:
  int m_nCalculators = 0;
  void DrawTo(CDC* pDC) { DrawContent(pDC); }
  BOOL ShowCalculator() override {
    ++m_nCalculators;
    return TRUE;
  }
};

// Parent window that logs the editor's notifications in the order they arrive.
class CEditHost : public CWnd {
public:
  std::vector<int> m_codes;
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "currency host", WS_POPUP | WS_VISIBLE, 100, 100, 300, 120, NULL, NULL);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // A control's notification carries its window handle in lParam and the code in the high word
    // of wParam; menu and accelerator commands have lParam 0 and are left out.
    if (message == WM_COMMAND && lParam != 0) m_codes.push_back(HIWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Queues a key-down and a key-up for each character. With KEYEVENTF_UNICODE the character itself
// travels in wScan, so the result does not depend on the keyboard layout. SendInput does not wait
// for the window: callers must pump messages before they check anything.
void TypeChars(const char* psz) {
  std::vector<INPUT> inputs;
  for (; *psz; ++psz)
    for (DWORD up : {0ul, (DWORD)KEYEVENTF_KEYUP}) {
      INPUT in = {};
      in.type = INPUT_KEYBOARD;
      in.ki.wScan = (WORD)(unsigned char)*psz;
      in.ki.dwFlags = KEYEVENTF_UNICODE | up;
      inputs.push_back(in);
    }
  ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

// Sends the whole chord in one SendInput call, so no other input can slip in between. The modifier
// goes down first and up last; with modifier 0 just the key's two events are sent.
void TypeKey(WORD vk, WORD modifier = 0) {
  std::vector<INPUT> inputs;
  auto add = [&](WORD k, DWORD flags) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = k;
    in.ki.dwFlags = flags;
    inputs.push_back(in);
  };
  if (modifier) add(modifier, 0);
  add(vk, 0);
  add(vk, KEYEVENTF_KEYUP);
  if (modifier) add(modifier, KEYEVENTF_KEYUP);
  ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

void MouseAt(POINT pt, DWORD dwFlags) {
  const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
  INPUT in = {};
  in.type = INPUT_MOUSE;
  // Absolute mouse positions divide the primary screen into 65536 steps. Rounding up keeps the
  // conversion back to pixels from landing one short: for x = 100 on a screen 1920 wide this gives
  // 3414, which maps back to 100, while 3413 would map to 99.
  in.mi.dx = (pt.x * 65536 + cx - 1) / cx;
  in.mi.dy = (pt.y * 65536 + cy - 1) / cy;
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | dwFlags;
  ::SendInput(1, &in, sizeof(INPUT));
}

// Sends Home behind the input sent so far and dispatches until it arrived: the input before
// it has then been handled (Home moves the caret and edits nothing).
void SettleWithHome(CGXBCurrencyEdit& edit) {
  TypeKey(VK_HOME);
  // The caret reaching 0 is the signal, so the wait proves something only if the caret stood
  // elsewhere before. A timeout is not reported here; it shows up in the caller's next check.
  PumpUntil([&] { return edit.GetCaret() == 0; }, 3000);
}

class CurrencyEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_host.Make());
    ::SetForegroundWindow(m_host.GetSafeHwnd());
    CGXBCurrencyEdit::Format f(FALSE);  // "$", ",", ".", 3;0, 2 digits
    m_edit.SetFormat(f);
    ASSERT_TRUE(m_edit.Create(WS_VISIBLE | WS_BORDER, CRect(10, 10, 210, 34), &m_host, 7));
    m_edit.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), 0);
  }
  void TearDown() override {
    m_edit.DestroyWindow();
    m_host.DestroyWindow();
  }
  // SendInput goes to whichever window has the focus, so this must come before typing. A failed
  // assertion in here leaves only this helper, not the test that called it.
  void Focus() {
    m_edit.SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == m_edit.GetSafeHwnd(); }));
  }
  // Returns false on timeout instead of failing, so that the caller can assert and print the text
  // it found.
  bool WaitText(const char* psz) {
    return PumpUntil([&] { return m_edit.GetText() == psz; }, 3000);
  }
  CEditHost m_host;
  CCountingCurrencyEdit m_edit;
};

TEST_F(CurrencyEditTest, TypingDigitsBackspaceAndTheFraction) {
  ASSERT_STREQ(m_edit.GetText(), "$0.00");
  Focus();
  TypeChars("1234");
  ASSERT_TRUE(WaitText("$1,234.00")) << (LPCSTR)m_edit.GetText();
  // The caret counts the symbol and the grouping comma: "$1,234" is six characters. Backspace
  // below removes the 4 and with it the comma, so the caret drops by two, to 4.
  EXPECT_EQ(m_edit.GetCaret(), 6);  // after the 4
  TypeKey(VK_BACK);
  ASSERT_TRUE(WaitText("$123.00")) << (LPCSTR)m_edit.GetText();
  EXPECT_EQ(m_edit.GetCaret(), 4);  // after the 3
  // The 4 goes back into the integer part, the point takes the caret to the fraction, and 5 and 7
  // replace its two zeros.
  TypeChars("4.57");
  ASSERT_TRUE(WaitText("$1,234.57")) << (LPCSTR)m_edit.GetText();
  TypeChars("9");  // a third fraction digit changes nothing
  // No change of text is expected, so there is none to wait for; Home marks the end of the typed
  // input instead.
  SettleWithHome(m_edit);
  EXPECT_STREQ(m_edit.GetText(), "$1,234.57");
  EXPECT_DOUBLE_EQ(m_edit.GetValue(), 1234.57);
  // EN_UPDATE comes before EN_CHANGE for every change.
  auto& c = m_host.m_codes;
  auto itUpdate = std::find(c.begin(), c.end(), EN_UPDATE);
  auto itChange = std::find(c.begin(), c.end(), EN_CHANGE);
  ASSERT_NE(itUpdate, c.end());
  EXPECT_LT(itUpdate - c.begin(), itChange - c.begin());
}

TEST_F(CurrencyEditTest, SignPasteAndUndo) {
  Focus();
  TypeChars("1234");
  ASSERT_TRUE(WaitText("$1,234.00"));
  TypeChars("-");
  ASSERT_TRUE(WaitText("($1,234.00)")) << (LPCSTR)m_edit.GetText();
  EXPECT_DOUBLE_EQ(m_edit.GetValue(), -1234);
  TypeChars("-");
  ASSERT_TRUE(WaitText("$1,234.00"));

  // Pasting "abc12" with the caret in the number inserts the digits only.
  m_edit.SetSel(1, 1);  // the caret before the first digit
  ASSERT_TRUE(GXBCopyTextToClipboard("abc12"));
  // Sent, not posted: the paste is finished when the call returns, and no pumping is needed. The
  // digits 12 before 1234 give 121234, which is grouped anew.
  m_edit.SendMessage(WM_PASTE);
  EXPECT_STREQ(m_edit.GetText(), "$121,234.00");
  // Undo twice returns to the state before the first undo.
  m_edit.SendMessage(WM_UNDO);
  EXPECT_STREQ(m_edit.GetText(), "$1,234.00");
  m_edit.SendMessage(WM_UNDO);
  EXPECT_STREQ(m_edit.GetText(), "$121,234.00");

  // Pasting a whole value over a full selection keeps its sign.
  m_edit.SetSel(0, -1);
  ASSERT_TRUE(GXBCopyTextToClipboard("($5.25)"));
  m_edit.SendMessage(WM_PASTE);
  EXPECT_STREQ(m_edit.GetText(), "($5.25)");
  // A text the format refuses changes nothing.
  EXPECT_FALSE(m_edit.SendMessage(WM_SETTEXT, 0, (LPARAM) "(12"));
  EXPECT_STREQ(m_edit.GetText(), "($5.25)");
}

TEST_F(CurrencyEditTest, ReadOnlyGreysTheEditingCommandsAndSwallowsKeys) {
  Focus();
  TypeChars("5");
  ASSERT_TRUE(WaitText("$5.00"));
  m_edit.SendMessage(EM_SETREADONLY, TRUE);
  // With a selection, a filled clipboard and a typed digit behind it, Cut, Clear, Paste and Undo
  // would all have something to work on, so read-only mode is what greys them.
  m_edit.SetSel(0, -1);
  ASSERT_TRUE(GXBCopyTextToClipboard("7"));
  CMenu* pMenu = m_edit.CreateContextMenu();
  ASSERT_NE(pMenu, nullptr);
  struct Item {
    UINT nID;
    bool bGrayed;
  };
  const Item items[] = {{ID_EDIT_UNDO, true},  {ID_EDIT_CUT, true},   {ID_EDIT_COPY, false},
                        {ID_EDIT_PASTE, true}, {ID_EDIT_CLEAR, true}, {ID_EDIT_SELECT_ALL, false}};
  for (const Item& it : items)
    EXPECT_EQ((::GetMenuState(pMenu->m_hMenu, it.nID, MF_BYCOMMAND) & MF_GRAYED) != 0, it.bGrayed) << it.nID;
  char sz[64] = "";
  ::GetMenuStringA(pMenu->m_hMenu, ID_EDIT_UNDO, sz, sizeof(sz), MF_BYCOMMAND);
  EXPECT_STREQ(sz, "&Undo\tCtrl+Z");
  m_edit.DestroyContextMenu(pMenu);
  TypeChars("9-");
  TypeKey(VK_BACK);
  SettleWithHome(m_edit);
  EXPECT_STREQ(m_edit.GetText(), "$5.00");
}

TEST_F(CurrencyEditTest, KeysAndTheDropButtonOpenTheCalculator) {
  ASSERT_TRUE(m_edit.SetBitmap(GX_IDB_DROPDOWN));
  Focus();
  // The button: pressed and released on it opens; released outside it sends nothing.
  RECT rc = m_edit.GetButtonRect();
  ASSERT_GT(rc.right - rc.left, 0);
  // The button's rectangle is in the host's client coordinates, so the host's handle is used for
  // the conversion to screen coordinates.
  POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  ::ClientToScreen(m_host.GetSafeHwnd(), &pt);
  ASSERT_TRUE(MoveCursorSettled(pt.x, pt.y));
  MouseAt(pt, MOUSEEVENTF_LEFTDOWN);
  MouseAt(pt, MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PumpUntil([&] { return m_edit.m_nCalculators == 1; }));
  // The second press below checks that the editor takes the capture, so the first click must have
  // released it.
  ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == NULL; }));
  // Pressed on the button, moved away (the pressed look follows) and released there.
  HWND hEdit = m_edit.GetSafeHwnd();
  ::SendMessage(hEdit, WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(::GetCapture(), hEdit);
  EXPECT_TRUE(m_edit.m_wState & CGXBDropEdit::statePressed);
  ::SendMessage(hEdit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 60));
  // WM_MOUSEMOVE carries client coordinates, unlike the non-client press before it. The editor is
  // 24 pixels high, so y = 60 lies below it and off the button.
  EXPECT_FALSE(m_edit.m_wState & CGXBDropEdit::statePressed);
  ::SendMessage(hEdit, WM_LBUTTONUP, 0, MAKELPARAM(20, 60));
  EXPECT_EQ(::GetCapture(), (HWND)NULL);
  EXPECT_EQ(m_edit.m_nCalculators, 1);
  // The count runs on from the click. Waiting after each key ties a failure to the key that caused
  // it.
  TypeKey(VK_F4);
  ASSERT_TRUE(PumpUntil([&] { return m_edit.m_nCalculators == 2; }));
  TypeKey(VK_DOWN, VK_MENU);
  ASSERT_TRUE(PumpUntil([&] { return m_edit.m_nCalculators == 3; }));
  TypeKey(VK_F2);
  ASSERT_TRUE(PumpUntil([&] { return m_edit.m_nCalculators == 4; }));
}

TEST(CurrencyEditCalculatorTest, TheRealCalculatorOpensUnderTheEditorWithItsValue) {
  CEditHost host;
  ASSERT_TRUE(host.Make());
  CGXBCurrencyEdit edit;
  ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, CRect(10, 10, 210, 34), &host, 7));
  edit.SetValue(-42.5);
  ASSERT_TRUE(edit.ShowCalculator());
  HWND hCalc = ::GetFocus();
  // The open calculator is expected to hold the focus. The cast gives null if the focused window
  // is of another class or has no permanent MFC object.
  CGXBCalculator* pCalc = dynamic_cast<CGXBCalculator*>(CWnd::FromHandlePermanent(hCalc));
  ASSERT_NE(pCalc, nullptr);
  EXPECT_STREQ(pCalc->GetDisplayText(), "-42.5");
  ::SendMessage(hCalc, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(::IsWindow(hCalc));
  edit.DestroyWindow();
  host.DestroyWindow();
}

TEST_F(CurrencyEditTest, GoldenPicture) {
  Focus();
  TypeChars("1234");
  ASSERT_TRUE(WaitText("$1,234.00"));
  // Selects "1,234" and leaves out the symbol, so the picture holds both selected and plain text.
  m_edit.SetSel(1, 6);
  ASSERT_TRUE(m_edit.SetBitmap(GX_IDB_DROPDOWN));
  RECT rc;
  ::GetClientRect(m_edit.GetSafeHwnd(), &rc);
  const RECT& rcButton = m_edit.GetButtonRect();
  const int cxButton = rcButton.right - rcButton.left;
  // The button lies outside the client area, so the canvas is wider by the button's width and the
  // two parts are drawn side by side. Drawing to a canvas keeps other windows on the screen out of
  // the picture.
  CRenderCanvas canvas(rc.right + cxButton, rc.bottom);
  m_edit.DrawTo(canvas.DC());
  m_edit.DrawButton(canvas.DC(), CRect(rc.right, 0, rc.right + cxButton, rc.bottom));
  EXPECT_TRUE(QvMatchesGolden(canvas.Image(),
                              QvWindowsPath(std::string(QV_GRID_TEST_DATA) + "/golden/currency_edit.bmp"), 8, 6));
}

}  // namespace
