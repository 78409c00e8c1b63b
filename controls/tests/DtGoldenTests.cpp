// Pictures of the date-time control with its spin buttons and of its popup calendar for
// February 2024. Compared with golden BMPs looked at by eye.
#include "DtTestDlg.h"

#include <QvTestImage.h>

using namespace dttest;

namespace {

::testing::AssertionResult Matches(HWND hWnd, const char* name) {
  QvImage img;
  if (!QvDrawWindow(hWnd, img, false)) return ::testing::AssertionFailure() << "no picture";
  return QvMatchesGolden(img, listtest::DataPath(name), 8, 0);
}

TEST_F(DateTimeTest, PictureOfTheControlWithSpinButtons) {
  ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_DT_NEXT));
  listtest::Pump();
  EXPECT_TRUE(Matches(hDt, "datetime_spin.bmp"));
}

TEST_F(DateTimeTest, PictureOfThePopupForFebruary2024) {
  ASSERT_TRUE(C().OnGadgetAction(SECDateTimeCtrl::Button, 0x4000, 0));
  SECPopupCalendar* pCal = C().GetPopupCalendar();
  ASSERT_NE(pCal, (SECPopupCalendar*)NULL);
  listtest::Pump();
  EXPECT_TRUE(Matches(pCal->GetSafeHwnd(), "datetime_popup_feb2024.bmp"));
}

}  // namespace
