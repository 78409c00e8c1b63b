// The colour service: draw styles, the blended and scheme tables, colour arithmetic, the
// theme seams and the HLS conversion.
#include <gtest/gtest.h>

#include "SECDrawStyle.h"
#include "SECTheme.h"

namespace {

struct ThemeSeamReset : ::testing::Test {
  void TearDown() override {
    SECSetThemeTableForTest(NULL, FALSE);
    SECSetWindowsMajorVersionForTest(0);
    GetAuxData().UpdateSysColors();
  }
};

// A themed system as the fake binding shows it.
BOOL WINAPI FakeTrue() { return TRUE; }
HTHEME WINAPI FakeOpen(HWND, LPCWSTR) { return (HTHEME)(INT_PTR)0x1234; }
HRESULT WINAPI FakeClose(HTHEME) { return S_OK; }
HRESULT WINAPI FakeColor(HTHEME, int, int, int nProp, COLORREF* pcr) {
  if (nProp != 3808) return E_FAIL;
  *pcr = RGB(1, 2, 3);
  return S_OK;
}
HRESULT WINAPI FakeThemeName(LPWSTR file, int, LPWSTR color, int, LPWSTR, int) {
  lstrcpyW(file, L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles");
  lstrcpyW(color, L"HomeStead");
  return S_OK;
}

FARPROC Fn(const void* p) { return reinterpret_cast<FARPROC>(const_cast<void*>(p)); }

}  // namespace

TEST(DrawStyle, OutOfRangeTableIndexesAreWhiteAndUnavailableStylesFallBackToClassic) {
  EXPECT_EQ(GetBlendedSysColor(33), RGB(255, 255, 255));
  EXPECT_EQ(GetSchemeSysColor(8), RGB(255, 255, 255));
  EXPECT_EQ(GetSchemeSysColor(-1), RGB(255, 255, 255));

  EXPECT_TRUE(SetDrawStyle(3));
  EXPECT_EQ(GetDrawStyle(), 3);
  EXPECT_TRUE(IsGradientDrawStyle());
  EXPECT_FALSE(SetDrawStyle(5));
  EXPECT_EQ(GetDrawStyle(), 1);
  EXPECT_TRUE(SetDrawStyle(2));
  EXPECT_FALSE(SetDrawStyle(4));  // Wine runs without visual styles
  EXPECT_EQ(GetDrawStyle(), 1);
  EXPECT_TRUE(IsClassicDrawStyle());
  EXPECT_FALSE(IsThemedDrawStyle());
  EXPECT_FALSE(SetDrawStyle(0));
  EXPECT_EQ(GetDrawStyle(), 1);
}

TEST(DrawStyle, UnthemedSchemeHoldsTheDefaults) {
  GetAuxData().UpdateSysColors();
  COLORREF defaults[SEC_SCHEME_COLORS];
  GetDefaultSchemeColors(defaults);
  EXPECT_EQ(defaults[0], RGB(136, 174, 228));
  for (int i = 0; i < SEC_SCHEME_COLORS; ++i) EXPECT_EQ(GetSchemeSysColor(i), defaults[i]) << i;
  EXPECT_EQ(GetAuxData().clrBtnFace, ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetAuxData().cxBorder2, 2);
}

TEST_F(ThemeSeamReset, ThemedStyleNeedsWindowsSixAndActiveStyles) {
  FARPROC table[SEC_TFN_COUNT] = {};
  table[SEC_TFN_IsThemeActive] = Fn((const void*)&FakeTrue);
  table[SEC_TFN_IsAppThemed] = Fn((const void*)&FakeTrue);
  SECSetThemeTableForTest(table, TRUE);
  SECSetWindowsMajorVersionForTest(6);
  EXPECT_TRUE(SetDrawStyle(4));
  EXPECT_EQ(GetDrawStyle(), 4);
  SECSetWindowsMajorVersionForTest(5);
  EXPECT_FALSE(SetDrawStyle(4));
  EXPECT_EQ(GetDrawStyle(), 1);
  SECSetThemeTableForTest(table, FALSE);  // common controls before 6: never active
  SECSetWindowsMajorVersionForTest(6);
  EXPECT_FALSE(SafeIsThemeActive());
  EXPECT_FALSE(SetDrawStyle(4));
}

TEST_F(ThemeSeamReset, LunaSchemeBeforeWindowsSixReadsTheThemeName) {
  FARPROC table[SEC_TFN_COUNT] = {};
  table[SEC_TFN_IsThemeActive] = Fn((const void*)&FakeTrue);
  table[SEC_TFN_IsAppThemed] = Fn((const void*)&FakeTrue);
  table[SEC_TFN_OpenThemeData] = Fn((const void*)&FakeOpen);
  table[SEC_TFN_CloseThemeData] = Fn((const void*)&FakeClose);
  table[SEC_TFN_GetThemeColor] = Fn((const void*)&FakeColor);
  table[SEC_TFN_GetCurrentThemeName] = Fn((const void*)&FakeThemeName);
  SECSetThemeTableForTest(table, TRUE);
  SECSetWindowsMajorVersionForTest(5);
  UpdateThemeColors(::GetDesktopWindow());
  EXPECT_EQ(GetSchemeSysColor(0), RGB(187, 202, 149));
  EXPECT_EQ(GetSchemeSysColor(1), RGB(230, 237, 202));
  EXPECT_EQ(GetSchemeSysColor(2), RGB(208, 219, 175));
  EXPECT_EQ(GetSchemeSysColor(5), RGB(255, 240, 189));
  EXPECT_EQ(GetSchemeSysColor(6), RGB(1, 2, 3));  // read from the theme
  UpdateThemeColors(NULL);                       // no window: all defaults
  EXPECT_EQ(GetSchemeSysColor(0), RGB(136, 174, 228));
}

TEST(ColorMath, BlendTakesPercentBelowOneHundredAndPerMilleFromIt) {
  EXPECT_EQ(BlendColors(RGB(200, 0, 0), RGB(0, 0, 200), 100), RGB(20, 0, 180));
  EXPECT_EQ(BlendColors(RGB(200, 0, 0), RGB(0, 0, 200), 99), RGB(198, 0, 2));
  EXPECT_EQ(BlendColors(RGB(10, 20, 30), RGB(90, 80, 70), 0), RGB(90, 80, 70));
  EXPECT_EQ(LightenColor(RGB(250, 100, 0), 10), RGB(255, 110, 10));
  EXPECT_NEAR(ColorDistance(RGB(255, 255, 255), RGB(0, 0, 0)), 440.85, 0.01);
}

TEST(ColorMath, BlendedTableFromClassicGreys) {
  const COLORREF W = RGB(255, 255, 255), F = RGB(192, 192, 192), S = RGB(128, 128, 128);
  const COLORREF inputs[8] = {W, RGB(0, 0, 0), F, S, RGB(0, 0, 0), RGB(10, 36, 106), S, RGB(0, 0, 0)};
  COLORREF t[SEC_BLENDED_COLORS];
  ComputeBlendedColors(inputs, t);
  const struct {
    int index, grey;
  } cases[] = {{0, 202}, {1, 166}, {15, 246}, {31, 141}};
  for (const auto& c : cases) EXPECT_EQ(t[c.index], RGB(c.grey, c.grey, c.grey)) << "entry " << c.index;
  EXPECT_EQ(t[0], BlendColors(W, F, 165));
  EXPECT_EQ(t[27], t[1]);
  EXPECT_EQ(t[28], F);
}

TEST(ColorMath, EnsureContrastKeepsColoursBeyondTheDistanceAndAdjustsTheRest) {
  const COLORREF bg = RGB(255, 255, 255);
  // Distance from white of (200, 200, 200) is 95.09: beyond 95, within 96.
  ASSERT_NEAR(ColorDistance(bg, RGB(200, 200, 200)), 95.09, 0.01);
  EXPECT_EQ(EnsureContrast(RGB(200, 200, 200), bg, 95), RGB(200, 200, 200));
  const COLORREF adjusted = EnsureContrast(RGB(200, 200, 200), bg, 96);
  EXPECT_EQ(adjusted, AdjustContrast(RGB(200, 200, 200), bg, 96));
  EXPECT_NE(adjusted, RGB(200, 200, 200));
  EXPECT_GE(ColorDistance(bg, adjusted), 95.5);
  // A dark background demands more: at black, twice the distance.
  // (60, 60, 60) lies at 103.7 from black: beyond 100, kept; (50, 50, 50) at 86.4 is moved out.
  EXPECT_EQ(EnsureContrast(RGB(60, 60, 60), RGB(0, 0, 0), 50), RGB(60, 60, 60));
  EXPECT_EQ(EnsureContrast(RGB(50, 50, 50), RGB(0, 0, 0), 50), AdjustContrast(RGB(50, 50, 50), RGB(0, 0, 0), 50));
  EXPECT_GE(ColorDistance(RGB(0, 0, 0), EnsureContrast(RGB(50, 50, 50), RGB(0, 0, 0), 50)), 99.0);
}

// The boundary of EnsureContrast taken at the distance itself: no colour lies exactly at the
// distance demanded, so the kept cases lie a hair (under 1e-6) beyond it, and the adjusted
// ones the least amount short of it that still moves the colour (a colour closer than that is
// adjusted onto itself). A dark background demands distance x (2 - L / 220): black twice the
// distance, a grey of lightness 103.73 about 1.53 times.
TEST(ColorMath, EnsureContrastDecidesAtTheDistanceItself) {
  const struct {
    COLORREF cr, bg;
    int nDistance;
    double dRequired;  // the distance demanded
    bool bKept;
  } cases[] = {
      {RGB(166, 147, 211), RGB(255, 255, 255), 179, 179.0, true},
      {RGB(254, 255, 4), RGB(255, 255, 255), 64, 64.0, false},        // 0.015 short
      {RGB(83, 31, 83), RGB(0, 0, 0), 41, 82.0, true},
      {RGB(255, 0, 235), RGB(0, 0, 0), 102, 204.0, false},           // 0.0067 short
      {RGB(167, 179, 125), RGB(60, 60, 60), 131, 131 * (2 - ColorDistance(RGB(60, 60, 60), 0) / 220), true},
      {RGB(167, 32, 167), RGB(60, 60, 60), 63, 63 * (2 - ColorDistance(RGB(60, 60, 60), 0) / 220), false},  // 2e-6 short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nDistance);
    EXPECT_NEAR(ColorDistance(c.bg, c.cr), c.dRequired, 0.02);
    EXPECT_EQ(ColorDistance(c.bg, c.cr) > c.dRequired, c.bKept);
    const COLORREF result = EnsureContrast(c.cr, c.bg, c.nDistance);
    if (c.bKept) {
      EXPECT_EQ(result, c.cr);
    } else {
      EXPECT_EQ(result, AdjustContrast(c.cr, c.bg, c.nDistance));
      EXPECT_NE(result, c.cr);
    }
  }
}

TEST(ColorMath, AdjustColorHLSMovesLightness) {
  EXPECT_EQ(AdjustColorHLS(RGB(128, 128, 128), 0, 0, 0.5f), RGB(191, 191, 191));
  // No movement gives the colour back, but for the truncation of each channel.
  const COLORREF same = AdjustColorHLS(RGB(200, 100, 50), 0, 0, 0);
  EXPECT_NEAR(GetRValue(same), 200, 1);
  EXPECT_NEAR(GetGValue(same), 100, 1);
  EXPECT_NEAR(GetBValue(same), 50, 1);
  const COLORREF darker = AdjustColorHLS(RGB(255, 180, 95), 0, 0, -0.55f);
  EXPECT_LT(GetRValue(darker) + GetGValue(darker), 255 + 180);
}

TEST(ColorMath, HlsConversionOnTheTwoFortyScale) {
  const struct {
    COLORREF cr;
    WORD h, l, s;
  } cases[] = {{RGB(255, 0, 0), 0, 120, 240}, {RGB(255, 255, 255), 160, 240, 0}, {RGB(0, 0, 0), 160, 0, 0}};
  for (const auto& c : cases) {
    WORD h, l, s;
    RGBToHLS(c.cr, &h, &l, &s);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(l, c.l);
    EXPECT_EQ(s, c.s);
    EXPECT_EQ(HLSToRGB(h, l, s), c.cr);
  }
  WORD h, l, s;
  RGBToHLS(RGB(255, 0, 128), &h, &l, &s);
  EXPECT_NEAR(h, 220, 2);
  const COLORREF back = HLSToRGB(h, l, s);
  EXPECT_NEAR(GetRValue(back), 255, 3);
  EXPECT_NEAR(GetGValue(back), 0, 3);
  EXPECT_NEAR(GetBValue(back), 128, 3);
  EXPECT_EQ(HLSToRGB(0, 240, 0), RGB(255, 255, 255));
}
