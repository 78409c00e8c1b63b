// Target "numberdatetext": typed and stored cell texts read as numbers (the number
// formatting feature) and as dates and times (the locale reader in all three orders and
// the automation-date reader), then written back by every format code.
#include "QvFuzz.h"

#include <afx.h>

#include <cmath>
#include <cstring>
#include <string>

#include "GXDateTime.h"
#include "GXNumberFormat.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  static const char* const kTexts[] = {
      "1,234.50", "1,23.5", "(12)", "($1,000.25)", "-3.5e-7", "12,345,678", "0x1F", "  42  ",
      "2/29/2000", "2/30/2000", "07:30 PM", "12:00 AM", "12/31/99 23:59:59", "010203", "2024/02/29 08:15",
      "1-2-2000", "13:00 AM", "99999999999999999999", "1e308", "(-1)",
  };
  for (const char* p : kTexts) seeds.push_back(QvFuzzBytes(p, p + std::strlen(p)));
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  const std::string text(reinterpret_cast<const char*>(d), n);
  const char* psz = text.c_str();  // stops at an embedded NUL, as a cell text does
  CGXNumberFormattingImp num;
  double v = 0;
  unsigned nFormat = 0, nPlaces = 0;
  if (num.ParseNumber(psz, v, &nFormat, &nPlaces)) {
    if (!std::isfinite(v) || nFormat > 5 || nPlaces > 15) {
      why = "an accepted number is not finite or has an impossible format";
      return QVFUZZ_FAILED;
    }
    for (unsigned f = 0; f < 32; ++f) {
      CString s;
      num.FormatValue(s, v, f, nPlaces);
    }
  }
  CGXNoOleDateTimeImp own;
  for (int order = 0; order <= 3; ++order) {
    GXDateTimeRecord r;
    if (!own.ParseDateTime(r, psz, order)) continue;
    if (r.wMonth > 12 || r.wHour > 24 || r.wMinute > 59 || r.wSecond > 59 || (r.wMonth != 0 && (r.wDay < 1 || r.wDay > 31))) {
      why = "the locale reader accepted an impossible date or time";
      return QVFUZZ_FAILED;
    }
    CString s;
    own.FormatDateTime(s, r);
    struct tm t;
    own.ParseDateTimeTm(t, psz, order);
  }
  CGXOleDateTimeImp ole;
  GXDateTimeRecord r;
  if (ole.ParseDateTime(r, psz, 3)) {
    CString s;
    ole.FormatDateTime(s, r);
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(numberdatetext, "numberdatetext", nullptr, Seeds, Run);
