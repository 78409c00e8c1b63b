// CQPlanLog.h - the main program's day log: one text file per day in the data folder of
// the current data source, owner and data language, to which every part of the program
// appends time-stamped lines through Write.
//
// Files: "<folder>\YYYYMMDD.LOG" (kind 0, the main log) or "<folder>\YYYYMMDD.LOG2" (any
// other kind, the second log), the day being the one on which the name was first formed
// (a run past midnight keeps writing to the first day's file). The folder is
// root\data source\[sub-folder\]owner\data language, from QVStoreSettings().
// Line: local time "%Y/%m/%d %H:%M:%S : ", the caller's text, CR LF; code page 932 bytes,
// nothing else in the file.
//
// Invariants:
//   L1. A line is written by one move-to-end and one write under the log's lock, so lines
//       from the user-interface thread and the data-link worker never interleave; the file
//       is shared for reading and writing so that other copies of the program can append.
//   L2. Logging never stops the program: a failed open drops the line (the folder box of
//       CreateFolders is the only thing shown), and file errors while writing are swallowed.
//   L3. Purging keeps the newest N files of the log's own kind (".LOG" never removes a
//       ".LOG2" file nor the reverse); N is the parameter MESLOGDATECOUNT when it is a
//       whole number of at least 0, otherwise 7.
// States: closed --Open/first Write--> open --destructor--> closed. Disabled logs drop
//   every line but can still purge.
#pragma once

#include <afx.h>
#include <afxmt.h>

// Looks up a planning parameter's value text by name; FALSE when the parameter is absent.
typedef BOOL (*QVPARAMLOOKUPPROC)(LPCSTR pszName, CString& strValue);

class CQPlanLog {
public:
  enum { MAX_PURGE_FILES = 1024, DEFAULT_KEEP_DAYS = 7 };

  CQPlanLog();                    // ".LOG", enabled
  explicit CQPlanLog(BYTE kind);  // the given kind, disabled
  virtual ~CQPlanLog();

  void Write(LPCSTR pszText);
  BOOL Open(BOOL bTruncate);
  CString GetFolder();
  CString GetFileName();
  int CreateFolders();
  int PurgeOldLogs(int bPurge);

  void Enable(BOOL bEnable) { m_bEnabled = bEnable ? 1 : 0; }
  BOOL IsEnabled() const { return m_bEnabled != 0; }
  BOOL IsOpen() const { return m_bOpen != 0; }
  BYTE GetKind() const { return m_kind; }
  void Close();

  // Where PurgeOldLogs reads MESLOGDATECOUNT. The default reads the registered master
  // set's SCHEDULEPARAM rows (the later of two rows of one name wins, as in the parameter
  // index). Returns the previous lookup.
  static QVPARAMLOOKUPPROC SetParameterLookup(QVPARAMLOOKUPPROC pfnLookup);
  // The number of day files a purge keeps for this MESLOGDATECOUNT text (invariant L3).
  static int KeepCountFrom(LPCSTR pszValue);

private:
  CQPlanLog(const CQPlanLog&) = delete;
  CQPlanLog& operator=(const CQPlanLog&) = delete;

  BOOL OpenLocked(BOOL bTruncate);
  LPCSTR Extension() const { return m_kind == 0 ? "LOG" : "LOG2"; }

  CString m_strFolder;
  CString m_strFileName;
  int m_bOpen;
  CFile m_file;
  BYTE m_kind;
  BYTE m_bEnabled;
  CCriticalSection m_lock;  // around open, move-to-end and write (L1)
};
