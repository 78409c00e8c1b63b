// Target "chart_tables": the chart wizard's text tables (graph types with family tables, the
// setting tables) and its layout lines. Every parse must end, keep family names within their
// field and give texts without line ends.
#include "QvFuzz.h"

#include <afxwin.h>

#include <cstring>
#include <string>

#include "SRGGraphTables.h"

namespace {

// Runs one text through ParseTable with its flag on and off and then through ParseLayouts,
// whatever the text was written for, so a layout line also meets the table parser. CheckTable
// looks at the entries after each table parse, and the first breach sets why and ends the run.
void MakeSeeds(std::vector<QvFuzzBytes>& seeds) {
  const char* texts[] = {
      "// graph types\r\n0 FAMILY_NONE No chart\r\n10000 FAMILY_VERTICAL Lines with markers\r\n",
      "1000000 Automatic\r\n0 No frame or labels\r\n",
      "0 None\r\n10 Small shadow\r\n20 Medium\r\n30 Large\r\n",
      "Background 3 0 0 1 0 0 100 100 Title 3 0 0 1 5 2 95 14 Display 3 0 0 1 5 16 95 96\r\n",
      "Legend 3 7 1 0 75 16 97 60\r\n/ comment\r\n  \r\nffffffff X y\r\n",
      "7fffffff FAMILY_ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJK x\n",
  };
  for (const char* t : texts) seeds.push_back(QvFuzzBytes(t, t + strlen(t)));
}

// An empty table passes, as does a family name of exactly kMaxFamilyName characters; why is
// written only on failure.
QvFuzzVerdict CheckTable(const SRGTable& table, std::string& why) {
  for (const SRGTableEntry& e : table) {
    if (e.strFamily.GetLength() > SRGGraphTables::kMaxFamilyName) {
      why = "family name longer than its field";
      return QVFUZZ_FAILED;
    }
    if (strchr(e.strText, '\n') != NULL) {
      why = "entry text holds a line end";
      return QVFUZZ_FAILED;
    }
  }
  return QVFUZZ_OK;
}

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  // The copy supplies the ending zero that raw input may lack. The parsers receive only a pointer,
  // so a zero inside the input ends the text for them.
  const std::string text(reinterpret_cast<const char*>(data), size);
  SRGTable table;
  SRGGraphTables::ParseTable(text.c_str(), TRUE, table);
  if (CheckTable(table, why) != QVFUZZ_OK) return QVFUZZ_FAILED;
  // The table object is reused, so the second check covers whatever it holds after both parses.
  SRGGraphTables::ParseTable(text.c_str(), FALSE, table);
  if (CheckTable(table, why) != QVFUZZ_OK) return QVFUZZ_FAILED;
  std::vector<SRGLayout> layouts;
  SRGGraphTables::ParseLayouts(text.c_str(), layouts);
  for (const SRGLayout& layout : layouts) {
    if (layout.empty()) {
      why = "empty layout kept";
      return QVFUZZ_FAILED;
    }
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(chart_tables, "chart_tables", nullptr, MakeSeeds, Run);
