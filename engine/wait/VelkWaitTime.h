// VelkWaitTime.h - relations of the job being placed: the jobs that feed it or that it
// feeds (product structure) and the lots it waits for or that wait for it (lot start
// constraints), each as a link with the event that bounds which event and the wait rule.
//
// Design note
//   What it offers
//     CWaitTime describes the one job in hand. CVelkPlan::PrepareWaitTimes builds its links
//     (BuildJobLinks, BuildLotLinks), CWaitTime::RefreshJobLinks sets the wait rules of the
//     job links, and GetEarliestStart/GetLatestEnd give the start and end bound the placed
//     related jobs impose. CVelkPlan::CalcRelativeWaitTime applies one relative wait rule
//     (D days, H hours, P pieces, S slots of n hours) to a bound. From the links the engine
//     builds a window per relation and the windows A and B of the job, derives its start
//     limit, checks proposed placements against them and marks broken relations for the
//     lot retry (VelkWaitTolerance.cpp, VelkWaitLimits.cpp, VelkWaitCheck.cpp,
//     VelkWaitLinked.cpp).
//   Invariants
//     W1. A link bounds anything only when it is active (its source row's flag), has a job,
//         and that job is placed (not "not placed").
//     W2. Kind "SE" gives two links: SS and EE (a material link only the SS one); so the start
//         bound sees only the first and the end bound only the second.
//     W3. Within one bound the lot links, when they yield a time, decide over the job links.
//     W4. The cached bounds are cleared by RefreshJobLinks; 0 means "not computed" and also
//         "no bound".
//     W5. Each relation's window (tLower, tUpper) is rebuilt for every job before it is
//         placed (CVelkPlan::Build*WaitWindows); an ignored relation or one without a job
//         keeps the planning period. An upper bound of 0 is a window never built: the checks
//         treat it as no upper bound.
//     W6. Windows A (start) and B (end) of the job are narrowed only by relations in force
//         (W1) of the lot's direction; CVelkPlan::CalcJobSpanUnlimited rebuilds them.
//     W7. The retry counter (JOB RESERVE1, 16th character) stays a digit: past nine broken
//         placements in a row the job is given up ("Check the wait time setting.") and the
//         counter goes back to "0"; m_pWaitGivenUp keeps the job given up until another job's
//         placement is checked, so that none of its candidates re-places related jobs again.
//   States per job: links freed -> prepared (PrepareWaitTimes) -> wait rules set
//   (RefreshJobLinks, RefreshLotLinks) -> windows built (CalcJobSpanUnlimited) -> bounds
//   asked (cached) and placements checked (MarkWaitViolations) -> freed for the next job.
#pragma once

#include <string.h>
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "QVStore.h"
#include "VelkText.h"

class CVelkPlan;

class CAssignParam;
class CCompositionIndex;

// One relation of the job in hand. Not stored anywhere, so its layout is free.
struct WaitLink {
  _item* pItem;                        // the related job's item (material link: the component)
  _job* pJob;                          // the related job; null for a material link
  int bNotPlaced;                      // related job unassigned and not usable as placed
  int nReserved[3];
  int bFirstEnd;                       // 1: the end of the earlier job, 0: its start
  int bSecondEnd;                      // 1: the end of the later job, 0: its start
  _composition* pComposition;          // source of a job link
  _lotstartconstrain* pConstraint;     // source of a lot link
  int nReserved2;
  char cWaitKind;                      // the wait mode
  int nWaitTime;                       // in units of KP_WAITTIMEUNIT
  char szRelWait[9];                   // relative wait: unit letter and number
  int bActive;                         // source row's RESERVE1 flag is '1'
  _resource* pResource;                // backward links: the related job's main resource
  _ability* pAbility;                  // backward links: its capability on that resource
  __time64_t tStock;                   // product stock time handed on by the stock check
  // The window this relation gives the job in hand (CVelkPlan::Build*WaitWindows).
  int bIgnore;                         // 1: the relation is not used
  __time64_t tLower;                   // window bounds
  __time64_t tUpper;
  __time64_t tLimit;                   // limit time set by the planning model, 0 none
  int bViolated;                       // 1: a placement broke the window
};

// Bounds of the job's start (window A) or end (window B); unset windows hold the period.
struct CWaitWindow {
  int bSet;
  __time64_t tLower;
  __time64_t tUpper;
};

// Text of a fixed record field, never read past the field.
#define WAIT_FIELD(f) std::string((f), (size_t)VelkFieldLength((f), (int)sizeof(f)))

// A relation that bounds the job in hand (W1) and is not marked to be ignored.
inline bool WaitLinkInForce(const WaitLink& l) {
  return l.bActive != 0 && l.pJob != NULL && l.bNotPlaced == 0 && l.bIgnore != 1;
}
// The limit time of a relation: one set for it, else the in-process stock time that the stock
// check handed on (0 none).
inline __time64_t WaitLinkLimit(const WaitLink& l) { return l.tLimit != 0 ? l.tLimit : l.tStock; }
// End-to-start: the earlier job's end binds the later job's start.
inline bool WaitLinkEndToStart(const WaitLink& l) { return l.bFirstEnd == 1 && l.bSecondEnd == 0; }

// The compositions of the job in hand by item code (its children's or its parents'), in
// std::string's order of the codes. Rebuilt for every job, so it is one array that keeps its
// room from job to job, each entry with its own copy of the code: no block per entry or code.
class CItemCompositionMap {
public:
  struct CEntry {
    std::string_view Code() const { return std::string_view(szCode, nLen); }
    char szCode[sizeof(((_composition*)0)->INITEMCODE) > sizeof(((_composition*)0)->OUTITEMCODE)
                    ? sizeof(((_composition*)0)->INITEMCODE)
                    : sizeof(((_composition*)0)->OUTITEMCODE)];
    size_t nLen;
    CCompositionIndex* pIndex;
  };
  typedef std::vector<CEntry>::const_iterator const_iterator;

  void clear() { m_entries.clear(); }
  bool empty() const { return m_entries.empty(); }
  size_t size() const { return m_entries.size(); }
  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.end(); }
  const_iterator find(std::string_view code) const {
    const_iterator it = LowerBound(code);
    return it != end() && it->Code() == code ? it : end();
  }
  // The entry of a code (a field's text, at most a code field long) set to p, added in its
  // place when the map has none.
  void Set(std::string_view code, CCompositionIndex* p) {
    const_iterator it = LowerBound(code);
    if (it == end() || it->Code() != code) {
      CEntry e;
      e.nLen = code.size() < sizeof e.szCode ? code.size() : sizeof e.szCode;
      memcpy(e.szCode, code.data(), e.nLen);
      it = m_entries.insert(it, e);
    }
    m_entries[(size_t)(it - begin())].pIndex = p;
  }

private:
  const_iterator LowerBound(std::string_view code) const {
    return std::lower_bound(begin(), end(), code, [](const CEntry& e, std::string_view c) {
      return VelkBytesCompare(e.szCode, e.nLen, c.data(), c.size()) < 0;
    });
  }
  std::vector<CEntry> m_entries;
};
typedef std::map<std::string, _lotstartconstrain*, CVelkTextLess> CJobConstraintMap;

class CWaitTime {
public:
  CWaitTime();
  virtual ~CWaitTime();

  void RefreshJobLinks();
  // The bounds (W1 - W4); the result is also the out value, 0 meaning no bound.
  __time64_t GetEarliestStart(char cDirection, __time64_t* pTime);
  __time64_t GetLatestEnd(char cDirection, __time64_t* pTime);
  void FreeJobLinks();
  void FreeLotLinks();
  static __time64_t RelatedStart(const _job* pJob);
  static __time64_t RelatedEnd(const _job* pJob);

  CAssignParam* m_pParam;
  _lot* m_pLot;
  _job* m_pJob;
  CItemCompositionMap m_mapChildItem;
  std::vector<WaitLink> m_forward;
  CItemCompositionMap m_mapParentItem;
  std::vector<WaitLink> m_backward;
  CJobConstraintMap m_mapForwardLsc;
  std::vector<WaitLink> m_forwardLot;
  CJobConstraintMap m_mapBackwardLsc;
  std::vector<WaitLink> m_backwardLot;
  int m_nLeadOffset;           // seconds, 0 or negative
  __time64_t m_tStartBound;
  __time64_t m_tEndBound;
  _ability* m_pAbility;        // capability of the placement being evaluated
  int m_bNoBounds;

  // ---- relation-list upkeep and the windows of the job in hand (VelkWaitTime.cpp,
  //      VelkWaitLimits.cpp, VelkWaitCheck.cpp)
  void FreeForwardJobLinks();
  void FreeBackwardJobLinks();  // also clears the due-date offset
  void FreeForwardLotLinks();
  void FreeBackwardLotLinks();
  // Kind, wait and relative wait of every lot relation: from the capability when its
  // OVERLAPMODE is set, else from the constraint row's RESERVE1 (kind, "%05d" wait, text).
  void RefreshLotLinks();
  CWaitWindow m_windowA;        // the job's start
  CWaitWindow m_windowB;        // the job's end
  _resource* m_pResource;       // the candidate's main resource: its time line carries the job's
                                // span in the start limits (when null: the resource of m_pAbility,
                                // else the job's own main resource)
  int m_bSubJobMove;            // 1 while a sub-resource move re-places the job: no wait checks
  const _job* m_pWaitGivenUp;   // W7; compared only, never read through

private:
  CWaitTime(const CWaitTime&) = delete;
  CWaitTime& operator=(const CWaitTime&) = delete;
  bool OverlapSE() const;
};

// Kinds of a wait rule's unit and relation, as the wait services read them.
inline bool IsPieces(const char* p) { return p[0] == 'P' || p[0] == 'p'; }
inline bool KindIn(char c, const char* kinds) { return c != '\0' && strchr(kinds, c) != NULL; }
inline bool IsForwardLot(const _lot* pLot) { return pLot != NULL && pLot->LOTTYPE[0] == 'F'; }
// True when one of the later jobs is on a bottleneck process (VelkWaitCheck.cpp).
bool VelkFeedsBottleneck(const CVelkPlan& plan, const std::vector<WaitLink>& later);
