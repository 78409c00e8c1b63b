// QVProgram.cpp - the program's answers to the view folders, read from the application object.
#include "QVProgram.h"

#include "CVELKApp.h"

namespace {
// P2: the date of a process without an application (a view driven alone).
__time64_t g_tCalendarDate = 0;
}  // namespace

void QVShowHelpTopic(LPCSTR pszTopic) {
  if (CVELKApp* pApp = QVGetApp()) pApp->ShowHelpTopic(pszTopic);
}

void QVDayLog(LPCSTR pszText) {
  if (CVELKApp* pApp = QVGetApp()) pApp->log.Write(pszText);
}

// The line is dropped unless the application has a debug log and that log is enabled.
void QVTraceLine(LPCSTR pszText) {
  CVELKApp* pApp = QVGetApp();
  if (pApp != NULL && pApp->debugLog != NULL && pApp->debugLog->IsEnabled()) pApp->debugLog->Write(pszText);
}

void QVSetTracePoint(LPCSTR pszName) {
  if (CVELKApp* pApp = QVGetApp()) pApp->SetTracePoint(pszName);
}

CString QVDataFolder() {
  const CVELKApp* pApp = QVGetApp();
  return pApp != NULL ? pApp->GetDataFolder() : CString();
}

CString QVInstallFolder() {
  const CVELKApp* pApp = QVGetApp();
  return pApp != NULL ? pApp->installFolder : CString();
}

BOOL QVIsEnglishUi() {
  const CVELKApp* pApp = QVGetApp();
  return pApp != NULL && pApp->uiLanguage == QV_UI_ENGLISH;
}

BOOL QVListEditMode() {
  const CVELKApp* pApp = QVGetApp();
  return pApp != NULL && pApp->listEditMode != 0;
}

BOOL QVIsClosing() {
  const CVELKApp* pApp = QVGetApp();
  return pApp != NULL && pApp->closing != 0;
}

// Without an application both strings keep what the caller put in them, so set them beforehand.
void QVLogonWords(CString& strSource, CString& strUser) {
  const CVELKApp* pApp = QVGetApp();
  if (pApp == NULL) return;
  strSource = pApp->dataSource;
  strUser = pApp->userName;
}

// Each output is written only where the application holds a pointer for it, so callers must preset
// defaults. The result tells only whether the zoom was set: FALSE can still come with texts and
// margins filled in.
BOOL QVPageSettings(double& dZoom, CString texts[6], double margins[4]) {
  const CVELKApp* pApp = QVGetApp();
  if (pApp == NULL) return FALSE;
  if (pApp->pagePercentage != NULL) dZoom = *pApp->pagePercentage;
  for (int i = 0; i < 6; ++i)
    if (pApp->pageTexts[i] != NULL) texts[i] = *pApp->pageTexts[i];
  for (int i = 0; i < 4; ++i)
    if (pApp->pageMargins[i] != NULL) margins[i] = *pApp->pageMargins[i];
  return pApp->pagePercentage != NULL;
}

// The page-setup value COLORPRINT: 1 prints in colour.
BOOL QVColourPrint() {
  const CVELKApp* pApp = QVGetApp();
  return pApp != NULL && pApp->pageColour != NULL && *pApp->pageColour == 1;
}

// Hands out the application's own object, not a copy; NULL without an application or while it has
// no master set.
CQVelkm* QVProgramMaster() {
  CVELKApp* pApp = QVGetApp();
  return pApp != NULL ? pApp->masterSet : NULL;
}

CQMapKeyM* QVProgramMasterKeys() {
  CVELKApp* pApp = QVGetApp();
  return pApp != NULL ? pApp->masterKeys : NULL;
}

// Points at the application's live value, so check for NULL before reading through it.
const __int64* QVProgramOpenTime() {
  const CVELKApp* pApp = QVGetApp();
  return pApp != NULL ? pApp->openTime : NULL;
}

// Without an application the first call stores the current time and later calls repeat it, so the
// date stays put. There 0 means unset: after QVSetCalendarDate(0) the next call takes the current
// time again.
__time64_t QVCalendarDate() {
  if (const CVELKApp* pApp = QVGetApp()) return pApp->calendarDate;
  if (g_tCalendarDate == 0) g_tCalendarDate = _time64(NULL);
  return g_tCalendarDate;
}

// Writes to the same place QVCalendarDate reads from; a date kept without an application is not
// carried over to one created later.
void QVSetCalendarDate(__time64_t t) {
  if (CVELKApp* pApp = QVGetApp()) {
    pApp->calendarDate = t;
  } else {
    g_tCalendarDate = t;
  }
}
