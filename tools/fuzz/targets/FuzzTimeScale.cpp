// Target "timescale": the stored texts of a Gantt view's time scale - display formats (turned
// into scale labels), ';'-separated format lists (split, appended to, removed from) and
// time-of-day lists of the time lines. The first byte picks the text kind.
#include <string.h>
#include "QvFuzz.h"
#include "QVGanttScaleText.h"

namespace {

void AddTimeScaleSeed(std::vector<QvFuzzBytes>& seeds, char kind, const char* text) {
  QvFuzzBytes b;
  b.push_back(static_cast<unsigned char>(kind));
  b.insert(b.end(), text, text + strlen(text));
  seeds.push_back(b);
}

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  AddTimeScaleSeed(seeds, 0, "%Y/%m/%d(%a)");
  AddTimeScaleSeed(seeds, 0, "%H");
  AddTimeScaleSeed(seeds, 1, "%Y/%m/%d(%a);%y/%m/%d;%m/%d(%a);%m/%d");
  AddTimeScaleSeed(seeds, 1, "%d;%H");
  AddTimeScaleSeed(seeds, 2, "08:00:00;17:00:00");
  AddTimeScaleSeed(seeds, 2, "24:00:00;12:60:00");
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  if (n == 0) return QVFUZZ_OK;
  std::string text(reinterpret_cast<const char*>(d + 1), n - 1);
  const char* psz = text.c_str();  // stops at an embedded zero, as a stored text does
  switch (d[0] % 3) {
    case 0: {
      std::string label = QVGanttFormatLabel(psz, QVGanttMakeLocal(2024, 5, 15, 10, 30, 0));
      if (!QVGanttIsSafeFormat(psz) && label != psz) {
        why = "an unknown conversion reached the time formatter";
        return QVFUZZ_FAILED;
      }
      break;
    }
    case 1: {
      std::string list = psz;
      std::vector<std::string> entries = QVGanttSplitFormatList(psz);
      for (const std::string& e : entries) {
        if (e.empty() || e.find(';') != std::string::npos) {
          why = "a list entry is empty or holds a separator";
          return QVFUZZ_FAILED;
        }
      }
      size_t before = list.size();
      if (QVGanttAppendFormat(list, "%m/%d") && before + 5 + 1 >= 129) {
        why = "a format was appended to a full list";
        return QVFUZZ_FAILED;
      }
      if (!entries.empty()) QVGanttRemoveFormat(list, entries[0]);
      break;
    }
    default: {
      for (const QVGanttTimeOfDay& t : QVGanttParseTimeList(psz)) {
        if (t.nHour < 0 || t.nHour > 23 || t.nMin < 0 || t.nMin > 59 || t.nSec < 0 || t.nSec > 59) {
          why = "an invalid time of day was accepted";
          return QVFUZZ_FAILED;
        }
      }
      break;
    }
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(timescale, "timescale", nullptr, Seeds, Run);
