// Target "appcmdline": the main program's command line. The options never hold more than
// the cut copy of the line, and the map-file reset is 0, 1 or 2.
#include "QvFuzz.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "QVAppOptions.h"

namespace {

void Bytes(std::vector<QvFuzzBytes>& seeds, const char* const* texts, size_t n) {
  // The length comes from strlen, so a seed holds no terminating zero.
  for (size_t i = 0; i < n; ++i) seeds.emplace_back(texts[i], texts[i] + strlen(texts[i]));
}

void AppSeeds(std::vector<QvFuzzBytes>& seeds) {
  static const char* const kTexts[] = {"/DDSN1/Uuser /Ppw", "-DDSN1,EX2", "/Sr2/A/K1/K2/CUENG",
                                       "/D表示/U ユーザ /LE2", "//,,--", "/M/R/Oapp/LJ"};
  Bytes(seeds, kTexts, sizeof(kTexts) / sizeof(kTexts[0]));
}

// Nothing is caught here, so an exception that leaves the parser reaches the fuzz program's RunOne
// and counts as a failure.
QvFuzzVerdict AppRun(const unsigned char* d, size_t n, std::string& why) {
  std::string line(reinterpret_cast<const char*>(d), n);
  // The parser gets a C string, so the input is cut at its first zero byte: "/M", zero, "/R"
  // becomes "/M". Without a zero the erased range is empty.
  line.erase(std::find(line.begin(), line.end(), '\0'), line.end());
  CQAppOptions o;
  QVParseCommandLine(line.c_str(), o);
  // One character of the buffer size is left for the terminating zero.
  const int nMax = QV_CMDLINE_MAX - 1;
  for (const CString* p : {&o.strDataSource, &o.strUser, &o.strPassword, &o.strOwner, &o.strDataLangCode,
                           &o.strUiLangCode}) {
    if (p->GetLength() > nMax) {
      why = "an option is longer than the line's buffer";
      return QVFUZZ_FAILED;
    }
  }
  if (o.nMapFileReset != 0 && o.nMapFileReset != 1 && o.nMapFileReset != 2) {
    why = "map-file reset outside 0..2";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

// No seed folder is given, so the seeds are those of AppSeeds alone.
QVFUZZ_TARGET(appcmdline, "appcmdline", nullptr, AppSeeds, AppRun);
