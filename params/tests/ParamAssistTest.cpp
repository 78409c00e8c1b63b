// The choice lists: the table as built against the committed listing, sharing and its
// destruction, the mapping between stored values and positions, the batch-period list and
// the weekday names of KP_DEMANDSPAN.
#include <gtest/gtest.h>

#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <atomic>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CQParamAssist.h"
#include "CQParamNode.h"
#include "QVParamChoiceListing.h"

// ---- a counting allocator: every delete of a watched address is counted and held back from
// the heap while watching, so that no later allocation can reuse the address (and a second
// delete is reported, not a corrupted heap); the test frees the held blocks afterwards.
namespace {

const int kMaxWatched = 8192;
std::atomic<bool> g_watching(false);
void* g_watched[kMaxWatched];
int g_freed[kMaxWatched];
int g_nWatched = 0;

// True when the block is watched (and must not reach the heap now).
bool CountDelete(void* p) {
  if (!g_watching.load() || p == nullptr) return false;
  for (int i = 0; i < g_nWatched; i++) {
    if (g_watched[i] == p) {
      ++g_freed[i];
      return true;
    }
  }
  return false;
}

}  // namespace

namespace {

void* CountedAlloc(size_t n) {
  void* p = malloc(n ? n : 1);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void CountedFree(void* p) {
  if (!CountDelete(p)) free(p);
}

}  // namespace

void* operator new(size_t n) { return CountedAlloc(n); }
void* operator new[](size_t n) { return CountedAlloc(n); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }

namespace {

// Every distinct list and string the table holds.
void CollectOwned(const CQParamAssist& a, std::set<void*>& names, std::set<void*>& values, std::set<void*>& texts) {
  for (POSITION pos = a.NameMap().GetStartPosition(); pos;) {
    CString key;
    void* p = nullptr;
    a.NameMap().GetNextAssoc(pos, key, p);
    names.insert(p);
    const CQValueName* list = static_cast<const CQValueName*>(p);
    for (int i = 0; i <= list->GetUpperBound(); i++) {
      const CString* t = nullptr;
      if (list->GetAt(i, t) && t) texts.insert((void*)t);
    }
  }
  for (POSITION pos = a.ValueMap().GetStartPosition(); pos;) {
    CString key;
    void* p = nullptr;
    a.ValueMap().GetNextAssoc(pos, key, p);
    values.insert(p);
  }
}

std::string ReadListingFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

__time64_t g_paramNow = 0;
__time64_t FixedParamNow() { return g_paramNow; }

__time64_t LocalNoonOf(int y, int m, int d) {
  struct tm v = {};
  v.tm_year = y - 1900;
  v.tm_mon = m - 1;
  v.tm_mday = d;
  v.tm_hour = 12;
  v.tm_isdst = -1;
  return _mktime64(&v);
}

std::string WeekdayAbbrev(__time64_t t) {
  struct tm v;
  _localtime64_s(&v, &t);
  char buf[32] = "";
  strftime(buf, sizeof(buf), "%a", &v);
  return buf;
}

class ParamAssist : public ::testing::Test {
protected:
  void SetUp() override {
    g_paramNow = LocalNoonOf(2010, 4, 15);  // a Thursday
    QVParamSetClock(&FixedParamNow);
  }
  void TearDown() override { QVParamSetClock(nullptr); }
};

TEST_F(ParamAssist, BuiltTableMatchesTheCommittedListing) {
  CQParamAssist a;
  EXPECT_TRUE(a.CheckInvariants());
  const std::string expected = ReadListingFile(std::string(QV_PARAM_GOLDEN) + "/param-choices.txt");
  ASSERT_FALSE(expected.empty());
  const std::string actual = QVParamChoiceListing(a);
  if (actual != expected) {
    // The first differing line says more than two 2,670-line texts.
    std::istringstream ea(expected), aa(actual);
    std::string el, al;
    int n = 1;
    while (std::getline(ea, el) && std::getline(aa, al) && el == al) n++;
    ADD_FAILURE() << "line " << n << "\nexpected: " << el << "\nactual:   " << al;
  }
}

TEST_F(ParamAssist, KeysShareEightyTwoPairsAndTheBatchListAddsOne) {
  CQParamAssist a;
  EXPECT_EQ(420, a.NameMap().GetCount());
  EXPECT_EQ(419, a.ValueMap().GetCount());
  std::set<void*> names, values, texts;
  CollectOwned(a, names, values, texts);
  EXPECT_EQ(82u, names.size());
  EXPECT_EQ(82u, values.size());
  // The 127 TRUE/FALSE switches are one pair.
  EXPECT_EQ(a.GetValueName("KP_CNFRMENB"), a.GetValueName("KP_TIMEBKTENB"));
  EXPECT_EQ(a.GetValueData("KP_CNFRMENB"), a.GetValueData("KP_PRISCDWGTTAINOINCLCAL"));
  // Font styles: GR_RADFONTSTYLE shares the texts only.
  EXPECT_EQ(a.GetValueName("GT_RSCBARSTRSTYLE"), a.GetValueName("GR_RADFONTSTYLE"));
  EXPECT_EQ(nullptr, a.GetValueData("GR_RADFONTSTYLE"));
  // KP_DEMANDFOWARD has its own list, not the switches'.
  EXPECT_NE(a.GetValueName("KP_CNFRMENB"), a.GetValueName("KP_DEMANDFOWARD"));
  EXPECT_EQ(2, a.GetValueData("KP_DEMANDFOWARD")->GetUpperBound());
  EXPECT_STREQ("自動", a.GetChoiceText("KP_DEMANDFOWARD", 0));
  EXPECT_STREQ("フォワード", a.GetChoiceText("KP_DEMANDFOWARD", 1));
  EXPECT_STREQ("バックワード", a.GetChoiceText("KP_DEMANDFOWARD", 2));

  CQParamMap map;
  a.BuildBatchPeriodChoices(map);
  EXPECT_EQ(421, a.NameMap().GetCount());
  EXPECT_EQ(420, a.ValueMap().GetCount());
  names.clear();
  values.clear();
  CollectOwned(a, names, values, texts);
  EXPECT_EQ(83u, names.size());
  EXPECT_EQ(83u, values.size());
  EXPECT_TRUE(a.CheckInvariants());
}

TEST_F(ParamAssist, DestroyingTheTableFreesEachListAndTextOnce) {
  CQParamAssist* a = new CQParamAssist;
  CQParamMap map;
  CQParameter row;
  row.SetInfo("KP_BATCHKIKANSEL", "I", "batch");
  row.SetRange(0, 10);
  map.Add(&row);
  a->BuildBatchPeriodChoices(map);
  a->BuildBatchPeriodChoices(map);  // a second call replaces its list
  std::set<void*> names, values, texts;
  CollectOwned(*a, names, values, texts);
  std::vector<void*> owned(names.begin(), names.end());
  owned.insert(owned.end(), values.begin(), values.end());
  owned.insert(owned.end(), texts.begin(), texts.end());
  ASSERT_LE(owned.size(), size_t(kMaxWatched));
  ASSERT_EQ(83u, names.size());
  g_nWatched = 0;
  for (void* p : owned) {
    g_watched[g_nWatched] = p;
    g_freed[g_nWatched++] = 0;
  }
  g_watching = true;
  delete a;
  g_watching = false;
  int nWrong = 0;
  for (int i = 0; i < g_nWatched; i++) {
    if (g_freed[i] != 1) nWrong++;
    if (g_freed[i] > 0) free(g_watched[i]);
  }
  EXPECT_EQ(0, nWrong) << "of " << g_nWatched << " lists and texts, some were not freed exactly once";
  g_nWatched = 0;
}

// From a stored value to the position shown and back, and the texts at the edges of lists.
TEST_F(ParamAssist, StoredValuesMapToPositionsAndBack) {
  CQParamAssist a;
  struct Case {
    const char* key;
    const char* stored;  // shown as position `shown` (-1: no choice) for a row from `min`
    int min;
    int shown;
    int picked;          // picking this position stores `stores` ("" = no value)
    const char* stores;
  } cases[] = {
      {"KP_PRISCDLOTSEL1", "34", 0, 6, 14, "30"},
      {"KP_PRISCDLOTSEL1", "30", 0, 14, 6, "34"},
      {"PP_PRISCDLOTSEL3", "73", 0, 53, 69, "70"},
      {"GT_SELECTDLGDEF", "2", 0, 1, 1, "2"},
      {"GT_SELECTDLGDEF", "1", 0, -1, 0, "0"},
      {"KP_KITENSEL", "1", 1, 1, 2, "2"},
      {"KP_KITENSEL", "0", 1, -1, 3, ""},    // position 0 lies below the row; 3 beyond the list
      {"GR_RADFONTSTYLE", "2", 1, -1, 2, ""},  // texts only: no choice list
      {"NO_SUCH_KEY", "0", 0, -1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.stored);
    EXPECT_EQ(c.shown, a.FindChoice(c.key, c.stored, c.min));
    CString value;
    EXPECT_EQ(*c.stores != '\0', a.ChoiceValueText(c.key, c.picked, value) != FALSE);
    EXPECT_STREQ(c.stores, value);
  }
  struct Text {
    const char* key;
    int pos;
    const char* text;
  } texts[] = {
      {"KP_KITENSEL", 0, ""}, {"KP_KITENSEL", 1, "データ読込日時"}, {"KP_KITENSEL", 3, ""},
      {"KP_KITENSEL", -1, ""}, {"KP_PRISCDLOTSEL1", 6, "ﾛｯﾄ品目ｺｰﾄﾞ"}, {"KP_PRISCDLOTSEL1", 14, "ﾛｯﾄ納期余裕時間"},
      {"GT_SELECTDLGDEF", 1, "挿入"}, {"GR_RADFONTSTYLE", 2, "Bold"}, {"GT_ITEMCLMNMSEL1", 6, "ﾛｯﾄｺｰﾄﾞ:ﾛｯﾄ通番"},
      {"NO_SUCH_KEY", 0, ""},
  };
  for (const Text& t : texts) EXPECT_STREQ(t.text, a.GetChoiceText(t.key, t.pos)) << t.key << " " << t.pos;
}

TEST_F(ParamAssist, ListsAnswerOnlyInsideTheirPositions) {
  CQValueName names;
  CQValueData values;
  names.SetAtGrow(2, "two");
  values.SetAtGrow(2, 7);
  const CString* t = nullptr;
  int v = -1;
  EXPECT_FALSE(names.GetAt(-1, t));
  EXPECT_FALSE(names.GetAt(3, t));
  ASSERT_TRUE(names.GetAt(1, t));
  EXPECT_EQ(nullptr, t);
  ASSERT_TRUE(names.GetAt(2, t));
  EXPECT_STREQ("two", *t);
  EXPECT_EQ(2, values.GetUpperBound());
  EXPECT_FALSE(values.GetAt(3, v));
  EXPECT_FALSE(values.GetAt(-1, v));
  EXPECT_EQ(-1, v);
  ASSERT_TRUE(values.GetAt(0, v));
  EXPECT_EQ(0, v);
  names.SetAtGrow(2, "again");  // replacing a text frees the old one (the heap checker would see a leak)
  ASSERT_TRUE(names.GetAt(2, t));
  EXPECT_STREQ("again", *t);
  EXPECT_EQ(-1, CQValueData().GetUpperBound());
}

TEST_F(ParamAssist, BatchPeriodListFollowsTheRowRange) {
  struct Case {
    bool row;
    double max;
    int last;
  } cases[] = {{true, 10, 10}, {true, 2, 2}, {true, 9, 2}, {false, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row ? std::to_string(c.max) : std::string("no row"));
    CQParamAssist a;
    CQParamMap map;
    CQParameter row;
    row.SetInfo("KP_BATCHKIKANSEL", "I", "batch");
    row.SetRange(0, c.max);
    if (c.row) map.Add(&row);
    a.BuildBatchPeriodChoices(map);
    ASSERT_NE(nullptr, a.GetValueData("KP_BATCHKIKANSEL"));
    EXPECT_EQ(c.last, a.GetValueData("KP_BATCHKIKANSEL")->GetUpperBound());
    EXPECT_STREQ("まとめなし", a.GetChoiceText("KP_BATCHKIKANSEL", 0));
    EXPECT_STREQ("納期～まとめ期間", a.GetChoiceText("KP_BATCHKIKANSEL", 2));
    EXPECT_STREQ(c.last == 10 ? "仕様ｺｰﾄﾞ1" : "", a.GetChoiceText("KP_BATCHKIKANSEL", 3));
    EXPECT_STREQ(c.last == 10 ? "仕様ｺｰﾄﾞ8" : "", a.GetChoiceText("KP_BATCHKIKANSEL", 10));
    CString value;
    EXPECT_EQ(c.last == 10, a.ChoiceValueText("KP_BATCHKIKANSEL", 10, value) != FALSE);
    EXPECT_TRUE(a.CheckInvariants());
  }
}

// Built on each day of a week, positions 2..8 name Sunday..Saturday, in the C locale and in
// the user's (Japanese) locale the program sets at start.
TEST_F(ParamAssist, DemandSpanNamesSundayToSaturdayOnEveryDay) {
  const std::string saved = setlocale(LC_ALL, nullptr);
  const char* locales[] = {"C", ""};
  const __time64_t sunday = LocalNoonOf(2010, 4, 18);
  for (const char* loc : locales) {
    ASSERT_NE(nullptr, setlocale(LC_ALL, loc));
    std::vector<std::string> week;
    for (int d = 0; d < 7; d++) week.push_back(WeekdayAbbrev(sunday + d * 86400));
    if (*loc == '\0') {
      EXPECT_EQ("日", week[0]);
      EXPECT_EQ("土", week[6]);
    } else {
      EXPECT_EQ("Sun", week[0]);
      EXPECT_EQ("Sat", week[6]);
    }
    for (int day = 0; day < 7; day++) {
      g_paramNow = LocalNoonOf(2010, 4, 11 + day) - 11 * 3600;  // 01:00 of Sunday 11th .. Saturday 17th
      CQParamAssist a;
      for (int pos = 2; pos <= 8; pos++)
        EXPECT_EQ(week[pos - 2], std::string(a.GetChoiceText("KP_DEMANDSPAN", pos)))
            << "locale '" << loc << "', built on day " << day << ", position " << pos;
      EXPECT_STREQ("月末", a.GetChoiceText("KP_DEMANDSPAN", 1));
    }
  }
  setlocale(LC_ALL, saved.c_str());
}

}  // namespace
