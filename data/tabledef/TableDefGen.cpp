// TableDefGen.cpp - writes the database utility's table-definition files
// (TableInfo7_Std.qvd, _Pro, _Db2, _Syb) from the plan data store's table catalog
// (store/QVTableDefs.inc), so that the names the utility creates are the names the main
// program reads and writes. A build-time developer tool compiled for the build machine; the
// files it writes are installed in the language folder. See README.md beside it for the
// choices it makes (SQL types per dialect, service-table columns, order of the tables).
//
// Compile with -fexec-charset=CP932: the files are read by a code page 932 program, and
// the names in the catalog are written as string literals.
//
// Usage: TableDefGen <output folder>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Column {
  std::string field;  // record field, also the mode-1 name
  std::string kind;   // TXT, I32, DBL, TIM
  int width;
  int flag;
  int key;
  std::string name0, name2;
};

struct Table {
  std::string key;  // table key of the store (ITEM, ...)
  int extension;
  int idColumn;
  std::string name[3];
  std::vector<Column> columns;
};

// One column of an output table: names in file order (English, Japanese, second English).
struct OutColumn {
  bool key, notNull;
  std::string kind;
  int width;
  std::string english, japanese, english2;
};

struct OutTable {
  std::string infoKey;
  std::string english, japanese, english2;
  std::vector<OutColumn> columns;
};

std::vector<Table> g_tables;
std::map<std::string, std::vector<std::string>> g_service;  // role -> names of modes 0, 1, 2

void LoadCatalog() {
#define QV_TABLE(rec, KEY, size, set, setType, slot, file, stringId, stage, catalogIndex, saveNumber, ext, \
                 idColumn, mode0, mode1, mode2, sort)                                                      \
  g_tables.push_back(Table{#KEY, ext, idColumn, {mode0, mode1, mode2}, {}});
#define QV_COL(rec, FIELD, kind, width, offset, flag, key, mode0, mode2) \
  g_tables.back().columns.push_back(Column{#FIELD, #kind, width, flag, key, mode0, mode2});
#define QV_END(rec)
#define QV_SERVICE(role, mode0, mode1, mode2) g_service[#role] = {mode0, mode1, mode2};
#include "QVTableDefs.inc"
#undef QV_TABLE
#undef QV_COL
#undef QV_END
#undef QV_SERVICE
}

[[noreturn]] void Fail(const std::string& text) {
  fprintf(stderr, "TableDefGen: %s\n", text.c_str());
  exit(1);
}

const Table& FindTable(const std::string& key) {
  for (const Table& t : g_tables)
    if (t.key == key) return t;
  Fail("the catalog has no table " + key);
}

const std::string& Service(const char* role, int mode) {
  auto it = g_service.find(role);
  if (it == g_service.end()) Fail(std::string("the catalog has no service name ") + role);
  return it->second[mode];
}

// The INFO key of a table is its mode-0 name without the "QV_" prefix; the utility finds
// the tables by these texts (its string table holds the same texts).
std::string InfoKey(const std::string& mode0) {
  if (mode0.compare(0, 3, "QV_") != 0) Fail("mode-0 table name without QV_: " + mode0);
  return mode0.substr(3);
}

OutColumn FromCatalog(const Column& c, bool notNull) {
  return OutColumn{c.key != 0, notNull || c.key != 0, c.kind, c.width, c.field, c.name0, c.name2};
}

OutColumn IdColumn() { return OutColumn{false, true, "I32", 4, "ID", "ＩＤ", "ID"}; }

// A data table of the catalog: the main table, and its "_E3" extension table when it has one.
// The main table keeps the columns of flag 1 and 2 (all of them when there is no extension);
// the extension repeats the key columns and holds the columns of flag 3.
void AddDataTable(const Table& t, std::vector<OutTable>& out) {
  OutTable main{InfoKey(t.name[0]), t.name[1], t.name[0], t.name[2], {}};
  if (t.idColumn) main.columns.push_back(IdColumn());
  for (const Column& c : t.columns)
    if (!t.extension || c.flag != 3) main.columns.push_back(FromCatalog(c, false));
  out.push_back(main);
  if (!t.extension) return;
  OutTable ext{main.infoKey + "_E3", t.name[1] + "_E3", t.name[0] + "_E3", t.name[2] + "_E3", {}};
  for (const Column& c : t.columns)
    if (c.key || c.flag == 3) ext.columns.push_back(FromCatalog(c, false));
  out.push_back(ext);
}

const Column& FieldOf(const Table& t, const char* field) {
  for (const Column& c : t.columns)
    if (c.field == field) return c;
  Fail(t.key + " has no field " + field);
}

OutColumn ServiceColumn(const Table& t, const char* field, const char* role, bool key) {
  const Column& c = FieldOf(t, field);
  return OutColumn{key, key, c.kind, c.width, Service(role, 1), Service(role, 0), Service(role, 2)};
}

// The table-size table: the table name first, the count second (the utility reads the
// count as the second column). The count column has no name in the catalog: RECORDCOUNT,
// after the record field, and "レコード数" in Japanese.
void AddTableSize(std::vector<OutTable>& out) {
  const Table& t = FindTable("TABLESIZE");
  OutTable o{InfoKey(t.name[0]), t.name[1], t.name[0], t.name[2], {}};
  o.columns.push_back(ServiceColumn(t, "TABLENAME", "TABLENAMECOLUMN", true));
  const Column& count = FieldOf(t, "RECORDCOUNT");
  o.columns.push_back(OutColumn{false, true, count.kind, count.width, "RECORDCOUNT", "レコード数", "RECORDCOUNT"});
  out.push_back(o);
}

// The update-status table in the column order of its rows: table name, client name,
// update time, received time.
void AddUpdateStatus(std::vector<OutTable>& out) {
  const Table& t = FindTable("UPDATESTATUS");
  OutTable o{InfoKey(t.name[0]), t.name[1], t.name[0], t.name[2], {}};
  o.columns.push_back(ServiceColumn(t, "TABLENAME", "TABLENAMECOLUMN", true));
  o.columns.push_back(ServiceColumn(t, "USERNAME", "CLIENTNAMECOLUMN", false));
  o.columns.push_back(ServiceColumn(t, "UDATE", "UPDATETIMECOLUMN", false));
  o.columns.push_back(ServiceColumn(t, "RECEIVE", "RECEIVEDCOLUMN", false));
  out.push_back(o);
}

// The start-state and request tables through which other programs drive the main program.
// They hold one row of text columns; the first column stays nullable because the utility
// seeds the row with a NULL in it.
OutColumn Text(int chars, const char* english, const char* japanese, const char* english2) {
  return OutColumn{false, false, "TXT", chars + 1, english, japanese, english2};
}

void AddStartState(std::vector<OutTable>& out) {
  OutTable o{"起動状態管理", "QV_CONDITION", "QV_起動状態管理", "QV_E_ACTIVATIONMGMT", {}};
  o.columns.push_back(Text(10, "STARTCONDITION", "起動状態", "ACTIVATIONSTATUS"));
  o.columns.push_back(Text(10, "PLANCONDITION", "計画状態", "SCHEDULESTATUS"));
  out.push_back(o);
}

void AddRequest(std::vector<OutTable>& out) {
  OutTable o{"リクエスト管理", "QV_REQUEST", "QV_リクエスト管理", "QV_E_REQUESTMGMT", {}};
  o.columns.push_back(Text(10, "STOPREQUEST", "終了依頼", "STOPREQUEST"));
  o.columns.push_back(Text(10, "PLANREQUEST", "計画依頼種別", "SCHEDULEREQUESTTYPE"));
  o.columns.push_back(Text(10, "RESULT", "依頼結果", "REQUESTRESULT"));
  o.columns.push_back(Text(255, "MESSAGE", "メッセージ", "RESULTMESSAGE"));
  out.push_back(o);
}

// Every table in the order of the utility's standard-count list, each extension table
// right after its main table.
std::vector<OutTable> BuildTables() {
  static const char* const kOrder[] = {
      "ITEM", "NAMEGROUP", "SPEC", "RESOURCE", "SELECTSPEC", "GAICYU", "COMPOSITION", "PROCESS", "CUSTOMER",
      "SUPPLY", "SHIFTS", "BASECALENDAR", "OPTIONCALENDAR", "DANDORI", "SCHEDULEPARAM", "UPDATESTATUS",
      "ORDER", "TABLESIZE", "NEXTRESCONSTRAIN", "BATCHQTY", "DANDORINAME", "@STARTSTATE", "@REQUEST",
      "ABILITY", "LOT", "RESULT", "STOREHOUSE", "JOB", "ASSIGNRESOURCE", "RESOURCEPLAN", "ITEMPLAN",
      "STOCKSUBINF", "LOTSTARTCONSTRAIN", "PROCESSPARAM", "PROCESSPARAMNAME"};
  std::vector<OutTable> out;
  std::map<std::string, int> used;
  for (const char* key : kOrder) {
    std::string k = key;
    used[k]++;
    if (k == "@STARTSTATE") AddStartState(out);
    else if (k == "@REQUEST") AddRequest(out);
    else if (k == "TABLESIZE") AddTableSize(out);
    else if (k == "UPDATESTATUS") AddUpdateStatus(out);
    else AddDataTable(FindTable(k), out);
  }
  // A table added to the catalog must be added here too.
  for (const Table& t : g_tables)
    if (used[t.key] != 1) Fail("catalog table " + t.key + " is not listed exactly once");
  return out;
}

// ---- dialects ---------------------------------------------------------------------------
struct Dialect {
  const char* fileName;
  const char* title;
  const char* text;     // "%d": characters
  const char* integer;
  const char* real;
  const char* time;     // "%Y/%m/%d %H:%M:%S" as text
};

const Dialect kDialects[] = {
    {"TableInfo7_Std.qvd", "STD: SQLite and other SQL-92 databases", "varchar(%d)", "integer", "double precision",
     "varchar(19)"},
    {"TableInfo7_Pro.qvd", "PRO: PostgreSQL", "varchar(%d)", "integer", "double precision", "varchar(19)"},
    {"TableInfo7_Db2.qvd", "DB2", "VARCHAR(%d)", "INTEGER", "DOUBLE", "VARCHAR(19)"},
    {"TableInfo7_Syb.qvd", "SYB: Sybase and SQL Server", "varchar(%d)", "int", "float", "varchar(19)"},
};

std::string SqlType(const Dialect& d, const OutColumn& c) {
  char buf[64];
  if (c.kind == "TXT") {
    // The record holds width bytes with the terminating zero.
    if (c.width < 2) Fail("text column " + c.english + " narrower than two bytes");
    snprintf(buf, sizeof buf, d.text, c.width - 1);
    return buf;
  }
  if (c.kind == "I32") return d.integer;
  if (c.kind == "DBL") return d.real;
  if (c.kind == "TIM") return d.time;
  Fail("unknown column kind " + c.kind);
}

// Names go into comma-separated lines and unquoted SQL: no separators, blanks or quotes,
// and short enough for every database (PostgreSQL keeps 63 bytes of UTF-8, which is at most
// 42 bytes of code page 932).
void CheckName(const std::string& name) {
  if (name.empty() || name.size() > 42) Fail("bad name length: " + name);
  for (unsigned char ch : name)
    if (ch <= ' ' || ch == ',' || ch == '\'' || ch == '"' || ch == ';' || ch == '(' || ch == ')')
      Fail("name with a separator, blank or quote: " + name);
}

struct Parameter {
  const char* key;
  const char* value;
};

const Parameter kParameters[] = {
    {"$BASE_MAXRESOURCE", "50"},         {"$BASE_MAXPROCESS", "50"},
    {"$BASE_MAXCOMPOSITION", "400"},     {"$BASE_AVEPROCESS", "12"},
    {"$BASE_AVERESINPROC", "4"},         {"$BASE_AVEORDER", "20"},
    {"$BASE_STDPLANDAYS", "60"},         {"$CONST_MAXTABLESIZE", "32"},
    {"$CONST_MAXUPDATESTATUS", "31"},    {"$CONST_MAXPLANPARAM", "750"},
    {"$CONST_MAXNAMEGRP", "10"},         {"$CONST_MAXSELECTSPEC", "50"},
    {"$CONST_MAXGAICYU", "20"},          {"$CONST_MAXCUSTOMER", "50"},
    {"$CONST_MAXSUPPLY", "50"},          {"$CONST_MAXSHIFTS", "10"},
    {"$CONST_MAXBATCHQTY", "10"},        {"$CONST_MAXNEXTRESCONSTRAIN", "10"},
    {"$CONST_MAXDANDORINAME", "10"},     {"$CONST_MAXCONSITION", "1"},
    {"$CONST_MAXREQUEST", "1"},          {"$COEF_MAXSPEC", "16"},
    {"$COEF_MAXBASECAL", "10"},          {"$COEF_MAXDETAILCAL", "15"},
    {"$COEF_MAXLOT", "1"},               {"$COEF_MAXASSIGNRESOURCE", "1.5"},
    {"$COEF_MAXRESOURCEPLAN1", "4"},     {"$COEF_MAXRESOURCEPLAN2", "5"},
    {"$COEF_MAXSTOREHOUSE", "8"},        {"$COEF_MAXITEMPLAN", "4"},
    {"$COEF_MAXPROCESSPARAM", "5"},      {"$COEF_MAXPROCESSPARAMNAME", "40"},
};

void Write(const std::string& folder, const Dialect& d, const std::vector<OutTable>& tables) {
  std::string path = folder + "/" + d.fileName;
  std::string tmp = path + ".tmp";
  FILE* f = fopen(tmp.c_str(), "wb");
  if (!f) Fail("cannot write " + tmp);
  // The files are Windows text files: CR LF line ends.
  auto line = [f](const std::string& s) { fprintf(f, "%s\r\n", s.c_str()); };
  line(std::string("# ") + d.fileName + " - table definitions of the database utility, dialect " + d.title + ".");
  line("# Generated from the table catalog of the plan data store; do not edit by hand.");
  line("# Lines that do not begin with \"$\" are comments. Without a $LANGUAGE line the tables are");
  line("# created with their Japanese names (naming mode 0).");
  line("");
  for (const Parameter& p : kParameters) line(std::string(p.key) + "," + p.value);
  line("");
  line("$$$TABLE DEFINE START$$$");
  for (const OutTable& t : tables) {
    line("");
    line("$$INFO$$," + t.infoKey);
    line("$$NAME$$," + t.english + "," + t.japanese + "," + t.english2);
    for (const std::string* n : {&t.english, &t.japanese, &t.english2}) CheckName(*n);
    std::map<std::string, int> seen[3];
    int i = 0;
    for (const OutColumn& c : t.columns) {
      if (seen[0][c.english]++ || seen[1][c.japanese]++ || seen[2][c.english2]++)
        Fail("two columns of one name in " + t.english);
      for (const std::string* n : {&c.english, &c.japanese, &c.english2}) CheckName(*n);
      char num[16];
      snprintf(num, sizeof num, "$%04d$", i++);
      line(std::string(num) + "," + (c.key ? "Key" : "") + "," + (c.notNull ? "NN" : "") + "," + SqlType(d, c) +
           "," + c.english + "," + c.japanese + "," + c.english2);
    }
    line("$$");
  }
  if (fclose(f) != 0 || rename(tmp.c_str(), path.c_str()) != 0) Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) Fail("usage: TableDefGen <output folder>");
  LoadCatalog();
  std::vector<OutTable> tables = BuildTables();
  for (const Dialect& d : kDialects) Write(argv[1], d, tables);
  return 0;
}
