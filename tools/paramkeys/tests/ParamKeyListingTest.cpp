// data/param/README.md's table of every key the program reads, against the program: every key
// a view binds has a row, the row's type agrees with the binding, and a key with a default
// record shows that record's type and bounds.
#include <gtest/gtest.h>

#include <stdio.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CQParamDefReader.h"
#include "QVInitParam.h"
#include "QVParamKeyBindings.h"

namespace {

struct KeyRow {
  std::string type, range, line;
};

std::string Cell(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  const size_t b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The rows of the table under "## Every key the program reads", by key; the header names the
// columns, so a reordered table is still read.
std::map<std::string, KeyRow> ReadKeyTable(const std::string& path, std::string& error) {
  std::map<std::string, KeyRow> rows;
  std::ifstream in(path);
  if (!in.good()) {
    error = "cannot read " + path;
    return rows;
  }
  std::string line;
  bool inSection = false;
  int nType = -1, nRange = -1;
  while (std::getline(in, line)) {
    if (line.compare(0, 3, "## ") == 0) inSection = line == "## Every key the program reads";
    if (!inSection || line.empty() || line[0] != '|') continue;
    std::vector<std::string> cells;
    for (size_t at = 1; at < line.size();) {
      const size_t next = line.find('|', at);
      if (next == std::string::npos) break;
      cells.push_back(Cell(line.substr(at, next - at)));
      at = next + 1;
    }
    if (!cells.empty() && cells[0] == "key") {
      for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == "type") nType = static_cast<int>(i);
        if (cells[i] == "range") nRange = static_cast<int>(i);
      }
      continue;
    }
    if (cells.empty() || cells[0].size() < 3 || cells[0][0] != '`') continue;
    if (nType < 0 || nRange < 0 || static_cast<int>(cells.size()) <= nRange) {
      error = "a row without type and range columns: " + line;
      return rows;
    }
    const std::string key = cells[0].substr(1, cells[0].size() - 2);
    if (rows.count(key)) error = "a key twice: " + key;
    rows[key] = KeyRow{cells[nType], cells[nRange], line};
  }
  if (rows.empty() && error.empty()) error = "no key table in " + path;
  return rows;
}

std::string ReadmePath() { return std::string(QV_SOURCE_DIR) + "/data/param/README.md"; }

std::string WinPath(const std::string& unix) {
  std::string s = "Z:" + unix;
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

// A binding reads the key as this type; a text binding reads the stored text as it stands
// and agrees with any listed type.
bool TypeAgrees(const std::string& bound, const std::string& listed) { return bound == "text" || bound == listed; }

std::string TypeOfRecord(const char* pszType) {
  return pszType[0] == 'I'   ? "whole number"
         : pszType[0] == 'D' ? "real number"
         : pszType[0] == 'S' ? "text"
                             : std::string("record type ") + pszType;
}

class ParamKeyListing : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    rows_ = ReadKeyTable(ReadmePath(), error);
    ASSERT_EQ("", error);
  }
  std::map<std::string, KeyRow> rows_;
};

TEST_F(ParamKeyListing, EveryKeyAViewBindsHasARowOfItsType) {
  const std::vector<QVParamKeyBinding> bindings = QVCollectParamKeyBindings();
  // Every view kind reads its settings when it is made: the time scale, the text columns and
  // the period keys at least.
  ASSERT_GE(bindings.size(), 400u);
  std::map<std::string, std::string> typeOf;
  for (const QVParamKeyBinding& b : bindings) {
    if (!QVIsParamKeyName(b.key)) continue;
    const auto row = rows_.find(b.key);
    EXPECT_NE(rows_.end(), row) << b.key << " (" << b.view << ") is read but has no row";
    if (row != rows_.end()) {
      EXPECT_TRUE(TypeAgrees(b.type, row->second.type))
          << b.key << ": the " << b.view << " binds a " << b.type << ", the table says " << row->second.type;
    }
    if (b.type == "text") continue;
    const auto other = typeOf.emplace(b.key, b.type);
    EXPECT_EQ(other.first->second, b.type) << b.key << " is bound as two types";
  }
}

// A read of a name without its view's prefix (the Gantt base reads its time-scale defaults
// before the view sets its prefix) is harmless only when the same view also reads the name
// with a prefix: otherwise the view would look for a parameter that never exists.
TEST_F(ParamKeyListing, AViewReadsEveryNameWithItsPrefix) {
  const std::vector<QVParamKeyBinding> bindings = QVCollectParamKeyBindings();
  int nBare = 0;
  for (const QVParamKeyBinding& bare : bindings) {
    if (QVIsParamKeyName(bare.key)) continue;
    ++nBare;
    const std::string view = bare.view.substr(0, bare.view.find(','));
    bool bPrefixed = false;
    for (const QVParamKeyBinding& b : bindings) {
      const bool bSameName = b.key.size() > bare.key.size() &&
                             b.key.compare(b.key.size() - bare.key.size(), bare.key.size(), bare.key) == 0;
      if (bSameName && QVIsParamKeyName(b.key) && ("," + b.view + ",").find("," + view + ",") != std::string::npos)
        bPrefixed = true;
    }
    EXPECT_TRUE(bPrefixed) << "the " << view << " reads " << bare.key << " only without a prefix";
  }
  EXPECT_LE(nBare, 20) << "only the Gantt base's time-scale names";
}

TEST_F(ParamKeyListing, KeysWithADefaultRecordShowItsTypeAndBounds) {
  int nRecords = 0;
  auto check = [&](const std::string& key, const char* pszType, long lo, long hi) {
    ++nRecords;
    const auto row = rows_.find(key);
    ASSERT_NE(rows_.end(), row) << key << " has a default record but no row";
    // A date and time is stored as a text record.
    const std::string type = TypeOfRecord(pszType);
    EXPECT_TRUE(type == row->second.type || (type == "text" && row->second.type == "date and time")) << row->second.line;
    if (pszType[0] == 'I') {
      EXPECT_EQ(std::to_string(lo) + ".." + std::to_string(hi), row->second.range) << row->second.line;
    }
  };
  CQInitParamFile plan;
  ASSERT_TRUE(plan.Open(WinPath(std::string(QV_SOURCE_DIR) + "/data/param/Jpn/InitParam7.qvd").c_str()));
  _scheduleparam rec;
  while (plan.Next("PLANNER", rec))
    if (rec.NAME[0]) check(rec.NAME, rec.DATATYPE, rec.DATAMIN, rec.DATAMAX);
  FILE* f = fopen(WinPath(std::string(QV_SOURCE_DIR) + "/data/param/Jpn/InitParamProc7.qvd").c_str(), "r");
  ASSERT_NE(nullptr, f);
  char buf[1100];
  while (fgets(buf, sizeof buf, f)) {
    std::string line(buf);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    _processparam proc;
    CString strName;
    CQInitParamProcFile::ParseLine(line.c_str(), proc, strName);
    if (!strName.IsEmpty()) check((LPCSTR)strName, proc.DATATYPE, proc.DATAMIN, proc.DATAMAX);
  }
  fclose(f);
  EXPECT_GE(nRecords, 150) << "both defaults files were read";
}

// The display period's keys of the whole program are one group that every view over the Gantt
// time scale reads: each key is bound by every such view, and with one type.
TEST_F(ParamKeyListing, EveryTimeViewReadsTheWholeDisplayPeriodGroup) {
  std::vector<std::string> group = {"KP_TIMEBKTDATESEP", "KP_TIMEBKTPATSEP",  "KP_KITENSEL", "KP_KITENABSDTM",
                                    "KP_DSPSTARTSEL",    "KP_DSPSTARTABSDTM", "KP_STARTSEL", "KP_STARTABSDTM",
                                    "KP_ENDSEL",         "KP_ENDABSDTM"};
  for (const char* side : {"KP_DSPSTARTOFST", "KP_ENDOFST", "KP_STARTOFST"})
    for (const char* unit : {"MM", "WW", "DD", "HH"}) group.push_back(std::string(side) + unit);
  const char* const views[] = {
      "resource Gantt", "lot Gantt", "item Gantt", "load graph", "stock graph", "stock flow", "subcontract evaluation"};
  const std::vector<QVParamKeyBinding> bindings = QVCollectParamKeyBindings();
  for (const std::string& key : group) {
    std::vector<const QVParamKeyBinding*> found;
    for (const QVParamKeyBinding& b : bindings)
      if (b.key == key) found.push_back(&b);
    ASSERT_EQ(1u, found.size()) << key << ": bound once with one type";
    const bool bTime = key.find("ABSDTM") != std::string::npos, bSelection = key.find("SEL") != std::string::npos;
    EXPECT_EQ(bTime ? "date and time" : bSelection ? "whole number" : "text", found[0]->type) << key;
    for (const char* view : views)
      EXPECT_NE(std::string::npos, ("," + found[0]->view + ",").find(std::string(",") + view + ","))
          << "the " << view << " does not read " << key;
  }
}

// The settings groups that the views over a time scale read through one binding table each
// (the scale's look, the five text columns, the print period): every view that binds a group
// reads each of its keys under its own prefix, with the group's type.
TEST_F(ParamKeyListing, EveryViewReadsItsSettingsGroupsWhole) {
  const std::vector<std::pair<std::string, std::string>> look = {
      {"TMSCFONTNM", "text"},         {"USCALEHEIGHT", "whole number"},  {"LSCALEHEIGHT", "whole number"},
      {"ROWHEIGHT", "whole number"},  {"TMSCFONTSTYLE", "whole number"}, {"TMSCFONTSIZE", "whole number"},
      {"TMSCFONTCOLOR", "RGB colour"}};
  std::vector<std::pair<std::string, std::string>> columns;
  for (int n = 1; n <= 5; ++n) {
    const std::string k = std::to_string(n);
    for (const char* name : {"CLMTITLE", "CLMFMTSTR", "CLMNMFINDCD", "CLMSTRFONTNM"}) columns.push_back({name + k, "text"});
    for (const char* name : {"COLWIDTH", "CLMNMSEL", "CLMSTRFONTSTYLE", "CLMSORTKIND", "CLMSTRFONTSIZE"})
      columns.push_back({name + k, "whole number"});
    columns.push_back({"CLMSTRBKCOLOR" + k, "RGB colour"});
  }
  std::vector<std::pair<std::string, std::string>> print = {
      {"PRINTRANGE", "whole number"},           {"PRINTRANGESTARTSEL", "whole number"},
      {"PRINTRANGEENDSEL", "whole number"},     {"PRINTRANGESTARTABSDTM", "date and time"},
      {"PRINTRANGEENDABSDTM", "date and time"}};
  for (const char* side : {"PRINTRANGESTARTOFST", "PRINTRANGEENDOFST"})
    for (const char* unit : {"MM", "WW", "DD"}) print.push_back({std::string(side) + unit, "text"});
  const struct {
    const char* view;
    const char* prefix;
    bool bPrint;
  } views[] = {
      {"resource Gantt", "GT_RSC", true},        {"lot Gantt", "GT_LOT", true},
      {"item Gantt", "GT_ITEM", true},           {"load graph", "GT_LD", true},
      {"stock graph", "GT_STK", true},           {"stock flow", "GR_STOCKF", true},
      {"subcontract evaluation", "GR_GAI", false}, {"due-date evaluation", "GR_LST", false},
      {"lead-time and stay-time evaluation", "GR_LT", false}, {"lead-time and stay-time evaluation", "GR_TAI", false},
  };
  const std::vector<QVParamKeyBinding> bindings = QVCollectParamKeyBindings();
  auto expectGroup = [&](const char* view, const std::string& prefix,
                         const std::vector<std::pair<std::string, std::string>>& group) {
    for (const auto& k : group) {
      const std::string key = prefix + k.first;
      bool bFound = false;
      for (const QVParamKeyBinding& b : bindings) {
        if (b.key != key || ("," + b.view + ",").find(std::string(",") + view + ",") == std::string::npos) continue;
        bFound = true;
        EXPECT_EQ(k.second, b.type) << key << " (" << view << ")";
      }
      EXPECT_TRUE(bFound) << "the " << view << " does not read " << key;
    }
  };
  for (const auto& v : views) {
    expectGroup(v.view, v.prefix, look);
    expectGroup(v.view, v.prefix, columns);
    if (v.bPrint) expectGroup(v.view, v.prefix, print);
  }
}

// Every row has a type of the listing's words and a range that fits it.
TEST_F(ParamKeyListing, EveryRowHasATypeAndARange) {
  for (const auto& r : rows_) {
    const std::string& t = r.second.type;
    const std::string& range = r.second.range;
    EXPECT_TRUE(t == "whole number" || t == "real number" || t == "RGB colour" || t == "date and time" || t == "text")
        << r.second.line;
    EXPECT_FALSE(range.empty() || range == "-") << r.second.line;
    if (t == "RGB colour") {
      EXPECT_EQ("0..16777215", range) << r.second.line;
    }
    if (t == "whole number" && range != "any") {
      long lo = 0, hi = 0;
      char tail = 0;
      EXPECT_EQ(2, sscanf(range.c_str(), "%ld..%ld%c", &lo, &hi, &tail)) << r.second.line;
      EXPECT_LE(lo, hi) << r.second.line;
    }
  }
}

// The reader of the table: a reordered header still finds the columns; a row without them,
// a key twice and a missing file are errors.
TEST(ParamKeyTableReader, FindsColumnsByTheirHeaderAndRefusesBrokenTables) {
  struct {
    const char* text;
    const char* error;  // prefix of the error, "" for none
    const char* type;
  } cases[] = {
      {"## Every key the program reads\n| key | range | type |\n|---|---|---|\n| `A` | 0..1 | whole number |\n", "",
       "whole number"},
      {"## Every key the program reads\n| key | type |\n|---|---|\n| `A` | text |\n", "a row without", ""},
      {"## Every key the program reads\n| key | type | range |\n| `A` | text | x |\n| `A` | text | x |\n", "a key twice",
       "text"},
      {"## Other\n| key | type | range |\n| `A` | text | x |\n", "no key table", ""},
  };
  const std::string path = std::string(getenv("TEMP") ? getenv("TEMP") : ".") + "\\qv_param_keys_table.md";
  for (const auto& c : cases) {
    {
      std::ofstream out(path, std::ios::binary);
      out << c.text;
    }
    std::string error;
    const std::map<std::string, KeyRow> rows = ReadKeyTable(path, error);
    EXPECT_EQ(0u, error.find(c.error)) << c.text << " -> " << error;
    if (*c.type) {
      ASSERT_EQ(1u, rows.count("A")) << c.text;
      EXPECT_EQ(c.type, rows.at("A").type);
    }
  }
  remove(path.c_str());
  std::string error;
  ReadKeyTable(path, error);
  EXPECT_EQ(0u, error.find("cannot read")) << error;
}

}  // namespace
