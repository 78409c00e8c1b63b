// Target "initparamproc": the process-parameter defaults file. Every line becomes a record
// whose texts end inside their fields; a lookup answers the first line of the NAME it asks
// for, and only a line whose whole NAME field is that NAME.
#include "QvFuzz.h"

#include <stdio.h>
#include <string.h>

#include <afx.h>

#include <string>

#include "CQParamDefReader.h"

namespace {

bool Ended(const char* p, size_t n) { return memchr(p, 0, n) != nullptr; }

bool RecordEnded(const _processparam& p) {
  return Ended(p.PROCESSPARAMCODE, sizeof(p.PROCESSPARAMCODE)) && Ended(p.DATANAME, sizeof(p.DATANAME)) &&
         Ended(p.DATA, sizeof(p.DATA)) && Ended(p.DATATYPE, sizeof(p.DATATYPE)) &&
         Ended(p.COMMENTS, sizeof(p.COMMENTS)) && Ended(p.RESERVE1, sizeof(p.RESERVE1)) &&
         Ended(p.RESERVE2, sizeof(p.RESERVE2));
}

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  // Each line alone.
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  std::string firstName;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    _processparam rec;
    CString strName;
    CQInitParamProcFile::ParseLine(line.c_str(), rec, strName);
    if (!RecordEnded(rec)) {
      why = "a field of a record is not ended inside it";
      return QVFUZZ_FAILED;
    }
    if (firstName.empty() && !strName.IsEmpty() && strName.GetLength() <= 32 && strName.Find('$') < 0 && strlen(line.c_str()) == line.size() &&
        line.size() < 1000 && line.find('\r') == std::string::npos && line.find('\x1a') == std::string::npos)
      firstName = (LPCSTR)strName;
    start = end + 1;
  }
  // Through the file: the lookup of the first plain NAME finds a line of that NAME.
  char dir[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, dir);
  char path[MAX_PATH + 64];
  snprintf(path, sizeof(path), "%sqvfuzz_initparamproc_%lu.qvd", dir, static_cast<unsigned long>(GetCurrentProcessId()));
  FILE* f = fopen(path, "wb");
  if (!f) return QVFUZZ_OK;
  fwrite(data, 1, size, f);
  fclose(f);
  QvFuzzVerdict verdict = QVFUZZ_OK;
  if (!firstName.empty()) {
    CQInitParamProcFile file(path);
    _processparam rec;
    const std::string key = "CODE$" + firstName;
    if (file.Lookup(key.c_str(), rec)) {
      if (!RecordEnded(rec)) {
        why = "a looked-up record is not ended inside its fields";
        verdict = QVFUZZ_FAILED;
      } else if (strncmp(rec.DATANAME, firstName.c_str(), sizeof(rec.DATANAME) - 1) != 0) {
        why = "the lookup answered a line of another NAME";
        verdict = QVFUZZ_FAILED;
      }
    }
  }
  DeleteFileA(path);
  return verdict;
}

void MakeSeeds(std::vector<QvFuzzBytes>& seeds) {
  CString path;
  path.Format("%s/data/param/Jpn/InitParamProc7.qvd", QV_SOURCE_ROOT);
  FILE* f = fopen(path, "rb");
  if (!f) return;
  QvFuzzBytes bytes;
  unsigned char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  fclose(f);
  seeds.push_back(bytes);
}

}  // namespace

QVFUZZ_TARGET(initparamproc, "initparamproc", "params/tests/fixtures/init", MakeSeeds, Run);
