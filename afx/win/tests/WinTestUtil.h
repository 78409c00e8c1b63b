// WinTestUtil.h - helpers of the window layer's tests: dispatching waiting messages and
// answering message boxes while recording them (PumpUntil comes from WinPump.h).
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>
#include "WinPump.h"

#include <functional>
#include <string>
#include <vector>

// Dispatches what is waiting now (posted and sent messages), without waiting.
inline void PumpPending() {
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// Answers every message box with nAnswer and records its text; dialogs are shown.
class CBoxRecorder {
public:
  explicit CBoxRecorder(int nAnswer = IDOK) : m_nAnswer(nAnswer) { m_pfnPrev = AfxSetPromptHook(&Hook, this, &m_pPrev); }
  ~CBoxRecorder() { AfxSetPromptHook(m_pfnPrev, m_pPrev); }
  std::vector<std::string> m_texts;
  std::vector<HWND> m_owners;
  std::function<void()> m_onBox;  // runs while the "box" is up (inside the handler)

private:
  static int Hook(const AFX_PROMPT& prompt, void* pContext) {
    CBoxRecorder* p = static_cast<CBoxRecorder*>(pContext);
    if (prompt.nKind != AFX_PROMPT_MESSAGEBOX) return AFX_PROMPT_DEFAULT;
    p->m_texts.push_back(prompt.lpszText);
    p->m_owners.push_back(prompt.hWndOwner);
    if (p->m_onBox) p->m_onBox();
    return p->m_nAnswer;
  }
  int m_nAnswer;
  AFX_PROMPT_HOOK m_pfnPrev;
  void* m_pPrev;
};
