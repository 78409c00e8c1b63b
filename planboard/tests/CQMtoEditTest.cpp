// The made-to-order edits on a small order of three processes (I1 <- P30, I2 <- P20, P <- P10)
// beside an order "L0011" whose code begins with the first order's code: job-code shifts,
// the refusals that must leave every table byte-identical, and the chains, product
// structure and codes that swap, insertion, deletion and duplication leave.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "CQMtoEdit.h"
#include "QVMtoRes.h"
#include "StoreFixture.h"

using namespace storetest;

namespace {

// The edit with the engine, the log, the boxes and the views recorded.
class RecordingMtoEdit : public CQMtoEdit {
public:
  using CQMtoEdit::CQMtoEdit;
  // Filled in call order, so a test can check the engine steps and their sequence, not just that
  // they happened.
  std::vector<std::string> calls;  // "<call>:<code>,<code>"
  std::vector<std::string> log;
  std::vector<std::string> boxes;
  // Returned for whatever box is shown. With IDYES, a question is confirmed and the edit goes on;
  // a test sets IDNO to decline.
  int nBoxAnswer = IDYES;
  // The unassign call returns this. The refusal cases set -1 to make the engine refuse before the
  // edit may write anything.
  int nUnassignResult = 0;
  int nNotified = 0, nPlanRequests = 0;
  CString strNewItem = "NEW", strNewName = "New item";
  BOOL bNewItemOk = TRUE;

  // The codes arrive as one block of 47-byte slots, not as an array of pointers. Code i starts at
  // byte i * 47 and ends at its NUL: with n = 2 the strings at offsets 0 and 47 are joined by a
  // comma.
  static std::string Join(const char* codes, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::string(codes + i * 47);
    return s;
  }
  // The call is recorded before the result is returned, so a refused unassign still leaves its
  // "off:" entry in the list.
  int EngineUnAssignJob(const char* c, int n, char*) override {
    calls.push_back("off:" + Join(c, n));
    return nUnassignResult;
  }
  // Recorded without codes. The refusal test looks for this entry to prove that an edit which gave
  // up did not get as far as resuming the engine.
  int EngineSetupResume() override {
    calls.push_back("resume");
    return 0;
  }
  int EngineReScheduleOrder(const char* c, int n, char*) override {
    calls.push_back("plan:" + Join(c, n));
    return 0;
  }
  int EngineRenumJobLevel(const char* c, int n) override {
    calls.push_back("level:" + Join(c, n));
    return 0;
  }
  void WriteLog(LPCSTR psz) override { log.push_back(psz); }
  int ShowBox(LPCSTR psz, UINT) override {
    boxes.push_back(psz);
    return nBoxAnswer;
  }
  void NotifyViews() override { ++nNotified; }
  // Code and name are filled in even when bNewItemOk is FALSE, so the edit has to go by the return
  // value.
  BOOL AskNewItem(LPCSTR, CString& code, CString& name) override {
    code = strNewItem;
    name = strNewName;
    return bNewItemOk;
  }
  void RequestPlanning() override { ++nPlanRequests; }
};

_item MtoItem(const char* code, const char* type) {
  _item r = {};
  SetText(r.ITEMCODE, code);
  SetText(r.ITEMTYPE, type);
  return r;
}

// FINALITEMCODE is "P" on each row, including M to Q of the other order. That row also shares
// process P10 with I2 to P, so its item codes are what tell the two apart.
_composition MtoComp(const char* in, const char* out, const char* process) {
  _composition r = {};
  SetText(r.INITEMCODE, in);
  SetText(r.OUTITEMCODE, out);
  SetText(r.FINALITEMCODE, "P");
  SetText(r.PROCESSCODE, process);
  SetText(r.EDITIONCODE, "*");
  return r;
}

// The parent is the job that follows in production and the child is the one before it.
// PROCESSORDER counts down towards the end: P30 has order 3 and no child, P10 has order 1 and no
// parent. The order, lot number and job number set here must agree with the text of the job code.
_job MtoJob(const char* code, const char* lot, const char* process, int order, const char* item, const char* parent,
          const char* child) {
  _job r = Job(code, lot, item);
  r.LOTNUMBER = 1;
  SetText(r.PROCESSCODE, process);
  r.PROCESSORDER = order;
  r.JOBNUMBER = 1;
  SetText(r.PARENTJOBCODE, parent);
  SetText(r.CHILDJOBCODE, child);
  SetText(r.ASSIGNFLAG, "1");
  SetText(r.FIXEDFLAG, "U");
  return r;
}

// Makes a std::string of a fixed character field, so that EXPECT_EQ compares the text and not two
// addresses.
std::string MtoText(const char* field) { return field; }

// The parts are lot, lot number, process, process order and job number. An edit that changes a
// job's order therefore changes its code too, and with it the rows in other tables that refer to
// the job.
const char kMtoJ3[] = "L001:001:P30:3:0001";
const char kMtoJ2[] = "L001:001:P20:2:0001";
const char kMtoJ1[] = "L001:001:P10:1:0001";
// Comparing just the four characters of "L001" would take this job for one of the first order's;
// the fifth character is what separates them.
const char kMtoOther[] = "L0011:001:P10:1:0001";

}  // namespace

// Sets up the two stores, their key maps and a recording edit for each test. The tests rely on the
// row positions made in SetUp: in the job, assigned-resource and resource-plan tables rows 0 to 3
// are J3, J2, J1 and the other order's job, and the results are J2 and then J3.
class MtoEditTest : public StoreTest {
protected:
  // The order matters: table sizes are set before the stores open, the rows are added next, the
  // modified flags are cleared after the last row, and the key maps are attached once the rows are
  // there.
  void SetUp() override {
    StoreTest::SetUp();
    for (int t = 0; t < QVM_TYPES; ++t) SetTableSize(QVGetRecordTable(t).GetName(1), 40);
    for (const char* name : {"QV_JOB", "QV_ASSIGNRESOURCE", "QV_RESOURCEPLAN", "QV_ITEMPLAN", "QV_STOCKSUBINF"})
      SetTableSize(name, 40);
    OpenBoth(TRUE);
    for (const char* code : {"P", "I2", "I1"}) master_.m_item.Add(MtoItem(code, "P"));
    master_.m_item.Add(MtoItem("M", "M"));
    master_.m_item.Add(MtoItem("Q", "P"));
    // Each row says that a process turns the first item into the second: M becomes I1 in P30, I1
    // becomes I2 in P20, and I2 becomes P in P10. Together they mirror the job chain below.
    master_.m_composition.Add(MtoComp("M", "I1", "P30"));
    master_.m_composition.Add(MtoComp("I1", "I2", "P20"));
    master_.m_composition.Add(MtoComp("I2", "P", "P10"));
    master_.m_composition.Add(MtoComp("M", "Q", "P10"));
    _order order = Order("L001", "P");
    // With this lot type the swap test expects the jobs sorted by descending PROCESSORDER.
    SetText(order.LOTTYPE, "F");
    master_.m_order.Add(order);
    master_.m_order.Add(Order("L0011", "Q"));
    // Swap, insertion and deletion of a process refuse to work without this row. It has to be row
    // 0, because the test of that refusal removes it by position.
    _processparamname opm = {};
    SetText(opm.PROCESSPARAMCODE, "ORDERMADE");
    master_.m_processparamname.Add(opm);
    // J1 gets no result, so the tests can follow one result on a process that is edited (J2) and
    // one on a process that is merely renumbered (J3).
    _result res = {};
    SetText(res.JOBCODE, kMtoJ2);
    master_.m_result.Add(res);
    SetText(res.JOBCODE, kMtoJ3);
    master_.m_result.Add(res);
    plan_.m_job.Add(MtoJob(kMtoJ3, "L001", "P30", 3, "I1", kMtoJ2, ""));
    plan_.m_job.Add(MtoJob(kMtoJ2, "L001", "P20", 2, "I2", kMtoJ1, kMtoJ3));
    plan_.m_job.Add(MtoJob(kMtoJ1, "L001", "P10", 1, "P", "", kMtoJ2));
    plan_.m_job.Add(MtoJob(kMtoOther, "L0011", "P10", 1, "Q", "", ""));
    for (const char* code : {kMtoJ3, kMtoJ2, kMtoJ1, kMtoOther}) {
      plan_.m_assignresource.Add(Asr(code, "R1"));
      _resourceplan rp = {};
      SetText(rp.JOBCODE, code);
      plan_.m_resourceplan.Add(rp);
    }
    // Starts the flags at 0 so that a snapshot shows a later write by its flag even if the bytes
    // end up the same. A table type without a table gives null and is skipped.
    for (int t = 0; t < QVM_TYPES; ++t)
      if (CQShmTableBase* p = master_.GetTable(t)) *p->m_pModified = 0;
    for (int t = 0; t < QVD_TYPES; ++t)
      if (CQShmTableBase* p = plan_.GetTable(t)) *p->m_pModified = 0;
    ASSERT_EQ(1, mkeys_.Attach(&master_, -1));
    ASSERT_EQ(1, dkeys_.Attach(&plan_, -1));
    // The separator must be the one used in the job codes above, since the edit takes the codes
    // apart with it.
    edit_.reset(new RecordingMtoEdit(master_, plan_, mkeys_, dkeys_, ":"));
  }
  // The edit was built on the stores and key maps, so it is destroyed before the base class tears
  // down its part.
  void TearDown() override {
    edit_.reset();
    StoreTest::TearDown();
  }

  // Every table of both sets: count, modified flag and the used records' bytes.
  std::vector<std::string> Snapshot() const {
    std::vector<std::string> s;
    for (const CQVelkSet* set : {static_cast<const CQVelkSet*>(&master_), static_cast<const CQVelkSet*>(&plan_)})
      for (int t = 0; t < set->GetTableCount(); ++t) {
        const CQShmTableBase* p = set->GetTable(t);
        if (!p) continue;
        // For the job table of the fixture this starts with "4/0/", followed by four records. The
        // bytes are appended with an explicit length, so NULs inside a record do not cut the row
        // short.
        std::string row = std::to_string(p->GetCount()) + "/" + std::to_string(*p->m_pModified) + "/";
        row.append(static_cast<const char*>(p->m_pRecords), static_cast<size_t>(p->GetCount()) * p->m_nRecordSize);
        s.push_back(row);
      }
    return s;
  }
  _order* OrderRec(int i) { return master_.m_order.GetAt(i); }
  // Returns a pointer into the live table, or null if no job has exactly this code. An edit can
  // recode, sort, remove or move the records, so look the job up again afterwards instead of
  // keeping the pointer.
  _job* JobRec(const char* code) {
    for (int i = 0; i < plan_.m_job.GetCount(); ++i)
      if (MtoText(plan_.m_job.GetAt(i)->JOBCODE) == code) return plan_.m_job.GetAt(i);
    return nullptr;
  }
  // Starts at the job of L001 without a child and follows the parent codes. Each step also checks
  // that the parent names the current job as its child; a missing parent or a wrong back link
  // gives a single "broken at" entry. The fixture gives J3, J2, J1. A second starting job would
  // stay in the list and make the comparison fail, and the limit of 10 ends a loop in the links.
  std::vector<std::string> Chain() {  // the order's job codes from the first process
    std::vector<std::string> codes;
    for (int i = 0; i < plan_.m_job.GetCount(); ++i) {
      const _job* p = plan_.m_job.GetAt(i);
      if (MtoText(p->LOTCODE) == "L001" && !p->CHILDJOBCODE[0]) codes.push_back(p->JOBCODE);
    }
    while (!codes.empty() && codes.size() < 10) {
      const _job* p = JobRec(codes.back().c_str());
      if (!p || !p->PARENTJOBCODE[0]) break;
      const _job* next = JobRec(p->PARENTJOBCODE);
      if (!next || MtoText(next->CHILDJOBCODE) != codes.back()) return {"broken at " + codes.back()};
      codes.push_back(next->JOBCODE);
    }
    return codes;
  }
  // Ignores the final item and the edition, and does not notice a duplicate row; it tells just
  // whether such a step exists.
  bool HasComposition(const char* in, const char* out, const char* process) {
    for (int i = 0; i < master_.m_composition.GetCount(); ++i) {
      const _composition* p = master_.m_composition.GetAt(i);
      if (MtoText(p->INITEMCODE) == in && MtoText(p->OUTITEMCODE) == out && MtoText(p->PROCESSCODE) == process) return true;
    }
    return false;
  }
  std::string ResString(UINT id) {
    CString s;
    s.LoadString(id);
    return static_cast<LPCSTR>(s);
  }

  CQMapKeyM mkeys_;
  CQMapKeyD dkeys_;
  std::unique_ptr<RecordingMtoEdit> edit_;
  // Zeroed once when the fixture is made, and not between two edits of the same test.
  char changed_[0x4400] = {};
};

// An order is moved up from the pivot onwards, but moved down only above it. Insertion at 9 turns
// 9 into 10, as the new job needs the place; deletion at 3 leaves 3 alone and at 2 turns 3 into 2.
// These are the rules by which the insert and delete tests expect their codes.
TEST(MtoJobCodeTest, ShiftJobCodeOrder) {
  struct Case {
    const char* code;
    int pivot;
    const char* sep;
    int step;
    BOOL shifted;
    const char* want;
  };
  const std::string longLot(36, 'A');  // 36 + 4 separators + "001P1" ... ends 46 characters
  const std::string longCode = longLot + ":001:P:9:0001";
  // The order is found from the end of the code, as the part before the last: in
  // "A-1-001-P10-3-0001" the lot itself holds the separator, and 3 is still the part that changes.
  // Separators may be longer than one character. A code with four parts, or with a process order
  // that is not a number, is refused and left as it was.
  const Case cases[] = {
      {"L001:001:P10:3:0001", 2, ":", 1, TRUE, "L001:001:P10:4:0001"},
      {"L001:001:P10:3:0001", 3, ":", -1, FALSE, "L001:001:P10:3:0001"},
      {"L001:001:P10:3:0001", 2, ":", -1, TRUE, "L001:001:P10:2:0001"},
      {"L001:001:P10:3:0001", 4, ":", 1, FALSE, "L001:001:P10:3:0001"},
      {"L001--001--P10--9--0002", 9, "--", 1, TRUE, "L001--001--P10--10--0002"},
      {"A-1-001-P10-3-0001", 1, "-", 1, TRUE, "A-1-001-P10-4-0001"},
      {"L001:001:P10:x:0001", 1, ":", 1, FALSE, "L001:001:P10:x:0001"},
      {"L001:P10:3:0001", 1, ":", 1, FALSE, "L001:P10:3:0001"},
      {longCode.c_str(), 1, ":", 1, FALSE, longCode.c_str()},  // 10 no longer fits
  };
  for (const Case& c : cases) {
    CString code = c.code;
    EXPECT_EQ(c.shifted, CQMtoEdit::ShiftJobCodeOrder(code, c.pivot, c.sep, c.step)) << c.code;
    EXPECT_STREQ(c.want, code) << c.code;
  }
}

// The cases run one after another on the same stores and are compared with one snapshot, so a
// change left by one case would also fail those after it.
TEST_F(MtoEditTest, RefusalsLeaveEveryTableAsItWas) {
  const std::vector<std::string> before = Snapshot();
  struct Case {
    const char* name;
    std::function<BOOL(RecordingMtoEdit&)> run;
    UINT box;  // 0: none
    const char* logged;
  };
  CString merge;
  const Case cases[] = {
      {"merge into the last process",
       [&](RecordingMtoEdit& e) {
         SetText(JobRec(kMtoOther)->PARENTJOBCODE, kMtoJ1);  // a second branch into J1
         const BOOL b = e.DeleteProcess(OrderRec(0), JobRec(kMtoJ1), changed_);
         // Put back inside the case, before the snapshot is compared; otherwise the test's own
         // preparation would count as a change by the edit.
         SetText(JobRec(kMtoOther)->PARENTJOBCODE, "");
         return b;
       },
       IDS_QMTO_MERGE_LAST, nullptr},
      {"master deletion that would fail",
       [&](RecordingMtoEdit& e) {
         SetText(OrderRec(0)->ITEMCODE, "M");  // no product structure below a material
         // The box answers IDYES by default, so the user has already agreed when the bad structure
         // is found. Even then the order, its masters and its plan must stay complete.
         const BOOL b = e.DeleteOrderWithMasters(OrderRec(0), JobRec(kMtoJ1), changed_, TRUE);
         SetText(OrderRec(0)->ITEMCODE, "P");
         return b;
       },
       IDS_QMTO_ASK_DELETE_ORDER, "(OR)データ不正 [-1]"},
      {"no order given", [&](RecordingMtoEdit& e) { return e.SwapProcess(nullptr, JobRec(kMtoJ1), JobRec(kMtoJ2), changed_); },
       0, "(CC)データ不正"},
      {"engine refuses to take the jobs off (swap)",
       [&](RecordingMtoEdit& e) {
         e.nUnassignResult = -1;
         return e.SwapProcess(OrderRec(0), JobRec(kMtoJ1), JobRec(kMtoJ2), changed_);
       },
       0, nullptr},
      {"engine refuses to take the jobs off (delete)",
       [&](RecordingMtoEdit& e) {
         e.nUnassignResult = -1;
         return e.DeleteProcess(OrderRec(0), JobRec(kMtoJ2), changed_);
       },
       0, nullptr},
      {"engine refuses to take the jobs off (insert)",
       [&](RecordingMtoEdit& e) {
         e.nUnassignResult = -1;
         return e.InsertProcess(OrderRec(0), JobRec(kMtoJ2), changed_, merge);
       },
       0, nullptr},
      {"engine refuses to take the jobs off (order)",
       [&](RecordingMtoEdit& e) {
         e.nUnassignResult = -1;
         return e.DeleteOrderWithMasters(OrderRec(0), JobRec(kMtoJ2), changed_, FALSE);
       },
       IDS_QMTO_ASK_DELETE_ORDER, nullptr},
      {"a job of another order", [&](RecordingMtoEdit& e) { return e.SwapProcess(OrderRec(0), JobRec(kMtoJ1), JobRec(kMtoOther), changed_); },
       0, "(CC)データ不正"},
      {"deleting a job of another order",
       [&](RecordingMtoEdit& e) { return e.DeleteProcess(OrderRec(0), JobRec(kMtoOther), changed_); }, 0, "(CD)データ不正"},
      {"new item code already used",
       [&](RecordingMtoEdit& e) {
         // I1 is an item of the fixture, so the code the user enters collides with an existing
         // key.
         e.strNewItem = "I1";
         return e.InsertProcess(OrderRec(0), JobRec(kMtoJ2), changed_, merge);
       },
       0, "(CI)データ不正 ItemCode[I1]"},
  };
  for (const Case& c : cases) {
    // A fresh edit for each case starts with empty lists, which is why exactly one box or log line
    // can be asked for below.
    RecordingMtoEdit e(master_, plan_, mkeys_, dkeys_, ":");
    EXPECT_FALSE(c.run(e)) << c.name;
    EXPECT_TRUE(Snapshot() == before) << c.name;
    if (c.box) {
      ASSERT_EQ(1u, e.boxes.size()) << c.name;
      // Compares the first 10 bytes of the resource text, so anything filled in further on does
      // not matter. Where a case names no box or log text, that list is not looked at.
      EXPECT_EQ(0u, e.boxes[0].find(ResString(c.box).substr(0, 10))) << c.name;
    }
    if (c.logged) {
      ASSERT_EQ(1u, e.log.size()) << c.name;
      EXPECT_EQ(0u, e.log[0].find(c.logged)) << c.name << ": " << e.log[0];
    }
    // The jobs may have been offered to the engine by now, but a refused edit must not go on to
    // the resume step.
    for (const std::string& call : e.calls) EXPECT_NE("resume", call) << c.name;
  }
}

TEST_F(MtoEditTest, WithoutTheOrderMadeParameterNothingChanges) {
  // The flag is cleared again after the removal; left set, it could not show a write made by one
  // of the three calls.
  master_.m_processparamname.RemoveAt(0);
  *master_.m_processparamname.m_pModified = 0;
  const std::vector<std::string> before = Snapshot();
  CString out;
  EXPECT_FALSE(edit_->SwapProcess(OrderRec(0), JobRec(kMtoJ1), JobRec(kMtoJ2), changed_));
  EXPECT_FALSE(edit_->InsertProcess(OrderRec(0), JobRec(kMtoJ1), changed_, out));
  EXPECT_FALSE(edit_->DeleteProcess(OrderRec(0), JobRec(kMtoJ1), changed_));
  EXPECT_EQ(3u, edit_->boxes.size());
  EXPECT_EQ(ResString(IDS_QMTO_NEED_ORDERMADE), edit_->boxes[0]);
  // The parameter is checked before the engine is asked for anything, so no job is taken off the
  // plan for an edit that cannot happen.
  EXPECT_TRUE(edit_->calls.empty());
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(MtoEditTest, SwapOfTheLastProcessWithItsPredecessor) {
  ASSERT_TRUE(edit_->SwapProcess(OrderRec(0), JobRec(kMtoJ1), JobRec(kMtoJ2), changed_));
  // The processes trade their orders and keep their process codes: P10 goes from 1 to 2 and P20
  // from 2 to 1. J3 lies outside the swap and keeps its code, though its parent is now a different
  // job.
  const char* a = "L001:001:P10:2:0001";
  const char* b = "L001:001:P20:1:0001";
  EXPECT_EQ((std::vector<std::string>{kMtoJ3, a, b}), Chain());
  EXPECT_EQ("I2", MtoText(OrderRec(0)->ITEMCODE));  // the item now made last
  // The items move with their processes: I1 now goes into P10, which makes P, and P goes into P20,
  // which makes I2.
  EXPECT_TRUE(HasComposition("I1", "P", "P10"));
  EXPECT_TRUE(HasComposition("P", "I2", "P20"));
  EXPECT_TRUE(HasComposition("M", "I1", "P30"));
  EXPECT_TRUE(HasComposition("M", "Q", "P10"));  // another order's structure stays
  // Sorted by PROCESSORDER, descending for a forward order.
  EXPECT_EQ(3, plan_.m_job.GetAt(0)->PROCESSORDER);
  EXPECT_EQ(2, plan_.m_job.GetAt(1)->PROCESSORDER);
  EXPECT_EQ(1, plan_.m_job.GetAt(2)->PROCESSORDER);
  // Row 0 was the result of J2 and row 2 of the assigned resources belonged to J1; both must carry
  // the new code of the same job.
  EXPECT_EQ(b, MtoText(master_.m_result.GetAt(0)->JOBCODE));
  EXPECT_EQ(a, MtoText(plan_.m_assignresource.GetAt(2)->JOBCODE));
  // The jobs are taken off under their old codes and planned again under the new ones, with the
  // resume between the two.
  EXPECT_EQ((std::vector<std::string>{std::string("off:") + kMtoJ1 + "," + kMtoJ2, "resume",
                                      std::string("plan:") + a + "," + b}),
            edit_->calls);
  ASSERT_EQ(1u, edit_->log.size());
  EXPECT_EQ("個別受注　 : [工程入替] 品目[P]<==>[I2]を入替ました。", edit_->log[0]);
  EXPECT_EQ(1, edit_->nNotified);
  EXPECT_TRUE(master_.GetControlBlock()->nFlags & QV_FLAG_DATACHANGED);
}

// The new job is placed after the given one and takes over its code, while the given job and those
// before it in production move up by one. Inserting after J2 turns J2 from 2 to 3 and J3 from 3 to
// 4; J1, at order 1, is not touched.
TEST_F(MtoEditTest, InsertAfterAMiddleAndAfterTheLastProcess) {
  CString out;
  ASSERT_TRUE(edit_->InsertProcess(OrderRec(0), JobRec(kMtoJ2), changed_, out));
  EXPECT_STREQ("L001:001:P20:2:0001", out);  // N takes J's old place
  EXPECT_EQ((std::vector<std::string>{"L001:001:P30:4:0001", "L001:001:P20:3:0001", "L001:001:P20:2:0001", kMtoJ1}),
            Chain());
  const _job* n = JobRec(out);
  ASSERT_TRUE(n);
  EXPECT_EQ("NEW", MtoText(n->ITEMCODE));
  EXPECT_EQ("U", MtoText(n->FIXEDFLAG));
  // The copied job was assigned, but the new one has not been planned yet and must not claim to
  // be.
  EXPECT_EQ("0", MtoText(n->ASSIGNFLAG));
  EXPECT_TRUE(HasComposition("I2", "NEW", "P20"));
  // The direct step from I2 to P is replaced by two: P20 makes NEW from I2, and P10 makes P from
  // NEW.
  EXPECT_TRUE(HasComposition("NEW", "P", "P10"));
  EXPECT_FALSE(HasComposition("I2", "P", "P10"));
  EXPECT_EQ("L001:001:P30:4:0001", MtoText(master_.m_result.GetAt(1)->JOBCODE));
  EXPECT_EQ(kMtoOther, MtoText(plan_.m_resourceplan.GetAt(3)->JOBCODE));  // "L0011" untouched
  // One more than the fixture's four: the new job gets an assigned resource of its own.
  EXPECT_EQ(5, plan_.m_assignresource.GetCount());
  EXPECT_EQ("P", MtoText(OrderRec(0)->ITEMCODE));
  EXPECT_EQ("個別受注　 : [工程挿入] 品目[NEW]を追加しました。", edit_->log.back());

  // After the last process: the new item is the order's item, the new job has order 1.
  edit_->strNewItem = "TOP";
  // A new item code is needed here, because NEW is in the item table since the first insertion and
  // would be refused. J1 moves from order 1 to 2, and the chain of four becomes five.
  ASSERT_TRUE(edit_->InsertProcess(OrderRec(0), JobRec(kMtoJ1), changed_, out));
  EXPECT_STREQ("L001:001:P10:1:0001", out);
  EXPECT_EQ("TOP", MtoText(OrderRec(0)->ITEMCODE));
  EXPECT_EQ(2, JobRec("L001:001:P10:2:0001")->PROCESSORDER);
  EXPECT_EQ(5u, Chain().size());
  EXPECT_TRUE(HasComposition("P", "TOP", "P10"));
}

// J2 leaves and the jobs before it move down, so J3 goes from order 3 to 2 while J1 keeps its
// code. P10 now takes I1 directly, and the item I2 disappears with the process that made it.
TEST_F(MtoEditTest, DeleteOfAMiddleProcess) {
  ASSERT_TRUE(edit_->DeleteProcess(OrderRec(0), JobRec(kMtoJ2), changed_));
  EXPECT_EQ((std::vector<std::string>{"L001:001:P30:2:0001", kMtoJ1}), Chain());
  EXPECT_TRUE(HasComposition("I1", "P", "P10"));
  EXPECT_FALSE(HasComposition("I1", "I2", "P20"));
  void* p = nullptr;
  EXPECT_FALSE(mkeys_.Lookup(QVM_ITEM, "I2", p));
  // The result of J2 is removed and that of J3 moves up from row 1 to row 0 with its new code.
  ASSERT_EQ(1, master_.m_result.GetCount());
  EXPECT_EQ("L001:001:P30:2:0001", MtoText(master_.m_result.GetAt(0)->JOBCODE));
  // One assigned resource was removed ahead of it, so the other order's row moves from 3 to 2,
  // unchanged.
  EXPECT_EQ(kMtoOther, MtoText(plan_.m_assignresource.GetAt(2)->JOBCODE));
  // Just the job that followed the deleted one is planned again, as its input has changed.
  EXPECT_EQ(std::string("plan:") + kMtoJ1, edit_->calls.back());
  EXPECT_EQ("個別受注　 : [工程削除] 品目[I2]を削除しました。", edit_->log.back());
}

TEST_F(MtoEditTest, DeleteAndDuplicateOrders) {
  // Duplicate first, then decline the planning run: the views refresh.
  CString strNew;
  edit_->nBoxAnswer = IDNO;
  ASSERT_TRUE(edit_->DuplicateOrderWithMasters(OrderRec(0), JobRec(kMtoJ1), strNew));
  EXPECT_FALSE(strNew.IsEmpty());
  EXPECT_NE("L001", std::string(strNew));
  EXPECT_EQ(3, master_.m_order.GetCount());
  EXPECT_EQ(1, edit_->nNotified);
  EXPECT_EQ(0, edit_->nPlanRequests);
  // With a yes the planning run is requested, which is the other way out of the same question.
  edit_->nBoxAnswer = IDYES;
  ASSERT_TRUE(edit_->DuplicateOrderWithMasters(OrderRec(0), JobRec(kMtoJ1), strNew));
  EXPECT_EQ(1, edit_->nPlanRequests);

  // The selection after a duplication: the order's jobs, at most as many as asked.
  CStringArray codes;
  // The lot code must match in full: "L001" does not bring in the job of L0011, and the "L00"
  // below finds nothing. With a limit of 2 the jobs come in table order, so J3 is first.
  CQMtoEdit::JobsOfOrder(plan_, "L001", 30, codes);
  EXPECT_EQ(3, codes.GetSize());
  CQMtoEdit::JobsOfOrder(plan_, "L001", 2, codes);
  ASSERT_EQ(2, codes.GetSize());
  EXPECT_STREQ(kMtoJ3, codes[0]);
  CQMtoEdit::JobsOfOrder(plan_, "L00", 30, codes);
  EXPECT_EQ(0, codes.GetSize());

  // Without masters: the order, its results and its plan data go; "L0011" stays.
  ASSERT_TRUE(edit_->DeleteOrderWithMasters(OrderRec(0), JobRec(kMtoJ1), changed_, FALSE));
  void* p = nullptr;
  EXPECT_FALSE(mkeys_.Lookup(QVM_ORDER, "L001", p));
  EXPECT_TRUE(mkeys_.Lookup(QVM_ORDER, "L0011", p));
  EXPECT_EQ(0, master_.m_result.GetCount());
  ASSERT_EQ(1, plan_.m_job.GetCount());
  EXPECT_EQ(kMtoOther, MtoText(plan_.m_job.GetAt(0)->JOBCODE));
  // The entry before the last, since one more engine call follows the unassign. The codes are in
  // table order.
  EXPECT_EQ(std::string("off:") + kMtoJ3 + "," + kMtoJ2 + "," + kMtoJ1, edit_->calls[edit_->calls.size() - 2]);
  EXPECT_EQ("個別受注　 : [受注削除] [L001]を削除しました。", edit_->log.back());
}

TEST_F(MtoEditTest, InsertThroughGrowingTables) {
  // Full item, job and assigned-resource tables: the insertion grows them first and then
  // works on copies, not on records of the old views.
  for (int i = master_.m_item.GetCount(); i < master_.m_item.GetCapacity(); ++i) {
    // The fillers take the remaining capacity, so the one item that the insertion adds cannot fit
    // without growth.
    _item filler = MtoItem(("F" + std::to_string(i)).c_str(), "M");
    master_.m_item.Add(filler);
  }
  for (int i = plan_.m_job.GetCount(); i < plan_.m_job.GetCapacity(); ++i) {
    // Each filler has a lot of its own, so that it neither joins the chain of L001 nor takes part
    // in the renumbering.
    const std::string code = "Z" + std::to_string(i) + ":001:P:1:0001";
    plan_.m_job.Add(MtoJob(code.c_str(), ("Z" + std::to_string(i)).c_str(), "P", 1, "M", "", ""));
  }
  // The fillers were added straight to the tables, so the key maps have to be built again before
  // the edit looks anything up.
  mkeys_.Rebuild(-1);
  dkeys_.Rebuild(-1);
  const int nItems = master_.m_item.GetCapacity();
  CString out;
  ASSERT_TRUE(edit_->InsertProcess(OrderRec(0), JobRec(kMtoJ2), changed_, out));
  EXPECT_GT(master_.m_item.GetCapacity(), nItems);
  void* p = nullptr;
  ASSERT_TRUE(mkeys_.Lookup(QVM_ITEM, "NEW", p));
  EXPECT_STREQ("P", static_cast<_item*>(p)->ITEMTYPE);  // a copy of I2, a product
  EXPECT_EQ(4u, Chain().size());
}

TEST_F(MtoEditTest, SimpleOrderAddAndCombinationNumbers) {
  // The order comes without a code; the edit makes one beginning with "OFFLINE" and hands it back
  // in strNew.
  _order rec = Order("", "Q");
  CString strNew;
  edit_->nBoxAnswer = IDNO;
  // Taken on both sides of the call, so the received time can be checked without knowing the exact
  // second.
  const __time64_t tBefore = _time64(NULL);
  ASSERT_TRUE(edit_->AddSimpleOrder(rec, strNew));
  const __time64_t tAfter = _time64(NULL);
  EXPECT_EQ(0, strNew.Find("OFFLINE"));
  void* p = nullptr;
  ASSERT_TRUE(mkeys_.Lookup(QVM_ORDER, strNew, p));
  const _order* added = static_cast<const _order*>(p);
  EXPECT_STREQ("F", added->LOTTYPE);
  EXPECT_EQ(100, added->LOTPRIORITY);
  EXPECT_STREQ("Y", added->ENABLEDLOT);
  // Received now, planned with every structure of its item; the question says it was added.
  EXPECT_GE(added->ORDERDATETIME, tBefore);
  EXPECT_LE(added->ORDERDATETIME, tAfter);
  EXPECT_STREQ("*", added->RESERVE1);
  ASSERT_FALSE(edit_->boxes.empty());
  EXPECT_EQ("[" + std::string(strNew) + "]を追加しました。計画を実行しますか？", std::string(edit_->boxes.back()));
  EXPECT_EQ(1, edit_->nNotified);
  CString strSecond;
  edit_->nBoxAnswer = IDYES;
  // The same record is added a second time and must get another code, not overwrite or collide
  // with the first order.
  ASSERT_TRUE(edit_->AddSimpleOrder(rec, strSecond));
  EXPECT_NE(strNew, strSecond);
  EXPECT_EQ(1, edit_->nPlanRequests);

  // The first character is skipped, the digits up to the next other character are read, and the
  // number is rounded down to a full hundred: 250 gives 200, 99 gives 0, and "1234x9" is read as
  // 1234 and gives 1200. No digits give 0. A very long number is held to a value that still fits
  // an int.
  const struct {
    const char* reserve;
    int combination;
  } cases[] = {{"X250", 200}, {"X99", 0}, {"", 0}, {"X", 0}, {"X1234x9", 1200}, {"X99999999999999", 999999900}};
  for (const auto& c : cases) {
    _assignresource a = {};
    SetText(a.RESERVE1, c.reserve);
    EXPECT_EQ(c.combination, CQMtoEdit::CombinationOf(a)) << c.reserve;
  }
}

TEST_F(MtoEditTest, DeleteOfTheLastProcessAndOfAnOrderWithItsMasters) {
  // The last process goes: the item before it is the order's item, the levels are renumbered
  // from the job that is now last.
  ASSERT_TRUE(edit_->DeleteProcess(OrderRec(0), JobRec(kMtoJ1), changed_));
  EXPECT_EQ("I2", MtoText(OrderRec(0)->ITEMCODE));
  // With J1 gone, J2 moves from order 2 to 1 and J3 from 3 to 2, so the job that is now last again
  // has order 1.
  EXPECT_EQ((std::vector<std::string>{"L001:001:P30:2:0001", "L001:001:P20:1:0001"}), Chain());
  EXPECT_EQ("", MtoText(JobRec("L001:001:P20:1:0001")->PARENTJOBCODE));
  // The final engine call is the level renumbering here, whereas deleting a middle process ends
  // with planning the following job.
  EXPECT_EQ("level:L001:001:P20:1:0001", edit_->calls.back());
  EXPECT_FALSE(HasComposition("I2", "P", "P10"));

  // With masters: the order's structure goes with the order and its plan data; the material
  // and the other order stay.
  ASSERT_TRUE(edit_->DeleteOrderWithMasters(OrderRec(0), JobRec("L001:001:P20:1:0001"), changed_, TRUE));
  void* p = nullptr;
  EXPECT_FALSE(mkeys_.Lookup(QVM_ORDER, "L001", p));
  EXPECT_FALSE(mkeys_.Lookup(QVM_ITEM, "I2", p));
  EXPECT_FALSE(mkeys_.Lookup(QVM_ITEM, "I1", p));
  // M is also the input of Q, so removing it with this order would break the structure of the
  // other one.
  EXPECT_TRUE(mkeys_.Lookup(QVM_ITEM, "M", p));
  EXPECT_TRUE(mkeys_.Lookup(QVM_ORDER, "L0011", p));
  ASSERT_EQ(1, plan_.m_job.GetCount());
  EXPECT_EQ(kMtoOther, MtoText(plan_.m_job.GetAt(0)->JOBCODE));
  EXPECT_TRUE(HasComposition("M", "Q", "P10"));
  EXPECT_EQ(0, changed_[0]);  // the next refresh rebuilds every row
}
