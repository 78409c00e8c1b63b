// DBInfoLoad.cpp - reading the table-definition file.
#include "DBInfo.h"

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

#include "../LodestoreRes.h"

namespace {

// Reads the definition file line by line into parameters, tables and columns. LoadDefinitionFile
// numbers the physical lines, splits those that start with '$' and hands them to ParseHeaderLine
// until the table section starts, then to ParseTableLine, which keeps its place in m_eBlock and
// m_nColumn between calls. The first refused line stops the reading. CheckRanges looks at the
// divisors last, since a parameter may be set more than once. Tables are only appended here, so
// Build clears the catalogue beforehand.
struct ParameterDef {
  const char* key;
  double defaultValue;
};

// In LsParameter order.
const ParameterDef kParameters[LSP_COUNT] = {
    {"$BASE_MAXRESOURCE", 50},         {"$BASE_MAXPROCESS", 50},       {"$BASE_MAXCOMPOSITION", 400},
    {"$BASE_AVEPROCESS", 12},          {"$BASE_AVERESINPROC", 4},      {"$BASE_AVEORDER", 20},
    {"$BASE_STDPLANDAYS", 60},         {"$CONST_MAXTABLESIZE", 32},    {"$CONST_MAXUPDATESTATUS", 31},
    {"$CONST_MAXPLANPARAM", 750},      {"$CONST_MAXNAMEGRP", 10},      {"$CONST_MAXSELECTSPEC", 50},
    {"$CONST_MAXGAICYU", 20},          {"$CONST_MAXCUSTOMER", 50},     {"$CONST_MAXSUPPLY", 50},
    {"$CONST_MAXSHIFTS", 10},          {"$CONST_MAXBATCHQTY", 10},     {"$CONST_MAXNEXTRESCONSTRAIN", 10},
    {"$CONST_MAXDANDORINAME", 10},     {"$CONST_MAXCONSITION", 1},     {"$CONST_MAXREQUEST", 1},
    {"$COEF_MAXSPEC", 16},             {"$COEF_MAXBASECAL", 10},       {"$COEF_MAXDETAILCAL", 15},
    {"$COEF_MAXLOT", 1},               {"$COEF_MAXASSIGNRESOURCE", 1.5}, {"$COEF_MAXRESOURCEPLAN1", 4},
    {"$COEF_MAXRESOURCEPLAN2", 5},     {"$COEF_MAXSTOREHOUSE", 8},     {"$COEF_MAXITEMPLAN", 4},
    {"$COEF_MAXPROCESSPARAM", 5},      {"$COEF_MAXPROCESSPARAMNAME", 40},
};

const int kMaxFields = 10;
const char kBlanks[] = " \t\r\n\v\f";

// The integer at the start of a text ("12.9" gives 12), held to the int range.
int IntegerPrefix(LPCSTR psz) {
  errno = 0;
  // strtoll stops at the first character that is no digit and saturates on overflow, so
  // "99999999999" ends as INT_MAX and a text without leading digits gives 0.
  long long v = strtoll(psz, NULL, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Names and types go into SQL statements verbatim.
BOOL IsSafeText(const CString& s, BOOL bBlanksAllowed) {
  for (int i = 0; i < s.GetLength(); ++i) {
    // The cast keeps bytes from 0x80 up, as in Japanese names, above the control range; as signed
    // chars they would be negative and be refused.
    unsigned char ch = static_cast<unsigned char>(s[i]);
    if (ch < 0x20 || ch == 0x7F || ch == '\'' || ch == '"' || ch == ';') return FALSE;
    if (ch == ' ' && !bBlanksAllowed) return FALSE;
  }
  return TRUE;
}

// A column type goes into CREATE TABLE as it stands, so only the types the four dialects'
// files use are taken (letter case free): the text, integer, double and date-time types.
BOOL IsKnownType(const CString& s) {
  static const char* const kPlain[] = {"integer", "int", "double precision", "double", "float"};
  for (const char* p : kPlain)
    if (s.CompareNoCase(p) == 0) return TRUE;
  // varchar(n) with n from 1 to 8000
  const int nOpen = 7;
  // For "varchar(20)" the length is 11, so the digits are the 11 - 7 - 2 = 2 characters from
  // position 8, "20".
  if (s.GetLength() < nOpen + 2 || s.Left(nOpen + 1).CompareNoCase("varchar(") != 0 || s.Right(1) != ")") return FALSE;
  const CString strDigits = s.Mid(nOpen + 1, s.GetLength() - nOpen - 2);
  // At most four digits keeps atoi far from overflow, and refusing a leading zero rules out
  // varchar(0).
  if (strDigits.IsEmpty() || strDigits.GetLength() > 4 || strDigits[0] == '0') return FALSE;
  for (int i = 0; i < strDigits.GetLength(); ++i)
    if (strDigits[i] < '0' || strDigits[i] > '9') return FALSE;
  return atoi(strDigits) <= 8000;
}

// Reads one physical line. FALSE at the end of the file; bTooLong when the line did not
// fit the buffer (the rest of it has been consumed).
BOOL ReadLine(FILE* f, char (&buf)[1024], BOOL& bTooLong) {
  bTooLong = FALSE;
  // fgets stores at most 1023 characters, newline included, so a line of 1022 characters and its
  // newline is the longest ended line that fits.
  if (fgets(buf, sizeof buf, f) == NULL) return FALSE;
  size_t n = strlen(buf);
  if (n > 0 && buf[n - 1] == '\n') {
    buf[n - 1] = '\0';
    return TRUE;
  }
  // A last line without a newline is still a whole line, not one that was too long.
  if (feof(f)) return TRUE;
  bTooLong = TRUE;
  char rest[1024];
  while (fgets(rest, sizeof rest, f) != NULL) {
    size_t m = strlen(rest);
    if (m > 0 && rest[m - 1] == '\n') break;
  }
  return TRUE;
}

}  // namespace

void LsSplitDefinitionLine(LPCSTR lpszLine, CStringArray& fields) {
  fields.RemoveAll();
  LPCSTR pStart = lpszLine;
  for (LPCSTR p = lpszLine;; ++p) {
    // The closing zero also ends a field, so there is at least one field even for an empty line,
    // and callers may read fields[0]. "$BASE_AVEPROCESS, 12 " gives "$BASE_AVEPROCESS" and "12".
    if (*p == ',' || *p == '\0') {
      CString strField(pStart, static_cast<int>(p - pStart));
      fields.Add(strField.Trim(kBlanks));
      // Text after the tenth comma is dropped.
      if (*p == '\0' || fields.GetSize() == kMaxFields) break;
      pStart = p + 1;
    }
  }
}

void CDBInfo::ResetParameters() {
  m_nNamingMode = 0;
  for (int i = 0; i < LSP_COUNT; ++i) {
    m_nParam[i] = static_cast<int>(kParameters[i].defaultValue);
    m_nParamLine[i] = 0;
  }
  m_dAssignResource = kParameters[LSP_COEF_MAXASSIGNRESOURCE].defaultValue;
}

void CDBInfo::SetParameter(int nIndex, const CString& strValue, int nLine) {
  // The divisor keeps its fraction in a double of its own: "1.5" sets m_dAssignResource to 1.5 and
  // the integer slot to 1. If a key is repeated, the later line wins.
  if (nIndex == LSP_COEF_MAXASSIGNRESOURCE) m_dAssignResource = atof(strValue);
  m_nParam[nIndex] = IntegerPrefix(strValue);
  m_nParamLine[nIndex] = nLine;
}

int CDBInfo::LoadDefinitionFile() {
  CString strPath = GetDefinitionPath();
  if (!IsKnownDialect(m_strDialect)) {
    CString strText;
    strText.Format("Select option is nothing .\n[%s]\n", (LPCSTR)m_strDialect);
    AfxMessageBox(strText, MB_OK);
    return 0;
  }
  FILE* f = fopen(strPath, "r");
  if (f == NULL) {
    ShowMessage(IDS_DEF_OPEN_FAILED, strPath);
    return 0;
  }
  ResetParameters();
  m_bTableSection = FALSE;
  m_eBlock = blockNone;
  m_nColumn = 0;

  char buf[1024];
  CStringArray fields;
  int nLine = 0;
  BOOL bTooLong = FALSE, bOk = TRUE;
  while (bOk && ReadLine(f, buf, bTooLong)) {
    // Skipped lines are counted too, and an overlong line counts once, so the number in a message
    // matches the line in the file.
    ++nLine;
    if (bTooLong) {
      // A used line would be taken apart into pieces that each look like a line.
      if (buf[0] == '$') {
        ShowBadLine(nLine);
        bOk = FALSE;
      }
      continue;
    }
    if (strlen(buf) < 2 || buf[0] != '$') continue;
    LsSplitDefinitionLine(buf, fields);
    bOk = m_bTableSection ? ParseTableLine(fields, nLine) : ParseHeaderLine(fields, nLine);
  }
  fclose(f);
  if (!bOk || !CheckRanges()) return 0;
  // The current base figures start from the file's values; ComputeStandardCounts works from
  // m_nBase, so this must come before it.
  for (int i = 0; i < LS_BASE_FIGURES; ++i) m_nBase[i] = GetBaseParameter(i);
  return 1;
}

BOOL CDBInfo::ParseHeaderLine(const CStringArray& fields, int nLine) {
  const CString& strFirst = fields[0];
  if (strFirst == "$LANGUAGE=English") {
    m_nNamingMode = 1;
  } else if (strFirst == "$LANGUAGE=English2") {
    m_nNamingMode = 2;
  } else if (strFirst == "$$$TABLE DEFINE START$$$") {
    // Nothing in the table section switches back, so parameters are only recognised above this
    // marker. Header lines with an unknown key are ignored.
    m_bTableSection = TRUE;
  } else {
    for (int i = 0; i < LSP_COUNT; ++i)
      if (strFirst == kParameters[i].key) {
        SetParameter(i, fields.GetSize() > 1 ? fields[1] : CString(), nLine);
        break;
      }
  }
  return TRUE;
}

BOOL CDBInfo::ParseTableLine(const CStringArray& fields, int nLine) {
  // Missing trailing fields read as empty text instead of running past the array.
  auto field = [&fields](int i) { return i < fields.GetSize() ? fields[i] : CString(); };
  // A table runs through $$INFO$$, $$NAME$$, its numbered columns and a closing $$. Between tables
  // other lines are ignored; inside one an unexpected line leaves the switch and is reported
  // below.
  switch (m_eBlock) {
    case blockNone:
      if (field(0) == "$$INFO$$") {
        CDBInfoTable* pTable = new CDBInfoTable;
        pTable->m_strKey = field(1);
        // The table joins the list before its names are checked, so Clear frees it even if a later
        // line is refused.
        m_tables.Add(pTable);
        m_map.SetAt(pTable->m_strKey, pTable);
        m_nColumn = 0;
        m_eBlock = blockName;
      }
      return TRUE;
    case blockName: {
      CDBInfoTable* pTable = m_tables[m_tables.GetSize() - 1];
      if (field(0) != "$$NAME$$") break;
      for (int i = 0; i < LS_NAMING_MODES; ++i) {
        pTable->m_strName[i] = field(1 + i);
        if (!IsSafeText(pTable->m_strName[i], FALSE)) {
          ShowBadLine(nLine);
          return FALSE;
        }
      }
      m_eBlock = blockColumns;
      return TRUE;
    }
    case blockColumns: {
      if (field(0) == "$$") {
        m_eBlock = blockNone;
        return TRUE;
      }
      CString strNumber;
      // Columns must be numbered without gaps from $0000$ in each table; after two columns only
      // $0002$ or the closing $$ is accepted.
      strNumber.Format("$%04d$", m_nColumn);
      if (field(0) != strNumber) break;
      CDBInfoField* pField = new CDBInfoField;
      pField->m_nKey = field(1) == "Key";
      pField->m_nNotNull = field(2) == "NN";
      pField->m_strType = field(3);
      BOOL bSafe = IsKnownType(pField->m_strType);
      for (int i = 0; i < LS_NAMING_MODES; ++i) {
        pField->m_strName[i] = field(4 + i);
        bSafe = bSafe && IsSafeText(pField->m_strName[i], FALSE);
      }
      // The column is handed over before the check, so the table frees it when the line is
      // refused.
      m_tables[m_tables.GetSize() - 1]->AddField(pField);
      if (!bSafe) break;
      ++m_nColumn;
      return TRUE;
    }
  }
  ShowBadLine(nLine);
  return FALSE;
}

// The counts divide by these two.
BOOL CDBInfo::CheckRanges() {
  // The defaults 12 and 1.5 pass both checks, so a failing value came from the file and has a line
  // number to report.
  if (m_nParam[LSP_BASE_AVEPROCESS] < 1) {
    ShowBadLine(m_nParamLine[LSP_BASE_AVEPROCESS]);
    return FALSE;
  }
  // Written as a negated comparison so that a NaN, which atof can return, is refused as well.
  if (!(m_dAssignResource > 0)) {
    ShowBadLine(m_nParamLine[LSP_COEF_MAXASSIGNRESOURCE]);
    return FALSE;
  }
  return TRUE;
}
