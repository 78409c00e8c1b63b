// DbTestFixture.h - the fixture that runs one table of tests on every backend.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DbTestSources.h"

struct DbErrorDeleter {
  void operator()(CDBException* e) const { e->Delete(); }
};
using DbError = std::unique_ptr<CDBException, DbErrorDeleter>;

// Runs fn; the CDBException it raised, or none.
template <class Fn>
DbError CatchDb(Fn fn) {
  try {
    fn();
  } catch (CDBException* e) {
    return DbError(e);
  }
  return DbError();
}

inline std::string DbErrorText(const CDBException* e) {
  return std::string("rc ") + std::to_string(e->m_nRetCode) + " " + (LPCSTR)e->m_strStateNativeOrigin + " " +
         (LPCSTR)e->m_strError;
}

// A database call that must not fail: a CDBException fails the test with its texts.
#define ASSERT_DB_OK(stmt)                                                 \
  do {                                                                     \
    DbError dbErr_ = CatchDb([&] { stmt; });                               \
    ASSERT_FALSE(dbErr_) << #stmt << ": " << DbErrorText(dbErr_.get());    \
  } while (0)

// The program's catalog recordset takes this shape: five text fields over SQLTables.
class CTestTables : public CRecordset {
public:
  explicit CTestTables(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 5; }
  BOOL Open(LPCSTR lpszQualifier, LPCSTR lpszOwner, LPCSTR lpszTableName, LPCSTR lpszTableType,
            UINT nOpenType = forwardOnly) {
    return OpenCatalogTables(nOpenType, lpszQualifier, lpszOwner, lpszTableName, lpszTableType);
  }
  void DoFieldExchange(CFieldExchange* pFX) override {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "TABLE_QUALIFIER", m_strQualifier);
    RFX_Text(pFX, "TABLE_OWNER", m_strOwner);
    RFX_Text(pFX, "TABLE_NAME", m_strName);
    RFX_Text(pFX, "TABLE_TYPE", m_strType);
    RFX_Text(pFX, "REMARKS", m_strRemarks);
  }
  CString m_strQualifier, m_strOwner, m_strName, m_strType, m_strRemarks;
};

class DbTest : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    m_pBackend = &DbTestGetBackend(GetParam());
    QV_REQUIRE_TEST_DB(m_pBackend->bAvailable, m_pBackend->Server(), m_pBackend->strReason);
    std::string strError;
    m_strConnect = m_pBackend->CreateDatabase(strError);
    ASSERT_FALSE(m_strConnect.empty()) << strError;
    ASSERT_DB_OK(m_db.OpenEx(m_strConnect.c_str(), CDatabase::noOdbcDialog));
    m_db.SetQueryTimeout(60);
  }
  void TearDown() override {
    m_db.Close();
    if (!m_strConnect.empty()) m_pBackend->DropDatabase();
  }
  bool IsSQLite() const { return m_pBackend->strName == "SQLite"; }

  // Runs a statement that must succeed.
  void Exec(const std::string& strSQL) {
    DbError e = CatchDb([&] { m_db.ExecuteSQL(strSQL.c_str()); });
    ASSERT_FALSE(e) << strSQL << ": " << DbErrorText(e.get());
  }
  // The first column of the first row as a long (-1 when there is none).
  long QueryLong(CDatabase& db, const std::string& strSQL) {
    long n = -1;
    DbError e = CatchDb([&] {
      CRecordset rs(&db);
      rs.Open(CRecordset::forwardOnly, strSQL.c_str(), CRecordset::readOnly);
      if (!rs.IsEOF()) {
        CDBVariant v;
        rs.GetFieldValue((short)0, v, SQL_C_SLONG);
        if (v.m_dwType == DBVT_LONG) n = v.m_lVal;
      }
      rs.Close();
    });
    EXPECT_FALSE(e) << strSQL << ": " << DbErrorText(e.get());
    return n;
  }
  long QueryLong(const std::string& strSQL) { return QueryLong(m_db, strSQL); }

  DbTestBackend* m_pBackend = nullptr;
  std::string m_strConnect;
  CDatabase m_db;
};

// SQL text literal of a value: quotes doubled, as the callers of ExecuteSQL write them.
inline std::string SqlQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

#define DB_TEST_BACKENDS ::testing::Values("SQLite", "PostgreSQL")
