// ArchiveFormatTests.cpp - the archive's byte stream against hand-built fixtures: object and
// class tags (AR-1, AR-2), counts, narrow and wide strings, and every failure cause (AR-4 to
// AR-7). Each fixture is written out here byte by byte, independently of CArchive.
#include <gtest/gtest.h>

#include <memory>

#include "ArchiveTestClasses.h"
#include "FileTestSupport.h"

namespace {

// Node body: LONG value, then the tag bytes of its next object, then its name.
ByteBuilder& NodeBody(ByteBuilder& b, LONG nValue, const Bytes& nextTag, const char* name) {
  // The cast keeps the bit pattern, so -1 goes out as four 0xFF bytes. nextTag can be a null or a
  // back-reference; a next object that is new would need its whole body here as well, before the
  // name.
  b.u32((unsigned long)nValue).append(nextTag);
  return b.str8(name);
}

// A plain number refers to an object already in the stream, 0 is the null object, and bit 0x8000
// turns the number into a class reference: 0x8001 announces a new object of class 1.
Bytes Tag16(unsigned w) { return ByteBuilder().u16(w).b; }
// The WORD 0x7FFF is an escape: the real tag follows as a DWORD, with the class bit moved from
// 0x8000 to 0x80000000. The number 0x7FFF itself therefore has no 16-bit form.
Bytes BigTag(unsigned long dw) { return ByteBuilder().u16(0x7FFF).u32(dw).b; }

}  // namespace

// ---- object and class tags ---------------------------------------------------------------

TEST(ArchiveTags, NullNewClassAndBackReferencesShareOneNumbering) {
  // a -> b, b -> a, then a written again: class 1, a 2, b 3 (class ref 0x8001), back-refs.
  CArchTestNode a, b;
  a.m_nValue = 7;
  a.m_strName = "a";
  a.m_pNext = &b;
  b.m_nValue = -1;
  b.m_strName = "bb";
  // Closes the cycle. Storing a reaches b, and b reaches a again while a's body is still
  // unfinished, so a must have its number before its body is written or the recursion would not
  // end.
  b.m_pNext = &a;

  ByteBuilder expected;
  expected.u16(0);  // null object
  // The class record takes number 1 and the object behind it number 2, from the same counter. The
  // null tag before them uses up no number.
  expected.newClass(1, "CArchTestNode");
  expected.u32(7).u16(0x8001);          // a's next: a new object of class 1 ...
  // b's body lies inside a's, between a's tag for its next object and a's name, because an object
  // is stored in full at the place where it is first met.
  NodeBody(expected, -1, Tag16(2), "bb");  // ... b, whose next is a (number 2)
  expected.str8("a");                   // a's name
  expected.u16(2);                      // a again
  expected.u16(3);                      // b again

  Bytes written = StoreToBytes([&](CArchive& ar) {
    ar.WriteObject(NULL);
    ar << &a;
    ar << &a << &b;
  });
  EXPECT_EQ(expected.b, written);

  // Loading starts from the hand-built bytes and not from the written ones, so a mistake made
  // alike in storing and loading cannot cancel itself out.
  LoadFromBytes(expected.b, [](CArchive& ar) {
    EXPECT_EQ(NULL, ar.ReadObject(NULL));
    CArchTestNode* pA = NULL;
    ar >> pA;
    ASSERT_NE(nullptr, pA);
    CArchTestNode* pB = static_cast<CArchTestNode*>(pA->m_pNext);
    ASSERT_NE(nullptr, pB);
    EXPECT_EQ(7, pA->m_nValue);
    EXPECT_EQ(-1, pB->m_nValue);
    EXPECT_STREQ("a", pA->m_strName);
    EXPECT_STREQ("bb", pB->m_strName);
    EXPECT_EQ(pA, pB->m_pNext);  // a cycle comes back as a cycle (AR-3)
    EXPECT_EQ(pA, ar.ReadObject(RUNTIME_CLASS(CArchTestNode)));
    EXPECT_EQ(pB, ar.ReadObject(NULL));
    EXPECT_TRUE(ar.IsBufferEmpty());
    // The reads above handed out the same two objects several times, so each is deleted once here
    // and not once per read.
    delete pA;
    delete pB;
  });
}

TEST(ArchiveTags, BigTagsBeyond0x7FFE) {
  // 0x7FFF leaves take numbers 2..0x8000 (class 1), the node class takes 0x8001.
  const int nLeaves = 0x7FFF;
  std::vector<CArchTestLeaf> leaves(nLeaves);
  // The class takes number 1, so leaf i gets number i + 2: index 0x7FFC is number 0x7FFE, index
  // 0x7FFD is 0x7FFF, and the last leaf, index 0x7FFE, is 0x8000.
  for (int i = 0; i < nLeaves; i++) leaves[i].m_wValue = (WORD)i;
  CArchTestNode n1, n2;
  n1.m_nValue = 1;
  n1.m_pNext = &leaves[0x7FFD];  // number 0x7FFF: the first number written big
  n2.m_nValue = 2;
  n2.m_pNext = &leaves[0x7FFC];  // number 0x7FFE: the last number written small

  ByteBuilder expected;
  // The first leaf brings the class record with it; the others refer back to it as 0x8001, which
  // makes four bytes for each of them, tag and value.
  expected.newClass(0, "CArchTestLeaf").u16(0);
  for (int i = 1; i < nLeaves; i++) expected.u16(0x8001).u16(i);
  // This record takes number 0x8001, which makes n1 number 0x8002 and n2 number 0x8003.
  expected.newClass(1, "CArchTestNode");
  NodeBody(expected, 1, BigTag(0x7FFF), "");
  // The small form leaves 15 bits for the class number and 0x8001 needs 16, so the tag becomes
  // 0x80000000 | 0x8001 behind the escape.
  expected.append(BigTag(0x80008001));  // class 0x8001 as a big class tag
  NodeBody(expected, 2, Tag16(0x7FFE), "");
  expected.append(BigTag(0x8002));      // n1 again

  Bytes written = StoreToBytes([&](CArchive& ar) {
    for (auto& leaf : leaves) ar << &leaf;
    ar << &n1 << &n2 << &n1;
  });
  ASSERT_EQ(expected.b.size(), written.size());
  EXPECT_TRUE(expected.b == written);

  LoadFromBytes(expected.b, [&](CArchive& ar) {
    std::vector<CObject*> loaded;
    for (int i = 0; i < nLeaves; i++) loaded.push_back(ar.ReadObject(RUNTIME_CLASS(CArchTestLeaf)));
    EXPECT_EQ(0x7FFE, static_cast<CArchTestLeaf*>(loaded.back())->m_wValue);
    CArchTestNode* p1 = static_cast<CArchTestNode*>(ar.ReadObject(RUNTIME_CLASS(CArchTestNode)));
    CArchTestNode* p2 = static_cast<CArchTestNode*>(ar.ReadObject(RUNTIME_CLASS(CArchTestNode)));
    EXPECT_EQ(p1, ar.ReadObject(NULL));
    // Pointers are compared, not values: the big and the small reference must both lead to the
    // very objects loaded earlier, on either side of the boundary between the two forms.
    EXPECT_EQ(loaded[0x7FFD], p1->m_pNext);
    EXPECT_EQ(loaded[0x7FFC], p2->m_pNext);
    for (CObject* p : loaded) delete p;
    delete p1;
    delete p2;
  });
}

TEST(ArchiveTags, ReaderAcceptsTheBigFormForSmallNumbers) {
  // Class 1 and object 2 referred to through 0x7FFF tags although they are small (AR-2).
  ByteBuilder in;
  // This leaf brings class 1 and is object 2. The next one is made through the big class tag and
  // becomes object 3, and the last tag leads back to object 2.
  in.newClass(0, "CArchTestLeaf").u16(10);
  in.append(BigTag(0x80000001)).u16(11);
  in.append(BigTag(2));
  LoadFromBytes(in.b, [](CArchive& ar) {
    CObject* p1 = ar.ReadObject(NULL);
    CObject* p2 = ar.ReadObject(NULL);
    EXPECT_EQ(p1, ar.ReadObject(NULL));
    EXPECT_EQ(10, static_cast<CArchTestLeaf*>(p1)->m_wValue);
    EXPECT_EQ(11, static_cast<CArchTestLeaf*>(p2)->m_wValue);
    delete p1;
    delete p2;
  });
}

TEST(ArchiveTags, ExpectedClassAcceptsDerivedClasses) {
  ByteBuilder in;
  // The 5 is the object's value and the 2 a reference back to it, so the check against the base
  // class is exercised both for a new object and for one already read.
  in.newClass(0, "CArchTestSubLeaf").u16(5).u16(2);
  LoadFromBytes(in.b, [](CArchive& ar) {
    CArchTestLeaf* p = NULL;
    ar >> p;
    ASSERT_NE(nullptr, p);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CArchTestSubLeaf)));
    EXPECT_EQ(p, ar.ReadObject(RUNTIME_CLASS(CArchTestLeaf)));
    delete p;
  });
}

TEST(ArchiveTags, VersionableClassSeesTheStoredSchema) {
  ByteBuilder in;
  in.newClass(1, "CArchTestVersioned").u16(0x1234);         // old form: WORD
  in.u16(0x8001).u16(0x5678);                               // same class record, schema 1
  in.newClass(2, "CArchTestVersioned").u32(0x9ABCDEF0);     // current form (class 3, object 4)
  LoadFromBytes(in.b, [](CArchive& ar) {
    // Each pair holds the schema the object must see and the value it must end up with. The schema
    // belongs to the class record: the first two objects share a record and both see 1, while the
    // third has a record of its own for the same class.
    for (auto expect : {std::make_pair(1u, 0x1234ul), std::make_pair(1u, 0x5678ul), std::make_pair(2u, 0x9ABCDEF0ul)}) {
      CArchTestVersioned* p = NULL;
      ar >> p;
      ASSERT_NE(nullptr, p);
      EXPECT_EQ(expect.first, p->m_nLoadedSchema);
      EXPECT_EQ(expect.second, p->m_dwValue);
      // Deleting an object while the archive is still loading is fine here because no later tag in
      // the fixture refers back to it.
      delete p;
    }
  });
  // Written with its current schema, without the versionable bit.
  CArchTestVersioned v;
  v.m_dwValue = 3;
  EXPECT_EQ(ByteBuilder().newClass(2, "CArchTestVersioned").u32(3).b,
            StoreToBytes([&](CArchive& ar) { ar << &v; }));
}

TEST(ArchiveTags, MapObjectNumbersAnObjectKnownToBothSides) {
  CArchTestContextProbe doc;
  CArchTestNode n;
  n.m_pNext = &doc;
  ByteBuilder expected;
  expected.newClass(1, "CArchTestNode");  // class 2 (the document took number 1)
  // The link to the document is just its number, 1. Neither its class nor its content enters the
  // stream, so the loading side has to supply the object itself.
  NodeBody(expected, 0, Tag16(1), "");
  EXPECT_EQ(expected.b, StoreToBytes([&](CArchive& ar) {
              ar.MapObject(&doc);
              ar << &n;
            }));
  LoadFromBytes(expected.b, [&](CArchive& ar) {
    // The call must stand at the same point as it did when storing. Made after the node was read,
    // it would come too late for the reference to number 1 and shift the numbers of the class and
    // the node.
    ar.MapObject(&doc);
    CArchTestNode* p = NULL;
    ar >> p;
    // The link comes back as the caller's own object, which lives on the stack, so p alone is
    // deleted.
    EXPECT_EQ(&doc, p->m_pNext);
    delete p;
  });
}

TEST(ArchiveTags, ClassRecordsWithoutObjects) {
  ByteBuilder expected;
  // A class stored without an object still takes a number, so the second mention shrinks to a
  // reference to class 1.
  expected.newClass(1, "CArchTestNode").u16(0x8001);
  EXPECT_EQ(expected.b, StoreToBytes([](CArchive& ar) {
              ar.SerializeClass(RUNTIME_CLASS(CArchTestNode));
              ar.WriteClass(RUNTIME_CLASS(CArchTestNode));
            }));
  // The extra zero WORD is the null tag that the last ReadClass runs into.
  LoadFromBytes(ByteBuilder().append(expected.b).u16(0).b, [](CArchive& ar) {
    UINT nSchema = 0;
    // The expected class may be a base: asking for CObject is satisfied by the node class, and the
    // class actually found in the stream is returned along with its stored schema.
    EXPECT_EQ(RUNTIME_CLASS(CArchTestNode), ar.ReadClass(RUNTIME_CLASS(CObject), &nSchema));
    EXPECT_EQ(1u, nSchema);
    // On a loading archive the same call reads a class tag and checks it, here the reference
    // 0x8001.
    ar.SerializeClass(RUNTIME_CLASS(CArchTestNode));
    // A null tag where a class must stand.
    EXPECT_EQ(CArchiveException::badClass, ArchiveCause([&] { ar.ReadClass(); }));
  });
}

// ---- counts -------------------------------------------------------------------------------

TEST(ArchiveCounts, FormsByMagnitude) {
  struct Case {
    // The case 0x123456789 needs a 64-bit DWORD_PTR; where the type has 32 bits, the braced
    // initialiser is a narrowing error and does not compile.
    DWORD_PTR nCount;
    Bytes bytes;
  } cases[] = {
      {0, ByteBuilder().u16(0).b},
      {0xFFFE, ByteBuilder().u16(0xFFFE).b},
      {0xFFFF, ByteBuilder().u16(0xFFFF).u32(0xFFFF).b},
      {0x12345678, ByteBuilder().u16(0xFFFF).u32(0x12345678).b},
      {0xFFFFFFFE, ByteBuilder().u16(0xFFFF).u32(0xFFFFFFFE).b},
      {0xFFFFFFFF, ByteBuilder().u16(0xFFFF).u32(0xFFFFFFFF).u64(0xFFFFFFFF).b},
      {0x123456789ull, ByteBuilder().u16(0xFFFF).u32(0xFFFFFFFF).u64(0x123456789ull).b},
  };
  // The highest value of each width is the escape to the next one, so it cannot stand for itself:
  // 0xFFFE takes 2 bytes, 0xFFFF already takes 6, and 0xFFFFFFFF takes 14.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nCount);
    EXPECT_EQ(c.bytes, StoreToBytes([&](CArchive& ar) { ar.WriteCount(c.nCount); }));
    LoadFromBytes(c.bytes, [&](CArchive& ar) { EXPECT_EQ(c.nCount, ar.ReadCount()); });
  }
}

TEST(ArchiveCounts, ArrayCountOver0xFFFE) {
  CDWordArray a;
  a.SetSize(0x10001);
  for (INT_PTR i = 0; i < a.GetSize(); i++) a[i] = (DWORD)(i * 3);
  Bytes written = StoreToBytes([&](CArchive& ar) { a.Serialize(ar); });
  // Six bytes of count, the 0xFFFF escape and a DWORD, then four bytes for each of the 65537
  // elements: 262154 in all.
  ASSERT_EQ(6u + 4u * 0x10001, written.size());
  // The first 14 bytes are the count and the elements 0 and 1, whose values are 0 * 3 and 1 * 3.
  EXPECT_EQ(ByteBuilder().u16(0xFFFF).u32(0x10001).u32(0).u32(3).b, Bytes(written.begin(), written.begin() + 14));
  CDWordArray back;
  back.Add(99);  // loading replaces the content
  LoadFromBytes(written, [&](CArchive& ar) { back.Serialize(ar); });
  ASSERT_EQ(a.GetSize(), back.GetSize());
  EXPECT_EQ(0, memcmp(a.GetData(), back.GetData(), 4 * 0x10001));
}

// ---- strings ------------------------------------------------------------------------------

TEST(ArchiveStrings, NarrowLengthPrefixes) {
  // The byte 0xFF leads on to a WORD length. In that WORD 0xFFFF leads on to a DWORD and 0xFFFE
  // marks a wide string, so 0xFFFD is the longest length the WORD form can hold and 0xFFFE already
  // needs the DWORD.
  struct Case {
    int nLen;
    Bytes prefix;
  } cases[] = {
      {0, ByteBuilder().u8(0).b},
      {254, ByteBuilder().u8(254).b},
      {255, ByteBuilder().u8(0xFF).u16(255).b},
      {0xFFFD, ByteBuilder().u8(0xFF).u16(0xFFFD).b},
      {0xFFFE, ByteBuilder().u8(0xFF).u16(0xFFFF).u32(0xFFFE).b},
      {0x12345, ByteBuilder().u8(0xFF).u16(0xFFFF).u32(0x12345).b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nLen);
    CString s('x', c.nLen);
    // A last byte unlike the others makes a wrong end visible, which a run of equal characters
    // would hide.
    if (c.nLen > 0) s.SetAt(c.nLen - 1, 'y');
    Bytes expected = ByteBuilder().append(c.prefix).raw((LPCSTR)s, c.nLen).b;
    EXPECT_EQ(expected, StoreToBytes([&](CArchive& ar) { ar << s; }));
    LoadFromBytes(expected, [&](CArchive& ar) {
      CString back;
      ar >> back;
      EXPECT_EQ(s, back);
    });
  }
}

TEST(ArchiveStrings, Cp932TextWithTrailByte5CIsStoredAsItsBytes) {
  // "表示ソフト": 0x95 0x5C and 0x83 0x5C carry the byte of '\'.
  CString s = "表示ソフト\\end";
  // This also guards the fixture: it holds when the compiler keeps the literal in CP932. In UTF-8
  // the second byte of the first character would be 0xA1.
  ASSERT_EQ('\x5C', s[1]);
  // The length counts bytes, not characters: five double-byte characters and the four bytes of
  // "\end" give 14.
  Bytes expected = ByteBuilder().u8(s.GetLength()).raw((LPCSTR)s).b;
  EXPECT_EQ(expected, StoreToBytes([&](CArchive& ar) { ar << s; }));
  LoadFromBytes(expected, [&](CArchive& ar) {
    CString back;
    ar >> back;
    EXPECT_EQ(s, back);
  });
}

TEST(ArchiveStrings, WideFormsReadBackAsCp932) {
  const unsigned nihongo[] = {0x65E5, 0x672C, 0x8A9E};  // 日本語
  ByteBuilder in;
  // Behind the marker the length counts UTF-16 units: 3 here, for six bytes of text in the stream.
  in.u8(0xFF).u16(0xFFFE).u8(3);
  for (unsigned u : nihongo) in.u16(u);
  // 300 units: the length behind the marker takes the WORD form.
  in.u8(0xFF).u16(0xFFFE).u8(0xFF).u16(300);
  // One-byte and two-byte characters alternate, so 300 units become 450 bytes of CP932. A result
  // buffer sized by the unit count would be too small.
  for (int i = 0; i < 300; i++) in.u16(i % 2 ? 0x8868 : 'a');  // a表a表...
  in.u8(0xFF).u16(0xFFFE).u8(0);                                 // empty wide string
  // The marker applies to the one string behind it; this string has none and is read as narrow
  // again.
  in.u8(2).raw("ok");                                            // narrow after wide

  LoadFromBytes(in.b, [](CArchive& ar) {
    CString s1, s2, s3, s4;
    ar >> s1 >> s2 >> s3 >> s4;
    EXPECT_STREQ("日本語", s1);
    CString expect2;
    for (int i = 0; i < 150; i++) expect2 += "a表";
    EXPECT_EQ(expect2, s2);
    EXPECT_TRUE(s3.IsEmpty());
    EXPECT_STREQ("ok", s4);
  });
}

TEST(ArchiveStrings, WideStoringWritesTheMarkerAndUtf16Units) {
  ByteBuilder expected;
  expected.u8(0xFF).u16(0xFFFE).u8(3).u16(0x65E5).u16(0x672C).u16(0x8A9E);  // 日本語
  expected.u8(0xFF).u16(0xFFFE).u8(0);                                    // empty
  expected.u8(2).raw("ok");                                               // narrow again
  Bytes got = StoreToBytes([](CArchive& ar) {
    EXPECT_FALSE(ar.IsStoringWideStrings());
    // The switch may be changed in the middle of a stream, since each string says in its own
    // prefix which form it has. A reader needs no matching setting.
    ar.SetStoreWideStrings(TRUE);
    ar << CString("日本語") << CString();
    ar.SetStoreWideStrings(FALSE);
    ar << CString("ok");
  });
  EXPECT_EQ(expected.b, got);
  LoadFromBytes(got, [](CArchive& ar) {
    CString a, b, c;
    ar >> a >> b >> c;
    EXPECT_STREQ("日本語", a);
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_STREQ("ok", c);
    EXPECT_EQ(NULL, ar.m_pContextObject);
  });
}

TEST(ArchiveFailures, LoadBudgetIsChargedUntilSpent) {
  LoadFromBytes(ByteBuilder().u8(0).b, [](CArchive& ar) {
    EXPECT_EQ((ULONGLONG)CArchive::nDefaultLoadBudget, ar.GetLoadBudget());
    ar.ChargeLoadMemory(CArchive::nDefaultLoadBudget - 10);
    // Spending exactly what is left is allowed; the single byte charged after it is what throws.
    ar.ChargeLoadMemory(10);
    EXPECT_THROW(ar.ChargeLoadMemory(1), CArchiveException*);
    // A refused charge must leave the budget at 0 and not wrap it round to a huge value.
    EXPECT_EQ(0u, ar.GetLoadBudget());
    BYTE b;
    // Reading a plain BYTE must still work with the budget spent.
    ar >> b;
  });
}

TEST(ArchiveStrings, LiteralTextIsWrittenInStringForm) {
  // A literal decays to const char*, and C++ prefers converting that to bool over converting it to
  // a class such as CString, so this pins down which overload is chosen.
  EXPECT_EQ(ByteBuilder().u8(3).raw("abc").b, StoreToBytes([](CArchive& ar) { ar << "abc"; }));
}

// ---- failures -----------------------------------------------------------------------------

TEST(ArchiveFailures, EachCause) {
  ByteBuilder node;
  node.newClass(1, "CArchTestNode");
  NodeBody(node, 5, Tag16(0), "name");
  // Two bytes fewer leave "na" behind a length byte of 4, so the object breaks off inside its last
  // field.
  Bytes truncatedObject(node.b.begin(), node.b.end() - 2);

  // Spelled out, a new class is the tag 0xFFFF, a schema WORD, a WORD with the length of the name,
  // and the name. The case cut short promises 13 bytes, the length of "CArchTestNode", and
  // delivers 5.
  struct Case {
    const char* what;
    Bytes bytes;
    // With NULL no particular class is demanded, so the failure must come from the stream itself.
    const CRuntimeClass* pExpected;
    int nCause;
  } cases[] = {
      {"empty stream", Bytes(), NULL, CArchiveException::endOfFile},
      {"half a tag", ByteBuilder().u8(0xFF).b, NULL, CArchiveException::endOfFile},
      {"object cut short", truncatedObject, NULL, CArchiveException::endOfFile},
      {"class name cut short", ByteBuilder().u16(0xFFFF).u16(1).u16(13).raw("CArch").b, NULL,
       CArchiveException::endOfFile},
      {"unknown class", ByteBuilder().newClass(0, "CNoSuchClass").b, NULL, CArchiveException::badClass},
      {"class name too long", ByteBuilder().newClass(0, std::string(64, 'C').c_str()).b, NULL,
       CArchiveException::badClass},
      {"empty class name", ByteBuilder().u16(0xFFFF).u16(0).u16(0).b, NULL, CArchiveException::badClass},
      {"class not serialisable", ByteBuilder().newClass(0xFFFF, "CArchTestDynamicOnly").b, NULL,
       CArchiveException::badClass},
      {"wrong expected class", ByteBuilder().newClass(0, "CArchTestLeaf").u16(1).b, RUNTIME_CLASS(CArchTestNode),
       CArchiveException::badClass},
      {"schema not accepted", ByteBuilder().newClass(0, "CArchTestNode").b, NULL, CArchiveException::badSchema},
      {"schema above current", ByteBuilder().newClass(2, "CArchTestNode").b, NULL, CArchiveException::badSchema},
      {"object never read", ByteBuilder().u16(9).b, NULL, CArchiveException::badIndex},
      {"class never read", ByteBuilder().u16(0x8001).b, NULL, CArchiveException::badIndex},
      {"big reference to nothing", BigTag(0x12345678), NULL, CArchiveException::badIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.nCause, ArchiveCause([&] {
                // If a case wrongly succeeds, the delete frees the object while the comparison
                // reports the missing cause.
                LoadFromBytes(c.bytes, [&](CArchive& ar) { delete ar.ReadObject(c.pExpected); });
              }));
  }
}

TEST(ArchiveFailures, ReferencesOfTheWrongKindOrClass) {
  // Leaf (class 1, object 2), then: a back-reference read with another expected class; a
  // class reference to an object; an object reference to a class.
  ByteBuilder leaf;
  leaf.newClass(0, "CArchTestLeaf").u16(4);
  struct Case {
    const char* what;
    Bytes tail;
    const CRuntimeClass* pExpected;
    int nCause;
  } cases[] = {
      {"back-reference of another class", Tag16(2), RUNTIME_CLASS(CArchTestNode), CArchiveException::badClass},
      {"class reference to an object", Tag16(0x8002), NULL, CArchiveException::badIndex},
      {"object reference to a class", Tag16(1), NULL, CArchiveException::badIndex},
      {"class reference of another class", Tag16(0x8001), RUNTIME_CLASS(CArchTestNode), CArchiveException::badClass},
  };
  // The causes tell two mistakes apart: a number of the wrong kind, object for class or the
  // reverse, is a bad index, while a number of the right kind that leads to an unwanted class is a
  // bad class.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes in = ByteBuilder().append(leaf.b).append(c.tail).b;
    EXPECT_EQ(c.nCause, ArchiveCause([&] {
                LoadFromBytes(in, [&](CArchive& ar) {
                  // The leaf has to be read first, since that is what gives numbers 1 and 2 a
                  // meaning for the tail. The unique_ptr frees it when the next read throws.
                  std::unique_ptr<CObject> first(ar.ReadObject(NULL));
                  delete ar.ReadObject(c.pExpected);
                });
              }));
  }
}

TEST(ArchiveFailures, TruncatedPrimitivesStringsAndCounts) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::function<void(CArchive&)> read;
  } cases[] = {
      {"DWORD from 3 bytes", ByteBuilder().u8(1).u8(2).u8(3).b, [](CArchive& ar) { DWORD d; ar >> d; }},
      {"double from 7 bytes", Bytes(7, 0), [](CArchive& ar) { double d; ar >> d; }},
      {"string of 10 from 3", ByteBuilder().u8(10).raw("abc").b, [](CArchive& ar) { CString s; ar >> s; }},
      {"wide string cut in a unit", ByteBuilder().u8(0xFF).u16(0xFFFE).u8(2).u16('a').u8('b').b,
       [](CArchive& ar) { CString s; ar >> s; }},
      {"huge string length", ByteBuilder().u8(0xFF).u16(0xFFFF).u32(0x7FFFFFF0).raw("abc").b,
       [](CArchive& ar) { CString s; ar >> s; }},
      {"count cut short", ByteBuilder().u16(0xFFFF).u16(1).b, [](CArchive& ar) { ar.ReadCount(); }},
      {"huge array count", ByteBuilder().u16(0xFFFF).u32(0xFFFFFFF0).u32(1).u32(2).b,
       [](CArchive& ar) { CDWordArray a; a.Serialize(ar); }},
      {"huge 64-bit array count", ByteBuilder().u16(0xFFFF).u32(0xFFFFFFFF).u64(0x7FFFFFFFFFFFull).u8(1).b,
       [](CArchive& ar) { CByteArray a; a.Serialize(ar); }},
      {"huge string array count", ByteBuilder().u16(0xFFFF).u32(0x7FFFFFFF).u8(1).raw("x").b,
       [](CArchive& ar) { CStringArray a; a.Serialize(ar); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The huge lengths and counts must also end as endOfFile. A reader that reserved memory for
    // the whole claimed size and failed there would report something else and break the test.
    EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { LoadFromBytes(c.bytes, c.read); }));
  }
  // Lengths that no string can have are refused as a corrupt stream.
  EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([] {
              // A length of 1 << 40 does not fit the int in which CString keeps its length, so it
              // is refused outright. The 0x7FFFFFF0 in the table above does fit, and fails later
              // for want of bytes.
              LoadFromBytes(ByteBuilder().u8(0xFF).u16(0xFFFF).u32(0xFFFFFFFF).u64(1ull << 40).b,
                            [](CArchive& ar) { CString s; ar >> s; });
            }));
  EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([] {
              // The second 0xFFFE stands where the length of the wide string is due; a marker may
              // not follow a marker.
              LoadFromBytes(ByteBuilder().u8(0xFF).u16(0xFFFE).u8(0xFF).u16(0xFFFE).u8(1).b,
                            [](CArchive& ar) { CString s; ar >> s; });
            }));
}

TEST(ArchiveFailures, HalfReadObjectIsDeletedAndUnreachable) {
  // A counted object (class 1, object 2) whose child leaf (class 3, object 4) is read, then
  // its version DWORD is cut short.
  ByteBuilder cut;
  // The 8 is the leaf's value, and the last byte is the first of the four that the version needs.
  cut.newClass(0, "CArchTestCounted").newClass(0, "CArchTestLeaf").u16(8).u8(1);
  // The counter is static and outlives each load, so it is reset before every part that counts.
  CArchTestCounted::s_nDestroyed = 0;
  EXPECT_EQ(CArchiveException::endOfFile,
            ArchiveCause([&] { LoadFromBytes(cut.b, [](CArchive& ar) { ar.ReadObject(NULL); }); }));
  // The caller never received a pointer because ReadObject threw, so the archive itself has to
  // delete the half-read object, and exactly once.
  EXPECT_EQ(1, CArchTestCounted::s_nDestroyed);

  // The same with a version it refuses, and a caller that goes on reading references to the
  // refused object and to its child: neither can be reached any more.
  ByteBuilder refused;
  refused.newClass(0, "CArchTestCounted").newClass(0, "CArchTestLeaf").u16(8).u32(5);
  // In order: the refused object, its child, the child's class used as an object, then a new leaf
  // of class 3 with the value 9.
  refused.u16(2).u16(4).u16(3).u16(0x8003).u16(9);
  CArchTestCounted::s_nDestroyed = 0;
  LoadFromBytes(refused.b, [](CArchive& ar) {
    // Here the exception is caught inside the callback, so the archive stays in use. The version
    // was read in full before it was refused, which leaves the stream standing at the tag 2.
    EXPECT_EQ(CArchiveException::badSchema, ArchiveCause([&] { ar.ReadObject(NULL); }));
    EXPECT_EQ(1, CArchTestCounted::s_nDestroyed);
    // Each refused reference has used up its two bytes, so the following read starts at the next
    // tag.
    EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] { ar.ReadObject(NULL); }));
    EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] { ar.ReadObject(NULL); }));
    // The class records stay valid: a reference to class 3 with a new leaf still reads.
    EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] { ar.ReadObject(NULL); }));  // 3 is a class
    CObject* pLeaf = ar.ReadObject(RUNTIME_CLASS(CArchTestLeaf));
    ASSERT_NE(nullptr, pLeaf);
    EXPECT_EQ(9, static_cast<CArchTestLeaf*>(pLeaf)->m_wValue);
    delete pLeaf;
  });
}

TEST(ArchiveFailures, WrongDirection) {
  // The cause names what the archive is, not what was tried: reading from a storing archive gives
  // writeOnly, and writing to a loading one gives readOnly.
  EXPECT_EQ(CArchiveException::writeOnly, ArchiveCause([] {
              StoreToBytes([](CArchive& ar) { WORD w; ar >> w; });
            }));
  EXPECT_EQ(CArchiveException::readOnly, ArchiveCause([] {
              LoadFromBytes(Bytes(4, 0), [](CArchive& ar) { ar << (WORD)1; });
            }));
  EXPECT_EQ(CArchiveException::badClass, ArchiveCause([] {
              CArchTestDynamicOnly notSerialisable;
              // The refusal comes when storing, before a stream exists that could not be loaded
              // again.
              StoreToBytes([&](CArchive& ar) { ar << &notSerialisable; });
            }));
}

// ---- owned objects and the bytes left (AR-8, AR-9) ----------------------------------------

TEST(ArchiveOwned, NullAndBackReferencesAreRefusedForAnOwner) {
  // A leaf, then the null tag, then a reference back to the leaf (number 2).
  ByteBuilder b;
  b.newClass(0, "CArchTestLeaf").u16(5).u16(0).u16(2);
  LoadFromBytes(b.b, [](CArchive& ar) {
    // The caller becomes the sole owner of what ReadOwnedObject returns. A reference back to the
    // same leaf would create a second owner and lead to a double delete, so it has to be refused.
    std::unique_ptr<CObject> p(ar.ReadOwnedObject(RUNTIME_CLASS(CArchTestLeaf)));
    ASSERT_NE(nullptr, p.get());
    for (int i = 0; i < 2; i++) {
      try {
        // The first pass meets the null tag, the second the reference to number 2.
        ar.ReadOwnedObject(RUNTIME_CLASS(CArchTestLeaf));
        ADD_FAILURE() << "reference " << i << " was handed out";
      } catch (CArchiveException* e) {
        EXPECT_EQ(CArchiveException::badIndex, e->m_cause);
        // MFC exceptions are thrown as pointers, so the handler that ends one has to release it.
        e->Delete();
      }
    }
  });
}

TEST(ArchiveOwned, BytesLeftCountsBufferedAndUnreadBytes) {
  ByteBuilder b;
  for (unsigned i = 0; i < 3000; i++) b.u32(i);  // more than one buffer
  LoadFromBytes(b.b, [](CArchive& ar) {
    EXPECT_EQ(12000u, ar.GetBytesLeft());
    DWORD dw;
    ar >> dw;
    EXPECT_EQ(11996u, ar.GetBytesLeft());
    for (int i = 0; i < 2000; i++) ar >> dw;
    // 2001 DWORDs are read by now, 8004 of the 12000 bytes. The result must hold wherever the
    // buffer boundary falls, so it has to add what is buffered to what is still in the file.
    EXPECT_EQ(3996u, ar.GetBytesLeft());
  });
}
