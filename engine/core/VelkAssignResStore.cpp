// VelkAssignResStore.cpp - the committed resource assignment of a job into the engine's
// assigned-resource copies (row 0 the main resource, then the sub-resources).
#include "VelkPlan.h"
#include "VelkText.h"

int CVelkPlan::SetAssignResources(const _assignresource* pRows, int nRows) {
  if (pRows == NULL || nRows <= 0) return -1;
  CAssignResRows* p = m_assignRes.Find(pRows[0].JOBCODE, (int)sizeof pRows[0].JOBCODE);
  if (p == NULL) {
    // A job without host rows (placed for the first time) gets its copies now.
    return m_assignRes.AddJob(pRows, nRows) != NULL ? 0 : -1;
  }
  size_t n = (size_t)nRows;
  for (size_t i = 0; i < n && i < p->size(); i++) memcpy((*p)[i], &pRows[i], sizeof(_assignresource));
  for (size_t i = n; i < p->size(); i++) m_assignRes.ReleaseCopy((*p)[i]);
  if (p->size() > n) p->resize(n);
  for (size_t i = p->size(); i < n; i++) p->push_back(m_assignRes.NewCopy(pRows[i]));
  return 0;
}
