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

namespace {

// Rows are read into a buffer of their own before they replace a table's rows.
struct ParsedTable {
  const CQDBTableDesc* pTable = nullptr;
  std::vector<char> rows;
  int nRows = 0;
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

const QVColumnDef* FindColumn(const CQDBTableDesc& t, const std::string& name) {
  for (int c = 0; c < t.nColumns; ++c)
    if (name == t.columns[c].name[1]) return &t.columns[c];
  return nullptr;
}

bool ReadFileLines(const CString& strPath, std::vector<std::string>& lines) {
  FILE* f = fopen(strPath, "rb");
  if (!f) return false;
  std::string line;
  char buf[4096];
  while (fgets(buf, sizeof buf, f)) {
    line += buf;
    if (!line.empty() && line.back() == '\n') {
      lines.push_back(TrimLineEnd(line));
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(TrimLineEnd(line));
  fclose(f);
  if (!lines.empty() && lines[0].compare(0, 3, "\xEF\xBB\xBF") == 0) lines[0].erase(0, 3);  // byte-order mark
  return true;
}

// Reads and checks one file into parsed rows; false with the reason.
bool ParseFile(const CQDBTableDesc& t, const CString& strPath, const char* pszUser, BOOL bParamTable,
               ParsedTable& out, CString& strError) {
  std::vector<std::string> lines;
  if (!ReadFileLines(strPath, lines)) {
    strError.Format("%s: cannot be read", (LPCSTR)strPath);
    return false;
  }
  std::vector<const QVColumnDef*> columns;
  const QVColumnDef* pUserColumn = bParamTable ? FindColumn(t, "USERNAME") : nullptr;
  bool bHeader = false, bUserGiven = false;
  out.pTable = &t;
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    if (!QvSplitCsvLine(line, fields)) {
      strError.Format("%s:%d: a quoted field is not closed", (LPCSTR)strPath, static_cast<int>(n + 1));
      return false;
    }
    if (!bHeader) {
      for (const std::string& name : fields) {
        const QVColumnDef* p = FindColumn(t, name);
        if (!p) {
          strError.Format("%s:%d: [%s] is not a field of %s", (LPCSTR)strPath, static_cast<int>(n + 1), name.c_str(), t.key);
          return false;
        }
        bUserGiven = bUserGiven || p == pUserColumn;
        columns.push_back(p);
      }
      bHeader = true;
      continue;
    }
    if (fields.size() != columns.size()) {
      strError.Format("%s:%d: %d fields where the header names %d", (LPCSTR)strPath, static_cast<int>(n + 1),
                      static_cast<int>(fields.size()), static_cast<int>(columns.size()));
      return false;
    }
    if (out.nRows >= kMaxRows) {
      strError.Format("%s: more than %d rows", (LPCSTR)strPath, kMaxRows);
      return false;
    }
    out.rows.resize(out.rows.size() + static_cast<size_t>(t.nRecordSize), '\0');
    char* pRecord = &out.rows[static_cast<size_t>(out.nRows) * t.nRecordSize];
    for (size_t c = 0; c < columns.size(); ++c) {
      std::string strReason;
      if (!QvStoreValue(*columns[c], fields[c], pRecord, strReason)) {
        strError.Format("%s:%d: column %s: %s", (LPCSTR)strPath, static_cast<int>(n + 1), columns[c]->name[1],
                        strReason.c_str());
        return false;
      }
    }
    // The load reads only the logged-on user's parameter rows: rows without a user are his.
    if (pUserColumn && (!bUserGiven || pRecord[pUserColumn->offset] == '\0'))
      QVCopyField(pRecord + pUserColumn->offset, pUserColumn->width, pszUser);
    out.nRows++;
  }
  if (!bHeader) {
    strError.Format("%s: no header line", (LPCSTR)strPath);
    return false;
  }
  return true;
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

bool QvParseDateTime(const std::string& text, __time64_t& t) {
  t = 0;
  if (text.empty()) return true;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, nUsed = 0;
  const int nFields = sscanf(text.c_str(), "%4d/%2d/%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &nUsed);
  if (nFields == 5) {
    s = 0;
    nUsed = 0;
    sscanf(text.c_str(), "%4d/%2d/%2d %2d:%2d%n", &y, &mo, &d, &h, &mi, &nUsed);
  } else if (nFields != 6) {
    return false;
  }
  if (static_cast<size_t>(nUsed) != text.size()) return false;
  if (y < 1971 || y > 2999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
      s > 59)
    return false;
  struct tm tm = {};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  t = _mktime64(&tm);
  // A day the month does not have rolls into the next month: refuse it.
  return t != -1 && tm.tm_mday == d && tm.tm_mon == mo - 1;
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
  std::vector<ParsedTable> tables;
  for (int i = 0; i < access.GetTableCount(); ++i) {
    const CQDBTableDesc& t = *access.GetTable(i);
    const CString strPath = strFolder + t.key + ".csv";
    if (GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES) continue;
    ParsedTable parsed;
    if (!ParseFile(t, strPath, pszUser, access.m_strParamTable == t.name[access.m_nMode], parsed, strError)) return -1;
    tables.push_back(std::move(parsed));
  }
  // Room first, so that a refused growth leaves every table as it was.
  for (const ParsedTable& p : tables) {
    if (SetOf(store, *p.pTable)->GrowTable(p.pTable->key, p.nRows > 0 ? p.nRows : 1, strError) != 0) return -1;
  }
  for (const ParsedTable& p : tables) {
    const CQDBTableDesc& t = *p.pTable;
    char* pBase = static_cast<char*>(t.GetRecords());
    memset(pBase, 0, static_cast<size_t>(t.GetCapacity()) * t.nRecordSize);
    if (p.nRows > 0) memcpy(pBase, p.rows.data(), p.rows.size());
    *t.pTable->m_pCount = p.nRows;
    t.SetModified(1);
  }
  return static_cast<int>(tables.size());
}
