// Target "ndxmap": the stored form of an index-pair map (row, column, object per entry).
// The map does not own what it reads, so every loaded object is deleted here.
#include "QvFuzzArchive.h"

#include <afx.h>

#include "GXMapNdxToOb.h"

namespace {

void DeleteValues(CMapNdxToOb& m) {
  for (POSITION pos = m.GetStartPosition(); pos != NULL;) {
    DWORD r = 0, c = 0;
    CObject* p = NULL;
    m.GetNextAssoc(pos, r, c, p);
    delete p;
  }
  m.RemoveAll();
}

BOOL LoadMap(const BYTE* d, size_t n, CMapNdxToOb& m) {
  try {
    CMemFile f(const_cast<BYTE*>(d), static_cast<UINT>(n));
    CArchive ar(&f, CArchive::load);
    m.Serialize(ar);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  CMapNdxToOb m;
  CDWordArray a, b;
  a.Add(7);
  b.Add(1);
  b.Add(2);
  m.SetAt(1, 1, &a);
  m.SetAt(17, 65537, &b);
  m.SetAt(3, 0, NULL);
  QvFuzzStoreSeed(m, seeds);
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  CMapNdxToOb m;
  const BOOL bLoaded = LoadMap(d, n, m);
  if (bLoaded) {
    // What was accepted stores and reads back to the same bytes.
    try {
      std::vector<QvFuzzBytes> once;
      QvFuzzStoreSeed(m, once);
      CMapNdxToOb back;
      if (!LoadMap(once[0].data(), once[0].size(), back)) {
        why = "an accepted index-pair map did not read back after writing";
      } else {
        std::vector<QvFuzzBytes> twice;
        QvFuzzStoreSeed(back, twice);
        if (twice[0] != once[0]) why = "an accepted index-pair map wrote different bytes after a round trip";
      }
      DeleteValues(back);
    } catch (CException* e) {
      e->Delete();
      why = "an accepted index-pair map could not be stored";
    }
  }
  DeleteValues(m);
  return why.empty() ? QVFUZZ_OK : QVFUZZ_FAILED;
}

}  // namespace

QVFUZZ_TARGET(ndxmap, "ndxmap", nullptr, Seeds, Run);
