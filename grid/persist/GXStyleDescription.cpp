// Text forms of the packed style attributes (interior brush, font, border pen), as the
// profile and the archive write them.
#include "GXStyle.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Reads up to nMax blank-separated integers; stops at the first field that is not one.
int ReadFields(LPCSTR psz, long* fields, int nMax) {
  int n = 0;
  if (psz == NULL) return 0;
  while (n < nMax) {
    while (*psz == ' ' || *psz == '\t') ++psz;
    if (*psz == 0) break;
    char* end = NULL;
    long v = strtol(psz, &end, 10);
    if (end == psz) break;
    fields[n++] = v;
    psz = end;
  }
  return n;
}

inline BYTE Byte(long v) { return (BYTE)(v & 0xFF); }

// Red, green and blue of a stored 24-bit colour value.
inline int Red(DWORD v) { return (int)(v & 0xFF); }
inline int Green(DWORD v) { return (int)((v >> 8) & 0xFF); }
inline int Blue(DWORD v) { return (int)((v >> 16) & 0xFF); }

}  // namespace

// ---- brush: "style hatch|pattern fr fg fb br bg bb kind" ---------------------------------

void CGXBrush::GetDescription(CString& str) const {
  const DWORD fg = GetColorValue(), bg = GetBkColorValue();
  const unsigned kind = GetColorKind();
  const long kindField = kind == 3 ? (long)(254 - (fg & 0xFF)) : (long)kind;
  str.Format("%lu %ld %d %d %d %d %d %d %d", (unsigned long)GetStyle(),
             (long)(GetStyle() == GX_BRUSH_PATTERN ? GetPattern() : GetHatch()), Red(fg), Green(fg), Blue(fg),
             Red(bg), Green(bg), Blue(bg), (int)kindField);
}

void CGXBrush::SetDescription(LPCSTR psz) {
  long f[9] = {};
  const int n = ReadFields(psz, f, 9);
  if (n < 5) {
    SetColor(RGB(0, 0, 0));
    SetBkColor(RGB(0, 0, 0));
    return;
  }
  SetStyle((UINT)(f[0] & 3));
  if (GetStyle() == GX_BRUSH_PATTERN)
    m_w[1] = (m_w[1] & ~(0x7Fu << 24)) | (((DWORD)f[1] & 0x7F) << 24);
  else
    SetHatch((int)(f[1] & 7));
  const BYTE kind = Byte(n >= 9 ? f[8] : 0);
  // Every high byte that the colour rule turns into a palette index reads fields 3 and 4 as
  // the index, so that a written palette colour reads back the same.
  const bool palette = (kind < 0x41 || kind > 0xFE) && (kind & 3) == 1;
  COLORREF fg;
  if (palette)
    fg = 0x01000000u | (((DWORD)Byte(f[2]) + 256u * Byte(f[3])) & 0xFFFF);
  else
    fg = RGB(Byte(f[2]), Byte(f[3]), Byte(f[4])) | ((COLORREF)kind << 24);
  SetColor(fg);
  SetBkColor(n >= 8 ? RGB(Byte(f[5]), Byte(f[6]), Byte(f[7])) : 0);
}

// ---- border pen: "style width r g b kind" ----------------------------------------------

void CGXBorderPen::GetDescription(CString& str) const {
  const unsigned kind = GetColorKind();
  const DWORD v = kind == 3 ? (DWORD)(GetColor() & 0xFFFFFF) : GetColorValue();
  const long kindField = kind == 3 ? (long)(254 - (GetColorValue() & 0xFF)) : (long)kind;
  str.Format("%lu %ld %d %d %d %d", (unsigned long)GetStyle(), (long)GetWidth(), Red(v), Green(v), Blue(v),
             (int)kindField);
}

void CGXBorderPen::SetDescription(LPCSTR psz) {
  long f[6] = {};
  const int n = ReadFields(psz, f, 6);
  if (n >= 5) {
    SetStyle((UINT)(f[0] & 7));
    SetWidth((int)(f[1] & 0xFFFF));
    SetColor(RGB(Byte(f[2]), Byte(f[3]), Byte(f[4])) | ((COLORREF)Byte(n >= 6 ? f[5] : 0) << 24));
  } else {
    SetColor(RGB(0, 0, 0));
    SetIncluded(FALSE);
  }
  // With a full text the style field decides: a side written as "not set" (style 7) reads back
  // as not set instead of turning into a solid border.
}

// ---- font: "face,size,weight,italic,underline,strikeout,orientation" ---------------------

void CGXFont::GetDescription(CString& str) const {
  CString fields[7];
  if (GetIncludeFaceName() && GetFaceName() != NULL) fields[0] = GetFaceName();
  if (GetIncludeSize()) fields[1].Format("%d", (int)GetSize());
  if (GetIncludeWeight()) fields[2].Format("%ld", (long)GetWeight());
  if (GetIncludeItalic()) fields[3] = GetItalic() ? "1" : "0";
  if (GetIncludeUnderline()) fields[4] = GetUnderline() ? "1" : "0";
  if (GetIncludeStrikeOut()) fields[5] = GetStrikeOut() ? "1" : "0";
  if (GetIncludeOrientation()) fields[6].Format("%ld", (long)GetOrientation());
  str = fields[0];
  for (int i = 1; i < 7; ++i) str += "," + fields[i];
}

void CGXFont::SetDescription(LPCSTR psz) {
  SetEmpty();
  if (psz == NULL) return;
  CString fields[7];
  const char* p = psz;
  for (int i = 0; i < 7; ++i) {
    const char* comma = strchr(p, ',');
    const size_t len = comma ? (size_t)(comma - p) : strlen(p);
    fields[i] = CString(p, (int)std::min<size_t>(len, INT_MAX));
    if (comma == NULL) break;
    p = comma + 1;
  }
  if (!fields[0].IsEmpty()) SetFaceName(fields[0].Left(127));
  if (!fields[1].IsEmpty()) SetSize(atoi(fields[1]));
  if (!fields[2].IsEmpty()) SetWeight(atol(fields[2]));
  if (!fields[3].IsEmpty()) SetItalic(atoi(fields[3]) != 0);
  if (!fields[4].IsEmpty()) SetUnderline(atoi(fields[4]) != 0);
  if (!fields[5].IsEmpty()) SetStrikeOut(atoi(fields[5]) != 0);
  if (!fields[6].IsEmpty()) SetOrientation(atol(fields[6]));
}
