// QVAppOptions.cpp - command line, languages and the names formed from the logon.
#include "QVAppOptions.h"

#include <stdlib.h>
#include <string.h>

namespace {

// The length of pszUpper serves both comparisons, so the two spellings must be equally long. A
// mixed spelling such as "Ex" matches neither.
bool Starts(LPCSTR psz, LPCSTR pszUpper, LPCSTR pszLower) {
  size_t n = strlen(pszUpper);
  return strncmp(psz, pszUpper, n) == 0 || strncmp(psz, pszLower, n) == 0;
}

CString Trimmed(LPCSTR psz) {
  CString str = psz;
  str.Trim();
  return str;
}

// The tests are independent ifs, not an else chain, because "EX2" has to pass both the EX and the
// EX2 row. M and R must be the whole token, while the other rows test only its beginning. When an
// option is repeated, the later token overwrites the value.
void ApplyToken(LPCSTR t, CQAppOptions& o) {
  if (strcmp(t, "M") == 0 || strcmp(t, "m") == 0) o.bListEditToggle = 1;
  if (strcmp(t, "R") == 0 || strcmp(t, "r") == 0) o.bRestoreLayout = 0;
  if (Starts(t, "D", "d")) {
    o.strDataSource = t + 1;
    o.bCommandLineLogon = 1;
  }
  if (Starts(t, "U", "u")) o.strUser = Trimmed(t + 1);
  if (Starts(t, "P", "p")) o.strPassword = t + 1;
  if (Starts(t, "O", "o")) o.strOwner = t + 1;
  if (Starts(t, "L", "l")) o.strDataLangCode = t + 1;
  // "Sr2" gives 2; a bare "Sr" or any other number gives 1, so 0 remains the sign that the option
  // was absent.
  if (Starts(t, "Sr", "sr")) o.nMapFileReset = atoi(t + 2) == 2 ? 2 : 1;
  if (Starts(t, "EX", "ex")) o.bExtCommand = 1;
  if (Starts(t, "EX2", "ex2")) o.bExtContext = 1;
  if (Starts(t, "A", "a")) o.bCheckStartState = 1;
  if (Starts(t, "K1", "k1")) o.bLogonExtraField = 1;
  if (Starts(t, "K2", "k2")) o.bProgressOption = 1;
  if (Starts(t, "CU", "cu")) {
    o.strUiLangCode = Trimmed(t + 2);
    o.bUiLangGiven = 1;
  }
}

}  // namespace

void QVParseCommandLine(LPCSTR pszCmdLine, CQAppOptions& options) {
  char buf[QV_CMDLINE_MAX] = {};
  if (pszCmdLine) {
    int n = static_cast<int>(strnlen(pszCmdLine, QV_CMDLINE_MAX));
    // strnlen stops at 256, so 256 here means the line does not fit beside its terminator. The
    // zeroed buffer supplies that terminator after the copy.
    if (n > QV_CMDLINE_MAX - 1) {
      // Cut at a character boundary so that no half of a double-byte character is left.
      n = 0;
      for (LPCSTR p = pszCmdLine; *p;) {
        LPCSTR pNext = AfxCharNext932(p);
        // n keeps the end of the last whole character that fits: a double-byte character over
        // bytes 254 and 255 would end at 256, so the cut falls at 254.
        if (pNext - pszCmdLine > QV_CMDLINE_MAX - 1) break;
        n = static_cast<int>(pNext - pszCmdLine);
        p = pNext;
      }
    }
    memcpy(buf, pszCmdLine, static_cast<size_t>(n));
  }
  // Separators end a token; empty tokens vanish.
  char* p = buf;
  // strchr also finds the terminating zero of its set, so both inner loops must test *p first or
  // they would run past the end of the text.
  while (*p) {
    while (*p && strchr("/,-", *p)) ++p;
    if (!*p) break;
    char* t = p;
    while (*p && !strchr("/,-", *p)) ++p;
    if (*p) *p++ = '\0';
    size_t n = strlen(t);
    // The skipped separators guarantee at least one character, so n - 1 is a valid index. One
    // trailing space goes: "/DPLAN /Uabc" yields "DPLAN" and "Uabc".
    if (t[n - 1] == ' ') t[n - 1] = '\0';
    ApplyToken(t, options);
  }
}

// The comparison is case-sensitive, unlike the option letters: "/CUjpn" selects English, as does
// an empty or null code.
CQUiLanguage QVUiLanguageFromCode(LPCSTR pszCode) {
  const CString str = pszCode ? pszCode : "";
  if (str == "JPN") return {QV_UI_JAPANESE, "jpn_jpn.932", ""};
  if (str == "CHS") return {QV_UI_CHS, "chs_chn.936", "Quorvane6Chs.dll"};
  if (str == "CHT") return {QV_UI_CHT, "cht_twn.950", "Quorvane6Cht.dll"};
  return {QV_UI_ENGLISH, "english_us", "Quorvane6Eng.dll"};
}

LPCSTR QVUiLanguageLibrary(int nLanguage) {
  switch (nLanguage) {
    case QV_UI_JAPANESE: return "";
    case QV_UI_CHS: return "Quorvane6Chs.dll";
    case QV_UI_CHT: return "Quorvane6Cht.dll";
    default: return "Quorvane6Eng.dll";
  }
}

int QVUiLanguageFromCountry(LPCSTR pszCountry) {
  const CString str = pszCountry ? pszCountry : "";
  if (str == "Japan") return QV_UI_JAPANESE;
  if (str == "People's Republic of China") return QV_UI_CHS;
  if (str == "Taiwan") return QV_UI_CHT;
  return QV_UI_ENGLISH;
}

// An unknown or empty code falls back to 0 under the Japanese interface and to 2 under the others.
int QVDataLanguageFromCode(int nUiLanguage, LPCSTR pszCode) {
  const CString str = pszCode ? pszCode : "";
  if (str == "E" || str == "E1") return 1;
  if (nUiLanguage == QV_UI_JAPANESE) return str == "E2" ? 2 : 0;
  return str == "J" ? 0 : 2;
}

CString QVLanguageFolder(int nDataLanguage) {
  CString str;
  str.Format(nDataLanguage == 0 ? "JPN%s" : nDataLanguage == 1 ? "ENG%sOLD" : "ENG%s", "710");
  return str;
}

CString QVMutexName(LPCSTR pszDataSource, LPCSTR pszOwner, LPCSTR pszLanguageFolder) {
  return CString(pszDataSource) + pszOwner + pszLanguageFolder;
}

// CreateDirectoryA makes only one level per call, so parents come first; pszInstall itself must
// already exist.
void QVCreateDataFolder(LPCSTR pszInstall, LPCSTR pszDataSource, LPCSTR pszSubFolder, LPCSTR pszOwner,
                        LPCSTR pszFolder) {
  if (GetFileAttributesA(pszFolder) != INVALID_FILE_ATTRIBUTES) return;
  CString strLevel;
  strLevel.Format("%s\\%s", pszInstall, pszDataSource);
  CreateDirectoryA(strLevel, nullptr);
  if (pszSubFolder && *pszSubFolder) {
    strLevel += CString("\\") + pszSubFolder;
    CreateDirectoryA(strLevel, nullptr);
  }
  strLevel += CString("\\") + pszOwner;
  CreateDirectoryA(strLevel, nullptr);
  CreateDirectoryA(pszFolder, nullptr);
}
