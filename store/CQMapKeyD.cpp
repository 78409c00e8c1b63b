// CQMapKeyD.cpp - key indexes over the plan set.
#include "CQMapKeyD.h"

#include <stddef.h>
#include <string.h>

#include <string>
#include <unordered_set>

#include "QVKeyText.h"

// Keeps two hash indexes over the plan set, from job code to job and from job plus resource code
// to assigned resource, and edits the rows those keys depend on. A rebuild fills an index in one
// pass and stores a hash per row and a print of the table; the change checks compare live rows
// with these to decide whether a rebuild is due. Attach comes first: without a plan set the tables
// count as empty, and renames and removals do nothing. Edits that move indexed rows or change a
// key end in a rebuild, and the observer calls shift or drop entries when the set's memory
// changes.
CQMapKeyD::CQMapKeyD() : m_mapJob(kQVIndexBlock), m_mapJobRes(kQVIndexBlock), m_pPlan(nullptr), m_strJobSep(":") {}

CQMapKeyD::~CQMapKeyD() {
  // Unregisters first, so that the set does not call back into a destroyed object. After
  // OnSetDestroyed the pointer is null and a set that is gone is not touched.
  if (m_pPlan) m_pPlan->RemoveObserver(this);
  m_mapJob.RemoveAll();
  m_mapJobRes.RemoveAll();
}

// Moves the registration from the former set to the new one, then builds the indexes nKind names.
// A null pPlan detaches: the rebuild then sees zero rows.
int CQMapKeyD::Attach(CQVelkd* pPlan, int nKind) {
  if (m_pPlan && m_pPlan != pPlan) m_pPlan->RemoveObserver(this);
  m_pPlan = pPlan;
  if (m_pPlan) m_pPlan->AddObserver(this);
  return Rebuild(nKind);
}

// Kind 0 refills both indexes, kind 1 leaves the job index alone. With -1 the loop also passes
// kinds 2 and 3, for which RebuildOne answers 1, so they do not stop it.
int CQMapKeyD::Rebuild(int nKind) {
  switch (nKind) {
    case -1:
      for (int k = 0; k <= 3; ++k)
        if (RebuildOne(k) == 0) return 0;
      return 1;
    case 0:
      RebuildOne(0);
      return RebuildOne(1);
    case 1:
      return RebuildOne(1);
    default:
      return 0;
  }
}

// Index entries, row hashes and the print's sum come from the same pass, so they describe the same
// state of the table. The sum is unsigned and may wrap, which does no harm because PrintOf wraps
// alike.
int CQMapKeyD::RebuildOne(int nKind) {
  if (nKind < 0 || nKind > 3) return 0;
  if (nKind >= 2) return 1;
  unsigned long long nSum = 0;
  std::vector<unsigned long long>& hashes = m_rowHash[nKind];
  if (nKind == 0) {
    const int n = m_pPlan ? m_pPlan->m_job.GetCount() : 0;
    hashes.resize(static_cast<size_t>(n));
    m_mapJob.RefillRows(QVIndexHashSize(n), n, [&](int i, CQKeyText& key, void*& pValue) {
      _job* p = m_pPlan->m_job.GetAt(i);
      key.Field(p->JOBCODE);
      const unsigned long long h = JobRowHash(*p);
      hashes[static_cast<size_t>(i)] = h;
      nSum += QVKeyRowShare(h, i);
      pValue = p;
    });
    // An empty table is noted with a null base, whatever address its view has; PrintOf and
    // TableHolds use the same rule, so an empty table that moves still matches.
    m_print[0] = PrintFrom(n > 0 ? m_pPlan->m_job.m_pRecords : nullptr, n, nSum);
  } else {
    const int n = m_pPlan ? m_pPlan->m_assignresource.GetCount() : 0;
    hashes.resize(static_cast<size_t>(n));
    // The lists hold row numbers of the last build, so they are dropped before the rows are
    // numbered again.
    m_asrRowsOfRes.clear();
    std::vector<int>* pRows = nullptr;  // the rows of the resource of the row before
    const char* pLastRes = nullptr;
    m_mapJobRes.RefillRows(QVIndexHashSize(n), n, [&](int i, CQKeyText& key, void*& pValue) {
      _assignresource* p = m_pPlan->m_assignresource.GetAt(i);
      key.Field(p->JOBCODE).Sep().Field(p->RESCODE);
      const unsigned long long h = JobResRowHash(*p);
      hashes[static_cast<size_t>(i)] = h;
      nSum += QVKeyRowShare(h, i);
      // A resource's assignments mostly follow each other: its list is found once a run.
      if (pLastRes == nullptr || strncmp(pLastRes, p->RESCODE, sizeof(p->RESCODE)) != 0) {
        // A list's address stays valid when later insertions rehash the map, so pRows can be kept
        // from row to row. With resource codes A, A, B, A the map is searched at rows 0, 2 and 3,
        // giving A the rows 0, 1, 3 and B the row 2.
        pRows = &m_asrRowsOfRes[std::string(p->RESCODE, QVFieldLength(p->RESCODE))];
        pLastRes = p->RESCODE;
      }
      pRows->push_back(i);
      pValue = p;
    });
    m_print[1] = PrintFrom(n > 0 ? m_pPlan->m_assignresource.m_pRecords : nullptr, n, nSum);
  }
  // Remembers the view these entries point into; OnTableMoved needs it to shift them after a
  // growth.
  NoteView(nKind);
  return 1;
}

// Any kind other than 0 gives ASSIGNRESOURCE, so callers pass 0 or 1.
const CQShmTableBase* CQMapKeyD::TableOf(int nKind) const {
  if (!m_pPlan) return nullptr;
  return nKind == 0 ? static_cast<const CQShmTableBase*>(&m_pPlan->m_job)
                    : static_cast<const CQShmTableBase*>(&m_pPlan->m_assignresource);
}

// Measures the view by its capacity, not its row count, and multiplies in size_t so that a large
// table does not overflow an int.
void CQMapKeyD::NoteView(int nKind) {
  const CQShmTableBase* t = TableOf(nKind);
  m_pView[nKind] = t ? t->m_pRecords : nullptr;
  m_nViewBytes[nKind] =
      t && t->m_pRecords ? static_cast<size_t>(t->GetCapacity()) * static_cast<size_t>(t->m_nRecordSize) : 0;
}

// A field belongs here when a change of it must cause a rebuild. ITEMCODE is not among them, so an
// item rename leaves the job print as it was.
void CQMapKeyD::AddJobPrint(CQKeyPrinter& printer, const _job& job) {
  printer.Field(job.JOBCODE);
  printer.Field(job.LOTCODE);
  printer.Number(job.LOTNUMBER);
  printer.Field(job.PROCESSCODE);
  printer.Field(job.PARENTJOBCODE);
  printer.Field(job.CHILDJOBCODE);
}

void CQMapKeyD::AddJobResPrint(CQKeyPrinter& printer, const _assignresource& asr) {
  printer.Field(asr.JOBCODE);
  printer.Field(asr.RESCODE);
}

// Starts a new printer for each row, so the hash depends on that row alone and can be compared
// with its stored one without reading the others.
unsigned long long CQMapKeyD::JobRowHash(const _job& job) {
  CQKeyPrinter printer;
  AddJobPrint(printer, job);
  return printer.Hash();
}

unsigned long long CQMapKeyD::JobResRowHash(const _assignresource& asr) {
  CQKeyPrinter printer;
  AddJobResPrint(printer, asr);
  return printer.Hash();
}

QVKeyPrint CQMapKeyD::PrintFrom(const void* pBase, int nCount, unsigned long long nSum) {
  QVKeyPrint print;
  print.pBase = pBase;
  print.nCount = nCount;
  print.nHash = nSum;
  return print;
}

// Computes the print from the live rows without touching the index. It must use the same row hash,
// share and base rule as RebuildOne, or an unchanged table would look changed at each check.
QVKeyPrint CQMapKeyD::PrintOf(int nKind) const {
  unsigned long long nSum = 0;
  if (nKind == 0) {
    const int n = m_pPlan ? m_pPlan->m_job.GetCount() : 0;
    for (int i = 0; i < n; ++i) nSum += QVKeyRowShare(JobRowHash(*m_pPlan->m_job.GetAt(i)), i);
    return PrintFrom(n > 0 ? m_pPlan->m_job.m_pRecords : nullptr, n, nSum);
  }
  const int n = m_pPlan ? m_pPlan->m_assignresource.GetCount() : 0;
  for (int i = 0; i < n; ++i) nSum += QVKeyRowShare(JobResRowHash(*m_pPlan->m_assignresource.GetAt(i)), i);
  return PrintFrom(n > 0 ? m_pPlan->m_assignresource.m_pRecords : nullptr, n, nSum);
}

// Costs a full pass over each table checked, and a second one for a table that differs. Kinds
// other than -1, 0 and 1 match neither turn of the loop and give 0.
int CQMapKeyD::RebuildChanged(int nKind) {
  int nRebuilt = 0;
  for (int k = 0; k <= 1; ++k) {
    if (nKind != -1 && nKind != k) continue;
    if (m_print[k] == PrintOf(k)) continue;
    RebuildOne(k);
    ++nRebuilt;
  }
  return nRebuilt;
}

// Compares place and length without reading a row. The size test also guarantees that a row number
// below the table's count is a valid position in m_rowHash.
bool CQMapKeyD::TableHolds(int nKind) const {
  const CQShmTableBase* t = TableOf(nKind);
  if (t == nullptr || !m_print[nKind].IsKnown()) return false;
  const int n = t->GetCount();
  return m_print[nKind].nCount == n && m_print[nKind].pBase == (n > 0 ? t->m_pRecords : nullptr) &&
         m_rowHash[nKind].size() == static_cast<size_t>(n);
}

// Narrows the check to the rows filed under the reported resources and to their jobs, and falls
// back to RebuildChanged when the list may be incomplete. With nSlots 10, slots 8 and 9 must both
// be empty, so at most eight codes are taken as a complete list.
int CQMapKeyD::RebuildChangedOf(const char* pCodes, int nSlots, int nWidth) {
  // No code, or a buffer used to its last two slots (codes may have been left out, and a
  // caller may have cleared the last slot to end the list): every row is checked.
  const auto slot = [&](int s) { return pCodes + static_cast<size_t>(s) * static_cast<size_t>(nWidth); };
  if (!m_pPlan || pCodes == nullptr || nSlots < 2 || nWidth <= 1 || pCodes[0] == '\0' ||
      slot(nSlots - 1)[0] != '\0' || slot(nSlots - 2)[0] != '\0')
    return RebuildChanged(-1);
  // A table that grew, shrank or moved past its index is rebuilt without looking at its rows;
  // while it holds, its index's records are where they were (D3), so a job is found through
  // the index.
  bool bJobChanged = !TableHolds(0), bAsrChanged = !TableHolds(1);
  bool bJobUnsure = false;  // a job of the resources was not found by its code
  CQShmTable<_job>& jobs = m_pPlan->m_job;
  CQShmTable<_assignresource>& asr = m_pPlan->m_assignresource;
  const int nAsr = asr.GetCount();
  const _job* pJobBase = jobs.GetCount() > 0 ? jobs.GetAt(0) : nullptr;
  // Stops as soon as both tables are known to need a rebuild, since further rows cannot change the
  // outcome.
  for (int s = 0; s < nSlots && !(bJobChanged && bAsrChanged); ++s) {
    const char* pCode = slot(s);
    if (pCode[0] == '\0') break;
    // The length is bounded by the slot width, so a code that fills its slot is not read past its
    // end.
    auto it = m_asrRowsOfRes.find(std::string(pCode, strnlen(pCode, static_cast<size_t>(nWidth))));
    // No row had this resource at the last build. A row given this code since then is still filed
    // under its former code, and the change shows when that code is reported too.
    if (it == m_asrRowsOfRes.end()) continue;
    for (int i : it->second) {
      if (i >= nAsr) {  // only when the table shrank: it is rebuilt
        bAsrChanged = true;
        continue;
      }
      const _assignresource& a = *asr.GetAt(i);
      // The stored hash is read only while bAsrChanged is false, which means TableHolds(1) was
      // true and i lies inside m_rowHash[1].
      if (!bAsrChanged && JobResRowHash(a) != m_rowHash[1][static_cast<size_t>(i)]) bAsrChanged = true;
      if (bJobChanged) continue;
      void* p = nullptr;
      // Reached only while the job table still holds, so a record the index returns lies in the
      // current view. Where several jobs share a code, the one the index holds is the one
      // compared.
      if (!m_mapJob.Lookup(CQKeyText().Field(a.JOBCODE), p) || p == nullptr) {
        bJobUnsure = true;
        continue;
      }
      // The distance from the first record is the row number: the record of row 12 gives 12 and is
      // compared with m_rowHash[0][12]. A number outside the stored hashes asks for a rebuild
      // instead of being used.
      const ptrdiff_t j = static_cast<const _job*>(p) - pJobBase;
      if (j < 0 || j >= static_cast<ptrdiff_t>(m_rowHash[0].size())) {
        bJobChanged = true;
        continue;
      }
      if (JobRowHash(*static_cast<const _job*>(p)) != m_rowHash[0][static_cast<size_t>(j)]) bJobChanged = true;
    }
  }
  // An assignment naming a job the index does not hold: the job table is checked whole.
  if (!bJobChanged && bJobUnsure) bJobChanged = m_print[0] != PrintOf(0);
  int nRebuilt = 0;
  // RebuildOne(0) is used because Rebuild(0) would refill the assignment index as well. Each call
  // gives 1, so the result is 0, 1 or 2.
  if (bJobChanged) nRebuilt += RebuildOne(0);
  if (bAsrChanged) nRebuilt += RebuildOne(1);
  return nRebuilt;
}

QVKeyPrint CQMapKeyD::GetPrint(int nKind) const { return nKind == 0 || nKind == 1 ? m_print[nKind] : QVKeyPrint(); }

// ---- renames ------------------------------------------------------------------------------

int CQMapKeyD::ReplaceResourceCode(LPCSTR pszOld, LPCSTR pszNew) {
  if (!m_pPlan || !pszOld || !pszNew) return 0;
  // Both widths are tested before the first row is written, so a code too long for one table does
  // not leave the other renamed. The comparison with >= keeps a byte for the terminator.
  if (strlen(pszNew) >= sizeof(_assignresource::RESCODE) || strlen(pszNew) >= sizeof(_resourceplan::RESCODE))
    return 0;
  bool bAsr = false, bPlan = false;
  CQShmTable<_assignresource>& asr = m_pPlan->m_assignresource;
  for (int i = 0, n = asr.GetCount(); i < n; ++i) {
    _assignresource* p = asr.GetAt(i);
    if (QVFieldEquals(p->RESCODE, pszOld) && QVFieldAssign(p->RESCODE, pszNew)) bAsr = true;
  }
  if (bAsr) *asr.m_pModified = 1;
  CQShmTable<_resourceplan>& rp = m_pPlan->m_resourceplan;
  for (int i = 0, n = rp.GetCount(); i < n; ++i) {
    _resourceplan* p = rp.GetAt(i);
    if (QVFieldEquals(p->RESCODE, pszOld) && QVFieldAssign(p->RESCODE, pszNew)) bPlan = true;
  }
  // RESOURCEPLAN has no index here, so setting its modified flag is all that follows.
  if (bPlan) *rp.m_pModified = 1;
  // The job-and-resource keys carry the resource code: keep them in step with the rows.
  if (bAsr) RebuildOne(1);
  return bAsr || bPlan ? 1 : 0;
}

namespace {

// Works for any record type with an ITEMCODE field. The caller has already checked that the new
// code fits, and the table's modified flag is set only when a row changed.
template <class T>
bool RenameItems(CQShmTable<T>& t, LPCSTR pszOld, LPCSTR pszNew) {
  bool bChanged = false;
  for (int i = 0, n = t.GetCount(); i < n; ++i) {
    T* p = t.GetAt(i);
    if (QVFieldEquals(p->ITEMCODE, pszOld) && QVFieldAssign(p->ITEMCODE, pszNew)) bChanged = true;
  }
  if (bChanged) *t.m_pModified = 1;
  return bChanged;
}

}  // namespace

int CQMapKeyD::ReplaceItemCode(LPCSTR pszOld, LPCSTR pszNew) {
  if (!m_pPlan || !pszOld || !pszNew) return 0;
  const size_t n = strlen(pszNew);
  if (n >= sizeof(_job::ITEMCODE) || n >= sizeof(_itemplan::ITEMCODE) || n >= sizeof(_stocksubinf::ITEMCODE)) return 0;
  // Each result gets its own variable, so a change in one table does not short-circuit the others.
  // No rebuild follows, because neither keys nor prints contain the item code.
  bool bJob = RenameItems(m_pPlan->m_job, pszOld, pszNew);
  bool bItemPlan = RenameItems(m_pPlan->m_itemplan, pszOld, pszNew);
  bool bStock = RenameItems(m_pPlan->m_stocksubinf, pszOld, pszNew);
  return bJob || bItemPlan || bStock ? 1 : 0;
}

// ---- removals -----------------------------------------------------------------------------

BOOL CQMapKeyD::DeleteJobsByLot(LPCSTR pszLot) {
  if (!m_pPlan || !pszLot) return FALSE;
  int nRemoved = m_pPlan->m_job.RemoveIf([pszLot](const _job& r) { return QVFieldEquals(r.LOTCODE, pszLot); });
  if (nRemoved == 0) return FALSE;
  // The rows behind the removed ones moved, so old entries would lead to other jobs. Kind 0
  // refills both indexes.
  Rebuild(0);
  return TRUE;
}

// This is a plain prefix test: "J1" also removes the rows of "J10", and an empty text matches
// every row. The length is tested first so that memcmp stays inside the field.
BOOL CQMapKeyD::DeleteAssignResourcesByJob(LPCSTR pszPrefix) {
  if (!m_pPlan || !pszPrefix) return FALSE;
  const size_t nPrefix = strlen(pszPrefix);
  int nRemoved = m_pPlan->m_assignresource.RemoveIf([pszPrefix, nPrefix](const _assignresource& r) {
    return QVFieldLength(r.JOBCODE) >= nPrefix && memcmp(r.JOBCODE, pszPrefix, nPrefix) == 0;
  });
  if (nRemoved == 0) return FALSE;
  RebuildOne(1);  // the rows behind the removed ones moved
  return TRUE;
}

// Stock allocations have no index here, so their rows can move without a rebuild.
BOOL CQMapKeyD::DeleteStockSubInfByLot(LPCSTR pszLot) {
  if (!m_pPlan || !pszLot) return FALSE;
  int nRemoved =
      m_pPlan->m_stocksubinf.RemoveIf([pszLot](const _stocksubinf& r) { return QVFieldEquals(r.LOTCODE, pszLot); });
  return nRemoved > 0;
}

bool CQMapKeyD::IsJobOfLot(const char* pszJobCode, size_t nJobWidth, const char* pszLot, size_t nLot) const {
  return QVIsJobOfLot(pszJobCode, nJobWidth, pszLot, nLot, m_strJobSep);
}

// Removes jobs, then assigned resources, then stock allocations. The result is 0 whether or not
// anything was removed.
int CQMapKeyD::DeleteLotData(LPCSTR pszLot) {
  if (!m_pPlan || !pszLot) return 0;
  // The codes of the lot's jobs, taken before the jobs go: their assigned resources go with
  // them whatever separator built the codes.
  std::unordered_set<std::string> jobCodes;
  CQShmTable<_job>& jobs = m_pPlan->m_job;
  for (int i = 0, n = jobs.GetCount(); i < n; ++i) {
    const _job* p = jobs.GetAt(i);
    if (QVFieldEquals(p->LOTCODE, pszLot)) jobCodes.emplace(p->JOBCODE, QVFieldLength(p->JOBCODE));
  }
  DeleteJobsByLot(pszLot);

  const size_t nLot = strlen(pszLot);
  int nRemoved = m_pPlan->m_assignresource.RemoveIf([&](const _assignresource& r) {
    // The separator test also catches rows whose job record is already gone; the collected codes
    // catch rows whose code was built with a different separator.
    if (IsJobOfLot(r.JOBCODE, sizeof(r.JOBCODE), pszLot, nLot)) return true;
    return !jobCodes.empty() && jobCodes.count(std::string(r.JOBCODE, QVFieldLength(r.JOBCODE))) > 0;
  });
  // DeleteJobsByLot may have refilled this index a moment ago, but this removal moved the
  // assignment rows again.
  if (nRemoved > 0) RebuildOne(1);
  DeleteStockSubInfByLot(pszLot);
  return 0;
}

void CQMapKeyD::SetJobSeparator(LPCSTR pszSeparator) {
  // Null and empty text both restore ":". The separator is used only to match jobs to lots, not in
  // index keys, so no rebuild is needed.
  m_strJobSep = pszSeparator && *pszSeparator ? pszSeparator : ":";
}

// ---- observer -----------------------------------------------------------------------------

void CQMapKeyD::OnTableMoved(int nSetType) {
  const int k = nSetType == QVD_JOB ? 0 : nSetType == QVD_ASSIGNRESOURCE ? 1 : -1;
  if (k < 0) return;
  const CQShmTableBase* t = TableOf(k);
  // Without a known old view there is nothing to shift the entries from, so the index is built
  // from the rows.
  if (m_pView[k] == nullptr || t == nullptr || t->m_pRecords == nullptr) {
    RebuildOne(k);
    return;
  }
  // The rows stay where they were in the table (D3): the entries follow the view, and so
  // does the print of the rows they were built from.
  CQKeyIndex& index = k == 0 ? m_mapJob : m_mapJobRes;
  // A record 600 bytes into the old view is found 600 bytes into the new one. This must run before
  // NoteView, which overwrites the old address and size.
  index.Rebase(m_pView[k], m_nViewBytes[k], t->m_pRecords);
  // The print follows only if it was taken from the old view; the null base of an index built over
  // an empty table stays null.
  if (m_print[k].pBase == m_pView[k] && m_print[k].pBase != nullptr) m_print[k].pBase = t->m_pRecords;
  NoteView(k);
}

// Drops everything derived from the records but keeps m_pPlan, as the set still exists. The null
// views make the next growth rebuild instead of shifting entries.
void CQMapKeyD::OnSetClosed() {
  m_mapJob.RemoveAll();
  m_mapJobRes.RemoveAll();
  m_print[0] = m_print[1] = QVKeyPrint();
  m_pView[0] = m_pView[1] = nullptr;
  m_nViewBytes[0] = m_nViewBytes[1] = 0;
  m_rowHash[0].clear();
  m_rowHash[1].clear();
  m_asrRowsOfRes.clear();
}

// Forgetting the set keeps the destructor and a later Attach from unregistering at an object that
// no longer exists.
void CQMapKeyD::OnSetDestroyed() {
  OnSetClosed();
  m_pPlan = nullptr;
}
