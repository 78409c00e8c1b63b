// QvPlanMain.cpp - the headless planning driver's entry (developer tool): a planning run on a
// data source without the main program's windows. See QvPlanRun.h for the command line.
#include <stdio.h>

#include "QvPlanRun.h"

namespace {

// Texts are code page 932 inside the program; the console gets UTF-8.
void Print(FILE* f, const std::string& text) {
  int cch = MultiByteToWideChar(932, 0, text.c_str(), -1, nullptr, 0);
  if (cch <= 0) return;
  std::wstring wide(static_cast<size_t>(cch), L'\0');
  MultiByteToWideChar(932, 0, text.c_str(), -1, &wide[0], cch);
  int cb = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(cb > 0 ? cb : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &out[0], cb, nullptr, nullptr);
  fprintf(f, "%s\n", out.c_str());
}

// Nobody sits at an unattended run: a message box is written out and answered with its default.
int AnswerPrompt(const AFX_PROMPT& prompt, void*) {
  Print(stderr, std::string("message: ") + (prompt.lpszText ? prompt.lpszText : ""));
  UINT nButtons = prompt.nType & MB_TYPEMASK;
  return nButtons == MB_YESNO || nButtons == MB_YESNOCANCEL ? IDYES : IDOK;
}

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
  AfxSetPromptHook(AnswerPrompt, nullptr);
  CQvPlanStore store;
  QvPlanReport report;
  const int nExit = QvPlanRun(options, store, report);
  for (const std::string& line : report.lines) Print(stdout, line);
  if (nExit != QVPLAN_OK && nExit != QVPLAN_NOT_PLANNED) {
    for (const std::string& line : CQvPlanStore::LogLines()) Print(stderr, "store log: " + line);
  }
  fflush(stdout);
  return nExit;
}
