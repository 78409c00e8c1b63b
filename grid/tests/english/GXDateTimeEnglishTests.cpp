// The grid's date-time editor under an English user locale (this program runs with one):
// month-name type-ahead and the field search of a month name.
#include <afxdisp.h>
#include <afxwin.h>

#include <gtest/gtest.h>

#include "GXBDateTimeCtrl.h"

namespace {

class CGridEnglishTestApp : public CWinApp {
public:
  CGridEnglishTestApp() : CWinApp("GridEnglishTests") {}
};
CGridEnglishTestApp theApp;

void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

class GridEnglishNames : public ::testing::Test {
protected:
  CWnd m_parent;
  CGXBDateTimeCtrl m_ed;
  void SetUp() override {
    ASSERT_EQ(PRIMARYLANGID(LANGIDFROMLCID(CGXBDateTimeCtrl::GetNamesLocale())), LANG_ENGLISH)
        << "run with an English locale";
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "names", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 100),
                                  NULL, 0));
    m_ed.m_strCustomPicture = "MMMM yyyy";
    m_ed.m_nFormatKind = CGXBDateTimeCtrl::Custom;
    ASSERT_TRUE(m_ed.SetDateTime(COleDateTime(2024, 3, 10, 0, 0, 0)));
    ASSERT_TRUE(m_ed.Create(0, WS_VISIBLE, CRect(4, 4, 300, 28), &m_parent, 10));
    m_ed.SetFocus();
    m_ed.SetCurrentGadget(0);
    Pump();
  }
  void TearDown() override {
    m_ed.DestroyWindow();
    m_parent.DestroyWindow();
  }
  CGXBDTListGadget* Months() { return static_cast<CGXBDTListGadget*>(m_ed.GetGadget(0)); }
  void Char(char ch) {
    m_ed.SendMessage(WM_CHAR, (BYTE)ch, 1);
    Pump();
  }
  int Month() const { return m_ed.GetDateTime().GetMonth(); }
};

TEST_F(GridEnglishNames, SameInitialCyclesFromTheMonthAfterTheShownOne) {
  ASSERT_EQ(Months()->m_items[2], "March");
  const int expected[] = {6, 7, 1};
  for (int nMonth : expected) {
    Char('J');
    EXPECT_EQ(Month(), nMonth);
  }
  EXPECT_TRUE(Months()->HasTimer());  // the type-ahead runs for 2 seconds
}

TEST_F(GridEnglishNames, ALongerPrefixSearchesFromTheShownMonth) {
  Char('J');
  Char('u');
  EXPECT_EQ(Month(), 6);
  EXPECT_EQ(Months()->m_strPrefix, "Ju");
  Char('l');
  EXPECT_EQ(Month(), 7);
  Char('x');  // no month begins with "Julx": the search ends and the month stays
  EXPECT_EQ(Month(), 7);
  EXPECT_TRUE(Months()->m_strPrefix.IsEmpty());
  EXPECT_FALSE(Months()->HasTimer());
}

TEST_F(GridEnglishNames, TheTypeAheadTimerEmptiesThePrefix) {
  Char('J');
  ASSERT_EQ(Months()->m_strPrefix, "J");
  Months()->OnTimer();
  EXPECT_TRUE(Months()->m_strPrefix.IsEmpty());
  Char('u');  // a new search: no month begins with u
  EXPECT_EQ(Month(), 6);
}

TEST_F(GridEnglishNames, FindItemIgnoresCase) {
  EXPECT_EQ(Months()->FindItem("ma", 0), 2);
  EXPECT_EQ(Months()->FindItem("MAY", 0), 4);
  EXPECT_EQ(Month(), 5);
  EXPECT_EQ(Months()->FindItem("Smarch", 0), -1);
}

}  // namespace

// The field search of a cell ignores case in month names and needs the whole name to replace.
#include "GXDateTimeCtrl.h"
#include "GXInPlaceTestSupport.h"
#include "GXTextControls.h"

namespace {

class GridEnglishSearch : public InPlaceTest {
protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    GXRegisterTextControls();
    GXRegisterDateTimeControls();
  }
};

TEST_F(GridEnglishSearch, MaIgnoringCaseFindsMayAndReplacingNeedsTheWholeName) {
  MakeGrid();
  CGXStyle s;
  s.SetControl(GX_IDS_CTRL_DATETIMENOCAL).SetUserAttribute(GX_IDS_UA_CUSTOMFORMAT, "dd MMMM yyyy").SetValue("2024/05/06");
  m_pGrid->SetStyleRange(CGXRange(2, 1, 2, 1), s);
  m_pGrid->SetStyleRange(CGXRange(3, 1, 3, 1), s);
  m_pGrid->SetCurrentCell(5, 1);
  auto* p = static_cast<CGXDateTimeCtrl*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_DATETIMENOCAL));
  EXPECT_TRUE(p->FindInFields("ma", FALSE, 2, 1, TRUE, TRUE));
  EXPECT_TRUE(p->IsActive());
  CString sField;
  EXPECT_TRUE(p->GetSelectedText(sField));
  EXPECT_EQ(sField, "May");
  EXPECT_FALSE(p->FindInFields("ma", TRUE, 3, 1, TRUE, FALSE));  // matching case: "May" is no "ma"
  EXPECT_FALSE(p->ReplaceInFields("ma", "x", FALSE, 3, 1));
  EXPECT_TRUE(p->ReplaceInFields("MAY", "2024/07/06", FALSE, 3, 1));
  EXPECT_EQ(COleDateTime(atof(m_pGrid->GetValueRowCol(3, 1))), COleDateTime(2024, 7, 6, 0, 0, 0));
}

}  // namespace
