// Text forms of brush, font and border pen, and the DWORD-to-text map.
#include <gtest/gtest.h>

#include "GXCollMapDWordToString.h"
#include "GXStyle.h"

namespace {

// Each text form test compares a written description with a literal and in most cases feeds that
// text to a new object, so writer and parser are checked against each other and against fixed
// text. Short or malformed input shows what the parser falls back to. The map tests go from hash
// buckets through a CArchive on a memory file into a second map, and end at the entry count
// Serialize refuses.
TEST(GridTextForm, FontWritesAndReadsBack) {
  CGXFont f;
  f.SetFaceName("Arial").SetSize(10).SetWeight(700).SetItalic(TRUE);
  EXPECT_STREQ("Arial,10,700,1,,,", f.GetDescription());
  CGXFont back(f.GetDescription());
  EXPECT_TRUE(back == f);
  struct Case {
    const char* text;
    const char* canonical;
  } cases[] = {
      {"Arial,,,,,,", "Arial,,,,,,"},
      {",8,,0,1,0,900", ",8,,0,1,0,900"},
      {"Arial", "Arial,,,,,,"},
      {"", ",,,,,,"},
      {",99999,-5,,,,-10", ",255,0,,,,3590"},
      {",,,,,,,,,extra", ",,,,,,"},
  };
  // Missing fields are written as empty and out-of-range numbers are brought into range: 99999
  // becomes 255, -5 becomes 0 and -10 becomes 3590, that is 3600 - 10. Text past the seventh field
  // is dropped.
  for (const Case& c : cases) EXPECT_STREQ(c.canonical, CGXFont(c.text).GetDescription()) << c.text;
}

TEST(GridTextForm, BrushRoundTripsAndSystemColourSurvives) {
  CGXBrush b(GX_BRUSH_HATCHED, RGB(10, 20, 30), HS_CROSS);
  b.SetBkColor(RGB(40, 50, 60));
  EXPECT_STREQ("2 4 10 20 30 40 50 60 0", b.GetDescription());
  EXPECT_TRUE(CGXBrush(b.GetDescription()) == b);
  CGXBrush pat;
  pat.SetPattern(37);
  pat.SetColor(RGB(1, 2, 3));
  CGXBrush patBack(pat.GetDescription());
  EXPECT_EQ(GX_BRUSH_PATTERN, (int)patBack.GetStyle());
  EXPECT_EQ(37, patBack.GetPattern());
  // The high byte selects the system colour, counting down from 254: 0xEF is 239, and 254 - 239 =
  // 15, the index written as the first colour number.
  CGXBrush sys(GX_BRUSH_SOLID, 0xEF000000, 0);  // COLOR_BTNFACE
  EXPECT_STREQ("0 0 15 0 0 255 255 255 239", sys.GetDescription());
  CGXBrush sysBack(sys.GetDescription());
  EXPECT_EQ(3u, sysBack.GetColorKind());
  EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), sysBack.GetColor());
  CGXBrush pal("0 0 4 1 0 0 0 0 1");
  EXPECT_EQ(0x01000104u, pal.GetColor());
  CGXBrush odd("0 0 1 2 3 0 0 0 257");  // kind field 257 has high byte 1: a palette index
  EXPECT_TRUE(CGXBrush(odd.GetDescription()) == odd);
  CGXBrush few(b);
  few.SetDescription("3 5 1 2");
  EXPECT_EQ(RGB(0, 0, 0), few.GetColor());
  EXPECT_EQ(GX_BRUSH_HATCHED, (int)few.GetStyle());  // nothing else changes
}

TEST(GridTextForm, PenFields) {
  CGXBorderPen p(PS_DASH, 3, RGB(7, 8, 9));
  EXPECT_STREQ("1 3 7 8 9 0", p.GetDescription());
  EXPECT_TRUE(CGXBorderPen(p.GetDescription()) == p);
  CGXBorderPen sys(PS_SOLID, 1, 0xF6000000);
  CGXBorderPen sysBack(sys.GetDescription());
  EXPECT_EQ(3u, sysBack.GetColorKind());
  EXPECT_EQ((DWORD)COLOR_WINDOWTEXT, sysBack.GetColorValue());
  CGXBorderPen four(p);
  // As with the brush, four numbers are too few, but here the pen also becomes not set. Its width
  // stays 3; the 9 is not taken over.
  four.SetDescription("0 9 1 2");
  EXPECT_EQ(3, four.GetWidth());
  EXPECT_EQ(RGB(0, 0, 0), four.GetColor());
  EXPECT_FALSE(four.IsSet());
  CGXBorderPen unset;
  EXPECT_STREQ("7 1 0 0 0 0", unset.GetDescription());
  EXPECT_FALSE(CGXBorderPen(unset.GetDescription()).IsSet());  // stays not set
  CGXBorderPen junk("a b c");
  EXPECT_FALSE(junk.IsSet());
}

TEST(GridDWordMap, BucketsIterationAndArchive) {
  CGXCollMapDWordToString map;
  map.InitHashTable(17);
  map.SetAt(1, "one");
  map.SetAt(17, "seventeen");
  map.SetAt(33, "thirty-three");
  // Keys 16 apart land in neighbouring buckets.
  EXPECT_EQ(0u, map.GetBucket(1));
  EXPECT_EQ(1u, map.GetBucket(17));
  EXPECT_EQ(2u, map.GetBucket(33));
  map.SetAt(17, "17");
  EXPECT_EQ(3, map.GetCount());
  // Indexing a missing key inserts it with an empty text, which is why RemoveKey then succeeds and
  // the count is back at 3.
  EXPECT_STREQ("", map[99]);
  EXPECT_TRUE(map.RemoveKey(99));
  CMemFile f;
  {
    // Leaving the block destroys the archive, which flushes its buffer into the file before the
    // rewind.
    CArchive ar(&f, CArchive::store);
    map.Serialize(ar);
  }
  f.SeekToBegin();
  CGXCollMapDWordToString back;
  // Loading must replace the contents: were this entry kept, the count would be 4.
  back.SetAt(5, "stale");
  {
    CArchive ar(&f, CArchive::load);
    back.Serialize(ar);
  }
  ASSERT_EQ(3, back.GetCount());
  int n = 0;
  DWORD prevBucket = 0;
  for (POSITION pos = back.GetStartPosition(); pos != NULL; ++n) {
    DWORD key;
    CString value, expect;
    back.GetNextAssoc(pos, key, value);
    ASSERT_TRUE(map.Lookup(key, expect));
    EXPECT_STREQ(expect, value);
    EXPECT_GE(back.GetBucket(key), prevBucket);
    prevBucket = back.GetBucket(key);
  }
  EXPECT_EQ(3, n);
  EXPECT_THROW(map.InitHashTable(0), CInvalidArgException*);
}

TEST(GridDWordMap, RefusesToStoreMoreThanAWordCount) {
  CGXCollMapDWordToString map(1000);
  map.InitHashTable(4099);
  // Indexing alone creates the 65536 entries, one more than a 16-bit count can hold; it would wrap
  // to 0.
  for (DWORD k = 0; k < 65536; ++k) map[k];
  CMemFile f;
  CArchive ar(&f, CArchive::store);
  try {
    map.Serialize(ar);
    ADD_FAILURE() << "stored a wrapped count";
  } catch (CArchiveException* e) {
    e->Delete();
  }
  EXPECT_EQ(0u, f.GetLength());
  map.RemoveKey(0);
  CMemFile ok;
  CArchive ar2(&ok, CArchive::store);
  EXPECT_NO_THROW(map.Serialize(ar2));
}

}  // namespace
