// QVResGanttCmdRules.cpp - the availability rules of the resource Gantt's commands (see
// QVResGanttCmdRules.h).
#include "QVResGanttCmdRules.h"

#include <afxtempl.h>
#include <string.h>

namespace {

// A check value of -1 leaves the check mark alone, so only the toggle commands pass 0 or 1.
QVCmdState CmdOn(BOOL bEnable, int nCheck = -1) {
  QVCmdState st;
  st.bKnown = TRUE;
  st.bEnable = bEnable ? TRUE : FALSE;
  st.nCheck = nCheck;
  return st;
}

// The letters 'C' to 'F' are the internal values 12 to 15, which all carry the time bit (4); 'A'
// and 'B' pass.
bool CmdSplitLetterAllows(char ch) { return !IsExternalConfirm(ch) && !(ch >= 'C' && ch <= 'F'); }

// 32851: one bar on its main resource, not external, not time-confirmed.
bool CmdSplitAllowed(const QVResCmdSummary& s) {
  return s.bWritable && s.c.nSelected == 1 && s.c.nExternal == 0 && s.bBar && s.nState == 1 &&
         CmdSplitLetterAllows(s.chFixed);
}

// A single bar is judged by its own letter, so one fixed only in time still qualifies. Several
// bars are judged by the counters: two time-fixed bars pass, but one time-fixed plus one
// resource-fixed do not.
bool CmdMoveAllowed(const QVResCmdSummary& s) {
  const QVConfirmCounts& c = s.c;
  if (!s.bWritable || c.nSelected <= 0 || c.nExternal != 0) return false;
  if (c.nSelected == 1) return s.bBar && s.nState == 1 && !IsExternalConfirm(s.chFixed) && s.chFixed != 'F';
  return c.nFullyFixed == 0 && !(c.nTimeFixed > 0 && c.nResourceFixed > 0) && s.bAllStateOne;
}

bool CmdOrderMadeOne(const QVResCmdSummary& s) {
  return s.nOrderMadeMode != 0 && s.bWritable && s.c.nSelected == 1 && s.bBar && s.nJobNumber == 0 &&
         s.nLotNumber == 0 && s.nState == 1;
}

bool CmdOrderMadeAll(const QVResCmdSummary& s) {
  return s.nOrderMadeMode != 0 && s.bWritable && s.c.nSelected > 0 && s.bAllOrderRoots && s.bOneLotCode;
}

// The strict comparison also refuses an empty selection (0 < 0). With three bars selected, two
// external ones still leave the toggles enabled, three do not.
bool CmdKindToggleAllowed(const QVResCmdSummary& s) { return s.bWritable && s.c.nExternal < s.c.nSelected; }

}  // namespace

// Answers from the summary alone. The dated range is tested before the switch, so an id inside it
// never reaches a case.
QVCmdState ResGanttCommandState(UINT nId, const QVResCmdSummary& s) {
  const QVConfirmCounts& c = s.c;
  const BOOL w = s.bWritable;
  const int c1 = c.nSelected;
  // The jumps of the "参照" submenu (33055 ... 33102, 33127 ... 33137) are always available;
  // they are answered by their own handlers, not by this table (other ids lie in that span).
  if (nId >= QVRG_DATED_FIRST && nId <= QVRG_DATED_LAST) return CmdOn(TRUE);
  switch (nId) {
    // Something must be left to confirm: of three bars, one fully fixed and one external enable it
    // (3 against 2), two fully fixed and one external do not.
    case QVRG_CONFIRM: return CmdOn(w && c1 >= 1 && c1 != c.nFullyFixed + c.nExternal);
    case QVRG_UNCONFIRM:
      return CmdOn(w && c1 >= 1 && (c.nTimeFixed || c.nResourceFixed || c.nQuantityFixed || c.nExternal));
    case QVRG_TIME:
    // The mark shows that at least one selected bar is fixed in this kind, not that all are, and
    // it is set even while the command is disabled.
    case QVRG_TIME_TB: return CmdOn(CmdKindToggleAllowed(s), c.nTimeFixed > 0 ? 1 : 0);
    case QVRG_RESOURCE:
    case QVRG_RESOURCE_TB: return CmdOn(CmdKindToggleAllowed(s), c.nResourceFixed > 0 ? 1 : 0);
    case QVRG_QUANTITY:
    case QVRG_QUANTITY_TB: return CmdOn(CmdKindToggleAllowed(s), c.nQuantityFixed > 0 ? 1 : 0);
    case QVRG_ALL_KINDS:
    case QVRG_NO_KINDS: return CmdOn(CmdKindToggleAllowed(s));
    case QVRG_EXTERNAL:
      return CmdOn(w && s.nExtConfirmOpe == 1 &&
                       (c.nExternal || c.nTimeFixed || c.nResourceFixed || c.nQuantityFixed),
                   c.nExternal > 0 ? 1 : 0);
    case QVRG_CONFIRM_ALL:
    case QVRG_UNCONFIRM_ALL: return CmdOn(w);
    case QVRG_RESCHEDULE: return CmdOn(w && c1 > 0);
    case QVRG_CHANGE: return CmdOn(c.nExternal == 0 && c1 == 1);  // R1: not gated by write access
    case QVRG_MOVE: return CmdOn(CmdMoveAllowed(s));
    case QVRG_SPLIT: return CmdOn(CmdSplitAllowed(s));
    case QVRG_UNSPLIT_ALL: return CmdOn(CmdSplitAllowed(s) && s.nJobNumber != 0 && s.bUnsplitAll);
    case QVRG_UNSPLIT_PARTIAL:
      // Repeats the exclusion of job numbers 0 and 1 that ResGanttUnsplitAllowed makes for the
      // partial case.
      return CmdOn(CmdSplitAllowed(s) && s.nJobNumber != 0 && s.nJobNumber != 1 && s.bUnsplitPartial);
    case QVRG_LEFT:
    case QVRG_LEFT_TB:
    case QVRG_RIGHT:
    // One time-fixed bar blocks the whole shift, because the count of bars free in time must equal
    // the selection.
    case QVRG_RIGHT_TB: return CmdOn(w && c1 > 0 && c1 == c.nNotTimeFixed);
    case QVRG_ORDER_LOT: return CmdOn(c1 > 0);
    case QVRG_RESULT: return CmdOn(w && c1 == 1 && s.bBar && (s.nState == 1 || s.nSubResResultEdit != 0));
    // The key count stops at 3, so 2 means exactly two lots and 3 means three or more.
    case QVRG_LOT_CONSTRAINT: return CmdOn(w && c1 > 1 && s.nLotKeys == 2);
    case QVRG_LOT_SELECT:
    case QVRG_LOT_SELECT_TB: return CmdOn(c1 > 0);
    case QVRG_LOT_NARROW:
    // While narrowing is on, the command stays enabled without a selection, so that it can be
    // switched off again.
    case QVRG_LOT_NARROW_TB: return s.bLotNarrowing ? CmdOn(TRUE, 1) : CmdOn(c1 > 0, 0);
    case QVRG_SELECT_ALL: return CmdOn(TRUE);
    case QVRG_MAIN_SELECT:
    case QVRG_SUB_SELECT:
    case QVRG_MAIN_DESELECT:
    case QVRG_SUB_DESELECT: return CmdOn(c1 > 0);
    case QVRG_HIDE_ABOVE: return CmdOn(TRUE, s.bHideAbove ? 1 : 0);
    case QVRG_PREV_JOB: return CmdOn(c1 == 1 && s.bHasPrevBar);
    case QVRG_NEXT_JOB: return CmdOn(c1 == 1 && s.bHasNextBar);
    case QVRG_LOT_GANTT: return CmdOn(TRUE);
    case QVRG_LOT_GANTT_TB: return CmdOn(c1 > 0);
    case QVRG_PREV_CODE:
    case QVRG_NEXT_CODE:
    case QVRG_LOT_CODE: return CmdOn(TRUE);
    case QVRG_STOCK_LINK: return CmdOn(s.bStockLink);
    case QVRG_LOAD_LINK: return CmdOn(s.bLoadLink);
    case QVRG_LOAD_FIND: return CmdOn(s.nHitRow >= 2 && s.bLoadFind);
    case QVRG_STOCK_NARROW: return CmdOn(c1 > 0);
    case QVRG_TODAY:
    case QVRG_TIME_SCALE:
    case QVRG_CALENDAR: return CmdOn(TRUE);
    case QVRG_WORK_PATTERN: return CmdOn(w && s.nHitKind == 3);
    // Columns count from 0: with three frozen columns, column 3 is the first that passes. The
    // default hit of -1 fails.
    case QVRG_EXTENSION: return CmdOn(s.nHitRow >= 2 && s.nHitCol >= s.nFrozenCols);
    case QVRG_SELECT_DIALOG: return CmdOn(w);
    case QVRG_SWAP_PROCESS:
      return CmdOn(s.nOrderMadeMode != 0 && w && c1 == 2 && s.bAllOrderRoots && s.bAllStateOne && s.bOneLotCode);
    case QVRG_INSERT_PROCESS:
    case QVRG_DELETE_PROCESS: return CmdOn(CmdOrderMadeOne(s));
    case QVRG_DUPLICATE_ORDER:
    case QVRG_DELETE_ORDER: return CmdOn(CmdOrderMadeAll(s));
    case QVRG_ADD_ORDER: return CmdOn(w);
    case QVRG_REMOVE_ORDER: return CmdOn(w && c1 > 0);
    case QVRG_CAPABILITY: return CmdOn(s.nOrderMadeMode != 0 && w && c1 == 1);
    case QVRG_DUPLICATE_RESOURCE: return CmdOn(w && s.nHitKind == 3);
    case QVRG_SEARCH:
    case QVRG_FIND_FORWARD:
    case QVRG_FIND_BACKWARD:
    case QVRG_HELP:
    case QVRG_PRINT:
    case QVRG_PRINT_DIRECT:
    case QVRG_PRINT_PREVIEW: return CmdOn(TRUE);
    // An id without a case is passed on, not greyed, so a new command needs its own case here.
    default: return QVCmdState();
  }
}

CString ResGanttText(UINT nId, LPCSTR pszFallback) {
  CString str;
  if (!str.LoadString(nId)) str = pszFallback;
  return str;
}

CString ResGanttSplitJobCode(LPCSTR pszJobCode, int nNumber) {
  const CString strCode(pszJobCode ? pszJobCode : "");
  // The number must fit the four digits that replace the tail: "ABC0000" with 12 gives "ABC0012",
  // while 10000 gives an empty string.
  if (strCode.GetLength() < 4 || nNumber < 0 || nNumber > 9999) return CString();
  CString strSplit;
  strSplit.Format("%s%04d", (LPCSTR)strCode.Left(strCode.GetLength() - 4), nNumber);
  return strSplit;
}

namespace {

bool CmdSplitJobUndividable(const _job& job, CMapStringToPtr* pResults) {
  // 'U' is mapped by hand to the plain internal value, so an unconfirmed job passes the lower
  // bound below.
  const int nValue = job.FIXEDFLAG[0] == 'U' ? QV_CONFIRM_INTERNAL : ConfirmFlagsFromChar(job.FIXEDFLAG[0]);
  if (nValue < QV_CONFIRM_INTERNAL || (nValue & QV_CONFIRM_TIME)) return false;
  void* p = NULL;
  // The field may fill its array without a terminator, so the length is bounded by its size.
  const CString strCode(job.JOBCODE, (int)strnlen(job.JOBCODE, sizeof job.JOBCODE));
  // Without a result index, or with a NULL entry in it, the job counts as having no result.
  return pResults == NULL || !pResults->Lookup(strCode, p) || p == NULL;
}

// The split jobs from nFirst up to the first missing number are undividable; bNeedFirst: the
// split job nFirst must exist.
bool CmdSplitJobsFrom(const CString& strJob, int nFirst, bool bNeedFirst, CMapStringToPtr* pJobs,
                   CMapStringToPtr* pResults) {
  for (int n = nFirst; n <= 9999; ++n) {
    void* p = NULL;
    // The first gap ends the walk with success, unless it is nFirst itself and that job is
    // required. With jobs 1, 2 and 4 present, a walk from 1 stops at 3 and never looks at 4.
    if (!pJobs->Lookup(ResGanttSplitJobCode(strJob, n), p) || p == NULL) return n > nFirst || !bNeedFirst;
    if (!CmdSplitJobUndividable(*static_cast<const _job*>(p), pResults)) return false;
  }
  return true;
}

}  // namespace

BOOL ResGanttUnsplitAllowed(const _job& job, BOOL bAll, CMapStringToPtr* pJobs, CMapStringToPtr* pResults) {
  if (pJobs == NULL) return FALSE;
  const CString strJob(job.JOBCODE, (int)strnlen(job.JOBCODE, sizeof job.JOBCODE));
  if (bAll) return job.JOBNUMBER != 0 && CmdSplitJobsFrom(strJob, 1, false, pJobs, pResults);
  // 9999 is refused because its successor would not fit the four-digit suffix.
  if (job.JOBNUMBER == 0 || job.JOBNUMBER == 1 || job.JOBNUMBER >= 9999) return FALSE;
  // The walk starts after the job itself, whose own flag is not tested here; the command table
  // covers that through CmdSplitAllowed.
  return CmdSplitJobsFrom(strJob, job.JOBNUMBER + 1, true, pJobs, pResults);
}
