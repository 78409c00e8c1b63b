// Random plan edits on job-shop plans (fixed seeds): after every edit either the plan
// written back is consistent (every assigned job on its own machine with entries at its
// times, unassigned jobs without entries, every time line keeping its rules, and the
// independent plan check finding no problem the edit may not bring), or the edit answered
// -1, -2, -3 or 1 and every host table, its count and its modified flag are byte for byte as
// before.
#include <random>
#include "EditFixture.h"
#include "JobShopInstances.h"

namespace {
// The rules of the independent plan check (PlanCheck.h) that each kind of edit may break on
// purpose, since the planner chose the time, the span or the quantity: placing a job at a
// given time may put it before what its feeder allows (order); an update with an end or a
// re-time stretches the job (duration, calendar), and a re-time may change the quantity
// (quantity; 0 unassigns the job: assigned); unassigning leaves jobs unplaced, and a
// reschedule leaves a job unplaced that finds no room again; the planner gives the parts'
// quantities of a division (quantity), and the parts of an unplaced job stay unplaced; a
// result entry records what happened. Every other rule holds for every job after every edit unless
// it was broken before: the lots' times span their jobs after every edit (the lots of these
// shops start with the period, so no placement can fall before one), and every job lies in
// working time unless the planner gave its span. Stacking is allowed, so capacity is never
// judged.
std::set<std::string> MayBreak(int kind) {
  switch (kind) {
  case 0: case 3: case 4: case 5: case 6: return {"order"};
  case 8: return {"order", "assigned"};
  case 10: case 11: return {"order", "quantity", "assigned"};
  case 1: return {"order", "duration", "calendar"};
  case 2: return {"order", "duration", "calendar", "quantity", "assigned"};
  case 7: return {"assigned"};
  case 9: return {};
  case 13: return {"order", "assigned"};
  default: return {"order", "duration", "calendar", "quantity", "assigned", "lot", "period", "resource", "timeline"};
  }
}

struct EditProperty : EditFixture {
  std::mt19937 rng;
  std::vector<std::string> codes;
  std::string picked;  // the selection of the edit in hand, for the failure text
  bool bAlternatives = false;  // every operation may also run on the next machine
  bool bDivision = false;  // divisions, undivisions and result entries among the edits
  bool bLinesWritten = true;  // the edit in hand commits time lines (a result entry does not)
  int nKind = 0;  // the kind of the edit in hand
  // "rule job" of every problem the plan check finds (capacity aside).
  std::set<std::string> Problems() {
    std::set<std::string> out;
    for (const PlanProblem& p : PlanCheck(CheckInput())) {
      if (p.rule == "capacity") continue;
      size_t at = p.text.find("job ");
      std::string job = at == std::string::npos ? p.text : p.text.substr(at + 4, p.text.find(' ', at + 4) - at - 4);
      out.insert(p.rule + " " + job);
    }
    return out;
  }
  // The problems the edit brought that its kind may not bring (MayBreak).
  std::string NewProblems(const std::set<std::string>& before) {
    const std::set<std::string> allowed = MayBreak(nKind);
    std::string out;
    for (const std::string& p : Problems()) {
      const std::string rule = p.substr(0, p.find(' '));
      if (before.count(p) == 0 && allowed.count(rule) == 0) out += p + "; ";
    }
    return out.empty() ? out : out + "\n" + PlanCheckText(PlanCheck(CheckInput()));
  }

  template <class T> std::string Bytes() {
    return std::string((const char*)host.Rows<T>(), sizeof(T) * (size_t)host.Count<T>());
  }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  long long Range(long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng); }
  std::string AnyJob() { return codes[(size_t)Pick((int)codes.size())]; }
  std::vector<char> Selection(int n) {
    std::vector<char> out((size_t)n * 47, 0);
    std::set<std::string> taken;
    for (int i = 0; i < n; i++) {
      std::string c = AnyJob();
      while (!taken.insert(c).second) c = AnyJob();
      memcpy(&out[(size_t)i * 47], c.data(), c.size());
      picked += " " + c;
    }
    return out;
  }
  // One random edit; its name goes to *pWhat.
  int Edit(std::string* pWhat) {
    const __time64_t horizon = tStart + 4 * 86400;
    const std::string job = AnyJob();
    const _job* j = plan.FindJob(job.c_str());
    const int kind = Pick(bDivision ? 14 : 10);
    nKind = kind;
    bLinesWritten = kind != 12;
    CPromptScript prompts(kind >= 10 ? (Pick(2) ? IDYES : IDNO) : kind == 8 ? IDOK : Pick(2) ? IDOK : IDCANCEL);
    std::ostringstream what;
    what << "edit " << kind << " of " << job << " (flag " << j->ASSIGNFLAG[0] << ", qty " << j->QTY << ", "
         << (j->JOBSTART - tStart) << ".." << (j->JOBEND - tStart) << ")";
    picked.clear();
    *pWhat = what.str();
    Op(VELK_OP_MOVE);
    switch (kind) {
    case 0: {
      std::string res = bAlternatives && Pick(2) ? JsMachineCode(Pick(inst.nMachines)) : std::string();
      return plan.UpdateJob(job.c_str(), res.empty() ? NULL : res.c_str(), 0, Range(tStart, horizon), 0, j->QTY,
                            changed.data());
    }
    case 1: {
      __time64_t s = Range(tStart, horizon);
      return plan.UpdateJob(job.c_str(), NULL, 0, s, s + Range(-600, 6 * 3600), j->QTY, changed.data());
    }
    case 2:
      return plan.UpdateJob(job.c_str(), NULL, 0, 0, Range(tStart, horizon), Pick(4) ? j->QTY : Pick(3), changed.data());
    case 3: {
      int n = 1 + Pick(3);
      std::vector<char> sel = Selection(n);
      std::string res = bAlternatives && Pick(2) ? JsMachineCode(Pick(inst.nMachines)) : std::string();
      return plan.MoveMultiJob(sel.data(), n, (int)Range(-86400, 86400), res.empty() ? NULL : res.c_str(), 1 + Pick(2),
                               changed.data(), Pick(2));
    }
    case 4: {
      const _assignresource* a0 = plan.GetAssignResource(j, 0);
      std::string res = a0 != NULL ? std::string(a0->RESCODE) : std::string("M01");
      return plan.InsertJob(job.c_str(), res.c_str(), 0, Range(tStart, horizon), 1 + Pick(2), changed.data());
    }
    case 5: {
      int n = 1 + Pick(2);
      std::vector<char> sel = Selection(n);
      return plan.InsertMultiJob(sel.data(), n, (int)Range(-3600, 3 * 3600), NULL, 1 + Pick(2), changed.data());
    }
    case 6:
      return Pick(2) ? plan.MoveLeftJob(job.c_str(), changed.data()) : plan.MoveRightJob(job.c_str(), changed.data());
    case 7: {
      int n = 1 + Pick(2);
      std::vector<char> sel = Selection(n);
      return plan.ReSchedule(sel.data(), n, 2, changed.data());
    }
    case 8: {
      int n = 1 + Pick(3);
      std::vector<char> sel = Selection(n);
      return plan.ReSchedule(sel.data(), n, Pick(2), changed.data());
    }
    case 9:
      return plan.ReSchedule(job.c_str(), 1, 3, changed.data());
    case 10: {
      std::vector<double> q((size_t)(2 + Pick(2)));
      for (double& d : q) d = 1 + Pick(50);
      Op(VELK_OP_DIVIDE);
      return plan.DivideJob(job.c_str(), q.data(), (int)q.size(), changed.data());
    }
    case 11: {
      std::vector<std::string> parts;
      for (const std::string& c : codes)
        if (plan.FindJob(c.c_str()) != NULL && plan.FindJob(c.c_str())->JOBNUMBER > 0) parts.push_back(c);
      Op(VELK_OP_UNDIVIDE);
      return plan.UnDivideJob(parts.empty() || Pick(5) == 0 ? job.c_str() : parts[(size_t)Pick((int)parts.size())].c_str(),
                              changed.data());
    }
    case 13: {
      // A day of one machine rebuilt from its calendar, its jobs placed again; now and then
      // hours of the day closed by a detailed row first. The row ends with the day: the
      // rebuild changes the working time of the one date it is called for, so a row reaching
      // into the next date would leave the time line working there while the calendar is not.
      const std::string res = JsMachineCode(Pick(inst.nMachines));
      const __time64_t day = tStart + Pick(3) * 86400;
      const bool bClose = Pick(3) == 0;
      if (bClose) {
        _optioncalendar o = {};
        FH_SET(o.RESCODE, res.c_str());
        o.STARTDATETIME = day + Pick(24) * 3600;
        o.ENDDATETIME = std::min<__time64_t>(o.STARTDATETIME + 3600 * (1 + Pick(6)), day + 86400);
        host.Add(o);
      }
      Op(VELK_OP_CALENDAR);
      int r = plan.ReScheduleResDate(res.c_str(), day, changed.data());
      if (r != 0 && bClose) host.Slot<_optioncalendar>().nCount--;  // the calendar as before the edit
      return r;
    }
    default: {
      _result r = {};
      FH_SET(r.JOBCODE, job.c_str());
      const _assignresource* a0 = plan.GetAssignResource(j, 0);
      FH_SET(r.RESOURCECODE, a0 != NULL && Pick(4) ? a0->RESCODE : "NOSUCHRES");
      FH_SET(r.STATUS, Pick(2) ? "S" : "E");
      r.RESULTSTART = Range(tStart, horizon);
      r.RESULTEND = r.RESULTSTART + Range(0, 86400);
      r.RESULTQTY = Pick(10);
      Op(VELK_OP_RESULT);
      return plan.UpdateResult(&r, changed.data());
    }
    }
  }
  // JOB codes unique, every job with assigned rows, every row of a job; the codes to pick
  // from follow the table.
  std::string JobRows() {
    std::set<std::string> jobs, withRows;
    std::ostringstream out;
    codes.clear();
    for (int i = 0; i < host.Count<_job>(); i++) {
      codes.push_back(host.Rows<_job>()[i].JOBCODE);
      if (!jobs.insert(host.Rows<_job>()[i].JOBCODE).second) out << "twice " << host.Rows<_job>()[i].JOBCODE << "; ";
    }
    for (int i = 0; i < host.Count<_assignresource>(); i++) {
      const char* c = host.Rows<_assignresource>()[i].JOBCODE;
      withRows.insert(c);
      if (jobs.count(c) == 0) out << "row of unknown " << c << "; ";
    }
    for (const std::string& c : jobs)
      if (withRows.count(c) == 0) out << c << " without rows; ";
    return out.str();
  }
  // Set-ups between the jobs of a machine that depend on the job before (so a move changes
  // its neighbours' set-ups), ten minutes before and five after any other pair, and a second
  // machine for every operation.
  void Enrich() {
    bAlternatives = true;
    host.SetParam("KP_DANTIMEUNIT", "1");
    for (int k = 0; k < inst.nJobs; k++)
      for (int o = 0; o < inst.nMachines; o++) {
        _dandori d = {};
        FH_SET(d.RESCODE, JsMachineCode(inst.jobs[(size_t)k][(size_t)o].machine).c_str());
        FH_SET(d.KIND, "I");
        FH_SET(d.PREVCODE, JsItemCode(k, o).c_str());
        FH_SET(d.NEXTCODE, "*");
        d.BTIME = 1 + k;
        d.FTIME = 2 + 3 * k;
        FH_SET(d.DANDORICODE, ("p" + std::to_string(k)).c_str());
        FH_SET(d.BDANDORICODE, ("q" + std::to_string(k)).c_str());
        host.Add(d);
      }
    for (int m = 0; m < inst.nMachines; m++) {
      _dandori d = {};
      FH_SET(d.RESCODE, JsMachineCode(m).c_str());
      FH_SET(d.KIND, "I");
      FH_SET(d.PREVCODE, "*");
      FH_SET(d.NEXTCODE, "*");
      d.BTIME = 5;
      d.FTIME = 10;
      FH_SET(d.DANDORICODE, "s");
      FH_SET(d.BDANDORICODE, "bs");
      host.Add(d);
    }
    const int n = host.Count<_ability>();
    for (int i = 0; i < n; i++) {
      _ability a = host.Rows<_ability>()[i];
      int m = atoi(a.RESCODE + 1) % inst.nMachines;  // "M01" is machine 0: the next one
      FH_SET(a.RESCODE, JsMachineCode(m).c_str());
      host.Add(a);
    }
  }
  void Run(const char* shop, unsigned seed, int nEdits, bool bEnrich = false) {
    if (bEnrich) {
      Model(shop);
      Enrich();
      Create();
      PlanLots();
      ASSERT_EQ(CheckEdited(false), "");
      int setups = 0;
      for (int i = 0; i < host.Count<_resourceplan>(); i++) setups += strchr("LN", host.Rows<_resourceplan>()[i].TYPE[0]) != NULL;
      ASSERT_GT(setups, 0) << "the plan has set-ups";
    } else {
      Planned(shop);
    }
    rng.seed(seed);
    for (int i = 0; i < host.Count<_job>(); i++) codes.push_back(host.Rows<_job>()[i].JOBCODE);
    std::map<int, int> outcomes;
    for (int i = 0; i < nEdits; i++) {
      host.SetParam("GT_SELECTDLGSHOW", Pick(2) ? "1" : "0");
      host.SetParam("GT_SELECTDLGDEF", std::to_string(Pick(4)).c_str());
      const CHostState before(host);
      const std::set<std::string> problems = Problems();
      std::string what;
      int r = Edit(&what);
      outcomes[r]++;
      ASSERT_EQ(plan.m_nGivenTimeMode, 0) << what;
      if (r == 0) {
        std::string err = CheckEdited(!bAlternatives);
        ASSERT_EQ(err, "") << "seed " << seed << ", " << i << ": " << what << " selection" << picked;
        ASSERT_EQ(NewProblems(problems), "") << "seed " << seed << ", " << i << ": " << what << " selection" << picked;
        if (bDivision) {
          ASSERT_EQ(JobRows(), "") << "seed " << seed << ", " << i << ": " << what;
        }
        // What the commit wrote in place is what writing every line and job would write.
        if (!bLinesWritten) continue;
        const std::string lines = Bytes<_resourceplan>(), rows = Bytes<_assignresource>();
        plan.RenumberAllLevels();
        plan.SaveResourcePlans();
        plan.SaveAssignResources(0);
        ASSERT_TRUE(lines == Bytes<_resourceplan>()) << "seed " << seed << ", " << i << ": " << what << " lines";
        ASSERT_TRUE(rows == Bytes<_assignresource>()) << "seed " << seed << ", " << i << ": " << what << " rows";
      } else {
        ASSERT_TRUE(r == -1 || r == -2 || r == -3 || r == 1) << what << " answered " << r;
        ASSERT_TRUE(CHostState(host) == before)
            << "seed " << seed << ", " << i << ": " << what << " answered " << r << " and changed "
            << CHostState(host).Diff(before);
      }
    }
    EXPECT_GT(outcomes[0], nEdits / 4) << "most edits should go through";
    EXPECT_GT(outcomes[-1] + outcomes[-2] + outcomes[-3] + outcomes[1], 0) << "and some be refused";
  }
};
}  // namespace

TEST_F(EditProperty, SmallShop) { Run(kPassShop, 7, 300); }
TEST_F(EditProperty, Ft06) { Run(kJsFt06, 11, 1000); }
// With set-ups between the jobs of a machine (the neighbours of a moved job change) and
// another machine for every operation (moves and several-job moves onto other machines).
TEST_F(EditProperty, Ft06WithSetupsAndAlternatives) { Run(kJsFt06, 23, 1000, true); }
// Divisions of jobs and of parts, undivisions and result entries among the other edits.
TEST_F(EditProperty, SmallShopWithDivision) {
  bDivision = true;
  Run(kPassShop, 5, 300);
}
TEST_F(EditProperty, Ft06WithDivision) {
  bDivision = true;
  Run(kJsFt06, 13, 1000);
}
// Seed 12 once rescheduled a day whose backward jobs were laid before the planning start.
TEST_F(EditProperty, Ft06WithDivisionAnotherSeed) {
  bDivision = true;
  Run(kJsFt06, 12, 1000);
}
TEST_F(EditProperty, Ft06WithSetupsAndDivision) {
  bDivision = true;
  Run(kJsFt06, 29, 1000, true);
}
