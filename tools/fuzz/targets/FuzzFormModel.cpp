// Target "formmodel": a grid form's working copy driven by a stream of the steps its window
// takes: loads of shared records given by the input, cells typed into any row and column,
// rows inserted and removed, row orders (possibly no permutation), counted grid commands,
// trimming, the data check and reloads. The model checks its invariants after every step
// (CheckInvariants; a failed check fails the input), and the shared records are never written.
#include <stddef.h>
#include <string.h>

#include <string>
#include <vector>

#include "CQFormModel.h"
#include "QvFuzz.h"

namespace {

#pragma pack(push, 1)
struct FormFuzzRecord {
  char CODE[9];
  char NAME[21];
  int QTY;
  double RATE;
  __time64_t WHEN;
  unsigned short FLAGS;
  unsigned COLOR;
};
#pragma pack(pop)

const _formcolumn kColumns[] = {
    QV_FORM_COL(FormFuzzRecord, CODE, QVCOL_TEXT, 8, QVKEY_START, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(FormFuzzRecord, NAME, QVCOL_TEXT, 20, QVKEY_APPEND, 0, 0, QVDEF_TEXT, 0, "name"),
    QV_FORM_COL(FormFuzzRecord, QTY, QVCOL_INT32, 4, 0, 1, 0, QVDEF_NUMBER, 7, ""),
    QV_FORM_PLAIN(FormFuzzRecord, RATE, QVCOL_DOUBLE, 8, 0),
    QV_FORM_PLAIN(FormFuzzRecord, WHEN, QVCOL_DATETIME, 19, 1),
    QV_FORM_PLAIN(FormFuzzRecord, FLAGS, QVCOL_INT16, 2, 0),
    QV_FORM_PLAIN(FormFuzzRecord, COLOR, QVCOL_COLOR, 4, 0),
    QV_FORM_COLUMNS_END,
};

// The input read a byte at a time; past its end every read is 0.
struct FormFuzzInput {
  const unsigned char* p;
  size_t n, at = 0;
  bool More() const { return at < n; }
  unsigned Byte() { return at < n ? p[at++] : 0; }
  std::string Text() {
    const unsigned len = Byte() % 24;
    std::string s;
    for (unsigned i = 0; i < len; ++i) s += static_cast<char>(Byte() | 1);  // no zero inside
    return s;
  }
};

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  // Load 3 records, type a code and a quantity, insert, order, remove, apply-like reset.
  seeds.push_back({0, 3, 2, 1, 1, 3, 'A', 'B', 'C', 2, 2, 3, 2, '1', '2', 3, 1, 2, 5, 2, 1, 0, 6, 1, 9, 4, 2, 3, 7});
  seeds.push_back({0, 8, 1, 10, 0, 5, 1, 7, 3, 0, 0, 8, 0, 4, 1, 2, 6, 0, 9});
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  FormFuzzInput in{d, n};
  // The shared records: the first bytes of the input after the kind, at most 16 records.
  const BOOL bEditable = (in.Byte() & 1) == 0;
  std::vector<FormFuzzRecord> shared(20);  // loads show at most 16, capacity at most 19
  for (FormFuzzRecord& r : shared)
    for (size_t i = 0; i < sizeof r; ++i)
      reinterpret_cast<unsigned char*>(&r)[i] = static_cast<unsigned char>(in.Byte());
  const std::vector<FormFuzzRecord> before = shared;
  CQFormModel model;
  model.SetColumns(kColumns);
  model.SetRecordSize(sizeof(FormFuzzRecord));
  model.SetEditable(bEditable);
  for (int step = 0; step < 64 && in.More(); ++step) {
    const unsigned op = in.Byte() % 10;
    const DWORD nRow = in.Byte() % 20, nCol = in.Byte() % 10;
    switch (op) {
      case 0: {
        const int nCount = static_cast<int>(in.Byte() % 17);
        model.Load(shared.data(), nCount, nCount + static_cast<int>(in.Byte() % 4));
        break;
      }
      case 1: model.StoreCell(nRow, nCol, in.Text().c_str()); break;
      case 2: model.InsertRows(nRow, in.Byte() % 4); break;
      case 3: model.RemoveRows(nRow, nRow + in.Byte() % 4); break;
      case 4: {
        std::vector<int> order(static_cast<size_t>(in.Byte() % 20));
        for (int& o : order) o = static_cast<int>(in.Byte() % 20);
        model.SetRowOrder(order);
        break;
      }
      case 5: model.OnGridCommand(static_cast<int>(in.Byte() % 4), (in.Byte() & 1) ? "Cut" : "Format cells"); break;
      case 6: model.SetModified(in.Byte() & 1); break;
      case 7: model.TrimTextFields(); break;
      case 8: model.CheckRows(); break;
      case 9: {
        QVCellLook look;
        model.FormatCell(nRow, nCol, look);
        model.CellText(nRow, nCol);
        model.RowKey(nRow);
        model.DropRowOrder();
        break;
      }
    }
    if (!model.CheckInvariants()) {
      why =
          "the form model broke an invariant after step " + std::to_string(step) + " (kind " + std::to_string(op) + ")";
      return QVFUZZ_FAILED;
    }
  }
  if (memcmp(before.data(), shared.data(), shared.size() * sizeof(FormFuzzRecord)) != 0) {
    why = "the model wrote into the shared records";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(formmodel, "formmodel", nullptr, Seeds, Run);
