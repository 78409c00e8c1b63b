// The refill of a key index in place: after each refill the index must be the map an emptied
// index filled with SetAt would be (keys, values, iteration order), and a key that stays must
// keep its stored text (no allocation for it).
#include <gtest/gtest.h>

#include <stdio.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "QVKeyIndex.h"

namespace keyindextest {

typedef std::vector<std::pair<std::string, int>> RefillEntries;

// Values are small numbers carried as pointers; 0 is never used, so a lost value shows.
void* AsValue(int n) { return reinterpret_cast<void*>(static_cast<INT_PTR>(n)); }

RefillEntries IterationOf(const CMapStringToPtr& map) {
  RefillEntries out;
  POSITION pos = map.GetStartPosition();
  while (pos != NULL) {
    CString key;
    void* p = nullptr;
    map.GetNextAssoc(pos, key, p);
    out.emplace_back(static_cast<LPCSTR>(key), static_cast<int>(reinterpret_cast<INT_PTR>(p)));
  }
  return out;
}

// The index refilled with the records (one by one, or as rows with the fetches ahead),
// beside a map emptied and filled with SetAt.
void RefillAndCompare(CQKeyIndex& index, UINT nHashSize, const RefillEntries& records, bool bRows = false) {
  if (bRows) {
    index.RefillRows(nHashSize, static_cast<int>(records.size()), [&](int i, CQKeyText& key, void*& pValue) {
      key.Text(records[i].first.c_str());
      pValue = AsValue(records[i].second);
    });
  } else {
    index.BeginRefill(nHashSize);
    EXPECT_EQ(0, index.GetCount());  // only what was refilled so far shows
    for (const auto& r : records) {
      CQKeyText key;
      key.Text(r.first.c_str());
      index.RefillAt(key, AsValue(r.second));
    }
    EXPECT_TRUE(index.CheckInvariants());
    index.EndRefill();
  }
  EXPECT_TRUE(index.CheckInvariants());

  CMapStringToPtr fresh(kQVIndexBlock);
  fresh.InitHashTable(nHashSize);
  for (const auto& r : records) fresh.SetAt(r.first.c_str(), AsValue(r.second));
  EXPECT_EQ(fresh.GetCount(), index.GetCount());
  EXPECT_EQ(fresh.GetHashTableSize(), index.GetHashTableSize());
  EXPECT_EQ(IterationOf(fresh), IterationOf(index));
}

RefillEntries ItemCodes(int nFirst, int nCount, int nValueBase = 1) {
  RefillEntries out;
  for (int i = 0; i < nCount; ++i) {
    char sz[16];
    snprintf(sz, sizeof(sz), "ITEM%04d", nFirst + i);
    out.emplace_back(sz, nValueBase + i);
  }
  return out;
}

TEST(KeyIndexRefill, EachRefillEqualsAnIndexFilledAnew) {
  struct Case {
    const char* name;
    UINT nHashSize;
    RefillEntries records;
  };
  RefillEntries dup = ItemCodes(0, 6);
  dup.push_back({"ITEM0002", 99});  // a later record under a key given before wins
  dup.push_back({"ITEM0000", 98});
  const Case cases[] = {
      {"first fill", 13, ItemCodes(0, 10)},
      {"same keys, records moved", 13, ItemCodes(0, 10, 100)},
      {"keys removed", 13, ItemCodes(3, 4)},
      {"keys back and new ones", 29, ItemCodes(0, 20)},
      {"duplicate keys", 13, dup},
      {"every key new", 13, ItemCodes(500, 12)},
      {"more than four keys a bucket", 2, ItemCodes(0, 30)},
      {"empty", 13, {}},
      {"after empty", 7, ItemCodes(10, 5)},
      {"one key", 1, {{"A", 1}}},
      {"the empty key", 3, {{"", 5}, {"A", 6}}},
  };
  CQKeyIndex index;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefillAndCompare(index, c.nHashSize, c.records);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " (rows)");
    RefillAndCompare(index, c.nHashSize, c.records, true);
  }
}

TEST(KeyIndexRefill, RandomRefillsEqualIndexesFilledAnew) {
  std::mt19937 rng(95);
  CQKeyIndex index;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    RefillEntries records;
    const int n = static_cast<int>(rng() % 300);
    for (int i = 0; i < n; ++i) records.emplace_back("K" + std::to_string(rng() % 400), i + 1);
    RefillAndCompare(index, 1 + rng() % 400, records, round % 2 == 0);
  }
}

TEST(KeyIndexRefill, KeysThatStayKeepTheirStoredText) {
  CQKeyIndex index;
  RefillAndCompare(index, 13, ItemCodes(0, 10));
  LPCSTR pKept = nullptr, pGone = nullptr;
  ASSERT_TRUE(index.LookupKey("ITEM0004", pKept));
  ASSERT_TRUE(index.LookupKey("ITEM0009", pGone));

  RefillAndCompare(index, 11, ItemCodes(0, 9, 50));  // ITEM0009 gone, every record moved
  LPCSTR pAfter = nullptr;
  ASSERT_TRUE(index.LookupKey("ITEM0004", pAfter));
  EXPECT_EQ(pKept, pAfter);
  void* p = nullptr;
  EXPECT_FALSE(index.Lookup("ITEM0009", p));
  ASSERT_TRUE(index.Lookup("ITEM0004", p));
  EXPECT_EQ(AsValue(54), p);
}

TEST(KeyIndexRefill, AnUnfinishedRefillIsEndedByTheNextBeginOrTheDestructor) {
  {
    CQKeyIndex index;
    RefillAndCompare(index, 13, ItemCodes(0, 10));
    index.BeginRefill(13);
    index.RefillAt(CQKeyText().Text("ITEM0001"), AsValue(7));
  }
  CQKeyIndex index;
  RefillAndCompare(index, 13, ItemCodes(0, 10));
  index.BeginRefill(13);
  index.RefillAt(CQKeyText().Text("ITEM0001"), AsValue(7));
  index.BeginRefill(13);  // a second begin ends the first refill
  EXPECT_EQ(0, index.GetCount());
  index.EndRefill();
  EXPECT_TRUE(index.CheckInvariants());
  index.SetAt("X", AsValue(1));  // outside a refill, RefillAt is SetAt
  index.RefillAt(CQKeyText().Text("Y"), AsValue(2));
  EXPECT_EQ(2, index.GetCount());
  EXPECT_TRUE(index.CheckInvariants());
}

}  // namespace keyindextest
