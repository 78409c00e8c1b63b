// Target "listrows": the plan job table as the computed plan lists read it (unassigned jobs,
// late lots, jobs reversed against their parent or child, totals per process). The input is
// cut into job records (at most 48), texts without their zero and any times, quantities and
// flags; each job's lot gets a lot record that ends at the job's end and was due at its start.
// Every list is built twice (a view builds again on each refresh, keeping its working
// storage) and checks its invariants after each build (CheckInvariants; a failed check fails
// the input).
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QVListRows.h"
#include "QvFuzz.h"

namespace {

const int kListMaxJobs = 48;

template <size_t N>
void ListFuzzPut(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

// Three-step lots as the plan makes them, one step reversed against its parent.
void Seeds(std::vector<QvFuzzBytes>& seeds) {
  std::vector<_job> jobs(9);
  char sz[64];
  for (int i = 0; i < 9; ++i) {
    const int nLot = i / 3, nStep = i % 3;
    _job& j = jobs[static_cast<size_t>(i)];
    memset(&j, 0, sizeof j);
    snprintf(sz, sizeof sz, "L%02d:P%d:0001", nLot, nStep + 1);
    ListFuzzPut(j.JOBCODE, sz);
    snprintf(sz, sizeof sz, "L%02d", nLot);
    ListFuzzPut(j.LOTCODE, sz);
    j.LOTNUMBER = 1;
    snprintf(sz, sizeof sz, "P%d", nStep + 1);
    ListFuzzPut(j.PROCESSCODE, sz);
    j.JOBNUMBER = 1;
    j.QTY = 1 + i;
    j.ASSIGNFLAG[0] = i == 4 ? '0' : '1';
    j.JOBSTART = 1780000000 + nLot * 600 + nStep * 3600;
    j.JOBEND = j.JOBSTART + (i == 1 ? 10800 : 3600);
    j.PRODUCTTIME = 3600;
    if (nStep < 2) snprintf(sz, sizeof sz, "L%02d:P%d:0001", nLot, nStep + 2), ListFuzzPut(j.PARENTJOBCODE, sz);
    if (nStep > 0) snprintf(sz, sizeof sz, "L%02d:P%d:0001", nLot, nStep), ListFuzzPut(j.CHILDJOBCODE, sz);
  }
  const unsigned char* p = reinterpret_cast<const unsigned char*>(jobs.data());
  seeds.emplace_back(p, p + jobs.size() * sizeof(_job));
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  const size_t nJobs = std::min(n / sizeof(_job), static_cast<size_t>(kListMaxJobs));
  std::vector<_job> jobs(nJobs);
  if (nJobs) memcpy(jobs.data(), d, nJobs * sizeof(_job));
  std::vector<_lot> lots(nJobs);
  CMapStringToPtr jobIndex, lotIndex;
  for (size_t i = 0; i < nJobs; ++i) {
    _job& j = jobs[i];
    // Most tables keep their job numbers small, so that the totals' places by number are
    // walked too; a table whose first number is odd keeps every number as it came.
    if (!(jobs[0].JOBNUMBER & 1)) j.JOBNUMBER %= 4096;
    _lot& l = lots[i];
    memset(&l, 0, sizeof l);
    memcpy(l.LOTCODE, j.LOTCODE, std::min(sizeof l.LOTCODE, sizeof j.LOTCODE));
    l.LOTCODE[sizeof l.LOTCODE - 1] = 0;
    l.LOTNUMBER = j.LOTNUMBER;
    l.LOTENDDATETIME = j.JOBEND;
    l.EST = j.JOBSTART;
    // The indexes hold the last record of a key, as the plan's do.
    jobIndex.SetAt(QVFieldStr(j.JOBCODE).c_str(), &jobs[i]);
    CString strLot;
    strLot.Format("%s$%d", QVFieldStr(l.LOTCODE).c_str(), l.LOTNUMBER);
    lotIndex.SetAt(strLot, &l);
  }
  QVListSource src;
  src.pJobs = jobs.data();
  src.nJobs = static_cast<int>(nJobs);
  src.pLots = lots.data();
  src.nLots = static_cast<int>(nJobs);
  src.pJobIndex = &jobIndex;
  src.pLotIndex = &lotIndex;
  src.log = [](LPCSTR) {};
  CQUnassignedRows unassigned;
  CQLateLotRows late;
  CQReversedPairRows reversed;
  CQProcessAmountRows amounts;
  QVProcessPeriod period;
  if (nJobs) period.tStart = jobs[0].JOBSTART, period.tEnd = jobs[nJobs - 1].JOBEND;
  for (int pass = 0; pass < 2; ++pass) {
    unassigned.Build(src);
    if (!unassigned.CheckInvariants(src)) return why = "the unassigned jobs broke an invariant", QVFUZZ_FAILED;
    late.Build(src);
    if (!late.CheckInvariants()) return why = "the late lots broke an invariant", QVFUZZ_FAILED;
    reversed.Build(src);
    if (!reversed.CheckInvariants()) return why = "the reversed pairs broke an invariant", QVFUZZ_FAILED;
    amounts.Build(src, period);
    if (!amounts.CheckInvariants()) return why = "the process totals broke an invariant", QVFUZZ_FAILED;
    period = QVProcessPeriod();  // the second pass over the open period
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(listrows, "listrows", nullptr, Seeds, Run);
