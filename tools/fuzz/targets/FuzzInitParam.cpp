// Target "initparam": the parameter defaults file. Every line becomes a record whose texts
// end inside their fields, whatever the line holds.
#include "QvFuzz.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "QVInitParam.h"

namespace {

// The search stops after n bytes, so passing the field's own size keeps it from reading into the
// next field.
bool Terminated(const char* p, size_t n) { return memchr(p, 0, n) != nullptr; }

QvFuzzVerdict InitParamRun(const unsigned char* d, size_t n, std::string& why) {
  char szDir[MAX_PATH], szPath[MAX_PATH];
  GetTempPathA(sizeof(szDir), szDir);
  // The process id keeps fuzzers running side by side from overwriting each other's input.
  snprintf(szPath, sizeof(szPath), "%sqvfuzz-initparam-%lu.qvd", szDir, GetCurrentProcessId());
  FILE* f = fopen(szPath, "wb");
  // A temp file that cannot be created says nothing about the reader, so the input passes.
  if (!f) return QVFUZZ_OK;
  fwrite(d, 1, n, f);
  fclose(f);
  QvFuzzVerdict verdict = QVFUZZ_OK;
  {
    // The reader's scope ends before DeleteFileA, since Windows normally refuses to delete a file
    // that is still open.
    CQInitParamFile file;
    _scheduleparam rec;
    int nLines = 0;
    if (file.Open(szPath)) {
      while (verdict == QVFUZZ_OK && file.Next("PLANNER", rec)) {
        ++nLines;
        if (!Terminated(rec.NAME, sizeof(rec.NAME)) || !Terminated(rec.DATA, sizeof(rec.DATA)) ||
            !Terminated(rec.DATATYPE, sizeof(rec.DATATYPE)) || strlen(rec.COMMENTS) > 32 ||
            strcmp(rec.USERNAME, "PLANNER") != 0) {
          why = "a field of a record is not ended inside it";
          verdict = QVFUZZ_FAILED;
        }
        // n bytes hold at most n newlines, hence n + 1 lines: three newlines give at most four.
        // This also stops a Next that never ends.
        if (static_cast<size_t>(nLines) > n + 1) {
          why = "more lines than the input can hold";
          verdict = QVFUZZ_FAILED;
        }
      }
    }
  }
  DeleteFileA(szPath);
  return verdict;
}

}  // namespace

QVFUZZ_TARGET(initparam, "initparam", "data/param/Jpn", nullptr, InitParamRun);
