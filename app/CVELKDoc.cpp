// CVELKDoc.cpp - the document: opening and closing the map files, page setup, change lists.
#include "CVELKDoc.h"

#include "CQHint.h"

#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "CCallVelkEx3.h"
#include "CQRegistry.h"
#include "CQResResultUpdateDlg.h"
#include "CQStoreSettings.h"
#include "CVELKApp.h"
#include "QVAppRes.h"
#include "QVDbRes.h"
#include "Velk7.h"

IMPLEMENT_DYNCREATE(CVELKDoc, CQCDocument)

namespace {

CVELKDoc* g_pCurrentDoc = NULL;

const char* const kPageTextNames[6] = {"Header_L", "Header_C", "Header_R", "Footer_L", "Footer_C", "Footer_R"};
const char* const kMarginNames[4] = {"Margin_T", "Margin_L", "Margin_R", "Margin_D"};
const char* const kMarginDefaults[4] = {"20.00", "20.00", "10.00", "10.00"};
const double kMarginValues[4] = {20.0, 20.0, 10.0, 10.0};

// The known map-file types of the program's builds; only this build's own is taken.
bool IsForeignMapType(const CString& strType) {
  return strType != QV_MAPTYPE && (strType == "LTC32" || strType == "SPC32" || strType == "PSN53");
}

template <size_t N>
void PutText(char (&field)[N], LPCSTR psz) {
  memset(field, 0, N);
  const size_t n = psz ? strnlen(psz, N - 1) : 0;
  if (n) memcpy(field, psz, n);
}

// Tables whose slots the open cut to their files (V5 of CQVelkSet.h) hold an unknown part of
// their rows; the open stamped them incomplete, so the start-up load reads them again and no
// save writes them back. The planner is told with the load's own text for damaged map files.
void ReportDamagedTables(CVELKApp* pApp, const CString& strNames) {
  if (strNames.IsEmpty()) return;
  const CString strText = QVLoadText(IDS_QV_MAPFILES_DAMAGED) + "\n[" + strNames + "]";
  pApp->log.Write(strText);
  AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CVELKDoc* QVGetAppDoc() { return g_pCurrentDoc; }

CString CVELKDoc::DamagedTables() const {
  CString strNames = m_master.GetDamagedTables();
  const CString strPlan = m_plan.GetDamagedTables();
  if (!strNames.IsEmpty() && !strPlan.IsEmpty()) strNames += ", ";
  return strNames + strPlan;
}

LPCSTR QVLanguageIdText(int nUiLanguage) {
  switch (nUiLanguage) {
    case 1: return "1041";
    case 2: return "2052";
    case 4: return "1028";
    default: return "1033";
  }
}

int GrowMasterTable(const char* pszName, int nRows) {
  CVELKDoc* pDoc = QVGetAppDoc();
  if (!pDoc) return -1;
  CString strError;
  const int n = pDoc->m_master.GrowTable(pszName, nRows, strError);
  if (n != 0) QVAppLog(strError);
  return n;
}

int GrowPlanTable(const char* pszName, int nRows) {
  CVELKDoc* pDoc = QVGetAppDoc();
  if (!pDoc) return -1;
  CString strError;
  const int n = pDoc->m_plan.GrowTable(pszName, nRows, strError);
  if (n != 0) QVAppLog(strError);
  return n;
}

CVELKDoc::CVELKDoc() : m_openTime(0), m_dPercentage(1.0), m_nColourPrint(0) {
  for (double& d : m_dMargin) d = 0;
  OpenData();
}

BOOL CVELKDoc::OpenData() {
  CVELKApp* pApp = QVGetApp();
  if (!pApp) return FALSE;
  CQWaitWindow wait(pApp->LoadMessage(IDS_QV_INIT_CAPTION),
                    QVLoadText(IDS_QV_PRODUCT) + QVLoadText(IDS_QV_INIT_WAIT));
  pApp->documentOpen = 1;
  CCallVelkEx3 ext;
  const CString strFolder = pApp->GetDataFolder();
  const DWORD dwPid = GetCurrentProcessId();
  CString strError;
  QVStoreSettings().pMaster = &m_master;
  QVStoreSettings().pPlan = &m_plan;
  auto fail = [&](LPCSTR pszStage) {
    CString strLine;
    strLine.Format(QVLoadText(IDS_QV_MAPFILE_FAILED), (LPCSTR)strError);
    pApp->log.Write(CString(pszStage) + strLine);
    // A refused start says why, in a box for a planner at the logon dialog (as the other
    // steps of the start do) and in the day log's refusal line.
    wait.Close();
    pApp->startMessage = strLine;
    if (!pApp->commandLineLogon) AfxMessageBox(strLine, MB_OK | MB_ICONSTOP);
    m_plan.CloseAll();
    m_master.CloseAll();
    pApp->documentOpen = 0;
    return FALSE;
  };
  // Stage 1: the master header and its session block.
  if (m_master.OpenHeader(pApp->online, strFolder, dwPid, strError) != 0) return fail("VelkmHedOpen");
  pApp->masterSet = &m_master;
  _velksession session;
  m_master.GetSessionBlock(&session);
  PutText(session.szUser, pApp->userName);
  PutText(session.szDataSource, pApp->dataSource);
  PutText(session.szOwner, pApp->owner);
  PutText(session.szLangId, QVLanguageIdText(pApp->uiLanguage));
  PutText(session.szDataLang, pApp->languageFolder);
  CString strType(session.szMapType, (int)strnlen(session.szMapType, 5));
  if (IsForeignMapType(strType)) {
    // Files of another build stay as they are; the user removes them.
    wait.Close();
    pApp->documentOpen = 0;
    m_master.CloseAll();
    pApp->masterSet = NULL;
    AfxMessageBox("The mapfile type is different.\nRemove all mapfiles and restart the Quorvane.",
                  MB_OK | MB_ICONERROR);
    return FALSE;
  }
  PutText(session.szMapType, QV_MAPTYPE);
  PutText(session.szSubFolder, pApp->subFolder);
  m_master.SetSessionBlock(&session);
  // Stage 2: the plan set; stage 3: the other master tables.
  if (m_plan.Open(pApp->online, strFolder, dwPid, strError) != 0) {
    pApp->masterSet = NULL;
    return fail("VelkdOpen ");
  }
  if (m_master.OpenTables(pApp->online, strFolder, dwPid, strError) != 0) {
    pApp->masterSet = NULL;
    return fail("VelkmOpen ");
  }
  m_planKeys.Attach(&m_plan, -1);
  m_masterKeys.Attach(&m_master, -1);
  m_openTime = static_cast<__int64>(time(NULL));
  pApp->planSet = &m_plan;
  pApp->planKeys = &m_planKeys;
  pApp->masterKeys = &m_masterKeys;
  pApp->openTime = &m_openTime;
  m_master.SetGrowRoutine(&GrowMasterTable);
  m_plan.SetGrowRoutine(&GrowPlanTable);
  wait.Close();
  ReportDamagedTables(pApp, DamagedTables());
  ReadPageSetup();
  CString strLine;
  strLine.Format(QVLoadText(IDS_QV_STARTED), (LPCSTR)QVLoadText(IDS_QV_PRODUCT));
  pApp->log.Write(strLine);
  ext.VelkEx3Func(10, 0, 0);
  return TRUE;
}

void CVELKDoc::ReadPageSetup() {
  CVELKApp* pApp = QVGetApp();
  for (int i = 0; i < 6; ++i) {
    m_strPage[i].Empty();
    pApp->pageTexts[i] = &m_strPage[i];
  }
  m_dPercentage = 1.0;
  m_nColourPrint = 0;
  for (int i = 0; i < 4; ++i) {
    m_dMargin[i] = kMarginValues[i];
    pApp->pageMargins[i] = &m_dMargin[i];
  }
  pApp->pagePercentage = &m_dPercentage;
  pApp->pageColour = &m_nColourPrint;
  m_bPageSetupRead = TRUE;
  CQRegistry reg;
  if (!reg.Open(HKEY_CURRENT_USER, QV_PAGESETUP_KEY, 1)) return;
  for (int i = 0; i < 6; ++i) reg.ReadString(kPageTextNames[i], m_strPage[i], 0, "");
  CString str;
  reg.ReadString("Percentage", str, 1, "1.00");
  m_dPercentage = atof(str);
  str.Empty();
  reg.ReadString("COLORPRINT", str, 0, "");
  m_nColourPrint = atoi(str) != 0 ? 1 : 0;
  for (int i = 0; i < 4; ++i) {
    str.Empty();
    reg.ReadString(kMarginNames[i], str, 1, kMarginDefaults[i]);
    m_dMargin[i] = atof(str);
  }
}

void CVELKDoc::WritePageSetup() {
  if (!m_bPageSetupRead) return;
  CQRegistry reg;
  if (!reg.Open(HKEY_CURRENT_USER, QV_PAGESETUP_KEY, 1)) return;
  for (int i = 0; i < 6; ++i) reg.WriteString(kPageTextNames[i], m_strPage[i]);
  CString str;
  str.Format("%.2lf", m_dPercentage);
  reg.WriteString("Percentage", str);
  str.Format("%d", m_nColourPrint);
  reg.WriteString("COLORPRINT", str);
  for (int i = 0; i < 4; ++i) {
    str.Format("%.2lf", m_dMargin[i]);
    reg.WriteString(kMarginNames[i], str);
  }
}

CVELKDoc::~CVELKDoc() {
  CVELKApp* pApp = QVGetApp();
  WritePageSetup();
  if (pApp) {
    CString strLine;
    strLine.Format(QVLoadText(IDS_QV_ENDED), (LPCSTR)QVLoadText(IDS_QV_PRODUCT));
    pApp->log.Write(strLine);
    if (pApp->debugLog) pApp->debugLog->PurgeOldLogs(1);
    if (pApp->documentOpen == 1) {
      pApp->log.PurgeOldLogs(1);
      m_plan.CloseAll();
      m_master.CloseAll();
    }
    if (pApp->masterSet == &m_master) {
      pApp->masterSet = NULL;
      pApp->planSet = NULL;
      pApp->planKeys = NULL;
      pApp->masterKeys = NULL;
      pApp->openTime = NULL;
      pApp->pagePercentage = NULL;
      pApp->pageColour = NULL;
      for (CString*& p : pApp->pageTexts) p = NULL;
      for (double*& p : pApp->pageMargins) p = NULL;
    }
  }
  if (g_pCurrentDoc == this) g_pCurrentDoc = NULL;
  if (QVStoreSettings().pMaster == &m_master) QVStoreSettings().pMaster = nullptr;
  if (QVStoreSettings().pPlan == &m_plan) QVStoreSettings().pPlan = nullptr;
}

BOOL CVELKDoc::OnNewDocument() {
  if (g_pCurrentDoc) return FALSE;
  if (!CDocument::OnNewDocument()) return FALSE;
  g_pCurrentDoc = this;
  return TRUE;
}

// The view of the closing frame answers (it may ask to save its edits and refuse); a frame
// whose view does not answer may close. The main window is not asked here: its close has
// closed every view first.
BOOL CVELKDoc::CanCloseFrame(CFrameWnd* pFrame) {
  CView* pView = pFrame ? pFrame->GetActiveView() : NULL;
  if (!pView || pFrame == AfxGetMainWnd()) return TRUE;
  CQHint hint;
  hint.kind = HINT_QUERY_CLOSE;
  hint.target = pView;
  hint.answer = 1;
  UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
  return hint.answer != 0;
}

BOOL CVELKDoc::SaveModified() { return TRUE; }

void CVELKDoc::OnCloseDocument() {
  CDocument::OnCloseDocument();
  if (g_pCurrentDoc == this) delete this;
}

void CVELKDoc::AddUnique(CStringList& list, const CString& str) {
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (list.GetNext(pos) == str) return;
  list.AddTail(str);
}

void CVELKDoc::AddChangedLotKey(LPCSTR pszKey) { AddUnique(changedLots, pszKey); }

void CVELKDoc::AddChangedLotRecord(const _lot& rec) {
  CString str;
  str.Format("%.*s$%d", (int)sizeof(rec.LOTCODE), rec.LOTCODE, rec.LOTNUMBER);
  AddUnique(changedLots, str);
}

void CVELKDoc::AddChangedLot(LPCSTR pszCode, int nNumber) {
  CString str;
  str.Format("%s$%d", pszCode, nNumber);
  AddUnique(changedLots, str);
}

void CVELKDoc::AddEngineResultCodes(const char* pCodes, int nSlots) {
  ++engineResultStamp;
  if (pCodes == NULL) return;
  int n = 0;
  while (n < nSlots && pCodes[n * VELK_CHANGED_RES_CODE_BYTES] != '\0') ++n;
  if (n == nSlots) {
    // Every slot used: the engine may have left codes out, and an empty list tells every
    // reader that any resource may have changed.
    engineResultCodes.RemoveAll();
    return;
  }
  for (int i = 0; i < n; ++i) {
    const char* p = pCodes + i * VELK_CHANGED_RES_CODE_BYTES;
    AddUnique(engineResultCodes, CString(p, (int)strnlen(p, VELK_CHANGED_RES_CODE_BYTES)));
  }
}

namespace {
// No two byte-wise equal entries (D3).
bool CVELKDocUnique(const CStringList& list) {
  CMapStringToPtr seen;
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    const CString& str = list.GetNext(pos);
    void* p = NULL;
    if (seen.Lookup(str, p)) return false;
    seen.SetAt(str, NULL);
  }
  return true;
}
}  // namespace

BOOL CVELKDoc::CheckInvariants() const {
  bool bOk = true;
  bOk &= QV_CHECK(QVGetAppDoc() == NULL || QVGetAppDoc() == this);
  bOk &= QV_CHECK(CVELKDocUnique(changedLots));
  bOk &= QV_CHECK(CVELKDocUnique(engineResultCodes));
  return bOk ? TRUE : FALSE;
}
