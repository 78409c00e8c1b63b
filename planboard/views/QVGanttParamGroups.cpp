// QVGanttParamGroups.cpp - the display period's and the offsets' binding tables.
#include "QVGanttParamGroups.h"

#include "CQGanttView.h"
#include "QVParamAccess.h"

int QVBindOffsetTexts(BOOL bDefaults, CVELKDoc* pDoc, LPCSTR pszStem, CString* pTargets, int nUnits, LPCSTR pszPrefix) {
  static const char* const kUnits[4] = {"MM", "WW", "DD", "HH"};
  int nChanged = 0;
  for (int unit = 0; unit < nUnits && unit < 4; ++unit) {
    const CString strKey = CString(pszStem) + kUnits[unit];
    nChanged |= ReadKpString(bDefaults, pDoc, QVKpStringDesc{strKey, &pTargets[unit], ""}, pszPrefix);
  }
  return nChanged;
}

int QVBindPeriodParams(BOOL bDefaults, CVELKDoc* pDoc, CQGanttView& view) {
  int nChanged = 0;
  nChanged |= ReadKpString(bDefaults, pDoc, QVKpStringDesc{"KP_TIMEBKTDATESEP", &view.m_strDateSep, ""}, NULL);
  nChanged |= ReadKpString(bDefaults, pDoc, QVKpStringDesc{"KP_TIMEBKTPATSEP", &view.m_strPatternSep, ""}, NULL);
  nChanged |= QVBindOffsetTexts(bDefaults, pDoc, "KP_DSPSTARTOFST", view.m_strDspOfs, 4, NULL);
  nChanged |= QVBindOffsetTexts(bDefaults, pDoc, "KP_ENDOFST", view.m_strEndOfs, 4, NULL);
  nChanged |= QVBindOffsetTexts(bDefaults, pDoc, "KP_STARTOFST", view.m_strStartOfs, 4, NULL);
  QVGanttPeriod& period = view.m_period;
  const QVKpValueDesc nums[] = {
      {"KP_KITENSEL", &period.nBaseSel, 1, QV_KP_INT},
      {"KP_KITENABSDTM", &period.tmBaseAbs, 0, QV_KP_DATETIME},
      {"KP_DSPSTARTSEL", &period.dspStart.nSel, 1, QV_KP_INT},
      {"KP_DSPSTARTABSDTM", &period.dspStart.tmAbs, 0, QV_KP_DATETIME},
      {"KP_STARTSEL", &period.planStart.nSel, 1, QV_KP_INT},
      {"KP_STARTABSDTM", &period.planStart.tmAbs, 0, QV_KP_DATETIME},
      {"KP_ENDSEL", &period.end.nSel, 1, QV_KP_INT},
      {"KP_ENDABSDTM", &period.end.tmAbs, 0, QV_KP_DATETIME},
  };
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, NULL);
  return nChanged;
}
