// Target "formcell": texts typed or pasted into the cells of a grid form, read back into a
// record field of every column type between guard bytes. The guards stay untouched, a text
// field stays terminated inside its width without a cut double-byte character, and the field
// shows again without trouble.
#include <string.h>

#include <string>

#include "QVFormColumn.h"
#include "QvFuzz.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  const char* texts[] = {"0x00ff00", "255", "-1", "010", "0x10", "abc", "0.333333333333333", "1e308",
                         "2009/04/01 08:30:00", "45000", "8:05", "0.5", "品目品目品目品目品目", "ABCDEFGHIJKLMNOP",
                         "", "  -12  ", "1969/12/31 23:59:59", "9999/12/31 23:59:59"};
  for (const char* t : texts) seeds.emplace_back(t, t + strlen(t));
}

const unsigned char kGuard = 0xA5;
const int kGuardSize = 16;

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  std::string text(reinterpret_cast<const char*>(d), n);
  text = text.c_str();  // a cell's text ends at its first zero
  const int types[] = {QVCOL_COLOR, QVCOL_INT16, QVCOL_INT32, 4, QVCOL_DOUBLE, QVCOL_DATETIME, QVCOL_TEXT};
  for (int type : types) {
    for (int width : {1, 8, 32}) {
      for (BOOL bShift : {FALSE, TRUE}) {
        if ((type != QVCOL_TEXT && (width != 8 || bShift)) || (type == QVCOL_TEXT && bShift && width != 8)) continue;
        const int nField = type == QVCOL_TEXT ? width + 1 : 8;
        unsigned char buf[kGuardSize * 2 + 64];
        memset(buf, kGuard, sizeof(buf));
        _formcolumn col = {"f", QVKEY_START, 0, type, 0, kGuardSize, width, QVDEF_NONE, 0, ""};
        QVStoreField(col, buf, text.c_str(), bShift);
        for (int i = 0; i < kGuardSize; ++i)
          if (buf[i] != kGuard) return why = "a byte before the field was written", QVFUZZ_FAILED;
        for (size_t i = kGuardSize + nField; i < sizeof(buf); ++i)
          if (buf[i] != kGuard) return why = "a byte after the field was written (type " + std::to_string(type) + ")", QVFUZZ_FAILED;
        if (type == QVCOL_TEXT) {
          const char* p = reinterpret_cast<const char*>(buf + kGuardSize);
          const size_t len = strnlen(p, static_cast<size_t>(nField));
          if (len > static_cast<size_t>(width)) return why = "a text field is not terminated inside its width", QVFUZZ_FAILED;
          if (static_cast<int>(len) != QVFitCp932(p, width)) return why = "a text field ends inside a character", QVFUZZ_FAILED;
        }
        QVCellLook look;
        QVFormatField(col, buf, look);
        QVFormatField(col, buf, look, QVCELL_BROWSE);
        CString key = QVColumnKeyText(col, text.c_str(), TRUE);
        QVAdjustSortKey(key);
      }
    }
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(formcell, "formcell", nullptr, Seeds, Run);
