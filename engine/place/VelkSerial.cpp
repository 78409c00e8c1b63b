// VelkSerial.cpp - serial sub-resources: a chain of jobs (one job line of one lot) holds a
// serial sub-resource without a break from its job marked "S" through its jobs marked "M" to
// its job marked "E". A candidate whose sub-resource row is serial is checked against the job
// that holds the sub-resource before it (forward) or after it (backward): another chain's
// unfinished occupancy moves the candidate behind (before) that chain, and a chain that lost
// its sub-resource to another job asks for its earlier jobs to be placed again.
#include "VelkPlan.h"
#include "VelkJobWork.h"
#include "VelkSubResMap.h"
#include "VelkText.h"

namespace {
#define FIELD_TEXT(f) VelkFieldText((f), sizeof(f))

// The serial mark of a row; a row without one takes no part.
char SerialMark(const _assignresource* a) { return a->RESERVE1[0] == '\0' ? '+' : a->RESERVE1[0]; }

bool SameChain(const _job* a, const _job* b) {
  return a->LOTNUMBER == b->LOTNUMBER && a->JOBNUMBER == b->JOBNUMBER && VELK_FIELD_CMP(a->LOTCODE, b->LOTCODE) == 0;
}
}  // namespace

// The manufacturing of the work area laid again on its main resource, from tFrom forward or
// ending at tFrom backward, in seconds or by amount; false when it does not fit.
bool CVelkPlan::RelayManufacturing(CJobWork* w, __time64_t t, char cDirection, int bByQuantity) {
  const CTimeline* line = FindTimeline(FIELD_TEXT(w->m_assign[0].RESCODE).c_str());
  if (line == NULL) return false;
  int n;
  if (bByQuantity)
    n = cDirection == 'F' ? SpanForwardByQuantity(*line, t, w->m_mfg.t, w->m_dRates, w->m_dAmount)
                          : SpanBackwardByQuantity(*line, t, w->m_mfg.t, w->m_dRates, w->m_dAmount);
  else
    n = cDirection == 'F' ? SpanForward(*line, t, w->m_mfg.t, w->m_nProductTime)
                          : SpanBackward(*line, t, w->m_mfg.t, w->m_nProductTime);
  if (n < 1) return false;
  w->m_mfg.n = n;
  return true;
}

void CVelkPlan::RequestSerialRetry(CJobWork* w, const char* pszSubRes, char cDirection, __time64_t t) {
  VelkCopyText(w->m_szPassText, (int)sizeof w->m_szPassText, pszSubRes);
  w->m_bSerialRetry = 1;
  const _job* j = w->m_pJob;
  if (w->m_pSerialTimes != NULL)
    w->m_pSerialTimes->RecordTime(FIELD_TEXT(j->LOTCODE).c_str(), j->LOTNUMBER, j->JOBNUMBER, pszSubRes, cDirection, t);
}

// nError: number of the first serial message of the variant (1 seconds, 7 by quantity).
int CVelkPlan::CheckSerialOccupancy(CJobWork* w, int nRow, char cDirection, int bByQuantity) {
  const _assignresource& row = w->m_assign[(size_t)nRow];
  const std::string s = FIELD_TEXT(row.RESCODE);
  const char m = SerialMark(&row);
  const _job* J = w->m_pJob;
  const int nBase = bByQuantity ? 7 : 1;
  auto logError = [&](int nOffset, const _job* other, bool bWithRes) {
    char text[64];
    snprintf(text, sizeof text, "Serial Subresource Error%02d. [%%s][%%d]%s", nBase + nOffset, bWithRes ? " [%s]" : "");
    WriteLog(text, FIELD_TEXT(other->LOTCODE).c_str(), other->LOTNUMBER, s.c_str());
    return 0;
  };
  if (w->m_mfg.n < 1) return 0;
  const __time64_t t0 = w->m_mfg.t[0], t1 = w->m_mfg.t[w->m_mfg.n - 1];
  if (cDirection == 'F') {
    _job* P = FindPrevJob(s.c_str(), t0, J);
    const _assignresource* pr = P != NULL ? GetAssignResourceByCode(P, s.c_str()) : NULL;
    if (m == 'S' || m == '+') {
      if (P == NULL) return 0;
      if (pr == NULL) return logError(0, P, true);
      char pm = SerialMark(pr);
      if (SameChain(P, J)) return pm == '+' ? 0 : -2;
      if (pm == 'E' || pm == '+') return 0;
      __time64_t T = FindSerialPartnerTime(s.c_str(), FIELD_TEXT(P->LOTCODE).c_str(), P->LOTNUMBER, P->JOBNUMBER, 'E',
                                           0, t0, 'F');
      if (T == -1) return logError(1, P, true);
      return RelayManufacturing(w, T, 'F', bByQuantity) ? 1 : -2;
    }
    if (P == NULL) return -2;
    if (SameChain(P, J) && pr == NULL) return logError(2, P, true);
    if (SameChain(P, J) && (SerialMark(pr) == 'S' || SerialMark(pr) == 'M')) return 0;
    __time64_t start = FindSerialPartnerTime(s.c_str(), FIELD_TEXT(J->LOTCODE).c_str(), J->LOTNUMBER, J->JOBNUMBER,
                                             'S', 'M', t0, 'B');
    if (start == -1) return -2;
    RequestSerialRetry(w, s.c_str(), 'F', P->JOBEND);
    return 0;
  }
  _job* N = FindNextJobAtOrAfter(s.c_str(), t1, J);
  const _assignresource* nr = N != NULL ? GetAssignResourceByCode(N, s.c_str()) : NULL;
  if (m == 'E' || m == '+') {
    if (N == NULL) return 0;
    if (nr == NULL) return logError(3, N, true);
    char nm = SerialMark(nr);
    if (SameChain(N, J)) return nm == '+' || nm == 'S' ? 0 : -2;
    if (nm == 'S' || nm == '+') return 0;
    __time64_t T = FindSerialPartnerTime(s.c_str(), FIELD_TEXT(N->LOTCODE).c_str(), N->LOTNUMBER, N->JOBNUMBER, 'S',
                                         0, t1, 'B');
    // The seconds variant names no sub-resource in this message.
    if (T == -1) return logError(4, N, bByQuantity != 0);
    return RelayManufacturing(w, T, 'B', bByQuantity) ? 1 : -2;
  }
  if (N == NULL) return -2;
  if (SameChain(N, J) && nr == NULL) return logError(5, N, true);
  if (SameChain(N, J) && (SerialMark(nr) == 'E' || SerialMark(nr) == 'M')) return 0;
  __time64_t end = FindSerialPartnerTime(s.c_str(), FIELD_TEXT(J->LOTCODE).c_str(), J->LOTNUMBER, J->JOBNUMBER, 'E',
                                         'M', t1, 'F');
  if (end == -1) return -2;
  RequestSerialRetry(w, s.c_str(), 'B', N->JOBSTART);
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD_TEXT
