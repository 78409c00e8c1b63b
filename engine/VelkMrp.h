// VelkMrp.h - the MRP object: built fresh over the host headers for one data-creation run
// (and for levelling, optimisation and division) and deleted afterwards.
//
// Design note
//   This header holds what the engine frame and the look-ups need of the MRP object: its
//   construction over the two headers (attach, parameter map, job-code separator, code
//   look-up maps), the code look-ups by code or group, the job-code parser and the
//   assigned-resource row builder. The run driver (RunMrp) and its stages extend it.
//   Invariants:
//   M1. The object attaches the headers it is given and builds its own indexes; the
//       long-lived engine object's indexes are untouched by it.
//   M2. Parameter keys are looked up as the session's user text followed by the key name;
//       a missing key leaves the caller's default.
//   M3. Every character of the job-code separator text separates when a job code is parsed.
#pragma once

#include "VelkPlan.h"
#include "VelkMrpWork.h"
#include <map>
#include <set>
#include <string>
#include <vector>

// SCHEDULEPARAM rows by USERNAME followed directly by NAME.
class CMapScheduleParam : public CMapStringToPtr {
public:
  CMapScheduleParam() : CMapStringToPtr(10) {}
  void Build(_scheduleparam* pRows, int nCount);
  // Copies DATA of the row under the key; FALSE (output unchanged) when missing.
  BOOL GetValue(const char* pszKey, CString& strValue) const;
};

class CVelkMrp : public CVelkPlan {
public:
  CVelkMrp(_velkmheader* pMaster, _velkdheader* pPlan);
  ~CVelkMrp() override;

  // The MRP run; 0 on success.
  int RunMrp(int nFlag);

  typedef std::vector<_resource*> CResourceRows;
  typedef std::vector<_item*> CItemRows;
  const CResourceRows* FindResourceRows(const char* pszCode) const;
  const CItemRows* FindItemRows(const char* pszCode) const;
  BOOL FindShiftRows(const char* pszCode, std::vector<_shifts*>& rows) const;
  void ParseLinkKey(const char* pszJobCode, CString& strLot, int* pLotNo, CString& strProcess, int* pProcessOrder,
                    long* pJobNo) const;
  int MakeAssignResourceRow(_assignresource* pRow, const char* pszJob, const _ability* pAbility,
                            const _resource* pResource) const;
  // The weekday number 1 (Sunday) .. 7 of a weekday name, 0 when none matches.
  int GetWeekdayNumber(const char* pszText);

  CString m_strUser;
  CString m_strJobSep;
  CMapScheduleParam m_mapSchedParam;
  std::map<std::string, CResourceRows> m_mapResourceByCode;
  std::map<std::string, CResourceRows> m_mapResourceByGroup;
  std::map<std::string, CItemRows> m_mapItemByCode;
  std::map<std::string, CItemRows> m_mapItemByGroup;
  std::multimap<std::string, _shifts*> m_setShift;       // by SHIFTCODE
  std::multimap<std::string, _shifts*> m_setShiftGroup;  // by SHIFTGROUPCODE (non-empty)

private:
  void BuildCodeMaps();
};
