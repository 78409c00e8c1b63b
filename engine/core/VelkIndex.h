// VelkIndex.h - entries of the engine's sorted index arrays over the host's tables.
//
// Each entry refers to one host row (null only in the two spare entries at the end of an
// array and in search keys). Arrays are allocated with the row count + 2 entries, filled in
// table order and sorted; look-ups are binary searches in the same order. Text keys compare
// by bytes (strcmp). An array is valid only while the host has not moved the table.
#pragma once

#include <string>
#include "QVStore.h"

class CAbilityIndex {  // ITEMCODE, then RESCOMBI, then RESCODE
public:
  CAbilityIndex() : m_pAbility(NULL) {}
  virtual ~CAbilityIndex() {}
  _ability* m_pAbility;
};

class CItemIndex {  // ITEMCODE
public:
  CItemIndex() : m_pItem(NULL) {}
  virtual ~CItemIndex() {}
  _item* m_pItem;
};

class COrderIndex {  // LOTCODE
public:
  COrderIndex() : m_pOrder(NULL) {}
  virtual ~COrderIndex() {}
  _order* m_pOrder;
};

class CResultIndex {  // JOBCODE
public:
  CResultIndex() : m_pResult(NULL) {}
  virtual ~CResultIndex() {}
  // The indexed row's key (its first text field, JOBCODE); empty for a spare entry.
  std::string GetCode() const;
  _result* m_pResult;
};

class CProcessIndex {  // sequence number (the integer of RESERVE1)
public:
  CProcessIndex() : m_pProcess(NULL), m_nSequence(0) {}
  virtual ~CProcessIndex() {}
  _process* m_pProcess;
  int m_nSequence;
};

// Entry of the job indexes (job by lot, job by lot and process, job by code).
class CJobIndex {
public:
  CJobIndex() : m_pJob(NULL), m_nPosition(0) {}
  virtual ~CJobIndex() {}
  const char* GetLotCode() const { return m_pJob ? m_pJob->LOTCODE : ""; }
  int GetLotNumber() const { return m_pJob ? m_pJob->LOTNUMBER : -1; }
  int GetProcessOrder() const { return m_pJob ? m_pJob->PROCESSORDER : 0; }
  int GetJobNumber() const { return m_pJob ? m_pJob->JOBNUMBER : -1; }
  _job* m_pJob;
  int m_nPosition;  // place of the job within its lot (job-by-lot index only)
};
