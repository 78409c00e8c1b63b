// AfxPrompt.cpp - the message-box and prompt seam, and the scripted answer sheet.
#include "afx.h"
#include <deque>
#include <vector>

namespace {
// Guards the hook and its context as one pair, so that no hook is called with another one's
// context.
SRWLOCK g_hookLock = SRWLOCK_INIT;
AFX_PROMPT_HOOK g_pfnHook = NULL;
void* g_pHookContext = NULL;
AFX_APP_MESSAGEBOX_PROC g_pfnAppBox = NULL;
AFX_MAINWND_PROC g_pfnMainWnd = NULL;

// Asks the hook (invariant 1: called outside the lock); AFX_PROMPT_DEFAULT when none.
int AskHook(const AFX_PROMPT& prompt) {
  // The pair is copied and the lock dropped before the call, because a hook may itself prompt or
  // install a hook, and an SRW lock must not be taken again by the thread that holds it.
  AcquireSRWLockShared(&g_hookLock);
  AFX_PROMPT_HOOK pfn = g_pfnHook;
  void* pContext = g_pHookContext;
  ReleaseSRWLockShared(&g_hookLock);
  return pfn == NULL ? AFX_PROMPT_DEFAULT : pfn(prompt, pContext);
}
}  // namespace

AFX_PROMPT_HOOK AFXAPI AfxSetPromptHook(AFX_PROMPT_HOOK pfnHook, void* pContext, void** ppPrevContext) {
  AcquireSRWLockExclusive(&g_hookLock);
  AFX_PROMPT_HOOK pfnPrev = g_pfnHook;
  if (ppPrevContext != NULL) *ppPrevContext = g_pHookContext;
  g_pfnHook = pfnHook;
  g_pHookContext = pContext;
  ReleaseSRWLockExclusive(&g_hookLock);
  return pfnPrev;
}

int AFXAPI AfxPromptMessageBox(HWND hWndOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType, UINT nIDHelp) {
  // Null text or caption becomes an empty string before the hook or the box sees it.
  AFX_PROMPT prompt = {AFX_PROMPT_MESSAGEBOX, lpszText ? lpszText : "", lpszCaption ? lpszCaption : "", nType,
                       nIDHelp, 0, hWndOwner};
  int nAnswer = AskHook(prompt);
  if (nAnswer != AFX_PROMPT_DEFAULT) return nAnswer;
  return ::MessageBoxA(hWndOwner, prompt.lpszText, prompt.lpszCaption, nType);
}

int AFXAPI AfxPromptDialog(HWND hWndOwner, LPCSTR lpszTemplateName, UINT nIDTemplate) {
  char szName[16];
  // The hook gets a string in every case: a name stays as it is, while MAKEINTRESOURCE(130) with
  // nIDTemplate 0 becomes id 130 and "#130". szName lives only for this call, so a hook that keeps
  // the name must copy it.
  if (lpszTemplateName == NULL || IS_INTRESOURCE(lpszTemplateName)) {
    if (nIDTemplate == 0 && lpszTemplateName != NULL) nIDTemplate = LOWORD((DWORD_PTR)lpszTemplateName);
    wsprintfA(szName, "#%u", nIDTemplate);
    lpszTemplateName = szName;
  }
  AFX_PROMPT prompt = {AFX_PROMPT_DIALOG, lpszTemplateName, "", 0, 0, nIDTemplate, hWndOwner};
  return AskHook(prompt);
}

void AFXAPI AfxSetAppMessageBoxProc(AFX_APP_MESSAGEBOX_PROC pfn) { g_pfnAppBox = pfn; }

void AFXAPI AfxSetMainWndProc(AFX_MAINWND_PROC pfn) { g_pfnMainWnd = pfn; }

HWND AFXAPI AfxGetPromptOwner() {
  HWND hWnd = g_pfnMainWnd != NULL ? g_pfnMainWnd() : NULL;
  if (hWnd == NULL) hWnd = ::GetActiveWindow();
  // With a dialog open over the main window, the box must belong to that dialog; without one, the
  // call returns the window itself.
  if (hWnd != NULL) hWnd = ::GetLastActivePopup(hWnd);
  return hWnd;
}

int AFXAPI AfxDefaultMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) {
  LPCSTR lpszCaption = AfxGetAppName();
  if (lpszCaption == NULL) lpszCaption = "";
  // A task-modal or system-modal box has no owner of its own choosing.
  HWND hOwner = (nType & (MB_TASKMODAL | MB_SYSTEMMODAL)) ? NULL : AfxGetPromptOwner();
  // Only a type without an icon gets one here, before the prompt seam, so the hook sees the added
  // flag too.
  if ((nType & MB_ICONMASK) == 0) {
    switch (nType & MB_TYPEMASK) {
      case MB_OK:
      case MB_OKCANCEL: nType |= MB_ICONEXCLAMATION; break;
      case MB_YESNO:
      case MB_YESNOCANCEL: nType |= MB_ICONQUESTION; break;
      default: break;
    }
  }
  return AfxPromptMessageBox(hOwner, lpszText, lpszCaption, nType, nIDHelp);
}

int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) {
  // A handler that wants the standard box must call AfxDefaultMessageBox; calling AfxMessageBox
  // would bring it straight back here.
  if (g_pfnAppBox != NULL) return g_pfnAppBox(lpszText ? lpszText : "", nType, nIDHelp);
  return AfxDefaultMessageBox(lpszText ? lpszText : "", nType, nIDHelp);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString string;
  string.LoadString(nIDPrompt);
  if (nIDHelp == (UINT)-1) nIDHelp = nIDPrompt;
  return AfxMessageBox(string, nType, nIDHelp);
}

// ---- %1..%9 inserts -------------------------------------------------------------------
void AFXAPI AfxFormatStrings(CString& rString, LPCSTR lpszFormat, LPCSTR const* rglpsz, int nString) {
  // Built apart from rString, because the format or an insert may point into it.
  CString result;
  if (lpszFormat == NULL) lpszFormat = "";
  for (LPCSTR p = lpszFormat; *p;) {
    // Only one digit is read, so %10 is insert 1 followed by a 0. An insert that is null or beyond
    // nString vanishes, and inserted text is not scanned for further marks.
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
      int i = p[1] - '1';
      if (i < nString && rglpsz[i] != NULL) result += rglpsz[i];
      p += 2;
    } else {
      int n = CString::CharLen(p);
      result.Append(p, n);
      p += n;
    }
  }
  rString = std::move(result);
}

void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1) {
  CString strFormat;
  strFormat.LoadString(nIDS);
  AfxFormatStrings(rString, strFormat, &lpsz1, 1);
}

void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2) {
  CString strFormat;
  strFormat.LoadString(nIDS);
  LPCSTR rglpsz[2] = {lpsz1, lpsz2};
  AfxFormatStrings(rString, strFormat, rglpsz, 2);
}

// ---- scripted answers -----------------------------------------------------------------
struct CPromptScript::Impl {
  SRWLOCK lock = SRWLOCK_INIT;
  std::deque<int> answers;
  std::vector<Record> records;
  int nAnswerWhenEmpty;
};

CPromptScript::CPromptScript(int nAnswerWhenEmpty) : m_pImpl(new Impl) {
  // Set before the hook goes in, since another thread may prompt as soon as it does.
  m_pImpl->nAnswerWhenEmpty = nAnswerWhenEmpty;
  m_pfnPrev = AfxSetPromptHook(&CPromptScript::Hook, this, &m_pPrevContext);
}

CPromptScript::~CPromptScript() {
  // The earlier hook returns before the state goes. Each script puts back what it found, so nested
  // scripts must end in reverse order.
  AfxSetPromptHook(m_pfnPrev, m_pPrevContext);
  delete m_pImpl;
}

void CPromptScript::Answer(int nAnswer) {
  AcquireSRWLockExclusive(&m_pImpl->lock);
  m_pImpl->answers.push_back(nAnswer);
  ReleaseSRWLockExclusive(&m_pImpl->lock);
}

int CPromptScript::GetCount() const {
  AcquireSRWLockShared(&m_pImpl->lock);
  int n = (int)m_pImpl->records.size();
  ReleaseSRWLockShared(&m_pImpl->lock);
  return n;
}

CPromptScript::Record CPromptScript::GetRecord(int nIndex) const {
  AcquireSRWLockShared(&m_pImpl->lock);
  bool bValid = nIndex >= 0 && nIndex < (int)m_pImpl->records.size();
  Record r = bValid ? m_pImpl->records[nIndex] : Record{AFX_PROMPT_MESSAGEBOX, CString(), CString(), 0, 0, 0};
  ReleaseSRWLockShared(&m_pImpl->lock);
  // Thrown only after the lock is released; an exception passing through would leave it held.
  if (!bValid) AfxThrowInvalidArgException();
  return r;
}

void CPromptScript::Clear() {
  AcquireSRWLockExclusive(&m_pImpl->lock);
  m_pImpl->answers.clear();
  m_pImpl->records.clear();
  ReleaseSRWLockExclusive(&m_pImpl->lock);
}

int CPromptScript::Hook(const AFX_PROMPT& prompt, void* pContext) {
  Impl* p = static_cast<CPromptScript*>(pContext)->m_pImpl;
  AcquireSRWLockExclusive(&p->lock);
  // Answer and record are handled under one hold of the lock, so the records stand in the order
  // the answers were given out. The record copies the text, which belongs to the caller.
  int nAnswer = p->nAnswerWhenEmpty;
  if (!p->answers.empty()) {
    nAnswer = p->answers.front();
    p->answers.pop_front();
  }
  p->records.push_back(Record{prompt.nKind, prompt.lpszText, prompt.lpszCaption, prompt.nType, prompt.nIDTemplate, nAnswer});
  ReleaseSRWLockExclusive(&p->lock);
  return nAnswer;
}
