// CQStoreSettings.cpp - the store's process-wide settings and the header growth routines.
#include "CQStoreSettings.h"

#include "CQVelkd.h"
#include "CQVelkm.h"

CQStoreSettings& QVStoreSettings() {
  static CQStoreSettings s_settings;
  return s_settings;
}

CString QVBuildDataFolder(const CQStoreSettings& s) {
  CString strFolder;
  if (s.strSubFolder.IsEmpty())
    strFolder.Format("%s\\%s\\%s\\%s", (LPCSTR)s.strRoot, (LPCSTR)s.strDataSource, (LPCSTR)s.strOwner,
                     (LPCSTR)s.strDataLang);
  else
    strFolder.Format("%s\\%s\\%s\\%s\\%s", (LPCSTR)s.strRoot, (LPCSTR)s.strDataSource, (LPCSTR)s.strSubFolder,
                     (LPCSTR)s.strOwner, (LPCSTR)s.strDataLang);
  return strFolder;
}

namespace {

// The engine calls these from inside its exports: report through the daily log, never
// through a box, and return the result for the engine to act on.
int GrowAndReport(CQVelkSet* pSet, const char* pszKey, int nRows) {
  CString strError;
  int nResult;
  if (pSet) {
    nResult = pSet->GrowTable(pszKey, nRows, strError);
  } else {
    strError.Format("Search of memory map[%s] failed.", pszKey ? pszKey : "");
    nResult = -1;
  }
  const CQStoreSettings& s = QVStoreSettings();
  if (nResult != 0 && s.pfnWriteLog) s.pfnWriteLog(strError);
  return nResult;
}

}  // namespace

int QVGrowMasterTable(const char* pszKey, int nRows) { return GrowAndReport(QVStoreSettings().pMaster, pszKey, nRows); }

int QVGrowPlanTable(const char* pszKey, int nRows) { return GrowAndReport(QVStoreSettings().pPlan, pszKey, nRows); }
