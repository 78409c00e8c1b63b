// QvPlanMain.cpp - the headless planning driver's entry (developer tool): a planning run on a
// data source without the main program's windows. See QvPlanRun.h for the command line.
#include <stdio.h>

#include "QvPlanRun.h"

namespace {

// A crash says so on the console and in the exit code, rather than leaving Wine to end the
// process with a code that may look like one of the driver's answers.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* p) {
  const DWORD dwCode = p && p->ExceptionRecord ? p->ExceptionRecord->ExceptionCode : 0;
  fprintf(stderr, "QvPlan: crashed (exception 0x%08lX)\n", static_cast<unsigned long>(dwCode));
  fflush(stderr);
  TerminateProcess(GetCurrentProcess(), QVPLAN_CRASHED);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int main(int argc, char** argv) {
  SetUnhandledExceptionFilter(ReportCrash);
  QvPlanOptions options;
  const char* pszBad = QvParseArgs(argc, argv, options);
  if (pszBad) {
    if (*pszBad) fprintf(stderr, "QvPlan: [%s] not understood\n", pszBad);
    fprintf(stderr,
            "usage: QvPlan [-user U] [-password P] [-owner O] [-data <folder>] [-pass lot|process|dbr|level] [-nomrp]\n"
            "              [-noassign] [-nosave] <data source>\n"
            "       QvPlan -import <folder> [-user U] [-password P] [-owner O] <data source>\n");
    return QVPLAN_USAGE;
  }
  AfxSetPromptHook(QvPlanAnswerPrompt, nullptr);
  CQvPlanStore store;
  QvPlanReport report;
  const int nExit = QvPlanRun(options, store, report);
  for (const std::string& line : report.lines) QvPlanPrint(stdout, line);
  if (nExit != QVPLAN_OK && nExit != QVPLAN_NOT_PLANNED) {
    for (const std::string& line : CQvPlanStore::LogLines()) QvPlanPrint(stderr, "store log: " + line);
  }
  fflush(stdout);
  return nExit;
}
