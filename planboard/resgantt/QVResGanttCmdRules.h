// QVResGanttCmdRules.h - when a command of the resource Gantt is available: every rule as a
// pure function of a summary of the selection, the write access, the context point and the
// view's parameters, so that the menu, the toolbar and the tests read the same answer.
//
// Invariants:
//   R1. Without write access every editing command is disabled; "変更..." (32843) is not
//       gated by write access (it opens the plan edit dialog, which shows read-only).
//   R2. A command this table does not know answers bKnown = FALSE and is left to the next
//       command target (the frame's own commands are never disabled by the view).
//   R3. The rules read only the summary: building the summary looks at the selection once.
#pragma once

#include <afx.h>

#include "CQShmTable.h"
#include "QVJobConfirm.h"

class CMapStringToPtr;

// Command ids of the resource Gantt (menus 104 and 120 and the toolbars).
enum QVResGanttCmd : UINT {
  QVRG_CONFIRM = 32820, QVRG_UNCONFIRM = 32821,
  QVRG_TIME = 33048, QVRG_RESOURCE = 33049, QVRG_QUANTITY = 33050,
  QVRG_TIME_TB = 9153, QVRG_RESOURCE_TB = 9154, QVRG_QUANTITY_TB = 9155,
  QVRG_ALL_KINDS = 33051, QVRG_NO_KINDS = 33052, QVRG_EXTERNAL = 33145,
  QVRG_CONFIRM_ALL = 32861, QVRG_UNCONFIRM_ALL = 32862,
  QVRG_RESCHEDULE = 33189, QVRG_CHANGE = 32843, QVRG_MOVE = 33084,
  QVRG_SPLIT = 32851, QVRG_UNSPLIT_ALL = 32860, QVRG_UNSPLIT_PARTIAL = 32852,
  QVRG_LEFT = 32853, QVRG_LEFT_TB = 32825, QVRG_RIGHT = 32854, QVRG_RIGHT_TB = 32824,
  QVRG_ORDER_LOT = 33157, QVRG_RESULT = 32845, QVRG_LOT_CONSTRAINT = 32870,
  QVRG_LOT_SELECT = 32847, QVRG_LOT_SELECT_TB = 32822,
  QVRG_LOT_NARROW = 33192, QVRG_LOT_NARROW_TB = 32878,
  QVRG_SELECT_ALL = 33078, QVRG_MAIN_SELECT = 33141, QVRG_SUB_SELECT = 33142,
  QVRG_MAIN_DESELECT = 33143, QVRG_SUB_DESELECT = 33144, QVRG_HIDE_ABOVE = 32883,
  QVRG_PREV_JOB = 33046, QVRG_NEXT_JOB = 33047, QVRG_LOT_GANTT = 33056, QVRG_LOT_GANTT_TB = 32879,
  QVRG_JUMP_FIRST = 33055, QVRG_JUMP_LAST = 33102, QVRG_JUMP2_FIRST = 33127, QVRG_JUMP2_LAST = 33137,
  QVRG_PREV_CODE = 33163, QVRG_NEXT_CODE = 33164, QVRG_LOT_CODE = 33165,
  QVRG_STOCK_LINK = 33080, QVRG_LOAD_LINK = 33150, QVRG_LOAD_FIND = 33149, QVRG_STOCK_NARROW = 33159,
  QVRG_TODAY = 33193, QVRG_TIME_SCALE = 32855, QVRG_CALENDAR = 32856, QVRG_WORK_PATTERN = 33054,
  QVRG_DATED_FIRST = 33169, QVRG_DATED_LAST = 33187, QVRG_EXTENSION = 32884, QVRG_SELECT_DIALOG = 33053,
  QVRG_SWAP_PROCESS = 33196, QVRG_INSERT_PROCESS = 33197, QVRG_DELETE_PROCESS = 33198,
  QVRG_DUPLICATE_ORDER = 33200, QVRG_DELETE_ORDER = 33199, QVRG_ADD_ORDER = 33236,
  QVRG_REMOVE_ORDER = 33237, QVRG_CAPABILITY = 33207, QVRG_DUPLICATE_RESOURCE = 33238,
  QVRG_SEARCH = 32775, QVRG_FIND_FORWARD = 32907, QVRG_FIND_BACKWARD = 32908, QVRG_HELP = 57670,
  QVRG_PRINT = 57607, QVRG_PRINT_DIRECT = 57608, QVRG_PRINT_PREVIEW = 57609,
  // the runs of jump commands inside the two jump ranges
  QVRG_JUMP_LOT_DATA = 33057, QVRG_JUMP_CAPABILITY_ITEM = 33065, QVRG_JUMP_COMPOSITION_EDITOR = 33067,
  QVRG_JUMP_CAPABILITY_GROUP = 33068, QVRG_JUMP_SETUP_GROUP = 33076, QVRG_JUMP_ITEM_PLAN = 33085,
  QVRG_JUMP_CHILD_JOB = 33128, QVRG_JUMP_NEXTRES_RESOURCE = 33131, QVRG_JUMP_NEXTRES_NEXT = 33132,
  QVRG_JUMP_COMPOSITION_ITEM = 33135,
};

// What the rules read. c1 .. c7 are the counters of the selection (QVConfirmCounts: selected,
// external, not time-fixed, time-fixed, resource-fixed, quantity-fixed, fully fixed); "the
// bar" is the first selected bar.
struct QVResCmdSummary {
  BOOL bWritable = FALSE;
  QVConfirmCounts c;
  BOOL bBar = FALSE;               // the bar exists and has a job
  int nState = 0;                  // its selection state
  char chFixed = '\0';             // its job's FIXEDFLAG
  int nJobNumber = 0, nLotNumber = 0;
  BOOL bAllStateOne = FALSE;       // every selected bar is in state 1
  BOOL bAllOrderRoots = FALSE;     // every selected job has JOBNUMBER 0 and LOTNUMBER 0
  BOOL bOneLotCode = FALSE;        // every selected job has the same LOTCODE
  int nLotKeys = 0;                // distinct LOTCODE "$" LOTNUMBER of the selected bars (up to 3)
  BOOL bUnsplitAll = FALSE;        // the split rule of 32860 holds for the bar's job
  BOOL bUnsplitPartial = FALSE;       // the split rule of 32852 holds
  BOOL bHasPrevBar = FALSE, bHasNextBar = FALSE;  // the bar has a bar of its CHILD / PARENT job
  int nHitKind = 0;                // grid hit kind at the context point (3: a data cell)
  long nHitRow = -1, nHitCol = -1; // its grid row and column
  int nFrozenCols = 0;             // the grid's frozen columns
  BOOL bLotNarrowing = FALSE, bHideAbove = FALSE;
  int nExtConfirmOpe = 0;          // GT_RSCEXTCONFIRMOPEENB
  int nSubResResultEdit = 0;       // GT_RSCSUBRESRESULTEDIT
  int nOrderMadeMode = 0;          // KP_ORDERMADEMODE
  BOOL bStockLink = TRUE;          // GT_STKTMGRUSE missing or beginning with '1'
  BOOL bLoadLink = TRUE;           // GT_LDTMGRUSE missing or beginning with '1'
  BOOL bLoadFind = TRUE;           // GT_LDCLMNMSEL1 missing or beginning with '1'
};

struct QVCmdState {
  BOOL bKnown = FALSE;  // R2
  BOOL bEnable = FALSE;
  int nCheck = -1;      // -1: the check mark is not touched
};

QVCmdState ResGanttCommandState(UINT nId, const QVResCmdSummary& s);

// Sets a table's modified word (the word of the header slot; nothing when the table has none).
inline void QVMarkModified(CQShmTableBase& table) {
  if (table.m_pModified != NULL) *table.m_pModified = 1;
}

// The rules of undoing a division, read from the job index (JOBCODE -> _job) and the
// result index (JOBCODE -> _result, may be NULL). A split job can be joined again when it is internal
// or unconfirmed (value 8 or more, 'U' counting as 8), not time-fixed and has no result.
// All: the job is a split job (JOBNUMBER non-zero) and the split jobs 1, 2, ... up to the first
// missing number are undividable. Partial: JOBNUMBER is neither 0 nor 1, the split job JOBNUMBER + 1
// exists, and the split jobs from it up to the first missing number are undividable.
BOOL ResGanttUnsplitAllowed(const _job& job, BOOL bAll, CMapStringToPtr* pJobs, CMapStringToPtr* pResults);
// A string-table text, or the built-in one when the table lacks it.
CString ResGanttText(UINT nId, LPCSTR pszFallback);
// The job code of split job n of the job's division set (the code less its last four
// characters, then "%04d"); empty when the code is too short.
CString ResGanttSplitJobCode(LPCSTR pszJobCode, int nNumber);
