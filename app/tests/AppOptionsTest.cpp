// The start-up options: command-line tokens, languages, data-language codes and the names
// formed from the logon.
#include <gtest/gtest.h>

#include <string>

#include "QVAppOptions.h"

namespace {

// Runs one command line through QVParseCommandLine on a fresh CQAppOptions, so an option that no
// token touches keeps its constructed default and no case can influence the next. The command-line
// tests read the resulting fields; the language tests call their lookup functions directly and
// work through tables of inputs with the expected answers.
CQAppOptions Parse(const char* psz) {
  CQAppOptions o;
  QVParseCommandLine(psz, o);
  return o;
}

}  // namespace

TEST(CommandLine, TokensSetTheirOptions) {
  {
    // The first token is recognised without a leading separator, and its value runs on to the next
    // separator or the end, here losing only the trailing blank.
    CQAppOptions o = Parse("DDSN1 Uuser ");  // "D", then "Uuser " with its blank
    EXPECT_EQ(CString("DSN1 Uuser"), o.strDataSource) << "a blank does not separate tokens";
  }
  {
    CQAppOptions o = Parse("/DDSN1/Uuser ");
    EXPECT_EQ(CString("DSN1"), o.strDataSource);
    EXPECT_EQ(CString("user"), o.strUser);
    EXPECT_EQ(CString(""), o.strPassword);
    EXPECT_EQ(1, o.bCommandLineLogon);
  }
  {
    // A dash opens a token like a slash, and a comma ends the value before it. The one token EX2
    // sets both extension flags.
    CQAppOptions o = Parse("-DDSN1,EX2");
    EXPECT_EQ(CString("DSN1"), o.strDataSource);
    EXPECT_EQ(1, o.bExtCommand);
    EXPECT_EQ(1, o.bExtContext);
  }
  // The numbers stand in the order of the checks below. The line of bare separators shows the
  // defaults: restore is 1 and the rest 0, so "/R" is the token that clears restore, while "/RR"
  // leaves it set.
  struct Case {
    const char* line;
    int reset, restore, toggle, check, k1, k2;
  } cases[] = {
      {"/Sr5", 1, 1, 0, 0, 0, 0},     {"/Sr2", 2, 1, 0, 0, 0, 0},   {"/sr", 1, 1, 0, 0, 0, 0},
      {"/R/M", 0, 0, 1, 0, 0, 0},     {"/RR", 0, 1, 0, 0, 0, 0},    {"/A/K1/K2", 0, 1, 0, 1, 1, 1},
      {"//,,--", 0, 1, 0, 0, 0, 0},   {"/Axyz", 0, 1, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    CQAppOptions o = Parse(c.line);
    EXPECT_EQ(c.reset, o.nMapFileReset) << c.line;
    EXPECT_EQ(c.restore, o.bRestoreLayout) << c.line;
    EXPECT_EQ(c.toggle, o.bListEditToggle) << c.line;
    EXPECT_EQ(c.check, o.bCheckStartState) << c.line;
    EXPECT_EQ(c.k1, o.bLogonExtraField) << c.line;
    EXPECT_EQ(c.k2, o.bProgressOption) << c.line;
    EXPECT_EQ(0, o.bCommandLineLogon) << c.line;
  }
}

// User and password without a D token do not count as a command-line logon. Blanks around a value
// are dropped, but a semicolon inside the password stays.
TEST(CommandLine, OnlyDDecidesTheLogonAndValuesKeepTheirText) {
  CQAppOptions o = Parse("/U admin /Ppw;x/Oapp/LE2");
  EXPECT_EQ(0, o.bCommandLineLogon);
  EXPECT_EQ(CString("admin"), o.strUser);
  EXPECT_EQ(CString("pw;x"), o.strPassword);
  EXPECT_EQ(CString("app"), o.strOwner);
  EXPECT_EQ(CString("E2"), o.strDataLangCode);
  CQAppOptions cu = Parse("/CU XYZ ");
  EXPECT_EQ(1, cu.bUiLangGiven);
  EXPECT_EQ(CString("XYZ"), cu.strUiLangCode);
}

TEST(CommandLine, ALongLineIsCutInsideItsBuffer) {
  std::string line = "/DDSN1/U" + std::string(300, 'u');
  CQAppOptions o = Parse(line.c_str());
  EXPECT_EQ(CString("DSN1"), o.strDataSource);
  // The line's buffer keeps one place for the terminator, and "/DDSN1/U" uses 8 characters; the
  // user name gets what remains.
  EXPECT_EQ(QV_CMDLINE_MAX - 1 - 8, o.strUser.GetLength());
  // A double-byte character across the cut is left out whole.
  std::string dbcs = "/U" + std::string(252, 'x') + "\x88\x9f" + "tail";
  // The double-byte character takes bytes 255 and 256 of the line, after "/U" and 252 letters.
  // Keeping its first byte alone would give a length of 253.
  CQAppOptions d = Parse(dbcs.c_str());
  EXPECT_EQ(252, d.strUser.GetLength());
}

// Codes match in their exact case: "jpn" falls back to English just as an unknown or empty code
// does.
TEST(Languages, UserInterfaceLanguageByCodeAndCountry) {
  struct Case {
    const char* code;
    int lang;
    const char* locale;
    const char* library;
  } cases[] = {{"JPN", 1, "jpn_jpn.932", ""},
               {"CHS", 2, "chs_chn.936", "Quorvane6Chs.dll"},
               {"CHT", 4, "cht_twn.950", "Quorvane6Cht.dll"},
               {"XYZ", 3, "english_us", "Quorvane6Eng.dll"},
               {"jpn", 3, "english_us", "Quorvane6Eng.dll"},
               {"", 3, "english_us", "Quorvane6Eng.dll"}};
  for (const Case& c : cases) {
    CQUiLanguage l = QVUiLanguageFromCode(c.code);
    EXPECT_EQ(c.lang, l.nLanguage) << c.code;
    EXPECT_STREQ(c.locale, l.pszLocale) << c.code;
    EXPECT_STREQ(c.library, l.pszLibrary) << c.code;
    EXPECT_STREQ(c.library, QVUiLanguageLibrary(c.lang)) << c.code;
  }
  EXPECT_EQ(1, QVUiLanguageFromCountry("Japan"));
  EXPECT_EQ(2, QVUiLanguageFromCountry("People's Republic of China"));
  EXPECT_EQ(4, QVUiLanguageFromCountry("Taiwan"));
  EXPECT_EQ(3, QVUiLanguageFromCountry("Germany"));
}

// An unrecognised code falls back by interface language: an empty one gives 0 under language 1 but
// 2 under language 3. A recognised one wins over that, as "J" gives 0 under language 3.
TEST(Languages, DataLanguageCodes) {
  struct Case {
    int ui;
    const char* code;
    int mode;
  } cases[] = {{1, "E2", 2}, {1, "E", 1}, {1, "E1", 1}, {1, "", 0},  {1, "J", 0},  {1, "e2", 0},
               {3, "J", 0},  {3, "E", 1}, {3, "E1", 1}, {3, "", 2},  {3, "E2", 2}, {2, "j", 2}};
  for (const Case& c : cases) EXPECT_EQ(c.mode, QVDataLanguageFromCode(c.ui, c.code)) << c.ui << " " << c.code;
  EXPECT_EQ(CString("JPN710"), QVLanguageFolder(0));
  EXPECT_EQ(CString("ENG710OLD"), QVLanguageFolder(1));
  EXPECT_EQ(CString("ENG710"), QVLanguageFolder(2));
  EXPECT_EQ(CString("S01APPJPN710"), QVMutexName("S01", "APP", "JPN710"));
}
