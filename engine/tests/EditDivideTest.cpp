// Dividing a job into parts and merging them back on a job-shop plan: the parts' numbers,
// codes, flags and bands, their assigned rows, their placement from the old start, the links
// of the neighbouring processes; refusals and write-back failures leave every table as it was.
#include "EditFixture.h"
#include "VelkDivjob.h"
#include <cmath>
#include <functional>

namespace {
struct EditDivide : EditFixture {
  void SetUp() override {
    EditFixture::SetUp();
    Planned(kPassShop);
  }
  std::string Text(UINT id) { return MessageText(id); }
  // The jobs of one lot and process by job number.
  std::map<int, _job*> Parts(const _job& like) {
    std::map<int, _job*> out;
    for (int i = 0; i < host.Count<_job>(); i++) {
      _job& j = host.Rows<_job>()[i];
      if (strcmp(j.LOTCODE, like.LOTCODE) == 0 && j.LOTNUMBER == like.LOTNUMBER && j.PROCESSORDER == like.PROCESSORDER &&
          strcmp(j.PROCESSCODE, like.PROCESSCODE) == 0)
        out[j.JOBNUMBER] = &j;
    }
    return out;
  }
  std::vector<_assignresource> Rows(const std::string& code) {
    std::vector<_assignresource> out;
    for (int i = 0; i < host.Count<_assignresource>(); i++)
      if (code == host.Rows<_assignresource>()[i].JOBCODE) out.push_back(host.Rows<_assignresource>()[i]);
    return out;
  }
  static std::string PartCode(const _job& j, int n) {
    char buf[128];
    snprintf(buf, sizeof buf, "%s:%03d:%s:%d:%04d", j.LOTCODE, j.LOTNUMBER, j.PROCESSCODE, j.PROCESSORDER, n);
    return buf;
  }
  // Every parent and child code names a job of the table (or is empty).
  std::string DanglingLinks() {
    std::set<std::string> codes;
    for (int i = 0; i < host.Count<_job>(); i++) codes.insert(host.Rows<_job>()[i].JOBCODE);
    std::string out;
    for (int i = 0; i < host.Count<_job>(); i++) {
      const _job& j = host.Rows<_job>()[i];
      for (const char* link : {j.PARENTJOBCODE, j.CHILDJOBCODE})
        if (link[0] != '\0' && codes.count(link) == 0) out += std::string(j.JOBCODE) + "->" + link + "; ";
    }
    return out;
  }
  int Divide(const std::string& code, std::vector<double> q) {
    Op(VELK_OP_DIVIDE);
    return plan.DivideJob(code.c_str(), q.data(), (int)q.size(), changed.data());
  }
  // A job divided into as many parts as its already divided parent process has: the planner
  // is asked whether to link them one to one; Yes links part k with the parent's part k both
  // ways and marks the parts as linked to their parent; No points every part at the parent's
  // first part.
  void LinkWithTheParent(UINT answer) {
    _job* j = Operation(0, 0);
    const _job child = *j;
    const std::string parentCode = j->PARENTJOBCODE;
    ASSERT_FALSE(parentCode.empty());
    const _job parent = *plan.FindJob(parentCode.c_str());
    {
      CPromptScript prompts(IDNO);
      ASSERT_EQ(Divide(parentCode, {1, 2, 3}), 0);
      EXPECT_EQ(prompts.GetCount(), 0);
    }
    CPromptScript prompts(answer);
    ASSERT_EQ(Divide(Code(plan.FindJob(std::string(child.JOBCODE).c_str())), {4, 5, 6}), 0);
    ASSERT_EQ(prompts.GetCount(), 1);
    EXPECT_EQ(std::string((LPCSTR)prompts.GetText(0)), Text(IDS_VELK_DIV_LINK_PARENT));
    std::map<int, _job*> parts = Parts(child), parents = Parts(parent);
    ASSERT_EQ(parts.size(), 3u);
    ASSERT_EQ(parents.size(), 3u);
    for (int n = 1; n <= 3; n++) {
      const _job& p = *parts[n];
      if (answer == IDYES) {
        EXPECT_EQ(std::string(p.PARENTJOBCODE), std::string(parents[n]->JOBCODE)) << n;
        EXPECT_EQ(DivLinkFlags(p), '2') << n;
        EXPECT_EQ(std::string(parents[n]->CHILDJOBCODE), std::string(p.JOBCODE)) << n;
        EXPECT_EQ(DivLinkFlags(*parents[n]) & 1, 1) << n;
      } else {
        EXPECT_EQ(std::string(p.PARENTJOBCODE), std::string(parents[1]->JOBCODE)) << n;
        EXPECT_EQ(DivLinkFlags(p), '0') << n;
        EXPECT_EQ(std::string(parents[n]->CHILDJOBCODE), std::string(parts[1]->JOBCODE)) << n;
      }
    }
    EXPECT_EQ(DanglingLinks(), "");
    EXPECT_EQ(CheckEdited(), "");
  }
  int UnDivide(const std::string& code) {
    Op(VELK_OP_UNDIVIDE);
    return plan.UnDivideJob(code.c_str(), changed.data());
  }
};
}  // namespace

// An undivided job into 30, 20 and 50: parts 1-3 with their codes and quantities, FIXEDFLAG
// "9" from "U", a third of the band each, copies of the old rows under the new codes, all
// placed from the old start; undividing part 1 brings the one job back.
TEST_F(EditDivide, DivideIntoThreeAndBack) {
  _job* j = Operation(1, 1);
  ASSERT_EQ(j->JOBNUMBER, 0);
  ASSERT_STREQ(j->FIXEDFLAG, "U");
  const _job old = *j;
  const std::string code = Code(j);
  const size_t nRows = Rows(code).size();
  const std::string res = MainResources()[code];
  const int nJobs = host.Count<_job>();
  const double h = old.LOTGANTTHEIGHT, o = old.LOTGANTTOFFSET;
  ASSERT_EQ(Divide(code, {30, 20, 50}), 0);
  EXPECT_EQ(host.Count<_job>(), nJobs + 2);
  std::map<int, _job*> parts = Parts(old);
  ASSERT_EQ(parts.size(), 3u);
  const double q[] = {30, 20, 50};
  for (int n = 1; n <= 3; n++) {
    const _job& p = *parts[n];
    EXPECT_EQ(std::string(p.JOBCODE), PartCode(old, n));
    EXPECT_EQ(p.QTY, q[n - 1]);
    EXPECT_STREQ(p.FIXEDFLAG, "9");
    EXPECT_DOUBLE_EQ(p.LOTGANTTHEIGHT, h / 3);
    EXPECT_DOUBLE_EQ(p.LOTGANTTOFFSET, o + (n - 1) * h / 3);
    EXPECT_EQ(Rows(p.JOBCODE).size(), nRows) << n;
    EXPECT_EQ(p.ASSIGNFLAG[0], '1') << n;
    EXPECT_EQ(p.JOBSTART, old.JOBSTART) << n;
    EXPECT_EQ(MainResources()[p.JOBCODE], res);
  }
  EXPECT_TRUE(Rows(code).empty());
  EXPECT_EQ(DanglingLinks(), "");
  EXPECT_EQ(CheckEdited(), "");
  EXPECT_EQ(Changed(), std::vector<std::string>{res});
  EXPECT_EQ(host.Plan()->slot[VelkRecordTraits<_job>::nSlot].nModified, 1);

  ASSERT_EQ(UnDivide(PartCode(old, 1)), 0);
  EXPECT_EQ(host.Count<_job>(), nJobs);
  parts = Parts(old);
  ASSERT_EQ(parts.size(), 1u);
  const _job& m = *parts[0];
  EXPECT_EQ(std::string(m.JOBCODE), code);
  EXPECT_EQ(m.QTY, 100);
  EXPECT_STREQ(m.FIXEDFLAG, "9");
  EXPECT_DOUBLE_EQ(m.LOTGANTTHEIGHT, h);
  EXPECT_DOUBLE_EQ(m.LOTGANTTOFFSET, o);
  EXPECT_EQ(Rows(code).size(), nRows);
  EXPECT_EQ(m.ASSIGNFLAG[0], '1');
  EXPECT_EQ(m.JOBSTART, old.JOBSTART);
  for (int n = 1; n <= 3; n++) EXPECT_TRUE(Rows(PartCode(old, n)).empty());
  EXPECT_EQ(DanglingLinks(), "");
  EXPECT_EQ(CheckEdited(), "");
}

// Part 2 of three into two: new parts 2 and 4, parts 1 and 3 keep their numbers and rows, all
// four on a quarter of the band; undividing part 2 then merges 2, 3 and 4 into 2 and lays
// parts 1 and 2 on halves.
TEST_F(EditDivide, DivideAPartAndMergeFromTheMiddle) {
  _job* j = Operation(2, 0);
  const _job old = *j;
  const double h = old.LOTGANTTHEIGHT, o = old.LOTGANTTOFFSET;
  ASSERT_EQ(Divide(Code(j), {30, 20, 50}), 0);
  ASSERT_EQ(Divide(PartCode(old, 2), {5, 15}), 0);
  std::map<int, _job*> parts = Parts(old);
  ASSERT_EQ(parts.size(), 4u);
  const double q[] = {30, 5, 50, 15};
  for (int n = 1; n <= 4; n++) {
    EXPECT_EQ(parts[n]->QTY, q[n - 1]) << n;
    EXPECT_DOUBLE_EQ(parts[n]->LOTGANTTHEIGHT, h / 4) << n;
    EXPECT_DOUBLE_EQ(parts[n]->LOTGANTTOFFSET, o + (n - 1) * h / 4) << n;
    EXPECT_FALSE(Rows(parts[n]->JOBCODE).empty()) << n;
  }
  EXPECT_EQ(CheckEdited(), "");
  ASSERT_EQ(UnDivide(PartCode(old, 2)), 0);
  parts = Parts(old);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1]->QTY, 30);
  EXPECT_EQ(parts[2]->QTY, 70);
  EXPECT_STREQ(parts[2]->FIXEDFLAG, "9");
  for (int n = 1; n <= 2; n++) {
    EXPECT_DOUBLE_EQ(parts[n]->LOTGANTTHEIGHT, h / 2) << n;
    EXPECT_DOUBLE_EQ(parts[n]->LOTGANTTOFFSET, o + (n - 1) * h / 2) << n;
  }
  EXPECT_TRUE(Rows(PartCode(old, 3)).empty());
  EXPECT_TRUE(Rows(PartCode(old, 4)).empty());
  EXPECT_EQ(DanglingLinks(), "");
  EXPECT_EQ(CheckEdited(), "");
}

// Refusals and failures answer -1 and leave every table byte for byte as it was: an unknown
// job, fewer than two quantities, a quantity that is no amount, the undivision of a job that
// was never divided, a job of another enabled lot without assigned rows (1414) and a refused
// growth of ASSIGNRESOURCE.
TEST_F(EditDivide, RefusalsLeaveTheTables) {
  const std::string code = Code(Operation(0, 1));
  const std::string orphan = Code(Operation(3, 2));
  struct Case {
    const char* what;
    std::function<int()> run;
    UINT message;
  } cases[] = {
      {"unknown job", [&] { return Divide("NOSUCHJOB", {1, 2}); }, IDS_VELK_EDIT_JOB_ERROR},
      {"one quantity", [&] { return Divide(code, {5}); }, 0},
      {"zero quantity", [&] { return Divide(code, {5, 0}); }, 0},
      {"not a number", [&] { return Divide(code, {5, std::nan("")}); }, 0},
      {"undivided job", [&] { return UnDivide(code); }, IDS_VELK_UNDIV_NO_JOB},
      {"other job without rows",
       [&] {
         for (int i = 0; i < host.Count<_assignresource>(); i++)
           if (orphan == host.Rows<_assignresource>()[i].JOBCODE) FH_SET(host.Rows<_assignresource>()[i].JOBCODE, "ORPHAN");
         plan.FreePlanIndexes();
         CTableSnapshot before(host);
         int r = Divide(code, {1, 2});
         EXPECT_TRUE(CTableSnapshot(host) == before) << CTableSnapshot(host).Diff(before);
         for (int i = 0; i < host.Count<_assignresource>(); i++)
           if (strcmp(host.Rows<_assignresource>()[i].JOBCODE, "ORPHAN") == 0) FH_SET(host.Rows<_assignresource>()[i].JOBCODE, orphan.c_str());
         plan.FreePlanIndexes();
         return r;
       },
       IDS_VELK_DIV_NO_JOB_ASR},
      {"refused growth",
       [&] {
         _velkslot& s = host.Plan()->slot[VelkRecordTraits<_assignresource>::nSlot];
         const int nCap = s.nCapacity;
         s.nCapacity = s.nCount;
         host.m_strRefuseTable = "ASSIGNRESOURCE";
         int r = Divide(code, {1, 2, 3});
         host.m_strRefuseTable.clear();
         s.nCapacity = nCap;
         return r;
       },
       0},
  };
  for (const Case& c : cases) {
    CTableSnapshot before(host);
    EXPECT_EQ(c.run(), -1) << c.what;
    EXPECT_TRUE(CTableSnapshot(host) == before) << c.what << ": " << CTableSnapshot(host).Diff(before);
    if (c.message != 0) {
      std::string text = Text(c.message);
      EXPECT_TRUE(LogHas(text.substr(0, text.find('%')))) << c.what;
    }
  }
  // The plan still edits normally afterwards.
  ASSERT_EQ(Divide(code, {1, 2}), 0);
  EXPECT_EQ(CheckEdited(), "");
}

// The jobs of a disabled lot are written back unchanged with their rows.
TEST_F(EditDivide, DisabledLotKeepsItsJobs) {
  const std::string lot = Operation(3, 0)->LOTCODE;
  for (int i = 0; i < host.Count<_lot>(); i++)
    if (lot == host.Rows<_lot>()[i].LOTCODE) FH_SET(host.Rows<_lot>()[i].ENABLEDLOT, "N");
  std::map<std::string, std::string> before;
  for (int i = 0; i < host.Count<_job>(); i++)
    if (lot == host.Rows<_job>()[i].LOTCODE)
      before[host.Rows<_job>()[i].JOBCODE] = std::string((const char*)&host.Rows<_job>()[i], sizeof(_job));
  const size_t nRows = Rows(Code(Operation(3, 1))).size();
  ASSERT_EQ(Divide(Code(Operation(0, 0)), {10, 10}), 0);
  std::map<std::string, std::string> after;
  for (int i = 0; i < host.Count<_job>(); i++)
    if (lot == host.Rows<_job>()[i].LOTCODE)
      after[host.Rows<_job>()[i].JOBCODE] = std::string((const char*)&host.Rows<_job>()[i], sizeof(_job));
  EXPECT_EQ(after, before);
  EXPECT_EQ(Rows(Code(Operation(3, 1))).size(), nRows);
}

// The link fields of RESERVE1: three digits of the link number at characters 11-13 and the
// flag digit at 14; a short text is padded so that it still reads as one text.
TEST(DivLinkFields, NumberAndFlags) {
  _job j = {};
  FH_SET(j.RESERVE1, "AB");
  EXPECT_EQ(DivLinkNumber(j), 0);
  SetDivLinkNumber(j, 7);
  EXPECT_EQ(DivLinkNumber(j), 7);
  EXPECT_EQ(std::string(j.RESERVE1), "AB        0070");
  SetDivLinkFlags(j, '2');
  EXPECT_EQ(DivLinkFlags(j), '2');
  EXPECT_EQ(std::string(j.RESERVE1).substr(10), "0072");
}


TEST_F(EditDivide, LinkOneToOneWithTheParent) { LinkWithTheParent(IDYES); }
TEST_F(EditDivide, PointAtTheParentsFirstPart) { LinkWithTheParent(IDNO); }
