// VelkResourceQuery.cpp - the two read-only queries the charts ask before an edit: the
// resources a job may be moved to, and the resources that could stand in for one of its
// sub-resources.
#include "VelkEditFrame.h"
#include "VelkResWeight.h"
#include <stdlib.h>
#include <string.h>

namespace {
// Upper limit of entries either query writes; the caller's arrays must have room for that many.
const int kMaxCodes = VELK_MAX_WORK_AREAS;
const size_t kCommentBytes = 33;
}

// Fills parallel arrays, where entry k of each belongs to the same resource, and returns their
// length or -1. Codes lie VELK_CHANGED_ENTRY_BYTES apart and comments 33 bytes apart; the
// combinations and comments may be NULL.
int CVelkPlan::GetEnableResource(const char* pszJob, char* pCodes, int* pCombis, char* pComments) {
  if (NewIndex() != 0 || pszJob == NULL || pCodes == NULL) return -1;
  _job* job = FindJob(pszJob);
  if (job == NULL) return -1;
  std::vector<_resource*> res(kMaxCodes);
  std::vector<_ability*> abil(kMaxCodes);
  int n = ListAbilities(job, res.data(), abil.data(), kMaxCodes, NULL, 0, NULL);
  if (n < 0) return -1;
  for (int k = 0; k < n; k++) {
    VelkCopyText(pCodes + (size_t)k * VELK_CHANGED_ENTRY_BYTES, VELK_CHANGED_ENTRY_BYTES,
                 EDIT_TEXT(res[(size_t)k]->RESCODE).c_str());
    if (pCombis != NULL) pCombis[k] = abil[(size_t)k]->RESCOMBI;
    if (pComments != NULL)
      VelkCopyText(pComments + (size_t)k * kCommentBytes, kCommentBytes, EDIT_TEXT(abil[(size_t)k]->COMMENTS).c_str());
  }
  return n;
}

// Tries the possible works of the job on its present main resource and keeps those that differ
// from the current assignment at most in the sub-resource asked about. Returns the number of codes
// written, or -1.
int CVelkPlan::GetEnableSubResource(const char* pszJob, const char* pszRes, const char* pszKind, char* pResult) {
  if (NewIndex() != 0 || pszJob == NULL || pszRes == NULL || pResult == NULL) return -1;
  _job* job = FindJob(pszJob);
  _assignresource* a0 = job != NULL ? GetAssignResource(job, 0) : NULL;
  if (a0 == NULL) return -1;
  const int nRows = GetAssignResourceCount(job);
  const std::string sub = EditText(pszRes, VELK_CHANGED_ENTRY_BYTES);
  const std::string kind = pszKind != NULL ? std::string(pszKind) : std::string();
  CEditFrame ef(*this, NULL);
  int n = ef.TargetWorks(job, FindLot(EDIT_TEXT(job->LOTCODE).c_str(), job->LOTNUMBER), EDIT_TEXT(a0->RESCODE).c_str());
  if (n <= 0) return -1;
  // The number starts behind the first character of RESERVE1; candidates must belong to the same
  // combination.
  const int nCombi = atoi(a0->RESERVE1 + 1);
  int out = 0;
  for (int k = 0; k < n && out < kMaxCodes; k++) {
    const CJobWork& w = *ef.works[(size_t)k];
    // Row 0 is the main resource, so a job with three rows needs a work with exactly two
    // sub-resources.
    if (w.m_nSubRes + 1 != nRows || (int)w.m_assign.size() < nRows || w.m_pAbility == NULL ||
        w.m_pAbility->RESCOMBI != nCombi)
      continue;
    std::string found;
    bool match = true;
    for (int j = 1; j < nRows && match; j++) {
      const _assignresource* a = GetAssignResource(job, j);
      const _assignresource& b = w.m_assign[(size_t)j];
      // The position asked about is exempt from the comparison, and the candidate's code there
      // becomes the answer. The current resource is not excluded from the results.
      if (EDIT_TEXT(a->RESCODE) == sub && EDIT_TEXT(a->SUBRESKIND) == kind) {
        found = EDIT_TEXT(b.RESCODE);
        continue;
      }
      match = EDIT_TEXT(a->RESCODE) == EDIT_TEXT(b.RESCODE) && EDIT_TEXT(a->SUBRESKIND) == EDIT_TEXT(b.SUBRESKIND) &&
              atoi(a->RESERVE1 + 1) == atoi(b.RESERVE1 + 1);
    }
    // Also empty when the job has no sub-resource of that code and kind; the result is then 0, not
    // -1.
    if (!match || found.empty()) continue;
    VelkCopyText(pResult + (size_t)out * VELK_CHANGED_ENTRY_BYTES, VELK_CHANGED_ENTRY_BYTES, found.c_str());
    out++;
  }
  return out;
}
