// CQParamDefReader.h - the reader of the parameter definition files ("ParamSched7.qvd",
// "ParamGantt7.qvd", "ParamGraph7.qvd", "ParamProc7.qvd") and of the process-parameter
// defaults ("InitParamProc7.qvd").
//
// Design note
//   A definition file lays out the groups and rows of one pane. Lines are read by CQTextFile
//   (at most 1,023 bytes a line, trimmed); blank lines and lines beginning with "#" are
//   skipped; "N,<label>" opens a group whose body follows its "{" line; "}" closes the
//   innermost group (at top level it ends the file); any other line is a row
//   "R,<label>,<key>,<kind>,<low>,<high>" (a kind containing "FONT" takes field 5 as the
//   font key format). Fields are split at ',', '=' and TAB, runs counting as one.
//   Each row is bound to its stored record through an IQParamBinder: the planning binder
//   finds the SCHEDULEPARAM record by NAME, the process binder the PROCESSPARAM record by
//   "<code>$<key>" with the defaults file as fallback (storing the default for the code).
//   A row without a record, with an empty label or with an empty data type is dropped.
//   Invariants:
//   R1. The tree never nests more than CQParamNode::MAX_TREE_DEPTH groups below the root:
//       a group opened deeper is dropped with its whole body, and logged.
//   R2. A row outside every group is dropped and logged; nothing is ever attached above
//       the root.
//   R3. Groups are numbered 1, 2, ... per file in the order of their group lines; every
//       accepted row is in its group and in the map, where a later row of a key replaces
//       the earlier one.
//   R4. A defaults record never holds a text past its field: over-long texts are cut at a
//       character boundary, and the NAME is compared before cutting.
//   R5. The reader's own stack is bounded (no recursion), whatever the file holds.
//   Messages (string table): 7817 a planning definition file is missing (with its path),
//   8304 the process definition file is missing, 8312 a default is missing (with its key).
#pragma once

#include <afx.h>

#include "CQCMessstr.h"
#include "CQParamNode.h"
#include "QVParamsRes.h"
#include "QVRecords.h"

class CQMapKeyM;

// What a row of a definition file is bound to: the data and data type of its record.
class IQParamBinder {
public:
  virtual ~IQParamBinder() {}
  // TRUE with the record's DATA and DATATYPE texts; FALSE drops the row.
  virtual BOOL Bind(LPCSTR pszKey, CString& strData, CString& strDataType) = 0;
};

// Rows of the Parameter View: the SCHEDULEPARAM record of the key's NAME.
class CQScheduleParamBinder : public IQParamBinder {
public:
  explicit CQScheduleParamBinder(const CQMapKeyM& keys) : m_keys(keys) {}
  BOOL Bind(LPCSTR pszKey, CString& strData, CString& strDataType) override;

private:
  const CQMapKeyM& m_keys;
};

// The process-parameter defaults file: one record a line, split at ',' only.
class CQInitParamProcFile : public CQCMessstr {
public:
  explicit CQInitParamProcFile(LPCSTR pszPath) : m_strPath(pszPath) {}
  const CString& GetPath() const { return m_strPath; }

  // Fills rec from the first line whose NAME equals the text after the last '$' of pszKey;
  // FALSE when the file cannot be opened, the NAME is empty or no line matches.
  BOOL Lookup(LPCSTR pszKey, _processparam& rec) const;
  // One line (without its line feed) into a zeroed record; the NAME field's whole text in
  // strName.
  static void ParseLine(const char* pszLine, _processparam& rec, CString& strName);

private:
  CString m_strPath;
};

// Rows of the Process Parameter View: the PROCESSPARAM record "<code>$<key>", else the
// default, which is stored for the code when the code is not empty.
class CQProcessParamBinder : public IQParamBinder, public CQCMessstr {
public:
  CQProcessParamBinder(CQMapKeyM& keys, LPCSTR pszCode, LPCSTR pszDefaultsPath)
      : m_keys(keys), m_strCode(pszCode), m_defaults(pszDefaultsPath) {}
  BOOL Bind(LPCSTR pszKey, CString& strData, CString& strDataType) override;

  // Stores the default of the key ("<code>$<name>" or a plain name) as a new PROCESSPARAM
  // record of the code: grows a full table by one record first (a failure shows the store's
  // error text), orders DATAMIN/DATAMAX, rebuilds index 26. FALSE when nothing was stored.
  BOOL AddDefaultProcessParam(LPCSTR pszKey, LPCSTR pszCode);

  const CQInitParamProcFile& Defaults() const { return m_defaults; }

private:
  CQMapKeyM& m_keys;
  CString m_strCode;
  CQInitParamProcFile m_defaults;
};

// What one reading did.
struct QVParamDefResult {
  int nGroups = 0;              // groups made
  int nRows = 0;                // rows accepted
  int nDroppedRows = 0;         // rows dropped (no record, empty label or data type, no group)
  int nDroppedGroups = 0;       // groups dropped for nesting too deep (R1)
  int bBalanced = 1;            // the file's braces closed every group it opened
  int nLastTopGroupRows = 0;    // rows of the last top-level group
  CStringArray notes;           // the lines written to the day log (R1, R2)

  void Reset();
};

class CQParamDefReader : public CQCMessstr {
public:
  // Reads the definition file into the root and the map. FALSE (after message nMissingId
  // with the path) when the file cannot be opened; the root then stays empty.
  BOOL ReadFile(LPCSTR pszPath, CQParamNode& root, CQParamMap& map, IQParamBinder& binder,
                UINT nMissingId, QVParamDefResult* pResult = NULL);

  // Splits a definition line at ',', '=' and TAB, runs counting as one.
  static void SplitFields(LPCSTR pszLine, CStringArray& fields);
  // A bound field: its leading decimal number, 0 when it starts with none.
  static double ReadBound(LPCSTR pszField);

private:
  void Note(QVParamDefResult& r, LPCSTR pszText);
};
