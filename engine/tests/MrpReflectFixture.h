// MrpReflectFixture.h - a previous plan on the fake host for the tests of what a run carries
// over: lots, jobs with their tags, assigned resources, results and capabilities, and the
// JOB, ASSIGNRESOURCE and RESULT rows read back by code.
#pragma once

#include "MrpFixture.h"
#include <memory>

namespace reflect {

// JobCode("L1", 1, "P20", 2, 0) gives "L1:001:P20:2:0000". The tests use this text both to link
// rows and to find them again; a code longer than 95 characters would be cut off.
inline std::string JobCode(const char* lot, int lotNo, const char* process, int order, int jobNo) {
  char buf[96];
  snprintf(buf, sizeof buf, "%s:%03d:%s:%d:%04d", lot, lotNo, process, order, jobNo);
  return buf;
}

// The pointers are only borrowed, so strings behind them, such as a parent's c_str(), must live
// until AddJobRow returns.
struct JobFields {
  const char* lot;
  const char* process;
  int order;
  int jobNo;
  const char* fixed;
  double qty;
  const char* parent;  // job code of the consumer, "" for none
  char kind;           // job kind marker of the tag ('\0': no tag)
  const char* item;
};

// The lot number is fixed at 1, in the code as in the field, to match AddLotRow. Missing item and
// parent pointers become "FIN" and "".
inline void AddJobRow(CFakeHost& h, const JobFields& s, __time64_t start = 0, __time64_t end = 0, int productTime = 0,
                      const char* overlap = "ES") {
  _job j = {};
  FH_SET(j.JOBCODE, JobCode(s.lot, 1, s.process, s.order, s.jobNo).c_str());
  FH_SET(j.LOTCODE, s.lot);
  j.LOTNUMBER = 1;
  FH_SET(j.PROCESSCODE, s.process);
  j.PROCESSORDER = s.order;
  j.JOBNUMBER = s.jobNo;
  FH_SET(j.ITEMCODE, s.item ? s.item : "FIN");
  FH_SET(j.PARENTJOBCODE, s.parent ? s.parent : "");
  FH_SET(j.FIXEDFLAG, s.fixed);
  FH_SET(j.OVERLAPMETHOD, overlap);
  j.QTY = s.qty;
  // The intervals before and after the job have no length but carry real times, and a job with a
  // start also gets nonzero interval times, so a test can tell whether a run has cleared them.
  j.JOBSTART = j.INTSTART = j.INTEND = start;
  j.JOBEND = j.INTBSTART = j.INTBEND = end;
  j.INTTIME = j.INTBTIME = start != 0 ? 60 : 0;
  j.PRODUCTTIME = productTime;
  j.LOTGANTTHEIGHT = 1.0;  // laid out already
  if (s.kind != '\0') {
    char tag[17];
    // Order 2 with kind '2' gives a star, eight blanks, "M0022" and two blanks: 16 characters with
    // the kind at index 13. An order above 999 would push the kind out of its place.
    snprintf(tag, sizeof tag, "*        M%03d%c  ", s.order, s.kind);
    FH_SET(j.RESERVE1, tag);
  }
  h.Add(j);
}

// Rows keep the order of the calls, which matters where a test puts a sub-resource before the
// machine.
inline void AddAsrRow(CFakeHost& h, const std::string& job, const char* res, const char* type = "M",
                      const char* reserve = "+001", double qty = 1) {
  _assignresource a = {};
  FH_SET(a.JOBCODE, job.c_str());
  FH_SET(a.RESCODE, res);
  FH_SET(a.RESTYPE, type);
  FH_SET(a.RESERVE1, reserve);
  a.RESQTY = qty;
  h.Add(a);
}

// The job need not exist, so the function also serves to fill the table. Pass update where a test
// compares RESULTUPDATE, as it is 0 otherwise.
inline void AddResultRow(CFakeHost& h, const std::string& job, const char* res, const char* status, __time64_t start,
                         __time64_t end, double qty = 0, __time64_t update = 0) {
  _result r = {};
  FH_SET(r.JOBCODE, job.c_str());
  FH_SET(r.RESOURCECODE, res);
  FH_SET(r.STATUS, status);
  r.RESULTSTART = start;
  r.RESULTEND = end;
  r.RESULTQTY = qty;
  r.RESULTUPDATE = update;
  h.Add(r);
}

// Add lots before Build(), which enters only the rows it finds.
inline void AddLotRow(CFakeHost& h, const char* code, const char* type = "F", const char* enabled = "Y",
                      double qty = 0) {
  _lot l = {};
  FH_SET(l.LOTCODE, code);
  l.LOTNUMBER = 1;
  FH_SET(l.LOTTYPE, type);
  FH_SET(l.ENABLEDLOT, enabled);
  l.QTY = qty;
  h.Add(l);
}

inline void AddItemRow(CFakeHost& h, const char* code, const char* type = "P", const char* batch = "",
                       double batchQty = 0, double roundQty = 0) {
  _item it = {};
  FH_SET(it.ITEMCODE, code);
  FH_SET(it.ITEMTYPE, type);
  FH_SET(it.BATCH, batch);
  it.BATCHQTY = batchQty;
  it.ROUNDQTY = roundQty;
  h.Add(it);
}

inline void AddAbilityRow(CFakeHost& h, const char* item, const char* res, double request = 1, int combi = 1,
                          const char* reserve4 = "") {
  _ability a = {};
  FH_SET(a.ITEMCODE, item);
  FH_SET(a.RESCODE, res);
  a.REQUESTQTY = request;
  a.RESCOMBI = combi;
  FH_SET(a.RESERVE4, reserve4);
  h.Add(a);
}

// The final item is fixed, so every row belongs to the structure of "FIN".
inline void AddCompRow(CFakeHost& h, const char* out, const char* in, const char* process, int order,
                       double required = 1) {
  _composition c = {};
  FH_SET(c.FINALITEMCODE, "FIN");
  FH_SET(c.OUTITEMCODE, out);
  FH_SET(c.INITEMCODE, in);
  FH_SET(c.PROCESSCODE, process);
  c.PROCESSORDER = order;
  c.REQUIREDVALUE = required;
  h.Add(c);
}

// A test adds its rows first and then calls Reflect(), or Build() to call single methods by hand;
// mrp is empty until then and stays readable afterwards.
struct ReflectFixture : MrpHostFixture {
  std::unique_ptr<CVelkMrp> mrp;
  void SetUp() override {
    SetMrpParams(host, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/01/21 23:00:00");
    AddResource(host, "R1");
    AddResource(host, "R2");
    AddResource(host, "S1", "", "S");
    AddItemRow(host, "FIN");
    AddItemRow(host, "SUB");
  }
  // The MRP object over the tables as they stand, its lot rows of the run entered as the
  // lot stage would have.
  CVelkMrp& Build() {
    // Replaces the object of an earlier call, so references and pointers into that one must not be
    // used any more.
    mrp.reset(new CVelkMrp(host.Master(), host.Plan()));
    _lot* p = host.Rows<_lot>();
    // The map holds pointers to the host's own LOT rows, not copies.
    for (int i = 0; i < host.Count<_lot>(); i++)
      mrp->m_mapNewLot[CVelkMrp::LotKey(p[i].LOTCODE, p[i].LOTNUMBER)] = &p[i];
    return *mrp;
  }
  int Reflect() {
    Build();
    return mrp->ReflectFixedAndResults();
  }
  // Works for any table with a JOBCODE column. The pointers lead into the host's table, so fetch
  // them again after adding rows.
  template <class T>
  std::vector<const T*> RowsOf(const std::string& job) {
    std::vector<const T*> out;
    T* p = host.Rows<T>();
    for (int i = 0; i < host.Count<T>(); i++)
      if (job == p[i].JOBCODE) out.push_back(&p[i]);
    return out;
  }
  // NULL means no such row or more than one, so a check for NULL also catches duplicated jobs.
  const _job* JobRow(const std::string& code) {
    auto v = RowsOf<_job>(code);
    return v.size() == 1 ? v[0] : NULL;
  }
  std::vector<std::string> JobCodes() {
    std::vector<std::string> out;
    for (int i = 0; i < host.Count<_job>(); i++) out.push_back(host.Rows<_job>()[i].JOBCODE);
    return out;
  }
  // The arguments are not checked against the message's format; number and types must match it.
  std::string Formatted(UINT id, ...) {
    va_list args;
    va_start(args, id);
    CString s;
    s.FormatV(Msg(id).c_str(), args);
    va_end(args);
    return (LPCSTR)s;
  }
  bool Logged(const std::string& text) { return LogText().find(text) != std::string::npos; }
};

}  // namespace reflect
