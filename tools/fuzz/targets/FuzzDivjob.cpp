// Target "divjob": JOB rows as the plan hands them to the division. The input is cut into JOB
// rows (at most 16); every row gets one ASSIGNRESOURCE row under its code and an enabled LOT
// row, and the first row's code is divided into two parts and then merged again. Codes and
// texts without their zero, impossible job numbers, link fields of any content and parent and
// child codes that loop must be taken without a crash; a refused division or merge leaves JOB
// and ASSIGNRESOURCE byte for byte as they were, and a done one leaves every job with at least
// one assigned row.
#include "QvFuzz.h"

#include <string.h>

#include <set>
#include <string>

#include "FakeHost.h"
#include "VelkDivjob.h"
#include "VelkEditFrame.h"

namespace {

const size_t kRowBytes = sizeof(_job);
const int kMaxRows = 16;

_job Job(const char* lot, int order, int number, const char* parent, const char* child) {
  _job j = {};
  char code[64];
  snprintf(code, sizeof code, "%s:001:P%d:%d:%04d", lot, order, order, number);
  FhSetText(j.JOBCODE, sizeof j.JOBCODE, code);
  FhSetText(j.LOTCODE, sizeof j.LOTCODE, lot);
  j.LOTNUMBER = 1;
  snprintf(code, sizeof code, "P%d", order);
  FhSetText(j.PROCESSCODE, sizeof j.PROCESSCODE, code);
  j.PROCESSORDER = order;
  j.JOBNUMBER = number;
  FhSetText(j.ITEMCODE, sizeof j.ITEMCODE, "I");
  FhSetText(j.PARENTJOBCODE, sizeof j.PARENTJOBCODE, parent);
  FhSetText(j.CHILDJOBCODE, sizeof j.CHILDJOBCODE, child);
  FhSetText(j.FIXEDFLAG, sizeof j.FIXEDFLAG, "U");
  j.QTY = 10;
  j.LOTGANTTHEIGHT = 1;
  return j;
}

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  const _job rows[] = {Job("L", 1, 0, "L:001:P2:2:0000", ""), Job("L", 2, 0, "", "L:001:P1:1:0000")};
  const unsigned char* p = reinterpret_cast<const unsigned char*>(rows);
  seeds.push_back(QvFuzzBytes(p, p + kRowBytes));
  seeds.push_back(QvFuzzBytes(p, p + 2 * kRowBytes));
  const _job parts[] = {Job("L", 1, 1, "", ""), Job("L", 1, 2, "", ""), Job("L", 1, 3, "", "")};
  p = reinterpret_cast<const unsigned char*>(parts);
  seeds.push_back(QvFuzzBytes(p, p + 3 * kRowBytes));
}

template <class T> std::string Bytes(CFakeHost& host) {
  return std::string(reinterpret_cast<const char*>(host.Rows<T>()), sizeof(T) * (size_t)host.Count<T>());
}

bool Sound(CFakeHost& host, std::string& why) {
  std::set<std::string> withRows;
  for (int i = 0; i < host.Count<_assignresource>(); i++) {
    const _assignresource& a = host.Rows<_assignresource>()[i];
    withRows.insert(std::string(a.JOBCODE, strnlen(a.JOBCODE, sizeof a.JOBCODE)));
  }
  for (int i = 0; i < host.Count<_job>(); i++) {
    const _job& j = host.Rows<_job>()[i];
    if (withRows.count(std::string(j.JOBCODE, strnlen(j.JOBCODE, sizeof j.JOBCODE))) == 0) {
      why = "a job without assigned rows";
      return false;
    }
  }
  return true;
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  CFakeHost host;
  for (size_t at = 0; at + kRowBytes <= n && host.Count<_job>() < kMaxRows; at += kRowBytes) {
    _job j;
    memcpy(&j, d + at, kRowBytes);
    host.Add(j);
    _assignresource a = {};
    memcpy(a.JOBCODE, j.JOBCODE, sizeof a.JOBCODE);
    FhSetText(a.RESCODE, sizeof a.RESCODE, "R");
    FhSetText(a.RESTYPE, sizeof a.RESTYPE, "M");
    host.Add(a);
    _lot lot = {};
    memcpy(lot.LOTCODE, j.LOTCODE, sizeof lot.LOTCODE);
    lot.LOTNUMBER = j.LOTNUMBER;
    FhSetText(lot.ENABLEDLOT, sizeof lot.ENABLEDLOT, "Y");
    FhSetText(lot.LOTTYPE, sizeof lot.LOTTYPE, "F");
    host.Add(lot);
  }
  if (host.Count<_job>() == 0) return QVFUZZ_OK;
  const std::string code = EditText(host.Rows<_job>()[0].JOBCODE, sizeof host.Rows<_job>()[0].JOBCODE);
  CVelkPlan plan;
  plan.AttachMasterHeader(host.Master());
  plan.AttachPlanHeader(host.Plan());
  plan.m_bLog = 0;
  plan.m_bQuiet = 1;  // the division switches the log on: no files from the fuzzing
  const double qty[] = {1, 2};
  for (int step = 0; step < 2; step++) {
    const std::string jobs = Bytes<_job>(host), rows = Bytes<_assignresource>(host);
    int r;
    {
      Divjob div(plan);
      r = step == 0 ? div.Divide(code.c_str(), qty, 2) : div.UnDivide(code.c_str());
    }
    if (r != 0 && (jobs != Bytes<_job>(host) || rows != Bytes<_assignresource>(host))) {
      why = "a refused division changed the tables";
      return QVFUZZ_FAILED;
    }
    if (r == 0 && !Sound(host, why)) return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(divjob, "divjob", nullptr, Seeds, Run);
