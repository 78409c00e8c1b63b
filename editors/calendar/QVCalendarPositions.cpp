// QVCalendarPositions.cpp - position texts and the write-access flag (see
// QVCalendarPositions.h).
#include "QVCalendarPositions.h"

#include <ctype.h>
#include <time.h>

#include <afxdisp.h>

#include "AfxDateText.h"
#include "CQVelkm.h"

namespace {

// Converts between position texts, local times and date-time values, and holds small helpers for
// combos and record fields. A failed conversion gives -1 or an empty text, and the text functions
// turn -1 into an empty text, so a failure carries through a chain of calls. Digits checks nothing
// itself: QVPositionTime makes sure of the digits first.
int Digits(LPCSTR psz, int nFrom, int nCount) {
  int n = 0;
  for (int i = nFrom; i < nFrom + nCount; ++i) n = n * 10 + (psz[i] - '0');
  return n;
}

}  // namespace

__time64_t QVPositionTime(LPCSTR pszText, BOOL bSeconds) {
  if (pszText == NULL) return -1;
  const int nNeed = bSeconds ? 14 : 12;
  // The terminator is no digit either, so a short text ends the loop before anything behind it is
  // read.
  for (int i = 0; i < nNeed; ++i)
    if (!isdigit(static_cast<unsigned char>(pszText[i]))) return -1;
  return AfxLocalTime64(Digits(pszText, 0, 4), Digits(pszText, 4, 2), Digits(pszText, 6, 2), Digits(pszText, 8, 2),
                        Digits(pszText, 10, 2), bSeconds ? Digits(pszText, 12, 2) : 0);
}

CString QVPositionText(__time64_t t) {
  struct tm tmLocal = {};
  if (t < 0 || _localtime64_s(&tmLocal, &t) != 0) return CString();
  char sz[32] = {};
  strftime(sz, sizeof(sz), "%Y%m%d%H%M00", &tmLocal);
  return CString(sz);
}

BOOL QVMasterWritable(const CQVelkm* pMaster) {
  return pMaster != NULL && pMaster->GetHeader() != NULL && pMaster->GetHeader()->session.nWriteAccess != 0;
}

int QVComboFindExact(CComboBox* pCombo, const CString& strText) {
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    CString s;
    pCombo->GetLBText(i, s);
    if (s == strText) return i;
  }
  return CB_ERR;
}

__time64_t QVLocalTimeOf(const COleDateTime& value) {
  if (value.GetStatus() != COleDateTime::valid) return -1;
  return AfxLocalTime64(value.GetYear(), value.GetMonth(), value.GetDay(), value.GetHour(), value.GetMinute(),
                        value.GetSecond());
}

CString QVTimeText(__time64_t t, LPCSTR pszFormat) {
  struct tm tmLocal = {};
  if (t < 0 || _localtime64_s(&tmLocal, &t) != 0) return CString();
  char sz[64] = {};
  strftime(sz, sizeof(sz), pszFormat, &tmLocal);
  return CString(sz);
}

// With a field of 4, "A" followed by two double-byte characters gives 3: 1 byte, then 3, and the
// next character would need 5 where 3 are free.
int QVFieldFit(LPCSTR pszText, int nLength, int nFieldSize) {
  int n = 0;
  while (n < nLength) {
    const int nChar = IsDBCSLeadByte(static_cast<BYTE>(pszText[n])) && n + 1 < nLength ? 2 : 1;
    if (n + nChar > nFieldSize - 1) break;
    n += nChar;
  }
  return n;
}
