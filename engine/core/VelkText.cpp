// VelkText.cpp - CP932-aware helpers for the engine's fixed-size text fields.
#include <afx.h>
#include "VelkText.h"

int VelkCharBoundary(const char* p, int nMax) {
  int n = 0;
  while (n < nMax && p[n] != '\0') {
    int len = CString::CharLen(p + n);
    if (n + len > nMax) break;
    n += len;
  }
  return n;
}

void VelkCopyText(char* pDest, int nSize, const char* pSrc) {
  if (nSize <= 0) return;
  if (pSrc == NULL) pSrc = "";
  int n = VelkCharBoundary(pSrc, nSize - 1);
  memmove(pDest, pSrc, (size_t)n);
  pDest[n] = '\0';
}

int VelkLastSeparator(const char* p, char ch) {
  int nLast = -1;
  for (int i = 0; p[i] != '\0'; i += CString::CharLen(p + i))
    if (p[i] == ch) nLast = i;
  return nLast;
}
