// CQEvalTimeViews.h - the lead-time graph (view kind 32812, settings "GR_LT") and the
// stay-time graph (view kind 32813, settings "GR_TAI"): the due-date graph's histogram over
// another per-lot value. The lead time is the lot's end minus its start, or with GR_LTENDSEL 1
// its due date minus its start; GR_LTGRAPHKINDSEL chooses what the buckets and the two
// statistics columns show (0: buckets and average the lead time, deviation its excess over
// the standard lead time; 1: all the lead time; 2: all the excess). The stay time is the
// engine's figure as it stands. A lot the engine refuses counts in neither view.
#pragma once

#include "CQDelivEvalV.h"

// The lead-time graph's own settings.
struct QVLeadTimeSettings {
  int nGraphKind = 0;  // GR_LTGRAPHKINDSEL
  int nEndSel = 0;     // GR_LTENDSEL
};

class CQLeadTimeV : public CQDelivEvalV {
  DECLARE_DYNCREATE(CQLeadTimeV)
public:
  enum { VIEW_KIND = 32812 };
  CQLeadTimeV();

  QVLeadTimeSettings& LeadSettings() { return m_lead; }

  int LoadParams(BOOL bReset) override;
  int GetLotValue(const _lot& lot, long long& nBucketValue, long long& nSpreadValue) override;
  // The two values of a lot from the engine's standard and actual lead times.
  static void LeadValues(const _lot& lot, int nEngineResult, long long nStandard, long long nActual, int nEndSel,
                         int nGraphKind, long long& nBucketValue, long long& nSpreadValue);
  LPCSTR HelpTopic() const override { return "Jump_LeadTimeGraph"; }
  LPCSTR ClassLabel() const override { return "CQLeadTimeV"; }

private:
  QVLeadTimeSettings m_lead;
};

class CQStayTimeV : public CQDelivEvalV {
  DECLARE_DYNCREATE(CQStayTimeV)
public:
  enum { VIEW_KIND = 32813 };
  CQStayTimeV();

  int LoadParams(BOOL bReset) override;
  int GetLotValue(const _lot& lot, long long& nBucketValue, long long& nSpreadValue) override;
  LPCSTR HelpTopic() const override { return "Jump_StayTimeGraph"; }
  LPCSTR ClassLabel() const override { return "CQStayTimeV"; }
};
