// Tests of the collections: index checks (COLL-1), growth and element handling, list
// positions (COLL-8), and the map layout that fixes iteration order (COLL-5..7).
#include <afx.h>
#include <afxtempl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs f and passes only if it raises CInvalidArgException. The exception arrives as a pointer, so
// the catch must call Delete to release it; an exception of another type goes on to the test
// framework.
template <class F>
void ExpectInvalidArg(F f) {
  try {
    f();
    ADD_FAILURE() << "no exception";
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
}

// Collects the keys in the order the map walks them. GetNextAssoc moves pos on and sets it to NULL
// after the last entry, so an empty map gives an empty vector.
std::vector<std::string> KeysInOrder(const CMapStringToPtr& map) {
  std::vector<std::string> keys;
  POSITION pos = map.GetStartPosition();
  CString key;
  void* value;
  while (pos != NULL) {
    map.GetNextAssoc(pos, key, value);
    keys.push_back((LPCSTR)key);
  }
  return keys;
}

// Hashes (h = h * 33 + byte): "a" 97, "b" 98, "q" 113, "r" 114, "ab" 3299, "あ" 4450.
// Buckets of 17: a 12, b 13, q 11, r 12, ab 1, あ 13.
TEST(CoreMap, IterationFollowsBucketsAndHeadInsertion) {
  CMapStringToPtr map;
  EXPECT_EQ(17u, map.GetHashTableSize());
  const char* inserted[] = {"a", "b", "q", "ab", "r", "あ"};
  for (int i = 0; i < 6; i++) map.SetAt(inserted[i], (void*)(INT_PTR)(i + 1));
  // Buckets are read upwards, and within one the latest insertion comes first: r precedes a in
  // bucket 12, and あ precedes b in bucket 13.
  EXPECT_EQ((std::vector<std::string>{"ab", "q", "r", "a", "あ", "b"}), KeysInOrder(map));

  map.RemoveKey("r");
  EXPECT_EQ((std::vector<std::string>{"ab", "q", "a", "あ", "b"}), KeysInOrder(map));
  // A NULL value still makes an entry, because presence depends on the key alone.
  map.SetAt("r", NULL);  // back at the head of bucket 12
  EXPECT_EQ((std::vector<std::string>{"ab", "q", "r", "a", "あ", "b"}), KeysInOrder(map));
  map.SetAt("a", (void*)7);  // replacing a value keeps the place
  EXPECT_EQ((std::vector<std::string>{"ab", "q", "r", "a", "あ", "b"}), KeysInOrder(map));
}

TEST(CoreMap, InitHashTableSetsTheLayout) {
  // Buckets of 7: a 6, b 0, q 1, r 2, ab 2, あ 5.
  CMapStringToPtr map(10);
  map.InitHashTable(7);
  for (const char* k : {"a", "b", "q", "ab", "r", "あ"}) map.SetAt(k, NULL);
  // In bucket 2, r leads because it was inserted after ab.
  EXPECT_EQ((std::vector<std::string>{"b", "q", "r", "ab", "あ", "a"}), KeysInOrder(map));

  // Re-laying out a filled map keeps every entry: the old layout is walked in order and
  // each entry goes to the head of its new bucket, so "a" (walked after "r") leads 12.
  map.InitHashTable(17);
  EXPECT_EQ(6, map.GetCount());
  // Bucket 13 changes hands the same way: the old walk meets b before あ, so あ ends up in front.
  EXPECT_EQ((std::vector<std::string>{"ab", "q", "a", "r", "あ", "b"}), KeysInOrder(map));
}

TEST(CoreMap, WordKeysHashByShiftingFourBits) {
  CMapWordToPtr map;
  // Shifted right by four, the keys give 1, 2, 17 and 0, so in 17 buckets 0x110 shares bucket 0
  // with 0x05. The later 0x05 stands at its head and is walked first.
  for (WORD k : {0x10, 0x20, 0x110, 0x05}) map.SetAt(k, (void*)(UINT_PTR)k);
  std::vector<WORD> order;
  POSITION pos = map.GetStartPosition();
  while (pos) {
    WORD k;
    void* v;
    map.GetNextAssoc(pos, k, v);
    order.push_back(k);
    EXPECT_EQ((void*)(UINT_PTR)k, v);
  }
  EXPECT_EQ((std::vector<WORD>{0x05, 0x110, 0x10, 0x20}), order);
}

TEST(CoreMap, UnsizedMapGrowsAndKeepsEveryKey) {
  CMapStringToPtr map;
  for (int i = 0; i < 5000; i++) {
    char key[16];
    sprintf(key, "K%05d", i);
    map[key] = (void*)(INT_PTR)i;
  }
  EXPECT_EQ(5000, map.GetCount());
  EXPECT_GT(map.GetHashTableSize(), 17u);
  std::vector<bool> seen(5000, false);
  POSITION pos = map.GetStartPosition();
  CString key;
  void* v;
  int n = 0;
  while (pos) {
    map.GetNextAssoc(pos, key, v);
    // The value doubles as the index of its key. This catches an entry walked twice, and the total
    // of 5000 below catches one that was lost while the table grew.
    ASSERT_FALSE(seen[(INT_PTR)v]);
    seen[(INT_PTR)v] = true;
    n++;
  }
  EXPECT_EQ(5000, n);
  // Every seventh key is looked up, removed and looked up again, so removal is tried on chains
  // that still hold other entries.
  for (int i = 0; i < 5000; i += 7) {
    char k[16];
    sprintf(k, "K%05d", i);
    ASSERT_TRUE(map.Lookup(k, v));
    EXPECT_EQ(i, (INT_PTR)v);
    EXPECT_TRUE(map.RemoveKey(k));
    EXPECT_FALSE(map.Lookup(k, v));
  }
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(NULL, map.GetStartPosition());
}

TEST(CoreMap, StringMapsAndTheTemplate) {
  CMapStringToString names;
  names["k1"] = "値1";
  names.SetAt("k2", "値2");
  CString v;
  ASSERT_TRUE(names.Lookup("k1", v));
  EXPECT_STREQ("値1", v);
  LPCSTR stored = NULL;
  ASSERT_TRUE(names.LookupKey("k2", stored));
  EXPECT_STREQ("k2", stored);
  EXPECT_FALSE(names.Lookup("k3", v));

  CMap<CString, LPCSTR, int, int> counts;
  for (const char* k : {"a", "b", "q", "ab", "r", "あ"}) counts[k] = 1;
  counts["a"]++;
  std::vector<std::string> pairOrder;
  for (const auto* p = counts.PGetFirstAssoc(); p != NULL; p = counts.PGetNextAssoc(p))
    pairOrder.push_back((LPCSTR)p->key);
  // The template walks in the same order as CMapStringToPtr for the same insertions; the increment
  // of "a" went through the returned reference and left its place alone.
  EXPECT_EQ((std::vector<std::string>{"ab", "q", "r", "a", "あ", "b"}), pairOrder);
  ASSERT_NE(nullptr, counts.PLookup("a"));
  EXPECT_EQ(2, counts.PLookup("a")->value);
  EXPECT_EQ(nullptr, counts.PLookup("zz"));

  CMap<int, int, CString, const CString&> byId;
  byId.SetAt(5, CString("five"));
  ASSERT_TRUE(byId.Lookup(5, v));
  EXPECT_STREQ("five", v);

  CTypedPtrMap<CMapStringToPtr, CString, CString*> typed;
  CString target("t");
  typed.SetAt("x", &target);
  CString* p = NULL;
  ASSERT_TRUE(typed.Lookup("x", p));
  EXPECT_EQ(&target, p);
}

TEST(CoreArray, IndexChecksRaiseInvalidArgument) {
  CDWordArray a;
  // Valid indexes are now 0 to 2. RemoveAt(2, 2) is refused because its range would reach index 3,
  // and a[5] is refused because plain indexing does not grow the array.
  a.SetSize(3);
  ExpectInvalidArg([&] { a.GetAt(3); });
  ExpectInvalidArg([&] { a.GetAt(-1); });
  ExpectInvalidArg([&] { a.SetAt(3, 1); });
  ExpectInvalidArg([&] { a[5] = 1; });
  ExpectInvalidArg([&] { a.ElementAt(-2); });
  ExpectInvalidArg([&] { a.RemoveAt(2, 2); });
  ExpectInvalidArg([&] { a.InsertAt(-1, 5); });
  ExpectInvalidArg([&] { a.SetSize(-1); });
  EXPECT_EQ(3, a.GetSize());  // nothing changed

  CPtrArray p;
  ExpectInvalidArg([&] { p.GetAt(0); });
  CStringArray s;
  ExpectInvalidArg([&] { s.GetAt(0); });
}

TEST(CoreArray, GrowthInsertionAndRemoval) {
  CDWordArray a;
  for (DWORD i = 0; i < 100000; i++) ASSERT_EQ((INT_PTR)i, a.Add(i));
  EXPECT_EQ(100000, a.GetCount());
  EXPECT_EQ(99999u, a[99999]);
  // Slots 10 and 11 held the values 10 and 11 before the array shrank, so reading zero after it
  // grows again shows that old contents do not reappear.
  a.SetSize(10);
  a.SetSize(12);
  EXPECT_EQ(0u, a[11]);  // new elements are zero
  // Two elements go in at index 2, taking the size from 12 to 14 and moving the old value 2 up to
  // index 4.
  a.InsertAt(2, 77, 2);
  EXPECT_EQ(14, a.GetSize());
  EXPECT_EQ(77u, a[2]);
  EXPECT_EQ(77u, a[3]);
  EXPECT_EQ(2u, a[4]);
  // Removes 0, 1 and the first 77, which leaves 11 elements beginning 77, 2.
  a.RemoveAt(0, 3);
  EXPECT_EQ(77u, a[0]);
  EXPECT_EQ(2u, a[1]);
  // With 11 elements, inserting at 20 fills 11 to 19 with zeros and gives a size of 21.
  a.InsertAt(20, 5);  // past the end: grows with zeros in between
  EXPECT_EQ(21, a.GetSize());
  EXPECT_EQ(0u, a[19]);
  EXPECT_EQ(5u, a[20]);
  a.SetAtGrow(30, 9);
  EXPECT_EQ(31, a.GetSize());
  a.FreeExtra();
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());

  CDWordArray b;
  b.Add(1);
  b.Add(2);
  CDWordArray c;
  c.Copy(b);
  c.Append(b);
  EXPECT_EQ(4, c.GetSize());
  EXPECT_EQ(2u, c[3]);
}

TEST(CoreArray, ElementsOwningMemoryMoveSafely) {
  CArray<CString, const CString&> a;
  a.Add(CString("first"));
  for (int i = 0; i < 200; i++) a.Add(a[0]);  // the argument lives in the buffer that grows
  EXPECT_EQ(201, a.GetSize());
  EXPECT_STREQ("first", a[200]);
  // The argument again refers into the array, this time to an element that the insertion has to
  // shift.
  a.InsertAt(0, a[100]);
  EXPECT_STREQ("first", a[0]);

  CArray<std::string, const std::string&> s;  // not bitwise movable
  for (int i = 0; i < 100; i++) s.Add(std::string(40, (char)('a' + i % 26)));
  s.RemoveAt(0, 50);
  // Element 50 was built from 50 % 26 = 24, the letter y. The next one, z, moves from index 1 to 4
  // once three strings are inserted before it.
  EXPECT_EQ(std::string(40, 'y'), s[0]);
  s.InsertAt(1, std::string("inserted"), 3);
  EXPECT_EQ("inserted", s[3]);
  EXPECT_EQ(std::string(40, 'z'), s[4]);

  CStringArray names;
  names.Add("表");
  names.Add(CString("ソ"));
  // The array holds two names, so growing to index 3 leaves an empty string at index 2.
  names.SetAtGrow(3, "x");
  EXPECT_EQ(4, names.GetSize());
  EXPECT_TRUE(names[2].IsEmpty());
}

TEST(CoreList, PositionsAndNodeReuse) {
  CStringList list(4);
  POSITION pB = list.AddTail("b");
  list.AddHead("a");
  list.AddTail("d");
  POSITION pC = list.InsertAfter(pB, "c");
  list.InsertBefore(list.GetHeadPosition(), "0");
  std::vector<std::string> got;
  for (POSITION pos = list.GetHeadPosition(); pos;) got.push_back((LPCSTR)list.GetNext(pos));
  EXPECT_EQ((std::vector<std::string>{"0", "a", "b", "c", "d"}), got);
  EXPECT_EQ(pC, list.Find("c"));
  // The search begins after the given position, so the node at pC does not find itself.
  EXPECT_EQ(NULL, list.Find("c", pC));
  EXPECT_EQ(pB, list.FindIndex(2));
  EXPECT_EQ(NULL, list.FindIndex(5));
  // Taking out b, then the head and the tail, leaves a and c.
  list.RemoveAt(pB);
  EXPECT_STREQ("0", list.RemoveHead());
  EXPECT_STREQ("d", list.RemoveTail());
  EXPECT_EQ(2, list.GetCount());
  POSITION back = list.GetTailPosition();
  // GetPrev returns the element at back and then moves back one node, which is why the next line
  // reads a.
  EXPECT_STREQ("c", list.GetPrev(back));
  EXPECT_STREQ("a", list.GetAt(back));

  CPtrList ptrs(10);
  // Filling and emptying the list three times makes later rounds run on nodes released earlier.
  // The first pointer stored is NULL, which counts as an ordinary element.
  for (int round = 0; round < 3; round++) {
    for (INT_PTR i = 0; i < 1000; i++) ptrs.AddTail((void*)i);
    for (INT_PTR i = 0; i < 1000; i++) ASSERT_EQ((void*)i, ptrs.RemoveHead());
  }
  EXPECT_TRUE(ptrs.IsEmpty());
  ExpectInvalidArg([&] { ptrs.GetHead(); });
  ExpectInvalidArg([&] { ptrs.RemoveTail(); });
  // A NULL position is refused with an exception, as is taking an element from an empty list.
  ExpectInvalidArg([&] { ptrs.GetAt(NULL); });
  ExpectInvalidArg([&] { ptrs.RemoveAt(NULL); });

  CTypedPtrList<CPtrList, CString*> typed;
  CString x("x");
  typed.AddTail(&x);
  EXPECT_EQ(&x, typed.GetHead());
}

}  // namespace
