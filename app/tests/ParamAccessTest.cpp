// Parameter access on the document's parameter store, the processor names and the system
// description a save records.
#include <gtest/gtest.h>

#include <time.h>

#include "AppDbFixture.h"
#include "CQCPUInfo.h"
#include "CQVelkm.h"
#include "QVParamAccess.h"
#include "StoreDbSources.h"

namespace {

// Runs parameter reads and writes against an application started on a SQLite store, and separately
// feeds register values to the processor naming code. The store tests first start the application,
// then call SetParams to replace the table's rows, and then work through the document or the
// application. The rows and the table's modified flag are the shared state, so later checks depend
// on the order of the earlier calls.
class ShellParamAccess : public ShellAppOnDb {
protected:
  // The parameter table holds exactly these name/value pairs, indexed.
  void SetParams(std::initializer_list<std::pair<const char*, const char*>> params) {
    CQShmTable<_scheduleparam>& t = app_->masterSet->m_scheduleparam;
    t.RemoveAll();
    CString strError;
    // Room is made before any row is added, with four rows to spare: seven pairs ask for 11. A
    // failed assertion here leaves only SetParams, not the calling test.
    ASSERT_EQ(0, app_->masterSet->GrowTable("SCHEDULEPARAM", static_cast<int>(params.size()) + 4, strError));
    for (const auto& p : params) {
      // The record starts zeroed, so fields not set below stay zero. The copies are unbounded, so
      // names and values must fit their fields.
      _scheduleparam rec = {};
      strcpy(rec.USERNAME, "PLANNER");
      strcpy(rec.NAME, p.first);
      strcpy(rec.DATA, p.second);
      t.Add(rec);
    }
    *t.m_pModified = 0;
    // The index is rebuilt once the new rows are in, because the old entries describe the rows
    // just removed.
    app_->masterKeys->Rebuild(-1);
  }
  int Modified() { return *app_->masterSet->m_scheduleparam.m_pModified; }
  const _scheduleparam* Param(int i) { return app_->masterSet->m_scheduleparam.GetAt(i); }
};

}  // namespace

TEST_F(ShellParamAccess, ValuesTextsAndWritesFollowTheStore) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  CVELKDoc* doc = QVGetAppDoc();
  SetParams({{"KP_NUM", "12ab"}, {"KP_ABC", "ab"}, {"P_KP_NUM", "-7"}, {"KP_REAL", "2.5"},
             {"KP_DATE", "not a date"}, {"KP_WHEN", "2026/03/04 05:06:07"}, {"KP_TEXT", "  Ariel  "}});
  // A stored text is read by its leading digits, so "12ab" gives 12 and "ab" gives 0, not the
  // default 5. Only a missing key takes the default. For QV_KP_SYSCOLOR that default is a system
  // colour index to look up, while a stored 12 is returned as it is.
  struct Case {
    const char* key;
    int type;
    int defaultValue;
    const char* prefix;
    int expected;
  } const ints[] = {
      {"KP_NUM", QV_KP_INT, 5, nullptr, 12},         {"KP_ABC", QV_KP_INT, 5, nullptr, 0},
      {"KP_NONE", QV_KP_INT, 5, nullptr, 5},         {"KP_NUM", QV_KP_INT, 5, "P_", -7},
      {"KP_NONE", QV_KP_COLOR, 0x123456, nullptr, 0x123456},
      {"KP_NONE", QV_KP_SYSCOLOR, COLOR_WINDOW, nullptr, static_cast<int>(GetSysColor(COLOR_WINDOW))},
      {"KP_NUM", QV_KP_SYSCOLOR, COLOR_WINDOW, nullptr, 12},
  };
  for (const Case& c : ints) {
    SCOPED_TRACE(c.key);
    // No case expects -99, so the first read must report a change.
    int n = -99;
    const QVKpValueDesc d = {c.key, &n, c.defaultValue, c.type};
    EXPECT_EQ(1, ReadKpValue(FALSE, doc, d, c.prefix));
    EXPECT_EQ(c.expected, n);
    EXPECT_EQ(0, ReadKpValue(FALSE, doc, d, c.prefix)) << "a repeated read changes nothing";
  }
  int nColour = 0;
  EXPECT_EQ(1, ReadKpValue(TRUE, doc, {"KP_NUM", &nColour, 77, QV_KP_COLOR}, nullptr));
  EXPECT_EQ(77, nColour) << "defaults only: the default number itself";
  double d = 0;
  EXPECT_EQ(1, ReadKpValue(FALSE, doc, {"KP_REAL", &d, 1, QV_KP_REAL}, nullptr));
  EXPECT_EQ(2.5, d);
  EXPECT_EQ(1, ReadKpValue(FALSE, doc, {"KP_NONE", &d, 3, QV_KP_REAL}, nullptr));
  EXPECT_EQ(3.0, d);
  __time64_t t = 0;
  // Taken before the read, so the current time it falls back to cannot be earlier.
  const __time64_t before = _time64(nullptr);
  EXPECT_EQ(1, ReadKpValue(FALSE, doc, {"KP_DATE", &t, 0, QV_KP_DATETIME}, nullptr));
  EXPECT_GE(t, before) << "an unparsable date gives now";
  EXPECT_EQ(1, ReadKpValue(FALSE, doc, {"KP_WHEN", &t, 0, QV_KP_DATETIME}, nullptr));
  struct tm tmWhen = {};
  _localtime64_s(&tmWhen, &t);
  EXPECT_EQ(2026, tmWhen.tm_year + 1900);
  EXPECT_EQ(5, tmWhen.tm_hour);
  EXPECT_EQ(7, tmWhen.tm_sec);
  int nOther = 4;
  EXPECT_EQ(0, ReadKpValue(FALSE, doc, {"KP_NUM", &nOther, 0, 3}, nullptr)) << "type 3 is not read";
  EXPECT_EQ(4, nOther);
  CString str = "x";
  EXPECT_EQ(1, ReadKpString(FALSE, doc, {"KP_TEXT", &str, "def"}, nullptr));
  EXPECT_EQ(CString("Ariel"), str);
  // The stored text still has its outer blanks, so the comparison must use the trimmed value to
  // report no change.
  EXPECT_EQ(0, ReadKpString(FALSE, doc, {"KP_TEXT", &str, "def"}, nullptr));
  EXPECT_EQ(1, ReadKpString(FALSE, doc, {"KP_NONE", &str, "def"}, nullptr));
  EXPECT_EQ(CString("def"), str);
  EXPECT_EQ(7, app_->masterSet->m_scheduleparam.GetCount()) << "reads never add a parameter";
  // Writes: an unknown key changes nothing, not even the modified flag; a long text is cut
  // inside the value field and the fields after it stay.
  WriteKpValue(doc, "KP_NONE", "1", nullptr);
  EXPECT_EQ(0, Modified());
  EXPECT_EQ(7, app_->masterSet->m_scheduleparam.GetCount());
  // Row 0 is KP_NUM, the first pair given to SetParams. Its type and minimum get known values to
  // reveal a write running past DATA.
  _scheduleparam* p = app_->masterSet->m_scheduleparam.GetAt(0);
  strcpy(p->DATATYPE, "1");
  p->DATAMIN = 3;
  // The prefix goes in front of the key: "KP_" and "NUM" find KP_NUM.
  WriteKpValue(doc, "NUM", std::string(300, 'x').c_str(), "KP_");
  EXPECT_EQ(QV_MODIFIED_PROGRAM, Modified()) << "written by the next save, not the user's unsaved work";
  EXPECT_EQ(128u, strlen(p->DATA));
  EXPECT_STREQ("1", p->DATATYPE);
  EXPECT_EQ(3, p->DATAMIN);
}

TEST_F(ShellParamAccess, ASaveRecordsTheSystemDescription) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  // The order matters, as the results are read by position below.
  SetParams({{"_KP_SYSINFO_", ""}, {"_KP_TIMEZONE_", ""}});
  app_->RecordSystemInfo();
  // Seconds from local time to UTC, negative east of Greenwich: -(9 * 3600) = -32400.
  EXPECT_STREQ("-32400", Param(1)->DATA) << "Asia/Tokyo";
  const CString strInfo = Param(0)->DATA;
  EXPECT_EQ(0, strInfo.Find("E=")) << (LPCSTR)strInfo;
  EXPECT_NE(-1, strInfo.Find(",D=7.1.0.0,OS=")) << "the engine library's version: " << (LPCSTR)strInfo;
  EXPECT_NE(-1, strInfo.Find("MHz")) << (LPCSTR)strInfo;
  EXPECT_EQ(QV_MODIFIED_PROGRAM, Modified());
  // A table the user changed stays the user's.
  *app_->masterSet->m_scheduleparam.m_pModified = QV_MODIFIED_USER;
  // A second recording must not lower the user's flag to the program's.
  app_->RecordSystemInfo();
  EXPECT_EQ(QV_MODIFIED_USER, Modified());
}

TEST(ShellCpuInfo, NamesComeFromTheRegisters) {
  // The fields are eax, ebx, ecx, edx. The name is read low byte first from ebx, edx, then ecx:
  // "Genu", "ineI", "ntel".
  const CQCPUInfo::Leaf vendor = {1, 0x756e6547, 0x6c65746e, 0x49656e69};  // "GenuineIntel"
  // In eax, bits 8-11 hold the family, 4-7 the model and 0-3 the stepping, so 0x0673 is family 6,
  // model 7, stepping 3. In edx, bit 23 reports MMX and bit 25 SSE. An empty name can still come
  // with success, as for 0x0F12.
  struct Case {
    unsigned eax, edx;
    bool ok;
    const char* name;
  } const cases[] = {
      {0x0543, 0, true, "P"},         {0x0543, 1u << 23, true, "MMX"},
      {0x0633, 0, true, "P Pro"},     {0x0633, 1u << 23, true, "P2"},
      {0x0673, (1u << 23) | (1u << 25), true, "P3"}, {0x0F02, 0, true, "P4"},
      {0x0F12, 0, true, ""},          {0x0413, 0, false, ""},
  };
  for (const Case& c : cases) {
    CQCPUInfo info;
    info.IdentifyFrom(vendor, {c.eax, 0, 0, c.edx});
    CString strName;
    EXPECT_EQ(c.ok, info.GetName(strName)) << std::hex << c.eax;
    EXPECT_EQ(CString(c.name), strName) << std::hex << c.eax;
    EXPECT_EQ(CString("GenuineIntel\r\n"), info.vendor);
    EXPECT_EQ(static_cast<int>(c.eax & 0xF), info.stepping);
  }
  CQCPUInfo none;
  // The second leaf would give family 6 if it were used.
  none.IdentifyFrom({0, 0x756e6547, 0x6c65746e, 0x49656e69}, {0x0673, ~0u, 0, ~0u});
  EXPECT_EQ(0, none.family) << "leaf 1 is read only when leaf 0 reports it";
  CQCPUInfo self;
  self.Identify();
  // Passes for a clock of 0 too; only a negative one fails.
  EXPECT_LT(0, self.clockMHz + 1);
}
