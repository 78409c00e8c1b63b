// QVPlanEditPreset.cpp - the plan edit dialog's presets for a job (see QVPlanEditPreset.h).
#include "QVPlanEditPreset.h"

#include <stdlib.h>

#include "QVFieldText.h"
#include "QVPlanDialogRules.h"

namespace {

// Zero is tested first because TimeTo14 would print it as a real date. A negative time ends up
// empty as well: TimeTo14 returns "" and Text14ToDateTimeText refuses that.
CString PresetTimeText(__time64_t t) { return t == 0 ? CString() : Text14ToDateTimeText(TimeTo14(t)); }

}  // namespace

void PresetPlanEditJob(CQPlanEditDlg& dlg, const _job& job) {
  dlg.m_strJobCode = QVFieldString<CString>(job.JOBCODE);
  dlg.m_strLotCode = QVFieldString<CString>(job.LOTCODE);
  dlg.m_strItemCode = QVFieldString<CString>(job.ITEMCODE);
  dlg.m_strProcessCode = QVFieldString<CString>(job.PROCESSCODE);
  dlg.m_strExtend = QVFieldString<CString>(job.EXTEND);
  // A negative production time is shown as zero.
  const int nSec = job.PRODUCTTIME < 0 ? 0 : job.PRODUCTTIME;
  // Hours are not wrapped at 24: 3725 seconds give "01:02:05" and 90000 give "25:00:00".
  dlg.m_strProductTime.Format("%02d:%02d:%02d", nSec / 3600, nSec / 60 % 60, nSec % 60);
}

CString PlanEditResourceText(CMapStringToPtr* pJobRes, LPCSTR pszJob, LPCSTR pszResource) {
  int nNumber = 0;
  void* p = NULL;
  // The key is job code, '$', resource code. The map holds untyped pointers, so its entries must
  // be _assignresource rows; they are only read here and stay with the map's owner.
  if (pJobRes != NULL && pJobRes->Lookup(CString(pszJob) + "$" + pszResource, p) && p != NULL)
    nNumber = atoi(static_cast<const _assignresource*>(p)->RESERVE1 + 1);
  CString strText;
  strText.Format("%s | %d", pszResource, nNumber);
  return strText;
}

void PresetPlanEditTimes(CQPlanEditDlg& dlg, __time64_t tmStart, __time64_t tmEnd, __time64_t tmIntStart,
                         __time64_t tmIntEnd, __time64_t tmIntBStart, __time64_t tmIntBEnd) {
  // The six times are independent of each other: one that is 0 empties only its own field.
  dlg.m_strStart = PresetTimeText(tmStart);
  dlg.m_strEnd = PresetTimeText(tmEnd);
  dlg.m_strFrontStart = PresetTimeText(tmIntStart);
  dlg.m_strFrontEnd = PresetTimeText(tmIntEnd);
  dlg.m_strBackStart = PresetTimeText(tmIntBStart);
  dlg.m_strBackEnd = PresetTimeText(tmIntBEnd);
}
