// QvCreateDb.cpp - developer tool: creates the tables of a new data source without a window,
// with the routine the database utility's "create tables" runs (catalogue, creation, table
// sizes, update status, start-state and request rows). The setup scripts use it to make the
// sample database; it is not part of the product.
//
//   QvCreateDb [-dialect STD|PRO|DB2|SYB] [-mode 0|1|2] [-root <installation folder>] <connection text>
//
// The connection text is an ODBC one ("DSN=S01QV7;UID=..;PWD=.." or "Driver=SQLite3;
// Database=/path/file.db"). Questions are answered Yes; every message the routine shows is
// written to the standard error. Exit code 0 when everything was created and written,
// 1 when the creation failed, 2 for a usage or catalogue error, 3 when the connection failed.
#include <afx.h>
#include <afxdb.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../core/DBInfo.h"
#include "../core/LodestoreDb.h"

namespace {

// Texts are code page 932 inside the program; the console gets UTF-8.
void Print(FILE* f, LPCSTR lpszText) {
  int cch = ::MultiByteToWideChar(932, 0, lpszText, -1, NULL, 0);
  if (cch <= 0) return;
  wchar_t* pwsz = new wchar_t[cch];
  ::MultiByteToWideChar(932, 0, lpszText, -1, pwsz, cch);
  int cb = ::WideCharToMultiByte(CP_UTF8, 0, pwsz, -1, NULL, 0, NULL, NULL);
  char* psz = new char[cb > 0 ? cb : 1];
  psz[0] = '\0';
  ::WideCharToMultiByte(CP_UTF8, 0, pwsz, -1, psz, cb, NULL, NULL);
  fprintf(f, "%s\n", psz);
  delete[] psz;
  delete[] pwsz;
}

int AnswerPrompt(const AFX_PROMPT& prompt, void*) {
  Print(stderr, prompt.lpszText);
  UINT nButtons = prompt.nType & MB_TYPEMASK;
  return nButtons == MB_YESNO || nButtons == MB_YESNOCANCEL ? IDYES : IDOK;
}

int Usage() {
  fprintf(stderr, "usage: QvCreateDb [-dialect STD|PRO|DB2|SYB] [-mode 0|1|2] [-root <folder>] <connection text>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  CString strDialect = "STD", strRoot, strConnect;
  int nMode = -1;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "-dialect") == 0 && i + 1 < argc) strDialect = argv[++i];
    else if (strcmp(argv[i], "-mode") == 0 && i + 1 < argc) nMode = atoi(argv[++i]);
    else if (strcmp(argv[i], "-root") == 0 && i + 1 < argc) strRoot = argv[++i];
    else if (strConnect.IsEmpty() && argv[i][0] != '-') strConnect = argv[i];
    else return Usage();
  }
  if (strConnect.IsEmpty() || nMode < -1 || nMode > 2) return Usage();
  AfxSetPromptHook(AnswerPrompt, NULL);
  strDialect.MakeUpper();
  // The folder is used with names appended directly to it.
  if (!strRoot.IsEmpty() && strRoot.ReverseFind('\\') != strRoot.GetLength() - 1) strRoot += "\\";

  CDBInfo info(strDialect, strRoot.IsEmpty() ? (LPCSTR)CDBInfo::ReadRootFolder() : (LPCSTR)strRoot);
  if (!info.IsLoaded()) return 2;
  if (nMode >= 0) info.SetNamingMode(nMode);

  CDatabase db;
  try {
    db.OpenEx(strConnect, CDatabase::noOdbcDialog);
  } catch (CDBException* e) {
    Print(stderr, e->m_strError);
    e->Delete();
    return 3;
  }
  CLodestoreDb routine(db, info);
  routine.CountRecords();
  routine.ReadTableSizes();
  int nMissing = 0;
  for (int i = 0; i < info.GetTableCount(); ++i) nMissing += info.GetTable(i)->m_nExists ? 0 : 1;
  CString strFailure;
  if (!routine.CreateTables(strFailure)) {
    if (!strFailure.IsEmpty()) Print(stderr, strFailure);
    return 1;
  }
  if (!routine.InitExternalStartTables()) return 1;
  CString strDone;
  strDone.Format("QvCreateDb: %d of %d tables created (naming mode %d, dialect %s)", nMissing, info.GetTableCount(),
                 info.GetNamingMode(), (LPCSTR)info.GetDialect());
  Print(stdout, strDone);
  db.Close();
  return 0;
}
