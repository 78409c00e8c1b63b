// QVProgressArgs.cpp - command line and status text of the progress program.
#include "QVProgressArgs.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "QVVelkHeader.h"

namespace {

// Splits at blanks; a value in double quotes may hold blanks.
std::vector<std::string> Split(const char* p) {
  std::vector<std::string> out;
  while (p && *p) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) break;
    std::string tok;
    // A quote counts only at the start of a token; further in it is an ordinary character. An
    // empty pair gives an empty token, and a quote that is never closed runs to the end of the
    // line.
    if (*p == '"') {
      ++p;
      while (*p && *p != '"') tok += *p++;
      if (*p == '"') ++p;
    } else {
      while (*p && *p != ' ' && *p != '\t') tok += *p++;
    }
    out.push_back(tok);
  }
  return out;
}

bool IsSwitch(const std::string& s) {
  return s == "-PID" || s == "-SHM" || s == "-PTH" || s == "-OPT" || s == "-DUMP";
}

bool ParsePid(const std::string& s, DWORD& dw) {
  // Ten digits are enough for 4294967295, the largest DWORD, and keep the sum far from overflowing
  // 64 bits, so the range can be checked once at the end.
  if (s.empty() || s.size() > 10) return false;
  unsigned long long n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  if (n == 0 || n > 0xFFFFFFFFull) return false;
  dw = static_cast<DWORD>(n);
  return true;
}

// The text may fill its array without a terminating zero, so the search for its end stops at the
// array size N.
template <size_t N>
std::string Field(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

namespace {
// Leaves a dump file in args for the report of the refusal: a value the loop has already taken
// wins, the one found beforehand is the fallback.
bool Refuse(QVProgressArgs& args, const std::string& strDump, std::string& strReason, const std::string& strWhy) {
  if (args.strDump.empty()) args.strDump = strDump;
  strReason = strWhy;
  return false;
}
}  // namespace

bool QVParseProgressArgs(const char* pszCmdLine, QVProgressArgs& args, std::string& strReason) {
  const std::vector<std::string> toks = Split(pszCmdLine);
  // The dump file first, so that a refused command line is reported there too.
  for (size_t i = 0; i + 1 < toks.size(); ++i)
    if (toks[i] == "-DUMP" && toks[i + 1].size() < MAX_PATH && !IsSwitch(toks[i + 1])) {
      args.strDump = toks[i + 1];
      break;
    }
  const std::string strFirstDump = args.strDump;
  // Cleared so that the loop can tell a repeated -DUMP by a value already being there.
  args.strDump.clear();
  bool bPid = false, bKey = false, bFolder = false;
  for (size_t i = 0; i < toks.size(); ++i) {
    const std::string& t = toks[i];
    const bool bHasValue = i + 1 < toks.size();
    if (t == "-OPT") {
      args.bOption = true;
      continue;
    }
    if (t != "-PID" && t != "-SHM" && t != "-PTH" && t != "-DUMP") {
      return Refuse(args, strFirstDump, strReason, "unknown argument: " + t.substr(0, 64));
    }
    if (!bHasValue) {
      return Refuse(args, strFirstDump, strReason, "missing value of " + t);
    }
    // -PTH C:\My Data -OPT gives the folder "C:\My Data" and leaves -OPT for the next turn of the
    // loop.
    std::string v = toks[++i];
    // The main program writes the folder unquoted: blanks in it split it into tokens.
    while (t == "-PTH" && i + 1 < toks.size() && !IsSwitch(toks[i + 1])) v += " " + toks[++i];
    if (v.size() >= MAX_PATH) {
      return Refuse(args, strFirstDump, strReason, "value of " + t + " is too long");
    }
    if (t == "-DUMP") {
      if (!args.strDump.empty()) {
        return Refuse(args, strFirstDump, strReason, "repeated -DUMP");
      }
      args.strDump = v;
      continue;
    }
    bool& bSeen = t == "-PID" ? bPid : t == "-SHM" ? bKey : bFolder;
    if (bSeen) {
      return Refuse(args, strFirstDump, strReason, "repeated " + t);
    }
    bSeen = true;
    if (t == "-PID" && !ParsePid(v, args.dwPid)) {
      return Refuse(args, strFirstDump, strReason, "bad process id: " + v.substr(0, 16));
    }
    if (t == "-SHM") args.strKey = v;
    if (t == "-PTH") args.strFolder = v;
  }
  if (args.strDump.empty()) args.strDump = strFirstDump;
  // An empty key is refused even when -SHM was given; an empty quoted folder passes.
  if (!bPid || !bKey || !bFolder || args.strKey.empty()) {
    return Refuse(args, strFirstDump, strReason, "usage: QVProgress -PID n -SHM key -PTH folder [-OPT] [-DUMP file]");
  }
  return true;
}

// The progress window compares this line with the last one to notice a change, so a value left out
// here would change unseen. A run flag outside printable ASCII is shown as '?'.
std::string QVFormatStatus(const _velkstatus& s) {
  char szNumbers[160];
  const char cRun = static_cast<char>(s.nRunFlag);
  snprintf(szNumbers, sizeof(szNumbers), "|run=%c|command=%d|count=%d|percent=%d",
           (cRun >= 0x20 && cRun < 0x7F) ? cRun : '?', s.nCommandId, s.nProgressCount, s.nProgressPercent);
  return "progress=" + Field(s.szProgress) + "|trace=" + Field(s.szTracePoint) + szNumbers;
}

std::string QVFormatStatusText(const _velkstatus& s) {
  std::string str = Field(s.szProgress);
  // With run flag '1' the numbers appear even while both are 0; count 12 and percent 40 add a
  // second line "12  40%".
  if (s.nRunFlag == '1' || s.nProgressCount != 0 || s.nProgressPercent != 0) {
    char szNumbers[64];
    snprintf(szNumbers, sizeof(szNumbers), "\r\n%d  %d%%", s.nProgressCount, s.nProgressPercent);
    str += szNumbers;
  }
  return str;
}
