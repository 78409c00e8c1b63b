// Fonts: unit conversions, face-name ids per thread, the shared LOGFONT cache, merging and
// taking a LOGFONT.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "GXFont.h"

namespace {

// Checks how a font stores its attributes in compact units, turns them into a LOGFONT on request
// and shares that result with equal fonts. Setters and the LOGFONT constructor fill the
// attributes, and GetLogFont fetches the cache entry. The screen resolution and the cache sit in
// the state returned by GXGetFontState, so cache sizes are compared with a count taken first.
TEST(GridFont, Conversions) {
  // Points times four, without sign and capped at 1023: 8.25 gives 33, 300 would give 1200.
  struct Case {
    double points;
    unsigned quarter;
  } sizes[] = {{10, 40}, {8.25, 33}, {-9, 36}, {300, 1023}, {0.1, 0}};
  for (const Case& c : sizes) EXPECT_EQ(c.quarter, GXPointsToQuarterPoints(c.points)) << c.points;
  // Tenths are rounded down to whole degrees and then brought into one turn: -1 becomes -1 degree,
  // thus 359, and LONG_MIN becomes -214748365, which leaves 275. A full turn of 3600 stays 360
  // rather than 0.
  struct Turn {
    LONG tenths;
    unsigned degrees;
  } turns[] = {{-10, 359}, {3600, 360}, {-3600, 0}, {900, 90}, {-1, 359}, {LONG_MIN, 275}, {4500, 90}};
  for (const Turn& t : turns) EXPECT_EQ(t.degrees, GXTenthsToDegrees(t.tenths)) << t.tenths;
  CGXFont f;
  f.SetOrientation(-10);
  EXPECT_EQ(359u, f.StoredOrientation());
  f.SetOrientation(3600);
  EXPECT_EQ(360u, f.StoredOrientation());
  f.SetSize(300);
  EXPECT_EQ(1023u, f.StoredSize());
  f.SetWeight(2000);
  EXPECT_TRUE(f.GetIncludeWeight());  // never turns into "not set"
}

TEST(GridFont, PixelHeightAndQuarterPointsAt96Dpi) {
  // The pixel numbers below depend on 96 dpi: 11 pixels are 11 * 72 / 96 = 8.25 points, stored as
  // 33 quarter points.
  ASSERT_EQ(96, GXGetFontState()->m_nLogPixelsY);
  LOGFONTA lf = {};
  lstrcpyA(lf.lfFaceName, "Arial");
  lf.lfHeight = -11;
  lf.lfWeight = 700;
  CGXFont f(lf);
  EXPECT_EQ(33u, f.StoredSize());
  EXPECT_EQ(700, f.GetWeight());
  EXPECT_TRUE(f.GetIncludeItalic());
  EXPECT_FALSE(f.GetItalic());
  EXPECT_EQ(0u, f.GetFaceNameId());
  const LOGFONTA& back = f.GetLogFont();
  EXPECT_EQ(-11, back.lfHeight);
  EXPECT_EQ(700, back.lfWeight);
  EXPECT_STREQ("Arial", back.lfFaceName);

  CGXFont def;
  const LOGFONTA& zero = def.GetLogFont();
  LOGFONTA none = {};
  EXPECT_EQ(0, memcmp(&none, &zero, sizeof(none)));
}

TEST(GridFont, FaceIdsPerThread) {
  EXPECT_EQ(0u, GXGetFaceNameId("Arial"));
  const unsigned id = GXGetFaceNameId("NoSuchFace QV");
  EXPECT_NE(GX_FACE_NOT_SET, id);
  EXPECT_EQ(id, GXGetFaceNameId("NoSuchFace QV"));
  EXPECT_STREQ("NoSuchFace QV", GXGetFaceName(id));
  EXPECT_EQ(GX_FACE_NOT_SET, GXGetFaceNameId(""));
  EXPECT_EQ(GX_FACE_NOT_SET, GXGetFaceNameId(std::string(80, 'x').c_str()));
  EXPECT_EQ(nullptr, GXGetFaceName(1022));
  // A new thread must give Arial id 0 again; 99 would show that the lambda never stored its
  // result.
  unsigned other = 99;
  std::thread t([&] { other = GXGetFaceNameId("Arial"); });
  t.join();
  EXPECT_EQ(0u, other);
}

TEST(GridFont, EqualFontsShareOneCacheEntry) {
  GX_FONT_STATE* st = GXGetFontState();
  const size_t before = st->m_fontCache.size();
  CGXFont* a = new CGXFont;
  a->SetFaceName("Arial").SetSize(12).SetWeight(700);
  CGXFont b;
  b.SetFaceName("Arial").SetSize(12).SetWeight(700);
  const LOGFONTA* pa = &a->GetLogFont();
  const LOGFONTA* pb = &b.GetLogFont();
  EXPECT_EQ(pa, pb);
  EXPECT_EQ(before + 1, st->m_fontCache.size());
  EXPECT_EQ(2, st->m_fontCache[a->GetKey()].nRefs);
  // One of two references goes, so the entry must outlive this font because b still uses it.
  delete a;
  EXPECT_EQ(before + 1, st->m_fontCache.size());
  EXPECT_EQ(-16, b.GetLogFont().lfHeight);
  b.SetItalic(TRUE);  // a change drops the reference: the entry goes
  EXPECT_EQ(before, st->m_fontCache.size());
  EXPECT_EQ(TRUE, b.GetLogFont().lfItalic);
  CGXFont c(b);  // a copy shares the entry
  EXPECT_EQ(&b.GetLogFont(), &c.GetLogFont());
}

TEST(GridFont, MergeExcludeAndSubset) {
  CGXFont a, b;
  a.SetFaceName("Arial").SetWeight(400);
  b.SetFaceName("NoSuchFace QV").SetWeight(700).SetSize(9);
  CGXFont m(a);
  // Mode 1 fills in just what m lacks, here the size; mode 0 overwrites; mode 3 removes what the
  // argument has set, whatever its values.
  m.ChangeFont(b, 1);
  EXPECT_EQ(0u, m.GetFaceNameId());
  EXPECT_EQ(400, m.GetWeight());
  EXPECT_EQ(9.0, m.GetSize());
  m.ChangeFont(b, 0);
  EXPECT_EQ(700, m.GetWeight());
  EXPECT_EQ(GXGetFaceNameId("NoSuchFace QV"), m.GetFaceNameId());
  m.ChangeFont(CGXFont().SetSize(1).SetItalic(FALSE), 3);
  EXPECT_FALSE(m.GetIncludeSize());
  EXPECT_FALSE(m.GetIncludeItalic());
  EXPECT_TRUE(m.GetIncludeWeight());
  CGXFont bold;
  bold.SetWeight(700);
  // True when the font called on holds the argument's attributes, so an empty argument fits a font
  // with a weight.
  EXPECT_TRUE(m.IsSubSet(bold));
  EXPECT_FALSE(bold.IsSubSet(m));
  EXPECT_TRUE(bold.IsSubSet(CGXFont()));
}

TEST(GridFont, LogFontOfOtherCharacterSetsNamesTheScript) {
  GXGetFontState();  // the thread's enumeration remembers the script names
  LPCSTR script = GXGetScriptName(SHIFTJIS_CHARSET);
  ASSERT_NE('\0', script[0]) << "the display enumerates Japanese fonts";
  LOGFONTA lf = {};
  lstrcpyA(lf.lfFaceName, "MS Gothic");
  lf.lfCharSet = SHIFTJIS_CHARSET;
  CGXFont f(lf);
  CString expect;
  expect.Format("MS Gothic (%s)", script);
  EXPECT_STREQ(expect, f.GetFaceName());
  EXPECT_STREQ("MS Gothic", f.GetLogFont().lfFaceName);  // cut to the plain face
  lf.lfCharSet = ANSI_CHARSET;
  EXPECT_STREQ("MS Gothic", CGXFont(lf).GetFaceName());

  CGXFont def;
  def.SetDefault();
  EXPECT_EQ(33u, def.StoredSize());
  EXPECT_EQ(400, def.GetWeight());
  EXPECT_TRUE(def.GetIncludeFaceName());
}

}  // namespace
