// The index-pair maps: both indexes decide an entry, the stored form reads back to the same
// entries with objects of their own, and damaged or unstorable maps are refused.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "GXMapNdxToOb.h"

namespace {

std::vector<BYTE> StoreMap(CMapNdxToOb& m) {
  CMemFile f;
  {
    CArchive ar(&f, CArchive::store);
    m.Serialize(ar);
    ar.Close();
  }
  std::vector<BYTE> b(static_cast<size_t>(f.GetLength()));
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), static_cast<UINT>(b.size()));
  return b;
}

void LoadMap(std::vector<BYTE>& b, CMapNdxToOb& m) {
  CMemFile f(b.data(), static_cast<UINT>(b.size()));
  CArchive ar(&f, CArchive::load);
  m.Serialize(ar);
}

CDWordArray* Words(std::initializer_list<DWORD> values) {
  CDWordArray* p = new CDWordArray;
  for (DWORD v : values) p->Add(v);
  return p;
}

std::vector<DWORD> WordsOf(const CObject* p) {
  std::vector<DWORD> out;
  const CDWordArray* a = dynamic_cast<const CDWordArray*>(p);
  for (INT_PTR i = 0; a != NULL && i < a->GetSize(); ++i) out.push_back(a->GetAt(i));
  return out;
}

void DeleteValues(CMapNdxToOb& m) {
  for (POSITION pos = m.GetStartPosition(); pos != NULL;) {
    DWORD r = 0, c = 0;
    CObject* p = NULL;
    m.GetNextAssoc(pos, r, c, p);
    delete p;
  }
  m.RemoveAll();
}

}  // namespace

// Keys that share the hashed low bits (rows 16 apart, columns 65536 apart) stay apart; the
// grid's cell map answers the same; removing an entry deletes nothing.
TEST(IndexPairMap, BothIndexesDecideAnEntry) {
  CGXMapCellToOb m;
  m.InitHashTable(257);
  CDWordArray a, b, c;
  const struct {
    DWORD r, c;
    CObject* p;
  } entries[] = {{1, 1, &a}, {1, 65537, &b}, {17, 1, &c}, {0xFFFFFFFF, 0, &a}};
  for (const auto& e : entries) m.SetAt(e.r, e.c, e.p);
  EXPECT_EQ(4, m.GetCount());
  for (const auto& e : entries) {
    CObject* p = NULL;
    ASSERT_TRUE(m.Lookup(e.r, e.c, p)) << e.r << "," << e.c;
    EXPECT_EQ(e.p, p);
  }
  CObject* p = NULL;
  EXPECT_FALSE(m.Lookup(1, 2, p));
  EXPECT_FALSE(m.Lookup(65537, 1, p)) << "row and column are not interchangeable";
  EXPECT_TRUE(m.RemoveKey(1, 65537));
  EXPECT_FALSE(m.RemoveKey(1, 65537));
  EXPECT_EQ(3, m.GetCount());
  EXPECT_TRUE(m.IsKindOf(RUNTIME_CLASS(CMapNdxToOb)));
  m.RemoveAll();
  EXPECT_TRUE(m.IsEmpty());
}

// Stored and read back: the same keys with equal objects of their own; a stream repeating a
// key keeps the later object; a value held twice is refused when stored.
TEST(IndexPairMap, TheStoredFormReadsBackWithObjectsOfItsOwn) {
  CMapNdxToOb m;
  std::unique_ptr<CDWordArray> pa(Words({1, 2, 3})), pb(Words({4, 5}));
  CDWordArray &a = *pa, &b = *pb;
  m.SetAt(3, 4, &a);
  m.SetAt(70000, 9, &b);
  m.SetAt(5, 5, NULL);
  std::vector<BYTE> bytes = StoreMap(m);
  CMapNdxToOb back;
  LoadMap(bytes, back);
  ASSERT_EQ(3, back.GetCount());
  CObject* p = NULL;
  ASSERT_TRUE(back.Lookup(3, 4, p));
  ASSERT_TRUE(p != NULL && p->IsKindOf(RUNTIME_CLASS(CDWordArray)));
  EXPECT_NE(&a, p);
  EXPECT_EQ(std::vector<DWORD>({1, 2, 3}), WordsOf(p));
  ASSERT_TRUE(back.Lookup(70000, 9, p));
  EXPECT_EQ(std::vector<DWORD>({4, 5}), WordsOf(p));
  ASSERT_TRUE(back.Lookup(5, 5, p));
  EXPECT_EQ(nullptr, p);
  EXPECT_EQ(bytes, StoreMap(back)) << "the read map stores the same bytes";
  DeleteValues(back);

  // The same key twice in one stream: the later object stays, the earlier one is not leaked.
  CMapNdxToOb first, second;
  first.SetAt(3, 4, &a);
  second.SetAt(3, 4, &b);
  std::vector<BYTE> one = StoreMap(first), two = StoreMap(second);
  std::vector<BYTE> twice = {2, 0};
  twice.insert(twice.end(), one.begin() + 2, one.end());
  twice.insert(twice.end(), two.begin() + 2, two.end());
  CMapNdxToOb dup;
  LoadMap(twice, dup);
  ASSERT_EQ(1, dup.GetCount());
  ASSERT_TRUE(dup.Lookup(3, 4, p));
  EXPECT_EQ(std::vector<DWORD>({4, 5}), WordsOf(p));
  DeleteValues(dup);

  CMapNdxToOb shared;
  shared.SetAt(1, 1, &a);
  shared.SetAt(2, 2, &a);
  bool bRefused = false;
  try {
    StoreMap(shared);
  } catch (CArchiveException* e) {
    bRefused = true;
    e->Delete();
  }
  EXPECT_TRUE(bRefused) << "one object under two keys is not stored";
}
