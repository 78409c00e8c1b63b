// VelkProcessIndex.cpp - the process index in sequence-number order, and the manufacturing
// time of a whole job with the amount a rate-loaded (type F) resource consumes for it.
#include "VelkPlan.h"
#include "VelkText.h"
#include <algorithm>
#include <limits.h>

int VelkProcessSequence(const _process& row) {
  // Leading decimal digits only ("120ab" is 120, " 12" and "" are 0), saturating.
  long long v = 0;
  for (int i = 0; i < (int)sizeof row.RESERVE1 && row.RESERVE1[i] >= '0' && row.RESERVE1[i] <= '9'; i++) {
    v = v * 10 + (row.RESERVE1[i] - '0');
    if (v > INT_MAX) return INT_MAX;
  }
  return (int)v;
}

int CVelkPlan::SortProcesses() {
  delete[] m_pProcessIndex;
  int n = Count<_process>();
  _process* pRows = Rows<_process>();
  m_pProcessIndex = new CProcessIndex[n + 2];
  for (int i = 0; i < n; i++) {
    m_pProcessIndex[i].m_pProcess = &pRows[i];
    m_pProcessIndex[i].m_nSequence = VelkProcessSequence(pRows[i]);
  }
  // Equal numbers keep their table order, so that runs on the same data repeat.
  std::stable_sort(m_pProcessIndex, m_pProcessIndex + n,
                   [](const CProcessIndex& x, const CProcessIndex& y) { return x.m_nSequence < y.m_nSequence; });
  m_nProcessCount = n;
  return 0;
}

int CVelkPlan::CalcJobTime(_job* pJob, const char* pszRes, _ability* pAbility, char cMode) {
  return CalcCapabilityTime(pJob, pJob ? pJob->QTY : 0.0, pszRes, pAbility, cMode);
}

double CVelkPlan::CalcJobAmount(_job* pJob, const char* pszRes, _ability* pAbility) {
  int nSeconds = CalcJobTime(pJob, pszRes, pAbility, 'F');
  if (nSeconds < 0) return -1.0;
  return (double)nSeconds * pAbility->REQUESTQTY;
}
