// Moving a job's bar from one sub-resource to another of the same kind: the job keeps its
// main resource and its times; a sub-resource without working time all through the job, an
// unknown row or an unknown resource refuse the move and leave the tables as they were.
#include "EditFixture.h"

namespace {
struct EditSubJob : EditFixture {
  std::string code;
  __time64_t start = 0, end = 0;
  void SetUp() override {
    EditFixture::SetUp();
    Planned(kPassShop);
    _job* j = Operation(2, 2);
    code = Code(j);
    start = j->JOBSTART;
    end = j->JOBEND;
    const std::string item = j->ITEMCODE;
    // Three tools of kind "K": T1 (the job's now) and T2 work all through the period, T3 has
    // a break in the middle of the job.
    for (const char* t : {"T1", "T2", "T3"}) {
      AddResource(t);
      AddAbility(item.c_str(), t, 100);
    }
    Period("T1", tStart, tEnd);
    Period("T2", tStart, tEnd);
    const __time64_t mid = start + (end - start) / 2;
    Period("T3", tStart, mid);
    Period("T3", mid + 60, tEnd);
    // Row 1 of the job (a sub-resource row, type "S"), right after its main row.
    _assignresource sub = {};
    FH_SET(sub.JOBCODE, code.c_str());
    FH_SET(sub.RESCODE, "T1");
    FH_SET(sub.RESTYPE, "S");
    FH_SET(sub.SUBRESKIND, "K");
    FH_SET(sub.RESERVE1, "+100");
    FH_SET(sub.CONSTRAINRESQTY, "Y");
    sub.RESQTY = 1;
    host.Add(sub);
    _assignresource* rows = host.Rows<_assignresource>();
    const int n = host.Count<_assignresource>();
    int main = 0;
    while (main < n && code != rows[main].JOBCODE) main++;
    ASSERT_LT(main, n - 1);
    memmove(&rows[main + 2], &rows[main + 1], sizeof(_assignresource) * (size_t)(n - main - 2));
    rows[main + 1] = sub;
    Entry("T1", "S", "S", start, -1);
    Entry("T1", "S", "E", end, 1);
    SortResourcePlan();
    // The engine reads everything again.
    plan.ClearResourcePlans();
    plan.ClearItemPlans();
    Index();
    plan.FreeAssignResourceIndex();
    plan.IndexAssignResources();
  }
  void Entry(const char* res, const char* type, const char* status, __time64_t t, double q) {
    _resourceplan r = {};
    FH_SET(r.TYPE, type);
    FH_SET(r.STATUS, status);
    FH_SET(r.RESCODE, res);
    FH_SET(r.JOBCODE, type[0] == 'W' ? "" : code.c_str());
    r.RESDATETIME = t;
    r.RESQTY = q;
    host.Add(r);
  }
  void Period(const char* res, __time64_t a, __time64_t b) {
    Entry(res, "W", "S", a, 1);
    Entry(res, "W", "E", b, -1);
  }
  // Grouped by resource, in time-line order, with running totals.
  void SortResourcePlan() {
    _resourceplan* p = host.Rows<_resourceplan>();
    const int n = host.Count<_resourceplan>();
    std::stable_sort(p, p + n, [](const _resourceplan& a, const _resourceplan& b) {
      int c = strcmp(a.RESCODE, b.RESCODE);
      return c != 0 ? c < 0 : TimelineEntryLess(a, b);
    });
    double total = 0;
    for (int i = 0; i < n; i++) {
      if (i == 0 || strcmp(p[i].RESCODE, p[i - 1].RESCODE) != 0) total = 0;
      p[i].TOTALQTY = total += p[i].RESQTY;
    }
  }
  std::string SubOf() {
    for (int i = 0; i < host.Count<_assignresource>(); i++) {
      const _assignresource& a = host.Rows<_assignresource>()[i];
      if (code == a.JOBCODE && a.SUBRESKIND[0] == 'K') return a.RESCODE;
    }
    return "";
  }
  int Entries(const char* res) {
    int n = 0;
    for (int i = 0; i < host.Count<_resourceplan>(); i++) {
      const _resourceplan& r = host.Rows<_resourceplan>()[i];
      n += code == r.JOBCODE && strcmp(r.RESCODE, res) == 0;
    }
    return n;
  }
};
}  // namespace

TEST_F(EditSubJob, Refusals) {
  char kind[] = "K";
  {
    const _job* j = plan.FindJob(code.c_str());
    ASSERT_EQ(plan.GetAssignResourceCount(j), 2);
    EXPECT_STREQ(plan.GetAssignResource(j, 1)->RESCODE, "T1");
    EXPECT_STREQ(plan.GetAssignResource(j, 1)->SUBRESKIND, "K");
  }
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    UINT message;
  } cases[] = {
      {"no row of that sub-resource", "T2", "T3", IDS_VELK_EDIT_SUB_ASR_ERROR},
      {"unknown resource", "T1", "NOSUCH", IDS_VELK_EDIT_NO_TARGET_RESOURCE},
      {"a break inside the job", "T1", "T3", IDS_VELK_EDIT_SUB_CALENDAR},
  };
  for (const Case& c : cases) {
    Op(VELK_OP_SUBMOVE);
    CTableSnapshot before(host);
    EXPECT_EQ(plan.MoveSubJob(code.c_str(), c.from, kind, c.to), -1) << c.what;
    EXPECT_TRUE(CTableSnapshot(host) == before) << c.what << ": " << CTableSnapshot(host).Diff(before);
    std::string text = MessageText(c.message);
    EXPECT_TRUE(LogHas(text.substr(0, text.find('%')))) << c.what;
  }
  // The same sub-resource: nothing to do.
  CTableSnapshot before(host);
  EXPECT_EQ(plan.MoveSubJob(code.c_str(), "T1", kind, "T1"), 0);
  EXPECT_TRUE(CTableSnapshot(host) == before);
}

TEST_F(EditSubJob, MoveOneAndBack) {
  char kind[] = "K";
  Op(VELK_OP_SUBMOVE);
  ASSERT_EQ(plan.MoveSubJob(code.c_str(), "T1", kind, "T2"), 0);
  EXPECT_EQ(SubOf(), "T2");
  EXPECT_EQ(Entries("T2"), 2);
  EXPECT_EQ(Entries("T1"), 0);
  const _job* j = plan.FindJob(code.c_str());
  EXPECT_EQ(j->JOBSTART, start);
  EXPECT_EQ(j->JOBEND, end);
  EXPECT_EQ(j->ASSIGNFLAG[0], '1');
  EXPECT_EQ(CheckEdited(), "");
  // The several-jobs edit moves it back.
  std::vector<char> codes = Codes({plan.FindJob(code.c_str())});
  Op(VELK_OP_SUBMOVE);
  ASSERT_EQ(plan.MoveMultiSubJob(codes.data(), "K", 1, "T2", "T1"), 0);
  EXPECT_EQ(SubOf(), "T1");
  EXPECT_EQ(Entries("T1"), 2);
  EXPECT_EQ(CheckEdited(), "");
}
