// CQBaseCalModel.cpp - the base calendar's entries, rows and table changes (see
// CQBaseCalModel.h).
#include "CQBaseCalModel.h"

#include <string.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "QVCalendarBaseRes.h"
#include "QVCalendarPositions.h"
#include "QVFieldText.h"

namespace {

// Cuts the text at the length QVFieldLength reports, so a code read from a record can match the
// same code held in a CString as a map or set key.
std::string Code(const char* pszField, size_t nWidth) {
  return std::string(pszField, QVFieldLength(pszField, nWidth));
}
std::string Code(const CString& s) { return std::string(static_cast<LPCSTR>(s), static_cast<size_t>(s.GetLength())); }

// The duplicate key of an addition: code, shift and both weekday texts.
std::string AddKey(const _basecalendar& r) {
  std::string k = Code(r.RESCODE, sizeof(r.RESCODE));
  for (const std::string& part : {Code(r.SHIFTCODE, sizeof(r.SHIFTCODE)), Code(r.STARTDAYOFWEEK, sizeof(r.STARTDAYOFWEEK)),
                                  Code(r.ENDDAYOFWEEK, sizeof(r.ENDDAYOFWEEK))}) {
    // The separator keeps neighbouring parts apart: "A" and "BC" would otherwise give the same key
    // as "AB" and "C".
    k += '\x01';
    k += part;
  }
  return k;
}

const char* const kDefaultNames[7] = {"日", "月", "火", "水", "木", "金", "土"};

}  // namespace

CQBaseCalModel::CQBaseCalModel() {
  for (int d = 0; d < 7; ++d) m_names[d] = kDefaultNames[d];
  m_strUndefined = "*未定義資源";
}

void CQBaseCalModel::LoadTexts() {
  for (int d = 0; d < 7; ++d) {
    CString s;
    // A string that fails to load leaves the name already held, at first the constructor's
    // default, so Positions still has seven names to match.
    if (s.LoadString(IDS_QV_BGRID_WEEKDAY_FIRST + d)) m_names[d] = s;
  }
  CString s;
  if (s.LoadString(IDS_QV_BGRID_UNDEFINED)) m_strUndefined = s;
}

int CQBaseCalModel::GetEntryCount() const { return m_pMaster != NULL ? m_pMaster->m_basecalendar.GetCount() : 0; }

// Drops the undefined-resource entry with the others and clears its flag, so
// SyncUndefinedEntry(FALSE) has to run afterwards to append it again where records need it. The
// rows go too, because their entry numbers point into the lists being rebuilt.
void CQBaseCalModel::FillEntries() {
  m_resources.clear();
  m_groups.clear();
  m_rows.clear();
  m_bAll = 1;
  m_bUndefined = 0;
  if (m_pMaster == NULL) return;
  const CQShmTable<_resource>& t = m_pMaster->m_resource;
  std::unordered_set<std::string> groups;
  for (int i = 0; i < t.GetCount(); ++i) {
    const _resource* r = t.GetAt(i);
    m_resources.emplace_back(new CQResObj(QVFieldString<CString>(r->RESCODE)));
    CString strGroup = QVFieldString<CString>(r->RESGROUPCODE);
    strGroup.TrimRight();
    if (strGroup.IsEmpty()) continue;
    if (groups.insert(Code(strGroup)).second) m_groups.emplace_back(new CQResObj(strGroup));
  }
}

// The end search begins at the start's position and may run into the second week. With the default
// names, Friday to Monday gives start 5; Monday is next met at position 8 (8 % 7 = 1), so nEnd is
// 9 and the bar covers four days. Equal weekdays give one day.
BOOL CQBaseCalModel::Positions(const _basecalendar& r, int& nStart, int& nEnd) const {
  nStart = nEnd = -1;
  const CString strStart = QVFieldString<CString>(r.STARTDAYOFWEEK);
  const CString strEnd = QVFieldString<CString>(r.ENDDAYOFWEEK);
  int i = -1;
  for (int p = 0; p < DAYS && i < 0; ++p)
    if (m_names[p % 7] == strStart) i = p;
  int j = -1;
  for (int p = i < 0 ? 0 : i; p < DAYS && j < 0; ++p)
    if (m_names[p % 7] == strEnd) j = p;
  if (i < 0 || j < 0) return FALSE;
  nStart = i;
  nEnd = j + 1;
  return TRUE;
}

// Rows hold table and entry indexes, so this must run again after a table change, a refill of the
// entries or a new selection.
void CQBaseCalModel::BuildRows() {
  m_rows.clear();
  if (m_pMaster == NULL) return;
  const CQShmTable<_basecalendar>& t = m_pMaster->m_basecalendar;
  // Records by code, in table order.
  std::unordered_map<std::string, std::vector<int>> byCode;
  byCode.reserve(static_cast<size_t>(t.GetCount()));
  for (int i = 0; i < t.GetCount(); ++i) byCode[Code(t.GetAt(i)->RESCODE, sizeof(t.GetAt(i)->RESCODE))].push_back(i);
  const auto& entries = m_bResourcePane ? m_resources : m_groups;
  // The undefined-resource entry is found by its place as the last resource. -1 matches no entry,
  // so the group pane has no rows for unknown codes.
  const int nUndefined = m_bResourcePane && m_bUndefined ? static_cast<int>(entries.size()) - 1 : -1;
  auto addRow = [&](int nRecord, int nEntry) {
    QVBaseRow row;
    row.nRecord = nRecord;
    row.nEntry = nEntry;
    Positions(*t.GetAt(nRecord), row.nStart, row.nEnd);
    m_rows.push_back(row);
  };
  for (int e = 0; e < static_cast<int>(entries.size()); ++e) {
    const CQResObj& entry = *entries[static_cast<size_t>(e)];
    if (!m_bAll && !entry.m_bSelected) continue;
    if (e == nUndefined) {
      // Records whose code is no entry's, in table order.
      std::unordered_set<std::string> known;
      for (const auto& r : m_resources)
        if (r->m_strCode != m_strUndefined) known.insert(Code(r->m_strCode));
      // Group codes count as known here too: a record written for a group is not undefined,
      // although the resource pane has no entry for it.
      for (const auto& g : m_groups) known.insert(Code(g->m_strCode));
      for (int i = 0; i < t.GetCount(); ++i)
        if (known.count(Code(t.GetAt(i)->RESCODE, sizeof(t.GetAt(i)->RESCODE))) == 0) addRow(i, e);
      continue;
    }
    auto it = byCode.find(Code(entry.m_strCode));
    if (it == byCode.end()) continue;
    for (int i : it->second) addRow(i, e);
  }
}

BOOL CQBaseCalModel::HasUndefinedEntries() const {
  if (m_pMaster == NULL) return FALSE;
  const CQShmTable<_resource>& res = m_pMaster->m_resource;
  if (res.GetCount() == 0) return FALSE;
  std::unordered_set<std::string> known;
  for (int i = 0; i < res.GetCount(); ++i) {
    known.insert(Code(res.GetAt(i)->RESCODE, sizeof(res.GetAt(i)->RESCODE)));
    known.insert(Code(res.GetAt(i)->RESGROUPCODE, sizeof(res.GetAt(i)->RESGROUPCODE)));
  }
  const CQShmTable<_basecalendar>& t = m_pMaster->m_basecalendar;
  for (int i = 0; i < t.GetCount(); ++i)
    if (known.count(Code(t.GetAt(i)->RESCODE, sizeof(t.GetAt(i)->RESCODE))) == 0) return TRUE;
  return FALSE;
}

// Appending puts the entry last, where BuildRows looks for it, and pop_back relies on the same
// place. The returned change lets the grid have the page add or remove the matching item.
int CQBaseCalModel::SyncUndefinedEntry(BOOL bPresent) {
  const BOOL bNeeded = HasUndefinedEntries();
  if (!bPresent) {
    if (bNeeded && !(m_bUndefined && !m_resources.empty())) {
      m_resources.emplace_back(new CQResObj(m_strUndefined));
      m_bUndefined = 1;
      return 1;
    }
    if (!bNeeded) m_bUndefined = 0;
    return 0;
  }
  if (!bNeeded && m_bUndefined && !m_resources.empty()) {
    m_resources.pop_back();
    m_bUndefined = 0;
    return -1;
  }
  return 0;
}

BOOL CQBaseCalModel::IsKnownResource(const CString& strCode) const {
  if (strCode == m_strUndefined) return FALSE;
  for (const auto& r : m_resources)
    if (r->m_strCode == strCode) return TRUE;
  return FALSE;
}

BOOL CQBaseCalModel::IsKnownGroup(const CString& strCode) const {
  for (const auto& g : m_groups)
    if (g->m_strCode == strCode) return TRUE;
  return FALSE;
}

// FALSE covers both exactly one selected entry and none, in which case strCode is left empty.
BOOL CQBaseCalModel::GetFirstSelectedCode(CString& strCode) const {
  int n = 0;
  strCode.Empty();
  for (const auto* pList : {&m_resources, &m_groups})
    for (const auto& e : *pList)
      if (e->m_bSelected) {
        if (n++ == 0) strCode = e->m_strCode;
      }
  return n > 1;
}

// With no entry selected m_bAll becomes 1, so the pane shows everything. An empty pane returns at
// once and leaves the earlier pane and selection in force.
void CQBaseCalModel::ApplyPaneSelection(BOOL bResourcePane, const std::vector<BOOL>& selected, BOOL bRootCaret) {
  auto& entries = bResourcePane ? m_resources : m_groups;
  if (entries.empty()) return;
  for (size_t k = 0; k < entries.size() && k < selected.size(); ++k) entries[k]->m_bSelected = selected[k] ? 1 : 0;
  BOOL bAny = FALSE;
  for (const auto& e : entries) bAny = bAny || e->m_bSelected;
  m_bAll = bAny ? 0 : 1;
  m_bResourcePane = bResourcePane ? 1 : 0;
  for (auto& e : bResourcePane ? m_groups : m_resources) e->m_bSelected = 0;
  // The root caret shows every entry but leaves the flags set above in place, and Targets still
  // reads them while m_bAll is 1.
  if (bRootCaret) m_bAll = 1;
}

// With m_bAll set and nothing flagged the list stays empty, which AddEntries answers with
// ADD_REFUSED. Without several selected entries the record's own code is the target, and bSingle
// tells AddEntries to write the record unchanged.
std::vector<CString> CQBaseCalModel::Targets(const _basecalendar& rec, BOOL& bSingle) const {
  std::vector<CString> targets;
  bSingle = FALSE;
  CString strFirst;
  const BOOL bMany = GetFirstSelectedCode(strFirst);
  auto selectedOfPane = [&] {
    for (const auto& e : m_bResourcePane ? m_resources : m_groups)
      if (e->m_bSelected && !(m_bResourcePane && m_bUndefined && e->m_strCode == m_strUndefined))
        targets.push_back(e->m_strCode);
  };
  if (m_bAll) {
    selectedOfPane();
  } else if (QVFieldEquals(rec.RESCODE, m_strUndefined)) {
    // The undefined-resource entry takes no record.
  } else if (!bMany) {
    bSingle = TRUE;
    targets.push_back(QVFieldString<CString>(rec.RESCODE));
  } else {
    selectedOfPane();
  }
  return targets;
}

int CQBaseCalModel::AddEntries(const _basecalendar& rec, CString& strError) {
  strError.Empty();
  if (m_pMaster == NULL || !QVMasterWritable(m_pMaster)) return ADD_REFUSED;
  CQShmTable<_basecalendar>& t = m_pMaster->m_basecalendar;
  BOOL bSingle = FALSE;
  const std::vector<CString> targets = Targets(rec, bSingle);
  if (targets.empty()) return ADD_REFUSED;
  // Asks for one slot more than the additions fill: with 10 records, three targets want 14 and a
  // single one wants 12. A failed growth returns before anything is added.
  const int nWanted = t.GetCount() + (bSingle ? 2 : static_cast<int>(targets.size()) + 1);
  if (t.GetCapacity() < nWanted && (m_pMaster->GrowTable(t.m_szKey, nWanted, strError) != 0 || t.GetCapacity() < nWanted)) {
    if (strError.IsEmpty()) strError.Format("BASECALENDAR: %d", nWanted);
    return ADD_FAILED;
  }
  std::vector<_basecalendar> adds;
  if (bSingle) {
    adds.push_back(rec);
  } else {
    std::unordered_set<std::string> keys;
    for (int i = 0; i < t.GetCount(); ++i) keys.insert(AddKey(*t.GetAt(i)));
    // Every copy is tested before the first Add below, so one clash refuses the whole set instead
    // of leaving it half written.
    for (const CString& strCode : targets) {
      _basecalendar copy = rec;
      QVFieldPut(copy.RESCODE, strCode);
      if (keys.count(AddKey(copy)) != 0) return ADD_REFUSED;
      adds.push_back(copy);
    }
  }
  for (const _basecalendar& r : adds) t.Add(r);
  if (m_pKeys != NULL) m_pKeys->Rebuild(QVM_BASECALENDAR);
  return ADD_DONE;
}

// The rows keep their old record indexes after a removal, so the caller has to run BuildRows
// before using them again.
BOOL CQBaseCalModel::RemoveRecord(int nIndex) {
  if (m_pMaster == NULL || !QVMasterWritable(m_pMaster)) return FALSE;
  CQShmTable<_basecalendar>& t = m_pMaster->m_basecalendar;
  if (nIndex < 0 || nIndex >= t.GetCount()) return FALSE;
  if (t.GetCount() == 1) {
    t.RemoveAll();
  } else {
    t.RemoveAt(nIndex);
  }
  if (m_pKeys != NULL) m_pKeys->Rebuild(QVM_BASECALENDAR);
  return TRUE;
}

BOOL CQBaseCalModel::CheckInvariants() const {
  const int nRecords = GetEntryCount();
  const auto& entries = m_bResourcePane ? m_resources : m_groups;
  int nLastEntry = -1, nLastRecord = -1;
  for (const QVBaseRow& r : m_rows) {
    if (!QV_CHECK(r.nRecord >= 0 && r.nRecord < nRecords)) return FALSE;                             // M1
    if (!QV_CHECK(r.nEntry >= 0 && r.nEntry < static_cast<int>(entries.size()))) return FALSE;         // M1
    // The pairs of entry and record must rise strictly: (0,4), (1,2) passes while (1,2), (1,2)
    // fails, which rules out repeated rows as well.
    if (!QV_CHECK(r.nEntry > nLastEntry || (r.nEntry == nLastEntry && r.nRecord > nLastRecord))) return FALSE;  // M1
    nLastEntry = r.nEntry;
    nLastRecord = r.nRecord;
    // One position set without the other also enters this check, and fails it. A bar starting at 6
    // may end at 13 at most.
    if (r.nStart >= 0 || r.nEnd >= 0)
      if (!QV_CHECK(r.nStart >= 0 && r.nStart < 7 && r.nEnd > r.nStart && r.nEnd <= r.nStart + 7)) return FALSE;  // M3
  }
  const BOOL bLastUndefined = !m_resources.empty() && m_resources.back()->m_strCode == m_strUndefined;
  if (!QV_CHECK((m_bUndefined != 0) == (bLastUndefined != 0))) return FALSE;  // M2
  return TRUE;
}
