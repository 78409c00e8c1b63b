// CQProcessParamCodes.cpp - adding, copying, editing and deleting process-parameter codes.
#include "CQProcessParamCodes.h"

#include <limits.h>
#include <string.h>

#include <set>

#include "CQDBAccess.h"
#include "CQMapKeyM.h"
#include "QVFieldText.h"
#include "CQParamDefReader.h"
#include "CQStoreSettings.h"
#include "CQTextFile.h"
#include "CQVelkm.h"
#include "QVParamsRes.h"

namespace {


// Adds, copies, edits and deletes process-parameter codes in the two master tables. Plan reads the
// definition and defaults files and turns usable definition rows into steps without touching a
// table; MakeRoom grows a table that is about to gain records, and Execute then applies the steps
// and rebuilds the index. Steps refer to records by number, so no record may be added, removed or
// reordered between Plan and Execute. The pass reaches only parameters named in the definition
// file.
int WholeBound(double d) {
  // Casting a double that lies outside the int range is undefined, so such bounds are pinned to
  // INT_MIN or INT_MAX first. Others lose their fraction toward zero: 2.9 becomes 2 and -2.9
  // becomes -2.
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(d);
}

// Builds the text under which a PROCESSPARAM record is looked up: code "A1" and parameter "TEMP"
// give "A1$TEMP". A NULL part counts as empty.
CString JoinKey(LPCSTR pszCode, LPCSTR pszName) {
  CString s;
  s.Format("%s%c%s", pszCode != NULL ? pszCode : "", '$', pszName != NULL ? pszName : "");
  return s;
}

void ShowStoreError(const CString& strError) {
  if (QVStoreSettings().pfnWriteLog) QVStoreSettings().pfnWriteLog(strError);
  AfxMessageBox(strError, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CQProcessParamCodes::CQProcessParamCodes(CQVelkm& master, CQMapKeyM& keys, LPCSTR pszDefPath,
                                         LPCSTR pszDefaultsPath)
    : m_master(master), m_keys(keys), m_strDefPath(pszDefPath), m_strDefaultsPath(pszDefaultsPath) {}

// The old rows are dropped before the file is opened, so a failed reading leaves none. Repeated
// names are kept here and counted by DefinitionRows; Plan filters them.
BOOL CQProcessParamCodes::ReadDefinition() {
  m_rows.clear();
  CQTextFile file;
  if (!file.Open(m_strDefPath, "r")) {
    CString strText;
    strText.Format(LoadMessageText(IDS_QVP_PROC_DEF_MISSING), (LPCSTR)m_strDefPath);
    AfxMessageBox(strText, MB_OK);
    return FALSE;
  }
  CString strLine;
  CStringArray fields;
  while (file.ReadLine(strLine)) {
    if (strLine.IsEmpty() || strLine[0] != 'R') continue;
    CQParamDefReader::SplitFields(strLine, fields);
    DefRow row;
    // The NAME as its record field holds it (cut at a character boundary), so that the keys
    // the pass looks up are the keys it writes.
    _processparam field;
    QVCopyField(field.DATANAME, sizeof(field.DATANAME), fields.GetSize() > 2 ? (LPCSTR)fields[2] : "");
    row.strName = QVFieldString<CString>(field.DATANAME);
    // A line with too few fields still makes a row: a missing bound takes the parameter default,
    // and a missing name stays empty, for which Plan makes no step.
    const double dLow = fields.GetSize() > 4 ? CQParamDefReader::ReadBound(fields[4]) : CQParameter::DEFAULT_MIN;
    const double dHigh = fields.GetSize() > 5 ? CQParamDefReader::ReadBound(fields[5]) : CQParameter::DEFAULT_MAX;
    row.nMin = WholeBound(dLow);
    row.nMax = WholeBound(dHigh);
    // Bounds given in reverse are swapped, so 100 and 5 become 5 to 100 and nMin never exceeds
    // nMax in a row.
    if (row.nMin > row.nMax) {
      const int n = row.nMin;
      row.nMin = row.nMax;
      row.nMax = n;
    }
    m_rows.push_back(row);
  }
  file.Close();
  return TRUE;
}

// Every line of the defaults file by its NAME, the first line of a NAME winning.
void CQProcessParamCodes::ReadDefaults() {
  m_defaults.clear();
  CQTextFile file;
  // A defaults file that cannot be opened does not stop the operation: the map stays empty, and
  // Plan reports the rows that would have needed a default.
  if (!file.Open(m_strDefaultsPath, "r")) return;
  char szLine[CQTextFile::LINE_BUFFER];
  CString strName;
  while (file.ReadLineBuffer(szLine)) {
    size_t n = strlen(szLine);
    if (n && szLine[n - 1] == '\r') szLine[n - 1] = 0;
    _processparam rec;
    CQInitParamProcFile::ParseLine(szLine, rec, strName);
    if (!strName.IsEmpty()) m_defaults.emplace(std::string((LPCSTR)strName), rec);
  }
  file.Close();
}

// Turns the record pointer held by the index into a record number by its distance from the table's
// start, or -1 when the key is absent or the pointer falls outside the used records. With 3
// records, a pointer 2 past the start gives 2 and one 3 past it gives -1. Types other than
// QVM_PROCESSPARAM are taken as the name table.
int CQProcessParamCodes::RecordIndex(int nType, LPCSTR pszKey) const {
  void* p = NULL;
  if (!m_keys.Lookup(nType, pszKey, p) || p == NULL) return -1;
  if (nType == QVM_PROCESSPARAM) {
    const _processparam* pBase = m_master.m_processparam.GetData();
    const int i = static_cast<int>(static_cast<const _processparam*>(p) - pBase);
    return i >= 0 && i < m_master.m_processparam.GetCount() ? i : -1;
  }
  const _processparamname* pBase = m_master.m_processparamname.GetData();
  const int i = static_cast<int>(static_cast<const _processparamname*>(p) - pBase);
  return i >= 0 && i < m_master.m_processparamname.GetCount() ? i : -1;
}

// Resets the counts and decides, row by row, what Execute will do. TRUE means only that the
// definition was read; the list of steps may still be empty.
BOOL CQProcessParamCodes::Plan(LPCSTR pszOld, LPCSTR pszNew, int nMode) {
  m_steps.clear();
  m_counts = QVRekeyCounts();
  if (!ReadDefinition()) return FALSE;
  ReadDefaults();
  std::set<std::string> seen;
  CString strMissing;
  for (const DefRow& row : m_rows) {
    // A row named twice acts once: the first line stands for the parameter.
    if (!seen.insert(std::string((LPCSTR)row.strName)).second) continue;
    // An Add looks for the new code's own record, so a hit means there is nothing to do. The other
    // modes look for the old code's record, whose values they carry over.
    const CString strSource = JoinKey(nMode == QVPP_MODE_ADD ? pszNew : pszOld, row.strName);
    const int nSource = RecordIndex(QVM_PROCESSPARAM, strSource);
    const int nTarget = nMode == QVPP_MODE_ADD ? -1 : RecordIndex(QVM_PROCESSPARAM, JoinKey(pszNew, row.strName));
    CString strData, strType, strComments;
    if (nSource >= 0) {
      const _processparam& src = *m_master.m_processparam.GetAt(nSource);
      strData = QVFieldString<CString>(src.DATA);
      strType = QVFieldString<CString>(src.DATATYPE);
      strComments = QVFieldString<CString>(src.COMMENTS);
    } else {
      // This fallback runs before the mode is considered, so an Edit or Delete also reports a row
      // with neither record nor default. When a default exists, those modes drop the row silently
      // in the switch below.
      const auto it = m_defaults.find(std::string((LPCSTR)row.strName));
      if (it == m_defaults.end()) {
        CString strText;
        strText.Format(LoadMessageText(IDS_QVPP_NO_DEFAULT), (LPCSTR)row.strName, (LPCSTR)strSource,
                       (LPCSTR)m_strDefPath);
        strMissing += strText;
        ++m_counts.nSkipped;
        continue;
      }
      const _processparam& def = it->second;
      strData = QVFieldString<CString>(def.DATA);
      strType = QVFieldString<CString>(def.DATATYPE);
      strComments = QVFieldString<CString>(def.COMMENTS);
    }
    // Such a row makes no step and is not counted as skipped either.
    if (row.strName.IsEmpty() || strType.IsEmpty()) continue;
    Step step;
    // The whole record goes into the table, so bytes that no field below sets must be zero.
    memset(&step.rec, 0, sizeof(step.rec));
    QVCopyField(step.rec.PROCESSPARAMCODE, sizeof(step.rec.PROCESSPARAMCODE), pszNew);
    QVCopyField(step.rec.DATANAME, sizeof(step.rec.DATANAME), row.strName);
    QVCopyField(step.rec.DATA, sizeof(step.rec.DATA), strData);
    QVCopyField(step.rec.DATATYPE, sizeof(step.rec.DATATYPE), strType);
    QVCopyField(step.rec.COMMENTS, sizeof(step.rec.COMMENTS), strComments);
    // The bounds come from the definition row even when the value comes from an existing record,
    // so a copied or edited record takes on the file's current limits.
    step.rec.DATAMIN = row.nMin;
    step.rec.DATAMAX = row.nMax;
    switch (nMode) {
      case QVPP_MODE_ADD:
        if (nSource >= 0) continue;  // the new code's own record stays as it is
        step.bAppend = true;
        break;
      case QVPP_MODE_COPY:
        if (nTarget >= 0) step.nOverwrite = nTarget;
        else step.bAppend = true;
        break;
      case QVPP_MODE_EDIT:
        if (nSource < 0) continue;
        // The old record is rewritten in its own place, so an Edit needs no room. With the source
        // at 4 and a record of the new code at 9, 4 is overwritten and 9 removed, which avoids two
        // records with one key. If both are the same record, removing it would lose the value just
        // written.
        step.nOverwrite = nSource;
        if (nTarget >= 0 && nTarget != nSource) step.nRemove = nTarget;
        break;
      case QVPP_MODE_DELETE:
        if (nSource < 0) continue;
        step.nRemove = nSource;
        break;
      default: continue;
    }
    m_steps.push_back(step);
  }
  // One box for the whole reading, naming every row that has neither record nor default.
  if (!strMissing.IsEmpty()) AfxMessageBox(strMissing, MB_OK | MB_ICONINFORMATION);
  return TRUE;
}

int CQProcessParamCodes::PlannedAppends() const {
  int n = 0;
  for (const Step& s : m_steps)
    if (s.bAppend) ++n;
  return n;
}

// Does nothing when the wanted count fits: with capacity 12, a wish for 12 passes and one for 13
// calls GrowTable.
BOOL CQProcessParamCodes::MakeRoom(LPCSTR pszKey, int nCount, int nCapacity, int nWanted, int nIndexType) {
  if (nWanted <= nCapacity || nWanted <= nCount) return TRUE;
  CString strError;
  if (m_master.GrowTable(pszKey, nWanted, strError) != 0) {
    if (strError.IsEmpty()) strError.Format("%s: the table cannot be grown to %d records", pszKey, nWanted);
    ShowStoreError(strError);
    return FALSE;
  }
  // The index holds pointers to records, so it is rebuilt over the grown table before anything
  // looks a key up again.
  m_keys.Rebuild(nIndexType);
  return TRUE;
}

void CQProcessParamCodes::Execute() {
  CQShmTable<_processparam>& table = m_master.m_processparam;
  std::set<int> removed;
  // Overwrites come first, while the planned record numbers still hold; a removal shifts the
  // records behind it.
  for (const Step& s : m_steps) {
    if (s.nOverwrite >= 0) {
      table.SetAt(s.nOverwrite, s.rec);
      ++m_counts.nOverwritten;
    }
    if (s.nRemove >= 0) removed.insert(s.nRemove);
  }
  // Removals in one pass, so that the indexes planned stay those of the records meant.
  if (!removed.empty()) {
    // The test finds a record's number from its address, which requires RemoveIf to pass each
    // record while it still stands at its original place.
    const _processparam* pBase = table.GetData();
    m_counts.nRemoved = table.RemoveIf(
        [&](const _processparam& r) { return removed.count(static_cast<int>(&r - pBase)) > 0; });
  }
  // Appends come last, since they carry no record number. One counts only if Add returns more than
  // the former count.
  for (const Step& s : m_steps) {
    if (!s.bAppend) continue;
    const int nBefore = table.GetCount();
    if (table.Add(s.rec) > nBefore) ++m_counts.nAppended;
  }
  m_keys.Rebuild(QVM_PROCESSPARAM);
}

int CQProcessParamCodes::RekeyProcessParams(LPCSTR pszOld, LPCSTR pszNew, int nMode) {
  if (!Plan(pszOld, pszNew, nMode)) return 0;
  CQShmTable<_processparam>& table = m_master.m_processparam;
  // With 50 records and 3 planned appends, room for 53 is asked. Edit and Delete plan no appends
  // and pass without growth.
  if (!MakeRoom(table.m_szKey, table.GetCount(), table.GetCapacity(), table.GetCount() + PlannedAppends(),
                QVM_PROCESSPARAM))
    return 0;
  Execute();
  return 1;
}

BOOL CQProcessParamCodes::AddProcessParamCode(const _processparamname& rec, LPCSTR pszCurrent, int nMode) {
  const CString strNew = QVFieldString<CString>(rec.PROCESSPARAMCODE);
  // Any mode but Copy runs as an Add, for which pszCurrent has no effect. The caller must have
  // made sure that the new code is not held yet; this is not checked here.
  if (!Plan(pszCurrent, strNew, nMode == QVPP_MODE_COPY ? QVPP_MODE_COPY : QVPP_MODE_ADD)) return FALSE;
  CQShmTable<_processparamname>& names = m_master.m_processparamname;
  CQShmTable<_processparam>& params = m_master.m_processparam;
  // Both tables grow before either is written: a failure leaves the code wholly absent.
  if (!MakeRoom(names.m_szKey, names.GetCount(), names.GetCapacity(), names.GetCount() + 1, QVM_PROCESSPARAMNAME))
    return FALSE;
  if (!MakeRoom(params.m_szKey, params.GetCount(), params.GetCapacity(), params.GetCount() + PlannedAppends(),
                QVM_PROCESSPARAM))
    return FALSE;
  const int nBefore = names.GetCount();
  // The name record goes in first, so if it is refused no parameter record has been written.
  if (names.Add(rec) <= nBefore) return FALSE;
  m_keys.Rebuild(QVM_PROCESSPARAMNAME);
  Execute();
  return TRUE;
}

BOOL CQProcessParamCodes::EditProcessParamCode(LPCSTR pszCurrent, const _processparamname& rec) {
  const int nName = RecordIndex(QVM_PROCESSPARAMNAME, pszCurrent);
  if (nName < 0) return FALSE;
  const CString strNew = QVFieldString<CString>(rec.PROCESSPARAMCODE);
  // When only the name text changed, no pass runs and LastCounts still tells of the previous one.
  const BOOL bMoved = strNew != (pszCurrent != NULL ? pszCurrent : "");
  // The definition is read before the name record changes: a code is never renamed without
  // its records.
  if (bMoved && !Plan(pszCurrent, strNew, QVPP_MODE_EDIT)) return FALSE;
  // nName is still valid here because Plan changes no table.
  m_master.m_processparamname.SetAt(nName, rec);
  m_keys.Rebuild(QVM_PROCESSPARAMNAME);
  if (bMoved) Execute();
  return TRUE;
}

BOOL CQProcessParamCodes::DeleteProcessParamCode(LPCSTR pszCode) {
  const int nName = RecordIndex(QVM_PROCESSPARAMNAME, pszCode);
  if (nName < 0) return FALSE;
  // The plan must succeed before the name record goes, so an unreadable definition leaves both the
  // code and its records in place.
  if (!Plan(pszCode, pszCode, QVPP_MODE_DELETE)) return FALSE;
  m_master.m_processparamname.RemoveAt(nName);
  m_keys.Rebuild(QVM_PROCESSPARAMNAME);
  Execute();
  return TRUE;
}
