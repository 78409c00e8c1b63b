// CQProcessParamName.cpp - the name table of the process-parameter codes.
#include "CQProcessParamName.h"

#include <string.h>

#include "CQMapKeyM.h"
#include "QVFieldText.h"

// Keeps copies of the process-parameter name records by code, for lookups, duplicate checks and
// the code list. Build fills the table from the master index; Lookup and Contains answer from the
// copies and see later changes only after another Build.
CString CQProcessParamName::CodeOf(const _processparamname& rec) {
  return QVFieldString<CString>(rec.PROCESSPARAMCODE);
}

CString CQProcessParamName::NameOf(const _processparamname& rec) {
  return QVFieldString<CString>(rec.PROCESSPARAMNAME);
}

CString CQProcessParamName::ListText(const _processparamname& rec) {
  CString s;
  s.Format("%s%s%s", (LPCSTR)CodeOf(rec), ":", (LPCSTR)NameOf(rec));
  return s;
}

void CQProcessParamName::Build(const CQMapKeyM& keys) {
  m_codes.clear();
  const CMapStringToPtr& map = keys.m_mapProcessParamName;
  // GetNextAssoc advances pos and sets it to NULL after the last entry.
  for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
    CString strKey;
    void* p = NULL;
    map.GetNextAssoc(pos, strKey, p);
    if (strKey.IsEmpty() || p == NULL) continue;
    const _processparamname& rec = *static_cast<const _processparamname*>(p);
    const CString strCode = CodeOf(rec);
    if (strCode.IsEmpty()) continue;
    // The entry is filed under the index key; CheckInvariants tests that it equals the record's
    // code.
    m_codes[std::string((LPCSTR)strKey)] = rec;
  }
}

BOOL CQProcessParamName::Lookup(LPCSTR pszCode, _processparamname& rec) const {
  // NULL is looked up as empty text, which Build never stores.
  const auto it = m_codes.find(pszCode != NULL ? pszCode : "");
  if (it == m_codes.end()) return FALSE;
  rec = it->second;
  return TRUE;
}

BOOL CQProcessParamName::Contains(LPCSTR pszCode) const {
  return m_codes.find(pszCode != NULL ? pszCode : "") != m_codes.end();
}

bool CQProcessParamName::CheckInvariants() const {
  bool ok = true;
  // QV_CHECK stands before ok so that later entries are still checked after a failure.
  for (const auto& e : m_codes) ok = QV_CHECK(!e.first.empty() && e.first == (LPCSTR)CodeOf(e.second) && "N1") && ok;
  return ok;
}
