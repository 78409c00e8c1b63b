// QvPlanImport.cpp - tables of the open data sets filled from CSV files: one file per table,
// named by the table key ("ITEM.csv"), UTF-8, first line the record field names, then one
// record per line. Empty lines and lines starting with "#" are left out. Every file is read
// and checked before any table changes (P3).
#include "QvPlan.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <memory>

#include "AfxDateText.h"

namespace {

// Rows are read into a buffer of their own before they replace a table's rows.
struct ParsedTable {
  const CQDBTableDesc* pTable = nullptr;
  QvCsvRows rows;
};

// No sample or fixture table comes near this; it bounds what a hostile file can ask for.
const int kMaxRows = 1000000;

std::string TrimLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

// UTF-8 text into CP932; false when a character has no CP932 form.
bool ToCodePage932(const std::string& text, std::string& out) {
  out.clear();
  if (text.empty()) return true;
  int cch = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (cch <= 0) return false;
  std::wstring wide(static_cast<size_t>(cch), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], cch);
  BOOL bLost = FALSE;
  int cb = WideCharToMultiByte(932, 0, wide.data(), cch, nullptr, 0, nullptr, &bLost);
  if (cb <= 0 || bLost) return false;
  out.resize(static_cast<size_t>(cb));
  WideCharToMultiByte(932, 0, wide.data(), cch, &out[0], cb, nullptr, nullptr);
  return true;
}

const QVColumnDef* FindColumn(const QvCsvTable& t, const std::string& name) {
  for (int c = 0; c < t.nColumns; ++c)
    if (name == t.columns[c].name[1]) return &t.columns[c];
  return nullptr;
}

// Lines by their length, so that a NUL byte stays inside its line for the check to find
// (a NUL ends a C string: appended after fgets it would join two rows into one).
void SplitLines(const std::string& text, std::vector<std::string>& lines) {
  size_t nStart = 0;
  while (nStart < text.size()) {
    size_t nEnd = text.find('\n', nStart);
    if (nEnd == std::string::npos) nEnd = text.size();
    lines.push_back(TrimLineEnd(text.substr(nStart, nEnd - nStart)));
    nStart = nEnd + 1;
  }
  if (!lines.empty() && lines[0].compare(0, 3, "\xEF\xBB\xBF") == 0) lines[0].erase(0, 3);  // byte-order mark
}

bool ReadFileText(const CString& strPath, std::string& text) {
  FILE* f = fopen(strPath, "rb");
  if (!f) return false;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  const bool bError = ferror(f) != 0;
  fclose(f);
  return !bError;
}

// One file read and checked into parsed rows; false with the reason.
bool ParseFile(const CQDBTableDesc& t, const CString& strPath, const char* pszUser, BOOL bParamTable,
               ParsedTable& out, CString& strError) {
  std::string text;
  if (!ReadFileText(strPath, text)) {
    strError.Format("%s: cannot be read", (LPCSTR)strPath);
    return false;
  }
  const QvCsvTable table = {t.columns, t.nColumns, t.nRecordSize, t.key};
  std::string strReason;
  out.pTable = &t;
  if (QvParseCsvRows(table, text, pszUser, bParamTable != FALSE, out.rows, strReason)) return true;
  strError.Format("%s%s", (LPCSTR)strPath, strReason.c_str());
  return false;
}

CQVelkSet* SetOf(CQvPlanStore& store, const CQDBTableDesc& t) {
  return strcmp(t.setTag, "Velkm") == 0 ? static_cast<CQVelkSet*>(&store.MasterSet()) : &store.PlanSet();
}

}  // namespace

bool QvSplitCsvLine(const std::string& line, std::vector<std::string>& fields) {
  fields.clear();
  std::string field;
  bool bQuoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    if (bQuoted) {
      if (ch != '"') field += ch;
      else if (i + 1 < line.size() && line[i + 1] == '"') field += line[++i];
      else bQuoted = false;
    } else if (ch == '"') {
      bQuoted = true;
    } else if (ch == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += ch;
    }
  }
  fields.push_back(field);
  return !bQuoted;
}

bool QvParseCsvRows(const QvCsvTable& t, const std::string& text, const char* pszUser, bool bParamTable,
                    QvCsvRows& out, std::string& strReason) {
  std::vector<std::string> lines;
  SplitLines(text, lines);
  std::vector<const QVColumnDef*> columns;
  const QVColumnDef* pUserColumn = bParamTable ? FindColumn(t, "USERNAME") : nullptr;
  bool bHeader = false, bUserGiven = false;
  out = QvCsvRows();
  char sz[256];
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const int nLine = static_cast<int>(n + 1);
    if (line.empty() || line[0] == '#') continue;
    const size_t nNul = line.find('\0');
    if (nNul != std::string::npos) {
      snprintf(sz, sizeof sz, ":%d:%d: a NUL character is not text", nLine, static_cast<int>(nNul + 1));
      strReason = sz;
      return false;
    }
    std::vector<std::string> fields;
    if (!QvSplitCsvLine(line, fields)) {
      snprintf(sz, sizeof sz, ":%d: a quoted field is not closed", nLine);
      strReason = sz;
      return false;
    }
    if (!bHeader) {
      for (const std::string& name : fields) {
        const QVColumnDef* p = FindColumn(t, name);
        if (!p) {
          snprintf(sz, sizeof sz, ":%d: [%.64s] is not a field of %s", nLine, name.c_str(), t.key);
          strReason = sz;
          return false;
        }
        bUserGiven = bUserGiven || p == pUserColumn;
        columns.push_back(p);
      }
      bHeader = true;
      continue;
    }
    if (fields.size() != columns.size()) {
      snprintf(sz, sizeof sz, ":%d: %d fields where the header names %d", nLine, static_cast<int>(fields.size()),
               static_cast<int>(columns.size()));
      strReason = sz;
      return false;
    }
    if (out.nRows >= kMaxRows) {
      snprintf(sz, sizeof sz, ": more than %d rows", kMaxRows);
      strReason = sz;
      return false;
    }
    out.bytes.resize(out.bytes.size() + static_cast<size_t>(t.nRecordSize), '\0');
    char* pRecord = &out.bytes[static_cast<size_t>(out.nRows) * t.nRecordSize];
    for (size_t c = 0; c < columns.size(); ++c) {
      std::string strValue;
      if (!QvStoreValue(*columns[c], fields[c], pRecord, strValue)) {
        snprintf(sz, sizeof sz, ":%d: column %s: ", nLine, columns[c]->name[1]);
        strReason = sz + strValue;
        return false;
      }
    }
    // The load reads only the logged-on user's parameter rows: rows without a user are his.
    if (pUserColumn && (!bUserGiven || pRecord[pUserColumn->offset] == '\0'))
      QVCopyField(pRecord + pUserColumn->offset, pUserColumn->width, pszUser);
    out.nRows++;
  }
  if (!bHeader) {
    strReason = ": no header line";
    return false;
  }
  return true;
}

bool QvParseDateTime(const std::string& text, __time64_t& t) {
  // The rules of a text someone typed: a day the month does not have is a mistake, not the
  // next month (the store's load carries it, for rows already in a database), and the years
  // stay inside what every zone's time count holds.
  static const AFX_DATE_TEXT_RULES kRules = {1971, 2999, TRUE, FALSE};
  if (text.find('\0') != std::string::npos) return false;
  return AfxParseDateText(text.c_str(), kRules, t) != AFX_DATE_BAD;
}

bool QvStoreValue(const QVColumnDef& column, const std::string& value, char* pRecord, std::string& strReason) {
  char* pField = pRecord + column.offset;
  switch (column.type) {
    case QV_COLTYPE_TEXT: {
      std::string text;
      if (!ToCodePage932(value, text)) {
        strReason = "not a text of this system's character set";
        return false;
      }
      if (text.size() >= static_cast<size_t>(column.width)) {
        strReason = "longer than " + std::to_string(column.width - 1) + " bytes";
        return false;
      }
      memset(pField, 0, static_cast<size_t>(column.width));
      memcpy(pField, text.data(), text.size());
      return true;
    }
    case QV_COLTYPE_INT: {
      char* pEnd = nullptr;
      errno = 0;
      const long n = value.empty() ? 0 : strtol(value.c_str(), &pEnd, 10);
      if (!value.empty() && (*pEnd != '\0' || errno == ERANGE || n < INT_MIN || n > INT_MAX)) {
        strReason = "[" + value + "] is not a whole number";
        return false;
      }
      const int nValue = static_cast<int>(n);
      memcpy(pField, &nValue, sizeof nValue);
      return true;
    }
    case QV_COLTYPE_DOUBLE: {
      char* pEnd = nullptr;
      errno = 0;
      const double d = value.empty() ? 0.0 : strtod(value.c_str(), &pEnd);
      if (!value.empty() && (*pEnd != '\0' || errno == ERANGE || d != d)) {
        strReason = "[" + value + "] is not a number";
        return false;
      }
      memcpy(pField, &d, sizeof d);
      return true;
    }
    case QV_COLTYPE_DATETIME: {
      __time64_t t = 0;
      if (!QvParseDateTime(value, t)) {
        strReason = "[" + value + "] is not a time \"YYYY/MM/DD hh:mm:ss\"";
        return false;
      }
      memcpy(pField, &t, sizeof t);
      return true;
    }
  }
  strReason = "unknown column type";
  return false;
}

int QvImportTables(CQvPlanStore& store, LPCSTR pszFolder, const char* pszUser, CString& strError) {
  const CQDBAccess& access = store.Access();
  CString strFolder = pszFolder;
  if (!strFolder.IsEmpty() && strFolder.Right(1) != "\\" && strFolder.Right(1) != "/") strFolder += "\\";
  // A folder that is not there or holds no table file is a mistake in the command, never an
  // import of nothing (which would leave the tables as they are and report success).
  const DWORD dwFolder = GetFileAttributesA(strFolder.IsEmpty() ? CString(".") : strFolder);
  if (dwFolder == INVALID_FILE_ATTRIBUTES || !(dwFolder & FILE_ATTRIBUTE_DIRECTORY)) {
    strError.Format("the folder [%s] is not there", pszFolder ? pszFolder : "");
    return -1;
  }
  std::vector<ParsedTable> tables;
  for (int i = 0; i < access.GetTableCount(); ++i) {
    const CQDBTableDesc& t = *access.GetTable(i);
    const CString strPath = strFolder + t.key + ".csv";
    if (GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES) continue;
    ParsedTable parsed;
    if (!ParseFile(t, strPath, pszUser, access.m_strParamTable == t.name[access.m_nMode], parsed, strError)) return -1;
    tables.push_back(std::move(parsed));
  }
  if (tables.empty()) {
    strError.Format("the folder [%s] holds no table file (<table key>.csv)", pszFolder ? pszFolder : "");
    return -1;
  }
  // Room first, so that a refused growth leaves every table as it was.
  for (const ParsedTable& p : tables) {
    if (SetOf(store, *p.pTable)->GrowTable(p.pTable->key, p.rows.nRows > 0 ? p.rows.nRows : 1, strError) != 0) return -1;
  }
  for (const ParsedTable& p : tables) {
    const CQDBTableDesc& t = *p.pTable;
    char* pBase = static_cast<char*>(t.GetRecords());
    memset(pBase, 0, static_cast<size_t>(t.GetCapacity()) * t.nRecordSize);
    if (p.rows.nRows > 0) memcpy(pBase, p.rows.bytes.data(), p.rows.bytes.size());
    *t.pTable->m_pCount = p.rows.nRows;
    t.SetModified(1);
  }
  return static_cast<int>(tables.size());
}
