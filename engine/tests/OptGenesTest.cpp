// The optimiser's own random numbers and the operations on individuals that need no engine:
// the draw sequence from seed 1, the order crossover of lots, the lot exchange, the deep copy
// and the sorted list with its range search.
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <string>
#include "VelkOptRandom.h"
#include "VelkOptValue.h"

namespace {
// An individual of n lots "L0".."Ln-1" in the given order, lot i with (i % 3) + 1 job genes;
// every job gene carries one resource row named after its lot, so a gene's lot can be read
// back from the genes alone.
struct Genes {
  std::vector<_job> jobs;
  COptValue Make(const std::vector<int>& order) {
    jobs.resize(64);
    COptValue v;
    for (int i : order) {
      CDnaLot l;
      l.m_strKey = "L" + std::to_string(i);
      l.m_nFirst = (int)v.m_lstJobGenes.size();
      for (int g = 0; g < i % 3 + 1; g++) {
        CDna d;
        d.m_pJob = &jobs[(size_t)i];
        _assignresource a = {};
        snprintf(a.RESCODE, sizeof a.RESCODE, "L%d", i);
        d.AddResource(a);
        v.m_lstJobGenes.push_back(d);
      }
      l.m_nLast = (int)v.m_lstJobGenes.size() - 1;
      v.m_lstLotGenes.push_back(l);
    }
    return v;
  }
};
std::vector<std::string> Keys(const COptValue& v) {
  std::vector<std::string> k;
  for (const CDnaLot& l : v.m_lstLotGenes) k.push_back(l.m_strKey);
  return k;
}
// Every job gene sits inside the lot it belongs to.
bool GenesFollowLots(const COptValue& v) {
  for (const CDnaLot& l : v.m_lstLotGenes)
    for (int g = l.m_nFirst; g <= l.m_nLast; g++)
      if (l.m_strKey != v.m_lstJobGenes[(size_t)g].Rows()[0].RESCODE) return false;
  return VelkOptIsWellFormed(v);
}
std::vector<int> Range(int n) {
  std::vector<int> r(n);
  for (int i = 0; i < n; i++) r[(size_t)i] = i;
  return r;
}
}  // namespace

TEST(OptRandom, SeedOneGivesTheKnownSequence) {
  VelkOptSeed(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int e : expected) EXPECT_EQ(VelkOptRand(), e);
  VelkOptSeed(1);
  EXPECT_EQ(VelkOptIndex(10), 1);  // 41 % 10
  EXPECT_DOUBLE_EQ(VelkOptUniform(), 18467 / 32767.0);
  EXPECT_EQ(VelkOptIndex(0), 0);
}

// The children are permutations of the lots; outside the block taken from the other parent
// each child keeps its own parent's order, and every gene stays with its lot.
TEST(OptCrossover, ChildrenArePermutationsKeepingOrderOutsideTheBlock) {
  struct Case {
    int n, start;
  } cases[] = {{4, 0}, {4, 1}, {7, 0}, {7, 2}, {10, 4}, {11, 3}};
  for (const Case& c : cases) {
    Genes g;
    std::vector<int> o0 = Range(c.n), o1 = Range(c.n);
    std::reverse(o1.begin(), o1.end());
    std::rotate(o1.begin(), o1.begin() + 1, o1.end());
    COptValue p0 = g.Make(o0), p1 = g.Make(o1), c0, c1;
    VelkOptCrossover(p0, p1, c0, c1, c.start);
    const int h = c.n / 2;
    const COptValue* parents[2] = {&p0, &p1};
    const COptValue* children[2] = {&c0, &c1};
    for (int i = 0; i < 2; i++) {
      SCOPED_TRACE("n=" + std::to_string(c.n) + " start=" + std::to_string(c.start) + " child " + std::to_string(i));
      std::vector<std::string> ck = Keys(*children[i]), pk = Keys(*parents[i]), ok = Keys(*parents[1 - i]);
      ASSERT_TRUE(GenesFollowLots(*children[i]));
      EXPECT_EQ(std::set<std::string>(ck.begin(), ck.end()), std::set<std::string>(pk.begin(), pk.end()));
      EXPECT_EQ(children[i]->m_lstJobGenes.size(), parents[i]->m_lstJobGenes.size());
      std::set<std::string> block(ok.begin() + c.start, ok.begin() + c.start + h);
      // The block stands together, in the other parent's order.
      auto at = std::find(ck.begin(), ck.end(), ok[(size_t)c.start]);
      ASSERT_NE(at, ck.end());
      EXPECT_TRUE(std::equal(ok.begin() + c.start, ok.begin() + c.start + h, at));
      std::vector<std::string> restChild, restParent;
      for (auto& k : ck)
        if (!block.count(k)) restChild.push_back(k);
      for (auto& k : pk)
        if (!block.count(k)) restParent.push_back(k);
      EXPECT_EQ(restChild, restParent);
    }
  }
}

TEST(OptCrossover, FewerThanFourLotsCopiesTheParents) {
  Genes g;
  COptValue p0 = g.Make({0, 1, 2}), p1 = g.Make({2, 0, 1}), c0, c1;
  p0.m_dTotal = 0.5;
  VelkOptCrossover(p0, p1, c0, c1, 0);
  EXPECT_EQ(Keys(c0), Keys(p0));
  EXPECT_EQ(Keys(c1), Keys(p1));
  EXPECT_DOUBLE_EQ(c0.m_dTotal, 0.5);
}

TEST(OptGenes, ExchangeAndCopyKeepGenesWithTheirLots) {
  Genes g;
  // Lots of one, two and three genes: neighbours, the ends, either order, the same lot.
  const struct {
    int i, j;
    std::vector<std::string> keys;
  } cases[] = {
      {1, 3, {"L0", "L3", "L2", "L1", "L4"}}, {3, 1, {"L0", "L3", "L2", "L1", "L4"}},
      {0, 4, {"L4", "L1", "L2", "L3", "L0"}}, {2, 3, {"L0", "L1", "L3", "L2", "L4"}},
      {4, 3, {"L0", "L1", "L2", "L4", "L3"}}, {2, 2, {"L0", "L1", "L2", "L3", "L4"}},
      {0, 5, {"L0", "L1", "L2", "L3", "L4"}},
  };
  for (const auto& c : cases) {
    COptValue w = g.Make({0, 1, 2, 3, 4});
    VelkOptExchangeLots(w, c.i, c.j);
    EXPECT_EQ(Keys(w), c.keys) << c.i << " " << c.j;
    EXPECT_TRUE(GenesFollowLots(w)) << c.i << " " << c.j;
  }
  COptValue v = g.Make({0, 1, 2, 3, 4});
  VelkOptExchangeLots(v, 1, 3);
  COptValue copy;
  copy.m_lstJobGenes.resize(3);  // whatever the destination held goes
  VelkOptCopyIndividual(v, copy);
  EXPECT_EQ(Keys(copy), Keys(v));
  EXPECT_TRUE(GenesFollowLots(copy));
  copy.ReleaseGenes();
  EXPECT_TRUE(copy.m_lstJobGenes.empty() && copy.m_lstLotGenes.empty());
}

// A copied individual shares its genes' resource rows; a new choice on one side (a mutation
// of the child) leaves the other's rows as they were, and the two no longer count as the same
// genes until their rows are equal again.
TEST(OptGenes, ACopyKeepsItsOwnResourceChoice) {
  Genes g;
  COptValue v = g.Make({0, 1, 2});
  COptValue copy;
  VelkOptCopyIndividual(v, copy);
  ASSERT_EQ(copy.m_lstJobGenes.size(), v.m_lstJobGenes.size());
  EXPECT_TRUE(copy.m_lstJobGenes[1].SharesRowsWith(v.m_lstJobGenes[1]));
  EXPECT_TRUE(VelkOptSameGenes(v, copy));
  _assignresource sub = {};
  snprintf(sub.RESCODE, sizeof sub.RESCODE, "SUB");
  copy.m_lstJobGenes[1].AddResource(sub);
  std::vector<_assignresource> other(1, _assignresource{});
  snprintf(other[0].RESCODE, sizeof other[0].RESCODE, "OTHER");
  copy.m_lstJobGenes[0].SetResources(other);
  EXPECT_EQ(v.m_lstJobGenes[1].Rows().size(), 1u);
  EXPECT_STREQ(v.m_lstJobGenes[0].Rows()[0].RESCODE, "L0");
  ASSERT_EQ(copy.m_lstJobGenes[1].Rows().size(), 2u);
  EXPECT_STREQ(copy.m_lstJobGenes[1].Rows()[1].RESCODE, "SUB");
  EXPECT_FALSE(VelkOptSameGenes(v, copy));
  // Equal rows in lists of their own are the same genes.
  copy.m_lstJobGenes[0].SetResources(v.m_lstJobGenes[0].Rows());
  copy.m_lstJobGenes[1].SetResources(v.m_lstJobGenes[1].Rows());
  EXPECT_FALSE(copy.m_lstJobGenes[1].SharesRowsWith(v.m_lstJobGenes[1]));
  EXPECT_TRUE(VelkOptSameGenes(v, copy));
}

TEST(OptValueList, SortsInvalidFirstThenByTotalAndFindsRanges) {
  COptValueList list;
  const struct {
    int valid;
    double total;
  } rows[] = {{1, 0.5}, {0, 0.9}, {1, 0.2}, {1, 0.5}, {0, 0.1}};
  for (auto& r : rows) {
    COptValue* v = new COptValue;
    v->m_bValid = r.valid;
    v->m_dTotal = r.total;
    list.push_back(v);
  }
  list.Sort({0, 6});
  std::vector<std::pair<int, double> > got;
  for (COptValue* v : list) got.push_back({v->m_bValid, v->m_dTotal});
  EXPECT_EQ(got[0].first, 0);
  EXPECT_EQ(got[1].first, 0);
  EXPECT_EQ(got[2], std::make_pair(1, 0.2));
  EXPECT_EQ(got[4], std::make_pair(1, 0.5));
  int pos = -1;
  EXPECT_TRUE(list.FindRange(6, 2, 4, 0.5, &pos));
  EXPECT_EQ(list.m_matches, (std::vector<int>{3, 4}));
  EXPECT_FALSE(list.FindRange(6, 2, 4, 0.3, &pos));
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(list.m_matches, (std::vector<int>{2}));
  EXPECT_FALSE(list.FindRange(6, 2, 1, 0.3, &pos));  // an empty range
  EXPECT_EQ(pos, 2);
  list.FreeAll();
  EXPECT_TRUE(list.empty());
}
