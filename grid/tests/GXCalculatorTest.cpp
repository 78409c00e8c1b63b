// The calculator in a real window: left-to-right arithmetic, percent, the error state and its
// refusals, entry limits, typed keys and button clicks through synthesized input, and the
// popup's result message, closing keys and placement near the work area's edges; a golden
// picture of the calculator.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "GXCalculator.h"
#include "GXRenderSupport.h"
#include "QvTestImage.h"
#include "WinPump.h"

namespace {

// Receives the popup's result.
class CCalcOwner : public CWnd {
public:
  // Results in order of arrival. A closing popup that sends nothing leaves the list as it was,
  // which is how the silent cases are checked.
  std::vector<std::string> m_results;
  BOOL Make() {
    // The window covers 100 to 400 in both directions. The popup test expects the calculator to
    // open below it, so the work area must have room under y = 400.
    return CreateEx(0, AfxRegisterWndClass(0), "calc owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 300, NULL, NULL);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == GX_WM_CALCRESULT) {
      // The std::string copies the text, so the list does not depend on the sender's buffer after
      // the message returns.
      m_results.push_back((LPCSTR)lParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Types each character as a key-down and key-up pair. The input goes to whichever window has the
// focus, so callers wait for the focus first.
void SendChars(const char* psz) {
  std::vector<INPUT> inputs;
  for (; *psz; ++psz)
    for (DWORD up : {0ul, (DWORD)KEYEVENTF_KEYUP}) {
      INPUT in = {};
      in.type = INPUT_KEYBOARD;
      in.ki.wScan = (WORD)(unsigned char)*psz;
      // With this flag the character itself travels in wScan and the virtual key stays zero, so
      // the text does not depend on the keyboard layout.
      in.ki.dwFlags = KEYEVENTF_UNICODE | up;
      inputs.push_back(in);
    }
  ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

// Sends a virtual key, for keys that have no character. With bAlt the Alt key goes down before it
// and up after it, so the key arrives as an Alt combination.
void SendKey(WORD vk, bool bAlt = false) {
  std::vector<INPUT> inputs;
  auto add = [&](WORD k, DWORD flags) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = k;
    in.ki.dwFlags = flags;
    inputs.push_back(in);
  };
  if (bAlt) add(VK_MENU, 0);
  add(vk, 0);
  add(vk, KEYEVENTF_KEYUP);
  if (bAlt) add(VK_MENU, KEYEVENTF_KEYUP);
  ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

void SendMouse(POINT ptScreen, DWORD dwFlags) {
  const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
  INPUT in = {};
  in.type = INPUT_MOUSE;
  // Absolute mouse input divides the screen into 65536 steps. Rounding up makes the way back hit
  // the same pixel: on a 1920-pixel screen x = 100 becomes 3414, which maps back to 100, while
  // 3413 would map to 99.
  in.mi.dx = (ptScreen.x * 65536 + cx - 1) / cx;
  in.mi.dy = (ptScreen.y * 65536 + cy - 1) / cy;
  // The move flags go along with the button flag, so a press or release takes place at the given
  // point and not where the cursor happened to be.
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | dwFlags;
  ::SendInput(1, &in, sizeof(INPUT));
}

class CalculatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_owner.Make());
    ::SetForegroundWindow(m_owner.GetSafeHwnd());
  }
  void TearDown() override {
    // The popup tests leave this member without a window, hence the check. The calculator goes
    // before the owner, which is its parent.
    if (m_calc.GetSafeHwnd()) m_calc.DestroyWindow();
    m_owner.DestroyWindow();
  }
  void MakeChild() {
    ASSERT_TRUE(m_calc.Create(0, WS_CHILD | WS_VISIBLE | GXCALC_OWNBORDER, 0, 0, &m_owner, 1));
    m_calc.SetFocus();
  }
  // Presses the buttons for a key sequence ('c' clear, 'e' clear entry, 'b' backspace).
  void Press(const char* psz) {
    // Passes the events straight to the calculator without the message queue, so the display can
    // be checked as soon as this returns.
    for (; *psz; ++psz) {
      int nEvent = 0;
      switch (*psz) {
        case '+': nEvent = CGXBCalculator::opAdd; break;
        case '-': nEvent = CGXBCalculator::opSubtract; break;
        case '*': nEvent = CGXBCalculator::opMultiply; break;
        case '/': nEvent = CGXBCalculator::opDivide; break;
        case '%': nEvent = CGXBCalculator::opPercent; break;
        case '=': nEvent = CGXBCalculator::opEquals; break;
        case '.': nEvent = CGXBCalculator::evDecimal; break;
        case 'c': nEvent = CGXBCalculator::evClear; break;
        case 'e': nEvent = CGXBCalculator::evClearEntry; break;
        case 'b': nEvent = CGXBCalculator::evBackspace; break;
        // This continue belongs to the for loop, so a space skips HandleEvent altogether and
        // merely makes the sequences easier to read.
        case ' ': continue;
        // Relies on the ten digit events being numbered in sequence: '7' gives evDigit0 + 7. Any
        // character without a case of its own also lands here, so sequences must keep to digits
        // and the keys above.
        default: nEvent = CGXBCalculator::evDigit0 + (*psz - '0');
      }
      m_calc.HandleEvent(nEvent);
    }
  }
  CCalcOwner m_owner;
  CGXBCalculator m_calc;
};

struct CalcCase {
  const char* pszKeys;
  const char* pszDisplay;
};

TEST_F(CalculatorTest, ComputesLeftToRightWithPercentAndTheDisplayRules) {
  MakeChild();
  // Each operator first completes the one before it: 1 + 2 * 3 is 3 * 3 = 9, not 7. For plus and
  // minus, 5 % means 5 % of the value, so 200 + 5 % adds 10; for division it is 0.05, and 200 /
  // 0.05 = 4000. Whole numbers keep a trailing point.
  const CalcCase cases[] = {
      {"1 + 2 * 3 =", "9."},
      {"200 * 5 %", "10."},
      {"200 + 5 %", "10."},  // the percentage of the value becomes the operand
      {"200 + 5 % =", "210."},
      {"200 - 5 % =", "190."},
      {"200 / 5 % =", "4000."},
      {"200 / 5 %", "0.05"},
      {"5 + =", "10."},  // the displayed result is the operand
      {"2 =", "2."},
      {"0", "0."},
      {".", "0."},
      {"1..5", "1.5"},  // a second decimal point is ignored
      {"2 = b", "2."},  // backspace cannot edit a result
      {"12b", "1."},
      {"12 + 3 e 4 =", "16."},  // clear entry keeps the value and the operator
      {"1 / 0 =", "Error "},
  };
  for (const CalcCase& c : cases) {
    SCOPED_TRACE(c.pszKeys);
    // Each case must start without the value, operator or entry left by the one before.
    m_calc.OnClear(CGXBCalculator::evClear);
    Press(c.pszKeys);
    EXPECT_STREQ(m_calc.GetDisplayText(), c.pszDisplay);
  }
}

TEST_F(CalculatorTest, ErrorRefusesInputUntilClearAndEntriesKeepTheirLimits) {
  MakeChild();
  Press("1 / 0 =");
  ASSERT_TRUE(m_calc.IsInError());
  const int nBefore = m_calc.m_nRefused;
  // A digit, the point, backspace and an operator: four keys, each refused and counted once, with
  // the error text left standing.
  Press("7 . b +");
  EXPECT_EQ(m_calc.m_nRefused, nBefore + 4);
  EXPECT_STREQ(m_calc.GetDisplayText(), "Error ");
  Press("e");
  EXPECT_FALSE(m_calc.IsInError());
  Press("7");
  EXPECT_STREQ(m_calc.GetDisplayText(), "7.");

  // A fourteenth integer digit is refused.
  ASSERT_GE(m_calc.GetDigitCapacity(), 13);
  // Thirteen digits fill the entry. The capacity check before this makes sure they also fit the
  // display, so the refusal below comes from the digit limit and not from a narrow window.
  Press("c 1234567890123");
  const int nRefused = m_calc.m_nRefused;
  Press("4");
  EXPECT_EQ(m_calc.m_nRefused, nRefused + 1);
  EXPECT_STREQ(m_calc.GetDisplayText(), "1234567890123.");

  // 1 / 3 shows as many 3s as the display allows, at most 15 decimals.
  Press("c 1 / 3 =");
  const CString s = m_calc.GetDisplayText();
  // The two characters taken off are the leading "0.". That zero also uses one digit of the
  // capacity, so a capacity of 13 leaves room for 12 threes.
  const int nThrees = s.GetLength() - 2;
  EXPECT_EQ(nThrees, std::min(15, m_calc.GetDigitCapacity() - 1)) << (LPCSTR)s;

  // A result with more than 13 integer digits is an error, not a cut number.
  Press("c 9999999999999 * 9999 =");
  EXPECT_TRUE(m_calc.IsInError());
}

TEST_F(CalculatorTest, TypedCharactersAndAClickPressTheButtons) {
  MakeChild();
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == m_calc.GetSafeHwnd(); }));
  SendChars("12+3=");
  ASSERT_TRUE(PumpUntil([&] { return m_calc.GetDisplayText() == "15."; })) << (LPCSTR)m_calc.GetDisplayText();
  SendKey(VK_DELETE);  // "<-" after a result does nothing
  SendChars("c7");
  ASSERT_TRUE(PumpUntil([&] { return m_calc.GetDisplayText() == "7."; })) << (LPCSTR)m_calc.GetDisplayText();

  // A click on "8": pressed on the way down, the event on release over the button.
  CGXBCalcBtn* p8 = m_calc.GetButton(5);
  // Guards the button index: if the layout changes, the test stops here instead of clicking
  // another key.
  ASSERT_STREQ(p8->m_strLabel, "8");
  POINT pt = {(p8->m_rect.left + p8->m_rect.right) / 2, (p8->m_rect.top + p8->m_rect.bottom) / 2};
  ::ClientToScreen(m_calc.GetSafeHwnd(), &pt);
  ASSERT_TRUE(MoveCursorSettled(pt.x, pt.y));
  SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
  // The press must have been handled before the release is sent, because the pressed state is gone
  // again afterwards.
  ASSERT_TRUE(PumpUntil([&] { return (p8->m_nState & CGXBCalcBtn::statePressed) != 0; }));
  SendMouse(pt, MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PumpUntil([&] { return m_calc.GetDisplayText() == "78."; })) << (LPCSTR)m_calc.GetDisplayText();

  // Released away from the button: no event.
  SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(PumpUntil([&] { return (p8->m_nState & CGXBCalcBtn::statePressed) != 0; }));
  // 200 pixels higher is well off the button. The end of the mouse capture tells that the release
  // has been processed, so the unchanged display is not just checked too early.
  POINT ptAway = {pt.x, pt.y - 200};
  SendMouse(ptAway, MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == NULL; }));
  EXPECT_STREQ(m_calc.GetDisplayText(), "78.");
}

TEST_F(CalculatorTest, PopupSendsTheResultOnReturnAndClosesSilentlyOnEscape) {
  RECT rcOwner;
  ::GetWindowRect(m_owner.GetSafeHwnd(), &rcOwner);
  // The first round confirms with Return, the second cancels with Escape. Both share one owner, so
  // exactly one result must be there at the end.
  for (int nRound = 0; nRound < 2; ++nRound) {
    CGXBPopupCalculator* p = new CGXBPopupCalculator;
    p->SetValue(12.5);
    // The popup deletes itself when it closes, so p must not be used after that. The window handle
    // is saved to watch for the closing.
    p->m_bAutoDelete = TRUE;
    ASSERT_TRUE(p->CreatePopup(WS_POPUP | WS_VISIBLE | GXCALC_ENTERCLOSES, rcOwner, &m_owner));
    p->SetOwner(&m_owner);
    p->SetValue(12.5);
    HWND hPopup = p->GetSafeHwnd();
    RECT rc;
    ::GetWindowRect(hPopup, &rc);
    EXPECT_EQ(rc.top, rcOwner.bottom);  // opens under its owner
    EXPECT_EQ(rc.left, rcOwner.left);
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == hPopup; }));
    if (nRound == 0) {
      // No equals key is typed: Return completes the pending 12.5 * 2 before the result is sent,
      // hence "25." in the owner's list.
      SendChars("*2");
      SendKey(VK_RETURN);
    } else {
      SendKey(VK_ESCAPE);
    }
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(hPopup); }));
  }
  ASSERT_EQ(m_owner.m_results.size(), 1u);
  EXPECT_EQ(m_owner.m_results[0], "25.");
}

TEST_F(CalculatorTest, PopupOpensLeftOrAboveNearTheWorkAreasEdge) {
  RECT rcWork;
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
  // A made-up owner rectangle in the lower right corner, 5 pixels above the bottom and 10 from the
  // right edge. The popup fits neither below nor to the right, so it must sit on top of it with
  // the right edges aligned.
  const RECT rcOwner = {rcWork.right - 60, rcWork.bottom - 20, rcWork.right - 10, rcWork.bottom - 5};
  CGXBPopupCalculator popup;
  ASSERT_TRUE(popup.CreatePopup(WS_POPUP | WS_VISIBLE, rcOwner, &m_owner));
  RECT rc;
  ::GetWindowRect(popup.GetSafeHwnd(), &rc);
  EXPECT_EQ(rc.bottom, rcOwner.top);
  EXPECT_EQ(rc.right, rcOwner.right);
  // This popup lives on the stack and is not set to delete itself, so its window is closed here by
  // hand.
  popup.DestroyWindow();
}

TEST_F(CalculatorTest, ErrorSendsNothingAndAltDownConfirms) {
  RECT rcOwner;
  ::GetWindowRect(m_owner.GetSafeHwnd(), &rcOwner);
  CGXBPopupCalculator* p = new CGXBPopupCalculator;
  p->m_bAutoDelete = TRUE;
  ASSERT_TRUE(p->CreatePopup(WS_POPUP | WS_VISIBLE, rcOwner, &m_owner));
  p->SetOwner(&m_owner);
  HWND hPopup = p->GetSafeHwnd();
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == hPopup; }));
  // The division is still pending. Alt+Down completes it, which gives the error, so the popup
  // closes without sending a result.
  SendChars("1/0");
  SendKey(VK_DOWN, true);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(hPopup); }));
  EXPECT_TRUE(m_owner.m_results.empty());
}

TEST_F(CalculatorTest, GoldenPicture) {
  MakeChild();
  Press("1234.5");
  // Setting the state bit directly gives the pressed look without mouse input, so the picture does
  // not depend on cursor or focus.
  m_calc.GetButton(9)->m_nState |= CGXBCalcBtn::statePressed;  // "5" drawn pressed
  RECT rc;
  ::GetClientRect(m_calc.GetSafeHwnd(), &rc);
  CRenderCanvas canvas(rc.right, rc.bottom);
  m_calc.Draw(canvas.DC());
  EXPECT_TRUE(
      QvMatchesGolden(canvas.Image(), QvWindowsPath(std::string(QV_GRID_TEST_DATA) + "/golden/calculator.bmp"), 8, 6));
}

}  // namespace
