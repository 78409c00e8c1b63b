// Styles map (standard styles, registration, lookups, copying) and user attributes (value
// kinds, equality, the sorted map, merging and the archive form).
#include <gtest/gtest.h>

#include <memory>

#include "GXStylesMap.h"
#include "GXTestDoubles.h"

namespace {

// Tests the styles map and the user attributes that styles carry. The map hands out ids in
// sequence and finds styles by id, name or resource id, while controls and user attributes take
// their names from string resources. Copying the map and reading text as numbers depend on
// features in the application data, which guards supply where needed, so both are tested with and
// without them. The attribute map tests cover order, merging and an archive round trip.
TEST(GridStylesMap, StandardStyles) {
  CGXStylesMap map;
  map.CreateStandardStyles();
  EXPECT_EQ(0, map.GetBaseStyleId(52768));
  EXPECT_EQ(1, map.GetBaseStyleId(52770));
  EXPECT_EQ(2, map.GetBaseStyleId(52769));
  // This is the next free id, not the last one given: ids 0 to 2 are taken, and the next
  // registration gets 3.
  EXPECT_EQ(3, map.m_nLastId);
  EXPECT_EQ(1, map.m_wStyleColHeader);
  CGXStyle* col = NULL;
  ASSERT_TRUE(map.LookupStyle(1, col));
  ASSERT_NE(nullptr, col->GetFontPtr());
  EXPECT_EQ(700, col->GetFontPtr()->GetWeight());
  // Only the weight is set in the header font; the size stays open to be filled from another
  // style.
  EXPECT_FALSE(col->GetFontPtr()->GetIncludeSize());
  EXPECT_EQ((DWORD)DT_CENTER, col->GetHorizontalAlignment());
  EXPECT_EQ((DWORD)DT_VCENTER, col->GetVerticalAlignment());
  EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), col->GetInterior().GetColor());
  // Kind 3 means the colour is held as a system colour, not as fixed RGB.
  EXPECT_EQ(3u, col->GetInterior().GetColorKind());
  EXPECT_EQ(52520, col->GetControl());
  CGXStyle* std = NULL;
  ASSERT_TRUE(map.LookupStyle(0, std));
  EXPECT_EQ(8.0, std->GetFontPtr()->GetSize());
  EXPECT_EQ(52512, std->GetControl());
  UINT res = 0;
  EXPECT_STREQ("Row Header", map.GetStyleName(2, res));
  EXPECT_EQ(52769u, res);
  EXPECT_EQ(nullptr, map.GetStyleName(9, res));
  // An unknown id also resets the resource id, so 52769 from the call before does not linger.
  EXPECT_EQ(0u, res);
}

TEST(GridStylesMap, RegisteringAndLookingUpByName) {
  CGXStylesMap map;
  map.CreateStandardStyles();
  CGXStyle s1, s2;
  s1.SetReadOnly(TRUE);
  s2.SetMaxLength(7);
  const WORD id = map.RegisterStyle("Mine", s1, FALSE);
  EXPECT_EQ(3, id);
  EXPECT_EQ(id, map.RegisterStyle("Mine", s2, TRUE));  // same name: only the style changes
  CGXStyle* got = NULL;
  ASSERT_TRUE(map.LookupStyle(id, got));
  // The new style replaces the old one whole, without merging: the read-only flag of the first is
  // gone.
  EXPECT_FALSE(got->GetIncludeReadOnly());
  EXPECT_EQ(7, got->GetMaxLength());
  EXPECT_EQ(id, map.GetBaseStyleIdFromName("Mine"));
  EXPECT_EQ(0, map.GetBaseStyleIdFromName("Standard"));
  // A failed lookup by name must not give 0, since 0 is the valid id of the standard style. A
  // lookup by an unknown resource id, on the next line, does fall back to 0.
  EXPECT_EQ(GX_STYLE_NOT_FOUND, map.GetBaseStyleIdFromName("Standrad"));  // not the standard style
  EXPECT_EQ(0, map.GetBaseStyleId(51000));
  EXPECT_EQ(4, map.RegisterStyle(59999u, s1));  // no string: named after its id
  EXPECT_EQ(4, map.GetBaseStyleIdFromName("UA59999"));

  int seen = 0;
  for (POSITION pos = map.GetStartPosition(); pos != NULL; ++seen) {
    WORD sid;
    CString name;
    UINT rid;
    const CGXStyle* st;
    map.GetNextStyle(pos, sid, name, rid, st);
    EXPECT_NE(nullptr, st);
  }
  // Three standard styles, "Mine" and "UA59999".
  EXPECT_EQ(5, seen);
  map.RemoveAllStyles();
  EXPECT_EQ(0, map.m_nLastId);
  EXPECT_FALSE(map.LookupStyle(0, got));
}

TEST(GridStylesMap, ControlsAndUserAttributesNeedTheirStrings) {
  CGXStylesMap map;
  map.AddControl(52512);
  EXPECT_STREQ("Edit Control", map.GetControlName(52512));
  EXPECT_THROW(map.AddControl(59998), CResourceException*);
  CGXStyle def;
  def.SetWrapText(TRUE);
  map.AddUserAttribute(51022, &def);
  const CGXStylesMapUserAttributeEntry* e = map.GetUserAttributeInfo(51022);
  ASSERT_NE(nullptr, e);
  EXPECT_STREQ("Tooltip-Text", e->strName);
  EXPECT_TRUE(e->pStyle->GetWrapText());
  // Registering again with no style must not wipe the default style given the first time.
  map.AddUserAttribute(51022, NULL);  // registered already: unchanged
  EXPECT_TRUE(map.GetUserAttributeInfo(51022)->pStyle->GetIncludeWrapText());
  EXPECT_THROW(map.AddUserAttribute(59997), CResourceException*);
  // The failed registration leaves no entry behind.
  EXPECT_EQ(nullptr, map.GetUserAttributeInfo(59997));
}

TEST(GridStylesMap, CopyGoesThroughTheCopyFeature) {
  CGXStylesMap src;
  src.CreateStandardStyles();
  {
    CGXStylesMap none(src);  // without the feature nothing is copied
    EXPECT_EQ(0, none.m_nLastId);
  }
  // From here on the copy feature is in place, so the same constructor now copies the styles.
  CParamCopyGuard guard(GXGetAppData()->m_pParamCopyOperatorImp);
  CGXStylesMap copy(src);
  EXPECT_EQ(3, copy.m_nLastId);
  CGXStyle *a = NULL, *b = NULL;
  ASSERT_TRUE(copy.LookupStyle(1, a));
  ASSERT_TRUE(src.LookupStyle(1, b));
  // The styles are duplicated, not shared between the maps.
  EXPECT_NE(a, b);
  EXPECT_EQ(b->GetIncludeMask(), a->GetIncludeMask());
}

TEST(GridUserAttribute, KindsFromText) {
  CNumberFormattingGuard guard(GXGetAppData()->m_pNumberFormattingImp);
  // Text becomes a number only if it reads back unchanged: "12" does, while "12.50" would lose its
  // zero and stays text. Short text holds up to 8 bytes, so "abcdefgh" is short and "abcdefghi"
  // long; "123456789" is longer too but is kept as a number.
  struct Case {
    const char* text;
    int kind;
    const char* back;
  } cases[] = {
      {"12", GX_UA_DOUBLE, "12"}, {"12.50", GX_UA_SHORTTEXT, "12.50"}, {"abcdefghi", GX_UA_LONGTEXT, "abcdefghi"}, {"123456789", GX_UA_DOUBLE, "123456789"},
      {"abcdefgh", GX_UA_SHORTTEXT, "abcdefgh"}, {"", GX_UA_EMPTY, ""}, {"品目コード", GX_UA_LONGTEXT, "品目コード"},
  };
  for (const Case& c : cases) {
    CGXUserAttribute ua;
    ua.SetValue(c.text);
    EXPECT_EQ(c.kind, ua.GetKind()) << c.text;
    EXPECT_STREQ(c.back, ua.GetValue());
  }
  CGXUserAttribute twelve;
  twelve.SetValue("12");
  EXPECT_EQ(12, twelve.GetLongValue());
  // Unlike SetValue, the constructor makes even an empty string short text.
  EXPECT_EQ(CGXUserAttribute("").GetKind(), GX_UA_SHORTTEXT);  // the text constructor
  CGXUserAttribute e1, e2, t;
  e1.SetValue("");
  t.SetValue("x");
  EXPECT_TRUE(e1.IsEqual(e2));
  EXPECT_FALSE(e1.IsEqual(t));
  CGXUserAttribute huge(1e300);
  // A double beyond the range of long is clamped to the limit.
  EXPECT_EQ(LONG_MAX, huge.GetLongValue());
}

TEST(GridUserAttribute, WithoutNumberFeatureTextStaysText) {
  CGXUserAttribute ua;
  ua.SetValue("12");
  EXPECT_EQ(GX_UA_SHORTTEXT, ua.GetKind());
}

TEST(GridUserAttributeMap, FilingMergingAndArchive) {
  CGXUserAttributeMap map;
  map.SetAttributePtr(300, new CGXUserAttribute("c"));
  map.SetAttributePtr(5, new CGXUserAttribute("a"));
  map.SetAttributePtr(70, new CGXUserAttribute("b"));
  ASSERT_EQ(3, map.GetSize());
  EXPECT_EQ(5, map.GetAttributeAt(0)->GetId());
  EXPECT_EQ(70, map.GetAttributeAt(1)->GetId());
  EXPECT_EQ(300, map.GetAttributeAt(2)->GetId());
  map.SetAttributePtr(70, new CGXUserAttribute("B"));
  EXPECT_EQ(3, map.GetSize());
  EXPECT_STREQ("B", map.GetAttribute(70)->GetValue());
  EXPECT_EQ(-1, map.FindAttribute(6));

  // Both maps hold id 5; id 70 is only in the target and id 6 only in the other. Type 0 overwrites
  // 5 and adds 6, type 1 adds 6 but keeps 5, type 2 leaves just the other map's entries, and type
  // 3 removes the ids the other map names.
  struct Case {
    int mt;
    const char* at5;
    const char* at6;
    bool has70;
  } cases[] = {{0, "x", "y", true}, {1, "a", "y", true}, {2, "x", "y", false}, {3, nullptr, nullptr, true}};
  for (const Case& c : cases) {
    CGXUserAttributeMap m, o;
    m.SetAttributePtr(5, new CGXUserAttribute("a"));
    m.SetAttributePtr(70, new CGXUserAttribute("b"));
    o.SetAttributePtr(6, new CGXUserAttribute("y"));
    o.SetAttributePtr(5, new CGXUserAttribute("x"));
    m.ChangeMap(o, c.mt);
    SCOPED_TRACE(c.mt);
    if (c.at5) {
      EXPECT_STREQ(c.at5, m.GetAttribute(5)->GetValue());
      EXPECT_STREQ(c.at6, m.GetAttribute(6)->GetValue());
    } else {
      EXPECT_EQ(nullptr, m.GetAttribute(5));
      EXPECT_EQ(nullptr, m.GetAttribute(6));
    }
    EXPECT_EQ(c.has70, m.GetAttribute(70) != nullptr);
    // Ids must stay strictly ascending after each merge, although 6 was filed before 5.
    for (INT_PTR i = 1; i < m.GetSize(); ++i) EXPECT_LT(m.GetAttributeAt(i - 1)->GetId(), m.GetAttributeAt(i)->GetId());
  }

  map.SetAttributePtr(9, new CGXEllipseUserAttribute(GX_ELLIPSE_POUND));
  CGXUserAttribute d(2.5);
  map.SetAttribute(400, d);
  CMemFile f;
  {
    // The inner block closes the archive, which flushes its buffer into the file before the file
    // is rewound.
    CArchive ar(&f, CArchive::store);
    map.Serialize(ar);
  }
  f.SeekToBegin();
  CGXUserAttributeMap back;
  // Loading must replace what the map held: with this entry left over, the sizes would differ.
  back.SetAttributePtr(1, new CGXUserAttribute("old"));
  {
    CArchive ar(&f, CArchive::load);
    back.Serialize(ar);
  }
  ASSERT_EQ(map.GetSize(), back.GetSize());
  for (INT_PTR i = 0; i < map.GetSize(); ++i) EXPECT_TRUE(map.GetAttributeAt(i)->IsEqual(*back.GetAttributeAt(i))) << i;
  EXPECT_EQ(GX_ELLIPSE_POUND, back.GetAttribute(9)->GetLongValue());
  EXPECT_EQ(2.5, back.GetAttribute(400)->GetDoubleValue());
}

TEST(GridUserAttributeMap, StoringRefusesACountPastItsWord) {
  CGXUserAttributeMap map;
  // The counter is a DWORD because a WORD would wrap at 0xFFFF and the loop would never end.
  for (DWORD id = 0; id <= 0xFFFF; ++id) map.SetAttributePtr((WORD)id, new CGXUserAttribute);
  ASSERT_EQ(65536, map.GetSize());
  CMemFile f;
  CArchive ar(&f, CArchive::store);
  // 65536 entries do not fit a 16-bit count, which would wrap to 0, so storing throws and the file
  // stays empty.
  EXPECT_THROW(map.Serialize(ar), CArchiveException*);
  EXPECT_EQ(0u, f.GetLength());
}

}  // namespace
