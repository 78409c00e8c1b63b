// ChartGraphTablesTests.cpp - the wizard's text tables: the line grammar as a table of cases,
// the tables the library ships (every graph type 0-50 naming a family table that exists and
// fits the type's drawing routine), missing tables, and layouts from a resource or a file.
#include <afxwin.h>

#include <cstdio>
#include <set>
#include <string>

#include "ChartTestSupport.h"
#include "SRGGraphTables.h"

namespace {

// Only the first entry is compared, besides the count; with a count of 0 the remaining fields are
// not looked at.
struct GraphTablesLineCase {
  const char* text;
  BOOL graphTypes;
  int count;
  int firstCode;
  const char* firstFamily;
  const char* firstText;
};

TEST(ChartGraphTables, LineGrammar) {
  // Codes are hexadecimal, so "10 Small" gives 0x10, and blanks at the end of a text are cut.
  // Lines that are blank, start with a slash or have no readable code give no entry. A plain table
  // accepts a code on its own, as "1f" shows. In a graph type table the second word is the family
  // and is required: "30000" alone is dropped, while "5 F" is kept with an empty text.
  const GraphTablesLineCase cases[] = {
      {"30000 FAMILY_VERTICAL Vertical bars\r\n", TRUE, 1, 0x30000, "FAMILY_VERTICAL", "Vertical bars"},
      {"  \r\n\r\n// comment\r\n/x\r\n10 Small  \t\r\n", FALSE, 1, 0x10, "", "Small"},
      {"1f\r\n2 Two", FALSE, 2, 0x1f, "", ""},
      {"zz not a code\r\n3 Three\r\n", FALSE, 1, 3, "", "Three"},
      {"30000\r\n40000 FAMILY_PIE Pie\r\n", TRUE, 1, 0x40000, "FAMILY_PIE", "Pie"},
      {"5 F", TRUE, 1, 5, "F", ""},
      {"", FALSE, 0, 0, "", ""},
      {"   \r\n\t", TRUE, 0, 0, "", ""},
  };
  for (const GraphTablesLineCase& c : cases) {
    SCOPED_TRACE(c.text);
    SRGTable table;
    SRGGraphTables::ParseTable(c.text, c.graphTypes, table);
    ASSERT_EQ(c.count, (int)table.size());
    if (c.count == 0) continue;
    EXPECT_EQ(c.firstCode, table[0].nCode);
    EXPECT_STREQ(c.firstFamily, table[0].strFamily);
    EXPECT_STREQ(c.firstText, table[0].strText);
  }
}

TEST(ChartGraphTables, FamilyWordLongerThanItsFieldRefusesTheLine) {
  // The two names sit on either side of the limit: one fills the field exactly, the other is a
  // single character too long.
  const std::string exact(SRGGraphTables::kMaxFamilyName, 'F');
  const std::string longer(SRGGraphTables::kMaxFamilyName + 1, 'F');
  SRGTable table;
  SRGGraphTables::ParseTable(("1 " + exact + " Fits\n2 " + longer + " Too long\n").c_str(), TRUE, table);
  // The second line must vanish as a whole. An entry with a shortened family name would later
  // point to a table that doesn't exist.
  ASSERT_EQ(1u, table.size());
  EXPECT_EQ(1, table[0].nCode);
  EXPECT_STREQ("Fits", table[0].strText);
}

TEST(ChartGraphTables, MissingTableGivesAnEmptyList) {
  // The table starts with three blank entries, so the check for an empty one shows that a failed
  // load also clears what the caller passed in.
  SRGTable table(3);
  EXPECT_FALSE(SRGGraphTables::LoadTable("NO_SUCH_TABLE", FALSE, table));
  EXPECT_TRUE(table.empty());
}

// The family tables a drawing routine can be framed by: frame kinds whose frame routine fits.
// Families 0 (nothing), 1 (automatic), 3 and 8 (no frame) suit every type.
std::set<int> GraphTablesFramesFor(const CString& family) {
  if (family == "FAMILY_PIE") return {0x09};
  if (family == "FAMILY_RADAR") return {0x0e};
  if (family == "FAMILY_POLAR") return {0x11};
  if (family == "FAMILY_XY") return {0x0f, 0x1a, 0x1b};
  if (family == "FAMILY_FLOATING") return {0x18, 0x19};
  if (family == "FAMILY_FLOOR") return {0x02, 0x04, 0x05, 0x06, 0x07};
  if (family == "FAMILY_LYING") return {0x04, 0x05, 0x06, 0x0a, 0x10, 0x16, 0x17};
  if (family == "FAMILY_VERTICAL") return {0x02, 0x07, 0x0b, 0x0c, 0x0d, 0x12, 0x13, 0x14, 0x15};
  // FAMILY_NONE and unknown names get an empty set, which leaves them just the four families that
  // suit every type.
  return {};
}

// The family each graph type's drawing routine belongs to, from the display's dispatch.
const char* GraphTablesFamilyOfType(int t) {
  switch (t) {
    case 0x00: case 0x05: case 0x08: case 0x16: return "FAMILY_NONE";
    case 0x04: case 0x0d: return "FAMILY_PIE";
    case 0x12: case 0x17: return "FAMILY_RADAR";
    case 0x1a: case 0x1b: return "FAMILY_POLAR";
    case 0x13: case 0x14: case 0x15: case 0x20: case 0x21: case 0x22:
    case 0x29: case 0x2a: case 0x2b: case 0x2c: case 0x2d: return "FAMILY_XY";
    case 0x1e: return "FAMILY_FLOATING";
    case 0x09: case 0x0a: case 0x11: return "FAMILY_FLOOR";
    case 0x02: case 0x0c: case 0x10: case 0x26: case 0x28: case 0x30: case 0x32: return "FAMILY_LYING";
    // Types not listed above count as vertical, among them 0x01 and 0x03. A new type with another
    // kind of frame needs its own case here, or the shipped table is checked against the wrong
    // family.
    default: return "FAMILY_VERTICAL";
  }
}

TEST(ChartGraphTables, ShippedGraphTypesNameFittingFamilyTables) {
  SRGTable types;
  ASSERT_TRUE(SRGGraphTables::LoadTable("GRAPH_TYPES", TRUE, types));
  // The loop below uses the type as an index into the table, so the number of lines has to be
  // right before any line is read.
  ASSERT_EQ((size_t)SRGGraphTables::kGraphTypeCount, types.size());
  for (int t = 0; t < SRGGraphTables::kGraphTypeCount; t++) {
    SCOPED_TRACE(t);
    // Line t must describe type t, with the type in the bits from 16 up: type 3 is stored as
    // 0x30000. This also rules out gaps, duplicates and lines out of order.
    EXPECT_EQ(t << 16, types[t].nCode);
    EXPECT_FALSE(types[t].strText.IsEmpty());
    EXPECT_STREQ(GraphTablesFamilyOfType(t), types[t].strFamily);
    // The lookup by code has to find the same family name as reading the entry directly.
    EXPECT_STREQ(types[t].strFamily, SRGGraphTables::FamilyTableOf(types, t << 16));
    SRGTable families;
    ASSERT_TRUE(SRGGraphTables::LoadTable(types[t].strFamily, FALSE, families));
    bool hasAutomatic = false;
    const std::set<int> fitting = GraphTablesFramesFor(types[t].strFamily);
    for (const SRGTableEntry& f : families) {
      // The family number sits in the top byte: 0x18000000 is family 0x18. Shifting it back and
      // comparing shows that no lower bit of the code is set.
      const int family = (f.nCode >> 24) & 0xFF;
      EXPECT_EQ(family << 24, f.nCode);
      EXPECT_LT(family, (int)SRGGraphTables::kGraphFamilyCount);
      if (family == 1) hasAutomatic = true;
      const bool everywhere = family == 0 || family == 1 || family == 3 || family == 8;
      EXPECT_TRUE(everywhere || fitting.count(family)) << "family " << family;
    }
    // Every type must offer the automatic family, even one whose set of fitting frames is empty.
    EXPECT_TRUE(hasAutomatic);
  }
}

struct GraphTablesShippedCase {
  const char* name;
  std::vector<int> codes;
};

// The codes are stored already shifted to their place in the style words, so they can be combined
// without another shift. KEYSTYLE 0x3000 is the value 3 in bits 12 to 15, and SHADOWSTYLE 0x20 is
// the value 2 in bits 4 to 7.
TEST(ChartGraphTables, ShippedSettingTablesCarryCodesInPlace) {
  const GraphTablesShippedCase cases[] = {
      {"MEASUREMENT", {0, 1, 2, 3}},
      {"BORDERSTYLE", {0, 1, 2, 3, 4, 5, 6, 7}},
      {"SHADOWSTYLE", {0, 0x10, 0x20, 0x30}},
      {"LEGENDSTYLE", {0, 1, 2, 3, 4}},
      {"KEYSTYLE", {0, 0x1000, 0x2000, 0x3000, 0x4000, 0x5000}},
  };
  for (const GraphTablesShippedCase& c : cases) {
    SCOPED_TRACE(c.name);
    SRGTable table;
    ASSERT_TRUE(SRGGraphTables::LoadTable(c.name, FALSE, table));
    std::vector<int> codes;
    for (const SRGTableEntry& e : table) {
      codes.push_back(e.nCode);
      EXPECT_FALSE(e.strText.IsEmpty());
    }
    // Comparing whole lists checks the order too, and finds missing or extra lines.
    EXPECT_EQ(c.codes, codes);
  }
}

TEST(ChartGraphTables, ShadowShownAndAppliedAlike) {
  // What the shadow combo selects from a frame word must be what applying it stores.
  SRGTable table;
  ASSERT_TRUE(SRGGraphTables::LoadTable("SHADOWSTYLE", FALSE, table));
  for (const SRGTableEntry& e : table) {
    // The shadow bits are surrounded by set bits, 0x100 above and 0x7 below, so a mask that is too
    // wide shows up. Code 0x20 gives the word 0x127, from which 0x20 must come back.
    const int frameWord = 0x100 | SRGGraphTables::ShadowBitsFromCode(e.nCode) | 0x7;
    EXPECT_EQ(e.nCode, SRGGraphTables::ShadowCodeFromFrameWord(frameWord));
  }
  // Each pair is an input and its expected bits. The counts 1 to 3 are moved up into bits 4 to 7,
  // a value already standing there is kept, and bits outside are dropped: 0x1F0 becomes 0xF0.
  const int counted[][2] = {{1, 0x10}, {2, 0x20}, {3, 0x30}, {0, 0}, {0x40, 0x40}, {0x1F0, 0xF0}};
  for (const auto& c : counted) EXPECT_EQ(c[1], SRGGraphTables::ShadowBitsFromCode(c[0]));
}

TEST(ChartGraphTables, ShippedLayoutsAreWholeAndKnown) {
  std::vector<SRGLayout> layouts;
  SRGGraphTables::LoadLayouts("LAYOUT", layouts);
  // LoadLayouts isn't asked for a result here, so the count is what shows that the resource was
  // found; with an empty list the loop would check nothing.
  ASSERT_GE(layouts.size(), 8u);
  for (const SRGLayout& layout : layouts) {
    ASSERT_FALSE(layout.empty());
    EXPECT_STREQ("Background", layout[0].strName);
    for (const SRGLayoutEntry& e : layout) {
      const CString n = e.strName;
      EXPECT_TRUE(n == "Background" || n == "Title" || n == "Display" || n == "Legend") << (LPCSTR)n;
      // Unit 3 goes together with the range below, in which the edges lie between 0 and 100.
      EXPECT_EQ(3, e.nUnit);
      EXPECT_TRUE(e.nLeft < e.nRight && e.nTop < e.nBottom && e.nLeft >= 0 && e.nBottom <= 100);
    }
  }
}

TEST(ChartGraphTables, LayoutsFromAFileAndItsErrors) {
  char szDir[MAX_PATH];
  ::GetTempPathA(MAX_PATH, szDir);
  const std::string path = std::string(szDir) + "qv-chart-layouts.txt";
  // Binary mode keeps the line ends as written; text mode would turn each "\r\n" into "\r\r\n".
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_TRUE(f != NULL);
  // An entry is a name and eight numbers: unit, border, shadow, interior, left, top, right,
  // bottom. "Title 1 2 3 5 10 20 30 40" therefore has interior 5 and bottom 40. Each line is one
  // layout and may hold several entries.
  fputs("// two layouts\r\nTitle 1 2 3 5 10 20 30 40 Display 0 0 0 1 1 2 3 4\r\n\r\n"
        "Legend 3 7 1 0 5 6 7 8 Broken 1 2\r\nnothing here\r\n", f);
  fclose(f);
  std::vector<SRGLayout> layouts;
  SRGGraphTables::LoadLayouts(path.c_str(), layouts);
  // The comment, the blank line and "nothing here" yield no layout, not even an empty one.
  ASSERT_EQ(2u, layouts.size());
  ASSERT_EQ(2u, layouts[0].size());
  EXPECT_STREQ("Title", layouts[0][0].strName);
  EXPECT_EQ(5, layouts[0][0].nInterior);
  EXPECT_EQ(40, layouts[0][0].nBottom);
  EXPECT_STREQ("Display", layouts[0][1].strName);
  ASSERT_EQ(1u, layouts[1].size());  // the broken entry ends its line
  EXPECT_EQ(7, layouts[1][0].nBorder);
  ::DeleteFileA(path.c_str());

  bool thrown = false;
  try {
    // A file that can't be opened is reported by an exception and not by an empty list. MFC throws
    // it as a pointer, so the handler has to release it with Delete.
    SRGGraphTables::LoadLayouts((path + ".missing").c_str(), layouts);
  } catch (CFileException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
}

TEST(ChartGraphTables, ComboGetsTextsWithCodes) {
  HWND hCombo = ::CreateWindowExA(0, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_POPUP, 0, 0, 100, 200,
                                  NULL, NULL, NULL, NULL);
  ASSERT_TRUE(hCombo != NULL);
  SRGTable table;
  ASSERT_TRUE(SRGGraphTables::LoadTable("KEYSTYLE", FALSE, table));
  EXPECT_EQ((int)table.size(), SRGGraphTables::FillComboBox(hCombo, table));
  ASSERT_EQ((LRESULT)table.size(), ::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
  // The combo box is created without CBS_SORT, so item i is table entry i. The item data carries
  // the code, from which a selection can be turned back into a setting.
  for (size_t i = 0; i < table.size(); i++) {
    EXPECT_EQ((LRESULT)table[i].nCode, ::SendMessageA(hCombo, CB_GETITEMDATA, i, 0));
  }
  ::DestroyWindow(hCombo);
}

}  // namespace

#include "SRGPropertyCodes.h"

namespace {

TEST(ChartPropertyCodes, UnknownCodesShowAndStoreZero) {
  // Each row gives a stored code and what the three properties make of it. They accept different
  // sets: 3 is a decoration and a fill but no line, 8 only a fill, 10 and 11 only decorations. A
  // code outside a property's set, including -1 and 255, becomes 0.
  struct Case {
    int stored;
    int decoration;
    int fill;
    int line;
  } cases[] = {
      {0, 0, 0, 0},   {1, 1, 1, 1},   {3, 3, 3, 0},   {4, 4, 4, 4},     {5, 5, 5, 0},
      {7, 0, 0, 0},   {8, 0, 8, 0},   {9, 0, 0, 0},   {10, 10, 0, 0},   {11, 11, 0, 0},
      {12, 0, 0, 0},  {255, 0, 0, 0}, {-1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(c.decoration, SRGPropertyCodes::DecorationCode(c.stored));
    EXPECT_EQ(c.fill, SRGPropertyCodes::FillCode(c.stored));
    EXPECT_EQ(c.line, SRGPropertyCodes::LineCode(c.stored));
    // Shown once, stored back, shown again: the same.
    EXPECT_EQ(SRGPropertyCodes::DecorationCode(c.decoration), c.decoration);
  }
}

}  // namespace
