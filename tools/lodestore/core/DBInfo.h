// DBInfo.h - the database utility's catalogue: the table-definition file of one database
// dialect, read into tables and columns, and the standard initial record counts of the
// system's tables computed from seven base figures.
//
// Design note
//   CDBInfo reads <installation folder>\<language folder>\TableInfo7_<Dialect>.qvd once,
//   when it is built. The file gives the sizing parameters, then every table under its
//   INFO key with its names in the three naming modes and its columns (SQL type, key and
//   not-null marks). The main dialog creates the tables from it and writes the initial
//   counts into the table-size table, from which the main program sizes its mapped tables.
//   States: built -> loaded (file read, counts computed) or failed (a message was shown;
//   the catalogue keeps what was read). Only a loaded catalogue opens the main dialog.
//   Invariants:
//   1. IsLoaded() is 1 only when the file was read without error and every table of the
//      standard-count list (strings 2035 .. 2069) is in it.
//   2. Tables and columns keep the file's order; FindTable answers the last table of a key.
//   3. Every failure is reported once, through AfxMessageBox, with the string-table texts
//      2032, 2034 and 2070 (or the dialect message); nothing is thrown.
//   4. A used definition line is never parsed in pieces: one longer than the 1023-byte
//      line buffer is refused with 2034, as is a name holding a blank, quote, semicolon or
//      control character, or an SQL type holding a quote, semicolon or control character
//      (the texts go into SQL statements verbatim).
//   5. The average processes per item is at least 1 and the assigned-resource divisor
//      positive after a successful read (2034 otherwise: both divide a count).
//   6. Standard counts are computed without overflow and lie in 0 .. 999999999, the range
//      of an initial count.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "CQCMessstr.h"


enum { LS_NAMING_MODES = 3, LS_BASE_FIGURES = 7, LS_MAX_COUNT = 999999999 };

// Names are held in file order: English (mode 1), Japanese (mode 0), second English (mode 2).
const CString& LsNameOfMode(const CString (&names)[LS_NAMING_MODES], int nMode);

class CDBInfoField {
public:
  CDBInfoField() = default;
  virtual ~CDBInfoField() = default;

  const CString& GetName(int nMode) const { return LsNameOfMode(m_strName, nMode); }

  int m_nKey = 0;
  int m_nNotNull = 0;
  CString m_strType;
  CString m_strName[LS_NAMING_MODES];
};

class CDBInfoTable {
public:
  CDBInfoTable() = default;
  virtual ~CDBInfoTable();
  CDBInfoTable(const CDBInfoTable&) = delete;
  CDBInfoTable& operator=(const CDBInfoTable&) = delete;

  const CString& GetName(int nMode) const { return LsNameOfMode(m_strName, nMode); }
  // Extension tables carry "_E3" in their key.
  BOOL IsExtension() const { return m_strKey.Find("_E3") >= 0; }
  int GetFieldCount() const { return static_cast<int>(m_fields.GetSize()); }
  CDBInfoField* GetField(int i) const { return m_fields[i]; }
  void AddField(CDBInfoField* pField) { m_fields.Add(pField); }

  CString m_strKey;
  CString m_strName[LS_NAMING_MODES];
  int m_nStandard = 0;  // computed by ComputeStandardCounts; 0 without a formula
  int m_nInitial = 0;   // what the table-size table will get
  int m_nExists = 0;    // filled from the database by the main dialog
  int m_nRecords = 0;
  int m_nStored = 0;    // the table-size table's value

private:
  CTypedPtrArray<CPtrArray, CDBInfoField*> m_fields;
};

// The 32 parameters of the definition file, in the order of its header.
enum LsParameter {
  LSP_BASE_MAXRESOURCE, LSP_BASE_MAXPROCESS, LSP_BASE_MAXCOMPOSITION, LSP_BASE_AVEPROCESS,
  LSP_BASE_AVERESINPROC, LSP_BASE_AVEORDER, LSP_BASE_STDPLANDAYS,
  LSP_CONST_MAXTABLESIZE, LSP_CONST_MAXUPDATESTATUS, LSP_CONST_MAXPLANPARAM, LSP_CONST_MAXNAMEGRP,
  LSP_CONST_MAXSELECTSPEC, LSP_CONST_MAXGAICYU, LSP_CONST_MAXCUSTOMER, LSP_CONST_MAXSUPPLY,
  LSP_CONST_MAXSHIFTS, LSP_CONST_MAXBATCHQTY, LSP_CONST_MAXNEXTRESCONSTRAIN, LSP_CONST_MAXDANDORINAME,
  LSP_CONST_MAXCONSITION, LSP_CONST_MAXREQUEST,
  LSP_COEF_MAXSPEC, LSP_COEF_MAXBASECAL, LSP_COEF_MAXDETAILCAL, LSP_COEF_MAXLOT,
  LSP_COEF_MAXASSIGNRESOURCE,  // the one double
  LSP_COEF_MAXRESOURCEPLAN1, LSP_COEF_MAXRESOURCEPLAN2, LSP_COEF_MAXSTOREHOUSE, LSP_COEF_MAXITEMPLAN,
  LSP_COEF_MAXPROCESSPARAM, LSP_COEF_MAXPROCESSPARAMNAME,
  LSP_COUNT
};

class CDBInfo : public CQCMessstr {
public:
  // Reads the installation folder from the registry, then the definition file of the
  // dialect ("STD", "PRO", "DB2", "SYB").
  explicit CDBInfo(LPCSTR lpszDialect);
  // The same with the installation folder given (developer tools and tests); it is
  // expected to end with a backslash.
  CDBInfo(LPCSTR lpszDialect, LPCSTR lpszRootFolder);
  ~CDBInfo();
  CDBInfo(const CDBInfo&) = delete;
  CDBInfo& operator=(const CDBInfo&) = delete;

  int LoadDefinitionFile();
  int ComputeStandardCounts();
  int IsLoaded() const { return m_nLoaded; }

  int GetTableCount() const { return static_cast<int>(m_tables.GetSize()); }
  CDBInfoTable* GetTable(int i) const { return m_tables[i]; }
  CDBInfoTable* FindTable(LPCSTR lpszKey) const;
  // The table whose key is the text of string nIDKey.
  CDBInfoTable* FindTable(UINT nIDKey) const;

  int GetNamingMode() const { return m_nNamingMode; }
  void SetNamingMode(int nMode) { m_nNamingMode = nMode; }

  // Current base figures R, P, C, A, N, O, D (index 0 .. 6).
  int GetBase(int i) const { return m_nBase[i]; }
  void SetBase(int i, int nValue) { m_nBase[i] = nValue; }
  // The seven base parameters of the file, same order.
  int GetBaseParameter(int i) const { return m_nParam[LSP_BASE_MAXRESOURCE + i]; }
  int GetParameter(LsParameter e) const { return m_nParam[e]; }
  double GetAssignResourceDivisor() const { return m_dAssignResource; }

  const CString& GetDialect() const { return m_strDialect; }
  const CString& GetRootFolder() const { return m_strRootFolder; }
  // The definition file's path ("" for an unknown dialect).
  CString GetDefinitionPath() const;

  static BOOL IsKnownDialect(LPCSTR lpszDialect);
  // The dialect of a command line: the whole text after the program name in upper case,
  // "STD" when it is empty.
  static CString DialectFromCommandLine(LPCSTR lpszCmdLine);
  static CString ReadRootFolder();

private:
  void Build();
  void Clear();
  void ResetParameters();
  void SetParameter(int nIndex, const CString& strValue, int nLine);
  BOOL ParseHeaderLine(const CStringArray& fields, int nLine);
  BOOL ParseTableLine(const CStringArray& fields, int nLine);
  BOOL CheckRanges();
  void ShowBadLine(int nLine);
  void ShowMessage(UINT nID, LPCSTR lpszInsert);

  enum BlockState { blockNone, blockName, blockColumns };

  int m_nLoaded = 0;
  CTypedPtrArray<CPtrArray, CDBInfoTable*> m_tables;
  CMapStringToPtr m_map;
  int m_nNamingMode = 0;
  int m_nParam[LSP_COUNT] = {};
  double m_dAssignResource = 0;
  int m_nParamLine[LSP_COUNT] = {};  // line that set the parameter (0: default)
  int m_nBase[LS_BASE_FIGURES] = {};
  CString m_strDialect;
  CString m_strRootFolder;
  // Reading state.
  BOOL m_bTableSection = FALSE;
  BlockState m_eBlock = blockNone;
  int m_nColumn = 0;
};

// Splits a used definition line at commas into at most ten trimmed fields.
void LsSplitDefinitionLine(LPCSTR lpszLine, CStringArray& fields);
