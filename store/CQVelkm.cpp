// CQVelkm.cpp - the master set.
#include "CQVelkm.h"

#include "CQStoreSettings.h"
#include "QVFieldText.h"
#include "QVStoreRes.h"

// Opens, sizes and closes the 28 master tables in two stages under one header mapping. The
// constructor sorts the tables into two lists, and the open, size and close methods work through
// those lists. OpenHeader has to come first, since OpenTables refuses to run without a header.
// OpenTables in turn relies on the first stage, because resetting load times needs the
// update-status table.
CQVelkm::CQVelkm() : CQVelkSet("VELKM", "VELKMHed.dat", QV_VELKM_HEADER_BYTES), m_mapFirstStage(10) {
  // The order must match QVMasterType. The static_assert beside that enum compares only the
  // counts, so two swapped entries would still compile.
  CQShmTableBase* all[QV_VELKM_TABLES] = {
      &m_item,      &m_namegroup,     &m_spec,          &m_resource,         &m_selectspec,
      &m_gaicyu,    &m_ability,       &m_composition,   &m_process,          &m_customer,
      &m_supply,    &m_shifts,        &m_basecalendar,  &m_optioncalendar,   &m_order,
      &m_lot,       &m_result,        &m_dandori,       &m_storehouse,       &m_tablesize,
      &m_scheduleparam, &m_updatestatus, &m_nextresconstrain, &m_batchqty, &m_dandoriName,
      &m_lotstartconstrain, &m_processparam, &m_processparamname};
  InitTables(all, QV_VELKM_TABLES, 0);
  m_pFirst[0] = &m_tablesize;
  m_pFirst[1] = &m_updatestatus;
  int n = 0;
  // The remaining 26 tables keep their type order. m_pSecond has exactly 28 - 2 slots, so the
  // tables excluded here must be the ones in m_pFirst, or the fill runs past the array.
  for (int i = 0; i < QV_VELKM_TABLES; ++i)
    if (all[i] != &m_tablesize && all[i] != &m_updatestatus) m_pSecond[n++] = all[i];
  for (CQShmTableBase* t : m_pFirst) m_mapFirstStage.SetAt(t->m_szKey, t);
}

// An owner that forgot to close still must not leave views and handles behind.
CQVelkm::~CQVelkm() { CloseAll(); }

int CQVelkm::OpenHeader(BOOL bCreate, LPCSTR pszFolder, DWORD dwProcessId, CString& strError) {
  if (OpenHeaderFile(pszFolder, dwProcessId, IDS_QV_MASTERFILE_FAILED, IDS_QV_MASTERMAP_FAILED, strError) != 0)
    return -1;
  _velkmheader* h = GetHeader();
  // These pointers hold addresses inside the view just mapped, so they are set again on every
  // open, not only on creation.
  h->pSession = &h->session;
  h->pControl = &h->control;
  h->pStatus = &h->status;
  if (bCreate && GetTableSize(strError) != 0) return -1;
  if (OpenFirstStage(bCreate, strError) != 0) {
    CloseHeader();
    return -1;
  }
  return 0;
}

int CQVelkm::OpenFirstStage(BOOL bCreate, CString& strError) {
  PrepareSlots(m_pFirst, FIRST_STAGE, bCreate);
  for (CQShmTableBase* t : m_pFirst) {
    if (OpenTableFile(*t, IDS_QV_MASTERTABLEFILE_FAILED, IDS_QV_MASTERTABLEMAP_FAILED, strError) != 0) return -1;
    if (t->m_bRecreated) {
      // The service tables are filled from the database after a re-creation, never kept.
      if (t == &m_updatestatus) *t->m_pCount = 0;
      // Clears the whole capacity, not just the counted rows. The cast comes first so that the
      // product is computed in size_t.
      memset(t->m_pRecords, 0, static_cast<size_t>(t->GetCapacity()) * t->m_nRecordSize);
      t->m_bRecreated = 0;
    }
  }
  return 0;
}

int CQVelkm::OpenTables(BOOL bCreate, LPCSTR pszFolder, DWORD dwProcessId, CString& strError) {
  if (!m_pHeader) {
    strError.Format(LoadMessageText(IDS_QV_MASTERMAP_FAILED), "VELKM");
    return -1;
  }
  m_strFolder = pszFolder;
  m_dwProcessId = dwProcessId;
  if (bCreate && GetTableSize(strError) != 0) return -1;
  PrepareSlots(m_pSecond, SECOND_STAGE, bCreate);
  if (OpenTablesBySize(m_pSecond, SECOND_STAGE, IDS_QV_MASTERTABLEFILE_FAILED, IDS_QV_MASTERTABLEMAP_FAILED,
                       strError) != 0) {
    // This also closes the header and the first stage, so a retry has to start again from
    // OpenHeader.
    CloseAll();
    return -1;
  }
  if (bCreate) ResetLoadTimes();
  return 0;
}

int CQVelkm::GetTableSize(CString& strError) {
  if (ApplyTableSizes(m_pFirst, FIRST_STAGE, "GetTableSize", strError) != 0) return -1;
  // The check before a save compares only the tables stamped here, and this table cannot
  // grow after its open: it always has room for one row per table of both sets, whatever
  // the table-size rows say (a stamp left out would let another planner's save be lost).
  enum { LEAST_STATUS_ROWS = 64 };
  // The two sets have 28 + 5 = 33 tables, so 64 rows are enough. The minimum is applied after the
  // first-stage sizes, so a smaller size row cannot undo it.
  if (m_updatestatus.m_nDefaultCapacity < LEAST_STATUS_ROWS) m_updatestatus.m_nDefaultCapacity = LEAST_STATUS_ROWS;
  return ApplyTableSizes(m_pSecond, SECOND_STAGE, "GetTableSize", strError);
}

void CQVelkm::ResetLoadTimes() { ResetLoadTimesIn(m_pSecond, SECOND_STAGE, &m_updatestatus); }

void CQVelkm::CloseHeader() {
  NotifyClosed();
  CloseHeaderFile();
  CloseTables(m_pFirst, FIRST_STAGE);
}

void CQVelkm::CloseAll() {
  CloseHeader();
  CloseTables(m_pSecond, SECOND_STAGE);
}

void CQVelkm::GetSessionBlock(void* pBuffer) const {
  if (m_pHeader)
    memcpy(pBuffer, &GetHeader()->session, sizeof(_velksession));
  else
    memset(pBuffer, 0, sizeof(_velksession));
}

void CQVelkm::SetSessionBlock(const void* pBuffer) {
  if (m_pHeader) memcpy(&GetHeader()->session, pBuffer, sizeof(_velksession));
}

// Does nothing while the header is closed; a null text clears the progress text. nProgressPercent
// takes the position unconverted: 50 of 200 stores 50, not 25.
void CQVelkm::SetProgressText(LPCSTR pszText, int nTotal, int nCurrent) {
  _velkstatus* s = GetStatusBlock();
  if (!s) return;
  lstrcpynA(s->szProgress, pszText ? pszText : "", sizeof(s->szProgress));
  s->nProgressCount = nTotal;
  s->nProgressPercent = nCurrent;
}

// Has no effect while the header is closed, so call it after OpenHeader.
void CQVelkm::SetGrowRoutine(QVGROWTABLEPROC pfnGrow) {
  if (m_pHeader) GetHeader()->pfnGrow = pfnGrow;
}

BOOL CQVelkm::IsOrderMade() const {
  const int n = m_processparamname.GetCount();
  for (int i = 0; i < n; ++i)
    if (QVFieldEquals(m_processparamname.GetAt(i)->PROCESSPARAMCODE, "ORDERMADE")) return TRUE;
  return FALSE;
}

// Index -1 means append. The record is passed by value, so the copy exists before the add can grow
// the table, even if the caller hands in one of its rows.
int CQVelkm::ItemAdd(_item rec, CString& strError) { return GuardedAdd(m_item, rec, -1, "ItemAdd", strError); }

int CQVelkm::AddComposition(_composition rec, CString& strError) {
  return GuardedAdd(m_composition, rec, -1, "AddComposition", strError);
}

int CQVelkm::AddAbility(_ability rec, CString& strError) {
  return GuardedAdd(m_ability, rec, -1, "AddAbility", strError);
}

int CQVelkm::AddOrder(_order rec, CString& strError) { return GuardedAdd(m_order, rec, -1, "AddOrder", strError); }

int CQVelkm::AddResouce(_resource rec, CString& strError) {
  return GuardedAdd(m_resource, rec, -1, "AddResouce", strError);
}
