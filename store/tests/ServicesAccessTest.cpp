// The access object without a database: catalog built over open data sets, statement and
// connection texts, fixed fields.
#include <gtest/gtest.h>

#include "CQDBAccess.h"
#include "StoreFixture.h"

using storetest::StoreTest;

// Deriving an empty class gives these tests a suite name of their own while they reuse the data
// sets and helpers of StoreTest.
class CatalogOverSetsTest : public StoreTest {};

TEST_F(CatalogOverSetsTest, DescriptorsPointAtTheSetsTablesInLoadOrderAndFollowGrowth) {
  OpenBoth(TRUE);
  CQDBAccess access;
  // A leftover text is put in on purpose: a successful build has to clear it, not merely leave it
  // alone.
  CString strError = "old";
  ASSERT_EQ(1, access.BuildTableCatalog(nullptr, master_, plan_, strError, 1));
  EXPECT_TRUE(strError.IsEmpty());
  ASSERT_EQ(31, access.GetTableCount());
  for (int i = 0; i < 31; ++i) {
    // The same index is used on both sides, so this loop also pins the order of the descriptors to
    // the order of the catalog.
    const CQDBTableDesc* d = access.GetTable(i);
    const QVTableDef& def = QVGetCatalogTable(i);
    ASSERT_NE(nullptr, d->pTable) << def.key;
    EXPECT_STREQ(def.key, d->pTable->m_szKey);
    EXPECT_STREQ(def.key, d->key);
    EXPECT_EQ(d->nRecordSize, d->pTable->m_nRecordSize) << def.key;
    // The tag is pinned to "Velkm" just for tables of setType 0 in QV_SET_VELKM.
    EXPECT_STREQ(def.setType == 0 && def.dataSet == QV_SET_VELKM ? "Velkm" : d->setTag, d->setTag);
  }
  EXPECT_STREQ("QV_ITEM", access.GetTable(0)->name[1]);
  EXPECT_STREQ("QV_E_ITEM_E3", access.GetTable(0)->name[5]);
  EXPECT_STREQ("", access.GetTable(27)->name[4]);  // LOTSTARTCONSTRAIN: no extension
  // The trailing blank belongs to the expected text, and the comparison is exact.
  EXPECT_STREQ("ID ", access.GetTable(17)->sortKey[0][1]);
  EXPECT_STREQ("", access.GetTable(22)->sortKey[0][1]);  // parameter table: no ordering
  // With 31 tables the last index is 30, so 31 is the first one out of range and must give null.
  EXPECT_EQ(nullptr, access.GetTable(31));

  // A table the set grows moves; the descriptor sees the new place and capacity.
  const CQDBTableDesc* job = access.GetTable(18);
  CString strGrow;
  // GrowTable reports success as 0, unlike BuildTableCatalog, which returns 1.
  ASSERT_EQ(0, plan_.GrowTable("JOB", job->GetCapacity() + 500, strGrow)) << (LPCSTR)strGrow;
  EXPECT_EQ(plan_.m_job.m_pRecords, job->GetRecords());
  EXPECT_EQ(plan_.m_job.GetCapacity(), job->GetCapacity());
  // The effect is checked through the set's own pointer, which shows that the descriptor acts on
  // the flags as they lie after the growth.
  job->SetModified(0);
  EXPECT_EQ(0, *plan_.m_job.m_pModified);

  access.FreeCatalog();
  access.FreeCatalog();  // harmless without a catalog
  EXPECT_EQ(0, access.GetTableCount());
}

// The row for mode 5 repeats the names of mode 2, because a mode outside the known ones falls back
// to 2.
TEST(AccessNames, EachModeSetsItsElevenNamesAndOtherModesMeanTwo) {
  struct Case {
    int mode;
    const char* param;
    const char* tableSize;
    const char* status;
    const char* nameColumn;
    const char* userColumn;
    const char* clientColumn;
  } cases[] = {
      {0, "QV_計画パラメータ", "QV_テーブルサイズ", "QV_更新状態", "表名", "ユーザ名", "クライアント名"},
      {1, "QV_SCHEDULEPARAM", "QV_TABLESIZE", "QV_UPDATESTATUS", "TABLENAME", "USERNAME", "USERNAME"},
      {2, "QV_E_SCHEDULEPARAMETER", "QV_E_TABLESIZE", "QV_E_UPDATESTATUS", "TABLENAME", "USERNAME", "CLIENTNAME"},
      {5, "QV_E_SCHEDULEPARAMETER", "QV_E_TABLESIZE", "QV_E_UPDATESTATUS", "TABLENAME", "USERNAME", "CLIENTNAME"},
  };
  for (const Case& c : cases) {
    CQDBAccess a("DSN", "user", "pw", "", c.mode);
    // The fallback is stored, so m_nMode reads 2 after construction with 5 and later code never
    // sees the unknown number.
    EXPECT_EQ(c.mode == 5 ? 2 : c.mode, a.m_nMode);
    EXPECT_EQ(CString(c.param), a.m_strParamTable) << c.mode;
    EXPECT_EQ(CString(c.tableSize), a.m_strTableSizeTable) << c.mode;
    EXPECT_EQ(CString(c.status), a.m_strUpdateStatusTable) << c.mode;
    EXPECT_EQ(CString(c.nameColumn), a.m_strTableNameColumn) << c.mode;
    EXPECT_EQ(CString(c.userColumn), a.m_strUserNameColumn) << c.mode;
    EXPECT_EQ(CString(c.clientColumn), a.m_strClientNameColumn) << c.mode;
    EXPECT_TRUE(a.m_strParamNameColumn.IsEmpty());  // only the catalog build sets it
  }
}

TEST(AccessTexts, ValuesNeverWidenAStatementOrAConnectionText) {
  struct Literal {
    const char* value;
    // Each quote inside the value is doubled and the whole is wrapped in quotes, so o'brien
    // becomes 'o''brien'. An empty value still yields a pair of quotes.
    const char* text;
  } literals[] = {{"abc", "'abc'"}, {"o'brien", "'o''brien'"}, {"x' OR '1'='1", "'x'' OR ''1''=''1'"}, {"", "''"}};
  for (const Literal& l : literals) EXPECT_EQ(CString(l.text), CQDBAccess::QuoteLiteral(l.value)) << l.value;

  // Braces are added just where the text needs them, here for a semicolon, a brace or a leading
  // blank. Inside them a closing brace is doubled but an opening one is not: p}w{ turns into
  // {p}}w{}. A single quote has no meaning in a connection text and stays as it is.
  struct Connect {
    const char* value;
    const char* text;
  } values[] = {{"user", "user"}, {"o'brien", "o'brien"}, {"a;UID=admin", "{a;UID=admin}"},
                {"p}w{", "{p}}w{}"}, {" pad", "{ pad}"}, {"", ""}};
  for (const Connect& v : values) EXPECT_EQ(CString(v.text), CQDBAccess::ConnectValue(v.value)) << v.value;

  CQDBAccess a("S01QV7", "o'brien", "se;cret", "", 1);
  EXPECT_EQ(CString("DSN=S01QV7;UID=o'brien;PWD={se;cret}"), a.m_strConnect);
  EXPECT_EQ(CString("DSN=S01QV7;UID=o'brien;PWD=****"), a.GetMaskedConnect());
  // The password contains a semicolon, so masking that stopped at the first one would leave "cret"
  // readable. This looks for exactly that remainder.
  EXPECT_EQ(-1, a.GetMaskedConnect().Find("cret"));

  // An empty owner gives no dot at all. Plain names, Japanese ones included, stay bare, while a
  // blank or a double quote forces quoting with inner quotes doubled.
  struct Owner {
    const char* owner;
    const char* name;
  } owners[] = {{"", "QV_TABLESIZE"}, {"qvown_a", "qvown_a.QV_TABLESIZE"}, {"計画", "計画.QV_TABLESIZE"},
                {"my owner", "\"my owner\".QV_TABLESIZE"}, {"a\"b", "\"a\"\"b\".QV_TABLESIZE"}};
  for (const Owner& o : owners) {
    a.m_strOwner = o.owner;
    EXPECT_EQ(CString(o.name), a.QualifiedName("QV_TABLESIZE")) << o.owner;
  }
}

TEST(AccessTexts, FixedFieldsAreCutAtACharacterBoundaryAndTerminated) {
  char field[6];
  // Filling the field with a visible character makes a missing terminator show up, which zeroed
  // memory would hide.
  memset(field, '#', sizeof(field));
  // In code page 932 the text takes 2 + 2 + 2 = 6 bytes, leaving no room for the zero. Cutting at
  // 5 bytes would split the last character, so the copy stops after 4.
  QVCopyField(field, sizeof(field), "ab日本");  // "日" would end at byte 4, "本" would not fit
  EXPECT_STREQ("ab日", field);
  QVCopyField(field, sizeof(field), "abcdefgh");
  EXPECT_STREQ("abcde", field);
  QVCopyField(field, sizeof(field), nullptr);
  EXPECT_STREQ("", field);
  EXPECT_EQ(0, field[5]);
}

TEST(AccessBinding, ColumnsSplitBetweenMainAndExtensionInsert) {
  const QVTableDef& item = QVGetCatalogTable(0);
  int main = 0, ext = 0;
  for (int i = 0; i < item.columnCount; ++i) {
    // Each part adds 1 for a column it binds, so the two sums together tell how often the columns
    // are written.
    main += CQDBAccess::IsBoundInPart(item.columns[i], 0, TRUE);
    ext += CQDBAccess::IsBoundInPart(item.columns[i], 1, TRUE);
    EXPECT_TRUE(CQDBAccess::IsBoundInPart(item.columns[i], 0, FALSE));  // no extension: all in the main table
  }
  // One insert for each part needs the key to link the two rows, hence the single extra binding. A
  // column bound in neither part would lower the sum.
  EXPECT_EQ(item.columnCount + 1, main + ext);  // ITEMCODE (the key) is in both
}
