// Pegging links of kept lots and the rebuilt jobs: previous links reloaded only for marked lots
// of the run (and not under batch extraction), booked again against the stock entries with a
// dummy receipt or issue for what is gone, the safety-stock reservation, the link table written
// and refused, and the jobs renumbered after the pegging with their bands and links.
#include "MrpPlantFixture.h"
#include "VelkRes.h"

using namespace plant;

namespace {
const __time64_t kT = LocalTime(2024, 1, 10, 12);

_itemplan Entry(const char* type, __time64_t t, double qty) {
  _itemplan p = {};
  FH_SET(p.TYPE, type);
  FH_SET(p.STATUS, "T");
  FH_SET(p.ITEMCODE, "INT");
  p.ITEMDATETIME = t;
  p.RESQTY = qty;
  return p;
}

_stocksubinf Link(const char* lot, const char* kind, double qty, const char* day, const char* time) {
  _stocksubinf r = {};
  FH_SET(r.ITEMCODE, "INT");
  FH_SET(r.LOTCODE, lot);
  r.LOTNUMBER = 1;
  r.PROCESSORDER = 1;
  FH_SET(r.SUBKIND, kind);
  r.SUBQTY = qty;
  FH_SET(r.RESERVE1, day);
  FH_SET(r.RESERVE2, time);
  return r;
}

struct LinkFixture : MrpHostFixture {
  _item* item = NULL;
  std::unique_ptr<CVelkMrp> mrp;
  void TearDown() override { mrp.reset(); }
  void Start(double safety = 0) {
    SetMrpParams(host, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/02/08 00:00:00");
    _item it = {};
    FH_SET(it.ITEMCODE, "INT");
    it.SAFTYSTOCK = safety;
    host.Add(it);
    mrp.reset(new CVelkMrp(host.Master(), host.Plan()));
    item = host.Rows<_item>();
  }
  CVelkMrp::CStockList List(const std::vector<_itemplan>& rows) {
    CVelkMrp::CStockList out;
    for (const _itemplan& r : rows) out.emplace_back(r, item, (_job*)NULL);
    return out;
  }
  static std::vector<double> Qtys(const CVelkMrp::CStockList& l) {
    std::vector<double> out;
    for (const CItemPlanPtr& e : l) out.push_back(e.m_plan.RESQTY);
    return out;
  }
};
}  // namespace

// A receipt link of 10 against receipts of 4 and 3 before its time takes both and leaves a
// dummy receipt of 3 one second before the link; a receipt after the link time is not used.
// An issue link of 8 against an issue of 5 after its time leaves a dummy issue of 3 one second
// after. A link without a readable time is passed over.
TEST_F(LinkFixture, PreviousLinksBookedAgainWithDummyMovements) {
  Start();
  mrp->m_mapPrevLinks["INT"] = {Link("L1", "I", -10, "20240110", "120000"), Link("L1", "O", 8, "20240110", "120000"),
                                Link("L1", "I", -5, "", ""), Link("L1", "O", 5, "2024011x", "120000")};
  CVelkMrp::CStockList l = List({Entry("I", kT - 7200, 4), Entry("I", kT - 3600, 3), Entry("I", kT + 60, 9),
                                 Entry("O", kT + 120, -5)});
  l.back().m_plan.TOTALQTY = 11;
  EXPECT_EQ(mrp->ReapplyReceiptLinks(l), 0);
  EXPECT_EQ(mrp->ReapplyIssueLinks(l), 0);
  EXPECT_EQ(Qtys(l), (std::vector<double>{0, 0, 9, 0}));
  ASSERT_EQ(mrp->m_lstDummyStock.size(), 2u);
  const _storehouse& in = mrp->m_lstDummyStock[0];
  EXPECT_STREQ(in.TYPE, "I");
  EXPECT_EQ(in.QTY, 3);
  EXPECT_EQ(in.RESULTDATETIME, kT - 1);
  EXPECT_EQ(in.SCHEDULEDATETIME, kT - 1);
  EXPECT_STREQ(in.COMMENTS, "JTE_DUMMY_IN");
  const _storehouse& out = mrp->m_lstDummyStock[1];
  EXPECT_STREQ(out.TYPE, "O");
  EXPECT_EQ(out.QTY, 3);
  EXPECT_EQ(out.RESULTDATETIME, kT + 1);
  EXPECT_STREQ(out.COMMENTS, "JTE_DUMMY_OUT");
  EXPECT_EQ(l.back().m_plan.TOTALQTY, 11 + 3 - 3);
}

// The stock-taking point is the last "T"/"T" entry (the first entry without one); the
// reservation takes the safety stock from it onwards; a safety stock of 0 changes nothing.
TEST_F(LinkFixture, SafetyStockReservation) {
  struct Case {
    double safety;
    std::vector<_itemplan> rows;
    size_t point;
    std::vector<double> after;
  };
  const Case cases[] = {
      {6, {Entry("I", 1, 50), Entry("T", 2, 4), Entry("O", 3, -1), Entry("I", 4, 5)}, 1, {50, 0, -1, 3}},
      {0, {Entry("I", 1, 50), Entry("T", 2, 4)}, 1, {50, 4}},
      {7, {Entry("I", 1, 5), Entry("I", 2, 5)}, 0, {0, 3}},
  };
  for (const Case& c : cases) {
    mrp.reset();
    item = NULL;
    CFakeHost fresh;
    SetMrpParams(fresh, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/02/08 00:00:00");
    _item it = {};
    FH_SET(it.ITEMCODE, "INT");
    it.SAFTYSTOCK = c.safety;
    item = fresh.Add(it);
    CVelkMrp local(fresh.Master(), fresh.Plan());
    CVelkMrp::CStockList l = List(c.rows);
    EXPECT_EQ(CVelkMrp::StockTakingPoint(l), c.point);
    EXPECT_EQ(local.ReserveSafetyStock(l), 0);
    EXPECT_EQ(Qtys(l), c.after) << c.safety;
  }
}

// Reload: links of lots with a result or a fixed job that are lots of this run, into both
// maps; others dropped; nothing under batch extraction. The table write, and its refusal
// leaving the rows as they were.
TEST_F(LinkFixture, PreviousLinksReloadAndTheLinkTable) {
  for (const char* lot : {"KEEP", "FIX", "NEW", "GONE"}) {
    _lot l = {};
    FH_SET(l.LOTCODE, lot);
    l.LOTNUMBER = 1;
    host.Add(l);
  }
  host.Add(Link("KEEP", "I", -4, "20240110", "120000"));
  host.Add(Link("FIX", "O", 2, "20240110", "120000"));
  host.Add(Link("NEW", "I", -1, "20240110", "120000"));
  _stocksubinf other = Link("KEEP", "S", -1, "", "");
  other.LOTNUMBER = 7;  // not a lot of the run
  host.Add(other);
  for (bool extract : {false, true}) {
    SCOPED_TRACE(extract);
    Start();
    mrp->m_bBatchExtract = extract;
    for (int i = 0; i < host.Count<_lot>(); i++) {
      _lot& r = host.Rows<_lot>()[i];
      if (strcmp(r.LOTCODE, "GONE") != 0) mrp->m_mapNewLot[CVelkMrp::LotKey(r.LOTCODE, 1)] = &r;
    }
    mrp->m_mapLotMark.insert("KEEP$RESULT");
    mrp->m_mapLotMark.insert("FIX$JOB");
    mrp->m_mapLotMark.insert("GONE$RESULT");
    mrp->m_lstDummyStock.resize(2);
    mrp->LoadPreviousLinks();
    EXPECT_TRUE(mrp->m_lstDummyStock.empty());
    const std::vector<_stocksubinf>* prev = mrp->FindPreviousLinks("INT");
    if (extract) {
      EXPECT_EQ(prev, nullptr);
      EXPECT_TRUE(mrp->m_mapNewLinks.empty());
      continue;
    }
    ASSERT_NE(prev, nullptr);
    ASSERT_EQ(prev->size(), 2u);
    EXPECT_STREQ((*prev)[0].LOTCODE, "KEEP");
    EXPECT_STREQ((*prev)[1].LOTCODE, "FIX");
    EXPECT_EQ(mrp->m_mapNewLinks["INT"].size(), 2u);

    ASSERT_EQ(mrp->SaveStockSubInfMap(mrp->m_mapNewLinks), 0);
    EXPECT_EQ(host.Count<_stocksubinf>(), 2);
    EXPECT_EQ(host.Slot<_stocksubinf>().nModified, 1);
    // A map larger than the table's room, and the host refuses: the rows stay.
    for (int i = 0; i < 5; i++) mrp->m_mapNewLinks["X" + std::to_string(i)] = {Link("KEEP", "I", -1, "", "")};
    host.m_strRefuseTable = "STOCKSUBINF";
    EXPECT_EQ(mrp->SaveStockSubInfMap(mrp->m_mapNewLinks), -1);
    EXPECT_EQ(host.Count<_stocksubinf>(), 2);
    EXPECT_STREQ(host.Rows<_stocksubinf>()[0].LOTCODE, "KEEP");
    host.m_strRefuseTable.clear();
    mrp->ClearPeggingData();
    EXPECT_TRUE(mrp->m_mapNewLinks.empty() && mrp->m_mapPrevLinks.empty());
  }
}

// After the pegging: of four split jobs the one lowered to nothing goes and the other three
// are numbered 1 to 3 with a third of their bands each; a process left with one job numbers it 0;
// a job of number 1 lowered to nothing stays. Links that named the old codes follow them.
TEST_F(LinkFixture, RebuiltJobsAreNumberedAgain) {
  Start();
  _item fin = {};
  FH_SET(fin.ITEMCODE, "FIN");
  host.Add(fin);
  _item part = {};
  FH_SET(part.ITEMCODE, "PART");
  host.Add(part);
  mrp.reset(new CVelkMrp(host.Master(), host.Plan()));
  auto job = [](const char* process, int order, int no, double qty, double offset, double height, const char* item) {
    _job j = {};
    FH_SET(j.LOTCODE, "L1");
    j.LOTNUMBER = 1;
    FH_SET(j.PROCESSCODE, process);
    j.PROCESSORDER = order;
    j.JOBNUMBER = no;
    j.QTY = qty;
    j.LOTGANTTOFFSET = offset;
    j.LOTGANTTHEIGHT = height;
    FH_SET(j.ITEMCODE, item);
    char code[64];
    snprintf(code, sizeof code, "L1:001:%s:%d:%04d", process, order, no);
    FH_SET(j.JOBCODE, code);
    SetDefaultJobTag(j);
    return j;
  };
  _job top = job("A", 1, 0, 100, 0, 1, "FIN");
  FH_SET(top.CHILDJOBCODE, "L1:001:B:2:0003");
  std::vector<CMrpJob> jobs = {CMrpJob(top)};
  const double offsets[] = {0, 0.4, 0.5, 0.7}, heights[] = {0.4, 0.1, 0.2, 0.3};
  for (int no = 1; no <= 4; no++) {
    _job j = job("B", 2, no, no == 2 ? 0 : 25, offsets[no - 1], heights[no - 1], "INT");
    FH_SET(j.PARENTJOBCODE, "L1:001:A:1:0000");
    CMrpJob w(j);
    _assignresource a = {};
    FH_SET(a.JOBCODE, j.JOBCODE);
    w.m_lstAsr.push_back(a);
    jobs.push_back(w);
  }
  for (int no = 1; no <= 2; no++) {
    _job j = job("C", 3, no, no == 2 ? 0 : 10, 0.5 * (no - 1), 0.5, "PART");
    FH_SET(j.PARENTJOBCODE, "L1:001:B:2:0002");  // the job that goes
    jobs.push_back(CMrpJob(j));
  }
  jobs.push_back(CMrpJob(job("D", 4, 1, 0, 0, 0.5, "PART")));
  jobs.push_back(CMrpJob(job("D", 4, 2, 0, 0.5, 0.5, "PART")));
  mrp->m_mapNewJobs["L1$001"] = jobs;
  ASSERT_EQ(mrp->RebuildPeggedJobs(), 0);

  std::vector<std::string> codes;
  for (const CMrpJob& w : mrp->m_mapNewJobs["L1$001"]) codes.push_back(w.m_job.JOBCODE);
  EXPECT_EQ(codes, (std::vector<std::string>{"L1:001:A:1:0000", "L1:001:B:2:0001", "L1:001:B:2:0002",
                                             "L1:001:B:2:0003", "L1:001:C:3:0000", "L1:001:D:4:0000"}));
  const std::vector<CMrpJob>& out = mrp->m_mapNewJobs["L1$001"];
  for (int k = 1; k <= 3; k++) {
    EXPECT_NEAR(out[k].m_job.LOTGANTTHEIGHT, 0.3, 1e-12);
    EXPECT_NEAR(out[k].m_job.LOTGANTTOFFSET, (k - 1) * 0.3, 1e-12);
    EXPECT_STREQ(out[k].m_lstAsr.at(0).JOBCODE, out[k].m_job.JOBCODE);
  }
  EXPECT_EQ(out[3].m_job.QTY, 25);  // the old fourth job
  EXPECT_EQ(out[5].m_job.QTY, 0);   // number 1 stays even at nothing
  // The consumer's child link names the first job of the renumbered process; the feeding job
  // of the dropped one names the first job left there.
  EXPECT_STREQ(out[0].m_job.CHILDJOBCODE, "L1:001:B:2:0001");
  EXPECT_STREQ(out[4].m_job.PARENTJOBCODE, "L1:001:B:2:0001");
  EXPECT_EQ(out[4].m_job.LOTGANTTHEIGHT, 0.5);
  EXPECT_STREQ(out[1].m_job.CHILDJOBCODE, "L1:001:C:3:0000");
  EXPECT_EQ(out[1].m_job.RESERVE1[13], '0');
}

// A split feeding process of as many jobs as its split consumer, of an item made one to one
// (BATCH "2"), is paired job by job: each feeding job names its own consumer, takes its
// process sequence, and each consumer names its feeding job with the one-to-one mark.
TEST_F(LinkFixture, RebuiltSplitProcessesArePairedOneToOne) {
  Start();
  _item a = {};
  FH_SET(a.ITEMCODE, "TOP");
  host.Add(a);
  _item b = {};
  FH_SET(b.ITEMCODE, "PAIR");
  FH_SET(b.BATCH, "2");
  host.Add(b);
  mrp.reset(new CVelkMrp(host.Master(), host.Plan()));
  auto job = [](const char* process, int order, int no, const char* item, const char* parent) {
    _job j = {};
    FH_SET(j.LOTCODE, "L2");
    j.LOTNUMBER = 1;
    FH_SET(j.PROCESSCODE, process);
    j.PROCESSORDER = order;
    j.JOBNUMBER = no;
    j.QTY = 5;
    j.LOTGANTTHEIGHT = 0.5;
    FH_SET(j.ITEMCODE, item);
    FH_SET(j.PARENTJOBCODE, parent);
    char code[64];
    snprintf(code, sizeof code, "L2:001:%s:%d:%04d", process, order, no);
    FH_SET(j.JOBCODE, code);
    SetDefaultJobTag(j);
    return CMrpJob(j);
  };
  mrp->m_mapNewJobs["L2$001"] = {job("A", 1, 1, "TOP", ""), job("A", 1, 2, "TOP", ""),
                                 job("B", 2, 1, "PAIR", "L2:001:A:1:0001"), job("B", 2, 2, "PAIR", "L2:001:A:1:0001")};
  ASSERT_EQ(mrp->RebuildPeggedJobs(), 0);
  const std::vector<CMrpJob>& out = mrp->m_mapNewJobs["L2$001"];
  ASSERT_EQ(out.size(), 4u);
  for (int k = 0; k < 2; k++) {
    const _job& consumer = out[k].m_job;
    const _job& feeder = out[2 + k].m_job;
    EXPECT_STREQ(feeder.PARENTJOBCODE, consumer.JOBCODE);
    EXPECT_STREQ(consumer.CHILDJOBCODE, feeder.JOBCODE);
    EXPECT_EQ(feeder.RESERVE1[13], '2');
    EXPECT_EQ(consumer.RESERVE1[13], '1');
    EXPECT_EQ(std::string(feeder.RESERVE1 + 10, 3), std::string(consumer.RESERVE1 + 10, 3));
  }
}
