// VelkOptExport.cpp - the optimisation export: the optimisation dialog, run modally, owns the
// optimiser and runs it (VelkOptDialog.h); for an outside program's request, when nobody is
// at the screen, the optimiser runs without the dialog.
#include "VelkOptDialog.h"
#include "VelkPlan.h"

namespace {

// The boxes the optimiser shows (a schedule parameter it cannot set, a log it cannot open)
// have nobody to answer them during an outside request: each gets its first button (a
// dialog is cancelled) and its text goes to the optimiser's log.
int VelkOptUnattendedPrompt(const AFX_PROMPT& prompt, void* pContext) {
  CVelkOpt* pOpt = static_cast<CVelkOpt*>(pContext);
  int nAnswer = IDCANCEL;
  if (prompt.nKind == AFX_PROMPT_MESSAGEBOX) {
    switch (prompt.nType & MB_TYPEMASK) {
      case MB_YESNO:
      case MB_YESNOCANCEL: nAnswer = IDYES; break;
      case MB_ABORTRETRYIGNORE: nAnswer = IDABORT; break;
      case MB_RETRYCANCEL: nAnswer = IDRETRY; break;
      default: nAnswer = IDOK; break;
    }
  }
  if (pOpt != NULL && prompt.lpszText != NULL) {
    CString strLine;
    strLine.Format("[%s] %s -> %d", prompt.lpszCaption != NULL ? prompt.lpszCaption : "", prompt.lpszText, nAnswer);
    pOpt->WriteLogText(strLine);
  }
  return nAnswer;
}

// The run of an outside request: the settings as the dialog would start them, the end time
// as the run's own stop, no window. The optimiser still pumps the thread's queue between
// steps, so the host keeps painting and its timers keep running.
int VelkOptRunUnattended(_velkmheader* pMaster, _velkdheader* pPlan, const char* pszLogFile) {
  CVelkOpt opt(pMaster, pPlan);
  if (pszLogFile != NULL && *pszLogFile != '\0') opt.SetLogFileName(pszLogFile);
  opt.m_nRunMode = VELK_MODE_OPTIMISE;
  opt.m_nLogCategory = VELK_CAT_OPTIMISE;
  opt.m_nOperation = VELK_OP_ASSIGN;
  if (opt.m_nAnnealCycle < 1) opt.m_nAnnealCycle = 1;
  if (opt.m_nEndMinutes > 0) opt.m_dStopAfterSeconds = opt.m_nEndMinutes * 60.0;
  opt.m_bRunning = 1;
  opt.m_pDialog = NULL;
  void* pPrevContext = NULL;
  const AFX_PROMPT_HOOK pfnPrev = AfxSetPromptHook(&VelkOptUnattendedPrompt, &opt, &pPrevContext);
  const int nResult = opt.Run();
  AfxSetPromptHook(pfnPrev, pPrevContext);
  return nResult == -1 ? -1 : 0;
}

}  // namespace

int CVelkPlan::RunOptimizer() {
  const _velkcontrol* pControl = m_pMasterHeader != NULL ? m_pMasterHeader->pControl : NULL;
  if (pControl != NULL && pControl->cUnattended == 1)
    return VelkOptRunUnattended(m_pMasterHeader, m_pPlanHeader, GetLogFileName());
  // The host's main window: the library has no main window of its own, so the top-level
  // window of the thread that is active when the host calls (disabled while the dialog runs).
  HWND hHost = ::GetActiveWindow();
  if (hHost != NULL) hHost = ::GetAncestor(hHost, GA_ROOTOWNER);
  SimuDlg* pDlg = new SimuDlg(hHost != NULL ? CWnd::FromHandle(hHost) : NULL);
  pDlg->m_pMaster = m_pMasterHeader;
  pDlg->m_pPlan = m_pPlanHeader;
  pDlg->m_strLogFile = GetLogFileName();
  pDlg->DoModal();
  delete pDlg;
  return 0;
}
