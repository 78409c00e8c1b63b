// CMainFrameTimers.cpp - the main window's timers: the settings poll (1163), the automatic
// update (1164) and the request poll (1184), with the unsaved-changes test of the close.
#include "CMainFrame.h"

#include <stdlib.h>

#include "CQDBAccess.h"
#include "CQHint.h"
#include "CQLockDeadline.h"
#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "CQDlgMemChange.h"
#include "CQResResultUpdateDlg.h"
#include "CQStoreSettings.h"
#include "CQTableSizeCheck.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKApp.h"
#include "CVELKDoc.h"
#include "GXLongOperation.h"
#include "QVAppRes.h"
#include "QVDataLink.h"
#include "QVHooks.h"
#include "QVParamAccess.h"
#include "QVShellHooks.h"
#include "Velk7.h"
#include "QVShell.h"

namespace {

// The tables a save writes, by key; the two plan-result tables only while they are saved.
const char* const kCMainFrameTimersTables[] = {
    "ABILITY",
    "BASECALENDAR",
    "COMPOSITION",
    "CUSTOMER",
    "DANDORI",
    "GAICYU",
    "ITEM",
    "LOT",
    "NAMEGROUP",
    "OPTIONCALENDAR",
    "ORDER",
    "PROCESS",
    "RESOURCE",
    "RESULT",
    "SCHEDULEPARAM",
    "SELECTSPEC",
    "SHIFTS",
    "SPEC",
    "STOREHOUSE",
    "SUPPLY",
    "DANDORINAME",
    "BATCHQTY",
    "NEXTRESCONSTRAIN",
    "PROCESSPARAM",
    "PROCESSPARAMNAME",
    "LOTSTARTCONSTRAIN",
    "JOB",
    "ASSIGNRESOURCE",
    "RESOURCEPLAN",
    "ITEMPLAN",
    "STOCKSUBINF",
};

// The master set is searched first and the plan set only if the key isn't there. A key found in
// neither set, or a table without a flag, counts as unmodified.
BOOL CMainFrameTimersIsModified(CQVelkm& m, CQVelkd& d, LPCSTR pszKey) {
  CQShmTableBase* p = m.FindTable(pszKey);
  if (!p) p = d.FindTable(pszKey);
  return p && p->m_pModified && *p->m_pModified == 1;
}

// A parameter whose text begins with '0' switches the save of its table off.
BOOL CMainFrameTimersSaveOff(LPCSTR pszParam) {
  CString str;
  // A missing parameter or an empty text leaves the save on; only the first character is tested,
  // so "0" and "01" both switch it off.
  return QVParamText(QVGetAppDoc(), pszParam, str) && !str.IsEmpty() && str[0] == '0';
}

// On FALSE nValue keeps its old content, so callers test the result before using it. A text
// without a leading number yields TRUE with 0.
BOOL CMainFrameTimersParamInt(LPCSTR pszName, int& nValue) {
  CString str;
  if (!QVParamText(QVGetAppDoc(), pszName, str)) return FALSE;
  nValue = atoi(str);
  return TRUE;
}

}  // namespace

BOOL CMainFrame::LongOperationRunning() { return CGXLongOperation::GetCurrentLevel() >= 0; }

// requestPollTimer keeps the delay in milliseconds, not a timer id. Arming an id that is already
// running replaces its timer, so the wait starts again from zero.
UINT_PTR CMainFrame::ArmTimer(UINT nId, UINT nElapse) {
  if (nId == IDT_REQUESTPOLL) requestPollTimer = nElapse;
  return SetTimer(nId, nElapse, NULL);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case IDT_SETTINGPOLL:
      // Windows timers repeat until killed. Each case kills its own first and the work re-arms it
      // when needed, so a dialog that pumps messages during the work can't let the same timer in
      // again.
      KillTimer(IDT_SETTINGPOLL);
      OnSettingPoll();
      break;
    case IDT_AUTOUPDATE:
      KillTimer(IDT_AUTOUPDATE);
      OnAutoUpdate();
      break;
    case IDT_REQUESTPOLL:
      KillTimer(IDT_REQUESTPOLL);
      requestPollTimer = 0;
      // A request would run (or a stop close the window) inside the long operation: the
      // poll waits for its end.
      if (LongOperationRunning())
        ArmTimer(IDT_REQUESTPOLL, LONG_OPERATION_RETRY_MS);
      else
        QVSetLinkEvent(QV_EVENT_DBCHECK);
      break;
    default: SECMDIFrameWnd::OnTimer(nIDEvent);
  }
}

void CMainFrame::OnSettingPoll() {
  CVELKApp* pApp = QVGetApp();
  int nValue = 0;
  // Minutes become milliseconds: 5 gives 300000. A missing, zero or negative parameter gives 0,
  // which means no automatic update.
  const int nInterval = CMainFrameTimersParamInt(QV_PARAM_UPDATEINTERVAL, nValue) && nValue > 0 ? nValue * 60000 : 0;
  // The timer is touched only when the interval differs. Re-arming it at every poll would restart
  // the wait each 15 seconds, and an interval of minutes would never run out.
  if (nInterval != autoUpdateInterval) {
    if (autoUpdateInterval != 0) {
      KillTimer(IDT_AUTOUPDATE);
      autoUpdateTimer = 0;
    }
    autoUpdateInterval = nInterval;
    if (nInterval > 0) autoUpdateTimer = ArmTimer(IDT_AUTOUPDATE, static_cast<UINT>(nInterval));
  }
  if (pApp) {
    if (CMainFrameTimersParamInt(QV_PARAM_EXTEXECINTERVAL, nValue)) {
      if (nValue != pApp->requestPollSeconds) {
        const int nOld = pApp->requestPollSeconds;
        pApp->requestPollSeconds = nValue;
        // Only a raise to a positive value starts the poll here: from 0 to 30 arms 30000 ms, while
        // from 60 to 30 is just stored.
        if (nValue > nOld && nValue > 0) ArmTimer(IDT_REQUESTPOLL, static_cast<UINT>(nValue) * 1000);
      }
    } else {
      // With 0 stored, a positive parameter that turns up later counts as a raise and arms the
      // poll again.
      pApp->requestPollSeconds = 0;
    }
  }
  autoReadTimer = ArmTimer(IDT_SETTINGPOLL, 15000);
}

void CMainFrame::OnAutoUpdate() {
  CVELKApp* pApp = QVGetApp();
  // A read now would replace the rows under a running sort or paste: the update tries again
  // shortly after the long operation instead of a whole interval later.
  if (LongOperationRunning()) {
    // autoUpdateInterval stays as it is, so the settings poll sees no change and leaves this short
    // retry alone.
    autoUpdateTimer = ArmTimer(IDT_AUTOUPDATE, LONG_OPERATION_RETRY_MS);
    return;
  }
  if (pApp && pApp->online == 1) {
    CDatabase db;
    CheckMemoryAndRead(db);
  }
  // Armed after the check, the prompt and the read, so the interval counts from the end of the
  // work.
  if (autoUpdateInterval > 0) autoUpdateTimer = ArmTimer(IDT_AUTOUPDATE, static_cast<UINT>(autoUpdateInterval));
}

// OnTimer does not re-arm the request poll after setting its event; this message starts the next
// wait. wParam is in milliseconds, unlike requestPollSeconds, and 0 or a closing application
// leaves the poll stopped.
LRESULT CMainFrame::OnRearmRequestPoll(WPARAM wParam, LPARAM /*lParam*/) {
  CVELKApp* pApp = QVGetApp();
  if (pApp && !pApp->closing && wParam > 0) ArmTimer(IDT_REQUESTPOLL, static_cast<UINT>(wParam));
  return 0;
}

int CMainFrame::CheckMemUpdate() {
  CVELKApp* pApp = QVGetApp();
  if (!pApp || !pApp->masterSet || !pApp->planSet) return 0;
  // Changes in a plan-result table whose save is switched off don't count as unsaved, or they
  // would hold back the automatic update.
  const BOOL bResPlanOff = CMainFrameTimersSaveOff("KP_RESPLANSAVEENB");
  const BOOL bItemPlanOff = CMainFrameTimersSaveOff("KP_ITEMPLANSAVEENB");
  for (LPCSTR pszKey : kCMainFrameTimersTables) {
    if (bResPlanOff && strcmp(pszKey, "RESOURCEPLAN") == 0) continue;
    if (bItemPlanOff && strcmp(pszKey, "ITEMPLAN") == 0) continue;
    if (CMainFrameTimersIsModified(*pApp->masterSet, *pApp->planSet, pszKey)) return 1;
  }
  return 0;
}

int CMainFrame::CheckUpdateTime(CDatabase& connection) {
  CVELKApp* pApp = QVGetApp();
  if (!pApp || !pApp->masterSet || !pApp->planSet) return 0;
  CQLockDeadline deadline;  // the check's connections share one lock wait
  CQTableSizeCheck check;
  // Any result of the check other than 1 is reported as no update.
  return check.IsUpdatedByOthers(connection, *pApp->masterSet, *pApp->planSet) == 1 ? 1 : 0;
}

void CMainFrame::s_DBRead(CDatabase& connection) {
  CVELKApp* pApp = QVGetApp();
  if (!pApp || !pApp->masterSet || !pApp->planSet) return;
  pApp->SetTracePoint("CMainFrame::s_DBRead()");
  CQLockDeadline deadline;  // the logon check and the read share one lock wait
  CQDBAccess access(pApp->dataSource, pApp->userName, pApp->password, pApp->owner, pApp->dataLanguage);
  CString strError, strLine;
  if (access.InitCheck(connection, pApp->dataSource, pApp->userName, pApp->password, strError, pApp->owner) != 1) {
    strLine.Format(QVLoadText(IDS_QV_DBREAD_CONNECT), (LPCSTR)strError);
    pApp->log.Write(strLine);
    return;
  }
  int nOk = 0;
  if (access.BuildTableCatalog(nullptr, *pApp->masterSet, *pApp->planSet, strError, access.m_nMode)) {
    CQOdbcSettings settings;
    settings.Read();
    // An empty item table is taken as nothing loaded yet and asks for a full read.
    const int bReadAll = pApp->masterSet->m_item.GetCount() == 0;
    nOk = settings.nReadArrayMode
              ? access.WriteMemFromDBArray(connection, settings.nReadArraySize, strError, 1, bReadAll)
              : access.WriteMemFromDB(connection, strError, 1, bReadAll);
  }
  // nOk is still 0 when the catalog could not be built, so that failure is logged here too.
  if (!nOk) {
    strLine.Format(QVLoadText(IDS_QV_DBREAD_FAILED), (LPCSTR)strError);
    pApp->log.Write(strLine);
  }
}

int CMainFrame::CheckMemoryAndRead(CDatabase& connection) {
  CVELKApp* pApp = QVGetApp();
  CVELKDoc* pDoc = QVGetAppDoc();
  if (!pApp || !pDoc) return 0;
  pApp->SetTracePoint("CMainFrame::CheckMemoryAndRead()");
  // Nothing is asked of the database while update-status rows are missing, other work is busy or a
  // long operation runs; the result is then 0.
  if (pDoc->m_master.m_updatestatus.GetCount() == 0 || QVBusyScope::IsBusy() || LongOperationRunning()) return 0;
  QVBusyScope busy;
  QVUnattendedScope unattended;  // a timer's work: not-available lines to the day log only
  int nChanged = CheckUpdateTime(connection);
  // A read over unsaved local edits would silently replace them with the other user's
  // rows: the update waits until this copy is saved.
  if (nChanged == 1 && CheckMemUpdate()) {
    CString strLine;
    strLine.Format(QVLoadText(IDS_QV_AUTOUPDATE_SKIPPED), (LPCSTR)QVLoadText(IDS_QV_PRODUCT));
    pApp->log.Write(strLine);
    return 0;
  }
  if (pApp->askBeforeUpdate == 1 && nChanged == 1) {
    CQDlgMemChange dlg(this);
    if (dlg.DoModal() == IDOK) {
      // The answer outlives this call. After OK with the no-ask box set, updateAccepted stays 1
      // and later updates run without a prompt; on a refusal the box is ignored and the question
      // comes again.
      pApp->updateAccepted = 1;
      if (dlg.m_bNoAsk) pApp->askBeforeUpdate = 0;
    } else {
      pApp->updateAccepted = 0;
      nChanged = 0;
    }
  }
  if (pApp->updateAccepted == 1 && nChanged == 1) {
    CQWaitWindow wait(QVLoadText(IDS_QV_AUTOUPDATE_CAPTION), QVLoadText(IDS_QV_AUTOUPDATE_WAIT));
    s_DBRead(connection);
    // The read may have replaced the rows, so both key maps are rebuilt before the reload hint
    // goes out to the views.
    pDoc->m_planKeys.Rebuild(-1);
    pDoc->m_masterKeys.Rebuild(-1);
    pApp->ConvertWeekdayCodes();
    pApp->NormaliseParams();
    VelkSetupResume(pDoc->m_master.GetHeader(), pDoc->m_plan.GetHeader());
    QVSendHint(pDoc, HINT_RELOAD);
    QVHookReloadParamView();
    if (!noProcessParameters) QVHookReloadProcessParamView();
    CString strLine;
    strLine.Format(QVLoadText(IDS_QV_AUTOUPDATE_DONE), (LPCSTR)QVLoadText(IDS_QV_PRODUCT));
    pApp->log.Write(strLine);
    wait.Close();
  }
  return nChanged;
}
