// VelkAbility.cpp - rules applied to a job's master data everywhere in scheduling: whether a
// resource's selection rule accepts a job, and how many seconds a quantity takes on a
// capability row. (The rate at which a placed job consumes its resource is the commit's
// ConsumptionRate.)
#include "QVCapacityUnits.h"
#include "VelkPlan.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <math.h>
#include <stddef.h>
#include <stdlib.h>

namespace {
const int SPECS = 8;
const int SPEC_BYTES = 9;
static_assert(offsetof(_selectspec, SPECCODE8) == offsetof(_selectspec, SPECCODE1) + 7 * SPEC_BYTES, "attribute codes");
static_assert(offsetof(_item, SPECCODE8) == offsetof(_item, SPECCODE1) + 7 * SPEC_BYTES, "item attribute codes");
static_assert(offsetof(_order, SPECCODE8) == offsetof(_order, SPECCODE1) + 7 * SPEC_BYTES, "order attribute codes");
static_assert(offsetof(_selectspec, NUMSPEC8MAX) == offsetof(_selectspec, NUMSPEC1MIN) + 15 * 8, "attribute ranges");
static_assert(offsetof(_item, NUMSPEC8) == offsetof(_item, NUMSPEC1) + 7 * 8, "item numbers");
static_assert(offsetof(_order, NUMSPEC8) == offsetof(_order, NUMSPEC1) + 7 * 8, "order numbers");

// Attribute code k (0-7) of a record whose eight codes follow each other from nFirst.
const char* SpecCode(const void* pRec, size_t nFirst, int k) {
  return static_cast<const char*>(pRec) + nFirst + (size_t)k * SPEC_BYTES;
}
double DoubleAt(const void* pRec, size_t nOffset) {
  double d;
  memcpy(&d, static_cast<const char*>(pRec) + nOffset, sizeof d);
  return d;
}
bool SameSpec(const char* a, const char* b) { return strncmp(a, b, SPEC_BYTES) == 0; }

#define VELK_CSTR(rec, f) VelkFieldCString((rec).f, (int)sizeof((rec).f))

// A fixed field upper-cased as CString::MakeUpper does it (letters a-z, never a trail byte of
// a double-byte character), on the stack: the unit and minimum of every time computation.
template <size_t N> class CUpperField : public VelkFieldZ<N> {
public:
  explicit CUpperField(const char (&field)[N]) : VelkFieldZ<N>(field) {
    char* p = this->m_sz;
    const int n = this->m_n;
    bool bSingle = true;
    for (int i = 0; i < n; i++) bSingle = bSingle && (unsigned char)p[i] < 0x80;
    if (bSingle) {
      for (int i = 0; i < n; i++)
        if (p[i] >= 'a' && p[i] <= 'z') p[i] = (char)(p[i] - 'a' + 'A');
      return;
    }
    CString s(p, n);
    s.MakeUpper();
    memcpy(p, (LPCSTR)s, (size_t)n);
  }
  char operator[](int i) const { return this->m_sz[i]; }
};

}  // namespace

int CVelkPlan::MatchSelectionSpec(const _order* pOrder, const char* pszItem, const char* pszSpecGroup) {
  const _selectspec* pSpec = LookupSelectSpec(pszSpecGroup);
  const _item* pItem = FindItem(pszItem);
  if (pSpec == NULL || pItem == NULL) return 0;
  for (int k = 0; k < SPECS; k++) {
    const char* pWanted = SpecCode(pSpec, offsetof(_selectspec, SPECCODE1), k);
    if (pWanted[0] == '\0') continue;
    const char* pValue = pOrder ? SpecCode(pOrder, offsetof(_order, SPECCODE1), k) : "";
    if (pValue[0] == '\0') pValue = SpecCode(pItem, offsetof(_item, SPECCODE1), k);
    if (pValue[0] != '\0' && !SameSpec(pValue, pWanted)) return -1;
  }
  bool bMarker = m_pParam != NULL && m_pParam->m_nNumSpecInvValueOn != 0;
  double dMarker = bMarker ? m_pParam->m_dNumSpecInvValue : 0.0;
  for (int k = 0; k < SPECS; k++) {
    double dMin = DoubleAt(pSpec, offsetof(_selectspec, NUMSPEC1MIN) + (size_t)k * 16);
    double dMax = DoubleAt(pSpec, offsetof(_selectspec, NUMSPEC1MIN) + (size_t)k * 16 + 8);
    if (dMin == dMax) continue;
    double dItem = DoubleAt(pItem, offsetof(_item, NUMSPEC1) + (size_t)k * 8);
    double v = pOrder ? DoubleAt(pOrder, offsetof(_order, NUMSPEC1) + (size_t)k * 8) : dItem;
    if (bMarker && v == dMarker) v = dItem;  // the order has no value: the item's counts
    if (bMarker && v == dMarker) continue;   // neither has one: nothing to check
    if (!(bMarker && dMin == dMarker) && v < dMin) return -1;
    if (!(bMarker && dMax == dMarker) && v > dMax) return -1;
  }
  return 0;
}

int CVelkPlan::CalcCapabilityTime(_job* pJob, double dQty, const char* pszRes, _ability* pAbility, char cMode) {
  // The item's text only for a log line: most calls write none.
  auto item = [pJob]() { return pJob ? VELK_CSTR(*pJob, ITEMCODE) : CString(); };
  const char* pszResText = pszRes ? pszRes : "";
  if (pAbility == NULL) {
    WriteLog(LoadMessage(IDS_VELK_ABILITY_MISSING, 0), (LPCSTR)item(), pszResText);
    return -1;
  }
  const _ability& a = *pAbility;
  if (!(a.CAPACITY > 0.0) || !(a.REQUESTQTY > 0.0) || !(a.PRODUCTIONFACTOR > 0.0)) {
    UINT nId = !(a.CAPACITY > 0.0) ? IDS_VELK_CAPACITY_BAD : !(a.REQUESTQTY > 0.0) ? IDS_VELK_ABILITY_QTY_BAD
                                                                                    : IDS_VELK_FACTOR_BAD;
    double v = !(a.CAPACITY > 0.0) ? a.CAPACITY : !(a.REQUESTQTY > 0.0) ? a.REQUESTQTY : a.PRODUCTIONFACTOR;
    WriteLog(LoadMessage(nId, 0), v, (LPCSTR)item(), pszResText);
    return -1;
  }
  const CUpperField<sizeof a.UNIT> unit(a.UNIT);
  double t = 0.0;
  if (unit.Length() > 0 && unit[0] == 'P') {
    double s = unit.Length() >= 3 ? QVUnitSeconds(unit[2]) : 0.0;
    t = s / a.CAPACITY;
  } else if (unit.Length() > 0) {
    t = QVUnitSeconds(unit[0]) * a.CAPACITY;
  }
  if (!(t > 0.0)) {
    WriteLog(LoadMessage(IDS_VELK_UNIT_BAD, 0), unit.c_str(), (LPCSTR)item(), pszResText);
    return -1;
  }
  if (unit.Length() >= 2 && unit[1] == '/') {
    t *= dQty;  // a time per piece
  } else if (cMode == 'F') {
    WriteLog(LoadMessage(IDS_VELK_FIXED_UNIT_ON_F, 0), unit.c_str(), (LPCSTR)item(), pszResText);
    return -1;
  }
  // A rate that is not above 0 cannot scale a time; the neutral 100 % stands in for it.
  double dRate = (m_pParam != NULL && m_pParam->m_dProductionRate > 0.0) ? m_pParam->m_dProductionRate : 100.0;
  double time = t * 100.0 / a.PRODUCTIONFACTOR * 100.0 / dRate;

  const CUpperField<sizeof a.MINIMUMCAPACITY> minimum(a.MINIMUMCAPACITY);
  double dMin = QVParseMinimumTime(minimum.c_str());
  if (dMin == QV_MINIMUM_INVALID)
    WriteLog(LoadMessage(IDS_VELK_MINIMUM_BAD, 0), minimum.c_str(), (LPCSTR)item(), pszResText);
  else if (dMin != 0.0 && cMode == 'F')
    WriteLog(LoadMessage(IDS_VELK_MINIMUM_ON_F, 0), minimum.c_str(), (LPCSTR)item(), pszResText);
  else
    time += dMin;

  double x = time + 0.5;
  if (!(x < 2147483647.0)) return 2147483647;  // also a quantity or rate that is no number
  if (x < 1.0) return 1;
  return (int)x;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_CSTR
