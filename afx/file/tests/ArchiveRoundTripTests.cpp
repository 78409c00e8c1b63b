// ArchiveRoundTripTests.cpp - primitives, object graphs with shared references, the
// collections' stored forms, text lines, the context pointer and the archive's life cycle.
#include <gtest/gtest.h>

#include <afxtempl.h>

#include "ArchiveTestClasses.h"
#include "FileTestSupport.h"

// Pins down the bytes an archive writes and checks that reading restores the values. Up to the
// life cycle tests, StoreToBytes produces the stream and LoadFromBytes reads it back, with
// ByteBuilder spelling out expected layouts. Plain values carry no type mark, so a load callback
// must extract in the order of the store callback. Objects created by a load belong to the test,
// which deletes them. The life cycle tests drive archives directly on memory and disk files, where
// closing, aborting and buffer size matter.
TEST(ArchivePrimitives, SizesAndLittleEndianLayout) {
  Bytes written = StoreToBytes([](CArchive& ar) {
    // The casts pick the overload and with it the stored width: (short)-2 takes two bytes, 0xFFFE,
    // and (int)-4 takes four, 0xFFFFFFFC.
    ar << (BYTE)0x81 << (char)'c' << true << (WORD)0x1234 << (short)-2 << (wchar_t)0x8868;
    ar << (LONG)-3 << (DWORD)0x89ABCDEF << (int)-4 << (UINT)0xFEDCBA98u << 1.5f;
    ar << 2.25 << (LONGLONG)-5 << (ULONGLONG)0x0123456789ABCDEFull;
  });
  ByteBuilder expected;
  expected.u8(0x81).u8('c').u8(1).u16(0x1234).u16(0xFFFE).u16(0x8868);
  // 1.5f is 1.5 x 2^0, so exponent 127 and a half in the fraction give 0x3FC00000; 2.25 is 1.125 x
  // 2^1, which gives 0x4002000000000000 as a double.
  expected.u32(0xFFFFFFFD).u32(0x89ABCDEF).u32(0xFFFFFFFC).u32(0xFEDCBA98).u32(0x3FC00000);
  expected.u64(0x4002000000000000ull).u64(0xFFFFFFFFFFFFFFFBull).u64(0x0123456789ABCDEFull);
  EXPECT_EQ(expected.b, written);

  LoadFromBytes(written, [](CArchive& ar) {
    BYTE by; char ch; bool b; WORD w; short sh; wchar_t wc; LONG l; DWORD dw; int i; UINT u;
    float f; double d; LONGLONG ll; ULONGLONG ull;
    ar >> by >> ch >> b >> w >> sh >> wc >> l >> dw >> i >> u >> f >> d >> ll >> ull;
    EXPECT_EQ(0x81, by);
    EXPECT_EQ('c', ch);
    EXPECT_TRUE(b);
    EXPECT_EQ(0x1234, w);
    EXPECT_EQ(-2, sh);
    EXPECT_EQ(0x8868, (int)wc);
    EXPECT_EQ(-3, l);
    EXPECT_EQ(0x89ABCDEFul, dw);
    EXPECT_EQ(-4, i);
    EXPECT_EQ(0xFEDCBA98u, u);
    EXPECT_EQ(1.5f, f);
    EXPECT_EQ(2.25, d);
    EXPECT_EQ(-5, ll);
    EXPECT_EQ(0x0123456789ABCDEFull, ull);
  });
}

TEST(ArchiveRoundTrip, GraphWithSharedReferences) {
  // An array holding two nodes that both point at one shared node, which points back at
  // the first, a null slot and the shared node itself.
  CArchTestNode shared, first, second;
  shared.m_strName = "共有";
  first.m_strName = "first";
  second.m_strName = "second";
  first.m_nValue = 1;
  second.m_nValue = 2;
  shared.m_nValue = 3;
  // The pointers form a cycle, first to shared and back to first, so storing ends only because an
  // object already written is stored as a reference and not serialised again.
  first.m_pNext = &shared;
  second.m_pNext = &shared;
  shared.m_pNext = &first;
  CObArray arr;
  arr.Add(&first);
  arr.Add(&second);
  arr.Add(NULL);
  arr.Add(&shared);

  Bytes written = StoreToBytes([&](CArchive& ar) { arr.Serialize(ar); });
  CObArray back;
  LoadFromBytes(written, [&](CArchive& ar) { back.Serialize(ar); });
  ASSERT_EQ(4, back.GetSize());
  auto* p1 = static_cast<CArchTestNode*>(back[0]);
  auto* p2 = static_cast<CArchTestNode*>(back[1]);
  auto* pShared = static_cast<CArchTestNode*>(back[3]);
  EXPECT_EQ(NULL, back[2]);
  EXPECT_EQ(pShared, p1->m_pNext);
  EXPECT_EQ(pShared, p2->m_pNext);
  EXPECT_EQ(p1, pShared->m_pNext);
  EXPECT_STREQ("共有", pShared->m_strName);
  EXPECT_EQ(2, p2->m_nValue);
  // Three distinct objects, one class record.
  EXPECT_EQ(StoreToBytes([&](CArchive& ar) { back.Serialize(ar); }), written);
  // Four slots hold three objects and a null. Neither CObArray nor the node frees what it points
  // to, so each object is deleted once here.
  delete p1;
  delete p2;
  delete pShared;
}

TEST(ArchiveRoundTrip, CollectionsKeepContentAndOrder) {
  CStringArray strings;
  strings.Add("一");
  strings.Add("");
  // In code page 932 the second byte of 表 is 0x5C, the same as the backslash after it, so the
  // stored bytes are 95 5C 5C.
  strings.Add("表\\");
  CWordArray words;
  words.Add(1);
  words.Add(0xFFFF);
  CByteArray bytes;
  bytes.Add(0);
  bytes.Add(0xFE);
  CStringList list;
  list.AddTail("b");
  list.AddTail("a");
  CMapStringToString map;
  for (int i = 0; i < 40; i++) {
    CString k;
    k.Format("key%d", i);
    map.SetAt(k, k + "値");
  }
  CMapWordToOb wordMap;
  CArchTestLeaf leaf;
  leaf.m_wValue = 6;
  wordMap.SetAt(7, &leaf);
  // A null value is an entry of its own: the Lookup of key 8 below must succeed and give NULL,
  // unlike that of a missing key.
  wordMap.SetAt(8, NULL);

  Bytes written = StoreToBytes([&](CArchive& ar) {
    strings.Serialize(ar);
    words.Serialize(ar);
    bytes.Serialize(ar);
    list.Serialize(ar);
    map.Serialize(ar);
    wordMap.Serialize(ar);
  });
  // The plain arrays are a count and the raw elements.
  ByteBuilder prefix;
  prefix.u16(3).str8("一").u8(0).str8("表\\").u16(2).u16(1).u16(0xFFFF).u16(2).u8(0).u8(0xFE);
  prefix.u16(2).str8("b").str8("a");
  ASSERT_GE(written.size(), prefix.b.size());
  EXPECT_EQ(prefix.b, Bytes(written.begin(), written.begin() + prefix.b.size()));

  CStringArray strings2;
  CWordArray words2;
  CByteArray bytes2;
  CStringList list2;
  CMapStringToString map2;
  CMapWordToOb wordMap2;
  LoadFromBytes(written, [&](CArchive& ar) {
    strings2.Serialize(ar);
    words2.Serialize(ar);
    bytes2.Serialize(ar);
    list2.Serialize(ar);
    map2.Serialize(ar);
    wordMap2.Serialize(ar);
  });
  ASSERT_EQ(3, strings2.GetSize());
  EXPECT_STREQ("表\\", strings2[2]);
  EXPECT_EQ(0xFFFF, words2[1]);
  EXPECT_EQ(0xFE, bytes2[1]);
  EXPECT_STREQ("b", list2.GetHead());
  EXPECT_STREQ("a", list2.GetTail());
  EXPECT_EQ(40, map2.GetCount());
  CString value;
  EXPECT_TRUE(map2.Lookup("key17", value));
  EXPECT_STREQ("key17値", value);
  CObject* pOb = NULL;
  ASSERT_TRUE(wordMap2.Lookup(7, pOb));
  EXPECT_EQ(6, static_cast<CArchTestLeaf*>(pOb)->m_wValue);
  // The map does not own the loaded leaf. After the delete, pOb dangles until the next Lookup
  // overwrites it with the null stored under key 8.
  delete pOb;
  ASSERT_TRUE(wordMap2.Lookup(8, pOb));
  EXPECT_EQ(NULL, pOb);
  // The map is written in its iteration order, the order other stored records rely on.
  Bytes mapBytes = StoreToBytes([&](CArchive& ar) { map.Serialize(ar); });
  ByteBuilder mapExpected;
  mapExpected.u16(40);
  CString key, val;
  for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
    map.GetNextAssoc(pos, key, val);
    mapExpected.str8(key).str8(val);
  }
  EXPECT_EQ(mapExpected.b, mapBytes);
}

TEST(ArchiveRoundTrip, TemplateArrayOfPlainValuesIsRawBytes) {
  CArray<LONG, LONG> a;
  a.Add(-1);
  a.Add(2);
  Bytes written = StoreToBytes([&](CArchive& ar) { a.Serialize(ar); });
  // Ten bytes in all: the count 02 00, then FF FF FF FF and 02 00 00 00, with nothing between the
  // elements.
  EXPECT_EQ(ByteBuilder().u16(2).u32(0xFFFFFFFF).u32(2).b, written);
  CArray<LONG, LONG> back;
  LoadFromBytes(written, [&](CArchive& ar) { back.Serialize(ar); });
  ASSERT_EQ(2, back.GetSize());
  EXPECT_EQ(-1, back[0]);
}

TEST(ArchiveRoundTrip, ContextPointerReachesNestedObjects) {
  CArchTestContextProbe probe;
  CArchTestNode holder;
  holder.m_pNext = &probe;
  int context = 0;
  Bytes written = StoreToBytes([&](CArchive& ar) {
    // Set before the insertion, because the probe copies the pointer while holder serialises its
    // m_pNext. The address of an int will do, since the test only compares it.
    ar.m_pDocument = reinterpret_cast<CDocument*>(&context);
    ar << &holder;
  });
  EXPECT_EQ(&context, probe.m_pSeenDocument);
  LoadFromBytes(written, [&](CArchive& ar) {
    ar.m_pDocument = reinterpret_cast<CDocument*>(&written);
    CArchTestNode* p = NULL;
    ar >> p;
    EXPECT_EQ(&written, static_cast<CArchTestContextProbe*>(p->m_pNext)->m_pSeenDocument);
    // The node does not own m_pNext, so the probe is deleted first, while p can still reach it.
    delete p->m_pNext;
    delete p;
  });
}

TEST(ArchiveText, LinesAndRawBytes) {
  Bytes written = StoreToBytes([](CArchive& ar) {
    ar.WriteString("一行目\r\n");
    ar.WriteString("表示\n");
    ar.WriteString("last");
    BYTE raw[3] = {0, 1, 2};
    ar.Write(raw, 3);
  });
  EXPECT_EQ(ByteBuilder().raw("一行目\r\n表示\nlast").u8(0).u8(1).u8(2).b, written);
  // Dropping the three raw bytes makes the data end right after "last". A final line without a
  // line end still counts; only the read after it fails.
  LoadFromBytes(Bytes(written.begin(), written.end() - 3), [](CArchive& ar) {
    CString line;
    EXPECT_TRUE(ar.ReadString(line));
    EXPECT_STREQ("一行目", line);
    char buf[16];
    EXPECT_STREQ("表示", ar.ReadString(buf, sizeof(buf)));
    EXPECT_TRUE(ar.ReadString(line));
    EXPECT_STREQ("last", line);
    EXPECT_FALSE(ar.ReadString(line));
    EXPECT_EQ(NULL, ar.ReadString(buf, sizeof(buf)));
  });
  LoadFromBytes(written, [&](CArchive& ar) {
    BYTE buf[64];
    UINT n = ar.Read(buf, sizeof(buf));  // raw reads return what there is (AR-7)
    EXPECT_EQ((UINT)written.size(), n);
  });
}

TEST(ArchiveLifeCycle, CloseOfALoadingArchiveLeavesTheFileAfterTheLastByteRead) {
  Bytes data = ByteBuilder().u16(1).u16(2).u16(3).b;
  CMemFile file(data.data(), (UINT)data.size());
  {
    CArchive ar(&file, CArchive::load);
    WORD w;
    // The archive may buffer more than these two bytes, so Close has to move the file back to
    // offset 2, where ar2 then finds the second word.
    ar >> w;
    EXPECT_EQ(1, w);
    ar.Close();
  }
  EXPECT_EQ(2u, file.GetPosition());
  CArchive ar2(&file, CArchive::load);
  WORD w2;
  ar2 >> w2;
  EXPECT_EQ(2, w2);
}

TEST(ArchiveLifeCycle, AbortWritesNothingAndDestructorFlushes) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << (DWORD)1;
    // The four bytes are still in the archive's buffer, so Abort can drop them and the file stays
    // empty.
    ar.Abort();
  }
  EXPECT_EQ(0u, file.GetLength());
  {
    CArchive ar(&file, CArchive::store);
    ar << (DWORD)1;
  }
  EXPECT_EQ(4u, file.GetLength());
  {
    // The file position is 4 by now, so a flush on destruction would make the length 8; with this
    // flag it stays 4.
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar << (DWORD)1;
  }
  EXPECT_EQ(4u, file.GetLength());
}

TEST(ArchiveLifeCycle, DiskFileWithSmallBufferAndLargeWrites) {
  ScratchFolder dir;
  CString path = dir.Path("archive.bin");
  std::vector<BYTE> big(100000);
  // The pattern repeats every 256 bytes, not every 128: byte 0 is 0 and byte 128 is 128, so a lost
  // or doubled 128-byte buffer shows.
  for (size_t i = 0; i < big.size(); i++) big[i] = (BYTE)(i * 7);
  {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store, 128);
    EXPECT_TRUE(ar.IsStoring());
    ar << CString("head");
    ar.Write(big.data(), (UINT)big.size());
    for (int i = 0; i < 1000; i++) ar << (DWORD)i;
    ar.Close();
  }
  CFile file(path, CFile::modeRead);
  CArchive ar(&file, CArchive::load, 128);
  EXPECT_TRUE(ar.IsLoading());
  EXPECT_EQ(file.GetFilePath(), ar.m_strFileName);
  CString head;
  ar >> head;
  EXPECT_STREQ("head", head);
  std::vector<BYTE> back(big.size());
  EXPECT_EQ((UINT)back.size(), ar.Read(back.data(), (UINT)back.size()));
  EXPECT_TRUE(back == big);
  for (int i = 0; i < 1000; i++) {
    DWORD dw;
    ar >> dw;
    ASSERT_EQ((DWORD)i, dw);
  }
  // All 5 + 100000 + 4000 bytes are used up. A typed extraction then raises endOfFile, where Read
  // would just return a smaller count.
  DWORD extra;
  EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { ar >> extra; }));
}
