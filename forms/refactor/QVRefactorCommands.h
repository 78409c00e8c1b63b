// QVRefactorCommands.h - the grid forms' code changes and deletions with related records, and
// the main frame's related-master removal dialog: the commands 33195 (item code), 33205
// (resource code), 33206 (lot code), 33208 (order with its item and everything below it),
// 33204 (resource with its capabilities and calendars) and the dialog 33209.
//
// Design note
//   Each command takes the code from the current row of the form that received it: the
//   current cell when its column holds codes of the command's kind (its title ends with
//   "品目ｺｰﾄﾞ", "資源ｺｰﾄﾞ" or "ﾛｯﾄｺｰﾄﾞ"), else the row's column of that very title; a form
//   without one does nothing. It works on the form's document's data sets (QVFormStoreOf). The code changes ask the new code in
//   dialog 207, send HINT_APPLY_EDITS so that every form with pending edits commits or drops
//   them (the forms ask with dialog 164), rename in both sets and, when anything changed,
//   reload the views and set the data-changed bit. The deletions ask first, naming what goes,
//   report a failure by name, reload the views, set the bit and, when lots went, ask before
//   a re-plan (QVFollowUpMasterChange); nothing is planned unasked.
//
//   The day log and the engine's resume go through an environment (QVRefactorEnv) that the
//   program leaves at its default (the application's day log, VelkSetupResume) and a test
//   replaces.
//
//   Invariants:
//   RC1. A cancelled question, a refused code or a code that matches nothing changes no
//        table, sends no hint, writes no day-log line and calls no engine function.
//   RC2. After a change the data-changed bit is set and the views were told to reload.
#pragma once

#include <afxwin.h>

#include <functional>

class CQVelkm;
class CQVelkd;

struct QVRefactorEnv {
  std::function<void(LPCSTR)> log;                    // one line of the day log
  std::function<void(CQVelkm*, CQVelkd*)> resume;     // the engine's resume after a lot code change
};

// Replaces the environment (NULL: the program's own again).
void QVSetRefactorEnv(const QVRefactorEnv* pEnv);

// Registers the five form commands (QVRegisterFormCommand) and the dialog 33209
// (QVRegisterDialog); the program calls it at start.
void QVRegisterRefactorCommands();
// Removes the registrations again (tests).
void QVUnregisterRefactorCommands();

// The form commands themselves, as the registrations run them.
BOOL QVRunRefactorCommand(CView* pForm, UINT nId);
