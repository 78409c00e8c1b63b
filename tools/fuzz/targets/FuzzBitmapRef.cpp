// Target "bitmapref": the "#BMP(...)" reference of a cell text that names a bitmap of the
// grid's bitmap pool.
#include <windows.h>

#include <cstring>

#include "GXDIBPool.h"
#include "QvFuzz.h"

namespace {

void RefSeeds(std::vector<QvFuzzBytes>& seeds) {
  for (const char* s : {"#BMP(130)", "#bmp(20028)", "#BMP(\"LOGO\")", "#BMP(0)", "#BMP(\"", "#BMP(99999999999)"})
    seeds.push_back(QvFuzzBytes(s, s + strlen(s)));
}

QvFuzzVerdict RunRef(const unsigned char* d, size_t n, std::string& why) {
  const CString text((const char*)d, (int)n);
  CGXDIBPool pool;
  CString sKey, sName;
  LPCSTR p = pool.ParseBitmapRef(text, sKey, sName);
  if (p != NULL && sKey.IsEmpty()) {
    why = "a reference without a key";
    return QVFUZZ_FAILED;
  }
  if (p != NULL && IS_INTRESOURCE(p) && (UINT_PTR)p == 0) {
    why = "resource id 0 accepted";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(bitmapref, "bitmapref", nullptr, RefSeeds, RunRef);
