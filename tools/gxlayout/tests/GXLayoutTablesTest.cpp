// The program's stored layouts: each table gives a layout that reads to its last byte, writes
// back the same bytes and holds what the forms rely on; the main program carries them as
// GXLAYOUT resources.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "GXData.h"
#include "GXDocSerialize.h"
#include "GXGridParam.h"
#include "GXLayoutGen.h"
#include "GXStylesMap.h"

namespace {

// Checks every stored grid layout by taking it through the full cycle: RoundTrip builds a grid
// from its table, writes it to bytes, reads those into a second grid and writes that one again.
// The tests then inspect the second grid, so a value they find has survived serialization and not
// just construction. SetUp switches document serialization on before each test. The last test
// instead reads the bytes stored as resources in the main program.
class GridLayouts : public ::testing::Test {
protected:
  void SetUp() override { GXEnableDocSerialize(); }
  static const GXLayoutDef& Table(const char* name) {
    for (const GXLayoutDef& d : GXLayoutTables())
      if (strcmp(d.pszName, name) == 0) return d;
    // A reference has no null to stand for an unknown name, so the lookup throws and the test
    // using it fails.
    throw std::runtime_error(name);
  }
  static std::unique_ptr<CGXGridParam> RoundTrip(const char* name) {
    std::unique_ptr<CGXGridParam> p(GXBuildLayout(Table(name)));
    std::vector<BYTE> once = GXWriteGridLayout(*p);
    size_t used = 0;
    std::unique_ptr<CGXGridParam> q(GXReadGridLayout(once.data(), once.size(), &used));
    EXPECT_TRUE(q) << name;
    if (!q) return q;
    // Reading must consume the whole buffer; leftover bytes would mean that writer and reader
    // disagree on the format.
    EXPECT_EQ(once.size(), used) << name;
    EXPECT_EQ(once, GXWriteGridLayout(*q)) << name;
    return q;
  }
  // Starts from the default width, which stays in force when the column has no width of its own in
  // the map.
  static LONG Width(const CGXGridParam& p, DWORD c) {
    LONG l = p.m_nDefaultWidth;
    p.m_ColWidths.Lookup(c, l);
    return l;
  }
  // Composed value of the cell in row 0. It is empty both when the cell has no style and when its
  // text is empty, so IsEmpty() cannot tell the two apart.
  static CString Header(CGXGridParam& p, DWORD c) {
    CGXStyle s;
    return p.GetData()->GetStyleRowCol(0, c, s, gxCopy, gxCellStyles) ? s.GetValue() : CString();
  }
};

TEST_F(GridLayouts, CalendarLayouts) {
  std::unique_ptr<CGXGridParam> one = RoundTrip("CALLAYOUT1");
  ASSERT_TRUE(one);
  EXPECT_EQ(2u, one->GetData()->GetRowCount());
  EXPECT_EQ(48u, one->GetData()->GetColCount());
  EXPECT_EQ(1u, one->m_nFrozenRows);
  EXPECT_EQ(1u, one->m_nHeaderRows);

  std::unique_ptr<CGXGridParam> two = RoundTrip("CALLAYOUT2");
  ASSERT_TRUE(two);
  EXPECT_EQ(14u, two->GetData()->GetColCount());

  std::unique_ptr<CGXGridParam> three = RoundTrip("CALLAYOUT3");
  ASSERT_TRUE(three);
  EXPECT_EQ(6u, three->GetData()->GetRowCount());
  EXPECT_EQ(7u, three->GetData()->GetColCount());
  EXPECT_EQ(0, Width(*three, 0));
  EXPECT_STREQ("日", Header(*three, 1));
  EXPECT_STREQ("土", Header(*three, 7));
}

TEST_F(GridLayouts, CompositionLayoutNamesItsColumns) {
  std::unique_ptr<CGXGridParam> p = RoundTrip("FRM011_GRID_LAYOUT");
  ASSERT_TRUE(p);
  EXPECT_EQ(12u, p->GetData()->GetColCount());
  EXPECT_STREQ("種別", Header(*p, 1));
  EXPECT_STREQ("品目コード（品目名）", Header(*p, 2));
  EXPECT_STREQ("段取重なり", Header(*p, 11));
  EXPECT_TRUE(Header(*p, 12).IsEmpty());
  EXPECT_LT(Width(*p, 12), 1000);
  // The neutral parts: standard styles, the registered user attributes, default switches.
  CGXStylesMap* map = p->GetStylesMap();
  ASSERT_TRUE(map != NULL);
  EXPECT_EQ(1, map->GetBaseStyleIdFromName("Column Header"));
  for (WORD id : {51011, 51012, 51013, 51022, 51023, 51035, 51036, 51037, 51038, 51039})
    EXPECT_TRUE(map->GetUserAttributeInfo(id) != NULL) << id;
  EXPECT_EQ(512u, p->m_nMaxUndoOp);
  EXPECT_TRUE(p->GetProperties() != NULL);
}

TEST_F(GridLayouts, EveryFormAndListLayout) {
  struct Case {
    const char* name;
    DWORD nCols;
    // NULL skips the header check, while "" demands that column 1 has an empty header.
    const char* firstHeader;
  } cases[] = {
      {"LQITEMF", 41, "品目ｺｰﾄﾞ"}, {"LQORDERF", 33, NULL}, {"LQLOTSTARTCONSTRAIN", 9, NULL},
      {"LQSHIFTSF", 8, NULL},     {"LQLOTDATAV", 13, ""},  {"LQPLANDATAV", 30, ""},
      {"LQPROCESSAMOUNTV", 13, ""},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CGXGridParam> p = RoundTrip(c.name);
    ASSERT_TRUE(p) << c.name;
    EXPECT_EQ(c.nCols, p->GetData()->GetColCount()) << c.name;
    if (c.firstHeader != NULL) {
      EXPECT_STREQ(c.firstHeader, Header(*p, 1)) << c.name;
    }
  }
  // 4 grids of the calendar and composition pages, 22 forms, 9 lists; names unique.
  std::set<std::string> names;
  // The set shows up duplicate names: a repeated one would leave 34 names for 35 tables. RoundTrip
  // looks up by name, so it would also test just the first of the two.
  for (const GXLayoutDef& d : GXLayoutTables()) {
    names.insert(d.pszName);
    EXPECT_TRUE(RoundTrip(d.pszName)) << d.pszName;
  }
  EXPECT_EQ(35u, names.size());
  EXPECT_EQ(35u, GXLayoutTables().size());
}

TEST_F(GridLayouts, MainProgramCarriesEveryLayout) {
  // Loaded as a data file, the program is mapped for its resources without its code being run.
  HMODULE h = ::LoadLibraryExA("Quorvane7.exe", NULL, LOAD_LIBRARY_AS_DATAFILE);
  if (h == NULL) GTEST_SKIP() << "Quorvane7.exe is not built beside the tests";
  for (const GXLayoutDef& d : GXLayoutTables()) {
    HRSRC r = ::FindResourceA(h, d.pszName, "GXLAYOUT");
    ASSERT_TRUE(r != NULL) << d.pszName;
    const BYTE* bytes = static_cast<const BYTE*>(::LockResource(::LoadResource(h, r)));
    size_t used = 0;
    std::unique_ptr<CGXGridParam> p(GXReadGridLayout(bytes, ::SizeofResource(h, r), &used));
    EXPECT_TRUE(p) << d.pszName;
    // The resource must hold the layout and nothing after it, the same rule RoundTrip applies to
    // freshly written bytes.
    EXPECT_EQ((size_t)::SizeofResource(h, r), used) << d.pszName;
  }
  ::FreeLibrary(h);
}

}  // namespace
