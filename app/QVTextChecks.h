// QVTextChecks.h - the checks of the time lists and duration lists that parameter and form
// cells take. Each returns 1 when the text is valid, else 0 with the message for the user.
#pragma once

#include <afx.h>

// Digits only; a leading '+' or '-' with bAllowSign, one '.' with bAllowDecimal.
int IsNumberText(LPCSTR pszText, BOOL bAllowSign, BOOL bAllowDecimal);
// "hh:mm:ss" times separated by ';', at most nMaxCount of them.
int CheckTimeList(LPCSTR pszText, int nMaxCount, CString& strMessage);
// Terms "H<1-12>" or "M<1-720>" joined by '+', at most nMaxCount; strNormal gets the terms
// without blanks and leading zeros ("H01 + M030" gives "H1+M30").
int CheckDurationList(LPCSTR pszText, int nMaxCount, CString& strNormal, CString& strMessage);
