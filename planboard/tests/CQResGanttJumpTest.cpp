// The reference jumps of the resource Gantt, sent as commands to a real window: every member
// hands its view kind and the code of the first selected bar (order, job, item, process,
// resource, the resource's group RESSPECGROUPCODE, customer) to the main frame; the anchor
// members take the anchor bar's job and need no selection; nothing happens without a bar, and
// a missing record hands an empty code.
#include <gtest/gtest.h>

#include "ResGanttTestView.h"

using namespace rgtest;

namespace {

class ResGanttJumpTest : public ResGanttWindowTest {
protected:
  void Open() {
    Create();
    v->Resource("R1", "M", "SG1");
    v->Resource("R2", "M", "SG2");
    for (const char* r : {"R1", "R2"}) v->Working(r, At(2026, 5, 5, 8), At(2026, 5, 5, 17));
    v->Job("J2", "R2", At(2026, 5, 5, 9), At(2026, 5, 5, 10), "L2", 'U', "IT2", "PR2", "CU2");
    v->Job("J1", "R1", At(2026, 5, 5, 11), At(2026, 5, 5, 12), "L1", 'U', "IT1", "PR1", "CU1");
    Show(At(2026, 5, 5, 0), At(2026, 5, 5, 23));
  }
  std::vector<std::pair<UINT, std::string>> Jumps() {
    std::vector<std::pair<UINT, std::string>> j = v->m_jumps;
    v->m_jumps.clear();
    return j;
  }
};

}  // namespace

TEST_F(ResGanttJumpTest, EveryMemberHandsItsViewKindAndCode) {
  Open();
  // J2 is selected too, on a later row: the first bar in row order is J1's.
  v->SelectJobs({"J2", "J1"});
  ASSERT_STREQ("J1", v->Model().SelBars()[0]->m_pJob->JOBCODE);
  const struct {
    UINT nCommand, nKind;
    const char* pszCode;
  } members[] = {
      {33057, 33057, "L1"},  {33058, 32936, "J1"},  {33127, 33036, "J1"}, {33128, 33037, "J1"},
      {33060, 33060, "J1"},  {33085, 32935, "J1"},  {33086, 32934, "J1"}, {33087, 32979, "L1"},
      {33089, 32981, "L1"},  {33096, 32991, "PR1"}, {33055, 33055, "L1"}, {33059, 33059, "J1"},
      {33093, 32953, "IT1"}, {33091, 32975, "L1"},  {33090, 33034, "L1"}, {33088, 32982, "L1"},
      {33061, 33061, "IT1"}, {33092, 32927, "PR1"}, {33135, 32956, "IT1"}, {33136, 32961, "IT1"},
      {33137, 32962, "IT1"}, {33067, 33067, "IT1"}, {33062, 33062, "R1"}, {33097, 32919, "SG1"},
      {33065, 33065, "IT1"}, {33068, 33068, "IT1"}, {33064, 33064, "IT1"}, {33131, 32970, "R1"},
      {33132, 33025, "R1"},  {33063, 33063, "R1"},  {33076, 33076, "R1"}, {33099, 32965, "IT1"},
      {33100, 32965, "R1"},  {33101, 32966, "IT1"}, {33102, 32966, "R1"}, {33098, 33020, "CU1"},
      {33094, 32920, "R1"},  {33095, 32921, "R1"},
  };
  for (const auto& m : members) {
    v->SendMessage(WM_COMMAND, m.nCommand, 0);
    const auto jumps = Jumps();
    ASSERT_EQ(1u, jumps.size()) << m.nCommand;
    EXPECT_EQ(m.nKind, jumps[0].first) << m.nCommand;
    EXPECT_EQ(m.pszCode, jumps[0].second) << m.nCommand;
  }
  // The other items of the submenu are no jumps by code.
  for (UINT nOther : {33046u, 33047u, 33056u, 33066u}) {
    v->SendMessage(WM_COMMAND, nOther, 0);
    EXPECT_TRUE(Jumps().empty()) << nOther;
  }
}

TEST_F(ResGanttJumpTest, AnchorMembersNeedNoSelection) {
  Open();
  v->SelectJobs({"J2"});
  v->Model().ClearSelection();  // the anchor stays: J2's bar
  ASSERT_EQ(v->BarOf("J2"), v->Model().AnchorBar());
  for (UINT nPlain : {33058u, 33062u, 33098u}) v->SendMessage(WM_COMMAND, nPlain, 0);
  EXPECT_TRUE(Jumps().empty());  // nothing selected: the plain members do nothing
  v->SendMessage(WM_COMMAND, 33163, 0);
  v->SendMessage(WM_COMMAND, 33164, 0);
  v->SendMessage(WM_COMMAND, 33165, 0);
  const std::vector<std::pair<UINT, std::string>> want = {{33040, "J2"}, {33043, "J2"}, {33039, "L2"}};
  EXPECT_EQ(want, Jumps());
  // Without an anchor bar they do nothing either.
  v->Model().SetAnchor(NULL, NULL);
  v->SendMessage(WM_COMMAND, 33163, 0);
  EXPECT_TRUE(Jumps().empty());
}

TEST_F(ResGanttJumpTest, AMissingRecordHandsAnEmptyCode) {
  Open();
  v->SelectJobs({"J1"});
  v->Model().SelBars()[0]->m_pOrder = NULL;
  v->SendMessage(WM_COMMAND, 33055, 0);
  v->SendMessage(WM_COMMAND, 33098, 0);
  const std::vector<std::pair<UINT, std::string>> want = {{33055, ""}, {33020, ""}};
  EXPECT_EQ(want, Jumps());
}
