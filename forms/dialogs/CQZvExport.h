// CQZvExport.h - the CSV files of the linked production-execution system: one file per
// process with one line per exported job and main resource, and the importer's batch file
// "IMP-CSV.bat" with one command per written file. The dialog CDlgExportZv chooses the
// columns and filters; this class does the work on the plan and master sets.
//
// Design note
//   Sections: eight column lists (plan, assigned resource, results, set-up, item, order,
//   process, resource) with a 64-bit mask each; a line is built from nine sections, the
//   set-up list serving the previous and the next set-up code.
//   Invariants:
//   Z1. Every data line has exactly as many separators as the header: one field per checked
//       column, then the user and workflow values.
//   Z2. A value holding ",", '"', CR or LF is written in double quotes with its quotes doubled;
//       other values are written as they are.
//   Z3. A process whose code is not a safe file name and batch argument (empty, "..", a
//       reserved device name, a control character or one of \ / : * ? " < > | & ^ % and
//       blank) gets no file and no batch line; its code is reported in Refused. A code that
//       holds one of cmd's argument separators (, ; = and brackets) stands quoted in the
//       batch line, so that the importer gets the file name and the code whole.
//   Z4. Files are written into the folder given in the options, never the current folder,
//       and only as the folder's own files: a name there that is a link (or not a plain
//       file) is refused with an error, never written through.
//   Z5. Only jobs for which at least one line was written are marked (confirmed "7" and/or
//       EXTEND starting "1"); the JOB table is flagged modified exactly when one was.
//   Z6. A time of 0 (not set) or before 1970 (negative) writes an empty field.
#pragma once

#include <afx.h>

#include <vector>

#include "QVRecords.h"

class CQVelkm;
class CQVelkd;
class CQMapKeyM;
class CQMapKeyD;

class CExportColumn {
public:
  CExportColumn(LPCSTR pszTitle, char cData, int nOffset, int nWidth);
  CString m_strTitle;
  char m_cData;    // 'S' text, 'I' int32, 'D' double, 'T' 64-bit time
  char m_cHeader;  // 'T', 'N' or 'D', from the data letter
  int m_nOffset;
  int m_nWidth;
};

enum QVZvList {
  ZV_PLAN,
  ZV_ASSIGN,
  ZV_RESULT,
  ZV_SETUP,
  ZV_ITEM,
  ZV_ORDER,
  ZV_PROCESS,
  ZV_RESOURCE,
  ZV_LISTS
};

struct QVZvOptions {
  unsigned long long masks[ZV_LISTS] = {};
  BOOL bConfirm = FALSE;    // 1189: set FIXEDFLAG "7" on exported jobs
  BOOL bUseExtend = FALSE;  // 1190: EXTEND "1" marks (and skips) exported jobs
  int nTarget = 0;          // 0 all, 1 confirmed only, 2 unconfirmed only
  int nPeriod = 0;          // 0 up to today, 1 all, 2 from start to end date
  __time64_t tPeriodStart = 0, tPeriodEnd = 0;
  __time64_t tNow = 0;      // "today" (0: the clock)
  CString strUser, strWorkflow;
  CString strFolder;        // where the files go
  CString strImportPrefix;  // the batch line's importer command and its first arguments
};

struct QVZvResult {
  int nLines = 0;
  int nMarked = 0;
  std::vector<CString> files;    // process codes of the written files, in the order they were made
  std::vector<CString> refused;  // process codes that are not safe file names (Z3)
  CString strError;      // the first failure ("" none)
  BOOL bBatchWritten = FALSE;
};

class CQZvExport {
public:
  CQZvExport();
  ~CQZvExport();
  CQZvExport(const CQZvExport&) = delete;
  CQZvExport& operator=(const CQZvExport&) = delete;

  // The columns of a list in list order; the plan list has 30, ..., 159 in all.
  const std::vector<CExportColumn*>& Columns(int nList) const { return m_columns[nList]; }
  // The masks the menu command starts from.
  static void DefaultMasks(unsigned long long masks[ZV_LISTS]);
  static CString HeaderLine(const CQZvExport& cols, const unsigned long long masks[ZV_LISTS]);

  // Writes the files; the result says what was written, refused or failed.
  QVZvResult Run(const QVZvOptions& opt, CQVelkd& plan, CQMapKeyD& planKeys, CQVelkm& master, CQMapKeyM& masterKeys);

  // One field: "," unless first, then the value of the column in the record (none: empty).
  static void AppendField(const void* pRecord, CString& strLine, const CExportColumn& col, BOOL bFirst);
  // A value as a CSV field (Z2).
  static void AppendValue(CString& strLine, const char* psz, size_t n);
  // Z3: TRUE when the code may name a file and stand in the batch file.
  static BOOL IsSafeFileCode(const CString& strCode);

  void CheckInvariants() const;

private:
  std::vector<CExportColumn*> m_columns[ZV_LISTS];
};
