// Moving, updating and inserting jobs on a job-shop plan: refusals leave every table as it
// was, a move onto occupied time asks (or answers by default) insert right, the insert pushes
// the later jobs of the resource aside, and the changed-resource list names each resource once.
#include "EditFixture.h"

namespace {
struct EditJob : EditFixture {
  void SetUp() override {
    EditFixture::SetUp();
    Planned(kPassShop);
  }
  std::string Text(UINT id) { return MessageText(id); }
};

bool Unique(const std::vector<std::string>& v) { return std::set<std::string>(v.begin(), v.end()).size() == v.size(); }
bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
}  // namespace

// Refusals before anything changes: each answers -1 with its message and the tables stay
// byte for byte as they were.
TEST_F(EditJob, RefusalsLeaveTheTables) {
  _job* j = Operation(0, 1);
  const std::string code = Code(j);
  const __time64_t s = j->JOBSTART, e = j->JOBEND;
  struct Case {
    const char* what;
    const char* job;
    const char* res;
    __time64_t start, end;
    UINT message;
  } cases[] = {
      {"end equal to start", code.c_str(), NULL, s, s, IDS_VELK_EDIT_BAD_TIME},
      {"end before start", code.c_str(), NULL, e, s, IDS_VELK_EDIT_BAD_TIME},
      {"start before the period", code.c_str(), NULL, tStart - 60, 0, IDS_VELK_EDIT_OUT_OF_PERIOD},
      {"end after the period", code.c_str(), NULL, s, tEnd + 60, IDS_VELK_EDIT_OUT_OF_PERIOD},
      {"unknown job", "NOSUCHJOB", NULL, s + 600, 0, IDS_VELK_EDIT_JOB_ERROR},
      {"unknown resource", code.c_str(), "NOSUCHRES", s + 600, 0, IDS_VELK_EDIT_NO_RESOURCE},
  };
  for (const Case& c : cases) {
    Op(VELK_OP_UPDATE);
    CTableSnapshot before(host);
    EXPECT_EQ(plan.UpdateJob(c.job, c.res, 0, c.start, c.end, j->QTY, changed.data()), -1) << c.what;
    EXPECT_TRUE(CTableSnapshot(host) == before) << c.what << ": " << CTableSnapshot(host).Diff(before);
    std::string text = Text(c.message);
    EXPECT_TRUE(LogHas(text.substr(0, text.find('%')))) << c.what;
    EXPECT_EQ(plan.m_nGivenTimeMode, 0) << c.what;
  }
  // The job is not placeable on a machine that cannot make it.
  Op(VELK_OP_MOVE);
  CTableSnapshot before(host);
  const char* other = std::string(MainResources()[code]) == "M01" ? "M02" : "M01";
  EXPECT_EQ(plan.UpdateJob(code.c_str(), other, 0, s, 0, j->QTY, changed.data()), -1);
  EXPECT_TRUE(LogHas(Text(IDS_VELK_EDIT_NOT_CAPABLE).substr(0, 12)));
  EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);
}

// A move into free time: the job starts at the given time, keeps its duration, and the
// plan written back is consistent; its machine is reported.
TEST_F(EditJob, MoveIntoFreeTime) {
  _job* j = Operation(2, 2);
  const long long duration = j->JOBEND - j->JOBSTART;
  const __time64_t to = Minutes(24 * 60);
  Op(VELK_OP_MOVE);
  ASSERT_EQ(plan.UpdateJob(Code(j).c_str(), NULL, 0, to, 0, j->QTY, changed.data()), 0);
  j = Operation(2, 2);
  EXPECT_EQ(j->JOBSTART, to);
  EXPECT_EQ(j->JOBEND - j->JOBSTART, duration);
  EXPECT_EQ(j->ASSIGNFLAG[0], '1');
  EXPECT_EQ(CheckPlan(), "") << "a later start keeps every rule of the plan";
  EXPECT_TRUE(Has(Changed(), MainResources()[Code(j)]));
  EXPECT_TRUE(Unique(Changed()));
  EXPECT_EQ(plan.m_nGivenTimeMode, 0);
  // The lot's planned end follows its last job.
  _lot* lot = plan.FindLot(j->LOTCODE, j->LOTNUMBER);
  ASSERT_NE(lot, nullptr);
  EXPECT_EQ(lot->LOTENDDATETIME, j->JOBEND);
}

// An update to the present state changes nothing; another quantity keeps the start and
// takes the end from the new quantity; quantity 0 takes the job off the plan.
TEST_F(EditJob, UpdateQuantity) {
  _job* j = Operation(3, 2);
  const std::string code = Code(j);
  Op(VELK_OP_UPDATE);
  CTableSnapshot before(host);
  EXPECT_EQ(plan.UpdateJob(code.c_str(), NULL, 0, j->JOBSTART, j->JOBEND, j->QTY, changed.data()), 0);
  EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);

  const __time64_t start = j->JOBSTART;
  const std::string machine = MainResources()[code];
  Op(VELK_OP_UPDATE);
  ASSERT_EQ(plan.UpdateJob(code.c_str(), NULL, 0, j->JOBSTART, j->JOBEND, j->QTY * 2, changed.data()), 0);
  j = plan.FindJob(code.c_str());
  EXPECT_EQ(j->JOBSTART, start);
  EXPECT_EQ(j->QTY, 2);
  EXPECT_EQ(CheckEdited(), "");

  Op(VELK_OP_UPDATE);
  ASSERT_EQ(plan.UpdateJob(code.c_str(), NULL, 0, j->JOBSTART, 0, 0, changed.data()), 0);
  j = plan.FindJob(code.c_str());
  EXPECT_EQ(j->QTY, 0);
  EXPECT_EQ(j->ASSIGNFLAG[0], '0');
  EXPECT_EQ(j->JOBSTART, 0);
  EXPECT_EQ(j->JOBEND, 0);
  EXPECT_TRUE(Has(Changed(), machine));
  EXPECT_EQ(CheckEdited(), "");
}

// Without the dialog and with the default choice (insert left, which a plain move does not
// allow), a move onto occupied time answers -3 and changes nothing; the insert that follows
// pushes every later unfixed job of the machine to the right.
TEST_F(EditJob, MoveOntoOccupiedThenInsertRight) {
  host.SetParam("GT_SELECTDLGSHOW", "0");
  host.SetParam("GT_SELECTDLGDEF", "2");
  _job* first = Operation(0, 0);  // M01 from the start of the period
  _job* moved = Operation(1, 0);  // also on M01
  const std::string machine = MainResources()[Code(first)];
  ASSERT_EQ(machine, MainResources()[Code(moved)]);
  const __time64_t at = first->JOBSTART;
  Op(VELK_OP_MOVE);
  CTableSnapshot before(host);
  EXPECT_EQ(plan.UpdateJob(Code(moved).c_str(), NULL, 0, at, 0, moved->QTY, changed.data()), -3);
  EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);

  // The starts of the machine's jobs from the insertion time on, before the insert.
  std::map<std::string, __time64_t> later;
  for (int i = 0; i < host.Count<_job>(); i++) {
    const _job& r = host.Rows<_job>()[i];
    if (MainResources()[r.JOBCODE] == machine && r.JOBSTART >= at && Code(&r) != Code(moved)) later[r.JOBCODE] = r.JOBSTART;
  }
  ASSERT_FALSE(later.empty());
  Op(VELK_OP_INSERTRIGHT);
  ASSERT_EQ(plan.InsertJob(Code(moved).c_str(), machine.c_str(), 0, at, 1, changed.data()), 0);
  moved = plan.FindJob(Code(moved).c_str());
  EXPECT_EQ(moved->JOBSTART, at);
  for (auto& kv : later) {
    const _job* r = plan.FindJob(kv.first.c_str());
    EXPECT_GE(r->JOBSTART, moved->JOBEND) << kv.first << " gave way to the right";
    EXPECT_GE(r->JOBSTART, kv.second) << kv.first;
  }
  EXPECT_EQ(Overlaps(), "");
  EXPECT_EQ(CheckEdited(), "");
  std::vector<std::string> list = Changed();
  EXPECT_TRUE(Unique(list));
  EXPECT_TRUE(Has(list, machine));
  // The lots of the inserted jobs keep the forward letter the insert gave them.
  EXPECT_EQ(plan.FindLot(moved->LOTCODE, moved->LOTNUMBER)->LOTTYPE[0], 'F');
}

// With the dialog, closing it without a choice answers 1; its OK with the opening choice
// (insert right, since insert left is not allowed) answers -3; with an end given every
// insert is disabled and OK piles the job up.
TEST_F(EditJob, NoCapacityDialog) {
  _job* first = Operation(0, 0);
  _job* moved = Operation(1, 0);
  const __time64_t at = first->JOBSTART;
  struct Case {
    int answer;
    __time64_t end;
    int result;
  } cases[] = {{IDCANCEL, 0, 1}, {IDOK, 0, -3}};
  for (const Case& c : cases) {
    CPromptScript prompts(c.answer);
    Op(VELK_OP_MOVE);
    CTableSnapshot before(host);
    EXPECT_EQ(plan.UpdateJob(Code(moved).c_str(), NULL, 0, at, c.end, moved->QTY, changed.data()), c.result);
    ASSERT_EQ(prompts.GetCount(), 1);
    EXPECT_EQ(prompts.GetRecord(0).nIDTemplate, 3013u);
    EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);
  }
  CPromptScript prompts(IDOK);
  Op(VELK_OP_UPDATE);
  const long long duration = moved->JOBEND - moved->JOBSTART;
  ASSERT_EQ(plan.UpdateJob(Code(moved).c_str(), NULL, 0, at, at + duration, moved->QTY, changed.data()), 0);
  EXPECT_EQ(plan.FindJob(Code(moved).c_str())->JOBSTART, at);
  EXPECT_NE(Overlaps(), "") << "stacked on the occupied time";
  EXPECT_EQ(CheckEdited(), "");
}

// Moving two jobs by one shift; a shift out of the period refuses the whole move.
TEST_F(EditJob, MoveSeveralJobs) {
  std::vector<_job*> sel{Operation(0, 2), Operation(1, 2)};
  std::vector<std::string> codes{Code(sel[0]), Code(sel[1])};
  std::vector<__time64_t> starts{sel[0]->JOBSTART, sel[1]->JOBSTART};
  std::vector<char> buf = Codes(sel);
  Op(VELK_OP_MOVE);
  CTableSnapshot before(host);
  EXPECT_EQ(plan.MoveMultiJob(buf.data(), 2, 40 * 86400, NULL, 1, changed.data(), 0), -1);
  EXPECT_TRUE(LogHas(MessageText(IDS_VELK_EDIT_SHIFT_OUT_OF_PERIOD).substr(0, 12)));
  EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);

  Op(VELK_OP_MOVE);
  ASSERT_EQ(plan.MoveMultiJob(buf.data(), 2, 3 * 86400, NULL, 1, changed.data(), 0), 0);
  for (size_t i = 0; i < 2; i++) EXPECT_EQ(plan.FindJob(codes[i].c_str())->JOBSTART, starts[i] + 3 * 86400);
  EXPECT_EQ(CheckPlan(), "");
  // Backward: each ends at its shifted end.
  std::vector<__time64_t> ends{plan.FindJob(codes[0].c_str())->JOBEND, plan.FindJob(codes[1].c_str())->JOBEND};
  Op(VELK_OP_MOVE);
  ASSERT_EQ(plan.MoveMultiJob(buf.data(), 2, 3600, NULL, 2, changed.data(), 0), 0);
  for (size_t i = 0; i < 2; i++) EXPECT_EQ(plan.FindJob(codes[i].c_str())->JOBEND, ends[i] + 3600);
  EXPECT_EQ(CheckEdited(), "");
}

// The resources a job may go to, with combinations and comments; an unknown job is -1.
TEST_F(EditJob, ResourceQueries) {
  _job* j = Operation(2, 1);
  std::vector<char> codes(VELK_MAX_WORK_AREAS * VELK_CHANGED_ENTRY_BYTES, 0);
  std::vector<int> combis(VELK_MAX_WORK_AREAS, 0);
  std::vector<char> comments(VELK_MAX_WORK_AREAS * 33, 0);
  EXPECT_EQ(plan.GetEnableResource("NOSUCHJOB", codes.data(), NULL, NULL), -1);
  ASSERT_EQ(plan.GetEnableResource(Code(j).c_str(), codes.data(), combis.data(), comments.data()), 1);
  EXPECT_EQ(std::string(codes.data()), MainResources()[Code(j)]);
  const _ability* a = plan.FindAbility(j->ITEMCODE, codes.data(), combis[0]);
  EXPECT_NE(a, nullptr) << "the combination names the capability";
  // Without sub-resources no candidate has a row to replace.
  EXPECT_EQ(plan.GetEnableSubResource(Code(j).c_str(), "M01", "", codes.data()), 0);
  EXPECT_EQ(plan.GetEnableSubResource("NOSUCHJOB", "M01", "", codes.data()), -1);
}

// The changed-resource list: a code already there is not added again; with all slots
// taken a new one is dropped without notice.
TEST_F(EditJob, ChangedResourceList) {
  CVelkPlan::AddChangedResource(changed.data(), "R1");
  CVelkPlan::AddChangedResource(changed.data(), "R1");
  EXPECT_EQ(Changed(), std::vector<std::string>{"R1"});
  for (int i = 1; i < VELK_CHANGED_ENTRIES; i++) CVelkPlan::AddChangedResource(changed.data(), ("X" + std::to_string(i)).c_str());
  CVelkPlan::AddChangedResource(changed.data(), "LAST");
  EXPECT_EQ((int)Changed().size(), VELK_CHANGED_ENTRIES);
  EXPECT_FALSE(Has(Changed(), "LAST"));
}

// The buffer's contract at its edge: a list of 1,023 codes ends with an empty entry (every
// resource named); 1,024 codes fill every entry, and a 1,025th is left out: a full buffer is
// the reader's sign that it cannot know every changed resource. Nothing is written past the
// buffer.
TEST_F(EditJob, AChangedListIsCompleteOnlyWhileItsLastEntryIsEmpty) {
  const size_t nBytes = (size_t)VELK_CHANGED_ENTRIES * VELK_CHANGED_ENTRY_BYTES;
  for (int nCodes : {1023, 1024, 1025}) {
    SCOPED_TRACE(nCodes);
    std::vector<char> buf(nBytes + 32, 0);
    std::fill(buf.begin() + (std::ptrdiff_t)nBytes, buf.end(), (char)0xCC);
    for (int i = 0; i < nCodes; i++) CVelkPlan::AddChangedResource(buf.data(), ("R" + std::to_string(i)).c_str());
    changed.assign(buf.begin(), buf.begin() + (std::ptrdiff_t)nBytes);
    const std::vector<std::string> listed = Changed();
    EXPECT_EQ((int)listed.size(), std::min(nCodes, (int)VELK_CHANGED_ENTRIES));
    EXPECT_EQ(buf[nBytes - VELK_CHANGED_ENTRY_BYTES] == '\0', nCodes < VELK_CHANGED_ENTRIES);
    EXPECT_EQ(Has(listed, "R" + std::to_string(nCodes - 1)), nCodes <= VELK_CHANGED_ENTRIES);
    for (size_t i = nBytes; i < buf.size(); i++) ASSERT_EQ(buf[i], (char)0xCC) << i;
  }
}

// A span of more than 90 days asks first (dialog 3011); Cancel changes nothing; exactly 90
// days does not ask; once "do not show again" was ticked no later edit asks.
TEST_F(EditJob, LongSpanConfirmation) {
  for (int i = 0; i < host.Count<_scheduleparam>(); i++) {
    _scheduleparam& r = host.Rows<_scheduleparam>()[i];
    if (strcmp(r.NAME, "KP_ENDABSDTM") == 0) FH_SET(r.DATA, "2027/12/31 00:00:00");
  }
  _job* j = Operation(2, 2);
  const std::string code = Code(j);
  const __time64_t s = j->JOBSTART;
  const long long kDays90 = 90LL * 86400;
  struct Case {
    const char* what;
    long long span;
    int dontShow;
    int prompts;
  } cases[] = {{"one second over 90 days", kDays90 + 1, 0, 1}, {"exactly 90 days", kDays90, 0, 0},
               {"suppressed", kDays90 + 1, 1, 0}};
  for (const Case& c : cases) {
    plan.m_dlgConfirm.m_nDontShow = c.dontShow;
    CPromptScript prompts(IDCANCEL);
    Op(VELK_OP_UPDATE);
    CTableSnapshot before(host);
    plan.UpdateJob(code.c_str(), NULL, 0, s, s + c.span, j->QTY, changed.data());
    ASSERT_EQ(prompts.GetCount(), c.prompts) << c.what;
    if (c.prompts) {
      EXPECT_EQ(prompts.GetRecord(0).nIDTemplate, 3011u) << c.what;
      EXPECT_TRUE(CTableSnapshot(host) == before) << c.what;
    }
  }
  plan.m_dlgConfirm.m_nDontShow = 0;
}

// A move onto another machine that can make the job: the main row names the new machine and
// its combination, the job keeps its duration, and both machines are reported.
TEST_F(EditJob, MoveToAnotherMachine) {
  _job* j = Operation(2, 2);
  const std::string code = Code(j);
  const std::string from = MainResources()[code];
  const std::string to = from == "M01" ? "M02" : "M01";
  const _ability* own = NULL;
  for (int i = 0; i < host.Count<_ability>() && own == NULL; i++)
    if (strcmp(host.Rows<_ability>()[i].ITEMCODE, j->ITEMCODE) == 0) own = &host.Rows<_ability>()[i];
  ASSERT_NE(own, nullptr);
  _ability extra = *own;
  FH_SET(extra.RESCODE, to.c_str());
  extra.RESCOMBI = 7;
  host.Add(extra);
  Index();  // the master data changed: the capability index is built again
  const long long duration = j->JOBEND - j->JOBSTART;
  const __time64_t at = Minutes(3 * 24 * 60);
  Op(VELK_OP_MOVE);
  ASSERT_EQ(plan.UpdateJob(code.c_str(), to.c_str(), 0, at, 0, j->QTY, changed.data()), 0);
  EXPECT_EQ(MainResources()[code], to);
  const _assignresource* a0 = NULL;
  for (int i = 0; i < host.Count<_assignresource>() && a0 == NULL; i++)
    if (code == host.Rows<_assignresource>()[i].JOBCODE) a0 = &host.Rows<_assignresource>()[i];
  ASSERT_NE(a0, nullptr);
  EXPECT_STREQ(a0->RESERVE1, "+7");
  j = plan.FindJob(code.c_str());
  EXPECT_EQ(j->JOBSTART, at);
  EXPECT_EQ(j->JOBEND - j->JOBSTART, duration);
  EXPECT_TRUE(Has(Changed(), from));
  EXPECT_TRUE(Has(Changed(), to));
  EXPECT_EQ(CheckEdited(false), "");
  EXPECT_EQ(Overlaps(), "");
}
