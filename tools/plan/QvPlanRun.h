// QvPlanRun.h - the driver's command line and one run of its steps: open the data source,
// load (or import text tables), data creation, assignment, save, summary.
//
// The user is "planner" unless given (the parameter rows read are that user's).
//   QvPlan [-user U] [-password P] [-owner O] [-data <folder>] [-pass lot|process|dbr|level] [-nomrp]
//          [-noassign] [-nosave] <data source>
// -pass sets the run's KP_PRISCDLKND (lot 1, process-lot 2, drum-buffer-rope 3); level runs the
// lot pass and then the levelling pass. Without it the data source's own setting holds.
//   QvPlan -import <folder> [-user U] [-password P] [-owner O] <data source>
//
// The lines of the report are CP932 text; the program writes them to the console as UTF-8.
#pragma once

#include <stdarg.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "QvPlan.h"

struct QvPlanOptions {
  QvLogon logon;
  CString strDataFolder;    // map files; a temporary folder when empty
  CString strImportFolder;  // non-empty: import the CSV tables of this folder instead of planning
  bool bMrp = true;
  bool bAssign = true;
  bool bSave = true;
  std::string strPass;  // "" (the data source's setting), lot, process, dbr or level
};

struct QvPlanReport {
  std::vector<std::string> lines;
  void Line(const char* pszFormat, ...);
};

// Null when the arguments are complete; else the argument that was not understood ("" when
// the data source is missing).
// KP_PRISCDLKND of a -pass name; null for a name that is none.
const char* QvPassKind(const std::string& pass);
const char* QvParseArgs(int argc, char** argv, QvPlanOptions& o);
// One line of code page 932 text to a console stream, written as UTF-8.
void QvPlanPrint(FILE* f, const std::string& text);
// The prompt hook of an unattended run (nobody sits at it): the message is written to
// standard error and answered with its default (yes, or OK).
int QvPlanAnswerPrompt(const AFX_PROMPT& prompt, void* pContext);
// Seconds on the performance counter, for timing the steps.
double QvPlanSeconds();
// Every row of a parameter of the user (whichever the engine reads) set to a value; false
// when the user has none, or the value does not fit the field.
bool QvSetUserParam(_velkmheader* m, const CString& strUser, const char* pszName, const char* pszValue);
// The steps; the exit code (QvPlanExit). The store stays open afterwards, so that a caller
// can look at the plan before it closes it.
int QvPlanRun(const QvPlanOptions& o, CQvPlanStore& store, QvPlanReport& r);
// The import mode on an opened store.
int QvPlanImport(const QvPlanOptions& o, CQvPlanStore& store, QvPlanReport& r);
