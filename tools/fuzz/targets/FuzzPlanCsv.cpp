// Target "plancsv": the planning driver's text-table import. The first byte of an input
// chooses the table, the rest is the file's text. The reader must accept or refuse; what it
// accepts must be whole records with every text field ending in a zero within its width.
#include "QvFuzz.h"

#include <string.h>

#include "QvPlan.h"

namespace {

const char* const kTables[] = {"ORDER", "ITEM", "RESOURCE", "ABILITY", "SCHEDULEPARAM", "BASECALENDAR", "SHIFTS",
                               "COMPOSITION"};

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  if (size == 0) return QVFUZZ_OK;
  const QVTableDef* def = QVFindTable(kTables[data[0] % (sizeof kTables / sizeof kTables[0])]);
  if (!def) {
    why = "table missing from the catalog";
    return QVFUZZ_FAILED;
  }
  const QvCsvTable table = {def->columns, def->columnCount, def->recordSize, def->key};
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  QvCsvRows rows;
  std::string reason;
  if (!QvParseCsvRows(table, text, "planner", strcmp(def->key, "SCHEDULEPARAM") == 0, rows, reason)) {
    if (reason.empty() || reason[0] != ':') {
      why = "refused without a place: " + reason;
      return QVFUZZ_FAILED;
    }
    return QVFUZZ_OK;
  }
  if (rows.bytes.size() != static_cast<size_t>(rows.nRows) * static_cast<size_t>(def->recordSize)) {
    why = "rows and bytes disagree";
    return QVFUZZ_FAILED;
  }
  for (int r = 0; r < rows.nRows; ++r) {
    const char* rec = &rows.bytes[static_cast<size_t>(r) * def->recordSize];
    for (int c = 0; c < def->columnCount; ++c) {
      const QVColumnDef& col = def->columns[c];
      if (col.type == QV_COLTYPE_TEXT && memchr(rec + col.offset, '\0', static_cast<size_t>(col.width)) == nullptr) {
        why = std::string("an unterminated text in ") + col.name[1];
        return QVFUZZ_FAILED;
      }
    }
  }
  return QVFUZZ_OK;
}

// Every sample file with the table byte of its table in front.
void MakeSeeds(std::vector<QvFuzzBytes>& seeds) {
  const char* const texts[] = {
      "LOTCODE,ITEMCODE,QTY,ORDERDATETIME,LOTPRIORITY\nSO-1,P-100,10,2027/01/05 08:00:00,1\n\"S,2\",\"P\"\"1\",2.5,,3\n",
      "ITEMCODE,ITEMTYPE\nNEW-1,P\n# comment\n\nNEW-2,M\n",
      "RESCODE,RESTYPE\r\nR1,M\r\n",
  };
  for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i) {
    const std::string input = std::string(1, static_cast<char>(i)) + texts[i];
    seeds.push_back(QvFuzzBytes(input.begin(), input.end()));
  }
}

}  // namespace

QVFUZZ_TARGET(plancsv, "plancsv", nullptr, MakeSeeds, Run);
