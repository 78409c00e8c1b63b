// CQMapKeyD.cpp - key indexes over the plan set.
#include "CQMapKeyD.h"

#include <string>
#include <unordered_set>

#include "QVKeyText.h"

CQMapKeyD::CQMapKeyD() : m_mapJob(kQVIndexBlock), m_mapJobRes(kQVIndexBlock), m_pPlan(nullptr), m_strJobSep(":") {}

CQMapKeyD::~CQMapKeyD() {
  if (m_pPlan) m_pPlan->RemoveObserver(this);
  m_mapJob.RemoveAll();
  m_mapJobRes.RemoveAll();
}

int CQMapKeyD::Attach(CQVelkd* pPlan, int nKind) {
  if (m_pPlan && m_pPlan != pPlan) m_pPlan->RemoveObserver(this);
  m_pPlan = pPlan;
  if (m_pPlan) m_pPlan->AddObserver(this);
  return Rebuild(nKind);
}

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

int CQMapKeyD::RebuildOne(int nKind) {
  if (nKind < 0 || nKind > 3) return 0;
  if (nKind >= 2) return 1;
  CQKeyPrinter printer;
  if (nKind == 0) {
    const int n = m_pPlan ? m_pPlan->m_job.GetCount() : 0;
    m_mapJob.RefillRows(QVIndexHashSize(n), n, [&](int i, CQKeyText& key, void*& pValue) {
      _job* p = m_pPlan->m_job.GetAt(i);
      key.Field(p->JOBCODE);
      AddJobPrint(printer, *p);
      pValue = p;
    });
    m_print[0] = printer.Done(n > 0 ? m_pPlan->m_job.m_pRecords : nullptr, n);
  } else {
    const int n = m_pPlan ? m_pPlan->m_assignresource.GetCount() : 0;
    m_mapJobRes.RefillRows(QVIndexHashSize(n), n, [&](int i, CQKeyText& key, void*& pValue) {
      _assignresource* p = m_pPlan->m_assignresource.GetAt(i);
      key.Field(p->JOBCODE).Sep().Field(p->RESCODE);
      AddJobResPrint(printer, *p);
      pValue = p;
    });
    m_print[1] = printer.Done(n > 0 ? m_pPlan->m_assignresource.m_pRecords : nullptr, n);
  }
  return 1;
}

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

QVKeyPrint CQMapKeyD::PrintOf(int nKind) const {
  CQKeyPrinter printer;
  if (nKind == 0) {
    const int n = m_pPlan ? m_pPlan->m_job.GetCount() : 0;
    for (int i = 0; i < n; ++i) AddJobPrint(printer, *m_pPlan->m_job.GetAt(i));
    return printer.Done(n > 0 ? m_pPlan->m_job.m_pRecords : nullptr, n);
  }
  const int n = m_pPlan ? m_pPlan->m_assignresource.GetCount() : 0;
  for (int i = 0; i < n; ++i) AddJobResPrint(printer, *m_pPlan->m_assignresource.GetAt(i));
  return printer.Done(n > 0 ? m_pPlan->m_assignresource.m_pRecords : nullptr, n);
}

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

QVKeyPrint CQMapKeyD::GetPrint(int nKind) const { return nKind == 0 || nKind == 1 ? m_print[nKind] : QVKeyPrint(); }

// ---- renames ------------------------------------------------------------------------------

int CQMapKeyD::ReplaceResourceCode(LPCSTR pszOld, LPCSTR pszNew) {
  if (!m_pPlan || !pszOld || !pszNew) return 0;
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
  if (bPlan) *rp.m_pModified = 1;
  // The job-and-resource keys carry the resource code: keep them in step with the rows.
  if (bAsr) RebuildOne(1);
  return bAsr || bPlan ? 1 : 0;
}

namespace {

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
  Rebuild(0);
  return TRUE;
}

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

BOOL CQMapKeyD::DeleteStockSubInfByLot(LPCSTR pszLot) {
  if (!m_pPlan || !pszLot) return FALSE;
  int nRemoved =
      m_pPlan->m_stocksubinf.RemoveIf([pszLot](const _stocksubinf& r) { return QVFieldEquals(r.LOTCODE, pszLot); });
  return nRemoved > 0;
}

bool CQMapKeyD::IsJobOfLot(const char* pszJobCode, size_t nJobWidth, const char* pszLot, size_t nLot) const {
  return QVIsJobOfLot(pszJobCode, nJobWidth, pszLot, nLot, m_strJobSep);
}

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
    if (IsJobOfLot(r.JOBCODE, sizeof(r.JOBCODE), pszLot, nLot)) return true;
    return !jobCodes.empty() && jobCodes.count(std::string(r.JOBCODE, QVFieldLength(r.JOBCODE))) > 0;
  });
  if (nRemoved > 0) RebuildOne(1);
  DeleteStockSubInfByLot(pszLot);
  return 0;
}

void CQMapKeyD::SetJobSeparator(LPCSTR pszSeparator) {
  m_strJobSep = pszSeparator && *pszSeparator ? pszSeparator : ":";
}

// ---- observer -----------------------------------------------------------------------------

void CQMapKeyD::OnTableMoved(int nSetType) {
  if (nSetType == QVD_JOB) RebuildOne(0);
  if (nSetType == QVD_ASSIGNRESOURCE) RebuildOne(1);
}

void CQMapKeyD::OnSetClosed() {
  m_mapJob.RemoveAll();
  m_mapJobRes.RemoveAll();
  m_print[0] = m_print[1] = QVKeyPrint();
}

void CQMapKeyD::OnSetDestroyed() {
  OnSetClosed();
  m_pPlan = nullptr;
}
