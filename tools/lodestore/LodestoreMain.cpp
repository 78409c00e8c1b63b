// LodestoreMain.cpp - the database utility's application: language resources, the
// data-source prompt, and the main dialog run modally for the dialect of the command line.
#include <afxwin.h>
#include <afxdb.h>
#include <commctrl.h>

#include "core/DBInfo.h"
#include "ui/DataSourceDlg.h"
#include "ui/LodestoreDlg.h"

class CLodestoreApp : public CWinApp {
public:
  CLodestoreApp() : CWinApp("Lodestore") {}
  ~CLodestoreApp() override {
    if (m_hLanguage != NULL) ::FreeLibrary(m_hLanguage);
  }
  BOOL InitInstance() override;

  HINSTANCE m_hLanguage = NULL;  // language library, when one was loaded
};

CLodestoreApp theApp;

BOOL CLodestoreApp::InitInstance() {
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&icc);
  // Japanese uses the built-in resources; other languages use their library when present.
  LANGID nLanguage = ::GetUserDefaultUILanguage();
  if (nLanguage != 1041) {
    LPCSTR lpszLibrary = nLanguage == 2052 ? "LodestoreChs.dll" : nLanguage == 1028 ? "LodestoreCht.dll" : "LodestoreEng.dll";
    m_hLanguage = ::LoadLibraryA(lpszLibrary);
    if (m_hLanguage != NULL) AfxSetResourceHandle(m_hLanguage);
  }
  CDatabase::SetConnectPrompt(LsSelectDataSourcePrompt);
  CLodestoreDlg dlg(CDBInfo::DialectFromCommandLine(m_lpCmdLine));
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = NULL;
  return FALSE;
}
