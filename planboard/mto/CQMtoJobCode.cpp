// CQMtoJobCode.cpp - job-code arithmetic of the made-to-order edits and the table helpers
// they share.
#include "CQMtoEdit.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "QVFieldText.h"
#include "Velk7.h"

namespace {

// Builds, reads and shifts job codes, which join lot, lot number, process, order and job number
// with a separator. SplitJobCode and MakeJobCode are the two directions; ShiftJobCodeOrder
// combines them for one code and ShiftCodes runs it over a table. Job records go through Renumber
// instead, which builds the code from the record's own fields. CodesFit and Grow are meant to be
// asked before an edit changes records, and AfterChange closes the edit. The limit here is the
// longest code that still leaves room for the ending zero.
const int kMtoCodeLimit = static_cast<int>(sizeof(_job::JOBCODE)) - 1;

// Position of the last occurrence of the separator before nEnd, -1 when none.
int MtoFindSepBefore(const CString& str, const CString& sep, int nEnd) {
  const int nSep = sep.GetLength();
  // Starts where a separator would end exactly at nEnd, so two hits can't overlap. In "a:b" with
  // nEnd 3 it tries 2, then finds the one at 1.
  for (int i = nEnd - nSep; i >= 0; --i)
    if (strncmp(static_cast<LPCSTR>(str) + i, sep, nSep) == 0) return i;
  return -1;
}

// A whole decimal number of at most 9 digits.
bool MtoParseNumber(LPCSTR psz, int nLen, int& nValue) {
  // Nine digits give at most 999999999, which fits an int, so the sum below can't overflow. An
  // empty part is refused too.
  if (nLen <= 0 || nLen > 9) return false;
  nValue = 0;
  for (int i = 0; i < nLen; ++i) {
    if (psz[i] < '0' || psz[i] > '9') return false;
    nValue = nValue * 10 + (psz[i] - '0');
  }
  return true;
}

}  // namespace

// Lot L1, number 1, process CUT, order 2 and job 1 give "L1:001:CUT:2:0001". The paddings are
// minimum widths: lot number 1000 is written with all four digits, and the order has no padding,
// so codes don't sort by order as text.
CString CQMtoEdit::MakeJobCode(LPCSTR pszLot, int nLotNumber, LPCSTR pszProcess, int nOrder, int nJobNumber,
                               LPCSTR pszSeparator) {
  CString str;
  str.Format("%s%s%03d%s%s%s%d%s%04d", pszLot, pszSeparator, nLotNumber, pszSeparator, pszProcess, pszSeparator,
             nOrder, pszSeparator, nJobNumber);
  return str;
}

// Looks for the four separators from the right, so the lot code may contain the separator itself,
// but the process code may not. "A:B:001:CUT:2:0001" has its cuts at 13, 11, 7 and 3, which leaves
// "A:B" as the lot.
BOOL CQMtoEdit::SplitJobCode(LPCSTR pszCode, LPCSTR pszSeparator, QVMtoJobCode& parts) {
  const CString str(pszCode ? pszCode : "");
  const CString sep(pszSeparator && *pszSeparator ? pszSeparator : ":");
  const int nSep = sep.GetLength();
  int pos[4];
  int nEnd = str.GetLength();
  for (int k = 3; k >= 0; --k) {
    pos[k] = MtoFindSepBefore(str, sep, nEnd);
    if (pos[k] < 0) return FALSE;
    nEnd = pos[k];
  }
  LPCSTR p = str;
  int nLotNumber = 0, nOrder = 0, nJob = 0;
  // Two separators side by side leave a length of 0, which fails for the three numbers; an empty
  // process is accepted.
  if (!MtoParseNumber(p + pos[0] + nSep, pos[1] - pos[0] - nSep, nLotNumber) ||
      !MtoParseNumber(p + pos[2] + nSep, pos[3] - pos[2] - nSep, nOrder) ||
      !MtoParseNumber(p + pos[3] + nSep, str.GetLength() - pos[3] - nSep, nJob))
    return FALSE;
  // Filled only once all the numbers have been read, so a return of FALSE leaves parts untouched.
  parts.strLot = str.Left(pos[0]);
  parts.nLotNumber = nLotNumber;
  parts.strProcess = str.Mid(pos[1] + nSep, pos[2] - pos[1] - nSep);
  parts.nOrder = nOrder;
  parts.nJobNumber = nJob;
  return TRUE;
}

// Returns TRUE only when strCode was rewritten. A code that can't be read, lies outside the shift
// or would grow too long stays as it is.
BOOL CQMtoEdit::ShiftJobCodeOrder(CString& strCode, int nPivot, LPCSTR pszSeparator, int nStep) {
  QVMtoJobCode parts;
  if (!SplitJobCode(strCode, pszSeparator, parts)) return FALSE;
  // Inserting (+1) moves the pivot job as well, to free its number; closing a gap (-1) moves only
  // the jobs above it. With pivot 2, +1 turns 2 and 3 into 3 and 4, while -1 turns 3 into 2. No
  // other step moves anything.
  const bool bShift = (nStep == -1 && parts.nOrder > nPivot) || (nStep == 1 && parts.nOrder >= nPivot);
  if (!bShift) return FALSE;
  const CString strNew = MakeJobCode(parts.strLot, parts.nLotNumber, parts.strProcess, parts.nOrder + nStep,
                                     parts.nJobNumber, pszSeparator && *pszSeparator ? pszSeparator : ":");
  if (strNew.GetLength() > kMtoCodeLimit) return FALSE;
  strCode = strNew;
  return TRUE;
}

// Compares instead of subtracting, since a difference of two ints could overflow and turn the sort
// order round.
int CQMtoEdit::CompareOrderAscending(const void* p1, const void* p2) {
  const int a = static_cast<const _job*>(p1)->PROCESSORDER, b = static_cast<const _job*>(p2)->PROCESSORDER;
  return a < b ? -1 : (a > b ? 1 : 0);
}

int CQMtoEdit::CompareOrderDescending(const void* p1, const void* p2) { return CompareOrderAscending(p2, p1); }

// Collects codes in table order and stops at nMax; without a lot the list comes back empty.
void CQMtoEdit::JobsOfOrder(const CQVelkd& plan, LPCSTR pszLot, int nMax, CStringArray& codes) {
  codes.RemoveAll();
  for (int i = 0, n = plan.m_job.GetCount(); i < n && codes.GetSize() < nMax; ++i) {
    const _job* p = plan.m_job.GetAt(i);
    if (pszLot && QVFieldEquals(p->LOTCODE, pszLot))
      codes.Add(CString(p->JOBCODE, static_cast<int>(QVFieldLength(p->JOBCODE))));
  }
}

// ---- shared helpers ---------------------------------------------------------------------

CQMtoEdit::CQMtoEdit(CQVelkm& master, CQVelkd& plan, CQMapKeyM& masterKeys, CQMapKeyD& planKeys,
                     LPCSTR pszSeparator)
    : m_master(master), m_plan(plan), m_masterKeys(masterKeys), m_planKeys(planKeys),
      m_strSep(pszSeparator && *pszSeparator ? pszSeparator : ":") {}

CQMtoEdit::~CQMtoEdit() {}

// Drops empty codes and repeats, and keeps the rest in the order they were added.
void CQMtoEdit::Codes::Add(LPCSTR psz) {
  if (!psz || !*psz) return;
  for (const std::string& s : list)
    if (s == psz) return;
  list.push_back(psz);
}

// Lays the codes out in slots as wide as the JOBCODE field, padded with zeros. Each code must be
// shorter than a slot, because its length is not checked here.
std::string CQMtoEdit::Codes::Packed() const {
  const size_t nWidth = sizeof(_job::JOBCODE);
  std::string out(list.size() * nWidth, '\0');
  for (size_t i = 0; i < list.size(); ++i) memcpy(&out[i * nWidth], list[i].c_str(), list[i].size());
  return out;
}

// The length is bounded by the field's width, so a field filled to its last byte is not read past
// its end.
CString CQMtoEdit::FieldText(const char* psz, size_t nWidth) {
  return CString(psz, static_cast<int>(QVFieldLength(psz, nWidth)));
}

// Strictly less, to keep a byte for the ending zero: a field of 20 takes 19 characters.
bool CQMtoEdit::Fits(LPCSTR psz, size_t nField) { return strlen(psz) < nField; }

CString CQMtoEdit::Text(UINT nId) const {
  CString str;
  str.LoadString(nId);
  return str;
}

// The string resource is the format, so the arguments must match its placeholders in number and
// type. CString arguments have to be cast to LPCSTR by the caller.
void CQMtoEdit::LogFormat(UINT nId, ...) {
  va_list args;
  va_start(args, nId);
  CString str;
  str.FormatV(Text(nId), args);
  va_end(args);
  WriteLog(str);
}

// A pointer into the job table gives its row by subtraction; any other pointer, such as one to a
// copy, is looked up by its job code.
int CQMtoEdit::RowOfJob(const _job* pJob) const {
  const _job* pBase = m_plan.m_job.GetData();
  const int n = m_plan.m_job.GetCount();
  if (pJob && pBase && pJob >= pBase && pJob < pBase + n) return static_cast<int>(pJob - pBase);
  return pJob ? FindJobRow(pJob->JOBCODE) : -1;
}

// Gives the row for a code, or -1 when the code is empty or unknown.
int CQMtoEdit::FindJobRow(LPCSTR pszCode) const {
  void* p = nullptr;
  if (!pszCode || !*pszCode || !m_planKeys.m_mapJob.Lookup(pszCode, p)) return -1;
  const _job* pJob = static_cast<const _job*>(p);
  const _job* pBase = m_plan.m_job.GetData();
  // The map keeps record pointers, so one that lies outside the present table is rejected instead
  // of being turned into a row number.
  if (!pBase || pJob < pBase || pJob >= pBase + m_plan.m_job.GetCount()) return -1;
  return static_cast<int>(pJob - pBase);
}

// Widens from nRow over neighbours with the same lot code; both ends are inclusive. With lots A,
// B, B, C and nRow 2 the block is 1 to 2. Jobs of the order that stand apart from the block are
// not found, and nRow must be a valid row.
void CQMtoEdit::OrderBlock(int nRow, int& nFirst, int& nLast) const {
  const CQShmTable<_job>& t = m_plan.m_job;
  const _job* pJob = t.GetAt(nRow);
  nFirst = nLast = nRow;
  while (nFirst > 0 && strncmp(t.GetAt(nFirst - 1)->LOTCODE, pJob->LOTCODE, sizeof(pJob->LOTCODE)) == 0) --nFirst;
  while (nLast + 1 < t.GetCount() && strncmp(t.GetAt(nLast + 1)->LOTCODE, pJob->LOTCODE, sizeof(pJob->LOTCODE)) == 0)
    ++nLast;
}

// Asks for the separator right after the lot, so lot L1 does not claim "L10:001:CUT:2:0001", and
// for at least one character after that.
bool CQMtoEdit::IsJobOfOrder(const char* pszJobCode, size_t nWidth, LPCSTR pszLot) const {
  const size_t nLot = strlen(pszLot);
  const size_t nCode = QVFieldLength(pszJobCode, nWidth);
  const size_t nSep = static_cast<size_t>(m_strSep.GetLength());
  return nCode > nLot + nSep && memcmp(pszJobCode, pszLot, nLot) == 0 &&
         memcmp(pszJobCode + nLot, static_cast<LPCSTR>(m_strSep), nSep) == 0;
}

// Makes room for nMore further rows and adds none. A growth may move the records, so pointers into
// the table must be fetched again afterwards.
bool CQMtoEdit::Grow(CQVelkSet& set, CQShmTableBase& table, int nMore) {
  const int nWanted = table.GetCount() + nMore;
  if (nWanted <= table.GetCapacity()) return true;
  CString strError;
  // Both the return code and the capacity reached have to be right before the caller may count on
  // the room.
  if (set.GrowTable(table.m_szKey, nWanted, strError) == 0 && table.GetCapacity() >= nWanted) return true;
  WriteLog(strError);
  return false;
}

// Shifts the codes of one order in the given field of a table. A single call must cover each
// shift, as a second would move the same codes again.
template <class T, size_t N>
void CQMtoEdit::ShiftCodes(CQShmTable<T>& table, char (T::*field)[N], LPCSTR pszLot, int nPivot, int nStep) {
  bool bChanged = false;
  for (int i = 0, n = table.GetCount(); i < n; ++i) {
    // A reference to the field inside the record, so the assignment below writes straight into the
    // table.
    char(&code)[N] = table.GetAt(i)->*field;
    if (!IsJobOfOrder(code, N, pszLot)) continue;
    CString str(code, static_cast<int>(QVFieldLength(code)));
    if (ShiftJobCodeOrder(str, nPivot, m_strSep, nStep) && QVFieldAssign(code, str)) bChanged = true;
  }
  if (bChanged) *table.m_pModified = 1;
}

// The tables whose job codes follow a process order shift (used by the insert and the delete).
template void CQMtoEdit::ShiftCodes(CQShmTable<_result>&, char (_result::*)[sizeof(_result::JOBCODE)], LPCSTR, int, int);
// The template's body is in this file only, so other files can link just to the tables listed
// here; a further table needs its own line.
template void CQMtoEdit::ShiftCodes(CQShmTable<_assignresource>&, char (_assignresource::*)[sizeof(_assignresource::JOBCODE)],
                                    LPCSTR, int, int);
template void CQMtoEdit::ShiftCodes(CQShmTable<_resourceplan>&, char (_resourceplan::*)[sizeof(_resourceplan::JOBCODE)],
                                    LPCSTR, int, int);
template void CQMtoEdit::ShiftCodes(CQShmTable<_itemplan>&, char (_itemplan::*)[sizeof(_itemplan::JOBCODE)], LPCSTR, int,
                                    int);

// A dry run of the shift over the order's jobs, with the same pivot rule as ShiftJobCodeOrder. It
// must pass beforehand, since ShiftJobCodeOrder skips a code that would be too long and its row
// would then no longer match its job.
bool CQMtoEdit::CodesFit(LPCSTR pszLot, int nPivot, int nStep) const {
  const CQShmTable<_job>& t = m_plan.m_job;
  for (int i = 0, n = t.GetCount(); i < n; ++i) {
    const _job* p = t.GetAt(i);
    if (!QVFieldEquals(p->LOTCODE, pszLot)) continue;
    const bool bMoves = nStep > 0 ? p->PROCESSORDER >= nPivot : p->PROCESSORDER > nPivot;
    if (!bMoves) continue;
    const CString str = MakeJobCode(CString(p->LOTCODE, static_cast<int>(QVFieldLength(p->LOTCODE))), p->LOTNUMBER,
                                    CString(p->PROCESSCODE, static_cast<int>(QVFieldLength(p->PROCESSCODE))),
                                    p->PROCESSORDER + nStep, p->JOBNUMBER, m_strSep);
    if (str.GetLength() > kMtoCodeLimit) return false;
  }
  return true;
}

// Sets the number and rebuilds the code from the job's own fields, so both always agree whatever
// the old code looked like.
void CQMtoEdit::Renumber(_job& job, int nOrder) {
  job.PROCESSORDER = nOrder;
  const CString str = MakeJobCode(CString(job.LOTCODE, static_cast<int>(QVFieldLength(job.LOTCODE))), job.LOTNUMBER,
                                  CString(job.PROCESSCODE, static_cast<int>(QVFieldLength(job.PROCESSCODE))), nOrder,
                                  job.JOBNUMBER, m_strSep);
  QVFieldAssign(job.JOBCODE, str);
  // Characters 10 to 12 of RESERVE1 carry the order as three digits where the text has them.
  if (QVFieldLength(job.RESERVE1) >= 13) {
    char sz[8];
    // Only the last three digits fit: order 1005 is written as "005". The copy leaves out the
    // ending zero, so text behind the digits stays.
    snprintf(sz, sizeof(sz), "%03d", nOrder % 1000);
    memcpy(job.RESERVE1 + 10, sz, 3);
  }
}

// The closing step of an edit. Pass FALSE only if no job moved in the table or changed its code,
// as the plan's maps are then left as they are.
void CQMtoEdit::AfterChange(BOOL bPlanMaps) {
  if (bPlanMaps) m_planKeys.Rebuild(-1);
  if (_velkcontrol* pControl = m_master.GetControlBlock()) pControl->nFlags |= QV_FLAG_DATACHANGED;
  EngineSetupResume();
}

// ---- the program's defaults -------------------------------------------------------------

int CQMtoEdit::EngineUnAssignJob(const char* pszCodes, int nCount, char* pChanged) {
  return VelkUnAssignJob(m_master.GetHeader(), m_plan.GetHeader(), pszCodes, nCount, pChanged);
}

int CQMtoEdit::EngineSetupResume() { return VelkSetupResume(m_master.GetHeader(), m_plan.GetHeader()); }

int CQMtoEdit::EngineReScheduleOrder(const char* pszCodes, int nCount, char* pChanged) {
  return VelkReSchedule_Kobetsu(m_master.GetHeader(), m_plan.GetHeader(), pszCodes, nCount, pChanged);
}

int CQMtoEdit::EngineRenumJobLevel(const char* pszCodes, int nCount) {
  return VelkRenumJobLevel(m_master.GetHeader(), m_plan.GetHeader(), pszCodes, nCount, nullptr);
}
