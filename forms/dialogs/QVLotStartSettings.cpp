// QVLotStartSettings.cpp - the packed settings text of a lot start constraint.
#include "QVLotStartSettings.h"

#include <string.h>

void QVDecodeLotStartSettings(const char* pszField, size_t nWidth, QVLotStartSettings& s) {
  const size_t n = pszField != NULL ? strnlen(pszField, nWidth) : 0;
  const CString t(pszField != NULL ? pszField : "", (int)n);
  s.nOverlap = n > 0 && t[0] == '1' ? 1 : 0;
  s.strMethod = t.Mid(1, 2);
  s.strMode = t.Mid(3, 1);
  // The five characters as a number: an optional sign, then digits; anything else ends it.
  const CString w = t.Mid(4, 5);
  int i = 0, nSign = 1, v = 0;
  if (i < w.GetLength() && (w[i] == '-' || w[i] == '+')) nSign = w[i++] == '-' ? -1 : 1;
  for (; i < w.GetLength() && w[i] >= '0' && w[i] <= '9'; ++i) v = v * 10 + (w[i] - '0');
  s.nWait = nSign * v;
  s.strRelative = t.Mid(9);
}

CString QVEncodeLotStartSettings(const QVLotStartSettings& s) {
  CString t;
  t.Format("%d%s%s%05d%s", s.nOverlap, (LPCSTR)s.strMethod, (LPCSTR)s.strMode, s.nWait, (LPCSTR)s.strRelative);
  return t;
}

BOOL QVLotStartSettingsFit(const QVLotStartSettings& s) {
  return (s.nOverlap == 0 || s.nOverlap == 1) && s.strMethod.GetLength() == 2 && s.strMode.GetLength() == 1 &&
         s.nWait >= QV_LSC_WAIT_MIN && s.nWait <= QV_LSC_WAIT_MAX && s.strRelative.GetLength() <= QV_LSC_RELATIVE_MAX;
}
