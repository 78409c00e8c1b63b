// TransferSupport.cpp - sources, fixture and table contents of the load and save tests.
#include "TransferSupport.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "CQRegistry.h"
#include "CQVelkd.h"
#include "CQVelkm.h"

std::string XferSource::Connect() const {
  return (LPCSTR)CQDBAccess::BuildConnect(dsn.c_str(), user.c_str(), password.c_str());
}

// On failure src is left as it was. On success the caller's object is filled in, but the SQLite
// branch sets neither password nor owner, so pass a fresh one.
bool XferFind(const char* pszDatabase, int nMode, XferSource& src, QvTestDbMissing& missing) {
  const bool bLite = strcmp(pszDatabase, "SQLite") == 0;
  const char* pszSection = bLite ? "TransferSQLite" : "TransferPostgreSQL";
  StoreDbSource s = StoreDbGetSource(pszSection);
  if (!s.bOk) {
    StoreDbNoteMissing(missing, pszSection, s);
    return false;
  }
  src.name = std::string(pszDatabase) + " m" + std::to_string(nMode);
  src.mode = nMode;
  if (bLite) {
    // SQLite has one data source per naming mode, told apart by the digit at the end of the name.
    // PostgreSQL shares one data source and separates the modes by user, who is also the owner:
    // mode 2 is qvxfer_m2.
    src.dsn = s.strDsn + std::to_string(nMode);
    src.user = "qvuser";  // SQLite has no logons; the parameter rows still belong to a user
  } else {
    src.dsn = s.strDsn;
    src.user = src.owner = "qvxfer_m" + std::to_string(nMode);
    src.password = src.user + "-pw";
  }
  return true;
}

std::vector<XferSource> XferSources(QvTestDbMissing& missing) {
  std::vector<XferSource> all;
  for (const char* db : {"SQLite", "PostgreSQL"})
    for (int m = 0; m < 3; ++m) {
      // A new object for each source, so that no password or owner carries over from the one
      // before.
      XferSource s;
      if (XferFind(db, m, s, missing)) all.push_back(s);
    }
  return all;
}

void XferSetSaveTables(int nValue) {
  CQRegistry reg;
  ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, QV_ODBC_REGKEY, 1));
  reg.WriteDword("SaveTables", nValue);
}

int XferGetSaveTables() {
  CQRegistry reg;
  // Comes back when the key cannot be opened, so a test can tell that from a stored value such as
  // the -1 SetUp writes.
  int n = 12345;
  if (reg.Open(HKEY_CURRENT_USER, QV_ODBC_REGKEY, 0)) reg.ReadDword("SaveTables", n, 0, 12345);
  return n;
}

void TransferTest::SetUp() {
  // The base goes first because it clears the table-size rows, which would lose the ones added
  // below. The mode is not known until Use, so a row is added under each mode's table name.
  StoreTest::SetUp();
  XferSetSaveTables(-1);
  // Room for one update-status row per table, as the database utility sizes it.
  for (int m = 0; m < QV_NAMING_MODES; ++m)
    storetest::SetTableSize(QVGetServiceName(QV_SVC_UPDATESTATUSTABLE, m), QV_CATALOG_TABLES);
}

void TransferTest::TearDown() {
  // The access object's catalog was built on master_ and plan_, so it goes before the base closes
  // them.
  access_.reset();
  StoreTest::TearDown();
}

void TransferTest::Use(const XferSource& src) {
  // Only the first call opens the sets. A later call with another source replaces the settings and
  // the access object, while the sets keep their capacity and records, so data loaded from one
  // source can be saved to the next.
  if (!open_) {
    QVStoreSettings().nNamingMode = src.mode;  // the table sizes are looked up by this scheme's names
    OpenBoth(TRUE);
    open_ = true;
  }
  src_ = src;
  CQStoreSettings& s = QVStoreSettings();
  s.strDataSource = src.dsn.c_str();
  s.strUser = src.user.c_str();
  s.strPassword = src.password.c_str();
  s.strOwner = src.owner.c_str();
  s.nNamingMode = src.mode;
  access_.reset(new CQDBAccess(src.dsn.c_str(), src.user.c_str(), src.password.c_str(), src.owner.c_str(), src.mode));
  CString err;
  ASSERT_EQ(1, access_->BuildTableCatalog(nullptr, master_, plan_, err, src.mode));
}

// Needs a catalog, so Use must have run. An unknown key fails the test but still returns the first
// table, since a reference has to refer to something.
const CQDBTableDesc& TransferTest::Table(const char* pszKey) const {
  for (int i = 0; i < access_->GetTableCount(); ++i)
    if (strcmp(access_->GetTable(i)->key, pszKey) == 0) return *access_->GetTable(i);
  ADD_FAILURE() << "no table " << pszKey;
  return *access_->GetTable(0);
}

namespace {

// Texts begin with the row number, so that every key and sort order follows the rows.
void MakeText(char* pField, int cbField, int r, int c, int nSeed, bool bKey) {
  char sz[256];
  // Rows 4, 9, 14 and so on keep the zero bytes FillTable wrote. Key columns are exempt, since
  // empty keys would collide.
  if (!bKey && r % 5 == 4) return;  // an empty text: NULL in the database
  // Row 3, column 2, seed 7 gives 00003-02xy7 in a wide field and 00003J in a narrow one. Odd
  // columns of wide fields carry non-ASCII text.
  if (cbField >= 16)
    snprintf(sz, sizeof(sz), "%05d-%02d%s%d", r, c, c % 2 ? "日本" : "xy", nSeed);
  else
    snprintf(sz, sizeof(sz), "%05d%c", r, 'A' + (c + nSeed) % 26);
  QVCopyField(pField, cbField, sz);
}

}  // namespace

void TransferTest::FillTable(const CQDBTableDesc& t, int nRows, int nSeed) {
  {
    CString err;
    CQVelkSet* pSet = strcmp(t.setTag, "Velkm") == 0 ? static_cast<CQVelkSet*>(&master_) : &plan_;
    // Growth comes before the record pointer and the capacity are read below, so both describe the
    // grown table.
    ASSERT_EQ(0, pSet->GrowTable(t.key, nRows, err)) << (LPCSTR)err;
  }
  const bool bParam = access_->m_strParamTable == t.name[src_.mode];
  char* pBase = static_cast<char*>(t.GetRecords());
  // Clears the full capacity, padding and unused text bytes included, because Snapshot compares
  // raw record bytes.
  memset(pBase, 0, static_cast<size_t>(t.GetCapacity()) * t.nRecordSize);
  for (int r = 0; r < nRows; ++r) {
    char* pRecord = pBase + static_cast<size_t>(r) * t.nRecordSize;
    for (int c = 0; c < t.nColumns; ++c) {
      const QVColumnDef& col = t.columns[c];
      char* pField = pRecord + col.offset;
      switch (col.type) {
        case QV_COLTYPE_TEXT:
          // Columns are recognised by their mode 1 name, whatever mode is in use. The parameter
          // rows must carry the logon user's name to count as that user's.
          if (bParam && strcmp(col.name[1], "USERNAME") == 0)
            QVCopyField(pField, col.width, src_.user.c_str());
          else
            MakeText(pField, col.width, r, c, nSeed, col.key == 1);
          break;
        case QV_COLTYPE_INT: {
          // Row 2, column 3, seed 5 gives 14 - 3 + 5 = 16. The value is copied bytewise, as the
          // offset alone does not promise alignment.
          int n = r * 7 - c + nSeed;
          memcpy(pField, &n, sizeof(n));
          break;
        }
        case QV_COLTYPE_DOUBLE: {
          // Steps of one eighth are exact in binary, so a byte comparison after a round trip is
          // fair: row 3, column 2, seed 1 gives 0.75.
          double d = r * 0.5 + c * 0.125 - nSeed;
          memcpy(pField, &d, sizeof(d));
          break;
        }
        case QV_COLTYPE_DATETIME: {
          // Row 1 holds a zero time in each date column, as the special case; row 2, column 1,
          // seed 5 gives 1700007265.
          __time64_t tValue = r == 1 ? 0 : 1700000000 + r * 3600 + c * 60 + nSeed;
          memcpy(pField, &tValue, sizeof(tValue));
          break;
        }
      }
    }
  }
  *t.pTable->m_pCount = nRows;
  t.SetModified(1);
}

void TransferTest::Fill(int nRows, int nSeed) {
  for (int i = 0; i < access_->GetTableCount(); ++i) FillTable(*access_->GetTable(i), nRows, nSeed);
}

void TransferTest::ClearMemory() {
  for (int i = 0; i < access_->GetTableCount(); ++i) {
    const CQDBTableDesc& t = *access_->GetTable(i);
    t.pTable->RemoveAll();
    // Clears the mark that FillTable sets, so an emptied table does not pass for a changed one.
    t.SetModified(0);
  }
  master_.m_updatestatus.RemoveAll();
}

// Each entry is the table key, the row count and the raw records, so two snapshots are equal only
// if tables, counts and bytes all agree.
XferSnapshot TransferTest::Snapshot() const {
  XferSnapshot snap;
  for (int i = 0; i < access_->GetTableCount(); ++i) {
    const CQDBTableDesc& t = *access_->GetTable(i);
    const char* p = static_cast<const char*>(t.GetRecords());
    std::vector<std::string> rows;
    for (int r = 0; r < t.GetCount(); ++r) rows.emplace_back(p + static_cast<size_t>(r) * t.nRecordSize, t.nRecordSize);
    if (access_->m_strParamTable == t.name[src_.mode]) std::sort(rows.begin(), rows.end());
    std::string all = std::string(t.key) + ":" + std::to_string(t.GetCount()) + ":";
    for (const std::string& s : rows) all += s;
    snap.push_back(all);
  }
  return snap;
}

// nRows matters only to the array variant. The result is the access object's own, and its message
// is left in msg_.
int TransferTest::Load(bool bArray, int bAllTables, int bIncludeParam, int nRows) {
  CDatabase db;
  return bArray ? access_->WriteMemFromDBArray(db, nRows, msg_, bIncludeParam, bAllTables)
                : access_->WriteMemFromDB(db, msg_, bIncludeParam, bAllTables);
}

int TransferTest::Save(bool bArray, int bAllTables, int nTruncate, int nArraySize) {
  CDatabase db;
  return bArray ? access_->WriteDBFromMemArray(db, nTruncate, nArraySize, msg_, bAllTables)
                : access_->WriteDBFromMem(db, msg_, bAllTables);
}

bool TransferTest::Exec(const std::string& sql) {
  CDatabase db;
  try {
    // Without a dialog a failed connection throws at once, instead of waiting for someone to
    // answer a prompt.
    db.OpenEx(src_.Connect().c_str(), CDatabase::noOdbcDialog);
    db.ExecuteSQL(sql.c_str());
  } catch (CDBException* e) {
    ADD_FAILURE() << sql << ": " << (LPCSTR)e->m_strError;
    e->Delete();
    return false;
  }
  return true;
}

long TransferTest::Scalar(const std::string& sql) { return StoreDbScalar(src_.Connect().c_str(), sql.c_str()); }

std::string TransferTest::Text(const std::string& sql) {
  // Stays when the query returns no row, and also when it fails, in which case a test failure is
  // added.
  std::string value = "<none>";
  CDatabase db;
  try {
    db.OpenEx(src_.Connect().c_str(), CDatabase::noOdbcDialog);
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly, sql.c_str());
    if (!rs.IsEOF()) {
      CDBVariant v;
      rs.GetFieldValue(static_cast<short>(0), v, SQL_C_CHAR);
      // The value was asked for as text, so any other variant type is taken as NULL.
      value = v.m_dwType == DBVT_STRING ? std::string((LPCSTR)*v.m_pstring) : "<NULL>";
    }
    rs.Close();
  } catch (CDBException* e) {
    ADD_FAILURE() << sql << ": " << (LPCSTR)e->m_strError;
    e->Delete();
  }
  return value;
}

std::string TransferTest::Q(const char* pszTable) const { return (LPCSTR)access_->QualifiedName(pszTable); }

// pszField is the column's mode 1 name; the result is the same column's name in the current mode.
const char* TransferTest::Col(const char* pszKey, const char* pszField) const {
  const CQDBTableDesc& t = Table(pszKey);
  for (int c = 0; c < t.nColumns; ++c)
    if (strcmp(t.columns[c].name[1], pszField) == 0) return t.columns[c].name[src_.mode];
  ADD_FAILURE() << "no column " << pszField;
  return "";
}

int TransferTest::CountLogged(const std::string& text) const {
  int n = 0;
  // Counts lines, not occurrences: a line holding the text twice adds one.
  for (const std::string& line : storetest::LoggedLines()) n += line.find(text) != std::string::npos;
  return n;
}

void TransferTest::ReopenFresh() {
  access_.reset();
  CloseBoth();
  master_.DeleteFiles(folder_.c_str());
  plan_.DeleteFiles(folder_.c_str());
  // Makes Use open the sets again, which creates the files just deleted. The sets had to be closed
  // before that deletion.
  open_ = false;
  Use(src_);
}

// Names run from N00001 up, made by the database itself in one statement. n must be at least 1,
// since the recursive SQLite form yields its first row before it tests the limit.
bool TransferTest::AddParamRows(int n) {
  const std::string table = Q(access_->m_strParamTable);
  const std::string cols = std::string(" (") + (LPCSTR)access_->m_strUserNameColumn + ", " +
                           (LPCSTR)access_->m_strParamNameColumn + ") ";
  const std::string user = (LPCSTR)CQDBAccess::QuoteLiteral(src_.user.c_str());
  const std::string count = std::to_string(n);
  if (src_.name.find("SQLite") == 0)
    return Exec("Insert Into " + table + cols + "With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < " +
                count + ") Select " + user + ", printf('N%05d', i) From n");
  return Exec("Insert Into " + table + cols + "Select " + user + ", 'N' || lpad(i::text, 5, '0') From generate_series(1, " +
              count + ") As i");
}

std::string TransferTest::DumpLog() const {
  std::string all = "log:";
  for (const std::string& line : storetest::LoggedLines()) all += "\n  " + line;
  return all;
}
