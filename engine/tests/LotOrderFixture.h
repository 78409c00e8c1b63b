// LotOrderFixture.h - a plan of three lots for the lot-ordering tests. Plan start T0 is
// 2024/04/01 00:00 local time; h = hours after T0.
//
//   LOT (table order)  LC:003 (backward)      LA:001              LB:002
//   QTY / SST / EST    20 / 48h / 480h        30 / 24h / 240h     10 / 72h / 120h
//   ORDER item, prio   IC 1, customer CX(none) IA 2, CB (9)       IB 3, CA (5)
//   SPECCODE1/2        S1 / -                 - / -  (IA: S2)     - / X  (IB: S3)
//   NUMSPEC1           7                      -1 (IA: 4)          -1 (IB: 9)
//   jobs (table order) F_C  P10 PO1 IC, fixed 7, 94h-96h, candidates R2 15', R3 25'
//                      P_C  P20 PO2 PC, flag 1, result E, no candidates
//                      F_A  P10 PO1 IA, assigned 144h-144h10', R1 10', R2 30'
//                      P_A  P20 PO2 PA, fixed 4, 25h-48h, result E (48h), R1 20'
//                      F_B  P10 PO1 IB, fixed 4, "SS" wait 10', result C 5 of 10 from 73h,
//                           assigned to R1 (combination 0), R1 5'
//                      P_B  P20 PO2 PB, assigned 74h-75h, R1 60', R2 40', R3 50'
//   P10 is the bottleneck process; rescheduling targets: LC F_C, LA P_A, LB F_B.
#pragma once

#include "AfxDateText.h"
#include <gtest/gtest.h>
#include <math.h>
#include <memory>
#include <string>
#include "FakeHost.h"
#include "VelkLotIndex.h"
#include "VelkPlan.h"

// Sets up the rows of a small plan in a fake host before a test runs, and gives the tests helpers
// that sort its lots and return the result as one line of text. SetUp fills the tables, attaches
// the host's master and plan headers to the plan and builds the index. The ordering helpers then
// write key parameters, call NewIndex again, fill m_entries and pass it to Format, which prints
// lot codes with their level-1 keys. Tests may change rows or parameters between two orderings,
// because the helpers index afresh. Row order matters: ties are expected in table order, and some
// tests address rows by position.
struct LotOrderFixture : ::testing::Test {
  CTempFolder root;
  // Members are initialised in declaration order, so root must stay above this one, which reads
  // its path. On destruction the order reverses: the plan goes before the host whose headers it
  // was given.
  CAppPathsScope appPaths{root.Path()};
  CFakeHost host;
  CVelkPlan plan;
  __time64_t T0 = 0;
  // Entries of the latest ordering, left here so that a test can inspect them after comparing the
  // text. The next ordering replaces the array, and pointers into the old one then dangle.
  std::unique_ptr<CLotIndex[]> m_entries;
  // Seconds in an hour and in a day, as long long so that sums with T0 stay 64-bit.
  static constexpr long long H = 3600, D = 86400;

  __time64_t Local(int y, int mo, int d, int h = 0, int mi = 0) { return AfxLocalTime64(y, mo, d, h, mi); }

  void SetUp() override {
    // The same moment as the KP_STARTABSDTM text below. KeyText counts hours from T0, so the two
    // must change together.
    T0 = Local(2024, 4, 1);
    host.SetParam("KP_STARTSEL", "2");
    host.SetParam("KP_STARTABSDTM", "2024/04/01 00:00:00");
    // The number that stands for "no value" in NUMSPEC fields. The orders of LA and LB carry it,
    // so kind 22 shows their items' 4 and 9 instead.
    host.SetParam("KP_NUMSPECINVVALUE", "-1");
    for (int j = 1; j <= 5; j++) {
      host.SetParam(("KP_PRISCDLOTSEL" + std::to_string(j)).c_str(), "0");
      host.SetParam(("KP_PRISCDLOTSELORDER" + std::to_string(j)).c_str(), "0");
    }
    AddItem("IA", 20, "S2", 4);
    AddItem("IB", 10, "S3", 9);
    // IC must stay the third item row, since a test fetches it by index 2. The order rows below
    // are likewise addressed by position as LA, LB, LC.
    AddItem("IC", 30, "", 0);
    AddItem("PA", 25, "S0", -1);
    AddItem("PB", 0, "", 0);
    AddItem("PC", 0, "", 0);
    AddOrder("LA", "IA", 2, "CB", "", "", -1);
    AddOrder("LB", "IB", 3, "CA", "", "X", -1);
    AddOrder("LC", "IC", 1, "CX", "S1", "", 7);
    AddCustomer("CA", 5);
    AddCustomer("CB", 9);
    // Lots are added out of code order on purpose: a tie shows as LC LA LB, which cannot be
    // mistaken for a sort by lot code.
    AddLot("LC", 3, 20, T0 + 2 * D, T0 + 20 * D, "B", "0");
    AddLot("LA", 1, 30, T0 + 1 * D, T0 + 10 * D, "F", "0");
    AddLot("LB", 2, 10, T0 + 3 * D, T0 + 5 * D, "F", "0");
    AddProcess("P10", "Y", "100", "PPA");
    AddProcess("P20", "N", "200", "PPB");
    for (const char* r : {"R1", "R2", "R3"}) AddResource(r, "M");
    AddAbility("IA", "R1", 10);
    AddAbility("IA", "R2", 30);
    AddAbility("PA", "R1", 20);
    AddAbility("IB", "R1", 5);
    AddAbility("PB", "R1", 60);
    // PB has several candidates so that direction matters. For LB, kind 12 ascending expects 2700
    // seconds, which is IB's 5 minutes plus the shortest here, 40; descending expects 3900, which
    // is 5 plus 60.
    AddAbility("PB", "R2", 40);
    AddAbility("PB", "R3", 50);
    AddAbility("IC", "R2", 15);
    AddAbility("IC", "R3", 25);
    _job* j = AddJob("LC", 3, "P10", 1, 1, "IC", "", "LC:003:P20:2:0000", 20, "0", "7");
    j->JOBSTART = T0 + 4 * D - 2 * H;
    j->JOBEND = T0 + 4 * D;
    AddJob("LC", 3, "P20", 2, 2, "PC", "LC:003:P10:1:0000", "", 5, "0", "1");
    j = AddJob("LA", 1, "P10", 1, 1, "IA", "", "LA:001:P20:2:0000", 30, "1", "0");
    j->JOBSTART = T0 + 6 * D;
    // Ten minutes after 144h. Kind 43 in mode B shows this end as +144.167h, while kind 42 shows
    // the start as +144h.
    j->JOBEND = T0 + 6 * D + 600;
    j = AddJob("LA", 1, "P20", 2, 2, "PA", "LA:001:P10:1:0000", "", 60, "0", "4");
    j->JOBSTART = T0 + 1 * D + H;
    j->JOBEND = T0 + 2 * D;
    j = AddJob("LB", 2, "P10", 1, 1, "IB", "", "LB:002:P20:2:0000", 10, "0", "4");
    j->JOBSTART = T0 + 3 * D + H;
    j->PRODUCTTIME = 600;
    FH_SET(j->OVERLAPMETHOD, "SS");
    j->OVERLAPTIME = 10;
    j = AddJob("LB", 2, "P20", 2, 2, "PB", "LB:002:P10:1:0000", "", 10, "1", "0");
    j->JOBSTART = T0 + 3 * D + 2 * H;
    j->JOBEND = T0 + 3 * D + 3 * H;
    // LA's last job has ended with a time, LC's has ended without one, and LB's first job has a
    // start but no end. Kind 12 ascending therefore expects only 600 for LA, the 10 minutes of its
    // first job, with nothing for P20.
    AddResult("LA:001:P20:2:0000", "E", 60, 0, T0 + 2 * D);
    AddResult("LB:002:P10:1:0000", "C", 5, T0 + 3 * D + H, 0);
    AddResult("LC:003:P20:2:0000", "E", 5, 0, 0);
    _assignresource ar = {};
    FH_SET(ar.JOBCODE, "LB:002:P10:1:0000");
    FH_SET(ar.RESCODE, "R1");
    FH_SET(ar.RESTYPE, "M");
    FH_SET(ar.RESERVE1, "+0");
    host.Add(ar);
    AddItemPlan("IA", T0 - D, 50);
    // Kind 8 expects 50 for LA, the row before the plan start, and not this 80. For LB it expects
    // 30, although IB's only row lies after the start.
    AddItemPlan("IA", T0 + D, 80);
    AddItemPlan("IB", T0 + 2 * D, 30);
    AddItemPlan("PA", T0 - 2 * D, 7);
    for (int j2 = 1; j2 <= 5; j2++) {
      SetProcParam("PPA", "PP_PRISCDLOTSEL", j2, "0");
      SetProcParam("PPA", "PP_PRISCDLOTSELORDER", j2, "0");
      SetProcParam("PPA", "PP_PRISCDDTTMRNDUNT", j2, "0");
      SetProcParam("PPA", "PP_PRISCDDTTMRNDVLU", j2, "0");
      if (j2 >= 2) {
        SetProcParam("PPA", "PP_SORTALTERNATE", j2, "0");
        SetProcParam("PPA", "PP_SORTFINALCODEPRIORITY", j2, "0");
      }
    }
    plan.AttachMasterHeader(host.Master());
    plan.AttachPlanHeader(host.Plan());
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a plan that was
    // not indexed.
    ASSERT_EQ(plan.NewIndex(), 0);
    ASSERT_EQ(plan.m_nPlannedLots, 3);
  }

  // ---- rows
  void AddItem(const char* code, int prio, const char* spec1, double num1) {
    // Rows start zeroed, here and in the other Add helpers, so a field that is not set reads as 0
    // or as empty text. Many expected ties rest on that.
    _item r = {};
    FH_SET(r.ITEMCODE, code);
    r.ITEMPRIORITY = prio;
    FH_SET(r.SPECCODE1, spec1);
    r.NUMSPEC1 = num1;
    host.Add(r);
  }
  void AddOrder(const char* lot, const char* item, int prio, const char* cust, const char* spec1, const char* spec2,
                double num1) {
    _order r = {};
    FH_SET(r.LOTCODE, lot);
    FH_SET(r.ITEMCODE, item);
    r.LOTPRIORITY = prio;
    FH_SET(r.CUSTOMERCODE, cust);
    FH_SET(r.SPECCODE1, spec1);
    FH_SET(r.SPECCODE2, spec2);
    r.NUMSPEC1 = num1;
    host.Add(r);
  }
  void AddCustomer(const char* code, int prio) {
    _customer r = {};
    FH_SET(r.CUSTOMERCODE, code);
    r.CUSTOMERPRIORTY = prio;
    host.Add(r);
  }
  _lot* AddLot(const char* code, int no, double qty, __time64_t sst, __time64_t est, const char* type, const char* owner) {
    _lot r = {};
    FH_SET(r.LOTCODE, code);
    r.LOTNUMBER = no;
    r.QTY = qty;
    r.SST = sst;
    r.EST = est;
    FH_SET(r.ENABLEDLOT, "Y");
    FH_SET(r.LOTTYPE, type);
    FH_SET(r.BATCHOWNER, owner);
    return host.Add(r);
  }
  void AddProcess(const char* code, const char* neck, const char* seq, const char* param) {
    _process r = {};
    FH_SET(r.PROCESSCODE, code);
    FH_SET(r.PROCESSNECK, neck);
    FH_SET(r.RESERVE1, seq);
    // The code under which the process's PROCESSPARAM rows are filed: P10 carries PPA, which
    // OrderProcess writes to and passes to SortLots.
    FH_SET(r.RESERVE2, param);
    host.Add(r);
  }
  void AddResource(const char* code, const char* type) {
    _resource r = {};
    FH_SET(r.RESCODE, code);
    FH_SET(r.RESTYPE, type);
    host.Add(r);
  }
  void AddAbility(const char* item, const char* res, double minutes) {
    _ability r = {};
    FH_SET(r.ITEMCODE, item);
    FH_SET(r.RESCODE, res);
    r.CAPACITY = minutes;
    FH_SET(r.UNIT, "M");
    r.REQUESTQTY = 1;
    r.PRODUCTIONFACTOR = 100;
    host.Add(r);
  }
  _job* AddJob(const char* lot, int no, const char* proc, int level, int po, const char* item, const char* parent,
               const char* child, double qty, const char* assigned, const char* fixed, int jobNo = 0) {
    _job r = {};
    char code[64];
    // Lot LC, number 3, process P10, order 1 and job 0 give "LC:003:P10:1:0000". The parent, child
    // and result codes in SetUp are typed out by hand and must match this format exactly.
    snprintf(code, sizeof code, "%s:%03d:%s:%d:%04d", lot, no, proc, po, jobNo);
    FH_SET(r.JOBCODE, code);
    FH_SET(r.LOTCODE, lot);
    r.LOTNUMBER = no;
    FH_SET(r.PROCESSCODE, proc);
    r.PROCESSLEVEL = level;
    r.PROCESSORDER = po;
    r.JOBNUMBER = jobNo;
    FH_SET(r.ITEMCODE, item);
    FH_SET(r.PARENTJOBCODE, parent);
    FH_SET(r.CHILDJOBCODE, child);
    r.QTY = qty;
    FH_SET(r.ASSIGNFLAG, assigned);
    FH_SET(r.FIXEDFLAG, fixed);
    FH_SET(r.RESERVE1, "*        M0000");
    return host.Add(r);
  }
  void AddResult(const char* job, const char* status, double qty, __time64_t start, __time64_t end) {
    _result r = {};
    FH_SET(r.JOBCODE, job);
    FH_SET(r.STATUS, status);
    r.RESULTQTY = qty;
    r.RESULTSTART = start;
    r.RESULTEND = end;
    host.Add(r);
  }
  void AddItemPlan(const char* item, __time64_t t, double total) {
    _itemplan r = {};
    FH_SET(r.ITEMCODE, item);
    r.ITEMDATETIME = t;
    r.TOTALQTY = total;
    host.Add(r);
  }
  // Sets (or adds) the PROCESSPARAM row code/name+index.
  void SetProcParam(const char* code, const char* name, int index, const char* data) {
    std::string key = std::string(name) + (index > 0 ? std::to_string(index) : "");
    _processparam* p = host.Rows<_processparam>();
    for (int i = 0; i < host.Count<_processparam>(); i++)
      if (strcmp(p[i].PROCESSPARAMCODE, code) == 0 && key == p[i].DATANAME) {
        // Clears the whole field first, so that a one-digit value written over a two-digit one
        // leaves no old digit behind.
        memset(p[i].DATA, 0, sizeof p[i].DATA);
        FH_SET(p[i].DATA, data);
        return;
      }
    _processparam r = {};
    FH_SET(r.PROCESSPARAMCODE, code);
    FH_SET(r.DATANAME, key.c_str());
    FH_SET(r.DATA, data);
    host.Add(r);
  }
  void SetGlobalLevel(int j, int kind, int order) {
    // Levels count from 0 here but from 1 in the parameter names: level 2 writes KP_PRISCDLOTSEL3.
    host.SetParam(("KP_PRISCDLOTSEL" + std::to_string(j + 1)).c_str(), std::to_string(kind).c_str());
    host.SetParam(("KP_PRISCDLOTSELORDER" + std::to_string(j + 1)).c_str(), std::to_string(order).c_str());
  }
  void SetBatchOwner(const char* lot, char c) {
    _lot* p = FindLotRow(lot);
    // On failure this leaves only the helper; the calling test goes on. The owner is a single
    // digit, so replacing the first character is enough.
    ASSERT_NE(p, nullptr);
    p->BATCHOWNER[0] = c;
  }
  _lot* FindLotRow(const char* code) {
    _lot* p = host.Rows<_lot>();
    for (int i = 0; i < host.Count<_lot>(); i++)
      if (strcmp(p[i].LOTCODE, code) == 0) return &p[i];
    // Callers must expect nullptr for an unknown code.
    return nullptr;
  }
  // Points at the last row itself, not one past it, and needs at least one job in the table.
  _job* LastJob() { return host.Rows<_job>() + host.Count<_job>() - 1; }
  std::string LogText() { return ReadWholeFile((LPCSTR)plan.m_log.GetPath()); }

  // ---- orderings
  CLotIndex* BuildGlobalEntries() {
    // Checks are EXPECT here because gtest's ASSERT macros can only be used in functions returning
    // void. Indexing comes first, since the array below is sized by the lot count.
    EXPECT_EQ(plan.NewIndex(), 0);
    m_entries.reset(new CLotIndex[plan.m_nPlannedLots]);
    EXPECT_EQ(plan.BuildLotIndex(m_entries.get(), 0), 0);
    return m_entries.get();
  }
  std::string BuildGlobal(bool bTime) { return Format(BuildGlobalEntries(), bTime); }
  std::string OrderGlobal(int kind, int order, bool bTime) {
    // Switches levels 2 to 5 off, so the given kind alone decides; levels set earlier by the test
    // are overwritten.
    for (int j = 0; j < 5; j++) SetGlobalLevel(j, j == 0 ? kind : 0, j == 0 ? order : 0);
    return BuildGlobal(bTime);
  }
  // Rescheduling ordering (every lot takes part) with key mode F or B.
  std::string OrderProcess(int kind, int order, char mode, bool bTime) {
    for (int j = 1; j <= 5; j++) {
      // The temporary string lives until the end of the full statement, so its c_str() stays valid
      // during the call.
      SetProcParam("PPA", "PP_PRISCDLOTSEL", j, j == 1 ? std::to_string(kind).c_str() : "0");
      SetProcParam("PPA", "PP_PRISCDLOTSELORDER", j, j == 1 ? std::to_string(order).c_str() : "0");
    }
    // Clears global keys left by an earlier OrderGlobal, so that they cannot influence this
    // ordering.
    for (int j = 0; j < 5; j++) SetGlobalLevel(j, 0, 0);
    EXPECT_EQ(plan.NewIndex(), 0);
    m_entries.reset(new CLotIndex[plan.m_nPlannedLots]);
    EXPECT_EQ(plan.BuildLotIndex(m_entries.get(), 2), 0);  // marks the bottleneck
    // SortLots is given the character after the mode: 'F' becomes 'G' and 'B' becomes 'C'.
    EXPECT_EQ(plan.SortLots(m_entries.get(), NULL, (char)(mode + 1), "PPA"), 0);
    return Format(m_entries.get(), bTime);
  }

  // "lot=key ..." in index order; the key of level 1 as the ordering compares it.
  std::string Format(CLotIndex* e, bool bTime) {
    std::string s;
    // Goes by the plan's count and not the array size, because BuildLotIndex lowers the count when
    // it leaves a lot out.
    for (int i = 0; i < plan.m_nPlannedLots; i++) {
      if (!s.empty()) s += " ";
      s += std::string(e[i].m_pLot->LOTCODE) + "=" + KeyText(e[i], bTime);
    }
    return s;
  }
  std::string KeyText(const CLotIndex& e, bool bTime) {
    char buf[64];
    // Text keys are read from the row or entry that holds them; the remaining classes fall through
    // to the numeric value below.
    switch (GetLotLevelClass(e, 0)) {
      case VELK_LEVEL_LOTCODE:
        snprintf(buf, sizeof buf, "%s:%03d", e.m_pLot->LOTCODE, e.m_pLot->LOTNUMBER);
        return buf;
      case VELK_LEVEL_TEXT: case VELK_LEVEL_ORDERSPEC: case VELK_LEVEL_JOBSPEC: return e.LevelText(0);
      case VELK_LEVEL_ITEMCODE: return e.m_pOrder->ITEMCODE;
      case VELK_LEVEL_TARGETCODE: return e.GetTargetJobCode();
      case VELK_LEVEL_TARGETITEM: return e.GetTargetJobItem();
      default: break;
    }
    double v = e.m_dValue[0];
    // Extreme values stand in for an invalid number and are printed as words. This must come
    // before the time format. A plain 0 fails the v > 0 test and prints as 0.
    if (v > 1e300) return "max";
    if (v > 0 && v < 1e-300) return "min";
    // Zero means no time and stays "0"; otherwise it would show as a huge negative number of
    // hours.
    if (bTime && v != 0.0) {
      snprintf(buf, sizeof buf, "%+.6gh", (v - (double)T0) / 3600.0);
      return buf;
    }
    // Ten significant digits keep a value such as 1382400 whole, where six would print 1.3824e+06.
    snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
  }
  std::string OrderOf(CLotIndex* e) {
    std::string s;
    // Lot codes without keys, for tests where only the sequence matters.
    for (int i = 0; i < plan.m_nPlannedLots; i++) s += (s.empty() ? "" : " ") + std::string(e[i].m_pLot->LOTCODE);
    return s;
  }
};
