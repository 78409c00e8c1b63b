// Item plans: entry order, running totals and partners, removal of a booking, the save and
// the table totals, and the stock questions (ready time, rack room, in-process stock).
#include <gtest/gtest.h>
#include <map>
#include <random>
#include "FakeHost.h"
#include "VelkPlan.h"
#include "VelkMbText.h"

// The sources of this program are compiled together; this one keeps its names to itself.
namespace item_plan_test {

namespace {
const __time64_t M = 60;
const __time64_t T0 = 1700000000;

_itemplan IP(const char* type, const char* status, const char* item, const char* job, __time64_t t, double q,
             double total = 0) {
  _itemplan r = {};
  FH_SET(r.TYPE, type);
  FH_SET(r.STATUS, status);
  FH_SET(r.ITEMCODE, item);
  FH_SET(r.JOBCODE, job);
  r.ITEMDATETIME = t;
  r.RESQTY = q;
  r.TOTALQTY = total;
  return r;
}

// The running-total rule over a whole plan, written out plainly (partner by linear search).
std::vector<double> ReferenceTotals(const CItemPlan& plan) {
  std::vector<double> tot(plan.size());
  double rate = 0;
  for (size_t i = 0; i < plan.size(); i++) {
    const _itemplan& e = *plan[i];
    if (i == 0) {
      if (e.STATUS[0] == 'T') tot[0] = e.RESQTY, rate = 0;
      else tot[0] = 0, rate = e.RESQTY;
      continue;
    }
    double minutes = (double)(e.ITEMDATETIME - plan[i - 1]->ITEMDATETIME) / 60.0;
    tot[i] = e.TOTALQTY;
    switch (e.STATUS[0]) {
      case 'E': case 'U':
        if (e.RESQTY == 0) {
          for (size_t k = i; k-- > 0;)
            if (strcmp(plan[k]->JOBCODE, e.JOBCODE) == 0) {
              tot[i] = tot[i - 1] + minutes * rate;
              rate -= plan[k]->RESQTY;
              break;
            }
        } else {
          tot[i] = tot[i - 1] + e.RESQTY;
        }
        break;
      case 'R': case 'S': tot[i] = tot[i - 1] + minutes * rate; rate += e.RESQTY; break;
      case 'T': if (e.TYPE[0] != 'T') tot[i] = tot[i - 1] + minutes * rate + e.RESQTY; break;
    }
  }
  return tot;
}

struct ItemPlanBookings : ::testing::Test {
  CFakeHost host;
  CVelkPlan plan;
  void SetUp() override {
    plan.AttachMasterHeader(host.Master());
    plan.AttachPlanHeader(host.Plan());
    plan.m_bLog = 0;  // no engine log file from these tests
  }
  void Add(const _itemplan& r) { plan.AddItemPlanEntries(&r, 1, r.ITEMCODE); }
  std::string Describe(const char* item) {
    CItemPlan* p = NULL;
    if (plan.FindItemPlans(item, &p) != 0) return "<none>";
    std::string s;
    for (CItemPlanEntry* e : *p) {
      char buf[128];
      sprintf(buf, "%s%s:%s@%lld=%g ", e->TYPE, e->STATUS, e->JOBCODE, (long long)((e->ITEMDATETIME - T0) / 60), e->TOTALQTY);
      s += buf;
    }
    return s;
  }
  _item* AddItem(const char* code, const char* type = "P", double round = 0, const char* rack = "", const char* cap = "") {
    _item it = {};
    FH_SET(it.ITEMCODE, code);
    FH_SET(it.ITEMTYPE, type);
    it.ROUNDQTY = round;
    FH_SET(it.RESERVE1, rack);
    FH_SET(it.RESERVE3, cap);
    return host.Add(it);
  }
};
}  // namespace

TEST_F(ItemPlanBookings, OrderAtOneTimeAndTotals) {
  // Stock 10 taken from the storehouse, then at 60 a production ends as a consumption starts.
  Add(IP("T", "T", "A", "", T0, 10));
  Add(IP("C", "S", "A", "JC", T0 + 60 * M, 0));
  Add(IP("C", "E", "A", "JC", T0 + 90 * M, -15));
  Add(IP("P", "S", "A", "JP", T0 + 30 * M, 0));
  Add(IP("P", "E", "A", "JP", T0 + 60 * M, 8));
  EXPECT_EQ(Describe("A"), "TT:@0=10 PS:JP@30=10 PE:JP@60=18 CS:JC@60=18 CE:JC@90=3 ");
  // At one time an 'E' goes before an 'S' of the same type; two 'E' of different types by job code.
  Add(IP("C", "E", "B", "J2", T0, -1));
  Add(IP("P", "E", "B", "J1", T0, 2));
  Add(IP("C", "S", "B", "J0", T0, 0));
  Add(IP("P", "S", "B", "J9", T0, 0));
  EXPECT_EQ(Describe("B"), "PE:J1@0=0 CE:J2@0=-1 CS:J0@0=-1 PS:J9@0=-1 ");
  EXPECT_EQ(ItemPlanEntryLess(IP("P", "E", "B", "Z", T0, 1), IP("C", "S", "B", "A", T0, 0)), true);
  EXPECT_EQ(ItemPlanEntryLess(IP("C", "S", "B", "A", T0, 0), IP("P", "E", "B", "Z", T0, 1)), false);
  EXPECT_EQ(ItemPlanEntryLess(IP("I", "T", "B", "A", T0, 0), IP("C", "S", "B", "B", T0, 0)), false);
  EXPECT_EQ(ItemPlanEntryLess(IP("C", "S", "B", "B", T0, 0), IP("I", "T", "B", "A", T0, 0)), false);
}

TEST_F(ItemPlanBookings, ContinuousBookingAndPartners) {
  plan.RenewParam();
  __time64_t t[4] = {T0 + 8 * 60 * M, T0 + 10 * 60 * M};
  _itemplan recs[4] = {};
  plan.MakeItemPlanEntries(recs, t, 1.0, NULL, 2, "C", "", NULL, "A", -0.5);
  EXPECT_DOUBLE_EQ(recs[0].RESQTY, -0.5);
  EXPECT_DOUBLE_EQ(recs[1].TOTALQTY, -60.0);  // the quantity of the interval just ended
  Add(IP("T", "T", "A", "", T0, 100));
  plan.AddItemPlanEntries(recs, 2, "A");
  EXPECT_EQ(Describe("A"), "TT:@0=100 CS:@480=100 CE:@600=40 ");
  CItemPlan* p = NULL;
  ASSERT_EQ(plan.FindItemPlans("A", &p), 0);
  EXPECT_EQ(plan.FindItemPlanPartner(*p, 1), 2);
  EXPECT_EQ(plan.FindItemPlanPartner(*p, 2), 1);
  EXPECT_EQ(plan.FindItemPlanPartner(*p, 0), 3);  // a 'T' entry has no partner: the plan's end
  // An interrupted consumption S U R E at 1/min with other bookings between.
  _job job = {};
  FH_SET(job.JOBCODE, "JI");
  __time64_t ti[4] = {T0 + 20 * M, T0 + 30 * M, T0 + 40 * M, T0 + 50 * M};
  _itemplan ir[4] = {};
  plan.MakeItemPlanEntries(ir, ti, 1.0, NULL, 4, "C", "", &job, "A", -1.0);
  plan.AddItemPlanEntries(ir, 4, "A");
  Add(IP("P", "S", "A", "JX", T0 + 35 * M, 0));
  Add(IP("P", "E", "A", "JX", T0 + 35 * M, 5));
  EXPECT_EQ(Describe("A"), "TT:@0=100 CS:JI@20=100 CU:JI@30=90 PE:JX@35=95 PS:JX@35=95 CR:JI@40=95 CE:JI@50=85 "
                           "CS:@480=85 CE:@600=25 ");
  ASSERT_EQ(plan.RemoveItemPlanEntries("A", &job), 0);
  EXPECT_EQ(Describe("A"), "TT:@0=100 PE:JX@35=105 PS:JX@35=105 CS:@480=105 CE:@600=45 ");
  EXPECT_EQ(plan.RemoveItemPlanEntries("A", &job), -1);
  _job jx = {};
  FH_SET(jx.JOBCODE, "JX");
  plan.RemoveItemPlanEntries("A", &jx);
  plan.RemoveItemPlanEntries("A", &jx);
  Add(IP("P", "S", "E1", "JY", T0, 0));
  _job jy = {};
  FH_SET(jy.JOBCODE, "JY");
  plan.RemoveItemPlanEntries("E1", &jy);
  EXPECT_EQ(plan.FindItemPlans("E1", &p), -1);  // an emptied plan counts as none
}

TEST_F(ItemPlanBookings, TotalsFromFirstChangeEqualWholeRecompute) {
  std::mt19937 rng(5);
  const char* jobs[] = {"J1", "J2", "J3", "J4", "J5", "J6"};
  Add(IP("T", "T", "R", "", T0, 50));
  for (int i = 0; i < 200; i++) {
    const char* job = jobs[rng() % 6];
    __time64_t a = T0 + (rng() % 50) * M, b = a + (rng() % 4) * M;
    if (rng() % 3 == 0) {
      _job j = {};
      FH_SET(j.JOBCODE, job);
      plan.RemoveItemPlanEntries("R", &j);
    } else if (rng() % 2) {
      __time64_t t[4] = {a, a + M, b + M, b + 2 * M};
      _itemplan r[4] = {};
      _job j = {};
      FH_SET(j.JOBCODE, job);
      plan.MakeItemPlanEntries(r, t, 1.0, NULL, 4, rng() % 2 ? "C" : "P", "", &j, "R", rng() % 2 ? -0.5 : 0.25);
      plan.AddItemPlanEntries(r, 4, "R");
    } else {
      __time64_t t[2] = {a, b};
      _itemplan r[2] = {};
      _job j = {};
      FH_SET(j.JOBCODE, job);
      plan.MakeItemPlanEntries(r, t, 1.0, NULL, 2, rng() % 2 ? "C" : "P", "T", &j, "R", (double)(rng() % 7) - 3);
      plan.AddItemPlanEntries(r, 2, "R");
    }
    CItemPlan* p = NULL;
    if (plan.FindItemPlans("R", &p) != 0) continue;
    std::vector<double> want = ReferenceTotals(*p);
    for (size_t k = 0; k < p->size(); k++) ASSERT_NEAR((*p)[k]->TOTALQTY, want[k], 1e-9) << "step " << i << " entry " << k;
  }
}

TEST_F(ItemPlanBookings, SaveKeepsTableWhenRefusedAndTableTotals) {
  host.Add(IP("T", "T", "Z", "", T0, 7, 7));
  plan.RenewParam();
  Add(IP("T", "T", "B", "", T0, 5));
  Add(IP("P", "S", "A", "J", T0, 0));
  Add(IP("P", "E", "A", "J", T0 + M, 3));
  Add(IP("C", "S", "A", "K", T0 + 2 * M, -0.5));
  Add(IP("C", "E", "A", "K", T0 + 4 * M, 0));
  host.m_bRefuseGrowth = true;
  EXPECT_EQ(plan.SaveItemPlans(), -1);
  EXPECT_EQ(host.Count<_itemplan>(), 1);
  EXPECT_STREQ(host.Rows<_itemplan>()[0].ITEMCODE, "Z");
  host.m_bRefuseGrowth = false;
  ASSERT_EQ(plan.SaveItemPlans(), 0);
  ASSERT_EQ(host.Count<_itemplan>(), 5);
  EXPECT_STREQ(host.Rows<_itemplan>()[0].ITEMCODE, "A");  // items in character order
  EXPECT_STREQ(host.Rows<_itemplan>()[4].ITEMCODE, "B");
  for (int i = 0; i < 5; i++) host.Rows<_itemplan>()[i].TOTALQTY = -99;
  EXPECT_EQ(plan.ComputeItemStock(), -1);  // stock calculation off: nothing changes
  EXPECT_EQ(host.Rows<_itemplan>()[1].TOTALQTY, -99);
  host.SetParam("KP_STOCKCALENB", "1");
  plan.RenewParam();
  ASSERT_EQ(plan.ComputeItemStock(), 0);
  const double want[] = {0, 3, 3, 2, 5};
  for (int i = 0; i < 5; i++) EXPECT_DOUBLE_EQ(host.Rows<_itemplan>()[i].TOTALQTY, want[i]) << i;
  // A reload keeps the stored totals and the order of the rows.
  plan.ClearItemPlans();
  host.Rows<_itemplan>()[1].TOTALQTY = 42;
  plan.LoadItemPlans();
  CItemPlan* p = NULL;
  ASSERT_EQ(plan.FindItemPlans("A", &p), 0);
  EXPECT_EQ((*p)[1]->TOTALQTY, 42);
}

// A load places every row where inserting it by the walk over its time's entries would:
// rows of a few times and every TYPE/STATUS pair, in table orders that send a row to the end,
// into the middle of the latest time's entries and before them, for items interleaved.
TEST_F(ItemPlanBookings, LoadPlacesRowsAsTheWalkDoes) {
  const char* const types[] = {"C", "P", "I", "O", "T"};
  const char* const statuses[] = {"S", "E", "R", "U", "T"};
  const char* const items[] = {"A", "B"};
  std::mt19937 rng(11);
  for (int nTimes : {1, 3}) {
    SCOPED_TRACE(nTimes);
    host.Slot<_itemplan>().nCount = 0;
    std::vector<_itemplan> rows;
    for (int i = 0; i < 400; i++) {
      char job[16];
      snprintf(job, sizeof job, "J%03u", (unsigned)(rng() % 60));
      // Mostly rising times, now and then an earlier one.
      const __time64_t t = T0 + M * (__time64_t)((i * nTimes / 400 + (rng() % 7 == 0 ? rng() % 2 : 0)) % nTimes);
      rows.push_back(IP(types[rng() % 5], statuses[rng() % 5], items[rng() % 2], job, t, 1));
      host.Add(rows.back());
    }
    std::map<std::string, std::vector<const _itemplan*> > expected;
    for (const _itemplan& r : rows) {
      std::vector<const _itemplan*>& v = expected[r.ITEMCODE];
      CItemPlan walk;  // the walk over the entries placed so far
      for (const _itemplan* e : v) {
        walk.push_back(new CItemPlanEntry);
        memcpy(static_cast<_itemplan*>(walk.back()), e, sizeof *e);
      }
      v.insert(v.begin() + (long)VelkItemPlanInsertPos(walk, r), &r);
    }
    plan.ClearItemPlans();
    plan.LoadItemPlans();
    for (const char* item : items) {
      CItemPlan* p = NULL;
      ASSERT_EQ(plan.FindItemPlans(item, &p), 0);
      const std::vector<const _itemplan*>& want = expected[item];
      ASSERT_EQ(p->size(), want.size());
      for (size_t k = 0; k < want.size(); k++)
        ASSERT_EQ(memcmp(static_cast<const _itemplan*>((*p)[k]), want[k], sizeof(_itemplan)), 0) << item << " " << k;
    }
  }
}

// The table holds the items in code page 932 character order (a half-width katakana is one
// character and sorts before every double-byte one), as the data creation writes it; the save
// keeps that order and the search by item finds every item in it.
TEST_F(ItemPlanBookings, TableInCharacterOrderForSaveAndSearch) {
  const char* const items[] = {"A", "ｱ", "ｲ", "亜", "伊"};  // character order
  const int rows[] = {1, 2, 1, 2, 1};
  for (int k = 0, n = 0; k < 5; k++)
    for (int r = 0; r < rows[k]; r++, n++) host.Add(IP("T", "T", items[k], "", T0 + n * M, 1, 1));
  for (int pass = 0; pass < 2; pass++) {
    SCOPED_TRACE(pass == 0 ? "as written by the data creation" : "after the save");
    ASSERT_EQ(host.Count<_itemplan>(), 7);
    for (int k = 0, first = 0; k < 5; first += rows[k], k++) {
      EXPECT_STREQ(host.Rows<_itemplan>()[first].ITEMCODE, items[k]) << k;
      EXPECT_EQ(plan.FindFirstItemPlan(items[k]), &host.Rows<_itemplan>()[first]) << k;
    }
    EXPECT_EQ(plan.FindFirstItemPlan("ｳ"), nullptr);
    EXPECT_EQ(plan.FindFirstItemPlan("宇"), nullptr);
    // Loaded into the engine's item plans and saved back.
    plan.ClearItemPlans();
    plan.LoadItemPlans();
    ASSERT_EQ(plan.SaveItemPlans(), 0);
  }
}

// The character comparison behind that order (and the data creation's ordered maps): the
// lead bytes it knows are the system's for code page 932, and a character compares by its
// whole value, not byte by byte.
TEST(MbTextOrder, ComparesCharactersWithTheSystemsLeadBytes) {
  for (int c = 0; c < 256; c++) EXPECT_EQ(AfxIsLeadByte932((unsigned char)c), IsDBCSLeadByteEx(932, (BYTE)c) != 0) << c;
  struct Case {
    const char* a;
    int na;
    const char* b;
    int nb;
    int sign;
  } cases[] = {
      {"ABC", 4, "ABD", 4, -1},
      {"AB", 3, "ABC", 4, -1},               // a text before a longer one it begins
      {"\xB1", 2, "\x88\x9F", 3, -1},        // half-width ｱ (0xB1) before 亜 (0x889F): bytes say after
      {"\x88\x9F", 3, "\x88\xC9", 3, -1},    // two double-byte characters
      {"\x88", 2, "\x88\x9F", 3, -1},        // a lead byte at the end is a character of its own
      {"\x82", 2, "\x81\x40", 3, -1},        // ... and sorts before every double-byte character
      {"ABCD", 2, "AB", 3, 0},                // a field of two bytes without its zero
      {"AB\x88", 3, "AB\x88\x9F", 3, 0},     // a lead byte cut by the field's end
      {"", 1, "", 1, 0},
      {"LOT-0001\xB1", 10, "LOT-0001\x88\x9F", 11, -1},  // a shared plain prefix, then as above
      {"LOT-0001", 4, "LOT-0002", 4, 0},                  // the prefix ends at the field's end
      {"L\x88\x9F" "A", 5, "L\x88\x9F" "B", 5, -1},      // a double-byte character inside it
      // Three shared bytes end inside 0x8888 0x8888: the fourth is a trail byte, not the lead of
      // 0x8840 (which would sort after the half-width 0xB1).
      {"\x88\x88\x88\x88" "\x40", 6, "\x88\x88\x88\xB1", 5, -1},
  };
  for (const Case& c : cases) {
    const int r = VelkMbFieldCompare(c.a, c.na, c.b, c.nb);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    const int back = VelkMbFieldCompare(c.b, c.nb, c.a, c.na);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " / " << c.a;
  }
}

// A text copied into a field is cut at the field's size on a character boundary, read eight
// bytes at a time where it can, never past its page, and moved safely within its own field.
TEST(FieldCopy, CutsOnACharacterBoundaryAndReadsNoFurtherThanTheText) {
  const struct {
    const char* src;
    int nSize;
    const char* want;
  } cases[] = {
      {"LOT000123:001:P3:4:0001", 47, "LOT000123:001:P3:4:0001"},
      {"LOT000123:001:P3:4:0001", 17, "LOT000123:001:P3"},  // sixteen bytes and the zero
      {"ABCDEFG\x88\x9F", 9, "ABCDEFG"},                   // a double-byte character not cut
      {"ABCDEFGH\x88\x9F", 11, "ABCDEFGH\x88\x9F"},
      {"\x88\x9F\x88\x9F\x88\x9F", 6, "\x88\x9F\x88\x9F"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 9, "ABCDEFGH"},
      {"", 5, ""},
  };
  for (const auto& c : cases) {
    char field[64];
    memset(field, 'x', sizeof field);
    VelkCopyText(field, c.nSize, c.src);
    EXPECT_STREQ(c.want, field) << c.src << " " << c.nSize;
  }
  // Texts that end right before a page nothing may read.
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  char* p = static_cast<char*>(VirtualAlloc(NULL, 2 * si.dwPageSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  ASSERT_NE(nullptr, p);
  DWORD old = 0;
  ASSERT_TRUE(VirtualProtect(p + si.dwPageSize, si.dwPageSize, PAGE_NOACCESS, &old));
  for (int n = 0; n <= 20; n++) {
    char* src = p + si.dwPageSize - (n + 1);
    memset(src, 'A', (size_t)n);
    src[n] = '\0';
    char field[47];
    VelkCopyText(field, sizeof field, src);
    EXPECT_EQ((size_t)n, strlen(field));
  }
  VirtualFree(p, 0, MEM_RELEASE);
  // A text moved to the front of its own field.
  char own[32] = "..ABCDEFGHIJKLMNOPQRS";
  VelkCopyText(own, sizeof own, own + 2);
  EXPECT_STREQ("ABCDEFGHIJKLMNOPQRS", own);
}

TEST(FieldCopy, NumbersAreWrittenAsPrintfWritesThem) {
  for (long long n : {0LL, 7LL, -7LL, 10LL, -10LL, 99999LL, 2147483647LL, -2147483648LL, 9223372036854775807LL,
                      -9223372036854775807LL - 1}) {
    char want[32], got[32];
    snprintf(want, sizeof want, "%lld", n);
    got[VelkWriteInt(got, n)] = '\0';
    EXPECT_STREQ(want, got);
  }
}

TEST_F(ItemPlanBookings, StockReadyTimeAndRackRoom) {
  plan.RenewParam();
  __time64_t t = 0;
  EXPECT_EQ(plan.FindStockReadyTime("A", 0.000005, &t), 0);
  EXPECT_EQ(t, 10);
  EXPECT_EQ(plan.FindStockReadyTime("A", 1, &t), -2);
  Add(IP("T", "T", "A", "", T0, 5));
  Add(IP("P", "S", "A", "J1", T0 + 10 * M, 0));
  Add(IP("P", "E", "A", "J1", T0 + 20 * M, 10));
  Add(IP("C", "S", "A", "J2", T0 + 30 * M, 0));
  Add(IP("C", "E", "A", "J2", T0 + 40 * M, -8));  // totals 5 5 15 15 7
  EXPECT_EQ(plan.FindStockReadyTime("A", 20, &t), -1);
  ASSERT_EQ(plan.FindStockReadyTime("A", 6, &t), 0);
  EXPECT_EQ(t, T0 + 20 * M);
  ASSERT_EQ(plan.FindStockReadyTime("A", 5, &t), 0);
  EXPECT_EQ(t, T0);
  // Rack occupation in percent: 30 at 0, 90 at 10, 40 at 20.
  Add(IP("I", "T", "RK", "J1", T0, 30, 30));
  Add(IP("I", "T", "RK", "J2", T0 + 10 * M, 60));
  Add(IP("O", "T", "RK", "J3", T0 + 20 * M, -50));
  struct Case {
    __time64_t from, to;
    double limit;
    char dir;
    int result;
    __time64_t time;
  } cases[] = {
      {T0, T0 + 5 * M, 50, 'F', 0, 10},            // within the limit up to `to`
      {T0, T0 + 15 * M, 50, 'F', -1, T0 + 20 * M},  // over at 10, room again at 20
      {T0, T0 + 15 * M, 20, 'F', -2, 10},           // never below the limit again
      {T0 + 5 * M, T0 + 30 * M, 50, 'B', -1, T0 + 10 * M},
      {T0 + 5 * M, T0 + 30 * M, 95, 'B', 0, 10},
      {T0 - M, T0 + 30 * M, -1, 'B', -1, T0 - M},    // negative limit before the first entry
  };
  for (const Case& c : cases) {
    t = 0;
    EXPECT_EQ(plan.FindRackRoom("RK", c.from, c.to, c.limit, c.dir, &t), c.result) << c.limit << c.dir;
    EXPECT_EQ(t, c.time) << c.limit << c.dir;
  }
  // A search that runs out of steps reports no room (-2), never room.
  CItemPlan* p = NULL;
  ASSERT_EQ(plan.FindItemPlans("RK", &p), 0);
  CItemPlanEntry* late = (*p)[2];
  late->ITEMDATETIME = T0 + 100 * M;
  p->insert(p->end(), 1000001, late);
  EXPECT_EQ(plan.FindRackRoom("RK", T0, T0 + 50 * M, 50, 'F', &t), -2);
  p->resize(3);
}

TEST_F(ItemPlanBookings, RackItemsAndInProcessStock) {
  EXPECT_EQ(plan.IsRackItem(AddItem("R0", "P", 0, "RACK", "0")), 0);
  EXPECT_EQ(plan.IsRackItem(AddItem("R1", "P", 0, "RACK", "200")), 1);
  EXPECT_EQ(plan.IsRackItem(AddItem("R2", "P", 0, "", "200")), 0);
  EXPECT_EQ(plan.IsRackItem(NULL), 0);
  AddItem("MID", "P", 0);
  AddItem("TOP", "P", 0);
  _composition c = {};
  FH_SET(c.FINALITEMCODE, "TOP");
  FH_SET(c.OUTITEMCODE, "TOP");
  FH_SET(c.INITEMCODE, "MID");
  c.REQUIREDVALUE = 2;
  host.Add(c);
  _job j = {};
  FH_SET(j.JOBCODE, "T1");
  FH_SET(j.ITEMCODE, "TOP");
  FH_SET(j.ASSIGNFLAG, "0");
  j.QTY = 10;
  host.Add(j);
  plan.NewIndex();
  __time64_t t = 0;
  EXPECT_EQ(plan.FindInProcessStockTime("MID", NULL, 0.000005, &t), 0);
  EXPECT_EQ(plan.FindInProcessStockTime("MID", NULL, 1, &t), -2);
  Add(IP("P", "S", "MID", "M1", T0, 0));
  Add(IP("P", "E", "MID", "M1", T0 + 10 * M, 5));
  // 20 still to be consumed by the unplaced parent, only 5 made and no own job pending.
  EXPECT_EQ(plan.FindInProcessStockTime("MID", NULL, 1, &t), -5);
  EXPECT_EQ(plan.FindInProcessStockTime("TOP", NULL, 1, &t), -2);
  Add(IP("P", "S", "TOP", "X", T0, 0));
  Add(IP("P", "E", "TOP", "X", T0, 1));
  EXPECT_EQ(plan.FindInProcessStockTime("TOP", NULL, 1, &t), -3);  // nothing consumes TOP
}

}  // namespace item_plan_test
