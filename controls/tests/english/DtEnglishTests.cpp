// The date-time control's name cases under an English user locale (this program runs with
// one): month-name type-ahead and its two-second timeout, and the calendar title.
#include <afxwin.h>
#include <afxdisp.h>

#include <gtest/gtest.h>

#include "SECCalendar.h"
#include "SECDateTimeCtrl.h"
#include "SECLocaleNames.h"

namespace {

// Drives the month-name field of a date-time control with single key messages and checks the month
// it lands on. The application object comes first because MFC windows need one. The fixture shows
// March 2024 and steps right to the last field, so that each character goes to the month name.
// Char also stops the system timer after each key, which leaves the prefix in place until a test
// calls TimerProc itself; results therefore do not depend on how fast the program runs.
class CEnglishTestApp : public CWinApp {
public:
  CEnglishTestApp() : CWinApp("ControlsEnglishTests") {}
};
CEnglishTestApp theApp;

void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

class EnglishNames : public ::testing::Test {
protected:
  CWnd m_parent;
  SECDateTimeCtrl m_dt;
  void SetUp() override {
    ASSERT_EQ(PRIMARYLANGID(LANGIDFROMLCID(SECGetLibraryLocale())), LANG_ENGLISH) << "run with an English locale";
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "names", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 100),
                                  NULL, 0));
    m_dt.SetFormat("yyyy MMMM");
    ASSERT_TRUE(m_dt.Create(WS_EX_CLIENTEDGE, WS_VISIBLE | WS_TABSTOP, CRect(4, 4, 300, 28), &m_parent, 10));
    // The expected months in the tests below are all counted from March.
    ASSERT_TRUE(m_dt.SetDateTime(COleDateTime(2024, 3, 10, 0, 0, 0)));
    m_dt.SetFocus();
    Pump();
    while (m_dt.GetCurrentGadget() < m_dt.GetGadgetCount() - 1) Key(VK_RIGHT);
  }
  void TearDown() override {
    m_dt.DestroyWindow();
    m_parent.DestroyWindow();
  }
  void Key(UINT nVKey) {
    m_dt.SendMessage(WM_KEYDOWN, nVKey, 1);
    Pump();
  }
  void Char(char ch) {
    // The BYTE cast keeps a character above 0x7F from being sign-extended in the message
    // parameter.
    m_dt.SendMessage(WM_CHAR, (BYTE)ch, 1);
    // Only the test's ticks reach the type-ahead timer.
    SECDTGadget* pList = m_dt.GetGadget(m_dt.GetCurrentGadget());
    // The timer belongs to no window, so it is stopped by its id alone. The gadget still remembers
    // that id, which the timeout test passes to TimerProc.
    if (SECDTGadget::GetTimerId(pList) != 0) ::KillTimer(NULL, SECDTGadget::GetTimerId(pList));
    Pump();
  }
  int Month() const { return m_dt.GetDateTime().GetMonth(); }
};

TEST_F(EnglishNames, SameInitialCyclesFromTheItemAfterTheShownMonth) {
  // From March the next "j" is June, then July, then past December to January. A repeated initial
  // steps on and is not searched as "jj".
  const int expected[] = {6, 7, 1};
  for (int nMonth : expected) {
    Char('j');
    EXPECT_EQ(Month(), nMonth);
  }
}

TEST_F(EnglishNames, LongerPrefixSearchesFromTheShownMonth) {
  // "ju" still fits the shown June, so the month stays; "jul" no longer does and moves on to July.
  const int expected[] = {6, 6, 7};
  const char keys[] = {'j', 'u', 'l'};
  for (int i = 0; i < 3; ++i) {
    Char(keys[i]);
    EXPECT_EQ(Month(), expected[i]) << keys[i];
  }
}

TEST_F(EnglishNames, TwoSecondsWithoutAKeyEmptyThePrefix) {
  SECDTListGadget* pList = (SECDTListGadget*)m_dt.GetGadget(m_dt.GetCurrentGadget());
  ASSERT_EQ(pList->GetId(), SEC_DTID_MONTHNAME);
  Char('j');
  Char('u');
  EXPECT_STREQ(pList->GetPrefix(), "ju");
  const UINT_PTR nId = SECDTGadget::GetTimerId(pList);
  ASSERT_NE(nId, 0u);
  SECDTGadget::TimerProc(NULL, WM_TIMER, nId, 0);  // the 2000 ms tick
  EXPECT_STREQ(pList->GetPrefix(), "");
  EXPECT_EQ(SECDTGadget::GetTimerId(pList), 0u);
  // The search wraps past December and meets March before May. With the prefix still there it
  // would look for "jum", which starts no month name.
  Char('m');  // a fresh search from the item after June
  EXPECT_EQ(Month(), 3);
}

TEST(EnglishTitle, FullMonthNameSpaceYear) {
  SECCalTitle title;
  title.Create(CRect(0, 0, 200, 40), NULL, FALSE, FALSE, SEC_PBS_FULL_MONTH, 0, 2);
  title.SetTitleDate(COleDateTime(2024, 9, 1, 0, 0, 0));
  EXPECT_STREQ(title.GetText(), "September 2024");
  CString s;
  ASSERT_TRUE(GetLocaleDayName(s, 1, TRUE));
  EXPECT_STREQ(s, "Sunday");
}

}  // namespace
