// VelkLotPassJob.cpp - one job of the lot pass: the lot window, the wait relations, the
// candidate work areas, the stock check, the placement of every candidate, the choice and
// the commit, or a re-placement request, a direction switch, a forced placement or the
// skip rule when nothing could be placed.
#include "VelkLotPass.h"
#include "VelkPassSteps.h"
#include "VelkJobWork.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <stdio.h>
#include <stdlib.h>

namespace {

// The argument must be the array member itself: sizeof of a pointer would pass the pointer's size
// instead of the field's length.
#define FIELD(f) VelkFieldText((f), sizeof(f))
}  // namespace

// Returns the step for the walk and the row it continues from. The checks run from cheap to
// costly: filters, lot window, relations, candidates, material stock, then placement and choice. A
// later stage may move the cursor back to jobs it took off the plan, so one job can come through
// here several times.
CLotPass::Next CLotPass::HandleJob(int c) {
  _job* j = &engine.Rows<_job>()[c];
  const std::string code = FIELD(j->JOBCODE);
  strJob = code;
  if (kind == PROCESS_LOT) {
    Next f = ProcessFilter(c, j);
    if (f.step != GO_ON) return f;
  }
  // Only raises the flag; the stop job itself is still handled below.
  if (!strStopJob.empty() && code == strStopJob) bStop = true;
  // Jobs already on the plan, jobs without a quantity above dNoQty and jobs fixed in both time and
  // resource are passed over. Written as a negated comparison, the quantity test also catches a
  // value that is not a number.
  if (j->ASSIGNFLAG[0] == '1' || !(j->QTY > dNoQty) || CVelkPlan::IsTimeAndResourceFixed(j->FIXEDFLAG[0]))
    return Next{NEXT, c};
  if (nLotPos >= nLotLimit - 1 && (kind != PROCESS_LOT || nPhaseGroup == nTraceGroup))
    engine.WriteDebugJobCode(code.c_str());
  // A bound left by an earlier wait-time re-placement is used once: it moves from the map into
  // tResume and its entry is erased, so a later visit to the same row does not find it again.
  auto r = resume.find(j);
  if (r != resume.end()) {
    bResume = 1;
    tResume = r->second;
    resume.erase(r);
  }
  engine.SetProgressJob(code.c_str());
  engine.m_waitTime.m_pJob = j;
  engine.m_waitTime.m_pLot = pLot;
  // A forced lot must not be tested against the window again, or it would be forced and sent back
  // to this row over and over.
  if (!params.m_nRetry) {
    Next w = LotWindow(c, j);
    if (w.step != GO_ON) return w;
  }
  Step s = WaitForRelations(j);
  if (s == SKIP) return Skip(c);
  if (s != GO_ON) return Next{s, c};
  // The minimum start binds the jobs placed on the way back to the job that asked for it. Once
  // that job is reached and its relations let it go on, the bound is lifted, before the work areas
  // copy it.
  if (j == pMinStartJob) {
    bMinStart = 0;
    pMinStartJob = NULL;
  }
  // Rows the job already owns give a single candidate; otherwise the candidates are built from the
  // abilities that fit the job.
  int n = bOwnRows || CVelkPlan::IsResourceFixed(j->FIXEDFLAG[0]) ? FillFixedCandidate(j, &s) : FillCandidates(j, &s);
  if (n <= 0) return s == END_LOT || kind == DBR ? Next{END_LOT, c} : Skip(c);
  // These requests hold for one job only. They may be cleared here because FillWork has already
  // copied them into each work area; clearing them earlier would lose them.
  bResume = 0;
  bSerialWait = 0;
  szPassText[0] = '\0';
  // One byte longer than the item field and zeroed, so a code that fills the whole field still
  // ends in a zero.
  char item[sizeof(((_item*)0)->ITEMCODE) + 1] = {};
  double dShort = 0;
  int nStock = engine.AllocateMaterialStock(pLot, j, LastSweep(), item, &dShort);
  // A shortage marks the lot for another try and skips the job. The missing amount is queued only
  // in the LOTS pass without bPegPre and with a batch period selection other than 0.
  if (nStock == STOCK_SHORT && params.IsStockCheck()) {
    retry[(size_t)nLotPos] = 1;
    bShortage = true;
    if (kind == LOTS && !bPegPre && params.m_nBatchKikanSel != 0) pending.push_back(Pending{engine.FindItem(item), dShort, nLotPos});
    return Skip(c);
  }
  // Without the stock check the complete scheduling has one sweep, and a material that
  // cannot be allocated ends it.
  if (nStock != 0) return kind == FULL && !params.IsStockCheck() ? Next{END_SWEEP, c} : Skip(c);
  // Both times are reset first, because the calls below run only under their switches and an
  // earlier job's times would otherwise carry over.
  engine.m_tMaterialReady = 0;
  engine.m_itemParam.m_tInProcessStock = 0;
  if (params.IsMaterialStockCheck()) engine.GetLatestMaterialTime();
  if (params.IsStockCheck()) engine.ApplyInProcessStockTimes(pLot->LOTTYPE[0]);
  nCandidates += (unsigned)n;
  PlaceCandidates(j, n);
  return ChooseAndCommit(c, j, n);
}

// A forward lot that may start only after the period, or a backward lot due before it.
CLotPass::Next CLotPass::LotWindow(int c, _job* j) {
  const char cType = pLot->LOTTYPE[0];
  // The limit itself counts as outside: a forward start equal to the period end is refused, just
  // as a backward EST equal to the period start is below.
  if (cType == 'F' && pLot->SST >= params.m_tPeriodEnd) {
    if (params.m_nScdOverStackEnb == 1 && kind != FULL) return Force(c);
    Log(IDS_VELK_OUTSIDE_PERIOD, FIELD(j->JOBCODE).c_str(), (LPCSTR)TimeText(pLot->SST));
    return Next{END_LOT, c};
  }
  if (cType == 'B' && pLot->EST <= params.m_tPeriodStart) {
    // The switch to forward is tried before forcing. It moves c, so the Next must be built after
    // the call. No work areas are filled yet, hence the 0 handed to Switched.
    if (kind != PROCESS_LOT && engine.SwitchLotToForward(pLot, &c) == 0) return Next{Switched(c, 0), c};
    if (params.m_nScdOverStackEnb == 1 && kind != FULL) return Force(c, 'F');
    Log(IDS_VELK_OUTSIDE_PERIOD, FIELD(j->JOBCODE).c_str(), (LPCSTR)TimeText(pLot->EST));
    return Next{END_LOT, c};
  }
  return Next{GO_ON, c};
}

// The lot was switched to forward (its rows reversed, the cursor before its new first row).
CLotPass::Step CLotPass::Switched(int c, int nWorks) {
  Log(IDS_VELK_SWITCHED, FIELD(pLot->LOTCODE).c_str(), pLot->LOTNUMBER);
  // From here the lot takes the forward branches, so the backward-only fallbacks no longer apply
  // to it.
  pLot->LOTTYPE[0] = 'F';
  if (kind == FULL) pSwitchedLot = pLot;
  // The rows have been reordered, so the stored row pointer may now denote another job; the bound
  // goes with it.
  bMinStart = 0;
  pMinStartJob = NULL;
  engine.AttachLotFirstJob(&lots[nLotPos]);
  // Jobs waiting to be placed again moved with their rows.
  int nLast = c + 1;
  while (nLast + 1 < engine.Count<_job>() && SameLot(nLast + 1)) nLast++;
  // The map is keyed by row address, so its keys have to follow the moved rows. The range is
  // inclusive, from the lot's first row to its last.
  RemapResume(c + 1, nLast);
  int nPos = 0;
  CLotIndex* pEntry = NULL;
  // When the waiting list has an entry for this lot, the list is emptied and the whole sweep
  // starts over. That exit comes before Handled, so the job is not counted.
  if (lsc->Peek(pLot, pLot->LOTNUMBER, nPos, pEntry) == 0) {
    lsc->RemoveAll();
    bRestartSweep = true;
    return RESTART_SWEEP;
  }
  return nWorks > 0 ? Handled(nWorks) : NEXT;
}

// Last resort: the lot is placed without capacity limits, the other way round (or the way
// given), until the visit ends; the job is handled again.
CLotPass::Next CLotPass::Force(int c, char cTo) {
  // This flag turns off the window test, the relations and the capacity checks, and keeps Failure
  // from forcing a second time.
  params.m_nRetry = 1;
  // The original direction is kept because LOTTYPE itself is overwritten. Without cTo, 'F' becomes
  // 'B' and anything else becomes 'F'.
  cSavedDir = pLot->LOTTYPE[0];
  pLot->LOTTYPE[0] = cTo != '\0' ? cTo : (cSavedDir == 'F' ? 'B' : 'F');
  return Next{NEXT, c - 1};
}

CLotPass::Step CLotPass::WaitForRelations(_job* j) {
  // A forced lot is placed without regard to its relations: it would otherwise stop at its
  // first job, whose related jobs in the flipped direction are not placed yet. The relations
  // of an earlier job must not bind it either.
  if (params.m_nRetry) {
    engine.m_waitTime.FreeJobLinks();
    engine.m_waitTime.FreeLotLinks();
    return GO_ON;
  }
  // Stays NULL when no constraint row is reported; the lot then still waits, but nothing is
  // entered in the waiting list.
  _lotstartconstrain* pRow = NULL;
  int r = engine.PrepareWaitTimes(j, pLot, &pRow);
  if (r == WAIT_OTHER_LOT) {
    if (pRow != NULL) {
      // The awaited lot depends on the direction: a forward lot waits for the row's PREVLOT, a
      // backward lot for the row's own LOT. The entry is filed under the awaited lot, with the
      // position of the waiting one.
      bool bForward = pLot->LOTTYPE[0] == 'F';
      std::string awaited = bForward ? FIELD(pRow->PREVLOTCODE) : FIELD(pRow->LOTCODE);
      int nAwaited = bForward ? pRow->PREVLOTNUMBER : pRow->LOTNUMBER;
      if (lsc->Add(awaited.c_str(), nAwaited, nLotPos, &lots[nLotPos]) != 0)
        engine.WriteLog(engine.LoadMessage(IDS_VELK_WAITING_LOT, 0), FIELD(pLot->LOTCODE).c_str(), pLot->LOTNUMBER);
    }
    return kind == DBR || kind == FULL ? END_LOT : SKIP;
  }
  // Unlike a wait for another lot, this also ends the lot in the LOTS pass, where the other case
  // only skips the job.
  if (r == WAIT_NO_PLAN || r == WAIT_NO_PLAN2) {
    Log(IDS_VELK_RELATED_UNPLANNED, FIELD(j->JOBCODE).c_str());
    return kind == LOTS || kind == DBR || kind == FULL ? END_LOT : SKIP;
  }
  if (r == WAIT_NOT_PLACED) {
    if (kind == FULL) {
      Log(IDS_VELK_RELATED_UNPLANNED, FIELD(j->JOBCODE).c_str());
      return END_LOT;
    }
    // While sweeps remain the lot is marked for another try without a message; the last sweep
    // reports it instead.
    if (LastSweep())
      Log(IDS_VELK_RELATED_UNPLANNED, FIELD(j->JOBCODE).c_str());
    else
      retry[(size_t)nLotPos] = 1;
    return kind == DBR ? END_LOT : SKIP;
  }
  return GO_ON;
}

// Work area k for a main candidate: the job, its lot, the capability, the resource, row 0 and
// the requests of the pass; every search state of an earlier job is cleared.
void CLotPass::FillWork(int k, _job* j, _resource* pRes, _ability* pAbility) {
  CJobWork& w = *works[(size_t)k];
  w.m_pJob = j;
  w.m_pLot = pLot;
  w.m_pAbility = pAbility;
  w.m_pResource = pRes;
  w.m_nTolerance = engine.GetInterruptTolerance(pRes);
  w.m_nSubRes = 0;
  w.m_assign.assign(1, _assignresource());
  _assignresource& a = w.m_assign[0];
  memset(&a, 0, sizeof a);
  VelkCopyField(a.JOBCODE, j->JOBCODE);
  VelkCopyField(a.RESCODE, pRes->RESCODE);
  VelkCopyField(a.RESTYPE, pRes->RESTYPE);
  VelkCopyField(a.CONSTRAINRESQTY, pRes->CONSTRAINRESQTY);
  static_assert(sizeof a.RESERVE1 >= 13, "a sign, an int and the zero fit");
  a.RESERVE1[0] = '+';
  // The combination number follows the sign as text: with RESCOMBI 12 the field reads "+12" and
  // the zero goes to index 3. FillFixedCandidate reads the number back from index 1 on. The
  // longest int takes 11 characters, which with sign and zero makes the 13 asserted above.
  a.RESERVE1[1 + VelkWriteInt(a.RESERVE1 + 1, pAbility ? pAbility->RESCOMBI : 0)] = '\0';
  ResetSearchState(w);
  CResWeight& weight = *weights[(size_t)k];
  weight = CResWeight();
  // The ability's priority is the leading part: ability 2 and resource 15 give 2015. Resource
  // priorities below 1000 therefore never outweigh a step in the ability's priority.
  int nPriority = pAbility ? pAbility->RESPRIORITY * 1000 + pRes->RESPRIORITY : pRes->RESPRIORITY;
  // With a list of next resources in force, a candidate found there neither by its own code nor by
  // its group code loses the ability part, so 2015 becomes 15.
  if (nNextResCount > 0) {
    void* v = NULL;
    if (!nextRes.Lookup(VelkFieldZ(pRes->RESCODE).c_str(), v) && !nextRes.Lookup(VelkFieldZ(pRes->RESGROUPCODE).c_str(), v))
      nPriority = pRes->RESPRIORITY;
  }
  weight.m_nResPriority = nPriority;
  weight.m_nSubPriority = 0;
}

// Work areas are reused from job to job, so results, retry flags, times and setup maps must all be
// cleared here, or an old retry flag could trigger a re-placement for the wrong job. The pass's
// current requests are copied in at the same time.
void CLotPass::ResetSearchState(CJobWork& w) {
  w.m_bResume = bResume;
  w.m_tResume = tResume;
  w.m_bMinStart = bMinStart;
  w.m_tMinStart = tMinStart;
  w.m_bSerialWait = bSerialWait;
  memcpy(w.m_szPassText, szPassText, sizeof w.m_szPassText);
  // A pointer to the pass's own table, so all work areas share it; the other requests are copies.
  w.m_pSerialTimes = &serial;
  w.m_bWaitRetry = w.m_bRackRetry = w.m_bSerialRetry = 0;
  w.m_bRackFull = 0;
  w.m_nFullTime = 0;
  w.m_dFullAmount = 0;
  w.m_dAmount = 0;
  w.m_tBound = w.m_tLatest = 0;
  w.m_tSetupBoundBefore = w.m_tSetupBoundAfter = 0;
  w.m_mfg.n = w.m_pre.n = w.m_post.n = w.m_prevPost.n = w.m_nextPre.n = 0;
  w.m_nProductTime = w.m_nPreTime = w.m_nPostTime = w.m_nPrevPostTime = w.m_nNextPreTime = 0;
  w.m_pPrevJob = w.m_pNextJob = NULL;
  w.m_szPrevPostCode[0] = w.m_szPreCode[0] = w.m_szPostCode[0] = w.m_szNextPreCode[0] = '\0';
  w.m_mapPostSubDan.RemoveAll();
  w.m_mapPreSubDan.RemoveAll();
}

// A job whose resource is fixed: its own rows, one candidate.
int CLotPass::FillFixedCandidate(_job* j, Step* pStep) {
  const VelkFieldZ code(j->JOBCODE);
  *pStep = SKIP;
  _assignresource* a0 = engine.GetAssignResource(j, 0);
  const bool bFull = kind == FULL;
  if (a0 == NULL) {
    Log(bFull ? IDS_VELK_FULL_NO_ROW : IDS_VELK_FIXED_NO_ROW, code.c_str());
    if (kind == LOTS) *pStep = END_LOT;
    return 0;
  }
  const VelkFieldZ res(a0->RESCODE);
  _resource* pRes = engine.FindResource(res.c_str());
  if (pRes == NULL) {
    Log(bFull ? IDS_VELK_FULL_NO_RESOURCE : IDS_VELK_FIXED_NO_RESOURCE, code.c_str(), res.c_str());
    return 0;
  }
  // The combination number stored behind the sign in RESERVE1 selects the ability along with the
  // item and the resource.
  _ability* pAbility = engine.FindAbility(VelkFieldZ(j->ITEMCODE).c_str(), res.c_str(), atoi(a0->RESERVE1 + 1));
  if (pAbility == NULL) {
    Log(bFull ? IDS_VELK_FULL_NO_ABILITY : IDS_VELK_FIXED_NO_ABILITY, code.c_str(), FIELD(j->ITEMCODE).c_str(),
        res.c_str());
    return 0;
  }
  FillWork(0, j, pRes, pAbility);
  CJobWork& w = *works[0];
  // The stored row replaces the one FillWork built, so its sign and combination number are kept as
  // they were.
  w.m_assign[0] = *a0;
  // Sub-resource rows are read in order up to the first gap. An unknown resource in one of them
  // rejects the whole candidate.
  for (int i = 1; i <= MAX_SUB_ROWS; i++) {
    _assignresource* a = engine.GetAssignResource(j, i);
    if (a == NULL) break;
    if (engine.FindResource(VelkFieldZ(a->RESCODE).c_str()) == NULL) {
      Log(bFull ? IDS_VELK_FULL_NO_RESOURCE : IDS_VELK_FIXED_NO_SUBRES, code.c_str(), FIELD(a->RESCODE).c_str());
      return 0;
    }
    // The row and the count grow together, so m_assign holds m_nSubRes + 1 rows, with the main
    // resource at index 0. CheckSerialOccupation walks the rows from 1 on that basis.
    w.m_assign.push_back(*a);
    w.m_nSubRes++;
  }
  return 1;
}

int CLotPass::FillCandidates(_job* j, Step* pStep) {
  *pStep = SKIP;
  if (engine.Count<_nextresconstrain>() > 0) {
    nextRes.RemoveAll();
    nNextResCount = engine.CollectAllowedResources(j, pLot, nextRes);
  }
  int n = engine.ListAbilities(j, resources.data(), abilities.data(), VELK_MAX_WORK_AREAS, &nextRes, nNextResCount, NULL);
  if (n <= 0) {
    Log(IDS_VELK_NO_CANDIDATE, FIELD(j->JOBCODE).c_str());
    return 0;
  }
  // The two vectors grow in step and do not shrink here, since index k must name the work area and
  // the weight of the same candidate.
  while ((int)works.size() < n) {
    works.emplace_back(new CJobWork);
    weights.emplace_back(new CResWeight);
  }
  for (int k = 0; k < n; k++) FillWork(k, j, resources[(size_t)k], abilities[(size_t)k]);
  // The count returned here, not the number of abilities, is what the pass places and chooses
  // from.
  return engine.EnumerateCandidates(j, n, works, weights);
}

void CLotPass::PlaceCandidates(_job* j, int n) {
  for (int k = 0; k < n; k++) {
    CJobWork& w = *works[(size_t)k];
    CResWeight& weight = *weights[(size_t)k];
    // A candidate dropped by one of the checks below keeps this 0, and ChooseAndCommit accepts
    // only a value of 1.
    weight.m_bEvaluated = 0;
    const _resource* pRes = w.m_pResource;
    // Placement ignores capacity in the infinite mode, for a forced lot, or when resource
    // conditions are enabled and this resource is marked 'N'. The last case is decided per
    // candidate, so one job can mix both kinds.
    bool bFree = engine.m_nRunMode == VELK_MODE_INFINITE || params.m_nRetry != 0 ||
                 (params.m_nResCndEnb == 1 && pRes->CONSTRAINRESQTY[0] == 'N');
    if (!bFree && engine.CheckSerialOccupation(&w) != 0) continue;
    if (engine.Count<_nextresconstrain>() > 0 && w.m_nSubRes > 0 && engine.CheckSubResourceConstraints(&w) != 1) continue;
    // The wait links are refreshed for every candidate after its resource and ability are set, so
    // that they do not stay on the previous candidate's pair.
    engine.m_waitTime.m_pResource = w.m_pResource;
    engine.m_waitTime.m_pAbility = w.m_pAbility;
    engine.m_waitTime.RefreshJobLinks();
    engine.m_waitTime.RefreshLotLinks();
    int r = PlaceOne(w, weight, j, bFree);
    // One such result among the candidates is enough. If the job then fails, Failure uses the flag
    // to try turning the lot to forward.
    if (r == -2 && pLot->LOTTYPE[0] == 'B' && params.m_nRetry == 0) bBackwardFailure = true;
  }
}

// Row 0's quantity and the routine of the main resource's type.
int CLotPass::PlaceOne(CJobWork& w, CResWeight& weight, _job* j, bool bFree) {
  const _resource* pRes = w.m_pResource;
  // A candidate without an ability requests 0.
  const double dRequest = w.m_pAbility ? w.m_pAbility->REQUESTQTY : 0;
  switch (pRes->RESTYPE[0]) {
  case 'E':
  case 'M':
  case 'P':
    w.m_assign[0].RESQTY = dRequest;
    break;
  case 'F':
    w.m_assign[0].RESQTY = kRateLoadedQty;
    return bFree ? engine.PlaceUnconstrainedTypeF(&weight, &w, pLot) : engine.PlaceOnTypeF(&weight, &w, pLot);
  case 'R':
    // Only this type scales with the job: a request of 0.5 for a quantity of 40 loads 20, while
    // 'E', 'M' and 'P' take the request as it is.
    w.m_assign[0].RESQTY = dRequest * j->QTY;
    break;
  default:
    Log(IDS_VELK_BAD_RESTYPE, FIELD(pRes->RESTYPE).c_str(), FIELD(pRes->RESCODE).c_str());
    return -1;
  }
  if (bFree) return engine.PlaceUnconstrained(&weight, &w, pLot);
  return pRes->RESTYPE[0] == 'M' ? engine.PlaceOnTypeM(&weight, &w, pLot) : engine.PlaceOnTypeEPR(&weight, &w, pLot);
}

CLotPass::Next CLotPass::ChooseAndCommit(int c, _job* j, int n) {
  int k = -1;
  // Weights are scaled only when there is something to compare; a single candidate just has to
  // have been evaluated.
  if (n != 1) {
    std::vector<CResWeight*> list;
    for (int i = 0; i < n; i++) list.push_back(weights[(size_t)i].get());
    k = engine.ScaleResWeights(list.data(), n, engine.FindProcess(VelkFieldZ(j->PROCESSCODE).c_str()));
  } else if (weights[0]->m_bEvaluated == 1) {
    k = 0;
  }
  // Covers no choice, an index out of range and a chosen candidate that was never evaluated.
  if (k < 0 || k >= n || weights[(size_t)k]->m_bEvaluated != 1) return Failure(c, j, n);
  CJobWork& w = *works[(size_t)k];
  // A retry flag means the placement found is not to be committed: related jobs have to move
  // first, and this job comes round again when the cursor returns to it.
  if (!w.m_bWaitRetry && !w.m_bRackRetry && !w.m_bSerialRetry) {
    if (engine.CommitJobAssignment(&w, params.m_nStockCalEnb) != 0) return Failure(c, j, n);
    // The other passes report these even while the log is switched off.
    const int bSavedLog = engine.m_bLog;
    if (kind == RESCHEDULE || kind == PROCESS_LOT) engine.m_bLog = 1;
    if (params.m_nRetry) Log(IDS_VELK_FORCED, FIELD(j->JOBCODE).c_str());
    ReportCutDown(w);
    engine.m_bLog = bSavedLog;
    return Next{Handled(n), c};
  }
  if (kind == FULL) {
    // The complete scheduling: a failed re-placement ends the walk.
    if (FullReplaced(w, c)) return Next{Handled(n), c};
    // Leaving by END_SWEEP bypasses both Handled and Failure, which otherwise clear these maps.
    ClearSetupMaps(n);
    return Next{END_SWEEP, c};
  }
  // The requests are tried in a fixed order, and one that fails falls through to the next that is
  // set. On success exactly one of the three pass requests is set and the other two are cleared.
  if (w.m_bWaitRetry && engine.ReplaceForWaitTime(&w, &c, resume) == 0) {
    // No time is set here: HandleJob takes it from the resume map when the cursor reaches the job
    // that was taken off the plan.
    bResume = 1;
    bMinStart = 0;
    pMinStartJob = NULL;
    bSerialWait = 0;
    return Next{Handled(n), c};
  }
  if (w.m_bRackRetry && engine.ReplaceForRackLimit(&w, &c) == 0) {
    bMinStart = 1;
    tMinStart = w.m_tMinStart;
    // The job that asked marks where the bound ends; it applies to the rows between the new cursor
    // and this one.
    pMinStartJob = j;
    bResume = 0;
    bSerialWait = 0;
    return Next{Handled(n), c};
  }
  if (w.m_bSerialRetry && engine.ReplaceForSerialOccupation(&w, &c) == 0) {
    bSerialWait = 1;
    memcpy(szPassText, w.m_szPassText, sizeof szPassText);
    szPassText[sizeof szPassText - 1] = '\0';
    bResume = 0;
    bMinStart = 0;
    pMinStartJob = NULL;
    return Next{Handled(n), c};
  }
  return Failure(c, j, n);
}

// The one re-placement the work area asks for (wait time, rack limit or serial occupation, in
// this order): true when it succeeded, else the failure is logged.
bool CLotPass::FullReplaced(CJobWork& w, int& c) {
  const std::string code = FIELD(engine.Rows<_job>()[c].JOBCODE);
  if (w.m_bWaitRetry) {
    if (engine.ReplaceForWaitTime(&w, &c, resume) == 0) {
      bResume = 1;
      bMinStart = 0;
      pMinStartJob = NULL;
      bSerialWait = 0;
      return true;
    }
    Log(IDS_VELK_FULL_WAIT_FAILED, code.c_str());
  } else if (w.m_bRackRetry) {
    if (engine.ReplaceForRackLimit(&w, &c) == 0) {
      bMinStart = 1;
      tMinStart = w.m_tMinStart;
      pMinStartJob = &engine.Rows<_job>()[c];
      bResume = 0;
      bSerialWait = 0;
      return true;
    }
    Log(IDS_VELK_FULL_RACK_FAILED, code.c_str());
  } else {
    if (engine.ReplaceForSerialOccupation(&w, &c) == 0) {
      bSerialWait = 1;
      memcpy(szPassText, w.m_szPassText, sizeof szPassText);
      szPassText[sizeof szPassText - 1] = '\0';
      bResume = 0;
      bMinStart = 0;
      pMinStartJob = NULL;
      return true;
    }
    engine.WriteLog("Serial Subresource Error. [%s]", code.c_str());
  }
  return false;
}

void CLotPass::ReportCutDown(const CJobWork& w) { VelkReportCutDown(engine, w); }

CLotPass::Next CLotPass::Failure(int c, _job* j, int n) {
  // The fallbacks run from mild to drastic: turn a backward lot round, force it, and only then
  // give the job up. The switch is tried only after a backward placement returned -2.
  if ((kind == LOTS || kind == DBR || kind == FULL) && bBackwardFailure && engine.SwitchLotToForward(pLot, &c) == 0)
    return Next{Switched(c, n), c};
  if (params.m_nScdOverStackEnb == 1 && params.m_nRetry == 0 && kind != FULL) {
    Next forced = Force(c);
    // The step comes from Handled, which may stop the pass at the job limit; only the row, one
    // before this job, is taken from Force.
    return Next{Handled(n), forced.nRow};
  }
  j->PRODUCTTIME = 0;
  if (!works.empty() && works[0]->m_bRackFull) engine.UnassignRelatedJobs(works[0].get());
  Log(IDS_VELK_NOT_PLACED, FIELD(j->JOBCODE).c_str());
  ClearSetupMaps(n);
  // Cleared so that the next job does not inherit the failure and turn its lot without cause.
  bBackwardFailure = false;
  return kind == DBR ? Next{END_LOT, c} : Skip(c);
}

void CLotPass::ClearSetupMaps(int n) {
  // Bounded by both counts, as n may come from a caller whose candidates were never built up to
  // that number.
  for (int k = 0; k < n && k < (int)works.size(); k++) {
    works[(size_t)k]->m_mapPostSubDan.RemoveAll();
    works[(size_t)k]->m_mapPreSubDan.RemoveAll();
  }
}

CLotPass::Step CLotPass::Handled(int n) {
  ClearSetupMaps(n);
  bBackwardFailure = false;
  // Re-placements, forced retries and direction switches after placement count as well as commits,
  // so one job can add more than 1.
  nJobsHandled++;
  bLotHandled = true;
  // A limit of 0 or less means none. With a limit of 5, the fifth handled job returns STOP_ALL.
  if (nJobLimit > 0 && nJobsHandled >= nJobLimit) {
    engine.WriteLog("***** Developer Tool * Job Count %d/%d **** (%d)", nJobsHandled, engine.Count<_job>(), nJobLimit);
    engine.WriteDebugJobCode(strJob.c_str());
    bJobLimitReached = true;
    return STOP_ALL;
  }
  return NEXT;
}

CLotPass::Next CLotPass::Skip(int c) {
  if (kind == FULL) return Next{NEXT, c};  // the walk goes on with the next row
  // The call may move c past the dependent jobs, so it has to finish before the Next is built. A
  // result other than 0 ends the lot.
  Step s = engine.SkipDependentJobs(&c, engine.Count<_job>() - 1, pLot->LOTTYPE[0]) == 0 ? NEXT : END_LOT;
  return Next{s, c};
}

void CLotPass::RemapResume(int nFirst, int nLast) { VelkRemapResume(engine, resume, nFirst, nLast); }

// Macros of this file end with it (the sources of a target are compiled together).
#undef FIELD
