// AfxOdbcText.cpp - code page 932 <-> UTF-16 at the ODBC boundary (see AfxOdbcText.h).
#include "AfxOdbcText.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include <type_traits>
#include <vector>

namespace {

const UINT kCodePage = 932;  // invariant 1

// Bytes from 0xA0 to 0xDF fall between the two ranges and count as one-byte characters, so 0xB1
// stands alone while 0x82 takes the next byte with it.
inline bool IsLead932(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

inline int WideLength(const SQLWCHAR* pw) { return pw ? (int)wcslen((const wchar_t*)pw) : 0; }

// Code page 932 keeps the 128 ASCII codes as they are in UTF-16, so a text of ASCII only
// (every code and date-time text the stored records hold, as a rule) crosses by widening or
// narrowing each unit, without the code page's tables. False, with pDest partly written,
// as soon as a unit is not ASCII; the caller then converts the whole text.
template <typename From, typename To>
bool CopyAscii(const From* pFrom, int n, To* pDest) {
  for (int i = 0; i < n; ++i) {
    const unsigned u = (unsigned)(typename std::make_unsigned<From>::type)pFrom[i];
    // A lead byte such as 0x82 ends the copy here, so one unit of the source is one unit of the
    // result for everything written so far.
    if (u >= 0x80) return false;
    pDest[i] = (To)u;
  }
  return true;
}

// A UTF-16 buffer given to ODBC for a text argument; NULL for an absent one (invariant 4).
struct WideArg {
  std::wstring text;
  bool present;
  explicit WideArg(const char* psz) : text(AfxOdbcWide(psz)), present(psz != NULL) {}
  // The pointer belongs to text, so the WideArg must outlive the ODBC call that uses it; the
  // wrappers keep theirs as locals for that reason.
  SQLWCHAR* ptr() { return present ? (SQLWCHAR*)text.c_str() : NULL; }
  SQLSMALLINT len() const { return present ? (SQLSMALLINT)SQL_NTS : (SQLSMALLINT)0; }
};

}  // namespace

// ---- conversions -----------------------------------------------------------------

std::wstring AfxOdbcWide(const char* pszText, int cbText) {
  if (pszText == NULL) return std::wstring();
  if (cbText < 0) cbText = (int)strlen(pszText);
  // MultiByteToWideChar treats a length of 0 as an error, so an empty text is answered before the
  // call.
  if (cbText == 0) return std::wstring();
  // The first pass only measures. With an explicit length no terminator is counted: one ASCII byte
  // and one double-byte character, 3 bytes in all, give n = 2.
  int n = MultiByteToWideChar(kCodePage, 0, pszText, cbText, NULL, 0);
  if (n <= 0) return std::wstring();
  std::wstring w((size_t)n, L'\0');
  MultiByteToWideChar(kCodePage, 0, pszText, cbText, &w[0], n);
  return w;
}

std::string AfxOdbcAnsi(const SQLWCHAR* pwszText, int cchText) {
  if (pwszText == NULL) return std::string();
  if (cchText < 0) cchText = WideLength(pwszText);
  if (cchText == 0) return std::string();
  const wchar_t* pw = (const wchar_t*)pwszText;
  // Measures first and converts second, as AfxOdbcWide does; the null default-character argument
  // leaves the code page's own substitute in force.
  int n = WideCharToMultiByte(kCodePage, 0, pw, cchText, NULL, 0, NULL, NULL);
  if (n <= 0) return std::string();
  std::string a((size_t)n, '\0');
  WideCharToMultiByte(kCodePage, 0, pw, cchText, &a[0], n, NULL, NULL);
  return a;
}

// The scan has to start at the front, because a trail byte may have the value of a lead byte or of
// an ASCII character and cannot be recognised on its own. Bytes 82 A0 82 with cb = 3 give 2: the
// pair is kept and the lone lead byte dropped.
int AfxOdbcAnsiBoundary(const char* psz, int cb) {
  int i = 0;
  while (i < cb) {
    if (IsLead932((unsigned char)psz[i])) {
      if (i + 1 >= cb) break;  // the trail byte would be cut off
      i += 2;
    } else {
      ++i;
    }
  }
  return i;
}

// Tries three ways in order of cost: a plain copy for ASCII, a direct conversion into pDest, and a
// conversion of the whole text that is then cut. Only the last one can shorten a text.
int AfxOdbcAnsiToBuffer(const SQLWCHAR* pwszText, int cchText, char* pDest, int cbDest,
                        bool* pbTruncated) {
  if (pbTruncated) *pbTruncated = false;
  if (pwszText == NULL) cchText = 0;
  else if (cchText < 0) cchText = WideLength(pwszText);
  // Without room for a terminator pDest is not touched at all, and any text counts as cut.
  if (cbDest <= 0) {
    if (pbTruncated) *pbTruncated = cchText > 0;
    return 0;
  }
  if (cchText == 0) {
    pDest[0] = '\0';
    return 0;
  }
  // The strict comparison leaves a byte for the terminator: 3 units go into a 4-byte buffer this
  // way, but not into a 3-byte one.
  if (cchText < cbDest && CopyAscii(pwszText, cchText, pDest)) {
    pDest[cchText] = '\0';
    return cchText;
  }
  const wchar_t* pw = (const wchar_t*)pwszText;
  // One byte is held back for the terminator. A cbDest of 1 must not reach the call, since a
  // destination size of 0 asks for the needed length and that length would be taken below for
  // bytes written. A result of 0, as for a buffer that is too small, leads to the cut.
  int n = cbDest > 1 ? WideCharToMultiByte(kCodePage, 0, pw, cchText, pDest, cbDest - 1, NULL, NULL) : 0;
  if (n > 0) {
    pDest[n] = '\0';
    return n;
  }
  // Too long for the buffer: convert whole, then cut at a character boundary.
  std::string whole = AfxOdbcAnsi(pwszText, cchText);
  // Two double-byte characters (4 bytes) into cbDest = 4 have a limit of 3 bytes; the boundary
  // brings that down to 2, so one whole character is stored and a cut reported.
  n = AfxOdbcAnsiBoundary(whole.data(), (int)whole.size() < cbDest - 1 ? (int)whole.size() : cbDest - 1);
  memcpy(pDest, whole.data(), (size_t)n);
  pDest[n] = '\0';
  if (pbTruncated) *pbTruncated = n < (int)whole.size();
  return n;
}

int AfxOdbcWideToBuffer(const char* pszText, int cbText, SQLWCHAR* pDest, int cchDest,
                        bool* pbTruncated) {
  if (pbTruncated) *pbTruncated = false;
  if (pszText == NULL) cbText = 0;
  else if (cbText < 0) cbText = (int)strlen(pszText);
  if (cchDest <= 0) {
    if (pbTruncated) *pbTruncated = cbText > 0;
    return 0;
  }
  if (cbText == 0) {
    pDest[0] = 0;
    return 0;
  }
  // Each ASCII byte becomes one unit, so the byte count can be compared with the units available.
  if (cbText < cchDest && CopyAscii(pszText, cbText, pDest)) {
    pDest[cbText] = 0;
    return cbText;
  }
  wchar_t* pw = (wchar_t*)pDest;
  // The same two rules as in AfxOdbcAnsiToBuffer: a unit is kept for the terminator, and a
  // destination size of 0 is avoided because it would only measure.
  int n = cchDest > 1 ? MultiByteToWideChar(kCodePage, 0, pszText, cbText, pw, cchDest - 1) : 0;
  if (n > 0) {
    pw[n] = 0;
    return n;
  }
  std::wstring whole = AfxOdbcWide(pszText, cbText);
  n = (int)whole.size() < cchDest - 1 ? (int)whole.size() : cchDest - 1;
  if (n > 0 && n < (int)whole.size() && IS_HIGH_SURROGATE(whole[n - 1])) --n;  // keep pairs whole
  memcpy(pw, whole.data(), (size_t)n * sizeof(wchar_t));
  pw[n] = 0;
  if (pbTruncated) *pbTruncated = n < (int)whole.size();
  return n;
}

// ---- diagnostics -----------------------------------------------------------------

SQLRETURN AfxOdbcGetDiagRec(SQLSMALLINT nHandleType, SQLHANDLE hHandle, SQLSMALLINT nRecord,
                            AFX_ODBC_DIAG& diag) {
  SQLWCHAR state[6] = {0};
  SQLWCHAR small[512];
  SQLINTEGER native = 0;
  SQLSMALLINT len = 0;
  // The fields are emptied before anything can fail, so after an unsuccessful read the caller
  // finds no values from an earlier record. The zeroes also terminate szState.
  memset(diag.szState, 0, sizeof diag.szState);
  diag.nNative = 0;
  diag.strMessage.clear();
  if (hHandle == SQL_NULL_HANDLE) return SQL_INVALID_HANDLE;
  SQLRETURN rc = SQLGetDiagRecW(nHandleType, hHandle, nRecord, state, &native, small,
                                (SQLSMALLINT)_countof(small), &len);
  // len is the full message length in characters without the terminator, so 511 still fits the 512
  // units and 512 does not.
  if (rc == SQL_SUCCESS_WITH_INFO && len >= (SQLSMALLINT)_countof(small)) {
    // A message longer than the first buffer: read the record again whole.
    std::vector<SQLWCHAR> big((size_t)len + 1);
    // Reading a diagnostic record does not consume it, so the same number can be asked for twice.
    rc = SQLGetDiagRecW(nHandleType, hHandle, nRecord, state, &native, big.data(),
                        (SQLSMALLINT)big.size(), &len);
    if (SQL_SUCCEEDED(rc)) diag.strMessage = AfxOdbcAnsi(big.data());
  } else if (SQL_SUCCEEDED(rc)) {
    diag.strMessage = AfxOdbcAnsi(small);
  }
  if (!SQL_SUCCEEDED(rc)) return rc;
  for (int i = 0; i < 5 && state[i]; ++i) diag.szState[i] = state[i] < 0x80 ? (char)state[i] : '?';
  diag.nNative = native;
  // A read that succeeded with information is also reported as plain success; AfxOdbcGetDiagRecs
  // compares with exactly this value.
  return SQL_SUCCESS;
}

std::vector<AFX_ODBC_DIAG> AfxOdbcGetDiagRecs(SQLSMALLINT nHandleType, SQLHANDLE hHandle, int nMax) {
  std::vector<AFX_ODBC_DIAG> recs;
  for (int i = 1; i <= nMax; ++i) {
    AFX_ODBC_DIAG d;
    // Records are numbered without gaps, so the first one that cannot be read ends the list; a
    // failed read ends it in the same way as SQL_NO_DATA.
    if (AfxOdbcGetDiagRec(nHandleType, hHandle, (SQLSMALLINT)i, d) != SQL_SUCCESS) break;
    recs.push_back(d);
  }
  return recs;
}

std::string AfxOdbcFormatDiag(const char* pszLabel, long nNative, const char* pszMessage) {
  std::string s = "[";
  s += pszLabel ? pszLabel : "";
  char num[32];
  snprintf(num, sizeof num, "%ld", nNative);
  s += "] NativeError[";
  s += num;
  s += "] ";
  s += pszMessage ? pszMessage : "";
  return s;
}

void AfxOdbcSplitOrigin(const std::string& strMessage, std::string& strOrigin, std::string& strText) {
  size_t pos = 0;
  // Only components that follow each other directly belong to the origin. "[A][B] text" gives
  // "[A][B]" and " text", with the space kept in the second part; a bracket that is never closed
  // stays in the text.
  while (pos < strMessage.size() && strMessage[pos] == '[') {
    size_t close = strMessage.find(']', pos + 1);
    if (close == std::string::npos) break;
    pos = close + 1;
  }
  strOrigin = strMessage.substr(0, pos);
  strText = strMessage.substr(pos);
}

// ---- wide calls ------------------------------------------------------------------

SQLRETURN AfxOdbcDriverConnect(SQLHDBC hdbc, SQLHWND hwnd, const char* pszConnect,
                               std::string* pstrOut, SQLUSMALLINT nCompletion) {
  std::wstring in = AfxOdbcWide(pszConnect);
  std::vector<SQLWCHAR> out(4096, 0);
  SQLSMALLINT outLen = 0;
  SQLRETURN rc = SQLDriverConnectW(hdbc, hwnd, (SQLWCHAR*)in.c_str(), SQL_NTS, out.data(),
                                   (SQLSMALLINT)out.size(), &outLen, nCompletion);
  if (pstrOut) {
    // The conversion below looks for a terminator, so the last unit is forced to zero to keep that
    // search inside the buffer.
    out.back() = 0;
    *pstrOut = SQL_SUCCEEDED(rc) ? AfxOdbcAnsi(out.data()) : std::string();
  }
  return rc;
}

SQLRETURN AfxOdbcConnect(SQLHDBC hdbc, const char* pszDSN, const char* pszUser, const char* pszPassword) {
  WideArg dsn(pszDSN), user(pszUser), pwd(pszPassword);
  return SQLConnectW(hdbc, dsn.ptr(), dsn.len(), user.ptr(), user.len(), pwd.ptr(), pwd.len());
}

SQLRETURN AfxOdbcExecDirect(SQLHSTMT hstmt, const char* pszSQL) {
  std::wstring sql = AfxOdbcWide(pszSQL);
  return SQLExecDirectW(hstmt, (SQLWCHAR*)sql.c_str(), SQL_NTS);
}

SQLRETURN AfxOdbcPrepare(SQLHSTMT hstmt, const char* pszSQL) {
  std::wstring sql = AfxOdbcWide(pszSQL);
  return SQLPrepareW(hstmt, (SQLWCHAR*)sql.c_str(), SQL_NTS);
}

SQLRETURN AfxOdbcTables(SQLHSTMT hstmt, const char* pszCatalog, const char* pszSchema,
                        const char* pszTable, const char* pszTableType) {
  // In a catalog call a null argument sets no restriction while an empty string is a value of its
  // own, so the two must arrive at ODBC as different things.
  WideArg cat(pszCatalog), sch(pszSchema), tab(pszTable), typ(pszTableType);
  return SQLTablesW(hstmt, cat.ptr(), cat.len(), sch.ptr(), sch.len(), tab.ptr(), tab.len(),
                    typ.ptr(), typ.len());
}

SQLRETURN AfxOdbcDescribeCol(SQLHSTMT hstmt, SQLUSMALLINT nColumn, std::string* pstrName,
                             SQLSMALLINT* pnSqlType, SQLULEN* pnColumnSize,
                             SQLSMALLINT* pnDecimalDigits, SQLSMALLINT* pnNullable) {
  std::vector<SQLWCHAR> name(256, 0);
  SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
  SQLULEN size = 0;
  SQLRETURN rc = SQLDescribeColW(hstmt, nColumn, name.data(), (SQLSMALLINT)name.size(), &nameLen,
                                 &type, &size, &digits, &nullable);
  // nameLen leaves out the terminator, so a name of 256 characters was already cut by the 256-unit
  // buffer and is read again with 257.
  if (SQL_SUCCEEDED(rc) && nameLen >= (SQLSMALLINT)name.size()) {
    name.assign((size_t)nameLen + 1, 0);
    rc = SQLDescribeColW(hstmt, nColumn, name.data(), (SQLSMALLINT)name.size(), &nameLen, &type,
                         &size, &digits, &nullable);
  }
  // On failure the caller's output variables keep what they held.
  if (!SQL_SUCCEEDED(rc)) return rc;
  name.back() = 0;
  if (pstrName) *pstrName = AfxOdbcAnsi(name.data());
  if (pnSqlType) *pnSqlType = type;
  if (pnColumnSize) *pnColumnSize = size;
  if (pnDecimalDigits) *pnDecimalDigits = digits;
  if (pnNullable) *pnNullable = nullable;
  return rc;
}

// Each SQLGetData call continues where the previous one stopped; the pieces are joined in UTF-16
// until the indicator shows that the rest fitted.
SQLRETURN AfxOdbcGetText(SQLHSTMT hstmt, SQLUSMALLINT nColumn, std::string& strText, bool& bNull) {
  strText.clear();
  bNull = false;
  SQLWCHAR piece[1024];
  const SQLLEN cbPiece = (SQLLEN)sizeof piece;
  const SQLLEN cchFull = (SQLLEN)_countof(piece) - 1;  // units of a piece that filled the buffer
  std::wstring whole;
  for (bool first = true;; first = false) {
    SQLLEN ind = 0;
    SQLRETURN rc = SQLGetData(hstmt, nColumn, SQL_C_WCHAR, piece, cbPiece, &ind);
    if (rc == SQL_NO_DATA) {
      if (first) return rc;  // the value was read before
      break;
    }
    if (!SQL_SUCCEEDED(rc)) return rc;
    if (ind == SQL_NULL_DATA) {
      bNull = true;
      return SQL_SUCCESS;
    }
    // The indicator gives the bytes that were left before this call. A value of 3000 characters
    // reports 6000, 3954 and 1908 against a limit of 2046, so the pieces hold 1023, 1023 and 954
    // units. Exactly 2046 bytes are complete in one piece.
    bool more = ind == SQL_NO_TOTAL || ind > cbPiece - (SQLLEN)sizeof(SQLWCHAR);
    SQLLEN cch = more ? cchFull : ind / (SQLLEN)sizeof(SQLWCHAR);
    whole.append((const wchar_t*)piece, (size_t)cch);
    if (!more) break;
  }
  // Converted once at the end, so a pair split between pieces stays whole.
  strText = AfxOdbcAnsi((const SQLWCHAR*)whole.c_str(), (int)whole.size());
  return SQL_SUCCESS;
}

SQLRETURN AfxOdbcDataSources(SQLHENV henv, SQLUSMALLINT nDirection, std::string& strName,
                             std::string& strDescription) {
  SQLWCHAR name[SQL_MAX_DSN_LENGTH * 4 + 1] = {0};
  SQLWCHAR desc[1024] = {0};
  SQLSMALLINT nameLen = 0, descLen = 0;
  SQLRETURN rc = SQLDataSourcesW(henv, nDirection, name, (SQLSMALLINT)_countof(name), &nameLen,
                                 desc, (SQLSMALLINT)_countof(desc), &descLen);
  // When the list is exhausted, SQL_NO_DATA is returned and both texts are empty, so the caller
  // has to test the return code to end its loop.
  strName = SQL_SUCCEEDED(rc) ? AfxOdbcAnsi(name) : std::string();
  strDescription = SQL_SUCCEEDED(rc) ? AfxOdbcAnsi(desc) : std::string();
  return rc;
}

SQLRETURN AfxOdbcGetInfoText(SQLHDBC hdbc, SQLUSMALLINT nInfoType, std::string& strValue) {
  SQLWCHAR buf[512] = {0};
  SQLSMALLINT len = 0;
  // SQLGetInfoW takes the buffer size in bytes even for wide text, hence sizeof here where the
  // data-source call counts units.
  SQLRETURN rc = SQLGetInfoW(hdbc, nInfoType, buf, (SQLSMALLINT)sizeof buf, &len);
  buf[_countof(buf) - 1] = 0;
  strValue = SQL_SUCCEEDED(rc) ? AfxOdbcAnsi(buf) : std::string();
  return rc;
}

// ---- CAfxOdbcTextArray -------------------------------------------------------------

namespace {

// The bytes of a UTF-8 text of cb bytes without a last character that was cut short.
int Utf8Boundary(const char* p, int cb) {
  int i = cb;
  while (i > 0 && ((unsigned char)p[i - 1] & 0xC0) == 0x80) --i;  // back to the last lead byte
  if (i == 0) return 0;
  const unsigned char lead = (unsigned char)p[i - 1];
  const int need = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // For E3 81 82 E3 81 the last lead byte is at index 3 and needs 3 bytes but has 2, so the result
  // is 3, the end of the complete character.
  return cb - (i - 1) < need ? i - 1 : cb;
}

}  // namespace

bool CAfxOdbcTextArray::Allocate(int nRows, int cbField, bool bUtf8) {
  Free();
  if (nRows <= 0 || cbField <= 0) return false;
  // At least one character and the terminator, even for a field of one byte.
  int cch = cbField < 2 ? 2 : cbField;
  if (bUtf8) {
    // A field of 11 bytes has 10 characters, giving 10 * 3 + 1 = 31 bytes per element.
    m_cbUtf8 = (cch - 1) * 3 + 1;
    m_pUtf8 = (char*)calloc((size_t)nRows, (size_t)m_cbUtf8);
  } else {
    m_pBuf = (SQLWCHAR*)calloc((size_t)nRows * (size_t)cch, sizeof(SQLWCHAR));
  }
  m_pInd = (SQLLEN*)calloc((size_t)nRows, sizeof(SQLLEN));
  if ((m_pBuf == NULL && m_pUtf8 == NULL) || m_pInd == NULL) {
    Free();
    return false;
  }
  // Clear works from these sizes, so they are set before it runs and only once both allocations
  // have succeeded.
  m_nRows = nRows;
  m_cchElem = cch;
  Clear();
  return true;
}

void CAfxOdbcTextArray::Free() {
  free(m_pBuf);
  free(m_pUtf8);
  free(m_pInd);
  m_pBuf = NULL;
  m_pUtf8 = NULL;
  m_pInd = NULL;
  m_nRows = m_cchElem = m_cbUtf8 = 0;
}

// ODBC keeps the addresses and writes to them at fetch time, so the array must not be freed or
// allocated anew while the column is bound. The buffer length is also the step from one row to the
// next.
SQLRETURN CAfxOdbcTextArray::BindCol(SQLHSTMT hstmt, SQLUSMALLINT nColumn) {
  if (m_pUtf8) return SQLBindCol(hstmt, nColumn, SQL_C_CHAR, m_pUtf8, (SQLLEN)m_cbUtf8, m_pInd);
  return SQLBindCol(hstmt, nColumn, SQL_C_WCHAR, m_pBuf, (SQLLEN)m_cchElem * (SQLLEN)sizeof(SQLWCHAR), m_pInd);
}

SQLRETURN CAfxOdbcTextArray::BindParameter(SQLHSTMT hstmt, SQLUSMALLINT nParameter, SQLSMALLINT nSqlType) {
  // In both forms the column size counts characters and the buffer length counts bytes: a field of
  // 11 bytes gives 10 characters, with elements of 31 bytes in UTF-8 or 22 in UTF-16.
  if (m_pUtf8)
    return SQLBindParameter(hstmt, nParameter, SQL_PARAM_INPUT, SQL_C_CHAR, nSqlType, (SQLULEN)(m_cchElem - 1), 0,
                            m_pUtf8, (SQLLEN)m_cbUtf8, m_pInd);
  return SQLBindParameter(hstmt, nParameter, SQL_PARAM_INPUT, SQL_C_WCHAR, nSqlType,
                          (SQLULEN)(m_cchElem - 1), 0, m_pBuf,
                          (SQLLEN)m_cchElem * (SQLLEN)sizeof(SQLWCHAR), m_pInd);
}

void CAfxOdbcTextArray::SetText(int nRow, const char* pszText, int cbText) {
  if (m_pUtf8) {
    // As many characters as a UTF-16 element takes, each in at most three bytes.
    char* p = Utf8Element(nRow);
    // A null pointer stores an empty text, not a database NULL; SetNull is the call for that.
    if (pszText == NULL) cbText = 0;
    else if (cbText < 0) cbText = (int)strlen(pszText);
    int n = 0;
    if (cbText < m_cchElem && CopyAscii(pszText, cbText, p)) {
      n = cbText;
    } else {
      // Going through a UTF-16 element of m_cchElem units cuts the text at the same character as
      // the other form would. The result fits, since (m_cchElem - 1) * 3 equals m_cbUtf8 - 1.
      std::vector<SQLWCHAR> wide((size_t)m_cchElem);
      const int cch = AfxOdbcWideToBuffer(pszText, cbText, wide.data(), m_cchElem);
      n = cch > 0 ? WideCharToMultiByte(CP_UTF8, 0, (const wchar_t*)wide.data(), cch, p, m_cbUtf8 - 1, NULL, NULL) : 0;
    }
    p[n] = '\0';
    m_pInd[nRow] = (SQLLEN)n;
    return;
  }
  int n = AfxOdbcWideToBuffer(pszText, cbText, GetElement(nRow), m_cchElem);
  m_pInd[nRow] = (SQLLEN)n * (SQLLEN)sizeof(SQLWCHAR);
}

void CAfxOdbcTextArray::SetNull(int nRow) {
  if (m_pUtf8) Utf8Element(nRow)[0] = '\0';
  else GetElement(nRow)[0] = 0;
  m_pInd[nRow] = SQL_NULL_DATA;
}

void CAfxOdbcTextArray::Clear() {
  if (m_pUtf8) memset(m_pUtf8, 0, (size_t)m_nRows * (size_t)m_cbUtf8);
  else memset(m_pBuf, 0, (size_t)m_nRows * (size_t)m_cchElem * sizeof(SQLWCHAR));
  // Rows that a fetch does not fill therefore read as NULL and not as values of the previous
  // fetch.
  for (int i = 0; i < m_nRows; ++i) m_pInd[i] = SQL_NULL_DATA;
}

int CAfxOdbcTextArray::GetText(int nRow, char* pDest, int cbDest, bool* pbTruncated) const {
  if (pbTruncated) *pbTruncated = false;
  SQLLEN ind = m_pInd[nRow];
  if (ind == SQL_NULL_DATA) {
    if (cbDest > 0) pDest[0] = '\0';
    return -1;
  }
  if (m_pUtf8) {
    const char* p = Utf8Element(nRow);
    int cb = 0;
    bool bCut = false;
    // The indicator can exceed what was stored: with 31-byte elements a value of 40 means a cut,
    // and the length is then found by looking for the terminator within the first 30 bytes.
    if (ind == SQL_NO_TOTAL || ind < 0 || ind > m_cbUtf8 - 1) {
      while (cb < m_cbUtf8 - 1 && p[cb]) ++cb;
      bCut = true;
    } else {
      cb = (int)ind;
    }
    // A full element may end inside a character the driver cut (whatever its indicator says).
    if (bCut || cb == m_cbUtf8 - 1) {
      const int cbWhole = Utf8Boundary(p, cb);
      bCut = bCut || cbWhole < cb;
      cb = cbWhole;
    }
    if (pbTruncated && bCut) *pbTruncated = true;
    if (cbDest > 0 && cb < cbDest && CopyAscii(p, cb, pDest)) {
      pDest[cb] = '\0';
      return cb;
    }
    // UTF-16 takes at most one unit per UTF-8 byte.
    SQLWCHAR small[256];
    std::vector<SQLWCHAR> big;
    SQLWCHAR* pWide = small;
    // Exactly 256 bytes still fit the small buffer, because the length is passed on explicitly and
    // no terminator is needed.
    if (cb > (int)_countof(small)) {
      big.resize((size_t)cb);
      pWide = big.data();
    }
    const int cch = cb > 0 ? MultiByteToWideChar(CP_UTF8, 0, p, cb, (wchar_t*)pWide, cb) : 0;
    // A separate flag is needed because AfxOdbcAnsiToBuffer starts by clearing the one it is
    // given, which would lose a cut already reported for the element.
    bool cut = false;
    int n = AfxOdbcAnsiToBuffer(pWide, cch, pDest, cbDest, &cut);
    if (pbTruncated && cut) *pbTruncated = true;
    return n;
  }
  const SQLWCHAR* p = GetElement(nRow);
  // A cut value (indicator beyond the element, or unknown) ends at the element's
  // terminator; otherwise the indicator gives its length in bytes.
  int cch = 0;
  // With 11 units per element an indicator of 20 bytes is 10 characters and complete, while 30
  // bytes would be 15 and marks a cut.
  if (ind == SQL_NO_TOTAL || ind < 0 || ind / (SQLLEN)sizeof(SQLWCHAR) > m_cchElem - 1) {
    while (cch < m_cchElem - 1 && p[cch]) ++cch;
    if (pbTruncated) *pbTruncated = true;
  } else {
    cch = (int)(ind / (SQLLEN)sizeof(SQLWCHAR));
  }
  bool cut = false;
  int n = AfxOdbcAnsiToBuffer(p, cch, pDest, cbDest, &cut);
  if (pbTruncated && cut) *pbTruncated = true;
  return n;
}
