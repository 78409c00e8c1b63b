// The small master and plan sets the forms tests share (see QvMiniSets.h).
#include "QvMiniSets.h"

namespace mastertest {

using storetest::SetText;

namespace {

// Builds the linked sample rows of the forms tests as plain values in memory, without opening a
// table. Small helpers fill one row each; a field they don't set stays zero or as the shared
// fixture builder left it. MiniMaster collects the master rows, and MiniPlan starts from that
// result and adds jobs and the rows pointing to them. Rows refer to each other by code text alone,
// so a code changed in one table must change wherever it is used.
_resource Res(const char* code, const char* type, const char* group, const char* name) {
  _resource r = Resource(code);
  SetText(r.RESTYPE, type);
  SetText(r.RESGROUPCODE, group);
  SetText(r.RESNAME, name);
  return r;
}

_namegroup Group(const char* code, const char* name) {
  _namegroup g = {};
  SetText(g.NAMEGROUPCODE, code);
  SetText(g.NAME1, name);
  return g;
}

_composition Comp(const char* in, const char* out, const char* final) {
  _composition r = {};
  SetText(r.INITEMCODE, in);
  SetText(r.OUTITEMCODE, out);
  SetText(r.FINALITEMCODE, final);
  SetText(r.EDITIONCODE, "E1");
  SetText(r.PROCESSCODE, "P10");
  return r;
}

_process Proc(const char* code, const char* name) {
  _process p = {};
  SetText(p.PROCESSCODE, code);
  SetText(p.PROCESSNAME, name);
  return p;
}

_shifts Shift(const char* code, const char* from, const char* to) {
  _shifts s = {};
  SetText(s.SHIFTCODE, code);
  SetText(s.SHIFTSTARTTIME, from);
  SetText(s.SHIFTENDTIME, to);
  return s;
}

_basecalendar Calendar(const char* res, const char* shift, const char* from, const char* to) {
  _basecalendar c = {};
  SetText(c.RESCODE, res);
  SetText(c.SHIFTCODE, shift);
  SetText(c.STARTDAYOFWEEK, from);
  SetText(c.ENDDAYOFWEEK, to);
  c.QTY = 1;
  return c;
}

_ability Ability(const char* item, const char* res) {
  _ability a = {};
  SetText(a.ITEMCODE, item);
  SetText(a.RESCODE, res);
  a.RESCOMBI = 1;
  a.CAPACITY = 1.0;
  return a;
}

_order Order(const char* lot, const char* item, const char* customer) {
  // The qualified name is needed: inside this namespace the three-argument Order hides the
  // fixture's two-argument one.
  _order o = storetest::Order(lot, item);
  SetText(o.CUSTOMERCODE, customer);
  o.QTY = 10;
  SetText(o.LOTTYPE, "F");
  return o;
}

// Quantity 10 and lot type "F" repeat what Order sets, so a lot and the order of the same code
// agree.
_lot Lot(const char* code) {
  _lot l = {};
  SetText(l.LOTCODE, code);
  l.LOTNUMBER = 1;
  l.QTY = 10;
  SetText(l.LOTTYPE, "F");
  return l;
}

_dandoriName SetupName(const char* code, const char* name) {
  _dandoriName n = {};
  SetText(n.DANDORICODE, code);
  SetText(n.DANDORINAME, name);
  return n;
}

}  // namespace

std::vector<_item> MiniItems() {
  struct {
    const char* code;
    const char* group;
    const char* name;
    const char* type;
    int priority;
    unsigned color;
  } const rows[] = {
      {"M001", "G1", "鋼材", "M", 100, 0x00FF00}, {"M002", "G1", "樹脂", "M", 90, 0xFFFFFF},
      {"I001", "G2", "部品A", "I", 50, 0x808080}, {"I002", "G2", "部品B", "I", -1, 0x7F7F7F},
      {"P001", "G2", "製品X", "P", 10, 0x0000FF}, {"P002", "G2", "製品Y", "P", 20, 0xFF0000},
      {"X001", "G1", "未分類", "", 0, 0},
  };
  std::vector<_item> items;
  for (const auto& r : rows) {
    _item it = Item(r.code, r.type);
    SetText(it.ITEMGROUPCODE, r.group);
    SetText(it.ITEMNAME, r.name);
    it.ITEMPRIORITY = r.priority;
    it.COLOR = static_cast<int>(r.color);
    // One third has no finite decimal or binary form, so text made from this cost depends on how
    // it is rounded.
    it.COST = 1.0 / 3.0;
    SetText(it.STOCKFLAG, "Y");
    items.push_back(it);
  }
  return items;
}

MasterRecords MiniMaster() {
  MasterRecords r;
  r.items = MiniItems();
  r.nameGroups = {Group("G1", "素材"), Group("G2", "加工品"), Group("RG1", "機械"), Group("RG2", "外段取")};
  r.resources = {Res("R1", "M", "RG1", "旋盤"), Res("R2", "M", "RG1", "フライス"), Res("R3", "M", "RG2", "検査台"),
                 Res("S1", "S", "RG2", "治具")};
  // The rows chain through their item codes: the first takes in I001, which the second puts out,
  // and both carry P001 as the final item.
  r.compositions = {Comp("I001", "P001", "P001"), Comp("M001", "I001", "P001")};
  r.processes = {Proc("P10", "切断"), Proc("P20", "組立"), Proc("P30", "検査")};
  // Shift N ends at an earlier clock time than it starts, which gives the tests a shift that runs
  // past midnight.
  r.shifts = {Shift("D", "08:00", "17:00"), Shift("N", "20:00", "05:00")};
  r.baseCalendars = {Calendar("R1", "D", "1", "5"), Calendar("R2", "N", "1", "6")};
  _optioncalendar oc = {};
  SetText(oc.RESCODE, "R1");
  SetText(oc.SHIFTCODE, "D");
  r.optionCalendars = {oc};
  r.abilities = {Ability("P001", "R1"), Ability("I001", "R1")};
  r.orders = {Order("L1", "P001", "C1"), Order("L2", "P002", ""), Order("L10", "X001", "")};
  r.lots = {Lot("L1"), Lot("L2"), Lot("L10")};
  _customer c = {};
  SetText(c.CUSTOMERCODE, "C1");
  SetText(c.CUSTOMERNAME, "東工業");
  SetText(c.DELIVERCODE, "D1");
  r.customers = {c};
  _supply d = {};
  SetText(d.DELIVERCODE, "D1");
  SetText(d.DELIVERNAME, "東工業 本社");
  r.supplies = {d};
  r.setupNames = {SetupName("A1", "洗浄"), SetupName("A2", "型替")};
  // The ":" here is also the separator written into MiniPlan's job codes, so the two must change
  // together.
  r.scheduleParams = {ScheduleParam("KP_JOBSEPSTR", ":", "S"), ScheduleParam("COMBOLISTUPPERLMT", "50")};
  return r;
}

// The job code is stored as given and not checked against the other arguments, so the caller keeps
// them in step: "L1:001:P10:2:0003" goes with lot L1, process P10, order 2 and number 3, and its
// 001 with the lot number 1 set here.
_job MiniJob(const char* code, const char* lot, const char* item, const char* process, int order, int number) {
  _job j = storetest::Job(code, lot, item);
  SetText(j.PROCESSCODE, process);
  // Seconds since 1970: 22:13:20 UTC on 14 November 2023, which is 07:13:20 the next day at UTC+9.
  j.JOBSTART = 1700000000;
  j.JOBEND = j.JOBSTART + 3600;
  j.QTY = 1;
  SetText(j.FIXEDFLAG, "U");
  SetText(j.ASSIGNFLAG, "Y");
  j.LOTNUMBER = 1;
  j.PROCESSORDER = order;
  j.JOBNUMBER = number;
  return j;
}

MasterRecords MiniPlan() {
  MasterRecords r = MiniMaster();
  const char* const kFirst = "L1:001:P10:2:0003";
  const char* const kTen = "L10:001:P10:2:0003";
  _job a = MiniJob(kFirst, "L1", "P001", "P10", 2, 3);
  _job b = MiniJob("L1:001:P20:3:0004", "L1", "P001", "P20", 3, 4);
  // The link is stored on both sides, P10 naming P20 as parent and P20 naming P10 as child. Both
  // are set before the jobs are copied into the list below.
  SetText(a.PARENTJOBCODE, "L1:001:P20:3:0004");
  SetText(b.CHILDJOBCODE, kFirst);
  r.jobs = {a, b, MiniJob(kTen, "L10", "X001", "P10", 2, 3)};
  r.assignRows = {storetest::Asr(kFirst, "R1"), storetest::Asr(kFirst, "S1"), storetest::Asr(kTen, "R2")};
  _result res = {};
  SetText(res.JOBCODE, kFirst);
  SetText(res.RESOURCECODE, "R1");
  SetText(res.STATUS, "C");
  r.results = {res};
  for (const char* job : {kFirst, kTen}) {
    // Comparing pointers is enough, as the loop runs over the very pointers kFirst and kTen.
    const bool bTen = job == kTen;
    _resourceplan rp = {};
    SetText(rp.JOBCODE, job);
    SetText(rp.RESCODE, "R1");
    r.resourcePlans.push_back(rp);
    _itemplan ip = {};
    SetText(ip.JOBCODE, job);
    SetText(ip.ITEMCODE, bTen ? "X001" : "P001");
    r.itemPlans.push_back(ip);
    _stocksubinf s = {};
    SetText(s.LOTCODE, bTen ? "L10" : "L1");
    SetText(s.ITEMCODE, bTen ? "X001" : "P001");
    s.LOTNUMBER = 1;
    r.stockAllocations.push_back(s);
  }
  return r;
}

}  // namespace mastertest
