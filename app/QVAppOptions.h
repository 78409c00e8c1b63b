// QVAppOptions.h - the start-up options of the main program: the command-line tokens, the
// user-interface language with its locale and resource library, the data-language code,
// and the names formed from the logon (language folder, data folder, single-instance
// mutex).
//
// Invariants:
//   O1. The command line is cut in a copy of at most QV_CMDLINE_MAX - 1 bytes; a longer line
//       is cut there (at a character boundary) and never written past.
//   O2. Every token is tested against every option row; one token may set several options
//       ("EX2" sets EX and EX2).
//   O3. Only D decides a command-line logon; U, P, O and L are kept but used only with it.
#pragma once

#include <afx.h>

enum { QV_CMDLINE_MAX = 256 };

// The user-interface languages.
enum { QV_UI_JAPANESE = 1, QV_UI_CHS = 2, QV_UI_ENGLISH = 3, QV_UI_CHT = 4 };

struct CQAppOptions {
  CString strDataSource;    // D
  CString strUser;          // U, trimmed
  CString strPassword;      // P
  CString strOwner;         // O
  CString strDataLangCode;  // L
  CString strUiLangCode;    // CU, trimmed
  int bUiLangGiven = 0;     // CU appeared
  int bCommandLineLogon = 0;
  int bListEditToggle = 0;  // M
  int bRestoreLayout = 1;   // 0 with R
  int nMapFileReset = 0;    // Sr: 2 or 1
  int bExtCommand = 0;      // EX
  int bExtContext = 0;      // EX2
  int bCheckStartState = 0; // A
  int bLogonExtraField = 0; // K1
  int bProgressOption = 0;  // K2
};

// Cuts the command line into the options (O1 to O3).
void QVParseCommandLine(LPCSTR pszCmdLine, CQAppOptions& options);

// The language chosen by a CU value: its number, locale name and resource library ("" none).
struct CQUiLanguage {
  int nLanguage;
  LPCSTR pszLocale;
  LPCSTR pszLibrary;
};
CQUiLanguage QVUiLanguageFromCode(LPCSTR pszCode);
// The library of a language number ("" for Japanese).
LPCSTR QVUiLanguageLibrary(int nLanguage);
// The language of the system's default locale by its English country name.
int QVUiLanguageFromCountry(LPCSTR pszCountry);

// The naming scheme of the database tables for an L code under a user-interface language.
int QVDataLanguageFromCode(int nUiLanguage, LPCSTR pszCode);
// "JPN710", "ENG710OLD" or "ENG710".
CString QVLanguageFolder(int nDataLanguage);
// The name of the single-instance mutex: data source, owner and language folder joined.
CString QVMutexName(LPCSTR pszDataSource, LPCSTR pszOwner, LPCSTR pszLanguageFolder);
// Creates the missing levels of a data folder, one after the other; a level that exists or
// cannot be made is passed over.
void QVCreateDataFolder(LPCSTR pszInstall, LPCSTR pszDataSource, LPCSTR pszSubFolder, LPCSTR pszOwner,
                        LPCSTR pszFolder);
