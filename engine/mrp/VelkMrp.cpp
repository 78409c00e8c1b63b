// VelkMrp.cpp - construction of the MRP object and its code look-ups.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <stdlib.h>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))
}  // namespace

void CMapScheduleParam::Build(_scheduleparam* pRows, int nCount) {
  RemoveAll();
  if (pRows == NULL || nCount <= 0) return;
  InitHashTable((UINT)(nCount * 1.2) + 1);
  for (int i = 0; i < nCount; i++) {
    std::string key = VELK_FIELD(pRows[i], USERNAME) + VELK_FIELD(pRows[i], NAME);
    SetAt(key.c_str(), &pRows[i]);
  }
}

BOOL CMapScheduleParam::GetValue(const char* pszKey, CString& strValue) const {
  void* p = NULL;
  if (!Lookup(pszKey, p)) return FALSE;
  const _scheduleparam* r = static_cast<const _scheduleparam*>(p);
  strValue = CString(r->DATA, VelkFieldLength(r->DATA, sizeof r->DATA));
  return TRUE;
}

CVelkMrp::CVelkMrp(_velkmheader* pMaster, _velkdheader* pPlan)
    : m_tmBasePoint(0), m_tmPlanStart(0), m_tmDispStart(0), m_tmPlanEnd(0), m_tmObjSelStart(0), m_tmObjSelEnd(0),
      m_bObjSelLst(FALSE), m_bObjSelPri(FALSE), m_nObjSelPriLotS(0), m_nObjSelPriLotE(0), m_bObjSelCst(FALSE),
      m_nObjSelCstCount(0), m_strJobSep(":"), m_bJobBfCreate(FALSE), m_bBatchLotQtyMod(FALSE),
      m_strBatchKikanSel("0"), m_bJskRecover(FALSE), m_bJskValueToJob(FALSE), m_nJskValueToJobMode(0),
      m_strJobBfPlanKind("0"), m_bPegging(FALSE), m_bBatchExtract(FALSE), m_bBatchSplitMet(FALSE),
      m_bBatchLcmMet(FALSE), m_nConsolidPass(0) {
  AttachMasterHeader(pMaster);
  AttachPlanHeader(pPlan);
  ShowProgress(IDS_VELK_MRP_INIT);
  m_mapSchedParam.Build(Rows<_scheduleparam>(), Count<_scheduleparam>());
  if (pMaster != NULL && pMaster->pSession != NULL)
    m_strUser = CString(pMaster->pSession->szUser, VelkFieldLength(pMaster->pSession->szUser,
                                                                   sizeof pMaster->pSession->szUser));
  CString sep;
  if (GetParam("KP_JOBSEPSTR", sep)) m_strJobSep = sep;
  // The due-date window counts from the base point, so the base point comes first. Each
  // chain stops at its first missing key and leaves the rest at their defaults.
  if (ReadBasePoint() == 0)
    for (int row = 0; row <= 2 && ReadPeriodParameter(row) == 0; row++) {
    }
  ReadMrpParameters();
  BuildCodeMaps();
  IndexOrdersAndResults();
  std::map<std::string, std::vector<std::string> > childLots;
  IndexLotsAndJobs(childLots);
  MarkLots(childLots);
  IndexStructureAndAbilities();
}

CVelkMrp::~CVelkMrp() {}

void CVelkMrp::BuildCodeMaps() {
  BuildResourceMap();  // m_mapResource: RESCODE -> RESOURCE row (the later row of a duplicate)
  _resource* pRes = Rows<_resource>();
  for (int i = 0, n = Count<_resource>(); i < n; i++) {
    m_mapResourceByCode[VELK_FIELD(pRes[i], RESCODE)].push_back(&pRes[i]);
    if (pRes[i].RESGROUPCODE[0]) m_mapResourceByGroup[VELK_FIELD(pRes[i], RESGROUPCODE)].push_back(&pRes[i]);
  }
  _item* pItem = Rows<_item>();
  m_mapItem.reserve((size_t)(Count<_item>() * 1.2) + 1);
  for (int i = 0, n = Count<_item>(); i < n; i++) {
    m_mapItem[VELK_FIELD(pItem[i], ITEMCODE)] = &pItem[i];
    m_mapItemByCode[VELK_FIELD(pItem[i], ITEMCODE)].push_back(&pItem[i]);
    if (pItem[i].ITEMGROUPCODE[0]) m_mapItemByGroup[VELK_FIELD(pItem[i], ITEMGROUPCODE)].push_back(&pItem[i]);
  }
  _shifts* pShift = Rows<_shifts>();
  for (int i = 0, n = Count<_shifts>(); i < n; i++) {
    m_setShift.insert(std::make_pair(VELK_FIELD(pShift[i], SHIFTCODE), &pShift[i]));
    if (pShift[i].SHIFTGROUPCODE[0])
      m_setShiftGroup.insert(std::make_pair(VELK_FIELD(pShift[i], SHIFTGROUPCODE), &pShift[i]));
  }
}

const CVelkMrp::CResourceRows* CVelkMrp::FindResourceRows(const char* pszCode) const {
  auto it = m_mapResourceByCode.find(pszCode);
  if (it != m_mapResourceByCode.end()) return &it->second;
  it = m_mapResourceByGroup.find(pszCode);
  return it != m_mapResourceByGroup.end() ? &it->second : NULL;
}

const CVelkMrp::CItemRows* CVelkMrp::FindItemRows(const char* pszCode) const {
  auto it = m_mapItemByCode.find(pszCode);
  if (it != m_mapItemByCode.end()) return &it->second;
  it = m_mapItemByGroup.find(pszCode);
  return it != m_mapItemByGroup.end() ? &it->second : NULL;
}

BOOL CVelkMrp::FindShiftRows(const char* pszCode, std::vector<_shifts*>& rows) const {
  auto single = m_setShift.find(pszCode);
  if (single != m_setShift.end()) {
    rows.push_back(single->second);
    return TRUE;
  }
  size_t nBefore = rows.size();
  auto range = m_setShiftGroup.equal_range(pszCode);
  for (auto it = range.first; it != range.second; ++it) rows.push_back(it->second);
  return rows.size() > nBefore;
}

void CVelkMrp::ParseLinkKey(const char* pszJobCode, CString& strLot, int* pLotNo, CString& strProcess,
                            int* pProcessOrder, long* pJobNo) const {
  CString pieces[5];
  const char* p = pszJobCode ? pszJobCode : "";
  int k = 0;
  while (*p) {
    int len = CString::CharLen(p);
    if (len == 1 && k < 4 && !m_strJobSep.IsEmpty() && strchr(m_strJobSep, *p) != NULL) {
      k++;
    } else {
      pieces[k].Append(p, len);
    }
    p += len;
  }
  strLot = pieces[0];
  *pLotNo = atoi(pieces[1]);
  strProcess = pieces[2];
  *pProcessOrder = atoi(pieces[3]);
  *pJobNo = atol(pieces[4]);
}

std::string CVelkMrp::LotPartOf(const char* pszJobCode) const {
  const char* p = pszJobCode ? pszJobCode : "";
  const char* start = p;
  while (*p) {
    int len = CString::CharLen(p);
    if (len == 1 && !m_strJobSep.IsEmpty() && strchr(m_strJobSep, *p) != NULL) break;
    p += len;
  }
  return std::string(start, (size_t)(p - start));
}

std::string CVelkMrp::LotKey(const char* pszLot, int nLotNo) {
  char num[16];
  snprintf(num, sizeof num, "$%03d", nLotNo);
  return std::string(pszLot ? pszLot : "") + num;
}

BOOL CVelkMrp::HasLotMark(const char* pszLot, const char* pszTag) const {
  return m_mapLotMark.count(std::string(pszLot ? pszLot : "") + "$" + pszTag) != 0;
}

void CVelkMrp::LogMessage(UINT nID, ...) {
  CString text = LoadMessage(nID, 3);
  va_list args;
  va_start(args, nID);
  m_strMsg.FormatV(text, args);
  va_end(args);
  WriteLogText(m_strMsg);
}

void CVelkMrp::ShowProgress(UINT nID) { SetProgress(nID ? LoadMessage(nID, 2) : "", 100, 0); }

int CVelkMrp::MakeAssignResourceRow(_assignresource* pRow, const char* pszJob, const _ability* pAbility,
                                    const _resource* pResource) const {
  memset(pRow, 0, sizeof *pRow);
  VelkCopyText(pRow->JOBCODE, sizeof pRow->JOBCODE, pszJob);
  VelkCopyText(pRow->RESCODE, sizeof pRow->RESCODE, pResource->RESCODE);
  VelkCopyText(pRow->RESTYPE, sizeof pRow->RESTYPE, pResource->RESTYPE);
  pRow->RESQTY = pAbility->REQUESTQTY;
  char sign = '+';
  if (pResource->RESTYPE[0] == 'S' && pAbility->RESERVE4[0] != '\0') sign = pAbility->RESERVE4[0];
  char text[24];
  snprintf(text, sizeof text, "%c%03d", sign, pAbility->RESCOMBI);
  VelkCopyText(pRow->RESERVE1, sizeof pRow->RESERVE1, text);
  return 0;
}

int CVelkMrp::GetWeekdayNumber(const char* pszText) {
  for (int i = 0; i < 7; i++)
    if (strcmp(LoadMessage(IDS_VELK_WEEKDAY_SUN + i, 4), pszText ? pszText : "") == 0) return i + 1;
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD
