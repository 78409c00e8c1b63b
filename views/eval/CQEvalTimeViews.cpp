// CQEvalTimeViews.cpp - the lead-time and stay-time graphs (see CQEvalTimeViews.h).
#include "CQEvalTimeViews.h"

#include <string.h>

#include "QVEvalRes.h"
#include "QVFieldText.h"
#include "QVParamAccess.h"

// Supplies the base view's histogram with two other per-lot values. Each class reads its settings
// under its own prefix in LoadParams and asks the host's engine for one lot at a time in
// GetLotValue. The engine's result code is passed on to the base, where only 0 lets the lot count.
IMPLEMENT_DYNCREATE(CQLeadTimeV, CQDelivEvalV)
IMPLEMENT_DYNCREATE(CQStayTimeV, CQDelivEvalV)

namespace {
CString EvalLotCode(const _lot& lot) {
  return QVFieldString<CString>(lot.LOTCODE);
}
}  // namespace

// ---- lead time -------------------------------------------------------------------------------

// The due-date defaults stay until the first update reads this view's own settings.
CQLeadTimeV::CQLeadTimeV() { m_set.strPrefix = "GR_LT"; }

int CQLeadTimeV::LoadParams(BOOL bReset) {
  const QVKpValueDesc extra[2] = {{"GRAPHKINDSEL", &m_lead.nGraphKind, 0, QV_KP_INT},
                                    {"ENDSEL", &m_lead.nEndSel, 0, QV_KP_INT}};
  return LoadParamsFor(bReset, "GR_LT", IDS_QVE_LT_FONT, IDS_QVE_LT_TITLE, extra, 2);
}

void CQLeadTimeV::LeadValues(const _lot& lot, int nEngineResult, long long nStandard, long long nActual, int nEndSel,
                             int nGraphKind, long long& nBucketValue, long long& nSpreadValue) {
  // The due date replaces the engine's figure only when the engine succeeded. With L = 130 and a
  // standard of 100, kind 1 gives 130 for both values, kind 2 gives 30 for both, and any other
  // kind buckets 130 with a spread of 30.
  const long long L = nEngineResult == 0 && nEndSel == 1 ? lot.EST - lot.LOTSTARTDATETIME : nActual;
  if (nGraphKind == 1) {
    nBucketValue = nSpreadValue = L;
  } else if (nGraphKind == 2) {
    nBucketValue = nSpreadValue = L - nStandard;
  } else {
    nBucketValue = L;
    nSpreadValue = L - nStandard;
  }
}

int CQLeadTimeV::GetLotValue(const _lot& lot, long long& nBucketValue, long long& nSpreadValue) {
  IQVEvalEngine* pEngine = Host().Engine();
  // Any result other than 0 keeps the lot out, so a missing engine leaves the graph without
  // counts.
  if (pEngine == NULL) return -1;
  long long nStandard = 0, nActual = 0;
  const int nResult = pEngine->LeadTime(EvalLotCode(lot), lot.LOTNUMBER, &nStandard, &nActual);
  LeadValues(lot, nResult, nStandard, nActual, m_lead.nEndSel, m_lead.nGraphKind, nBucketValue, nSpreadValue);
  return nResult;
}

// ---- stay time -------------------------------------------------------------------------------

CQStayTimeV::CQStayTimeV() {
  m_set.strPrefix = "GR_TAI";
  // Inside the constructor this virtual call reaches the version of this class, so the defaults
  // are its own from the start.
  LoadParams(TRUE);
}

int CQStayTimeV::LoadParams(BOOL bReset) {
  return LoadParamsFor(bReset, "GR_TAI", IDS_QVE_STAY_FONT, IDS_QVE_STAY_TITLE, NULL, 0);
}

int CQStayTimeV::GetLotValue(const _lot& lot, long long& nBucketValue, long long& nSpreadValue) {
  IQVEvalEngine* pEngine = Host().Engine();
  if (pEngine == NULL) return -1;
  long long nStay = 0;
  const int nResult = pEngine->StayTime(EvalLotCode(lot), lot.LOTNUMBER, &nStay);
  // On failure both outputs keep what the caller put in.
  if (nResult == 0) nBucketValue = nSpreadValue = nStay;
  return nResult;
}
