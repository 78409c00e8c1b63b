// CQProcessParamBinder.cpp - the process-parameter defaults file and the binder of the
// Process Parameter View's rows.
#include "CQParamDefReader.h"

#include <stdlib.h>
#include <string.h>

#include <string>

#include "CQDBAccess.h"
#include "CQMapKeyM.h"
#include "CQStoreSettings.h"
#include "CQTextFile.h"

namespace {

// Stops at the first zero byte or at the end of the field, so a text that fills its field without
// a terminator comes back whole and nothing beyond the field is read.
CString RecordText(const char* pField, size_t cbField) {
  const void* pEnd = memchr(pField, 0, cbField);
  const size_t n = pEnd ? static_cast<const char*>(pEnd) - pField : cbField;
  return CString(pField, static_cast<int>(n));
}

// The NAME part of a key: the text after its last '$' (empty without one).
CString NamePart(LPCSTR pszKey) {
  // The last '$' counts, so a code that itself contains '$' does no harm: "A$B$LEAD" gives "LEAD".
  const char* p = pszKey ? strrchr(pszKey, '$') : NULL;
  return p ? CString(p + 1) : CString();
}

}  // namespace

// Cuts at the first six commas only; whatever follows the sixth goes to COMMENTS with its own
// commas kept. A short line leaves the remaining fields empty and the numbers 0.
void CQInitParamProcFile::ParseLine(const char* pszLine, _processparam& rec, CString& strName) {
  memset(&rec, 0, sizeof(rec));
  std::string fields[6];
  const char* p = pszLine ? pszLine : "";
  int i = 0;
  for (; i < 6 && p; ++i) {
    const char* comma = strchr(p, ',');
    fields[i] = comma ? std::string(p, comma - p) : std::string(p);
    p = comma ? comma + 1 : NULL;
  }
  // Every text is cut at its field (a defaults file is an editable text file).
  QVCopyField(rec.PROCESSPARAMCODE, sizeof(rec.PROCESSPARAMCODE), fields[0].c_str());
  QVCopyField(rec.DATANAME, sizeof(rec.DATANAME), fields[1].c_str());
  QVCopyField(rec.DATA, sizeof(rec.DATA), fields[2].c_str());
  QVCopyField(rec.DATATYPE, sizeof(rec.DATATYPE), fields[3].c_str());
  rec.DATAMIN = static_cast<int>(strtol(fields[4].c_str(), NULL, 10));
  rec.DATAMAX = static_cast<int>(strtol(fields[5].c_str(), NULL, 10));
  if (p) QVCopyField(rec.COMMENTS, sizeof(rec.COMMENTS), p);
  // The uncut name is handed back so that Lookup cannot match a name that agrees only in the part
  // that fits the field.
  strName = fields[1].c_str();
}

// Reads the file from the top on each call and takes the first matching line; rec stays untouched
// when the result is FALSE.
BOOL CQInitParamProcFile::Lookup(LPCSTR pszKey, _processparam& rec) const {
  const CString strWanted = NamePart(pszKey);
  if (strWanted.IsEmpty()) return FALSE;
  CQTextFile file;
  if (!file.Open(m_strPath, "r")) return FALSE;
  char szLine[CQTextFile::LINE_BUFFER];
  CString strName;
  while (file.ReadLineBuffer(szLine)) {
    // The buffer reader keeps a carriage return of a CR LF file.
    size_t n = strlen(szLine);
    if (n && szLine[n - 1] == '\r') szLine[n - 1] = 0;
    _processparam one;
    ParseLine(szLine, one, strName);
    if (strName == strWanted) {
      rec = one;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CQProcessParamBinder::Bind(LPCSTR pszKey, CString& strData, CString& strDataType) {
  CString strIndexKey;
  // With an empty code the key becomes "$<key>", from which the defaults lookup still gets its
  // name.
  strIndexKey.Format("%s%c%s", (LPCSTR)m_strCode, '$', pszKey);
  void* p = NULL;
  if (m_keys.Lookup(QVM_PROCESSPARAM, strIndexKey, p) && p) {
    const _processparam& rec = *static_cast<const _processparam*>(p);
    strData = RecordText(rec.DATA, sizeof(rec.DATA));
    strDataType = RecordText(rec.DATATYPE, sizeof(rec.DATATYPE));
    return TRUE;
  }
  _processparam def;
  if (!m_defaults.Lookup(strIndexKey, def)) return FALSE;
  strData = RecordText(def.DATA, sizeof(def.DATA));
  strDataType = RecordText(def.DATATYPE, sizeof(def.DATATYPE));
  // The result is ignored on purpose of the row: both texts are already set, so the row is
  // accepted with its default even if storing fails.
  if (!m_strCode.IsEmpty()) AddDefaultProcessParam(strIndexKey, m_strCode);
  return TRUE;
}

BOOL CQProcessParamBinder::AddDefaultProcessParam(LPCSTR pszKey, LPCSTR pszCode) {
  if (!pszKey || !*pszKey) return FALSE;
  CQVelkm* pMaster = m_keys.GetMasterSet();
  if (!pMaster) return FALSE;
  CQShmTable<_processparam>& table = pMaster->m_processparam;
  if (table.GetCount() >= table.GetCapacity()) {
    CString strError;
    if (pMaster->GrowTable(table.m_szKey, table.GetCount() + 1, strError) != 0) {
      // The store's own text says which file or mapping failed.
      if (QVStoreSettings().pfnWriteLog) QVStoreSettings().pfnWriteLog(strError);
      AfxMessageBox(strError, MB_OK | MB_ICONEXCLAMATION);
      return FALSE;
    }
    // Done right after growing, because the default may still prove missing below and end the call
    // before the second rebuild.
    m_keys.Rebuild(QVM_PROCESSPARAM);
  }
  _processparam rec;
  if (!m_defaults.Lookup(pszKey, rec)) {
    CString strText;
    strText.Format(LoadMessageText(IDS_QVP_DEFAULT_MISSING), pszKey);
    AfxMessageBox(strText, MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  // Replaces the code read from the defaults line, so the record belongs to the requested code.
  QVCopyField(rec.PROCESSPARAMCODE, sizeof(rec.PROCESSPARAMCODE), pszCode ? pszCode : "");
  // A line with 100 and 5 is stored as 5 and 100.
  if (rec.DATAMIN > rec.DATAMAX) {
    const int n = rec.DATAMIN;
    rec.DATAMIN = rec.DATAMAX;
    rec.DATAMAX = n;
  }
  const int nBefore = table.GetCount();
  // A result equal to the earlier count means nothing was added, so the index is left alone.
  if (table.Add(rec) == nBefore) return FALSE;
  // Lets the next Bind of this code and key find the record instead of adding it again.
  m_keys.Rebuild(QVM_PROCESSPARAM);
  return TRUE;
}
