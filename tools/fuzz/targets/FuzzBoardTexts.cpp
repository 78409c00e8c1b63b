// Target "boardtexts": texts the planning board reads from stored rows and parameters - job
// codes shifted in their process order (with the separator taken from the input), the
// date-change time, chart colour texts and the resource-code lists of the select dialog.
// The first byte picks the text kind, the second the pivot and step of a shift.
#include <string.h>

#include "CJobSelect.h"
#include "CQCalendarEdit.h"
#include "CQMtoEdit.h"
#include "CQOrderEditDlg.h"
#include "QvFuzz.h"

namespace {

void AddBoardSeed(std::vector<QvFuzzBytes>& seeds, char kind, char arg, const char* text) {
  QvFuzzBytes b = {static_cast<unsigned char>(kind), static_cast<unsigned char>(arg)};
  b.insert(b.end(), text, text + strlen(text));
  seeds.push_back(b);
}

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  AddBoardSeed(seeds, 0, 2, ":|L001:001:P10:3:0001");
  AddBoardSeed(seeds, 0, 9, "--|L--001--P--9--0002");
  AddBoardSeed(seeds, 1, 0, "06:00:00");
  AddBoardSeed(seeds, 2, 0, "0xff");
  AddBoardSeed(seeds, 3, 0, "R1\nR2\n\nR3");
}

QvFuzzVerdict RunShift(unsigned char arg, const std::string& text, std::string& why) {
  const size_t bar = text.find('|');
  const std::string sep = bar == std::string::npos || bar == 0 ? ":" : text.substr(0, bar);
  CString code = bar == std::string::npos ? text.c_str() : text.substr(bar + 1).c_str();
  QVMtoJobCode before;
  const BOOL bParsed = CQMtoEdit::SplitJobCode(code, sep.c_str(), before);
  const int nStep = (arg & 1) ? 1 : -1, nPivot = arg >> 1;
  const CString old = code;
  if (!CQMtoEdit::ShiftJobCodeOrder(code, nPivot, sep.c_str(), nStep)) {
    if (code != old) why = "a refused shift changed the code";
    return why.empty() ? QVFUZZ_OK : QVFUZZ_FAILED;
  }
  QVMtoJobCode after;
  if (!bParsed || code.GetLength() >= static_cast<int>(sizeof(_job::JOBCODE)) ||
      !CQMtoEdit::SplitJobCode(code, sep.c_str(), after) || after.nOrder != before.nOrder + nStep ||
      after.nJobNumber != before.nJobNumber) {
    why = "a shifted code does not read back as the order moved by one";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  if (n < 2) return QVFUZZ_OK;
  const std::string text(reinterpret_cast<const char*>(d + 2), n - 2);
  const char* psz = text.c_str();  // stops at an embedded zero, as a stored text does
  switch (d[0] % 4) {
    case 0:
      return RunShift(d[1], psz, why);
    case 1: {
      const int nOffset = CQCalendarEdit::DateChangeOffset(psz);
      if (nOffset < 0 || nOffset > 86400) {
        why = "a date-change time outside the day";
        return QVFUZZ_FAILED;
      }
      __time64_t s = 0, e = 0;
      CQCalendarEdit::DayWindow(1778000000, nOffset, s, e);
      if (e - s != 86400) {
        why = "a day window of another length";
        return QVFUZZ_FAILED;
      }
      break;
    }
    case 2:
      QVOrderEdit::ParseColor(psz);
      break;
    default: {
      CStringArray codes;
      CJobSelect::SplitCodes(psz, codes);
      for (INT_PTR i = 0; i < codes.GetSize(); ++i)
        if (codes[i].IsEmpty() || codes[i].Find('\n') >= 0) {
          why = "a list line is empty or holds a line break";
          return QVFUZZ_FAILED;
        }
      break;
    }
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(boardtexts, "boardtexts", nullptr, Seeds, Run);
