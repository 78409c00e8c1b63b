// The profile form of styles maps, styles and properties, from stored INI and registry
// fixtures and round trips through both.
#include "GXGridTestSupport.h"

#include <fstream>
#include <sstream>
#include <string>

#include "GXProfile.h"
#include "GXRes.h"

namespace {

// Binary mode keeps the CR LF pairs of the file as they are. A file that does not open gives an
// empty string, so the failure shows only in the checks that follow.
std::string Fixture(const char* name) {
  std::ifstream f(std::string(QV_GRID_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Enters a registry export of string values into the registry (the keys and "name"="text"
// lines the fixture uses).
void ImportReg(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  // The key of the latest bracketed line. Value lines go into it, those before the first key are
  // skipped, and it is closed when the next key line or the end of the text comes.
  HKEY hKey = NULL;
  // Expects i on the opening quote and leaves it just behind the closing one. A backslash makes
  // the next character literal, so a doubled backslash in the export becomes a single one.
  auto unquote = [](const std::string& s, size_t& i) {
    std::string out;
    for (++i; i < s.size() && s[i] != '"'; ++i) {
      if (s[i] == '\\' && i + 1 < s.size()) ++i;
      out += s[i];
    }
    ++i;
    return out;
  };
  while (std::getline(in, line)) {
    // The text was read in binary, so a line may still end in CR. Left there, it would be what the
    // substr below cuts off, and the closing bracket would stay in the key path.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 2 && line[0] == '[') {
      if (hKey != NULL) ::RegCloseKey(hKey);
      std::string path = line.substr(1, line.size() - 2);
      path = path.substr(path.find('\\') + 1);  // below HKEY_CURRENT_USER
      ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL);
    } else if (!line.empty() && line[0] == '"' && hKey != NULL) {
      size_t i = 0;
      // For "a"="b" this call moves i from 0 to 3, the equals sign, and the step after it puts i
      // on 4, the quote the second call expects.
      std::string name = unquote(line, i);
      ++i;  // '='
      std::string value = unquote(line, i);
      ::RegSetValueExA(hKey, name.c_str(), 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)value.size() + 1);
    }
  }
  if (hKey != NULL) ::RegCloseKey(hKey);
}

// The registry key of this process (ctest runs test cases of this program side by side).
CString KeyName() {
  CString s;
  s.Format("QvGridTests%lu", (unsigned long)::GetCurrentProcessId());
  return s;
}
CString RegRoot() { return "Software\\" + KeyName(); }

class GridProfileTest : public GridCoreTest {
protected:
  // Process ids are reused, so a tree left by an aborted run is deleted before the test as well as
  // after it.
  void SetUp() override {
    GridCoreTest::SetUp();
    ::RegDeleteTreeA(HKEY_CURRENT_USER, RegRoot());
  }
  void TearDown() override {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, RegRoot());
    UseEmptyProfile();
    GridCoreTest::TearDown();
  }
  void UseIniFixture() {
    CString path = CTestProfile::EmptyIni("qvgrid_profile.ini");
    std::string text = Fixture("profile.ini");
    // The round trip writes to the profile, so the test works on a copy and the fixture stays as
    // it is. The temporary stream closes at the end of the statement, so the text is written out
    // before the profile is used.
    std::ofstream((LPCSTR)path, std::ios::binary) << text;
    CTestProfile::UseIni(path);
  }
  void UseRegFixture() {
    std::string text = Fixture("profile.reg");
    // The 13 characters are the name with both its backslashes. The new name has the process id
    // before the closing backslash, so it no longer matches and the loop ends.
    for (size_t at; (at = text.find("\\QvGridTests\\")) != std::string::npos;)
      text.replace(at, 13, "\\" + std::string((LPCSTR)KeyName()) + "\\");
    ImportReg(text);
    CTestProfile::UseRegistry(KeyName());
  }
  const CGXStyle* Style(const CGXStylesMap& map, LPCSTR pszName) {
    CGXStyle* p = NULL;
    map.LookupStyle(map.GetBaseStyleIdFromName(pszName), p);
    return p;
  }
  // What both fixtures hold.
  void CheckFixtureMap(const CGXStylesMap& map) {
    const CGXStyle* pBordered = Style(map, "Bordered");
    ASSERT_NE(nullptr, pBordered);
    EXPECT_TRUE(pBordered->IsBorderIncluded(gxBorderLeft));  // stored under "Top"
    EXPECT_FALSE(pBordered->IsBorderIncluded(gxBorderTop));
    // The stored text is "2 1 255 0 0 0": pen style 2, width 1, then red, green and blue.
    EXPECT_EQ(2u, pBordered->GetBorders(gxBorderLeft).GetStyle());
    EXPECT_EQ(RGB(255, 0, 0), pBordered->GetBorders(gxBorderLeft).GetColor());
    EXPECT_FALSE(pBordered->GetIncludeBaseStyle());  // "Misspelt" is no style of the map
    const CGXStyle* pChoices = Style(map, "Choices");
    ASSERT_NE(nullptr, pChoices);
    EXPECT_STREQ("one\r\ntwo\\three\r\nfour", pChoices->GetChoiceList());
    const CGXStyle* pColored = Style(map, "Colored");
    ASSERT_NE(nullptr, pColored);
    EXPECT_FALSE(pColored->GetIncludeTextColor());  // two numbers are not a colour
    EXPECT_STREQ("abc", pColored->GetValue());
    EXPECT_EQ(map.GetBaseStyleIdFromName("Choices"), pColored->GetBaseStyle());
    CGXStyle* pStandard = NULL;
    ASSERT_TRUE(map.LookupStyle(map.m_wStyleStandard, pStandard));
    EXPECT_TRUE(pStandard->GetIncludeFont());
    EXPECT_EQ(10, (int)pStandard->GetFontPtr()->GetSize());
    EXPECT_TRUE(pStandard->GetIncludeInterior());  // completed with the default attributes
  }
  void CheckFixtureProperties(const CGXProperties& prop, const CGXProperties& defaults) {
    EXPECT_EQ(5, prop.m_nTopMargin);
    EXPECT_EQ(7, prop.m_nLeftMargin);
    // Bottom and right margins must equal those of a freshly constructed object: reading the
    // others leaves them alone.
    EXPECT_EQ(defaults.m_nBottomMargin, prop.m_nBottomMargin);
    EXPECT_EQ(defaults.m_nRightMargin, prop.m_nRightMargin);
    // A COLORREF keeps red in its low byte, so 255 is pure red.
    EXPECT_EQ(255u, prop.m_colors[gxGridLinesColor]);
    EXPECT_FALSE(prop.m_bDisplayVertLines);
  }
  void ReadAndCheck() {
    CGXStylesMap map;
    map.CreateStandardStyles();
    ASSERT_TRUE(map.ReadProfile());
    CheckFixtureMap(map);
    CGXProperties prop, defaults;
    ASSERT_TRUE(prop.ReadProfile());
    CheckFixtureProperties(prop, defaults);
    // Written and read again, the same settings come back.
    map.WriteProfile();
    prop.WriteProfile();
    // The second read goes into new objects, so what it finds can come only from the profile and
    // not from values still in memory.
    CGXStylesMap again;
    again.CreateStandardStyles();
    ASSERT_TRUE(again.ReadProfile());
    CheckFixtureMap(again);
    CGXProperties prop2;
    ASSERT_TRUE(prop2.ReadProfile());
    CheckFixtureProperties(prop2, defaults);
  }
};

TEST_F(GridProfileTest, IniFixtureReadsAndRoundTrips) {
  UseIniFixture();
  ReadAndCheck();
  // The stored text itself: left border under "Top", escapes on one line.
  CWinApp* pApp = AfxGetApp();
  EXPECT_STREQ("2 1 255 0 0 0", pApp->GetProfileString("Styles.Bordered", "Top"));
  // A real line break would end the INI entry, so each CR LF is stored as a backslash and an n,
  // and a backslash of the text is doubled to tell the two apart.
  EXPECT_STREQ("one\\ntwo\\\\three\\nfour", pApp->GetProfileString("Styles.Choices", "ChoicesList"));
  EXPECT_STREQ("1", pApp->GetProfileString("Styles", "#52768"));
}

TEST_F(GridProfileTest, RegistryFixtureReadsAndRoundTrips) {
  UseRegFixture();
  ReadAndCheck();
  // Registry sections nest as subkeys and are joined with a backslash, where the INI form joins
  // the same two names with a dot.
  EXPECT_STREQ("2 1 255 0 0 0", AfxGetApp()->GetProfileString("Styles\\Bordered", "Top"));
}

TEST_F(GridProfileTest, InitialUpdateTakesTheStoredSettings) {
  UseIniFixture();
  CTestGrid grid;
  // The test never calls ReadProfile itself: the initial update has to do it, for the properties
  // and the styles map alike. The profile must therefore be in place before this call.
  grid.OnGridInitialUpdate();
  EXPECT_FALSE(grid.GetParam()->GetProperties()->m_bDisplayVertLines);
  EXPECT_EQ(5, grid.GetParam()->GetProperties()->m_nTopMargin);
  EXPECT_EQ(10, (int)grid.GetStandardStyle().GetFontPtr()->GetSize());
  CGXStyle* p = NULL;
  CGXStylesMap* map = grid.GetParam()->GetStylesMap();
  EXPECT_TRUE(map->LookupStyle(map->GetBaseStyleIdFromName("Bordered"), p));
}

TEST_F(GridProfileTest, MissingSectionsReadNothing) {
  CGXStylesMap map;
  map.CreateStandardStyles();
  // No fixture is installed here. Finding nothing has to be reported as FALSE, even though the map
  // already holds its standard styles.
  EXPECT_FALSE(map.ReadProfile());
  CGXProperties prop;
  EXPECT_FALSE(prop.ReadProfile());
}

TEST_F(GridProfileTest, StyleWrittenAndReadBack) {
  UseIniFixture();
  CGXStylesMap map;
  map.CreateStandardStyles();
  CGXStyle s;
  s.SetHorizontalAlignment(DT_CENTER).SetReadOnly(TRUE).SetControl(52513).SetMaxLength(12).SetValue("v");
  s.SetTextColor(RGB(1, 2, 3)).SetFormat(5).SetPlaces(2).SetMergeCell(3).SetDraw3dFrame(2);
  s.SetBaseStyle(map.m_wStyleColHeader);
  s.SetBorders(gxBorderBottom, CGXBorderPen(PS_SOLID, 1, RGB(0, 0, 255)));
  s.SetWrapText(TRUE);
  // The base style id set above belongs to this map, so writing and reading get the same one. The
  // style lands in a section "One" of its own, not below "Styles".
  s.WriteProfile("One", &map);
  CGXStyle back;
  ASSERT_TRUE(back.ReadProfile("One", &map));
  EXPECT_EQ(DT_CENTER, back.GetHorizontalAlignment());
  EXPECT_TRUE(back.GetReadOnly());
  EXPECT_EQ(52513, back.GetControl());
  EXPECT_EQ(12, back.GetMaxLength());
  EXPECT_STREQ("v", back.GetValue());
  EXPECT_EQ(RGB(1, 2, 3), back.GetTextColor());
  EXPECT_EQ(5u, back.GetFormat());
  EXPECT_EQ(2u, back.GetPlaces());
  EXPECT_EQ(3, back.GetMergeCell());
  EXPECT_EQ(2, back.GetDraw3dFrame());
  EXPECT_EQ(map.m_wStyleColHeader, back.GetBaseStyle());
  EXPECT_TRUE(back.IsBorderIncluded(gxBorderBottom));
  // An attribute that was not set before writing must not come back as included.
  EXPECT_FALSE(back.IsBorderIncluded(gxBorderLeft));
  EXPECT_STREQ("0 1 0 0 255 0", AfxGetApp()->GetProfileString("One", "Right"));  // bottom under "Right"
  EXPECT_TRUE(back.GetWrapText());
}

TEST_F(GridProfileTest, EscapesTable) {
  // Besides the two known escapes, the table holds the inputs that must survive unchanged: an
  // unknown escape, a single backslash at the end with nothing behind it, and empty text.
  struct {
    const char* stored;
    const char* read;
  } cases[] = {{"a\\nb", "a\r\nb"}, {"a\\\\b", "a\\b"}, {"a\\xb", "a\\xb"}, {"end\\", "end\\"}, {"", ""}};
  for (auto& c : cases) EXPECT_STREQ(c.read, GXProfileUnescapeChoiceList(c.stored)) << c.stored;
  EXPECT_STREQ("a\\nb", GXProfileEscapeChoiceList("a\r\nb"));
  EXPECT_STREQ("a\\nb", GXProfileEscapeChoiceList("a\nb"));  // a lone line feed reads back as CR LF
  EXPECT_STREQ("c\\\\d", GXProfileEscapeChoiceList("c\\d"));
}

}  // namespace
