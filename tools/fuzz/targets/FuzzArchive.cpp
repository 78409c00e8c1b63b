// Target "archive": the framework archive format read back into the collections that stored
// documents and settings use. A hostile count or length must end in an archive or memory
// exception, never a crash or a huge allocation.
#include "QvFuzzArchive.h"

#include <afx.h>
#include <afxcoll.h>

namespace {

void MakeSeeds(std::vector<QvFuzzBytes>& seeds) {
  CStringArray a;
  a.Add("品目");
  a.Add("RESOURCE-01");
  a.Add(CString('x', 300));
  QvFuzzStoreSeed(a, seeds);
  CDWordArray d;
  for (DWORD i = 0; i < 40; ++i) d.Add(i * 7919u);
  QvFuzzStoreSeed(d, seeds);
  CMapStringToString m;
  m.SetAt("KP_PEGGING", "1");
  m.SetAt("工程", "P10");
  QvFuzzStoreSeed(m, seeds);
  CStringList l;
  l.AddTail("A");
  l.AddTail("ソ");  // a trail byte of 0x5C
  QvFuzzStoreSeed(l, seeds);
}

template <class T>
void Load(const unsigned char* data, size_t size) {
  CMemFile f(const_cast<BYTE*>(data), static_cast<UINT>(size));
  CArchive ar(&f, CArchive::load);
  T obj;
  obj.Serialize(ar);
}

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string&) {
  // Every collection reads every input: the formats share their count encoding.
  for (int kind = 0; kind < 4; ++kind) {
    try {
      switch (kind) {
        case 0: Load<CStringArray>(data, size); break;
        case 1: Load<CDWordArray>(data, size); break;
        case 2: Load<CMapStringToString>(data, size); break;
        default: Load<CStringList>(data, size); break;
      }
    } catch (CException* e) {
      e->Delete();  // archive or memory exception: the input was refused
    }
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(archive, "archive", nullptr, MakeSeeds, Run);
