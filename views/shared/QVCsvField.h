// QVCsvField.h - one field of a CSV line as the views write it: a field holding a comma, a
// double quote or a line break (CR or LF) is enclosed in double quotes with every quote
// inside doubled, so that the line reads back as the fields it was made of; any other field
// is written as it stands. And the bucket views' header fields of their time buckets.
#pragma once

#include <afx.h>

#include <vector>

#include "QVGanttTime.h"

// Appends the field to the line (no separator).
void QVCsvAppendField(CString& strLine, LPCSTR pszField);

// Appends the text columns of a bucket view's row or title line: the first column, then
// "," and each further column c (1-4) whose nSel[c] is positive, every one as a field.
void QVCsvAppendTextColumns(CString& strLine, const CString texts[5], const int nSel[5]);

// Appends "," and the start of each bucket nFirst .. nEnd - 1 of the bounds as local
// "YYYY/MM/DD HH:MM" (an empty field for a time the runtime cannot convert).
void QVCsvAppendBucketTimes(CString& strLine, const std::vector<QVGanttTime>& bounds, int nFirst, int nEnd);
