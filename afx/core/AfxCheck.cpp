// AfxCheck.cpp - the recorder of failed checks (see AfxCheck.h).
#include "AfxCheck.h"

#include <mutex>
#include <vector>

// Every access to failures takes lock first, so checks may fail on several threads while another
// one reads the results.
struct CCheckRecorder::Impl {
  mutable std::mutex lock;
  std::vector<Failure> failures;
};

// Impl must exist before the handler is installed, because a failing check can reach Handler from
// that moment on.
CCheckRecorder::CCheckRecorder() : m_pImpl(new Impl), m_pPrevContext(NULL) {
  m_pfnPrev = AfxSetCheckHandler(&CCheckRecorder::Handler, this, &m_pPrevContext);
}

CCheckRecorder::~CCheckRecorder() {
  // The previous handler goes back first, so that no later failure is sent to storage already
  // deleted.
  AfxSetCheckHandler(m_pfnPrev, m_pPrevContext);
  delete m_pImpl;
}

void CCheckRecorder::Handler(LPCSTR lpszCondition, LPCSTR lpszFileName, int nLine, void* pContext) {
  CCheckRecorder* pThis = static_cast<CCheckRecorder*>(pContext);
  Failure f;
  f.strCondition = lpszCondition != NULL ? lpszCondition : "";
  f.strFile = lpszFileName != NULL ? lpszFileName : "";
  f.nLine = nLine;
  std::lock_guard<std::mutex> guard(pThis->m_pImpl->lock);
  pThis->m_pImpl->failures.push_back(f);
}

int CCheckRecorder::GetCount() const {
  std::lock_guard<std::mutex> guard(m_pImpl->lock);
  return static_cast<int>(m_pImpl->failures.size());
}

CCheckRecorder::Failure CCheckRecorder::GetFailure(int nIndex) const {
  std::lock_guard<std::mutex> guard(m_pImpl->lock);
  if (nIndex < 0 || nIndex >= static_cast<int>(m_pImpl->failures.size())) return Failure{CString(), CString(), 0};
  return m_pImpl->failures[static_cast<size_t>(nIndex)];
}

CString CCheckRecorder::GetText() const {
  std::lock_guard<std::mutex> guard(m_pImpl->lock);
  CString str;
  for (const Failure& f : m_pImpl->failures) str += f.strCondition + "\n";
  return str;
}

void CCheckRecorder::Clear() {
  std::lock_guard<std::mutex> guard(m_pImpl->lock);
  m_pImpl->failures.clear();
}
