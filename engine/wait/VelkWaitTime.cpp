// VelkWaitTime.cpp - the wait-time state of the job in hand: its wait rules and the start
// and end bounds that its placed related jobs impose.
#include "VelkPlan.h"
#include "VelkText.h"
#include <stdlib.h>
#include <string.h>

// Keeps the relations of the job in hand in four link lists, fills each link's wait rule and
// reduces the links to one start and one end bound. The refresh methods copy rules from a
// capability, a composition or a lot start constraint into the links. The two getters then scan
// the links with a shared greatest-time helper and cache what they find. They return the plain
// event times of the related jobs; the wait itself is not added here. RefreshJobLinks has to run
// before bounds are asked for changed links, because it alone clears the cache.
CWaitTime::CWaitTime()
    : m_pParam(NULL), m_pLot(NULL), m_pJob(NULL), m_nLeadOffset(0), m_tStartBound(0), m_tEndBound(0),
      m_pAbility(NULL), m_bNoBounds(0), m_windowA(), m_windowB(), m_pResource(NULL), m_bSubJobMove(0), m_pWaitGivenUp(NULL) {}

// Drops the links only: they hold plain pointers, and the jobs, items and rows behind them are not
// deleted.
CWaitTime::~CWaitTime() {
  FreeJobLinks();
  FreeLotLinks();
}

// Leaves m_nLeadOffset and the cached bounds as they are, unlike FreeBackwardJobLinks, which also
// resets the offset.
void CWaitTime::FreeJobLinks() {
  m_forward.clear();
  m_backward.clear();
}

void CWaitTime::FreeLotLinks() {
  m_forwardLot.clear();
  m_backwardLot.clear();
}

void CWaitTime::FreeForwardJobLinks() { m_forward.clear(); }

void CWaitTime::FreeBackwardJobLinks() {
  m_backward.clear();
  m_nLeadOffset = 0;
}

void CWaitTime::FreeForwardLotLinks() { m_forwardLot.clear(); }

void CWaitTime::FreeBackwardLotLinks() { m_backwardLot.clear(); }

bool CWaitTime::OverlapSE() const { return m_pParam != NULL && m_pParam->m_nOverlapDanSE == 1; }

// The INT time counts only while its own duration is positive; otherwise the job's own time is
// used. pJob must not be null, which Bounds ensures for the getters.
__time64_t CWaitTime::RelatedStart(const _job* pJob) { return pJob->INTTIME > 0 ? pJob->INTSTART : pJob->JOBSTART; }
__time64_t CWaitTime::RelatedEnd(const _job* pJob) { return pJob->INTBTIME > 0 ? pJob->INTBEND : pJob->JOBEND; }

namespace {
// A blank or empty mode becomes 'M', which is in neither the "EL" nor the "GN" group, so the
// linked-job limits add no fixed wait for it.
void SetRule(WaitLink& link, const char* pszMode, int nTime, const char* pszRel, size_t nRel) {
  char mode = pszMode[0];
  link.cWaitKind = (mode == ' ' || mode == '\0') ? 'M' : mode;
  link.nWaitTime = nTime;
  VelkCopyText(link.szRelWait, (int)sizeof link.szRelWait, std::string(pszRel, (size_t)VelkFieldLength(pszRel, (int)nRel)).c_str());
}

// The capability replaces the composition's rule as a whole, even where its wait is 0 or its text
// empty. With neither source the link keeps its old rule.
void RefreshLink(WaitLink& link, const _ability* pAbility) {
  if (pAbility != NULL && pAbility->OVERLAPMODE[0] != '\0') {
    SetRule(link, pAbility->OVERLAPMODE, pAbility->OVERLAPTIME, pAbility->OVERLAPTIME2, sizeof pAbility->OVERLAPTIME2);
  } else if (link.pComposition != NULL) {
    const _composition* c = link.pComposition;
    SetRule(link, c->OVERLAPMODE, c->OVERLAPTIME, c->OVERLAPTIME2, sizeof c->OVERLAPTIME2);
  }
}

// The wait rule a lot start constraint carries in its RESERVE1: switch, relation kind (two
// letters), wait kind, the wait as "%05d" and the relative wait text of up to 7 characters.
void SetRuleFromConstraint(WaitLink& link, const _lotstartconstrain* c) {
  // One byte more than the field, zeroed, so a completely filled field still ends in a terminator.
  // Example: "1SEG00030H02" gives kind 'G', wait 30 and relative text "H02".
  char text[sizeof c->RESERVE1 + 1] = {};
  memcpy(text, c->RESERVE1, (size_t)VelkFieldLength(c->RESERVE1, sizeof c->RESERVE1));
  size_t len = strlen(text);
  char kind = len > 3 ? text[3] : '\0';
  // The test for '\0' is needed because strchr also finds the terminator of its list.
  link.cWaitKind = (kind != '\0' && strchr("EGLMNO", kind) != NULL) ? kind : 'M';
  char wait[6] = {};
  if (len > 4) memcpy(wait, text + 4, len - 4 < 5 ? len - 4 : 5);
  link.nWaitTime = atoi(wait);
  VelkCopyText(link.szRelWait, 8, len > 9 ? text + 9 : "");
}

void RefreshLotLink(WaitLink& link, const _ability* pAbility) {
  if (pAbility != NULL && pAbility->OVERLAPMODE[0] != '\0')
    SetRule(link, pAbility->OVERLAPMODE, pAbility->OVERLAPTIME, pAbility->OVERLAPTIME2, sizeof pAbility->OVERLAPTIME2);
  else if (link.pConstraint != NULL)
    SetRuleFromConstraint(link, link.pConstraint);
}

// bIgnore is not looked at here, unlike in WaitLinkInForce, so an ignored relation still counts
// for these bounds.
bool Bounds(const WaitLink& l) { return l.bActive && !l.bNotPlaced && l.pJob != NULL; }

// Greatest time over the links that pass the filter; false when none does.
template <class Filter, class TimeOf>
bool Greatest(const std::vector<WaitLink>& links, Filter pass, TimeOf timeOf, __time64_t* pOut) {
  bool bAny = false;
  __time64_t best = 0;
  for (const WaitLink& l : links) {
    if (!Bounds(l) || !pass(l)) continue;
    __time64_t t = timeOf(l);
    if (!bAny || t > best) best = t;
    bAny = true;
  }
  // Without a match *pOut stays untouched; the flag, not a time of 0, tells the caller so.
  if (bAny) *pOut = best;
  return bAny;
}
}  // namespace

// The rule comes from the later job's capability: that of the job in hand for forward links, the
// related job's own for backward ones.
void CWaitTime::RefreshJobLinks() {
  m_tStartBound = m_tEndBound = 0;
  for (WaitLink& l : m_forward) RefreshLink(l, m_pAbility);
  for (WaitLink& l : m_backward) RefreshLink(l, l.pAbility);
}

void CWaitTime::RefreshLotLinks() {
  for (WaitLink& l : m_forwardLot) RefreshLotLink(l, m_pAbility);
  for (WaitLink& l : m_backwardLot) RefreshLotLink(l, l.pAbility);
}

// A cached bound is returned whatever cDirection says, so the first direction that yields one
// decides until RefreshJobLinks. A result of 0 is computed anew on each call.
__time64_t CWaitTime::GetEarliestStart(char cDirection, __time64_t* pTime) {
  __time64_t out = 0;
  if (m_bNoBounds == 1) {
    out = 0;
  } else if (m_tStartBound != 0) {
    out = m_tStartBound;
  } else if (cDirection == 'F') {
    // The lot's SST serves only when both lists are empty; a single inactive link is enough to
    // rule it out.
    if (OverlapSE() && m_forward.empty() && m_forwardLot.empty()) {
      out = m_tStartBound = m_pLot != NULL ? m_pLot->SST : 0;
    } else {
      auto pass = [](const WaitLink& l) { return l.bSecondEnd == 0; };
      auto timeOf = [](const WaitLink& l) { return l.bFirstEnd ? RelatedEnd(l.pJob) : RelatedStart(l.pJob); };
      __time64_t t;
      if (Greatest(m_forward, pass, timeOf, &t)) out = m_tStartBound = t;
      // Overwrites the job links' result even when earlier: 1000 from job links and 900 from lot
      // links give 900.
      if (Greatest(m_forwardLot, pass, timeOf, &t)) out = m_tStartBound = t;
    }
  } else {
    auto pass = [](const WaitLink& l) { return l.bSecondEnd == 0; };
    auto timeOf = [](const WaitLink& l) { return RelatedStart(l.pJob); };
    __time64_t t;
    if (Greatest(m_backward, pass, timeOf, &t)) out = m_tStartBound = t;
    if (Greatest(m_backwardLot, pass, timeOf, &t)) out = m_tStartBound = t;
  }
  if (pTime) *pTime = out;
  return out;
}

__time64_t CWaitTime::GetLatestEnd(char cDirection, __time64_t* pTime) {
  __time64_t out = 0;
  if (m_bNoBounds == 1) {
    out = 0;
  } else if (m_tEndBound != 0) {
    out = m_tEndBound;
  } else if (cDirection == 'F') {
    // The related job is the earlier one here, so only end-to-end links reach the end of the job
    // in hand.
    auto pass = [](const WaitLink& l) { return l.bFirstEnd == 1 && l.bSecondEnd == 1; };
    auto timeOf = [](const WaitLink& l) { return RelatedEnd(l.pJob); };
    __time64_t t;
    if (Greatest(m_forward, pass, timeOf, &t)) out = m_tEndBound = t;
    if (Greatest(m_forwardLot, pass, timeOf, &t)) out = m_tEndBound = t;
  } else {
    if (OverlapSE() && m_backward.empty() && m_backwardLot.empty()) {
      out = m_tEndBound = m_pLot != NULL ? m_pLot->EST : 0;
    } else {
      // Now the job in hand is the earlier one: bFirstEnd selects its end, and bSecondEnd picks
      // which event of the related job bounds it.
      auto pass = [](const WaitLink& l) { return l.bFirstEnd == 1; };
      auto timeOf = [](const WaitLink& l) { return l.bSecondEnd ? RelatedEnd(l.pJob) : RelatedStart(l.pJob); };
      __time64_t t;
      if (Greatest(m_backward, pass, timeOf, &t)) out = m_tEndBound = t;
      if (Greatest(m_backwardLot, pass, timeOf, &t)) out = m_tEndBound = t;
    }
  }
  if (pTime) *pTime = out;
  return out;
}
