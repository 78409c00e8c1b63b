// QVMasterFollowUp.h - what follows a change of master data made outside the forms' Apply
// (the deletions with related records, the code changes): the data-changed bit of the
// master set, the reload of every view, and the re-plan question when lots went.
//
// Design note
//   A re-plan is never started unasked: the question 33235 comes first, and Yes runs the
//   priority planning as an in-program run of the shell (QVShell::RunPlanning, origin view),
//   which sends HINT_APPLY_EDITS before the engine runs and leaves the request table alone.
//   Invariant: whatever the answer, every view is told to reload (HINT_RELOAD), by this
//   follow-up or by the planning run it started; the main frame's order reloads once.
#pragma once

#include <afxwin.h>

class CQVelkm;
class QVShell;

enum QVFollowUpMode {
  // The main frame's order: with lots gone the question first (Yes plans, No reloads);
  // otherwise the reload.
  QVFOLLOW_ASK_THEN_RELOAD = 0,
  // The forms' order: the reload first, then, with lots gone, the question.
  QVFOLLOW_RELOAD_THEN_ASK = 1,
};

// Sets the data-changed bit, reloads the views and asks 33235 when bReplan; TRUE when a
// planning run was made.
BOOL QVFollowUpMasterChange(CDocument* pDoc, CQVelkm* pMaster, QVShell* pShell, BOOL bReplan, QVFollowUpMode mode);
// The re-plan question 33235 (Yes/No, question icon, the program's name as caption).
BOOL QVAskReplan(HWND hOwner);
