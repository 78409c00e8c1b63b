// CQDetailCalModel.cpp - the detailed calendar's month and its table changes (see
// CQDetailCalModel.h).
#include "CQDetailCalModel.h"

#include <stdint.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <unordered_set>

#include "AfxDateText.h"
#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "QVCalendarPositions.h"
#include "QVCalendarRes.h"
#include "QVFieldText.h"

namespace {

// Codes are held as QVFieldString gives them, so two codes match only when those strings are
// identical; case and blanks count.
typedef std::unordered_set<std::string> DetailCodeSet;

// yyyymmdd of the local date of a time; 0 for a time without one.
int DetailDayKey(__time64_t t) {
  // Keys built this way sort in date order, so days can be compared as plain integers: 5 March
  // 2024 gives 2024 * 10000 + 3 * 100 + 5 = 20240305. A failed conversion gives 0, which is below
  // the key of any real day.
  struct tm tmLocal = {};
  if (_localtime64_s(&tmLocal, &t) != 0) return 0;
  return (tmLocal.tm_year + 1900) * 10000 + (tmLocal.tm_mon + 1) * 100 + tmLocal.tm_mday;
}

// A time that cannot be converted counts as not midnight, so callers step back a day only from an
// end date that has a valid key.
BOOL IsDetailMidnight(__time64_t t) {
  struct tm tmLocal = {};
  return _localtime64_s(&tmLocal, &t) == 0 && tmLocal.tm_hour == 0 && tmLocal.tm_min == 0 && tmLocal.tm_sec == 0;
}

// The day before a yyyymmdd key.
int PreviousDetailDayKey(int nKey) {
  // Splits the key again: 20240301 gives y = 2024, m = 3, d = 1.
  const int y = nKey / 10000, m = nKey / 100 % 100, d = nKey % 100;
  // Going back 24 hours from noon rather than from midnight keeps the result inside the previous
  // date even when a clock change makes that day 23 or 25 hours long. 20240301 becomes noon of 29
  // February and so 20240229.
  const __time64_t t = AfxLocalTime64(y, m, d, 12, 0, 0) - 86400;
  return DetailDayKey(t);
}

}  // namespace

// The undefined entry is recognised everywhere by comparing codes with this text, so it needs a
// value before any entries are filled or compared; the literal stands in when the string resource
// cannot be loaded.
CQDetailCalModel::CQDetailCalModel() {
  if (!m_strUndefined.LoadString(IDS_QV_DETAIL_UNDEFINED_RES)) m_strUndefined = "*未定義資源";
}

void CQDetailCalModel::FillEntries(const CString& strInitialResource) {
  m_resources.clear();
  m_groups.clear();
  // The rebuilt list holds no undefined entry yet, so the flag has to drop with it.
  // UpdateUndefinedEntry appends the entry later, behind the real resources.
  m_bUndefined = 0;
  m_bAll = strInitialResource.IsEmpty() ? 0 : 1;
  if (m_pMaster == NULL) return;
  const CQShmTable<_resource>& t = m_pMaster->m_resource;
  DetailCodeSet groups;
  for (int i = 0; i < t.GetCount(); ++i) {
    const _resource* r = t.GetAt(i);
    m_resources.emplace_back(new CQResObj(QVFieldString<CString>(r->RESCODE)));
    const std::string strGroup = QVFieldString(r->RESGROUPCODE);
    // A group code that is empty or made of blanks means the resource belongs to no group and gets
    // no group entry.
    if (strGroup.find_first_not_of(' ') == std::string::npos) continue;
    // The insert succeeds only for a code not seen before, so resources sharing a group produce
    // one entry, placed where the group first appears.
    if (groups.insert(strGroup).second) m_groups.emplace_back(new CQResObj(CString(strGroup.c_str())));
  }
}

__time64_t CQDetailCalModel::MonthStartOf(__time64_t t) {
  struct tm tmLocal = {};
  // Returns -1 for a time without a local date; callers have to tell that apart from a month
  // start.
  if (_localtime64_s(&tmLocal, &t) != 0) return -1;
  return AfxLocalTime64(tmLocal.tm_year + 1900, tmLocal.tm_mon + 1, 1);
}

// Rebuilds the cells from scratch, which also drops the record pointers they held. AttachEntries
// has to run afterwards before the days show records again. If the month start has no local date,
// all 42 cells stay without a day.
void CQDetailCalModel::LayoutMonth(__time64_t tMonthStart) {
  m_tMonthStart = tMonthStart;
  for (int i = 0; i < CELLS; ++i) {
    m_cells[i] = QVDetailDay();
    // Blank cells get their weekday too, since it depends on the column alone; CheckInvariants
    // expects it for all cells.
    m_cells[i].nWeekday = i % COLS + 1;
  }
  struct tm first = {};
  if (_localtime64_s(&first, &tMonthStart) != 0) return;
  const int nYear = first.tm_year + 1900, nMonth = first.tm_mon + 1;
  int nRow = 0;
  for (int d = 1; d <= 31 && nRow < ROWS; ++d) {
    const __time64_t t = AfxLocalTime64(nYear, nMonth, d);
    struct tm day = {};
    // Reading the date back finds the end of the month without a table of month lengths: a day
    // number that does not come back as the same month and day, such as 31 in April, ends the
    // loop.
    if (_localtime64_s(&day, &t) != 0 || day.tm_mon + 1 != nMonth || day.tm_mday != d) break;
    QVDetailDay& cell = m_cells[nRow * COLS + day.tm_wday];
    cell.bHasDay = TRUE;
    cell.nWeekday = day.tm_wday + 1;
    cell.tDate = t;
    // Weekday 6 is Saturday, the last column. In a month whose day 1 is a Saturday, day 1 lands in
    // cell 6 and day 2 in cell 7; day 31 then falls in the sixth row, so six rows are enough for
    // any month.
    if (day.tm_wday == 6) ++nRow;
  }
}

// Goes by the RESOURCE table and not by the pane entries, so the answer does not depend on whether
// the undefined entry is already in the list.
BOOL CQDetailCalModel::HasUndefinedRecords() const {
  if (m_pMaster == NULL) return FALSE;
  DetailCodeSet known;
  const CQShmTable<_resource>& res = m_pMaster->m_resource;
  for (int i = 0; i < res.GetCount(); ++i) {
    known.insert(QVFieldString(res.GetAt(i)->RESCODE));
    known.insert(QVFieldString(res.GetAt(i)->RESGROUPCODE));
  }
  const CQShmTable<_optioncalendar>& t = m_pMaster->m_optioncalendar;
  for (int i = 0; i < t.GetCount(); ++i)
    if (known.count(QVFieldString(t.GetAt(i)->RESCODE)) == 0) return TRUE;
  return FALSE;
}

// Sets m_bUndefined on each path, and the return value tells the caller what to do to its own
// pane. The entry is added and removed at the back of m_resources because AttachRange and
// CheckInvariants look for it there.
int CQDetailCalModel::UpdateUndefinedEntry(BOOL bPresent) {
  const BOOL u = HasUndefinedRecords();
  if (bPresent && u) {
    m_bUndefined = 1;
    return 0;
  }
  if (bPresent) {
    // The text is checked before removal so that a real resource at the end of the list is not
    // dropped.
    if (!m_resources.empty() && m_resources.back()->m_strCode == m_strUndefined) m_resources.pop_back();
    m_bUndefined = 0;
    return -1;
  }
  if (u) {
    m_resources.emplace_back(new CQResObj(m_strUndefined));
    m_bUndefined = 1;
    return 1;
  }
  m_bUndefined = 0;
  return 0;
}

// Applies the same end-date rule as AttachRange, which lets CheckInvariants test the attached
// cells against it. A record without a shift code from 5 March 08:00 to 7 March 00:00 covers the
// 5th and 6th; with a shift code it covers the 7th as well.
BOOL CQDetailCalModel::CoversDay(const _optioncalendar& r, int nDayKey) const {
  const int nFirst = DetailDayKey(r.STARTDATETIME);
  int nLast = DetailDayKey(r.ENDDATETIME);
  if (r.SHIFTCODE[0] == '\0' && IsDetailMidnight(r.ENDDATETIME)) nLast = PreviousDetailDayKey(nLast);
  return nFirst != 0 && nDayKey >= nFirst && nDayKey <= nLast;
}

void CQDetailCalModel::AttachEntries() {
  for (QVDetailDay& cell : m_cells) cell.entries.clear();
  if (m_pMaster == NULL) return;
  AttachRange(0, m_pMaster->m_optioncalendar.GetCount());
}

void CQDetailCalModel::AttachAdded(int nFirstNew, const void* pOldBase) {
  if (m_pMaster == NULL) return;
  CQShmTable<_optioncalendar>& t = m_pMaster->m_optioncalendar;
  const int nCount = t.GetCount();
  // With an index outside the table the old entries cannot be matched to records, so everything is
  // attached again.
  if (nFirstNew < 0 || nFirstNew > nCount) {
    AttachEntries();
    return;
  }
  // The records before nFirstNew kept their indexes; when the table moved, each entry moves
  // by the same distance.
  const uintptr_t uOld = reinterpret_cast<uintptr_t>(pOldBase);
  // The old addresses are used as numbers and never read, because the old block may no longer be
  // there. An entry 3 records past the old base becomes pNew + 3.
  _optioncalendar* pNew = nCount > 0 ? t.GetAt(0) : NULL;
  if (pNew != NULL && uOld != 0 && uOld != reinterpret_cast<uintptr_t>(pNew)) {
    for (QVDetailDay& cell : m_cells)
      for (_optioncalendar*& p : cell.entries) p = pNew + (reinterpret_cast<uintptr_t>(p) - uOld) / sizeof(_optioncalendar);
  }
  AttachRange(nFirstNew, nCount);
}

// Appends to the cells without clearing them or looking for duplicates, so the caller must pass
// records that are not attached yet. AttachEntries clears first, and AttachAdded passes just the
// new index range.
void CQDetailCalModel::AttachRange(int nFrom, int nTo) {
  DetailCodeSet groupCodes, resourceCodes, selected;
  for (const auto& g : m_groups) {
    groupCodes.insert(std::string(g->m_strCode));
    if (g->m_bSelected) selected.insert(std::string(g->m_strCode));
  }
  for (const auto& r : m_resources) {
    // The undefined entry's text is no resource code, so it is kept out of the set that decides
    // which records are undefined.
    if (r->m_strCode != m_strUndefined) resourceCodes.insert(std::string(r->m_strCode));
    if (r->m_bSelected) selected.insert(std::string(r->m_strCode));
  }
  const BOOL bUndefinedChosen =
      !m_resources.empty() && m_resources.back()->m_strCode == m_strUndefined && m_resources.back()->m_bSelected;
  // Day keys of the shown month's cells, for the days a record covers.
  int nFirstCell = -1, nDays = 0;
  for (int i = 0; i < CELLS; ++i)
    if (m_cells[i].bHasDay) {
      if (nFirstCell < 0) nFirstCell = i;
      ++nDays;
    }
  // A month that was not laid out has no cells to fill.
  if (nFirstCell < 0) return;
  const int nMonthKey = DetailDayKey(m_tMonthStart) / 100;
  struct tm first = {};
  _localtime64_s(&first, &m_tMonthStart);
  // In December the next month is January of the following year: tm_year counts from 1900, so
  // adding 1901 gives the next year.
  const __time64_t tNext = first.tm_mon == 11 ? AfxLocalTime64(first.tm_year + 1901, 1, 1)
                                              : AfxLocalTime64(first.tm_year + 1900, first.tm_mon + 2, 1);
  CQShmTable<_optioncalendar>& t = m_pMaster->m_optioncalendar;
  for (int i = nFrom; i < nTo && i < t.GetCount(); ++i) {
    _optioncalendar* r = t.GetAt(i);
    const std::string c = QVFieldString(r->RESCODE);
    BOOL bCounts = FALSE;
    if (m_bAll) {
      // With "all" set, the resource pane takes each record whose code is not a group code,
      // including codes RESOURCE does not know; the group pane takes just the records with group
      // codes.
      bCounts = m_bResourcePane ? groupCodes.count(c) == 0 : groupCodes.count(c) != 0;
    } else {
      // Without "all", a record counts when its code is selected, or when the undefined entry is
      // selected and the code is neither a resource nor a group.
      bCounts = selected.count(c) != 0 ||
                (bUndefinedChosen && resourceCodes.count(c) == 0 && groupCodes.count(c) == 0);
    }
    if (!bCounts) continue;
    const __time64_t s = r->STARTDATETIME, e = r->ENDDATETIME;
    // A coarse filter on the time span: starts in the month, ends in it, or spans it. Both limits
    // are inclusive, so a record starting exactly at tNext passes here and is dropped by the day
    // keys below.
    if (!((m_tMonthStart <= s && s <= tNext) || (m_tMonthStart <= e && e <= tNext) || (s <= m_tMonthStart && e >= tNext)))
      continue;
    const int nFirst = DetailDayKey(s);
    int nLast = DetailDayKey(e);
    if (r->SHIFTCODE[0] == '\0' && IsDetailMidnight(e)) nLast = PreviousDetailDayKey(nLast);
    for (int d = 1; d <= nDays; ++d) {
      const int nKey = nMonthKey * 100 + d;
      // The days sit in consecutive cells, so day d is d - 1 cells after day 1. With day 1 in cell
      // 5, day 10 is cell 14.
      if (nKey >= nFirst && nKey <= nLast) m_cells[nFirstCell + d - 1].entries.push_back(r);
    }
  }
}

void CQDetailCalModel::ApplyPaneSelection(BOOL bResourcePane, const std::vector<BOOL>& selected, BOOL bRootSelected) {
  // Without resource entries the previous choice stays as it is, for the group pane too.
  if (m_resources.empty()) return;
  auto& entries = bResourcePane ? m_resources : m_groups;
  BOOL bAny = FALSE;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Flags are matched by position; entries beyond the end of the given vector count as not
    // selected.
    entries[i]->m_bSelected = i < selected.size() && selected[i] ? 1 : 0;
    bAny = bAny || entries[i]->m_bSelected;
  }
  // Choosing nothing means "all", just as choosing the root does further down. The other pane's
  // flags are cleared so that its old choice does not mix into AttachRange.
  m_bAll = bAny ? 0 : 1;
  m_bResourcePane = bResourcePane ? 1 : 0;
  for (auto& e : bResourcePane ? m_groups : m_resources) e->m_bSelected = 0;
  if (bRootSelected) m_bAll = 1;
}

void CQDetailCalModel::SelectResource(const CString& strCode) {
  for (auto& r : m_resources) r->m_bSelected = r->m_strCode == strCode ? 1 : 0;
  // With "all" off, AttachRange goes by the selected flags instead of taking the whole pane.
  m_bAll = 0;
}

void CQDetailCalModel::SelectRange(int nAnchor, int nCurrent) {
  // If either cell has no day, the previous selection is kept.
  if (!IsDayCell(nAnchor) || !IsDayCell(nCurrent)) return;
  const __time64_t a = m_cells[nAnchor].tDate, b = m_cells[nCurrent].tDate;
  for (int i = 0; i < CELLS; ++i) {
    QVDetailDay& cell = m_cells[i];
    // Works forwards in time only: from the 10th to the 13th selects four days, while from the
    // 10th back to the 7th no date fits both limits and just the anchor stays selected.
    cell.bSelected = i == nAnchor || (cell.bHasDay && cell.tDate >= a && cell.tDate <= b);
  }
}

void CQDetailCalModel::SelectDay(__time64_t tDay) {
  // The dates are compared exactly, so tDay must be the 00:00:00 local time that LayoutMonth
  // stored.
  for (QVDetailDay& cell : m_cells) cell.bSelected = cell.bHasDay && cell.tDate == tDay;
}

int CQDetailCalModel::FirstSelectedCell() const {
  for (int i = 0; i < CELLS; ++i)
    if (m_cells[i].bHasDay && m_cells[i].bSelected) return i;
  return -1;
}

BOOL CQDetailCalModel::GetFirstSelectedCode(CString& strCode) const {
  strCode.Empty();
  int n = 0;
  for (const auto* pEntries : {&m_resources, &m_groups})
    for (const auto& e : *pEntries)
      if (e->m_bSelected && n++ == 0) strCode = e->m_strCode;
  return n > 1;
}

void CQDetailCalModel::GetFirstResourceCode(CString& strCode) const {
  strCode = m_resources.empty() ? CString() : m_resources.front()->m_strCode;
}

// Appends to the table but leaves the cells alone. As growing can move the records, the caller has
// to follow with AttachAdded or AttachEntries before the cells' pointers are used again.
BOOL CQDetailCalModel::AddForSelection(const _optioncalendar& rec, CString& strError) {
  if (m_pMaster == NULL) return FALSE;
  CQShmTable<_optioncalendar>& t = m_pMaster->m_optioncalendar;
  std::vector<CString> targets;
  CString strFirst;
  const BOOL bMany = GetFirstSelectedCode(strFirst);
  if (m_bAll) {
    for (const auto& e : m_bResourcePane ? m_resources : m_groups)
      if (!(m_bResourcePane && m_bUndefined && e->m_strCode == m_strUndefined)) targets.push_back(e->m_strCode);
  } else if (bMany) {
    for (const auto& e : m_bResourcePane ? m_resources : m_groups)
      if (e->m_bSelected && !(m_bResourcePane && e->m_strCode == m_strUndefined)) targets.push_back(e->m_strCode);
  }
  if (!m_bAll && !bMany) {
    if (QVFieldEquals(rec.RESCODE, m_strUndefined)) return TRUE;  // the undefined entry takes no record
    // Room is asked for one more record than is added. The capacity is tested again after growing,
    // so a growth that falls short also adds nothing.
    const int nWanted = t.GetCount() + 2;
    if (t.GetCapacity() < nWanted && (m_pMaster->GrowTable(t.m_szKey, nWanted, strError) != 0 || t.GetCapacity() < nWanted))
      return FALSE;
    // A single choice stores the record with the code it came with and without a duplicate check.
    t.Add(rec);
    return TRUE;
  }
  if (targets.empty()) return TRUE;
  // Space for all targets is secured before the first Add, so a failed growth does not leave part
  // of the copies behind.
  const int nWanted = t.GetCount() + static_cast<int>(targets.size()) + 1;
  if (t.GetCapacity() < nWanted && (m_pMaster->GrowTable(t.m_szKey, nWanted, strError) != 0 || t.GetCapacity() < nWanted))
    return FALSE;
  // The keys present: code, start and end.
  std::unordered_set<std::string> keys;
  auto keyOf = [](const _optioncalendar& r) {
    std::string k = QVFieldString(r.RESCODE);
    // The raw bytes of both times are appended with explicit lengths, so zero bytes inside them do
    // not cut the key short.
    k.append(reinterpret_cast<const char*>(&r.STARTDATETIME), sizeof(r.STARTDATETIME));
    k.append(reinterpret_cast<const char*>(&r.ENDDATETIME), sizeof(r.ENDDATETIME));
    return k;
  };
  for (int i = 0; i < t.GetCount(); ++i) keys.insert(keyOf(*t.GetAt(i)));
  for (const CString& strCode : targets) {
    _optioncalendar copy = rec;
    // Clears the whole field first, so nothing of a longer code in rec is left behind a shorter
    // one.
    memset(copy.RESCODE, 0, sizeof(copy.RESCODE));
    QVFieldPut(copy.RESCODE, strCode);
    // Adding each new key to the set also keeps two targets with the same code from producing two
    // copies.
    if (keys.insert(keyOf(copy)).second) t.Add(copy);
  }
  return TRUE;
}

int CQDetailCalModel::IndexOf(const _optioncalendar* p) const {
  if (m_pMaster == NULL || p == NULL) return -1;
  const CQShmTable<_optioncalendar>& t = m_pMaster->m_optioncalendar;
  if (t.GetCount() == 0) return -1;
  const _optioncalendar* pBase = t.GetAt(0);
  if (p < pBase || p >= pBase + t.GetCount()) return -1;
  return static_cast<int>(p - pBase);
}

int CQDetailCalModel::RemoveRecords(const std::vector<const _optioncalendar*>& records) {
  if (m_pMaster == NULL || !QVMasterWritable(m_pMaster)) return 0;  // M5
  CQShmTable<_optioncalendar>& t = m_pMaster->m_optioncalendar;
  // All addresses are turned into indexes before the first removal, because removing records
  // shifts the ones behind them.
  std::vector<int> indexes;
  for (const _optioncalendar* p : records) {
    const int n = IndexOf(p);
    if (n >= 0) indexes.push_back(n);
  }
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  // Working from the highest index down keeps the remaining indexes valid: for 2 and 5, removing 5
  // first leaves 2 where it was.
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
    if (*it == 0 && t.GetCount() <= 1) {
      t.RemoveAll();
    } else {
      t.RemoveAt(*it);
    }
  }
  // The key index and the cells both refer to records by place, so both are renewed after the
  // removals.
  if (m_pKeys != NULL) m_pKeys->Rebuild(QVM_OPTIONCALENDAR);
  AttachEntries();
  return static_cast<int>(indexes.size());
}

BOOL CQDetailCalModel::CheckInvariants() const {
  // M1
  struct tm first = {};
  QV_CHECK(_localtime64_s(&first, &m_tMonthStart) == 0);
  int nExpectDay = 1, nRow = 0;
  for (int i = 0; i < CELLS; ++i) {
    const QVDetailDay& cell = m_cells[i];
    QV_CHECK(cell.nWeekday == i % COLS + 1);
    if (!cell.bHasDay) {
      QV_CHECK(cell.entries.empty() && !cell.bSelected);
      continue;
    }
    struct tm day = {};
    QV_CHECK(_localtime64_s(&day, &cell.tDate) == 0);
    QV_CHECK(day.tm_mon == first.tm_mon && day.tm_mday == nExpectDay && day.tm_wday == i % COLS);
    // Together with the weekday test this proves that each day sits in the right week row, not
    // just in the right column.
    QV_CHECK(i / COLS == nRow);
    if (day.tm_wday == 6) ++nRow;
    ++nExpectDay;
  }
  // M2
  for (const QVDetailDay& cell : m_cells)
    for (size_t k = 0; k < cell.entries.size(); ++k) {
      QV_CHECK(IndexOf(cell.entries[k]) >= 0);
      QV_CHECK(std::count(cell.entries.begin(), cell.entries.end(), cell.entries[k]) == 1);
      QV_CHECK(CoversDay(*cell.entries[k], DetailDayKey(cell.tDate)));
    }
  // M3
  QV_CHECK((m_bUndefined != 0) == (!m_resources.empty() && m_resources.back()->m_strCode == m_strUndefined));
  return TRUE;
}
