// CQParameter.cpp - one parameter row of a parameter pane.
#include "CQParameter.h"

#include <ctype.h>

// Keeps one parameter's key, texts, range and edit count. The setters keep the range ordered, the
// count at 0 or above and the value trimmed, and CheckInvariants tests the same three rules.
const double CQParameter::DEFAULT_MIN = -2147483648.0;
const double CQParameter::DEFAULT_MAX = 2147483647.0;

CQParameter::CQParameter() : m_nChanged(0), m_dMin(DEFAULT_MIN), m_dMax(DEFAULT_MAX) {}

CQParameter::~CQParameter() {}

void CQParameter::SetInfo(LPCSTR pszKey, LPCSTR pszDataType, LPCSTR pszLabel) {
  m_strKey = pszKey;
  m_strDataType = pszDataType;
  m_strLabel = pszLabel;
}

void CQParameter::GetInfo(CString& strKey, CString& strDataType, CString& strLabel) const {
  strKey = m_strKey;
  strDataType = m_strDataType;
  strLabel = m_strLabel;
}

void CQParameter::SetValue(LPCSTR pszValue) {
  m_strValue = pszValue;
  m_strValue.TrimLeft();
  m_strValue.TrimRight();
}

void CQParameter::SetRange(double dA, double dB) {
  // SetRange(10, -5): 10 < -5 is false on both lines, so min becomes -5 and max 10.
  m_dMin = dA < dB ? dA : dB;
  m_dMax = dA < dB ? dB : dA;
}

void CQParameter::CountChange(int bUp) {
  m_nChanged += bUp == 1 ? 1 : -1;
  // A decrease right after ResetChanged would give -1; the floor keeps P2.
  if (m_nChanged < 0) m_nChanged = 0;
}

bool CQParameter::CheckInvariants() const {
  bool ok = QV_CHECK(!(m_dMin > m_dMax) && "P1");
  ok = QV_CHECK(m_nChanged >= 0 && "P2") && ok;
  const int n = m_strValue.GetLength();
  // The casts keep bytes above 127 from reaching isspace as negative numbers, which it does not
  // accept.
  const bool trimmed = n == 0 || (!isspace(static_cast<unsigned char>(m_strValue[0])) &&
                                  !isspace(static_cast<unsigned char>(m_strValue[n - 1])));
  ok = QV_CHECK(trimmed && "P3") && ok;
  return ok;
}

CString CQParameter::FontKeyFor(LPCSTR pszPart) const {
  const int n = m_strFontKey.Find("%s");
  if (n < 0) return m_strFontKey;
  // For "F%sA" and "NM", n is 1: "F", "NM" and Mid(3), which is "A", give "FNMA".
  return m_strFontKey.Left(n) + pszPart + m_strFontKey.Mid(n + 2);
}
