// Shared helpers of the grid's archive targets: seeds made by storing objects, and a load
// that counts the framework's archive and memory exceptions as clean refusals.
#pragma once

#include "QvFuzz.h"

#include <afx.h>

namespace {

template <class T>
void StoreSeed(T& obj, std::vector<QvFuzzBytes>& seeds) {
  CMemFile f;
  {
    CArchive ar(&f, CArchive::store);
    obj.Serialize(ar);
    ar.Close();
  }
  const ULONGLONG n = f.GetLength();
  BYTE* p = f.Detach();
  seeds.push_back(QvFuzzBytes(p, p + n));
  free(p);
}

// Loads the input into a T, then stores what was loaded and loads that again: a loaded
// object must always be storable.
template <class T>
QvFuzzVerdict LoadTwice(const unsigned char* data, size_t size, std::string& why) {
  T obj;
  try {
    CMemFile f(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CArchive ar(&f, CArchive::load);
    obj.Serialize(ar);
  } catch (CException* e) {
    e->Delete();
    return QVFUZZ_OK;
  }
  try {
    std::vector<QvFuzzBytes> again;
    StoreSeed(obj, again);
    T back;
    CMemFile f(again[0].data(), static_cast<UINT>(again[0].size()));
    CArchive ar(&f, CArchive::load);
    back.Serialize(ar);
  } catch (CException* e) {
    e->Delete();
    why = "a loaded object did not store and load again";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace
