// QVCsvField.h - one field of a CSV line as the views write it: a field holding a comma, a
// double quote or a line break (CR or LF) is enclosed in double quotes with every quote
// inside doubled, so that the line reads back as the fields it was made of; any other field
// is written as it stands.
#pragma once

#include <afx.h>

// Appends the field to the line (no separator).
void QVCsvAppendField(CString& strLine, LPCSTR pszField);
