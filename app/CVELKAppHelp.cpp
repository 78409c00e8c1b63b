// CVELKAppHelp.cpp - the product manual opened at the page of a help topic, with the first
// viewer of the machine's App Paths entries whose document is installed.
#include "CVELKApp.h"

#include <shellapi.h>
#include <stdio.h>
#include <string.h>

#include "QVAppRes.h"

namespace {

// Opens the manual at a topic's page in an external viewer. ShowHelpTopic tries the viewer table
// in order and starts the first entry that has an App Paths key and an installed document.
// HelpParameters builds the command line from the entry's index, with the page number from
// HelpTopicPage. The process handle kept in manualViewer prevents a second viewer while the first
// still runs.
struct CVELKAppHelpPage {
  LPCSTR pszTopic;
  LPCSTR pszPage;
};

const CVELKAppHelpPage kCVELKAppHelpPages[] = {
    {"Jump_StartPage", "13"},       {"Jump_ItemCompEditor", "101"}, {"Jump_DueDateGraph", "91"},
    {"Jump_DataEdit", "131"},       {"Jump_DataDisp", "129"},       {"Jump_LeadTimeGraph", "92"},
    {"Jump_LotGantt", "40"},        {"Jump_RadarChart", "96"},      {"Jump_ResGantt", "37"},
    {"Jump_ResLoadGraph", "87"},    {"Jump_StayTimeGraph", "93"},   {"Jump_InventoryGraph", "89"},
    {"Jump_OutSourceGraph", "95"},  {"Jump_ProductionQtyData", "97"}, {"Jump_InventoryData", "99"},
    {"Jump_Calendar", "111"},
};

struct CVELKAppHelpViewer {
  LPCSTR pszProgram;
  LPCSTR pszDocument;
};

// The order is both the preference and a contract: HelpParameters tests the indexes 0, 1 and 2, so
// moving an entry means changing those tests too.
const CVELKAppHelpViewer kCVELKAppHelpViewers[] = {
    {"AcroRd32.exe", "\\Quorvane7.pdf"},
    {"Acrobat.exe", "\\Quorvane7.pdf"},
    {"Winword.exe", "\\Quorvane7.doc"},
    {"wordview.exe", "\\Quorvane7.doc"},
};

const char kCVELKAppHelpAppPaths[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

// The "Path" value of a viewer's App Paths key; FALSE when the key does not open.
BOOL CVELKAppHelpViewerPath(LPCSTR pszProgram, CString& strPath) {
  HKEY hKey = NULL;
  const CString strKey = CString(kCVELKAppHelpAppPaths) + pszProgram;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return FALSE;
  char sz[MAX_PATH + 1] = {};
  // One byte less than the buffer, which leaves room for the terminator that a registry string may
  // lack.
  DWORD cb = MAX_PATH, nType = 0;
  // A key without a usable "Path" still counts as found; the folder is then empty and the shell
  // gets the bare program name.
  strPath.Empty();
  if (RegQueryValueExA(hKey, "Path", NULL, &nType, reinterpret_cast<BYTE*>(sz), &cb) == ERROR_SUCCESS &&
      (nType == REG_SZ || nType == REG_EXPAND_SZ)) {
    sz[cb < sizeof(sz) ? cb : sizeof(sz) - 1] = '\0';
    strPath = sz;
  }
  RegCloseKey(hKey);
  return TRUE;
}

BOOL CVELKAppHelpFileExists(const CString& strPath) {
  FILE* pFile = fopen(strPath, "rb");
  if (!pFile) return FALSE;
  fclose(pFile);
  return TRUE;
}

}  // namespace

// The match is exact and case-sensitive. NULL or an unknown topic gives "0", which HelpParameters
// takes as "no page".
CString CVELKApp::HelpTopicPage(LPCSTR pszTopic) {
  if (pszTopic) {
    for (const auto& p : kCVELKAppHelpPages) {
      if (strcmp(p.pszTopic, pszTopic) == 0) return p.pszPage;
    }
  }
  return "0";
}

// For Jump_LotGantt, index 0 gives /a page=40 and then the quoted document path; index 2 gives the
// quoted path and then /mJump_LotGantt. Index 3 gets the path alone.
CString CVELKApp::HelpParameters(int nViewer, LPCSTR pszDocument, LPCSTR pszTopic) const {
  CString strPath;
  strPath.Format("\"%s%s\"", (LPCSTR)installFolder, pszDocument);
  if (!pszTopic) return strPath;
  const CString strPage = HelpTopicPage(pszTopic);
  if ((nViewer == 0 || nViewer == 1) && strPage != "0") return "/a page=" + strPage + " " + strPath;
  if (nViewer == 2) return strPath + " /m" + pszTopic;
  return strPath;
}

void CVELKApp::ShowHelpTopic(LPCSTR pszTopic) {
  DWORD dwExit = 0;
  if (manualViewer && GetExitCodeProcess(manualViewer, &dwExit) && dwExit == STILL_ACTIVE) return;
  if (manualViewer) CloseHandle(manualViewer);
  manualViewer = NULL;
  CString strFolder;
  strFolder.LoadString(IDS_QV_LANGUAGE_FOLDER);
  for (int i = 0; i < static_cast<int>(sizeof(kCVELKAppHelpViewers) / sizeof(kCVELKAppHelpViewers[0])); ++i) {
    const CVELKAppHelpViewer& v = kCVELKAppHelpViewers[i];
    CString strViewerPath;
    if (!CVELKAppHelpViewerPath(v.pszProgram, strViewerPath)) continue;
    const CString strDocument = strFolder + v.pszDocument;
    CString strFile;
    strFile.Format("%s%s", (LPCSTR)installFolder, (LPCSTR)strDocument);
    if (!CVELKAppHelpFileExists(strFile)) continue;
    const CString strViewer = strViewerPath + v.pszProgram;
    const CString strParams = HelpParameters(i, strDocument, pszTopic);
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    // The first flag yields the process handle that the next call polls and closes; the second
    // suppresses the shell's error boxes while viewers are tried in turn.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpFile = strViewer;
    info.lpParameters = strParams;
    info.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExA(&info) && info.hProcess) {
      manualViewer = info.hProcess;
      return;
    }
  }
  AfxMessageBox("No File or No [Adobe Reader] and [MS Word]");
}
