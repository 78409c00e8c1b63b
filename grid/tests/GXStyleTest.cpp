// Cell style: the modify types over every attribute, colour coding, values, include masks,
// the standard attribute set, borders and the base-style chain.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GXAppData.h"
#include "GXStyle.h"
#include "GXStylesMap.h"

namespace {

// Exercises CGXStyle without a window: each test builds styles, changes them and reads them back
// through their getters and include masks. A table of all attributes drives the merge test, so
// each modify type is checked on every attribute in the same way. The other tests cover merge
// corner cases, colour coding, brushes made from border pens, value texts, the default set and
// base styles taken from a styles map. The last test expects that no comparison feature is
// installed, so a test that installs one has to remove it again.
static int g_item[2];

// One attribute: sets value variant v (0 or 1) and describes the stored value as text.
struct Attr {
  int bit;
  const char* name;
  std::function<void(CGXStyle&, int)> set;
  // Gives "-" when a font has no included weight or the user attribute is absent, so that removed
  // content differs from both variants.
  std::function<std::string(const CGXStyle&)> get;
};

std::string Num(unsigned long v) { return std::to_string(v); }

// Builds one row per attribute. The two variants of a row must give different texts, or the merge
// test could not tell whose value won. The item pointer is therefore described by whether it
// equals the second element of the static array, not by its address.
std::vector<Attr> AllAttributes() {
  // The font row captures both fonts by value because its function is called after this one has
  // returned.
  CGXFont f0, f1;
  f0.SetWeight(700);
  f1.SetWeight(400);
  return {
      {gxHorizontalAlignment, "HorizontalAlignment", [](CGXStyle& s, int v) { s.SetHorizontalAlignment(v ? DT_RIGHT : DT_CENTER); },
       [](const CGXStyle& s) { return Num(s.GetHorizontalAlignment()); }},
      {gxVerticalAlignment, "VerticalAlignment", [](CGXStyle& s, int v) { s.SetVerticalAlignment(v ? DT_BOTTOM : DT_VCENTER); },
       [](const CGXStyle& s) { return Num(s.GetVerticalAlignment()); }},
      {gxReadOnly, "ReadOnly", [](CGXStyle& s, int v) { s.SetReadOnly(v); }, [](const CGXStyle& s) { return Num(s.GetReadOnly()); }},
      {gxControl, "ControlId", [](CGXStyle& s, int v) { s.SetControl(v ? 52520 : 52512); }, [](const CGXStyle& s) { return Num(s.GetControl()); }},
      {gxInterior, "Interior", [](CGXStyle& s, int v) { s.SetInterior(v ? RGB(1, 2, 3) : RGB(9, 8, 7)); },
       [](const CGXStyle& s) { return Num(s.GetInterior().GetColor()); }},
      {gxTextColor, "TextColor", [](CGXStyle& s, int v) { s.SetTextColor(v ? RGB(10, 0, 0) : RGB(0, 10, 0)); },
       [](const CGXStyle& s) { return Num(s.GetTextColor()); }},
      {gxWrapText, "WrapText", [](CGXStyle& s, int v) { s.SetWrapText(v); }, [](const CGXStyle& s) { return Num(s.GetWrapText()); }},
      {gxAllowEnter, "AllowEnter", [](CGXStyle& s, int v) { s.SetAllowEnter(v); }, [](const CGXStyle& s) { return Num(s.GetAllowEnter()); }},
      {gxBorders, "Borders", [](CGXStyle& s, int v) { s.SetBorders(gxBorderAll, CGXBorderPen(PS_SOLID, v ? 3 : 1, 0)); },
       [](const CGXStyle& s) { return Num(s.GetBorders(0).GetWidth()); }},
      {gxFont, "Font", [f0, f1](CGXStyle& s, int v) { s.SetFont(v ? f1 : f0); },
       [](const CGXStyle& s) { return s.GetFontPtr() && s.GetFontPtr()->GetIncludeWeight() ? Num(s.GetFontPtr()->GetWeight()) : "-"; }},
      {gxValue, "Value", [](CGXStyle& s, int v) { s.SetValue(v ? "B" : "A"); }, [](const CGXStyle& s) { return std::string(s.GetValue()); }},
      {gxChoiceList, "ChoiceList", [](CGXStyle& s, int v) { s.SetChoiceList(v ? "x\ny" : "p\nq"); },
       [](const CGXStyle& s) { return std::string(s.GetChoiceList()); }},
      {gxVerticalScrollbar, "VerticalScrollbar", [](CGXStyle& s, int v) { s.SetVerticalScrollbar(v); },
       [](const CGXStyle& s) { return Num(s.GetVerticalScrollbar()); }},
      {gxMaxLength, "MaxLength", [](CGXStyle& s, int v) { s.SetMaxLength(v ? 20 : 10); }, [](const CGXStyle& s) { return Num(s.GetMaxLength()); }},
      {gxBaseStyle, "BaseStyle", [](CGXStyle& s, int v) { s.SetBaseStyle(v ? 4 : 3); }, [](const CGXStyle& s) { return Num(s.GetBaseStyle()); }},
      {gxEnabled, "Enabled", [](CGXStyle& s, int v) { s.SetEnabled(v); }, [](const CGXStyle& s) { return Num(s.GetEnabled()); }},
      {gxTriState, "TriState", [](CGXStyle& s, int v) { s.SetTriState(v); }, [](const CGXStyle& s) { return Num(s.GetTriState()); }},
      {gxDraw3dFrame, "Draw3dFrame", [](CGXStyle& s, int v) { s.SetDraw3dFrame(v ? 2 : 1); }, [](const CGXStyle& s) { return Num(s.GetDraw3dFrame()); }},
      {gxUserAttributes, "UserAttributes", [](CGXStyle& s, int v) { s.SetUserAttribute(51022, v ? "tipB" : "tipA"); },
       [](const CGXStyle& s) { return s.HasUserAttribute(51022) ? std::string(s.GetUserAttribute(51022).GetValue()) : "-"; }},
      {gxAutoSize, "AutoSize", [](CGXStyle& s, int v) { s.SetAutoSize(v); }, [](const CGXStyle& s) { return Num(s.GetAutoSize()); }},
      {gxItemDataPtr, "ItemDataPtr", [](CGXStyle& s, int v) { s.SetItemDataPtr(&g_item[v]); },
       [](const CGXStyle& s) { return Num(s.GetItemDataPtr() == &g_item[1]); }},
      {gxFloodCell, "FloodCell", [](CGXStyle& s, int v) { s.SetFloodCell(v); }, [](const CGXStyle& s) { return Num(s.GetFloodCell()); }},
      {gxFloatCell, "FloatCell", [](CGXStyle& s, int v) { s.SetFloatCell(v); }, [](const CGXStyle& s) { return Num(s.GetFloatCell()); }},
      {gxMergeCell, "MergeCell", [](CGXStyle& s, int v) { s.SetMergeCell(v ? 5 : 3); }, [](const CGXStyle& s) { return Num(s.GetMergeCell()); }},
      {gxFormat, "Format", [](CGXStyle& s, int v) { s.SetFormat(v ? 17 : 2); }, [](const CGXStyle& s) { return Num(s.GetFormat()); }},
      {gxPlaces, "Places", [](CGXStyle& s, int v) { s.SetPlaces(v ? 9 : 4); }, [](const CGXStyle& s) { return Num(s.GetPlaces()); }},
  };
}

// For each attribute, one style holds only variant 1 and is merged into five fresh targets, one
// per situation. The results are compared as text, so the same steps serve numbers, fonts, strings
// and pointers.
TEST(GridStyle, ModifyTypesOverEveryAttribute) {
  const std::vector<Attr> attrs = AllAttributes();
  // An attribute added to the enumeration without a row in the table stops the test here.
  ASSERT_EQ((size_t)gxAttributeCount, attrs.size());
  for (size_t i = 0; i < attrs.size(); ++i) {
    const Attr& a = attrs[i];
    // The anchor is a second, unrelated attribute that shows what a merge does to its neighbours.
    // The index wraps, so the last of the 26 rows uses row 0.
    const Attr& anchor = attrs[(i + 1) % attrs.size()];
    SCOPED_TRACE(a.name);
    CGXStyle other;
    a.set(other, 1);
    const std::string b = a.get(other);

    CGXStyle over;  // override takes the other value
    a.set(over, 0);
    const std::string av = a.get(over);
    // Guards the checks below: with equal texts, override and apply-new would look the same.
    ASSERT_NE(av, b);
    over.ChangeStyle(other, gxOverride);
    EXPECT_EQ(b, a.get(over));

    CGXStyle keep;  // apply-new keeps what is set
    a.set(keep, 0);
    keep.ChangeStyle(other, gxApplyNew);
    EXPECT_EQ(av, a.get(keep));

    CGXStyle fill;  // apply-new fills what is open
    // Setting the anchor first keeps the target from being empty; an empty target is covered in
    // MergeEdgeCases.
    anchor.set(fill, 0);
    fill.ChangeStyle(other, gxApplyNew);
    EXPECT_TRUE(fill.GetInclude(a.bit));
    EXPECT_EQ(b, a.get(fill));
    EXPECT_TRUE(fill.GetInclude(anchor.bit));

    CGXStyle copy;  // copy leaves exactly the other style
    anchor.set(copy, 0);
    a.set(copy, 0);
    copy.ChangeStyle(other, gxCopy);
    EXPECT_EQ(other.GetIncludeMask(), copy.GetIncludeMask());
    EXPECT_EQ(b, a.get(copy));

    CGXStyle excl;  // exclude removes the attribute, or its content for font and user attributes
    anchor.set(excl, 0);
    a.set(excl, 0);
    excl.ChangeStyle(other, gxExclude);
    EXPECT_TRUE(excl.GetInclude(anchor.bit));
    // Font and user attributes hold parts of their own. Exclude takes out the matching parts, here
    // the weight or the one user attribute, and leaves the attribute itself included.
    if (a.bit == gxFont || a.bit == gxUserAttributes) {
      EXPECT_TRUE(excl.GetInclude(a.bit));
      EXPECT_EQ("-", a.get(excl));
    } else {
      EXPECT_FALSE(excl.GetInclude(a.bit));
    }
  }
}

TEST(GridStyle, MergeEdgeCases) {
  CGXStyle wrapOff, wrapOn;
  wrapOff.SetWrapText(FALSE);
  wrapOn.SetWrapText(TRUE).SetReadOnly(TRUE);
  CGXStyle s(wrapOff);
  s.ChangeStyle(wrapOn, gxApplyNew);
  // A FALSE that was set counts as set, so apply-new keeps wrapping off and adds only the
  // read-only flag. Override then replaces it.
  EXPECT_FALSE(s.GetWrapText());
  EXPECT_TRUE(s.GetReadOnly());
  s.ChangeStyle(wrapOn, gxOverride);
  EXPECT_TRUE(s.GetWrapText());

  CGXStyle empty;
  empty.ChangeStyle(wrapOn, gxApplyNew);  // an empty style takes the other whole
  EXPECT_EQ(wrapOn.GetIncludeMask(), empty.GetIncludeMask());
  CGXStyle empty2;
  empty2.ChangeStyle(wrapOn, gxExclude);
  EXPECT_EQ(0u, empty2.GetIncludeMask());

  CGXStyle v;
  v.SetValue("abc").SetReadOnly(TRUE);
  CGXStyle ex;
  ex.SetValue("zzz");
  // Exclude goes by what the other style includes, not by equal contents: "zzz" removes "abc".
  v.ChangeStyle(ex, gxExclude);
  EXPECT_FALSE(v.GetIncludeValue());
  EXPECT_STREQ("", v.GetValue());

  CGXStyle b;
  b.SetBorders(gxBorderRight, CGXBorderPen(PS_SOLID, 1, 0));
  EXPECT_TRUE(b.GetIncludeBorders());
  // The right side was the only one included, so dropping it also clears the borders attribute as
  // a whole.
  b.SetIncludeBorders(gxBorderRight, FALSE);
  EXPECT_FALSE(b.GetIncludeBorders());
  b.SetBorders(gxBorderLeft, CGXBorderPen(PS_DOT, 1, 0));
  CGXStyle top;
  top.SetBorders(gxBorderTop, CGXBorderPen(PS_SOLID, 2, RGB(1, 1, 1)));
  b.ChangeStyle(top, gxApplyNew);  // borders merge side by side
  EXPECT_TRUE(b.IsBorderIncluded(gxBorderLeft));
  EXPECT_TRUE(b.IsBorderIncluded(gxBorderTop));
  EXPECT_FALSE(b.IsBorderIncluded(gxBorderBottom));
  EXPECT_THROW(b.SetBorders(4, CGXBorderPen()), CInvalidArgException*);  // no fifth side
}

TEST(GridStyle, ColoursAndSystemColours) {
  CGXStyle s;
  s.SetTextColor(0xF6000000);
  EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), s.GetTextColor());
  // The value getter keeps the system colour code in the high byte and puts the present RGB in the
  // lower 24 bits, whereas GetTextColor gives the plain RGB.
  EXPECT_EQ(0xF6000000u | ::GetSysColor(COLOR_WINDOWTEXT), s.GetTextColorValue());
  s.SetTextColor(0xF6123456);  // the low bits of a system colour are not kept
  EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), s.GetTextColor());
  s.SetTextColor(0x01000012);  // palette index keeps its kind
  EXPECT_EQ(0x01000012u, s.GetTextColor());
  s.SetTextColor(0xFF123456);  // not a system colour: kept as RGB, not read as an index
  EXPECT_EQ(0x00123456u, s.GetTextColor());
  CGXBrush brush(GX_BRUSH_SOLID, 0xF9000000, 0);
  // For a system colour the brush reports kind 3 and, as its value, the index of the colour.
  // GetColor is the call that turns the index into RGB.
  EXPECT_EQ(3u, brush.GetColorKind());
  EXPECT_EQ((DWORD)COLOR_WINDOW, brush.GetColorValue());
  EXPECT_EQ(::GetSysColor(COLOR_WINDOW), brush.GetColor());
  EXPECT_EQ(RGB(255, 255, 255), brush.GetBkColor());
  EXPECT_EQ(63, brush.GetPattern());
  GX_SYS_DATA* sys = GXGetSysData();
  EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), sys->GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(::GetSysColor(30), sys->GetSysColor(30));  // past the cache: the live colour
  EXPECT_THROW(sys->GetSysColor(-1), CInvalidArgException*);
}

// The drop-down arrows come in the button colours: black -> button text, dark grey ->
// shadow, light grey -> face, white -> highlight.
TEST(GridStyle, DropDownBitmapsTakeTheButtonColours) {
  GX_SYS_DATA* sys = GXGetSysData();
  // Refreshes the cached colours and the bitmaps drawn with them, so that they agree with the
  // system colours read next.
  sys->UpdateSysColors();
  const COLORREF text = ::GetSysColor(COLOR_BTNTEXT), face = ::GetSysColor(COLOR_BTNFACE),
                 shadow = ::GetSysColor(COLOR_BTNSHADOW), hilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  // Each picture is 7 by 4 pixels. The samples take both ends of the top row and the arrow's tip
  // at (3,3), plus points beside the arrow that must show the face colour. The disabled arrow has
  // shadow at its left end and highlight at its right end and tip.
  struct Case {
    CBitmap* bmp;
    int x, y;
    COLORREF want;
  } cases[] = {
      {&sys->m_bmpDropDown, 0, 0, text},   {&sys->m_bmpDropDown, 6, 0, text},
      {&sys->m_bmpDropDown, 3, 3, text},   {&sys->m_bmpDropDown, 0, 3, face},
      {&sys->m_bmpDropDown, 0, 1, face},   {&sys->m_bmpDropDownDisabled, 0, 0, shadow},
      {&sys->m_bmpDropDownDisabled, 6, 0, hilite}, {&sys->m_bmpDropDownDisabled, 3, 3, hilite},
      {&sys->m_bmpDropDownDisabled, 6, 3, face},
  };
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  for (const Case& c : cases) {
    ASSERT_TRUE(c.bmp->GetSafeHandle() != NULL);
    BITMAP bm;
    ASSERT_TRUE(c.bmp->GetObject(sizeof(bm), &bm));
    EXPECT_EQ(7, bm.bmWidth);
    EXPECT_EQ(4, bm.bmHeight);
    // GetPixel reads through a device context, and a bitmap can be selected into only one at a
    // time. The old bitmap therefore goes back in before the next case.
    CBitmap* pOld = dc.SelectObject(c.bmp);
    EXPECT_EQ(c.want, dc.GetPixel(c.x, c.y)) << c.x << "," << c.y;
    dc.SelectObject(pOld);
  }
}

// A dashed pen is turned into a patterned brush: PS_DASH gives pattern 33 and PS_DASHDOTDOT gives
// 40. The first row keeps the pen colour and takes the background colour of the brush passed in;
// the black-and-white row gives black on white whatever the pen colour.
TEST(GridStyle, DashedBorderBrushes) {
  CGXBrush bk(GX_BRUSH_HATCHED, RGB(1, 1, 1), 0);
  bk.SetBkColor(RGB(200, 200, 200));
  struct Case {
    UINT style;
    BOOL patternSet, blackWhite, ok;
    int pattern;
    COLORREF fg, bg;
  } cases[] = {
      {PS_DASH, TRUE, FALSE, TRUE, 33, RGB(9, 9, 9), RGB(200, 200, 200)},
      {PS_DASHDOTDOT, FALSE, TRUE, TRUE, 40, RGB(0, 0, 0), RGB(255, 255, 255)},
      {PS_SOLID, TRUE, FALSE, FALSE, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CGXBrush out;
    EXPECT_EQ(c.ok, CGXBorderPen(c.style, 1, RGB(9, 9, 9)).MakeBrush(out, bk, c.patternSet, c.blackWhite));
    // A solid pen yields no brush, so the output is not looked at.
    if (!c.ok) continue;
    EXPECT_EQ(c.pattern, out.GetPattern());
    EXPECT_EQ(c.fg, out.GetColor());
    EXPECT_EQ(c.bg, out.GetBkColor());
  }
  // An empty pen style succeeds too, but hands back the background brush unchanged.
  CGXBrush same;
  EXPECT_TRUE(CGXBorderPen(PS_NULL, 1, 0).MakeBrush(same, bk, TRUE, FALSE));
  EXPECT_TRUE(same == bk);
  CGXBrush pat;
  pat.SetPattern(41);  // past the pattern table: drawn hollow
  EXPECT_EQ((UINT)GX_BRUSH_HOLLOW, pat.GetLogBrush().lbStyle);
}

// Each value type must take its own overload: 4000000000 is beyond a signed 32-bit long, and 65535
// would turn into -1 as a signed 16-bit number. The type reported is numeric for numbers and
// string for text.
TEST(GridStyle, ValuesAndIncludeMasks) {
  struct Case {
    std::function<void(CGXStyle&)> set;
    const char* text;
    unsigned type;
  } cases[] = {
      {[](CGXStyle& s) { s.SetValue(-5L); }, "-5", GX_VT_NUMERIC},
      {[](CGXStyle& s) { s.SetValue(4000000000UL); }, "4000000000", GX_VT_NUMERIC},
      {[](CGXStyle& s) { s.SetValue((WORD)65535); }, "65535", GX_VT_NUMERIC},
      {[](CGXStyle& s) { s.SetValue(0.1); }, "0.1", GX_VT_NUMERIC},
      {[](CGXStyle& s) { s.SetValue("品目"); }, "品目", GX_VT_STRING},
  };
  for (const Case& c : cases) {
    CGXStyle s;
    c.set(s);
    EXPECT_STREQ(c.text, s.GetValue());
    EXPECT_EQ(c.type, s.GetValueType());
    EXPECT_TRUE(s.GetIncludeValue());
    // Clearing the include flag also empties the text, so an old value cannot be read afterwards.
    s.SetIncludeValue(FALSE);
    EXPECT_STREQ("", s.GetValue());
  }
  CGXStyle flood;
  flood.SetFloodCell(TRUE);
  // Flood cell is bit 22 of the stored mask, and loading that bit alone must include it again.
  EXPECT_EQ(1u << 22, flood.GetStoredIncludeMask());
  CGXStyle back;
  back.SetStoredIncludeMask(1u << 22);
  EXPECT_TRUE(back.GetIncludeFloodCell());
  // Bits without an attribute are dropped on loading: of 32 set bits the low 26 remain,
  // 0x03FFFFFF.
  back.SetStoredIncludeMask(0xFFFFFFFF);
  EXPECT_EQ(0x03FFFFFFu, back.GetIncludeMask());
  // An attribute that was never set still answers with a usable default.
  CGXStyle none;
  EXPECT_EQ((DWORD)DT_LEFT, none.GetHorizontalAlignment());
}

TEST(GridStyle, StandardAttributeSet) {
  CGXStyle s;
  s.SetDefault();
  EXPECT_EQ(13u, s.GetPlaces());
  EXPECT_EQ(52512, s.GetControl());
  // Default styles leave these three open, so 23 of the 26 bits are set.
  const DWORD notIncluded = (1u << gxBorders) | (1u << gxBaseStyle) | (1u << gxUserAttributes);
  EXPECT_EQ(0x03FFFFFFu & ~notIncluded, s.GetIncludeMask());
  EXPECT_EQ(::GetSysColor(COLOR_WINDOW), s.GetInterior().GetColor());
  EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), s.GetTextColor());
  EXPECT_TRUE(s.GetWrapText() && s.GetEnabled() && s.GetFloodCell() && s.GetFloatCell());
  EXPECT_FALSE(s.GetAllowEnter() || s.GetTriState() || s.GetAutoSize() || s.GetReadOnly());
  ASSERT_NE(nullptr, s.GetFontPtr());
  EXPECT_EQ(400, s.GetFontPtr()->GetWeight());
  CGXStyle copy(s);
  EXPECT_EQ(s.GetIncludeMask(), copy.GetIncludeMask());
  // The copy owns a font object of its own, so changing one style's font cannot reach the other.
  EXPECT_NE(s.GetFontPtr(), copy.GetFontPtr());  // deep copy
}

// Follows the chain by hand. The cell has maximum length 4 and base 0; A gives read-only TRUE; B
// gives wrapping, but its read-only FALSE comes too late, because what is already filled stays. B
// points back to 0, which ends the walk. The cell also keeps its own base id 0 instead of A's 1.
TEST(GridStyle, BaseStyleChainFillsOpenAttributesAndStopsAtACycle) {
  CGXStylesMap map;
  CGXStyle a, b;
  a.SetReadOnly(TRUE).SetBaseStyle(1);
  b.SetReadOnly(FALSE).SetWrapText(TRUE).SetBaseStyle(0);
  ASSERT_EQ(0, map.RegisterStyle("A", a));
  ASSERT_EQ(1, map.RegisterStyle("B", b));
  CGXStyle cell;
  cell.SetMaxLength(4).SetBaseStyle(0);
  cell.LoadBaseStyle(map);  // A then B then A again: stops
  EXPECT_TRUE(cell.GetReadOnly());
  EXPECT_TRUE(cell.GetWrapText());
  EXPECT_EQ(0, cell.GetBaseStyle());
  CGXStyle self;
  self.SetBaseStyle(7);
  self.LoadBaseStyle(map);  // unknown base: nothing merged
  // Only the base style bit is set, so the unknown id 7 stays in place and adds nothing.
  EXPECT_EQ(1u << gxBaseStyle, self.GetIncludeMask());
  EXPECT_THROW(self.SetBaseStyle(256), CInvalidArgException*);
}

TEST(GridStyle, ServicesNotBuiltAnswerClearly) {
  CGXStyle s, t;
  s.SetReadOnly(TRUE);
  // With the feature installed an empty style is a subset of any style, so FALSE here can only
  // come from its absence.
  EXPECT_FALSE(s.IsSubSet(t));  // no comparison feature installed
  // The failed call also records the name of the feature it lacked, which the next line reads.
  EXPECT_FALSE(s.ReadProfile("Grid", NULL));
  EXPECT_STREQ("grid profile", GXGetLastMissingFeature());
}

}  // namespace
