// The locale's date order and time separator behind the date-time feature: a feature that
// answers NUL or leaves the order open gets the locale's settings.
#include "GXGridTestSupport.h"

namespace {

// A date-time feature that knows nothing of the locale: NUL separator, order 3, outs open.
class CSilentDateTime : public CGXAbstractDateTimeImp {
public:
  void RefreshLocaleSettings() override { ++m_nRefreshes; }
  int GetShortDateOrder(int, int&, int&) override { return 3; }
  char GetTimeSeparator(int) override { return 0; }
  int m_nRefreshes = 0;
};

class LocaleDateTest : public GridCoreTest {};

TEST_F(LocaleDateTest, SilentFeatureGetsTheLocalesSeparatorAndOrder) {
  int nFirst = 0, nSecond = 0;
  EXPECT_EQ(GXGetTimeSeparator(0), ':');  // no feature
  EXPECT_EQ(GXGetShortDateOrder(0, nFirst, nSecond), 3);
  auto* p = new CSilentDateTime;
  GXGetAppData()->m_pDateTimeImp = p;
  char stime[8] = {0};
  ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIME, stime, sizeof(stime));
  EXPECT_EQ(GXGetTimeSeparator(0), stime[0] != 0 ? stime[0] : ':');
  EXPECT_EQ(GXGetTimeSeparator(0), ':');  // the pinned environment runs under ja_JP
  char idate[4] = {0};
  ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IDATE, idate, sizeof(idate));
  EXPECT_EQ(GXGetShortDateOrder(0, nFirst, nSecond), idate[0] - '0');
  EXPECT_EQ(GXGetShortDateOrder(0, nFirst, nSecond), 2);  // year-month-day under ja_JP
  EXPECT_EQ(nFirst, 2);
  EXPECT_EQ(nSecond, 1);
  GXRefreshLocaleSettings();
  EXPECT_EQ(p->m_nRefreshes, 1);
}

}  // namespace
