// QVCsvField.cpp - quoting of CSV fields.
#include "QVCsvField.h"

#include <string.h>

void QVCsvAppendField(CString& strLine, LPCSTR pszField) {
  if (pszField == NULL) return;
  if (strpbrk(pszField, ",\"\r\n") == NULL) {
    strLine += pszField;
    return;
  }
  CString s = pszField;
  s.Replace("\"", "\"\"");
  strLine += '"';
  strLine += s;
  strLine += '"';
}
