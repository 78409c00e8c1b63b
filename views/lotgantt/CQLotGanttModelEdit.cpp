// CQLotGanttModelEdit.cpp - the lot Gantt's edits: snapping to the time scale, the drag
// decisions, the preparation of a job edit, the engine calls of a drop and of the change,
// result, split, unsplit and reschedule commands, the mark change, what follows every edit,
// and the enabling rules of the commands.
#include "CQLotGanttModel.h"

#include <string.h>

#include "QVFieldText.h"
#include "QVJobDragRules.h"
#include "QVJobEditPrep.h"
#include "QVResGanttCmdRules.h"
#include "QVShell.h"

namespace {

// The lot key built here is what the edits hand to AddChangedLots, so it has to match the row key
// that ChangeMark passes for the same purpose.
CString LotKeyOfJob(const _job* pJob) { return CQLotGanttObj::MakeKey(QVFieldString<CString>(pJob->LOTCODE), pJob->LOTNUMBER); }

// Rounds a non-negative number up to a multiple of five: 12 gives 15, and 15 stays 15.
long long RoundUp5(long long n) { return (n + 4) / 5 * 5; }

// Width in pixels of one step when a column of `total` units is cut into steps of `step`.
long long StepPixels(long long nColWidth, long long total, long long step) {
  // A column 48 pixels wide covering 24 hours in steps of 12 holds two steps of 24 pixels. A step
  // of zero, or one larger than the total, counts as the whole column, which keeps the division
  // below from dividing by zero.
  const long long n = step > 0 ? total / step : 0;
  return n > 0 ? nColWidth / n : nColWidth;
}

// The map stores untyped pointers and the cast is unchecked, so the caller must name the record
// type that the map really holds. A missing map and a missing key both give NULL.
template <class T>
T* LgLookup(CMapStringToPtr* pMap, LPCSTR pszKey) {
  void* p = NULL;
  return pMap != NULL && pMap->Lookup(pszKey, p) ? static_cast<T*>(p) : NULL;
}

}  // namespace

// ---- snapping --------------------------------------------------------------------------------
long long CQLotGanttModel::RoundToScale(__time64_t& tm, int nLowUnit, int nLowInt, int nColWidth) {
  // Snaps tm in place and returns the signed number of seconds added, negative when the time moved
  // back. A return of 0 can mean an already aligned time or a scale that does not snap; in the
  // latter case tm is untouched.
  struct tm tmv;
  __time64_t v = tm;
  // A positive interval keeps the step above zero in the divisions below.
  if (_localtime64_s(&tmv, &v) != 0 || nLowInt <= 0 || nColWidth <= 0) return 0;
  // Snapped times are rebuilt from local midnight, so the steps line up with the wall clock and
  // not with the epoch.
  const __time64_t tMidnight = QVGanttMakeLocal(tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday, 0, 0, 0);
  const long long h = tmv.tm_hour, m = tmv.tm_min, s = tmv.tm_sec;
  __time64_t tNew = tm;
  if (nLowUnit == QVGANTT_LOW_DAY || nLowUnit == QVGANTT_LOW_WEEK) {
    // Steps are counted in hours and halved while one is wider than 14 pixels. A one-day column of
    // 60 pixels goes 24, 12, 6 (15 pixels) and stops at 3 hours (7 pixels).
    const long long total = (nLowUnit == QVGANTT_LOW_WEEK ? 7 : 1) * static_cast<long long>(nLowInt) * 24;
    long long step = total;
    while (StepPixels(nColWidth, total, step) > 14 && step / 2 > 1) step /= 2;
    // Only the hour is rounded up, and minutes and seconds are dropped. With a step of 3, 10:50
    // becomes 12:00 and 12:50 also becomes 12:00, while 23:10 becomes 24 hours, the next midnight.
    tNew = tMidnight + (h + step - 1) / step * step * 3600;
  } else if (nLowUnit == QVGANTT_LOW_HOUR) {
    const long long total = static_cast<long long>(nLowInt) * 60;
    long long step = total;
    // Halving with rounding to fives takes a 60-minute column through 60, 30, 15 and 10. At 60
    // pixels wide, 15 minutes still take 15 pixels, so the step ends at 10 minutes.
    while (StepPixels(nColWidth, total, step) > 14) {
      const long long next = RoundUp5(step / 2);
      // The next value after 10 would be 5, which ends the loop, so an hour scale never snaps
      // finer than 10 minutes. The second test stops a step that would no longer shrink.
      if (next <= 5 || next >= step) break;
      step = next;
    }
    // Adding half a step rounds to the nearest one: with a step of 10, minute 26 gives 30 and
    // minute 24 gives 20. Minute 55 gives 60, which carries into the next hour because the sum is
    // in seconds.
    tNew = tMidnight + h * 3600 + (m + step / 2) / step * step * 60;
  } else if (nLowUnit == QVGANTT_LOW_MINUTE) {
    // Columns of fewer than five minutes are not snapped at all.
    if (nLowInt < 5) return 0;
    const long long total = nLowInt;
    long long step = total;
    while (StepPixels(nColWidth, total, step) > 10) {
      const long long next = RoundUp5(step / 2);
      // Below six the sequence jumps straight to single minutes: a step of 10 halves to 5 and so
      // becomes 1, provided the step of 10 was wider than 10 pixels.
      if (next < 6) {
        step = 1;
        break;
      }
      if (next >= step) break;
      step = next;
    }
    // With single-minute steps the seconds decide: 10:07:29 goes to 10:07 and 10:07:30 to 10:08.
    if (step > 1) tNew = tMidnight + h * 3600 + (m + step / 2) / step * step * 60;
    else tNew = tMidnight + h * 3600 + (m + (s >= 30 ? 1 : 0)) * 60;
  } else {
    return 0;
  }
  const long long nAdded = tNew - tm;
  tm = tNew;
  return nAdded;
}

// ---- drag decisions --------------------------------------------------------------------------
// A selection confirmed outside the views ('1'-'7') or holding a time-confirmed job never
// moves by drag (the same rule as the resource Gantt: a drag's confirm byte would otherwise
// turn an outside confirmation into the planner's own).
BOOL CQLotGanttModel::CanDragSelection() const {
  // One such job blocks the drag of the whole selection. An empty selection passes, so BeginDrag
  // separately requires the pressed bar to be selected.
  for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) {
    const char ch = m_selBars[i]->m_pJob->FIXEDFLAG[0];
    if (IsExternalConfirm(ch) || (ConfirmFlagsFromChar(ch) & QV_CONFIRM_TIME) != 0) return FALSE;
  }
  return TRUE;
}

// Decides what a press may start. A press on a selected bar drags the selection, and a press on a
// mark with no bar under it and without Ctrl drags the mark. A press on an unselected bar starts
// nothing, even when a mark lies there too.
int CQLotGanttModel::BeginDrag(CQResourceBarList* pPressed, int nHoverMark, CQLotGanttObj* pMarkRow, BOOL bCtrl,
                               BOOL bRight) {
  // The old drag is cleared before any test, so a refused press cannot leave an earlier mode or
  // mark row behind.
  m_nDragMode = QVLOT_DRAG_NONE;
  m_pMarkRow = NULL;
  m_nMark = QVLOT_MARK_NONE;
  if (m_pHost == NULL || !m_pHost->IsPlanWritable() || bRight) return m_nDragMode;
  if (pPressed != NULL && pPressed->m_bSelected && CanDragSelection()) {
    m_nDragMode = QVLOT_DRAG_BARS;
  } else if (pPressed == NULL && !bCtrl && nHoverMark != QVLOT_MARK_NONE && pMarkRow != NULL) {
    m_nDragMode = QVLOT_DRAG_MARK;
    m_pMarkRow = pMarkRow;
    m_nMark = nHoverMark;
  }
  return m_nDragMode;
}

void CQLotGanttModel::CancelDrag() {
  m_nDragMode = QVLOT_DRAG_NONE;
  m_pMarkRow = NULL;
  m_nMark = QVLOT_MARK_NONE;
}

// A drop edits only if the pointer moved at least two pixels sideways, so 100 to 101 is still a
// click, and if IsDragRelease accepts the press and release ticks. Vertical movement plays no
// part.
BOOL CQLotGanttModel::IsDropEdit(int nPressX, int nReleaseX, DWORD nPressTick, DWORD nReleaseTick) {
  const int dx = nReleaseX - nPressX;
  return (dx >= 2 || dx <= -2) && IsDragRelease(nPressTick, nReleaseTick);
}

// ---- preparation -----------------------------------------------------------------------------
int CQLotGanttModel::PrepareJobEdit(QVLotPlanEdit& edit, long long nStartShift, long long nEndShift, BOOL bSnap) {
  // The answer is 1 when the caller may go on to the engine and 2 when the edit is abandoned. The
  // busy scope opened next lasts until return, so it also covers the time RunPlanEdit is running.
  if (QVBusyScope::IsBusy() || edit.pBar == NULL || edit.pBar->m_pJob == NULL) return 2;
  QVBusyScope busy;
  const _job& job = *edit.pBar->m_pJob;
  // Shifts are in seconds from edit.tmStart and edit.tmEnd, which are the job's own times for a
  // single edit and the span of the selection for a group.
  __time64_t tStart = edit.tmStart + nStartShift, tEnd = edit.tmEnd + nEndShift;
  long long nAppliedStart = 0, nAppliedEnd = 0;
  // An unmoved start is not snapped. Without this test, merely opening the dialog with zero shifts
  // would pull the job onto the grid.
  if (bSnap && nStartShift != 0) {
    const __time64_t tDragged = tStart;
    RoundToScale(tStart);
    // The grid never takes the job before the jobs feeding it unless it was dragged there.
    QVResGanttSource src;
    // The bound concerns this one job, so it applies only when the job supplies the start being
    // edited. In a group whose first bar is not the earliest, it is skipped.
    if (job.JOBSTART == edit.tmStart && m_pHost->GetSource(src))
      tStart = SnapStartWithinBound(tDragged, tStart, QVFeedingJobsEnd(src, job));
    // What was really applied after snapping, not the raw drag distance, is what the inner times
    // below must follow.
    nAppliedStart = tStart - edit.tmStart;
  }
  if (edit.nKind == 1) {
    // A move keeps the bar's length: the end the dialog shows is the one the placement keeps.
    tEnd = edit.tmEnd + (tStart - edit.tmStart);
    nAppliedEnd = nAppliedStart;
  } else if (bSnap && nEndShift != 0) {
    RoundToScale(tEnd);
    nAppliedEnd = tEnd - edit.tmEnd;
  }
  // The edit works on a copy, so a cancelled dialog leaves the planned times of the live job
  // alone.
  memcpy(&edit.work, &job, sizeof job);
  edit.work.JOBSTART = tStart;
  edit.work.JOBEND = tEnd;
  // Zero means the time is not set, and shifting it would turn it into a bogus date. The first
  // pair follows the start and the second pair follows the end, which differ when only one side of
  // the job changes.
  if (edit.work.INTSTART != 0) edit.work.INTSTART += nAppliedStart;
  if (edit.work.INTEND != 0) edit.work.INTEND += nAppliedStart;
  if (edit.work.INTBSTART != 0) edit.work.INTBSTART += nAppliedEnd;
  if (edit.work.INTBEND != 0) edit.work.INTBEND += nAppliedEnd;
  // The outputs start equal to the inputs, so the path without a dialog returns usable values.
  edit.strResourceOut = edit.strResource;
  edit.nComb = 0;
  edit.nDirectionOut = edit.nDirection;
  // With nBarMoveMes at 0 a move skips the dialog. The confirm byte set here is later applied to
  // the moved jobs by EditAftermath.
  if (edit.nKind != 0 && m_set.nBarMoveMes == 0) {
    edit.work.FIXEDFLAG[0] = edit.nLock ? ConfirmByteWithoutDialog(job.FIXEDFLAG[0], TRUE) : 0;
    edit.work.FIXEDFLAG[1] = 0;
    return 1;
  }
  edit.bReadOnly = !m_pHost->IsPlanWritable();
  // The resources offered: the caller's (empty) list, or the engine's answer for this job.
  if (!m_pCandidates) m_pCandidates.reset(new QVResCandidates);
  // The candidate buffer is kept between edits, so it is wiped to stop the last job's resources
  // from being offered. When the caller gives the list, it stays empty.
  memset(m_pCandidates.get(), 0, sizeof *m_pCandidates);
  if (!edit.bCandidatesGiven) m_pHost->QueryJobCandidates(job, *m_pCandidates);
  // The model keeps ownership of this memory and the next preparation overwrites it.
  edit.pCandidates = m_pCandidates.get();
  if (m_pHost->RunPlanEdit(edit) != IDOK) return 2;
  // EXTEND goes into the live job here because the engine edits filled in by the callers do not
  // carry it. Group edits use nSubJobMode 1 and skip this.
  if (edit.nSubJobMode == 0 && !edit.strExtend.IsEmpty()) {
    QVFieldAssign(edit.work.EXTEND, edit.strExtend);
    QVFieldAssign(edit.pBar->m_pJob->EXTEND, edit.strExtend);
  }
  return 1;
}

// ---- engine edits ----------------------------------------------------------------------------
BOOL CQLotGanttModel::CallEngine(const QVEngineEdit& e) {
  // The return value is a result code and not a plain yes or no: 0 is success, -1 means no host,
  // and some other codes ask for an insertion instead.
  ++m_nEngineCalls;
  return m_pHost != NULL ? m_pHost->CallEngineEdit(e, EngineBuffer()) : -1;
}

// The engine's changed resources for the other views: NULL when every slot is used (codes may
// have been left out, and no empty slot ends the list), which they take as "any resource".
const char* CQLotGanttModel::ReportedResources() const {
  // This test relies on the buffer being zeroed before the engine runs; otherwise a leftover in
  // the last slot would look like a full list.
  return m_changed[QVRESGANTT_BUFFER_SLOTS - 1][0] != 0 ? NULL : &m_changed[0][0];
}

// What follows an engine edit: the key indexes always; only a success marks the tables,
// rewrites the confirm letters, and refreshes, notifies and reselects. The buffer is emptied.
void CQLotGanttModel::EditAftermath(int nResult, BYTE byConfirm, const CStringArray& jobs, const CStringArray& lots,
                                    int nHint) {
  // The maps are rebuilt first because the job lookups below go through them.
  m_pHost->RebuildEditKeyMaps();
  if (nResult == 0) {
    m_pHost->MarkEditTablesModified();
    QVResGanttSource src;
    if (m_pHost->GetSource(src))
      for (INT_PTR i = 0; i < jobs.GetSize(); ++i)
        if (_job* pJob = LgLookup<_job>(src.pJobs, jobs[i]))
          SetJobConfirm(pJob, ApplyConfirmByte(pJob->FIXEDFLAG[0], byConfirm));
    // The changed lots and lines must be set before RefreshView and cleared after it, so that they
    // apply to this refresh and not to a later one.
    m_pHost->AddChangedLots(lots);
    // The lines the engine names are the only ones it wrote (none named: not known).
    NoteChangedLines(m_changed[0][0] != 0 ? EngineBuffer() : NULL);
    m_pHost->RefreshView();
    NoteChangedLines(NULL);
    m_pHost->ClearChangedLots();
    // The resources are read from m_changed, so this call has to come before the buffer is
    // emptied.
    m_pHost->NotifyViews(ReportedResources(), nHint);
    // Selection is restored by job code because codes stay valid even if the refresh replaced the
    // bars.
    SelectJobsByCode(jobs);
  }
  memset(m_changed, 0, sizeof m_changed);
}

// Moves one job or a whole selection. For a group the two times describe the new span of all
// selected jobs. Returns -1 with nothing to move, 2 when the preparation is abandoned, otherwise
// the engine's last answer.
int CQLotGanttModel::MoveSelectedJobs(__time64_t tmNewStart, __time64_t tmNewEnd) {
  if (m_pHost == NULL || m_selBars.GetSize() == 0) return -1;
  memset(m_changed, 0, sizeof m_changed);
  CStringArray jobs, lots;
  QVLotPlanEdit edit;
  edit.pBar = m_selBars[0];
  edit.pRow = RowOfBar(edit.pBar);
  edit.nKind = 1;
  edit.nLock = m_set.nBarConfirm;
  QVEngineEdit e;
  int nResult;
  if (m_selBars.GetSize() == 1) {
    const _job& job = *edit.pBar->m_pJob;
    edit.tmStart = job.JOBSTART;
    edit.tmEnd = job.JOBEND;
    edit.strResource = edit.pBar->m_szRes;
    if (PrepareJobEdit(edit, tmNewStart - job.JOBSTART, tmNewEnd - job.JOBEND, TRUE) != 1) return 2;
    jobs.Add(edit.pBar->m_strJob);
    lots.Add(LotKeyOfJob(&job));
    e.nCall = QV_CALL_MOVE_JOB;
    e.strJob = edit.pBar->m_strJob;
    // An empty resource from the preparation means the bar keeps the one it is on.
    e.strResource = edit.strResourceOut.IsEmpty() ? CString(edit.pBar->m_szRes) : edit.strResourceOut;
    e.nComb = edit.nComb;
    e.tm = edit.work.JOBSTART;
    e.dQty = edit.work.QTY;
    nResult = CallEngine(e);
    // Some answers to a move mean that the job should be inserted on one side instead. The same
    // request is then sent again with the side filled in, and the second answer is the one that
    // counts.
    if (InsertSideForMoveResult(nResult) != 0) {
      e.nCall = QV_CALL_INSERT_JOB;
      e.nSide = InsertSideForMoveResult(nResult);
      nResult = CallEngine(e);
    }
  } else {
    // The group is handled as one block from the earliest start to the latest end: jobs of
    // 8:00-10:00 and 9:00-12:00 give 8:00-12:00.
    __time64_t tMin = m_selBars[0]->m_pJob->JOBSTART, tMax = m_selBars[0]->m_pJob->JOBEND;
    for (INT_PTR i = 1; i < m_selBars.GetSize(); ++i) {
      tMin = m_selBars[i]->m_pJob->JOBSTART < tMin ? m_selBars[i]->m_pJob->JOBSTART : tMin;
      tMax = m_selBars[i]->m_pJob->JOBEND > tMax ? m_selBars[i]->m_pJob->JOBEND : tMax;
    }
    const _order* pOrder = edit.pRow != NULL ? edit.pRow->m_pOrder : NULL;
    // Direction 2 comes from the first selected bar's order. A bar without a row or an order gets
    // direction 1.
    edit.nDirection = pOrder != NULL && pOrder->LOTTYPE[0] == 'B' ? 2 : 1;
    edit.tmStart = tMin;
    edit.tmEnd = tMax;
    // No single resource fits a group, so the candidate list is left empty and the resource cannot
    // be changed.
    edit.bCandidatesGiven = TRUE;
    edit.nSubJobMode = 1;
    edit.bResourceChangeable = FALSE;
    if (PrepareJobEdit(edit, tmNewStart - tMin, tmNewEnd - tMax, TRUE) != 1) return 2;
    long long nShift;
    // The shift is measured at the end for direction 2 and at the start otherwise, because the
    // dialog may have changed them differently. If the span ended at 12:00 and now ends at 13:00,
    // the shift is 3600. Sorting must come before the codes are packed, since the engine gets them
    // in that order.
    if (edit.nDirectionOut == 2) {
      SortSelection(TRUE);
      nShift = edit.work.JOBEND - tMax;
    } else {
      SortSelection(FALSE);
      nShift = edit.work.JOBSTART - tMin;
    }
    e.nCall = QV_CALL_MOVE_MULTI;
    e.nCount = static_cast<int>(m_selBars.GetSize());
    // Codes are packed in zero-filled slots of 47 bytes, the third starting at byte 94. Copying at
    // most 46 characters leaves a terminating zero in each slot.
    e.jobs.assign(static_cast<size_t>(e.nCount) * 47, 0);
    for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) {
      const CString& strJob = m_selBars[i]->m_strJob;
      memcpy(&e.jobs[static_cast<size_t>(i) * 47], strJob, strJob.GetLength() < 46 ? strJob.GetLength() : 46);
      jobs.Add(strJob);
      const CString strLot = LotKeyOfJob(m_selBars[i]->m_pJob);
      // Several selected jobs can share a lot, and each lot is listed once.
      BOOL bHave = FALSE;
      for (INT_PTR k = 0; k < lots.GetSize() && !bHave; ++k) bHave = lots[k] == strLot;
      if (!bHave) lots.Add(strLot);
    }
    e.nShift = nShift;
    e.nDirection = edit.nDirectionOut == 2 ? 2 : 1;
    nResult = CallEngine(e);
    if (InsertSideForMoveResult(nResult) != 0) {
      e.nCall = QV_CALL_INSERT_MULTI;
      e.nSide = InsertSideForMoveResult(nResult);
      nResult = CallEngine(e);
    }
  }
  EditAftermath(nResult, static_cast<BYTE>(edit.work.FIXEDFLAG[0]), jobs, lots, QVLOT_HINT_NONE);
  return nResult;
}

// Opens the move dialog on the selection's present times. Both shifts are zero, so nothing is
// snapped beforehand.
int CQLotGanttModel::MoveWithDialog() {
  if (m_selBars.GetSize() == 0) return -1;
  __time64_t tMin = m_selBars[0]->m_pJob->JOBSTART, tMax = m_selBars[0]->m_pJob->JOBEND;
  for (INT_PTR i = 1; i < m_selBars.GetSize(); ++i) {
    tMin = m_selBars[i]->m_pJob->JOBSTART < tMin ? m_selBars[i]->m_pJob->JOBSTART : tMin;
    tMax = m_selBars[i]->m_pJob->JOBEND > tMax ? m_selBars[i]->m_pJob->JOBEND : tMax;
  }
  // The setting is switched only for this call and restored whatever MoveSelectedJobs returns, so
  // a cancelled dialog does not leave it on.
  const int nKeep = m_set.nBarMoveMes;
  m_set.nBarMoveMes = 1;
  const int nResult = MoveSelectedJobs(tMin, tMax);
  m_set.nBarMoveMes = nKeep;
  return nResult;
}

// Edits one job in place. Unlike a move it sends both start and end to the engine, so the job's
// length may change.
int CQLotGanttModel::ChangeJob() {
  if (m_pHost == NULL || m_selBars.GetSize() != 1) return -1;
  memset(m_changed, 0, sizeof m_changed);
  QVLotPlanEdit edit;
  edit.pBar = m_selBars[0];
  edit.pRow = RowOfBar(edit.pBar);
  const _job& job = *edit.pBar->m_pJob;
  edit.tmStart = job.JOBSTART;
  edit.tmEnd = job.JOBEND;
  edit.strResource = edit.pBar->m_szRes;
  edit.nKind = 0;
  const int nKeep = m_set.nBarMoveMes;
  m_set.nBarMoveMes = 1;
  const int nPrep = PrepareJobEdit(edit, 0, 0, TRUE);
  m_set.nBarMoveMes = nKeep;
  if (nPrep != 1) return 2;
  QVEngineEdit e;
  e.nCall = QV_CALL_UPDATE_JOB;
  e.strJob = edit.pBar->m_strJob;
  e.strResource = edit.strResourceOut.IsEmpty() ? CString(edit.pBar->m_szRes) : edit.strResourceOut;
  e.nComb = edit.nComb;
  e.tm = edit.work.JOBSTART;
  e.tmEnd = edit.work.JOBEND;
  e.dQty = edit.work.QTY;
  CStringArray jobs, lots;
  jobs.Add(edit.pBar->m_strJob);
  lots.Add(LotKeyOfJob(&job));
  const int nResult = CallEngine(e);
  EditAftermath(nResult, static_cast<BYTE>(edit.work.FIXEDFLAG[0]), jobs, lots, QVLOT_HINT_NONE);
  return nResult;
}

// Sets a lot's mark without calling the engine: the time goes straight into the lot, or through
// the mark dialog when nMarkDispDlg is 1. FALSE means nothing changed and no view was refreshed.
BOOL CQLotGanttModel::ChangeMark(CQLotGanttObj* pRow, int nMark, __time64_t tm) {
  CancelDrag();
  if (m_pHost == NULL || pRow == NULL || pRow->m_pLot == NULL) return FALSE;
  _lot* pLot = pRow->m_pLot;
  _order* pOrder = pRow->m_pOrder;
  // Lot number 0 shares its date with the order, so the direct path below writes both when an
  // order is present.
  const BOOL bLotZero = pLot->LOTNUMBER == 0;
  if (m_set.nMarkDispDlg == 1) {
    QVLotMarkEdit edit;
    edit.pRow = pRow;
    edit.nMark = nMark;
    edit.tm = tm;
    if (m_pHost->RunMarkEdit(edit) != IDOK || (!edit.bLotChanged && !edit.bOrderChanged)) return FALSE;
    m_pHost->MarkOrderLotModified(edit.bOrderChanged, edit.bLotChanged);
  } else {
    if (nMark == QVLOT_MARK_DUE) {
      pLot->EST = tm;
      if (bLotZero && pOrder != NULL) pOrder->EST = tm;
    } else {
      pLot->SST = tm;
      if (bLotZero && pOrder != NULL) pOrder->SST = tm;
    }
    m_pHost->MarkOrderLotModified(bLotZero && pOrder != NULL, TRUE);
  }
  CStringArray lots;
  lots.Add(pRow->m_strKey);
  m_pHost->AddChangedLots(lots);
  m_pHost->RefreshView();
  m_pHost->ClearChangedLots();
  m_pHost->NotifyViews(NULL, QVLOT_HINT_NONE);
  return TRUE;
}

// Records a result for one bar. Returns -1 when the command does not apply, 2 when the dialog is
// cancelled, otherwise the engine's answer.
int CQLotGanttModel::ChangeResult() {
  if (m_pHost == NULL || m_selBars.GetSize() != 1 || !m_pHost->IsPlanWritable()) return -1;
  // The first selected bar in row and bar order.
  CQResourceBarList* pBar = NULL;
  for (INT_PTR i = 0; i < m_rows.GetSize() && pBar == NULL; ++i)
    for (int b = 0; b < m_rows[i]->BarCount() && pBar == NULL; ++b)
      if (m_rows[i]->Bar(b)->m_bSelected) pBar = m_rows[i]->Bar(b);
  if (pBar == NULL) return -1;
  memset(m_changed, 0, sizeof m_changed);
  _result rec = {};
  int nStatus = 0;
  if (m_pHost->RunResultEdit(*pBar, rec, nStatus) != IDOK) return 2;
  // The codes are written after the dialog, so the record belongs to this bar whatever the dialog
  // put there.
  QVFieldAssign(rec.JOBCODE, pBar->m_strJob);
  QVFieldAssign(rec.RESOURCECODE, pBar->m_szRes);
  // "未" is stored as 'N' as the resource Gantt stores it, so that both views write the same.
  rec.STATUS[0] = nStatus == 0 ? 'N' : nStatus == 1 ? 'C' : 'E';
  rec.STATUS[1] = 0;
  QVEngineEdit e;
  e.nCall = QV_CALL_UPDATE_RESULT;
  e.strJob = pBar->m_strJob;
  e.result = rec;
  // The key is taken before the engine runs, while the job record is still as it was selected.
  const CString strLot = LotKeyOfJob(pBar->m_pJob);
  const int nResult = CallEngine(e);
  m_pHost->RebuildEditKeyMaps();
  if (nResult == 0) {
    m_pHost->MarkResultModified();
    CStringArray lots, jobs;
    lots.Add(strLot);
    jobs.Add(pBar->m_strJob);
    m_pHost->AddChangedLots(lots);
    m_pHost->RefreshView();
    m_pHost->ClearChangedLots();
    m_pHost->NotifyViews(NULL, QVLOT_HINT_EDITED);
  }
  memset(m_changed, 0, sizeof m_changed);
  return nResult;
}

// ---- command states --------------------------------------------------------------------------
QVLotCmdState CQLotGanttModel::CommandState(UINT nId) const {
  QVLotCmdState st;
  const BOOL W = m_pHost != NULL && m_pHost->IsPlanWritable();
  const QVConfirmCounts& c = m_counts;
  // These counts must agree with m_selBars: below, a positive S is taken as proof that the first
  // bar exists.
  const int S = c.nSelected, X = c.nExternal, T = c.nTimeFixed, R = c.nResourceFixed, Q = c.nQuantityFixed,
            F = c.nFullyFixed;
  const _job* pFirst = S > 0 ? m_selBars[0]->m_pJob : NULL;
  const char chFirst = pFirst != NULL ? pFirst->FIXEDFLAG[0] : 0;
  // An empty selection leaves this TRUE, so the commands using it also test S.
  BOOL bMto = m_set.nOrderMadeMode != 0 && W;
  for (INT_PTR i = 0; i < m_selBars.GetSize() && bMto; ++i)
    bMto = m_selBars[i]->m_pJob->JOBNUMBER == 0 && m_selBars[i]->m_pJob->LOTNUMBER == 0;
  BOOL bOneLotCode = S > 0;
  for (INT_PTR i = 1; i < m_selBars.GetSize() && bOneLotCode; ++i)
    bOneLotCode = QVFieldEquals(m_selBars[i]->m_pJob->LOTCODE, QVFieldString<CString>(pFirst->LOTCODE));
  switch (nId) {
    // Disabled once the fully fixed and external bars make up the whole selection, for example S
    // 3, F 2 and X 1.
    case 32820: st.bEnabled = W && S > 0 && S != F + X; break;
    case 32821: st.bEnabled = W && S > 0 && T + R + Q + X > 0; break;
    case 32909:
    case 9153:
      // X < S needs at least one bar that is not externally confirmed, and it also fails for an
      // empty selection. The check mark appears as soon as one bar has the confirmation.
      st.bEnabled = W && X < S;
      st.nCheck = T > 0;
      break;
    case 32910:
    case 9154:
      st.bEnabled = W && X < S;
      st.nCheck = R > 0;
      break;
    case 32911:
    case 9155:
      st.bEnabled = W && X < S;
      st.nCheck = Q > 0;
      break;
    case 32912:
    case 32913: st.bEnabled = W && X < S; break;
    case 33146:
      st.bEnabled = W && m_set.nExtConfirm != 0 && X + T + R + Q > 0;
      st.nCheck = X > 0;
      break;
    case 32861:
    case 32862:
    case 33053: st.bEnabled = W; break;
    case 32888: st.bEnabled = X == 0 && S == 1; break;
    case 32889: st.bEnabled = W && X == 0 && S > 0; break;
    case 32842: st.bEnabled = W && S == 1; break;
    case 32880:
      st.bEnabled = W && S == 1 && X == 0 && !IsExternalConfirm(chFirst) && !(chFirst >= 'C' && chFirst <= 'F');
      break;
    case 32881:
    case 32882: {
      // The cheap tests come first; only a job that passes them is looked up in the plan's jobs
      // and results.
      if (!(W && S == 1 && X == 0 && !IsExternalConfirm(chFirst) && !(chFirst >= 'C' && chFirst <= 'F'))) break;
      QVResGanttSource src;
      if (m_pHost == NULL || !m_pHost->GetSource(src)) break;
      st.bEnabled = ResGanttUnsplitAllowed(*pFirst, nId == 32882, src.pJobs, src.pResults);
      break;
    }
    case 32890: st.bEnabled = S > 0; break;
    case 32893: {
      CMapStringToPtr lots;
      // The map serves as a set of lot keys. Bars of lots A, A and B give a count of 2 and enable
      // the command.
      for (INT_PTR i = 0; i < m_selBars.GetSize(); ++i) lots.SetAt(LotKeyOfJob(m_selBars[i]->m_pJob), NULL);
      st.bEnabled = W && S > 1 && lots.GetCount() == 2;
      break;
    }
    case 33196:
      // S == 2 must be tested first, because the second bar is read right after it.
      st.bEnabled = bMto && S == 2 && QVFieldEquals(m_selBars[1]->m_pJob->LOTCODE, QVFieldString<CString>(pFirst->LOTCODE));
      break;
    case 33197:
    case 33198: st.bEnabled = bMto && S == 1; break;
    case 33199:
    case 33200: st.bEnabled = bMto && S > 0 && bOneLotCode; break;
    case 32846:
    case 32822: st.bEnabled = W && S > 0; break;
    case 32885:
    case 32887: st.bEnabled = S == 1 && BarOverlapsAnother(m_selBars[0]); break;
    case 32879:
    case 32884: st.bEnabled = nId == 32884 ? S == 1 : S > 0; break;
    case 32883:
      st.bEnabled = TRUE;
      st.nCheck = m_set.bNoStack ? 1 : 0;
      break;
    case 33189: st.bEnabled = W && S > 0; break;
    default: st.bEnabled = TRUE; break;
  }
  return st;
}

// ---- split, unsplit, reschedule ----------------------------------------------------------------
int CQLotGanttModel::UnsplitJob(BOOL bAll) {
  if (m_pHost == NULL || m_selBars.GetSize() != 1) return -1;
  const _job* pJob = m_selBars[0]->m_pJob;
  CString strJob = QVFieldString<CString>(pJob->JOBCODE);
  // Undoing the whole split works from part 1, so another part's code is turned into that of
  // number 1. If no such job exists, this is logged and the engine is not called.
  if (bAll && pJob->JOBNUMBER != 1) {
    QVResGanttSource src;
    if (!m_pHost->GetSource(src) || strJob.GetLength() < 4) return -1;
    strJob = ResGanttSplitJobCode(strJob, 1);
    if (LgLookup<_job>(src.pJobs, strJob) == NULL) {
      m_pHost->WritePlanLog("JobNo.0001 not found.");
      return -1;
    }
  }
  memset(m_changed, 0, sizeof m_changed);
  // Copied now because the engine may change or drop the record that pJob points to.
  const CString strLot = LotKeyOfJob(pJob);
  ++m_nEngineCalls;
  const int nResult = m_pHost->EngineUnDivide(strJob, EngineBuffer());
  SplitAftermath(nResult, strLot);
  return nResult;
}

int CQLotGanttModel::SplitJob(const std::vector<double>& parts) {
  if (m_pHost == NULL || m_selBars.GetSize() != 1 || parts.size() < 2) return 2;
  const _job* pJob = m_selBars[0]->m_pJob;
  const CString strJob = QVFieldString<CString>(pJob->JOBCODE), strLot = LotKeyOfJob(pJob);
  // Must be read before the engine call, which may renumber the job.
  const BOOL bWasWhole = pJob->JOBNUMBER == 0;
  memset(m_changed, 0, sizeof m_changed);
  ++m_nEngineCalls;
  const int nResult = m_pHost->EngineDivide(strJob, parts.data(), static_cast<int>(parts.size()), EngineBuffer());
  if (nResult == 0 && bWasWhole) {
    QVResGanttSource src;
    // The result is still filed under the old code, so this lookup has to precede the map rebuild
    // in SplitAftermath. Changing the last character to 1 hands the whole job's result to its
    // first part.
    _result* pResult = m_pHost->GetSource(src) ? LgLookup<_result>(src.pResults, strJob) : NULL;
    if (pResult != NULL) {
      const size_t n = QVFieldLength(pResult->JOBCODE);
      if (n > 0) pResult->JOBCODE[n - 1] = '1';
      m_pHost->MarkResultModified();
    }
  }
  SplitAftermath(nResult, strLot);
  return nResult;
}

// After a split or an unsplit the indexes are rebuilt whatever the engine answered; the
// tables are marked and the view refreshed only after a success.
void CQLotGanttModel::SplitAftermath(int nResult, const CString& strLot) {
  // On a split this rebuild also picks up the result code that SplitJob has just rewritten.
  m_pHost->RebuildEditKeyMaps();
  if (nResult == 0) {
    m_pHost->MarkEditTablesModified();
    CStringArray lots;
    lots.Add(strLot);
    m_pHost->AddChangedLots(lots);
    NoteChangedLines(m_changed[0][0] != 0 ? EngineBuffer() : NULL);
    m_pHost->RefreshView();
    NoteChangedLines(NULL);
    m_pHost->ClearChangedLots();
    m_pHost->NotifyViews(ReportedResources(), QVLOT_HINT_EDITED);
  }
  memset(m_changed, 0, sizeof m_changed);
}

int CQLotGanttModel::ReSchedule() {
  if (m_pHost == NULL || m_selBars.GetSize() == 0) return -1;
  // Rescheduling needs the process parameter names; without them the user gets a message and the
  // engine is not called.
  if (!m_pHost->HasProcessParamNames()) {
    CString strText;
    if (!strText.LoadString(8310)) strText = "8310";
    m_pHost->ShowBox(strText, "Quorvane", MB_OK | MB_ICONEXCLAMATION);
    return -1;
  }
  // Sized by the selection list, while the loop walks the rows. The test on k keeps the copy
  // inside the buffer if more bars are flagged than listed.
  std::vector<char> codes(static_cast<size_t>(m_selBars.GetSize()) * 47, 0);
  // Selection order: rows and bars as the recount walked them.
  INT_PTR k = 0;
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i)
    for (int b = 0; b < m_rows[i]->BarCount(); ++b)
      if (m_rows[i]->Bar(b)->m_bSelected && k < m_selBars.GetSize()) {
        const CString& s = m_rows[i]->Bar(b)->m_strJob;
        memcpy(&codes[static_cast<size_t>(k++) * 47], s, s.GetLength() < 46 ? s.GetLength() : 46);
      }
  memset(m_changed, 0, sizeof m_changed);
  ++m_nEngineCalls;
  const int nResult = m_pHost->EngineReSchedule(codes.data(), static_cast<int>(k), EngineBuffer());
  if (nResult == 0) {
    m_pHost->RebuildEditKeyMaps();
    m_pHost->MarkEditTablesModified();
    // This edit collects no lots, so the changed-lot list is emptied before the refresh and not
    // after it.
    m_pHost->ClearChangedLots();
    m_pHost->RefreshView();
    m_pHost->NotifyViews(ReportedResources(), QVLOT_HINT_NONE);
  }
  memset(m_changed, 0, sizeof m_changed);
  return nResult;
}
