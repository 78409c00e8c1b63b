// MrpPlantFixture.h - a small plant for data-creation runs from orders to jobs: a three-level
// structure with a material, two machines of one group and a sub-resource, a day shift and a
// night shift that crosses midnight, a Monday-to-Friday calendar with one day overridden, three
// orders (one split into lots, two of batch-produced items) and a storehouse receipt and issue.
//
//   FIN (defect rate 10 %, 100 per lot)  P10 on R1 (+ S1 as a sub-resource capability)
//    +- SUB x1                           P20 on the group G1 (R1, R2)
//    |   +- PART x1                      P30 on R2
//    |       +- BUY (bought)
//    +- MAT x2 (material)
//   BA0 (BATCH "0", 40)  P40 on R1, from BUY
//   BA1 (BATCH "1", 40)  P50 on R1, from BUY
//
//   ORD1 250 FIN -> lots 1, 2, 3 of 100, 100, 50; ORD2 100 BA0; ORD3 100 BA1.
#pragma once

#include <math.h>
#include <regex>
#include "MrpFixture.h"
#include "VelkLog.h"

namespace plant {

struct ItemRow {
  const char* code;
  const char* type;
  const char* batch;
  double batchQty;
  double defectRate;
  double unitCount;  // order quantity per lot (0: one lot)
};

inline void AddItemRow(CFakeHost& h, const ItemRow& s) {
  _item it = {};
  FH_SET(it.ITEMCODE, s.code);
  FH_SET(it.ITEMTYPE, s.type);
  FH_SET(it.BATCH, s.batch);
  it.BATCHQTY = s.batchQty;
  it.DEFECTIVEPRODUCTRATE = s.defectRate;
  it.UNITITEMCOUNT = s.unitCount;
  h.Add(it);
}

inline void AddComp(CFakeHost& h, const char* final, const char* out, const char* in, const char* process, int order,
                    double required = 1) {
  _composition c = {};
  FH_SET(c.FINALITEMCODE, final);
  FH_SET(c.OUTITEMCODE, out);
  FH_SET(c.INITEMCODE, in);
  FH_SET(c.PROCESSCODE, process);
  FH_SET(c.EDITIONCODE, "*");
  c.PROCESSORDER = order;
  c.REQUIREDVALUE = required;
  h.Add(c);
}

inline void AddAbility(CFakeHost& h, const char* item, const char* res, int combi = 0) {
  _ability a = {};
  FH_SET(a.ITEMCODE, item);
  FH_SET(a.RESCODE, res);
  a.REQUESTQTY = 1;
  a.RESCOMBI = combi;
  h.Add(a);
}

inline _storehouse* AddStore(CFakeHost& h, const char* item, const char* type, __time64_t t, double qty) {
  _storehouse s = {};
  FH_SET(s.ITEMCODE, item);
  FH_SET(s.TYPE, type);
  s.RESULTDATETIME = t;
  s.SCHEDULEDATETIME = t;
  s.QTY = qty;
  return h.Add(s);
}

// The planning period: two weeks from Monday 2024/01/08.
inline void AddPlantParams(CFakeHost& h) {
  SetMrpParams(h, "2024/01/08 00:00:00", "2024/01/08 00:00:00", "2024/01/21 23:00:00");
}

inline void AddPlantCalendar(CFakeHost& h) {
  AddShift(h, "D", "08:00", "17:00");
  AddShift(h, "N", "22:00", "06:00");  // ends the next morning
  AddResource(h, "R1", "G1");
  AddResource(h, "R2", "G1");
  AddResource(h, "S1", "", "S");
  AddBaseCal(h, "R1", "D", "月", "金");
  AddBaseCal(h, "R2", "N", "月", "金");
  AddBaseCal(h, "S1", "D", "月", "金");
  // Wednesday afternoon of the first week R1 stands still.
  AddOptCal(h, "R1", LocalTime(2024, 1, 10, 13), LocalTime(2024, 1, 10, 17), "", 0);
}

inline void AddPlantStructure(CFakeHost& h) {
  const ItemRow items[] = {
      {"FIN", "P", "", 0, 10, 100}, {"SUB", "P", "", 0, 0, 0},   {"PART", "P", "", 0, 0, 0},
      {"MAT", "M", "", 0, 0, 0},    {"BUY", "P", "", 0, 0, 0},   {"BA0", "P", "0", 40, 0, 0},
      {"BA1", "P", "1", 40, 0, 0},
  };
  for (const ItemRow& i : items) AddItemRow(h, i);
  AddComp(h, "FIN", "FIN", "SUB", "P10", 1);
  AddComp(h, "FIN", "FIN", "MAT", "P10", 1, 2);
  AddComp(h, "FIN", "SUB", "PART", "P20", 2);
  AddComp(h, "FIN", "PART", "BUY", "P30", 3);
  AddComp(h, "BA0", "BA0", "BUY", "P40", 1);
  AddComp(h, "BA1", "BA1", "BUY", "P50", 1);
  AddAbility(h, "FIN", "S1", 1);
  AddAbility(h, "FIN", "R1");
  AddAbility(h, "SUB", "G1");
  AddAbility(h, "PART", "R2");
  AddAbility(h, "BA0", "R1");
  AddAbility(h, "BA1", "R1");
}

inline void AddPlantOrders(CFakeHost& h) {
  AddOrder(h, "ORD1", "FIN", 250, LocalTime(2024, 1, 19, 17));
  AddOrder(h, "ORD2", "BA0", 100, LocalTime(2024, 1, 18, 17));
  AddOrder(h, "ORD3", "BA1", 100, LocalTime(2024, 1, 17, 17));
  AddStore(h, "MAT", "I", LocalTime(2024, 1, 9, 10), 500);
  AddStore(h, "MAT", "O", LocalTime(2024, 1, 11, 10), 200);
}

// The whole plant on a host.
inline void BuildPlant(CFakeHost& h) {
  AddPlantParams(h);
  AddPlantCalendar(h);
  AddPlantStructure(h);
  AddPlantOrders(h);
}

// One JOB row as the tests compare it.
struct JobLine {
  std::string code, parent, child;
  double qty;
  bool operator==(const JobLine& o) const {
    return code == o.code && parent == o.parent && child == o.child && fabs(qty - o.qty) < 1e-6;
  }
};
inline std::ostream& operator<<(std::ostream& os, const JobLine& j) {
  return os << "{" << j.code << " p=" << j.parent << " c=" << j.child << " " << j.qty << "}";
}
inline std::vector<JobLine> JobLines(CFakeHost& h) {
  std::vector<JobLine> out;
  const _job* p = h.Rows<_job>();
  for (int i = 0; i < h.Count<_job>(); i++) out.push_back({p[i].JOBCODE, p[i].PARENTJOBCODE, p[i].CHILDJOBCODE, p[i].QTY});
  return out;
}

// The jobs a data-creation run makes of the plant, in the order of the JOB table: each lot's
// jobs from its last process (forward lots), split jobs by number.
inline std::vector<JobLine> PlantJobs() {
  const double q1 = 100 * 1.1, q3 = 50 * 1.1;
  return {
      {"ORD1:001:P30:3:0000", "ORD1:001:P20:2:0000", "", q1},
      {"ORD1:001:P20:2:0000", "ORD1:001:P10:1:0000", "ORD1:001:P30:3:0000", q1},
      {"ORD1:001:P10:1:0000", "", "ORD1:001:P20:2:0000", q1},
      {"ORD1:002:P30:3:0000", "ORD1:002:P20:2:0000", "", q1},
      {"ORD1:002:P20:2:0000", "ORD1:002:P10:1:0000", "ORD1:002:P30:3:0000", q1},
      {"ORD1:002:P10:1:0000", "", "ORD1:002:P20:2:0000", q1},
      {"ORD1:003:P30:3:0000", "ORD1:003:P20:2:0000", "", q3},
      {"ORD1:003:P20:2:0000", "ORD1:003:P10:1:0000", "ORD1:003:P30:3:0000", q3},
      {"ORD1:003:P10:1:0000", "", "ORD1:003:P20:2:0000", q3},
      {"ORD2:000:P40:1:0001", "", "", 40},
      {"ORD2:000:P40:1:0002", "", "", 40},
      {"ORD2:000:P40:1:0003", "", "", 20},
      {"ORD3:000:P50:1:0001", "", "", 40},
      {"ORD3:000:P50:1:0002", "", "", 40},
      {"ORD3:000:P50:1:0003", "", "", 40},
  };
}

// The last line of a log text, without its line end.
inline std::string LastLogLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  size_t n = t.rfind('\n');
  return n == std::string::npos ? t : t.substr(n + 1);
}

// "YYYY/MM/DD hh:mm:ss : " + head + a number with three decimals + tail.
inline bool IsTimedLogLine(const std::string& line, const std::string& head, const std::string& tail) {
  std::regex stamp("\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2} : ");
  if (line.size() < 22 || !std::regex_match(line.substr(0, 22), stamp)) return false;
  std::string rest = line.substr(22);
  if (rest.compare(0, head.size(), head) != 0) return false;
  rest = rest.substr(head.size());
  size_t n = rest.find_first_not_of("0123456789.");
  if (n == std::string::npos || n < 5 || rest[n - 4] != '.') return false;
  return rest.substr(n) == tail;
}

// A data-creation run through Velk7.dll, as the main program makes it, on the headers of a
// session whose data-source name is this process's own; the engine log of the run is read
// back and its folder removed. Returns the export's result.
inline int RunJobDataCreate(_velkmheader* pMaster, _velkdheader* pPlan, std::string& strLog) {
  std::string dsn = pMaster->pSession->szDataSource;
  std::string folder = std::string((LPCSTR)VelkGetInstallFolder()) + dsn + "\\";
  RemoveTree(folder);
  HMODULE h = LoadLibraryA("Velk7.dll");
  if (h == NULL) return -100;
  typedef int(__stdcall * Plain)(_velkmheader*, _velkdheader*);
  Plain create = reinterpret_cast<Plain>(GetProcAddress(h, "VelkJobDataCreate"));
  int r = create != NULL ? create(pMaster, pPlan) : -101;
  FreeLibrary(h);
  std::string logFolder = folder;
  if (pMaster->pSession->szSubFolder[0]) logFolder += std::string(pMaster->pSession->szSubFolder) + "\\";
  logFolder += std::string(pMaster->pSession->szOwner) + "\\" + pMaster->pSession->szDataLang + "\\";
  strLog.clear();
  WIN32_FIND_DATAA fd;
  HANDLE f = FindFirstFileA((logFolder + "*.log").c_str(), &fd);
  if (f != INVALID_HANDLE_VALUE) {
    do strLog += ReadWholeFile(logFolder + fd.cFileName);
    while (FindNextFileA(f, &fd));
    FindClose(f);
  }
  RemoveTree(folder);
  return r;
}

}  // namespace plant
