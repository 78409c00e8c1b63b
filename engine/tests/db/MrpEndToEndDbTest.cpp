// The data-creation run end to end through the database: the plant saved to a SQLite
// database, loaded back by the store into fresh data sets, the run through Velk7.dll on
// their headers, the save of what the run changed, and the plan tables in the database
// compared with a reviewed dump; a second save without changes rewrites only the
// parameter rows.
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>

#include "MrpPlantFixture.h"
#include "CQStoreSettings.h"
#include "QVStoreOpen.h"
#include "TransferSupport.h"

namespace {

// The plan tables of the dump, in this order; after a run with results, the results too.
const std::vector<const char*> kDumpTables = {"LOT", "JOB", "ASSIGNRESOURCE", "RESOURCEPLAN", "ITEMPLAN"};
const std::vector<const char*> kDumpTablesWithResults = {"LOT", "JOB", "ASSIGNRESOURCE", "RESOURCEPLAN", "ITEMPLAN",
                                                          "RESULT"};
// After a run with consolidation and pegging, the links and the stock movements too.
const std::vector<const char*> kDumpTablesPegged = {"LOT", "JOB", "ASSIGNRESOURCE", "ITEMPLAN", "STOCKSUBINF",
                                                     "STOREHOUSE"};

std::string Trimmed(const char* p) {
  std::string s = p;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A date-time text as the database holds it, the local text of second 0 as "0".
std::string NormalisedValue(const std::string& v) {
  return v == "1970/01/01 09:00:00" ? "0" : v;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
    start = end + 1;
  }
  return out;
}

class PlantDb : public TransferTest {
protected:
  // Every table of the host into the open sets, marked modified; the parameter rows become
  // the logon user's.
  void CopyIn(CFakeHost& rows) {
    for (int i = 0; i < access_->GetTableCount(); ++i) {
      const CQDBTableDesc& t = *access_->GetTable(i);
      const QVTableDef* def = QVFindTable(t.key);
      ASSERT_NE(def, nullptr) << t.key;
      _velkslot& from = def->dataSet == QV_SET_VELKD ? rows.Plan()->slot[def->slot] : rows.Master()->slot[def->slot];
      CString err;
      CQVelkSet* pSet = strcmp(t.setTag, "Velkm") == 0 ? static_cast<CQVelkSet*>(&master_) : &plan_;
      ASSERT_EQ(0, pSet->GrowTable(t.key, from.nCount > 0 ? from.nCount : 1, err)) << (LPCSTR)err;
      if (from.nCount > 0) memcpy(t.GetRecords(), from.pRecords, (size_t)from.nCount * t.nRecordSize);
      *t.pTable->m_pCount = from.nCount;
      t.SetModified(1);
    }
    _velkslot& params = master_.GetHeader()->slot[QVFindTable("SCHEDULEPARAM")->slot];
    for (int i = 0; i < params.nCount; i++) {
      _scheduleparam& p = static_cast<_scheduleparam*>(params.pRecords)[i];
      memset(p.USERNAME, 0, sizeof p.USERNAME);
      FH_SET(p.USERNAME, src_.user.c_str());
    }
  }

  // What the main program does for the engine after opening the sets: the growth routines
  // in the headers, and the session block with the logon user and a data-source name of this
  // process only (the engine keeps its log under it).
  void PrepareForTheEngine() {
    master_.SetGrowRoutine(&QVGrowMasterTable);
    plan_.SetGrowRoutine(&QVGrowPlanTable);
    _velksession s = {};
    FH_SET(s.szUser, src_.user.c_str());
    FH_SET(s.szDataSource, ("PLANTDB" + std::to_string(GetCurrentProcessId())).c_str());
    FH_SET(s.szOwner, "OWNER");
    FH_SET(s.szDataLang, "JPN");
    FH_SET(s.szLangId, "1041");
    master_.SetSessionBlock(&s);
  }

  // The tables of the dump as the database holds them, row by row in key order (ID order
  // for the plan rows), every column as the driver reads it as text.
  std::string Dump(const std::vector<const char*>& tables) {
    std::string out;
    CDatabase db;
    try {
      db.OpenEx(src_.Connect().c_str(), CDatabase::noOdbcDialog);
      for (const char* key : tables) {
        const CQDBTableDesc& t = Table(key);
        std::string cols, order;
        out += std::string("== ") + t.name[src_.mode] + "\n";
        for (int c = 0; c < t.nColumns; ++c) {
          cols += (c ? ", " : "") + std::string(t.columns[c].name[src_.mode]);
          out += (c ? "|" : "") + std::string(t.columns[c].name[src_.mode]);
        }
        out += "\n";
        if (t.bIdColumn) order = "ID";
        for (int k = 0; !t.bIdColumn && k < QV_SORT_KEYS; ++k)
          if (t.sortKey[k][src_.mode] && t.sortKey[k][src_.mode][0])
            order += (order.empty() ? "" : ", ") + Trimmed(t.sortKey[k][src_.mode]);
        std::string sql = "Select " + cols + " From " + Q(t.name[src_.mode]) + (order.empty() ? "" : " Order By " + order);
        CRecordset rs(&db);
        rs.Open(CRecordset::forwardOnly, sql.c_str());
        for (; !rs.IsEOF(); rs.MoveNext()) {
          for (int c = 0; c < t.nColumns; ++c) {
            CDBVariant v;
            rs.GetFieldValue(static_cast<short>(c), v, SQL_C_CHAR);
            out += (c ? "|" : "") + (v.m_dwType == DBVT_STRING ? NormalisedValue((LPCSTR)*v.m_pstring) : "<NULL>");
          }
          out += "\n";
        }
        rs.Close();
      }
    } catch (CDBException* e) {
      ADD_FAILURE() << (LPCSTR)e->m_strError;
      e->Delete();
    }
    return out;
  }

  // The dump against its reviewed file (rewritten first when QV_UPDATE_GOLDEN is set).
  void ExpectGolden(const std::string& dump, const char* pszFile) {
    const std::string golden = std::string(QV_ENGINE_GOLDEN_DIR) + pszFile;
    if (getenv("QV_UPDATE_GOLDEN") != NULL) {
      FILE* f = fopen(golden.c_str(), "wb");
      ASSERT_NE(f, nullptr) << golden;
      fwrite(dump.data(), 1, dump.size(), f);
      fclose(f);
    }
    std::vector<std::string> expected = Lines(storetest::ReadFileBytes(golden)), actual = Lines(dump);
    ASSERT_FALSE(expected.empty()) << golden;
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
      std::string e = i < expected.size() ? expected[i] : "<missing>", a = i < actual.size() ? actual[i] : "<missing>";
      ASSERT_EQ(e, a) << "line " << i + 1 << " of " << golden;
    }
  }

  // The memory rows of a table, and a row appended to it (the table marked modified).
  template <class T> T* Rows(const char* pszKey, int* pCount) {
    const CQDBTableDesc& t = Table(pszKey);
    *pCount = t.GetCount();
    return static_cast<T*>(t.GetRecords());
  }
  template <class T> void Append(const char* pszKey, const T& row) {
    const CQDBTableDesc& t = Table(pszKey);
    CString err;
    CQVelkSet* pSet = strcmp(t.setTag, "Velkm") == 0 ? static_cast<CQVelkSet*>(&master_) : &plan_;
    int n = t.GetCount();
    ASSERT_EQ(0, pSet->GrowTable(pszKey, n + 1, err)) << (LPCSTR)err;
    static_cast<T*>(Table(pszKey).GetRecords())[n] = row;
    *Table(pszKey).pTable->m_pCount = n + 1;
    Table(pszKey).SetModified(1);
  }

  // The tables a save wrote, by the daily-log line it writes for each.
  std::vector<std::string> TablesWritten() const {
    CString msg;
    msg.LoadString(2972);
    std::string tail = (LPCSTR)msg;
    tail = tail.substr(tail.find(']') + 1);  // the text after the name's brackets
    std::vector<std::string> names;
    for (const std::string& line : storetest::LoggedLines()) {
      size_t open = line.find('['), close = line.find(']');
      if (open == std::string::npos || close == std::string::npos || line.find(tail) == std::string::npos) continue;
      names.push_back(Trimmed(line.substr(open + 1, close - open - 1).c_str()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace

TEST_F(PlantDb, DataCreationThroughLoadAndSaveGivesTheReviewedTables) {
  REQUIRE_XFER(src, "SQLite", 1);
  Use(src);
  CFakeHost plant;
  plant::BuildPlant(plant);
  CopyIn(plant);
  ASSERT_EQ(1, Save(false, 1)) << (LPCSTR)msg_;

  // Fresh sets loaded from the database, as the main program opens a data source.
  ReopenFresh();
  ASSERT_EQ(1, Load(false)) << (LPCSTR)msg_;
  ASSERT_EQ(master_.GetHeader()->slot[QVFindTable("ORDER")->slot].nCount, 3);
  PrepareForTheEngine();
  std::string log;
  ASSERT_EQ(0, plant::RunJobDataCreate(master_.GetHeader(), plan_.GetHeader(), log)) << log;
  EXPECT_TRUE(plant::IsTimedLogLine(plant::LastLogLine(log), "データ作成 : [ ＭＲＰ ] 終了【", "】秒")) << log;

  storetest::LoggedLines().clear();
  ASSERT_EQ(1, Save(false, 0)) << (LPCSTR)msg_;
  std::vector<std::string> written = TablesWritten();
  for (const char* key : kDumpTables)
    EXPECT_NE(std::find(written.begin(), written.end(), Q(Table(key).name[src.mode])), written.end()) << key;

  ExpectGolden(Dump(kDumpTables), "mrp-plant-db.txt");

  // Nothing changed since: the next save writes the parameter rows only.
  storetest::LoggedLines().clear();
  ASSERT_EQ(1, Save(false, 0)) << (LPCSTR)msg_;
  EXPECT_EQ(TablesWritten(), std::vector<std::string>{Q(Table("SCHEDULEPARAM").name[src.mode])}) << DumpLog();

  // The shop floor reports the final process of ORD1's first lot done, and a planner fixes a
  // job of ORD2 in time and resource; with result recovery on, the next data creation keeps
  // ORD1's jobs (fixed from the result, the earlier steps recovered) and ORD2's fixed job.
  int n = 0;
  _scheduleparam* params = Rows<_scheduleparam>("SCHEDULEPARAM", &n);
  for (int i = 0; i < n; i++)
    if (strcmp(params[i].NAME, "KP_JSKRECOVERENB") == 0) FH_SET(params[i].DATA, "1");
  _result r = {};
  FH_SET(r.JOBCODE, "ORD1:001:P10:1:0000");
  FH_SET(r.RESOURCECODE, "R1");
  FH_SET(r.STATUS, "E");
  r.RESULTQTY = 110;
  r.RESULTSTART = LocalTime(2024, 1, 10, 8);
  r.RESULTEND = LocalTime(2024, 1, 10, 12);
  Append("RESULT", r);
  _job* jobs = Rows<_job>("JOB", &n);
  for (int i = 0; i < n; i++) {
    if (strcmp(jobs[i].JOBCODE, "ORD1:001:P20:2:0000") == 0) jobs[i].PRODUCTTIME = 3600;
    if (strcmp(jobs[i].JOBCODE, "ORD2:000:P40:1:0002") == 0) {
      FH_SET(jobs[i].FIXEDFLAG, "6");
      jobs[i].JOBSTART = LocalTime(2024, 1, 11, 8);
      jobs[i].JOBEND = LocalTime(2024, 1, 11, 10);
    }
  }
  _assignresource* asrs = Rows<_assignresource>("ASSIGNRESOURCE", &n);
  for (int i = 0; i < n; i++)
    if (strcmp(asrs[i].JOBCODE, "ORD2:000:P40:1:0002") == 0) FH_SET(asrs[i].RESCODE, "R2");
  for (const char* key : {"SCHEDULEPARAM", "JOB", "ASSIGNRESOURCE"}) Table(key).SetModified(1);
  ASSERT_EQ(1, Save(false, 0)) << (LPCSTR)msg_;

  ReopenFresh();
  ASSERT_EQ(1, Load(false)) << (LPCSTR)msg_;
  PrepareForTheEngine();
  ASSERT_EQ(0, plant::RunJobDataCreate(master_.GetHeader(), plan_.GetHeader(), log)) << log;
  ASSERT_EQ(1, Save(false, 0)) << (LPCSTR)msg_;
  ExpectGolden(Dump(kDumpTablesWithResults), "mrp-plant-db-results.txt");
}

// The plant with consolidation and intermediate stock allocation: the two orders of the batch
// item BA1 merge into the first one due, SUB in stock replaces part of the first lot's SUB
// job, and the change is carried down to PART; the links reach STOCKSUBINF, the tables go
// through the save and a second run on the loaded plan writes the same tables again.
TEST_F(PlantDb, ConsolidationAndPeggingThroughLoadAndSave) {
  // The SQLite data source is made by this program's fixture, never by an outside server:
  // when it is missing the setup is broken and the run fails rather than passing unseen.
  REQUIRE_XFER(src, "SQLite", 1);
  Use(src);
  CFakeHost plant;
  plant::BuildPlant(plant);
  plant.SetParam("KP_BATCHKIKANSEL", "2");
  plant.SetParam("KP_PEGGING", "1");
  plant.SetParam("KP_STOCKCALENB", "1");
  AddOrder(plant, "ORD4", "BA1", 60, LocalTime(2024, 1, 18, 17));
  plant::AddStore(plant, "SUB", "T", LocalTime(2024, 1, 7), 60);
  for (int i = 0; i < plant.Count<_ability>(); i++) {
    _ability& a = plant.Rows<_ability>()[i];
    a.CAPACITY = 1;
    FH_SET(a.UNIT, "M");
    a.PRODUCTIONFACTOR = 100;
  }
  CopyIn(plant);
  ASSERT_EQ(1, Save(false, 1)) << (LPCSTR)msg_;

  ReopenFresh();
  ASSERT_EQ(1, Load(false)) << (LPCSTR)msg_;
  PrepareForTheEngine();
  std::string log;
  ASSERT_EQ(0, plant::RunJobDataCreate(master_.GetHeader(), plan_.GetHeader(), log)) << log;
  ASSERT_EQ(1, Save(false, 0)) << (LPCSTR)msg_;
  std::string first = Dump(kDumpTablesPegged);
  ExpectGolden(first, "mrp-plant-db-pegged.txt");

  ReopenFresh();
  ASSERT_EQ(1, Load(false)) << (LPCSTR)msg_;
  int n = 0;
  Rows<_stocksubinf>("STOCKSUBINF", &n);
  EXPECT_GT(n, 0) << "the links come back from the database";
  PrepareForTheEngine();
  ASSERT_EQ(0, plant::RunJobDataCreate(master_.GetHeader(), plan_.GetHeader(), log)) << log;
  ASSERT_EQ(1, Save(false, 0)) << (LPCSTR)msg_;
  EXPECT_EQ(Dump(kDumpTablesPegged), first);
}
