// QVProgressArgs.h - the progress program's command line and the text of one status block.
//   QVProgress.exe -PID <n> -SHM <key> -PTH <folder> [-OPT] [-DUMP <file>]
// The mapping it opens is "<pid>:<key>" (the main program passes "VELKM", the master
// header). Invariants: every value is bounded (PID a positive decimal that fits a DWORD,
// key and folder under MAX_PATH); an unknown switch, a missing value or a repeated
// switch is refused with a reason.
#pragma once

#include <windows.h>

#include <string>

struct QVProgressArgs {
  DWORD dwPid = 0;
  std::string strKey;
  std::string strFolder;
  bool bOption = false;
  std::string strDump;  // empty: no dump
};

// true with the arguments, false with the reason.
bool QVParseProgressArgs(const char* pszCmdLine, QVProgressArgs& args, std::string& strReason);

struct _velkstatus;
// One line of the status block: the progress text, the trace point, run flag, command id
// and counters, each text read only up to its field's end.
std::string QVFormatStatus(const _velkstatus& status);
// What the window shows the user: the progress text and, while a command runs or the
// counters are set, the count and the percentage. The trace point is the developer's and
// goes to the dump only.
std::string QVFormatStatusText(const _velkstatus& status);
