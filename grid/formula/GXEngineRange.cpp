// GXEngineRange.cpp - the engine's packed range, its text form and column letters.
#include "GXEngine.h"

#include <cstdio>
#include <cstring>

// The corners are stored as given, neither ordered nor checked; GXReadRange runs GXNormalizeRange
// and GXRangeIsValid on the result afterwards.
GXEngineRange GXMakeRange(int r1, int c1, int r2, int c2, bool single) {
  GXEngineRange r;
  r.SetFirstRow(r1);
  r.SetFirstCol(c1);
  r.SetLastRow(r2);
  r.SetLastCol(c2);
  r.SetSingle(single);
  return r;
}

// Rows and columns are put in order independently, and each $ flag travels with its own number.
// $B2..A$5 swaps just its columns and becomes A2..$B$5. A single-cell range has its last corner
// overwritten from the first instead.
void GXNormalizeRange(GXEngineRange& r) {
  if (r.Single()) {
    r.SetLastRow(r.FirstRow());
    r.SetLastCol(r.FirstCol());
    r.SetLastRowAbs(r.FirstRowAbs());
    r.SetLastColAbs(r.FirstColAbs());
    return;
  }
  if (r.LastRow() < r.FirstRow()) {
    int a = r.FirstRow();
    bool ab = r.FirstRowAbs();
    r.SetFirstRow(r.LastRow());
    r.SetFirstRowAbs(r.LastRowAbs());
    r.SetLastRow(a);
    r.SetLastRowAbs(ab);
  }
  if (r.LastCol() < r.FirstCol()) {
    int a = r.FirstCol();
    bool ab = r.FirstColAbs();
    r.SetFirstCol(r.LastCol());
    r.SetFirstColAbs(r.LastColAbs());
    r.SetLastCol(a);
    r.SetLastColAbs(ab);
  }
}

BOOL GXRangeIsValid(const GXEngineRange& r) {
  auto rowOk = [](DWORD w) { return (w & 0xFFFFFF) != 0 && !(w & 0x800000); };
  if (!rowOk(r.w0) || (r.w2 & 0x1000)) return FALSE;
  if (r.Single()) return TRUE;
  return rowOk(r.w1) && r.LastCol() <= GX_ENGINE_MAXCOL;
}

// Compares positions alone, so A1 and $A$1 count as the same range.
BOOL GXSameRange(const GXEngineRange& a, const GXEngineRange& b) {
  return a.FirstRow() == b.FirstRow() && a.LastRow() == b.LastRow() && a.FirstCol() == b.FirstCol() &&
         a.LastCol() == b.LastCol();
}

// Bounds are inclusive, so ranges that share one edge cell intersect. Both ranges must already be
// normalized.
BOOL GXRangesIntersect(const GXEngineRange& a, const GXEngineRange& b) {
  return a.FirstRow() <= b.LastRow() && b.FirstRow() <= a.LastRow() && a.FirstCol() <= b.LastCol() &&
         b.FirstCol() <= a.LastCol();
}

BOOL GXCellInRange(const GXEngineRange& r, int row, int col) {
  return row >= r.FirstRow() && row <= r.LastRow() && col >= r.FirstCol() && col <= r.LastCol();
}

// Column 0 is A. There is no zero digit in this numbering, hence the v - 1 at each step: column 27
// gives v = 28, digit B, then v = 1, digit A, and the reversed result is AB. The static buffer is
// overwritten by the next call, so copy the text if it must last.
const char* GXColumnLetters(int col) {
  static char buf[8];
  if (col < 0 || col > GX_ENGINE_MAXCOL) return nullptr;
  char tmp[8];
  int n = 0;
  int v = col + 1;
  while (v > 0) {
    int d = (v - 1) % 26;
    tmp[n++] = (char)('A' + d);
    v = (v - 1) / 26;
  }
  for (int i = 0; i < n; ++i) buf[i] = tmp[n - 1 - i];
  buf[n] = 0;
  return buf;
}

// The inverse of GXColumnLetters: AB gives 1, then 1 * 26 + 2 = 28, and returns 27. Reading stops
// at the first non-letter, and testing the limit after each letter keeps v from overflowing on
// long input.
int GXColumnIndex(const char* t) {
  if (!t || !isalpha((unsigned char)t[0])) return -1;
  int v = 0, n = 0;
  while (isalpha((unsigned char)t[n])) {
    v = v * 26 + (toupper((unsigned char)t[n]) - 'A' + 1);
    if (v > GX_ENGINE_MAXCOL + 1) return -1;
    ++n;
  }
  return v - 1;
}

namespace {
// Reads one corner: [$]letters[$]digits. Advances p.
bool GXEngineRangeCorner(const char*& p, int& row, int& col, bool& rowAbs, bool& colAbs) {
  colAbs = *p == '$';
  if (colAbs) ++p;
  const char* q = p;
  int n = 0;
  while (isalpha((unsigned char)q[n])) ++n;
  if (n == 0 || n > 3) return false;
  col = GXColumnIndex(p);
  if (col < 0) return false;
  p += n;
  rowAbs = *p == '$';
  if (rowAbs) ++p;
  if (!isdigit((unsigned char)*p)) return false;
  long long v = 0;
  while (isdigit((unsigned char)*p)) {
    v = v * 10 + (*p - '0');
    // Testing inside the loop stops a long run of digits before v can overflow.
    if (v > GX_ENGINE_MAXROW) return false;
    ++p;
  }
  row = (int)v;
  return row >= 1;
}
}  // namespace

// The last corner is optional, and A1:B2, A1.B2 and A1..B2 read alike. Text left over after the
// last corner fails the call, and out is written just on success.
BOOL GXReadRange(const char* text, GXEngineRange& out) {
  if (!text) return FALSE;
  const char* p = text;
  int r1, c1;
  bool ra1, ca1;
  if (!GXEngineRangeCorner(p, r1, c1, ra1, ca1)) return FALSE;
  GXEngineRange r = GXMakeRange(r1, c1, r1, c1, true);
  r.SetFirstRowAbs(ra1);
  r.SetFirstColAbs(ca1);
  if (*p) {
    if (*p != ':' && *p != '.') return FALSE;
    ++p;
    if (*p == '.') ++p;
    int r2, c2;
    bool ra2, ca2;
    if (!GXEngineRangeCorner(p, r2, c2, ra2, ca2) || *p) return FALSE;
    // Must be cleared before GXNormalizeRange, which would otherwise copy the first corner over
    // the last one.
    r.SetSingle(false);
    r.SetLastRow(r2);
    r.SetLastCol(c2);
    r.SetLastRowAbs(ra2);
    r.SetLastColAbs(ca2);
  }
  GXNormalizeRange(r);
  if (!GXRangeIsValid(r)) return FALSE;
  out = r;
  return TRUE;
}

namespace {
void GXEngineRangeCornerText(char* out, size_t n, int row, int col, bool rowAbs, bool colAbs) {
  std::snprintf(out, n, "%s%s%s%d", colAbs ? "$" : "", GXColumnLetters(col), rowAbs ? "$" : "", row);
}
}  // namespace

// Writes the two-dot form that GXReadRange accepts. The result sits in a static buffer that the
// next call overwrites; an invalid range gives nullptr.
const char* GXRangeText(const GXEngineRange& r) {
  static char buf[64];
  if (!GXRangeIsValid(r)) return nullptr;
  char a[24], b[24];
  GXEngineRangeCornerText(a, sizeof(a), r.FirstRow(), r.FirstCol(), r.FirstRowAbs(), r.FirstColAbs());
  if (r.Single()) {
    std::snprintf(buf, sizeof(buf), "%s", a);
    return buf;
  }
  GXEngineRangeCornerText(b, sizeof(b), r.LastRow(), r.LastCol(), r.LastRowAbs(), r.LastColAbs());
  std::snprintf(buf, sizeof(buf), "%s..%s", a, b);
  return buf;
}
