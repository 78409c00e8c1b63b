// AfxProfileStore.cpp - the installed profile store and the in-memory store with its
// registry export text.
#include "AfxProfileStore.h"

#include <string.h>

namespace {
// Profile values live here in a map from section name to a list of typed entries, and the text
// code turns that map into registry export text and back. Reads go through Find and accept an
// entry only when its stored type matches the one asked for; writes go through Put, which creates
// or resets the entry. LoadRegText takes logical lines from RegReader, parses names with
// ReadQuoted and values with ParseRegValue, and works on a copy that it swaps in after the last
// line. SaveRegText writes a form that LoadRegText reads back under the same root. The pointer to
// the installed store is kept separately and does not own the store.
CProfileStore* g_pProfileStore = NULL;

// Returns -1 for a character that is no hex digit, so callers must test the sign before they
// combine digits.
int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  // The sizes are compared first, so "Size" and "SizeX" differ even though the counted comparison
  // would find their first four characters equal.
  return a.size() == b.size() && _strnicmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// A quoted text starting at p[i] == '"' with \\ and \" escapes; i ends after the closing
// quote. FALSE when it does not close.
bool ReadQuoted(const std::string& p, size_t& i, std::string& out) {
  out.clear();
  for (i++; i < p.size(); i++) {
    char ch = p[i];
    if (ch == '"') {
      i++;
      return true;
    }
    if (ch == '\\') {
      // A backslash must be followed by another backslash or a quote. Any other escape, or a
      // backslash at the end of the text, makes the whole quoted text unreadable instead of being
      // guessed at.
      if (++i >= p.size() || (p[i] != '\\' && p[i] != '"')) return false;
      ch = p[i];
    }
    out += ch;
  }
  return false;
}

// The counterpart of ReadQuoted: it escapes exactly the two characters that ReadQuoted unescapes,
// so C:\a becomes "C:\\a" and reads back as C:\a. A change to one needs the same change in the
// other.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    if (ch == '\\' || ch == '"') out += '\\';
    out += ch;
  }
  return out + "\"";
}

// One logical line of the text: physical lines joined where a hex list ends with '\'.
struct RegReader {
  const char* pText;
  size_t nLength;
  size_t nPos = 0;
  int nLine = 0;

  bool Next(std::string& line) {
    line.clear();
    bool bAny = false;
    while (nPos < nLength) {
      size_t nEnd = nPos;
      while (nEnd < nLength && pText[nEnd] != '\n') nEnd++;
      std::string part(pText + nPos, nEnd - nPos);
      // Steps over the '\n', or stops at the end of the text when the last line has none. A text
      // that ends in a newline therefore gives no extra empty line.
      nPos = nEnd < nLength ? nEnd + 1 : nEnd;
      // Counts physical lines, so after a joined hex list the number is that of its last line;
      // LoadRegText puts this number in its error text.
      nLine++;
      bAny = true;
      if (!part.empty() && part.back() == '\r') part.pop_back();
      size_t nFirst = part.find_first_not_of(" \t");
      if (!line.empty()) part = nFirst == std::string::npos ? "" : part.substr(nFirst);
      line += part;
      // The "=hex:" test limits joining to byte lists, so a key name or another line that happens
      // to end in a backslash is returned as it stands.
      if (line.empty() || line.back() != '\\' || line.find("=hex:") == std::string::npos) return true;
      line.pop_back();
    }
    // Reached when the text ends: TRUE if a hex list was still waiting for its next line, so that
    // the part collected so far is handed out, and FALSE when nothing was left to read.
    return bAny;
  }
};
}  // namespace

CProfileStore* AFXAPI AfxSetProfileStore(CProfileStore* pStore) {
  // The old pointer is returned so that a caller can install a store for a while and then put the
  // previous one back.
  CProfileStore* pOld = g_pProfileStore;
  g_pProfileStore = pStore;
  return pOld;
}

CProfileStore* AFXAPI AfxGetProfileStore() { return g_pProfileStore; }

// ---- the in-memory store ---------------------------------------------------------------------------------
bool CMemProfileStore::LessNoCase::operator()(const std::string& a, const std::string& b) const {
  // This order decides which section names are the same map key, so "Main" and "MAIN" share one
  // section, spelled as it was when first created.
  return _stricmp(a.c_str(), b.c_str()) < 0;
}

const CMemProfileStore::Value* CMemProfileStore::Find(LPCSTR lpszSection, LPCSTR lpszEntry) const {
  // The const_cast shares one lookup between both forms. It holds because FindValue uses find and
  // never operator[], so searching for a missing section does not create it.
  return const_cast<CMemProfileStore*>(this)->FindValue(lpszSection, lpszEntry);
}

CMemProfileStore::Value* CMemProfileStore::FindValue(LPCSTR lpszSection, LPCSTR lpszEntry) {
  if (lpszSection == NULL || lpszEntry == NULL) return NULL;
  auto it = m_sections.find(lpszSection);
  if (it == m_sections.end()) return NULL;
  // Entries are searched one after the other because the list keeps the order of first writing,
  // which SaveRegText reproduces.
  for (Value& v : it->second)
    if (EqualNoCase(v.strName, lpszEntry)) return &v;
  return NULL;
}

// Returns a cleared entry of the given type for the caller to fill. Neither name may be NULL. The
// reference points into the section's vector, so it must be used before another entry is added to
// or erased from that section.
CMemProfileStore::Value& CMemProfileStore::Put(LPCSTR lpszSection, LPCSTR lpszEntry, ValueType nType) {
  Value* pValue = FindValue(lpszSection, lpszEntry);
  if (pValue == NULL) {
    Section& section = m_sections[lpszSection];
    section.push_back(Value());
    pValue = &section.back();
    // The name is set for a new entry only: rewriting "size" over "Size" keeps the old spelling
    // and the old place in the list.
    pValue->strName = lpszEntry;
  }
  pValue->nType = nType;
  // All payload fields are reset, so an entry that changes from text to integer carries no
  // leftover text in what Find hands out.
  pValue->nInt = 0;
  pValue->strText.clear();
  pValue->bytes.clear();
  return *pValue;
}

BOOL CMemProfileStore::HasSection(LPCSTR lpszSection) const { return m_sections.count(lpszSection) != 0; }

int CMemProfileStore::GetEntryCount(LPCSTR lpszSection) const {
  auto it = m_sections.find(lpszSection);
  // An unknown section and an existing empty one both give 0; HasSection tells them apart.
  return it == m_sections.end() ? 0 : (int)it->second.size();
}

BOOL CMemProfileStore::GetInt(LPCSTR lpszSection, LPCSTR lpszEntry, int& nValue) {
  const Value* p = Find(lpszSection, lpszEntry);
  // No conversion takes place: a text "5" is not read as the integer 5. On FALSE nValue is left
  // untouched, so a caller may preset it with its default.
  if (p == NULL || p->nType != typeInt) return FALSE;
  nValue = p->nInt;
  return TRUE;
}

BOOL CMemProfileStore::WriteInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
  if (lpszSection == NULL || lpszEntry == NULL) return FALSE;
  Put(lpszSection, lpszEntry, typeInt).nInt = nValue;
  return TRUE;
}

BOOL CMemProfileStore::GetString(LPCSTR lpszSection, LPCSTR lpszEntry, CString& strValue) {
  const Value* p = Find(lpszSection, lpszEntry);
  if (p == NULL || p->nType != typeString) return FALSE;
  strValue = p->strText.c_str();
  return TRUE;
}

BOOL CMemProfileStore::WriteString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
  if (lpszSection == NULL) return FALSE;
  if (lpszEntry == NULL) {
    // Invariant 2: the section and the sections nested in it.
    std::string strPrefix = std::string(lpszSection) + "\\";
    // The whole map is walked because the name order need not put nested sections directly after
    // their parent: "A-B" sorts between "A" and "A\B". The trailing backslash in the prefix keeps
    // "AB" from being taken for a child of "A".
    for (auto it = m_sections.begin(); it != m_sections.end();) {
      bool bNested =
          it->first.size() > strPrefix.size() && _strnicmp(it->first.c_str(), strPrefix.c_str(), strPrefix.size()) == 0;
      // erase returns the next iterator, which is why the loop header does not advance. Removing a
      // section that does not exist still succeeds.
      if (_stricmp(it->first.c_str(), lpszSection) == 0 || bNested) it = m_sections.erase(it);
      else ++it;
    }
    return TRUE;
  }
  if (lpszValue == NULL) {
    auto it = m_sections.find(lpszSection);
    if (it == m_sections.end()) return TRUE;
    for (auto v = it->second.begin(); v != it->second.end(); ++v) {
      if (EqualNoCase(v->strName, lpszEntry)) {
        // The break must follow at once, since erase invalidates v. The section itself stays, even
        // when this was its last entry.
        it->second.erase(v);
        break;
      }
    }
    return TRUE;
  }
  Put(lpszSection, lpszEntry, typeString).strText = lpszValue;
  return TRUE;
}

BOOL CMemProfileStore::GetBinary(LPCSTR lpszSection, LPCSTR lpszEntry, std::vector<BYTE>& data) {
  const Value* p = Find(lpszSection, lpszEntry);
  if (p == NULL || p->nType != typeBinary) return FALSE;
  data = p->bytes;
  return TRUE;
}

BOOL CMemProfileStore::WriteBinary(LPCSTR lpszSection, LPCSTR lpszEntry, const BYTE* pData, UINT nBytes) {
  // A NULL pointer is accepted together with a zero length, which stores an empty byte value
  // rather than removing the entry.
  if (lpszSection == NULL || lpszEntry == NULL || (pData == NULL && nBytes != 0)) return FALSE;
  Put(lpszSection, lpszEntry, typeBinary).bytes.assign(pData, pData + nBytes);
  return TRUE;
}

// ---- registry export text --------------------------------------------------------------------------------
namespace {
// The value part after '=': text, dword or hex bytes. FALSE when it is none of them.
bool ParseRegValue(const std::string& line, size_t i, CMemProfileStore::Value& v) {
  if (i < line.size() && line[i] == '"') {
    v.nType = CMemProfileStore::typeString;
    // ReadQuoted leaves i just after the closing quote, so only blanks may follow; "a" b is
    // rejected.
    return ReadQuoted(line, i, v.strText) && line.find_first_not_of(" \t", i) == std::string::npos;
  }
  std::string rest = line.substr(i);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
  if (rest.compare(0, 6, "dword:") == 0) {
    std::string digits = rest.substr(6);
    // Eight hex digits fill 32 bits, so this limit also keeps the sum below from overflowing.
    // Shorter numbers are accepted: dword:1f gives 1 * 16 + 15 = 31.
    if (digits.empty() || digits.size() > 8) return false;
    unsigned long n = 0;
    for (char ch : digits) {
      int d = HexDigit(ch);
      if (d < 0) return false;
      n = n * 16 + (unsigned long)d;
    }
    v.nType = CMemProfileStore::typeInt;
    // The cast keeps the bit pattern, so dword:ffffffff becomes -1, and SaveRegText writes -1 as
    // ffffffff again.
    v.nInt = (int)(DWORD)n;
    return true;
  }
  if (rest.compare(0, 4, "hex:") == 0) {
    v.nType = CMemProfileStore::typeBinary;
    std::string list = rest.substr(4);
    size_t k = 0;
    while (k < list.size()) {
      while (k < list.size() && (list[k] == ' ' || list[k] == '\t')) k++;
      // With nothing left the list is complete, which also allows an empty list or a trailing
      // comma. With a single character left, a digit is missing and the value fails.
      if (k + 1 >= list.size()) return k >= list.size();
      int hi = HexDigit(list[k]), lo = HexDigit(list[k + 1]);
      if (hi < 0 || lo < 0) return false;
      // The digits 0 and a give 0 * 16 + 10 = 10. Each byte needs exactly two digits; in "abc" the
      // c stands where a comma is expected and fails the list.
      v.bytes.push_back((BYTE)(hi * 16 + lo));
      k += 2;
      while (k < list.size() && (list[k] == ' ' || list[k] == '\t')) k++;
      if (k < list.size() && list[k] != ',') return false;
      k++;
    }
    return true;
  }
  return false;
}
}  // namespace

BOOL CMemProfileStore::LoadRegText(const char* pText, size_t nLength, LPCSTR lpszRoot, CString* pError) {
  // Loading starts from a copy of the present contents, so the text is merged over them: entries
  // it names are replaced and the others stay. Every failure returns before the swap, which leaves
  // m_sections as it was.
  std::map<std::string, Section, LessNoCase> sections = m_sections;
  auto fail = [&](int nLine, LPCSTR lpszWhy) {
    if (pError != NULL) pError->Format("line %d: %s", nLine, lpszWhy);
    return FALSE;
  };
  if (pText == NULL) return fail(0, "no text");
  // A UTF-8 byte order mark would otherwise become part of the header line and make the comparison
  // with it fail.
  if (nLength >= 3 && memcmp(pText, "\xEF\xBB\xBF", 3) == 0) {
    pText += 3;
    nLength -= 3;
  }
  RegReader reader{pText, nLength};
  std::string line, strRootPrefix = std::string(lpszRoot != NULL ? lpszRoot : "") + "\\";
  bool bHeader = false;
  // Points to the section that receives values, or is NULL for a key that is not kept. It stays
  // valid while more sections are added, because inserting into a std::map does not move its
  // elements.
  Section* pSection = NULL;
  bool bInKey = false;
  while (reader.Next(line)) {
    size_t nFirst = line.find_first_not_of(" \t");
    if (nFirst == std::string::npos || line[nFirst] == ';') continue;
    line = line.substr(nFirst);
    if (!bHeader) {
      if (line != "REGEDIT4" && line != "Windows Registry Editor Version 5.00")
        return fail(reader.nLine, "not a registry export");
      bHeader = true;
      continue;
    }
    if (line[0] == '[') {
      // The last ']' closes the key, so a key name may itself contain brackets.
      size_t nClose = line.rfind(']');
      if (nClose == std::string::npos || line.find_first_not_of(" \t", nClose + 1) != std::string::npos)
        return fail(reader.nLine, "unclosed key name");
      std::string key = line.substr(1, nClose - 1);
      pSection = NULL;
      bInKey = true;
      if (!key.empty() && key[0] == '-') continue;  // a removal: nothing to keep
      // With root R the key [R\A\B] gives the section "A\B". The key [R] itself is no longer than
      // the prefix, so no section is opened for it; its values are still parsed but dropped.
      if (key.size() > strRootPrefix.size() && _strnicmp(key.c_str(), strRootPrefix.c_str(), strRootPrefix.size()) == 0)
        pSection = &sections[key.substr(strRootPrefix.size())];
      continue;
    }
    if (!bInKey) return fail(reader.nLine, "a value before any key");
    Value v;
    size_t i = 0;
    // '@' stands for a key's default value, which has no name. It must be well formed, but it is
    // not stored.
    if (line[0] == '@') i = 1;
    else if (line[0] != '"' || !ReadQuoted(line, i, v.strName)) return fail(reader.nLine, "bad value name");
    if (i >= line.size() || line[i] != '=') return fail(reader.nLine, "missing '='");
    i++;
    if (line.compare(i, std::string::npos, "-") == 0) continue;  // a removal
    v.nInt = 0;
    if (!ParseRegValue(line, i, v)) return fail(reader.nLine, "bad value");
    // This test comes after parsing on purpose: a malformed value fails the load even when it
    // belongs to a key outside the root.
    if (pSection == NULL || line[0] == '@') continue;
    bool bReplaced = false;
    for (Value& old : *pSection) {
      if (EqualNoCase(old.strName, v.strName)) {
        old = v;
        bReplaced = true;
        break;
      }
    }
    if (!bReplaced) pSection->push_back(v);
  }
  if (!bHeader) return fail(reader.nLine, "empty text");
  // The single point where the store changes; the former contents are freed along with the local
  // map.
  m_sections.swap(sections);
  return TRUE;
}

CString CMemProfileStore::SaveRegText(LPCSTR lpszRoot) const {
  std::string out = "REGEDIT4\r\n";
  // The longest text put here is "dword:" with eight digits, 14 characters and the terminator.
  char buf[16];
  for (const auto& section : m_sections) {
    // lpszRoot must not be NULL here, unlike in LoadRegText. The blank line before each key is
    // skipped on loading.
    out += "\r\n[" + std::string(lpszRoot) + "\\" + section.first + "]\r\n";
    for (const Value& v : section.second) {
      out += Quote(v.strName) + "=";
      if (v.nType == typeInt) {
        wsprintfA(buf, "dword:%08x", (unsigned)v.nInt);
        out += buf;
      } else if (v.nType == typeString) {
        out += Quote(v.strText);
      } else {
        out += "hex:";
        for (size_t k = 0; k < v.bytes.size(); k++) {
          // The comma comes before every byte but the first, so the bytes 10 and 255 give 0a,ff
          // and an empty value gives a bare hex: with nothing after it.
          wsprintfA(buf, k == 0 ? "%02x" : ",%02x", v.bytes[k]);
          out += buf;
        }
      }
      out += "\r\n";
    }
  }
  return CString(out.c_str());
}
