// Seeds of the archive targets: an object stored through the framework archive, as the
// program itself would write it.
#pragma once

#include "QvFuzz.h"

#include <afx.h>

#include <cstdlib>

template <class T>
void QvFuzzStoreSeed(T& obj, std::vector<QvFuzzBytes>& seeds) {
  CMemFile f;
  {
    CArchive ar(&f, CArchive::store);
    obj.Serialize(ar);
    ar.Close();
  }
  const ULONGLONG n = f.GetLength();
  BYTE* p = f.Detach();
  seeds.push_back(QvFuzzBytes(p, p + n));
  std::free(p);
}
