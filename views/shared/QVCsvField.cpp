// QVCsvField.cpp - quoting of CSV fields and the bucket times of the header.
#include "QVCsvField.h"

#include <string.h>
#include <time.h>

// Builds CSV lines by appending to the caller's string, so fields, text columns and bucket times
// can follow one another in one line.
void QVCsvAppendField(CString& strLine, LPCSTR pszField) {
  if (pszField == NULL) return;
  if (strpbrk(pszField, ",\"\r\n") == NULL) {
    strLine += pszField;
    return;
  }
  CString s = pszField;
  // Doubled before the outer quotes are added, which must stay single: a"b becomes "a""b".
  s.Replace("\"", "\"\"");
  strLine += '"';
  strLine += s;
  strLine += '"';
}

void QVCsvAppendTextColumns(CString& strLine, const CString texts[5], const int nSel[5]) {
  QVCsvAppendField(strLine, texts[0]);
  for (int c = 1; c < 5; ++c) {
    if (nSel[c] <= 0) continue;
    strLine += ",";
    QVCsvAppendField(strLine, texts[c]);
  }
}

void QVCsvAppendBucketTimes(CString& strLine, const std::vector<QVGanttTime>& bounds, int nFirst, int nEnd) {
  char buf[64];
  for (int k = nFirst; k < nEnd; ++k) {
    struct tm v;
    __time64_t t = bounds[static_cast<size_t>(k)];
    // Emptied each round, so a failed conversion cannot repeat the previous bucket's time.
    buf[0] = 0;
    if (_localtime64_s(&v, &t) == 0) strftime(buf, sizeof(buf), "%Y/%m/%d %H:%M", &v);
    strLine += ",";
    strLine += buf;
  }
}
