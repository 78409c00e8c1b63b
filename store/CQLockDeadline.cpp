// CQLockDeadline.cpp - the lock wait of a whole operation, read by every connection it opens.
#include "CQLockDeadline.h"

#include "CQDBAccess.h"

static_assert(CQLockDeadline::FLOOR_MS < 1000, "the floor stays below the shortest whole wait");

namespace {

thread_local CQLockDeadline* t_pInnermost = nullptr;

}  // namespace

CQLockDeadline::CQLockDeadline() { Start(CQDBAccess::LockWaitSeconds()); }

CQLockDeadline::CQLockDeadline(int nSeconds) { Start(nSeconds); }

void CQLockDeadline::Start(int nSeconds) {
  m_pOuter = t_pInnermost;
  m_nSeconds = nSeconds > 0 ? nSeconds : 0;
  t_pInnermost = this;
  Restart();
}

void CQLockDeadline::Restart() {
  m_nEnd = GetTickCount64() + static_cast<ULONGLONG>(m_nSeconds) * 1000;
  if (m_pOuter && m_pOuter->m_nEnd < m_nEnd) m_nEnd = m_pOuter->m_nEnd;  // D1
}

CQLockDeadline::~CQLockDeadline() {
  QV_CHECK(t_pInnermost == this);  // D1: scoped, ended innermost first
  t_pInnermost = m_pOuter;
}

const CQLockDeadline* CQLockDeadline::Current() { return t_pInnermost; }

int CQLockDeadline::WaitMs(int nWaitSeconds) {
  if (nWaitSeconds <= 0) return 0;
  const ULONGLONG nWhole = static_cast<ULONGLONG>(nWaitSeconds) * 1000;
  const CQLockDeadline* p = t_pInnermost;
  if (!p) return static_cast<int>(nWhole);
  const ULONGLONG nNow = GetTickCount64();
  ULONGLONG nLeft = p->m_nEnd > nNow ? p->m_nEnd - nNow : 0;
  if (nLeft > nWhole) nLeft = nWhole;
  if (nLeft < FLOOR_MS) nLeft = FLOOR_MS;  // D2 (a whole wait is at least a second)
  return static_cast<int>(nLeft);
}

bool CQLockDeadline::CheckInvariants() const {
  bool bOk = true;
  for (const CQLockDeadline* p = this; p->m_pOuter; p = p->m_pOuter)
    bOk = QV_CHECK(p->m_nEnd <= p->m_pOuter->m_nEnd) && bOk;
  bool bOnThread = false;
  for (const CQLockDeadline* p = t_pInnermost; p; p = p->m_pOuter) bOnThread |= p == this;
  return QV_CHECK(bOnThread) && bOk;  // D3: read on the thread that started it
}
