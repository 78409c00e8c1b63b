// QVUnattended.cpp - prompt answers and their record for unattended runs.
#include "QVUnattended.h"

#include <stdio.h>

namespace {

// Filled by QVInstallUnattendedPrompts before the hook is set; the hook reads it at every prompt.
char g_szQVUnattendedLog[MAX_PATH];

int QVUnattendedHook(const AFX_PROMPT& prompt, void* /*pContext*/) {
  const int nAnswer = prompt.nKind == AFX_PROMPT_DIALOG ? IDCANCEL : QVUnattendedAnswer(prompt.nType);
  // Opened and closed for each prompt, so earlier lines are already on file if the run dies. A
  // failed open loses the line but not the answer.
  FILE* f = fopen(g_szQVUnattendedLog, "ab");
  if (f) {
    // One line per prompt: the text's line ends become " / ".
    CString strText = prompt.lpszText ? prompt.lpszText : "";
    strText.TrimRight("\r\n");
    // The pairs go first; otherwise their "\r" would stay in the line.
    strText.Replace("\r\n", " / ");
    strText.Replace("\n", " / ");
    fprintf(f, "[%s] %s -> %d\r\n", prompt.lpszCaption ? prompt.lpszCaption : "", (LPCSTR)strText, nAnswer);
    fclose(f);
  }
  return nAnswer;
}

}  // namespace

int QVUnattendedAnswer(UINT nType) {
  // The mask drops icon and default-button flags, so MB_YESNO | MB_ICONQUESTION still matches
  // MB_YESNO.
  switch (nType & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
  }
}

BOOL QVInstallUnattendedPrompts() {
  const DWORD n = GetEnvironmentVariableA("QV_PROMPT_LOG", g_szQVUnattendedLog, sizeof(g_szQVUnattendedLog));
  // A result of the buffer size or more means the path did not fit.
  if (n == 0 || n >= sizeof(g_szQVUnattendedLog)) return FALSE;
  AfxSetPromptHook(&QVUnattendedHook, NULL);
  return TRUE;
}
