// AfxPrompt.h - the one seam every message box and modal prompt goes through, so that
// unattended runs and tests can answer prompts and record their text.
//
// Design note
//   AfxMessageBox -> application handler (set by the window layer, so that the
//   application's DoMessageBox runs) -> AfxPromptMessageBox -> prompt hook, or the real
//   MessageBoxA when no hook is set or the hook declines.
//   A modal dialog asks AfxPromptDialog first; a hook answer replaces the dialog.
//   Invariants:
//   1. The hook is process-wide (engine calls may prompt from worker threads) and is
//      called under no lock; installing or removing it is thread safe.
//   2. The hook sees the final text and caption (code page 932) exactly as the box would
//      show them, and the MB_ type flags.
//   3. A hook returning AFX_PROMPT_DEFAULT lets the real box or dialog appear.
//   4. The default owner of a box is the main window (through the provider the window
//      layer installs), else the active window, else none.
#pragma once

#include "AfxString.h"

enum AfxPromptKind { AFX_PROMPT_MESSAGEBOX = 0, AFX_PROMPT_DIALOG = 1 };
#define AFX_PROMPT_DEFAULT (-0x7FFF)

struct AFX_PROMPT {
  AfxPromptKind nKind;
  LPCSTR lpszText;      // message text; for a dialog, its template name or "#id"
  LPCSTR lpszCaption;   // box caption (application name by default)
  UINT nType;           // MB_ flags of a box
  UINT nIDHelp;         // help context, 0 when none
  UINT nIDTemplate;     // dialog template id (0 when named or a box)
  HWND hWndOwner;
};

typedef int (*AFX_PROMPT_HOOK)(const AFX_PROMPT& prompt, void* pContext);

// Installs a hook (NULL removes it); returns the previous one and its context.
AFX_PROMPT_HOOK AFXAPI AfxSetPromptHook(AFX_PROMPT_HOOK pfnHook, void* pContext, void** ppPrevContext = NULL);

// The seam itself: hook answer, or MessageBoxA(hWndOwner, text, caption, nType).
int AFXAPI AfxPromptMessageBox(HWND hWndOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType, UINT nIDHelp = 0);
// Asked by modal dialogs before they are shown; AFX_PROMPT_DEFAULT means show it.
int AFXAPI AfxPromptDialog(HWND hWndOwner, LPCSTR lpszTemplateName, UINT nIDTemplate);

int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// Text from the string table of the current resource module.
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// The window layer routes AfxMessageBox to the application's DoMessageBox with this.
typedef int (*AFX_APP_MESSAGEBOX_PROC)(LPCSTR lpszText, UINT nType, UINT nIDHelp);
void AFXAPI AfxSetAppMessageBoxProc(AFX_APP_MESSAGEBOX_PROC pfn);
// The window layer tells the core how to find the main window (invariant 4).
typedef HWND (*AFX_MAINWND_PROC)();
void AFXAPI AfxSetMainWndProc(AFX_MAINWND_PROC pfn);
HWND AFXAPI AfxGetPromptOwner();
// Default box behaviour (caption = application name, owner per invariant 4), used by the
// application's DoMessageBox.
int AFXAPI AfxDefaultMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp);

// Formats a string-table text with %1 / %2 inserts (the framework's AfxFormatString).
void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2);
void AFXAPI AfxFormatStrings(CString& rString, LPCSTR lpszFormat, LPCSTR const* rglpsz, int nString);

// A scripted answer sheet for tests and unattended runs: installs itself as the hook
// for its lifetime, answers prompts in order from the queued answers (AFX_PROMPT_DEFAULT
// or IDCANCEL once the queue is empty, as chosen), and records every prompt.
class CPromptScript {
public:
  struct Record {
    AfxPromptKind nKind;
    CString strText;
    CString strCaption;
    UINT nType;
    UINT nIDTemplate;
    int nAnswer;
  };

  explicit CPromptScript(int nAnswerWhenEmpty = IDCANCEL);
  ~CPromptScript();
  CPromptScript(const CPromptScript&) = delete;
  CPromptScript& operator=(const CPromptScript&) = delete;

  void Answer(int nAnswer);          // queues one answer
  int GetCount() const;              // prompts seen so far
  Record GetRecord(int nIndex) const;
  CString GetText(int nIndex) const { return GetRecord(nIndex).strText; }
  void Clear();

private:
  static int Hook(const AFX_PROMPT& prompt, void* pContext);
  struct Impl;
  Impl* m_pImpl;
  AFX_PROMPT_HOOK m_pfnPrev;
  void* m_pPrevContext;
};
