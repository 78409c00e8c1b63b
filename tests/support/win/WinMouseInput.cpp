#include "WinMouseInput.h"

#include <stdlib.h>

#include "WinPump.h"

namespace {
enum { kMousePlace, kMousePress, kMouseHold, kMouseGlide, kMouseRelease };

// The normalised coordinate that the input queue maps back onto pixel p of a screen of
// nSize pixels starting at nOrigin (rounded up, so that the truncation lands on p).
LONG MouseInputNormal(int p, int nOrigin, int nSize) {
  if (nSize <= 0) return 0;
  return (LONG)(((LONGLONG)(p - nOrigin) * 65536 + nSize - 1) / nSize);
}

// The left-button releases this thread took out of its queue while a counter lived: a
// message hook of the thread sees every message a message loop removes, whichever loop it is
// (the test's pump, a drag's or a modal dialog's).
thread_local HHOOK t_hUpHook = NULL;
thread_local int t_nUpCounters = 0;
thread_local LONG t_nUpsTaken = 0;

LRESULT CALLBACK CountTakenUps(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode == HC_ACTION && wParam == PM_REMOVE) {
    const UINT nMsg = reinterpret_cast<const MSG*>(lParam)->message;
    if (nMsg == WM_LBUTTONUP || nMsg == WM_NCLBUTTONUP) ++t_nUpsTaken;
  }
  return CallNextHookEx(t_hUpHook, nCode, wParam, lParam);
}

class TakenUps {
public:
  TakenUps() {
    if (t_nUpCounters++ == 0) t_hUpHook = SetWindowsHookExA(WH_GETMESSAGE, CountTakenUps, NULL, GetCurrentThreadId());
    m_nBase = t_nUpsTaken;
  }
  ~TakenUps() {
    if (--t_nUpCounters == 0 && t_hUpHook != NULL) {
      UnhookWindowsHookEx(t_hUpHook);
      t_hUpHook = NULL;
    }
  }
  TakenUps(const TakenUps&) = delete;
  TakenUps& operator=(const TakenUps&) = delete;
  // False when the hook could not be set: the releases cannot be awaited.
  bool Counting() const { return t_hUpHook != NULL; }
  LONG Count() const { return t_nUpsTaken - m_nBase; }

private:
  LONG m_nBase = 0;
};
}  // namespace

void QvSendMouse(int x, int y, DWORD dwFlags) {
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dx = MouseInputNormal(x, GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN));
  in.mi.dy = MouseInputNormal(y, GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
  in.mi.dwFlags = dwFlags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  SendInput(1, &in, sizeof in);
}

QvMouseScript::~QvMouseScript() {
  if (m_hThread != NULL) {
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
  }
}

QvMouseScript& QvMouseScript::Place(int x, int y) {
  m_steps.push_back(Step{kMousePlace, x, y, 0, 0});
  return *this;
}

QvMouseScript& QvMouseScript::Press() {
  m_steps.push_back(Step{kMousePress, 0, 0, 0, 0});
  return *this;
}

QvMouseScript& QvMouseScript::Hold(DWORD nMs) {
  m_steps.push_back(Step{kMouseHold, 0, 0, 0, nMs});
  return *this;
}

QvMouseScript& QvMouseScript::Glide(int x, int y, int nStepPx, DWORD nStepMs) {
  m_steps.push_back(Step{kMouseGlide, x, y, nStepPx < 2 ? 2 : nStepPx, nStepMs});
  return *this;
}

QvMouseScript& QvMouseScript::Release() {
  m_steps.push_back(Step{kMouseRelease, 0, 0, 0, 0});
  return *this;
}

DWORD WINAPI QvMouseScript::Run(LPVOID pParam) {
  QvMouseScript* p = static_cast<QvMouseScript*>(pParam);
  p->RunSteps();
  InterlockedExchange(&p->m_nDone, 1);
  return 0;
}

// Under the X display the cursor a step put somewhere is reported back late, and a late
// report of an earlier step puts the cursor back there: wait until the cursor has stayed on
// the step's point for the pause, sending the point again when it was put back.
void QvMouseScript::Settle(DWORD nQuietMs) {
  const DWORD dwStart = GetTickCount();
  DWORD dwSince = dwStart;
  while (GetTickCount() - dwStart < 1000) {
    POINT pt;
    GetCursorPos(&pt);
    if (pt.x != m_pt.x || pt.y != m_pt.y) {
      QvSendMouse(m_pt.x, m_pt.y, 0);
      dwSince = GetTickCount();
    } else if (GetTickCount() - dwSince >= nQuietMs) {
      return;
    }
    Sleep(2);
  }
}

void QvMouseScript::RunSteps() {
  GetCursorPos(&m_pt);
  for (const Step& s : m_steps) {
    switch (s.nKind) {
      case kMousePlace:
        m_pt = POINT{s.x, s.y};
        QvSendMouse(m_pt.x, m_pt.y, 0);
        Settle(30);
        break;
      case kMousePress:
        QvSendMouse(m_pt.x, m_pt.y, MOUSEEVENTF_LEFTDOWN);
        m_dwPress = GetTickCount();
        m_bDown = true;
        break;
      case kMouseHold: {
        // Sleep can end a little early on a coarse clock: hold until the time has passed.
        DWORD dwStart = GetTickCount();
        while (GetTickCount() - dwStart < s.nMs) Sleep(s.nMs - (GetTickCount() - dwStart));
        break;
      }
      case kMouseGlide: {
        int dx = s.x - m_pt.x, dy = s.y - m_pt.y;
        int nDist = abs(dx) > abs(dy) ? abs(dx) : abs(dy);
        int nSteps = nDist / s.nStepPx;
        if (nSteps < 1) nSteps = 1;
        POINT start = m_pt;
        for (int i = 1; i <= nSteps; ++i) {
          POINT pt = {start.x + dx * i / nSteps, start.y + dy * i / nSteps};
          QvSendMouse(pt.x, pt.y, 0);
          m_pt = pt;
          Settle(s.nMs);
        }
        break;
      }
      case kMouseRelease:
        QvSendMouse(m_pt.x, m_pt.y, MOUSEEVENTF_LEFTUP);
        InterlockedIncrement(&m_nUpsSent);
        m_dwRelease = GetTickCount();
        m_bDown = false;
        break;
      default: break;
    }
  }
  if (m_bDown) {
    QvSendMouse(m_pt.x, m_pt.y, MOUSEEVENTF_LEFTUP);
    InterlockedIncrement(&m_nUpsSent);
    m_bDown = false;
  }
}

void QvMouseScript::Start() {
  if (m_hThread != NULL) return;
  m_nDone = 0;
  m_nUpsSent = 0;
  m_hThread = CreateThread(NULL, 0, &QvMouseScript::Run, this, 0, NULL);
  if (m_hThread == NULL) m_nDone = 1;
}

bool QvMouseScript::IsDone() const { return m_nDone != 0; }

bool QvMouseScript::Play(DWORD nTimeoutMs) {
  TakenUps ups;
  Start();
  // A release over a window that a modal dialog disabled is dropped from the queue, never
  // taken: once no button message is left in the queue, none is still to come.
  return PumpUntil(
      [&] {
        return IsDone() && ((ups.Counting() && ups.Count() >= m_nUpsSent) ||
                            (HIWORD(::GetQueueStatus(QS_MOUSEBUTTON)) & QS_MOUSEBUTTON) == 0);
      },
      nTimeoutMs);
}
