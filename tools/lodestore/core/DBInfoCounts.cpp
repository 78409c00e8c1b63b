// DBInfoCounts.cpp - the standard initial record counts of the system's tables.
#include "DBInfo.h"

#include "../LodestoreRes.h"

namespace {

typedef long long Count;

// Intermediate values are held at 2^62, so that a product of two of them fits the 128-bit
// product; a product of two figures of up to 2^31 is still exact, and anything larger ends
// as the maximum count anyway.
const Count kCeiling = 1LL << 62;

Count Hold(__int128 v) {
  if (v > kCeiling) return kCeiling;
  if (v < -kCeiling) return -kCeiling;
  return static_cast<Count>(v);
}
Count Mul(Count a, Count b) { return Hold(static_cast<__int128>(a) * b); }
Count Add(Count a, Count b) { return Hold(static_cast<__int128>(a) + b); }
Count Div(Count a, Count b) { return b == 0 ? 0 : a / b; }

int ToInitialCount(Count v) {
  if (v < 0) return 0;
  if (v > LS_MAX_COUNT) return LS_MAX_COUNT;
  return static_cast<int>(v);
}

}  // namespace

int CDBInfo::ComputeStandardCounts() {
  const Count R = m_nBase[0], P = m_nBase[1], C = m_nBase[2], A = m_nBase[3], N = m_nBase[4], O = m_nBase[5],
              D = m_nBase[6];
  auto prm = [this](LsParameter e) { return static_cast<Count>(m_nParam[e]); };
  const Count I = Mul(A, C);
  const Count Q = Mul(O, D);
  const Count L = Mul(prm(LSP_COEF_MAXLOT), Q);
  const Count J = Mul(A, L);
  double dAssigned = m_dAssignResource > 0 ? static_cast<double>(Mul(A, L)) / m_dAssignResource : 0.0;
  if (dAssigned > static_cast<double>(kCeiling)) dAssigned = static_cast<double>(kCeiling);

  // In the order of the string table, ids 2035 .. 2069.
  const Count counts[] = {
      I,                                                   // items
      prm(LSP_CONST_MAXNAMEGRP),                           // name groups
      Mul(prm(LSP_COEF_MAXSPEC), C),                       // attribute codes
      R,                                                   // resources
      prm(LSP_CONST_MAXSELECTSPEC),                        // resource selection rules
      prm(LSP_CONST_MAXGAICYU),                            // subcontracting
      Mul(A, C),                                           // product structure
      P,                                                   // processes
      prm(LSP_CONST_MAXCUSTOMER),                          // customers
      prm(LSP_CONST_MAXSUPPLY),                            // delivery destinations
      prm(LSP_CONST_MAXSHIFTS),                            // shift patterns
      Mul(prm(LSP_COEF_MAXBASECAL), R),                    // base calendars
      Mul(prm(LSP_COEF_MAXDETAILCAL), R),                  // detailed calendars
      Div(Mul(R, R - 1), A),                               // set-ups
      prm(LSP_CONST_MAXPLANPARAM),                         // planning parameters
      prm(LSP_CONST_MAXUPDATESTATUS),                      // update status
      Q,                                                   // orders
      prm(LSP_CONST_MAXTABLESIZE),                         // table size
      prm(LSP_CONST_MAXNEXTRESCONSTRAIN),                  // next-resource constraints
      prm(LSP_CONST_MAXBATCHQTY),                          // batch production
      prm(LSP_CONST_MAXDANDORINAME),                       // set-up names
      prm(LSP_CONST_MAXCONSITION),                         // start state
      prm(LSP_CONST_MAXREQUEST),                           // requests
      Mul(N, I),                                           // item-resource capabilities
      L,                                                   // lots
      Mul(A, L),                                           // results
      Mul(prm(LSP_COEF_MAXSTOREHOUSE), L),                 // stock movements
      J,                                                   // jobs
      static_cast<Count>(dAssigned),                       // assigned resources
      Add(Mul(Mul(prm(LSP_COEF_MAXRESOURCEPLAN1), D), R),  // resource plans
          Mul(prm(LSP_COEF_MAXRESOURCEPLAN2), J)),
      Mul(prm(LSP_COEF_MAXITEMPLAN), J),                   // item plans
      Mul(A, L),                                           // stock allocation
      Mul(prm(LSP_COEF_MAXLOT), Q),                        // lot start constraints
      Mul(prm(LSP_COEF_MAXPROCESSPARAMNAME), prm(LSP_COEF_MAXPROCESSPARAM)),  // process parameters
      prm(LSP_COEF_MAXPROCESSPARAM),                       // process-parameter names
  };
  static_assert(sizeof counts / sizeof counts[0] == IDS_KEY_LAST - IDS_KEY_FIRST + 1, "one count per key");

  for (int i = 0; i <= IDS_KEY_LAST - IDS_KEY_FIRST; ++i) {
    CString strKey;
    strKey.LoadString(IDS_KEY_FIRST + i);
    CDBInfoTable* pTable = FindTable(strKey);
    if (pTable == NULL) {
      ShowMessage(IDS_DEF_BAD_KEY, strKey);
      return 0;
    }
    pTable->m_nStandard = pTable->m_nInitial = ToInitialCount(counts[i]);
  }
  return 1;
}
