// AfxCheck.h - a recorder of failed invariant checks (QV_CHECK, AfxDefs.h) for tests and
// tools: it installs itself as the check handler for its lifetime, records every failure and
// puts the previous handler back when it goes.
//
// Design note
//   Invariants:
//   1. While a recorder lives every failed check is recorded in order (condition text as
//      written, file, line) and reaches no other handler.
//   2. Recorders nest: the innermost one records; each restores the handler it replaced.
#pragma once

#include "AfxString.h"

class CCheckRecorder {
public:
  struct Failure {
    CString strCondition;
    CString strFile;
    int nLine;
  };

  CCheckRecorder();
  ~CCheckRecorder();
  CCheckRecorder(const CCheckRecorder&) = delete;
  CCheckRecorder& operator=(const CCheckRecorder&) = delete;

  int GetCount() const;
  Failure GetFailure(int nIndex) const;
  // The recorded conditions, one per line.
  CString GetText() const;
  void Clear();

private:
  static void Handler(LPCSTR lpszCondition, LPCSTR lpszFileName, int nLine, void* pContext);
  struct Impl;
  Impl* m_pImpl;
  AFX_CHECK_HANDLER m_pfnPrev;
  void* m_pPrevContext;
};
