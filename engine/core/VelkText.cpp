// VelkText.cpp - CP932-aware helpers for the engine's fixed-size text fields.
#include <afx.h>
#include "VelkText.h"
#include "VelkMbText.h"
#include <limits.h>
#include <stdint.h>
#include <string.h>

int VelkCharBoundary(const char* p, int nMax) {
  int n = 0;
  for (;;) {
    // Eight single-byte characters at a time (below 0x80, none zero); the eight bytes are read
    // only where they lie in one page, since p may end well before nMax.
    for (uint64_t w; n + 8 <= nMax && qvfield_detail::InOnePage(p + n); n += 8) {
      memcpy(&w, p + n, 8);
      if ((w & 0x8080808080808080ull) != 0 || VelkHasZeroByte(w)) break;
    }
    if (n >= nMax || p[n] == '\0') return n;
    const int len = CString::CharLen(p + n);
    if (n + len > nMax) return n;
    n += len;
  }
}

void VelkCopyText(char* pDest, int nSize, const char* pSrc) {
  if (nSize <= 0) return;
  if (pSrc == NULL) pSrc = "";
  int n = VelkCharBoundary(pSrc, nSize - 1);
  // Codes are short: copied in place unless the two overlap (a text moved within its field).
  if (pDest + n <= pSrc || pSrc + n <= pDest)
    VelkCopyShort(pDest, pSrc, (size_t)n);
  else
    memmove(pDest, pSrc, (size_t)n);
  pDest[n] = '\0';
}

int VelkLastSeparator(const char* p, char ch) {
  int nLast = -1;
  for (int i = 0; p[i] != '\0'; i += CString::CharLen(p + i))
    if (p[i] == ch) nLast = i;
  return nLast;
}

int VelkMbFieldCompare(const char* a, int na, const char* b, int nb) {
  const unsigned char* p = (const unsigned char*)a;
  const unsigned char* q = (const unsigned char*)b;
  // A shared run of single-byte characters (below 0x80, no zero) is passed byte by byte:
  // the MRP's ordered maps compare codes that mostly share their first characters.
  int i = 0;
  while (i < na && i < nb && p[i] == q[i] && p[i] != 0 && p[i] < 0x80) i++;
  int j = i;
  for (;;) {
    unsigned int c = i < na ? p[i] : 0, d = j < nb ? q[j] : 0;
    // The code page's lead bytes from the framework's table: the MRP's ordered maps compare
    // through here, and a system call per byte made most of the data creation's time.
    if (c && AfxIsLeadByte932((unsigned char)c) && i + 1 < na && p[i + 1]) c = (c << 8) | p[i + 1];
    if (d && AfxIsLeadByte932((unsigned char)d) && j + 1 < nb && q[j + 1]) d = (d << 8) | q[j + 1];
    if (c != d) return c < d ? -1 : 1;
    if (c == 0) return 0;
    i += c > 0xFF ? 2 : 1;
    j += d > 0xFF ? 2 : 1;
  }
}

int VelkMbCompare(const char* a, const char* b) { return VelkMbFieldCompare(a, INT_MAX, b, INT_MAX); }
