// CQParamFont.cpp - face, points and style of a font parameter, and the font dialog's units.
#include "CQParamFont.h"

#include <string.h>

namespace {

// Copies at most LF_FACESIZE - 1 bytes, never ending inside a double-byte character.
void CopyFace(char* pszTo, LPCSTR pszFrom) {
  memset(pszTo, 0, LF_FACESIZE);
  if (!pszFrom) return;
  int n = 0;
  while (pszFrom[n]) {
    // A lead byte of code page 932 and its trail byte count as one step of 2. With 30 bytes taken,
    // a further pair would make 32, over the limit of 31, so the copy ends at 30.
    const int nChar = IsDBCSLeadByteEx(932, static_cast<BYTE>(pszFrom[n])) && pszFrom[n + 1] ? 2 : 1;
    if (n + nChar > LF_FACESIZE - 1) break;
    n += nChar;
  }
  memcpy(pszTo, pszFrom, n);
}

}  // namespace

CQParamFont::CQParamFont() { memset(&m_lf, 0, sizeof(m_lf)); }

CQParamFont::~CQParamFont() {}

void CQParamFont::SetFont(LPCSTR pszFace, int nPoints, int nStyle) {
  CopyFace(m_lf.lfFaceName, pszFace);
  // The height is kept as negative points, not pixels: 12 points are stored as -12, and only
  // GetLogFont and SetLogFont convert.
  m_lf.lfHeight = -nPoints;
  StyleToWeight(nStyle, m_lf.lfWeight, m_lf.lfItalic);
}

void CQParamFont::GetFont(LPSTR pszFace, int& nPoints, int& nStyle) const {
  // Copies the whole field, so the caller's buffer must hold LF_FACESIZE bytes.
  if (pszFace) memcpy(pszFace, m_lf.lfFaceName, LF_FACESIZE);
  nPoints = -m_lf.lfHeight;
  nStyle = WeightToStyle(m_lf.lfWeight, m_lf.lfItalic);
}

void CQParamFont::GetLogFont(LOGFONT* pLogFont) const { GetLogFont(pLogFont, ScreenPixelsPerInch()); }

void CQParamFont::GetLogFont(LOGFONT* pLogFont, int nPixelsPerInch) const {
  if (!pLogFont) return;
  *pLogFont = m_lf;
  // 12 points at 96 pixels per inch give 12 * 96 / 72 = 16, returned as -16.
  pLogFont->lfHeight = -MulDiv(-m_lf.lfHeight, nPixelsPerInch, 72);
}

void CQParamFont::SetLogFont(const LOGFONT& lf) { SetLogFont(lf, ScreenPixelsPerInch()); }

void CQParamFont::SetLogFont(const LOGFONT& lf, int nPixelsPerInch) {
  m_lf = lf;
  // The dialog's face is ended inside its field, whatever it handed back.
  char szFace[LF_FACESIZE + 1] = {};
  memcpy(szFace, lf.lfFaceName, LF_FACESIZE);
  CopyFace(m_lf.lfFaceName, szFace);
  // The way back: -16 at 96 pixels per inch becomes -12. Without a positive resolution the height
  // is taken unconverted.
  m_lf.lfHeight = nPixelsPerInch > 0 ? -MulDiv(-lf.lfHeight, 72, nPixelsPerInch) : lf.lfHeight;
}

void CQParamFont::StyleToWeight(int nStyle, LONG& lWeight, BYTE& bItalic) {
  // Styles 2 and 4 are bold, 3 and 4 italic; any other number gives normal upright.
  lWeight = (nStyle == 2 || nStyle == 4) ? FW_BOLD : FW_NORMAL;
  bItalic = (nStyle == 3 || nStyle == 4) ? 1 : 0;
}

int CQParamFont::WeightToStyle(LONG lWeight, BYTE bItalic) {
  if (!bItalic) return lWeight == FW_NORMAL ? 1 : 2;
  return lWeight <= FW_NORMAL ? 3 : 4;
}

int CQParamFont::ScreenPixelsPerInch() {
  HDC hdc = ::GetDC(NULL);
  const int n = hdc ? ::GetDeviceCaps(hdc, LOGPIXELSY) : 96;
  if (hdc) ::ReleaseDC(NULL, hdc);
  // The fallback keeps the resolution positive for both conversions.
  return n > 0 ? n : 96;
}

bool CQParamFont::CheckInvariants() const {
  return QV_CHECK(memchr(m_lf.lfFaceName, 0, LF_FACESIZE) != NULL && "F1");
}
