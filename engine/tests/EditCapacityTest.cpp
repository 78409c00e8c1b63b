// The capacity questions of a placed job (what its capability could make in the time it
// occupies, and the capacity that makes its quantity fill that time) and the result entry.
#include "EditFixture.h"

namespace {
struct EditCapacity : EditFixture {
  _job* job = NULL;
  _ability* ability = NULL;
  std::string code;
  void SetUp() override {
    EditFixture::SetUp();
    Planned(kPassShop);
    job = Operation(1, 1);
    code = Code(job);
    for (int i = 0; i < host.Count<_ability>() && ability == NULL; i++)
      if (strcmp(host.Rows<_ability>()[i].ITEMCODE, job->ITEMCODE) == 0) ability = &host.Rows<_ability>()[i];
    ASSERT_NE(ability, nullptr);
    job->PRODUCTTIME = 7200;
    job->QTY = 4;
    ability->PRODUCTIONFACTOR = 100;
    ability->REQUESTQTY = 1;
  }
  void Capability(const char* unit, double capacity, const char* minimum = "") {
    FH_SET(ability->UNIT, unit);
    FH_SET(ability->MINIMUMCAPACITY, minimum);
    ability->CAPACITY = capacity;
  }
  std::string Text(UINT id) {
    std::string t = MessageText(id);
    return t.substr(0, t.find('%'));
  }
  _result Result(const char* status, const char* res, __time64_t s, __time64_t e, double qty) {
    _result r = {};
    FH_SET(r.JOBCODE, code.c_str());
    FH_SET(r.RESOURCECODE, res);
    FH_SET(r.STATUS, status);
    r.RESULTSTART = s;
    r.RESULTEND = e;
    r.RESULTQTY = qty;
    return r;
  }
};
}  // namespace

// Time per piece in hours, factor and rate 100, 7200 seconds, quantity 4: the capacity that
// fills the time is 0.5, written into the capability row with the table marked modified; the
// quantity question then answers the job's own quantity. A rate and a fixed time likewise.
TEST_F(EditCapacity, CapacityFillsTheJobsTime) {
  struct Case {
    const char* unit;
    double capacity;  // expected
    double qty;       // of the quantity question afterwards
  } cases[] = {{"H/P", 0.5, 4}, {"M/P", 30, 4}, {"P/H", 2, 4}, {"S/P", 1800, 4}, {"M", 120, 0}, {"H", 2, 0}};
  for (const Case& c : cases) {
    Capability(c.unit, 99);
    host.Master()->slot[VelkRecordTraits<_ability>::nSlot].nModified = 0;
    double out = -1;
    ASSERT_EQ(plan.GetJobCapacity(code.c_str(), &out), 0) << c.unit;
    EXPECT_DOUBLE_EQ(out, c.capacity) << c.unit;
    EXPECT_DOUBLE_EQ(ability->CAPACITY, c.capacity) << c.unit;
    EXPECT_EQ(host.Master()->slot[VelkRecordTraits<_ability>::nSlot].nModified, 1) << c.unit;
    double qty = -1;
    ASSERT_EQ(plan.GetJobQtyCapacity(code.c_str(), &qty), 0) << c.unit;
    EXPECT_NEAR(qty, c.qty, 1e-9) << c.unit;
  }
  EXPECT_TRUE(LogHas("[能力変更] [2.00000][H] へ変更しました。[" + code + "]"));
}

// A minimum time comes off the available time: one hour less leaves 3600 seconds, so 2 pieces
// at half an hour each.
TEST_F(EditCapacity, MinimumTimeComesOff) {
  Capability("H/P", 0.5, "H1");
  double qty = 0;
  ASSERT_EQ(plan.GetJobQtyCapacity(code.c_str(), &qty), 0);
  EXPECT_DOUBLE_EQ(qty, 2);
}

// Refusals answer -1 with their message and change nothing.
TEST_F(EditCapacity, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    const char* unit;
    double capacity;
    const char* minimum;
    double factor;
    UINT message;
  } cases[] = {
      {"capacity 0", "H/P", 0, "", 100, IDS_VELK_CAPACITY_BAD},
      {"factor 0", "H/P", 1, "", 0, IDS_VELK_FACTOR_BAD},
      {"minimum of another letter", "H/P", 1, "X5", 100, IDS_VELK_MINIMUM_BAD},
      {"minimum without a number", "H/P", 1, "H", 100, IDS_VELK_MINIMUM_BAD},
      {"unknown unit", "Q/P", 1, "", 100, IDS_VELK_UNIT_BAD},
      {"rate of an unknown time", "P/X", 1, "", 100, IDS_VELK_UNIT_BAD},
  };
  for (const Case& c : cases) {
    Capability(c.unit, c.capacity, c.minimum);
    ability->PRODUCTIONFACTOR = c.factor;
    for (int question = 0; question < 2; question++) {
      CTableSnapshot before(host);
      double out = -1;
      EXPECT_EQ(question ? plan.GetJobCapacity(code.c_str(), &out) : plan.GetJobQtyCapacity(code.c_str(), &out), -1)
          << c.what;
      EXPECT_EQ(out, 0) << c.what;
      EXPECT_TRUE(CTableSnapshot(host) == before) << c.what;
      EXPECT_TRUE(LogHas(Text(c.message))) << c.what;
    }
  }
  double out = -1;
  EXPECT_EQ(plan.GetJobCapacity("NOSUCHJOB", &out), -1);
  EXPECT_EQ(plan.GetJobQtyCapacity("NOSUCHJOB", &out), -1);
}

// A result is added once and replaced by the next one for the same job; its resources are
// reported; unknown jobs and resources are refused; a finished result over more than 90 days
// asks first (exactly 90 days does not).
TEST_F(EditCapacity, ResultUpdate) {
  const std::string res = MainResources()[code];
  const int n = host.Count<_result>();
  _result r = Result("S", res.c_str(), job->JOBSTART, 0, 1);
  Op(VELK_OP_RESULT);
  ASSERT_EQ(plan.UpdateResult(&r, changed.data()), 0);
  EXPECT_EQ(host.Count<_result>(), n + 1);
  EXPECT_EQ(Changed(), std::vector<std::string>{res});
  EXPECT_TRUE(LogHas("実績更新 [" + code + "]"));
  r = Result("E", res.c_str(), job->JOBSTART, job->JOBSTART + 7776000, 4);
  {
    CPromptScript prompts(IDCANCEL);
    ASSERT_EQ(plan.UpdateResult(&r, changed.data()), 0);
    EXPECT_EQ(prompts.GetCount(), 0);
  }
  EXPECT_EQ(host.Count<_result>(), n + 1);
  EXPECT_EQ(plan.FindResult(code.c_str())->RESULTQTY, 4);
  r.RESULTEND += 1;
  {
    CPromptScript prompts(IDCANCEL);
    CTableSnapshot before(host);
    EXPECT_EQ(plan.UpdateResult(&r, changed.data()), -1);
    EXPECT_EQ(prompts.GetCount(), 1);
    EXPECT_TRUE(CTableSnapshot(host) == before);
  }
  struct Case {
    const char* what;
    const char* job;
    const char* res;
    UINT message;
  } cases[] = {{"unknown job", "NOSUCHJOB", res.c_str(), IDS_VELK_EDIT_NO_JOB},
               {"unknown resource", code.c_str(), "NOSUCHRES", IDS_VELK_EDIT_NO_RESOURCE}};
  for (const Case& c : cases) {
    _result bad = Result("S", c.res, job->JOBSTART, 0, 1);
    FH_SET(bad.JOBCODE, c.job);
    CTableSnapshot before(host);
    EXPECT_EQ(plan.UpdateResult(&bad, changed.data()), -1) << c.what;
    EXPECT_TRUE(CTableSnapshot(host) == before) << c.what;
    EXPECT_TRUE(LogHas(Text(c.message))) << c.what;
  }
}
