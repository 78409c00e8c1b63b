// CQVelkm.h - the master set: 28 tables of masters, orders, lots, results, parameters and
// the two service tables, under the master header "VELKMHed.dat" (mapping "<pid>:VELKM"),
// which also carries the session, control and status blocks and the master growth routine.
//
// Stages: TABLESIZE and UPDATESTATUS (first stage) open with the header; the other 26
// (second stage) open with OpenTables and are the ones GrowTable grows.
// States: closed -> OpenHeader -> header open (session block writable; first stage bound)
//   -> OpenTables -> open -> CloseAll -> closed. A failed open leaves the set closed as far
//   as the failed step reached; the owner then calls CloseAll (harmless on closed parts).
#pragma once

#include "CQVelkSet.h"

// Numbers of the master tables (member order; also the master key-index types).
enum QVMasterType {
  QVM_ITEM, QVM_NAMEGROUP, QVM_SPEC, QVM_RESOURCE, QVM_SELECTSPEC, QVM_GAICYU, QVM_ABILITY,
  QVM_COMPOSITION, QVM_PROCESS, QVM_CUSTOMER, QVM_SUPPLY, QVM_SHIFTS, QVM_BASECALENDAR,
  QVM_OPTIONCALENDAR, QVM_ORDER, QVM_LOT, QVM_RESULT, QVM_DANDORI, QVM_STOREHOUSE, QVM_TABLESIZE,
  QVM_SCHEDULEPARAM, QVM_UPDATESTATUS, QVM_NEXTRESCONSTRAIN, QVM_BATCHQTY, QVM_DANDORINAME,
  QVM_LOTSTARTCONSTRAIN, QVM_PROCESSPARAM, QVM_PROCESSPARAMNAME,
  QVM_TYPES
};
static_assert(static_cast<int>(QVM_TYPES) == static_cast<int>(QV_VELKM_TABLES), "one type per master slot");

class CQVelkm : public CQVelkSet {
public:
  CQVelkm();
  ~CQVelkm();

  // Creates or opens and maps the header, then (create flag) reads the table sizes and opens
  // TABLESIZE and UPDATESTATUS; a re-created one of them is zeroed. 0, or -1 with the text.
  int OpenHeader(BOOL bCreate, LPCSTR pszFolder, DWORD dwProcessId, CString& strError);
  // Opens the 26 second-stage tables (the header must be open); with the create flag raises
  // capacities to the table sizes and resets the load times of re-created tables.
  int OpenTables(BOOL bCreate, LPCSTR pszFolder, DWORD dwProcessId, CString& strError);
  int GetTableSize(CString& strError);
  void ResetLoadTimes();
  void CloseHeader();
  void CloseAll();

  _velkmheader* GetHeader() const { return static_cast<_velkmheader*>(m_pHeader); }
  void GetSessionBlock(void* pBuffer) const;      // 172 bytes out (zeros while closed)
  void SetSessionBlock(const void* pBuffer);      // 172 bytes in
  _velkcontrol* GetControlBlock() const { return m_pHeader ? &GetHeader()->control : nullptr; }
  _velkstatus* GetStatusBlock() const { return m_pHeader ? &GetHeader()->status : nullptr; }
  // The shell's progress report: text into the progress text (cut to fit), total into the
  // progress count and the current position into the position field.
  void SetProgressText(LPCSTR pszText, int nTotal, int nCurrent);
  void SetGrowRoutine(QVGROWTABLEPROC pfnGrow);

  BOOL IsOrderMade() const;  // a PROCESSPARAMNAME row has the code "ORDERMADE"

  // Guarded adds: grow the full table to count + 100 first. 0 added; -1 growth failed;
  // -2 not added (text "<operation> Error. new[n] cur[c]").
  int ItemAdd(_item rec, CString& strError);
  int AddComposition(_composition rec, CString& strError);
  int AddAbility(_ability rec, CString& strError);
  int AddOrder(_order rec, CString& strError);
  int AddResouce(_resource rec, CString& strError);

  CQShmTable<_item> m_item;
  CQShmTable<_namegroup> m_namegroup;
  CQShmTable<_spec> m_spec;
  CQShmTable<_resource> m_resource;
  CQShmTable<_selectspec> m_selectspec;
  CQShmTable<_gaicyu> m_gaicyu;
  CQShmTable<_ability> m_ability;
  CQShmTable<_composition> m_composition;
  CQShmTable<_process> m_process;
  CQShmTable<_customer> m_customer;
  CQShmTable<_supply> m_supply;
  CQShmTable<_shifts> m_shifts;
  CQShmTable<_basecalendar> m_basecalendar;
  CQShmTable<_optioncalendar> m_optioncalendar;
  CQShmTable<_order> m_order;
  CQShmTable<_lot> m_lot;
  CQShmTable<_result> m_result;
  CQShmTable<_dandori> m_dandori;
  CQShmTable<_storehouse> m_storehouse;
  CQShmTable<_tablesize> m_tablesize;
  CQShmTable<_scheduleparam> m_scheduleparam;
  CQShmTable<_updatestatus> m_updatestatus;
  CQShmTable<_nextresconstrain> m_nextresconstrain;
  CQShmTable<_batchqty> m_batchqty;
  CQShmTable<_dandoriName> m_dandoriName;
  CQShmTable<_lotstartconstrain> m_lotstartconstrain;
  CQShmTable<_processparam> m_processparam;
  CQShmTable<_processparamname> m_processparamname;

private:
  enum { FIRST_STAGE = 2, SECOND_STAGE = QV_VELKM_TABLES - FIRST_STAGE };
  CQShmTableBase* m_pFirst[FIRST_STAGE];    // TABLESIZE, UPDATESTATUS
  CQShmTableBase* m_pSecond[SECOND_STAGE];  // the others, in type order
  CMapStringToPtr m_mapFirstStage;          // key -> first-stage table

  int OpenFirstStage(BOOL bCreate, CString& strError);
};
