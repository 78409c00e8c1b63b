// QVJobConfirm.h - the confirm state of a plan job (the FIXEDFLAG letter of `_job`) as both
// Gantt charts read, count and rewrite it.
//
// Design note
//   The letter is one hex digit whose value is a bit set: 1 quantity, 2 resource, 4 time
//   confirmed, 8 set by the planner in the views. 'U' stands for 8 alone (unconfirmed).
//   Letters '1' to '7' are confirmations made outside the views (no bit 8); the planner's
//   confirm commands leave them alone. '0' and '8' are not kept: a count rewrites them to 'U'.
//   Invariants:
//   1. Every letter this file writes is 'U', '1' to '7' or '9' to 'F'; it never writes '0' or
//      '8'.
//   2. A letter outside the alphabet reads as value 0 and is counted only as selected.
//   3. The keep/set byte of an edit holds the kind bits to keep in its high nibble and the
//      kind bits to set in its low nibble; applying it always gives an internal letter
//      ('U', '9' to 'F').
//   4. The functions that rewrite a job report whether its letter changed, so that a caller
//      marks the JOB table modified only for a real change.
#pragma once

#include "QVRecords.h"

// Kind bits of the value.
#define QV_CONFIRM_QTY 1
#define QV_CONFIRM_RES 2
#define QV_CONFIRM_TIME 4
#define QV_CONFIRM_INTERNAL 8
#define QV_CONFIRM_KINDS 7

// '0'-'9' give 0-9, 'A'-'F' give 10-15, 'U' gives 8, any other character 0.
int ConfirmFlagsFromChar(char ch);
// 0 counts as 8; 0-7 and 9 give the digit, 8 gives 'U', 10-15 give 'A'-'F'. A value outside
// 0-15 is reduced to its low four bits.
char ConfirmCharFromFlags(int nValue);
// '1' to '7': confirmed outside the views.
inline bool IsExternalConfirm(char ch) { return ch >= '1' && ch <= '7'; }
// The value a planner's edit starts from: the letter's value, 0 counting as 8 (so that an
// unkept '0' or a letter outside the alphabet behaves as 'U').
int ConfirmEditValue(char ch);

// The seven counters of a selection, plus the count of jobs that are not time-confirmed that
// the resource Gantt's commands use in place of the unconfirmed count.
struct QVConfirmCounts {
  int nSelected = 0;
  int nExternal = 0;       // '1'-'7'
  int nUnconfirmed = 0;    // 'U' (and '0', '8')
  int nNotTimeFixed = 0;   // 'U', '9', 'A', 'B'
  int nTimeFixed = 0;      // 'C'-'F'
  int nResourceFixed = 0;  // 'A', 'B', 'E', 'F'
  int nQuantityFixed = 0;  // '9', 'B', 'D', 'F'
  int nFullyFixed = 0;     // 'F'
  void Reset() { *this = QVConfirmCounts(); }
};
// Counts one selected bar. A job stored with '0' or '8' is rewritten to 'U' first (this is a
// normalisation of the stored letter, not a change of the plan: no modified mark). A bar
// without a job counts as selected only.
void CountJobConfirm(QVConfirmCounts& counts, _job* pJob);
// Counts a selected job by its letter without touching the stored one ('0' and '8' count as 'U').
void CountConfirmLetter(QVConfirmCounts& counts, char ch);

// What the selection may do when dragged: 0 nothing, 1 move freely, 2 move in time only,
// 3 move to another resource only. Fully confirmed or external jobs forbid the move; time
// confirmed jobs allow only a resource change unless some job is also resource confirmed.
int AllowedMoveKind(const QVConfirmCounts& counts);

// Confirm (TRUE) or unconfirm the selection: every letter except '1'-'7' becomes 'F' or 'U'.
char ConfirmSelectionChar(char ch, BOOL bConfirm);
// Confirm or cancel all kinds: letters above '7' become 'F' or 'U', the others stay.
char ConfirmAllKindsChar(char ch, BOOL bConfirm);
// Confirm all plans (only assigned jobs, ASSIGNFLAG "1") or unconfirm all plans (every job);
// '1'-'7' stay.
char ConfirmAllPlansChar(char ch, char chAssignFlag, BOOL bConfirm);

// One kind toggle over a selection. nBit is QV_CONFIRM_TIME, _RES, _QTY or _INTERNAL (the
// external toggle); nCounter is the selection's counter of that kind as it stood before the
// command (time, resource or quantity confirmed; external for the internal bit). The decision
// is the same for every job of the selection: a kind whose counter is above 0 is cleared, else
// set; the internal bit is set when some selected job is external, else cleared.
struct QVConfirmToggle {
  int nBit;
  BOOL bSet;
};
QVConfirmToggle MakeConfirmToggle(int nBit, int nCounter);
// The letter after the toggle. '1'-'7' stay unless bExternalAllowed and the toggle is the
// external one. Results 0 and 8 are written 'U'.
char ToggleConfirmChar(char ch, const QVConfirmToggle& toggle, BOOL bExternalAllowed);

// Confirm by resources and period: mode 'F' all kinds, 'Q' quantity, 'R' resource, 'T' time
// added to the letter's value ('9'-'F' as themselves, anything else as 'U'); 'U' unconfirms.
// '1'-'7' and unknown modes leave the letter alone.
char ConfirmByModeChar(char ch, char chMode);

// The keep/set byte: high nibble the kind bits to keep, low nibble the kind bits to set.
inline BYTE MakeConfirmByte(int nKeep, int nSet) {
  return (BYTE)(((nKeep & QV_CONFIRM_KINDS) << 4) | (nSet & QV_CONFIRM_KINDS));
}
// The byte from the three confirm boxes of the plan edit dialog (BST_CHECKED, BST_UNCHECKED,
// BST_INDETERMINATE): a checked box sets its bit, an indeterminate one keeps it, a clear one
// clears it.
BYTE ConfirmByteFromBoxes(int nTime, int nResource, int nQuantity);
// The byte an edit without the dialog carries: 'w' (keep and set every kind) when edits
// confirm, except that a job confirmed outside the views keeps its letter; 0 (clear every
// kind) when edits do not confirm.
char ConfirmByteWithoutDialog(char chOld, BOOL bEditConfirms);
// The letter of an edited job: internal, with the old kind bits kept by the high nibble and
// the kind bits of the low nibble added.
char ApplyConfirmByte(char chOld, BYTE byKeepSet);

// Writes a letter into a job; TRUE when the stored letter changed.
BOOL SetJobConfirm(_job* pJob, char ch);
