// QVTextChecks.cpp - time-list and duration-list checks.
#include "QVTextChecks.h"

#include <stdlib.h>
#include <string.h>

#include "CQCBase.h"

namespace {

enum { QVTextChecksBadText = 4723, QVTextChecksTooMany = 4724 };

// Returns 0 so that a check can fill the message and fail in one statement; nCount is used only by
// the "too many" text.
int QVTextChecksFail(CString& strMessage, UINT nID, int nCount) {
  if (nID == QVTextChecksTooMany) strMessage.Format(QVLoadText(nID), nCount);
  else strMessage = QVLoadText(nID);
  return 0;
}

// Two digits with a value up to nMax.
BOOL QVTextChecksPart(const CString& str, int nMax) {
  // The length is tested here because IsNumberText accepts an empty text. With nMax 23, "23"
  // passes, while "24" and "7" fail.
  return str.GetLength() == 2 && IsNumberText(str, FALSE, FALSE) && atoi(str) <= nMax;
}

BOOL QVTextChecksTime(const CString& str) {
  // The length test comes first, so positions 2 and 5 exist when they are read; "9:05:00" is
  // refused for its seven characters.
  if (str.GetLength() != 8 || str[2] != ':' || str[5] != ':') return FALSE;
  return QVTextChecksPart(str.Mid(0, 2), 23) && QVTextChecksPart(str.Mid(3, 2), 59) &&
         QVTextChecksPart(str.Mid(6, 2), 59);
}

}  // namespace

int IsNumberText(LPCSTR pszText, BOOL bAllowSign, BOOL bAllowDecimal) {
  if (!pszText) return 0;
  BOOL bPoint = FALSE;
  for (int i = 0; pszText[i]; ++i) {
    const char c = pszText[i];
    if (c >= '0' && c <= '9') continue;
    if (i == 0 && bAllowSign && (c == '+' || c == '-')) continue;
    if (c == '.' && bAllowDecimal && !bPoint) {
      bPoint = TRUE;
      continue;
    }
    return 0;
  }
  return 1;
}

int CheckTimeList(LPCSTR pszText, int nMaxCount, CString& strMessage) {
  strMessage.Empty();
  const CString strText = pszText ? pszText : "";
  int nCount = 0;
  int nStart = 0;
  while (nStart < strText.GetLength()) {
    int nEnd = strText.Find(';', nStart);
    if (nEnd < 0) nEnd = strText.GetLength();
    const CString strPiece = strText.Mid(nStart, nEnd - nStart);
    nStart = nEnd + 1;
    // Empty pieces are neither counted nor refused: "08:00:00;;12:00:00;" holds two times, and an
    // empty list is valid.
    if (strPiece.IsEmpty()) continue;
    if (!QVTextChecksTime(strPiece)) return QVTextChecksFail(strMessage, QVTextChecksBadText, 0);
    ++nCount;
  }
  // Counted after the loop, so a malformed time is reported ahead of too many times.
  if (nCount > nMaxCount) return QVTextChecksFail(strMessage, QVTextChecksTooMany, nMaxCount);
  return 1;
}

int CheckDurationList(LPCSTR pszText, int nMaxCount, CString& strNormal, CString& strMessage) {
  strNormal.Empty();
  strMessage.Empty();
  const CString strText = pszText ? pszText : "";
  if (strText.IsEmpty()) return 1;
  if (strText.GetLength() == 1) return QVTextChecksFail(strMessage, QVTextChecksBadText, 0);
  CStringArray terms;
  int nStart = 0;
  // Unlike the time list, this split keeps empty terms: "H1+" gives "H1" and "", and the empty one
  // is refused below.
  for (;;) {
    const int nEnd = strText.Find('+', nStart);
    CString strTerm = strText.Mid(nStart, (nEnd < 0 ? strText.GetLength() : nEnd) - nStart);
    strTerm.Trim();
    terms.Add(strTerm);
    if (nEnd < 0) break;
    nStart = nEnd + 1;
  }
  if (terms.GetSize() > nMaxCount) return QVTextChecksFail(strMessage, QVTextChecksTooMany, nMaxCount);
  CString strOut;
  for (INT_PTR i = 0; i < terms.GetSize(); ++i) {
    const CString& strTerm = terms[i];
    const CString strNumber = strTerm.Mid(1);
    const char cKind = strTerm.IsEmpty() ? 0 : strTerm[0];
    // A limit of 0 marks an unknown kind, which includes lower-case letters and an empty term.
    const int nLimit = cKind == 'H' ? 12 : cKind == 'M' ? 720 : 0;
    // At most 4 digits before the value is taken, so a long run of digits cannot overflow.
    CString strDigits = strNumber;
    // Leading zeros do not count towards the four digits: "M00030" leaves "30". "M0" leaves
    // nothing, which atoi reads as 0, below the minimum of 1.
    strDigits.TrimLeft('0');
    if (!nLimit || strNumber.IsEmpty() || !IsNumberText(strNumber, FALSE, FALSE) || strDigits.GetLength() > 4)
      return QVTextChecksFail(strMessage, QVTextChecksBadText, 0);
    const int nValue = atoi(strDigits);
    if (nValue < 1 || nValue > nLimit) return QVTextChecksFail(strMessage, QVTextChecksBadText, 0);
    CString strPart;
    strPart.Format("%c%d", cKind, nValue);
    if (!strOut.IsEmpty()) strOut += "+";
    strOut += strPart;
  }
  // Set only once every term has passed, so a failed check leaves strNormal empty.
  strNormal = strOut;
  return 1;
}
