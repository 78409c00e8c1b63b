// LsTestSupport.cpp - shared pieces of the database utility's tests, and the test program's
// application object.
#include "LsTestSupport.h"

#include <stdio.h>


// A program of the window layer has one application object.
class CLsTestApp : public CWinApp {
public:
  CLsTestApp() : CWinApp("Lodestore") {}
};
// Constructed during static initialisation, so it exists before any test runs.
CLsTestApp theLsTestApp;

CString LsBinFolder() {
  char sz[MAX_PATH] = "";
  ::GetModuleFileNameA(NULL, sz, MAX_PATH);
  CString s = sz;
  // Keeps the trailing backslash that callers rely on: "C:\b\t.exe" gives "C:\b\". Without a
  // backslash ReverseFind returns -1 and the result is empty.
  return s.Left(s.ReverseFind('\\') + 1);
}

namespace {
LONG g_nScratch = 0;

// strFolder must end in a backslash, since names are appended to it directly. Contents go first
// because RemoveDirectory only removes an empty folder; failed deletions are ignored.
void RemoveTree(const CString& strFolder) {
  WIN32_FIND_DATAA fd;
  HANDLE h = ::FindFirstFileA(strFolder + "*", &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      CString strName = fd.cFileName;
      // Following these two entries would recurse into the folder itself or climb to its parent.
      if (strName == "." || strName == "..") continue;
      CString strPath = strFolder + strName;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(strPath + "\\");
      } else {
        ::DeleteFileA(strPath);
      }
    } while (::FindNextFileA(h, &fd));
    ::FindClose(h);
  }
  ::RemoveDirectoryA(strFolder.Left(strFolder.GetLength() - 1));
}
}  // namespace

CLsScratchRoot::CLsScratchRoot() {
  char szTemp[MAX_PATH] = "";
  ::GetTempPathA(MAX_PATH, szTemp);
  // The process id separates test programs running side by side, and the counter separates roots
  // within one, as in lodestore_1234_1.
  m_strRoot.Format("%slodestore_%lu_%ld\\", szTemp, ::GetCurrentProcessId(), ::InterlockedIncrement(&g_nScratch));
  ::CreateDirectoryA(m_strRoot.Left(m_strRoot.GetLength() - 1), NULL);
  ::CreateDirectoryA(m_strRoot + "Jpn", NULL);
}

CLsScratchRoot::~CLsScratchRoot() { RemoveTree(m_strRoot); }

void CLsScratchRoot::Write(LPCSTR lpszFile, const std::string& strText) {
  // Binary mode writes the text byte for byte, without newline translation.
  FILE* f = fopen(PathOf(lpszFile), "wb");
  ASSERT_TRUE(f != NULL) << (LPCSTR)PathOf(lpszFile);
  fwrite(strText.data(), 1, strText.size(), f);
  fclose(f);
}

CLsPromptRecorder::CLsPromptRecorder(int nWhenEmpty) : m_nWhenEmpty(nWhenEmpty) {
  // The previous hook and its context are saved for the destructor, so nested recorders must end
  // in reverse order, as locals do.
  m_pfnPrev = AfxSetPromptHook(&Hook, this, &m_pPrev);
}

CLsPromptRecorder::~CLsPromptRecorder() { AfxSetPromptHook(m_pfnPrev, m_pPrev); }

int CLsPromptRecorder::Hook(const AFX_PROMPT& prompt, void* pContext) {
  CLsPromptRecorder* p = static_cast<CLsPromptRecorder*>(pContext);
  if (prompt.nKind != AFX_PROMPT_MESSAGEBOX) return AFX_PROMPT_DEFAULT;
  p->m_texts.push_back(prompt.lpszText ? prompt.lpszText : "");
  p->m_types.push_back(prompt.nType);
  // With no queued answer left, the box gets the fallback given to the constructor.
  if (p->m_answers.empty()) return p->m_nWhenEmpty;
  int n = p->m_answers.front();
  p->m_answers.pop_front();
  return n;
}

namespace {
// A timer callback receives no context pointer, so the running driver is found here. Only one can
// be active at a time.
CLsModalDriver* g_pDriver = NULL;
}

CLsModalDriver::CLsModalDriver() {}

CLsModalDriver::~CLsModalDriver() {
  if (m_nTimer) ::KillTimer(NULL, m_nTimer);
  if (g_pDriver == this) g_pDriver = NULL;
}

void CLsModalDriver::Start() {
  g_pDriver = this;
  m_bRunning = true;
  // A timer without a window is served by whichever message loop runs on this thread, including a
  // dialog's modal loop.
  m_nTimer = ::SetTimer(NULL, 0, 40, &OnTimer);
}

void CALLBACK CLsModalDriver::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  CLsModalDriver* p = g_pDriver;
  if (p == NULL || !p->m_bRunning) return;
  // A step that never succeeds gives up after about twenty seconds, closing what is up, so
  // that a failing test ends instead of hanging in the modal loop.
  if (++p->m_nTicks > 500) {
    p->m_bRunning = false;
    HWND hActive = ::GetActiveWindow();
    if (hActive) ::PostMessageA(hActive, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  if (p->Done()) return;
  HWND hActive = ::GetActiveWindow();
  char szClass[16] = "";
  if (hActive) ::GetClassNameA(hActive, szClass, sizeof szClass);
  // "#32770" is the system's class for dialogs. Steps get NULL when something else or nothing is
  // active, and must cope with it.
  HWND hDialog = strcmp(szClass, "#32770") == 0 ? hActive : NULL;
  if (p->m_steps[p->m_nNext](hDialog)) {
    p->m_nNext++;
    // Each step starts with a full allowance of ticks.
    p->m_nTicks = 0;
  }
}

std::string LsGetText(HWND hDlg, int nID) {
  char buf[1024] = "";
  ::GetDlgItemTextA(hDlg, nID, buf, sizeof buf);
  return buf;
}

void LsSetText(HWND hDlg, int nID, LPCSTR lpszText) { ::SetDlgItemTextA(hDlg, nID, lpszText); }

// Posted, not sent, so the caller returns before the command is handled.
void LsClick(HWND hDlg, int nID) {
  ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, nID));
}

std::string LsString(UINT nID) {
  CString s;
  s.LoadString(nID);
  return (LPCSTR)s;
}

// The string resource itself is the format and must have a place for exactly this type of
// argument.
std::string LsFormat(UINT nID, const char* pszInsert) {
  CString s;
  s.Format(LsString(nID).c_str(), pszInsert);
  return (LPCSTR)s;
}

std::string LsFormat(UINT nID, int nInsert) {
  CString s;
  s.Format(LsString(nID).c_str(), nInsert);
  return (LPCSTR)s;
}

CString LsTestArea() {
  char buf[1024] = "";
  DWORD n = ::GetEnvironmentVariableA("ODBCINI", buf, sizeof buf);
  // A result of at least the buffer size means that the value did not fit, so it is treated like
  // an unset one.
  if (n == 0 || n >= sizeof buf) return CString();
  // Turns a Unix path into one on drive Z: "/tmp/a/odbc.ini" gives "Z:\tmp\a\".
  CString s = "Z:";
  s += buf;
  s.Replace('/', '\\');
  return s.Left(s.ReverseFind('\\') + 1);
}
