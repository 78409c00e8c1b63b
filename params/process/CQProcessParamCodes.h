// CQProcessParamCodes.h - the code operations of the Process Parameter View on the master
// set, apart from its windows: add, copy, edit and delete a process-parameter code, each with
// its name record (PROCESSPARAMNAME) and the pass over the definition file "ParamProc7.qvd"
// that creates, moves or removes the code's PROCESSPARAM records (RekeyProcessParams).
//
// Design note
//   A PROCESSPARAM record belongs to a code by its index key, the code, '$' and the
//   parameter's NAME. The pass works in two steps: it first reads the definition file and,
//   once, the defaults file "InitParamProc7.qvd", and plans what each definition row does
//   (append, overwrite, remove, or skip when it has neither record nor default: message 8311,
//   one box for the whole pass); only then does it change the tables, and rebuilds the index
//   once. An operation therefore changes nothing when a file cannot be read or a table cannot
//   be grown.
//   Modes of the pass (old code = the view's current code, new code = the dialog's):
//     0 add:    each row of the new code without a record gets its default appended.
//     3 copy:   each row of the new code gets the old code's value (or the default),
//               overwriting a record the new code already has.
//     1 edit:   each record of the old code is moved to the new code (overwritten in place),
//               and a record the new code already had for that row is removed.
//     2 delete: each record of the old code is removed.
//   Invariants:
//   P1. Add and Copy grow PROCESSPARAMNAME and PROCESSPARAM before writing either; when
//       either growth fails nothing is written, the store's error text is shown once, and the
//       operation reports that nothing changed (no hint, no modified flag follow).
//   P2. A definition file that cannot be read (message 8304) stops an operation before it
//       changes anything.
//   P3. A pass leaves index 26 (PROCESSPARAM) and 27 (PROCESSPARAMNAME) built over the tables.
//   P4. The defaults file is read at most once per operation, and each table is grown at most
//       once.
#pragma once

#include <afx.h>

#include <map>
#include <string>
#include <vector>

#include "CQCMessstr.h"
#include "QVRecords.h"

class CQMapKeyM;
class CQVelkm;

enum QVProcessParamMode { QVPP_MODE_ADD = 0, QVPP_MODE_EDIT = 1, QVPP_MODE_DELETE = 2, QVPP_MODE_COPY = 3 };

// What the last pass did.
struct QVRekeyCounts {
  int nAppended = 0;
  int nOverwritten = 0;
  int nRemoved = 0;
  int nSkipped = 0;  // rows without record and default (message 8311)
};

class CQProcessParamCodes : public CQCMessstr {
public:
  // The definition file and the defaults file by path.
  CQProcessParamCodes(CQVelkm& master, CQMapKeyM& keys, LPCSTR pszDefPath, LPCSTR pszDefaultsPath);

  // Add (mode 0) or Copy (mode 3, from the current code): TRUE when the code was added.
  BOOL AddProcessParamCode(const _processparamname& rec, LPCSTR pszCurrent, int nMode);
  // Edit: overwrites the current code's name record with rec and, when the code changed,
  // moves its records. TRUE when something was written.
  BOOL EditProcessParamCode(LPCSTR pszCurrent, const _processparamname& rec);
  // Delete: removes the code's records and its name record. TRUE when removed.
  BOOL DeleteProcessParamCode(LPCSTR pszCode);
  // The pass alone (the name table untouched): 1 done, 0 nothing changed (a file could not be
  // read or the table not grown).
  int RekeyProcessParams(LPCSTR pszOld, LPCSTR pszNew, int nMode);

  const QVRekeyCounts& LastCounts() const { return m_counts; }
  // The number of definition row lines of the last reading.
  int DefinitionRows() const { return static_cast<int>(m_rows.size()); }

private:
  struct DefRow {
    CString strName;
    int nMin = 0, nMax = 0;
  };
  struct Step {
    _processparam rec;
    int nOverwrite = -1;  // record index to overwrite
    int nRemove = -1;     // record index to remove
    bool bAppend = false;
  };

  BOOL ReadDefinition();
  void ReadDefaults();
  // Plans the pass; FALSE when the definition file cannot be read (nothing planned).
  BOOL Plan(LPCSTR pszOld, LPCSTR pszNew, int nMode);
  int PlannedAppends() const;
  // Grows the table with the key to hold nWanted records when it cannot; FALSE after showing
  // the store's error text.
  BOOL MakeRoom(LPCSTR pszKey, int nCount, int nCapacity, int nWanted, int nIndexType);
  void Execute();
  int RecordIndex(int nType, LPCSTR pszKey) const;

  CQVelkm& m_master;
  CQMapKeyM& m_keys;
  CString m_strDefPath;
  CString m_strDefaultsPath;
  std::vector<DefRow> m_rows;
  std::map<std::string, _processparam> m_defaults;
  std::vector<Step> m_steps;
  QVRekeyCounts m_counts;
};
