// GXMapNdxToOb.cpp - the index-pair maps (see GXMapNdxToOb.h).
#include "GXMapNdxToOb.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "GXCollMap.h"

IMPLEMENT_SERIAL(CMapNdxToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CGXMapCellToOb, CMapNdxToOb)

void CMapNdxToOb::GetNextAssoc(POSITION& pos, DWORD& nRow, DWORD& nCol, CObject*& rValue) const {
  GXNdxKey key = {0, 0};
  m_map.GetNextAssoc(pos, key, rValue);
  nRow = key.nRow;
  nCol = key.nCol;
}

void CMapNdxToOb::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Invariant 3: a wrapped count would misread the rest; a shared value would read back
    // as one object owned twice.
    if (GetCount() > 0xFFFF) AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    std::unordered_set<const CObject*> written;
    for (POSITION pos = GetStartPosition(); pos != NULL;) {
      DWORD nRow = 0, nCol = 0;
      CObject* p = NULL;
      GetNextAssoc(pos, nRow, nCol, p);
      if (p != NULL && !written.insert(p).second)
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    }
    // Bucket by bucket, and by row and column inside a bucket: the bytes depend on the
    // entries alone, not on the order they were added in.
    struct Entry {
      UINT nBucket;
      DWORD nRow, nCol;
      CObject* p;
    };
    std::vector<Entry> entries;
    for (POSITION pos = GetStartPosition(); pos != NULL;) {
      Entry e = {0, 0, 0, NULL};
      GetNextAssoc(pos, e.nRow, e.nCol, e.p);
      e.nBucket = HashKey<const GXNdxKey&>(GXNdxKey{e.nRow, e.nCol}) % GetHashTableSize();
      entries.push_back(e);
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return a.nBucket != b.nBucket ? a.nBucket < b.nBucket : a.nRow != b.nRow ? a.nRow < b.nRow : a.nCol < b.nCol;
    });
    ar << (WORD)entries.size();
    for (const Entry& e : entries) {
      ar << e.nRow << e.nCol;
      ar.WriteObject(e.p);
    }
    return;
  }
  WORD n = 0;
  ar >> n;
  std::unordered_set<const CObject*> read;
  for (WORD i = 0; i < n; ++i) {
    DWORD nRow = 0, nCol = 0;
    ar >> nRow >> nCol;
    CObject* p = GXReadOwnedObject(ar, RUNTIME_CLASS(CObject));
    CObject*& slot = (*this)(nRow, nCol);
    // A repeated key: the object this read made for the earlier entry would have no owner.
    if (slot != NULL && read.erase(slot) != 0) delete slot;
    slot = p;
    if (p != NULL) read.insert(p);
  }
}
