// Shared helpers of the grid's archive targets: seeds made by storing objects, and a load
// that counts the framework's archive and memory exceptions as clean refusals.
#pragma once

#include "QvFuzzArchive.h"

#include <afx.h>

namespace {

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
    QvFuzzStoreSeed(obj, again);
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
