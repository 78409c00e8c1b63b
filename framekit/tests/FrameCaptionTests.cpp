// FrameCaptionTests.cpp - the custom caption: refused under active themes, the title's
// italic head and plain tail, the narrow caption, and the gradient's bands.
#include "FrameKitTestUtil.h"
#include "FrameTestSupport.h"
#include "SECFrameWnd.h"
#include "SECTheme.h"

namespace {
// Checks the custom caption at two levels: a real frame window for switching it on and drawing it,
// and the layout and gradient functions called directly on a memory DC. The fixture shares that DC
// and the two caption fonts among the tests, and Width measures text with the same fonts, so
// expected positions follow from the fonts in use. Theme state is faked through free functions
// rather than the frame, which is why TearDown resets it.
BOOL WINAPI CaptionFakeTrue() { return TRUE; }
FARPROC CaptionFn(const void* p) { return reinterpret_cast<FARPROC>(const_cast<void*>(p)); }

class CustomCaption : public ::testing::Test {
protected:
  void SetUp() override {
    // An MFC frame window deletes itself once its window is destroyed, so TearDown calls
    // DestroyWindow and not delete.
    m_pFrame = new SECFrameWnd;
    ASSERT_TRUE(m_pFrame->Create(NULL, "Plan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 440, 240)));
    m_dc.CreateCompatibleDC(NULL);
    SECAttachCaptionFont(&m_fontItalic, TRUE);
    SECAttachCaptionFont(&m_fontNormal, FALSE);
  }
  void TearDown() override {
    SECSetThemeTableForTest(NULL, FALSE);
    SECSetWindowsMajorVersionForTest(0);
    if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd)) m_pFrame->DestroyWindow();
    PumpAll();
  }
  int Width(CFont& font, LPCSTR lpsz) {
    HGDIOBJ hOld = ::SelectObject(m_dc.GetSafeHdc(), font.GetSafeHandle());
    SIZE size;
    ::GetTextExtentPoint32A(m_dc.GetSafeHdc(), lpsz, (int)strlen(lpsz), &size);
    ::SelectObject(m_dc.GetSafeHdc(), hOld);
    return size.cx;
  }
  SECFrameWnd* m_pFrame = NULL;
  CDC m_dc;
  CFont m_fontItalic, m_fontNormal;
};
}  // namespace

TEST_F(CustomCaption, WithAnActiveThemeTheCaptionCannotBeCustom) {
  FARPROC table[SEC_TFN_COUNT] = {};
  table[SEC_TFN_IsThemeActive] = CaptionFn((const void*)&CaptionFakeTrue);
  table[SEC_TFN_IsAppThemed] = CaptionFn((const void*)&CaptionFakeTrue);
  SECSetThemeTableForTest(table, TRUE);
  SECSetWindowsMajorVersionForTest(6);
  // The return value is the previous flag, not success: it is FALSE here and also below, where the
  // caption is accepted. Only IsCustomCaption tells the two apart.
  EXPECT_FALSE(m_pFrame->EnableCustomCaption(TRUE));
  EXPECT_FALSE(m_pFrame->IsCustomCaption());
  // Unthemed it is taken; the previous flag comes back.
  SECSetThemeTableForTest(NULL, FALSE);
  SECSetWindowsMajorVersionForTest(0);
  EXPECT_FALSE(m_pFrame->EnableCustomCaption(TRUE));
  EXPECT_TRUE(m_pFrame->IsCustomCaption());
  EXPECT_TRUE(m_pFrame->EnableCustomCaption(FALSE));
}

TEST_F(CustomCaption, TheTitleSplitsAtItsFirstDashAndATitleWithoutOneIsAllHead) {
  const CRect wide(0, 0, 600, 20);
  struct Case {
    // The dash goes to the tail and the space before it stays in the head. A leading dash leaves
    // the head empty.
    LPCSTR lpszTitle, lpszHead, lpszTail;
  } cases[] = {{"Plan", "Plan", ""}, {"Plan - Line 1 - Week", "Plan ", "- Line 1 - Week"}, {"-Dash", "", "-Dash"}};
  for (const Case& c : cases) {
    SECCaptionTextLayout layout = SECLayoutCaptionText(&m_dc, c.lpszTitle, wide, 0, &m_fontItalic, &m_fontNormal);
    EXPECT_STREQ(layout.strHead, c.lpszHead);
    EXPECT_STREQ(layout.strTail, c.lpszTail);
    // The head's width includes 6 extra pixels, so an empty head still measures 6.
    EXPECT_EQ(layout.cxHead, Width(m_fontItalic, c.lpszHead) + 6);
    // True even for an empty tail: the flag says there is room for a tail, not that it has text.
    EXPECT_TRUE(layout.bTail);
    EXPECT_EQ(layout.rectText.left, 3);
  }
}

TEST_F(CustomCaption, ANarrowCaptionShowsOnlyTheHead) {
  const char* lpszTitle = "Production plan - Line 1";
  // The tail is shown only if the head, its 6 pixels and an italic "W..." fit after the left
  // margin of 3. If that sum were 150, a caption 152 wide would drop the tail and one 153 wide
  // would keep it.
  int cxNeeded = Width(m_fontItalic, "Production plan ") + 6 + Width(m_fontItalic, "W...");
  SECCaptionTextLayout narrow =
      SECLayoutCaptionText(&m_dc, lpszTitle, CRect(0, 0, cxNeeded + 3 - 1, 20), 0, &m_fontItalic, &m_fontNormal);
  EXPECT_FALSE(narrow.bTail);
  SECCaptionTextLayout enough =
      SECLayoutCaptionText(&m_dc, lpszTitle, CRect(0, 0, cxNeeded + 3, 20), 0, &m_fontItalic, &m_fontNormal);
  EXPECT_TRUE(enough.bTail);
  // Centred: the head and tail together sit in the middle of a wide area.
  SECCaptionTextLayout centred =
      SECLayoutCaptionText(&m_dc, lpszTitle, CRect(0, 0, 800, 20), 1, &m_fontItalic, &m_fontNormal);
  int cxTotal = centred.cxHead + Width(m_fontNormal, "- Line 1");
  // With a total of 197, for example, the text starts at 3 + (800 - 197 - 3) / 2 = 303.
  EXPECT_EQ(centred.rectText.left, 3 + (800 - cxTotal - 3) / 2);
}

TEST_F(CustomCaption, AGradientUnder120PixelsHasOneBandPerPixelAndAWiderOne120) {
  struct Case {
    int cx;
    int nBands;
  } cases[] = {{50, 50}, {119, 119}, {300, 120}};
  for (const Case& c : cases) {
    CBitmap bitmap;
    CDC screen;
    screen.Attach(::GetDC(NULL));
    // Made compatible with the screen, because a fresh memory DC would give a monochrome bitmap.
    bitmap.CreateCompatibleBitmap(&screen, c.cx, 4);
    ::ReleaseDC(NULL, screen.Detach());
    CBitmap* pOld = m_dc.SelectObject(&bitmap);
    // Red climbs by 240 over at most 120 bands, about 2 or more per band, so each band edge shows
    // as a colour change.
    EXPECT_EQ(SECFillGradient(&m_dc, CRect(0, 0, c.cx, 4), RGB(0, 0, 0), RGB(240, 120, 60)), c.nBands);
    // Colour changes happen only at band edges; under 120 pixels every pixel is its own band.
    int nChanges = 0;
    COLORREF crLast = m_dc.GetPixel(0, 1);
    for (int x = 1; x < c.cx; x++) {
      COLORREF cr = m_dc.GetPixel(x, 1);
      if (cr != crLast) nChanges++;
      EXPECT_GE(GetRValue(cr), GetRValue(crLast)) << x;
      EXPECT_LE(GetRValue(cr), 240);
      crLast = cr;
    }
    EXPECT_EQ(nChanges, c.nBands - 1) << c.cx;
    EXPECT_EQ(m_dc.GetPixel(0, 1), RGB(0, 0, 0));
    // The bitmap must leave the DC before it is destroyed at the end of the pass.
    m_dc.SelectObject(pOld);
  }
}

TEST_F(CustomCaption, PictureOfAnActiveCustomCaption) {
  m_pFrame->SetWindowText("Production plan - Line 1");
  ASSERT_FALSE(m_pFrame->EnableCustomCaption(TRUE));
  PumpAll();
  // Set by hand, so the picture does not depend on whether the test window really has the
  // activation.
  m_pFrame->m_caption.bActive = TRUE;
  m_pFrame->DrawCaption();
  CRect rectCaption = SECGetCustomCaptionRect(m_pFrame);
  // The window DC covers the non-client area, where the caption lies; a client DC would not reach
  // it.
  HDC hDC = ::GetWindowDC(m_pFrame->m_hWnd);
  QvImage image;
  ASSERT_TRUE(QvCaptureDC(hDC, rectCaption.left, rectCaption.top, rectCaption.Width(), rectCaption.Height(), image));
  ::ReleaseDC(m_pFrame->m_hWnd, hDC);
  EXPECT_TRUE(QvMatchesGolden(image, FixturePath("golden/custom_caption_active.bmp"), 2));
}
